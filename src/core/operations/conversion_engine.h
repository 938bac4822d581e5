#pragma once
// ConversionEngine runs the operations that re-encode audio as it is:
// conversion (one file or a batch), trimming, extraction from videos and
// merging (volume changes are VolumeEngine's). Each plans its target and
// hands it to the shared run skeleton (run_skeleton.h), which refuses to
// replace an existing file unless told to, lets FFmpeg write a temporary
// file beside the target and replaces the target with it only once the
// result has been checked to hold the audio asked for. Every call belongs to one operation, whose cancel token (made
// by the call when none is given) every probe and run of it checks. It uses,
// but does not own, the FFmpegManager and ProbeService of the engine facade,
// and keeps no state.

#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/files/folder_scan.h"
#include "core/operations/batch.h"
#include "core/operations/run_skeleton.h"
#include "core/planning/conversion_planner.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kelvanta {

class ProbeService;

class ConversionEngine final {
public:
    ConversionEngine(FFmpegManager &ffmpeg, ProbeService &probe) : m_ffmpeg(ffmpeg), m_probe(probe), m_runs(ffmpeg) {}
    Q_DISABLE_COPY_MOVE(ConversionEngine)

    ProcessingResult convert_file(const QString &input_path, const ConversionSettings &settings,
                                  const ProgressCallback &progress_callback = {},
                                  const CancelTokenPtr &token = {}) const;
    // The batches run through the bounded pool (see batch.h), at most jobs()
    // files at once. output_path of the result is the last file written in
    // input order, empty when none was; `files` says what became of each
    // input, including the name its output got when two outputs would
    // have collided. Every file is tried, whatever happens to the others.
    ProcessingResult convert_batch(const QStringList &input_files, const ConversionSettings &settings,
                                   const ProgressCallback &progress_callback = {},
                                   const CancelTokenPtr &token = {}, const BatchEvents &events = {}) const;
    // Carries out a plan made by plan_batch with the same settings: events
    // and the result's files follow plan.sources.
    ProcessingResult convert_batch(const ConversionPlan &plan, const ConversionSettings &settings,
                                   const ProgressCallback &progress_callback = {},
                                   const CancelTokenPtr &token = {}, const BatchEvents &events = {}) const;
    // Every input once per audio track: a video with several gives one entry
    // per track (its index from 0), others one entry with -1. Feed both
    // lists to extract_batch (inputs, and ExtractSettings::tracks). One
    // FFprobe per input.
    TrackList every_audio_track(const QStringList &inputs, const CancelTokenPtr &token = {}) const;
    ProcessingResult extract_batch(const QStringList &input_files, const ExtractSettings &settings,
                                   const ProgressCallback &progress_callback = {},
                                   const CancelTokenPtr &token = {}, const BatchEvents &events = {}) const;
    // How many files a batch works on at once; 0: one per processor core.
    void set_jobs(int jobs) { m_runs.set_jobs(jobs); }
    int jobs() const { return m_runs.jobs(); }
    ProcessingResult trim_audio(const QString &input_path, const TrimSettings &settings,
                                const ProgressCallback &progress_callback = {},
                                const CancelTokenPtr &token = {}) const;
    ProcessingResult extract_audio(const QString &input_path, const ExtractSettings &settings,
                                   const ProgressCallback &progress_callback = {},
                                   const CancelTokenPtr &token = {}) const;
    // Joins the audio of every input, whole and in order, whatever the
    // formats, rates and channel counts.
    ProcessingResult merge_audio(const QStringList &input_files, const MergeSettings &settings,
                                 const ProgressCallback &progress_callback = {},
                                 const CancelTokenPtr &token = {}) const;

private:
    PlannedRun _plan_conversion(const QString &input_path, const ConversionSettings &settings, const QString &target,
                                double known_duration) const;
    PlannedRun _plan_extraction(const QString &input_path, const ExtractSettings &settings,
                                const QString &target) const;

    FFmpegManager &m_ffmpeg;
    ProbeService &m_probe;
    RunSkeleton m_runs;
};

}  // namespace kelvanta
