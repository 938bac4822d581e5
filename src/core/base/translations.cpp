/*
 * Holds the list of languages the program offers, maps a system locale name to one of them, and
 * installs the matching translation catalogues. A language code has to be in the list before
 * anything is loaded for it. The program's own catalogue and Qt's are loaded independently, so
 * either can be absent without stopping the other.
 */
#include "core/base/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kelvanta {

// The first entry is what source_language returns, so the order matters and the list must not be
// empty.
const QList<LanguageEntry> LANGUAGES{
    {QStringLiteral("es"), QStringLiteral("Español")},
    {QStringLiteral("en"), QStringLiteral("English")},
    {QStringLiteral("pt"), QStringLiteral("Português")},
};

QString source_language()
{
    return LANGUAGES.constFirst().code;
}

bool is_known_language(const QString &code)
{
    for (const LanguageEntry &entry : LANGUAGES) {
        if (entry.code == code)
            return true;
    }
    return false;
}

QString language_for_locale_name(const QString &locale_name)
{
    // "pt_BR.UTF-8@euro" -> "pt"; "C" and "POSIX" fall through to English.
    const QString code = locale_name.section(QLatin1Char('.'), 0, 0)
                             .section(QLatin1Char('@'), 0, 0)
                             .section(QLatin1Char('_'), 0, 0)
                             .section(QLatin1Char('-'), 0, 0)
                             .toLower();
    // An empty or unlisted name gives English, not the source language.
    return is_known_language(code) ? code : QStringLiteral("en");
}

namespace {

// Qt ships Portuguese as pt_BR (and sometimes pt_PT); a bare language code is
// tried first.
std::unique_ptr<QTranslator> load_qt_catalogue(const QString &code)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    const QString stem = QStringLiteral("qtbase_") + code;
    for (const QString &name : QStringList{stem, stem + QStringLiteral("_BR")}) {
        if (translator->load(name, folder))
            return translator;
    }
    // Null tells install_translators to go on without Qt's own texts.
    return nullptr;
}

}  // namespace

InstalledTranslators install_translators(const QString &code)
{
    InstalledTranslators installed;
    if (!is_known_language(code))
        return installed;

    // The source language's catalogue carries only its plural forms.
    auto ours = std::make_unique<QTranslator>();
    if (ours->load(QStringLiteral("kelvanta_") + code, QStringLiteral(":/i18n")))
        installed.push_back(std::move(ours));
    if (auto qt = load_qt_catalogue(code))
        installed.push_back(std::move(qt));
    // QCoreApplication does not take ownership, and a QTranslator removes itself when destroyed,
    // so the caller has to keep the returned object for as long as the language is in use. Qt asks
    // the most recently installed translator first, which puts its own catalogue ahead of the
    // program's. Translators installed by an earlier call are not removed here.
    for (const auto &translator : installed)
        QCoreApplication::installTranslator(translator.get());
    return installed;
}

}  // namespace kelvanta
