/*
 * Runs a ProbeService against media files and compares the returned format, stream, tag, duration
 * and cover data with known values. The first tests share one set of media, generated once before
 * any test runs, and one manager for the real tools. The later ones fill a temporary folder with
 * shell scripts posing as the tools, open a ScopedToolFolder on it, and then build their own
 * manager and service, in that order. Those scripts print prepared answers and leave traces on
 * disk, from which a test can tell how often, or whether, a tool was run.
 */
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "support/fake_tools.h"
#include "support/media.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvanta;
using namespace kelvanta::test;

// Probing with the real FFprobe on generated media, and with a fake FFprobe
// for answers the real one never gives (N/A durations, garbage, odd tags).
class ProbeServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Qt Test pairs functions by name: the one ending in _data runs first and supplies the rows,
    // then its partner runs once per row. Rename both together, or the partner loses its rows.
    void probe_audio_reads_format_stream_and_tags_of_tagged_files_data();
    void probe_audio_reads_format_stream_and_tags_of_tagged_files();
    void probe_audio_reports_a_file_without_cover();
    void probing_refuses_unusable_paths_data();
    void probing_refuses_unusable_paths();
    void probe_video_counts_positions_among_all_streams();
    void get_audio_streams_uses_each_streams_own_index();
    void extract_cover_image_copies_the_picture_unchanged();
    void extract_cover_image_runs_nothing_without_a_cover();

    void probe_audio_follows_json_rules_data();
    void probe_audio_follows_json_rules();
    void unconvertible_values_fail_the_three_probes_data();
    void unconvertible_values_fail_the_three_probes();
    void get_duration_falls_back_to_the_plain_query_data();
    void get_duration_falls_back_to_the_plain_query();

private:
    // A fake ffprobe answering JSON queries with `json` and plain ones with
    // `plain`, logging each call's arguments to calls.log.
    void install_fake_probe(const QTemporaryDir &dir, const QByteArray &json, const QByteArray &plain);
    // Gives the logged argument lines in call order, or an empty list when no call has been
    // logged.
    static QStringList calls(const QTemporaryDir &dir);

    FFmpegManager m_ffmpeg;  // the real tools, detected once for the whole run
    // Lives as long as the test object, so the generated files stay available to each test and are
    // deleted at the end of the run.
    QTemporaryDir m_media;
    QString m_cover;
    QString m_tagged_mp3;
    QString m_tagged_m4a;
    // Mono, 22050 Hz, 1.5 seconds, with a space in its name. The tests with fake tools also pass
    // it as the input path: its contents don't matter there, but the file must exist, since a
    // missing path is refused before the fake's answer could count.
    QString m_plain_wav;
    QString m_video;
    QString m_silent_video;
};

// Qt Test calls this once before the other tests and before their data functions, so rows may
// already use the member paths. If a check fails here, the remaining tests are not run.
void ProbeServiceTest::initTestCase()
{
    QVERIFY(m_media.isValid());
    const QString dir = m_media.path();
    m_cover = make_cover_jpeg(dir, QStringLiteral("cover.jpg"));
    // The accented letters make an encoding slip in either container show up as a failed tag
    // comparison.
    const QMap<QString, QString> tags{{QStringLiteral("title"), QStringLiteral("Canción ü")},
                                      {QStringLiteral("artist"), QStringLiteral("Ärtist")},
                                      {QStringLiteral("album"), QStringLiteral("Álbum")},
                                      {QStringLiteral("genre"), QStringLiteral("Jazz")},
                                      {QStringLiteral("date"), QStringLiteral("2021")},
                                      {QStringLiteral("track"), QStringLiteral("7")}};
    m_tagged_mp3 = make_tagged_audio(dir, QStringLiteral("tagged.mp3"), 2.0, tags, m_cover);
    m_tagged_m4a = make_tagged_audio(dir, QStringLiteral("tagged.m4a"), 2.0, tags, m_cover);
    m_plain_wav = make_tone(dir, QStringLiteral("plain tone.wav"), 1.5, 440, 22050, 1);
    m_video = make_video_two_tracks(dir, QStringLiteral("two tracks.mp4"));
    m_silent_video = make_video_without_audio(dir, QStringLiteral("silent.mp4"));
    // The media helpers return a path, and an empty one counts as failure. Stopping here avoids a
    // series of misleading probe errors later.
    for (const QString &made : {m_cover, m_tagged_mp3, m_tagged_m4a, m_plain_wav, m_video, m_silent_video})
        QVERIFY2(!made.isEmpty(), "test media could not be generated");
}

