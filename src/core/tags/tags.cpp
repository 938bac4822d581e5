#include "core/tags/tags.h"

#include "core/tags/aac_config.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tiostream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace kelvanta {

namespace {

TagLib::String to_taglib(const QString &text)
{
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

QString from_taglib(const TagLib::String &text)
{
    return QString::fromStdString(text.to8Bit(true));
}

QByteArray from_bytes(const TagLib::ByteVector &bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

TagLib::ByteVector to_bytes(const QByteArray &bytes)
{
    return TagLib::ByteVector(bytes.constData(), static_cast<unsigned int>(bytes.size()));
}

QString mime_from_bytes(const QByteArray &data)
{
    if (data.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("image/jpeg");
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("image/png");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QStringLiteral("image/gif");
    // "BM" alone starts plenty of texts: the reserved field and the size of
    // the header that follows must be what a bitmap holds.
    if (data.startsWith("BM") && data.size() >= 18 && data.mid(6, 4) == QByteArray(4, '\0')) {
        const uchar *bytes = reinterpret_cast<const uchar *>(data.constData());
        const quint32 header = bytes[14] | (bytes[15] << 8) | (bytes[16] << 16) | (quint32(bytes[17]) << 24);
        if (header == 12 || header == 40 || header == 52 || header == 56 || header == 64 || header == 108 ||
            header == 124)
            return QStringLiteral("image/bmp");
    }
    if (data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    return {};
}

QString cover_mime(const TagCover &cover)
{
    return cover.mime_type.isEmpty() ? mime_from_bytes(cover.data) : cover.mime_type;
}

// The file as TagLib reads and writes it. TagLib's own stream ignores write
// errors (a full disk would leave a cut-off file that reads as tagged) and
// moves the rest of the file in steps the size of the growth when a tag
// outgrows its room (seconds for an hour of MP3 written by FFmpeg, which
// leaves no padding). This one records every failed write and moves data in
// large blocks.
class CheckedFileStream final : public TagLib::IOStream {
public:
    CheckedFileStream(const QString &path, bool writable)
        : m_name(QFile::encodeName(path)), m_file(path), m_writable(writable)
    {
        if (!writable || !m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            m_writable = false;
            m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        }
    }
    Q_DISABLE_COPY_MOVE(CheckedFileStream)

    // Whether a write went wrong since the file was opened.
    bool failed() const { return m_failed; }

    TagLib::FileName name() const override { return m_name.constData(); }
    bool readOnly() const override { return !m_writable; }
    bool isOpen() const override { return m_file.isOpen(); }
    long tell() const override { return static_cast<long>(m_file.pos()); }
    long length() override { return static_cast<long>(m_file.size()); }

    TagLib::ByteVector readBlock(unsigned long length) override
    {
        const qint64 available = std::max<qint64>(0, m_file.size() - m_file.pos());
        TagLib::ByteVector block(static_cast<unsigned int>(std::min<qint64>(static_cast<qint64>(length), available)),
                                 0);
        const qint64 read = block.isEmpty() ? 0 : m_file.read(block.data(), block.size());
        if (read < 0)
            return {};
        block.resize(static_cast<unsigned int>(read));
        return block;
    }

    void writeBlock(const TagLib::ByteVector &data) override
    {
        if (!m_writable) {
            m_failed = true;
            return;
        }
        if (m_file.write(data.data(), data.size()) != static_cast<qint64>(data.size()))
            m_failed = true;
    }

    void seek(long offset, Position position) override
    {
        qint64 base = 0;
        if (position == Current)
            base = m_file.pos();
        else if (position == End)
            base = m_file.size();
        // TagLib probes before the start of small files; a failed seek
        // leaves the position and is no write error.
        m_file.seek(base + offset);
    }

    void truncate(long length) override
    {
        if (!m_writable || !m_file.resize(length))
            m_failed = true;
    }

    void insert(const TagLib::ByteVector &data, unsigned long start, unsigned long replace) override
    {
        if (data.size() < replace) {
            seek(static_cast<long>(start), Beginning);
            writeBlock(data);
            removeBlock(start + data.size(), replace - data.size());
            return;
        }
        // Growing: the rest of the file moves back to front, so that no block
        // is overwritten before it has been read.
        const qint64 growth = static_cast<qint64>(data.size() - replace);
        const qint64 tail = static_cast<qint64>(start + replace);
        for (qint64 end = m_file.size(); growth > 0 && end > tail && !m_failed;) {
            const qint64 from = std::max(tail, end - MOVE_BLOCK);
            seek(static_cast<long>(from), Beginning);
            const TagLib::ByteVector block = readBlock(static_cast<unsigned long>(end - from));
            if (static_cast<qint64>(block.size()) != end - from)
                m_failed = true;
            seek(static_cast<long>(from + growth), Beginning);
            writeBlock(block);
            end = from;
        }
        seek(static_cast<long>(start), Beginning);
        writeBlock(data);
    }

    void removeBlock(unsigned long start, unsigned long length) override
    {
        qint64 read_at = static_cast<qint64>(start + length);
        qint64 write_at = static_cast<qint64>(start);
        while (length > 0 && !m_failed) {
            seek(static_cast<long>(read_at), Beginning);
            const TagLib::ByteVector block = readBlock(MOVE_BLOCK);
            if (block.isEmpty())
                break;
            seek(static_cast<long>(write_at), Beginning);
            writeBlock(block);
            read_at += block.size();
            write_at += block.size();
        }
        if (length > 0)
            truncate(static_cast<long>(write_at));
    }

private:
    static constexpr qint64 MOVE_BLOCK = 8LL * 1024 * 1024;

    QByteArray m_name;
    QFile m_file;
    bool m_writable = false;
    bool m_failed = false;
};

// The tag structure every format's fields are edited through, and which of
// the format's TagLib objects hold it.
struct OpenedFile {
    AudioFormat format = AudioFormat::MP3;
    std::unique_ptr<CheckedFileStream> stream;  // outlives `file`, which reads through it
    std::unique_ptr<TagLib::File> file;
    TagLib::MPEG::File *mpeg = nullptr;  // MP3 and AAC
    TagLib::RIFF::WAV::File *wav = nullptr;
    TagLib::FLAC::File *flac = nullptr;
    TagLib::MP4::File *mp4 = nullptr;
    TagLib::Ogg::XiphComment *ogg_comment = nullptr;  // OGG and OPUS
    bool ape_changed = false;  // an MP3 or AAC file's APE tag is saved only then
};

bool starts_with_id3v2(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(3) == "ID3";
}

// The first two bytes after a leading ID3v2 tag (or at the start when there
// is none); fewer when the file is shorter or unreadable.
QByteArray first_bytes_after_id3v2(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray head = file.read(10);
    if (head.startsWith("ID3") && head.size() == 10) {
        TagLib::ID3v2::Header header(TagLib::ByteVector(head.constData(), 10));
        if (!file.seek(static_cast<qint64>(header.completeTagSize())))
            return {};
        head = file.read(2);
    }
    return head.left(2);
}

// Whether the first bytes after a leading ID3v2 tag are an ADTS frame header.
// TagLib takes any file for MPEG audio, and writing ID3v2 into, say, an MP4
// file named .aac would break it.
bool starts_with_adts(const QString &path)
{
    const QByteArray head = first_bytes_after_id3v2(path);
    return head.size() == 2 && static_cast<unsigned char>(head.at(0)) == 0xFF &&
           (static_cast<unsigned char>(head.at(1)) & 0xF6) == 0xF0;
}

// Whether the file begins, after a leading ID3v2 tag, with an MPEG audio
// frame header. TagLib scans any file for a frame sync and would take a
// stray match in other data for the audio's first frame.
bool starts_with_mpeg_audio(const QString &path)
{
    const QByteArray head = first_bytes_after_id3v2(path);
    return head.size() == 2 && static_cast<unsigned char>(head.at(0)) == 0xFF &&
           (static_cast<unsigned char>(head.at(1)) & 0xE0) == 0xE0;
}

// TagLib opens files with no audio in them (an empty RIFF WAVE, text named
// .mp3) as valid; a tag write there would only hide the problem.
bool has_audio(const OpenedFile &opened, const QString &path)
{
    if (opened.format == AudioFormat::AAC)
        return starts_with_adts(path);
    const TagLib::AudioProperties *properties = opened.file->audioProperties();
    return properties && properties->sampleRate() > 0;
}

template <typename T, typename... Extra>
std::unique_ptr<T> open_valid(TagLib::IOStream *stream, Extra... extra)
{
    auto file = std::make_unique<T>(stream, extra...);
    if (!file->isValid())
        return nullptr;
    return file;
}

// Opens by extension; an Ogg file named .ogg may carry Opus and the other way
// round, so both readers are tried there.
std::optional<OpenedFile> open_file(const QString &path, bool writable, QString *error,
                                     std::optional<AudioFormat> format = std::nullopt)
{
    if (!format)
        format = tag_format_for_path(path);
    if (!format) {
        *error = QCoreApplication::translate("Engine", "Este tipo de archivo no admite etiquetas.");
        return std::nullopt;
    }
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = QCoreApplication::translate("Engine", "No se pudo abrir el archivo para leer sus etiquetas.");
        return std::nullopt;
    }
    OpenedFile opened{.format = *format,
                      .stream = std::make_unique<CheckedFileStream>(info.absoluteFilePath(), writable)};
    TagLib::IOStream *stream = opened.stream.get();
    TagLib::ID3v2::FrameFactory *frames = TagLib::ID3v2::FrameFactory::instance();
    switch (*format) {
    case AudioFormat::MP3:
    case AudioFormat::AAC:
        if (auto file = open_valid<TagLib::MPEG::File>(stream, frames)) {
            opened.mpeg = file.get();
            opened.file = std::move(file);
        }
        break;
    case AudioFormat::WAV:
        if (auto file = open_valid<TagLib::RIFF::WAV::File>(stream)) {
            opened.wav = file.get();
            opened.file = std::move(file);
        }
        break;
    case AudioFormat::FLAC:
        if (auto file = open_valid<TagLib::FLAC::File>(stream, frames)) {
            opened.flac = file.get();
            opened.file = std::move(file);
        }
        break;
    case AudioFormat::M4A:
        if (auto file = open_valid<TagLib::MP4::File>(stream)) {
            opened.mp4 = file.get();
            opened.file = std::move(file);
        }
        break;
    case AudioFormat::OGG:
    case AudioFormat::OPUS: {
        const bool opus_first = *format == AudioFormat::OPUS;
        for (int attempt = 0; attempt < 2 && !opened.file; ++attempt) {
            if ((attempt == 0) == opus_first) {
                if (auto file = open_valid<TagLib::Ogg::Opus::File>(stream)) {
                    opened.ogg_comment = file->tag();
                    opened.file = std::move(file);
                }
            } else if (auto file = open_valid<TagLib::Ogg::Vorbis::File>(stream)) {
                opened.ogg_comment = file->tag();
                opened.file = std::move(file);
            }
        }
        break;
    }
    }
    if (!opened.file || !has_audio(opened, path)) {
        *error = QCoreApplication::translate("Engine",
                                             "El archivo no es un audio válido o no se pudieron leer sus etiquetas.");
        return std::nullopt;
    }
    if (opened.format == AudioFormat::AAC && opened.mpeg->hasID3v2Tag() && !starts_with_id3v2(path)) {
        // TagLib looks for ID3v2 past the start when the first bytes are not an
        // MPEG frame, which ADTS never is; a match inside the audio would be
        // written over, so such a file is refused.
        *error = QCoreApplication::translate(
            "Engine", "Las etiquetas de este archivo AAC no se pueden leer ni escribir con seguridad.");
        return std::nullopt;
    }
    return opened;
}

// ---- Text fields --------------------------------------------------------

TagLib::PropertyMap read_properties(const OpenedFile &opened)
{
    switch (opened.format) {
    case AudioFormat::MP3: {
        // Field by field: what the ID3v2 tag lacks, readers take from ID3v1.
        TagLib::PropertyMap map = opened.mpeg->hasID3v2Tag() ? opened.mpeg->ID3v2Tag()->properties()
                                                             : opened.file->properties();
        if (opened.mpeg->hasID3v1Tag()) {
            const TagLib::PropertyMap older = opened.mpeg->ID3v1Tag()->properties();
            for (auto it = older.begin(); it != older.end(); ++it) {
                if (!map.contains(it->first))
                    map.insert(it->first, it->second);
            }
        }
        return map;
    }
    case AudioFormat::AAC:
        return opened.mpeg->hasID3v2Tag() ? opened.mpeg->ID3v2Tag()->properties() : TagLib::PropertyMap();
    case AudioFormat::WAV:
        // The ID3v2 chunk holds everything; INFO is what older readers see.
        if (opened.wav->hasID3v2Tag())
            return opened.wav->ID3v2Tag()->properties();
        return opened.wav->InfoTag()->properties();
    case AudioFormat::FLAC: return opened.flac->xiphComment(true)->properties();
    case AudioFormat::M4A: return opened.mp4->tag()->properties();
    case AudioFormat::OGG:
    case AudioFormat::OPUS: return opened.ogg_comment->properties();
    }
    return {};
}

// Runs `change` over each tag structure the format's fields are written to.
void change_properties(OpenedFile &opened, const std::function<TagLib::PropertyMap(TagLib::PropertyMap)> &change)
{
    // Tag::properties() is not virtual in TagLib 1: each structure is called
    // through its own type, or only the basic fields would be seen.
    const auto apply = [&](auto *tag) { tag->setProperties(change(tag->properties())); };
    switch (opened.format) {
    case AudioFormat::MP3:
        // An existing ID3v2 tag changes only in what is asked; a new one
        // starts from what readers saw before (an ID3v1 or APE tag), or the
        // fields left alone would vanish behind it.
        {
            const TagLib::PropertyMap seen = opened.mpeg->hasID3v2Tag() ? opened.mpeg->ID3v2Tag()->properties()
                                                                        : read_properties(opened);
            opened.mpeg->ID3v2Tag(true)->setProperties(change(seen));
        }
        if (opened.mpeg->hasID3v1Tag())
            apply(opened.mpeg->ID3v1Tag());
        break;
    case AudioFormat::AAC: apply(opened.mpeg->ID3v2Tag(true)); break;
    case AudioFormat::WAV:
        // Likewise a new ID3v2 chunk starts from the INFO fields.
        {
            const TagLib::PropertyMap seen = read_properties(opened);
            opened.wav->ID3v2Tag()->setProperties(change(seen));
        }
        apply(opened.wav->InfoTag());
        break;
    case AudioFormat::FLAC: apply(opened.flac->xiphComment(true)); break;
    case AudioFormat::M4A: apply(opened.mp4->tag()); break;
    case AudioFormat::OGG:
    case AudioFormat::OPUS: apply(opened.ogg_comment); break;
    }
}

// The fields TAG_FIELDS names that need handling of their own, and the disc
// number, which is read but never written.
const char *const KEY_TRACK = "TRACKNUMBER";
const char *const KEY_COMMENT = "COMMENT";
const char *const KEY_DISC = "DISCNUMBER";
// FFmpeg and some taggers keep a Vorbis comment's comment under this name.
const char *const KEY_DESCRIPTION = "DESCRIPTION";

QString joined(const TagLib::PropertyMap &map, const char *key)
{
    const auto found = map.find(key);
    if (found == map.end())
        return {};
    return from_taglib(found->second.toString("; "));
}

void apply_field(TagLib::PropertyMap &map, const char *key, const std::optional<QString> &value)
{
    if (!value)
        return;
    if (value->isEmpty())
        map.erase(key);
    else
        map.replace(key, TagLib::StringList(to_taglib(*value)));
}

// TagLib's property interface leaves MP4 freeform atoms out: tags outside
// the iTunes set live there, under this prefix, and are handled by hand.
const char *const MP4_FREEFORM_PREFIX = "----:com.apple.iTunes:";

// The freeform atom names (prefix included) whose tag name is `name`, in any case.
QList<TagLib::String> mp4_freeform_keys(const TagLib::MP4::Tag *tag, const QString &name)
{
    const QString prefix = QString::fromLatin1(MP4_FREEFORM_PREFIX);
    QList<TagLib::String> keys;
    const TagLib::MP4::ItemMap &items = tag->itemMap();
    for (auto it = items.begin(); it != items.end(); ++it) {
        const QString key = from_taglib(it->first);
        if (key.startsWith(prefix) && key.mid(prefix.size()).compare(name, Qt::CaseInsensitive) == 0)
            keys.append(it->first);
    }
    return keys;
}

// The freeform atom name (prefix included) a tag is written under. Players
// read the ReplayGain tags of MP4 files in lower case only, the form the
// first scanners for the format wrote; everything else goes in upper case,
// as Vorbis comments have it.
TagLib::String mp4_freeform_name(const QString &name)
{
    const QString upper = name.toUpper();
    return to_taglib(QString::fromLatin1(MP4_FREEFORM_PREFIX) +
                     (REPLAYGAIN_TAG_NAMES.contains(upper) ? name.toLower() : upper));
}

// Sets (a text) or removes (an empty text) freeform tags of an MP4 file,
// leaving one atom per tag, under the name mp4_freeform_name gives.
void set_mp4_freeform(TagLib::MP4::Tag *tag, const QMap<QString, QString> &fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        for (const TagLib::String &key : mp4_freeform_keys(tag, it.key()))
            tag->removeItem(key);
        if (!it.value().isEmpty())
            tag->setItem(mp4_freeform_name(it.key()), TagLib::MP4::Item(TagLib::StringList(to_taglib(it.value()))));
    }
}

// The TXXX frame TagLib's property map makes of a tag outside TagSet, or
// nullptr when the name has a frame of its own ("BPM" is TBPM). The value
// does not change which frame a name gets, as long as there is one.
std::unique_ptr<TagLib::ID3v2::UserTextIdentificationFrame> id3v2_user_text(const QString &name,
                                                                            const QString &value)
{
    std::unique_ptr<TagLib::ID3v2::Frame> frame(TagLib::ID3v2::Frame::createTextualFrame(
        to_taglib(name.toUpper()), TagLib::StringList(to_taglib(value.isEmpty() ? QStringLiteral("-") : value))));
    auto *text = dynamic_cast<TagLib::ID3v2::UserTextIdentificationFrame *>(frame.get());
    if (!text)
        return nullptr;
    frame.release();
    return std::unique_ptr<TagLib::ID3v2::UserTextIdentificationFrame>(text);
}

// The TXXX frames of `tag` whose description is `description` in any case.
QList<TagLib::ID3v2::UserTextIdentificationFrame *> id3v2_user_texts(TagLib::ID3v2::Tag *tag,
                                                                     const TagLib::String &description)
{
    QList<TagLib::ID3v2::UserTextIdentificationFrame *> found;
    for (TagLib::ID3v2::Frame *frame : tag->frameList("TXXX")) {
        auto *text = dynamic_cast<TagLib::ID3v2::UserTextIdentificationFrame *>(frame);
        if (text && text->description().upper() == description.upper())
            found << text;
    }
    return found;
}

// The property map matches TXXX descriptions in any case and keeps a frame
// whose value stays the same, so a tag once written in another case would
// stay beside the new frame, or instead of it. Each tag outside TagSet that
// lives in a TXXX frame thus ends as one frame, with the description
// TagLib gives it, or none.
void set_id3v2_user_texts(TagLib::ID3v2::Tag *tag, const QMap<QString, QString> &fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        std::unique_ptr<TagLib::ID3v2::UserTextIdentificationFrame> wanted = id3v2_user_text(it.key(), it.value());
        if (!wanted)
            continue;
        for (TagLib::ID3v2::UserTextIdentificationFrame *frame : id3v2_user_texts(tag, wanted->description()))
            tag->removeFrame(frame, true);
        if (!it.value().isEmpty())
            tag->addFrame(wanted.release());
    }
}

// Tags outside TagSet are written to the ID3v2 tag of MP3 and AAC files; a
// copy in an APE tag, which some players read before the ID3v2 one, would
// contradict it and is taken out. The rest of the APE tag stays.
void remove_ape_fields(OpenedFile &opened, const QMap<QString, QString> &fields)
{
    if (!opened.mpeg || !opened.mpeg->hasAPETag())
        return;
    TagLib::APE::Tag *tag = opened.mpeg->APETag(false);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const TagLib::String key = to_taglib(it.key().toUpper());
        if (tag->itemListMap().contains(key)) {
            tag->removeItem(key);
            opened.ape_changed = true;
        }
    }
}

TagLib::PropertyMap apply_edit(TagLib::PropertyMap map, const TagEdit &edit)
{
    for (auto it = edit.other_fields.cbegin(); it != edit.other_fields.cend(); ++it) {
        const TagLib::String key = to_taglib(it.key().toUpper());
        if (it.value().isEmpty())
            map.erase(key);
        else
            map.replace(key, TagLib::StringList(to_taglib(it.value())));
    }
    for (const TagField &field : TAG_FIELDS) {
        // The comment may live under another name; see below.
        if (field.edit != &TagEdit::comment)
            apply_field(map, field.property, edit.*field.edit);
    }
    if (edit.comment) {
        // A comment kept as DESCRIPTION stays under that name when changed.
        const bool description_only = !map.contains(KEY_COMMENT) && map.contains(KEY_DESCRIPTION);
        if (edit.comment->isEmpty()) {
            map.erase(KEY_COMMENT);
            map.erase(KEY_DESCRIPTION);
        } else {
            apply_field(map, description_only ? KEY_DESCRIPTION : KEY_COMMENT, edit.comment);
        }
    }
    return map;
}

// ---- Pictures -----------------------------------------------------------

// The picture shown as the cover: a front cover if there is one.
int shown_cover(const QList<int> &types)
{
    const QList<int> indices = cover_picture_indices(types);
    for (int i : indices) {
        if (types.at(i) == PICTURE_TYPE_FRONT_COVER)
            return i;
    }
    return indices.isEmpty() ? -1 : indices.first();
}

TagLib::ID3v2::Tag *id3v2_tag(const OpenedFile &opened, bool create)
{
    if (opened.mpeg)
        return opened.mpeg->ID3v2Tag(create);
    if (opened.wav)
        return create || opened.wav->hasID3v2Tag() ? opened.wav->ID3v2Tag() : nullptr;
    return nullptr;
}

QList<TagLib::ID3v2::AttachedPictureFrame *> id3v2_pictures(TagLib::ID3v2::Tag *tag)
{
    QList<TagLib::ID3v2::AttachedPictureFrame *> pictures;
    if (!tag)
        return pictures;
    for (TagLib::ID3v2::Frame *frame : tag->frameList("APIC")) {
        if (auto *picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame *>(frame))
            pictures << picture;
    }
    return pictures;
}

QList<TagLib::FLAC::Picture *> flac_pictures(const OpenedFile &opened)
{
    QList<TagLib::FLAC::Picture *> pictures;
    if (opened.flac) {
        for (TagLib::FLAC::Picture *picture : opened.flac->pictureList())
            pictures << picture;
    } else if (opened.ogg_comment) {
        for (TagLib::FLAC::Picture *picture : opened.ogg_comment->pictureList())
            pictures << picture;
    }
    return pictures;
}

QString mp4_mime(const TagLib::MP4::CoverArt &art)
{
    switch (art.format()) {
    case TagLib::MP4::CoverArt::JPEG: return QStringLiteral("image/jpeg");
    case TagLib::MP4::CoverArt::PNG: return QStringLiteral("image/png");
    case TagLib::MP4::CoverArt::BMP: return QStringLiteral("image/bmp");
    case TagLib::MP4::CoverArt::GIF: return QStringLiteral("image/gif");
    default: return mime_from_bytes(from_bytes(art.data()));
    }
}

TagLib::MP4::CoverArt::Format mp4_format(const QString &mime)
{
    if (mime == QLatin1String("image/jpeg") || mime == QLatin1String("image/jpg"))
        return TagLib::MP4::CoverArt::JPEG;
    if (mime == QLatin1String("image/png"))
        return TagLib::MP4::CoverArt::PNG;
    if (mime == QLatin1String("image/bmp"))
        return TagLib::MP4::CoverArt::BMP;
    if (mime == QLatin1String("image/gif"))
        return TagLib::MP4::CoverArt::GIF;
    return TagLib::MP4::CoverArt::Unknown;
}

std::optional<TagCover> read_cover(const OpenedFile &opened)
{
    if (opened.mp4) {
        const TagLib::MP4::Tag *tag = opened.mp4->tag();
        if (!tag->contains("covr"))
            return std::nullopt;
        const TagLib::MP4::CoverArtList list = tag->item("covr").toCoverArtList();
        if (list.isEmpty())
            return std::nullopt;
        return TagCover{.data = from_bytes(list.front().data()), .mime_type = mp4_mime(list.front())};
    }
    if (opened.flac || opened.ogg_comment) {
        const QList<TagLib::FLAC::Picture *> pictures = flac_pictures(opened);
        QList<int> types;
        for (const TagLib::FLAC::Picture *picture : pictures)
            types << static_cast<int>(picture->type());
        const int shown = shown_cover(types);
        if (shown < 0)
            return std::nullopt;
        const TagLib::FLAC::Picture *picture = pictures.at(shown);
        return TagCover{.data = from_bytes(picture->data()),
                        .mime_type = from_taglib(picture->mimeType()),
                        .picture_type = types.at(shown)};
    }
    const QList<TagLib::ID3v2::AttachedPictureFrame *> pictures = id3v2_pictures(id3v2_tag(opened, false));
    QList<int> types;
    for (const auto *picture : pictures)
        types << static_cast<int>(picture->type());
    const int shown = shown_cover(types);
    if (shown < 0)
        return std::nullopt;
    const auto *picture = pictures.at(shown);
    return TagCover{.data = from_bytes(picture->picture()),
                    .mime_type = from_taglib(picture->mimeType()),
                    .picture_type = types.at(shown)};
}

// ID3v2 and FLAC know picture types 0 to 20; anything else is written as a front cover.
int picture_type(const TagCover &cover)
{
    return cover.picture_type >= 0 && cover.picture_type <= 20 ? cover.picture_type : PICTURE_TYPE_FRONT_COVER;
}

// Takes the cover pictures out and, when `replacement` is given, puts it in
// their place. Other pictures (back cover, artist...) stay.
void write_cover(OpenedFile &opened, const TagCover *replacement)
{
    const QString mime = replacement ? cover_mime(*replacement) : QString();
    if (opened.mp4) {
        TagLib::MP4::Tag *tag = opened.mp4->tag();
        if (!replacement) {
            tag->removeItem("covr");
            return;
        }
        TagLib::MP4::CoverArtList list;
        list.append(TagLib::MP4::CoverArt(mp4_format(mime), to_bytes(replacement->data)));
        tag->setItem("covr", TagLib::MP4::Item(list));
        return;
    }
    if (opened.flac || opened.ogg_comment) {
        const QList<TagLib::FLAC::Picture *> pictures = flac_pictures(opened);
        QList<int> types;
        for (const TagLib::FLAC::Picture *picture : pictures)
            types << static_cast<int>(picture->type());
        for (int index : cover_picture_indices(types)) {
            if (opened.flac)
                opened.flac->removePicture(pictures.at(index), true);
            else
                opened.ogg_comment->removePicture(pictures.at(index), true);
        }
        if (!replacement)
            return;
        auto picture = std::make_unique<TagLib::FLAC::Picture>();
        picture->setType(static_cast<TagLib::FLAC::Picture::Type>(picture_type(*replacement)));
        picture->setMimeType(to_taglib(mime));
        picture->setData(to_bytes(replacement->data));
        if (opened.flac)
            opened.flac->addPicture(picture.release());
        else
            opened.ogg_comment->addPicture(picture.release());
        return;
    }
    TagLib::ID3v2::Tag *tag = id3v2_tag(opened, replacement != nullptr);
    if (!tag)
        return;
    const QList<TagLib::ID3v2::AttachedPictureFrame *> pictures = id3v2_pictures(tag);
    QList<int> types;
    for (const auto *picture : pictures)
        types << static_cast<int>(picture->type());
    for (int index : cover_picture_indices(types))
        tag->removeFrame(pictures.at(index), true);
    if (!replacement)
        return;
    auto frame = std::make_unique<TagLib::ID3v2::AttachedPictureFrame>();
    frame->setType(static_cast<TagLib::ID3v2::AttachedPictureFrame::Type>(picture_type(*replacement)));
    frame->setMimeType(to_taglib(mime));
    frame->setPicture(to_bytes(replacement->data));
    tag->addFrame(frame.release());
}

// ---- Saving -------------------------------------------------------------

TagLib::ID3v2::Version id3v2_version_to_keep(TagLib::ID3v2::Tag *tag)
{
    return tag && tag->header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
}

bool save_tags(OpenedFile &opened, TagLib::ID3v2::Version version)
{
    switch (opened.format) {
    case AudioFormat::MP3: {
        // Only what is there already is written: no ID3v1 or APE tag appears
        // that the file did not have, and an existing APE tag is left alone
        // unless tags were taken out of it.
        int tags = TagLib::MPEG::File::ID3v2;
        if (opened.mpeg->hasID3v1Tag())
            tags |= TagLib::MPEG::File::ID3v1;
        if (opened.ape_changed)
            tags |= TagLib::MPEG::File::APE;
        return opened.mpeg->save(tags, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate);
    }
    case AudioFormat::AAC:
        return opened.mpeg->save(TagLib::MPEG::File::ID3v2 | (opened.ape_changed ? TagLib::MPEG::File::APE : 0),
                                 TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate);
    case AudioFormat::WAV: return opened.wav->save(TagLib::RIFF::WAV::File::AllTags, TagLib::File::StripNone, version);
    case AudioFormat::FLAC:
    case AudioFormat::M4A:
    case AudioFormat::OGG:
    case AudioFormat::OPUS: return opened.file->save();
    }
    return false;
}

bool save(OpenedFile &opened, TagLib::ID3v2::Version version)
{
    return save_tags(opened, version) && !opened.stream->failed();
}

QString check_writable(const OpenedFile &opened)
{
    if (opened.file->readOnly())
        return QCoreApplication::translate("Engine",
                                           "No se pudieron guardar las etiquetas: el archivo no admite escritura.");
    return {};
}

QString check_cover(AudioFormat format, const TagCover &cover)
{
    if (!format_supports_cover(format))
        return QCoreApplication::translate("Engine", "Este formato no admite carátula.");
    if (cover.data.isEmpty())
        return QCoreApplication::translate("Engine", "La imagen de la carátula está vacía.");
    if (!is_picture(cover.data))
        return QCoreApplication::translate("Engine", "La carátula no es una imagen JPEG, PNG, GIF, WebP ni BMP.");
    return {};
}

// Track numbers are compared as numbers: MP4 keeps "03" as 3.
bool same_field(const char *key, const QString &written, const QString &read)
{
    if (written == read)
        return true;
    if (qstrcmp(key, KEY_TRACK) != 0)
        return false;
    const QStringList a = written.split(QLatin1Char('/'));
    const QStringList b = read.split(QLatin1Char('/'));
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        bool ok_a = false;
        bool ok_b = false;
        if (a.at(i).trimmed().toInt(&ok_a) != b.at(i).trimmed().toInt(&ok_b) || !ok_a || !ok_b)
            return false;
    }
    return true;
}

