#include "core/ffmpeg_manager.h"
#include "core/metadata_engine.h"
#include "support/fake_tools.h"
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

#include <chrono>
#include <thread>

Q_DECLARE_METATYPE(kelvanta::MetadataInfo)

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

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
    return capture(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                              QStringLiteral("-map"), map, QStringLiteral("-c"), QStringLiteral("copy"),
                                              QStringLiteral("-f"), QStringLiteral("md5"), QStringLiteral("-")})
        .trimmed();
}

QJsonObject probe_json(const QString &path)
{
    return QJsonDocument::fromJson(capture(QStringLiteral("ffprobe"),
                                           {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                                            QStringLiteral("json"), QStringLiteral("-show_streams"),
                                            QStringLiteral("-show_format"), path})
                                       .toUtf8())
        .object();
}

QJsonArray streams_of_type(const QString &path, const QString &type)
{
    QJsonArray found;
    for (const auto stream : probe_json(path).value(QStringLiteral("streams")).toArray())
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            found.append(stream);
    return found;
}

// A tag as a reader finds it: in the format's tags, or for OGG and OPUS in
// the first audio stream's.
QString any_tag(const QString &path, const QString &key)
{
    const QJsonObject format_tags =
        probe_json(path).value(QStringLiteral("format")).toObject().value(QStringLiteral("tags")).toObject();
    if (format_tags.contains(key))
        return format_tags.value(key).toString();
    return streams_of_type(path, QStringLiteral("audio"))
        .at(0)
        .toObject()
        .value(QStringLiteral("tags"))
        .toObject()
        .value(key)
        .toString();
}

// Values that a naive command line or parser would break.
MetadataInfo tricky_tags()
{
    return MetadataInfo{.title = QStringLiteral("Noche = día \"en vivo\" 'x'"),
                        .artist = QStringLiteral("Ђорђе 李 🎵"),
                        .album = QStringLiteral("Line one\nLine two"),
                        .genre = QStringLiteral("Rock  &  Roll"),
                        .year = QStringLiteral("2024"),
                        .track = QStringLiteral("7")};
}

}  // namespace

class MetadataEngineTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void supported_fields_follow_the_table_data();
    void supported_fields_follow_the_table();
    void build_args_shapes_data();
    void build_args_shapes();

    void tags_round_trip_data();
    void tags_round_trip();
    void tags_keep_existing_cover_unchanged_data();
    void tags_keep_existing_cover_unchanged();
    void new_cover_replaces_the_old_one_data();
    void new_cover_replaces_the_old_one();
    void aac_takes_tags_but_no_cover();
    void oga_and_upper_case_extensions_are_recognised();

    void refused_inputs_touch_nothing_data();
    void refused_inputs_touch_nothing();
    void missing_cover_is_dropped_and_tags_still_written();
    void ffmpeg_failure_leaves_input_and_folder_alone();
    void output_elsewhere_respects_overwrite();
    void single_write_reports_once_at_the_end();

    void batch_reports_each_file_and_summarises_data();
    void batch_reports_each_file_and_summarises();
    void batch_stops_when_cancelled_between_files();
    void cancelled_or_failed_write_removes_its_temporary_file_data();
    void cancelled_or_failed_write_removes_its_temporary_file();

private:
    // A fresh folder holding a copy of one of the generated sources.
    QString fresh_copy(const QString &source, const QString &name = {});

    QTemporaryDir m_dir;
    QString m_sources;
    QString m_cover_jpeg;
    QString m_cover_png;
    int m_folders = 0;
    FFmpegManager m_manager;
};

void MetadataEngineTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_sources = m_dir.filePath(QStringLiteral("sources"));
    QVERIFY(QDir().mkpath(m_sources));
    QVERIFY(m_manager.available());

    m_cover_jpeg = make_cover_jpeg(m_sources, QStringLiteral("cover.jpg"), 64);
    QVERIFY(!m_cover_jpeg.isEmpty());
    m_cover_png = QDir(m_sources).filePath(QStringLiteral("cover2.png"));
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc=size=48x48:rate=1"), QStringLiteral("-frames:v"),
                              QStringLiteral("1"), m_cover_png}),
             QString());

    for (const char *ext : {"mp3", "flac", "m4a", "aac", "ogg", "opus", "wav"})
        QVERIFY(!make_tone(m_sources, QStringLiteral("tone.") + QLatin1String(ext), 1.0).isEmpty());
    for (const char *ext : {"mp3", "flac", "m4a"}) {
        const QString out = QDir(m_sources).filePath(QStringLiteral("covered.") + QLatin1String(ext));
        QCOMPARE(run_ffmpeg_tool({QStringLiteral("-i"), QDir(m_sources).filePath(QStringLiteral("tone.wav")),
                                  QStringLiteral("-i"), m_cover_jpeg, QStringLiteral("-map"), QStringLiteral("0:a"),
                                  QStringLiteral("-map"), QStringLiteral("1:0"), QStringLiteral("-c:v"),
                                  QStringLiteral("mjpeg"), QStringLiteral("-disposition:v:0"),
                                  QStringLiteral("attached_pic"), QStringLiteral("-metadata"),
                                  QStringLiteral("title=Old title"), out}),
                 QString());
    }
}

QString MetadataEngineTest::fresh_copy(const QString &source, const QString &name)
{
    const QString folder = m_dir.filePath(QStringLiteral("case%1").arg(++m_folders));
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name.isEmpty() ? source : name);
    QFile::copy(QDir(m_sources).filePath(source), target);
    return target;
}

void MetadataEngineTest::supported_fields_follow_the_table_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<bool>("tags");
    QTest::addColumn<bool>("cover");
    QTest::newRow("mp3") << AudioFormat::MP3 << true << true;
    QTest::newRow("flac") << AudioFormat::FLAC << true << true;
    QTest::newRow("m4a") << AudioFormat::M4A << true << true;
    QTest::newRow("aac: tags only, ADTS keeps no picture") << AudioFormat::AAC << true << false;
    QTest::newRow("ogg") << AudioFormat::OGG << true << false;
    QTest::newRow("opus") << AudioFormat::OPUS << true << false;
    QTest::newRow("wav: nothing") << AudioFormat::WAV << false << false;
}

void MetadataEngineTest::supported_fields_follow_the_table()
{
    QFETCH(AudioFormat, format);
    QFETCH(bool, tags);
    QFETCH(bool, cover);
    const QMap<QString, bool> row = MetadataEngine::get_supported_fields(format);
    QCOMPARE(row.size(), 7);
    for (const QString &field : METADATA_FIELDS)
        QVERIFY2(row.contains(field) && row.value(field) == (field == QLatin1String("cover") ? cover : tags),
                 qPrintable(field));
    QVERIFY(MetadataEngine::get_supported_fields(static_cast<AudioFormat>(42)).isEmpty());
    QCOMPARE(EXT_TO_FORMAT.value(QStringLiteral(".oga")), AudioFormat::OGG);
    QVERIFY(!EXT_TO_FORMAT.contains(QStringLiteral(".wma")));
}

