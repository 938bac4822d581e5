// The volume page's loudness tools from the real window, with the real
// controller, engine and FFmpeg: the analysis table and its CSV, the chart,
// and the normalization choices that reach the request and come back after
// a restart.

#include "core/audio/loudness.h"
#include "core/audio_engine.h"
#include "support/media.h"
#include "support/request_text.h"
#include "ui/i18n.h"
#include "ui/main_window.h"
#include "ui/operation_controller.h"
#include "ui/views/volume.h"
#include "ui/widgets/progress_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace kelvanta;
using kelvanta::test::only_request;

namespace {

constexpr int kOperationTimeoutMs = 60000;

// The application as the entry builds it, once its look for FFmpeg answered.
struct App {
    MainWindow window;
    OperationController *controller = window.controller();
    bool ready = QTest::qWaitFor([this] { return !window.ffmpeg_pending; }, kOperationTimeoutMs);
};

// A 440 Hz tone `db` decibels under FFmpeg's default sine level.
QString make_quiet_tone(const QString &folder, const QString &name, double seconds, double db)
{
    return test::make_tone(folder, name, seconds, 440, 44100, 2,
                           {QStringLiteral("-af"), QStringLiteral("volume=%1dB").arg(db)});
}

// The table row whose first cell shows `name`, or -1.
int table_row(const QTableWidget *table, const QString &name)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0) && table->item(row, 0)->text() == name)
            return row;
    }
    return -1;
}

}  // namespace

class LoudnessPageTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void analyze_fills_the_table_with_the_measured_figures();
    void number_columns_sort_by_value_data();
    void number_columns_sort_by_value();
    void csv_holds_a_header_and_a_line_per_row();
    void choices_reach_the_request_and_survive_a_restart_data();
    void choices_reach_the_request_and_survive_a_restart();

private:
    // Lists the files on the volume page, presses Analizar and waits for
    // the table to show the answer.
    void analyze(App &app, const QStringList &files, AlbumGrouping grouping);

    QTemporaryDir m_settings_dir;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void LoudnessPageTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settings_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings_dir.path());
    QVERIFY2(!test::real_tool(QStringLiteral("ffmpeg")).isEmpty(), "these tests need the installed ffmpeg");
}

void LoudnessPageTest::init()
{
    save_language(QStringLiteral("es"));
    apply_language(QStringLiteral("es"));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path();
}

void LoudnessPageTest::cleanup()
{
    m_dir.reset();
    QSettings(QStringLiteral("Kelvanta"), QStringLiteral("Kelvanta Audio")).remove(QStringLiteral("volume"));
}

void LoudnessPageTest::analyze(App &app, const QStringList &files, AlbumGrouping grouping)
{
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("volume"));
    VolumeView *page = app.window.volume_view;
    page->add_files(files);
    page->grouping_combo->setCurrentIndex(page->grouping_combo->findData(int(grouping)));
    QVERIFY(page->analyze_btn->isEnabled());
    page->analyze_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page->analysis_rows.isEmpty(), kOperationTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(app.controller->live_workers(), std::size_t(0), kOperationTimeoutMs);
    QVERIFY(page->analysis_table->isVisibleTo(page));
    QVERIFY(page->save_csv_btn->isVisibleTo(page));
}

