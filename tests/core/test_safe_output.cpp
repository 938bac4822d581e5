/*
 * Drives safe_output and byte_names against real files and checks what ends up on disk. Most tests
 * follow one path: write an old target in a fresh QTemporaryDir, get a name from create_temp_path,
 * write the new bytes there, hand both paths to replace, then compare the outcome with the
 * folder's contents. Tests with a _data partner run once per row. The class has no fields, so
 * tests share no state and can run in any order. Rights decide part of the coverage: the full-disk
 * test needs root and the read-only-folder test needs an ordinary user, so one run cannot do both.
 */
#include "core/files/safe_output.h"

#include "core/files/byte_names.h"
#include "support/raw_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace kelvanta;
using kelvanta::test::raw_entries;

namespace {

// A file that cannot be opened reads as empty. The tests compare the result with non-empty bytes,
// so a missing file fails the comparison instead of passing unnoticed.
QByteArray read_all(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as failure. The file closes when the function returns, so the bytes have
// left Qt's buffer before the caller goes on to replace.
bool write_all(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

struct stat stat_of(const QString &path)
{
    // Zeroed first, so a failing stat yields mode 0 and owner 0, which match none of the expected
    // values. stat follows links and describes the file behind them.
    struct stat info{};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

QStringList hidden_entries(const QString &folder)
{
    // Ordinary files are listed along with hidden ones, folders are not. Comparing with an exact
    // list therefore also proves that no dot-named temporary was left behind.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A name of `bytes` UTF-8 bytes or a little less, in a non-Latin script with
// an emoji, ending in ".mp3".
QString long_name(int bytes)
{
    QString name = QStringLiteral("🎵");
    // The emoji takes 4 bytes, each added character 3, the extension 4. For 250, the loop stops at
    // a 244-byte stem, because 244 + 3 + 4 is 251; the full name has 248 bytes.
    while (name.toUtf8().size() + 3 + 4 <= bytes)
        name += QStringLiteral("音");
    return name + QStringLiteral(".mp3");
}

}  // namespace

// The file-system module on its own: names, links, modes, owners, extended
// attributes, hard links, folders that refuse, and a full disk.
class SafeOutputTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exists_and_regular_file_data();
    void exists_and_regular_file();
    void folder_of_keeps_the_folder_as_written_data();
    void folder_of_keeps_the_folder_as_written();
    void tool_path_is_absolute_whatever_the_name_data();
    void tool_path_is_absolute_whatever_the_name();
    void temp_name_is_short_hidden_and_keeps_the_extension_data();
    void temp_name_is_short_hidden_and_keeps_the_extension();
    void name_of_250_bytes_is_written_and_replaced();
    void temp_goes_beside_the_file_a_link_names();
    void replace_keeps_mode_owner_and_extended_attributes();
    void replace_through_a_link_keeps_the_link();
    void replace_reports_other_hard_links();
    void replace_onto_a_folder_fails_and_removes_the_temporary();
    void replace_in_a_read_only_folder_fails_cleanly();
    void create_folder_below_a_file_fails_without_throwing();
    void replace_works_on_a_full_disk();
    void names_that_are_not_text_read_as_meant_data();
    void names_that_are_not_text_read_as_meant();
    void a_name_that_is_not_text_is_read_and_replaced_as_itself();
};

void SafeOutputTest::exists_and_regular_file_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("regular");
    QTest::newRow("file") << "file" << true << true;
    QTest::newRow("folder") << "folder" << true << false;
    QTest::newRow("link to a file") << "link" << true << true;
    // The row that tells the two functions apart: exists counts the link itself, while
    // is_regular_file asks about what the link leads to.
    QTest::newRow("link to nothing") << "dangling" << true << false;
    QTest::newRow("nothing") << "missing" << false << false;
    QTest::newRow("empty path") << "" << false << false;
}

void SafeOutputTest::exists_and_regular_file()
{
    QFETCH(QString, kind);
    QFETCH(bool, exists);
    QFETCH(bool, regular);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    QVERIFY(write_all(file, "x"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder"))));
    QVERIFY(QFile::link(file, dir.filePath(QStringLiteral("link"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("dangling"))));
    // An empty name must become an empty path here, because QTemporaryDir::filePath gives the
    // folder itself for an empty name, and that folder exists.
    const QString path = kind.isEmpty() ? QString() : dir.filePath(kind);
    QCOMPARE(safe_output::exists(path), exists);
    QCOMPARE(safe_output::is_regular_file(path), regular);
}

// The folder keeps its trailing slash, so folder plus file name spells the original path again. A
// bare name gives an empty string, not "./" or the current folder.
void SafeOutputTest::folder_of_keeps_the_folder_as_written_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::newRow("absolute") << "/a/b/c.mp3" << "/a/b/";
    QTest::newRow("relative") << "b/c.mp3" << "b/";
    QTest::newRow("bare name") << "c.mp3" << "";
    QTest::newRow("root") << "/c.mp3" << "/";
}

void SafeOutputTest::folder_of_keeps_the_folder_as_written()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(safe_output::folder_of(path), folder);
}

// Command-line tools read a leading dash as an option, and FFmpeg reads "pipe:" or "file:" as a
// protocol. A path that begins with a slash can be taken for neither.
void SafeOutputTest::tool_path_is_absolute_whatever_the_name_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("leading dash") << "-i.wav";
    QTest::newRow("protocol prefix") << "pipe:0.wav";
    QTest::newRow("file prefix") << "file:x.wav";
    QTest::newRow("plain") << "song.wav";
}

void SafeOutputTest::tool_path_is_absolute_whatever_the_name()
{
    QFETCH(QString, name);
    const QString path = safe_output::tool_path(name);
    QVERIFY2(path.startsWith(QLatin1Char('/')), qPrintable(path));
    // The exact comparison shows that the current folder is put in front and the name itself stays
    // unchanged, with nothing escaped or removed.
    QCOMPARE(path, QDir::current().filePath(name));
}

void SafeOutputTest::temp_name_is_short_hidden_and_keeps_the_extension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("song.mp3") << "song.mp3" << ".mp3";
    QTest::newRow("letter case kept") << "Song.FLAC" << ".FLAC";
    QTest::newRow("no extension") << "noext" << "";
    QTest::newRow("two dots") << "live.set.flac" << ".flac";
    QTest::newRow("250-byte name") << long_name(250) << ".mp3";
    // The 17 letters after the last dot are too many to keep. Without a cap, a long "extension"
    // would make the temporary name long again.
    QTest::newRow("overlong extension dropped") << "a.abcdefghijklmnopq" << "";
}

void SafeOutputTest::temp_name_is_short_hidden_and_keeps_the_extension()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QTemporaryDir dir;
    const QString target = dir.filePath(name);
    const QString first = safe_output::create_temp_path(target);
    const QString second = safe_output::create_temp_path(target);
    // The whole name must match: a dot, eight hex digits, ".tmp" and the extension, as in
    // ".0a1b2c3d.tmp.mp3". Folder and extension are escaped because their dots would otherwise
    // match any character.
    const QString pattern = QStringLiteral("^%1/\\.[0-9a-f]{8}\\.tmp%2$")
                                .arg(QRegularExpression::escape(dir.path()), QRegularExpression::escape(extension));
    QVERIFY2(QRegularExpression(pattern).match(first).hasMatch(), qPrintable(first));
    QVERIFY2(first != second, "two temporary names for one target are the same");
}

