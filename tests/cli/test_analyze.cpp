// kelvanta-audio-cli analyze: figures of files and albums as a second meter
// (libebur128) reads them, in the three forms the command writes, with the
// files left exactly as they were.

#include "reference/reference_meter.h"
#include "support/media.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace kelvanta::test;

namespace {

// exit_code stays at -1 when the command did not end normally, so such a run fails a comparison
// with 0, 1 or 2.
struct Run {
    int exit_code = -1;
    QString out;
    QString err;
};

// Runs the command to its end and collects what it wrote. The environment is a copy of this
// process's own, changed only in the language settings.
Run analyze(const QStringList &args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tests look for English wording. LC_ALL has to go, because it would take precedence over
    // LANG.
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KELVANTA_CLI_BINARY), QStringList{QStringLiteral("analyze")} + args);
    Run run;
    // The wait fails for a command that could not start as well as for one still running after two
    // minutes; a crash is caught by the exit status. Either way the default Run is returned, with
    // no output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exit_code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Takes the first row of the given kind whose field named by key holds value. Without a match the
// object is empty, and reading a field from it yields the default of the conversion.
QJsonObject row_for(const QJsonArray &rows, const QString &kind, const QString &key, const QString &value)
{
    for (const QJsonValue &row : rows) {
        const QJsonObject object = row.toObject();
        if (object.value(QStringLiteral("kind")).toString() == kind && object.value(key).toString() == value)
            return object;
    }
    return {};
}

}  // namespace

// Qt Test runs initTestCase first and calls each _data function before the test it is named after,
// which then runs once per row. The signals are made once and shared, so the test that needs a
// damaged file works on copies elsewhere.
class AnalyzeTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void figures_of_files_and_albums_match_a_second_meter_data();
    void figures_of_files_and_albums_match_a_second_meter();
    void each_output_form_holds_every_row_data();
    void each_output_form_holds_every_row();
    void a_broken_file_fails_alone_and_nothing_is_changed();
    void wrong_usage_is_refused_data();
    void wrong_usage_is_refused();

private:
    QTemporaryDir m_dir;
    QString m_first;   // album/1.flac: a tone at about −21 LUFS
    QString m_second;  // album/2.flac: quieter, with a long pause inside
    QString m_single;  // single/3.wav: alone in its folder
};

void AnalyzeTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Two folders, because the grouping by folder is to meet one with two files and one with a
    // single file.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("album")) && QDir(m_dir.path()).mkpath(QStringLiteral("single")));
    const QString album = m_dir.filePath(QStringLiteral("album"));
    m_first = make_signal(album, QStringLiteral("1.flac"), QStringLiteral("0.1*sin(2*PI*997*t)"), 6.0, 44100, 2);
    // The bracket is 1 before second 3 and after second 9 and 0 between them, so the tone is
    // silent for six seconds.
    m_second = make_signal(album, QStringLiteral("2.flac"),
                           QStringLiteral("(lt(t,3)+gt(t,9))*0.03*sin(2*PI*440*t)"), 12.0, 44100, 2);
    m_single = make_signal(m_dir.filePath(QStringLiteral("single")), QStringLiteral("3.wav"),
                           QStringLiteral("0.3*sin(2*PI*1500*t)"), 4.0, 48000, 1);
    // An empty path counts as a file that was not made. A failure here keeps Qt Test from running
    // the tests that need it.
    QVERIFY(!m_first.isEmpty() && !m_second.isEmpty() && !m_single.isEmpty());
}

void AnalyzeTest::figures_of_files_and_albums_match_a_second_meter_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("all_as_one");
    QTest::newRow("albums by folder") << QStringList{} << false;
    QTest::newRow("every file as one album") << QStringList{QStringLiteral("--album")} << true;
}

