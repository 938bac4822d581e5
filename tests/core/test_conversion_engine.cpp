/*
 * Runs convert, trim, volume, extract, merge and batch operations on generated audio and video,
 * then reads the written files, messages and folder contents back to compare them with what was
 * expected. Media made once in initTestCase is shared by the tests, which copy it into temporary
 * folders of their own when an output is to land beside the input. One FFmpeg manager, probe and
 * engine serve most tests, so a changed job count or a raised cancel flag has to be put back
 * before the next test. Where a failure must be staged, a test writes shell scripts in place of
 * the tools and builds a separate manager, probe and engine on them. Data slots supply the rows,
 * and the slot of the same name without the suffix runs once for each row.
 */
#include "core/audio/encoders.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "core/operations/conversion_engine.h"
#include "core/operations/run_skeleton.h"
#include "core/operations/volume_engine.h"
#include "core/tags/tags.h"
#include "support/fake_tools.h"
#include "support/marking_translator.h"
#include "support/media.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <filesystem>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// The first lines of a failed FFmpeg run's message, as a Spanish user reads them.
const QString kDamagedSentence = QStringLiteral("No se pudo leer el archivo: está dañado o incompleto, o no es un "
                                                "archivo de audio. Prueba con una copia completa del original.");
const QString kUnsupportedSentence = QStringLiteral(
    "El FFmpeg instalado no puede leer el códec de este archivo o no puede escribirlo en el formato elegido. Elige "
    "otro formato de salida o instala un FFmpeg más completo.");
const QString kNoSpaceSentence = QStringLiteral("No queda espacio en el disco de destino. Libera espacio o elige "
                                                "otra carpeta de salida y vuelve a intentarlo.");
const QString kNoPermissionSentence = QStringLiteral(
    "No hay permiso para leer el archivo o para escribir en la carpeta de destino, o esta es de solo lectura. Elige "
    "otra carpeta de salida o revisa los permisos.");
const QString kUnknownSentence = QStringLiteral("FFmpeg no pudo procesar el archivo.");
// Starts with a line break, so the first line of a failure message is the plain sentence alone and
// FFmpeg's own words begin on the second. Expected messages are built as sentence + kDetail +
// FFmpeg's text.
const QString kDetail = QStringLiteral("\nDetalle de FFmpeg: ");

// The pattern is not anchored, so a name with ".tmp" anywhere in it counts, not just one that ends
// in it. The dot is escaped; a name such as "atmp.mp3" does not match. An empty result is how the
// tests check that a run cleaned up after itself.
QStringList temporaries(const QString &folder)
{
    return entries(folder).filter(QRegularExpression(QStringLiteral("\\.tmp")));
}

// The most files of a batch in progress at once, counted from its events.
struct FilesAtOnce {
    // Files started and not yet finished. Goes back to zero when each started event has been
    // matched by a finished one.
    int running = 0;
    // Highest value that running has reached; it never goes down.
    int most = 0;

    // Both callbacks hold a pointer to this object, so it has to outlive the batch call and must
    // not be copied or moved meanwhile. The counters are plain ints without a lock and count on
    // events that arrive one at a time. Start, start, finish, start takes running through 1, 2, 1,
    // 2 and leaves most at 2.
    BatchEvents events()
    {
        return {.started = [this](int) { most = std::max(most, ++running); },
                .finished = [this](int, const FileReport &) { --running; }};
    }
};

// A file that cannot be opened gives empty bytes, the same answer as for a file of zero length.
// Tests that need to tell the two apart compare with contents known not to be empty.
QByteArray read_all(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only if the whole array was accepted; a short write counts as a failure. Old contents
// are cut off first, so a shorter text leaves no tail of a longer one behind.
bool write_all(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// One progress callback as it arrived. Tests collect these in order during the run and check them
// afterwards, since a failed check inside a callback would leave just the callback.
struct Report {
    int percent;
    QString message;
};

// What the file at path holds that differs from the fields and cover of
// `wanted`, one "field: found" per line; empty when they all match.
QString tag_differences(const QString &path, const TagEdit &wanted, bool cover_expected)
{
    // Without readable tags there is nothing to compare field by field, so the reader's error
    // becomes the whole answer. It is never empty, because of its prefix, and so cannot pass for a
    // match.
    const TagReadResult read = read_tags(path);
    if (!read.tags)
        return QStringLiteral("unreadable: ") + read.error;
    QStringList differ;
    // A field left unset in `wanted` is expected to read back as empty text, so tags that turn up
    // uninvited are reported too. Differences are gathered instead of stopping at the first, which
    // lets one failed row show all the fields that went wrong.
    const auto check = [&](const char *name, const QString &found, const std::optional<QString> &expected) {
        const QString value = expected.value_or(QString());
        if (found != value)
            differ << QStringLiteral("%1: \"%2\" instead of \"%3\"").arg(QLatin1String(name), found, value);
    };
    check("title", read.tags->title, wanted.title);
    check("artist", read.tags->artist, wanted.artist);
    check("album", read.tags->album, wanted.album);
    check("album_artist", read.tags->album_artist, wanted.album_artist);
    check("year", read.tags->year, wanted.year);
    // MP4 keeps a track number as a number and may add the total.
    check("track", read.tags->track.section(QLatin1Char('/'), 0, 0), wanted.track);
    // For the track, the line before keeps just the part ahead of the slash: "7/12" is compared as
    // "7", and a plain "7" stays as it is.
    check("genre", read.tags->genre, wanted.genre);
    check("comment", read.tags->comment, wanted.comment);
    // Presence is compared before content. The cover's bytes are looked at only once both sides
    // agree that there is one, so an absent cover is never dereferenced; a file rightly without a
    // cover adds nothing.
    if (read.tags->cover.has_value() != cover_expected)
        differ << (cover_expected ? QStringLiteral("cover: missing") : QStringLiteral("cover: present"));
    else if (cover_expected && read.tags->cover->data != wanted.cover.data)
        differ << QStringLiteral("cover: other bytes");
    return differ.join(QLatin1Char('\n'));
}

}  // namespace

// Conversion and output planning, run with the real FFmpeg on generated media.
class ConversionEngineTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once ahead of all tests and skips them if it fails. The init slot below
    // runs again before each test function, and for a test with data before each row.
    void initTestCase();
    void init();

    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending.
    // Renaming one of the two without the other separates the rows from the test that fetches
    // them.
    void container_arguments_follow_the_table_data();
    void container_arguments_follow_the_table();
    void collision_check_counts_files_and_folders();

    void convert_file_keeps_cover_art_only_where_the_format_stores_it_data();
    void convert_file_keeps_cover_art_only_where_the_format_stores_it();
    void convert_file_carries_tags_and_cover_into_every_format_data();
    void convert_file_carries_tags_and_cover_into_every_format();
    void every_operation_carries_the_tags_data();
    void every_operation_carries_the_tags();
    void tags_that_cannot_be_carried_leave_the_audio_and_a_warning();
    void convert_file_reads_every_output_format_back_data();
    void convert_file_reads_every_output_format_back();
    void convert_file_never_writes_a_video_stream();
    void convert_file_applies_rate_and_channels();
    void convert_file_keeps_the_channels_where_the_format_holds_them_data();
    void convert_file_keeps_the_channels_where_the_format_holds_them();
    void convert_file_applies_quality_and_compression_levels();
    void convert_file_reports_progress_then_completed();
    void convert_file_without_readable_duration_reports_only_completion();
    void convert_file_handles_awkward_names_data();
    void convert_file_handles_awkward_names();
    void convert_file_rejects_bad_inputs_and_leaves_nothing_data();
    void convert_file_rejects_bad_inputs_and_leaves_nothing();
    void convert_file_refuses_an_existing_target_unless_overwriting();
    void convert_file_into_an_existing_folder_fails_cleanly();
    void convert_file_failure_removes_temporary_and_keeps_old_target();
    void ffmpeg_output_names_the_cause_data();
    void ffmpeg_output_names_the_cause();
    void failed_run_leaves_nothing_and_says_why_data();
    void failed_run_leaves_nothing_and_says_why();
    void convert_file_creates_missing_output_folders();
    void convert_file_reports_an_output_folder_that_cannot_be_created();
    void convert_file_over_its_own_input_with_overwrite();
    void convert_file_cancelled_leaves_nothing();

    void convert_batch_summaries_data();
    void convert_batch_summaries();
    void convert_batch_pool_data();
    void convert_batch_pool();
    void shared_child_writes_what_a_run_of_its_own_writes_data();
    void shared_child_writes_what_a_run_of_its_own_writes();
    void shared_child_with_a_problem_runs_each_file_on_its_own();
    void cancel_during_a_shared_child_leaves_nothing();
    void convert_batch_same_stems_get_distinct_names();
    void convert_batch_cancel_stops_every_running_child();
    void convert_batch_cancelled_in_the_middle_stops_after_that_file();
    void convert_batch_of_one_cancelled_ends_as_cancelled();
    void truncated_input_is_refused_by_the_output_check();
    void convert_batch_reports_folder_errors_for_every_file();

    void messages_are_translated_when_they_are_made_data();
    void messages_are_translated_when_they_are_made();

private:
    QString message_of(const QString &operation, const QString &folder);
    QString fresh_copy(const QString &source, const QString &folder, const QString &name) const;

    // Has to stay declared ahead of the probe and the engines: members are built in declaration
    // order, and those three are built from this one. Its cancel flag is therefore shared by the
    // work of all of them.
    FFmpegManager m_ffmpeg;
    ProbeService m_probe{m_ffmpeg};
    ConversionEngine m_engine{m_ffmpeg, m_probe};
    VolumeEngine m_volume{m_ffmpeg, m_probe};
    // Holds the shared media for the whole run and is deleted together with the test object. Tests
    // read these files in place or copy them; they do not write here.
    QTemporaryDir m_media;
    QString m_cover;
    QString m_cover_mp3;
    QString m_cover_m4a;
    QString m_tagged_flac;
    // The fields and cover written into m_tagged_flac, kept as the expectation that
    // tag_differences checks converted files against.
    TagEdit m_tags;
    QString m_wav;
    // Path of a 900 second tone, for tests that must catch a conversion while it is still writing.
    QString m_long_input;
    // Path of an MP4 with two audio tracks, the first of them mono.
    QString m_video;
    // A one second, 48 kHz stereo tone in each output format, used as conversion input.
    QMap<AudioFormat, QString> m_tones;
    QMap<QString, QString> m_channel_inputs;  // by the kind of input they are
};

