/*
 * Takes a command from its typed words to its exit code. Parsing comes first, then the output name
 * may supply the format, then the shared settings are read and checked against the chosen encoder;
 * error texts travel back through a string until usage_error prints them. The inputs then run
 * through one of two runners, which turn the engine's events into Reporter calls. Both must set
 * the job count before the work starts, and both take their exit code from the reporter's finish.
 */
#include "cli/command.h"

#include "cli/engine_adapter.h"
#include "core/audio/encoders.h"
#include "core/audio/loudness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvanta::cli {

// The message must arrive translated and without a line break. The command name completes the
// hint, so "trim" gives "kelvanta-audio-cli trim --help".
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
    // A parse error is reported before the help flag is looked at, so help is shown only when
    // parse_arguments accepted the words.
    if (const auto error = parse_arguments(syntax, args, parsed))
        return usage_error(syntax.name, *error);
    if (parsed.flags.contains(QStringLiteral("help"))) {
        write_out(help_text(syntax));
        // EXIT_OK travels as an optional that holds 0. Callers must test whether there is a value,
        // not whether the value is nonzero.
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
    // An option left out reads as an empty string. It must stay empty so that callers can still
    // tell "no folder given" from a real folder.
    if (path.isEmpty())
        return path;
    // The path need not exist, and symbolic links in it are not resolved.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

namespace {

QString format_name(AudioFormat format)
{
    return audio_format_value(format).toUpper();
}

// "MP3, OGG": the formats whose encoder has the setting.
QString formats_with(bool (*has)(const EncoderCapabilities &))
{
    // The predicate is a plain function pointer, so the lambdas passed in cannot capture anything.
    // Names come out in the order of ALL_AUDIO_FORMATS.
    QStringList names;
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        if (has(encoder_capabilities(format)))
            names.append(format_name(format));
    }
    return names.join(QStringLiteral(", "));
}

QString kbps(int bitrate)
{
    // Whole division drops the remainder: 192000 gives "192", and so does 192500. This is for
    // messages only; the checks compare bits per second.
    return QString::number(bitrate / 1000);
}

// The given bit rate against the ranges of every rate and channel count the
// output may have: those given, else every one the encoder takes, because the
// input's are not known yet (the engine fits the bit rate to them later).
bool check_bitrate(const CommonSettings &settings, QString &error)
{
    const AudioFormat format = settings.format;
    const EncoderCapabilities &caps = encoder_capabilities(format);
    // Zero stands for "not given" in both settings, and then every choice of the format is tried.
    // With a given rate and no channel count, the loops below cover that one rate with each
    // channel count.
    const QList<int> rates = settings.sample_rate > 0 ? QList<int>{settings.sample_rate} : caps.sample_rates;
    const QList<int> channel_counts = settings.channels > 0 ? QList<int>{settings.channels} : channel_choices(format);
    std::optional<BitrateRange> bounds;
    for (int rate : rates) {
        for (int channels : channel_counts) {
            // A combination without a range takes no part, neither in accepting the bit rate nor
            // in the bounds shown to the user.
            const std::optional<BitrateRange> range = bitrate_range(format, rate, channels);
            if (!range)
                continue;
            // One combination that takes the bit rate is enough, since the input may turn out to
            // have just that rate and channel count.
            if (range->contains(settings.bitrate))
                return true;
            // The bounds serve the message only. Ranges of 32 to 320 and 8 to 160 kbps would merge
            // into 8 to 320, the lowest minimum with the highest maximum.
            bounds = bounds ? BitrateRange{std::min(bounds->min, range->min), std::max(bounds->max, range->max)}
                            : *range;
        }
    }
    if (!bounds)
        return true;  // rate or channels already refused
    const QString name = format_name(format);
    const QString wanted = kbps(settings.bitrate);
    const QString low = kbps(bounds->min);
    const QString high = kbps(bounds->max);
    // The text names only what the user fixed, because the bounds depend on it. translate() fills
    // %n from its last argument and picks the plural form with it; the numbered places are filled
    // afterwards by arg().
    if (settings.sample_rate > 0 && settings.channels > 0)
        error = QCoreApplication::translate("Cli", "%1 no admite %2 kbps a %3 Hz con %n canal(es); admite de %4 a %5 kbps.",
                                            nullptr, settings.channels)
                    .arg(name, wanted, QString::number(settings.sample_rate), low, high);
    else if (settings.sample_rate > 0)
        error = QCoreApplication::translate("Cli", "%1 no admite %2 kbps a %3 Hz; admite de %4 a %5 kbps.")
                    .arg(name, wanted, QString::number(settings.sample_rate), low, high);
    else if (settings.channels > 0)
        error = QCoreApplication::translate("Cli", "%1 no admite %2 kbps con %n canal(es); admite de %3 a %4 kbps.",
                                            nullptr, settings.channels)
                    .arg(name, wanted, low, high);
    else
        error = QCoreApplication::translate("Cli", "%1 no admite %2 kbps; admite de %3 a %4 kbps.")
                    .arg(name, wanted, low, high);
    return false;
}

}  // namespace

