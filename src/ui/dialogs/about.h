#pragma once
// AboutDialog shows the application's identity: logo, name, version, slogan,
// a description, the publisher's contact links and the rights line. The main
// window opens it modally from its sidebar and owns it while it runs; it
// follows language changes like every other window.

#include <QDialog>
#include <QString>

class QEvent;
class QLabel;
class QPushButton;

namespace kelvanta {

class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(AboutDialog)

    // The rights line: the configured holder and year, then our sentence in
    // the installed language.
    static QString rights_text();

    QLabel *logo = nullptr;
    QLabel *product = nullptr;
    QLabel *version = nullptr;
    QLabel *slogan = nullptr;
    QLabel *description = nullptr;
    QLabel *contact = nullptr;
    QLabel *rights = nullptr;
    QPushButton *close_button = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate_ui();
    QString _contact_html() const;
};

}  // namespace kelvanta
