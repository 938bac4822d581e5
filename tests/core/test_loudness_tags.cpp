// Loudness tags in the scheme and spelling each format's players read,
// checked with Debian's kid3-cli (a tag editor of its own) and TagLib: the
// values as written, nothing left that contradicts them, and every other
// tag, the cover and the decoded audio as they were. Stale tags are put in
// with kid3-cli or FFmpeg first. Skipped where kid3-cli is not installed.
#include "core/tags/loudness_tags.h"
#include "core/tags/tags.h"

#include "support/media.h"

#include <QtTest>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <limits>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a caller that must tell
// the two apart checks for empty first, as the tests do with the decoded digest.
QByteArray read_all(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's content with `bytes`. Truncate matters when the new content is shorter, as
// with the cut FLAC file, since the old tail would otherwise remain. A short write counts as
// failure.
bool write_all(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Wraps the text in double quotes so that kid3-cli's command parser takes a value with spaces,
// such as -7.00 dB, as one argument. Nothing is escaped, so the text must not hold a double quote
// itself.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Runs kid3-cli as a second opinion on the tags. The program is looked up once, at construction.
// An empty path means it was not found, and initTestCase then skips before anything calls run().
class Peer {
public:
    Peer() : m_program(QStandardPaths::findExecutable(QStringLiteral("kid3-cli"))) {}
    bool installed() const { return !m_program.isEmpty(); }

    // Runs the commands on the file; returns standard output, or nothing on failure.
    std::optional<QString> run(const QStringList &commands, const QString &file) const
    {
        // Each command gets a -c of its own and the file comes last, so the commands run in list
        // order within one process. A command that selects a tag therefore affects those after it.
        QStringList args;
        for (const QString &command : commands)
            args << QStringLiteral("-c") << command;
        args << file;
        QProcess process;
        process.start(m_program, args);
        // A program that does not start, runs longer than 60 seconds, crashes or exits with a code
        // other than 0 gives the same nullopt. Callers must check it before they use the output,
        // because an empty output is a valid answer.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Every loudness tag of every tag structure kid3-cli shows, as
    // "NAME=value" with the name spelled as stored, sorted.
    QStringList loudness_tags(const QString &file) const
    {
        // The digits ask for tags 1, 2 and 3 together, so a stale value left in the APE tag of an
        // MP3 file shows up next to the ID3v2 ones.
        const std::optional<QString> output = run({QStringLiteral("get all 123")}, file);
        // A marker entry stands in for a failure. An empty list would read as a file without
        // loudness tags and could let a comparison pass.
        if (!output)
            return {QStringLiteral("(kid3-cli failed)")};
        // Matches an indented line holding a name, whitespace and a value. A line with
        // REPLAYGAIN_TRACK_GAIN and 3.21 dB becomes "REPLAYGAIN_TRACK_GAIN=3.21 dB". Matching
        // ignores case but captures the name as printed, so a wrong spelling is found and still
        // fails the comparison. Any suffix after the prefix counts, so unexpected names are listed
        // too.
        static const QRegularExpression line(QStringLiteral("^\\s+((?:replaygain|r128)_\\S*)\\s+(.*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        QStringList tags;
        for (const QString &text : output->split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = line.match(text);
            if (match.hasMatch())
                tags << match.captured(1) + QLatin1Char('=') + match.captured(2).trimmed();
        }
        // Sorting makes the result independent of the order in which the file stores its tags.
        // Expected lists have to be in the same order, which is why the tests pass theirs through
        // sorted().
        tags.sort();
        return tags;
    }

private:
    QString m_program;
};

// A digest of the decoded audio, from FFmpeg; empty when it cannot be decoded.
QByteArray decoded_digest(const QString &path, const QString &folder)
{
    const QString out = QDir(folder).filePath(QStringLiteral("decoded.md5"));
    // The digest file has the same name on each call in a folder. Removing it first keeps a run
    // that writes nothing from handing back the digest of an earlier call.
    QFile::remove(out);
    // A non-empty result from run_ffmpeg_tool is taken as failure. Mapping 0:a limits the digest
    // to the audio streams, so an embedded cover, which FFmpeg shows as a video stream, does not
    // enter it.
    if (!run_ffmpeg_tool({QStringLiteral("-i"), path, QStringLiteral("-map"), QStringLiteral("0:a"),
                          QStringLiteral("-f"), QStringLiteral("md5"), out})
             .isEmpty())
        return {};
    return read_all(out).trimmed();
}

// Lists files whose names begin with a dot and contain ".tmp", the pattern by which the tests look
// for temporary files that a write left beside its target. QDir leaves dot files out on Unix
// unless Hidden is given.
QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden);
}

// Takes the list by value, so the caller's own list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The names write_loudness_tags may write or remove, for TagLib's reading.
const QStringList kAllNames{QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("REPLAYGAIN_TRACK_PEAK"),
                            QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), QStringLiteral("REPLAYGAIN_ALBUM_PEAK"),
                            QStringLiteral("REPLAYGAIN_REFERENCE_LOUDNESS"), QStringLiteral("R128_TRACK_GAIN"),
                            QStringLiteral("R128_ALBUM_GAIN")};

// "NAME=value" entries as TagLib reads them here (names in upper case).
QStringList read_here(const QString &path)
{
    // The lookup goes by the names in kAllNames, so a loudness tag under some other name does not
    // appear here. Peer::loudness_tags, which matches by prefix, covers that case.
    const std::optional<QMap<QString, QString>> read = read_other_fields(path, kAllNames);
    // As in Peer::loudness_tags, a failed read yields a marker entry that matches no expected
    // list, not an empty list that could.
    if (!read)
        return {QStringLiteral("(unreadable)")};
    QStringList tags;
    for (auto it = read->cbegin(); it != read->cend(); ++it)
        tags << it.key() + QLatin1Char('=') + it.value();
    return sorted(tags);
}

// Turns an expected list into the form read_here returns. Only the part before the first equals
// sign changes, so "replaygain_track_gain=3.21 dB" becomes "REPLAYGAIN_TRACK_GAIN=3.21 dB" with
// the unit left as it is. The list is sorted again because case affects the order.
QStringList upper_names(const QStringList &tags)
{
    QStringList upper;
    for (const QString &tag : tags) {
        const qsizetype equals = tag.indexOf(QLatin1Char('='));
        upper << tag.left(equals).toUpper() + tag.mid(equals);
    }
    return sorted(upper);
}

// The checksum of an Ogg page, its own checksum field taken as zero.
quint32 ogg_checksum(const QByteArray &page)
{
    // A CRC-32 taken from the highest bit down, with a start value of 0 and no final inversion, as
    // Ogg defines it. The common zlib variant reflects the bits and inverts the result, so it
    // cannot be used in its place.
    quint32 crc = 0;
    for (qsizetype i = 0; i < page.size(); ++i) {
        // Bytes 22 to 25 of the page header are the checksum field. They count as zero because the
        // checksum cannot depend on its own value, so the function can be called on a page that
        // still carries an old one.
        const quint8 value = i >= 22 && i < 26 ? 0 : static_cast<quint8>(page.at(i));
        crc ^= quint32(value) << 24;
        // Divides by the polynomial one bit at a time: when the top bit is about to be shifted
        // out, the polynomial is subtracted, which in this arithmetic is an exclusive or.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// The length of the Ogg page at the start of `bytes`; 0 when there is none.
qsizetype first_ogg_page_length(const QByteArray &bytes)
{
    // The fixed part of an Ogg page header takes 27 bytes, and byte 26, the segment count, is read
    // next.
    if (bytes.size() < 27 || !bytes.startsWith("OggS"))
        return 0;
    const int segments = static_cast<quint8>(bytes.at(26));
    // A page is the fixed header, one length byte for each segment, and the segments themselves.
    // One segment of 19 bytes gives 27 + 1 + 19 = 47.
    qsizetype length = 27 + segments;
    for (int i = 0; i < segments; ++i)
        length += static_cast<quint8>(bytes.at(27 + i));
    // A page that claims more bytes than there are counts as no page, so callers may take
    // left(length) and get the page whole.
    return length <= bytes.size() ? length : 0;
}

// Against the ReplayGain reference of -18 LUFS the gain is -18 - -21.214 = 3.214 dB, written as
// 3.21. The peak has a seventh decimal, so it has to be rounded on its way to 0.891251. The album
// fields keep their defaults, for which the tests expect no album tags.
const LoudnessTagValues kTrackOnly{.track_lufs = -21.214, .track_peak = 0.8912509};
// The album peak lies above 1.0, about half a decibel over full scale, so a write that limited
// peaks to 1 would fail the comparison.
const LoudnessTagValues kWithAlbum{
    .track_lufs = -21.214, .track_peak = 0.8912509, .album_lufs = -14.5, .album_peak = 1.0592537};

}  // namespace

// Qt Test runs initTestCase first and then each test once for every row of its _data function. The
// generated tones are shared by the rows, so a test changes a copy in a temporary folder of its
// own and leaves the originals alone. That keeps rows independent of their order.
class LoudnessTagsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void writes_the_scheme_of_the_content_data();
    void writes_the_scheme_of_the_content();
    void removes_loudness_tags_in_other_spellings_data();
    void removes_loudness_tags_in_other_spellings();
    void replaygain_texts_are_the_form_players_read_data();
    void replaygain_texts_are_the_form_players_read();
    void r128_gains_are_rounded_and_clamped_q7_8_data();
    void r128_gains_are_rounded_and_clamped_q7_8();
    void the_opus_output_gain_stays_as_it_was();
    void scheme_follows_the_content_data();
    void scheme_follows_the_content();
    void holds_only_gains_of_its_scheme_as_written_data();
    void holds_only_gains_of_its_scheme_as_written();
    void a_damaged_file_is_refused_untouched_data();
    void a_damaged_file_is_refused_untouched();
    void values_not_measured_are_refused_data();
    void values_not_measured_are_refused();

private:
    // A copy of the tone of that kind in `folder`, named `name`.
    QString tone(const QString &kind, const QString &folder, const QString &name) const;

    Peer m_peer;
    // Holds the cover and the tones for the whole run. The folder is deleted with the test object,
    // so the paths kept below must not outlive it.
    QTemporaryDir m_media;
    // The picture put into the files by kid3-cli, and the reference for the exported copy
    // afterwards.
    QString m_cover_path;
    QMap<QString, QString> m_tones;  // kind ("mp3", "opus in ogg"...) -> a generated tone
};

// Builds the media once for the run. A skip or a failed check here keeps Qt Test from running the
// test functions, so those may rely on kid3-cli, the cover and the tones being there.
void LoudnessTagsTest::initTestCase()
{
    if (!m_peer.installed())
        QSKIP("kid3-cli is not installed");
    m_cover_path = make_cover_jpeg(m_media.path(), QStringLiteral("cover.jpg"));
    QVERIFY(!m_cover_path.isEmpty());
    // These arguments force a codec that the file name does not suggest, which gives files whose
    // name and content disagree: Opus in .ogg and Vorbis in .opus.
    const QStringList opus{QStringLiteral("-c:a"), QStringLiteral("libopus")};
    // The container is named too, because FFmpeg would otherwise choose it from the .opus suffix.
    const QStringList vorbis{QStringLiteral("-c:a"), QStringLiteral("libvorbis"), QStringLiteral("-f"),
                             QStringLiteral("ogg")};
    // Kinds with an empty argument list leave the encoding to make_tone. The file names must
    // differ from one another because the tones share one folder, hence opus_tone.ogg beside
    // tone.ogg.
    const QList<std::tuple<QString, QString, QStringList>> kinds{
        {QStringLiteral("mp3"), QStringLiteral("tone.mp3"), {}},
        {QStringLiteral("flac"), QStringLiteral("tone.flac"), {}},
        {QStringLiteral("ogg"), QStringLiteral("tone.ogg"), {}},
        {QStringLiteral("opus"), QStringLiteral("tone.opus"), {}},
        {QStringLiteral("opus in ogg"), QStringLiteral("opus_tone.ogg"), opus},
        {QStringLiteral("vorbis in opus"), QStringLiteral("vorbis_tone.opus"), vorbis},
        {QStringLiteral("m4a"), QStringLiteral("tone.m4a"), {}},
        {QStringLiteral("wav"), QStringLiteral("tone.wav"), {}},
        {QStringLiteral("aac"), QStringLiteral("tone.aac"), {}},
    };
    for (const auto &[kind, name, args] : kinds) {
        const QString made = make_tone(m_media.path(), name, 1.0, 440, 44100, 2, args);
        QVERIFY2(!made.isEmpty(), qPrintable(kind));
        m_tones.insert(kind, made);
    }
}

// An unknown kind looks up an empty source path. Callers check the returned path for empty before
// they use it.
QString LoudnessTagsTest::tone(const QString &kind, const QString &folder, const QString &name) const
{
    return copy_into(m_tones.value(kind), folder, name);
}

// Each format comes as a pair of rows, one without and one with album values. The `kind` decides
// what the file holds and `name` what it is called, so the rows with swapped suffixes show that
// the content picks the scheme.
void LoudnessTagsTest::writes_the_scheme_of_the_content_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("album");
    QTest::addColumn<QStringList>("expected");

    const QStringList replaygain_track{QStringLiteral("REPLAYGAIN_TRACK_GAIN=3.21 dB"),
                                       QStringLiteral("REPLAYGAIN_TRACK_PEAK=0.891251")};
    // The album gain is -18 - -14.5 = -3.5 dB, written with two decimals. The peak 1.0592537 is
    // rounded to six.
    const QStringList replaygain_album =
        replaygain_track +
        QStringList{QStringLiteral("REPLAYGAIN_ALBUM_GAIN=-3.50 dB"), QStringLiteral("REPLAYGAIN_ALBUM_PEAK=1.059254")};
    // -23 - -21.214 = -1.786 dB, -457.216 in 256ths; -23 - -14.5 = -8.5 dB.
    const QStringList r128_track{QStringLiteral("R128_TRACK_GAIN=-457")};
    // The album gain of -8.5 dB is -8.5 * 256 = -2176. The R128 scheme has no peak tags, so the
    // measured peaks leave no trace in these lists.
    const QStringList r128_album = r128_track + QStringList{QStringLiteral("R128_ALBUM_GAIN=-2176")};
    QStringList mp4_track;
    QStringList mp4_album;
    // MP4 files take the same values under lower-case names. Only the name is lowered, so the unit
    // stays "dB". The check for TRACK looks at the original spelling, which is still in upper
    // case.
    for (const QString &tag : replaygain_album) {
        const qsizetype equals = tag.indexOf(QLatin1Char('='));
        const QString lower = tag.left(equals).toLower() + tag.mid(equals);
        mp4_album << lower;
        if (tag.contains(QLatin1String("TRACK")))
            mp4_track << lower;
    }

    const QList<std::tuple<const char *, QString, QString, QStringList, QStringList>> formats{
        {"MP3", QStringLiteral("mp3"), QStringLiteral("song.mp3"), replaygain_track, replaygain_album},
        {"FLAC", QStringLiteral("flac"), QStringLiteral("song.flac"), replaygain_track, replaygain_album},
        {"Ogg Vorbis", QStringLiteral("ogg"), QStringLiteral("song.ogg"), replaygain_track, replaygain_album},
        {"Vorbis named .opus", QStringLiteral("vorbis in opus"), QStringLiteral("song.opus"), replaygain_track,
         replaygain_album},
        {"Opus", QStringLiteral("opus"), QStringLiteral("song.opus"), r128_track, r128_album},
        {"Opus named .ogg", QStringLiteral("opus in ogg"), QStringLiteral("song.ogg"), r128_track, r128_album},
        {"M4A", QStringLiteral("m4a"), QStringLiteral("song.m4a"), mp4_track, mp4_album},
        {"WAV", QStringLiteral("wav"), QStringLiteral("song.wav"), replaygain_track, replaygain_album},
        {"AAC", QStringLiteral("aac"), QStringLiteral("song.aac"), replaygain_track, replaygain_album},
    };
    // The expected lists are sorted here to match the order in which Peer::loudness_tags returns
    // its entries.
    for (const auto &[label, kind, name, track, album] : formats) {
        QTest::addRow("%s, track", label) << kind << name << false << sorted(track);
        QTest::addRow("%s, track and album", label) << kind << name << true << sorted(album);
    }
}

// Fills a file with stale values of both schemes, writes new ones, and checks the result through
// kid3-cli and through read_here. In the track rows the stale album values must disappear as well,
// since they would no longer belong to the new track gain.
void LoudnessTagsTest::writes_the_scheme_of_the_content()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, album);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    const QString file = tone(kind, dir.path(), name);
    QVERIFY(!file.isEmpty());
    // Other tags and a cover, and earlier values of both schemes, album ones included.
    const QStringList setup{
        QStringLiteral("set title %1").arg(quoted(QStringLiteral("Título de prueba"))),
        QStringLiteral("set artist %1").arg(quoted(QStringLiteral("Artista Ñ"))),
        QStringLiteral("set picture:%1 %2").arg(quoted(m_cover_path), quoted(QStringLiteral("front"))),
        QStringLiteral("set REPLAYGAIN_TRACK_GAIN %1").arg(quoted(QStringLiteral("-7.00 dB"))),
        QStringLiteral("set REPLAYGAIN_TRACK_PEAK %1").arg(quoted(QStringLiteral("0.250000"))),
        QStringLiteral("set REPLAYGAIN_ALBUM_GAIN %1").arg(quoted(QStringLiteral("-6.00 dB"))),
        QStringLiteral("set REPLAYGAIN_ALBUM_PEAK %1").arg(quoted(QStringLiteral("0.500000"))),
        QStringLiteral("set R128_TRACK_GAIN %1").arg(quoted(QStringLiteral("1000"))),
        QStringLiteral("set R128_ALBUM_GAIN %1").arg(quoted(QStringLiteral("2000"))),
    };
    QVERIFY2(m_peer.run(setup, file), "kid3-cli failed");
    // Four ReplayGain and two R128 tags. Without this check a format that dropped the setup values
    // would pass the removal checks below without having removed anything.
    QCOMPARE(m_peer.loudness_tags(file).size(), 6);
    // Taken after the setup and right before the write, so that a difference later can come only
    // from the write under test.
    const QByteArray audio_before = decoded_digest(file, dir.path());
    QVERIFY(!audio_before.isEmpty());

    const TagWriteResult written = write_loudness_tags(file, album ? kWithAlbum : kTrackOnly);
    QVERIFY2(written.ok, qPrintable(written.message));

    // kid3-cli shows the names as stored, which tests the spelling. The next check goes through
    // read_here, where case is lost, so the expected names are raised to upper case for it.
    QCOMPARE(m_peer.loudness_tags(file), expected);
    QCOMPARE(read_here(file), upper_names(expected));
    const QString exported = dir.filePath(QStringLiteral("exported.jpg"));
    const std::optional<QString> others =
        m_peer.run({QStringLiteral("get title"), QStringLiteral("get artist"),
                    QStringLiteral("get picture:") + quoted(exported)},
                   file);
    QVERIFY2(others, "kid3-cli failed");
    // The answers come in the order of the commands, title first and artist second. Taking two
    // lines leaves out whatever the picture export prints after them.
    QCOMPARE(others->split(QLatin1Char('\n')).mid(0, 2),
             (QStringList{QStringLiteral("Título de prueba"), QStringLiteral("Artista Ñ")}));
    // Compares the exported picture byte for byte with the source, so a cover that was encoded
    // anew would fail even if it looked the same.
    QVERIFY2(read_all(exported) == read_all(m_cover_path), "the cover did not survive the write");
    QCOMPARE(decoded_digest(file, dir.path()), audio_before);
    QCOMPARE(leftovers(dir.path()), QStringList());
    // The reading side must accept what the writing side has just produced, with album gains asked
    // for in the rows that wrote them.
    QVERIFY(holds_loudness_tags(file, album));
}

