/*
 * Reads typed times into seconds, writes seconds back as text, and checks a start and end pair for
 * a cut. Parsing strips the sign, splits on colons and validates each part against a digit pattern
 * before converting it, and problems come back as a refusal value rather than an exception. The
 * pair check parses both texts, maps each refusal to one that names the field at fault, and only
 * then compares the times with each other and with the file's length.
 */
#include "core/base/time_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace kelvanta {

namespace {

// Plain decimal digits only, so every accepted part is a finite number.
const QRegularExpression kWholeNumber(QStringLiteral("\\A[0-9]+\\z"));
// Digits may be missing on one side of the point but not on both: "5." and ".5" pass, "." does
// not.
const QRegularExpression kDecimalNumber(QStringLiteral("\\A(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)\\z"));

bool read_part(const QString &part, const QRegularExpression &pattern, double &value)
{
    // Trimming each part is what lets "1 : 23" through, since the patterns themselves allow no
    // blanks.
    const QString trimmed = part.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    value = trimmed.toDouble(&ok);
    // A run of several hundred digits fits the pattern but not the range of a double; it is
    // refused here.
    return ok && std::isfinite(value);
}

TimeText refused(TimeRefusal refusal)
{
    return TimeText{.refusal = refusal};
}

}  // namespace

TimeText parse_time_text(const QString &text)
{
    QString body = text.trimmed();
    if (body.isEmpty())
        return refused(TimeRefusal::Empty);
    bool negative = false;
    // The sign belongs to the whole time, so "-1:30" is minus 90 seconds. It is taken off here
    // because the patterns accept no sign, which also makes "--5" and "1:-30" unreadable.
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        negative = body.startsWith(QLatin1Char('-'));
        body = body.mid(1);
    }
    // The decimal comma of Spanish and Portuguese: only seconds have decimals,
    // and the parts are split on colons, so a comma can mean nothing else.
    body.replace(QLatin1Char(','), QLatin1Char('.'));
    // Empty parts are kept, so "1::30" fails on its middle part, and a lone "-" leaves one empty
    // part that is refused as no time.
    const QStringList parts = body.split(QLatin1Char(':'));
    double hours = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
    bool ok = false;
    // The number of parts decides what the first one means. Four or more match no branch and leave
    // ok false. Minutes and seconds have no upper limit of 59: "90:00" is 5400 seconds and "1:75"
    // is 135.
    if (parts.size() == 3)
        ok = read_part(parts.at(0), kWholeNumber, hours) && read_part(parts.at(1), kWholeNumber, minutes) &&
             read_part(parts.at(2), kDecimalNumber, seconds);
    else if (parts.size() == 2)
        ok = read_part(parts.at(0), kWholeNumber, minutes) && read_part(parts.at(1), kDecimalNumber, seconds);
    else if (parts.size() == 1)
        ok = read_part(parts.at(0), kDecimalNumber, seconds);
    if (!ok)
        return refused(TimeRefusal::NotATime);
    const double total = hours * 3600.0 + minutes * 60.0 + seconds;
    // "-0" is no time before the start.
    if (negative && total > 0.0)
        return refused(TimeRefusal::Negative);
    return TimeText{.seconds = total};
}

QString time_text(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0.0)
        seconds = 0.0;
    // Rounded once, as a count of tenths, so that 59.96 reads "1:00" and not "0:60.0".
    const auto tenths = static_cast<long long>(std::llround(seconds * 10.0));
    // For 83.5 the count is 835 tenths: whole is 83 and tenth is 5, which reads "1:23.5".
    const long long whole = tenths / 10;
    const long long tenth = tenths % 10;
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 % 60;
    const long long rest = whole % 60;
    QString text = hours > 0 ? QStringLiteral("%1:%2:%3")
                                   .arg(hours)
                                   .arg(minutes, 2, 10, QLatin1Char('0'))
                                   .arg(rest, 2, 10, QLatin1Char('0'))
                             : QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
    if (tenth != 0)
        text += QStringLiteral(".%1").arg(tenth);
    return text;
}

TrimTimes check_trim_times(const QString &start_text, const QString &end_text, double file_duration)
{
    const TimeText start = parse_time_text(start_text);
    switch (start.refusal) {
    case TimeRefusal::None:
        break;
    case TimeRefusal::Empty:
        return TrimTimes{.refusal = TrimRefusal::StartEmpty};
    case TimeRefusal::NotATime:
        return TrimTimes{.refusal = TrimRefusal::StartNotATime};
    case TimeRefusal::Negative:
        return TrimTimes{.refusal = TrimRefusal::StartNegative};
    }
    // The end is parsed only once the start has been accepted, so when both are wrong the start's
    // refusal is the one reported.
    const TimeText end = parse_time_text(end_text);
    switch (end.refusal) {
    case TimeRefusal::None:
        break;
    case TimeRefusal::Empty:
        return TrimTimes{.refusal = TrimRefusal::EndEmpty};
    case TimeRefusal::NotATime:
        return TrimTimes{.refusal = TrimRefusal::EndNotATime};
    case TimeRefusal::Negative:
        return TrimTimes{.refusal = TrimRefusal::EndNegative};
    }

    TrimTimes times{.start = start.seconds, .end = end.seconds};
    const bool known = file_duration > 0.0;
    // Tested against the exact length, without the tolerance the end gets. On this return the end
    // is still as typed.
    if (known && times.start >= file_duration) {
        times.refusal = TrimRefusal::StartPastFileEnd;
        return times;
    }
    // With a length of 225.04, shown as "3:45", a typed end of 225 is at least 224.99 and becomes
    // 225.04 without the flag. An end of 226 exceeds 225.09, so it is moved back and flagged. The
    // flag has to be set before the end is overwritten.
    if (known && times.end >= file_duration - FILE_END_TOLERANCE) {
        times.end_past_file = times.end > file_duration + FILE_END_TOLERANCE;
        times.end = file_duration;
    }
    // Compares the end after any move to the file's end; equal times are refused too, since they
    // would cut nothing.
    if (!(times.end > times.start))
        times.refusal = TrimRefusal::EndNotAfterStart;
    return times;
}

}  // namespace kelvanta
