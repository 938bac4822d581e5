// `cmake --install` of the build tree into a temporary prefix gives a desktop
// installation: both programs on bin/, their resources beside them, a valid
// .desktop entry and AppStream file, the icon in every hicolor size, and an
// install manifest that removes all of it again.

#include "support/tool_run.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using kelvanta::test::ToolRun;
using kelvanta::test::run_tool;

namespace {

// The base name shared by the desktop entry, the metainfo file and the icons, and also the value
// expected after Icon=, so changing it moves every path these tests look up.
const QString kAppId = QStringLiteral("org.example.KelvantaAudio");

// Width and height from a PNG file's IHDR chunk; (0, 0) when it is not a PNG.
QSize png_size(const QString &path)
{
    QFile file(path);
    // An unreadable file returns a default QSize, whose width and height are both -1, so it can
    // never equal the positive size a caller expects.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each for width and height.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    // PNG stores integers with the high byte first. The cast to quint8 stops a signed char from
    // sign-extending: bytes 00 00 02 00 give 2 << 8 = 512.
    const auto be32 = [&](int at) {
        return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) |
               (quint32(quint8(head[at + 2])) << 8) | quint32(quint8(head[at + 3]));
    };
    return QSize(int(be32(16)), int(be32(20)));
}

}  // namespace

// Qt Test runs the private slots in declaration order, and they all share one installation. The
// manifest test deletes the installed files, so it has to stay last; a test declared after it
// would find an empty prefix.
class InstallTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void installs_both_programs_with_their_resources();
    void desktop_entry_is_valid_and_opens_audio_and_video();
    void appstream_metadata_is_valid();
    void icon_is_installed_in_every_hicolor_size();
    void manifest_lists_everything_installed_and_removes_it();

private:
    QTemporaryDir m_prefix;
    QString m_manifest;
};

// Runs once before the tests. If a check here fails, Qt Test runs none of them, so they can rely
// on a completed install.
void InstallTest::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const ToolRun install = run_tool(QStringLiteral(KELVANTA_CMAKE_COMMAND),
                                     {QStringLiteral("--install"), QStringLiteral(KELVANTA_BUILD_DIR),
                                      QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(install.exit_code == 0, qPrintable(install.output));
    // CMake writes this list into the build tree, not the prefix, so it is not among the files
    // counted there later.
    m_manifest = QStringLiteral(KELVANTA_BUILD_DIR "/install_manifest.txt");
}

void InstallTest::installs_both_programs_with_their_resources()
{
    for (const QString &program : {QStringLiteral("kelvanta-audio"), QStringLiteral("kelvanta-audio-cli")}) {
        // exists() follows links, so a dangling link in bin/ fails here.
        const QFileInfo on_path(m_prefix.filePath(QStringLiteral("bin/") + program));
        QVERIFY2(on_path.exists() && on_path.isExecutable(), qPrintable(on_path.filePath()));
        // The programs read resources/ from their own (link-resolved) folder.
        const QDir own_folder = QFileInfo(on_path.canonicalFilePath()).dir();
        QVERIFY2(own_folder.exists(QStringLiteral("resources/kelvanta-logo.svg")), qPrintable(own_folder.path()));
        QVERIFY(own_folder.exists(QStringLiteral("resources/icons/convert.svg")));
    }
    // The installed command line runs from the prefix.
    const ToolRun help = run_tool(m_prefix.filePath(QStringLiteral("bin/kelvanta-audio-cli")), {QStringLiteral("--help")});
    QCOMPARE(help.exit_code, 0);
    QVERIFY2(help.output.contains(QLatin1String("convert")), qPrintable(help.output));
}

void InstallTest::desktop_entry_is_valid_and_opens_audio_and_video()
{
    const QString desktop = m_prefix.filePath(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"));
    QFile file(desktop);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(desktop));
    const QString text = QString::fromUtf8(file.readAll());
    // The newlines on both sides force a whole-line match, so a longer command or a key merely
    // ending in Exec does not pass.
    QVERIFY(text.contains(QLatin1String("\nExec=kelvanta-audio %F\n")));
    QVERIFY(text.contains(QStringLiteral("\nIcon=") + kAppId + QLatin1Char('\n')));
    // Takes the text after the key up to the end of its line.
    // "\nMimeType=audio/mpeg;audio/flac;\n" yields two types, the empty part after the last
    // semicolon being dropped. Without the key the list is empty and the first type checked fails.
    const QString mime_line = text.section(QStringLiteral("\nMimeType="), 1).section(QLatin1Char('\n'), 0, 0);
    const QStringList types = mime_line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &type : {QStringLiteral("audio/mpeg"), QStringLiteral("audio/flac"), QStringLiteral("audio/ogg"),
                                QStringLiteral("audio/x-wav"), QStringLiteral("audio/mp4"), QStringLiteral("video/mp4"),
                                QStringLiteral("video/x-matroska")})
        QVERIFY2(types.contains(type), qPrintable(type + QStringLiteral(" missing from ") + mime_line));

    // The checks above need no outside tool, so they have already run when a missing validator
    // skips the rest.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    const ToolRun run = run_tool(validator, {desktop});
    // Output counts as failure even with exit code 0, so a mere warning fails the test too.
    QVERIFY2(run.exit_code == 0 && run.output.trimmed().isEmpty(), qPrintable(run.output));
}

