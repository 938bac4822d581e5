#pragma once
// What a page asks for, kept apart from the controller so that pages build
// requests without knowing who runs them.

#include <QVariantMap>

namespace kelvanta {

// The operation a request is for.
enum class OperationKind { Convert, Trim, Merge, Extract, Volume, Metadata };

// Text keys to values. Key sets per operation:
//   convert:  files (QStringList), output_format (AudioFormat), bitrate (int,
//             0: none), sample_rate (int), channels (int), vbr_quality (int,
//             MP3 by quality level; absent: by bit rate), compression_level
//             (int, FLAC; absent: the encoder's default), output_folder
//             (QString), overwrite (bool), skip_existing (bool),
//             output_pattern (QString), copy_covers (bool: each input
//             folder's cover pictures copied beside its outputs)
//   trim:     file (QString), start_time (double), end_time (double),
//             output_format, bitrate
//   merge:    files, output_format, bitrate
//   extract:  files, output_format, bitrate, track (int: an audio track from
//             0, or -1 for the first), all_tracks (bool: every track to a
//             file of its own), track_counts (QVariantList of int, one per
//             file: how many audio tracks each has, for all_tracks)
//   volume:   files, gain_db (double), normalize (bool), target_lufs (double,
//             -16 when absent), album (bool), replaygain (bool), output_format,
//             bitrate
//   metadata: files; title, artist, album, album_artist, year, track,
//             genre, comment (QString, present only for a field to change:
//             an empty text removes the tag); cover_edit ("leave",
//             "replace", "remove"); cover_path (the picture, for "replace")
// Absent keys take their defaults (MP3, 192000, 0, empty, false). The format
// travels as QVariant::fromValue(AudioFormat).
using OperationRequest = QVariantMap;

}  // namespace kelvanta