// Every field and the cover as `expected` says, tracks compared as numbers.
bool matches(const TagSet &read, const TagSet &expected)
{
    const QByteArray read_cover = read.cover ? read.cover->data : QByteArray();
    const QByteArray expected_cover = expected.cover ? expected.cover->data : QByteArray();
    return std::all_of(TAG_FIELDS.cbegin(), TAG_FIELDS.cend(),
                       [&](const TagField &field) {
                           return same_field(field.property, expected.*field.value, read.*field.value);
                       }) &&
           read_cover == expected_cover;
}

TagSet tag_set_of(const OpenedFile &opened, bool with_cover = true)
{
    const TagLib::PropertyMap map = read_properties(opened);
    TagSet tags{.disc = joined(map, KEY_DISC)};
    for (const TagField &field : TAG_FIELDS)
        tags.*field.value = joined(map, field.property);
    if (tags.comment.isEmpty())
        tags.comment = joined(map, KEY_DESCRIPTION);
    // Also where this program writes no cover: other editors put one in
    // the ID3v2 tag of WAV and AAC files.
    if (with_cover)
        tags.cover = read_cover(opened);
    return tags;
}

// The format the first bytes of a file show, for files whose name says
// nothing: the containers the tag reader knows.
std::optional<AudioFormat> format_from_content(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(12);
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WAVE")
        return AudioFormat::WAV;
    if (head.startsWith("fLaC"))
        return AudioFormat::FLAC;
    if (head.startsWith("OggS"))
        return AudioFormat::OGG;  // open_file tries Opus too
    if (head.mid(4, 4) == "ftyp")
        return AudioFormat::M4A;
    if (starts_with_adts(path))
        return AudioFormat::AAC;
    if (head.startsWith("ID3") || starts_with_mpeg_audio(path))
        return AudioFormat::MP3;
    return std::nullopt;
}

}  // namespace

