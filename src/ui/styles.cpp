#include "ui/styles.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace kelvanta {

const QString APP_QSS = QStringLiteral(R"QSS(* { font-family: "Segoe UI"; font-size: 13px; color: #172033; }
QMainWindow, QWidget#appRoot { background: #f4f6fa; }
QFrame#sidebar { background: #172033; border: 0; }
QFrame#topbar { background: #ffffff; border-bottom: 1px solid #dfe4ec; }
QLabel#brand { color: #ffffff; font-size: 19px; font-weight: 750; }
QLabel#sidebarMuted { color: #aeb8cc; }
QLabel#pageTitle { font-size: 23px; font-weight: 750; color: #172033; }
QLabel#heroTitle { font-size: 28px; font-weight: 750; color: #172033; }
QLabel#sectionTitle { font-size: 16px; font-weight: 700; color: #172033; }
QLabel#muted { color: #68758d; }
QLabel#eyebrow { color: #087f75; font-size: 11px; font-weight: 750; }
QFrame[card="true"] { background: #ffffff; border: 1px solid #dfe4ec; border-radius: 14px; }
QFrame[soft="true"] { background: #eef7f6; border: 1px solid #c9e8e4; border-radius: 12px; }
QPushButton { min-height: 22px; padding: 8px 14px; border-radius: 8px; border: 1px solid #cfd6e2; background: #ffffff; color: #253047; font-weight: 600; }
QPushButton:hover { border-color: #07978a; background: #f2fbfa; }
QPushButton:pressed { background: #dff4f1; }
QPushButton:disabled { color: #9ca6b8; background: #eef1f5; border-color: #e1e5eb; }
QPushButton[primary="true"] { color: #ffffff; background: #087f75; border-color: #087f75; font-weight: 700; }
QPushButton[primary="true"]:hover { background: #076d65; border-color: #076d65; }
QPushButton[primary="true"]:disabled { color: #8e9aad; background: #dfe4ea; border-color: #dfe4ea; }
QPushButton[danger="true"] { color: #b5364a; background: #fff7f8; border-color: #f1c9d0; }
QPushButton[ghost="true"] { background: transparent; border-color: transparent; }
QPushButton[nav="true"] { color: #bfc8d8; text-align: left; border: 0; background: transparent; padding: 10px 13px; border-radius: 8px; }
QPushButton[nav="true"]:hover { color: #ffffff; background: #222f47; }
QPushButton[nav="true"]:checked { color: #ffffff; background: #087f75; }
QFrame[toolCard="true"] { background: #ffffff; border: 1px solid #dfe4ec; border-radius: 14px; }
QFrame[toolCard="true"]:hover { border-color: #07978a; background: #f5fbfa; }
QFrame[toolCard="true"]:disabled { background: #eef1f5; border-color: #e1e5eb; }
QLabel#toolCardTitle { font-size: 15px; font-weight: 700; color: #172033; }
QLineEdit, QComboBox, QSpinBox { background: #ffffff; border: 1px solid #cfd6e2; border-radius: 8px; padding: 9px 11px; selection-background-color: #087f75; }
QLineEdit:focus, QComboBox:focus, QSpinBox:focus { border: 2px solid #087f75; padding: 8px 10px; }
QLineEdit[error="true"] { border: 2px solid #c7465a; background: #fff8f9; }
QRadioButton, QCheckBox { spacing: 8px; }
QListWidget { background: transparent; border: 0; outline: 0; }
QListWidget::item { background: #ffffff; border: 1px solid #dfe4ec; border-radius: 10px; padding: 10px; margin: 3px; }
QListWidget::item:selected { background: #e7f5f3; border-color: #087f75; color: #172033; }
QScrollArea { background: transparent; border: 0; }
QScrollArea > QWidget > QWidget { background: transparent; }
QProgressBar { background: #e4e9f0; border: 0; border-radius: 5px; min-height: 9px; max-height: 9px; }
QProgressBar::chunk { background: #087f75; border-radius: 5px; }
QToolTip { color: #ffffff; background: #172033; border: 0; padding: 6px; }
QSlider::groove:horizontal { background: #e4e9f0; height: 6px; border-radius: 3px; }
QSlider::handle:horizontal { background: #087f75; width: 16px; height: 16px; margin: -5px 0; border-radius: 8px; }
QSlider::sub-page:horizontal { background: #087f75; border-radius: 3px; }
QTabWidget::pane { border: 1px solid #dfe4ec; border-radius: 8px; background: #ffffff; }
QTabBar::tab { padding: 8px 16px; border: 1px solid #dfe4ec; border-bottom: 0; border-radius: 8px 8px 0 0; background: #f4f6fa; margin-right: 2px; }
QTabBar::tab:selected { background: #ffffff; color: #087f75; font-weight: 700; }
)QSS");

bool load_application_fonts()
{
    const QString family = QStringLiteral("Segoe UI");
    if (QFontDatabase::families().contains(family))
        return true;

    QString windows = qEnvironmentVariable("WINDIR");
    if (windows.isEmpty())
        windows = QStringLiteral("C:\\Windows");
    const QDir fonts(QDir(windows).filePath(QStringLiteral("Fonts")));
    for (const QString &candidate : {QStringLiteral("segoeui.ttf"), QStringLiteral("segoeuil.ttf")}) {
        const QString path = fonts.filePath(candidate);
        if (QFileInfo(path).isFile() && QFontDatabase::addApplicationFont(path) >= 0)
            return true;
    }
    // Without it, steer Qt's fallback towards sans faces of similar width: the
    // usual default (DejaVu Sans on Linux) is wide enough to clip the sidebar
    // brand and the tool cards' lines.
    QFont::insertSubstitutions(family, {QStringLiteral("Selawik"), QStringLiteral("Noto Sans"),
                                        QStringLiteral("Open Sans"), QStringLiteral("Liberation Sans"),
                                        QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                                        QStringLiteral("Helvetica")});
    return false;
}

}  // namespace kelvanta
