// Walking the folders a user names: which files count as audio (by name,
// then by their first bytes), in which order they come, what is left out
// (hidden entries, a folder reached again through a link, the output
// folder), what is reported, and how a walk is stopped.

#include "core/files/folder_scan.h"
#include "support/media.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace kelvanta;

namespace {

// True only when the file opens and takes every byte; WriteOnly creates it or empties it first.
// With no bytes, write() returns 0, which equals the size 0, so the call still makes an empty file
// and succeeds, as a/empty needs.
bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Paths below root, '/'-separated, in the order given.
QStringList below(const QString &root, const QList<SourceFile> &files)
{
    QStringList relative;
    for (const SourceFile &file : files)
        relative << QDir(root).relativeFilePath(file.path);
    return relative;
}

}  // namespace

class FolderScanTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, which share the tree it builds and only read it. The test that
    // needs a closed folder makes one of its own.
    void initTestCase();
    void walk_finds_audio_in_byte_order_and_skips_the_rest();
    void each_file_keeps_the_folder_it_was_found_under();
    void named_files_are_taken_as_they_are();
    void output_folder_is_not_walked();
    void progress_counts_up_and_a_cancel_stops_the_walk();
    void walk_hands_each_file_over_inside_its_folder();
    void unreadable_folder_is_reported_and_passed_over();
    void first_bytes_tell_audio_data();
    void first_bytes_tell_audio();

private:
    // Deleted with all it holds when the test object goes. The walked tree is the folder lib
    // inside it, so the two source tones beside lib never turn up in a walk.
    QTemporaryDir m_dir;
    QString m_root;
};

void FolderScanTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_root = m_dir.filePath(QStringLiteral("lib"));
    const QDir root(m_root);
    for (const char *folder : {"B", "a/sub", ".hidden"})
        QVERIFY(root.mkpath(QString::fromLatin1(folder)));
    const QString wav = test::make_tone(m_dir.path(), QStringLiteral("tone.wav"), 0.2);
    const QString ogg = test::make_tone(m_dir.path(), QStringLiteral("tone.ogg"), 0.2);
    QVERIFY(!wav.isEmpty() && !ogg.isEmpty());
    // Audio by name (the content does not matter for these) ...
    for (const char *name : {"B/song.flac", "B/song.wav", "Z.WAV", "a/01 track.mp3", "a/sub/deep.opus", ".hidden/x.wav",
                             "a/.hidden.wav"})
        QVERIFY(QFile::copy(wav, root.filePath(QString::fromUtf8(name))));
    // ... by content where the name says nothing ...
    QVERIFY(QFile::copy(wav, root.filePath(QStringLiteral("a/noext"))));
    QVERIFY(QFile::copy(ogg, root.filePath(QStringLiteral("a/sound.dat"))));
    // ... and what is not audio, whatever its name says or does not say.
    QVERIFY(write_bytes(root.filePath(QStringLiteral("a/notes.txt")), "RIFF....WAVE"));
    // Neither the ending nor the bytes speak for audio here, while notes.txt above carries RIFF
    // and WAVE in its bytes and must still be left out because of its name.
    QVERIFY(write_bytes(root.filePath(QStringLiteral("a/data.bin")), "plain text, no audio\n"));
    QVERIFY(write_bytes(root.filePath(QStringLiteral("a/empty")), ""));
    // The target is resolved from the folder a, so the link leads back to lib. A walk that
    // followed it without remembering where it had been would go round lib, a, loop, lib and on.
    QVERIFY(QFile::link(QStringLiteral(".."), root.filePath(QStringLiteral("a/loop"))));
    QVERIFY(QFile::link(QStringLiteral("nowhere"), root.filePath(QStringLiteral("dangling"))));
}

