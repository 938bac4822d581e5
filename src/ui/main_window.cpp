/*
 * Builds and runs the application's main window: a sidebar of sections, a top bar, a stack of
 * scrolling pages and a progress panel below them. The constructor creates the widgets, connects
 * them, fills in their texts and only then creates the operation controller. Requests made on the
 * tool pages leave as the window's own signals, while results enter through the show and update
 * methods, which hand them to a page or to the panel. The last outcome is kept as data, not as
 * text, so a language change can describe it again.
 */
#include "ui/main_window.h"

#include "core/operations/batch.h"
#include "ui/app_info.h"
#include "ui/dialogs/about.h"
#include "ui/i18n.h"
#include "ui/operation_controller.h"
#include "ui/outcome.h"
#include "ui/preferences.h"
#include "ui/styles.h"
#include "ui/views/convert.h"
#include "ui/views/extract.h"
#include "ui/views/home.h"
#include "ui/views/merge.h"
#include "ui/views/metadata.h"
#include "ui/views/trim.h"
#include "ui/views/volume.h"
#include "ui/widgets/ffmpeg_notice.h"
#include "ui/widgets/progress_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace kelvanta {

// The order here is shared: it gives the sidebar order, the Ctrl+number shortcuts and the index
// that pairs each section with its page in _build_pages. The key also names the icon file. Titles
// are only marked for translation and go through tr() each time they are shown, so they follow the
// current language.
const QList<Section> SECTIONS{
    {QStringLiteral("home"), QT_TRANSLATE_NOOP("kelvanta::MainWindow", "Inicio")},
    {QStringLiteral("convert"), QT_TRANSLATE_NOOP("kelvanta::MainWindow", "Convertir audio")},
    {QStringLiteral("trim"), QT_TRANSLATE_NOOP("kelvanta::MainWindow", "Recortar audio")},
    {QStringLiteral("merge"), QT_TRANSLATE_NOOP("kelvanta::MainWindow", "Unir audios")},
    {QStringLiteral("extract"), QT_TRANSLATE_NOOP("kelvanta::MainWindow", "Extraer audio")},
    {QStringLiteral("volume"), QT_TRANSLATE_NOOP("kelvanta::MainWindow", "Ajustar volumen")},
    {QStringLiteral("metadata"), QT_TRANSLATE_NOOP("kelvanta::MainWindow", "Metadatos")},
};


// Translates at the moment of the call, so the result must be fetched again after a language
// change. An unknown key gives an empty string.
QString MainWindow::section_title(const QString &key)
{
    for (const Section &section : SECTIONS) {
        if (section.key == key)
            return tr(section.title);
    }
    return {};
}

// The order of the steps matters: the build helpers fill members that the later steps use without
// checking them for null, so connecting, navigating and translating have to wait until the
// sidebar, top bar, pages and panel all exist.
MainWindow::MainWindow(std::unique_ptr<OperationDialogs> dialogs)
{
    const QPixmap window_logo = render_svg(resource_path(QStringLiteral("kelvanta-logo.svg")), QSize(256, 256));
    if (!window_logo.isNull())
        setWindowIcon(QIcon(window_logo));
    // Within the screen it opens on: a window larger than the screen hides
    // its own controls (the language selector, on the top bar's right).
    const QScreen *const on = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    // setGeometry places the inside of the window without its frame, so FRAME_ROOM is taken off
    // the usable screen area first to leave space for the title bar and borders. The minimum size
    // is capped by the same area, otherwise it would force the window past a small screen.
    if (on != nullptr) {
        const QRect area = on->availableGeometry().marginsRemoved(FRAME_ROOM);
        setMinimumSize(SMALLEST_SIZE.boundedTo(area.size()));
        setGeometry(fitted_geometry(area, window_geometry_setting()));
    } else {
        // With no screen to measure, the stored geometry is not consulted and the window starts at
        // its default size.
        setMinimumSize(SMALLEST_SIZE);
        resize(PREFERRED_SIZE);
    }

    auto *root = new QWidget(this);
    root->setObjectName(QStringLiteral("appRoot"));
    auto *root_layout = new QHBoxLayout(root);
    root_layout->setContentsMargins(0, 0, 0, 0);
    root_layout->setSpacing(0);
    setCentralWidget(root);

    root_layout->addWidget(_build_sidebar(root));
    // Content column: top bar, pages, progress panel.
    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    root_layout->addLayout(content, 1);
    content->addWidget(_build_topbar(root));
    // Creates the stack that the next line places in the layout; the same holds for _build_panel
    // and the progress panel.
    _build_pages(root);
    content->addWidget(stack, 1);
    _build_panel(root);
    // Inset like the pages' contents, so the card does not butt against the
    // sidebar and the window's bottom edge; while the panel is hidden the
    // empty row takes no space.
    auto *panel_row = new QHBoxLayout;
    panel_row->setContentsMargins(30, 6, 30, 18);
    panel_row->addWidget(progress);
    content->addLayout(panel_row);

    // The buttons were built without text: navigate marks the home button and shows its page, and
    // retranslate_ui then writes the labels, so both need the finished nav and pages maps.
    _connect();
    navigate(QStringLiteral("home"));
    retranslate_ui();
    _show_ffmpeg_pending();
    // Last: it starts looking for FFmpeg, and the window must be whole
    // when the answer comes.
    m_controller = new OperationController(this, std::move(dialogs));
    // Otherwise the first section button takes the focus when the window
    // opens, and its focus border stays there while other sections are shown.
    stack->setFocus();
}