// Each row plants stale tags through `commands`, `metadata` or both. `gone` is searched in the raw
// file, which also catches a tag that remains in the bytes but is no longer shown; rows that leave
// it empty do without that search.
void LoudnessTagsTest::removes_loudness_tags_in_other_spellings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("commands");  // kid3-cli's, before the write
    QTest::addColumn<QStringList>("metadata");  // FFmpeg's -metadata, when the tone is made
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QByteArray>("gone");  // bytes the file holds before the write and not after

    const QStringList replaygain{QStringLiteral("REPLAYGAIN_TRACK_GAIN=3.21 dB"),
                                 QStringLiteral("REPLAYGAIN_TRACK_PEAK=0.891251")};
    // Builds one kid3-cli command: the name TITLE and the value x give set TITLE "x". The name is
    // passed on in the case given.
    const auto set = [](const char *name, const char *value) {
        return QStringLiteral("set %1 %2").arg(QLatin1String(name), quoted(QLatin1String(value)));
    };

    // The same value as the write brings: a tag kept for its value would stay in its spelling.
    QTest::newRow("MP3, lower-case TXXX descriptions")
        << QStringLiteral("mp3") << QStringLiteral("song.mp3")
        << QStringList{set("replaygain_track_gain", "3.21 dB"), set("replaygain_track_peak", "0.5"),
                       set("r128_track_gain", "12")}
        << QStringList() << replaygain << QByteArray("replaygain_track_gain");
    // "tag 3" directs the commands after it to the APE tag. The test puts its artist command in
    // front of it, so the artist does not follow it there, while the title does and must survive
    // although the loudness tags around it go.
    QTest::newRow("MP3, an APE tag besides the ID3v2 one")
        << QStringLiteral("mp3") << QStringLiteral("song.mp3")
        << QStringList{QStringLiteral("tag 3"), set("title", "Título APE"), set("REPLAYGAIN_TRACK_GAIN", "-4.00 dB"),
                       set("REPLAYGAIN_ALBUM_GAIN", "-4.50 dB"), set("R128_TRACK_GAIN", "7")}
        << QStringList() << replaygain << QByteArray("REPLAYGAIN_ALBUM_GAIN");
    QTest::newRow("WAV, lower-case TXXX descriptions")
        << QStringLiteral("wav") << QStringLiteral("song.wav")
        << QStringList{set("replaygain_track_gain", "3.21 dB"), set("Replaygain_Album_Peak", "0.5")} << QStringList()
        << replaygain << QByteArray();
    QTest::newRow("AAC, lower-case TXXX descriptions")
        << QStringLiteral("aac") << QStringLiteral("song.aac")
        << QStringList{set("replaygain_track_gain", "3.21 dB"), set("r128_album_gain", "-3")} << QStringList()
        << replaygain << QByteArray();
    // For MP4 the lower-case names are the right ones, so this row runs the other way round: the
    // upper-case tags already hold the values to be written and still have to be replaced.
    QTest::newRow("M4A, upper-case freeform names")
        << QStringLiteral("m4a") << QStringLiteral("song.m4a")
        << QStringList{set("REPLAYGAIN_TRACK_GAIN", "3.21 dB"), set("REPLAYGAIN_TRACK_PEAK", "0.891251"),
                       set("Replaygain_Album_Gain", "-1.00 dB"), set("r128_track_gain", "-3")}
        << QStringList()
        << QStringList{QStringLiteral("replaygain_track_gain=3.21 dB"),
                       QStringLiteral("replaygain_track_peak=0.891251")}
        << QByteArray("REPLAYGAIN_TRACK_GAIN");
    // Vorbis comment names have no case; the file keeps one spelling all the same.
    QTest::newRow("FLAC, lower-case comment names")
        << QStringLiteral("flac") << QStringLiteral("song.flac") << QStringList()
        << QStringList{QStringLiteral("replaygain_track_gain=3.21 dB"), QStringLiteral("r128_track_gain=5")}
        << replaygain << QByteArray("replaygain_track_gain");
    QTest::newRow("Ogg Vorbis, lower-case comment names")
        << QStringLiteral("ogg") << QStringLiteral("song.ogg") << QStringList()
        << QStringList{QStringLiteral("replaygain_track_gain=2.00 dB"), QStringLiteral("replaygain_album_gain=1.00 dB")}
        << replaygain << QByteArray("replaygain_track_gain");
    // The track range is not a tag that the write produces in either scheme. It must go all the
    // same, because a player could read any ReplayGain tag left in an Opus file next to the R128
    // gain.
    QTest::newRow("Opus, every ReplayGain tag")
        << QStringLiteral("opus") << QStringLiteral("song.opus")
        << QStringList{set("REPLAYGAIN_REFERENCE_LOUDNESS", "89.0 dB"), set("REPLAYGAIN_TRACK_RANGE", "5.00 dB"),
                       set("r128_track_gain", "900")}
        << QStringList{QStringLiteral("replaygain_track_gain=2.00 dB")}
        << QStringList{QStringLiteral("R128_TRACK_GAIN=-457")} << QByteArray("REPLAYGAIN_TRACK_RANGE");
    // A reference loudness left behind would describe the old gains, not the new ones. The made-up
    // name ending in EXTRA makes a removal that knows only the usual R128 names fail.
    QTest::newRow("FLAC, a ReplayGain reference loudness and R128 tags of any name")
        << QStringLiteral("flac") << QStringLiteral("song.flac")
        << QStringList{set("REPLAYGAIN_REFERENCE_LOUDNESS", "89.0 dB"), set("R128_TRACK_GAIN_EXTRA", "1")}
        << QStringList() << replaygain << QByteArray("R128_TRACK_GAIN_EXTRA");
}

