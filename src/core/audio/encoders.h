#pragma once
// What each output format's encoder takes in the FFmpeg this program runs
// (libmp3lame, pcm_s16le, flac, the native aac, libvorbis, libopus): sample
// rates, channel counts, bit-rate ranges, and the quality or compression
// setting each one has. Settings widgets offer only these choices, and the
// engine passes every request through nearest_valid() so that no setting the
// program chose can make an encoder refuse to start. The limits were found
// by encoding with the real encoders; the encoder table test checks them.

#include "core/base/models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvanta {

struct BitrateRange {
    int min = 0;  // bits per second
    int max = 0;

    bool contains(int bitrate) const { return bitrate >= min && bitrate <= max; }
};

// Output settings as a caller asks for them and as nearest_valid() returns
// them. A bit rate is in bits per second.
struct EncoderSettings {
    int sample_rate = 0;  // 0: the input's
    int channels = 0;     // 0: the input's
    int bitrate = 0;      // formats with a bit rate; 0: the format's default
    std::optional<int> vbr_quality;        // variable bit rate by quality (MP3: 0 best .. 9 smallest)
    std::optional<int> compression_level;  // FLAC: 0 fastest .. 12 smallest; absent: the encoder's default

    bool operator==(const EncoderSettings &) const = default;
};

struct EncoderCapabilities {
    AudioFormat format = AudioFormat::MP3;
    QString encoder;          // FFmpeg's name for it
    QString container;        // FFmpeg's name for the container it is written in
    bool built_in = false;    // part of every FFmpeg build, whatever it was configured with
    QList<int> sample_rates;  // those offered and taken, ascending
    bool any_sample_rate = false;  // also takes rates outside the list (PCM, FLAC)
    int max_channels = 2;
    bool has_bitrate = false;
    bool has_vbr = false;
    int vbr_best = 0;
    int vbr_worst = 0;
    bool has_compression_level = false;
    int compression_min = 0;
    int compression_max = 0;
    int default_bitrate = 0;       // asked for when a request names none, then fitted to the range
    int default_sample_rate = 44100;  // assumed when the input's is unknown
};

// Bit rates offered to choose from, where the encoder's range allows them.
extern const QList<int> STANDARD_BITRATES;

const EncoderCapabilities &encoder_capabilities(AudioFormat format);

// What a settings widget may offer. A sample rate or channel count of 0
// stands for "keep the input's", which the widget cannot know: the bit
// rates offered for it are those valid at the format's default rate and in
// stereo, and the engine maps each file's own through nearest_valid().
QList<int> sample_rate_choices(AudioFormat format);
QList<int> channel_choices(AudioFormat format);
QList<int> bitrate_choices(AudioFormat format, int sample_rate, int channels);
QList<int> vbr_choices(AudioFormat format);
QList<int> compression_level_choices(AudioFormat format);

// The bit rates the encoder takes at that rate and channel count; absent for
// a format without bit rate or a rate or channel count it does not take.
std::optional<BitrateRange> bitrate_range(AudioFormat format, int sample_rate, int channels);

struct ResolvedEncoderSettings {
    // Concrete where the input is known: the rate and channel count written,
    // the bit rate used (0 for a format without one or in VBR mode).
    EncoderSettings settings;
    QStringList changes;  // one sentence per setting that had to change
    // Those of `changes` a result reports: about a setting the request
    // named, or channels of the input the format cannot hold. The others
    // concern the input's rate or a default, which callers need not report.
    QStringList requested_changes;

    bool changed() const { return !changes.isEmpty(); }
    QString message() const { return changes.join(QLatin1Char(' ')); }
};

// Maps a request to the nearest settings the encoder takes for an input of
// input_sample_rate and input_channels (0 when unknown): a rate it does not
// take becomes the nearest it does, too many channels become the most it
// takes, a bit rate outside the range becomes the nearest offered one inside
// it. With an all-zero request it keeps the input's rate and channels and
// picks a bit rate the encoder takes for them. Settings that mean nothing
// for the format (a bit rate for WAV) are dropped without a message.
ResolvedEncoderSettings nearest_valid(AudioFormat format, const EncoderSettings &requested, int input_sample_rate,
                                      int input_channels);

// FFmpeg's name for the layout of `channels` that every encoder here takes
// ("quad" for four, "5.1" for six).
QString channel_layout_name(int channels);

// The FFmpeg output options for resolved settings: codec, then bit rate or
// quality or compression level, then -ar and -ac where set, and the layout
// for more than two channels.
QStringList encoder_args(AudioFormat format, const EncoderSettings &settings);

// The container an output of `format` is written in ("-f ipod" for M4A,
// "-f adts" for AAC), named rather than left to the output's extension,
// which a temporary file does not carry.
QStringList container_args(AudioFormat format);

// Which streams of an input (the first by default) an output keeps: the
// first audio stream and, for the formats that store cover art, the input's
// attached pictures copied as they are. No output gets a moving-picture
// video stream.
QStringList stream_map_args(AudioFormat format, int input = 0);

// Formats an FFmpeg build described by `info` can write, in AudioFormat order.
QList<AudioFormat> available_audio_formats(const FFmpegInfo &info);

// Shortest text that reads back as the same double, in the form FFmpeg
// takes for times and gains: "5.0", "60.25", "-2.5", "1e-05".
QString number_text(double value);

}  // namespace kelvanta