std::optional<AudioFormat> tag_format_for_path(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Ogg Vorbis audio also goes by the name Xiph gives it.
    if (suffix == QLatin1String("oga"))
        return AudioFormat::OGG;
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        if (format_extension(format).mid(1) == suffix)
            return format;
    }
    return std::nullopt;
}

bool is_picture(const QByteArray &data)
{
    return !mime_from_bytes(data).isEmpty();
}

QString not_a_picture_message(const QString &path)
{
    return QCoreApplication::translate("Engine",
                                       "%1 no es una imagen JPEG, PNG, GIF, WebP ni BMP; no se escribió ninguna "
                                       "etiqueta.")
        .arg(path);
}

bool format_supports_cover(AudioFormat format)
{
    switch (format) {
    case AudioFormat::MP3:
    case AudioFormat::FLAC:
    case AudioFormat::M4A:
    case AudioFormat::OGG:
    case AudioFormat::OPUS: return true;
    case AudioFormat::WAV:
    case AudioFormat::AAC: return false;
    }
    return false;
}

TagReadResult read_tags(const QString &path)
{
    QString error;
    const std::optional<OpenedFile> opened = open_file(path, false, &error);
    if (!opened)
        return TagReadResult{.error = error};
    return TagReadResult{.tags = tag_set_of(*opened)};
}

