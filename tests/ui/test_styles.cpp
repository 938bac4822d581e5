/*
 * Renders styled widgets to images and compares single pixels with expected colours, then checks
 * font loading from a temporary Windows folder and how the mouse wheel is shared between a page
 * and the fields on it. The application style is applied once before the first test, so each
 * widget built later is drawn with it. The font test redirects the WINDIR variable, which belongs
 * to the whole process, so the value found at the start is kept and put back after each test or
 * data row. Data functions fill the rows that the function of the same name then reads.
 */
#include "ui/styles.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvanta;

namespace {

// grab() lays the widget out and paints it into a pixmap, so a widget that was not shown can be
// sampled too. The point is used directly as an image pixel, which equals widget coordinates at a
// device pixel ratio of 1.
QColor pixel_at(QWidget *widget, QPoint point)
{
    return widget->grab().toImage().pixelColor(point);
}

// A left-side point of a button that lies inside its border and clear of its text.
QPoint button_background(const QPushButton &button)
{
    // For the 120 by 40 button of the colour test this is (6, 20).
    return {6, button.height() / 2};
}

// Gives the first font file that exists, or an empty string when there is none; the font test then
// skips the rows that need a real font.
QString any_system_font_file()
{
    for (const char *path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"}) {
        if (QFile::exists(QLatin1String(path)))
            return QLatin1String(path);
    }
    return {};
}

}  // namespace

class StylesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void style_classes_take_effect_data();
    void style_classes_take_effect();
    void nav_entry_of_current_section_is_teal();
    void fonts_from_windows_folder_data();
    void fonts_from_windows_folder();
    void wheel_over_a_choice_scrolls_the_page_data();
    void wheel_over_a_choice_scrolls_the_page();

private:
    QByteArray m_windir;
    // Tells an unset variable from an empty one: qgetenv() gives an empty array for both, and
    // cleanup() must unset the first instead of setting it to nothing.
    bool m_had_windir = false;
};

void StylesTest::initTestCase()
{
    m_had_windir = qEnvironmentVariableIsSet("WINDIR");
    m_windir = qgetenv("WINDIR");
    apply_application_style();
}

void StylesTest::cleanup()
{
    // Runs after each data row, also a failed or skipped one, so WINDIR does not stay pointed at a
    // temporary folder that is already deleted.
    if (m_had_windir)
        qputenv("WINDIR", m_windir);
    else
        qunsetenv("WINDIR");
}

void StylesTest::style_classes_take_effect_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("colour");
    // An empty property name means that none is set on the button. Colours are written as
    // QColor::name() returns them: a hash and six lower-case hex digits.
    QTest::newRow("plain button") << QByteArray() << true << "#ffffff";
    QTest::newRow("plain disabled button") << QByteArray() << false << "#eef1f5";
    QTest::newRow("primary button") << QByteArrayLiteral("primary") << true << "#087f75";
    // The primary disabled rule comes after the plain disabled one and wins.
    QTest::newRow("primary disabled button") << QByteArrayLiteral("primary") << false << "#dfe4ea";
    QTest::newRow("danger button") << QByteArrayLiteral("danger") << true << "#fff7f8";
}

void StylesTest::style_classes_take_effect()
{
    QFETCH(QByteArray, property);
    QFETCH(bool, enabled);
    QFETCH(QString, colour);
    QPushButton button(QStringLiteral("Go"));
    // Set before the first painting: style sheet rules on a property are matched when the widget
    // is polished, and a later change would need a new polish to show.
    if (!property.isEmpty())
        button.setProperty(property.constData(), true);
    button.setEnabled(enabled);
    button.resize(120, 40);
    QCOMPARE(pixel_at(&button, button_background(button)).name(), colour);
}

void StylesTest::nav_entry_of_current_section_is_teal()
{
    QFrame sidebar;
    sidebar.setObjectName(QStringLiteral("sidebar"));
    auto *layout = new QHBoxLayout(&sidebar);
    auto *current = new QPushButton(QStringLiteral("Inicio"), &sidebar);
    auto *other = new QPushButton(QStringLiteral("Metadatos"), &sidebar);
    for (QPushButton *button : {current, other}) {
        button->setProperty("nav", true);
        button->setCheckable(true);
        layout->addWidget(button);
    }
    current->setChecked(true);
    sidebar.resize(300, 60);
    // Showing the frame runs its layout. Before that, geometry() of the two buttons would not hold
    // their final places and the sampled points would be wrong.
    sidebar.show();

    const QImage image = sidebar.grab().toImage();
    // geometry() is in the sidebar's coordinates, the same as the grabbed image, so adding 4
    // pixels and half the button's height lands just inside its left edge.
    const QPoint inside_current = current->geometry().topLeft() + QPoint(4, current->height() / 2);
    const QPoint inside_other = other->geometry().topLeft() + QPoint(4, other->height() / 2);
    QCOMPARE(image.pixelColor(inside_current).name(), QStringLiteral("#087f75"));
    // An unchecked entry is transparent over the navy sidebar.
    QCOMPARE(image.pixelColor(inside_other).name(), QStringLiteral("#172033"));
}

