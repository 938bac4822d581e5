#include "ui/build_config.h"
#include "ui/dialogs/about.h"
#include "ui/i18n.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace kelvanta;

class AboutDialogTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void spanish_texts_are_the_sources();
    void contact_block_is_clickable_and_keeps_the_configured_addresses();
    void layout_and_logo();
    void close_button_accepts();
};

void AboutDialogTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    save_language(QStringLiteral("es"));
    apply_language(QStringLiteral("es"));
}

void AboutDialogTest::spanish_texts_are_the_sources()
{
    AboutDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Acerca de Kelvanta Audio"));
    QCOMPARE(dialog.product->text(), QStringLiteral("Kelvanta Audio"));
    QCOMPARE(dialog.version->text(), QStringLiteral("Versión 1.0.0"));
    QCOMPARE(dialog.slogan->text(), QStringLiteral("Edita y transforma tu audio sin complicaciones."));
    QCOMPARE(dialog.description->text(),
             QStringLiteral("Una aplicación de escritorio para convertir, recortar, unir y procesar archivos de audio."));
    QCOMPARE(dialog.close_button->text(), QStringLiteral("Cerrar"));
    // The configured line is the Spanish one: rebuilt around the holder, it
    // must come out exactly as configured.
    QCOMPARE(dialog.rights->text(), QString::fromUtf8(KELVANTA_RIGHTS_LINE));
    const QString html = dialog.contact->text();
    for (const char *heading : {"<b>Sitio web</b>", "<b>Soporte</b>", "<b>Donaciones</b>"})
        QVERIFY2(html.contains(QString::fromUtf8(heading)), heading);
    QVERIFY2(!html.contains(QLatin1String("Website")), qPrintable(html));
    QVERIFY(html.contains(QLatin1String(">Apoyar Kelvanta</a>")));
}

void AboutDialogTest::contact_block_is_clickable_and_keeps_the_configured_addresses()
{
    AboutDialog dialog;
    const QString html = dialog.contact->text();
    QCOMPARE(dialog.contact->textFormat(), Qt::RichText);
    QCOMPARE(dialog.contact->textInteractionFlags(), Qt::TextBrowserInteraction);
    QVERIFY(dialog.contact->openExternalLinks());
    const QString website = QString::fromUtf8(KELVANTA_CONTACT_WEBSITE).toHtmlEscaped();
    const QString email = QString::fromUtf8(KELVANTA_CONTACT_EMAIL).toHtmlEscaped();
    const QString donations = QString::fromUtf8(KELVANTA_CONTACT_DONATIONS).toHtmlEscaped();
    QVERIFY2(html.contains(QStringLiteral("<a href=\"%1\">%1</a>").arg(website)), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(email)), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("<a href=\"%1\">").arg(donations)), qPrintable(html));
    QCOMPARE(html.count(QLatin1String("<a href=")), 3);
    QCOMPARE(dialog.rights->objectName(), QStringLiteral("muted"));
}

void AboutDialogTest::layout_and_logo()
{
    AboutDialog dialog;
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
    AboutDialog dialog;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    dialog.close_button->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(AboutDialogTest)
#include "test_about_dialog.moc"