// Makes the media that all tests share. Each generator answers with the path it wrote, or an empty
// one on failure, so the checks here stop the run early instead of letting many tests fail later
// on missing files.
void ConversionEngineTest::initTestCase()
{
    QVERIFY(m_media.isValid());
    const QString dir = m_media.path();
    m_cover = make_cover_jpeg(dir, QStringLiteral("cover.jpg"));
    const QMap<QString, QString> tags{{QStringLiteral("title"), QStringLiteral("Tema")},
                                      {QStringLiteral("artist"), QStringLiteral("Artista")}};
    m_cover_mp3 = make_tagged_audio(dir, QStringLiteral("with cover.mp3"), 1.0, tags, m_cover);
    m_cover_m4a = make_tagged_audio(dir, QStringLiteral("with cover.m4a"), 1.0, tags, m_cover);
    m_wav = make_tone(dir, QStringLiteral("tone.wav"), 1.0);
    // Starts as a bare tone; the tags and the cover are added below by write_tags, so this test
    // file goes through the program's own tag writer and later its own reader.
    m_tagged_flac = make_tone(dir, QStringLiteral("tagged.flac"), 1.0);
    QVERIFY(!m_tagged_flac.isEmpty());
    // Accents, guillemets, Japanese characters and an ampersand make a lossy text conversion show
    // up as a difference. All eight text fields are filled, so a field dropped on the way cannot
    // hide behind an empty expectation.
    m_tags = TagEdit{.title = QStringLiteral("Canción «ñ» 東京"),
                     .artist = QStringLiteral("Ana & Zoë"),
                     .album = QStringLiteral("Álbum"),
                     .album_artist = QStringLiteral("Varios"),
                     .year = QStringLiteral("2024"),
                     .track = QStringLiteral("7"),
                     .genre = QStringLiteral("Jazz"),
                     .comment = QStringLiteral("Una nota"),
                     .cover_edit = CoverEdit::Replace,
                     .cover = TagCover{.data = read_all(m_cover)}};
    // An empty text is what write_tags returns on success; on failure the comparison prints its
    // reason.
    QCOMPARE(write_tags(m_tagged_flac, m_tags), QString());
    // Long enough that FFmpeg reports progress (every half second) well before
    // it ends, even on a fast idle machine; FLAC keeps the file small.
    m_long_input = make_tone(dir, QStringLiteral("long.flac"), 900.0, 440, 44100, 2);
    m_video = make_video_two_tracks(dir, QStringLiteral("clip.mp4"));
    for (const QString &made : {m_cover, m_cover_mp3, m_cover_m4a, m_wav, m_long_input, m_video})
        QVERIFY2(!made.isEmpty(), "test media could not be generated");
    // FFmpeg writes 2 as the channel count of the MP4 sample entry whatever
    // the AAC track holds.
    const QStringList aac{QStringLiteral("-c:a"), QStringLiteral("aac")};
    // The keys are the names that the channel test's rows use to look up their input, so the two
    // places have to be spelled alike. The two M4A files give the engine containers whose stated
    // channel count differs from the track's: 1 and 6 in truth, 2 in the sample entry.
    m_channel_inputs = {{QStringLiteral("mono wav"), make_tone(dir, QStringLiteral("mono.wav"), 2.0, 440, 44100, 1)},
                        {QStringLiteral("5.1 wav"), make_tone(dir, QStringLiteral("surround.wav"), 2.0, 440, 48000, 6)},
                        {QStringLiteral("mono m4a at 22.05 kHz"),
                         make_tone(dir, QStringLiteral("mono.m4a"), 3.0, 440, 22050, 1, aac)},
                        {QStringLiteral("5.1 m4a"), make_tone(dir, QStringLiteral("surround.m4a"), 2.0, 440, 48000, 6, aac)}};
    // as_const keeps the range-for from detaching the map, which a loop over a non-const Qt
    // container may do.
    for (const QString &made : std::as_const(m_channel_inputs))
        QVERIFY2(!made.isEmpty(), "test media could not be generated");
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        const QString name = QStringLiteral("tone") + format_extension(format);
        // AAC is told its container by name, the other formats get no extra arguments.
        const QStringList extra = format == AudioFormat::AAC ? QStringList{QStringLiteral("-f"), QStringLiteral("adts")}
                                                             : QStringList{};
        // The "src_" prefix matters: without it the WAV tone would be written as tone.wav, over
        // m_wav in the same folder. It also gives these files the stem "src_tone", which shows in
        // the names of their outputs.
        m_tones[format] = make_tone(dir, QStringLiteral("src_") + name, 1.0, 440, 48000, 2, extra);
        QVERIFY2(!m_tones[format].isEmpty(), qPrintable(name));
    }
}

void ConversionEngineTest::init()
{
    // A cancel test that fails half-way must not leave the shared flag set
    // for every test after it.
    m_ffmpeg.reset_cancel();
}

// Puts a private copy of a shared file into a test's folder, so that outputs can land beside it.
// Returns an empty path if the copy fails, for example because the source path is itself empty.
QString ConversionEngineTest::fresh_copy(const QString &source, const QString &folder, const QString &name) const
{
    const QString target = QDir(folder).filePath(name);
    // QFile::copy refuses to replace an existing file, so an earlier copy has to go first.
    // message_of depends on this, as it runs several times in one folder. The result is ignored
    // because usually there is nothing to remove.
    QFile::remove(target);
    return QFile::copy(source, target) ? target : QString();
}

// ---------------------------------------------------------------- planning

void ConversionEngineTest::container_arguments_follow_the_table_data()
{
    // Column names and types have to agree with the QFETCH lines of the test that reads them; Qt
    // Test looks the values up by name at run time.
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<QStringList>("container");
    // Splits at single spaces, so "-f adts" becomes the two separate arguments "-f" and "adts",
    // the shape in which a process expects them.
    const auto list = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    QTest::newRow("mp3") << AudioFormat::MP3 << list("-f mp3");
    QTest::newRow("wav") << AudioFormat::WAV << list("-f wav");
    QTest::newRow("flac") << AudioFormat::FLAC << list("-f flac");
    QTest::newRow("aac is adts") << AudioFormat::AAC << list("-f adts");
    QTest::newRow("m4a is ipod") << AudioFormat::M4A << list("-f ipod");
    QTest::newRow("ogg") << AudioFormat::OGG << list("-f ogg");
    QTest::newRow("opus") << AudioFormat::OPUS << list("-f opus");
    // A value that is no format must give an empty list, not the arguments of some default format.
    QTest::newRow("outside the seven") << static_cast<AudioFormat>(42) << QStringList{};
}

void ConversionEngineTest::container_arguments_follow_the_table()
{
    QFETCH(AudioFormat, format);
    QFETCH(QStringList, container);
    QCOMPARE(container_args(format), container);
}

// The second argument is the overwrite setting. With it off, whatever occupies the path blocks the
// output, be it a file or a folder, and only a free path passes.
void ConversionEngineTest::collision_check_counts_files_and_folders()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.mp3"));
    QVERIFY(write_all(file, "x"));
    const QString folder = dir.filePath(QStringLiteral("b.mp3"));
    QVERIFY(QDir().mkpath(folder));
    const QString nothing = dir.filePath(QStringLiteral("c.mp3"));
    QVERIFY(!may_write_output(file, false));
    QVERIFY(!may_write_output(folder, false));
    QVERIFY(may_write_output(nothing, false));
    QVERIFY(may_write_output(file, true));
    // Overwriting lets even a folder through this check. Refusing to save over one is left to a
    // later step, which convert_file_into_an_existing_folder_fails_cleanly covers.
    QVERIFY(may_write_output(folder, true));
}

// ---------------------------------------------------------------- conversion

void ConversionEngineTest::convert_file_keeps_cover_art_only_where_the_format_stores_it_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("keeps_cover");
    // Indexed by the numeric value of AudioFormat, so the order has to follow the enum: value 0
    // gives mp3, value 5 gives vorbis. The codec aac stands twice because raw AAC and M4A hold the
    // same codec in different containers. A new format needs its entry at its own position.
    const QStringList codecs{QStringLiteral("mp3"), QStringLiteral("pcm_s16le"), QStringLiteral("flac"),
                             QStringLiteral("aac"), QStringLiteral("aac"),       QStringLiteral("vorbis"),
                             QStringLiteral("opus")};
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        // The expectation comes from format_supports_cover itself. The test thus checks that
        // conversion and that function agree, and does not keep a second list of formats with
        // covers.
        const bool keeps = format_supports_cover(format);
        const QString value = audio_format_value(format);
        QTest::addRow("mp3 with cover to %s", qPrintable(value))
            << m_cover_mp3 << format << codecs.at(static_cast<int>(format)) << keeps;
        // The M4A source is read once for a kept and once for a dropped cover.
        if (format == AudioFormat::MP3 || format == AudioFormat::OPUS)
            QTest::addRow("m4a with cover to %s", qPrintable(value))
                << m_cover_m4a << format << codecs.at(static_cast<int>(format)) << keeps;
    }
}

void ConversionEngineTest::convert_file_keeps_cover_art_only_where_the_format_stores_it()
{
    QFETCH(QString, source);
    QFETCH(AudioFormat, format);
    QFETCH(QString, codec);
    QFETCH(bool, keeps_cover);
    QTemporaryDir out;
    const ProcessingResult result =
        m_engine.convert_file(source, {.output_format = format, .output_folder = out.path(), .overwrite = true});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Conversión completada"));
    QCOMPARE(result.files_completed, 1);
    // The output keeps the input's name up to its last dot and takes the new format's extension:
    // "with cover.mp3" converted to OGG becomes "with cover.ogg".
    QCOMPARE(QFileInfo(result.output_path).fileName(),
             QFileInfo(source).completeBaseName() + format_extension(format));
    const QStringList streams = stream_summary(result.output_path);
    // Expected lines have the form "type,codec,flag". A kept cover appears as a second stream,
    // "video,mjpeg,1", after the audio; with a dropped cover the audio line has to stand alone, so
    // a leftover picture fails the comparison as well.
    const QStringList expected = keeps_cover ? QStringList{QStringLiteral("audio,") + codec + QStringLiteral(",0"),
                                                           QStringLiteral("video,mjpeg,1")}
                                             : QStringList{QStringLiteral("audio,") + codec + QStringLiteral(",0")};
    QCOMPARE(streams, expected);
    if (keeps_cover)
        QVERIFY2(attached_picture_bytes(result.output_path) == read_all(m_cover), "the cover was not copied unchanged");
    QCOMPARE(temporaries(out.path()), QStringList{});
}

void ConversionEngineTest::convert_file_carries_tags_and_cover_into_every_format_data()
{
    QTest::addColumn<AudioFormat>("format");
    for (AudioFormat format : ALL_AUDIO_FORMATS)
        QTest::addRow("flac to %s", qPrintable(audio_format_value(format))) << format;
}

// All eight fields and the cover go from one FLAC into the row's format and are read back with
// read_tags. Formats without cover storage must still carry the text fields and must show no
// cover.
void ConversionEngineTest::convert_file_carries_tags_and_cover_into_every_format()
{
    QFETCH(AudioFormat, format);
    QTemporaryDir out;
    const ProcessingResult result =
        m_engine.convert_file(m_tagged_flac, {.output_format = format, .output_folder = out.path()});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("Conversión completada"));
    const QString differ = tag_differences(result.output_path, m_tags, format_supports_cover(format));
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    // Lossy encoders add a little padding, so the length is compared within a tenth of a second
    // and not exactly.
    QVERIFY(qAbs(probe_duration(result.output_path) - 1.0) < 0.1);
    QCOMPARE(temporaries(out.path()), QStringList{});
}

