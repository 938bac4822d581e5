/*
 * Shows one operation's progress and outcome, driven by a table of states. set_state() looks a key
 * up and derives the status word, its colour and the visible buttons from the table row;
 * update_progress(), show_completed() and show_ended() set the texts and the bar around that call.
 * The title and file lines hold either a caller's text or the panel's own, and the m_own_ flags
 * record which, so a language change rewrites only the panel's own. Button clicks go out as
 * signals, except for dismiss and details, which act on the panel itself.
 */
#include "ui/widgets/progress_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

namespace {

// One row of the state table. A state that is neither running nor finished, such as "error", shows
// the dismiss button instead.
struct StateStyle {
    const char *key;
    const char *label;  // Spanish source, translated when shown
    const char *colour;
    bool running;       // cancel shown
    bool finished;      // open, folder and new shown
};

// The translation context has to be the class's full name, because set_state() looks the labels up
// with the class's own tr().
constexpr StateStyle STATES[] = {
    {"preparing", QT_TRANSLATE_NOOP("kelvanta::ProgressPanel", "Preparando"), "#68758d", true, false},
    {"processing", QT_TRANSLATE_NOOP("kelvanta::ProgressPanel", "Procesando"), "#087f75", true, false},
    {"complete", QT_TRANSLATE_NOOP("kelvanta::ProgressPanel", "Completado"), "#16855b", false, true},
    // Some files done, some failed: the results can be opened, and the colour
    // does not claim that everything went well.
    {"partial", QT_TRANSLATE_NOOP("kelvanta::ProgressPanel", "Completado con errores"), "#b45309", false, true},
    {"cancelled", QT_TRANSLATE_NOOP("kelvanta::ProgressPanel", "Cancelado"), "#a46b17", false, false},
    {"error", QT_TRANSLATE_NOOP("kelvanta::ProgressPanel", "Error"), "#b5364a", false, false},
};

// The file line before any operation, and while one gets ready.
constexpr char IDLE_FILE_LINE[] = QT_TRANSLATE_NOOP("kelvanta::ProgressPanel", "Preparando…");
constexpr char READY_FILE_LINE[] = QT_TRANSLATE_NOOP("kelvanta::ProgressPanel", "Preparando la operación…");
constexpr char DONE_FILE_LINE[] = QT_TRANSLATE_NOOP("kelvanta::ProgressPanel", "Completado");

// Returns a pointer into the static table, or null for an unknown key; both callers check for it.
const StateStyle *find_state(const QString &key)
{
    for (const StateStyle &state : STATES) {
        if (key == QLatin1String(state.key))
            return &state;
    }
    return nullptr;
}

}  // namespace

ProgressPanel::ProgressPanel(QWidget *parent) : QFrame(parent)
{
    setProperty("card", true);

    auto *layout = new QVBoxLayout(this);

    auto *head = new QHBoxLayout;
    operation = new QLabel(this);
    operation->setObjectName(QStringLiteral("sectionTitle"));
    status = new QLabel(this);
    head->addWidget(operation);
    head->addStretch();
    head->addWidget(status);
    layout->addLayout(head);

    file = new QLabel(this);
    file->setObjectName(QStringLiteral("muted"));
    file->setWordWrap(true);
    // Paths and reasons can be copied from here.
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(file);

    auto *row = new QHBoxLayout;
    bar = new QProgressBar(this);
    bar->setTextVisible(false);
    percent = new QLabel(QStringLiteral("—"), this);
    cancel = new QPushButton(this);
    open = new QPushButton(this);
    folder = new QPushButton(this);
    new_button = new QPushButton(this);
    dismiss = new QPushButton(this);
    row->addWidget(bar, 1);
    row->addWidget(percent);
    row->addWidget(cancel);
    row->addWidget(open);
    row->addWidget(folder);
    row->addWidget(new_button);
    row->addWidget(dismiss);
    layout->addLayout(row);

    notice = new QLabel(this);
    notice->setObjectName(QStringLiteral("panelNotice"));
    notice->setWordWrap(true);
    notice->hide();
    layout->addWidget(notice);

    details = new QPushButton(this);
    details->setCheckable(true);
    details->setProperty("ghost", true);
    details->hide();
    failures = new QListWidget(this);
    failures->setObjectName(QStringLiteral("failedFiles"));
    failures->setWordWrap(true);
    failures->setMaximumHeight(140);
    failures->hide();
    auto *details_row = new QHBoxLayout;
    details_row->addWidget(details);
    details_row->addStretch();
    layout->addLayout(details_row);
    layout->addWidget(failures);
    // The list follows the button's checked state, and the caption switches between showing and
    // hiding.
    connect(details, &QPushButton::toggled, this, [this](bool open_list) {
        failures->setVisible(open_list);
        _update_details_text();
    });
    // Only hides the panel; its state and texts stay as they are.
    connect(dismiss, &QPushButton::clicked, this, &QWidget::hide);

    connect(cancel, &QPushButton::clicked, this, &ProgressPanel::cancelRequested);
    connect(open, &QPushButton::clicked, this, &ProgressPanel::openRequested);
    connect(folder, &QPushButton::clicked, this, &ProgressPanel::openFolderRequested);
    connect(new_button, &QPushButton::clicked, this, &ProgressPanel::newRequested);

    // Both this and the state must be set before _retranslate_ui(), which translates
    // m_own_file_source and passes m_current_state back to set_state(); an empty key would match
    // no row and leave the status word blank.
    m_own_file_source = IDLE_FILE_LINE;
    set_state(QStringLiteral("preparing"));
    _retranslate_ui();
}

