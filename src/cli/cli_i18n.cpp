/*
 * Settles which catalogue the messages come from: one function gathers the locale settings of the
 * process, the other is a plain choice over three strings that touches no environment.
 */
#include "cli/cli_i18n.h"

#include "core/base/translations.h"

#include <QLocale>

namespace kelvanta::cli {

QString language_from_locale(const QString &lc_all, const QString &lc_messages, const QString &lang)
{
    // An empty value counts as unset: with LC_ALL and LC_MESSAGES empty and LANG "pt_BR.UTF-8",
    // LANG decides.
    for (const QString &value : {lc_all, lc_messages, lang}) {
        if (!value.isEmpty())
            return language_for_locale_name(value);
    }
    return language_for_locale_name(QString());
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

}  // namespace kelvanta::cli
