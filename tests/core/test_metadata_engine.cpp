/*
 * Runs MetadataEngine against real audio files and checks what it writes, refuses, reports and
 * reads back. A one-time setup generates source files with FFmpeg; the tests that write work on
 * copies in new folders, so no test sees another's changes. Results are judged from outside the
 * engine as well: packet hashes show that the audio was not re-encoded, byte comparisons that a
 * refused file stayed as it was, and folder listings that nothing was left behind. The setup must
 * have succeeded before the other tests can mean anything.
 */
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/operations/metadata_engine.h"
#include "core/tags/tags.h"
#include "support/media.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller that needs
// real content has to check for that itself, as initTestCase does with the pictures.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of a folder, hidden ones included: a temporary file left
// behind shows up here.
QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Waits up to 60 seconds and returns standard output only. The exit code and the error output are
// not passed on, so a program that fails to start shows up as an empty string.
QString capture(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// MD5 of the packets of the selected streams, copied without decoding: equal
// hashes mean the streams were not re-encoded.
QString packets_md5(const QString &path, const QString &map)
{
    // The map picks the streams: "0:a" is all audio of the file and "0:v" its cover, which FFmpeg
    // treats as a video stream. Tags are not packets, so editing them leaves the hash alone. The
    // final "-" sends the hash to standard output, where capture collects it.
    return capture(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                              QStringLiteral("-map"), map, QStringLiteral("-c"), QStringLiteral("copy"),
                                              QStringLiteral("-f"), QStringLiteral("md5"), QStringLiteral("-")})
        .trimmed();
}

// Output that does not parse as JSON becomes an empty object, which streams_of_type turns into an
// empty array. A failed probe therefore fails the size checks in the tests instead of crashing
// them.
QJsonObject probe_json(const QString &path)
{
    return QJsonDocument::fromJson(capture(QStringLiteral("ffprobe"),
                                           {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                                            QStringLiteral("json"), QStringLiteral("-show_streams"),
                                            QStringLiteral("-show_format"), path})
                                       .toUtf8())
        .object();
}

// Embedded covers are found under the type "video", next to real video tracks; the attached_pic
// disposition is what tells the two apart.
QJsonArray streams_of_type(const QString &path, const QString &type)
{
    QJsonArray found;
    for (const auto stream : probe_json(path).value(QStringLiteral("streams")).toArray())
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            found.append(stream);
    return found;
}

// The tags as a reader finds them; a failed read fails the comparison that uses it.
TagSet tags_of(const QString &path)
{
    const TagReadResult read = kelvanta::read_tags(path);
    return read.tags.value_or(TagSet{.title = QStringLiteral("<unreadable: %1>").arg(read.error)});
}

// Values that a naive command line or parser would break.
TagEdit tricky_tags()
{
    // The values hold an equals sign, both kinds of quotes, Cyrillic and Chinese letters, an emoji
    // that needs two UTF-16 units, a line break and doubled spaces. Album artist and comment stay
    // unset, which means "leave alone" and not "clear".
    return TagEdit{.title = QStringLiteral("Noche = día \"en vivo\" 'x'"),
                   .artist = QStringLiteral("Ђорђе 李 🎵"),
                   .album = QStringLiteral("Line one\nLine two"),
                   .year = QStringLiteral("2024"),
                   .track = QStringLiteral("7"),
                   .genre = QStringLiteral("Rock  &  Roll")};
}

// `edit` with the bytes of the file at `picture` as the new cover, as the
// window and the command line hand a chosen picture to the engine.
TagEdit with_cover_from(TagEdit edit, const QString &picture)
{
    // Both members have to be set: cover_edit asks for the change and cover carries the bytes. The
    // edit is taken by value, so the caller's own copy keeps its cover untouched.
    edit.cover_edit = CoverEdit::Replace;
    edit.cover = TagCover{.data = file_bytes(picture)};
    return edit;
}

// Every field, with values a naive writer would break.
TagEdit full_edit()
{
    // Unlike tricky_tags this also fills the album artist and the comment, and its album has no
    // line break. The cover is left out because not every format takes one; callers add it where
    // it fits.
    return TagEdit{.title = QStringLiteral("Noche = día \"en vivo\""),
                   .artist = QStringLiteral("Ђорђе 李 🎵"),
                   .album = QStringLiteral("Álbum"),
                   .album_artist = QStringLiteral("Varios artistas"),
                   .year = QStringLiteral("2024"),
                   .track = QStringLiteral("7"),
                   .genre = QStringLiteral("Rock  &  Roll"),
                   .comment = QStringLiteral("Grabado en casa")};
}

}  // namespace

// Qt Test calls initTestCase once, then the other slots in order of declaration. A slot with a
// partner ending in _data runs once per row of that partner, and QFETCH picks up the row's values
// by column name, so the names and types must agree on both sides.
class MetadataEngineTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void supported_fields_follow_the_table_data();
    void supported_fields_follow_the_table();
    void write_tags_sets_clears_and_removes_every_field_data();
    void write_tags_sets_clears_and_removes_every_field();
    void cover_into_a_format_without_one_is_refused_data();
    void cover_into_a_format_without_one_is_refused();

    void tags_round_trip_data();
    void tags_round_trip();
    void tags_keep_existing_cover_unchanged_data();
    void tags_keep_existing_cover_unchanged();
    void new_cover_replaces_the_old_one_data();
    void new_cover_replaces_the_old_one();
    void a_cover_that_is_no_picture_is_refused_and_the_old_one_kept_data();
    void a_cover_that_is_no_picture_is_refused_and_the_old_one_kept();
    void oga_and_upper_case_extensions_are_recognised();

    void refused_inputs_touch_nothing_data();
    void refused_inputs_touch_nothing();
    void unreadable_input_or_missing_folder_leaves_everything_alone();
    void output_elsewhere_respects_overwrite();
    void single_write_reports_once_at_the_end();

    void batch_reports_each_file_and_summarises_data();
    void batch_reports_each_file_and_summarises();
    void batch_changes_only_the_named_field();
    void batch_stops_when_cancelled_between_files();
    void write_cancelled_before_it_starts_touches_nothing();
    void read_metadata_fills_tag_fields_from_the_tags();

