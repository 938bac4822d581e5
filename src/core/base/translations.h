#pragma once
// The languages the program speaks and the catalogues that make it speak
// them. Spanish is the source language of every text; English and Portuguese
// come from Qt catalogues (kelvanta_<code>.qm) embedded in the program, and
// Qt's own texts (standard buttons, file dialogs) from Qt's qtbase_<code>.qm.
// The window and the command line install the same catalogues through
// `install_translators`. Adding a language is adding its .ts file and one
// row in LANGUAGES.

#include <QList>
#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

namespace kelvanta {

// One selectable language.
struct LanguageEntry {
    QString code;          // "es", "en", "pt"
    QString display_name;  // the language's name in that language
};

// The selectable languages, in the selector's order. The first is the source
// language, which needs no catalogue of ours.
extern const QList<LanguageEntry> LANGUAGES;

// The code of the source language ("es").
QString source_language();

// True when `code` names one of LANGUAGES.
bool is_known_language(const QString &code);

// The language for a locale name such as "pt_BR.UTF-8", "es-MX" or "C": the
// matching entry of LANGUAGES, else English.
QString language_for_locale_name(const QString &locale_name);

// Keeps a set of installed translators; destroying it (or installing another
// set in its place) removes them from the application again.
using InstalledTranslators = std::vector<std::unique_ptr<QTranslator>>;

// Loads and installs into the running application the program's catalogue
// for `code` (none for the source language, except its plural forms) and
// Qt's own catalogue for it. A catalogue that cannot be found is skipped.
InstalledTranslators install_translators(const QString &code);

}  // namespace kelvanta
