/*
 * Sends AudioDropZone hand-made drag and drop events, then checks which paths filesSelected
 * carries and how the zone highlights itself. The helpers take the place of the window system and
 * deliver each event synchronously, so a test can read the outcome on the next line. Dropped paths
 * are filtered by extension, while paths picked through the browse button pass unchanged; a
 * replaceable chooser lets that be tested without a dialog. The real file dialogs are opened on
 * their own and cancelled by a timer.
 */
#include "core/files/byte_names.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/i18n.h"
#include "ui/widgets/audio_drop_zone.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using namespace kelvanta;

namespace {

// Text with :// in it is parsed as a URL; anything else becomes a file URL through fromLocalFile.
// That keeps % and # as part of the name, where parsing the text would take # as the start of a
// fragment.
std::unique_ptr<QMimeData> urls_data(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// Returns whether the zone accepted the drag. The event holds only a pointer to the data, so the
// caller must keep the data alive during the call.
bool drag_enter(QWidget *zone, const QMimeData *data)
{
    QDragEnterEvent event(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &event);
    return event.isAccepted();
}

void drag_leave(QWidget *zone)
{
    QDragLeaveEvent event;
    QApplication::sendEvent(zone, &event);
}

void drop(QWidget *zone, const QMimeData *data)
{
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &event);
}

// The zone's own background, sampled inside its left margin where no child is drawn.
QColor background(QWidget *zone)
{
    // grab() paints the widget into a pixmap even if it was never shown, so the tests need no
    // visible window.
    return zone->grab().toImage().pixelColor(10, zone->height() / 2);
}

}  // namespace

class AudioDropZoneTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void builds_its_texts_and_button();
    void drop_keeps_accepted_extensions_in_order_data();
    void dropped_name_that_is_not_text_reaches_the_file();
    void drop_keeps_accepted_extensions_in_order();
    void plain_text_is_refused_without_highlight();
    void url_drag_highlights_and_drop_or_leave_clears_it();
    void web_link_highlights_but_emits_nothing();
    void browse_passes_dialog_result_on_as_returned();
    void dialogs_have_translated_title_and_one_filter_data();
    void dialogs_have_translated_title_and_one_filter();
};

void AudioDropZoneTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void AudioDropZoneTest::builds_its_texts_and_button()
{
    AudioDropZone zone(QStringLiteral("Arrastra archivos de video aquí"), QStringLiteral("o haz clic para seleccionar"),
                       true);
    QVERIFY(zone.video_mode());
    QVERIFY(zone.acceptDrops());
    QCOMPARE(zone.minimumHeight(), 150);
    // A property that was never set would read as false here too.
    QCOMPARE(zone.property("dropping").toBool(), false);
    QStringList texts;
    for (const QLabel *label : zone.findChildren<QLabel *>())
        texts << label->text();
    // The list is compared as a whole, so an extra label or another order of the labels fails as
    // well.
    QCOMPARE(texts, (QStringList{QStringLiteral("+"), QStringLiteral("Arrastra archivos de video aquí"),
                                 QStringLiteral("o haz clic para seleccionar")}));
    const auto buttons = zone.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 1);
    // No test has applied a language yet when this one runs, and the Spanish wording is expected.
    QCOMPARE(buttons.first()->text(), QStringLiteral("Elegir archivos"));
}