void MetadataEngineTest::build_args_shapes_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<MetadataInfo>("metadata");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QStringList>("expected");

    const QString cover = QStringLiteral(KELVANTA_TEST_SOURCE_DIR "/core/test_metadata_engine.cpp");  // any existing file
    const QStringList keep_pictures{QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-map"),
                                    QStringLiteral("0:v?"), QStringLiteral("-map"), QStringLiteral("-0:V"),
                                    QStringLiteral("-c"), QStringLiteral("copy")};
    const QStringList audio_only{QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-c:a"),
                                 QStringLiteral("copy")};
    const QStringList new_cover{QStringLiteral("-map"),   QStringLiteral("0:a"),   QStringLiteral("-map"),
                                QStringLiteral("1:0"),    QStringLiteral("-c:a"),  QStringLiteral("copy"),
                                QStringLiteral("-c:v"),   QStringLiteral("mjpeg"), QStringLiteral("-disposition:v:0"),
                                QStringLiteral("attached_pic")};
    const QString in = QStringLiteral("/m/a b.mp3");
    const QString tmp = QStringLiteral("/m/.a b.0123abcd.tmp.mp3");

    QTest::newRow("nothing to write: streams copied, pictures kept")
        << in << MetadataInfo{} << tmp << (QStringList{QStringLiteral("-i"), in} + keep_pictures + QStringList{tmp});
    QTest::newRow("year becomes date, values passed whole")
        << in << MetadataInfo{.title = QStringLiteral("a = b \"c\"\nd"), .year = QStringLiteral("2024")} << tmp
        << (QStringList{QStringLiteral("-i"), in, QStringLiteral("-metadata"), QStringLiteral("title=a = b \"c\"\nd"),
                        QStringLiteral("-metadata"), QStringLiteral("date=2024")} +
            keep_pictures + QStringList{tmp});
    QTest::newRow("tags and cover: inputs, tags, mapping, temp")
        << in << MetadataInfo{.artist = QStringLiteral("X"), .track = QStringLiteral("3"), .cover_path = cover}
        << tmp
        << (QStringList{QStringLiteral("-i"), in, QStringLiteral("-i"), cover, QStringLiteral("-metadata"),
                        QStringLiteral("artist=X"), QStringLiteral("-metadata"), QStringLiteral("track=3")} +
            new_cover + QStringList{tmp});
    QTest::newRow("cover that does not exist is left out")
        << in << MetadataInfo{.cover_path = QStringLiteral("/no/such/cover.jpg")} << tmp
        << (QStringList{QStringLiteral("-i"), in} + keep_pictures + QStringList{tmp});
    QTest::newRow("ogg: no cover, audio only")
        << QStringLiteral("/m/x.OGA") << MetadataInfo{.genre = QStringLiteral("G"), .cover_path = cover}
        << QStringLiteral("/m/.x.1.tmp.OGA")
        << (QStringList{QStringLiteral("-i"), QStringLiteral("/m/x.OGA"), QStringLiteral("-metadata"),
                        QStringLiteral("genre=G")} +
            audio_only + QStringList{QStringLiteral("/m/.x.1.tmp.OGA")});
    QTest::newRow("aac: no cover, tags in an ID3v2 header")
        << QStringLiteral("/m/x.aac") << MetadataInfo{.album = QStringLiteral("A"), .cover_path = cover}
        << QStringLiteral("/m/.x.1.tmp.aac")
        << (QStringList{QStringLiteral("-i"), QStringLiteral("/m/x.aac"), QStringLiteral("-metadata"),
                        QStringLiteral("album=A")} +
            audio_only +
            QStringList{QStringLiteral("-write_id3v2"), QStringLiteral("1"), QStringLiteral("/m/.x.1.tmp.aac")});
}

void MetadataEngineTest::build_args_shapes()
{
    QFETCH(QString, input);
    QFETCH(MetadataInfo, metadata);
    QFETCH(QString, temp);
    QFETCH(QStringList, expected);
    QCOMPARE(MetadataEngine::_build_args(input, metadata, temp), expected);
}

void MetadataEngineTest::tags_round_trip_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("stream_tags");  // OGG and OPUS keep tags on the stream
    QTest::newRow("mp3") << QStringLiteral("tone.mp3") << false;
    QTest::newRow("flac") << QStringLiteral("tone.flac") << false;
    QTest::newRow("m4a") << QStringLiteral("tone.m4a") << false;
    QTest::newRow("aac") << QStringLiteral("tone.aac") << false;
    QTest::newRow("ogg") << QStringLiteral("tone.ogg") << true;
    QTest::newRow("opus") << QStringLiteral("tone.opus") << true;
}

