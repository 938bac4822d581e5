/*
 * Runs trims, extractions, volume changes and merges through two engines and measures the files
 * they write by duration, stream list, peak, loudness and dominant frequency. The source media are
 * generated once, before the first test, into a temporary folder that the tests then read from.
 * Most tests come in pairs: a function ending in _data fills a table, and Qt Test runs its partner
 * once per row. Where a test leaves the output location to the engine, it first copies its input
 * into a folder of its own or names an output folder, so results stay out of the shared media. The
 * engines are built on the same FFmpegManager, so a cancellation has to be reset before the next
 * test runs.
 */
#include "core/audio/encoders.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "core/operations/conversion_engine.h"
#include "core/operations/volume_engine.h"
#include "support/media.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// Gives an empty array when the file cannot be opened, which the caller cannot tell apart from an
// empty file.
QByteArray read_all(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tolerance is absolute and inclusive: near(870, 900, 30) holds and near(869, 900, 30) does
// not. NaN and infinity fail, so a measurement that produced no usable number cannot pass.
bool near(double value, double expected, double tolerance)
{
    return std::isfinite(value) && std::abs(value - expected) <= tolerance;
}

// Builds the failure text for QVERIFY2, such as "got 1.4, expected 1.5". It is returned as bytes
// because QVERIFY2 takes a C string; the temporary lives until the check has finished.
QByteArray describe(double value, double expected)
{
    return QStringLiteral("got %1, expected %2").arg(value).arg(expected).toUtf8();
}

}  // namespace

// Trimming, extraction, volume and merging, measured on the results the real
// FFmpeg writes: durations, tracks, levels, loudness, order of the parts.
class EngineOperationsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot by its name before the first test function, and a failure in it
    // keeps the tests from running.
    void initTestCase();

    void number_text_is_the_shortest_round_trip_form_data();
    void number_text_is_the_shortest_round_trip_form();

    void trim_refuses_bad_ranges_before_anything_is_written_data();
    void trim_refuses_bad_ranges_before_anything_is_written();
    void trim_output_lasts_the_range_data();
    void trim_output_lasts_the_range();
    void trim_keeps_the_stretch_after_the_start();
    void trim_and_volume_keep_cover_art_where_the_format_stores_it_data();
    void trim_and_volume_keep_cover_art_where_the_format_stores_it();

    void extract_audio_takes_the_chosen_track_data();
    void extract_audio_takes_the_chosen_track();
    void extract_audio_reports_a_video_without_audio_data();
    void extract_audio_reports_a_video_without_audio();
    void extract_audio_refuses_a_second_extraction();

    void adjust_volume_changes_the_peak_by_the_gain_data();
    void adjust_volume_changes_the_peak_by_the_gain();
    void normalization_reaches_target_loudness_and_keeps_the_rate_data();
    void normalization_reaches_target_loudness_and_keeps_the_rate();

    void volume_keeps_the_channels_of_a_5_1_file_data();
    void volume_keeps_the_channels_of_a_5_1_file();

    void every_operation_writes_a_mono_low_rate_file_in_every_format_data();
    void every_operation_writes_a_mono_low_rate_file_in_every_format();

    void merge_refuses_short_lists_and_missing_inputs_data();
    void merge_refuses_short_lists_and_missing_inputs();
    void merge_joins_mixed_formats_whole_and_in_order_data();
    void merge_joins_mixed_formats_whole_and_in_order();
    void merge_handles_duplicates_and_awkward_names();
    void merge_output_carries_the_audio_and_the_first_cover_only();
    void merge_cancelled_leaves_nothing();

private:
    // Members are constructed in the order they are declared. The probe service takes the manager,
    // and both engines take the manager and the probe service, so these four must keep this
    // sequence.
    FFmpegManager m_ffmpeg;
    ProbeService m_probe{m_ffmpeg};
    ConversionEngine m_engine{m_ffmpeg, m_probe};
    VolumeEngine m_volume{m_ffmpeg, m_probe};
    // Deletes its folder when the test object is destroyed, so the paths below stay valid for the
    // whole run.
    QTemporaryDir m_media;
    // The JPEG embedded in m_cover_mp3; its bytes are the reference when a test checks that a
    // cover came through unchanged.
    QString m_cover;
    // 3 s MP3 with a title tag and m_cover attached.
    QString m_cover_mp3;
    QString m_wav;          // 3 s, 440 Hz, stereo 44.1 kHz
    QString m_two_part;     // 300 Hz for 1.5 s, then 900 Hz for 1.5 s
    QString m_quiet_mono;   // 5 s, 22.05 kHz mono
    QString m_surround;     // 3 s, 5.1 at 48 kHz
    // About 2 s long with two audio tracks, the first mono and the second stereo, which is how the
    // extraction test tells them apart.
    QString m_video;
    QString m_silent_video;
    // 900 s of audio, used by the cancellation test.
    QString m_long_input;
    QStringList m_mixed;    // MP3, OPUS, 22 kHz mono WAV, FLAC
    // Runs parallel to m_mixed and m_mixed_frequencies: index i describes the same file in the
    // three lists, so they must be changed together.
    QList<double> m_mixed_seconds;
    QList<double> m_mixed_frequencies;
};