// Pairs each operation with another output format instead of crossing them all. Merge comes twice,
// as its tags have to come from the first of two inputs.
void ConversionEngineTest::every_operation_carries_the_tags_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<AudioFormat>("format");
    QTest::newRow("trim to ogg") << QStringLiteral("trim") << AudioFormat::OGG;
    QTest::newRow("volume to m4a") << QStringLiteral("volume") << AudioFormat::M4A;
    QTest::newRow("extract to mp3") << QStringLiteral("extract") << AudioFormat::MP3;
    QTest::newRow("merge to opus: the first file's tags") << QStringLiteral("merge") << AudioFormat::OPUS;
    QTest::newRow("merge to aac: the first file's tags") << QStringLiteral("merge") << AudioFormat::AAC;
}

void ConversionEngineTest::every_operation_carries_the_tags()
{
    QFETCH(QString, operation);
    QFETCH(AudioFormat, format);
    QTemporaryDir out;
    // The explicit target for trim, volume and merge. Extract is given a folder instead and picks
    // its own name, which is why the checks further down go by result.output_path.
    const QString target = out.filePath(QStringLiteral("result") + format_extension(format));
    ProcessingResult result;
    // The cut lies inside the one second tone, so the output is a real excerpt and not a plain
    // copy, and the tags must survive that too.
    if (operation == QLatin1String("trim"))
        result = m_engine.trim_audio(m_tagged_flac, {.start_time = 0.2, .end_time = 0.8, .output_format = format,
                                                     .output_path = target});
    else if (operation == QLatin1String("volume"))
        result = m_volume.adjust_volume(m_tagged_flac, {.gain_db = -3.0, .output_format = format, .output_path = target});
    else if (operation == QLatin1String("extract"))
        result = m_engine.extract_audio(m_tagged_flac, {.output_format = format, .output_folder = out.path()});
    else
        // The second file has a title and a cover of its own; none of it may show.
        result = m_engine.merge_audio({m_tagged_flac, m_cover_mp3}, {.output_format = format, .output_path = target});
    QVERIFY2(result.success, qPrintable(result.message));
    // Warnings follow the completion text on a line of their own, so a message without a line
    // break is one without warnings.
    QVERIFY2(!result.message.contains(QLatin1Char('\n')), qPrintable(result.message));
    const QString differ = tag_differences(result.output_path, m_tags, format_supports_cover(format));
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QCOMPARE(temporaries(out.path()), QStringList{});
}

void ConversionEngineTest::tags_that_cannot_be_carried_leave_the_audio_and_a_warning()
{
    // MP3 data under a FLAC name: FFmpeg reads it by its content, TagLib
    // refuses it by its name.
    QTemporaryDir out;
    // Made by copying an MP3 under a name that ends in .flac; the contents stay valid MP3 audio
    // with tags and a cover.
    const QString misnamed = out.filePath(QStringLiteral("misnamed.flac"));
    QVERIFY(QFile::copy(m_cover_mp3, misnamed));
    // A folder apart from the one with the input, so that the final listing holds nothing but what
    // the conversion wrote. It does not exist yet; the engine creates it.
    const QString folder = out.filePath(QStringLiteral("out"));
    const ProcessingResult result =
        m_engine.convert_file(misnamed, {.output_format = AudioFormat::OGG, .output_folder = folder});
    QVERIFY2(result.success, qPrintable(result.message));
    // Lost tags do not make the conversion fail. The result stays a success, and the second line
    // names the input whose tags could not be copied.
    QCOMPARE(result.message, QStringLiteral("Conversión completada\n"
                                            "No se pudieron copiar las etiquetas de misnamed.flac al archivo nuevo."));
    QVERIFY(qAbs(probe_duration(result.output_path) - 1.0) < 0.1);
    QCOMPARE(audio_stream_value(result.output_path, QStringLiteral("codec_name")), QStringLiteral("vorbis"));
    QCOMPARE(entries(folder), QStringList{QStringLiteral("misnamed.ogg")});
}

void ConversionEngineTest::convert_file_reads_every_output_format_back_data()
{
    QTest::addColumn<AudioFormat>("from");
    QTest::addColumn<AudioFormat>("to");
    // Each generated format is read once and each format written once.
    for (int i = 0; i < 7; ++i) {
        const AudioFormat from = ALL_AUDIO_FORMATS[static_cast<size_t>(i)];
        // Pairs each format with the next one in the list and wraps at the end: index 0 goes to 1,
        // and index 6 goes to 7 % 7 = 0. The literal 7 has to equal the length of
        // ALL_AUDIO_FORMATS; with a longer list the added formats would get no row.
        const AudioFormat to = ALL_AUDIO_FORMATS[static_cast<size_t>((i + 1) % 7)];
        QTest::addRow("%s to %s", qPrintable(audio_format_value(from)), qPrintable(audio_format_value(to)))
            << from << to;
    }
}

void ConversionEngineTest::convert_file_reads_every_output_format_back()
{
    QFETCH(AudioFormat, from);
    QFETCH(AudioFormat, to);
    QTemporaryDir out;
    const ProcessingResult result =
        m_engine.convert_file(m_tones.value(from), {.output_format = to, .output_folder = out.path()});
    QVERIFY2(result.success, qPrintable(result.message));
    const double seconds = probe_duration(result.output_path);
    QVERIFY2(qAbs(seconds - 1.0) < 0.1, qPrintable(QString::number(seconds)));
    // The generated tones have no cover, so the output may hold a single stream.
    QCOMPARE(stream_summary(result.output_path).size(), 1);
}

void ConversionEngineTest::convert_file_never_writes_a_video_stream()
{
    QTemporaryDir out;
    // M4A and MP3 can store a picture as a video stream, so these are formats where the film's
    // picture could slip through. The outputs differ in extension, which lets them share one
    // folder without overwriting.
    for (AudioFormat format : {AudioFormat::M4A, AudioFormat::MP3, AudioFormat::OGG}) {
        const ProcessingResult result =
            m_engine.convert_file(m_video, {.output_format = format, .output_folder = out.path()});
        QVERIFY2(result.success, qPrintable(result.message));
        const QStringList streams = stream_summary(result.output_path);
        // Checked before first() is used, since that call needs a list that is not empty.
        QCOMPARE(streams.size(), 1);
        QVERIFY2(streams.first().startsWith(QLatin1String("audio,")), qPrintable(streams.join(QLatin1Char('|'))));
        // The first audio track of the video is the mono one.
        QCOMPARE(audio_stream_value(result.output_path, QStringLiteral("channels")), QStringLiteral("1"));
    }
}

void ConversionEngineTest::convert_file_applies_rate_and_channels()
{
    QTemporaryDir out;
    // Both values are asked for explicitly, so FFmpeg has to resample to 22050 Hz and mix down to
    // one channel.
    const ProcessingResult result = m_engine.convert_file(
        m_wav, {.output_format = AudioFormat::FLAC, .sample_rate = 22050, .channels = 1, .output_folder = out.path()});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(audio_stream_value(result.output_path, QStringLiteral("sample_rate")), QStringLiteral("22050"));
    QCOMPARE(audio_stream_value(result.output_path, QStringLiteral("channels")), QStringLiteral("1"));

    // The counterpart with neither value set: a 48 kHz stereo source must come out as 48 kHz
    // stereo, so no default rate or channel count may be applied.
    const ProcessingResult kept =
        m_engine.convert_file(m_tones.value(AudioFormat::WAV), {.output_format = AudioFormat::WAV,
                                                                .output_folder = out.path()});
    QVERIFY2(kept.success, qPrintable(kept.message));
    QCOMPARE(audio_stream_value(kept.output_path, QStringLiteral("sample_rate")), QStringLiteral("48000"));
    QCOMPARE(audio_stream_value(kept.output_path, QStringLiteral("channels")), QStringLiteral("2"));
}

void ConversionEngineTest::convert_file_keeps_the_channels_where_the_format_holds_them_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<int>("channels");  // in the output
    QTest::addColumn<QString>("warning");  // empty: none about channels
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        const QByteArray name = audio_format_value(format).toLatin1();
        QTest::newRow(QByteArray("mono wav to " + name).constData()) << QStringLiteral("mono wav") << format << 1 << QString();
        // MP3 is the one format expected to fall back: six channels become two, and the message
        // has to say so. For the other formats the 5.1 row expects 6 channels and no warning.
        const bool mp3 = format == AudioFormat::MP3;
        QTest::newRow(QByteArray("5.1 wav to " + name).constData())
            << QStringLiteral("5.1 wav") << format << (mp3 ? 2 : 6)
            << (mp3 ? QStringLiteral("MP3 no admite 6 canales; se usan 2.") : QString());
    }
    // These rows use the M4A inputs, whose container states 2 channels whatever the track holds.
    // An engine that trusted that number would turn mono into stereo, or 5.1 into stereo, and miss
    // the expected 1 or 6.
    const QString mono_m4a = QStringLiteral("mono m4a at 22.05 kHz");
    QTest::newRow("mono m4a at 22.05 kHz to ogg") << mono_m4a << AudioFormat::OGG << 1 << QString();
    QTest::newRow("mono m4a at 22.05 kHz to m4a") << mono_m4a << AudioFormat::M4A << 1 << QString();
    QTest::newRow("mono m4a at 22.05 kHz to mp3") << mono_m4a << AudioFormat::MP3 << 1 << QString();
    QTest::newRow("5.1 m4a to ogg") << QStringLiteral("5.1 m4a") << AudioFormat::OGG << 6 << QString();
    QTest::newRow("5.1 m4a to flac") << QStringLiteral("5.1 m4a") << AudioFormat::FLAC << 6 << QString();
}

void ConversionEngineTest::convert_file_keeps_the_channels_where_the_format_holds_them()
{
    // FFprobe reads input and output: what the engine read in-process is
    // what is under test.
    QFETCH(QString, input);
    QFETCH(AudioFormat, format);
    QFETCH(int, channels);
    QFETCH(QString, warning);
    // The row carries a name, not a path, because the files' location is known only at run time. A
    // name that is not in the map gives an empty path, and the row then fails at the success
    // check.
    const QString source = m_channel_inputs.value(input);
    QTemporaryDir out;
    const ProcessingResult result =
        m_engine.convert_file(source, {.output_format = format, .output_folder = out.path()});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(audio_stream_value(result.output_path, QStringLiteral("channels")).toInt(), channels);
    const double expected = probe_duration(source);
    const double written = probe_duration(result.output_path);
    // The first condition keeps a source length of zero from agreeing with an empty output. A
    // difference of up to 0.15 seconds is allowed for encoder padding.
    QVERIFY2(expected > 0.0 && qAbs(written - expected) < 0.15,
             qPrintable(QStringLiteral("%1 s written of %2 s").arg(written).arg(expected)));
    // With no warning expected, the test merely rules out the word for channels, so a message
    // about something else would not fail the row here. With one expected, it may stand anywhere
    // in the message.
    if (warning.isEmpty())
        QVERIFY2(!result.message.contains(QStringLiteral("canales")), qPrintable(result.message));
    else
        QVERIFY2(result.message.contains(warning), qPrintable(result.message));
}