private:
    // A fresh folder holding a copy of one of the generated sources.
    QString fresh_copy(const QString &source, const QString &name = {});

    // Holds every folder the tests create and removes the whole tree when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Folder of the generated originals. Only initTestCase writes here; tests take copies through
    // fresh_copy, because a changed original would alter the starting point of all later tests.
    QString m_sources;
    // The JPEG is 64 pixels wide and the PNG 48, so codec and width both reveal which of the two a
    // file carries.
    QString m_cover_jpeg;
    QString m_cover_png;
    // The pictures' contents, kept in memory so that embedded covers can be compared byte for
    // byte.
    QByteArray m_cover_jpeg_bytes;
    QByteArray m_cover_png_bytes;
    // Number of the last folder made by fresh_copy. It only grows, which keeps the folder names
    // unique across all tests and rows.
    int m_folders = 0;
    FFmpegManager m_manager;
};

// If any check in here fails, Qt Test skips all the other test functions, so missing tools or
// sources are reported once, at their cause.
void MetadataEngineTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_sources = m_dir.filePath(QStringLiteral("sources"));
    QVERIFY(QDir().mkpath(m_sources));
    QVERIFY(m_manager.available());

    m_cover_jpeg = make_cover_jpeg(m_sources, QStringLiteral("cover.jpg"), 64);
    QVERIFY(!m_cover_jpeg.isEmpty());
    m_cover_png = QDir(m_sources).filePath(QStringLiteral("cover2.png"));
    // Success is an empty string from the helper. Comparing with QCOMPARE instead of testing for
    // emptiness puts any returned text into the failure report.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc=size=48x48:rate=1"), QStringLiteral("-frames:v"),
                              QStringLiteral("1"), m_cover_png}),
             QString());

    // The tones must exist before the steps below: the .wma copy is made from the MP3, and the
    // files with covers are encoded from the WAV.
    for (const char *ext : {"mp3", "flac", "m4a", "aac", "ogg", "opus", "wav"})
        QVERIFY(!make_tone(m_sources, QStringLiteral("tone.") + QLatin1String(ext), 1.0).isEmpty());
    // An MP3 under a name no tag writer takes.
    QVERIFY(QFile::copy(QDir(m_sources).filePath(QStringLiteral("tone.mp3")),
                        QDir(m_sources).filePath(QStringLiteral("tone.wma"))));
    // An empty array would mean that reading failed, and cover comparisons against it would prove
    // nothing, hence the check right after loading.
    m_cover_jpeg_bytes = file_bytes(m_cover_jpeg);
    m_cover_png_bytes = file_bytes(m_cover_png);
    QVERIFY(!m_cover_jpeg_bytes.isEmpty() && !m_cover_png_bytes.isEmpty());
    // Builds covered.mp3, covered.flac and covered.m4a, the starting point for tests that keep,
    // replace or refuse a cover.
    for (const char *ext : {"mp3", "flac", "m4a"}) {
        const QString out = QDir(m_sources).filePath(QStringLiteral("covered.") + QLatin1String(ext));
        // Audio comes from the first input and the picture from the second. The attached_pic
        // disposition marks the picture as a cover instead of a video track, and "Old title" gives
        // later tests a tag that must survive edits to other fields.
        QCOMPARE(run_ffmpeg_tool({QStringLiteral("-i"), QDir(m_sources).filePath(QStringLiteral("tone.wav")),
                                  QStringLiteral("-i"), m_cover_jpeg, QStringLiteral("-map"), QStringLiteral("0:a"),
                                  QStringLiteral("-map"), QStringLiteral("1:0"), QStringLiteral("-c:v"),
                                  QStringLiteral("mjpeg"), QStringLiteral("-disposition:v:0"),
                                  QStringLiteral("attached_pic"), QStringLiteral("-metadata"),
                                  QStringLiteral("title=Old title"), out}),
                 QString());
    }
}

// Each call makes its own folder, the first being case1, so a listing of it shows just this copy
// and whatever the engine added. It also keeps the target name free, which matters because
// QFile::copy refuses to replace an existing file. Without a name the copy is called like its
// source.
QString MetadataEngineTest::fresh_copy(const QString &source, const QString &name)
{
    const QString folder = m_dir.filePath(QStringLiteral("case%1").arg(++m_folders));
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name.isEmpty() ? source : name);
    QFile::copy(QDir(m_sources).filePath(source), target);
    return target;
}

// Only the cover column differs between formats; the text fields are expected to be supported by
// all seven.
void MetadataEngineTest::supported_fields_follow_the_table_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<bool>("cover");
    QTest::newRow("mp3") << AudioFormat::MP3 << true;
    QTest::newRow("flac") << AudioFormat::FLAC << true;
    QTest::newRow("m4a") << AudioFormat::M4A << true;
    QTest::newRow("ogg") << AudioFormat::OGG << true;
    QTest::newRow("opus") << AudioFormat::OPUS << true;
    QTest::newRow("aac: text tags only") << AudioFormat::AAC << false;
    QTest::newRow("wav: text tags only") << AudioFormat::WAV << false;
}