// Fits the size first and the position second. Because the size never exceeds a valid area,
// pulling in one edge cannot push the opposite one out. Example: an area spanning x 0 to 1919 and
// a stored window at x 1500, 1000 wide, if the size limits leave that width alone. Its right edge
// is 2499, so it moves to 1919 and the left edge lands on 920.
QRect MainWindow::fitted_geometry(const QRect &area, const std::optional<QRect> &stored)
{
    // Removing margins from a very small screen can leave an area with no width or height; nothing
    // can be fitted into it, so the stored or preferred geometry is returned unchanged.
    if (!area.isValid())
        return stored.value_or(QRect(QPoint(0, 0), PREFERRED_SIZE));
    // First start, or nothing stored: the preferred size, cut to the area, in its centre.
    if (!stored) {
        QRect placed(QPoint(0, 0), PREFERRED_SIZE.boundedTo(area.size()));
        placed.moveCenter(area.center());
        return placed;
    }
    // The smallest size holds unless the area itself is smaller.
    const QSize size = stored->size().expandedTo(SMALLEST_SIZE).boundedTo(area.size());
    QRect placed(stored->topLeft(), size);
    // Moved in from whichever edges it crosses (a screen now smaller, or gone).
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // normalGeometry is the geometry outside the maximized or full-screen state, so closing a
    // maximized window does not store the whole screen as its ordinary size.
    save_window_geometry_setting(normalGeometry());
    OperationWindow::closeEvent(event);
}

// Fills nav, one button per section, plus the separate about button. The buttons get their text
// later from retranslate_ui.
QWidget *MainWindow::_build_sidebar(QWidget *root)
{
    // Brand, slogan, sections, about.
    auto *sidebar = new QFrame(root);
    sidebar->setObjectName(QStringLiteral("sidebar"));
    sidebar->setFixedWidth(240);
    auto *side = new QVBoxLayout(sidebar);
    side->setContentsMargins(14, 20, 14, 16);

    auto *brand_row = new QHBoxLayout;
    brand_row->setSpacing(10);
    auto *logo = new QLabel(sidebar);
    const QPixmap sidebar_logo = render_svg(resource_path(QStringLiteral("kelvanta-logo.svg")), QSize(38, 38));
    if (!sidebar_logo.isNull())
        logo->setPixmap(sidebar_logo);
    logo->setFixedSize(38, 38);
    auto *brand = new QLabel(QStringLiteral("KELVANTA AUDIO"), sidebar);
    brand->setObjectName(QStringLiteral("brand"));
    // The style names Segoe UI; the faces Linux substitutes for it (DejaVu
    // Sans, Liberation Sans...) are wider, and the sidebar does not grow.
    const QMargins side_margins = side->contentsMargins();
    // Room left for the name: 240 of sidebar, less 14 and 14 of margins, 38 of logo and 10 of
    // spacing, is 164 pixels. The fixed sizes, margins and spacing have to be set before this
    // line, since it reads them back.
    fit_font_to_width(brand, sidebar->width() - side_margins.left() - side_margins.right() - logo->width() -
                                 brand_row->spacing());
    brand_row->addWidget(logo);
    brand_row->addWidget(brand);
    brand_row->addStretch();
    m_slogan = new QLabel(sidebar);
    m_slogan->setObjectName(QStringLiteral("sidebarMuted"));
    m_slogan->setWordWrap(true);
    side->addLayout(brand_row);
    side->addWidget(m_slogan);
    side->addSpacing(24);

    int position = 1;
    for (const Section &section : SECTIONS) {
        auto *button = new QPushButton(sidebar);
        button->setProperty("nav", true);
        button->setCheckable(true);
        // Reached with Tab (and then drawn with a focus border), not focused
        // by a click, which would leave the border on the clicked section.
        button->setFocusPolicy(Qt::TabFocus);
        // A section whose icon file does not exist simply gets a button with text alone.
        const QString icon_path = resource_path(QStringLiteral("icons/%1.svg").arg(section.key));
        if (QFileInfo(icon_path).isFile()) {
            button->setIcon(_navigation_icon(icon_path));
            button->setIconSize(QSize(20, 20));
        }
        const QString key = section.key;
        // The key is captured by value because the lambda outlives this pass of the loop. A click
        // toggles a checkable button, so clicking the section already open would uncheck it;
        // navigate sets every button's state again and so restores it.
        connect(button, &QPushButton::clicked, this, [this, key] { navigate(key); });
        side->addWidget(button);
        nav.insert(key, button);

        // Numbers follow SECTIONS from 1, so Ctrl+1 opens home and Ctrl+7 the metadata page. The
        // shortcut calls navigate directly instead of clicking the button.
        auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(position)), this);
        connect(shortcut, &QShortcut::activated, this, [this, key] { navigate(key); });
        ++position;
    }

    side->addStretch();
    about_button = new QPushButton(sidebar);
    // Shares the "nav" property with the section buttons, so the focus rule in _connect covers it
    // too, but it is neither checkable nor in the nav map: it opens a dialog and is never the
    // current section.
    about_button->setProperty("nav", true);
    about_button->setFocusPolicy(Qt::TabFocus);
    connect(about_button, &QPushButton::clicked, this, &MainWindow::show_about);
    side->addWidget(about_button);
    return sidebar;
}

