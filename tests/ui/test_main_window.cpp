/*
 * Tests the main window as a user meets it: navigation, languages, the progress panel, the search
 * for FFmpeg, dropped files, dialogs and the layout of the pages. Tests build their own window,
 * act on it through clicks, keys, drops or its public calls, and read the widgets back. Fake
 * ffmpeg and ffprobe programs, set up once for the class, answer the window's start-up check; a
 * test that depends on the answer has to wait for detection_done() first. File URLs go to a shared
 * recorder, which is emptied before each test along with the return to Spanish. Tests that change
 * the environment, the style sheet or the URL handler put it back before they end.
 */
#include "core/audio_engine.h"
#include "core/ffmpeg/ffmpeg_cache.h"
#include "core/tags/tags.h"
#include "support/drop_files.h"
#include "support/fake_tools.h"
#include "support/media.h"
#include "support/no_dialogs.h"
#include "support/request_text.h"
#include "ui/dialogs/about.h"
#include "ui/i18n.h"
#include "ui/main_window.h"
#include "ui/operation_controller.h"
#include "ui/preferences.h"
#include "ui/styles.h"
#include "ui/views/convert.h"
#include "ui/views/extract.h"
#include "ui/views/home.h"
#include "ui/views/merge.h"
#include "ui/views/metadata.h"
#include "ui/views/tool_page.h"
#include "ui/views/trim.h"
#include "ui/views/volume.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/ffmpeg_notice.h"
#include "ui/widgets/progress_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QScreen>
#include <QGuiApplication>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QtTest>

#include <memory>

using namespace kelvanta;
using kelvanta::test::NoDialogs;
using kelvanta::test::FakeFfmpeg;
using kelvanta::test::ScopedEnv;
using kelvanta::test::ScopedToolFolder;

namespace {

// Records the URLs the window hands to the desktop instead of opening them.
class UrlRecorder final : public QObject {
    Q_OBJECT

public:
    // Kept in the order of the calls, with repeats, so comparing the whole list also checks how
    // many URLs were opened and in what order.
    QList<QUrl> opened;

public Q_SLOTS:
    // Has to be a slot, because the desktop services call their handler by name through the
    // meta-object system.
    void record(const QUrl &url) { opened.append(url); }
};

// Returns every checked section instead of the first one, so comparing with a one-element list
// fails when none is checked as well as when two are.
QStringList checked_sections(const MainWindow &window)
{
    QStringList keys;
    for (auto it = window.nav.cbegin(); it != window.nav.cend(); ++it) {
        if (it.value()->isChecked())
            keys << it.key();
    }
    return keys;
}

// Texts in the order of the items, so a comparison covers both the entries and their order. An
// empty combo gives an empty list.
QStringList combo_texts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Spanish text that ends the window title and also stands in the sidebar.
const QString kSlogan = QStringLiteral("Edita y transforma tu audio sin complicaciones.");

// The window looks for FFmpeg on a thread of its own; checks of what depends
// on the answer wait for it.
bool detection_done(const MainWindow &window)
{
    // Runs the event loop while it waits, so the thread's answer can be delivered to the window.
    // It returns false after 60 seconds, and callers check the result.
    return QTest::qWaitFor([&window] { return !window.ffmpeg_pending; }, 60000);
}

}  // namespace

// Qt Test calls init() before each test function and each data row, so a row starts in Spanish
// with no recorded URLs. The style, the URL handler and the fake tools are set up once and shared
// by all tests, which is why tests that replace them must restore them.
class MainWindowTest final : public QObject {
    Q_OBJECT

    // The pages' action buttons, each page's own.
    static QList<QPushButton *> action_buttons(const MainWindow &window)
    {
        // The home page starts nothing itself and has no entry here. A new tool page needs its
        // button added, or the tests that expect every action to be disabled will not look at it.
        return {window.convert_view->go, window.trim_view->go,    window.merge_view->merge_btn,
                window.extract_view->go, window.volume_view->go, window.metadata_view->save_btn};
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void builds_sidebar_stack_and_hidden_panel();
    void window_opens_within_the_screen_data();
    void window_opens_within_the_screen();
    void closing_remembers_where_the_window_was();
    void every_section_has_its_page_class();
    void pages_build_requests_through_the_page_interface_data();
    void pages_build_requests_through_the_page_interface();
    void nav_buttons_navigate_and_check_one_section();
    void ctrl_digits_navigate();
    void page_title_follows_language_data();
    void page_title_follows_language();
    void language_choice_persists_across_windows();
    void unknown_stored_language_falls_back_to_spanish();
    void language_switch_keeps_completed_status();
    void show_result_then_error_sequences();
    void show_error_with_empty_message();
    void open_buttons_open_result_or_its_folder();
    void outcome_says_where_results_went_and_why_files_failed_data();
    void outcome_says_where_results_went_and_why_files_failed();
    void opening_a_result_the_desktop_cannot_open_says_so();
    void panel_buttons_reach_the_window();
    void about_dialog_follows_the_selector();
    void without_ffmpeg_nothing_can_start();
    void window_shows_and_edits_tags_while_ffmpeg_is_checked();
    void home_drop_lands_on_convert_page_ready_to_run();
    void choosing_files_reenables_pages_with_input();
    void automatic_focus_moves_stay_off_the_sidebar_data();
    void automatic_focus_moves_stay_off_the_sidebar();
    void missing_encoder_narrows_every_format_selector();
    void qt_dialogs_keep_the_platform_look_data();
    void qt_dialogs_keep_the_platform_look();
    void brand_fits_the_sidebar_in_common_fonts_data();
    void brand_fits_the_sidebar_in_common_fonts();
    void pages_fit_a_small_window_in_every_language_data();
    void pages_fit_a_small_window_in_every_language();
    void language_menu_shows_every_language();
    void without_ffmpeg_pages_say_how_to_install_it_data();
    void without_ffmpeg_pages_say_how_to_install_it();

private:
    UrlRecorder m_urls;
    // The PATH from before the fake tools were put in place. Tests that need the installed FFmpeg
    // bring it back for a limited scope.
    QByteArray m_real_path;
    // A fake FFmpeg with every encoder answers the start-up check quickly; the
    // real one is used where it matters.
    QTemporaryDir m_tools;
    // The fake tools are in force while this object lives. It is declared after m_tools and
    // therefore destroyed before the folder it points to.
    std::unique_ptr<ScopedToolFolder> m_tool_folder;
};

void MainWindowTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The style sheet belongs to the application and not to a window, so it also reaches dialogs.
    // The tests of the platform look and of the brand's font depend on it.
    apply_application_style();
    // From here on, opening a file URL calls record() on m_urls and starts no program. The name is
    // looked up at run time, so renaming the slot means changing this string too.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "record");
    // Must be read before the fake tools are put in force at the end of this function.
    m_real_path = qgetenv("PATH");
    QVERIFY(m_tools.isValid());
    QVERIFY(!kelvanta::test::write_fake_ffmpeg(m_tools.path()).isEmpty());
    QVERIFY(!kelvanta::test::write_fake_ffprobe(m_tools.path()).isEmpty());
    m_tool_folder = std::make_unique<ScopedToolFolder>(m_tools.path());
}

void MainWindowTest::cleanupTestCase()
{
    // The handler refers to m_urls, a member of this object, so it is removed while that member
    // still exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_tool_folder.reset();
}

void MainWindowTest::init()
{
    // A new window starts from the stored language, so applying Spanish alone would let a language
    // saved by an earlier test come back.
    save_language(QStringLiteral("es"));
    apply_language(QStringLiteral("es"));
    m_urls.opened.clear();
}