// Generates the shared media. A helper that fails is recognised by the empty path it returns,
// checked for the whole set at the end.
void EngineOperationsTest::initTestCase()
{
    QVERIFY(m_media.isValid());
    const QString dir = m_media.path();
    m_cover = make_cover_jpeg(dir, QStringLiteral("cover.jpg"));
    m_cover_mp3 = make_tagged_audio(dir, QStringLiteral("covered.mp3"), 3.0, {{QStringLiteral("title"), QStringLiteral("T")}},
                                    m_cover);
    m_wav = make_tone(dir, QStringLiteral("tone.wav"), 3.0);
    // The trailing arguments are frequency, sample rate and channel count, here 440 Hz at 22050 Hz
    // with one channel.
    m_quiet_mono = make_tone(dir, QStringLiteral("mono.wav"), 5.0, 440, 22050, 1);
    m_surround = make_tone(dir, QStringLiteral("surround.wav"), 3.0, 440, 48000, 6);
    m_video = make_video_two_tracks(dir, QStringLiteral("clip.mp4"));
    m_silent_video = make_video_without_audio(dir, QStringLiteral("silent.mp4"));
    // Long enough that FFmpeg reports progress (every half second) well before
    // it ends, even on a fast idle machine; FLAC keeps the file small.
    m_long_input = make_tone(dir, QStringLiteral("long.flac"), 900.0, 440, 44100, 2);
    m_two_part = QDir(dir).filePath(QStringLiteral("two part.wav"));
    // Joins two sine sources into one 3 s file whose pitch changes at 1.5 s, so a position in the
    // file can be recognised by its frequency. An empty string from the helper counts as success;
    // other text fails the comparison and is shown.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("sine=frequency=300:duration=1.5"), QStringLiteral("-f"),
                              QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=900:duration=1.5"),
                              QStringLiteral("-filter_complex"), QStringLiteral("[0:a][1:a]concat=n=2:v=0:a=1"),
                              m_two_part}),
             QString());

    // The four parts differ in format, length and pitch, and between them use three sample rates
    // and two channel counts, so a merge cannot just append their data. Together they last 7.0 s.
    m_mixed = {make_tone(dir, QStringLiteral("a.mp3"), 2.0, 300, 44100, 2),
               make_tone(dir, QStringLiteral("b.opus"), 1.5, 600, 48000, 2),
               make_tone(dir, QStringLiteral("c.wav"), 2.5, 1000, 22050, 1),
               make_tone(dir, QStringLiteral("d.flac"), 1.0, 1500, 44100, 2)};
    m_mixed_seconds = {2.0, 1.5, 2.5, 1.0};
    m_mixed_frequencies = {300, 600, 1000, 1500};
    // m_two_part is left out because the comparison above already covers its creation. A failing
    // check returns from this function at once.
    for (const QString &made : QStringList{m_cover, m_cover_mp3, m_wav, m_quiet_mono, m_surround, m_video,
                                           m_silent_video, m_long_input} + m_mixed)
        QVERIFY2(!made.isEmpty(), "test media could not be generated");
}

void EngineOperationsTest::number_text_is_the_shortest_round_trip_form_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Whole numbers keep a ".0", so 5.0 gives "5.0" and not "5".
    QTest::newRow("whole") << 5.0 << "5.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("fraction") << 65.25 << "65.25";
    QTest::newRow("negative") << -2.5 << "-2.5";
    // Marks the switch to exponent form at the small end: 0.0001 is still written plainly, 0.00001
    // becomes "1e-05" with a two-digit exponent.
    QTest::newRow("tiny") << 0.00001 << "1e-05";
    QTest::newRow("tiny with digits") << -0.000015 << "-1.5e-05";
    QTest::newRow("smallest plain") << 0.0001 << "0.0001";
    // The double result of this subtraction is not the double nearest to 5.2, so the text needs
    // sixteen digits to read back as the same value. Rounding to "5.2" would lose it.
    QTest::newRow("binary fraction") << 10.3 - 5.1 << "5.200000000000001";
    QTest::newRow("one third") << 1.0 / 3.0 << "0.3333333333333333";
    QTest::newRow("large whole") << 123456789.0 << "123456789.0";
    // The large end of the plain range: 123456789.0 above is written out in full, while 1e16 takes
    // an exponent with an explicit plus sign.
    QTest::newRow("huge") << 1e16 << "1e+16";
    QTest::newRow("huge with digits") << 2.5e20 << "2.5e+20";
}