// An empty expected list means that the signal must not be emitted at all, not that it carries an
// empty list.
void AudioDropZoneTest::drop_keeps_accepted_extensions_in_order_data()
{
    QTest::addColumn<bool>("video_mode");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("expected");
    const QString a = QStringLiteral("/music/a.mp3");
    const QString notes = QStringLiteral("/music/notes.txt");
    const QString b = QStringLiteral("/music/b.wav");
    QTest::newRow("text file between two audio files") << false << QStringList{a, notes, b} << QStringList{a, b};
    QTest::newRow("upper-case extension, audio mode") << false << QStringList{QStringLiteral("/x/Track.MP3")}
                                                      << QStringList{QStringLiteral("/x/Track.MP3")};
    // Video mode adds the video extensions to the audio ones, so an audio file is still accepted
    // there.
    QTest::newRow("upper-case extension, video mode") << true << QStringList{QStringLiteral("/x/Track.MP3")}
                                                      << QStringList{QStringLiteral("/x/Track.MP3")};
    QTest::newRow("video file in video mode") << true << QStringList{QStringLiteral("/v/clip.mp4")}
                                              << QStringList{QStringLiteral("/v/clip.mp4")};
    QTest::newRow("video file in audio mode") << false << QStringList{QStringLiteral("/v/clip.mp4")} << QStringList{};
    QTest::newRow("mkv alone in audio mode") << false << QStringList{QStringLiteral("/v/clip.mkv")} << QStringList{};
    QTest::newRow("every video extension") << true
        << QStringList{QStringLiteral("/v/1.avi"), QStringLiteral("/v/2.FLV"), QStringLiteral("/v/3.mkv"),
                       QStringLiteral("/v/4.mov"), QStringLiteral("/v/5.mp4"), QStringLiteral("/v/6.wmv"),
                       QStringLiteral("/v/7.webm")}
        << QStringList{QStringLiteral("/v/1.avi"), QStringLiteral("/v/2.FLV"), QStringLiteral("/v/3.mkv"),
                       QStringLiteral("/v/4.mov"), QStringLiteral("/v/5.mp4"), QStringLiteral("/v/6.wmv"),
                       QStringLiteral("/v/7.webm")};
    QTest::newRow("every audio extension") << false
        << QStringList{QStringLiteral("/a/1.aac"), QStringLiteral("/a/2.m4a"), QStringLiteral("/a/3.mp3"),
                       QStringLiteral("/a/4.ogg"), QStringLiteral("/a/5.wav"), QStringLiteral("/a/6.flac"),
                       QStringLiteral("/a/7.opus")}
        << QStringList{QStringLiteral("/a/1.aac"), QStringLiteral("/a/2.m4a"), QStringLiteral("/a/3.mp3"),
                       QStringLiteral("/a/4.ogg"), QStringLiteral("/a/5.wav"), QStringLiteral("/a/6.flac"),
                       QStringLiteral("/a/7.opus")};
    // The leading dot belongs to the name, which leaves no extension to accept.
    QTest::newRow("name that is only an extension") << false << QStringList{QStringLiteral("/a/.mp3")}
                                                    << QStringList{};
    // Only the part after the last dot counts: mp3 here, not tar.
    QTest::newRow("double extension") << false << QStringList{QStringLiteral("/a/archive.tar.mp3")}
                                      << QStringList{QStringLiteral("/a/archive.tar.mp3")};
    // Nothing follows the last dot, so the extension is empty although mp3 stands before it.
    QTest::newRow("name ending in a bare dot") << false << QStringList{QStringLiteral("/a/song.mp3.")}
                                               << QStringList{};
    // The extension is taken from the last part of the path, so the folder's .mp3 does not count.
    QTest::newRow("dot in a folder name only") << false << QStringList{QStringLiteral("/a.mp3/song")}
                                               << QStringList{};
    QTest::newRow("duplicates are kept") << false << QStringList{a, a} << QStringList{a, a};
    // A name must survive the way through a URL and back, though % and # have a meaning of their
    // own there.
    QTest::newRow("spaces, accents and a percent sign")
        << false << QStringList{QStringLiteral("/música/Año 100% #1.flac")}
        << QStringList{QStringLiteral("/música/Año 100% #1.flac")};
}

void AudioDropZoneTest::drop_keeps_accepted_extensions_in_order()
{
    QFETCH(bool, video_mode);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, expected);

    AudioDropZone zone(QStringLiteral("t"), QStringLiteral("h"), video_mode);
    QSignalSpy spy(&zone, &AudioDropZone::filesSelected);
    const auto data = urls_data(dropped);
    // Holds for rows with nothing to accept as well: the extensions are judged at the drop, not
    // when the drag enters.
    QVERIFY(drag_enter(&zone, data.get()));
    drop(&zone, data.get());

    if (expected.isEmpty()) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toStringList(), expected);
    }
    QCOMPARE(zone.property("dropping").toBool(), false);
}

