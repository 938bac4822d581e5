/*
 * Builds the dialog afresh in each test and checks its texts, contact links, fixed size, logo and
 * close button. The rights line and the contact addresses are compared with the KELVANTA_ macros,
 * so these checks follow what the build configures. The language applies to the whole process:
 * initTestCase selects Spanish, and the contact test, which runs once per language, puts Spanish
 * back after each row.
 */
#include "ui/build_config.h"
#include "ui/dialogs/about.h"
#include "ui/i18n.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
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
    void contact_block_shows_only_configured_addresses_and_no_placeholder_data();
    void contact_block_shows_only_configured_addresses_and_no_placeholder();
    void layout_and_logo();
    void close_button_accepts();
};

void AboutDialogTest::initTestCase()
{
    // Goes first, so that QStandardPaths already gives test locations, away from the user's own
    // settings, when the language is saved.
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
    // The search is case-sensitive, so an address such as support@ does not count as the English
    // heading.
    QVERIFY2(!html.contains(QLatin1String("Website")) && !html.contains(QLatin1String("Support")), qPrintable(html));
    if (!QString::fromUtf8(KELVANTA_CONTACT_DONATIONS).isEmpty())
        QVERIFY(html.contains(QLatin1String(">Apoyar Kelvanta</a>")));
}

// The build names the project's addresses, or none: an address the build
// leaves empty has no heading and no link, and no link leads to a reserved
// example domain, whatever language the dialog speaks.
void AboutDialogTest::contact_block_shows_only_configured_addresses_and_no_placeholder_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Spanish") << QStringLiteral("es");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Portuguese") << QStringLiteral("pt");
}

void AboutDialogTest::contact_block_shows_only_configured_addresses_and_no_placeholder()
{
    QFETCH(QString, language);
    apply_language(language);
    // A failing check returns from the test at once; the guard restores Spanish on that way out
    // too.
    const auto back_to_spanish = qScopeGuard([] { apply_language(QStringLiteral("es")); });
    AboutDialog dialog;
    const QString html = dialog.contact->text();
    QCOMPARE(dialog.contact->textFormat(), Qt::RichText);
    QCOMPARE(dialog.contact->textInteractionFlags(), Qt::TextBrowserInteraction);
    QVERIFY(dialog.contact->openExternalLinks());

    // Captures the target up to the closing quote. It matches only anchors whose first attribute
    // is href and that have no other; an anchor written differently would be missing from the list
    // compared below.
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">"));
    static const QRegularExpression reserved(
        QStringLiteral("(^|[@./])example\\.(com|net|org)([/:?#]|$)|\\.(example|invalid|test|localhost)([/:?#]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList shown;
    for (const QRegularExpressionMatch &match : link.globalMatch(html)) {
        const QString target = match.captured(1);
        QVERIFY2(!target.isEmpty(), qPrintable(html));
        QVERIFY2(!target.contains(reserved), qPrintable(QStringLiteral("placeholder address shown: ") + target));
        shown << target;
    }
    const struct {
        const char *configured;
        const char *href_prefix;
        const char *heading;  // the Spanish source
    } blocks[] = {
        {KELVANTA_CONTACT_WEBSITE, "", "Sitio web"},
        {KELVANTA_CONTACT_EMAIL, "mailto:", "Soporte"},
        {KELVANTA_CONTACT_DONATIONS, "", "Donaciones"},
    };
    // Filled in the order of the blocks, so the comparison with the links found checks their order
    // and number as well as their targets.
    QStringList expected;
    for (const auto &block : blocks) {
        const QString address = QString::fromUtf8(block.configured);
        // Looked up in the dialog's own translation context with the Spanish text as key, so it
        // gives the heading in the language of the current row.
        const QString heading = QStringLiteral("<b>%1</b>").arg(
            QCoreApplication::translate("kelvanta::AboutDialog", block.heading));
        if (address.isEmpty()) {
            QVERIFY2(!html.contains(heading), qPrintable(html));
        } else {
            // The targets were cut from HTML source, where an & in an address stands as &amp;, so
            // the expected address is escaped the same way.
            expected << QString::fromLatin1(block.href_prefix) + address.toHtmlEscaped();
        }
    }
    QCOMPARE(shown, expected);
    // With no address at all, the block takes no room.
    QCOMPARE(dialog.contact->isHidden(), expected.isEmpty());
    QCOMPARE(dialog.rights->objectName(), QStringLiteral("muted"));
}

void AboutDialogTest::layout_and_logo()
{
    AboutDialog dialog;
    QVERIFY(dialog.isModal());
    // Equal minimum and maximum fix the width at 440.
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
            // Only fully opaque pixels are compared: smoothed edges are partly transparent, and
            // their colour can be rounded.
            if (pixel.alpha() == 255) {
                ++drawn;
                QCOMPARE(pixel.rgb(), QColor(QStringLiteral("#172033")).rgb());
            }
        }
    }
    // 58 * 58 / 10 is 336 in whole numbers, so at least 337 of the 3364 pixels must be opaque.
    QVERIFY2(drawn > 58 * 58 / 10, "the logo draws almost nothing");
}

void AboutDialogTest::close_button_accepts()
{
    AboutDialog dialog;
    // Closing a QDialog by other means rejects it, so the signal and the Accepted result together
    // show that the button goes through accept.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    dialog.close_button->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(AboutDialogTest)
#include "test_about_dialog.moc"
