// The outline of a file's sound: decoded by the real FFmpeg through the
// engine, reduced to peaks in time order, and nothing when there is no audio
// or the read is cancelled.

#include "core/audio/waveform.h"
#include "core/audio_engine.h"
#include "support/media.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace kelvanta;

namespace {

// Writes each sample low byte first, whatever the byte order of the machine. Going through quint16
// keeps the sign out of the shift: -32768 becomes 0x8000 and is stored as 00 80.
QByteArray s16le(const QList<qint16> &samples)
{
    QByteArray bytes;
    for (const qint16 sample : samples) {
        const auto value = quint16(sample);
        bytes.append(char(value & 0xff));
        bytes.append(char(value >> 8));
    }
    return bytes;
}

// Formats the peaks from "from" up to but not including "to" for failure messages, stopping at the
// end of the list if that comes first.
QString listed(const QList<float> &peaks, qsizetype from, qsizetype to)
{
    QStringList texts;
    for (qsizetype i = from; i < to && i < peaks.size(); ++i)
        texts << QString::number(peaks.at(i), 'f', 3);
    return texts.join(QLatin1Char(' '));
}

}  // namespace

class WaveformTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void silent_half_is_flat_and_the_tone_is_not_data();
    void silent_half_is_flat_and_the_tone_is_not();
    void peaks_follow_samples_split_anywhere();
    void no_audio_or_a_cancel_gives_no_peaks();

private:
    // Shared by the tests, so each file made in it needs a name of its own. The directory is
    // removed with the object.
    QTemporaryDir m_dir;
};

void WaveformTest::initTestCase()
{
    // Qt Test runs initTestCase() first and skips the other tests if it fails, so they can rely on
    // the directory.
    QVERIFY(m_dir.isValid());
}

void WaveformTest::silent_half_is_flat_and_the_tone_is_not_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("tone_first");
    // lt(t,1) is 1 during the first second and 0 afterwards, and gte(t,1) is the reverse, so the
    // factor switches the tone on or off halfway.
    QTest::newRow("tone, then silence") << QStringLiteral("0.8*sin(2*PI*440*t)*lt(t,1)") << true;
    QTest::newRow("silence, then tone") << QStringLiteral("0.8*sin(2*PI*440*t)*gte(t,1)") << false;
}

void WaveformTest::silent_half_is_flat_and_the_tone_is_not()
{
    QFETCH(QString, expression);
    QFETCH(bool, tone_first);
    const QString name = tone_first ? QStringLiteral("tone_first.wav") : QStringLiteral("silence_first.wav");
    const QString path = test::make_signal(m_dir.path(), name, expression, 2.0, 44100, 2);
    QVERIFY(!path.isEmpty());

    AudioEngine engine;
    // Two seconds in 100 buckets make 20 ms each. A 440 Hz tone passes through 8.8 periods in that
    // time, so every bucket within the tone should come close to its amplitude of 0.8.
    const Waveform waveform = engine.read_waveform(path, 100);
    QVERIFY2(waveform.ok(), qPrintable(waveform.error));
    QCOMPARE(waveform.peaks.size(), 100);
    QVERIFY2(qAbs(waveform.duration - 2.0) < 0.02, qPrintable(QString::number(waveform.duration)));

    // A bucket or two at the switch may hold both; the rest are one or the other.
    const qsizetype tone_from = tone_first ? 0 : 52;
    const qsizetype silence_from = tone_first ? 52 : 0;
    const auto [lowest_tone, highest_tone] =
        std::minmax_element(waveform.peaks.cbegin() + tone_from, waveform.peaks.cbegin() + tone_from + 48);
    const float loudest_silence =
        *std::max_element(waveform.peaks.cbegin() + silence_from, waveform.peaks.cbegin() + silence_from + 48);
    QVERIFY2(*lowest_tone > 0.7F && *highest_tone <= 0.81F,
             qPrintable(listed(waveform.peaks, tone_from, tone_from + 48)));
    QVERIFY2(loudest_silence < 0.001F, qPrintable(listed(waveform.peaks, silence_from, silence_from + 48)));
}

void WaveformTest::peaks_follow_samples_split_anywhere()
{
    // Two blocks of four samples: the first reaches full scale (negative
    // full scale counts as full), the second stays low. One more sample
    // starts a third, unfinished block.
    const QByteArray bytes = s16le({0, 16384, -32768, 0, 100, -200, 50, 0, 3277});
    PeakReducer whole(4);
    whole.feed(bytes);
    PeakReducer bytewise(4);
    // Feeding single bytes cuts every 16-bit sample in two, so the reducer has to carry half a
    // sample from one call to the next.
    for (const char byte : bytes)
        bytewise.feed(QByteArray(1, byte));

    for (const PeakReducer *reducer : {&whole, &bytewise}) {
        QCOMPARE(reducer->samples(), qint64(9));
        const QList<float> three = reducer->peaks(3);
        QCOMPARE(three.size(), 3);
        QCOMPARE(three.at(0), 1.0F);
        // The block 100, -200, 50, 0 has its largest magnitude at -200, hence 200/32767, about
        // 0.0061. The unfinished third block holds only 3277, and 3277/32767 is about 0.1.
        QVERIFY2(qAbs(three.at(1) - 200.0F / 32767.0F) < 1e-6F, qPrintable(listed(three, 0, 3)));
        QVERIFY2(qAbs(three.at(2) - 0.1F) < 1e-4F, qPrintable(listed(three, 0, 3)));
        // Fewer buckets take the highest of what they cover; more repeat blocks.
        QCOMPARE(reducer->peaks(1), QList<float>{1.0F});
        // Six buckets over three blocks show each block twice: 0 and 1 come from the first block,
        // 5 from the last.
        const QList<float> six = reducer->peaks(6);
        QCOMPARE(six.size(), 6);
        QCOMPARE(six.at(0), 1.0F);
        QCOMPARE(six.at(1), 1.0F);
        QCOMPARE(six.at(5), three.at(2));
    }
    // With no samples fed the result is an empty list, not ten zeros.
    QVERIFY(PeakReducer(4).peaks(10).isEmpty());
}

void WaveformTest::no_audio_or_a_cancel_gives_no_peaks()
{
    const QString video = test::make_video_without_audio(m_dir.path(), QStringLiteral("silent.mp4"));
    const QString tone = test::make_tone(m_dir.path(), QStringLiteral("tone.wav"), 1.0);
    QVERIFY(!video.isEmpty() && !tone.isEmpty());
    AudioEngine engine;

    const Waveform no_audio = engine.read_waveform(video, 50);
    QVERIFY(!no_audio.ok());
    QVERIFY(no_audio.peaks.isEmpty());
    QVERIFY2(!no_audio.error.isEmpty(), "a file without audio gives no reason");

    const Waveform missing = engine.read_waveform(m_dir.filePath(QStringLiteral("none.wav")), 50);
    QVERIFY(!missing.ok());
    QVERIFY(!missing.error.isEmpty());

    const CancelTokenPtr token = make_cancel_token();
    // The token is cancelled before the read begins, so the outcome does not depend on timing. The
    // file does contain a tone, which rules out missing audio as the cause of the empty peaks.
    token->cancel();
    const Waveform cancelled = engine.read_waveform(tone, 50, token);
    QVERIFY(cancelled.cancelled);
    QVERIFY(cancelled.peaks.isEmpty());
    QVERIFY(!cancelled.ok());
}

QTEST_GUILESS_MAIN(WaveformTest)
#include "test_waveform.moc"
