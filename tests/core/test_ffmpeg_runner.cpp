// Running half of FFmpegManager: run_ffmpeg with progress, cancellation and
// its stall limit, and the two FFprobe runners. Real FFmpeg on generated
// tones first; fake tools for hangs, stubborn children and odd output.
#include "core/ffmpeg/ffmpeg_manager.h"
#include "support/fake_tools.h"
#include "support/media.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// Passed to LogCapture as the category to read. It has to match the category the manager logs
// under, or the captured list comes back empty and the command comparison fails.
const QString kCategory = QStringLiteral("kelvanta.audio.ffmpeg");

// One call of the progress callback. The message is kept by value because the reports are examined
// only after the run has returned.
struct Report {
    int percent;
    QString message;
};

// True only when the file opens and takes every byte. Truncating matters because the same script
// files are rewritten by test after test, and a shorter script must not keep the tail of a longer
// one. The file closes on return, so a tool started next reads the full content.
bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

// Qt Test calls the private slots in the order they are declared, and all of them share the two
// managers. A cancel flag set in one case stays set for the next ones until reset_cancel(), so
// moving a case can change what is_cancelled() gives in another.
class FFmpegRunnerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, and skips them all if it fails.
    void initTestCase();

    void run_reports_rising_progress_on_the_calling_thread();
    void run_error_output_holds_the_error_not_the_input_description();
    void cancel_from_another_thread_ends_the_child();
    void two_runs_on_one_manager_at_once();
    void ffprobe_runners_read_real_media();

    void run_passes_fixed_arguments_and_logs_the_command();
    // The _data slots are not tests of their own. Qt Test calls each one to fill the table for the
    // slot of the same name without the suffix.
    void progress_arithmetic_data();
    void progress_arithmetic();
    void lines_are_stripped_and_decoded_with_replacement();
    void large_output_on_both_streams_does_not_stall();
    void hanging_child_hits_the_deadline();
    void child_ignoring_terminate_is_killed_after_the_grace();
    void cancel_wins_over_a_deadline_due_in_the_same_pass();
    void cancel_while_idle_reaches_no_later_run();
    void cancelled_token_stops_a_run_before_its_child_starts();
    void cancel_of_one_token_leaves_the_other_run_alone();
    void steady_progress_outlives_the_stall_limit();
    void child_killed_by_a_signal_reports_the_signal();
    void probe_ends_at_once_on_its_token_cancel();
    void child_exiting_before_the_cancel_is_seen_keeps_its_result();
    void failing_callback_ends_the_run();
    void ffprobe_json_needs_success_and_an_object_data();
    void ffprobe_json_needs_success_and_an_object();
    void ffprobe_runner_limits_and_missing_executable();

private:
    // The two script helpers are kept out of the slots section so that Qt Test does not run them
    // as cases. A failed QVERIFY inside them records the failure but returns only from the helper,
    // not from the calling test.
    void set_run_script(const QByteArray &body);
    void set_run_output(const QByteArray &bytes);

    QTemporaryDir m_media;
    QString m_short_tone;  // 1.5 s
    QString m_long_tone;   // 20 s
    QString m_tagged;      // 2 s MP3 with many tags and a cover
    // Finds its tools while the folder variable has no value. m_fake finds its own inside the fake
    // folder. Both go on using the tools found in initTestCase after those scopes have ended.
    FFmpegManager m_real;

    QTemporaryDir m_fake_dir;
    FFmpegManager m_fake;
};

