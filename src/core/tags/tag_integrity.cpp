/*
 * Reduces an audio file to a list of keyed tag items plus a SHA-1 digest of its audio, then
 * compares two such snapshots to find changes that an edit did not ask for. take_tag_snapshot
 * opens the file and hands it to the reader for its format; the reader collects items, hashes what
 * is not a tag, and stops with a reason in `damage` when the structure does not add up.
 * unasked_changes works on the snapshots from before and after a write. The item keys hold both
 * halves together: named_keys has to spell them exactly as the readers build them, or an edited
 * field is reported as lost.
 */
#include "core/tags/tag_integrity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace kelvanta {

namespace {

using Items = QList<TagSnapshotItem>;

// The cast keeps bytes from 0x80 up from turning negative where char is signed, which would spoil
// the shifts and comparisons built on this. Callers check that the index is inside the array
// first.
quint8 byte_at(const QByteArray &bytes, qsizetype index)
{
    return static_cast<quint8>(bytes.at(index));
}

// Reads `width` bytes, at most 4, since more would shift the first ones out of the 32 bits. The
// bytes 00 01 02 with a width of 3 give 258. The caller makes sure that they are all there.
quint32 big_endian(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | byte_at(bytes, at + i);
    return value;
}

// Goes from the last byte to the first, so that 10 00 00 00 gives 16. Needs four bytes from `at`.
quint32 little_endian32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | byte_at(bytes, at + i);
    return value;
}

// Four bytes of seven bits each; std::nullopt when a high bit is set.
std::optional<quint32> synchsafe(const QByteArray &bytes, qsizetype at)
{
    // Each byte adds seven bits, so 00 00 02 01 gives 2 * 128 + 1 = 257, and the largest result is
    // 2^28 - 1.
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        const quint8 part = byte_at(bytes, at + i);
        if (part & 0x80)
            return std::nullopt;
        value = (value << 7) | part;
    }
    return value;
}

// The file, read at given places, and a digest of stretches of it.
class Source final {
public:
    // The file stays open for reading as long as the object lives; the outcome is kept so that
    // take_tag_snapshot can ask for it before any reader runs.
    explicit Source(const QString &path) : m_file(path) { m_open = m_file.open(QIODevice::ReadOnly); }
    Q_DISABLE_COPY_MOVE(Source)

    bool is_open() const { return m_open; }
    qint64 size() const { return m_file.size(); }

    // Up to `length` bytes from `offset`; fewer at the end of the file.
    QByteArray read(qint64 offset, qint64 length)
    {
        // A range that makes no sense and a failed seek both give an empty array, so callers
        // compare the size they got with the size they need. Cutting `length` to what is left of
        // the file keeps a damaged length field from asking for more than the file holds.
        if (offset < 0 || length <= 0 || !m_file.seek(offset))
            return {};
        return m_file.read(std::min(length, std::max<qint64>(0, size() - offset)));
    }

    // Adds [from, to) to `hash`; false when the file ends early.
    bool add_to(QCryptographicHash &hash, qint64 from, qint64 to)
    {
        // Blocks of 1 MiB keep long audio out of memory: a stretch of 2.5 MiB takes three reads.
        constexpr qint64 BLOCK = 1 << 20;
        for (qint64 at = from; at < to;) {
            const QByteArray block = read(at, std::min(BLOCK, to - at));
            // An empty block would leave `at` where it is and the loop would never end. An empty
            // stretch does not get here and counts as success.
            if (block.isEmpty())
                return false;
            hash.addData(block);
            at += block.size();
        }
        return true;
    }

private:
    QFile m_file;
    bool m_open = false;
};

// The digests from before and after a write are compared with each other, so all readers start
// from the same algorithm here. The object is built in place in the caller, as a
// QCryptographicHash cannot be copied.
QCryptographicHash audio_hash()
{
    return QCryptographicHash(QCryptographicHash::Sha1);
}

// ---- ID3v2 --------------------------------------------------------------

// Whether `data` is what unsynchronisation makes of something: no false sync
// (0xFF followed by 0xE0 or more) and a zero after 0xFF only where one was
// inserted. A tag that claims the scheme without following it would have
// bytes of a picture taken out when decoded.
bool is_unsynchronised(const QByteArray &data)
{
    // FF 00 E0 and FF 00 00 pass, because a zero is inserted before both; FF E0 fails as a false
    // sync, and FF 00 41 fails because nothing called for that zero. A last 0xFF has no successor
    // to judge and passes.
    for (qsizetype i = 0; i + 1 < data.size(); ++i) {
        if (byte_at(data, i) != 0xFF)
            continue;
        const quint8 next = byte_at(data, i + 1);
        if (next >= 0xE0)
            return false;
        if (next == 0x00 && i + 2 < data.size()) {
            const quint8 after = byte_at(data, i + 2);
            if (after < 0xE0 && after != 0x00)
                return false;
        }
    }
    return true;
}

// Takes out the one zero that follows each 0xFF: FF 00 E0 becomes FF E0, and FF 00 00 becomes FF
// 00. It cannot tell an inserted zero from a real one, so callers run is_unsynchronised on the
// data first.
QByteArray resynchronise(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        out.append(data.at(i));
        if (byte_at(data, i) == 0xFF && i + 1 < data.size() && byte_at(data, i + 1) == 0x00)
            ++i;
    }
    return out;
}

