// kelvanta-audio-cli extract: writes the audio track of each video as a file.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/base/messages.h"
#include "core/files/path_refusal.h"

#include <QCoreApplication>

namespace kelvanta::cli {

// Checks run from cheap to costly: arguments first, then the output folder, then FFmpeg, and only
// then the batch. Each failed check returns its exit code before any audio is written.
int run_extract(EngineAdapter &engine, const QStringList &args)
{
    QList<OptionSyntax> options{
        format_option(), bitrate_option(),
        {.name = QStringLiteral("stream"), .short_name = QLatin1Char('t'), .value_name = QStringLiteral("N"),
         .description = QCoreApplication::translate("Cli", "Pista de audio que se extrae, contando desde 1 (la primera si no se indica).")},
        {.name = QStringLiteral("all-tracks"),
         .description = QCoreApplication::translate(
             "Cli", "Extrae cada pista de audio a un archivo propio (nombre_audio_1, nombre_audio_2...).")},
        output_dir_option()};
    options << overwrite_options() << jobs_option() << json_option();
    const CommandSyntax syntax{.name = QStringLiteral("extract"),
                           .arguments = QCoreApplication::translate("Cli", "VIDEO..."),
                           .description = QCoreApplication::translate("Cli", "Extrae la pista de audio de cada video."),
                           .options = options};
    ParsedArguments parsed;
    CommonSettings common;
    // A value here is the exit code to end with. Without one, parsed and common are filled and the
    // command goes on.
    if (const auto stop = parse_command(syntax, args, parsed, common))
        return *stop;
    // Stays -1 when --stream is absent, which keeps "not asked for" apart from index 0, the first
    // track.
    int stream = -1;
    if (parsed.has(QStringLiteral("stream"))) {
        bool ok = false;
        const int number = parsed.value(QStringLiteral("stream")).trimmed().toInt(&ok);
        // Text that is no integer, such as "abc", fails through ok; "0" and "-2" fail through the
        // range. The message shows the value as typed, before trimming.
        if (!ok || number < 1)
            return usage_error(syntax.name, QCoreApplication::translate("Cli", "Número de pista no válido: %1")
                                              .arg(parsed.value(QStringLiteral("stream"))));
        // Users count from 1 and the engine's index from 0: --stream 2 becomes 1.
        stream = number - 1;
    }
    const bool all_tracks = parsed.has(QStringLiteral("all-tracks"));
    if (all_tracks && parsed.has(QStringLiteral("stream")))
        return usage_error(syntax.name,
                           QCoreApplication::translate("Cli", "Use --stream o --all-tracks, no los dos a la vez."));
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
    const QString output_folder = absolute_path(parsed.value(QStringLiteral("output-dir")));
    if (const QString refusal = output_folder_refusal(output_folder); !refusal.isEmpty())
        return usage_error(syntax.name, refusal);
    if (!require_ffmpeg(engine))
        return EXIT_FAILED;

    ExtractSettings settings{.output_format = common.format,
                             .bitrate = common.bitrate,
                             .audio_stream_index = stream,
                             .output_folder = output_folder,
                             .overwrite = common.overwrite};
    // Every track: each video is listed once per audio track, and each
    // entry's row reports the file of its own track.
    QStringList inputs = parsed.positional;
    // Both lists have to be replaced together, since entry i of tracks belongs to entry i of
    // inputs. With two tracks in a.mp4 and one in b.mp4, inputs becomes a.mp4, a.mp4, b.mp4.
    if (all_tracks) {
        const TrackList every = engine.every_audio_track(inputs);
        inputs = every.inputs;
        settings.tracks = every.tracks;
    }
    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    // The lambda's own inputs parameter hides the outer list, so the batch works on what
    // run_batch_command hands over. The settings are captured by reference and must stay alive
    // until it returns.
    return run_batch_command(engine, reporter, inputs, common.jobs,
                             [&](const QStringList &inputs, const ProgressCallback &progress,
                                 const BatchEvents &events) {
                                 return engine.extract_batch(inputs, settings, progress, events);
                             });
}

}  // namespace kelvanta::cli
