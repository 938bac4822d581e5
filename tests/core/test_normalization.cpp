// Loudness normalization and fixed gains as the engine runs them: measure,
// then one gain (and a limiter where asked), then the output measured again,
// here by a meter independent of the program's (libebur128). The tolerances
// are those a listener relies on: ±0.5 LU of the target, the true peak at or
// under the ceiling, a programme's own dynamics kept.

#include "core/audio/encoders.h"
#include "core/audio/loudness.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "core/operations/conversion_engine.h"
#include "core/operations/volume_engine.h"
#include "core/tags/tags.h"
#include "reference/reference_meter.h"
#include "support/media.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// The tests never pass a ceiling of their own to the volume engine, so its results are held
// against the program's default.
constexpr double kCeiling = DEFAULT_TRUE_PEAK_CEILING_DBTP;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every tag FFprobe sees on the container and its streams, names in capitals:
// a reader that shares no code with the program's tags module.
QMap<QString, QString> probed_tags(const QString &path)
{
    // Asks for the tags of the container and of the streams, since formats differ in where they
    // keep them: Ogg files, for one, have theirs on the stream.
    const QString out = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                          QStringLiteral("format_tags:stream_tags"), QStringLiteral("-of"),
                                          QStringLiteral("json"), path});
    const QJsonObject root = QJsonDocument::fromJson(out.toUtf8()).object();
    // A missing "format" or "tags" gives an empty object, which adds nothing below. The container
    // comes first, so where a stream has the same name, the stream's value replaces it.
    QList<QJsonObject> holders{root.value(QStringLiteral("format")).toObject().value(QStringLiteral("tags")).toObject()};
    for (const QJsonValue &stream : root.value(QStringLiteral("streams")).toArray())
        holders << stream.toObject().value(QStringLiteral("tags")).toObject();
    QMap<QString, QString> tags;
    for (const QJsonObject &holder : holders) {
        // QMap keys are case sensitive and containers differ in how they write names, so all are
        // put in capitals before they are compared.
        for (auto it = holder.begin(); it != holder.end(); ++it)
            tags.insert(it.key().toUpper(), it.value().toString());
    }
    return tags;
}

// The audio packets as stored, hashed without decoding.
QString audio_packets_md5(const QString &path)
{
    // One line for each packet of the first audio stream: its time, its size and a hash of its
    // bytes. Encoding again would change these, while a rewrite of the tags alone does not. The
    // caller must check that the text is not empty, or two failed reads would compare as equal.
    const QString out = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                                          QStringLiteral("a:0"), QStringLiteral("-show_entries"),
                                          QStringLiteral("packet=size,pts"), QStringLiteral("-show_data_hash"),
                                          QStringLiteral("md5"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    return out.trimmed();
}

// The tag texts players read for these values: "-3.21 dB" and "0.891251".
QMap<QString, QString> expected_tags(const ReplayGainValues &values)
{
    // Two decimals and the unit for gains, six decimals and no unit for peaks. The texts are
    // compared letter by letter, so -3.214 must give exactly "-3.21 dB".
    const auto gain = [](double db) -> QString { return QString::number(db, 'f', 2) + QStringLiteral(" dB"); };
    QMap<QString, QString> tags{{QStringLiteral("REPLAYGAIN_TRACK_GAIN"), gain(values.track_gain_db)},
                                {QStringLiteral("REPLAYGAIN_TRACK_PEAK"), QString::number(values.track_peak, 'f', 6)}};
    // Album values exist only when files were scanned as an album. Leaving them out of the map
    // makes a comparison with it fail if a file has album tags it should not have.
    if (values.album_gain_db)
        tags.insert(QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), gain(*values.album_gain_db));
    if (values.album_peak)
        tags.insert(QStringLiteral("REPLAYGAIN_ALBUM_PEAK"), QString::number(*values.album_peak, 'f', 6));
    return tags;
}

// Returns bytes and not a QString because QVERIFY2 takes a const char *, to which QByteArray
// converts by itself.
QByteArray levels(const LoudnessMeasurement &m)
{
    return QStringLiteral("I %1 LUFS, TP %2 dBTP").arg(m.integrated_lufs).arg(m.true_peak_dbtp).toUtf8();
}

}  // namespace

// The sources are made once and then shared, so a test must not write to them: it sends its output
// to a folder of its own, or works on a copy when the output goes beside the input. Two meters are
// in use: measured() is the program's own, for checks that its reports agree with its files, and
// reference_figures() is the independent one, for checks that the levels themselves are right.
class NormalizationTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void normalized_output_reaches_each_target_under_the_ceiling_data();
    void normalized_output_reaches_each_target_under_the_ceiling();
    void linear_gain_keeps_an_18_db_step();
    // Speech-like and music-like programmes, every format, with the limiter:
    // each target reached within half a LU, the true peak at or under the ceiling.
    void corpus_reaches_minus_14_data() { add_corpus_rows(TARGET_STREAMING_LUFS); }
    void corpus_reaches_minus_14() { check_corpus_row(); }
    void corpus_reaches_minus_16_data() { add_corpus_rows(TARGET_PODCAST_LUFS); }
    void corpus_reaches_minus_16() { check_corpus_row(); }
    void corpus_reaches_minus_23_data() { add_corpus_rows(TARGET_BROADCAST_LUFS); }
    void corpus_reaches_minus_23() { check_corpus_row(); }
    void without_the_limiter_the_gain_stops_at_the_ceiling_data();
    void without_the_limiter_the_gain_stops_at_the_ceiling();
    void every_format_takes_a_mono_low_rate_file_data();
    void every_format_takes_a_mono_low_rate_file();
    void batch_reports_before_and_after_per_file();

    void album_keeps_the_files_apart_and_reaches_the_target();

    void replaygain_tags_are_written_and_the_audio_is_untouched_data();
    void replaygain_tags_are_written_and_the_audio_is_untouched();
    void replaygain_album_values_are_shared();
    void albums_are_found_by_folder_or_by_tag_data();
    void albums_are_found_by_folder_or_by_tag();
    void changing_the_level_drops_stale_replaygain_tags();

    void progress_covers_both_passes_in_order();
    void cancel_in_either_pass_leaves_nothing_data();
    void cancel_in_either_pass_leaves_nothing();

    void gains_out_of_range_are_refused_before_anything_runs_data();
    void gains_out_of_range_are_refused_before_anything_runs();
    void clipping_gain_is_refused_with_the_largest_safe_one();