// Rate and channels are checked before the bit rate, because check_bitrate lets a combination
// without any range pass, counting on it having been refused here. The first failure sets error
// and ends the check.
bool check_against_encoder(const ParsedArguments &parsed, const CommonSettings &settings, QString &error)
{
    const AudioFormat format = settings.format;
    const EncoderCapabilities &caps = encoder_capabilities(format);
    const QString name = format_name(format);
    // A rate of 0 was not given and passes. An encoder with any_sample_rate skips the list
    // altogether.
    if (settings.sample_rate > 0 && !caps.any_sample_rate && !caps.sample_rates.contains(settings.sample_rate)) {
        QStringList rates;
        for (int rate : caps.sample_rates)
            rates.append(QString::number(rate));
        error = QCoreApplication::translate("Cli", "%1 no admite %2 Hz; admite %3 Hz.")
                    .arg(name, QString::number(settings.sample_rate), rates.join(QStringLiteral(", ")));
        return false;
    }
    // Zero channels, meaning not given, is never above the maximum and so passes too.
    if (settings.channels > caps.max_channels) {
        error = QCoreApplication::translate("Cli", "%1 no admite %2 canales; admite de 1 a %3.")
                    .arg(name, QString::number(settings.channels), QString::number(caps.max_channels));
        return false;
    }
    if (settings.vbr_quality) {
        // An empty list means the format has no variable quality at all, which gets its own
        // message naming the formats that do.
        const QList<int> levels = vbr_choices(format);
        if (levels.isEmpty()) {
            error = QCoreApplication::translate("Cli", "%1 no tiene calidad variable; la opción --vbr solo vale para %2.")
                        .arg(name, formats_with([](const EncoderCapabilities &c) { return c.has_vbr; }));
            return false;
        }
        // The message shows the first and last entries as the limits, so it relies on vbr_choices
        // returning its levels in order.
        if (!levels.contains(*settings.vbr_quality)) {
            error = QCoreApplication::translate("Cli", "%1 no tiene la calidad V%2; admite de V%3 a V%4.")
                        .arg(name, QString::number(*settings.vbr_quality), QString::number(levels.constFirst()),
                             QString::number(levels.constLast()));
            return false;
        }
        // The parsed words are asked, not settings.bitrate: that field holds 192000 by default and
        // cannot tell whether the user gave a bit rate.
        if (parsed.values.contains(QStringLiteral("bitrate"))) {
            error = QCoreApplication::translate("Cli", "Las opciones --vbr y --bitrate se excluyen");
            return false;
        }
    }
    // The optional separates "not given" from level 0, which is a valid value to ask for.
    if (settings.compression_level) {
        const QList<int> levels = compression_level_choices(format);
        if (levels.isEmpty()) {
            error = QCoreApplication::translate("Cli", "%1 no tiene nivel de compresión; la opción --compression-level solo vale para %2.")
                        .arg(name, formats_with([](const EncoderCapabilities &c) { return c.has_compression_level; }));
            return false;
        }
        // Membership in the list decides, not the limits, so a gap between the first and last
        // level would be refused as well.
        if (!levels.contains(*settings.compression_level)) {
            error = QCoreApplication::translate("Cli", "%1 no tiene el nivel de compresión %2; admite de %3 a %4.")
                        .arg(name, QString::number(*settings.compression_level), QString::number(levels.constFirst()),
                             QString::number(levels.constLast()));
            return false;
        }
    }
    // Only a bit rate the user typed is checked. The default of 192000 stays in the settings even
    // for a format without bit rates, and must not cause an error there.
    if (parsed.values.contains(QStringLiteral("bitrate"))) {
        if (!caps.has_bitrate) {
            error = QCoreApplication::translate("Cli", "%1 no tiene tasa de bits; quite la opción --bitrate.").arg(name);
            return false;
        }
        return check_bitrate(settings, error);
    }
    return true;
}

