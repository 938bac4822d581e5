// The operation controller from request to result, with the real engine and
// FFmpeg, a host window that records what the controller asks of it, and a
// dialog provider that answers from a script.

#include "core/audio_engine.h"
#include "core/base/messages.h"
#include "core/tags/tags.h"
#include "support/media.h"
#include "ui/operation_controller.h"
#include "ui/operation_dialogs.h"
#include "ui/operation_worker.h"
#include "ui/preferences.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <stdexcept>

#include <unistd.h>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// Drives an OperationController through requests emitted by a recording window and dialogs
// answered from lists, then checks the recorded calls, the files on disk and the workers left
// over. One window and one controller serve most tests. init() empties their records, workspace()
// hands out folders with copies of media made once, and cleanup() holds the checks shared by the
// tests. A typical test scripts its dialog answers, emits a request, waits for the end call and
// for the workers to go, and then compares. The answers must be in place before the request is
// emitted, because an unanswered dialog fails the test.
QString yes_no(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// An absent percent becomes the word "none", so a recorded call tells "no value" apart from 0:
// update_progress(none | ...) against update_progress(0 | ...).
QString value_text(std::optional<int> value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}

// Stands in for the main window: records every call in order, and whether any
// arrived off the GUI thread.
class HostWindow final : public OperationWindow {
    Q_OBJECT

public:
    // Each entry is one call written as text, so a test can compare the whole sequence with a
    // QStringList. The prefix "panel." marks the calls to the progress panel and keeps them apart
    // from the window's own calls of a similar name.
    QStringList calls;
    // Counted here and checked in cleanup(), so each test that uses the shared window is covered
    // without a check of its own.
    int off_gui_thread_calls = 0;

    void set_operation_actions_enabled(bool enabled) override
    {
        record(QStringLiteral("set_operation_actions_enabled(%1)").arg(yes_no(enabled)));
    }
    void show_result(const QString &message, const QString &output_path) override
    {
        record(QStringLiteral("show_result(%1 | %2)").arg(message, output_path));
    }
    void show_error(const QString &message) override { record(QStringLiteral("show_error(%1)").arg(message)); }
    void update_progress(std::optional<int> value, const QString &file, const QString &state) override
    {
        record(QStringLiteral("update_progress(%1 | %2 | %3)").arg(value_text(value), file, state));
    }
    void show_progress_panel() override { record(QStringLiteral("panel.show()")); }
    void set_progress_operation(const QString &name, const QString &file) override
    {
        record(QStringLiteral("panel.set_operation(%1 | %2)").arg(name, file));
    }
    void update_progress_panel(std::optional<int> value, const QString &file, const QString &state) override
    {
        record(QStringLiteral("panel.update_progress(%1 | %2 | %3)").arg(value_text(value), file, state));
    }
    void show_tags(const QStringList &files, const QList<TagReadResult> &results) override
    {
        record(QStringLiteral("show_tags(%1)").arg(files.join(QLatin1Char(','))));
        // The call text holds just the file names, so the results are kept beside it for tests
        // that look at the tags. init() does not clear them: a test has to wait for its own
        // show_tags call, or for a size that differs, before it reads them.
        shown_tags = results;
    }

    void show_preview(const QStringList &targets, const QString &refusal, const QList<bool> &existing) override
    {
        QStringList marked;
        // A target that has no entry in the second list counts as new, since value() gives false
        // past the end. With targets a.mp3 and b.mp3 and marks true and false, the text is "a.mp3
        // (exists),b.mp3". Folders are dropped, so the expected text does not depend on the
        // workspace path.
        for (qsizetype i = 0; i < targets.size(); ++i)
            marked.append(QFileInfo(targets.at(i)).fileName() + (existing.value(i) ? QStringLiteral(" (exists)") : QString()));
        record(QStringLiteral("show_preview(%1 | %2)").arg(marked.join(QLatin1Char(',')), refusal));
    }
    void show_waveform(const QString &file, const Waveform &waveform) override
    {
        record(QStringLiteral("show_waveform(%1 | %2 peaks)").arg(file).arg(waveform.peaks.size()));
    }

    QList<TagReadResult> shown_tags;

    void show_outcome(const ProcessingResult &result) override
    {
        // Keeps the structured result, with its per-file reports and counters, which the recorded
        // text does not carry. The base version still has to run afterwards, or its own handling
        // of the outcome would be lost.
        last_outcome = result;
        OperationWindow::show_outcome(result);
    }
    // Empty until the shared window has received its first outcome, and kept from test to test
    // after that. Read it once the operation under test has ended.
    std::optional<ProcessingResult> last_outcome;

    // The calls that end an operation.
    QStringList ends() const
    {
        // Both kinds of end count, so waiting on this list also stops for an operation that failed
        // instead of running into the timeout.
        QStringList found;
        for (const QString &call : calls) {
            if (call.startsWith(QLatin1String("show_result(")) || call.startsWith(QLatin1String("show_error(")))
                found.append(call);
        }
        return found;
    }
    // The percents of the progress reports: forward only, and ending at
    // `last` (-1: no requirement).
    bool progress_is_monotonic(int last, QString *problem) const
    {
        // Captures the leading number: "update_progress(100 | 2 de 2 terminados | processing)"
        // gives 100. A report without a number does not match and is read as 0, so after a
        // positive percent it would count as a step backwards.
        static const QRegularExpression percent(QStringLiteral("^update_progress\\((\\d+) \\|"));
        // Starting at -1 lets a first report of 0 pass. It also means that a run without a single
        // report fails when the caller asks for a final value, because -1 differs from 100.
        int previous = -1;
        for (const QString &call : progress_calls()) {
            const int value = percent.match(call).captured(1).toInt();
            // Equal neighbours are accepted, so a percent may be reported more than once. The
            // sequence 0, 50, 50, 100 passes, while 0, 50, 40 stops at 40 and puts that call into
            // the problem text.
            if (value < previous) {
                *problem = QStringLiteral("backwards at ") + call;
                return false;
            }
            previous = value;
        }
        if (last >= 0 && previous != last) {
            *problem = QStringLiteral("ended at %1").arg(previous);
            return false;
        }
        return true;
    }
    QStringList progress_calls() const
    {
        QStringList found;
        for (const QString &call : calls) {
            // The prefix has to sit at the very start of the text, so "panel.update_progress(" is
            // not picked up here.
            if (call.startsWith(QLatin1String("update_progress(")))
                found.append(call);
        }
        return found;
    }
    // The calls with the progress reports taken out: their number depends on FFmpeg.
    QStringList calls_without_progress() const
    {
        QStringList found;
        for (const QString &call : calls) {
            // The initial "panel.update_progress(0 | Preparando... | processing)" stays in the
            // list, because its text starts with "panel.". Tests rely on finding it as the fourth
            // call.
            if (!call.startsWith(QLatin1String("update_progress(")))
                found.append(call);
        }
        return found;
    }

private:
    // The single entry point for the recorded calls, so the thread check covers them all. A call
    // from another thread is still appended, which leaves it visible in the list when cleanup()
    // reports the count.
    void record(const QString &call)
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++off_gui_thread_calls;
        calls.append(call);
    }
};

// Answers the controller's dialogs from scripted answers and records each call.
// An unscripted dialog is a test failure (recorded as "unexpected").
class ScriptedDialogs final : public OperationDialogs {
public:
    QStringList calls;
    // The parent widget handed to each dialog, in call order. cleanup() checks that it was the
    // host window, so no test has to do it.
    QList<QWidget *> parents;
    // The answer lists are queues: each dialog takes the first entry of its own list. A null
    // string stands for a cancelled save or folder dialog, false for a declined question and
    // nullopt for a cancelled choice about existing outputs.
    QStringList save_answers;
    QStringList folder_answers;
    QList<bool> question_answers;
    QList<std::optional<ExistingOutputs>> existing_answers;

    // Drops unused answers too, so an answer that one test scripted and did not need cannot be
    // taken by a dialog in the next.
    void reset()
    {
        calls.clear();
        parents.clear();
        save_answers.clear();
        folder_answers.clear();
        question_answers.clear();
        existing_answers.clear();
    }

    QString save_file_name(QWidget *parent, const QString &caption, const QString &initial_path,
                           const QString &filter) override
    {
        calls.append(QStringLiteral("save(%1 | %2 | %3)").arg(caption, initial_path, filter));
        parents.append(parent);
        return save_answers.isEmpty() ? unexpected() : save_answers.takeFirst();
    }
    // The starting folder is ignored and does not appear in the recorded call, so the tests leave
    // it unchecked.
    QString existing_folder(QWidget *parent, const QString &caption, const QString &) override
    {
        calls.append(QStringLiteral("folder(%1)").arg(caption));
        parents.append(parent);
        return folder_answers.isEmpty() ? unexpected() : folder_answers.takeFirst();
    }
    bool question(QWidget *parent, const QString &title, const QString &text) override
    {
        calls.append(QStringLiteral("question(%1 | %2)").arg(title, text));
        parents.append(parent);
        // Without a scripted answer the dialog declines, which keeps files from being replaced,
        // and the "unexpected" entry then fails the test in cleanup().
        if (question_answers.isEmpty()) {
            unexpected();
            return false;
        }
        return question_answers.takeFirst();
    }
    // A warning has nothing to answer, so it needs no script and cannot be "unexpected". Tests
    // find it by comparing the recorded calls.
    void warning(QWidget *parent, const QString &title, const QString &text) override
    {
        calls.append(QStringLiteral("warning(%1 | %2)").arg(title, text));
        parents.append(parent);
    }
    std::optional<ExistingOutputs> existing_outputs(QWidget *parent, const QString &title,
                                                    const QString &text) override
    {
        calls.append(QStringLiteral("existing(%1 | %2)").arg(title, text));
        parents.append(parent);
        if (existing_answers.isEmpty()) {
            unexpected();
            return std::nullopt;
        }
        return existing_answers.takeFirst();
    }

private:
    // Returns a null string, which the save and folder dialogs pass on as a cancellation. The
    // operation therefore stops there, and cleanup() fails the test because of the recorded word.
    QString unexpected()
    {
        calls.append(QStringLiteral("unexpected"));
        return {};
    }
};

// Wraps a format for a test data column of type QVariant. An invalid QVariant in the same column
// can then mean that the request leaves its format unset.
QVariant fmt(AudioFormat format)
{
    return QVariant::fromValue(format);
}

// Puts expected paths in the platform's own spelling, for comparison with texts that show native
// separators. On Unix the path comes back unchanged.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Temporary outputs that FFmpeg is writing in a folder (".stem.xxxxxxxx.tmp.ext").
QStringList temporary_outputs(const QString &folder)
{
    // The Hidden flag is needed because these names begin with a dot, and QDir leaves such files
    // out of a listing otherwise.
    return QDir(folder).entryList({QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden);
}

}  // namespace