void EngineOperationsTest::number_text_is_the_shortest_round_trip_form()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(number_text(value), text);
}

// ---------------------------------------------------------------- trim

void EngineOperationsTest::trim_refuses_bad_ranges_before_anything_is_written_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("message");
    // This range breaks both rules, since -2.0 is also before -1.0. Expecting the message about
    // the start fixes the order of the two checks.
    QTest::newRow("negative start first") << -1.0 << -2.0 << "El tiempo inicial no puede ser negativo";
    // Zero for both is refused like any other empty range; it does not stand for the whole file.
    QTest::newRow("both zero") << 0.0 << 0.0 << "El tiempo final debe ser mayor que el inicial";
    QTest::newRow("equal") << 1.5 << 1.5 << "El tiempo final debe ser mayor que el inicial";
    QTest::newRow("reversed") << 2.0 << 1.0 << "El tiempo final debe ser mayor que el inicial";
}

// Checks the message and also that the folder is exactly as it was, first for a bad range and then
// for the same range on an input that does not exist.
void EngineOperationsTest::trim_refuses_bad_ranges_before_anything_is_written()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString input = copy_into(m_wav, dir.path(), QStringLiteral("in.wav"));
    // The folder "sub" does not exist yet. If the engine created it before checking the range, the
    // listing below would show it.
    const ProcessingResult result = m_engine.trim_audio(
        input, {.start_time = start, .end_time = end, .output_path = dir.filePath(QStringLiteral("sub/out.mp3"))});
    QVERIFY(!result.success);
    QCOMPARE(result.message, message);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("in.wav")});

    // The range is still invalid here, yet the expected message is about the file, so the input's
    // existence must be checked before the range.
    const QString missing = dir.filePath(QStringLiteral("missing.wav"));
    QCOMPARE(m_engine.trim_audio(missing, {.start_time = start, .end_time = end}).message,
             QStringLiteral("Archivo no encontrado: ") + missing);
}

void EngineOperationsTest::trim_output_lasts_the_range_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("expected");
    // The input lasts 3.0 s, so for ranges inside it the expected length is end minus start, here
    // 2.0 - 0.5 = 1.5.
    QTest::newRow("wav") << AudioFormat::WAV << 0.5 << 2.0 << 1.5;
    QTest::newRow("flac fraction") << AudioFormat::FLAC << 0.25 << 1.05 << 0.8;
    QTest::newRow("mp3") << AudioFormat::MP3 << 1.0 << 2.2 << 1.2;
    QTest::newRow("m4a") << AudioFormat::M4A << 0.0 << 1.0 << 1.0;
    // From 2.0 s just 1.0 s of input is left. The trim still succeeds, and its message must name
    // both the requested 99.0 s and the real end at 3.0 s.
    QTest::newRow("end beyond the input") << AudioFormat::WAV << 2.0 << 99.0 << 1.0;
}

// Gives no output path, so the engine must name the result itself: "song_recortado" plus the
// format's extension, beside the input copy.
void EngineOperationsTest::trim_output_lasts_the_range()
{
    QFETCH(AudioFormat, format);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, expected);
    QTemporaryDir dir;
    const QString input = copy_into(m_wav, dir.path(), QStringLiteral("song.wav"));
    // Collects the reported percentages for the range check further down. The callback may report
    // 0 to 99 but never 100; a run that reports nothing passes too.
    QList<int> percents;
    const ProcessingResult result = m_engine.trim_audio(input, {.start_time = start, .end_time = end,
                                                                .output_format = format},
                                                        [&](int percent, const QString &) { percents << percent; });
    QVERIFY2(result.success, qPrintable(result.message));
    // An end past the input's end is said; a range within it needs no word.
    QCOMPARE(result.message,
             end > 3.0 ? QStringLiteral("Recorte completado\nEl final pedido (%1 s) está después del final del "
                                        "archivo (3.0 s): el recorte llega hasta el final.")
                             .arg(end, 0, 'f', 1)
                       : QStringLiteral("Recorte completado"));
    QCOMPARE(result.output_path, dir.filePath(QStringLiteral("song_recortado") + format_extension(format)));
    const double seconds = probe_duration(result.output_path);
    // MP3 frames add up to one frame of padding.
    QVERIFY2(near(seconds, expected, format == AudioFormat::MP3 ? 0.06 : 0.05), describe(seconds, expected));
    for (int percent : percents)
        QVERIFY(percent >= 0 && percent <= 99);
    // The input copy and the result, so no temporary file was left behind.
    QCOMPARE(entries(dir.path()).size(), 2);
}

