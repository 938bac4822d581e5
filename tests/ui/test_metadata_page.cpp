// The metadata page: on its own with tag records handed to it (what it shows,
// what it sends, what it refuses, how it follows the language), and inside
// the real window with the real controller and engine over files made with
// FFmpeg, checking what lands in the files with TagLib. The picture dialog
// is answered by the page's chooser; no real dialog opens.

#include "core/base/models.h"
#include "core/tags/tags.h"
#include "support/drop_files.h"
#include "support/fake_tools.h"
#include "support/marking_translator.h"
#include "support/media.h"
#include "support/no_dialogs.h"
#include "support/request_text.h"
#include "ui/i18n.h"
#include "ui/main_window.h"
#include "ui/styles.h"
#include "ui/operation_controller.h"
#include "ui/views/metadata.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/progress_panel.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace kelvanta;
using kelvanta::test::only_request;
using kelvanta::test::request_text;
using kelvanta::test::NoDialogs;

namespace {

// Checks the metadata page at two levels. On its own, a MetadataView is given paths through
// _on_files and hand-built records through show_tags, while signal spies catch the reading it asks
// for and the save request it sends. In the window, App opens the page, real files are dropped on
// it, and the result is read back from disk with read_tags. Expected requests and field texts come
// from the same helpers at both levels. The order matters throughout: files first, then records
// for exactly those files, then edits, then the save. init() puts the language back to Spanish and
// makes a fresh work folder before each test row.
constexpr int kOperationTimeoutMs = 60000;

// The page tests create no files at these paths; they pair each path with a hand-built record. The
// extension is what counts: the tests expect mp3 and flac to accept a cover, wav and aac to refuse
// one. There are two mp3 paths so that a pair of files can differ in their covers alone.
const QString kA = QStringLiteral("/music/a.mp3");
const QString kB = QStringLiteral("/music/b.wav");
const QString kC = QStringLiteral("/other/c.flac");
const QString kD = QStringLiteral("/music/d.aac");
const QString kE = QStringLiteral("/music/e.mp3");

// Translation lookups go by context as well as by source text. QCoreApplication::translate returns
// the source text unchanged when it finds no entry, so a wrong context here would still look right
// in Spanish and show up only in the tests that use another language or the marking translator.
const char *const kContext = "kelvanta::MetadataView";

// With the default n of -1 a %n in the text is left as it is. A count of zero or more is put in
// its place and selects the plural form, so page_text("... %n archivo(s).", 2) yields a text with
// the number 2 in it.
QString page_text(const char *source, int n = -1)
{
    return QCoreApplication::translate(kContext, source, nullptr, n);
}

// All eight texts are filled in and differ from one another, so two fields swapped on the page or
// in a file make the list comparison fail. The title has a letter beyond ASCII and the track has
// the number/total form. The cover stays unset; with_cover adds one.
TagSet sample_tags()
{
    return TagSet{.title = QStringLiteral("Canción"),
                  .artist = QStringLiteral("Ana"),
                  .album = QStringLiteral("Primero"),
                  .album_artist = QStringLiteral("Varios"),
                  .year = QStringLiteral("2021"),
                  .track = QStringLiteral("3/12"),
                  .genre = QStringLiteral("Jazz"),
                  .comment = QStringLiteral("Una nota")};
}

// The picture is one flat colour without transparency. The same colour and size give the same
// bytes, which is how two records come to share a cover, and another colour gives a different one.
// The buffer writes straight into the array that is returned.
QByteArray png_bytes(const QColor &color, int size = 32)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The record is taken by value, so the caller's copy keeps its missing cover. The type is fixed to
// PNG, so the bytes have to come from png_bytes or be PNG data of another origin.
TagSet with_cover(TagSet tags, const QByteArray &bytes)
{
    tags.cover = TagCover{.data = bytes, .mime_type = QStringLiteral("image/png")};
    return tags;
}

// The error stays empty and the tags are set. A TagSet with every text empty still counts as read:
// the page loads it and shows empty fields.
TagReadResult readable(const TagSet &tags)
{
    return TagReadResult{.tags = tags};
}

// The tags stay unset, and that is what marks the file as failed. The tests expect the reason in
// the status label's tool tip, behind the file's name.
TagReadResult unreadable(const QString &why)
{
    return TagReadResult{.error = why};
}

// A file that cannot be opened gives an empty array instead of failing here. The callers compare
// the result with cover bytes read from a tagged file, so the mismatch appears in that comparison.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


// The order has to stay that of edits_of in the test class, because the two lists are compared
// entry by entry. The cover is left out and is checked separately where it matters.
QStringList tag_texts(const TagSet &tags)
{
    return {tags.title, tags.artist, tags.album, tags.album_artist, tags.year, tags.track, tags.genre, tags.comment};
}

// The oldest request `spy` still holds, taken out of it.
TagsRequest taken_request(QSignalSpy &spy)
{
    // qFail records the failure but does not leave the calling test, so an empty request is
    // returned to let the caller go on to its own comparison. Without this check takeFirst would
    // run on an empty list.
    if (spy.isEmpty()) {
        QTest::qFail("no request left", __FILE__, __LINE__);
        return {};
    }
    // Taking the entry out of the spy makes successive calls walk through the requests in the
    // order they were sent, so one spy can serve a test that saves several times.
    return std::get<TagsRequest>(spy.takeFirst().at(0).value<OperationRequest>());
}

// The request for `files` with `changes` (a field's name to the text typed
// into it) and the cover edit.
TagsRequest tags_request(const QStringList &files, const QVariantMap &changes, CoverEdit cover = CoverEdit::Leave,
                         const QString &cover_path = QString())
{
    // Maps the field names used in the data tables to members of TagEdit, so that one loop can
    // fill any field. A pointer to member needs no object until it is applied to the request
    // below.
    static const QMap<QString, std::optional<QString> TagEdit::*> members{
        {QStringLiteral("title"), &TagEdit::title},     {QStringLiteral("artist"), &TagEdit::artist},
        {QStringLiteral("album"), &TagEdit::album},     {QStringLiteral("album_artist"), &TagEdit::album_artist},
        {QStringLiteral("year"), &TagEdit::year},       {QStringLiteral("track"), &TagEdit::track},
        {QStringLiteral("genre"), &TagEdit::genre},     {QStringLiteral("comment"), &TagEdit::comment},
    };
    TagsRequest request{.files = files, .edit = TagEdit{.cover_edit = cover}, .cover_path = cover_path};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // A misspelt name in a data table fails the test instead of quietly expecting no change.
        // The continue is needed too: value() on a missing key would return a null member pointer,
        // which must not be applied to an object.
        if (!members.contains(it.key())) {
            QTest::qFail(qPrintable(QStringLiteral("no such field: ") + it.key()), __FILE__, __LINE__);
            continue;
        }
        // Assigning sets the optional even when the text is empty, and the two states mean
        // different things. An entry {"album", ""} gives an album that is set and empty, which
        // asks for the tag to be removed; a field missing from changes stays unset and is left
        // alone in the files.
        request.edit.*members.value(it.key()) = it->toString();
    }
    return request;
}

// Replaces what a line edit holds as a user would: select all, delete, type.
// An empty text only deletes. Letters beyond ASCII arrive in one piece, as
// from an input method (key clicks cannot carry them).
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // With everything selected, one Backspace empties the edit whatever its length. On an edit
    // that is already empty it changes nothing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    // One character of 128 or above sends the whole text through insert(). "Rock" is typed key by
    // key, while "Título nuevo" goes in at once because í is 237. An empty text leaves the flag
    // true, and keyClicks then types nothing.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