void MetadataEngineTest::supported_fields_follow_the_table()
{
    QFETCH(AudioFormat, format);
    QFETCH(bool, cover);
    // These two names are checked on their own because the loop below walks METADATA_FIELDS itself
    // and would not notice a field missing from it.
    for (const char *field : {"album_artist", "comment"})
        QVERIFY2(METADATA_FIELDS.contains(QLatin1String(field)), field);
    const QMap<QString, bool> row = MetadataEngine::get_supported_fields(format);
    // Equal sizes, together with the lookup of every field below, rule out extra keys in the row.
    QCOMPARE(row.size(), METADATA_FIELDS.size());
    // The separate contains() is needed because value() gives false both for a missing key and for
    // a stored false. For WAV, "cover" must be present and false while "comment" must be present
    // and true.
    for (const QString &field : METADATA_FIELDS)
        QVERIFY2(row.contains(field) && row.value(field) == (field == QLatin1String("cover") ? cover : true),
                 qPrintable(field));
    // What the table promises is what the tag writer does.
    QCOMPARE(row.value(QStringLiteral("cover")), format_supports_cover(format));
    // A format without a row in the table gives an empty map rather than a row of false values.
    QVERIFY(MetadataEngine::get_supported_fields(static_cast<AudioFormat>(42)).isEmpty());
    // Keys carry the leading dot. The refusal tests depend on .wma being absent, since they use
    // that extension as their unsupported example.
    QCOMPARE(EXT_TO_FORMAT.value(QStringLiteral(".oga")), AudioFormat::OGG);
    QVERIFY(!EXT_TO_FORMAT.contains(QStringLiteral(".wma")));
}

void MetadataEngineTest::write_tags_sets_clears_and_removes_every_field_data()
{
    QTest::addColumn<QString>("source");
    for (const char *ext : {"mp3", "wav", "flac", "aac", "m4a", "ogg", "opus"})
        QTest::newRow(ext) << QStringLiteral("tone.") + QLatin1String(ext);
}

// Two writes go to the same file: the first sets every text field, plus a cover where the format
// allows it, and the second clears the album and the cover. What the second edit does not mention
// has to come through both.
void MetadataEngineTest::write_tags_sets_clears_and_removes_every_field()
{
    QFETCH(QString, source);
    const QString path = fresh_copy(source);
    const QString audio_before = packets_md5(path, QStringLiteral("0:a"));
    // The dereference relies on every row having an extension that tag_format_for_path knows. The
    // flag is false for AAC and WAV, and then no cover is sent and none is expected back.
    const bool cover = format_supports_cover(*tag_format_for_path(path));
    MetadataEngine engine(m_manager);

    TagEdit edit = full_edit();
    if (cover) {
        edit.cover_edit = CoverEdit::Replace;
        edit.cover = TagCover{.data = m_cover_png_bytes};
    }
    ProcessingResult result = engine.write_tags(path, edit);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Metadatos actualizados correctamente"));
    QCOMPARE(result.output_path, path);
    // The source's name must be the only entry, so no temporary or backup file may remain beside
    // it.
    QCOMPARE(listing(QFileInfo(path).path()), QStringList{source});
    QCOMPARE(packets_md5(path, QStringLiteral("0:a")), audio_before);

    // Goes through read_tags, which returns the picture itself; tags_round_trip uses
    // read_metadata, whose record is only asked whether there is a cover.
    TagReadResult read = engine.read_tags(path);
    QVERIFY2(read.tags.has_value(), qPrintable(read.error));
    QCOMPARE(read.tags->title, *edit.title);
    QCOMPARE(read.tags->artist, *edit.artist);
    QCOMPARE(read.tags->album, *edit.album);
    QCOMPARE(read.tags->album_artist, *edit.album_artist);
    QCOMPARE(read.tags->year, *edit.year);
    QCOMPARE(read.tags->track, *edit.track);
    QCOMPARE(read.tags->genre, *edit.genre);
    QCOMPARE(read.tags->comment, *edit.comment);
    QCOMPARE(read.tags->cover.has_value(), cover);
    if (cover)
        QVERIFY2(read.tags->cover->data == m_cover_png_bytes, "the cover is not the picture given, bit for bit");

    // An empty text removes a field; the cover goes on its own request.
    result = engine.write_tags(path, TagEdit{.album = QString(), .cover_edit = CoverEdit::Remove});
    // This has to succeed for AAC and WAV too: asking to remove a cover is accepted where there
    // can be none, whereas supplying one is refused.
    QVERIFY2(result.success, qPrintable(result.message));
    read = engine.read_tags(path);
    QVERIFY2(read.tags.has_value(), qPrintable(read.error));
    QCOMPARE(read.tags->album, QString());
    QVERIFY(!read.tags->cover.has_value());
    // Title and comment were left unset in the second edit and must still hold the values of the
    // first.
    QCOMPARE(read.tags->title, *edit.title);
    QCOMPARE(read.tags->comment, *edit.comment);
    QCOMPARE(packets_md5(path, QStringLiteral("0:a")), audio_before);
    QCOMPARE(listing(QFileInfo(path).path()), QStringList{source});
}

// The messages name the format without its dot and the file without its folder.
void MetadataEngineTest::cover_into_a_format_without_one_is_refused_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("aac") << QStringLiteral("tone.aac") << QStringLiteral("El formato aac no admite carátula; tone.aac no se modificó.");
    QTest::newRow("wav") << QStringLiteral("tone.wav") << QStringLiteral("El formato wav no admite carátula; tone.wav no se modificó.");
}

// First sends a title together with a picture, which must be refused as a whole, then the title
// alone, which must go in.
void MetadataEngineTest::cover_into_a_format_without_one_is_refused()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    const QString path = fresh_copy(source);
    const QByteArray bytes = file_bytes(path);
    MetadataEngine engine(m_manager);

    ProcessingResult result =
        engine.write_tags(path, with_cover_from(TagEdit{.title = QStringLiteral("Raw stream")}, m_cover_jpeg));
    QVERIFY(!result.success);
    QCOMPARE(result.message, expected);
    // Equal bytes also show that the title from the same edit was not written: a refused cover
    // blocks the entire edit, not just the picture.
    QCOMPARE(file_bytes(path), bytes);
    QCOMPARE(listing(QFileInfo(path).path()), QStringList{source});

    // Without the picture the same tags go in, and the audio stays what it was.
    result = engine.write_tags(path, TagEdit{.title = QStringLiteral("Raw stream")});
    QVERIFY2(result.success, qPrintable(result.message));
    const std::optional<AudioFileInfo> read = engine.read_metadata(path);
    QVERIFY(read.has_value());
    QCOMPARE(read->title, QStringLiteral("Raw stream"));
    QVERIFY(!read->has_cover);
    // The untouched source gives the reference length. The 50 ms margin allows for small
    // differences in how the length is worked out, but not for tag data being counted as audio.
    QVERIFY(qAbs(read->duration - probe_duration(QDir(m_sources).filePath(source))) < 0.05);
}

