// The six tools used from the real window, with the real controller, engine
// and FFmpeg: files come in by drop or through the browse button, choices are
// made on the page, the action button is pressed, and what lands on disk and
// in the progress panel is checked. Dialogs are answered by a script.

#include "core/audio_engine.h"
#include "core/base/models.h"
#include "core/base/time_text.h"
#include "support/drop_files.h"
#include "support/fake_tools.h"
#include "support/media.h"
#include "support/request_text.h"
#include "ui/i18n.h"
#include "ui/main_window.h"
#include "ui/operation_controller.h"
#include "ui/views/convert.h"
#include "ui/views/extract.h"
#include "ui/views/home.h"
#include "ui/views/merge.h"
#include "ui/views/metadata.h"
#include "ui/views/page_parts.h"
#include "ui/views/trim.h"
#include "ui/views/volume.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/progress_panel.h"
#include "ui/widgets/waveform_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace kelvanta;
using kelvanta::test::only_request;
using kelvanta::test::ScopedToolFolder;

namespace {

// Drives the tool pages of the main window and checks the files on disk, the panel texts and the
// recorded dialog calls that follow. A test gets a fresh temporary folder and Spanish texts from
// init(), then builds the window, mostly through App, which waits for the FFmpeg check before
// anything is pressed. Input reaches a page through drop_files or choose_files, and press_and_wait
// clicks the button, then blocks until the panel has ended and no worker is left. Scripted answers
// must be queued before that click, because an empty queue answers with an empty path, false or no
// choice.
constexpr int kOperationTimeoutMs = 60000;

// Answers the controller's dialogs from prepared lists and records each call.
class ScriptedDialogs final : public OperationDialogs {
public:
    // Each override adds its entry before it answers, so an empty list proves that no dialog was
    // asked for, and comparing the whole list also proves how many there were.
    QStringList calls;
    // Answers are used up from the front, one for each call. With none left the result is an empty
    // path, the same value Qt's file dialogs give when the user dismisses them.
    QStringList save_answers;
    QStringList folder_answers;
    QList<bool> question_answers;

    QString save_file_name(QWidget *, const QString &caption, const QString &initial_path,
                           const QString &filter) override
    {
        // The three texts go in through a single arg() call, which fills the places in one pass.
        // Chained calls would search the text already inserted, and a path holding a percent sign
        // and a digit could be altered.
        calls << QStringLiteral("save(%1 | %2 | %3)").arg(caption, initial_path, filter);
        return save_answers.isEmpty() ? QString() : save_answers.takeFirst();
    }
    QString existing_folder(QWidget *, const QString &caption, const QString &) override
    {
        // The starting folder is not recorded, so a test can compare the caption of this dialog
        // but not where it opened.
        calls << QStringLiteral("folder(%1)").arg(caption);
        return folder_answers.isEmpty() ? QString() : folder_answers.takeFirst();
    }
    bool question(QWidget *, const QString &title, const QString &) override
    {
        calls << QStringLiteral("question(%1)").arg(title);
        // An unscripted question is answered with false, so a test that expects the work to go on
        // has to queue a true.
        return question_answers.isEmpty() ? false : question_answers.takeFirst();
    }
    void warning(QWidget *, const QString &title, const QString &) override
    {
        calls << QStringLiteral("warning(%1)").arg(title);
    }
    std::optional<ExistingOutputs> existing_outputs(QWidget *, const QString &title, const QString &) override
    {
        calls << QStringLiteral("existing(%1)").arg(title);
        // The queue holds optionals, so a test can also queue an empty one on purpose: a dialog
        // left without a choice, followed by one that is answered.
        return existing_answers.isEmpty() ? std::nullopt : existing_answers.takeFirst();
    }
    QList<std::optional<ExistingOutputs>> existing_answers;
};

// The window looks for FFmpeg on a thread of its own; what a test does with
// the tools waits for the answer, as a user would.
bool detection_done(const MainWindow &window)
{
    // The timeout is an upper limit, not a delay: qWaitFor returns as soon as the flag drops. It
    // keeps processing events while it waits, so results posted to the GUI thread can still
    // arrive, and it gives false if the time runs out.
    return QTest::qWaitFor([&window] { return !window.ffmpeg_pending; }, kOperationTimeoutMs);
}

// The application as the entry builds it, with scripted dialogs, once its
// start-up check has answered (ready).
struct App {
    // A borrowed pointer, filled in while window is being initialised. It has to be declared
    // before window: members are initialised in declaration order, and a later position would
    // reset it to null after the lambda had set it.
    ScriptedDialogs *dialogs = nullptr;
    // The raw pointer is taken before the unique_ptr is handed over, since App gives up ownership
    // of the dialogs at that point and keeps only this way to script and read them.
    MainWindow window{[this] {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        return scripted;
    }()};
    // Declared after window because its initialiser calls into it. The pointer is borrowed, so it
    // is of use only as long as the window is.
    OperationController *controller = window.controller();
    bool ready = false;

    App()
    {
        // Passing the controller as the context object ends the connection with the controller, so
        // the lambda cannot run once it is gone. The connection is made before the wait below, so
        // the cancel button works from the first moment a test can press it.
        QObject::connect(&window, &OperationWindow::cancelRequested, controller,
                         [this] { controller->engine().cancel(); });
        // The result is stored instead of verified here. QVERIFY only returns from the function it
        // stands in, so inside this constructor a failure would not stop the test; each test
        // checks ready itself.
        ready = detection_done(window);
    }
};

void choose_files(AudioDropZone *zone, const QStringList &paths)
{
    // The replacement has to be in place before browse() is called. The lambda keeps its own copy
    // of the paths, because the zone holds on to it after this function has returned.
    zone->set_file_chooser([paths](QWidget *, bool) { return paths; });
    zone->browse();
}

// A press at from_x, a move to to_x and a release there, halfway down.
void drag(QWidget *widget, int from_x, int to_x)
{
    // Positions are in the widget's own coordinates, and mapToGlobal supplies the matching screen
    // position that a mouse event also carries.
    const QPointF from(from_x, widget->height() / 2);
    const QPointF to(to_x, widget->height() / 2);
    // The two button arguments differ by event, as Qt defines them: first the button that caused
    // the event, then those held down. A press has left in both, a move has none and left, a
    // release has left and none. A move without the held button would look like plain hovering.
    // sendEvent delivers at once, so the events can live on the stack and are handled in order.
    QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

QString format_name(const QString &path)
{
    // The output options strip the section wrapper and the key, so ffprobe prints the bare value,
    // such as "flac", and trimmed() takes off the line end.
    return test::run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                   QStringLiteral("format=format_name"), QStringLiteral("-of"),
                                   QStringLiteral("default=noprint_wrappers=1:nokey=1"), path})
        .trimmed();
}