void FolderScanTest::walk_finds_audio_in_byte_order_and_skips_the_rest()
{
    const ScanResult result = scan_inputs({m_root});
    QVERIFY(!result.cancelled);
    // Upper case sorts before lower case byte by byte; each folder is
    // walked where its name falls.
    QCOMPARE(below(m_root, result.files),
             (QStringList{QStringLiteral("B/song.flac"), QStringLiteral("B/song.wav"), QStringLiteral("Z.WAV"),
                          QStringLiteral("a/01 track.mp3"), QStringLiteral("a/noext"), QStringLiteral("a/sound.dat"),
                          QStringLiteral("a/sub/deep.opus")}));
    // The count includes the named folder itself; a walk that entered .hidden would make it five.
    QCOMPARE(result.folders, 4);  // lib, B, a, a/sub: the link back to lib is not walked again

    QStringList problems;
    for (const ScanProblem &problem : result.problems)
        problems << QDir(m_root).relativeFilePath(problem.path) +
                        (problem.error ? QStringLiteral(" error") : QStringLiteral(" notice"));
    // a/loop comes first because a is walked before the name dangling is reached. A folder seen
    // before is only a notice, while a link to nothing is an error.
    QCOMPARE(problems, (QStringList{QStringLiteral("a/loop notice"), QStringLiteral("dangling error")}));
    for (const ScanProblem &problem : result.problems)
        QVERIFY2(!problem.reason.isEmpty(), qPrintable(problem.path));

    // The same walk again gives the same list.
    QCOMPARE(below(m_root, scan_inputs({m_root}).files), below(m_root, result.files));
}

void FolderScanTest::each_file_keeps_the_folder_it_was_found_under()
{
    const QString named_sub = QDir(m_root).filePath(QStringLiteral("a/sub"));
    // B is named with a trailing slash, and the root kept with its files is expected without it.
    const ScanResult result = scan_inputs({QDir(m_root).filePath(QStringLiteral("B")) + QLatin1Char('/'), named_sub});
    QCOMPARE(result.files.size(), 3);
    const SourceFile &first = result.files.at(0);
    QCOMPARE(first.root, QDir(m_root).filePath(QStringLiteral("B")));
    QCOMPARE(first.relative_path(), QStringLiteral("song.flac"));
    QCOMPARE(first.relative_folder(), QString());
    QVERIFY(first.walked);

    const ScanResult whole = scan_inputs({m_root});
    const SourceFile &deep = whole.files.last();
    QCOMPARE(deep.root, m_root);
    QCOMPARE(deep.relative_path(), QStringLiteral("a/sub/deep.opus"));
    QCOMPARE(deep.relative_folder(), QStringLiteral("a/sub"));
}

void FolderScanTest::named_files_are_taken_as_they_are()
{
    // A file named directly counts whatever it holds, and a missing one is
    // left for the batch to report; relative names are made absolute.
    const QString notes = QDir(m_root).filePath(QStringLiteral("a/notes.txt"));
    const QString old_folder = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back right after the scan, before
    // a failed check of the result could leave the function.
    QVERIFY(QDir::setCurrent(m_root));
    const ScanResult result = scan_inputs({notes, QStringLiteral("missing.wav"), QStringLiteral("B")});
    QVERIFY(QDir::setCurrent(old_folder));
    QCOMPARE(result.files.size(), 4);
    QCOMPARE(result.files.at(0).path, notes);
    QCOMPARE(result.files.at(0).root, QDir(m_root).filePath(QStringLiteral("a")));
    QCOMPARE(result.files.at(0).relative_path(), QStringLiteral("notes.txt"));
    QVERIFY(!result.files.at(0).walked);
    QCOMPARE(result.files.at(1).path, QDir(m_root).filePath(QStringLiteral("missing.wav")));
    QCOMPARE(result.files.at(2).path, QDir(m_root).filePath(QStringLiteral("B/song.flac")));
    QVERIFY(result.problems.isEmpty());
}

void FolderScanTest::output_folder_is_not_walked()
{
    const ScanResult result =
        scan_inputs({m_root}, {}, {.excluded_folders = {QDir(m_root).filePath(QStringLiteral("a"))}});
    QCOMPARE(below(m_root, result.files),
             (QStringList{QStringLiteral("B/song.flac"), QStringLiteral("B/song.wav"), QStringLiteral("Z.WAV")}));
    // Named itself, it is walked all the same.
    const QString named = QDir(m_root).filePath(QStringLiteral("a/sub"));
    QCOMPARE(scan_inputs({named}, {}, {.excluded_folders = {named}}).files.size(), 1);
}

