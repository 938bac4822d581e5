/*
 * Builds small audio, video and picture files with the installed ffmpeg and reads facts back from
 * media files with ffmpeg and ffprobe. Commands go through one of two runners: run gives an error
 * text and decoded output, while run_raw gives a success flag and untouched bytes, for binary data
 * or for measurements that ffmpeg prints on its error stream. Most generators hand their error
 * text to made, which turns it into either the path or a logged warning and an empty text. The
 * readers report failure by value instead: empty, -1 or NaN, depending on the function. The calls
 * block until the tool ends or its time limit passes.
 */
#include "support/media.h"

#include <QDebug>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>

#include <cmath>
#include <limits>

namespace kelvanta::test {

namespace {

// When the search finds nothing the bare name is returned, so the start fails later with a message
// that names the tool.
QString tool(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? name : found;
}

// An empty result means success, anything else is the error to show. `out` is filled before the
// exit status is checked, so after a failure it may hold partial output; run_ffprobe_tool drops it
// in that case.
QString run(const QString &program, const QStringList &args, QString *out)
{
    QProcess process;
    process.start(tool(program), args);
    if (!process.waitForStarted(10000))
        return QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
    if (!process.waitForFinished(120000)) {
        // The second wait lets the killed process be collected before the QProcess is destroyed at
        // the end of the scope.
        process.kill();
        process.waitForFinished();
        return QStringLiteral("%1 timed out").arg(program);
    }
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    // Both checks are needed: the exit code means something only after a normal exit, and a crash
    // must count as a failure too.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed (%2): %3")
            .arg(program)
            .arg(process.exitCode())
            .arg(QString::fromUtf8(process.readAllStandardError()));
    return {};
}

// Runs a tool and keeps both outputs as bytes; false when it failed.
bool run_raw(const QString &program, const QStringList &args, QByteArray *out, QByteArray *err)
{
    // Uses the same limits as run: 10 seconds to start and 120 to finish. The buffers may be
    // filled even when the result is false, so callers check the result first.
    QProcess process;
    process.start(tool(program), args);
    if (!process.waitForStarted(10000))
        return false;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    if (err)
        *err = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Returns the first capture group of the last match, so `pattern` needs one group around the
// number. The last match matters for ebur128, which prints a running value as it goes and the
// final one in its summary: "I: -30.1 LUFS" followed by "I: -23.0 LUFS" gives -23. Without a match
// the result stays NaN.
double last_number(const QByteArray &text, const QString &pattern)
{
    const QRegularExpression expression(pattern);
    double value = std::numeric_limits<double>::quiet_NaN();
    auto matches = expression.globalMatch(QString::fromUtf8(text));
    while (matches.hasNext())
        value = matches.next().captured(1).toDouble();
    return value;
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
    // "-y" replaces an existing file instead of asking. The error log level leaves the error
    // stream to real errors, which run copies into the text it returns.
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
    // For 440 Hz, 44100 and 0.5 seconds this gives
    // "sine=frequency=440:sample_rate=44100:duration=0.5".
    const QString source = QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
                               .arg(frequency)
                               .arg(sample_rate)
                               .arg(seconds);
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source,
                     QStringLiteral("-ac"), QString::number(channels)};
    // ffmpeg applies options to the file that follows them, so the extra ones must stand after the
    // input and before the path to affect the output.
    args << extra_args << path;
    return made(path, run_ffmpeg_tool(args));
}

QString make_signal(const QString &folder, const QString &name, const QString &expression, double seconds,
                    int sample_rate, int channels)
{
    // aevalsrc takes one expression per channel, separated by "|", so two channels of E become
    // "E|E". The single quotes around the list below keep commas inside an expression, as in
    // "if(lt(t,1),0,1)", from being read as filter separators; the expression itself must
    // therefore hold no single quote.
    QStringList per_channel;
    for (int i = 0; i < channels; ++i)
        per_channel << expression;
    const QString path = QDir(folder).filePath(name);
    const QString error = run_ffmpeg_tool(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("aevalsrc=exprs='%1':s=%2:d=%3").arg(per_channel.join(QLatin1Char('|'))).arg(sample_rate).arg(seconds),
         path});
    if (!error.isEmpty()) {
        qWarning().noquote() << "signal generation failed:" << error;
        return {};
    }
    return path;
}

QStringList entries(const QString &folder)
{
    // Returns names, not paths. The System flag adds what QDir otherwise leaves out, such as
    // broken links and sockets, so that a stray leftover of that kind shows up too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString copy_into(const QString &source, const QString &folder, const QString &name)
{
    const QString target = QDir(folder).filePath(name);
    // QFile::copy refuses to overwrite, so the old target has to go first. `source` must be
    // another file than the target, or it would be removed before it is copied.
    QFile::remove(target);
    return QFile::copy(source, target) ? target : QString();
}

QString make_cover_jpeg(const QString &folder, const QString &name, int size)
{
    const QString path = QDir(folder).filePath(name);
    // testsrc has no end of its own here, so "-frames:v 1" is what stops ffmpeg after one picture.
    // Both %1 take the same number: 64 gives a 64x64 square.
    return made(path, run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("testsrc=size=%1x%1:rate=1").arg(size),
                                       QStringLiteral("-frames:v"), QStringLiteral("1"), path}));
}

