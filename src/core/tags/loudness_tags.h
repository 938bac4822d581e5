#pragma once
// Measured loudness written as the tags players apply at playback, in the
// form each format's players read: ReplayGain 2.0 everywhere except in Opus,
// whose players apply the R128 gains of RFC 7845 instead. One safe tag write
// (tag_writer.h) per file, which also takes out what would contradict the
// new values: tags of the other scheme, ReplayGain tags in another spelling,
// album tags when only the track was measured. Stateless; safe to call from
// several threads.

#include "core/tags/tag_writer.h"

#include <QString>

#include <limits>
#include <optional>

namespace kelvanta {

// ReplayGain 2.0 gains bring audio to this loudness.
inline constexpr double REPLAYGAIN_REFERENCE_LUFS = -18.0;
// The R128 gains of Opus files bring audio to this loudness.
inline constexpr double OPUS_R128_REFERENCE_LUFS = -23.0;

// What the meter measured. Peaks are true peaks as ratios of full scale
// (1.0 is 0 dBTP). Album values belong together: an album peak without an
// album loudness is not written.
struct LoudnessTagValues {
    double track_lufs = -std::numeric_limits<double>::infinity();  // integrated loudness
    double track_peak = 0.0;
    std::optional<double> album_lufs;  // absent: the file was measured on its own
    std::optional<double> album_peak;
};

enum class LoudnessTagScheme {
    // REPLAYGAIN_TRACK_GAIN "-3.21 dB", REPLAYGAIN_TRACK_PEAK "0.891251" and
    // the album pair, against REPLAYGAIN_REFERENCE_LUFS: ID3v2 TXXX frames in
    // MP3, WAV and AAC, Vorbis comments in FLAC and Ogg Vorbis, freeform
    // atoms in M4A (named in lower case there).
    ReplayGain,
    // R128_TRACK_GAIN and R128_ALBUM_GAIN, in 1/256 dB as a decimal integer
    // from -32768 to 32767, against OPUS_R128_REFERENCE_LUFS; no peaks. They
    // apply on top of the output gain of the Opus header, which stays as it
    // is: FFmpeg's decoder applies it, so the measurement already includes it.
    OpusR128,
};

// The scheme the audio a file holds takes, from its content (an Ogg file
// named .ogg may carry Opus, and one named .opus Vorbis); std::nullopt when
// the file cannot be read as a format that holds tags.
std::optional<LoudnessTagScheme> loudness_tag_scheme(const QString &path);

// Writes `values` into the file at `path` in its scheme, in place and
// through the safe tag writer: the file is replaced only when the new tags
// read back and every other tag, the cover and the audio bytes are what they
// were. Tags of the other scheme, ReplayGain tags in another spelling (an
// ID3v2 description or MP4 name in another case, a copy in an MP3's APE
// tag) and REPLAYGAIN_REFERENCE_LOUDNESS, which would describe other gains,
// go; without album values, so do the album tags. Values that are not
// finite, and negative peaks, are refused and the file is left alone.
TagWriteResult write_loudness_tags(const QString &path, const LoudnessTagValues &values);

// Whether the file holds the track gain of its own scheme, and the album
// gain too when `with_album`, stored as write_loudness_tags stores them and
// readable as gains: the file need not be measured again.
bool holds_loudness_tags(const QString &path, bool with_album);

}  // namespace kelvanta
