#pragma once
// ConversionEngine runs the operations that re-encode audio: conversion (one
// file or a batch), trimming, extraction from videos, volume adjustment and
// merging. Each plans its target, refuses to replace an existing file unless
// told to, lets FFmpeg write a temporary file beside the target and replaces
// the target with it only once the result has been checked to hold the audio
// asked for. Every call belongs to one operation, whose cancel token (made
// by the call when none is given) every probe and run of it checks. It uses,
// but does not own, the FFmpegManager and ProbeService of the engine facade,
// and keeps no state.

#include "core/audio/loudness.h"
#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/files/folder_scan.h"
#include "core/operations/batch.h"
#include "core/planning/conversion_planner.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace kelvanta {

class ProbeService;

// Limits of the volume operation: a fixed gain beyond them is no level
// change anyone means, and encoders abort on the samples it makes; targets
// outside loudnorm's range cannot be reached by its dynamic pass.
inline constexpr double MAX_GAIN_DB = 60.0;
inline constexpr double MIN_TARGET_LUFS = -70.0;
inline constexpr double MAX_TARGET_LUFS = -5.0;

class ConversionEngine final {
public:
    ConversionEngine(FFmpegManager &ffmpeg, ProbeService &probe) : m_ffmpeg(ffmpeg), m_probe(probe) {}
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
    ProcessingResult volume_batch(const QStringList &input_files, const VolumeSettings &settings,
                                  const ProgressCallback &progress_callback = {},
                                  const CancelTokenPtr &token = {}, const BatchEvents &events = {}) const;

    // How many files a batch works on at once; 0: one per processor core.
    void set_jobs(int jobs) { m_jobs.store(jobs); }
    int jobs() const { return m_jobs.load(); }
    ProcessingResult trim_audio(const QString &input_path, const TrimSettings &settings,
                                const ProgressCallback &progress_callback = {},
                                const CancelTokenPtr &token = {}) const;
    ProcessingResult extract_audio(const QString &input_path, const ExtractSettings &settings,
                                   const ProgressCallback &progress_callback = {},
                                   const CancelTokenPtr &token = {}) const;
    ProcessingResult adjust_volume(const QString &input_path, const VolumeSettings &settings,
                                   const ProgressCallback &progress_callback = {},
                                   const CancelTokenPtr &token = {}) const;
    // Joins the audio of every input, whole and in order, whatever the
    // formats, rates and channel counts.
    ProcessingResult merge_audio(const QStringList &input_files, const MergeSettings &settings,
                                 const ProgressCallback &progress_callback = {},
                                 const CancelTokenPtr &token = {}) const;

    // True when the operation may write: nothing at output_path, or overwrite.
    static bool _check_output_collision(const QString &output_path, bool overwrite);

private:
    // What an operation hands to FFmpeg, and what it expects back.
    struct Prepared {
        QStringList args;        // without the temporary output path
        double duration = 0.0;   // of the result: drives progress and the check
        QString refusal;         // not empty: the operation stops with it
        bool check_duration = true;  // false: duration is only a guess for progress
        // A step of the preparation that reported progress of its own (a
        // measuring pass) took the share under this percent; the FFmpeg run
        // reports over the rest.
        int run_progress_from = 0;
        // What the loudness step decided; reported with the result.
        std::optional<LoudnessOutcome> loudness;
        bool loudness_in_message = false;  // the before/after line goes into the message
        // Measure the checked output for the after figures (they cannot be
        // computed from a dynamic pass).
        bool measure_output = false;
        QStringList notes;  // lines under the completion text
        // Set when this run can share one FFmpeg child with others: the one
        // file it reads, and its output options given the number of that
        // file among the child's inputs (the same output as `args` makes).
        QString shared_input;
        std::function<QStringList(int input)> shared_output_args;
    };

    // One run of the common tail of every operation: collision test, folder
    // creation, temporary path appended to the arguments, guarded FFmpeg step,
    // check of the result, then the safe replace or clean-up.
    struct PlannedRun {
        QString target;
        bool overwrite = false;
        // Inside the guarded step, given the operation's token and the
        // progress callback of the whole run.
        std::function<Prepared(const CancelTokenPtr &token, const ProgressCallback &progress)> prepare;
        QString completion_text;
        // Message for a failed FFmpeg run; empty: "Error de FFmpeg: " + output.
        std::function<QString(const CommandResult &)> failure_message;
        bool report_completed = false;  // a final (100, "Completado") report
        // The target is checked (exists, its folder made) once `prepare`
        // succeeded rather than first: for runs whose preparation is a quick
        // look at the input that can refuse it for a reason of its own.
        bool target_checked_after_prepare = false;
        int files_completed = 1;
        // The file whose tags and cover the output carries; empty: none.
        QString tag_source;
        QStringList dropped_tags;  // tags of tag_source not carried (see copy_tags)
        // The one input the output is made from, marked on it (see
        // safe_output::mark_made_from); empty: no mark (a merge).
        QString made_from;
        // The format FFmpeg writes, for the check of the result.
        std::optional<AudioFormat> output_format;
        // Where the file stands in its batch, for the progress line, and
        // its length when already known (0: from the planning step).
        int number = 1;
        int total = 1;
        double known_duration = 0.0;
        // The name on the progress line; empty: tag_source's, else target's.
        QString shown_name;