QStringList folder_entries(const QString &folder)
{
    // Hidden files are included so that a leftover temporary file shows up in the comparison.
    // Subfolders are not listed: a folder with Artist/ and loose.mp3 gives just loose.mp3. Sorting
    // by name makes the result comparable with a literal list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

int format_index(const QComboBox *combo, AudioFormat format)
{
    // The search goes by the stored value and not by the label, so it works in any interface
    // language. A format that is not offered gives -1, and setting that index would clear the
    // selection.
    return combo->findData(QVariant::fromValue(format));
}

}  // namespace

// Qt Test finds the private slots by reflection and runs them in the order declared, with init()
// before and cleanup() after each test. No test relies on files of an earlier one.
class ViewsEndToEndTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void convert_files_dropped_on_home_page();
    void trim_one_file_chosen_with_browse();
    void trim_page_shows_the_file_and_checks_the_times();
    void merge_three_files_in_the_order_set();
    void extract_audio_from_a_dropped_video();
    void extract_lists_tracks_flags_silent_videos_and_takes_every_track();
    void convert_a_folder_keeps_its_tree_and_skips_what_is_done();
    void convert_a_folder_copies_its_covers_beside_the_outputs();
    void volume_gain_writes_beside_the_input();
    void cancel_long_conversion_from_the_panel();
    void without_ffmpeg_only_the_tag_page_can_act();
    void language_switch_keeps_counts_and_selections();

private:
    // Presses the page's button and waits until the panel shows an end state.
    void press_and_wait(App &app, QPushButton *button, const QString &state);

    // Lives as long as the test object, unlike m_dir, because the settings stored in it are used
    // across all the tests.
    QTemporaryDir m_settings_dir;
    // Held by pointer so that init() can put a new folder in place for each test and cleanup() can
    // delete the old one with all its content.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A copy of the path, set again by init(). Between cleanup() and the next init() it names a
    // folder that no longer exists.
    QString m_folder;
};

void ViewsEndToEndTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Test mode alone shares one settings file among all test programs, and
    // CTest runs them in parallel: keep this program's language to itself.
    QVERIFY(m_settings_dir.isValid());
    // setPath affects only QSettings objects created afterwards, so it has to run here, before
    // init() stores the first language.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings_dir.path());
    // A failure in initTestCase makes Qt Test run none of the tests, so a machine without the tool
    // gives this one message instead of a failure in test after test.
    QVERIFY2(!test::real_tool(QStringLiteral("ffmpeg")).isEmpty(), "these tests need the installed ffmpeg");
}

void ViewsEndToEndTest::init()
{
    // The language is both stored and applied before each test because many expected texts are
    // Spanish literals, and language_switch_keeps_counts_and_selections ends with English
    // selected.
    save_language(QStringLiteral("es"));
    apply_language(QStringLiteral("es"));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path();
}

void ViewsEndToEndTest::cleanup()
{
    // Runs after a failed test too. The App of the test is a local object and is already destroyed
    // here, so the window is gone before its files are removed.
    m_dir.reset();
}

void ViewsEndToEndTest::press_and_wait(App &app, QPushButton *button, const QString &state)
{
    // Clicking a disabled button does nothing, and the wait below would then use up its whole
    // minute. This check fails at once and names the button.
    QVERIFY2(button->isEnabled(), qPrintable(button->text() + QStringLiteral(" is disabled")));
    button->click();
    // Both end states stop the wait, so a failed run is reported straight away with the panel's
    // own text. The states "partial" and "cancelled" do not stop it, which is why the tests that
    // expect those click and wait for themselves.
    QTRY_VERIFY_WITH_TIMEOUT(app.window.progress->current_state() == QStringLiteral("complete") ||
                                 app.window.progress->current_state() == QStringLiteral("error"),
                             kOperationTimeoutMs);
    QVERIFY2(app.window.progress->current_state() == state,
             qPrintable(QStringLiteral("panel ended in %1: %2")
                            .arg(app.window.progress->current_state(), app.window.progress->file->text())));
    // The panel can show its end state while the worker is still finishing. Waiting for zero keeps
    // a later run, or the destruction of App, from meeting a live worker. The cast gives both
    // sides the same type, which the macro requires.
    QTRY_COMPARE_WITH_TIMEOUT(app.controller->live_workers(), std::size_t(0), kOperationTimeoutMs);
}

