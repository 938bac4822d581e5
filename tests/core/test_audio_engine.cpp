/*
 * Runs the engine facade against real FFmpeg tools and small media files, and judges each call by
 * its return value, the files it leaves on disk and, for some, a second measurement through helper
 * probes. A tone, a two-track video and an MP3 with a cover are made once in a temporary folder
 * and then serve as shared inputs. Each test makes its own engine, so a cancel or a handed-over
 * detection record does not carry over to the next test. Tests that write use new names in the
 * same folder, so those names must not clash. Result messages are compared word for word, in
 * Spanish.
 */
#include "core/audio/encoders.h"
#include "core/audio_engine.h"
#include "core/ffmpeg/probe_service.h"
#include "core/operations/conversion_engine.h"
#include "core/operations/metadata_engine.h"
#include "support/fake_tools.h"
#include "support/media.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// Asks ffprobe for the first audio stream alone and prints the bare value, so a stereo file gives
// "2". Output that is not a number, such as the empty text for a file without audio, becomes -1,
// which no expected count equals.
int channel_count(const QString &path)
{
    const QString out = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                                          QStringLiteral("a:0"), QStringLiteral("-show_entries"),
                                          QStringLiteral("stream=channels"), QStringLiteral("-of"),
                                          QStringLiteral("csv=p=0"), path});
    bool ok = false;
    const int channels = out.trimmed().toInt(&ok);
    return ok ? channels : -1;
}

}  // namespace

// The facade adds nothing of its own: each test checks that a call reaches the
// service it names, with every argument, and that all services share the one
// manager.
class AudioEngineTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void construction_does_not_detect_yet();
    void tool_queries_and_cancellation_reach_the_shared_manager();
    void handed_over_detection_reaches_the_shared_manager();
    void probing_calls_reach_the_probe_service();
    void processing_calls_reach_the_conversion_engine();
    void metadata_calls_reach_the_metadata_engine();

private:
    // Joins the name to the temporary folder without creating anything, so it serves for files
    // that must not exist as well as for outputs.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // A mono WAV of two seconds. The expected channel count and the durations after probing and
    // trimming rest on these figures.
    QString m_tone;
    // A clip with two audio tracks, the first mono and the second stereo, so the channel count
    // tells which track a call used.
    QString m_video;
    // The tone as an MP3 with a title and an attached cover. Tests that change tags work on
    // copies, because later tests expect this file as it was made.
    QString m_covered;
};

void AudioEngineTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tone = make_tone(m_dir.path(), QStringLiteral("tone.wav"), 2.0, 440, 44100, 1);
    QVERIFY(!m_tone.isEmpty());
    m_video = make_video_two_tracks(m_dir.path(), QStringLiteral("clip.mp4"));
    QVERIFY(!m_video.isEmpty());
    const QString cover = make_cover_jpeg(m_dir.path(), QStringLiteral("cover.jpg"));
    QVERIFY(!cover.isEmpty());
    m_covered = path(QStringLiteral("covered.mp3"));
    // The first input gives the audio and the second the picture. The picture is copied, not
    // encoded again, so its bytes stay those of cover.jpg and the extraction test can compare
    // sizes. An empty text from the helper means success.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-i"), m_tone, QStringLiteral("-i"), cover, QStringLiteral("-map"),
                              QStringLiteral("0:a"), QStringLiteral("-map"), QStringLiteral("1:0"),
                              QStringLiteral("-c:v"), QStringLiteral("copy"), QStringLiteral("-disposition:v:0"),
                              QStringLiteral("attached_pic"), QStringLiteral("-metadata"),
                              QStringLiteral("title=Covered"), m_covered}),
             QString());
}

void AudioEngineTest::construction_does_not_detect_yet()
{
    // Tools are looked for on first use: an engine built while the tool
    // folder holds stand-ins finds the real FFmpeg once that folder is gone.
    QTemporaryDir stand_ins;
    QVERIFY(!write_fake_ffmpeg(stand_ins.path()).isEmpty());
    QVERIFY(!write_fake_ffprobe(stand_ins.path()).isEmpty());
    // The optional lets the environment variable be dropped in the middle of the function. The
    // engine has to be built before the reset and asked for the first time after it; in any other
    // order the test could not tell early detection from late.
    std::optional<ScopedEnv> tool_folder(std::in_place, "KELVANTA_FFMPEG_DIR", QFile::encodeName(stand_ins.path()));
    AudioEngine engine;
    tool_folder.reset();
    QVERIFY(engine.available());
    QCOMPARE(engine.ffmpeg_info().ffmpeg_path, real_tool(QStringLiteral("ffmpeg")));
    QVERIFY(!engine.ffmpeg_info().version.contains(QLatin1String("fake")));
}

