#pragma once
// Stand-ins for FFmpeg and FFprobe, for what the real tools cannot be made to
// do (hang, ignore SIGTERM, print garbage or invalid UTF-8, lack encoders).
// Each is a small POSIX shell script written into a folder the test owns, so
// these helpers work on Linux and macOS only. Also: a scoped environment
// override, a log capture, and a look at the test process's children.

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvanta::test {

// Writes folder/name as an executable "#!/bin/sh" script whose body is
// `body`. The script sets its own PATH, so it runs whatever PATH the test
// gives the process. Returns the path, or an empty text on failure.
QString write_fake_tool(const QString &folder, const QString &name, const QByteArray &body);

// What a fake ffmpeg answers. The three build queries print their output
// verbatim and exit with their status; every other invocation runs
// `run_body` (shell code; "$@" holds the arguments).
struct FakeFfmpeg {
    QByteArray version_output = default_version_output();
    int version_exit = 0;
    QByteArray encoders_output = default_encoders_output();
    int encoders_exit = 0;
    QByteArray formats_output = default_formats_output();
    int formats_exit = 0;
    QByteArray run_body = "exit 0";
    // Shell code run first on every invocation, the three queries included
    // (to count runs, or to hold the tool until the test lets it go).
    QByteArray prologue;

    // A version listing shaped like a real build's, with gpl and the
    // mp3lame, opus and vorbis libraries.
    static QByteArray default_version_output();
    // Encoders for all seven output formats.
    static QByteArray default_encoders_output();
    static QByteArray default_formats_output();
};

// Writes folder/ffmpeg from `behaviour` (its outputs go into files beside it).
QString write_fake_ffmpeg(const QString &folder, const FakeFfmpeg &behaviour = {});
// Writes folder/ffprobe running `body`.
QString write_fake_ffprobe(const QString &folder, const QByteArray &body = "exit 0");

// Shell code for a fake's prologue or body: appends "<tool> <arguments>" as
// one line to `log_file` (an absolute path, so copies of the tool log there too).
QByteArray log_run_to(const QString &log_file, const QByteArray &tool);
// Lines of such a log written by `tool`; 0 when the file does not exist.
int count_runs(const QString &log_file, const QByteArray &tool);

// Sets (or, with no value, removes) an environment variable for the scope.
class ScopedEnv final {
public:
    ScopedEnv(const char *name, const std::optional<QByteArray> &value);
    ~ScopedEnv();
    Q_DISABLE_COPY_MOVE(ScopedEnv)

private:
    QByteArray m_name;
    std::optional<QByteArray> m_saved;
};

// Points the tool search at `folder` only: KELVANTA_FFMPEG_DIR and PATH are
// the folder, LOCALAPPDATA is removed.
class ScopedToolFolder final {
public:
    explicit ScopedToolFolder(const QString &folder);
    Q_DISABLE_COPY_MOVE(ScopedToolFolder)

private:
    ScopedEnv m_dir;
    ScopedEnv m_path;
    ScopedEnv m_local;
};

// Records every log message (from any thread) while it lives.
class LogCapture final {
public:
    struct Entry {
        QtMsgType type;
        QString category;
        QString message;
    };
    LogCapture();
    ~LogCapture();
    Q_DISABLE_COPY_MOVE(LogCapture)

    QList<Entry> entries() const;
    // Messages of `category` at `type`.
    QStringList messages(const QString &category, QtMsgType type) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QList<Entry> m_entries;
};

// Process ids whose parent is this process (Linux: read from /proc).
QList<qint64> child_processes();

}  // namespace kelvanta::test