void FolderScanTest::progress_counts_up_and_a_cancel_stops_the_walk()
{
    QList<int> counts;
    const ScanResult whole = scan_inputs({m_root}, {}, {.progress = [&](int found) { counts << found; }});
    QCOMPARE(counts, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(whole.files.size(), 7);

    const CancelTokenPtr token = make_cancel_token();
    // The callback cancels from inside the walk, on the second file. That file is already counted
    // and kept; no third one may follow.
    const ScanResult stopped = scan_inputs({m_root}, token, {.progress = [&](int found) {
                                                              if (found == 2)
                                                                  token->cancel();
                                                          }});
    QVERIFY(stopped.cancelled);
    QCOMPARE(stopped.files.size(), 2);
}

void FolderScanTest::walk_hands_each_file_over_inside_its_folder()
{
    // The walk's events, as they come: each folder entered with the names
    // that may be files, each file and problem where the walk meets it.
    QStringList events;
    // Works as a stack: folder_entered pushes and folder_left pops, so the last entry is the
    // folder being walked.
    QStringList open;  // the folders entered and not yet left
    QStringList misplaced;
    const QDir root(m_root);
    const auto relative = [&root](const QString &path) { return root.relativeFilePath(path); };
    const CancelTokenPtr token = make_cancel_token();
    // Counts down at each file and cancels on reaching zero. From -1 it only moves further away,
    // so the first walk runs to its end; set to 2, it goes to 1 and then to 0 on the second file.
    int stop_after = -1;
    // The callbacks hold references to the locals above, so one visitor serves both walks and sees
    // the later change of stop_after.
    const ScanVisitor visitor{
        .file =
            [&](const SourceFile &file) {
                events << QStringLiteral("file ") + relative(file.path);
                // A file must lie directly in the innermost open folder. One told before its
                // folder is entered or after it is left lands in misplaced.
                if (open.isEmpty() || QFileInfo(file.path).path() != open.last())
                    misplaced << file.path;
                if (--stop_after == 0)
                    token->cancel();
            },
        .folder_entered =
            [&](const QString &folder, const QStringList &names) {
                events << QStringLiteral("enter %1: %2").arg(relative(folder), names.join(QLatin1Char(',')));
                open << folder;
            },
        .folder_left =
            [&] {
                events << QStringLiteral("leave");
                open.removeLast();
            },
        .problem = [&](const ScanProblem &problem) { events << QStringLiteral("problem ") + relative(problem.path); },
    };
    const ScanSummary summary = walk_inputs({m_root}, visitor, token);
    // The names given on entering are not yet tested: data.bin, empty and notes.txt are listed for
    // a but get no file event, and both links are listed too. Real subfolders and hidden entries
    // are not. A subfolder's events sit where its name falls: B comes before Z.WAV, and a/sub
    // after a/sound.dat.
    QCOMPARE(events, (QStringList{QStringLiteral("enter .: Z.WAV,dangling"),
                                  QStringLiteral("enter B: song.flac,song.wav"),
                                  QStringLiteral("file B/song.flac"),
                                  QStringLiteral("file B/song.wav"),
                                  QStringLiteral("leave"),
                                  QStringLiteral("file Z.WAV"),
                                  QStringLiteral("enter a: 01 track.mp3,data.bin,empty,loop,noext,notes.txt,sound.dat"),
                                  QStringLiteral("file a/01 track.mp3"),
                                  QStringLiteral("problem a/loop"),
                                  QStringLiteral("file a/noext"),
                                  QStringLiteral("file a/sound.dat"),
                                  QStringLiteral("enter a/sub: deep.opus"),
                                  QStringLiteral("file a/sub/deep.opus"),
                                  QStringLiteral("leave"),
                                  QStringLiteral("leave"),
                                  QStringLiteral("problem dangling"),
                                  QStringLiteral("leave")}));
    QCOMPARE(misplaced, QStringList());
    QCOMPARE(summary.files, 7);
    QCOMPARE(summary.folders, 4);
    QVERIFY(summary.problems.isEmpty());  // handed over instead

    // Stopped inside a folder, the walk still leaves every folder it entered.
    events.clear();
    stop_after = 2;
    // The token can be used again because the first walk never cancelled it.
    const ScanSummary stopped = walk_inputs({m_root}, visitor, token);
    QVERIFY(stopped.cancelled);
    QCOMPARE(stopped.files, 2);
    QCOMPARE(open, QStringList());
    // The second file is B/song.wav, so B and lib are the folders open at the stop.
    QCOMPARE(events.count(QStringLiteral("leave")), 2);
}

void FolderScanTest::unreadable_folder_is_reported_and_passed_over()
{
    if (::geteuid() == 0)
        QSKIP("root reads every folder, so no folder can be made unreadable here");
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("closed")));
    // One byte is enough, since the .mp3 ending alone makes both files count. So inside.mp3 can be
    // missing from the result only because its folder is closed.
    QVERIFY(write_bytes(root.filePath(QStringLiteral("open.mp3")), "x"));
    QVERIFY(write_bytes(root.filePath(QStringLiteral("closed/inside.mp3")), "x"));
    QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("closed")), QFileDevice::Permissions()));
    const ScanResult result = scan_inputs({dir.path()});
    // Given back before the results are checked, so that a failed check does not leave behind a
    // folder that QTemporaryDir cannot empty.
    QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("closed")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(below(dir.path(), result.files), QStringList{QStringLiteral("open.mp3")});
    QCOMPARE(result.problems.size(), 1);
    QCOMPARE(result.problems.at(0).path, root.filePath(QStringLiteral("closed")));
    QVERIFY(result.problems.at(0).error);
}

