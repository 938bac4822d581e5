#pragma once
// The command line's own option parser, value readers and help layout. Kept
// apart from QCommandLineParser so that every message a user can see is one
// of ours, in the language of the environment.

#include "core/base/models.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvanta::cli {

enum ExitCode : int { EXIT_OK = 0, EXIT_FAILED = 1, EXIT_USAGE = 2, EXIT_CANCELLED = 130 };

// One option of a command. An empty value_name makes it a flag.
struct OptionSyntax {
    QString name;          // without the leading "--"
    QChar short_name;      // null: no short form
    QString value_name;    // shown in the help: "FORMATO"
    QString description;   // already translated
};

struct CommandSyntax {
    QString name;
    QString arguments;     // shown after the options in the usage line: "ARCHIVO..."
    QString description;   // already translated
    QList<OptionSyntax> options;  // --help is added by the parser
};

struct ParsedArguments {
    QHash<QString, QString> values;  // last value given for each valued option
    QSet<QString> flags;
    QStringList positional;

    bool has(const QString &name) const { return values.contains(name) || flags.contains(name); }
    QString value(const QString &name) const { return values.value(name); }
};

// Reads args (the words after the command name). Returns the translated
// error text for an unknown option or a missing value.
std::optional<QString> parse_arguments(const CommandSyntax &syntax, const QStringList &args, ParsedArguments &out);

// "Uso: kelvanta-audio-cli <command> [opciones] <arguments>", the description
// and one aligned line per option.
QString help_text(const CommandSyntax &syntax);

// Options shared by several commands, with their translated descriptions.
OptionSyntax format_option();
OptionSyntax bitrate_option();
OptionSyntax sample_rate_option();
OptionSyntax channels_option();
OptionSyntax vbr_option();
OptionSyntax compression_level_option();
OptionSyntax output_dir_option();
OptionSyntax output_file_option();
QList<OptionSyntax> overwrite_options();
OptionSyntax jobs_option();
OptionSyntax json_option();

// Value readers: each returns the value, or sets error to a translated text.
std::optional<AudioFormat> read_format(const QString &text, QString &error);
// "192k" or "192": kilobits per second, 8 to 512; the result is in bits per second.
std::optional<int> read_bitrate(const QString &text, QString &error);
std::optional<int> read_sample_rate(const QString &text, QString &error);
// 1 to 8, "mono" or "stereo".
std::optional<int> read_channels(const QString &text, QString &error);
// A quality or compression level: a whole number from 0; what a format
// takes is checked against its encoder.
std::optional<int> read_level(const QString &text, QString &error);
std::optional<int> read_jobs(const QString &text, QString &error);
// Seconds ("75", "75.5") or [[HH:]MM:]SS(.fff).
std::optional<double> read_time(const QString &text, QString &error);
std::optional<double> read_number(const QString &text, QString &error);

// Reads --overwrite / --no-overwrite; both at once is an error.
std::optional<bool> read_overwrite(const ParsedArguments &parsed, QString &error);

}  // namespace kelvanta::cli
