#include "core/operations/conversion_engine.h"

#include "core/audio/encoders.h"
#include "core/audio/loudness.h"
#include "core/base/messages.h"
#include "core/base/progress_text.h"
#include "core/ffmpeg/probe_service.h"
#include "core/ffmpeg/run_failure.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"
#include "core/operations/batch.h"
#include "core/operations/output_check.h"
#include "core/planning/conversion_planner.h"
#include "core/planning/name_pattern.h"
#include "core/planning/output_names.h"
#include "core/tags/tag_writer.h"
#include "core/tags/tags.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <vector>

namespace kelvanta {

namespace {

// Messages are translated when they are made, never once at start: the
// language can change while the program runs.
QString completed_text()
{
    return QCoreApplication::translate("Engine", "Completado");
}

// The first `count` characters (code points, not UTF-16 units) of text.
QString first_characters(const QString &text, qsizetype count)
{
    qsizetype units = 0;
    for (qsizetype seen = 0; seen < count && units < text.size(); ++seen)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

QString ffmpeg_error_message(const CommandResult &result)
{
    // Ended from outside (SIGINT or SIGTERM), FFmpeg exits with 255 and
    // says nothing; its code is then all there is to tell.
    if (result.stderr_text.trimmed().isEmpty())
        return QCoreApplication::translate("Engine",
                                           "FFmpeg se detuvo con el código de salida %1 sin indicar el motivo. "
                                           "Puede que otro programa lo haya interrumpido.")
            .arg(result.returncode);
    // "[mp3 @ 0x55a4bc29a180] " names FFmpeg's internal object at an address:
    // noise to a reader, and it eats into the characters kept.
    // A stream map that matches nothing: the input has no audio at all.
    if (found_no_audio_stream(result))
        return no_audio_stream_message();
    static const QRegularExpression log_context(QStringLiteral("\\[[^\\]\\n]* @ 0x[0-9a-fA-F]+\\] "));
    QString text = result.stderr_text;
    text.remove(log_context);
    return QCoreApplication::translate("Engine", "Error de FFmpeg: %1").arg(first_characters(text, 500));
}

QString no_audio_track_text()
{
    return QCoreApplication::translate("Engine", "El video no contiene pista de audio");
}

using safe_output::folder_of;
using safe_output::is_regular_file;
using safe_output::tool_path;

struct AudioShape {
    double duration = 0.0;
    int sample_rate = 0;
    int channels = 0;
    int audio_streams = -1;  // -1: unknown
    QList<double> stream_durations;  // of each audio stream; 0 where unknown
    QList<int> stream_rates;         // likewise their sample rates
    QList<int> stream_channels;      // and channel counts
};

// Duration, rate and channel count of a file's first audio stream from one
// FFprobe run; zeros for what cannot be read.
AudioShape probe_shape(const ProbeService &probe, const QString &path, const CancelTokenPtr &token)
{
    try {
        if (const auto info = probe.probe_audio(path, token)) {
            AudioShape shape{.duration = info->duration,
                             .sample_rate = info->sample_rate,
                             .channels = info->channels,
                             .audio_streams = int(info->audio_streams.size())};
            for (const QVariantMap &stream : info->audio_streams) {
                shape.stream_durations.append(stream.value(QStringLiteral("duration")).toString().toDouble());
                shape.stream_rates.append(stream.value(QStringLiteral("sample_rate")).toString().toInt());
                shape.stream_channels.append(stream.value(QStringLiteral("channels")).toInt());
            }
            return shape;
        }
    } catch (const ProbeValueError &) {
        // An odd value elsewhere in the description; the duration alone
        // has its own fallback.
        return {.duration = probe.get_duration(path, token)};
    }
    return {};
}

// The shape of a file's audio, read in-process where the tags library
// measures the format, else from one FFprobe run. The stream count stays
// unknown on the in-process path: callers that need it probe.
AudioShape input_shape(const ProbeService &probe, const QString &path, const CancelTokenPtr &token)
{
    if (const std::optional<AudioProperties> read = read_audio_properties(path))
        return {.duration = read->duration, .sample_rate = read->sample_rate, .channels = read->channels};
    return probe_shape(probe, path, token);
}

struct CarriedTags {
    QString path;     // the file that is to replace the target
    QString warning;  // not empty: the tags could not be carried
};

// Gives the checked output the tags and cover of `source`, in every format
// TagLib writes. FFmpeg alone would lose the cover into Ogg and the title
// into ADTS, and re-encode pictures. TagLib writes in place, and a write that
// fails halfway could damage the audio already checked, so the tags go into
// a clone (copy-on-write where the file system can) that takes the place of
// the output only once the write succeeded.
CarriedTags carry_tags(const QString &source, const QString &output, const QString &target,
                       const QStringList &left_out)
{
    // With nothing to carry, the clone and the rewrite would buy nothing.
    if (source.isEmpty() || !tag_format_for_path(source) || !tag_format_for_path(target) ||
        !has_tags_to_carry(source))
        return {.path = output};
    const QString clone = safe_output::create_temp_path(target);
    QString problem;
    if (safe_output::clone_file(output, clone, &problem)) {
        problem = copy_tags(source, clone, left_out);
        if (problem.isEmpty()) {
            safe_output::remove_file(output);
            return {.path = clone};
        }
    }
    qCWarning(lcFfmpeg).noquote() << "Cannot carry the tags of" << source << "to" << target << problem;
    safe_output::remove_file(clone);
    return {.path = output,
            .warning = QCoreApplication::translate("Engine", "No se pudieron copiar las etiquetas de %1 al archivo nuevo.")
                           .arg(path_name(source))};
}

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

// ---------------------------------------------------------------- planning

bool ConversionEngine::_check_output_collision(const QString &output_path, bool overwrite)
{
    return overwrite || !safe_output::exists(output_path);
}

// ---------------------------------------------------------------- skeleton

namespace {

// The most audio, in seconds, one FFmpeg child converts for several files.
// Starting a child costs about as much as encoding ten seconds of audio:
// beyond a few minutes sharing one saves little, and a cancel or a child
// that must be run again file by file would lose more.
constexpr double kSharedChildSeconds = 300.0;

// Why nothing may be written to `target` (it exists and overwrite is off, or
// its folder cannot be made); empty when it may. Makes the folder.
QString unwritable_target(const QString &target, bool overwrite)
{
    if (!ConversionEngine::_check_output_collision(target, overwrite))
        return already_exists_message(target);
    const QString folder = folder_of(safe_output::resolve_target(target));
    QString folder_error;
    if (!safe_output::create_folder(folder, &folder_error)) {
        qCWarning(lcFfmpeg).noquote() << "Cannot create" << folder << folder_error;
        return folder_failed_message(QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
    }
    return {};
}

}  // namespace

ProcessingResult ConversionEngine::_run_planned(const PlannedRun &run, const ProgressCallback &progress_callback,
                                                const CancelTokenPtr &token) const
{
    ProcessingResult result;
    if (token->is_cancelled())
        return {.message = cancelled_message()};
    if (!run.target_checked_after_prepare) {
        if (const QString refusal = unwritable_target(run.target, run.overwrite); !refusal.isEmpty())
            return {.message = refusal};
    }

    QString temp_path = safe_output::create_temp_path(run.target);
    bool clean_up = true;
    // FFmpeg's own progress lines become "2 de 5 · name · 0:12 / 3:45".
    const QString shown_name = run.name_shown();
    double shown_duration = run.known_duration;
    const ProgressCallback told =
        progress_callback ? ProgressCallback([&](int percent, const QString &line) {
            progress_callback(percent, file_progress_line({.number = run.number,
                                                           .total = run.total,
                                                           .name = shown_name,
                                                           .position = reported_position(line),
                                                           .duration = shown_duration}));
        })
                          : ProgressCallback();
    try {
        const Prepared prepared = run.prepare(token, told);
        if (prepared.duration > 0.0)
            shown_duration = prepared.duration;
        if (token->is_cancelled()) {
            result.message = cancelled_message();
        } else if (!prepared.refusal.isEmpty()) {
            result.message = prepared.refusal;
        } else if (const QString refusal = run.target_checked_after_prepare
                                               ? unwritable_target(run.target, run.overwrite)
                                               : QString();
                   !refusal.isEmpty()) {
            result.message = refusal;
        } else {
            // A pass before this run, and a measurement of the output after
            // it, share the one bar with it.
            constexpr int kOutputMeasureFrom = 95;
            const int run_to = prepared.measure_output ? kOutputMeasureFrom : 100;
            const ProgressCallback run_progress =
                prepared.run_progress_from > 0 || prepared.measure_output
                    ? scaled_progress(told, prepared.run_progress_from, run_to)
                    : told;
            const CommandResult ran = m_ffmpeg.run_ffmpeg(prepared.args + QStringList{temp_path}, run_progress,
                                                          prepared.duration, -1.0, token);
            if (ran.returncode != 0) {
                // The runner's own reason for an absent FFmpeg is not for users.
                result.message = m_ffmpeg.available() ? run_failure_message(ran, run.target, m_ffmpeg.stall_limit())
                                                      : ffmpeg_missing_message();
                if (result.message.isEmpty())
                    result.message = run.failure_message ? run.failure_message(ran) : ffmpeg_error_message(ran);
            } else {
                result = _finish_run(run, prepared, temp_path, ran, told, run_to, clean_up, token);
            }
        }
    } catch (const FFmpegCancelled &) {
        result.message = cancelled_message();
    } catch (const std::exception &error) {
        qCWarning(lcFfmpeg).noquote() << "Unexpected error:" << QString::fromLocal8Bit(error.what());
        result.message = internal_error_message();
    } catch (...) {
        result.message = internal_error_message();
    }
    if (clean_up)
        safe_output::remove_file(temp_path);
    else if (result.success && run.report_completed && progress_callback)
        progress_callback(100, completed_text());
    return result;
}

ProcessingResult ConversionEngine::_finish_run(const PlannedRun &run, const Prepared &prepared, QString &temp_path,
                                               const CommandResult &ran, const ProgressCallback &told,
                                               int measure_from, bool &clean_up, const CancelTokenPtr &token) const
{
    ProcessingResult result;
    const OutputCheck check =
        check_output(m_ffmpeg, temp_path, run.target,
                     {.duration = prepared.check_duration ? prepared.duration : 0.0,
                      .format = run.output_format},
                     ran, token);
    std::optional<LoudnessOutcome> loudness = prepared.loudness;
    if (check.ok && !token->is_cancelled() && prepared.measure_output && loudness) {
        const MeasurementResult after =
            measure_loudness(m_ffmpeg, temp_path, scaled_progress(told, measure_from, 100), token,
                             prepared.duration);
        if (after.success) {
            loudness->after_lufs = after.measurement.integrated_lufs;
            loudness->true_peak_dbtp = after.measurement.true_peak_dbtp;
            loudness->after_measured = true;
        }
    }
    if (token->is_cancelled()) {
        result.message = cancelled_message();
    } else if (!check.ok) {
        result.message = check.message;
    } else {
        const CarriedTags tags = carry_tags(run.tag_source, temp_path, run.target, run.dropped_tags);
        temp_path = tags.path;
        if (!run.made_from.isEmpty())
            safe_output::mark_made_from(temp_path, run.target, run.made_from);
        const safe_output::ReplaceOutcome replaced = safe_output::replace(temp_path, run.target);
        clean_up = false;
        if (!replaced.ok) {
            qCWarning(lcFfmpeg).noquote() << "Cannot replace" << run.target << replaced.error;
            result.message =
                replaced.disk_full ? disk_full_message(run.target)
                                   : replace_failed_message(run.target, replaced.error_number);
        } else {
            result.success = true;
            result.output_path = run.target;
            result.files_completed = run.files_completed;
            result.message = run.completion_text;
            result.loudness = loudness;
            if (loudness && prepared.loudness_in_message)
                result.message += QLatin1Char('\n') + loudness_summary(loudness->before_lufs,
                                                                       loudness->after_lufs,
                                                                       loudness->true_peak_dbtp);
            for (const QString &note : prepared.notes)
                result.message += QLatin1Char('\n') + note;
            if (replaced.other_links > 0)
                result.message += QLatin1Char('\n') + other_links_note(run.target, replaced.other_links);
            if (!check.warning.isEmpty())
                result.message += QLatin1Char('\n') + check.warning;
            if (!tags.warning.isEmpty())
                result.message += QLatin1Char('\n') + tags.warning;
            result.warned = !check.warning.isEmpty() || !tags.warning.isEmpty();
        }
    }
    return result;
}

std::vector<ProcessingResult> ConversionEngine::_run_shared(const QList<PlannedRun> &runs, const GroupProgress &progress,
                                                            const QList<int> &indices,
                                                            const CancelTokenPtr &token) const
{
    const qsizetype count = runs.size();
    std::vector<ProcessingResult> results(count);
    std::vector<Prepared> prepared(count);
    const auto told = [&](qsizetype k) {
        return progress ? ProgressCallback([&progress, index = indices.at(k)](int percent, const QString &line) {
            progress(index, percent, line);
        })
                        : ProgressCallback();
    };

    // Each run's own checks and planning first; a run that cannot share
    // the child after all is done on its own afterwards.
    QList<qsizetype> shared;
    QList<qsizetype> alone;
    for (qsizetype k = 0; k < count; ++k) {
        const PlannedRun &run = runs.at(k);
        if (token->is_cancelled()) {
            results[k] = {.message = cancelled_message()};
            continue;
        }
        if (const QString refusal = unwritable_target(run.target, run.overwrite); !refusal.isEmpty()) {
            results[k] = {.message = refusal};
            continue;
        }
        try {
            prepared[k] = run.prepare(token, {});
        } catch (const FFmpegCancelled &) {
            results[k] = {.message = cancelled_message()};
            continue;
        }
        if (!prepared[k].refusal.isEmpty())
            results[k] = {.message = prepared[k].refusal};
        else if (prepared[k].shared_output_args && prepared[k].run_progress_from == 0 && !prepared[k].measure_output)
            shared.append(k);
        else
            alone.append(k);
    }

    if (shared.size() < 2) {
        alone += shared;
    } else {
        QStringList args;
        double longest = 0.0;
        for (qsizetype k : std::as_const(shared)) {
            args << QStringLiteral("-i") << tool_path(prepared[k].shared_input);
            longest = std::max(longest, prepared[k].duration);
        }
        QStringList temps;
        for (qsizetype j = 0; j < shared.size(); ++j) {
            const qsizetype k = shared.at(j);
            temps.append(safe_output::create_temp_path(runs.at(k).target));
            args << prepared[k].shared_output_args(static_cast<int>(j)) << temps.last();
        }
        // The child reports one position, that of the outputs still being
        // written: FFmpeg writes them side by side, so each file is that
        // far along until its own end.
        const ProgressCallback each = progress ? ProgressCallback([&](int, const QString &line) {
            const double position = reported_position(line);
            if (position < 0.0)
                return;
            for (qsizetype k : std::as_const(shared)) {
                const PlannedRun &run = runs.at(k);
                const double duration = prepared[k].duration;
                if (!(duration > 0.0))
                    continue;
                const double reached = std::min(position, duration);
                progress(indices.at(k), std::min(99, static_cast<int>(reached / duration * 100.0)),
                         file_progress_line({.number = run.number,
                                             .total = run.total,
                                             .name = run.name_shown(),
                                             .position = reached,
                                             .duration = duration}));
            }
        })
                                               : ProgressCallback();
        CommandResult ran;
        bool cancelled = false;
        try {
            ran = m_ffmpeg.run_ffmpeg(args, each, longest, -1.0, token);
        } catch (const FFmpegCancelled &) {
            cancelled = true;
        }
        if (cancelled || token->is_cancelled()) {
            for (qsizetype j = 0; j < shared.size(); ++j) {
                safe_output::remove_file(temps.at(j));
                results[shared.at(j)] = {.message = cancelled_message()};
            }
        } else if (ran.returncode == 0 && ran.stderr_text.trimmed().isEmpty()) {
            // The child's last position is that of its longest file; each
            // output's own headers say how long it is.
            CommandResult own = ran;
            own.out_time = -1.0;
            for (qsizetype j = 0; j < shared.size(); ++j) {
                const qsizetype k = shared.at(j);
                QString temp_path = temps.at(j);
                bool clean_up = true;
                try {
                    results[k] = _finish_run(runs.at(k), prepared[k], temp_path, own, told(k), 100, clean_up, token);
                } catch (const FFmpegCancelled &) {
                    results[k] = {.message = cancelled_message()};
                } catch (const std::exception &error) {
                    qCWarning(lcFfmpeg).noquote() << "Unexpected error:" << QString::fromLocal8Bit(error.what());
                    results[k] = {.message = internal_error_message()};
                }
                if (clean_up)
                    safe_output::remove_file(temp_path);
                else if (results[k].success && runs.at(k).report_completed && progress)
                    progress(indices.at(k), 100, completed_text());
            }
        } else {
            // Which input FFmpeg stumbled on, and what it said of each, is
            // only known file by file.
            qCInfo(lcFfmpeg).noquote() << "A run shared by" << shared.size()
                                       << "files did not end cleanly; running them one by one";
            for (const QString &temp : std::as_const(temps))
                safe_output::remove_file(temp);
            alone += shared;
        }
    }

    std::sort(alone.begin(), alone.end());
    for (qsizetype k : std::as_const(alone))
        results[k] = _run_planned(runs.at(k), told(k), token);
    return results;
}

ProcessingResult ConversionEngine::_run_single_file(const QString &input_path, const std::function<QString()> &check,
                                                    const std::function<PlannedRun()> &plan,
                                                    const ProgressCallback &progress_callback,
                                                    const CancelTokenPtr &token) const
{
    if (!is_regular_file(input_path))
        return {.message = input_refusal_message(input_path)};
    if (check) {
        const QString refusal = check();
        if (!refusal.isEmpty())
            return {.message = refusal};
    }
    const CancelScope scope(m_ffmpeg, token);
    try {
        return _run_planned(plan(), progress_callback, scope.token());
    } catch (const std::exception &error) {
        qCWarning(lcFfmpeg).noquote() << "Unexpected error:" << QString::fromLocal8Bit(error.what());
        return {.message = internal_error_message()};
    }
}

// ---------------------------------------------------------------- conversion

ConversionEngine::PlannedRun ConversionEngine::_plan_conversion(const QString &input_path,
                                                               const ConversionSettings &settings,
                                                               const QString &target, double known_duration) const
{
    return PlannedRun{
        .target = target,
        .overwrite = settings.overwrite,
        .prepare =
            [this, input_path, settings, known_duration](const CancelTokenPtr &operation, const ProgressCallback &) {
                const AudioShape shape = input_shape(m_probe, input_path, operation);
                const ResolvedEncoderSettings encoder = nearest_valid(settings.output_format,
                                                                     {.sample_rate = settings.sample_rate,
                                                                      .channels = settings.channels,
                                                                      .bitrate = settings.bitrate,
                                                                      .vbr_quality = settings.vbr_quality,
                                                                      .compression_level = settings.compression_level},
                                                                     shape.sample_rate, shape.channels);
                const AudioFormat format = settings.output_format;
                const QStringList encoding = encoder_args(format, encoder.settings) + container_args(format);
                QStringList args{QStringLiteral("-i"), tool_path(input_path)};
                args << stream_map_args(format) << encoding;
                return Prepared{
                    .args = args,
                    .duration = shape.duration > 0.0 ? shape.duration : known_duration,
                    .notes = encoder.requested_changes,
                    .shared_input = input_path,
                    .shared_output_args =
                        [format, encoding](int input) {
                            // With one input FFmpeg takes its tags and
                            // chapters and leaves out its creation time;
                            // among several, each output says so of its own.
                            const QString number = QString::number(input);
                            return stream_map_args(format, input) +
                                   QStringList{QStringLiteral("-map_metadata"), number,
                                               QStringLiteral("-map_chapters"), number,
                                               QStringLiteral("-metadata"), QStringLiteral("creation_time=")} +
                                   encoding;
                        },
                };
            },
        .completion_text = QCoreApplication::translate("Engine", "Conversión completada"),
        .report_completed = true,
        .tag_source = input_path,
        .made_from = input_path,
        .output_format = settings.output_format,
    };
}

ProcessingResult ConversionEngine::convert_file(const QString &input_path, const ConversionSettings &settings,
                                                const ProgressCallback &progress_callback,
                                                const CancelTokenPtr &token) const
{
    return _run_single_file(
        input_path, {},
        [&] {
            // Never over the input itself, even with overwrite on.
            const QString target = distinct_outputs({input_path}, {build_output_path(input_path, settings)}).first();
            return _plan_conversion(input_path, settings, target, 0.0);
        },
        progress_callback, token);
}

ProcessingResult ConversionEngine::_run_file_batch(const FileBatch &batch, const ProgressCallback &progress_callback,
                                                   const CancelTokenPtr &token, const BatchEvents &events) const
{
    const CancelScope scope(m_ffmpeg, token);
    const QStringList targets = batch.targets_distinct ? batch.targets : distinct_outputs(batch.inputs, batch.targets);
    // Lengths read in-process weigh the files for progress and spare each
    // file's run a second read; the others are probed in their own step.
    // Skipped files are not opened at all.
    QList<double> durations;
    durations.reserve(batch.inputs.size());
    for (qsizetype i = 0; i < batch.inputs.size(); ++i) {
        const QString &input = batch.inputs.at(i);
        const std::optional<AudioProperties> read =
            batch.up_to_date.value(i).isEmpty() && is_regular_file(input) ? read_audio_properties(input)
                                                                          : std::nullopt;
        durations.append(read ? read->duration : 0.0);
    }
    const auto planned = [&](int index) {
        PlannedRun run = batch.plan(index, batch.inputs.at(index), targets.at(index), durations.at(index));
        run.number = index + 1;
        run.total = static_cast<int>(batch.inputs.size());
        if (run.known_duration <= 0.0)
            run.known_duration = durations.at(index);
        return run;
    };
    BatchJob job{
        .inputs = batch.inputs,
        .weights = durations,
        .jobs = m_jobs.load(),
        .up_to_date = batch.up_to_date,
        .step =
            [&](int index, const ProgressCallback &progress, const CancelTokenPtr &operation) {
                const QString &input = batch.inputs.at(index);
                if (!batch.refusal.isEmpty())
                    return ProcessingResult{.message = batch.refusal};
                if (!is_regular_file(input))
                    return ProcessingResult{.message = input_refusal_message(input)};
                return _run_planned(planned(index), progress, operation);
            },
    };
    if (batch.shared_children && batch.refusal.isEmpty()) {
        // Files read in-process are audio files whose length is known: one
        // child can convert several of them, sparing each its own start.
        job.groupable.reserve(durations.size());
        for (double duration : std::as_const(durations))
            job.groupable.append(duration > 0.0);
        job.group_weight_limit = kSharedChildSeconds;
        job.group_step = [&](const QList<int> &indices, const GroupProgress &progress,
                             const CancelTokenPtr &operation) {
            std::vector<ProcessingResult> results(indices.size());
            QList<PlannedRun> runs;
            QList<int> run_indices;
            QList<qsizetype> places;
            for (qsizetype k = 0; k < indices.size(); ++k) {
                const int index = indices.at(k);
                if (!is_regular_file(batch.inputs.at(index))) {
                    results[k] = {.message = input_refusal_message(batch.inputs.at(index))};
                    continue;
                }
                runs.append(planned(index));
                run_indices.append(index);
                places.append(k);
            }
            std::vector<ProcessingResult> ran = _run_shared(runs, progress, run_indices, operation);
            for (qsizetype j = 0; j < places.size(); ++j)
                results[places.at(j)] = std::move(ran[j]);
            return results;
        };
    }
    ProcessingResult result = run_batch(job, progress_callback, events, scope.token());
    result.message = batch_message(result, batch.all_done, batch.none_done);
    return result;
}

ProcessingResult ConversionEngine::convert_batch(const QStringList &input_files, const ConversionSettings &settings,
                                                 const ProgressCallback &progress_callback,
                                                 const CancelTokenPtr &token, const BatchEvents &events) const
{
    return convert_batch(kelvanta::plan_batch(source_files(input_files), settings), settings, progress_callback, token, events);
}

ProcessingResult ConversionEngine::convert_batch(const ConversionPlan &plan, const ConversionSettings &settings,
                                                 const ProgressCallback &progress_callback,
                                                 const CancelTokenPtr &token, const BatchEvents &events) const
{
    QStringList up_to_date;
    up_to_date.reserve(plan.targets.size());
    for (qsizetype i = 0; i < plan.targets.size(); ++i)
        up_to_date.append(plan.up_to_date.value(i) ? plan.targets.at(i) : QString());
    ConversionSettings run_settings = settings;
    // An output older than its input is replaced: that is what keeping in step means.
    if (settings.skip_existing)
        run_settings.overwrite = true;
    ProcessingResult result = _run_file_batch(
        {.inputs = plan.inputs(),
         .targets = plan.targets,
         .plan =
             [&](int, const QString &input, const QString &target, double duration) {
                 return _plan_conversion(input, run_settings, target, duration);
             },
         .all_done =
             [](int count) {
                 return QCoreApplication::translate("Engine", "Se completaron %n archivo(s)", nullptr, count);
             },
         .none_done = QCoreApplication::translate("Engine", "No se pudo completar ninguna conversión"),
         .refusal = plan.refusal,
         .targets_distinct = true,
         .up_to_date = up_to_date,
         .shared_children = true},
        progress_callback, token, events);
    for (const QString &note : plan.notes) {
        if (!note.isEmpty())
            result.message += QLatin1Char('\n') + note;
    }
    return result;
}

// ---------------------------------------------------------------- trim, extraction, volume

ProcessingResult ConversionEngine::trim_audio(const QString &input_path, const TrimSettings &settings,
                                              const ProgressCallback &progress_callback,
                                              const CancelTokenPtr &token) const
{
    const auto check = [&]() -> QString {
        if (settings.start_time < 0)
            return QCoreApplication::translate("Engine", "El tiempo inicial no puede ser negativo");
        if (!(settings.end_time > settings.start_time))
            return QCoreApplication::translate("Engine", "El tiempo final debe ser mayor que el inicial");
        return {};
    };
    return _run_single_file(
        input_path, check,
        [&] {
            return PlannedRun{
                .target = trim_output_path(input_path, settings.output_format, settings.output_path),
                .overwrite = settings.overwrite,
                .prepare =
                    [&](const CancelTokenPtr &operation, const ProgressCallback &) {
                        const double length = settings.end_time - settings.start_time;
                        // The range must hold audio: a start at or past the
                        // end would give a file with nothing in it, and an
                        // end past the file's end gives what is there.
                        const AudioShape shape = input_shape(m_probe, input_path, operation);
                        const double available = shape.duration;
                        if (available > 0.0 && settings.start_time >= available)
                            return Prepared{
                                .refusal = QCoreApplication::translate(
                                               "Engine",
                                               "El inicio del recorte (%1 s) está después del final del archivo (%2 s)")
                                               .arg(settings.start_time, 0, 'f', 1)
                                               .arg(available, 0, 'f', 1)};
                        // The range is cut by a filter on the decoded audio
                        // rather than by output seeking, which would also
                        // drop the cover picture (its one packet lies before
                        // the start). Decoding still begins at the input's
                        // start, so the cut is sample-exact.
                        const ResolvedEncoderSettings encoder = nearest_valid(
                            settings.output_format, {.bitrate = settings.bitrate}, shape.sample_rate, shape.channels);
                        QStringList args{QStringLiteral("-i"), tool_path(input_path)};
                        args << stream_map_args(settings.output_format) << QStringLiteral("-af")
                             << QStringLiteral("atrim=start=%1:duration=%2,asetpts=PTS-STARTPTS")
                                    .arg(number_text(settings.start_time), number_text(length))
                             << encoder_args(settings.output_format, encoder.settings)
                             << container_args(settings.output_format);
                        const double expected =
                            available > 0.0 ? std::min(length, available - settings.start_time) : length;
                        QStringList notes = encoder.requested_changes;
                        // Within a hundredth of a second the end is the file's end, not past it.
                        if (available > 0.0 && settings.end_time > available + 0.01)
                            notes.append(QCoreApplication::translate("Engine",
                                                                     "El final pedido (%1 s) está después del final "
                                                                     "del archivo (%2 s): el recorte llega hasta el "
                                                                     "final.")
                                             .arg(settings.end_time, 0, 'f', 1)
                                             .arg(available, 0, 'f', 1));
                        return Prepared{.args = args, .duration = expected, .notes = notes};
                    },
                .completion_text = QCoreApplication::translate("Engine", "Recorte completado"),
                .tag_source = input_path,
                .made_from = input_path,
                .output_format = settings.output_format,
            };
        },
        progress_callback, token);
}

TrackList ConversionEngine::every_audio_track(const QStringList &inputs,
                                                               const CancelTokenPtr &token) const
{
    TrackList list;
    for (const QString &input : inputs) {
        const int count =
            is_regular_file(input) ? static_cast<int>(m_probe.get_audio_streams(input, token).size()) : 0;
        if (count <= 1) {
            list.inputs.append(input);
            list.tracks.append(-1);
            continue;
        }
        for (int track = 0; track < count; ++track) {
            list.inputs.append(input);
            list.tracks.append(track);
        }
    }
    return list;
}

ConversionEngine::PlannedRun ConversionEngine::_plan_extraction(const QString &input_path,
                                                               const ExtractSettings &settings,
                                                               const QString &target) const
{
    return PlannedRun{
        .target = target,
        .overwrite = settings.overwrite,
        .prepare =
            [this, input_path, settings](const CancelTokenPtr &operation, const ProgressCallback &) {
                const int index = settings.audio_stream_index >= 0 ? settings.audio_stream_index : 0;
                const AudioShape shape = probe_shape(m_probe, input_path, operation);
                if (shape.audio_streams == 0)
                    return Prepared{.refusal = no_audio_track_text()};
                if (shape.audio_streams > 0 && index >= shape.audio_streams)
                    return Prepared{.refusal = QCoreApplication::translate(
                                                   "Engine",
                                                   "La pista de audio %1 no existe: el archivo tiene %n "
                                                   "pista(s) de audio",
                                                   nullptr, shape.audio_streams)
                                                   .arg(index + 1)};
                // The chosen track's own rate and channels.
                const int rate = index < shape.stream_rates.size() ? shape.stream_rates.at(index) : shape.sample_rate;
                const int channels =
                    index < shape.stream_channels.size() ? shape.stream_channels.at(index) : shape.channels;
                const ResolvedEncoderSettings encoder =
                    nearest_valid(settings.output_format, {.bitrate = settings.bitrate}, rate, channels);
                QStringList args{QStringLiteral("-i"), tool_path(input_path), QStringLiteral("-map"),
                                 QStringLiteral("0:a:") + QString::number(index)};
                args << encoder_args(settings.output_format, encoder.settings)
                     << container_args(settings.output_format);
                // The track's own length where FFprobe knows it: a
                // video's may be longer than its sound.
                double duration = shape.duration;
                if (index < shape.stream_durations.size() && shape.stream_durations.at(index) > 0.0)
                    duration = shape.stream_durations.at(index);
                return Prepared{.args = args, .duration = duration, .notes = encoder.requested_changes};
            },
        .completion_text = QCoreApplication::translate("Engine", "Extracción completada"),
        .failure_message =
            [](const CommandResult &ran) {
                if (ran.stderr_text.contains(QLatin1String("no audio"), Qt::CaseInsensitive) ||
                    found_no_audio_stream(ran))
                    return no_audio_track_text();
                return ffmpeg_error_message(ran);
            },
        .target_checked_after_prepare = true,
        .tag_source = input_path,
        .made_from = input_path,
        .output_format = settings.output_format,
    };
}

ProcessingResult ConversionEngine::extract_audio(const QString &input_path, const ExtractSettings &settings,
                                                 const ProgressCallback &progress_callback,
                                                 const CancelTokenPtr &token) const
{
    return _run_single_file(
        input_path, {},
        [&] {
            return _plan_extraction(input_path, settings,
                                    extraction_output_path(input_path, settings.output_format, settings.output_folder));
        },
        progress_callback, token);
}

ProcessingResult ConversionEngine::extract_batch(const QStringList &input_files, const ExtractSettings &settings,
                                                 const ProgressCallback &progress_callback,
                                                 const CancelTokenPtr &token, const BatchEvents &events) const
{
    QStringList planned;
    QList<int> track_of;
    for (qsizetype i = 0; i < input_files.size(); ++i) {
        const int track = i < settings.tracks.size() ? settings.tracks.at(i) : -1;
        planned.append(
            extraction_output_path(input_files.at(i), settings.output_format, settings.output_folder, track));
        track_of.append(track >= 0 ? track : settings.audio_stream_index);
    }
    return _run_file_batch(
        {.inputs = input_files,
         .targets = planned,
         .plan =
             [&](int index, const QString &input, const QString &target, double) {
                 ExtractSettings one = settings;
                 one.audio_stream_index = track_of.at(index);
                 return _plan_extraction(input, one, target);
             },
         .all_done =
             [](int count) {
                 return QCoreApplication::translate("Engine", "Extraído(s) %n archivo(s)", nullptr, count);
             },
         .none_done = QCoreApplication::translate("Engine", "No se pudo extraer el audio de ningún archivo"),
         .refusal = output_folder_refusal(settings.output_folder)},
        progress_callback, token, events);
}

ConversionEngine::PlannedRun ConversionEngine::_plan_volume(const QString &input_path, const VolumeSettings &settings,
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

                Prepared prepared{.duration = duration, .notes = encoder.requested_changes};
                QString filter;
                if (album) {
                    // Measured with the whole album beforehand.
                    if (!album->measured.success)
                        return Prepared{.refusal = album->measured.message};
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
                        return Prepared{.refusal = measured.message};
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
                        return Prepared{.refusal = measured.message};
                    const LoudnessMeasurement &before = measured.measurement;
                    const ClipCheck clip = check_clipping(before.true_peak_dbtp, settings.gain_db);
                    const QString clip_text = describe_clip_check(clip, settings.gain_db);
                    if (clip.clips())
                        return Prepared{.refusal = clip_text};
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

QString ConversionEngine::_volume_refusal(const VolumeSettings &settings)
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

ProcessingResult ConversionEngine::adjust_volume(const QString &input_path, const VolumeSettings &settings,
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
    return _run_single_file(
        input_path, [&] { return _volume_refusal(settings); },
        [&] {
            return _plan_volume(input_path, settings,
                                volume_output_path(input_path, settings.output_format, settings.output_path), 0.0);
        },
        progress_callback, token);
}

ProcessingResult ConversionEngine::volume_batch(const QStringList &input_files, const VolumeSettings &settings,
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
    ProcessingResult result = _run_file_batch(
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

std::vector<MeasurementResult> ConversionEngine::_measure_all(const QStringList &inputs,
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
        .jobs = m_jobs.load(),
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

ProcessingResult ConversionEngine::_replaygain_batch(const QStringList &input_files, const VolumeSettings &settings,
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
        .jobs = m_jobs.load(),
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

ProcessingResult ConversionEngine::_album_volume_batch(const QStringList &input_files, const VolumeSettings &settings,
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
    ProcessingResult result = _run_file_batch(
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

// ---------------------------------------------------------------- merge

ProcessingResult ConversionEngine::merge_audio(const QStringList &input_files, const MergeSettings &settings,
                                               const ProgressCallback &progress_callback,
                                               const CancelTokenPtr &token) const
{
    if (input_files.size() < 2)
        return {.message = QCoreApplication::translate("Engine", "Se necesitan al menos 2 archivos para unir")};
    for (const QString &input : input_files) {
        if (!is_regular_file(input))
            return {.message = input_refusal_message(input)};
    }

    const int count = static_cast<int>(input_files.size());
    PlannedRun run{
        .target = merge_output_path(input_files.first(), settings.output_format, settings.output_path),
        .overwrite = settings.overwrite,
        .prepare =
            [&](const CancelTokenPtr &operation, const ProgressCallback &) {
                // Every input is decoded by its own decoder and brought to
                // one rate and layout before the concat filter joins them.
                int rate = settings.sample_rate;
                int channels = settings.channels;
                double duration = 0.0;
                bool every_length_known = true;
                for (const QString &input : input_files) {
                    const AudioShape shape = input_shape(m_probe, input, operation);
                    duration += shape.duration;
                    every_length_known = every_length_known && shape.duration > 0.0;
                    if (settings.sample_rate <= 0)
                        rate = std::max(rate, shape.sample_rate);
                    if (settings.channels <= 0)
                        channels = std::max(channels, shape.channels);
                }
                // The parts are brought straight to what the encoder takes.
                const ResolvedEncoderSettings encoder = nearest_valid(
                    settings.output_format,
                    {.sample_rate = settings.sample_rate, .channels = settings.channels, .bitrate = settings.bitrate},
                    rate, channels);
                if (encoder.settings.sample_rate > 0)
                    rate = encoder.settings.sample_rate;
                if (encoder.settings.channels > 0)
                    channels = encoder.settings.channels;
                QStringList format_options;
                if (rate > 0)
                    format_options << QStringLiteral("sample_rates=%1").arg(rate);
                if (channels > 0)
                    format_options << QStringLiteral("channel_layouts=") + channel_layout_name(channels);
                const QString common = format_options.isEmpty()
                                           ? QStringLiteral("anull")
                                           : QStringLiteral("aformat=") + format_options.join(QLatin1Char(':'));

                QStringList args;
                QString graph;
                QString joined;
                for (int i = 0; i < count; ++i) {
                    args << QStringLiteral("-i") << tool_path(input_files.at(i));
                    graph += QStringLiteral("[%1:a:0]%2[a%1];").arg(i).arg(common);
                    joined += QStringLiteral("[a%1]").arg(i);
                }
                graph += joined + QStringLiteral("concat=n=%1:v=0:a=1[joined]").arg(count);
                args << QStringLiteral("-filter_complex") << graph << QStringLiteral("-map")
                     << QStringLiteral("[joined]") << encoder_args(settings.output_format, encoder.settings)
                     << container_args(settings.output_format);
                // Progress can use a partial sum; the check of the result
                // only a whole one.
                return Prepared{.args = args,
                                .duration = duration,
                                .check_duration = every_length_known,
                                .notes = encoder.requested_changes};
            },
        .completion_text = QCoreApplication::translate("Engine", "Se unieron %n archivo(s)", nullptr, count),
        .files_completed = count,
        .tag_source = input_files.first(),
        .output_format = settings.output_format,
    };
    run.shown_name = path_name(run.target);
    const CancelScope scope(m_ffmpeg, token);
    return _run_planned(run, progress_callback, scope.token());
}

}  // namespace kelvanta