// Looks at the window just as its constructor leaves it. Nothing here depends on the FFmpeg
// answer, so the test does not wait for it.
void MainWindowTest::builds_sidebar_stack_and_hidden_panel()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Kelvanta Audio · ") + kSlogan);
    // Never larger than the screen it opens on (the test screen is small).
    const QRect area = window.screen()->availableGeometry();
    QVERIFY2(area.contains(window.geometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                             .arg(window.width())
                                                             .arg(window.height())
                                                             .arg(area.width())
                                                             .arg(area.height())));
    // The minimum size is cut down to the window's own size, in each direction separately. On a
    // screen smaller than SMALLEST_SIZE the window could otherwise not stay within it.
    QCOMPARE(window.minimumSize(), MainWindow::SMALLEST_SIZE.boundedTo(window.size()));
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("appRoot"));

    QCOMPARE(window.nav.size(), SECTIONS.size());
    for (const Section &section : SECTIONS) {
        // value() gives a null pointer for a key without a button, which the next check turns into
        // a failure that names the section.
        QPushButton *button = window.nav.value(section.key);
        QVERIFY2(button, qPrintable(section.key));
        QCOMPARE(button->text(), QString::fromUtf8(section.title));
        QVERIFY(button->isCheckable());
        // The "nav" property marks the sidebar's section buttons. Other tests here use it to tell
        // them from the rest of the buttons.
        QCOMPARE(button->property("nav").toBool(), true);
        QVERIFY2(!button->icon().isNull(), qPrintable(section.key + QStringLiteral(" has no icon")));
    }
    QCOMPARE(window.about_button->text(), QStringLiteral("Acerca de"));
    QVERIFY(!window.about_button->isCheckable());
    QCOMPARE(window.title->text(), QStringLiteral("Inicio"));
    QCOMPARE(window.title->objectName(), QStringLiteral("pageTitle"));
    QCOMPARE(combo_texts(window.language),
             (QStringList{QStringLiteral("Español"), QStringLiteral("English"), QStringLiteral("Português")}));
    QCOMPARE(window.language->accessibleName(), QStringLiteral("Idioma / Language / Idioma"));
    QCOMPARE(window.stack->count(), 7);
    QCOMPARE(window.stack->currentWidget(), window.pages.value(QStringLiteral("home")));
    QCOMPARE(checked_sections(window), QStringList{QStringLiteral("home")});
    // The window has not been shown, so isVisible() would be false for all its widgets. isHidden()
    // tells whether this one was hidden on purpose.
    QVERIFY(window.progress->isHidden());
    QVERIFY(window.result_path.isEmpty());

    // The sidebar logo is the unmodified 38-pixel rendering of the logo file.
    const auto brand = window.findChild<QLabel *>(QStringLiteral("brand"));
    QVERIFY(brand);
    QCOMPARE(brand->text(), QStringLiteral("KELVANTA AUDIO"));
    bool logo_found = false;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        // The logo label has no name to search for, so it is recognised by the size of its
        // picture.
        if (!label->pixmap().isNull() && label->pixmap().size() == QSize(38, 38))
            logo_found = true;
    }
    QVERIFY(logo_found);
}

// Each row gives a usable screen area, the stored geometry and where the window should open. The
// cases cover a first start, a stored place that still fits, and ones that must be cut, moved or
// enlarged.
void MainWindowTest::window_opens_within_the_screen_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("stored");  // invalid: nothing stored
    QTest::addColumn<QRect>("expected");
    const QRect large(0, 0, 1920, 1040);
    const QRect small(0, 0, 1024, 668);
    // The offsets are half of the space left over: (1920 - 1360) / 2 = 280 and (1040 - 840) / 2 =
    // 100, for a preferred size of 1360 by 840.
    QTest::newRow("first start, large screen: the preferred size, centred")
        << large << QRect() << QRect(QPoint(280, 100), MainWindow::PREFERRED_SIZE);
    QTest::newRow("first start, small screen: the whole area") << small << QRect() << small;
    // The area starts at x = 64 and is smaller than the preferred size both ways, so the window
    // takes all of it and keeps its offset instead of starting at 0.
    QTest::newRow("first start, area beside a left panel")
        << QRect(64, 0, 1216, 768) << QRect() << QRect(64, 0, 1216, 768);
    QTest::newRow("stored place that fits is kept") << large << QRect(100, 50, 1100, 700) << QRect(100, 50, 1100, 700);
    // 1360 by 840 is cut to 1024 by 668. A window as large as the area can then only start at its
    // corner, so the stored position is dropped too.
    QTest::newRow("stored on a larger screen: cut to this one")
        << small << QRect(300, 200, 1360, 840) << small;
    // The size is kept and the window is moved back until its far edges touch the area's: 1920 -
    // 1000 = 920 and 1040 - 700 = 340.
    QTest::newRow("stored beyond the right and bottom edges: moved in")
        << large << QRect(1500, 900, 1000, 700) << QRect(920, 340, 1000, 700);
    // The area starts at y = 30, so -200 and -50 become 0 and 30, while the size stays as stored.
    QTest::newRow("stored above and left of the area: moved in")
        << QRect(0, 30, 1920, 1010) << QRect(-200, -50, 1000, 700) << QRect(0, 30, 1000, 700);
    QTest::newRow("stored smaller than every page needs: grown")
        << large << QRect(10, 10, 400, 300) << QRect(QPoint(10, 10), MainWindow::SMALLEST_SIZE);
}

void MainWindowTest::window_opens_within_the_screen()
{
    QFETCH(QRect, area);
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    // fitted_geometry() takes the screen area as an argument and needs no window, so screens of
    // any size can be tried. An invalid rectangle in the data row is turned into "nothing stored".
    const QRect placed =
        MainWindow::fitted_geometry(area, stored.isValid() ? std::optional(stored) : std::nullopt);
    QCOMPARE(placed, expected);
    // Holds for every row whatever its expected rectangle says: the window never opens partly
    // outside the area.
    QVERIFY(area.contains(placed));
}

