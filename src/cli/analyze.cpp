// kelvanta-audio-cli analyze: the loudness of files and albums, measured
// and shown, nothing changed.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/audio/loudness_report.h"
#include "core/base/messages.h"
#include "core/base/progress_text.h"
#include "core/files/folder_scan.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace kelvanta::cli {

namespace {

// "−14.2 LUFS, rango 6.1 LU, pico verdadero −1.0 dBTP, pico de muestra −1.3 dBFS, 3:12"
QString figures_text(const LoudnessMeasurement &m)
{
    // The five values go through one arg call, which fills %1 to %5 in a single pass. The order
    // here must match the numbers in the translated string, not its wording.
    return QCoreApplication::translate(
               "Cli", "%1 LUFS, rango %2 LU, pico verdadero %3 dBTP, pico de muestra %4 dBFS, %5")
        .arg(format_level(m.integrated_lufs), format_level(m.loudness_range_lu), format_level(m.true_peak_dbtp),
             format_level(m.sample_peak_dbfs), clock_text(m.duration));
}

// Turns one result into one line of text without a line break; the caller adds it. A row that
// failed shows its error in place of the figures, and its measurement is not read.
QString row_text(const AnalysisRow &row)
{
    if (row.is_album) {
        // An album row without a name is labelled as all the files, so the line never shows an
        // empty name.
        const QString name = row.album.isEmpty() ? QCoreApplication::translate("Cli", "todos los archivos") : row.album;
        if (!row.ok)
            return QCoreApplication::translate("Cli", "Álbum %1: %2").arg(name, row.error);
        // translate itself replaces %n with row.files, so the following arg call only has %1 and
        // %2 left to fill.
        return QCoreApplication::translate("Cli", "Álbum %1 (%n archivo(s)): %2", nullptr, row.files)
            .arg(name, figures_text(row.measurement));
    }
    if (!row.ok)
        return QCoreApplication::translate("Cli", "%1: no se pudo medir: %2").arg(row.path, row.error);
    // Path and figures are filled in one call on purpose: with two chained calls, a path holding
    // "%2" would have the figures put inside it.
    return QStringLiteral("%1: %2").arg(row.path, figures_text(row.measurement));
}

}  // namespace