namespace {

// What make_tagged_audio puts into "tagged.mp3", in FFmpeg's key names, and
// the same values as TagLib reads them back.
const QMap<QString, QString> kFullTags{
    {QStringLiteral("title"), QStringLiteral("Canción ü")}, {QStringLiteral("artist"), QStringLiteral("Ärtist")},
    {QStringLiteral("album"), QStringLiteral("Álbum")},     {QStringLiteral("album_artist"), QStringLiteral("Varios")},
    {QStringLiteral("date"), QStringLiteral("2021")},       {QStringLiteral("track"), QStringLiteral("7")},
    {QStringLiteral("genre"), QStringLiteral("Jazz")},      {QStringLiteral("comment"), QStringLiteral("Una nota")},
};

// Translates the FFmpeg key names into TagSet fields; note that "date" fills the year. The cover
// is not set, because the tests compare it separately, byte for byte.
TagSet full_tag_set()
{
    return TagSet{.title = kFullTags.value(QStringLiteral("title")),
                  .artist = kFullTags.value(QStringLiteral("artist")),
                  .album = kFullTags.value(QStringLiteral("album")),
                  .album_artist = kFullTags.value(QStringLiteral("album_artist")),
                  .year = kFullTags.value(QStringLiteral("date")),
                  .track = kFullTags.value(QStringLiteral("track")),
                  .genre = kFullTags.value(QStringLiteral("genre")),
                  .comment = kFullTags.value(QStringLiteral("comment"))};
}

// Flattens the eight text fields into one comparable string, so a failed comparison prints every
// field at once. The full set gives "Canción ü|Ärtist|Álbum|Varios|2021|7|Jazz|Una nota", and a
// removed field leaves nothing between its bars. The cover is not part of it.
QString describe(const TagSet &tags)
{
    return QStringList{tags.title, tags.artist, tags.album, tags.album_artist,
                       tags.year,  tags.track,  tags.genre, tags.comment}
        .join(QLatin1Char('|'));
}

// A file that cannot be opened gives empty bytes, the same as an empty file. Where that difference
// matters, a test has to check that the file exists as well.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Waits until `n` operations have ended and their workers have been released.
#define WAIT_FOR_END(n)                                                                                               \
    do {                                                                                                              \
        wait_for_end(n);                                                                                              \
        if (QTest::currentTestFailed())                                                                               \
            return;                                                                                                   \
    } while (false)

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each data row as well as each plain test. A slot ending in _data fills the rows of the test it
// is named after and runs before the init() of those rows, so it cannot use workspace(). Rows that
// need a path carry a placeholder such as "<folder>", which the test replaces.
class OperationControllerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void ffmpeg_guard_runs_before_any_other_check_data();
    void ffmpeg_guard_runs_before_any_other_check();
    void requests_without_input_do_nothing_data();
    void requests_without_input_do_nothing();

    void convert_puts_outputs_beside_their_inputs_or_in_the_chosen_folder_data();
    void convert_puts_outputs_beside_their_inputs_or_in_the_chosen_folder();
    void convert_passes_the_quality_level_to_the_encoder();
    void convert_refuses_an_output_folder_that_is_a_file();
    void convert_refuses_a_name_pattern_it_cannot_read();
    void convert_of_a_folder_without_audio_says_none_was_found();
    void convert_asks_once_what_to_do_with_outputs_that_exist_data();
    void convert_asks_once_what_to_do_with_outputs_that_exist();
    void preview_marks_the_names_files_already_have();
    void trim_suggests_a_name_beside_the_input_and_writes_the_chosen_path_data();
    void trim_suggests_a_name_beside_the_input_and_writes_the_chosen_path();
    void trim_over_an_existing_file_replaces_it_after_yes();
    void merge_joins_the_files_in_order();
    void merge_with_one_file_warns_and_starts_nothing();
    void extract_writes_one_audio_file_per_video_into_the_chosen_folder();
    void extract_same_stem_twice_gives_the_second_a_name_of_its_own();
    void volume_writes_beside_each_input_and_reports_the_batch();
    void volume_normalizes_to_the_requested_target_and_shows_each_file();
    void volume_album_request_applies_one_gain_to_all();
    void volume_replaygain_request_tags_the_files_in_place();
    void metadata_changes_only_the_fields_it_is_given_data();
    void metadata_changes_only_the_fields_it_is_given();
    void metadata_reports_each_failed_file_and_writes_the_others();
    void metadata_refuses_an_unusable_cover_before_any_work_data();
    void metadata_refuses_an_unusable_cover_before_any_work();
    void metadata_runs_without_ffmpeg();
    void load_tags_hands_one_result_per_file_to_the_window();
    void waveform_answers_only_the_last_request();

    void declined_or_cancelled_dialogs_start_nothing_data();
    void declined_or_cancelled_dialogs_start_nothing();
    void collisions_allowed_lists_what_exists_data();
    void collisions_allowed_lists_what_exists();
    void output_allowed_asks_for_an_existing_folder_too();

    void cancel_during_second_of_three_extractions_stops_the_batch();
    void begin_clears_an_earlier_cancel();
    void engine_error_becomes_failed_with_its_text();
    void two_operations_run_side_by_side();

    void worker_forwards_progress_then_exactly_one_end_data();
    void worker_forwards_progress_then_exactly_one_end();
    void closing_the_window_mid_operation_cancels_and_leaves_no_child();

    void real_question_box_defaults_to_no();
    void real_warning_box_has_one_ok_button();

private:
    // A fresh folder holding copies of the named media.
    QString workspace(const QStringList &media = {});
    // Copies one of the prepared media files into a folder, under another name when `as` is given,
    // and returns the target path. QFile::copy does not overwrite, so the name must still be free
    // in that folder.
    QString copy_media(const QString &name, const QString &folder, const QString &as = {});
    void wait_for_end(int expected);

    // Source media made once in initTestCase(). Tests work on copies, because some operations,
    // such as writing tags, change their input in place.
    QTemporaryDir m_media;
    std::unique_ptr<QTemporaryDir> m_work;
    // Counts on through the whole run and is not reset, so two workspaces made by one test have
    // different names, for example w7 and w8.
    int m_workspaces = 0;
    std::unique_ptr<HostWindow> m_host;
    // Owned by the controller, which received it as a unique_ptr. This pointer and m_controller
    // stay valid as long as m_host does.
    ScriptedDialogs *m_dialogs = nullptr;
    OperationController *m_controller = nullptr;
};

// Test mode is switched on first, so whatever is stored under Qt's standard locations from then on
// stays apart from the user's own data. The media are made once here because each needs an FFmpeg
// run or similar work, while copying them for a test is cheap.
void OperationControllerTest::initTestCase()
{
    // The batch size is read from the settings at each operation.
    QStandardPaths::setTestModeEnabled(true);
    // The value used by the whole run apart from one test, which sets 1 to get one file at a time
    // and then puts 0 back.
    save_batch_jobs_setting(0);
    QVERIFY(m_media.isValid());
    const QString dir = m_media.path();
    // The lengths differ on purpose of later sums: a, c and b last 1.0, 0.5 and 1.5 seconds, so
    // merged they must give 3.0. The two seconds of song.mp3 leave room for a cut from 0.5 to 1.5.
    QVERIFY(!make_tone(dir, QStringLiteral("a.wav"), 1.0, 440).isEmpty());
    QVERIFY(!make_tone(dir, QStringLiteral("b.wav"), 1.5, 660).isEmpty());
    QVERIFY(!make_tone(dir, QStringLiteral("c.wav"), 0.5, 880).isEmpty());
    QVERIFY(!make_tone(dir, QStringLiteral("song.mp3"), 2.0, 440).isEmpty());
    QVERIFY(!make_video_two_tracks(dir, QStringLiteral("v1.mp4"), 1.0).isEmpty());
    QVERIFY(!make_video_two_tracks(dir, QStringLiteral("v3.mp4"), 1.0).isEmpty());
    // Long enough that its FFmpeg run is still going when a test cancels it.
    const QString long_video = QDir(dir).filePath(QStringLiteral("long.mkv"));
    // Three minutes of sound give FFmpeg enough to do, while the picture is 16 by 16 pixels at one
    // frame per second, so making the file stays cheap. The helper returns the error text, and an
    // empty one means success.
    const QString error = run_ffmpeg_tool(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=440:sample_rate=44100:duration=180"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("color=c=black:s=16x16:r=1:d=180"),
         QStringLiteral("-c:a"), QStringLiteral("flac"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
         QStringLiteral("-shortest"), long_video});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString cover = make_cover_jpeg(dir, QStringLiteral("cover.jpg"));
    QVERIFY(!cover.isEmpty());
    // A second picture beside cover.jpg, so that the row replacing a cover can tell the new bytes
    // from those already in the file.
    QVERIFY(!make_cover_jpeg(dir, QStringLiteral("other.jpg"), 48).isEmpty());
    QVERIFY(!make_tagged_audio(dir, QStringLiteral("tagged.mp3"), 1.0, kFullTags, cover).isEmpty());
    // The name promises audio and the content is plain text, so an operation fails on this file
    // only once it reads it. That is what the tests for partly failed batches need. The QFile
    // destructor closes the file at the end of this function.
    QFile broken(QDir(dir).filePath(QStringLiteral("broken.wav")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is no audio at all");
}

void OperationControllerTest::init()
{
    // Assigning a new folder also deletes one left over from a test whose cleanup() stopped early
    // at a failed check.
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    // One host and controller for the whole run: the engine detects FFmpeg
    // once, as in the application. Tests that need their own make them.
    if (!m_host) {
        m_host = std::make_unique<HostWindow>();
        auto dialogs = std::make_unique<ScriptedDialogs>();
        // The raw pointer has to be taken before the unique_ptr is moved into the controller,
        // since `dialogs` is null afterwards.
        m_dialogs = dialogs.get();
        m_controller = new OperationController(m_host.get(), std::move(dialogs));  // owned by the host
        QCOMPARE(m_controller->parent(), m_host.get());
    }
    // Clears the recorded texts. shown_tags and last_outcome keep their values from the test
    // before.
    m_host->calls.clear();
    m_host->off_gui_thread_calls = 0;
    m_dialogs->reset();
}

// Adds the checks common to all tests on the shared window: calls on the GUI thread, no unscripted
// dialog, and each dialog parented to the window. Tests that build a window of their own are not
// covered by these and check what they need themselves.
void OperationControllerTest::cleanup()
{
    if (m_host) {
        QVERIFY2(m_host->off_gui_thread_calls == 0, "the window was called off the GUI thread");
        QVERIFY2(!m_dialogs->calls.contains(QStringLiteral("unexpected")),
                 qPrintable(m_dialogs->calls.join(QLatin1Char('\n'))));
        for (QWidget *parent : std::as_const(m_dialogs->parents))
            QCOMPARE(parent, static_cast<QWidget *>(m_host.get()));
        // Whatever a failed test left running ends before the next one starts.
        QTRY_COMPARE_WITH_TIMEOUT(m_controller->live_workers(), std::size_t{0}, 120000);
    }
    // Comes after the wait for the workers, because a running operation could still be reading or
    // writing in these folders.
    m_work.reset();
}

// Destroying the window also destroys the controller, its QObject child, while the application
// object still exists. m_controller and m_dialogs point to nothing usable after this.
void OperationControllerTest::cleanupTestCase()
{
    m_host.reset();
}

// Each call makes a new folder below the test's temporary directory, so inputs and outputs can be
// placed in different folders and leftovers can be found by listing a whole folder.
QString OperationControllerTest::workspace(const QStringList &media)
{
    const QString folder = QDir(m_work->path()).filePath(QStringLiteral("w%1").arg(++m_workspaces));
    QDir().mkpath(folder);
    for (const QString &name : media)
        copy_media(name, folder);
    return folder;
}

QString OperationControllerTest::copy_media(const QString &name, const QString &folder, const QString &as)
{
    const QString target = QDir(folder).filePath(as.isEmpty() ? name : as);
    QFile::copy(QDir(m_media.path()).filePath(name), target);
    return target;
}

// First waits up to two minutes for the end calls, then up to ten seconds for the workers, which
// are released a little after the window has been told. A failed QTRY macro returns from this
// function alone; the WAIT_FOR_END macro checks for that and leaves the calling test too.
void OperationControllerTest::wait_for_end(int expected)
{
    // Counts the ends since init() cleared the list, not since the last wait. A test that starts
    // two operations therefore waits for 2. The comparison is "at least", so extra ends do not
    // hang here and are left to the test's own checks.
    QTRY_VERIFY_WITH_TIMEOUT(m_host->ends().size() >= expected, 120000);
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->live_workers(), std::size_t{0}, 10000);
}

// ---------------------------------------------------------------------------

void OperationControllerTest::ffmpeg_guard_runs_before_any_other_check_data()
{
    QTest::addColumn<QString>("handler");
    QTest::newRow("convert") << QStringLiteral("convert");
    QTest::newRow("trim") << QStringLiteral("trim");
    // An empty merge would normally bring up the warning about too few files. With no FFmpeg the
    // error has to come instead, which shows that the FFmpeg check runs first.
    QTest::newRow("merge (no files: not even the warning)") << QStringLiteral("merge");
    QTest::newRow("extract") << QStringLiteral("extract");
    QTest::newRow("volume") << QStringLiteral("volume");
}

void OperationControllerTest::ffmpeg_guard_runs_before_any_other_check()
{
    QFETCH(QString, handler);
    // A controller whose engine finds no FFmpeg: an empty PATH and no override.
    QTemporaryDir empty;
    // The environment belongs to the whole process, so the old values are kept and put back for
    // the tests that follow.
    const QByteArray path = qgetenv("PATH");
    const QByteArray override_dir = qgetenv("KELVANTA_FFMPEG_DIR");
    qputenv("PATH", empty.path().toUtf8());
    qunsetenv("KELVANTA_FFMPEG_DIR");
    HostWindow host;
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // Kept to look at the recorded dialogs after ownership has moved to the controller. Both live
    // until the local `host` goes out of scope.
    ScriptedDialogs *const seen = dialogs.get();
    auto *controller = new OperationController(&host, std::move(dialogs));
    // Asked while PATH still names the empty folder, so the answer belongs to the changed
    // environment.
    const bool available = controller->engine().available();
    qputenv("PATH", path);
    // A null value means that the variable was not set at all. It then stays unset, since setting
    // it to an empty string would be a different state.
    if (!override_dir.isNull())
        qputenv("KELVANTA_FFMPEG_DIR", override_dir);
    // Checked after the environment is back. A failed QVERIFY returns at once and would otherwise
    // leave the later tests with the empty PATH.
    QVERIFY(!available);

    if (handler == QLatin1String("convert"))
        Q_EMIT host.operationRequested(ConvertRequest{});
    else if (handler == QLatin1String("trim"))
        Q_EMIT host.operationRequested(TrimRequest{});
    else if (handler == QLatin1String("merge"))
        Q_EMIT host.operationRequested(MergeRequest{});
    else if (handler == QLatin1String("extract"))
        Q_EMIT host.operationRequested(ExtractRequest{});
    else
        Q_EMIT host.operationRequested(VolumeRequest{});

    // The requests are default-constructed and hold no files, so the FFmpeg error is the sole
    // possible reason for a call here. There is no disabling of the actions and no progress panel,
    // because the refusal comes before an operation begins.
    QCOMPARE(host.calls,
             QStringList{QStringLiteral("show_error(FFmpeg no está disponible. Instálalo y reinicia la aplicación.)")});
    QCOMPARE(seen->calls, QStringList());
    QCOMPARE(controller->live_workers(), std::size_t{0});
}

void OperationControllerTest::requests_without_input_do_nothing_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("file");
    QTest::newRow("convert, no files") << QStringLiteral("convert") << QString();
    QTest::newRow("extract, no files") << QStringLiteral("extract") << QString();
    QTest::newRow("volume, no files") << QStringLiteral("volume") << QString();
    QTest::newRow("trim, no file") << QStringLiteral("trim") << QString();
    QTest::newRow("trim, a folder") << QStringLiteral("trim") << QStringLiteral("<folder>");
    QTest::newRow("trim, missing file") << QStringLiteral("trim") << QStringLiteral("<missing>");
    QTest::newRow("metadata, no files") << QStringLiteral("metadata") << QString();
}

