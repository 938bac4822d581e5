#pragma once
// The line a person reads while a file is worked on: "2 de 5 · song.mp3 ·
// 0:12 / 3:45", in the shown language. FFmpeg's own progress lines
// ("out_time=00:00:12.000000") are read here and never shown.

#include <QString>

namespace kelvanta {

// The position FFmpeg reported in one of its progress lines, in seconds:
// "out_time=HH:MM:SS.micro" or "out_time_us=N"; negative when the line holds
// neither.
double reported_position(const QString &line);

// "0:12", "3:45", "1:02:03": whole seconds, hours only when there are any.
QString clock_text(double seconds);

// Where one file of a run stands: its number among `total`, its name, and
// the position within its length when known (negative or zero: unknown).
struct FileProgress {
    int number = 1;
    int total = 1;
    QString name;
    double position = -1.0;
    double duration = 0.0;
};
QString file_progress_line(const FileProgress &progress);

// One file's line, saying how many `others` are worked on besides it.
QString with_others_running(const QString &line, int others);

}  // namespace kelvanta