std::optional<TagSet> read_text_tags(const QString &path)
{
    std::optional<AudioFormat> format = tag_format_for_path(path);
    if (!format)
        format = format_from_content(path);
    if (!format)
        return std::nullopt;
    QString error;
    const std::optional<OpenedFile> opened = open_file(path, false, &error, format);
    if (!opened)
        return std::nullopt;
    return tag_set_of(*opened, false);
}

std::optional<AudioProperties> read_audio_properties(const QString &path, std::optional<AudioFormat> format)
{
    if (!format)
        format = tag_format_for_path(path);
    // Raw ADTS has no header that gives its length; only a full scan would.
    if (!format || *format == AudioFormat::AAC)
        return std::nullopt;
    if (*format == AudioFormat::MP3 && !starts_with_mpeg_audio(path))
        return std::nullopt;
    QString error;
    const std::optional<OpenedFile> opened = open_file(path, false, &error, format);
    if (!opened)
        return std::nullopt;
    const TagLib::AudioProperties *properties = opened->file->audioProperties();
    if (!properties || properties->lengthInMilliseconds() <= 0)
        return std::nullopt;
    AudioProperties read{.duration = properties->lengthInMilliseconds() / 1000.0,
                         .sample_rate = properties->sampleRate(),
                         .channels = properties->channels()};
    // TagLib takes an AAC track's rate and channels from the MP4 sample
    // entry, which does not hold them; the decoder configuration does.
    if (opened->mp4 && opened->mp4->audioProperties()->codec() == TagLib::MP4::Properties::AAC) {
        const std::optional<AacConfig> config = read_mp4_aac_config(path);
        if (!config)
            return std::nullopt;
        read.sample_rate = config->sample_rate;
        read.channels = config->channels;
    }
    if (read.sample_rate <= 0 || read.channels <= 0)
        return std::nullopt;
    return read;
}