// The application as the entry builds it.
struct App {
    NoDialogs *dialogs = nullptr;
    // dialogs must stay declared before window. Members are initialised in declaration order, so
    // the lambda writes to a pointer that already exists; declared after window, it would be reset
    // to null by its own initialiser. The provider itself is handed to the window, and the raw
    // pointer is kept for reading its calls while the window lives.
    MainWindow window{[this] {
        auto provider = std::make_unique<NoDialogs>();
        dialogs = provider.get();
        return provider;
    }()};
    // This reads from window, so it has to be declared after it.
    OperationController *controller = window.controller();
    MetadataView *page = nullptr;

    App()
    {
        // The page pointer is taken after navigating, so the tests work on the page the window
        // holds once the metadata page has been opened.
        window.navigate(QStringLiteral("metadata"));
        page = window.metadata_view;
    }
};

// The eight fields as FFmpeg's -metadata names them, and the same values in
// TagSet order.
QMap<QString, QString> ffmpeg_tags(const TagSet &tags)
{
    // The year is the one field whose name differs: FFmpeg's key for it is date. The cover is not
    // part of the map; make_tagged_audio takes the picture's path as a separate argument.
    return {{QStringLiteral("title"), tags.title},     {QStringLiteral("artist"), tags.artist},
            {QStringLiteral("album"), tags.album},     {QStringLiteral("album_artist"), tags.album_artist},
            {QStringLiteral("date"), tags.year},       {QStringLiteral("track"), tags.track},
            {QStringLiteral("genre"), tags.genre},     {QStringLiteral("comment"), tags.comment}};
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init() before each one and
// before each row of a table. A slot ending in _data fills the table for the test of the same
// name. The helpers stand outside the slots section so that they are not run as tests themselves.
class MetadataPageTest final : public QObject {
    Q_OBJECT

    // The page's tag fields in their order on screen, and what they show.
    static QList<QLineEdit *> edits_of(const MetadataView &view)
    {
        // Keep this in the order used by tag_texts. A field added to one list and not to the other
        // shifts every later entry, and the comparisons then fail on fields that are fine.
        return {view.title_edit, view.artist_edit, view.album_edit,   view.album_artist_edit,
                view.year_edit,  view.track_edit,  view.genre_edit,   view.comment_edit};
    }

    // Reads the rows as displayed, from top to bottom, which for walked files is the path below
    // their folder and not the full path.
    static QStringList row_texts(const QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }

    // Collects the real contents of the edits, not their placeholders, so a field showing "(varios
    // valores)" appears here as an empty string.
    static QStringList edit_texts(const MetadataView &view)
    {
        QStringList texts;
        for (const QLineEdit *edit : edits_of(view))
            texts.append(edit->text());
        return texts;
    }

private Q_SLOTS:
    void initTestCase();
    void init();

    // The page on its own.
    void fields_wait_for_the_tags_then_show_them();
    void request_carries_only_changed_fields_data();
    void request_carries_only_changed_fields();
    void several_files_show_what_they_share_data();
    void several_files_show_what_they_share();
    void cover_controls_follow_the_files_data();
    void cover_controls_follow_the_files();
    void chosen_or_removed_cover_goes_into_the_request();
    void tags_of_files_no_longer_shown_are_ignored();
    void unreadable_files_are_named_and_the_others_edited();
    void other_files_replace_the_shown_ones();
    void new_texts_follow_the_language();
    void rows_leave_and_join_the_files_shown();
    void fields_show_their_placeholders_whole_data();
    void fields_show_their_placeholders_whole();

    // In the window, with the controller and the engine.
    void real_files_show_their_tags_and_cover_controls_data();
    void real_files_show_their_tags_and_cover_controls();
    void editing_one_field_writes_only_that_field();
    void a_change_over_two_files_keeps_what_differs();
    void cover_replaced_then_removed();
    void tags_are_saved_without_ffmpeg();
    void removed_and_added_files_are_read_again();

private:
    void load(MetadataView &view, const QStringList &paths, const QList<TagReadResult> &results);
    // Loads files in the window's page and waits until their tags are on screen.
    void load_in_window(App &app, const QStringList &paths);
    // Saves from the page and waits for the end and for the fields to be read again.
    void save_and_wait(App &app);

    // The two folders below last for the whole run and are deleted with the test object. The
    // pictures in m_media are made once and only read by the tests, so they can be shared between
    // them.
    QTemporaryDir m_settings_dir;
    QTemporaryDir m_media;
    QString m_cover;        // a JPEG made by FFmpeg
    QString m_other_cover;  // another, of a different size
    // Held by pointer so that init() can swap it: assigning a new folder deletes the old one with
    // its files, and tests can reuse names such as song.mp3 without meeting each other's output.
    std::unique_ptr<QTemporaryDir> m_work;
};

void MetadataPageTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settings_dir.isValid());
    // setPath affects only QSettings objects created after the call, so it comes before the first
    // save_language in init(). Moved later, the tests could write the language into the settings
    // of whoever runs them.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings_dir.path());
    QVERIFY(m_media.isValid());
    // The two pictures are asked for in different sizes, 64 and 40, so that both the bytes in the
    // file and the size of the thumbnail tell which one is in use.
    m_cover = test::make_cover_jpeg(m_media.path(), QStringLiteral("cover.jpg"), 64);
    m_other_cover = test::make_cover_jpeg(m_media.path(), QStringLiteral("other.jpg"), 40);
    // An empty path stands for a picture that could not be made. Failing in initTestCase makes Qt
    // Test skip all the tests, which is clearer than a failure in each one that needs a cover.
    QVERIFY(!m_cover.isEmpty() && !m_other_cover.isEmpty());
}

void MetadataPageTest::init()
{
    // The language is both saved and applied, so that code reading the saved setting and code
    // using the installed texts agree. It is repeated for each row because some tests switch the
    // language or install a translator.
    save_language(QStringLiteral("es"));
    apply_language(QStringLiteral("es"));
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
}

void MetadataPageTest::load(MetadataView &view, const QStringList &paths, const QList<TagReadResult> &results)
{
    // The files have to be set first, since show_tags ignores records for paths the page is not
    // showing. A page on its own has nobody listening to filesSelected, so the records are handed
    // over here in place of the controller's answer. paths and results must match in number and
    // order.
    view._on_files(paths);
    view.show_tags(paths, results);
}

void MetadataPageTest::load_in_window(App &app, const QStringList &paths)
{
    // The spy is created before the drop so that a reading that ends quickly is still counted. A
    // failed check in this helper returns from the helper alone; the calling test goes on, already
    // marked as failed.
    QSignalSpy shown(app.page, &MetadataView::tagsShown);
    drop_files(app.page->drop, paths);
    QCOMPARE(app.page->files, paths);
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() > 0, kOperationTimeoutMs);
    QVERIFY(app.page->is_loaded());
}

void MetadataPageTest::save_and_wait(App &app)
{
    // Waiting for tagsShown instead of the end of the operation covers both steps, because the
    // page shows tags again only after the saved files have been read back. When it arrives, the
    // panel must already say complete, no worker may be left, and no dialog may have been asked
    // for.
    QSignalSpy shown(app.page, &MetadataView::tagsShown);
    QVERIFY2(app.page->save_btn->isEnabled(), "the save button is disabled");
    app.page->save_btn->click();
    // The timeout is an upper limit and not a pause: the check is repeated while events are
    // processed and ends as soon as the signal has been counted.
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() > 0, kOperationTimeoutMs);
    QCOMPARE(app.window.progress->current_state(), QStringLiteral("complete"));
    QCOMPARE(app.controller->live_workers(), std::size_t(0));
    QCOMPARE(app.dialogs->calls, QStringList());
}

// ---- the page on its own ----------------------------------------------------

