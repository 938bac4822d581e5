/*
 * Runs Qt Test cases against the progress panel widget and against describe_outcome(), which turns
 * a ProcessingResult into the state, title, line and folder shown when a run ends. Panel cases
 * build a fresh panel, drive it through its public calls and read its child widgets back, so they
 * pin exact Spanish texts, colours and visibility. The applied language is shared between cases,
 * so init() sets it back to Spanish before each one. Two cases are table driven: the function
 * ending in _data fills the rows, and the test of the same name runs once per row.
 */
#include "ui/i18n.h"
#include "ui/outcome.h"
#include "ui/widgets/progress_panel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace kelvanta;

// Qt Test finds the cases through the private slots: initTestCase() runs once, init() before each
// test and each data row, and the rest run in declaration order. A new case must therefore be
// declared under Q_SLOTS, or it compiles but is not run.
class ProgressPanelTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void starts_in_preparing_state_with_source_texts();
    void each_state_shows_its_word_colour_and_buttons_data();
    void each_state_shows_its_word_colour_and_buttons();
    void unknown_state_changes_nothing();
    void update_progress_with_and_without_value();
    void update_progress_file_text_is_shown_as_given();
    void set_operation_empty_file_text();
    void set_operation_shows_given_texts_untranslated();
    void language_change_rebuilds_own_texts_and_keeps_given_ones();
    void completed_line_is_the_panels_own();
    void buttons_emit_their_signals();
    void outcome_says_what_happened_to_the_files_data();
    void outcome_says_what_happened_to_the_files();
};

void ProgressPanelTest::initTestCase()
{
    // This runs ahead of the first init(), so the redirect is in place before save_language() is
    // called. Anything located through QStandardPaths then lands in test directories, not in the
    // user's own settings.
    QStandardPaths::setTestModeEnabled(true);
}

void ProgressPanelTest::init()
{
    // Some cases leave the language changed: set_operation_shows_given_texts_untranslated ends in
    // English. Without this reset the Spanish literals expected by later cases would depend on run
    // order.
    save_language(QStringLiteral("es"));
    apply_language(QStringLiteral("es"));
}

void ProgressPanelTest::starts_in_preparing_state_with_source_texts()
{
    ProgressPanel panel;
    QCOMPARE(panel.current_state(), QStringLiteral("preparing"));
    // A property that was never set reads as an invalid QVariant, whose toBool() is false, so this
    // also fails when the property is missing.
    QCOMPARE(panel.property("card").toBool(), true);
    QCOMPARE(panel.operation->text(), QStringLiteral("Operación"));
    QCOMPARE(panel.operation->objectName(), QStringLiteral("sectionTitle"));
    QCOMPARE(panel.file->text(), QStringLiteral("Preparando…"));
    QCOMPARE(panel.file->objectName(), QStringLiteral("muted"));
    QCOMPARE(panel.percent->text(), QStringLiteral("—"));
    QCOMPARE(panel.status->text(), QStringLiteral("Preparando"));
    QVERIFY(!panel.bar->isTextVisible());
    // The panel is not shown in this case, so isVisible() would be false for every child.
    // isHidden() reports only whether the widget itself was hidden, which works without a window.
    QVERIFY(!panel.cancel->isHidden());
    QVERIFY(panel.open->isHidden());
    QVERIFY(panel.folder->isHidden());
    QVERIFY(panel.new_button->isHidden());
}

void ProgressPanelTest::each_state_shows_its_word_colour_and_buttons_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("cancel_shown");
    QTest::addColumn<bool>("result_buttons_shown");
    // The plain literals become QString values on insertion, so they match the QString columns.
    // Values must follow the column order, since a wrong type aborts the test at run time.
    QTest::newRow("preparing") << "preparing" << "Preparando" << "#68758d" << true << false;
    QTest::newRow("processing") << "processing" << "Procesando" << "#087f75" << true << false;
    QTest::newRow("complete") << "complete" << "Completado" << "#16855b" << false << true;
    // A partial run offers the same result buttons as a complete one, while cancelled and error
    // runs offer no buttons at all.
    QTest::newRow("partial") << "partial" << "Completado con errores" << "#b45309" << false << true;
    QTest::newRow("cancelled") << "cancelled" << "Cancelado" << "#a46b17" << false << false;
    QTest::newRow("error") << "error" << "Error" << "#b5364a" << false << false;
}

