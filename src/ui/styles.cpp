#include "ui/styles.h"

#include "ui/app_info.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QVariant>

namespace kelvanta {

namespace {

// Sets OWN_PROPERTY on every widget as Qt polishes it, before the style sheet
// is matched against it. A style sheet on the application (or on any
// ancestor) reaches every widget below it, child windows included, so
// without the mark the file dialogs and message boxes opened from a page
// would take the page's look. A widget polished before it was moved (Qt
// polishes some scroll bars before placing them; a page may be polished
// before it goes into its scroll area) is marked and polished again, since
// both its mark and the rules that name its parents may have changed.
class OwnWidgetMarker final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Wheel && scrolls_page_instead(widget)) {
            // A wheel turned while the pointer crosses a choice on its way
            // down a page scrolls the page: it never changes the choice.
            QAbstractScrollArea *area = nullptr;
            for (QWidget *parent = widget->parentWidget(); parent && !area; parent = parent->parentWidget())
                area = qobject_cast<QAbstractScrollArea *>(parent);
            if (area)
                QCoreApplication::sendEvent(area->viewport(), event);
            return true;
        }
        if (event->type() == QEvent::Polish) {
            widget->setProperty(OWN_PROPERTY, is_own_widget(widget));
            mark_ancestors(widget);
            // Focused by a click or Tab, not by the wheel (see above).
            if (qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget))
                widget->setFocusPolicy(Qt::StrongFocus);
        } else if (event->type() == QEvent::ParentChange) {
            mark_ancestors(widget);
            remark(widget, true);
        }
        return false;
    }

private:
    // A combo box or spin box the user has not gone into, on a page that
    // scrolls: the wheel belongs to the page.
    static bool scrolls_page_instead(QWidget *widget)
    {
        if (widget->hasFocus() || !(qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)))
            return false;
        for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (qobject_cast<QScrollArea *>(parent))
                return true;
        }
        return false;
    }

    // Rules such as "QScrollArea[own] > QWidget > QWidget" read the mark of
    // parents, which Qt may polish after their children (a page is polished
    // as it enters its scroll area, before the scroll area is).
    static void mark_ancestors(QWidget *widget)
    {
        for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (!parent->property(OWN_PROPERTY).isValid())
                parent->setProperty(OWN_PROPERTY, is_own_widget(parent));
        }
    }

    static void remark(QWidget *widget, bool moved)
    {
        // A widget not polished yet is marked by its Polish event, but some of
        // its children may have been polished already.
        const QVariant marked = widget->property(OWN_PROPERTY);
        const bool own = is_own_widget(widget);
        if (marked.isValid() && (moved || marked.toBool() != own)) {
            widget->setProperty(OWN_PROPERTY, own);
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
        }
        for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            remark(child, false);
    }
};

const QString MARKER_NAME = QStringLiteral("kelvantaOwnWidgetMarker");

}  // namespace

