// Loudness: measuring with FFmpeg's meter, the gain decisions built on the
// measurement, and the proof that counts: applying the decided gain with a
// plain FFmpeg command and measuring again lands on the target.

#include "core/audio/loudness.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "support/media.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// Silence is carried as minus infinity for loudness and peak alike. Plus infinity appears once, as
// the largest gain a silent file can take.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The second meter FFmpeg has: loudnorm's own analysis (a separate
// implementation from the ebur128 filter), read from its JSON report.
struct OtherMeter {
    // Both figures start as NaN, so a failed run can't pass for a reading: a comparison with NaN
    // is false, and a check such as abs(x - target) <= 0.5 then fails.
    double integrated = std::numeric_limits<double>::quiet_NaN();
    double true_peak = std::numeric_limits<double>::quiet_NaN();
};

// Runs FFmpeg with the null muxer, so nothing is written and the result is the text of its log. A
// failed start, a timeout, a non-zero exit or a log without a report returns the NaN defaults;
// callers see the failure through their own checks.
OtherMeter loudnorm_meter(const QString &path)
{
    QProcess process;
    // The arguments go as a list with no shell between, so paths with spaces such as "very
    // short.wav" need no quoting. Without -nostats the log would also carry progress lines.
    process.start(real_tool(QStringLiteral("ffmpeg")),
                  {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-i"), path,
                   QStringLiteral("-af"), QStringLiteral("loudnorm=print_format=json"), QStringLiteral("-f"),
                   QStringLiteral("null"), QStringLiteral("-")});
    // waitForFinished is false both when FFmpeg never started and when two minutes run out. The
    // exit code means something once the process has finished, so it is tested second.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    // FFmpeg logs to standard error, and loudnorm prints its report there too, once the input has
    // ended.
    const QString log = QString::fromUtf8(process.readAllStandardError());
    // The report is the last thing in braces and holds no nested object, so the last opening and
    // the last closing brace enclose it. Searching from the front could stop at a brace in a file
    // name or tag.
    const qsizetype open = log.lastIndexOf(QLatin1Char('{'));
    const qsizetype close = log.lastIndexOf(QLatin1Char('}'));
    if (open < 0 || close < open)
        return {};
    // The + 1 keeps the closing brace; without it the text isn't valid JSON and the object comes
    // back empty.
    const QJsonObject report = QJsonDocument::fromJson(log.mid(open, close - open + 1).toUtf8()).object();
    return {.integrated = report.value(QLatin1String("input_i")).toString().toDouble(),
            .true_peak = report.value(QLatin1String("input_tp")).toString().toDouble()};
}

// A sine's loudness from its amplitude: a 997 Hz tone reads, by the
// standard's calibration, its RMS level per channel, summed over channels.
double sine_lufs(double amplitude, int channels)
{
    // The 3.0103 dB is the step from a sine's peak to its RMS, and two channels add the same
    // amount back. A stereo tone of amplitude 0.01 therefore reads −40.0 LUFS, while a mono tone
    // of 0.1 reads −20 − 3.01 = −23.01.
    return 20.0 * std::log10(amplitude) - 3.0103 + 10.0 * std::log10(double(channels));
}

// Sample peak in dB relative to full scale: 0.1 gives −20 and 0.5 about −6.02. The amplitude must
// be above zero, since the logarithm of zero is minus infinity.
double amplitude_db(double amplitude)
{
    return 20.0 * std::log10(amplitude);
}

// Builds an FFmpeg expression in t, for example "0.01*sin(2*PI*997*t)". 997 is prime and shares no
// factor with the sample rates used here, so the samples keep landing on new phases and come very
// close to the crest; a divisor of the rate would repeat a few points and could miss it.
QString sine(double amplitude, int frequency = 997)
{
    return QStringLiteral("%1*sin(2*PI*%2*t)").arg(amplitude).arg(frequency);
}

}  // namespace

// Sources are generated once in initTestCase() and afterwards only read; processed copies go to
// the same temporary directory under other names. A slot ending in _data fills the table for the
// slot of the same name, which Qt Test then runs once per row. Tests share the FFmpeg manager, so
// one that changes its state has to put it back.
class LoudnessTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void measurement_matches_known_levels_data();
    void measurement_matches_known_levels();
    void measurement_agrees_with_the_other_meter_on_noise();
    void clip_shorter_than_a_gating_block_has_no_integrated_loudness();
    void measuring_a_missing_or_broken_file_is_a_failed_result();
    void measuring_reports_progress_on_the_calling_thread();
    void cancel_token_checked_before_the_run_stops_it();
    void cancel_token_set_during_the_run_stops_before_the_result();
    void cancel_through_the_runner_ends_the_measuring_child();
    void scaled_progress_maps_onto_its_span();

    void gain_decision_data();
    void gain_decision();
    void filters_carry_the_measured_values();

    void linear_gain_lands_on_target_data();
    void linear_gain_lands_on_target();
    void gain_over_the_ceiling_is_limited_or_held_data();
    void gain_over_the_ceiling_is_limited_or_held();

    void album_gain_keeps_the_files_apart_and_reaches_the_target();
    void album_gain_is_limited_by_the_loudest_peak();

    void clip_check_data();
    void clip_check();

    void replaygain_values_and_tags();

    void levels_are_formatted_data();
    void levels_are_formatted();
    void summary_and_descriptions_read_as_sentences();

private:
    // Shorthand for tests that need figures and not the run's outcome. A failed run is logged as a
    // warning and yields whatever measurement the result holds.
    LoudnessMeasurement measured(const QString &path);
    // Writes the filtered input into the temporary directory and returns the new path, or an empty
    // string when FFmpeg fails. Callers check for that before measuring.
    QString apply(const QString &input, const QString &filter, const QString &name, int sample_rate = 0);

    // Owns the generated and processed files and deletes them when the test object goes.
    QTemporaryDir m_dir;
    FFmpegManager m_ffmpeg;
    QString m_quiet;        // stereo 997 Hz sine, amplitude 0.01
    QString m_loud;         // stereo 997 Hz sine, amplitude 0.5
    QString m_short;        // 1.5 s mono sine, amplitude 0.1
    QString m_very_short;   // 0.3 s: no complete 400 ms block
    QString m_low_rate;     // 22.05 kHz mono sine, amplitude 0.1
    QString m_noise;        // pink noise, stereo
    QString m_stepped;      // three levels 12 dB apart: a real loudness range
    QString m_peaky;        // a quiet tone with near full-scale clicks
    QString m_short_peaky;  // the same for 1.5 s
    QString m_long;         // fifteen minutes, for progress and cancel
};

