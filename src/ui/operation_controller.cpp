/*
 * Turns the requests a window emits into work on other threads and brings the outcomes back to the
 * window on the GUI thread. An operation goes through its checks and dialogs first, then begin()
 * prepares the engine and the panel, submit() hands a worker to the thread pool, and _end()
 * releases that worker and shows its result. A follow-up stored with the worker, such as reading
 * tags back, runs after the result is shown. Reads of tags, durations and tracks queue on a pool
 * of one thread, while waveform, preview, detection, output check and comparison each have a
 * background job. Operations and reads share one engine, so the destructor stops and waits for
 * them before the engine goes.
 */
#include "ui/operation_controller.h"

#include "core/audio/encoders.h"
#include "core/audio_engine.h"
#include "core/base/messages.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/files/cover_copy.h"
#include "core/files/folder_scan.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"
#include "core/operations/library_job.h"
#include "core/planning/conversion_planner.h"
#include "core/planning/name_pattern.h"
#include "core/planning/output_names.h"
#include "ui/background_job.h"
#include "ui/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <optional>
#include <variant>

namespace kelvanta {

namespace {

// Joins several lambdas into one callable whose overloads std::visit chooses between by type. The
// using line is needed because call operators inherited from different bases would otherwise be
// ambiguous.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

bool is_regular_file(const QString &path)
{
    // An empty path would make a QFileInfo that names no file, so it is answered before one is
    // built.
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Both calls follow symbolic links: a link to a regular file passes, while a dangling link or
    // a folder does not.
    return info.exists() && info.isFile();
}

// The picture at `path` as a cover, or absent when it is no picture the tag
// writer takes (JPEG, PNG, GIF, WebP or BMP, by its bytes). Its type is
// taken from the bytes when it is written.
std::optional<TagCover> read_cover_picture(const QString &path)
{
    // Building the QFile does not open it; the check below turns away folders and missing paths
    // before anything is opened.
    QFile picture(path);
    if (!is_regular_file(path) || !picture.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The whole file is read into memory and judged by its content, so a wrong or missing
    // extension does not matter.
    QByteArray data = picture.readAll();
    if (!is_picture(data))
        return std::nullopt;
    return TagCover{.data = std::move(data)};
}

// Something (a file, a folder, anything) exists at the path. A dangling
// symbolic link counts too: writing there would replace it.
bool exists_at(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The folder holding `path`, absolute and with the platform's separators; a relative path is
// resolved against the current directory.
QString folder_of(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// `path` ending in the format's own extension: a different audio
// extension is replaced (MP3 data never goes into "song.flac"), anything
// else is kept and the extension added.
QString with_format_extension(const QString &path, AudioFormat format)
{
    // For MP3, "song.flac" becomes "song.mp3", "song.v2" becomes "song.v2.mp3", and "song.MP3"
    // stays as the user typed it.
    const QString ext = format_extension(format);
    const QFileInfo info(path);
    if (info.suffix().isEmpty())
        return path + ext;
    // QFileInfo gives the part after the last dot, without the dot; it is put back and lowered so
    // that the comparisons match entries like ".mp3".
    const QString suffix = QLatin1Char('.') + info.suffix().toLower();
    if (suffix == ext)
        return path;
    // The suffix length includes the dot: "song.flac" has 9 characters and ".flac" 5, so the first
    // 4, "song", are kept.
    if (std::find(FORMAT_EXTENSIONS.cbegin(), FORMAT_EXTENSIONS.cend(), suffix) != FORMAT_EXTENSIONS.cend())
        return path.left(path.size() - suffix.size()) + ext;
    return path + ext;
}

}  // namespace

// Makes the types known to Qt's meta-object system by name, which queued signals need to carry
// them. Registering the same type again is harmless, so each new controller can call it.
void register_operation_types()
{
    qRegisterMetaType<AudioFormat>("kelvanta::AudioFormat");
    qRegisterMetaType<OperationRequest>("kelvanta::OperationRequest");
}

// --- Controller

OperationController::OperationController(OperationWindow *window, std::unique_ptr<OperationDialogs> dialogs)
    : QObject(window),
      m_window(window),
      m_dialogs(dialogs ? std::move(dialogs) : std::make_unique<QtOperationDialogs>()),
      m_engine(std::make_unique<AudioEngine>()),
      m_pool(QThreadPool::globalInstance()),
      m_waveform_job(std::make_unique<BackgroundJob>(nullptr)),
      m_detection_job(std::make_unique<BackgroundJob>(nullptr)),
      m_preview_job(std::make_unique<BackgroundJob>(nullptr)),
      m_existing_job(std::make_unique<BackgroundJob>(nullptr)),
      m_comparison_job(std::make_unique<BackgroundJob>(nullptr))
{
    // With a single thread the reads run one after another in the order asked, so their answers
    // reach the window in that order too.
    m_read_pool.setMaxThreadCount(1);
    register_operation_types();
    connect(window, &OperationWindow::operationRequested, this, &OperationController::run);
    connect(window, &OperationWindow::tagsRequested, this, &OperationController::load_tags);
    connect(window, &OperationWindow::durationsRequested, this, &OperationController::load_durations);
    connect(window, &OperationWindow::tracksRequested, this, &OperationController::load_tracks);
    connect(window, &OperationWindow::waveformRequested, this, &OperationController::load_waveform);
    connect(window, &OperationWindow::cancelRequested, this, &OperationController::cancel_running);
    connect(window, &OperationWindow::previewRequested, this, &OperationController::plan_preview);
    // FFmpeg is looked for once, off the GUI thread; the record serves the
    // engine too, which therefore never detects on the GUI thread.
    if (window->ffmpeg_detection_pending())
        detect_ffmpeg();
}

// The order matters: cancel first so that the waits are short, wait for whatever may still call
// the engine, and only then drop the owned objects.
OperationController::~OperationController()
{
    // The window is going away with operations still running: stop them and
    // wait, so that no engine call outlives the engine and no FFmpeg child is
    // left behind. Each operation's token holds its cancel to the end. Their
    // end signals are dropped with this object.
    cancel_running();
    // Only waits here; the map must not change while it is walked, and the workers must live until
    // the pool has finished with them.
    for (auto &entry : m_workers)
        entry.second->wait_until_finished();
    // A read in progress uses the engine; what it posts back is dropped with this object.
    m_read_pool.clear();
    // The reads still queued have just been removed, so this waits at most for the one in
    // progress.
    m_read_pool.waitForDone();
    m_waveform_job.reset();  // cancels and waits: the decoding uses the engine
    // These jobs are ended here by hand, before the members are destroyed, because detection hands
    // its record to the engine and the output check and comparison call it from their own threads.
    m_detection_job.reset();
    m_preview_job.reset();
    m_existing_job.reset();
    m_comparison_job.reset();
    // Cleared only after the waits above, since the pool runs each worker through a raw pointer
    // into this map.
    m_workers.clear();
    m_tokens.clear();
    m_then.clear();
}

// Cancels in two ways: through each operation's token, which stays cancelled until that operation
// ends, and through the engine's own cancel, which the next begin() resets. A new operation
// therefore starts clean without reviving an older one. Background jobs have tokens of their own
// that are not in m_tokens.
void OperationController::cancel_running()
{
    for (const auto &entry : m_tokens)
        entry.second->cancel();
    m_engine->cancel();
}

// Takes ownership of the worker and starts it; called after begin(). The worker's address is the
// key under which m_workers, m_tokens and m_then hold what belongs to it, and _end() removes those
// entries again.
void OperationController::submit(std::unique_ptr<OperationWorker> worker, CancelTokenPtr token,
                                 std::function<void()> then)
{
    // The pointer and the signal carrier are taken before the move below, which leaves `worker`
    // empty.
    OperationWorker *const raw = worker.get();
    OperationSignals *const carrier = raw->signals();
    m_workers.emplace(raw, std::move(worker));
    if (token)
        m_tokens.emplace(raw, std::move(token));
    // An empty follow-up is not stored; _take_then() answers a missing entry with an empty
    // function.
    if (then)
        m_then.emplace(raw, std::move(then));

    // Success and failure end alike, because the outcome is read from the worker's result. With
    // `this` as context the slot runs on the GUI thread although the signal comes from a pool
    // thread.
    connect(carrier, &OperationSignals::completed, this, [this, raw] { _end(raw); });
    connect(carrier, &OperationSignals::failed, this, [this, raw] { _end(raw); });
    OperationWindow *const window = m_window;
    // The window is the context here and the lambda captures nothing else, so a progress report
    // does not touch the controller.
    connect(carrier, &OperationSignals::progress, window,
            [window](int percent, const QString &message) { window->update_progress(percent, message); });

    // Started last: a short operation could otherwise end before its signals were connected or its
    // entries stored, and its end would be lost.
    m_pool->start(raw);
}

// Runs on the GUI thread when a worker has signalled its end. The result has to be copied out
// before _release() destroys the worker.
void OperationController::_end(OperationWorker *worker)
{
    // Removed from the map before the worker is destroyed: an entry left under a dead pointer
    // could be mistaken for that of a later worker at the same address.
    const std::function<void()> then = _take_then(worker);
    const auto it = m_workers.find(worker);
    // The worker set its result before it signalled the end.
    const ProcessingResult result = it != m_workers.end() ? worker->result() : ProcessingResult{};
    _release(worker);
    // The actions that begin() disabled come back whatever the outcome, so a failed or cancelled
    // operation does not leave the pages locked.
    m_window->set_operation_actions_enabled(true);
    m_window->show_outcome(result);
    // Last, so that the outcome is already on the panel when the follow-up shows tags or an
    // analysis, or starts a measurement.
    if (then)
        then();
}

// Hands the follow-up over at most once: it leaves the map here, and a second call for the same
// worker gets an empty function.
std::function<void()> OperationController::_take_then(OperationWorker *worker)
{
    const auto it = m_then.find(worker);
    if (it == m_then.end())
        return {};
    // Moved out before the erase, which destroys the map's entry and whatever it still holds.
    std::function<void()> then = std::move(it->second);
    m_then.erase(it);
    return then;
}

// Forgets a worker and destroys it. A worker that is no longer in the map is ignored, so a
// repeated call does nothing.
void OperationController::_release(OperationWorker *worker)
{
    m_tokens.erase(worker);
    const auto it = m_workers.find(worker);
    if (it == m_workers.end())
        return;
    // The map entry goes at once, but the worker lives in this local until the function returns,
    // after the wait below.
    std::unique_ptr<OperationWorker> owned = std::move(it->second);
    m_workers.erase(it);
    // The end signal is being handled, so run() is past its last emission and
    // at most a few instructions from returning; wait for that before the
    // worker and its signal carrier go.
    owned->wait_until_finished();
}

// True when an operation may start. Otherwise the reason has already been shown as an error, so
// callers simply return.
bool OperationController::_ensure_ffmpeg()
{
    // Asking the engine now would run a second detection here, blocking the
    // window until the first one ends.
    if (m_window->ffmpeg_detection_pending()) {
        m_window->show_error(tr("Todavía se está comprobando FFmpeg. Inténtalo de nuevo en unos segundos."));
        return false;
    }
    // With the window's record handed over this does not block; a window
    // that does not detect leaves the detection to the engine.
    if (m_engine->available())
        return true;
    m_window->show_error(tr("FFmpeg no está disponible. Instálalo y reinicia la aplicación."));
    return false;
}

// The GUI side of a start. It disables the actions, and only _end() enables them again, so it must
// be called when no check or dialog can stop the operation any more and submit() is certain to
// follow.
void OperationController::begin(const QString &title, const QString &file_name)
{
    // Clears the engine's cancel that cancel_running() may have set for an earlier operation; the
    // tokens of earlier operations are not affected.
    m_engine->reset_cancel();
    // The setting is read at each start, so a changed number of jobs applies from the next
    // operation on.
    m_engine->set_batch_jobs(batch_jobs_setting());
    m_window->set_operation_actions_enabled(false);
    m_window->show_progress_panel();
    m_window->set_progress_operation(title, file_name);
    m_window->update_progress_panel(0, tr("Preparando..."), QStringLiteral("processing"));
}

// A free path passes without a question; for a taken one the user's answer decides. Callers ask
// this before begin(), so a "no" leaves the window as it was.
bool OperationController::output_allowed(const QString &path)
{
    if (!exists_at(path))
        return true;
    const QString text = tr("Ya existe un archivo con este nombre:\n%1\n\n¿Quieres reemplazarlo?").arg(path);
    return m_dialogs->question(m_window, tr("Reemplazar archivo"), text);
}

// Asks for an output path; an empty return means that the user closed the dialog without choosing.
QString OperationController::choose_output_file(const QString &caption, const QString &suggested, AudioFormat format)
{
    // The extension carries its dot: ".mp3" gives the filter "Audio MP3 (*.mp3)", with mid(1)
    // dropping the dot for the name.
    const QString ext = format_extension(format);
    // "*.mp3": a pattern the dialog can match, named in the user's words.
    const QString filter = tr("Audio %1 (*%2)").arg(ext.mid(1).toUpper(), ext);
    QString chosen = m_dialogs->save_file_name(m_window, caption, suggested, filter);
    if (chosen.isEmpty())
        return {};
    // The name can change here, after the dialog has closed: "song.flac" chosen for MP3 becomes
    // "song.mp3". Callers therefore check the returned path for an existing file.
    chosen = with_format_extension(chosen, format);
    save_last_folder_setting(folder_of(chosen));
    return chosen;
}

// Keeps a question readable for a large batch: with 7 paths, the first 5 are listed and a last
// line says that 2 more follow.
QString OperationController::shown_paths(const QStringList &paths)
{
    QStringList shown;
    for (const QString &path : paths.mid(0, 5))
        shown.append(QDir::toNativeSeparators(path));
    if (paths.size() > 5)
        shown.append(tr("… y %n más", nullptr, int(paths.size() - 5)));
    return shown.join(QLatin1Char('\n'));
}

// Asks once for a whole batch, naming only the paths that are taken. The answer holds for all of
// them: a "no" stops the batch, free paths included.
bool OperationController::collisions_allowed(const QStringList &paths)
{
    QStringList existing;
    for (const QString &path : paths) {
        if (exists_at(path))
            existing.append(path);
    }
    if (existing.isEmpty())
        return true;

    const int count = int(existing.size());
    // The paths go in after the count has been placed, so nothing in them is
    // read as a placeholder.
    const QString text = tr("Ya existen %n archivo(s):\n\n%1\n\n¿Quieres reemplazarlos?", nullptr, count)
                             .arg(shown_paths(existing));
    return m_dialogs->question(m_window, tr("Reemplazar archivos"), text);
}

// --- Request handlers

void OperationController::run(const OperationRequest &request)
{
    // The visit must be exhaustive: an alternative added to OperationRequest does not compile
    // until it has a handler here.
    std::visit(Overloaded{
                   [this](const ConvertRequest &typed) { convert(typed); },
                   [this](const TrimRequest &typed) { trim(typed); },
                   [this](const MergeRequest &typed) { merge(typed); },
                   [this](const ExtractRequest &typed) { extract(typed); },
                   [this](const VolumeRequest &typed) { volume(typed); },
                   [this](const TagsRequest &typed) { metadata(typed); },
                   [this](const AnalyzeRequest &typed) { analyze(typed); },
               },
               request);
}

// Checks the request, then starts at once or plans first. With the Refuse rule it goes through
// m_existing_job and _convert_over(), so returning from here does not mean that the conversion has
// begun.
void OperationController::convert(const ConvertRequest &request)
{
    if (!_ensure_ffmpeg())
        return;
    const QStringList &files = request.files;
    if (files.isEmpty())
        return;

    // No folder chosen: each output goes beside its own input.
    const ConversionSettings &settings = request.settings;
    // An empty text means that the folder is accepted; otherwise the text is the reason, ready to
    // show.
    if (const QString refusal = output_folder_refusal(settings.output_folder); !refusal.isEmpty()) {
        m_window->show_error(refusal);
        return;
    }

    QString pattern_error;
    // An empty pattern is valid and is not parsed. Checking here reports a bad pattern before any
    // folder is walked.
    if (!settings.output_pattern.isEmpty() && !NamePattern::parse(settings.output_pattern, &pattern_error)) {
        m_window->show_error(pattern_error);
        return;
    }

    // A rule other than Refuse already says what to do with existing outputs, so there is nothing
    // to ask and no need to plan.
    if (existing_rule(settings) != ExistingOutputs::Refuse) {
        _start_convert(request);
        return;
    }
    // The whole batch is planned first (folders walked, off the GUI thread)
    // to find the outputs whose names files already have; the user then
    // chooses once for all of them. A second request while this one is
    // planned replaces it.
    BackgroundJob *const job = m_existing_job.get();
    // The raw pointer stays valid because the destructor ends the job before the engine goes. The
    // request is captured by value, since the caller's reference may be gone when the job runs.
    AudioEngine *const engine = m_engine.get();
    job->start([this, job, engine, request](const CancelTokenPtr &token) {
        QStringList existing;
        const LibraryEvents events{.planned = [&existing](int, const PlannedConversion &row) {
            if (safe_output::exists(row.target))
                existing.append(row.target);
        }};
        engine->convert_library({.inputs = request.files, .settings = request.settings, .plan_only = true}, events,
                                token);
        // The list is copied into the callback, because the local one ends with this lambda. The
        // callback opens a dialog, which is only possible on the GUI thread.
        job->finish(token, [this, request, existing] { _convert_over(request, existing); });
    });
}

// The request is taken by value because the user's answer is written into its settings. With no
// existing outputs there is no question and the rule stays as it was.
void OperationController::_convert_over(ConvertRequest request, const QStringList &existing)
{
    if (!existing.isEmpty()) {
        const QString text =
            tr("Ya existen %n archivo(s) con el nombre de una salida:\n\n%1\n\n"
               "Lo que elijas vale para todos los de esta conversión.",
               nullptr, int(existing.size()))
                .arg(shown_paths(existing));
        const std::optional<ExistingOutputs> answer =
            m_dialogs->existing_outputs(m_window, tr("Las salidas ya existen"), text);
        // No answer means that the user backed out. begin() has not run yet, so there is nothing
        // to undo in the window.
        if (!answer)
            return;
        request.settings.existing = *answer;
    }
    _start_convert(request);
}

// The common end of both ways through convert(). It asks nothing more, so begin() can come first.
void OperationController::_start_convert(const ConvertRequest &request)
{
    const QStringList &files = request.files;
    const ConversionSettings &settings = request.settings;
    const bool copy_covers = request.copy_covers;

    const int count = int(files.size());
    begin(tr("Convirtiendo audio"), tr("%n archivo(s)", nullptr, count));
    AudioEngine *const engine = m_engine.get();
    const CancelTokenPtr token = make_cancel_token();
    // The lambda runs on a pool thread, so it captures copies and the engine pointer but not the
    // controller. The destructor waits for the worker, which keeps that pointer valid.
    submit(std::make_unique<OperationWorker>([engine, files, settings, copy_covers,
                                              token](const ProgressCallback &progress) {
        // Folders are walked here, off the GUI thread; each file keeps its
        // place below the folder it was found in. A cover picture that could
        // not be copied is listed with the files that failed; the copies made
        // are counted on a line under the batch's summary.
        QList<FileReport> not_copied;
        int copied = 0;
        const LibraryEvents events{
            .progress = progress,
            .cover_copied =
                [&](const CoverCopy &copy, const CoverCopyResult &outcome) {
                    // Three outcomes: a failed copy is kept for the list, a new copy is counted,
                    // and one that was already up to date is left out of both.
                    if (!outcome.ok)
                        not_copied.append(FileReport{.input = copy.source, .output = copy.target,
                                                     .status = FileStatus::Failed, .message = outcome.message});
                    else if (!copy.up_to_date)
                        ++copied;
                },
        };
        const LibraryOutcome library =
            engine->convert_library({.inputs = files, .settings = settings, .copy_covers = copy_covers}, events, token);
        // A cancelled folder walk gives no reliable list of files, so the result holds only the
        // message and a count of 1, which marks it as cancelled.
        if (library.walk.cancelled)
            return ProcessingResult{.message = cancelled_message(), .files_cancelled = 1};
        // A copy, because `library` is const and the problems found around the conversion are
        // added below.
        ProcessingResult result = library.result;
        // What the walk could not read is listed with the files that failed.
        for (const ScanProblem &problem : library.walk.problems) {
            // Only problems marked as errors count as failures; the others are left out of the
            // report.
            if (!problem.error)
                continue;
            result.files.append(FileReport{.input = problem.path, .status = FileStatus::Failed,
                                           .message = problem.reason});
            // The count grows with the list so that the two agree: 1 failed conversion, 2
            // unreadable folders and 1 failed cover give 4. The success flag stays as the engine
            // set it.
            ++result.files_failed;
        }
        for (const FileReport &failure : std::as_const(not_copied)) {
            result.files.append(failure);
            ++result.files_failed;
        }
        if (copied > 0) {
            result.message += QLatin1Char('\n') + QCoreApplication::translate(
                                                      "kelvanta::OperationController",
                                                      "Se copiaron %n portada(s) junto a las salidas.", nullptr, copied);
        }
        return result;
    }), token);
}

// Asks for the output before anything starts. The start and end times go to the engine as the page
// gave them, without a check here.
void OperationController::trim(const TrimRequest &request)
{
    if (!_ensure_ffmpeg())
        return;
    const QString &file = request.file;
    if (!is_regular_file(file))
        return;

    const double start_time = request.start_time;
    const double end_time = request.end_time;
    const AudioFormat format = request.output_format;
    const int bitrate = request.bitrate;

    // Built from the absolute path, so the dialog opens with a full suggestion even for a relative
    // input.
    const QString suggested = QDir::toNativeSeparators(trim_output_path(QFileInfo(file).absoluteFilePath(), format));
    const QString chosen = choose_output_file(tr("Guardar audio recortado"), suggested, format);
    if (chosen.isEmpty())
        return;
    if (!output_allowed(chosen))
        return;

    // The path is looked up again for `overwrite`, because output_allowed() returns true both for
    // a free path and for a replacement the user accepted.
    const TrimSettings settings{
        .start_time = start_time,
        .end_time = end_time,
        .output_format = format,
        .bitrate = bitrate,
        .output_path = chosen,
        .overwrite = exists_at(chosen),
    };

    begin(tr("Recortando audio"), path_name(file));
    AudioEngine *const engine = m_engine.get();
    const CancelTokenPtr token = make_cancel_token();
    submit(std::make_unique<OperationWorker>([engine, file, settings, token](const ProgressCallback &progress) {
        return engine->trim(file, settings, progress, token);
    }), token);
}

void OperationController::merge(const MergeRequest &request)
{
    if (!_ensure_ffmpeg())
        return;
    const QStringList &files = request.files;
    // Checked before the save dialog, so the user is not asked for a name that could not be used.
    if (files.size() < 2) {
        m_dialogs->warning(m_window, tr("Archivos insuficientes"), tr("Selecciona al menos 2 archivos"));
        return;
    }

    const AudioFormat format = request.output_format;
    const int bitrate = request.bitrate;
    // The suggestion is derived from the first file only; the engine receives the whole list in
    // the order of the request.
    const QString suggested =
        QDir::toNativeSeparators(merge_output_path(QFileInfo(files.first()).absoluteFilePath(), format));
    const QString chosen = choose_output_file(tr("Guardar audio unido"), suggested, format);
    if (chosen.isEmpty())
        return;
    if (!output_allowed(chosen))
        return;

    const MergeSettings settings{
        .output_format = format,
        .bitrate = bitrate,
        .output_path = chosen,
        .overwrite = exists_at(chosen),
    };

    const int count = int(files.size());
    begin(tr("Uniendo audios"), tr("%n archivo(s)", nullptr, count));
    AudioEngine *const engine = m_engine.get();
    const CancelTokenPtr token = make_cancel_token();
    submit(std::make_unique<OperationWorker>([engine, files, settings, token](const ProgressCallback &progress) {
        return engine->merge(files, settings, progress, token);
    }), token);
}

void OperationController::extract(const ExtractRequest &request)
{
    if (!_ensure_ffmpeg())
        return;
    const QStringList &files = request.files;
    if (files.isEmpty())
        return;

    const AudioFormat format = request.output_format;
    const int bitrate = request.bitrate;
    // The dialog starts in the first video's folder. The one chosen folder takes the outputs of
    // all videos.
    const QString folder = m_dialogs->existing_folder(m_window, tr("Carpeta de salida"), folder_of(files.first()));
    if (folder.isEmpty())
        return;
    save_last_folder_setting(folder);

    // One track of each video, or every track of each to a file of its own
    // ("name_audio_1", "name_audio_2"...), from the counts the page read.
    const int track = request.track;
    // Counts are matched to files by index. For files a, b, c with counts 2, 1, 3 and all tracks
    // asked for, the inputs become a, a, b, c, c, c and the tracks 0, 1, -1, 0, 1, 2.
    const QList<int> &counts = request.track_counts;
    TrackList every;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const int tracks = request.all_tracks && i < counts.size() ? counts.at(i) : 0;
        // A video with a single output gets -1: it has one track, its count is missing, or not all
        // tracks were asked for. The track chosen on the page travels separately in
        // `audio_stream_index`.
        if (tracks <= 1) {
            every.inputs.append(files.at(i));
            every.tracks.append(-1);
            continue;
        }
        for (int t = 0; t < tracks; ++t) {
            every.inputs.append(files.at(i));
            every.tracks.append(t);
        }
    }

    // One path for each entry of the expanded list, so a video with three tracks is checked for
    // three outputs.
    QStringList predicted;
    for (qsizetype i = 0; i < every.inputs.size(); ++i) {
        predicted.append(
            QDir::toNativeSeparators(extraction_output_path(every.inputs.at(i), format, folder, every.tracks.at(i))));
    }
    if (!collisions_allowed(predicted))
        return;

    // `overwrite` covers the whole batch, so one existing output is enough to set it; by then the
    // user has agreed to the replacements.
    ExtractSettings settings{
        .output_format = format,
        .bitrate = bitrate,
        .audio_stream_index = track,
        .output_folder = folder,
        .overwrite = std::any_of(predicted.cbegin(), predicted.cend(), exists_at),
    };
    settings.tracks = every.tracks;

    // The panel counts videos, not outputs: one video with three tracks is still shown as one.
    const int count = int(files.size());
    begin(tr("Extrayendo audio"), tr("%n video(s)", nullptr, count));
    const CancelTokenPtr token = make_cancel_token();
    AudioEngine *const engine = m_engine.get();
    const QStringList inputs = every.inputs;
    QStringList silent;
    for (const QString &path : request.without_audio)
        silent.append(QFileInfo(path).fileName());
    // The number is placed first and the names afterwards, so a "%1" inside a file name is not
    // taken for a placeholder. The text is built here, on the GUI thread, and copied into the
    // worker.
    const QString left_out =
        silent.isEmpty() ? QString()
                         : tr("No se extrajo nada de %n video(s) sin pista de audio: %1.", nullptr, int(silent.size()))
                               .arg(silent.join(QStringLiteral(", ")));
    submit(std::make_unique<OperationWorker>([engine, inputs, settings, token, left_out](const ProgressCallback &progress) {
        ProcessingResult result = engine->extract_batch(inputs, settings, progress, token);
        // Added only when nothing was cancelled, so that a cancelled batch does not also explain
        // what it left out.
        if (!left_out.isEmpty() && result.files_cancelled == 0)
            result.message += QLatin1Char('\n') + left_out;
        return result;
    }), token);
}

void OperationController::volume(const VolumeRequest &request)
{
    if (!_ensure_ffmpeg())
        return;
    const QStringList &files = request.files;
    if (files.isEmpty())
        return;

    VolumeSettings settings{
        .gain_db = request.gain_db,
        .normalize = request.normalize,
        .target_lufs = request.target_lufs,
        .ceiling_dbtp = request.ceiling_dbtp,
        .limiter = request.limiter,
        .album = request.album,
        .grouping = request.grouping,
        .replaygain = request.replaygain,
        .force = request.force,
        .output_format = request.output_format,
        .bitrate = request.bitrate,
    };

    const int count = int(files.size());
    // The two ways differ in what is confirmed: ReplayGain tags start without a question, while
    // new files are predicted and checked for collisions first.
    if (settings.replaygain) {
        // Tags go into the files themselves: there is no new file to confirm.
        begin(tr("Escribiendo etiquetas ReplayGain"), tr("%n archivo(s)", nullptr, count));
    } else {
        QStringList predicted;
        for (const QString &file : files)
            predicted.append(QDir::toNativeSeparators(
                volume_output_path(QFileInfo(file).absoluteFilePath(), settings.output_format)));
        if (!collisions_allowed(predicted))
            return;
        // Set only on this path and after the user's consent; one existing output sets it for the
        // batch.
        settings.overwrite = std::any_of(predicted.cbegin(), predicted.cend(), exists_at);
        begin(tr("Ajustando volumen"), tr("%n archivo(s)", nullptr, count));
    }
    const CancelTokenPtr token = make_cancel_token();
    AudioEngine *const engine = m_engine.get();
    // One file normalized: its loudness before and after is measured once it
    // is written, for the page to show side by side.
    const bool compare = settings.normalize && !settings.replaygain && count == 1;
    // Carries the output path from the pool thread to the follow-up. It is shared because both
    // lambdas need it and either may outlive this function.
    auto written = std::make_shared<QString>();
    submit(std::make_unique<OperationWorker>([engine, files, settings, token, written](const ProgressCallback &progress) {
        ProcessingResult result = engine->volume_batch(files, settings, progress, token);
        // The path comes from the file's own report when there is one, otherwise from the result.
        // After a failure or a cancel the string stays empty.
        if (result.success && result.files_completed == 1)
            *written = result.files.isEmpty() ? result.output_path : result.files.first().output;
        return result;
    }), token, compare ? std::function<void()>([this, source = files.first(), written] {
        // An empty path means that nothing was written, so there is nothing to compare.
        if (!written->isEmpty())
            measure_comparison(source, *written);
    }) : std::function<void()>());
}

// Measures the source and its new version in the background, after the operation has ended, so the
// pages are already usable again.
void OperationController::measure_comparison(const QString &before, const QString &after)
{
    AudioEngine *const engine = m_engine.get();
    BackgroundJob *const job = m_comparison_job.get();
    job->start([this, job, engine, before, after](const CancelTokenPtr &token) {
        // Both through the pool at once; their rows come first, in that order.
        const LoudnessAnalysis both = engine->analyze_loudness({before, after}, AlbumGrouping::All, true, {}, token);
        // Two rows are needed for a comparison; with fewer, or after a cancel, the page is told
        // nothing.
        if (token->is_cancelled() || both.rows.size() < 2)
            return;
        job->finish(token, [this, first = both.rows.at(0), second = both.rows.at(1)] {
            m_window->show_comparison(first, second);
        });
    });
}

// Measures loudness and writes no files, so there is no dialog and no overwrite question before
// begin().
void OperationController::analyze(const AnalyzeRequest &request)
{
    if (!_ensure_ffmpeg() || request.files.isEmpty())
        return;
    const QStringList files = request.files;
    const AlbumGrouping grouping = request.grouping;
    begin(tr("Analizando sonoridad"), tr("%n archivo(s)", nullptr, int(files.size())));
    const CancelTokenPtr token = make_cancel_token();
    AudioEngine *const engine = m_engine.get();
    // Filled on the pool thread, read on the GUI thread once the worker's end
    // has been handled: the end signal orders the two.
    auto analysis = std::make_shared<LoudnessAnalysis>();
    submit(
        std::make_unique<OperationWorker>([engine, files, grouping, token, analysis](const ProgressCallback &progress) {
            *analysis = engine->analyze_loudness(files, grouping, true, progress, token);
            // With 5 files and 2 failures, 3 were measured and the operation counts as a success.
            // If all 5 fail, the count is 0 and it does not.
            const int measured = int(files.size()) - analysis->failed;
            ProcessingResult result{.success = !analysis->cancelled && measured > 0,
                                    .files_completed = measured,
                                    .files_failed = analysis->failed};
            // A cancel is tested first, so it is reported as such even when some files had also
            // failed.
            if (analysis->cancelled)
                result.message = cancelled_message();
            else if (analysis->failed == 0)
                result.message = QCoreApplication::translate("OperationController", "%n archivo(s) medido(s).",
                                                             nullptr, measured);
            else
                result.message = QCoreApplication::translate(
                                     "OperationController", "%n archivo(s) no se pudieron medir; mira la tabla.",
                                     nullptr, analysis->failed);
            // Only the summary travels in the result; the rows reach the page through the
            // follow-up below, which runs after a cancel or a failure as well.
            return result;
        }),
        token, [this, analysis] { m_window->show_analysis(*analysis); });
}

void OperationController::metadata(const TagsRequest &request)
{
    // Tags are written with TagLib: no FFmpeg needed here.
    if (request.files.isEmpty())
        return;
    // Only a replaced cover needs a picture from disk; any other edit can be written at once.
    if (request.edit.cover_edit != CoverEdit::Replace) {
        _write_tags(request.files, request.edit);
        return;
    }

    // The picture is read off the GUI thread, in line behind reads already queued. Until it has
    // been judged nothing is disabled or shown, since begin() runs only in _write_tags().
    m_read_pool.start([this, request] {
        std::optional<TagCover> cover = read_cover_picture(request.cover_path);
        QMetaObject::invokeMethod(
            this,
            [this, request, cover = std::move(cover)] {
                // An unusable picture stops the whole edit: the other tags are not written either,
                // and the error names the picture.
                if (!cover) {
                    m_window->show_error(tr("No se puede usar esta imagen como carátula:\n%1")
                                             .arg(QDir::toNativeSeparators(request.cover_path)));
                    return;
                }
                // The captured request is const inside this lambda, so the cover goes into a copy
                // of the edit.
                TagEdit edit = request.edit;
                edit.cover = *cover;
                _write_tags(request.files, edit);
            },
            Qt::QueuedConnection);
    });
}

// Expects at least one file, which metadata() has checked: the title uses the first name when
// there is only one.
void OperationController::_write_tags(const QStringList &files, const TagEdit &edit)
{
    const int count = int(files.size());
    begin(tr("Guardando metadatos"), count == 1 ? path_name(files.first()) : tr("%n archivo(s)", nullptr, count));
    AudioEngine *const engine = m_engine.get();
    const CancelTokenPtr token = make_cancel_token();
    submit(
        // The panel lists each failed file with its reason under the summary.
        std::make_unique<OperationWorker>([engine, files, edit, token](const ProgressCallback &progress) {
            return engine->write_tags_batch(files, edit, progress, token);
        }),
        token,
        // Show what the files hold now, written or not.
        [this, files] { load_tags(files); });
}

// Serves both the page's own request and the refresh after _write_tags(). The results stand in the
// order of `files`, which are sent back with them so that the window can match each one.
void OperationController::load_tags(const QStringList &files)
{
    if (files.isEmpty())
        return;
    AudioEngine *const engine = m_engine.get();
    // `this` is used on the pool thread only as the target of the queued call. The destructor
    // empties this pool and waits for it, so the controller and the engine outlive the read.
    m_read_pool.start([this, engine, files] {
        QList<TagReadResult> results;
        results.reserve(files.size());
        for (const QString &file : files)
            results.append(engine->read_tags(file));
        QMetaObject::invokeMethod(
            this, [this, files, results] { m_window->show_tags(files, results); }, Qt::QueuedConnection);
    });
}

void OperationController::load_durations(const QStringList &files)
{
    if (files.isEmpty())
        return;
    AudioEngine *const engine = m_engine.get();
    m_read_pool.start([this, engine, files] {
        // One value for each file in the same order, so an index in one list is valid in the
        // other.
        QList<double> seconds;
        seconds.reserve(files.size());
        for (const QString &file : files)
            seconds.append(engine->read_duration(file));
        QMetaObject::invokeMethod(
            this, [this, files, seconds] { m_window->show_durations(files, seconds); }, Qt::QueuedConnection);
    });
}

void OperationController::load_tracks(const QStringList &files)
{
    if (files.isEmpty())
        return;
    AudioEngine *const engine = m_engine.get();
    m_read_pool.start([this, engine, files] {
        QList<std::optional<VideoProbeRecord>> records;
        records.reserve(files.size());
        for (const QString &file : files) {
            // An exception must not leave the pool thread, where it would end the program. An
            // empty record takes the video's place, so the rest are still read and the indexes
            // keep matching.
            try {
                records.append(engine->probe_video(file));
            } catch (const std::exception &) {
                records.append(std::nullopt);  // a value FFprobe gave that does not read as a number
            }
        }
        QMetaObject::invokeMethod(
            this, [this, files, records] { m_window->show_tracks(files, records); }, Qt::QueuedConnection);
    });
}

void OperationController::load_waveform(const QString &file, int buckets)
{
    // No file or no room to draw: the waveform still being read is no longer wanted, so it is
    // cancelled and nothing new starts.
    if (file.isEmpty() || buckets <= 0) {
        m_waveform_job->cancel();
        return;
    }
    AudioEngine *const engine = m_engine.get();
    BackgroundJob *const job = m_waveform_job.get();
    job->start([this, job, engine, file, buckets](const CancelTokenPtr &token) {
        const Waveform waveform = engine->read_waveform(file, buckets, token);
        // A cancelled read may have stopped partway, so its waveform is not passed on. The file
        // goes along with it to tell the window which one it belongs to.
        if (!token->is_cancelled())
            job->finish(token, [this, file, waveform] { m_window->show_waveform(file, waveform); });
    });
}

// Started from the constructor when the window says that its detection is pending. Until the
// answer arrives, _ensure_ffmpeg() turns operations away.
void OperationController::detect_ffmpeg()
{
    BackgroundJob *const job = m_detection_job.get();
    job->start([this, job](const CancelTokenPtr &token) {
        FFmpegInfo info = FFmpegManager::_detect(token);
        // A detection that was cancelled proves nothing about FFmpeg, so it is not reported as
        // missing.
        if (token->is_cancelled())
            return;
        job->finish(token, [this, info = std::move(info)] {
            // The engine takes the record before any action can start.
            m_engine->set_ffmpeg_info(info);
            // Without FFmpeg the list of formats is empty and the record itself tells the window
            // so.
            m_window->show_ffmpeg(info, info.available ? available_audio_formats(info) : QList<AudioFormat>());
        });
    });
}

// Works out the output names for the page without converting. The disk is checked on the
// background thread too, since a slow drive would otherwise freeze the window.
void OperationController::plan_preview(const QList<SourceFile> &sources, const ConversionSettings &settings)
{
    BackgroundJob *const job = m_preview_job.get();
    // With no sources there is nothing to plan; the preview still being worked out is cancelled so
    // that it does not appear over an empty list.
    if (sources.isEmpty()) {
        job->cancel();
        return;
    }
    job->start([this, job, sources, settings](const CancelTokenPtr &token) {
        const ConversionPlan plan = plan_batch(sources, settings);
        // Filled in the order of the targets, so existing[i] tells whether targets[i] is already
        // taken.
        QList<bool> existing;
        for (const QString &target : plan.targets)
            existing.append(safe_output::exists(target));
        // The refusal is passed on with the targets, and the window decides what to show.
        job->finish(token, [this, targets = plan.targets, refusal = plan.refusal, existing] {
            m_window->show_preview(targets, refusal, existing);
        });
    });
}

}  // namespace kelvanta
