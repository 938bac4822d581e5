#pragma once
// Operation control: turns a page's request into one engine call on Qt's
// global thread pool, with the dialogs and confirmations it needs, and reports
// progress and the outcome back to the window.
//
// OperationWindow is the small window interface the controller needs (the main
// window implements it, tests use a host of their own); OperationDialogs opens
// the save, folder, question and warning dialogs (tests replace it).

#include "core/audio/waveform.h"
#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "core/tags/tags.h"
#include "ui/requests.h"

#include <QList>
#include <QMainWindow>
#include <QMetaType>
#include <QObject>
#include <QRunnable>
#include <QString>
#include <QThreadPool>
#include <QStringList>
#include <QVariantMap>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

class QMessageBox;
class QWidget;

namespace kelvanta {

class BackgroundJob;

class AudioEngine;


// Registers AudioFormat and OperationRequest with the meta-type system so that
// they can also travel through queued connections. Idempotent.
void register_operation_types();

// The window seen from the controller. The main window derives from it and
// re-emits each page's request on the matching signal.
class OperationWindow : public QMainWindow {
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;
    ~OperationWindow() override = default;

    // false disables every tool page's action button; true enables each one
    // whose page has its input while FFmpeg is available.
    virtual void set_operation_actions_enabled(bool enabled) = 0;
    // End displays of the progress panel.
    virtual void show_result(const QString &message, const QString &output_path) = 0;
    virtual void show_error(const QString &message) = 0;
    // The end of an operation with all it reported (each file of a batch,
    // where outputs went, why files failed). By default the two above.
    virtual void show_outcome(const ProcessingResult &result)
    {
        if (result.success)
            show_result(result.message, result.output_path);
        else
            show_error(result.message);
    }
    // Shows the panel and passes the three values on to its update_progress.
    // An absent value means the busy indicator.
    virtual void update_progress(std::optional<int> value, const QString &file = QString(),
                                 const QString &state = QStringLiteral("processing")) = 0;

    // The progress panel itself: show it, its set_operation and its
    // update_progress (which, unlike update_progress above, does not show it).
    virtual void show_progress_panel() = 0;
    virtual void set_progress_operation(const QString &name, const QString &file) = 0;
    virtual void update_progress_panel(std::optional<int> value, const QString &file,
                                       const QString &state) = 0;

    // What reading the tags of `files` gave, one result per file, in order.
    virtual void show_tags(const QStringList &files, const QList<TagReadResult> &results) = 0;
    // The lengths of `files` in seconds, in order (0: unknown).
    virtual void show_durations(const QStringList &files, const QList<double> &seconds)
    {
        Q_UNUSED(files);
        Q_UNUSED(seconds);
    }

    // What probing `files` for audio tracks gave, one entry per file, in
    // order; absent where the file could not be read as media.
    virtual void show_tracks(const QStringList &files, const QList<std::optional<VideoProbeRecord>> &records)
    {
        Q_UNUSED(files);
        Q_UNUSED(records);
    }

    // The outline of `file` asked for with waveformRequested; a cancelled or
    // replaced read never arrives.
    virtual void show_waveform(const QString &file, const Waveform &waveform)
    {
        Q_UNUSED(file);
        Q_UNUSED(waveform);
    }