// Makes the media, then has each manager detect its tools under its own environment. The order
// inside each scope matters: available() must be called while the environment change is in force,
// since the later runs happen after it has been undone.
void FFmpegRunnerTest::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_short_tone = make_tone(m_media.path(), QStringLiteral("short.wav"), 1.5, 440, 44100, 1);
    m_long_tone = make_tone(m_media.path(), QStringLiteral("long.wav"), 20.0, 330, 22050, 1);
    const QString cover = make_cover_jpeg(m_media.path(), QStringLiteral("cover.jpg"), 32);
    QVERIFY(!m_short_tone.isEmpty() && !m_long_tone.isEmpty() && !cover.isEmpty());
    m_tagged = m_media.filePath(QStringLiteral("tagged.mp3"));
    // Takes the audio from the first input and the picture from the second, and marks the picture
    // as an attached cover. The MP3 therefore has two streams, the number
    // ffprobe_runners_read_real_media expects.
    QStringList tag_args{QStringLiteral("-i"), m_short_tone, QStringLiteral("-i"), cover,
                         QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-map"), QStringLiteral("1:v"),
                         QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-c:v"),
                         QStringLiteral("copy"), QStringLiteral("-disposition:v"), QStringLiteral("attached_pic"),
                         QStringLiteral("-id3v2_version"), QStringLiteral("3")};
    // Both %1 markers are filled by the one arg() call, so "title" gives "title=A fairly long
    // title text for the tagged test input". The length is needed: the error output test relies on
    // the input description filling 500 characters.
    for (const char *tag : {"title", "artist", "album", "genre", "comment", "composer", "album_artist"})
        tag_args << QStringLiteral("-metadata")
                 << QStringLiteral("%1=A fairly long %1 text for the tagged test input").arg(QLatin1String(tag));
    // The output path goes last because FFmpeg applies the options before a file name to that
    // file.
    tag_args << QStringLiteral("-metadata") << QStringLiteral("date=2021") << m_tagged;
    QCOMPARE(run_ffmpeg_tool(tag_args), QString());

    {
        ScopedEnv no_dir("KELVANTA_FFMPEG_DIR", std::nullopt);
        QVERIFY(m_real.available());
    }

    // One fake ffmpeg for all fake cases: each test writes the run.sh that
    // the tool runs for anything but a build query.
    QVERIFY(m_fake_dir.isValid());
    FakeFfmpeg behaviour;
    // The script is sourced, not started as a second shell. Its exit, exec, trap and $$ therefore
    // act on the very process the manager started, and it can use $here and the arguments in "$@".
    behaviour.run_body = ". \"$here/run.sh\"";
    QVERIFY(!write_fake_ffmpeg(m_fake_dir.path(), behaviour).isEmpty());
    QVERIFY(!write_fake_ffprobe(m_fake_dir.path(), ". \"$(dirname \"$0\")/probe.sh\"").isEmpty());
    // Stays in force until the end of this function, so the detection in the next line sees the
    // fake tools.
    ScopedToolFolder tools(m_fake_dir.path());
    QVERIFY(m_fake.available());
}

// Replaces the script that the fake ffmpeg sources each time it runs, so a new body applies from
// the next run without another detection.
void FFmpegRunnerTest::set_run_script(const QByteArray &body)
{
    QVERIFY(write_file(m_fake_dir.filePath(QStringLiteral("run.sh")), body));
}

// Sends the bytes through a file and cat, so carriage returns, missing line ends and other odd
// content reach the manager exactly as given, with no shell quoting in between.
void FFmpegRunnerTest::set_run_output(const QByteArray &bytes)
{
    QVERIFY(write_file(m_fake_dir.filePath(QStringLiteral("run.out")), bytes));
    set_run_script("cat \"$here/run.out\"");
}

// Reading 1.5 seconds of sound at its own pace with a block every 0.1 seconds gives about fifteen
// reports, so asking for five leaves room for a slow machine.
void FFmpegRunnerTest::run_reports_rising_progress_on_the_calling_thread()
{
    const QString output = m_media.filePath(QStringLiteral("progress.flac"));
    QList<Report> reports;
    QThread *const caller = QThread::currentThread();
    bool other_thread = false;
    // Read at the input's own pace, with frequent progress blocks, so the
    // run reports many times.
    const CommandResult result = m_real.run_ffmpeg(
        {QStringLiteral("-stats_period"), QStringLiteral("0.1"), QStringLiteral("-re"), QStringLiteral("-i"),
         m_short_tone, output},
        [&](int percent, const QString &message) {
            // Or-ing keeps a single call on a wrong thread on record, whatever the later calls do.
            other_thread |= QThread::currentThread() != caller;
            reports.append({percent, message});
        },
        1.5);
    QCOMPARE(result.returncode, 0);
    QVERIFY(QFile::exists(output));
    QVERIFY(qAbs(probe_duration(output) - 1.5) < 0.05);
    QVERIFY2(!other_thread, "the callback ran on another thread");
    QVERIFY2(reports.size() >= 5, qPrintable(QStringLiteral("only %1 reports").arg(reports.size())));
    // Starts below zero so that a first report of 0 percent passes. Equal neighbours pass too,
    // since two blocks may round down to the same percent.
    int previous = -1;
    for (const Report &report : std::as_const(reports)) {
        QVERIFY2(report.percent >= previous && report.percent <= 99,
                 qPrintable(QStringLiteral("%1 after %2").arg(report.percent).arg(previous)));
        QVERIFY(report.message.startsWith(QLatin1String("out_time=")));
        QVERIFY(result.stdout_text.contains(report.message));
        previous = report.percent;
    }
    // 90 percent of 1.5 seconds is 1.35 seconds, so the last report must come from close to the
    // end of the tone.
    QVERIFY(reports.last().percent >= 90);
    QVERIFY(result.stdout_text.endsWith(QLatin1String("progress=end")));
    QCOMPARE(result.stderr_text, QString());
}

