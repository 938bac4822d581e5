// Planning a conversion while the folders are walked: the plan made file by
// file (plan_walk) must be the plan made from the whole list (plan_batch):
// the same inputs, in walk order, with the same outputs, for the cases that
// need more than the file at hand (two files of one stem, an earlier run's
// outputs found before the files they came from, an input that is its own
// output, a pattern that sends files of several folders to one name).
// Also the names outputs get when the user names none.

#include "core/base/translations.h"
#include "core/files/folder_scan.h"
#include "core/files/safe_output.h"
#include "core/planning/conversion_planner.h"
#include "core/planning/output_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvanta;

namespace {

// "input → output", both relative to base.
QString row_text(const QString &base, const QString &input, const QString &output)
{
    // The temporary work folder has a different path on each run, so both paths are made relative
    // to it. That lets the expected rows be fixed text such as "M/a.flac → M/a (2).mp3".
    const QDir dir(base);
    return dir.relativeFilePath(input) + QStringLiteral(" → ") + dir.relativeFilePath(output);
}

}  // namespace

// Qt Test runs the private slots as tests and pairs them by name: a slot ending in _data fills a
// table, then the slot without that ending runs once per row. Renaming one of a pair without the
// other breaks the link. The class keeps no fields, so nothing passes from row to row through it.
class ConversionPlannerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void walk_plans_what_the_whole_list_plans_data();
    void walk_plans_what_the_whole_list_plans();
    void build_output_path_expands_the_pattern_data();
    void build_output_path_expands_the_pattern();
    void default_names_follow_the_operation_data();
    void default_names_follow_the_operation();
    void default_names_follow_the_interface_language_data();
    void default_names_follow_the_interface_language();
};

