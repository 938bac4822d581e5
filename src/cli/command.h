#pragma once
// What the commands share: the entry point each command unit defines, and
// the steps every command takes (parse or show help, check for FFmpeg, run
// the inputs one by one through the reporter).

#include "cli/arguments.h"
#include "cli/reporter.h"
#include "core/ffmpeg_manager.h"  // ProgressCallback

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kelvanta::cli {

class EngineAdapter;

// Each command: the words after its name in, the exit code out.
int run_convert(EngineAdapter &engine, const QStringList &args);
int run_trim(EngineAdapter &engine, const QStringList &args);
int run_merge(EngineAdapter &engine, const QStringList &args);
int run_extract(EngineAdapter &engine, const QStringList &args);
int run_volume(EngineAdapter &engine, const QStringList &args);
int run_tags(EngineAdapter &engine, const QStringList &args);
int run_probe(EngineAdapter &engine, const QStringList &args);

// Prints the message and a pointer to the command's help on standard error;
// returns EXIT_USAGE.
int usage_error(const QString &command, const QString &message);

// Parses args for syntax. Returns an exit code when the command must stop here
// (help shown: 0, bad usage: 2), nothing when it goes on.
std::optional<int> parse_or_stop(const CommandSyntax &syntax, const QStringList &args, ParsedArguments &parsed);

// True when FFmpeg and FFprobe were found; otherwise says so on standard error.
bool require_ffmpeg(EngineAdapter &engine);

// The path made absolute against the current folder, as the engine hands
// paths to FFmpeg; empty stays empty.
QString absolute_path(const QString &path);

// One file's work: the input (absolute) and its progress callback in, the
// outcome out.
using FileOperation = std::function<FileOutcome(const QString &input, const ProgressCallback &progress)>;

// Runs every input through operation, one after the other, stopping at a
// cancel; returns the exit code from the reporter's summary.
int run_files(EngineAdapter &engine, Reporter &reporter, const QStringList &inputs, int jobs,
              const FileOperation &operation);

// The settings several commands share, read from whichever of --format,
// --bitrate, --sample-rate, --channels, --jobs and --overwrite/--no-overwrite
// the command offers and the user gave; the rest keep these defaults.
struct CommonSettings {
    AudioFormat format = AudioFormat::MP3;
    int bitrate = 192000;
    int sample_rate = 0;
    int channels = 0;
    int jobs = 1;
    bool overwrite = false;
};

// False, with the translated error, when a given value is not valid.
bool read_common_settings(const ParsedArguments &parsed, CommonSettings &settings, QString &error);

// The outcome of an engine result for input.
FileOutcome outcome_of(const QString &input, const ProcessingResult &result);

}  // namespace kelvanta::cli