TagSet apply_tag_edit(const TagSet &before, const TagEdit &edit, bool cover_allowed)
{
    TagSet after = before;
    const auto set = [](QString &field, const std::optional<QString> &wanted) {
        if (wanted)
            field = *wanted;
    };
    for (const TagField &field : TAG_FIELDS)
        set(after.*field.value, edit.*field.edit);
    if (edit.cover_edit == CoverEdit::Remove)
        after.cover.reset();
    else if (edit.cover_edit == CoverEdit::Replace && cover_allowed)
        after.cover = edit.cover;
    return after;
}

QString write_tags(const QString &path, const TagEdit &edit)
{
    QString error;
    TagSet expected;
    {
        std::optional<OpenedFile> opened = open_file(path, true, &error);
        if (!opened)
            return error;
        if (QString problem = check_writable(*opened); !problem.isEmpty())
            return problem;
        if (edit.cover_edit == CoverEdit::Replace) {
            if (QString problem = check_cover(opened->format, edit.cover); !problem.isEmpty())
                return problem;
        }
        expected = apply_tag_edit(tag_set_of(*opened), edit, format_supports_cover(opened->format));
        const TagLib::ID3v2::Version version = id3v2_version_to_keep(id3v2_tag(*opened, false));
        change_properties(*opened, [&edit](TagLib::PropertyMap map) { return apply_edit(std::move(map), edit); });
        if (!edit.other_fields.isEmpty()) {
            if (opened->mp4)
                set_mp4_freeform(opened->mp4->tag(), edit.other_fields);
            if (TagLib::ID3v2::Tag *tag = id3v2_tag(*opened, false))
                set_id3v2_user_texts(tag, edit.other_fields);
            remove_ape_fields(*opened, edit.other_fields);
        }
        if (edit.cover_edit == CoverEdit::Replace)
            write_cover(*opened, &edit.cover);
        else if (edit.cover_edit == CoverEdit::Remove)
            write_cover(*opened, nullptr);
        if (!save(*opened, version))
            return QCoreApplication::translate("Engine", "No se pudieron guardar las etiquetas en el archivo.");
    }
    // What a reader sees afterwards is what counts, so the file is read anew:
    // the edited fields must hold their new values and every other one its old.
    const TagReadResult check = read_tags(path);
    QMap<QString, QString> other_expected;
    for (auto it = edit.other_fields.cbegin(); it != edit.other_fields.cend(); ++it) {
        if (!it.value().isEmpty())
            other_expected.insert(it.key().toUpper(), it.value());
    }
    const std::optional<QMap<QString, QString>> other_read =
        edit.other_fields.isEmpty() ? std::optional<QMap<QString, QString>>(QMap<QString, QString>())
                                    : read_other_fields(path, edit.other_fields.keys());
    if (!check.tags || !matches(*check.tags, expected) || !other_read || *other_read != other_expected)
        return QCoreApplication::translate("Engine",
                                           "Las etiquetas leídas después de escribir no coinciden con las escritas.");
    return {};
}