// Closes a window at a known place, then checks both the stored value and where the next window
// opens.
void MainWindowTest::closing_remembers_where_the_window_was()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Within the test screen, and no smaller than the window's own layout.
    const QRect wanted(area.topLeft() + QPoint(20, 30), area.size() - QSize(40, 60));
    {
        MainWindow window;
        QVERIFY(detection_done(window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window's minimum size could be larger than the wanted one on a small screen, and Qt
        // would then enlarge the geometry set next.
        window.setMinimumSize(0, 0);
        window.setGeometry(wanted);
        // A platform may apply a new geometry only after some events, so the comparison is
        // repeated until it holds.
        QTRY_COMPARE(window.geometry(), wanted);
        window.close();
    }
    // Read once the window has been closed and destroyed, so the value comes from the settings and
    // not from a live window.
    QCOMPARE(window_geometry_setting(), std::optional(wanted));
    // The next window opens there, kept within the screen.
    MainWindow again;
    QVERIFY(detection_done(again));
    // The wanted rectangle may not come back unchanged: the window leaves FRAME_ROOM free around
    // itself and does not open below its smallest size. The expectation goes through the same
    // calculation.
    QCOMPARE(again.geometry(), MainWindow::fitted_geometry(
                                   again.screen()->availableGeometry().marginsRemoved(MainWindow::FRAME_ROOM), wanted));
    // Without this, windows of later tests would open at the stored place instead of as on a first
    // start.
    user_settings().remove(QStringLiteral("window"));
}

// Ties three lists together by position: the sections, the pages in the stack and the class names
// below. A section that is added or moved needs the same change in the list of names.
void MainWindowTest::every_section_has_its_page_class()
{
    MainWindow window;
    const QStringList classes{QStringLiteral("kelvanta::HomeView"),    QStringLiteral("kelvanta::ConvertView"),
                              QStringLiteral("kelvanta::TrimView"),    QStringLiteral("kelvanta::MergeView"),
                              QStringLiteral("kelvanta::ExtractView"), QStringLiteral("kelvanta::VolumeView"),
                              QStringLiteral("kelvanta::MetadataView")};
    for (int i = 0; i < SECTIONS.size(); ++i) {
        const QString key = SECTIONS.at(i).key;
        // The stack holds scroll areas, not the pages themselves. `pages` finds the scroll area of
        // a section and `views` the page inside it.
        auto *scroll = qobject_cast<QScrollArea *>(window.stack->widget(i));
        QVERIFY(scroll);
        QCOMPARE(scroll, window.pages.value(key));
        QVERIFY(scroll->widgetResizable());
        QCOMPARE(scroll->widget(), window.views.value(key));
        // The meta-object gives the class name with its namespace, so the expected names carry it
        // as well.
        QCOMPARE(QString::fromLatin1(scroll->widget()->metaObject()->className()), classes.at(i));
    }
}

void MainWindowTest::pages_build_requests_through_the_page_interface_data()
{
    // A tool page given files through the interface alone, whether its
    // choices then make a request, and the kind of request it is.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("makes_request");
    QTest::addColumn<QString>("kind");
    const QStringList two{QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.flac")};
    // The paths need not exist, since the request is only built and compared as text.
    QTest::newRow("convert") << "convert" << two << true << "convert";
    QTest::newRow("merge") << "merge" << two << true << "merge";
    QTest::newRow("extract") << "extract" << QStringList{QStringLiteral("/videos/clip.mp4")} << true
                             << "extract";
    QTest::newRow("volume") << "volume" << QStringList{QStringLiteral("/music/a.mp3")} << true << "volume";
    // No end time chosen yet: a cut of nothing is not a request.
    QTest::newRow("trim") << "trim" << QStringList{QStringLiteral("/music/a.mp3")} << false << "trim";
    // Nothing to edit until the files' tags have been read.
    QTest::newRow("metadata") << "metadata" << QStringList{QStringLiteral("/music/a.mp3")} << false
                              << "tags";
}

// Treats every tool page alike through ToolPage: without files there is no request, with files
// there is one or not as the row says, and a request emitted by the page leaves the window exactly
// once.
void MainWindowTest::pages_build_requests_through_the_page_interface()
{
    QFETCH(QString, section);
    QFETCH(QStringList, files);
    QFETCH(bool, makes_request);
    QFETCH(QString, kind);
    MainWindow window;
    // The cast gives null for a view that is not a ToolPage, so a section such as home could not
    // be used as a row here.
    auto *page = qobject_cast<ToolPage *>(window.views.value(section));
    QVERIFY(page);
    QVERIFY(window.tools.contains(page));
    QVERIFY(!page->has_input());
    QVERIFY(!page->build_request());

    page->add_files(files);
    // The metadata page has no input yet at this point, because the tags of the added files have
    // not been read when add_files() returns.
    QCOMPARE(page->has_input(), section != QLatin1String("metadata"));
    const std::optional<OperationRequest> request = page->build_request();
    QCOMPARE(request.has_value(), makes_request);
    if (!request)
        return;
    const QString text = test::request_text(*request);
    QVERIFY2(text.startsWith(kind + QLatin1Char(' ')), qPrintable(text));
    // The blanks around the file list mark where it starts and ends, so a longer list that merely
    // begins with these files does not match.
    QVERIFY2(text.contains(QStringLiteral(" files=") + test::files_text(files) + QLatin1Char(' ')), qPrintable(text));

    // The window hands each page's request on once, as the page built it
    // (observed here, not run).
    QObject::disconnect(&window, &OperationWindow::operationRequested, window.controller(), nullptr);
    QSignalSpy forwarded(&window, &OperationWindow::operationRequested);
    // Emitted directly from the page instead of pressing its button, which may be disabled while
    // the FFmpeg check is unfinished.
    Q_EMIT page->requested(*request);
    QCOMPARE(forwarded.count(), 1);
    COMPARE_REQUEST(forwarded.first().first().value<OperationRequest>(), *request);
}

// Visits every section through its sidebar button and checks after each click that the stack, the
// title and the checked button agree.
void MainWindowTest::nav_buttons_navigate_and_check_one_section()
{
    MainWindow window;
    for (const Section &section : SECTIONS) {
        window.nav.value(section.key)->click();
        QCOMPARE(window.stack->currentWidget(), window.pages.value(section.key));
        QCOMPARE(window.title->text(), QString::fromUtf8(section.title));
        QCOMPARE(checked_sections(window), QStringList{section.key});
    }
    // Clicking the section already shown leaves it checked.
    window.nav.value(QStringLiteral("metadata"))->click();
    // The buttons are checkable, so a second click on the same one could uncheck it and leave no
    // section marked.
    QCOMPARE(checked_sections(window), QStringList{QStringLiteral("metadata")});

    // The home cards lead to their tools.
    Q_EMIT window.home_view->navigateRequested(QStringLiteral("trim"));
    // No sidebar button was clicked, so the signal from the home page alone has to change the
    // section.
    QCOMPARE(window.current_section(), QStringLiteral("trim"));
}

void MainWindowTest::ctrl_digits_navigate()
{
    MainWindow window;
    window.show();
    // Keyboard shortcuts only act in the active window, so the window is activated and waited for
    // before any key is sent.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Backwards, so that every press changes the page.
    for (int position = 7; position >= 1; --position) {
        // Digits count from 1 and the list from 0, so Ctrl+7 opens SECTIONS.at(6). Starting with
        // Ctrl+1 would prove nothing, because home is already shown.
        const Section &section = SECTIONS.at(position - 1);
        QTest::keyClick(&window, Qt::Key(Qt::Key_0 + position), Qt::ControlModifier);
        QCOMPARE(window.stack->currentWidget(), window.pages.value(section.key));
        QCOMPARE(window.title->text(), QString::fromUtf8(section.title));
        QCOMPARE(checked_sections(window), QStringList{section.key});
    }
}

void MainWindowTest::page_title_follows_language_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("slogan");
    // Back to Spanish after another language; English and Portuguese rows
    // live with the catalogue checks in test_translated_window.
    QTest::newRow("es home") << "es" << "home" << "Inicio" << kSlogan;
    QTest::newRow("es convert") << "es" << "convert" << "Convertir audio" << kSlogan;
    QTest::newRow("es trim") << "es" << "trim" << "Recortar audio" << kSlogan;
    QTest::newRow("es metadata") << "es" << "metadata" << "Metadatos" << kSlogan;
}

// Puts a page on screen before switching, so the title and the button have to be translated again
// while in use and not just built in the right language.
void MainWindowTest::page_title_follows_language()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(QString, slogan);

    MainWindow window;
    window.navigate(key);
    // Switch through another language first so that nothing is left over from the start.
    window.language->setCurrentIndex(window.language->findData(language == QLatin1String("en") ? QStringLiteral("pt") : QStringLiteral("en")));
    // Setting the combo's index is the same path as a choice made by the user: the window reacts
    // to the change and applies the language.
    window.language->setCurrentIndex(window.language->findData(language));

    QCOMPARE(window.title->text(), title);
    QCOMPARE(window.nav.value(key)->text(), title);
    // Switching the language must leave the section and its checked button as they were.
    QCOMPARE(window.current_section(), key);
    QCOMPARE(checked_sections(window), QStringList{key});
    QCOMPARE(window.windowTitle(), QStringLiteral("Kelvanta Audio · ") + slogan);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("sidebarMuted"))->text(), slogan);
    QCOMPARE(window.about_button->text(), QStringLiteral("Acerca de"));
    // Navigating afterwards keeps the language.
    window.navigate(QStringLiteral("home"));
    QCOMPARE(window.title->text(), QStringLiteral("Inicio"));
}

// The first window is destroyed before the second is built, so the choice can only arrive through
// the stored setting.
void MainWindowTest::language_choice_persists_across_windows()
{
    {
        MainWindow window;
        QCOMPARE(current_language(), QStringLiteral("es"));
        window.language->setCurrentIndex(window.language->findData(QStringLiteral("en")));
        QCOMPARE(current_language(), QStringLiteral("en"));
    }
    MainWindow again;
    QCOMPARE(again.language->currentData().toString(), QStringLiteral("en"));
}

// "fr" has no entry in the selector. The window has to end up with the first entry, Spanish, both
// in the combo and as the language in use.
void MainWindowTest::unknown_stored_language_falls_back_to_spanish()
{
    save_language(QStringLiteral("fr"));
    MainWindow window;
    QCOMPARE(window.language->currentIndex(), 0);
    QCOMPARE(window.language->currentText(), QStringLiteral("Español"));
    QCOMPARE(current_language(), QStringLiteral("es"));
    QCOMPARE(window.title->text(), QStringLiteral("Inicio"));
}

// Translating the panel again must not reset a finished operation to its initial look. The path is
// only displayed, so no such file is needed.
void MainWindowTest::language_switch_keeps_completed_status()
{
    MainWindow window;
    window.show_result(QStringLiteral("Conversión completada"), QStringLiteral("/tmp/out.mp3"));
    window.language->setCurrentIndex(window.language->findData(QStringLiteral("en")));
    window.language->setCurrentIndex(window.language->findData(QStringLiteral("es")));
    QCOMPARE(window.progress->current_state(), QStringLiteral("complete"));
    QCOMPARE(window.progress->status->text(), QStringLiteral("Completado"));
    // The caller's texts stay; the panel's own come back in Spanish.
    QCOMPARE(window.progress->operation->text(), QStringLiteral("Conversión completada"));
    QCOMPARE(window.progress->file->text(), QStringLiteral("Guardado como %1").arg(QDir::toNativeSeparators(QStringLiteral("/tmp/out.mp3"))));
    QCOMPARE(window.progress->open->text(), QStringLiteral("Abrir resultado"));
    // Asked with isHidden() because the window is never shown in this test.
    QVERIFY(!window.progress->open->isHidden());
    QVERIFY(window.progress->cancel->isHidden());
}