private:
    LoudnessMeasurement measured(const QString &path);
    // Outside the slots section on purpose of Qt Test's rule that each private slot is a test:
    // these two are helpers that the corpus slots call.
    void add_corpus_rows(double target);
    void check_corpus_row();

    // Members are built in the order they are declared and the services below take a reference to
    // this one, so it has to stay first.
    FFmpegManager m_ffmpeg;
    ProbeService m_probe{m_ffmpeg};
    ConversionEngine m_engine{m_ffmpeg, m_probe};
    VolumeEngine m_volume{m_ffmpeg, m_probe};
    // Deleted with its contents when the test object goes, so the paths below hold for the whole
    // run.
    QTemporaryDir m_media;
    QString m_quiet;     // 6 s stereo sine, about −43 LUFS
    QString m_loud;      // 6 s stereo sine, about −9 LUFS
    QString m_short;     // a 2 s mono clip
    QString m_low_rate;  // 5 s, 22.05 kHz mono
    QString m_step;      // 8 s stereo: the second half 18 dB under the first
    QString m_peaky;     // a quiet tone with near full-scale clicks
    QString m_long;      // 15 minutes, for progress and cancel
    QString m_music;     // 8 s of pink noise swelling and falling, peaks near full scale
    QString m_speech;    // 8 s of bursts and pauses, a high crest factor
};

// Qt Test runs this before any data function, which matters because the rows copy the paths set
// here. If a check fails in it, the tests do not run at all.
void NormalizationTest::initTestCase()
{
    QVERIFY(m_media.isValid());
    QVERIFY(m_ffmpeg.available());
    const QString dir = m_media.path();
    // Around 1 kHz the loudness weighting is close to flat, so the level of these tones follows
    // their amplitude: 0.5 against 0.01 is a factor of 50, or 34 dB.
    m_quiet = make_signal(dir, QStringLiteral("quiet.wav"), QStringLiteral("0.01*sin(2*PI*997*t)"), 6.0, 48000, 2);
    m_loud = make_signal(dir, QStringLiteral("loud.wav"), QStringLiteral("0.5*sin(2*PI*997*t)"), 6.0, 44100, 2);
    // Shorter than the 3 s window of short-term loudness, but long enough for the 400 ms blocks
    // that integrated loudness is made of.
    m_short = make_signal(dir, QStringLiteral("short.wav"), QStringLiteral("0.1*sin(2*PI*997*t)"), 2.0, 44100, 1);
    m_low_rate = make_signal(dir, QStringLiteral("low rate.wav"), QStringLiteral("0.1*sin(2*PI*997*t)"), 5.0, 22050, 1);
    // 0.4 and 0.4 / 10^(18/20): 18 dB apart.
    m_step = make_signal(dir, QStringLiteral("step.wav"),
                         QStringLiteral("if(lt(t,4),0.4,0.050357)*sin(2*PI*997*t)"), 8.0, 48000, 2);
    // For the first millisecond of every 2 s the expression adds 0.8 to the tone, which gives six
    // clicks in 12 s. They raise the peak to around 0.8 while the tone under them stays at 0.05,
    // so there is little room for gain before the peak reaches the ceiling.
    m_peaky = make_signal(dir, QStringLiteral("peaky.wav"),
                          QStringLiteral("0.05*sin(2*PI*440*t)+0.8*lt(mod(t,2),0.001)"), 12.0, 48000, 2);
    // Long enough for each pass to report progress several times; a clip of a few seconds could be
    // done before the first report.
    m_long = make_tone(dir, QStringLiteral("long.flac"), 900.0, 440, 44100, 2);
    m_music = QDir(dir).filePath(QStringLiteral("music.wav"));
    // The helper returns the error text, empty when all went well, so comparing it with an empty
    // string prints FFmpeg's own words on failure. The fixed seed gives the same noise in every
    // run. eval=frame has the volume worked out anew for each frame; without it the expression
    // would be read once and the level would not move. It swings between 0.4 and 1.0, about 8 dB.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("anoisesrc=color=pink:amplitude=0.5:seed=11:d=8,"
                                             "volume='0.4+0.6*abs(sin(2*PI*0.2*t))':eval=frame"),
                              QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"),
                              QStringLiteral("pcm_f32le"), m_music}),
             QString());
    m_speech = QDir(dir).filePath(QStringLiteral("speech.wav"));
    // gt() gives 1 or 0, so the volume is either 0.1 or nothing: bursts with true silence between
    // them. The two sines of 2.3 and 0.7 Hz make the lengths of bursts and pauses uneven.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("anoisesrc=color=brown:amplitude=0.9:seed=5:d=8:r=44100,"
                                             "volume='0.1*gt(sin(2*PI*2.3*t)+0.6*sin(2*PI*0.7*t),0.3)':eval=frame"),
                              QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-c:a"),
                              QStringLiteral("pcm_f32le"), m_speech}),
             QString());
    // make_signal and make_tone give back an empty path on failure. The music and speech files are
    // not in the list, as their commands were checked above.
    for (const QString *path : {&m_quiet, &m_loud, &m_short, &m_low_rate, &m_step, &m_peaky, &m_long})
        QVERIFY2(!path->isEmpty(), "test media generation failed");
}

// The program's own meter. A failure is only logged, since QVERIFY expands to a plain return and
// cannot be used in a function that returns a value; the warning explains the odd figures in the
// check that fails afterwards.
LoudnessMeasurement NormalizationTest::measured(const QString &path)
{
    const MeasurementResult result = measure_loudness(m_ffmpeg, path);
    if (!result.success)
        qWarning().noquote() << "measuring" << path << "failed:" << result.message;
    return result.measurement;
}