void ViewsEndToEndTest::convert_files_dropped_on_home_page()
{
    // The two inputs differ in type and length, so the length check further down would notice
    // outputs that had been swapped.
    const QString a = test::make_tone(m_folder, QStringLiteral("a.wav"), 1.0, 440);
    const QString b = test::make_tone(m_folder, QStringLiteral("b.mp3"), 1.5, 660);
    const QString out = QDir(m_folder).filePath(QStringLiteral("out"));
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    QVERIFY(app.window.ffmpeg_available);

    // Nothing navigates by hand here: a drop on the home page alone has to open the convert page
    // and hand it both files, in the order dropped.
    drop_files(app.window.home_view->drop, {a, b});
    QCOMPARE(app.window.current_section(), QStringLiteral("convert"));
    ConvertView *page = app.window.convert_view;
    QCOMPARE(page->files, QStringList({a, b}));
    QCOMPARE(page->count_label->text(), file_count_text(2));

    page->fmt->setCurrentIndex(format_index(page->fmt, AudioFormat::FLAC));
    page->sr->setCurrentIndex(page->sr->findData(48000));
    page->ch->setCurrentIndex(page->ch->findData(1));
    // What "Elegir..." writes into the read-only field once a folder is chosen.
    page->folder_edit->setText(out);
    press_and_wait(app, page->go, QStringLiteral("complete"));

    // The first element is spelled as std::pair so that the type of the list can be deduced; the
    // second then needs only braces. Lengths may differ by 0.1 s because one input is an MP3, and
    // MP3 coding pads the sound to whole frames.
    for (const auto &[name, seconds] : {std::pair{QStringLiteral("a.flac"), 1.0}, {QStringLiteral("b.flac"), 1.5}}) {
        const QString written = QDir(out).filePath(name);
        QVERIFY2(QFileInfo::exists(written), qPrintable(written));
        QCOMPARE(format_name(written), QStringLiteral("flac"));
        QCOMPARE(test::audio_stream_value(written, QStringLiteral("sample_rate")), QStringLiteral("48000"));
        QCOMPARE(test::audio_stream_value(written, QStringLiteral("channels")), QStringLiteral("1"));
        QVERIFY(qAbs(test::probe_duration(written) - seconds) < 0.1);
    }
    // An exact list, not just a check that both outputs exist: any temporary file left in the
    // folder would fail it.
    QCOMPARE(folder_entries(out), QStringList({QStringLiteral("a.flac"), QStringLiteral("b.flac")}));
    QCOMPARE(app.window.progress->status->text(), QStringLiteral("Completado"));
    QCOMPARE(app.window.progress->percent->text(), QStringLiteral("100 %"));
    // Two outputs in one folder: the panel says where, and offers the folder.
    QCOMPARE(app.window.progress->file->text(),
             QStringLiteral("2 archivos guardados en %1").arg(QDir::toNativeSeparators(out)));
    // The window is never shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the widget itself was hidden, and isVisibleTo() whether it would
    // appear if the window did.
    QVERIFY(app.window.progress->open->isHidden());
    QVERIFY(app.window.progress->folder->isVisibleTo(&app.window));
    QVERIFY(app.window.progress->cancel->isHidden());
    QCOMPARE(app.window.result_folder, out);
    // The page keeps its files and choices for another run.
    QCOMPARE(page->files.size(), 2);
    QVERIFY(page->go->isEnabled());
}

void ViewsEndToEndTest::trim_one_file_chosen_with_browse()
{
    const QString input = test::make_tone(m_folder, QStringLiteral("speech.wav"), 3.0);
    QVERIFY(!input.isEmpty());
    const QString target = QDir(m_folder).filePath(QStringLiteral("cut.flac"));
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("trim"));
    TrimView *page = app.window.trim_view;
    QVERIFY(!page->go->isEnabled());
    choose_files(page->drop, {input});
    QVERIFY(page->go->isEnabled());
    QCOMPARE(page->info_label->text(), QStringLiteral("Archivo: ") + input);

    // An unusable range starts nothing: no dialog, no panel.
    page->start_edit->setText(QStringLiteral("0:02"));
    page->end_edit->setText(QStringLiteral("0:01"));
    // Clicked directly because press_and_wait would wait for an end state that must not come: the
    // start of 2 s lies after the end of 1 s.
    page->go->click();
    QVERIFY(app.dialogs->calls.isEmpty());
    QVERIFY(app.window.progress->isHidden());

    // The two fields use different spellings on purpose. "0:00.5" is half a second and "00:00:02"
    // is two seconds, so the cut is 2 - 0.5 = 1.5 s long, the value measured at the end.
    page->start_edit->setText(QStringLiteral("0:00.5"));
    page->end_edit->setText(QStringLiteral("00:00:02"));
    page->fmt->setCurrentIndex(format_index(page->fmt, AudioFormat::FLAC));
    app.dialogs->save_answers << target;
    press_and_wait(app, page->go, QStringLiteral("complete"));

    // The suggestion is the input's folder and base name with a suffix and the extension of the
    // chosen format. The scripted answer has another name, so finding the cut at target shows that
    // the answer was followed and not the suggestion.
    const QString suggested = QDir(m_folder).filePath(QStringLiteral("speech_recortado.flac"));
    QCOMPARE(app.dialogs->calls,
             QStringList{QStringLiteral("save(Guardar audio recortado | %1 | Audio FLAC (*.flac))").arg(suggested)});
    QCOMPARE(format_name(target), QStringLiteral("flac"));
    QVERIFY2(qAbs(test::probe_duration(target) - 1.5) < 0.05, qPrintable(QString::number(test::probe_duration(target))));
    QCOMPARE(app.window.result_path, target);
}