namespace {

// An output file named with --output decides the format by its extension
// when --format is not given; both given must agree. A file whose name says
// one format and holds another is what no player or user expects.
bool format_from_output(const CommandSyntax &syntax, ParsedArguments &parsed, QString &error)
{
    // Asks whether the command offers an option, which differs from whether the user gave it. The
    // rule below applies only to commands that offer both --format and --output.
    const auto takes = [&syntax](const QString &name) {
        return std::any_of(syntax.options.cbegin(), syntax.options.cend(),
                           [&name](const OptionSyntax &option) { return option.name == name; });
    };
    const QString format_key = QStringLiteral("format");
    const QString output_key = QStringLiteral("output");
    if (!takes(format_key) || !takes(output_key) || !parsed.values.contains(output_key))
        return true;
    const QString output = parsed.value(output_key);
    // Lower case makes "Mix.MP3" match like "mix.mp3". The result is compared directly with
    // format_extension, so both must write extensions the same way.
    const QString extension = path_extension(output).toLower();
    std::optional<AudioFormat> named;
    // The loop does not stop at a match, so if two formats shared an extension the later one in
    // ALL_AUDIO_FORMATS would be taken.
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        if (format_extension(format) == extension)
            named = format;
    }
    QStringList known;
    for (AudioFormat format : ALL_AUDIO_FORMATS)
        known << format_extension(format);
    // A name without a known extension is refused even when --format was given.
    if (!named) {
        error = QCoreApplication::translate("Cli",
                                            "El nombre de salida %1 no termina en la extensión de un formato que "
                                            "se pueda escribir (%2).")
                    .arg(output, known.join(QStringLiteral(", ")));
        return false;
    }
    if (!parsed.values.contains(format_key)) {
        // The format is stored as if the user had typed it, so read_common_settings picks it up by
        // its usual path: "song.mp3" alone acts like adding --format with the MP3 value. The text
        // written must therefore be one that read_format accepts.
        parsed.values.insert(format_key, audio_format_value(*named));
        return true;
    }
    QString ignored;
    // A --format value that cannot be read passes here with its error dropped.
    // read_common_settings reads the same value again and reports it then.
    const std::optional<AudioFormat> chosen = read_format(parsed.value(format_key), ignored);
    if (chosen && *chosen != *named) {
        error = QCoreApplication::translate("Cli",
                                            "El formato %1 no coincide con el nombre de salida %2, que es de %3.")
                    .arg(format_name(*chosen), output, format_name(*named));
        return false;
    }
    return true;
}

}  // namespace

std::optional<int> parse_command(const CommandSyntax &syntax, const QStringList &args, ParsedArguments &parsed,
                                 CommonSettings &common)
{
    if (const auto stop = parse_or_stop(syntax, args, parsed))
        return stop;
    QString error;
    // Must run before the settings are read, since it may add the format they are read from.
    // Otherwise the default MP3 would be used whatever the output name says.
    if (!format_from_output(syntax, parsed, error))
        return usage_error(syntax.name, error);
    if (!read_common_settings(parsed, common, error))
        return usage_error(syntax.name, error);
    return std::nullopt;
}

// On failure, the settings read up to that point stay changed, so the caller may use them only
// after a true result.
bool read_common_settings(const ParsedArguments &parsed, CommonSettings &settings, QString &error)
{
    // An option not given counts as success and leaves the target at its default. The generic
    // target lets the same lambda fill plain fields and optional ones such as vbr_quality. A
    // reader that returns nothing has already set error.
    const auto take = [&](const char *name, auto reader, auto &target) {
        const QString key = QString::fromLatin1(name);
        if (!parsed.values.contains(key))
            return true;
        const auto value = reader(parsed.value(key), error);
        if (value)
            target = *value;
        return value.has_value();
    };
    // Evaluation stops at the first failure, so with several bad values the one earliest in this
    // list is reported, not the one typed first: a bad --bitrate wins over a bad --jobs.
    if (!take("format", read_format, settings.format) || !take("bitrate", read_bitrate, settings.bitrate) ||
        !take("sample-rate", read_sample_rate, settings.sample_rate) ||
        !take("channels", read_channels, settings.channels) || !take("vbr", read_level, settings.vbr_quality) ||
        !take("compression-level", read_level, settings.compression_level) || !take("jobs", read_jobs, settings.jobs))
        return false;
    // Waits until all values are read, because the allowed bit rates depend on format, rate and
    // channels together.
    if (!check_against_encoder(parsed, settings, error))
        return false;
    // An empty result means both switches were given, and error is already set.
    const auto overwrite = read_overwrite(parsed, error);
    if (overwrite)
        settings.overwrite = *overwrite;
    return overwrite.has_value();
}

// A failed result loses its output path and its warning, so neither is reported for a file that
// was not produced. The cancelled field is not set here, as a ProcessingResult is not asked about
// it; run_files takes that from the batch's report.
FileOutcome outcome_of(const QString &input, const ProcessingResult &result)
{
    return {.input = input,
            .output = result.success ? result.output_path : QString(),
            .success = result.success,
            .warned = result.success && result.warned,
            .message = result.message};
}