void ProbeServiceTest::probe_audio_reads_format_stream_and_tags_of_tagged_files_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("format_name");
    QTest::addColumn<QString>("codec");
    QTest::newRow("mp3 with cover") << m_tagged_mp3 << QStringLiteral("mp3") << QStringLiteral("mp3");
    // FFprobe has one demuxer for the whole MP4 and QuickTime family and reports its full list of
    // names, so the expected value is the list rather than just m4a.
    QTest::newRow("m4a with cover") << m_tagged_m4a << QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")
                                    << QStringLiteral("aac");
}

void ProbeServiceTest::probe_audio_reads_format_stream_and_tags_of_tagged_files()
{
    QFETCH(QString, path);
    QFETCH(QString, format_name);
    QFETCH(QString, codec);
    const ProbeService probe(m_ffmpeg);
    const auto info = probe.probe_audio(path);
    QVERIFY(info.has_value());
    QCOMPARE(info->path, path);
    QCOMPARE(info->format_name, format_name);
    QVERIFY(!info->format_long.isEmpty());
    // Lossy encoders work in whole frames and may pad the audio, so an exact 2.0 can't be
    // expected. One MP3 frame of 1152 samples at 44100 Hz lasts about 0.026 seconds, so the
    // tolerance leaves room for three.
    QVERIFY2(qAbs(info->duration - 2.0) < 0.1, qPrintable(QString::number(info->duration)));
    QCOMPARE(info->size, QFileInfo(path).size());
    QVERIFY(info->bitrate > 0);
    QCOMPARE(info->codec, codec);
    QVERIFY(!info->codec_long.isEmpty());
    QCOMPARE(info->sample_rate, 44100);
    QCOMPARE(info->channels, 1);
    QCOMPARE(info->title, QStringLiteral("Canción ü"));
    QCOMPARE(info->artist, QStringLiteral("Ärtist"));
    QCOMPARE(info->album, QStringLiteral("Álbum"));
    QCOMPARE(info->genre, QStringLiteral("Jazz"));
    // The media was tagged with the key "date"; its value is expected in the year field.
    QCOMPARE(info->year, QStringLiteral("2021"));
    QCOMPARE(info->track, QStringLiteral("7"));
    QVERIFY(info->has_cover);
    // The embedded cover is a stream of its own, of type video, so it must not be counted among
    // the audio streams.
    QCOMPARE(info->audio_streams.size(), 1);
    QCOMPARE(info->audio_streams.first().value(QStringLiteral("codec_type")).toString(), QStringLiteral("audio"));
}

void ProbeServiceTest::probe_audio_reports_a_file_without_cover()
{
    const ProbeService probe(m_ffmpeg);
    const auto info = probe.probe_audio(m_plain_wav);
    QVERIFY(info.has_value());
    QVERIFY(!info->has_cover);
    QCOMPARE(info->sample_rate, 22050);
    QCOMPARE(info->channels, 1);
    QCOMPARE(info->codec, QStringLiteral("pcm_s16le"));
    QVERIFY(info->title.isEmpty());
    // Uncompressed audio has no encoder padding: 1.5 seconds at 22050 Hz is exactly 33075 samples.
    // The tolerance can therefore be ten times tighter than for the tagged files.
    QVERIFY(qAbs(probe.get_duration(m_plain_wav) - 1.5) < 0.01);
}

void ProbeServiceTest::probing_refuses_unusable_paths_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("zero bytes") << QStringLiteral("empty");
    QTest::newRow("text named .mp3") << QStringLiteral("text");
}

