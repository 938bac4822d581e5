// Folders added to the convert, volume and tag pages: walked off the GUI
// thread while the page shows the count growing, then listed (hidden entries
// left out, what could not be read said on the page); and on the convert
// page the preview of the first output names for the current choices.

#include "core/planning/name_pattern.h"
#include "support/drop_files.h"
#include "support/media.h"
#include "ui/folder_walk.h"
#include "ui/i18n.h"
#include "ui/main_window.h"
#include "ui/views/convert.h"
#include "ui/views/metadata.h"
#include "ui/views/page_parts.h"
#include "ui/views/volume.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/walk_status.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace kelvanta;

namespace {

constexpr int kWalkTimeoutMs = 30000;

// An empty file: the walk tells audio by its extension.
bool touch(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

QStringList item_texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

QString walk_text(const char *source, int n = -1)
{
    return QCoreApplication::translate("kelvanta::WalkStatus", source, nullptr, n);
}

// The parts of a page a folder goes through, whichever page it is.
struct FolderPage {
    std::unique_ptr<ToolPage> page;
    AudioDropZone *drop = nullptr;
    FolderWalk *walk = nullptr;
    WalkStatus *status = nullptr;
    QStringList *files = nullptr;
    QListWidget *list = nullptr;
    QPushButton *action = nullptr;
};

}  // namespace

class FolderPagesTest final : public QObject {
    Q_OBJECT

    // A page of the kind named, with the parts the tests look at.
    static FolderPage make_page(const QString &which);

private Q_SLOTS:
    void initTestCase();
    void init();

    void folder_lists_its_audio_files_data();
    void folder_lists_its_audio_files();
    void walk_count_grows_and_ends_at_the_total_data();
    void walk_count_grows_and_ends_at_the_total();
    void another_folder_joins_the_walk_and_clear_drops_it();
    void pattern_preview_shows_the_first_outputs_data();
    void pattern_preview_shows_the_first_outputs();
    void convert_page_keeps_the_folder_and_counts_its_files();

private:
    QTemporaryDir m_settings_dir;
    QTemporaryDir m_dir;
    QString m_library;  // a small tree with hidden, non-audio and dangling entries
    QString m_large;    // many files in many folders
    QString m_tagged;   // four tagged MP3 files
    QString m_single;   // a file outside every folder
    int m_large_total = 0;
};

FolderPage FolderPagesTest::make_page(const QString &which)
{
    FolderPage parts;
    if (which == QLatin1String("metadata")) {
        auto page = std::make_unique<MetadataView>();
        parts = {.drop = page->drop, .walk = page->walk, .status = page->walk_status, .files = &page->files,
                 .list = page->file_list, .action = page->save_btn};
        parts.page = std::move(page);
        return parts;
    }
    std::unique_ptr<BatchView> page;
    if (which == QLatin1String("convert"))
        page = std::make_unique<ConvertView>();
    else
        page = std::make_unique<VolumeView>();
    parts = {.drop = page->drop, .walk = page->walk, .status = page->walk_status, .files = &page->files,
             .list = page->file_list, .action = page->go};
    parts.page = std::move(page);
    return parts;
}

void FolderPagesTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settings_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings_dir.path());
    QVERIFY(m_dir.isValid());
    const QDir root(m_dir.path());

    m_library = root.filePath(QStringLiteral("library"));
    for (const char *name : {"Artist/Album/01.flac", "Artist/Album/02.mp3", "loose.wav", "notes.txt", "cover.jpg",
                             ".hidden.mp3", ".cache/inside.wav"})
        QVERIFY(touch(QDir(m_library).filePath(QString::fromLatin1(name))));
    QVERIFY(QFile::link(QStringLiteral("nowhere"), QDir(m_library).filePath(QStringLiteral("dangling"))));

    m_large = root.filePath(QStringLiteral("large"));
    for (int folder = 0; folder < 30; ++folder) {
        for (int file = 0; file < 10; ++file) {
            QVERIFY(touch(QDir(m_large).filePath(QStringLiteral("f%1/t%2.ogg").arg(folder).arg(file))));
            ++m_large_total;
        }
    }

    m_single = root.filePath(QStringLiteral("single.wav"));
    QVERIFY(touch(m_single));

    m_tagged = root.filePath(QStringLiteral("tagged"));
    QVERIFY(QDir().mkpath(QDir(m_tagged).filePath(QStringLiteral("cd1"))));
    const QStringList titles{QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres"),
                             QStringLiteral("Cuatro")};
    for (int i = 0; i < titles.size(); ++i) {
        const QMap<QString, QString> tags{{QStringLiteral("artist"), QStringLiteral("Ana")},
                                          {QStringLiteral("album"), QStringLiteral("Primero")},
                                          {QStringLiteral("title"), titles.at(i)},
                                          {QStringLiteral("track"), QString::number(i + 1)}};
        const QString made = test::make_tagged_audio(QDir(m_tagged).filePath(QStringLiteral("cd1")),
                                                     QStringLiteral("song%1.mp3").arg(i + 1), 0.2, tags);
        QVERIFY2(!made.isEmpty(), "ffmpeg could not make a tagged file");
    }
}

