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
#include "core/tags/tag_writer.h"
#include "core/tags/tags.h"

#include <QCoreApplication>
#include <QHash>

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
    return QStringLiteral("volume=") + number_text(gain_db) + QStringLiteral("dB");
}

QString gain_mode_name(GainMode mode)
{
    switch (mode) {
    case GainMode::Linear: return QStringLiteral("linear");
    case GainMode::Dynamic: return QStringLiteral("dynamic");
    case GainMode::PeakLimited: return QStringLiteral("peak_limited");
    case GainMode::Unchanged: break;
    }
    return QStringLiteral("unchanged");
}

// The figures a decision leads to. A linear gain moves loudness and true
// peak by exactly the gain; a dynamic pass's result is measured afterwards
// and until then holds what loudnorm aims at.
LoudnessOutcome loudness_outcome(const LoudnessMeasurement &before, const GainDecision &decision)
{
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
    QString lines;
    for (const FileReport &file : files) {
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

}  // namespace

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
                const double duration = shape.duration > 0.0 ? shape.duration : known_duration;
                // Rate and channels stay the input's where the encoder takes
                // them; the bit rate is one it takes for them. A dynamic pass
                // hands on 192 kHz audio, which the explicit rate also undoes.
                // A change to what the user chose, or channels the format
                // cannot hold, is worth a word.
                const ResolvedEncoderSettings encoder = nearest_valid(
                    settings.output_format, {.bitrate = settings.bitrate}, shape.sample_rate, shape.channels);

                PreparedRun prepared{.duration = duration, .notes = encoder.requested_changes};
                QString filter;
                if (album) {
                    // Measured with the whole album beforehand.
                    if (!album->measured.success)
                        return PreparedRun{.refusal = album->measured.message};
                    const LoudnessMeasurement &before = album->measured.measurement;
                    const double gain = album->album.valid ? album->album.gain_db : 0.0;
                    filter = album->album.filter;
                    if (prepared.duration <= 0.0)
                        prepared.duration = before.duration;
                    prepared.loudness = LoudnessOutcome{
                        .mode = QStringLiteral("album"),
                        .before_lufs = before.integrated_lufs,
                        .before_true_peak_dbtp = before.true_peak_dbtp,
                        .after_lufs = before.integrated_lufs + gain,
                        .true_peak_dbtp = before.true_peak_dbtp + gain,
                        .gain_db = gain,
                        .explanation = describe_album_gain(album->album,
                                                           LoudnessTarget{.integrated_lufs = settings.target_lufs})};
                    prepared.loudness_in_message = true;
                    prepared.notes.prepend(prepared.loudness->explanation);
                } else if (settings.normalize) {
                    const LoudnessTarget goal{.integrated_lufs = settings.target_lufs};
                    const MeasurementResult measured = measure_loudness(
                        m_ffmpeg, input_path, scaled_progress(progress, 0, kMeasurePassShare), operation, duration);
                    if (!measured.success)
                        return PreparedRun{.refusal = measured.message};
                    const LoudnessMeasurement &before = measured.measurement;
                    const GainDecision decision = decide_gain(before, goal);
                    filter = decision.filter;
                    if (prepared.duration <= 0.0)
                        prepared.duration = before.duration;
                    prepared.run_progress_from = kMeasurePassShare;
                    prepared.loudness = loudness_outcome(before, decision);
                    prepared.loudness_in_message = true;
                    // Only a dynamic pass leaves the result's figures unknown.
                    prepared.measure_output = decision.mode == GainMode::Dynamic;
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
                    const ClipCheck clip = check_clipping(before.true_peak_dbtp, settings.gain_db);
                    const QString clip_text = describe_clip_check(clip, settings.gain_db);
                    if (clip.clips())
                        return PreparedRun{.refusal = clip_text};
                    if (!clip_text.isEmpty())
                        prepared.notes.prepend(clip_text);
                    filter = volume_filter_text(settings.gain_db);
                    prepared.run_progress_from = kMeasurePassShare;
                    prepared.loudness = LoudnessOutcome{
                        .mode = QStringLiteral("gain"),
                        .before_lufs = before.integrated_lufs,
                        .before_true_peak_dbtp = before.true_peak_dbtp,
                        .after_lufs = before.has_integrated() ? before.integrated_lufs + settings.gain_db
                                                              : before.integrated_lufs,
                        .true_peak_dbtp = before.true_peak_dbtp + settings.gain_db,
                        .gain_db = settings.gain_db};
                } else if (settings.gain_db != 0.0) {
                    filter = volume_filter_text(settings.gain_db);
                }

                prepared.args = QStringList{QStringLiteral("-i"), tool_path(input_path)};
                prepared.args << stream_map_args(settings.output_format);
                if (!filter.isEmpty())
                    prepared.args << QStringLiteral("-af") << filter;
                prepared.args << encoder_args(settings.output_format, encoder.settings)
                              << container_args(settings.output_format);
                return prepared;
            },
        .completion_text = QCoreApplication::translate("Engine", "Ajuste de volumen completado"),
        .tag_source = input_path,
        // ReplayGain values describe the level of the audio they were
        // measured on: once that level changes they would be applied again.
        .dropped_tags = settings.normalize || settings.gain_db != 0.0 ? REPLAYGAIN_TAG_NAMES : QStringList(),
        .made_from = input_path,
        .output_format = settings.output_format,
    };
}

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
    if (settings.replaygain) {
        // One file's tags: the batch of one, told as that file's own result.
        const ProcessingResult batch = _replaygain_batch({input_path}, settings, progress_callback, token, {});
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
    if (settings.normalize && settings.album)
        return _album_volume_batch(input_files, settings, planned, progress_callback, token, events);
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
    if (settings.normalize && result.files_cancelled == 0)
        result.message += loudness_lines(result.files);
    return result;
}

