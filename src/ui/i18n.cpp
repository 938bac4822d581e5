#include "ui/i18n.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QSettings>

namespace kelvanta {

namespace {

QSettings user_settings()
{
    return QSettings(QStringLiteral("Kelvanta"), QStringLiteral("Kelvanta Audio"));
}

const QString LANGUAGE_KEY = QStringLiteral("language");

}  // namespace

QString current_language()
{
    const QVariant stored = user_settings().value(LANGUAGE_KEY);
    if (stored.isValid()) {
        // A code from another version (or typed by hand) counts as the source language.
        const QString code = stored.toString();
        return is_known_language(code) ? code : source_language();
    }
    return language_for_locale_name(QLocale::system().name());
}

void save_language(const QString &code)
{
    user_settings().setValue(LANGUAGE_KEY, code);
}

void apply_language(const QString &code)
{
    // One set for the whole application; the old set is removed only after
    // the new one is in, so no moment shows Spanish between two other languages.
    static InstalledTranslators installed;
    InstalledTranslators next = install_translators(code);
    installed = std::move(next);
    // QApplication posts the change to each top-level widget; delivering it
    // now lets the caller rely on every text being switched on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

}  // namespace kelvanta