void MetadataEngineTest::tags_round_trip_data()
{
    QTest::addColumn<QString>("source");
    for (const char *ext : {"mp3", "flac", "m4a", "aac", "ogg", "opus", "wav"})
        QTest::newRow(ext) << QStringLiteral("tone.") + QLatin1String(ext);
}

// Writes awkward text into every format and reads it back exactly. A second write then changes the
// genre alone, to show that fields absent from an edit are carried over.
void MetadataEngineTest::tags_round_trip()
{
    QFETCH(QString, source);
    const QString path = fresh_copy(source);
    // Taken before the write, because the file is edited in place and its earlier state is gone
    // afterwards.
    const QString audio_before = packets_md5(path, QStringLiteral("0:a"));
    const TagEdit tags = tricky_tags();

    MetadataEngine engine(m_manager);
    const ProcessingResult result = engine.write_tags(path, tags);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Metadatos actualizados correctamente"));
    QCOMPARE(result.output_path, path);
    QCOMPARE(result.files_completed, 1);
    QCOMPARE(listing(QFileInfo(path).path()), QStringList{source});
    QCOMPARE(packets_md5(path, QStringLiteral("0:a")), audio_before);

    std::optional<AudioFileInfo> read = engine.read_metadata(path);
    QVERIFY(read.has_value());
    QCOMPARE(read->title, *tags.title);
    QCOMPARE(read->artist, *tags.artist);
    QCOMPARE(read->album, *tags.album);
    QCOMPARE(read->genre, *tags.genre);
    QCOMPARE(read->year, *tags.year);
    // The track comes back as plain "7", the text that was given, with no total or padding added.
    QCOMPARE(read->track, *tags.track);
    // An edit that leaves the cover alone adds none.
    QVERIFY(!read->has_cover);

    // A second write with only one field leaves the others as they were.
    QVERIFY(engine.write_tags(path, TagEdit{.genre = QStringLiteral("Jazz")}).success);
    read = engine.read_metadata(path);
    QVERIFY(read.has_value());
    QCOMPARE(read->genre, QStringLiteral("Jazz"));
    QCOMPARE(read->title, *tags.title);
    QCOMPARE(read->year, *tags.year);
}

void MetadataEngineTest::tags_keep_existing_cover_unchanged_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("mp3") << QStringLiteral("covered.mp3");
    QTest::newRow("flac") << QStringLiteral("covered.flac");
    QTest::newRow("m4a") << QStringLiteral("covered.m4a");
}

// Changes only the artist of a file that already has a cover, then compares the picture's packets,
// its role in the file and the old title with their earlier state.
void MetadataEngineTest::tags_keep_existing_cover_unchanged()
{
    QFETCH(QString, source);
    const QString path = fresh_copy(source);
    const QString audio_before = packets_md5(path, QStringLiteral("0:a"));
    const QString picture_before = packets_md5(path, QStringLiteral("0:v"));
    // Two failed runs would both give an empty string and so compare equal below; this makes sure
    // that there is a real hash to compare with.
    QVERIFY(!picture_before.isEmpty());

    MetadataEngine engine(m_manager);
    const ProcessingResult result = engine.write_tags(path, TagEdit{.artist = QStringLiteral("New artist")});
    QVERIFY2(result.success, qPrintable(result.message));

    const QJsonArray pictures = streams_of_type(path, QStringLiteral("video"));
    // Exactly one picture: the write must neither drop the cover nor add a second copy of it.
    QCOMPARE(pictures.size(), 1);
    const QJsonObject picture = pictures.at(0).toObject();
    // FFprobe calls JPEG pictures "mjpeg", the codec chosen when the covered sources were built.
    QCOMPARE(picture.value(QStringLiteral("codec_name")).toString(), QStringLiteral("mjpeg"));
    QCOMPARE(picture.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt(), 1);
    QCOMPARE(packets_md5(path, QStringLiteral("0:v")), picture_before);
    QCOMPARE(packets_md5(path, QStringLiteral("0:a")), audio_before);

    const std::optional<AudioFileInfo> read = engine.read_metadata(path);
    QVERIFY(read.has_value());
    QVERIFY(read->has_cover);
    QCOMPARE(read->artist, QStringLiteral("New artist"));
    // This title was set in initTestCase and is not part of the edit, so it must still be there.
    QCOMPARE(read->title, QStringLiteral("Old title"));
}

// The rows cover both paths, adding a first cover and replacing an existing one.
void MetadataEngineTest::new_cover_replaces_the_old_one_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("mp3 without a cover") << QStringLiteral("tone.mp3");
    QTest::newRow("mp3 with a cover") << QStringLiteral("covered.mp3");
    QTest::newRow("flac with a cover") << QStringLiteral("covered.flac");
    QTest::newRow("m4a without a cover") << QStringLiteral("tone.m4a");
    QTest::newRow("m4a with a cover") << QStringLiteral("covered.m4a");
}