void StylesTest::fonts_from_windows_folder_data()
{
    QTest::addColumn<QStringList>("real_fonts");     // file names holding a real font
    QTest::addColumn<QStringList>("broken_files");   // file names holding garbage
    QTest::addColumn<QStringList>("folders");        // directories named like a candidate
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty font folder") << QStringList{} << QStringList{} << QStringList{} << false;
    QTest::newRow("only the light face") << QStringList{QStringLiteral("segoeuil.ttf")} << QStringList{}
                                         << QStringList{} << true;
    // A file that exists but does not load must not end the search: the light face after it still
    // makes the result true.
    QTest::newRow("broken regular face, good light face")
        << QStringList{QStringLiteral("segoeuil.ttf")} << QStringList{QStringLiteral("segoeui.ttf")} << QStringList{}
        << true;
    QTest::newRow("broken regular face only") << QStringList{} << QStringList{QStringLiteral("segoeui.ttf")}
                                              << QStringList{} << false;
    QTest::newRow("candidate name is a folder") << QStringList{} << QStringList{}
                                                << QStringList{QStringLiteral("segoeui.ttf")} << false;
    QTest::newRow("other font names are ignored") << QStringList{QStringLiteral("arial.ttf")} << QStringList{}
                                                  << QStringList{} << false;
}

void StylesTest::fonts_from_windows_folder()
{
    QFETCH(QStringList, real_fonts);
    QFETCH(QStringList, broken_files);
    QFETCH(QStringList, folders);
    QFETCH(bool, expected);

    // The rows expect an answer that depends on the temporary folder alone, which cannot be told
    // apart once the family is installed.
    if (QFontDatabase::families().contains(QStringLiteral("Segoe UI")))
        QSKIP("this system lists Segoe UI already");
    const QString source = any_system_font_file();
    // Rows without a real font need no source file, so they still run on a system that has neither
    // of the two.
    if (!real_fonts.isEmpty() && source.isEmpty())
        QSKIP("no font file to copy on this system");

    QTemporaryDir windows;
    QVERIFY(windows.isValid());
    QDir fonts(windows.path());
    QVERIFY(fonts.mkdir(QStringLiteral("Fonts")));
    QVERIFY(fonts.cd(QStringLiteral("Fonts")));
    for (const QString &name : real_fonts)
        QVERIFY(QFile::copy(source, fonts.filePath(name)));
    for (const QString &name : broken_files) {
        QFile file(fonts.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a font at all");
    }
    for (const QString &name : folders)
        QVERIFY(fonts.mkdir(name));

    qputenv("WINDIR", windows.path().toLocal8Bit());
    QCOMPARE(load_application_fonts(), expected);
}

void StylesTest::wheel_over_a_choice_scrolls_the_page_data()
{
    QTest::addColumn<bool>("spin");  // a spin box rather than a combo box
    QTest::newRow("combo box") << false;
    QTest::newRow("spin box") << true;
}

void StylesTest::wheel_over_a_choice_scrolls_the_page()
{
    QFETCH(bool, spin);
    QScrollArea area;
    area.setWidgetResizable(true);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addSpacing(300);
    QWidget *field = nullptr;
    if (spin) {
        auto *box = new QSpinBox(page);
        // The value starts in the middle of its range, as the combo box does with index 1 of 0 to
        // 2, so a wheel turn in either direction has room to change it.
        box->setRange(0, 10);
        box->setValue(5);
        field = box;
    } else {
        auto *box = new QComboBox(page);
        box->addItems({QStringLiteral("MP3"), QStringLiteral("FLAC"), QStringLiteral("OPUS")});
        box->setCurrentIndex(1);
        field = box;
    }
    layout->addWidget(field);
    // With 300 pixels above the field and 2000 below it, the page is far taller than the 400 pixel
    // area and can still scroll down when the wheel turns.
    layout->addSpacing(2000);
    area.setWidget(page);
    area.resize(400, 400);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.ensureWidgetVisible(field);
    area.setFocus();  // the window gives its only field the focus otherwise
    QTRY_VERIFY(!field->hasFocus());
    const auto value = [&] {
        return spin ? static_cast<QSpinBox *>(field)->value() : static_cast<QComboBox *>(field)->currentIndex();
    };
    const int before = value();
    const auto turn = [&] {
        const QPointF at(field->width() / 2.0, field->height() / 2.0);
        // An angle of -120 is one notch towards the user, which scrolls down. The event goes to
        // the field itself; if the field ignores it, QApplication passes it on to the parents, and
        // so to the scroll area.
        QWheelEvent wheel(at, field->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
    };

    // Passing over it on the way down the page: the page moves, the value stays.
    const int scrolled = area.verticalScrollBar()->value();
    turn();
    QCOMPARE(value(), before);
    QVERIFY(area.verticalScrollBar()->value() > scrolled);
    // Gone into: the wheel is the field's.
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    turn();
    QVERIFY(value() != before);
}

QTEST_MAIN(StylesTest)
#include "test_styles.moc"
