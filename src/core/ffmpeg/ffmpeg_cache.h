#pragma once
// The detection cache: what FFmpegManager learnt from the installed FFmpeg
// (paths, version, configuration, libraries, encoders and formats), kept in
// one small JSON file so that a later start of the window or of the command
// line with the same two binaries runs no child process at all. The record is
// keyed by both binaries: where each was found, and the size and modification
// time of the file it is. Any difference means another FFmpeg, detected anew.
// Only FFmpegManager::_detect reads and writes it; the file is shared by every
// program of the suite and replaced whole (QSaveFile), never edited.

#include "core/base/models.h"

#include <QString>

#include <optional>

namespace kelvanta {

// One binary as the cache recognises it. Size and time are those of the file
// the path names (a link is followed), so replacing the file behind a link
// changes the stamp.
struct ToolStamp {
    QString path;
    qint64 size = -1;
    qint64 modified_ns = 0;  // nanoseconds, on the file-system clock

    bool operator==(const ToolStamp &other) const = default;
};

struct FFmpegCacheKey {
    ToolStamp ffmpeg;
    ToolStamp ffprobe;

    bool operator==(const FFmpegCacheKey &other) const = default;
};

namespace ffmpeg_cache {

// The stamps of the two binaries; absent when either cannot be read.
std::optional<FFmpegCacheKey> key_for(const QString &ffmpeg_path, const QString &ffprobe_path);

// <generic cache folder>/kelvanta-audio/ffmpeg-detection.json; empty when the
// system has no cache folder.
QString file_path();

// The stored record when the file holds one for exactly this key and reads
// back whole; absent for a missing, unreadable or malformed file, another
// key, or a record that is not an available FFmpeg.
std::optional<FFmpegInfo> load(const FFmpegCacheKey &key);

// Replaces the file with this record (an unavailable FFmpeg is refused).
// false when nothing was written.
bool store(const FFmpegCacheKey &key, const FFmpegInfo &info);

}  // namespace ffmpeg_cache

}  // namespace kelvanta
