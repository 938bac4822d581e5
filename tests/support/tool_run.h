#pragma once
// Runs an outside program (packaging and install tools) to its end and
// keeps what it printed, for the tests that check what gets installed.

#include <QString>
#include <QStringList>

namespace kelvanta::test {

struct ToolRun {
    int exit_code = -1;  // -1: did not start, did not end in time, or crashed
    QString output;      // standard output and error together
};

// `folder` empty: the test's own working folder.
ToolRun run_tool(const QString &program, const QStringList &args, const QString &folder = QString());

}  // namespace kelvanta::test
