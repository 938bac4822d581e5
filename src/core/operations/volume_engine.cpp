/*
 * Works out and applies volume changes: a fixed gain, normalizing to a loudness target per file or
 * per album, loudness tags written without touching the audio, and an analysis that writes
 * nothing. Changes to the audio become a PlannedRun whose prepare step measures the input where
 * needed, picks a gain and builds FFmpeg's arguments; the run skeleton then carries it out and may
 * ask for further passes through NormalizationPasses. Album work and tags go in two stages,
 * because a value shared by several files can only be decided once they have all been measured.
 * Measurements are kept in vectors indexed like the inputs, and one cancel scope spans both
 * stages.
 */
#include "core/operations/volume_engine.h"

#include "core/audio/encoders.h"
#include "core/base/messages.h"
#include "core/base/progress_text.h"
#include "core/ffmpeg/ffmpeg_log.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"
#include "core/operations/batch.h"
#include "core/planning/output_names.h"
#include "core/tags/loudness_tags.h"
#include "core/tags/tag_writer.h"
#include "core/tags/tags.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>
#include <exception>

namespace kelvanta {

using safe_output::is_regular_file;
using safe_output::tool_path;

namespace {

// The measuring pass takes the first half of a file's progress, the pass
// that writes the result the second.
constexpr int kMeasurePassShare = 50;

// The gain filter of a fixed gain, in the shortest form that keeps its value.
QString volume_filter_text(double gain_db)
{
    // The dB suffix is essential: FFmpeg's volume filter reads a bare number as a linear factor,
    // so 6 would multiply the samples by six (about +15.6 dB) instead of raising them by 6 dB.
    return QStringLiteral("volume=") + number_text(gain_db) + QStringLiteral("dB");
}

// These names are compared as text further on: loudness_lines looks for "linear", and
// NormalizationPasses writes "peak_limited" itself. Renaming one here means changing it there too.
// With no default case, a compiler can point out an enumerator that was forgotten.
QString gain_mode_name(GainMode mode)
{
    switch (mode) {
    case GainMode::Linear: return QStringLiteral("linear");
    case GainMode::Limited: return QStringLiteral("limited");
    case GainMode::PeakLimited: return QStringLiteral("peak_limited");
    case GainMode::Unchanged: break;
    }
    return QStringLiteral("unchanged");
}

// The figures a decision leads to, until the output is measured: a linear
// gain moves loudness and true peak by exactly the gain; a limited one
// aims at the target and the ceiling.
LoudnessOutcome loudness_outcome(const LoudnessMeasurement &before, const GainDecision &decision)
{
    // The after figures start out equal to the before ones, so a file left unchanged at -20 LUFS
    // with a peak of -5 dBTP reports those same values on both sides. Only a decision that changes
    // the level replaces them with its expected figures.
    LoudnessOutcome outcome{.mode = gain_mode_name(decision.mode),
                            .before_lufs = before.integrated_lufs,
                            .before_true_peak_dbtp = before.true_peak_dbtp,
                            .after_lufs = before.integrated_lufs,
                            .true_peak_dbtp = before.true_peak_dbtp,
                            .gain_db = decision.gain_db};
    if (decision.mode != GainMode::Unchanged) {
        outcome.after_lufs = decision.expected_integrated_lufs;
        outcome.true_peak_dbtp = decision.expected_true_peak_dbtp;
    }
    return outcome;
}

// One line per file of a normalized batch: its before and after figures,
// and, for a file that could not take one linear gain, why.
QString loudness_lines(const QList<FileReport> &files)
{
    // Each line brings its own leading newline, since the result is appended to a finished batch
    // message; with nothing to report the text is empty and the message stays as it was.
    QString lines;
    for (const FileReport &file : files) {
        // Tested before the optional is dereferenced below: failed, cancelled and skipped files,
        // and completed ones without loudness figures, get no line.
        if (file.status != FileStatus::Completed || !file.loudness)
            continue;
        const LoudnessOutcome &outcome = *file.loudness;
        const QString name = path_name(file.input);
        lines += QLatin1Char('\n') +
                 file_error_line(name, loudness_summary(outcome.before_lufs, outcome.after_lufs, outcome.true_peak_dbtp));
        // A linear gain needs no word; an album's is said once for all.
        if (outcome.mode != QLatin1String("linear") && outcome.mode != QLatin1String("album") &&
            !outcome.explanation.isEmpty())
            lines += QLatin1Char('\n') + file_error_line(name, outcome.explanation);
    }
    return lines;
}

// The files of one album, by their index among the inputs, and what the
// album is called (its folder, or its album tag and album artist; empty for
// all the files given).
struct AlbumGroup {
    QString name;
    // In ascending order, since the inputs are walked once from first to last.
    QList<int> members;
};

// The albums the inputs form, in the order they are first met. Under the
// album tag, a file without one is an album of its own.
QList<AlbumGroup> album_groups(const QStringList &inputs, AlbumGrouping grouping)
{
    // The list keeps the albums in the order met, which a QHash would not; the hash only maps a
    // key to a position in that list. Every input lands in exactly one group, so the groups
    // together cover all the indices once.
    QList<AlbumGroup> groups;
    QHash<QString, qsizetype> index_of;
    for (int i = 0; i < inputs.size(); ++i) {
        QString key;
        QString name;
        switch (grouping) {
        // Key and name stay empty, so every input shares the one empty key and falls into a single
        // unnamed group.
        case AlbumGrouping::All: break;
        // The immediate folder decides: files in Album/CD1 and Album/CD2 form two albums.
        case AlbumGrouping::Folder: key = name = QFileInfo(inputs.at(i)).absolutePath(); break;
        case AlbumGrouping::AlbumTag:
            if (const TagReadResult read = read_tags(inputs.at(i)); read.tags && !read.tags->album.isEmpty()) {
                // The album artist is part of the key, so two artists' albums of the same title
                // stay apart. The newline between the two keeps pairs such as "AB" + "C" and "A" +
                // "BC" from giving the same key.
                key = read.tags->album_artist + QLatin1Char('\n') + read.tags->album;
                name = read.tags->album_artist.isEmpty()
                           ? read.tags->album
                           : QStringLiteral("%1 (%2)").arg(read.tags->album, read.tags->album_artist);
            } else {
                // The input's index makes the key differ from one untagged file to the next (the
                // third input gets index 2). The name stays empty; files whose tags could not be
                // read also come here.
                key = QStringLiteral("\n\n%1").arg(i);
            }
            break;
        }
        // The first file of a key opens the group and gives it its name. The hash stores a
        // position rather than a pointer, because appending to the list may move its elements.
        if (!index_of.contains(key)) {
            index_of.insert(key, groups.size());
            groups.append(AlbumGroup{.name = name});
        }
        groups[index_of.value(key)].members.append(i);
    }
    return groups;
}

// The settings' target; the ceiling kept within what the limiter can hold.
LoudnessTarget loudness_target(const VolumeSettings &settings)
{
    // Only the ceiling is adjusted here. The target passes as given: normalizing runs have it
    // checked by _volume_refusal, and the tag path takes nothing but the ceiling from this result.
    return {.integrated_lufs = settings.target_lufs,
            .true_peak_ceiling_dbtp = std::clamp(settings.ceiling_dbtp, MIN_CEILING_DBTP, MAX_CEILING_DBTP),
            .limiter = settings.limiter};
}

// Normalizing a file is promised as measured on the written file: within
// half a LU of the target (unless the gain was held at the ceiling) and its
// true peak at or under the ceiling. An encoder can move both a little (a
// lossy one lifts peaks between samples; the limiter takes some loudness
// away): the measured output decides whether another pass, with the gain or
// the limit corrected by what was missed, is needed.
class NormalizationPasses {
public:
    // Takes the decision, outcome and notes of the first pass as its starting point. The args
    // function must be able to outlive the prepare step, since it is called again after each pass
    // that needs correcting.
    NormalizationPasses(GainDecision decision, LoudnessTarget target, bool album, LoudnessOutcome outcome,
                        QStringList notes, std::function<QStringList(const QString &filter)> args, int sample_rate)
        : m_decision(decision), m_target(target), m_album(album), m_outcome(std::move(outcome)),
          m_notes(std::move(notes)), m_args(std::move(args)), m_rate(sample_rate)
    {
    }

