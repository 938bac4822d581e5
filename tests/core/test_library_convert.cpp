// Whole folders through the real FFmpeg: a small music tree walked, planned
// and converted into a mirrored tree, named from tags, kept in step by a
// second run that starts no child at all, and its cover pictures carried
// along; then the library job that both the window and the command line
// run, whose events, plan-only run and real run must tell one story.
// FFmpeg and FFprobe run behind recording wrappers, so that every child the
// engine starts is counted.

#include "core/audio_engine.h"
#include "core/base/messages.h"
#include "core/files/cover_copy.h"
#include "core/files/folder_scan.h"
#include "core/files/safe_output.h"
#include "core/operations/library_job.h"
#include "core/planning/conversion_planner.h"
#include "support/fake_tools.h"
#include "support/media.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kelvanta;

namespace {

// Every file below folder (hidden ones included), relative, sorted.
QStringList tree(const QString &folder)
{
    QStringList files;
    // Hidden entries are listed so that a leftover temporary file with a leading dot would show in
    // a comparison. Links to folders, such as Singles/up, are not followed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so the sort is what makes two lists comparable.
    files.sort();
    return files;
}

// One entry for each report, in report order. A failure brings its message along, so that a failed
// QCOMPARE shows why the conversion failed.
QStringList statuses(const ProcessingResult &result)
{
    QStringList out;
    for (const FileReport &file : result.files) {
        switch (file.status) {
        case FileStatus::Completed: out << QStringLiteral("done"); break;
        case FileStatus::Failed: out << QStringLiteral("failed: ") + file.message; break;
        case FileStatus::Cancelled: out << QStringLiteral("cancelled"); break;
        case FileStatus::Skipped: out << QStringLiteral("skipped"); break;
        }
    }
    return out;
}

// Setting a time needs an open file, and ReadWrite, unlike WriteOnly, opens it without emptying
// it.
bool set_modified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Source and target as one string, so that lists of pairs compare in one step.
// job_plan_only_foretells_the_run splits at the same arrow again, so the two must agree.
QString pair_text(const QString &from, const QString &to)
{
    return from + QStringLiteral(" → ") + to;
}

}  // namespace

// Media and tool wrappers are made once, while the work folder, the tool folder setting and the
// engine are new for every test and every data row. The run log is shared by all of them and not
// reset in between.
class LibraryConvertTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void folder_is_mirrored_below_the_output_folder();
    void second_run_skips_everything_and_starts_no_child();
    void pattern_lays_out_folders_from_tags();
    void outputs_beside_their_inputs_are_not_taken_for_inputs();
    void user_files_survive_every_layout_data();
    void user_files_survive_every_layout();
    void job_tells_each_file_once_and_covers_follow_every_output();
    void job_plan_only_foretells_the_run_data();
    void job_plan_only_foretells_the_run();
    void job_that_finds_nothing_or_is_stopped_converts_nothing_data();
    void job_that_finds_nothing_or_is_stopped_converts_nothing();

private:
    // The library below m_work: "Music/...".
    QString make_library();
    // Starts of ffmpeg and ffprobe noted in the log, those of earlier tests included. To learn
    // about one run, take the number before and after it and compare.
    int children_started() const;

    QTemporaryDir m_media;
    // Its album holds a colon and its title a slash, both of which the output pattern has to
    // replace in the names it makes.
    QString m_tagged;
    QString m_dotted;  // tags that start with a dot
    QString m_flac;
    QString m_wav;
    QString m_cover;
    // Plays the user's own file that is already in the target format.
    QString m_mp3;
    QTemporaryDir m_tools;
    QString m_log;
    // Held by pointer so that init() can make a new folder for each test and cleanup() can delete
    // it.
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<test::ScopedToolFolder> m_tool_folder;
    std::unique_ptr<AudioEngine> m_engine;
};

