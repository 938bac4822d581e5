#pragma once
// Small pieces every benchmark program shares: medians, and timing a shell
// loop of the bare tools to compare the engine against.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kelvanta::bench {

// Median of a list of timings (any container with size() and operator[]).
template <typename Container>
double median(Container values)
{
    std::sort(values.begin(), values.end());
    const auto n = static_cast<size_t>(values.size());
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// A count given on the command line (rounds, jobs): 1 to 64, else absent.
inline std::optional<int> positive_argument(const char *text)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 64)
        return std::nullopt;
    return static_cast<int>(value);
}

// The FFmpeg commands the engine logs ("Running: ..."), caught from the
// start of the program; other messages go on to Qt's handler. Paths in them
// must hold no blank: the log line joins the arguments with single spaces.
inline QStringList g_commands;
inline QtMessageHandler g_previous_handler = nullptr;

inline void catch_commands(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("Running: ")))
        g_commands << message.mid(9);
    else if (g_previous_handler)
        g_previous_handler(type, context, message);
}

inline void start_catching_commands()
{
    g_previous_handler = qInstallMessageHandler(catch_commands);
}

inline void stop_catching_commands()
{
    qInstallMessageHandler(g_previous_handler);
}

// One argument quoted for /bin/sh.
inline QString shell_quote(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A logged command line as /bin/sh reads it, each argument quoted.
inline QString quoted_command(const QString &logged)
{
    QStringList parts;
    for (const QString &part : logged.split(QLatin1Char(' ')))
        parts << shell_quote(part);
    return parts.join(QLatin1Char(' '));
}

// Wall time in seconds of running script with /bin/sh; a failure is reported
// on standard error and still timed.
inline double run_script(const QString &script)
{
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    shell.waitForFinished(-1);
    if (shell.exitCode() != 0)
        std::fprintf(stderr, "shell loop failed: %s\n", shell.readAllStandardError().constData());
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace kelvanta::bench
