#pragma once
// What the AAC decoder of an MP4 file will put out, read from the decoder
// configuration its encoder stored (the AudioSpecificConfig inside the
// track's esds box). The count in the MP4 sample entry cannot stand in for
// it: FFmpeg, among others, writes 2 there for mono and 5.1 alike, and 0 as
// the rate above 65535 Hz. Used by the in-process read of audio properties.

#include <QByteArray>
#include <QString>

#include <optional>

namespace kelvanta {

struct AacConfig {
    int sample_rate = 0;
    int channels = 0;
};

// The rate and channel count an AudioSpecificConfig describes; absent when
// it does not say them outright: a channel layout given by a program config
// element, SBR or parametric stereo (which change the rate or the channels
// the decoder gives), other object types, or bytes cut short.
std::optional<AacConfig> parse_audio_specific_config(const QByteArray &bytes);

// The configuration of the first AAC track of the MP4 file at `path`;
// absent when there is none or it does not say its rate and channels.
std::optional<AacConfig> read_mp4_aac_config(const QString &path);

}  // namespace kelvanta