void FolderScanTest::first_bytes_tell_audio_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("audio");
    // The lengths are given because many of these heads hold zero bytes; without a length
    // QByteArray would stop at the first one.
    QTest::newRow("RIFF WAVE") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << true;
    // Starts with the same four letters as a WAVE file, so the type at byte 8 has to decide.
    QTest::newRow("RIFF AVI") << QByteArray("RIFF\x24\0\0\0AVI LIST", 16) << false;
    QTest::newRow("FLAC") << QByteArray("fLaC\0\0\0\x22", 8) << true;
    QTest::newRow("Ogg") << QByteArray("OggS\0\x02", 6) << true;
    QTest::newRow("ID3v2 tag") << QByteArray("ID3\x04\0\0\0\0\0\0", 10) << true;
    QTest::newRow("MPEG-1 layer III frame") << QByteArray("\xFF\xFB\x90\x64", 4) << true;
    QTest::newRow("MPEG-2 layer III frame") << QByteArray("\xFF\xF3\x48\xC4", 4) << true;
    QTest::newRow("ADTS frame") << QByteArray("\xFF\xF1\x50\x80", 4) << true;
    // The literal is split because the letter f is a hex digit and would otherwise be read as part
    // of the escape before it. The AIFF row is split for the same reason.
    QTest::newRow("MP4 ftyp") << QByteArray("\0\0\0\x20" "ftypM4A ", 12) << true;
    QTest::newRow("AIFF") << QByteArray("FORM\0\0\0\x20" "AIFF", 12) << true;
    QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10) << false;
    // Differs from the MPEG-1 row only in its second byte, and the next row only in its third, so
    // a check that looked at nothing but the sync would accept both.
    QTest::newRow("sync with reserved version") << QByteArray("\xFF\xEB\x90\x64", 4) << false;
    QTest::newRow("sync with bad bit rate") << QByteArray("\xFF\xFB\xF0\x64", 4) << false;
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n", 8) << false;
    QTest::newRow("text") << QByteArray("Track 01 notes") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // A head can end anywhere, so the second byte must not be read unless it is there.
    QTest::newRow("one byte of a sync") << QByteArray("\xFF", 1) << false;
}

void FolderScanTest::first_bytes_tell_audio()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, audio);
    QCOMPARE(looks_like_audio(head), audio);
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file included below
// holds the meta-object code that a Q_OBJECT class in a .cpp file needs.
QTEST_GUILESS_MAIN(FolderScanTest)
#include "test_folder_scan.moc"
