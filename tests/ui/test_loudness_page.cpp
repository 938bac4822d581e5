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
#include "ui/widgets/loudness_chart.h"
#include "ui/widgets/progress_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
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

// Upper bound, in milliseconds, for the waits on the FFmpeg check, an analysis or a cancellation.
// The waits return as soon as their condition holds, so the full minute is only spent when
// something has failed.
constexpr int kOperationTimeoutMs = 60000;

// The application as the entry builds it, once its look for FFmpeg answered.
struct App {
    // Members are initialized in this order and each needs the one above it: the controller comes
    // out of the window, and the wait below reads the window's pending flag.
    MainWindow window;
    OperationController *controller = window.controller();
    // Building an App runs the event loop until the window has its answer. After the timeout this
    // is false, so a test checks `ready` before it clicks anything.
    bool ready = QTest::qWaitFor([this] { return !window.ffmpeg_pending; }, kOperationTimeoutMs);
};

// A 440 Hz tone `db` decibels under FFmpeg's default sine level.
QString make_quiet_tone(const QString &folder, const QString &name, double seconds, double db)
{
    // The level goes in as a gain filter after the tone is generated: a `db` of -12.0 becomes
    // "volume=-12dB", and 0.0 becomes "volume=0dB", which leaves the level alone.
    return test::make_tone(folder, name, seconds, 440, 44100, 2,
                           {QStringLiteral("-af"), QStringLiteral("volume=%1dB").arg(db)});
}

// How many pixels of row y, between x0 and x1, pass `test`.
template <typename Test>
int pixels_in_row(const QImage &image, int y, int x0, int x1, Test test)
{
    // The range is half open, so x1 - x0 pixels are tested. Callers compare the result with that
    // same difference.
    int count = 0;
    for (int x = x0; x < x1; ++x)
        count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Lightness and saturation both run from 0 to 255. A grey such as (90, 100, 110) has lightness 100
// and saturation 46 and passes, while a saturated colour of the same darkness is refused by the
// second limit.
bool is_dark_grey(const QColor &colour)
{
    return colour.lightness() < 130 && colour.saturation() < 110;
}

// Far more green than red: the first curve's teal.
bool is_teal(const QColor &colour)
{
    // For (20, 150, 140), green 150 beats 70 and blue 140 beats 50, so it passes. A grey has equal
    // channels and fails both margins, so antialiasing towards white or black is not counted as
    // the curve.
    return colour.green() > colour.red() + 50 && colour.blue() > colour.red() + 30;
}

// Far more red than blue: the second curve's orange.
bool is_orange(const QColor &colour)
{
    // For (230, 120, 30), red 230 beats both 110 and 140, so it passes. The second margin keeps
    // out yellows, whose green is close to their red.
    return colour.red() > colour.blue() + 80 && colour.red() > colour.green() + 20;
}

// The table row whose first cell shows `name`, or -1.
int table_row(const QTableWidget *table, const QString &name)
{
    // The whole cell text must match, so a failed file, whose cell also carries the reason, is not
    // found by its bare name. Searching by text also keeps working when the table is sorted.
    // Callers must rule out -1 before they use the row.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0) && table->item(row, 0)->text() == name)
            return row;
    }
    return -1;
}

}  // namespace

// Qt Test runs init() and cleanup() around every test function and, for functions with a _data
// partner, around every data row. Each row therefore starts with an empty folder and without the
// page's stored choices, and rows can run alone or in another order.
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
    void analysis_can_be_cancelled_from_the_panel();
    void chart_draws_its_lines_where_it_maps_them_data();
    void chart_draws_its_lines_where_it_maps_them();
    void chart_shows_the_chosen_file_over_its_length();
    void normalizing_one_file_charts_it_before_and_after();
    void choices_reach_the_request_and_survive_a_restart_data();
    void choices_reach_the_request_and_survive_a_restart();

private:
    // Lists the files on the volume page, presses Analizar and waits for
    // the table to show the answer.
    void analyze(App &app, const QStringList &files, AlbumGrouping grouping);

    // Lives as long as the test object, because the user settings are redirected into it for the
    // whole run. Pages built one after another in a test share what is stored here.
    QTemporaryDir m_settings_dir;
    // Held by pointer so that cleanup() can destroy it, which deletes the folder with the audio in
    // it, and init() can make a new one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the current m_dir. It names a deleted folder between cleanup() and the next init().
    QString m_folder;
};