void ViewsEndToEndTest::trim_page_shows_the_file_and_checks_the_times()
{
    const QString input = test::make_tone(m_folder, QStringLiteral("talk.wav"), 3.0);
    QVERIFY(!input.isEmpty());
    const QString target = QDir(m_folder).filePath(QStringLiteral("talk_cut.wav"));
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("trim"));
    // Shown for real, because isVisible() is asked below and is false for every child of a window
    // that is not shown, and because the drag needs a widget that has been laid out.
    app.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window));
    TrimView *page = app.window.trim_view;
    // The spy is attached before the file arrives, so its count covers the whole test: it must
    // stay at zero through the refused range and reach one with the accepted run.
    QSignalSpy requests(&app.window, &OperationWindow::operationRequested);
    drop_files(page->drop, {input});

    // The length is read off the GUI thread and becomes the end.
    QTRY_COMPARE_WITH_TIMEOUT(page->duration_label->text(), QStringLiteral("Duración del archivo: 0:03"),
                              kOperationTimeoutMs);
    QCOMPARE(page->end_edit->text(), QStringLiteral("0:03"));
    QCOMPARE(page->cut_label->text(), QStringLiteral("Duración del recorte: 0:03"));
    // So is the outline: a steady tone, loud from one end to the other.
    QTRY_COMPARE_WITH_TIMEOUT(page->waveform->peaks().size(), TrimView::WAVEFORM_BUCKETS, kOperationTimeoutMs);
    const QList<float> peaks = page->waveform->peaks();
    // The lowest bucket is checked and not an average, so a single silent gap anywhere in the
    // outline fails the test.
    const float quietest = *std::min_element(peaks.cbegin(), peaks.cend());
    QVERIFY2(quietest > 0.05F, qPrintable(QString::number(quietest)));

    // Dragging the start handle writes the start field.
    WaveformView *wave = page->waveform;
    // A drag lands on whole pixels, so the handle may stop slightly off 1.0 s. The start is
    // therefore allowed 0.1 s, and the field is compared with the text of the value reached, not
    // with a fixed "0:01".
    drag(wave, wave->x_for(0.0), wave->x_for(1.0));
    QVERIFY2(qAbs(wave->start() - 1.0) < 0.1, qPrintable(QString::number(wave->start())));
    QCOMPARE(page->start_edit->text(), time_text(wave->start()));

    // A start past the file's end is refused, in words, and asks for nothing.
    page->start_edit->setText(QStringLiteral("0:05"));
    page->go->click();
    QCOMPARE(page->times_label->text(),
             QStringLiteral("El tiempo inicial debe ser anterior al final del archivo (0:03)."));
    // The label's text alone would not prove that the user can see the refusal, so its visibility
    // is checked too.
    QVERIFY(page->times_label->isVisible());
    QCOMPARE(requests.size(), 0);
    QVERIFY(app.dialogs->calls.isEmpty());
    QVERIFY(app.window.progress->isHidden());

    // An end past the file's end is taken as its end, with a notice.
    page->start_edit->setText(QStringLiteral("1"));
    page->end_edit->setText(QStringLiteral("0:07"));
    QCOMPARE(page->times_label->text(),
             QStringLiteral("El tiempo final pasa del final del archivo: el recorte termina al final del archivo "
                            "(0:03)."));
    page->fmt->setCurrentIndex(format_index(page->fmt, AudioFormat::WAV));
    app.dialogs->save_answers << target;
    press_and_wait(app, page->go, QStringLiteral("complete"));
    // One request in total: the refused click added none, and only the accepted one counts.
    QCOMPARE(requests.size(), 1);
    const TrimRequest request = only_request<TrimRequest>(requests);
    QCOMPARE(request.start_time, 1.0);
    // The request carries the file's measured length, not the 7 s typed, so the range is 1 to
    // about 3 s and the written file lasts about 2 s.
    QCOMPARE(request.end_time, page->file_duration());
    QVERIFY2(qAbs(page->file_duration() - 3.0) < 0.05, qPrintable(QString::number(page->file_duration())));
    const double written = test::probe_duration(target);
    QVERIFY2(qAbs(written - 2.0) < 0.05, qPrintable(QString::number(written)));
}

void ViewsEndToEndTest::merge_three_files_in_the_order_set()
{
    // The pitches are far enough apart to identify each piece. With the 5 % allowed below, the
    // bands are 285 to 315, 950 to 1050 and 2850 to 3150 Hz, which cannot be confused.
    const QString low = test::make_tone(m_folder, QStringLiteral("low.wav"), 1.0, 300);
    const QString mid = test::make_tone(m_folder, QStringLiteral("mid.wav"), 1.0, 1000);
    const QString high = test::make_tone(m_folder, QStringLiteral("high.wav"), 1.0, 3000);
    // Long enough to carry the total past a minute: 3 + 62.5 = 65.5 s, shown as 1:05 with the
    // fraction dropped.
    const QString extra = test::make_tone(m_folder, QStringLiteral("extra.ogg"), 62.5, 500);
    QVERIFY(!low.isEmpty() && !mid.isEmpty() && !high.isEmpty() && !extra.isEmpty());
    const QString target = QDir(m_folder).filePath(QStringLiteral("joined.wav"));
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("merge"));
    MergeView *page = app.window.merge_view;
    drop_files(page->drop, {low, mid, high});
    QVERIFY(page->merge_btn->isEnabled());
    // The total is the real sum of the lengths, read off the GUI thread.
    QTRY_COMPARE_WITH_TIMEOUT(page->total_label->text(), QStringLiteral("Duración total estimada: 0:03"),
                              kOperationTimeoutMs);
    // A file added to the list that has some, then removed again.
    QMetaObject::invokeMethod(page, [page, extra] { page->_on_files({extra}); });
    QTRY_COMPARE_WITH_TIMEOUT(page->total_label->text(), QStringLiteral("Duración total estimada: 1:05"),
                              kOperationTimeoutMs);
    QCOMPARE(page->files.size(), 4);
    // Row 3 is the fourth entry, the file just added at the end.
    page->file_list->setCurrentRow(3);
    page->remove_btn->click();
    QCOMPARE(page->files, QStringList({low, mid, high}));
    // Compared without waiting, unlike the totals above: the lengths of the remaining files are
    // already known, so removing one has to correct the sum at once.
    QCOMPARE(page->total_label->text(), QStringLiteral("Duración total estimada: 0:03"));

    // high to the front, then low to the back: high, mid, low.
    page->file_list->setCurrentRow(2);
    // From low, mid, high with high selected, the first click gives low, high, mid and the second
    // high, low, mid. The second works only if the selection follows the moved row; otherwise it
    // would move another file.
    page->up_btn->click();
    page->up_btn->click();
    // Row 1 now holds low, and one step down gives high, mid, low.
    page->file_list->setCurrentRow(1);
    page->down_btn->click();
    QCOMPARE(page->files, QStringList({high, mid, low}));

    page->format_combo->setCurrentIndex(format_index(page->format_combo, AudioFormat::WAV));
    app.dialogs->save_answers << target;
    press_and_wait(app, page->merge_btn, QStringLiteral("complete"));

    QVERIFY(qAbs(test::probe_duration(target) - 3.0) < 0.1);
    const QList<double> expected{3000.0, 1000.0, 300.0};
    for (int second = 0; second < 3; ++second) {
        // Half a second is taken from the middle of each piece, for example from 2.25 to 2.75 s in
        // the third, so the joins and small shifts in length stay outside the sample.
        const double frequency = test::dominant_frequency(target, second + 0.25, 0.5);
        QVERIFY2(qAbs(frequency - expected.at(second)) < expected.at(second) * 0.05,
                 qPrintable(QStringLiteral("second %1: %2 Hz").arg(second).arg(frequency)));
    }
}

