#pragma once
// For window tests: the controller's dialogs when a test expects none. Every
// call is recorded, so that the test can see there was none, and answered
// "no" (or cancelled). Header only: the support library itself does not link
// the widgets.

#include "ui/operation_dialogs.h"

#include <QStringList>

namespace kelvanta::test {

class NoDialogs final : public OperationDialogs {
public:
    QStringList calls;

    QString save_file_name(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        calls << caption;
        return {};
    }
    QString existing_folder(QWidget *, const QString &caption, const QString &) override
    {
        calls << caption;
        return {};
    }
    bool question(QWidget *, const QString &title, const QString &) override
    {
        calls << title;
        return false;
    }
    void warning(QWidget *, const QString &title, const QString &) override { calls << title; }
    std::optional<ExistingOutputs> existing_outputs(QWidget *, const QString &title, const QString &) override
    {
        calls << title;
        return std::nullopt;
    }
};

}  // namespace kelvanta::test