// Qt Test calls this before the other slots, and a failure here keeps them from running. The _data
// slots depend on that order too: they put the member paths into their rows, so the paths must be
// filled by then.
void LoudnessTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_ffmpeg.available());
    const QString dir = m_dir.path();
    // Amplitudes are chosen for their known levels: the quiet tone sits at about −40 LUFS and the
    // loud one at about −6, both in stereo.
    m_quiet = make_signal(dir, QStringLiteral("quiet.wav"), sine(0.01), 6.0, 48000, 2);
    m_loud = make_signal(dir, QStringLiteral("loud.wav"), sine(0.5), 6.0, 48000, 2);
    m_short = make_signal(dir, QStringLiteral("short.wav"), sine(0.1), 1.5, 44100, 1);
    m_very_short = make_signal(dir, QStringLiteral("very short.wav"), sine(0.1), 0.3, 44100, 1);
    m_low_rate = make_signal(dir, QStringLiteral("low rate.wav"), sine(0.1), 5.0, 22050, 1);
    // Six seconds each at amplitudes 0.2, 0.05 and 0.0125. Each step divides by four, which is 12
    // dB, giving about −14, −26 and −38 LUFS in stereo.
    m_stepped = make_signal(dir, QStringLiteral("stepped.wav"),
                            QStringLiteral("if(lt(t,6),0.2,if(lt(t,12),0.05,0.0125))*sin(2*PI*997*t)"), 18.0, 48000, 2);
    // Quiet programme (about −26 LUFS) with 1 ms clicks near full scale every 2 s.
    m_peaky = make_signal(dir, QStringLiteral("peaky.wav"),
                          QStringLiteral("0.05*sin(2*PI*440*t)+0.8*lt(mod(t,2),0.001)"), 12.0, 48000, 2);
    // The clicks come every 0.7 s here, so that a 1.5 s clip still holds three of them, at 0, 0.7
    // and 1.4 s.
    m_short_peaky = make_signal(dir, QStringLiteral("short peaky.wav"),
                                QStringLiteral("0.05*sin(2*PI*440*t)+0.8*lt(mod(t,0.7),0.001)"), 1.5, 48000, 2);
    m_noise = QDir(dir).filePath(QStringLiteral("noise.wav"));
    // The fixed seed gives the same noise on each run, so levels can't drift between runs. The
    // helper returns its error text, and comparing it with an empty string shows that text when
    // generation fails. For this reason the noise file is missing from the path check below.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("anoisesrc=color=pink:amplitude=0.3:duration=8:sample_rate=48000:seed=7"),
                              QStringLiteral("-ac"), QStringLiteral("2"), m_noise}),
             QString());
    // The length matters more than the content: cancelling has to arrive while FFmpeg is still
    // working. FLAC keeps fifteen minutes of tone small on disk.
    m_long = make_tone(dir, QStringLiteral("long.flac"), 900.0, 440, 44100, 2);
    for (const QString *path : {&m_quiet, &m_loud, &m_short, &m_very_short, &m_low_rate, &m_stepped, &m_peaky, &m_short_peaky, &m_long})
        QVERIFY2(!path->isEmpty(), "test media generation failed");
}

// It warns rather than fails because QVERIFY leaves the function with a plain return, which
// doesn't compile in one that returns a value. The warning names the file, which helps when a
// later check fails on the figures.
LoudnessMeasurement LoudnessTest::measured(const QString &path)
{
    const MeasurementResult result = measure_loudness(m_ffmpeg, path);
    if (!result.success)
        qWarning().noquote() << "measuring" << path << "failed:" << result.message;
    return result.measurement;
}

// One FFmpeg run with a single audio filter chain, as a user would type it; the gain logic under
// test supplies just the filter text. Names must differ between calls that are still needed, since
// they share one directory.
QString LoudnessTest::apply(const QString &input, const QString &filter, const QString &name, int sample_rate)
{
    const QString output = QDir(m_dir.path()).filePath(name);
    QStringList args{QStringLiteral("-i"), input, QStringLiteral("-af"), filter};
    if (sample_rate > 0)
        args << QStringLiteral("-ar") << QString::number(sample_rate);
    // Float samples: a boosted quiet file must not be judged on 16-bit rounding.
    args << QStringLiteral("-c:a") << QStringLiteral("pcm_f32le") << output;
    const QString error = run_ffmpeg_tool(args);
    if (!error.isEmpty()) {
        qWarning().noquote() << "applying" << filter << "failed:" << error;
        return {};
    }
    return output;
}

// Expected values come from the formulas above and not from an earlier measurement, so the meter
// is held against arithmetic. Rows cover stereo and mono, a clip too short for a 3 s window, and
// three sample rates.
void LoudnessTest::measurement_matches_known_levels_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("integrated");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("duration");

    QTest::newRow("quiet stereo tone") << m_quiet << sine_lufs(0.01, 2) << amplitude_db(0.01) << 6.0;
    QTest::newRow("loud stereo tone") << m_loud << sine_lufs(0.5, 2) << amplitude_db(0.5) << 6.0;
    QTest::newRow("1.5 s mono clip") << m_short << sine_lufs(0.1, 1) << amplitude_db(0.1) << 1.5;
    QTest::newRow("22.05 kHz mono") << m_low_rate << sine_lufs(0.1, 1) << amplitude_db(0.1) << 5.0;
}