void ViewsEndToEndTest::extract_audio_from_a_dropped_video()
{
    const QString video = test::make_video_two_tracks(m_folder, QStringLiteral("clip.mp4"), 2.0);
    QVERIFY(!video.isEmpty());
    const QString out = QDir(m_folder).filePath(QStringLiteral("sound"));
    // Made beforehand because a real folder dialog answers with a folder that exists.
    QVERIFY(QDir().mkpath(out));
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("extract"));
    ExtractView *page = app.window.extract_view;
    drop_files(page->drop, {video});
    QCOMPARE(page->count_label->text(), file_count_text(1));
    page->fmt->setCurrentIndex(format_index(page->fmt, AudioFormat::OGG));
    app.dialogs->folder_answers << out;
    press_and_wait(app, page->go, QStringLiteral("complete"));

    const QString written = QDir(out).filePath(QStringLiteral("clip_audio.ogg"));
    QCOMPARE(folder_entries(out), QStringList{QStringLiteral("clip_audio.ogg")});
    QCOMPARE(format_name(written), QStringLiteral("ogg"));
    // The margin is wider than for the uncompressed cuts because compressed sound is coded in
    // blocks, and the length can come out slightly off.
    QVERIFY(qAbs(test::probe_duration(written) - 2.0) < 0.15);
    // The first audio track (mono, 440 Hz) is the one taken.
    QCOMPARE(test::audio_stream_value(written, QStringLiteral("channels")), QStringLiteral("1"));
    // The expected text is looked up with the same source string and the count 1, so the singular
    // or plural form is picked by the translation and not fixed in the test.
    QCOMPARE(app.window.progress->operation->text(), QCoreApplication::translate("Engine", "Extraído(s) %n archivo(s)", nullptr, 1));
}

void ViewsEndToEndTest::extract_lists_tracks_flags_silent_videos_and_takes_every_track()
{
    const QString video = test::make_video_two_tracks(m_folder, QStringLiteral("film.mp4"), 1.0);
    const QString silent = test::make_video_without_audio(m_folder, QStringLiteral("mute.mp4"), 1.0);
    QVERIFY(!video.isEmpty() && !silent.isEmpty());
    const QString out = QDir(m_folder).filePath(QStringLiteral("tracks"));
    QVERIFY(QDir().mkpath(out));
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("extract"));
    ExtractView *page = app.window.extract_view;
    drop_files(page->drop, {video, silent});

    // Each video says what it holds as soon as it is probed, before any run.
    QTRY_COMPARE_WITH_TIMEOUT(page->file_list->item(0)->text(), QStringLiteral("film.mp4 · 2 pistas de audio"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(page->file_list->item(1)->text(), QStringLiteral("mute.mp4 · sin pista de audio"), 30000);
    QVERIFY(!page->track_notice->isHidden());
    // The notice has to name the file without sound, since two videos are listed and only one is
    // affected.
    QVERIFY2(page->track_notice->text().contains(QLatin1String("mute.mp4")), qPrintable(page->track_notice->text()));
    QVERIFY2(page->file_list->item(0)->toolTip().contains(QStringLiteral("Pista 2: aac · 2 canales")),
             qPrintable(page->file_list->item(0)->toolTip()));
    QStringList offered;
    // The whole list is gathered so that order and number are checked along with the words: the
    // default first, then one entry for each track, then the choice that takes them all.
    for (int i = 0; i < page->track_combo->count(); ++i)
        offered << page->track_combo->itemText(i);
    QCOMPARE(offered, (QStringList{QStringLiteral("La primera pista"), QStringLiteral("Pista 1: aac · 1 canal"),
                                   QStringLiteral("Pista 2: aac · 2 canales"),
                                   QStringLiteral("Todas las pistas, cada una en su archivo")}));

    // Every track to a file of its own; the silent video is left out.
    page->track_combo->setCurrentIndex(page->track_combo->findData(ExtractView::EVERY_TRACK));
    page->fmt->setCurrentIndex(format_index(page->fmt, AudioFormat::WAV));
    app.dialogs->folder_answers << out;
    press_and_wait(app, page->go, QStringLiteral("complete"));
    // The files are numbered from 1, like the tracks on the page. The channel counts, one and two,
    // prove which track went into which file.
    QCOMPARE(folder_entries(out), (QStringList{QStringLiteral("film_audio_1.wav"), QStringLiteral("film_audio_2.wav")}));
    QCOMPARE(test::audio_stream_value(QDir(out).filePath(QStringLiteral("film_audio_1.wav")), QStringLiteral("channels")),
             QStringLiteral("1"));
    QCOMPARE(test::audio_stream_value(QDir(out).filePath(QStringLiteral("film_audio_2.wav")), QStringLiteral("channels")),
             QStringLiteral("2"));

    // One chosen track: the second, under the usual name.
    const QString second = QDir(m_folder).filePath(QStringLiteral("second"));
    // A new folder, so that the listing shows what this second run wrote and nothing from the
    // first.
    QVERIFY(QDir().mkpath(second));
    // The stored track numbers start at 0 while the labels start at 1, so the value 1 selects
    // "Pista 2". The two channels of the output confirm it.
    page->track_combo->setCurrentIndex(page->track_combo->findData(1));
    app.dialogs->folder_answers << second;
    press_and_wait(app, page->go, QStringLiteral("complete"));
    QCOMPARE(folder_entries(second), QStringList{QStringLiteral("film_audio.wav")});
    QCOMPARE(test::audio_stream_value(QDir(second).filePath(QStringLiteral("film_audio.wav")), QStringLiteral("channels")),
             QStringLiteral("2"));
}

void ViewsEndToEndTest::convert_a_folder_keeps_its_tree_and_skips_what_is_done()
{
    const QString library = QDir(m_folder).filePath(QStringLiteral("library"));
    const QString album = QDir(library).filePath(QStringLiteral("Artist/Album"));
    QVERIFY(QDir().mkpath(album));
    // One file lies two levels down and one directly in the dropped folder, so both the copied
    // tree and its top level are covered.
    QVERIFY(!test::make_tone(album, QStringLiteral("01.wav"), 0.5).isEmpty());
    QVERIFY(!test::make_tone(library, QStringLiteral("loose.wav"), 0.5).isEmpty());
    const QString out = QDir(m_folder).filePath(QStringLiteral("phone"));
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("convert"));
    ConvertView *page = app.window.convert_view;
    drop_files(page->drop, {library});
    // The folder stays a single entry on the page; the files inside are not listed one by one.
    QCOMPARE(page->files, QStringList{library});
    QCOMPARE(page->file_list->item(0)->text(), QStringLiteral("library (carpeta y subcarpetas)"));
    page->fmt->setCurrentIndex(format_index(page->fmt, AudioFormat::MP3));
    page->folder_edit->setText(out);
    // Already set for the first run, where it must have no effect because no output exists yet.
    // The second run then uses exactly the same choices.
    page->skip_check->setChecked(true);
    press_and_wait(app, page->go, QStringLiteral("complete"));
    // The folder's tree below the output folder.
    QVERIFY(QFileInfo(QDir(out).filePath(QStringLiteral("Artist/Album/01.mp3"))).isFile());
    QVERIFY(QFileInfo(QDir(out).filePath(QStringLiteral("loose.mp3"))).isFile());
    // The dropped folder's own name is not repeated below the output folder: loose.mp3 lies
    // directly in it. The Artist folder is not in this list because folder_entries leaves out
    // folders.
    QCOMPARE(folder_entries(out), QStringList{QStringLiteral("loose.mp3")});

    // Again, with nothing new: nothing is converted, and the panel says so
    // as a finished job.
    const QDateTime written = QFileInfo(QDir(out).filePath(QStringLiteral("loose.mp3"))).lastModified();
    press_and_wait(app, page->go, QStringLiteral("complete"));
    // The count is 2: the file in the album and the loose one, both skipped.
    QCOMPARE(app.window.progress->operation->text(),
             QCoreApplication::translate("Engine", "Se omitieron %n archivo(s) cuya salida ya estaba al día", nullptr, 2));
    QCOMPARE(QFileInfo(QDir(out).filePath(QStringLiteral("loose.mp3"))).lastModified(), written);
}