// Puts a different thing at the same path for each kind, then expects each of the five calls to
// report failure through its return value: no result, an empty list, 0.0 or false.
void ProbeServiceTest::probing_refuses_unusable_paths()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("thing.mp3"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind != QLatin1String("missing")) {
        // The file object ends with this block, which closes the file and writes out the text
        // before the probes read it. For the kind "empty" nothing is written, leaving zero bytes.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            file.write("this is not audio\n");
    }
    const ProbeService probe(m_ffmpeg);
    // Must exist before the first probe call, so that the messages logged by the calls below are
    // captured.
    LogCapture log;
    QVERIFY(!probe.probe_audio(path).has_value());
    QVERIFY(!probe.probe_video(path).has_value());
    QVERIFY(probe.get_audio_streams(path).isEmpty());
    QCOMPARE(probe.get_duration(path), 0.0);
    const QString cover_out = dir.filePath(QStringLiteral("cover.jpg"));
    QVERIFY(!probe.extract_cover_image(path, cover_out));
    QVERIFY(!QFileInfo::exists(cover_out));
    const QStringList errors = log.messages(QStringLiteral("kelvanta.audio.probe"), QtCriticalMsg);
    // A folder is reported like a missing path, although something exists there. The empty file
    // and the text file do exist as files, so they get as far as being probed and yield the other
    // message.
    const QString expected = (kind == QLatin1String("missing") || kind == QLatin1String("folder"))
                                 ? QStringLiteral("File not found: ") + path
                                 : QStringLiteral("Failed to probe file: ") + path;
    QVERIFY2(errors.contains(expected), qPrintable(errors.join(QLatin1Char('|'))));
}

void ProbeServiceTest::probe_video_counts_positions_among_all_streams()
{
    const ProbeService probe(m_ffmpeg);
    const auto video = probe.probe_video(m_video);
    QVERIFY(video.has_value());
    QCOMPARE(video->path, m_video);
    QVERIFY(video->format_name.contains(QLatin1String("mp4")));
    QVERIFY(qAbs(video->duration - 2.0) < 0.1);
    QCOMPARE(video->size, QFileInfo(m_video).size());
    QVERIFY(video->has_audio);
    QCOMPARE(video->audio_streams.size(), 2);
    // The audio tracks are numbered 1 and 2, not 0 and 1, because the position counts the video
    // stream ahead of them as well. The channel counts, 1 and then 2, show that the two tracks
    // were not swapped.
    QCOMPARE(video->audio_streams.at(0).index, 1);
    QCOMPARE(video->audio_streams.at(1).index, 2);
    QCOMPARE(video->audio_streams.at(0).channels, 1);
    QCOMPARE(video->audio_streams.at(1).channels, 2);
    QCOMPARE(video->audio_streams.at(0).codec, QStringLiteral("aac"));
    QCOMPARE(video->audio_streams.at(0).sample_rate, 44100);

    // A video without sound is a valid result with has_audio false, not a failed probe.
    const auto silent = probe.probe_video(m_silent_video);
    QVERIFY(silent.has_value());
    QVERIFY(!silent->has_audio);
    QVERIFY(silent->audio_streams.isEmpty());
}

// Expects the same numbers, 1 and 2, that probe_video gives for this file. An empty list has two
// meanings for callers: a readable file without audio, as here, or a path that could not be
// probed.
void ProbeServiceTest::get_audio_streams_uses_each_streams_own_index()
{
    const ProbeService probe(m_ffmpeg);
    const auto streams = probe.get_audio_streams(m_video);
    QCOMPARE(streams.size(), 2);
    QCOMPARE(streams.at(0).index, 1);
    QCOMPARE(streams.at(1).index, 2);
    QCOMPARE(streams.at(1).channels, 2);
    QVERIFY(probe.get_audio_streams(m_silent_video).isEmpty());
}