QWidget *MainWindow::_build_topbar(QWidget *root)
{
    // Page title; files at once and the language on the right.
    auto *topbar = new QFrame(root);
    topbar->setObjectName(QStringLiteral("topbar"));
    topbar->setFixedHeight(70);
    auto *top = new QHBoxLayout(topbar);
    top->setContentsMargins(28, 0, 28, 0);
    title = new QLabel(topbar);
    title->setObjectName(QStringLiteral("pageTitle"));
    top->addWidget(title);
    top->addStretch();

    m_jobs_label = new QLabel(topbar);
    m_jobs_label->setObjectName(QStringLiteral("jobsLabel"));
    top->addWidget(m_jobs_label);
    m_jobs = new QSpinBox(topbar);
    m_jobs->setObjectName(QStringLiteral("jobs"));
    // The range comes before the value, because a spin box clamps each value to the range in
    // force. The signal is connected after both, so loading the setting does not save it again.
    m_jobs->setRange(MIN_BATCH_JOBS, MAX_BATCH_JOBS);
    m_jobs->setValue(batch_jobs_setting());
    m_jobs_label->setBuddy(m_jobs);
    connect(m_jobs, &QSpinBox::valueChanged, this, [](int jobs) { save_batch_jobs_setting(jobs); });
    top->addWidget(m_jobs);
    top->addSpacing(16);

    language = new QComboBox(topbar);
    // The about dialog finds the selector by this name.
    language->setObjectName(QStringLiteral("language"));
    language->setAccessibleName(QStringLiteral("Idioma / Language / Idioma"));
    language->setMinimumWidth(125);
    for (const LanguageEntry &entry : LANGUAGES)
        language->addItem(entry.display_name, entry.code);
    // findData returns -1 for a language that is not listed, and the first entry is then selected.
    // The change signal is connected later, in _connect, so filling the list and choosing the
    // entry here do not trigger a language change.
    const int saved = language->findData(current_language());
    language->setCurrentIndex(saved >= 0 ? saved : 0);
    top->addWidget(language);
    return topbar;
}