// Calls the handlers directly and compares right away, without waiting: a request with nothing to
// work on has to be dropped in silence, with no error, dialog or worker.
void OperationControllerTest::requests_without_input_do_nothing()
{
    QFETCH(QString, handler);
    QFETCH(QString, file);
    const QString folder = workspace();
    // The folder does not exist yet when the data rows are written, so the rows hold markers that
    // are turned into real paths here.
    if (file == QLatin1String("<folder>"))
        file = folder;
    else if (file == QLatin1String("<missing>"))
        file = QDir(folder).filePath(QStringLiteral("missing.wav"));
    if (handler == QLatin1String("convert"))
        m_controller->convert(ConvertRequest{.files = QStringList()});
    else if (handler == QLatin1String("extract"))
        m_controller->extract(ExtractRequest{.files = QStringList()});
    else if (handler == QLatin1String("volume"))
        m_controller->volume(VolumeRequest{.files = QStringList()});
    else if (handler == QLatin1String("trim"))
        m_controller->trim(TrimRequest{.file = file});
    else
        m_controller->metadata(TagsRequest{.files = QStringList()});
    QCOMPARE(m_host->calls, QStringList());
    QCOMPARE(m_dialogs->calls, QStringList());
    QCOMPARE(m_controller->live_workers(), std::size_t{0});
}

// ---------------------------------------------------------------------------

void OperationControllerTest::convert_puts_outputs_beside_their_inputs_or_in_the_chosen_folder_data()
{
    QTest::addColumn<int>("folder_choice");  // 0 absent, 1 empty, 2 explicit
    QTest::newRow("output folder absent") << 0;
    QTest::newRow("output folder empty") << 1;
    QTest::newRow("output folder given") << 2;
}

void OperationControllerTest::convert_puts_outputs_beside_their_inputs_or_in_the_chosen_folder()
{
    // Cases 0 and 1 must give the same result: an output folder left unset and one set to an empty
    // string both mean "beside the input". The two inputs lie in different folders, so sending
    // everything to the first input's folder would be noticed.
    QFETCH(int, folder_choice);
    const QString first = workspace({QStringLiteral("a.wav")});
    const QString second = workspace({QStringLiteral("b.wav")});
    const QString chosen = workspace();
    ConvertRequest request{
        .files = {QDir(first).filePath(QStringLiteral("a.wav")), QDir(second).filePath(QStringLiteral("b.wav"))},
        .settings = ConversionSettings{.output_format = AudioFormat::FLAC, .sample_rate = 22050, .channels = 1},
    };
    if (folder_choice == 1)
        request.settings.output_folder = QString();
    if (folder_choice == 2)
        request.settings.output_folder = chosen;
    // Without a chosen folder each output goes beside its own input.
    const QMap<QString, QString> targets{{QStringLiteral("a"), folder_choice == 2 ? chosen : first},
                                         {QStringLiteral("b"), folder_choice == 2 ? chosen : second}};

    Q_EMIT m_host->operationRequested(request);
    WAIT_FOR_END(1);

    // The fixed opening of an operation: the actions are disabled, the panel is shown, named, and
    // set to 0. Other tests use the same positions, with the operation name at index 2.
    const QStringList expected_start{
        QStringLiteral("set_operation_actions_enabled(false)"),
        QStringLiteral("panel.show()"),
        QStringLiteral("panel.set_operation(Convirtiendo audio | 2 archivo(s))"),
        QStringLiteral("panel.update_progress(0 | Preparando... | processing)"),
    };
    // Taking the progress reports out leaves six calls: the four of the opening, the enabling of
    // the actions at index 4 and the end at index 5. The actions are enabled before the result is
    // shown.
    const QStringList calls = m_host->calls_without_progress();
    QCOMPARE(calls.mid(0, 4), expected_start);
    QCOMPARE(calls.size(), 6);
    QCOMPARE(calls.at(4), QStringLiteral("set_operation_actions_enabled(true)"));
    QVERIFY2(calls.at(5).startsWith(QLatin1String("show_result(")), qPrintable(calls.at(5)));
    QCOMPARE(m_dialogs->calls, QStringList());

    for (const QString &stem : {QStringLiteral("a"), QStringLiteral("b")}) {
        const QString output = QDir(targets.value(stem)).filePath(stem + QStringLiteral(".flac"));
        QVERIFY2(QFileInfo::exists(output), qPrintable(output + QStringLiteral(" missing")));
        // With csv=p=0 ffprobe prints the bare values without a section name, here "flac,22050,1".
        // This proves that sample rate and channels reached the encoder, not just that a file of
        // the right name exists.
        const QString stream = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                                 QStringLiteral("stream=codec_name,sample_rate,channels"), QStringLiteral("-of"),
                                                 QStringLiteral("csv=p=0"), output});
        QCOMPARE(stream.trimmed(), QStringLiteral("flac,22050,1"));
    }
    // Nothing lands anywhere else: not beside the inputs when a folder was
    // chosen, not beside the first input when none was.
    QCOMPARE(QFileInfo::exists(QDir(first).filePath(QStringLiteral("a.flac"))), folder_choice != 2);
    QVERIFY(!QFileInfo::exists(QDir(first).filePath(QStringLiteral("b.flac"))));
    QCOMPARE(QFileInfo::exists(QDir(second).filePath(QStringLiteral("b.flac"))), folder_choice != 2);
}

// A bitrate of 0 together with quality level 4 asks for a variable bit rate. The proof is taken
// from the file itself: the marker sits near the start of the MP3, so the first 64 KiB are enough
// to find it.
void OperationControllerTest::convert_passes_the_quality_level_to_the_encoder()
{
    const QString folder = workspace({QStringLiteral("a.wav")});
    Q_EMIT m_host->operationRequested(ConvertRequest{
        .files = QStringList{QDir(folder).filePath(QStringLiteral("a.wav"))},
        .settings = ConversionSettings{.output_format = AudioFormat::MP3, .bitrate = 0, .vbr_quality = 4},
    });
    WAIT_FOR_END(1);
    QFile output(QDir(folder).filePath(QStringLiteral("a.mp3")));
    QVERIFY2(output.open(QIODevice::ReadOnly), qPrintable(m_host->calls.join(QLatin1Char('\n'))));
    // LAME marks a variable bit-rate file "Xing", a constant one "Info".
    QVERIFY(output.read(64 * 1024).contains("Xing"));
}

// The columns describe the state afterwards for the inputs a.wav and b.wav, where a.mp3 exists
// beforehand. With "skip", a.mp3 stays, no second copy is made, b.mp3 is written and the skipped
// count is 1. With "cancel" not even b.mp3 is written, although nothing stood in its way.
void OperationControllerTest::convert_asks_once_what_to_do_with_outputs_that_exist_data()
{
    QTest::addColumn<int>("answer_code");  // an ExistingOutputs, or -1: cancelled
    QTest::addColumn<bool>("old_kept");     // a.mp3 still holds what was there
    QTest::addColumn<bool>("second_made");  // "a (2).mp3" written beside it
    QTest::addColumn<bool>("b_made");
    QTest::addColumn<int>("skipped");
    QTest::newRow("replace") << int(ExistingOutputs::Replace) << false << false << true << 0;
    QTest::newRow("keep both") << int(ExistingOutputs::KeepBoth) << true << true << true << 0;
    QTest::newRow("skip") << int(ExistingOutputs::Skip) << true << false << true << 1;
    QTest::newRow("cancel") << -1 << true << false << false << 0;
}