void AudioEngineTest::tool_queries_and_cancellation_reach_the_shared_manager()
{
    AudioEngine engine;
    QVERIFY(engine.available());
    // The addresses are compared, not the contents: the facade must hand out the manager's own
    // record, and an equal copy would fail.
    QCOMPARE(&engine.ffmpeg_info(), &engine.ffmpeg().info());
    QVERIFY(engine.ffmpeg_info().available);
    QVERIFY(!engine.ffmpeg_info().version.isEmpty());
    const QList<AudioFormat> formats = engine.get_available_formats();
    // The expected list is worked out from the same detection record, so the test holds for FFmpeg
    // builds with different encoders. The three formats below are the ones it insists on.
    QCOMPARE(formats, available_audio_formats(engine.ffmpeg().info()));
    QVERIFY(formats.contains(AudioFormat::WAV) && formats.contains(AudioFormat::FLAC) &&
            formats.contains(AudioFormat::MP3));

    QVERIFY(!engine.is_cancelled());
    engine.cancel();
    QVERIFY(engine.is_cancelled());
    QVERIFY(engine.ffmpeg().is_cancelled());
    // A cancel made while nothing runs belongs to no operation: later ones
    // run to their end.
    const ProcessingResult conversion =
        engine.convert_batch({m_tone}, ConversionSettings{.output_format = AudioFormat::FLAC,
                                                          .output_folder = path(QStringLiteral("later"))});
    // Had the cancel made above been carried into this batch, the message would be the cancelled
    // one.
    QCOMPARE(conversion.message, QStringLiteral("Se completaron 1 archivo(s)"));
    // An operation's own token, cancelled before it starts, stops both
    // batches before their first file.
    const CancelTokenPtr token = make_cancel_token();
    // This token belongs to the caller and is separate from the engine's own flag, which is why it
    // has to be passed as the last argument of each batch.
    token->cancel();
    const ProcessingResult stopped =
        engine.convert_batch({m_tone}, ConversionSettings{.output_format = AudioFormat::FLAC,
                                                          .output_folder = path(QStringLiteral("never"))},
                             {}, token);
    QCOMPARE(stopped.message, QStringLiteral("Operación cancelada"));
    // The shared MP3 can be named here because the cancelled batch must not touch it. Zero
    // completed and zero failed show that the file was not even tried.
    const ProcessingResult tags =
        engine.write_tags_batch({m_covered}, TagEdit{.title = QStringLiteral("x")}, {}, token);
    QCOMPARE(tags.message, QStringLiteral("Operación cancelada"));
    QCOMPARE(tags.files_completed + tags.files_failed, 0);
    // A batch stopped before its first file does not leave its output folder behind either.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("never"))));

    // The reset is read back through the facade and through the manager, as the cancel was, so a
    // flag held by just one of them would show.
    engine.reset_cancel();
    QVERIFY(!engine.is_cancelled());
    QVERIFY(!engine.ffmpeg().is_cancelled());
}

void AudioEngineTest::handed_over_detection_reaches_the_shared_manager()
{
    // A record saying FFmpeg is missing, although it is installed: the
    // engine and every service on its manager take it instead of detecting.
    AudioEngine engine;
    // The hand-over is made before anything asks for the tools, and the return value says that the
    // record was taken.
    QVERIFY(engine.set_ffmpeg_info(FFmpegInfo{.available = false}));
    QVERIFY(!engine.available());
    QVERIFY(!engine.ffmpeg().available());
    QCOMPARE(engine.ffmpeg_info().ffmpeg_path, QString());
    // The tone exists and can be probed by a normal engine, so an empty result here comes from the
    // record reaching the probe service.
    QVERIFY(!engine.probe_file(m_tone).has_value());
    // A second record is refused once the first is in use, and the first stays in force: the
    // engine still says FFmpeg is missing.
    QVERIFY(!engine.set_ffmpeg_info(FFmpegInfo{.available = true}));
    QVERIFY(!engine.available());
}

