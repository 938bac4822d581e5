// Tag writes through a clone: every field and the cover read back as
// written, untouched fields and the audio stay as they were, and the file is
// replaced whole or not at all.
#include "core/tags/tag_writer.h"
#include "core/tags/tags.h"

#include "support/media.h"

#include <QtTest>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// Empty both for an unreadable file and for an empty one; where that would make a comparison
// hollow, initTestCase() first checks that the bytes are there.
QByteArray read_all(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A digest of the audio packets as stored, without decoding: equal digests
// mean the audio stream was not touched.
QString audio_packets_digest(const QString &path)
{
    // Prints one line per packet of the first audio stream with its timestamp and size, and the
    // digest is taken over that text. A packet dropped, added, resized or shifted in time gives
    // another digest.
    const QString packets = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"),
                                              QStringLiteral("-select_streams"), QStringLiteral("a:0"),
                                              QStringLiteral("-show_entries"), QStringLiteral("packet=size,pts"),
                                              QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    // An empty result stands for failure. The test checks the first digest for it, so two failed
    // probes cannot pass as equal.
    if (packets.isEmpty())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(packets.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Matches hidden names such as .song.mp3.tmp1. QDir::Hidden is needed because names with a leading
// dot are otherwise not listed. The tests expect an empty list after accepted and refused writes
// alike.
QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden);
}

// Joins four bytes of seven bits each, highest first: 00 00 02 01 gives 2 * 128 + 1 = 257. The
// caller must make sure that four bytes exist at `at`.
quint32 synchsafe(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 7) | (static_cast<quint8>(bytes.at(at + i)) & 0x7F);
    return value;
}

// One frame of an ID3v2.3 or 2.4 tag as stored, read here without TagLib.
struct Frame {
    QByteArray id;
    // Without the ten-byte header, so frames can be compared even when their size fields are coded
    // differently.
    QByteArray data;
    qsizetype at = 0;  // where its header starts in the file
};

// A frame's data as readers take it: a text in Latin-1 or UTF-8 may end in
// a terminator that a rewrite leaves out.
QByteArray frame_value(const Frame &frame)
{
    // The first byte of a text frame names its encoding: 0 is Latin-1 and 3 is UTF-8. UTF-16 is
    // left as it is, since a zero there can be half of a character. With Latin-1 and an empty text
    // the loop also takes the encoding byte, so one zero and two zeros compare equal.
    QByteArray data = frame.data;
    if (frame.id.startsWith('T') && (data.startsWith('\0') || data.startsWith('\x03'))) {
        while (data.endsWith('\0'))
            data.chop(1);
    }
    return data;
}

// The frames of the ID3v2 tag that starts at `at` of `file`, up to the
// padding or to the first frame whose size does not fit.
QList<Frame> id3v2_frames(const QByteArray &file, qsizetype at = 0)
{
    QList<Frame> frames;
    // mid() past the end gives an empty array, so a position outside the file ends here too.
    if (file.mid(at, 3) != "ID3")
        return frames;
    const bool v24 = file.at(at + 3) == 4;
    // The size in the tag header leaves out the header's own ten bytes, hence the 10.
    const qsizetype end = at + 10 + synchsafe(file, at + 6);
    // Goes on while a whole frame header fits before the end of the tag; a zero where an id should
    // start means padding.
    for (qsizetype pos = at + 10; pos + 10 <= end && file.at(pos) != 0;) {
        // The two versions code the size differently: 00 00 02 01 is 257 in ID3v2.4 but 513 in
        // ID3v2.3. Read the wrong way, every frame after a large one would be looked for at the
        // wrong place.
        const qsizetype size = v24 ? synchsafe(file, pos + 4) : qFromBigEndian<quint32>(file.constData() + pos + 4);
        // The frames found so far are kept, so a damaged size hides that frame and those behind it
        // but not the ones before.
        if (pos + 10 + size > end)
            break;
        frames.append({file.mid(pos, 4), file.mid(pos + 10, size), pos});
        pos += 10 + size;
    }
    return frames;
}

