// kelvanta-audio-cli convert: re-encodes each file, or every audio file below
// the folders given, into one output format.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/base/messages.h"
#include "core/files/cover_copy.h"
#include "core/files/folder_scan.h"
#include "core/files/path_refusal.h"
#include "core/operations/conversion_engine.h"
#include "core/planning/conversion_planner.h"
#include "core/planning/name_pattern.h"

#include <QCoreApplication>

namespace kelvanta::cli {

namespace {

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

int run_convert(EngineAdapter &engine, const QStringList &args)
{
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
    if (parsed.values.contains(QStringLiteral("pattern")) && !NamePattern::parse(pattern, &error))
        return usage_error(syntax.name, error);
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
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
    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));

    ScanOptions scan_options;
    if (!output_folder.isEmpty())
        scan_options.excluded_folders << output_folder;
    const bool copy_covers = parsed.has(QStringLiteral("copy-covers"));
    CoverPlanner covers;
    const auto report_problem = [&reporter](const ScanProblem &problem) {
        reporter.scan_problem(problem.path, problem.reason, problem.error);
    };
    // Nothing to convert where the user pointed is a failure, not an empty success.
    const auto say_when_empty = [&reporter](const ScanSummary &walk) {
        if (walk.files == 0)
            reporter.failure(QCoreApplication::translate("Cli", "No se encontró ningún archivo de audio."));
    };

    // Each file is planned and shown as the walk finds it: a library of
    // any size is planned in the memory of one folder.
    int total = 0;
    int up_to_date = 0;
    if (dry_run) {
        const ScanSummary walk = plan_walk(
            parsed.positional, settings,
            [&](const PlannedConversion &row) {
                ++total;
                up_to_date += row.up_to_date ? 1 : 0;
                reporter.planned(row.source.path, row.target, row.up_to_date);
                if (!row.note.isEmpty())
                    reporter.note(row.source.path, row.note);
                if (copy_covers) {
                    for (const CoverCopy &copy : covers.add(row.source.path, row.target))
                        reporter.planned_cover(copy.source, copy.target, copy.up_to_date);
                }
            },
            engine.token(), scan_options, report_problem);
        if (walk.cancelled)
            return reporter.finish(true, 0);
        say_when_empty(walk);
        return reporter.finish_plan(total, up_to_date);
    }

    // A real run: up-to-date files are reported as they are found; only the
    // files to convert are kept, for the batch pool.
    ConversionPlan work;
    QList<int> places;  // each file of `work`: its place among every file found
    QList<CoverCopy> cover_copies;
    const ScanSummary walk = plan_walk(
        parsed.positional, settings,
        [&](const PlannedConversion &row) {
            const int index = total++;
            if (!row.note.isEmpty())
                reporter.note(row.source.path, row.note);
            if (row.up_to_date) {
                reporter.file_done(index, outcome_of(FileReport{.input = row.source.path,
                                                                .output = row.target,
                                                                .status = FileStatus::Skipped,
                                                                .message = up_to_date_message()}));
                if (copy_covers)
                    cover_copies.append(covers.add(row.source.path, row.target));
                return;
            }
            work.sources.append(row.source);
            work.targets.append(row.target);
            work.up_to_date.append(false);
            work.notes.append(QString());  // already said
            places.append(index);
        },
        engine.token(), scan_options, report_problem);
    if (walk.cancelled)
        return reporter.finish(true, total);
    say_when_empty(walk);

    engine.set_jobs(common.jobs);
    QList<bool> written(work.sources.size(), false);
    const BatchEvents events{
        .started = [&](int index) { reporter.start_file(places.at(index), total, work.sources.at(index).path); },
        .finished =
            [&](int index, const FileReport &report) {
                written[index] = report.status == FileStatus::Completed;
                reporter.file_done(places.at(index), outcome_of(report));
            },
    };
    if (!work.sources.isEmpty())
        engine.convert_batch(work, settings, [&reporter](int percent, const QString &) { reporter.progress(percent); },
                             events);
    if (copy_covers && !engine.cancelled()) {
        for (qsizetype i = 0; i < work.sources.size(); ++i) {
            if (written.at(i))
                cover_copies.append(covers.add(work.sources.at(i).path, work.targets.at(i)));
        }
        for (const CoverCopy &copy : std::as_const(cover_copies)) {
            const CoverCopyResult copied = copy_cover(copy, engine.token());
            reporter.cover_copied(copy.source, copy.target, !copy.up_to_date, copied.ok, copied.message);
        }
    }
    return reporter.finish(engine.cancelled(), total);
}

}  // namespace kelvanta::cli
