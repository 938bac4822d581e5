// The encoder table: every combination a settings widget can offer encodes
// with the real FFmpeg, and impossible requests map to valid ones.

#include "core/audio/encoders.h"
#include "support/media.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <deque>
#include <memory>
#include <vector>

// Checks the encoder table both on paper and in practice. Fixed expectations pin the offered
// choices, the settings nearest_valid() resolves a request to and the argument lists
// encoder_args() builds; real FFmpeg runs then show that such arguments encode. For those runs
// settings become an EncodeJob, and a BatchProcess starts FFmpeg on one or more jobs when
// constructed and gives its verdict from wait(). initTestCase() must come first, because it
// creates the tone that the sweep over the offered combinations reads. Declaring the metatype lets
// EncoderSettings serve as a column type in the data-driven tests.
Q_DECLARE_METATYPE(kelvanta::EncoderSettings)

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// One output file of an FFmpeg run. The label names the job in failure messages, and several tests
// also derive the file name from it, so two jobs that share a folder need different labels or one
// would overwrite the other.
struct EncodeJob {
    QString label;  // "ogg 22050 Hz 1 ch 64 kbps"
    // Goes directly before the output path, since FFmpeg applies output options to the next output
    // file on its command line and to no other.
    QStringList output_args;
    QString output;
};

// The result of one FFmpeg run, covering all of its outputs together. ok starts as false, so an
// early return that fills in only the detail still counts as a failure.
struct EncodeOutcome {
    bool ok = false;
    QString detail;
};

// Runs ffmpeg on one input with several outputs, each with its own options;
// anything at warning level or above counts as a failure (the native AAC
// encoder, for one, clamps a bit rate it cannot reach with only a warning).
class BatchProcess final {
public:
    // Starts FFmpeg at once and returns without waiting for it, which is what lets several batches
    // run side by side. The jobs are kept so that a caller can rerun them one by one after a
    // failure.
    BatchProcess(const QString &input, const QList<EncodeJob> &jobs) : m_jobs(jobs)
    {
        // A clean run has to print nothing, because wait() takes any output as a failure: hence no
        // banner and no messages below warning level. -y lets a rerun overwrite what a failed
        // batch left at the same path, and -nostdin keeps FFmpeg from waiting for keyboard input.
        QStringList args{QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"),
                         QStringLiteral("-loglevel"), QStringLiteral("warning"), QStringLiteral("-i"), input};
        for (const EncodeJob &job : jobs)
            args << job.output_args << job.output;
        // FFmpeg logs to standard error, while readAll() in wait() reads standard output. Without
        // merging the two, warnings would go unseen and the log would look empty.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(real_tool(QStringLiteral("ffmpeg")), args);
    }
    Q_DISABLE_COPY_MOVE(BatchProcess)

    EncodeOutcome wait()
    {
        // Allows five minutes. An FFmpeg that could not be started ends up here too, since
        // waitForFinished() returns false for it. It also returns false for a process already
        // known to have finished, so wait() is meant to be called once per object.
        if (!m_process.waitForFinished(300000))
            return {.detail = QStringLiteral("did not finish")};
        const QString log = QString::fromUtf8(m_process.readAll()).trimmed();
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        // An exit code of 0 is not enough either: a single warning in the log turns the run into a
        // failure.
        const bool ok = m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 && log.isEmpty();
        // Keeps the last 400 characters, so that a long log does not swamp the failure message.
        return {.ok = ok, .detail = log.right(400)};
    }

    // The reference lives no longer than this object; whoever drops the BatchProcess has to copy
    // the list first.
    const QList<EncodeJob> &jobs() const { return m_jobs; }

private:
    QList<EncodeJob> m_jobs;
    QProcess m_process;
};

// Builds the text that identifies a combination. Callers that turn it into a file name replace its
// spaces with underscores, so the mode must tell apart jobs that share format, rate and channels.
QString label_for(AudioFormat format, int rate, int channels, const QString &mode)
{
    return QStringLiteral("%1 %2 Hz %3 ch %4").arg(audio_format_value(format)).arg(rate).arg(channels).arg(mode);
}

}  // namespace

// Qt Test calls initTestCase() first, then runs the test slots, feeding each one the rows of the
// slot with the same name plus _data where there is one. A failed check in initTestCase() keeps
// the other tests from running.
class EncodersTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void table_offers_what_each_encoder_has();
    void every_offered_combination_encodes();
    void impossible_requests_map_to_the_nearest_valid_data();
    void impossible_requests_map_to_the_nearest_valid();
    void keeping_the_input_encodes_for_every_format_data();
    void keeping_the_input_encodes_for_every_format();
    void multichannel_inputs_keep_their_channels_in_every_format_but_mp3();
    void only_changes_to_requested_settings_are_reported_data();
    void only_changes_to_requested_settings_are_reported();
    void encoder_args_follow_the_mode();
    void each_format_gets_its_codec_and_bit_rate_data();
    void each_format_gets_its_codec_and_bit_rate();
    void multichannel_bit_rate_ranges_encode_at_their_edges();