void AudioEngineTest::probing_calls_reach_the_probe_service()
{
    AudioEngine engine;
    const std::optional<AudioFileInfo> tone = engine.probe_file(m_tone);
    QVERIFY(tone.has_value());
    QCOMPARE(tone->channels, 1);
    // Durations are compared within a tolerance, as containers and decoders need not give exactly
    // 2.0.
    QVERIFY(qAbs(tone->duration - 2.0) < 0.05);
    QVERIFY(!engine.probe_file(path(QStringLiteral("missing.wav"))).has_value());

    const std::optional<VideoProbeRecord> video = engine.probe_video(m_video);
    QVERIFY(video.has_value());
    QVERIFY(video->has_audio);
    QCOMPARE(video->audio_streams.size(), 2);
    // Stream indexes count from zero among the audio streams, so 1 is the stereo track and 0,
    // checked below, the mono one.
    QCOMPARE(video->audio_streams.at(1).channels, 2);

    const QList<AudioStreamRecord> streams = engine.get_audio_streams(m_video);
    QCOMPARE(streams.size(), 2);
    QCOMPARE(streams.at(0).channels, 1);

    QVERIFY(qAbs(engine.get_duration(m_video) - probe_duration(m_video)) < 0.001);
    // A file that cannot be read has a duration of 0.0, where probe_file answers with an empty
    // optional. Callers cannot tell it from a file of no length.
    QCOMPARE(engine.get_duration(path(QStringLiteral("missing.wav"))), 0.0);

    const QString cover_out = path(QStringLiteral("extracted.jpg"));
    QVERIFY(engine.extract_cover(m_covered, cover_out));
    // The same size as the original picture shows that the cover was taken out as it was stored.
    QCOMPARE(QFileInfo(cover_out).size(), QFileInfo(path(QStringLiteral("cover.jpg"))).size());
    // The tone has no cover: the call answers false and must not leave an empty file at the
    // target.
    QVERIFY(!engine.extract_cover(m_tone, path(QStringLiteral("none.jpg"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("none.jpg"))));
}

void AudioEngineTest::processing_calls_reach_the_conversion_engine()
{
    AudioEngine engine;
    const QString out = path(QStringLiteral("processed"));

    QList<QPair<int, QString>> reports;
    // The callback appends to a local list, and the last entry is the one compared, because how
    // many reports come before it depends on how FFmpeg runs.
    ProcessingResult result = engine.convert(
        m_tone, ConversionSettings{.output_format = AudioFormat::FLAC, .output_folder = out},
        [&](int percent, const QString &message) { reports.append({percent, message}); });
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.output_path, QDir(out).filePath(QStringLiteral("tone.flac")));
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last(), (QPair<int, QString>{100, QStringLiteral("Completado")}));

    // One input is a WAV and the other an MP3 with a picture, so the batch also has to cope with a
    // cover in its source.
    result = engine.convert_batch({m_tone, m_covered},
                                  ConversionSettings{.output_format = AudioFormat::OGG, .output_folder = out});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.files_completed, 2);

    // From 0.5 to 1.5 seconds leaves 1.0. Had the settings been lost on the way, the whole two
    // seconds would come out.
    result = engine.trim(m_tone, TrimSettings{.start_time = 0.5, .end_time = 1.5, .output_format = AudioFormat::WAV,
                                              .output_path = QDir(out).filePath(QStringLiteral("cut.wav"))});
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(qAbs(probe_duration(result.output_path) - 1.0) < 0.05);

    result = engine.merge({m_tone, m_covered}, MergeSettings{.output_format = AudioFormat::WAV,
                                                             .output_path = QDir(out).filePath(QStringLiteral("both.wav"))});
    QVERIFY2(result.success, qPrintable(result.message));
    // The expected length is the sum of two measured ones, not 2 + 2, since encoding to MP3 can
    // add padding. The tolerance is wider because two files contribute to it.
    QVERIFY(qAbs(probe_duration(result.output_path) - (probe_duration(m_tone) + probe_duration(m_covered))) < 0.1);

    result = engine.extract_audio(m_video, ExtractSettings{.output_format = AudioFormat::WAV, .audio_stream_index = 1,
                                                           .output_folder = out});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.output_path, QDir(out).filePath(QStringLiteral("clip_audio.wav")));
    // Two channels prove that the index travelled: track 0 would give one.
    QCOMPARE(channel_count(result.output_path), 2);

    // Success and an output file are what is checked here; the gain itself is not measured.
    result = engine.adjust_volume(m_tone, VolumeSettings{.gain_db = 6.0, .output_format = AudioFormat::WAV,
                                                         .output_path = QDir(out).filePath(QStringLiteral("loud.wav"))});
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(QFileInfo(result.output_path).isFile());
}