// The Opus encoder does not take 44100 Hz, which makes a dependable failure after the input has
// been opened. The first 500 characters of the error text must then name the cause.
void FFmpegRunnerTest::run_error_output_holds_the_error_not_the_input_description()
{
    const QString output = m_media.filePath(QStringLiteral("bad-rate.opus"));
    const QStringList args{QStringLiteral("-i"),   m_tagged, QStringLiteral("-c:a"), QStringLiteral("libopus"),
                           QStringLiteral("-ar"), QStringLiteral("44100"), output};
    const QString expected = QStringLiteral("Specified sample rate 44100 is not supported");

    const CommandResult result = m_real.run_ffmpeg(args, {}, 0.0, 60);
    QVERIFY(result.returncode != 0);
    QVERIFY2(result.stderr_text.left(500).contains(expected), qPrintable(result.stderr_text.left(500)));
    QVERIFY(!result.stderr_text.contains(QLatin1String("Input #0")));

    // The input is tagged enough that at a chattier level its description
    // alone fills the first 500 characters.
    const CommandResult chatty =
        m_real.run_ffmpeg(QStringList{QStringLiteral("-loglevel"), QStringLiteral("info")} + args, {}, 0.0, 60);
    // The caller's -loglevel info comes after the fixed -loglevel error, and FFmpeg lets the later
    // one win. This second run shows that the input really is chatty enough to push the error out
    // of the first 500 characters, so the first check is not passing by chance.
    QVERIFY(chatty.returncode != 0);
    QVERIFY(chatty.stderr_text.contains(expected));
    QVERIFY(!chatty.stderr_text.left(500).contains(expected));
}

void FFmpegRunnerTest::cancel_from_another_thread_ends_the_child()
{
    const QString output = m_media.filePath(QStringLiteral("cancelled.flac"));
    // Atomic because both threads use these flags while the worker is running. The result needs no
    // such care: it is read only after join().
    std::atomic<bool> progressed{false};
    std::atomic<bool> cancelled{false};
    CommandResult result;
    std::thread worker([&] {
        try {
            result = m_real.run_ffmpeg({QStringLiteral("-stats_period"), QStringLiteral("0.1"), QStringLiteral("-re"),
                                        QStringLiteral("-i"), m_long_tone, output},
                                       [&](int, const QString &) { progressed = true; }, 20.0);
        } catch (const FFmpegCancelled &error) {
            // The exception has to be caught inside the worker, since one leaving a thread
            // function ends the whole program.
            cancelled = QByteArray(error.what()) == "Operation cancelled by user";
        }
    });
    QElapsedTimer waited;
    waited.start();
    // Waits for a first report before cancelling. A cancel made while nothing is running reaches
    // no later run, so cancelling too early would let the 20 second tone play to its end.
    while (!progressed && waited.elapsed() < 15000)
        QThread::msleep(10);
    QVERIFY(progressed);
    QElapsedTimer clock;
    // Started after the wait, so the limit covers only the time from the cancel to the end of the
    // worker.
    clock.start();
    m_real.cancel();
    worker.join();
    QVERIFY2(cancelled, qPrintable(QStringLiteral("run ended with %1: %2").arg(result.returncode).arg(result.stderr_text)));
    QVERIFY2(clock.elapsed() < 3000, "FFmpeg should end on the terminate request, well within the grace");
    QVERIFY(m_real.is_cancelled());
    // An empty list shows that the child is gone by the time the run returns, not just that it was
    // asked to stop.
    QCOMPARE(child_processes(), QList<qint64>{});
}

// Reading at the input's pace holds both runs open for a second or more, so they overlap. The
// inputs differ in length, which lets the test see output that ended up in the wrong result.
void FFmpegRunnerTest::two_runs_on_one_manager_at_once()
{
    const QString first_out = m_media.filePath(QStringLiteral("first.flac"));
    const QString second_out = m_media.filePath(QStringLiteral("second.ogg"));
    const QString second_in = make_tone(m_media.path(), QStringLiteral("second.wav"), 1.0, 880);
    QVERIFY(!second_in.isEmpty());
    CommandResult first;
    CommandResult second;
    std::atomic<int> first_reports{0};
    std::atomic<int> second_reports{0};
    std::thread a([&] {
        first = m_real.run_ffmpeg({QStringLiteral("-re"), QStringLiteral("-i"), m_short_tone, first_out},
                                  [&](int, const QString &) { ++first_reports; }, 1.5);
    });
    std::thread b([&] {
        second = m_real.run_ffmpeg({QStringLiteral("-re"), QStringLiteral("-i"), second_in, QStringLiteral("-c:a"),
                                    QStringLiteral("libvorbis"), second_out},
                                   [&](int, const QString &) { ++second_reports; }, 1.0);
    });
    a.join();
    b.join();
    QCOMPARE(first.returncode, 0);
    QCOMPARE(second.returncode, 0);
    QVERIFY(qAbs(probe_duration(first_out) - 1.5) < 0.05);
    QVERIFY(qAbs(probe_duration(second_out) - 1.0) < 0.05);
    QVERIFY(first_reports > 0 && second_reports > 0);
    // Only the 1.5 second input can reach this time. Finding it in the second result, whose input
    // lasts 1.0 seconds, would mean the two outputs had been mixed.
    QVERIFY(first.stdout_text.contains(QLatin1String("out_time=00:00:01.5")));
    QVERIFY(!second.stdout_text.contains(QLatin1String("out_time=00:00:01.5")));
}