// Follows one panel through work of unknown length, a result, an error and another result, to show
// that each state clears what the one before it left.
void MainWindowTest::show_result_then_error_sequences()
{
    MainWindow window;
    window.show();
    ProgressPanel *panel = window.progress;

    window.update_progress(std::nullopt, QStringLiteral("Procesando archivo"));
    QVERIFY(panel->isVisible());
    // A progress bar whose range is 0 to 0 shows as busy, which is how the panel presents progress
    // without a percentage. The result below has to bring back the maximum of 100.
    QCOMPARE(panel->bar->maximum(), 0);
    QCOMPARE(panel->current_state(), QStringLiteral("processing"));

    window.show_result(QStringLiteral("Conversión completada"), QStringLiteral("/music/out/song.flac"));
    QCOMPARE(window.result_path, QStringLiteral("/music/out/song.flac"));
    QCOMPARE(panel->operation->text(), QStringLiteral("Conversión completada"));
    QCOMPARE(panel->file->text(), QStringLiteral("Guardado como /music/out/song.flac"));
    QCOMPARE(panel->bar->maximum(), 100);
    QCOMPARE(panel->bar->value(), 100);
    QCOMPARE(panel->percent->text(), QStringLiteral("100 %"));
    QCOMPARE(panel->status->text(), QStringLiteral("Completado"));
    QVERIFY(!panel->cancel->isVisible());
    QVERIFY(panel->open->isVisible());
    QVERIFY(panel->folder->isVisible());
    QVERIFY(panel->new_button->isVisible());

    window.show_error(QStringLiteral("Error de FFmpeg: broken pipe"));
    QCOMPARE(window.result_path, QStringLiteral("/music/out/song.flac"));  // kept
    QCOMPARE(panel->operation->text(), QStringLiteral("Error"));
    QCOMPARE(panel->file->text(), QStringLiteral("Error de FFmpeg: broken pipe"));
    QCOMPARE(panel->bar->value(), 0);
    QCOMPARE(panel->percent->text(), QStringLiteral("0 %"));
    QCOMPARE(panel->status->text(), QStringLiteral("Error"));
    // The result had shown open, folder and new. An error has to hide all of these, and the cancel
    // button as well.
    for (QPushButton *button : {panel->cancel, panel->open, panel->folder, panel->new_button})
        QVERIFY2(!button->isVisible(), qPrintable(button->text()));

    // A message goes on screen as given: the window never translates it again.
    window.show_result(QStringLiteral("Recorte completado"), QStringLiteral("/music/cut.mp3"));
    QCOMPARE(panel->operation->text(), QStringLiteral("Recorte completado"));
}

// With no message to show, the panel's line keeps its preparing text instead of going blank, while
// title and state still report an error.
void MainWindowTest::show_error_with_empty_message()
{
    MainWindow window;
    window.show_error(QString());
    QVERIFY(!window.progress->isHidden());
    QCOMPARE(window.progress->operation->text(), QStringLiteral("Error"));
    QCOMPARE(window.progress->file->text(), QStringLiteral("Preparando la operación…"));
    QCOMPARE(window.progress->current_state(), QStringLiteral("error"));
}

void MainWindowTest::open_buttons_open_result_or_its_folder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is real but the file in it is never created. The URLs only reach the recorder, so
    // nothing has to be opened.
    const QString file = dir.filePath(QStringLiteral("song.mp3"));
    MainWindow window;

    // Nothing to open yet: the buttons do nothing.
    window.show_result(QStringLiteral("Conversión completada"), QString());
    window.progress->open->click();
    window.progress->folder->click();
    // A result with an empty path has to leave both buttons without effect, not open the current
    // folder or an empty URL.
    QVERIFY(m_urls.opened.isEmpty());

    window.show_result(QStringLiteral("Conversión completada"), file);
    window.progress->open->click();
    window.progress->folder->click();
    // The order of the list is that of the clicks: first the file, then the folder that contains
    // it.
    QCOMPARE(m_urls.opened, (QList<QUrl>{QUrl::fromLocalFile(file), QUrl::fromLocalFile(dir.path())}));

    // A folder result opens itself in both cases.
    m_urls.opened.clear();
    window.show_result(QStringLiteral("Extracción completada"), dir.path());
    window.progress->folder->click();
    QCOMPARE(m_urls.opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
}

// Each row is a finished batch and the panel it should lead to. The two flags at the end say
// whether the open and folder buttons are shown.
void MainWindowTest::outcome_says_where_results_went_and_why_files_failed_data()
{
    // One batch: its completed outputs (their inputs in /in, or each beside
    // its output when the row's name says so), the inputs that failed ("sin
    // audio") and how many were cancelled; what the panel then says.
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<int>("cancelled");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("open_shown");
    QTest::addColumn<bool>("folder_shown");
    const QStringList none;
    QTest::newRow("one file") << QStringList{QStringLiteral("/music/out/a.mp3")} << none << 0 << "complete" << "Hecho"
                              << "Guardado como /music/out/a.mp3" << true << true;
    // With two results there is no single file to open, so only the folder button remains.
    QTest::newRow("several in one folder") << QStringList{QStringLiteral("/music/out/a.mp3"), QStringLiteral("/music/out/b.mp3")} << none << 0
                                           << "complete" << "Hecho" << "2 archivos guardados en /music/out" << false
                                           << true;
    QTest::newRow("each beside its input") << QStringList{QStringLiteral("/music/x/a.mp3"), QStringLiteral("/music/y/b.mp3")} << none << 0
                                           << "complete" << "Hecho"
                                           << "2 archivos guardados, cada uno en la carpeta de su original" << false
                                           << true;
    // The files lie in Ana/Mar and Ana/Primeiro, so the deepest folder that holds them all is
    // /music/out/Ana. That is the folder named, together with a mention of its subfolders.
    QTest::newRow("below an output folder")
        << QStringList{QStringLiteral("/music/out/Ana/Mar/01.mp3"), QStringLiteral("/music/out/Ana/Mar/02.mp3"),
                       QStringLiteral("/music/out/Ana/Primeiro/01.mp3")}
        << none << 0 << "complete" << "Hecho" << "3 archivos guardados en /music/out/Ana y sus subcarpetas" << false
        << true;
    // /music and /backup have nothing in common but the root, which would say nothing useful, so
    // the line speaks of several folders.
    QTest::newRow("in unrelated folders")
        << QStringList{QStringLiteral("/music/a.mp3"), QStringLiteral("/backup/b.mp3")} << none << 0 << "complete"
        << "Hecho" << "2 archivos guardados en varias carpetas" << false << true;
    // One success among failures is "partial": title, line and buttons are those of a success, and
    // the failures are added below.
    QTest::newRow("some failed") << QStringList{QStringLiteral("/music/out/a.mp3")} << QStringList{QStringLiteral("b.wav"), QStringLiteral("c.wav")} << 0
                                 << "partial" << "Hecho" << "Guardado como /music/out/a.mp3" << true << true;
    // With no output the title counts the failed files and the result's own message moves to the
    // line below it.
    QTest::newRow("all failed") << none << QStringList{QStringLiteral("b.wav"), QStringLiteral("c.wav")} << 0 << "error"
                                << "No se pudo completar: 2 archivos" << "Hecho" << false << false;
    // The file finished before the cancellation is still named, but the state is "cancelled" and
    // neither button is offered.
    QTest::newRow("cancelled after one") << QStringList{QStringLiteral("/music/out/a.mp3")} << none << 2 << "cancelled"
                                         << "Operación cancelada" << "Guardado como /music/out/a.mp3" << false << false;
    QTest::newRow("cancelled before any") << none << none << 3 << "cancelled" << "Operación cancelada"
                                          << "No se guardó ningún archivo." << false << false;
}

// Builds the result by hand, one file entry at a time, and passes it to show_outcome(), so no
// operation is run and each mix of outcomes can be produced exactly.
void MainWindowTest::outcome_says_where_results_went_and_why_files_failed()
{
    QFETCH(QStringList, outputs);
    QFETCH(QStringList, failed);
    QFETCH(int, cancelled);
    QFETCH(QString, state);
    QFETCH(QString, title);
    QFETCH(QString, line);
    QFETCH(bool, open_shown);
    QFETCH(bool, folder_shown);
    ProcessingResult result{.success = !outputs.isEmpty(),
                            .message = cancelled > 0 ? QStringLiteral("Operación cancelada") : QStringLiteral("Hecho")};
    // The wording of the row's name matters here: only a row whose name contains "beside" gets
    // inputs in the folders of its outputs.
    const bool beside = QByteArray(QTest::currentDataTag()).contains("beside");
    for (const QString &output : outputs) {
        // For /music/x/a.mp3 in that row the input becomes /music/x/x.wav; in the other rows it is
        // /in/x.wav, away from every output.
        const QString input = beside ? QFileInfo(output).absolutePath() + QStringLiteral("/x.wav") : QStringLiteral("/in/x.wav");
        result.files.append({.input = input, .output = output, .status = FileStatus::Completed});
    }
    for (const QString &name : failed)
        result.files.append({.input = QStringLiteral("/in/") + name, .status = FileStatus::Failed,
                             .message = QStringLiteral("El video no contiene pista de audio")});
    for (int i = 0; i < cancelled; ++i)
        result.files.append({.input = QStringLiteral("/in/later.wav"), .status = FileStatus::Cancelled});
    // The count is a field of its own in the result, so it is set along with the cancelled
    // entries.
    result.files_cancelled = cancelled;

    MainWindow window;
    window.show();
    // Gives the panel the texts of a running operation first, so the checks below also show that
    // the outcome replaces them.
    window.set_progress_operation(QStringLiteral("Convirtiendo audio"), QStringLiteral("2 archivos"));
    window.show_outcome(result);
    ProgressPanel *panel = window.progress;
    QCOMPARE(panel->current_state(), state);
    QCOMPARE(panel->operation->text(), title);
    // The row is written with forward slashes, and the conversion turns them into the platform's
    // own separators.
    QCOMPARE(panel->file->text(), QDir::toNativeSeparators(line));
    QCOMPARE(panel->open->isVisible(), open_shown);
    QCOMPARE(panel->folder->isVisible(), folder_shown);
    // Ended without success: the panel can be closed.
    QCOMPARE(panel->dismiss->isVisible(), state != QLatin1String("complete") && state != QLatin1String("partial"));

    // Failed files are listed with their reasons, behind a button that says how many.
    QCOMPARE(panel->details->isVisible(), !failed.isEmpty());
    // The list starts closed even when there are failures; it takes a click on the button to open
    // it.
    QVERIFY(!panel->failures->isVisible());
    if (!failed.isEmpty()) {
        QCOMPARE(panel->details->text(), QStringLiteral("Ver los %1 archivos con error").arg(failed.size()));
        panel->details->click();
        QVERIFY(panel->failures->isVisible());
        QCOMPARE(panel->failures->count(), failed.size());
        // The entry shows only the file name: /in/b.wav is listed as "b.wav: " and the reason.
        for (int i = 0; i < failed.size(); ++i)
            QCOMPARE(panel->failures->item(i)->text(), failed.at(i) + QStringLiteral(": El video no contiene pista de audio"));
        // The same button closes the list again, so its text has to change once the list is open.
        QCOMPARE(panel->details->text(), QStringLiteral("Ocultar los archivos con error"));
    }
    if (panel->dismiss->isVisible()) {
        panel->dismiss->click();
        // Dismissing hides the panel as a whole, not just its texts.
        QVERIFY(!panel->isVisible());
    }
}