    // Called with the measured output of each pass; no value means that output is kept. The peak
    // is judged first, and loudness only when the peak is within bounds, so one call makes one
    // kind of correction. Corrections are applied to m_decision itself and so add up from pass to
    // pass, as do the notes.
    std::optional<RunRevision> revise(const LoudnessMeasurement &output)
    {
        // Whatever the encoder's rounding, a landed pass stays: these are
        // the figures at which no pass is made again.
        constexpr double kLoudnessTolerance = 0.2;
        // Taken off on top of the measured excess, so that the next pass lands a little under the
        // ceiling instead of right on it.
        constexpr double kPeakMargin = 0.1;
        // Meters agree on a true peak to within a few hundredths of a dB: a
        // peak that close under the ceiling counts as on it, so that another
        // meter never finds it over.
        constexpr double kMeterAgreement = 0.03;
        const double ceiling = m_target.true_peak_ceiling_dbtp;
        // With a ceiling of -1.0 dBTP the output has to stay at or under -1.03. A measured peak of
        // -0.5 gives an excess of 0.53, and the correction below becomes 0.63 dB.
        const double over = output.true_peak_dbtp - (ceiling - kMeterAgreement);
        // An output without an integrated loudness, such as silence, gives nothing to compare with
        // the target, so it is kept as written.
        if (!output.has_integrated())
            return std::nullopt;
        QString why;
        if (over > 0.0) {
            // Under the limiter it is the limit that sets the peak, so the limit comes down and
            // the gain stays: -1.0 with an excess of 0.53 becomes -1.63. In the other modes the
            // gain itself has to drop. A linear file then turns into PeakLimited, which bars the
            // loudness branch on later passes; otherwise that branch could raise the gain again
            // and undo this correction. An album's file keeps its mode, as the album flag already
            // bars that branch.
            if (m_decision.mode == GainMode::Limited) {
                m_decision.limit_dbtp -= over + kPeakMargin;
            } else {
                m_decision.gain_db -= over + kPeakMargin;
                if (m_decision.mode == GainMode::Linear && !m_album)
                    m_decision.mode = GainMode::PeakLimited;
            }
            why = QCoreApplication::translate(
                      "Engine", "La codificación subió el pico verdadero a %1 dBTP; se escribió de nuevo con %2 dB "
                                "menos para no pasar de %3 dBTP.")
                      .arg(format_level(output.true_peak_dbtp), format_level(over + kPeakMargin), format_level(ceiling));
            m_decision.gain_db = std::min(m_decision.gain_db, MAX_GAIN_DB);
        } else if (!m_album && m_decision.mode != GainMode::PeakLimited &&
                   std::abs(output.integrated_lufs - m_target.integrated_lufs) > kLoudnessTolerance) {
            // Positive when the written file is too quiet: a target of -14 and a measured -14.6
            // give 0.6 dB to add. The linear test that follows can only stop a rise: here the peak
            // is at most 0.03 under the ceiling and a reduction is more than 0.2 dB, so a
            // reduction ends at least 0.23 under it. Files of an album do not come here, as their
            // level follows the album's gain and not the target.
            const double missing = m_target.integrated_lufs - output.integrated_lufs;
            // A linear gain may only rise as far as the ceiling allows.
            if (m_decision.mode == GainMode::Linear && output.true_peak_dbtp + missing > ceiling - kPeakMargin)
                return std::nullopt;
            // Under the limiter loudness grows slower than the gain: the step
            // follows the slope the last two passes showed (at first, half).
            double slope = m_decision.mode == GainMode::Limited ? 0.5 : 1.0;
            // Example for a -14 target under the limiter: a gain of 6 dB gave -15, so the first
            // step at slope 0.5 adds 2 dB. If 8 dB then gives -14.4, the slope is 0.6 / 2 = 0.3,
            // and the missing 0.4 asks for 1.33 dB more. Gains closer than 0.05 dB are not used,
            // since dividing by so small a difference would blow up measuring noise; the clamp
            // keeps a step between one and ten times what is missing.
            if (m_previous && std::abs(m_decision.gain_db - m_previous->gain_db) > 0.05)
                slope = std::clamp((output.integrated_lufs - m_previous->lufs) / (m_decision.gain_db - m_previous->gain_db),
                                   0.1, 1.0);
            // Stored before the gain changes on the next line, so that the pair holds the gain
            // that was really used and the loudness it produced. Swapping the two lines would
            // falsify the slope of the next pass.
            m_previous = Pass{.gain_db = m_decision.gain_db, .lufs = output.integrated_lufs};
            m_decision.gain_db = std::min(m_decision.gain_db + missing / slope, MAX_GAIN_DB);
            why = QCoreApplication::translate("Engine",
                                              "El archivo escrito quedó en %1 LUFS; se escribió de nuevo con %2 dB "
                                              "de ganancia.")
                      .arg(format_level(output.integrated_lufs), format_gain(m_decision.gain_db));
        } else {
            return std::nullopt;
        }
        // The outcome reports the gain of the new pass. Its after figures are left alone, since
        // the run is set to measure the written output. For an album's file the mode name stays
        // "album".
        m_outcome.gain_db = m_decision.gain_db;
        if (m_decision.mode == GainMode::PeakLimited && !m_album)
            m_outcome.mode = QStringLiteral("peak_limited");
        m_notes.append(why);
        // The whole argument list is rebuilt from the corrected filter, so the new pass starts
        // from the input again and not from the previous output; encoding losses do not pile up.
        return RunRevision{.args = m_args(gain_filter(m_decision, m_rate)), .loudness = m_outcome, .notes = m_notes};
    }

private:
    // One loudness correction's starting point: the gain used and the loudness measured with it.
    // Together with the current pass it gives the slope.
    struct Pass {
        double gain_db;
        double lufs;
    };
    // The gain, limit and mode of the latest pass, changed in place by revise.
    GainDecision m_decision;
    // Empty until the first loudness correction; a peak correction does not fill it.
    std::optional<Pass> m_previous;
    LoudnessTarget m_target;
    bool m_album;
    LoudnessOutcome m_outcome;
    QStringList m_notes;
    std::function<QStringList(const QString &filter)> m_args;
    int m_rate;
};

}  // namespace

// Only describes the run; nothing is read or measured until the skeleton calls prepare. That
// lambda runs after this method has returned, so it copies its inputs and keeps only `this`, and
// the engine must outlive the run. The branches inside are tried in order: album member,
// normalizing, positive gain, negative gain. With a gain of zero none applies, and the file is
// just encoded in the chosen format.
PlannedRun VolumeEngine::_plan_volume(const QString &input_path, const VolumeSettings &settings,
                                                           const QString &target, double known_duration,
                                                           const std::optional<AlbumMember> &album) const
{
    return PlannedRun{
        .target = target,
        .overwrite = settings.overwrite,
        .prepare =
            [this, input_path, settings, known_duration, album](const CancelTokenPtr &operation,
                                                                const ProgressCallback &progress) {
                const AudioShape shape = input_shape(m_probe, input_path, operation);
                // The length read from the file wins over the one the caller had. It may still be
                // 0 here; the measuring branches then fill it in from their measurement.
                const double duration = shape.duration > 0.0 ? shape.duration : known_duration;
                // Rate and channels stay the input's where the encoder takes
                // them; the bit rate is one it takes for them. A dynamic pass
                // hands on 192 kHz audio, which the explicit rate also undoes.
                // A change to what the user chose, or channels the format
                // cannot hold, is worth a word.
                const ResolvedEncoderSettings encoder = nearest_valid(
                    settings.output_format, {.bitrate = settings.bitrate}, shape.sample_rate, shape.channels);

                // The notes begin with what the encoder had to change. The branches below prepend
                // theirs, so the text about loudness comes first.
                PreparedRun prepared{.duration = duration, .notes = encoder.requested_changes};
                QString filter;
                // The arguments of a pass with a given filter, the same for a
                // first pass and any pass made again.
                const auto pass_args = [input_path, settings, encoder](const QString &pass_filter) {
                    // The order matters to FFmpeg: options apply to the next file on the command
                    // line, so the filter and encoder options have to follow the input to count
                    // for the output, whose path the skeleton adds at the end. Everything is
                    // captured by value because NormalizationPasses calls this again after prepare
                    // has returned.
                    QStringList args{QStringLiteral("-i"), tool_path(input_path)};
                    args << stream_map_args(settings.output_format);
                    if (!pass_filter.isEmpty())
                        args << QStringLiteral("-af") << pass_filter;
                    args << encoder_args(settings.output_format, encoder.settings)
                         << container_args(settings.output_format);
                    return args;
                };
                const LoudnessTarget goal = loudness_target(settings);
                // Set only when a level was promised that the written file has to meet. It stays
                // empty for fixed gains, for an unchanged decision and for an album without a
                // valid gain, and then the output is neither measured nor redone on its account.
                std::optional<GainDecision> normalizing;
                if (album) {
                    // Measured with the whole album beforehand.
                    if (!album->measured.success)
                        return PreparedRun{.refusal = album->measured.message};
                    const LoudnessMeasurement &before = album->measured.measurement;
                    // An album without a valid gain gives 0 here and leaves the filter empty, so
                    // its files are encoded at their own level.
                    const double gain = album->album.valid ? album->album.gain_db : 0.0;
                    if (album->album.valid) {
                        // The album's one gain; with the limiter, this file's
                        // peaks over the ceiling limited.
                        LoudnessTarget member = goal;
                        // The file's goal is its own loudness plus the album's gain, not the
                        // user's target, so the differences within the album survive. With an
                        // album gain of +3 dB, a track at -20 LUFS aims at -17 and one at -10 at
                        // -7: still 10 LU apart.
                        member.integrated_lufs = before.integrated_lufs + gain;
                        // A track with no integrated loudness, such as a silent one, has no figure
                        // to decide from. It takes the album's gain directly, as a linear one.
                        normalizing = before.has_integrated()
                                          ? decide_gain(before, member)
                                          : GainDecision{.mode = GainMode::Linear, .gain_db = gain};
                        filter = gain_filter(*normalizing, shape.sample_rate);
                    }
                    if (prepared.duration <= 0.0)
                        prepared.duration = before.duration;
                    // The after figures are plain sums of the measurement and the album's gain, a
                    // forecast that the measured output replaces when normalizing is set.
                    // run_progress_from stays 0, because the measuring was done before this run
                    // began.
                    prepared.loudness = LoudnessOutcome{
                        .mode = QStringLiteral("album"),
                        .before_lufs = before.integrated_lufs,
                        .before_true_peak_dbtp = before.true_peak_dbtp,
                        .after_lufs = before.integrated_lufs + gain,
                        .true_peak_dbtp = before.true_peak_dbtp + gain,
                        .gain_db = gain,
                        .explanation = describe_album_gain(album->album, goal)};
                    prepared.loudness_in_message = true;
                    prepared.notes.prepend(prepared.loudness->explanation);
                } else if (settings.normalize) {
                    // The measuring pass reports over 0 to 50 percent, and run_progress_from
                    // further down makes the encoding continue from 50, so the bar does not jump
                    // back.
                    const MeasurementResult measured = measure_loudness(
                        m_ffmpeg, input_path, scaled_progress(progress, 0, kMeasurePassShare), operation, duration);
                    if (!measured.success)
                        return PreparedRun{.refusal = measured.message};
                    const LoudnessMeasurement &before = measured.measurement;
                    const GainDecision decision = decide_gain(before, goal);
                    filter = gain_filter(decision, shape.sample_rate);
                    // An unchanged decision promises no new level, so it is not handed on for
                    // checking against the output.
                    if (decision.mode != GainMode::Unchanged)
                        normalizing = decision;
                    if (prepared.duration <= 0.0)
                        prepared.duration = before.duration;
                    prepared.run_progress_from = kMeasurePassShare;
                    prepared.loudness = loudness_outcome(before, decision);
                    prepared.loudness_in_message = true;
                    prepared.loudness->explanation = describe_gain_decision(decision, goal);
                    prepared.notes.prepend(prepared.loudness->explanation);
                } else if (settings.gain_db > 0.0) {
                    // A gain that raises the level could clip: the true peak
                    // is measured first, and a gain that would pass full
                    // scale is refused with the largest one that does not.
                    const MeasurementResult measured =
                        measure_loudness(m_ffmpeg, input_path, scaled_progress(progress, 0, kMeasurePassShare),
                                         operation, duration);
                    if (!measured.success)
                        return PreparedRun{.refusal = measured.message};
                    const LoudnessMeasurement &before = measured.measurement;
                    // For example, a true peak of -2 dBTP with a gain of +3 dB would reach +1
                    // dBTP, over full scale, and the run stops with the text made below.
                    const ClipCheck clip = check_clipping(before.true_peak_dbtp, settings.gain_db);
                    const QString clip_text = describe_clip_check(clip, settings.gain_db);
                    if (clip.clips())
                        return PreparedRun{.refusal = clip_text};
                    // Reached when the gain does not clip: the check may still have something to
                    // say, and that becomes a note instead of a refusal.
                    if (!clip_text.isEmpty())
                        prepared.notes.prepend(clip_text);
                    filter = volume_filter_text(settings.gain_db);
                    prepared.run_progress_from = kMeasurePassShare;
                    // These after figures are computed, not measured: -18 LUFS with +3 dB is
                    // reported as -15. Without an integrated loudness the before value is repeated
                    // instead of adding a gain to a figure that stands for nothing.
                    prepared.loudness = LoudnessOutcome{
                        .mode = QStringLiteral("gain"),
                        .before_lufs = before.integrated_lufs,
                        .before_true_peak_dbtp = before.true_peak_dbtp,
                        .after_lufs = before.has_integrated() ? before.integrated_lufs + settings.gain_db
                                                              : before.integrated_lufs,
                        .true_peak_dbtp = before.true_peak_dbtp + settings.gain_db,
                        .gain_db = settings.gain_db};
                } else if (settings.gain_db != 0.0) {
                    // A negative gain lowers the peaks, so there is nothing to measure first: the
                    // FFmpeg run gets the whole bar, and no loudness figures are reported.
                    filter = volume_filter_text(settings.gain_db);
                }

                prepared.args = pass_args(filter);
                if (normalizing && prepared.loudness) {
                    // Figures as measured on the written file, and another
                    // pass when it missed what was promised.
                    prepared.measure_output = true;
                    // Held by a shared pointer because std::function may be copied: all copies
                    // then work on the same corrections, where separate ones would each begin
                    // again from the first decision. It is created after the notes are complete,
                    // as it takes a copy of them and a revision replaces the prepared ones.
                    auto passes = std::make_shared<NormalizationPasses>(*normalizing, goal, album.has_value(),
                                                                        *prepared.loudness, prepared.notes, pass_args,
                                                                        shape.sample_rate);
                    prepared.revise = [passes](const LoudnessMeasurement &output) { return passes->revise(output); };
                }
                return prepared;
            },
        .completion_text = QCoreApplication::translate("Engine", "Ajuste de volumen completado"),
        .tag_source = input_path,
        // ReplayGain values describe the level of the audio they were
        // measured on: once that level changes they would be applied again.
        .dropped_tags = settings.normalize || settings.gain_db != 0.0
                            ? REPLAYGAIN_TAG_NAMES + QStringList{QStringLiteral("R128_TRACK_GAIN"),
                                                                 QStringLiteral("R128_ALBUM_GAIN")}
                            : QStringList(),
        .made_from = input_path,
        .output_format = settings.output_format,
    };
}

// An empty text means the settings can be used. Only the value the chosen mode works with is
// checked: a stray gain does not stop a normalizing run, nor a stray target a fixed gain. The
// isfinite tests are needed because NaN compares false with both limits and would slip through.
QString VolumeEngine::_volume_refusal(const VolumeSettings &settings)
{
    if (settings.normalize) {
        if (!std::isfinite(settings.target_lufs) || settings.target_lufs < MIN_TARGET_LUFS ||
            settings.target_lufs > MAX_TARGET_LUFS)
            return QCoreApplication::translate("Engine", "El objetivo de sonoridad debe estar entre %1 y %2 LUFS.")
                .arg(format_level(MIN_TARGET_LUFS), format_level(MAX_TARGET_LUFS));
        return {};
    }
    if (!std::isfinite(settings.gain_db) || std::abs(settings.gain_db) > MAX_GAIN_DB)
        return QCoreApplication::translate("Engine", "La ganancia debe ser un número entre %1 y %2 dB.")
            .arg(format_gain(-MAX_GAIN_DB), format_gain(MAX_GAIN_DB));
    return {};
}

ProcessingResult VolumeEngine::adjust_volume(const QString &input_path, const VolumeSettings &settings,
                                                 const ProgressCallback &progress_callback,
                                                 const CancelTokenPtr &token) const
{
    // Tested before anything else, so tags win when normalizing is set too; volume_batch keeps the
    // same precedence. No target path is planned, since the tags go into the input itself.
    if (settings.replaygain) {
        // One file's tags: the batch of one, told as that file's own result.
        const ProcessingResult batch = _replaygain_batch({input_path}, settings, progress_callback, token, {});
        // One input went in, so the first report is that file's. Its own message is returned, not
        // the batch's summary with its counts.
        const FileReport &file = batch.files.constFirst();
        return {.success = file.status == FileStatus::Completed,
                .output_path = file.output,
                .message = file.message,
                .files_completed = batch.files_completed,
                .loudness = file.loudness};
    }
    return m_runs.run_single_file(
        input_path, [&] { return _volume_refusal(settings); },
        [&] {
            // A length of 0.0 says that it is not known yet; the prepare step reads it.
            return _plan_volume(input_path, settings,
                                volume_output_path(input_path, settings.output_format, settings.output_path), 0.0);
        },
        progress_callback, token);
}

ProcessingResult VolumeEngine::volume_batch(const QStringList &input_files, const VolumeSettings &settings,
                                                const ProgressCallback &progress_callback,
                                                const CancelTokenPtr &token, const BatchEvents &events) const
{
    QStringList planned;
    for (const QString &input : input_files)
        planned.append(volume_output_path(input, settings.output_format, settings.output_path));
    if (settings.replaygain)
        return _replaygain_batch(input_files, settings, progress_callback, token, events);
    // Album handling matters only when normalizing: a fixed gain is the same for every file and so
    // keeps their differences anyway.
    if (settings.normalize && settings.album)
        return _album_volume_batch(input_files, settings, planned, progress_callback, token, events);
    // A refusal travels with the batch instead of returning early, so that every file still gets
    // its own failed report.
    ProcessingResult result = m_runs.run_file_batch(
        {.inputs = input_files,
         .targets = planned,
         .plan = [&](int, const QString &input, const QString &target,
                     double duration) { return _plan_volume(input, settings, target, duration); },
         .all_done =
             [](int count) {
                 return QCoreApplication::translate("Engine", "Procesado(s) %n archivo(s)", nullptr, count);
             },
         .none_done = QCoreApplication::translate("Engine", "No se pudo ajustar el volumen de ningún archivo"),
         .refusal = _volume_refusal(settings)},
        progress_callback, token, events);
    // The figures are added only to a batch that ran through; after a cancel the message stays as
    // the batch made it.
    if (settings.normalize && result.files_cancelled == 0)
        result.message += loudness_lines(result.files);
    return result;
}

LoudnessAnalysis VolumeEngine::analyze(const QStringList &input_files, AlbumGrouping grouping, bool curves,
                                      const ProgressCallback &progress_callback, const CancelTokenPtr &token) const
{
    const CancelScope scope(m_ffmpeg, token);
    // Measures everything first, using the whole bar (share 100) and no extra check per file; the
    // grouping afterwards works on finished results.
    const std::vector<MeasurementResult> measured = _measure_all(input_files, {}, progress_callback, 100, scope.token());
    LoudnessAnalysis analysis;
    analysis.cancelled = scope.token()->is_cancelled();

    // The rows follow the groups, not the inputs: files from folders A, B, A come out as A, A, B,
    // with a row for A after its two files. A caller has to match rows by path and not by
    // position.
    for (const AlbumGroup &group : album_groups(input_files, grouping)) {
        const QList<int> &indices = group.members;
        const QString &name = group.name;
        QList<const MeasurementResult *> parts;
        for (const int i : indices) {
            // A reference into the vector, whose address is kept in parts below; this holds
            // because measured is not resized while the rows are built.
            const MeasurementResult &one = measured.at(std::size_t(i));
            AnalysisRow row{.path = input_files.at(i),
                            .album = indices.size() > 1 ? name : QString(),
                            .ok = one.success,
                            .measurement = one.measurement,
                            .error = one.message};
            if (curves && one.success) {
                for (const double point : short_term_curve(one.blocks))
                    row.short_term.push_back(float(point));
            }
            if (!one.success)
                ++analysis.failed;
            parts.append(&one);
            analysis.rows.append(std::move(row));
        }
        // A group of one gets no album row, as it would repeat the file's own figures; the file's
        // row leaves its album name empty for the same reason.
        if (indices.size() < 2)
            continue;
        int together = 0;
        for (const MeasurementResult *part : std::as_const(parts))
            together += part->success ? 1 : 0;
        // The album row counts only the files that were measured, and one is enough for it to be
        // ok: with two of three measured, files is 2.
        AnalysisRow row{.album = name, .is_album = true, .files = together, .ok = together > 0};
        if (row.ok)
            row.measurement = measure_together(parts);
        else
            row.error = QCoreApplication::translate("Engine", "No se pudo medir ningún archivo del álbum.");
        analysis.rows.append(std::move(row));
    }
    return analysis;
}

// Returns one result per input at the same index, failures included, each with its message.
// Progress is scaled to the first `share` percent, so a caller can follow with a second stage.
std::vector<MeasurementResult> VolumeEngine::_measure_all(const QStringList &inputs,
                                                             const std::function<QString(const QString &)> &check,
                                                             const ProgressCallback &progress_callback, int share,
                                                             const CancelTokenPtr &token) const
{
    // Sized in full before the pool starts: each step writes only to the slot of its own index, so
    // parallel steps need no lock. Growing the vector during the run would break that.
    std::vector<MeasurementResult> measured(std::size_t(inputs.size()));
    QList<double> durations;
    for (const QString &input : inputs) {
        // The lengths serve twice, as the weight of each file in the batch's progress and as the
        // expected length of its measuring pass. An unreadable length counts as 0.
        const std::optional<AudioProperties> read = is_regular_file(input) ? read_audio_properties(input) : std::nullopt;
        durations.append(read ? read->duration : 0.0);
    }
    const BatchJob measuring{
        .inputs = inputs,
        .weights = durations,
        .jobs = m_runs.jobs(),
        .step =
            [&](int index, const ProgressCallback &progress, const CancelTokenPtr &operation) {
                const QString &input = inputs.at(index);
                MeasurementResult &one = measured.at(std::size_t(index));
                const QString refusal = check ? check(input) : QString();
                // The file test comes before the caller's check, so a missing file is reported as
                // such and not as, say, an unsupported format.
                if (!is_regular_file(input)) {
                    one.message = input_refusal_message(input);
                } else if (!refusal.isEmpty()) {
                    one.message = refusal;
                } else {
                    // Whatever is thrown ends as this file's message and does not leave the step,
                    // so one bad file does not stop the measuring of the others. Cancelling has
                    // its own handler, ahead of the general one, so that it is not logged as an
                    // error.
                    try {
                        one = measure_loudness(m_ffmpeg, input, progress, operation, durations.at(index));
                    } catch (const FFmpegCancelled &) {
                        one.message = cancelled_message();
                    } catch (const std::exception &error) {
                        qCWarning(lcFfmpeg).noquote() << "Unexpected error:" << QString::fromLocal8Bit(error.what());
                        one.message = internal_error_message();
                    }
                }
                return ProcessingResult{.success = one.success, .message = one.message};
            },
    };
    // With a share of 90, half of the measuring shows as 45 percent.
    const ProgressCallback scaled = [&](int percent, const QString &line) {
        if (progress_callback)
            progress_callback(percent * share / 100, line);
    };
    // The empty events keep this stage silent per file; the caller's events belong to the stage
    // that produces the results. The batch's own result is dropped, since what counts was stored
    // in measured.
    run_batch(measuring, scaled, {}, token);
    return measured;
}

// Works in three steps: find the files that already hold their tags, measure the rest, then write
// the tags into the inputs themselves. No audio is encoded and no output file is made, so a file's
// output path is its input.
ProcessingResult VolumeEngine::_replaygain_batch(const QStringList &input_files, const VolumeSettings &settings,
                                                     const ProgressCallback &progress_callback,
                                                     const CancelTokenPtr &token, const BatchEvents &events) const
{
    const CancelScope scope(m_ffmpeg, token);
    // Measuring is nearly all the work; writing the tags, the rest.
    constexpr int kMeasureShare = 90;
    const qsizetype total = input_files.size();
    QList<std::optional<LoudnessTagScheme>> schemes;
    for (const QString &input : input_files)
        schemes.append(is_regular_file(input) ? loudness_tag_scheme(input) : std::nullopt);
    // Without album values the single group serves only to walk through all the files; each one's
    // gain is then worked out alone.
    const QList<AlbumGroup> groups =
        album_groups(input_files, settings.album ? settings.grouping : AlbumGrouping::All);

    // Files whose tags already hold values for their reference are left as
    // they are unless forced: an album only when all its files hold them,
    // since its values come from all of them together.
    QStringList held(total);
    if (!settings.force) {
        // A file without a tag scheme does not count as holding tags. It goes on to the measuring
        // stage, where it gets its refusal message.
        const auto holds = [&](int i) { return schemes.at(i) && holds_loudness_tags(input_files.at(i), settings.album); };
        if (settings.album) {
            for (const AlbumGroup &group : groups) {
                // An album is held whole or not at all. No group is therefore half measured, and
                // the album's loudness below is not worked out from some of its files only.
                if (std::all_of(group.members.cbegin(), group.members.cend(), holds)) {
                    for (const int i : group.members)
                        held[i] = input_files.at(i);
                }
            }
        } else {
            // An empty entry means the file has to be processed; the writing stage below takes the
            // others as already up to date.
            for (int i = 0; i < total; ++i)
                held[i] = holds(i) ? input_files.at(i) : QString();
        }
    }
    QStringList to_measure;
    QList<int> measured_index;
    for (int i = 0; i < total; ++i) {
        if (held.at(i).isEmpty()) {
            to_measure.append(input_files.at(i));
            // Remembers where each measured file stood. With three inputs and the middle one held
            // this is {0, 2}, and the second measurement is copied back to slot 2. The slot of a
            // held file keeps its default value, which the writing step does not read because it
            // is skipped.
            measured_index.append(i);
        }
    }
    // The schemes were read above: a file is opened once to learn it.
    QSet<QString> untaggable;
    // Kept by path because the check handed to _measure_all receives a path and no index. Missing
    // files land here too, but _measure_all tests for those first and gives them their own
    // message.
    for (int i = 0; i < total; ++i) {
        if (!schemes.at(i))
            untaggable.insert(input_files.at(i));
    }
    const auto taggable = [&untaggable](const QString &input) {
        return !untaggable.contains(input)
                   ? QString()
                   : QCoreApplication::translate("Engine", "Formato no soportado para escritura de metadatos: %1")
                         .arg(path_extension(input));
    };
    const std::vector<MeasurementResult> some =
        _measure_all(to_measure, taggable, progress_callback, kMeasureShare, scope.token());
    std::vector<MeasurementResult> measured(static_cast<std::size_t>(total));
    for (qsizetype k = 0; k < measured_index.size(); ++k)
        measured.at(std::size_t(measured_index.at(k))) = some.at(std::size_t(k));

    // Each file's gains against its own scheme's reference, lowered where
    // they would lift the true peak over the ceiling; an album's measured
    // over all its files' blocks together.
    const double ceiling = loudness_target(settings).true_peak_ceiling_dbtp;
    QList<std::optional<ReplayGainValues>> values(total);
    const auto reference = [&](int i) {
        return schemes.at(i) == LoudnessTagScheme::OpusR128 ? OPUS_R128_REFERENCE_LUFS : REPLAYGAIN_REFERENCE_LUFS;
    };
    for (const AlbumGroup &group : groups) {
        QList<const MeasurementResult *> parts;
        for (const int i : group.members)
            parts.append(&measured.at(std::size_t(i)));
        const LoudnessMeasurement album = settings.album ? measure_together(parts) : LoudnessMeasurement{};
        for (const int i : group.members) {
            const MeasurementResult &one = measured.at(std::size_t(i));
            // Its value stays empty, and the writing step reports the measuring message before it
            // looks at the value.
            if (!one.success)
                continue;
            // The files are passed one at a time, each with the same album measurement, because
            // the reference depends on the file: an album mixing Opus with other formats needs
            // gains against two references.
            values[i] = settings.album ? replaygain_album({one.measurement}, album, ceiling, reference(i)).constFirst()
                                       : replaygain_track(one.measurement, ceiling, reference(i));
        }
    }

    const BatchJob writing{
        .inputs = input_files,
        .jobs = m_runs.jobs(),
        .up_to_date = held,
        .skipped_message = QCoreApplication::translate(
            "Engine", "Ya tenía etiquetas de sonoridad para la misma referencia; se dejó como estaba."),
        .step =
            [&](int index, const ProgressCallback &, const CancelTokenPtr &operation) {
                // Asked before the file is touched, so that after a cancel the files still waiting
                // keep their tags.
                if (operation->is_cancelled())
                    return ProcessingResult{.message = cancelled_message()};
                const MeasurementResult &one = measured.at(std::size_t(index));
                if (!one.success)
                    return ProcessingResult{.message = one.message};
                const std::optional<ReplayGainValues> &gain = values.at(index);
                // This file was measured, yet no gain came out of it. That is told apart from a
                // failed measurement, which has returned its own message above.
                if (!gain)
                    return ProcessingResult{.message = QCoreApplication::translate(
                                                "Engine", "No hay sonoridad medible (silencio o menos de 0,4 s de "
                                                          "audio); no se escriben etiquetas ReplayGain.")};
                const QString &input = input_files.at(index);
                // The tags carry the gains as the loudness they stand for.
                const double ref = reference(index);
                // With a reference of -18 LUFS and a gain of -6.5 dB the tag carries -11.5 LUFS.
                // If the ceiling lowered a gain from +5 to +3 dB, it carries -21 and not the
                // measured -23: a writer that subtracts it from the reference gets the lowered
                // gain back.
                LoudnessTagValues tags{.track_lufs = ref - gain->track_gain_db, .track_peak = gain->track_peak};
                if (gain->album_gain_db) {
                    tags.album_lufs = ref - *gain->album_gain_db;
                    tags.album_peak = gain->album_peak;
                }
                const TagWriteResult written = write_loudness_tags(input, tags);
                if (!written.ok)
                    return ProcessingResult{.message = written.message};
                const LoudnessMeasurement &level = one.measurement;
                const bool opus = schemes.at(index) == LoudnessTagScheme::OpusR128;
                ProcessingResult done{.success = true, .output_path = input};
                if (opus)
                    done.message = gain->album_gain_db
                                       ? QCoreApplication::translate(
                                             "Engine", "Ganancias R128 de Opus escritas (referencia %1 LUFS): de pista "
                                                       "%2 dB y de álbum %3 dB; pico %4 dBTP.")
                                             .arg(format_level(ref), format_gain(gain->track_gain_db),
                                                  format_gain(*gain->album_gain_db), format_level(level.true_peak_dbtp))
                                       : QCoreApplication::translate(
                                             "Engine", "Ganancia R128 de Opus escrita (referencia %1 LUFS): de pista "
                                                       "%2 dB; pico %3 dBTP.")
                                             .arg(format_level(ref), format_gain(gain->track_gain_db),
                                                  format_level(level.true_peak_dbtp));
                else
                    done.message = gain->album_gain_db
                                       ? QCoreApplication::translate(
                                             "Engine", "ReplayGain escrito: ganancia de pista %1 dB y de álbum %2 dB, "
                                                       "pico %3 dBTP.")
                                             .arg(format_gain(gain->track_gain_db), format_gain(*gain->album_gain_db),
                                                  format_level(level.true_peak_dbtp))
                                       : QCoreApplication::translate(
                                             "Engine", "ReplayGain escrito: ganancia de pista %1 dB, pico %2 dBTP.")
                                             .arg(format_gain(gain->track_gain_db), format_level(level.true_peak_dbtp));
                // The track's and the album's gain may be lowered by different amounts; the
                // message names the larger one.
                const double lowered = std::max(gain->track_lowered_db, gain->album_lowered_db);
                if (lowered > 0.0)
                    done.message += QLatin1Char('\n') +
                                    QCoreApplication::translate("Engine",
                                                                "La ganancia se rebajó %1 dB para que el pico verdadero "
                                                                "no pase de %2 dBTP al aplicarla.")
                                        .arg(format_level(lowered), format_level(ceiling));
                if (!written.message.isEmpty())
                    done.message += QLatin1Char('\n') + written.message;
                // Before and after are the same because the audio is untouched: the gain takes
                // effect only when a player applies it. The album's gain is reported when there is
                // one, else the track's.
                done.loudness = LoudnessOutcome{.mode = QStringLiteral("replaygain"),
                                                .before_lufs = level.integrated_lufs,
                                                .before_true_peak_dbtp = level.true_peak_dbtp,
                                                .after_lufs = level.integrated_lufs,
                                                .true_peak_dbtp = level.true_peak_dbtp,
                                                .gain_db = gain->album_gain_db.value_or(gain->track_gain_db),
                                                .explanation = done.message};
                return done;
            },
    };
    // Continues where the measuring ended: half of the writing shows as 90 + 5 = 95 percent.
    const ProgressCallback rest = [&](int percent, const QString &line) {
        if (progress_callback)
            progress_callback(kMeasureShare + percent * (100 - kMeasureShare) / 100, line);
    };
    ProcessingResult result = run_batch(writing, rest, events, scope.token());
    result.message = batch_message(
        result,
        [](int count) {
            return QCoreApplication::translate("Engine", "Etiquetas ReplayGain escritas en %n archivo(s)", nullptr, count);
        },
        QCoreApplication::translate("Engine", "No se pudieron escribir etiquetas ReplayGain en ningún archivo"),
        [](int count) {
            return QCoreApplication::translate(
                "Engine", "%n archivo(s) ya tenían etiquetas de sonoridad para la misma referencia y se dejaron como estaban",
                nullptr, count);
        });
    return result;
}

// Normalizes each album with one gain for all its files. The gains are settled here before any
// file is encoded, and each file's plan receives its own measurement together with its album's
// gain, so prepare does not measure the input again.
ProcessingResult VolumeEngine::_album_volume_batch(const QStringList &input_files, const VolumeSettings &settings,
                                                      const QStringList &targets,
                                                      const ProgressCallback &progress_callback,
                                                      const CancelTokenPtr &token, const BatchEvents &events) const
{
    const CancelScope scope(m_ffmpeg, token);
    const QString refusal = _volume_refusal(settings);
    const int total = int(input_files.size());

    // First every file is measured, through the same pool; only then is the
    // album's gain known. The measuring takes the first half of the bar.
    std::vector<MeasurementResult> measured(total);
    // With refused settings the measuring is skipped, as no file will be run. The vector already
    // has one entry per input, so the indexing below holds in that case too.
    if (refusal.isEmpty())
        measured = _measure_all(input_files, {}, progress_callback, 50, scope.token());

    // One gain per album, each album measured as one programme.
    const LoudnessTarget goal = loudness_target(settings);
    const QList<AlbumGroup> groups = album_groups(input_files, settings.grouping);
    QList<AlbumGain> albums;
    std::vector<qsizetype> album_of(std::size_t(total), 0);
    for (const AlbumGroup &group : groups) {
        QList<const MeasurementResult *> members;
        for (const int i : group.members) {
            members.append(&measured.at(std::size_t(i)));
            // The size before the append is the index that the gain added after this loop will
            // have; the append has to stay behind the loop.
            album_of.at(std::size_t(i)) = albums.size();
        }
        albums.append(decide_album_gain(measure_together(members), goal));
    }
    QHash<QString, int> index_of;
    // Runs backwards because insert replaces an earlier entry: a path given twice keeps its first
    // place, so a, b, a maps a to 0.
    for (int i = total - 1; i >= 0; --i)
        index_of.insert(input_files.at(i), i);

    // The second half of the bar: 40 percent of the encoding shows as 70.
    const ProgressCallback second_half = [&](int percent, const QString &line) {
        if (progress_callback)
            progress_callback(50 + percent / 2, line);
    };
    ProcessingResult result = m_runs.run_file_batch(
        {.inputs = input_files,
         .targets = targets,
         .plan =
             [&](int, const QString &input, const QString &target, double duration) {
                 return _plan_volume(input, settings, target, duration,
                                     AlbumMember{.measured = measured.at(std::size_t(index_of.value(input))),
                                                 .album = albums.at(album_of.at(std::size_t(index_of.value(input))))});
             },
         .all_done =
             [](int count) {
                 return QCoreApplication::translate("Engine", "Procesado(s) %n archivo(s)", nullptr, count);
             },
         .none_done = QCoreApplication::translate("Engine", "No se pudo ajustar el volumen de ningún archivo"),
         .refusal = refusal},
        second_half, scope.token(), events);
    // Left out after a cancel, and after a refusal, when no album was measured and there is no
    // gain to describe.
    if (result.files_cancelled == 0 && refusal.isEmpty()) {
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const QString line = describe_album_gain(albums.at(g), goal);
            // The album's name is put in front only where it tells albums apart: with a single
            // group, or one without a name, the line stands alone.
            result.message += QLatin1Char('\n') +
                              (groups.size() > 1 && !groups.at(g).name.isEmpty() ? file_error_line(groups.at(g).name, line)
                                                                                 : line);
        }
        result.message += loudness_lines(result.files);
    }
    return result;
}

}  // namespace kelvanta