// Plants the stale tags, proves that they are there, writes track values and proves that they are
// gone while the artist, the APE title and the audio stay. The checks before the write matter as
// much as those after it, since a tag that never went in would seem to be removed.
void LoudnessTagsTest::removes_loudness_tags_in_other_spellings()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, metadata);
    QFETCH(QStringList, expected);
    QFETCH(QByteArray, gone);

    // The artist, a tag the write must keep, goes in with the stale tags.
    const QString artist = QStringLiteral("Artista Ñ");
    QTemporaryDir dir;
    QString file;
    // Rows without metadata start from a copy of a shared tone. The others need a tone of their
    // own, because FFmpeg takes the tags while it creates the file.
    if (metadata.isEmpty()) {
        file = tone(kind, dir.path(), name);
        // Put first so that it runs before a "tag 3" in the row's own commands and stays with the
        // file's usual tag.
        commands.prepend(QStringLiteral("set artist %1").arg(quoted(artist)));
    } else {
        // FFmpeg writes comment names as given; kid3-cli, through TagLib, in upper case.
        QStringList args{QStringLiteral("-metadata"), QStringLiteral("artist=") + artist};
        for (const QString &entry : metadata)
            args << QStringLiteral("-metadata") << entry;
        file = make_tone(dir.path(), name, 1.0, 440, 44100, 2, args);
    }
    QVERIFY(!file.isEmpty());
    if (!commands.isEmpty())
        QVERIFY2(m_peer.run(commands, file), "kid3-cli failed");
    const QStringList before = m_peer.loudness_tags(file);
    // Each row plants at least two loudness tags. The message lists what was found when fewer
    // arrive.
    QVERIFY2(before.size() >= 2, qPrintable(before.join(QLatin1Char(','))));
    if (!gone.isEmpty())
        QVERIFY2(read_all(file).contains(gone), gone.constData());
    // The title of tag 3 is read in rows without an APE tag too. The output is kept as it is, line
    // end included, and is compared with the same command's output after the write.
    const std::optional<QString> ape_before = m_peer.run({QStringLiteral("get title 3")}, file);
    QVERIFY(ape_before);
    const QByteArray audio_before = decoded_digest(file, dir.path());
    QVERIFY(!audio_before.isEmpty());

    const TagWriteResult written = write_loudness_tags(file, kTrackOnly);
    QVERIFY2(written.ok, qPrintable(written.message));

    QCOMPARE(m_peer.loudness_tags(file), sorted(expected));
    QCOMPARE(read_here(file), upper_names(expected));
    if (!gone.isEmpty())
        QVERIFY2(!read_all(file).contains(gone), gone.constData());
    const std::optional<QString> others =
        m_peer.run({QStringLiteral("get artist"), QStringLiteral("get title 3")}, file);
    QVERIFY2(others, "kid3-cli failed");
    // The two commands print one after the other, so the expected text is the artist's line
    // followed by the earlier answer for tag 3, unchanged.
    QCOMPARE(*others, artist + QLatin1Char('\n') + *ape_before);
    QCOMPARE(decoded_digest(file, dir.path()), audio_before);
}

