// kelvanta-audio-cli merge: joins files, whole and in the order given, into one.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/planning/output_names.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace kelvanta::cli {

int run_merge(EngineAdapter &engine, const QStringList &args)
{
    // run_merge reaches the output option by its position: format is 0, bitrate 1, sample rate 2,
    // channels 3 and output 4. An option put in front of it would move the new description to the
    // wrong one.
    QList<OptionSyntax> options{format_option(), bitrate_option(), sample_rate_option(), channels_option(),
                              output_file_option()};
    // These go at the end, so output_file_option() keeps index 4.
    options << overwrite_options() << json_option();
    // The output option's usual description speaks of one input; merge has many.
    // The default name is the one this language writes.
    options[4].description =
        QCoreApplication::translate("Cli", "Archivo de salida (%1 junto al primer archivo si no se indica).")
            .arg(merged_output_stem());
    const CommandSyntax syntax{.name = QStringLiteral("merge"),
                           .arguments = QCoreApplication::translate("Cli", "ARCHIVO ARCHIVO..."),
                           .description = QCoreApplication::translate("Cli", "Une los archivos, enteros y en el orden dado, en uno solo."),
                           .options = options};
    ParsedArguments parsed;
    CommonSettings common;
    if (const auto stop = parse_command(syntax, args, parsed, common))
        return *stop;
    // Checked before FFmpeg is looked for, so a call with one file ends as a usage error. It also
    // makes inputs.first() below valid.
    if (parsed.positional.size() < 2)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos dos archivos."));
    if (!require_ffmpeg(engine))
        return EXIT_FAILED;

    QStringList inputs;
    for (const QString &input : std::as_const(parsed.positional))
        inputs << absolute_path(input);
    const MergeSettings settings{.output_format = common.format,
                                 .bitrate = common.bitrate,
                                 .sample_rate = common.sample_rate,
                                 .channels = common.channels,
                                 .output_path = absolute_path(parsed.value(QStringLiteral("output"))),
                                 .overwrite = common.overwrite};
    // One result for the whole join: the inputs are reported as one list.
    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    // The join counts as file 0 of 1, and the progress line carries the name of the first input.
    reporter.start_file(0, 1, inputs.first());
    const ProcessingResult result =
        engine.merge(inputs, settings, [&reporter](int percent, const QString &) { reporter.progress(percent); });
    FileOutcome outcome = outcome_of(inputs.join(QStringLiteral(", ")), result);
    // A join that succeeded stays a success even if the cancel came just as it ended.
    outcome.cancelled = !result.success && engine.cancelled();
    // The outcome's input is one string joined with ", ", which a script can't split again when a
    // name has a comma in it. The array keeps the paths apart.
    outcome.extra.insert(QStringLiteral("inputs"), QJsonArray::fromStringList(inputs));
    reporter.file_done(0, outcome);
    return reporter.finish(engine.cancelled(), 1);
}

}  // namespace kelvanta::cli