// Runs once, before any window or page exists. A failed check here makes Qt Test skip all the test
// functions.
void LoudnessPageTest::initTestCase()
{
    // Moves the writable standard locations to test folders, so the user's own application data is
    // not touched.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settings_dir.isValid());
    // Affects only QSettings objects created afterwards, so it has to come before the first page
    // or window reads or stores a choice.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings_dir.path());
    QVERIFY2(!test::real_tool(QStringLiteral("ffmpeg")).isEmpty(), "these tests need the installed ffmpeg");
}

// Stores the language as well as applying it, because a window starts from the stored one and
// would otherwise pick up whatever an earlier run left.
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
    // Runs after a failed test too, so the tones of one test are gone before the next one counts
    // the files in its folder.
    m_dir.reset();
    // Removing a group name removes all the keys under it. Without this the choices stored by one
    // data row would be taken for first-start values in the next.
    QSettings(QStringLiteral("Kelvanta"), QStringLiteral("Kelvanta Audio")).remove(QStringLiteral("volume"));
}

// Shared opening of the analysis tests, which takes the window to a filled table with no worker
// left. A failed check only returns from this helper, so callers must look at
// QTest::currentTestFailed() before they read the table.
void LoudnessPageTest::analyze(App &app, const QStringList &files, AlbumGrouping grouping)
{
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("volume"));
    VolumeView *page = app.window.volume_view;
    page->add_files(files);
    // The combo holds each grouping as an int, so the enum is converted before the search.
    page->grouping_combo->setCurrentIndex(page->grouping_combo->findData(int(grouping)));
    QVERIFY(page->analyze_btn->isEnabled());
    page->analyze_btn->click();
    // The click only starts the analysis; the rows arrive later through the event loop, which this
    // wait keeps running.
    QTRY_VERIFY_WITH_TIMEOUT(!page->analysis_rows.isEmpty(), kOperationTimeoutMs);
    // The rows can be there before the worker has ended. Waiting for none to be left keeps a
    // running worker from overlapping with the test's next step or with the window's destruction.
    QTRY_COMPARE_WITH_TIMEOUT(app.controller->live_workers(), std::size_t(0), kOperationTimeoutMs);
    // The window is never shown here, so isVisible() would be false for everything. isVisibleTo()
    // asks whether the widget would show once the page does.
    QVERIFY(page->analysis_table->isVisibleTo(page));
    QVERIFY(page->save_csv_btn->isVisibleTo(page));
}

