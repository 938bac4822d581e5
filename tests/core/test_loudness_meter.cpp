// The program's own loudness meter, read through the analysis every
// operation uses (FFmpeg decodes, the meter measures): the levels EBU Tech
// 3341 and 3342 give for their test signals, in each lossless container it
// reads; and the same figures as an independent meter (libebur128, linked
// by this test only) on noise-like programmes, surround, odd rates and an
// album measured as one programme.

#include "core/audio/loudness.h"
#include "core/audio/loudness_meter.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "reference/reference_meter.h"
#include "support/media.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// NaN marks a figure that a signal gives no expectation for. It compares unequal even to itself,
// so the code below asks std::isnan rather than comparing with kNone.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The codec options of each container the table runs through; float or
// 24-bit, so that nothing clips or loses the quiet segments.
struct Container {
    // Kept as plain C text because it goes to a printf-style row name as well as into the output
    // file name.
    const char *extension;
    // These are output options: they must stand after the input and before the output path on the
    // command line, which is where both generate() and check_ebu_row() put them.
    QStringList codec;
};
const QList<Container> &lossless_containers()
{
    static const QList<Container> containers{
        {"wav", {QStringLiteral("-c:a"), QStringLiteral("pcm_f32le")}},
        {"flac", {QStringLiteral("-c:a"), QStringLiteral("flac"), QStringLiteral("-sample_fmt"), QStringLiteral("s32")}},
        {"m4a", {QStringLiteral("-c:a"), QStringLiteral("alac"), QStringLiteral("-sample_fmt"), QStringLiteral("s32p")}},
        {"mka", {QStringLiteral("-c:a"), QStringLiteral("pcm_f32le")}},
    };
    return containers;
}

// An aevalsrc programme on every channel, written with the codec given.
QString generate(const QString &folder, const QString &name, const QString &expression, double seconds, int rate,
                 int channels, const QStringList &codec)
{
    // aevalsrc takes one expression per channel, separated by '|', so two channels of x become
    // "x|x".
    QStringList per_channel;
    for (int i = 0; i < channels; ++i)
        per_channel << expression;
    const QString path = QDir(folder).filePath(name);
    // The single quotes around the expressions matter: between(t,0,20) and min(1,t/0.02) contain
    // commas, which the filter graph parser would otherwise read as the end of a filter.
    const QString error = run_ffmpeg_tool(QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                      QStringLiteral("aevalsrc=exprs='%1':s=%2:d=%3")
                                                          .arg(per_channel.join(QLatin1Char('|')))
                                                          .arg(rate)
                                                          .arg(seconds)} +
                                          codec + QStringList{path});
    // An empty error text means success. On failure the caller gets an empty path and has to check
    // for it, since no test macro fires here.
    if (!error.isEmpty()) {
        qWarning().noquote() << "signal generation failed:" << error;
        return {};
    }
    return path;
}

// A 1 kHz sine whose peak level is `dbfs`, between `from` and `to` seconds.
QString segment(double dbfs, double from, double to, double frequency = 1000.0, double phase = 0.0)
{
    // between() includes both ends, so the 1/96000 s taken off the end keeps adjoining segments
    // from both sounding on the sample at the join. With segments 0–10 and 10–70 at 48 kHz, the
    // sample at t=10 belongs to the second alone, while the one at 10−1/48000 still belongs to the
    // first. The level becomes an amplitude by 10^(dbfs/20): −20 gives 0.1 and −6.0206 gives 0.5.
    // It is written with 12 digits because the default of six would round it.
    return QStringLiteral("between(t,%1,%2-1/96000)*%3*sin(2*PI*%4*t+%5)")
        .arg(from)
        .arg(to)
        .arg(std::pow(10.0, dbfs / 20.0), 0, 'g', 12)
        .arg(frequency)
        .arg(phase, 0, 'g', 12);
}

// The programme faded in over its first and out over its last 20 ms.
QString faded(const QString &expression, double seconds)
{
    // Each min() is a gain that stops at 1: the first is 0 at t=0, 0.5 at 10 ms and 1 from 20 ms
    // on, and the second mirrors it at the end. The brackets round the expression make the gains
    // apply to a whole sum of segments.
    return QStringLiteral("min(1,t/0.02)*min(1,(%1-t)/0.02)*(%2)").arg(seconds).arg(expression);
}

}  // namespace