void SafeOutputTest::name_of_250_bytes_is_written_and_replaced()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(long_name(250));
    // Checks the test's own premise. The name has 248 bytes and Linux file systems usually allow
    // 255, so a temporary named by adding 13 bytes such as ".0a1b2c3d.tmp" to it could not be
    // created.
    QVERIFY(QFileInfo(target).fileName().toUtf8().size() > 240);
    QVERIFY(write_all(target, "old"));
    const QString temp = safe_output::create_temp_path(target);
    QVERIFY2(write_all(temp, "new"), qPrintable(temp));
    const safe_output::ReplaceOutcome outcome = safe_output::replace(temp, target);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(read_all(target), QByteArray("new"));
    QCOMPARE(hidden_entries(dir.path()), QStringList{QFileInfo(target).fileName()});
}

void SafeOutputTest::temp_goes_beside_the_file_a_link_names()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("real"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("links"))));
    const QString real = dir.filePath(QStringLiteral("real/song.mp3"));
    QVERIFY(write_all(real, "old"));
    // A relative link, as users make them.
    QVERIFY(QFile::link(QStringLiteral("../real/song.mp3"), dir.filePath(QStringLiteral("links/song.mp3"))));
    const QString temp = safe_output::create_temp_path(dir.filePath(QStringLiteral("links/song.mp3")));
    // A rename works only within one file system, and a link may point into another. The temporary
    // therefore has to sit in the real file's folder, not in the link's.
    QCOMPARE(QFileInfo(temp).absolutePath(), QFileInfo(real).absolutePath());
    // The relative target counts from the link's own folder, not from the current one: "links/"
    // plus "../real/song.mp3" comes out as "real/song.mp3".
    QCOMPARE(safe_output::resolve_target(dir.filePath(QStringLiteral("links/song.mp3"))), real);
}