// Checks the table against two sources: FFmpeg's meter, within a tolerance, and a second analysis
// made directly by the engine, whose formatted figures must match the cells exactly.
void LoudnessPageTest::analyze_fills_the_table_with_the_measured_figures()
{
    // The two tones differ in level and in length, so swapped rows would show in the loudness
    // cells as well as in the duration cells.
    const QString loud = make_quiet_tone(m_folder, QStringLiteral("fuerte.wav"), 4.0, 0.0);
    const QString quiet = make_quiet_tone(m_folder, QStringLiteral("suave.wav"), 5.0, -12.0);
    const QString broken = QDir(m_folder).filePath(QStringLiteral("roto.mp3"));
    {
        // The inner scope closes the file, and so flushes its 4096 bytes, before the analysis
        // reads it. The name ends like an audio file but the content is not audio.
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    QVERIFY(!loud.isEmpty() && !quiet.isEmpty());
    App app;
    analyze(app, {loud, quiet, broken}, AlbumGrouping::All);
    // Without this return a failed analysis would go on to read rows and cells that do not exist.
    if (QTest::currentTestFailed())
        return;
    VolumeView *page = app.window.volume_view;
    QTableWidget *table = page->analysis_table;

    // Nothing was written beside the inputs.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 3);
    QCOMPARE(table->rowCount(), int(page->analysis_rows.size()));

    // Each file's figures as FFmpeg's own meter reads them, and as the engine measured them.
    const LoudnessAnalysis direct = app.controller->engine().analyze_loudness({loud, quiet, broken}, AlbumGrouping::All);
    // The broken file is left out of this loop because it has no figures to compare; its row is
    // looked at separately below.
    for (const QString &path : {loud, quiet}) {
        const int row = table_row(table, QFileInfo(path).fileName());
        QVERIFY2(row >= 0, qPrintable(path));
        const double reference = test::integrated_loudness(path);
        // Cells keep the plain number under Qt::UserRole beside the formatted text. Comparisons
        // with a tolerance use the number, exact ones use the text.
        const double shown = table->item(row, 1)->data(Qt::UserRole).toDouble();
        QVERIFY2(std::abs(shown - reference) < 0.5,
                 qPrintable(QStringLiteral("%1: %2 LUFS shown, FFmpeg %3").arg(path).arg(shown).arg(reference)));
        // Album rows are passed over so that an album's combined figures cannot be taken for those
        // of the file.
        const auto same = std::find_if(direct.rows.cbegin(), direct.rows.cend(),
                                       [&path](const AnalysisRow &r) { return !r.is_album && r.path == path; });
        QVERIFY(same != direct.rows.cend());
        // Column 1 holds the integrated loudness, 3 the true peak, 4 the sample peak and 5 the
        // length in seconds. These indices must follow any change in the table's column order.
        QCOMPARE(table->item(row, 1)->text(), format_level(same->measurement.integrated_lufs));
        QCOMPARE(table->item(row, 3)->text(), format_level(same->measurement.true_peak_dbtp));
        QCOMPARE(table->item(row, 4)->text(), format_level(same->measurement.sample_peak_dbfs));
        QVERIFY(std::abs(table->item(row, 5)->data(Qt::UserRole).toDouble() - test::probe_duration(path)) < 0.05);
    }
    // 12 dB of gain apart, 12 LU apart.
    const double gap = table->item(table_row(table, QStringLiteral("fuerte.wav")), 1)->data(Qt::UserRole).toDouble() -
                       table->item(table_row(table, QStringLiteral("suave.wav")), 1)->data(Qt::UserRole).toDouble();
    // A plain gain moves the integrated loudness by the same amount, so 0 dB against -12 dB should
    // read 12 LU apart. Anything strictly between 11.7 and 12.3 is accepted.
    QVERIFY2(std::abs(gap - 12.0) < 0.3, qPrintable(QString::number(gap)));

    // The file that cannot be read says why beside its name, and has no figures.
    const auto broken_row = std::find_if(page->analysis_rows.cbegin(), page->analysis_rows.cend(),
                                         [&broken](const AnalysisRow &r) { return r.path == broken; });
    // The comparison with cend() comes first, so the iterator is only dereferenced when the row
    // was found.
    QVERIFY(broken_row != page->analysis_rows.cend() && !broken_row->ok && !broken_row->error.isEmpty());
    const int failed = table_row(table, QStringLiteral("roto.mp3 — ") + broken_row->error);
    QVERIFY(failed >= 0);
    // Starts at 1 because column 0 carries the name and the reason. The other cells must exist and
    // be empty, so a failed file never shows a number.
    for (int column = 1; column < table->columnCount(); ++column)
        QVERIFY(table->item(failed, column)->text().isEmpty());

    // The album of all the files has a row of its own, in bold.
    int album_rows = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Table rows can be in another order than analysis_rows. The first cell keeps its index
        // into that list under Qt::UserRole + 1, which is the way back from a table row to its
        // data.
        const AnalysisRow &shown = page->analysis_rows.at(table->item(row, 0)->data(Qt::UserRole + 1).toInt());
        QCOMPARE(table->item(row, 0)->font().bold(), shown.is_album);
        album_rows += shown.is_album ? 1 : 0;
    }
    // The expected number of album rows comes from the engine's own analysis, not from the page's
    // rows that were just counted.
    QCOMPARE(album_rows, int(std::count_if(direct.rows.cbegin(), direct.rows.cend(),
                                           [](const AnalysisRow &r) { return r.is_album; })));
}

// The numbers are table columns: 1 for integrated loudness, 3 for true peak and 5 for length. A
// column moved in the table has to be changed here as well.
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