void FFmpegRunnerTest::ffprobe_runners_read_real_media()
{
    const QJsonObject document =
        m_real.run_ffprobe_json({QStringLiteral("-show_format"), QStringLiteral("-show_streams"), m_tagged});
    QVERIFY(!document.isEmpty());
    QCOMPARE(document.value(QLatin1String("format")).toObject().value(QLatin1String("format_name")).toString(),
             QStringLiteral("mp3"));
    // The audio and the attached cover each count as a stream.
    QCOMPARE(document.value(QLatin1String("streams")).toArray().size(), 2);

    // These output options leave the bare number without key or section lines, so the text
    // converts straight to a double.
    const CommandResult duration = m_real.run_ffprobe(
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"), QStringLiteral("format=duration"),
         QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1:nokey=1"), m_short_tone});
    QCOMPARE(duration.returncode, 0);
    QCOMPARE(duration.stdout_text.trimmed().toDouble(), 1.5);

    // A failed probe gives an empty object, not an exception.
    QVERIFY(m_real.run_ffprobe_json({m_media.filePath(QStringLiteral("missing.wav"))}).isEmpty());
}

void FFmpegRunnerTest::run_passes_fixed_arguments_and_logs_the_command()
{
    // The script echoes its arguments, so stdout shows what the tool received. A literal $x in it
    // means that no shell expanded the caller's arguments.
    set_run_script("echo \"$@\"\necho \"to stderr\" >&2\nexit 0");
    LogCapture log;
    const CommandResult result = m_fake.run_ffmpeg({QStringLiteral("-i"), QStringLiteral("a b.wav"), QStringLiteral("$x")});
    QCOMPARE(result.returncode, 0);
    QCOMPARE(result.stdout_text,
             QStringLiteral("-y -hide_banner -progress pipe:1 -nostats -loglevel error -i a b.wav $x"));
    QCOMPARE(result.stderr_text, QStringLiteral("to stderr"));
    // Comparing the whole list also checks that the run logs this one debug message in the
    // category and no other.
    QCOMPARE(log.messages(kCategory, QtDebugMsg),
             QStringList{QStringLiteral("Running: ") + m_fake.ffmpeg_path() +
                         QStringLiteral(" -y -hide_banner -progress pipe:1 -nostats -loglevel error -i a b.wav $x")});
}

// Each row gives raw tool output, the duration in seconds, and the exact percents and messages the
// callback must receive.
void FFmpegRunnerTest::progress_arithmetic_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<double>("duration");
    QTest::addColumn<bool>("with_callback");
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<QStringList>("messages");

    // As doubles, 0.29 / 1.0 * 100 comes out just below 29, and the fraction is cut off, not
    // rounded.
    QTest::newRow("0.29 of 1 s is 28, not 29")
        << QByteArray("out_time=00:00:00.290000\n") << 1.0 << true << QList<int>{28}
        << QStringList{QStringLiteral("out_time=00:00:00.290000")};
    // 1 h 2 min 3.5 s is 3723.5 seconds; divided by 7200 that is 51.7 percent, reported as 51.
    QTest::newRow("hours, minutes, fraction")
        << QByteArray("frame=1\nout_time=01:02:03.5\nprogress=continue\n") << 7200.0 << true << QList<int>{51}
        << QStringList{QStringLiteral("out_time=01:02:03.5")};
    QTest::newRow("whole seconds") << QByteArray("out_time=00:00:01\n") << 4.0 << true << QList<int>{25}
                                   << QStringList{QStringLiteral("out_time=00:00:01")};
    // 0.999 seconds gives 99.9 and is cut to 99, while 1 second and 60 seconds would give 100 and
    // 6000 and are held at 99.
    QTest::newRow("past the duration stays at 99")
        << QByteArray("out_time=00:00:00.999\nout_time=00:00:01.000000\nout_time=00:01:00.000000\n") << 1.0 << true
        << QList<int>{99, 99, 99}
        << QStringList{QStringLiteral("out_time=00:00:00.999"), QStringLiteral("out_time=00:00:01.000000"),
                       QStringLiteral("out_time=00:01:00.000000")};
    // The message is the stripped line, with any trailing text kept. The number ends at the first
    // character that does not belong to it, so .75xyz counts as 75 percent.
    QTest::newRow("white space around, text after")
        << QByteArray("  out_time=00:00:00.500000 \r\nout_time=00:00:00.75xyz\n") << 1.0 << true
        << QList<int>{50, 75}
        << QStringList{QStringLiteral("out_time=00:00:00.500000"), QStringLiteral("out_time=00:00:00.75xyz")};
    // The key must be exactly out_time and the value must have hours, minutes and seconds. That
    // rules out out_time_us, xout_time and the short 00:00.
    QTest::newRow("no report for N/A, negative, longer keys or other keys")
        << QByteArray("out_time=N/A\nout_time=-00:00:01.000000\nout_time_us=500000\nout_time_ms=500000\n"
                      "xout_time=00:00:00.5\nout_time=00:00\n")
        << 1.0 << true << QList<int>{} << QStringList{};
    // With no known duration there is nothing to divide by, so the callback stays silent even for
    // a valid time.
    QTest::newRow("duration 0 reports nothing") << QByteArray("out_time=00:00:00.500000\n") << 0.0 << true
                                                << QList<int>{} << QStringList{};
    // What is left in the buffer when the child ends still counts as a line: 0.1 of 1 second is 10
    // percent.
    QTest::newRow("last line without a line end") << QByteArray("progress=continue\nout_time=00:00:00.100000") << 1.0
                                                  << true << QList<int>{10}
                                                  << QStringList{QStringLiteral("out_time=00:00:00.100000")};
    QTest::newRow("no callback") << QByteArray("out_time=00:00:00.500000\n") << 1.0 << false << QList<int>{}
                                 << QStringList{};
}