void AudioEngineTest::metadata_calls_reach_the_metadata_engine()
{
    AudioEngine engine;
    const QMap<QString, bool> wav = engine.get_supported_metadata_fields(AudioFormat::WAV);
    QVERIFY(wav.value(QStringLiteral("title")) && wav.value(QStringLiteral("comment")));
    // QMap::value also gives false for a key that is not there, so contains is needed to show that
    // the cover is listed, and listed as unsupported.
    QVERIFY(wav.contains(QStringLiteral("cover")) && !wav.value(QStringLiteral("cover")));
    QCOMPARE(engine.get_supported_metadata_fields(AudioFormat::MP3),
             MetadataEngine::get_supported_fields(AudioFormat::MP3));

    // Working on copies keeps the shared MP3 unchanged. The space in the names checks that paths
    // reach the tools in one piece.
    const QString source = path(QStringLiteral("tagged source.mp3"));
    QVERIFY(QFile::copy(m_covered, source));
    const QString target = path(QStringLiteral("tagged copy.mp3"));
    QVERIFY(QFile::copy(m_covered, target));

    // All five arguments travel: elsewhere, overwrite and the callback.
    QList<QPair<int, QString>> reports;
    // The target exists already, so the call succeeds only if the overwrite argument arrives as
    // true.
    ProcessingResult result =
        engine.write_tags(source, TagEdit{.artist = QStringLiteral("Facade")}, target, true,
                          [&](int percent, const QString &message) { reports.append({percent, message}); });
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.output_path, target);
    QCOMPARE(reports, (QList<QPair<int, QString>>{{100, QStringLiteral("tagged copy.mp3")}}));
    const std::optional<AudioFileInfo> read = engine.read_metadata(target);
    QVERIFY(read.has_value());
    QCOMPARE(read->artist, QStringLiteral("Facade"));
    // A field the edit does not name is left alone: the artist was set and the cover is still
    // there.
    QVERIFY(read->has_cover);
    // The tags went to the target, and the source kept its empty artist.
    QVERIFY(engine.read_metadata(source)->artist.isEmpty());

    // The same call without the overwrite argument is refused, as the target exists, and the
    // message names the file in the way.
    result = engine.write_tags(source, TagEdit{.artist = QStringLiteral("Again")}, target);
    QCOMPARE(result.message, QStringLiteral("El archivo ya existe: ") + target);

    QStringList reported;
    // The batch takes no target: both files are rewritten in place, which the album read back from
    // the source confirms.
    result = engine.write_tags_batch({source, target}, TagEdit{.album = QStringLiteral("Both")},
                                     [&](int, const QString &message) { reported << message; });
    QCOMPARE(result.message, QStringLiteral("Metadatos actualizados en 2 archivo(s)"));
    QCOMPARE(reported.constLast(), QStringLiteral("2 de 2 terminados"));
    QCOMPARE(engine.read_metadata(source)->album, QStringLiteral("Both"));

    // The comment, the album artist and a cover removal travel through the facade too.
    result = engine.write_tags(target, TagEdit{.comment = QStringLiteral("Nota"), .cover_edit = CoverEdit::Remove});
    QVERIFY2(result.success, qPrintable(result.message));
    result = engine.write_tags_batch({source, target}, TagEdit{.album_artist = QStringLiteral("Varios")});
    QCOMPARE(result.message, QStringLiteral("Metadatos actualizados en 2 archivo(s)"));
    const TagReadResult tags = engine.read_tags(target);
    QVERIFY2(tags.tags.has_value(), qPrintable(tags.error));
    // The comment was written before the batch set the album artist, so finding both shows that a
    // later edit keeps earlier ones.
    QCOMPARE(tags.tags->comment, QStringLiteral("Nota"));
    QCOMPARE(tags.tags->album_artist, QStringLiteral("Varios"));
    QVERIFY(!tags.tags->cover.has_value());
    // Removing the cover from the target must not reach the source, although both began as copies
    // of one file and went through the same batch.
    QVERIFY(engine.read_tags(source).tags->cover.has_value());
}

QTEST_GUILESS_MAIN(AudioEngineTest)
#include "test_audio_engine.moc"