// Sorts through the header, then walks the table from the top and compares each value with the one
// above it. The numbers decide; the cell texts are only gathered for the failure message.
void LoudnessPageTest::number_columns_sort_by_value()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    // Level and length rank the files differently: by rising level they are a, b, c, by rising
    // length c, a, b. A sort on the wrong one of the two would therefore show.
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

    // With sorting enabled, the table sorts itself when the header's indicator changes, which is
    // also what a click on the header leads to.
    table->horizontalHeader()->setSortIndicator(column, order);
    QList<double> shown;
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        // The index stored in the first cell moved with its row during the sort, so it still finds
        // the right analysis row where the table position would not.
        const AnalysisRow &r = app.window.volume_view->analysis_rows.at(table->item(row, 0)->data(Qt::UserRole + 1).toInt());
        // Grouping by folder can add an album row for these files. It is left out so that exactly
        // three values remain.
        if (r.is_album)
            continue;
        shown.append(table->item(row, column)->data(Qt::UserRole).toDouble());
        texts.append(table->item(row, column)->text());
    }
    QCOMPARE(shown.size(), 3);
    for (int i = 1; i < shown.size(); ++i) {
        // Equal neighbours are allowed. In descending order -21, -27, -41 passes because -21 >=
        // -27 and -27 >= -41.
        QVERIFY2(order == Qt::AscendingOrder ? shown.at(i - 1) <= shown.at(i) : shown.at(i - 1) >= shown.at(i),
                 qPrintable(texts.join(QStringLiteral(", "))));
    }
    // The values differ enough that equal neighbours would mean no sort at all.
    QVERIFY(shown.first() != shown.last());
}

void LoudnessPageTest::csv_holds_a_header_and_a_line_per_row()
{
    // One name has a letter outside ASCII, to show the encoding of the report, and the second file
    // uses another audio format.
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
    // The page asks this function where to save, so replacing it keeps a file dialog from opening
    // and blocking the test. The path is captured by value.
    page->choose_csv_path = [path] { return path; };
    page->save_csv_btn->click();

    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Every byte is compared with the text built from the page's own rows, so encoding and line
    // ends count as much as the figures.
    QCOMPARE(bytes, analysis_csv(page->analysis_rows).toUtf8());
    // Trimming first removes the line end after the last row; otherwise the split would return one
    // more, empty, line. What remains is the header and one line for each table row.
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

// Cancels through the panel's button while two long files are being analysed, then checks the
// state, the buttons, the rows that were kept and the folder.
void LoudnessPageTest::analysis_can_be_cancelled_from_the_panel()
{
    // Fifteen minutes of audio give the analysis enough work to be still running when the cancel
    // button is pressed. The low figure of 8000 and the single channel keep the file small.
    const QString first = test::make_tone(m_folder, QStringLiteral("largo1.wav"), 900.0, 440, 8000, 1);
    QVERIFY(!first.isEmpty());
    const QString second = QDir(m_folder).filePath(QStringLiteral("largo2.wav"));
    QVERIFY(QFile::copy(first, second));
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("volume"));
    VolumeView *page = app.window.volume_view;
    page->add_files({first, second});
    page->analyze_btn->click();
    // While it runs, neither action can start another.
    QVERIFY(!page->analyze_btn->isEnabled());
    QVERIFY(!page->go->isEnabled());
    // The cancel button only appears once the operation has reached the panel, so it is waited for
    // before it is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(app.window.progress->cancel->isVisibleTo(&app.window), kOperationTimeoutMs);
    app.window.progress->cancel->click();
    QTRY_COMPARE_WITH_TIMEOUT(app.window.progress->current_state(), QStringLiteral("cancelled"), kOperationTimeoutMs);
    // The panel can report the cancellation before the worker has ended, so the end of the worker
    // is waited for separately.
    QTRY_COMPARE_WITH_TIMEOUT(app.controller->live_workers(), std::size_t(0), kOperationTimeoutMs);
    QVERIFY(page->analyze_btn->isEnabled());
    // Nothing measured to the end is shown as if it had been.
    for (const AnalysisRow &row : std::as_const(page->analysis_rows))
        QVERIFY(!row.ok || std::abs(row.measurement.duration - 900.0) < 0.5);
    // The two inputs are still the only files, so the cancelled run left nothing behind in their
    // folder.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 2);
}

void LoudnessPageTest::chart_draws_its_lines_where_it_maps_them_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("integrated");
    QTest::addColumn<bool>("second");
    // A flat curve at `level`, its integrated line apart from it and from the target.
    QTest::newRow("podcast target, curve below") << -16.0 << -30.0 << -22.0 << false;
    QTest::newRow("broadcast target, curve above") << -23.0 << -9.0 << -14.0 << false;
    // Gives five separate heights: the target at -16, the first curve at -34 with its line at -26,
    // and the second curve at -24 with its line at -30. No pixel row tested for one of them is
    // shared with another.
    QTest::newRow("two curves") << -16.0 << -34.0 << -26.0 << true;
}

