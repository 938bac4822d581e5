#pragma once
// Loudness as EBU R128 defines it, measured by the program's own meter
// (loudness_meter.h) on samples FFmpeg decodes, and the decisions built on
// the measurement: one linear gain that reaches a target under a true-peak
// ceiling, with a true-peak limiter after it or the gain held at the
// ceiling when it cannot; one gain for an album measured as one programme;
// the clip check of a fixed gain and ReplayGain 2.0 values. Only the
// measuring function runs FFmpeg (through the FFmpegManager the engine owns);
// everything else is a pure function of measured values, so callers can
// decide before they run the second pass.

#include "core/audio/loudness_meter.h"
#include "core/base/cancel_token.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/tags/loudness_tags.h"

#include <QList>
#include <QMap>
#include <QString>

#include <limits>
#include <optional>

namespace kelvanta {

inline constexpr double TARGET_STREAMING_LUFS = -14.0;
inline constexpr double TARGET_PODCAST_LUFS = -16.0;
inline constexpr double TARGET_BROADCAST_LUFS = -23.0;
inline constexpr double DEFAULT_TRUE_PEAK_CEILING_DBTP = -1.0;

// What the meter reports for one file. The integrated loudness is not finite
// when no 400 ms block passes the absolute gate: silence, or audio shorter
// than 0.4 s. The loudness range needs 3 s windows and stays 0 below that.
struct LoudnessMeasurement {
    double integrated_lufs = -std::numeric_limits<double>::infinity();
    double loudness_range_lu = 0.0;
    double true_peak_dbtp = -std::numeric_limits<double>::infinity();   // 4× oversampled
    double sample_peak_dbfs = -std::numeric_limits<double>::infinity();
    double threshold_lufs = -70.0;  // the relative gate of the integrated loudness
    double duration = 0.0;          // seconds of audio measured

    bool has_integrated() const;
};

struct MeasurementResult {
    bool success = false;
    LoudnessMeasurement measurement;
    LoudnessBlocks blocks;  // for an album measured as one, and for the curve
    QString message;        // why it failed; empty on success
};

// Ceilings a true-peak limiter can hold (FFmpeg's limiter stops at −24 dBFS).
inline constexpr double MIN_CEILING_DBTP = -9.0;
inline constexpr double MAX_CEILING_DBTP = 0.0;

struct LoudnessTarget {
    double integrated_lufs = TARGET_PODCAST_LUFS;
    double true_peak_ceiling_dbtp = DEFAULT_TRUE_PEAK_CEILING_DBTP;
    // Where one gain would pass the ceiling: limit the peaks after the gain
    // (true), or hold the gain at the ceiling and miss the target (false).
    bool limiter = false;
};

enum class GainMode {
    Unchanged,  // nothing to measure (silence, under 0.4 s): the level stays
    Linear,     // one gain for the whole file; dynamics untouched
    // The gain that reaches the target, with a true-peak limiter after it:
    // only the peaks that would pass the ceiling are turned down.
    Limited,
    // A linear gain stopped at the ceiling, short of the target: a linear
    // gain would pass the ceiling and limiting is off.
    PeakLimited,
};

struct GainDecision {
    GainMode mode = GainMode::Unchanged;
    double gain_db = 0.0;  // the linear gain applied
    double expected_integrated_lufs = -std::numeric_limits<double>::infinity();
    // Linear, PeakLimited: true peak plus gain. Limited: the ceiling.
    double expected_true_peak_dbtp = -std::numeric_limits<double>::infinity();
    // Limited: the level the limiter holds the oversampled peaks to.
    double limit_dbtp = 0.0;
};

struct AlbumGain {
    bool valid = false;  // false when no file has a measurable loudness
    double album_integrated_lufs = -std::numeric_limits<double>::infinity();
    double gain_db = 0.0;
    double loudest_true_peak_dbtp = -std::numeric_limits<double>::infinity();
    bool limited_by_peak = false;  // the gain stops short of the target to keep that peak under the ceiling
    bool limiter = false;          // the peaks over the ceiling are limited instead
    double expected_album_lufs = -std::numeric_limits<double>::infinity();
};

struct ClipCheck {
    double peak_after_dbtp = -std::numeric_limits<double>::infinity();
    double over_full_scale_db = 0.0;  // > 0: the gain would clip by this much
    double over_ceiling_db = 0.0;     // > 0: the peak would pass the ceiling by this much
    // The largest gain, rounded down to 0.1 dB, whose peak stays at or under
    // the ceiling, allowing for the meter's rounding; +inf for silence.
    double largest_safe_gain_db = std::numeric_limits<double>::infinity();

