// The Debian package CPack builds from the build tree: stripped programs, a
// machine-readable copyright file, and dependencies on what the programs
// link (as dpkg-shlibdeps finds it) plus what they run or load.

#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using kelvanta::test::ToolRun;
using kelvanta::test::run_tool;

namespace {

// These paths have no leading slash because QDir::filePath returns an absolute path unchanged, and
// the tests would then look at a copy installed on the machine instead of the unpacked one.
const QStringList kPrograms{QStringLiteral("usr/lib/kelvanta-audio/kelvanta-audio"),
                            QStringLiteral("usr/lib/kelvanta-audio/kelvanta-audio-cli")};

}  // namespace

// The package is built and unpacked once, and the three tests read the result through m_deb and
// m_tree. Both lie inside m_work, which deletes its folder when the test object ends.
class PackageTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void programs_are_stripped();
    void copyright_is_machine_readable();
    void depends_on_linked_libraries_and_run_tools_only();

private:
    QTemporaryDir m_work;
    QString m_deb;
    QString m_tree;
};

void PackageTest::initTestCase()
{
    // A missing tool skips the whole class, since QtTest runs no test function after a skip in
    // initTestCase. Machines without Debian's tools therefore do not report a failure.
    for (const char *tool : {"dpkg-deb", "dpkg-shlibdeps", "dpkg-query", "file", "readelf", "ldd"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    QVERIFY(m_work.isValid());
    // The -B option sends the package to the temporary folder, so a .deb left in the build tree by
    // an earlier run cannot be picked up below.
    const ToolRun pack = run_tool(QStringLiteral(KELVANTA_CPACK_COMMAND),
                                  {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), m_work.path(),
                                   QStringLiteral("--config"), QStringLiteral(KELVANTA_BUILD_DIR "/CPackConfig.cmake")},
                                  QStringLiteral(KELVANTA_BUILD_DIR));
    QVERIFY2(pack.exit_code == 0, qPrintable(pack.output));
    // The rest of the class works on debs.first(), so a configuration that splits the package into
    // several must stop here.
    const QStringList debs = QDir(m_work.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    m_deb = QDir(m_work.path()).filePath(debs.first());
    m_tree = m_work.filePath(QStringLiteral("tree"));
    // Unpacking with -x writes the files without installing anything, so no root rights are
    // needed.
    const ToolRun extract = run_tool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_tree});
    QVERIFY2(extract.exit_code == 0, qPrintable(extract.output));
}

void PackageTest::programs_are_stripped()
{
    for (const QString &program : kPrograms) {
        const ToolRun kind = run_tool(QStringLiteral("file"), {QStringLiteral("-b"), QDir(m_tree).filePath(program)});
        QCOMPARE(kind.exit_code, 0);
        QVERIFY2(kind.output.contains(QLatin1String("ELF")), qPrintable(program + QStringLiteral(": ") + kind.output));
        // The comma is part of the check: for a program with symbols the tool prints ", not
        // stripped", which contains "stripped" but not ", stripped".
        QVERIFY2(kind.output.contains(QLatin1String(", stripped")),
                 qPrintable(program + QStringLiteral(": ") + kind.output));
    }
}

