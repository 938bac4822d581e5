/*
 * Turns the words of a command line into flags, values and positional arguments, following the
 * option table of a CommandSyntax, and prints the help from that same table. parse_arguments runs
 * first and stores each option value as raw text; the read_ functions later turn such text into
 * numbers, formats or times and check its range. The two report errors differently:
 * parse_arguments returns a message and nothing on success, while the readers return the value, or
 * nothing with the message in error. The option builders in between let commands share the same
 * names and descriptions.
 */
#include "cli/arguments.h"

#include "core/operations/batch.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace kelvanta::cli {

namespace {

// The pointer leads into syntax.options, so it is valid only while that list lives unchanged.
// Names match exactly and case-sensitively, without abbreviations; null means unknown.
const OptionSyntax *find_long(const CommandSyntax &syntax, const QString &name)
{
    for (const OptionSyntax &option : syntax.options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

const OptionSyntax *find_short(const CommandSyntax &syntax, QChar name)
{
    for (const OptionSyntax &option : syntax.options) {
        // Options without a short form hold a null character, which must be skipped or it would
        // match a null character in the word.
        if (!option.short_name.isNull() && option.short_name == name)
            return &option;
    }
    return nullptr;
}

QString option_label(const OptionSyntax &option)
{
    // The four spaces are as wide as "-j, ", so the long names line up whether or not an option
    // has a short form.
    QString label = option.short_name.isNull() ? QStringLiteral("    ")
                                               : QStringLiteral("-%1, ").arg(option.short_name);
    label += QStringLiteral("--") + option.name;
    if (!option.value_name.isEmpty())
        label += QLatin1Char(' ') + option.value_name;
    return label;
}

// Both bounds are inclusive. Text that is no integer, a number too large for int and one out of
// range all give the same empty result, so callers need only one message.
std::optional<int> read_int_in(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

// Returns nothing on success and a translated message at the first error. Results are added to
// out, which is not cleared first; after an error it still holds what came before the bad word.
std::optional<QString> parse_arguments(const CommandSyntax &syntax, const QStringList &args, ParsedArguments &out)
{
    bool options_ended = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        // A lone "-" counts as positional. Other words with a leading dash are treated as options,
        // even a negative number such as "-5".
        if (options_ended || word == QLatin1String("-") || !word.startsWith(QLatin1Char('-'))) {
            out.positional.append(word);
            continue;
        }
        // The "--" itself is dropped and all words after it are positional, so "-- -intro.wav" can
        // name a file that starts with a dash.
        if (word == QLatin1String("--")) {
            options_ended = true;
            continue;
        }
        const OptionSyntax *option = nullptr;
        // Keeps "--output=" (a value that is empty) apart from "--output" (no value yet, so the
        // next word is taken).
        std::optional<QString> inline_value;
        if (word.startsWith(QLatin1String("--"))) {
            QString name = word.mid(2);
            // Only the first equals sign splits: "--output=a=b.mp3" gives the name "output" and
            // the value "a=b.mp3".
            const qsizetype equals = name.indexOf(QLatin1Char('='));
            if (equals >= 0) {
                inline_value = name.mid(equals + 1);
                name = name.left(equals);
            }
            // Help is recognised here and needs no entry in the option table. Parsing goes on
            // after it, so a later bad word still returns an error.
            if (name == QLatin1String("help")) {
                out.flags.insert(QStringLiteral("help"));
                continue;
            }
            option = find_long(syntax, name);
        } else if (word.size() == 2) {
            if (word.at(1) == QLatin1Char('h')) {
                out.flags.insert(QStringLiteral("help"));
                continue;
            }
            option = find_short(syntax, word.at(1));
        }
        // Also reached by single-dash words longer than two characters: "-j4" is never looked up
        // and ends here. Short options take their value from the next word, as in "-j 4".
        if (!option)
            return QCoreApplication::translate("Cli", "Opción desconocida: %1").arg(word);
        if (option->value_name.isEmpty()) {
            if (inline_value)
                return QCoreApplication::translate("Cli", "La opción %1 no admite un valor").arg(QStringLiteral("--") + option->name);
            out.flags.insert(option->name);
            continue;
        }
        // The next word is taken as it stands, even if it begins with a dash. Advancing i keeps
        // the loop from reading it again as a positional argument or option.
        if (!inline_value) {
            if (i + 1 >= args.size())
                return QCoreApplication::translate("Cli", "Falta el valor de la opción %1").arg(QStringLiteral("--") + option->name);
            inline_value = args.at(++i);
        }
        // Stored under the long name, so "-j 4" and "--jobs=4" both end up as "4" under "jobs" and
        // callers look in one place.
        out.values.insert(option->name, *inline_value);
    }
    return std::nullopt;
}

QString help_text(const CommandSyntax &syntax)
{
    QString text = QCoreApplication::translate("Cli", "Uso: %1 [opciones] %2")
                       .arg(QStringLiteral("kelvanta-audio-cli ") + syntax.name, syntax.arguments) +
                   QStringLiteral("\n\n") + syntax.description + QStringLiteral("\n\n") +
                   QCoreApplication::translate("Cli", "Opciones:") + QLatin1Char('\n');
    // Works on a copy because the help entry is added only for display; the parser handles it
    // apart from the table.
    QList<OptionSyntax> options = syntax.options;
    options.append({.name = QStringLiteral("help"), .short_name = QLatin1Char('h'),
                    .description = QCoreApplication::translate("Cli", "Muestra esta ayuda y termina.")});
    // The widest label sets the column: with "-j, --jobs N" (12 characters) and "    --json" (10),
    // both are padded to 14, which leaves at least two spaces before the description.
    qsizetype width = 0;
    for (const OptionSyntax &option : std::as_const(options))
        width = std::max(width, option_label(option).size());
    for (const OptionSyntax &option : std::as_const(options))
        text += QStringLiteral("  ") + option_label(option).leftJustified(width + 2) + option.description +
                QLatin1Char('\n');
    return text;
}

// Like the other builders, this only describes the option. The default named in the description is
// plain text and is not applied here, so a changed default needs this text changed too.
OptionSyntax format_option()
{
    return {.name = QStringLiteral("format"), .short_name = QLatin1Char('f'),
            .value_name = QCoreApplication::translate("Cli", "FORMATO"),
            .description = QCoreApplication::translate("Cli", "Formato de salida: mp3, wav, flac, aac, m4a, ogg u opus (mp3 si no se indica).")};
}

OptionSyntax bitrate_option()
{
    return {.name = QStringLiteral("bitrate"), .short_name = QLatin1Char('b'),
            .value_name = QCoreApplication::translate("Cli", "KBPS"),
            .description = QCoreApplication::translate("Cli", "Tasa de bits en kbps, por ejemplo 192k (192k si no se indica).")};
}

OptionSyntax sample_rate_option()
{
    return {.name = QStringLiteral("sample-rate"), .short_name = QLatin1Char('r'),
            .value_name = QCoreApplication::translate("Cli", "HZ"),
            .description = QCoreApplication::translate("Cli", "Frecuencia de muestreo en Hz (la original si no se indica).")};
}

OptionSyntax channels_option()
{
    return {.name = QStringLiteral("channels"), .short_name = QLatin1Char('c'),
            .value_name = QCoreApplication::translate("Cli", "CANALES"),
            .description = QCoreApplication::translate("Cli", "Canales: 1 (mono), 2 (estéreo) o más si el formato los admite (los originales si no se indica).")};
}

OptionSyntax vbr_option()
{
    return {.name = QStringLiteral("vbr"), .value_name = QStringLiteral("N"),
            .description = QCoreApplication::translate("Cli", "Solo MP3: tasa de bits variable con el nivel de calidad N, de 0 (la mejor) a 9 (el archivo más pequeño), en lugar de --bitrate.")};
}

OptionSyntax compression_level_option()
{
    return {.name = QStringLiteral("compression-level"), .value_name = QStringLiteral("N"),
            .description = QCoreApplication::translate("Cli", "Solo FLAC: nivel de compresión, de 0 (el más rápido) a 12 (el archivo más pequeño); el sonido es el mismo en todos.")};
}

OptionSyntax output_dir_option()
{
    return {.name = QStringLiteral("output-dir"), .short_name = QLatin1Char('d'),
            .value_name = QCoreApplication::translate("Cli", "CARPETA"),
            .description = QCoreApplication::translate("Cli", "Carpeta de salida (la de cada archivo si no se indica).")};
}

OptionSyntax output_file_option()
{
    return {.name = QStringLiteral("output"), .short_name = QLatin1Char('o'),
            .value_name = QCoreApplication::translate("Cli", "ARCHIVO"),
            .description = QCoreApplication::translate("Cli", "Archivo de salida (solo con un archivo de entrada).")};
}

// The parser accepts both flags together; read_overwrite is what refuses the pair.
QList<OptionSyntax> overwrite_options()
{
    return {{.name = QStringLiteral("overwrite"), .short_name = QLatin1Char('y'),
             .description = QCoreApplication::translate("Cli", "Reemplaza los archivos de salida que ya existen.")},
            {.name = QStringLiteral("no-overwrite"), .short_name = QLatin1Char('n'),
             .description = QCoreApplication::translate("Cli", "No reemplaza ningún archivo existente (predeterminado).")}};
}

OptionSyntax jobs_option()
{
    return {.name = QStringLiteral("jobs"), .short_name = QLatin1Char('j'), .value_name = QStringLiteral("N"),
            .description = QCoreApplication::translate("Cli", "Número de archivos procesados a la vez, de 1 a 16 (uno por núcleo del procesador si no se indica).")};
}

OptionSyntax json_option()
{
    return {.name = QStringLiteral("json"),
            .description = QCoreApplication::translate("Cli", "Escribe un objeto JSON por archivo y un resumen al final.")};
}

// Lower-cased before the lookup, so "MP3" works, while the message quotes the text as typed. Only
// std::invalid_argument is turned into an error text; other exceptions pass through.
std::optional<AudioFormat> read_format(const QString &text, QString &error)
{
    try {
        return audio_format_from_value(text.trimmed().toLower());
    } catch (const std::invalid_argument &) {
        error = QCoreApplication::translate("Cli", "Formato desconocido: %1").arg(text);
        return std::nullopt;
    }
}

// Takes kbps and returns bits per second: "192k" and "192" both give 192000. A value already in
// bits per second, such as "192000", is over 512 and is refused.
std::optional<int> read_bitrate(const QString &text, QString &error)
{
    QString digits = text.trimmed();
    if (digits.endsWith(QLatin1Char('k'), Qt::CaseInsensitive))
        digits.chop(1);
    if (const auto kbps = read_int_in(digits, 8, 512))
        return *kbps * 1000;
    error = QCoreApplication::translate("Cli", "Tasa de bits no válida: %1 (de 8k a 512k)").arg(text);
    return std::nullopt;
}

// Whole hertz only: "44100" passes, "44.1k" does not.
std::optional<int> read_sample_rate(const QString &text, QString &error)
{
    if (const auto rate = read_int_in(text, 8000, 192000))
        return rate;
    error = QCoreApplication::translate("Cli", "Frecuencia de muestreo no válida: %1 (de 8000 a 192000 Hz)").arg(text);
    return std::nullopt;
}

std::optional<int> read_channels(const QString &text, QString &error)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("mono"))
        return 1;
    if (word == QLatin1String("stereo"))
        return 2;
    // How many a format takes is checked against its encoder once the format is known.
    if (const auto channels = read_int_in(word, 1, 8))
        return channels;
    error = QCoreApplication::translate("Cli", "Número de canales no válido: %1 (de 1 a 8, mono o stereo)").arg(text);
    return std::nullopt;
}

// A coarse check only: 0 to 99 passes here, so narrower limits, such as the 0 to 9 in the help of
// --vbr, are not enforced by this function.
std::optional<int> read_level(const QString &text, QString &error)
{
    if (const auto level = read_int_in(text, 0, 99))
        return level;
    error = QCoreApplication::translate("Cli", "Nivel no válido: %1 (un número entero desde 0)").arg(text);
    return std::nullopt;
}

// The check uses the batch constants, but the message and the help of --jobs spell out 1 to 16;
// all three must change together.
std::optional<int> read_jobs(const QString &text, QString &error)
{
    if (const auto jobs = read_int_in(text, MIN_BATCH_JOBS, MAX_BATCH_JOBS))
        return jobs;
    error = QCoreApplication::translate("Cli", "Número de trabajos no válido: %1 (de 1 a 16)").arg(text);
    return std::nullopt;
}

std::optional<double> read_time(const QString &text, QString &error)
{
    // Group 1 holds hours, group 2 minutes and group 3 seconds with an optional fraction. The
    // anchors make the whole text match, so signs and trailing units are refused. Being static,
    // the pattern is built once.
    static const QRegularExpression pattern(
        QStringLiteral("\\A(?:(?:(\\d+):)?(\\d+):)?(\\d+(?:\\.\\d+)?)\\z"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (match.hasMatch()) {
        // A part that was left out is captured as empty text and counts as 0.
        const double hours = match.captured(1).isEmpty() ? 0.0 : match.captured(1).toDouble();
        const double minutes = match.captured(2).isEmpty() ? 0.0 : match.captured(2).toDouble();
        const double seconds = match.captured(3).toDouble();
        // A clock form keeps minutes and seconds under 60; plain seconds may be any size.
        const bool clock = !match.captured(2).isEmpty();
        // Minutes are limited only when hours are given. "1:02:03.5" gives 3600 + 120 + 3.5 =
        // 3723.5 and "75:10" gives 4510, but "1:75:00" and "2:60" are refused.
        if (!clock || (seconds < 60.0 && (match.captured(1).isEmpty() || minutes < 60.0)))
            return hours * 3600.0 + minutes * 60.0 + seconds;
    }
    error = QCoreApplication::translate("Cli", "Tiempo no válido: %1 (segundos o HH:MM:SS)").arg(text);
    return std::nullopt;
}

std::optional<double> read_number(const QString &text, QString &error)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    error = QCoreApplication::translate("Cli", "Número no válido: %1").arg(text);
    return std::nullopt;
}

// Has three outcomes: true, false, or nothing when the flags conflict. Callers must test for a
// value before reading it. Giving neither flag yields false, the same as --no-overwrite.
std::optional<bool> read_overwrite(const ParsedArguments &parsed, QString &error)
{
    const bool overwrite = parsed.flags.contains(QStringLiteral("overwrite"));
    if (overwrite && parsed.flags.contains(QStringLiteral("no-overwrite"))) {
        error = QCoreApplication::translate("Cli", "Las opciones --overwrite y --no-overwrite se excluyen");
        return std::nullopt;
    }
    return overwrite;
}

}  // namespace kelvanta::cli
