// kelvanta-audio-cli convert: re-encodes each file, or every audio file below
// the folders given, into one output format.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/base/messages.h"
#include "core/files/path_refusal.h"
#include "core/operations/library_job.h"
#include "core/planning/name_pattern.h"

#include <QCoreApplication>

namespace kelvanta::cli {

namespace {

// The names here must match the strings run_convert looks up. Only "pattern" has a value_name and
// so lands in the parsed values; the other three are flags.
QList<OptionSyntax> library_options()
{
    return {
        {.name = QStringLiteral("pattern"),
         .value_name = QCoreApplication::translate("Cli", "PATRÓN"),
         .description = QCoreApplication::translate(
             "Cli", "Nombra cada salida con sus etiquetas, por ejemplo \"{albumartist}/{album}/{track:02} - {title}\". "
                    "Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} "
                    "toma el primero "
                    "que no esté vacío.")},
        {.name = QStringLiteral("skip-existing"),
         .description = QCoreApplication::translate(
             "Cli", "Omite cada archivo cuya salida ya existe y es más reciente que él; una salida más antigua se "
                    "vuelve a convertir.")},
        {.name = QStringLiteral("copy-covers"),
         .description = QCoreApplication::translate(
             "Cli", "Copia las portadas de cada carpeta (cover.jpg, folder.jpg, front.png...) junto a sus salidas.")},
        {.name = QStringLiteral("dry-run"),
         .description = QCoreApplication::translate(
             "Cli", "Solo muestra qué salida tendría cada archivo, sin convertir nada.")},
    };
}

}  // namespace

// Everything the user can get wrong on the command line is checked first and ends with exit code
// 2; only then is FFmpeg looked for, which ends with 1. After that the engine walks, plans and
// converts in one call, and the events it sends drive the reporter.
int run_convert(EngineAdapter &engine, const QStringList &args)
{
    // The command offers a folder for its outputs but no "output" option, so the format comes from
    // --format or the MP3 default, never from a file name.
    QList<OptionSyntax> options{format_option(),      bitrate_option(),   vbr_option(), compression_level_option(),
                                sample_rate_option(), channels_option(), output_dir_option()};
    options << library_options() << overwrite_options() << jobs_option() << json_option();
    const CommandSyntax syntax{.name = QStringLiteral("convert"),
                           .arguments = QCoreApplication::translate("Cli", "ARCHIVO|CARPETA..."),
                           .description = QCoreApplication::translate("Cli", "Convierte cada archivo, o cada audio de las carpetas indicadas y sus subcarpetas, al formato de salida."),
                           .options = options};
    ParsedArguments parsed;
    CommonSettings common;
    if (const auto stop = parse_command(syntax, args, parsed, common))
        return *stop;
    QString error;
    const QString pattern = parsed.value(QStringLiteral("pattern"));
    // Asks whether the option was given rather than whether its text is empty, so an empty pattern
    // is put through the parser too instead of passing for no pattern.
    if (parsed.values.contains(QStringLiteral("pattern")) && !NamePattern::parse(pattern, &error))
        return usage_error(syntax.name, error);
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
    // Stays empty when the option was not given. The refusal check and the settings must see the
    // same absolute path.
    const QString output_folder = absolute_path(parsed.value(QStringLiteral("output-dir")));
    if (const QString refusal = output_folder_refusal(output_folder); !refusal.isEmpty())
        return usage_error(syntax.name, refusal);
    const bool dry_run = parsed.has(QStringLiteral("dry-run"));
    // A dry run starts no child process, so it works without FFmpeg too.
    if (!dry_run && !require_ffmpeg(engine))
        return EXIT_FAILED;

    const ConversionSettings settings{.output_format = common.format,
                                      .bitrate = common.bitrate,
                                      .sample_rate = common.sample_rate,
                                      .channels = common.channels,
                                      .vbr_quality = common.vbr_quality,
                                      .compression_level = common.compression_level,
                                      .output_folder = output_folder,
                                      .output_pattern = pattern,
                                      .overwrite = common.overwrite,
                                      .skip_existing = parsed.has(QStringLiteral("skip-existing"))};
    // Created after the checks above, so usage errors are plain text on standard error even with
    // --json.
    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));

    // Each file is planned and shown as the walk finds it: a library of any
    // size is planned in the memory of one folder, and on a rerun the files
    // already up to date are told as they are found.
    int total = 0;
    // The callbacks refer to the reporter, total and dry_run on this stack, so all events must
    // arrive before convert_library returns.
    const LibraryEvents events{
        .problem =
            [&reporter](const ScanProblem &problem) {
                reporter.scan_problem(problem.path, problem.reason, problem.error);
            },
        .planned =
            [&](int place, const PlannedConversion &row) {
                // Places count from 0, so the file at place 2 makes the total 3. The total is thus
                // the number planned so far, and the one shown as a file starts can still grow
                // while the walk goes on.
                total = place + 1;
                // A real run does not list its plan, but the notes below are shown in both cases.
                if (dry_run)
                    reporter.planned(row.source.path, row.target, row.up_to_date);
                if (!row.note.isEmpty())
                    reporter.note(row.source.path, row.note);
            },
        .cover_planned =
            [&reporter](const CoverCopy &copy) { reporter.planned_cover(copy.source, copy.target, copy.up_to_date); },
        .progress = [&reporter](int percent, const QString &) { reporter.progress(percent); },
        .started = [&](int place, const QString &input) { reporter.start_file(place, total, input); },
        .finished = [&reporter](int place, const FileReport &report) { reporter.file_done(place, outcome_of(report)); },
        .cover_copied =
            [&reporter](const CoverCopy &copy, const CoverCopyResult &copied) {
                // The flag is turned round: the reporter is told whether the cover needed copying,
                // which is false for one already up to date.
                reporter.cover_copied(copy.source, copy.target, !copy.up_to_date, copied.ok, copied.message);
            },
    };
    // A dry run converts nothing, so the job count has no use there.
    if (!dry_run)
        engine.set_jobs(common.jobs);
    // The inputs go in as typed, folders included; finding the audio files below them is part of
    // this call.
    const LibraryOutcome library = engine.convert_library(
        {.inputs = parsed.positional,
         .settings = settings,
         .copy_covers = parsed.has(QStringLiteral("copy-covers")),
         .plan_only = dry_run},
        events);
    // Comes before the test for an empty walk: a walk stopped early may have found no files
    // without the folders being empty. A dry run reports a total of 0 here and skips the plan's
    // summary.
    if (library.walk.cancelled)
        return reporter.finish(true, dry_run ? 0 : library.planned);
    // Nothing to convert where the user pointed is a failure, not an empty success.
    if (library.walk.files == 0)
        reporter.failure(no_audio_found_message());
    // The plan has its own summary, which also counts the files already up to date. A failure
    // noted just above has reached the reporter by then.
    if (dry_run)
        return reporter.finish_plan(library.planned, library.up_to_date);
    // The walk was not cancelled if control gets here, so the engine is asked again for a cancel
    // that came during the conversions.
    return reporter.finish(engine.cancelled(), library.planned);
}

}  // namespace kelvanta::cli