void MetadataPageTest::fields_wait_for_the_tags_then_show_them()
{
    MetadataView view;
    QSignalSpy requests(&view, &MetadataView::requested);
    QSignalSpy wanted(&view, &MetadataView::filesSelected);
    QSignalSpy shown(&view, &MetadataView::tagsShown);
    // The first half of the test stops between the two steps: files are chosen but no records have
    // arrived. The page must ask once for the reading, name the file and keep everything that
    // edits disabled.
    view._on_files({kA});
    QCOMPARE(wanted.size(), 1);
    QCOMPARE(wanted.at(0).at(0).toStringList(), QStringList{kA});
    QCOMPARE(view.file_label->text(), QStringLiteral("a.mp3"));
    QVERIFY(view.file_list->isHidden());
    QVERIFY(!view.is_loaded());
    QCOMPARE(view.status_label->text(), page_text("Leyendo etiquetas…"));
    for (QLineEdit *edit : edits_of(view))
        QVERIFY2(!edit->isEnabled(), qPrintable(edit->placeholderText()));
    QVERIFY(!view.cover_change_btn->isEnabled());
    view._save();
    QCOMPARE(requests.size(), 0);  // nothing to save before the tags are known

    // At 300 pixels the picture is wider than the thumbnail may be, so a page that showed it
    // unscaled would fail the width check below.
    const QByteArray cover = png_bytes(Qt::red, 300);
    view.show_tags({kA}, {readable(with_cover(sample_tags(), cover))});
    QCOMPARE(shown.size(), 1);
    QVERIFY(view.is_loaded());
    QVERIFY(view.status_label->isHidden());
    QCOMPARE(edit_texts(view), tag_texts(sample_tags()));
    for (QLineEdit *edit : edits_of(view))
        QVERIFY(edit->isEnabled());
    QCOMPARE(view.title_edit->placeholderText(), page_text("Título"));
    QCOMPARE(view.comment_edit->placeholderText(), page_text("Comentario"));
    // The picture, scaled down to the thumbnail.
    QVERIFY(view.cover_label->text().isEmpty());
    const QPixmap thumbnail = view.cover_label->pixmap();
    QVERIFY(!thumbnail.isNull());
    QVERIFY2(thumbnail.width() <= view.cover_label->width() && thumbnail.width() < 300,
             qPrintable(QString::number(thumbnail.width())));
    // The middle pixel is compared because scaling can blend colours at the edges, while the
    // inside of a flat red picture stays exactly red.
    QCOMPARE(thumbnail.toImage().pixelColor(thumbnail.width() / 2, thumbnail.height() / 2), QColor(Qt::red));
}

void MetadataPageTest::request_carries_only_changed_fields_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantMap>("changes");  // besides files and cover_edit

    QTest::newRow("nothing touched") << QStringLiteral("none") << QVariantMap{};
    // The spaces around the word are expected in the request, so the page must not trim what was
    // typed.
    QTest::newRow("one field typed") << QStringLiteral("title")
                                     << QVariantMap{{QStringLiteral("title"), QStringLiteral(" Otra ")}};
    // The null QString becomes a field that is set but empty in tags_request, which is the form a
    // removal takes. That differs from the rows with an empty map, where no field is set at all.
    QTest::newRow("one field cleared: removes it")
        << QStringLiteral("clear album") << QVariantMap{{QStringLiteral("album"), QString()}};
    QTest::newRow("typed back to what was loaded") << QStringLiteral("back") << QVariantMap{};
    // "abc" is no track number and is still sent unchanged: the page passes the text on without
    // judging it. The ampersand checks that the text is not treated like a button label.
    QTest::newRow("track and comment, as typed")
        << QStringLiteral("track comment")
        << QVariantMap{{QStringLiteral("track"), QStringLiteral("abc")},
                       {QStringLiteral("comment"), QStringLiteral("Ña & co")}};
    QTest::newRow("album artist and year")
        << QStringLiteral("album_artist year")
        << QVariantMap{{QStringLiteral("album_artist"), QStringLiteral("Otro")}, {QStringLiteral("year"), QString()}};
}

void MetadataPageTest::request_carries_only_changed_fields()
{
    QFETCH(QString, action);
    QFETCH(QVariantMap, changes);
    MetadataView view;
    load(view, {kA}, {readable(sample_tags())});
    if (action == QLatin1String("title")) {
        retype(view.title_edit, QStringLiteral(" Otra "));
    } else if (action == QLatin1String("clear album")) {
        retype(view.album_edit, QString());
    } else if (action == QLatin1String("back")) {
        // The artist goes from "Ana" to "Otra" and back to "Ana". The expected request is empty,
        // so a change has to be judged by comparing with the loaded value; a flag set on the first
        // key press would wrongly report one.
        retype(view.artist_edit, QStringLiteral("Otra"));
        retype(view.artist_edit, sample_tags().artist);
    } else if (action == QLatin1String("track comment")) {
        retype(view.track_edit, QStringLiteral("abc"));
        view.comment_edit->setFocus();
        view.comment_edit->selectAll();
        view.comment_edit->insert(QStringLiteral("Ña & co"));  // as an input method delivers it
    } else if (action == QLatin1String("album_artist year")) {
        retype(view.album_artist_edit, QStringLiteral("Otro"));
        retype(view.year_edit, QString());
    }

    // Created after the typing, so the spy would miss a request sent while editing, but it counts
    // exactly what the click sends. only_request then expects that single entry.
    QSignalSpy spy(&view, &MetadataView::requested);
    view.save_btn->click();
    COMPARE_REQUEST(only_request<TagsRequest>(spy), tags_request({kA}, changes));
    // Sending does not reset what was typed.
    if (action == QLatin1String("title"))
        QCOMPARE(view.title_edit->text(), QStringLiteral(" Otra "));
}

void MetadataPageTest::several_files_show_what_they_share_data()
{
    QTest::addColumn<QString>("typed_field");  // "" leaves every field alone
    QTest::addColumn<QVariantMap>("changes");
    QTest::newRow("nothing typed") << QString() << QVariantMap{};
    QTest::newRow("shared genre changed") << QStringLiteral("genre")
                                          << QVariantMap{{QStringLiteral("genre"), QStringLiteral("Rock")}};
    // The field looks empty because the two albums differ, and typing into it sets the same album
    // for both files. Compare the first row: a field left empty for that reason must not be sent,
    // or a save would wipe the differing albums.
    QTest::newRow("differing album set for all") << QStringLiteral("album")
                                                 << QVariantMap{{QStringLiteral("album"), QStringLiteral("Rock")}};
    // Here the empty field does count. The artist was shared and therefore displayed, so clearing
    // it is a change and asks for removal from every file.
    QTest::newRow("shared artist cleared for all") << QStringLiteral("artist")
                                                   << QVariantMap{{QStringLiteral("artist"), QString()}};
}

