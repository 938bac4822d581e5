#pragma once
// Times as people type them into the trim fields ("1:23.5", "83,5",
// "1:02:03.25") and as the pages show them back, plus the check of a start
// and end pair against the length of the file they cut. Pure functions: the
// trim page and its tests use them, nothing here touches a widget or a tool.

#include <QString>

namespace kelvanta {

// Why a typed time was refused.
enum class TimeRefusal {
    None,      // accepted
    Empty,     // nothing but blanks
    NotATime,  // not one of the accepted shapes
    Negative,  // a time before the start of the file
};

struct TimeText {
    double seconds = 0.0;  // meaningful only when accepted
    TimeRefusal refusal = TimeRefusal::None;

    bool accepted() const { return refusal == TimeRefusal::None; }
};

// Seconds ("83.5"), minutes and seconds ("1:23.5") or hours, minutes and
// seconds ("1:02:03.25"). Hours and minutes are whole numbers; seconds may
// carry a decimal part after a point or a comma. A leading minus makes the
// time negative, which is refused as such; blanks around the text and each
// part are ignored. Exponents, group separators, inf and nan never read as
// numbers.
TimeText parse_time_text(const QString &text);

// "0:03", "1:23.5", "1:02:03.3": to the nearest tenth of a second, the tenth
// shown only when it is not zero. Reads back through parse_time_text to the
// same tenth.
QString time_text(double seconds);

// How a start and end typed for a cut compare with each other and with the
// file's length.
enum class TrimRefusal {
    None,
    StartEmpty,
    StartNotATime,
    StartNegative,
    EndEmpty,
    EndNotATime,
    EndNegative,
    StartPastFileEnd,   // the start is at or after the end of the file
    EndNotAfterStart,   // the end is at or before the start
};

struct TrimTimes {
    double start = 0.0;
    double end = 0.0;  // the end to cut at: the file's end when typed past it
    TrimRefusal refusal = TrimRefusal::None;
    bool end_past_file = false;  // typed past the file's end; `end` was moved back to it

    bool accepted() const { return refusal == TrimRefusal::None; }
};

// Shown times are rounded to tenths, so an end within half a tenth of the
// file's length means the file's end rather than a point past it.
inline constexpr double FILE_END_TOLERANCE = 0.05;

// Checks the two typed texts. file_duration <= 0 means the length is not
// known: then only the two times are compared with each other.
TrimTimes check_trim_times(const QString &start_text, const QString &end_text, double file_duration);

}  // namespace kelvanta
