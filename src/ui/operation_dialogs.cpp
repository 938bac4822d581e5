#include "ui/operation_dialogs.h"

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

}  // namespace kelvanta