void OperationControllerTest::convert_asks_once_what_to_do_with_outputs_that_exist()
{
    QFETCH(int, answer_code);
    // The data column is a plain int, so -1 is used for the missing answer and turned back into
    // nullopt, which is what a cancelled dialog returns.
    const std::optional<ExistingOutputs> answer =
        answer_code < 0 ? std::nullopt : std::optional(static_cast<ExistingOutputs>(answer_code));
    QFETCH(bool, old_kept);
    QFETCH(bool, second_made);
    QFETCH(bool, b_made);
    QFETCH(int, skipped);
    const QString folder = workspace({QStringLiteral("a.wav"), QStringLiteral("b.wav")});
    const QDir dir(folder);
    // An earlier output of a.wav, by another program: the choice is the user's.
    const QByteArray old_bytes("an older a.mp3 the user may want to keep");
    {
        // The inner block closes the file before the request is sent. Without that, the bytes
        // might still sit in the buffer and not yet be on disk.
        QFile old(dir.filePath(QStringLiteral("a.mp3")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(old_bytes);
    }
    m_dialogs->existing_answers = {answer};

    Q_EMIT m_host->operationRequested(ConvertRequest{
        .files = {dir.filePath(QStringLiteral("a.wav")), dir.filePath(QStringLiteral("b.wav"))},
        .settings = ConversionSettings{.output_format = AudioFormat::MP3},
    });
    // A cancelled choice produces no end call to wait for. The test waits for the dialog instead,
    // then lets events run for 200 ms so that an operation started by mistake would show up in the
    // window's calls.
    if (answer) {
        WAIT_FOR_END(1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->calls.size(), 1, 30000);
        QTest::qWait(200);
        QCOMPARE(m_host->calls, QStringList());  // nothing started
    }

    // Asked once, naming the file that exists and not the other.
    QCOMPARE(m_dialogs->calls.size(), 1);
    // Naming b.mp3 would mean that the question lists all planned outputs rather than those that
    // exist already.
    QVERIFY2(m_dialogs->calls.first().contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("a.mp3")))),
             qPrintable(m_dialogs->calls.first()));
    QVERIFY(!m_dialogs->calls.first().contains(QStringLiteral("b.mp3")));

    // Compares two truth values: whether the old bytes are still there, and whether they should
    // be. Only "replace" expects them to be gone.
    QCOMPARE(file_bytes(dir.filePath(QStringLiteral("a.mp3"))) == old_bytes, old_kept);
    const QString second = dir.filePath(QStringLiteral("a (2).mp3"));
    QCOMPARE(QFileInfo::exists(second), second_made);
    QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("b.mp3"))), b_made);
    // Whatever was written is a whole MP3 of the input.
    for (const QString &written : {second, dir.filePath(QStringLiteral("a.mp3")), dir.filePath(QStringLiteral("b.mp3"))}) {
        // Leaves out outputs that this row does not produce, and a.mp3 while it still holds the
        // placeholder text, which ffprobe could not read as audio.
        if (!QFileInfo::exists(written) || file_bytes(written) == old_bytes)
            continue;
        const QString stream = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                                 QStringLiteral("stream=codec_name"), QStringLiteral("-of"),
                                                 QStringLiteral("csv=p=0"), written});
        QCOMPARE(stream.trimmed(), QStringLiteral("mp3"));
    }
    // A cancelled run delivers no outcome, so last_outcome would be the one of an earlier test.
    // Otherwise both inputs must be accounted for: with one skipped, 2 - 1 = 1 is completed; with
    // none skipped, 2 are.
    if (answer) {
        QVERIFY(m_host->last_outcome.has_value());
        QCOMPARE(m_host->last_outcome->files_failed, 0);
        QCOMPARE(m_host->last_outcome->files_skipped, skipped);
        QCOMPARE(m_host->last_outcome->files_completed, 2 - skipped);
        if (skipped > 0) {
            QVERIFY2(m_host->last_outcome->message.contains(present_count_message(skipped)),
                     qPrintable(m_host->last_outcome->message));
        }
    }
}

// An empty a.mp3 is enough, since the mark depends on the name being taken. The expected text ends
// in " | )" because the refusal is empty. The answer may arrive later, hence the wait, and it must
// be the sole call: a preview starts no operation.
void OperationControllerTest::preview_marks_the_names_files_already_have()
{
    const QString folder = workspace({QStringLiteral("a.wav"), QStringLiteral("b.wav")});
    const QDir dir(folder);
    {
        QFile old(dir.filePath(QStringLiteral("a.mp3")));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    Q_EMIT m_host->previewRequested(source_files({dir.filePath(QStringLiteral("a.wav")), dir.filePath(QStringLiteral("b.wav"))}),
                                    ConversionSettings{.output_format = AudioFormat::MP3});
    QTRY_COMPARE_WITH_TIMEOUT(m_host->calls, QStringList{QStringLiteral("show_preview(a.mp3 (exists),b.mp3 | )")}, 20000);
}

void OperationControllerTest::convert_refuses_an_output_folder_that_is_a_file()
{
    const QString folder = workspace({QStringLiteral("a.wav")});
    const QString input = QDir(folder).filePath(QStringLiteral("a.wav"));
    // The input doubles as the output folder, so the path exists and is a file. A path below a
    // file is a different case, which fails only once the engine runs; see
    // engine_error_becomes_failed_with_its_text().
    Q_EMIT m_host->operationRequested(ConvertRequest{
        .files = QStringList{input},
        .settings = ConversionSettings{.output_folder = input},
    });
    // Said at once, before any work: no panel, no worker, nothing written.
    QCOMPARE(m_host->calls, QStringList{QStringLiteral("show_error(La carpeta de salida no es una carpeta sino un "
                                                       "archivo: %1)")
                                            .arg(native(input))});
    QCOMPARE(m_controller->live_workers(), std::size_t{0});
    // Hidden files are listed as well, so a temporary output left behind would be found.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.wav")});
}

void OperationControllerTest::convert_refuses_a_name_pattern_it_cannot_read()
{
    const QString folder = workspace({QStringLiteral("a.wav")});
    const QString input = QDir(folder).filePath(QStringLiteral("a.wav"));
    // The field {nope} is unknown. The check looks for that name in the error and not for the full
    // sentence, so the wording of the reason can change without breaking the test.
    Q_EMIT m_host->operationRequested(ConvertRequest{
        .files = QStringList{input},
        .settings = ConversionSettings{.output_pattern = QStringLiteral("{album}/{nope}")},
    });
    // Said at once with the pattern's own reason, before any work.
    QCOMPARE(m_host->calls.size(), 1);
    QVERIFY2(m_host->calls.first().startsWith(QLatin1String("show_error(")) &&
                 m_host->calls.first().contains(QLatin1String("nope")),
             qPrintable(m_host->calls.first()));
    QCOMPARE(m_controller->live_workers(), std::size_t{0});
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.wav")});
}

void OperationControllerTest::convert_of_a_folder_without_audio_says_none_was_found()
{
    const QString album = QDir(workspace()).filePath(QStringLiteral("Album"));
    QVERIFY(QDir().mkpath(album));
    QFile notes(QDir(album).filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("ripped in 2024\n") > 0);
    notes.close();
    Q_EMIT m_host->operationRequested(ConvertRequest{
        .files = QStringList{album},
        .settings = ConversionSettings{.output_format = AudioFormat::MP3},
    });
    // The refusal cannot be immediate as with a bad output folder: an operation runs and then ends
    // in show_error, which counts as an end too.
    WAIT_FOR_END(1);
    // Said as a failure in so many words, not as a batch of no files.
    QCOMPARE(m_host->ends(), QStringList{QStringLiteral("show_error(%1)").arg(no_audio_found_message())});
    QCOMPARE(QDir(album).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.txt")});
}

void OperationControllerTest::trim_suggests_a_name_beside_the_input_and_writes_the_chosen_path_data()
{
    // The format column is a QVariant so that a row can leave the format unset; that row expects
    // mp3. `ext` is the extension offered in the dialog, while `typed` and `written` may differ
    // from it.
    QTest::addColumn<QVariant>("format");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("typed");    // what follows "cut" in the dialog's answer
    QTest::addColumn<QString>("written");  // what follows "cut" in the file written
    QTest::newRow("flac") << fmt(AudioFormat::FLAC) << ".flac" << ".flac" << ".flac";
    QTest::newRow("format absent: mp3") << QVariant() << ".mp3" << ".mp3" << ".mp3";
    // The chosen format wins over a known audio extension: "cut.flac" typed for an MP3 becomes
    // "cut.mp3", so the name cannot contradict the content.
    QTest::newRow("mp3 typed with a flac name") << fmt(AudioFormat::MP3) << ".mp3" << ".flac" << ".mp3";
    // An extension that already fits the format in another case is left as typed: "cut.OGG" stays,
    // rather than becoming "cut.OGG.ogg" or "cut.ogg".
    QTest::newRow("upper-case extension kept") << fmt(AudioFormat::OGG) << ".ogg" << ".OGG" << ".OGG";
    QTest::newRow("no extension typed") << fmt(AudioFormat::FLAC) << ".flac" << "" << ".flac";
    // ".v2" is no audio extension, so it belongs to the name and the real extension is added
    // behind it: "cut.v2" becomes "cut.v2.flac".
    QTest::newRow("a dot that is no extension") << fmt(AudioFormat::FLAC) << ".flac" << ".v2" << ".v2.flac";
}

void OperationControllerTest::trim_suggests_a_name_beside_the_input_and_writes_the_chosen_path()
{
    QFETCH(QVariant, format);
    QFETCH(QString, ext);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const QString folder = workspace({QStringLiteral("song.mp3")});
    const QString input = QDir(folder).filePath(QStringLiteral("song.mp3"));
    // The answer points to a folder other than the input's, so the test can tell the suggested
    // place from the chosen one.
    const QString out = workspace();
    m_dialogs->save_answers = {QDir(out).filePath(QStringLiteral("cut") + typed)};
    const QString chosen = QDir(out).filePath(QStringLiteral("cut") + written);

    TrimRequest request{.file = input, .start_time = 0.5, .end_time = 1.5};
    // An invalid QVariant leaves output_format untouched, so the request goes out without a
    // format.
    if (format.isValid())
        request.output_format = format.value<AudioFormat>();
    Q_EMIT m_host->operationRequested(request);
    WAIT_FOR_END(1);

    // The suggestion is the input's stem plus "_recortado", in the input's folder: song.mp3 with
    // FLAC gives song_recortado.flac. For the filter, ".flac" becomes "Audio FLAC (*.flac)".
    const QString suggested = native(QDir(folder).filePath(QStringLiteral("song_recortado") + ext));
    // The filter is a pattern the dialog can match ("*.mp3"), named by the format.
    QCOMPARE(m_dialogs->calls, QStringList{QStringLiteral("save(Guardar audio recortado | %1 | Audio %2 (*%3))")
                                               .arg(suggested, ext.mid(1).toUpper(), ext)});
    const QStringList calls = m_host->calls_without_progress();
    QCOMPARE(calls.mid(0, 4), (QStringList{QStringLiteral("set_operation_actions_enabled(false)"), QStringLiteral("panel.show()"),
                                           QStringLiteral("panel.set_operation(Recortando audio | song.mp3)"),
                                           QStringLiteral("panel.update_progress(0 | Preparando... | processing)")}));
    QCOMPARE(calls.at(4), QStringLiteral("set_operation_actions_enabled(true)"));
    QVERIFY2(calls.at(5).startsWith(QStringLiteral("show_result(")) && calls.at(5).endsWith(chosen + QLatin1Char(')')),
             qPrintable(calls.at(5)));
    QVERIFY(QFileInfo::exists(chosen));
    // Exactly one file may be there, so an additional output under the name as typed would fail
    // the test.
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{QFileInfo(chosen).fileName()});
    // From 0.5 to 1.5 is one second. The tolerance of 0.1 leaves room for formats that store sound
    // in whole frames and cannot cut at an exact sample.
    QVERIFY2(qAbs(probe_duration(chosen) - 1.0) < 0.1, qPrintable(QString::number(probe_duration(chosen))));
}

void OperationControllerTest::trim_over_an_existing_file_replaces_it_after_yes()
{
    const QString folder = workspace({QStringLiteral("song.mp3")});
    const QString input = QDir(folder).filePath(QStringLiteral("song.mp3"));
    const QString chosen = QDir(folder).filePath(QStringLiteral("old.wav"));
    QFile old(chosen);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("stale");
    old.close();
    m_dialogs->save_answers = {chosen};
    // Saying yes lets the operation go on. The question follows the save dialog, so it is the
    // second recorded call.
    m_dialogs->question_answers = {true};

    Q_EMIT m_host->operationRequested(TrimRequest{
        .file = input,
        .start_time = 0.0,
        .end_time = 1.0,
        .output_format = AudioFormat::WAV,
    });
    WAIT_FOR_END(1);
    QCOMPARE(m_dialogs->calls.size(), 2);
    QCOMPARE(m_dialogs->calls.at(1),
             QStringLiteral("question(Reemplazar archivo | Ya existe un archivo con este nombre:\n%1\n\n¿Quieres reemplazarlo?)")
                 .arg(chosen));
    QVERIFY2(m_host->ends().constFirst().startsWith(QLatin1String("show_result(")), qPrintable(m_host->ends().constFirst()));
    // The old content has five bytes, so a size above 1000 shows that it was replaced. The
    // duration then shows that the new content is the requested first second.
    QVERIFY(QFileInfo(chosen).size() > 1000);
    QVERIFY(qAbs(probe_duration(chosen) - 1.0) < 0.1);
}

void OperationControllerTest::merge_joins_the_files_in_order()
{
    const QString first = workspace({QStringLiteral("a.wav")});
    const QString second = workspace({QStringLiteral("b.wav"), QStringLiteral("c.wav")});
    // The inputs come from two folders and in the order a, c, b. The suggested name must therefore
    // be built from the folder of the first file in the list, and the chosen path lies in the
    // other folder.
    const QStringList files{QDir(first).filePath(QStringLiteral("a.wav")), QDir(second).filePath(QStringLiteral("c.wav")),
                            QDir(second).filePath(QStringLiteral("b.wav"))};
    const QString chosen = QDir(second).filePath(QStringLiteral("joined.ogg"));
    m_dialogs->save_answers = {chosen};

    Q_EMIT m_host->operationRequested(MergeRequest{.files = files, .output_format = AudioFormat::OGG, .bitrate = 128000});
    WAIT_FOR_END(1);

    QCOMPARE(m_dialogs->calls,
             QStringList{QStringLiteral("save(Guardar audio unido | %1 | Audio OGG (*.ogg))")
                             .arg(native(QDir(first).filePath(QStringLiteral("audio_unido.ogg"))))});
    const QStringList calls = m_host->calls_without_progress();
    QCOMPARE(calls.at(2), QStringLiteral("panel.set_operation(Uniendo audios | 3 archivo(s))"));
    QCOMPARE(calls.size(), 6);
    QVERIFY2(calls.at(5).startsWith(QLatin1String("show_result(")), qPrintable(calls.at(5)));
    // 1.0 + 0.5 + 1.5 = 3.0 seconds, so a file left out or used twice would be noticed: the
    // shortest one alone changes the sum by 0.5, well above the tolerance.
    QVERIFY2(qAbs(probe_duration(chosen) - 3.0) < 0.15, qPrintable(QString::number(probe_duration(chosen))));
}

void OperationControllerTest::merge_with_one_file_warns_and_starts_nothing()
{
    const QString folder = workspace({QStringLiteral("a.wav")});
    // The checks follow without a wait, because the warning is given while the request is still
    // being handled.
    Q_EMIT m_host->operationRequested(MergeRequest{.files = QStringList{QDir(folder).filePath(QStringLiteral("a.wav"))}});
    QCOMPARE(m_dialogs->calls,
             QStringList{QStringLiteral("warning(Archivos insuficientes | Selecciona al menos 2 archivos)")});
    QCOMPARE(m_host->calls, QStringList());
    QCOMPARE(m_controller->live_workers(), std::size_t{0});
}

void OperationControllerTest::extract_writes_one_audio_file_per_video_into_the_chosen_folder()
{
    const QString videos = workspace({QStringLiteral("v1.mp4"), QStringLiteral("v3.mp4")});
    const QString out = workspace();
    m_dialogs->folder_answers = {out};
    Q_EMIT m_host->operationRequested(ExtractRequest{
        .files = QStringList{QDir(videos).filePath(QStringLiteral("v1.mp4")), QDir(videos).filePath(QStringLiteral("v3.mp4"))},
        .output_format = AudioFormat::WAV,
    });
    WAIT_FOR_END(1);

    QCOMPARE(m_dialogs->calls, QStringList{QStringLiteral("folder(Carpeta de salida)")});
    // Names are the video's stem plus "_audio". The result names the output of the last video in
    // the request, here v3_audio.wav.
    const QString last = native(QDir(out).filePath(QStringLiteral("v3_audio.wav")));
    QCOMPARE(m_host->calls_without_progress(),
             (QStringList{QStringLiteral("set_operation_actions_enabled(false)"), QStringLiteral("panel.show()"),
                          QStringLiteral("panel.set_operation(Extrayendo audio | 2 video(s))"),
                          QStringLiteral("panel.update_progress(0 | Preparando... | processing)"),
                          QStringLiteral("set_operation_actions_enabled(true)"),
                          QStringLiteral("show_result(Extraído(s) 2 archivo(s) | %1)").arg(last)}));
    QString problem;
    QVERIFY2(m_host->progress_is_monotonic(100, &problem), qPrintable(problem));
    // The text counts finished files, and the last report must show both done at 100 percent.
    QCOMPARE(m_host->progress_calls().constLast(), QStringLiteral("update_progress(100 | 2 de 2 terminados | processing)"));
    QVERIFY(QFileInfo::exists(QDir(out).filePath(QStringLiteral("v1_audio.wav"))));
    QVERIFY(qAbs(probe_duration(last) - 1.0) < 0.1);
}

void OperationControllerTest::extract_same_stem_twice_gives_the_second_a_name_of_its_own()
{
    const QString videos = workspace({QStringLiteral("v1.mp4")});
    // The content of v3.mp4 under the name v1.mkv gives a second input whose stem is also v1.
    // FFmpeg recognises a container by its content, so the other extension does no harm.
    copy_media(QStringLiteral("v3.mp4"), videos, QStringLiteral("v1.mkv"));
    const QString out = workspace();
    m_dialogs->folder_answers = {out};
    Q_EMIT m_host->operationRequested(ExtractRequest{
        .files = QStringList{QDir(videos).filePath(QStringLiteral("v1.mp4")), QDir(videos).filePath(QStringLiteral("v1.mkv"))},
    });
    WAIT_FOR_END(1);
    // Nothing existed yet: no question; the second output is not lost over the first.
    QCOMPARE(m_dialogs->calls, QStringList{QStringLiteral("folder(Carpeta de salida)")});
    // Both videos would map to v1_audio.mp3. The second one gets " (2)" before the extension, and
    // as the last in the list it is the path that the result shows.
    QCOMPARE(m_host->ends(), QStringList{QStringLiteral("show_result(Extraído(s) 2 archivo(s) | %1)")
                                             .arg(native(QDir(out).filePath(QStringLiteral("v1_audio (2).mp3"))))});
    QVERIFY(QFileInfo::exists(QDir(out).filePath(QStringLiteral("v1_audio.mp3"))));
}

void OperationControllerTest::volume_writes_beside_each_input_and_reports_the_batch()
{
    const QString folder = workspace({QStringLiteral("a.wav"), QStringLiteral("broken.wav"), QStringLiteral("c.wav")});
    const QStringList files{QDir(folder).filePath(QStringLiteral("a.wav")), QDir(folder).filePath(QStringLiteral("broken.wav")),
                            QDir(folder).filePath(QStringLiteral("c.wav"))};
    Q_EMIT m_host->operationRequested(VolumeRequest{.files = files, .gain_db = -6.0, .output_format = AudioFormat::WAV});
    WAIT_FOR_END(1);

    const QString third = native(QDir(folder).filePath(QStringLiteral("c_volumen.wav")));
    QCOMPARE(m_host->calls_without_progress(),
             (QStringList{QStringLiteral("set_operation_actions_enabled(false)"), QStringLiteral("panel.show()"),
                          QStringLiteral("panel.set_operation(Ajustando volumen | 3 archivo(s))"),
                          QStringLiteral("panel.update_progress(0 | Preparando... | processing)"),
                          QStringLiteral("set_operation_actions_enabled(true)"),
                          QStringLiteral("show_result(Completados: 2, Fallidos: 1 | %1)").arg(third)}));
    QString problem;
    QVERIFY2(m_host->progress_is_monotonic(100, &problem), qPrintable(problem));
    QCOMPARE(m_dialogs->calls, QStringList());
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("a_volumen.wav"))));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("broken_volumen.wav"))));
    QVERIFY(QFileInfo::exists(third));
}

