#pragma once
// The run every re-encoding operation shares. An operation says what it
// wants written (a PlannedRun: its target, and how to prepare FFmpeg's
// arguments once the input has been looked at); the skeleton does the rest,
// the same way for all: refuses an existing target unless told to replace
// it, makes its folder, lets FFmpeg write a temporary file beside it, writes
// the source's tags into that file, checks the result holds the audio asked
// for, and only then replaces the target with it. A failure or a cancel at
// any step leaves the target as it was and removes the temporary file.
// Batches of such runs go through the bounded pool (batch.h), several short
// files sharing one FFmpeg child where they can. Stateless apart from the
// number of files a batch works on at once.

#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/base/progress.h"
#include "core/operations/batch.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace kelvanta {

class FFmpegManager;
class ProbeService;
struct CommandResult;
struct LoudnessMeasurement;

// Another pass over the same output, when the measured output missed what
// the operation promised (a peak over the ceiling, a loudness off target).
struct RunRevision {
    QStringList args;  // without the temporary output path, as PreparedRun::args
    LoudnessOutcome loudness;
    QStringList notes;  // replace the prepared notes
};

// What an operation hands to FFmpeg, and what it expects back.
struct PreparedRun {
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
    // Measure the checked output: the after figures are reported as
    // measured on the written file, not as computed from the gain.
    bool measure_output = false;
    // Given the measured output, another pass to make (at most five), or
    // none when the output keeps what was promised.
    std::function<std::optional<RunRevision>(const LoudnessMeasurement &output)> revise;
    QStringList notes;  // lines under the completion text
    // Set when this run can share one FFmpeg child with others: the one
    // file it reads, and its output options given the number of that
    // file among the child's inputs (the same output as `args` makes).
    QString shared_input;
    std::function<QStringList(int input)> shared_output_args;
};

// One output to write.
struct PlannedRun {
    QString target;
    bool overwrite = false;
    // Inside the guarded step, given the operation's token and the
    // progress callback of the whole run.
    std::function<PreparedRun(const CancelTokenPtr &token, const ProgressCallback &progress)> prepare;
    QString completion_text;
    // Message for a failed FFmpeg run; empty: ffmpeg_error_message.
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

    QString name_shown() const;
};

// A batch of single-file runs: the planned targets (made distinct first),
// and how each input's run is planned given its target and its length when
// already known (0 otherwise).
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
    // The skipped inputs' outputs exist rather than being up to date: the
    // report says so (present_message, present_count_message).
    bool skipped_present = false;
    // Files whose length was read in-process may share FFmpeg children
    // (the plan must then set PreparedRun::shared_output_args).
    bool shared_children = false;
};

// What the operations read of an input before they plan: its length, the
// rate and channels of its first audio stream, and of every audio stream.
struct AudioShape {
    double duration = 0.0;
    int sample_rate = 0;
    int channels = 0;
    int audio_streams = -1;  // -1: unknown
    QList<double> stream_durations;  // of each audio stream; 0 where unknown
    QList<int> stream_rates;         // likewise their sample rates
    QList<int> stream_channels;      // and channel counts
};

// From one FFprobe run; zeros for what cannot be read.
AudioShape probe_shape(const ProbeService &probe, const QString &path, const CancelTokenPtr &token);
// Read in-process where the tags library measures the format, else from
// one FFprobe run. The stream count stays unknown on the in-process path:
// callers that need it probe.
AudioShape input_shape(const ProbeService &probe, const QString &path, const CancelTokenPtr &token);

// The user's message for a failed FFmpeg run: a sentence naming the cause
// its output points to and what to do, then on the next line what FFmpeg
// said, shortened.
QString ffmpeg_error_message(const CommandResult &result);

// True when an operation may write: nothing at output_path, or overwrite.
bool may_write_output(const QString &output_path, bool overwrite);

class RunSkeleton final {
public:
    explicit RunSkeleton(FFmpegManager &ffmpeg) : m_ffmpeg(ffmpeg) {}
    Q_DISABLE_COPY_MOVE(RunSkeleton)

    // How many files a batch works on at once; 0: one per processor core.
    void set_jobs(int jobs) { m_jobs.store(jobs); }
    int jobs() const { return m_jobs.load(); }

    // One planned run, start to end.
    ProcessingResult run(const PlannedRun &run, const ProgressCallback &progress_callback,
                         const CancelTokenPtr &token) const;
    // One input: the input test, the operation's own checks (a non-empty
    // message stops it), target planning, then the run, under one cancel
    // scope of the manager.
    ProcessingResult run_single_file(const QString &input_path, const std::function<QString()> &check,
                                     const std::function<PlannedRun()> &plan,
                                     const ProgressCallback &progress_callback, const CancelTokenPtr &token) const;
    // Every input of a batch through the pool; the result's message says
    // how many were done (all_done, none_done).
    ProcessingResult run_file_batch(const FileBatch &batch, const ProgressCallback &progress_callback,
                                    const CancelTokenPtr &token, const BatchEvents &events) const;

private:
    // What follows an FFmpeg run that exited with status 0: the tags
    // written into the temporary output, its check, the replace. Sets
    // clean_up false once the temporary file is no longer the caller's to
    // remove.
    ProcessingResult _finish(const PlannedRun &run, const PreparedRun &prepared, const QString &temp_path,
                             const CommandResult &ran, const ProgressCallback &told, int measure_from,
                             bool &clean_up, const CancelTokenPtr &token) const;
    // Several planned runs that can share a child, done by one FFmpeg that
    // reads every input and writes every output; one result per run. A
    // shared run that does not end cleanly (an error, or any problem
    // FFmpeg reported) is thrown away and each file is run on its own, so
    // that every file gets its own outcome and reason.
    std::vector<ProcessingResult> _run_shared(const QList<PlannedRun> &runs, const GroupProgress &progress,
                                              const QList<int> &indices, const CancelTokenPtr &token) const;

    FFmpegManager &m_ffmpeg;
    std::atomic<int> m_jobs{0};
};

}  // namespace kelvanta