private:
    // Declared outside the slots section so that Qt Test does not run it as a test of its own.
    QList<EncodeJob> offered_jobs(const QString &folder) const;

    // Holds the generated tones and the files encoded from kept inputs for the whole run, so rows
    // can share an input; it is deleted along with the test object.
    QTemporaryDir m_dir;
    QString m_input;  // 0.2 s stereo tone at 48 kHz
};

void EncodersTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // FLAC, not WAV: a plain stereo WAV has no channel layout, and FFmpeg's
    // warning about guessing one would read as an encoder complaint.
    m_input = make_tone(m_dir.path(), QStringLiteral("tone.flac"), 0.2, 440, 48000, 2);
    QVERIFY(!m_input.isEmpty());
}

// Pins a few exact lists first, then checks rules that hold across all formats, and last the bit
// rate limits that depend on both sample rate and channel count.
void EncodersTest::table_offers_what_each_encoder_has()
{
    QCOMPARE(sample_rate_choices(AudioFormat::OPUS), QList<int>({8000, 12000, 16000, 24000, 48000}));
    QVERIFY(!sample_rate_choices(AudioFormat::MP3).contains(96000));
    QVERIFY(!sample_rate_choices(AudioFormat::OGG).contains(96000));
    QVERIFY(sample_rate_choices(AudioFormat::FLAC).contains(96000));
    QVERIFY(sample_rate_choices(AudioFormat::M4A).contains(96000));

    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        const EncoderCapabilities &caps = encoder_capabilities(format);
        QCOMPARE(caps.format, format);
        // The two lossless formats must have no bit rate at all: neither the capability flag nor a
        // choice at any offered rate and channel count.
        const bool lossless = format == AudioFormat::WAV || format == AudioFormat::FLAC;
        QCOMPARE(caps.has_bitrate, !lossless);
        // Comparing two booleans checks both directions: MP3 must offer quality levels, and no
        // other format may. The next line does the same for FLAC and its compression levels.
        QCOMPARE(!vbr_choices(format).isEmpty(), format == AudioFormat::MP3);
        QCOMPARE(!compression_level_choices(format).isEmpty(), format == AudioFormat::FLAC);
        for (int rate : sample_rate_choices(format)) {
            for (int channels : channel_choices(format)) {
                const QList<int> bitrates = bitrate_choices(format, rate, channels);
                // Fails for a lossless format that offers a bit rate as well as for a lossy one
                // with a rate and channel pair that has none, which would leave a widget with an
                // empty list.
                QVERIFY2(bitrates.isEmpty() == lossless, qPrintable(label_for(format, rate, channels, {})));
            }
        }
    }
    QCOMPARE(vbr_choices(AudioFormat::MP3), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Only the number of levels is pinned here; that 12 is the highest is checked by the row that
    // asks for level 14.
    QCOMPARE(compression_level_choices(AudioFormat::FLAC).size(), 13);

    // The limits that made fixed settings fail.
    QVERIFY(!bitrate_choices(AudioFormat::OPUS, 48000, 1).contains(320000));
    // The same 320 kbps that mono lacks must be there for stereo: the limit for Opus grows with
    // the channel count, so a list made for one count cannot be reused for another.
    QVERIFY(bitrate_choices(AudioFormat::OPUS, 48000, 2).contains(320000));
    QVERIFY(!bitrate_choices(AudioFormat::OGG, 44100, 1).contains(256000));
    QVERIFY(!bitrate_choices(AudioFormat::OGG, 22050, 1).contains(192000));
    // Taking the last entry as the limit relies on the choices being in ascending order. The limit
    // for stereo MP3 rises with the sample rate: 64 kbps at 8000 Hz, 160 at 22050 Hz and 320 at
    // 44100 Hz.
    QCOMPARE(bitrate_choices(AudioFormat::MP3, 8000, 2).constLast(), 64000);
    QCOMPARE(bitrate_choices(AudioFormat::MP3, 22050, 2).constLast(), 160000);
    QCOMPARE(bitrate_choices(AudioFormat::MP3, 44100, 2).constLast(), 320000);
    // Keeping the input's rate: choices as at the format's usual rate.
    QCOMPARE(bitrate_choices(AudioFormat::OPUS, 0, 0), bitrate_choices(AudioFormat::OPUS, 48000, 2));
}