void NormalizationTest::normalized_output_reaches_each_target_under_the_ceiling_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("target");
    QTest::addColumn<AudioFormat>("format");
    // The rows cover gain in both directions: the quiet tone needs about +29 dB to reach -14, the
    // loud one about -5 dB. The peak of a steady sine lies within a few dB of its loudness, so at
    // these targets it stays well below full scale and no row needs the gain held back.
    QTest::newRow("quiet to -14, flac") << m_quiet << TARGET_STREAMING_LUFS << AudioFormat::FLAC;
    QTest::newRow("quiet to -16, mp3") << m_quiet << TARGET_PODCAST_LUFS << AudioFormat::MP3;
    QTest::newRow("quiet to -23, wav") << m_quiet << TARGET_BROADCAST_LUFS << AudioFormat::WAV;
    QTest::newRow("loud to -14, m4a") << m_loud << TARGET_STREAMING_LUFS << AudioFormat::M4A;
    QTest::newRow("loud to -16, ogg") << m_loud << TARGET_PODCAST_LUFS << AudioFormat::OGG;
    QTest::newRow("loud to -23, opus") << m_loud << TARGET_BROADCAST_LUFS << AudioFormat::OPUS;
    QTest::newRow("2 s clip to -16, wav") << m_short << TARGET_PODCAST_LUFS << AudioFormat::WAV;
    QTest::newRow("2 s clip to -23, mp3") << m_short << TARGET_BROADCAST_LUFS << AudioFormat::MP3;
}

void NormalizationTest::normalized_output_reaches_each_target_under_the_ceiling()
{
    QFETCH(QString, input);
    QFETCH(double, target);
    QFETCH(AudioFormat, format);
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out") + format_extension(format));
    // Measured apart from the engine, so that the "before" figure in its report can be checked
    // against something.
    const LoudnessMeasurement before = measured(input);
    const ProcessingResult result = m_volume.adjust_volume(
        input, {.normalize = true, .target_lufs = target, .output_format = format, .output_path = output});
    QVERIFY2(result.success, qPrintable(result.message));

    const LoudnessMeasurement after = measured(output);
    // Checked on the encoded file, because a lossy encoder can move both the loudness and the peak
    // after the gain was applied.
    QVERIFY2(std::abs(after.integrated_lufs - target) <= 0.5, levels(after));
    QVERIFY2(after.true_peak_dbtp <= kCeiling, levels(after));

    // The result tells the truth about what it did: one linear gain, the
    // measured level before and the level reached.
    QVERIFY(result.loudness.has_value());
    // "linear" says that the full gain to the target was applied; a gain cut short at the ceiling
    // is reported as "peak_limited".
    QCOMPARE(result.loudness->mode, QStringLiteral("linear"));
    QVERIFY2(std::abs(result.loudness->before_lufs - before.integrated_lufs) < 0.05, levels(before));
    // Measured on the file written.
    QVERIFY(result.loudness->after_measured);
    // The same meter on the same file, hence the narrow 0.01. A figure worked out as the level
    // before plus the gain would miss what the encoder changed.
    QVERIFY2(std::abs(result.loudness->after_lufs - after.integrated_lufs) <= 0.01, levels(after));
    QVERIFY2(std::abs(result.loudness->true_peak_dbtp - after.true_peak_dbtp) <= 0.01, levels(after));
    // value() gives an empty string for a line that is not there, so a message that is too short
    // fails the comparison and does not stop the program.
    const QStringList lines = result.message.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Ajuste de volumen completado"));
    QCOMPARE(lines.value(1), loudness_summary(before.integrated_lufs, result.loudness->after_lufs,
                                              result.loudness->true_peak_dbtp));
}

// Tells one gain from a normalizer that follows the level: the latter would lift the quiet half
// towards the loud one, while a single gain leaves the 18 dB between them as they were.
void NormalizationTest::linear_gain_keeps_an_18_db_step()
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("step.flac"));
    const ProcessingResult result = m_volume.adjust_volume(
        m_step, {.normalize = true, .target_lufs = TARGET_PODCAST_LUFS, .output_format = AudioFormat::FLAC,
                 .output_path = output});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.loudness->mode, QStringLiteral("linear"));
    QVERIFY2(std::abs(measured(output).integrated_lufs - TARGET_PODCAST_LUFS) <= 0.5, levels(measured(output)));

    // Each half measured on its own, away from the step itself.
    const auto half = [&](const QString &name, double start) {
        // The step is at 4 s, so 3 s from 0.5 and from 4.5 stay clear of it and of both ends. The
        // halves need separate measurements because integrated loudness leaves out blocks more
        // than 10 LU under the mean: over the whole file the quiet half would not count.
        const QString path = dir.filePath(name);
        const QString error =
            run_ffmpeg_tool({QStringLiteral("-ss"), QString::number(start), QStringLiteral("-t"), QStringLiteral("3"),
                             QStringLiteral("-i"), output, QStringLiteral("-c:a"), QStringLiteral("pcm_f32le"), path});
        // NaN fails any comparison, so a cut that did not work makes the check below fail and
        // cannot pass for a step of some size.
        return error.isEmpty() ? integrated_loudness(path) : std::nan("");
    };
    const double loud_half = half(QStringLiteral("first.wav"), 0.5);
    const double quiet_half = half(QStringLiteral("second.wav"), 4.5);
    const double step = loud_half - quiet_half;
    QVERIFY2(std::abs(step - 18.0) <= 0.5, qPrintable(QStringLiteral("the halves are %1 dB apart").arg(step)));
}

// Two programmes in seven formats make 14 rows for each target. The target is a column and not a
// constant of the test, so one body serves all three pairs of slots.
void NormalizationTest::add_corpus_rows(double target)
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("target");
    QTest::addColumn<AudioFormat>("format");
    // Written out by hand, unlike the tests that go through ALL_AUDIO_FORMATS: a new format has to
    // be added here to be covered.
    const QList<AudioFormat> formats{AudioFormat::WAV, AudioFormat::FLAC, AudioFormat::MP3, AudioFormat::AAC,
                                     AudioFormat::M4A, AudioFormat::OGG,  AudioFormat::OPUS};
    for (const AudioFormat format : formats) {
        // Held in a variable so that the pointers passed to addRow stay valid.
        const QByteArray extension = format_extension(format).toUtf8();
        QTest::addRow("music-like %s", extension.constData()) << m_music << target << format;
        QTest::addRow("speech-like %s", extension.constData()) << m_speech << target << format;
    }
}