// Qt Test runs a slot ending in _data first and then its namesake once for each row added. The
// three EBU pairs share one table and one check, and are separate slots so that each figure is
// reported under its own name. All slots run on one object, so the directory and the generated
// signals carry over from row to row.
class LoudnessMeterTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before the test slots; if it fails, Qt Test runs none of them.
    void initTestCase();

    void ebu_signals_read_their_integrated_loudness_data() { add_ebu_rows(Figure::Integrated); }
    void ebu_signals_read_their_integrated_loudness() { check_ebu_row(); }
    void ebu_signals_read_their_loudness_range_data() { add_ebu_rows(Figure::Range); }
    void ebu_signals_read_their_loudness_range() { check_ebu_row(); }
    void ebu_signals_read_their_true_peak_data() { add_ebu_rows(Figure::TruePeak); }
    void ebu_signals_read_their_true_peak() { check_ebu_row(); }
    void figures_agree_with_an_independent_meter_data();
    void figures_agree_with_an_independent_meter();
    void album_is_measured_over_all_its_blocks();
    void gates_on_known_blocks_data();
    void gates_on_known_blocks();

private:
    // Selects which rows of the common signal table add_ebu_rows() adds.
    enum class Figure { Integrated, Range, TruePeak };
    static void add_ebu_rows(Figure figure);
    void check_ebu_row();

    // Holds the generated files and is removed with them when the test object is destroyed.
    QTemporaryDir m_dir;
    FFmpegManager m_ffmpeg;
    // Filled on demand by check_ebu_row(). The container is not part of the key, so the rows for
    // one signal in four containers share a single generated file.
    QHash<QString, QString> m_signals;  // generated signals by expression, length and rate
};

void LoudnessMeterTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_ffmpeg.available());
}

