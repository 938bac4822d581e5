#pragma once
// FFmpegManager is the one way into the installed FFmpeg and FFprobe: it finds
// them, learns what the build can write, and runs them as child processes
// (argument lists, never a shell) with progress, cancellation and time limits.
// The engine owns one that all its services share. What a detection learns is
// cached on disk (see ffmpeg_cache.h), and a detection made elsewhere (the
// window's start-up check, off the GUI thread) can be handed to a manager
// that has not detected yet.

#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/base/progress.h"
#include "core/ffmpeg/child_process.h"
#include "core/ffmpeg/ffmpeg_log.h"

#include <QByteArray>
#include <QProcess>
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
#include <vector>


namespace kelvanta {

// run_ffmpeg calls its ProgressCallback with a percent from 0 to 99 and the
// progress line that produced it, always on the thread that called it.

// Raised by run_ffmpeg after a cancelled child has ended; the only error the
// runners let escape.
class FFmpegCancelled final : public std::runtime_error {
public:
    FFmpegCancelled() : std::runtime_error("Operation cancelled by user") {}
};

class FFmpegManager;

// Ties one operation's cancel token to a manager while the operation runs,
// so that cancel() on the manager (the facade's cancel) reaches it. Given no
// token it makes one, so that every operation has its own. Nested scopes of
// one operation share its token.
class CancelScope final {
public:
    CancelScope(FFmpegManager &manager, CancelTokenPtr token);
    ~CancelScope();
    Q_DISABLE_COPY_MOVE(CancelScope)

    const CancelTokenPtr &token() const { return m_token; }
    bool cancelled() const { return m_token->is_cancelled(); }

private:
    FFmpegManager &m_manager;
    CancelTokenPtr m_token;
};

class FFmpegManager final {
public:
    FFmpegManager() = default;
    Q_DISABLE_COPY_MOVE(FFmpegManager)

    // Detects on first access (blocking), then returns the stored record.
    const FFmpegInfo &info();
    // Takes a record detected elsewhere as this manager's own, unless it
    // already has one (then the record is ignored); either way no detection
    // of its own follows. Waits while another thread is detecting for this
    // manager. Returns whether the record was taken.
    bool set_detected(const FFmpegInfo &info);
    bool available();
    QString ffmpeg_path();
    QString ffprobe_path();

    bool has_codec(const QString &codec_name);
    bool has_format(const QString &format_name);

    // stall_limit: seconds without any output from FFmpeg after which the
    // run is stopped as timed out (negative: the manager's stall_limit()).
    // A long file that keeps making progress is never stopped. The token
    // (or, without one, a token of the run's own) is checked every pass; a
    // cancelled run raises FFmpegCancelled once the child has ended.
    CommandResult run_ffmpeg(const QStringList &args, const ProgressCallback &progress_callback = {},
                             double duration = 0.0, double stall_limit = -1.0, const CancelTokenPtr &token = {});
    // Receives a child's standard output as it arrives, in order.
    using OutputSink = std::function<void(const QByteArray &bytes)>;
    // Runs FFmpeg for what it writes to standard output ("pipe:1"): decoded
    // samples and other raw bytes, handed to `output` on the calling thread
    // as they come. No progress is read (stdout_text stays empty); stall
    // limit, cancellation and failures as in run_ffmpeg.
    CommandResult run_ffmpeg_output(const QStringList &args, const OutputSink &output, double stall_limit = -1.0,
                                    const CancelTokenPtr &token = {});
    // Probes keep a short limit on their whole run, and end at once when the
    // token is cancelled (returncode -1).
    CommandResult run_ffprobe(const QStringList &args, double timeout = 30.0, const CancelTokenPtr &token = {});
    // Parsed JSON document, or an empty object for a failed probe.
    QJsonObject run_ffprobe_json(const QStringList &args, double timeout = 30.0, const CancelTokenPtr &token = {});

    // Cancels every operation running on this manager (each through its own
    // token) and raises the flag is_cancelled() reports until reset_cancel().
    // Runs never read or clear that flag: a cancel made while nothing runs
    // reaches no later operation.
    void cancel();
    void reset_cancel();
    bool is_cancelled() const;

    void set_stall_limit(double seconds) { m_stall_limit.store(seconds); }
    double stall_limit() const { return m_stall_limit.load(); }

    // Capture runner (child_process::run_to_end): args holds the whole
    // command, program first.
    static CommandResult _run_command(const QStringList &args, double timeout = 30.0,
                                      const CancelTokenPtr &token = {});
    static QString _find_executable(const QString &name);
    static QList<CapabilityEntry> _parse_encoders(const QString &output);
    static QList<CapabilityEntry> _parse_formats(const QString &output);
    // Finds both tools, then reads the cached record of these very binaries,
    // or asks the tools (version, encoders, formats) and caches a complete
    // answer. A cancelled token stops the queries; nothing is cached then.
    static FFmpegInfo _detect(const CancelTokenPtr &token = {});

private:
    friend class CancelScope;
    // What a run does with its started child: drive it to its end and say
    // how it went. Exceptions other than FFmpegCancelled become failures.
    using ChildDriver = std::function<CommandResult(QProcess &process, const CancelToken &token, qint64 stall_ms)>;
    // The frame both FFmpeg runners share: availability, the operation's
    // cancel scope, the stall limit, starting `arguments` and the clean-up
    // of a child that failed.
    CommandResult _run_ffmpeg_child(const QStringList &arguments, double stall_limit, const CancelTokenPtr &token,
                                    const ChildDriver &drive);
    void _attach(const CancelTokenPtr &token);
    void _detach(const CancelTokenPtr &token);

    std::once_flag m_detect_once;
    std::optional<FFmpegInfo> m_info;
    std::atomic<bool> m_cancelled{false};
    std::atomic<double> m_stall_limit{120.0};
    std::mutex m_running_mutex;
    std::vector<CancelTokenPtr> m_running;  // tokens of the operations running now
};

}  // namespace kelvanta
