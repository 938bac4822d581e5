#pragma once
// The interface's language: the user's stored choice and the switch itself.
// The texts are translated by Qt's translators (see core/translations.h);
// every widget follows a switch in its changeEvent(QEvent::LanguageChange).
// Everything here runs on the GUI thread.

#include "core/base/translations.h"  // LANGUAGES

#include <QString>

namespace kelvanta {

// The stored language code, read on every call; Spanish for a stored code
// the program does not speak. On first run (nothing stored) the system's
// language when the program speaks it, else English.
QString current_language();

// Stores `code` as the user's language.
void save_language(const QString &code);

// Installs the catalogues of `code` in place of the ones installed before.
// Every widget has been sent its QEvent::LanguageChange when this returns.
void apply_language(const QString &code);

}  // namespace kelvanta