void ConversionEngineTest::convert_file_applies_quality_and_compression_levels()
{
    QTemporaryDir out;
    // The marker sits in the first frame of an MP3, near the start of the file, so 64 KiB are
    // enough and the rest is not searched.
    const auto head = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
    };
    // LAME marks a variable bit-rate file "Xing", a constant one "Info".
    const ProcessingResult variable = m_engine.convert_file(
        m_wav, {.output_format = AudioFormat::MP3, .vbr_quality = 0, .output_folder = out.path()});
    QVERIFY2(variable.success, qPrintable(variable.message));
    QVERIFY(head(variable.output_path).contains("Xing"));
    // Both marks are checked: finding "Xing" shows the variable rate was used, and the absence of
    // "Info" rules out a constant rate header.
    QVERIFY(!head(variable.output_path).contains("Info"));

    // The same sound, stored smaller at the highest level than at the lowest.
    QList<qint64> sizes;
    // Both rounds write the same file name into one folder, hence the overwrite setting. The size
    // has to be taken inside the loop, before the second round replaces the first file.
    for (int level : {0, 12}) {
        const ProcessingResult flac = m_engine.convert_file(
            m_wav, {.output_format = AudioFormat::FLAC, .compression_level = level,
                    .output_folder = out.path(), .overwrite = true});
        QVERIFY2(flac.success, qPrintable(flac.message));
        sizes.append(QFileInfo(flac.output_path).size());
    }
    // Entry 0 belongs to level 0 and entry 1 to level 12. FLAC is lossless at any level, so the
    // level changes the size and not the sound; equal sizes would mean that the setting never
    // reached FFmpeg.
    QVERIFY2(sizes.at(1) < sizes.at(0), qPrintable(QStringLiteral("level 0: %1 bytes, level 12: %2 bytes")
                                                        .arg(sizes.at(0))
                                                        .arg(sizes.at(1))));
}

void ConversionEngineTest::convert_file_reports_progress_then_completed()
{
    QTemporaryDir out;
    QList<Report> reports;
    // No format is given, so this also relies on the default, which is MP3.
    const ProcessingResult result =
        m_engine.convert_file(m_wav, {.output_folder = out.path()},
                              [&](int percent, const QString &message) { reports.append({percent, message}); });
    QVERIFY2(result.success, qPrintable(result.message));
    // At least one running report and the final one are needed; the loop below would otherwise
    // have nothing to check and pass without a look at FFmpeg's progress.
    QVERIFY2(reports.size() >= 2, "expected FFmpeg's progress before the final report");
    QCOMPARE(reports.last().percent, 100);
    QCOMPARE(reports.last().message, QStringLiteral("Completado"));
    // Stops one short of the end, because the last report is the 100 already checked. All the
    // others must stay at 99 or below, so that 100 is shown once the file is really finished.
    for (qsizetype i = 0; i + 1 < reports.size(); ++i) {
        QVERIFY(reports.at(i).percent >= 0 && reports.at(i).percent <= 99);
        // "1 de 1 · tone.wav · 0:01 / 0:02": the file, where it stands and its length.
        const QString name = QRegularExpression::escape(QFileInfo(m_wav).fileName());
        // The file name is escaped before it goes into the pattern, so the dot in "tone.wav"
        // matches just a dot. Minutes may have any number of digits and seconds always two, which
        // allows "0:01" as well as "15:00".
        const QRegularExpression line(QStringLiteral("^1 de 1 · %1 · \\d+:\\d\\d / \\d+:\\d\\d$").arg(name));
        QVERIFY2(line.match(reports.at(i).message).hasMatch(), qPrintable(reports.at(i).message));
    }
}

void ConversionEngineTest::convert_file_without_readable_duration_reports_only_completion()
{
    QTemporaryDir tools;
    const QByteArray real = real_tool(QStringLiteral("ffmpeg")).toUtf8();
    // The script replaces itself with the real FFmpeg and passes its arguments on unchanged, so
    // the conversion is genuine and only the probing is staged.
    QVERIFY(!write_fake_ffmpeg(tools.path(), FakeFfmpeg{.run_body = "exec '" + real + "' \"$@\""}).isEmpty());
    // The input's duration cannot be read: raw AAC is not measured in-process,
    // and FFprobe says N/A. The result is checked like any other.
    const QByteArray real_probe = real_tool(QStringLiteral("ffprobe")).toUtf8();
    // The shell takes the first pattern that fits, so the JSON request for tone.aac has to stand
    // before the general one for that file. Both answer N/A. Any other request, such as the one
    // that measures the new MP3, falls through to the real FFprobe.
    QVERIFY(!write_fake_ffprobe(tools.path(), "case \"$*\" in *json*tone.aac) echo '{\"format\":{\"duration\":\"N/A\"}}';; "
                                              "*tone.aac) echo N/A;; *) exec '" + real_probe + "' \"$@\";; esac")
                 .isEmpty());
    // Has to be in force before the manager below is made, and until the conversion ends, for the
    // scripts in this folder to be the tools it works with.
    const ScopedToolFolder scope(tools.path());
    FFmpegManager manager;
    ProbeService probe(manager);
    const ConversionEngine engine(manager, probe);
    QTemporaryDir out;
    // The name is fixed by the script above, which recognises the input by a command line ending
    // in tone.aac.
    const QString input = fresh_copy(m_tones.value(AudioFormat::AAC), out.path(), QStringLiteral("tone.aac"));
    QList<Report> reports;
    const ProcessingResult result =
        engine.convert_file(input, {.output_folder = out.path()},
                            [&](int percent, const QString &message) { reports.append({percent, message}); });
    QVERIFY2(result.success, qPrintable(result.message));
    // Without a length no percentage can be worked out, so the callback may not be called with an
    // invented one. The single report is the completion.
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.first().percent, 100);
    QCOMPARE(reports.first().message, QStringLiteral("Completado"));
}

// Names that would break if they were split at spaces, read as a template or passed through a
// shell.
void ConversionEngineTest::convert_file_handles_awkward_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("spaces") << "my song  two.wav";
    QTest::newRow("quotes") << "it's \"quoted\".wav";
    // Looks like placeholders of a naming pattern. The text has to reach the output name
    // literally, so a file's own name must not be searched for placeholders once it has been
    // inserted.
    QTest::newRow("braces") << "{stem} {index}.wav";
    QTest::newRow("leading dash") << "-y -i.wav";
    QTest::newRow("non-ASCII") << "canción ñandú ßø.wav";
    QTest::newRow("emoji") << QStringLiteral("tone \U0001F3B5.wav");
    // A shell would end the command at the semicolon, expand $HOME and run the part in backquotes.
    // The name survives when the arguments go to FFmpeg directly.
    QTest::newRow("semicolon and dollar") << "a;b $HOME `x`.wav";
}

void ConversionEngineTest::convert_file_handles_awkward_names()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString input = fresh_copy(m_wav, dir.path(), name);
    QVERIFY(!input.isEmpty());
    // No output folder is set, so the result lands beside the input.
    const ProcessingResult result = m_engine.convert_file(input, {.output_format = AudioFormat::OGG});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.output_path, dir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".ogg")));
    // Input and output are all that the folder may hold afterwards. The pair is sorted because
    // lists are compared position by position.
    QStringList both{name, QFileInfo(result.output_path).fileName()};
    both.sort();
    QCOMPARE(entries(dir.path()), both);
}

void ConversionEngineTest::convert_file_rejects_bad_inputs_and_leaves_nothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");  // {P}: the input; ending in "…": only its start
    QTest::newRow("missing") << "missing" << "Archivo no encontrado: {P}";
    QTest::newRow("folder") << "folder" << "{P} es una carpeta, no un archivo.";
    QTest::newRow("named pipe") << "fifo" << "{P} es una tubería con nombre (FIFO), no un archivo de audio.";
    QTest::newRow("link to a device") << "device" << "{P} es un dispositivo, no un archivo de audio.";
    QTest::newRow("link to nothing") << "dangling" << "El enlace simbólico {P} no lleva a ningún archivo.";
    // The explicit QString gives the cell the exact type of its column, even in a build where + on
    // strings yields a builder expression instead of a QString.
    QTest::newRow("zero bytes") << "empty" << QString(kDamagedSentence + kDetail + QStringLiteral("…"));
    QTest::newRow("text named .mp3") << "text" << QString(kDamagedSentence + kDetail + QStringLiteral("…"));
    QTest::newRow("video cut short") << "cut video" << QString(kDamagedSentence + kDetail + QStringLiteral("…"));
}

void ConversionEngineTest::convert_file_rejects_bad_inputs_and_leaves_nothing()
{
    // The kind decides what is put at the input path; "missing" matches no branch, so nothing is
    // created there. A pipe without a writer would block whoever opens it and /dev/zero never
    // ends, so the engine has to recognise both kinds before it reads from them.
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.mp3"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(input));
    else if (kind == QLatin1String("empty"))
        QVERIFY(write_all(input, {}));
    else if (kind == QLatin1String("text"))
        QVERIFY(write_all(input, "no audio in here\n"));
    else if (kind == QLatin1String("cut video"))
        // The start of a real MP4, whose index (written last) is missing.
        QVERIFY(write_all(input, read_all(m_video).left(4096)));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(input).constData(), 0600), 0);
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), input));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.mp3")), input));
    // Taken after the bad input was made and before the run. The same listing afterwards shows
    // that neither an output nor a temporary file was left beside the input.
    const QStringList before = entries(dir.path());
    const ProcessingResult result = m_engine.convert_file(input, {.output_format = AudioFormat::WAV});
    QVERIFY(!result.success);
    // The temporary folder's path is not known when the rows are built, so the real input path is
    // put in here.
    message.replace(QStringLiteral("{P}"), input);
    // The mark is a single character, so chopping one off leaves the fixed start of the message.
    // The text must begin with it and go on for longer, which shows that FFmpeg's own words were
    // added without tying the test to their wording.
    if (message.endsWith(QStringLiteral("…"))) {
        message.chop(1);
        QVERIFY2(result.message.startsWith(message), qPrintable(result.message));
        QVERIFY2(result.message.size() > message.size(), "FFmpeg's error output is missing");
    } else {
        QCOMPARE(result.message, message);
    }
    // A refused single file is reported through success and message; files_failed stays at zero
    // here, while the batch tests see it count.
    QCOMPARE(result.files_failed, 0);
    QVERIFY(result.output_path.isEmpty());
    QCOMPARE(entries(dir.path()), before);
}