// The range 1.6 to 2.6 s lies wholly in the 900 Hz half of the source. If the start were ignored,
// the first second of the output would sound at 300 Hz and fail the check.
void EngineOperationsTest::trim_keeps_the_stretch_after_the_start()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("late part.flac"));
    const ProcessingResult result = m_engine.trim_audio(
        m_two_part, {.start_time = 1.6, .end_time = 2.6, .output_format = AudioFormat::FLAC, .output_path = target});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.output_path, target);
    const double frequency = dominant_frequency(target, 0.0, 1.0);
    QVERIFY2(near(frequency, 900, 30), describe(frequency, 900));
}

void EngineOperationsTest::trim_and_volume_keep_cover_art_where_the_format_stores_it_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<bool>("keeps_cover");
    // The source MP3 has a cover in each row. The last column says whether it must survive: M4A
    // and OGG keep it, raw AAC and WAV lose it without the operation failing.
    QTest::newRow("trim to m4a") << "trim" << AudioFormat::M4A << true;
    QTest::newRow("trim to ogg") << "trim" << AudioFormat::OGG << true;
    QTest::newRow("trim to aac") << "trim" << AudioFormat::AAC << false;
    QTest::newRow("gain to m4a") << "gain" << AudioFormat::M4A << true;
    QTest::newRow("gain to wav") << "gain" << AudioFormat::WAV << false;
    QTest::newRow("normalize to m4a") << "normalize" << AudioFormat::M4A << true;
}

void EngineOperationsTest::trim_and_volume_keep_cover_art_where_the_format_stores_it()
{
    QFETCH(QString, operation);
    QFETCH(AudioFormat, format);
    QFETCH(bool, keeps_cover);
    QTemporaryDir dir;
    // An explicit target is needed because the source lies in the shared media folder, and a
    // default output would be placed beside it.
    const QString target = dir.filePath(QStringLiteral("out") + format_extension(format));
    const ProcessingResult result =
        operation == QLatin1String("trim")
            ? m_engine.trim_audio(m_cover_mp3,
                                  {.start_time = 1.0, .end_time = 2.0, .output_format = format, .output_path = target})
            : m_volume.adjust_volume(m_cover_mp3, {.gain_db = 3.0,
                                                   .normalize = operation == QLatin1String("normalize"),
                                                   .output_format = format,
                                                   .output_path = target});
    QVERIFY2(result.success, qPrintable(result.message));
    // One text per stream in file order, with the audio expected first. The final 1 in the cover's
    // entry marks an attached picture; audio entries end in 0.
    const QStringList streams = stream_summary(target);
    QCOMPARE(streams.size(), keeps_cover ? 2 : 1);
    QVERIFY(streams.first().startsWith(QLatin1String("audio,")));
    if (keeps_cover) {
        QCOMPARE(streams.last(), QStringLiteral("video,mjpeg,1"));
        // A picture encoded again as JPEG would still pass the stream check above, so the bytes
        // are compared with the original file.
        QVERIFY2(attached_picture_bytes(target) == read_all(m_cover), "the cover was not copied unchanged");
    }
    // The trim from 1.0 to 2.0 s leaves one second; a volume change keeps the full 3.0 s.
    const double expected = operation == QLatin1String("trim") ? 1.0 : 3.0;
    const double seconds = probe_duration(target);
    QVERIFY2(near(seconds, expected, 0.08), describe(seconds, expected));
}

// ---------------------------------------------------------------- extraction

void EngineOperationsTest::extract_audio_takes_the_chosen_track_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("channels");
    // The channel count identifies the track: "1" is the first and "2" the second. An index of -1
    // means no choice was made and must give the same result as 0.
    QTest::newRow("default is the first") << -1 << "1";
    QTest::newRow("index 0") << 0 << "1";
    QTest::newRow("index 1 is the second") << 1 << "2";
}

void EngineOperationsTest::extract_audio_takes_the_chosen_track()
{
    QFETCH(int, index);
    QFETCH(QString, channels);
    QTemporaryDir dir;
    // This folder does not exist and has a space in its name; the extraction has to create it.
    const QString folder = dir.filePath(QStringLiteral("made here"));
    const ProcessingResult result =
        m_engine.extract_audio(m_video, {.output_format = AudioFormat::WAV, .audio_stream_index = index,
                                         .output_folder = folder});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Extracción completada"));
    QCOMPARE(result.output_path, folder + QStringLiteral("/clip_audio.wav"));
    // Exactly one stream is expected, so the picture track of the video must not be carried over.
    QCOMPARE(stream_summary(result.output_path), QStringList{QStringLiteral("audio,pcm_s16le,0")});
    QCOMPARE(audio_stream_value(result.output_path, QStringLiteral("channels")), channels);
    QVERIFY(near(probe_duration(result.output_path), 2.0, 0.1));
}