// Lists small folder trees with the plan expected for them. A source file that gets no row in
// "expected" is one the planner must leave out, so a missing entry is as much a part of the check
// as the names that are there.
void ConversionPlannerTest::walk_plans_what_the_whole_list_plans_data()
{
    // Created empty below the work folder; "out<in" is an output this
    // program wrote from "in" (it carries the mark that says so).
    QTest::addColumn<QStringList>("files");
    // Entries may be folders or single files, and their order matters: the rows of a later input
    // come after those of an earlier one, and its outputs are numbered after them.
    QTest::addColumn<QStringList>("inputs");    // what the user names, below the work folder
    QTest::addColumn<QString>("output_folder"); // below the work folder; empty: beside the inputs
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("skip_existing");
    // Files that need no new conversion still have their row here when skip_existing is set. Being
    // up to date is a flag beside the row and does not remove it.
    QTest::addColumn<QStringList>("expected");  // "input → output" in walk order

    // A null string stands for "nothing chosen" in both the folder and the pattern column. With no
    // pattern the outputs take the stem of the input, as song.flac gives song.mp3.
    const QString none;
    // "song.s" sorts between "song.flac" and "song.wav", so the walk goes down into a sub-folder
    // and comes back before it meets the second "song". It must still know that song.mp3 is taken,
    // or song.wav would get the same name instead of "song (2).mp3". The song.ogg in M/t keeps the
    // plain name because its output lies in another folder.
    QTest::newRow("two files of one stem beside their inputs, a sub-folder walked between them")
        << QStringList{QStringLiteral("M/song.flac"), QStringLiteral("M/song.s/x.flac"), QStringLiteral("M/song.wav"),
                       QStringLiteral("M/sub.wav"), QStringLiteral("M/t/song.ogg")}
        << QStringList{QStringLiteral("M")} << none << none << false
        << QStringList{QStringLiteral("M/song.flac → M/song.mp3"), QStringLiteral("M/song.s/x.flac → M/song.s/x.mp3"),
                       QStringLiteral("M/song.wav → M/song (2).mp3"), QStringLiteral("M/sub.wav → M/sub.mp3"),
                       QStringLiteral("M/t/song.ogg → M/t/song.mp3")};
    // "song (2).mp3" sorts before the files it came from: the walk has to
    // know the whole folder to leave it out.
    QTest::newRow("earlier run's outputs found before their inputs")
        << QStringList{QStringLiteral("M/song (2).mp3<M/song.wav"), QStringLiteral("M/song.flac"),
                       QStringLiteral("M/song.mp3<M/song.flac"), QStringLiteral("M/song.wav"),
                       QStringLiteral("M/mine (2).mp3")}
        << QStringList{QStringLiteral("M")} << none << none << true
        << QStringList{QStringLiteral("M/mine (2).mp3 → M/mine (2) (2).mp3"),
                       QStringLiteral("M/song.flac → M/song.mp3"), QStringLiteral("M/song.wav → M/song (2).mp3")};
    // Run again, the outputs get the names they have: nothing piles up.
    QTest::newRow("earlier outputs when not kept in step")
        << QStringList{QStringLiteral("M/song (2).mp3<M/song.wav"), QStringLiteral("M/song.flac"),
                       QStringLiteral("M/song.mp3<M/song.flac"), QStringLiteral("M/song.wav")}
        << QStringList{QStringLiteral("M")} << none << none << false
        << QStringList{QStringLiteral("M/song.flac → M/song.mp3"), QStringLiteral("M/song.wav → M/song (2).mp3")};
    // Names alone prove nothing: unmarked files in the target format are
    // the user's. One that another output would take the name of is left
    // alone; one that is only its own output is converted beside itself.
    QTest::newRow("a user's files of one stem")
        << QStringList{QStringLiteral("M/song (2).mp3"), QStringLiteral("M/song.flac"), QStringLiteral("M/song.mp3"),
                       QStringLiteral("M/song.wav")}
        << QStringList{QStringLiteral("M")} << none << none << false
        << QStringList{QStringLiteral("M/song (2).mp3 → M/song (2) (2).mp3"),
                       QStringLiteral("M/song.flac → M/song (3).mp3"), QStringLiteral("M/song.wav → M/song (4).mp3")};
    // The mark on a.mp3 names elsewhere/a.flac, which is not among the inputs, so a.mp3 does not
    // count as the earlier output of M/a.flac. Its name is therefore not reused and a.flac moves
    // on to "a (2).mp3", while a.mp3 itself gets no row.
    QTest::newRow("a mark naming a file that is not a source")
        << QStringList{QStringLiteral("M/a.flac"), QStringLiteral("M/a.mp3<elsewhere/a.flac")}
        << QStringList{QStringLiteral("M")} << none << none << false
        << QStringList{QStringLiteral("M/a.flac → M/a (2).mp3")};
    // The output folder is the input folder itself, so a.mp3 would be written over itself and
    // takes "a (2).mp3" instead. b.flac would want b.mp3, which is an unmarked file already there,
    // so it takes "b (2).mp3" and b.mp3 is left out of the plan.
    QTest::newRow("an input never becomes its own output")
        << QStringList{QStringLiteral("M/a.mp3"), QStringLiteral("M/b.flac"), QStringLiteral("M/b.mp3")}
        << QStringList{QStringLiteral("M")} << QStringLiteral("M") << none << false
        << QStringList{QStringLiteral("M/a.mp3 → M/a (2).mp3"), QStringLiteral("M/b.flac → M/b (2).mp3")};
    // A pattern that holds a folder replaces the sub-folders of the input: M/A/x.flac lands in
    // OUT/all, not in OUT/A/all. All four files then want x.mp3, and the numbers follow walk order
    // across both named inputs, so the single file named last gets "x (4).mp3".
    QTest::newRow("a pattern sends files of three folders to one name")
        << QStringList{QStringLiteral("M/A/x.flac"), QStringLiteral("M/B/x.wav"), QStringLiteral("M/x.ogg"),
                       QStringLiteral("one/x.opus")}
        << QStringList{QStringLiteral("M"), QStringLiteral("one/x.opus")} << QStringLiteral("OUT")
        << QStringLiteral("all/{stem}") << false
        << QStringList{QStringLiteral("M/A/x.flac → OUT/all/x.mp3"), QStringLiteral("M/B/x.wav → OUT/all/x (2).mp3"),
                       QStringLiteral("M/x.ogg → OUT/all/x (3).mp3"),
                       QStringLiteral("one/x.opus → OUT/all/x (4).mp3")};
    // With no output folder, a pattern with folders starts from the folder the user named, M, and
    // not from M/a where the song lies. The output is thus found again inside M, in a folder other
    // than its source's, and its mark has to keep it from being planned as an input.
    QTest::newRow("a pattern with folders, its earlier output in another folder")
        << QStringList{QStringLiteral("M/a/song.flac"), QStringLiteral("M/song/song.mp3<M/a/song.flac")}
        << QStringList{QStringLiteral("M")} << none << QStringLiteral("{stem}/{stem}") << true
        << QStringList{QStringLiteral("M/a/song.flac → M/song/song.mp3")};
    // The earlier output is walked before the folder of the file it came from.
    QTest::newRow("a pattern with folders, its input in a folder walked later")
        << QStringList{QStringLiteral("M/song/song.mp3<M/z/song.flac"), QStringLiteral("M/z/song.flac")}
        << QStringList{QStringLiteral("M")} << none << QStringLiteral("{stem}/{stem}") << false
        << QStringList{QStringLiteral("M/z/song.flac → M/song/song.mp3")};
    // Here the pattern has no folder of its own, so the sub-folders a and b are kept below M/out.
    // The two files of stem x therefore do not meet and neither needs a number.
    QTest::newRow("an output folder inside the folder named, a pattern without folders")
        << QStringList{QStringLiteral("M/a/x.flac"), QStringLiteral("M/b/x.wav")}
        << QStringList{QStringLiteral("M")} << QStringLiteral("M/out") << QStringLiteral("{stem}") << false
        << QStringList{QStringLiteral("M/a/x.flac → M/out/a/x.mp3"), QStringLiteral("M/b/x.wav → M/out/b/x.mp3")};
}

