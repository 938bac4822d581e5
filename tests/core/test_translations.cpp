// The catalogues: every text has a finished translation with the placeholders
// of its source, the compiled catalogues the program embeds say what the .ts
// files say, and no message comes out with words of another language.
#include "core/base/translations.h"

#include <QtTest>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace kelvanta;

namespace {

// Holds one message element of a .ts file. A null source marks a record not filled yet, which
// read_ts() uses to tell whether there is something to store.
struct Message {
    QString context;
    QString source;
    bool numerus = false;
    bool finished = false;
    QStringList forms;  // one entry for a plain text, the plural forms otherwise
};

QString ts_path(const QString &code)
{
    // KELVANTA_TEST_SOURCE_DIR has to be a string literal, since the compiler joins it to the rest
    // of the path. The catalogues are thus read from a path fixed when the test is built, whatever
    // the working directory is.
    return QStringLiteral(KELVANTA_TEST_SOURCE_DIR "/../translations/kelvanta_%1.ts").arg(code);
}

// Reads every current message of a .ts file; messages lupdate keeps only as
// history (vanished, obsolete) are left out.
QList<Message> read_ts(const QString &code)
{
    // A catalogue that cannot be opened or parsed ends the whole test program through qFatal().
    // QVERIFY is no choice here, because on failure it returns without a value and this function
    // must return a list.
    QFile file(ts_path(code));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    QList<Message> messages;
    QString context;
    Message current;
    // Belongs to the message being read: set to true when a message starts, and cleared when its
    // translation turns out to be history.
    bool keep = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // A message is stored only when the next one starts, because its source, type and
            // forms arrive in later elements. The null source keeps the blank record from before
            // the first message out of the list.
            if (!current.source.isNull() && keep)
                messages.append(current);
            // The context name stands once, ahead of the messages it covers, so each new record
            // copies the name read last.
            current = Message{.context = context,
                              .numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")};
            keep = true;
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            keep = type != QLatin1String("vanished") && type != QLatin1String("obsolete");
            // Only a translation without a type attribute counts as finished. One marked
            // "unfinished" stays in the list with finished set to false, so that the tests can
            // report it.
            current.finished = type.isEmpty();
            // A counted message has numerusform children inside its translation, and
            // readElementText() raises an error when it meets a child element. Its forms are
            // therefore collected by the branch below as the loop reaches them.
            if (!current.numerus)
                current.forms.append(xml.readElementText());
        } else if (name == QLatin1String("numerusform")) {
            current.forms.append(xml.readElementText());
        }
    }
    // No further message start follows the last message, so it has to be stored here.
    if (!current.source.isNull() && keep)
        messages.append(current);
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(file.fileName()), qPrintable(xml.errorString()));
    return messages;
}

QString describe(const Message &message)
{
    // Both values go in through a single arg() call, which replaces the markers in one pass. A
    // "%2" inside the context is therefore left as it stands.
    return QStringLiteral("[%1] %2").arg(message.context, message.source);
}

// %1…%99 and %n, as a sorted list with repeats.
QStringList placeholders(const QString &text)
{
    // The first alternative is greedy and takes up to two digits, so "%12" is one marker and not
    // "%1" followed by a 2.
    static const QRegularExpression marker(QStringLiteral("%(\\d{1,2}|n)"));
    QStringList found;
    for (const auto &match : marker.globalMatch(text))
        found << match.captured();
    // After sorting and dropping duplicates, "%2 of %1, %1" gives {"%1", "%2"}. Two texts thus
    // compare equal whatever the order of their markers and however often each one occurs, which
    // leaves a translation free to reorder its sentence.
    found.sort();
    found.removeDuplicates();
    return found;
}

