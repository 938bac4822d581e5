#pragma once
// VolumeEngine changes the level of files: a fixed gain (refused when it
// would clip), normalization to a loudness target measured in two passes
// (per file, or one gain for a whole album), or ReplayGain tags written
// without touching the audio. Outputs go through the shared run skeleton
// (run_skeleton.h); tags through the safe tag writer. It uses, but does not
// own, the FFmpegManager and ProbeService of the engine facade, and keeps no
// state but the number of files a batch works on at once.

#include "core/audio/loudness.h"
#include "core/audio/loudness_report.h"
#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/operations/batch.h"
#include "core/operations/run_skeleton.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kelvanta {

class FFmpegManager;
class ProbeService;

// Limits of the volume operation: a fixed gain beyond them is no level
// change anyone means, and encoders abort on the samples it makes; targets
// outside loudnorm's range cannot be reached by its dynamic pass.
inline constexpr double MAX_GAIN_DB = 60.0;
inline constexpr double MIN_TARGET_LUFS = -70.0;
inline constexpr double MAX_TARGET_LUFS = -5.0;

class VolumeEngine final {
public:
    VolumeEngine(FFmpegManager &ffmpeg, ProbeService &probe) : m_ffmpeg(ffmpeg), m_probe(probe), m_runs(ffmpeg) {}
    Q_DISABLE_COPY_MOVE(VolumeEngine)

    ProcessingResult adjust_volume(const QString &input_path, const VolumeSettings &settings,
                                   const ProgressCallback &progress_callback = {},
                                   const CancelTokenPtr &token = {}) const;
    // Every file through the bounded pool; see ConversionEngine's batches
    // for what the result holds.
    ProcessingResult volume_batch(const QStringList &input_files, const VolumeSettings &settings,
                                  const ProgressCallback &progress_callback = {},
                                  const CancelTokenPtr &token = {}, const BatchEvents &events = {}) const;

    // Measures every file through the pool and changes nothing: each file's
    // figures, then each album's (files grouped as `grouping` says, every
    // album of two or more files measured as one programme). With curves,
    // each file's row keeps its short-term loudness over time.
    LoudnessAnalysis analyze(const QStringList &input_files, AlbumGrouping grouping, bool curves = false,
                             const ProgressCallback &progress_callback = {}, const CancelTokenPtr &token = {}) const;

    // How many files a batch works on at once; 0: one per processor core.
    void set_jobs(int jobs) { m_runs.set_jobs(jobs); }

private:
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

    FFmpegManager &m_ffmpeg;
    ProbeService &m_probe;
    RunSkeleton m_runs;
};

}  // namespace kelvanta