// The body of the three corpus tests. A failed QVERIFY only returns from this function, not from
// the slot that called it, so the slots must have nothing after the call.
void NormalizationTest::check_corpus_row()
{
    QFETCH(QString, input);
    QFETCH(double, target);
    QFETCH(AudioFormat, format);
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out") + format_extension(format));
    // The limiter is on because the speech has peaks far above its loudness: one gain to -14 would
    // push them over the ceiling, as the test without the limiter proves first.
    const ProcessingResult result =
        m_volume.adjust_volume(input, {.normalize = true, .target_lufs = target, .limiter = true,
                                       .output_format = format, .bitrate = 160000, .output_path = output});
    QVERIFY2(result.success, qPrintable(result.message));

    // Read from the encoded file by the other meter, so a mistake in the program's own measuring
    // cannot hide behind itself.
    const ReferenceFigures after = reference_figures(output);
    QVERIFY(after.ok);
    const QByteArray figures = QStringLiteral("%1 LUFS, %2 dBTP (reference meter)\n%3")
                                   .arg(after.integrated)
                                   .arg(after.true_peak)
                                   .arg(result.message)
                                   .toUtf8();
    QVERIFY2(std::abs(after.integrated - target) <= 0.5, figures.constData());
    QVERIFY2(after.true_peak <= kCeiling, figures.constData());
    // The figures reported are those of the file written.
    QVERIFY(result.loudness.has_value());
    QVERIFY(result.loudness->after_measured);
    // 0.1 and not the 0.01 used elsewhere, since two different meters are compared here and their
    // filters need not agree to the last digit.
    QVERIFY2(std::abs(result.loudness->after_lufs - after.integrated) <= 0.1, figures.constData());
    QVERIFY2(std::abs(result.loudness->true_peak_dbtp - after.true_peak) <= 0.1, figures.constData());
}

// One lossless format and two lossy ones, whose encoders can raise the peak above what the gain
// alone gives.
void NormalizationTest::without_the_limiter_the_gain_stops_at_the_ceiling_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::newRow("flac") << AudioFormat::FLAC;
    QTest::newRow("mp3") << AudioFormat::MP3;
    QTest::newRow("opus") << AudioFormat::OPUS;
}

void NormalizationTest::without_the_limiter_the_gain_stops_at_the_ceiling()
{
    QFETCH(AudioFormat, format);
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out") + format_extension(format));
    const LoudnessTarget goal{.integrated_lufs = TARGET_STREAMING_LUFS};
    // One gain moves loudness and peak by the same amount. With, say, -30 LUFS and a peak of -10
    // dBTP, reaching -14 takes +16 dB and puts the peak at +6 dBTP.
    const LoudnessMeasurement before = measured(m_speech);
    // The test's own proof that one gain to the target would pass the ceiling.
    QVERIFY2(before.true_peak_dbtp + (goal.integrated_lufs - before.integrated_lufs) > kCeiling + 1.0, levels(before));

    const ProcessingResult result = m_volume.adjust_volume(
        m_speech, {.normalize = true, .target_lufs = goal.integrated_lufs, .output_format = format, .output_path = output});
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(result.loudness.has_value());
    // Here no limiter was asked for: the word means that the gain itself was held back by the
    // peak.
    QCOMPARE(result.loudness->mode, QStringLiteral("peak_limited"));

    const ReferenceFigures after = reference_figures(output);
    QVERIFY(after.ok);
    const QByteArray figures =
        QStringLiteral("%1 LUFS, %2 dBTP\n%3").arg(after.integrated).arg(after.true_peak).arg(result.message).toUtf8();
    QVERIFY2(after.true_peak <= kCeiling, figures.constData());
    // Follows from the first check: the full gain would pass the ceiling by more than 1 dB, so
    // more than 1 dB of it has to be given up and the loudness ends that far short of the target.
    // Without this a limiter at work unasked would go unnoticed.
    QVERIFY2(after.integrated < goal.integrated_lufs - 1.0, figures.constData());
    // It says that the target was missed, and the figures it shows are the file's.
    QVERIFY2(result.message.contains(QStringLiteral("por debajo del objetivo")), figures.constData());
    QVERIFY2(std::abs(result.loudness->after_lufs - after.integrated) <= 0.1, figures.constData());
    // Searched for inside the message, which also has to hold the sentence on the missed target.
    QVERIFY2(result.message.contains(loudness_summary(before.integrated_lufs, result.loudness->after_lufs,
                                                      result.loudness->true_peak_dbtp)),
             figures.constData());
}

void NormalizationTest::every_format_takes_a_mono_low_rate_file_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QString>("rate");  // what the output reads back as
    // Each format runs at two bit rates. Both are more than some encoders accept for this input:
    // MP3 at 22.05 kHz goes no higher than 160 kbps.
    for (const AudioFormat format : ALL_AUDIO_FORMATS) {
        // An Ogg Opus stream always decodes at 48 kHz, whatever it was encoded at.
        const QString rate = format == AudioFormat::OPUS ? QStringLiteral("48000") : QStringLiteral("22050");
        QTest::addRow("%s, default bit rate", qPrintable(audio_format_value(format))) << format << 192000 << rate;
        QTest::addRow("%s, 320 kbps", qPrintable(audio_format_value(format))) << format << 320000 << rate;
    }
}

void NormalizationTest::every_format_takes_a_mono_low_rate_file()
{
    QFETCH(AudioFormat, format);
    QFETCH(int, bitrate);
    QFETCH(QString, rate);
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("mono") + format_extension(format));
    // No target is given, so this also pins the default: the check below expects the podcast
    // level.
    const ProcessingResult result = m_volume.adjust_volume(
        m_low_rate, {.normalize = true, .output_format = format, .bitrate = bitrate, .output_path = output});
    QVERIFY2(result.success, qPrintable(result.message));
    // Rate and channels are read back from the file, which shows that a mono source was not
    // widened to stereo and that only Opus moved to another rate.
    QCOMPARE(audio_stream_value(output, QStringLiteral("sample_rate")), rate);
    QCOMPARE(audio_stream_value(output, QStringLiteral("channels")), QStringLiteral("1"));
    const LoudnessMeasurement after = measured(output);
    QVERIFY2(std::abs(after.integrated_lufs - TARGET_PODCAST_LUFS) <= 0.5, levels(after));
    QVERIFY2(after.true_peak_dbtp <= kCeiling, levels(after));
    // A bit rate the encoder does not take at this rate is changed, and the
    // result says so; the rate Opus moves every file to goes without a word.
    const ResolvedEncoderSettings used = nearest_valid(format, {.bitrate = bitrate}, 22050, 1);
    // Compares two yes-or-no answers, so it works both ways: a change to something the user asked
    // for must be in the message, and any other change must not be.
    for (const QString &change : used.changes)
        QCOMPARE(result.message.contains(change), used.requested_changes.contains(change));
}