// Takes the URL handler away for a while, so the request to open goes to the platform and fails,
// and checks that the panel reports the path it could not open.
void MainWindowTest::opening_a_result_the_desktop_cannot_open_says_so()
{
    // Without an opener (the offscreen platform has none) nothing opens:
    // the panel says so instead of doing nothing.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    MainWindow window;
    window.show();
    window.show_result(QStringLiteral("Conversión completada"), QStringLiteral("/music/out/a.mp3"));
    QVERIFY(!window.progress->notice->isVisible());
    window.progress->open->click();
    QVERIFY(window.progress->notice->isVisible());
    QVERIFY2(window.progress->notice->text().contains(QDir::toNativeSeparators(QStringLiteral("/music/out/a.mp3"))),
             qPrintable(window.progress->notice->text()));
    window.progress->folder->click();
    // The folder button has its own notice, which names the containing folder.
    QVERIFY2(window.progress->notice->text().contains(QDir::toNativeSeparators(QStringLiteral("/music/out"))),
             qPrintable(window.progress->notice->text()));
    // The tests that follow count on the recorder, so the handler is put back as initTestCase()
    // set it.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "record");
    // The next operation starts without the old notice.
    window.update_progress(5, QStringLiteral("1 de 1 · a.wav"));
    QVERIFY(!window.progress->notice->isVisible());
}

// The panel only has buttons; what they do is up to the window. Cancel has to leave the window as
// one signal, and the new button has to hide the panel.
void MainWindowTest::panel_buttons_reach_the_window()
{
    MainWindow window;
    window.show();
    QSignalSpy cancel(&window, &OperationWindow::cancelRequested);
    // Progress brings the panel and its cancel button up, as a running operation would.
    window.update_progress(5);
    window.progress->cancel->click();
    QCOMPARE(cancel.count(), 1);

    window.show_result(QStringLiteral("Conversión completada"), QStringLiteral("/x/y.mp3"));
    QVERIFY(window.progress->isVisible());
    window.progress->new_button->click();
    QVERIFY(!window.progress->isVisible());
}

// Opens the dialog through its button and reads it from a timer, because the dialog is modal and
// holds up the test code until it is closed.
void MainWindowTest::about_dialog_follows_the_selector()
{
    MainWindow window;
    window.show();
    // English then back: the dialog is built in the language applied last.
    window.language->setCurrentIndex(window.language->findData(QStringLiteral("en")));
    window.language->setCurrentIndex(window.language->findData(QStringLiteral("es")));
    QString title;
    QString version;
    bool modal = false;
    QWidget *parent = nullptr;
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, &closer, [&] {
        // Until the dialog is up there is no active modal widget, or not of this class, and the
        // tick does nothing. The timer repeats, so a later tick finds it.
        if (auto *dialog = qobject_cast<AboutDialog *>(QApplication::activeModalWidget())) {
            // Everything needed is copied out before the close button is pressed, since the dialog
            // does not exist any more when the comparisons run.
            title = dialog->windowTitle();
            version = dialog->version->text();
            modal = dialog->isModal();
            parent = dialog->parentWidget();
            dialog->close_button->click();
        }
    });
    // Must be started before the click below, which only returns after the dialog has closed. The
    // timer's events are handled by the dialog's own event loop.
    closer.start();
    window.about_button->click();
    closer.stop();
    QCOMPARE(title, QStringLiteral("Acerca de Kelvanta Audio"));
    QCOMPARE(version, QStringLiteral("Versión 1.0.0"));
    QVERIFY(modal);
    QCOMPARE(parent, &window);
    // Without releasing it, every opening would leave another hidden dialog among the window's
    // children.
    QVERIFY(window.findChildren<AboutDialog *>().isEmpty());  // released after closing
}

