#pragma once
// AboutDialog shows the application's identity: logo, name, version, slogan,
// a description, the publisher's contact links and the rights line. The main
// window opens it modally from its sidebar and owns it while it runs.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace kelvanta {

class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    // Texts follow `language`; without one, the language selector of the
    // parent (a QComboBox named "language" below it, whose item data are codes);
    // without that, the stored language.
    explicit AboutDialog(QWidget *parent = nullptr, const QString &language = {});
    Q_DISABLE_COPY_MOVE(AboutDialog)

    const QString &language() const { return m_language; }

    QLabel *logo = nullptr;
    QLabel *product = nullptr;
    QLabel *version = nullptr;
    QLabel *slogan = nullptr;
    QLabel *description = nullptr;
    QLabel *contact = nullptr;
    QLabel *rights = nullptr;
    QPushButton *close_button = nullptr;

private:
    static QString _choose_language(QWidget *parent, const QString &language);

    QString m_language;
};

}  // namespace kelvanta