void EngineOperationsTest::extract_audio_reports_a_video_without_audio_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");
    // Members can be used in table rows because Qt Test runs the _data functions after
    // initTestCase has filled them.
    QTest::newRow("video without audio") << m_silent_video << -1 << "El video no contiene pista de audio";
    // Indexes count from zero but the message counts from one: index 2 is reported as track 3 of a
    // file that has two.
    QTest::newRow("index past the last track")
        << m_video << 2 << "La pista de audio 3 no existe: el archivo tiene 2 pista(s) de audio";
}

void EngineOperationsTest::extract_audio_reports_a_video_without_audio()
{
    QFETCH(QString, video);
    QFETCH(int, index);
    QTemporaryDir dir;
    const ProcessingResult result =
        m_engine.extract_audio(video, {.audio_stream_index = index, .output_folder = dir.path()});
    QFETCH(QString, message);
    QVERIFY(!result.success);
    QCOMPARE(result.message, message);
    // The output folder already exists here and must stay empty after the refusal.
    QCOMPARE(entries(dir.path()), QStringList{});
}

// Runs the same extraction twice with identical settings. Both runs arrive at clip_audio.ogg, and
// the second must report the existing file by its full path instead of replacing it.
void EngineOperationsTest::extract_audio_refuses_a_second_extraction()
{
    QTemporaryDir dir;
    const ExtractSettings settings{.output_format = AudioFormat::OGG, .output_folder = dir.path()};
    QVERIFY(m_engine.extract_audio(m_video, settings).success);
    const ProcessingResult again = m_engine.extract_audio(m_video, settings);
    QCOMPARE(again.message, QStringLiteral("El archivo ya existe: ") + dir.filePath(QStringLiteral("clip_audio.ogg")));
}

// ---------------------------------------------------------------- volume

void EngineOperationsTest::adjust_volume_changes_the_peak_by_the_gain_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<AudioFormat>("format");
    // The gain is in decibels relative to the input, so +6 must raise the measured peak by about
    // 6.
    QTest::newRow("+6 dB") << 6.0 << AudioFormat::WAV;
    QTest::newRow("-20 dB") << -20.0 << AudioFormat::FLAC;
    QTest::newRow("+2.5 dB to mp3") << 2.5 << AudioFormat::MP3;
    // A zero gain is not treated as nothing to do: the output file is still written, with its peak
    // unchanged.
    QTest::newRow("0 dB only re-encodes") << 0.0 << AudioFormat::WAV;
}

void EngineOperationsTest::adjust_volume_changes_the_peak_by_the_gain()
{
    QFETCH(double, gain);
    QFETCH(AudioFormat, format);
    QTemporaryDir dir;
    const QString input = copy_into(m_wav, dir.path(), QStringLiteral("level.wav"));
    // Measuring the input as well makes the check independent of how loud the generated tone is.
    // For the +6 dB row the tone must have about that much headroom, because clipping would shrink
    // the measured difference.
    const double before = max_volume_db(input);
    const ProcessingResult result = m_volume.adjust_volume(input, {.gain_db = gain, .output_format = format});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Ajuste de volumen completado"));
    QCOMPARE(result.output_path, dir.filePath(QStringLiteral("level_volumen") + format_extension(format)));
    const double after = max_volume_db(result.output_path);
    QVERIFY2(near(after - before, gain, 0.6), describe(after - before, gain));
    // Changing the level must not resample: the input is 44.1 kHz and so is the result.
    QCOMPARE(audio_stream_value(result.output_path, QStringLiteral("sample_rate")), QStringLiteral("44100"));
}

void EngineOperationsTest::normalization_reaches_target_loudness_and_keeps_the_rate_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<QString>("rate");
    QTest::newRow("22 kHz mono wav") << m_quiet_mono << AudioFormat::WAV << "22050";
    QTest::newRow("44.1 kHz stereo ogg") << m_wav << AudioFormat::OGG << "44100";
    QTest::newRow("44.1 kHz stereo m4a") << m_wav << AudioFormat::M4A << "44100";
    // The exception in this table: the input is 44.1 kHz, but an Opus file is reported as 48 kHz.
    QTest::newRow("opus writes its own 48 kHz") << m_wav << AudioFormat::OPUS << "48000";
}

void EngineOperationsTest::normalization_reaches_target_loudness_and_keeps_the_rate()
{
    QFETCH(QString, input);
    QFETCH(AudioFormat, format);
    QFETCH(QString, rate);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("normalized") + format_extension(format));
    // The gain is ignored when normalizing.
    const ProcessingResult result = m_volume.adjust_volume(
        input, {.gain_db = 6.0, .normalize = true, .output_format = format, .output_path = target});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(audio_stream_value(target, QStringLiteral("sample_rate")), rate);
    // Loudness over the whole file, accepted from -17.5 to -14.5. A 6 dB gain added on top of the
    // normalization would land near -10 and fail.
    const double loudness = integrated_loudness(target);
    QVERIFY2(near(loudness, -16.0, 1.5), describe(loudness, -16.0));
}