void ConversionEngineTest::convert_file_refuses_an_existing_target_unless_overwriting()
{
    QTemporaryDir dir;
    const QString input = fresh_copy(m_wav, dir.path(), QStringLiteral("a.wav"));
    const QString target = dir.filePath(QStringLiteral("a.mp3"));
    QVERIFY(write_all(target, "old"));
    // Default settings turn a.wav into a.mp3 in the same folder, exactly where the old file sits,
    // and overwrite is off.
    const ProcessingResult refused = m_engine.convert_file(input, {});
    QVERIFY(!refused.success);
    QCOMPARE(refused.message, QStringLiteral("El archivo ya existe: ") + target);
    QCOMPARE(read_all(target), QByteArray("old"));

    const ProcessingResult replaced = m_engine.convert_file(input, {.overwrite = true});
    QVERIFY2(replaced.success, qPrintable(replaced.message));
    QCOMPARE(replaced.output_path, target);
    // A length of about one second shows that real audio has taken the place of the three bytes
    // "old".
    QVERIFY(qAbs(probe_duration(target) - 1.0) < 0.1);
    QCOMPARE(temporaries(dir.path()), QStringList{});
}

void ConversionEngineTest::convert_file_into_an_existing_folder_fails_cleanly()
{
    QTemporaryDir dir;
    const QString input = fresh_copy(m_wav, dir.path(), QStringLiteral("a.wav"));
    const QString target = dir.filePath(QStringLiteral("a.mp3"));
    // The target's name belongs to a folder that is not empty, so one that was deleted or replaced
    // would be noticed by the loss of "kept".
    QVERIFY(QDir().mkpath(target + QStringLiteral("/kept")));
    const ProcessingResult refused = m_engine.convert_file(input, {});
    QCOMPARE(refused.message, QStringLiteral("El archivo ya existe: ") + target);

    // With overwrite on, may_write_output no longer stops a folder, so the failure must come from
    // a later step, with a message of its own and no temporary file left over.
    const ProcessingResult failed = m_engine.convert_file(input, {.overwrite = true});
    QVERIFY(!failed.success);
    QCOMPARE(failed.message,
             QStringLiteral("No se pudo guardar %1: ese nombre es el de una carpeta. El archivo de destino no se "
                            "modificó.")
                 .arg(target));
    QVERIFY(QFileInfo(target + QStringLiteral("/kept")).isDir());
    QCOMPARE(temporaries(dir.path()), QStringList{});
}

void ConversionEngineTest::convert_file_failure_removes_temporary_and_keeps_old_target()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("broken.wav"));
    // Begins like a WAV file but holds no valid header after that, so FFmpeg itself has to reject
    // it.
    QVERIFY(write_all(input, "RIFF but not really"));
    const QString target = dir.filePath(QStringLiteral("broken.mp3"));
    QVERIFY(write_all(target, "old target"));
    const ProcessingResult result = m_engine.convert_file(input, {.overwrite = true});
    QVERIFY(!result.success);
    QVERIFY2(result.message.startsWith(kDamagedSentence + kDetail), qPrintable(result.message));
    // A failed run must not touch the file it was allowed to replace. The old bytes can only be
    // intact if the target is not opened for writing before the conversion has succeeded.
    QCOMPARE(read_all(target), QByteArray("old target"));
    QCOMPARE(temporaries(dir.path()), QStringList{});
}

void ConversionEngineTest::ffmpeg_output_names_the_cause_data()
{
    // FFmpeg's standard error as FFmpeg 5 and 6 write it for each cause,
    // the sentence the user reads first, and FFmpeg's words kept after it.
    QTest::addColumn<QString>("error_output");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("detail");
    // Shortens a table row and decodes both texts as UTF-8. The detail is given apart from the raw
    // output because the two differ: "[mp3 @ 0x...] " prefixes and the final line break are gone
    // in it.
    const auto row = [](const char *name, const char *error_output, const QString &sentence, const char *detail) {
        QTest::newRow(name) << QString::fromUtf8(error_output) << sentence << QString::fromUtf8(detail);
    };
    row("not audio at all", "/m/notes.mp3: Invalid data found when processing input\n", kDamagedSentence,
        "/m/notes.mp3: Invalid data found when processing input");
    row("MP3 cut short",
        "[mp3 @ 0x55d0c1a2b3c0] Failed to read frame size: Could not seek to 1026.\n"
        "/m/a.mp3: Invalid argument\n",
        kDamagedSentence, "Failed to read frame size: Could not seek to 1026.\n/m/a.mp3: Invalid argument");
    row("no stream parameters",
        "[mp3 @ 0x5581] Could not find codec parameters for stream 0 (Audio: mp3, 0 channels): unspecified "
        "frame size\n",
        kDamagedSentence,
        "Could not find codec parameters for stream 0 (Audio: mp3, 0 channels): unspecified frame size");
    row("MP4 without its index",
        "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5601] moov atom not found\n/m/v.mp4: Invalid data found when processing "
        "input\n",
        kDamagedSentence, "moov atom not found\n/m/v.mp4: Invalid data found when processing input");
    row("WAV ending inside its header", "/m/short.wav: End of file\n", kDamagedSentence, "/m/short.wav: End of file");
    row("MP3 frames without headers", "[mp3float @ 0x55d0] Header missing\nError while decoding stream #0:0\n",
        kDamagedSentence, "Header missing\nError while decoding stream #0:0");
    row("no decoder",
        "Decoder (codec dsd_lsbf_planar) not found for input stream #0:0\n", kUnsupportedSentence,
        "Decoder (codec dsd_lsbf_planar) not found for input stream #0:0");
    // Two lines come from one failure, and the second ends in "Invalid argument", words that also
    // appear in a row about damaged files. The codec complaint has to decide the sentence.
    row("codec the container cannot hold",
        "[ipod @ 0x5612] Could not find tag for codec vorbis in stream #0, codec not currently supported in "
        "container\nCould not write header for output file #0 (incorrect codec parameters ?): Invalid argument\n",
        kUnsupportedSentence,
        "Could not find tag for codec vorbis in stream #0, codec not currently supported in container\n"
        "Could not write header for output file #0 (incorrect codec parameters ?): Invalid argument");
    row("unsupported codec", "[adts @ 0x55] Unsupported codec id in stream 0\n", kUnsupportedSentence,
        "Unsupported codec id in stream 0");
    row("disk full", "[out#0/mp3 @ 0x55] Error writing trailer: No space left on device\n", kNoSpaceSentence,
        "Error writing trailer: No space left on device");
    row("input not readable", "/m/locked.flac: Permission denied\n", kNoPermissionSentence,
        "/m/locked.flac: Permission denied");
    // A read-only file system gets the same sentence as a refused permission, as choosing another
    // folder helps in both cases.
    row("read-only place",
        "[out#0/flac @ 0x55] Error opening output /ro/.a.flac.tmp: Read-only file system\n",
        kNoPermissionSentence, "Error opening output /ro/.a.flac.tmp: Read-only file system");
    // A full disk also cuts the reading short: the place written to is the cause to fix.
    row("disk full while reading", "av_interleaved_write_frame(): No space left on device\nEnd of file\n",
        kNoSpaceSentence, "av_interleaved_write_frame(): No space left on device\nEnd of file");
    // Text that fits none of the known causes gets the general sentence, and FFmpeg's words are
    // kept all the same.
    row("cause not known", "Conversion failed!\n", kUnknownSentence, "Conversion failed!");
}

void ConversionEngineTest::ffmpeg_output_names_the_cause()
{
    QFETCH(QString, error_output);
    QFETCH(QString, sentence);
    QFETCH(QString, detail);
    // Builds the result by hand and calls the function directly; no process is started, so rows
    // for a full disk or a read-only place need no such disk.
    const QString message = ffmpeg_error_message(CommandResult{.returncode = 1, .stderr_text = error_output});
    // The sentence is compared by itself first, so a wrongly recognised cause shows as such. The
    // second comparison then covers the complete text, with the context prefixes removed.
    QCOMPARE(message.section(QLatin1Char('\n'), 0, 0), sentence);
    QCOMPARE(message, QString(sentence + kDetail + detail));
}

void ConversionEngineTest::failed_run_leaves_nothing_and_says_why_data()
{
    // What the fake FFmpeg does after writing part of its output file, and
    // the message the failure then gives.
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<QString>("message");
    // "ñ123456789" has ten characters, so fifty of them make the 500 that may be kept, while the
    // script prints sixty, or 600. As ñ takes two bytes in UTF-8, a limit counted in bytes would
    // keep less text than this expects.
    QString cut = kUnknownSentence + kDetail;
    for (int i = 0; i < 50; ++i)
        cut += QStringLiteral("ñ123456789");
    // Its error text, kept to 500 characters.
    QTest::newRow("long error text") << QByteArray("i=0; while [ $i -lt 60 ]; do printf 'ñ123456789' >&2; "
                                                   "i=$((i+1)); done\n"
                                                   "exit 1")
                                     << cut;
    // What FFmpeg does when another program sends it SIGTERM or SIGINT:
    // exit 255 with no error text; then its code is all there is to tell.
    const QString silent = QStringLiteral("FFmpeg se detuvo con el código de salida %1 sin indicar el motivo. "
                                          "Puede que otro programa lo haya interrumpido.");
    // The exit code is filled into the sentence for a silent end, so 255 and 1 differ just in that
    // number.
    QTest::newRow("stopped from outside (255)") << QByteArray("exit 255") << silent.arg(255);
    QTest::newRow("silent plain failure (1)") << QByteArray("exit 1") << silent.arg(1);
    // FFmpeg's "[object @ address]" prefixes are dropped; its words stay.
    QTest::newRow("log context removed")
        << QByteArray("echo '[mp3 @ 0x55a4bc29a180] Failed to read frame size: Could not seek to 21023.' >&2\n"
                      "echo '[in#0 @ 0x5563] x.mp3: Invalid argument' >&2\n"
                      "exit 1")
        << QString(kDamagedSentence + kDetail +
                   QStringLiteral("Failed to read frame size: Could not seek to 21023.\nx.mp3: Invalid argument"));
}

void ConversionEngineTest::failed_run_leaves_nothing_and_says_why()
{
    QFETCH(QByteArray, ending);
    QFETCH(QString, message);
    QTemporaryDir tools;
    // The empty loop leaves the shell variable at the last argument, which is the path FFmpeg was
    // told to write. The script puts a few bytes there before the row's ending runs, so there is a
    // partial file to clean up.
    QVERIFY(!write_fake_ffmpeg(tools.path(), FakeFfmpeg{.run_body = "for last; do :; done\n"
                                                                    "echo partial > \"$last\"\n" +
                                                                    ending})
                 .isEmpty());
    // Answers any question with one second, so probing the input succeeds and the failure under
    // test is FFmpeg's own.
    QVERIFY(!write_fake_ffprobe(tools.path(), "echo '{\"format\":{\"duration\":\"1.0\"}}'").isEmpty());
    const ScopedToolFolder scope(tools.path());
    FFmpegManager manager;
    ProbeService probe(manager);
    const ConversionEngine engine(manager, probe);
    QTemporaryDir dir;
    const QString input = fresh_copy(m_wav, dir.path(), QStringLiteral("a.wav"));
    const ProcessingResult result = engine.convert_file(input, {});
    QVERIFY(!result.success);
    QCOMPARE(result.message, message);
    // The partial temporary file is gone.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("a.wav")});
}