void MetadataPageTest::several_files_show_what_they_share()
{
    QFETCH(QString, typed_field);
    QFETCH(QVariantMap, changes);
    TagSet first = sample_tags();
    TagSet second = sample_tags();
    second.album = QStringLiteral("Segundo");
    second.title = QStringLiteral("Otra canción");
    // One file with a comment and one without also count as differing, so the field must show the
    // placeholder and not the only comment there is.
    second.comment.clear();
    MetadataView view;
    view._on_files({kA, kC, kA});  // a repeated file is listed once
    QCOMPARE(view.files, QStringList({kA, kC}));
    view.show_tags({kA, kC}, {readable(first), readable(second)});
    QVERIFY(view.is_loaded());

    QCOMPARE(view.file_label->text(), file_count_text(2));
    QVERIFY(view.file_list->isVisibleTo(&view));
    QCOMPARE(view.file_list->count(), 2);
    // The rows show bare file names here, although the two files lie in different folders, because
    // they were named directly and not found below a folder.
    QCOMPARE(view.file_list->item(1)->text(), QStringLiteral("c.flac"));
    // Shared values are shown; differing ones leave the field empty and say why.
    QCOMPARE(edit_texts(view), QStringList({QString(), first.artist, QString(), first.album_artist, first.year,
                                            first.track, first.genre, QString()}));
    const QString several = page_text("(varios valores)");
    for (QLineEdit *edit : {view.title_edit, view.album_edit, view.comment_edit})
        QCOMPARE(edit->placeholderText(), several);
    QCOMPARE(view.genre_edit->placeholderText(), page_text("Género"));

    if (typed_field == QLatin1String("genre"))
        retype(view.genre_edit, QStringLiteral("Rock"));
    else if (typed_field == QLatin1String("album"))
        retype(view.album_edit, QStringLiteral("Rock"));
    else if (typed_field == QLatin1String("artist"))
        retype(view.artist_edit, QString());
    QSignalSpy spy(&view, &MetadataView::requested);
    view._save();
    COMPARE_REQUEST(only_request<TagsRequest>(spy), tags_request({kA, kC}, changes));
}

void MetadataPageTest::cover_controls_follow_the_files_data()
{
    QTest::addColumn<QStringList>("paths");
    // The numbers only tell pictures apart: 1 gives a blue one and 2 a green one. Files with the
    // same number get identical bytes and so share a cover.
    QTest::addColumn<QList<int>>("covers");  // per file: 0 none, else a colour number
    QTest::addColumn<bool>("can_change");
    QTest::addColumn<bool>("can_remove");
    QTest::addColumn<QString>("note");     // Spanish source; "" hidden
    QTest::addColumn<QString>("in_place"); // Spanish source of the text shown instead of a picture; "" a picture

    QTest::newRow("mp3 with a cover") << QStringList{kA} << QList<int>{1} << true << true << QString() << QString();
    QTest::newRow("mp3 without") << QStringList{kA} << QList<int>{0} << true << false << QString()
                                 << QStringLiteral("Sin carátula");
    QTest::newRow("flac with a cover") << QStringList{kC} << QList<int>{1} << true << true << QString() << QString();
    QTest::newRow("wav") << QStringList{kB} << QList<int>{0} << false << false
                         << QStringLiteral("Este formato no admite carátula.") << QStringLiteral("Sin carátula");
    QTest::newRow("aac") << QStringList{kD} << QList<int>{0} << false << false
                         << QStringLiteral("Este formato no admite carátula.") << QStringLiteral("Sin carátula");
    QTest::newRow("wav and aac") << QStringList{kB, kD} << QList<int>{0, 0} << false << false
                                 << QStringLiteral("Estos formatos no admiten carátula.")
                                 << QStringLiteral("Sin carátula");
    // One file that cannot hold a cover is enough to disable both buttons, even though the mp3 has
    // a cover. The display is decided separately: one file with a picture and one without differ,
    // so the text for several covers is shown.
    QTest::newRow("mp3 and wav") << QStringList{kA, kB} << QList<int>{1, 0} << false << false
                                 << QStringLiteral("Algunos de estos archivos no admiten carátula.")
                                 << QStringLiteral("(varias carátulas)");
    QTest::newRow("two mp3, same cover") << QStringList{kA, kE} << QList<int>{1, 1} << true << true << QString()
                                         << QString();
    QTest::newRow("two mp3, different covers") << QStringList{kA, kE} << QList<int>{1, 2} << true << true
                                               << QString() << QStringLiteral("(varias carátulas)");
    // Removal stays possible as soon as one of the files has a cover. With {0, 2} there is
    // something to take out of the second file, unlike the single mp3 without a cover, whose
    // remove button is off.
    QTest::newRow("two mp3, one without") << QStringList{kA, kE} << QList<int>{0, 2} << true << true << QString()
                                          << QStringLiteral("(varias carátulas)");
}

void MetadataPageTest::cover_controls_follow_the_files()
{
    QFETCH(QStringList, paths);
    QFETCH(QList<int>, covers);
    QFETCH(bool, can_change);
    QFETCH(bool, can_remove);
    QFETCH(QString, note);
    QFETCH(QString, in_place);
    QList<TagReadResult> results;
    for (int colour : covers) {
        results.append(readable(colour == 0 ? sample_tags()
                                            : with_cover(sample_tags(), png_bytes(colour == 1 ? Qt::blue : Qt::green))));
    }
    MetadataView view;
    load(view, paths, results);
    QVERIFY(view.is_loaded());
    QCOMPARE(view.cover_change_btn->isEnabled(), can_change);
    QCOMPARE(view.cover_remove_btn->isEnabled(), can_remove);
    if (note.isEmpty()) {
        QVERIFY2(view.cover_note->isHidden(), qPrintable(view.cover_note->text()));
    } else {
        QVERIFY(view.cover_note->isVisibleTo(&view));
        // The temporary byte array lives until the end of the full statement, so the pointer
        // passed to page_text stays valid during the call. Storing constData() in a variable first
        // would leave it dangling.
        QCOMPARE(view.cover_note->text(), page_text(note.toUtf8().constData()));
    }
    if (in_place.isEmpty()) {
        QVERIFY(!view.cover_label->pixmap().isNull());
        QCOMPARE(view.cover_label->text(), QString());
    } else {
        QVERIFY(view.cover_label->pixmap().isNull());
        QCOMPARE(view.cover_label->text(), page_text(in_place.toUtf8().constData()));
    }
    // The text fields are editable whatever the cover can do.
    QVERIFY(view.title_edit->isEnabled());
    // A disabled button does nothing, even when pressed by code.
    if (!can_change) {
        bool asked = false;
        // This chooser exists to notice that it is called. Both methods are called directly, past
        // the disabled buttons, so the page itself has to refuse: asked stays false and the
        // request that follows leaves the cover alone.
        view.set_image_chooser([&asked](QWidget *) {
            asked = true;
            return QStringLiteral("/pictures/x.png");
        });
        view._choose_cover();
        view._remove_cover();
        QVERIFY(!asked);
        QSignalSpy spy(&view, &MetadataView::requested);
        view._save();
        QCOMPARE(only_request<TagsRequest>(spy).edit.cover_edit, CoverEdit::Leave);
    }
}