void ProbeServiceTest::extract_cover_image_copies_the_picture_unchanged()
{
    const ProbeService probe(m_ffmpeg);
    QTemporaryDir out;
    QFile original(m_cover);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray expected = original.readAll();
    for (const QString &source : {m_tagged_mp3, m_tagged_m4a}) {
        // Names each target after its source's suffix, so tagged.mp3 gives "mp3 cover.jpg" and the
        // second pass can't be satisfied by the file from the first.
        const QString target = out.filePath(QFileInfo(source).completeSuffix() + QStringLiteral(" cover.jpg"));
        QVERIFY(probe.extract_cover_image(source, target));
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Comparing the bytes is stricter than comparing the picture: decoding and encoding the
        // JPEG again would normally change them.
        QVERIFY2(written.readAll() == expected, qPrintable(source));
    }
}

void ProbeServiceTest::extract_cover_image_runs_nothing_without_a_cover()
{
    QTemporaryDir tools;
    // When run, this fake leaves a file named "ran" in its own folder, which the last check looks
    // for.
    QVERIFY(!write_fake_ffmpeg(tools.path(), FakeFfmpeg{.run_body = "echo ran >> \"$(dirname \"$0\")/ran\"; exit 0"})
                 .isEmpty());
    // Gives the same answer to whatever is asked: a single audio stream and no picture, so there
    // is no cover to extract.
    QVERIFY(!write_fake_ffprobe(tools.path(),
                                "printf '%s' '{\"format\":{\"duration\":\"1.0\"},\"streams\":[{\"codec_type\":"
                                "\"audio\",\"sample_rate\":\"8000\",\"channels\":1}]}'")
                 .isEmpty());
    const ScopedToolFolder scope(tools.path());
    FFmpegManager manager;
    const ProbeService probe(manager);
    // False alone would not settle it, since a failed FFmpeg run could also end that way. The
    // missing marker file shows that FFmpeg was not started.
    QVERIFY(!probe.extract_cover_image(m_plain_wav, tools.filePath(QStringLiteral("out.jpg"))));
    QVERIFY2(!QFileInfo::exists(tools.filePath(QStringLiteral("ran"))), "FFmpeg ran for a file without cover");
}

void ProbeServiceTest::install_fake_probe(const QTemporaryDir &dir, const QByteArray &json, const QByteArray &plain)
{
    // The answers are kept in files that the script prints with cat, so quotes, braces and broken
    // JSON need no shell escaping.
    QFile json_file(dir.filePath(QStringLiteral("probe.json")));
    QVERIFY(json_file.open(QIODevice::WriteOnly));
    json_file.write(json);
    json_file.close();
    QFile plain_file(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain_file.open(QIODevice::WriteOnly));
    plain_file.write(plain);
    plain_file.close();
    QVERIFY(!write_fake_ffmpeg(dir.path()).isEmpty());
    // "$*" joins the arguments with spaces into one line per call. The pattern looks for "json"
    // anywhere in that line, the media path included, so a path containing that word would always
    // get the JSON answer.
    QVERIFY(!write_fake_ffprobe(dir.path(), "here=$(dirname \"$0\")\n"
                                            "echo \"$*\" >> \"$here/calls.log\"\n"
                                            "case \"$*\" in\n"
                                            "  *json*) cat \"$here/probe.json\" ;;\n"
                                            "  *) cat \"$here/plain.txt\" ;;\n"
                                            "esac\n")
                 .isEmpty());
}

