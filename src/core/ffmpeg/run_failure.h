#pragma once
// What FFmpeg's own output says about a run that went wrong, in the
// engine's words.

#include <QString>

namespace kelvanta {

struct CommandResult;

// The message for a run that did not exit with status 0 when the cause is
// one the engine names itself (the disk filled up, a signal ended FFmpeg, it
// stalled); empty otherwise, so that the caller shows FFmpeg's own error.
QString run_failure_message(const CommandResult &ran, const QString &target, double stall_limit);
// Whether FFmpeg stopped because the input has no audio stream to map
// (FFmpeg 5.1: "Stream map '0:a:0' matches no streams").
bool found_no_audio_stream(const CommandResult &ran);

// The causes of a failed run that FFmpeg's error output lets the engine
// name to a user.
enum class FfmpegCause {
    Unknown,        // none of the below
    DamagedInput,   // the input cannot be read: damaged, cut short, or not audio at all
    Unsupported,    // a codec or stream this FFmpeg cannot read, or cannot put in the chosen container
    NoSpace,        // the disk (or the user's quota) is full
    NoPermission,   // a file or folder may not be read or written, or the file system is read-only
};

// The cause FFmpeg's error output (its standard error, in English) points to.
// Where several show, the one about the place written to wins over the one
// about what was read: a full disk also cuts the input's reading short.
FfmpegCause ffmpeg_failure_cause(const QString &error_output);
// A whole sentence, in the user's language, that says what went wrong and
// what to do about it.
QString ffmpeg_cause_sentence(FfmpegCause cause);

}  // namespace kelvanta