// Walks the same choice functions that the table test checks, so a choice added to the table gets
// encoded without any change here. For each rate and channel pair it makes one job per bit rate,
// per quality level and per compression level.
QList<EncodeJob> EncodersTest::offered_jobs(const QString &folder) const
{
    QList<EncodeJob> jobs;
    auto add = [&](AudioFormat format, const EncoderSettings &settings, const QString &mode) {
        const QString label = label_for(format, settings.sample_rate, settings.channels, mode);
        // replace() changes the string in place, so it works on a copy and the label keeps its
        // spaces. "ogg 22050 Hz 1 ch 64 kbps" becomes "ogg_22050_Hz_1_ch_64_kbps" plus the
        // extension.
        const QString file = QString(label).replace(QLatin1Char(' '), QLatin1Char('_')) + format_extension(format);
        jobs.append({.label = label, .output_args = encoder_args(format, settings), .output = QDir(folder).filePath(file)});
    };
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        for (int rate : sample_rate_choices(format)) {
            for (int channels : channel_choices(format)) {
                // Leaves bit rate, quality and compression level at their defaults. Each loop
                // below sets exactly one of them on a copy, so no job mixes two modes.
                const EncoderSettings base{.sample_rate = rate, .channels = channels};
                for (int bitrate : bitrate_choices(format, rate, channels)) {
                    EncoderSettings settings = base;
                    settings.bitrate = bitrate;
                    // The division drops anything below 1000, so two offered bit rates within the
                    // same kbps would end up with one label and one output file.
                    add(format, settings, QStringLiteral("%1 kbps").arg(bitrate / 1000));
                }
                for (int level : vbr_choices(format)) {
                    EncoderSettings settings = base;
                    settings.vbr_quality = level;
                    add(format, settings, QStringLiteral("V%1").arg(level));
                }
                for (int level : compression_level_choices(format)) {
                    EncoderSettings settings = base;
                    settings.compression_level = level;
                    add(format, settings, QStringLiteral("level %1").arg(level));
                }
                // WAV has no bit rates, quality levels or compression levels, so the three loops
                // add nothing for it; without this job it would never be encoded.
                if (format == AudioFormat::WAV)
                    add(format, base, QStringLiteral("pcm"));
            }
        }
    }
    return jobs;
}