void LibraryConvertTest::initTestCase()
{
    QVERIFY(m_media.isValid() && m_tools.isValid());
    m_flac = test::make_tone(m_media.path(), QStringLiteral("tone.flac"), 0.3);
    // A pitch of its own lets a test tell which input an output was made from, when two inputs
    // share the stem "song".
    m_wav = test::make_tone(m_media.path(), QStringLiteral("tone.wav"), 0.3, 660);
    m_tagged = test::make_tagged_audio(m_media.path(), QStringLiteral("tagged.flac"), 0.3,
                                       {{QStringLiteral("album_artist"), QStringLiteral("Artist A")},
                                        {QStringLiteral("album"), QStringLiteral("Album: One")},
                                        {QStringLiteral("track"), QStringLiteral("1/9")},
                                        {QStringLiteral("title"), QStringLiteral("First/Part")}});
    m_dotted = test::make_tagged_audio(m_media.path(), QStringLiteral("dotted.flac"), 0.3,
                                       {{QStringLiteral("album_artist"), QStringLiteral(".38 Special")},
                                        {QStringLiteral("album"), QStringLiteral(".Live")},
                                        {QStringLiteral("title"), QStringLiteral("Hold On Loosely")}});
    QVERIFY(!m_dotted.isEmpty());
    m_cover = test::make_cover_jpeg(m_media.path(), QStringLiteral("cover.jpg"));
    m_mp3 = test::make_tone(m_media.path(), QStringLiteral("mine.mp3"), 0.3, 880);
    QVERIFY(!m_mp3.isEmpty());
    QVERIFY(!m_flac.isEmpty() && !m_wav.isEmpty() && !m_tagged.isEmpty() && !m_cover.isEmpty());

    // Wrappers that note each start, then become the real tool.
    m_log = m_tools.filePath(QStringLiteral("runs.log"));
    for (const char *tool : {"ffmpeg", "ffprobe"}) {
        // This has to be the path of the real tool: a wrapper whose path led back to itself would
        // start itself without end.
        const QString real = test::real_tool(QString::fromLatin1(tool));
        QVERIFY(!real.isEmpty());
        QByteArray quoted = QFile::encodeName(real);
        // Inside single quotes a shell takes everything as it is except a single quote. Each one
        // therefore closes the quotes, adds an escaped quote and opens them again: it's becomes
        // it'\''s.
        quoted.replace('\'', "'\\''");
        // exec puts the tool in place of the shell under the same process id, so exit status,
        // pipes and signals are the tool's own. "$@" passes the arguments on unchanged, even when
        // they contain spaces.
        QVERIFY(!test::write_fake_tool(m_tools.path(), QString::fromLatin1(tool),
                                       test::log_run_to(m_log, tool) + "\nexec '" + quoted + "' \"$@\"")
                     .isEmpty());
    }
}

// Runs before every test and every data row, so none of them sees files an earlier one wrote.
void LibraryConvertTest::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    // The tool folder is set before the engine is made, and cleanup() undoes them the other way
    // round, so the engine lives wholly within the time the wrappers are in place.
    m_tool_folder = std::make_unique<test::ScopedToolFolder>(m_tools.path());
    m_engine = std::make_unique<AudioEngine>();
    QVERIFY(m_engine->available());
}

void LibraryConvertTest::cleanup()
{
    m_engine.reset();
    m_tool_folder.reset();
    m_work.reset();
}

int LibraryConvertTest::children_started() const
{
    return test::count_runs(m_log, "ffmpeg") + test::count_runs(m_log, "ffprobe");
}

// A walk finds four audio files here, in this order: 01 first.flac, song.flac and song.wav of the
// album, then Singles/take. The tests count on that number and use the order as an index, so
// song.wav is at 2. The rest is there to be passed over: a hidden folder, the notes, a link back
// up, and a picture that only the cover copying takes.
QString LibraryConvertTest::make_library()
{
    const QString music = m_work->filePath(QStringLiteral("Music"));
    const QDir root(music);
    const QString album = QStringLiteral("Artist A/Album 1");
    for (const QString &folder : {album, QStringLiteral("Singles"), QStringLiteral(".cache")})
        root.mkpath(folder);
    QFile::copy(m_tagged, root.filePath(album + QStringLiteral("/01 first.flac")));
    // Two files of one stem in one folder: their outputs need two names.
    QFile::copy(m_flac, root.filePath(album + QStringLiteral("/song.flac")));
    QFile::copy(m_wav, root.filePath(album + QStringLiteral("/song.wav")));
    QFile::copy(m_cover, root.filePath(album + QStringLiteral("/Cover.jpg")));
    QFile notes(root.filePath(album + QStringLiteral("/notes.txt")));
    if (notes.open(QIODevice::WriteOnly))
        notes.write("ripped in 2024\n");
    notes.close();
    QFile::copy(m_wav, root.filePath(QStringLiteral("Singles/take")));  // audio without an extension
    QFile::copy(m_wav, root.filePath(QStringLiteral(".cache/hidden.wav")));
    // Leads from Singles back to Music, so every walk of the library meets a folder it already
    // knows and has a problem to report.
    QFile::link(QStringLiteral(".."), root.filePath(QStringLiteral("Singles/up")));
    // Older than anything written later, so that "newer" is never a tie.
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    for (const SourceFile &file : scan_inputs({music}).files)
        set_modified(file.path, past);
    return music;
}