void MetadataEngineTest::new_cover_replaces_the_old_one()
{
    QFETCH(QString, source);
    const QString path = fresh_copy(source);
    const QString audio_before = packets_md5(path, QStringLiteral("0:a"));

    MetadataEngine engine(m_manager);
    const ProcessingResult result =
        engine.write_tags(path, with_cover_from(TagEdit{.title = QStringLiteral("With cover")}, m_cover_png));
    QVERIFY2(result.success, qPrintable(result.message));

    // The 48-pixel PNG goes in as it is; the 64-pixel JPEG is gone.
    const QJsonArray pictures = streams_of_type(path, QStringLiteral("video"));
    QCOMPARE(pictures.size(), 1);
    const QJsonObject picture = pictures.at(0).toObject();
    // Codec and width together identify the new picture. The count of one above already excludes
    // the old JPEG staying beside it.
    QCOMPARE(picture.value(QStringLiteral("codec_name")).toString(), QStringLiteral("png"));
    QCOMPARE(picture.value(QStringLiteral("width")).toInt(), 48);
    QCOMPARE(picture.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt(), 1);
    // Stricter than the probe: a PNG that had been decoded and saved again could still show the
    // same codec and width, but hardly the same bytes.
    QVERIFY2(attached_picture_bytes(path) == m_cover_png_bytes, "the new cover is not the picture given, bit for bit");
    QCOMPARE(packets_md5(path, QStringLiteral("0:a")), audio_before);

    const std::optional<AudioFileInfo> read = engine.read_metadata(path);
    QVERIFY(read.has_value());
    QVERIFY(read->has_cover);
    QCOMPARE(read->title, QStringLiteral("With cover"));
}

// The name column goes from honest to misleading: a .txt file, a web page called .jpg and a text
// called .bmp. The outcome has to depend on the content and not on the extension.
void MetadataEngineTest::a_cover_that_is_no_picture_is_refused_and_the_old_one_kept_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");  // of the file given as the cover
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text file into mp3") << QStringLiteral("covered.mp3") << QStringLiteral("notas.txt")
                                        << QByteArray("Notas de la grabación\n");
    QTest::newRow("web page named .jpg into flac") << QStringLiteral("covered.flac") << QStringLiteral("portada.jpg")
                                                   << QByteArray("<!DOCTYPE html><html><body>404</body></html>\n");
    // BMP files begin with the letters BM, and so does this text. Looking at those two bytes alone
    // would let it through as a picture.
    QTest::newRow("text starting with BM into m4a") << QStringLiteral("covered.m4a") << QStringLiteral("bm.bmp")
                                                    << QByteArray("BMW 2002, manual de taller\n");
}

// The supposed cover is written next to the audio copy, so the folder holds two entries. The
// listing and the bytes are recorded after that and before the engine runs.
void MetadataEngineTest::a_cover_that_is_no_picture_is_refused_and_the_old_one_kept()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = fresh_copy(source);
    const QString cover = QFileInfo(path).dir().filePath(name);
    QFile file(cover);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    // Closing flushes the content to disk; with_cover_from reads the file again by its path.
    file.close();
    const QStringList entries = listing(QFileInfo(path).path());
    const QByteArray before = file_bytes(path);
    QVERIFY(tags_of(path).cover);

    // The window and the command line refuse such a file before they ask
    // the engine (see their tests); the engine refuses the bytes on its own.
    MetadataEngine engine(m_manager);
    const ProcessingResult result =
        engine.write_tags(path, with_cover_from(TagEdit{.title = QStringLiteral("Nuevo")}, cover));
    QVERIFY2(!result.success, "a file that is no picture went in as the cover");
    // The message has two parts: a prefix with the bare file name, and after the colon the reason
    // the picture was turned down.
    QCOMPARE(result.message, QStringLiteral("No se pudieron escribir las etiquetas de %1: La carátula no es una "
                                            "imagen JPEG, PNG, GIF, WebP ni BMP.")
                                 .arg(source));
    QCOMPARE(result.files_completed, 0);
    QVERIFY2(file_bytes(path) == before, "the refused write changed the file");
    QCOMPARE(listing(QFileInfo(path).path()), entries);
}

// Covers two spellings of known formats: Ogg audio named .oga, which must also accept a cover, and
// an MP3 with its extension in capitals.
void MetadataEngineTest::oga_and_upper_case_extensions_are_recognised()
{
    MetadataEngine engine(m_manager);
    const QString oga = fresh_copy(QStringLiteral("tone.ogg"), QStringLiteral("clip.oga"));
    ProcessingResult result =
        engine.write_tags(oga, with_cover_from(TagEdit{.title = QStringLiteral("Oga")}, m_cover_jpeg));
    QVERIFY2(result.success, qPrintable(result.message));
    const TagSet oga_tags = tags_of(oga);
    QCOMPARE(oga_tags.title, QStringLiteral("Oga"));
    QVERIFY2(oga_tags.cover && oga_tags.cover->data == m_cover_jpeg_bytes, "the .oga file did not take the cover");

    const QString upper = fresh_copy(QStringLiteral("tone.mp3"), QStringLiteral("song.MP3"));
    result = engine.write_tags(upper, TagEdit{.album = QStringLiteral("Upper")});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(engine.read_metadata(upper)->album, QStringLiteral("Upper"));
}

// An empty source means that no regular file may exist at the path when the engine is called; the
// test then removes the copy. The other rows hold a valid MP3, so their names alone cause the
// refusal.
void MetadataEngineTest::refused_inputs_touch_nothing_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");  // %1: the input path
    QTest::newRow("wma") << QStringLiteral("tone.mp3") << QStringLiteral("a.wma")
                         << QStringLiteral("Formato no soportado para escritura de metadatos: .wma");
    QTest::newRow("no extension") << QStringLiteral("tone.mp3") << QStringLiteral("noext")
                                  << QStringLiteral("Formato no soportado para escritura de metadatos: ");
    // The dot at the start marks a hidden file and does not begin an extension, so the message
    // ends with nothing after the colon, just as for "noext".
    QTest::newRow("dot file has no extension") << QStringLiteral("tone.mp3") << QStringLiteral(".mp3")
                                               << QStringLiteral("Formato no soportado para escritura de metadatos: ");
    QTest::newRow("missing input") << QString() << QStringLiteral("gone.mp3")
                                   << QStringLiteral("Archivo no encontrado: %1");
    QTest::newRow("folder as input") << QString() << QStringLiteral("folder.mp3")
                                     << QStringLiteral("%1 es una carpeta, no un archivo.");
}