// Encodes everything in parallel batches, reruns the jobs of failed batches alone to learn which
// ones fail, and finally looks at the files themselves.
void EncodersTest::every_offered_combination_encodes()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QList<EncodeJob> jobs = offered_jobs(out.path());
    QVERIFY(!jobs.isEmpty());

    // A few FFmpeg processes at once, each writing a batch of outputs from
    // the same input: starting FFmpeg costs more than 0.2 s of encoding.
    constexpr qsizetype kBatch = 24;
    // Two processes run even on a single core or when the thread count cannot be determined.
    const int parallel = std::max(2, QThread::idealThreadCount());
    // Held by pointer because a BatchProcess can be neither copied nor moved.
    std::deque<std::unique_ptr<BatchProcess>> running;
    QList<QList<EncodeJob>> failed_batches;
    // Waits for the batch started first while the later ones go on encoding. A failure is only
    // noted here, so one bad batch does not stop the rest. The jobs are copied before pop_front()
    // destroys their owner. The queue must not be empty.
    auto finish_oldest = [&] {
        if (!running.front()->wait().ok)
            failed_batches.append(running.front()->jobs());
        running.pop_front();
    };
    // mid() stops at the end of the list, so the last batch may be shorter: 50 jobs would go out
    // as 24, 24 and 2.
    for (qsizetype start = 0; start < jobs.size(); start += kBatch) {
        // Makes room before starting another batch. With a limit of 8, the ninth batch starts only
        // once the first has ended.
        if (qsizetype(running.size()) >= parallel)
            finish_oldest();
        running.push_back(std::make_unique<BatchProcess>(m_input, jobs.mid(start, kBatch)));
    }
    while (!running.empty())
        finish_oldest();

    // A failed batch is taken apart to name each combination that fails;
    // past a few, a fault common to all would only cost time, so the rest
    // are reported whole.
    constexpr qsizetype kBatchesTakenApart = 3;
    QStringList failures;
    for (qsizetype i = 0; i < failed_batches.size(); ++i) {
        const QList<EncodeJob> &batch = failed_batches.at(i);
        // Batches 0, 1 and 2 are rerun job by job; from the fourth on, only the first and last
        // label are given. Both exist, because the loop above never creates an empty batch.
        if (i >= kBatchesTakenApart) {
            failures << QStringLiteral("batch from %1 to %2 failed").arg(batch.constFirst().label, batch.constLast().label);
            continue;
        }
        for (const EncodeJob &job : batch) {
            // Alone in its process, a job has the log to itself, so the detail belongs to this
            // combination and not to a neighbour in the batch.
            BatchProcess single(m_input, {job});
            const EncodeOutcome outcome = single.wait();
            if (!outcome.ok)
                failures << job.label + QStringLiteral(": ") + outcome.detail;
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

    // A clean exit says nothing about the files, so each one must also exist and hold at least one
    // byte.
    for (const EncodeJob &job : jobs) {
        const QFileInfo written(job.output);
        QVERIFY2(written.isFile() && written.size() > 0, qPrintable(job.label + QStringLiteral(": no output")));
    }
}

// Positional settings read sample rate, channels, bit rate. In a request, 0 for rate or channels
// means keeping the input's, and a bit rate of 0 resolves to 192 kbps where the format has one.
// Fields a row leaves out keep their defaults and are compared like the others.
void EncodersTest::impossible_requests_map_to_the_nearest_valid_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<EncoderSettings>("requested");
    QTest::addColumn<int>("input_rate");
    QTest::addColumn<int>("input_channels");
    QTest::addColumn<EncoderSettings>("expected");
    QTest::addColumn<QString>("message");  // empty: nothing changed; otherwise a part of the message

    using F = AudioFormat;
    using S = EncoderSettings;
    // The rate asked for is not one Opus takes, so it moves to 48000 Hz; the next row makes the
    // same move for a rate that was merely kept, and its message speaks of the file's frequency
    // instead.
    QTest::newRow("opus at 44.1 kHz") << F::OPUS << S{44100, 2, 128000} << 44100 << 2 << S{48000, 2, 128000}
                                      << QStringLiteral("OPUS no admite 44100 Hz; se usa 48000 Hz.");
    QTest::newRow("opus keeping a 44.1 kHz input") << F::OPUS << S{} << 44100 << 2 << S{48000, 2, 192000}
                                                   << QStringLiteral("la frecuencia del archivo (44100 Hz)");
    // 24000 Hz is 1950 away from 22050 Hz and 16000 Hz is 6050 away, so the nearest rate lies
    // above. In the next row 11025 Hz goes to 12000 Hz, 975 away, rather than to 8000 Hz, 3025
    // away.
    QTest::newRow("opus 22.05 kHz goes up to 24 kHz") << F::OPUS << S{22050, 1, 64000} << 22050 << 1 << S{24000, 1, 64000}
                                                      << QStringLiteral("se usa 24000 Hz");
    QTest::newRow("opus 11.025 kHz goes to 12 kHz") << F::OPUS << S{} << 11025 << 1 << S{12000, 1, 192000}
                                                    << QStringLiteral("se usa 12000 Hz");
    QTest::newRow("opus mono at 320 kbps") << F::OPUS << S{48000, 1, 320000} << 44100 << 2 << S{48000, 1, 256000}
                                           << QStringLiteral("OPUS no admite 320 kbps a 48000 Hz con 1 canal(es); se usan 256 kbps.");
    // With neither a requested nor an input rate, the bit rate is checked as if at 48 kHz, but the
    // resolved rate stays 0: the assumption must not leak into the settings.
    QTest::newRow("opus rate unknown, checked at 48 kHz") << F::OPUS << S{0, 1, 320000} << 0 << 0 << S{0, 1, 256000}
                                                          << QStringLiteral("256 kbps");
    QTest::newRow("vorbis at 96 kHz") << F::OGG << S{96000, 2, 192000} << 96000 << 2 << S{48000, 2, 192000}
                                      << QStringLiteral("se usa 48000 Hz");
    QTest::newRow("vorbis mono at 256 kbps") << F::OGG << S{44100, 1, 256000} << 44100 << 2 << S{44100, 1, 224000}
                                             << QStringLiteral("se usan 224 kbps");
    QTest::newRow("vorbis keeping a 22.05 kHz mono input at the default rate")
        << F::OGG << S{0, 0, 192000} << 22050 << 1 << S{22050, 1, 64000} << QStringLiteral("se usan 64 kbps");
    QTest::newRow("vorbis keeps a 5.1 input") << F::OGG << S{} << 48000 << 6 << S{48000, 6, 192000} << QString();
    // The default of 192 kbps comes to 24 kbps for each of the eight channels and passes
    // unchanged, although a 22.05 kHz mono input two rows up cannot have more than 64 kbps in
    // total.
    QTest::newRow("vorbis 7.1 at 8 kHz, bit rate for eight channels")
        << F::OGG << S{} << 8000 << 8 << S{8000, 8, 192000} << QString();
    QTest::newRow("vorbis 5.1 at 22.05 kHz above its range")
        << F::OGG << S{0, 0, 640000} << 22050 << 6 << S{22050, 6, 512000} << QStringLiteral("se usan 512 kbps");
    QTest::newRow("opus keeps a 7.1 input") << F::OPUS << S{} << 48000 << 8 << S{48000, 8, 192000} << QString();
    // Limits work in both directions: here 16 kbps is too low and gets raised to 48.
    QTest::newRow("vorbis below its smallest rate") << F::OGG << S{48000, 2, 16000} << 48000 << 2 << S{48000, 2, 48000}
                                                    << QStringLiteral("se usan 48 kbps");
    QTest::newRow("mp3 at 96 kHz") << F::MP3 << S{96000, 2, 320000} << 96000 << 2 << S{48000, 2, 320000}
                                   << QStringLiteral("MP3 no admite 96000 Hz");
    QTest::newRow("mp3 keeping a 96 kHz input") << F::MP3 << S{} << 96000 << 2 << S{48000, 2, 192000}
                                                << QStringLiteral("(96000 Hz)");
    QTest::newRow("mp3 at 22.05 kHz and 320 kbps") << F::MP3 << S{22050, 2, 320000} << 44100 << 2 << S{22050, 2, 160000}
                                                   << QStringLiteral("se usan 160 kbps");
    QTest::newRow("mp3 at 8 kHz and 128 kbps") << F::MP3 << S{8000, 1, 128000} << 44100 << 2 << S{8000, 1, 64000}
                                               << QStringLiteral("se usan 64 kbps");
    QTest::newRow("mp3 5.1 input down to stereo") << F::MP3 << S{} << 48000 << 6 << S{48000, 2, 192000}
                                                  << QStringLiteral("MP3 no admite 6 canales");
    // Level 0 is a real quality, so unlike the rate it does not stand for "not set". In quality
    // mode no bit rate is filled in, and the expected one stays at its default.
    QTest::newRow("mp3 V0 is valid at any rate") << F::MP3 << S{.sample_rate = 8000, .channels = 1, .vbr_quality = 0} << 44100
                                                 << 2 << S{.sample_rate = 8000, .channels = 1, .vbr_quality = 0} << QString();
    QTest::newRow("mp3 V12 does not exist") << F::MP3 << S{.vbr_quality = 12} << 44100 << 2
                                            << S{.sample_rate = 44100, .channels = 2, .vbr_quality = 9}
                                            << QStringLiteral("no tiene la calidad V12; se usa V9.");
    // The quality level is dropped and the bit rate given along with it takes over. Losing the
    // mode is reported, even though 128 kbps itself was asked for.
    QTest::newRow("quality mode asked of aac") << F::AAC << S{.bitrate = 128000, .vbr_quality = 2} << 44100 << 2
                                               << S{44100, 2, 128000}
                                               << QStringLiteral("AAC no tiene modo de calidad variable; se usan 128 kbps.");
    QTest::newRow("aac 8 kHz mono at 128 kbps") << F::AAC << S{8000, 1, 128000} << 44100 << 2 << S{8000, 1, 48000}
                                                << QStringLiteral("se usan 48 kbps");
    QTest::newRow("m4a keeps a 5.1 input") << F::M4A << S{} << 48000 << 6 << S{48000, 6, 192000} << QString();
    QTest::newRow("aac 192 kHz input down to 96 kHz") << F::M4A << S{0, 0, 256000} << 192000 << 2 << S{96000, 2, 256000}
                                                      << QStringLiteral("se usa 96000 Hz");
    // A bit rate for a format without one is cleared to 0 and not reported, as the empty message
    // demands.
    QTest::newRow("wav has no bit rate") << F::WAV << S{44100, 2, 192000} << 44100 << 2 << S{44100, 2, 0} << QString();
    QTest::newRow("wav keeps an unusual rate") << F::WAV << S{} << 37800 << 1 << S{37800, 1, 0} << QString();
    QTest::newRow("flac keeps 192 kHz") << F::FLAC << S{} << 192000 << 2 << S{192000, 2, 0} << QString();
    QTest::newRow("flac level 14 does not exist")
        << F::FLAC << S{.compression_level = 14} << 44100 << 2 << S{.sample_rate = 44100, .channels = 2, .compression_level = 12}
        << QStringLiteral("FLAC no tiene el nivel de compresión 14; se usa 12.");
    // An unused compression level is dropped without a message, in contrast to the quality mode
    // asked of AAC above.
    QTest::newRow("compression level means nothing for mp3")
        << F::MP3 << S{.bitrate = 128000, .compression_level = 5} << 44100 << 2 << S{44100, 2, 128000} << QString();
    QTest::newRow("input unknown, valid bit rate") << F::MP3 << S{} << 0 << 0 << S{0, 0, 192000} << QString();
}

