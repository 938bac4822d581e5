#pragma once
// What the engine looks at before a file FFmpeg wrote may replace a user's
// file, and the messages for the ways a run can end badly. Shared by the
// conversion and metadata engines, so that "success" means the same in both:
// the temporary file is on the disk, holds audio, and is as long as asked.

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

// The message for a run that did not exit with status 0 when the cause is
// one the engine names itself (the disk filled up, a signal ended FFmpeg, it
// stalled); empty otherwise, so that the caller shows FFmpeg's own error.
QString run_failure_message(const CommandResult &ran, const QString &target, double stall_limit);
// Whether FFmpeg stopped because the input has no audio stream to map
// (FFmpeg 5.1: "Stream map '0:a:0' matches no streams").
bool found_no_audio_stream(const CommandResult &ran);
QString no_audio_stream_message();

// Whether FFmpeg's error output says that a write failed for lack of space.
bool mentions_disk_full(const QString &error_output);

QString disk_full_message(const QString &target);
// The target could not be written; error_number (errno) gives the reason
// where the system told one.
QString replace_failed_message(const QString &target, int error_number = 0);
QString folder_failed_message(const QString &folder);
// Why `folder` cannot take outputs before any work starts (something other
// than a folder is there); empty when it can, or does not exist yet.
QString output_folder_refusal(const QString &folder);
QString internal_error_message();
// A sentence added to a success whose replaced file had other hard links.
QString other_links_note(const QString &target, int other_links);

// Messages both engines give in the same words. Each is translated when it
// is called, into the language installed at that moment; the paths and
// FFmpeg texts they carry are inserted as they are.
// Why the file at path cannot be an input: it is not there, or what is
// there instead (a folder, a named pipe, a device, a link to nothing).
QString input_refusal_message(const QString &path);
QString already_exists_message(const QString &path);
QString ffmpeg_missing_message();
QString cancelled_message();
// The summary of a batch in which some files failed and some did not.
QString partial_batch_message(int completed, int failed);
// A file left alone because its output is newer than it.
QString up_to_date_message();
// How many files of a batch were left alone for that reason.
QString up_to_date_count_message(int count);
// One entry of a batch's error list: the file's name and why it failed.
QString file_error_line(const QString &name, const QString &message);

}  // namespace kelvanta