// Words that belong to one of the three languages only. A translation that
// keeps one of another language's words has been left half done.
const QHash<QString, QStringList> &words_of_language()
{
    // Built on the first call and then shared. Callers get a reference to this one table, so
    // iterators taken from separate calls belong to the same container and can be compared, as
    // foreign_words() does. A word that two of the languages share must not be listed, or correct
    // texts would be reported.
    static const QHash<QString, QStringList> words{
        {QStringLiteral("es"),
         {QStringLiteral("archivo"), QStringLiteral("archivos"), QStringLiteral("carpeta"), QStringLiteral("pista"),
          QStringLiteral("completaron"), QStringLiteral("fallidos"), QStringLiteral("unieron"),
          QStringLiteral("metadatos"), QStringLiteral("recorte"), QStringLiteral("operación")}},
        {QStringLiteral("en"),
         {QStringLiteral("file"), QStringLiteral("files"), QStringLiteral("folder"), QStringLiteral("track"),
          QStringLiteral("completed"), QStringLiteral("failed"), QStringLiteral("merged"),
          QStringLiteral("the"), QStringLiteral("could"), QStringLiteral("not")}},
        {QStringLiteral("pt"),
         {QStringLiteral("arquivo"), QStringLiteral("arquivos"), QStringLiteral("pasta"), QStringLiteral("faixa"),
          QStringLiteral("concluídos"), QStringLiteral("falharam"), QStringLiteral("não"),
          QStringLiteral("foi"), QStringLiteral("você")}},
    };
    return words;
}

// Returns the listed words of the languages other than the given one that occur in the text. The
// hash has no fixed order, so the order of the result may change between runs; callers should use
// it only to see whether it is empty and to print it.
QStringList foreign_words(const QString &shown, const QString &language)
{
    // Typed syntax is not prose: pattern fields ("{track:02}") and file
    // names ("cover.jpg") read the same in every language.
    static const QRegularExpression literal(QStringLiteral("\\{[^{}]*\\}|[\\w-]+\\.[A-Za-z0-9]{2,4}\\b"));
    QString text = shown;
    text.remove(literal);
    QStringList found;
    for (auto it = words_of_language().constBegin(); it != words_of_language().constEnd(); ++it) {
        if (it.key() == language)
            continue;
        for (const QString &word : it.value()) {
            // The two lookarounds demand a whole word: "file" is not found in "files", nor in
            // "file-name", as the hyphen counts as part of a word. Without the Unicode option \w
            // would cover ASCII letters only, and an accented letter beside a listed word would
            // pass for a word boundary.
            const QRegularExpression whole(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(word) +
                                               QStringLiteral("(?![\\w-])"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::UseUnicodePropertiesOption);
            if (text.contains(whole))
                found << word;
        }
    }
    return found;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, so the two must be renamed together.
class TranslationsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void every_text_has_a_finished_translation_data();
    void every_text_has_a_finished_translation();
    void spanish_gives_every_plural_its_forms();
    void translations_keep_the_placeholders_of_their_source_data();
    void translations_keep_the_placeholders_of_their_source();
    void program_catalogue_says_what_the_file_says_data();
    void program_catalogue_says_what_the_file_says();
    void counted_messages_hold_no_word_of_another_language_data();
    void counted_messages_hold_no_word_of_another_language();
    void locale_names_choose_a_language_data();
    void locale_names_choose_a_language();
    void each_term_has_one_word_in_a_language_data();
    void each_term_has_one_word_in_a_language();
};

// Spanish has no row here; its counted messages are checked by
// spanish_gives_every_plural_its_forms().
void TranslationsTest::every_text_has_a_finished_translation_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Portuguese") << QStringLiteral("pt");
}

void TranslationsTest::every_text_has_a_finished_translation()
{
    QFETCH(QString, code);
    const QList<Message> messages = read_ts(code);
    // Keeps the test from passing on a nearly empty catalogue, where the loop below would find
    // little or nothing to report.
    QVERIFY2(messages.size() > 100, "the catalogue lists almost no texts; lupdate has not read the program");
    QStringList missing;
    for (const Message &message : messages) {
        // A form of nothing but white space counts as empty. any_of() is false for a list without
        // entries, which is why the condition below asks for forms.isEmpty() separately.
        const bool empty_form = std::any_of(message.forms.cbegin(), message.forms.cend(),
                                            [](const QString &form) { return form.trimmed().isEmpty(); });
        if (!message.finished || message.forms.isEmpty() || empty_form)
            missing << describe(message);
    }
    // arg() is applied to the heading before the list is appended, so markers such as %1 inside
    // the listed sources are not replaced by the number.
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 text(s) without a finished translation:\n  ")
                                               .arg(missing.size()) +
                                           missing.join(QStringLiteral("\n  "))));
}