// The missing file stands in the middle on purpose of showing two things: the batch goes on after
// a failure, and the failed file keeps its place in the list, so reports match inputs by index.
void NormalizationTest::batch_reports_before_and_after_per_file()
{
    QTemporaryDir dir;
    const QString quiet = copy_into(m_quiet, dir.path(), QStringLiteral("quiet.wav"));
    const QString peaky = copy_into(m_peaky, dir.path(), QStringLiteral("peaky.wav"));
    const QString missing = dir.filePath(QStringLiteral("missing.wav"));
    const ProcessingResult result =
        m_volume.volume_batch({quiet, missing, peaky}, {.normalize = true, .target_lufs = TARGET_STREAMING_LUFS,
                                                        .output_format = AudioFormat::FLAC});
    QCOMPARE(result.files.size(), 3);
    QCOMPARE(result.files_completed, 2);
    QVERIFY(!result.files.at(1).loudness.has_value());
    const LoudnessTarget goal{.integrated_lufs = TARGET_STREAMING_LUFS};
    for (const int index : {0, 2}) {
        const FileReport &file = result.files.at(index);
        QVERIFY2(file.loudness.has_value(), qPrintable(file.input));
        const LoudnessMeasurement before = measured(file.input);
        const LoudnessMeasurement after = measured(file.output);
        // The clicks keep the second file's gain at the ceiling (no limiter asked).
        if (index == 0)
            QVERIFY2(std::abs(after.integrated_lufs - TARGET_STREAMING_LUFS) <= 0.5, levels(after));
        QVERIFY2(after.true_peak_dbtp <= kCeiling, levels(after));
        // Compared as a whole line of the message, so text added before or after the figures fails
        // too.
        const QString line = QStringLiteral("%1: %2").arg(
            QFileInfo(file.input).fileName(),
            loudness_summary(file.loudness->before_lufs, file.loudness->after_lufs, file.loudness->true_peak_dbtp));
        QVERIFY2(result.message.split(QLatin1Char('\n')).contains(line), qPrintable(result.message));
        QVERIFY2(std::abs(file.loudness->before_lufs - before.integrated_lufs) < 0.05, levels(before));
        QVERIFY2(std::abs(file.loudness->after_lufs - after.integrated_lufs) <= 0.01, levels(after));
        // The decision is made again from the test's own measurement of the input. With the
        // clicks, the sentence has to give the reason for the smaller gain and not only its size.
        QVERIFY2(file.message.contains(describe_gain_decision(decide_gain(before, goal), goal)),
                 qPrintable(file.message));
    }
    // Why the second file missed the target is said in the batch's own text too.
    QVERIFY2(result.message.contains(QStringLiteral("peaky.wav: ") +
                                     describe_gain_decision(decide_gain(measured(peaky), goal), goal)),
             qPrintable(result.message));
}

// An album gets one gain, worked out from all its files together. Normalizing each file alone
// would bring both to -16 and wipe out the 6 LU between them.
void NormalizationTest::album_keeps_the_files_apart_and_reaches_the_target()
{
    QTemporaryDir dir;
    // About −20 and −26 LUFS: 6 LU apart.
    const QString louder = make_signal(dir.path(), QStringLiteral("louder.wav"), QStringLiteral("0.1*sin(2*PI*997*t)"),
                                       6.0, 44100, 2);
    const QString softer = make_signal(dir.path(), QStringLiteral("softer.wav"), QStringLiteral("0.05*sin(2*PI*997*t)"),
                                       6.0, 44100, 2);
    QList<int> seen;
    const ProcessingResult result = m_volume.volume_batch(
        {louder, softer},
        {.normalize = true, .target_lufs = TARGET_PODCAST_LUFS, .album = true, .output_format = AudioFormat::FLAC},
        [&](int percent, const QString &) { seen.append(percent); });
    QCOMPARE(result.files_completed, 2);
    // One percentage for the whole batch: it must not fall back when the work passes from one file
    // to the next, or from measuring to applying.
    for (qsizetype i = 1; i < seen.size(); ++i)
        QVERIFY2(seen.at(i) >= seen.at(i - 1), qPrintable(QStringLiteral("%1 after %2").arg(seen.at(i)).arg(seen.at(i - 1))));

    // An amplitude of 0.1 against 0.05 is a factor of 2, or 6.02 dB, before the gain as well as
    // after it.
    const double apart_before = measured(louder).integrated_lufs - measured(softer).integrated_lufs;
    const LoudnessMeasurement louder_after = measured(result.files.at(0).output);
    const LoudnessMeasurement softer_after = measured(result.files.at(1).output);
    const double apart_after = louder_after.integrated_lufs - softer_after.integrated_lufs;
    QVERIFY2(std::abs(apart_after - apart_before) <= 0.5,
             qPrintable(QStringLiteral("%1 LU apart before, %2 after").arg(apart_before).arg(apart_after)));

    // The album as one programme: both outputs joined and measured.
    const QString joined = dir.filePath(QStringLiteral("joined.wav"));
    // The target holds for the two joined and for neither alone: the mean of two equal lengths 6
    // dB apart lies about 2 dB under the louder one, so the files end near -14 and -20 while the
    // whole is at -16.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-i"), result.files.at(0).output, QStringLiteral("-i"),
                              result.files.at(1).output, QStringLiteral("-filter_complex"),
                              QStringLiteral("[0:a][1:a]concat=n=2:v=0:a=1"), QStringLiteral("-c:a"),
                              QStringLiteral("pcm_f32le"), joined}),
             QString());
    const LoudnessMeasurement album = measured(joined);
    QVERIFY2(std::abs(album.integrated_lufs - TARGET_PODCAST_LUFS) <= 0.5, levels(album));
    QVERIFY2(album.true_peak_dbtp <= kCeiling, levels(album));

    for (const FileReport &file : result.files) {
        QVERIFY(file.loudness.has_value());
        QCOMPARE(file.loudness->mode, QStringLiteral("album"));
        // The same gain is what makes it an album; each file is held against the first.
        QCOMPARE(file.loudness->gain_db, result.files.at(0).loudness->gain_db);
    }
    const QStringList lines = result.message.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Procesado(s) 2 archivo(s)"));
    // The plus sign is part of the check: both sources are quieter than -16 LUFS, so the gain has
    // to be a rise.
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Ganancia de álbum de +")), qPrintable(result.message));
    // The lines for the files come in the order in which they were given.
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("louder.wav: ")), qPrintable(result.message));
    QVERIFY2(lines.value(3).startsWith(QStringLiteral("softer.wav: ")), qPrintable(result.message));
}