void LoudnessTest::measurement_matches_known_levels()
{
    QFETCH(QString, path);
    QFETCH(double, integrated);
    QFETCH(double, peak);
    QFETCH(double, duration);
    const MeasurementResult result = measure_loudness(m_ffmpeg, path);
    QVERIFY2(result.success, qPrintable(result.message));
    const LoudnessMeasurement &m = result.measurement;
    // A tolerance of 0.2 covers the meter's rounding and its frequency weighting, yet would catch
    // a lost channel, which shifts the stereo rows by 3 dB.
    QVERIFY2(std::abs(m.integrated_lufs - integrated) <= 0.2,
             qPrintable(QStringLiteral("integrated %1 LUFS, expected %2").arg(m.integrated_lufs).arg(integrated)));
    QVERIFY2(std::abs(m.true_peak_dbtp - peak) <= 0.2,
             qPrintable(QStringLiteral("true peak %1 dBTP, expected %2").arg(m.true_peak_dbtp).arg(peak)));
    // A steady tone has no loudness range, and a clip under 3 s has none to measure.
    QVERIFY2(m.loudness_range_lu < 0.01, qPrintable(QString::number(m.loudness_range_lu)));  // a steady tone
    QVERIFY2(std::abs(m.duration - duration) <= 0.05, qPrintable(QStringLiteral("duration %1").arg(m.duration)));
    // The gating threshold lies below the loudness of the blocks it lets through; a value at or
    // above it would mean that the two fields were swapped or misread.
    QVERIFY(m.threshold_lufs < m.integrated_lufs);
}

// For signals with no simple formula, a second implementation takes the place of the expected
// value. Noise, stepped levels and clicks exercise the gating and the peak detection in ways a
// steady tone can't.
void LoudnessTest::measurement_agrees_with_the_other_meter_on_noise()
{
    for (const QString &path : {m_noise, m_stepped, m_peaky}) {
        const LoudnessMeasurement m = measured(path);
        const OtherMeter other = loudnorm_meter(path);
        // A failed run of the other meter is caught here under the file's name, before NaN turns
        // up in the messages that compare figures.
        QVERIFY2(std::isfinite(other.integrated), qPrintable(path));
        QVERIFY2(std::abs(m.integrated_lufs - other.integrated) <= 0.3,
                 qPrintable(QStringLiteral("%1: %2 against %3 LUFS").arg(path).arg(m.integrated_lufs).arg(other.integrated)));
        QVERIFY2(std::abs(m.true_peak_dbtp - other.true_peak) <= 0.5,
                 qPrintable(QStringLiteral("%1: %2 against %3 dBTP").arg(path).arg(m.true_peak_dbtp).arg(other.true_peak)));
    }
    // Three 6 s steps 12 dB apart: a range the meter must see.
    const LoudnessMeasurement stepped = measured(m_stepped);
    // The outer steps are 24 dB apart, so a range above 26 LU can't come from this signal, and one
    // of 10 or less would mean that even neighbouring steps, 12 dB apart, weren't told apart.
    QVERIFY2(stepped.loudness_range_lu > 10.0 && stepped.loudness_range_lu < 26.0,
             qPrintable(QStringLiteral("LRA %1").arg(stepped.loudness_range_lu)));
}

// Follows one unmeasurable file through the whole chain: the measurement, the gain decision, the
// filter and the ReplayGain values. Each has to pass on "nothing to do" instead of a number.
void LoudnessTest::clip_shorter_than_a_gating_block_has_no_integrated_loudness()
{
    // 0.3 s holds no 400 ms block: the standard defines no integrated
    // loudness, and the file must not be "normalized" from a made-up one.
    const MeasurementResult result = measure_loudness(m_ffmpeg, m_very_short);
    // Success says that the file could be read and metered, not that it has a loudness. Callers
    // have to ask has_integrated() as well.
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(!result.measurement.has_integrated());
    QVERIFY(std::isinf(result.measurement.integrated_lufs) && result.measurement.integrated_lufs < 0);
    // The true peak needs no 400 ms block, so it is still measured: amplitude 0.1 is −20 dBTP.
    QVERIFY2(std::abs(result.measurement.true_peak_dbtp - amplitude_db(0.1)) <= 0.2,
             qPrintable(QString::number(result.measurement.true_peak_dbtp)));

    const GainDecision decision = decide_gain(result.measurement, {});
    QCOMPARE(decision.mode, GainMode::Unchanged);
    // An empty filter string stands for "leave the audio alone". Code that builds an FFmpeg
    // command must leave out -af in that case.
    QVERIFY(gain_filter(decision, 44100).isEmpty());
    QVERIFY(!replaygain_track(result.measurement).has_value());
}