// Hides every FFmpeg from the window and checks that files can still be listed on the pages while
// no action can be started.
void MainWindowTest::without_ffmpeg_nothing_can_start()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // The three variables are changed before the window is built, because its look for FFmpeg
    // starts with it, and they stay changed until the window is gone.
    ScopedEnv dir("KELVANTA_FFMPEG_DIR", empty.path().toLocal8Bit());
    ScopedEnv path("PATH", QByteArray());
    ScopedEnv local("LOCALAPPDATA", std::nullopt);

    MainWindow window;
    QVERIFY(detection_done(window));
    QVERIFY(!window.ffmpeg_available);
    QVERIFY(!window.home_view->ffmpeg_warning->isHidden());
    // Editing tags does not need FFmpeg, so metadata is the one card that stays enabled.
    for (auto it = window.home_view->tool_buttons.cbegin(); it != window.home_view->tool_buttons.cend(); ++it)
        QCOMPARE(it.value()->isEnabled(), it.key() == QLatin1String("metadata"));
    // Every selector keeps its seven formats.
    for (QComboBox *combo : {window.convert_view->fmt, window.trim_view->fmt, window.extract_view->fmt,
                             window.volume_view->fmt, window.merge_view->format_combo})
        QCOMPARE(combo->count(), 7);

    drop_files(window.convert_view->drop, {QStringLiteral("/music/a.mp3")});
    drop_files(window.trim_view->drop, {QStringLiteral("/music/a.mp3")});
    drop_files(window.merge_view->drop, {QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.wav")});
    drop_files(window.metadata_view->drop, {QStringLiteral("/music/a.mp3")});
    // The dropped files are accepted and kept, so only the missing FFmpeg can be what disables the
    // buttons below.
    QCOMPARE(window.convert_view->files.size(), 1);
    QCOMPARE(window.merge_view->files.size(), 2);
    for (QPushButton *button : action_buttons(window))
        QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
}

// Holds the first run of a fake ffmpeg for as long as the test wants, and uses the window
// meanwhile: other tools stay off, tags can be read and saved, an operation is refused. Then it
// lets the run go and checks that everything is enabled from that one answer.
void MainWindowTest::window_shows_and_edits_tags_while_ffmpeg_is_checked()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QString song;
    {
        // The song is made by the installed FFmpeg, so the real PATH is back for this block only.
        ScopedEnv path("PATH", m_real_path);
        song = kelvanta::test::make_tagged_audio(work.path(), QStringLiteral("song.mp3"), 0.5,
                                                 {{QStringLiteral("artist"), QStringLiteral("Antes")}});
    }
    QVERIFY(!song.isEmpty());

    // A stand-in FFmpeg whose first run is held until the test releases it;
    // any later run (the other two queries, or a second detection) goes through.
    const QString log = QDir(work.path()).filePath(QStringLiteral("runs.log"));
    // Neither of these two paths exists at the start. `release` is created by the test to let the
    // waiting run go, and `held` by the first run to mark that it came first.
    const QString release = QDir(work.path()).filePath(QStringLiteral("release"));
    const QString held = QDir(work.path()).filePath(QStringLiteral("held"));
    const QString tools_folder = QDir(work.path()).filePath(QStringLiteral("tools"));
    QVERIFY(QDir().mkpath(tools_folder));
    FakeFfmpeg behaviour;
    // The script logs the run and then tries to create the folder `held`. mkdir succeeds for one
    // process only, so the first run enters the loop and sleeps until `release` appears, while
    // later runs find the folder there and pass straight through.
    behaviour.prologue = kelvanta::test::log_run_to(log, "ffmpeg") + "\nif mkdir '" + QFile::encodeName(held) +
                         "' 2>/dev/null; then\n  while [ ! -e '" + QFile::encodeName(release) +
                         "' ]; do sleep 0.02; done\nfi";
    QVERIFY(!kelvanta::test::write_fake_ffmpeg(tools_folder, behaviour).isEmpty());
    QVERIFY(!kelvanta::test::write_fake_ffprobe(tools_folder).isEmpty());
    // Takes the place of the class's fake tools until the test ends. It must be in force before
    // the window is built, because the look for FFmpeg starts then.
    ScopedToolFolder folder(tools_folder);

    auto dialogs = std::make_unique<NoDialogs>();
    // The window takes ownership of the dialogs, so a plain pointer is kept to read later what was
    // asked. It is valid for as long as the window lives.
    NoDialogs *const asked = dialogs.get();
    MainWindow window(std::move(dialogs));
    OperationController *const controller = window.controller();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Shown while the first query is still held.
    QTRY_COMPARE_WITH_TIMEOUT(kelvanta::test::count_runs(log, "ffmpeg"), 1, 60000);
    // The script writes its log line before it waits, so one logged run means the query has begun
    // and cannot finish until it is released.
    QVERIFY(window.ffmpeg_pending);
    QVERIFY(!window.ffmpeg_available);
    QVERIFY(window.home_view->ffmpeg_checking->isVisibleTo(&window));
    QCOMPARE(window.home_view->ffmpeg_checking->text(), QStringLiteral("Comprobando la instalación de FFmpeg…"));
    QVERIFY(window.home_view->ffmpeg_warning->isHidden());
    for (auto it = window.home_view->tool_buttons.cbegin(); it != window.home_view->tool_buttons.cend(); ++it)
        QVERIFY2(it.value()->isEnabled() == (it.key() == QLatin1String("metadata")), qPrintable(it.key()));
    drop_files(window.convert_view->drop, {song});
    drop_files(window.volume_view->drop, {song});
    QVERIFY(!window.convert_view->go->isEnabled());
    QVERIFY(!window.volume_view->go->isEnabled());

    // Tags are read and written meanwhile.
    QSignalSpy shown(window.metadata_view, &MetadataView::tagsShown);
    drop_files(window.metadata_view->drop, {song});
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() == 1, 60000);
    QLineEdit *artist = window.metadata_view->artist_edit;
    QCOMPARE(artist->text(), QStringLiteral("Antes"));
    artist->selectAll();
    // Real key presses are used because a line edit reports a user's edit only for typed changes,
    // not for text set from code.
    QTest::keyClick(artist, Qt::Key_Backspace);
    QTest::keyClicks(artist, QStringLiteral("Durante"));
    QVERIFY(window.metadata_view->save_btn->isEnabled());
    window.metadata_view->save_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() == 2, 60000);
    QCOMPARE(window.progress->current_state(), QStringLiteral("complete"));
    // The tags are read again from the file itself, so the check does not depend on what the page
    // displays.
    const TagReadResult written = read_tags(song);
    QVERIFY2(written.tags, qPrintable(written.error));
    QCOMPARE(written.tags->artist, QStringLiteral("Durante"));
    // Still pending, so the reading and the saving of tags both took place while the check was
    // held.
    QVERIFY(window.ffmpeg_pending);
    QVERIFY(!window.convert_view->go->isEnabled());

    // An operation asked for now is refused at once, without a second detection.
    Q_EMIT window.operationRequested(ConvertRequest{.files = {song}});
    // The state is checked right after the signal with no waiting in between, so the refusal has
    // to come before any worker is started.
    QCOMPARE(window.progress->current_state(), QStringLiteral("error"));
    QCOMPARE(controller->live_workers(), std::size_t(0));
    QCOMPARE(kelvanta::test::count_runs(log, "ffmpeg"), 1);
    QCOMPARE(asked->calls, QStringList());

    // Released, the answer enables the tools, and the controller's engine
    // has it without asking the tools again.
    QFile released(release);
    QVERIFY(released.open(QIODevice::WriteOnly));
    // The waiting script only looks for the file's existence, so it can stay empty.
    released.close();
    QTRY_VERIFY_WITH_TIMEOUT(window.convert_view->go->isEnabled(), 60000);
    QVERIFY(!window.ffmpeg_pending);
    QVERIFY(window.ffmpeg_available);
    QVERIFY(window.volume_view->go->isEnabled());
    QVERIFY(window.home_view->ffmpeg_checking->isHidden());
    QVERIFY(window.home_view->ffmpeg_warning->isHidden());
    for (ToolCard *card : window.home_view->tool_buttons)
        QVERIFY(card->isEnabled());
    // The three runs are the held query and the two that follow it. A second detection would raise
    // the number.
    QCOMPARE(kelvanta::test::count_runs(log, "ffmpeg"), 3);
    // Without the cached record, a detection of the engine's own would run the tools.
    QVERIFY(QFile::remove(ffmpeg_cache::file_path()));
    QVERIFY(controller->engine().available());
    // The engine gives the path inside this test's own folder, so the answer is the one the window
    // waited for and not one from the class's tools.
    QCOMPARE(controller->engine().ffmpeg_info().ffmpeg_path, QDir(tools_folder).filePath(QStringLiteral("ffmpeg")));
    QCOMPARE(controller->engine().ffmpeg_info().version, QStringLiteral("9.9-fake"));
    // The questions to the engine above ran nothing, so it already had the window's answer.
    QCOMPARE(kelvanta::test::count_runs(log, "ffmpeg"), 3);
}