    // A window that detects FFmpeg itself says so while its detection runs;
    // the controller then refuses operations instead of detecting again.
    virtual bool ffmpeg_detection_pending() const { return false; }
    // The window's detection once it has ended (emitted as ffmpegDetected).
    const std::optional<FFmpegInfo> &detected_ffmpeg() const { return m_detected_ffmpeg; }

Q_SIGNALS:
    void convertRequested(const kelvanta::OperationRequest &request);
    void trimRequested(const kelvanta::OperationRequest &request);
    void mergeRequested(const kelvanta::OperationRequest &request);
    void extractRequested(const kelvanta::OperationRequest &request);
    void volumeRequested(const kelvanta::OperationRequest &request);
    void metadataRequested(const kelvanta::OperationRequest &request);
    // The tags of these files are wanted on screen.
    void tagsRequested(const QStringList &files);
    // The lengths of these files are wanted on screen.
    void durationsRequested(const QStringList &files);
    // The audio tracks of these files (videos) are wanted on screen.
    void tracksRequested(const QStringList &files);
    // The outline of this file, as `buckets` peaks, is wanted on screen; it
    // replaces any outline still being read.
    void waveformRequested(const QString &file, int buckets);
    void cancelRequested();
    // The window's own FFmpeg detection has ended with this record.
    void ffmpegDetected(const kelvanta::FFmpegInfo &info);

protected:
    // Keeps the detection's record and announces it.
    void publish_ffmpeg(const FFmpegInfo &info)
    {
        m_detected_ffmpeg = info;
        Q_EMIT ffmpegDetected(info);
    }

private:
    std::optional<FFmpegInfo> m_detected_ffmpeg;
};

// The dialogs the request handlers open, always with the window as parent.
// Texts are passed as they are shown: never translated.
class OperationDialogs {
public:
    OperationDialogs() = default;
    virtual ~OperationDialogs() = default;
    Q_DISABLE_COPY_MOVE(OperationDialogs)

    // Save-file dialog; empty when cancelled.
    virtual QString save_file_name(QWidget *parent, const QString &caption, const QString &initial_path,
                                   const QString &filter) = 0;
    // Choose-folder dialog opening at `start`; empty when cancelled.
    virtual QString existing_folder(QWidget *parent, const QString &caption, const QString &start) = 0;
    // Yes/No question, No by default; true only for Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text) = 0;
    // Warning box with one OK button.
    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
};

// The real dialogs: QFileDialog and QMessageBox with Qt's default options.
class QtOperationDialogs final : public OperationDialogs {
public:
    QtOperationDialogs() = default;

    QString save_file_name(QWidget *parent, const QString &caption, const QString &initial_path,
                           const QString &filter) override;
    QString existing_folder(QWidget *parent, const QString &caption, const QString &start) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    void warning(QWidget *parent, const QString &title, const QString &text) override;

    // The boxes as question() and warning() show them, built but not shown.
    static std::unique_ptr<QMessageBox> make_question_box(QWidget *parent, const QString &title,
                                                          const QString &text);
    static std::unique_ptr<QMessageBox> make_warning_box(QWidget *parent, const QString &title,
                                                         const QString &text);
    // Whether a finished question box was answered with Yes (No, Escape and
    // closing the box all count as no).
    static bool answered_yes(const QMessageBox &box);
};

// The signal carrier of one worker: a QRunnable is no QObject. It is created
// with its worker on the GUI thread and lives there; emissions from the pool
// thread therefore reach GUI-thread receivers queued, in emission order.
class OperationSignals final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void progress(int percent, const QString &message);
    void completed(const QString &message, const QString &output_path);
    void failed(const QString &message);
};

// One operation run once on a pool thread. It ends with exactly one
// completed or failed, after all its progress signals; nothing escapes run().
// The controller owns it (automatic deletion is off) and releases it only
// after handling its end signal and after run() has returned.
class OperationWorker final : public QRunnable {
public:
    // The operation with its arguments already bound; it receives the
    // worker's progress callback.
    using Function = std::function<ProcessingResult(const ProgressCallback &progress_callback)>;

    explicit OperationWorker(Function function);
    ~OperationWorker() override;
    Q_DISABLE_COPY_MOVE(OperationWorker)

    void run() override;

    OperationSignals *signals() const { return m_signals.get(); }
    // What the operation returned, whole; set before its end is signalled,
    // read on the GUI thread when that signal arrives.
    const ProcessingResult &result() const { return m_result; }

    // Forwards one progress report unchanged.
    void _progress(int percent, const QString &message);

    // Whether run() has returned (or never will touch the worker again).
    bool has_finished() const;
    // Blocks until has_finished(), at most `timeout_ms` (negative: no limit);
    // returns has_finished().
    bool wait_until_finished(int timeout_ms = -1) const;

private:
    // Outlives the worker while run() signals it, so that run() never touches
    // the worker after announcing its end.
    struct Finish {
        mutable std::mutex mutex;
        mutable std::condition_variable changed;
        bool finished = false;
    };