void AudioDropZoneTest::plain_text_is_refused_without_highlight()
{
    AudioDropZone zone(QStringLiteral("t"), QStringLiteral("h"));
    zone.resize(300, 160);
    const QColor plain = background(&zone);
    QSignalSpy spy(&zone, &AudioDropZone::filesSelected);
    QMimeData text;
    // The text is a path with an accepted extension, so the refusal can only come from the data
    // holding no URLs.
    text.setText(QStringLiteral("/music/a.mp3"));
    QVERIFY(!drag_enter(&zone, &text));
    QCOMPARE(zone.property("dropping").toBool(), false);
    QCOMPARE(background(&zone), plain);
    QCOMPARE(spy.count(), 0);
}

void AudioDropZoneTest::url_drag_highlights_and_drop_or_leave_clears_it()
{
    AudioDropZone zone(QStringLiteral("t"), QStringLiteral("h"));
    zone.resize(300, 160);
    QCOMPARE(background(&zone), QColor(QStringLiteral("#ffffff")));

    const auto data = urls_data({QStringLiteral("/music/a.mp3")});
    QVERIFY(drag_enter(&zone, data.get()));
    QCOMPARE(zone.property("dropping").toBool(), true);
    // Changing a dynamic property does not by itself restyle a widget, so each step checks the
    // painted colour next to the property.
    QCOMPARE(background(&zone), QColor(QStringLiteral("#e7f5f3")));

    drag_leave(&zone);
    QCOMPARE(zone.property("dropping").toBool(), false);
    QCOMPARE(background(&zone), QColor(QStringLiteral("#ffffff")));

    // Entering again shows that the highlight returns after a leave, and that a drop clears it
    // without any leave event.
    QVERIFY(drag_enter(&zone, data.get()));
    drop(&zone, data.get());
    QCOMPARE(zone.property("dropping").toBool(), false);
    QCOMPARE(background(&zone), QColor(QStringLiteral("#ffffff")));
}

void AudioDropZoneTest::web_link_highlights_but_emits_nothing()
{
    AudioDropZone zone(QStringLiteral("t"), QStringLiteral("h"), true);
    QSignalSpy spy(&zone, &AudioDropZone::filesSelected);
    // The extension would pass the filter; the link is kept out because it names no local file.
    const auto data = urls_data({QStringLiteral("https://example.org/song.mp3")});
    QVERIFY(drag_enter(&zone, data.get()));
    QCOMPARE(zone.property("dropping").toBool(), true);
    drop(&zone, data.get());
    QCOMPARE(zone.property("dropping").toBool(), false);
    QCOMPARE(spy.count(), 0);
}

void AudioDropZoneTest::browse_passes_dialog_result_on_as_returned()
{
    AudioDropZone zone(QStringLiteral("t"), QStringLiteral("h"));
    QSignalSpy spy(&zone, &AudioDropZone::filesSelected);
    QStringList answer;
    QList<bool> multiple_flags;
    // Takes the place of the file dialog. answer is captured by reference, so the test can change
    // what the next call returns.
    zone.set_file_chooser([&](QWidget *parent, bool multiple) {
        // On failure QCOMPARE leaves the enclosing function with a bare return, which does not
        // compile in a lambda that returns a list; the inner void lambda gives it a place to
        // return from.
        [&] { QCOMPARE(parent, &zone); }();
        multiple_flags << multiple;
        return answer;
    });

    zone.browse();  // cancelled dialog
    QCOMPARE(spy.count(), 0);

    // An unsupported extension, a duplicate and an unsorted order: each would show if the zone
    // filtered or tidied the chosen paths.
    answer = {QStringLiteral("/b/notes.txt"), QStringLiteral("/a/a.mp3"), QStringLiteral("/b/notes.txt")};
    zone.findChild<QPushButton *>()->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toStringList(), answer);
    // One entry for the direct browse() call and one for the click; both ask for several files.
    QCOMPARE(multiple_flags, (QList<bool>{true, true}));
}