void OperationControllerTest::volume_normalizes_to_the_requested_target_and_shows_each_file()
{
    const QString folder = workspace({QStringLiteral("a.wav"), QStringLiteral("b.wav")});
    Q_EMIT m_host->operationRequested(VolumeRequest{.files = QStringList{QDir(folder).filePath(QStringLiteral("a.wav")),
                                                                          QDir(folder).filePath(QStringLiteral("b.wav"))}, .normalize = true, .target_lufs = -23.0, .output_format = AudioFormat::WAV});
    WAIT_FOR_END(1);

    const QStringList ends = m_host->ends();
    QCOMPARE(ends.size(), 1);
    // show_result(message | path): the message has the count, then each file's figures.
    const QString message = ends.first().section(QStringLiteral(" | "), 0, 0).mid(int(qstrlen("show_result(")));
    const QStringList lines = message.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Procesado(s) 2 archivo(s)"));
    const QStringList names{QStringLiteral("a"), QStringLiteral("b")};
    for (int i = 0; i < names.size(); ++i) {
        // The pattern expects the typographic minus sign (U+2212), not a hyphen, in front of the
        // figures. The measured input level and the peak may vary, while the target must read
        // exactly −23.0.
        const QRegularExpression figures(QStringLiteral("^%1\\.wav: −[0-9]+\\.[0-9] → −23\\.0 LUFS, pico −[0-9]+\\.[0-9] dBTP$")
                                             .arg(names.at(i)));
        QVERIFY2(figures.match(lines.value(i + 1)).hasMatch(), qPrintable(message));
        // Measures the written file again instead of trusting the figures in the message. The
        // result has to lie within 0.5 of the target of −23.
        const double reached = integrated_loudness(QDir(folder).filePath(names.at(i) + QStringLiteral("_volumen.wav")));
        QVERIFY2(std::abs(reached + 23.0) <= 0.5, qPrintable(QString::number(reached)));
    }
    QString problem;
    QVERIFY2(m_host->progress_is_monotonic(100, &problem), qPrintable(problem));
}

void OperationControllerTest::volume_album_request_applies_one_gain_to_all()
{
    const QString folder = workspace({QStringLiteral("a.wav"), QStringLiteral("b.wav")});
    Q_EMIT m_host->operationRequested(VolumeRequest{.files = QStringList{QDir(folder).filePath(QStringLiteral("a.wav")),
                                                                          QDir(folder).filePath(QStringLiteral("b.wav"))}, .normalize = true, .album = true, .output_format = AudioFormat::WAV});
    WAIT_FOR_END(1);
    const QStringList ends = m_host->ends();
    QCOMPARE(ends.size(), 1);
    const QStringList lines = ends.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("show_result(Procesado(s) 2 archivo(s)"));
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Ganancia de álbum de ")), qPrintable(ends.first()));
    // The same gain for both: their difference in loudness stays.
    const double apart_before = integrated_loudness(QDir(folder).filePath(QStringLiteral("a.wav"))) -
                                integrated_loudness(QDir(folder).filePath(QStringLiteral("b.wav")));
    // Normalizing each file separately would bring both to the same level and make this difference
    // nearly zero. One shared gain moves both by the same amount, so the difference from before
    // must remain within 0.5.
    const double apart_after = integrated_loudness(QDir(folder).filePath(QStringLiteral("a_volumen.wav"))) -
                               integrated_loudness(QDir(folder).filePath(QStringLiteral("b_volumen.wav")));
    QVERIFY2(std::abs(apart_after - apart_before) <= 0.5,
             qPrintable(QStringLiteral("%1 LU apart before, %2 after").arg(apart_before).arg(apart_after)));
}

void OperationControllerTest::volume_replaygain_request_tags_the_files_in_place()
{
    const QString folder = workspace({QStringLiteral("song.mp3")});
    const QString song = QDir(folder).filePath(QStringLiteral("song.mp3"));
    // An output format is set although tags are written into the file itself. It must have no
    // effect: the folder still holds song.mp3 and nothing else.
    Q_EMIT m_host->operationRequested(VolumeRequest{
        .files = QStringList{song},
        .replaygain = true,
        .output_format = AudioFormat::WAV,
    });
    WAIT_FOR_END(1);
    // Index 2 is the call that names the operation. Its text has to speak of ReplayGain tags and
    // not of a volume change, although both arrive as a VolumeRequest.
    QCOMPARE(m_host->calls_without_progress().mid(2, 1),
             QStringList{QStringLiteral("panel.set_operation(Escribiendo etiquetas ReplayGain | 1 archivo(s))")});
    QCOMPARE(m_host->ends(), QStringList{QStringLiteral("show_result(Etiquetas ReplayGain escritas en 1 archivo(s) | %1)")
                                             .arg(song)});
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("song.mp3")});
    QVERIFY(read_other_fields(song, REPLAYGAIN_TAG_NAMES)->contains(QStringLiteral("REPLAYGAIN_TRACK_GAIN")));
    QCOMPARE(m_dialogs->calls, QStringList());
}

