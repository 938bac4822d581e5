// kelvanta-audio-cli convert: re-encodes each file into one output format.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/output_check.h"

#include <QCoreApplication>

namespace kelvanta::cli {

int run_convert(EngineAdapter &engine, const QStringList &args)
{
    QList<OptionSyntax> options{format_option(),      bitrate_option(),   vbr_option(), compression_level_option(),
                                sample_rate_option(), channels_option(), output_dir_option()};
    options << overwrite_options() << jobs_option() << json_option();
    const CommandSyntax syntax{.name = QStringLiteral("convert"),
                           .arguments = QCoreApplication::translate("Cli", "ARCHIVO..."),
                           .description = QCoreApplication::translate("Cli", "Convierte cada archivo al formato de salida."),
                           .options = options};
    ParsedArguments parsed;
    if (const auto stop = parse_or_stop(syntax, args, parsed))
        return *stop;
    QString error;
    CommonSettings common;
    if (!read_common_settings(parsed, common, error))
        return usage_error(syntax.name, error);
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
    const QString output_folder = absolute_path(parsed.value(QStringLiteral("output-dir")));
    if (const QString refusal = output_folder_refusal(output_folder); !refusal.isEmpty())
        return usage_error(syntax.name, refusal);
    if (!require_ffmpeg(engine))
        return EXIT_FAILED;

    const ConversionSettings settings{.output_format = common.format,
                                      .bitrate = common.bitrate,
                                      .sample_rate = common.sample_rate,
                                      .channels = common.channels,
                                      .vbr_quality = common.vbr_quality,
                                      .compression_level = common.compression_level,
                                      .output_folder = output_folder,
                                      .overwrite = common.overwrite};
    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    return run_batch_command(engine, reporter, parsed.positional, common.jobs,
                             [&](const QStringList &inputs, const ProgressCallback &progress,
                                 const BatchEvents &events) {
                                 return engine.convert_batch(inputs, settings, progress, events);
                             });
}

}  // namespace kelvanta::cli
