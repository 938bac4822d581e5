// Files handed to the window from outside (its command line, "Open with")
// land on the convert page, ready to convert.

#include "support/fake_tools.h"
#include "ui/i18n.h"
#include "ui/main_window.h"
#include "ui/views/convert.h"

#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kelvanta;

class OpenFilesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opened_files_show_on_the_convert_page_ready_to_run();

private:
    QTemporaryDir m_tools;
    std::unique_ptr<kelvanta::test::ScopedToolFolder> m_tool_folder;
};

void OpenFilesTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    save_language(QStringLiteral("es"));
    // A fake FFmpeg with every encoder answers the window's start-up check.
    QVERIFY(m_tools.isValid());
    QVERIFY(!kelvanta::test::write_fake_ffmpeg(m_tools.path()).isEmpty());
    QVERIFY(!kelvanta::test::write_fake_ffprobe(m_tools.path()).isEmpty());
    m_tool_folder = std::make_unique<kelvanta::test::ScopedToolFolder>(m_tools.path());
}

void OpenFilesTest::opened_files_show_on_the_convert_page_ready_to_run()
{
    MainWindow window;
    QCOMPARE(window.current_section(), QStringLiteral("home"));

    const QStringList first{QStringLiteral("/music/a.mp3"), QStringLiteral("/videos/b.mkv")};
    window.open_files(first);
    QCOMPARE(window.current_section(), QStringLiteral("convert"));
    QCOMPARE(window.convert_view->files, first);
    QCOMPARE(window.convert_view->file_list->count(), 2);
    // Handed over while FFmpeg is still being looked for, the files wait on
    // the page until the answer enables its action.
    QVERIFY(window.ffmpeg_pending);
    QVERIFY(!window.convert_view->go->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window.convert_view->go->isEnabled(), 60000);
    QVERIFY(window.ffmpeg_available);

    // A second "Open with" adds to the list without repeating a file.
    window.navigate(QStringLiteral("trim"));
    window.open_files({QStringLiteral("/videos/b.mkv"), QStringLiteral("/music/c.wav")});
    QCOMPARE(window.current_section(), QStringLiteral("convert"));
    QCOMPARE(window.convert_view->files, first + QStringList{QStringLiteral("/music/c.wav")});
}

QTEST_MAIN(OpenFilesTest)
#include "test_open_files.moc"