// Draws the chart into an image and looks for each line's colour on the pixel row that point_for()
// gives for its level. The mapping and the painting are checked against each other, with no
// window, controller or FFmpeg involved.
void LoudnessPageTest::chart_draws_its_lines_where_it_maps_them()
{
    QFETCH(double, target);
    QFETCH(double, level);
    QFETCH(double, integrated);
    QFETCH(bool, second);
    LoudnessChart chart;
    chart.resize(640, chart.sizeHint().height());
    chart.set_target(target);
    // 20 s of points, the first at 3 s.
    QList<LoudnessCurve> curves{LoudnessCurve{.short_term = std::vector<float>(171, float(level)),
                                              .integrated_lufs = integrated,
                                              .true_peak_dbtp = -1.0}};
    // The second 10 LU above the first, ending at 11 s, its integrated line apart.
    if (second)
        curves.append(LoudnessCurve{.name = QStringLiteral("b"),
                                    .short_term = std::vector<float>(81, float(level + 10.0)),
                                    .integrated_lufs = level + 4.0,
                                    .true_peak_dbtp = -1.0});
    chart.set_curves(curves);
    QCOMPARE(chart.duration(), 20.0);
    // The axis has to reach both the target and the curve even when they are far apart, as with a
    // target of -23 and a level of -9.
    QVERIFY(chart.lufs_top() >= std::max(target, level) && chart.lufs_bottom() <= std::min(target, level));

    // Time runs left to right in proportion; louder is higher.
    const QPointF start = chart.point_for(0.0, target);
    const QPointF middle = chart.point_for(10.0, target);
    const QPointF end = chart.point_for(20.0, target);
    QVERIFY(qAbs((middle.x() - start.x()) - (end.x() - middle.x())) < 1.0);
    // Widget coordinates grow downwards, so the louder of two levels has the smaller y.
    QVERIFY(chart.point_for(5.0, target + 6.0).y() < chart.point_for(5.0, target).y());
    QVERIFY(end.x() <= chart.width() && start.x() >= 0);

    // grab() paints the widget without showing it. Reading the image at widget coordinates holds
    // for a device pixel ratio of 1.
    const QImage image = chart.grab().toImage();
    // The right half of the plot, clear of the labels at its left and right ends.
    const int x0 = int(middle.x());
    // Only the x of this point is used, so the level passed in does not matter. The same goes for
    // the other calls with 0.0 as the level.
    const int x1 = int(chart.point_for(18.0, 0.0).x());
    const int span = x1 - x0;
    const int target_y = int(std::lround(chart.point_for(0.0, target).y()));
    // The dashed target line: dark in about half its pixels, nothing dark just beside it.
    QVERIFY2(pixels_in_row(image, target_y, x0, x1, is_dark_grey) > span / 4, qPrintable(QString::number(target_y)));
    QCOMPARE(pixels_in_row(image, target_y + 4, x0, x1, is_dark_grey), 0);
    // The curve and its integrated line in the first colour, each at its own height.
    for (const double lufs : {level, integrated}) {
        // An antialiased line whose centre falls between two pixel rows is spread over both. For y
        // = 87.6 the rows 87 and 88 are tried and the better one counts.
        const int y = int(std::floor(chart.point_for(0.0, lufs).y()));
        int teal = 0;
        for (int dy = 0; dy <= 1; ++dy)
            teal = std::max(teal, pixels_in_row(image, y + dy, x0, x1, is_teal));
        // These lines are solid, so nine tenths of the span must be coloured, against the one
        // quarter asked of the dashed target line.
        QVERIFY2(teal > span * 9 / 10, qPrintable(QStringLiteral("%1 LUFS at y %2: %3 of %4").arg(lufs).arg(y).arg(teal).arg(span)));
    }
    QCOMPARE(pixels_in_row(image, target_y + 4, x0, x1, is_teal), 0);
    if (second) {
        // The second curve in its own colour, up to its end at 11 s only.
        const int y = int(std::floor(chart.point_for(0.0, level + 10.0).y()));
        // Half a second is left on each side of the curve's end at 11 s, so the line's cap and
        // antialiasing fall in neither range. The left limit of 4 s lies after its first point at
        // 3 s.
        const int before_end = int(chart.point_for(10.5, 0.0).x());
        const int after_end = int(chart.point_for(11.5, 0.0).x());
        const int left = int(chart.point_for(4.0, 0.0).x());
        int orange = 0;
        int past = 0;
        for (int dy = 0; dy <= 1; ++dy) {
            orange = std::max(orange, pixels_in_row(image, y + dy, left, before_end, is_orange));
            // The larger count of the two rows is kept, so a single orange pixel in either of them
            // after the end is a failure.
            past = std::max(past, pixels_in_row(image, y + dy, after_end, x1, is_orange));
        }
        QVERIFY(orange > (before_end - left) * 9 / 10);
        QCOMPARE(past, 0);
    }
}

