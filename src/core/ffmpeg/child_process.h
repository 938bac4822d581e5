#pragma once
// Running one child program to its end: how it is started (no shell,
// standard input inherited, ended with this program on Linux), how a running
// child is watched (output, silence, cancel), and how its end is told. It
// knows nothing of what the child is; the FFmpeg runners build on it.

#include "core/base/cancel_token.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

namespace kelvanta {

// Outcome of one tool run. returncode is the child's exit status, or -1 when
// the runner itself failed (not available, time limit, could not start).
// (The fields cannot be called stdout/stderr: those are C library macros.)
struct CommandResult {
    int returncode = -1;
    QString stdout_text;
    QString stderr_text;
    int exit_signal = 0;     // the signal that ended the child; 0 when it exited
    bool stalled = false;    // stopped after the stall limit without any output
    double out_time = -1.0;  // the output position the child last reported, seconds; -1: none
};

namespace child_process {

// Sets a process up the way every child is started.
void prepare(QProcess &process);
// Exit status as a caller compares it: a child ended by a signal gets the
// negated signal number, which is never 0.
int exit_status(const QProcess &process);
// The signal that ended the child; 0 when it exited.
int exit_signal(const QProcess &process);
// Kills a child that still runs and waits for its end.
void stop(QProcess &process);
// A program named by path exists there; a bare name is found on PATH.
bool program_exists(const QString &program);
// Whole milliseconds of a limit in seconds (rounded up; 0 for none or less).
int to_msecs(double seconds);

// How a watched child came to its end.
enum class End {
    finished,   // it exited (or was ended by a signal) by itself
    stalled,    // it wrote nothing for the stall limit and was killed
    cancelled,  // the token was cancelled; the child was asked to stop, then killed
};

// Receives what one pipe of the child brings, in order.
using ByteSink = std::function<void(const QByteArray &bytes)>;

// Waits on a started child until it ends, handing what each pipe brings to
// its sink, the last bytes included. A child that writes nothing for
// stall_ms is killed; a cancelled token ends it (terminate, a 5-second
// grace, then kill) and this returns once it has ended.
End watch(QProcess &process, const CancelToken &token, qint64 stall_ms, const ByteSink &out, const ByteSink &err);

// Runs args (program first) to its end and keeps both outputs: at most
// `timeout` seconds in all, ended at once when the token is cancelled
// (returncode -1 with a reason, for logs).
CommandResult run_to_end(const QStringList &args, double timeout, const CancelTokenPtr &token = {});

}  // namespace child_process

}  // namespace kelvanta
