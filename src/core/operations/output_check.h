#pragma once
// What the engine looks at before a file FFmpeg wrote may replace a user's
// file. Shared by every job, so that "success" means the same in all: the
// temporary file is on the disk, holds audio, and is as long as asked.

#include "core/base/cancel_token.h"
#include "core/base/models.h"

#include <QString>

#include <optional>

namespace kelvanta {

class FFmpegManager;
struct CommandResult;

struct ExpectedAudio {
    double duration = 0.0;  // seconds the result should last; 0: unknown
    int audio_streams = 1;  // at least this many audio streams
    bool cover = false;     // an attached picture must be there
    // The format FFmpeg was told to write. Known, the result is read
    // in-process where the tags library can; otherwise FFprobe reads it.
    std::optional<AudioFormat> format;
};

struct OutputCheck {
    bool ok = false;
    QString message;  // why the result is refused
    QString warning;  // a problem FFmpeg reported although the result is whole
};

// Checks the temporary output of a run that exited with status 0: no write
// error in FFmpeg's output, the file flushed to disk, and its streams and
// duration as expected: read in-process (and set against FFmpeg's own last
// report of the length written) for a single audio stream in a format the
// tags library measures, through FFprobe otherwise; a result the in-process
// read finds short is read again by FFprobe before it is refused. target
// names the file it is meant to replace, for the messages.
OutputCheck check_output(FFmpegManager &ffmpeg, const QString &temp_path, const QString &target,
                         const ExpectedAudio &expected, const CommandResult &ran, const CancelTokenPtr &token);

}  // namespace kelvanta