void MetadataEngineTest::tags_round_trip()
{
    QFETCH(QString, source);
    QFETCH(bool, stream_tags);
    const QString path = fresh_copy(source);
    const QString audio_before = packets_md5(path, QStringLiteral("0:a"));
    const MetadataInfo tags = tricky_tags();

    MetadataEngine engine(m_manager);
    const ProcessingResult result = engine.write_metadata(path, tags);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Metadatos actualizados correctamente"));
    QCOMPARE(result.output_path, path);
    QCOMPARE(result.files_completed, 1);
    QCOMPARE(listing(QFileInfo(path).path()), QStringList{source});
    QCOMPARE(packets_md5(path, QStringLiteral("0:a")), audio_before);

    if (stream_tags) {
        const QJsonObject read =
            streams_of_type(path, QStringLiteral("audio")).at(0).toObject().value(QStringLiteral("tags")).toObject();
        QCOMPARE(read.value(QStringLiteral("title")).toString(), tags.title);
        QCOMPARE(read.value(QStringLiteral("artist")).toString(), tags.artist);
        QCOMPARE(read.value(QStringLiteral("album")).toString(), tags.album);
        QCOMPARE(read.value(QStringLiteral("genre")).toString(), tags.genre);
        QCOMPARE(read.value(QStringLiteral("date")).toString(), tags.year);
        QCOMPARE(read.value(QStringLiteral("track")).toString(), tags.track);
    } else {
        const std::optional<AudioFileInfo> read = engine.read_metadata(path);
        QVERIFY(read.has_value());
        QCOMPARE(read->title, tags.title);
        QCOMPARE(read->artist, tags.artist);
        QCOMPARE(read->album, tags.album);
        QCOMPARE(read->genre, tags.genre);
        QCOMPARE(read->year, tags.year);
        QCOMPARE(read->track, tags.track);
    }

    // A second write with only one field leaves the others as they were.
    QVERIFY(engine.write_metadata(path, MetadataInfo{.genre = QStringLiteral("Jazz")}).success);
    if (!stream_tags) {
        const std::optional<AudioFileInfo> read = engine.read_metadata(path);
        QVERIFY(read.has_value());
        QCOMPARE(read->genre, QStringLiteral("Jazz"));
        QCOMPARE(read->title, tags.title);
        QCOMPARE(read->year, tags.year);
    }
}

void MetadataEngineTest::tags_keep_existing_cover_unchanged_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("mp3") << QStringLiteral("covered.mp3");
    QTest::newRow("flac") << QStringLiteral("covered.flac");
    QTest::newRow("m4a") << QStringLiteral("covered.m4a");
}

void MetadataEngineTest::tags_keep_existing_cover_unchanged()
{
    QFETCH(QString, source);
    const QString path = fresh_copy(source);
    const QString audio_before = packets_md5(path, QStringLiteral("0:a"));
    const QString picture_before = packets_md5(path, QStringLiteral("0:v"));
    QVERIFY(!picture_before.isEmpty());

    MetadataEngine engine(m_manager);
    const ProcessingResult result = engine.write_metadata(path, MetadataInfo{.artist = QStringLiteral("New artist")});
    QVERIFY2(result.success, qPrintable(result.message));

    const QJsonArray pictures = streams_of_type(path, QStringLiteral("video"));
    QCOMPARE(pictures.size(), 1);
    const QJsonObject picture = pictures.at(0).toObject();
    QCOMPARE(picture.value(QStringLiteral("codec_name")).toString(), QStringLiteral("mjpeg"));
    QCOMPARE(picture.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt(), 1);
    QCOMPARE(packets_md5(path, QStringLiteral("0:v")), picture_before);
    QCOMPARE(packets_md5(path, QStringLiteral("0:a")), audio_before);

    const std::optional<AudioFileInfo> read = engine.read_metadata(path);
    QVERIFY(read.has_value());
    QVERIFY(read->has_cover);
    QCOMPARE(read->artist, QStringLiteral("New artist"));
    QCOMPARE(read->title, QStringLiteral("Old title"));
}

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
    const ProcessingResult result = engine.write_metadata(
        path, MetadataInfo{.title = QStringLiteral("With cover"), .cover_path = m_cover_png});
    QVERIFY2(result.success, qPrintable(result.message));

    // The 48-pixel PNG arrives as a JPEG attached picture; the 64-pixel one is gone.
    const QJsonArray pictures = streams_of_type(path, QStringLiteral("video"));
    QCOMPARE(pictures.size(), 1);
    const QJsonObject picture = pictures.at(0).toObject();
    QCOMPARE(picture.value(QStringLiteral("codec_name")).toString(), QStringLiteral("mjpeg"));
    QCOMPARE(picture.value(QStringLiteral("width")).toInt(), 48);
    QCOMPARE(picture.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt(), 1);
    QCOMPARE(packets_md5(path, QStringLiteral("0:a")), audio_before);

    const std::optional<AudioFileInfo> read = engine.read_metadata(path);
    QVERIFY(read.has_value());
    QVERIFY(read->has_cover);
    QCOMPARE(read->title, QStringLiteral("With cover"));
}

