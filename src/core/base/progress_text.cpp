/*
 * Turns FFmpeg's progress output into the line shown while a file is worked on. A report line is
 * read into seconds, FileProgress holds such a position beside the file's number and name, and the
 * line is built with as much detail as is known. A note about other running files can then be
 * wrapped around it. A negative position means unknown throughout.
 */
#include "core/base/progress_text.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace kelvanta {

double reported_position(const QString &line)
{
    static const QRegularExpression clock(QStringLiteral("^out_time=(\\d+):(\\d+):(\\d+(?:\\.\\d+)?)\\s*$"));
    static const QRegularExpression micro(QStringLiteral("^out_time_us=(\\d+)\\s*$"));
    // "out_time=01:02:03.5" gives 3600 + 120 + 3.5 = 3723.5; a value such as "N/A" or a signed
    // clock matches neither pattern and ends as -1.
    if (const QRegularExpressionMatch match = clock.match(line); match.hasMatch())
        return match.captured(1).toDouble() * 3600.0 + match.captured(2).toDouble() * 60.0 +
               match.captured(3).toDouble();
    if (const QRegularExpressionMatch match = micro.match(line); match.hasMatch())
        return match.captured(1).toDouble() / 1e6;
    return -1.0;
}

QString clock_text(double seconds)
{
    // Has to come before the cast, because converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(seconds) || seconds < 0.0)
        seconds = 0.0;
    const auto whole = static_cast<long long>(std::floor(seconds));
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 % 60;
    const long long rest = whole % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(rest, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

QString file_progress_line(const FileProgress &progress)
{
    const QString number = QString::number(progress.number);
    const QString total = QString::number(progress.total);
    QString line;
    if (progress.position >= 0.0 && progress.duration > 0.0) {
        // FFmpeg's last report can pass the length read before the run.
        const double shown = std::min(progress.position, progress.duration);
        // The texts go in through a single arg call; chained calls would also replace a "%4" that
        // happens to stand in the file's name.
        line = QCoreApplication::translate("Engine", "%1 de %2 · %3 · %4 / %5")
                   .arg(number, total, progress.name, clock_text(shown), clock_text(progress.duration));
    } else if (progress.position >= 0.0) {
        line = QCoreApplication::translate("Engine", "%1 de %2 · %3 · %4")
                   .arg(number, total, progress.name, clock_text(progress.position));
    } else {
        line = QCoreApplication::translate("Engine", "%1 de %2 · %3").arg(number, total, progress.name);
    }
    return line;
}

QString with_others_running(const QString &line, int others)
{
    if (others <= 0)
        return line;
    // translate fills in %n and picks the plural form before the line is inserted, so a "%n" in a
    // file name stays as it is.
    return QCoreApplication::translate("Engine", "%1 (y %n más en curso)", nullptr, others).arg(line);
}

}  // namespace kelvanta
