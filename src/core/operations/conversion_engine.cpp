/*
 * Builds the FFmpeg argument lists for converting, extracting, trimming and merging audio, and
 * hands them to m_runs to be carried out. Each operation describes itself as a PlannedRun: the
 * target and the overwrite choice are settled first, while its prepare callback later probes the
 * input, fits the encoder settings to it and returns either arguments or a refusal. Conversion and
 * extraction share one planning method between their single-file and batch forms; trimming and
 * merging plan in place. Merging takes several inputs, so it checks them itself and calls
 * m_runs.run directly, under its own CancelScope. The methods are const and pass everything
 * between steps through the plan and its callbacks.
 */
#include "core/operations/conversion_engine.h"

#include "core/audio/encoders.h"
#include "core/base/messages.h"
#include "core/base/progress_text.h"
#include "core/ffmpeg/probe_service.h"
#include "core/ffmpeg/run_failure.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"
#include "core/operations/batch.h"
#include "core/planning/conversion_planner.h"
#include "core/planning/output_names.h"
#include "core/tags/tags.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace kelvanta {

using safe_output::is_regular_file;
using safe_output::tool_path;

namespace {

// One wording for both ways extraction learns that there is no audio: from the probe before the
// run, and from FFmpeg's error text after it.
QString no_audio_track_text()
{
    return QCoreApplication::translate("Engine", "El video no contiene pista de audio");
}

}  // namespace

// ---------------------------------------------------------------- conversion

