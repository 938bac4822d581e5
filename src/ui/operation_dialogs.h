#pragma once
// The dialogs the operation controller opens, behind a provider that tests
// replace, and the real ones.

#include "core/base/models.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace kelvanta {

// The dialogs the request handlers open, always with the window as parent.
// Texts are passed as they are shown: never translated.
class OperationDialogs {
public:
    OperationDialogs() = default;
    virtual ~OperationDialogs() = default;
    Q_DISABLE_COPY_MOVE(OperationDialogs)

    // Save-file dialog; empty when cancelled.
    virtual QString save_file_name(QWidget *parent, const QString &caption, const QString &initial_path,
                                   const QString &filter) = 0;
    // Choose-folder dialog opening at `start`; empty when cancelled.
    virtual QString existing_folder(QWidget *parent, const QString &caption, const QString &start) = 0;
    // Yes/No question, No by default; true only for Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text) = 0;
    // Warning box with one OK button.
    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
    // What to do with outputs whose names existing files have: Replace,
    // KeepBoth or Skip; nothing when cancelled (Refuse is never answered).
    virtual std::optional<ExistingOutputs> existing_outputs(QWidget *parent, const QString &title,
                                                            const QString &text) = 0;
};

// The real dialogs: QFileDialog and QMessageBox with Qt's default options.
class QtOperationDialogs final : public OperationDialogs {
public:
    QtOperationDialogs() = default;

    QString save_file_name(QWidget *parent, const QString &caption, const QString &initial_path,
                           const QString &filter) override;
    QString existing_folder(QWidget *parent, const QString &caption, const QString &start) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    void warning(QWidget *parent, const QString &title, const QString &text) override;
    std::optional<ExistingOutputs> existing_outputs(QWidget *parent, const QString &title,
                                                    const QString &text) override;

    // The box existing_outputs() shows, built but not shown, and its answer
    // once finished (Escape and closing it cancel).
    static std::unique_ptr<QMessageBox> make_existing_box(QWidget *parent, const QString &title,
                                                          const QString &text);
    static std::optional<ExistingOutputs> existing_answer(const QMessageBox &box);
    // The boxes as question() and warning() show them, built but not shown.
    static std::unique_ptr<QMessageBox> make_question_box(QWidget *parent, const QString &title,
                                                          const QString &text);
    static std::unique_ptr<QMessageBox> make_warning_box(QWidget *parent, const QString &title,
                                                         const QString &text);
    // Whether a finished question box was answered with Yes (No, Escape and
    // closing the box all count as no).
    static bool answered_yes(const QMessageBox &box);
};

}  // namespace kelvanta