void MetadataEngineTest::aac_takes_tags_but_no_cover()
{
    const QString path = fresh_copy(QStringLiteral("tone.aac"));
    MetadataEngine engine(m_manager);
    const ProcessingResult result =
        engine.write_metadata(path, MetadataInfo{.title = QStringLiteral("Raw stream"), .cover_path = m_cover_jpeg});
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(streams_of_type(path, QStringLiteral("video")).isEmpty());
    const std::optional<AudioFileInfo> read = engine.read_metadata(path);
    QVERIFY(read.has_value());
    QCOMPARE(read->title, QStringLiteral("Raw stream"));
    QCOMPARE(read->codec, QStringLiteral("aac"));
    QVERIFY(qAbs(read->duration - probe_duration(QDir(m_sources).filePath(QStringLiteral("tone.aac")))) < 0.05);
}

void MetadataEngineTest::oga_and_upper_case_extensions_are_recognised()
{
    MetadataEngine engine(m_manager);
    const QString oga = fresh_copy(QStringLiteral("tone.ogg"), QStringLiteral("clip.oga"));
    ProcessingResult result =
        engine.write_metadata(oga, MetadataInfo{.title = QStringLiteral("Oga"), .cover_path = m_cover_jpeg});
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(streams_of_type(oga, QStringLiteral("video")).isEmpty());
    QCOMPARE(any_tag(oga, QStringLiteral("title")), QStringLiteral("Oga"));

    const QString upper = fresh_copy(QStringLiteral("tone.mp3"), QStringLiteral("song.MP3"));
    result = engine.write_metadata(upper, MetadataInfo{.album = QStringLiteral("Upper")});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(engine.read_metadata(upper)->album, QStringLiteral("Upper"));
}

void MetadataEngineTest::refused_inputs_touch_nothing_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");  // %1: the input path
    QTest::newRow("wav") << QStringLiteral("tone.wav") << QStringLiteral("a.wav")
                         << QStringLiteral("El formato wav no soporta escritura de metadatos");
    QTest::newRow("wma") << QStringLiteral("tone.mp3") << QStringLiteral("a.wma")
                         << QStringLiteral("Formato no soportado para escritura de metadatos: .wma");
    QTest::newRow("no extension") << QStringLiteral("tone.mp3") << QStringLiteral("noext")
                                  << QStringLiteral("Formato no soportado para escritura de metadatos: ");
    QTest::newRow("dot file has no extension") << QStringLiteral("tone.mp3") << QStringLiteral(".mp3")
                                               << QStringLiteral("Formato no soportado para escritura de metadatos: ");
    QTest::newRow("missing input") << QString() << QStringLiteral("gone.mp3")
                                   << QStringLiteral("Archivo no encontrado: %1");
    QTest::newRow("folder as input") << QString() << QStringLiteral("folder.mp3")
                                     << QStringLiteral("Archivo no encontrado: %1");
}