// The MPEG audio as stored: the bytes between the leading ID3v2 tag (with
// its footer only where one is really there) and an ID3v1 tag.
QByteArray mpeg_payload(const QByteArray &file)
{
    qsizetype start = 0;
    if (file.startsWith("ID3")) {
        start = 10 + synchsafe(file, 6);
        // The flag alone is not enough: in the "footer flag" case it is set with no footer in the
        // file, and skipping ten more bytes would cut into the audio being compared.
        if ((static_cast<quint8>(file.at(5)) & 0x10) && file.mid(start, 3) == "3DI")
            start += 10;
    }
    // An ID3v1 tag is the last 128 bytes and starts with "TAG"; the size test keeps shorter files
    // whole.
    const qsizetype end = file.size() >= 128 && file.right(128).startsWith("TAG") ? file.size() - 128 : file.size();
    return file.mid(start, end - start);
}

// The contents of the first RIFF chunk named `id`; *at is set to where they start.
QByteArray riff_chunk(const QByteArray &file, const QByteArray &id, qsizetype *at = nullptr)
{
    // Starts after the twelve bytes of "RIFF", size and form type. A chunk is a four-byte id, a
    // little-endian size and its contents.
    for (qsizetype pos = 12; pos + 8 <= file.size();) {
        const qsizetype size = qFromLittleEndian<quint32>(file.constData() + pos + 4);
        if (file.mid(pos, 4) == id) {
            // `at` is left untouched when no chunk matches, so callers set their own starting
            // value first.
            if (at)
                *at = pos + 8;
            return file.mid(pos + 8, size);
        }
        // Chunks are padded to an even length and the size does not count the padding: a chunk of
        // size 5 takes 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return {};
}

// A WAV file with `tag` added as its ID3 chunk, the way other editors store ID3v2 there.
QByteArray with_id3_chunk(QByteArray wav, const QByteArray &tag)
{
    // `wav` is a copy, so the caller's bytes stay as they were. The chunk goes at the end, behind
    // the audio.
    char size[4];
    qToLittleEndian<quint32>(quint32(tag.size()), size);
    wav += QByteArray("ID3 ") + QByteArray(size, 4) + tag;
    // The padding byte is added after the size was stored, because that size must not include it.
    if (tag.size() & 1)
        wav += '\0';
    // The RIFF size at offset 4 counts everything after the first eight bytes, so it can be set
    // only once the chunk and its padding are in place.
    qToLittleEndian<quint32>(quint32(wav.size() - 8), wav.data() + 4);
    return wav;
}

// The ID3v2 tag of `file` with `frame` put first (sizes kept in step).
QByteArray with_first_frame(const QByteArray &file, const QByteArray &frame)
{
    // `file` must start with an ID3v2 tag whose frames follow its ten-byte header directly. The
    // new size is the old one plus the whole frame, header included.
    const quint32 size = synchsafe(file, 6) + quint32(frame.size());
    // Keeps the marker, version and flags, then writes the size in four groups of seven bits,
    // highest first, the reverse of synchsafe(). The rest of the file follows unchanged from byte
    // 10.
    QByteArray out = file.left(6);
    for (int shift = 21; shift >= 0; shift -= 7)
        out += char((size >> shift) & 0x7F);
    return out + frame + file.mid(10);
}

// Builds the ten-byte header, which is the id, the size and two flag bytes, and puts the data
// behind it. `id` must be four characters long. A length of 200 is stored as 00 00 01 48 for
// ID3v2.4 and as 00 00 00 C8 for ID3v2.3.
QByteArray frame_bytes(const QByteArray &id, const QByteArray &data, bool v24, quint8 first_flags = 0)
{
    char size[4];
    const quint32 length = quint32(data.size());
    if (v24) {
        for (int i = 0; i < 4; ++i)
            size[i] = char((length >> (21 - 7 * i)) & 0x7F);
    } else {
        qToBigEndian<quint32>(length, size);
    }
    return id + QByteArray(size, 4) + char(first_flags) + '\0' + data;
}

// The MIME type says JPEG whatever `cover` holds. The refused cases pass plain text through here,
// so they expect the writer to judge the bytes and not the declared type.
TagEdit full_edit(const QByteArray &cover, bool with_cover)
{
    TagEdit edit{
        .title = QStringLiteral("Título ünicode"),
        .artist = QStringLiteral("Artista"),
        .album = QStringLiteral("Álbum"),
        .album_artist = QStringLiteral("Varios"),
        .year = QStringLiteral("2024"),
        .track = QStringLiteral("7"),
        .genre = QStringLiteral("Jazz"),
        .comment = QStringLiteral("Un comentario"),
    };
    if (with_cover) {
        edit.cover_edit = CoverEdit::Replace;
        edit.cover = TagCover{.data = cover, .mime_type = QStringLiteral("image/jpeg")};
    }
    return edit;
}

}  // namespace

class TagWriterTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void every_field_and_the_cover_read_back_and_the_audio_stays_data();
    void every_field_and_the_cover_read_back_and_the_audio_stays();
    void a_cover_survives_a_write_of_one_field_data();
    void a_cover_survives_a_write_of_one_field();
    void a_write_keeps_the_mode_and_the_link();
    void a_refused_write_leaves_the_file_as_it_was_data();
    void a_refused_write_leaves_the_file_as_it_was();
    void a_write_to_another_name_leaves_the_input_alone();
    void a_write_keeps_what_it_cannot_read_or_changes_nothing_data();
    void a_write_keeps_what_it_cannot_read_or_changes_nothing();

private:
    QTemporaryDir m_media;
    // The JPEG file's own bytes, compared byte for byte with what the tags give back.
    QByteArray m_cover;
    QByteArray m_tagged_mp3;    // ID3v2.4 as FFmpeg writes it: text frames and the cover
    // The same tags and cover as m_tagged_mp3, in an ID3v2.3 tag.
    QByteArray m_tagged_mp3_v23;
    QByteArray m_tagged_wav;    // an ID3 chunk holding the tag of m_tagged_mp3
};

void TagWriterTest::initTestCase()
{
    QVERIFY(m_media.isValid());
    const QString cover = make_cover_jpeg(m_media.path(), QStringLiteral("cover.jpg"));
    QVERIFY(!cover.isEmpty());
    m_cover = read_all(cover);
    QVERIFY(!m_cover.isEmpty());

    const QMap<QString, QString> tags{{QStringLiteral("title"), QStringLiteral("Título")},
                                      {QStringLiteral("artist"), QStringLiteral("Artista")},
                                      {QStringLiteral("album"), QStringLiteral("Álbum")},
                                      {QStringLiteral("genre"), QStringLiteral("Jazz")}};
    const QString mp3 = make_tagged_audio(m_media.path(), QStringLiteral("tagged.mp3"), 1.0, tags, cover);
    QVERIFY(!mp3.isEmpty());
    m_tagged_mp3 = read_all(mp3);
    // Later cases damage a frame by its index and need others left to look for, so too few frames
    // must fail here and not there.
    QVERIFY(id3v2_frames(m_tagged_mp3).size() >= 4);
    const QString v23 = m_media.filePath(QStringLiteral("tagged23.mp3"));
    // Copies the streams without encoding them again; `-map 0` takes every stream of the input,
    // the cover picture included. An empty result from the tool counts as success.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-i"), mp3, QStringLiteral("-map"), QStringLiteral("0"),
                              QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-id3v2_version"),
                              QStringLiteral("3"), v23}),
             QString());
    m_tagged_mp3_v23 = read_all(v23);
    // The fourth byte is the tag's major version. This makes sure the file really is ID3v2.3,
    // which the "dropped frame" case depends on.
    QVERIFY(m_tagged_mp3_v23.startsWith(QByteArray("ID3\x03", 4)));
    const QString wav = make_tone(m_media.path(), QStringLiteral("plain.wav"), 1.0);
    QVERIFY(!wav.isEmpty());
    // Cuts the tag out of the MP3, header plus the size it states, and leaves the audio behind.
    m_tagged_wav = with_id3_chunk(read_all(wav), m_tagged_mp3.left(10 + synchsafe(m_tagged_mp3, 6)));
}