// Values chosen for the formatting: sign, number of decimals and rounding. Track and album take
// different values in a row, so a mix-up of the two would show in most of them.
void LoudnessTagsTest::replaygain_texts_are_the_form_players_read_data()
{
    QTest::addColumn<double>("track_lufs");
    QTest::addColumn<double>("track_peak");
    QTest::addColumn<double>("album_lufs");
    QTest::addColumn<double>("album_peak");
    // The texts of REPLAYGAIN_TRACK_GAIN, _TRACK_PEAK, _ALBUM_GAIN and _ALBUM_PEAK.
    QTest::addColumn<QStringList>("expected");

    // -18 - -14.79 = -3.21 and -18 - -10 = -8, which still gets its two decimals. The minus must
    // be the plain hyphen, not a typographic sign that a player's number parser would reject.
    QTest::newRow("negative gains, ASCII minus")
        << -14.79 << 0.8912509 << -10.0 << 1.2589254
        << QStringList{QStringLiteral("-3.21 dB"), QStringLiteral("0.891251"), QStringLiteral("-8.00 dB"),
                       QStringLiteral("1.258925")};
    // -18 - -21.216 = 3.216 becomes 3.22, where cutting off the digits would give 3.21. The peak
    // 0.9999996 carries through all its decimals to 1.000000.
    QTest::newRow("rounded to hundredths of a dB, peaks to millionths")
        << -21.216 << 0.1234564 << -30.0 << 0.9999996
        << QStringList{QStringLiteral("3.22 dB"), QStringLiteral("0.123456"), QStringLiteral("12.00 dB"),
                       QStringLiteral("1.000000")};
    // -18 - -17.999 is about -0.001, which ordinary number formatting turns into "-0.00". The
    // album gain of 0.004 reaches zero from the other side.
    QTest::newRow("a gain that rounds to zero has no sign")
        << -17.999 << 0.0 << -18.004 << 0.0000004
        << QStringList{QStringLiteral("0.00 dB"), QStringLiteral("0.000000"), QStringLiteral("0.00 dB"),
                       QStringLiteral("0.000000")};
}

