#pragma once
// What the operation controller sees of the main window: the calls that show
// progress and outcomes, and the signals that carry the pages' requests. The
// main window implements it; controller tests use a host of their own.

#include "core/audio/loudness_report.h"
#include "core/audio/waveform.h"
#include "core/base/models.h"
#include "core/files/folder_scan.h"
#include "core/ffmpeg/probe_service.h"
#include "core/tags/tags.h"
#include "ui/requests.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvanta {

// The window seen from the controller. The main window derives from it and
// passes each page's request on.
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

    // What a loudness analysis (AnalyzeRequest) measured.
    virtual void show_analysis(const LoudnessAnalysis &analysis) { Q_UNUSED(analysis); }
    // A normalized file measured before and after (curves included).
    virtual void show_comparison(const AnalysisRow &before, const AnalysisRow &after)
    {
        Q_UNUSED(before);
        Q_UNUSED(after);
    }

    // A window that waits for the controller's detection of FFmpeg says so
    // until the answer came (show_ffmpeg); the controller starts the
    // detection when it is made, and refuses operations meanwhile instead
    // of detecting a second time.
    virtual bool ffmpeg_detection_pending() const { return false; }
    // The detection's answer, and the formats that FFmpeg can write (none
    // when it is missing).
    virtual void show_ffmpeg(const FFmpegInfo &info, const QList<AudioFormat> &formats)
    {
        Q_UNUSED(info);
        Q_UNUSED(formats);
    }
    // The names a batch would give its first outputs (see previewRequested);
    // refusal is why it cannot be planned; `existing` says, per target,
    // whether a file already has that name.
    virtual void show_preview(const QStringList &targets, const QString &refusal, const QList<bool> &existing)
    {
        Q_UNUSED(targets);
        Q_UNUSED(refusal);
        Q_UNUSED(existing);
    }

Q_SIGNALS:
    // A page's request, whichever page it came from.
    void operationRequested(const kelvanta::OperationRequest &request);
    // The tags of these files are wanted on screen.
    void tagsRequested(const QStringList &files);
    // The lengths of these files are wanted on screen.
    void durationsRequested(const QStringList &files);
    // The audio tracks of these files (videos) are wanted on screen.
    void tracksRequested(const QStringList &files);
    // The outline of this file, as `buckets` peaks, is wanted on screen; it
    // replaces any outline still being read.
    void waveformRequested(const QString &file, int buckets);
    // The output names of converting `sources` with `settings` are wanted
    // on screen; no sources: the last such wish is withdrawn.
    void previewRequested(const QList<kelvanta::SourceFile> &sources, const kelvanta::ConversionSettings &settings);
    void cancelRequested();
};

}  // namespace kelvanta
