/*
 * Checks the reading, writing and copying of audio tags, and the in-process measuring of rate,
 * channels and length, on real files generated by FFmpeg. initTestCase builds one short tone per
 * audio format and two cover pictures in a temporary folder; the tests then work on copies or on
 * files derived from those tones, so the shared originals stay as made. Most checks write through
 * write_tags or copy_tags, read back through read_tags and compare field by field, while FFprobe
 * and a hash of the undecoded audio packets give a second opinion that does not depend on the tag
 * code. A path travels as a plain string, and an empty one stands for a fixture that could not be
 * made.
 */
#include "core/tags/aac_config.h"
#include "core/tags/tags.h"
#include "support/media.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <unistd.h>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened. Callers that need
// to know the file was there test the result for emptiness or for its leading bytes.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns standard output only; the exit code and error output are not looked at. A program that
// does not start gives an empty string, and one still running after 60 seconds gives what it had
// printed so far.
QString capture(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// MD5 of the audio packets copied out without decoding: equal before and
// after a tag write means the audio stream was not touched.
QString audio_packets_md5(const QString &path)
{
    // Mapping 0:a leaves attached pictures out, since FFmpeg presents those as video streams, so
    // adding or replacing a cover cannot change the result. A run that prints nothing yields an
    // empty string, which is why tests check the first hash for emptiness before they rely on two
    // hashes being equal.
    return capture(real_tool(QStringLiteral("ffmpeg")),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-map"),
                    QStringLiteral("0:a"), QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
                    QStringLiteral("md5"), QStringLiteral("-")})
        .trimmed();
}

// The title as FFprobe sees it (format tags, else the audio stream's tags,
// where Ogg keeps its comments): shows that other readers find what we wrote.
QString ffprobe_title(const QString &path)
{
    // The output options strip section wrappers and key names, leaving the bare value that can be
    // compared with a title directly.
    const QString format_title =
        run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                          QStringLiteral("format_tags=title"), QStringLiteral("-of"),
                          QStringLiteral("default=noprint_wrappers=1:nokey=1"), path})
            .trimmed();
    // The stream is asked only when the container has no title. An empty final result therefore
    // means neither place has one, which is what the field-clearing test relies on.
    if (!format_title.isEmpty())
        return format_title;
    return run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                             QStringLiteral("a:0"), QStringLiteral("-show_entries"),
                             QStringLiteral("stream_tags=title"), QStringLiteral("-of"),
                             QStringLiteral("default=noprint_wrappers=1:nokey=1"), path})
        .trimmed();
}

// Depends on the line layout of stream_summary: a line ending in ",1" is taken as an attached
// picture. If that helper puts another value last, the count here changes meaning.
int attached_picture_count(const QString &path)
{
    int count = 0;
    for (const QString &line : stream_summary(path))
        count += line.endsWith(QLatin1String(",1")) ? 1 : 0;
    return count;
}

// A FLAC picture block as Ogg files carry it (base64 in METADATA_BLOCK_PICTURE).
QByteArray flac_picture_block(const QByteArray &picture, const QByteArray &mime)
{
    // The FLAC layout is a fixed sequence in which each text or data part is preceded by its
    // length, so the order of the calls below is the format itself. Moving one shifts everything a
    // reader takes after it.
    QByteArray block;
    // Every number in the block is 32 bits, high byte first, whatever the machine's own order. The
    // length of "image/jpeg", 10, is appended as the bytes 00 00 00 0a.
    const auto put = [&block](quint32 value) {
        char bytes[4];
        qToBigEndian(value, bytes);
        block.append(bytes, 4);
    };
    put(3);  // front cover
    put(static_cast<quint32>(mime.size()));
    block.append(mime);
    put(0);  // no description
    // Width, height, bits per pixel and number of palette colours, in that order; 0 in the last
    // means the picture has no palette. All four have to be present even where a reader takes the
    // size from the picture data.
    put(64);
    put(64);
    put(24);
    put(0);
    put(static_cast<quint32>(picture.size()));
    block.append(picture);
    return block;
}

// Turns a whole TagSet into an edit that sets all eight text fields. Fields that are empty in the
// set are passed as empty text, which asks for clearing, and not as unset, which would ask for the
// old value to be kept.
TagEdit edit_all(const TagSet &values)
{
    TagEdit edit{.title = values.title,
                 .artist = values.artist,
                 .album = values.album,
                 .album_artist = values.album_artist,
                 .year = values.year,
                 .track = values.track,
                 .genre = values.genre,
                 .comment = values.comment};
    // Without a cover in the set, cover_edit keeps its default and no removal is requested.
    // Replace and the picture have to be set together.
    if (values.cover) {
        edit.cover_edit = CoverEdit::Replace;
        edit.cover = *values.cover;
    }
    return edit;
}

// Field-by-field comparison with a message naming the field that differs.
QString differences(const TagSet &expected, const TagSet &actual)
{
    // An empty result means equal, so tests assert isEmpty() and print the same string on failure.
    // Covers are compared by presence, then bytes, then MIME type; the picture type is not
    // compared here and has its own check in the front cover test.
    QStringList out;
    // All three values go into a single arg() call, which substitutes them in one pass. With
    // chained calls, a tag text that itself contains "%2" would be taken for a placeholder. A
    // title read as "b" where "a" was wanted gives: title: expected 'a', got 'b'.
    const auto field = [&out](const char *name, const QString &want, const QString &got) {
        if (want != got)
            out << QStringLiteral("%1: expected '%2', got '%3'").arg(QLatin1String(name), want, got);
    };
    field("title", expected.title, actual.title);
    field("artist", expected.artist, actual.artist);
    field("album", expected.album, actual.album);
    field("album_artist", expected.album_artist, actual.album_artist);
    field("year", expected.year, actual.year);
    field("track", expected.track, actual.track);
    field("genre", expected.genre, actual.genre);
    field("comment", expected.comment, actual.comment);
    // Presence has to be compared first: once this branch is passed, both sides have a cover or
    // neither has, so testing the expected side is enough before both are dereferenced below.
    if (expected.cover.has_value() != actual.cover.has_value())
        out << QStringLiteral("cover: expected %1, got %2")
                   .arg(expected.cover ? QStringLiteral("a cover") : QStringLiteral("none"),
                        actual.cover ? QStringLiteral("a cover") : QStringLiteral("none"));
    else if (expected.cover && expected.cover->data != actual.cover->data)
        out << QStringLiteral("cover: bytes differ (%1 expected, %2 read)")
                   .arg(expected.cover->data.size())
                   .arg(actual.cover->data.size());
    else if (expected.cover && expected.cover->mime_type != actual.cover->mime_type)
        out << QStringLiteral("cover: mime '%1', expected '%2'")
                   .arg(actual.cover->mime_type, expected.cover->mime_type);
    return out.join(QStringLiteral("; "));
}

}  // namespace