void ProgressPanel::_retranslate_ui()
{
    if (m_own_operation)
        operation->setText(tr("Operación"));
    if (m_own_file)
        file->setText(tr(m_own_file_source));
    cancel->setText(tr("Cancelar"));
    open->setText(tr("Abrir resultado"));
    folder->setText(tr("Abrir carpeta"));
    new_button->setText(tr("Nueva operación"));
    dismiss->setText(tr("Cerrar"));
    _update_details_text();
    // Applies the current state again to translate its status word.
    set_state(m_current_state);
}

void ProgressPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate_ui();
    QFrame::changeEvent(event);
}

void ProgressPanel::set_operation(const QString &name, const QString &file_text)
{
    m_own_operation = false;
    operation->setText(name);
    // An empty text hands the line to the panel. The source is remembered so that a later language
    // change can translate it again.
    m_own_file = file_text.isEmpty();
    m_own_file_source = READY_FILE_LINE;
    file->setText(m_own_file ? tr(m_own_file_source) : file_text);
}

void ProgressPanel::show_completed(const QString &message, const QString &location, const QStringList &failed)
{
    set_notice({});
    // Any failed file turns "complete" into "partial", still with a full bar. The empty text
    // leaves the file line alone; it is set below.
    update_progress(100, QString(), failed.isEmpty() ? QStringLiteral("complete") : QStringLiteral("partial"));
    m_own_operation = false;
    operation->setText(message);
    m_own_file = location.isEmpty();
    m_own_file_source = DONE_FILE_LINE;
    file->setText(m_own_file ? tr(m_own_file_source) : location);
    _show_failures(failed);
}

void ProgressPanel::show_ended(const QString &state, const QString &title, const QString &reason,
                               const QStringList &failed)
{
    set_notice({});
    set_operation(title, reason);
    // Comes after set_operation() with an empty text, so the reason just written stays. The bar
    // goes back to 0 whatever it had reached.
    update_progress(0, QString(), state);
    _show_failures(failed);
}

void ProgressPanel::set_openable(bool result, bool folder_too)
{
    // The flags are kept across operations until the next call. Applying the current state again
    // updates the buttons at once if the operation has already finished.
    m_can_open_result = result;
    m_can_open_folder = folder_too;
    set_state(m_current_state);
}

void ProgressPanel::set_notice(const QString &text)
{
    notice->setText(text);
    notice->setVisible(!text.isEmpty());
}

void ProgressPanel::_show_failures(const QStringList &lines)
{
    failures->clear();
    failures->addItems(lines);
    // Unchecking emits toggled only if the button was checked, so the list is hidden and the
    // caption refreshed explicitly below. The caption needs the new item count, hence the refresh
    // at the end.
    details->setChecked(false);
    details->setVisible(!lines.isEmpty());
    failures->hide();
    _update_details_text();
}

void ProgressPanel::_update_details_text()
{
    const int count = failures->count();
    // The count fills %n and selects the plural form in the translation.
    details->setText(details->isChecked() ? tr("Ocultar los archivos con error")
                                          : tr("Ver los %n archivo(s) con error", nullptr, count));
}

void ProgressPanel::update_progress(std::optional<int> value, const QString &file_text, const QString &state)
{
    if (value) {
        // Restores the normal range after a busy phase; the 0 to 0 range set in the other branch
        // is what makes Qt draw a busy bar.
        bar->setRange(0, 100);
        bar->setValue(*value);
        percent->setText(QStringLiteral("%1 %").arg(*value));
    } else {
        bar->setRange(0, 0);
        percent->setText(QStringLiteral("—"));
    }
    // An empty text keeps the current line, whether it is a caller's or the panel's own.
    if (!file_text.isEmpty()) {
        m_own_file = false;
        file->setText(file_text);
    }
    set_state(state);
}

void ProgressPanel::set_state(const QString &state)
{
    const StateStyle *style = find_state(state);
    if (!style)
        return;  // only the six keys are meaningful; anything else keeps the current look
    // Stored only after the lookup succeeded, so later calls that pass it back find a row.
    m_current_state = state;
    status->setText(tr(style->label));
    status->setStyleSheet(QStringLiteral("color:%1;font-weight:700").arg(QLatin1String(style->colour)));
    cancel->setVisible(style->running);
    // Opening needs both a finished state and the flag from set_openable(). With "partial" and
    // only the folder flag set, folder and new_button show while open stays hidden.
    open->setVisible(style->finished && m_can_open_result);
    folder->setVisible(style->finished && m_can_open_folder);
    new_button->setVisible(style->finished);
    dismiss->setVisible(!style->running && !style->finished);
    if (style->running) {
        // A new operation starts with nothing left from the last one.
        details->hide();
        failures->hide();
        // Hides the notice but keeps its text; set_notice() with a text shows it again.
        notice->hide();
    }
}

QString ProgressPanel::state_colour(const QString &state)
{
    const StateStyle *style = find_state(state);
    return style ? QLatin1String(style->colour) : QString();
}

}  // namespace kelvanta