// Checks the command line first, then FFmpeg, then the inputs, and measures only when all three
// hold. Each early return carries its own exit code. Problems met while scanning are reported but
// do not stop the run as long as some file was found.
int run_analyze(EngineAdapter &engine, const QStringList &args)
{
    // An entry without value_name is a plain flag; group-by has one, so the parser demands a value
    // for it.
    QList<OptionSyntax> options{
        {.name = QStringLiteral("album"),
         .description = QCoreApplication::translate(
             "Cli", "Mide todos los archivos dados como un solo álbum, además de cada uno por separado.")},
        {.name = QStringLiteral("group-by"), .value_name = QStringLiteral("folder|tag"),
         .description = QCoreApplication::translate(
             "Cli", "Cómo se forman los álbumes: por carpeta (lo normal) o por la etiqueta de álbum.")},
        {.name = QStringLiteral("csv"),
         .description = QCoreApplication::translate("Cli", "Escribe los resultados como CSV en la salida estándar.")},
        jobs_option(),
        json_option()};
    const CommandSyntax syntax{
        .name = QStringLiteral("analyze"),
        .arguments = QCoreApplication::translate("Cli", "ARCHIVO|CARPETA..."),
        .description = QCoreApplication::translate(
            "Cli", "Mide la sonoridad integrada, el rango de sonoridad, el pico verdadero y el pico de muestra de cada "
                   "archivo y de cada álbum, sin cambiar nada."),
        .options = options};
    ParsedArguments parsed;
    CommonSettings common;
    // A value in stop means the run ends here with that exit code; an empty one means parsed and
    // common are ready to use.
    if (const auto stop = parse_command(syntax, args, parsed, common))
        return *stop;

    const bool json = parsed.has(QStringLiteral("json"));
    const bool csv = parsed.has(QStringLiteral("csv"));
    // Each of the two writes its own complete document through write_out, so the output could not
    // be read as either if both were allowed.
    if (json && csv)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique solo una de --json y --csv."));
    AlbumGrouping grouping = AlbumGrouping::Folder;
    if (parsed.has(QStringLiteral("group-by"))) {
        // The value is trimmed but compared case-sensitively: "tag" is taken, "Tag" is refused. An
        // explicit "folder" simply leaves the default in place.
        const QString by = parsed.value(QStringLiteral("group-by")).trimmed();
        if (by == QLatin1String("tag"))
            grouping = AlbumGrouping::AlbumTag;
        else if (by != QLatin1String("folder"))
            return usage_error(syntax.name,
                               QCoreApplication::translate("Cli", "Agrupación no válida: %1 (se admite %2 o %3)")
                                   .arg(by, QStringLiteral("folder"), QStringLiteral("tag")));
    }
    if (parsed.has(QStringLiteral("album"))) {
        // Tests whether the option was given, not the grouping it led to, so --album with
        // --group-by folder is refused too, although folder is the default.
        if (parsed.has(QStringLiteral("group-by")))
            return usage_error(syntax.name,
                               QCoreApplication::translate("Cli", "--album y --group-by no se usan juntos."));
        grouping = AlbumGrouping::All;
    }
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo o carpeta."));
    // Comes after the usage checks, so a mistyped command line is reported as such even where
    // FFmpeg is not installed.
    if (!require_ffmpeg(engine))
        return EXIT_FAILED;
    engine.set_jobs(common.jobs);

    // Folders walked as every batch walks them; what cannot be read is said.
    QStringList named;
    for (const QString &input : std::as_const(parsed.positional))
        named.append(absolute_path(input));
    const ScanResult scanned = scan_inputs(named);
    Reporter reporter(syntax.name, json);
    for (const ScanProblem &problem : scanned.problems)
        reporter.scan_problem(problem.path, problem.reason, problem.error);
    QStringList files;
    for (const SourceFile &file : scanned.files)
        files.append(file.path);
    // Stops before the analysis starts, so no empty report is written and the exit code tells a
    // script that nothing was measured.
    if (files.isEmpty()) {
        write_err(QCoreApplication::translate("Cli", "No se encontró ningún archivo de audio que medir.") +
                  QLatin1Char('\n'));
        return EXIT_FAILED;
    }

    // The whole analysis is shown as a single item, number 0 of 1, labelled with the file count;
    // the percentages that follow therefore cover all files together.
    reporter.start_file(0, 1, QCoreApplication::translate("Cli", "%n archivo(s)", nullptr, int(files.size())));
    const LoudnessAnalysis analysis =
        engine.analyze_loudness(files, grouping, [&reporter](int percent, const QString &) { reporter.progress(percent); });
    // Progress is closed before anything else is written, on the cancelled path as well as the
    // normal one.
    reporter.end_progress();
    // Checked before any output, so a cancelled run prints no partial results.
    if (analysis.cancelled) {
        write_err(cancelled_message() + QLatin1Char('\n'));
        return EXIT_CANCELLED;
    }

    if (json) {
        write_out(QString::fromUtf8(QJsonDocument(analysis_json(analysis.rows)).toJson(QJsonDocument::Indented)));
    } else if (csv) {
        write_out(analysis_csv(analysis.rows));
    } else {
        QString text;
        for (const AnalysisRow &row : analysis.rows)
            text += row_text(row) + QLatin1Char('\n');
        write_out(text);
    }
    // Tested after the output, so the rows are written even when some files failed; the exit code
    // still reports the failure.
    if (analysis.failed > 0) {
        write_err(QCoreApplication::translate("Cli", "No se pudo medir %n archivo(s).", nullptr, analysis.failed) +
                  QLatin1Char('\n'));
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

}  // namespace kelvanta::cli
