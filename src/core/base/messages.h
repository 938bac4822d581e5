#pragma once
// The sentences every job ends with in the same words: a full disk, a file
// that could not be replaced, an input that is no file, a cancel, a batch's
// summary. Each is translated when it is called, into the language
// installed at that moment; the paths and texts they carry are inserted as
// they are.

#include <QString>

namespace kelvanta {

// The input holds no audio stream.
QString no_audio_stream_message();
// Whether FFmpeg's error output says that a write failed for lack of space.
bool mentions_disk_full(const QString &error_output);

QString disk_full_message(const QString &target);
// The target could not be written; error_number (errno) gives the reason
// where the system told one.
QString replace_failed_message(const QString &target, int error_number = 0);
QString folder_failed_message(const QString &folder);
QString internal_error_message();
// A sentence added to a success whose replaced file had other hard links.
QString other_links_note(const QString &target, int other_links);

QString already_exists_message(const QString &path);
QString ffmpeg_missing_message();
QString cancelled_message();
// The summary of a batch in which some files failed and some did not.
QString partial_batch_message(int completed, int failed);
// A file left alone because its output is newer than it.
QString up_to_date_message();
// How many files of a batch were left alone for that reason.
QString up_to_date_count_message(int count);
// The same for a file left out because a file already has its output's
// name, and the count of them.
QString present_message();
QString present_count_message(int count);
// The folders named hold no audio file at all.
QString no_audio_found_message();
// One entry of a batch's error list: the file's name and why it failed.
QString file_error_line(const QString &name, const QString &message);
}  // namespace kelvanta
