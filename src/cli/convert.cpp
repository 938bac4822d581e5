// kelvanta-audio-cli convert: re-encodes each file, or every audio file below
// the folders given, into one output format.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/conversion_engine.h"
#include "core/cover_copy.h"
#include "core/folder_scan.h"
#include "core/name_pattern.h"
#include "core/output_check.h"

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
    if (const auto stop = parse_or_stop(syntax, args, parsed))
        return *stop;
    QString error;
    CommonSettings common;
    if (!read_common_settings(parsed, common, error))
        return usage_error(syntax.name, error);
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
    const ScanResult scan = scan_inputs(parsed.positional, engine.token(), scan_options);
    for (const ScanProblem &problem : scan.problems)
        reporter.scan_problem(problem.path, problem.reason, problem.error);
    if (scan.cancelled)
        return reporter.finish(true, 0);
    if (scan.files.isEmpty())
        write_err(QStringLiteral("kelvanta-audio-cli: ") +
                  QCoreApplication::translate("Cli", "No se encontró ningún archivo de audio.") + QLatin1Char('\n'));

    const ConversionPlan plan = ConversionEngine::plan_batch(scan.files, settings);
    const bool copy_covers = parsed.has(QStringLiteral("copy-covers"));
    if (dry_run) {
        for (qsizetype i = 0; i < plan.sources.size(); ++i)
            reporter.planned(plan.sources.at(i).path, plan.targets.at(i), plan.up_to_date.at(i));
        if (copy_covers) {
            for (const CoverCopy &copy : plan_cover_copies(plan.inputs(), plan.targets))
                reporter.planned_cover(copy.source, copy.target, copy.up_to_date);
        }
        return reporter.finish_plan(static_cast<int>(plan.sources.size()), plan.up_to_date_count());
    }

    QStringList written;  // per input: its output, when it was written or is up to date
    const QStringList inputs = plan.inputs();
    const int code = run_batch_command(
        engine, reporter, inputs, common.jobs,
        [&](const QStringList &, const ProgressCallback &progress, const BatchEvents &events) {
            const ProcessingResult result = engine.convert_batch(plan, settings, progress, events);
            for (const FileReport &file : result.files)
                written.append(file.status == FileStatus::Completed || file.status == FileStatus::Skipped
                                   ? file.output
                                   : QString());
            return result;
        },
        [&] {
            if (!copy_covers || engine.cancelled())
                return;
            for (const CoverCopy &copy : plan_cover_copies(inputs, written)) {
                const CoverCopyResult copied = copy_cover(copy, engine.token());
                reporter.cover_copied(copy.source, copy.target, !copy.up_to_date, copied.ok, copied.message);
            }
        });
    return code;
}

}  // namespace kelvanta::cli