void FolderPagesTest::init()
{
    save_language(QStringLiteral("es"));
    apply_language(QStringLiteral("es"));
}

void FolderPagesTest::folder_lists_its_audio_files_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("volume") << QStringLiteral("volume");
    QTest::newRow("metadata") << QStringLiteral("metadata");
}

void FolderPagesTest::folder_lists_its_audio_files()
{
    QFETCH(QString, page);
    FolderPage parts = make_page(page);
    QSignalSpy walked(parts.walk, &FolderWalk::walked);
    QSignalSpy selected(parts.page.get(), &ToolPage::filesSelected);

    // A plain file and a folder at once: the file is taken as it is, the
    // folder's files follow once it has been walked.
    drop_files(parts.drop, {m_single, m_library});
    QVERIFY(parts.walk->running());
    QVERIFY2(!parts.page->has_input(), "the page can act while its folder is still being walked");
    QVERIFY(!parts.action->isEnabled());
    QVERIFY(walked.wait(kWalkTimeoutMs));

    const QDir library(m_library);
    const QStringList expected{
        m_single,
        QDir::toNativeSeparators(library.filePath(QStringLiteral("Artist/Album/01.flac"))),
        QDir::toNativeSeparators(library.filePath(QStringLiteral("Artist/Album/02.mp3"))),
        QDir::toNativeSeparators(library.filePath(QStringLiteral("loose.wav"))),
    };
    QCOMPARE(*parts.files, expected);
    // Found files are shown by their place below the folder, so that the
    // same name in two albums can be told apart; the row's tip is the path.
    QCOMPARE(item_texts(parts.list),
             (QStringList{QStringLiteral("single.wav"), QDir::toNativeSeparators(QStringLiteral("Artist/Album/01.flac")),
                          QDir::toNativeSeparators(QStringLiteral("Artist/Album/02.mp3")), QStringLiteral("loose.wav")}));
    for (int row = 0; row < parts.list->count(); ++row)
        QCOMPARE(parts.list->item(row)->toolTip(), expected.at(row));
    // The page announced the files it now holds (the tag page reads them).
    QVERIFY(!selected.isEmpty());
    QCOMPARE(selected.last().at(0).toStringList(), page == QLatin1String("metadata") ? expected : expected.mid(1));

    // The dangling link is the one thing that could not be read.
    QVERIFY(!parts.status->isHidden());
    QVERIFY(parts.status->count_label->isHidden());
    QVERIFY(!parts.status->problem_label->isHidden());
    QCOMPARE(parts.status->problem_label->text(),
             walk_text("No se pudieron leer %n elemento(s) de la carpeta; se pasaron por alto.", 1));
    QVERIFY2(parts.status->problem_label->toolTip().contains(QStringLiteral("dangling")),
             qPrintable(parts.status->problem_label->toolTip()));
    if (page == QLatin1String("volume")) {
        QVERIFY(parts.page->has_input());
        QVERIFY(parts.action->isEnabled());
    }
}

void FolderPagesTest::walk_count_grows_and_ends_at_the_total_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("convert") << QStringLiteral("convert");
    QTest::newRow("volume") << QStringLiteral("volume");
    QTest::newRow("metadata") << QStringLiteral("metadata");
}