void EngineOperationsTest::volume_keeps_the_channels_of_a_5_1_file_data()
{
    QTest::addColumn<bool>("normalize");
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<int>("channels");  // in the output
    // Builds six rows, a plain gain and a normalization for three formats. The row names are
    // formatted at run time, hence addRow with its printf-style text.
    for (const AudioFormat format : {AudioFormat::OGG, AudioFormat::M4A, AudioFormat::MP3}) {
        const int channels = format == AudioFormat::MP3 ? 2 : 6;
        QTest::addRow("gain to %s", qPrintable(audio_format_value(format))) << false << format << channels;
        QTest::addRow("normalized to %s", qPrintable(audio_format_value(format))) << true << format << channels;
    }
}

// Feeds a six-channel tone through both ways of changing the volume, since either could reduce the
// channel count on its own.
void EngineOperationsTest::volume_keeps_the_channels_of_a_5_1_file()
{
    // FFprobe reads the output; where the format holds two channels at most,
    // the result says that the others were folded in.
    QFETCH(bool, normalize);
    QFETCH(AudioFormat, format);
    QFETCH(int, channels);
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out") + format_extension(format));
    const ProcessingResult result =
        m_volume.adjust_volume(m_surround, {.gain_db = -3.0, .normalize = normalize, .output_format = format,
                                            .output_path = output});
    QVERIFY2(result.success, qPrintable(result.message));
    // Text that is not a number converts to 0, so a stream that could not be read fails here as
    // well.
    QCOMPARE(audio_stream_value(output, QStringLiteral("channels")).toInt(), channels);
    QVERIFY2(near(probe_duration(output), 3.0, 0.15), describe(probe_duration(output), 3.0).constData());
    const QString warning = QStringLiteral("MP3 no admite 6 canales; se usan 2.");
    // Compares two truth values, so the check works both ways: the warning must be there for MP3
    // and must be absent where the six channels are kept.
    QVERIFY2(result.message.contains(warning) == (channels < 6), qPrintable(result.message));
}

void EngineOperationsTest::every_operation_writes_a_mono_low_rate_file_in_every_format_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<AudioFormat>("format");
    // Crosses five operations with the whole format list, so a format added to ALL_AUDIO_FORMATS
    // is tested here without further changes.
    for (const char *operation : {"convert", "trim", "extract", "merge", "volume"}) {
        for (const AudioFormat format : ALL_AUDIO_FORMATS)
            QTest::addRow("%s to %s", operation, qPrintable(audio_format_value(format)))
                << QString::fromLatin1(operation) << format;
    }
}

void EngineOperationsTest::every_operation_writes_a_mono_low_rate_file_in_every_format()
{
    QFETCH(QString, operation);
    QFETCH(AudioFormat, format);
    QTemporaryDir dir;
    const QString input = copy_into(m_quiet_mono, dir.path(), QStringLiteral("mono.wav"));
    const QString output = dir.filePath(QStringLiteral("out") + format_extension(format));
    // The bit rate every page offers first: more than some encoders take
    // for one channel at 22.05 kHz.
    constexpr int kBitrate = 192000;
    // The branches differ in how the output is named: trim, merge and volume get a full path,
    // convert gets a name pattern and extract gets neither. The checks below therefore read
    // result.output_path and not output.
    ProcessingResult result;
    if (operation == QLatin1String("convert"))
        result = m_engine.convert_file(input, {.output_format = format, .bitrate = kBitrate, .name_pattern = QStringLiteral("out")});
    else if (operation == QLatin1String("trim"))
        result = m_engine.trim_audio(input, {.start_time = 1.0, .end_time = 3.0, .output_format = format,
                                             .bitrate = kBitrate, .output_path = output});
    else if (operation == QLatin1String("extract"))
        result = m_engine.extract_audio(input, {.output_format = format, .bitrate = kBitrate});
    else if (operation == QLatin1String("merge"))
        result = m_engine.merge_audio({input, input}, {.output_format = format, .bitrate = kBitrate, .output_path = output});
    else
        result = m_volume.adjust_volume(input, {.gain_db = -2.0, .output_format = format, .bitrate = kBitrate,
                                                .output_path = output});
    // Stops on failure with the engine's own message, before the probes look for a file that may
    // not exist.
    QVERIFY2(result.success, qPrintable(result.message));
    // The probe values are compared as text. The merge row joins the same mono file twice, so one
    // channel is expected there too.
    QCOMPARE(audio_stream_value(result.output_path, QStringLiteral("channels")), QStringLiteral("1"));
    // Ogg Opus always decodes at 48 kHz; every other format keeps the rate.
    QCOMPARE(audio_stream_value(result.output_path, QStringLiteral("sample_rate")),
             format == AudioFormat::OPUS ? QStringLiteral("48000") : QStringLiteral("22050"));
}

