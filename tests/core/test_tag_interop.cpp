// Tags written here read back field for field in Debian's kid3-cli, a widely
// used tag editor, and what it writes (every field and a cover) reads back
// here. Skipped where kid3-cli is not installed.
#include "core/tags/tag_writer.h"
#include "core/tags/tags.h"

#include "support/media.h"

#include <QtTest>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so an export that
// kid3-cli never made shows up as a mismatch with the cover's bytes.
QByteArray read_all(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Our field name -> kid3-cli's frame name, with the value both sides use.
struct Field {
    // Key into the table in field_of(); a name missing there reads as an empty string and fails
    // the comparison.
    const char *ours;
    // May hold a space, as in "album artist", so it goes through quoted() before it becomes part
    // of a command.
    const char *theirs;
    QString value;
};

// The order matters. The `slots` array in what_we_write_reads_back_in_the_peer() pairs with it by
// index, and the last check of the other test takes the title as first(). The accented values also
// put the text encoding of both sides to the test.
QList<Field> fields()
{
    return {
        {"title", "title", QStringLiteral("Título de prueba")},
        {"artist", "artist", QStringLiteral("Artista Ñ")},
        {"album", "album", QStringLiteral("Álbum")},
        {"album_artist", "album artist", QStringLiteral("Varios artistas")},
        {"year", "date", QStringLiteral("2019")},
        {"track", "track number", QStringLiteral("5")},
        {"genre", "genre", QStringLiteral("Jazz")},
        {"comment", "comment", QStringLiteral("Un comentario")},
    };
}

QString field_of(const TagSet &tags, const char *name)
{
    const QHash<QByteArray, QString> by_name{
        {"title", tags.title},   {"artist", tags.artist}, {"album", tags.album},     {"album_artist", tags.album_artist},
        {"year", tags.year},     {"track", tags.track},   {"genre", tags.genre},     {"comment", tags.comment},
    };
    return by_name.value(name);
}

class Peer {
public:
    // findExecutable() searches PATH and returns an empty string when it finds nothing, which is
    // what installed() tests.
    Peer() : m_program(QStandardPaths::findExecutable(QStringLiteral("kid3-cli"))) {}
    bool installed() const { return !m_program.isEmpty(); }

    // Runs the commands on the file; returns standard output, or nothing on failure.
    std::optional<QString> run(const QStringList &commands, const QString &file) const
    {
        // Builds `-c <command>` pairs with the file last: "get title" on song.mp3 becomes -c, get
        // title, song.mp3. QProcess passes them as separate arguments with no shell between, so
        // quotes inside a command reach kid3-cli's own parser.
        QStringList args;
        for (const QString &command : commands)
            args << QStringLiteral("-c") << command;
        args << file;
        QProcess process;
        process.start(m_program, args);
        // waitForFinished() is also false when the program fails to start. The exit status and
        // code mean something only once the process has ended, so they are tested after it.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private:
    QString m_program;
};

// Escapes nothing, so `text` must hold no double quote of its own.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

class TagInteropTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void what_we_write_reads_back_in_the_peer_data();
    void what_we_write_reads_back_in_the_peer();
    void what_the_peer_writes_reads_back_here_data();
    void what_the_peer_writes_reads_back_here();

private:
    Peer m_peer;
    QTemporaryDir m_media;
    QString m_cover_path;
};

void TagInteropTest::initTestCase()
{
    // A skip in initTestCase() skips the test functions of the whole class, so they can use m_peer
    // without asking again.
    if (!m_peer.installed())
        QSKIP("kid3-cli is not installed");
    m_cover_path = make_cover_jpeg(m_media.path(), QStringLiteral("cover.jpg"));
    QVERIFY(!m_cover_path.isEmpty());
}

void TagInteropTest::what_we_write_reads_back_in_the_peer_data()
{
    // WAV and AAC are left out because the edit carries a cover, which the writer refuses for
    // those two.
    QTest::addColumn<QString>("extension");
    for (const char *extension : {"mp3", "flac", "ogg", "opus", "m4a"})
        QTest::newRow(extension) << QString::fromLatin1(extension);
}

void TagInteropTest::what_we_write_reads_back_in_the_peer()
{
    QFETCH(QString, extension);
    QTemporaryDir dir;
    const QString file = make_tone(dir.path(), QStringLiteral("song.") + extension, 1.0);
    QVERIFY(!file.isEmpty());
    TagEdit edit{.cover_edit = CoverEdit::Replace,
                 .cover = TagCover{.data = read_all(m_cover_path), .mime_type = QStringLiteral("image/jpeg")}};
    const QList<Field> all = fields();
    // Same order as fields(): index 4 is the year here and "2019" there. A field added to one list
    // must be added to the other at the same place, or values land in the wrong member or the
    // index runs past the array.
    std::optional<QString> *const slots[] = {&edit.title, &edit.artist, &edit.album, &edit.album_artist,
                                              &edit.year,  &edit.track,  &edit.genre, &edit.comment};
    for (qsizetype i = 0; i < all.size(); ++i)
        *slots[i] = all.at(i).value;
    const TagWriteResult written = write_tags_safely(file, edit);
    QVERIFY2(written.ok, qPrintable(written.message));

    const QString exported = dir.filePath(QStringLiteral("exported.jpg"));
    QStringList commands;
    // One `get` per field in the order of fields(), so output line i answers field i. The picture
    // export goes last to keep whatever it prints behind those lines.
    for (const Field &field : all)
        commands << QStringLiteral("get ") + quoted(QString::fromLatin1(field.theirs));
    commands << QStringLiteral("get picture:") + quoted(exported);
    const std::optional<QString> output = m_peer.run(commands, file);
    QVERIFY2(output, "kid3-cli failed");
    const QStringList lines = output->split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Guards at(i) below: with fewer lines than fields, the test fails and shows the output
        // instead of reading past the list.
        QVERIFY2(lines.size() > i, qPrintable(*output));
        QCOMPARE(lines.at(i).trimmed(), all.at(i).value);
    }
    QCOMPARE(read_all(exported), read_all(m_cover_path));
}