// Follows the chart through the table's selection: one file after the other, then the album row, a
// new target and a cleared list.
void LoudnessPageTest::chart_shows_the_chosen_file_over_its_length()
{
    const QStringList files{make_quiet_tone(m_folder, QStringLiteral("seis.wav"), 6.0, -6.0),
                            make_quiet_tone(m_folder, QStringLiteral("doce.wav"), 12.0, -18.0)};
    for (const QString &file : files)
        QVERIFY(!file.isEmpty());
    App app;
    analyze(app, files, AlbumGrouping::All);
    if (QTest::currentTestFailed())
        return;
    VolumeView *page = app.window.volume_view;
    QVERIFY(page->chart->isVisibleTo(page));

    // A row chosen: its curve spans the file's length, at its loudness.
    for (const QString &file : files) {
        // Selecting the row is all the test does; the chart has to follow the selection by itself.
        // The exactly one curve asked for next also shows that the previous file's curve was
        // replaced.
        page->analysis_table->selectRow(table_row(page->analysis_table, QFileInfo(file).fileName()));
        QCOMPARE(page->chart->curves().size(), 1);
        const LoudnessCurve &curve = page->chart->curves().first();
        const double length = test::probe_duration(file);
        // The curve has a point every tenth of a second, so its end can miss the exact length of
        // the file by a fraction of a step. The tolerance of 0.15 s allows for that.
        QVERIFY2(std::abs(page->chart->duration() - length) < 0.15,
                 qPrintable(QStringLiteral("%1 s drawn, %2 s long").arg(page->chart->duration()).arg(length)));
        const double reference = test::integrated_loudness(file);
        QVERIFY(std::abs(curve.integrated_lufs - reference) < 0.5);
        // A steady tone: every short-term point at its integrated loudness.
        for (const float point : curve.short_term)
            QVERIFY2(std::abs(point - reference) < 0.5, qPrintable(QString::number(point)));
        QCOMPARE(page->chart->target(), page->target_combo->currentData().toDouble());
    }
    // The album's row has no curve of its own: the chart says so.
    int album = -1;
    for (int row = 0; row < page->analysis_table->rowCount(); ++row) {
        // _row_of() turns a table row into an index of analysis_rows, which is needed because the
        // two can be ordered differently.
        if (page->analysis_rows.at(page->_row_of(row)).is_album)
            album = row;
    }
    QVERIFY(album >= 0);
    page->analysis_table->selectRow(album);
    QVERIFY(page->chart->curves().isEmpty());
    QVERIFY(!page->chart->message().isEmpty());
    // The target chosen on the page is the chart's.
    page->target_combo->setCurrentIndex(2);
    QCOMPARE(page->chart->target(), page->target_combo->currentData().toDouble());

    // A cleared list takes its figures with it.
    page->clear_btn->click();
    // One of the files just measured is added again, so a figure kept from before the clearing
    // would have a chance to come back.
    page->add_files({files.first()});
    QCOMPARE(page->analysis_table->rowCount(), 0);
    QVERIFY(!page->analysis_table->isVisibleTo(page));
    QVERIFY(!page->chart->isVisibleTo(page));
    QVERIFY(!page->save_csv_btn->isVisibleTo(page));
}