bool has_tags_to_carry(const QString &path)
{
    QString error;
    const std::optional<OpenedFile> opened = open_file(path, false, &error);
    if (!opened)
        return true;  // copy_tags then says what is wrong
    TagLib::PropertyMap properties = read_properties(*opened);
    for (const char *own : {"ENCODER", "ENCODING", "ENCODEDBY"})
        properties.erase(own);
    return !properties.isEmpty() || read_cover(*opened).has_value();
}

const QStringList REPLAYGAIN_TAG_NAMES{QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("REPLAYGAIN_TRACK_PEAK"),
                                       QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), QStringLiteral("REPLAYGAIN_ALBUM_PEAK"),
                                       QStringLiteral("REPLAYGAIN_REFERENCE_LOUDNESS")};

namespace {

// The value of a tag outside TagSet, several values joined with "; ";
// std::nullopt when absent. `as_written`: only when every copy of it is
// spelled as write_tags spells it.
std::optional<QString> other_field(const OpenedFile &opened, const TagLib::PropertyMap &map, const QString &name,
                                   bool as_written)
{
    if (opened.mp4) {
        const QList<TagLib::String> atoms = mp4_freeform_keys(opened.mp4->tag(), name);
        if (!atoms.isEmpty()) {
            const TagLib::String written = mp4_freeform_name(name);
            if (as_written && !std::all_of(atoms.cbegin(), atoms.cend(),
                                           [&written](const TagLib::String &atom) { return atom == written; }))
                return std::nullopt;
            return from_taglib(opened.mp4->tag()->item(atoms.first()).toStringList().toString("; "));
        }
    }
    if (TagLib::ID3v2::Tag *tag = as_written ? id3v2_tag(opened, false) : nullptr) {
        if (const auto wanted = id3v2_user_text(name, QString())) {
            const QList<TagLib::ID3v2::UserTextIdentificationFrame *> frames =
                id3v2_user_texts(tag, wanted->description());
            QStringList values;
            for (const TagLib::ID3v2::UserTextIdentificationFrame *frame : frames) {
                if (frame->description() != wanted->description())
                    return std::nullopt;
                TagLib::StringList fields = frame->fieldList();
                if (!fields.isEmpty())
                    fields.erase(fields.begin());  // the description
                values << from_taglib(fields.toString("; "));
            }
            if (values.isEmpty())
                return std::nullopt;
            return values.join(QStringLiteral("; "));
        }
    }
    // Vorbis comment names have no case: TagLib reads them all in upper case.
    const QByteArray key = name.toUpper().toLatin1();
    if (!map.contains(key.constData()))
        return std::nullopt;
    return joined(map, key.constData());
}

std::optional<QMap<QString, QString>> find_other_fields(const QString &path, const QStringList &names,
                                                        bool as_written)
{
    QString error;
    const std::optional<OpenedFile> opened = open_file(path, false, &error);
    if (!opened)
        return std::nullopt;
    const TagLib::PropertyMap map = read_properties(*opened);
    QMap<QString, QString> found;
    for (const QString &name : names) {
        if (const std::optional<QString> value = other_field(*opened, map, name, as_written))
            found.insert(name.toUpper(), *value);
    }
    return found;
}

}  // namespace