void TagWriterTest::every_field_and_the_cover_read_back_and_the_audio_stays_data()
{
    QTest::addColumn<QString>("extension");
    for (const char *extension : {"mp3", "wav", "flac", "aac", "m4a", "ogg", "opus"})
        QTest::newRow(extension) << QString::fromLatin1(extension);
}

void TagWriterTest::every_field_and_the_cover_read_back_and_the_audio_stays()
{
    QFETCH(QString, extension);
    QTemporaryDir dir;
    const QString file = make_tone(dir.path(), QStringLiteral("song.") + extension, 1.0);
    QVERIFY(!file.isEmpty());
    const QString audio_before = audio_packets_digest(file);
    QVERIFY(!audio_before.isEmpty());
    // The one switch for formats with and without covers: it decides what is written, what is
    // expected back and whether a removal is asked for. The dereference needs an extension that
    // the tag code knows, as those of the data rows are.
    const bool cover_allowed = format_supports_cover(*tag_format_for_path(file));

    const TagWriteResult written = write_tags_safely(file, full_edit(m_cover, cover_allowed));
    QVERIFY2(written.ok, qPrintable(written.message));
    TagReadResult read = read_tags(file);
    QVERIFY2(read.tags, qPrintable(read.error));
    QCOMPARE(read.tags->title, QStringLiteral("Título ünicode"));
    QCOMPARE(read.tags->artist, QStringLiteral("Artista"));
    QCOMPARE(read.tags->album, QStringLiteral("Álbum"));
    QCOMPARE(read.tags->album_artist, QStringLiteral("Varios"));
    QCOMPARE(read.tags->year, QStringLiteral("2024"));
    QCOMPARE(read.tags->track, QStringLiteral("7"));
    QCOMPARE(read.tags->genre, QStringLiteral("Jazz"));
    QCOMPARE(read.tags->comment, QStringLiteral("Un comentario"));
    // Checks both ways: a cover must come back where the format takes one, and none may appear
    // where it does not.
    QCOMPARE(read.tags->cover.has_value(), cover_allowed);
    if (cover_allowed)
        QCOMPARE(read.tags->cover->data, m_cover);  // the user's bytes, not a re-encoded picture
    QCOMPARE(audio_packets_digest(file), audio_before);

    // An empty value removes the tag; the cover goes; the rest stays.
    TagEdit clear{.album = QString(), .comment = QString()};
    // Asked for only where a cover was written; elsewhere the edit leaves the cover alone.
    if (cover_allowed)
        clear.cover_edit = CoverEdit::Remove;
    const TagWriteResult cleared = write_tags_safely(file, clear);
    QVERIFY2(cleared.ok, qPrintable(cleared.message));
    read = read_tags(file);
    QVERIFY(read.tags);
    // QString compares null and empty as equal, so it does not matter which of the two a removed
    // tag reads as.
    QCOMPARE(read.tags->album, QString());
    QCOMPARE(read.tags->comment, QString());
    QCOMPARE(read.tags->title, QStringLiteral("Título ünicode"));
    QCOMPARE(read.tags->genre, QStringLiteral("Jazz"));
    QVERIFY(!read.tags->cover);
    QCOMPARE(audio_packets_digest(file), audio_before);
    QCOMPARE(leftovers(dir.path()), QStringList{});
}

// WAV and AAC are missing because the first write includes a cover, which they refuse.
void TagWriterTest::a_cover_survives_a_write_of_one_field_data()
{
    QTest::addColumn<QString>("extension");
    for (const char *extension : {"mp3", "flac", "m4a", "ogg", "opus"})
        QTest::newRow(extension) << QString::fromLatin1(extension);
}