void EncodersTest::impossible_requests_map_to_the_nearest_valid()
{
    QFETCH(AudioFormat, format);
    QFETCH(EncoderSettings, requested);
    QFETCH(int, input_rate);
    QFETCH(int, input_channels);
    QFETCH(EncoderSettings, expected);
    QFETCH(QString, message);

    const ResolvedEncoderSettings resolved = nearest_valid(format, requested, input_rate, input_channels);
    const EncoderSettings &got = resolved.settings;
    // Comparing field by field makes a failure name the setting that is off, which a single
    // comparison of the whole struct would not.
    QCOMPARE(got.sample_rate, expected.sample_rate);
    QCOMPARE(got.channels, expected.channels);
    QCOMPARE(got.bitrate, expected.bitrate);
    QCOMPARE(got.vbr_quality, expected.vbr_quality);
    QCOMPARE(got.compression_level, expected.compression_level);
    // An empty message column demands that nothing changed. This line has to check it, because
    // contains() is true for an empty string whatever the actual message says.
    QCOMPARE(resolved.changed(), !message.isEmpty());
    QVERIFY2(resolved.message().contains(message), qPrintable(resolved.message()));

    // What comes out is itself valid: resolving again changes nothing.
    const ResolvedEncoderSettings again = nearest_valid(format, got, input_rate, input_channels);
    // Without this, settings that were resolved once and then resolved again could drift or report
    // the same correction twice.
    QVERIFY2(!again.changed(), qPrintable(again.message()));
    QVERIFY(again.settings == got);
}

