#include "core/tags/aac_config.h"

#include <QFile>
#include <QtEndian>

#include <array>

namespace kelvanta {

namespace {

// Reads big-endian bit fields; past the end every read gives 0 and ok() turns false.
class BitReader final {
public:
    explicit BitReader(const QByteArray &bytes) : m_bytes(bytes) {}

    quint32 read(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_position >= qint64(m_bytes.size()) * 8) {
                m_ok = false;
                return 0;
            }
            const auto byte = static_cast<unsigned char>(m_bytes.at(m_position / 8));
            value = (value << 1) | ((byte >> (7 - m_position % 8)) & 1U);
            ++m_position;
        }
        return value;
    }
    quint32 peek(int count)
    {
        const qint64 at = m_position;
        const bool ok = m_ok;
        const quint32 value = read(count);
        m_position = at;
        m_ok = ok;
        return value;
    }
    qint64 left() const { return qint64(m_bytes.size()) * 8 - m_position; }
    bool ok() const { return m_ok; }

private:
    const QByteArray &m_bytes;
    qint64 m_position = 0;
    bool m_ok = true;
};

constexpr std::array<int, 13> kSamplingFrequencies{96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                                   22050, 16000, 12000, 11025, 8000,  7350};

// Object types whose decoders give the rate and channels the configuration names.
bool plain_aac(quint32 object_type)
{
    return object_type >= 1 && object_type <= 4;  // Main, LC, SSR, LTP
}

constexpr quint32 kSbrObjectType = 5;
constexpr quint32 kSbrSync = 0x2b7;

// An MP4 box: where its contents start and where it ends.
struct Box {
    qint64 payload = 0;
    qint64 end = 0;
};

// The first box of `type` among the boxes laid side by side from `from` to `to`.
std::optional<Box> find_box(QFile &file, qint64 from, qint64 to, const QByteArray &type)
{
    qint64 at = from;
    while (at + 8 <= to) {
        if (!file.seek(at))
            return std::nullopt;
        const QByteArray header = file.read(8);
        if (header.size() != 8)
            return std::nullopt;
        quint64 size = qFromBigEndian<quint32>(header.constData());
        qint64 payload = at + 8;
        if (size == 1) {
            const QByteArray large = file.read(8);
            if (large.size() != 8)
                return std::nullopt;
            size = qFromBigEndian<quint64>(large.constData());
            payload += 8;
        } else if (size == 0) {
            size = quint64(to - at);  // up to the end of what holds it
        }
        if (size < quint64(payload - at) || size > quint64(to - at))
            return std::nullopt;
        const qint64 end = at + qint64(size);
        if (header.mid(4, 4) == type)
            return Box{.payload = payload, .end = end};
        at = end;
    }
    return std::nullopt;
}

// Reads the length of an MPEG-4 descriptor (up to four bytes of seven bits).
std::optional<qsizetype> descriptor_length(const QByteArray &data, qsizetype &at)
{
    qsizetype length = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= data.size())
            return std::nullopt;
        const auto byte = static_cast<unsigned char>(data.at(at++));
        length = (length << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return length;
    }
    return length;
}

// The DecoderSpecificInfo of an esds box's contents, when it holds audio
// coded as MPEG-4 or MPEG-2 AAC.
std::optional<QByteArray> decoder_specific_info(const QByteArray &esds)
{
    constexpr char kEsDescriptor = 0x03;
    constexpr char kDecoderConfig = 0x04;
    constexpr char kDecoderSpecific = 0x05;
    qsizetype at = 4;  // version and flags
    if (at >= esds.size() || esds.at(at++) != kEsDescriptor || !descriptor_length(esds, at))
        return std::nullopt;
    if (at + 3 > esds.size())
        return std::nullopt;
    const auto flags = static_cast<unsigned char>(esds.at(at + 2));
    at += 3;  // ES_ID, flags
    if (flags & 0x80)
        at += 2;  // depends on another stream
    if (flags & 0x40) {
        if (at >= esds.size())
            return std::nullopt;
        at += 1 + static_cast<unsigned char>(esds.at(at));  // a URL
    }
    if (flags & 0x20)
        at += 2;  // OCR stream
    if (at >= esds.size() || esds.at(at++) != kDecoderConfig || !descriptor_length(esds, at) ||
        at + 13 > esds.size())
        return std::nullopt;
    const auto object_type = static_cast<unsigned char>(esds.at(at));
    if (object_type != 0x40 && (object_type < 0x66 || object_type > 0x68))
        return std::nullopt;
    at += 13;  // object type, stream type, buffer size, maximum and average bit rates
    if (at >= esds.size() || esds.at(at++) != kDecoderSpecific)
        return std::nullopt;
    const std::optional<qsizetype> length = descriptor_length(esds, at);
    if (!length || at + *length > esds.size())
        return std::nullopt;
    return esds.mid(at, *length);
}

}  // namespace

