#include "core/operations/run_skeleton.h"

#include "core/audio/loudness.h"
#include "core/base/messages.h"
#include "core/base/progress_text.h"
#include "core/ffmpeg/ffmpeg_log.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "core/ffmpeg/run_failure.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"
#include "core/operations/output_check.h"
#include "core/planning/output_names.h"
#include "core/tags/tags.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace kelvanta {

using safe_output::folder_of;
using safe_output::is_regular_file;
using safe_output::tool_path;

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

// Writes the tags and cover of `source` into the temporary output, in every
// format TagLib writes: FFmpeg alone would lose the cover into Ogg and the
// title into ADTS, and re-encode pictures. The file is still the run's own,
// not yet checked, so a write that fails halfway can do no harm: the check
// that follows reads it as it now is, and the target is untouched until the
// replace. Returns a warning for the user when the tags could not be carried.
QString carry_tags(const QString &source, const QString &output, const QString &target, const QStringList &left_out)
{
    // With nothing to carry, the rewrite would buy nothing.
    if (source.isEmpty() || !tag_format_for_path(source) || !tag_format_for_path(target) ||
        !has_tags_to_carry(source))
        return {};
    const QString problem = copy_tags(source, output, left_out);
    if (problem.isEmpty())
        return {};
    qCWarning(lcFfmpeg).noquote() << "Cannot carry the tags of" << source << "to" << target << problem;
    return QCoreApplication::translate("Engine", "No se pudieron copiar las etiquetas de %1 al archivo nuevo.")
        .arg(path_name(source));
}

// The most audio, in seconds, one FFmpeg child converts for several files.
// Starting a child costs about as much as encoding ten seconds of audio:
// beyond a few minutes sharing one saves little, and a cancel or a child
// that must be run again file by file would lose more.
constexpr double kSharedChildSeconds = 300.0;

// Why nothing may be written to `target` (it exists and overwrite is off, or
// its folder cannot be made); empty when it may. Makes the folder.
QString unwritable_target(const QString &target, bool overwrite)
{
    if (!may_write_output(target, overwrite))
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
    // The sentence alone on the first line: the window's failure list and
    // the command line's "Error in" line read it first, and the command
    // line indents what follows.
    return ffmpeg_cause_sentence(ffmpeg_failure_cause(result.stderr_text)) + QLatin1Char('\n') +
           QCoreApplication::translate("Engine", "Detalle de FFmpeg: %1").arg(first_characters(text.trimmed(), 500));
}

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

bool may_write_output(const QString &output_path, bool overwrite)
{
    return overwrite || !safe_output::exists(output_path);
}

QString PlannedRun::name_shown() const
{
    return !shown_name.isEmpty() ? shown_name : path_name(tag_source.isEmpty() ? target : tag_source);
}