void FolderPagesTest::walk_count_grows_and_ends_at_the_total()
{
    QFETCH(QString, page);
    FolderPage parts = make_page(page);
    // What the page said at each count, read right after it was told.
    QList<int> counts;
    QStringList shown;
    connect(parts.walk, &FolderWalk::counted, this, [&](int found) {
        counts.append(found);
        shown.append(parts.status->count_label->isHidden() ? QString() : parts.status->count_label->text());
    });
    QSignalSpy walked(parts.walk, &FolderWalk::walked);
    drop_files(parts.drop, {m_large});
    QVERIFY(!parts.status->isHidden());
    QCOMPARE(parts.status->count_label->text(), walk_text("%n archivo(s) de audio encontrado(s)…", 0));
    QVERIFY(walked.wait(kWalkTimeoutMs));

    QVERIFY(!counts.isEmpty());
    for (int i = 1; i < counts.size(); ++i)
        QVERIFY2(counts.at(i) > counts.at(i - 1), qPrintable(QStringLiteral("count went from %1 to %2")
                                                                 .arg(counts.at(i - 1))
                                                                 .arg(counts.at(i))));
    QCOMPARE(counts.last(), m_large_total);
    for (int i = 0; i < counts.size(); ++i)
        QCOMPARE(shown.at(i), walk_text("%n archivo(s) de audio encontrado(s)…", counts.at(i)));
    const ScanResult result = walked.at(0).at(0).value<ScanResult>();
    QCOMPARE(int(result.files.size()), m_large_total);

    // Walked: the count gives way to the list and its total.
    QVERIFY(parts.status->isHidden());
    if (page == QLatin1String("metadata")) {
        QCOMPARE(static_cast<MetadataView *>(parts.page.get())->file_label->text(), file_count_text(m_large_total));
    } else {
        QCOMPARE(static_cast<BatchView *>(parts.page.get())->count_label->text(), file_count_text(m_large_total));
    }
}

void FolderPagesTest::another_folder_joins_the_walk_and_clear_drops_it()
{
    VolumeView page;
    QSignalSpy walked(page.walk, &FolderWalk::walked);
    // Two folders before either walk could answer: one walk covers both.
    drop_files(page.drop, {m_large});
    drop_files(page.drop, {m_library});
    QVERIFY(walked.wait(kWalkTimeoutMs));
    QCOMPARE(int(page.files.size()), m_large_total + 3);
    QVERIFY(page.files.contains(QDir::toNativeSeparators(QDir(m_library).filePath(QStringLiteral("loose.wav")))));

    // Cleared while walking: that walk never lists anything; the next one does.
    page._clear();
    drop_files(page.drop, {m_large});
    QVERIFY(page.walk->running());
    page._clear();
    QVERIFY(!page.walk->running());
    QVERIFY(page.walk_status->isHidden());
    drop_files(page.drop, {m_library});
    walked.clear();
    QVERIFY(walked.wait(kWalkTimeoutMs));
    QCOMPARE(page.files.size(), 3);
    QCOMPARE(walked.size(), 1);
}

void FolderPagesTest::pattern_preview_shows_the_first_outputs_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("output_folder");
    QTest::addColumn<AudioFormat>("format");
    // The lines shown, with "OUT" for the output folder and "IN" for the
    // folder the files are in; empty for an invalid pattern.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no pattern: beside the inputs")
        << QString() << false << AudioFormat::FLAC
        << QStringList{QStringLiteral("IN/song1.flac"), QStringLiteral("IN/song2.flac"), QStringLiteral("IN/song3.flac")};
    QTest::newRow("no pattern: the tree kept below the output folder")
        << QString() << true << AudioFormat::OGG
        << QStringList{QStringLiteral("cd1/song1.ogg"), QStringLiteral("cd1/song2.ogg"), QStringLiteral("cd1/song3.ogg")};
    QTest::newRow("folders and names from tags")
        << QStringLiteral("{albumartist|artist}/{album}/{track:02} - {title}") << true << AudioFormat::MP3
        << QStringList{QStringLiteral("Ana/Primero/01 - Uno.mp3"), QStringLiteral("Ana/Primero/02 - Dos.mp3"),
                       QStringLiteral("Ana/Primero/03 - Tres.mp3")};
    QTest::newRow("a name from tags, the tree kept")
        << QStringLiteral("{title} ({artist})") << true << AudioFormat::WAV
        << QStringList{QStringLiteral("cd1/Uno (Ana).wav"), QStringLiteral("cd1/Dos (Ana).wav"),
                       QStringLiteral("cd1/Tres (Ana).wav")};
    QTest::newRow("unknown field") << QStringLiteral("{artst}/{title}") << true << AudioFormat::MP3 << QStringList();
    QTest::newRow("brace without its pair") << QStringLiteral("{artist/{title}") << false << AudioFormat::MP3
                                            << QStringList();
    QTest::newRow("a '..' folder") << QStringLiteral("../{title}") << true << AudioFormat::MP3 << QStringList();
}