void ConversionEngineTest::convert_file_creates_missing_output_folders()
{
    QTemporaryDir dir;
    // Three levels, none of which exist yet; all of them have to be created by the one conversion.
    const QString folder = dir.filePath(QStringLiteral("new/deeper/still"));
    const ProcessingResult result = m_engine.convert_file(m_wav, {.output_folder = folder});
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.output_path, folder + QStringLiteral("/tone.mp3"));
    QVERIFY(QFileInfo(result.output_path).isFile());
}

void ConversionEngineTest::convert_file_reports_an_output_folder_that_cannot_be_created()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QVERIFY(write_all(blocker, "x"));
    // A folder cannot be created beneath a regular file, whatever the permissions, so this fails
    // for any user who runs the tests.
    const ProcessingResult result = m_engine.convert_file(m_wav, {.output_folder = blocker + QStringLiteral("/sub")});
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("No se pudo crear la carpeta de salida: ") + blocker + QStringLiteral("/sub"));
    // Neither the folder nor a temporary file may appear, and the file in the way must keep its
    // content.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("file")});
    QCOMPARE(read_all(blocker), QByteArray("x"));
}

void ConversionEngineTest::convert_file_over_its_own_input_with_overwrite()
{
    // A file is never written over its own source: the output takes the next
    // free name, with overwrite on or off, and the input stays as it was.
    QTemporaryDir dir;
    const QString input = fresh_copy(m_tones.value(AudioFormat::WAV), dir.path(), QStringLiteral("self.wav"));
    const QByteArray original = read_all(input);
    const ProcessingResult first = m_engine.convert_file(input, {.output_format = AudioFormat::WAV});
    QVERIFY2(first.success, qPrintable(first.message));
    // Numbering begins at 2, as the plain name counts as the first.
    QCOMPARE(first.output_path, dir.filePath(QStringLiteral("self (2).wav")));
    const ProcessingResult second =
        m_engine.convert_file(input, {.output_format = AudioFormat::WAV, .channels = 1, .overwrite = true});
    QVERIFY2(second.success, qPrintable(second.message));
    // Overwriting neither makes the input's name available nor replaces "self (2).wav" from the
    // first run: both are taken, so the next free number is 3.
    QCOMPARE(second.output_path, dir.filePath(QStringLiteral("self (3).wav")));
    QCOMPARE(read_all(input), original);
}

void ConversionEngineTest::convert_file_cancelled_leaves_nothing()
{
    QTemporaryDir dir;
    // Shows that the callback ran at all. Without a progress report no cancel would have been
    // requested, and the checks below would fail for a less obvious reason.
    bool asked = false;
    // Cancels from inside the first progress report, while FFmpeg is still working. This needs the
    // long input; a one second tone could be done before the request takes effect.
    const ProcessingResult result = m_engine.convert_file(m_long_input, {.output_folder = dir.path()},
                                                          [&](int, const QString &) {
                                                              asked = true;
                                                              m_ffmpeg.cancel();
                                                          });
    QVERIFY(asked);
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QCOMPARE(entries(dir.path()), QStringList{});
    // The cancel flag stays raised until it is reset, and the manager is shared by the tests that
    // follow.
    m_ffmpeg.reset_cancel();
}

// ---------------------------------------------------------------- batch

void ConversionEngineTest::convert_batch_summaries_data()
{
    QTest::addColumn<QStringList>("names");  // "-" marks a missing file
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("completed");
    QTest::addColumn<int>("failed");
    QTest::newRow("all") << QString::fromLatin1("a.wav b.wav").split(QLatin1Char(' ')) << true << "Se completaron 2 archivo(s)" << 2 << 0;
    // One failure among successes does not make the batch a failure; the message carries both
    // counts instead.
    QTest::newRow("some") << QString::fromLatin1("a.wav -gone.wav c.wav").split(QLatin1Char(' ')) << true << "Completados: 2, Fallidos: 1" << 2
                          << 1;
    QTest::newRow("none") << QString::fromLatin1("-x.wav -y.wav").split(QLatin1Char(' ')) << false << "No se pudo completar ninguna conversión" << 0
                          << 2;
    // Nothing to do is not a success, but it is no error either: the counts are zero and the
    // message is the ordinary summary.
    QTest::newRow("empty") << QStringList{} << false << "Se completaron 0 archivo(s)" << 0 << 0;
}

void ConversionEngineTest::convert_batch_summaries()
{
    QFETCH(QStringList, names);
    QFETCH(bool, success);
    QFETCH(QString, message);
    QFETCH(int, completed);
    QFETCH(int, failed);
    QTemporaryDir dir;
    QStringList inputs;
    QStringList expected_errors;
    // Ends up as the output of the last file in the list that exists, c.flac in the row with a
    // failure. It stays empty where no file can be converted, and the batch's output_path is
    // compared with it in either case.
    QString last_output;
    for (const QString &name : names) {
        // The dash is a mark of the table and is cut off before use: "-gone.wav" becomes the path
        // of gone.wav, which is never created. Its expected error starts with the file name and
        // repeats the whole path in the message.
        if (name.startsWith(QLatin1Char('-'))) {
            const QString path = dir.filePath(name.mid(1));
            inputs << path;
            expected_errors << name.mid(1) + QStringLiteral(": Archivo no encontrado: ") + path;
        } else {
            inputs << fresh_copy(m_wav, dir.path(), name);
            last_output = dir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".flac"));
        }
    }
    const ProcessingResult result = m_engine.convert_batch(inputs, {.output_format = AudioFormat::FLAC});
    QCOMPARE(result.success, success);
    QCOMPARE(result.message, message);
    QCOMPARE(result.files_completed, completed);
    QCOMPARE(result.files_failed, failed);
    QCOMPARE(result.errors, expected_errors);
    QCOMPARE(result.output_path, last_output);
}

void ConversionEngineTest::convert_batch_pool_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("three at once") << 3;
}

void ConversionEngineTest::convert_batch_pool()
{
    // Five files, the middle one broken: the others are converted whatever
    // the pool size, the report keeps the input order, and progress only
    // goes forward, to 100.
    QFETCH(int, jobs);
    QTemporaryDir dir;
    QStringList inputs;
    for (const char *name : {"a.wav", "b.wav"})
        inputs << fresh_copy(m_wav, dir.path(), QString::fromLatin1(name));
    // Placed third of five, so there are good files to convert both before and after the failure.
    const QString broken = dir.filePath(QStringLiteral("broken.wav"));
    QVERIFY(write_all(broken, QByteArray("RIFF not really a wave file")));
    inputs << broken;
    for (const char *name : {"d.wav", "e.wav"})
        inputs << fresh_copy(m_wav, dir.path(), QString::fromLatin1(name));
    QTemporaryDir out;
    // The engine is shared, so this setting would carry over into later tests; it goes back to 0
    // right after the run.
    m_engine.set_jobs(jobs);
    QList<Report> reports;
    int most_children = 0;
    QList<int> finished_order;
    // Records the files' indexes in the order in which they finish, which may differ from the
    // input order when several run at once.
    const BatchEvents events{.finished = [&](int index, const FileReport &) { finished_order << index; }};
    const ProcessingResult result = m_engine.convert_batch(
        inputs, {.output_folder = out.path()},
        [&](int percent, const QString &message) {
            reports.append({percent, message});
            // Sampled whenever progress is reported, so it is a lower bound for the real peak. It
            // can reveal more children than allowed, which is all that the check below asks of it.
            most_children = std::max(most_children, ffmpeg_children());
        },
        {}, events);
    // Comes before the checks on purpose: a failed check returns from the function at once and
    // would leave the job count set for the remaining tests.
    m_engine.set_jobs(0);

    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.files_completed, 4);
    QCOMPARE(result.files_failed, 1);
    QCOMPARE(result.files.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const FileReport &report = result.files.at(i);
        // Reports stand at their input's index, whatever order the files finished in, so index 2
        // is the broken one in both rows.
        QCOMPARE(report.input, inputs.at(i));
        if (i == 2) {
            QCOMPARE(report.status, FileStatus::Failed);
            QVERIFY2(report.message.startsWith(kDamagedSentence + kDetail), qPrintable(report.message));
            QVERIFY2(report.message.size() > kDamagedSentence.size() + kDetail.size(), "FFmpeg's reason is missing");
            QCOMPARE(report.output, QString());
        } else {
            QCOMPARE(report.status, FileStatus::Completed);
            QCOMPARE(report.output, out.filePath(QFileInfo(inputs.at(i)).completeBaseName() + QStringLiteral(".mp3")));
            QVERIFY(qAbs(probe_duration(report.output) - probe_duration(inputs.at(i))) < 0.1);
        }
    }
    // The errors list repeats the failed file's message with its name in front, and holds nothing
    // for the four others.
    QCOMPARE(result.errors, QStringList{QStringLiteral("broken.wav: ") + result.files.at(2).message});
    // The last completed file in input order, not the one that happened to finish last, so the
    // answer is the same with one job and with three.
    QCOMPARE(result.output_path, out.filePath(QStringLiteral("e.mp3")));
    QCOMPARE(finished_order.size(), 5);
    QVERIFY2(most_children <= jobs, qPrintable(QString::number(most_children)));
    // With one job the finishing order has to equal the input order. With three it depends on
    // timing, so only the number of entries is checked above. The list stands in parentheses
    // because the macro would otherwise split it at its commas.
    if (jobs == 1)
        QCOMPARE(finished_order, (QList<int>{0, 1, 2, 3, 4}));

    QVERIFY(!reports.isEmpty());
    // Equal neighbours are allowed, since a new text may come without a new percentage; a drop is
    // not.
    for (qsizetype i = 1; i < reports.size(); ++i)
        QVERIFY2(reports.at(i).percent >= reports.at(i - 1).percent, "progress went backwards");
    QCOMPARE(reports.last().percent, 100);
    // The broken file counts as finished too, so the last text says 5 of 5 although four were
    // converted.
    QCOMPARE(reports.last().message, QStringLiteral("5 de 5 terminados"));
    // Each line names a running file by its place in the batch, or says
    // how many are done; with two at once it counts the other one.
    const QRegularExpression batch_line(
        QStringLiteral("^([1-5]) de 5 · ([a-e]|broken)\\.wav( · \\d+:\\d\\d( / \\d+:\\d\\d)?)?( \\(y [1-4] más en curso\\))?$|"
                       "^[0-5] de 5 terminados$"));
    // Accepted texts include "2 de 5 · b.wav · 0:00 / 0:01 (y 1 más en curso)", the same without
    // times or without the remainder in parentheses, and "3 de 5 terminados".
    for (const Report &report : std::as_const(reports))
        QVERIFY2(batch_line.match(report.message).hasMatch(), qPrintable(report.message));
    QCOMPARE(temporaries(out.path()), QStringList{});
}

void ConversionEngineTest::shared_child_writes_what_a_run_of_its_own_writes_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::newRow("mp3") << AudioFormat::MP3;
    QTest::newRow("flac") << AudioFormat::FLAC;
    QTest::newRow("m4a") << AudioFormat::M4A;
}

