// kelvanta-audio-cli volume: a fixed gain, loudness normalization (per file
// or as an album) or ReplayGain tags per file.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/audio/loudness.h"

#include <QCoreApplication>

#include <cmath>

namespace kelvanta::cli {

// Turns the options into one VolumeSettings and hands the whole list of inputs to
// engine.volume_batch. The mode is settled first, because most later checks depend on it: an
// option that has no meaning in the chosen mode is refused rather than ignored, so the user does
// not believe it had an effect.
int run_volume(EngineAdapter &engine, const QStringList &args)
{
    QList<OptionSyntax> options{
        {.name = QStringLiteral("gain"), .short_name = QLatin1Char('g'), .value_name = QStringLiteral("DB"),
         .description = QCoreApplication::translate("Cli", "Ganancia fija en dB, de -20 a 20.")},
        {.name = QStringLiteral("normalize"),
         .description = QCoreApplication::translate("Cli", "Normaliza la sonoridad al objetivo.")},
        {.name = QStringLiteral("target"), .value_name = QStringLiteral("LUFS"),
         .description = QCoreApplication::translate("Cli", "Objetivo de la normalización: -14, -16 o -23 LUFS (-16 si no se indica).")},
        {.name = QStringLiteral("album"),
         .description = QCoreApplication::translate("Cli", "Trata los archivos como un álbum: una sola ganancia para todos, que conserva sus diferencias de sonoridad.")},
        {.name = QStringLiteral("group-by"), .value_name = QStringLiteral("folder|tag"),
         .description = QCoreApplication::translate(
             "Cli", "Como --album, pero forma un álbum por carpeta o por etiqueta de álbum, según el valor.")},
        {.name = QStringLiteral("ceiling"), .value_name = QStringLiteral("DBTP"),
         .description = QCoreApplication::translate(
             "Cli", "Pico verdadero máximo tras la ganancia, de -9 a 0 dBTP (-1 si no se indica).")},
        {.name = QStringLiteral("limiter"),
         .description = QCoreApplication::translate(
             "Cli", "Con --normalize: limita los picos que pasarían del máximo en lugar de quedarse por debajo del objetivo.")},
        {.name = QStringLiteral("force"),
         .description = QCoreApplication::translate(
             "Cli", "Con --replaygain: escribe también los archivos que ya tienen esos valores.")},
        {.name = QStringLiteral("replaygain"),
         .description = QCoreApplication::translate("Cli", "Escribe en cada archivo etiquetas ReplayGain 2.0 en lugar de crear uno nuevo; el audio no cambia.")},
        format_option(), bitrate_option(), output_file_option()};
    options << overwrite_options() << jobs_option() << json_option();
    const CommandSyntax syntax{.name = QStringLiteral("volume"),
                           .arguments = QCoreApplication::translate("Cli", "ARCHIVO..."),
                           .description = QCoreApplication::translate("Cli", "Ajusta el volumen de cada archivo con --gain o --normalize, o le escribe etiquetas ReplayGain con --replaygain. Sin --output, el resultado se guarda junto al original."),
                           .options = options};
    ParsedArguments parsed;
    CommonSettings common;
    if (const auto stop = parse_command(syntax, args, parsed, common))
        return *stop;

    const bool normalize = parsed.has(QStringLiteral("normalize"));
    const bool has_gain = parsed.has(QStringLiteral("gain"));
    const bool replaygain = parsed.has(QStringLiteral("replaygain"));
    // Counts the modes given, and exactly one must be: none adds up to 0 and --gain with
    // --normalize to 2, and both are refused by the same test.
    if (int(normalize) + int(has_gain) + int(replaygain) != 1)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique una sola de estas opciones: --gain, --normalize o --replaygain."));
    QString error;
    // Stays 0 in the other two modes, where the settings still carry it.
    double gain = 0.0;
    if (has_gain) {
        const auto value = read_number(parsed.value(QStringLiteral("gain")), error);
        if (!value)
            return usage_error(syntax.name, error);
        // The limits themselves are allowed: 20 and -20 pass, 20.5 does not.
        if (std::abs(*value) > 20.0)
            return usage_error(syntax.name, QCoreApplication::translate("Cli", "La ganancia debe estar entre -20 y 20 dB."));
        gain = *value;
    }
    // The default must remain one of the three values accepted below, and the one the help text
    // names.
    int target = -16;
    if (parsed.has(QStringLiteral("target"))) {
        if (!normalize)
            return usage_error(syntax.name, QCoreApplication::translate("Cli", "--target solo se usa con --normalize."));
        const QString text = parsed.value(QStringLiteral("target")).trimmed();
        // Compares the text, not a number, so " -14 " passes once trimmed but "-14.0" is refused.
        // After this test toInt cannot fail.
        if (text != QLatin1String("-14") && text != QLatin1String("-16") && text != QLatin1String("-23"))
            return usage_error(syntax.name, QCoreApplication::translate("Cli", "Objetivo no válido: %1 (-14, -16 o -23)").arg(text));
        target = text.toInt();
    }
    // All, one album made of every input, is what plain --album means; --group-by replaces it. The
    // value counts only when album is true further down.
    AlbumGrouping grouping = AlbumGrouping::All;
    if (parsed.has(QStringLiteral("group-by"))) {
        const QString by = parsed.value(QStringLiteral("group-by")).trimmed();
        if (by == QLatin1String("tag"))
            grouping = AlbumGrouping::AlbumTag;
        else if (by == QLatin1String("folder"))
            grouping = AlbumGrouping::Folder;
        else
            return usage_error(syntax.name, QCoreApplication::translate("Cli", "Agrupación no válida: %1 (se admite %2 o %3)")
                                                .arg(by, QStringLiteral("folder"), QStringLiteral("tag")));
        // Refused because the two ask for different groupings: --album wants a single album of all
        // the files, --group-by one for each folder or tag.
        if (parsed.has(QStringLiteral("album")))
            return usage_error(syntax.name,
                               QCoreApplication::translate("Cli", "--album y --group-by no se usan juntos."));
    }
    // --group-by implies album mode by itself: "--group-by tag" alone gives album = true with
    // AlbumTag as the grouping.
    const bool album = parsed.has(QStringLiteral("album")) || parsed.has(QStringLiteral("group-by"));
    // A fixed gain is already the same for every file, so grouping them would change nothing. The
    // test covers --group-by too, because album is true for both.
    if (album && !normalize && !replaygain)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "--album solo se usa con --normalize o --replaygain."));
    double ceiling = DEFAULT_TRUE_PEAK_CEILING_DBTP;
    if (parsed.has(QStringLiteral("ceiling"))) {
        const auto value = read_number(parsed.value(QStringLiteral("ceiling")), error);
        if (!value)
            return usage_error(syntax.name, error);
        // Both limits are included. The message spells them out as -9 and 0, as does the option's
        // description, so changing the constants means changing those texts as well.
        if (*value < MIN_CEILING_DBTP || *value > MAX_CEILING_DBTP)
            return usage_error(syntax.name,
                               QCoreApplication::translate("Cli", "El pico máximo debe estar entre -9 y 0 dBTP."));
        ceiling = *value;
    }
    if (parsed.has(QStringLiteral("limiter")) && !normalize)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "--limiter solo se usa con --normalize."));
    if (parsed.has(QStringLiteral("force")) && !replaygain)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "--force solo se usa con --replaygain."));
    // Tested before the count of inputs, so --output with --replaygain is refused even for a
    // single file.
    if (replaygain && parsed.has(QStringLiteral("output")))
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "--output no se usa con --replaygain: las etiquetas se escriben en cada archivo."));
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
    if (parsed.has(QStringLiteral("output")) && parsed.positional.size() > 1)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "--output solo admite un archivo de entrada."));
    // Last of the checks, so that wrong arguments are reported without needing FFmpeg.
    if (!require_ffmpeg(engine))
        return EXIT_FAILED;

    // The target is not part of these settings; it travels beside them as an argument of its own
    // in the call below.
    const VolumeSettings settings{.gain_db = gain,
                                  .normalize = normalize,
                                  .ceiling_dbtp = ceiling,
                                  .limiter = parsed.has(QStringLiteral("limiter")),
                                  .album = album,
                                  .grouping = grouping,
                                  .replaygain = replaygain,
                                  .force = parsed.has(QStringLiteral("force")),
                                  .output_format = common.format,
                                  .bitrate = common.bitrate,
                                  .output_path = absolute_path(parsed.value(QStringLiteral("output"))),
                                  .overwrite = common.overwrite};
    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    // Unlike trim, which works file by file, this passes the full list in one call: an album's
    // single gain can only be found with all of its files at hand.
    return run_batch_command(engine, reporter, parsed.positional, common.jobs,
                             [&](const QStringList &inputs, const ProgressCallback &progress,
                                 const BatchEvents &events) {
                                 // progress speaks for the whole batch, while events is handed on
                                 // for the engine to use. The settings and the target are borrowed
                                 // by reference from this function, so they must stay unchanged
                                 // until the batch returns.
                                 return engine.volume_batch(inputs, settings, target, progress, events);
                             });
}

}  // namespace kelvanta::cli