void ViewsEndToEndTest::convert_a_folder_copies_its_covers_beside_the_outputs()
{
    const QString library = QDir(m_folder).filePath(QStringLiteral("library"));
    const QString album = QDir(library).filePath(QStringLiteral("Artist/Album"));
    const QString other = QDir(library).filePath(QStringLiteral("Other"));
    QVERIFY(QDir().mkpath(album));
    QVERIFY(QDir().mkpath(other));
    QVERIFY(!test::make_tone(album, QStringLiteral("01.wav"), 0.3).isEmpty());
    const QString cover = test::make_cover_jpeg(album, QStringLiteral("cover.jpg"));
    QVERIFY(!cover.isEmpty());
    QVERIFY(!test::make_tone(other, QStringLiteral("02.wav"), 0.3).isEmpty());
    // The capitals in the name matter: the failure expected below shows that this picture is
    // picked up as a cover despite its spelling.
    QVERIFY(!test::make_cover_jpeg(other, QStringLiteral("Folder.PNG")).isEmpty());
    const QString out = QDir(m_folder).filePath(QStringLiteral("phone"));
    // Where the second folder's picture would go, a folder is in the way.
    QVERIFY(QDir().mkpath(QDir(out).filePath(QStringLiteral("Other/Folder.PNG"))));

    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("convert"));
    ConvertView *page = app.window.convert_view;
    drop_files(page->drop, {library});
    page->fmt->setCurrentIndex(format_index(page->fmt, AudioFormat::MP3));
    page->folder_edit->setText(out);
    page->covers_check->setChecked(true);
    QVERIFY(page->go->isEnabled());
    // Clicked directly, since press_and_wait does not accept the partial end state and would run
    // into its timeout.
    page->go->click();
    // Both files converted, one picture copied, the other one failed: the
    // panel ends as a partial success and names the picture that failed.
    QTRY_VERIFY_WITH_TIMEOUT(app.window.progress->current_state() == QStringLiteral("partial") ||
                                 app.window.progress->current_state() == QStringLiteral("error") ||
                                 app.window.progress->current_state() == QStringLiteral("complete"),
                             kOperationTimeoutMs);
    // The wait above also ends on the other two states, so a wrong outcome shows up here at once,
    // with the actual state in the message.
    QCOMPARE(app.window.progress->current_state(), QStringLiteral("partial"));
    QTRY_COMPARE_WITH_TIMEOUT(app.controller->live_workers(), std::size_t(0), kOperationTimeoutMs);
    QVERIFY(QFileInfo(QDir(out).filePath(QStringLiteral("Artist/Album/01.mp3"))).isFile());
    QVERIFY(QFileInfo(QDir(out).filePath(QStringLiteral("Other/02.mp3"))).isFile());
    QFile copied(QDir(out).filePath(QStringLiteral("Artist/Album/cover.jpg")));
    QFile original(cover);
    QVERIFY(copied.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    // The bytes are compared, so the picture must be copied as it is and not encoded again.
    QCOMPARE(copied.readAll(), original.readAll());
    const QString said = app.window.progress->operation->text();
    // The count in the message is 1: the picture whose place was blocked is not counted as copied.
    QVERIFY2(said.contains(QCoreApplication::translate("kelvanta::OperationController",
                                                       "Se copiaron %n portada(s) junto a las salidas.", nullptr, 1)),
             qPrintable(said));
    QStringList failures;
    for (int i = 0; i < app.window.progress->failures->count(); ++i)
        failures.append(app.window.progress->failures->item(i)->text());
    // Exactly one failure, so neither sound file may be listed along with the picture.
    QVERIFY2(failures.size() == 1 && failures.first().contains(QStringLiteral("Folder.PNG")),
             qPrintable(failures.join(QLatin1Char('|'))));

    // Without the option nothing is copied.
    QVERIFY(QDir(QDir(out).filePath(QStringLiteral("Other/Folder.PNG"))).removeRecursively());
    page->covers_check->setChecked(false);
    page->ow->setChecked(true);
    press_and_wait(app, page->go, QStringLiteral("complete"));
    // With the obstacle gone a copy would now succeed, so the missing file shows that none was
    // tried.
    QVERIFY(!QFileInfo::exists(QDir(out).filePath(QStringLiteral("Other/Folder.PNG"))));
    QVERIFY2(!app.window.progress->operation->text().contains(QCoreApplication::translate(
                 "kelvanta::OperationController", "Se copiaron %n portada(s) junto a las salidas.", nullptr, 1)),
             qPrintable(app.window.progress->operation->text()));
}

