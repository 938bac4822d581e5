#include "support/media.h"

#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace kelvanta::test {

namespace {

QString tool(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? name : found;
}

QString run(const QString &program, const QStringList &args, QString *out)
{
    QProcess process;
    process.start(tool(program), args);
    if (!process.waitForStarted(10000))
        return QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("%1 timed out").arg(program);
    }
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed (%2): %3")
            .arg(program)
            .arg(process.exitCode())
            .arg(QString::fromUtf8(process.readAllStandardError()));
    return {};
}

QString made(const QString &path, const QString &error)
{
    if (error.isEmpty())
        return path;
    qWarning().noquote() << "could not generate" << path << ":" << error;
    return {};
}

}  // namespace

QString run_ffmpeg_tool(const QStringList &args)
{
    return run(QStringLiteral("ffmpeg"),
               QStringList{QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                           QStringLiteral("error")} +
                   args,
               nullptr);
}

QString run_ffprobe_tool(const QStringList &args)
{
    QString out;
    const QString error = run(QStringLiteral("ffprobe"), args, &out);
    return error.isEmpty() ? out : QString();
}

QString make_tone(const QString &folder, const QString &name, double seconds, int frequency, int sample_rate,
                  int channels, const QStringList &extra_args)
{
    const QString path = QDir(folder).filePath(name);
    const QString source = QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
                               .arg(frequency)
                               .arg(sample_rate)
                               .arg(seconds);
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source,
                     QStringLiteral("-ac"), QString::number(channels)};
    args << extra_args << path;
    return made(path, run_ffmpeg_tool(args));
}

QString make_cover_jpeg(const QString &folder, const QString &name, int size)
{
    const QString path = QDir(folder).filePath(name);
    return made(path, run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("testsrc=size=%1x%1:rate=1").arg(size),
                                       QStringLiteral("-frames:v"), QStringLiteral("1"), path}));
}

QString make_video_two_tracks(const QString &folder, const QString &name, double seconds)
{
    const QString path = QDir(folder).filePath(name);
    const QString duration = QString::number(seconds);
    return made(path,
                run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("testsrc=size=64x48:rate=10:duration=") + duration,
                                 QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("sine=frequency=440:sample_rate=44100:duration=") + duration,
                                 QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("sine=frequency=880:sample_rate=44100:duration=") + duration,
                                 QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"),
                                 QStringLiteral("1:a"), QStringLiteral("-map"), QStringLiteral("2:a"),
                                 QStringLiteral("-ac:a:0"), QStringLiteral("1"), QStringLiteral("-ac:a:1"),
                                 QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                                 QStringLiteral("-c:a"), QStringLiteral("aac"), path}));
}

QString make_video_without_audio(const QString &folder, const QString &name, double seconds)
{
    const QString path = QDir(folder).filePath(name);
    return made(path, run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("testsrc=size=64x48:rate=10:duration=") +
                                           QString::number(seconds),
                                       QStringLiteral("-c:v"), QStringLiteral("mpeg4"), path}));
}

double probe_duration(const QString &path)
{
    const QString out = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                          QStringLiteral("format=duration"), QStringLiteral("-of"),
                                          QStringLiteral("default=noprint_wrappers=1:nokey=1"), path});
    bool ok = false;
    const double value = out.trimmed().toDouble(&ok);
    return ok ? value : -1.0;
}

}  // namespace kelvanta::test