// ---------------------------------------------------------------- merge

void EngineOperationsTest::merge_refuses_short_lists_and_missing_inputs_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("missing");  // position of a missing input, or -1
    QTest::newRow("empty") << 0 << -1;
    QTest::newRow("one") << 1 << -1;
    // The first input exists, so the merge has to look past it to find the gap. The list is long
    // enough that its length cannot be the reason for the refusal.
    QTest::newRow("missing middle of three") << 3 << 1;
}

void EngineOperationsTest::merge_refuses_short_lists_and_missing_inputs()
{
    QFETCH(int, count);
    QFETCH(int, missing);
    QTemporaryDir dir;
    QStringList inputs;
    for (int i = 0; i < count; ++i) {
        inputs << (i == missing ? dir.filePath(QStringLiteral("gone.wav"))
                                : copy_into(m_wav, dir.path(), QStringLiteral("%1.wav").arg(i)));
    }
    // Taken after the inputs are copied, because their number differs from row to row.
    const QStringList before = entries(dir.path());
    // The folder "x" does not exist and must not be created by a merge that is refused.
    const ProcessingResult result = m_engine.merge_audio(inputs, {.output_path = dir.filePath(QStringLiteral("x/y.mp3"))});
    QVERIFY(!result.success);
    // The rows without a missing file hold zero or one input, so both expect the message about the
    // minimum of two. Otherwise the message must name the missing path itself.
    QCOMPARE(result.message, missing < 0 ? QStringLiteral("Se necesitan al menos 2 archivos para unir")
                                         : QStringLiteral("Archivo no encontrado: ") + inputs.at(missing));
    QCOMPARE(entries(dir.path()), before);
}

void EngineOperationsTest::merge_joins_mixed_formats_whole_and_in_order_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<QList<int>>("order");
    // The numbers are indexes into m_mixed and its two parallel lists, in the order the parts are
    // to be joined.
    QTest::newRow("mp3, opus, wav, flac to mp3") << AudioFormat::MP3 << QList<int>{0, 1, 2, 3};
    QTest::newRow("reordered to opus") << AudioFormat::OPUS << QList<int>{3, 2, 0, 1};
}

void EngineOperationsTest::merge_joins_mixed_formats_whole_and_in_order()
{
    QFETCH(AudioFormat, format);
    QFETCH(QList<int>, order);
    QTemporaryDir dir;
    QStringList inputs;
    double total = 0.0;
    // Copying the parts into one folder settles where the default output "audio_unido" lands, and
    // adds up the expected length along the way.
    for (int i : order) {
        inputs << copy_into(m_mixed.at(i), dir.path(), QFileInfo(m_mixed.at(i)).fileName());
        total += m_mixed_seconds.at(i);
    }
    QList<int> percents;
    const ProcessingResult result = m_engine.merge_audio(inputs, {.output_format = format},
                                                         [&](int percent, const QString &) { percents << percent; });
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Se unieron 4 archivo(s)"));
    QCOMPARE(result.files_completed, 4);
    QCOMPARE(result.output_path, dir.filePath(QStringLiteral("audio_unido") + format_extension(format)));
    const double seconds = probe_duration(result.output_path);
    // The expected total is 7.0 s in either order. The shortest part lasts 1.0 s, so a dropped
    // part cannot hide within the tolerance.
    QVERIFY2(near(seconds, total, 0.15), describe(seconds, total));
    for (int percent : percents)
        QVERIFY(percent >= 0 && percent <= 99);

    // Each part sounds at its own frequency, in the given order.
    double start = 0.0;
    for (int i : order) {
        // Listens to 0.4 s around the middle of the part, so a small shift from encoder padding
        // does not bring in its neighbour. For order 3, 2, 0, 1 the second part runs from 1.0 to
        // 3.5 s, its middle is 2.25 s, and the window from 2.05 to 2.45 s must sound at 1000 Hz.
        const double middle = start + m_mixed_seconds.at(i) / 2.0;
        const double frequency = dominant_frequency(result.output_path, middle - 0.2, 0.4);
        // The tolerance is 5 % of the expected pitch: 15 Hz at 300 and 75 Hz at 1500, far less
        // than the distance between any two parts.
        QVERIFY2(near(frequency, m_mixed_frequencies.at(i), m_mixed_frequencies.at(i) * 0.05),
                 describe(frequency, m_mixed_frequencies.at(i)));
        start += m_mixed_seconds.at(i);
    }
    // Matches ".tmp" anywhere in a name, so intermediate files must be gone after a successful
    // merge too.
    QCOMPARE(entries(dir.path()).filter(QRegularExpression(QStringLiteral("\\.tmp"))), QStringList{});
}