// Qt Test calls the private slots in order of declaration, with initTestCase first. A slot ending
// in _data fills a table, and the slot of the same name without the suffix runs once per row and
// picks up its values with QFETCH. The private helpers are not slots, so they are not run as
// tests. All rows share one object, so the folder, the tones and the copy counter live for the
// whole run.
class TestTags final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A failure here stops the run before any test, so the tests can take the tones and covers for
    // granted.
    void initTestCase();

    void read_audio_properties_matches_ffprobe_data();
    void read_audio_properties_matches_ffprobe();
    void has_tags_to_carry_sees_tags_and_covers_only_data();
    void has_tags_to_carry_sees_tags_and_covers_only();
    void read_audio_properties_refuses_what_it_cannot_measure_data();
    void read_audio_properties_refuses_what_it_cannot_measure();
    void aac_configuration_names_rate_and_channels_data();
    void aac_configuration_names_rate_and_channels();

    void write_tags_round_trips_every_field_and_cover_data();
    void write_tags_round_trips_every_field_and_cover();
    void write_tags_clears_a_field_and_removes_the_cover_data();
    void write_tags_clears_a_field_and_removes_the_cover();
    void write_tags_keeps_an_existing_ogg_cover_unless_removed_data();
    void write_tags_keeps_an_existing_ogg_cover_unless_removed();
    void write_tags_refuses_a_cover_where_the_format_has_none_data();
    void write_tags_refuses_a_cover_where_the_format_has_none();
    void non_latin_text_round_trips_data();
    void non_latin_text_round_trips();
    void read_tags_finds_what_ffmpeg_wrote_data();
    void read_tags_finds_what_ffmpeg_wrote();
    void write_tags_keeps_fields_it_was_not_asked_to_change_data();
    void write_tags_keeps_fields_it_was_not_asked_to_change();
    void copy_tags_maps_fields_between_formats_data();
    void copy_tags_maps_fields_between_formats();
    void write_tags_replaces_the_front_cover_and_keeps_other_pictures_data();
    void write_tags_replaces_the_front_cover_and_keeps_other_pictures();
    void mp3_write_keeps_id3v2_version_and_updates_id3v1();
    void fields_the_id3v2_tag_lacks_are_read_from_id3v1();
    void m4a_track_with_leading_zero_is_not_a_mismatch();
    void write_tags_moves_a_large_file_intact_data();
    void write_tags_moves_a_large_file_intact();
    void copy_tags_carries_mp3_tags_and_cover_into_each_format_data();
    void copy_tags_carries_mp3_tags_and_cover_into_each_format();
    void write_tags_reports_a_full_disk();
    void unreadable_files_give_a_clean_error_data();
    void unreadable_files_give_a_clean_error();

private:
    // A fresh copy of the untagged tone of `format`, owned by the test.
    QString fresh_copy(AudioFormat format, const QString &tag);
    // Declares the single column "format" and adds the rows for it. It is for tests that need no
    // other column; those with more columns build their own table.
    void add_format_rows();
    // The tone of `format` with the eight fields written by FFmpeg, as the
    // engine's conversions tag their outputs.
    QString ffmpeg_tagged(AudioFormat format, const QString &tag, const QStringList &extra_args = {});
    // The values that ffmpeg_tagged writes, as they should read back for that format. The two
    // lists are kept separately and have to be changed together.
    static TagSet ffmpeg_tags(AudioFormat format);
    // The MP3 tone without an ID3v2 tag and with an ID3v1 tag appended.
    QString id3v1_only_mp3();

    // Holds all files of the run and removes them when the object is destroyed. File names
    // therefore have to be unique across tests, or be rewritten from scratch by each test that
    // uses them.
    QTemporaryDir m_dir;
    // One tone per format, filled by initTestCase. Tests copy these or use them as FFmpeg input
    // and do not write to them, because later rows start from the same files.
    QHash<AudioFormat, QString> m_tones;
    // Finished FFmpeg outputs, keyed by format name plus extra options. Like the tones, they are
    // only ever copied from.
    QHash<QString, QString> m_ffmpeg_tagged;
    // Bytes of cover.jpg and cover.png in the folder. Two different picture types make it possible
    // to see that a replacement changed both the data and the MIME type.
    QByteArray m_jpeg;
    QByteArray m_png;
    // Raised for each generated name. Rows of one test share the same tag text, and QFile::copy
    // refuses to overwrite an existing file, so the number is what keeps the names apart.
    int m_copies = 0;
};

void TestTags::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString folder = m_dir.path();
    const QStringList ogg_args{QStringLiteral("-c:a"), QStringLiteral("libvorbis")};
    const QStringList opus_args{QStringLiteral("-c:a"), QStringLiteral("libopus")};
    // Two formats need their encoder named. Opus also needs its own rate, because libopus takes
    // 48000 Hz but not 44100 Hz.
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        const QString name = QStringLiteral("tone") + format_extension(format);
        const bool opus = format == AudioFormat::OPUS;
        const QString path = make_tone(folder, name, 1.0, 440, opus ? 48000 : 44100, 2,
                                       format == AudioFormat::OGG ? ogg_args
                                       : opus                     ? opus_args
                                                                  : QStringList());
        // make_tone reports failure as an empty path. Stopping here names the format that FFmpeg
        // could not produce, instead of leaving a gap in m_tones that shows up later as a failed
        // copy.
        QVERIFY2(!path.isEmpty(), qPrintable(name));
        m_tones.insert(format, path);
    }
    m_jpeg = file_bytes(make_cover_jpeg(folder, QStringLiteral("cover.jpg")));
    // Tests the JPEG start marker, which also catches a cover that was not made, since file_bytes
    // then returns nothing.
    QVERIFY(m_jpeg.startsWith("\xFF\xD8"));
    const QString png = QDir(folder).filePath(QStringLiteral("cover.png"));
    // run_ffmpeg_tool returns the error text, so comparing with an empty string asserts success
    // and shows FFmpeg's message when it fails. The same pattern is used for write_tags and
    // copy_tags throughout.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc=size=32x32:rate=1"), QStringLiteral("-frames:v"),
                              QStringLiteral("1"), png}),
             QString());
    m_png = file_bytes(png);
    QVERIFY(m_png.startsWith("\x89PNG"));
}

void TestTags::read_audio_properties_matches_ffprobe_data()
{
    // Rate, channels and codec only steer how the tone is made. The expected values come from
    // FFprobe reading the finished file, not from these columns.
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("codec");
    const QStringList vorbis{QStringLiteral("-c:a"), QStringLiteral("libvorbis")};
    const QStringList opus{QStringLiteral("-c:a"), QStringLiteral("libopus")};
    QTest::newRow("mp3") << AudioFormat::MP3 << 44100 << 2 << QStringList{};
    QTest::newRow("mp3 mono 22.05 kHz") << AudioFormat::MP3 << 22050 << 1 << QStringList{};
    QTest::newRow("wav") << AudioFormat::WAV << 48000 << 2 << QStringList{};
    QTest::newRow("flac") << AudioFormat::FLAC << 96000 << 1 << QStringList{};
    QTest::newRow("m4a") << AudioFormat::M4A << 44100 << 2 << QStringList{};
    // The MP4 sample entry FFmpeg writes says 2 channels whatever the track holds.
    QTest::newRow("m4a mono 22.05 kHz") << AudioFormat::M4A << 22050 << 1 << QStringList{};
    // The channel counts above two exercise layouts where the number in the AAC configuration and
    // the number of channels can part ways: configuration 7 stands for 8 channels.
    QTest::newRow("m4a 5.1") << AudioFormat::M4A << 48000 << 6 << QStringList{};
    QTest::newRow("m4a 7.1") << AudioFormat::M4A << 48000 << 8 << QStringList{};
    QTest::newRow("ogg") << AudioFormat::OGG << 44100 << 2 << vorbis;
    QTest::newRow("opus") << AudioFormat::OPUS << 48000 << 2 << opus;
    QTest::newRow("aac") << AudioFormat::AAC << 44100 << 2 << QStringList{};
}

void TestTags::read_audio_properties_matches_ffprobe()
{
    // The in-process read stands in for FFprobe before and after each run:
    // its length must agree to a tenth of a second. Raw AAC has no length in
    // any header, so it is left to FFprobe.
    QFETCH(AudioFormat, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QStringList, codec);
    // Format, rate and channel count together make the name unique among the rows. For the first
    // row the placeholders turn into measured-44100-2 followed by the extension. The length of 7.3
    // seconds is deliberately not whole: a reader that rounded to 7 would be off by 0.3 and miss
    // the 0.1 limit used below.
    const QString path = make_tone(m_dir.path(), QStringLiteral("measured-%1-%2%3").arg(rate).arg(channels).arg(
                                                      format_extension(format)),
                                   7.3, 440, rate, channels, codec);
    QVERIFY(!path.isEmpty());
    const std::optional<AudioProperties> read = read_audio_properties(path);
    // Here the right answer is no answer. An estimate would fail the test, even a close one,
    // because the caller needs the empty result to know that it must ask FFprobe.
    if (format == AudioFormat::AAC) {
        QVERIFY(!read.has_value());
        return;
    }
    QVERIFY(read.has_value());
    const double probed = probe_duration(path);
    QVERIFY2(qAbs(read->duration - probed) < 0.1,
             qPrintable(QStringLiteral("in-process %1 s, FFprobe %2 s").arg(read->duration).arg(probed)));
    // Both numbers are compared exactly; the tolerance applies to the length only.
    QCOMPARE(read->sample_rate, audio_stream_value(path, QStringLiteral("sample_rate")).toInt());
    QCOMPARE(read->channels, audio_stream_value(path, QStringLiteral("channels")).toInt());
}

