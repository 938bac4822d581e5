#pragma once
// The command line speaks the language of its environment: LC_ALL, then
// LC_MESSAGES, then LANG decide between Spanish (the source texts), English
// and Portuguese, and anything else gets English. The catalogues are the
// window's own, installed through kelvanta::install_translators.

#include <QString>

namespace kelvanta::cli {

// "es", "en" or "pt" for the given values of LC_ALL, LC_MESSAGES and LANG
// (the first that is set and not empty decides).
QString language_from_locale(const QString &lc_all, const QString &lc_messages, const QString &lang);
// The same, read from the process environment.
QString environment_language();

}  // namespace kelvanta::cli