void LibraryConvertTest::folder_is_mirrored_below_the_output_folder()
{
    const QString music = make_library();
    // Lies beside Music and not in it, so a walk of Music never meets the outputs.
    const QString out = m_work->filePath(QStringLiteral("out"));
    const ConversionSettings settings{.output_format = AudioFormat::MP3, .output_folder = out};
    const ScanResult scan = scan_inputs({music});
    const ConversionPlan plan = plan_batch(scan.files, settings);
    const ProcessingResult result = m_engine->convert_batch(plan, settings);
    QCOMPARE(statuses(result), (QStringList(4, QStringLiteral("done"))));

    // Written in the order tree() sorts: "song (2).mp3" comes before "song.mp3", as a space is
    // lower than a dot.
    const QStringList expected{QStringLiteral("Artist A/Album 1/01 first.mp3"), QStringLiteral("Artist A/Album 1/song (2).mp3"),
                               QStringLiteral("Artist A/Album 1/song.mp3"), QStringLiteral("Singles/take.mp3")};
    QCOMPARE(tree(out), expected);
    for (const QString &file : expected)
        QCOMPARE(test::audio_stream_value(QDir(out).filePath(file), QStringLiteral("codec_name")), QStringLiteral("mp3"));
    // The flac took the plain name, the wav (later in name order) the numbered one.
    const double frequency =
        test::dominant_frequency(QDir(out).filePath(QStringLiteral("Artist A/Album 1/song (2).mp3")), 0.05, 0.2);
    // Within 30 Hz of the 660 Hz of tone.wav, which leaves room for the lossy coding.
    QVERIFY2(qAbs(frequency - 660.0) < 30.0, qPrintable(QString::number(frequency)));

    // The cover goes beside the album's outputs, by a temporary file and a rename.
    QStringList outputs;
    // The reports come in the order of the plan's inputs, so the two lists passed on below match
    // place by place.
    for (const FileReport &file : result.files)
        outputs << file.output;
    const QList<CoverCopy> copies = plan_cover_copies(plan.inputs(), outputs);
    // Three outputs lie in the album's folder, yet the picture is copied once; Singles has none.
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.at(0).target, QDir(out).filePath(QStringLiteral("Artist A/Album 1/Cover.jpg")));
    QVERIFY(!copies.at(0).up_to_date);
    QVERIFY(copy_cover(copies.at(0)).ok);
    QFile source(m_cover);
    QFile copied(copies.at(0).target);
    QVERIFY(source.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), source.readAll());
    // Three MP3 files and the picture. tree() lists hidden files too, so a temporary one with a
    // leading dot would make it five.
    QCOMPARE(tree(QDir(out).filePath(QStringLiteral("Artist A/Album 1"))).size(), 4);  // no temporary left
    // Planned again, it is up to date and not written again.
    const QList<CoverCopy> again = plan_cover_copies(plan.inputs(), outputs);
    QCOMPARE(again.size(), 1);
    QVERIFY(again.at(0).up_to_date);
    // A changed picture is copied anew.
    QVERIFY(QFile::remove(copies.at(0).source));
    // QFile::copy() does not replace an existing file, hence the removal first. The bytes of a
    // FLAC file do as a changed picture, because only the difference matters here.
    QVERIFY(QFile::copy(m_tagged, copies.at(0).source));
    QVERIFY(!plan_cover_copies(plan.inputs(), outputs).at(0).up_to_date);
}

void LibraryConvertTest::second_run_skips_everything_and_starts_no_child()
{
    const QString music = make_library();
    const QString out = m_work->filePath(QStringLiteral("out"));
    const ConversionSettings settings{.output_format = AudioFormat::OGG, .output_folder = out, .skip_existing = true};
    const QList<SourceFile> sources = scan_inputs({music}).files;
    const ProcessingResult first = m_engine->convert_batch(plan_batch(sources, settings), settings);
    QCOMPARE(statuses(first), (QStringList(4, QStringLiteral("done"))));
    const QStringList written = tree(out);

    // At least one child for each of the four conversions. The number is kept so that an equal
    // count after the second run proves that nothing was started.
    const int children = children_started();
    QVERIFY(children >= 4);
    // The folder is walked anew, as in a separate second run. up_to_date has one entry for each
    // source, in the same order.
    const ConversionPlan again = plan_batch(scan_inputs({music}).files, settings);
    QCOMPARE(again.up_to_date, (QList<bool>(4, true)));
    const ProcessingResult second = m_engine->convert_batch(again, settings);
    QCOMPARE(statuses(second), (QStringList(4, QStringLiteral("skipped"))));
    QCOMPARE(second.files_skipped, 4);
    QCOMPARE(second.files_completed, 0);
    QCOMPARE(second.message, up_to_date_count_message(4));
    for (qsizetype i = 0; i < second.files.size(); ++i)
        QCOMPARE(second.files.at(i).output, first.files.at(i).output);
    QCOMPARE(children_started(), children);
    QCOMPARE(tree(out), written);

    // A touched input is converted again, and only that one.
    const QString touched = QDir(music).filePath(QStringLiteral("Artist A/Album 1/song.wav"));
    const QString output = QDir(out).filePath(QStringLiteral("Artist A/Album 1/song (2).ogg"));
    // Two seconds ahead of now puts the input after the output written a moment ago, even where
    // file times are kept in whole seconds.
    QVERIFY(set_modified(touched, QDateTime::currentDateTime().addSecs(2)));
    const std::optional<qint64> before = safe_output::modified_ns(output);
    const ProcessingResult third =
        m_engine->convert_batch(plan_batch(scan_inputs({music}).files, settings), settings);
    // song.wav is third in walk order, after 01 first.flac and song.flac, so only the report at
    // place 2 is done.
    QCOMPARE(statuses(third), (QStringList{QStringLiteral("skipped"), QStringLiteral("skipped"),
                                           QStringLiteral("done"), QStringLiteral("skipped")}));
    QCOMPARE(third.files.at(2).output, output);
    QVERIFY(children_started() > children);
    // Both sides are optional, and an empty one is less than any value, so an output whose time
    // cannot be read afterwards fails here.
    QVERIFY(safe_output::modified_ns(output) > before);
    QCOMPARE(test::audio_stream_value(output, QStringLiteral("codec_name")), QStringLiteral("vorbis"));
    // The same names as before: the output was replaced and did not get another number.
    QCOMPARE(tree(out), written);
}