void TranslationsTest::spanish_gives_every_plural_its_forms()
{
    QStringList missing;
    for (const Message &message : read_ts(QStringLiteral("es"))) {
        if (!message.numerus)
            continue;
        const bool empty_form = std::any_of(message.forms.cbegin(), message.forms.cend(),
                                            [](const QString &form) { return form.trimmed().isEmpty(); });
        // At least two forms are required, one for the singular and one for the plural; a single
        // form fails even when it has text.
        if (!message.finished || message.forms.size() < 2 || empty_form)
            missing << describe(message);
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("Spanish plural forms missing:\n  ") + missing.join(QStringLiteral("\n  "))));
}

void TranslationsTest::translations_keep_the_placeholders_of_their_source_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("Spanish plurals") << QStringLiteral("es");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Portuguese") << QStringLiteral("pt");
}

void TranslationsTest::translations_keep_the_placeholders_of_their_source()
{
    QFETCH(QString, code);
    QStringList wrong;
    for (const Message &message : read_ts(code)) {
        // Unfinished messages are left to the tests that look for missing translations.
        if (!message.finished)
            continue;
        const QStringList expected = placeholders(message.source);
        for (const QString &form : message.forms) {
            const QStringList got = placeholders(form);
            // The singular may spell its count out ("one file") where the
            // language says so; every other marker must stay.
            QStringList expected_here = expected;
            // For the source "%n file(s) in %1" the markers are {"%1", "%n"}. A first form "one
            // file in %1" yields {"%1"}; %n is then dropped from the expectation and the two
            // match. A different later form "files in %1" still has to carry %n and is reported.
            if (message.numerus && !got.contains(QStringLiteral("%n")) && form == message.forms.constFirst())
                expected_here.removeAll(QStringLiteral("%n"));
            if (got != expected_here)
                wrong << describe(message) + QStringLiteral(" -> ") + form;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("placeholders differ from the source:\n  ") +
                                         wrong.join(QStringLiteral("\n  "))));
}

void TranslationsTest::program_catalogue_says_what_the_file_says_data()
{
    // Fills the rows for this test too, so a language added to that table is covered by both
    // tests.
    translations_keep_the_placeholders_of_their_source_data();
}

void TranslationsTest::program_catalogue_says_what_the_file_says()
{
    QFETCH(QString, code);
    // Kept in a named variable so that it lives until the last lookup below, and not just to the
    // end of this statement.
    const InstalledTranslators installed = install_translators(code);
    QVERIFY2(!installed.empty(), "no catalogue could be installed");
    QStringList differing;
    for (const Message &message : read_ts(code)) {
        if (!message.finished)
            continue;
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        // 5 takes the last plural form in the three languages.
        const int n = message.numerus ? 5 : -1;
        // translate() puts the count in place of %n, so the form from the file needs the same
        // change first: "%n files" becomes "5 files". The QString copy is there because replace()
        // edits in place. For a plain text n is -1, Qt's value for no count.
        const QString expected = message.numerus ? QString(message.forms.constLast()).replace(QStringLiteral("%n"),
                                                                                               QStringLiteral("5"))
                                                 : message.forms.constFirst();
        // When no installed catalogue has the message, translate() returns the source text. A lost
        // entry therefore shows up as a difference wherever the translation is not the same as its
        // source.
        const QString got = QCoreApplication::translate(context.constData(), source.constData(), nullptr, n);
        if (got != expected)
            differing << describe(message) + QStringLiteral(": ") + got;
    }
    QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("the embedded catalogue differs from the .ts file:\n  ") +
                                             differing.join(QStringLiteral("\n  "))));
}

void TranslationsTest::counted_messages_hold_no_word_of_another_language_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    // Gives one row for each pair of language and count, labelled like "es, 5", so languages added
    // to LANGUAGES are tested without a change here.
    for (const LanguageEntry &language : LANGUAGES) {
        for (int count : {0, 1, 5}) {
            QTest::addRow("%s, %d", qPrintable(language.code), count) << language.code << count;
        }
    }
}