// The views are created without a parent and get one when their scroll area takes them. The stack
// holds the scroll areas, so pages maps a key to the scroll area and views maps it to the page
// inside.
void MainWindow::_build_pages(QWidget *root)
{
    // One scrolling page per section, in sidebar order.
    stack = new QStackedWidget(root);
    home_view = new HomeView;
    convert_view = new ConvertView;
    trim_view = new TrimView;
    merge_view = new MergeView;
    extract_view = new ExtractView;
    volume_view = new VolumeView;
    metadata_view = new MetadataView;
    // The pages that can request operations. Home is left out, so the loops over tools that relay
    // requests, allow actions and report FFmpeg pass it by.
    tools = {convert_view, trim_view, merge_view, extract_view, volume_view, metadata_view};
    // Must hold the same sections in the same order as SECTIONS: the loop below pairs the two by
    // index, and a swapped entry would open the wrong page under a title.
    const QList<QWidget *> page_widgets{home_view,    convert_view, trim_view,    merge_view,
                                        extract_view, volume_view,  metadata_view};
    for (int i = 0; i < SECTIONS.size(); ++i) {
        auto *scroll = new QScrollArea(stack);
        scroll->setWidgetResizable(true);
        scroll->setWidget(page_widgets.at(i));  // the scroll area takes ownership
        views.insert(SECTIONS.at(i).key, page_widgets.at(i));
        pages.insert(SECTIONS.at(i).key, scroll);
        stack->addWidget(scroll);
    }
}

void MainWindow::_build_panel(QWidget *root)
{
    progress = new ProgressPanel(root);
    progress->hide();
    // Connects signal to signal: the window does not cancel anything itself, it only passes the
    // request on.
    connect(progress, &ProgressPanel::cancelRequested, this, &OperationWindow::cancelRequested);
    connect(progress, &ProgressPanel::openRequested, this, &MainWindow::open_result);
    connect(progress, &ProgressPanel::openFolderRequested, this, &MainWindow::open_result_folder);
    // Only hides the panel; the stored result paths stay as they are.
    connect(progress, &ProgressPanel::newRequested, progress, &QWidget::hide);
}

MainWindow::~MainWindow()
{
    // Deleted by hand so that it goes while the window and its widgets still exist; the child
    // widgets are destroyed later, by the Qt base class.
    delete m_controller;
}

// Sets every text the window itself owns, both at the first start and after each language change.
// It needs a button in nav for each section, since the looked-up pointer is used unchecked. A new
// translatable text in the sidebar or top bar belongs here, or it would keep its old language.
void MainWindow::retranslate_ui()
{
    setWindowTitle(QStringLiteral("%1 · %2").arg(APP_NAME, app_slogan()));
    m_slogan->setText(app_slogan());
    for (const Section &section : SECTIONS)
        nav.value(section.key)->setText(tr(section.title));
    about_button->setText(tr("Acerca de"));
    m_jobs_label->setText(tr("Archivos a la vez:"));
    m_jobs->setToolTip(tr("Cuántos archivos de un lote se procesan al mismo tiempo (los archivos cortos de una "
                          "conversión cuentan juntos como uno, porque un solo proceso de FFmpeg los convierte). Lo "
                          "habitual es uno por núcleo del procesador."));
    title->setText(section_title(current_section()));
    // An outcome on the panel was worded in the previous language, so it is described again from
    // the stored result. During a running operation m_outcome is empty and the panel is left
    // alone.
    if (m_outcome)
        _show_outcome_view();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    OperationWindow::changeEvent(event);
}

// Colours one drawing for each button state: On is the checked section, Off the others. A drawing
// that cannot be rendered gives an empty icon.
QIcon MainWindow::_navigation_icon(const QString &path)
{
    const QPixmap base = render_svg(path, QSize(20, 20));
    QIcon icon;
    if (base.isNull())
        return icon;
    icon.addPixmap(tinted(base, QColor(QStringLiteral("#bfc8d8"))), QIcon::Normal, QIcon::Off);
    icon.addPixmap(tinted(base, QColor(QStringLiteral("#ffffff"))), QIcon::Normal, QIcon::On);
    icon.addPixmap(tinted(base, QColor(QStringLiteral("#ffffff"))), QIcon::Selected, QIcon::On);
    icon.addPixmap(tinted(base, QColor(QStringLiteral("#748097"))), QIcon::Disabled, QIcon::Off);
    return icon;
}

void MainWindow::open_files(const QStringList &paths)
{
    navigate(QStringLiteral("convert"));
    convert_view->add_files(paths);
}

