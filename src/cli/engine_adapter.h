#pragma once
// The command line's only door into the engine. Every engine call of the
// commands goes through here, so that moving to per-operation cancel tokens,
// the batch pool and loudness targets changes this unit alone. The main
// function owns one for the run; the interrupt watcher calls relay_cancel()
// from its own thread.

#include "core/audio_engine.h"
#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/operations/batch.h"
#include "core/operations/library_job.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kelvanta::cli {

class EngineAdapter final {
public:
    explicit EngineAdapter(CancelTokenPtr token);
    Q_DISABLE_COPY_MOVE(EngineAdapter)

    bool available();
    bool cancelled() const { return m_token->is_cancelled(); }
    // Safe from any thread. The engine of today keeps one flag that each
    // FFmpeg run clears as it starts, so a cancel that lands between two
    // runs would be lost; the watcher calls this repeatedly once the token
    // is cancelled.
    void relay_cancel();

    // The loudness targets (LUFS) the engine can normalize to.
    static bool supports_loudness_target(int lufs);

    // Files a batch works on at once; 0: one per processor core.
    void set_jobs(int jobs);

    // Files and folders walked, planned, converted through the engine's
    // pool and their covers copied (see library_job.h), under the run's
    // cancel token.
    LibraryOutcome convert_library(const LibraryJob &job, const LibraryEvents &events);
    TrackList every_audio_track(const QStringList &inputs);
    // Batches through the engine's pool, under the run's cancel token.
    ProcessingResult extract_batch(const QStringList &inputs, const ExtractSettings &settings,
                                   const ProgressCallback &progress, const BatchEvents &events);
    ProcessingResult volume_batch(const QStringList &inputs, const VolumeSettings &settings, int target_lufs,
                                  const ProgressCallback &progress, const BatchEvents &events);
    // Every file measured through the pool, under the run's cancel token.
    LoudnessAnalysis analyze_loudness(const QStringList &inputs, AlbumGrouping grouping,
                                      const ProgressCallback &progress);
    // Any per-file step through the same pool; step runs on pool threads.
    ProcessingResult run_each(const QStringList &inputs,
                              const std::function<ProcessingResult(int index, const ProgressCallback &progress)> &step,
                              const ProgressCallback &progress, const BatchEvents &events);

    ProcessingResult convert(const QString &input, const ConversionSettings &settings, const ProgressCallback &progress);
    ProcessingResult trim(const QString &input, const TrimSettings &settings, const ProgressCallback &progress);
    ProcessingResult merge(const QStringList &inputs, const MergeSettings &settings, const ProgressCallback &progress);
    ProcessingResult extract(const QString &input, const ExtractSettings &settings, const ProgressCallback &progress);
    // Normalization to target_lufs when settings.normalize.
    ProcessingResult volume(const QString &input, const VolumeSettings &settings, int target_lufs,
                            const ProgressCallback &progress);
    ProcessingResult write_tags(const QString &input, const TagEdit &edit, const QString &output, bool overwrite,
                                const ProgressCallback &progress);
    TagReadResult read_tags(const QString &input);
    std::optional<AudioFileInfo> probe(const QString &input);

private:
    // Re-raises a cancel from inside the run and wraps the caller's progress.
    ProgressCallback _guard(const ProgressCallback &progress);
    ProcessingResult _run(const std::function<ProcessingResult(const ProgressCallback &)> &operation,
                          const ProgressCallback &progress);

    CancelTokenPtr m_token;
    AudioEngine m_engine;
    int m_jobs = 0;
};

}  // namespace kelvanta::cli