void TestTags::has_tags_to_carry_sees_tags_and_covers_only_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<int>("edit");  // 0 none, 1 a comment, 2 a cover
    QTest::addColumn<bool>("expected");
    // Each format gets a row without any edit that expects false, which proves the later true
    // results come from the edit and not from what the encoder left in the file.
    for (AudioFormat format : {AudioFormat::MP3, AudioFormat::WAV, AudioFormat::FLAC, AudioFormat::OGG}) {
        const QByteArray name = audio_format_value(format).toLatin1();
        QTest::newRow(QByteArray(name + " as FFmpeg wrote it").constData()) << format << 0 << false;
        QTest::newRow(QByteArray(name + " with a comment").constData()) << format << 1 << true;
        // Asking format_supports_cover keeps out rows whose cover write would be refused before
        // has_tags_to_carry is even reached, as happens with WAV.
        if (format_supports_cover(format))
            QTest::newRow(QByteArray(name + " with a cover only").constData()) << format << 2 << true;
    }
}

void TestTags::has_tags_to_carry_sees_tags_and_covers_only()
{
    // The encoder's name FFmpeg writes is not worth a copy of the file.
    QFETCH(AudioFormat, format);
    QFETCH(int, edit);
    QFETCH(bool, expected);
    const QString path = fresh_copy(format, QStringLiteral("carry"));
    // The write must succeed before the answer means anything. With edit 0 neither branch runs and
    // the file stays as FFmpeg made it.
    if (edit == 1)
        QCOMPARE(write_tags(path, TagEdit{.comment = QStringLiteral("kept")}), QString());
    else if (edit == 2)
        QCOMPARE(write_tags(path, TagEdit{.cover_edit = CoverEdit::Replace, .cover = TagCover{.data = m_jpeg}}),
                 QString());
    QCOMPARE(has_tags_to_carry(path), expected);
}

void TestTags::read_audio_properties_refuses_what_it_cannot_measure_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // empty: the WAV tone's bytes
    QTest::newRow("wave data named .mp3") << QStringLiteral("wave.mp3") << QByteArray();
    QTest::newRow("text named .flac") << QStringLiteral("text.flac") << QByteArray("not audio at all\n");
    QTest::newRow("text named .mp3") << QStringLiteral("text.mp3") << QByteArray(4096, 'x');
    // Also an empty array, like the first row. The test tells the two apart by the file name, so
    // this file really is written with no bytes.
    QTest::newRow("empty .ogg") << QStringLiteral("empty.ogg") << QByteArray("");
    QTest::newRow("video container") << QStringLiteral("clip.mkv") << QByteArray("\x1a\x45\xdf\xa3");
}

void TestTags::read_audio_properties_refuses_what_it_cannot_measure()
{
    // A wrong answer would be worse than none: the caller then asks FFprobe.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = QDir(m_dir.path()).filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Only a name starting with "wave" has its empty bytes replaced by the WAV tone. That row is
    // valid audio under the wrong extension, while the others hold no usable audio at all.
    file.write(bytes.isEmpty() && name.startsWith(QLatin1String("wave")) ? file_bytes(m_tones.value(AudioFormat::WAV))
                                                                         : bytes);
    // QFile buffers what is written, so the file has to be closed before it is read again through
    // its path.
    file.close();
    QVERIFY(!read_audio_properties(path).has_value());
}

void TestTags::aac_configuration_names_rate_and_channels_data()
{
    // Configurations FFmpeg's encoder does not write, as bit fields:
    // object type (5 bits), rate index (4) or 15 and a rate (24), channel
    // configuration (4), then three GASpecificConfig flags.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rate");      // 0: the configuration does not say
    QTest::addColumn<int>("channels");
    // Worked through: 12 10 is 00010 0100 0010 000 in bits. Object type 2 is LC, rate index 4 is
    // 44100 Hz, channel configuration 2 is stereo, and the three flags are zero.
    QTest::newRow("LC 44.1 kHz stereo") << QByteArray::fromHex("1210") << 44100 << 2;
    // The first two bytes read 00010 0011 0110 000: LC, index 3 for 48000 Hz, six channels. What
    // follows is the backward-compatible extension: the 11-bit sync word 0x2b7, type 5 for SBR,
    // then a presence bit of 0. Since SBR is ruled out, the plain rate holds and the configuration
    // can be answered.
    QTest::newRow("LC 48 kHz 5.1, SBR marked absent") << QByteArray::fromHex("11b056e500") << 48000 << 6;
    // Bits 00010 0011 0111 000. Configuration 7 is the one value here that is not itself the
    // channel count, so passing the field straight through would give 7 instead of 8.
    QTest::newRow("LC 7.1 is eight channels") << QByteArray::fromHex("11b8") << 48000 << 8;
    // Rate index 15 says that the next 24 bits are the rate itself: 0x0093a8 is 37800. The channel
    // field comes after those bits, so a parser that did not skip them would read the channels
    // from the wrong place.
    QTest::newRow("LC at a rate given outright") << QByteArray::fromHex("178049d410") << 37800 << 2;
    // The channel field is 0, which means that the layout is described later in the stream data.
    // The rate alone would be readable, but the result is all or nothing, so no value is expected.
    QTest::newRow("channels in a program config element") << QByteArray::fromHex("1180") << 0 << 0;
    // Object type 5 puts SBR first: index 7 for 22050 Hz, two channels, then extension index 4 for
    // 44100 Hz, with LC beneath. The first rate is not the one that is played, hence no answer is
    // expected.
    QTest::newRow("HE-AAC: SBR doubles the rate") << QByteArray::fromHex("2b920800") << 0 << 0;
    // The same sync word and type 5 as in the 5.1 row, but with the presence bit set to 1. A
    // parser that stopped after the first two bytes would report 22050 Hz here.
    QTest::newRow("LC with SBR marked present") << QByteArray::fromHex("139056e5c0") << 0 << 0;
    // Object type 29 is parametric stereo. The channel field says 1 while decoding gives two
    // channels, so neither the rate nor the channel count can be taken as it stands.
    QTest::newRow("HE-AAC v2: parametric stereo from mono") << QByteArray::fromHex("eb098800") << 0 << 0;
    // Eight bits cover the object type and three of the four bits of the rate index, so reading
    // must stop at the end of the data.
    QTest::newRow("cut short") << QByteArray::fromHex("12") << 0 << 0;
}

void TestTags::aac_configuration_names_rate_and_channels()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, channels);
    const std::optional<AacConfig> config = parse_audio_specific_config(bytes);
    // A rate of 0 in the table stands for "no result", so this one comparison covers both the
    // accepted and the refused rows. The values are looked at only when there is a result.
    QCOMPARE(config.has_value(), rate > 0);
    if (config) {
        QCOMPARE(config->sample_rate, rate);
        QCOMPARE(config->channels, channels);
    }
}

QString TestTags::fresh_copy(AudioFormat format, const QString &tag)
{
    // The counter goes into the name, as in all-1.mp3, so rows of the same test do not meet each
    // other's files.
    const QString path =
        QDir(m_dir.path()).filePath(QStringLiteral("%1-%2%3").arg(tag).arg(++m_copies).arg(format_extension(format)));
    // An empty path reports the failure; reading or writing tags at that path then fails in the
    // calling test.
    if (!QFile::copy(m_tones.value(format), path))
        return {};
    return path;
}