void NormalizationTest::replaygain_tags_are_written_and_the_audio_is_untouched_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ffprobe_reads");  // FFmpeg's WAV reader skips ID3 user text frames
    for (const AudioFormat format : ALL_AUDIO_FORMATS)
        QTest::addRow("%s", qPrintable(audio_format_value(format)))
            << QStringLiteral("tagged") + format_extension(format) << (format != AudioFormat::WAV);
}

// Runs the scan twice on one file. The first time must add the tags and leave each audio packet as
// it was; the second must not touch the file at all.
void NormalizationTest::replaygain_tags_are_written_and_the_audio_is_untouched()
{
    QFETCH(QString, name);
    QFETCH(bool, ffprobe_reads);
    QTemporaryDir dir;
    const QString file = make_tagged_audio(dir.path(), name, 4.0, {{QStringLiteral("title"), QStringLiteral("Kept")}});
    QVERIFY(!file.isEmpty());
    const TagSet tags_before = *read_tags(file).tags;
    // Taken before the scan, and checked not to be empty, so that the comparison afterwards cannot
    // be between two failed reads.
    const QString audio_before = audio_packets_md5(file);
    QVERIFY(!audio_before.isEmpty());
    // Opus players apply R128 gains, against −23 LUFS, in 1/256 dB.
    const bool opus = name.endsWith(QLatin1String(".opus"));
    // The gain is the distance from the measured loudness to the reference, so the same file gets
    // a different number in Opus, whose reference is not that of ReplayGain.
    const std::optional<ReplayGainValues> expected =
        replaygain_track(measured(file), kCeiling, opus ? -23.0 : REPLAYGAIN_REFERENCE_LUFS);
    QVERIFY(expected.has_value());

    // No output path is given: the tags go into the file itself. The single name left in the
    // folder below shows that no copy or temporary file stays behind.
    const ProcessingResult result = m_volume.volume_batch({file}, {.replaygain = true});
    QVERIFY2(result.files_completed == 1, qPrintable(result.message + QLatin1Char('\n') + result.errors.join(QLatin1Char('\n'))));
    QCOMPARE(entries(dir.path()), QStringList{name});
    QCOMPARE(audio_packets_md5(file), audio_before);
    QCOMPARE(result.files.at(0).loudness->mode, QStringLiteral("replaygain"));

    // Opus takes a whole number of 1/256 dB and no unit: a gain of -2.50 dB is written as "-640".
    // Only the track gain is expected for it, without a peak.
    const QMap<QString, QString> written =
        opus ? QMap<QString, QString>{{QStringLiteral("R128_TRACK_GAIN"),
                                       QString::number(std::lround(expected->track_gain_db * 256.0))}}
             : expected_tags(*expected);
    // Both families of names are asked for in every format. As the maps must be equal, this also
    // proves that an Opus file gets no REPLAYGAIN tags and that the others get no R128 one.
    const std::optional<QMap<QString, QString>> read_back =
        read_other_fields(file, REPLAYGAIN_TAG_NAMES + QStringList{QStringLiteral("R128_TRACK_GAIN")});
    QVERIFY(read_back.has_value());
    QCOMPARE(*read_back, written);
    if (ffprobe_reads) {
        // Read a second time by FFprobe, because a tag that the program's own module both writes
        // and reads could be wrong in the same way twice.
        const QMap<QString, QString> probed = probed_tags(file);
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            QCOMPARE(probed.value(it.key()), it.value());
    }
    // Asked again, the file already holds its values and is left alone.
    const QByteArray bytes = [&] {
        // A file that cannot be opened gives no bytes, which then differ from the content read
        // back below, so the test fails and does not pass by accident.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The same request without force: the values in the file are enough for it to count as skipped
    // and not as completed.
    const ProcessingResult again = m_volume.volume_batch({file}, {.replaygain = true});
    QCOMPARE(again.files_skipped, 1);
    QVERIFY2(again.message.contains(QStringLiteral("ya tenían etiquetas de sonoridad")), qPrintable(again.message));
    QFile reread(file);
    QVERIFY(reread.open(QIODevice::ReadOnly));
    // Compared byte by byte and not by tags, since a rewrite with equal tags would still be a
    // write.
    QCOMPARE(reread.readAll(), bytes);
    QCOMPARE(read_tags(file).tags->title, tags_before.title);
}

// The two tones are a factor of 4 apart, 12 dB, so their track gains differ by as much. The album
// gain must be one value in both files all the same.
void NormalizationTest::replaygain_album_values_are_shared()
{
    QTemporaryDir dir;
    const QString louder = make_signal(dir.path(), QStringLiteral("louder.flac"), QStringLiteral("0.2*sin(2*PI*997*t)"),
                                       5.0, 44100, 2);
    const QString softer = make_signal(dir.path(), QStringLiteral("softer.flac"), QStringLiteral("0.05*sin(2*PI*997*t)"),
                                       5.0, 44100, 2);
    const MeasurementResult first = measure_loudness(m_ffmpeg, louder);
    const MeasurementResult second = measure_loudness(m_ffmpeg, softer);
    // The expected values are built from the parts the program offers: each file's measurement,
    // and one for the two taken together. That last call gets pointers, so both results have to be
    // kept in variables.
    const QList<std::optional<ReplayGainValues>> expected =
        replaygain_album({first.measurement, second.measurement}, measure_together({&first, &second}));
    const ProcessingResult result = m_volume.volume_batch({louder, softer}, {.album = true, .replaygain = true});
    QCOMPARE(result.files_completed, 2);
    QCOMPARE(result.message, QStringLiteral("Etiquetas ReplayGain escritas en 2 archivo(s)"));
    const QStringList files{louder, softer};
    for (int i = 0; i < 2; ++i) {
        const QMap<QString, QString> tags = *read_other_fields(files.at(i), REPLAYGAIN_TAG_NAMES);
        // Equal maps mean that all four values are there, those of the track and those of the
        // album.
        QCOMPARE(tags, expected_tags(*expected.at(i)));
        QVERIFY(tags.contains(QStringLiteral("REPLAYGAIN_ALBUM_GAIN")));
    }
    QCOMPARE(read_other_fields(louder, REPLAYGAIN_TAG_NAMES)->value(QStringLiteral("REPLAYGAIN_ALBUM_GAIN")),
             read_other_fields(softer, REPLAYGAIN_TAG_NAMES)->value(QStringLiteral("REPLAYGAIN_ALBUM_GAIN")));
}

void NormalizationTest::albums_are_found_by_folder_or_by_tag_data()
{
    QTest::addColumn<AlbumGrouping>("grouping");
    QTest::newRow("by folder") << AlbumGrouping::Folder;
    QTest::newRow("by album tag") << AlbumGrouping::AlbumTag;
}

// Runs one set of files under both groupings and holds each album gain against the independent
// meter, which gets the files that should belong together.
void NormalizationTest::albums_are_found_by_folder_or_by_tag()
{
    QFETCH(AlbumGrouping, grouping);
    // Two albums of two files each. By folder, the folders decide; by tag,
    // the album tags, which here cross the folders.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("one")) && QDir(dir.path()).mkpath(QStringLiteral("two")));
    const QList<std::pair<QString, QString>> made{{QStringLiteral("one/a.flac"), QStringLiteral("North")},
                                                  {QStringLiteral("one/b.flac"), QStringLiteral("South")},
                                                  {QStringLiteral("two/c.flac"), QStringLiteral("North")},
                                                  {QStringLiteral("two/d.flac"), QStringLiteral("South")}};
    // Chosen so that a wrong grouping shows. Against the 0.1 tone, the folders come to about 0 and
    // +3.3 dB and the tags to about -2 and +6 dB: in each file the two ways differ by 2 dB or
    // more, far over the 0.1 allowed. Where two files are 14 or 20 dB apart, the quieter one falls
    // under the loudness gate and does not count.
    const QList<double> amplitudes{0.1, 0.02, 0.05, 0.2};
    QStringList files;
    for (qsizetype i = 0; i < made.size(); ++i) {
        const QString source = make_signal(dir.path(), QStringLiteral("source%1.flac").arg(i),
                                           QStringLiteral("%1*sin(2*PI*997*t)").arg(amplitudes.at(i)), 4.0, 44100, 2);
        QVERIFY(!source.isEmpty());
        const QString path = dir.filePath(made.at(i).first);
        // Encoded again from the plain source only to set the album tag and the folder. The
        // sources stay at the top of the folder and are not passed to the batch.
        QCOMPARE(run_ffmpeg_tool({QStringLiteral("-i"), source, QStringLiteral("-metadata"),
                                  QStringLiteral("album=") + made.at(i).second, QStringLiteral("-c:a"),
                                  QStringLiteral("flac"), path}),
                 QString());
        files << path;
    }
    const ProcessingResult result = m_volume.volume_batch(
        files, {.album = true, .grouping = grouping, .replaygain = true, .force = true});
    QVERIFY2(result.files_completed == 4, qPrintable(result.message));

    // North is files 0 and 2, South is files 1 and 3, so each tag takes one file from either
    // folder.
    const QList<QStringList> albums = grouping == AlbumGrouping::Folder
                                          ? QList<QStringList>{{files.at(0), files.at(1)}, {files.at(2), files.at(3)}}
                                          : QList<QStringList>{{files.at(0), files.at(2)}, {files.at(1), files.at(3)}};
    for (const QStringList &album : albums) {
        const ReferenceFigures reference = reference_figures(album);
        QVERIFY(reference.ok);
        for (const QString &file : album) {
            const QString gain = read_other_fields(file, REPLAYGAIN_TAG_NAMES)->value(QStringLiteral("REPLAYGAIN_ALBUM_GAIN"));
            // Comes before the number is read because chopped(3) below takes three characters off
            // whatever they are: "-3.21 dB" becomes "-3.21".
            QVERIFY2(gain.endsWith(QLatin1String(" dB")), qPrintable(file + QStringLiteral(": ") + gain));
            const double expected = REPLAYGAIN_REFERENCE_LUFS - reference.integrated;
            QVERIFY2(std::abs(gain.chopped(3).toDouble() - expected) <= 0.1,
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(file, gain).arg(expected)));
        }
    }
}