void EncodersTest::keeping_the_input_encodes_for_every_format_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");

    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        // The pairs cover inputs that some encoders take as they are and others do not: Opus has
        // neither 22050 nor 44100 Hz, and MP3 and Vorbis have no 96000 Hz.
        for (const auto &[rate, channels] : {std::pair{22050, 1}, std::pair{44100, 2}, std::pair{96000, 2}, std::pair{8000, 1}}) {
            const QByteArray tag = QStringLiteral("%1 from %2 Hz %3 ch").arg(audio_format_value(format)).arg(rate).arg(channels).toUtf8();
            QTest::newRow(tag.constData()) << format << rate << channels;
        }
    }
}

void EncodersTest::keeping_the_input_encodes_for_every_format()
{
    QFETCH(AudioFormat, format);
    QFETCH(int, rate);
    QFETCH(int, channels);

    const QString input_name = QStringLiteral("input %1 %2.flac").arg(rate).arg(channels);
    QString input = m_dir.filePath(input_name);
    // Rows that differ only in format share an input, so the tone is made by the first of them and
    // reused by the others.
    if (!QFileInfo::exists(input))
        input = make_tone(m_dir.path(), input_name, 0.2, 440, rate, channels);
    QVERIFY(!input.isEmpty());

    // What the engine does for normalization: keep the input's rate and
    // channels, with the usual default bit rate where the encoder has one.
    const ResolvedEncoderSettings resolved = nearest_valid(format, {.bitrate = 192000}, rate, channels);
    const QString output = m_dir.filePath(QStringLiteral("kept %1 %2 %3%4")
                                              .arg(audio_format_value(format))
                                              .arg(rate)
                                              .arg(channels)
                                              .arg(format_extension(format)));
    // The label can stay empty: there is a single job, and the failure message shows its full
    // argument list instead.
    BatchProcess encode(input, {{.label = {}, .output_args = encoder_args(format, resolved.settings), .output = output}});
    const EncodeOutcome outcome = encode.wait();
    QVERIFY2(outcome.ok, qPrintable(encoder_args(format, resolved.settings).join(QLatin1Char(' ')) + QStringLiteral(": ") +
                                    outcome.detail));
    // An Opus stream always decodes at 48 kHz, whatever rate it was encoded from.
    const int decoded_rate = format == AudioFormat::OPUS ? 48000 : resolved.settings.sample_rate;
    QCOMPARE(audio_stream_value(output, QStringLiteral("sample_rate")).toInt(), decoded_rate);
    // Compares with the input's channel count and not with the resolved one, so a needless downmix
    // would be caught even if the settings agreed with the file.
    QCOMPARE(audio_stream_value(output, QStringLiteral("channels")).toInt(), channels);
    // The rate moves only where the encoder does not take the input's.
    QCOMPARE(resolved.settings.sample_rate == rate, sample_rate_choices(format).contains(rate));
}