void LoudnessMeterTest::add_ebu_rows(Figure figure)
{
    // The names and types here must match the QFETCH lines of check_ebu_row(), and their order
    // must match the values streamed into each row further down.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("integrated");
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("true_peak");
    QTest::addColumn<QStringList>("codec");
    QTest::addColumn<QString>("extension");

    struct Signal {
        const char *name;
        QString expression;
        double seconds;
        int rate;
        double integrated;
        double range;
        double true_peak;
    };
    // A phase of 45 degrees. At Fs/4 the samples then fall at 45, 135, 225 and 315 degrees, where
    // the sine is ±0.707, so a wave of peak 0.5 has no sample above 0.354: about −9 dBFS against a
    // true peak of −6. Half this phase does the same at Fs/8, where the nearest samples lie 22.5
    // degrees from the crest and read about 0.7 dB low.
    const double quarter_turn = M_PI / 4.0;
    // The trailing underscore keeps clear of Qt's `signals` macro. Expected values can be worked
    // out by hand. In -36/-23/-36, 60 of 80 s are at −23, so the ungated mean is about −24.2 and
    // the relative gate about −34.2: the −36 parts drop out and −23 remains. In -26/-20/-26
    // nothing is gated, and 40 s at −26 with 20.1 s at −20 average, as energy, to −23.0.
    const QList<Signal> signals_{
        // Tech 3341, cases 1 to 5: the integrated loudness and its gates.
        {"sine -23 dBFS", segment(-23.0, 0, 20), 20, 48000, -23.0, kNone, kNone},
        {"sine -33 dBFS", segment(-33.0, 0, 20), 20, 48000, -33.0, kNone, kNone},
        {"-36/-23/-36", segment(-36, 0, 10) + QLatin1Char('+') + segment(-23, 10, 70) + QLatin1Char('+') + segment(-36, 70, 80),
         80, 48000, -23.0, kNone, kNone},
        {"-72/-36/-23/-36/-72",
         segment(-72, 0, 10) + QLatin1Char('+') + segment(-36, 10, 20) + QLatin1Char('+') + segment(-23, 20, 80) +
             QLatin1Char('+') + segment(-36, 80, 90) + QLatin1Char('+') + segment(-72, 90, 100),
         100, 48000, -23.0, kNone, kNone},
        {"-26/-20/-26", segment(-26, 0, 20) + QLatin1Char('+') + segment(-20, 20, 40.1) + QLatin1Char('+') + segment(-26, 40.1, 60.1),
         60.1, 48000, -23.0, kNone, kNone},
        // Tech 3342, cases 1 to 3: the loudness range.
        {"range -20/-30", segment(-20, 0, 20) + QLatin1Char('+') + segment(-30, 20, 40), 40, 48000, kNone, 10.0, kNone},
        {"range -20/-15", segment(-20, 0, 20) + QLatin1Char('+') + segment(-15, 20, 40), 40, 48000, kNone, 5.0, kNone},
        {"range -40/-20", segment(-40, 0, 20) + QLatin1Char('+') + segment(-20, 20, 40), 40, 48000, kNone, 20.0, kNone},
        // Tech 3341's true-peak cases: half full scale at Fs/4, Fs/6 and Fs/8,
        // the samples falling beside the crests. The tone fades in and out
        // over 20 ms: a wave cut off mid-cycle is not a band-limited signal,
        // and would have peaks of its own at the cut.
        {"true peak Fs/4", faded(segment(-6.0206, 0, 4, 12000, quarter_turn), 4), 4, 48000, kNone, kNone, -6.0},
        {"true peak Fs/6", faded(segment(-6.0206, 0, 4, 8000, 0.0), 4), 4, 48000, kNone, kNone, -6.0},
        {"true peak Fs/8", faded(segment(-6.0206, 0, 4, 6000, quarter_turn / 2), 4), 4, 48000, kNone, kNone, -6.0},
        {"true peak Fs/4 at 44.1 kHz", faded(segment(-6.0206, 0, 4, 11025, quarter_turn), 4), 4, 44100, kNone, kNone,
         -6.0},
    };
    for (const Container &container : lossless_containers()) {
        for (const Signal &signal : signals_) {
            // A signal belongs to the first expectation it sets, in this order. Each signal above
            // sets exactly one; one that set two would be listed under the first, though
            // check_ebu_row() would test both.
            const Figure shown = !std::isnan(signal.integrated) ? Figure::Integrated
                                 : !std::isnan(signal.range)    ? Figure::Range
                                                                : Figure::TruePeak;
            if (shown != figure)
                continue;
            // The container is part of the row name, so that a failure shows which format it came
            // from and names stay distinct.
            QTest::addRow("%s %s", signal.name, container.extension)
                << signal.expression << signal.seconds << signal.rate << signal.integrated << signal.range
                << signal.true_peak << container.codec << QString::fromLatin1(container.extension);
        }
    }
}