// ReplayGain values describe the level a file had when it was scanned. After a change of level a
// player would correct by the wrong amount, so they must go, while the other tags stay.
void NormalizationTest::changing_the_level_drops_stale_replaygain_tags()
{
    QTemporaryDir dir;
    const QString file = make_tagged_audio(dir.path(), QStringLiteral("scanned.flac"), 4.0,
                                           {{QStringLiteral("title"), QStringLiteral("Kept")},
                                            {QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("-3.00 dB")},
                                            {QStringLiteral("REPLAYGAIN_TRACK_PEAK"), QStringLiteral("0.500000")}});
    QVERIFY(!file.isEmpty());
    // Proves that the source really has the two tags; otherwise finding none in the outputs would
    // mean nothing.
    QCOMPARE(read_other_fields(file, REPLAYGAIN_TAG_NAMES)->size(), 2);

    const ProcessingResult normalized = m_volume.adjust_volume(
        file, {.normalize = true, .output_format = AudioFormat::OGG, .output_path = dir.filePath(QStringLiteral("n.ogg"))});
    QVERIFY2(normalized.success, qPrintable(normalized.message));
    // A fixed gain is a second way to change the level, so it is held to the same rule as
    // normalizing.
    const ProcessingResult louder = m_volume.adjust_volume(
        file, {.gain_db = 2.0, .output_format = AudioFormat::MP3, .output_path = dir.filePath(QStringLiteral("g.mp3"))});
    QVERIFY2(louder.success, qPrintable(louder.message));
    for (const QString &output : {normalized.output_path, louder.output_path}) {
        QCOMPARE(read_tags(output).tags->title, QStringLiteral("Kept"));
        // The extra brackets are needed: the comma between the template arguments would otherwise
        // split the macro's own arguments.
        QCOMPARE(*read_other_fields(output, REPLAYGAIN_TAG_NAMES), (QMap<QString, QString>()));
    }

    // A conversion leaves the level alone: the values still hold.
    const ProcessingResult converted = m_engine.convert_file(file, {.output_format = AudioFormat::MP3});
    QVERIFY2(converted.success, qPrintable(converted.message));
    QCOMPARE(read_other_fields(converted.output_path, REPLAYGAIN_TAG_NAMES)->value(QStringLiteral("REPLAYGAIN_TRACK_GAIN")),
             QStringLiteral("-3.00 dB"));
}