ProcessingResult RunSkeleton::run(const PlannedRun &run, const ProgressCallback &progress_callback,
                                                const CancelTokenPtr &token) const
{
    ProcessingResult result;
    if (token->is_cancelled())
        return {.message = cancelled_message()};
    if (!run.target_checked_after_prepare) {
        if (const QString refusal = unwritable_target(run.target, run.overwrite); !refusal.isEmpty())
            return {.message = refusal};
    }

    const QString temp_path = safe_output::create_temp_path(run.target);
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
        const PreparedRun prepared = run.prepare(token, told);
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
                result = _finish(run, prepared, temp_path, ran, told, run_to, clean_up, token);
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

ProcessingResult RunSkeleton::_finish(const PlannedRun &run, const PreparedRun &prepared, const QString &temp_path,
                                      const CommandResult &ran, const ProgressCallback &told, int measure_from,
                                      bool &clean_up, const CancelTokenPtr &token) const
{
    ProcessingResult result;
    // Passes made again when the measured output missed its promise: a
    // lossy encoder and a limiter together may need a few to settle.
    constexpr int kMostRevisions = 5;
    std::optional<LoudnessOutcome> loudness = prepared.loudness;
    QStringList notes = prepared.notes;
    CommandResult last_run = ran;
    QString tags_warning;
    OutputCheck check;
    for (int revisions = 0;; ++revisions) {
        // The tags go in first, so that the check reads the file as it will be.
        tags_warning =
            token->is_cancelled() ? QString() : carry_tags(run.tag_source, temp_path, run.target, run.dropped_tags);
        check = check_output(m_ffmpeg, temp_path, run.target,
                             {.duration = prepared.check_duration ? prepared.duration : 0.0,
                              .format = run.output_format},
                             last_run, token);
        if (!check.ok || token->is_cancelled() || !prepared.measure_output || !loudness)
            break;
        const MeasurementResult after =
            measure_loudness(m_ffmpeg, temp_path, scaled_progress(told, measure_from, 100), token, prepared.duration);
        if (!after.success)
            break;
        loudness->after_lufs = after.measurement.integrated_lufs;
        loudness->true_peak_dbtp = after.measurement.true_peak_dbtp;
        loudness->after_measured = true;
        if (!prepared.revise || revisions == kMostRevisions)
            break;
        const std::optional<RunRevision> revision = prepared.revise(after.measurement);
        if (!revision)
            break;
        loudness = revision->loudness;
        notes = revision->notes;
        last_run = m_ffmpeg.run_ffmpeg(revision->args + QStringList{temp_path},
                                       scaled_progress(told, measure_from, 100), prepared.duration, -1.0, token);
        if (last_run.returncode != 0) {
            result.message = m_ffmpeg.available() ? run_failure_message(last_run, run.target, m_ffmpeg.stall_limit())
                                                  : ffmpeg_missing_message();
            if (result.message.isEmpty())
                result.message = run.failure_message ? run.failure_message(last_run) : ffmpeg_error_message(last_run);
            return result;
        }
    }
    if (token->is_cancelled()) {
        result.message = cancelled_message();
    } else if (!check.ok) {
        result.message = check.message;
    } else {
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
            for (const QString &note : std::as_const(notes))
                result.message += QLatin1Char('\n') + note;
            if (replaced.other_links > 0)
                result.message += QLatin1Char('\n') + other_links_note(run.target, replaced.other_links);
            if (!check.warning.isEmpty())
                result.message += QLatin1Char('\n') + check.warning;
            if (!tags_warning.isEmpty())
                result.message += QLatin1Char('\n') + tags_warning;
            result.warned = !check.warning.isEmpty() || !tags_warning.isEmpty();
        }
    }
    return result;
}

std::vector<ProcessingResult> RunSkeleton::_run_shared(const QList<PlannedRun> &runs, const GroupProgress &progress,
                                                            const QList<int> &indices,
                                                            const CancelTokenPtr &token) const
{
    const qsizetype count = runs.size();
    std::vector<ProcessingResult> results(count);
    std::vector<PreparedRun> prepared(count);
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
                const QString &temp_path = temps.at(j);
                bool clean_up = true;
                try {
                    results[k] = _finish(runs.at(k), prepared[k], temp_path, own, told(k), 100, clean_up, token);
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
        results[k] = run(runs.at(k), told(k), token);
    return results;
}

ProcessingResult RunSkeleton::run_single_file(const QString &input_path, const std::function<QString()> &check,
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
        return run(plan(), progress_callback, scope.token());
    } catch (const std::exception &error) {
        qCWarning(lcFfmpeg).noquote() << "Unexpected error:" << QString::fromLocal8Bit(error.what());
        return {.message = internal_error_message()};
    }
}

ProcessingResult RunSkeleton::run_file_batch(const FileBatch &batch, const ProgressCallback &progress_callback,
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
        .skipped_message = batch.skipped_present ? present_message() : QString(),
        .step =
            [&](int index, const ProgressCallback &progress, const CancelTokenPtr &operation) {
                const QString &input = batch.inputs.at(index);
                if (!batch.refusal.isEmpty())
                    return ProcessingResult{.message = batch.refusal};
                if (!is_regular_file(input))
                    return ProcessingResult{.message = input_refusal_message(input)};
                return run(planned(index), progress, operation);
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
    result.message = batch_message(result, batch.all_done, batch.none_done,
                                   batch.skipped_present ? std::function<QString(int)>(present_count_message)
                                                         : std::function<QString(int)>());
    return result;
}

}  // namespace kelvanta