QStringList ProbeServiceTest::calls(const QTemporaryDir &dir)
{
    QFile log(dir.filePath(QStringLiteral("calls.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void ProbeServiceTest::probe_audio_follows_json_rules_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("has_cover");
    QTest::addColumn<int>("sample_rate");

    // Left without its closing brace so that a row can either close it or add stream tags first.
    // The spaces around 44100 are deliberate: the rows expect the number 44100 all the same.
    const QByteArray audio = R"({"codec_type":"audio","codec_name":"mp3","sample_rate":" 44100 ","channels":2)";
    // The presence of the date key decides, not its content: an empty date still keeps "2001" from
    // being used.
    QTest::newRow("empty date hides year")
        << QByteArray(R"({"format":{"tags":{"date":"","year":"2001"}},"streams":[)" + audio + "}]}")
        << QString() << QString() << QString() << false << 44100;
    QTest::newRow("year when no date")
        << QByteArray(R"({"format":{"tags":{"year":"2001"}},"streams":[)" + audio + "}]}") << QString() << QString()
        << QStringLiteral("2001") << false << 44100;
    QTest::newRow("stream title and artist win")
        << QByteArray(R"({"format":{"tags":{"title":"A","artist":"X"}},"streams":[)" + audio +
                      R"(,"tags":{"title":"B","artist":"Y"}}]})")
        << QStringLiteral("B") << QStringLiteral("Y") << QString() << false << 44100;
    // Here emptiness does matter, unlike for date: an empty stream title does not replace the "A"
    // from the format.
    QTest::newRow("empty stream title keeps format title")
        << QByteArray(R"({"format":{"tags":{"title":"A"}},"streams":[)" + audio + R"(,"tags":{"title":""}}]})")
        << QStringLiteral("A") << QString() << QString() << false << 44100;
    QTest::newRow("upper-case keys are not read")
        << QByteArray(R"({"format":{"tags":{"TITLE":"A","ARTIST":"X"}},"streams":[)" + audio + "}]}") << QString()
        << QString() << QString() << false << 44100;
    // Having no audio stream is not an error for probe_audio: it still returns a result, with the
    // cover flag set and a sample rate of 0.
    QTest::newRow("picture only, no audio")
        << QByteArray(R"({"format":{},"streams":[{"codec_type":"video","disposition":{"attached_pic":1}}]})")
        << QString() << QString() << QString() << true << 0;
    // A video stream counts as a cover through its attached_pic flag, not its type. The audio
    // stream after it must still be found.
    QTest::newRow("video that is no cover")
        << QByteArray(R"({"format":{},"streams":[{"codec_type":"video","disposition":{"attached_pic":0}},)" + audio +
                      "}]}")
        << QString() << QString() << QString() << false << 44100;
}

void ProbeServiceTest::probe_audio_follows_json_rules()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, title);
    QFETCH(QString, artist);
    QFETCH(QString, year);
    QFETCH(bool, has_cover);
    QFETCH(int, sample_rate);
    QTemporaryDir tools;
    install_fake_probe(tools, json, "");
    const ScopedToolFolder scope(tools.path());
    FFmpegManager manager;
    const ProbeService probe(manager);
    const auto info = probe.probe_audio(m_plain_wav);
    QVERIFY(info.has_value());
    QCOMPARE(info->title, title);
    QCOMPARE(info->artist, artist);
    QCOMPARE(info->year, year);
    QCOMPARE(info->has_cover, has_cover);
    QCOMPARE(info->sample_rate, sample_rate);
    // A sample rate of 0 doubles as the mark of the row without an audio stream, so no separate
    // column is needed.
    QCOMPARE(info->audio_streams.isEmpty(), sample_rate == 0);
    if (sample_rate == 0)
        QVERIFY(info->codec.isEmpty());
}

void ProbeServiceTest::unconvertible_values_fail_the_three_probes_data()
{
    // probe_video reads no bit rate, get_audio_streams no format at all.
    QTest::addColumn<QByteArray>("json");
    // There is no such column for probe_audio, because it must throw for each row.
    QTest::addColumn<bool>("video_fails");
    QTest::addColumn<bool>("streams_fail");
    QTest::newRow("bit rate N/A") << QByteArray(R"({"format":{"bit_rate":"N/A"},"streams":[]})") << false << false;
    // A whole number is required: 128000.5 is refused, not rounded.
    QTest::newRow("bit rate with a point") << QByteArray(R"({"format":{"bit_rate":"128000.5"},"streams":[]})")
                                           << false << false;
    QTest::newRow("duration N/A") << QByteArray(R"({"format":{"duration":"N/A"},"streams":[]})") << true << false;
    // The channel count is valid here, so the sample rate must be what causes the failure. The
    // next row turns this around, with a valid rate and 2.5 channels, which must not be cut down
    // to 2.
    QTest::newRow("sample rate N/A")
        << QByteArray(R"({"format":{},"streams":[{"codec_type":"audio","sample_rate":"N/A","channels":2}]})") << true
        << true;
    QTest::newRow("channels as a real number")
        << QByteArray(R"({"format":{},"streams":[{"codec_type":"audio","sample_rate":"8000","channels":2.5}]})")
        << true << true;
}

void ProbeServiceTest::unconvertible_values_fail_the_three_probes()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, video_fails);
    QFETCH(bool, streams_fail);
    QTemporaryDir tools;
    install_fake_probe(tools, json, "");
    const ScopedToolFolder scope(tools.path());
    FFmpegManager manager;
    const ProbeService probe(manager);
    QVERIFY_THROWS_EXCEPTION(ProbeValueError, probe.probe_audio(m_plain_wav));
    if (video_fails)
        QVERIFY_THROWS_EXCEPTION(ProbeValueError, probe.probe_video(m_plain_wav));
    else
        QVERIFY(probe.probe_video(m_plain_wav).has_value());
    if (streams_fail)
        QVERIFY_THROWS_EXCEPTION(ProbeValueError, probe.get_audio_streams(m_plain_wav));
    else
        QVERIFY(probe.get_audio_streams(m_plain_wav).isEmpty());
}