void MetadataEngineTest::refused_inputs_touch_nothing()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QString path = fresh_copy(source.isEmpty() ? QStringLiteral("tone.mp3") : source, name);
    if (source.isEmpty()) {
        QFile::remove(path);
        if (name == QLatin1String("folder.mp3"))
            QVERIFY(QDir().mkpath(path));
    }
    const QString folder = QFileInfo(path).path();
    const QStringList before = listing(folder);
    const QByteArray bytes = file_bytes(path);

    MetadataEngine engine(m_manager);
    const ProcessingResult result = engine.write_metadata(path, tricky_tags());
    QVERIFY(!result.success);
    QCOMPARE(result.message, expected.contains(QLatin1String("%1")) ? expected.arg(path) : expected);
    QCOMPARE(result.files_completed, 0);
    QCOMPARE(listing(folder), before);
    QCOMPARE(file_bytes(path), bytes);
}

void MetadataEngineTest::missing_cover_is_dropped_and_tags_still_written()
{
    const QString path = fresh_copy(QStringLiteral("tone.mp3"));
    MetadataEngine engine(m_manager);
    const ProcessingResult result = engine.write_metadata(
        path, MetadataInfo{.title = QStringLiteral("No picture"),
                           .cover_path = QFileInfo(path).path() + QStringLiteral("/missing cover.jpg")});
    QVERIFY2(result.success, qPrintable(result.message));
    const std::optional<AudioFileInfo> read = engine.read_metadata(path);
    QVERIFY(read.has_value());
    QCOMPARE(read->title, QStringLiteral("No picture"));
    QVERIFY(!read->has_cover);
}

void MetadataEngineTest::ffmpeg_failure_leaves_input_and_folder_alone()
{
    MetadataEngine engine(m_manager);

    // Not audio at all, although named so.
    const QString fake = fresh_copy(QStringLiteral("cover.jpg"), QStringLiteral("fake.mp3"));
    QFile text(fake);
    QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    text.write("just some words, not an MP3\n");
    text.close();
    const QStringList before = listing(QFileInfo(fake).path());
    ProcessingResult result = engine.write_metadata(fake, MetadataInfo{.title = QStringLiteral("x")});
    QVERIFY(!result.success);
    QVERIFY2(result.message.startsWith(QStringLiteral("Error al escribir metadatos: ")), qPrintable(result.message));
    QVERIFY(result.message.size() <= QStringLiteral("Error al escribir metadatos: ").size() + 500);
    QCOMPARE(listing(QFileInfo(fake).path()), before);
    QCOMPARE(file_bytes(fake), QByteArray("just some words, not an MP3\n"));

    // An output folder that does not exist is not created.
    const QString path = fresh_copy(QStringLiteral("covered.mp3"));
    const QByteArray bytes = file_bytes(path);
    const QString elsewhere = QFileInfo(path).path() + QStringLiteral("/no such folder/out.mp3");
    result = engine.write_metadata(path, MetadataInfo{.title = QStringLiteral("x")}, elsewhere);
    QVERIFY(!result.success);
    QVERIFY2(result.message.startsWith(QStringLiteral("Error al escribir metadatos: ")), qPrintable(result.message));
    QVERIFY(!QFileInfo::exists(QFileInfo(elsewhere).path()));
    QCOMPARE(file_bytes(path), bytes);
    QCOMPARE(listing(QFileInfo(path).path()), QStringList{QStringLiteral("covered.mp3")});
}