void LoudnessMeterTest::check_ebu_row()
{
    QFETCH(QString, expression);
    QFETCH(double, seconds);
    QFETCH(int, rate);
    QFETCH(double, integrated);
    QFETCH(double, range);
    QFETCH(double, true_peak);
    QFETCH(QStringList, codec);
    QFETCH(QString, extension);

    // Each signal is generated once, as float WAV, and copied into the other
    // containers from there: evaluating the expressions is the slow part.
    const QString key = QStringLiteral("%1|%2|%3").arg(expression).arg(seconds).arg(rate);
    // The map's size numbers the file, so each new signal gets its own name: signal 0.wav, signal
    // 1.wav and so on.
    if (!m_signals.contains(key)) {
        // Two channels are needed for the expected loudness. A sine's mean square is 3 dB under
        // its peak, and summing two equal channels gives those 3 dB back, so a 1 kHz tone at −23
        // dBFS reads −23 LUFS; in mono it would read about −26.
        const QString wav = generate(m_dir.path(), QStringLiteral("signal %1.wav").arg(m_signals.size()), expression,
                                     seconds, rate, 2, {QStringLiteral("-c:a"), QStringLiteral("pcm_f32le")});
        // Checked before the insert, so a failed generation is not remembered as an empty path for
        // the rows that follow.
        QVERIFY(!wav.isEmpty());
        m_signals.insert(key, wav);
    }
    // Rows with the same extension use the same path. It differs from the numbered names, so a WAV
    // row does not write over its own input.
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("signal.") + extension);
    const QString error =
        run_ffmpeg_tool(QStringList{QStringLiteral("-i"), m_signals.value(key)} + codec + QStringList{path});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const MeasurementResult result = measure_loudness(m_ffmpeg, path);
    QVERIFY2(result.success, qPrintable(result.message));
    const LoudnessMeasurement &measured = result.measurement;
    const QString figures = QStringLiteral("I %1 LUFS, LRA %2 LU, TP %3 dBTP")
                                .arg(measured.integrated_lufs)
                                .arg(measured.loudness_range_lu)
                                .arg(measured.true_peak_dbtp);
    // The NaN tests are required, not a shortcut: a difference from NaN is NaN, every comparison
    // with it is false, and the check would fail.
    if (!std::isnan(integrated))
        QVERIFY2(std::abs(measured.integrated_lufs - integrated) <= 0.1, qPrintable(figures));
    if (!std::isnan(range))
        QVERIFY2(std::abs(measured.loudness_range_lu - range) <= 1.0, qPrintable(figures));
    if (!std::isnan(true_peak)) {
        // The window is uneven: for an expected −6.0 it accepts −6.4 to −5.8.
        QVERIFY2(measured.true_peak_dbtp <= true_peak + 0.2 && measured.true_peak_dbtp >= true_peak - 0.4,
                 qPrintable(figures));
        // The samples fall beside the crests: the sample peak is lower.
        if (!expression.contains(QLatin1String("8000")))
            QVERIFY2(measured.sample_peak_dbfs < measured.true_peak_dbtp - 0.5, qPrintable(figures));
    }
    // Shows that the whole file was read, which a steady tone's loudness alone would not reveal.
    QVERIFY(std::abs(measured.duration - seconds) < 0.05);
}

void LoudnessMeterTest::figures_agree_with_an_independent_meter_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("codec");
    QTest::addColumn<QString>("extension");

    const QStringList flac{QStringLiteral("-c:a"), QStringLiteral("flac"), QStringLiteral("-sample_fmt"),
                           QStringLiteral("s32")};
    // Lossy codecs are usable here because both meters are given the same encoded file: whatever
    // the encoding changes, it changes for both.
    const QStringList mp3{QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                          QStringLiteral("192k")};
    const QStringList opus{QStringLiteral("-c:a"), QStringLiteral("libopus"), QStringLiteral("-b:a"),
                           QStringLiteral("128k")};
    // Music-like: pink noise whose level swells and falls; speech-like:
    // bursts with pauses between them, quieter overall and peaky.
    const QString music = QStringLiteral("anoisesrc=color=pink:amplitude=0.4:seed=7:d=20:r=%1,"
                                         "volume='0.55+0.45*sin(2*PI*0.15*t)':eval=frame");
    // gt() yields 1 or 0, so the noise is switched fully on or off.
    const QString speech = QStringLiteral("anoisesrc=color=brown:amplitude=0.9:seed=3:d=20:r=%1,"
                                          "volume='gt(sin(2*PI*2.3*t)+0.6*sin(2*PI*0.7*t),0.3)':eval=frame");
    QTest::newRow("music-like, 48 kHz stereo FLAC") << music.arg(48000) << 2 << flac << QStringLiteral("flac");
    QTest::newRow("speech-like, 44.1 kHz stereo FLAC") << speech.arg(44100) << 2 << flac << QStringLiteral("flac");
    QTest::newRow("music-like, 44.1 kHz mono MP3") << music.arg(44100) << 1 << mp3 << QStringLiteral("mp3");
    QTest::newRow("speech-like, Opus") << speech.arg(48000) << 2 << opus << QStringLiteral("opus");
    QTest::newRow("music-like, 96 kHz FLAC") << music.arg(96000) << 2 << flac << QStringLiteral("flac");
    QTest::newRow("music-like, 22.05 kHz FLAC") << music.arg(22050) << 2 << flac << QStringLiteral("flac");
    QTest::newRow("music-like, 5.1 FLAC") << music.arg(48000) << 6 << flac << QStringLiteral("flac");
}