TagSet TestTags::ffmpeg_tags(AudioFormat format)
{
    // The cover is left unset, because ffmpeg_tagged attaches none. A cover found in such a file
    // would show up as a difference.
    TagSet tags{.title = QStringLiteral("Título"),
                .artist = QStringLiteral("Artista"),
                .album = QStringLiteral("Álbum"),
                .album_artist = QStringLiteral("Del álbum"),
                .year = QStringLiteral("2001"),
                .track = QStringLiteral("4"),
                .genre = QStringLiteral("Rock"),
                .comment = QStringLiteral("Nota")};
    // FFmpeg writes WAV tags as RIFF INFO only, which has no album artist.
    if (format == AudioFormat::WAV)
        tags.album_artist.clear();
    return tags;
}

QString TestTags::ffmpeg_tagged(AudioFormat format, const QString &tag, const QStringList &extra_args)
{
    const QString path =
        QDir(m_dir.path())
            .filePath(QStringLiteral("ffmpeg-%1-%2%3").arg(tag).arg(++m_copies).arg(format_extension(format)));
    // Copying the stream avoids encoding again; only the tags are new.
    QStringList args{QStringLiteral("-i"), m_tones.value(format), QStringLiteral("-c"), QStringLiteral("copy")};
    // Ogg keeps its comments in the stream; FFmpeg writes those from the stream's metadata.
    const QString option = format == AudioFormat::OGG || format == AudioFormat::OPUS ? QStringLiteral("-metadata:s:a:0")
                                                                                     : QStringLiteral("-metadata");
    // These are FFmpeg's own key names, which it translates for each container; the year goes in
    // as "date". The values repeat those in ffmpeg_tags.
    const QList<std::pair<QString, QString>> tags{{QStringLiteral("title"), QStringLiteral("Título")},
                                                  {QStringLiteral("artist"), QStringLiteral("Artista")},
                                                  {QStringLiteral("album"), QStringLiteral("Álbum")},
                                                  {QStringLiteral("album_artist"), QStringLiteral("Del álbum")},
                                                  {QStringLiteral("date"), QStringLiteral("2001")},
                                                  {QStringLiteral("track"), QStringLiteral("4")},
                                                  {QStringLiteral("genre"), QStringLiteral("Rock")},
                                                  {QStringLiteral("comment"), QStringLiteral("Nota")}};
    // Each pair becomes two arguments, the option and "key=value". They go in front of the output
    // name because FFmpeg applies options to the next file on its command line.
    for (const auto &[key, value] : tags)
        args << option << key + QLatin1Char('=') + value;
    // Raw AAC has no container to hold tags, and FFmpeg's ADTS writer adds an ID3v2 tag in front
    // only when asked.
    if (format == AudioFormat::AAC)
        args << QStringLiteral("-write_id3v2") << QStringLiteral("1");
    // FFmpeg runs once per format and option set; each caller gets its own copy.
    const QString key = audio_format_value(format) + extra_args.join(QLatin1Char(' '));
    // The caller's tag is not part of the key: it names the copy and not the content. Calls with
    // the same format and options therefore share one FFmpeg run.
    if (!m_ffmpeg_tagged.contains(key)) {
        const QString made =
            QDir(m_dir.path())
                .filePath(QStringLiteral("ffmpeg-made-%1%2").arg(m_ffmpeg_tagged.size()).arg(format_extension(format)));
        args << extra_args << made;
        const QString error = run_ffmpeg_tool(args);
        // The path is stored only after a successful run, so a failure is not remembered and the
        // next caller tries again.
        if (!error.isEmpty()) {
            qWarning() << error;
            return {};
        }
        m_ffmpeg_tagged.insert(key, made);
    }
    // Callers write to the file they receive, so they are handed a copy; a change to the stored
    // one would leak into every later test with the same key.
    return QFile::copy(m_ffmpeg_tagged.value(key), path) ? path : QString();
}

// Builds the tag by hand, byte for byte, so the content of an ID3v1 tag is known exactly. It holds
// the same values as ffmpeg_tags except the album artist, for which ID3v1 has no field.
QString TestTags::id3v1_only_mp3()
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("id3v1-%1.mp3").arg(++m_copies));
    // Dropping the metadata and setting the ID3v2 version to 0 makes FFmpeg write a bare MP3
    // without a tag in front.
    if (!run_ffmpeg_tool({QStringLiteral("-i"), m_tones.value(AudioFormat::MP3), QStringLiteral("-c"),
                          QStringLiteral("copy"), QStringLiteral("-map_metadata"), QStringLiteral("-1"),
                          QStringLiteral("-id3v2_version"), QStringLiteral("0"), path})
             .isEmpty())
        return {};
    // Pads with zero bytes and also cuts text that is too long, so each field has exactly its
    // fixed width. ID3v1 has no lengths or separators, and one field of the wrong size would shift
    // all those after it.
    const auto field = [](const QByteArray &text, int size) { return text.leftJustified(size, '\0', true); };
    QByteArray tag = "TAG";
    // The text is Latin-1, one byte per character: "Título" takes 6 of the 30 bytes, where UTF-8
    // would take 7.
    tag += field(QStringLiteral("Título").toLatin1(), 30);
    tag += field("Artista", 30);
    tag += field(QStringLiteral("Álbum").toLatin1(), 30);
    tag += field("2001", 4);
    // The comment has 28 bytes instead of 30. The last two are given to a zero byte and the track
    // number, and it is the zero that tells a reader a track number follows.
    tag += field("Nota", 28);
    tag += '\0';
    tag += '\4';    // track
    tag += '\x11';  // genre 17: Rock
    // Confirms that no ID3v2 tag is present. With one, the fields could be read from there and the
    // test would no longer show that ID3v1 is used.
    const QByteArray audio = file_bytes(path);
    if (audio.isEmpty() || audio.startsWith("ID3"))
        return {};
    // The tag must be the last 128 bytes of the file, hence appending. The size adds up as 3 + 30
    // + 30 + 30 + 4 + 28 + 1 + 1 + 1 = 128. The file is flushed and closed when this function
    // returns.
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(tag) != 128)
        return {};
    return path;
}

void TestTags::add_format_rows()
{
    // Rows take their name from audio_format_value, so a new entry in ALL_AUDIO_FORMATS joins
    // every test that calls this without further change.
    QTest::addColumn<AudioFormat>("format");
    for (AudioFormat format : ALL_AUDIO_FORMATS)
        QTest::newRow(qPrintable(audio_format_value(format))) << format;
}

void TestTags::write_tags_round_trips_every_field_and_cover_data()
{
    add_format_rows();
}

