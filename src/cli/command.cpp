#include "cli/command.h"

#include "cli/engine_adapter.h"
#include "core/loudness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <vector>

namespace kelvanta::cli {

int usage_error(const QString &command, const QString &message)
{
    write_err(QStringLiteral("kelvanta-audio-cli: ") + message + QLatin1Char('\n') +
              QCoreApplication::translate("Cli", "Consulte «%1 --help».")
                  .arg(QStringLiteral("kelvanta-audio-cli ") + command) +
              QLatin1Char('\n'));
    return EXIT_USAGE;
}

std::optional<int> parse_or_stop(const CommandSyntax &syntax, const QStringList &args, ParsedArguments &parsed)
{
    if (const auto error = parse_arguments(syntax, args, parsed))
        return usage_error(syntax.name, *error);
    if (parsed.flags.contains(QStringLiteral("help"))) {
        write_out(help_text(syntax));
        return EXIT_OK;
    }
    return std::nullopt;
}

bool require_ffmpeg(EngineAdapter &engine)
{
    if (engine.available())
        return true;
    write_err(QStringLiteral("kelvanta-audio-cli: ") +
              QCoreApplication::translate("Cli", "No se encontraron FFmpeg y FFprobe. Instálelos o indique su carpeta en KELVANTA_FFMPEG_DIR.") +
              QLatin1Char('\n'));
    return false;
}

QString absolute_path(const QString &path)
{
    if (path.isEmpty())
        return path;
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool read_common_settings(const ParsedArguments &parsed, CommonSettings &settings, QString &error)
{
    const auto take = [&](const char *name, auto reader, auto &target) {
        const QString key = QString::fromLatin1(name);
        if (!parsed.values.contains(key))
            return true;
        const auto value = reader(parsed.value(key), error);
        if (value)
            target = *value;
        return value.has_value();
    };
    if (!take("format", read_format, settings.format) || !take("bitrate", read_bitrate, settings.bitrate) ||
        !take("sample-rate", read_sample_rate, settings.sample_rate) ||
        !take("channels", read_channels, settings.channels) || !take("jobs", read_jobs, settings.jobs))
        return false;
    const auto overwrite = read_overwrite(parsed, error);
    if (overwrite)
        settings.overwrite = *overwrite;
    return overwrite.has_value();
}

FileOutcome outcome_of(const QString &input, const ProcessingResult &result)
{
    return {.input = input,
            .output = result.success ? result.output_path : QString(),
            .success = result.success,
            .message = result.message};
}

namespace {

// A level for JSON: minus infinity ("nothing measurable") has no JSON number.
QJsonValue level_value(double value)
{
    return std::isfinite(value) ? QJsonValue(std::round(value * 100.0) / 100.0) : QJsonValue(QJsonValue::Null);
}

FileOutcome outcome_of(const FileReport &report)
{
    FileOutcome outcome{.input = report.input,
                        .output = report.output,
                        .success = report.status == FileStatus::Completed,
                        .cancelled = report.status == FileStatus::Cancelled,
                        .message = report.message};
    if (report.loudness) {
        const LoudnessOutcome &loudness = *report.loudness;
        outcome.extra.insert(QStringLiteral("loudness"),
                             QJsonObject{{QStringLiteral("mode"), loudness.mode},
                                         {QStringLiteral("before_lufs"), level_value(loudness.before_lufs)},
                                         {QStringLiteral("before_true_peak_dbtp"),
                                          level_value(loudness.before_true_peak_dbtp)},
                                         {QStringLiteral("after_lufs"), level_value(loudness.after_lufs)},
                                         {QStringLiteral("true_peak_dbtp"), level_value(loudness.true_peak_dbtp)},
                                         {QStringLiteral("gain_db"), level_value(loudness.gain_db)},
                                         {QStringLiteral("after_measured"), loudness.after_measured}});
        // On a terminal the figures follow the usual line.
        if (outcome.success && loudness.mode != QLatin1String("gain"))
            outcome.text = QCoreApplication::translate("Cli", "Hecho: %1 → %2 (%3 → %4 LUFS, pico %5 dBTP)")
                               .arg(report.input, report.output, format_level(loudness.before_lufs),
                                    format_level(loudness.after_lufs), format_level(loudness.true_peak_dbtp)) +
                           QLatin1Char('\n');
    }
    return outcome;
}

QStringList absolute_paths(const QStringList &inputs)
{
    QStringList absolute;
    absolute.reserve(inputs.size());
    for (const QString &input : inputs)
        absolute.append(absolute_path(input));
    return absolute;
}

}  // namespace

int run_batch_command(EngineAdapter &engine, Reporter &reporter, const QStringList &inputs, int jobs,
                      const BatchOperation &operation)
{
    engine.set_jobs(jobs);
    const QStringList absolute = absolute_paths(inputs);
    const int total = static_cast<int>(absolute.size());
    const BatchEvents events{
        .started = [&](int index) { reporter.start_file(index, total, absolute.at(index)); },
        .finished = [&](int index, const FileReport &report) { reporter.file_done(index, outcome_of(report)); },
    };
    operation(absolute, [&reporter](int percent, const QString &) { reporter.progress(percent); }, events);
    return reporter.finish(engine.cancelled(), total);
}

int run_files(EngineAdapter &engine, Reporter &reporter, const QStringList &inputs, int jobs,
              const FileOperation &operation)
{
    // Each step keeps its whole outcome (command-specific fields included)
    // here; the pool's own report of the file says whether it was cancelled.
    std::vector<FileOutcome> outcomes(inputs.size());
    const int total = static_cast<int>(inputs.size());
    engine.set_jobs(jobs);
    const QStringList absolute = absolute_paths(inputs);
    const BatchEvents events{
        .started = [&](int index) { reporter.start_file(index, total, absolute.at(index)); },
        .finished =
            [&](int index, const FileReport &report) {
                FileOutcome outcome = outcomes.at(index);
                if (outcome.input.isEmpty() || report.status == FileStatus::Cancelled)
                    outcome = outcome_of(report);
                reporter.file_done(index, outcome);
            },
    };
    engine.run_each(
        absolute,
        [&](int index, const ProgressCallback &progress) {
            FileOutcome outcome = operation(absolute.at(index), progress);
            const ProcessingResult result{.success = outcome.success,
                                          .output_path = outcome.output,
                                          .message = outcome.message};
            outcomes.at(index) = std::move(outcome);
            return result;
        },
        [&reporter](int percent, const QString &) { reporter.progress(percent); }, events);
    return reporter.finish(engine.cancelled(), total);
}

}  // namespace kelvanta::cli