void ConversionEngineTest::shared_child_writes_what_a_run_of_its_own_writes()
{
    // Short files of one batch are converted by one FFmpeg child: each
    // output must be byte for byte what converting that file alone writes,
    // its own tags and cover included, and no creation time carried over
    // (FFmpeg leaves it out for a single input).
    QFETCH(AudioFormat, format);
    QTemporaryDir dir;
    // A creation time is put in as metadata that should get lost. If the shared child copied it,
    // its output would differ from the single run's and the byte comparison would fail.
    const QMap<QString, QString> dated{{QStringLiteral("title"), QStringLiteral("Fechado")},
                                       {QStringLiteral("creation_time"), QStringLiteral("2020-01-01T00:00:00Z")}};
    // The six stems are all different, so the batch needs no numbered names. Inputs with tags,
    // with covers from two kinds of container and with nothing at all are neighbours here, which
    // would bring metadata mapped to the wrong output to light.
    const QStringList inputs{make_tagged_audio(dir.path(), QStringLiteral("dated.flac"), 1.0, dated),
                             fresh_copy(m_tagged_flac, dir.path(), QStringLiteral("tagged.flac")),
                             fresh_copy(m_cover_m4a, dir.path(), QStringLiteral("cover in mp4.m4a")),
                             fresh_copy(m_cover_mp3, dir.path(), QStringLiteral("cover in id3.mp3")),
                             fresh_copy(m_wav, dir.path(), QStringLiteral("tone.wav")),
                             fresh_copy(m_wav, dir.path(), QStringLiteral("last.wav"))};
    QVERIFY(!inputs.first().isEmpty());
    QTemporaryDir together;
    QTemporaryDir alone;
    // With a single job, two files can be in progress together only if one child works on both.
    // That makes the count from the events evidence of sharing.
    m_engine.set_jobs(1);
    FilesAtOnce at_once;
    const ProcessingResult batch =
        m_engine.convert_batch(inputs, {.output_format = format, .output_folder = together.path()}, {}, {},
                               at_once.events());
    m_engine.set_jobs(0);
    QCOMPARE(batch.files_completed, int(inputs.size()));
    // One file at a time was asked for: files worked on together shared a child.
    QVERIFY2(at_once.most > 1, "no files shared a child");
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        // Written to a second folder, so that the single runs get the same file names without
        // meeting the batch's outputs.
        const ProcessingResult single =
            m_engine.convert_file(inputs.at(i), {.output_format = format, .output_folder = alone.path()});
        QVERIFY2(single.success, qPrintable(single.message));
        // The message is compared as well as the bytes, so a warning that appears in just one of
        // the two ways of running is noticed.
        QCOMPARE(batch.files.at(i).message, single.message);
        QVERIFY2(read_all(batch.files.at(i).output) == read_all(single.output_path),
                 qPrintable(QFileInfo(inputs.at(i)).fileName()));
    }
    QCOMPARE(temporaries(together.path()), QStringList{});
}

void ConversionEngineTest::shared_child_with_a_problem_runs_each_file_on_its_own()
{
    // A damaged MP3 makes FFmpeg complain while it converts it with a
    // healthy neighbour: the complaint is only that file's, so the files
    // are converted again one by one and only the damaged one carries it.
    QTemporaryDir dir;
    const QString made = make_tone(dir.path(), QStringLiteral("made.mp3"), 2.0);
    QByteArray bytes = read_all(made);
    // Makes sure the damaged stretch fits. At 10001 bytes it would run from 3333 to 6332, well
    // inside the file, with the beginning and the end left intact.
    QVERIFY(bytes.size() > 10000);
    // Overwrites 3000 bytes from the first third on. The file still opens as an MP3 and most of it
    // can be decoded, so FFmpeg complains but does not give up.
    for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 3000; ++i)
        bytes[i] = 'Z';
    const QString damaged = dir.filePath(QStringLiteral("damaged.mp3"));
    QVERIFY(write_all(damaged, bytes));
    const QStringList inputs{fresh_copy(m_wav, dir.path(), QStringLiteral("healthy.wav")), damaged,
                             fresh_copy(m_wav, dir.path(), QStringLiteral("third.wav")),
                             fresh_copy(m_wav, dir.path(), QStringLiteral("fourth.wav"))};
    QTemporaryDir out;
    m_engine.set_jobs(1);
    FilesAtOnce at_once;
    const ProcessingResult result =
        m_engine.convert_batch(inputs, {.output_format = AudioFormat::FLAC, .output_folder = out.path()}, {}, {},
                               at_once.events());
    m_engine.set_jobs(0);
    // Shows that the files really were in progress together at some point; without it the test
    // would also pass if sharing never took place.
    QVERIFY(at_once.most > 1);
    // The damaged file is among the four: a warning is a remark on a completed file, not a
    // failure.
    QCOMPARE(result.files_completed, 4);
    QCOMPARE(result.files.at(0).message, QStringLiteral("Conversión completada"));
    QVERIFY2(result.files.at(1).message.contains(QStringLiteral("FFmpeg avisó de problemas al leer la entrada")),
             qPrintable(result.files.at(1).message));
    QCOMPARE(result.files.at(2).message, QStringLiteral("Conversión completada"));
    // The damaged file is done with a warning, and the summary says so
    // rather than a plain "all done".
    QCOMPARE(result.files_warned, 1);
    // The flag belongs to the file that caused the complaint. Its healthy neighbour from the same
    // child must not inherit it.
    QVERIFY(result.files.at(1).warned && !result.files.at(0).warned);
    // No translator here: the source texts, with their counts.
    QCOMPARE(result.message, QStringLiteral("Se completaron 4 archivo(s)\n1 archivo(s) se completaron con avisos; "
                                            "revise su resultado."));
    QCOMPARE(temporaries(out.path()), QStringList{});
}

void ConversionEngineTest::cancel_during_a_shared_child_leaves_nothing()
{
    // Files in one child: a cancel while it writes them ends it, leaves
    // no temporary file and no output, and every file is cancelled.
    QTemporaryDir dir;
    // At 100 seconds the files are meant to be short enough for the batch to put them into one
    // child, yet long enough to be caught while it writes.
    const QString tone = make_tone(dir.path(), QStringLiteral("tone.flac"), 100.0);
    QVERIFY(!tone.isEmpty());
    QStringList inputs;
    for (const char *name : {"one.flac", "two.flac", "three.flac", "four.flac"})
        inputs << fresh_copy(tone, dir.path(), QString::fromLatin1(name));
    QTemporaryDir out;
    m_engine.set_jobs(1);
    const CancelTokenPtr token = make_cancel_token();
    // Starts at a value that no count can have, so a batch that ended without the cancel ever
    // being requested shows up as -1 and not as a plausible number.
    int children_seen = -1;
    const ProcessingResult result =
        m_engine.convert_batch(inputs, {.output_folder = out.path()}, [&](int, const QString &) {
            // Waits for two temporary files, which with a single job means that one child is
            // writing several outputs. The first condition keeps later reports from counting again
            // after the cancel, when the child may already be gone.
            if (!token->is_cancelled() && temporaries(out.path()).size() >= 2) {
                children_seen = ffmpeg_children();
                token->cancel();
            }
        }, token);
    m_engine.set_jobs(0);
    // One child for several temporary files is what makes this a shared run; the other cancel test
    // expects three.
    QCOMPARE(children_seen, 1);
    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QCOMPARE(result.files_cancelled, 4);
    // Checked straight after the call returns, so the batch has to wait for its child to end and
    // may not merely ask it to.
    QCOMPARE(ffmpeg_children(), 0);
    QCOMPARE(entries(out.path()), QStringList{});
}

void ConversionEngineTest::convert_batch_same_stems_get_distinct_names()
{
    // tone.wav, tone.ogg and tone.flac into one folder where "tone (2).mp3"
    // already exists: each gets a name of its own, the existing file stays.
    QTemporaryDir dir;
    QTemporaryDir out;
    const QStringList inputs{fresh_copy(m_tones.value(AudioFormat::WAV), dir.path(), QStringLiteral("tone.wav")),
                             fresh_copy(m_tones.value(AudioFormat::OGG), dir.path(), QStringLiteral("tone.ogg")),
                             fresh_copy(m_tones.value(AudioFormat::FLAC), dir.path(), QStringLiteral("tone.flac"))};
    // Occupies the first numbered name before the batch begins. The WAV then takes tone.mp3, the
    // OGG has to skip 2 and take 3, and the FLAC takes 4.
    QVERIFY(write_all(out.filePath(QStringLiteral("tone (2).mp3")), "keep"));
    const ProcessingResult result = m_engine.convert_batch(inputs, {.output_folder = out.path()});
    QCOMPARE(result.message, QStringLiteral("Se completaron 3 archivo(s)"));
    QStringList outputs;
    for (const FileReport &report : result.files)
        outputs << QFileInfo(report.output).fileName();
    QCOMPARE(outputs, (QStringList{QStringLiteral("tone.mp3"), QStringLiteral("tone (3).mp3"),
                                   QStringLiteral("tone (4).mp3")}));
    QCOMPARE(read_all(out.filePath(QStringLiteral("tone (2).mp3"))), QByteArray("keep"));

    // The same input twice is two inputs with one stem.
    const QString twice = fresh_copy(m_wav, dir.path(), QStringLiteral("twice.wav"));
    // Both entries are the same path, so names cannot be handed out by input path: the first gets
    // "twice.mp3" and the second "twice (2).mp3", beside the input.
    const ProcessingResult both = m_engine.convert_batch({twice, twice}, {});
    QCOMPARE(both.files_completed, 2);
    QCOMPARE(both.files.at(1).output, dir.filePath(QStringLiteral("twice (2).mp3")));
}

void ConversionEngineTest::convert_batch_cancel_stops_every_running_child()
{
    // Three long files at once: a cancel once all three are writing ends
    // every child, leaves no temporary file and reports the files as
    // cancelled, not failed.
    QTemporaryDir dir;
    QTemporaryDir out;
    QStringList inputs;
    // One file more than there are jobs, so that the cancel also meets a file still waiting for
    // its turn. It has to be reported as cancelled like the others.
    for (const char *name : {"one.flac", "two.flac", "three.flac", "four.flac"})
        inputs << fresh_copy(m_long_input, dir.path(), QString::fromLatin1(name));
    m_engine.set_jobs(3);
    const CancelTokenPtr token = make_cancel_token();
    int children_seen = 0;
    const ProcessingResult result =
        m_engine.convert_batch(inputs, {.output_folder = out.path()}, [&](int, const QString &) {
            // Exactly three temporary files mean that all the jobs are writing. The first
            // condition makes the count a single one, taken before the children begin to end.
            if (!token->is_cancelled() && temporaries(out.path()).size() == 3) {
                children_seen = ffmpeg_children();
                token->cancel();
            }
        }, token);
    m_engine.set_jobs(0);
    QVERIFY(token->is_cancelled());
    // Files of this length are expected to run in children of their own, one per job.
    QCOMPARE(children_seen, 3);
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QCOMPARE(result.files_cancelled, 4);
    // A cancelled file is neither a failure nor an error, so both this count and the errors list
    // have to stay empty.
    QCOMPARE(result.files_failed, 0);
    QCOMPARE(result.errors, QStringList{});
    for (const FileReport &report : result.files)
        QCOMPARE(report.status, FileStatus::Cancelled);
    QCOMPARE(ffmpeg_children(), 0);
    QCOMPARE(entries(out.path()), QStringList{});
}