void MetadataPageTest::chosen_or_removed_cover_goes_into_the_request()
{
    const QString picture = QDir(m_work->path()).filePath(QStringLiteral("new cover.png"));
    // Twice as wide as high, so the check further down that the thumbnail is lower than wide shows
    // that the proportions were kept and the picture was not squeezed into a square.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QVERIFY(image.save(picture));

    MetadataView view;
    load(view, {kA}, {readable(sample_tags())});
    QCOMPARE(view.cover_label->text(), page_text("Sin carátula"));
    QVERIFY(!view.cover_remove_btn->isEnabled());

    QList<QWidget *> parents;
    // One answer is used up for each press of the change button, and an empty string stands for a
    // cancelled dialog. The test presses exactly three times; a further press needs another entry,
    // since takeFirst must not run on an empty list.
    QStringList answers{QString(), picture, QString()};
    view.set_image_chooser([&](QWidget *parent) {
        parents.append(parent);
        return answers.takeFirst();
    });
    QSignalSpy spy(&view, &MetadataView::requested);

    view.cover_change_btn->click();  // cancelled: nothing changes
    QCOMPARE(view.cover_label->text(), page_text("Sin carátula"));
    view._save();
    QCOMPARE(taken_request(spy).edit.cover_edit, CoverEdit::Leave);

    view.cover_change_btn->click();
    QCOMPARE(view.pending_cover_path(), picture);
    QVERIFY(view.cover_remove_btn->isEnabled());
    const QPixmap shown = view.cover_label->pixmap();
    QVERIFY(!shown.isNull());
    QVERIFY2(shown.width() <= view.cover_label->width() && shown.height() < shown.width(),
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    view.cover_change_btn->click();  // cancelled again: the chosen picture stays
    QCOMPARE(view.pending_cover_path(), picture);
    view._save();
    COMPARE_REQUEST(taken_request(spy), tags_request({kA}, {}, CoverEdit::Replace, picture));
    // The page passes itself as the parent on each of the three calls, including the two that were
    // cancelled.
    QCOMPARE(parents, QList<QWidget *>({&view, &view, &view}));

    view.cover_remove_btn->click();
    QCOMPARE(view.cover_label->text(), page_text("Sin carátula"));
    QVERIFY(view.cover_label->pixmap().isNull());
    QVERIFY(!view.cover_remove_btn->isEnabled());
    view._save();
    // The loaded file had no cover to begin with, yet pressing remove after choosing a picture
    // gives Remove and not Leave. The button's last action decides the request, not a comparison
    // with the file.
    COMPARE_REQUEST(taken_request(spy), tags_request({kA}, {}, CoverEdit::Remove));

    // Reading the files again starts from what they hold.
    view.show_tags({kA}, {readable(with_cover(sample_tags(), png_bytes(Qt::blue)))});
    // The same files are shown again with no row added or taken away, as happens after a save, and
    // that discards the pending choice. When the set of files itself changes, the choice is kept;
    // rows_leave_and_join_the_files_shown checks that case.
    QVERIFY(view.pending_cover_path().isEmpty());
    view._save();
    QCOMPARE(taken_request(spy).edit.cover_edit, CoverEdit::Leave);
}

void MetadataPageTest::tags_of_files_no_longer_shown_are_ignored()
{
    MetadataView view;
    QSignalSpy shown(&view, &MetadataView::tagsShown);
    view._on_files({kA});
    view._on_files({kC});
    // The answer for the first file arrives after the second was chosen, as a slow reading could
    // do. It must neither fill the fields nor count as shown, or one file's tags could be saved
    // into another.
    view.show_tags({kA}, {readable(sample_tags())});
    QCOMPARE(shown.size(), 0);
    QVERIFY(!view.is_loaded());
    QCOMPARE(view.title_edit->text(), QString());
    view.show_tags({kC}, {readable(sample_tags())});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(view.title_edit->text(), sample_tags().title);

    // Loading other files forgets what was typed for the previous ones.
    retype(view.title_edit, QStringLiteral("Escrito"));
    view._on_files({kE});
    QCOMPARE(edit_texts(view), QStringList(8, QString()));
    // The record is readable but empty, so the page counts as loaded and can save. The title typed
    // for the previous file must not appear in that request, which is why the field is expected to
    // be unset and not merely empty.
    view.show_tags({kE}, {readable(TagSet{})});
    QSignalSpy requests(&view, &MetadataView::requested);
    view._save();
    QVERIFY(!only_request<TagsRequest>(requests).edit.title);
}

void MetadataPageTest::unreadable_files_are_named_and_the_others_edited()
{
    MetadataView view;
    QSignalSpy requests(&view, &MetadataView::requested);
    // The failed file takes no part in comparing values. The fields show the tags of the readable
    // one as they are, without the placeholder for several values.
    load(view, {kA, kB}, {readable(sample_tags()), unreadable(QStringLiteral("no es audio"))});
    QVERIFY(view.is_loaded());
    QCOMPARE(view.status_label->text(), page_text("No se pudieron leer las etiquetas de %n archivo(s).", 1));
    QCOMPARE(view.status_label->toolTip(), QStringLiteral("b.wav: no es audio"));
    QCOMPARE(edit_texts(view), tag_texts(sample_tags()));
    retype(view.genre_edit, QStringLiteral("Tango"));
    view._save();
    // Every file goes to the save: the report says which could not be written.
    const TagsRequest request = only_request<TagsRequest>(requests);
    QCOMPARE(request.files, QStringList({kA, kB}));
    QCOMPARE(request.edit.genre, std::optional<QString>(QStringLiteral("Tango")));

    requests.clear();
    // With no readable file left there is nothing to start an edit from, so the page goes back to
    // the state it has before the tags arrive. The spy was cleared above, so the final count of
    // zero refers to this second load alone.
    load(view, {kA, kB}, {unreadable(QStringLiteral("uno")), unreadable(QStringLiteral("dos"))});
    QVERIFY(!view.is_loaded());
    QCOMPARE(view.status_label->text(), page_text("No se pudieron leer las etiquetas de %n archivo(s).", 2));
    for (QLineEdit *edit : edits_of(view))
        QVERIFY(!edit->isEnabled());
    QVERIFY(!view.cover_change_btn->isEnabled());
    view._save();
    QCOMPARE(requests.size(), 0);
}

void MetadataPageTest::other_files_replace_the_shown_ones()
{
    MetadataView view;
    load(view, {kA, kC}, {readable(sample_tags()), readable(sample_tags())});
    QVERIFY(view.drop->isHidden());
    QSignalSpy wanted(&view, &MetadataView::filesSelected);

    // Dropped on the page, whose drop zone is hidden by now; what is no audio stays out.
    drop_files(&view, {QStringLiteral("/music/notes.txt"), kE});
    QCOMPARE(view.files, QStringList{kE});
    QCOMPARE(view.file_label->text(), QStringLiteral("e.mp3"));
    QVERIFY(view.file_list->isHidden());
    QVERIFY(!view.is_loaded());
    QCOMPARE(wanted.size(), 1);
    // A drop without any audio in it is ignored as a whole: the current file stays and no reading
    // is asked for. An empty selection must not clear the page.
    drop_files(&view, {QStringLiteral("/music/notes.txt")});
    QCOMPARE(view.files, QStringList{kE});
    QCOMPARE(wanted.size(), 1);

    // Through the button, which opens the drop zone's dialog.
    view.drop->set_file_chooser([](QWidget *, bool) { return QStringList{kB, kD}; });
    view.other_files_btn->click();
    QCOMPARE(view.files, QStringList({kB, kD}));
    QCOMPARE(wanted.size(), 2);
    QCOMPARE(wanted.last().at(0).toStringList(), QStringList({kB, kD}));
    QCOMPARE(view.file_label->text(), file_count_text(2));
}

void MetadataPageTest::new_texts_follow_the_language()
{
    TagSet second = sample_tags();
    second.album = QStringLiteral("Otro");
    MetadataView view;
    // The three records are picked so that many conditional texts appear at once: differing
    // albums, a cover in only one of the readable files, a wav that cannot hold one, and one
    // unreadable file for the status line. The checks on entries 3, 6 and 7 make sure those texts
    // really are on screen before the language changes.
    load(view, {kA, kB, kC},
         {readable(sample_tags()), unreadable(QStringLiteral("roto")), readable(with_cover(second, png_bytes(Qt::red)))});
    const auto texts = [&view] {
        return QStringList{view.other_files_btn->text(),        view.cover_change_btn->text(),
                           view.cover_remove_btn->text(),       view.album_edit->placeholderText(),
                           view.album_artist_edit->placeholderText(), view.comment_edit->placeholderText(),
                           view.cover_note->text(),             view.cover_label->text(),
                           view.status_label->text(),           view.save_btn->text()};
    };
    const QStringList spanish = texts();
    QCOMPARE(spanish.at(3), QStringLiteral("(varios valores)"));
    QCOMPARE(spanish.at(6), QStringLiteral("Algunos de estos archivos no admiten carátula."));
    QCOMPARE(spanish.at(7), QStringLiteral("(varias carátulas)"));

    test::MarkingTranslator marking(kContext);
    // The application posts the change to its top-level widgets; deliver it now.
    QVERIFY(QCoreApplication::installTranslator(&marking));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QStringList marked = texts();
    // The marked texts are collected and the translator is taken out before anything is compared.
    // A failing QCOMPARE returns at once, and the steps after it would then be left out.
    QCoreApplication::removeTranslator(&marking);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    for (int i = 0; i < spanish.size(); ++i) {
        // Each text is expected with the translator's mark in front, so one that the page forgets
        // to set again is found by its missing "EN ". The replacement affects only the status
        // line, the one text with a count, where the marked version is in the singular for one
        // file.
        QString expected = QStringLiteral("EN ") + spanish.at(i);
        expected.replace(QStringLiteral("1 archivo(s)"), QStringLiteral("1 archivo"));
        QCOMPARE(marked.at(i), expected);
    }
    // Back in Spanish, and nothing the user sees as data was touched.
    QCOMPARE(texts(), spanish);
    QCOMPARE(view.artist_edit->text(), sample_tags().artist);
    QCOMPARE(view.album_edit->text(), QString());
    QCOMPARE(view.file_list->item(1)->text(), QStringLiteral("b.wav"));
}

void MetadataPageTest::rows_leave_and_join_the_files_shown()
{
    // Files found below a folder, as a walk hands them over, and one named directly.
    const QString root = QStringLiteral("/music/Lista");
    // Two files share the name 01.flac in different folders, so their rows can be told apart only
    // by the path below the root. walked and root are what let the page work out that shorter
    // path.
    const QList<SourceFile> found{
        {.path = root + QStringLiteral("/Disco 1/01.flac"), .root = root, .walked = true},
        {.path = root + QStringLiteral("/Disco 2/01.flac"), .root = root, .walked = true},
        {.path = root + QStringLiteral("/Disco 2/02.flac"), .root = root, .walked = true},
    };
    MetadataView view;
    view._set_files(found);
    QStringList paths{found.at(0).path, found.at(1).path, found.at(2).path};
    view.show_tags(paths, {readable(sample_tags()), readable(sample_tags()), readable(sample_tags())});
    QVERIFY(view.is_loaded());
    QSignalSpy wanted(&view, &MetadataView::filesSelected);
    QVERIFY(view.remove_btn->isVisibleTo(&view));
    QVERIFY(!view.remove_btn->isEnabled());
    // A cover is chosen now so that the rest of the test can follow what becomes of it: it is kept
    // when a row is removed and dropped when a file that cannot hold it joins.
    view.set_image_chooser([this](QWidget *) { return m_cover; });
    view.cover_change_btn->click();

    view.file_list->item(1)->setSelected(true);
    QVERIFY(view.remove_btn->isEnabled());
    view.remove_btn->click();
    // paths is kept in step by hand with what the page should hold. It serves both as the expected
    // list and as the argument of show_tags, which needs exactly the files currently shown.
    paths.removeAt(1);
    QCOMPARE(view.files, paths);
    QCOMPARE(wanted.size(), 1);
    QCOMPARE(wanted.last().at(0).toStringList(), paths);
    QVERIFY(!view.is_loaded());
    QVERIFY(!view.remove_btn->isEnabled());
    // The cover chosen for the larger set is still the one to save.
    view.show_tags(paths, {readable(sample_tags()), readable(sample_tags())});
    QSignalSpy requests(&view, &MetadataView::requested);
    view._save();
    COMPARE_REQUEST(taken_request(requests), tags_request(paths, {}, CoverEdit::Replace, m_cover));

    // Added files join after those shown; one already there is not listed twice.
    int asked = 0;
    // paths is captured by reference and read at the click, before kE is appended below. The
    // answer therefore holds one new file and the first one already listed, and only the new one
    // may join.
    view.choose_files = [&asked, &paths] {
        ++asked;
        return QStringList{kE, paths.at(0)};
    };
    view.add_files_btn->click();
    QCOMPARE(asked, 1);
    paths.append(kE);
    QCOMPARE(view.files, paths);
    QCOMPARE(wanted.size(), 2);
    // The walked files still show where they lie below the folder.
    QCOMPARE(row_texts(view.file_list),
             QStringList({QDir::toNativeSeparators(QStringLiteral("Disco 1/01.flac")),
                          QDir::toNativeSeparators(QStringLiteral("Disco 2/02.flac")), QStringLiteral("e.mp3")}));
    QCOMPARE(view.file_label->text(), file_count_text(3));

    // Nothing new chosen: nothing is read again.
    view.choose_files = [] { return QStringList{kE}; };
    view.add_files_btn->click();
    view.choose_files = [] { return QStringList(); };
    view.add_files_btn->click();
    QCOMPARE(wanted.size(), 2);

    // A file that cannot hold a cover joins: the chosen one is dropped.
    view.choose_files = [] { return QStringList{kB}; };
    view.add_files_btn->click();
    paths.append(kB);
    QCOMPARE(wanted.size(), 3);
    // Four records for the four files now shown: two flac, the mp3 and the wav. The wav makes a
    // cover impossible for the set, so the request must fall back to leaving covers alone.
    view.show_tags(paths, QList<TagReadResult>(4, readable(sample_tags())));
    QCOMPARE(view.cover_note->text(), page_text("Algunos de estos archivos no admiten carátula."));
    view._save();
    COMPARE_REQUEST(taken_request(requests), tags_request(paths, {}));

    // Every row taken away: the page is empty again, with nothing to read or save.
    view.file_list->selectAll();
    view.remove_btn->click();
    QCOMPARE(view.files, QStringList());
    QCOMPARE(view.file_list->count(), 0);
    // The count does not move when the last rows go, since there are no paths to read. The page
    // has to return to its empty state by itself, without waiting for an answer.
    QCOMPARE(wanted.size(), 3);
    QVERIFY(view.drop->isVisibleTo(&view));
    QVERIFY(view.info_frame->isHidden());
    QVERIFY(view.save_btn->isHidden());
    QVERIFY(!view.has_input());
    QVERIFY(!view.build_request());
    // Files arrive as on an empty page.
    load(view, {kA}, {readable(sample_tags())});
    QCOMPARE(edit_texts(view), tag_texts(sample_tags()));
    QVERIFY(view.file_list->isHidden());
    QVERIFY(view.remove_btn->isHidden());
}

void MetadataPageTest::fields_show_their_placeholders_whole_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Spanish") << QStringLiteral("es");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Portuguese") << QStringLiteral("pt");
}