// Builds the tree of one row on disk, plans it from the scanned list and then by walking, and
// compares the two. The list is checked against the expected rows first; a failure there ends the
// row before the walk runs, so a failure further down means that the two ways of planning differ.
void ConversionPlannerTest::walk_plans_what_the_whole_list_plans()
{
    // The names and types fetched here must match the columns added in the data function, since Qt
    // Test looks them up by name while the test runs.
    QFETCH(QStringList, files);
    QFETCH(QStringList, inputs);
    QFETCH(QString, output_folder);
    QFETCH(QString, pattern);
    QFETCH(bool, skip_existing);
    QFETCH(QStringList, expected);

    // The folder and all created in it are deleted when this object goes out of scope, also when a
    // check returns early. Each row so starts from an empty tree.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir base(work.path());
    for (const QString &entry : std::as_const(files)) {
        // "M/song.mp3<M/song.flac" splits into the file M/song.mp3 and its source M/song.flac.
        // Without a "<" the second part is empty and the file stays unmarked.
        const QString file = entry.section(QLatin1Char('<'), 0, 0);
        const QString made_from = entry.section(QLatin1Char('<'), 1);
        // Opening a file for writing does not create its folders, so they are made first. mkpath
        // also succeeds when the folder is already there, as it is for the second file of a
        // folder.
        QVERIFY(base.mkpath(QFileInfo(file).path()));
        QFile created(base.filePath(file));
        QVERIFY2(created.open(QIODevice::WriteOnly), qPrintable(file));
        created.close();
        // Some marks are written before their source exists: "song (2).mp3" is created ahead of
        // song.wav, and elsewhere/a.flac is never created. Marking must not depend on the source
        // being there. The skip ends just the current row, so rows without marks still run.
        if (!made_from.isEmpty() &&
            !safe_output::mark_made_from(base.filePath(file), base.filePath(file), base.filePath(made_from)))
            QSKIP("this file system holds no extended attributes, so outputs carry no mark");
    }
    // The inputs are made absolute in the order given, and the same list goes to both the scan and
    // the walk.
    QStringList named;
    for (const QString &input : std::as_const(inputs))
        named << base.filePath(input);
    // An empty output folder has to stay empty. Joined to the work folder it would become a real
    // path, and "beside the inputs" would turn into a chosen folder.
    const ConversionSettings settings{.output_format = AudioFormat::MP3,
                                      .output_folder = output_folder.isEmpty() ? QString() : base.filePath(output_folder),
                                      .output_pattern = pattern,
                                      .skip_existing = skip_existing};

    const ConversionPlan whole = plan_batch(scan_inputs(named).files, settings);
    QStringList from_list;
    // sources, targets and up_to_date run in parallel: index i means the same conversion in all of
    // them.
    for (qsizetype i = 0; i < whole.sources.size(); ++i)
        from_list << row_text(work.path(), whole.sources.at(i).path, whole.targets.at(i));
    QCOMPARE(from_list, expected);

    // Filled by the callback below, one entry per planned row in both lists, so the order of the
    // calls is part of what is compared. Both must be complete when plan_walk returns.
    QStringList walked;
    QList<bool> walked_up_to_date;
    const ScanSummary summary = plan_walk(named, settings, [&](const PlannedConversion &row) {
        walked << row_text(work.path(), row.source.path, row.target);
        walked_up_to_date << row.up_to_date;
    });
    // A cancelled walk could have stopped part of the way, and its rows would then say nothing
    // about the whole plan.
    QVERIFY(!summary.cancelled);
    QCOMPARE(walked, from_list);
    // The table does not say which rows are up to date, so the flags are checked only for
    // agreement between the two ways of planning.
    QCOMPARE(walked_up_to_date, whole.up_to_date);
}