PlannedRun ConversionEngine::_plan_conversion(const QString &input_path, const ConversionSettings &settings,
                                              const QString &target, double known_duration) const
{
    // The prepare callback runs after this method has returned, so it holds its own copies of the
    // path, settings and length. A reference to settings could dangle. Only the engine itself is
    // held by pointer, and it must outlive the run. Replacing an existing file is allowed by
    // either the overwrite flag or the Replace choice.
    return PlannedRun{
        .target = target,
        .overwrite = settings.overwrite || settings.existing == ExistingOutputs::Replace,
        .prepare =
            [this, input_path, settings, known_duration](const CancelTokenPtr &operation, const ProgressCallback &) {
                const AudioShape shape = input_shape(m_probe, input_path, operation);
                // The request and the source's own rate and channels both go in. The arguments
                // below are built from the settings that come out, not from the request, and
                // requested_changes travels on as the run's notes.
                const ResolvedEncoderSettings encoder = nearest_valid(settings.output_format,
                                                                     {.sample_rate = settings.sample_rate,
                                                                      .channels = settings.channels,
                                                                      .bitrate = settings.bitrate,
                                                                      .vbr_quality = settings.vbr_quality,
                                                                      .compression_level = settings.compression_level},
                                                                     shape.sample_rate, shape.channels);
                // A local copy, so that shared_output_args can capture the format and the encoding
                // by value and remain usable after prepare has returned.
                const AudioFormat format = settings.output_format;
                // Kept apart from args because it is used twice: for a run of its own and for an
                // output in a shared child. Both forms must encode alike.
                const QStringList encoding = encoder_args(format, encoder.settings) + container_args(format);
                // The list names no output file. The run skeleton has FFmpeg write to a temporary
                // file first, so the final path must not be put in here.
                QStringList args{QStringLiteral("-i"), tool_path(input_path)};
                args << stream_map_args(format) << encoding;
                // The probed length wins and known_duration only fills a gap: a probe of 0 with a
                // known 212.5 gives 212.5. From convert_file the known length is 0.0, so there an
                // unprobed length stays 0.
                return PreparedRun{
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
                            // For input 2 this gives the stream map of input 2, then -map_metadata
                            // 2 and -map_chapters 2, then creation_time= with no value, which
                            // makes FFmpeg drop that tag. The encoding is repeated for each output
                            // because FFmpeg applies output options only to the next output file
                            // named after them.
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

// The plan is made inside a callback, so the target is worked out only when run_single_file asks
// for it. The empty second argument is the place where trim_audio passes its check of the
// settings; a conversion has none to make here.
ProcessingResult ConversionEngine::convert_file(const QString &input_path, const ConversionSettings &settings,
                                                const ProgressCallback &progress_callback,
                                                const CancelTokenPtr &token) const
{
    return m_runs.run_single_file(
        input_path, {},
        [&] {
            // Never over the input itself, even with overwrite on.
            const QString target = distinct_outputs({input_path}, {build_output_path(input_path, settings)}).first();
            // No length is known beforehand for a single file, so the one probed in prepare is all
            // the run has.
            return _plan_conversion(input_path, settings, target, 0.0);
        },
        progress_callback, token);
}

// Plans the whole batch first and then runs that plan. Both steps must get the same settings,
// since the targets were worked out from them. Indices in the events and reports follow the plan's
// sources, so a caller should not assume they match input_files.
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
    // One entry per target, in the same order: the target's path where it is already current, an
    // empty string where the file has to be converted. With three targets and only the second
    // current, the list is empty, second path, empty. Using value(i) gives false where the plan
    // has no entry.
    QStringList up_to_date;
    up_to_date.reserve(plan.targets.size());
    for (qsizetype i = 0; i < plan.targets.size(); ++i)
        up_to_date.append(plan.up_to_date.value(i) ? plan.targets.at(i) : QString());
    // The caller's settings are const, so the overwrite flag is raised on a copy. The plan
    // callback refers to this copy, which therefore has to stay alive and unchanged until
    // run_file_batch returns. skips_present below still reads the settings as they were given.
    ConversionSettings run_settings = settings;
    // An output older than its input is replaced: that is what keeping in step means.
    if (settings.skip_existing)
        run_settings.overwrite = true;
    // The inputs, targets and up_to_date lists are matched by position, so they must keep the
    // plan's order and length. shared_children goes together with the shared_input and
    // shared_output_args filled in by _plan_conversion, which let one FFmpeg child write several
    // outputs.
    ProcessingResult result = m_runs.run_file_batch(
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
         .skipped_present = skips_present(settings),
         .shared_children = true},
        progress_callback, token, events);
    // Planning notes follow the closing sentence, each on a line of its own, whatever the outcome
    // of the batch. Empty notes are passed over so that they leave no blank lines.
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
    // Returns the reason for refusing the range, or an empty string when it is acceptable. It
    // looks only at the settings; comparing the range with the file's length needs a probe and
    // waits for prepare.
    const auto check = [&]() -> QString {
        if (settings.start_time < 0)
            return QCoreApplication::translate("Engine", "El tiempo inicial no puede ser negativo");
        // Written as a negated "greater than" so that a time that is not a number is refused too,
        // since any comparison with it is false. Equal times are refused as well: 5 to 5 would
        // hold no audio.
        if (!(settings.end_time > settings.start_time))
            return QCoreApplication::translate("Engine", "El tiempo final debe ser mayor que el inicial");
        return {};
    };
    return m_runs.run_single_file(
        input_path, check,
        [&] {
            // Unlike in _plan_conversion, prepare captures by reference here. That holds because
            // input_path and settings belong to the caller of trim_audio and the run ends before
            // trim_audio returns; a plan kept for later would need copies.
            return PlannedRun{
                .target = trim_output_path(input_path, settings.output_format, settings.output_path),
                .overwrite = settings.overwrite,
                .prepare =
                    [&](const CancelTokenPtr &operation, const ProgressCallback &) {
                        // The length as requested, not yet cut to what the file holds. The filter
                        // gets this value and simply stops at the end of the audio if that comes
                        // first.
                        const double length = settings.end_time - settings.start_time;
                        // The range must hold audio: a start at or past the
                        // end would give a file with nothing in it, and an
                        // end past the file's end gives what is there.
                        const AudioShape shape = input_shape(m_probe, input_path, operation);
                        // Zero means that the length is unknown. Each test against it below asks
                        // for a value above zero first, so a file of unknown length is trimmed as
                        // requested instead of being refused.
                        const double available = shape.duration;
                        if (available > 0.0 && settings.start_time >= available)
                            return PreparedRun{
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
                        // A range from 12.5 to 20 seconds becomes a start of 12.5 and a duration
                        // of 7.5. atrim leaves the original timestamps on what it keeps, so
                        // asetpts moves them back to zero; otherwise the output would begin 12.5
                        // seconds into its own timeline.
                        args << stream_map_args(settings.output_format) << QStringLiteral("-af")
                             << QStringLiteral("atrim=start=%1:duration=%2,asetpts=PTS-STARTPTS")
                                    .arg(number_text(settings.start_time), number_text(length))
                             << encoder_args(settings.output_format, encoder.settings)
                             << container_args(settings.output_format);
                        // What the result should really hold. Asking for 50 to 80 seconds of a 60
                        // second file gives a length of 30, but only 10 remain after the start, so
                        // 10 is expected. With the requested 30, a correct result would look too
                        // short.
                        const double expected =
                            available > 0.0 ? std::min(length, available - settings.start_time) : length;
                        // Starts from the encoder's changes so that both kinds of note reach the
                        // user. For a 60 second file, an end of 60.005 adds nothing, while 60.5
                        // adds the note.
                        QStringList notes = encoder.requested_changes;
                        // Within a hundredth of a second the end is the file's end, not past it.
                        if (available > 0.0 && settings.end_time > available + 0.01)
                            notes.append(QCoreApplication::translate("Engine",
                                                                     "El final pedido (%1 s) está después del final "
                                                                     "del archivo (%2 s): el recorte llega hasta el "
                                                                     "final.")
                                             .arg(settings.end_time, 0, 'f', 1)
                                             .arg(available, 0, 'f', 1));
                        return PreparedRun{.args = args, .duration = expected, .notes = notes};
                    },
                .completion_text = QCoreApplication::translate("Engine", "Recorte completado"),
                .tag_source = input_path,
                .made_from = input_path,
                .output_format = settings.output_format,
            };
        },
        progress_callback, token);
}

// Inputs and tracks are appended in pairs, so the two lists keep equal length and extract_batch
// can match them by position. A video with three audio tracks followed by a plain audio file gives
// the video three times and the file once, with tracks 0, 1, 2 and -1.
TrackList ConversionEngine::every_audio_track(const QStringList &inputs,
                                                               const CancelTokenPtr &token) const
{
    TrackList list;
    for (const QString &input : inputs) {
        // A path that is not a regular file is not probed and counts as having no tracks. It still
        // gets an entry below, so it stays in the batch instead of vanishing from it.
        const int count =
            is_regular_file(input) ? static_cast<int>(m_probe.get_audio_streams(input, token).size()) : 0;
        // With no track or just one there is nothing to choose between. The -1 makes extract_batch
        // fall back to audio_stream_index and reaches the output name as "no particular track".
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

// Plans the extraction of one track. prepare copies the settings, which matters because
// extract_batch passes a local copy that is gone as soon as its callback returns.
PlannedRun ConversionEngine::_plan_extraction(const QString &input_path, const ExtractSettings &settings,
                                              const QString &target) const
{
    return PlannedRun{
        .target = target,
        .overwrite = settings.overwrite,
        .prepare =
            [this, input_path, settings](const CancelTokenPtr &operation, const ProgressCallback &) {
                // Counts audio streams only, from zero; a negative choice means the first one.
                const int index = settings.audio_stream_index >= 0 ? settings.audio_stream_index : 0;
                const AudioShape shape = probe_shape(m_probe, input_path, operation);
                if (shape.audio_streams == 0)
                    return PreparedRun{.refusal = no_audio_track_text()};
                // With two tracks, index 2 is refused and the message calls it track 3, since the
                // text counts from one. A negative count passes this test and the one above;
                // FFmpeg is then run, and failure_message explains the outcome if it fails.
                if (shape.audio_streams > 0 && index >= shape.audio_streams)
                    return PreparedRun{.refusal = QCoreApplication::translate(
                                                   "Engine",
                                                   "La pista de audio %1 no existe: el archivo tiene %n "
                                                   "pista(s) de audio",
                                                   nullptr, shape.audio_streams)
                                                   .arg(index + 1)};
                // The chosen track's own rate and channels.
                const int rate = index < shape.stream_rates.size() ? shape.stream_rates.at(index) : shape.sample_rate;
                // The per-track lists can be shorter than the index, so each is checked for itself
                // before it is read; the file's overall figure stands in where an entry is
                // missing.
                const int channels =
                    index < shape.stream_channels.size() ? shape.stream_channels.at(index) : shape.channels;
                const ResolvedEncoderSettings encoder =
                    nearest_valid(settings.output_format, {.bitrate = settings.bitrate}, rate, channels);
                // Index 1 becomes 0:a:1, the second audio stream of the only input. An explicit
                // map replaces FFmpeg's own choice of streams, so neither the picture nor other
                // tracks reach the output.
                QStringList args{QStringLiteral("-i"), tool_path(input_path), QStringLiteral("-map"),
                                 QStringLiteral("0:a:") + QString::number(index)};
                args << encoder_args(settings.output_format, encoder.settings)
                     << container_args(settings.output_format);
                // The track's own length where FFprobe knows it: a
                // video's may be longer than its sound.
                double duration = shape.duration;
                // A 120 second video whose chosen track lasts 95.5 seconds is expected to give
                // 95.5. A missing or zero track length keeps the file's length.
                if (index < shape.stream_durations.size() && shape.stream_durations.at(index) > 0.0)
                    duration = shape.stream_durations.at(index);
                return PreparedRun{.args = args, .duration = duration, .notes = encoder.requested_changes};
            },
        .completion_text = QCoreApplication::translate("Engine", "Extracción completada"),
        .failure_message =
            [](const CommandResult &ran) {
                // Either sign is enough: the words in the error output, in any letter case, or the
                // finding of found_no_audio_stream. Other failures get the general FFmpeg message.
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

// The track comes from audio_stream_index alone; the per-input tracks list is read only by
// extract_batch. No track is handed to the naming function, so the choice of track does not show
// in the name it is asked for.
ProcessingResult ConversionEngine::extract_audio(const QString &input_path, const ExtractSettings &settings,
                                                 const ProgressCallback &progress_callback,
                                                 const CancelTokenPtr &token) const
{
    return m_runs.run_single_file(
        input_path, {},
        [&] {
            return _plan_extraction(input_path, settings,
                                    extraction_output_path(input_path, settings.output_format, settings.output_folder));
        },
        progress_callback, token);
}

// Works out the target and the track of each input before the batch starts, in two lists that
// share the inputs' positions. The plan callback then needs only the index it is given.
ProcessingResult ConversionEngine::extract_batch(const QStringList &input_files, const ExtractSettings &settings,
                                                 const ProgressCallback &progress_callback,
                                                 const CancelTokenPtr &token, const BatchEvents &events) const
{
    QStringList planned;
    QList<int> track_of;
    for (qsizetype i = 0; i < input_files.size(); ++i) {
        // The tracks list may be shorter than the inputs, or empty; entries it lacks count as -1.
        const int track = i < settings.tracks.size() ? settings.tracks.at(i) : -1;
        planned.append(
            extraction_output_path(input_files.at(i), settings.output_format, settings.output_folder, track));
        // With tracks holding only 1, audio_stream_index at 0 and two inputs, this list becomes 1,
        // 0. The naming call above gets the raw value instead, so an input without a track of its
        // own is named without one.
        track_of.append(track >= 0 ? track : settings.audio_stream_index);
    }
    // The planned targets are not compared with one another here, so targets_distinct is left
    // unset, unlike in convert_batch, where the plan vouches for them.
    return m_runs.run_file_batch(
        {.inputs = input_files,
         .targets = planned,
         .plan =
             [&](int index, const QString &input, const QString &target, double) {
                 // The settings are shared by the whole batch, so the track is set on a copy made
                 // for this one file.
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

// ---------------------------------------------------------------- merge

ProcessingResult ConversionEngine::merge_audio(const QStringList &input_files, const MergeSettings &settings,
                                               const ProgressCallback &progress_callback,
                                               const CancelTokenPtr &token) const
{
    // These checks stand here because merging calls m_runs.run itself and does not pass through
    // run_single_file.
    if (input_files.size() < 2)
        return {.message = QCoreApplication::translate("Engine", "Se necesitan al menos 2 archivos para unir")};
    // The first input that is not a regular file refuses the whole merge, before any probe or run,
    // since a join without one part would not be what was asked for.
    for (const QString &input : input_files) {
        if (!is_regular_file(input))
            return {.message = input_refusal_message(input)};
    }

    const int count = static_cast<int>(input_files.size());
    // prepare refers to the parameters and locals of this call, so the plan must be run before
    // merge_audio returns, as it is below. Tags are taken from the first input.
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
                // Turns false as soon as one input has no known length. Lengths of 60, 0 and 30
                // give a sum of 90 that is good enough for progress, but a full result could be
                // longer, so it must not be checked against 90.
                bool every_length_known = true;
                for (const QString &input : input_files) {
                    const AudioShape shape = input_shape(m_probe, input, operation);
                    duration += shape.duration;
                    every_length_known = every_length_known && shape.duration > 0.0;
                    // A requested rate is kept as it is. Without one, the highest rate found is
                    // taken: 44100 and 48000 give 48000, so no input is brought below its own rate
                    // at this step. The channel count follows the same rule.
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
                // The encoder's answer overrides the figure found above, but only when it gives
                // one. If the inputs lead to 96000 and nearest_valid settles on 48000, the parts
                // are resampled once, to 48000, before they are joined.
                if (encoder.settings.sample_rate > 0)
                    rate = encoder.settings.sample_rate;
                if (encoder.settings.channels > 0)
                    channels = encoder.settings.channels;
                // Holds only what is known. A rate of 48000 without a channel count gives
                // sample_rates=48000 and leaves the layout alone.
                QStringList format_options;
                if (rate > 0)
                    format_options << QStringLiteral("sample_rates=%1").arg(rate);
                if (channels > 0)
                    format_options << QStringLiteral("channel_layouts=") + channel_layout_name(channels);
                // With neither figure known, anull passes the audio through unchanged; a filter
                // has to stand between the two labels of each chain.
                const QString common = format_options.isEmpty()
                                           ? QStringLiteral("anull")
                                           : QStringLiteral("aformat=") + format_options.join(QLatin1Char(':'));

                QStringList args;
                QString graph;
                QString joined;
                for (int i = 0; i < count; ++i) {
                    args << QStringLiteral("-i") << tool_path(input_files.at(i));
                    // Input 1 gives [1:a:0], the common filter and the label [a1]: the first audio
                    // track of that file under a name of its own. The number fills both %1 places,
                    // and it matches the file because the -i options are added in the same loop.
                    graph += QStringLiteral("[%1:a:0]%2[a%1];").arg(i).arg(common);
                    joined += QStringLiteral("[a%1]").arg(i);
                }
                // For two inputs the graph ends in [a0][a1]concat=n=2:v=0:a=1[joined]. The order
                // of the labels is the order of the parts in the result, and n must equal their
                // number. v=0 leaves pictures out.
                graph += joined + QStringLiteral("concat=n=%1:v=0:a=1[joined]").arg(count);
                args << QStringLiteral("-filter_complex") << graph << QStringLiteral("-map")
                     << QStringLiteral("[joined]") << encoder_args(settings.output_format, encoder.settings)
                     << container_args(settings.output_format);
                // Progress can use a partial sum; the check of the result
                // only a whole one.
                return PreparedRun{.args = args,
                                .duration = duration,
                                .check_duration = every_length_known,
                                .notes = encoder.requested_changes};
            },
        .completion_text = QCoreApplication::translate("Engine", "Se unieron %n archivo(s)", nullptr, count),
        .files_completed = count,
        .tag_source = input_files.first(),
        .output_format = settings.output_format,
    };
    // Taken from the finished plan's target, so the run is shown under the name of the merged file
    // and not of one of its parts.
    run.shown_name = path_name(run.target);
    // Supplies a token even when the caller gave none, which is why the run below gets
    // scope.token() and not the parameter. It has to be a named object so that it lives until the
    // run has ended.
    const CancelScope scope(m_ffmpeg, token);
    return m_runs.run(run, progress_callback, scope.token());
}

}  // namespace kelvanta
