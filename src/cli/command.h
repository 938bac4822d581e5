#pragma once
// What the commands share: the entry point each command unit defines, and
// the steps every command takes (parse or show help, check for FFmpeg, run
// the inputs one by one through the reporter).

#include "cli/arguments.h"
#include "cli/reporter.h"
#include "core/ffmpeg/ffmpeg_manager.h"  // ProgressCallback
#include "core/operations/batch.h"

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
int run_analyze(EngineAdapter &engine, const QStringList &args);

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
// outcome out. Called on a pool thread, several at once.
using FileOperation = std::function<FileOutcome(const QString &input, const ProgressCallback &progress)>;

// Runs every input through operation in the engine's batch pool, up to
// `jobs` at once, stopping at a cancel; returns the exit code from the
// reporter's summary.
int run_files(EngineAdapter &engine, Reporter &reporter, const QStringList &inputs, int jobs,
              const FileOperation &operation);

// A batch the engine plans as a whole (so that two outputs never collide):
// the absolute inputs, the overall progress and the per-file events in, the
// batch's result out.
using BatchOperation = std::function<ProcessingResult(const QStringList &inputs, const ProgressCallback &progress,
                                                      const BatchEvents &events)>;

// Runs such a batch, up to `jobs` files at once, reporting each file as it
// ends; then runs before_summary (work that follows the batch and reports
// through the same reporter); returns the exit code from the reporter's
// summary.
int run_batch_command(EngineAdapter &engine, Reporter &reporter, const QStringList &inputs, int jobs,
                      const BatchOperation &operation, const std::function<void()> &before_summary = {});

// The settings several commands share, read from whichever of --format,
// --bitrate, --vbr, --compression-level, --sample-rate, --channels, --jobs
// and --overwrite/--no-overwrite the command offers and the user gave; the
// rest keep these defaults.
struct CommonSettings {
    AudioFormat format = AudioFormat::MP3;
    int bitrate = 192000;
    int sample_rate = 0;
    int channels = 0;
    std::optional<int> vbr_quality;
    std::optional<int> compression_level;
    int jobs = 0;  // 0: one per processor core
    bool overwrite = false;
};

// False, with the translated error, when a given value is not valid, or is
// one the chosen format's encoder does not take (a rate, channel count, bit
// rate, quality or compression level it has no use for or cannot write).
bool read_common_settings(const ParsedArguments &parsed, CommonSettings &settings, QString &error);
// The first steps of every command that takes the shared settings: parse
// args for syntax (or show its help), then read the settings. Returns an
// exit code when the command must stop here (help shown: 0, bad usage or a
// value that cannot be used: 2, with the message on standard error),
// nothing when it goes on.
std::optional<int> parse_command(const CommandSyntax &syntax, const QStringList &args, ParsedArguments &parsed,
                                 CommonSettings &common);
// The check read_common_settings ends with, for settings already read.
bool check_against_encoder(const ParsedArguments &parsed, const CommonSettings &settings, QString &error);

// The outcome of an engine result for input.
FileOutcome outcome_of(const QString &input, const ProcessingResult &result);
// The outcome of one file of a batch as the batch reports it.
FileOutcome outcome_of(const FileReport &report);

}  // namespace kelvanta::cli