void MetadataEngineTest::output_elsewhere_respects_overwrite()
{
    MetadataEngine engine(m_manager);
    const QString path = fresh_copy(QStringLiteral("tone.flac"));
    const QString folder = QFileInfo(path).path();
    const QByteArray input_bytes = file_bytes(path);
    const QString target = folder + QStringLiteral("/tagged copy.flac");
    QFile::copy(QDir(m_sources).filePath(QStringLiteral("tone.flac")), target);
    const QByteArray target_bytes = file_bytes(target);
    const MetadataInfo tags{.title = QStringLiteral("Copy")};

    ProcessingResult result = engine.write_metadata(path, tags, target);
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("El archivo ya existe: ") + target);
    QCOMPARE(file_bytes(target), target_bytes);

    // The same file written in another form of its path counts as elsewhere.
    const QString other_form = folder + QStringLiteral("/./tone.flac");
    result = engine.write_metadata(path, tags, other_form);
    QCOMPARE(result.message, QStringLiteral("El archivo ya existe: ") + other_form);

    result = engine.write_metadata(path, tags, target, true);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.output_path, target);
    QCOMPARE(engine.read_metadata(target)->title, QStringLiteral("Copy"));
    QCOMPARE(file_bytes(path), input_bytes);

    // In place never collides, overwrite or not.
    result = engine.write_metadata(path, tags, path, false);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(engine.read_metadata(path)->title, QStringLiteral("Copy"));
    QCOMPARE(listing(folder), (QStringList{QStringLiteral("tagged copy.flac"), QStringLiteral("tone.flac")}));
}

void MetadataEngineTest::single_write_reports_once_at_the_end()
{
    MetadataEngine engine(m_manager);
    const QString path = fresh_copy(QStringLiteral("tone.opus"), QStringLiteral("voice memo.opus"));
    QList<QPair<int, QString>> reports;
    const ProgressCallback record = [&](int percent, const QString &message) { reports.append({percent, message}); };

    QVERIFY(engine.write_metadata(path, MetadataInfo{.title = QStringLiteral("t")}, {}, false, record).success);
    QCOMPARE(reports, (QList<QPair<int, QString>>{{100, QStringLiteral("voice memo.opus")}}));

    reports.clear();
    QVERIFY(!engine.write_metadata(path + QStringLiteral(".gone"), MetadataInfo{}, {}, false, record).success);
    QVERIFY(reports.isEmpty());
}

void MetadataEngineTest::batch_reports_each_file_and_summarises_data()
{
    QTest::addColumn<QStringList>("sources");  // empty entry: a missing file
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("completed");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QList<int>>("percents");

    QTest::newRow("all written") << QStringList{QStringLiteral("tone.mp3"), QStringLiteral("tone.ogg"),
                                                QStringLiteral("tone.m4a")}
                                 << QStringLiteral("Metadatos actualizados en 3 archivo(s)") << true << 3
                                 << QStringList{} << QList<int>{33, 66, 100};
    QTest::newRow("second fails") << QStringList{QStringLiteral("tone.flac"), QStringLiteral("tone.wav")}
                                  << QStringLiteral("Completados: 1, Fallidos: 1") << true << 1
                                  << QStringList{QStringLiteral("f2.wav: El formato wav no soporta escritura de metadatos")}
                                  << QList<int>{50, 100};
    QTest::newRow("none written") << QStringList{QStringLiteral("tone.wav")}
                                  << QStringLiteral("No se pudo actualizar los metadatos") << false << 0
                                  << QStringList{QStringLiteral("f1.wav: El formato wav no soporta escritura de metadatos")}
                                  << QList<int>{100};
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
    for (const QString &source : sources)
        files << fresh_copy(source, QStringLiteral("f%1.").arg(files.size() + 1) + QFileInfo(source).suffix());

    QList<int> seen_percents;
    QStringList seen_messages;
    MetadataEngine engine(m_manager);
    const ProcessingResult result =
        engine.write_metadata_batch(files, MetadataInfo{.artist = QStringLiteral("Batch")}, [&](int p, const QString &m) {
            seen_percents << p;
            seen_messages << m;
        });

    QCOMPARE(result.message, message);
    QCOMPARE(result.success, success);
    QCOMPARE(result.files_completed, completed);
    QCOMPARE(result.files_failed, int(files.size()) - completed);
    QCOMPARE(result.errors, errors);
    QVERIFY(result.output_path.isEmpty());
    QCOMPARE(seen_percents, percents);
    for (int i = 0; i < seen_messages.size(); ++i)
        QCOMPARE(seen_messages.at(i), QStringLiteral("[%1/%2]").arg(i + 1).arg(files.size()));
    for (const QString &file : files) {
        QCOMPARE(any_tag(file, QStringLiteral("artist")) == QLatin1String("Batch"),
                 !file.endsWith(QLatin1String(".wav")));
    }
}