// Normalizing goes through the file twice, and one percentage covers both: the first half for
// measuring, the second for applying.
void NormalizationTest::progress_covers_both_passes_in_order()
{
    QTemporaryDir dir;
    QList<int> seen;
    const ProcessingResult result = m_volume.adjust_volume(
        m_long, {.normalize = true, .output_format = AudioFormat::WAV, .output_path = dir.filePath(QStringLiteral("long.wav"))},
        [&](int percent, const QString &) { seen.append(percent); });
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(!seen.isEmpty());
    for (qsizetype i = 1; i < seen.size(); ++i)
        QVERIFY2(seen.at(i) >= seen.at(i - 1), qPrintable(QStringLiteral("%1 after %2").arg(seen.at(i)).arg(seen.at(i - 1))));
    // 0 and 100 are left out of the counts, as they could be reported without any work being
    // followed. What must be seen is movement inside each half.
    const auto measuring = std::count_if(seen.cbegin(), seen.cend(), [](int p) { return p > 0 && p < 50; });
    const auto applying = std::count_if(seen.cbegin(), seen.cend(), [](int p) { return p >= 50 && p < 100; });
    QVERIFY2(measuring > 0 && applying > 0, qPrintable(QStringLiteral("%1 reports while measuring, %2 while applying")
                                                           .arg(measuring)
                                                           .arg(applying)));
    // The values never fall, as checked above, so the last one is the largest and bounds them all.
    QVERIFY(seen.last() <= 100);
}

void NormalizationTest::cancel_in_either_pass_leaves_nothing_data()
{
    QTest::addColumn<int>("from");  // cancel at the first report at or above this percent
    QTest::addColumn<int>("to");    // and under this one
    QTest::newRow("while measuring") << 1 << 50;
    QTest::newRow("while applying") << 50 << 100;
}

void NormalizationTest::cancel_in_either_pass_leaves_nothing()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QTemporaryDir dir;
    // A copy, because the batch gets no output path and the check on the folder below needs one
    // where nothing else is written.
    const QString input = copy_into(m_long, dir.path(), QStringLiteral("long.flac"));
    const CancelTokenPtr token = make_cancel_token();
    int cancelled_at = -1;
    const ProcessingResult result = m_volume.volume_batch(
        {input}, {.normalize = true, .output_format = AudioFormat::MP3},
        [&](int percent, const QString &) {
            // Cancels once, from inside the progress callback, and notes the percentage. The upper
            // bound keeps the first row from firing in the second pass, which would test the wrong
            // one.
            if (cancelled_at < 0 && percent >= from && percent < to) {
                cancelled_at = percent;
                token->cancel();
            }
        },
        token);
    // If no report fell between the bounds, nothing was cancelled and the checks below would say
    // nothing about this pass.
    QVERIFY2(cancelled_at >= 0, "the pass never reported progress");
    QVERIFY(!result.success);
    QCOMPARE(result.files_cancelled, 1);
    // Neither a finished output nor a partial one may stay, in whichever pass the cancel came.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("long.flac")});
    // The FFmpeg process has to be gone by the time the call returns, not at some later moment.
    QCOMPARE(ffmpeg_children(), 0);
}

void NormalizationTest::gains_out_of_range_are_refused_before_anything_runs_data()
{
    QTest::addColumn<double>("gain");
    QTest::newRow("+inf") << kInf;
    QTest::newRow("-inf") << -kInf;
    // NaN is neither below the lowest gain nor above the highest, so a check written only as two
    // comparisons that refuse would let it through.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("+1e6") << 1.0e6;
    // This row and the next lie just past the two limits, to show that the range ends where the
    // message says it does.
    QTest::newRow("+60.5") << 60.5;
    QTest::newRow("-61") << -61.0;
}

void NormalizationTest::gains_out_of_range_are_refused_before_anything_runs()
{
    QFETCH(double, gain);
    QTemporaryDir dir;
    const QString input = copy_into(m_quiet, dir.path(), QStringLiteral("quiet.wav"));
    // The lower limit is written with a true minus sign, not a hyphen; the texts are compared
    // exactly.
    const QString refusal = QStringLiteral("La ganancia debe ser un número entre −60.0 y +60.0 dB.");

    const ProcessingResult single = m_volume.adjust_volume(input, {.gain_db = gain, .output_format = AudioFormat::MP3});
    QVERIFY(!single.success);
    QCOMPARE(single.message, refusal);

    // The same refusal has to come through the batch, where it belongs to the file's report and
    // counts as a failure.
    const ProcessingResult batch = m_volume.volume_batch({input}, {.gain_db = gain, .output_format = AudioFormat::MP3});
    QCOMPARE(batch.files_failed, 1);
    QCOMPARE(batch.files.at(0).message, refusal);
    // Only the input is in the folder, so the gain was turned down before any output was begun.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("quiet.wav")});
}

void NormalizationTest::clipping_gain_is_refused_with_the_largest_safe_one()
{
    QTemporaryDir dir;
    const QString input = copy_into(m_loud, dir.path(), QStringLiteral("loud.wav"));
    const LoudnessMeasurement before = measured(input);
    // The check works on the measured peak plus the gain. The tone has an amplitude of 0.5 at the
    // most, and +12 dB is a factor of 4, which puts it beyond full scale.
    const ClipCheck check = check_clipping(before.true_peak_dbtp, 12.0);
    QVERIFY2(check.clips(), levels(before));

    const ProcessingResult refused = m_volume.adjust_volume(input, {.gain_db = 12.0, .output_format = AudioFormat::WAV});
    QVERIFY(!refused.success);
    // The engine has to come to the same result as the check above, down to the gain it offers
    // instead.
    QCOMPARE(refused.message, describe_clip_check(check, 12.0));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("loud.wav")});

    // The gain offered does what it says: the peak stays under the ceiling.
    const ProcessingResult offered =
        m_volume.adjust_volume(input, {.gain_db = check.largest_safe_gain_db, .output_format = AudioFormat::WAV});
    QVERIFY2(offered.success, qPrintable(offered.message));
    const LoudnessMeasurement after = measured(offered.output_path);
    QVERIFY2(after.true_peak_dbtp <= kCeiling, levels(after));
    // The loudness rises by the gain itself, so the whole of it was applied and the peak was not
    // kept down by other means.
    QVERIFY2(std::abs(after.integrated_lufs - before.integrated_lufs - check.largest_safe_gain_db) <= 0.1, levels(after));
    QVERIFY(offered.loudness.has_value());
    QCOMPARE(offered.loudness->mode, QStringLiteral("gain"));
}

QTEST_GUILESS_MAIN(NormalizationTest)
#include "test_normalization.moc"
