#pragma once
// FFmpegManager is the one way into the installed FFmpeg and FFprobe: it finds
// them, learns what the build can write, and runs them as child processes
// (argument lists, never a shell) with progress, cancellation and time limits.
// The window owns one for its start-up check; the engine owns another that all
// its services share.

#include "core/models.h"

#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcFfmpeg)  // "kelvanta.audio.ffmpeg"

namespace kelvanta {

// Outcome of one tool run. returncode is the child's exit status, or -1 when
// the runner itself failed (not available, time limit, could not start).
// (The fields cannot be called stdout/stderr: those are C library macros.)
struct CommandResult {
    int returncode = -1;
    QString stdout_text;
    QString stderr_text;
};

// Called with a percent from 0 to 99 and the progress line that produced it,
// always on the thread that called run_ffmpeg.
using ProgressCallback = std::function<void(int percent, const QString &message)>;

// Raised by run_ffmpeg after a cancelled child has ended; the only error the
// runners let escape.
class FFmpegCancelled final : public std::runtime_error {
public:
    FFmpegCancelled() : std::runtime_error("Operation cancelled by user") {}
};

class FFmpegManager final {
public:
    FFmpegManager() = default;
    Q_DISABLE_COPY_MOVE(FFmpegManager)

    // Detects on first access (blocking), then returns the stored record.
    const FFmpegInfo &info();
    bool available();
    QString ffmpeg_path();
    QString ffprobe_path();

    bool has_codec(const QString &codec_name);
    bool has_format(const QString &format_name);
    // Formats the build can write, in AudioFormat order.
    QList<AudioFormat> get_available_audio_formats();

    CommandResult run_ffmpeg(const QStringList &args, const ProgressCallback &progress_callback = {},
                             double duration = 0.0, double timeout = 600.0);
    CommandResult run_ffprobe(const QStringList &args, double timeout = 30.0);
    // Parsed JSON document, or an empty object for a failed probe.
    QJsonObject run_ffprobe_json(const QStringList &args, double timeout = 30.0);

    void cancel();
    void reset_cancel();
    bool is_cancelled() const;

    // Capture runner: args holds the whole command, program first.
    static CommandResult _run_command(const QStringList &args, double timeout = 30.0);
    static QString _find_executable(const QString &name);
    static QList<CapabilityEntry> _parse_encoders(const QString &output);
    static QList<CapabilityEntry> _parse_formats(const QString &output);
    static FFmpegInfo _detect();

private:
    std::once_flag m_detect_once;
    std::optional<FFmpegInfo> m_info;
    std::atomic<bool> m_cancelled{false};
};

}  // namespace kelvanta
