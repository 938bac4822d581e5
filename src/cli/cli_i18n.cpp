#include "cli/cli_i18n.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace kelvanta::cli {

QString language_from_locale(const QString &lc_all, const QString &lc_messages, const QString &lang)
{
    QString chosen;
    for (const QString &value : {lc_all, lc_messages, lang}) {
        if (!value.isEmpty()) {
            chosen = value;
            break;
        }
    }
    // "pt_BR.UTF-8@euro" -> "pt"; "C" and "POSIX" fall through to English.
    const QString code = chosen.section(QLatin1Char('.'), 0, 0)
                             .section(QLatin1Char('@'), 0, 0)
                             .section(QLatin1Char('_'), 0, 0)
                             .section(QLatin1Char('-'), 0, 0)
                             .toLower();
    if (code == QLatin1String("es") || code == QLatin1String("pt"))
        return code;
    return QStringLiteral("en");
}

QString environment_language()
{
    const QString lc_all = qEnvironmentVariable("LC_ALL");
    const QString lc_messages = qEnvironmentVariable("LC_MESSAGES");
    const QString lang = qEnvironmentVariable("LANG");
#ifdef Q_OS_WIN
    // Windows keeps its language in the user's settings, not the environment.
    if (lc_all.isEmpty() && lc_messages.isEmpty() && lang.isEmpty())
        return language_from_locale({}, {}, QLocale::system().name());
#endif
    return language_from_locale(lc_all, lc_messages, lang);
}

std::vector<std::unique_ptr<QTranslator>> install_translators(const QString &language)
{
    std::vector<std::unique_ptr<QTranslator>> installed;
    if (language == QLatin1String("es"))
        return installed;

    const QString catalogue = QStringLiteral("kelvanta_") + language;
    auto translator = std::make_unique<QTranslator>();
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    if (translator->load(catalogue, beside) || translator->load(catalogue, QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(translator.get());
        installed.push_back(std::move(translator));
    } else if (language == QLatin1String("en")) {
        auto fallback = std::make_unique<FallbackEnglishTranslator>();
        QCoreApplication::installTranslator(fallback.get());
        installed.push_back(std::move(fallback));
    }
    return installed;
}

}  // namespace kelvanta::cli