void LoudnessMeterTest::figures_agree_with_an_independent_meter()
{
    QFETCH(QString, source);
    QFETCH(int, channels);
    QFETCH(QStringList, codec);
    QFETCH(QString, extension);

    // Each channel its own noise (a different seed), so that surround
    // weights and the LFE's exclusion show in the result.
    QString graph;
    QStringList pads;
    for (int c = 0; c < channels; ++c) {
        // The digit goes in front of the seed already there: seed=7 becomes seed=17 for the first
        // channel and seed=27 for the second. The replacement is made on a copy because replace()
        // edits in place and the next channel needs the original text.
        graph += QString(source).replace(QStringLiteral("seed="), QStringLiteral("seed=%1").arg(c + 1)) +
                 QStringLiteral("[c%1];").arg(c);
        pads << QStringLiteral("[c%1]").arg(c);
    }
    // Any count other than 6 or 1 is labelled stereo, so a row with another number of channels
    // needs its layout added here.
    const QString layout = channels == 6 ? QStringLiteral("5.1") : channels == 1 ? QStringLiteral("mono") : QStringLiteral("stereo");
    // For stereo the graph reads
    // "noise[c0];noise[c1];[c0][c1]join=inputs=2:channel_layout=stereo". The join's output has no
    // label, so ffmpeg sends it to the output file without a -map option.
    graph += pads.join(QString()) + QStringLiteral("join=inputs=%1:channel_layout=%2").arg(channels).arg(layout);
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("programme.") + extension);
    const QString error = run_ffmpeg_tool(QStringList{QStringLiteral("-filter_complex"), graph} + codec + QStringList{path});
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const MeasurementResult result = measure_loudness(m_ffmpeg, path);
    QVERIFY2(result.success, qPrintable(result.message));
    const ReferenceFigures reference = reference_figures(path);
    QVERIFY(reference.ok);
    const LoudnessMeasurement &measured = result.measurement;
    const QString figures = QStringLiteral("ours I %1 LRA %2 TP %3 SP %4; reference I %5 LRA %6 TP %7 SP %8")
                                .arg(measured.integrated_lufs)
                                .arg(measured.loudness_range_lu)
                                .arg(measured.true_peak_dbtp)
                                .arg(measured.sample_peak_dbfs)
                                .arg(reference.integrated)
                                .arg(reference.range)
                                .arg(reference.true_peak)
                                .arg(reference.sample_peak);
    // The tolerances follow how each figure is obtained. The sample peak is simply the largest
    // sample, so the meters must nearly coincide; a true peak is an estimate that depends on the
    // interpolation, and gets 0.2 dB.
    QVERIFY2(std::abs(measured.integrated_lufs - reference.integrated) <= 0.05, qPrintable(figures));
    QVERIFY2(std::abs(measured.loudness_range_lu - reference.range) <= 0.3, qPrintable(figures));
    QVERIFY2(std::abs(measured.true_peak_dbtp - reference.true_peak) <= 0.2, qPrintable(figures));
    QVERIFY2(std::abs(measured.sample_peak_dbfs - reference.sample_peak) <= 0.001, qPrintable(figures));
    // This compares the meter with itself: the signal between the samples can rise above the
    // largest sample, but the true peak must not be reported below it.
    QVERIFY2(measured.true_peak_dbtp >= measured.sample_peak_dbfs, qPrintable(figures));
}