void OperationControllerTest::metadata_changes_only_the_fields_it_is_given_data()
{
    // The file is filled in by the test, because the workspace does not exist yet when these rows
    // are written.
    QTest::addColumn<TagsRequest>("request");  // without files
    QTest::addColumn<QString>("expected");          // describe() of the tags afterwards
    QTest::addColumn<QString>("cover");             // "kept", "new" or "none"

    TagSet tags = full_tag_set();
    const QString untouched = describe(tags);
    // An edit without any field set must leave all eight texts and the cover as they were, which
    // is the base case for the rows below.
    QTest::newRow("nothing changes") << TagsRequest{} << untouched << QStringLiteral("kept");

    tags = full_tag_set();
    tags.title = QStringLiteral("Nuevo título");
    QTest::newRow("one field replaced")
        << TagsRequest{.edit = TagEdit{.title = QStringLiteral("Nuevo título")}} << describe(tags)
        << QStringLiteral("kept");

    tags = full_tag_set();
    tags.album.clear();
    tags.comment.clear();
    // A field that is set but empty is removed, whereas a field that is not set stays. Here album
    // and comment go, and the other six texts keep their values.
    QTest::newRow("empty values remove")
        << TagsRequest{.edit = TagEdit{.album = QString(), .comment = QString()}}
        << describe(tags) << QStringLiteral("kept");

    tags = full_tag_set();
    tags.album_artist = QStringLiteral("Otra");
    tags.year = QStringLiteral("1999");
    tags.track = QStringLiteral("3/12");
    tags.genre = QStringLiteral("Rock");
    // The track "3/12" must come back in full and not be cut down to the number 3.
    // CoverEdit::Leave is spelled out here and gives the same result as the rows that do not
    // mention the cover.
    QTest::newRow("several fields at once")
        << TagsRequest{.edit = TagEdit{.album_artist = QStringLiteral("Otra"),
                                       .year = QStringLiteral("1999"),
                                       .track = QStringLiteral("3/12"),
                                       .genre = QStringLiteral("Rock"),
                                       .cover_edit = CoverEdit::Leave}}
        << describe(tags) << QStringLiteral("kept");

    // "<other>" stands for the path of other.jpg, which the test puts in. The expected texts are
    // the untouched ones, so changing the cover must not disturb them.
    QTest::newRow("cover replaced") << TagsRequest{.edit = TagEdit{.cover_edit = CoverEdit::Replace},
                                                   .cover_path = QStringLiteral("<other>")}
                                    << untouched << QStringLiteral("new");
    QTest::newRow("cover removed") << TagsRequest{.edit = TagEdit{.cover_edit = CoverEdit::Remove}}
                                   << untouched << QStringLiteral("none");
}

void OperationControllerTest::metadata_changes_only_the_fields_it_is_given()
{
    QFETCH(TagsRequest, request);
    QFETCH(QString, expected);
    QFETCH(QString, cover);
    const QString folder = workspace({QStringLiteral("tagged.mp3")});
    const QString file = QDir(folder).filePath(QStringLiteral("tagged.mp3"));
    const QString other_cover = QDir(m_media.path()).filePath(QStringLiteral("other.jpg"));
    // Rows without the placeholder keep their own cover path, which is empty in this table.
    if (request.cover_path == QLatin1String("<other>"))
        request.cover_path = other_cover;
    request.files = QStringList{file};

    Q_EMIT m_host->operationRequested(request);
    WAIT_FOR_END(1);
    // The fields on screen are read again once the write has ended.
    QTRY_VERIFY(m_host->calls.contains(QStringLiteral("show_tags(%1)").arg(file)));
    // The result comes next to last and the fresh tags come last, so the window shows what is
    // really in the file after the write and not what it had before.
    const QStringList calls = m_host->calls_without_progress();
    QCOMPARE(calls.at(2), QStringLiteral("panel.set_operation(Guardando metadatos | tagged.mp3)"));
    QVERIFY2(calls.at(calls.size() - 2).startsWith(QLatin1String("show_result(")), qPrintable(calls.join(QLatin1Char('\n'))));
    QCOMPARE(calls.last(), QStringLiteral("show_tags(%1)").arg(file));
    QCOMPARE(m_dialogs->calls, QStringList());

    // Reads the file directly as well, so the test does not depend on the controller's own report
    // of what it wrote.
    const TagReadResult read = kelvanta::read_tags(file);
    QVERIFY2(read.tags, qPrintable(read.error));
    QCOMPARE(describe(*read.tags), expected);
    QCOMPARE(m_host->shown_tags.size(), 1);
    QVERIFY(m_host->shown_tags.first().tags);
    QCOMPARE(describe(*m_host->shown_tags.first().tags), expected);

    // The stored picture must equal the original file byte for byte, which rules out that writing
    // the texts encodes the cover anew.
    const QByteArray original_cover = file_bytes(QDir(m_media.path()).filePath(QStringLiteral("cover.jpg")));
    if (cover == QLatin1String("kept")) {
        QVERIFY(read.tags->cover);
        QCOMPARE(read.tags->cover->data, original_cover);
    } else if (cover == QLatin1String("new")) {
        QVERIFY(read.tags->cover);
        QCOMPARE(read.tags->cover->data, file_bytes(other_cover));
        QCOMPARE(read.tags->cover->mime_type, QStringLiteral("image/jpeg"));
    } else {
        QVERIFY(!read.tags->cover);
    }
    // Writing happens in place from the user's point of view: no copy or temporary file, hidden or
    // not, may stay behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tagged.mp3")});
}

void OperationControllerTest::metadata_reports_each_failed_file_and_writes_the_others()
{
    const QString folder = workspace({QStringLiteral("song.mp3"), QStringLiteral("a.wav")});
    const QString mp3 = QDir(folder).filePath(QStringLiteral("song.mp3"));
    const QString wav = QDir(folder).filePath(QStringLiteral("a.wav"));
    const QString missing = QDir(folder).filePath(QStringLiteral("gone.mp3"));
    // The missing file stands between two good ones, so the test sees both that the batch goes on
    // after a failure and that the reports keep the order of the request.
    Q_EMIT m_host->operationRequested(TagsRequest{
        .files = QStringList{mp3, missing, wav},
        .edit = TagEdit{.genre = QStringLiteral("Tango")},
    });
    WAIT_FOR_END(1);
    const QStringList ends = m_host->ends();
    QCOMPARE(ends.size(), 1);
    // The summary alone: the failed file and its reason travel in the
    // outcome's file list, which the panel shows under the summary.
    QVERIFY2(ends.first().startsWith(QLatin1String("show_result(")), qPrintable(ends.first()));
    QVERIFY2(!ends.first().contains(QLatin1Char('\n')), qPrintable(ends.first()));
    QVERIFY(m_host->last_outcome);
    const QList<FileReport> &reports = m_host->last_outcome->files;
    QCOMPARE(reports.size(), 3);
    QCOMPARE(reports.at(1).input, missing);
    QCOMPARE(reports.at(1).status, FileStatus::Failed);
    QVERIFY2(reports.at(1).message.contains(QLatin1String("gone.mp3")), qPrintable(reports.at(1).message));
    QCOMPARE(reports.at(0).status, FileStatus::Completed);
    QCOMPARE(reports.at(2).status, FileStatus::Completed);
    QVERIFY(m_host->calls.contains(QStringLiteral("panel.set_operation(Guardando metadatos | 3 archivo(s))")));
    for (const QString &written : {mp3, wav}) {
        const TagReadResult read = kelvanta::read_tags(written);
        QVERIFY2(read.tags, qPrintable(read.error));
        QCOMPARE(read.tags->genre, QStringLiteral("Tango"));
    }
    // The tags are read again after the operation has ended, so they may arrive later than the end
    // call. There is one entry for each file, and the missing one in the middle has no tags.
    QTRY_COMPARE(m_host->shown_tags.size(), 3);
    QVERIFY(m_host->shown_tags.at(0).tags && !m_host->shown_tags.at(1).tags && m_host->shown_tags.at(2).tags);
}

// The rows cover paths that give no usable picture: nothing there, no bytes, a folder, and content
// that does not match the name. A file's extension or its first bytes alone must not be enough to
// accept it.
void OperationControllerTest::metadata_refuses_an_unusable_cover_before_any_work_data()
{
    QTest::addColumn<QString>("picture");     // a name in the workspace
    QTest::addColumn<QString>("made");        // what the test puts there: "nothing", "file" or "folder"
    QTest::addColumn<QByteArray>("content");  // of the file
    QTest::newRow("missing") << QStringLiteral("nowhere.jpg") << QStringLiteral("nothing") << QByteArray();
    QTest::newRow("empty file") << QStringLiteral("empty.jpg") << QStringLiteral("file") << QByteArray();
    QTest::newRow("not a picture") << QStringLiteral("notes.jpg") << QStringLiteral("file")
                                   << QByteArray("plain words, not a picture\n");
    QTest::newRow("a web page named .jpg") << QStringLiteral("portada.jpg") << QStringLiteral("file")
                                           << QByteArray("<!DOCTYPE html><html><body>404</body></html>\n");
    // Bitmap files begin with the letters BM, and so does this sentence. Checking the signature
    // alone would let it through.
    QTest::newRow("text starting like a bitmap") << QStringLiteral("bm.bmp") << QStringLiteral("file")
                                                 << QByteArray("BMW 2002, manual de taller\n");
    // This one is a real picture, but of a kind that is refused as a cover.
    QTest::newRow("an SVG picture") << QStringLiteral("cover.svg") << QStringLiteral("file")
                                    << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>\n");
    QTest::newRow("text taken for a bitmap by its type") << QStringLiteral("notes.bmp") << QStringLiteral("file")
                                                         << QByteArray("BM notes: see (a) and (b)\n");
    QTest::newRow("a folder") << QStringLiteral("folder.jpg") << QStringLiteral("folder") << QByteArray();
}

void OperationControllerTest::metadata_refuses_an_unusable_cover_before_any_work()
{
    QFETCH(QString, picture);
    QFETCH(QString, made);
    QFETCH(QByteArray, content);
    const QString folder = workspace({QStringLiteral("tagged.mp3")});
    const QString file = QDir(folder).filePath(QStringLiteral("tagged.mp3"));
    const QString path = QDir(folder).filePath(picture);
    // The file is closed at the end of this block, so its content is on disk before the controller
    // reads it.
    if (made == QLatin1String("file")) {
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly));
        QCOMPARE(written.write(content), content.size());
    } else if (made == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    }
    // The request below also sets a title. Equal bytes afterwards prove that a refused cover stops
    // the whole edit, not just the picture.
    const QByteArray before = file_bytes(file);

    m_controller->metadata(TagsRequest{.files = {file},
                                       .edit = TagEdit{.title = QStringLiteral("x"), .cover_edit = CoverEdit::Replace},
                                       .cover_path = path});
    // The picture is read off the GUI thread: nothing is said before its answer arrives.
    QCOMPARE(m_host->calls, QStringList());
    QTRY_COMPARE(m_host->calls, QStringList{QStringLiteral("show_error(No se puede usar esta imagen como carátula:\n%1)")
                                                .arg(QDir::toNativeSeparators(path))});
    QCOMPARE(m_controller->live_workers(), std::size_t{0});
    QCOMPARE(file_bytes(file), before);
}