void LoudnessTagsTest::replaygain_texts_are_the_form_players_read()
{
    QFETCH(double, track_lufs);
    QFETCH(double, track_peak);
    QFETCH(double, album_lufs);
    QFETCH(double, album_peak);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    const QString file = tone(QStringLiteral("flac"), dir.path(), QStringLiteral("song.flac"));
    QVERIFY(!file.isEmpty());
    const TagWriteResult written = write_loudness_tags(
        file, {.track_lufs = track_lufs, .track_peak = track_peak, .album_lufs = album_lufs, .album_peak = album_peak});
    QVERIFY2(written.ok, qPrintable(written.message));
    // The order must follow the `expected` column, because the loop below pairs names and values
    // by index and needs four entries in each row.
    const QStringList names{QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("REPLAYGAIN_TRACK_PEAK"),
                            QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), QStringLiteral("REPLAYGAIN_ALBUM_PEAK")};
    QStringList tags;
    for (qsizetype i = 0; i < names.size(); ++i)
        tags << names.at(i) + QLatin1Char('=') + expected.at(i);
    QCOMPARE(m_peer.loudness_tags(file), sorted(tags));
}

// R128 gains are whole numbers of 1/256 dB, stored as signed 16-bit values relative to -23 LUFS. A
// louder recording gives a negative number.
void LoudnessTagsTest::r128_gains_are_rounded_and_clamped_q7_8_data()
{
    QTest::addColumn<double>("track_lufs");
    QTest::addColumn<double>("album_lufs");
    QTest::addColumn<QString>("track_gain");
    QTest::addColumn<QString>("album_gain");

    // A power of two, so -23 plus or minus 1.5 steps is exact in a double and the half-step row
    // below tests true ties, not values that lie slightly beside them.
    const double step = 1.0 / 256.0;
    // -23 - -20 = -3 dB, and -3 * 256 = -768.
    QTest::newRow("at the reference, and louder") << -23.0 << -20.0 << QStringLiteral("0") << QStringLiteral("-768");
    // -23 - -30.5 = 7.5 dB, and 7.5 * 256 = 1920. The album lies exactly 100 steps below the
    // reference.
    QTest::newRow("quieter") << -30.5 << -23.0 - 100.0 * step << QStringLiteral("1920") << QStringLiteral("100");
    // The gains are 1.5 and -1.5 steps. Rounding halves upwards would give 2 and -1, so the
    // negative side is the one that tells the two rules apart.
    QTest::newRow("half steps round away from zero")
        << -23.0 - 1.5 * step << -23.0 + 1.5 * step << QStringLiteral("2") << QStringLiteral("-2");
    // The gains are 0.4 and -2.6 steps. Cutting off the fraction would turn the second into -2.
    QTest::newRow("less than half a step rounds to the nearest")
        << -23.0 - 0.4 * step << -23.0 + 2.6 * step << QStringLiteral("0") << QStringLiteral("-3");
    // The range is not symmetric: 32767 steps are just under 128 dB, while -32768 steps are
    // exactly -128 dB. Both ends must come through without being clamped.
    QTest::newRow("the limits themselves")
        << -23.0 - 32767.0 * step << -23.0 + 32768.0 * step << QStringLiteral("32767") << QStringLiteral("-32768");
    // -23 - -200 = 177 dB would be 45312, and -23 - 120 = -143 dB would be -36608. Stored in 16
    // bits without a clamp, both would wrap round and change sign.
    QTest::newRow("clamped to a 16-bit number")
        << -200.0 << 120.0 << QStringLiteral("32767") << QStringLiteral("-32768");
}