void InstallTest::appstream_metadata_is_valid()
{
    const QString metainfo = m_prefix.filePath(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"));
    QVERIFY2(QFileInfo::exists(metainfo), qPrintable(metainfo));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty())
        QSKIP("appstreamcli is not installed");
    // --no-net keeps the result independent of network access.
    const ToolRun run = run_tool(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    QVERIFY2(run.exit_code == 0, qPrintable(run.output));
}

void InstallTest::icon_is_installed_in_every_hicolor_size()
{
    const QString hicolor = m_prefix.filePath(QStringLiteral("share/icons/hicolor/"));
    QFile svg(hicolor + QStringLiteral("scalable/apps/") + kAppId + QStringLiteral(".svg"));
    QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable(svg.fileName()));
    QVERIFY(svg.readAll().contains("<svg"));
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        // arg() replaces both %1 markers, so 16 gives 16x16/apps/. The comparison then reads the
        // real pixel size, which catches an image filed under the wrong folder.
        const QString png = hicolor + QStringLiteral("%1x%1/apps/").arg(size) + kAppId + QStringLiteral(".png");
        QCOMPARE(png_size(png), QSize(size, size));
    }
}

void InstallTest::manifest_lists_everything_installed_and_removes_it()
{
    QFile manifest(m_manifest);
    QVERIFY2(manifest.open(QIODevice::ReadOnly), qPrintable(m_manifest));
    const QStringList listed = QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // Every file and link under the prefix, which is what an uninstall must remove.
    QStringList installed;
    // System makes the iterator report links whose target is gone, and Hidden adds dotfiles.
    QDirIterator it(m_prefix.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        installed << it.next();
    installed.sort();
    // Guards against an empty pass: with nothing installed, nothing could be missing from the
    // manifest.
    QVERIFY(installed.size() > 10);
    QStringList missing;
    for (const QString &path : std::as_const(installed)) {
        // Paths are compared as plain strings, which works because the install and this walk both
        // start from m_prefix.path(). Only this direction is checked; a listed path that does not
        // exist is not reported.
        if (!listed.contains(path))
            missing << path;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the manifest: ") + missing.join(QLatin1Char(' '))));

    // Uninstalling as the README says: remove every listed path (links as links).
    for (const QString &path : listed)
        QFile::remove(path);
    // Only files and links count, so directories left empty do not fail the test. System matters
    // again here, as a link left behind may have just lost its target.
    QDirIterator left(m_prefix.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QVERIFY2(!left.hasNext(), qPrintable(QStringLiteral("left after uninstall: ") + left.next()));
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
