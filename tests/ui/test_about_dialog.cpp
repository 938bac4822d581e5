#include "ui/dialogs/about.h"
#include "ui/i18n.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

using namespace kelvanta;

namespace {

// Stands in for the main window: a widget whose language selector is a
// combo box named "language" with codes as item data.
struct FakeWindow {
    QWidget window;
    QComboBox *language = nullptr;

    explicit FakeWindow(const QString &selected)
    {
        auto *layout = new QVBoxLayout(&window);
        auto *bar = new QWidget(&window);
        layout->addWidget(bar);
        language = new QComboBox(bar);
        language->setObjectName(QStringLiteral("language"));
        for (const LanguageEntry &entry : LANGUAGES)
            language->addItem(entry.display_name, entry.code);
        language->setCurrentIndex(language->findData(selected));
    }
};

}  // namespace

class AboutDialogTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void texts_follow_the_chosen_language_data();
    void texts_follow_the_chosen_language();
    void language_choice_order_data();
    void language_choice_order();
    void contact_block_is_clickable_and_untranslated();
    void layout_and_logo();
    void close_button_accepts();
};

void AboutDialogTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void AboutDialogTest::init()
{
    save_language(QStringLiteral("es"));
}

void AboutDialogTest::texts_follow_the_chosen_language_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("slogan");
    QTest::addColumn<QString>("close");
    QTest::newRow("es") << "es" << "Acerca de Kelvanta Audio" << "Versión 1.0.0"
                        << "Edita y transforma tu audio sin complicaciones." << "Cerrar";
    QTest::newRow("en") << "en" << "About Kelvanta Audio" << "Version 1.0.0"
                        << "Edit and transform your audio without the hassle." << "Close";
    QTest::newRow("pt") << "pt" << "Sobre o Kelvanta Audio" << "Versão 1.0.0"
                        << "Edite e transforme seu áudio sem complicações."
                        << translate(QStringLiteral("Cerrar"), QStringLiteral("pt"));
}

void AboutDialogTest::texts_follow_the_chosen_language()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, version);
    QFETCH(QString, slogan);
    QFETCH(QString, close);

    FakeWindow parent(language);
    AboutDialog dialog(&parent.window);
    QCOMPARE(dialog.language(), language);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.product->text(), QStringLiteral("Kelvanta Audio"));
    QCOMPARE(dialog.version->text(), version);
    QCOMPARE(dialog.slogan->text(), slogan);
    QCOMPARE(dialog.close_button->text(), close);
    QCOMPARE(dialog.description->text(),
             translate(QStringLiteral("Una aplicación de escritorio para convertir, recortar, unir y procesar "
                                      "archivos de audio."),
                       language));
    if (language != QLatin1String("es"))
        QVERIFY(!dialog.description->text().startsWith(QLatin1String("Una aplicación")));
}

void AboutDialogTest::language_choice_order_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selector");  // empty: parent without a selector
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("with_parent");
    QTest::addColumn<QString>("expected");
    QTest::newRow("argument wins over the selector") << "es" << "en" << "pt" << true << "pt";
    QTest::newRow("selector wins over the stored language") << "pt" << "en" << "" << true << "en";
    QTest::newRow("parent without selector: stored") << "en" << "" << "" << true << "en";
    QTest::newRow("no parent: stored") << "pt" << "" << "" << false << "pt";
}

void AboutDialogTest::language_choice_order()
{
    QFETCH(QString, stored);
    QFETCH(QString, selector);
    QFETCH(QString, argument);
    QFETCH(bool, with_parent);
    QFETCH(QString, expected);

    save_language(stored);
    FakeWindow with_selector(selector.isEmpty() ? QStringLiteral("es") : selector);
    QWidget plain;
    QWidget *parent = !with_parent ? nullptr : selector.isEmpty() ? &plain : &with_selector.window;
    AboutDialog dialog(parent, argument);
    QCOMPARE(dialog.language(), expected);
    QCOMPARE(dialog.windowTitle(), translate(QStringLiteral("Acerca de Kelvanta Audio"), expected));
}

void AboutDialogTest::contact_block_is_clickable_and_untranslated()
{
    AboutDialog dialog(nullptr, QStringLiteral("en"));
    const QString html = dialog.contact->text();
    QCOMPARE(dialog.contact->textFormat(), Qt::RichText);
    QCOMPARE(dialog.contact->textInteractionFlags(), Qt::TextBrowserInteraction);
    QVERIFY(dialog.contact->openExternalLinks());
    for (const char *heading : {"<b>Website</b>", "<b>Support</b>", "<b>Donations</b>"})
        QVERIFY2(html.contains(QLatin1String(heading)), heading);
    QVERIFY(html.contains(QLatin1String("href=\"mailto:")));
    QVERIFY(html.contains(QLatin1String(">Apoyar Kelvanta</a>")));
    QCOMPARE(html.count(QLatin1String("<a href=")), 3);
    QVERIFY(!dialog.rights->text().isEmpty());
    QCOMPARE(dialog.rights->objectName(), QStringLiteral("muted"));
}

void AboutDialogTest::layout_and_logo()
{
    AboutDialog dialog(nullptr, QStringLiteral("es"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.minimumWidth(), 440);
    QCOMPARE(dialog.maximumWidth(), 440);
    QCOMPARE(dialog.product->objectName(), QStringLiteral("pageTitle"));
    QCOMPARE(dialog.slogan->objectName(), QStringLiteral("sectionTitle"));
    QVERIFY(dialog.slogan->wordWrap());
    QCOMPARE(dialog.close_button->property("primary").toBool(), true);

    // The build copies the logo next to the executable; it is shown as a
    // 58-pixel silhouette in the ink colour.
    const QPixmap logo = dialog.logo->pixmap();
    QVERIFY2(!logo.isNull(), "logo missing: is resources/ beside the test executable?");
    QCOMPARE(logo.size(), QSize(58, 58));
    const QImage image = logo.toImage();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                ++drawn;
                QCOMPARE(pixel.rgb(), QColor(QStringLiteral("#172033")).rgb());
            }
        }
    }
    QVERIFY2(drawn > 58 * 58 / 10, "the logo draws almost nothing");
}

void AboutDialogTest::close_button_accepts()
{
    AboutDialog dialog(nullptr, QStringLiteral("es"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    dialog.close_button->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(AboutDialogTest)
#include "test_about_dialog.moc"