// Both failures come back as a result with success false and a message, not as an exception; in
// these tests exceptions appear for cancelling.
void LoudnessTest::measuring_a_missing_or_broken_file_is_a_failed_result()
{
    const MeasurementResult missing = measure_loudness(m_ffmpeg, m_dir.filePath(QStringLiteral("absent.wav")));
    QVERIFY(!missing.success);
    QVERIFY(!missing.message.isEmpty());

    const QString broken = m_dir.filePath(QStringLiteral("broken.wav"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file opens with the RIFF marker but has no WAVE content after it, so it exists and can
    // be read, yet holds no audio to decode.
    file.write("RIFF this is not audio at all");
    // Closing flushes Qt's buffer; FFmpeg, a separate process, could otherwise find the file
    // empty.
    file.close();
    const MeasurementResult garbage = measure_loudness(m_ffmpeg, broken);
    QVERIFY(!garbage.success);
    // More than ten characters asks for a real explanation and not a bare code or a single word.
    QVERIFY2(garbage.message.size() > 10, qPrintable(garbage.message));
}

// The percentages must not fall, must start at 0 or above and must end at 99. Together that means
// 100 is never reported from here: the returned result, not the callback, tells the caller that
// measuring is done.
void LoudnessTest::measuring_reports_progress_on_the_calling_thread()
{
    QList<int> percents;
    QThread *const caller = QThread::currentThread();
    bool other_thread = false;
    const MeasurementResult result = measure_loudness(m_ffmpeg, m_stepped, [&](int percent, const QString &) {
        percents << percent;
        // Once set, the flag stays set, so a single call from another thread is enough to fail.
        // Callers rely on this to touch their own data in the callback without a lock, as the list
        // above does.
        other_thread = other_thread || QThread::currentThread() != caller;
    });
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(!percents.isEmpty());
    QVERIFY(!other_thread);
    for (qsizetype i = 1; i < percents.size(); ++i)
        QVERIFY2(percents[i] >= percents[i - 1], qPrintable(QStringLiteral("progress went back: %1").arg(percents[i])));
    QVERIFY(percents.constFirst() >= 0);
    // The runner's last report covers the whole file.
    QCOMPARE(percents.constLast(), 99);
}

// The token is cancelled before the call, and the callback must stay silent, which shows that the
// token is looked at before FFmpeg's first progress report. A cancelled call throws, so no
// half-filled result can reach the caller.
void LoudnessTest::cancel_token_checked_before_the_run_stops_it()
{
    const CancelTokenPtr token = make_cancel_token();
    token->cancel();
    bool progressed = false;
    QVERIFY_THROWS_EXCEPTION(FFmpegCancelled,
                             measure_loudness(m_ffmpeg, m_long, [&](int, const QString &) { progressed = true; }, token));
    QVERIFY(!progressed);
}

// Cancelling from inside the callback is the tightest case. With a 1.5 s clip FFmpeg may be
// finished by the time the token is set, so the exception also has to come when the run itself had
// nothing left to stop.
void LoudnessTest::cancel_token_set_during_the_run_stops_before_the_result()
{
    const CancelTokenPtr token = make_cancel_token();
    QVERIFY_THROWS_EXCEPTION(FFmpegCancelled,
                             measure_loudness(m_ffmpeg, m_short, [&](int, const QString &) { token->cancel(); }, token));
}

// Here no token is passed; the request goes to the manager that runs FFmpeg. The exception must be
// the same, so callers handle one type whichever way the cancel came.
void LoudnessTest::cancel_through_the_runner_ends_the_measuring_child()
{
    QList<int> percents;
    QVERIFY_THROWS_EXCEPTION(FFmpegCancelled, measure_loudness(m_ffmpeg, m_long, [&](int percent, const QString &) {
                                 percents << percent;
                                 m_ffmpeg.cancel();
                             }));
    // The manager is shared with the other tests, so its cancel state is cleared before the next
    // one measures with it.
    m_ffmpeg.reset_cancel();
    QVERIFY(!percents.isEmpty());
    // A run that reached the end reports 99, as the progress test shows. Anything lower means that
    // the fifteen-minute file was left partway.
    QVERIFY2(percents.constLast() < 99, "the measurement ran to its end instead of stopping");
}

// Lets a job of several passes show one rising bar. Percent p maps to from + p × (to − from) /
// 100, rounded down: in the first half 99 gives 49.5 and so 49, in the second 99.5 and so 99. The
// first pass therefore can't overtake the second one's start at 50.
void LoudnessTest::scaled_progress_maps_onto_its_span()
{
    QList<int> seen;
    const ProgressCallback first_half = scaled_progress([&](int percent, const QString &) { seen << percent; }, 0, 50);
    const ProgressCallback second_half = scaled_progress([&](int percent, const QString &) { seen << percent; }, 50, 100);
    for (int percent : {0, 50, 99})
        first_half(percent, {});
    for (int percent : {0, 50, 99})
        second_half(percent, {});
    QCOMPARE(seen, QList<int>({0, 25, 49, 50, 75, 99}));
    // An empty callback gives an empty one back and not a wrapper around nothing, so a test for
    // "no progress wanted" still works after scaling.
    QVERIFY(!scaled_progress({}, 0, 50));
}

// Each row gives a measurement and a target, then the expected mode, gain, peak and filter text.
// The plain gain is target minus loudness: −16 − (−30) = 14 dB, which takes a −27 dBTP peak to
// −13. The mode depends on where that peak would land against the −1 dBTP ceiling.
void LoudnessTest::gain_decision_data()
{
    QTest::addColumn<double>("integrated");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("target");
    QTest::addColumn<bool>("limiter");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("peak_after");
    QTest::addColumn<QString>("filter");

    const int linear = int(GainMode::Linear);
    const int limited = int(GainMode::Limited);
    const int unchanged = int(GainMode::Unchanged);
    const int held = int(GainMode::PeakLimited);
    // 0.860994 is −1.3 dB, 0.3 dB under the ceiling of −1, which leaves room for peaks that rise
    // again on the way back to the file's rate. level=false stops alimiter from raising its output
    // to full scale, and latency=true makes up for its look-ahead delay, so the audio keeps its
    // timing.
    const QString limiter_at_1_3 = QStringLiteral(",aresample=192000,alimiter=limit=0.860994:attack=1:release=50:level=false:"
                                                  "latency=true,aresample=48000");
    QTest::newRow("quiet to podcast") << -30.0 << -27.0 << -16.0 << false << linear << 14.0 << -13.0
                                      << QStringLiteral("volume=14.00dB");
    QTest::newRow("loud down to broadcast") << -9.5 << -0.2 << -23.0 << false << linear << -13.5 << -13.7
                                            << QStringLiteral("volume=-13.50dB");
    // The peak must stay clear of the ceiling by the margin kept for rounding.
    QTest::newRow("streaming, peak lands just under the ceiling")
        << -20.0 << -7.06 << -14.0 << false << linear << 6.0 << -1.06 << QStringLiteral("volume=6.00dB");
    // A held gain is ceiling − peak − 0.05: −1 + 6.9 − 0.05 = 5.85 dB, so the peak ends at −1.05
    // dBTP. The row before lands at −1.06, just outside that margin, and keeps its full 6 dB.
    QTest::newRow("streaming, peak a tenth over the ceiling, gain held")
        << -20.0 << -6.9 << -14.0 << false << held << 5.85 << -1.05 << QStringLiteral("volume=5.85dB");
    QTest::newRow("streaming, peak a tenth over the ceiling, limited")
        << -20.0 << -6.9 << -14.0 << true << limited << 6.0 << -1.0 << QStringLiteral("volume=6.00dB") + limiter_at_1_3;
    // The full gain of 12 dB would put the peak at 10.6 dBTP. Without the limiter just 0.35 dB is
    // left, and the file stays far from its target.
    QTest::newRow("peaky quiet programme to streaming, held")
        << -26.0 << -1.4 << -14.0 << false << held << 0.35 << -1.05 << QStringLiteral("volume=0.35dB");
    QTest::newRow("peaky quiet programme to streaming, limited")
        << -26.0 << -1.4 << -14.0 << true << limited << 12.0 << -1.0 << QStringLiteral("volume=12.00dB") + limiter_at_1_3;
    // A file already on target gets a gain of zero in linear mode with a real filter string.
    // Unchanged is kept for files without a measurable loudness.
    QTest::newRow("already on target") << -16.0 << -4.0 << -16.0 << true << linear << 0.0 << -4.0
                                       << QStringLiteral("volume=0.00dB");
    QTest::newRow("loud and over full scale, down to broadcast")
        << -6.0 << 1.5 << -23.0 << false << linear << -17.0 << -15.5 << QStringLiteral("volume=-17.00dB");
    // The peak starts above the ceiling, but −4 dB brings it to −3.5. What counts is the peak
    // after the gain, so neither holding nor limiting is needed.
    QTest::newRow("over the ceiling already, brought under it")
        << -10.0 << 0.5 << -14.0 << false << linear << -4.0 << -3.5 << QStringLiteral("volume=-4.00dB");
    QTest::newRow("silence") << -kInf << -kInf << -16.0 << true << unchanged << 0.0 << -kInf << QString();
}

void LoudnessTest::gain_decision()
{
    QFETCH(double, integrated);
    QFETCH(double, peak);
    QFETCH(double, target);
    QFETCH(bool, limiter);
    QFETCH(int, mode);
    QFETCH(double, gain);
    QFETCH(double, peak_after);
    QFETCH(QString, filter);

    const LoudnessMeasurement measured{.integrated_lufs = integrated, .loudness_range_lu = 4.0, .true_peak_dbtp = peak,
                                       .threshold_lufs = integrated - 10.0, .duration = 10.0};
    const GainDecision decision =
        decide_gain(measured, {.integrated_lufs = target, .true_peak_ceiling_dbtp = -1.0, .limiter = limiter});
    QCOMPARE(int(decision.mode), mode);
    QVERIFY2(std::abs(decision.gain_db - gain) < 1e-9, qPrintable(QString::number(decision.gain_db)));
    // For silence the expected peak is minus infinity, and subtracting two equal infinities gives
    // NaN, which would fail the comparison; the row relies on its mode, gain and filter instead.
    if (std::isfinite(peak_after))
        QVERIFY2(std::abs(decision.expected_true_peak_dbtp - peak_after) < 1e-9,
                 qPrintable(QString::number(decision.expected_true_peak_dbtp)));
    // Linear and limited gains promise the target itself. A held gain promises the original
    // loudness plus what was allowed, for example −26 + 0.35 = −25.65 LUFS, which is what a caller
    // should show.
    if (decision.mode == GainMode::Linear || decision.mode == GainMode::Limited)
        QCOMPARE(decision.expected_integrated_lufs, target);
    if (decision.mode == GainMode::PeakLimited)
        QVERIFY(std::abs(decision.expected_integrated_lufs - (integrated + gain)) < 1e-9);
    // The rate has to match the end of the expected limiter text, which resamples to 192000 and
    // back to 48000. Plain volume filters carry no rate.
    QCOMPARE(gain_filter(decision, 48000), filter);
}

void LoudnessTest::filters_carry_the_measured_values()
{
    QCOMPARE(volume_filter(3.456), QStringLiteral("volume=3.46dB"));
    // A gain that rounds to zero loses its sign; "-0.00dB" would look like a cut.
    QCOMPARE(volume_filter(-0.001), QStringLiteral("volume=0.00dB"));
    // The limiter works at four times the file's rate and hands the rate back.
    QCOMPARE(limited_gain_filter(2.0, -1.3, 44100),
             QStringLiteral("volume=2.00dB,aresample=176400,alimiter=limit=0.860994:attack=1:release=50:level=false:"
                            "latency=true,aresample=44100"));
    // FFmpeg's limiter goes no lower than −24 dBFS.
    QVERIFY(limited_gain_filter(0.0, -40.0, 48000).contains(QLatin1String("limit=0.063096:")));
}

void LoudnessTest::linear_gain_lands_on_target_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("target");

    QTest::newRow("quiet tone to streaming") << m_quiet << TARGET_STREAMING_LUFS;
    QTest::newRow("loud tone to broadcast") << m_loud << TARGET_BROADCAST_LUFS;
    QTest::newRow("1.5 s clip to podcast") << m_short << TARGET_PODCAST_LUFS;
    QTest::newRow("22.05 kHz mono to podcast") << m_low_rate << TARGET_PODCAST_LUFS;
    QTest::newRow("pink noise to broadcast") << m_noise << TARGET_BROADCAST_LUFS;
    QTest::newRow("stepped levels to podcast") << m_stepped << TARGET_PODCAST_LUFS;
}

// The full circle for a plain gain: measure, decide, apply with FFmpeg, measure again. The rows
// need enough headroom for the whole gain, and the mode check stops the test early if one doesn't
// have it.
void LoudnessTest::linear_gain_lands_on_target()
{
    QFETCH(QString, path);
    QFETCH(double, target);
    const LoudnessTarget goal{.integrated_lufs = target, .true_peak_ceiling_dbtp = DEFAULT_TRUE_PEAK_CEILING_DBTP};
    const LoudnessMeasurement before = measured(path);
    const GainDecision decision = decide_gain(before, goal);
    QCOMPARE(decision.mode, GainMode::Linear);

    // 48000 is passed for files at other rates as well. That is harmless in linear mode, because
    // the volume filter doesn't contain the rate.
    const QString output = apply(path, gain_filter(decision, 48000), QStringLiteral("linear %1.wav").arg(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(!output.isEmpty());
    const LoudnessMeasurement after = measured(output);
    QVERIFY2(std::abs(after.integrated_lufs - target) <= 0.5,
             qPrintable(QStringLiteral("%1 LUFS after, target %2").arg(after.integrated_lufs).arg(target)));
    // No tolerance is given here, unlike for the loudness: the ceiling is an upper bound, and the
    // margin kept in the decision has to absorb the meter's rounding.
    QVERIFY2(after.true_peak_dbtp <= goal.true_peak_ceiling_dbtp,
             qPrintable(QStringLiteral("true peak %1 dBTP").arg(after.true_peak_dbtp)));
    // One gain for the whole file keeps its dynamics.
    QVERIFY2(std::abs(after.loudness_range_lu - before.loudness_range_lu) <= 0.5,
             qPrintable(QStringLiteral("LRA %1 -> %2").arg(before.loudness_range_lu).arg(after.loudness_range_lu)));
    // The other meter agrees on the result.
    QVERIFY2(std::abs(loudnorm_meter(output).integrated - target) <= 0.5, "loudnorm's meter disagrees");
}

void LoudnessTest::gain_over_the_ceiling_is_limited_or_held_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("limiter");

    QTest::newRow("clicks, limited") << m_peaky << true;
    QTest::newRow("clicks, held at the ceiling") << m_peaky << false;
    QTest::newRow("1.5 s clip, limited") << m_short_peaky << true;
    QTest::newRow("1.5 s clip, held at the ceiling") << m_short_peaky << false;
}

// The same peaky files go through both answers to a ceiling that is in the way. Limiting keeps the
// full gain and turns the clicks down; holding keeps the clicks' shape and gives up loudness. The
// limiter flag in the target makes the choice.
void LoudnessTest::gain_over_the_ceiling_is_limited_or_held()
{
    QFETCH(QString, path);
    QFETCH(bool, limiter);
    const LoudnessTarget goal{.integrated_lufs = TARGET_STREAMING_LUFS, .true_peak_ceiling_dbtp = -1.0, .limiter = limiter};
    const LoudnessMeasurement before = measured(path);
    const GainDecision decision = decide_gain(before, goal);
    QCOMPARE(decision.mode, limiter ? GainMode::Limited : GainMode::PeakLimited);

    // A plain gain to the target would pass the ceiling: the test's own
    // proof that the peaks needed care.
    const QString plain = apply(path, volume_filter(goal.integrated_lufs - before.integrated_lufs),
                                QStringLiteral("plain %1.wav").arg(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(measured(plain).true_peak_dbtp > goal.true_peak_ceiling_dbtp);

    const QString output = apply(path, gain_filter(decision, 48000),
                                 QStringLiteral("%1.wav").arg(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(!output.isEmpty());
    const LoudnessMeasurement after = measured(output);
    const QString figures = QStringLiteral("%1 LUFS, %2 dBTP after; expected %3 LUFS")
                                .arg(after.integrated_lufs)
                                .arg(after.true_peak_dbtp)
                                .arg(decision.expected_integrated_lufs);
    if (limiter) {
        // Only the clicks are turned down, close to the ceiling. Going back to
        // the file's rate lifts the limited clicks a little, and the clicks'
        // share of the loudness goes: the engine measures the written file
        // and makes another pass for both (see the normalization tests).
        QVERIFY2(after.true_peak_dbtp <= goal.true_peak_ceiling_dbtp + 1.0, qPrintable(figures));
        // Compared with the plain gain, the peak must drop by more than 6 dB. This shows that the
        // limiter really worked on the clicks, beyond ending near the ceiling.
        QVERIFY2(after.true_peak_dbtp < measured(plain).true_peak_dbtp - 6.0, qPrintable(figures));
    } else {
        QVERIFY2(after.true_peak_dbtp <= goal.true_peak_ceiling_dbtp, qPrintable(figures));
        // One gain, stopped at the ceiling: exactly the loudness it promised.
        QVERIFY2(std::abs(after.integrated_lufs - decision.expected_integrated_lufs) <= 0.1, qPrintable(figures));
        // The Spanish phrase says that the result stays below the target, so the user learns that
        // the held gain falls short.
        QVERIFY(describe_gain_decision(decision, goal).contains(QStringLiteral("por debajo del objetivo")));
    }
}

// Album mode measures several files as one programme and gives them one common gain. Two things
// are checked: the level differences between files survive, and the joined outputs land on the
// target, although no single file has to.
void LoudnessTest::album_gain_keeps_the_files_apart_and_reaches_the_target()
{
    // The quiet and the loud tone are 34 dB apart, pink noise in between;
    // the quiet one falls under the album's relative gate.
    const QStringList files{m_quiet, m_noise, m_loud};
    QList<MeasurementResult> results;
    QList<LoudnessMeasurement> before;
    for (const QString &path : files) {
        results << measure_loudness(m_ffmpeg, path);
        before << results.constLast().measurement;
    }
    QList<const MeasurementResult *> parts;
    // The pointers refer to elements of the results list, so they are taken after the list is
    // complete; appending later could move the elements. as_const keeps the loop from detaching
    // the list.
    for (const MeasurementResult &result : std::as_const(results))
        parts << &result;
    const LoudnessTarget goal{.integrated_lufs = TARGET_BROADCAST_LUFS};
    const AlbumGain album = decide_album_gain(measure_together(parts), goal);
    QVERIFY(album.valid);
    QVERIFY2(!album.limited_by_peak, qPrintable(describe_album_gain(album, goal)));

    QStringList outputs;
    QList<LoudnessMeasurement> after;
    for (qsizetype i = 0; i < files.size(); ++i) {
        outputs << apply(files[i], volume_filter(album.gain_db), QStringLiteral("album %1.wav").arg(i));
        QVERIFY(!outputs.constLast().isEmpty());
        after << measured(outputs.constLast());
    }
    // Differences are taken against the first file, the quiet tone, so the loop starts at 1. One
    // gain moves both sides of a difference equally and must cancel out.
    for (qsizetype i = 1; i < files.size(); ++i) {
        const double was = before[i].integrated_lufs - before[0].integrated_lufs;
        const double is = after[i].integrated_lufs - after[0].integrated_lufs;
        QVERIFY2(std::abs(is - was) <= 0.5, qPrintable(QStringLiteral("difference %1 LU became %2").arg(was).arg(is)));
    }

    // The album as one programme: join the outputs and measure the whole.
    QStringList args;
    for (const QString &output : std::as_const(outputs))
        args << QStringLiteral("-i") << output;
    const QString joined = m_dir.filePath(QStringLiteral("album joined.wav"));
    // The stream labels and n=3 match the three files listed above; adding a file to the album
    // means changing both here.
    args << QStringLiteral("-filter_complex") << QStringLiteral("[0:a][1:a][2:a]concat=n=3:v=0:a=1")
         << QStringLiteral("-c:a") << QStringLiteral("pcm_f32le") << joined;
    QCOMPARE(run_ffmpeg_tool(args), QString());
    const LoudnessMeasurement whole = measured(joined);
    QVERIFY2(std::abs(whole.integrated_lufs - goal.integrated_lufs) <= 0.5,
             qPrintable(QStringLiteral("joined album at %1 LUFS").arg(whole.integrated_lufs)));
}

// One loud peak anywhere holds the whole album back, because lowering the gain for that file alone
// would change the balance between the files.
void LoudnessTest::album_gain_is_limited_by_the_loudest_peak()
{
    const LoudnessTarget goal{.integrated_lufs = TARGET_STREAMING_LUFS, .true_peak_ceiling_dbtp = -1.0};
    const MeasurementResult quiet = measure_loudness(m_ffmpeg, m_quiet);
    const MeasurementResult peaky = measure_loudness(m_ffmpeg, m_peaky);
    const QList<LoudnessMeasurement> files{quiet.measurement, peaky.measurement};
    const AlbumGain album = decide_album_gain(measure_together({&quiet, &peaky}), goal);
    QVERIFY(album.valid);
    QVERIFY(album.limited_by_peak);
    QVERIFY(std::abs(album.loudest_true_peak_dbtp - files[1].true_peak_dbtp) < 1e-9);
    const double to_ceiling = goal.true_peak_ceiling_dbtp - files[1].true_peak_dbtp;
    // The gain must not pass the distance to the ceiling, and may stay less than 0.1 dB under it.
    // That leaves room for the small safety margin but not for needless loss.
    QVERIFY2(album.gain_db <= to_ceiling && album.gain_db > to_ceiling - 0.1, qPrintable(QString::number(album.gain_db)));
    QVERIFY(album.expected_album_lufs < goal.integrated_lufs);
    QVERIFY(describe_album_gain(album, goal).contains(QStringLiteral("limitada")));

    // With the limiter allowed, the same two files are no longer held back by their peak.
    QVERIFY(!decide_album_gain(measure_together({&quiet, &peaky}), {.limiter = true}).limited_by_peak);
    const QString output = apply(m_peaky, volume_filter(album.gain_db), QStringLiteral("album limited.wav"));
    QVERIFY2(measured(output).true_peak_dbtp <= goal.true_peak_ceiling_dbtp,
             qPrintable(QString::number(measured(output).true_peak_dbtp)));
}

void LoudnessTest::clip_check_data()
{
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("over_full_scale");
    QTest::addColumn<double>("over_ceiling");
    QTest::addColumn<double>("largest_safe");

    // The largest safe gain keeps 0.05 dB for the meter's rounding, then
    // rounds down to the tenth shown.
    QTest::newRow("room to spare") << -6.0 << 3.0 << 0.0 << 0.0 << 4.9;
    QTest::newRow("over the ceiling, under full scale") << -1.5 << 1.0 << 0.0 << 0.5 << 0.4;
    QTest::newRow("clips by 4 dB") << -2.0 << 6.0 << 4.0 << 5.0 << 0.9;
    // Rounding down goes towards minus infinity, not towards zero: −1 + 0.3 − 0.05 = −0.75 becomes
    // −0.8. Cutting it to −0.7 would leave the peak inside the 0.05 dB margin.
    QTest::newRow("already above the ceiling, no gain") << -0.3 << 0.0 << 0.0 << 0.7 << -0.8;
    QTest::newRow("largest gain rounds down") << -3.25 << 0.0 << 0.0 << 0.0 << 2.2;
    QTest::newRow("a cut never clips") << 2.0 << -6.0 << 0.0 << 0.0 << -3.1;
    QTest::newRow("silence") << -kInf << 20.0 << 0.0 << 0.0 << kInf;
}

void LoudnessTest::clip_check()
{
    QFETCH(double, peak);
    QFETCH(double, gain);
    QFETCH(double, over_full_scale);
    QFETCH(double, over_ceiling);
    QFETCH(double, largest_safe);
    const ClipCheck check = check_clipping(peak, gain, -1.0);
    QVERIFY2(std::abs(check.over_full_scale_db - over_full_scale) < 1e-9, qPrintable(QString::number(check.over_full_scale_db)));
    QVERIFY2(std::abs(check.over_ceiling_db - over_ceiling) < 1e-9, qPrintable(QString::number(check.over_ceiling_db)));
    // Silence can take an unlimited gain. Infinity is compared directly, since the difference of
    // two infinities is NaN.
    if (std::isinf(largest_safe))
        QCOMPARE(check.largest_safe_gain_db, largest_safe);
    else
        QVERIFY2(std::abs(check.largest_safe_gain_db - largest_safe) < 1e-9,
                 qPrintable(QString::number(check.largest_safe_gain_db)));
    QCOMPARE(check.clips(), over_full_scale > 0.0);
    QCOMPARE(check.exceeds_ceiling(), over_ceiling > 0.0);
    // The description depends on the ceiling and not on clipping: a peak between −1 dBTP and full
    // scale already gets a text, and below the ceiling there is none to show.
    QCOMPARE(describe_clip_check(check, gain).isEmpty(), over_ceiling == 0.0);
    // The suggested gain is fed back into the check, so a user who follows the advice gets no
    // second warning.
    if (std::isfinite(peak))
        QVERIFY(check_clipping(peak, check.largest_safe_gain_db, -1.0).over_ceiling_db == 0.0);
}

void LoudnessTest::replaygain_values_and_tags()
{
    const LoudnessMeasurement track{.integrated_lufs = -23.0, .true_peak_dbtp = -1.0, .duration = 10.0};
    // A ceiling high enough to leave the gain as the reference gives it.
    const std::optional<ReplayGainValues> values = replaygain_track(track, 20.0);
    QVERIFY(values.has_value());
    QCOMPARE(values->track_gain_db, 5.0);
    // Peaks are stored as linear amplitude and not in dB: 10^(−1/20) = 0.891251. Values over 1 are
    // allowed, as the album's 1.059254 for 0.5 dBTP shows below.
    QVERIFY(std::abs(values->track_peak - 0.891251) < 1e-6);
    QVERIFY(!values->album_gain_db.has_value());

    const QList<LoudnessMeasurement> album{{.integrated_lufs = -20.0, .true_peak_dbtp = -6.0, .duration = 10.0},
                                           {.integrated_lufs = -10.0, .true_peak_dbtp = 0.5, .duration = 10.0},
                                           {.integrated_lufs = -kInf, .true_peak_dbtp = -kInf, .duration = 3.0}};
    // Equal lengths at −20 and −10 LUFS average as energy: (0.01 + 0.1) / 2 = 0.055, or −12.596
    // LUFS; the silent track adds nothing. Averaging the decibels would give −15.
    const LoudnessMeasurement whole{.integrated_lufs = -12.5964, .true_peak_dbtp = 0.5, .duration = 23.0};
    // A ceiling high enough to leave the gains as they are.
    const QList<std::optional<ReplayGainValues>> tracks = replaygain_album(album, whole, 20.0);
    QCOMPARE(tracks.size(), 3);
    QVERIFY(tracks[0] && tracks[1]);
    // A silent track gets no values but keeps its place in the list, so results still line up with
    // the files by index.
    QVERIFY(!tracks[2].has_value());
    QCOMPARE(tracks[0]->track_gain_db, 2.0);
    QCOMPARE(tracks[1]->track_gain_db, -8.0);
    // The album's loudness as measured over its blocks; its peak the loudest.
    QVERIFY(std::abs(*tracks[0]->album_gain_db + 5.4036) < 1e-3);
    // Tracks of one album share the album gain, otherwise a player in album mode would change the
    // balance between them.
    QCOMPARE(*tracks[0]->album_gain_db, *tracks[1]->album_gain_db);
    QVERIFY(std::abs(*tracks[0]->album_peak - 1.059254) < 1e-6);

    // Under the −1 dBTP ceiling a gain that would lift the peak over it is
    // lowered to it, and says by how much.
    const std::optional<ReplayGainValues> quiet_peaky =
        replaygain_track({.integrated_lufs = -24.0, .true_peak_dbtp = -2.0, .duration = 10.0});
    QVERIFY(quiet_peaky);
    // The reference asks for −18 + 24 = 6 dB, but the peak allows −1 + 2 − 0.05 = 0.95. The
    // missing 5.05 dB is reported as lowered.
    QVERIFY2(std::abs(quiet_peaky->track_gain_db - 0.95) < 1e-9, qPrintable(QString::number(quiet_peaky->track_gain_db)));
    QVERIFY(std::abs(quiet_peaky->track_lowered_db - 5.05) < 1e-9);
    QCOMPARE(*replaygain_album(album, whole)[0]->album_gain_db, *tracks[0]->album_gain_db);  // −4.9 dBTP after: room
    // The album gain follows the whole-album measurement passed in, not the track list: −18 + 30 =
    // 12 dB is asked for, −1 + 3 − 0.05 = 1.95 is allowed, and 10.05 is reported as lowered.
    const QList<std::optional<ReplayGainValues>> lowered =
        replaygain_album(album, {.integrated_lufs = -30.0, .true_peak_dbtp = -3.0, .duration = 23.0});
    QVERIFY2(std::abs(*lowered[0]->album_gain_db - 1.95) < 1e-9, qPrintable(QString::number(*lowered[0]->album_gain_db)));
    QVERIFY(std::abs(lowered[0]->album_lowered_db - 10.05) < 1e-9);
    // Opus's R128 gains are relative to −23 LUFS.
    QCOMPARE(replaygain_track(track, 20.0, -23.0)->track_gain_db, 0.0);
}

void LoudnessTest::levels_are_formatted_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("gain");

    // Displayed levels use the real minus sign, U+2212, not the hyphen; code that parses or
    // compares these texts has to expect it.
    const QString minus(QChar(0x2212));
    QTest::newRow("negative") << -21.34 << minus + QStringLiteral("21.3") << minus + QStringLiteral("21.3");
    QTest::newRow("whole number keeps its decimal") << -16.0 << minus + QStringLiteral("16.0") << minus + QStringLiteral("16.0");
    // 1.25 is exact in binary, so this is a true tie: it must become 1.3, where rounding to even
    // would give 1.2.
    QTest::newRow("rounds half away from zero") << -1.25 << minus + QStringLiteral("1.3") << minus + QStringLiteral("1.3");
    QTest::newRow("tiny negative is zero") << -0.04 << QStringLiteral("0.0") << QStringLiteral("0.0");
    // The sign of a positive value is what separates a gain from a level. Zero gets no plus, as
    // the row above shows.
    QTest::newRow("positive") << 3.96 << QStringLiteral("4.0") << QStringLiteral("+4.0");
    QTest::newRow("minus infinity") << -kInf << minus + QChar(0x221E) << minus + QChar(0x221E);
}

void LoudnessTest::levels_are_formatted()
{
    QFETCH(double, value);
    QFETCH(QString, level);
    QFETCH(QString, gain);
    QCOMPARE(format_level(value), level);
    QCOMPARE(format_gain(value), gain);
}

// These texts reach the user in Spanish, so whole sentences are compared, signs and decimals
// included. A change of wording has to be made here as well.
void LoudnessTest::summary_and_descriptions_read_as_sentences()
{
    const QString minus(QChar(0x2212));
    QCOMPARE(loudness_summary(-21.3, -16.0, -1.2),
             minus + QStringLiteral("21.3 → ") + minus + QStringLiteral("16.0 LUFS, pico ") + minus + QStringLiteral("1.2 dBTP"));
    const LoudnessMeasurement before{.integrated_lufs = -21.28, .true_peak_dbtp = -6.5};
    const LoudnessMeasurement after{.integrated_lufs = -16.04, .true_peak_dbtp = -1.24};
    // The version taking measurements must show the loudness before and after but the peak after
    // alone; the −6.5 dBTP of the source doesn't appear.
    QCOMPARE(loudness_summary(before, after), loudness_summary(-21.3, -16.0, -1.2));

    const LoudnessTarget goal{};
    const GainDecision linear = decide_gain(before, goal);
    // The gain is −16 + 21.28 = 5.28 dB, shown as +5.3, so the default target is −16 LUFS.
    QCOMPARE(describe_gain_decision(linear, goal),
             QStringLiteral("Ganancia lineal de +5.3 dB hasta ") + minus + QStringLiteral("16.0 LUFS."));
    // A default-constructed measurement has no loudness, which leads to the unchanged mode and its
    // own sentence.
    QVERIFY(describe_gain_decision(decide_gain({}, goal), goal).contains(QStringLiteral("el volumen no cambia")));
    const ClipCheck clip = check_clipping(-2.0, 6.0);
    QCOMPARE(describe_clip_check(clip, 6.0),
             QStringLiteral("Una ganancia de +6.0 dB saturaría el audio: el pico quedaría 4.0 dB por encima de 0 dBFS. "
                            "La mayor ganancia sin pasar de ") +
                 minus + QStringLiteral("1.0 dBTP es +0.9 dB."));
}

// The main function runs without a GUI application, so no display is needed. The .moc include
// after it carries the meta-object code, required because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_GUILESS_MAIN(LoudnessTest)
#include "test_loudness.moc"