void AudioDropZoneTest::dialogs_have_translated_title_and_one_filter_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    // A plain literal streamed into a row is stored as a QString, which matches the column types.
    QTest::newRow("audio es") << false << "es" << "Seleccionar archivo de audio"
                              << "Archivos de audio (*.mp3 *.wav *.flac *.aac *.m4a *.ogg *.opus)";
    QTest::newRow("video es") << true << "es" << "Seleccionar archivo de video"
                              << "Archivos de video (*.mp4 *.mkv *.avi *.mov *.wmv *.flv *.webm)";
}

void AudioDropZoneTest::dialogs_have_translated_title_and_one_filter()
{
    QFETCH(bool, video);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    apply_language(language);

    // Qt's own (non-native) dialog runs here; a timer inspects and cancels it
    // from inside its event loop, so the test never waits on the user.
    QString seen_title;
    QStringList seen_filters;
    QTimer closer;
    closer.setInterval(20);
    // The timer repeats because the dialog may not be up at the first tick; until then there is no
    // active modal QFileDialog and the tick does nothing.
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            seen_title = dialog->windowTitle();
            seen_filters = dialog->nameFilters();
            dialog->reject();
        }
    });
    closer.start();
    // Blocks in the dialog's event loop until the timer rejects it, which must give an empty list.
    const QStringList chosen = video ? select_video_files(nullptr) : select_audio_files(nullptr, false);
    closer.stop();

    QVERIFY(chosen.isEmpty());
    QCOMPARE(seen_title, title);
    // Compared as a whole list, so a second filter next to the expected one would fail.
    QCOMPARE(seen_filters, QStringList{filter});
}

// A file manager sends "caf%E9.wav" for a Latin-1 name; the path dropped
// must reach that file, not "caf\uFFFD.wav".
void AudioDropZoneTest::dropped_name_that_is_not_text_reaches_the_file()
{
    QTemporaryDir dir;
    // E9 is é in Latin-1, but followed by a dot it is not valid UTF-8. The name is therefore built
    // as bytes and the file made with fopen, as a QString cannot hold that byte as it is.
    const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xE9.wav";
    FILE *file = std::fopen(raw.constData(), "wb");
    QVERIFY(file != nullptr);
    std::fputs("RIFF", file);
    std::fclose(file);
    // Declared after dir, so it runs before the folder's own clean-up, which goes through Qt and
    // might not find this name.
    const auto remove_raw = qScopeGuard([&raw] { std::remove(raw.constData()); });

    AudioDropZone zone(QStringLiteral("t"), QStringLiteral("h"));
    QSignalSpy spy(&zone, &AudioDropZone::filesSelected);
    auto data = std::make_unique<QMimeData>();
    // Encodes the raw bytes and leaves the slashes, so the name arrives as caf%E9.wav.
    // fromLocalFile would need the path as a QString first.
    data->setUrls({QUrl(QStringLiteral("file://") + QString::fromLatin1(raw.toPercentEncoding("/")))});
    QVERIFY(drag_enter(&zone, data.get()));
    drop(&zone, data.get());
    QCOMPARE(spy.count(), 1);
    const QStringList paths = spy.first().first().toStringList();
    QCOMPARE(paths.size(), 1);
    // Opening the path and reading RIFF back proves that it leads to the file, however the zone
    // spells the odd byte.
    QFile dropped(paths.first());
    QVERIFY2(dropped.open(QIODevice::ReadOnly), qPrintable(paths.first()));
    QCOMPARE(dropped.readAll(), QByteArray("RIFF"));
    // named_path gives the readable form of the same path, with the byte E9 shown as é.
    QCOMPARE(byte_names::named_path(paths.first()), dir.path() + QStringLiteral("/café.wav"));
}

QTEST_MAIN(AudioDropZoneTest)
#include "test_audio_drop_zone.moc"