    Function m_function;
    std::unique_ptr<OperationSignals> m_signals;
    ProcessingResult m_result;
    std::shared_ptr<Finish> m_finish = std::make_shared<Finish>();
};

// The bridge between the main window and the engine. A child of the window;
// owns the one AudioEngine and every worker until its end has been handled.
class OperationController final : public QObject {
    Q_OBJECT

public:
    // Without a dialog provider the real Qt dialogs are used.
    explicit OperationController(OperationWindow *window, std::unique_ptr<OperationDialogs> dialogs = {});
    // Cancels running operations and waits for them: no worker, signal object
    // or engine call outlives the controller.
    ~OperationController() override;
    Q_DISABLE_COPY_MOVE(OperationController)

    AudioEngine &engine() const { return *m_engine; }
    OperationWindow *window() const { return m_window; }
    // Workers submitted and not yet released.
    std::size_t live_workers() const { return m_workers.size(); }

    // Starts the worker on the global pool; the controller owns it from here.
    // token is the operation's own cancel token (the one its engine call
    // got); cancel_running() cancels it. `then` runs on the GUI thread after
    // the window has been told the outcome, whichever it was.
    void submit(std::unique_ptr<OperationWorker> worker, CancelTokenPtr token = {},
                std::function<void()> then = {});
    // Cancels every operation not yet ended, at whatever step it is
    // (probing, between two files, before FFmpeg starts). Connected to the
    // window's cancelRequested.
    void cancel_running();

    // true when the engine has FFmpeg; otherwise shows the error and returns false.
    bool _ensure_ffmpeg();
    // Starts the progress display of an accepted operation.
    void begin(const QString &title, const QString &file_name);
    // Confirmation before replacing what exists at one path.
    bool output_allowed(const QString &path);
    // The save dialog for one output in `format`, starting at `suggested`;
    // the answer carries the format's extension whatever was typed, and
    // its folder is remembered. Empty when cancelled.
    QString choose_output_file(const QString &caption, const QString &suggested, AudioFormat format);
    // Confirmation before replacing what exists at several paths.
    bool collisions_allowed(const QStringList &paths);

    // The six request handlers (GUI thread).
    void convert(const OperationRequest &request);
    void trim(const OperationRequest &request);
    void merge(const OperationRequest &request);
    void extract(const OperationRequest &request);
    void volume(const OperationRequest &request);
    void metadata(const OperationRequest &request);
    // Reads the tags of `files` off the GUI thread and hands them to the
    // window's show_tags. Reads run one after another, in request order.
    void load_tags(const QStringList &files);
    // Reads the lengths of `files` off the GUI thread for show_durations.
    void load_durations(const QStringList &files);
    // Probes the audio tracks of `files` off the GUI thread for show_tracks.
    void load_tracks(const QStringList &files);
    // Reads the outline of `file` off the GUI thread for show_waveform. A read
    // still running for an earlier request is cancelled: only the last
    // request is answered.
    void load_waveform(const QString &file, int buckets);

private:
    // Shows the outcome of the worker's operation, then releases it.
    void _end(OperationWorker *worker);
    void _release(OperationWorker *worker);
    std::function<void()> _take_then(OperationWorker *worker);

    OperationWindow *m_window;
    std::unique_ptr<OperationDialogs> m_dialogs;
    std::unique_ptr<AudioEngine> m_engine;
    QThreadPool *m_pool;
    std::unordered_map<OperationWorker *, std::unique_ptr<OperationWorker>> m_workers;
    std::unordered_map<OperationWorker *, CancelTokenPtr> m_tokens;
    std::unordered_map<OperationWorker *, std::function<void()>> m_then;
    // One thread: reads are short, and in order the last one shown is the last asked for.
    QThreadPool m_read_pool;
    // Decoding a long file takes a while; on threads of their own (one per
    // request, the one it replaces cancelled) outlines never hold up the tag
    // and duration reads, and a thread's start orders everything before it
    // where a waiting pool thread would go through locks ThreadSanitizer
    // cannot see.
    std::unique_ptr<BackgroundJob> m_waveform_job;
};

}  // namespace kelvanta