// The album peak is left out and the track peak is an arbitrary valid value, because neither is
// stored in an Opus file.
void LoudnessTagsTest::r128_gains_are_rounded_and_clamped_q7_8()
{
    QFETCH(double, track_lufs);
    QFETCH(double, album_lufs);
    QFETCH(QString, track_gain);
    QFETCH(QString, album_gain);

    QTemporaryDir dir;
    const QString file = tone(QStringLiteral("opus"), dir.path(), QStringLiteral("song.opus"));
    QVERIFY(!file.isEmpty());
    const TagWriteResult written =
        write_loudness_tags(file, {.track_lufs = track_lufs, .track_peak = 0.5, .album_lufs = album_lufs});
    QVERIFY2(written.ok, qPrintable(written.message));
    // Written in sorted order by hand, album before track, to match Peer::loudness_tags.
    QCOMPARE(m_peer.loudness_tags(file), (QStringList{QStringLiteral("R128_ALBUM_GAIN=") + album_gain,
                                                      QStringLiteral("R128_TRACK_GAIN=") + track_gain}));
}

void LoudnessTagsTest::the_opus_output_gain_stays_as_it_was()
{
    // An encoder's output gain of -5 dB in the header: players apply it, and
    // the R128 gains on top of it, so the write leaves it as it is and the
    // gains come from the measured values alone.
    QTemporaryDir dir;
    const QString file = tone(QStringLiteral("opus"), dir.path(), QStringLiteral("song.opus"));
    QVERIFY(!file.isEmpty());
    QByteArray bytes = read_all(file);
    // An Ogg Opus file has its identification header alone on the first page, so this length
    // bounds both the header and the bytes that the checksum covers.
    const qsizetype head_length = first_ogg_page_length(bytes);
    QVERIFY(head_length > 0);
    const qsizetype head = bytes.indexOf("OpusHead");
    // The identification header takes at least 19 bytes. Checking that they lie inside the first
    // page keeps the edits below within the file and within the page whose checksum is renewed.
    QVERIFY(head > 0 && head + 19 <= head_length);
    // The output gain is a little-endian 16-bit number at offset 16, after 8 bytes of magic, 1 of
    // version, 1 of channel count, 2 of pre-skip and 4 of sample rate. It counts 1/256 dB like the
    // R128 tags, so -5 dB is -1280.
    qToLittleEndian<qint16>(-5 * 256, bytes.data() + head + 16);
    // Has to come after the gain is changed, since the checksum covers it. With the old checksum
    // Ogg readers would reject the page, and the write would be refused as for a damaged file.
    qToLittleEndian<quint32>(ogg_checksum(bytes.left(head_length)), bytes.data() + 22);
    QVERIFY(write_all(file, bytes));
    const QByteArray audio_before = decoded_digest(file, dir.path());
    QVERIFY2(!audio_before.isEmpty(), "the file with an output gain does not decode");

    const TagWriteResult written = write_loudness_tags(file, kTrackOnly);
    QVERIFY2(written.ok, qPrintable(written.message));

    const QByteArray after = read_all(file);
    // The whole first page must be the same, checksum included. Tags belong to the second header
    // packet, so a write has no need to touch this page.
    QCOMPARE(after.left(head_length), bytes.left(head_length));
    QCOMPARE(qFromLittleEndian<qint16>(after.constData() + head + 16), qint16(-5 * 256));
    // The same -457 as without an output gain. A write that made up for the -5 dB would give
    // -1.786 + 5 = 3.214 dB, or 823.
    QCOMPARE(m_peer.loudness_tags(file), QStringList{QStringLiteral("R128_TRACK_GAIN=-457")});
    QCOMPARE(decoded_digest(file, dir.path()), audio_before);
}

// Covers three outcomes: a suffix that suits the content, an Ogg suffix that belongs to the other
// codec, where the content decides, and a name whose format does not fit the content at all, where
// no scheme is given.
void LoudnessTagsTest::scheme_follows_the_content_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");  // a LoudnessTagScheme, or -1 for none

    const int replaygain = int(LoudnessTagScheme::ReplayGain);
    const int r128 = int(LoudnessTagScheme::OpusR128);
    QTest::newRow("MP3") << QStringLiteral("mp3") << QStringLiteral("a.mp3") << replaygain;
    QTest::newRow("WAV") << QStringLiteral("wav") << QStringLiteral("a.wav") << replaygain;
    QTest::newRow("AAC") << QStringLiteral("aac") << QStringLiteral("a.aac") << replaygain;
    QTest::newRow("M4A") << QStringLiteral("m4a") << QStringLiteral("a.m4a") << replaygain;
    QTest::newRow("FLAC") << QStringLiteral("flac") << QStringLiteral("a.flac") << replaygain;
    QTest::newRow("Ogg Vorbis") << QStringLiteral("ogg") << QStringLiteral("a.ogg") << replaygain;
    // The .oga suffix says nothing about the codec, so it appears here with Vorbis and below, in
    // capitals, with Opus.
    QTest::newRow("Ogg Vorbis named .oga") << QStringLiteral("ogg") << QStringLiteral("a.oga") << replaygain;
    QTest::newRow("Ogg Vorbis named .opus") << QStringLiteral("vorbis in opus") << QStringLiteral("a.opus")
                                            << replaygain;
    QTest::newRow("Opus") << QStringLiteral("opus") << QStringLiteral("a.opus") << r128;
    QTest::newRow("Opus named .ogg") << QStringLiteral("opus in ogg") << QStringLiteral("a.ogg") << r128;
    QTest::newRow("Opus named .OGA") << QStringLiteral("opus in ogg") << QStringLiteral("a.OGA") << r128;
    // The content is a good MP3 file, so what rules it out is the suffix.
    QTest::newRow("a name no tag format has") << QStringLiteral("mp3") << QStringLiteral("a.bin") << -1;
    QTest::newRow("MP3 named .flac") << QStringLiteral("mp3") << QStringLiteral("a.flac") << -1;
    QTest::newRow("Opus named .m4a") << QStringLiteral("opus") << QStringLiteral("a.m4a") << -1;
}