void MainWindow::_connect()
{
    connect(home_view, &HomeView::navigateRequested, this, &MainWindow::navigate);
    connect(home_view, &HomeView::filesSelected, this, &MainWindow::open_files);

    // Choosing files allows the actions again, still subject to the FFmpeg check in
    // set_operation_actions_enabled.
    const auto enable = [this] { set_operation_actions_enabled(true); };
    for (ToolPage *page : std::as_const(tools)) {
        connect(page, &ToolPage::requested, this, &OperationWindow::operationRequested);
        connect(page, &ToolPage::filesSelected, this, enable);
    }
    connect(trim_view, &TrimView::durationsWanted, this, &OperationWindow::durationsRequested);
    connect(trim_view, &TrimView::waveformWanted, this, &OperationWindow::waveformRequested);
    connect(merge_view, &MergeView::durationsWanted, this, &OperationWindow::durationsRequested);
    connect(extract_view, &ExtractView::tracksWanted, this, &OperationWindow::tracksRequested);
    connect(convert_view, &ConvertView::previewWanted, this, &OperationWindow::previewRequested);
    // A second receiver for this signal, which the loop above already connected to enable. Qt
    // calls slots in the order they were connected, so the actions are enabled first and the tags
    // requested afterwards; tagsShown then enables the actions once more.
    connect(metadata_view, &ToolPage::filesSelected, this, &OperationWindow::tagsRequested);
    connect(metadata_view, &MetadataView::tagsShown, this, enable);

    connect(language, &QComboBox::currentIndexChanged, this, [this] { _change_language(); });
    // A button that loses its focus by being disabled or hidden (the pressed
    // action, the panel's cancel) hands it on to the next widget in the
    // chain, often a sidebar section, which then shows a focus border the
    // user never gave it; so does a window activated with no focused widget.
    // The page takes the focus instead; a section reached with Tab from a
    // usable widget keeps it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // focusChanged reports on the whole application, hence the test that the widget belongs to
        // this window. A null old widget is the case of a window activated with nothing focused.
        if (now && now->property("nav").toBool() && now->window() == this &&
            (!old || !old->isVisible() || !old->isEnabled()))
            stack->setFocus();
    });
}

void MainWindow::_change_language()
{
    const QString code = language->currentData().toString();
    // No selection, or an entry without a code, changes nothing.
    if (code.isEmpty())
        return;
    save_language(code);
    // Every window, this one included, retranslates on the change event.
    apply_language(code);
}

// Finds the key from the page the stack shows instead of storing it separately, so the two cannot
// disagree.
QString MainWindow::current_section() const
{
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        if (it.value() == stack->currentWidget())
            return it.key();
    }
    return QStringLiteral("home");
}

// The single way to change section, used by buttons, shortcuts, the home page and open_files. An
// unknown key leaves page, title and buttons untouched.
void MainWindow::navigate(const QString &key)
{
    QScrollArea *page = pages.value(key);
    if (!page)
        return;  // not a section key
    stack->setCurrentWidget(page);
    title->setText(section_title(key));
    for (auto it = nav.cbegin(); it != nav.cend(); ++it)
        it.value()->setChecked(it.key() == key);
}

// Unlike update_progress_panel, this also makes the panel visible. Both drop the stored outcome,
// otherwise a language change during the work would write the old result over the progress.
void MainWindow::update_progress(std::optional<int> value, const QString &file, const QString &state)
{
    m_outcome.reset();
    progress->show();
    progress->update_progress(value, file, state);
}

void MainWindow::show_result(const QString &message, const QString &output_path)
{
    show_outcome(ProcessingResult{.success = true, .output_path = output_path, .message = message});
}

void MainWindow::show_error(const QString &message)
{
    show_outcome(ProcessingResult{.message = message});
}

// Every outcome, success or error, ends here. The subject set by set_progress_operation is moved
// out, so it serves one outcome only: after an operation on "a.mp3", the first outcome is
// described with "a.mp3" and a later one, with no new operation in between, with an empty subject.
void MainWindow::show_outcome(const ProcessingResult &result)
{
    m_outcome = result;
    m_outcome_subject = std::exchange(m_subject, QString());
    progress->show();
    _show_outcome_view();
}

// Needs m_outcome to hold a value, as it is dereferenced unchecked; show_outcome sets it just
// before and retranslate_ui tests it.
void MainWindow::_show_outcome_view()
{
    const OutcomeView view = describe_outcome(*m_outcome, m_outcome_subject);
    if (view.state == QLatin1String("complete") || view.state == QLatin1String("partial")) {
        // Overwritten even when empty, so a success without a file or folder to open also clears
        // what an earlier one left.
        result_path = view.open_path;
        result_folder = view.folder_path;
        progress->set_openable(!result_path.isEmpty(), !result_folder.isEmpty());
        progress->show_completed(view.title, view.line, view.failures);
    } else {
        // An error keeps what the last success made openable.
        progress->show_ended(view.state, view.title, view.line, view.failures);
    }
}

