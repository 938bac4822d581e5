#pragma once
// The command line speaks the language of its environment: LC_ALL, then
// LC_MESSAGES, then LANG decide between Spanish (the source texts), English
// and Portuguese, and anything else gets English. The translations come from
// the application's compiled catalogues; only when the English one is
// missing does a built-in English table stand in for it.

#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

class QCoreApplication;

namespace kelvanta::cli {

// "es", "en" or "pt" for the given values of LC_ALL, LC_MESSAGES and LANG
// (the first that is set and not empty decides).
QString language_from_locale(const QString &lc_all, const QString &lc_messages, const QString &lang);
// The same, read from the process environment.
QString environment_language();

// Installs the translators for language into the application; they stay
// installed for as long as the returned holder lives.
std::vector<std::unique_ptr<QTranslator>> install_translators(const QString &language);

// Stands in for kelvanta_en.qm while that catalogue is not built.
class FallbackEnglishTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *source_text, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace kelvanta::cli
