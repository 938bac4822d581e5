// The interface in English and Portuguese, read from the compiled catalogues:
// these checks need translations/kelvanta_{es,en,pt}.ts filled in.

#include "ui/app_info.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/i18n.h"
#include "ui/main_window.h"
#include "ui/views/convert.h"
#include "ui/views/merge.h"
#include "ui/views/metadata.h"
#include "ui/views/page_parts.h"
#include "ui/views/trim.h"
#include "ui/presets.h"
#include "ui/widgets/progress_panel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace kelvanta;

namespace {

// Where a text sits: the chain of object names (or class names) from the
// root, plus which of the widget's texts it is.
QString place_of(const QWidget *widget, const QWidget *root, const QString &what)
{
    // Walks up from the widget and prepends each name, ending with the root itself. An unnamed
    // QLabel in a widget named "card" under a root named "main" gives "main/card/QLabel:text" when
    // the text asked for is "text".
    QStringList chain;
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        const QString name = w->objectName();
        chain.prepend(name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
        if (w == root)
            break;
    }
    return chain.join(QLatin1Char('/')) + QLatin1Char(':') + what;
}

// Every text a user can read in the tree, by place. Places repeat among
// siblings of one class, so an index keeps them apart.
QMap<QString, QString> texts_of(QWidget *root)
{
    QMap<QString, QString> texts;
    // Counts non-empty texts in the order they are met, so a key such as "main/card/QLabel:text#7"
    // is the same in two snapshots as long as the same texts are filled in. A text that appears or
    // goes empty shifts the keys of those after it.
    int index = 0;
    const auto add = [&texts, &index](const QString &place, const QString &text) {
        if (!text.isEmpty())
            texts.insert(QStringLiteral("%1#%2").arg(place).arg(index++), text);
    };
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        // A dialog parented to the window is found among its children and is a window too, so its
        // title is read as well as the root's.
        if (widget->isWindow())
            add(place_of(widget, root, QStringLiteral("title")), widget->windowTitle());
        add(place_of(widget, root, QStringLiteral("tooltip")), widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->pixmap().isNull())
                add(place_of(widget, root, QStringLiteral("text")), label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            add(place_of(widget, root, QStringLiteral("text")), button->text());
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            add(place_of(widget, root, QStringLiteral("placeholder")), edit->placeholderText());
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // Each entry of a list is a text of its own, with its row in the place, so one
            // untranslated entry is reported by itself.
            for (int i = 0; i < combo->count(); ++i)
                add(place_of(widget, root, QStringLiteral("item %1").arg(i)), combo->itemText(i));
        }
    }
    return texts;
}

// Texts that are the same words in English: names, units, numbers, format
// names, the language names, the ready presets' names ("MP3 V0"), name
// patterns and
// "Error", "Original", "Mono" and "Audio".
bool same_in_english(const QString &text)
{
    // Preset names are compared with the list itself, so a ready preset added later needs no
    // change here.
    for (const Preset &preset : ready_presets()) {
        if (preset.name == text)
            return true;
    }
    static const QStringList words{
        QStringLiteral("KELVANTA AUDIO"), QStringLiteral("Kelvanta Audio"), QStringLiteral("Español"),
        QStringLiteral("English"),        QStringLiteral("Português"),      QStringLiteral("Error"),
        QStringLiteral("Original"),       QStringLiteral("Mono"),           QStringLiteral("+"),
    };
    // The anchors make the whole text match. "0:00" passes by the first choice, "FLAC" by the
    // second as two to five capitals or digits, and "192 kbps" by the third; "3 archivos" passes
    // by none and must be translated.
    static const QRegularExpression neutral(
        QStringLiteral("\\A(?:[0-9:.%— ]+|[A-Z0-9]{2,5}|[0-9]+ (?:kbps|Hz)|[0-9]+ %|00:00:00)\\z"));
    // A name pattern is typed syntax: "{albumartist}/{album}/{track:02} - {title}".
    static const QRegularExpression pattern(QStringLiteral("\\A(?:\\{[a-z|:0-9]+\\}|[ /.-])+\\z"));
    return words.contains(text) || neutral.match(text).hasMatch() || pattern.match(text).hasMatch();
}

}  // namespace

class TranslatedWindowTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void switching_language_changes_every_text_of_every_page();
    void file_names_with_digits_pass_through_unchanged_data();
    void file_names_with_digits_pass_through_unchanged();
    void texts_read_as_in_the_catalogues_data();
    void texts_read_as_in_the_catalogues();
    void spanish_counts_use_their_plural_forms();
};