void LoudnessPageTest::analyze_fills_the_table_with_the_measured_figures()
{
    const QString loud = make_quiet_tone(m_folder, QStringLiteral("fuerte.wav"), 4.0, 0.0);
    const QString quiet = make_quiet_tone(m_folder, QStringLiteral("suave.wav"), 5.0, -12.0);
    const QString broken = QDir(m_folder).filePath(QStringLiteral("roto.mp3"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    QVERIFY(!loud.isEmpty() && !quiet.isEmpty());
    App app;
    analyze(app, {loud, quiet, broken}, AlbumGrouping::All);
    if (QTest::currentTestFailed())
        return;
    VolumeView *page = app.window.volume_view;
    QTableWidget *table = page->analysis_table;

    // Nothing was written beside the inputs.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 3);
    QCOMPARE(table->rowCount(), int(page->analysis_rows.size()));

    // Each file's figures as FFmpeg's own meter reads them, and as the engine measured them.
    const LoudnessAnalysis direct = app.controller->engine().analyze_loudness({loud, quiet, broken}, AlbumGrouping::All);
    for (const QString &path : {loud, quiet}) {
        const int row = table_row(table, QFileInfo(path).fileName());
        QVERIFY2(row >= 0, qPrintable(path));
        const double reference = test::integrated_loudness(path);
        const double shown = table->item(row, 1)->data(Qt::UserRole).toDouble();
        QVERIFY2(std::abs(shown - reference) < 0.5,
                 qPrintable(QStringLiteral("%1: %2 LUFS shown, FFmpeg %3").arg(path).arg(shown).arg(reference)));
        const auto same = std::find_if(direct.rows.cbegin(), direct.rows.cend(),
                                       [&path](const AnalysisRow &r) { return !r.is_album && r.path == path; });
        QVERIFY(same != direct.rows.cend());
        QCOMPARE(table->item(row, 1)->text(), format_level(same->measurement.integrated_lufs));
        QCOMPARE(table->item(row, 3)->text(), format_level(same->measurement.true_peak_dbtp));
        QCOMPARE(table->item(row, 4)->text(), format_level(same->measurement.sample_peak_dbfs));
        QVERIFY(std::abs(table->item(row, 5)->data(Qt::UserRole).toDouble() - test::probe_duration(path)) < 0.05);
    }
    // 12 dB of gain apart, 12 LU apart.
    const double gap = table->item(table_row(table, QStringLiteral("fuerte.wav")), 1)->data(Qt::UserRole).toDouble() -
                       table->item(table_row(table, QStringLiteral("suave.wav")), 1)->data(Qt::UserRole).toDouble();
    QVERIFY2(std::abs(gap - 12.0) < 0.3, qPrintable(QString::number(gap)));

    // The file that cannot be read says why where its loudness would be.
    const int failed = table_row(table, QStringLiteral("roto.mp3"));
    QVERIFY(failed >= 0);
    QVERIFY(!table->item(failed, 1)->text().isEmpty());
    const auto broken_row = std::find_if(page->analysis_rows.cbegin(), page->analysis_rows.cend(),
                                         [&broken](const AnalysisRow &r) { return r.path == broken; });
    QVERIFY(broken_row != page->analysis_rows.cend() && !broken_row->ok);
    QCOMPARE(table->item(failed, 1)->text(), broken_row->error);

    // The album of all the files has a row of its own, in bold.
    int album_rows = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const AnalysisRow &shown = page->analysis_rows.at(table->item(row, 0)->data(Qt::UserRole + 1).toInt());
        QCOMPARE(table->item(row, 0)->font().bold(), shown.is_album);
        album_rows += shown.is_album ? 1 : 0;
    }
    QCOMPARE(album_rows, int(std::count_if(direct.rows.cbegin(), direct.rows.cend(),
                                           [](const AnalysisRow &r) { return r.is_album; })));
}

void LoudnessPageTest::number_columns_sort_by_value_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    // −41, −27 and −21 LUFS: their texts sort the other way round.
    QTest::newRow("integrated, ascending") << 1 << Qt::AscendingOrder;
    QTest::newRow("integrated, descending") << 1 << Qt::DescendingOrder;
    QTest::newRow("true peak, ascending") << 3 << Qt::AscendingOrder;
    // 2 s, 9 s and 11 s.
    QTest::newRow("length, ascending") << 5 << Qt::AscendingOrder;
}

void LoudnessPageTest::number_columns_sort_by_value()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    const QStringList files{make_quiet_tone(m_folder, QStringLiteral("a.wav"), 9.0, -20.0),
                            make_quiet_tone(m_folder, QStringLiteral("b.wav"), 11.0, -6.0),
                            make_quiet_tone(m_folder, QStringLiteral("c.wav"), 2.0, 0.0)};
    for (const QString &file : files)
        QVERIFY(!file.isEmpty());
    App app;
    analyze(app, files, AlbumGrouping::Folder);
    if (QTest::currentTestFailed())
        return;
    QTableWidget *table = app.window.volume_view->analysis_table;

    table->horizontalHeader()->setSortIndicator(column, order);
    QList<double> shown;
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        const AnalysisRow &r = app.window.volume_view->analysis_rows.at(table->item(row, 0)->data(Qt::UserRole + 1).toInt());
        if (r.is_album)
            continue;
        shown.append(table->item(row, column)->data(Qt::UserRole).toDouble());
        texts.append(table->item(row, column)->text());
    }
    QCOMPARE(shown.size(), 3);
    for (int i = 1; i < shown.size(); ++i) {
        QVERIFY2(order == Qt::AscendingOrder ? shown.at(i - 1) <= shown.at(i) : shown.at(i - 1) >= shown.at(i),
                 qPrintable(texts.join(QStringLiteral(", "))));
    }
    // The values differ enough that equal neighbours would mean no sort at all.
    QVERIFY(shown.first() != shown.last());
}