std::optional<QMap<QString, QString>> read_other_fields(const QString &path, const QStringList &names)
{
    return find_other_fields(path, names, false);
}

std::optional<QMap<QString, QString>> read_other_fields_as_written(const QString &path, const QStringList &names)
{
    return find_other_fields(path, names, true);
}

std::optional<QStringList> read_other_field_names(const QString &path, const QString &prefix)
{
    QString error;
    const std::optional<OpenedFile> opened = open_file(path, false, &error);
    if (!opened)
        return std::nullopt;
    QStringList names;
    const auto add = [&](const QString &name) {
        const QString upper = name.toUpper();
        if (upper.startsWith(prefix.toUpper()) && !names.contains(upper))
            names << upper;
    };
    const TagLib::PropertyMap map = read_properties(*opened);
    for (auto it = map.begin(); it != map.end(); ++it)
        add(from_taglib(it->first));
    if (opened->mp4) {
        const QString freeform = QString::fromLatin1(MP4_FREEFORM_PREFIX);
        const TagLib::MP4::ItemMap &items = opened->mp4->tag()->itemMap();
        for (auto it = items.begin(); it != items.end(); ++it) {
            const QString key = from_taglib(it->first);
            if (key.startsWith(freeform))
                add(key.mid(freeform.size()));
        }
    }
    if (opened->mpeg && opened->mpeg->hasAPETag()) {
        const TagLib::APE::ItemListMap &items = opened->mpeg->APETag(false)->itemListMap();
        for (auto it = items.begin(); it != items.end(); ++it)
            add(from_taglib(it->first));
    }
    names.sort();
    return names;
}