const QString APP_QSS = QStringLiteral(R"QSS(*[own="true"] { font-family: "Segoe UI"; font-size: 13px; color: #172033; }
QMainWindow[own="true"], QWidget#appRoot[own="true"] { background: #f4f6fa; }
QFrame#sidebar[own="true"] { background: #172033; border: 0; }
QFrame#topbar[own="true"] { background: #ffffff; border-bottom: 1px solid #dfe4ec; }
QLabel#brand[own="true"] { color: #ffffff; font-size: 19px; font-weight: 750; }
QLabel#sidebarMuted[own="true"] { color: #aeb8cc; }
QLabel#pageTitle[own="true"] { font-size: 23px; font-weight: 750; color: #172033; }
QLabel#heroTitle[own="true"] { font-size: 28px; font-weight: 750; color: #172033; }
QLabel#sectionTitle[own="true"] { font-size: 16px; font-weight: 700; color: #172033; }
QLabel#muted[own="true"] { color: #68758d; }
QLabel#warningText[own="true"] { color: #b5364a; }
QLabel#eyebrow[own="true"] { color: #087f75; font-size: 11px; font-weight: 750; }
QFrame[own="true"][card="true"] { background: #ffffff; border: 1px solid #dfe4ec; border-radius: 14px; }
QFrame[own="true"][soft="true"] { background: #eef7f6; border: 1px solid #c9e8e4; border-radius: 12px; }
QFrame[own="true"][notice="true"] { background: #fff8ec; border: 1px solid #efd5a2; border-radius: 12px; }
QLabel#noticeTitle[own="true"] { font-size: 15px; font-weight: 700; color: #8a5a12; }
QDialog#aboutDialog[own="true"] { background: #ffffff; }
QPushButton[own="true"] { min-height: 22px; padding: 8px 14px; border-radius: 8px; border: 1px solid #cfd6e2; background: #ffffff; color: #253047; font-weight: 600; }
QPushButton[own="true"]:hover { border-color: #07978a; background: #f2fbfa; }
QPushButton[own="true"]:pressed { background: #dff4f1; }
QPushButton[own="true"]:disabled { color: #9ca6b8; background: #eef1f5; border-color: #e1e5eb; }
QPushButton[own="true"][primary="true"] { color: #ffffff; background: #087f75; border-color: #087f75; font-weight: 700; }
QPushButton[own="true"][primary="true"]:hover { background: #076d65; border-color: #076d65; }
QPushButton[own="true"][primary="true"]:disabled { color: #8e9aad; background: #dfe4ea; border-color: #dfe4ea; }
QPushButton[own="true"][danger="true"] { color: #b5364a; background: #fff7f8; border-color: #f1c9d0; }
QPushButton[own="true"][ghost="true"] { background: transparent; border-color: transparent; }
QPushButton[own="true"][nav="true"] { color: #bfc8d8; text-align: left; border: 0; outline: none; background: transparent; padding: 10px 13px; border-radius: 8px; }
QPushButton[own="true"][nav="true"]:hover { color: #ffffff; background: #222f47; }
QPushButton[own="true"][nav="true"]:checked { color: #ffffff; background: #087f75; }
QPushButton[own="true"][nav="true"]:focus { border: 2px solid #7fd8cd; padding: 8px 11px; }
QFrame[own="true"][toolCard="true"] { background: #ffffff; border: 1px solid #dfe4ec; border-radius: 14px; }
QFrame[own="true"][toolCard="true"]:hover { border-color: #07978a; background: #f5fbfa; }
QFrame[own="true"][toolCard="true"]:disabled { background: #eef1f5; border-color: #e1e5eb; }
QLabel#toolCardTitle[own="true"] { font-size: 15px; font-weight: 700; color: #172033; }
QLineEdit[own="true"], QComboBox[own="true"], QAbstractSpinBox[own="true"] { background: #ffffff; border: 1px solid #cfd6e2; border-radius: 8px; padding: 9px 11px; selection-background-color: #087f75; }
QLineEdit[own="true"]:focus, QComboBox[own="true"]:focus, QAbstractSpinBox[own="true"]:focus { border: 2px solid #087f75; padding: 8px 10px; }
QAbstractSpinBox[own="true"] { padding-right: 28px; }
QAbstractSpinBox[own="true"]:focus { padding-right: 27px; }
QAbstractSpinBox[own="true"]::up-button, QAbstractSpinBox[own="true"]::down-button { subcontrol-origin: padding; width: 24px; border: 0; background: transparent; }
QAbstractSpinBox[own="true"]::up-button { subcontrol-position: top right; }
QAbstractSpinBox[own="true"]::down-button { subcontrol-position: bottom right; }
QAbstractSpinBox[own="true"]::up-button:hover, QAbstractSpinBox[own="true"]::down-button:hover { background: #eef7f6; }
QAbstractSpinBox[own="true"]::up-arrow { image: url(kelvanta:spin-up.svg); width: 10px; height: 10px; }
QAbstractSpinBox[own="true"]::down-arrow { image: url(kelvanta:combo-arrow.svg); width: 10px; height: 10px; }
QAbstractSpinBox[own="true"]::up-arrow:disabled, QAbstractSpinBox[own="true"]::up-arrow:off { image: url(kelvanta:spin-up-disabled.svg); }
QAbstractSpinBox[own="true"]::down-arrow:disabled, QAbstractSpinBox[own="true"]::down-arrow:off { image: url(kelvanta:combo-arrow-disabled.svg); }
QComboBox[own="true"] { padding-right: 32px; combobox-popup: 0; }
QComboBox[own="true"]:focus { padding-right: 31px; }
QComboBox[own="true"]::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 30px; border: 0; background: transparent; }
QComboBox[own="true"]::down-arrow { image: url(kelvanta:combo-arrow.svg); width: 12px; height: 12px; }
QComboBox[own="true"]::down-arrow:disabled { image: url(kelvanta:combo-arrow-disabled.svg); }
QLineEdit[own="true"][error="true"] { border: 2px solid #c7465a; background: #fff8f9; }
QLabel#fieldError[own="true"] { color: #b5364a; }
QLabel#fieldNotice[own="true"] { color: #8a5a12; }
QRadioButton[own="true"], QCheckBox[own="true"] { spacing: 8px; }
QListWidget[own="true"] { background: transparent; border: 0; outline: 0; }
QListWidget[own="true"]::item { background: #ffffff; border: 1px solid #dfe4ec; border-radius: 10px; padding: 10px; margin: 3px; }
QListWidget[own="true"]::item:selected { background: #e7f5f3; border-color: #087f75; color: #172033; }
QScrollArea[own="true"] { background: transparent; border: 0; }
QScrollArea[own="true"] > QWidget > QWidget { background: transparent; }
QProgressBar[own="true"] { background: #e4e9f0; border: 0; border-radius: 5px; min-height: 9px; max-height: 9px; }
QProgressBar[own="true"]::chunk { background: #087f75; border-radius: 5px; }
QToolTip[own="true"] { color: #ffffff; background: #172033; border: 0; padding: 6px; }
QSlider[own="true"]::groove:horizontal { background: #e4e9f0; height: 6px; border-radius: 3px; }
QSlider[own="true"]::handle:horizontal { background: #087f75; width: 16px; height: 16px; margin: -5px 0; border-radius: 8px; }
QSlider[own="true"]::sub-page:horizontal { background: #087f75; border-radius: 3px; }
QTabWidget[own="true"]::pane { border: 1px solid #dfe4ec; border-radius: 8px; background: #ffffff; }
QTabBar[own="true"]::tab { padding: 8px 16px; border: 1px solid #dfe4ec; border-bottom: 0; border-radius: 8px 8px 0 0; background: #f4f6fa; margin-right: 2px; }
QTabBar[own="true"]::tab:selected { background: #ffffff; color: #087f75; font-weight: 700; }
)QSS");

const QString LINK_STYLE = QStringLiteral("<style>a { color: #076d65; }</style>");

bool is_own_widget(const QWidget *widget)
{
    // The nearest dialog decides: ours say so, Qt's and the platform's do not.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QDialog *>(w))
            return w->property(OWN_PROPERTY).toBool();
    }
    return widget != nullptr;
}

void apply_application_style()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // The sheet names its images "kelvanta:<file>", found in resources/ beside the executable.
    QDir::setSearchPaths(QStringLiteral("kelvanta"), {resource_path(QString())});
    if (!app->findChild<OwnWidgetMarker *>(MARKER_NAME, Qt::FindDirectChildrenOnly)) {
        auto *marker = new OwnWidgetMarker(app);
        marker->setObjectName(MARKER_NAME);
        app->installEventFilter(marker);
    }
    app->setStyleSheet(APP_QSS);
}

int fit_font_to_width(QLabel *label, int width, int smallest_pixel_size)
{
    label->ensurePolished();
    QFont font = label->font();
    int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const QString text = label->text();
    while (size > smallest_pixel_size && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(--size);
    // A widget's own sheet outranks the application's rule that set the
    // larger size; a font set in code would be replaced at the next polish.
    label->setStyleSheet(QStringLiteral("font-size: %1px;").arg(size));
    return size;
}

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