void MetadataEngineTest::refused_inputs_touch_nothing()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Even the rows without a source start from a copy, because that is how they get a folder of
    // their own; the copy is deleted right after.
    QString path = fresh_copy(source.isEmpty() ? QStringLiteral("tone.mp3") : source, name);
    if (source.isEmpty()) {
        QFile::remove(path);
        // Here a folder takes the place of the deleted file, under a name that looks like an MP3.
        if (name == QLatin1String("folder.mp3"))
            QVERIFY(QDir().mkpath(path));
    }
    const QString folder = QFileInfo(path).path();
    const QStringList before = listing(folder);
    // For a missing file or a folder this is empty both before and after, so in those rows the
    // folder listing is the check that counts.
    const QByteArray bytes = file_bytes(path);

    MetadataEngine engine(m_manager);
    const ProcessingResult result = engine.write_tags(path, tricky_tags());
    QVERIFY(!result.success);
    // arg() is called only when there is a %1 to fill, since Qt prints a warning when the marker
    // is missing.
    QCOMPARE(result.message, expected.contains(QLatin1String("%1")) ? expected.arg(path) : expected);
    QCOMPARE(result.files_completed, 0);
    QCOMPARE(listing(folder), before);
    QCOMPARE(file_bytes(path), bytes);
}

// Two failures that come after the name has been accepted: content that is not audio, and a
// destination whose folder does not exist.
void MetadataEngineTest::unreadable_input_or_missing_folder_leaves_everything_alone()
{
    MetadataEngine engine(m_manager);

    // Not audio at all, although named so.
    const QString fake = fresh_copy(QStringLiteral("cover.jpg"), QStringLiteral("fake.mp3"));
    // The copied picture only provides a folder and a file; Truncate throws its content away
    // before the words go in.
    QFile text(fake);
    QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    text.write("just some words, not an MP3\n");
    text.close();
    const QStringList before = listing(QFileInfo(fake).path());
    ProcessingResult result = engine.write_tags(fake, TagEdit{.title = QStringLiteral("x")});
    QVERIFY(!result.success);
    // Only the start of the message is fixed. The reason after the colon may be reworded without
    // breaking this test.
    QVERIFY2(result.message.startsWith(QStringLiteral("No se pudieron escribir las etiquetas de fake.mp3: ")),
             qPrintable(result.message));
    QCOMPARE(listing(QFileInfo(fake).path()), before);
    QCOMPARE(file_bytes(fake), QByteArray("just some words, not an MP3\n"));

    // An output folder that does not exist is not created.
    const QString path = fresh_copy(QStringLiteral("covered.mp3"));
    const QByteArray bytes = file_bytes(path);
    const QString elsewhere = QFileInfo(path).path() + QStringLiteral("/no such folder/out.mp3");
    result = engine.write_tags(path, TagEdit{.title = QStringLiteral("x")}, elsewhere);
    QVERIFY(!result.success);
    QCOMPARE(result.message,
             QStringLiteral("No se pudo guardar %1: su carpeta no existe. El archivo de destino no se modificó.")
                 .arg(elsewhere));
    // path() of the target is the missing folder itself, so this shows that the engine did not
    // create it on the way to failing.
    QVERIFY(!QFileInfo::exists(QFileInfo(elsewhere).path()));
    QCOMPARE(file_bytes(path), bytes);
    QCOMPARE(listing(QFileInfo(path).path()), QStringList{QStringLiteral("covered.mp3")});
}

// The steps build on one another with the same two files: refused target, refused alias of the
// input, permitted overwrite, then a write in place. The input must keep its original bytes until
// that last step.
void MetadataEngineTest::output_elsewhere_respects_overwrite()
{
    MetadataEngine engine(m_manager);
    const QString path = fresh_copy(QStringLiteral("tone.flac"));
    const QString folder = QFileInfo(path).path();
    const QByteArray input_bytes = file_bytes(path);
    const QString target = folder + QStringLiteral("/tagged copy.flac");
    // Creates the target beforehand, so that the first write meets an existing file. That call
    // leaves out the overwrite argument, which has to mean no overwriting.
    QFile::copy(QDir(m_sources).filePath(QStringLiteral("tone.flac")), target);
    const QByteArray target_bytes = file_bytes(target);
    const TagEdit tags{.title = QStringLiteral("Copy")};

    ProcessingResult result = engine.write_tags(path, tags, target);
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("El archivo ya existe: ") + target);
    QCOMPARE(file_bytes(target), target_bytes);

    // The same file written in another form of its path counts as elsewhere.
    const QString other_form = folder + QStringLiteral("/./tone.flac");
    result = engine.write_tags(path, tags, other_form);
    // "folder/./tone.flac" and "folder/tone.flac" are one file but different strings. The write
    // counts as in place only when the output is given as the input is, so this form meets the
    // rule against overwriting.
    QCOMPARE(result.message, QStringLiteral("El archivo ya existe: ") + other_form);

    result = engine.write_tags(path, tags, target, true);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.output_path, target);
    QCOMPARE(engine.read_metadata(target)->title, QStringLiteral("Copy"));
    // Writing elsewhere must leave the input as it was, even though the output is made from it.
    QCOMPARE(file_bytes(path), input_bytes);

    // In place never collides, overwrite or not.
    result = engine.write_tags(path, tags, path, false);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(engine.read_metadata(path)->title, QStringLiteral("Copy"));
    // The listing is sorted by name, so "tagged copy.flac" comes before "tone.flac".
    QCOMPARE(listing(folder), (QStringList{QStringLiteral("tagged copy.flac"), QStringLiteral("tone.flac")}));
}