// Runs a real normalization from the page and measures the input and the written file again with
// FFmpeg, so the two curves are checked against the audio and not only against each other.
void LoudnessPageTest::normalizing_one_file_charts_it_before_and_after()
{
    const QString input = make_quiet_tone(m_folder, QStringLiteral("bajo.wav"), 5.0, -12.0);
    QVERIFY(!input.isEmpty());
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("volume"));
    VolumeView *page = app.window.volume_view;
    page->add_files({input});
    page->normalize_check->setChecked(true);
    page->target_combo->setCurrentIndex(1);
    // This combo stores the AudioFormat value itself, so the search needs a QVariant holding that
    // type and not an int.
    page->fmt->setCurrentIndex(page->fmt->findData(QVariant::fromValue(AudioFormat::WAV)));
    page->go->click();
    // The second curve belongs to the written file, so two curves mean that the output exists and
    // has been measured.
    QTRY_VERIFY_WITH_TIMEOUT(page->chart->curves().size() == 2, kOperationTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(app.controller->live_workers(), std::size_t(0), kOperationTimeoutMs);
    QVERIFY(page->chart->isVisibleTo(page));

    // With no output folder chosen, the result lands beside its input under the input's name with
    // a suffix.
    const QString written = QDir(m_folder).filePath(QStringLiteral("bajo_volumen.wav"));
    QVERIFY2(QFileInfo::exists(written), qPrintable(QDir(m_folder).entryList().join(QLatin1Char(' '))));
    const LoudnessCurve &before = page->chart->curves().at(0);
    const LoudnessCurve &after = page->chart->curves().at(1);
    QVERIFY(std::abs(before.integrated_lufs - test::integrated_loudness(input)) < 0.5);
    QVERIFY(std::abs(after.integrated_lufs - test::integrated_loudness(written)) < 0.5);
    // The margin is 1 LU, wider than the 0.5 used above, because it covers how closely the
    // normalization hits the target as well as the measurement.
    QVERIFY2(std::abs(after.integrated_lufs - page->target_combo->currentData().toDouble()) < 1.0,
             qPrintable(QString::number(after.integrated_lufs)));
    QVERIFY(!before.name.isEmpty() && !after.name.isEmpty() && before.name != after.name);
    // Changing the level must not change the length, so both curves have the same number of points
    // and can be laid over each other.
    QCOMPARE(after.short_term.size(), before.short_term.size());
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
    // The ceiling belongs to the other mode here and its control is disabled, yet -9.0 must still
    // be kept, sent and restored.
    QTest::newRow("replaygain written again, by folder") << true << -9.0 << false << true << int(AlbumGrouping::Folder);
}

// Uses three pages in turn: one to see the first-start values, one that makes the choices and asks
// for the operation, and one that has to come up with the same choices. The pages stand alone with
// no controller behind them, so the requests are caught by a spy and never run.
void LoudnessPageTest::choices_reach_the_request_and_survive_a_restart()
{
    QFETCH(bool, replaygain);
    QFETCH(double, ceiling);
    QFETCH(bool, limiter);
    QFETCH(bool, force);
    QFETCH(int, grouping);
    // The file is never created. Only its path travels in the requests.
    const QString file = QDir(m_folder).filePath(QStringLiteral("x.wav"));

    {
        // The block destroys this page before the next one is built, so the pages can only pass
        // values on through the stored settings.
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
        // A disabled widget still accepts values set from code, so the same lines serve both
        // modes.
        page.ceiling_spin->setValue(ceiling);
        page.limiter_check->setChecked(limiter);
        page.force_check->setChecked(force);
        page.grouping_combo->setCurrentIndex(page.grouping_combo->findData(grouping));
        // The spy must exist before the click, because the page emits its request while the click
        // is being handled.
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
    // The page that made the choices is already gone, so these values can only come from the
    // settings.
    QCOMPARE(again.ceiling_spin->value(), ceiling);
    QCOMPARE(again.limiter_check->isChecked(), limiter);
    QCOMPARE(again.force_check->isChecked(), force);
    QCOMPARE(again.grouping_combo->currentData().toInt(), grouping);
    again.add_files({file});
    (replaygain ? again.replaygain_check : again.normalize_check)->setChecked(true);
    // Mode and album are chosen again by hand: this test relies on the ceiling, the limiter, the
    // force choice and the grouping being remembered, not on these two.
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
    // This spy is a new one, so it holds the analysis request alone and not the volume request
    // that the earlier spy has recorded.
    again.analyze_btn->click();
    const AnalyzeRequest analyze = only_request<AnalyzeRequest>(analyze_spy);
    QCOMPARE(analyze.files, QStringList{file});
    QCOMPARE(int(analyze.grouping), grouping);
}

// Generates main() with an application object and runs the class above. The .moc file is included
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(LoudnessPageTest)
#include "test_loudness_page.moc"