void AnalyzeTest::figures_of_files_and_albums_match_a_second_meter()
{
    QFETCH(QStringList, options);
    QFETCH(bool, all_as_one);
    const Run run = analyze(options + QStringList{QStringLiteral("--json"), m_dir.path()});
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).array();

    for (const QString &file : {m_first, m_second, m_single}) {
        const QJsonObject row = row_for(rows, QStringLiteral("track"), QStringLiteral("file"), file);
        // Checked first, since the fields of a missing row would read as 0 and the failure would
        // point at the figures.
        QVERIFY2(!row.isEmpty(), qPrintable(file + QLatin1Char('\n') + run.out));
        const ReferenceFigures reference = reference_figures(file);
        QVERIFY(reference.ok);
        const QString figures = QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact)) +
                                QStringLiteral(" reference I %1 LRA %2 TP %3 SP %4")
                                    .arg(reference.integrated)
                                    .arg(reference.range)
                                    .arg(reference.true_peak)
                                    .arg(reference.sample_peak);
        // The allowance differs by figure: with a reference of -20, an integrated value of -20.08
        // passes and -20.15 fails. The sample peak gets the least, being read straight from the
        // samples without filter or interpolation.
        QVERIFY2(std::abs(row.value(QStringLiteral("integrated_lufs")).toDouble() - reference.integrated) <= 0.1,
                 qPrintable(figures));
        QVERIFY2(std::abs(row.value(QStringLiteral("loudness_range_lu")).toDouble() - reference.range) <= 0.3,
                 qPrintable(figures));
        QVERIFY2(std::abs(row.value(QStringLiteral("true_peak_dbtp")).toDouble() - reference.true_peak) <= 0.2,
                 qPrintable(figures));
        QVERIFY2(std::abs(row.value(QStringLiteral("sample_peak_dbfs")).toDouble() - reference.sample_peak) <= 0.01,
                 qPrintable(figures));
    }

    // The album measured as one programme: the pause inside the second file
    // is gated out, as when the files are measured joined.
    QList<QJsonObject> albums;
    for (const QJsonValue &row : rows) {
        if (row.toObject().value(QStringLiteral("kind")).toString() == QLatin1String("album"))
            albums.append(row.toObject());
    }
    // Has to hold before constFirst below, which needs a list that is not empty.
    QCOMPARE(albums.size(), 1);  // the folder with one file is no album
    const QStringList members = all_as_one ? QStringList{m_first, m_second, m_single} : QStringList{m_first, m_second};
    const ReferenceFigures reference = reference_figures(members);
    QVERIFY(reference.ok);
    const QJsonObject album = albums.constFirst();
    QCOMPARE(album.value(QStringLiteral("files")).toInt(), int(members.size()));
    QCOMPARE(album.value(QStringLiteral("album")).toString(),
             all_as_one ? QString() : QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("album"))));
    QVERIFY2(std::abs(album.value(QStringLiteral("integrated_lufs")).toDouble() - reference.integrated) <= 0.1,
             qPrintable(QStringLiteral("%1 against %2").arg(album.value(QStringLiteral("integrated_lufs")).toDouble())
                            .arg(reference.integrated)));
    QVERIFY2(std::abs(album.value(QStringLiteral("true_peak_dbtp")).toDouble() - reference.true_peak) <= 0.2,
             qPrintable(run.out));
}

void AnalyzeTest::each_output_form_holds_every_row_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("text") << QString();
    QTest::newRow("csv") << QStringLiteral("--csv");
    QTest::newRow("json") << QStringLiteral("--json");
}