        QString name_shown() const
        {
            return !shown_name.isEmpty() ? shown_name : path_name(tag_source.isEmpty() ? target : tag_source);
        }
    };

    PlannedRun _plan_conversion(const QString &input_path, const ConversionSettings &settings, const QString &target,
                                double known_duration) const;
    PlannedRun _plan_extraction(const QString &input_path, const ExtractSettings &settings,
                                const QString &target) const;
    // A file of an album: its own measurement and the album's one gain.
    struct AlbumMember {
        MeasurementResult measured;
        AlbumGain album;
    };
    PlannedRun _plan_volume(const QString &input_path, const VolumeSettings &settings, const QString &target,
                            double known_duration, const std::optional<AlbumMember> &album = std::nullopt) const;
    // Measures every input through the batch pool, the progress of the
    // whole spread over [0, share). An input `check` refuses (a non-empty
    // text) is not measured and fails with that text.
    std::vector<MeasurementResult> _measure_all(const QStringList &inputs,
                                                const std::function<QString(const QString &input)> &check,
                                                const ProgressCallback &progress_callback, int share,
                                                const CancelTokenPtr &token) const;
    ProcessingResult _replaygain_batch(const QStringList &input_files, const VolumeSettings &settings,
                                       const ProgressCallback &progress_callback, const CancelTokenPtr &token,
                                       const BatchEvents &events) const;
    ProcessingResult _album_volume_batch(const QStringList &input_files, const VolumeSettings &settings,
                                         const QStringList &targets, const ProgressCallback &progress_callback,
                                         const CancelTokenPtr &token, const BatchEvents &events) const;
    // Why the settings cannot be used (a gain or target out of range); empty when they can.
    static QString _volume_refusal(const VolumeSettings &settings);

    // A batch of single-file runs: the planned targets (made distinct
    // first), and how each input's run is planned given its target and its
    // length when already known (0 otherwise).
    struct FileBatch {
        QStringList inputs;
        QStringList targets;
        // `index` is the input's place in `inputs`.
        std::function<PlannedRun(int index, const QString &input, const QString &target, double duration)> plan;
        std::function<QString(int count)> all_done;  // the message when every file was done
        QString none_done;                          // the message when none was
        QString refusal;  // not empty: no file is run, each fails with this
        // Targets already made distinct (no second pass), and per input an
        // output that is already up to date (the input is skipped).
        bool targets_distinct = false;
        QStringList up_to_date;
        // Files whose length was read in-process may share FFmpeg children
        // (the plan must then set Prepared::shared_output_args).
        bool shared_children = false;
    };
    ProcessingResult _run_file_batch(const FileBatch &batch, const ProgressCallback &progress_callback,
                                     const CancelTokenPtr &token, const BatchEvents &events) const;

    ProcessingResult _run_planned(const PlannedRun &run, const ProgressCallback &progress_callback,
                                  const CancelTokenPtr &token) const;
    // What follows an FFmpeg run that exited with status 0: the check of
    // the temporary output, the tags carried, the replace. Sets clean_up
    // false once the temporary file is no longer the caller's to remove.
    ProcessingResult _finish_run(const PlannedRun &run, const Prepared &prepared, QString &temp_path,
                                 const CommandResult &ran, const ProgressCallback &told, int measure_from,
                                 bool &clean_up, const CancelTokenPtr &token) const;
    // Several planned runs that can share a child, done by one FFmpeg that
    // reads every input and writes every output; one result per run. A
    // shared run that does not end cleanly (an error, or any problem
    // FFmpeg reported) is thrown away and each file is run on its own, so
    // that every file gets its own outcome and reason.
    std::vector<ProcessingResult> _run_shared(const QList<PlannedRun> &runs, const GroupProgress &progress,
                                              const QList<int> &indices, const CancelTokenPtr &token) const;
    // The single-file skeleton: input test, the operation's own checks
    // (a non-empty message stops it), target planning, then _run_planned.
    ProcessingResult _run_single_file(const QString &input_path, const std::function<QString()> &check,
                                      const std::function<PlannedRun()> &plan,
                                      const ProgressCallback &progress_callback, const CancelTokenPtr &token) const;

    FFmpegManager &m_ffmpeg;
    ProbeService &m_probe;
    std::atomic<int> m_jobs{0};
};

}  // namespace kelvanta