void ViewsEndToEndTest::volume_gain_writes_beside_the_input()
{
    // The tone is lowered by 20 dB to leave headroom. A raise of 6 dB near full scale would clip,
    // and the measured peak would then rise by less than asked.
    const QString input = test::make_tone(m_folder, QStringLiteral("quiet.wav"), 1.0, 440, 44100, 1,
                                          {QStringLiteral("-af"), QStringLiteral("volume=-20dB")});
    QVERIFY(!input.isEmpty());
    // The level is measured and not assumed, because only the difference counts: a peak of -30 dB,
    // for example, has to end near -24 dB, within half a decibel.
    const double before = test::max_volume_db(input);
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    app.window.navigate(QStringLiteral("volume"));
    VolumeView *page = app.window.volume_view;
    choose_files(page->drop, {input});
    page->gain_spin->setValue(6.0);
    page->fmt->setCurrentIndex(format_index(page->fmt, AudioFormat::WAV));
    press_and_wait(app, page->go, QStringLiteral("complete"));

    // No output folder was chosen, so the result goes beside the input, with a suffix that keeps
    // the two names apart.
    const QString written = QDir(m_folder).filePath(QStringLiteral("quiet_volumen.wav"));
    QVERIFY2(QFileInfo::exists(written), qPrintable(folder_entries(m_folder).join(QLatin1Char(' '))));
    const double after = test::max_volume_db(written);
    QVERIFY2(qAbs(after - before - 6.0) < 0.5, qPrintable(QStringLiteral("%1 dB -> %2 dB").arg(before).arg(after)));
    QCOMPARE(app.window.progress->operation->text(), QCoreApplication::translate("Engine", "Procesado(s) %n archivo(s)", nullptr, 1));
}

void ViewsEndToEndTest::cancel_long_conversion_from_the_panel()
{
    // Two files: cancelling during the first leaves the batch to stop at its
    // test before the second, which reports the cancellation itself (a batch
    // of one only counts its file as failed).
    const QString first = test::make_tone(m_folder, QStringLiteral("long1.flac"), 900.0, 440, 44100, 2);
    QVERIFY(!first.isEmpty());
    const QString second = QDir(m_folder).filePath(QStringLiteral("long2.flac"));
    // A plain copy is enough for the second input and avoids encoding another long file.
    QVERIFY(QFile::copy(first, second));
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    drop_files(app.window.home_view->drop, {first, second});
    ConvertView *page = app.window.convert_view;
    page->fmt->setCurrentIndex(format_index(page->fmt, AudioFormat::MP3));
    page->sr->setCurrentIndex(page->sr->findData(48000));
    page->br->setCurrentIndex(page->br->findData(320000));
    page->go->click();

    // Cancel once FFmpeg has reported progress, so that its run is under way.
    QTRY_VERIFY_WITH_TIMEOUT(app.window.progress->bar->maximum() == 100 && app.window.progress->bar->value() > 0,
                             kOperationTimeoutMs);
    QVERIFY(app.window.progress->cancel->isVisibleTo(&app.window));
    // The button goes the way a user's click does: the window's cancelRequested signal reaches the
    // engine through the connection made in App.
    app.window.progress->cancel->click();
    // A cancel is not a failure: it says so, and that nothing was saved.
    QTRY_COMPARE_WITH_TIMEOUT(app.window.progress->current_state(), QStringLiteral("cancelled"), kOperationTimeoutMs);
    QCOMPARE(app.window.progress->operation->text(), QStringLiteral("Operación cancelada"));
    QCOMPARE(app.window.progress->file->text(), QStringLiteral("No se guardó ningún archivo."));
    QCOMPARE(app.window.progress->status->text(), QStringLiteral("Cancelado"));
    QVERIFY(app.window.progress->dismiss->isVisibleTo(&app.window));
    // The worker has to be gone before the folder is listed, because it may still be removing its
    // temporary file when the panel already says cancelled.
    QTRY_COMPARE_WITH_TIMEOUT(app.controller->live_workers(), std::size_t(0), kOperationTimeoutMs);
    // Neither the output nor a temporary file is left beside the input.
    QCOMPARE(folder_entries(m_folder), QStringList({QStringLiteral("long1.flac"), QStringLiteral("long2.flac")}));
    QVERIFY(page->go->isEnabled());
}