namespace {

// A level for JSON: minus infinity ("nothing measurable") has no JSON number.
QJsonValue level_value(double value)
{
    // Keeps two decimals: -14.237 becomes -1423.7, rounds to -1424 and ends as -14.24. NaN becomes
    // null like the infinities.
    return std::isfinite(value) ? QJsonValue(std::round(value * 100.0) / 100.0) : QJsonValue(QJsonValue::Null);
}

}  // namespace

// Completed, Cancelled and Skipped each set their own flag; any other status leaves all three
// false, which marks a failure. Unlike the overload above, the output path is kept whatever the
// status.
FileOutcome outcome_of(const FileReport &report)
{
    FileOutcome outcome{.input = report.input,
                        .output = report.output,
                        .success = report.status == FileStatus::Completed,
                        .cancelled = report.status == FileStatus::Cancelled,
                        .up_to_date = report.status == FileStatus::Skipped,
                        .warned = report.status == FileStatus::Completed && report.warned,
                        .message = report.message};
    // The figures go into the extra fields for any file that has them. The ready-made text is
    // added only to successful files, and not in "gain" mode, where text keeps its default.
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
        if (outcome.success && loudness.mode != QLatin1String("gain")) {
            // All values go into one arg() call, so a file name that itself contains "%3" is not
            // taken for a place to fill.
            outcome.text = QCoreApplication::translate("Cli", "Hecho: %1 → %2 (%3 → %4 LUFS, pico %5 dBTP)")
                               .arg(report.input, report.output, format_level(loudness.before_lufs),
                                    format_level(loudness.after_lufs), format_level(loudness.true_peak_dbtp)) +
                           QLatin1Char('\n');
            // Then the file's notes; its figures are on the line already.
            outcome.text += indented_notes(report.message, loudness_summary(loudness.before_lufs, loudness.after_lufs,
                                                                             loudness.true_peak_dbtp));
        }
    }
    return outcome;
}

namespace {

QStringList absolute_paths(const QStringList &inputs)
{
    QStringList absolute;
    absolute.reserve(inputs.size());
    for (const QString &input : inputs)
        absolute.append(absolute_path(input));
    return absolute;
}

}  // namespace

// The index in each event is a position in the absolute list, so the operation must number files
// in the order it was given them.
int run_batch_command(EngineAdapter &engine, Reporter &reporter, const QStringList &inputs, int jobs,
                      const BatchOperation &operation, const std::function<void()> &before_summary)
{
    engine.set_jobs(jobs);
    const QStringList absolute = absolute_paths(inputs);
    const int total = static_cast<int>(absolute.size());
    // These callbacks hold references to locals of this function, so the operation must be done
    // with them when it returns.
    const BatchEvents events{
        .started = [&](int index) { reporter.start_file(index, total, absolute.at(index)); },
        .finished = [&](int index, const FileReport &report) { reporter.file_done(index, outcome_of(report)); },
    };
    // The returned result is not used: what each file came to reaches the reporter through the
    // finished event. The text that comes with the progress is dropped.
    operation(absolute, [&reporter](int percent, const QString &) { reporter.progress(percent); }, events);
    // Runs after a cancel as well, and before finish, so that what it reports still counts in the
    // summary.
    if (before_summary)
        before_summary();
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
                // A copy, because it may be replaced below.
                FileOutcome outcome = outcomes.at(index);
                // An empty input means the operation never filled this slot, as when a file ends
                // before its work began; an operation must therefore set input for its outcome to
                // be used. A cancelled file also takes the pool's report, since the operation's
                // own outcome may look like a plain failure.
                if (outcome.input.isEmpty() || report.status == FileStatus::Cancelled)
                    outcome = outcome_of(report);
                reporter.file_done(index, outcome);
            },
    };
    engine.run_each(
        absolute,
        [&](int index, const ProgressCallback &progress) {
            FileOutcome outcome = operation(absolute.at(index), progress);
            // The pool gets only these three fields. They are copied out before the outcome is
            // moved away below.
            const ProcessingResult result{.success = outcome.success,
                                          .output_path = outcome.output,
                                          .message = outcome.message};
            // Each call writes only the slot of its own index, and the vector never changes size,
            // so pool threads do not disturb one another. The slot must be filled before
            // returning, because the finished event reads it.
            outcomes.at(index) = std::move(outcome);
            return result;
        },
        [&reporter](int percent, const QString &) { reporter.progress(percent); }, events);
    return reporter.finish(engine.cancelled(), total);
}

}  // namespace kelvanta::cli
