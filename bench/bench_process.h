#pragma once
// Running a contender as a direct child of a benchmark (Linux): started with
// fork and exec, standard input from /dev/null and both outputs into a log,
// waited for with wait4 so that its rusage covers every descendant it
// waited for. A failure stops the benchmark through BenchFailure, so that the
// caller's temporary folders are still removed.

#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kelvanta::bench {

struct BenchFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const QString &message)
{
    throw BenchFailure(message.toStdString());
}

// Starts argv (argv[0] a path) and returns its pid.
inline pid_t start_child(const QStringList &argv, const QString &log_path)
{
    // Everything the child needs is prepared before fork: between fork and
    // exec only async-signal-safe calls are allowed.
    std::vector<QByteArray> encoded;
    for (const QString &word : argv)
        encoded.push_back(QFile::encodeName(word));
    std::vector<char *> pointers;
    for (QByteArray &word : encoded)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    const int null_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int log_fd = ::open(QFile::encodeName(log_path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (null_fd < 0 || log_fd < 0)
        fail(QStringLiteral("cannot open the log file %1").arg(log_path));

    const pid_t child = ::fork();
    if (child < 0)
        fail(QStringLiteral("fork failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (child == 0) {
        ::dup2(null_fd, STDIN_FILENO);
        ::dup2(log_fd, STDOUT_FILENO);
        ::dup2(log_fd, STDERR_FILENO);
        // Killing the benchmark must not leave a batch running behind it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(null_fd);
    ::close(log_fd);
    return child;
}

// Waits for a child started with start_child; stops the benchmark, quoting
// the start of its log, unless it exited with status 0.
inline rusage wait_child(pid_t child, const QStringList &argv, const QString &log_path)
{
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            fail(QStringLiteral("wait4 failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        QFile log(log_path);
        const QString output = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.read(4000)) : QString();
        fail(QStringLiteral("%1 failed (%2 %3):\n%4")
                 .arg(argv.first())
                 .arg(WIFEXITED(status) ? QStringLiteral("exit status") : QStringLiteral("signal"))
                 .arg(WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status))
                 .arg(output));
    }
    return usage;
}

}  // namespace kelvanta::bench