void TranslatedWindowTest::initTestCase()
{
    // Sends the standard locations to test folders, so the language that init() saves stays out of
    // the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
}

void TranslatedWindowTest::init()
{
    // Runs before each test and each data row. Rows end in English or Portuguese, and the next one
    // expects a window that starts in Spanish, both as the stored choice and as the running one.
    save_language(QStringLiteral("es"));
    apply_language(QStringLiteral("es"));
}

void TranslatedWindowTest::switching_language_changes_every_text_of_every_page()
{
    MainWindow window;
    // Put state-dependent texts on screen: counts, the trim file line, the
    // merge total, a finished operation.
    window.convert_view->_on_files({QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.mp3")});
    window.merge_view->_on_files({QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.mp3")});
    window.show_result(QStringLiteral("x"), QStringLiteral("/music/out.mp3"));
    // Made before the switch on purpose of the comparison: an open dialog has to change its texts
    // too. As a child of the window it is also walked under the first root.
    AboutDialog about(&window);
    QList<QWidget *> roots{&window, &about};

    // One snapshot for each root, in the order of the roots list; the loops below pair them by the
    // index r.
    QList<QMap<QString, QString>> spanish;
    for (QWidget *root : roots)
        spanish << texts_of(root);

    // The language list carries the codes as item data, so the choice is made by code and does not
    // depend on the order of the entries.
    window.language->setCurrentIndex(window.language->findData(QStringLiteral("en")));
    QStringList untranslated;
    for (int r = 0; r < roots.size(); ++r) {
        const QMap<QString, QString> english = texts_of(roots.at(r));
        for (auto it = spanish.at(r).cbegin(); it != spanish.at(r).cend(); ++it) {
            // A key that is not there in English gives an empty string, which differs from the
            // Spanish text and so is not listed. The way back to Spanish below compares every key
            // and the number of texts.
            const QString now = english.value(it.key());
            // The caller's own text of the finished operation stays as given.
            if (it.value() == QLatin1String("x") || same_in_english(it.value()))
                continue;
            if (now == it.value())
                untranslated << QStringLiteral("%1 = \"%2\"").arg(it.key(), now);
        }
    }
    // One line each: a failure message alone would be cut short.
    for (const QString &line : std::as_const(untranslated))
        qWarning("still Spanish in English: %s", qPrintable(line));
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("%1 texts stayed Spanish (listed above)").arg(untranslated.size())));

    // Switching back must restore each text exactly, counts and totals included, which shows that
    // texts are rebuilt from state and that nothing is lost in a round trip.
    window.language->setCurrentIndex(window.language->findData(QStringLiteral("es")));
    for (int r = 0; r < roots.size(); ++r) {
        const QMap<QString, QString> back = texts_of(roots.at(r));
        QStringList differing;
        for (auto it = spanish.at(r).cbegin(); it != spanish.at(r).cend(); ++it) {
            if (back.value(it.key()) != it.value())
                differing << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(it.key(), it.value(), back.value(it.key()));
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
        // The loop above looks only at keys of the first snapshot; the sizes reveal texts that
        // were added by the two switches.
        QCOMPARE(back.size(), spanish.at(r).size());
    }
}

void TranslatedWindowTest::file_names_with_digits_pass_through_unchanged_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file_line");  // the trim page's line for the path
    QTest::newRow("es") << "es" << "Archivo: %1";
    QTest::newRow("en") << "en" << "File: %1";
    QTest::newRow("pt") << "pt" << "Arquivo: %1";
}

void TranslatedWindowTest::file_names_with_digits_pass_through_unchanged()
{
    QFETCH(QString, language);
    QFETCH(QString, file_line);
    // The names look like the interface's own counts, "3 archivos" and "1 archivo". A switch that
    // translated whatever words it found in a label would turn them into "3 files" or "1 file".
    const QString path = QStringLiteral("/music/3 archivos.mp3");
    MainWindow window;
    window.convert_view->_on_files({path});
    window.trim_view->_on_files({path});
    window.metadata_view->_on_files({path});
    window.merge_view->_on_files({path, QStringLiteral("/music/1 archivo.mp3")});
    // Built in Spanish, then switched: a rebuild must not touch the names.
    window.language->setCurrentIndex(window.language->findData(language));

    QCOMPARE(window.convert_view->file_list->item(0)->text(), QStringLiteral("3 archivos.mp3"));
    QCOMPARE(window.merge_view->file_list->item(1)->text(), QStringLiteral("1 archivo.mp3"));
    QCOMPARE(window.trim_view->file_label->text(), QStringLiteral("3 archivos.mp3"));
    // The row's pattern is filled with the whole path, so for Portuguese the line is "Arquivo:
    // /music/3 archivos.mp3": the label changes and the path does not.
    QCOMPARE(window.trim_view->info_label->text(), file_line.arg(path));
    QCOMPARE(window.metadata_view->file_label->text(), QStringLiteral("3 archivos.mp3"));

    // And a name arriving after the switch goes in as it is too.
    window.progress->set_operation(QStringLiteral("x"), QStringLiteral("2 archivos.flac"));
    QCOMPARE(window.progress->file->text(), QStringLiteral("2 archivos.flac"));
}

void TranslatedWindowTest::texts_read_as_in_the_catalogues_data()
{
    QTest::addColumn<QString>("language");
    // Names the text to read. The first word picks the kind and the rest is its argument, as in
    // "count 3" or "status error"; others are matched as a whole, as "merge total".
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en home title") << "en" << "title home" << "Home";
    QTest::newRow("pt home title") << "pt" << "title home" << "Início";
    QTest::newRow("en convert title") << "en" << "title convert" << "Convert audio";
    QTest::newRow("pt trim title") << "pt" << "title trim" << "Cortar áudio";
    QTest::newRow("pt metadata title") << "pt" << "title metadata" << "Metadados";
    QTest::newRow("en window title") << "en" << "window title"
                                     << "Kelvanta Audio · Edit and transform your audio without the hassle.";
    QTest::newRow("pt window title") << "pt" << "window title"
                                     << "Kelvanta Audio · Edite e transforme seu áudio sem complicações.";
    // One and three files are both asked for, since singular and plural are separate entries in a
    // catalogue and either can be wrong alone.
    QTest::newRow("en one file") << "en" << "count 1" << "1 file";
    QTest::newRow("en three files") << "en" << "count 3" << "3 files";
    QTest::newRow("pt one file") << "pt" << "count 1" << "1 arquivo";
    QTest::newRow("pt three files") << "pt" << "count 3" << "3 arquivos";
    QTest::newRow("en done") << "en" << "status complete" << "Done";
    QTest::newRow("pt done") << "pt" << "status complete" << "Concluído";
    QTest::newRow("en processing") << "en" << "status processing" << "Processing";
    QTest::newRow("pt error") << "pt" << "status error" << "Erro";
    QTest::newRow("en getting ready") << "en" << "panel ready" << "Getting everything ready…";
    QTest::newRow("pt getting ready") << "pt" << "panel ready" << "Preparando tudo…";
    QTest::newRow("en about title") << "en" << "about title" << "About Kelvanta Audio";
    QTest::newRow("pt about title") << "pt" << "about title" << "Sobre o Kelvanta Audio";
    QTest::newRow("en version") << "en" << "about version" << "Version 1.0.0";
    QTest::newRow("pt close") << "pt" << "about close" << "Fechar";
    QTest::newRow("en rights") << "en" << "about rights" << "© 2026 Kelvanta. All rights reserved.";
    QTest::newRow("pt rights") << "pt" << "about rights" << "© 2026 Kelvanta. Todos os direitos reservados.";
    QTest::newRow("en audio dialog") << "en" << "dialog audio" << "Select audio file";
    QTest::newRow("en audio filter") << "en" << "filter audio"
                                     << "Audio files (*.mp3 *.wav *.flac *.aac *.m4a *.ogg *.opus)";
    QTest::newRow("pt video filter") << "pt" << "filter video"
                                     << "Arquivos de vídeo (*.mp4 *.mkv *.avi *.mov *.wmv *.flv *.webm)";
    QTest::newRow("en folder placeholder") << "en" << "convert placeholder" << "Same folder as the original";
    QTest::newRow("en stereo") << "en" << "convert stereo" << "Stereo";
    QTest::newRow("en merge total") << "en" << "merge total" << "Estimated total duration: 0:00 (calculating…)";
    QTest::newRow("pt merge total") << "pt" << "merge total" << "Duração total estimada: 0:00 (calculando…)";
    QTest::newRow("en trim line") << "en" << "trim line" << "File: /music/a.mp3";
    QTest::newRow("en metadata placeholder") << "en" << "metadata title" << "Title";
    QTest::newRow("pt metadata track") << "pt" << "metadata track" << "Faixa";
}

void TranslatedWindowTest::texts_read_as_in_the_catalogues()
{
    QFETCH(QString, language);
    QFETCH(QString, what);
    QFETCH(QString, expected);

    MainWindow window;
    window.convert_view->_on_files({QStringLiteral("/music/a.mp3")});
    window.trim_view->_on_files({QStringLiteral("/music/a.mp3")});
    window.merge_view->_on_files({QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.mp3")});
    // No file name is given, so the panel's file line falls back to its getting-ready text, which
    // the "panel ready" rows read.
    window.progress->set_operation(QStringLiteral("x"));
    // The pages were filled in Spanish, so the rows check texts that were changed in place. The
    // dialog below is made after the switch and checks texts set at construction.
    window.language->setCurrentIndex(window.language->findData(language));
    AboutDialog about(&window);

    QString actual;
    // "title home" splits into "title" and "home", and "count 3" into "count" and "3". "about
    // title" has the kind "about", so it does not fall into the "title" branch below.
    const QString kind = what.section(QLatin1Char(' '), 0, 0);
    const QString detail = what.section(QLatin1Char(' '), 1);
    if (kind == QLatin1String("title")) {
        // The page title and the navigation entry that leads to it must read the same, so the
        // row's one expected text is compared with both.
        window.navigate(detail);
        actual = window.title->text();
        QCOMPARE(window.nav.value(detail)->text(), expected);
    } else if (what == QLatin1String("window title")) {
        actual = window.windowTitle();
    } else if (kind == QLatin1String("count")) {
        // The number in the row goes through the same function the pages use for their counts,
        // with no files needed.
        actual = file_count_text(detail.toInt());
    } else if (kind == QLatin1String("status")) {
        window.progress->set_state(detail);
        actual = window.progress->status->text();
    } else if (what == QLatin1String("panel ready")) {
        actual = window.progress->file->text();
    } else if (what == QLatin1String("about title")) {
        actual = about.windowTitle();
    } else if (what == QLatin1String("about version")) {
        actual = about.version->text();
    } else if (what == QLatin1String("about close")) {
        actual = about.close_button->text();
    } else if (what == QLatin1String("about rights")) {
        actual = about.rights->text();
    } else if (kind == QLatin1String("dialog")) {
        actual = open_files_title(detail == QLatin1String("video"));
    } else if (kind == QLatin1String("filter")) {
        actual = open_files_filter(detail == QLatin1String("video"));
    } else if (what == QLatin1String("convert placeholder")) {
        actual = window.convert_view->folder_edit->placeholderText();
    } else if (what == QLatin1String("convert stereo")) {
        // Looked up by channel count, 2, so the row checks the words whatever the position of the
        // entry.
        actual = window.convert_view->ch->itemText(window.convert_view->ch->findData(2));
    } else if (what == QLatin1String("merge total")) {
        actual = window.merge_view->total_label->text();
    } else if (what == QLatin1String("trim line")) {
        actual = window.trim_view->info_label->text();
    } else if (what == QLatin1String("metadata title")) {
        actual = window.metadata_view->title_edit->placeholderText();
    } else if (what == QLatin1String("metadata track")) {
        actual = window.metadata_view->track_edit->placeholderText();
    } else {
        // A row with a mistyped name stops here with that name, instead of failing below as an
        // empty text.
        QFAIL(qPrintable(QStringLiteral("no such text in this test: ") + what));
    }
    QCOMPARE(actual, expected);
}

void TranslatedWindowTest::spanish_counts_use_their_plural_forms()
{
    // A page without a window is enough here. The second arrival is added to the first, so the
    // count goes from the singular, 1, to the plural, 1 + 2 = 3.
    ConvertView view;
    view._on_files({QStringLiteral("/music/a.mp3")});
    QCOMPARE(view.count_label->text(), QStringLiteral("1 archivo"));
    view._on_files({QStringLiteral("/music/b.mp3"), QStringLiteral("/music/c.mp3")});
    QCOMPARE(view.count_label->text(), QStringLiteral("3 archivos"));
}

QTEST_MAIN(TranslatedWindowTest)
#include "test_translated_window.moc"