void FFmpegRunnerTest::progress_arithmetic()
{
    QFETCH(QByteArray, output);
    QFETCH(double, duration);
    QFETCH(bool, with_callback);
    set_run_output(output);
    QList<int> percents;
    QStringList messages;
    // Left empty for the row without a callback, which checks that a run accepts an empty one.
    ProgressCallback callback;
    if (with_callback) {
        callback = [&](int percent, const QString &message) {
            percents.append(percent);
            messages.append(message);
        };
    }
    const CommandResult result = m_fake.run_ffmpeg({}, callback, duration);
    QCOMPARE(result.returncode, 0);
    QTEST(percents, "percents");
    QTEST(messages, "messages");
    // Every line is kept, reported or not.
    QStringList lines;
    // Builds the expected text from the raw bytes. A final line end makes split() add an empty
    // last part, which is dropped here because it is not a line: "a\n" is one line, not two.
    for (const QByteArray &line : output.split('\n'))
        lines.append(QString::fromUtf8(line).trimmed());
    if (output.endsWith('\n'))
        lines.removeLast();
    QCOMPARE(result.stdout_text, lines.join(QLatin1Char('\n')));
}

void FFmpegRunnerTest::lines_are_stripped_and_decoded_with_replacement()
{
    // The shell's printf turns the octal escapes into the bytes 0xFF and 0xFE, which are never
    // valid in UTF-8, so each becomes one replacement character. The blank line in the middle must
    // survive, and the last stderr line has no line end.
    set_run_script("printf 'a \\n\\n\\t b\\r\\nc\\377d\\n'\nprintf 'bad \\376\\nlast' >&2\nexit 7");
    const CommandResult result = m_fake.run_ffmpeg({});
    QCOMPARE(result.returncode, 7);
    QCOMPARE(result.stdout_text, QStringLiteral("a\n\nb\nc\uFFFDd"));
    QCOMPARE(result.stderr_text, QStringLiteral("bad \uFFFD\nlast"));

    set_run_script("printf 'ok \\377\\n'\nexit 0");
    const CommandResult ok = m_fake.run_ffmpeg({});
    QCOMPARE(ok.returncode, 0);
    QCOMPARE(ok.stdout_text, QStringLiteral("ok \uFFFD"));
}

void FFmpegRunnerTest::large_output_on_both_streams_does_not_stall()
{
    // Far more than a pipe holds, on both streams at once, ending right away.
    set_run_script("yes 'out_time=00:00:00.500000' | head -n 100000 &\n"
                   "yes 'some error text on the error stream' | head -n 100000 >&2\nwait\nexit 0");
    int reports = 0;
    const CommandResult result = m_fake.run_ffmpeg({}, [&](int, const QString &) { ++reports; }, 1.0, 60);
    QCOMPARE(result.returncode, 0);
    // The lines are joined without a final line end, so there is one line more than there are line
    // ends. Equal counts on both streams show that nothing was lost when the child ended.
    QCOMPARE(result.stdout_text.count(QLatin1Char('\n')) + 1, 100000);
    QCOMPARE(result.stderr_text.count(QLatin1Char('\n')) + 1, 100000);
    QCOMPARE(reports, 100000);
}

