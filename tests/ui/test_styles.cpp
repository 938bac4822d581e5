#include "ui/styles.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvanta;

namespace {

QColor pixel_at(QWidget *widget, QPoint point)
{
    return widget->grab().toImage().pixelColor(point);
}

// A left-side point of a button that lies inside its border and clear of its text.
QPoint button_background(const QPushButton &button)
{
    return {6, button.height() / 2};
}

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

private:
    QByteArray m_windir;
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
    sidebar.show();

    const QImage image = sidebar.grab().toImage();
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

    if (QFontDatabase::families().contains(QStringLiteral("Segoe UI")))
        QSKIP("this system lists Segoe UI already");
    const QString source = any_system_font_file();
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

QTEST_MAIN(StylesTest)
#include "test_styles.moc"
