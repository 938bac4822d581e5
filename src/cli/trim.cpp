// kelvanta-audio-cli trim: keeps one time range of each file.

#include "cli/command.h"
#include "cli/engine_adapter.h"

#include <QCoreApplication>

namespace kelvanta::cli {

// Checks the options in order, the time range first and then the inputs, and returns at the first
// mistake. What passes becomes one TrimSettings, which run_files applies to each input through
// engine.trim, so all files are cut at the same times.
int run_trim(EngineAdapter &engine, const QStringList &args)
{
    QList<OptionSyntax> options{
        {.name = QStringLiteral("start"), .short_name = QLatin1Char('s'),
         .value_name = QCoreApplication::translate("Cli", "TIEMPO"),
         .description = QCoreApplication::translate("Cli", "Inicio del tramo, en segundos o HH:MM:SS (0 si no se indica).")},
        {.name = QStringLiteral("end"), .short_name = QLatin1Char('e'),
         .value_name = QCoreApplication::translate("Cli", "TIEMPO"),
         .description = QCoreApplication::translate("Cli", "Fin del tramo, en segundos o HH:MM:SS (obligatorio).")},
        format_option(), bitrate_option(), output_file_option()};
    options << overwrite_options() << jobs_option() << json_option();
    const CommandSyntax syntax{.name = QStringLiteral("trim"),
                           .arguments = QCoreApplication::translate("Cli", "ARCHIVO..."),
                           .description = QCoreApplication::translate("Cli", "Recorta un tramo de cada archivo. Sin --output, el resultado se guarda junto al original."),
                           .options = options};
    ParsedArguments parsed;
    CommonSettings common;
    if (const auto stop = parse_command(syntax, args, parsed, common))
        return *stop;
    QString error;
    // Stays 0 without --start, so the range then begins with the file.
    double start = 0.0;
    if (parsed.has(QStringLiteral("start"))) {
        const auto value = read_time(parsed.value(QStringLiteral("start")), error);
        if (!value)
            return usage_error(syntax.name, error);
        start = *value;
    }
    // Unlike the start, the end has no default, so its absence gets a message of its own before
    // read_time sees the value.
    if (!parsed.has(QStringLiteral("end")))
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Falta la opción --end."));
    const auto end = read_time(parsed.value(QStringLiteral("end")), error);
    if (!end)
        return usage_error(syntax.name, error);
    // Equal times are refused too: --start 90 --end 90 would keep nothing. Written as a negated
    // "greater than", the test also turns away a value that is not a number, which "end <= start"
    // would let through.
    if (!(*end > start))
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "El fin debe ser posterior al inicio."));
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
    if (parsed.has(QStringLiteral("output")) && parsed.positional.size() > 1)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "--output solo admite un archivo de entrada."));
    // Comes after the argument checks, so a mistyped option is reported as such even where FFmpeg
    // is missing.
    if (!require_ffmpeg(engine))
        return EXIT_FAILED;

    // Built once and only read by the callback, which may run for several files at once.
    const TrimSettings settings{.start_time = start,
                                .end_time = *end,
                                .output_format = common.format,
                                .bitrate = common.bitrate,
                                .output_path = absolute_path(parsed.value(QStringLiteral("output"))),
                                .overwrite = common.overwrite};
    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    return run_files(engine, reporter, parsed.positional, common.jobs,
                     [&](const QString &input, const ProgressCallback &progress) {
                         return outcome_of(input, engine.trim(input, settings, progress));
                     });
}

}  // namespace kelvanta::cli