// Reads channel count and layout back from the encoded files, because a codec could keep the
// number of channels and still label them with a different layout.
void EncodersTest::multichannel_inputs_keep_their_channels_in_every_format_but_mp3()
{
    // What a conversion that keeps the input's channels asks of each
    // encoder; one FFmpeg run per input writes all seven outputs.
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QStringList failures;
    for (const auto &[rate, channels] : {std::pair{44100, 4}, std::pair{48000, 6}}) {
        const QString input = make_tone(m_dir.path(), QStringLiteral("input %1 ch.flac").arg(channels), 0.2, 440, rate, channels);
        QVERIFY(!input.isEmpty());
        QList<EncodeJob> jobs;
        // Filled in step with jobs, in the order of ALL_AUDIO_FORMATS; the checks below use one
        // index for all three, so a format skipped in only one of them would shift every later
        // comparison.
        QList<ResolvedEncoderSettings> resolved;
        for (AudioFormat format : ALL_AUDIO_FORMATS) {
            resolved.append(nearest_valid(format, {.bitrate = 192000}, rate, channels));
            const QString label = label_for(format, rate, channels, QStringLiteral("kept"));
            jobs.append({.label = label,
                         .output_args = encoder_args(format, resolved.constLast().settings),
                         .output = out.filePath(QString(label).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                                format_extension(format))});
        }
        BatchProcess encode(input, jobs);
        const EncodeOutcome outcome = encode.wait();
        QVERIFY2(outcome.ok, qPrintable(outcome.detail));
        for (qsizetype i = 0; i < jobs.size(); ++i) {
            const bool mp3 = ALL_AUDIO_FORMATS[std::size_t(i)] == AudioFormat::MP3;
            // MP3 holds two channels at most, and says so.
            const int kept = mp3 ? 2 : channels;
            const QString layout = mp3 ? QStringLiteral("stereo") : channel_layout_name(channels);
            const QString got = audio_stream_value(jobs.at(i).output, QStringLiteral("channels")) + QLatin1Char(' ') +
                                audio_stream_value(jobs.at(i).output, QStringLiteral("channel_layout"));
            // Count and layout are compared as one string. For the 5.1 input, MP3 has to give "2
            // stereo".
            if (got != QString::number(kept) + QLatin1Char(' ') + layout)
                failures << jobs.at(i).label + QStringLiteral(": ") + got;
            // Fails in two cases: MP3 that does not report the lost channels, and another format
            // that reports anything. Opus moves 44100 Hz to another rate, but since that rate was
            // only kept from the input it must not show up here.
            if (resolved.at(i).requested_changes.isEmpty() == mp3)
                failures << jobs.at(i).label + QStringLiteral(" reported: ") + resolved.at(i).message();
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// Rows come in pairs where the same adjustment is made once to a value that was asked for and once
// to one taken from the input or a default.
void EncodersTest::only_changes_to_requested_settings_are_reported_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<EncoderSettings>("requested");
    QTest::addColumn<int>("input_rate");
    QTest::addColumn<int>("input_channels");
    QTest::addColumn<bool>("reported");  // the one change concerns a setting the request named

    using F = AudioFormat;
    using S = EncoderSettings;
    QTest::newRow("opus asked for 44.1 kHz") << F::OPUS << S{44100, 2, 128000} << 44100 << 2 << true;
    QTest::newRow("opus keeping a 44.1 kHz input") << F::OPUS << S{0, 0, 128000} << 44100 << 2 << false;
    QTest::newRow("mp3 asked for 6 channels") << F::MP3 << S{48000, 6, 192000} << 48000 << 2 << true;
    // Reported although the request leaves the channels at 0: dropping from six channels to two
    // counts as a change to the request even when the count came from the input.
    QTest::newRow("mp3 folding a 5.1 input into stereo") << F::MP3 << S{0, 0, 192000} << 48000 << 6 << true;
    QTest::newRow("vorbis asked for 192 kbps of a 22.05 kHz mono input") << F::OGG << S{0, 0, 192000} << 22050 << 1
                                                                         << true;
    // Ends at the same lowered bit rate as the row above, but here 192 kbps was only the default,
    // so there is nothing to tell the user.
    QTest::newRow("vorbis default bit rate of a 22.05 kHz mono input") << F::OGG << S{} << 22050 << 1 << false;
    QTest::newRow("mp3 V12") << F::MP3 << S{.vbr_quality = 12} << 44100 << 2 << true;
}

void EncodersTest::only_changes_to_requested_settings_are_reported()
{
    QFETCH(AudioFormat, format);
    QFETCH(EncoderSettings, requested);
    QFETCH(int, input_rate);
    QFETCH(int, input_channels);
    QFETCH(bool, reported);

    const ResolvedEncoderSettings resolved = nearest_valid(format, requested, input_rate, input_channels);
    // Exactly one change per row makes the next comparison clear-cut: the requested changes are
    // either that one entry or none.
    QCOMPARE(resolved.changes.size(), 1);
    QCOMPARE(resolved.requested_changes, reported ? resolved.changes : QStringList());
}

// Whole lists are compared, so order counts too: codec first, then the mode's own option, then
// sample rate and channels.
void EncodersTest::encoder_args_follow_the_mode()
{
    // Both a quality level and a bit rate are set; the quality level wins and no -b:a appears.
    QCOMPARE(encoder_args(AudioFormat::MP3, {.sample_rate = 44100, .channels = 2, .bitrate = 192000, .vbr_quality = 2}),
             QStringList({QStringLiteral("-codec:a"), QStringLiteral("libmp3lame"), QStringLiteral("-q:a"), QStringLiteral("2"),
                          QStringLiteral("-ar"), QStringLiteral("44100"), QStringLiteral("-ac"), QStringLiteral("2")}));
    // A sample rate and channel count left unset add no -ar or -ac, which leaves both to FFmpeg
    // and the input.
    QCOMPARE(encoder_args(AudioFormat::OPUS, {.bitrate = 96000}),
             QStringList({QStringLiteral("-codec:a"), QStringLiteral("libopus"), QStringLiteral("-b:a"), QStringLiteral("96000")}));
    // The bit rate is left out for FLAC even when set, and so it is for WAV below; encoder_args()
    // does this by itself, without nearest_valid() having cleared the value first.
    QCOMPARE(encoder_args(AudioFormat::FLAC, {.sample_rate = 48000, .bitrate = 192000, .compression_level = 8}),
             QStringList({QStringLiteral("-codec:a"), QStringLiteral("flac"), QStringLiteral("-compression_level"),
                          QStringLiteral("8"), QStringLiteral("-ar"), QStringLiteral("48000")}));
    QCOMPARE(encoder_args(AudioFormat::WAV, {.channels = 1, .bitrate = 192000}),
             QStringList({QStringLiteral("-codec:a"), QStringLiteral("pcm_s16le"), QStringLiteral("-ac"), QStringLiteral("1")}));
    // Past stereo the layout is named: FFmpeg's own for four channels (4.0)
    // is one libopus refuses.
    QCOMPARE(encoder_args(AudioFormat::OPUS, {.channels = 4, .bitrate = 192000}),
             QStringList({QStringLiteral("-codec:a"), QStringLiteral("libopus"), QStringLiteral("-b:a"), QStringLiteral("192000"),
                          QStringLiteral("-ac"), QStringLiteral("4"), QStringLiteral("-channel_layout"), QStringLiteral("quad")}));
    // A quality level where there is none: the bit rate stays in charge.
    QCOMPARE(encoder_args(AudioFormat::OGG, {.bitrate = 128000, .vbr_quality = 3}),
             QStringList({QStringLiteral("-codec:a"), QStringLiteral("libvorbis"), QStringLiteral("-b:a"), QStringLiteral("128000")}));
}

void EncodersTest::each_format_gets_its_codec_and_bit_rate_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QStringList>("codec");
    // Splits at every space, so it suits only arguments that contain none.
    const auto list = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    QTest::newRow("mp3") << AudioFormat::MP3 << 192000 << list("-codec:a libmp3lame -b:a 192000");
    QTest::newRow("wav ignores bitrate") << AudioFormat::WAV << 320000 << list("-codec:a pcm_s16le");
    QTest::newRow("flac ignores bitrate") << AudioFormat::FLAC << 320000 << list("-codec:a flac");
    QTest::newRow("aac") << AudioFormat::AAC << 128000 << list("-codec:a aac -b:a 128000");
    QTest::newRow("m4a") << AudioFormat::M4A << 320000 << list("-codec:a aac -b:a 320000");
    QTest::newRow("ogg") << AudioFormat::OGG << 64000 << list("-codec:a libvorbis -b:a 64000");
    // libopus refuses to start at a rate outside its range: the offered
    // rate nearest to the one asked, inside the range, is used instead.
    QTest::newRow("opus below its range") << AudioFormat::OPUS << 999 << list("-codec:a libopus -b:a 16000");
    // A value that is none of the known formats falls back to MP3 arguments instead of giving an
    // empty or broken command line.
    QTest::newRow("outside the seven") << static_cast<AudioFormat>(42) << 192000
                                       << list("-codec:a libmp3lame -b:a 192000");
}

void EncodersTest::each_format_gets_its_codec_and_bit_rate()
{
    QFETCH(AudioFormat, format);
    QFETCH(int, bitrate);
    QFETCH(QStringList, codec);
    // The way every operation asks for a bit rate; with the input's rate
    // and channels unknown, only the codec and the bit rate are set.
    const ResolvedEncoderSettings resolved = nearest_valid(format, {.bitrate = bitrate}, 0, 0);
    // Joins both steps: nearest_valid() settles the bit rate, encoder_args() writes it out. Any
    // -ar or -ac would make the lists differ, so this also shows that unknown input values stay
    // unset.
    QCOMPARE(encoder_args(format, resolved.settings), codec);
}

// Tests the limits themselves rather than the offered choices, so a range that is slightly too
// wide shows up even if no offered bit rate lies at its edge.
void EncodersTest::multichannel_bit_rate_ranges_encode_at_their_edges()
{
    // Vorbis past stereo has ranges of its own per rate; Opus one per
    // channel. Each edge, at every rate offered, from three to eight
    // channels, folded down from one 7.1 tone.
    const QString input = make_tone(m_dir.path(), QStringLiteral("tone 7.1.flac"), 0.2, 440, 48000, 8);
    QVERIFY(!input.isEmpty());
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QStringList failures;
    for (AudioFormat format : {AudioFormat::OGG, AudioFormat::OPUS}) {
        for (int channels = 3; channels <= 8; ++channels) {
            QList<EncodeJob> jobs;
            for (int rate : sample_rate_choices(format)) {
                const std::optional<BitrateRange> range = bitrate_range(format, rate, channels);
                // A missing range is noted and skipped, so the other rates of this format and
                // channel count are still encoded.
                if (!range) {
                    failures << label_for(format, rate, channels, QStringLiteral("has no range"));
                    continue;
                }
                for (int bitrate : {range->min, range->max}) {
                    // Labelled in bps, not kbps, because an edge need not be a multiple of 1000
                    // and the label also has to keep the file names apart.
                    const QString label = label_for(format, rate, channels, QStringLiteral("%1 bps").arg(bitrate));
                    jobs.append({.label = label,
                                 .output_args = encoder_args(format, {.sample_rate = rate, .channels = channels, .bitrate = bitrate}),
                                 .output = out.filePath(QString(label).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                                        format_extension(format))});
                }
            }
            // One process for each format and channel count, twelve in all, run one after another;
            // its jobs are repeated alone only when the batch as a whole fails.
            BatchProcess batch(input, jobs);
            if (batch.wait().ok)
                continue;
            for (const EncodeJob &job : jobs) {
                BatchProcess single(input, {job});
                const EncodeOutcome outcome = single.wait();
                if (!outcome.ok)
                    failures << job.label + QStringLiteral(": ") + outcome.detail;
            }
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// Runs the tests with a core application and no GUI, so no display is needed. The .moc file has to
// be included at the end because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(EncodersTest)
#include "test_encoders.moc"
