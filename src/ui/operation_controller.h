#pragma once
// Operation control: turns a page's request into one engine call on Qt's
// global thread pool, with the dialogs and confirmations it needs, and reports
// progress and the outcome back to the window.
//
// OperationWindow (operation_window.h) is the small window interface the
// controller needs; OperationDialogs (operation_dialogs.h) opens the save,
// folder, question and warning dialogs (tests replace it); OperationWorker
// (operation_worker.h) runs one operation on a pool thread.

#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "ui/operation_dialogs.h"
#include "ui/operation_window.h"
#include "ui/operation_worker.h"
#include "ui/requests.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <unordered_map>

namespace kelvanta {

class AudioEngine;
class BackgroundJob;

// Registers AudioFormat and OperationRequest with the meta-type system so that
// they can also travel through queued connections. Idempotent.
void register_operation_types();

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
    // The first few of `paths`, one per line, and how many more there are.
    static QString shown_paths(const QStringList &paths);

    // Hands a page's request to its handler below. Connected to the window's
    // operationRequested.
    void run(const OperationRequest &request);
    // The six request handlers (GUI thread).
    void convert(const ConvertRequest &request);
    void trim(const TrimRequest &request);
    void merge(const MergeRequest &request);
    void extract(const ExtractRequest &request);
    void volume(const VolumeRequest &request);
    // Measures the files without writing anything; the rows go to the
    // window's show_analysis, cancelled or not.
    void analyze(const AnalyzeRequest &request);
    // Measures a file and what its normalization wrote, off the GUI thread,
    // for the window's show_comparison; a measurement still running is
    // cancelled.
    void measure_comparison(const QString &before, const QString &after);
    // With a new cover the picture is read first, on the read thread; the
    // write starts once it has been read.
    void metadata(const TagsRequest &request);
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
    // Looks for FFmpeg off the GUI thread; the answer goes to the engine,
    // then to the window (show_ffmpeg). Started when the controller is made
    // for a window that waits for it (ffmpeg_detection_pending).
    void detect_ffmpeg();
    // The output names of converting `sources` with `settings`, planned off
    // the GUI thread (a pattern may read tags) and shown with show_preview;
    // a request replaces the one before it, and no sources withdraw it.
    // Connected to the window's previewRequested.
    void plan_preview(const QList<SourceFile> &sources, const ConversionSettings &settings);

private:
    // Runs a conversion whose answer about existing outputs is known.
    void _start_convert(const ConvertRequest &request);
    // Asks what to do with the outputs of `request` that exist, then runs
    // it, unless the user cancels.
    void _convert_over(ConvertRequest request, const QStringList &existing);
    // Starts writing `edit` into `files`, its cover already read.
    void _write_tags(const QStringList &files, const TagEdit &edit);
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
    // One thread: reads are short, and in order the last one shown is the last
    // asked for. Cover pictures for tag writes are read here too.
    QThreadPool m_read_pool;
    // Decoding a long file takes a while; on threads of their own (one per
    // request, the one it replaces cancelled) outlines never hold up the tag
    // and duration reads, and a thread's start orders everything before it
    // where a waiting pool thread would go through locks ThreadSanitizer
    // cannot see.
    std::unique_ptr<BackgroundJob> m_waveform_job;
    std::unique_ptr<BackgroundJob> m_detection_job;
    std::unique_ptr<BackgroundJob> m_preview_job;
    // Plans a conversion before it starts, to find the outputs that exist.
    std::unique_ptr<BackgroundJob> m_existing_job;
    // Measures a normalized file and its source.
    std::unique_ptr<BackgroundJob> m_comparison_job;
};

}  // namespace kelvanta
