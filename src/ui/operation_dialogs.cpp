/*
 * Shows modal Qt dialogs and turns what the user did into plain values: a path, a bool or an
 * optional ExistingOutputs. Each message box goes through the same steps: a static make function
 * builds it, exec() blocks until it is finished, and for questions a static reader derives the
 * answer from the clicked button. Building and reading are separate from exec(), so both work on a
 * box that was never run modally.
 */
#include "ui/operation_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kelvanta {

QString QtOperationDialogs::save_file_name(QWidget *parent, const QString &caption, const QString &initial_path,
                                           const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, initial_path, filter);
}

QString QtOperationDialogs::existing_folder(QWidget *parent, const QString &caption, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

std::unique_ptr<QMessageBox> QtOperationDialogs::make_question_box(QWidget *parent, const QString &title,
                                                                   const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text,
                                             QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QMessageBox> QtOperationDialogs::make_warning_box(QWidget *parent, const QString &title,
                                                                  const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

bool QtOperationDialogs::answered_yes(const QMessageBox &box)
{
    // The null test matters because button() also returns null for a box without a Yes button, and
    // two nulls would compare equal and count as consent.
    return box.clickedButton() != nullptr && box.clickedButton() == box.button(QMessageBox::Yes);
}

bool QtOperationDialogs::question(QWidget *parent, const QString &title, const QString &text)
{
    const auto box = make_question_box(parent, title, text);
    box->exec();
    return answered_yes(*box);
}

void QtOperationDialogs::warning(QWidget *parent, const QString &title, const QString &text)
{
    const auto box = make_warning_box(parent, title, text);
    box->exec();
}

namespace {

// Name of the dynamic property that ties a button to its answer; make_existing_box() writes it and
// existing_answer() reads it.
const char *const kExistingAnswer = "kelvanta_existing";

}  // namespace

std::unique_ptr<QMessageBox> QtOperationDialogs::make_existing_box(QWidget *parent, const QString &title,
                                                                   const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text, QMessageBox::Cancel, parent);
    const auto add = [&box](const char *label, ExistingOutputs answer) {
        // The label arrives as a variable, so the literals are marked with QT_TRANSLATE_NOOP at
        // the calls below; their context must stay identical to this one or the lookup finds no
        // translation.
        QPushButton *const button =
            box->addButton(QCoreApplication::translate("kelvanta::QtOperationDialogs", label), QMessageBox::AcceptRole);
        button->setProperty(kExistingAnswer, int(answer));
        return button;
    };
    add(QT_TRANSLATE_NOOP("kelvanta::QtOperationDialogs", "Reemplazar"), ExistingOutputs::Replace);
    // Keeping both loses nothing: the safe default.
    box->setDefaultButton(add(QT_TRANSLATE_NOOP("kelvanta::QtOperationDialogs", "Conservar ambos"),
                              ExistingOutputs::KeepBoth));
    add(QT_TRANSLATE_NOOP("kelvanta::QtOperationDialogs", "Omitir"), ExistingOutputs::Skip);
    // Cancel is the one button without the property, so Escape ends up as no answer.
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::optional<ExistingOutputs> QtOperationDialogs::existing_answer(const QMessageBox &box)
{
    const QAbstractButton *const clicked = box.clickedButton();
    // Validity is checked before converting, since toInt() on a missing property yields 0, which
    // the cast would pass off as a real choice.
    if (clicked == nullptr || !clicked->property(kExistingAnswer).isValid())
        return std::nullopt;
    return static_cast<ExistingOutputs>(clicked->property(kExistingAnswer).toInt());
}

std::optional<ExistingOutputs> QtOperationDialogs::existing_outputs(QWidget *parent, const QString &title,
                                                                    const QString &text)
{
    const auto box = make_existing_box(parent, title, text);
    box->exec();
    // Read while the box is alive, because it owns its buttons.
    return existing_answer(*box);
}

}  // namespace kelvanta
