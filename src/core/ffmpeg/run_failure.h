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

}  // namespace kelvanta