void FolderPagesTest::pattern_preview_shows_the_first_outputs()
{
    QFETCH(QString, pattern);
    QFETCH(bool, output_folder);
    QFETCH(AudioFormat, format);
    QFETCH(QStringList, expected);
    const QString out = QDir(m_dir.path()).filePath(QStringLiteral("out"));
    const QString in = QDir::toNativeSeparators(QDir(m_tagged).filePath(QStringLiteral("cd1")));

    // The page asks the window's controller for the names.
    MainWindow window;
    QTRY_VERIFY_WITH_TIMEOUT(!window.ffmpeg_pending, kWalkTimeoutMs);
    QVERIFY(window.ffmpeg_available);
    ConvertView &page = *window.convert_view;
    QSignalSpy walked(page.walk, &FolderWalk::walked);
    drop_files(page.drop, {m_tagged});
    QVERIFY(walked.wait(kWalkTimeoutMs));
    QVERIFY(page.go->isEnabled());
    page.fmt->setCurrentIndex(page.fmt->findData(QVariant::fromValue(format)));
    if (output_folder) {
        page.folder_edit->setText(out);
        if (page.walk->running())
            QVERIFY(walked.wait(kWalkTimeoutMs));
    }
    page.pattern_edit->setText(pattern);

    QString error;
    const bool valid = pattern.isEmpty() || NamePattern::parse(pattern, &error).has_value();
    QCOMPARE(valid, !expected.isEmpty());
    if (!valid) {
        QVERIFY(!page.pattern_error->isHidden());
        QCOMPARE(page.pattern_error->text(), error);
        QVERIFY(page.preview_label->isHidden());
        QVERIFY2(!page.go->isEnabled(), "an invalid pattern leaves the action enabled");
        QVERIFY(!page.has_input());
        // A valid one enables it again.
        page.pattern_edit->setText(QStringLiteral("{title}"));
        QVERIFY(page.pattern_error->isHidden());
        QVERIFY(page.go->isEnabled());
        return;
    }
    QStringList lines;
    for (const QString &line : expected)
        lines.append(QDir::toNativeSeparators(QString(line).replace(QStringLiteral("IN"), in)));
    QTRY_COMPARE_WITH_TIMEOUT(page.preview_label->text(), lines.join(QLatin1Char('\n')), kWalkTimeoutMs);
    QVERIFY(page.pattern_error->isHidden());
    QVERIFY(!page.preview_label->isHidden());
    QVERIFY(!page.preview_title->isHidden());
    QCOMPARE(page.preview_paths.size(), ConvertView::PREVIEW_COUNT);
    QVERIFY(page.go->isEnabled());
}

void FolderPagesTest::convert_page_keeps_the_folder_and_counts_its_files()
{
    ConvertView page;
    QSignalSpy walked(page.walk, &FolderWalk::walked);
    drop_files(page.drop, {m_library, m_single});
    // The folder is one entry, and the action does not wait for the walk:
    // the conversion walks the folder again when it starts.
    QCOMPARE(page.files, (QStringList{m_library, m_single}));
    QCOMPARE(item_texts(page.file_list),
             (QStringList{QStringLiteral("library (carpeta y subcarpetas)"), QStringLiteral("single.wav")}));
    QVERIFY(page.go->isEnabled());
    QVERIFY(walked.wait(kWalkTimeoutMs));
    QCOMPARE(page.count_label->text(), file_count_text(4));
    QCOMPARE(int(page.sources().size()), 4);
    QVERIFY(!page.walk_status->problem_label->isHidden());

    // Files alone need no walk: the list is known at once.
    page._clear();
    QVERIFY(page.walk_status->isHidden());
    drop_files(page.drop, {m_single});
    QVERIFY(!page.walk->running());
    QVERIFY(page.sources_known());
    QCOMPARE(page.count_label->text(), file_count_text(1));
}

QTEST_MAIN(FolderPagesTest)
#include "test_folder_pages.moc"