void LoudnessPageTest::csv_holds_a_header_and_a_line_per_row()
{
    const QStringList files{make_quiet_tone(m_folder, QStringLiteral("canción.wav"), 4.0, -3.0),
                            make_quiet_tone(m_folder, QStringLiteral("otra.flac"), 4.0, -9.0)};
    for (const QString &file : files)
        QVERIFY(!file.isEmpty());
    App app;
    analyze(app, files, AlbumGrouping::Folder);
    if (QTest::currentTestFailed())
        return;
    VolumeView *page = app.window.volume_view;

    const QString path = QDir(m_folder).filePath(QStringLiteral("informe.csv"));
    page->choose_csv_path = [path] { return path; };
    page->save_csv_btn->click();

    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QCOMPARE(bytes, analysis_csv(page->analysis_rows).toUtf8());
    const QList<QByteArray> lines = bytes.trimmed().split('\n');
    QCOMPARE(lines.size(), page->analysis_table->rowCount() + 1);
    QVERIFY2(lines.first().contains("integrated_lufs"), lines.first().constData());
    // The file name in UTF-8, as a spreadsheet reads it.
    QVERIFY(bytes.contains(QStringLiteral("canción.wav").toUtf8()));
    QVERIFY(page->m_csv_status->text().contains(QDir::toNativeSeparators(path)));
    // A cancelled dialog writes nothing.
    QVERIFY(QFile::remove(path));
    page->choose_csv_path = [] { return QString(); };
    page->save_csv_btn->click();
    QVERIFY(!QFileInfo::exists(path));
}

void LoudnessPageTest::choices_reach_the_request_and_survive_a_restart_data()
{
    QTest::addColumn<bool>("replaygain");
    QTest::addColumn<double>("ceiling");
    QTest::addColumn<bool>("limiter");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("grouping");
    QTest::newRow("normalize, limiter, by album tag") << false << -2.5 << true << false << int(AlbumGrouping::AlbumTag);
    QTest::newRow("normalize, ceiling only, all together") << false << -0.1 << false << false << int(AlbumGrouping::All);
    QTest::newRow("replaygain written again, by folder") << true << -9.0 << false << true << int(AlbumGrouping::Folder);
}

void LoudnessPageTest::choices_reach_the_request_and_survive_a_restart()
{
    QFETCH(bool, replaygain);
    QFETCH(double, ceiling);
    QFETCH(bool, limiter);
    QFETCH(bool, force);
    QFETCH(int, grouping);
    const QString file = QDir(m_folder).filePath(QStringLiteral("x.wav"));

    {
        VolumeView fresh;
        // A first start offers what VolumeSettings does.
        QCOMPARE(fresh.ceiling_spin->value(), VolumeSettings{}.ceiling_dbtp);
        QVERIFY(!fresh.limiter_check->isChecked());
        QVERIFY(!fresh.force_check->isChecked());
        QCOMPARE(fresh.grouping_combo->currentData().toInt(), int(VolumeSettings{}.grouping));
    }
    {
        VolumeView page;
        page.add_files({file});
        (replaygain ? page.replaygain_check : page.normalize_check)->setChecked(true);
        page.album_check->setChecked(true);
        // Only the chosen mode's own settings can be changed.
        QCOMPARE(page.ceiling_spin->isEnabled(), !replaygain);
        QCOMPARE(page.limiter_check->isEnabled(), !replaygain);
        QCOMPARE(page.force_check->isEnabled(), replaygain);
        page.ceiling_spin->setValue(ceiling);
        page.limiter_check->setChecked(limiter);
        page.force_check->setChecked(force);
        page.grouping_combo->setCurrentIndex(page.grouping_combo->findData(grouping));
        QSignalSpy spy(&page, &ToolPage::requested);
        page.go->click();
        const VolumeRequest request = only_request<VolumeRequest>(spy);
        QCOMPARE(request.ceiling_dbtp, ceiling);
        QCOMPARE(request.limiter, limiter);
        QCOMPARE(request.force, force);
        QCOMPARE(request.replaygain, replaygain);
        QVERIFY(request.album);
        QCOMPARE(int(request.grouping), grouping);
    }
    // The next start of the page shows the same choices and asks for them again.
    VolumeView again;
    QCOMPARE(again.ceiling_spin->value(), ceiling);
    QCOMPARE(again.limiter_check->isChecked(), limiter);
    QCOMPARE(again.force_check->isChecked(), force);
    QCOMPARE(again.grouping_combo->currentData().toInt(), grouping);
    again.add_files({file});
    (replaygain ? again.replaygain_check : again.normalize_check)->setChecked(true);
    again.album_check->setChecked(true);
    QSignalSpy spy(&again, &ToolPage::requested);
    again.go->click();
    const VolumeRequest request = only_request<VolumeRequest>(spy);
    QCOMPARE(request.ceiling_dbtp, ceiling);
    QCOMPARE(request.limiter, limiter);
    QCOMPARE(request.force, force);
    QCOMPARE(int(request.grouping), grouping);

    // Analizar asks with the same grouping, and changes nothing on the volume request.
    QSignalSpy analyze_spy(&again, &ToolPage::requested);
    again.analyze_btn->click();
    const AnalyzeRequest analyze = only_request<AnalyzeRequest>(analyze_spy);
    QCOMPARE(analyze.files, QStringList{file});
    QCOMPARE(int(analyze.grouping), grouping);
}

QTEST_MAIN(LoudnessPageTest)
#include "test_loudness_page.moc"