// A rename puts a different inode under the target's name, and that inode brings its own mode,
// owner and attributes. This test requires those of the old target to be on the new file.
void SafeOutputTest::replace_keeps_mode_owner_and_extended_attributes()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("private.mp3"));
    QVERIFY(write_all(target, "old"));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));  // 0600
    const QByteArray native = QFile::encodeName(target);
    // Not every file system takes user attributes, and giving a file to another owner needs root.
    // Each success is remembered, and only what could be set is checked at the end.
    const bool attributes = ::setxattr(native.constData(), "user.kelvanta.test", "kept", 4, 0) == 0;
    const bool owner = ::geteuid() == 0 && ::chown(native.constData(), 4321, 4322) == 0;

    const QString temp = safe_output::create_temp_path(target);
    QVERIFY(write_all(temp, "new"));
    ::chmod(QFile::encodeName(temp).constData(), 0644);
    // The temporary has just been given 0644, wider than the target's 0600, so finding 0600
    // afterwards shows that the mode came from the old target and not from the temporary.
    const safe_output::ReplaceOutcome outcome = safe_output::replace(temp, target);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(read_all(target), QByteArray("new"));
    // The mask drops the file-type bits that st_mode also carries and keeps the permission, set-id
    // and sticky bits.
    QCOMPARE(stat_of(target).st_mode & 07777, mode_t(0600));
    if (owner) {
        QCOMPARE(stat_of(target).st_uid, uid_t(4321));
        QCOMPARE(stat_of(target).st_gid, gid_t(4322));
    }
    if (attributes) {
        // getxattr adds no terminator. The zeroed buffer is longer than the 4-byte value, so
        // QByteArray can read it as a C string.
        char value[16] = {};
        QCOMPARE(::getxattr(native.constData(), "user.kelvanta.test", value, sizeof value), ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }
    if (!owner || !attributes)
        qInfo("owner kept checked: %d, attributes kept checked: %d", owner, attributes);
}

// Renaming onto the link's own path would turn the link into a regular file and leave the real one
// old. Both create_temp_path and replace get the link's path here, so each has to resolve it.
void SafeOutputTest::replace_through_a_link_keeps_the_link()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.flac"));
    const QString link = dir.filePath(QStringLiteral("link.flac"));
    QVERIFY(write_all(real, "old"));
    QVERIFY(QFile::link(real, link));
    const QString temp = safe_output::create_temp_path(link);
    QVERIFY(write_all(temp, "new"));
    QVERIFY(safe_output::replace(temp, link).ok);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QCOMPARE(read_all(real), QByteArray("new"));
    QCOMPARE(hidden_entries(dir.path()), (QStringList{QStringLiteral("link.flac"), QStringLiteral("real.flac")}));
}

void SafeOutputTest::replace_reports_other_hard_links()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.mp3"));
    const QString other = dir.filePath(QStringLiteral("b.mp3"));
    QVERIFY(write_all(target, "old"));
    // Two names now share one inode, so its link count is 2 and the outcome must report 1: the
    // names other than the target.
    QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()), 0);
    const QString temp = safe_output::create_temp_path(target);
    QVERIFY(write_all(temp, "new"));
    const safe_output::ReplaceOutcome outcome = safe_output::replace(temp, target);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.other_links, 1);
    QCOMPARE(read_all(target), QByteArray("new"));
    // A rename gives the name a new file: the other name keeps the old one,
    // and the outcome says so.
    QCOMPARE(read_all(other), QByteArray("old"));
}

void SafeOutputTest::replace_onto_a_folder_fails_and_removes_the_temporary()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("folder.mp3"));
    // The subfolder makes the target a folder that is not empty, which a rename cannot replace
    // with a file. It also shows afterwards that the contents were left alone.
    QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
    const QString temp = safe_output::create_temp_path(target);
    QVERIFY(write_all(temp, "new"));
    const safe_output::ReplaceOutcome outcome = safe_output::replace(temp, target);
    QVERIFY(!outcome.ok);
    // The failure has nothing to do with space, and a caller that trusts this flag would otherwise
    // tell the user that the disk is full.
    QVERIFY(!outcome.disk_full);
    // After a failure the caller has nothing to clean up: replace has removed the temporary
    // itself.
    QVERIFY(!QFileInfo::exists(temp));
    QVERIFY(QFileInfo(target + QStringLiteral("/inside")).isDir());
}

