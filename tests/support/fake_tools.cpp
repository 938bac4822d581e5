/*
 * Writes shell scripts that answer in place of ffmpeg and ffprobe, and lets a test steer and
 * observe the process that runs them. Both script writers end in write_fake_tool, which adds the
 * interpreter line and a working PATH; the ffmpeg one first stores its canned answers in files
 * beside the script. log_run_to and count_runs share one line format, so a change to either must
 * be made in both. The environment overrides and the log capture work by scope: the constructor
 * changes process-wide state and the destructor puts it back, so nested ones must end in reverse
 * order.
 */
#include "support/fake_tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutexLocker>

namespace kelvanta::test {

namespace {

// The capture that receives messages. A Qt message handler is a plain function without a user
// pointer, so the static handler finds its object here; there is room for one capture at a time.
LogCapture *g_capture = nullptr;

bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

}  // namespace

QString write_fake_tool(const QString &folder, const QString &name, const QByteArray &body)
{
    const QString path = QDir(folder).filePath(name);
    // The fixed PATH lets a body call cat or dirname even under ScopedToolFolder, which narrows
    // the inherited PATH to the test's folder.
    const QByteArray script = "#!/bin/sh\nPATH=/usr/local/bin:/usr/bin:/bin\nexport PATH\n" + body + "\n";
    if (!write_file(path, script))
        return {};
    // A file created through QFile has no execute permission, and without it the script could not
    // be started.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return path;
}

QByteArray FakeFfmpeg::default_version_output()
{
    return "ffmpeg version 9.9-fake Copyright (c) 2000-2024 the FFmpeg developers\n"
           "built with gcc 12\n"
           "configuration: --prefix=/usr --enable-gpl --enable-libmp3lame --enable-libopus --enable-libvorbis\n"
           "libavutil      57. 28.100 / 57. 28.100\n";
}

QByteArray FakeFfmpeg::default_encoders_output()
{
    return "Encoders:\n"
           " V..... = Video\n"
           " A..... = Audio\n"
           " ------\n"
           " A....D flac                 FLAC (Free Lossless Audio Codec)\n"
           " A..... aac                  AAC (Advanced Audio Coding)\n"
           " A....D libmp3lame           libmp3lame MP3 (MPEG audio layer 3) (codec mp3)\n"
           " A..... libopus              libopus Opus (codec opus)\n"
           " A....D libvorbis            libvorbis (codec vorbis)\n"
           " A....D pcm_s16le            PCM signed 16-bit little-endian\n";
}

QByteArray FakeFfmpeg::default_formats_output()
{
    return "File formats:\n"
           " D. = Demuxing supported\n"
           " .E = Muxing supported\n"
           " --\n"
           " DE flac            raw FLAC\n"
           " D  mov,mp4,m4a     QuickTime / MOV\n"
           "  E wav             WAV / WAVE (Waveform Audio)\n";
}

QString write_fake_ffmpeg(const QString &folder, const FakeFfmpeg &behaviour)
{
    const QDir dir(folder);
    // The answers go into files rather than into the script text, so their bytes need no shell
    // quoting and may be anything, invalid UTF-8 included.
    if (!write_file(dir.filePath(QStringLiteral("ffmpeg.version")), behaviour.version_output) ||
        !write_file(dir.filePath(QStringLiteral("ffmpeg.encoders")), behaviour.encoders_output) ||
        !write_file(dir.filePath(QStringLiteral("ffmpeg.formats")), behaviour.formats_output))
        return {};
    // The prologue runs before the case. A query prints its file and exits inside its branch; with
    // any other first argument, as in "ffmpeg -i a.wav", the shell falls past esac into run_body.
    // Only $1 is compared, so "-hide_banner -version" also reaches run_body. The answer files are
    // found through $0, so a copy of the script needs them beside it.
    const QByteArray body = behaviour.prologue + "\n"
                            "here=$(dirname \"$0\")\n"
                            "case \"$1\" in\n"
                            "  -version) cat \"$here/ffmpeg.version\"; exit " +
                            QByteArray::number(behaviour.version_exit) +
                            ";;\n"
                            "  -encoders) cat \"$here/ffmpeg.encoders\"; exit " +
                            QByteArray::number(behaviour.encoders_exit) +
                            ";;\n"
                            "  -formats) cat \"$here/ffmpeg.formats\"; exit " +
                            QByteArray::number(behaviour.formats_exit) +
                            ";;\n"
                            "esac\n" +
                            behaviour.run_body;
    return write_fake_tool(folder, QStringLiteral("ffmpeg"), body);
}

QString write_fake_ffprobe(const QString &folder, const QByteArray &body)
{
    return write_fake_tool(folder, QStringLiteral("ffprobe"), body);
}

QByteArray log_run_to(const QString &log_file, const QByteArray &tool)
{
    QByteArray quoted = QFile::encodeName(log_file);
    // Inside single quotes the shell has no escape, so a quote in the path closes the string, adds
    // an escaped quote and opens it again: it's.log becomes 'it'\''s.log'.
    quoted.replace('\'', "'\\''");
    return "echo \"" + tool + " $*\" >> '" + quoted + "'";
}

int count_runs(const QString &log_file, const QByteArray &tool)
{
    QFile file(log_file);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int runs = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The added space keeps "ffmpeg" from also counting lines of a tool called "ffmpeg2". The
        // exact comparison takes a line that holds the name alone.
        if (line == tool || line.startsWith(QByteArray(tool + ' ')))
            ++runs;
    }
    return runs;
}

ScopedEnv::ScopedEnv(const char *name, const std::optional<QByteArray> &value) : m_name(name)
{
    // qgetenv gives an empty value both for an unset and for an empty variable, so m_saved stays
    // without a value when it was unset and the destructor knows to remove it.
    if (qEnvironmentVariableIsSet(name))
        m_saved = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_saved)
        qputenv(m_name.constData(), *m_saved);
    else
        qunsetenv(m_name.constData());
}

ScopedToolFolder::ScopedToolFolder(const QString &folder)
    : m_dir("KELVANTA_FFMPEG_DIR", QFile::encodeName(folder)),
      m_path("PATH", QFile::encodeName(folder)),
      m_local("LOCALAPPDATA", std::nullopt)
{
}

LogCapture::LogCapture()
{
    // Set before the handler is installed, so that the first message already finds its capture.
    g_capture = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_capture = nullptr;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogCapture *capture = g_capture;
    if (!capture)
        return;
    {
        // The lock covers the append alone; the previous handler below runs without it and cannot
        // block on this mutex.
        QMutexLocker lock(&capture->m_mutex);
        capture->m_entries.append({type, QString::fromUtf8(context.category ? context.category : ""), message});
    }
    if (capture->m_previous)
        capture->m_previous(type, context, message);
}

QList<LogCapture::Entry> LogCapture::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

QStringList LogCapture::messages(const QString &category, QtMsgType type) const
{
    QStringList found;
    // entries() returns a copy taken under the lock, so filtering holds no lock and messages
    // logged meanwhile are not seen.
    for (const Entry &entry : entries()) {
        if (entry.category == category && entry.type == type)
            found.append(entry.message);
    }
    return found;
}

QList<qint64> child_processes()
{
    const qint64 self = QCoreApplication::applicationPid();
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process may end between the listing and this open; it is then skipped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": comm may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0)
            continue;
        // Skips ") ", so field 0 is the state and field 1 the parent: "812 (my sh) S 700 1" leaves
        // "S 700 1" and gives 700. A child that has exited but was not yet waited for still has
        // its entry and is counted.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == self)
            children.append(pid);
    }
    return children;
}

}  // namespace kelvanta::test