// Rows for naming a single output from its path, pattern, folder, format and position. No files
// are created for them, so the expected names follow from the text of the paths alone.
void ConversionPlannerTest::build_output_path_expands_the_pattern_data()
{
    // Plain string literals can fill a QString column, because Qt Test stores them as QString.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default beside input") << "/music/song.flac" << "{stem}" << "" << AudioFormat::MP3 << 0 << 1
                                          << "/music/song.mp3";
    // The stem loses only the last extension: "track.mp3.wav" gives "track.mp3". That already ends
    // in the target extension, which is not added again, so the name is not "track.mp3.mp3".
    QTest::newRow("extension already there") << "/m/track.mp3.wav" << "{stem}" << "" << AudioFormat::MP3 << 0 << 1
                                             << "/m/track.mp3";
    // The stem "Song.MP3" ends in the extension in capitals, which does not count as a match, so
    // ".mp3" is still added.
    QTest::newRow("extension compared exactly") << "/m/Song.MP3.wav" << "{stem}" << "" << AudioFormat::MP3 << 0 << 1
                                                 << "/m/Song.MP3.mp3";
    // The index passed in counts from 0 and the one written counts from 1: index 1 of total 3
    // becomes "2-of-3".
    QTest::newRow("index and total") << "/m/a.wav" << "{index}-of-{total} {stem}" << "/out" << AudioFormat::OGG << 1
                                     << 3 << "/out/2-of-3 a.ogg";
    // Text that came from the stem must not be expanded in its turn. Replacing {stem} first and
    // {index} afterwards over the whole result would give "x 1.flac". The trailing slash of the
    // folder must not lead to a double one either.
    QTest::newRow("braces in the stem stay") << "/m/x {index}.wav" << "{stem}" << "/out/" << AudioFormat::FLAC << 0
                                             << 1 << "/out/x {index}.flac";
    QTest::newRow("other text copied") << "/m/a.wav" << "{stem}_{unknown}" << "" << AudioFormat::WAV << 0 << 1
                                       << "/m/a_{unknown}.wav";
    // The leading dot does not start an extension here. Treating it as one would leave an empty
    // stem and a file named just ".aac".
    QTest::newRow("hidden file is its own stem") << "/m/.hidden" << "{stem}" << "" << AudioFormat::AAC << 0 << 1
                                                 << "/m/.hidden.aac";
    // An input without a folder gives an output without one: no "./" and no absolute path is put
    // in front.
    QTest::newRow("relative bare name") << "song.wav" << "{stem}" << "" << AudioFormat::OPUS << 0 << 1
                                        << "song.opus";
}