void SafeOutputTest::replace_in_a_read_only_folder_fails_cleanly()
{
    // Root ignores the permission bits of a folder, so the rename would succeed and the test would
    // show nothing.
    if (::geteuid() == 0)
        QSKIP("root may write into any folder");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("song.mp3"));
    QVERIFY(write_all(target, "old"));
    const QString temp = safe_output::create_temp_path(target);
    QVERIFY(write_all(temp, "new"));
    // Closed only after the temporary is written, since creating it needs write permission too.
    // The rename needs that permission on the folder, whatever the mode of the file.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const safe_output::ReplaceOutcome outcome = safe_output::replace(temp, target);
    // Restored before the checks, because a failing QVERIFY returns at once and QTemporaryDir
    // could then not empty the folder. The temporary is not looked for: deleting it needs the same
    // permission as the rename.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!outcome.ok);
    QCOMPARE(read_all(target), QByteArray("old"));
}

void SafeOutputTest::create_folder_below_a_file_fails_without_throwing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.wav"));
    QVERIFY(write_all(file, "x"));
    QString error;
    // A folder cannot be made below a regular file. The failure must arrive as false with a filled
    // error text, because an exception would end the test as failed.
    QVERIFY(!safe_output::create_folder(file + QStringLiteral("/sub"), &error));
    QVERIFY(!error.isEmpty());
    // Missing parents are made on the way, and the error argument may be left out.
    QVERIFY(safe_output::create_folder(dir.filePath(QStringLiteral("x/y/z"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("x/y/z"))).isDir());
    // Removing a file that is not there counts as success, since the wanted state already holds.
    QVERIFY(safe_output::remove_file(dir.filePath(QStringLiteral("nothing here"))));
}

void SafeOutputTest::replace_works_on_a_full_disk()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    const QByteArray mount_point = QFile::encodeName(dir.path());
    // The small tmpfs covers the temporary folder, so everything made under dir from here on
    // shares its 256 KiB.
    if (::mount("tmpfs", mount_point.constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP("no tmpfs can be mounted here");
    // Declared after dir and so run before dir's destructor: the file system is gone by the time
    // QTemporaryDir removes the bare folder.
    const auto unmount = qScopeGuard([&] { ::umount2(mount_point.constData(), MNT_DETACH); });

    const QString target = dir.filePath(QStringLiteral("song.mp3"));
    QVERIFY(write_all(target, QByteArray(40 * 1024, 'o')));
    const QString temp = safe_output::create_temp_path(target);
    QVERIFY(write_all(temp, QByteArray(40 * 1024, 'n')));
    // Fill what is left: the replace itself needs no room.
    QFile filler(dir.filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    // The flush sends each block to the file system. Without it, QFile's buffer could accept a
    // block that no longer fits, and the loop would go on too long.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    // Less than 8 KiB free cannot hold another 40 KiB copy, so a replace that copied the data to a
    // further file would fail here.
    QVERIFY2(safe_output::free_bytes(target) < 8192, qPrintable(QString::number(safe_output::free_bytes(target))));
    const safe_output::ReplaceOutcome outcome = safe_output::replace(temp, target);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(read_all(target), QByteArray(40 * 1024, 'n'));
}

// Supplies a main without a GUI. The moc output is included because the Q_OBJECT class lives in a
// .cpp file; the tests defined below it still run, since the class already declares them as slots.
QTEST_GUILESS_MAIN(SafeOutputTest)
#include "test_safe_output.moc"

void SafeOutputTest::names_that_are_not_text_read_as_meant_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("readable");
    QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9.wav") << true << QStringLiteral("café.wav");
    // A lone E9 opens a three-byte UTF-8 sequence that the dot then breaks, so the byte is read as
    // the single character é.
    QTest::newRow("latin-1") << QByteArray("caf\xE9.wav") << false << QStringLiteral("café.wav");
    QTest::newRow("windows-1252 quotes and euro")
        << QByteArray("\x93Hi\x94 \x80.mp3") << false << QStringLiteral("\u201CHi\u201D \u20AC.mp3");
    // Each part is decoded on its own: the valid pair C3 A9 gives one é, and the lone E9 gives the
    // other.
    QTest::newRow("utf-8 and latin-1 mixed") << QByteArray("\xC3\xA9t\xE9.flac") << false << QStringLiteral("été.flac");
    // E2 82 lacks its third byte, so no sequence forms and each byte is read alone in
    // Windows-1252: E2 as â, 82 as the low quote U+201A.
    QTest::newRow("cut utf-8 sequence") << QByteArray("a\xE2\x82.ogg") << false << QStringLiteral("a\u00E2\u201A.ogg");
    // Windows-1252 assigns nothing to 81, and 01 is a control character. Both become an
    // underscore, so the readable name can be shown.
    QTest::newRow("byte with no character, control byte")
        << QByteArray("x\x81y\x01.wav") << false << QStringLiteral("x_y_.wav");
    // ED A0 80 has the shape of a UTF-8 sequence but would encode a surrogate, which UTF-8
    // forbids. The three bytes are therefore read one by one.
    QTest::newRow("utf-8 encoded surrogate") << QByteArray("a\xED\xA0\x80.wav") << false
                                             << QStringLiteral("a\u00ED\u00A0\u20AC.wav");
}

void SafeOutputTest::names_that_are_not_text_read_as_meant()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, text);
    QFETCH(QString, readable);
    QCOMPARE(byte_names::is_text(bytes), text);
    QCOMPARE(byte_names::readable(bytes), readable);
}