void ProgressPanelTest::each_state_shows_its_word_colour_and_buttons()
{
    QFETCH(QString, state);
    QFETCH(QString, word);
    QFETCH(QString, colour);
    QFETCH(bool, cancel_shown);
    QFETCH(bool, result_buttons_shown);

    ProgressPanel panel;
    // isVisible() is true only when the parents are shown too, so the checks below need the panel
    // on screen.
    panel.show();
    // Start from the opposite button set so every visibility really changes.
    panel.set_state(result_buttons_shown ? QStringLiteral("processing") : QStringLiteral("complete"));
    // For the preparing row the panel comes from complete, so cancel goes from hidden to shown and
    // the three result buttons from shown to hidden.
    panel.set_state(state);

    QCOMPARE(panel.current_state(), state);
    QCOMPARE(panel.status->text(), word);
    // The style sheet is compared as a whole string, for example color:#68758d;font-weight:700 for
    // preparing, so even an added space fails here.
    QCOMPARE(panel.status->styleSheet(), QStringLiteral("color:%1;font-weight:700").arg(colour));
    QCOMPARE(panel.cancel->isVisible(), cancel_shown);
    QCOMPARE(panel.open->isVisible(), result_buttons_shown);
    QCOMPARE(panel.folder->isVisible(), result_buttons_shown);
    QCOMPARE(panel.new_button->isVisible(), result_buttons_shown);
}

void ProgressPanelTest::unknown_state_changes_nothing()
{
    ProgressPanel panel;
    // Starting from complete rather than the initial state means a fallback to preparing would be
    // noticed as well.
    panel.set_state(QStringLiteral("complete"));
    panel.set_state(QStringLiteral("finished"));
    QCOMPARE(panel.current_state(), QStringLiteral("complete"));
    QCOMPARE(panel.status->text(), QStringLiteral("Completado"));
    QVERIFY(!panel.open->isHidden());
}

void ProgressPanelTest::update_progress_with_and_without_value()
{
    ProgressPanel panel;
    panel.update_progress(45);
    QCOMPARE(panel.bar->minimum(), 0);
    QCOMPARE(panel.bar->maximum(), 100);
    QCOMPARE(panel.bar->value(), 45);
    QCOMPARE(panel.percent->text(), QStringLiteral("45 %"));
    QCOMPARE(panel.current_state(), QStringLiteral("processing"));

    // With no value the range becomes 0 to 0, which QProgressBar draws as a busy indicator, and
    // the percent label returns to the dash.
    panel.update_progress();
    QCOMPARE(panel.bar->minimum(), 0);
    QCOMPARE(panel.bar->maximum(), 0);  // busy indicator
    QCOMPARE(panel.percent->text(), QStringLiteral("—"));

    // Out of range values are not clamped; the bar keeps its previous value.
    panel.update_progress(60);
    // The call with 60 has restored the 0 to 100 range. QProgressBar ignores a value outside its
    // range, so 150 leaves the bar at 60 while the label prints the number it was given.
    panel.update_progress(150);
    QCOMPARE(panel.bar->value(), 60);
    QCOMPARE(panel.percent->text(), QStringLiteral("150 %"));
}

void ProgressPanelTest::update_progress_file_text_is_shown_as_given()
{
    ProgressPanel panel;
    panel.set_operation(QStringLiteral("Conversión"), QStringLiteral("/music/song.flac"));
    // An empty file text means no news about the file, so the line set by set_operation() stays.
    panel.update_progress(10, QString());
    QCOMPARE(panel.file->text(), QStringLiteral("/music/song.flac"));

    const QString ffmpeg_line = QStringLiteral("[2/5] out_time=00:00:12.500000");
    panel.update_progress(20, ffmpeg_line);
    QCOMPARE(panel.file->text(), ffmpeg_line);
}

void ProgressPanelTest::set_operation_empty_file_text()
{
    ProgressPanel panel;
    // Unlike update_progress(), set_operation() without a file text replaces the old line with the
    // panel's own preparing text. The leftover text makes that replacement visible.
    panel.file->setText(QStringLiteral("previous"));
    panel.set_operation(QStringLiteral("Conversión"));
    QCOMPARE(panel.operation->text(), QStringLiteral("Conversión"));
    QCOMPARE(panel.file->text(), QStringLiteral("Preparando la operación…"));
}

void ProgressPanelTest::set_operation_shows_given_texts_untranslated()
{
    apply_language(QStringLiteral("en"));
    ProgressPanel panel;
    // Callers pass texts already in the shown language; the panel never
    // looks them up again, whatever they say.
    panel.set_operation(QStringLiteral("Completado"), QStringLiteral("3 archivos.mp3"));
    QCOMPARE(panel.operation->text(), QStringLiteral("Completado"));
    QCOMPARE(panel.file->text(), QStringLiteral("3 archivos.mp3"));
}