// Tags are written without FFmpeg, so this request must pass where the other operations are
// refused. PATH stays changed until the operation has ended, so that FFmpeg cannot be found
// halfway through.
void OperationControllerTest::metadata_runs_without_ffmpeg()
{
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    const QByteArray override_dir = qgetenv("KELVANTA_FFMPEG_DIR");
    qputenv("PATH", empty.path().toUtf8());
    qunsetenv("KELVANTA_FFMPEG_DIR");
    HostWindow host;
    auto *controller = new OperationController(&host, std::make_unique<ScriptedDialogs>());
    const bool available = controller->engine().available();
    QVERIFY(!available);

    const QString folder = workspace({QStringLiteral("tagged.mp3")});
    const QString file = QDir(folder).filePath(QStringLiteral("tagged.mp3"));
    Q_EMIT host.operationRequested(TagsRequest{
        .files = QStringList{file},
        .edit = TagEdit{.artist = QStringLiteral("Sin FFmpeg")},
    });
    // WAIT_FOR_END watches the shared window and controller, so the local pair needs waits of its
    // own.
    QTRY_VERIFY_WITH_TIMEOUT(!host.ends().isEmpty(), 60000);
    QTRY_COMPARE(controller->live_workers(), std::size_t{0});
    qputenv("PATH", path);
    if (!override_dir.isNull())
        qputenv("KELVANTA_FFMPEG_DIR", override_dir);

    QVERIFY2(host.ends().first().startsWith(QLatin1String("show_result(")), qPrintable(host.ends().first()));
    const TagReadResult read = kelvanta::read_tags(file);
    QVERIFY2(read.tags, qPrintable(read.error));
    QCOMPARE(read.tags->artist, QStringLiteral("Sin FFmpeg"));
    // The title was not part of the edit and must still have its original value.
    QCOMPARE(read.tags->title, kFullTags.value(QStringLiteral("title")));
}

void OperationControllerTest::load_tags_hands_one_result_per_file_to_the_window()
{
    const QString folder = workspace({QStringLiteral("tagged.mp3"), QStringLiteral("broken.wav")});
    const QString tagged = QDir(folder).filePath(QStringLiteral("tagged.mp3"));
    const QString broken = QDir(folder).filePath(QStringLiteral("broken.wav"));
    // The unreadable file comes first, so the results have to follow the order of the request, and
    // one failure must not hold back the tags of the other file. Both arrive in a single call.
    Q_EMIT m_host->tagsRequested({broken, tagged});
    QTRY_COMPARE(m_host->calls, QStringList{QStringLiteral("show_tags(%1,%2)").arg(broken, tagged)});
    QCOMPARE(m_host->shown_tags.size(), 2);
    // A failed read is told by missing tags together with an error text, so the window can say
    // why.
    QVERIFY(!m_host->shown_tags.at(0).tags);
    QVERIFY(!m_host->shown_tags.at(0).error.isEmpty());
    QVERIFY2(m_host->shown_tags.at(1).tags, qPrintable(m_host->shown_tags.at(1).error));
    QCOMPARE(describe(*m_host->shown_tags.at(1).tags), describe(full_tag_set()));
    QVERIFY(m_host->shown_tags.at(1).tags->cover);
    QCOMPARE(m_host->shown_tags.at(1).tags->cover->data,
             file_bytes(QDir(m_media.path()).filePath(QStringLiteral("cover.jpg"))));
    QCOMPARE(m_controller->live_workers(), std::size_t{0});  // reading is no operation
}

void OperationControllerTest::waveform_answers_only_the_last_request()
{
    const QString folder = workspace({QStringLiteral("long.mkv"), QStringLiteral("b.wav")});
    const QString replaced = QDir(folder).filePath(QStringLiteral("long.mkv"));
    const QString last = QDir(folder).filePath(QStringLiteral("b.wav"));
    // The page took another file before the first outline arrived.
    Q_EMIT m_host->waveformRequested(replaced, 300);
    Q_EMIT m_host->waveformRequested(last, 40);
    // One thread reads outlines in request order, so by the time the last
    // arrives the first has been answered or dropped.
    QTRY_VERIFY_WITH_TIMEOUT(!m_host->calls.isEmpty(), 60000);
    QCOMPARE(m_host->calls, QStringList{QStringLiteral("show_waveform(%1 | 40 peaks)").arg(last)});
    QCOMPARE(m_controller->live_workers(), std::size_t{0});  // reading is no operation
}

// ---------------------------------------------------------------------------

void OperationControllerTest::declined_or_cancelled_dialogs_start_nothing_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("dialog_cancelled");  // otherwise the replacement is declined
    QTest::newRow("trim: save dialog cancelled") << QStringLiteral("trim") << true;
    QTest::newRow("trim: replacement declined") << QStringLiteral("trim") << false;
    QTest::newRow("merge: save dialog cancelled") << QStringLiteral("merge") << true;
    QTest::newRow("merge: replacement declined") << QStringLiteral("merge") << false;
    QTest::newRow("extract: folder dialog cancelled") << QStringLiteral("extract") << true;
    QTest::newRow("extract: replacement declined") << QStringLiteral("extract") << false;
    QTest::newRow("volume: replacement declined") << QStringLiteral("volume") << false;
}

void OperationControllerTest::declined_or_cancelled_dialogs_start_nothing()
{
    QFETCH(QString, handler);
    QFETCH(bool, dialog_cancelled);
    const QString folder = workspace({QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("v1.mp4")});
    const QString a = QDir(folder).filePath(QStringLiteral("a.wav"));
    const QString b = QDir(folder).filePath(QStringLiteral("b.wav"));
    const QString existing = QDir(folder).filePath(QStringLiteral("existing.mp3"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    // What the predicted outputs of extract and volume will collide with.
    QFile::copy(existing, QDir(folder).filePath(QStringLiteral("v1_audio.mp3")));
    // Of the two volume inputs only b.wav has an output in the way. A single existing file must be
    // enough to bring up the question, and declining it must also keep a.wav from being processed.
    QFile::copy(existing, QDir(folder).filePath(QStringLiteral("b_volumen.mp3")));
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    // Answers are set for both the save and the folder dialog. The operation takes the one it
    // needs, and reset() drops the other before the next test.
    if (dialog_cancelled) {
        m_dialogs->save_answers = {QString()};
        m_dialogs->folder_answers = {QString()};
    } else {
        m_dialogs->save_answers = {existing};
        m_dialogs->folder_answers = {folder};
        m_dialogs->question_answers = {false};
    }

    if (handler == QLatin1String("trim"))
        Q_EMIT m_host->operationRequested(TrimRequest{.file = a, .end_time = 0.5});
    else if (handler == QLatin1String("merge"))
        Q_EMIT m_host->operationRequested(MergeRequest{.files = QStringList{a, b}});
    else if (handler == QLatin1String("extract"))
        Q_EMIT m_host->operationRequested(ExtractRequest{.files = QStringList{QDir(folder).filePath(QStringLiteral("v1.mp4"))}});
    else
        Q_EMIT m_host->operationRequested(VolumeRequest{.files = QStringList{a, b}});

    // Volume asks one question. The others open their target dialog first and then ask, which
    // makes two calls, or one when the target dialog is cancelled. A question after a cancelled
    // dialog would raise the count.
    QCOMPARE(m_dialogs->calls.size(), handler == QLatin1String("volume") ? 1 : (dialog_cancelled ? 1 : 2));
    if (!dialog_cancelled)
        QVERIFY2(m_dialogs->calls.constLast().startsWith(QLatin1String("question(")), qPrintable(m_dialogs->calls.constLast()));
    QCOMPARE(m_host->calls, QStringList());
    QCOMPARE(m_controller->live_workers(), std::size_t{0});
    // Gives work that was started by mistake a moment to create a file before the folder is
    // compared with its earlier listing, hidden files included.
    QTest::qWait(50);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    QVERIFY(QFile(existing).open(QIODevice::ReadOnly));
}

// At most five paths are listed and the rest become a number: with seven files the text shows <0>
// to <4> and then 7 - 5 = 2 more. Five is the largest count that needs no such line. The markers
// are replaced by real paths in the test.
void OperationControllerTest::collisions_allowed_lists_what_exists_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<QString>("expected");  // empty: no question at all
    QTest::newRow("none exists") << 0 << QString();
    QTest::newRow("five exist") << 5
                                << QStringLiteral("Ya existen 5 archivo(s):\n\n<0>\n<1>\n<2>\n<3>\n<4>\n\n¿Quieres reemplazarlos?");
    QTest::newRow("seven exist") << 7
                                 << QStringLiteral("Ya existen 7 archivo(s):\n\n<0>\n<1>\n<2>\n<3>\n<4>\n… y 2 más\n\n"
                                                   "¿Quieres reemplazarlos?");
}

void OperationControllerTest::collisions_allowed_lists_what_exists()
{
    QFETCH(int, existing);
    QFETCH(QString, expected);
    const QString folder = workspace();
    // Missing paths are interleaved with the existing ones; only the latter count.
    QStringList paths;
    // Builds one missing and one existing path for each round. With five existing files the list
    // holds 11 paths, counting the missing one added at the end, and the question must still speak
    // of 5.
    for (int i = 0; i < existing; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("out%1.mp3").arg(i));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        paths << QDir(folder).filePath(QStringLiteral("missing%1.mp3").arg(i)) << path;
        // Markers that the text does not contain change nothing, so files 5 and 6 of the last row
        // are simply not expected in the list.
        expected.replace(QStringLiteral("<%1>").arg(i), path);
    }
    paths << QDir(folder).filePath(QStringLiteral("missing.mp3"));

    // When nothing exists, this answer stays unused: the call has to return true without asking.
    m_dialogs->question_answers = {true};
    QVERIFY(m_controller->collisions_allowed(paths));
    if (expected.isEmpty()) {
        QCOMPARE(m_dialogs->calls, QStringList());
        return;
    }
    QCOMPARE(m_dialogs->calls, QStringList{QStringLiteral("question(Reemplazar archivos | %1)").arg(expected)});
    // The same paths are asked about again, since an earlier yes is not remembered. The return
    // value must follow the new answer.
    m_dialogs->question_answers = {false};
    QVERIFY(!m_controller->collisions_allowed(paths));
}

void OperationControllerTest::output_allowed_asks_for_an_existing_folder_too()
{
    const QString folder = workspace();
    QVERIFY(m_controller->output_allowed(QDir(folder).filePath(QStringLiteral("new.mp3"))));
    QCOMPARE(m_dialogs->calls, QStringList());
    // Two answers for two calls with the same path: the first declines, the second accepts. A
    // folder counts as existing just as a file does, while the free name above passes without a
    // question.
    m_dialogs->question_answers = {false, true};
    QVERIFY(!m_controller->output_allowed(folder));
    QVERIFY(m_controller->output_allowed(folder));
    const QString text = QStringLiteral("question(Reemplazar archivo | Ya existe un archivo con este nombre:\n%1\n\n¿Quieres reemplazarlo?)").arg(folder);
    QCOMPARE(m_dialogs->calls, (QStringList{text, text}));
}

// ---------------------------------------------------------------------------

void OperationControllerTest::cancel_during_second_of_three_extractions_stops_the_batch()
{
    // One file at a time, so that the third has not begun when the second is cancelled.
    save_batch_jobs_setting(1);
    const QString videos = workspace({QStringLiteral("v1.mp4"), QStringLiteral("long.mkv"), QStringLiteral("v3.mp4")});
    const QString out = workspace();
    m_dialogs->folder_answers = {out};
    Q_EMIT m_host->operationRequested(ExtractRequest{.files = QStringList{QDir(videos).filePath(QStringLiteral("v1.mp4")),
                                                  QDir(videos).filePath(QStringLiteral("long.mkv")),
                                                  QDir(videos).filePath(QStringLiteral("v3.mp4"))}});
    // The second run is going once the first output is in place and a
    // temporary output is there again.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QDir(out).filePath(QStringLiteral("v1_audio.mp3"))) &&
                                 !temporary_outputs(out).isEmpty(),
                             60000);
    // Called directly on the engine while the second file is being written. The first output is
    // complete by then and must survive; the half-written second one must not.
    m_controller->engine().cancel();
    WAIT_FOR_END(1);

    const QString first = native(QDir(out).filePath(QStringLiteral("v1_audio.mp3")));
    save_batch_jobs_setting(0);
    QString problem;
    // A cancelled batch ends somewhere before 100, so no final value is required here, just that
    // the percents do not go backwards.
    QVERIFY2(m_host->progress_is_monotonic(-1, &problem), qPrintable(problem));
    // The cancellation arrives as a result and not as an error, and it still names the one output
    // that was finished.
    QCOMPARE(m_host->ends(), QStringList{QStringLiteral("show_result(Operación cancelada | %1)").arg(first)});
    // The sole file left is the first output. The listing includes hidden files, so a temporary
    // output of the stopped run would be found, and the next check looks for a process still
    // running.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("v1_audio.mp3")});
    QCOMPARE(ffmpeg_children(), 0);
}