QString make_video_two_tracks(const QString &folder, const QString &name, double seconds)
{
    const QString path = QDir(folder).filePath(name);
    const QString duration = QString::number(seconds);
    // Input 0 is the picture, 1 the 440 Hz tone and 2 the 880 Hz tone. The explicit maps keep both
    // tones, where ffmpeg's own choice would take a single audio stream, and fix their order, on
    // which the per-stream -ac:a:0 and -ac:a:1 rely.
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
    // The ffprobe options leave the bare number. An empty text after a failure, or "N/A" for an
    // unknown duration, does not convert and becomes -1.
    bool ok = false;
    const double value = out.trimmed().toDouble(&ok);
    return ok ? value : -1.0;
}

QString make_tagged_audio(const QString &folder, const QString &name, double seconds,
                          const QMap<QString, QString> &tags, const QString &cover_path)
{
    const QString path = QDir(folder).filePath(name);
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds)};
    // The cover must be added here, ahead of the output options, and becomes input 1, which the
    // map below refers to.
    if (!cover_path.isEmpty())
        args << QStringLiteral("-i") << cover_path;
    // Once one stream is mapped ffmpeg stops choosing streams by itself, so the cover needs its
    // own map. Copying keeps the picture's bytes as they are, and the disposition marks it as
    // cover art instead of an ordinary video track.
    args << QStringLiteral("-map") << QStringLiteral("0:a");
    if (!cover_path.isEmpty())
        args << QStringLiteral("-map") << QStringLiteral("1:v") << QStringLiteral("-c:v") << QStringLiteral("copy")
             << QStringLiteral("-disposition:v") << QStringLiteral("attached_pic");
    if (name.endsWith(QLatin1String(".m4a")))
        args << QStringLiteral("-c:a") << QStringLiteral("aac");
    // Arguments reach ffmpeg without a shell, so values need no quoting. ffmpeg splits at the
    // first "=", so a value may contain that sign but a key may not.
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        args << QStringLiteral("-metadata") << it.key() + QLatin1Char('=') + it.value();
    args << path;
    return made(path, run_ffmpeg_tool(args));
}

QStringList stream_summary(const QString &path)
{
    const QString out = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                          QStringLiteral("stream=codec_type,codec_name:stream_disposition=attached_pic"),
                                          QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    QStringList lines;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // csv puts codec_name before codec_type; present them as documented.
        const QStringList fields = line.trimmed().split(QLatin1Char(','));
        // "mp3,audio,0" becomes "audio,mp3,0". A line with another number of fields is passed on
        // in ffprobe's own order.
        if (fields.size() == 3)
            lines << fields.at(1) + QLatin1Char(',') + fields.at(0) + QLatin1Char(',') + fields.at(2);
        else
            lines << line.trimmed();
    }
    return lines;
}

QString audio_stream_value(const QString &path, const QString &key)
{
    return run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                             QStringLiteral("a:0"), QStringLiteral("-show_entries"), QStringLiteral("stream=") + key,
                             QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1:nokey=1"), path})
        .trimmed();
}