void ConversionEngineTest::convert_batch_cancelled_in_the_middle_stops_after_that_file()
{
    QTemporaryDir dir;
    const QStringList inputs{fresh_copy(m_wav, dir.path(), QStringLiteral("one.wav")),
                             fresh_copy(m_long_input, dir.path(), QStringLiteral("two.flac")),
                             fresh_copy(m_wav, dir.path(), QStringLiteral("three.wav"))};
    m_engine.set_jobs(1);
    const ProcessingResult result = m_engine.convert_batch(inputs, {}, [&](int, const QString &message) {
        // Waits for the second file's progress line and a temporary file in the folder, so the
        // cancel falls while that file is being written and after the first is complete. This test
        // cancels through the manager and not through a token.
        if (message.startsWith(QStringLiteral("2 de 3 · two.flac")) && !temporaries(dir.path()).isEmpty())
            m_ffmpeg.cancel();
    });
    m_engine.set_jobs(0);
    // The flag is still up after the batch has returned. It is lowered on the next line, ahead of
    // the comparisons that could end the function early.
    QVERIFY(m_ffmpeg.is_cancelled());
    m_ffmpeg.reset_cancel();
    // The batch still counts as a success because one file was finished before the cancel,
    // although the message speaks of the cancellation.
    QVERIFY(result.success);
    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QCOMPARE(result.files_completed, 1);
    QCOMPARE(result.files_failed, 0);
    // The file that was interrupted and the one that never started.
    QCOMPARE(result.files_cancelled, 2);
    QCOMPARE(result.errors, QStringList{});
    QCOMPARE(result.output_path, dir.filePath(QStringLiteral("one.mp3")));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("two.mp3"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("three.mp3"))));
    QCOMPARE(temporaries(dir.path()), QStringList{});
}

void ConversionEngineTest::convert_batch_of_one_cancelled_ends_as_cancelled()
{
    QTemporaryDir dir;
    const QString input = fresh_copy(m_long_input, dir.path(), QStringLiteral("solo.flac"));
    // With nothing completed before the cancel, success is false, unlike in the test above, and
    // the only file counts as cancelled rather than failed.
    const ProcessingResult result =
        m_engine.convert_batch({input}, {}, [&](int, const QString &) { m_ffmpeg.cancel(); });
    m_ffmpeg.reset_cancel();
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QCOMPARE(result.files_failed, 0);
    QCOMPARE(result.files_cancelled, 1);
    QCOMPARE(result.errors, QStringList{});
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("solo.flac")});
}

void ConversionEngineTest::truncated_input_is_refused_by_the_output_check()
{
    // The FLAC header promises the whole length; half the file is gone, so
    // FFmpeg writes half the audio and the result must not replace anything.
    QTemporaryDir dir;
    const QString whole = make_tone(dir.path(), QStringLiteral("whole.flac"), 20.0, 440, 44100, 2);
    QVERIFY(!whole.isEmpty());
    QByteArray bytes = read_all(whole);
    const QString cut = dir.filePath(QStringLiteral("cut.flac"));
    // Keeps the first half of the bytes, header included, so the file still states 20 seconds but
    // holds roughly half of that.
    QVERIFY(write_all(cut, bytes.left(bytes.size() / 2)));
    QTemporaryDir out;
    // FFmpeg can end such a run without an error, so the refusal has to come from comparing
    // lengths. It is tried with formats that store their length in different ways.
    for (const AudioFormat format : {AudioFormat::MP3, AudioFormat::FLAC, AudioFormat::AAC}) {
        const ProcessingResult result =
            m_engine.convert_file(cut, {.output_format = format, .output_folder = out.path()});
        QVERIFY2(!result.success, qPrintable(audio_format_value(format)));
        QVERIFY2(result.message.startsWith(QStringLiteral("El resultado dura ")), qPrintable(result.message));
    }
    // The result was measured before it got its final name, so neither an output nor a temporary
    // file may be left.
    QCOMPARE(entries(out.path()), QStringList{});
}

void ConversionEngineTest::convert_batch_reports_folder_errors_for_every_file()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QVERIFY(write_all(blocker, "x"));
    const QString mp3 = m_tones.value(AudioFormat::MP3);
    // The folder cannot be created beneath a file. This concerns the whole batch, yet each input
    // gets its own error line, with the same message after its name.
    const ProcessingResult result =
        m_engine.convert_batch({m_wav, mp3}, {.output_folder = blocker + QStringLiteral("/o")});
    QVERIFY(!result.success);
    QCOMPARE(result.files_failed, 2);
    const QString message = QStringLiteral("No se pudo crear la carpeta de salida: ") + blocker + QStringLiteral("/o");
    QCOMPARE(result.errors, (QStringList{QStringLiteral("tone.wav: ") + message, path_name(mp3) + QStringLiteral(": ") + message}));

    // The output folder is the file itself: refused before any work.
    const ProcessingResult refused = m_engine.convert_batch({m_wav, mp3}, {.output_folder = blocker});
    QVERIFY(!refused.success);
    QCOMPARE(refused.files_failed, 2);
    // Differs from the message above: here the path exists and is a file, while there it could not
    // be created.
    const QString refusal = QStringLiteral("La carpeta de salida no es una carpeta sino un archivo: ") + blocker;
    QCOMPARE(refused.errors, (QStringList{QStringLiteral("tone.wav: ") + refusal, path_name(mp3) + QStringLiteral(": ") + refusal}));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("blocker")});
}

// ---------------------------------------------------------------- translation

void ConversionEngineTest::messages_are_translated_when_they_are_made_data()
{
    // {P} stands for the missing input's path. Its name has a number and a
    // word that a careless plural or argument step could change.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("spanish");
    QTest::addColumn<QString>("marked");
    QTest::newRow("missing input") << "missing" << "Archivo no encontrado: {P}" << "EN Archivo no encontrado: {P}";
    QTest::newRow("completion") << "convert" << "Conversión completada" << "EN Conversión completada";
    QTest::newRow("last progress report") << "progress" << "Completado" << "EN Completado";
    // Without a translator the source text appears as it is, with "(s)" after the noun. The
    // catalogue has a form per number, so 1 gives "archivo" and the row below "archivos".
    QTest::newRow("batch of one") << "batch of one" << "Se completaron 1 archivo(s)" << "EN Se completaron 1 archivo";
    QTest::newRow("batch of two") << "batch of two" << "Se completaron 2 archivo(s)" << "EN Se completaron 2 archivos";
    // Three texts are marked here: the summary, the line that joins name and message, and the
    // message inside it. The name "3 archivos.wav" has to pass through unchanged although it looks
    // like a count with a plural.
    QTest::newRow("batch with a failure")
        << "batch with a failure" << "Completados: 1, Fallidos: 1 | 3 archivos.wav: Archivo no encontrado: {P}"
        << "EN Completados: 1, Fallidos: 1 | EN 3 archivos.wav: EN Archivo no encontrado: {P}";
    QTest::newRow("merge") << "merge" << "Se unieron 2 archivo(s)" << "EN Se unieron 2 archivos";
}

// Performs the named operation in the folder and returns the text the user would see. The test
// calls it three times in one folder, so a repeat has to work: copies are renewed by fresh_copy
// and outputs may be overwritten.
QString ConversionEngineTest::message_of(const QString &operation, const QString &folder)
{
    // Never created. The path has to match the one that the test puts in place of {P}.
    const QString missing = QDir(folder).filePath(QStringLiteral("3 archivos.wav"));
    const QString present = fresh_copy(m_wav, folder, QStringLiteral("present.wav"));
    const QString other = fresh_copy(m_wav, folder, QStringLiteral("other.wav"));
    const ConversionSettings settings{.output_format = AudioFormat::FLAC, .output_folder = folder, .overwrite = true};
    if (operation == QLatin1String("missing"))
        return m_engine.convert_file(missing, settings).message;
    if (operation == QLatin1String("convert"))
        return m_engine.convert_file(present, settings).message;
    if (operation == QLatin1String("progress")) {
        QString last;
        // Each report replaces the one before, so the text of the final report is what remains;
        // the result itself is not needed.
        m_engine.convert_file(present, settings, [&](int, const QString &message) { last = message; });
        return last;
    }
    if (operation == QLatin1String("batch of one"))
        return m_engine.convert_batch({present}, settings).message;
    if (operation == QLatin1String("batch of two"))
        return m_engine.convert_batch({present, other}, settings).message;
    if (operation == QLatin1String("batch with a failure")) {
        const ProcessingResult result = m_engine.convert_batch({present, missing}, settings);
        // Summary and error lines are returned as one text, so a single comparison covers both.
        // With one failed file the slash never appears.
        return result.message + QStringLiteral(" | ") + result.errors.join(QLatin1Char('/'));
    }
    if (operation == QLatin1String("merge"))
        return m_engine
            .merge_audio({present, other},
                         {.output_format = AudioFormat::WAV, .output_path = QDir(folder).filePath(QStringLiteral("m.wav")),
                          .overwrite = true})
            .message;
    // A misspelt operation gives a text that no row expects, so it fails instead of passing
    // unnoticed.
    return QStringLiteral("unknown operation ") + operation;
}

void ConversionEngineTest::messages_are_translated_when_they_are_made()
{
    QFETCH(QString, operation);
    QFETCH(QString, spanish);
    QFETCH(QString, marked);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("3 archivos.wav"));
    // Both expectations are given the same path: file names must come out alike in either
    // language.
    spanish.replace(QStringLiteral("{P}"), missing);
    marked.replace(QStringLiteral("{P}"), missing);

    // Spanish, then the installed catalogue, then Spanish again: a text
    // fixed once, at start or on first use, fails one of the three.
    QCOMPARE(message_of(operation, dir.path()), spanish);
    {
        // Lives in a block of its own, so the catalogue is gone before the last run. The name
        // handed to it has to be the context under which the engine's texts are looked up.
        MarkingTranslator english("Engine");
        QVERIFY(QCoreApplication::installTranslator(&english));
        const QString translated = message_of(operation, dir.path());
        // Taken out before the comparison, because a failed QCOMPARE returns at once and would
        // skip this line.
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(translated, marked);
    }
    // Returning to Spanish shows that the translated text was not kept from the run before.
    QCOMPARE(message_of(operation, dir.path()), spanish);
}

// Supplies main with a QCoreApplication and no graphical parts, which is enough for processes and
// translators. The include after it is needed because the class with Q_OBJECT is defined in this
// source file, so its generated code has to be compiled here too.
QTEST_GUILESS_MAIN(ConversionEngineTest)
#include "test_conversion_engine.moc"