void OperationControllerTest::begin_clears_an_earlier_cancel()
{
    const QString folder = workspace({QStringLiteral("a.wav"), QStringLiteral("c.wav")});
    // Cancels while nothing is running, which leaves the flag set when the next operation begins.
    m_controller->engine().cancel();
    // A batch loop checks the flag before its first file: without the reset it would do nothing.
    Q_EMIT m_host->operationRequested(VolumeRequest{.files = QStringList{QDir(folder).filePath(QStringLiteral("a.wav")),
                                                                          QDir(folder).filePath(QStringLiteral("c.wav"))}});
    WAIT_FOR_END(1);
    QCOMPARE(m_host->ends(), QStringList{QStringLiteral("show_result(Procesado(s) 2 archivo(s) | %1)")
                                             .arg(native(QDir(folder).filePath(QStringLiteral("c_volumen.mp3"))))});
}

void OperationControllerTest::engine_error_becomes_failed_with_its_text()
{
    // The output folder would have to be created below a regular file: the
    // engine reports the failure, and the worker passes its text on.
    const QString folder = workspace({QStringLiteral("a.wav")});
    // a.wav is a file, so "a.wav/sub" does not exist and cannot be created. The check made before
    // any work lets this path through, and the failure comes up inside the operation.
    const QString blocked = QDir(folder).filePath(QStringLiteral("a.wav/sub"));
    Q_EMIT m_host->operationRequested(ConvertRequest{
        .files = QStringList{QDir(folder).filePath(QStringLiteral("a.wav"))},
        .settings = ConversionSettings{.output_folder = blocked},
    });
    WAIT_FOR_END(1);
    const QStringList calls = m_host->calls_without_progress();
    // The operation did begin, so the full opening is there and the actions are enabled again
    // before the error. A failure must not leave them disabled.
    QCOMPARE(calls.size(), 6);
    QCOMPARE(calls.at(4), QStringLiteral("set_operation_actions_enabled(true)"));
    // Longer than "show_error()" means that there is some text between the brackets. The wording
    // comes from the engine and is not fixed here.
    QVERIFY2(calls.at(5).startsWith(QLatin1String("show_error(")) && calls.at(5).size() > QStringLiteral("show_error()").size(),
             qPrintable(calls.at(5)));
}

void OperationControllerTest::two_operations_run_side_by_side()
{
    const QString one = workspace({QStringLiteral("long.mkv")});
    const QString two = workspace({QStringLiteral("a.wav"), QStringLiteral("c.wav")});
    // The second is asked for while the first's FFmpeg run is going.
    Q_EMIT m_host->operationRequested(ConvertRequest{.files = QStringList{QDir(one).filePath(QStringLiteral("long.mkv"))}});
    QTRY_VERIFY_WITH_TIMEOUT(!temporary_outputs(one).isEmpty(), 60000);
    Q_EMIT m_host->operationRequested(VolumeRequest{.files = QStringList{QDir(two).filePath(QStringLiteral("a.wav")),
                                                                          QDir(two).filePath(QStringLiteral("c.wav"))}});
    // Two live workers show that the second request was neither refused nor queued behind the
    // first.
    QCOMPARE(m_controller->live_workers(), std::size_t{2});
    WAIT_FOR_END(2);
    QStringList ends = m_host->ends();
    const QString volume_end = QStringLiteral("show_result(Procesado(s) 2 archivo(s) | %1)")
                                   .arg(native(QDir(two).filePath(QStringLiteral("c_volumen.mp3"))));
    // Either operation may finish first, so the known end is taken out wherever it stands, and the
    // one left over must belong to the long file.
    QVERIFY2(ends.removeOne(volume_end), qPrintable(ends.join(QLatin1Char('\n'))));
    QCOMPARE(ends.size(), 1);
    const QString long_output = native(QDir(one).filePath(QStringLiteral("long.mp3")));
    QVERIFY2(ends.constFirst().startsWith(QLatin1String("show_result(")) && ends.constFirst().endsWith(long_output + QLatin1Char(')')),
             qPrintable(ends.constFirst()));
    // Each operation disables the actions once and enables them once, so the calls must balance at
    // two each.
    QCOMPARE(m_host->calls.count(QStringLiteral("set_operation_actions_enabled(false)")), 2);
    QCOMPARE(m_host->calls.count(QStringLiteral("set_operation_actions_enabled(true)")), 2);
}

// ---------------------------------------------------------------------------

void OperationControllerTest::worker_forwards_progress_then_exactly_one_end_data()
{
    // The number chooses how the job inside the worker ends. The expected text shows the mapping:
    // an unsuccessful result and a std exception pass their own text to failed(), while a thrown
    // value of another type gets a general message.
    QTest::addColumn<int>("outcome");  // 0 success, 1 unsuccessful, 2 std exception, 3 other exception
    QTest::addColumn<QString>("end");
    QTest::newRow("success") << 0 << QStringLiteral("completed(hecho | /out.mp3)");
    QTest::newRow("unsuccessful result") << 1 << QStringLiteral("failed(Operación cancelada)");
    QTest::newRow("std exception") << 2 << QStringLiteral("failed(could not create folder)");
    QTest::newRow("other exception") << 3 << QStringLiteral("failed(Error desconocido)");
}

void OperationControllerTest::worker_forwards_progress_then_exactly_one_end()
{
    QFETCH(int, outcome);
    QFETCH(QString, end);
    // The job runs on a pool thread. It reports five percents first in each case, so the test sees
    // that the progress given before an exception is not lost.
    OperationWorker worker([outcome](const ProgressCallback &progress) -> ProcessingResult {
        // Values pass unchanged, out-of-range ones included.
        for (int percent : {0, 7, 99, 150, -3})
            progress(percent, QStringLiteral("out_time=%1").arg(percent));
        if (outcome == 2)
            throw std::runtime_error("could not create folder");
        if (outcome == 3)
            throw 42;
        return outcome == 0 ? ProcessingResult{.success = true, .output_path = QStringLiteral("/out.mp3"),
                                               .message = QStringLiteral("hecho")}
                            : ProcessingResult{.message = QStringLiteral("Operación cancelada")};
    });
    QStringList seen;
    // Lives on the test's thread. The signals are emitted on a pool thread, so Qt queues them and
    // they are delivered when this thread runs its event loop.
    QObject receiver;
    connect(worker.signals(), &OperationSignals::progress, &receiver,
            [&seen](int percent, const QString &message) { seen << QStringLiteral("progress(%1 | %2)").arg(percent).arg(message); });
    connect(worker.signals(), &OperationSignals::completed, &receiver,
            [&seen](const QString &message, const QString &path) { seen << QStringLiteral("completed(%1 | %2)").arg(message, path); });
    connect(worker.signals(), &OperationSignals::failed, &receiver,
            [&seen](const QString &message) { seen << QStringLiteral("failed(%1)").arg(message); });

    // The worker is a local object. With autoDelete on, the thread pool would delete it after the
    // run, although it was not allocated for that.
    QVERIFY(!worker.autoDelete());
    QThreadPool::globalInstance()->start(&worker);
    // Says that the job has ended, not that its signals have arrived: those still wait in this
    // thread's event queue, which is why the next line waits again.
    QVERIFY(worker.wait_until_finished(30000));
    // Five progress reports and one end make six. The short wait after it gives a second end
    // signal the chance to show up, which the comparison would then catch.
    QTRY_COMPARE(seen.size(), 6);
    QTest::qWait(20);
    QCOMPARE(seen, (QStringList{QStringLiteral("progress(0 | out_time=0)"), QStringLiteral("progress(7 | out_time=7)"),
                                QStringLiteral("progress(99 | out_time=99)"), QStringLiteral("progress(150 | out_time=150)"),
                                QStringLiteral("progress(-3 | out_time=-3)"), end}));
    // The pool may still be returning from the worker's run. It has to be done with it before the
    // local worker is destroyed at the end of the function.
    QThreadPool::globalInstance()->waitForDone();
}

void OperationControllerTest::closing_the_window_mid_operation_cancels_and_leaves_no_child()
{
    const QString folder = workspace({QStringLiteral("long.mkv")});
    auto host = std::make_unique<HostWindow>();
    // A QPointer turns null when its object is deleted, which lets the test prove that the
    // controller went away with the window. The test uses its own window, as the shared one is
    // still needed.
    QPointer<OperationController> controller = new OperationController(host.get(), std::make_unique<ScriptedDialogs>());
    Q_EMIT host->operationRequested(ConvertRequest{.files = QStringList{QDir(folder).filePath(QStringLiteral("long.mkv"))}});
    // Closing makes sense only while FFmpeg is really at work: one child process is running and
    // its temporary output is there.
    QTRY_VERIFY_WITH_TIMEOUT(ffmpeg_children() == 1 && !temporary_outputs(folder).isEmpty(), 60000);

    QElapsedTimer clock;
    clock.start();
    host.reset();  // destroys the controller, its engine and its workers
    QVERIFY(controller.isNull());
    // The input holds three minutes of sound, and the wait for the workers must be cut short by a
    // cancellation. By the time reset() has returned, the process and its temporary file must be
    // gone, with no event loop needed for it.
    QVERIFY2(clock.elapsed() < 10000, "closing waited for the whole operation instead of cancelling it");
    QCOMPARE(ffmpeg_children(), 0);
    QCOMPARE(temporary_outputs(folder), QStringList());
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("long.mp3"))));
    // Queued signals of the ended worker must find nothing to call.
    QTest::qWait(100);
}

// Checks the real message box that the scripted dialogs replace elsewhere. Replacing a file loses
// its content, so Escape and Return must both mean no, and a yes needs a click on that button.
void OperationControllerTest::real_question_box_defaults_to_no()
{
    QWidget parent;
    const auto box = QtOperationDialogs::make_question_box(&parent, QStringLiteral("Reemplazar archivo"), QStringLiteral("¿Sí?"));
    QCOMPARE(box->parentWidget(), &parent);
    QCOMPARE(box->windowTitle(), QStringLiteral("Reemplazar archivo"));
    QCOMPARE(box->text(), QStringLiteral("¿Sí?"));
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));

    box->show();  // not exec(): nothing waits on it
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QTest::keyClick(box.get(), Qt::Key_Escape);
    QVERIFY(!QtOperationDialogs::answered_yes(*box));
    QCOMPARE(box->clickedButton(), box->button(QMessageBox::No));

    // Answering hides the box, so it is shown again for each way of answering. The same object is
    // used throughout, which also shows that answered_yes() follows the latest click.
    box->show();
    QTest::keyClick(box.get(), Qt::Key_Return);  // the default button
    QVERIFY(!QtOperationDialogs::answered_yes(*box));

    box->show();
    box->button(QMessageBox::Yes)->click();
    QVERIFY(QtOperationDialogs::answered_yes(*box));
}

// The box is built but not shown, since its buttons, icon and texts can be read without that. A
// single OK button fits a message that leaves nothing to decide.
void OperationControllerTest::real_warning_box_has_one_ok_button()
{
    QWidget parent;
    const auto box = QtOperationDialogs::make_warning_box(&parent, QStringLiteral("Archivos insuficientes"),
                                                          QStringLiteral("Selecciona al menos 2 archivos"));
    QCOMPARE(box->parentWidget(), &parent);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(box->windowTitle(), QStringLiteral("Archivos insuficientes"));
    QCOMPARE(box->text(), QStringLiteral("Selecciona al menos 2 archivos"));
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
}

QTEST_MAIN(OperationControllerTest)
#include "test_operation_controller.moc"