TagFormatResult read_tag_format(const QString &path)
{
    QString error;
    const std::optional<OpenedFile> opened = open_file(path, false, &error);
    if (!opened)
        return TagFormatResult{.error = error};
    if (opened->ogg_comment) {
        const bool opus = dynamic_cast<const TagLib::Ogg::Opus::File *>(opened->file.get()) != nullptr;
        return TagFormatResult{.format = opus ? AudioFormat::OPUS : AudioFormat::OGG};
    }
    return TagFormatResult{.format = opened->format};
}

QString copy_tags(const QString &from, const QString &to, const QStringList &left_out)
{
    QString error;
    std::optional<OpenedFile> source = open_file(from, false, &error);
    if (!source)
        return error;
    std::optional<OpenedFile> target = open_file(to, true, &error);
    if (!target)
        return error;
    if (QString problem = check_writable(*target); !problem.isEmpty())
        return problem;

    const TagLib::ID3v2::Version version = id3v2_version_to_keep(id3v2_tag(*target, false));
    TagLib::PropertyMap carried = read_properties(*source);
    const bool target_is_vorbis = target->flac || target->ogg_comment;
    if (!target_is_vorbis && !carried.contains(KEY_COMMENT) && carried.contains(KEY_DESCRIPTION)) {
        carried.insert(KEY_COMMENT, carried[KEY_DESCRIPTION]);
        carried.erase(KEY_DESCRIPTION);
    }
    // The target's encoder wrote its own audio; the source's encoder name
    // would describe audio the target does not hold.
    for (const char *own : {"ENCODER", "ENCODING", "ENCODEDBY"})
        carried.erase(own);
    for (const QString &name : left_out)
        carried.erase(to_taglib(name.toUpper()));
    change_properties(*target, [&carried](const TagLib::PropertyMap &current) {
        TagLib::PropertyMap next = carried;
        for (const char *own : {"ENCODER", "ENCODING", "ENCODEDBY"}) {
            if (current.contains(own))
                next.insert(own, current[own]);
        }
        return next;
    });

    if (target->mp4) {
        // What FFmpeg itself copied into freeform atoms is left out too.
        QMap<QString, QString> removed;
        for (const QString &name : left_out)
            removed.insert(name, QString());
        set_mp4_freeform(target->mp4->tag(), removed);
    }

    if (format_supports_cover(target->format)) {
        const std::optional<TagCover> cover = read_cover(*source);
        write_cover(*target, cover ? &*cover : nullptr);
    }
    if (!save(*target, version))
        return QCoreApplication::translate("Engine", "No se pudieron guardar las etiquetas en el archivo.");
    return {};
}

QList<int> cover_picture_indices(const QList<int> &types)
{
    QList<int> indices;
    for (int i = 0; i < types.size(); ++i) {
        if (types.at(i) == PICTURE_TYPE_FRONT_COVER || types.at(i) == PICTURE_TYPE_OTHER)
            indices << i;
    }
    if (indices.isEmpty() && !types.isEmpty())
        indices << 0;
    return indices;
}

const TagField *find_tag_field(const QString &key)
{
    for (const TagField &field : TAG_FIELDS) {
        if (key == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

}  // namespace kelvanta