// A successful single write reports exactly once, with 100 and the file name without its folder. A
// refused one does not report at all.
void MetadataEngineTest::single_write_reports_once_at_the_end()
{
    MetadataEngine engine(m_manager);
    const QString path = fresh_copy(QStringLiteral("tone.opus"), QStringLiteral("voice memo.opus"));
    QList<QPair<int, QString>> reports;
    const ProgressCallback record = [&](int percent, const QString &message) { reports.append({percent, message}); };

    QVERIFY(engine.write_tags(path, TagEdit{.title = QStringLiteral("t")}, {}, false, record).success);
    QCOMPARE(reports, (QList<QPair<int, QString>>{{100, QStringLiteral("voice memo.opus")}}));

    reports.clear();
    // Adding ".gone" gives a path that does not exist, so the write fails before there is any
    // progress to report.
    QVERIFY(!engine.write_tags(path + QStringLiteral(".gone"), TagEdit{}, {}, false, record).success);
    QVERIFY(reports.isEmpty());
}

// Each row gives the input files and the expected summary. Success means that at least one file
// was written, so a partly failed batch still counts as success, while an empty list does not.
void MetadataEngineTest::batch_reports_each_file_and_summarises_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("completed");
    QTest::addColumn<QStringList>("errors");
    // Lists one value per finished file, though the test compares only the last one and otherwise
    // just requires that the numbers do not fall.
    QTest::addColumn<QList<int>>("percents");

    // Percentages are rounded down: 1 of 3 files gives 33, 2 of 3 gives 66 and 3 of 3 gives 100.
    QTest::newRow("all written") << QStringList{QStringLiteral("tone.mp3"), QStringLiteral("tone.ogg"),
                                                QStringLiteral("tone.m4a")}
                                 << QStringLiteral("Metadatos actualizados en 3 archivo(s)") << true << 3
                                 << QStringList{} << QList<int>{33, 66, 100};
    // Errors start with the file's name in the batch. It is f2.wma here because the test numbers
    // its copies from 1 in input order.
    QTest::newRow("second fails") << QStringList{QStringLiteral("tone.flac"), QStringLiteral("tone.wma")}
                                  << QStringLiteral("Completados: 1, Fallidos: 1") << true << 1
                                  << QStringList{QStringLiteral("f2.wma: Formato no soportado para escritura de metadatos: .wma")}
                                  << QList<int>{50, 100};
    QTest::newRow("none written") << QStringList{QStringLiteral("tone.wma")}
                                  << QStringLiteral("No se pudo actualizar los metadatos") << false << 0
                                  << QStringList{QStringLiteral("f1.wma: Formato no soportado para escritura de metadatos: .wma")}
                                  << QList<int>{100};
    QTest::newRow("wav among others") << QStringList{QStringLiteral("tone.wav"), QStringLiteral("tone.opus")}
                                      << QStringLiteral("Metadatos actualizados en 2 archivo(s)") << true << 2
                                      << QStringList{} << QList<int>{50, 100};
    // With nothing to do the message still has the form used for success, with a count of 0, but
    // success is false and no progress is reported.
    QTest::newRow("empty list") << QStringList{} << QStringLiteral("Metadatos actualizados en 0 archivo(s)") << false
                                << 0 << QStringList{} << QList<int>{};
}

void MetadataEngineTest::batch_reports_each_file_and_summarises()
{
    QFETCH(QStringList, sources);
    QFETCH(QString, message);
    QFETCH(bool, success);
    QFETCH(int, completed);
    QFETCH(QStringList, errors);
    QFETCH(QList<int>, percents);

    QStringList files;
    // Names the copies f1, f2 and so on, keeping each source's extension: tone.ogg in second place
    // becomes f2.ogg. The expected error texts depend on this numbering.
    for (const QString &source : sources)
        files << fresh_copy(source, QStringLiteral("f%1.").arg(files.size() + 1) + QFileInfo(source).suffix());

    // The callback fills these lists without a lock, so the test depends on its calls not
    // overlapping and on none arriving after write_tags_batch has returned.
    QList<int> seen_percents;
    QStringList seen_messages;
    MetadataEngine engine(m_manager);
    const ProcessingResult result =
        engine.write_tags_batch(files, TagEdit{.artist = QStringLiteral("Batch")}, [&](int p, const QString &m) {
            seen_percents << p;
            seen_messages << m;
        });

    QCOMPARE(result.message, message);
    QCOMPARE(result.success, success);
    QCOMPARE(result.files_completed, completed);
    // Every file is either written or failed here; nothing is cancelled, so the two counts add up
    // to the size of the list.
    QCOMPARE(result.files_failed, int(files.size()) - completed);
    QCOMPARE(result.errors, errors);
    QVERIFY(result.output_path.isEmpty());
    // There must be one entry per input, in the order of the input list, whatever order the files
    // were finished in.
    QCOMPARE(result.files.size(), files.size());
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(result.files.at(i).input, files.at(i));
    // Progress goes forward only and ends at 100 with every file done.
    for (qsizetype i = 1; i < seen_percents.size(); ++i)
        QVERIFY2(seen_percents.at(i) >= seen_percents.at(i - 1), "progress went backwards");
    // The value -1 stands for "no reports", so that the empty batch can be compared without
    // reading the last element of an empty list.
    QCOMPARE(seen_percents.isEmpty() ? -1 : seen_percents.constLast(), percents.isEmpty() ? -1 : percents.constLast());
    // The last message has the total in both places, for example "3 de 3 terminados", and counts
    // failed files as finished too.
    if (!files.isEmpty())
        QCOMPARE(seen_messages.constLast(), QStringLiteral("%1 de %1 terminados").arg(files.size()));
    // Failed files are compared with their source byte for byte; all the others must carry the new
    // artist, also when another file in the batch failed.
    for (const QString &file : files) {
        if (file.endsWith(QLatin1String(".wma")))
            QCOMPARE(file_bytes(file), file_bytes(QDir(m_sources).filePath(QStringLiteral("tone.wma"))));
        else
            QCOMPARE(tags_of(file).artist, QStringLiteral("Batch"));
    }
}