std::vector<MeasurementResult> VolumeEngine::_measure_all(const QStringList &inputs,
                                                             const std::function<QString(const QString &)> &check,
                                                             const ProgressCallback &progress_callback, int share,
                                                             const CancelTokenPtr &token) const
{
    std::vector<MeasurementResult> measured(std::size_t(inputs.size()));
    QList<double> durations;
    for (const QString &input : inputs) {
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
                if (!is_regular_file(input)) {
                    one.message = input_refusal_message(input);
                } else if (!refusal.isEmpty()) {
                    one.message = refusal;
                } else {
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
    const ProgressCallback scaled = [&](int percent, const QString &line) {
        if (progress_callback)
            progress_callback(percent * share / 100, line);
    };
    run_batch(measuring, scaled, {}, token);
    return measured;
}

ProcessingResult VolumeEngine::_replaygain_batch(const QStringList &input_files, const VolumeSettings &settings,
                                                     const ProgressCallback &progress_callback,
                                                     const CancelTokenPtr &token, const BatchEvents &events) const
{
    const CancelScope scope(m_ffmpeg, token);
    // Measuring is nearly all the work; writing the tags, the rest.
    constexpr int kMeasureShare = 90;
    const auto taggable = [](const QString &input) {
        return tag_format_for_path(input)
                   ? QString()
                   : QCoreApplication::translate("Engine", "Formato no soportado para escritura de metadatos: %1")
                         .arg(path_extension(input));
    };
    const std::vector<MeasurementResult> measured =
        _measure_all(input_files, taggable, progress_callback, kMeasureShare, scope.token());

    QList<std::optional<ReplayGainValues>> values;
    if (settings.album) {
        QList<LoudnessMeasurement> tracks;
        for (const MeasurementResult &one : measured)
            tracks.append(one.success ? one.measurement : LoudnessMeasurement{});
        values = replaygain_album(tracks);
    } else {
        for (const MeasurementResult &one : measured)
            values.append(one.success ? replaygain_track(one.measurement) : std::nullopt);
    }

    const BatchJob writing{
        .inputs = input_files,
        .jobs = m_runs.jobs(),
        .step =
            [&](int index, const ProgressCallback &, const CancelTokenPtr &operation) {
                if (operation->is_cancelled())
                    return ProcessingResult{.message = cancelled_message()};
                const MeasurementResult &one = measured.at(std::size_t(index));
                if (!one.success)
                    return ProcessingResult{.message = one.message};
                const std::optional<ReplayGainValues> &gain = values.at(index);
                if (!gain)
                    return ProcessingResult{.message = QCoreApplication::translate(
                                                "Engine", "No hay sonoridad medible (silencio o menos de 0,4 s de "
                                                          "audio); no se escriben etiquetas ReplayGain.")};
                const QString &input = input_files.at(index);
                const TagWriteResult written = write_tags_safely(input, TagEdit{.other_fields = replaygain_tags(*gain)});
                if (!written.ok)
                    return ProcessingResult{.message = written.message};
                const LoudnessMeasurement &level = one.measurement;
                ProcessingResult done{.success = true, .output_path = input};
                done.message = gain->album_gain_db
                                   ? QCoreApplication::translate(
                                         "Engine", "ReplayGain escrito: ganancia de pista %1 dB y de álbum %2 dB, "
                                                   "pico %3 dBTP.")
                                         .arg(format_gain(gain->track_gain_db), format_gain(*gain->album_gain_db),
                                              format_level(level.true_peak_dbtp))
                                   : QCoreApplication::translate(
                                         "Engine", "ReplayGain escrito: ganancia de pista %1 dB, pico %2 dBTP.")
                                         .arg(format_gain(gain->track_gain_db), format_level(level.true_peak_dbtp));
                if (!written.message.isEmpty())
                    done.message += QLatin1Char('\n') + written.message;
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
        QCoreApplication::translate("Engine", "No se pudieron escribir etiquetas ReplayGain en ningún archivo"));
    return result;
}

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
    if (refusal.isEmpty())
        measured = _measure_all(input_files, {}, progress_callback, 50, scope.token());

    QList<LoudnessMeasurement> members;
    for (const MeasurementResult &one : measured) {
        if (one.success)
            members.append(one.measurement);
    }
    const LoudnessTarget goal{.integrated_lufs = settings.target_lufs};
    const AlbumGain album = decide_album_gain(members, goal);
    QHash<QString, int> index_of;
    for (int i = total - 1; i >= 0; --i)
        index_of.insert(input_files.at(i), i);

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
                                                 .album = album});
             },
         .all_done =
             [](int count) {
                 return QCoreApplication::translate("Engine", "Procesado(s) %n archivo(s)", nullptr, count);
             },
         .none_done = QCoreApplication::translate("Engine", "No se pudo ajustar el volumen de ningún archivo"),
         .refusal = refusal},
        second_half, scope.token(), events);
    if (result.files_cancelled == 0 && refusal.isEmpty())
        result.message += QLatin1Char('\n') + describe_album_gain(album, goal) + loudness_lines(result.files);
    return result;
}

}  // namespace kelvanta