// An empty name would pass, so read_id3v2 calls this after it has checked that a whole frame
// header is left.
bool is_frame_id(const QByteArray &id)
{
    return std::all_of(id.cbegin(), id.cend(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The ID3v2.4 names of ID3v2.2 frames: a 2.2 tag is written back as 2.4.
QByteArray v24_frame_id(const QByteArray &v22)
{
    // Built once, on first use. Without the translation, a frame from a 2.2 tag would have another
    // key after the write and would look lost.
    static const QHash<QByteArray, QByteArray> names{
        {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"}, {"GEO", "GEOB"},
        {"IPL", "TIPL"}, {"MCI", "MCDI"}, {"MLL", "MLLT"}, {"POP", "POPM"}, {"REV", "RVRB"}, {"SLT", "SYLT"},
        {"STC", "SYTC"}, {"TAL", "TALB"}, {"TBP", "TBPM"}, {"TCM", "TCOM"}, {"TCO", "TCON"}, {"TCP", "TCMP"},
        {"TCR", "TCOP"}, {"TDY", "TDLY"}, {"TEN", "TENC"}, {"TFT", "TFLT"}, {"TKE", "TKEY"}, {"TLA", "TLAN"},
        {"TLE", "TLEN"}, {"TMT", "TMED"}, {"TOA", "TOPE"}, {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOT", "TOAL"},
        {"TP1", "TPE1"}, {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"}, {"TPB", "TPUB"},
        {"TRC", "TSRC"}, {"TRK", "TRCK"}, {"TSS", "TSSE"}, {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"},
        {"TXT", "TEXT"}, {"TXX", "TXXX"}, {"TYE", "TDRC"}, {"UFI", "UFID"}, {"ULT", "USLT"}, {"WAF", "WOAF"},
        {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"}, {"WPB", "WPUB"}, {"WXX", "WXXX"},
        {"PIC", "APIC"}};
    // A name that is not in the table comes back unchanged, so its key keeps three letters.
    return names.value(v22, v22);
}

// The strings of an encoded text (ID3v2 encodings 0 to 3), split at their
// terminators; at most `limit` of them (the last takes the rest), and how
// many bytes the first `limit - 1` took with their terminators.
QStringList split_encoded(quint8 encoding, const QByteArray &bytes, int limit, qsizetype *used = nullptr)
{
    // Encodings 1 and 2 are UTF-16: their units take two bytes, and so does the zero that ends a
    // string.
    const bool wide = encoding == 1 || encoding == 2;
    QStringList parts;
    qsizetype start = 0;
    // Each string is decoded by itself, because in encoding 1 each one can start with its own byte
    // order mark.
    const auto decode = [encoding](const QByteArray &raw) {
        switch (encoding) {
        case 0: return QString::fromLatin1(raw);
        case 3: return QString::fromUtf8(raw);
        case 2: {
            QStringDecoder decoder(QStringDecoder::Utf16BE);
            return QString(decoder(raw));
        }
        default: {
            // A string without a byte order mark is little-endian in practice.
            const bool big = raw.startsWith("\xFE\xFF");
            QStringDecoder decoder(big ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
            // The two mark bytes are cut off before decoding, so that the same text with and
            // without a mark compares equal.
            const bool marked = big || raw.startsWith("\xFF\xFE");
            return QString(decoder(marked ? raw.mid(2) : raw));
        }
        }
    };
    // Stops one short of `limit`, so that whatever follows goes whole into the last part. With a
    // limit of 2, "a", zero, "b", zero, "c" gives "a" and then "b", zero, "c" as one string.
    while (parts.size() + 1 < limit) {
        qsizetype end = -1;
        // Wide text is searched in steps of two, so that zeros from neighbouring units are not
        // taken for an end: 41 00 00 42 holds two little-endian characters, and the zeros in its
        // middle belong to different ones. The bound leaves out a single odd byte at the end.
        for (qsizetype i = start; i + (wide ? 1 : 0) < bytes.size(); i += wide ? 2 : 1) {
            if (bytes.at(i) == 0 && (!wide || bytes.at(i + 1) == 0)) {
                end = i;
                break;
            }
        }
        // Without a terminator, everything from `start` on becomes the last part.
        if (end < 0)
            break;
        parts << decode(bytes.mid(start, end - start));
        start = end + (wide ? 2 : 1);
    }
    // This is where the last part begins: 2 for "a", zero, "b" in a one-byte encoding, and 0 when
    // no terminator was found. id3v2_item uses it to reach data that is not text, such as the
    // bytes of a picture.
    if (used)
        *used = start;
    parts << decode(bytes.mid(start));
    // Some writers end a text with a terminator and some do not; dropping empty strings at the end
    // makes both forms equal. One part always stays, even when it is empty, so callers get at
    // least one.
    while (parts.size() > 1 && parts.constLast().isEmpty())
        parts.removeLast();
    return parts;
}

// The zero between the strings keeps a list of "a" and "b" different from the single string "ab".
QByteArray joined(const QStringList &parts)
{
    return parts.join(QChar(0)).toUtf8();
}

// A frame's data, decoded, as the item the comparison works with: text
// frames compare by their text (a rewrite may choose another encoding),
// pictures by type, description and bytes, everything else as stored.
TagSnapshotItem id3v2_item(const QByteArray &id, const QByteArray &data)
{
    // `name` decides which branch applies, while the length of `id` still tells a 2.2 frame, whose
    // picture layout differs.
    const QByteArray name = id.size() == 3 ? v24_frame_id(id) : id;
    TagSnapshotItem item{.key = "ID3:" + name, .content = data};
    if (data.isEmpty())
        return item;
    const quint8 encoding = byte_at(data, 0);
    // A first byte above 3 is no text encoding, so the frame stays as raw bytes. Frames that match
    // none of the branches below also keep `data` whole, this byte included.
    if (encoding > 3)
        return item;
    const QByteArray rest = data.mid(1);
    // The description becomes part of the key, in upper case as named_keys writes it:
    // "replaygain_track_gain" gives "ID3:TXXX:REPLAYGAIN_TRACK_GAIN". The encoding covers the
    // value of a TXXX but not the address in a WXXX, which is therefore compared byte for byte.
    if (name == "TXXX" || name == "WXXX") {
        qsizetype used = 0;
        const QStringList parts = split_encoded(encoding, rest, 2, &used);
        item.key += ':' + parts.value(0).toUpper().toUtf8();
        item.content = name == "TXXX" ? joined(split_encoded(encoding, rest.mid(used), 1 << 16)) : rest.mid(used);
    } else if (name.startsWith('T')) {
        item.content = joined(split_encoded(encoding, rest, 1 << 16));
    } else if ((name == "COMM" || name == "USLT") && rest.size() >= 3) {
        // The first three bytes are the language, which goes into the content. The description
        // goes into the key, so a comment without one gets "ID3:COMM:", the form named_keys lists;
        // a comment with a description counts as another item, which a comment edit must leave
        // alone.
        const QStringList parts = split_encoded(encoding, rest.mid(3), 2);
        item.key += ':' + parts.value(0).toUtf8();
        item.content = rest.left(3) + '\0' + parts.value(1).toUtf8();
    } else if (name == "APIC") {
        // ID3v2.2 names the image format in three letters, later versions
        // give a MIME type: neither takes part in the comparison.
        qsizetype at = 0;
        // Moves `at` to the picture type byte: past three letters in a 2.2 frame, past a
        // zero-terminated MIME type in the others. When the data ends too soon, the item goes back
        // with its raw bytes.
        if (id.size() == 3) {
            at = 3;
        } else {
            at = rest.indexOf('\0');
            if (at < 0)
                return item;
            ++at;
        }
        if (at >= rest.size())
            return item;
        item.picture_type = byte_at(rest, at);
        qsizetype used = 0;
        const QByteArray tail = rest.mid(at + 1);
        // `used` then points just past the terminator of the description, one or two bytes wide
        // depending on the encoding, which is where the image starts.
        const QString description = split_encoded(encoding, tail, 2, &used).value(0);
        item.content = QByteArray::number(item.picture_type) + '\0' + description.toUtf8() + '\0' + tail.mid(used);
    }
    return item;
}

// The complete size of the ID3v2 tag whose first ten bytes are `header`
// (header, body and a footer when the flags announce one); 0 when they are
// no tag header.
qint64 id3v2_complete_size(const QByteArray &header)
{
    // The size field counts neither the header nor the footer. A field of 00 00 02 01 stands for
    // 257 bytes and gives 267, or 277 when a version 4 tag announces a footer.
    if (header.size() < 10 || !header.startsWith("ID3"))
        return 0;
    const std::optional<quint32> size = synchsafe(header, 6);
    if (!size)
        return 0;
    const bool footer = byte_at(header, 3) == 4 && (byte_at(header, 5) & 0x10);
    return 10 + qint64(*size) + (footer ? 10 : 0);
}

// Walks the ID3v2 tag at the start of `tag` (which may go on past it) and
// adds its frames to `items`. Returns why the tag cannot be trusted, or
// nothing. Anything another reader would see differently from TagLib is
// damage here: sizes that run past their end, bytes after the padding,
// flags the data does not bear out.
QString read_id3v2(const QByteArray &tag, Items &items)
{
    // read_id3v2_at also passes a bare header here to get the reason it was turned down, so these
    // checks have to cope with fewer than ten bytes.
    if (tag.size() < 10 || !tag.startsWith("ID3"))
        return QStringLiteral("no ID3v2 header");
    const quint8 version = byte_at(tag, 3);
    const quint8 flags = byte_at(tag, 5);
    if (version < 2 || version > 4 || byte_at(tag, 4) == 0xFF)
        return QStringLiteral("unknown ID3v2 version %1").arg(version);
    const std::optional<quint32> size = synchsafe(tag, 6);
    if (!size)
        return QStringLiteral("ID3v2 size is not synchsafe");
    // The bits each version defines: one in 2.2, three in 2.3, four in 2.4. In a 2.2 tag this
    // refuses 0x40, which the later versions use for the extended header.
    const quint8 known_flags = version == 2 ? 0x80 : version == 3 ? 0xE0 : 0xF0;
    if (flags & ~known_flags)
        return QStringLiteral("undefined ID3v2 header flags 0x%1").arg(flags, 2, 16, QLatin1Char('0'));
    const bool unsynchronised = flags & 0x80;
    const bool extended = version > 2 && (flags & 0x40);
    const bool footer = version == 4 && (flags & 0x10);
    const qint64 complete = 10 + qint64(*size) + (footer ? 10 : 0);
    if (complete > tag.size())
        return QStringLiteral("ID3v2 tag of %1 bytes runs past its end").arg(complete);
    if (footer) {
        // The footer repeats bytes 3 to 9 of the header behind the letters "3DI".
        const QByteArray expected = "3DI" + tag.mid(3, 7);
        if (tag.mid(10 + *size, 10) != expected)
            return QStringLiteral("ID3v2 footer flag without a footer");
    }

    QByteArray body = tag.mid(10, *size);
    // Up to version 3 the scheme covers the whole body and the frame sizes count decoded bytes, so
    // it has to be undone before any size is used. Version 4 applies it frame by frame, further
    // down.
    if (unsynchronised && version < 4) {
        if (!is_unsynchronised(body))
            return QStringLiteral("ID3v2 unsynchronisation flag does not match the data");
        body = resynchronise(body);
    }
    qsizetype at = 0;
    if (extended) {
        if (body.size() < 6)
            return QStringLiteral("truncated ID3v2 extended header");
        if (version == 3) {
            // The 2.3 length does not count its own four bytes, so 6 leads to offset 10 and 10 to
            // offset 14. The 2.4 length is synchsafe and counts itself, so there it is the offset.
            const quint32 length = big_endian(body, 0, 4);
            if (length != 6 && length != 10)
                return QStringLiteral("ID3v2.3 extended header of %1 bytes").arg(length);
            at = 4 + length;
        } else {
            const std::optional<quint32> length = synchsafe(body, 0);
            if (!length || *length < 6)
                return QStringLiteral("bad ID3v2.4 extended header size");
            at = *length;
        }
        if (at > body.size())
            return QStringLiteral("ID3v2 extended header runs past the tag");
    }

    // A 2.2 frame header is a name and a size of three bytes each; later versions use four of each
    // and add two flag bytes.
    const int id_length = version == 2 ? 3 : 4;
    const int header_length = version == 2 ? 6 : 10;
    while (at < body.size()) {
        // No frame name starts with a zero, so padding begins here and must run as zeros to the
        // end of the body. A tag filled exactly by its frames ends the loop without padding.
        if (body.at(at) == 0) {
            const QByteArray padding = body.mid(at);
            if (padding.count('\0') != padding.size())
                return QStringLiteral("data after the padding of the ID3v2 tag at byte %1").arg(10 + at);
            break;
        }
        if (body.size() - at < header_length)
            return QStringLiteral("truncated ID3v2 frame header at byte %1").arg(10 + at);
        const QByteArray id = body.mid(at, id_length);
        if (!is_frame_id(id))
            return QStringLiteral("invalid ID3v2 frame name at byte %1").arg(10 + at);
        // The same field reads differently by version: 00 00 02 01 is 513 in 2.3 and 257 in 2.4.
        // Taking one for the other would send the walk to the wrong place for the next frame.
        quint32 length = 0;
        if (version == 2) {
            length = big_endian(body, at + 3, 3);
        } else if (version == 3) {
            length = big_endian(body, at + 4, 4);
        } else {
            const std::optional<quint32> safe = synchsafe(body, at + 4);
            if (!safe)
                return QStringLiteral("ID3v2 frame %1 has a size that is not synchsafe").arg(QLatin1String(id));
            length = *safe;
        }
        // The comparison is made in 64 bits, so a length near 4 GiB cannot wrap around. Once it
        // passes, the frame's data is known to lie inside the body.
        if (length == 0 || qint64(length) > body.size() - at - header_length)
            return QStringLiteral("ID3v2 frame %1 at byte %2 has a wrong size (%3)")
                .arg(QLatin1String(id))
                .arg(10 + at)
                .arg(length);
        QByteArray data = body.mid(at + header_length, length);
        // Version 2.2 has no flag bytes; what stands at these offsets there is already frame data.
        const quint8 status_flags = version == 2 ? 0 : byte_at(body, at + 8);
        const quint8 format_flags = version == 2 ? 0 : byte_at(body, at + 9);
        // Flags no version defines would be dropped on rewriting, changing
        // how other readers take the frame.
        if ((version == 3 && ((status_flags | format_flags) & 0x1F)) ||
            (version == 4 && ((status_flags & 0x8F) || (format_flags & 0xB0))))
            return QStringLiteral("ID3v2 frame %1 has undefined flags").arg(QLatin1String(id));
        bool as_stored = false;
        if (version == 3) {
            // Compressed or encrypted data is kept as it is stored.
            as_stored = format_flags & 0xC0;
            // The group byte stands before the real data and would otherwise be read as the text
            // encoding.
            if (!as_stored && (format_flags & 0x20))
                data = data.mid(1);  // group identifier
        } else if (version == 4) {
            // Compressed or encrypted data is not decoded, and bytes in front of it stay too.
            as_stored = format_flags & 0x0C;
            if (!as_stored) {
                // The extra fields come off in the order they are stored, the group byte before
                // the four length bytes. What is left is the frame's content, still unsynchronised
                // if either the tag or the frame says so.
                if (format_flags & 0x40)
                    data = data.mid(1);
                if (format_flags & 0x01)
                    data = data.mid(4);  // data length indicator
                if (unsynchronised || (format_flags & 0x02)) {
                    if (!is_unsynchronised(data))
                        return QStringLiteral("ID3v2 frame %1 is not unsynchronised as its flags say")
                            .arg(QLatin1String(id));
                    data = resynchronise(data);
                }
            }
        }
        // Data kept as stored must not go through id3v2_item, which would take its first byte for
        // a text encoding.
        items << (as_stored ? TagSnapshotItem{.key = "ID3:" + id, .content = data} : id3v2_item(id, data));
        at += header_length + length;
    }
    return {};
}

// The ID3v2 tag at `offset`, if one starts there; returns the damage and
// sets *end past the tag.
QString read_id3v2_at(Source &source, qint64 offset, qint64 limit, Items &items, qint64 *end)
{
    // Ten bytes are enough to learn the full size; the tag is then read in one piece.
    const QByteArray header = source.read(offset, 10);
    const qint64 complete = id3v2_complete_size(header);
    // Whatever makes id3v2_complete_size give 0 (a short header, other letters, a size that is not
    // synchsafe) also makes read_id3v2 return a reason, so the result is not empty here.
    if (complete == 0)
        return read_id3v2(header, items);  // says what is wrong with the header
    // `limit` is the end of the file for MP3 and FLAC, and the end of the chunk in a WAV file.
    if (offset + complete > limit)
        return QStringLiteral("ID3v2 tag of %1 bytes runs past its end").arg(complete);
    *end = offset + complete;
    // `*end` is set by now even if the frames turn out damaged, so callers look at the returned
    // text before they use it.
    return read_id3v2(source.read(offset, complete), items);
}

// ---- ID3v1 --------------------------------------------------------------

void read_id3v1(const QByteArray &tag, Items &items)
{
    // A value stops at its first zero and loses the blanks around it, so fields filled up with
    // zeros or with spaces compare equal. An empty field gives no item. `tag` must be the full 128
    // bytes.
    const auto field = [&](const char *name, qsizetype at, qsizetype length) {
        QByteArray value = tag.mid(at, length);
        const qsizetype end = value.indexOf('\0');
        if (end >= 0)
            value.truncate(end);
        value = value.trimmed();
        if (!value.isEmpty())
            items << TagSnapshotItem{.key = QByteArray("V1:") + name, .content = value};
    };
    field("title", 3, 30);
    field("artist", 33, 30);
    field("album", 63, 30);
    field("year", 93, 4);
    // A zero at byte 125 followed by a number other than zero marks the later layout, where the
    // last two bytes of the comment hold a track number; the comment then has 28 bytes instead of
    // 30.
    const bool has_track = tag.at(125) == 0 && tag.at(126) != 0;
    field("comment", 97, has_track ? 28 : 30);
    if (has_track)
        items << TagSnapshotItem{.key = "V1:track", .content = QByteArray::number(byte_at(tag, 126))};
    // 0xFF stands for no genre, while 0 is a real one.
    if (byte_at(tag, 127) != 0xFF)
        items << TagSnapshotItem{.key = "V1:genre", .content = QByteArray::number(byte_at(tag, 127))};
}

// Where the audio ends: before an ID3v1 tag at the end of the file.
qint64 before_id3v1(Source &source, qint64 start, Items &items)
{
    const qint64 size = source.size();
    // With fewer than 128 bytes after `start` there is no room for the tag, and reading one would
    // reach back into what precedes the audio.
    if (size - start < 128)
        return size;
    const QByteArray tag = source.read(size - 128, 128);
    if (!tag.startsWith("TAG"))
        return size;
    read_id3v1(tag, items);
    return size - 128;
}

// ---- APE ----------------------------------------------------------------

// The items of an APE tag (without its header and footer); false when they
// do not fill it exactly.
bool read_ape_items(const QByteArray &body, quint32 count, Items &items)
{
    // Items are gathered apart and handed over only when the whole tag adds up; otherwise
    // before_ape leaves these bytes to the audio, and they must not count twice.
    Items found;
    qsizetype at = 0;
    for (quint32 i = 0; i < count; ++i) {
        // An item takes at least nine bytes: two fields of four and the zero that ends the key. A
        // count that is too high therefore fails as soon as the body runs out.
        if (body.size() - at < 9)
            return false;
        const quint32 length = little_endian32(body, at);
        const quint32 flags = little_endian32(body, at + 4);
        const qsizetype key_end = body.indexOf('\0', at + 8);
        if (key_end < 0 || qint64(length) > body.size() - key_end - 1)
            return false;
        // Keys have no case; flags tell text from binary data and mark items read-only.
        found << TagSnapshotItem{.key = "APE:" + body.mid(at + 8, key_end - at - 8).toUpper(),
                                 .content = QByteArray::number(flags) + ':' + body.mid(key_end + 1, length)};
        // A key of five letters and a value of three bytes take 8 + 5 + 1 + 3 = 17 bytes.
        at = key_end + 1 + length;
    }
    if (at != body.size())
        return false;
    items << found;
    return true;
}

// Where the audio ends: before an APE tag that ends at `end` (MP3 files keep
// one there, before an ID3v1 tag). A tag whose sizes do not add up stays
// with the audio bytes: a write that changed it would then change those.
qint64 before_ape(Source &source, qint64 start, qint64 end, Items &items)
{
    if (end - start < 32)
        return end;
    const QByteArray footer = source.read(end - 32, 32);
    if (!footer.startsWith("APETAGEX"))
        return end;
    const quint32 version = little_endian32(footer, 8);
    // A tag with a size of 132 and a header starts 164 bytes before `end`, and its items fill the
    // 100 bytes from `end` - 132 to the footer.
    const qint64 size = little_endian32(footer, 12);  // items and footer
    const quint32 count = little_endian32(footer, 16);
    const bool has_header = version >= 2000 && (little_endian32(footer, 20) & 0x80000000u);
    const qint64 tag_start = end - size - (has_header ? 32 : 0);
    // A size below 32 could not even hold the footer, and a start before `start` would overlap the
    // ID3v2 tag.
    if (size < 32 || tag_start < start)
        return end;
    if (has_header && source.read(tag_start, 8) != "APETAGEX")
        return end;
    if (!read_ape_items(source.read(end - size, size - 32), count, items))
        return end;
    return tag_start;
}

// Peels the tags off from the outside: ID3v2 at the front, ID3v1 in the last 128 bytes, then APE
// just before that. What lies between is hashed as the audio. Used for MP3 and for AAC files.
void read_mpeg(Source &source, TagSnapshot &snapshot)
{
    qint64 start = 0;
    if (source.read(0, 3) == "ID3") {
        snapshot.damage = read_id3v2_at(source, 0, source.size(), snapshot.items, &start);
        if (!snapshot.damage.isEmpty())
            return;
    }
    // before_id3v1 has to run first, and does so as an argument: its result is the place where an
    // APE tag would end.
    const qint64 end = before_ape(source, start, before_id3v1(source, start, snapshot.items), snapshot.items);
    QCryptographicHash hash = audio_hash();
    source.add_to(hash, start, end);
    snapshot.audio_digest = hash.result();
}

// ---- Vorbis comments and FLAC pictures ----------------------------------

// A FLAC picture block (also carried in Vorbis comments); false when its
// lengths do not add up to the block.
bool read_flac_picture(const QByteArray &block, const QByteArray &group, Items &items)
{
    qsizetype at = 0;
    // Works in 64 bits, so that a 32-bit length with a few bytes added to it does not wrap around
    // and seem to fit.
    const auto fits = [&](qint64 length) { return at + length <= block.size(); };
    if (!fits(8))
        return false;
    const int type = int(big_endian(block, 0, 4));
    const quint32 mime_length = big_endian(block, 4, 4);
    at = 8;
    // Besides the MIME type itself, the four bytes of the next length have to be there, since they
    // are read without another check.
    if (!fits(qint64(mime_length) + 4))
        return false;
    at += mime_length;
    const quint32 description_length = big_endian(block, at, 4);
    at += 4;
    // The 20 bytes are four numbers about the image and the length of its data.
    if (!fits(qint64(description_length) + 20))
        return false;
    const QByteArray description = block.mid(at, description_length);
    // The 16 skipped bytes (width, height, depth, colours) take no part in the comparison, and
    // neither does the MIME type.
    at += description_length + 16;
    const quint32 data_length = big_endian(block, at, 4);
    at += 4;
    if (at + qint64(data_length) != block.size())
        return false;
    // `group` tells FLAC blocks from pictures in Vorbis comments, so that covers are counted
    // separately for each place.
    items << TagSnapshotItem{.key = "PIC:" + group,
                             .content = QByteArray::number(type) + '\0' + description + '\0' + block.mid(at),
                             .picture_type = type};
    return true;
}

// A Vorbis comment list (FLAC block or Ogg packet body). `framed`: a
// framing byte ends it. Returns the damage, if any.
QString read_vorbis_comments(const QByteArray &data, bool framed, Items &items)
{
    qsizetype at = 0;
    // Reads the next length and steps over it, or returns false and leaves `at` alone when fewer
    // than four bytes remain.
    const auto take_length = [&](quint32 *value) {
        if (at + 4 > data.size())
            return false;
        *value = little_endian32(data, at);
        at += 4;
        return true;
    };
    quint32 vendor = 0;
    if (!take_length(&vendor) || at + qint64(vendor) > data.size())
        return QStringLiteral("truncated Vorbis comment vendor");
    // The vendor string is skipped and gives no item, so a writer may put its own there.
    at += vendor;
    quint32 count = 0;
    if (!take_length(&count))
        return QStringLiteral("truncated Vorbis comment count");
    // The count needs no check of its own: when it is too high, the first entry that does not fit
    // ends the loop with a reason.
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        if (!take_length(&length) || at + qint64(length) > data.size())
            return QStringLiteral("Vorbis comment %1 runs past its end").arg(i);
        const QByteArray entry = data.mid(at, length);
        at += length;
        const qsizetype equals = entry.indexOf('=');
        // Covers both an entry without "=" (-1) and one with nothing in front of it (0).
        if (equals <= 0)
            return QStringLiteral("Vorbis comment %1 has no name").arg(i);
        // Names have no case, so they are compared in upper case, as named_keys writes them. The
        // value starts after the first "=" and may hold more of them.
        const QByteArray name = entry.left(equals).toUpper();
        const QByteArray value = entry.mid(equals + 1);
        if (name == "METADATA_BLOCK_PICTURE") {
            if (!read_flac_picture(QByteArray::fromBase64(value), "VC", items))
                return QStringLiteral("damaged picture in the Vorbis comments");
        } else {
            items << TagSnapshotItem{.key = "VC:" + name, .content = value};
        }
    }
    QByteArray rest = data.mid(at);
    if (framed) {
        // Vorbis closes the list with a byte whose lowest bit is set. FLAC blocks and Opus packets
        // have no such byte, and their callers pass false.
        if (rest.isEmpty() || !(byte_at(rest, 0) & 1))
            return QStringLiteral("Vorbis comment packet without its framing bit");
        rest = rest.mid(1);
    }
    // Zeros after the list count as padding, so their number may change with a write.
    if (rest.count('\0') != rest.size())
        return QStringLiteral("data after the Vorbis comments");
    return {};
}

// ---- FLAC ---------------------------------------------------------------

void read_flac(Source &source, TagSnapshot &snapshot)
{
    // `at` moves past an optional ID3v2 tag, the marker and each metadata block, until it stands
    // at the first audio frame.
    qint64 at = 0;
    if (source.read(0, 3) == "ID3") {
        snapshot.damage = read_id3v2_at(source, 0, source.size(), snapshot.items, &at);
        if (!snapshot.damage.isEmpty())
            return;
    }
    if (source.read(at, 4) != "fLaC") {
        snapshot.damage = QStringLiteral("no FLAC stream marker");
        return;
    }
    at += 4;
    for (bool last = false; !last;) {
        const QByteArray header = source.read(at, 4);
        if (header.size() < 4) {
            snapshot.damage = QStringLiteral("FLAC metadata runs past the end of the file");
            return;
        }
        // The first header byte holds the flag for the last block and a type of seven bits, and
        // the next three hold the length: 84 00 01 00 is a last block of type 4 with 256 bytes.
        last = byte_at(header, 0) & 0x80;
        const int type = byte_at(header, 0) & 0x7F;
        const qint64 length = big_endian(header, 1, 3);
        if (type == 127 || at + 4 + length > source.size()) {
            snapshot.damage = QStringLiteral("damaged FLAC metadata block at byte %1").arg(at);
            return;
        }
        const QByteArray block = source.read(at + 4, length);
        // Type 4 is the comment list, 6 a picture and 1 padding. The stream information, type 0,
        // becomes an ordinary item, so a change in it shows up too.
        if (type == 4) {
            snapshot.damage = read_vorbis_comments(block, false, snapshot.items);
        } else if (type == 6) {
            if (!read_flac_picture(block, "FLAC", snapshot.items))
                snapshot.damage = QStringLiteral("damaged FLAC picture block at byte %1").arg(at);
        } else if (type != 1) {
            // Padding may grow or shrink; every other block is carried over as it is.
            snapshot.items << TagSnapshotItem{.key = "FLAC:" + QByteArray::number(type), .content = block};
        }
        if (!snapshot.damage.isEmpty())
            return;
        at += 4 + length;
    }
    // A frame starts with FF F8 or FF F9; the mask drops the bit in which they differ. A file that
    // ends right after its metadata is accepted and has empty audio.
    const QByteArray sync = source.read(at, 2);
    if (!sync.isEmpty() && (sync.size() < 2 || byte_at(sync, 0) != 0xFF || (byte_at(sync, 1) & 0xFE) != 0xF8)) {
        snapshot.damage = QStringLiteral("no FLAC frame after the metadata");
        return;
    }
    // An APE tag is not looked for here, so one would count as audio and must stay as it is.
    const qint64 end = before_id3v1(source, at, snapshot.items);
    QCryptographicHash hash = audio_hash();
    source.add_to(hash, at, end);
    snapshot.audio_digest = hash.result();
}

// ---- RIFF WAVE ----------------------------------------------------------

bool is_chunk_id(const QByteArray &id)
{
    // Spaces are allowed, as names shorter than four letters are filled up with them ("fmt ").
    return id.size() == 4 && std::all_of(id.cbegin(), id.cend(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Walks entries of a four-letter name, a little-endian length and a value. `list` is the chunk's
// content with "INFO" still in front, which the caller has checked. Zeros at the end of a value
// are cut off, so a terminator makes no difference.
QString read_info_list(const QByteArray &list, Items &items)
{
    qsizetype at = 4;  // "INFO"
    while (at < list.size()) {
        // Too little for another entry: zeros pass as padding, anything else is damage.
        if (list.size() - at < 8) {
            const QByteArray rest = list.mid(at);
            if (rest.count('\0') == rest.size())
                break;
            return QStringLiteral("truncated INFO entry");
        }
        const QByteArray id = list.mid(at, 4);
        const quint32 length = little_endian32(list, at + 4);
        if (!is_chunk_id(id) || at + 8 + qint64(length) > list.size())
            return QStringLiteral("damaged INFO entry at byte %1 of the list").arg(at);
        QByteArray value = list.mid(at + 8, length);
        while (value.endsWith('\0'))
            value.chop(1);
        items << TagSnapshotItem{.key = "INFO:" + id, .content = value};
        // Entries start at even offsets: a value of 5 bytes takes 8 + 5 + 1 = 14. A missing pad
        // byte at the end just ends the loop.
        at += 8 + length + (length & 1);
    }
    return {};
}

// One pass over the chunks: "data" goes into the digest, ID3 and INFO are taken apart into items,
// and any other chunk becomes one item with its whole content. The walk is bounded by the size of
// the file, not by the size field in the RIFF header.
void read_wav(Source &source, TagSnapshot &snapshot)
{
    const QByteArray head = source.read(0, 12);
    if (!head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        snapshot.damage = QStringLiteral("no RIFF WAVE header");
        return;
    }
    QCryptographicHash hash = audio_hash();
    int id3_chunks = 0;
    int info_lists = 0;
    const qint64 size = source.size();
    for (qint64 at = 12; at < size;) {
        const QByteArray header = source.read(at, 8);
        if (header.size() < 8) {
            if (header.count('\0') == header.size())
                break;  // padding at the end
            snapshot.damage = QStringLiteral("bytes after the last RIFF chunk");
            return;
        }
        const QByteArray id = header.left(4);
        const qint64 length = little_endian32(header, 4);
        if (!is_chunk_id(id) || at + 8 + length > size) {
            snapshot.damage = QStringLiteral("damaged RIFF chunk at byte %1").arg(at);
            return;
        }
        const qint64 body = at + 8;
        // Several data chunks would go into the same digest in file order. The chunk header is
        // left out.
        if (id == "data") {
            source.add_to(hash, body, body + length);
        } else if (id == "ID3 " || id == "id3 ") {
            // Every ID3 chunk is replaced by one on saving.
            qint64 end = 0;
            // With a second ID3 chunk there would be no telling which one a write keeps, so the
            // file counts as damaged; a second INFO list is refused in the same way.
            if (++id3_chunks > 1)
                snapshot.damage = QStringLiteral("several ID3 chunks");
            else
                snapshot.damage = read_id3v2_at(source, body, body + length, snapshot.items, &end);
        } else {
            const QByteArray content = source.read(body, length);
            if (id == "LIST" && content.startsWith("INFO")) {
                if (++info_lists > 1)
                    snapshot.damage = QStringLiteral("several INFO lists");
                else
                    snapshot.damage = read_info_list(content, snapshot.items);
            } else {
                snapshot.items << TagSnapshotItem{.key = "RIFF:" + id, .content = content};
            }
        }
        if (!snapshot.damage.isEmpty())
            return;
        // A pad byte follows an odd length; writers that leave it out go on
        // with the next chunk's name.
        const bool padded = (length & 1) && source.read(body + length, 1) == QByteArray(1, '\0');
        // A chunk of 5 bytes whose body starts at 108 ends at 113; the next one starts at 114 if a
        // zero stands at 113, and at 113 if not.
        at = body + length + (padded ? 1 : 0);
    }
    snapshot.audio_digest = hash.result();
}

// ---- Ogg ----------------------------------------------------------------

// The checksum of an Ogg page (CRC-32, polynomial 0x04C11DB7, not
// reflected), computed with its own checksum field taken as zero.
quint32 ogg_checksum(const QByteArray &page)
{
    // The table is filled on the first call, which the language guarantees happens once even with
    // several threads.
    static const auto table = [] {
        std::array<quint32, 256> values{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 value = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
            values[i] = value;
        }
        return values;
    }();
    quint32 crc = 0;
    for (qsizetype i = 0; i < page.size(); ++i) {
        // Bytes 22 to 25 are the checksum field itself.
        const quint8 value = i >= 22 && i < 26 ? 0 : byte_at(page, i);
        crc = (crc << 8) ^ table[((crc >> 24) ^ value) & 0xFF];
    }
    return crc;
}

// Puts packets back together from the pages of each stream and hashes the packets, not the pages:
// longer or shorter comments can move page borders and change page numbers and checksums while the
// audio stays the same. The second packet of the first stream holds the comments and is read into
// items instead.
void read_ogg(Source &source, TagSnapshot &snapshot)
{
    QCryptographicHash hash = audio_hash();
    std::optional<quint32> first_serial;
    struct Stream {
        QByteArray packet;
        int index = 0;
    };
    // Pages of several streams may alternate, so each serial number keeps its own unfinished
    // packet and packet count.
    QHash<quint32, Stream> streams;
    const auto finish = [&](quint32 serial, Stream &stream) {
        if (serial == first_serial && stream.index == 1) {
            const QByteArray &packet = stream.packet;
            if (packet.startsWith("\x03vorbis"))
                snapshot.damage = read_vorbis_comments(packet.mid(7), true, snapshot.items);
            else if (packet.startsWith("OpusTags"))
                snapshot.damage = read_vorbis_comments(packet.mid(8), false, snapshot.items);
            else
                snapshot.damage = QStringLiteral("no comment header in the second Ogg packet");
        } else {
            // Putting the length first makes packet borders part of the digest: "ab" and "c" are
            // hashed as "2:ab1:c", while "a" and "bc" give "1:a2:bc".
            const QByteArray length = QByteArray::number(stream.packet.size()) + ':';
            hash.addData(length);
            hash.addData(stream.packet);
        }
        stream.packet.clear();
        // Counts each finished packet, so that index 1 is the second one.
        ++stream.index;
    };
    const qint64 size = source.size();
    for (qint64 at = 0; at < size && snapshot.damage.isEmpty();) {
        const QByteArray header = source.read(at, 27);
        if (header.size() < 27 || !header.startsWith("OggS") || header.at(4) != 0) {
            snapshot.damage = QStringLiteral("no Ogg page at byte %1").arg(at);
            return;
        }
        const int segments = byte_at(header, 26);
        const QByteArray lacing = source.read(at + 27, segments);
        qint64 body_length = 0;
        // Each lacing byte is the length of one segment, so their sum is the length of the page's
        // body.
        for (char value : lacing)
            body_length += static_cast<quint8>(value);
        if (lacing.size() < segments || at + 27 + segments + body_length > size) {
            snapshot.damage = QStringLiteral("Ogg page at byte %1 runs past the end of the file").arg(at);
            return;
        }
        const quint32 serial = little_endian32(header, 14);
        if (!first_serial)
            first_serial = serial;
        // The reference stays valid through this page, because nothing else is added to `streams`
        // until the next one.
        Stream &stream = streams[serial];
        const QByteArray body = source.read(at + 27 + segments, body_length);
        // A rewritten page gets a new checksum, which would hide damage
        // that every reader sees now.
        if (ogg_checksum(header + lacing + body) != little_endian32(header, 22)) {
            snapshot.damage = QStringLiteral("Ogg page at byte %1 fails its checksum").arg(at);
            return;
        }
        qsizetype offset = 0;
        for (char value : lacing) {
            const int length = static_cast<quint8>(value);
            stream.packet += body.mid(offset, length);
            offset += length;
            // A segment of 255 means that the packet goes on, perhaps on the next page; a shorter
            // one ends it. A packet of 510 bytes is therefore stored as 255, 255, 0.
            if (length < 255)
                finish(serial, stream);
        }
        at += 27 + segments + body_length;
    }
    for (auto it = streams.begin(); it != streams.end(); ++it) {
        // Data still waiting for its last segment when the file ends is counted as a packet, so
        // that it cannot go missing unnoticed.
        if (!it->packet.isEmpty())
            finish(it.key(), *it);
    }
    snapshot.audio_digest = hash.result();
}

// ---- MP4 ----------------------------------------------------------------

struct Atom {
    QByteArray type;
    qint64 body = 0;  // where its contents start
    qint64 end = 0;
};

// The atoms that fill [from, to) of the file; false when they do not.
bool mp4_atoms(Source &source, qint64 from, qint64 to, QList<Atom> &atoms)
{
    for (qint64 at = from; at < to;) {
        // Sixteen bytes cover the long form of the header; near the end of the file eight are
        // enough for the short form.
        const QByteArray header = source.read(at, 16);
        if (header.size() < 8)
            return false;
        qint64 length = big_endian(header, 0, 4);
        qint64 body = at + 8;
        if (length == 1) {
            if (header.size() < 16)
                return false;
            // A length of 1 says that the real one follows in 64 bits, which moves the contents
            // from 8 to 16 bytes after the start.
            length = (qint64(big_endian(header, 8, 4)) << 32) | big_endian(header, 12, 4);
            body = at + 16;
        } else if (length == 0) {
            length = to - at;  // to the end
        }
        // The length counts its own header. A smaller one, zero or negative ones included, would
        // keep the walk in place or send it backwards.
        if (length < body - at || at + length > to)
            return false;
        atoms << Atom{.type = header.mid(4, 4), .body = body, .end = at + length};
        at += length;
    }
    return true;
}

// One ilst entry as a comparable item: the type and value of each data atom.
QString read_ilst_item(Source &source, const Atom &item, Items &items)
{
    QList<Atom> parts;
    if (!mp4_atoms(source, item.body, item.end, parts))
        return QStringLiteral("damaged MP4 item %1").arg(QString::fromLatin1(item.type));
    // Freeform items all have the type "----", so their owner and name are added to tell them
    // apart, which gives "ILST:----:com.apple.iTunes:REPLAYGAIN_TRACK_GAIN". The name is put in
    // upper case, as named_keys does, and the owner is kept as it is.
    QByteArray key = "ILST:" + item.type;
    QByteArray content;
    for (const Atom &part : parts) {
        const QByteArray bytes = source.read(part.body, part.end - part.body);
        if (part.type == "mean" || part.type == "name") {
            if (bytes.size() < 4)
                return QStringLiteral("damaged MP4 freeform name");
            key += ':' + (part.type == "name" ? bytes.mid(4).toUpper() : bytes.mid(4));
        } else if (part.type == "data") {
            // Four bytes of type and four of locale stand before the value.
            if (bytes.size() < 8)
                return QStringLiteral("damaged MP4 data atom in %1").arg(QString::fromLatin1(item.type));
            const quint32 type = big_endian(bytes, 0, 4) & 0xFFFFFF;
            QByteArray value = bytes.mid(8);
            // The numbers are at bytes 2 and 4: 00 00 00 03 00 0C becomes "3/12", whether or not
            // two more bytes follow. A value that is too short reads as "0/0".
            if (item.type == "trkn" || item.type == "disk") {
                // A pair of numbers, written back in the length the writer prefers.
                value = QByteArray::number(value.size() >= 6 ? big_endian(value, 2, 2) : 0) + '/' +
                        QByteArray::number(value.size() >= 6 ? big_endian(value, 4, 2) : 0);
            } else if (type == 21 && !value.isEmpty() && value.size() <= 4) {
                // Type 21 is an integer of variable width, so 01 and 00 01 both become "1" and a
                // writer may choose another width.
                value = QByteArray::number(big_endian(value, 0, int(value.size())));
            }
            // Type and length go in front of each value, so that several data atoms in one item
            // cannot run into each other.
            content += QByteArray::number(type) + ':' + QByteArray::number(value.size()) + ':' + value;
        } else {
            return QStringLiteral("unknown atom %1 in MP4 item %2")
                .arg(QString::fromLatin1(part.type), QString::fromLatin1(item.type));
        }
    }
    items << TagSnapshotItem{.key = key, .content = content};
    return {};
}

// Requires the outermost atoms to fill the file. "mdat" is hashed, the tag items are taken from
// "moov", filler atoms are passed over, and any other atom becomes one item. Only the item list of
// "moov" is taken, as a tag that changes its size can shift the audio offsets stored elsewhere in
// it.
void read_mp4(Source &source, TagSnapshot &snapshot)
{
    QList<Atom> top;
    if (!mp4_atoms(source, 0, source.size(), top)) {
        snapshot.damage = QStringLiteral("MP4 atoms do not fill the file");
        return;
    }
    QCryptographicHash hash = audio_hash();
    // moov/udta/meta/ilst, where the tags are.
    const auto children = [&](const Atom &parent, const char *type, qint64 skip) -> std::optional<Atom> {
        // Gives nothing both when the atom is absent and when the parent is damaged; `damage`
        // tells the two apart, and the caller looks at it after the last step.
        QList<Atom> atoms;
        if (!mp4_atoms(source, parent.body + skip, parent.end, atoms)) {
            snapshot.damage = QStringLiteral("damaged MP4 atom %1").arg(QString::fromLatin1(parent.type));
            return std::nullopt;
        }
        for (const Atom &atom : atoms) {
            if (atom.type == type)
                return atom;
        }
        return std::nullopt;
    };
    for (const Atom &atom : top) {
        if (atom.type == "mdat") {
            source.add_to(hash, atom.body, atom.end);
        } else if (atom.type == "moov") {
            const std::optional<Atom> udta = children(atom, "udta", 0);
            const std::optional<Atom> meta = udta ? children(*udta, "meta", 0) : std::nullopt;
            // A meta atom starts with a version and flags (four zero bytes).
            const std::optional<Atom> ilst = meta ? children(*meta, "ilst", 4) : std::nullopt;
            // Has to come before the list is used, as a damaged parent would otherwise pass for a
            // file without tags.
            if (!snapshot.damage.isEmpty())
                return;
            QList<Atom> entries;
            if (ilst && !mp4_atoms(source, ilst->body, ilst->end, entries)) {
                snapshot.damage = QStringLiteral("damaged MP4 item list");
                return;
            }
            for (const Atom &entry : entries) {
                snapshot.damage = read_ilst_item(source, entry, snapshot.items);
                if (!snapshot.damage.isEmpty())
                    return;
            }
        } else if (atom.type != "free" && atom.type != "skip" && atom.type != "wide") {
            snapshot.items << TagSnapshotItem{.key = "MP4:" + atom.type,
                                              .content = source.read(atom.body, atom.end - atom.body)};
        }
    }
    snapshot.audio_digest = hash.result();
}

// ---- What an edit names -------------------------------------------------

// The keys of the items an edit may change, pictures aside.
QSet<QByteArray> named_keys(const TagEdit &edit)
{
    QSet<QByteArray> keys;
    // A field is known by one name across formats (its Vorbis comment
    // name, which is also the description of an ID3v2 TXXX frame that
    // holds it) and by the frames, entries and atoms of each format.
    const auto name = [&keys](const std::optional<QString> &field, std::initializer_list<const char *> fields,
                              std::initializer_list<const char *> others) {
        // A field the edit does not hold stays unnamed and must survive. One that is present but
        // empty, to remove a tag, still counts as named.
        if (!field)
            return;
        for (const char *key : fields)
            keys << QByteArray("VC:") + key << QByteArray("ID3:TXXX:") + key;
        for (const char *key : others)
            keys.insert(key);
    };
    name(edit.title, {"TITLE"}, {"ID3:TIT2", "INFO:INAM", "V1:title", "ILST:\xA9nam"});
    // The literals are split because a hexadecimal escape goes on as long as it can: in "\xA9"
    // "ART" the A would otherwise be read as part of the number. "\xA9nam" needs no split, as n is
    // not a hexadecimal digit.
    name(edit.artist, {"ARTIST"}, {"ID3:TPE1", "INFO:IART", "V1:artist", "ILST:\xA9" "ART"});
    name(edit.album, {"ALBUM"}, {"ID3:TALB", "INFO:IPRD", "V1:album", "ILST:\xA9" "alb"});
    name(edit.album_artist, {"ALBUMARTIST"}, {"ID3:TPE2", "ILST:aART"});
    // ID3v2.3 keeps a date in up to three frames.
    name(edit.year, {"DATE"},
         {"ID3:TDRC", "ID3:TYER", "ID3:TDAT", "ID3:TIME", "ID3:TRDA", "INFO:ICRD", "V1:year", "ILST:\xA9" "day"});
    name(edit.track, {"TRACKNUMBER"}, {"ID3:TRCK", "INFO:IPRT", "INFO:ITRK", "V1:track", "ILST:trkn"});
    name(edit.genre, {"GENRE"}, {"ID3:TCON", "INFO:IGNR", "V1:genre", "ILST:\xA9gen", "ILST:gnre"});
    name(edit.comment, {"COMMENT", "DESCRIPTION"}, {"ID3:COMM:", "INFO:ICMT", "V1:comment", "ILST:\xA9" "cmt"});
    for (auto it = edit.other_fields.cbegin(); it != edit.other_fields.cend(); ++it) {
        // The readers put these names in upper case, so the edit's names are as well. An entry is
        // named in all four places at once, because the edit does not say which of them the file
        // uses.
        const QByteArray field = it.key().toUpper().toUtf8();
        keys << "ID3:TXXX:" + field << "VC:" + field << "ILST:----:com.apple.iTunes:" + field << "APE:" + field;
    }
    // Covers in MP4 files come from read_ilst_item without a picture type, so they have to be
    // named by key. unasked_changes deals with the other pictures by their position.
    if (edit.cover_edit != CoverEdit::Leave)
        keys.insert("ILST:covr");
    return keys;
}

QString describe(const TagSnapshotItem &item)
{
    // Latin-1 gives every byte a character, so keys such as "ILST:\xA9nam" stay readable in the
    // message.
    QString name = QString::fromLatin1(item.key);
    if (item.picture_type >= 0)
        name += QStringLiteral(" (picture type %1)").arg(item.picture_type);
    return name;
}

}  // namespace

TagSnapshot take_tag_snapshot(const QString &path, AudioFormat format)
{
    TagSnapshot snapshot;
    Source source(path);
    if (!source.is_open()) {
        // Tells a file that could not be opened from one that was read and found damaged; both
        // have a text in `damage`.
        snapshot.unreadable = true;
        snapshot.damage = QStringLiteral("cannot be opened");
        return snapshot;
    }
    // There is no default case, so that a compiler's switch warning can point to a format that has
    // no reader yet.
    switch (format) {
    case AudioFormat::MP3:
    case AudioFormat::AAC: read_mpeg(source, snapshot); break;
    case AudioFormat::WAV: read_wav(source, snapshot); break;
    case AudioFormat::FLAC: read_flac(source, snapshot); break;
    case AudioFormat::M4A: read_mp4(source, snapshot); break;
    case AudioFormat::OGG:
    case AudioFormat::OPUS: read_ogg(source, snapshot); break;
    }
    return snapshot;
}

// Returns the first difference found, or an empty text when all is as it should be. The check runs
// one way: items of `before` must still be in `after`, while additional ones are not reported.
// Only the damage of `after` is looked at; that of `before` is left to the caller.
QString unasked_changes(const TagSnapshot &before, const TagSnapshot &after, const TagEdit &edit)
{
    // Comes first, because a damaged snapshot may lack items and a digest, and the later messages
    // would then name the wrong cause.
    if (!after.damage.isEmpty())
        return QStringLiteral("the written file does not read back: ") + after.damage;
    if (before.audio_digest != after.audio_digest)
        return QStringLiteral("the audio bytes differ");

    // What must still be there: every item the edit does not name. A cover
    // edit names the cover pictures of each place pictures are kept.
    const QSet<QByteArray> named = named_keys(edit);
    // Lists the picture types under each key in file order, the form in which
    // cover_picture_indices receives them to pick out the covers.
    QHash<QByteArray, QList<int>> picture_types;
    for (const TagSnapshotItem &item : before.items) {
        if (item.picture_type >= 0)
            picture_types[item.key] << item.picture_type;
    }
    QHash<QByteArray, QList<int>> cover_pictures;
    for (auto it = picture_types.cbegin(); it != picture_types.cend(); ++it)
        cover_pictures.insert(it.key(), cover_picture_indices(it.value()));

    // A match is taken out of this copy, so two equal items before the write need two after it.
    QList<TagSnapshotItem> remaining = after.items;
    QHash<QByteArray, int> picture_index;
    for (const TagSnapshotItem &item : before.items) {
        if (item.picture_type >= 0) {
            // Counts on for each picture, including those skipped as covers, because the indices
            // refer to positions in the lists built above from the same items in the same order.
            const int index = picture_index[item.key]++;
            if (edit.cover_edit != CoverEdit::Leave && cover_pictures.value(item.key).contains(index))
                continue;
        } else if (named.contains(item.key)) {
            continue;
        } else if (item.key == "ILST:gnre") {
            // TagLib reads a genre number as the genre's name and writes that.
            continue;
        }
        // Looks through the whole list, so a writer may put the items in another order.
        const qsizetype found = remaining.indexOf(item);
        if (found < 0)
            return QStringLiteral("%1 was lost or changed").arg(describe(item));
        remaining.removeAt(found);
    }
    return {};
}

}  // namespace kelvanta