void TestTags::write_tags_round_trips_every_field_and_cover()
{
    QFETCH(AudioFormat, format);
    const QString path = fresh_copy(format, QStringLiteral("all"));
    QVERIFY(!path.isEmpty());
    // Taken before the first write, so the later hashes are measured against the untouched tone.
    // The check for emptiness rules out two failed runs comparing as equal.
    const QString audio_before = audio_packets_md5(path);
    QVERIFY(!audio_before.isEmpty());

    // The track has a total, "3/12", so a format that stores number and total apart has to put
    // them together again on reading.
    TagSet wanted{.title = QStringLiteral("Primera luz"),
                  .artist = QStringLiteral("Orquesta de Prueba"),
                  .album = QStringLiteral("Tonos puros"),
                  .album_artist = QStringLiteral("Varios intérpretes"),
                  .year = QStringLiteral("2024"),
                  .track = QStringLiteral("3/12"),
                  .genre = QStringLiteral("Ambient"),
                  .comment = QStringLiteral("Grabado a 440 Hz")};
    // The expected MIME type is spelled out because differences compares it as well as the bytes.
    if (format_supports_cover(format))
        wanted.cover = TagCover{.data = m_jpeg, .mime_type = QStringLiteral("image/jpeg")};

    QCOMPARE(write_tags(path, edit_all(wanted)), QString());
    const TagReadResult read = read_tags(path);
    QVERIFY2(read.tags, qPrintable(read.error));
    QVERIFY2(differences(wanted, *read.tags).isEmpty(), qPrintable(differences(wanted, *read.tags)));
    // Reading back with the same library could hide an error made in both directions; FFprobe
    // finds the title on its own.
    QCOMPARE(ffprobe_title(path), wanted.title);
    QCOMPARE(audio_packets_md5(path), audio_before);

    // The rest of the test concerns covers, which the remaining formats cannot hold.
    if (!format_supports_cover(format))
        return;
    // Replacing puts the new picture in the old one's place instead of adding a second.
    TagEdit replace{.cover_edit = CoverEdit::Replace, .cover = TagCover{.data = m_png}};
    QCOMPARE(write_tags(path, replace), QString());
    const TagReadResult replaced = read_tags(path);
    QVERIFY(replaced.tags && replaced.tags->cover);
    QVERIFY(replaced.tags->cover->data == m_png);
    // The edit gave picture bytes and no MIME type, so the type read back has to follow from the
    // data. Keeping the old cover's image/jpeg would fail here.
    QCOMPARE(replaced.tags->cover->mime_type, QStringLiteral("image/png"));
    QCOMPARE(replaced.tags->title, wanted.title);
    // Limited to the three formats listed. For the others the single cover is checked through
    // read_tags alone.
    if (format == AudioFormat::MP3 || format == AudioFormat::FLAC || format == AudioFormat::M4A)
        QCOMPARE(attached_picture_count(path), 1);
    QCOMPARE(audio_packets_md5(path), audio_before);
}

void TestTags::write_tags_clears_a_field_and_removes_the_cover_data()
{
    add_format_rows();
}

void TestTags::write_tags_clears_a_field_and_removes_the_cover()
{
    QFETCH(AudioFormat, format);
    const QString path = fresh_copy(format, QStringLiteral("clear"));
    // Album artist, year and track stay empty here. edit_all sends them as empty text, and they
    // must read back empty as well.
    TagSet wanted{.title = QStringLiteral("Borrar"),
                  .artist = QStringLiteral("Queda"),
                  .album = QStringLiteral("Queda también"),
                  .genre = QStringLiteral("Jazz"),
                  .comment = QStringLiteral("Se irá")};
    if (format_supports_cover(format))
        wanted.cover = TagCover{.data = m_jpeg};
    QCOMPARE(write_tags(path, edit_all(wanted)), QString());

    // Empty text clears; untouched fields keep their values.
    QCOMPARE(write_tags(path, TagEdit{.title = QString(), .comment = QString(), .cover_edit = CoverEdit::Remove}),
             QString());
    const TagReadResult read = read_tags(path);
    QVERIFY2(read.tags, qPrintable(read.error));
    // Starts from what was written and takes away only what the second edit cleared, so a lost
    // artist, album or genre shows up as a difference.
    TagSet expected = wanted;
    expected.title.clear();
    expected.comment.clear();
    expected.cover.reset();
    QVERIFY2(differences(expected, *read.tags).isEmpty(), qPrintable(differences(expected, *read.tags)));
    // Empty only if both the container and the audio stream have no title, so a leftover in either
    // place is caught.
    QCOMPARE(ffprobe_title(path), QString());
    if (format == AudioFormat::MP3 || format == AudioFormat::FLAC || format == AudioFormat::M4A)
        QCOMPARE(attached_picture_count(path), 0);
}

void TestTags::write_tags_keeps_an_existing_ogg_cover_unless_removed_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::newRow("ogg") << AudioFormat::OGG;
    QTest::newRow("opus") << AudioFormat::OPUS;
}

void TestTags::write_tags_keeps_an_existing_ogg_cover_unless_removed()
{
    QFETCH(AudioFormat, format);
    // The cover is put there by FFmpeg, as a base64 METADATA_BLOCK_PICTURE
    // comment, so the fixture does not depend on the code under test.
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("covered") + format_extension(format));
    // FFmpeg passes the comment through as text, so the picture block has to be complete and
    // base64-encoded before it is handed over.
    const QByteArray block = flac_picture_block(m_jpeg, "image/jpeg");
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-i"), m_tones.value(format), QStringLiteral("-c"), QStringLiteral("copy"),
                              QStringLiteral("-metadata:s:a:0"), QStringLiteral("TITLE=Antes"),
                              QStringLiteral("-metadata:s:a:0"),
                              QStringLiteral("METADATA_BLOCK_PICTURE=") + QString::fromLatin1(block.toBase64()), path}),
             QString());
    // Establishes that the cover is readable before anything is written. Without this, a cover
    // missing after the write could not be blamed on the write.
    const TagReadResult before = read_tags(path);
    QVERIFY2(before.tags, qPrintable(before.error));
    QCOMPARE(before.tags->title, QStringLiteral("Antes"));
    QVERIFY2(before.tags->cover, "the picture FFmpeg wrote is not read as the cover");
    QVERIFY(before.tags->cover->data == m_jpeg);
    const QString audio_before = audio_packets_md5(path);

    // The edit touches one field that exists and one that does not. The cover is stored among the
    // same comments, so rewriting them has to carry it along.
    QCOMPARE(write_tags(path, TagEdit{.title = QStringLiteral("Después"), .genre = QStringLiteral("Folk")}), QString());
    const TagReadResult after = read_tags(path);
    QVERIFY(after.tags);
    QCOMPARE(after.tags->title, QStringLiteral("Después"));
    QCOMPARE(after.tags->genre, QStringLiteral("Folk"));
    QVERIFY2(after.tags->cover, "writing tags dropped the cover");
    QVERIFY(after.tags->cover->data == m_jpeg);
    QCOMPARE(after.tags->cover->mime_type, QStringLiteral("image/jpeg"));
    QCOMPARE(audio_packets_md5(path), audio_before);

    // The title from the previous write must remain, which shows that removal takes out the
    // picture comment and not the whole set.
    QCOMPARE(write_tags(path, TagEdit{.cover_edit = CoverEdit::Remove}), QString());
    const TagReadResult removed = read_tags(path);
    QVERIFY(removed.tags);
    QVERIFY(!removed.tags->cover);
    QCOMPARE(removed.tags->title, QStringLiteral("Después"));
}

void TestTags::write_tags_refuses_a_cover_where_the_format_has_none_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::newRow("wav") << AudioFormat::WAV;
    QTest::newRow("aac") << AudioFormat::AAC;
}

void TestTags::write_tags_refuses_a_cover_where_the_format_has_none()
{
    QFETCH(AudioFormat, format);
    // Checks the rows themselves: if one of these formats gains cover support, the test stops here
    // instead of failing on the refusal.
    QVERIFY(!format_supports_cover(format));
    const QString path = fresh_copy(format, QStringLiteral("nocover"));
    const QByteArray before = file_bytes(path);
    // The edit also sets a title that the format could store. The bytes are compared afterwards,
    // so the edit has to be refused as a whole and not written in part.
    const QString error = write_tags(
        path,
        TagEdit{.title = QStringLiteral("x"), .cover_edit = CoverEdit::Replace, .cover = TagCover{.data = m_jpeg}});
    QVERIFY(!error.isEmpty());
    QVERIFY2(file_bytes(path) == before, "a refused write changed the file");
    // Removing a cover that cannot exist is no error.
    QCOMPARE(write_tags(path, TagEdit{.title = QStringLiteral("y"), .cover_edit = CoverEdit::Remove}), QString());
    // The title sent along with the removal has to be written, so the removal request must be
    // ignored here and not turn the edit into a no-op.
    QCOMPARE(read_tags(path).tags->title, QStringLiteral("y"));
}

void TestTags::non_latin_text_round_trips_data()
{
    add_format_rows();
}