void ConversionPlannerTest::build_output_path_expands_the_pattern()
{
    QFETCH(QString, input);
    QFETCH(QString, pattern);
    QFETCH(QString, folder);
    QFETCH(AudioFormat, format);
    QFETCH(int, index);
    QFETCH(int, total);
    QFETCH(QString, expected);
    const ConversionSettings settings{.output_format = format, .output_folder = folder, .name_pattern = pattern};
    QCOMPARE(build_output_path(input, settings, index, total), expected);
}

// Covers the names of the trim, volume, extraction and merge outputs. No catalogue is installed by
// this test, and the endings it expects are the Spanish ones.
void ConversionPlannerTest::default_names_follow_the_operation_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("input");
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<QString>("given");  // the output path, or for an extraction the output folder
    // Counts from 0; -1 means that no track was picked. The other operations carry -1 just to fill
    // the column.
    QTest::addColumn<int>("track");      // extraction only
    QTest::addColumn<QString>("expected");
    QTest::newRow("trim beside the input") << "trim" << "/music/song.flac" << AudioFormat::MP3 << "" << -1
                                           << "/music/song_recortado.mp3";
    // A path the user gave is used as it stands, even when its extension differs from the format:
    // the format is MP3 and the name remains cut.wav.
    QTest::newRow("trim where the user said") << "trim" << "/music/song.flac" << AudioFormat::MP3 << "/out/cut.wav"
                                              << -1 << "/out/cut.wav";
    QTest::newRow("volume beside the input") << "volume" << "/m/level.wav" << AudioFormat::OGG << "" << -1
                                             << "/m/level_volumen.ogg";
    QTest::newRow("volume where the user said") << "volume" << "/m/level.wav" << AudioFormat::OGG << "/o/x.ogg" << -1
                                                << "/o/x.ogg";
    QTest::newRow("extraction of an input taken whole") << "extract" << "/v/clip.mp4" << AudioFormat::MP3 << "" << -1
                                                        << "/v/clip_audio.mp3";
    QTest::newRow("extraction into the chosen folder") << "extract" << "/v/clip.mp4" << AudioFormat::WAV << "/out"
                                                       << -1 << "/out/clip_audio.wav";
    // Track 0 is written as "_1". It must not be mistaken for "no track", which is -1 and gives a
    // name without a number.
    QTest::newRow("first of several tracks is number 1") << "extract" << "/v/film.mkv" << AudioFormat::FLAC << "/out"
                                                         << 0 << "/out/film_audio_1.flac";
    QTest::newRow("third track beside the input") << "extract" << "/v/film.mkv" << AudioFormat::OPUS << "" << 2
                                                  << "/v/film_audio_3.opus";
    // A merge has several sources, so the first input supplies the folder but not the stem: a.wav
    // leaves no trace in "audio_unido.flac".
    QTest::newRow("merge beside the first input") << "merge" << "/m/a.wav" << AudioFormat::FLAC << "" << -1
                                                  << "/m/audio_unido.flac";
    QTest::newRow("merge where the user said") << "merge" << "/m/a.wav" << AudioFormat::FLAC << "/o/all.m4a" << -1
                                               << "/o/all.m4a";
}

void ConversionPlannerTest::default_names_follow_the_operation()
{
    QFETCH(QString, operation);
    QFETCH(QString, input);
    QFETCH(AudioFormat, format);
    QFETCH(QString, given);
    QFETCH(int, track);
    QFETCH(QString, expected);
    QString named;
    // An operation with no branch fails the row by name, so a misspelt row is not reported as a
    // wrong, empty path.
    if (operation == QLatin1String("trim"))
        named = trim_output_path(input, format, given);
    else if (operation == QLatin1String("volume"))
        named = volume_output_path(input, format, given);
    else if (operation == QLatin1String("extract"))
        named = extraction_output_path(input, format, given, track);
    else if (operation == QLatin1String("merge"))
        named = merge_output_path(input, format, given);
    else
        QFAIL(qPrintable(QStringLiteral("no such operation: ") + operation));
    QCOMPARE(named, expected);
}