// The only test of the window with the installed FFmpeg. The dropped files do not exist; the pages
// just list them, and no operation is started.
void MainWindowTest::home_drop_lands_on_convert_page_ready_to_run()
{
    // The installed FFmpeg, found on the PATH the test was started with.
    ScopedEnv dir("KELVANTA_FFMPEG_DIR", std::nullopt);
    ScopedEnv path("PATH", m_real_path);
    MainWindow window;
    QVERIFY(detection_done(window));
    // The search found nothing on this machine, so the test is skipped instead of reported as a
    // failure.
    if (!window.ffmpeg_available)
        QSKIP("FFmpeg is not installed");
    QCOMPARE(window.convert_view->fmt->count(), 7);  // Debian's build writes all seven
    QVERIFY(window.home_view->ffmpeg_warning->isHidden());
    QVERIFY(!window.convert_view->go->isEnabled());

    const QStringList dropped{QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.flac")};
    drop_files(window.home_view->drop, dropped);
    // A drop on the home page has to do two things: hand the files to the convert page and bring
    // that page to the front.
    QCOMPARE(window.current_section(), QStringLiteral("convert"));
    QCOMPARE(window.title->text(), QStringLiteral("Convertir audio"));
    QCOMPARE(window.convert_view->files, dropped);
    QCOMPARE(window.convert_view->file_list->count(), 2);
    QVERIFY(window.convert_view->go->isEnabled());
}

void MainWindowTest::automatic_focus_moves_stay_off_the_sidebar_data()
{
    // The focused button that goes away when an operation starts or ends.
    QTest::addColumn<QString>("button");
    QTest::newRow("pressed action disabled") << "go";
    QTest::newRow("panel's cancel hidden") << "cancel";
}

// Gives the focus to a button, makes that button disabled or hidden the way an operation does, and
// checks where the focus has gone.
void MainWindowTest::automatic_focus_moves_stay_off_the_sidebar()
{
    QFETCH(QString, button);
    MainWindow window;
    QVERIFY(detection_done(window));
    QVERIFY(window.ffmpeg_available);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget only reports focus while its window is active, so hasFocus() below could not be
    // true before this.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.navigate(QStringLiteral("convert"));
    drop_files(window.convert_view->drop, {QStringLiteral("/music/a.mp3")});
    QPushButton *focused_button = window.convert_view->go;
    if (button == QLatin1String("cancel")) {
        // The cancel button can only take the focus while it is on screen, so this case first puts
        // the panel in the state of a running operation.
        window.set_progress_operation(QStringLiteral("Convirtiendo audio"), QStringLiteral("a.mp3"));
        window.update_progress(10);
        focused_button = window.progress->cancel;
    }
    focused_button->setFocus();
    QVERIFY(focused_button->hasFocus());

    // Qt passes the focus of a disabled or hidden widget on to the next in
    // the chain, which here is a sidebar section drawn with a focus border.
    if (button == QLatin1String("cancel"))
        window.show_outcome(ProcessingResult{.message = QStringLiteral("Operación cancelada"), .files_cancelled = 1});
    else
        window.set_operation_actions_enabled(false);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    // Some widget must hold the focus, but not one of the sidebar's section buttons, which are
    // known by their "nav" property.
    QVERIFY2(!focused->property("nav").toBool(), qPrintable(focused->property("text").toString()));
}

// Checks each page's button against its own input once files arrive: one file is enough to convert
// or change the volume, while merging takes two.
void MainWindowTest::choosing_files_reenables_pages_with_input()
{
    MainWindow window;
    QVERIFY(detection_done(window));
    QVERIFY(window.ffmpeg_available);
    drop_files(window.convert_view->drop, {QStringLiteral("/music/a.mp3")});
    drop_files(window.merge_view->drop, {QStringLiteral("/music/a.mp3")});  // one file is not enough

    // An operation starts: every action is off.
    window.set_operation_actions_enabled(false);
    for (QPushButton *button : action_buttons(window))
        QVERIFY(!button->isEnabled());

    // Files chosen on another page while it runs re-enable every page with input.
    drop_files(window.volume_view->drop, {QStringLiteral("/music/c.ogg")});
    // The file was dropped on the volume page, yet the convert page's button comes back too,
    // because the window updates all its pages together.
    QVERIFY(window.convert_view->go->isEnabled());
    QVERIFY(window.volume_view->go->isEnabled());
    QVERIFY(!window.merge_view->merge_btn->isEnabled());
    QVERIFY(!window.trim_view->go->isEnabled());
    QVERIFY(!window.extract_view->go->isEnabled());
    QVERIFY(!window.metadata_view->save_btn->isEnabled());

    drop_files(window.merge_view->drop, {QStringLiteral("/music/b.wav")});
    // The second file is added to the first one dropped earlier. With two in the list the merge
    // can start.
    QVERIFY(window.merge_view->merge_btn->isEnabled());
}

void MainWindowTest::missing_encoder_narrows_every_format_selector()
{
    QTemporaryDir tools;
    QVERIFY(tools.isValid());
    FakeFfmpeg behaviour;
    QByteArray encoders;
    // Builds the encoder list without every line that mentions opus. Splitting took the line ends
    // away, so each kept line gets its own back.
    for (const QByteArray &line : FakeFfmpeg::default_encoders_output().split('\n')) {
        if (!line.contains("opus"))
            encoders += line + '\n';
    }
    behaviour.encoders_output = encoders;
    QVERIFY(!kelvanta::test::write_fake_ffmpeg(tools.path(), behaviour).isEmpty());
    QVERIFY(!kelvanta::test::write_fake_ffprobe(tools.path()).isEmpty());
    // The class's tools know every encoder, so this folder must replace them before the window
    // starts looking.
    ScopedToolFolder folder(tools.path());

    MainWindow window;
    QVERIFY(detection_done(window));
    QVERIFY(window.ffmpeg_available);
    // The usual seven formats without Opus leave six, in the same order as before.
    const QStringList expected{QStringLiteral("MP3"), QStringLiteral("WAV"), QStringLiteral("FLAC"),
                               QStringLiteral("AAC"), QStringLiteral("M4A"), QStringLiteral("OGG")};
    for (QComboBox *combo : {window.convert_view->fmt, window.trim_view->fmt, window.extract_view->fmt,
                             window.volume_view->fmt, window.merge_view->format_combo})
        QCOMPARE(combo_texts(combo), expected);
    // The entry at index 5 is the last one left. Its stored format is checked as well, because a
    // text that no longer matches its value would produce the wrong kind of file.
    QCOMPARE(window.merge_view->format_combo->itemData(5).value<AudioFormat>(), AudioFormat::OGG);
    QCOMPARE(window.convert_view->fmt->itemData(5).value<AudioFormat>(), AudioFormat::OGG);
}

void MainWindowTest::qt_dialogs_keep_the_platform_look_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("file dialog opened from a page") << QStringLiteral("file");
    QTest::newRow("message box opened from the window") << QStringLiteral("message");
}

// Opens a Qt dialog as a child of the styled window and compares the fonts and colours of every
// widget in it with what the application gives that kind of widget by default.
void MainWindowTest::qt_dialogs_keep_the_platform_look()
{
    QFETCH(QString, kind);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The sheet is in force for the window itself: its sidebar is navy and its
    // buttons take the sheet's font.
    auto *sidebar = window.findChild<QFrame *>(QStringLiteral("sidebar"));
    QVERIFY(sidebar);
    // Taken 3 pixels inside the bottom right corner, away from the sidebar's buttons and labels,
    // so the pixel shows its background.
    QCOMPARE(sidebar->grab().toImage().pixelColor(sidebar->width() - 3, sidebar->height() - 3).name(),
             QStringLiteral("#172033"));
    QCOMPARE(window.about_button->font().pixelSize(), 13);

    std::unique_ptr<QDialog> dialog;
    if (kind == QLatin1String("file")) {
        // A page is the parent, as for the program's own file dialogs: a style
        // sheet reaches child windows through their parent.
        auto file_dialog = std::make_unique<QFileDialog>(window.convert_view, QStringLiteral("Elegir"));
        // A native dialog has no Qt widgets to look at, so Qt's own dialog is asked for before it
        // is shown.
        file_dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog = std::move(file_dialog);
    } else {
        dialog = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Aviso"),
                                               QStringLiteral("Texto"), QMessageBox::Ok, &window);
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    // findChildren() does not return the dialog itself, so it is added to the list.
    widgets.prepend(dialog.get());
    int buttons = 0;
    for (QWidget *widget : std::as_const(widgets)) {
        const QString name = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') +
                             widget->objectName();
        // QApplication::font(widget) is the default font for that class of widget; any difference
        // would come from the style sheet.
        QVERIFY2(widget->font() == QApplication::font(widget),
                 qPrintable(name + QStringLiteral(" has the font ") + widget->font().toString()));
        const QPalette platform = QApplication::palette(widget);
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                               QPalette::Button, QPalette::ButtonText}) {
            // Disabled and inactive widgets have colours of their own, so a rule that reaches only
            // one of these states is found too.
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                QVERIFY2(widget->palette().color(group, role) == platform.color(group, role),
                         qPrintable(QStringLiteral("%1: colour role %2 of group %3 is %4, the platform's is %5")
                                        .arg(name)
                                        .arg(int(role))
                                        .arg(int(group))
                                        .arg(widget->palette().color(group, role).name(),
                                             platform.color(group, role).name())));
            }
        }
        // The rules of the sheet choose widgets by this property. A widget of a Qt dialog that
        // carries it would be drawn like the window's own.
        QVERIFY2(!widget->property(OWN_PROPERTY).toBool(), qPrintable(name + QStringLiteral(" is marked as ours")));
        if (qobject_cast<QPushButton *>(widget))
            ++buttons;
    }
    // Makes sure the search really met the dialog's widgets; with an empty list the loop above
    // would have passed without checking anything.
    QVERIFY(buttons > 0);

    if (kind == QLatin1String("file")) {
        // Named "sidebar" like the window's own: the places list keeps the
        // platform's base colour instead of turning navy.
        auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
        QVERIFY(places && places->model());
        // A point of the list's empty part, under its last place.
        QWidget *viewport = places->viewport();
        const int rows = places->model()->rowCount();
        // The first y under the last place, or 0 when the list has no places.
        const int below = rows > 0 ? places->visualRect(places->model()->index(rows - 1, 0)).bottom() + 1 : 0;
        QVERIFY2(below < viewport->height() - 4, "the places list has no empty part to look at");
        // Halfway down the empty part: with the last place ending at y = 99 in a viewport 300
        // high, `below` is 100 and the point lies at 200.
        const QPoint empty(viewport->width() / 2, (below + viewport->height()) / 2);
        QCOMPARE(viewport->grab().toImage().pixelColor(empty).name(),
                 QApplication::palette(places).color(QPalette::Base).name());
    }
}

// One row for each family. A family that is not installed is skipped by the test, so the number of
// rows that really run depends on the machine.
void MainWindowTest::brand_fits_the_sidebar_in_common_fonts_data()
{
    QTest::addColumn<QString>("family");
    // What Debian desktops fall back to when Segoe UI is missing, and a wide
    // monospace face as the worst case.
    for (const char *family : {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Nimbus Sans", "Cantarell",
                               "DejaVu Sans Mono"})
        QTest::newRow(family) << QString::fromLatin1(family);
}