void LibraryConvertTest::pattern_lays_out_folders_from_tags()
{
    const QString music = make_library();
    QVERIFY(QFile::copy(m_dotted, QDir(music).filePath(QStringLiteral("Singles/dotted.flac"))));
    const QString out = m_work->filePath(QStringLiteral("by tags"));
    // For the tagged file, album_artist gives the first folder, the track "1/9" becomes "01"
    // through :02, and the name comes out as "01 - First_Part". A file without a track number
    // loses the " - " as well: dotted.flac ends up as plain "Hold On Loosely".
    const ConversionSettings settings{.output_format = AudioFormat::FLAC,
                                      .output_folder = out,
                                      .output_pattern = QStringLiteral("{albumartist|artist}/{album}/{track:02} - {title}")};
    const ConversionPlan plan = plan_batch(scan_inputs({music}).files, settings);
    QVERIFY2(plan.refusal.isEmpty(), qPrintable(plan.refusal));
    const ProcessingResult result = m_engine->convert_batch(plan, settings);
    QCOMPARE(statuses(result), (QStringList(5, QStringLiteral("done"))));
    // Reserved characters and the slash of the tags become "_", and so does
    // a leading dot; files without tags go to the unknown artist's unknown
    // album under their own names; the two "song" files keep apart.
    const QStringList expected{QStringLiteral("Artist A/Album_ One/01 - First_Part.flac"),
                               QStringLiteral("Artista desconocido/Álbum desconocido/song (2).flac"),
                               QStringLiteral("Artista desconocido/Álbum desconocido/song.flac"),
                               QStringLiteral("Artista desconocido/Álbum desconocido/take.flac"),
                               QStringLiteral("_38 Special/_Live/Hold On Loosely.flac")};
    QCOMPARE(tree(out), expected);
    // The next walk of the output folder, which leaves hidden entries out,
    // finds every output.
    QStringList walked;
    for (const SourceFile &file : scan_inputs({out}).files)
        walked << QDir(out).relativeFilePath(file.path);
    // The walk goes folder by folder while tree() sorts whole paths, so the list is brought into
    // the same order before comparing.
    walked.sort();
    QCOMPARE(walked, expected);
}

void LibraryConvertTest::outputs_beside_their_inputs_are_not_taken_for_inputs()
{
    const QString music = make_library();
    // Without an output folder each output goes beside its input, into the very folders the next
    // walk searches.
    const ConversionSettings settings{.output_format = AudioFormat::MP3, .skip_existing = true};
    const ConversionPlan first_plan = plan_batch(scan_inputs({music}).files, settings);
    QCOMPARE(first_plan.sources.size(), 4);
    const ProcessingResult first = m_engine->convert_batch(first_plan, settings);
    QCOMPARE(statuses(first), (QStringList(4, QStringLiteral("done"))));
    QCOMPARE(first.files.at(2).output, QDir(music).filePath(QStringLiteral("Artist A/Album 1/song (2).mp3")));

    // The walk now finds the four outputs too; they are not inputs.
    const ScanResult scan = scan_inputs({music});
    QCOMPARE(scan.files.size(), 8);
    const ConversionPlan second = plan_batch(scan.files, settings);
    QCOMPARE(second.inputs(), first_plan.inputs());
    // Equal targets show that the first outputs do not block their own names; otherwise each file
    // would move on to a new number.
    QCOMPARE(second.targets, first_plan.targets);
    QCOMPARE(second.up_to_date, (QList<bool>(4, true)));
}

