/*
 * Starts the program with QProcess, waits for it, and reports exit code and output as a ToolRun.
 */
#include "support/tool_run.h"

#include <QProcess>

namespace kelvanta::test {

ToolRun run_tool(const QString &program, const QStringList &args, const QString &folder)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, args);
    ToolRun run;
    // Building a package can take minutes on a busy machine.
    if (!process.waitForStarted(10000) || !process.waitForFinished(600000)) {
        // The second wait lets the killed process really end before its QProcess object is
        // destroyed. exit_code keeps its initial -1 on this path.
        process.kill();
        process.waitForFinished();
        run.output = program + QStringLiteral(" did not run to its end");
        return run;
    }
    run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

}  // namespace kelvanta::test