void TestTags::non_latin_text_round_trips()
{
    QFETCH(AudioFormat, format);
    const QString path = fresh_copy(format, QStringLiteral("utf"));
    // The emoji lie outside the 16-bit range and need two units in UTF-16 and four bytes in UTF-8.
    // Cyrillic, Japanese, Greek and Hebrew do not fit in Latin-1, so a writer that fell back to a
    // single-byte encoding would lose them.
    const TagSet wanted{.title = QStringLiteral("Canción del ñandú 🎵"),
                        .artist = QStringLiteral("Ансамбль «Звук»"),
                        .album = QStringLiteral("東京の夜 🌃"),
                        .album_artist = QStringLiteral("Μουσική ομάδα"),
                        .year = QStringLiteral("1999"),
                        .track = QStringLiteral("7"),
                        .genre = QStringLiteral("Música ελληνική"),
                        .comment = QStringLiteral("שלום — 😀 ✓")};
    QCOMPARE(write_tags(path, edit_all(wanted)), QString());
    const TagReadResult read = read_tags(path);
    QVERIFY2(read.tags, qPrintable(read.error));
    QVERIFY2(differences(wanted, *read.tags).isEmpty(), qPrintable(differences(wanted, *read.tags)));
    QCOMPARE(ffprobe_title(path), wanted.title);
}

void TestTags::read_tags_finds_what_ffmpeg_wrote_data()
{
    add_format_rows();
}

// Files tagged by FFmpeg (what the engine's conversions produce) read back
// with every field, wherever each container keeps it.
void TestTags::read_tags_finds_what_ffmpeg_wrote()
{
    QFETCH(AudioFormat, format);
    const QString path = ffmpeg_tagged(format, QStringLiteral("read"));
    QVERIFY(!path.isEmpty());
    const TagReadResult read = read_tags(path);
    QVERIFY2(read.tags, qPrintable(read.error));
    // The expectation depends on the format: for WAV the album artist is empty, and reading some
    // other value there would count as a difference.
    const TagSet expected = ffmpeg_tags(format);
    QVERIFY2(differences(expected, *read.tags).isEmpty(), qPrintable(differences(expected, *read.tags)));
}

void TestTags::write_tags_keeps_fields_it_was_not_asked_to_change_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<bool>("id3v1_only");
    for (AudioFormat format : ALL_AUDIO_FORMATS)
        QTest::newRow(qPrintable(audio_format_value(format))) << format << false;
    // Without an ID3v2 tag, the new one must start from the ID3v1 fields.
    QTest::newRow("mp3 with only ID3v1") << AudioFormat::MP3 << true;
}

void TestTags::write_tags_keeps_fields_it_was_not_asked_to_change()
{
    QFETCH(AudioFormat, format);
    QFETCH(bool, id3v1_only);
    // The format column is not used for the ID3v1 row, since that helper makes an MP3 in any case.
    const QString path = id3v1_only ? id3v1_only_mp3() : ffmpeg_tagged(format, QStringLiteral("keep"));
    QVERIFY(!path.isEmpty());
    const TagReadResult before = read_tags(path);
    QVERIFY2(before.tags, qPrintable(before.error));
    // Makes sure there is something to lose. With an empty starting point, a write that dropped
    // all fields would pass the comparison below.
    QVERIFY(!before.tags->artist.isEmpty());

    QCOMPARE(write_tags(path, TagEdit{.genre = QStringLiteral("Blues")}), QString());
    const TagReadResult after = read_tags(path);
    QVERIFY2(after.tags, qPrintable(after.error));
    // The expectation is built from what was read before the write and not from ffmpeg_tags, so it
    // fits the ID3v1 file too, which has no album artist.
    TagSet expected = *before.tags;
    expected.genre = QStringLiteral("Blues");
    QVERIFY2(differences(expected, *after.tags).isEmpty(), qPrintable(differences(expected, *after.tags)));
}

void TestTags::copy_tags_carries_mp3_tags_and_cover_into_each_format_data()
{
    add_format_rows();
}

void TestTags::copy_tags_carries_mp3_tags_and_cover_into_each_format()
{
    QFETCH(AudioFormat, format);
    // The source is tagged by write_tags itself, so any loss in the copy shows up against values
    // known to the last field, the cover included.
    const QString source = fresh_copy(AudioFormat::MP3, QStringLiteral("source"));
    const TagSet tagged{.title = QStringLiteral("Origen ✓"),
                        .artist = QStringLiteral("Artista"),
                        .album = QStringLiteral("Álbum"),
                        .album_artist = QStringLiteral("Artista del álbum"),
                        .year = QStringLiteral("2010-06-01"),
                        .track = QStringLiteral("2/9"),
                        .genre = QStringLiteral("Clásica"),
                        .comment = QStringLiteral("Comentario"),
                        .cover = TagCover{.data = m_jpeg, .mime_type = QStringLiteral("image/jpeg")}};
    QCOMPARE(write_tags(source, edit_all(tagged)), QString());

    // The target already has tags of its own: a stale title must not survive,
    // nor a cover the source lacks.
    const QString target = fresh_copy(format, QStringLiteral("target"));
    QCOMPARE(write_tags(target, TagEdit{.title = QStringLiteral("Viejo"), .genre = QStringLiteral("Viejo")}),
             QString());
    // Taken after the target got its own tags, so the comparison covers the copy alone.
    const QString audio_before = audio_packets_md5(target);

    QCOMPARE(copy_tags(source, target), QString());
    const TagReadResult read = read_tags(target);
    QVERIFY2(read.tags, qPrintable(read.error));
    // Everything in the source has to arrive, the full date "2010-06-01" and the track with its
    // total included. The cover is the one thing a target may lack, and only where its format has
    // no place for it.
    TagSet expected = tagged;
    if (!format_supports_cover(format))
        expected.cover.reset();
    QVERIFY2(differences(expected, *read.tags).isEmpty(), qPrintable(differences(expected, *read.tags)));
    QCOMPARE(audio_packets_md5(target), audio_before);
}

void TestTags::copy_tags_maps_fields_between_formats_data()
{
    QTest::addColumn<AudioFormat>("from");
    QTest::addColumn<AudioFormat>("to");
    for (AudioFormat from : ALL_AUDIO_FORMATS) {
        for (AudioFormat to : {AudioFormat::MP3, AudioFormat::M4A, AudioFormat::OPUS, AudioFormat::WAV}) {
            // Pairs of the same format are left out, as the copy would involve no mapping between
            // field names.
            if (from != to)
                QTest::newRow(qPrintable(audio_format_value(from) + QStringLiteral(" to ") + audio_format_value(to)))
                    << from << to;
        }
    }
}

// Each container names the fields its own way (ID3v2 frames, MP4 atoms,
// Vorbis comments, INFO chunks); copying goes through one vocabulary.
void TestTags::copy_tags_maps_fields_between_formats()
{
    QFETCH(AudioFormat, from);
    QFETCH(AudioFormat, to);
    const QString source = ffmpeg_tagged(from, QStringLiteral("from"));
    QVERIFY(!source.isEmpty());
    const QString target = fresh_copy(to, QStringLiteral("to"));
    QCOMPARE(copy_tags(source, target), QString());
    const TagReadResult read = read_tags(target);
    QVERIFY2(read.tags, qPrintable(read.error));
    // The expectation follows the source format: a WAV source has no album artist to give. From
    // the other sources it must arrive in a WAV target too, although RIFF INFO has no field for
    // it.
    const TagSet expected = ffmpeg_tags(from);
    QVERIFY2(differences(expected, *read.tags).isEmpty(), qPrintable(differences(expected, *read.tags)));
}

void TestTags::write_tags_replaces_the_front_cover_and_keeps_other_pictures_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::newRow("mp3") << AudioFormat::MP3;
    QTest::newRow("flac") << AudioFormat::FLAC;
}