void EngineOperationsTest::merge_handles_duplicates_and_awkward_names()
{
    QTemporaryDir dir;
    // The apostrophe and the line break would end a quoted entry early if the name were written
    // unescaped into a list file or a command line. The name below tries the same with a quote and
    // a semicolon.
    const QString quoted = copy_into(m_mixed.at(2), dir.path(), QStringLiteral("it's a\nline break.wav"));
    const QString other = copy_into(m_mixed.at(3), dir.path(), QStringLiteral("'; echo x.flac"));
    // Some file systems refuse such names; the test then stops here and does not blame the merge.
    QVERIFY(!quoted.isEmpty() && !other.isEmpty());
    const QString target = dir.filePath(QStringLiteral("joined 'out'.wav"));
    // The repeated input must be played twice and counted twice: 2.5 + 1.0 + 2.5 = 6.0 s from 3
    // files.
    const ProcessingResult result = m_engine.merge_audio({quoted, other, quoted},
                                                         {.output_format = AudioFormat::WAV, .output_path = target});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Se unieron 3 archivo(s)"));
    const double seconds = probe_duration(target);
    QVERIFY2(near(seconds, 6.0, 0.1), describe(seconds, 6.0));
    // The output takes the widest layout of its inputs.
    QCOMPARE(audio_stream_value(target, QStringLiteral("channels")), QStringLiteral("2"));

    // The target now exists from the merge above, so this one must be refused with the path quoted
    // exactly, apostrophes included.
    const ProcessingResult again = m_engine.merge_audio({quoted, other}, {.output_path = target});
    QCOMPARE(again.message, QStringLiteral("El archivo ya existe: ") + target);
}

void EngineOperationsTest::merge_output_carries_the_audio_and_the_first_cover_only()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("joined.m4a"));
    // The rate and channel count differ from the 44.1 kHz stereo of m_wav, so the checks below
    // show that explicit settings take precedence over that input.
    const ProcessingResult result = m_engine.merge_audio(
        {m_cover_mp3, m_wav}, {.output_format = AudioFormat::M4A, .sample_rate = 32000, .channels = 1,
                               .output_path = target});
    QVERIFY2(result.success, qPrintable(result.message));
    // One audio stream; the only picture is the first file's cover, unchanged.
    QCOMPARE(stream_summary(target), (QStringList{QStringLiteral("audio,aac,0"), QStringLiteral("video,mjpeg,1")}));
    QVERIFY2(attached_picture_bytes(target) == read_all(m_cover), "the first file's cover was not copied unchanged");
    QCOMPARE(audio_stream_value(target, QStringLiteral("sample_rate")), QStringLiteral("32000"));
    QCOMPARE(audio_stream_value(target, QStringLiteral("channels")), QStringLiteral("1"));
    // Both inputs last 3 s; the attached picture must not add to the length.
    QVERIFY(near(probe_duration(target), 6.0, 0.1));

    // Merged the other way round, the first file has no cover and neither has the result.
    const QString reversed = dir.filePath(QStringLiteral("reversed.m4a"));
    const ProcessingResult other =
        m_engine.merge_audio({m_wav, m_cover_mp3}, {.output_format = AudioFormat::M4A, .output_path = reversed});
    QVERIFY2(other.success, qPrintable(other.message));
    QCOMPARE(stream_summary(reversed), QStringList{QStringLiteral("audio,aac,0")});
}

// Cancels a merge from inside its own progress callback and checks that the two inputs are all
// that remains in the folder.
void EngineOperationsTest::merge_cancelled_leaves_nothing()
{
    QTemporaryDir dir;
    // The long file comes first so that the merge is still running when the first progress report
    // arrives.
    const QString first = copy_into(m_long_input, dir.path(), QStringLiteral("first.flac"));
    const QString second = copy_into(m_wav, dir.path(), QStringLiteral("second.wav"));
    QList<int> percents;
    // Default settings without an output path, so an unfinished result would appear beside the
    // inputs, where the final listing looks. The callback asks for cancellation on each report,
    // the first one included.
    const ProcessingResult result = m_engine.merge_audio({first, second}, {}, [&](int percent, const QString &) {
        percents << percent;
        m_ffmpeg.cancel();
    });
    // Must come before the checks: a failing check returns from the function, and the cancellation
    // would stay set on the manager that later operations share.
    m_ffmpeg.reset_cancel();
    // Without a report the callback never cancelled anything, and the remaining checks would say
    // nothing about cancellation.
    QVERIFY(!percents.isEmpty());
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QCOMPARE(entries(dir.path()), QStringList({QStringLiteral("first.flac"), QStringLiteral("second.wav")}));
}

// Creates a QCoreApplication, so the tests run without a display. The moc include below is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(EngineOperationsTest)
#include "test_engine_operations.moc"
