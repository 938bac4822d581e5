#pragma once
// Run-time translation of the interface. Every text is written in Spanish in
// the code that shows it; `translate` turns it into English or Portuguese by
// exact lookup in the tables of i18n_tables.cpp, line by line for multi-line
// texts, with a few word replacements for texts that carry numbers.
// `translate_tree` re-translates a whole widget tree in place; widgets take
// part through the dynamic properties and the item data role below.
// Everything here runs on the GUI thread.

#include <QHash>
#include <QList>
#include <QString>
#include <Qt>

class QWidget;

namespace kelvanta {

// One entry of the language selector.
struct LanguageEntry {
    QString code;          // "es", "en", "pt"
    QString display_name;  // the language's name in that language
};

// The selectable languages, in the selector's order; the first is the
// fallback for an unknown stored code.
extern const QList<LanguageEntry> LANGUAGES;

// Spanish source text (whole, exact, line breaks included) -> translation.
using TranslationTable = QHash<QString, QString>;

extern const TranslationTable EN;
extern const TranslationTable PT;

// Language code -> its table; "es" maps to an empty table.
extern const QHash<QString, TranslationTable> TABLES;

// Dynamic properties read and written by translate_tree.
inline constexpr char I18N_IGNORE_PROPERTY[] = "i18n_ignore";          // bool, any widget
inline constexpr char I18N_SOURCE_PROPERTY[] = "i18n_source";          // labels and buttons
inline constexpr char I18N_TOOLTIP_PROPERTY[] = "i18n_tooltip";        // labels and buttons
inline constexpr char I18N_PLACEHOLDER_PROPERTY[] = "i18n_placeholder";  // line edits

// Item data role holding the source text of combo box and list widget items.
inline constexpr int I18N_SOURCE_ROLE = Qt::UserRole + 100;

// The stored language code; "es" when nothing is stored. Read on every call.
QString current_language();

// Stores `code` as the user's language.
void save_language(const QString &code);

// `text` in the stored language. Inside QObject subclasses call it as
// kelvanta::tr, or QObject::tr hides it.
QString tr(const QString &text);

// `text` in the language `code`; an unknown code leaves it unchanged.
QString translate(const QString &text, const QString &code);

// Translates `root` and every widget below it into `code`, from the Spanish
// source recorded on each widget's first visit. A QMainWindow root also gets
// its window title rebuilt. A null root does nothing.
void translate_tree(QWidget *root, const QString &code);

}  // namespace kelvanta