void TagWriterTest::a_cover_survives_a_write_of_one_field()
{
    QFETCH(QString, extension);
    QTemporaryDir dir;
    const QString file = make_tone(dir.path(), QStringLiteral("song.") + extension, 1.0);
    QVERIFY(!file.isEmpty());
    QVERIFY(write_tags_safely(file, full_edit(m_cover, true)).ok);

    // The edit sets the title alone. The artist and the cover come from the first write, so the
    // second has to carry them over.
    const TagWriteResult written = write_tags_safely(file, TagEdit{.title = QStringLiteral("Otro")});
    QVERIFY2(written.ok, qPrintable(written.message));
    const TagReadResult read = read_tags(file);
    QVERIFY(read.tags);
    QCOMPARE(read.tags->title, QStringLiteral("Otro"));
    QCOMPARE(read.tags->artist, QStringLiteral("Artista"));
    QVERIFY2(read.tags->cover, "the cover was lost");
    QCOMPARE(read.tags->cover->data, m_cover);
}

void TagWriterTest::a_write_keeps_the_mode_and_the_link()
{
    QTemporaryDir dir;
    const QString file = make_tone(dir.path(), QStringLiteral("song.flac"), 1.0);
    QVERIFY(!file.isEmpty());
    // Mode 0640 differs from the usual defaults of 0644 for a new file and 0600 for a temporary
    // one, so a replacement that did not take over the mode would be noticed.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString link = dir.filePath(QStringLiteral("link.flac"));
    QVERIFY(QFile::link(file, link));

    const TagWriteResult written = write_tags_safely(link, TagEdit{.title = QStringLiteral("Por el enlace")});
    QVERIFY2(written.ok, qPrintable(written.message));
    // A rename onto the link's own name would put a regular file in its place and leave the target
    // with its old tags. This check and the next, which reads the target itself, cover both
    // halves.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(read_tags(file).tags->title, QStringLiteral("Por el enlace"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions with the setuid,
    // setgid and sticky bits.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void TagWriterTest::a_refused_write_leaves_the_file_as_it_was_data()
{
    // `expected` is compared with the whole message, file name included, so a change to the
    // writer's wording has to be made here too.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("cover");  // empty: the JPEG picture
    QTest::addColumn<QString>("expected");
    QTest::newRow("cover into WAV") << QStringLiteral("wav") << QByteArray()
                                    << QStringLiteral("No se pudieron escribir las etiquetas de song.wav: Este formato "
                                                      "no admite carátula.");
    QTest::newRow("cover into AAC") << QStringLiteral("aac") << QByteArray()
                                    << QStringLiteral("No se pudieron escribir las etiquetas de song.aac: Este formato "
                                                      "no admite carátula.");
    const QString not_a_picture =
        QStringLiteral("No se pudieron escribir las etiquetas de song.mp3: La carátula no es una imagen JPEG, PNG, GIF, "
                       "WebP ni BMP.");
    QTest::newRow("text as the cover") << QStringLiteral("mp3") << QByteArray("Notas de la sesión\n") << not_a_picture;
    // Only the first two bytes of a bitmap's signature.
    QTest::newRow("text starting like a bitmap") << QStringLiteral("mp3") << QByteArray("BMX grabado en vivo\n")
                                                 << not_a_picture;
}

void TagWriterTest::a_refused_write_leaves_the_file_as_it_was()
{
    QFETCH(QString, extension);
    QFETCH(QByteArray, cover);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = make_tone(dir.path(), QStringLiteral("song.") + extension, 1.0);
    QVERIFY(!file.isEmpty());
    const QByteArray before = read_all(file);

    // An empty column stands for the real JPEG, so the WAV and AAC rows are refused for their
    // format and not for the picture.
    const TagWriteResult written = write_tags_safely(file, full_edit(cover.isEmpty() ? m_cover : cover, true));
    QVERIFY(!written.ok);
    QCOMPARE(written.message, expected);
    // The edit also holds valid text fields. Comparing the whole file shows that none of them was
    // written before the cover was refused.
    QCOMPARE(read_all(file), before);
    QCOMPARE(leftovers(dir.path()), QStringList{});
}

void TagWriterTest::a_write_to_another_name_leaves_the_input_alone()
{
    QTemporaryDir dir;
    const QString file = make_tone(dir.path(), QStringLiteral("song.mp3"), 1.0);
    QVERIFY(!file.isEmpty());
    const QByteArray before = read_all(file);
    const QString copy = dir.filePath(QStringLiteral("copy.mp3"));

    // The third argument is the destination. It does not exist yet, and the edited copy must
    // appear there while the input keeps its bytes.
    const TagWriteResult written = write_tags_safely(file, TagEdit{.genre = QStringLiteral("Rock")}, copy);
    QVERIFY2(written.ok, qPrintable(written.message));
    QCOMPARE(read_all(file), before);
    QCOMPARE(read_tags(copy).tags->genre, QStringLiteral("Rock"));

    // MP3 bytes never land in a name that says FLAC.
    const QString wrong = dir.filePath(QStringLiteral("copy.flac"));
    const TagWriteResult refused = write_tags_safely(file, TagEdit{.genre = QStringLiteral("Rock")}, wrong);
    QVERIFY(!refused.ok);
    // The refusal must not leave even an empty file under the wrong name.
    QVERIFY(!QFile::exists(wrong));
}

void TagWriterTest::a_write_keeps_what_it_cannot_read_or_changes_nothing_data()
{
    // How the file differs from the tagged one. Damage the tag reader would
    // take at its word, and data its writer would not carry over: the write
    // either keeps all of it, or is refused and changes nothing.
    QTest::addColumn<QString>("change");
    // The strings select the branch in the test function by exact match, so both places must
    // change together. A "wav" prefix also switches to the WAV file.
    QTest::newRow("a damaged ID3v2 frame before others") << QStringLiteral("frame size");
    QTest::newRow("a false ID3v2 footer flag") << QStringLiteral("footer flag");
    QTest::newRow("a false unsynchronisation flag") << QStringLiteral("unsynchronisation flag");
    QTest::newRow("a damaged WAV ID3 chunk") << QStringLiteral("wav frame size");
    QTest::newRow("a second ID3v2 tag after the first") << QStringLiteral("second tag");
    QTest::newRow("an ID3v2.3 frame the writer drops") << QStringLiteral("dropped frame");
    QTest::newRow("a frame of an unknown kind") << QStringLiteral("unknown frame");
}

void TagWriterTest::a_write_keeps_what_it_cannot_read_or_changes_nothing()
{
    QFETCH(QString, change);
    const bool wav = change.startsWith(QLatin1String("wav"));
    // ID3v2.3 is used for the "dropped frame" case alone, as its frame belongs to that version.
    QByteArray bytes = wav ? m_tagged_wav : change == QLatin1String("dropped frame") ? m_tagged_mp3_v23 : m_tagged_mp3;
    qsizetype tag_at = 0;
    // Sets tag_at to where the tag starts inside the chunk; in an MP3 the tag is at the start of
    // the file and 0 stands.
    if (wav)
        riff_chunk(bytes, "ID3 ", &tag_at);
    const QList<Frame> frames = id3v2_frames(bytes, tag_at);
    QVERIFY(frames.size() >= 4);
    // The frames that must still be there after a write of the title.
    QList<Frame> kept;
    // The title is left out because the write below replaces it. The list is taken before the
    // bytes are altered, so it shows the tag as it was when whole.
    for (const Frame &frame : frames) {
        if (frame.id != "TIT2")
            kept << frame;
    }

    if (change == QLatin1String("frame size") || change == QLatin1String("wav frame size")) {
        // A size larger than the tag: the frames after it are whole.
        const Frame &damaged = frames.at(wav ? 0 : 1);
        // Offset 4 skips the frame id and lands on its size. The four bytes read as 127 * 128 +
        // 127 = 16383.
        bytes.replace(damaged.at + 4, 4, QByteArray("\x00\x00\x7F\x7F", 4));
        // Matched by position, since an id can occur more than once. The damaged frame itself need
        // not survive, but those behind it must.
        kept.removeIf([&damaged](const Frame &frame) { return frame.at == damaged.at; });
    } else if (change == QLatin1String("footer flag")) {
        // Byte 5 of the file holds the tag's flags. The footer bit is set, but no footer is added.
        bytes[5] = char(bytes.at(5) | 0x10);
    } else if (change == QLatin1String("unsynchronisation flag")) {
        // With this flag set, a reader takes out the zero after each FF. The cover must hold such
        // a pair, or obeying the false flag would change nothing and the case would prove nothing.
        QVERIFY2(m_cover.contains(QByteArray("\xFF\x00", 2)), "the cover holds no byte the flag would take out");
        bytes[5] = char(bytes.at(5) | 0x80);
    } else if (change == QLatin1String("second tag")) {
        // Inserts a copy of the whole tag right behind the first. mpeg_payload() skips one tag
        // only, so the copy counts as part of the bytes that an accepted write must keep.
        const QByteArray tag = bytes.left(10 + synchsafe(bytes, 6));
        bytes.insert(tag.size(), tag);
    } else if (change == QLatin1String("dropped frame")) {
        // Relative volume as ID3v2.3 had it; ID3v2.4 has no such frame.
        const QByteArray frame = frame_bytes("RVAD", QByteArray("\x03\x10\x01\x00\x01\x00\x00\x00\x00\x00", 10), false);
        // The explicit length 10 above is needed because the data holds zeros; without it the
        // array would end after three bytes. mid(10) below takes the frame header off again, to
        // match what id3v2_frames() stores.
        bytes = with_first_frame(bytes, frame);
        kept.prepend({"RVAD", frame.mid(10)});
    } else if (change == QLatin1String("unknown frame")) {
        // Length 19 takes in the literal's closing zero: 4 bytes, 14 characters and the
        // terminator. The id does not start with T, so frame_value() leaves that zero on and it
        // has to survive as well.
        const QByteArray frame = frame_bytes("XKLV", QByteArray("\x01\x02\xFF\xFE datos propios", 19), true);
        bytes = with_first_frame(bytes, frame);
        kept.prepend({"XKLV", frame.mid(10)});
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(wav ? QStringLiteral("song.wav") : QStringLiteral("song.mp3"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    // Closing flushes the bytes to disk before the writer opens the file by its name.
    out.close();
    // Taken from the altered bytes, so it is what the file really holds just before the write.
    const QByteArray audio_before = wav ? riff_chunk(bytes, "data") : mpeg_payload(bytes);
    QVERIFY(!audio_before.isEmpty());

    const TagWriteResult written = write_tags_safely(file, TagEdit{.title = QStringLiteral("Nuevo")});
    const QByteArray after = read_all(file);
    QCOMPARE(leftovers(dir.path()), QStringList{});
    // Either outcome passes, each with its own proof: a refusal must leave the file identical and
    // name it in the message, while an accepted write goes on to the checks below.
    if (!written.ok) {
        QVERIFY2(after == bytes, "a refused write changed the file");
        QVERIFY2(written.message.contains(QFileInfo(file).fileName()), qPrintable(written.message));
        return;
    }
    // The tag is looked up again because the write may have moved the chunk.
    qsizetype after_tag_at = 0;
    if (wav)
        riff_chunk(after, "ID3 ", &after_tag_at);
    const QList<Frame> now = id3v2_frames(after, after_tag_at);
    // Compares id and value but not position, so the writer may reorder frames or store them under
    // the other ID3v2 version, as long as each one is still there.
    for (const Frame &frame : std::as_const(kept)) {
        const bool found = std::any_of(now.cbegin(), now.cend(), [&frame](const Frame &other) {
            return other.id == frame.id && frame_value(other) == frame_value(frame);
        });
        QVERIFY2(found, qPrintable(QStringLiteral("the %1 frame was lost or changed").arg(QLatin1String(frame.id))));
    }
    // The same extraction as before the write, so tags may grow or shrink around the audio but its
    // bytes must match exactly.
    QVERIFY2((wav ? riff_chunk(after, "data") : mpeg_payload(after)) == audio_before, "the audio bytes changed");
}

QTEST_GUILESS_MAIN(TagWriterTest)
#include "test_tag_writer.moc"