void LoudnessMeterTest::album_is_measured_over_all_its_blocks()
{
    // A loud track, a quiet one with a long pause inside it, and a short
    // one: averaging the tracks' own figures by length would count the
    // pause; measured as one programme it is gated out.
    const QString folder = m_dir.path();
    const QStringList flac{QStringLiteral("-c:a"), QStringLiteral("flac")};
    // The pause at −60 lies above the absolute gate of −70, so it is the relative gate, drawn from
    // the whole album's level, that must remove it.
    const QStringList tracks{
        generate(folder, QStringLiteral("1.flac"), segment(-14, 0, 12), 12, 44100, 2, flac),
        generate(folder, QStringLiteral("2.flac"),
                 segment(-30, 0, 6) + QLatin1Char('+') + segment(-60, 6, 18) + QLatin1Char('+') + segment(-28, 18, 24),
                 24, 44100, 2, flac),
        generate(folder, QStringLiteral("3.flac"), segment(-20, 0, 5, 440), 5, 44100, 2, flac),
    };
    QList<MeasurementResult> results;
    for (const QString &track : tracks) {
        QVERIFY(!track.isEmpty());
        results.append(measure_loudness(m_ffmpeg, track));
        QVERIFY2(results.constLast().success, qPrintable(results.constLast().message));
    }
    // The pointers are taken in a second loop, once the list is complete: an append could move the
    // elements and leave earlier pointers dangling. They stay valid only while `results` lives and
    // is not changed.
    QList<const MeasurementResult *> parts;
    for (const MeasurementResult &result : results)
        parts.append(&result);
    const LoudnessMeasurement album = measure_together(parts);

    const ReferenceFigures reference = reference_figures(tracks);
    QVERIFY(reference.ok);
    const double reference_i = reference.integrated;
    const double reference_lra = reference.range;
    const QString figures = QStringLiteral("album I %1 LRA %2; reference I %3 LRA %4")
                                .arg(album.integrated_lufs)
                                .arg(album.loudness_range_lu)
                                .arg(reference_i)
                                .arg(reference_lra);
    QVERIFY2(std::abs(album.integrated_lufs - reference_i) <= 0.05, qPrintable(figures));
    QVERIFY2(std::abs(album.loudness_range_lu - reference_lra) <= 0.3, qPrintable(figures));
    // The lengths add up: 12 + 24 + 5 = 41 s.
    QVERIFY(std::abs(album.duration - 41.0) < 0.05);
    // An album's peak is the highest among its tracks, here that of the first, at −14 dBFS against
    // −28 and −20 for the others.
    QCOMPARE(album.true_peak_dbtp, results.at(0).measurement.true_peak_dbtp);
}

void LoudnessMeterTest::gates_on_known_blocks_data()
{
    QTest::addColumn<QList<double>>("blocks_lufs");
    QTest::addColumn<double>("integrated");

    // The result expected when no block passes the gates and there is nothing to average.
    const double minus_infinity = -std::numeric_limits<double>::infinity();
    QTest::newRow("nothing") << QList<double>{} << minus_infinity;
    QTest::newRow("all under the absolute gate") << QList<double>{-71.0, -80.0} << minus_infinity;
    QTest::newRow("one level") << QList<double>{-20.0, -20.0, -20.0} << -20.0;
    // −40 is more than 10 LU under the mean of the rest: left out.
    QTest::newRow("quiet block gated out") << QList<double>{-20.0, -20.0, -40.0} << -20.0;
    // −25 is within 10 LU: counted, as energy.
    QTest::newRow("energy mean") << QList<double>{-20.0, -26.0}
                                 << -0.691 + 10.0 * std::log10((std::pow(10.0, (-20.0 + 0.691) / 10.0) +
                                                                std::pow(10.0, (-26.0 + 0.691) / 10.0)) /
                                                               2.0);
}

void LoudnessMeterTest::gates_on_known_blocks()
{
    QFETCH(QList<double>, blocks_lufs);
    QFETCH(double, integrated);
    // gated_loudness() takes block powers, so the levels are turned back by inverting −0.691 +
    // 10·log10(power): −20 LUFS becomes about 0.0117.
    std::vector<double> powers;
    for (const double lufs : blocks_lufs)
        powers.push_back(std::pow(10.0, (lufs + 0.691) / 10.0));
    const double measured = gated_loudness(powers);
    // Infinity needs its own branch: subtracting −inf from −inf gives NaN, and the tolerance test
    // would fail on a correct result. The sign is checked so that +inf does not pass.
    if (std::isinf(integrated))
        QVERIFY(std::isinf(measured) && measured < 0);
    else
        QVERIFY2(std::abs(measured - integrated) < 1e-9, qPrintable(QString::number(measured)));
}

// Supplies a main() with a QCoreApplication, so the test needs no display. The .moc include after
// it is required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(LoudnessMeterTest)
#include "test_loudness_meter.moc"