void LoudnessTagsTest::scheme_follows_the_content()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, expected);

    QTemporaryDir dir;
    const QString file = tone(kind, dir.path(), name);
    QVERIFY(!file.isEmpty());
    const std::optional<LoudnessTagScheme> scheme = loudness_tag_scheme(file);
    // No scheme is mapped to -1, which lets one integer column carry both kinds of expectation.
    QCOMPARE(scheme ? int(*scheme) : -1, expected);
    if (expected >= 0)
        return;
    // Where no scheme fits, nothing is written either.
    const QByteArray before = read_all(file);
    const TagWriteResult written = write_loudness_tags(file, kTrackOnly);
    QVERIFY(!written.ok);
    // The message has to name the file, so that a user who writes many files at once can tell
    // which one was refused.
    QVERIFY2(written.message.contains(name), qPrintable(written.message));
    QCOMPARE(read_all(file), before);
}

// A file counts as tagged when it holds a usable gain of its own scheme under the name players
// look for. The rows come from our own writes, from kid3-cli acting as another tagger, and from
// values that must not count.
void LoudnessTagsTest::holds_only_gains_of_its_scheme_as_written_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");  // "track" or "album" by write_loudness_tags, or nothing
    QTest::addColumn<QStringList>("commands");  // kid3-cli's, else
    QTest::addColumn<bool>("with_album");
    QTest::addColumn<bool>("expected");

    // Returns a list with one command, which goes straight into the `commands` column.
    const auto set = [](const char *name, const char *value) {
        return QStringList{QStringLiteral("set %1 %2").arg(QLatin1String(name), quoted(QLatin1String(value)))};
    };
    const QString none;
    const QString track = QStringLiteral("track");
    const QString album = QStringLiteral("album");
    const QString mp3 = QStringLiteral("mp3");
    const QString opus = QStringLiteral("opus");
    const QString m4a = QStringLiteral("m4a");
    const QString song_mp3 = QStringLiteral("song.mp3");
    const QString song_opus = QStringLiteral("song.opus");
    const QString song_m4a = QStringLiteral("song.m4a");

    QTest::newRow("MP3 without tags") << mp3 << song_mp3 << none << QStringList() << false << false;
    QTest::newRow("MP3 after a track write") << mp3 << song_mp3 << track << QStringList() << false << true;
    // A track gain does not answer for a missing album gain, so the same file gives true in the
    // row above and false here.
    QTest::newRow("MP3 after a track write, album asked") << mp3 << song_mp3 << track << QStringList() << true << false;
    QTest::newRow("MP3 after an album write, album asked") << mp3 << song_mp3 << album << QStringList() << true << true;
    QTest::newRow("Opus after an album write, album asked") << opus << song_opus << album << QStringList() << true
                                                            << true;
    QTest::newRow("Opus named .ogg after a track write")
        << QStringLiteral("opus in ogg") << QStringLiteral("song.ogg") << track << QStringList() << false << true;
    QTest::newRow("WAV after a track write") << QStringLiteral("wav") << QStringLiteral("song.wav") << track
                                             << QStringList() << false << true;
    QTest::newRow("AAC after an album write") << QStringLiteral("aac") << QStringLiteral("song.aac") << album
                                              << QStringList() << true << true;
    QTest::newRow("M4A after an album write") << m4a << song_m4a << album << QStringList() << true << true;
    // Accepted with one decimal and without a peak: the check asks for a readable gain, not for
    // the exact text that write_loudness_tags produces.
    QTest::newRow("another tagger's MP3 gain") << mp3 << song_mp3 << none << set("REPLAYGAIN_TRACK_GAIN", "-2.5 dB")
                                               << false << true;
    // An explicit plus sign is accepted too, although our own write leaves it out.
    QTest::newRow("another tagger's M4A gain, lower case")
        << m4a << song_m4a << none << set("replaygain_track_gain", "+1.20 dB") << false << true;
    QTest::newRow("Opus with a ReplayGain gain only")
        << opus << song_opus << none << set("REPLAYGAIN_TRACK_GAIN", "-2.00 dB") << false << false;
    QTest::newRow("MP3 with an R128 gain only") << mp3 << song_mp3 << none << set("R128_TRACK_GAIN", "-300") << false
                                                << false;
    // The name counts as stored. In ID3v2 the upper-case form is expected, and in MP4 the
    // lower-case one, which the next row tests from the other side.
    QTest::newRow("MP3 with a lower-case TXXX description")
        << mp3 << song_mp3 << none << set("replaygain_track_gain", "-2.00 dB") << false << false;
    QTest::newRow("M4A with an upper-case freeform name")
        << m4a << song_m4a << none << set("REPLAYGAIN_TRACK_GAIN", "-2.00 dB") << false << false;
    QTest::newRow("MP3 with a gain that is no number") << mp3 << song_mp3 << none
                                                       << set("REPLAYGAIN_TRACK_GAIN", "loud") << false << false;
    // 40000 lies above 32767, the largest signed 16-bit number, so it cannot be a valid R128 gain.
    QTest::newRow("Opus with an R128 gain past 16 bits")
        << opus << song_opus << none << set("R128_TRACK_GAIN", "40000") << false << false;
    // R128 gains are whole numbers without a unit. Text in the ReplayGain form does not count,
    // even though it begins with a number.
    QTest::newRow("Opus with an R128 gain in decibels")
        << opus << song_opus << none << set("R128_TRACK_GAIN", "-2.5 dB") << false << false;
    QTest::newRow("MP3 named .flac after a track write to its right name")
        << mp3 << QStringLiteral("song.flac") << track << QStringList() << false << false;
}