QByteArray attached_picture_bytes(const QString &path)
{
    QByteArray bytes;
    // "-" sends the picture to standard output, while ffmpeg's messages go to the error stream and
    // cannot mix with it. run_raw is needed because decoding the bytes as UTF-8 would damage them.
    if (!run_raw(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-map"),
                  QStringLiteral("0:v:0"), QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
                  QStringLiteral("image2"), QStringLiteral("-")},
                 &bytes, nullptr))
        return {};
    return bytes;
}

double max_volume_db(const QString &path)
{
    QByteArray err;
    // volumedetect reports at the info level on the error stream, so the log level is not lowered
    // as in run_ffmpeg_tool. The null output decodes the whole stream and writes nothing.
    if (!run_raw(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-i"), path,
                  QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-af"), QStringLiteral("volumedetect"),
                  QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")},
                 nullptr, &err))
        return std::numeric_limits<double>::quiet_NaN();
    return last_number(err, QStringLiteral("max_volume:\\s*(-?[0-9.]+) dB"));
}

double integrated_loudness(const QString &path)
{
    QByteArray err;
    if (!run_raw(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-i"), path,
                  QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-af"), QStringLiteral("ebur128"),
                  QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")},
                 nullptr, &err))
        return std::numeric_limits<double>::quiet_NaN();
    return last_number(err, QStringLiteral("I:\\s*(-?[0-9.]+) LUFS"));
}

double dominant_frequency(const QString &path, double start, double length)
{
    const int rate = 48000;
    QByteArray samples;
    // With -ss after the input, ffmpeg decodes from the beginning and drops what comes before
    // `start`, so the stretch begins at the requested time rather than at a nearby seek point. The
    // output is raw mono samples without a header.
    if (!run_raw(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-map"),
                  QStringLiteral("0:a:0"), QStringLiteral("-ss"), QString::number(start), QStringLiteral("-t"),
                  QString::number(length), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                  QString::number(rate), QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")},
                 &samples, nullptr))
        return -1;
    // Two bytes per 16-bit sample. A crossing needs a pair of neighbours, hence at least two
    // samples.
    const qsizetype count = samples.size() / 2;
    if (count < 2)
        return -1;
    const auto *data = reinterpret_cast<const qint16 *>(samples.constData());
    int crossings = 0;
    for (qsizetype i = 1; i < count; ++i) {
        // Zero counts as positive, so a wave that goes from positive to exactly 0 and then
        // negative gives one crossing, not two.
        if ((data[i - 1] < 0) != (data[i] < 0))
            ++crossings;
    }
    // A sine crosses zero twice per cycle: 880 crossings in 48000 samples are 440 cycles in one
    // second, so 440 Hz. The time comes from the samples received, not from `length`, so a file
    // that ends early still gives the right figure. Silence gives 0.
    return crossings / 2.0 / (static_cast<double>(count) / rate);
}

QString real_tool(const QString &name)
{
    return tool(name);
}

int ffmpeg_children()
{
    int count = 0;
    const pid_t self = getpid();
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        bool numeric = false;
        // Only directories named by a number are processes; others, such as /proc/sys, are
        // skipped.
        it.fileName().toInt(&numeric);
        if (!numeric)
            continue;
        QFile stat(it.filePath() + QStringLiteral("/stat"));
        // The process may have ended since the folder was listed.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromUtf8(stat.readAll());
        // pid (comm) state ppid ...
        const auto close = line.lastIndexOf(QLatin1Char(')'));
        const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
        // The name lies between the first "(" and the last ")", as it may contain parentheses
        // itself. In "812 (ffmpeg) S 700" these are at 4 and 11, so 6 characters from 5 give
        // "ffmpeg"; `rest` starts at the state, which puts the parent, 700, at index 1.
        const QString comm = line.mid(line.indexOf(QLatin1Char('(')) + 1, close - line.indexOf(QLatin1Char('(')) - 1);
        if (rest.size() > 1 && rest.at(1).toInt() == self && comm.startsWith(QLatin1String("ffmpeg")))
            ++count;
    }
    return count;
}

}  // namespace kelvanta::test
