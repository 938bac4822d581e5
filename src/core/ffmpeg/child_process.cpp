#include "core/ffmpeg/child_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

#include <climits>
#include <cmath>
#include <exception>

namespace kelvanta::child_process {

namespace {

constexpr int kPollMs = 20;
constexpr int kTerminateGraceMs = 5000;

// A deadline `seconds` from now; none left for 0 or less, none at all beyond any real run.
QDeadlineTimer deadline_after(double seconds)
{
    if (!(seconds > 0.0))
        return QDeadlineTimer(0);
    const double ms = std::ceil(seconds * 1000.0);
    if (ms >= 9.0e15)
        return QDeadlineTimer(QDeadlineTimer::Forever);
    return QDeadlineTimer(qint64(ms), Qt::PreciseTimer);
}

}  // namespace

int to_msecs(double seconds)
{
    if (!(seconds > 0.0))
        return 0;
    const double ms = std::ceil(seconds * 1000.0);
    return ms >= double(INT_MAX) ? INT_MAX : int(ms);
}

// No shell, standard input inherited, no console window on Windows, and on
// Linux ended with us: a child asks the kernel for SIGKILL when the thread
// that started it goes. That thread is the one waiting for the child, so it
// only goes with the program.
void prepare(QProcess &process)
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *arguments) { arguments->flags |= CREATE_NO_WINDOW; });
#endif
#ifdef Q_OS_LINUX
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
}

int exit_status(const QProcess &process)
{
    if (process.exitStatus() == QProcess::CrashExit)
        return process.exitCode() > 0 ? -process.exitCode() : -1;
    return process.exitCode();
}

int exit_signal(const QProcess &process)
{
    return process.exitStatus() == QProcess::CrashExit && process.exitCode() > 0 ? process.exitCode() : 0;
}

bool program_exists(const QString &program)
{
    if (program.contains(QLatin1Char('/')) || program.contains(QDir::separator()))
        return QFileInfo::exists(program);
    return !QStandardPaths::findExecutable(program).isEmpty();
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(-1);
}

End watch(QProcess &process, const CancelToken &token, qint64 stall_ms, const ByteSink &out, const ByteSink &err)
{
    // Time since the child last wrote anything: a tool that reports its
    // progress, or streams data, writes all along while it works, so
    // silence means it is stuck, whatever the length of the work.
    QElapsedTimer quiet;
    quiet.start();
    for (;;) {
        // Non-blocking look at the child: a zero wait notices an exit
        // (and takes what the pipes hold) without sleeping.
        if (process.state() == QProcess::NotRunning || process.waitForFinished(0))
            break;
        if (token.is_cancelled()) {
#ifdef Q_OS_WIN
            // A console-less child never sees the close request that
            // terminate() posts to its windows.
            stop(process);
#else
            process.terminate();
            if (!process.waitForFinished(kTerminateGraceMs))
                stop(process);
#endif
            return End::cancelled;
        }
        if (quiet.elapsed() >= stall_ms) {
            stop(process);
            return End::stalled;
        }
        const QByteArray out_bytes = process.readAllStandardOutput();
        const QByteArray err_bytes = process.readAllStandardError();
        if (!out_bytes.isEmpty() || !err_bytes.isEmpty())
            quiet.restart();
        out(out_bytes);
        err(err_bytes);
        process.waitForFinished(kPollMs);
    }
    out(process.readAllStandardOutput());
    err(process.readAllStandardError());
    return End::finished;
}

CommandResult run_to_end(const QStringList &args, double timeout, const CancelTokenPtr &token)
{
    if (args.isEmpty())
        return {.returncode = -1, .stderr_text = QStringLiteral("No program given")};
    const QString &program = args.first();
    if (!program_exists(program))
        return {.returncode = -1, .stderr_text = QStringLiteral("Executable not found: ") + program};
    if (token && token->is_cancelled())
        return {.returncode = -1, .stderr_text = QStringLiteral("Operation cancelled by user")};

    QProcess process;
    prepare(process);
    try {
        process.start(program, args.mid(1));
        if (!process.waitForStarted(-1))
            return {.returncode = -1, .stderr_text = process.errorString()};
        const QDeadlineTimer deadline = deadline_after(timeout);
        // Short waits, so that a cancel ends a hung probe at once.
        while (process.state() != QProcess::NotRunning && !process.waitForFinished(kPollMs)) {
            if (process.state() == QProcess::NotRunning)
                break;
            if (token && token->is_cancelled()) {
                stop(process);
                return {.returncode = -1, .stderr_text = QStringLiteral("Operation cancelled by user")};
            }
            if (deadline.hasExpired()) {
                stop(process);
                return {.returncode = -1, .stderr_text = QStringLiteral("Timeout expired")};
            }
        }
        return {.returncode = exit_status(process),
                .stdout_text = QString::fromUtf8(process.readAllStandardOutput()),
                .stderr_text = QString::fromUtf8(process.readAllStandardError()),
                .exit_signal = exit_signal(process)};
    } catch (const std::exception &error) {
        stop(process);
        return {.returncode = -1, .stderr_text = QString::fromUtf8(error.what())};
    }
}

}  // namespace kelvanta::child_process