void MetadataPageTest::fields_show_their_placeholders_whole()
{
    QFETCH(QString, language);
    // The year and track are made to differ because their fields then have to show the long text
    // for several values. Real files are used, read directly with read_tags and without the
    // window.
    TagSet second = sample_tags();
    second.year = QStringLiteral("1999");
    second.track = QStringLiteral("7/12");
    const QString a = test::make_tagged_audio(m_work->path(), QStringLiteral("a.mp3"), 0.5, ffmpeg_tags(sample_tags()));
    const QString b = test::make_tagged_audio(m_work->path(), QStringLiteral("b.mp3"), 0.5, ffmpeg_tags(second));
    QVERIFY(!a.isEmpty() && !b.isEmpty());

    // The window's style sheet, whose padding is what narrows a field's text.
    apply_application_style();
    // The style sheet and the language belong to the whole application, so they would carry over
    // into later tests. The guard restores them on every way out, including the early return of a
    // failed check.
    const auto restore = qScopeGuard([] {
        qApp->setStyleSheet(QString());
        apply_language(QStringLiteral("es"));
    });
    apply_language(language);
    MetadataView view;
    load(view, {a, b}, {read_tags(a), read_tags(b)});
    QVERIFY(view.is_loaded());
    const QString several = page_text("(varios valores)");
    // In Spanish the text equals its source, and in the other two languages it must not. This
    // keeps the English and Portuguese rows from passing with the Spanish text because a
    // translation was not loaded.
    QCOMPARE(several == QStringLiteral("(varios valores)"), language == QStringLiteral("es"));
    QCOMPARE(view.year_edit->placeholderText(), several);
    QCOMPARE(view.track_edit->placeholderText(), several);
    QCOMPARE(view.title_edit->text(), sample_tags().title);

    view.resize(700, 640);
    view.show();
    // The widths measured below exist only once the layout has run for a shown window, so the loop
    // must not start earlier.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (QLineEdit *edit : edits_of(view)) {
        edit->setText(QString());
        const QString placeholder = edit->placeholderText();
        const QMargins margins = edit->textMargins();
        const QFontMetrics metrics = edit->fontMetrics();
        // A rough check first: the whole width of the edit against the text and its margins. It
        // ignores the frame and padding, which the stricter check below takes into account.
        QVERIFY2(edit->width() >= metrics.horizontalAdvance(placeholder) + margins.left() + margins.right(),
                 qPrintable(placeholder));
        // The line the edit draws its placeholder in, as its own painting
        // works it out: inside the style's frame and padding, the text
        // margins and 2 px on each side. The placeholder must not be elided.
        QStyleOptionFrame option;
        // The option is filled in by hand because the edit's own method for it is protected. Frame
        // width and sunken state are set since the style uses them to work out the contents
        // rectangle.
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(margins);
        const int line = contents.width() - 2 * 2;
        // elidedText returns its argument unchanged when it fits in the given width, so equality
        // means the full placeholder can be drawn.
        QCOMPARE(metrics.elidedText(placeholder, Qt::ElideRight, line), placeholder);
    }
    // No horizontal scrolling in a 960 x 640 window, beside the sidebar.
    QVERIFY2(view.minimumSizeHint().width() <= 650, qPrintable(QString::number(view.minimumSizeHint().width())));
}