void MainWindowTest::brand_fits_the_sidebar_in_common_fonts()
{
    QFETCH(QString, family);
    if (!QFontDatabase::families().contains(family))
        QSKIP("the font is not installed");
    // Runs when the function ends in any way, including a failed check, so the next test gets the
    // normal style sheet back.
    const auto restore = qScopeGuard([] { qApp->setStyleSheet(APP_QSS); });
    // The rule is added after the sheet's own, so it wins over earlier rules of the same weight.
    // It is set before the window is built, so the window is laid out with this font.
    qApp->setStyleSheet(APP_QSS + QStringLiteral("*[own=\"true\"] { font-family: \"%1\"; }").arg(family));

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *brand = window.findChild<QLabel *>(QStringLiteral("brand"));
    auto *sidebar = window.findChild<QFrame *>(QStringLiteral("sidebar"));
    QVERIFY(brand && sidebar);
    // QFontInfo reports the font that is really used, not the one asked for. Without this check
    // the widths below could belong to a substitute.
    QCOMPARE(QFontInfo(brand->font()).family(), family);
    // The width the text needs when drawn on one line, to be compared with the room inside the
    // label's margins.
    const int text_width = QFontMetrics(brand->font()).horizontalAdvance(brand->text());
    QVERIFY2(text_width <= brand->contentsRect().width(),
             qPrintable(QStringLiteral("the text takes %1 px, the label has %2 px")
                            .arg(text_width)
                            .arg(brand->contentsRect().width())));
    const QRect inside = sidebar->contentsRect().marginsRemoved(sidebar->layout()->contentsMargins());
    QVERIFY2(inside.contains(brand->geometry()), "the brand reaches past the sidebar's margins");
    // The brand may use a smaller font to fit, but not one below 13 pixels, so shrinking it
    // further is no way to pass the checks above.
    QVERIFY2(brand->font().pixelSize() >= 13, "the brand shrank below the text size of the window");
}

void MainWindowTest::pages_fit_a_small_window_in_every_language_data()
{
    QTest::addColumn<QString>("language");
    // The rows come from the list of languages, so a language added there is measured without a
    // change here.
    for (const LanguageEntry &entry : LANGUAGES)
        QTest::newRow(qPrintable(entry.code)) << entry.code;
}

// Fills every page with files, shrinks the window to its smallest size and compares what each
// widget needs with what it got, page by page.
void MainWindowTest::pages_fit_a_small_window_in_every_language()
{
    QFETCH(QString, language);
    apply_language(language);
    MainWindow window;
    QVERIFY(detection_done(window));
    // The smallest window every page is laid out for, each page with files
    // in it (long names included), so that the rows they bring are measured too.
    window.resize(MainWindow::SMALLEST_SIZE);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Had the contents needed more room, the window would be larger than asked for, and the widths
    // below would not be those of the smallest window.
    QCOMPARE(window.size(), MainWindow::SMALLEST_SIZE);
    const QString folder = QStringLiteral("/nowhere/Una carpeta con un nombre bastante largo");
    const QStringList files{folder + QStringLiteral("/01 - Una canción con un título realmente largo.flac"),
                            folder + QStringLiteral("/02 - Otra.flac")};
    for (ToolPage *page : std::as_const(window.tools))
        page->add_files(page == window.trim_view ? files.mid(0, 1) : files);

    auto *topbar = window.findChild<QFrame *>(QStringLiteral("topbar"));
    QVERIFY(topbar);
    // The minimum size hint is what the layout needs at least, so a bar narrower than that has to
    // cut something.
    QVERIFY2(topbar->minimumSizeHint().width() <= topbar->width(), "the top bar is cut");
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->property("nav").toBool())
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
    }
    for (const Section &section : SECTIONS) {
        // Only the current page of the stack is visible, so without this the isVisible() checks
        // below would pass over all its widgets.
        window.navigate(section.key);
        QScrollArea *scroll = window.pages.value(section.key);
        QWidget *page = window.views.value(section.key);
        // Pages scroll down, never sideways: all of a page's width is in sight.
        QVERIFY2(page->minimumSizeHint().width() <= scroll->viewport()->width(),
                 qPrintable(QStringLiteral("%1 needs %2 px of %3")
                                .arg(section.key)
                                .arg(page->minimumSizeHint().width())
                                .arg(scroll->viewport()->width())));
        // The range of a scroll bar is set during layout, which may still be waiting in the event
        // queue, so the value is retried.
        QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        // Nothing shown is cut: buttons and choices at their full width,
        // hints in empty fields whole.
        for (QPushButton *button : page->findChildren<QPushButton *>()) {
            if (button->isVisible())
                QVERIFY2(button->width() >= button->sizeHint().width(),
                         qPrintable(QStringLiteral("%1: %2").arg(section.key, button->text())));
        }
        for (QComboBox *combo : page->findChildren<QComboBox *>()) {
            if (!combo->isVisible())
                continue;
            const int text = combo->fontMetrics().horizontalAdvance(combo->currentText());
            // Leaves 40 pixels beyond the text for the frame, the padding and the arrow: a text of
            // 120 pixels needs a box of at least 160.
            QVERIFY2(combo->width() >= text + 40,
                     qPrintable(QStringLiteral("%1: %2 in %3 px").arg(section.key, combo->currentText()).arg(combo->width())));
        }
        for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
            // Passes over fields whose hint is not on screen: hidden ones, ones without a hint,
            // ones with text, and the inner edit of a spin box.
            if (!edit->isVisible() || edit->placeholderText().isEmpty() || !edit->text().isEmpty() ||
                qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                continue;
            const int hint = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
            // 16 pixels are added for the frame and the padding on both sides of the hint.
            QVERIFY2(edit->width() >= hint + 16,
                     qPrintable(QStringLiteral("%1: %2 in %3 px").arg(section.key, edit->placeholderText()).arg(edit->width())));
        }
    }
}

// Opens the language menu in the smallest window and checks that every entry lies within its
// visible part.
void MainWindowTest::language_menu_shows_every_language()
{
    MainWindow window;
    QVERIFY(detection_done(window));
    window.resize(MainWindow::SMALLEST_SIZE);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The last language chosen: a menu laid over the box would start at it
    // and scroll the first ones out of sight.
    window.language->setCurrentIndex(window.language->count() - 1);
    window.language->showPopup();
    QAbstractItemView *list = window.language->view();
    QTRY_VERIFY(list->isVisible());
    // A maximum of 0 means there is nothing to scroll, so the whole list fits in its popup.
    QCOMPARE(list->verticalScrollBar()->maximum(), 0);
    for (int row = 0; row < window.language->count(); ++row) {
        const QRect item = list->visualRect(list->model()->index(row, 0));
        QVERIFY2(list->viewport()->rect().contains(item), qPrintable(window.language->itemText(row)));
    }
    // The popup is closed here so that it does not stay open over the window while that is being
    // destroyed.
    window.language->hidePopup();
}

void MainWindowTest::without_ffmpeg_pages_say_how_to_install_it_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("needs_ffmpeg");
    // Every section has a row, and only metadata is expected to do without the notice.
    for (const Section &section : SECTIONS)
        QTest::newRow(qPrintable(section.key)) << section.key << (section.key != QLatin1String("metadata"));
}

// Checks each page twice: without FFmpeg the notice must be there with its command and link, and
// with the fake tools it must stay hidden.
void MainWindowTest::without_ffmpeg_pages_say_how_to_install_it()
{
    QFETCH(QString, section);
    QFETCH(bool, needs_ffmpeg);
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // Only in force until the block ends. The second window, built after it, finds the class's
        // fake tools again.
        ScopedToolFolder no_tools(empty.path());
        MainWindow window;
        QVERIFY(detection_done(window));
        QVERIFY(!window.ffmpeg_available);
        window.navigate(section);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QList<FFmpegNotice *> notices = window.views.value(section)->findChildren<FFmpegNotice *>();
        if (!needs_ffmpeg) {
            QVERIFY2(notices.isEmpty(), "the tag editor works without FFmpeg and needs no notice");
            // The metadata page has no notice at all, so there is nothing left to look at in the
            // second half.
            return;
        }
        QCOMPARE(notices.size(), 1);
        const FFmpegNotice *notice = notices.first();
        QVERIFY(notice->isVisible());
        QVERIFY(notice->title->isVisible() && !notice->title->text().isEmpty());
        const QString text = notice->text->text();
        QVERIFY2(text.contains(FFmpegNotice::INSTALL_COMMAND), qPrintable(text));
        // The address has to be inside a link tag, not merely in the text, and the three checks
        // that follow make sure that a click on it opens the page.
        QVERIFY2(text.contains(QStringLiteral("<a href=\"%1\">").arg(FFmpegNotice::DOWNLOAD_URL)), qPrintable(text));
        QCOMPARE(notice->text->textFormat(), Qt::RichText);
        QVERIFY(notice->text->openExternalLinks());
        QVERIFY(notice->text->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    }
    // With FFmpeg (the fixture's stand-in) the notice stays hidden.
    MainWindow window;
    QVERIFY(detection_done(window));
    QVERIFY(window.ffmpeg_available);
    // Only the page's own notices are looked at, with isHidden() because this window is not shown.
    for (const FFmpegNotice *notice : window.views.value(section)->findChildren<FFmpegNotice *>())
        QVERIFY(notice->isHidden());
}

// Creates the application object and runs the tests of the class. The included .moc file holds the
// meta-object code of both classes declared in this source file.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