    bool clips() const { return over_full_scale_db > 0.0; }
    bool exceeds_ceiling() const { return over_ceiling_db > 0.0; }
};

// ReplayGain 2.0 values, relative to the −18 LUFS reference. Peaks are
// linear ratios of full scale (1.0 = 0 dBTP), measured as true peaks.
// A gain that would lift the true peak over the ceiling is lowered to it;
// the *_lowered_db fields say by how much (0: not lowered).
struct ReplayGainValues {
    double track_gain_db = 0.0;
    double track_peak = 0.0;
    std::optional<double> album_gain_db;
    std::optional<double> album_peak;
    double track_lowered_db = 0.0;
    double album_lowered_db = 0.0;
};

// Measures one file's first audio stream. Progress goes through the
// runner's callback (0–99 over the measuring pass), against known_duration
// when positive, else against the length FFprobe reports. A cancel through
// the token or through FFmpegManager::cancel(), before or during the run,
// ends in FFmpegCancelled; any other failure is a result.
MeasurementResult measure_loudness(FFmpegManager &ffmpeg, const QString &path, const ProgressCallback &progress = {},
                                   const CancelTokenPtr &cancel = {}, double known_duration = 0.0);

// The arguments of the decoding run that feeds the meter (after the runner's own prefix).
QStringList loudness_measurement_args(const QString &path);

// The figures of several measured streams as one programme: the gates over
// all their blocks together, the loudest peaks, the lengths added. Failed
// results are left out.
LoudnessMeasurement measure_together(const QList<const MeasurementResult *> &parts);

// Maps a callback's 0–99 onto [from, to), for passes that share one bar
// (measuring the first half, applying the second).
ProgressCallback scaled_progress(const ProgressCallback &progress, int from, int to);

GainDecision decide_gain(const LoudnessMeasurement &measured, const LoudnessTarget &target);

// "volume=3.50dB": the plain linear gain.
QString volume_filter(double gain_db);
// The gain, then a look-ahead limiter working at four times the rate (so
// that it sees the peaks between samples) holding them to limit_dbtp, and
// back to the input's rate.
QString limited_gain_filter(double gain_db, double limit_dbtp, int sample_rate);
// The filter a decision applies; empty when Unchanged.
QString gain_filter(const GainDecision &decision, int sample_rate);

// One gain for every file: the album, measured as one programme, reaches
// the target unless the loudest true peak of any file would pass the
// ceiling; then the gain stops there, or, with the limiter, the peaks over
// the ceiling are limited. The files keep their loudness relative to each other.
AlbumGain decide_album_gain(const LoudnessMeasurement &album, const LoudnessTarget &target);

ClipCheck check_clipping(double true_peak_dbtp, double gain_db,
                         double ceiling_dbtp = DEFAULT_TRUE_PEAK_CEILING_DBTP);

// Absent for a track without a measurable loudness.
// reference_lufs: −18 for ReplayGain 2.0, −23 for Opus's R128 gains.
std::optional<ReplayGainValues> replaygain_track(const LoudnessMeasurement &track,
                                                 double ceiling_dbtp = DEFAULT_TRUE_PEAK_CEILING_DBTP,
                                                 double reference_lufs = REPLAYGAIN_REFERENCE_LUFS);
// Every track with the album's values added (the album measured as one
// programme); tracks without a measurable loudness get absent entries, and
// all absent when none is measurable.
QList<std::optional<ReplayGainValues>> replaygain_album(const QList<LoudnessMeasurement> &tracks,
                                                        const LoudnessMeasurement &album,
                                                        double ceiling_dbtp = DEFAULT_TRUE_PEAK_CEILING_DBTP,
                                                        double reference_lufs = REPLAYGAIN_REFERENCE_LUFS);
// A level for display: one decimal, the typographic minus (U+2212), "−∞"
// for minus infinity; no sign for zero.
QString format_level(double value);
// A gain for display: as format_level, with "+" before a positive value.
QString format_gain(double value);

// "−21.3 → −16.0 LUFS, pico −1.2 dBTP"
QString loudness_summary(double before_lufs, double after_lufs, double peak_after_dbtp);
QString loudness_summary(const LoudnessMeasurement &before, const LoudnessMeasurement &after);

// One sentence saying what the decision does and, for a fallback or an
// unmeasurable file, why.
QString describe_gain_decision(const GainDecision &decision, const LoudnessTarget &target);
QString describe_album_gain(const AlbumGain &album, const LoudnessTarget &target);
// Empty when the gain stays under the ceiling.
QString describe_clip_check(const ClipCheck &check, double gain_db, double ceiling_dbtp = DEFAULT_TRUE_PEAK_CEILING_DBTP);

}  // namespace kelvanta