void FFmpegRunnerTest::hanging_child_hits_the_deadline()
{
    // exec puts sleep in place of the shell, so the process being stopped is the one that hangs.
    // The unfinished "partial" must not appear in the result, and the stderr text gives way to the
    // timeout message.
    set_run_script("echo 'out_time=00:00:01.000000'\necho 'dropped' >&2\nprintf 'partial'\nexec sleep 30");
    QElapsedTimer clock;
    clock.start();
    const CommandResult result = m_fake.run_ffmpeg({}, {}, 0.0, 0.4);
    QVERIFY(clock.elapsed() >= 400);
    QVERIFY2(clock.elapsed() < 3000, "the deadline was not honoured");
    QCOMPARE(result.returncode, -1);
    QCOMPARE(result.stdout_text, QStringLiteral("out_time=00:00:01.000000"));
    QCOMPARE(result.stderr_text, QStringLiteral("Operation timed out"));
    // A deadline must not look like a cancel. This holds only while no earlier case has cancelled
    // m_fake without a reset.
    QVERIFY(!m_fake.is_cancelled());
    QCOMPARE(child_processes(), QList<qint64>{});
}

void FFmpegRunnerTest::child_ignoring_terminate_is_killed_after_the_grace()
{
    // The ignored signal survives exec, so sleep itself ignores SIGTERM.
    set_run_script("trap '' TERM\necho 'out_time=00:00:00.100000'\nexec sleep 30");
    QElapsedTimer clock;
    bool raised = false;
    try {
        // The clock starts at the cancel itself, so the bounds below measure the grace alone:
        // about five seconds between the ignored terminate request and the kill.
        m_fake.run_ffmpeg({}, [&](int, const QString &) {
            clock.start();
            m_fake.cancel();
        }, 1.0);
    } catch (const FFmpegCancelled &) {
        raised = true;
    }
    QVERIFY(raised);
    QVERIFY2(clock.elapsed() >= 4900, qPrintable(QStringLiteral("ended after %1 ms").arg(clock.elapsed())));
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QStringLiteral("ended after %1 ms").arg(clock.elapsed())));
    QVERIFY(m_fake.is_cancelled());
    QCOMPARE(child_processes(), QList<qint64>{});
}

// The callback holds the run for 400 ms against a limit of 200 ms, so cancel and deadline are both
// due when it returns. The run must throw FFmpegCancelled and not return a timeout result.
void FFmpegRunnerTest::cancel_wins_over_a_deadline_due_in_the_same_pass()
{
    set_run_script("echo 'out_time=00:00:00.100000'\nexec sleep 30");
    bool raised = false;
    try {
        m_fake.run_ffmpeg({}, [&](int, const QString &) {
            m_fake.cancel();
            QThread::msleep(400);  // the deadline passes before the next pass
        }, 1.0, 0.2);
    } catch (const FFmpegCancelled &) {
        raised = true;
    }
    QVERIFY(raised);
    QCOMPARE(child_processes(), QList<qint64>{});
}

void FFmpegRunnerTest::cancel_while_idle_reaches_no_later_run()
{
    // A cancel belongs to the operations running when it is made; the flag
    // that reports it stays until reset, and no run reads or clears it.
    set_run_script("sleep 0.1\necho done\nexit 0");
    m_fake.cancel();
    QVERIFY(m_fake.is_cancelled());
    // The script sleeps briefly, which gives a cancel wrongly carried over from before the run
    // time to take effect.
    const CommandResult result = m_fake.run_ffmpeg({});
    QCOMPARE(result.returncode, 0);
    QCOMPARE(result.stdout_text, QStringLiteral("done"));
    QVERIFY(m_fake.is_cancelled());
    m_fake.reset_cancel();
    QVERIFY(!m_fake.is_cancelled());
}

// A run given a cancelled token throws, while a probe given the same token reports it as
// returncode -1.
void FFmpegRunnerTest::cancelled_token_stops_a_run_before_its_child_starts()
{
    const QString marker = m_fake_dir.filePath(QStringLiteral("started"));
    // A marker left in the folder would make the run look as if it had started its child.
    QFile::remove(marker);
    set_run_script("touch \"$here/started\"\nexit 0");
    const CancelTokenPtr token = make_cancel_token();
    token->cancel();
    QVERIFY_THROWS_EXCEPTION(FFmpegCancelled, m_fake.run_ffmpeg({}, {}, 0.0, -1.0, token));
    QVERIFY2(!QFileInfo::exists(marker), "the child was started for a cancelled operation");
    // The same token cancels probes before they start too.
    QCOMPARE(m_fake.run_ffprobe({QStringLiteral("x")}, 30.0, token).returncode, -1);
}

