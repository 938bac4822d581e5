#include "ui/widgets/progress_panel.h"

#include "ui/i18n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

namespace {

struct StateStyle {
    const char *key;
    const char *label;  // Spanish source, translated when shown
    const char *colour;
    bool running;       // cancel shown
    bool finished;      // open, folder and new shown
};

// "Preparando", "Procesando" and the other labels are the translation sources.
constexpr StateStyle STATES[] = {
    {"preparing", "Preparando", "#68758d", true, false},
    {"processing", "Procesando", "#087f75", true, false},
    {"complete", "Completado", "#16855b", false, true},
    {"cancelled", "Cancelado", "#a46b17", false, false},
    {"error", "Error", "#b5364a", false, false},
};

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
    operation = new QLabel(QStringLiteral("Operación"), this);
    operation->setObjectName(QStringLiteral("sectionTitle"));
    status = new QLabel(this);
    head->addWidget(operation);
    head->addStretch();
    head->addWidget(status);
    layout->addLayout(head);

    file = new QLabel(QStringLiteral("Preparando…"), this);
    file->setObjectName(QStringLiteral("muted"));
    layout->addWidget(file);

    auto *row = new QHBoxLayout;
    bar = new QProgressBar(this);
    bar->setTextVisible(false);
    percent = new QLabel(QStringLiteral("—"), this);
    cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    open = new QPushButton(QStringLiteral("Abrir resultado"), this);
    folder = new QPushButton(QStringLiteral("Abrir carpeta"), this);
    new_button = new QPushButton(QStringLiteral("Nueva operación"), this);
    row->addWidget(bar, 1);
    row->addWidget(percent);
    row->addWidget(cancel);
    row->addWidget(open);
    row->addWidget(folder);
    row->addWidget(new_button);
    layout->addLayout(row);

    connect(cancel, &QPushButton::clicked, this, &ProgressPanel::cancelRequested);
    connect(open, &QPushButton::clicked, this, &ProgressPanel::openRequested);
    connect(folder, &QPushButton::clicked, this, &ProgressPanel::openFolderRequested);
    connect(new_button, &QPushButton::clicked, this, &ProgressPanel::newRequested);

    set_state(QStringLiteral("preparing"));
}

void ProgressPanel::set_operation(const QString &name, const QString &file_text)
{
    operation->setText(kelvanta::tr(name));
    file->setText(file_text.isEmpty() ? kelvanta::tr(QStringLiteral("Preparando la operación…")) : file_text);
}

void ProgressPanel::update_progress(std::optional<int> value, const QString &file_text, const QString &state)
{
    if (value) {
        bar->setRange(0, 100);
        bar->setValue(*value);
        percent->setText(QStringLiteral("%1 %").arg(*value));
    } else {
        bar->setRange(0, 0);
        percent->setText(QStringLiteral("—"));
    }
    if (!file_text.isEmpty())
        file->setText(kelvanta::tr(file_text));
    set_state(state);
}

void ProgressPanel::set_state(const QString &state)
{
    const StateStyle *style = find_state(state);
    if (!style)
        return;  // only the five keys are meaningful; anything else keeps the current look
    m_current_state = state;
    status->setText(kelvanta::tr(QString::fromUtf8(style->label)));
    status->setStyleSheet(QStringLiteral("color:%1;font-weight:700").arg(QLatin1String(style->colour)));
    cancel->setVisible(style->running);
    open->setVisible(style->finished);
    folder->setVisible(style->finished);
    new_button->setVisible(style->finished);
}

QString ProgressPanel::state_colour(const QString &state)
{
    const StateStyle *style = find_state(state);
    return style ? QLatin1String(style->colour) : QString();
}

}  // namespace kelvanta