// Every message, counted or not, shown in each language: no "(s)" left by a
// plural that was not resolved and no word that belongs to another language.
void TranslationsTest::counted_messages_hold_no_word_of_another_language()
{
    QFETCH(QString, code);
    QFETCH(int, count);
    const InstalledTranslators installed = install_translators(code);
    QStringList wrong;
    // The English catalogue serves only as the list of contexts and sources, whatever language is
    // tested; the text shown comes from the installed translators.
    for (const Message &message : read_ts(QStringLiteral("en"))) {
        // The count makes no difference to a plain text, so it is looked at in the row for 1 only
        // and not three times per language.
        if (!message.numerus && count != 1)
            continue;
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QString shown =
            QCoreApplication::translate(context.constData(), source.constData(), nullptr, message.numerus ? count : -1);
        const QStringList foreign = foreign_words(shown, code);
        // Without a matching plural form translate() falls back on the source and merely fills in
        // the number, so "%n archivo(s)" comes out as "5 archivo(s)". Plain texts are exempt from
        // this check.
        const bool unresolved_plural =
            message.numerus && (shown.contains(QStringLiteral("(s)")) || shown.contains(QStringLiteral("(es)")));
        if (!foreign.isEmpty() || unresolved_plural)
            wrong << describe(message) + QStringLiteral(" -> ") + shown + QStringLiteral("  {") +
                         foreign.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("messages with words of another language:\n  ") +
                                         wrong.join(QStringLiteral("\n  "))));
}

// The rows vary what follows the language code: a region after "_" or "-", an encoding, a
// modifier. They also pin English as the answer for an unsupported language, for "C" and for an
// empty name.
void TranslationsTest::locale_names_choose_a_language_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Spanish of Mexico") << QStringLiteral("es_MX.UTF-8") << QStringLiteral("es");
    QTest::newRow("Portuguese of Brazil") << QStringLiteral("pt_BR.UTF-8") << QStringLiteral("pt");
    QTest::newRow("Portuguese, BCP 47") << QStringLiteral("pt-PT") << QStringLiteral("pt");
    QTest::newRow("modifier") << QStringLiteral("es_ES@euro") << QStringLiteral("es");
    QTest::newRow("English") << QStringLiteral("en_GB.UTF-8") << QStringLiteral("en");
    QTest::newRow("German falls back to English") << QStringLiteral("de_DE.UTF-8") << QStringLiteral("en");
    QTest::newRow("C locale") << QStringLiteral("C") << QStringLiteral("en");
    QTest::newRow("empty") << QString() << QStringLiteral("en");
}

void TranslationsTest::locale_names_choose_a_language()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(language_for_locale_name(locale), expected);
}

void TranslationsTest::each_term_has_one_word_in_a_language_data()
{
    // A word the catalogue must not use where the language has chosen
    // another for the same thing (the chosen one in the row's name).
    QTest::addColumn<QString>("code");
    // Holds a piece of a regular expression, not a plain word: "tags?" finds both "tag" and
    // "tags".
    QTest::addColumn<QString>("avoided");
    QTest::newRow("Portuguese says etiquetas") << QStringLiteral("pt") << QStringLiteral("tags?");
    QTest::newRow("Portuguese says volume or sonoridade") << QStringLiteral("pt") << QStringLiteral("loudness");
    QTest::newRow("English says tags") << QStringLiteral("en") << QStringLiteral("labels?");
}

void TranslationsTest::each_term_has_one_word_in_a_language()
{
    QFETCH(QString, code);
    QFETCH(QString, avoided);
    // The piece goes in unescaped so that its "?" works; one with alternatives would need its own
    // group, or each lookaround would bind to one alternative only. Braces next to the word rule
    // out a match, so a pattern field such as "{loudness}" is not reported.
    const QRegularExpression word(QStringLiteral("(?<![\\w{-])") + avoided + QStringLiteral("(?![\\w}-])"),
                                  QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (const Message &message : read_ts(code)) {
        for (const QString &form : message.forms) {
            if (form.contains(word))
                found << describe(message) + QStringLiteral(" -> ") + form;
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n  "))));
}

// Creates a QCoreApplication without a GUI before running the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TranslationsTest)
#include "test_translations.moc"