void FFmpegRunnerTest::cancel_of_one_token_leaves_the_other_run_alone()
{
    set_run_script("i=0\nwhile [ $i -lt 15 ]; do echo \"out_time=00:00:00.$i\"; sleep 0.1; i=$((i+1)); done\necho end\nexit 0");
    const CancelTokenPtr first = make_cancel_token();
    const CancelTokenPtr second = make_cancel_token();
    std::atomic<bool> first_cancelled{false};
    CommandResult second_result;
    std::thread a([&] {
        try {
            // The duration of 10.0 is needed for the cancel to happen at all, since a duration of
            // 0 would never call the callback.
            m_fake.run_ffmpeg({}, [&](int, const QString &) { first->cancel(); }, 10.0, -1.0, first);
        } catch (const FFmpegCancelled &) {
            first_cancelled = true;
        }
    });
    std::thread b([&] { second_result = m_fake.run_ffmpeg({}, {}, 0.0, -1.0, second); });
    a.join();
    b.join();
    QVERIFY(first_cancelled);
    QCOMPARE(second_result.returncode, 0);
    QVERIFY2(second_result.stdout_text.endsWith(QLatin1String("end")), qPrintable(second_result.stdout_text));
    QVERIFY(!second->is_cancelled());
    QCOMPARE(child_processes(), QList<qint64>{});
}

void FFmpegRunnerTest::steady_progress_outlives_the_stall_limit()
{
    // Two and a half seconds of steady progress against a limit of one
    // second of silence: a long file is never stopped for its length.
    set_run_script("i=0\nwhile [ $i -lt 25 ]; do echo \"out_time=00:00:0$((i/10)).$((i%10))00000\"; sleep 0.1; "
                   "i=$((i+1)); done\necho 'progress=end'\nexit 0");
    m_fake.set_stall_limit(1.0);
    // m_fake is shared, and a failed check returns early, so the guard is what keeps the one
    // second limit out of the later cases.
    const auto restore = qScopeGuard([&] { m_fake.set_stall_limit(120.0); });
    // Runs without a callback: output alone has to count as progress for the stall limit.
    const CommandResult result = m_fake.run_ffmpeg({}, {}, 3.0);
    QCOMPARE(result.returncode, 0);
    QVERIFY(!result.stalled);
    QVERIFY2(result.stdout_text.endsWith(QLatin1String("progress=end")), qPrintable(result.stdout_text));

    // The same tool falling silent after its first line is stopped.
    set_run_script("echo 'out_time=00:00:00.100000'\nexec sleep 30");
    const CommandResult silent = m_fake.run_ffmpeg({}, {}, 3.0);
    QCOMPARE(silent.returncode, -1);
    // The error text is the same as for a passed deadline; this field is what tells the caller
    // that the child went silent.
    QVERIFY(silent.stalled);
    QCOMPARE(silent.stderr_text, QStringLiteral("Operation timed out"));
    QCOMPARE(child_processes(), QList<qint64>{});
}

void FFmpegRunnerTest::child_killed_by_a_signal_reports_the_signal()
{
    // $$ is the fake tool's own process, because the script is sourced into it. The signal number
    // is given as it is in exit_signal and negated in returncode.
    set_run_script("echo 'out_time=00:00:00.100000'\nkill -9 $$");
    const CommandResult result = m_fake.run_ffmpeg({});
    QCOMPARE(result.exit_signal, 9);
    QCOMPARE(result.returncode, -9);
}

void FFmpegRunnerTest::probe_ends_at_once_on_its_token_cancel()
{
    QVERIFY(write_file(m_fake_dir.filePath(QStringLiteral("probe.sh")), "exec sleep 30"));
    const CancelTokenPtr token = make_cancel_token();
    std::thread canceller([&] {
        // Cancels once the probe's child is there.
        while (child_processes().isEmpty())
            QThread::msleep(5);
        token->cancel();
    });
    QElapsedTimer clock;
    clock.start();
    const CommandResult result = m_fake.run_ffprobe({QStringLiteral("x")}, 30.0, token);
    canceller.join();
    // Unlike run_ffmpeg, a cancelled probe returns a result and does not throw.
    QCOMPARE(result.returncode, -1);
    QVERIFY2(clock.elapsed() < 10000, "the probe waited out its limit instead of ending on the cancel");
    QCOMPARE(child_processes(), QList<qint64>{});
}