void TestTags::write_tags_replaces_the_front_cover_and_keeps_other_pictures()
{
    QFETCH(AudioFormat, format);
    // FFmpeg writes the picture type from each picture stream's comment.
    const QString jpeg = QDir(m_dir.path()).filePath(QStringLiteral("cover.jpg"));
    const QString png = QDir(m_dir.path()).filePath(QStringLiteral("cover.png"));
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("two-pictures") + format_extension(format));
    // The back cover is mapped first and the front cover second. Code that simply took the first
    // picture would read and replace the wrong one, which the checks on m_jpeg and m_png would
    // show.
    QCOMPARE(run_ffmpeg_tool({QStringLiteral("-i"),
                              m_tones.value(format),
                              QStringLiteral("-i"),
                              png,
                              QStringLiteral("-i"),
                              jpeg,
                              QStringLiteral("-map"),
                              QStringLiteral("0:a"),
                              QStringLiteral("-map"),
                              QStringLiteral("1:v"),
                              QStringLiteral("-map"),
                              QStringLiteral("2:v"),
                              QStringLiteral("-c"),
                              QStringLiteral("copy"),
                              QStringLiteral("-disposition:v"),
                              QStringLiteral("attached_pic"),
                              QStringLiteral("-metadata:s:v:0"),
                              QStringLiteral("comment=Cover (back)"),
                              QStringLiteral("-metadata:s:v:1"),
                              QStringLiteral("comment=Cover (front)"),
                              path}),
             QString());
    QCOMPARE(attached_picture_count(path), 2);
    const TagReadResult before = read_tags(path);
    QVERIFY(before.tags && before.tags->cover);
    QVERIFY2(before.tags->cover->data == m_jpeg, "the front cover is not the one read as the cover");

    const QByteArray new_front = file_bytes(make_cover_jpeg(m_dir.path(), QStringLiteral("front2.jpg"), 48));
    // The new picture must differ from the old front cover, otherwise a write that did nothing
    // would look like a successful replacement.
    QVERIFY(!new_front.isEmpty() && new_front != m_jpeg);
    QCOMPARE(write_tags(path, TagEdit{.cover_edit = CoverEdit::Replace, .cover = TagCover{.data = new_front}}),
             QString());
    // Still two: a front cover added next to the old one would make three, and a write that
    // cleared all pictures first would leave one.
    QCOMPARE(attached_picture_count(path), 2);
    const TagReadResult after = read_tags(path);
    QVERIFY(after.tags && after.tags->cover);
    QVERIFY(after.tags->cover->data == new_front);
    // The edit did not name a picture type, so the new picture has to be stored as the front cover
    // by default.
    QCOMPARE(after.tags->cover->picture_type, PICTURE_TYPE_FRONT_COVER);
    // The back cover is still there, byte for byte.
    QVERIFY2(file_bytes(path).contains(m_png), "the back cover was lost");
}

void TestTags::mp3_write_keeps_id3v2_version_and_updates_id3v1()
{
    const QString path = ffmpeg_tagged(
        AudioFormat::MP3, QStringLiteral("v23"),
        {QStringLiteral("-id3v2_version"), QStringLiteral("3"), QStringLiteral("-write_id3v1"), QStringLiteral("1")});
    QVERIFY(!path.isEmpty());
    // The fourth byte of an ID3v2 tag is its major version, so 3 means ID3v2.3. The length is
    // passed explicitly to compare exactly four bytes.
    QCOMPARE(file_bytes(path).mid(0, 4), QByteArray("ID3\x03", 4));
    QCOMPARE(write_tags(path, TagEdit{.title = QStringLiteral("Nuevo título"), .year = QStringLiteral("2020")}),
             QString());
    const QByteArray bytes = file_bytes(path);
    QVERIFY2(bytes.startsWith(QByteArray("ID3\x03", 4)), "the ID3v2.3 tag was rewritten in another version");
    // An ID3v1 tag is the last 128 bytes of the file: "TAG", then the title in the 30 bytes from
    // offset 3.
    const QByteArray id3v1 = bytes.right(128);
    QVERIFY(id3v1.startsWith("TAG"));
    QVERIFY2(id3v1.mid(3, 30).startsWith(QStringLiteral("Nuevo título").toLatin1()), "the ID3v1 title is stale");
    const TagReadResult read = read_tags(path);
    QVERIFY(read.tags);
    QCOMPARE(read.tags->year, QStringLiteral("2020"));
    // The artist was not part of the edit and must survive the rewrite.
    QCOMPARE(read.tags->artist, QStringLiteral("Artista"));
}

void TestTags::fields_the_id3v2_tag_lacks_are_read_from_id3v1()
{
    // FFmpeg's ID3v2 tag with album and genre only, followed by the ID3v1
    // tag of another file with title, artist and another album.
    const QString v2 = QDir(m_dir.path()).filePath(QStringLiteral("v2_part.mp3"));
    const QString v1 = QDir(m_dir.path()).filePath(QStringLiteral("v1_part.mp3"));
    const QStringList tone{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=frequency=440:duration=1")};
    // No ID3v1 tag is requested for this file, so the one appended later is the only one in the
    // result.
    QCOMPARE(run_ffmpeg_tool(tone + QStringList{QStringLiteral("-metadata"), QStringLiteral("album=Del ID3v2"),
                                                QStringLiteral("-metadata"), QStringLiteral("genre=Jazz"), v2}),
             QString());
    QCOMPARE(run_ffmpeg_tool(tone + QStringList{QStringLiteral("-metadata"), QStringLiteral("title=Titulo uno"),
                                                QStringLiteral("-metadata"), QStringLiteral("artist=Artista uno"),
                                                QStringLiteral("-metadata"), QStringLiteral("album=Del ID3v1"),
                                                QStringLiteral("-write_id3v1"), QStringLiteral("1"), v1}),
             QString());
    // Only the tag is taken from the second file. Its title is checked first, because the test
    // would prove nothing if FFmpeg had not written it.
    const QByteArray id3v1 = file_bytes(v1).right(128);
    QVERIFY(id3v1.startsWith("TAG") && id3v1.mid(3, 30).startsWith("Titulo uno"));
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("both_tags.mp3"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The order matters: ID3v2 is looked for at the start and ID3v1 in the last 128 bytes.
    out.write(file_bytes(v2) + id3v1);
    // Flushes the bytes to disk before read_tags opens the same path.
    out.close();

    TagSet expected{.title = QStringLiteral("Titulo uno"),
                    .artist = QStringLiteral("Artista uno"),
                    .album = QStringLiteral("Del ID3v2"),  // where both have a field, ID3v2 holds
                    .genre = QStringLiteral("Jazz")};
    TagReadResult read = read_tags(path);
    QVERIFY2(read.tags, qPrintable(read.error));
    QVERIFY2(differences(expected, *read.tags).isEmpty(), qPrintable(differences(expected, *read.tags)));

    // A write of another field leaves them where they are.
    QCOMPARE(write_tags(path, TagEdit{.comment = QStringLiteral("Nota")}), QString());
    // Same expectation with one field added, so values held by just one of the two tags have to
    // remain readable after the write.
    expected.comment = QStringLiteral("Nota");
    read = read_tags(path);
    QVERIFY2(read.tags, qPrintable(read.error));
    QVERIFY2(differences(expected, *read.tags).isEmpty(), qPrintable(differences(expected, *read.tags)));
    // The ID3v2 tag at the front has grown by a comment, and the ID3v1 tag must still be the last
    // 128 bytes with its title unchanged.
    QVERIFY(file_bytes(path).right(128).mid(3, 30).startsWith("Titulo uno"));
}

void TestTags::m4a_track_with_leading_zero_is_not_a_mismatch()
{
    // MP4 keeps track numbers as integers, so "03" reads back as "3"; the
    // check after writing compares numbers, not texts.
    const QString path = fresh_copy(AudioFormat::M4A, QStringLiteral("zero"));
    // Both sides of this matter: the write must not report the changed text as an error, and the
    // read gives the number without its zero.
    QCOMPARE(write_tags(path, TagEdit{.track = QStringLiteral("03/10")}), QString());
    QCOMPARE(read_tags(path).tags->track, QStringLiteral("3/10"));
}

void TestTags::write_tags_moves_a_large_file_intact_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<QStringList>("extra_args");
    QTest::newRow("mp3") << AudioFormat::MP3 << QStringList();
    // With the moov atom in front, growing it moves the media data and every
    // chunk offset must follow.
    QTest::newRow("m4a with moov first") << AudioFormat::M4A
                                         << QStringList{QStringLiteral("-movflags"), QStringLiteral("+faststart")};
}

// A tag that outgrows its room moves the rest of the file; over 8 MB that
// takes several blocks, which small test tones never need.
void TestTags::write_tags_moves_a_large_file_intact()
{
    QFETCH(AudioFormat, format);
    QFETCH(QStringList, extra_args);
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("large") + format_extension(format));
    // Looping 700 times repeats the one-second tone to roughly 700 seconds without encoding. The
    // loop option belongs to the input and has to stand before -i, while extra_args belong to the
    // output and come just before its name.
    QCOMPARE(run_ffmpeg_tool(QStringList{QStringLiteral("-stream_loop"), QStringLiteral("700"), QStringLiteral("-i"),
                                         m_tones.value(format), QStringLiteral("-c"), QStringLiteral("copy")}
                             << extra_args << path),
             QString());
    // 17 * 1024 * 1024 / 2 is 8,912,896 bytes, half a mebibyte above 8 MiB. If a tone or encoder
    // setting makes the file smaller, this stops the test instead of letting it pass without
    // moving several blocks.
    QVERIFY2(QFileInfo(path).size() > 17 * 1024 * 1024 / 2, "the file is too small to need several blocks");
    const QString audio_before = audio_packets_md5(path);
    QVERIFY(!audio_before.isEmpty());
    // The long comment and the picture make the tag grow by more than 20,000 bytes. Fields not
    // named here are expected to be empty, as the looped tone carries none.
    const TagSet wanted{.title = QStringLiteral("Largo"),
                        .comment = QString(20000, QLatin1Char('c')),
                        .cover = TagCover{.data = m_png, .mime_type = QStringLiteral("image/png")}};
    QCOMPARE(write_tags(path, TagEdit{.title = wanted.title,
                                      .comment = wanted.comment,
                                      .cover_edit = CoverEdit::Replace,
                                      .cover = *wanted.cover}),
             QString());
    const TagReadResult read = read_tags(path);
    QVERIFY2(read.tags, qPrintable(read.error));
    QVERIFY2(differences(wanted, *read.tags).isEmpty(), qPrintable(differences(wanted, *read.tags)));
    // The decisive check: a block moved in the wrong order or a chunk offset left behind changes
    // the packets that are read, even when all tags look right.
    QCOMPARE(audio_packets_md5(path), audio_before);
}