// ---- in the window ------------------------------------------------------------

void MetadataPageTest::real_files_show_their_tags_and_cover_controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<bool>("cover_holder");
    QTest::newRow("mp3 with tags and a cover") << QStringLiteral("song.mp3") << true << true;
    QTest::newRow("flac with tags and a cover") << QStringLiteral("song.flac") << true << true;
    QTest::newRow("plain wav") << QStringLiteral("tone.wav") << false << false;
}

void MetadataPageTest::real_files_show_their_tags_and_cover_controls()
{
    QFETCH(QString, name);
    QFETCH(bool, tagged);
    QFETCH(bool, cover_holder);
    // The untagged case comes from make_tone, which is given neither tags nor a picture, so all
    // eight fields are expected to be empty while the page still counts as loaded and can be
    // saved.
    const QString file = tagged ? test::make_tagged_audio(m_work->path(), name, 1.0, ffmpeg_tags(sample_tags()), m_cover)
                                : test::make_tone(m_work->path(), name, 1.0);
    QVERIFY(!file.isEmpty());
    App app;
    load_in_window(app, {file});
    MetadataView *page = app.page;
    QCOMPARE(edit_texts(*page), tagged ? tag_texts(sample_tags()) : QStringList(8, QString()));
    QVERIFY(page->save_btn->isEnabled());
    QCOMPARE(page->cover_change_btn->isEnabled(), cover_holder);
    if (tagged) {
        QVERIFY(!page->cover_label->pixmap().isNull());
        QVERIFY(page->cover_remove_btn->isEnabled());
        QVERIFY(page->cover_note->isHidden());
    } else {
        QCOMPARE(page->cover_label->text(), page_text("Sin carátula"));
        QVERIFY(!page->cover_remove_btn->isEnabled());
        QCOMPARE(page->cover_note->text(), page_text("Este formato no admite carátula."));
        QVERIFY(page->cover_note->isVisibleTo(page));
    }
    // Reading is no operation: the panel stays as it was.
    QVERIFY(app.window.progress->isHidden());
}

void MetadataPageTest::editing_one_field_writes_only_that_field()
{
    const QString file =
        test::make_tagged_audio(m_work->path(), QStringLiteral("song.mp3"), 1.0, ffmpeg_tags(sample_tags()), m_cover);
    QVERIFY(!file.isEmpty());
    App app;
    load_in_window(app, {file});
    retype(app.page->title_edit, QStringLiteral("Título nuevo"));
    // Together the two edits cover both kinds of change in a real file: a text replaced and a tag
    // removed. The other six texts and the cover are the control.
    retype(app.page->comment_edit, QString());
    save_and_wait(app);

    TagSet expected = sample_tags();
    expected.title = QStringLiteral("Título nuevo");
    expected.comment.clear();
    const TagReadResult read = read_tags(file);
    QVERIFY2(read.tags, qPrintable(read.error));
    QCOMPARE(tag_texts(*read.tags), tag_texts(expected));
    QVERIFY(read.tags->cover);
    // The cover is compared byte for byte with the JPEG that went in, so it must not be encoded
    // again or lost when only texts are saved.
    QCOMPARE(read.tags->cover->data, file_bytes(m_cover));
    // The page shows what the file holds now, and that is the new starting point.
    QCOMPARE(edit_texts(*app.page), tag_texts(expected));
    QSignalSpy requests(app.page, &MetadataView::requested);
    // Saving again without typing gives a request with no changes. If the page still compared with
    // the values from before the first save, the new title and the cleared comment would turn up
    // here once more.
    app.page->_save();
    COMPARE_REQUEST(only_request<TagsRequest>(requests), tags_request({file}, {}));
}

void MetadataPageTest::a_change_over_two_files_keeps_what_differs()
{
    TagSet first = sample_tags();
    TagSet second = sample_tags();
    second.album = QStringLiteral("Segundo");
    second.track = QStringLiteral("9");
    const QString a = test::make_tagged_audio(m_work->path(), QStringLiteral("a.mp3"), 1.0, ffmpeg_tags(first));
    const QString b = test::make_tagged_audio(m_work->path(), QStringLiteral("b.flac"), 1.0, ffmpeg_tags(second));
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    App app;
    load_in_window(app, {a, b});
    QCOMPARE(app.page->album_edit->text(), QString());
    QCOMPARE(app.page->album_edit->placeholderText(), page_text("(varios valores)"));
    QCOMPARE(app.page->genre_edit->text(), QStringLiteral("Jazz"));

    retype(app.page->genre_edit, QStringLiteral("Rock"));
    save_and_wait(app);
    // The expected records change in the genre alone. The albums and the tracks, "3/12" and "9",
    // differ between the files and were shown as empty fields, so they prove that an untouched
    // empty field does not erase anything.
    first.genre = QStringLiteral("Rock");
    second.genre = QStringLiteral("Rock");
    for (const auto &[path, expected] : {std::pair{a, first}, std::pair{b, second}}) {
        const TagReadResult read = read_tags(path);
        QVERIFY2(read.tags, qPrintable(read.error));
        QCOMPARE(tag_texts(*read.tags), tag_texts(expected));
    }
    QCOMPARE(app.page->genre_edit->text(), QStringLiteral("Rock"));
    QCOMPARE(app.page->album_edit->placeholderText(), page_text("(varios valores)"));
    // Looks only for the number of files in the panel's text, so the check does not depend on the
    // wording around it.
    QVERIFY2(app.window.progress->operation->text().contains(QLatin1Char('2')),
             qPrintable(app.window.progress->operation->text()));
}

