#include "core/audio/encoders.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kelvanta {

const QList<int> STANDARD_BITRATES{16000,  24000,  32000,  48000,  64000,  96000,  128000, 160000,
                                   192000, 224000, 256000, 320000, 384000, 448000, 512000};

namespace {

constexpr int kDefaultBitrate = 192000;
constexpr int kFlacMaxRate = 655350;  // the largest rate a FLAC stream header can carry

const QList<int> kAllRates{8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 88200, 96000};
const QList<int> kUpTo48k{8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

// libvorbis has no fixed bit-rate range: each sample rate and channel count
// has its own, and asking outside it makes the encoder refuse to open. These
// are the ranges found by bisecting with the real encoder (whole kbps inside
// the measured edges). From three channels on it codes each channel on its
// own: the range is one channel's (the last column, the lowest and highest
// whole kbps it took) times the channel count. 5.1 at 44.1 kHz and up would
// also go lower; the common rule is enough.
struct VorbisRange {
    int sample_rate;
    BitrateRange mono;
    BitrateRange stereo;
    BitrateRange per_channel;
};
// clang-format off
constexpr std::array<VorbisRange, 9> kVorbisRanges{{
    {8000,  {9000,  41000},  {13000, 83000},  {8000,  42000}},
    {11025, {13000, 49000},  {17000, 99000},  {12000, 50000}},
    {12000, {13000, 49000},  {17000, 99000},  {12000, 50000}},
    {16000, {17000, 99000},  {25000, 199000}, {16000, 100000}},
    {22050, {17000, 89000},  {31000, 179000}, {16000, 90000}},
    {24000, {17000, 89000},  {31000, 179000}, {16000, 90000}},
    {32000, {31000, 189000}, {37000, 379000}, {30000, 190000}},
    {44100, {32000, 239000}, {46000, 499000}, {32000, 240000}},
    {48000, {32000, 239000}, {46000, 499000}, {32000, 240000}},
}};
// clang-format on

// libopus: 6 to 256 kbps for each channel.
constexpr int kOpusMinPerChannel = 6000;
constexpr int kOpusMaxPerChannel = 256000;

// LAME's bit-rate tables by MPEG version, which the sample rate selects:
// rates above the table's top are silently lowered to it, so they are not offered.
BitrateRange mp3_range(int sample_rate)
{
    if (sample_rate >= 32000)
        return {32000, 320000};  // MPEG-1
    if (sample_rate >= 16000)
        return {8000, 160000};  // MPEG-2
    return {8000, 64000};       // MPEG-2.5
}

// The native AAC encoder takes at most 6144 bits per channel and frame of
// 1024 samples; above that it clamps with a warning.
BitrateRange aac_range(int sample_rate, int channels)
{
    const qint64 max = qint64(6) * sample_rate * channels;
    return {8000, int(std::min<qint64>(max / 1000 * 1000, 2'000'000))};
}

EncoderCapabilities make_capabilities(AudioFormat format)
{
    switch (format) {
    case AudioFormat::WAV:
        return {.format = format, .encoder = QStringLiteral("pcm_s16le"), .container = QStringLiteral("wav"),
                .built_in = true, .sample_rates = kAllRates, .any_sample_rate = true,
                .max_channels = 8};
    case AudioFormat::FLAC:
        return {.format = format, .encoder = QStringLiteral("flac"), .container = QStringLiteral("flac"),
                .built_in = true, .sample_rates = kAllRates, .any_sample_rate = true,
                .max_channels = 8, .has_compression_level = true, .compression_min = 0, .compression_max = 12};
    case AudioFormat::AAC:
    case AudioFormat::M4A:
        return {.format = format, .encoder = QStringLiteral("aac"),
                .container = format == AudioFormat::M4A ? QStringLiteral("ipod") : QStringLiteral("adts"), .sample_rates = kAllRates, .max_channels = 8,
                .has_bitrate = true, .default_bitrate = kDefaultBitrate};
    case AudioFormat::OGG:
        return {.format = format, .encoder = QStringLiteral("libvorbis"), .container = QStringLiteral("ogg"),
                .sample_rates = kUpTo48k, .max_channels = 8,
                .has_bitrate = true, .default_bitrate = kDefaultBitrate};
    case AudioFormat::OPUS:
        return {.format = format, .encoder = QStringLiteral("libopus"), .container = QStringLiteral("opus"),
                .sample_rates = {8000, 12000, 16000, 24000, 48000}, .max_channels = 8, .has_bitrate = true,
                .default_bitrate = kDefaultBitrate, .default_sample_rate = 48000};
    case AudioFormat::MP3:
        break;
    }
    return {.format = AudioFormat::MP3, .encoder = QStringLiteral("libmp3lame"), .container = QStringLiteral("mp3"),
            .sample_rates = kUpTo48k,
            .max_channels = 2, .has_bitrate = true, .has_vbr = true, .vbr_best = 0, .vbr_worst = 9,
            .default_bitrate = kDefaultBitrate};
}

bool takes_rate(const EncoderCapabilities &caps, int sample_rate)
{
    if (caps.sample_rates.contains(sample_rate))
        return true;
    if (!caps.any_sample_rate || sample_rate <= 0)
        return false;
    return caps.format != AudioFormat::FLAC || sample_rate <= kFlacMaxRate;
}

// The listed rate closest to the asked one; between two equally close, the higher.
int nearest_rate(const EncoderCapabilities &caps, int sample_rate)
{
    int best = caps.sample_rates.constFirst();
    for (int rate : caps.sample_rates) {
        const int distance = std::abs(rate - sample_rate);
        const int best_distance = std::abs(best - sample_rate);
        if (distance < best_distance || (distance == best_distance && rate > best))
            best = rate;
    }
    return best;
}

// The offered bit rate inside the range closest to the asked one, or the
// range's own edge when none of the offered ones falls inside it.
int nearest_bitrate(const BitrateRange &range, int bitrate)
{
    int best = 0;
    for (int offered : STANDARD_BITRATES) {
        if (!range.contains(offered))
            continue;
        if (best == 0 || std::abs(offered - bitrate) < std::abs(best - bitrate))
            best = offered;
    }
    if (best != 0)
        return best;
    return std::clamp(bitrate, range.min, range.max);
}

QString display_name(AudioFormat format)
{
    return audio_format_value(format).toUpper();
}

QString kbps(int bitrate)
{
    return QString::number(bitrate / 1000);
}

}  // namespace

const EncoderCapabilities &encoder_capabilities(AudioFormat format)
{
    static const std::array<EncoderCapabilities, ALL_AUDIO_FORMATS.size()> table = [] {
        std::array<EncoderCapabilities, ALL_AUDIO_FORMATS.size()> built;
        for (size_t i = 0; i < ALL_AUDIO_FORMATS.size(); ++i)
            built[i] = make_capabilities(ALL_AUDIO_FORMATS[i]);
        return built;
    }();
    for (const EncoderCapabilities &caps : table) {
        if (caps.format == format)
            return caps;
    }
    return table.front();
}

QList<int> sample_rate_choices(AudioFormat format)
{
    return encoder_capabilities(format).sample_rates;
}

QList<int> channel_choices(AudioFormat format)
{
    Q_UNUSED(format)
    // Every encoder here takes mono and stereo; more channels are only kept from an input.
    return {1, 2};
}

std::optional<BitrateRange> bitrate_range(AudioFormat format, int sample_rate, int channels)
{
    const EncoderCapabilities &caps = encoder_capabilities(format);
    if (!caps.has_bitrate || !caps.sample_rates.contains(sample_rate) || channels < 1 || channels > caps.max_channels)
        return std::nullopt;
    switch (format) {
    case AudioFormat::MP3:
        return mp3_range(sample_rate);
    case AudioFormat::AAC:
    case AudioFormat::M4A:
        return aac_range(sample_rate, channels);
    case AudioFormat::OPUS:
        return BitrateRange{kOpusMinPerChannel * channels, kOpusMaxPerChannel * channels};
    case AudioFormat::OGG:
        for (const VorbisRange &row : kVorbisRanges) {
            if (row.sample_rate != sample_rate)
                continue;
            if (channels <= 2)
                return channels == 1 ? row.mono : row.stereo;
            return BitrateRange{row.per_channel.min * channels, row.per_channel.max * channels};
        }
        return std::nullopt;
    case AudioFormat::WAV:
    case AudioFormat::FLAC:
        break;
    }
    return std::nullopt;
}

QList<int> bitrate_choices(AudioFormat format, int sample_rate, int channels)
{
    const EncoderCapabilities &caps = encoder_capabilities(format);
    const std::optional<BitrateRange> range = bitrate_range(
        format, sample_rate > 0 ? sample_rate : caps.default_sample_rate, channels > 0 ? channels : 2);
    QList<int> choices;
    if (!range)
        return choices;
    for (int bitrate : STANDARD_BITRATES) {
        if (range->contains(bitrate))
            choices.append(bitrate);
    }
    return choices;
}

QList<int> vbr_choices(AudioFormat format)
{
    const EncoderCapabilities &caps = encoder_capabilities(format);
    QList<int> levels;
    if (caps.has_vbr) {
        for (int level = caps.vbr_best; level <= caps.vbr_worst; ++level)
            levels.append(level);
    }
    return levels;
}

QList<int> compression_level_choices(AudioFormat format)
{
    const EncoderCapabilities &caps = encoder_capabilities(format);
    QList<int> levels;
    if (caps.has_compression_level) {
        for (int level = caps.compression_min; level <= caps.compression_max; ++level)
            levels.append(level);
    }
    return levels;
}

ResolvedEncoderSettings nearest_valid(AudioFormat format, const EncoderSettings &requested, int input_sample_rate,
                                      int input_channels)
{
    const EncoderCapabilities &caps = encoder_capabilities(format);
    const QString name = display_name(format);
    ResolvedEncoderSettings resolved;
    EncoderSettings &out = resolved.settings;

    // Sample rate: the asked one, else the input's; unknown stays unset and
    // FFmpeg keeps the input's, which for a listed-rates encoder it also
    // moves to one the encoder takes.
    const int wanted_rate = requested.sample_rate > 0 ? requested.sample_rate : std::max(0, input_sample_rate);
    out.sample_rate = wanted_rate;
    if (wanted_rate > 0 && !takes_rate(caps, wanted_rate)) {
        out.sample_rate = nearest_rate(caps, wanted_rate);
        resolved.changes.append(
            requested.sample_rate > 0
                ? QCoreApplication::translate("Engine", "%1 no admite %2 Hz; se usa %3 Hz.")
                      .arg(name, QString::number(wanted_rate), QString::number(out.sample_rate))
                : QCoreApplication::translate("Engine", "%1 no admite la frecuencia del archivo (%2 Hz); se usa %3 Hz.")
                      .arg(name, QString::number(wanted_rate), QString::number(out.sample_rate)));
        if (requested.sample_rate > 0)
            resolved.requested_changes.append(resolved.changes.constLast());
    }

    // Fewer channels than the input has is heard (a 5.1 mix folded into
    // stereo), so it is reported whether or not the request named them.
    const int wanted_channels = requested.channels > 0 ? requested.channels : std::max(0, input_channels);
    out.channels = wanted_channels;
    if (wanted_channels > caps.max_channels) {
        out.channels = caps.max_channels;
        resolved.changes.append(QCoreApplication::translate("Engine", "%1 no admite %2 canales; se usan %3.")
                                    .arg(name, QString::number(wanted_channels), QString::number(out.channels)));
        resolved.requested_changes.append(resolved.changes.constLast());
    }

    if (caps.has_compression_level && requested.compression_level) {
        out.compression_level = std::clamp(*requested.compression_level, caps.compression_min, caps.compression_max);
        if (*out.compression_level != *requested.compression_level) {
            resolved.changes.append(QCoreApplication::translate("Engine", "%1 no tiene el nivel de compresión %2; se usa %3.")
                                        .arg(name, QString::number(*requested.compression_level),
                                             QString::number(*out.compression_level)));
            resolved.requested_changes.append(resolved.changes.constLast());
        }
    }

    if (!caps.has_bitrate)
        return resolved;

    if (requested.vbr_quality) {
        if (caps.has_vbr) {
            out.vbr_quality = std::clamp(*requested.vbr_quality, caps.vbr_best, caps.vbr_worst);
            if (*out.vbr_quality != *requested.vbr_quality) {
                resolved.changes.append(QCoreApplication::translate("Engine", "%1 no tiene la calidad V%2; se usa V%3.")
                                            .arg(name, QString::number(*requested.vbr_quality),
                                                 QString::number(*out.vbr_quality)));
                resolved.requested_changes.append(resolved.changes.constLast());
            }
            return resolved;
        }
    }

    // Bit rate, checked against the rate and channels that will be written;
    // unknown ones are taken as the format's usual rate and stereo.
    const int check_rate = out.sample_rate > 0 ? out.sample_rate : caps.default_sample_rate;
    const int check_channels = out.channels > 0 ? out.channels : 2;
    const int wanted_bitrate = requested.bitrate > 0 ? requested.bitrate : caps.default_bitrate;
    out.bitrate = wanted_bitrate;
    const std::optional<BitrateRange> range = bitrate_range(format, check_rate, check_channels);
    if (range && !range->contains(wanted_bitrate))
        out.bitrate = nearest_bitrate(*range, wanted_bitrate);

    if (requested.vbr_quality) {
        resolved.changes.append(QCoreApplication::translate("Engine", "%1 no tiene modo de calidad variable; se usan %2 kbps.")
                                    .arg(name, kbps(out.bitrate)));
        resolved.requested_changes.append(resolved.changes.constLast());
    } else if (out.bitrate != wanted_bitrate) {
        resolved.changes.append(
            QCoreApplication::translate("Engine", "%1 no admite %2 kbps a %3 Hz con %n canal(es); se usan %4 kbps.", nullptr,
                                        check_channels)
                .arg(name, kbps(wanted_bitrate), QString::number(check_rate), kbps(out.bitrate)));
        if (requested.bitrate > 0)
            resolved.requested_changes.append(resolved.changes.constLast());
    }
    return resolved;
}

QString channel_layout_name(int channels)
{
    switch (channels) {
    case 1: return QStringLiteral("mono");
    case 2: return QStringLiteral("stereo");
    case 3: return QStringLiteral("3.0");
    case 4: return QStringLiteral("quad");
    case 5: return QStringLiteral("5.0");
    case 6: return QStringLiteral("5.1");
    case 7: return QStringLiteral("6.1");
    case 8: return QStringLiteral("7.1");
    default: return QStringLiteral("%1c").arg(channels);
    }
}

QStringList encoder_args(AudioFormat format, const EncoderSettings &settings)
{
    const EncoderCapabilities &caps = encoder_capabilities(format);
    QStringList args{QStringLiteral("-codec:a"), caps.encoder};
    if (caps.has_vbr && settings.vbr_quality)
        args << QStringLiteral("-q:a") << QString::number(*settings.vbr_quality);
    else if (caps.has_bitrate && settings.bitrate > 0)
        args << QStringLiteral("-b:a") << QString::number(settings.bitrate);
    if (caps.has_compression_level && settings.compression_level)
        args << QStringLiteral("-compression_level") << QString::number(*settings.compression_level);
    if (settings.sample_rate > 0)
        args << QStringLiteral("-ar") << QString::number(settings.sample_rate);
    if (settings.channels > 0)
        args << QStringLiteral("-ac") << QString::number(settings.channels);
    // FFmpeg's own layout for three and four channels (2.1, 4.0) is one
    // libopus refuses and libvorbis and FLAC mislabel; each layout named here
    // is taken by every encoder above.
    if (settings.channels > 2)
        args << QStringLiteral("-channel_layout") << channel_layout_name(settings.channels);
    return args;
}

QStringList container_args(AudioFormat format)
{
    const EncoderCapabilities &caps = encoder_capabilities(format);
    if (caps.format != format)
        return {};  // not one of the seven
    return {QStringLiteral("-f"), caps.container};
}

QStringList stream_map_args(AudioFormat format, int input)
{
    const QString number = QString::number(input);
    QStringList args{QStringLiteral("-map"), number + QStringLiteral(":a:0")};
    if (format == AudioFormat::MP3 || format == AudioFormat::FLAC || format == AudioFormat::M4A) {
        // "v" is every video stream, "V" every one that is not an attached
        // picture: taking the first and dropping the second leaves the cover
        // art, copied byte for byte. Both are optional for inputs without it.
        args << QStringLiteral("-map") << number + QStringLiteral(":v?") << QStringLiteral("-map")
             << QLatin1Char('-') + number + QStringLiteral(":V?")
             << QStringLiteral("-c:v") << QStringLiteral("copy") << QStringLiteral("-disposition:v")
             << QStringLiteral("attached_pic");
    }
    return args;
}

QList<AudioFormat> available_audio_formats(const FFmpegInfo &info)
{
    QList<AudioFormat> formats;
    for (const AudioFormat format : ALL_AUDIO_FORMATS) {
        const EncoderCapabilities &caps = encoder_capabilities(format);
        if (caps.built_in || std::any_of(info.codecs.cbegin(), info.codecs.cend(), [&caps](const CapabilityEntry &entry) {
                return entry.name == caps.encoder;
            }))
            formats.append(format);
    }
    return formats;
}

QString number_text(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");

    // Shortest round-trip digits, then laid out with a point between -4 and
    // 16 as exponent, and in exponent form outside.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const QString text = QString::fromLatin1(buffer, end - buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const int exponent = text.mid(e + 1).toInt();
    QString digits = text.left(e);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    digits.remove(QLatin1Char('.'));
    const qsizetype count = digits.size();

    QString out = negative ? QStringLiteral("-") : QString();
    if (exponent >= -4 && exponent < 16) {
        if (exponent < 0)
            out += QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
        else if (exponent + 1 >= count)
            out += digits + QString(exponent + 1 - count, QLatin1Char('0')) + QStringLiteral(".0");
        else
            out += digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    } else {
        out += digits.left(1);
        if (count > 1)
            out += QLatin1Char('.') + digits.mid(1);
        out += exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+");
        out += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    return out;
}

}  // namespace kelvanta