void LibraryConvertTest::user_files_survive_every_layout_data()
{
    QTest::addColumn<QStringList>("files");  // made in the folder; ".mp3" ones are the user's own
    QTest::addColumn<bool>("name_files");    // name each file instead of the folder
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("skip_existing");
    QTest::addColumn<QStringList>("expected");  // the folder after each of two runs
    QTest::addColumn<QString>("left_alone");    // the file a note names as left alone, if any

    // The user's a.mp3 holds the name both other files would take, so they get "a (2).mp3" and "a
    // (3).mp3", even with overwrite on. a.mp3 itself is not converted: a third output would show
    // in the expected list.
    QTest::newRow("one stem in three formats")
        << QStringList{QStringLiteral("a.mp3"), QStringLiteral("a.flac"), QStringLiteral("a.wav")} << false << true
        << false
        << QStringList{QStringLiteral("a (2).mp3"), QStringLiteral("a (3).mp3"), QStringLiteral("a.flac"),
                       QStringLiteral("a.mp3"), QStringLiteral("a.wav")}
        << QStringLiteral("a.mp3");
    // Alone in the folder, x.mp3 is converted like any other file. Its natural target is x.mp3
    // itself, so the output moves to the next number instead of replacing its source, and no note
    // is expected.
    QTest::newRow("the input as its own target")
        << QStringList{QStringLiteral("x.mp3")} << false << true << false
        << QStringList{QStringLiteral("x (2).mp3"), QStringLiteral("x.mp3")} << QString();
    QTest::newRow("the input as its own target, named")
        << QStringList{QStringLiteral("x.mp3")} << true << false << false
        << QStringList{QStringLiteral("x (2).mp3"), QStringLiteral("x.mp3")} << QString();
    QTest::newRow("a user's file, overwrite off")
        << QStringList{QStringLiteral("a.mp3"), QStringLiteral("a.flac")} << false << false << false
        << QStringList{QStringLiteral("a (2).mp3"), QStringLiteral("a.flac"), QStringLiteral("a.mp3")}
        << QStringLiteral("a.mp3");
    // The flac comes first in the list, so its target has to avoid a file that is named only after
    // it.
    QTest::newRow("a user's file, named with its neighbour")
        << QStringList{QStringLiteral("a.flac"), QStringLiteral("a.mp3")} << true << true << false
        << QStringList{QStringLiteral("a (2).mp3"), QStringLiteral("a.flac"), QStringLiteral("a.mp3")}
        << QStringLiteral("a.mp3");
    // No user file is in the way here, so the plain names are free, and the second run writes over
    // its own outputs instead of numbering new ones.
    QTest::newRow("earlier outputs replaced on a rerun")
        << QStringList{QStringLiteral("a.flac"), QStringLiteral("b.wav")} << false << true << false
        << QStringList{QStringLiteral("a.flac"), QStringLiteral("a.mp3"), QStringLiteral("b.mp3"),
                       QStringLiteral("b.wav")}
        << QString();
    QTest::newRow("a rerun kept in step")
        << QStringList{QStringLiteral("a.mp3"), QStringLiteral("a.flac"), QStringLiteral("a.wav")} << false
        << false << true
        << QStringList{QStringLiteral("a (2).mp3"), QStringLiteral("a (3).mp3"), QStringLiteral("a.flac"),
                       QStringLiteral("a.mp3"), QStringLiteral("a.wav")}
        << QStringLiteral("a.mp3");
}