void MetadataPageTest::cover_replaced_then_removed()
{
    const QString file =
        test::make_tagged_audio(m_work->path(), QStringLiteral("song.mp3"), 1.0, ffmpeg_tags(sample_tags()), m_cover);
    QVERIFY(!file.isEmpty());
    App app;
    load_in_window(app, {file});
    app.page->set_image_chooser([this](QWidget *) { return m_other_cover; });
    app.page->cover_change_btn->click();
    save_and_wait(app);
    TagReadResult read = read_tags(file);
    QVERIFY2(read.tags, qPrintable(read.error));
    QVERIFY(read.tags->cover);
    QCOMPARE(read.tags->cover->data, file_bytes(m_other_cover));
    QCOMPARE(tag_texts(*read.tags), tag_texts(sample_tags()));
    // The thumbnail has the picture's own size, so a picture smaller than the label is shown as it
    // is and not enlarged.
    QCOMPARE(app.page->cover_label->pixmap().size(), QPixmap(m_other_cover).size());

    // The save before this one read the file again and so ended the pending replacement. The
    // second save can then only come from this click.
    app.page->cover_remove_btn->click();
    save_and_wait(app);
    read = read_tags(file);
    QVERIFY2(read.tags, qPrintable(read.error));
    QVERIFY(!read.tags->cover);
    QCOMPARE(tag_texts(*read.tags), tag_texts(sample_tags()));
    QCOMPARE(app.page->cover_label->text(), page_text("Sin carátula"));
    QVERIFY(!app.page->cover_remove_btn->isEnabled());
}

void MetadataPageTest::tags_are_saved_without_ffmpeg()
{
    const QString file =
        test::make_tagged_audio(m_work->path(), QStringLiteral("song.mp3"), 1.0, ffmpeg_tags(sample_tags()));
    QVERIFY(!file.isEmpty());
    const QString empty = QDir(m_work->path()).filePath(QStringLiteral("no-tools"));
    QVERIFY(QDir().mkpath(empty));
    // The order matters on both sides. The song is made earlier, while FFmpeg can still be found,
    // and the empty folder is in place before App is built, so the window's search for the tools
    // runs against it.
    test::ScopedToolFolder no_tools(empty);
    App app;
    // The search has to finish first. Until then ffmpeg_available being false would only mean that
    // the answer is not known yet, and the check after it would prove nothing.
    QVERIFY(QTest::qWaitFor([&app] { return !app.window.ffmpeg_pending; }, 60000));
    QVERIFY(!app.window.ffmpeg_available);
    // Nothing is loaded yet, so the button is off for that reason. save_and_wait later requires it
    // to be enabled, which shows that missing FFmpeg does not block saving tags.
    QVERIFY(!app.page->save_btn->isEnabled());
    load_in_window(app, {file});
    retype(app.page->artist_edit, QStringLiteral("Sin FFmpeg"));
    save_and_wait(app);
    const TagReadResult read = read_tags(file);
    QVERIFY2(read.tags, qPrintable(read.error));
    QCOMPARE(read.tags->artist, QStringLiteral("Sin FFmpeg"));
}

void MetadataPageTest::removed_and_added_files_are_read_again()
{
    // Three files in two folders below one, the middle one on another album.
    const QString music = QDir(m_work->path()).filePath(QStringLiteral("music"));
    QVERIFY(QDir().mkpath(music + QStringLiteral("/cd1")) && QDir().mkpath(music + QStringLiteral("/cd2")));
    TagSet other = sample_tags();
    other.album = QStringLiteral("Segundo");
    TagSet added = sample_tags();
    added.album = QStringLiteral("Tercero");
    const QString a = test::make_tagged_audio(music + QStringLiteral("/cd1"), QStringLiteral("a.mp3"), 0.5,
                                              ffmpeg_tags(sample_tags()));
    const QString b = test::make_tagged_audio(music + QStringLiteral("/cd1"), QStringLiteral("b.flac"), 0.5,
                                              ffmpeg_tags(other));
    const QString c = test::make_tagged_audio(music + QStringLiteral("/cd2"), QStringLiteral("c.mp3"), 0.5,
                                              ffmpeg_tags(sample_tags()));
    // This file lies outside the music folder, so the drop does not bring it in and it can be
    // added later through the button. Its own album makes the shared album disappear again at that
    // point.
    const QString d = test::make_tagged_audio(m_work->path(), QStringLiteral("d.mp3"), 0.5, ffmpeg_tags(added));
    QVERIFY(!a.isEmpty() && !b.isEmpty() && !c.isEmpty() && !d.isEmpty());

    App app;
    // Shown and active, for the Delete key to reach the list.
    app.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&app.window));
    MetadataView *page = app.page;
    QSignalSpy shown(page, &MetadataView::tagsShown);
    drop_files(page->drop, {music});
    // The signal count acts as a step counter: each change of the set must cause exactly one
    // further reading, so the test waits for 1, 2, 3 and then 4.
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() == 1, kOperationTimeoutMs);
    QCOMPARE(page->files, QStringList({a, b, c}));
    QCOMPARE(page->album_edit->text(), QString());
    QCOMPARE(page->album_edit->placeholderText(), page_text("(varios valores)"));
    // A change typed before the set changes is still there after it.
    retype(page->genre_edit, QStringLiteral("Rock"));

    // The middle row, with the button: the album the others share shows.
    page->file_list->item(1)->setSelected(true);
    page->remove_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() == 2, kOperationTimeoutMs);
    QCOMPARE(page->files, QStringList({a, c}));
    QCOMPARE(row_texts(page->file_list), QStringList({QDir::toNativeSeparators(QStringLiteral("cd1/a.mp3")),
                                                      QDir::toNativeSeparators(QStringLiteral("cd2/c.mp3"))}));
    QCOMPARE(page->album_edit->text(), QStringLiteral("Primero"));
    QCOMPARE(page->album_edit->placeholderText(), page_text("Álbum"));
    QCOMPARE(page->genre_edit->text(), QStringLiteral("Rock"));

    // A file added through the button joins them.
    page->choose_files = [d] { return QStringList{d}; };
    page->add_files_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() == 3, kOperationTimeoutMs);
    QCOMPARE(page->files, QStringList({a, c, d}));
    QCOMPARE(page->album_edit->text(), QString());
    QCOMPARE(page->album_edit->placeholderText(), page_text("(varios valores)"));
    QCOMPARE(page->genre_edit->text(), QStringLiteral("Rock"));
    QCOMPARE(page->file_label->text(), file_count_text(3));

    // Two rows with the Delete key: the one file left shows as a file alone does.
    page->file_list->setFocus();
    // The list now holds a, c and d, so rows 0 and 2 are a and d. Both have to be selected before
    // the key press, since removing them one by one would cause two readings.
    page->file_list->item(0)->setSelected(true);
    page->file_list->item(2)->setSelected(true);
    QTest::keyClick(page->file_list, Qt::Key_Delete);
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() == 4, kOperationTimeoutMs);
    QCOMPARE(page->files, QStringList{c});
    QCOMPARE(page->file_label->text(), QStringLiteral("c.mp3"));
    QVERIFY(page->file_list->isHidden());
    QCOMPARE(page->album_edit->text(), QStringLiteral("Primero"));
    QCOMPARE(page->genre_edit->text(), QStringLiteral("Rock"));

    // What is saved goes to that file only.
    save_and_wait(app);
    TagSet saved = sample_tags();
    saved.genre = QStringLiteral("Rock");
    // Only c was on the page when it was saved. The other three had been shown earlier, while
    // "Rock" was already typed, so finding their first tags unchanged proves that files taken off
    // the page are not written.
    for (const auto &[path, expected] :
         {std::pair{a, sample_tags()}, std::pair{b, other}, std::pair{c, saved}, std::pair{d, added}}) {
        const TagReadResult read = read_tags(path);
        QVERIFY2(read.tags, qPrintable(read.error));
        QCOMPARE(tag_texts(*read.tags), tag_texts(expected));
    }
}

// Creates the application object and runs the slots. The moc file included after it is needed
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(MetadataPageTest)
#include "test_metadata_page.moc"