void MainWindow::show_progress_panel()
{
    progress->show();
}

void MainWindow::set_progress_operation(const QString &name, const QString &file)
{
    // Remembered for the outcome that ends this operation.
    m_subject = file;
    m_outcome.reset();
    progress->set_operation(name, file);
}

void MainWindow::update_progress_panel(std::optional<int> value, const QString &file, const QString &state)
{
    m_outcome.reset();
    progress->update_progress(value, file, state);
}

void MainWindow::show_tags(const QStringList &files, const QList<TagReadResult> &results)
{
    metadata_view->show_tags(files, results);
}

void MainWindow::show_durations(const QStringList &files, const QList<double> &seconds)
{
    // Both pages ask for lengths; each takes what it asked for. The trim page
    // takes only the answer about the file it shows, and the merge page keeps
    // lengths by path, so a length it did not ask for costs it nothing.
    merge_view->set_durations(files, seconds);
    trim_view->set_durations(files, seconds);
}

void MainWindow::show_waveform(const QString &file, const Waveform &waveform)
{
    trim_view->show_waveform(file, waveform);
}

void MainWindow::show_analysis(const LoudnessAnalysis &analysis)
{
    volume_view->show_analysis(analysis);
}

void MainWindow::show_comparison(const AnalysisRow &before, const AnalysisRow &after)
{
    volume_view->show_comparison(before, after);
}

void MainWindow::show_tracks(const QStringList &files, const QList<std::optional<VideoProbeRecord>> &records)
{
    extract_view->set_tracks(files, records);
}

void MainWindow::open_result()
{
    if (result_path.isEmpty())
        return;
    // openUrl returns false when the desktop could not open the file; the user then gets a notice
    // on the panel with the path. fromLocalFile builds the URL, so spaces or a # in a file name do
    // not break it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(result_path)))
        progress->set_notice(tr("El escritorio no pudo abrir %1. Ábrelo desde tu gestor de archivos; para abrirlo "
                                "desde aquí hace falta xdg-utils.")
                                 .arg(QDir::toNativeSeparators(result_path)));
}

void MainWindow::open_result_folder()
{
    // Empty until a complete or partial outcome has named a folder.
    if (result_folder.isEmpty())
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(result_folder)))
        progress->set_notice(tr("El escritorio no pudo abrir la carpeta %1. Ábrela desde tu gestor de archivos; "
                                "para abrirla desde aquí hace falta xdg-utils.")
                                 .arg(QDir::toNativeSeparators(result_folder)));
}

void MainWindow::set_operation_actions_enabled(bool enabled)
{
    // The wish is stored apart from what FFmpeg permits, so show_ffmpeg can apply it again. With
    // enabled true and FFmpeg absent, a page that needs FFmpeg gets false and one that does not
    // gets true.
    m_actions_enabled = enabled;
    for (ToolPage *page : std::as_const(tools))
        page->set_action_allowed(enabled && (ffmpeg_available || !page->needs_ffmpeg()));
}

void MainWindow::show_about()
{
    AboutDialog dialog(this);
    dialog.exec();
}

// Starting state until the search for FFmpeg answers. Passing true records that actions are
// wanted, so pages that need FFmpeg stay blocked now and open once show_ffmpeg reports it
// available.
void MainWindow::_show_ffmpeg_pending()
{
    ffmpeg_available = false;
    ffmpeg_pending = true;
    home_view->set_ffmpeg_pending();
    set_operation_actions_enabled(true);
}

void MainWindow::show_ffmpeg(const FFmpegInfo &info, const QList<AudioFormat> &formats)
{
    ffmpeg_pending = false;
    ffmpeg_available = info.available;
    home_view->set_ffmpeg_available(ffmpeg_available);
    for (ToolPage *page : std::as_const(tools)) {
        if (!page->needs_ffmpeg())
            continue;  // the tag editor works without FFmpeg and has no notice
        page->set_ffmpeg_missing(!ffmpeg_available);
        // Without FFmpeg the list of formats is not passed on, and the pages keep the ones they
        // have.
        if (ffmpeg_available)
            page->keep_formats(formats);
    }
    // Applies the last stored wish instead of true, so an answer that arrives while the actions
    // are switched off does not switch them on.
    set_operation_actions_enabled(m_actions_enabled);
}

void MainWindow::show_preview(const QStringList &targets, const QString &refusal, const QList<bool> &existing)
{
    convert_view->show_preview(targets, refusal, existing);
}

}  // namespace kelvanta