// Three files in two folders give four rows: the three tracks and the album of the first two. Each
// form is held to that number.
void AnalyzeTest::each_output_form_holds_every_row()
{
    QFETCH(QString, form);
    QStringList args;
    if (!form.isEmpty())
        args << form;
    const Run run = analyze(args << m_first << m_second << m_single);
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // Empty parts are dropped, or the newline at the end would count as one more line.
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (form == QLatin1String("--json")) {
        QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).array().size(), 4);
    } else if (form == QLatin1String("--csv")) {
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines.constFirst().startsWith(QLatin1String("kind,file,album,integrated_lufs,")));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("track,%1,").arg(m_first)), qPrintable(lines.at(1)));
        // The album row follows its own two tracks, ahead of the single file, and its file field
        // is empty.
        QVERIFY2(lines.at(3).startsWith(QLatin1String("album,,")), qPrintable(lines.at(3)));
        // Every row has the header's nine fields (no text holds a comma here).
        for (const QString &line : lines)
            QCOMPARE(line.count(QLatin1Char(',')), 8);
    } else {
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.at(0).startsWith(m_first + QStringLiteral(": ")), qPrintable(run.out));
        QVERIFY2(lines.at(0).contains(QLatin1String(" LUFS, range ")), qPrintable(run.out));
        QVERIFY2(lines.at(2).startsWith(QLatin1String("Album ")) && lines.at(2).contains(QLatin1String("(2 files)")),
                 qPrintable(run.out));
    }
}

void AnalyzeTest::a_broken_file_fails_alone_and_nothing_is_changed()
{
    QTemporaryDir work;
    const QString good = QDir(work.path()).filePath(QStringLiteral("good.flac"));
    QVERIFY(QFile::copy(m_first, good));
    // A FLAC whose audio frames were cut off after its header.
    const QString broken = QDir(work.path()).filePath(QStringLiteral("broken.flac"));
    {
        // The block closes both files at its end; the target's buffered bytes must be written out
        // before digest reads it.
        QFile source(m_second);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QFile target(broken);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(source.read(200));
    }
    const QByteArray good_before = digest(good);
    const QByteArray broken_before = digest(broken);

    const Run run = analyze({QStringLiteral("--json"), good, broken});
    // One bad file is enough for 1, even though the other was measured; wrong usage is told apart
    // by 2.
    QCOMPARE(run.exit_code, 1);
    const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).array();
    const QJsonObject measured = row_for(rows, QStringLiteral("track"), QStringLiteral("file"), good);
    QVERIFY2(measured.value(QStringLiteral("ok")).toBool(), qPrintable(run.out));
    const QJsonObject failed = row_for(rows, QStringLiteral("track"), QStringLiteral("file"), broken);
    // The default of true makes a missing row or field fail here, instead of passing for a failed
    // file.
    QVERIFY2(!failed.value(QStringLiteral("ok")).toBool(true), qPrintable(run.out));
    QVERIFY2(!failed.value(QStringLiteral("error")).toString().isEmpty(), qPrintable(run.out));
    QVERIFY2(run.err.contains(QLatin1String("1 file could not be measured.")), qPrintable(run.err));
    QCOMPARE(digest(good), good_before);
    QCOMPARE(digest(broken), broken_before);
    // Hidden files are counted too, so a leftover temporary file would show.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void AnalyzeTest::wrong_usage_is_refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("two forms") << QStringList{QStringLiteral("--json"), QStringLiteral("--csv"), QStringLiteral("x.wav")};
    QTest::newRow("unknown grouping") << QStringList{QStringLiteral("--group-by"), QStringLiteral("year"),
                                                     QStringLiteral("x.wav")};
    QTest::newRow("album with a grouping") << QStringList{QStringLiteral("--album"), QStringLiteral("--group-by"),
                                                          QStringLiteral("tag"), QStringLiteral("x.wav")};
    QTest::newRow("nothing to measure") << QStringList{};
}

void AnalyzeTest::wrong_usage_is_refused()
{
    QFETCH(QStringList, args);
    const Run run = analyze(args);
    // A run that timed out has -1 and cannot pass for a refusal. Standard output must stay empty,
    // so the reason has to go to standard error.
    QCOMPARE(run.exit_code, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

// Makes a main with QCoreApplication, which is enough for QProcess and needs no display. The moc
// include below is required because the Q_OBJECT class is in a .cpp file.
QTEST_GUILESS_MAIN(AnalyzeTest)
#include "test_analyze.moc"