// Runs is the expected number of FFprobe calls: 1 if the JSON answer settles the matter, 2 if the
// plain query follows. The plain answer differs from the expected seconds wherever it must not be
// used, so using it by mistake would show.
void ProbeServiceTest::get_duration_falls_back_to_the_plain_query_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("runs");
    QTest::newRow("json text") << QByteArray(R"({"format":{"duration":"12.500000"}})") << QByteArray("99") << 12.5
                               << 1;
    QTest::newRow("json number") << QByteArray(R"({"format":{"duration":3.25}})") << QByteArray("99") << 3.25 << 1;
    // The same "N/A" that makes probe_audio and probe_video throw leads to a second query here.
    // The blank and the line break around 7.75 must not hinder the conversion.
    QTest::newRow("N/A then plain number") << QByteArray(R"({"format":{"duration":"N/A"}})")
                                           << QByteArray(" 7.75\n") << 7.75 << 2;
    QTest::newRow("N/A twice") << QByteArray(R"({"format":{"duration":"N/A"}})") << QByteArray("N/A\n") << 0.0 << 2;
    QTest::newRow("not json") << QByteArray("garbage{") << QByteArray("4.0") << 4.0 << 2;
    QTest::newRow("format not an object") << QByteArray(R"({"format":[1]})") << QByteArray("5.0") << 5.0 << 2;
    // A duration that is absent, unlike one that can't be read, is taken as final: the result is
    // 0.0 after one call, and the 9.0 on offer stays unused.
    QTest::newRow("format without duration") << QByteArray(R"({"format":{}})") << QByteArray("9.0") << 0.0 << 1;
    QTest::newRow("no format") << QByteArray(R"({"streams":[]})") << QByteArray("9.0") << 0.0 << 1;
}

void ProbeServiceTest::get_duration_falls_back_to_the_plain_query()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, plain);
    QFETCH(double, seconds);
    QFETCH(int, runs);
    QTemporaryDir tools;
    install_fake_probe(tools, json, plain);
    const ScopedToolFolder scope(tools.path());
    FFmpegManager manager;
    const ProbeService probe(manager);
    QCOMPARE(probe.get_duration(m_plain_wav), seconds);
    const QStringList made = calls(tools);
    // Also guards the lines below: a wrong count ends the test here, so first() is not called on
    // an empty list.
    QCOMPARE(made.size(), runs);
    // The media path has to be the last argument. Its space survives in the log, because the
    // script joins the arguments with spaces too.
    QVERIFY(made.first().endsWith(QStringLiteral("-show_entries format=duration ") + m_plain_wav));
    // These options make FFprobe print the bare value without section lines or a key, which is the
    // form plain.txt imitates.
    if (runs == 2)
        QVERIFY(made.last().contains(QLatin1String("-of default=noprint_wrappers=1:nokey=1")));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include has to follow
// the class, because the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(ProbeServiceTest)
#include "test_probe_service.moc"