void TagInteropTest::what_the_peer_writes_reads_back_here_data()
{
    // WAV and AAC too: this program writes no cover there, but reads and
    // keeps the one the peer puts in their ID3v2 tag.
    QTest::addColumn<QString>("extension");
    for (const char *extension : {"mp3", "flac", "ogg", "opus", "m4a", "wav", "aac"})
        QTest::newRow(extension) << QString::fromLatin1(extension);
}

void TagInteropTest::what_the_peer_writes_reads_back_here()
{
    QFETCH(QString, extension);
    QTemporaryDir dir;
    const QString file = make_tone(dir.path(), QStringLiteral("song.") + extension, 1.0);
    QVERIFY(!file.isEmpty());
    QStringList commands;
    // The two-argument arg() fills both places in one pass, so a %1 or %2 inside a value would not
    // be expanded again.
    for (const Field &field : fields())
        commands << QStringLiteral("set %1 %2").arg(quoted(QString::fromLatin1(field.theirs)), quoted(field.value));
    commands << QStringLiteral("set picture:%1 %2").arg(quoted(m_cover_path), quoted(QStringLiteral("front")));
    QVERIFY2(m_peer.run(commands, file), "kid3-cli failed");

    const TagReadResult read = read_tags(file);
    // `tags` is empty when the read failed, so it is checked before it is dereferenced; the cover
    // gets the same check further down.
    QVERIFY2(read.tags, qPrintable(read.error));
    for (const Field &field : fields())
        QCOMPARE(field_of(*read.tags, field.ours), field.value);
    QVERIFY2(read.tags->cover, "the cover kid3-cli wrote is not read");
    QCOMPARE(read.tags->cover->data, read_all(m_cover_path));

    // A write of one field leaves the peer's cover and other fields as they were.
    const TagWriteResult written = write_tags_safely(file, TagEdit{.genre = QStringLiteral("Blues")});
    QVERIFY2(written.ok, qPrintable(written.message));
    const QString exported = dir.filePath(QStringLiteral("exported.jpg"));
    // The genre shows that the new value arrived, the title that a field left unset in the edit
    // was not touched.
    const std::optional<QString> output =
        m_peer.run({QStringLiteral("get genre"), QStringLiteral("get title"),
                    QStringLiteral("get picture:") + quoted(exported)},
                   file);
    QVERIFY2(output, "kid3-cli failed");
    // mid(0, 2) keeps the two answers and drops the rest: whatever the picture command prints and
    // the empty piece after the last newline.
    QCOMPARE(output->split(QLatin1Char('\n')).mid(0, 2),
             (QStringList{QStringLiteral("Blues"), fields().first().value}));
    QVERIFY2(read_all(exported) == read_all(m_cover_path), "the peer's cover did not survive the write");
    const TagReadResult again = read_tags(file);
    QVERIFY2(again.tags && again.tags->cover && again.tags->cover->data == read_all(m_cover_path),
             "the cover no longer reads back here");
}

// No GUI application is created, so the test runs without a display.
QTEST_GUILESS_MAIN(TagInteropTest)
#include "test_tag_interop.moc"