// TagLib's own stream ignores write errors; a full disk must still be reported.
void TestTags::write_tags_reports_a_full_disk()
{
    // Skips instead of failing, since an ordinary user cannot mount and that says nothing about
    // the tag code.
    if (::geteuid() != 0)
        QSKIP("mounting a tmpfs needs root");
    const QString mount_point = QDir(m_dir.path()).filePath(QStringLiteral("small-disk"));
    QVERIFY(QDir().mkpath(mount_point));
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=1m"), QStringLiteral("tmpfs"), mount_point});
    if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        QSKIP("no tmpfs could be mounted here");
    // Set up as soon as the mount has succeeded, because the checks below leave the function on
    // failure. Without it the file system would stay mounted inside the temporary folder and get
    // in the way of removing that folder.
    const auto unmount = qScopeGuard([&mount_point] { QProcess::execute(QStringLiteral("umount"), {mount_point}); });

    const QString path = QDir(mount_point).filePath(QStringLiteral("tone.mp3"));
    QVERIFY(QFile::copy(m_tones.value(AudioFormat::MP3), path));
    {
        // Fill every byte left, so that the tag cannot grow at all.
        QFile filler(QDir(mount_point).filePath(QStringLiteral("filler")));
        // Unbuffered, so that each write reports what the file system really took. With a buffer,
        // writes would be counted as done while still in memory and the loops below would not stop
        // at the right point.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        // Whole blocks fill the disk quickly until one is refused or cut short; single bytes then
        // use up what is left. The enclosing scope closes the file afterwards but keeps it on
        // disk, so the space stays taken.
        while (filler.write(block) == block.size()) {
        }
        while (filler.write(block.left(1)) == 1) {
        }
    }
    // Confirms the condition the test depends on. With free space left, the write below could
    // succeed and the missing error would mean nothing.
    QCOMPARE(QStorageInfo(mount_point).bytesAvailable(), 0);
    // A change that outgrows the tag FFmpeg wrote (which has no padding) by
    // more than a page: the start of the file can be rewritten, so the tag
    // reads back as written, but the audio moved behind it cannot.
    const QString error = write_tags(path, TagEdit{.comment = QString(3 * 4096, QLatin1Char('c'))});
    QVERIFY2(!error.isEmpty(), "a write onto a full disk was reported as done");
}

void TestTags::unreadable_files_give_a_clean_error_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    // Rows with exists set to false get no file from the test. This one stays missing; the folder
    // row gets a directory instead.
    QTest::newRow("missing file") << QStringLiteral("missing.flac") << QByteArray() << false;
    QTest::newRow("empty m4a") << QStringLiteral("empty.m4a") << QByteArray() << true;
    QTest::newRow("text named flac") << QStringLiteral("text.flac") << QByteArray("not audio at all\n") << true;
    QTest::newRow("text named ogg") << QStringLiteral("text.ogg") << QByteArray("OggS but not really") << true;
    QTest::newRow("text named opus") << QStringLiteral("text.opus") << QByteArray(4096, 'x') << true;
    // The length is given because the text contains zero bytes; without it the array would end at
    // the first of them. 4 + 4 + 8 makes 16.
    QTest::newRow("text named wav") << QStringLiteral("text.wav") << QByteArray("RIFF\x10\0\0\0WAVEjunk", 16) << true;
    QTest::newRow("text named mp3") << QStringLiteral("text.mp3") << QByteArray(3000, 'y') << true;
    QTest::newRow("text named aac") << QStringLiteral("text.aac") << QByteArray(3000, 'z') << true;
    // The content is filled in by the test from the M4A tone. It is a valid audio file, and the
    // point is that the extension does not match it.
    QTest::newRow("m4a named aac") << QStringLiteral("m4a.aac") << QByteArray() << true;
    QTest::newRow("unknown extension") << QStringLiteral("notes.txt") << QByteArray("hello") << true;
    QTest::newRow("folder named mp3") << QStringLiteral("folder.mp3") << QByteArray() << false;
}

void TestTags::unreadable_files_give_a_clean_error()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    const QString path = QDir(m_dir.path()).filePath(name);
    if (name.startsWith(QLatin1String("folder")))
        QVERIFY(QDir(m_dir.path()).mkpath(name));
    if (name == QLatin1String("m4a.aac"))
        content = file_bytes(m_tones.value(AudioFormat::M4A));
    // The file closes at the end of this block, which flushes it before the tag code opens it.
    // Opening for writing also empties a file of the same name left by another test, such as
    // text.flac.
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Reading must give no tags and also say why, as callers show the error text. Writing and
    // copying have to report the same files as failures.
    const TagReadResult read = read_tags(path);
    QVERIFY(!read.tags);
    QVERIFY(!read.error.isEmpty());
    QVERIFY(!write_tags(path, TagEdit{.title = QStringLiteral("x")}).isEmpty());
    // The unreadable file is the source here, and the target is a good MP3, so the error can only
    // come from reading the source.
    QVERIFY(!copy_tags(path, fresh_copy(AudioFormat::MP3, QStringLiteral("victim"))).isEmpty());
    // Content is compared only for rows where the test wrote a file; the missing file and the
    // folder have no bytes to compare.
    if (exists)
        QVERIFY2(file_bytes(path) == content, "a failed write changed the file");
}

// Runs the tests with a core application and no display. The generated moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTags)
#include "test_tags.moc"