// Tags the file under a suitable name first and renames it afterwards, because write_loudness_tags
// refuses a file whose name does not fit its content.
void LoudnessTagsTest::holds_only_gains_of_its_scheme_as_written()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QStringList, commands);
    QFETCH(bool, with_album);
    QFETCH(bool, expected);

    QTemporaryDir dir;
    // Takes the suffix of the generated tone: "opus in ogg" was made as opus_tone.ogg, so it
    // starts out as song.ogg.
    const QString right_name = QStringLiteral("song.") + QFileInfo(m_tones.value(kind)).suffix();
    QString file = tone(kind, dir.path(), right_name);
    QVERIFY(!file.isEmpty());
    if (!written.isEmpty()) {
        const TagWriteResult result = write_loudness_tags(file, written == QLatin1String("album") ? kWithAlbum
                                                                                                  : kTrackOnly);
        QVERIFY2(result.ok, qPrintable(result.message));
    }
    if (!commands.isEmpty())
        QVERIFY2(m_peer.run(commands, file), "kid3-cli failed");
    // Only the row with an MP3 file called song.flac gets here. The tags inside are in order, so a
    // false result comes from the mismatch of name and content.
    if (name != right_name) {
        const QString renamed = dir.filePath(name);
        QVERIFY(QFile::rename(file, renamed));
        file = renamed;
    }
    QCOMPARE(holds_loudness_tags(file, with_album), expected);
}

// One kind of damage for each container, named in the `damage` column by a word that the test
// turns into a change of bytes. A word the test does not know replaces the content with text.
void LoudnessTagsTest::a_damaged_file_is_refused_untouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("damage");

    QTest::newRow("an ID3v2 frame whose size runs past the tag")
        << QStringLiteral("mp3") << QStringLiteral("song.mp3") << QStringLiteral("frame size");
    QTest::newRow("an Ogg page that fails its checksum")
        << QStringLiteral("opus") << QStringLiteral("song.opus") << QStringLiteral("last byte");
    QTest::newRow("MP4 atoms that do not fill the file")
        << QStringLiteral("m4a") << QStringLiteral("song.m4a") << QStringLiteral("trailing bytes");
    QTest::newRow("a FLAC file cut inside its metadata")
        << QStringLiteral("flac") << QStringLiteral("song.flac") << QStringLiteral("cut");
    QTest::newRow("text named .opus") << QStringLiteral("opus") << QStringLiteral("song.opus")
                                      << QStringLiteral("text");
}

// Sets a title, damages the file and expects the write to refuse it. The title goes in first
// because kid3-cli needs an intact file and because the MP3 case needs an ID3v2 tag to damage.
void LoudnessTagsTest::a_damaged_file_is_refused_untouched()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, damage);

    QTemporaryDir dir;
    const QString file = tone(kind, dir.path(), name);
    QVERIFY(!file.isEmpty());
    QVERIFY2(m_peer.run({QStringLiteral("set title %1").arg(quoted(QStringLiteral("Título")))}, file),
             "kid3-cli failed");
    QByteArray bytes = read_all(file);
    if (damage == QLatin1String("frame size")) {
        // The edit below relies on the ID3v2.4 layout: a tag header of 10 bytes, then the 4-byte
        // frame name, then its size with 7 bits used in each byte. The new size is 127 * 128 + 127
        // = 16383. Another tag version would read the same bytes differently.
        QVERIFY(bytes.startsWith("ID3") && bytes.at(3) == 4);
        // The first frame's size (ID3v2.4: synchsafe) made larger than the tag.
        bytes.replace(10 + 4, 4, QByteArray("\x00\x00\x7F\x7F", 4));
    } else if (damage == QLatin1String("last byte")) {
        // Flips one bit in the data of the last page. The page structure stays intact, so the
        // damage shows only to a writer that verifies checksums through to the end of the file.
        bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x01);
    } else if (damage == QLatin1String("trailing bytes")) {
        // Three bytes are too few for the 8-byte header of an atom, so they cannot be taken for
        // one more atom.
        bytes.append("\x00\x00\x01", 3);
    } else if (damage == QLatin1String("cut")) {
        // The marker (4 bytes), a block header (4) and the stream information (34) make 42, so 18
        // bytes remain for the metadata that follows and the cut falls inside it.
        bytes.truncate(60);
    } else {
        bytes = "Esto no es audio.\n";
    }
    QVERIFY(write_all(file, bytes));

    const TagWriteResult written = write_loudness_tags(file, kWithAlbum);
    QVERIFY(!written.ok);
    QVERIFY2(written.message.contains(name), qPrintable(written.message));
    // The comparison is with the damaged bytes, since a refusal must not repair the file either.
    QVERIFY2(read_all(file) == bytes, "a refused write changed the file");
    QCOMPARE(leftovers(dir.path()), QStringList());
}

// Each row has one value that cannot come from a usable measurement, while the others are valid,
// so the refusal can be traced to that value.
void LoudnessTagsTest::values_not_measured_are_refused_data()
{
    QTest::addColumn<double>("track_lufs");
    QTest::addColumn<double>("track_peak");
    QTest::addColumn<double>("album_lufs");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Silence has a loudness of minus infinity, from which the gain would come out as plus
    // infinity. A text for that would be no number to a player.
    QTest::newRow("silence: no integrated loudness") << -infinity << 0.0 << -20.0;
    QTest::newRow("no track loudness at all") << nan << 0.5 << -20.0;
    QTest::newRow("no peak") << -20.0 << nan << -20.0;
    QTest::newRow("a negative peak") << -20.0 << -0.5 << -20.0;
    // The track values are good, but the write is refused as a whole. Writing the track part alone
    // would leave a file that looks finished without its album gain.
    QTest::newRow("an album of silence") << -20.0 << 0.5 << -infinity;
}

void LoudnessTagsTest::values_not_measured_are_refused()
{
    QFETCH(double, track_lufs);
    QFETCH(double, track_peak);
    QFETCH(double, album_lufs);

    QTemporaryDir dir;
    const QString file = tone(QStringLiteral("mp3"), dir.path(), QStringLiteral("song.mp3"));
    QVERIFY(!file.isEmpty());
    const QByteArray before = read_all(file);
    // The album peak is a fixed valid value, so it cannot be the cause of a refusal.
    const TagWriteResult written = write_loudness_tags(
        file, {.track_lufs = track_lufs, .track_peak = track_peak, .album_lufs = album_lufs, .album_peak = 0.5});
    QVERIFY(!written.ok);
    QVERIFY2(written.message.contains(QStringLiteral("song.mp3")), qPrintable(written.message));
    // The file is compared byte for byte, because a refusal must come before anything is written.
    QCOMPARE(read_all(file), before);
}

// Starts the tests with a QCoreApplication, so they run without a display. The moc output is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(LoudnessTagsTest)
#include "test_loudness_tags.moc"
