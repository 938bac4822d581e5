/*
 * Asks the media helpers for a tone, a clip with two audio tracks, a cover picture and a clip
 * without sound, all in one temporary folder that vanishes with the test. FFprobe then confirms
 * the shape of the first two, while the last two only have to be created.
 */
#include "support/media.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kelvanta::test;

// Guards the fixtures every other test builds on: if generation breaks, this
// names the cause instead of a dozen unrelated failures.
class MediaSupportTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void generated_media_have_the_asked_shape();
};

void MediaSupportTest::generated_media_have_the_asked_shape()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tone = make_tone(dir.path(), QStringLiteral("tone.wav"), 1.5, 440, 22050, 1);
    QVERIFY2(!tone.isEmpty(), "tone generation failed");
    QVERIFY(qAbs(probe_duration(tone) - 1.5) < 0.01);
    // FFprobe prints these fields in its own order, not the requested one, so the sample rate
    // comes before the channel count in the expected text.
    const QString streams = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                              QStringLiteral("stream=codec_type,channels,sample_rate"), QStringLiteral("-of"),
                                              QStringLiteral("csv=p=0"), tone});
    QCOMPARE(streams.trimmed(), QStringLiteral("audio,22050,1"));

    const QString video = make_video_two_tracks(dir.path(), QStringLiteral("clip.mp4"));
    QVERIFY(!video.isEmpty());
    const QString tracks = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                                             QStringLiteral("a"), QStringLiteral("-show_entries"), QStringLiteral("stream=channels"),
                                             QStringLiteral("-of"), QStringLiteral("csv=p=0"), video});
    // One line per audio track: mono first, then stereo. Skipping empty parts drops the piece
    // after the final line break.
    QCOMPARE(tracks.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList({QStringLiteral("1"), QStringLiteral("2")}));

    QVERIFY(!make_cover_jpeg(dir.path(), QStringLiteral("cover.jpg")).isEmpty());
    QVERIFY(!make_video_without_audio(dir.path(), QStringLiteral("silent.mp4")).isEmpty());
}

QTEST_GUILESS_MAIN(MediaSupportTest)
#include "test_media_support.moc"