void MetadataEngineTest::batch_stops_when_cancelled_between_files()
{
    // A batch whose operation was cancelled before it began touches no file
    // and reports each one as cancelled, not failed. (Stopping between two
    // files is the pool's own behaviour, tested with the pool.)
    MetadataEngine engine(m_manager);
    // The two copies lie in different folders, as every fresh_copy call makes a new one.
    const QStringList files{fresh_copy(QStringLiteral("tone.mp3")), fresh_copy(QStringLiteral("tone.flac"))};
    const QByteArray untouched = file_bytes(files.at(1));
    const CancelTokenPtr token = make_cancel_token();
    // Cancelling before the call makes the outcome independent of timing: no file can have been
    // started yet.
    token->cancel();
    int reports = 0;
    const ProcessingResult result = engine.write_tags_batch(
        files, TagEdit{.title = QStringLiteral("c")}, [&](int, const QString &) { ++reports; }, token);

    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QVERIFY(!result.success);
    QCOMPARE(result.files_completed, 0);
    // Cancelled files have their own count and must not be mixed with the failed ones, which stay
    // at 0.
    QCOMPARE(result.files_failed, 0);
    QCOMPARE(result.files_cancelled, 2);
    QCOMPARE(reports, 0);
    QCOMPARE(file_bytes(files.at(1)), untouched);
}

// Gives three files different titles and albums, then sets one genre on all of them. Only the
// genre may end up the same everywhere.
void MetadataEngineTest::batch_changes_only_the_named_field()
{
    MetadataEngine engine(m_manager);
    const QStringList albums{QStringLiteral("Primero"), QStringLiteral("Segundo"), QStringLiteral("Tercero")};
    const QStringList sources{QStringLiteral("tone.mp3"), QStringLiteral("tone.ogg"), QStringLiteral("tone.m4a")};
    QStringList files;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        files << fresh_copy(sources.at(i));
        const ProcessingResult tagged = engine.write_tags(
            files.last(), TagEdit{.title = QStringLiteral("Pista %1").arg(i + 1), .album = albums.at(i)});
        QVERIFY2(tagged.success, qPrintable(tagged.message));
    }

    const ProcessingResult result = engine.write_tags_batch(files, TagEdit{.genre = QStringLiteral("Ambient")});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Metadatos actualizados en 3 archivo(s)"));
    QCOMPARE(result.files_completed, 3);
    QVERIFY(result.errors.isEmpty());
    // Each file is checked against the values of its own position, such as "Pista 1" with
    // "Primero", so tags swapped between files of the batch would be noticed as well as lost ones.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const TagSet read = tags_of(files.at(i));
        QCOMPARE(read.genre, QStringLiteral("Ambient"));
        QCOMPARE(read.album, albums.at(i));
        QCOMPARE(read.title, QStringLiteral("Pista %1").arg(i + 1));
    }
}

// Passes one cancelled token first to a single write and then to a batch. Both must give the same
// message and leave the file and its folder as they were.
void MetadataEngineTest::write_cancelled_before_it_starts_touches_nothing()
{
    MetadataEngine engine(m_manager);
    const QString path = fresh_copy(QStringLiteral("covered.m4a"));
    const QString folder = QFileInfo(path).path();
    const QByteArray bytes = file_bytes(path);
    const CancelTokenPtr token = make_cancel_token();
    token->cancel();
    bool reported = false;

    ProcessingResult result = engine.write_tags(path, TagEdit{.title = QStringLiteral("t")}, {}, false,
                                                [&](int, const QString &) { reported = true; }, token);
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QVERIFY(!reported);

    // The same path may stand here twice because neither entry is ever written.
    result = engine.write_tags_batch({path, path}, TagEdit{.title = QStringLiteral("t")}, {}, token);
    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QCOMPARE(result.files_completed + result.files_failed, 0);

    // A single entry in the folder shows that no temporary file was created and left there by
    // either call.
    QCOMPARE(listing(folder), QStringList{QStringLiteral("covered.m4a")});
    QCOMPARE(file_bytes(path), bytes);
}

void MetadataEngineTest::read_metadata_fills_tag_fields_from_the_tags()
{
    // Tags that FFprobe shows only on the Ogg stream, or under upper-case
    // Vorbis keys in FLAC, reach every field of the record.
    MetadataEngine engine(m_manager);
    for (const char *source : {"tone.ogg", "tone.opus", "tone.flac"}) {
        const QString path = fresh_copy(QString::fromLatin1(source));
        TagEdit edit = full_edit();
        edit.cover_edit = CoverEdit::Replace;
        edit.cover = TagCover{.data = m_cover_jpeg_bytes};
        // Writes with the free function instead of the engine, so that this test depends only on
        // the engine's reading side. An empty return value means success; otherwise it holds the
        // error text.
        QVERIFY(kelvanta::write_tags(path, edit).isEmpty());
        const std::optional<AudioFileInfo> read = engine.read_metadata(path);
        QVERIFY2(read.has_value(), source);
        QCOMPARE(read->title, *edit.title);
        QCOMPARE(read->album, *edit.album);
        QCOMPARE(read->genre, *edit.genre);
        QCOMPARE(read->year, *edit.year);
        QCOMPARE(read->track, *edit.track);
        QVERIFY2(read->has_cover, source);
        // The tones last one second. Half of that is enough to show that the length was filled in
        // along with the tags, without depending on rounding in each format.
        QVERIFY(read->duration > 0.5);
    }
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MetadataEngineTest)
#include "test_metadata_engine.moc"