std::optional<AacConfig> parse_audio_specific_config(const QByteArray &bytes)
{
    BitReader bits(bytes);
    const auto object_type_of = [&bits] {
        const quint32 type = bits.read(5);
        return type == 31 ? 32 + bits.read(6) : type;
    };
    const quint32 object_type = object_type_of();
    const quint32 frequency_index = bits.read(4);
    const int sample_rate = frequency_index == 15 ? int(bits.read(24))
                            : frequency_index < kSamplingFrequencies.size() ? kSamplingFrequencies.at(frequency_index)
                                                                            : 0;
    const quint32 configuration = bits.read(4);
    if (!bits.ok() || !plain_aac(object_type) || sample_rate <= 0 || configuration == 0 || configuration > 7)
        return std::nullopt;
    // GASpecificConfig: frame length, a core coder's delay, extension flag.
    bits.read(1);
    if (bits.read(1))
        bits.read(14);
    bits.read(1);
    // SBR (and with it parametric stereo) can also be signalled after it;
    // most encoders, FFmpeg's among them, say there that SBR is absent.
    if (bits.left() >= 16 && bits.peek(11) == kSbrSync) {
        bits.read(11);
        if (object_type_of() == kSbrObjectType && bits.read(1))
            return std::nullopt;
    }
    if (!bits.ok())
        return std::nullopt;
    // Configuration 7 is 7.1: eight channels.
    return AacConfig{.sample_rate = sample_rate, .channels = configuration == 7 ? 8 : int(configuration)};
}

std::optional<AacConfig> read_mp4_aac_config(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<Box> movie = find_box(file, 0, file.size(), "moov");
    if (!movie)
        return std::nullopt;
    for (qint64 at = movie->payload;;) {
        const std::optional<Box> track = find_box(file, at, movie->end, "trak");
        if (!track)
            return std::nullopt;
        at = track->end;
        std::optional<Box> box = track;
        for (const char *type : {"mdia", "minf", "stbl", "stsd"}) {
            box = find_box(file, box->payload, box->end, type);
            if (!box)
                break;
        }
        // The first sample description: version and flags, entry count,
        // then the entry's size and type.
        if (!box || !file.seek(box->payload))
            continue;
        const QByteArray head = file.read(16);
        if (head.size() != 16 || head.mid(12, 4) != "mp4a")
            continue;
        const qint64 entry = box->payload + 8;
        const qint64 entry_end = entry + qFromBigEndian<quint32>(head.constData() + 8);
        // The audio sample entry: 8 bytes of box header, 28 of fields, and
        // 16 or 36 more in QuickTime's versions 1 and 2.
        if (entry_end > box->end || !file.seek(entry + 16))
            return std::nullopt;
        const QByteArray version = file.read(2);
        if (version.size() != 2)
            return std::nullopt;
        const quint16 sound_version = qFromBigEndian<quint16>(version.constData());
        const qint64 children = entry + 36 + (sound_version == 1 ? 16 : sound_version == 2 ? 36 : 0);
        const std::optional<Box> esds = find_box(file, children, entry_end, "esds");
        if (!esds || esds->end - esds->payload > 4096 || !file.seek(esds->payload))
            return std::nullopt;
        const std::optional<QByteArray> config = decoder_specific_info(file.read(esds->end - esds->payload));
        return config ? parse_audio_specific_config(*config) : std::nullopt;
    }
}

}  // namespace kelvanta