// Two runs over one folder must end in the same state: the same targets, the same file names, and
// every file the user put there unchanged byte for byte.
void LibraryConvertTest::user_files_survive_every_layout()
{
    QFETCH(QStringList, files);
    QFETCH(bool, name_files);
    QFETCH(bool, overwrite);
    QFETCH(bool, skip_existing);
    QFETCH(QStringList, expected);
    QFETCH(QString, left_alone);

    const QDir folder(m_work->filePath(QStringLiteral("in")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    {
        // Earlier outputs are told by a mark in an extended attribute.
        const QString probe = folder.filePath(QStringLiteral("probe"));
        QFile file(probe);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Tries the mark on a throwaway file, since support depends on the file system. Without
        // the mark the second run cannot tell its own outputs from the user's files, and the
        // expected lists would not hold.
        const bool marked = safe_output::mark_made_from(probe, probe, m_flac);
        // Removed before the skip and before any walk, so it never counts as a file of the folder.
        QVERIFY(QFile::remove(probe));
        if (!marked)
            QSKIP("this file system holds no extended attributes, so outputs carry no mark");
    }
    QMap<QString, QByteArray> user_bytes;
    QStringList named;
    for (const QString &name : std::as_const(files)) {
        const QString from = name.endsWith(QLatin1String(".mp3"))    ? m_mp3
                             : name.endsWith(QLatin1String(".flac")) ? m_flac
                                                                     : m_wav;
        QVERIFY(QFile::copy(from, folder.filePath(name)));
        named << folder.filePath(name);
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        user_bytes.insert(name, file.readAll());
    }
    const ConversionSettings settings{
        .output_format = AudioFormat::MP3, .overwrite = overwrite, .skip_existing = skip_existing};
    QStringList first_targets;
    for (int run = 1; run <= 2; ++run) {
        // Planned afresh in each run. By folder, the second walk also meets the outputs of the
        // first run; by name, only the user's files are passed in.
        const ConversionPlan plan =
            plan_batch(scan_inputs(name_files ? named : QStringList{folder.path()}).files, settings);
        // A rerun without overwrite finds its own outputs there: they are
        // not the user's, and not taken again as inputs.
        const ProcessingResult result = m_engine->convert_batch(plan, settings);
        const QStringList states = statuses(result);
        // With both options off, the second run finds its outputs in place and may not write over
        // them. Its states are therefore left open, and only the targets, files and message are
        // checked.
        for (const QString &state : states) {
            if (run == 1 || overwrite || skip_existing)
                QVERIFY2(state == QLatin1String("done") || (run == 2 && state == QLatin1String("skipped")),
                         qPrintable(QStringLiteral("run %1: %2").arg(run).arg(state)));
        }
        if (run == 1)
            first_targets = plan.targets;
        else
            QCOMPARE(plan.targets, first_targets);
        // An output taken for an input would be converted again and add a file here.
        QCOMPARE(tree(folder.path()), expected);
        for (auto it = user_bytes.cbegin(); it != user_bytes.cend(); ++it) {
            QFile file(folder.filePath(it.key()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll() == it.value(), qPrintable(it.key() + QStringLiteral(" was changed")));
        }
        // The note says that the file is already in the chosen format, and it is due in both runs.
        if (!left_alone.isEmpty()) {
            QVERIFY2(result.message.contains(left_alone + QStringLiteral(" ya está en el formato elegido")),
                     qPrintable(result.message));
        }
    }
}

void LibraryConvertTest::job_tells_each_file_once_and_covers_follow_every_output()
{
    const QString music = make_library();
    const QString out = m_work->filePath(QStringLiteral("out"));
    // One call walks, plans, converts and copies the pictures. skip_existing is on so that the
    // same job, run again below, covers the case with nothing left to convert.
    const LibraryJob job{
        .inputs = {music},
        .settings = {.output_format = AudioFormat::MP3, .output_folder = out, .skip_existing = true},
        .copy_covers = true};
    QStringList said;  // every event, in the order it came
    // A list for each place, so that a file told twice would show as a size of two.
    QMap<int, QList<FileReport>> ended;
    QList<CoverCopy> copies;
    QStringList failed_copies;
    const LibraryEvents events{
        .planned = [&](int place, const PlannedConversion &) { said << QStringLiteral("planned %1").arg(place); },
        .started = [&](int place, const QString &) { said << QStringLiteral("started %1").arg(place); },
        .finished =
            [&](int place, const FileReport &report) {
                said << QStringLiteral("finished %1").arg(place);
                ended[place].append(report);
            },
        .cover_copied =
            [&](const CoverCopy &copy, const CoverCopyResult &result) {
                said << QStringLiteral("cover");
                copies << copy;
                if (!result.ok)
                    failed_copies << result.message;
            },
    };
    const QString cover_target = QDir(out).filePath(QStringLiteral("Artist A/Album 1/Cover.jpg"));
    const QString cover_source = QDir(music).filePath(QStringLiteral("Artist A/Album 1/Cover.jpg"));

    const LibraryOutcome first = m_engine->convert_library(job, events);
    QCOMPARE(first.planned, 4);
    QCOMPARE(statuses(first.result), (QStringList(4, QStringLiteral("done"))));
    // Each file ends once, with the report the result keeps for it, after it started.
    QCOMPARE(ended.keys(), (QList<int>{0, 1, 2, 3}));
    // Places count from 0 over the planned files and serve as the index into result.files as well.
    for (int place = 0; place < 4; ++place) {
        QCOMPARE(ended.value(place).size(), 1);
        const FileReport told = ended.value(place).first();
        QCOMPARE(told.input, first.result.files.at(place).input);
        QCOMPARE(told.output, first.result.files.at(place).output);
        QCOMPARE(told.status, FileStatus::Completed);
        // Checked by itself first: indexOf() gives -1 for an event that never came, and -1 would
        // pass as earlier than any other.
        QVERIFY(said.indexOf(QStringLiteral("started %1").arg(place)) >= 0);
        QVERIFY(said.indexOf(QStringLiteral("started %1").arg(place)) <
                said.indexOf(QStringLiteral("finished %1").arg(place)));
    }
    // The album's picture goes beside its outputs once every file has ended.
    QCOMPARE(failed_copies, QStringList());
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().target, cover_target);
    QVERIFY(!copies.first().up_to_date);
    QCOMPARE(said.last(), QStringLiteral("cover"));
    QCOMPARE(said.count(QStringLiteral("cover")), 1);
    QCOMPARE(bytes_of(cover_target), bytes_of(cover_source));

    // Nothing to convert on a rerun, but the picture removed from beside the
    // outputs is put back. Each file is told as soon as it is planned, and
    // no child is started.
    QVERIFY(QFile::remove(cover_target));
    const int children = children_started();
    said.clear();
    ended.clear();
    copies.clear();
    const LibraryOutcome second = m_engine->convert_library(job, events);
    QCOMPARE(children_started(), children);
    QCOMPARE(statuses(second.result), (QStringList(4, QStringLiteral("skipped"))));
    QCOMPARE(second.up_to_date, 4);
    QCOMPARE(second.result.message, up_to_date_count_message(4));
    // For a file that is up to date, planned is followed at once by finished, with no started in
    // between: planned 0, finished 0, planned 1 and so on, then a single cover at the end.
    QStringList expected;
    for (int place = 0; place < 4; ++place) {
        expected << QStringLiteral("planned %1").arg(place) << QStringLiteral("finished %1").arg(place);
        QCOMPARE(ended.value(place).size(), 1);
        QCOMPARE(ended.value(place).first().status, FileStatus::Skipped);
        QCOMPARE(ended.value(place).first().output, first.result.files.at(place).output);
    }
    expected << QStringLiteral("cover");
    QCOMPARE(said, expected);
    QCOMPARE(failed_copies, QStringList());
    QCOMPARE(copies.size(), 1);
    QVERIFY(!copies.first().up_to_date);
    QCOMPARE(bytes_of(cover_target), bytes_of(cover_source));
}

void LibraryConvertTest::job_plan_only_foretells_the_run_data()
{
    QTest::addColumn<QString>("output");   // the output folder below the work folder; empty: beside the inputs
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("pictures");     // cover copies the layout calls for

    // The three album files go to one folder, Artist A/Album 1 below out, so the picture is copied
    // once.
    QTest::newRow("mirrored below an output folder") << QStringLiteral("out") << QString() << 1;
    // Outputs of one folder go to two: the album's picture goes to both.
    QTest::newRow("named from tags") << QStringLiteral("by tags")
                                     << QStringLiteral("{albumartist|artist}/{album}/{title}") << 2;
    // The outputs stay in the folder that already holds the picture, so there is nothing to copy.
    QTest::newRow("beside the inputs") << QString() << QString() << 0;
}

void LibraryConvertTest::job_plan_only_foretells_the_run()
{
    QFETCH(QString, output);
    QFETCH(QString, pattern);
    QFETCH(int, pictures);

    const QString music = make_library();
    // An empty folder name has to stay empty: put through filePath() it would name a place in the
    // work folder.
    const ConversionSettings settings{.output_format = AudioFormat::MP3,
                                      .output_folder = output.isEmpty() ? QString() : m_work->filePath(output),
                                      .output_pattern = pattern};
    // Covers the whole work folder, inputs and hidden files included, so that a file written
    // anywhere in it by the plan-only run would show.
    const QStringList before = tree(m_work->path());
    const int children = children_started();

    QStringList planned;
    QStringList planned_covers;
    QStringList told_problems;
    const LibraryOutcome plan = m_engine->convert_library(
        {.inputs = {music}, .settings = settings, .copy_covers = true, .plan_only = true},
        {.problem = [&](const ScanProblem &problem) { told_problems << problem.path; },
         .planned = [&](int, const PlannedConversion &row) { planned << pair_text(row.source.path, row.target); },
         .cover_planned = [&](const CoverCopy &copy) { planned_covers << pair_text(copy.source, copy.target); }});
    // A plan writes and starts nothing.
    QCOMPARE(tree(m_work->path()), before);
    QCOMPARE(children_started(), children);
    QVERIFY(plan.result.files.isEmpty());
    QCOMPARE(plan.planned, 4);
    QCOMPARE(planned_covers.size(), pictures);
    // The link back up the tree is told, and kept nowhere else.
    QVERIFY(!told_problems.isEmpty());
    // A problem goes either to the event or into walk.problems. The real run below gives no
    // problem callback and finds the same ones in the second place.
    QVERIFY(plan.walk.problems.isEmpty());

    // The same plan as the whole list walked first, then planned.
    QStringList listed;
    // The job plans files while the walk goes on, whereas plan_batch() sees the full list at once.
    // Both must give the same targets in the same order, numbered names included.
    const ConversionPlan whole = plan_batch(scan_inputs({music}).files, settings);
    for (qsizetype i = 0; i < whole.sources.size(); ++i)
        listed << pair_text(whole.sources.at(i).path, whole.targets.at(i));
    QCOMPARE(planned, listed);

    // The run makes what the plan said, copies what it said, and keeps the
    // problems no event took.
    QStringList copied;
    QStringList failed_copies;
    const LibraryOutcome run = m_engine->convert_library(
        {.inputs = {music}, .settings = settings, .copy_covers = true},
        {.cover_copied = [&](const CoverCopy &copy, const CoverCopyResult &result) {
             copied << pair_text(copy.source, copy.target);
             if (!result.ok)
                 failed_copies << result.message;
         }});
    QStringList made;
    for (const FileReport &file : run.result.files) {
        QCOMPARE(file.status, FileStatus::Completed);
        QVERIFY2(QFileInfo(file.output).isFile(), qPrintable(file.output));
        made << pair_text(file.input, file.output);
    }
    QCOMPARE(made, planned);
    QCOMPARE(copied, planned_covers);
    QCOMPARE(failed_copies, QStringList());
    for (const QString &copy : std::as_const(copied)) {
        // The first part is the source and the second the copy. None of the paths used here
        // contains the arrow, so the split gives just these two.
        const QStringList ends = copy.split(QStringLiteral(" → "));
        QCOMPARE(bytes_of(ends.at(1)), bytes_of(ends.at(0)));
    }
    QStringList kept;
    for (const ScanProblem &problem : run.walk.problems)
        kept << problem.path;
    QCOMPARE(kept, told_problems);
}

void LibraryConvertTest::job_that_finds_nothing_or_is_stopped_converts_nothing_data()
{
    QTest::addColumn<bool>("with_audio");
    QTest::addColumn<bool>("stop_at_first_file");

    QTest::newRow("a folder with no audio") << false << false;
    QTest::newRow("stopped during the walk") << true << true;
}

void LibraryConvertTest::job_that_finds_nothing_or_is_stopped_converts_nothing()
{
    QFETCH(bool, with_audio);
    QFETCH(bool, stop_at_first_file);

    QString music = m_work->filePath(QStringLiteral("Music"));
    if (with_audio) {
        music = make_library();
    } else {
        QVERIFY(QDir().mkpath(QDir(music).filePath(QStringLiteral("Album"))));
        // A picture alone must not be copied: covers follow the outputs, and here there are none.
        QVERIFY(QFile::copy(m_cover, QDir(music).filePath(QStringLiteral("Album/cover.jpg"))));
    }
    const QString out = m_work->filePath(QStringLiteral("out"));
    const int children = children_started();
    const CancelTokenPtr token = make_cancel_token();
    int planned = 0;
    int told = 0;
    const LibraryOutcome outcome = m_engine->convert_library(
        {.inputs = {music},
         .settings = {.output_format = AudioFormat::MP3, .output_folder = out},
         .copy_covers = true},
        {.planned =
             [&](int, const PlannedConversion &) {
                 // Cancels on the first planned file, before any conversion has started. The check
                 // below asks for more than none and not for exactly one, so it does not depend on
                 // how soon the walk notices the stop.
                 ++planned;
                 if (stop_at_first_file)
                     token->cancel();
             },
         .started = [&](int, const QString &) { ++told; },
         .finished = [&](int, const FileReport &) { ++told; },
         .cover_copied = [&](const CoverCopy &, const CoverCopyResult &) { ++told; }},
        token);
    QCOMPARE(outcome.walk.cancelled, stop_at_first_file);
    QCOMPARE(planned > 0, with_audio);
    QCOMPARE(told, 0);
    QVERIFY(outcome.result.files.isEmpty());
    QVERIFY(!outcome.result.success);
    // Nothing found is said; a stop says nothing of what was not looked at.
    QCOMPARE(outcome.result.message, with_audio ? QString() : no_audio_found_message());
    QCOMPARE(children_started(), children);
    // The output folder is not even created when there is nothing to put into it.
    QVERIFY(!QFileInfo::exists(out));
}

// Only a QCoreApplication is needed, so these tests run without a display.
QTEST_GUILESS_MAIN(LibraryConvertTest)
#include "test_library_convert.moc"
