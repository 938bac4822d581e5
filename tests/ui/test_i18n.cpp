// The language setting, the first-run default and the switch between
// installed catalogues.

#include "ui/i18n.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

using namespace kelvanta;

namespace {

QSettings language_store()
{
    return QSettings(QStringLiteral("Kelvanta"), QStringLiteral("Kelvanta Audio"));
}

// The system locale this program runs under (set in main, before Qt reads it).
constexpr char SYSTEM_LOCALE[] = "pt_BR.UTF-8";

// Counts the language changes it is sent.
class ChangeCounter final : public QWidget {
public:
    int changes = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

}  // namespace

class TestI18n final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { language_store().remove(QStringLiteral("language")); }
    void cleanupTestCase() { apply_language(QStringLiteral("es")); }

    void languages_are_listed_in_selector_order()
    {
        const QStringList codes{QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("pt")};
        const QStringList names{QStringLiteral("Español"), QStringLiteral("English"), QStringLiteral("Português")};
        QCOMPARE(LANGUAGES.size(), codes.size());
        for (qsizetype i = 0; i < LANGUAGES.size(); ++i) {
            QCOMPARE(LANGUAGES[i].code, codes[i]);
            QCOMPARE(LANGUAGES[i].display_name, names[i]);
        }
    }

    void language_setting_is_stored_and_read_on_every_call()
    {
        // Test mode must keep the user's real settings out of reach.
        QVERIFY2(language_store().fileName().contains(QStringLiteral("/.qttest/")),
                 qPrintable(language_store().fileName()));

        save_language(QStringLiteral("en"));
        QCOMPARE(language_store().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
        QCOMPARE(current_language(), QStringLiteral("en"));

        // Nothing caches the code: a change in the store shows at once.
        language_store().setValue(QStringLiteral("language"), QStringLiteral("es"));
        QCOMPARE(current_language(), QStringLiteral("es"));
        save_language(QStringLiteral("pt"));
        QCOMPARE(current_language(), QStringLiteral("pt"));

        // A code the program does not speak reads as Spanish, not as the system's language.
        save_language(QStringLiteral("de"));
        QCOMPARE(current_language(), QStringLiteral("es"));
    }

    void locale_names_map_to_a_language_data()
    {
        QTest::addColumn<QString>("locale_name");
        QTest::addColumn<QString>("language");
        QTest::newRow("Brazilian Portuguese") << "pt_BR" << "pt";
        QTest::newRow("European Portuguese with encoding") << "pt_PT.UTF-8" << "pt";
        QTest::newRow("Mexican Spanish") << "es_MX" << "es";
        QTest::newRow("Spanish with a dash") << "es-ES" << "es";
        QTest::newRow("American English") << "en_US" << "en";
        QTest::newRow("German falls back to English") << "de_DE" << "en";
        QTest::newRow("C locale falls back to English") << "C" << "en";
        QTest::newRow("empty name falls back to English") << "" << "en";
    }

    void locale_names_map_to_a_language()
    {
        QFETCH(QString, locale_name);
        QFETCH(QString, language);
        QCOMPARE(language_for_locale_name(locale_name), language);
    }

    void first_run_follows_the_system_locale()
    {
        QVERIFY2(QLocale::system().name().startsWith(QLatin1String("pt")),
                 qPrintable(QStringLiteral("system locale is %1").arg(QLocale::system().name())));
        QVERIFY(!language_store().contains(QStringLiteral("language")));
        QCOMPARE(current_language(), QStringLiteral("pt"));
        // Reading the default stores nothing: a later change of the system
        // locale still counts until the user picks a language.
        QVERIFY(!language_store().contains(QStringLiteral("language")));

        // A stored choice wins over the system locale.
        save_language(QStringLiteral("en"));
        QCOMPARE(current_language(), QStringLiteral("en"));
    }

    void apply_language_retranslates_before_returning_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("yes");  // Qt's own word, from its catalogue
        QTest::newRow("es") << "es" << QString::fromUtf8("&Sí");
        QTest::newRow("pt") << "pt" << "&Sim";
        QTest::newRow("en") << "en" << "&Yes";
    }

    void apply_language_retranslates_before_returning()
    {
        QFETCH(QString, code);
        QFETCH(QString, yes);
        ChangeCounter widget;
        apply_language(code);
        QVERIFY2(widget.changes >= 1, "the change event had not been delivered when apply_language returned");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes);
    }

    void apply_language_replaces_the_previous_catalogues()
    {
        apply_language(QStringLiteral("pt"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
        // Spanish leaves no Portuguese behind, though Spanish's own texts need
        // no catalogue of ours.
        apply_language(QStringLiteral("es"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8("&Sí"));
        // An unknown code installs nothing: Qt's source text shows.
        apply_language(QStringLiteral("xx"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    }
};

int main(int argc, char *argv[])
{
    // Qt reads the system locale from the environment once; it must be in
    // place before the application exists.
    qputenv("LC_ALL", SYSTEM_LOCALE);
    qputenv("LANG", SYSTEM_LOCALE);
    QApplication app(argc, argv);
    TestI18n test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_i18n.moc"