void MetadataEngineTest::batch_stops_when_cancelled_between_files()
{
    MetadataEngine engine(m_manager);
    const QStringList files{fresh_copy(QStringLiteral("tone.mp3")), fresh_copy(QStringLiteral("tone.flac")),
                            fresh_copy(QStringLiteral("tone.m4a"))};
    const QByteArray untouched = file_bytes(files.at(1));
    int reports = 0;
    const ProcessingResult result =
        engine.write_metadata_batch(files, MetadataInfo{.title = QStringLiteral("c")}, [&](int, const QString &) {
            ++reports;
            m_manager.cancel();  // as the cancel button would, right after the first file
        });
    m_manager.reset_cancel();

    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QVERIFY(result.success);  // one file was written before the stop
    QCOMPARE(result.files_completed, 1);
    QCOMPARE(result.files_failed, 0);
    QCOMPARE(reports, 1);
    QCOMPARE(file_bytes(files.at(1)), untouched);
    QCOMPARE(engine.read_metadata(files.at(0))->title, QStringLiteral("c"));
}

void MetadataEngineTest::cancelled_or_failed_write_removes_its_temporary_file_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled while FFmpeg writes") << true << QByteArray("exec sleep 30\n") << "Operación cancelada";
    QTest::newRow("FFmpeg fails after starting its output")
        << false << QByteArray("echo 'Invalid argument' >&2\nexit 1\n") << "Error al escribir metadatos: Invalid argument";
    QTest::newRow("the disk fills up")
        << false << QByteArray("echo 'No space left on device' >&2\nexit 1\n")
        << "No queda espacio en el disco para escribir covered.m4a; el archivo de destino no se modificó.";
}

// The real FFmpeg finishes a tag write too fast to be caught in the middle, so
// a stand-in starts the temporary output and then hangs or fails.
void MetadataEngineTest::cancelled_or_failed_write_removes_its_temporary_file()
{
    QFETCH(bool, cancel);
    QFETCH(QByteArray, ending);
    QFETCH(QString, message);
    QTemporaryDir tools;
    QVERIFY(tools.isValid());
    const QByteArray run_body = QByteArray("for last in \"$@\"; do :; done\nprintf partial > \"$last\"\n") + ending;
    QVERIFY(!write_fake_ffmpeg(tools.path(), FakeFfmpeg{.run_body = run_body}).isEmpty());
    QVERIFY(!write_fake_ffprobe(tools.path()).isEmpty());
    FFmpegManager stand_in;
    {
        const ScopedEnv tool_folder("KELVANTA_FFMPEG_DIR", QFile::encodeName(tools.path()));
        QVERIFY(stand_in.available());
    }
    QVERIFY(stand_in.ffmpeg_path().startsWith(tools.path()));

    const QString path = fresh_copy(QStringLiteral("covered.m4a"));
    const QString folder = QFileInfo(path).path();
    const QByteArray bytes = file_bytes(path);

    std::atomic<bool> done{false};
    std::thread canceller([&] {
        // Cancel only once the stand-in has started writing its output.
        while (!done && listing(folder).size() < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (cancel)
            stand_in.cancel();
    });
    MetadataEngine engine(stand_in);
    const ProcessingResult result = engine.write_metadata(path, MetadataInfo{.title = QStringLiteral("t")});
    done = true;
    canceller.join();

    QVERIFY(!result.success);
    QCOMPARE(result.message, message);
    QCOMPARE(listing(folder), QStringList{QStringLiteral("covered.m4a")});
    QCOMPARE(file_bytes(path), bytes);
}

QTEST_GUILESS_MAIN(MetadataEngineTest)
#include "test_metadata_engine.moc"