// Crosses three languages with five kinds of name, which makes 15 rows. Every row uses the same
// input, so the differences come from the operation and the language.
void ConversionPlannerTest::default_names_follow_the_interface_language_data()
{
    // The names in Spanish are the ones every earlier version wrote: a user's
    // scripts and habits may rely on them.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("expected");
    // One line per language keeps its names side by side. Some are the same across languages, such
    // as "_volume" in English and Portuguese and "_audio" in all three, so those rows alone cannot
    // tell which catalogue was in use.
    const struct {
        const char *language;
        const char *trim;
        const char *volume;
        const char *merge;
        const char *track;
        const char *whole;
    } languages[] = {
        {"es", "/music/song_recortado.mp3", "/music/song_volumen.mp3", "/music/audio_unido.mp3",
         "/music/song_audio_2.mp3", "/music/song_audio.mp3"},
        {"en", "/music/song_trimmed.mp3", "/music/song_volume.mp3", "/music/merged_audio.mp3",
         "/music/song_audio_2.mp3", "/music/song_audio.mp3"},
        {"pt", "/music/song_cortado.mp3", "/music/song_volume.mp3", "/music/audio_juntado.mp3",
         "/music/song_audio_2.mp3", "/music/song_audio.mp3"},
    };
    for (const auto &names : languages) {
        const std::pair<const char *, const char *> rows[] = {{"trim", names.trim},
                                                              {"volume", names.volume},
                                                              {"merge", names.merge},
                                                              {"second track", names.track},
                                                              {"whole extraction", names.whole}};
        for (const auto &[operation, expected] : rows) {
            // addRow formats its title like printf, giving titles such as "es, trim" that tell the
            // rows apart in the report.
            QTest::addRow("%s, %s", names.language, operation)
                << QString::fromLatin1(names.language) << QString::fromLatin1(operation)
                << QString::fromLatin1(expected);
        }
    }
}

// The translators are installed before a name is asked for and are held in a local until the
// comparison is done, so the name is made while the row's language is in force.
void ConversionPlannerTest::default_names_follow_the_interface_language()
{
    QFETCH(QString, language);
    QFETCH(QString, operation);
    QFETCH(QString, expected);
    // The catalogues the window and the command line install for the language.
    const InstalledTranslators installed = install_translators(language);
    // This holds for Spanish too: installing it must yield at least one catalogue. Without the
    // check, a missing catalogue would show up later as a wrong name, with no hint of the cause.
    QVERIFY2(!installed.empty(), "no catalogue could be installed");
    const QString input = QStringLiteral("/music/song.wav");
    QString named;
    // The output path is left out in these calls, so the default names are used. "second track"
    // passes index 1, which is written as "_2", with an empty folder for "beside the input";
    // "whole extraction" is what reaches the last branch.
    if (operation == QLatin1String("trim"))
        named = trim_output_path(input, AudioFormat::MP3);
    else if (operation == QLatin1String("volume"))
        named = volume_output_path(input, AudioFormat::MP3);
    else if (operation == QLatin1String("merge"))
        named = merge_output_path(input, AudioFormat::MP3);
    else if (operation == QLatin1String("second track"))
        named = extraction_output_path(input, AudioFormat::MP3, {}, 1);
    else
        named = extraction_output_path(input, AudioFormat::MP3);
    QCOMPARE(named, expected);
}

// Provides main with an application object but no graphical part, so the tests need no display.
// The include after it brings in the meta-object code that Q_OBJECT requires for a class defined
// in a source file, and it has to come after that class.
QTEST_GUILESS_MAIN(ConversionPlannerTest)
#include "test_conversion_planner.moc"
