/*
 * Turns the progress and results of a command into terminal text or JSON lines, and works out its
 * exit code. Results go to standard output, while progress, failures and the text summary go to
 * standard error. A normal run calls start_file before a file's progress, file_done with its
 * result, and finish once at the end. Results that come out of order wait until those before them
 * are printed, and _print counts them for finish. A dry run uses planned and planned_cover, then
 * finish_plan. No method locks, so calls must come one at a time.
 */
#include "cli/reporter.h"

#include "cli/arguments.h"
#include "core/base/models.h"
#include "core/files/byte_names.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace kelvanta::cli {

namespace {

// The width of the terminal on standard error; 80 when it cannot be told.
int terminal_columns()
{
#ifndef Q_OS_WIN
    struct winsize size{};
    // Some terminals answer the call but give 0 columns; those fall through to COLUMNS, and so
    // does a standard error that is not a terminal.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
#endif
    bool ok = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &ok);
    // A COLUMNS that is missing, not a number, zero or negative gives 80.
    return ok && columns > 0 ? columns : 80;
}

constexpr int kBarWidth = 24;
// Below 0 in tenths too, so that the first report of a file is always shown.
constexpr int kNoPercentYet = -10;

bool stderr_is_terminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

void write_to(FILE *stream, const QString &text)
{
    // A stand-in for a name that is not text is shown where its file is.
    const QByteArray bytes = byte_names::shown(text).toUtf8();
    // Writes by length, so the text needs no terminator. The flush makes the bar show at once,
    // though it has no line break, and keeps the two streams in step on a shared terminal.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Gives minutes and seconds, with part seconds dropped: 75400 ms is 75 s, shown as "01:15". There
// is no hour field, so an hour reads "60:00", and from 100 minutes the text grows by a digit.
QString clock_text(qint64 msecs)
{
    const qint64 seconds = msecs / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Lets a script tell "no output" (null) from a path without testing for an empty string.
QJsonValue text_or_null(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

}  // namespace

void write_out(const QString &text)
{
    write_to(stdout, text);
}

void write_err(const QString &text)
{
    write_to(stderr, text);
}

// The choice between a bar and plain lines is made once and looks at standard error, so the bar
// still shows when standard output goes to a file or a pipe.
Reporter::Reporter(const QString &command, bool json)
    : m_command(command), m_json(json), m_terminal(stderr_is_terminal())
{
}

void Reporter::start_file(int index, int total, const QString &input)
{
    // Started with the first file and left alone after that: the bar shows the time of the whole
    // run, not of one file.
    if (m_started == 0)
        m_clock.start();
    m_total = total;
    // Files may start out of order. If index 2 starts before index 1, the counter stays at 3 and
    // doesn't fall back to 2.
    m_started = std::max(m_started, index + 1);
    m_running.insert(index, path_name(input));
    if (m_terminal) {
        // Before the first report m_last_percent may be below 0, which would give the bar a
        // negative length.
        _draw_bar(std::max(m_last_percent, 0));
    } else {
        // One multi-argument call: a file name with "%1" in it stays as it is.
        write_err(QStringLiteral("[%1/%2] %3\n")
                      .arg(QString::number(index + 1), QString::number(total), path_name(input)));
    }
}

QString Reporter::_running_text() const
{
    QStringList names = m_running.values();
    return QStringLiteral("[%1/%2] %3")
        .arg(QString::number(m_started), QString::number(m_total), names.join(QStringLiteral(", ")));
}

void Reporter::progress(int percent)
{
    // _draw_bar relies on this range: a percent above 100 would make the count of "-" negative.
    percent = std::clamp(percent, 0, 100);
    if (m_started == 0)
        return;  // nothing ran (every file was up to date)
    if (m_total > 0 && m_next_to_print >= m_total)
        return;  // every result is out; the summary follows
    if (m_terminal) {
        // The bar never moves back, even if a later report is lower.
        m_last_percent = std::max(m_last_percent, percent);
        _draw_bar(m_last_percent);
        return;
    }
    // Plain output is read by people and logs: one line per tenth is enough.
    if (percent / 10 <= m_last_percent / 10)
        return;
    m_last_percent = percent;
    write_err(_running_text() + QStringLiteral(": %1%\n").arg(percent));
}

void Reporter::_draw_bar(int percent)
{
    // Rounds down, so the bar is full at 100 alone: 50 gives 12 of 24 and 99 gives 23.
    const int filled = percent * kBarWidth / 100;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char('-'));
    // \r and "erase to end of line" redraw the one line in place.
    const qint64 elapsed = m_clock.isValid() ? m_clock.elapsed() : 0;
    const QString tail =
        QStringLiteral(" [%1] %2% %3").arg(bar, QStringLiteral("%1").arg(percent, 3), clock_text(elapsed));
    // A line longer than the terminal wraps, and "\r" then redraws only its
    // last part: the names give way so that the line fits, one column spare.
    QString names = _running_text();
    // The tail takes 38 columns while the clock has five characters. In 80 columns that leaves 41
    // for the names: a longer text is cut to 40 and gets "…". With room for one column or less,
    // the names are dropped.
    const int room = terminal_columns() - 1 - int(tail.size());
    if (int(names.size()) > room)
        names = room > 1 ? names.left(room - 1) + QStringLiteral("…") : QString();
    write_err(QStringLiteral("\r\x1b[K") + names + tail);
    m_bar_open = true;
}

// Moves off the bar's line if one is open. A second call does nothing, so callers need not know
// whether a bar was drawn.
void Reporter::_end_bar()
{
    if (m_bar_open) {
        write_err(QStringLiteral("\n"));
        m_bar_open = false;
    }
}

// Holds a result until all those with a lower index are out. If file 1 ends before file 0, nothing
// is printed; when file 0 arrives, both go out and m_next_to_print becomes 2.
void Reporter::file_done(int index, const FileOutcome &outcome)
{
    m_waiting.insert(index, outcome);
    bool printed = false;
    while (m_waiting.contains(m_next_to_print)) {
        if (!printed && m_terminal && m_bar_open) {
            // The bar line is finished before results go under it.
            if (m_waiting.value(m_next_to_print).success && m_running.size() == 1 && m_total == 1)
                _draw_bar(100);
            _end_bar();
        }
        printed = true;
        _print(m_waiting.take(m_next_to_print));
        ++m_next_to_print;
    }
    // Comes after the loop, as the full bar above still needs the file's name and tests that one
    // file is running.
    m_running.remove(index);
}

// Counts one outcome and writes it as a JSON line or as text. A cancelled file adds to no counter,
// and finish then finds it among the files not processed.
void Reporter::_print(const FileOutcome &outcome)
{
    if (outcome.success) {
        ++m_succeeded;
        m_warned += outcome.warned ? 1 : 0;
    }
    else if (outcome.up_to_date)
        ++m_up_to_date;
    else if (!outcome.cancelled)
        ++m_failed;
    if (m_json) {
        QJsonObject object{{QStringLiteral("type"), QStringLiteral("file")},
                           {QStringLiteral("command"), m_command},
                           {QStringLiteral("input"), outcome.input},
                           {QStringLiteral("output"), text_or_null(outcome.output)},
                           {QStringLiteral("success"), outcome.success},
                           {QStringLiteral("message"), outcome.message}};
        // These flags are written when true and left out otherwise, so a reader must take a
        // missing key as false.
        if (outcome.cancelled)
            object.insert(QStringLiteral("cancelled"), true);
        if (outcome.up_to_date)
            object.insert(QStringLiteral("up_to_date"), true);
        if (outcome.success && outcome.warned)
            object.insert(QStringLiteral("warned"), true);
        // Added last, so an extra key with the same name as one above replaces it.
        for (auto it = outcome.extra.begin(); it != outcome.extra.end(); ++it)
            object.insert(it.key(), it.value());
        write_out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        return;
    }
    // A damaged input, a changed setting, other hard links: said in text as in JSON.
    const QString details = outcome.success ? indented_notes(outcome.message) : QString();
    if (!outcome.text.isEmpty() && outcome.success) {
        write_out(outcome.text);  // a whole text of its own, notes included
        return;
    }
    if (outcome.up_to_date)
        write_out(QCoreApplication::translate("Cli", "Omitido, ya al día: %1 → %2").arg(outcome.input, outcome.output) +
                  QLatin1Char('\n'));
    else if (outcome.success)
        write_out(QCoreApplication::translate("Cli", "Hecho: %1 → %2")
                      .arg(outcome.input, outcome.output.isEmpty() ? outcome.input : outcome.output) +
                  QLatin1Char('\n') + details);
    else
        // A reason's first line is its sentence; what follows (FFmpeg's own
        // words) is indented under it.
        write_out(QCoreApplication::translate("Cli", "Error en %1: %2")
                      .arg(outcome.input, outcome.message.section(QLatin1Char('\n'), 0, 0)) +
                  QLatin1Char('\n') + indented_notes(outcome.message));
}

// Closes a run: prints what is still held, derives the files that were not processed, and returns
// the exit code. total is the number of files asked for, which can be more than were started.
int Reporter::finish(bool cancelled, int total)
{
    // Results still held back (a cancel left gaps) go out in order.
    for (auto it = m_waiting.cbegin(); it != m_waiting.cend(); ++it) {
        _end_bar();
        _print(it.value());
    }
    m_waiting.clear();
    _end_bar();
    // With 5 files, 2 done, 1 failed and 1 up to date, 1 was not processed. It has to be worked
    // out after the loop above, which still changes the counts.
    const int skipped = std::max(0, total - m_succeeded - m_failed - m_up_to_date);
    int code = EXIT_OK;
    // A cancel wins over failures, so a script sees the cancelled code even when some files had
    // failed before it.
    if (cancelled)
        code = EXIT_CANCELLED;
    else if (m_failed > 0 || skipped > 0 || m_other_errors > 0)
        code = EXIT_FAILED;
    if (m_json) {
        const QJsonObject summary{{QStringLiteral("type"), QStringLiteral("summary")},
                                  {QStringLiteral("command"), m_command},
                                  {QStringLiteral("total"), total},
                                  {QStringLiteral("succeeded"), m_succeeded},
                                  {QStringLiteral("failed"), m_failed},
                                  {QStringLiteral("skipped"), skipped},
                                  {QStringLiteral("up_to_date"), m_up_to_date},
                                  {QStringLiteral("warned"), m_warned},
                                  {QStringLiteral("cancelled"), cancelled},
                                  {QStringLiteral("exit_code"), code}};
        write_out(QString::fromUtf8(QJsonDocument(summary).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else {
        if (cancelled)
            write_err(QCoreApplication::translate("Cli", "Operación cancelada") + QLatin1Char('\n'));
        // One whole sentence per count, so each takes its own plural form.
        QStringList summary{
            QCoreApplication::translate("Cli", "%n archivo(s) completado(s).", nullptr, m_succeeded),
            QCoreApplication::translate("Cli", "%n archivo(s) con error.", nullptr, m_failed),
            QCoreApplication::translate("Cli", "%n archivo(s) sin procesar.", nullptr, skipped),
        };
        if (m_warned > 0)
            summary.append(QCoreApplication::translate("Cli", "%n archivo(s) completado(s) con avisos.", nullptr,
                                                       m_warned));
        if (m_up_to_date > 0)
            summary.append(QCoreApplication::translate("Cli", "%n archivo(s) omitido(s) por estar ya al día.", nullptr,
                                                       m_up_to_date));
        write_err(summary.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    }
    return code;
}

// The reason is shown either way, but it affects the exit code just when error is set; finish and
// finish_plan then return EXIT_FAILED even if no file failed.
void Reporter::scan_problem(const QString &path, const QString &reason, bool error)
{
    if (error)
        ++m_other_errors;
    // The path is the user's own text; the reason is a whole sentence.
    write_err(QStringLiteral("kelvanta-audio-cli: %1: %2\n").arg(path, reason));
}

// Returns the lines after the first, which the caller shows itself, each two spaces in.
// "A\n\nB\nC" gives "  B" and "  C": empty lines are dropped before the count, and a message of
// one line gives an empty string. A line equal to shown_already is left out.
QString indented_notes(const QString &message, const QString &shown_already)
{
    QString notes;
    const QStringList lines = message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (shown_already.isEmpty() || lines.at(i) != shown_already)
            notes += QStringLiteral("  ") + lines.at(i) + QLatin1Char('\n');
    }
    return notes;
}

void Reporter::failure(const QString &text)
{
    // Failures outside any one file's result are counted apart from m_failed, so they change the
    // exit code but not the summary's number of failed files.
    ++m_other_errors;
    _end_bar();
    write_err(QStringLiteral("kelvanta-audio-cli: ") + text + QLatin1Char('\n'));
}

// Passes on a remark without touching any counter, so it has no effect on the summary or the exit
// code.
void Reporter::note(const QString &input, const QString &text)
{
    if (m_json) {
        const QJsonObject object{{QStringLiteral("type"), QStringLiteral("note")},
                                 {QStringLiteral("command"), m_command},
                                 {QStringLiteral("input"), input},
                                 {QStringLiteral("message"), text}};
        write_out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        return;
    }
    _end_bar();
    write_out(text + QLatin1Char('\n'));
}

void Reporter::cover_copied(const QString &source, const QString &target, bool copied, bool ok, const QString &message)
{
    if (!ok)
        ++m_other_errors;
    if (m_json) {
        // On an error both "copied" and "up_to_date" are false; on success exactly one of them is
        // true.
        const QJsonObject object{{QStringLiteral("type"), QStringLiteral("cover")},
                                 {QStringLiteral("command"), m_command},
                                 {QStringLiteral("input"), source},
                                 {QStringLiteral("output"), target},
                                 {QStringLiteral("success"), ok},
                                 {QStringLiteral("copied"), ok && copied},
                                 {QStringLiteral("up_to_date"), ok && !copied},
                                 {QStringLiteral("message"), message}};
        write_out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        return;
    }
    // In text, a cover that was already up to date prints nothing, while JSON still gets its
    // record.
    if (!ok)
        write_out(QCoreApplication::translate("Cli", "Error en %1: %2").arg(source, message) + QLatin1Char('\n'));
    else if (copied)
        write_out(QCoreApplication::translate("Cli", "Portada copiada: %1 → %2").arg(source, target) + QLatin1Char('\n'));
}

void Reporter::planned(const QString &input, const QString &output, bool up_to_date)
{
    if (m_json) {
        const QJsonObject object{{QStringLiteral("type"), QStringLiteral("plan")},
                                 {QStringLiteral("command"), m_command},
                                 {QStringLiteral("input"), input},
                                 {QStringLiteral("output"), output},
                                 {QStringLiteral("up_to_date"), up_to_date}};
        write_out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        return;
    }
    const QString line = up_to_date ? QCoreApplication::translate("Cli", "Se omitiría, ya al día: %1 → %2")
                                    : QCoreApplication::translate("Cli", "Se convertiría: %1 → %2");
    // Both names go into one arg() call, so a "%2" inside the input's name isn't taken for a place
    // to fill.
    write_out(line.arg(input, output) + QLatin1Char('\n'));
}

void Reporter::planned_cover(const QString &source, const QString &target, bool up_to_date)
{
    if (m_json) {
        const QJsonObject object{{QStringLiteral("type"), QStringLiteral("plan_cover")},
                                 {QStringLiteral("command"), m_command},
                                 {QStringLiteral("input"), source},
                                 {QStringLiteral("output"), target},
                                 {QStringLiteral("up_to_date"), up_to_date}};
        write_out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        return;
    }
    // A dry run in text lists just the covers that would be copied.
    if (!up_to_date)
        write_out(QCoreApplication::translate("Cli", "Se copiaría la portada: %1 → %2").arg(source, target) +
                  QLatin1Char('\n'));
}

// Closes a dry run: of 10 files with 4 up to date, 6 would be converted. The caller supplies both
// counts, as planned keeps none, and the exit code depends on m_other_errors alone.
int Reporter::finish_plan(int total, int up_to_date)
{
    const int to_convert = total - up_to_date;
    const int code = m_other_errors > 0 ? EXIT_FAILED : EXIT_OK;
    if (m_json) {
        const QJsonObject summary{{QStringLiteral("type"), QStringLiteral("summary")},
                                  {QStringLiteral("command"), m_command},
                                  {QStringLiteral("dry_run"), true},
                                  {QStringLiteral("total"), total},
                                  {QStringLiteral("to_convert"), to_convert},
                                  {QStringLiteral("up_to_date"), up_to_date},
                                  {QStringLiteral("exit_code"), code}};
        write_out(QString::fromUtf8(QJsonDocument(summary).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else {
        const QStringList summary{
            QCoreApplication::translate("Cli", "Se convertirían %n archivo(s).", nullptr, to_convert),
            QCoreApplication::translate("Cli", "%n archivo(s) ya al día.", nullptr, up_to_date),
        };
        write_err(summary.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    }
    return code;
}

}  // namespace kelvanta::cli