void ProgressPanelTest::language_change_rebuilds_own_texts_and_keeps_given_ones()
{
    ProgressPanel panel;
    panel.set_operation(QStringLiteral("Conversión de 3 archivos.mp3"));
    // The third argument selects the state; without it, update_progress() moves the panel to
    // processing.
    panel.update_progress(100, QStringLiteral("3 archivos.mp3"), QStringLiteral("complete"));
    // Damage the panel's own texts: only a rebuild can bring them back.
    for (QWidget *widget : {static_cast<QWidget *>(panel.status), static_cast<QWidget *>(panel.cancel),
                            static_cast<QWidget *>(panel.open), static_cast<QWidget *>(panel.folder),
                            static_cast<QWidget *>(panel.new_button)}) {
        // The cast in the other branch is unchecked, so the list above may hold only labels and
        // push buttons.
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(QStringLiteral("x"));
        else
            static_cast<QPushButton *>(widget)->setText(QStringLiteral("x"));
    }
    // Switching away and back ends in Spanish, so the rebuilt texts can be compared with the same
    // literals as elsewhere.
    apply_language(QStringLiteral("en"));
    apply_language(QStringLiteral("es"));
    QCOMPARE(panel.status->text(), QStringLiteral("Completado"));
    QCOMPARE(panel.cancel->text(), QStringLiteral("Cancelar"));
    QCOMPARE(panel.open->text(), QStringLiteral("Abrir resultado"));
    QCOMPARE(panel.folder->text(), QStringLiteral("Abrir carpeta"));
    QCOMPARE(panel.new_button->text(), QStringLiteral("Nueva operación"));
    // These two lines came from the caller, so the panel has no source text to rebuild them from
    // and must leave them alone.
    QCOMPARE(panel.operation->text(), QStringLiteral("Conversión de 3 archivos.mp3"));
    QCOMPARE(panel.file->text(), QStringLiteral("3 archivos.mp3"));
    QCOMPARE(panel.current_state(), QStringLiteral("complete"));
}

void ProgressPanelTest::completed_line_is_the_panels_own()
{
    ProgressPanel panel;
    // The file line first holds a caller's text, so show_completed() has to replace it and also
    // take over its ownership.
    panel.update_progress(40, QStringLiteral("[1/2]"));
    panel.show_completed(QStringLiteral("Conversión completada"));
    QCOMPARE(panel.operation->text(), QStringLiteral("Conversión completada"));
    QCOMPARE(panel.file->text(), QStringLiteral("Completado"));
    QCOMPARE(panel.bar->value(), 100);
    QCOMPARE(panel.current_state(), QStringLiteral("complete"));
    // The done line is rebuilt on a language change; the message is kept.
    panel.file->clear();
    apply_language(QStringLiteral("en"));
    apply_language(QStringLiteral("es"));
    QCOMPARE(panel.file->text(), QStringLiteral("Completado"));
    QCOMPARE(panel.operation->text(), QStringLiteral("Conversión completada"));
    // A later progress line takes the file line over again.
    panel.update_progress(10, QStringLiteral("[1/3]"));
    // If the panel still treated the file line as its own, a rebuild would write Completado over
    // [1/3].
    apply_language(QStringLiteral("es"));
    QCOMPARE(panel.file->text(), QStringLiteral("[1/3]"));
}

void ProgressPanelTest::buttons_emit_their_signals()
{
    ProgressPanel panel;
    panel.set_state(QStringLiteral("complete"));
    // A spy records only what is emitted after it is created, so all four must exist before the
    // first click.
    QSignalSpy cancel(&panel, &ProgressPanel::cancelRequested);
    QSignalSpy open(&panel, &ProgressPanel::openRequested);
    QSignalSpy folder(&panel, &ProgressPanel::openFolderRequested);
    QSignalSpy fresh(&panel, &ProgressPanel::newRequested);
    panel.open->click();
    panel.folder->click();
    panel.folder->click();
    panel.new_button->click();
    // Cancel is hidden in the complete state, yet click() still works on a hidden button as long
    // as it is enabled.
    panel.cancel->click();
    QCOMPARE(open.count(), 1);
    QCOMPARE(folder.count(), 2);
    QCOMPARE(fresh.count(), 1);
    QCOMPARE(cancel.count(), 1);
}

