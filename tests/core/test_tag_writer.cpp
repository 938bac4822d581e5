// Tag writes through a clone: every field and the cover read back as
// written, untouched fields and the audio stay as they were, and the file is
// replaced whole or not at all.
#include "core/tag_writer.h"
#include "core/tags.h"

#include "support/media.h"

#include <QtTest>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

QByteArray read_all(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A digest of the audio packets as stored, without decoding: equal digests
// mean the audio stream was not touched.
QString audio_packets_digest(const QString &path)
{
    const QString packets = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"),
                                              QStringLiteral("-select_streams"), QStringLiteral("a:0"),
                                              QStringLiteral("-show_entries"), QStringLiteral("packet=size,pts"),
                                              QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    if (packets.isEmpty())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(packets.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden);
}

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

private:
    QTemporaryDir m_media;
    QByteArray m_cover;
};

void TagWriterTest::initTestCase()
{
    QVERIFY(m_media.isValid());
    const QString cover = make_cover_jpeg(m_media.path(), QStringLiteral("cover.jpg"));
    QVERIFY(!cover.isEmpty());
    m_cover = read_all(cover);
    QVERIFY(!m_cover.isEmpty());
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
    QCOMPARE(read.tags->cover.has_value(), cover_allowed);
    if (cover_allowed)
        QCOMPARE(read.tags->cover->data, m_cover);  // the user's bytes, not a re-encoded picture
    QCOMPARE(audio_packets_digest(file), audio_before);

    // An empty value removes the tag; the cover goes; the rest stays.
    TagEdit clear{.album = QString(), .comment = QString()};
    if (cover_allowed)
        clear.cover_edit = CoverEdit::Remove;
    const TagWriteResult cleared = write_tags_safely(file, clear);
    QVERIFY2(cleared.ok, qPrintable(cleared.message));
    read = read_tags(file);
    QVERIFY(read.tags);
    QCOMPARE(read.tags->album, QString());
    QCOMPARE(read.tags->comment, QString());
    QCOMPARE(read.tags->title, QStringLiteral("Título ünicode"));
    QCOMPARE(read.tags->genre, QStringLiteral("Jazz"));
    QVERIFY(!read.tags->cover);
    QCOMPARE(audio_packets_digest(file), audio_before);
    QCOMPARE(leftovers(dir.path()), QStringList{});
}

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
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString link = dir.filePath(QStringLiteral("link.flac"));
    QVERIFY(QFile::link(file, link));

    const TagWriteResult written = write_tags_safely(link, TagEdit{.title = QStringLiteral("Por el enlace")});
    QVERIFY2(written.ok, qPrintable(written.message));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(read_tags(file).tags->title, QStringLiteral("Por el enlace"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void TagWriterTest::a_refused_write_leaves_the_file_as_it_was_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cover into WAV") << QStringLiteral("wav")
                                    << QStringLiteral("No se pudieron escribir las etiquetas de song.wav: Este formato "
                                                      "no admite carátula.");
    QTest::newRow("cover into AAC") << QStringLiteral("aac")
                                    << QStringLiteral("No se pudieron escribir las etiquetas de song.aac: Este formato "
                                                      "no admite carátula.");
}

void TagWriterTest::a_refused_write_leaves_the_file_as_it_was()
{
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = make_tone(dir.path(), QStringLiteral("song.") + extension, 1.0);
    QVERIFY(!file.isEmpty());
    const QByteArray before = read_all(file);

    const TagWriteResult written = write_tags_safely(file, full_edit(m_cover, true));
    QVERIFY(!written.ok);
    QCOMPARE(written.message, expected);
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

    const TagWriteResult written = write_tags_safely(file, TagEdit{.genre = QStringLiteral("Rock")}, copy);
    QVERIFY2(written.ok, qPrintable(written.message));
    QCOMPARE(read_all(file), before);
    QCOMPARE(read_tags(copy).tags->genre, QStringLiteral("Rock"));

    // MP3 bytes never land in a name that says FLAC.
    const QString wrong = dir.filePath(QStringLiteral("copy.flac"));
    const TagWriteResult refused = write_tags_safely(file, TagEdit{.genre = QStringLiteral("Rock")}, wrong);
    QVERIFY(!refused.ok);
    QVERIFY(!QFile::exists(wrong));
}

QTEST_GUILESS_MAIN(TagWriterTest)
#include "test_tag_writer.moc"