// Qt would spell "caf\xE9.wav" as "caf\uFFFD.wav", a name no file has; the
// stand-in reaches the file itself, and writing through it replaces that
// file under its own name.
void SafeOutputTest::a_name_that_is_not_text_is_read_and_replaced_as_itself()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray raw = folder + "/caf\xE9.wav";
    {
        // Made under a name Qt can spell and then renamed with the system call, because encoding a
        // QString as UTF-8 cannot produce a lone E9. The block closes the file before the rename.
        QFile file(QFile::decodeName(folder + "/made.wav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QCOMPARE(::rename(QFile::encodeName(dir.filePath(QStringLiteral("made.wav"))).constData(), raw.constData()), 0);
    // QTemporaryDir cannot spell the name to remove it.
    const auto remove_raw = qScopeGuard([&raw] { ::unlink(raw.constData()); });
    QCOMPARE(::chmod(raw.constData(), 0640), 0);
    const bool attributes = ::setxattr(raw.constData(), "user.kelvanta.test", "kept", 4, 0) == 0;

    QVERIFY(!QFileInfo::exists(QFile::decodeName(raw)));  // what Qt alone makes of it
    const QString path = byte_names::path_from_bytes(raw);
    QVERIFY(byte_names::is_stand_in(path));
    QCOMPARE(byte_names::path_from_bytes(raw), path);  // one stand-in per file
    QCOMPARE(read_all(path), QByteArray("old"));
    QCOMPARE(byte_names::named_path(path), dir.path() + QStringLiteral("/café.wav"));
    QCOMPARE(byte_names::shown(QStringLiteral("Error in ") + path), QStringLiteral("Error in ") + dir.path() +
                                                                           QStringLiteral("/café.wav"));
    // Outputs made beside it go beside the real file.
    QCOMPARE(safe_output::folder_of(path), dir.path() + QLatin1Char('/'));

    const QString temp = safe_output::create_temp_path(path);
    QCOMPARE(QFileInfo(temp).absolutePath(), dir.path());
    QVERIFY(write_all(temp, "new"));
    const safe_output::ReplaceOutcome outcome = safe_output::replace(temp, path);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // Compared as raw bytes: the one entry still has the lone E9, so neither a temporary nor a
    // second file spelled in UTF-8 was left beside it.
    QCOMPARE(raw_entries(QFile::encodeName(dir.path())), (QList<QByteArray>{"caf\xE9.wav"}));
    struct stat status{};
    // lstat does not follow links, so S_ISREG proves that the name holds the new file itself and
    // not a link.
    QCOMPARE(::lstat(raw.constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
    QCOMPARE(read_all(path), QByteArray("new"));
    QVERIFY(QFileInfo(path).isSymLink());  // the stand-in still leads to it
    if (attributes) {
        char value[16] = {};
        QCOMPARE(::getxattr(raw.constData(), "user.kelvanta.test", value, sizeof value), ssize_t(4));
    }

    // The mark of an output made from it names its bytes, and reads back as
    // the same stand-in.
    const QString output = dir.filePath(QStringLiteral("café.mp3"));
    QVERIFY(write_all(output, "mp3"));
    // Marks are stored as extended attributes, so the checks run only when marking reports
    // success.
    if (safe_output::mark_made_from(output, output, path)) {
        char value[64] = {};
        // Eight bytes are c, a, f, E9 and ".wav". The UTF-8 spelling would take nine, so the
        // length alone shows that the original bytes were stored.
        QCOMPARE(::getxattr(QFile::encodeName(output).constData(), "user.kelvanta.made-from", value, sizeof value),
                 ssize_t(8));
        QCOMPARE(QByteArray(value), QByteArray("caf\xE9.wav"));
        QCOMPARE(safe_output::made_from(output), path);
    }
}