void ViewsEndToEndTest::without_ffmpeg_only_the_tag_page_can_act()
{
    // All inputs are made before the tools are hidden, since making them needs FFmpeg.
    const QString a = test::make_tone(m_folder, QStringLiteral("a.wav"), 0.5);
    const QString b = test::make_tone(m_folder, QStringLiteral("b.wav"), 0.5);
    const QString video = test::make_video_two_tracks(m_folder, QStringLiteral("v.mp4"), 1.0);
    QVERIFY(!a.isEmpty() && !b.isEmpty() && !video.isEmpty());
    const QString empty = QDir(m_folder).filePath(QStringLiteral("no-tools"));
    QVERIFY(QDir().mkpath(empty));
    // In place before App is built, because the window looks for the tools when it starts. As the
    // earlier local it is also destroyed after App, so the empty folder applies for the window's
    // whole life.
    ScopedToolFolder no_tools(empty);
    App app;
    QVERIFY2(app.ready, "the FFmpeg check did not answer");
    QVERIFY(!app.window.ffmpeg_available);
    QVERIFY(app.window.home_view->ffmpeg_warning->isVisibleTo(&app.window));

    // Every page is given suitable input, so a disabled button further down cannot be put down to
    // an empty page.
    drop_files(app.window.home_view->drop, {a, b});
    drop_files(app.window.trim_view->drop, {a});
    drop_files(app.window.merge_view->drop, {a, b});
    drop_files(app.window.extract_view->drop, {video});
    drop_files(app.window.volume_view->drop, {a});
    drop_files(app.window.metadata_view->drop, {b});
    // An end is typed in so that an empty time field cannot be the reason why the trim page is
    // held back. It lies within the half second the file lasts.
    app.window.trim_view->end_edit->setText(QStringLiteral("0:0.4"));

    const QList<QPushButton *> buttons{app.window.convert_view->go,      app.window.trim_view->go,
                                       app.window.merge_view->merge_btn, app.window.extract_view->go,
                                       app.window.volume_view->go};
    for (QPushButton *button : buttons) {
        QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
        // Clicked in spite of being disabled, to confirm below that this opens no dialog, shows no
        // panel and starts no worker.
        button->click();
    }
    // Every page has its input, yet nothing started.
    QCOMPARE(app.window.convert_view->files.size(), 2);
    QCOMPARE(app.window.merge_view->files.size(), 2);
    QVERIFY(app.window.progress->isHidden());
    QVERIFY(app.dialogs->calls.isEmpty());
    QCOMPARE(app.controller->live_workers(), std::size_t(0));
    // Tags are read and written without FFmpeg: that page is ready once they are on screen.
    QTRY_VERIFY_WITH_TIMEOUT(app.window.metadata_view->is_loaded(), kOperationTimeoutMs);
    QVERIFY(app.window.metadata_view->save_btn->isEnabled());
    // The format selectors keep all seven formats.
    QCOMPARE(app.window.convert_view->fmt->count(), 7);
    QCOMPARE(app.window.merge_view->format_combo->count(), 7);
}

void ViewsEndToEndTest::language_switch_keeps_counts_and_selections()
{
    // These files are never created. The test is about the lists, choices and requests of the
    // pages, and none of its conversions is run.
    const QString a = QDir(m_folder).filePath(QStringLiteral("a.mp3"));
    const QString b = QDir(m_folder).filePath(QStringLiteral("b.wav"));
    const QString c = QDir(m_folder).filePath(QStringLiteral("c.ogg"));
    MainWindow window;
    QVERIFY(detection_done(window));
    // Requests are only observed here, not run.
    QObject::disconnect(&window, &OperationWindow::operationRequested, window.controller(), nullptr);
    QSignalSpy requests(&window, &OperationWindow::operationRequested);

    ConvertView *convert = window.convert_view;
    drop_files(window.home_view->drop, {a, b, c});
    convert->fmt->setCurrentIndex(format_index(convert->fmt, AudioFormat::WAV));
    convert->ch->setCurrentIndex(convert->ch->findData(2));
    // The last row is selected, not the first, so a list that fell back to its start after a
    // language change would be noticed.
    convert->file_list->setCurrentRow(2);
    MergeView *merge = window.merge_view;
    drop_files(merge->drop, {c, a});
    // Found by its text, which works because this label reads the same in all three languages; the
    // loop below relies on that as well.
    merge->bitrate_combo->setCurrentIndex(merge->bitrate_combo->findText(QStringLiteral("320 kbps")));
    VolumeView *volume = window.volume_view;
    drop_files(volume->drop, {b});
    volume->gain_spin->setValue(-3.5);
    volume->normalize_check->setChecked(true);

    // The words of each language are checked in test_translated_window; here
    // the selector must switch, store the choice and keep every value.
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("pt"), QStringLiteral("es")}) {
        const int index = window.language->findData(code);
        // findData gives -1 for a missing language, and setting that index would clear the
        // selector instead of switching it.
        QVERIFY(index >= 0);
        window.language->setCurrentIndex(index);
        QCOMPARE(current_language(), code);
        // The expected text is built after the switch, so it is in the new language: the label
        // must be translated again and still hold the count of three.
        QCOMPARE(convert->count_label->text(), file_count_text(3));
        QCOMPARE(volume->count_label->text(), file_count_text(1));
        QCOMPARE(convert->ch->currentData().toInt(), 2);
        QCOMPARE(convert->fmt->currentData().value<AudioFormat>(), AudioFormat::WAV);
        QCOMPARE(convert->file_list->currentRow(), 2);
        QCOMPARE(convert->file_list->item(0)->text(), QStringLiteral("a.mp3"));
        QCOMPARE(merge->bitrate_combo->currentText(), QStringLiteral("320 kbps"));
        QCOMPARE(volume->gain_spin->value(), -3.5);
        QVERIFY(volume->normalize_check->isChecked());
    }

    // The loop ended in Spanish, so this is one more change, and the requests below are made in a
    // language other than the one the choices were made in.
    window.language->setCurrentIndex(window.language->findData(QStringLiteral("en")));
    convert->go->click();
    merge->merge_btn->click();
    volume->go->click();
    // The spy holds the requests of all three pages together; requests_of picks out those of one
    // type, and exactly one of each is expected.
    const QList<ConvertRequest> converts = test::requests_of<ConvertRequest>(requests);
    QCOMPARE(converts.size(), 1);
    QCOMPARE(converts.first().files, QStringList({a, b, c}));
    QCOMPARE(converts.first().settings.output_format, AudioFormat::WAV);
    QCOMPARE(converts.first().settings.channels, 2);
    const QList<MergeRequest> merges = test::requests_of<MergeRequest>(requests);
    QCOMPARE(merges.size(), 1);
    // The label "320 kbps" stands for 320000 bits per second in the request.
    QCOMPARE(merges.first().bitrate, 320000);
    // The order of the drop is kept, c before a, and is not sorted by name: for a merge the order
    // decides the result.
    QCOMPARE(merges.first().files, QStringList({c, a}));
    const QList<VolumeRequest> volumes = test::requests_of<VolumeRequest>(requests);
    QCOMPARE(volumes.size(), 1);
    // Normalizing: the fixed gain kept on its field is not part of the request.
    QCOMPARE(volumes.first().gain_db, 0.0);
    QCOMPARE(volumes.first().normalize, true);
}

// The macro supplies main(), with a QApplication that has to exist before any widget is built. The
// moc file is included below because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(ViewsEndToEndTest)
#include "test_views_e2e.moc"