void PackageTest::copyright_is_machine_readable()
{
    QFile file(QDir(m_tree).filePath(QStringLiteral("usr/share/doc/kelvanta-audio/copyright")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(
        QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    QVERIFY(text.contains(QLatin1String("\nFiles: *\n")));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\nCopyright: \\d{4} \\S"))));
    QVERIFY(text.contains(QLatin1String("\nLicense: ")));
    // A lone at sign, as in a mail address, is allowed. What fails is a name in capitals and
    // underscores between two of them, such as @SOME_NAME@.
    QVERIFY2(!text.contains(QLatin1Char('@')) || !text.contains(QRegularExpression(QStringLiteral("@[A-Z_]+@"))),
             "a configure placeholder was left in the file");
}

// The check goes both ways: each declared package must be linked or be one of the run-time tools,
// and each linked package must be declared, directly or through a declared one.
void PackageTest::depends_on_linked_libraries_and_run_tools_only()
{
    const ToolRun field = run_tool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, QStringLiteral("Depends")});
    QCOMPARE(field.exit_code, 0);
    QSet<QString> depends;
    // Version bounds are cut off, so "libc6 (>= 2)" becomes "libc6". Of alternatives written "a |
    // b", the first name is kept.
    for (const QString &entry : field.output.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts))
        depends.insert(entry.trimmed().section(QLatin1Char(' '), 0, 0));

    // Run or loaded, never linked.
    const QSet<QString> run_time{QStringLiteral("ffmpeg"), QStringLiteral("xdg-utils"),
                                 QStringLiteral("qt6-qpa-plugins")};
    for (const QString &package : run_time)
        QVERIFY2(depends.contains(package), qPrintable(package + QStringLiteral(" is missing")));

    // The packages holding the libraries the programs link directly, looked
    // up in the folder the loader finds them in (so that 32-bit copies of a
    // library do not count).
    QSet<QString> linked;
    // readelf lists what a program itself asks for, while ldd also lists what its libraries pull
    // in. The names therefore come from readelf, and ldd supplies the folders.
    const QRegularExpression needed(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
    const QRegularExpression found(QStringLiteral("^\\s*(\\S+) => (\\S+) "), QRegularExpression::MultilineOption);
    for (const QString &program : kPrograms) {
        const QString path = QDir(m_tree).filePath(program);
        const ToolRun dynamic = run_tool(QStringLiteral("readelf"), {QStringLiteral("-d"), path});
        const ToolRun loaded = run_tool(QStringLiteral("ldd"), {path});
        QCOMPARE(dynamic.exit_code, 0);
        QCOMPARE(loaded.exit_code, 0);
        QHash<QString, QString> folders;  // soname -> the folder's name ("x86_64-linux-gnu")
        for (auto match = found.globalMatch(loaded.output); match.hasNext();) {
            const QRegularExpressionMatch line = match.next();
            // Keeping the last folder's name is enough and avoids a mismatch: the loader may
            // report /lib/x86_64-linux-gnu where the package database records
            // /usr/lib/x86_64-linux-gnu.
            folders.insert(line.captured(1), QFileInfo(line.captured(2)).dir().dirName());
        }
        for (auto match = needed.globalMatch(dynamic.output); match.hasNext();) {
            const QString soname = match.next().captured(1);
            if (!folders.contains(soname))
                continue;  // the loader itself
            const ToolRun owner = run_tool(QStringLiteral("dpkg-query"),
                                           {QStringLiteral("-S"), QStringLiteral("*/%1/%2").arg(folders.value(soname), soname)});
            QVERIFY2(owner.exit_code == 0, qPrintable(soname + QStringLiteral(": ") + owner.output));
            // A line such as "libc6:amd64: /usr/lib/x86_64-linux-gnu/libc.so.6" gives "libc6". The
            // architecture is dropped because the names from the Depends field are compared
            // without one.
            for (const QString &line : owner.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                linked.insert(line.section(QLatin1Char(':'), 0, 0).trimmed());
        }
    }
    // Two libraries known to be linked prove that the patterns above still read the tools' output.
    // With an empty set, the last loop would pass without checking anything.
    QVERIFY(linked.contains(QStringLiteral("libqt6widgets6")));
    QVERIFY(linked.contains(QStringLiteral("libc6")));

    // Debian may declare a library through a package that depends on the one
    // holding the file (libtag1v5 for libtag1v5-vanilla): such a dependency
    // counts for the package it brings.
    QSet<QString> covered;
    for (const QString &package : std::as_const(depends)) {
        if (run_time.contains(package))
            continue;
        // The package counts for itself first, so one that holds a linked library directly passes
        // whatever it depends on. Its own dependencies are followed one level deep, no further.
        QSet<QString> brings{package};
        const ToolRun own = run_tool(QStringLiteral("dpkg-query"),
                                     {QStringLiteral("-W"), QStringLiteral("-f=${Depends}"), package});
        for (const QString &entry : own.output.split(QLatin1Char(','), Qt::SkipEmptyParts))
            brings.insert(entry.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0));
        QVERIFY2(brings.intersects(linked),
                 qPrintable(package + QStringLiteral(" is a dependency the programs neither link nor run")));
        covered.unite(brings);
    }
    for (const QString &package : std::as_const(linked))
        QVERIFY2(covered.contains(package), qPrintable(package + QStringLiteral(" is linked but not a dependency")));
}

QTEST_GUILESS_MAIN(PackageTest)
#include "test_package.moc"