void FFmpegRunnerTest::child_exiting_before_the_cancel_is_seen_keeps_its_result()
{
    set_run_script("echo 'out_time=00:00:00.500000'\necho after\nexit 0");
    // The callback cancels and then holds the calling thread while the child finishes by itself. A
    // finished result is kept, with the output still waiting to be read, though the cancel flag
    // stays set.
    const CommandResult result = m_fake.run_ffmpeg({}, [&](int, const QString &) {
        m_fake.cancel();
        QThread::msleep(300);  // the child ends meanwhile
    }, 1.0);
    QCOMPARE(result.returncode, 0);
    QCOMPARE(result.stdout_text, QStringLiteral("out_time=00:00:00.500000\nafter"));
    QVERIFY(m_fake.is_cancelled());
}

void FFmpegRunnerTest::failing_callback_ends_the_run()
{
    set_run_script("echo 'out_time=00:00:00.500000'\nexec sleep 30");
    const CommandResult result =
        m_fake.run_ffmpeg({}, [](int, const QString &) { throw std::runtime_error("callback broke"); }, 1.0);
    // The exception does not reach the caller. Its text takes the place of stderr, the line
    // already received is dropped, and the sleeping child is ended before the run returns.
    QCOMPARE(result.returncode, -1);
    QCOMPARE(result.stdout_text, QString());
    QCOMPARE(result.stderr_text, QStringLiteral("callback broke"));
    QCOMPARE(child_processes(), QList<qint64>{});
}

void FFmpegRunnerTest::ffprobe_json_needs_success_and_an_object_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("title");  // empty: an empty map is expected

    QTest::newRow("valid document")
        << QByteArray("[ \"$*\" = '-hide_banner -print_format json -show_format in.mp3' ] || exit 9\n"
                      "printf '%s\\n' '{\"format\": {\"tags\": {\"title\": \"T\\u00edtulo\"}}}'")
        << QStringLiteral("Título");
    QTest::newRow("status 0, not JSON") << QByteArray("echo 'not json'") << QString();
    // The document parses, yet the exit status alone is enough to reject it.
    QTest::newRow("status 1, valid JSON") << QByteArray("echo '{\"format\": {}}'\nexit 1") << QString();
    QTest::newRow("status 0, no output") << QByteArray("exit 0") << QString();
    // Valid JSON, but the caller expects an object, so an array counts as no document.
    QTest::newRow("status 0, JSON array") << QByteArray("echo '[1, 2]'") << QString();
    QTest::newRow("status 0, trailing garbage") << QByteArray("echo '{\"format\": {}} x'") << QString();
}

void FFmpegRunnerTest::ffprobe_json_needs_success_and_an_object()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, title);
    QVERIFY(write_file(m_fake_dir.filePath(QStringLiteral("probe.sh")), script));
    const QJsonObject document = m_fake.run_ffprobe_json({QStringLiteral("-show_format"), QStringLiteral("in.mp3")});
    // An empty title marks the rows that must be rejected, so a valid row needs a title of its
    // own.
    if (title.isEmpty()) {
        QVERIFY(document.isEmpty());
    } else {
        QCOMPARE(document.value(QLatin1String("format")).toObject().value(QLatin1String("tags")).toObject()
                     .value(QLatin1String("title")).toString(),
                 title);
    }
}

void FFmpegRunnerTest::ffprobe_runner_limits_and_missing_executable()
{
    QVERIFY(write_file(m_fake_dir.filePath(QStringLiteral("probe.sh")), "exec sleep 30"));
    QElapsedTimer clock;
    clock.start();
    const CommandResult hung = m_fake.run_ffprobe({QStringLiteral("x")}, 0.3);
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(hung.returncode, -1);
    // A probe has its own timeout text, different from the "Operation timed out" of run_ffmpeg.
    QCOMPARE(hung.stderr_text, QStringLiteral("Timeout expired"));
    QCOMPARE(child_processes(), QList<qint64>{});

    // The probe tool disappears after detection.
    QTemporaryDir dir;
    // Uses a folder and a manager of its own, since deleting the probe from the shared folder
    // would break m_fake.
    QVERIFY(!write_fake_ffmpeg(dir.path()).isEmpty());
    const QString probe = write_fake_ffprobe(dir.path());
    FFmpegManager manager;
    {
        ScopedToolFolder tools(dir.path());
        QVERIFY(manager.available());
    }
    // Removed only after detection, so the manager still holds the path and has to report the
    // failed start, naming that path.
    QVERIFY(QFile::remove(probe));
    const CommandResult missing = manager.run_ffprobe({QStringLiteral("x")});
    QCOMPARE(missing.returncode, -1);
    QCOMPARE(missing.stdout_text, QString());
    QCOMPARE(missing.stderr_text, QStringLiteral("Executable not found: ") + probe);
}

// Gives the test a main() with a core application only, as nothing here needs a GUI. The moc file
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(FFmpegRunnerTest)
#include "test_ffmpeg_runner.moc"