void ProgressPanelTest::outcome_says_what_happened_to_the_files_data()
{
    QTest::addColumn<ProcessingResult>("result");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("folder");

    // The per-file message is the same fixed word everywhere and appears in no expected text, so a
    // row fails if it leaks into the title or line.
    const auto file = [](const QString &input, const QString &output, FileStatus status) {
        return FileReport{.input = input, .output = output, .status = status, .message = QStringLiteral("motivo")};
    };
    ProcessingResult skipped{.message = QStringLiteral("Se omitieron 2 archivos cuya salida ya estaba al día"),
                             .files_skipped = 2};
    // The inputs are in /m/in and the message names no path, so the expected /m/out can only come
    // from the output paths of the skipped files.
    skipped.files = {file(QStringLiteral("/m/in/a.flac"), QStringLiteral("/m/out/a.mp3"), FileStatus::Skipped),
                     file(QStringLiteral("/m/in/b.flac"), QStringLiteral("/m/out/b.mp3"), FileStatus::Skipped)};
    QTest::newRow("every file up to date: the folder is still offered")
        << skipped << QStringLiteral("2 archivos") << QStringLiteral("complete") << skipped.message
        << QStringLiteral("No se escribió ningún archivo nuevo; las salidas están en /m/out.") << QStringLiteral("/m/out");

    // One folder in the page's list stood for three files.
    ProcessingResult failed{.message = QStringLiteral("No se pudo completar ninguna conversión"), .files_failed = 3};
    // The outputs are empty, so no folder is expected. The subject says 1 archivo, but the title
    // must say 3 archivos.
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        failed.files.append(file(QStringLiteral("/m/in/%1.flac").arg(name), {}, FileStatus::Failed));
    QTest::newRow("a failed batch counts its files, not the entries")
        << failed << QStringLiteral("1 archivo") << QStringLiteral("error")
        << QStringLiteral("No se pudo completar: 3 archivos") << failed.message << QString();

    ProcessingResult one{.message = QStringLiteral("Error de lectura")};
    // With a single report the title carries the file name instead of a count.
    one.files = {file(QStringLiteral("/m/in/a.flac"), {}, FileStatus::Failed)};
    QTest::newRow("one file is named")
        << one << QStringLiteral("a.flac") << QStringLiteral("error") << QStringLiteral("No se pudo completar: a.flac")
        << one.message << QString();

    // Tags written into the files themselves: nothing was saved anywhere new.
    ProcessingResult in_place{.success = true, .message = QStringLiteral("Listo"), .files_completed = 2};
    // Each output equals its input, which is what selects the updated in place wording.
    in_place.files = {file(QStringLiteral("/m/in/a.flac"), QStringLiteral("/m/in/a.flac"), FileStatus::Completed),
                      file(QStringLiteral("/m/in/b.flac"), QStringLiteral("/m/in/b.flac"), FileStatus::Completed)};
    QTest::newRow("written in place")
        << in_place << QStringLiteral("2 archivos") << QStringLiteral("complete") << in_place.message
        << QStringLiteral("2 archivos actualizados en su sitio, en /m/in") << QStringLiteral("/m/in");

    // The copy keeps success, message and the count of 2. Only the output paths differ from the
    // previous row, so they alone must change the line from updated in place to saved.
    ProcessingResult saved = in_place;
    saved.files = {file(QStringLiteral("/m/in/a.flac"), QStringLiteral("/m/in/a_volumen.flac"), FileStatus::Completed),
                   file(QStringLiteral("/m/in/b.flac"), QStringLiteral("/m/in/b_volumen.flac"), FileStatus::Completed)};
    QTest::newRow("new files beside their originals")
        << saved << QStringLiteral("2 archivos") << QStringLiteral("complete") << saved.message
        << QStringLiteral("2 archivos guardados en /m/in") << QStringLiteral("/m/in");
}

void ProgressPanelTest::outcome_says_what_happened_to_the_files()
{
    QFETCH(ProcessingResult, result);
    QFETCH(QString, subject);
    const OutcomeView view = describe_outcome(result, subject);
    // QTEST compares with the named column of the current row, and the first mismatch ends that
    // row. A null and an empty QString compare equal, so either passes for rows without a folder.
    QTEST(view.state, "state");
    QTEST(view.title, "title");
    QTEST(view.line, "line");
    QTEST(view.folder_path, "folder");
}

// Widgets need a QApplication, which the generated main() creates. The moc include must follow
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(ProgressPanelTest)
#include "test_progress_panel.moc"
