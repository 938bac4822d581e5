/*
 * Shows the state of a folder walk in two labels and hides itself when neither has anything to
 * say. Each public call stores a flag, a file count and a problem count, then hands over to
 * _retranslate_ui, which builds the texts and the visibility from those three fields alone. A
 * language change can therefore rebuild the texts at any time. The tooltip is set by the calls
 * themselves, since the list of problems is not kept.
 */
#include "ui/widgets/walk_status.h"

#include "ui/widgets/widget_parts.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvanta {

WalkStatus::WalkStatus(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    count_label = make_label(QString(), QStringLiteral("muted"), this);
    count_label->setWordWrap(true);
    problem_label = make_label(QString(), QStringLiteral("warningText"), this);
    problem_label->setWordWrap(true);
    layout->addWidget(count_label);
    layout->addWidget(problem_label);
    // Comes last, because it writes to both labels.
    reset();
}

void WalkStatus::show_count(int files_found)
{
    m_walking = true;
    m_found = files_found;
    m_problems = 0;
    problem_label->setToolTip(QString());
    _retranslate_ui();
}

void WalkStatus::show_result(const ScanResult &result)
{
    m_walking = false;
    m_found = int(result.files.size());
    QStringList lines;
    // Only problems marked as errors are listed and counted; the others leave no trace here.
    for (const ScanProblem &problem : result.problems) {
        if (problem.error)
            lines.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(problem.path), problem.reason));
    }
    m_problems = int(lines.size());
    problem_label->setToolTip(lines.join(QLatin1Char('\n')));
    _retranslate_ui();
}

void WalkStatus::reset()
{
    m_walking = false;
    // Minus one means no walk to report on; zero would show the text for an empty folder.
    m_found = -1;
    m_problems = 0;
    problem_label->setToolTip(QString());
    _retranslate_ui();
}

void WalkStatus::_retranslate_ui()
{
    const int found = m_found;
    if (m_walking)
        count_label->setText(tr("%n archivo(s) de audio encontrado(s)…", nullptr, found));
    else if (found == 0)
        count_label->setText(tr("No se encontró ningún archivo de audio en la carpeta."));
    else
        count_label->clear();
    count_label->setVisible(!count_label->text().isEmpty());

    const int problems = m_problems;
    if (problems > 0)
        problem_label->setText(tr("No se pudieron leer %n elemento(s) de la carpeta; se pasaron por alto.", nullptr,
                                  problems));
    else
        problem_label->clear();
    problem_label->setVisible(problems > 0);
    setVisible(m_walking || found == 0 || problems > 0);
}

void WalkStatus::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate_ui();
    QWidget::changeEvent(event);
}

}  // namespace kelvanta
