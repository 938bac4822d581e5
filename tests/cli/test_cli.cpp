// kelvanta-audio-cli end to end: the built program run as a child process on
// media generated with the real FFmpeg, checked through its exit codes, its
// JSON lines and the files it leaves behind.

#include "core/files/folder_scan.h"
#include "support/fake_tools.h"
#include "support/media.h"
#include "support/raw_entries.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelvanta::test;

namespace {

// The defaults are what a run that never ended leaves behind: exit_code stays -1, which none of
// the expected codes (0, 1, 2, 130) equals, so a test that compares the code fails even though
// crashed is still false. out and err are decoded as UTF-8 after the child has ended.
struct CliRun {
    int exit_code = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// Builds the child's environment from the test's own, so PATH and the rest stay usable, but makes
// the language predictable. LC_ALL and LC_MESSAGES take precedence over LANG, so either one
// inherited from the developer's shell would override the language a test asks for; both are
// removed before LANG is set.
QProcessEnvironment cli_environment(const QString &lang = QStringLiteral("en_US.UTF-8"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), lang);
    return env;
}

// Starts `process` with args and waits for its end.
CliRun finish_run(QProcess &process, const QStringList &args)
{
    // The caller must have set the environment and working folder on the process already, since
    // they take effect at start. Both output channels are read once the child has ended; QProcess
    // keeps draining the pipes while it waits, so a talkative child does not block on a full one.
    process.start(QStringLiteral(KELVANTA_CLI_BINARY), args);
    CliRun run;
    // Ten seconds to start and five minutes to finish. The second limit is what turns a child that
    // hangs, for example on a prompt or on a pipe nobody writes to, into a failed test instead of
    // a stuck one.
    if (!process.waitForStarted(10000) || !process.waitForFinished(300000)) {
        // The second wait lets the killed child be collected before the caller's QProcess is
        // destroyed; the result then carries the explanation in err and the untouched exit code
        // -1.
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("did not run to its end");
        return run;
    }
    // Kept apart from the code because exitCode() means nothing after a crash. Tests that check
    // crashed first get a clearer failure, with the child's standard error in it.
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exit_code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The usual way to run the program. The folder becomes its working directory, so relative names in
// args, such as in.wav or x.mp3, resolve there, and an output written to a relative place ends up
// where the test will look for it.
CliRun run_cli(const QStringList &args, const QString &folder, const QProcessEnvironment &env = cli_environment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    return finish_run(process, args);
}

// run_cli with arguments given as bytes: QProcess would pass a name that is
// not UTF-8 as U+FFFD, so the child is started with the bytes themselves.
CliRun run_cli_bytes(const QList<QByteArray> &args, const QString &folder)
{
    // The command line is replaced in the forked child: QProcess sets up the pipes and the working
    // folder, then calls the modifier, whose execv takes over before QProcess would run the
    // program itself with its empty argument list. finish_run can therefore be reused as it is.
    QProcess process;
    process.setProcessEnvironment(cli_environment());
    process.setWorkingDirectory(folder);
    const QByteArray program = QByteArrayLiteral(KELVANTA_CLI_BINARY);
    // argv holds bare pointers into program and args, and the modifier captures argv by reference.
    // All three must stay alive and unchanged until the child has started, which holds because
    // finish_run returns only after that. The first entry is the program itself, as a called
    // program expects.
    std::vector<char *> argv{const_cast<char *>(program.constData())};
    for (const QByteArray &arg : args)
        argv.push_back(const_cast<char *>(arg.constData()));
    // execv finds the end of the list by this null pointer; without it, it would read past the
    // vector.
    argv.push_back(nullptr);
    // Runs between fork and exec, where little beyond plain system calls may be used, which is why
    // the vector is built beforehand. If execv returns, it has failed: _exit ends the child at
    // once with 127, without running the parent's exit handlers a second time, and the exit code
    // check in the test then fails.
    process.setChildProcessModifier([&argv] {
        ::execv(argv.front(), argv.data());
        ::_exit(127);
    });
    return finish_run(process, {});
}

// Reads a whole file by its byte name through stdio, because a QString could not carry a name that
// is not UTF-8 to QFile. A file that cannot be opened gives the same empty result as an empty one,
// so a caller has to check that its first reading is not empty before comparing against it.
QByteArray raw_file(const QByteArray &path)
{
    QByteArray bytes;
    if (FILE *file = std::fopen(path.constData(), "rb")) {
        char buffer[65536];
        size_t got = 0;
        // Reads in blocks of 64 KiB until fread returns 0, appending just the bytes received, so
        // the shorter last block adds no leftovers from the buffer.
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, qsizetype(got));
        std::fclose(file);
    }
    return bytes;
}

// Every non-empty line of text as a JSON object; an empty list when one does not parse.
QList<QJsonObject> json_lines(const QString &text, QString *bad_line)
{
    // bad_line is written only on failure and is never cleared here, so callers pass a fresh empty
    // string. It is also the only way to tell the two empty results apart: no output at all leaves
    // bad_line empty, an unreadable line puts its text there.
    QList<QJsonObject> objects;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
        // A line that is valid JSON but an array or a bare value counts as bad too. The objects
        // read before it are dropped, so that no test goes on with half of the output.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            *bad_line = line;
            return {};
        }
        objects << document.object();
    }
    return objects;
}

// Files (hidden ones included) anywhere under folder whose name has ".tmp".
QStringList temporary_files(const QString &folder)
{
    QStringList found;
    // Hidden has to be asked for, since QDirIterator otherwise passes over names that begin with a
    // dot, and a temporary file may well be named that way. A folder that does not exist gives an
    // empty list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Looks for ".tmp" anywhere in the name, not just at its end, so "song.tmp.mp3" is found
        // as well as "song.tmp". Only the last part of the path is looked at: a folder with ".tmp"
        // in its name does not make its files match.
        if (QFileInfo(path).fileName().contains(QLatin1String(".tmp")))
            found << path;
    }
    return found;
}

// Processes still running whose command line names something under folder.
QStringList processes_naming(const QString &folder)
{
    QStringList found;
    // On Linux each process has a folder in /proc named by its number; the pattern leaves out the
    // other entries, such as "self" or "meminfo".
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString &pid : pids) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // A process can end between the listing and this open; it is then no longer running and is
        // rightly passed over.
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // The arguments in cmdline are separated by zero bytes. Turning them into spaces makes the
        // entry readable in a failure message and leaves paths intact for the search below.
        const QByteArray words = cmdline.readAll().replace('\0', ' ');
        if (words.contains(folder.toUtf8()))
            found << pid + QLatin1Char(' ') + QString::fromUtf8(words);
    }
    return found;
}

// A tag as FFprobe reads it, from the container or (Ogg) from the audio stream.
QString file_tag(const QString &path, const QString &key)
{
    // Both places are asked for in one call, as the single argument fills both %1 markers: for
    // "title" the entry list becomes format_tags=title:stream_tags=title. The nw and nk settings
    // make FFprobe print bare values, without section wrappers or key names.
    const QString shown = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                            QStringLiteral("format_tags=%1:stream_tags=%1").arg(key),
                                            QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), path});
    // The first non-empty line is taken, so a tag found in both places counts once. value(0) gives
    // an empty string when nothing was printed, which makes a missing tag fail a comparison rather
    // than an index check.
    return shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0).trimmed();
}

}  // namespace

// Qt Test calls the private slots in the order of their declaration, initTestCase first. A slot
// whose name ends in _data is not a test: it fills the table for the test of the same name, which
// then runs once per row. The pairing goes by name, so a mistyped _data name leaves its test
// without rows.
class CliTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void batch_with_broken_file_converts_the_others_and_exits_1();
    void usage_errors_exit_2_and_write_nothing_data();
    void usage_errors_exit_2_and_write_nothing();
    void help_of_every_command_exits_0_data();
    void help_of_every_command_exits_0();
    void sigint_during_batch_ends_children_removes_temporaries_and_exits_130();
    void tags_write_then_read_round_trip_data();
    void tags_write_then_read_round_trip();
    void tags_write_clears_removes_and_refuses_data();
    void tags_write_clears_removes_and_refuses();
    void refuses_to_overwrite_unless_told();
    void messages_follow_the_environment_language_data();
    void messages_follow_the_environment_language();
    void file_names_reach_messages_unchanged_data();
    void file_names_reach_messages_unchanged();
    void names_that_are_not_text_are_read_written_and_walked();
    void trim_merge_extract_volume_write_their_outputs();
    void default_output_names_follow_the_locale_data();
    void default_output_names_follow_the_locale();
    void output_name_decides_the_format_data();
    void failures_name_the_file_and_the_reason_data();
    void failures_name_the_file_and_the_reason();
    void text_results_carry_every_note();
    void engine_log_lines_only_with_verbose();
    void output_name_decides_the_format();
    void convert_mp3_by_quality_level_or_bit_rate_data();
    void convert_mp3_by_quality_level_or_bit_rate();
    void volume_normalizes_to_the_target_and_reports_the_figures_data();
    void volume_normalizes_to_the_target_and_reports_the_figures();
    void volume_album_takes_one_gain_for_every_file();
    void volume_replaygain_tags_each_file_in_place();
    void volume_gain_that_would_clip_says_by_how_much();
    void without_ffmpeg_says_so_and_exits_1();
    void progress_is_a_bar_on_a_terminal_and_lines_otherwise();
    void convert_folder_mirrors_keeps_in_step_and_copies_covers();
    void convert_dry_run_plans_names_from_tags_and_writes_nothing();
    void convert_dry_run_prints_each_row_in_walk_order();

private:
    // Owns the generated media and removes them with the test object. These inputs are shared by
    // the tests below, so a test whose outputs land beside the input, or which changes its input,
    // works on a copy in its own folder.
    QTemporaryDir m_media;
    // Two seconds at 440 Hz, as WAV. Length and pitch are relied on later: a trim past the end
    // must report 2.0 s, and a merge with m_tone_b must last 3.5 s.
    QString m_tone_a;
    // One and a half seconds at 880 Hz, as FLAC, so that batches and merges mix formats and
    // lengths.
    QString m_tone_b;
    QString m_broken;
    QString m_long;
    // A video with two audio tracks, the first at 440 Hz and the second at 880 Hz, so the pitch of
    // an extracted file tells which track it came from.
    QString m_video;
    QString m_cover;
};

// Makes the shared inputs once. A failed check here makes Qt Test skip the tests that follow, so
// they can take for granted that the program is built and the media exist.
void CliTest::initTestCase()
{
    // Caught here, a missing or unbuilt program gives one clear failure instead of a failed start
    // in test after test.
    QVERIFY(QFileInfo(QStringLiteral(KELVANTA_CLI_BINARY)).isExecutable());
    QVERIFY(m_media.isValid());
    m_tone_a = make_tone(m_media.path(), QStringLiteral("tone_a.wav"), 2.0, 440);
    m_tone_b = make_tone(m_media.path(), QStringLiteral("tone_b.flac"), 1.5, 880);
    m_video = make_video_two_tracks(m_media.path(), QStringLiteral("clip.mp4"), 2.0);
    m_cover = make_cover_jpeg(m_media.path(), QStringLiteral("cover.jpg"));
    QVERIFY(!m_tone_a.isEmpty() && !m_tone_b.isEmpty() && !m_video.isEmpty() && !m_cover.isEmpty());
    // Named like audio, holds none: FFmpeg fails on it.
    m_broken = m_media.filePath(QStringLiteral("broken.wav"));
    QFile broken(m_broken);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a wave file\n");
    broken.close();
    // Ten minutes of silence: cheap to make, slow enough to encode that the
    // batch is still on its first file when the interrupt arrives.
    m_long = m_media.filePath(QStringLiteral("long.flac"));
    const QString made = run_ffmpeg_tool({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                          QStringLiteral("anullsrc=r=44100:cl=stereo"), QStringLiteral("-t"),
                                          QStringLiteral("600"), m_long});
    // run_ffmpeg_tool is expected to return nothing on success; whatever it returns otherwise is
    // shown as the reason.
    QVERIFY2(made.isEmpty(), qPrintable(made));
}

// One bad file among good ones must not stop the batch. The broken input is put in the middle, so
// that a program that gave up at the first failure would leave tone_b unconverted, and two jobs
// let files finish in a different order from the one given.
void CliTest::batch_with_broken_file_converts_the_others_and_exits_1()
{
    QTemporaryDir work;
    const QString out = work.filePath(QStringLiteral("out"));
    const CliRun run = run_cli({QStringLiteral("convert"), QStringLiteral("--format"), QStringLiteral("mp3"),
                                QStringLiteral("--bitrate"), QStringLiteral("128k"), QStringLiteral("--output-dir"),
                                out, QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--json"), m_tone_a,
                                m_broken, m_tone_b},
                               work.path());
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.exit_code, 1);

    QString bad;
    const QList<QJsonObject> lines = json_lines(run.out, &bad);
    QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("not JSON: ") + bad));
    // Three file lines and the closing summary.
    QCOMPARE(lines.size(), 4);
    QStringList succeeded_inputs;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(lines.at(i).value(QStringLiteral("type")).toString(), QStringLiteral("file"));
        if (lines.at(i).value(QStringLiteral("success")).toBool())
            succeeded_inputs << lines.at(i).value(QStringLiteral("input")).toString();
    }
    // Compared as an ordered list: with two jobs the broken file is likely to end before tone_a,
    // yet the lines must come in the order of the arguments. That is also why the failed one can
    // be looked up at index 1.
    QCOMPARE(succeeded_inputs, (QStringList{m_tone_a, m_tone_b}));
    const QJsonObject failed = lines.at(1);
    QCOMPARE(failed.value(QStringLiteral("input")).toString(), m_broken);
    // A failed file reports a JSON null as its output, not the path it would have had, so a reader
    // of the lines cannot mistake it for a file that exists.
    QVERIFY(failed.value(QStringLiteral("output")).isNull());
    QVERIFY(!failed.value(QStringLiteral("message")).toString().isEmpty());

    const QJsonObject summary = lines.last();
    QCOMPARE(summary.value(QStringLiteral("type")).toString(), QStringLiteral("summary"));
    QCOMPARE(summary.value(QStringLiteral("succeeded")).toInt(), 2);
    QCOMPARE(summary.value(QStringLiteral("failed")).toInt(), 1);
    // The summary repeats the exit code of the process, so the two must agree: 1 as soon as one
    // file failed, even though two succeeded.
    QCOMPARE(summary.value(QStringLiteral("exit_code")).toInt(), 1);

    for (const QString &stem : {QStringLiteral("tone_a"), QStringLiteral("tone_b")}) {
        const QString output = out + QLatin1Char('/') + stem + QStringLiteral(".mp3");
        // The codec is read back with FFprobe, so a file that merely has the right name does not
        // pass.
        QCOMPARE(audio_stream_value(output, QStringLiteral("codec_name")), QStringLiteral("mp3"));
    }
    QVERIFY2(!QFileInfo::exists(out + QStringLiteral("/broken.mp3")), "a failed file left an output");
    QCOMPARE(temporary_files(work.path()), QStringList());
}

// Each row is a command line that must be turned down before any work. An empty "says" means that
// some message is enough; the fragments in the others are numbers, option names and format names,
// which no translation changes.
void CliTest::usage_errors_exit_2_and_write_nothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("says");  // fragments the message must name, in any language
    QTest::newRow("no command") << QStringList{} << QStringList{};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("transmogrify"), QStringLiteral("a.wav")} << QStringList{};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("convert"), QStringLiteral("--colour"),
                                                   QStringLiteral("red"), QStringLiteral("IN")} << QStringList{};
    QTest::newRow("missing value") << QStringList{QStringLiteral("convert"), QStringLiteral("IN"),
                                                  QStringLiteral("--format")} << QStringList{};
    QTest::newRow("unknown format") << QStringList{QStringLiteral("convert"), QStringLiteral("--format"),
                                                   QStringLiteral("wma"), QStringLiteral("IN")} << QStringList{};
    QTest::newRow("bitrate out of range") << QStringList{QStringLiteral("convert"), QStringLiteral("-b"),
                                                         QStringLiteral("9000k"), QStringLiteral("IN")} << QStringList{};
    QTest::newRow("jobs zero") << QStringList{QStringLiteral("convert"), QStringLiteral("--jobs"),
                                              QStringLiteral("0"), QStringLiteral("IN")} << QStringList{};
    QTest::newRow("overwrite and no-overwrite") << QStringList{QStringLiteral("convert"), QStringLiteral("--overwrite"),
                                                               QStringLiteral("--no-overwrite"), QStringLiteral("IN")} << QStringList{};
    QTest::newRow("convert without files") << QStringList{QStringLiteral("convert"), QStringLiteral("--format"),
                                                          QStringLiteral("flac")} << QStringList{};
    QTest::newRow("trim without end") << QStringList{QStringLiteral("trim"), QStringLiteral("IN")} << QStringList{};
    // The two ends use different notations: 1:00 is sixty seconds and 30 is thirty, so the end
    // lies before the start. A check that compared the texts or the bare leading numbers, 1 and
    // 30, would let it pass.
    QTest::newRow("trim end before start") << QStringList{QStringLiteral("trim"), QStringLiteral("--start"),
                                                          QStringLiteral("1:00"), QStringLiteral("--end"),
                                                          QStringLiteral("30"), QStringLiteral("IN")} << QStringList{};
    // Joining needs at least two inputs, which is why the other merge rows name IN twice.
    QTest::newRow("merge one file") << QStringList{QStringLiteral("merge"), QStringLiteral("IN")} << QStringList{};
    QTest::newRow("volume gain and normalize") << QStringList{QStringLiteral("volume"), QStringLiteral("--gain"),
                                                              QStringLiteral("3"), QStringLiteral("--normalize"),
                                                              QStringLiteral("IN")} << QStringList{};
    // The loudness targets form a fixed choice, so a number that is well formed but not in it is
    // refused like any other bad value.
    QTest::newRow("volume target not offered") << QStringList{QStringLiteral("volume"), QStringLiteral("--normalize"),
                                                              QStringLiteral("--target"), QStringLiteral("-20"),
                                                              QStringLiteral("IN")} << QStringList{};
    QTest::newRow("volume album without normalize") << QStringList{QStringLiteral("volume"), QStringLiteral("--gain"),
                                                                   QStringLiteral("3"), QStringLiteral("--album"),
                                                                   QStringLiteral("IN")} << QStringList{};
    QTest::newRow("volume replaygain and normalize") << QStringList{QStringLiteral("volume"), QStringLiteral("--replaygain"),
                                                                    QStringLiteral("--normalize"), QStringLiteral("IN")} << QStringList{};
    // ReplayGain writes tags into the inputs themselves, so there is no output for -o to name.
    QTest::newRow("volume replaygain with output") << QStringList{QStringLiteral("volume"), QStringLiteral("--replaygain"),
                                                                  QStringLiteral("-o"), QStringLiteral("x.mp3"),
                                                                  QStringLiteral("IN")} << QStringList{};
    // One output name cannot serve two inputs. The value -2 also begins with a dash, and has to be
    // taken as the gain and not as an option.
    QTest::newRow("output with two inputs") << QStringList{QStringLiteral("volume"), QStringLiteral("--gain"),
                                                           QStringLiteral("-2"), QStringLiteral("-o"),
                                                           QStringLiteral("x.mp3"), QStringLiteral("IN"),
                                                           QStringLiteral("IN")} << QStringList{};
    // A file where the output folder should be: refused before any work.
    QTest::newRow("convert output folder is a file") << QStringList{QStringLiteral("convert"), QStringLiteral("-d"),
                                                                    QStringLiteral("IN"), QStringLiteral("IN")} << QStringList{};
    // A single track and all of them contradict each other, although each option is valid alone.
    QTest::newRow("extract stream and all tracks") << QStringList{QStringLiteral("extract"), QStringLiteral("--stream"),
                                                                  QStringLiteral("1"), QStringLiteral("--all-tracks"),
                                                                  QStringLiteral("IN")} << QStringList{};
    QTest::newRow("extract output folder is a file") << QStringList{QStringLiteral("extract"), QStringLiteral("--output-dir"),
                                                                    QStringLiteral("IN"), QStringLiteral("IN")} << QStringList{};
    QTest::newRow("tags without action") << QStringList{QStringLiteral("tags"), QStringLiteral("IN")} << QStringList{};
    QTest::newRow("tags write without tags") << QStringList{QStringLiteral("tags"), QStringLiteral("write"),
                                                            QStringLiteral("IN")} << QStringList{};
    // Settings the chosen format's encoder cannot write: named with what it takes.
    QTest::newRow("rate mp3 cannot write")
        << QStringList{QStringLiteral("convert"), QStringLiteral("-r"), QStringLiteral("12345"), QStringLiteral("IN")}
        << QStringList{QStringLiteral("12345"), QStringLiteral("44100"), QStringLiteral("48000")};
    // Opus takes 48000 but not 44100, so a rate that is fine for MP3 is wrong here: the check
    // depends on the chosen format. The message has to hold both the refused rate and one that
    // works.
    QTest::newRow("rate opus cannot write")
        << QStringList{QStringLiteral("convert"), QStringLiteral("-f"),    QStringLiteral("opus"),
                       QStringLiteral("-r"),      QStringLiteral("44100"), QStringLiteral("IN")}
        << QStringList{QStringLiteral("44100"), QStringLiteral("48000")};
    QTest::newRow("channels mp3 cannot write")
        << QStringList{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("mp3"),
                       QStringLiteral("-c"),      QStringLiteral("6"),  QStringLiteral("IN")}
        << QStringList{QStringLiteral("6"), QStringLiteral("2")};
    QTest::newRow("channels not a number") << QStringList{QStringLiteral("convert"), QStringLiteral("-c"),
                                                          QStringLiteral("surround"), QStringLiteral("IN")}
                                           << QStringList{QStringLiteral("surround")};
    // The highest bit rate for Opus goes by the number of channels. With -c 1 the limit is 256
    // kbps, so 320k is refused and the message must hold both numbers.
    QTest::newRow("bitrate opus mono cannot write")
        << QStringList{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("opus"), QStringLiteral("-c"),
                       QStringLiteral("1"),       QStringLiteral("-b"), QStringLiteral("320k"), QStringLiteral("IN")}
        << QStringList{QStringLiteral("320"), QStringLiteral("256")};
    // Here the limit comes from the sample rate: at 22050 Hz the message has to offer 179 in place
    // of the 192 asked for. The bit rate can only be judged once format and rate are both known.
    QTest::newRow("bitrate vorbis at 22.05 kHz")
        << QStringList{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("ogg"),  QStringLiteral("-r"),
                       QStringLiteral("22050"),   QStringLiteral("-b"), QStringLiteral("192k"), QStringLiteral("IN")}
        << QStringList{QStringLiteral("192"), QStringLiteral("179")};
    // At 22.05 kHz an MP3 file falls under MPEG-2, whose bit rates end at 160 kbps, so 320k is too
    // much although it is the usual top at 44.1 kHz. Run through merge, the row also shows that
    // the check is not limited to convert.
    QTest::newRow("bitrate mp3 at 22.05 kHz")
        << QStringList{QStringLiteral("merge"), QStringLiteral("-f"),    QStringLiteral("mp3"),
                       QStringLiteral("-r"),    QStringLiteral("22050"), QStringLiteral("-b"),
                       QStringLiteral("320k"),  QStringLiteral("IN"),    QStringLiteral("IN")}
        << QStringList{QStringLiteral("320"), QStringLiteral("160")};
    // WAV holds plain samples and has no bit rate to choose. The option is refused rather than
    // ignored, and the message names both the format and the option.
    QTest::newRow("bitrate for wav") << QStringList{QStringLiteral("convert"), QStringLiteral("-f"),
                                                    QStringLiteral("wav"),     QStringLiteral("-b"),
                                                    QStringLiteral("192k"),    QStringLiteral("IN")}
                                     << QStringList{QStringLiteral("WAV"), QStringLiteral("--bitrate")};
    QTest::newRow("bitrate for flac on trim")
        << QStringList{QStringLiteral("trim"), QStringLiteral("-e"), QStringLiteral("1"),    QStringLiteral("-f"),
                       QStringLiteral("flac"), QStringLiteral("-b"), QStringLiteral("192k"), QStringLiteral("IN")}
        << QStringList{QStringLiteral("FLAC"), QStringLiteral("--bitrate")};
    QTest::newRow("vbr for ogg") << QStringList{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("ogg"),
                                                QStringLiteral("--vbr"),   QStringLiteral("2"),  QStringLiteral("IN")}
                                 << QStringList{QStringLiteral("OGG"), QStringLiteral("MP3"), QStringLiteral("--vbr")};
    // No -f is given, so the default format, MP3, applies and --vbr itself is acceptable. Just the
    // level is wrong: 10 lies outside V0 to V9, and the message must give both ends.
    QTest::newRow("vbr beyond the worst level")
        << QStringList{QStringLiteral("convert"), QStringLiteral("--vbr"), QStringLiteral("10"), QStringLiteral("IN")}
        << QStringList{QStringLiteral("V10"), QStringLiteral("V0"), QStringLiteral("V9")};
    QTest::newRow("vbr with bitrate") << QStringList{QStringLiteral("convert"), QStringLiteral("--vbr"),
                                                     QStringLiteral("2"),       QStringLiteral("-b"),
                                                     QStringLiteral("192k"),    QStringLiteral("IN")}
                                      << QStringList{QStringLiteral("--vbr"), QStringLiteral("--bitrate")};
    // Again without -f: the message has to name MP3, the format in effect, though the user never
    // typed it, and FLAC, the one the option is meant for.
    QTest::newRow("compression level for mp3")
        << QStringList{QStringLiteral("convert"), QStringLiteral("--compression-level"), QStringLiteral("5"),
                       QStringLiteral("IN")}
        << QStringList{QStringLiteral("MP3"), QStringLiteral("FLAC"), QStringLiteral("--compression-level")};
    // One past the end of the range, 13 where 12 is the highest, so a limit that is off by one
    // shows.
    QTest::newRow("compression level beyond the smallest")
        << QStringList{QStringLiteral("convert"), QStringLiteral("-f"),
                       QStringLiteral("flac"),    QStringLiteral("--compression-level"),
                       QStringLiteral("13"),      QStringLiteral("IN")}
        << QStringList{QStringLiteral("13"), QStringLiteral("12")};
    QTest::newRow("pattern with an unknown field")
        << QStringList{QStringLiteral("convert"), QStringLiteral("--pattern"), QStringLiteral("{artist}/{nope}"),
                       QStringLiteral("IN")}
        << QStringList{QStringLiteral("{nope}")};
    // The first brace is still open when the second one starts. There is no complete field to
    // point at, so the message quotes the whole pattern.
    QTest::newRow("pattern with an unclosed brace")
        << QStringList{QStringLiteral("convert"), QStringLiteral("--pattern"), QStringLiteral("{album/{title}"),
                       QStringLiteral("IN")}
        << QStringList{QStringLiteral("{album/{title}")};
    // The pattern is joined to the output folder, so ".." would place files outside it.
    QTest::newRow("pattern climbing out of the output folder")
        << QStringList{QStringLiteral("convert"), QStringLiteral("--pattern"), QStringLiteral("../{title}"),
                       QStringLiteral("IN")}
        << QStringList{QStringLiteral("..")};
    // -f says FLAC and the name says MP3. Neither wins silently: the message has to name both
    // formats and the output.
    QTest::newRow("format and output name disagree")
        << QStringList{QStringLiteral("merge"), QStringLiteral("-f"), QStringLiteral("flac"), QStringLiteral("-o"),
                       QStringLiteral("x.mp3"), QStringLiteral("IN"), QStringLiteral("IN")}
        << QStringList{QStringLiteral("FLAC"), QStringLiteral("x.mp3"), QStringLiteral("MP3")};
    QTest::newRow("output name of no format")
        << QStringList{QStringLiteral("trim"), QStringLiteral("-e"), QStringLiteral("1"), QStringLiteral("-o"),
                       QStringLiteral("x.wma"), QStringLiteral("IN")}
        << QStringList{QStringLiteral("x.wma")};
    // The option exists, but for another command. Options are judged per command, so trim must
    // refuse it instead of dropping it unseen.
    QTest::newRow("vbr on a command without it")
        << QStringList{QStringLiteral("trim"),  QStringLiteral("-e"), QStringLiteral("1"),
                       QStringLiteral("--vbr"), QStringLiteral("2"),  QStringLiteral("IN")}
        << QStringList{QStringLiteral("--vbr")};
}

void CliTest::usage_errors_exit_2_and_write_nothing()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, says);
    QTemporaryDir work;
    // "IN" stands for a real input copied into the work folder, so that an
    // operation that wrongly went ahead would leave an output there.
    QVERIFY(QFile::copy(m_tone_a, work.filePath(QStringLiteral("in.wav"))));
    // The anchors make the match cover a whole argument, so options and values that merely contain
    // the letters are left alone. args is the copy that QFETCH made for this row, so changing it
    // does not touch the table.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^IN$")), QStringLiteral("in.wav"));

    const CliRun run = run_cli(args, work.path());
    // Exit code 2 is kept for a command line that cannot be carried out as written; 1 is for work
    // that was tried and failed. Scripts can tell the two apart by it.
    QCOMPARE(run.exit_code, 2);
    QVERIFY2(!run.err.trimmed().isEmpty(), "a usage error says nothing on standard error");
    for (const QString &fragment : std::as_const(says))
        QVERIFY2(run.err.contains(fragment), qPrintable(QStringLiteral("no \"%1\" in: %2").arg(fragment, run.err)));
    // The listing must be exactly the copied input. It includes hidden files, so a temporary file
    // with a leading dot would be noticed too; x.mp3 and the other relative outputs would have
    // landed here because this is the working folder.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("in.wav")});
}

// Several rows ask for the help of the same command with a different text to look for, so that an
// option added to the program but left out of its help is noticed.
void CliTest::help_of_every_command_exits_0_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("general") << QStringList{QStringLiteral("--help")} << QStringLiteral("convert");
    QTest::newRow("convert") << QStringList{QStringLiteral("convert"), QStringLiteral("--help")} << QStringLiteral("--sample-rate");
    QTest::newRow("convert quality level") << QStringList{QStringLiteral("convert"), QStringLiteral("--help")} << QStringLiteral("--vbr N");
    QTest::newRow("convert folders") << QStringList{QStringLiteral("convert"), QStringLiteral("--help")} << QStringLiteral("--skip-existing");
    QTest::newRow("convert compression level") << QStringList{QStringLiteral("convert"), QStringLiteral("--help")} << QStringLiteral("--compression-level N");
    // The one row that uses the short form, -h.
    QTest::newRow("trim") << QStringList{QStringLiteral("trim"), QStringLiteral("-h")} << QStringLiteral("--end");
    QTest::newRow("merge") << QStringList{QStringLiteral("merge"), QStringLiteral("--help")} << QStringLiteral("--output");
    QTest::newRow("extract") << QStringList{QStringLiteral("extract"), QStringLiteral("--help")} << QStringLiteral("--stream");
    QTest::newRow("volume") << QStringList{QStringLiteral("volume"), QStringLiteral("--help")} << QStringLiteral("--target");
    QTest::newRow("tags") << QStringList{QStringLiteral("tags"), QStringLiteral("--help")} << QStringLiteral("--title");
    QTest::newRow("tags write") << QStringList{QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--help")} << QStringLiteral("--cover");
    QTest::newRow("probe") << QStringList{QStringLiteral("probe"), QStringLiteral("--help")} << QStringLiteral("--json");
}

void CliTest::help_of_every_command_exits_0()
{
    QFETCH(QStringList, args);
    QFETCH(QString, mentions);
    QTemporaryDir work;
    const CliRun run = run_cli(args, work.path());
    QCOMPARE(run.exit_code, 0);
    // Looked for on standard output: help that was asked for is a result, so it can be piped into
    // a pager, whereas usage errors go to standard error.
    QVERIFY2(run.out.contains(mentions), qPrintable(run.out));
}

// Interrupts a real batch and checks what is left: exit code, JSON, files and processes. It drives
// its own QProcess because finish_run would block until the end, while here the test has to act in
// the middle of the run.
void CliTest::sigint_during_batch_ends_children_removes_temporaries_and_exits_130()
{
    QTemporaryDir work;
    QStringList inputs;
    // Three copies of the ten-minute input, so that some work is in progress and some may still be
    // waiting when the signal comes; both kinds have to be counted as cancelled. Lying in the work
    // folder, the copies also make FFmpeg's command line name that folder, which the last check
    // relies on.
    for (int i = 1; i <= 3; ++i) {
        const QString copy = work.filePath(QStringLiteral("long_%1.flac").arg(i));
        QVERIFY(QFile::copy(m_long, copy));
        inputs << copy;
    }
    const QString out = work.filePath(QStringLiteral("out"));
    QProcess process;
    process.setProcessEnvironment(cli_environment());
    process.setWorkingDirectory(work.path());
    process.start(QStringLiteral(KELVANTA_CLI_BINARY),
                  QStringList{QStringLiteral("convert"), QStringLiteral("--format"), QStringLiteral("mp3"),
                              QStringLiteral("--output-dir"), out, QStringLiteral("--json")} +
                      inputs);
    QVERIFY(process.waitForStarted(10000));

    // FFmpeg is encoding once the first percentage line arrives.
    QByteArray err;
    // Each reading empties QProcess's buffer, so the pieces are gathered in err; otherwise a
    // percentage split over two readings would be missed. Into a pipe the progress comes as plain
    // lines, hence the search for a percent sign right before a line end.
    const auto encoding = [&] {
        err += process.readAllStandardError();
        return err.contains("%\n");
    };
    // The wait lets QProcess take in data and paces the loop to about one look per second at the
    // slowest; its result is ignored because the text looked for comes on standard error. The
    // state check ends the loop if the program stops early.
    while (!encoding() && process.state() == QProcess::Running)
        process.waitForReadyRead(1000);
    // Called once more after the loop, this also takes in what a program that ended early wrote
    // last, and shows it as the reason.
    QVERIFY2(encoding(), err.constData());
    // Without this, the later check that no temporary file is left would prove nothing: there
    // might never have been one.
    QVERIFY2(!temporary_files(out).isEmpty(), "FFmpeg was expected to be writing its temporary file");

    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    // The signal went to the program's process alone, not to its group as Ctrl+C in a terminal
    // does. FFmpeg does not receive it, so the program itself has to end its children within this
    // minute.
    QVERIFY(process.waitForFinished(60000));
    // NormalExit shows that the program caught the signal and left by itself; one killed by it
    // would be reported as a crash and could not have cleaned up. The code is the shell's
    // convention for an interrupt, 128 + 2 for SIGINT.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 130);

    QString bad;
    const QList<QJsonObject> lines = json_lines(QString::fromUtf8(process.readAllStandardOutput()), &bad);
    QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("not JSON: ") + bad));
    // An interrupted run must still close its output with a summary, so that a reader of the lines
    // learns how it ended.
    QVERIFY(!lines.isEmpty());
    const QJsonObject summary = lines.last();
    QCOMPARE(summary.value(QStringLiteral("type")).toString(), QStringLiteral("summary"));
    QVERIFY(summary.value(QStringLiteral("cancelled")).toBool());
    QCOMPARE(summary.value(QStringLiteral("succeeded")).toInt(), 0);
    // Stopped or never started, the files were cancelled, not failed.
    QCOMPARE(summary.value(QStringLiteral("failed")).toInt(), 0);
    // All three inputs are accounted for: none succeeded, none failed, so three skipped, whether
    // they were stopped halfway or not begun.
    QCOMPARE(summary.value(QStringLiteral("skipped")).toInt(), 3);
    for (const QJsonObject &line : lines.mid(0, lines.size() - 1))
        QVERIFY(line.value(QStringLiteral("cancelled")).toBool());

    QCOMPARE(temporary_files(work.path()), QStringList());
    // No finished name either: a partly encoded long_1.mp3 would look like a good file to whoever
    // finds it.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The program has already ended here, so whatever is found would be an FFmpeg left running on
    // one of the copies.
    QCOMPARE(processes_naming(work.path()), QStringList());
}

// One row per container, since each stores tags in its own way. extension + 1 steps over the dot,
// so the row for ".mp3" is named "mp3".
void CliTest::tags_write_then_read_round_trip_data()
{
    QTest::addColumn<QString>("extension");
    for (const char *extension : {".mp3", ".flac", ".m4a", ".ogg", ".opus", ".wav", ".aac"})
        QTest::newRow(extension + 1) << QString::fromLatin1(extension);
}

void CliTest::tags_write_then_read_round_trip()
{
    QFETCH(QString, extension);
    QTemporaryDir work;
    const QString file = make_tone(work.path(), QStringLiteral("song") + extension, 1.0);
    QVERIFY(!file.isEmpty());
    // Accents, punctuation outside ASCII and Japanese in one title: a conversion to a narrower
    // character set at any step on the way in or out would change it.
    const QString title = QStringLiteral("Canción «ñandú» 東京");

    const CliRun write = run_cli({QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--title"), title,
                                  QStringLiteral("--artist"), QStringLiteral("Ana & Zoë"), QStringLiteral("--year"),
                                  QStringLiteral("2024"), QStringLiteral("--track"), QStringLiteral("7"),
                                  QStringLiteral("--album-artist"), QStringLiteral("Varios"), QStringLiteral("--comment"),
                                  QStringLiteral("Una nota"), QStringLiteral("--json"), file},
                                 work.path());
    QVERIFY2(write.exit_code == 0, qPrintable(write.out + write.err));
    // Another reader finds what was written.
    QCOMPARE(file_tag(file, QStringLiteral("title")), title);

    const CliRun read = run_cli({QStringLiteral("tags"), QStringLiteral("read"), QStringLiteral("--json"), file},
                                work.path());
    QCOMPARE(read.exit_code, 0);
    QString bad;
    const QList<QJsonObject> lines = json_lines(read.out, &bad);
    // One line for the file and one for the summary.
    QVERIFY2(bad.isEmpty() && lines.size() == 2, qPrintable(read.out));
    const QJsonObject tags = lines.first().value(QStringLiteral("tags")).toObject();
    // QJsonObject gives its keys in sorted order, so the list can be compared whole: a field that
    // is added, renamed or left out breaks the test. It also means the fields not written here,
    // album and genre, must be present rather than missing.
    QCOMPARE(tags.keys(), (QStringList{QStringLiteral("album"), QStringLiteral("album_artist"), QStringLiteral("artist"),
                                       QStringLiteral("comment"), QStringLiteral("genre"), QStringLiteral("has_cover"),
                                       QStringLiteral("title"), QStringLiteral("track"), QStringLiteral("year")}));
    QCOMPARE(tags.value(QStringLiteral("title")).toString(), title);
    QCOMPARE(tags.value(QStringLiteral("artist")).toString(), QStringLiteral("Ana & Zoë"));
    QCOMPARE(tags.value(QStringLiteral("year")).toString(), QStringLiteral("2024"));
    // Some formats keep the track with a total, as in "7/12". The part before the slash is
    // compared, and a plain "7" passes unchanged because section() returns the whole text when
    // there is no slash.
    QCOMPARE(tags.value(QStringLiteral("track")).toString().section(QLatin1Char('/'), 0, 0), QStringLiteral("7"));
    QCOMPARE(tags.value(QStringLiteral("album_artist")).toString(), QStringLiteral("Varios"));
    QCOMPARE(tags.value(QStringLiteral("comment")).toString(), QStringLiteral("Una nota"));
    // A tag that was not written reads as an empty string. A missing key would give the same here,
    // but the list of keys above has already ruled that out.
    QCOMPARE(tags.value(QStringLiteral("album")).toString(), QString());
    QCOMPARE(tags.value(QStringLiteral("has_cover")).toBool(), false);

    // Without --json the tags are one indented JSON document per file.
    const CliRun plain = run_cli({QStringLiteral("tags"), QStringLiteral("read"), file}, work.path());
    QCOMPARE(plain.exit_code, 0);
    // The whole output is parsed as one document, which a second document or a stray line of text
    // would break. The parse then yields an empty object and the title comparison fails.
    const QJsonObject shown = QJsonDocument::fromJson(plain.out.toUtf8()).object();
    QCOMPARE(shown.value(QStringLiteral("title")).toString(), title);
    QCOMPARE(shown.value(QStringLiteral("file")).toString(), file);
}

// The outcomes fall in three groups: exit code 0, with the fields that must then read back; 1,
// when the write to this file fails; and 2, when the picture is rejected before any file is opened
// for writing. In the last two the file must keep its bytes.
void CliTest::tags_write_clears_removes_and_refuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("with_cover");  // the file starts with m_cover
    // "COVER" stands for m_cover, "NOTES" for a text file, "MISSING" for a name
    // with nothing behind it, "FOLDER" for a folder.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QJsonObject>("expected");  // what tags read then shows; empty: the file is unchanged
    // With exit code 2, the reason on standard error; %1: the path given to --cover.
    QTest::addColumn<QString>("refusal");

    // An empty value is an order to remove the tag, unlike leaving the option out. The title is
    // expected to survive, which shows that fields not named are kept.
    QTest::newRow("an empty album removes it") << QStringLiteral("song.flac") << false
                                               << QStringList{QStringLiteral("--album"), QString()} << 0
                                               << QJsonObject{{QStringLiteral("album"), QString()},
                                                              {QStringLiteral("title"), QStringLiteral("Tema")}}
                                               << QString();
    QTest::newRow("remove the cover") << QStringLiteral("song.mp3") << true
                                      << QStringList{QStringLiteral("--remove-cover")} << 0
                                      << QJsonObject{{QStringLiteral("has_cover"), false},
                                                     {QStringLiteral("album"), QStringLiteral("Viejo")}}
                                      << QString();
    QTest::newRow("a cover into opus") << QStringLiteral("song.opus") << false
                                       << QStringList{QStringLiteral("--cover"), QStringLiteral("COVER")} << 0
                                       << QJsonObject{{QStringLiteral("has_cover"), true},
                                                      {QStringLiteral("title"), QStringLiteral("Tema")}}
                                       << QString();
    // The title alone could be written to a WAV, but the cover cannot. The request succeeds or
    // fails as a whole, so the title must not be changed either.
    QTest::newRow("a cover into wav fails") << QStringLiteral("song.wav") << false
                                            << QStringList{QStringLiteral("--title"), QStringLiteral("Nuevo"),
                                                           QStringLiteral("--cover"), QStringLiteral("COVER")}
                                            << 1 << QJsonObject{} << QString();
    // The file starts out with a cover, so a write that dropped the old picture before looking at
    // the new one would be noticed in the byte comparison.
    QTest::newRow("a text file as the cover fails") << QStringLiteral("song.mp3") << true
                                                    << QStringList{QStringLiteral("--title"), QStringLiteral("Nuevo"),
                                                                   QStringLiteral("--cover"), QStringLiteral("NOTES")}
                                                    << 2 << QJsonObject{}
                                                    << QStringLiteral("%1 is not a JPEG, PNG, GIF, WebP or BMP "
                                                                      "picture; no tags were written.");
    QTest::newRow("a missing cover file fails") << QStringLiteral("song.mp3") << true
                                                << QStringList{QStringLiteral("--title"), QStringLiteral("Nuevo"),
                                                               QStringLiteral("--cover"), QStringLiteral("MISSING")}
                                                << 2 << QJsonObject{}
                                                << QStringLiteral("The image %1 cannot be read.");
    // A folder exists and is named like a picture, so a check for existence or for the extension
    // would accept it; it has to fail as unreadable, with the same words as a missing file.
    QTest::newRow("a folder as the cover fails") << QStringLiteral("song.flac") << true
                                                 << QStringList{QStringLiteral("--title"), QStringLiteral("Nuevo"),
                                                                QStringLiteral("--cover"), QStringLiteral("FOLDER")}
                                                 << 2 << QJsonObject{}
                                                 << QStringLiteral("The image %1 cannot be read.");
}

void CliTest::tags_write_clears_removes_and_refuses()
{
    QFETCH(QString, name);
    QFETCH(bool, with_cover);
    QFETCH(QStringList, args);
    QFETCH(int, exit_code);
    QFETCH(QJsonObject, expected);
    QFETCH(QString, refusal);
    QTemporaryDir work;
    const QString file =
        make_tagged_audio(work.path(), name, 1.0,
                          {{QStringLiteral("title"), QStringLiteral("Tema")}, {QStringLiteral("album"), QStringLiteral("Viejo")}},
                          with_cover ? m_cover : QString());
    QVERIFY(!file.isEmpty());
    QFile original(file);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The full contents are kept for a byte-by-byte comparison after a refused write. The file is
    // closed so that the program works on it alone and the test can open it afresh afterwards.
    const QByteArray before = original.readAll();
    original.close();
    // Each placeholder is replaced just where it is an entire argument. The replacements cannot be
    // put in the table, because the work folder they lie in is made anew for each row.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^COVER$")), m_cover);
    const QString notes = QDir(work.path()).filePath(QStringLiteral("notas.txt"));
    QFile text(notes);
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("Notas de la sesión\n") > 0);
    text.close();
    args.replaceInStrings(QRegularExpression(QStringLiteral("^NOTES$")), notes);
    const QString missing = QDir(work.path()).filePath(QStringLiteral("nowhere.jpg"));
    args.replaceInStrings(QRegularExpression(QStringLiteral("^MISSING$")), missing);
    const QString folder = QDir(work.path()).filePath(QStringLiteral("folder.jpg"));
    QVERIFY(QDir().mkpath(folder));
    args.replaceInStrings(QRegularExpression(QStringLiteral("^FOLDER$")), folder);

    const CliRun write =
        run_cli(QStringList{QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--json")} + args +
                    QStringList{file},
                work.path());
    QVERIFY2(write.exit_code == exit_code, qPrintable(write.out + write.err));
    // Holds for success and refusal alike: the new version of a tagged file must not leave a
    // temporary one behind.
    QCOMPARE(temporary_files(work.path()), QStringList());
    // An empty "expected" marks the refused rows, where the unchanged file is what is checked, and
    // the test ends inside this block.
    if (expected.isEmpty()) {
        QVERIFY(original.open(QIODevice::ReadOnly));
        QVERIFY2(original.readAll() == before, "a refused write changed the file");
        if (exit_code == 2) {
            // Refused before any file: the message names what was wrong.
            const QString picture = args.value(args.indexOf(QStringLiteral("--cover")) + 1);
            // The message must open with the program's name and then the exact sentence, with the
            // path as it was given on the command line.
            QVERIFY2(write.err.startsWith(QStringLiteral("kelvanta-audio-cli: ") + refusal.arg(picture) +
                                          QLatin1Char('\n')),
                     qPrintable(write.err));
            // The run used --json, yet standard output has to stay empty: a refusal before any
            // file has no file lines and no summary to print.
            QVERIFY2(write.out.isEmpty(), qPrintable(write.out));
            return;
        }
        // The remaining case is exit code 1: the file was reached and failed, so there is a JSON
        // line for it and that line carries the reason.
        QString bad;
        const QList<QJsonObject> lines = json_lines(write.out, &bad);
        QVERIFY2(bad.isEmpty() && !lines.isEmpty(), qPrintable(write.out));
        QVERIFY2(!lines.first().value(QStringLiteral("message")).toString().isEmpty(), "the failure gives no reason");
        return;
    }

    const CliRun read = run_cli({QStringLiteral("tags"), QStringLiteral("read"), QStringLiteral("--json"), file},
                                work.path());
    QCOMPARE(read.exit_code, 0);
    QString bad;
    const QList<QJsonObject> lines = json_lines(read.out, &bad);
    QVERIFY2(bad.isEmpty() && lines.size() == 2, qPrintable(read.out));
    const QJsonObject tags = lines.first().value(QStringLiteral("tags")).toObject();
    // Compares just the fields the row names. A key missing from the output gives an undefined
    // value, which equals neither the empty string nor false, so a removed tag must still be
    // reported.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QVERIFY2(tags.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + QString::fromUtf8(QJsonDocument(tags).toJson())));
}

// Three runs with the same arguments over an existing output: by default, with --no-overwrite and
// with --overwrite. The order matters, since the last one replaces the file the first two must
// leave alone.
void CliTest::refuses_to_overwrite_unless_told()
{
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("tone_a.flac"));
    QFile existing(target);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // The input is tone_a.wav and the output folder is the work folder, so the output is bound to
    // be tone_a.flac, the name taken by the small file above.
    const QStringList args{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("flac"),
                           QStringLiteral("-d"), work.path(), m_tone_a};

    // Standard input is closed, as in CI: a prompt would hang or fail differently.
    const CliRun refused = run_cli(args, work.path());
    QCOMPARE(refused.exit_code, 1);
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep me"));
    kept.close();

    // args is const and operator<< changes its left side, so each run adds its option to a copy.
    const CliRun explicit_refusal = run_cli(QStringList(args) << QStringLiteral("--no-overwrite"), work.path());
    QCOMPARE(explicit_refusal.exit_code, 1);

    const CliRun replaced = run_cli(QStringList(args) << QStringLiteral("--overwrite"), work.path());
    QVERIFY2(replaced.exit_code == 0, qPrintable(replaced.out + replaced.err));
    // The old content was a few letters of text, so finding a FLAC stream proves that the file
    // really was replaced.
    QCOMPARE(audio_stream_value(target, QStringLiteral("codec_name")), QStringLiteral("flac"));
}

namespace {

// The environments the language tests run in, each with the language it
// must produce.
struct LanguageEnvironment {
    const char *name;
    const char *lc_all;
    const char *lc_messages;
    const char *lang;
    const char *language;
};

// The rows cover the order of precedence, LC_ALL before LC_MESSAGES before LANG, by making the
// stronger variable disagree with LANG. Regions such as en_GB and es_MX check that the language
// part alone decides. An empty string means that the variable is not set.
const LanguageEnvironment kEnvironments[] = {
    {"LANG English", "", "", "en_US.UTF-8", "en"},
    {"LANG Portuguese", "", "", "pt_BR.UTF-8", "pt"},
    {"LANG Spanish", "", "", "es_ES.UTF-8", "es"},
    {"LC_ALL Portuguese over LANG English", "pt_BR.UTF-8", "", "en_US.UTF-8", "pt"},
    {"LC_ALL English over LANG Spanish", "en_GB.UTF-8", "", "es_ES.UTF-8", "en"},
    {"LC_MESSAGES Spanish over LANG Portuguese", "", "es_MX.UTF-8", "pt_BR.UTF-8", "es"},
    {"unknown language gets English", "", "", "de_DE.UTF-8", "en"},
    {"C locale gets English", "", "", "C", "en"},
};

// One text in the three languages; {IN}, {OUT} and {DIR} are filled in by
// the test.
struct Expected {
    QString es;
    QString en;
    QString pt;

    QString in(const QString &language) const
    {
        // A language other than "es" or "pt" gets the English text, the same fallback the program
        // is expected to have.
        return language == QLatin1String("es") ? es : language == QLatin1String("pt") ? pt : en;
    }
    QStringList others(const QString &language) const
    {
        // The texts that must not appear for this language. removeAll works on the text and not on
        // the language, so where two languages share a sentence the shared one is dropped as well
        // and is not reported as foreign.
        QStringList texts{es, en, pt};
        texts.removeAll(in(language));
        return texts;
    }
};

QProcessEnvironment language_environment(const QString &lc_all, const QString &lc_messages, const QString &lang)
{
    // Starts from the cleaned environment, so a variable left empty here is truly absent from the
    // child and not inherited from the shell that runs the tests.
    QProcessEnvironment env = cli_environment(lang);
    if (!lc_all.isEmpty())
        env.insert(QStringLiteral("LC_ALL"), lc_all);
    if (!lc_messages.isEmpty())
        env.insert(QStringLiteral("LC_MESSAGES"), lc_messages);
    return env;
}

// The "message" of the first JSON line, or why there is none.
QString first_json_message(const CliRun &run)
{
    QString bad;
    const QList<QJsonObject> lines = json_lines(run.out, &bad);
    // The explanation is returned as if it were the message, so the caller's comparison fails and
    // prints the program's output next to the expected sentence.
    if (!bad.isEmpty() || lines.isEmpty())
        return QStringLiteral("no JSON lines in: ") + run.out + run.err;
    return lines.first().value(QStringLiteral("message")).toString();
}

}  // namespace

void CliTest::messages_follow_the_environment_language_data()
{
    QTest::addColumn<QString>("lc_all");
    QTest::addColumn<QString>("lc_messages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("unexpected");

    // The sentences stand in the order of Expected's fields: Spanish, English, Portuguese. The
    // name before them selects the branch in the test, so the two must be spelled alike.
    const QList<std::pair<QString, Expected>> situations{
        {QStringLiteral("usage error"),
         {QStringLiteral("Opción desconocida: --loud"), QStringLiteral("Unknown option: --loud"),
          QStringLiteral("Opção desconhecida: --loud")}},
        {QStringLiteral("missing file"),
         {QStringLiteral("Archivo no encontrado: {IN}"), QStringLiteral("File not found: {IN}"),
          QStringLiteral("Arquivo não encontrado: {IN}")}},
        {QStringLiteral("missing audio track"),
         {QStringLiteral("La pista de audio 5 no existe: el archivo tiene 2 pistas de audio"),
          QStringLiteral("Audio track 5 does not exist: the file has 2 audio tracks"),
          QStringLiteral("A faixa de áudio 5 não existe: o arquivo tem 2 faixas de áudio")}},
        {QStringLiteral("conversion done"),
         {QStringLiteral("Conversión completada"), QStringLiteral("Conversion complete"),
          QStringLiteral("Conversão concluída")}},
        // The count of files not processed (0) is left out: Portuguese and
        // English disagree on the plural form of zero.
        {QStringLiteral("summary"),
         {QStringLiteral("2 archivos completados. 1 archivo con error."),
          QStringLiteral("2 files completed. 1 file failed."),
          QStringLiteral("2 arquivos concluídos. 1 arquivo com erro.")}},
    };
    // Every situation is run in every environment, 5 times 8, which makes 40 rows, each named
    // after both.
    for (const LanguageEnvironment &environment : kEnvironments) {
        const QString language = QString::fromLatin1(environment.language);
        for (const auto &[situation, texts] : situations) {
            QTest::addRow("%s, %s", qPrintable(situation), environment.name)
                << QString::fromLatin1(environment.lc_all) << QString::fromLatin1(environment.lc_messages)
                << QString::fromLatin1(environment.lang) << situation << texts.in(language) << texts.others(language);
        }
    }
}

void CliTest::messages_follow_the_environment_language()
{
    QFETCH(QString, lc_all);
    QFETCH(QString, lc_messages);
    QFETCH(QString, lang);
    QFETCH(QString, situation);
    QFETCH(QString, expected);
    QFETCH(QStringList, unexpected);
    const QProcessEnvironment env = language_environment(lc_all, lc_messages, lang);
    QTemporaryDir work;
    const QString out = work.filePath(QStringLiteral("out"));

    QString shown;
    if (situation == QLatin1String("usage error")) {
        // Refused for its option, so it does not matter that there is no x.wav in the folder.
        // Usage errors are plain text on standard error, hence no JSON here.
        const CliRun run = run_cli({QStringLiteral("probe"), QStringLiteral("--loud"), QStringLiteral("x.wav")},
                                   work.path(), env);
        QCOMPARE(run.exit_code, 2);
        shown = run.err;
    } else if (situation == QLatin1String("missing file")) {
        const QString missing = work.filePath(QStringLiteral("nada.wav"));
        // The path is filled in for the foreign sentences too. With {IN} still in them they could
        // never be found in the output, and the check at the end would pass without meaning
        // anything.
        expected.replace(QStringLiteral("{IN}"), missing);
        for (QString &text : unexpected)
            text.replace(QStringLiteral("{IN}"), missing);
        const CliRun run = run_cli({QStringLiteral("convert"), QStringLiteral("--json"), QStringLiteral("-f"),
                                    QStringLiteral("wav"), QStringLiteral("-d"), out, missing},
                                   work.path(), env);
        QCOMPARE(run.exit_code, 1);
        shown = first_json_message(run);
        // The JSON message is the sentence alone, so it is compared whole; this catches extra
        // words that the search at the end would let through. The plain text situations rely on
        // that search, as their sentence stands among others.
        QCOMPARE(shown, expected);
    } else if (situation == QLatin1String("missing audio track")) {
        // Track 5 of a file with two, so the sentence has to combine two numbers with the right
        // plural in each language.
        const CliRun run = run_cli({QStringLiteral("extract"), QStringLiteral("--json"), QStringLiteral("--stream"),
                                    QStringLiteral("5"), QStringLiteral("-f"), QStringLiteral("wav"),
                                    QStringLiteral("-d"), out, m_video},
                                   work.path(), env);
        QCOMPARE(run.exit_code, 1);
        shown = first_json_message(run);
        QCOMPARE(shown, expected);
    } else if (situation == QLatin1String("conversion done")) {
        const CliRun run = run_cli({QStringLiteral("convert"), QStringLiteral("--json"), QStringLiteral("-f"),
                                    QStringLiteral("wav"), QStringLiteral("-d"), out, m_tone_a},
                                   work.path(), env);
        QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
        shown = first_json_message(run);
        QCOMPARE(shown, expected);
    } else if (situation == QLatin1String("summary")) {
        // Three inputs, one of them broken, give the "2 completed, 1 failed" of the table, a
        // plural and a singular in one sentence. Without --json the summary goes to standard
        // error, which leaves standard output to the results.
        const CliRun run = run_cli({QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("wav"),
                                    QStringLiteral("-d"), out, m_tone_a, m_broken, m_tone_b},
                                   work.path(), env);
        QCOMPARE(run.exit_code, 1);
        shown = run.err;
    } else {
        // A situation added to the table without a branch here fails by name instead of comparing
        // an empty text.
        QFAIL(qPrintable(QStringLiteral("no such situation: ") + situation));
    }
    QVERIFY2(shown.contains(expected),
             qPrintable(QStringLiteral("expected \"%1\" in: %2").arg(expected, shown)));
    // Finding the right sentence is not enough: a message printed twice, once per language, would
    // pass the check above.
    for (const QString &text : std::as_const(unexpected))
        QVERIFY2(!shown.contains(text), qPrintable(QStringLiteral("another language's \"%1\" in: %2").arg(text, shown)));
}

void CliTest::file_names_reach_messages_unchanged_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("not_found");  // {IN}: the missing file
    QTest::addColumn<QString>("done");       // {IN} -> {OUT}: the converted file
    // Full lines of output rather than fragments, because a damaged file name can sit anywhere in
    // them. The texts are read as UTF-8 for the accents and the arrow.
    const struct {
        const char *row;
        const char *lang;
        const char *not_found;
        const char *done;
    } rows[] = {
        {"English", "en_US.UTF-8", "Error in {IN}: File not found: {IN}", "Done: {IN} → {OUT}"},
        {"Portuguese", "pt_BR.UTF-8", "Erro em {IN}: Arquivo não encontrado: {IN}", "Concluído: {IN} → {OUT}"},
        {"Spanish", "es_ES.UTF-8", "Error en {IN}: Archivo no encontrado: {IN}", "Hecho: {IN} → {OUT}"},
    };
    // A number and a plural word, and the markers that arguments and plural
    // forms are written with.
    const QStringList names{QStringLiteral("3 archivos"), QStringLiteral("%1 de %n archivo(s) %2")};
    // Three languages by two names, six rows.
    for (const auto &row : rows) {
        for (const QString &name : names) {
            QTest::addRow("%s, \"%s\"", row.row, qPrintable(name))
                << QString::fromLatin1(row.lang) << name << QString::fromUtf8(row.not_found)
                << QString::fromUtf8(row.done);
        }
    }
}

void CliTest::file_names_reach_messages_unchanged()
{
    QFETCH(QString, lang);
    QFETCH(QString, name);
    QFETCH(QString, not_found);
    QFETCH(QString, done);
    QTemporaryDir work;
    // With the second name the input is "%1 de %n archivo(s) %2.wav". If the program filled its
    // sentences in one argument after another, the %2 inside the first path would be replaced by
    // the second.
    const QString input = work.filePath(name + QStringLiteral(".wav"));
    QVERIFY(QFile::copy(m_tone_a, input));
    const QString out = work.filePath(QStringLiteral("out"));
    const QString output = out + QLatin1Char('/') + name + QStringLiteral(".flac");
    // The same file name inside a folder that does not exist, so the file is certainly missing
    // even though one of that name lies in the work folder.
    const QString missing = work.filePath(QStringLiteral("sub/") + name + QStringLiteral(".wav"));
    const QProcessEnvironment env = language_environment({}, {}, lang);

    const CliRun converted = run_cli({QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("flac"),
                                      QStringLiteral("-d"), out, input},
                                     work.path(), env);
    QVERIFY2(converted.exit_code == 0, qPrintable(converted.out + converted.err));
    QVERIFY2(QFileInfo::exists(output), qPrintable(output));
    done.replace(QStringLiteral("{IN}"), input).replace(QStringLiteral("{OUT}"), output);
    // Compared whole, so the result is the one thing on standard output; the progress lines must
    // have gone to standard error.
    QCOMPARE(converted.out.trimmed(), done);
    // The progress lines name the file too.
    const QStringList progress = converted.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                     .filter(QRegularExpression(QStringLiteral("^\\[1/1\\]")));
    // At least the line that announces the file and one that reports progress. Without a minimum,
    // the loop below would pass over an empty list.
    QVERIFY2(progress.size() >= 2, qPrintable(converted.err));
    for (const QString &line : progress)
        QVERIFY2(line.startsWith(QStringLiteral("[1/1] ") + name + QStringLiteral(".wav")), qPrintable(line));

    // The second half repeats the check for a failure, where the path appears twice in one
    // sentence: once as the file in question and once inside the reason.
    const CliRun failed = run_cli({QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("flac"),
                                   QStringLiteral("-d"), out, missing},
                                  work.path(), env);
    QCOMPARE(failed.exit_code, 1);
    not_found.replace(QStringLiteral("{IN}"), missing);
    QCOMPARE(failed.out.trimmed(), not_found);
}

void CliTest::convert_mp3_by_quality_level_or_bit_rate_data()
{
    // LAME marks its first frame "Xing" in a variable bit-rate file and
    // "Info" in a constant one.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<QByteArray>("absent");
    QTest::newRow("--vbr 2") << QStringList{QStringLiteral("--vbr"), QStringLiteral("2")} << QByteArray("Xing")
                             << QByteArray("Info");
    QTest::newRow("--bitrate 192k") << QStringList{QStringLiteral("--bitrate"), QStringLiteral("192k")}
                                    << QByteArray("Info") << QByteArray("Xing");
}

void CliTest::convert_mp3_by_quality_level_or_bit_rate()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, marker);
    QFETCH(QByteArray, absent);
    QTemporaryDir work;
    // operator<< appends the items of a list one by one, so the options of the row end up between
    // the format and the output folder.
    const CliRun run = run_cli(QStringList{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("mp3")}
                                   << options << QStringList{QStringLiteral("-d"), work.path(), m_tone_a},
                               work.path());
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.exit_code, 0);
    QFile output(work.filePath(QStringLiteral("tone_a.mp3")));
    QVERIFY2(output.open(QIODevice::ReadOnly), qPrintable(output.fileName()));
    // The marker sits in the first audio frame, near the start of the file, so the first 64 KiB
    // are enough even with tags in front of it.
    const QByteArray head = output.read(64 * 1024);
    QVERIFY2(head.contains(marker), marker.constData());
    // Checked as well as the expected marker, so that a file in which both words happened to occur
    // would not count.
    QVERIFY2(!head.contains(absent), absent.constData());
}

// Three rows give no -f at all: the extension after -o has to select the encoder, and the codec
// read back shows whether it did. The last row names the format twice in agreement, the
// counterpart of the usage error where the two differ.
void CliTest::output_name_decides_the_format_data()
{
    QTest::addColumn<QStringList>("args");  // the command and its options; the output and input follow
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("codec");     // as FFprobe names the output's audio
    QTest::newRow("trim to .wav") << QStringList{QStringLiteral("trim"), QStringLiteral("-e"), QStringLiteral("1")}
                                  << QStringLiteral("x.wav") << QStringLiteral("pcm_s16le");
    QTest::newRow("merge to .flac") << QStringList{QStringLiteral("merge")} << QStringLiteral("x.flac")
                                    << QStringLiteral("flac");
    QTest::newRow("volume to .ogg") << QStringList{QStringLiteral("volume"), QStringLiteral("--gain"),
                                                   QStringLiteral("-2")}
                                    << QStringLiteral("x.ogg") << QStringLiteral("vorbis");
    QTest::newRow("format given and agreeing")
        << QStringList{QStringLiteral("trim"), QStringLiteral("-e"), QStringLiteral("1"), QStringLiteral("-f"),
                       QStringLiteral("opus")}
        << QStringLiteral("x.opus") << QStringLiteral("opus");
}

void CliTest::output_name_decides_the_format()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(QString, codec);
    QTemporaryDir work;
    // Options first, then the output, then the input. The table cannot hold these paths, since the
    // work folder differs from row to row.
    args << QStringLiteral("-o") << work.filePath(output) << m_tone_a;
    // merge takes no fewer than two inputs, so it gets the second tone as well.
    if (args.first() == QLatin1String("merge"))
        args << m_tone_b;
    const CliRun run = run_cli(args, work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    QCOMPARE(audio_stream_value(work.filePath(output), QStringLiteral("codec_name")), codec);
}

// The command lines here are well formed, so the exit code is 1 and not 2; what is wrong lies in
// the file. Each row pairs a kind of input with the sentence that must name the trouble in the
// user's terms.
void CliTest::failures_name_the_file_and_the_reason_data()
{
    QTest::addColumn<QStringList>("args");  // "IN": the input made below
    QTest::addColumn<QString>("input");     // what IN is: "empty flac", "video", "fifo", "folder", "empty folder", "text"
    QTest::addColumn<QString>("says");      // in English, {IN} for the input's path
    QTest::newRow("probe of a 0-byte FLAC") << QStringList{QStringLiteral("probe"), QStringLiteral("IN")}
                                            << "empty flac" << "The audio of {IN} cannot be read";
    QTest::newRow("probe of a video without audio")
        << QStringList{QStringLiteral("probe"), QStringLiteral("IN")} << "video" << "{IN} has no audio track.";
    QTest::newRow("probe of a named pipe") << QStringList{QStringLiteral("probe"), QStringLiteral("IN")} << "fifo"
                                           << "{IN} is a named pipe (FIFO), not an audio file.";
    QTest::newRow("tags read of a folder")
        << QStringList{QStringLiteral("tags"), QStringLiteral("read"), QStringLiteral("IN")} << "folder"
        << "{IN} is a folder, not a file.";
    QTest::newRow("convert of a named pipe")
        << QStringList{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("flac"), QStringLiteral("IN")}
        << "fifo" << "{IN} is a named pipe (FIFO), not an audio file.";
    // The folder is named in.mp3 but is empty. It has to be walked like any folder and found to
    // hold nothing, not opened as a file on the strength of its name.
    QTest::newRow("convert of a folder named like audio, with none in it")
        << QStringList{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("flac"), QStringLiteral("IN")}
        << "empty folder" << "No audio file was found.";
    QTest::newRow("volume of a video without audio")
        << QStringList{QStringLiteral("volume"), QStringLiteral("--gain"), QStringLiteral("2"), QStringLiteral("IN")}
        << "video" << "The file contains no audio track.";
    QTest::newRow("convert of a file that is not audio, FFmpeg's words under the sentence")
        << QStringList{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("flac"), QStringLiteral("IN")}
        << "text" << "Error in {IN}: The file cannot be read: it is damaged or incomplete, or it is not an audio file. "
                     "Try a complete copy of the original.\n  FFmpeg details: ";
    // An output of the expected name is already there, so two things stand in the way. The missing
    // track is what must be reported: answering with the existing file would lead the user to
    // overwrite it for nothing.
    QTest::newRow("extract of a track that is not there, its output present")
        << QStringList{QStringLiteral("extract"), QStringLiteral("--stream"), QStringLiteral("3"), QStringLiteral("IN")}
        << "two tracks" << "Audio track 3 does not exist";
}

void CliTest::failures_name_the_file_and_the_reason()
{
    QFETCH(QStringList, args);
    QFETCH(QString, input);
    QFETCH(QString, says);
    QTemporaryDir work;
    QString path = work.filePath(QStringLiteral("in.flac"));
    if (input == QLatin1String("empty flac")) {
        QFile file(path);
        // Opening for writing and closing at the end of the block leaves a file of 0 bytes.
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (input == QLatin1String("video")) {
        path = make_video_without_audio(work.path(), QStringLiteral("in.mp4"));
    } else if (input == QLatin1String("two tracks")) {
        path = copy_into(m_video, work.path(), QStringLiteral("in.mp4"));
        // The output the extraction would have: the track is checked first.
        QFile existing(work.filePath(QStringLiteral("in_audio.mp3")));
        // The name is the one that extract gives by default in English: the input's stem, "_audio"
        // and the default format.
        QVERIFY(existing.open(QIODevice::WriteOnly));
    } else if (input == QLatin1String("fifo")) {
        // Opening a named pipe for reading blocks until somebody writes to it, and nobody does
        // here. The program has to recognise what it is before opening it; otherwise the run would
        // last until finish_run's limit.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (input == QLatin1String("text")) {
        path = work.filePath(QStringLiteral("in.mp3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no audio in here\n") > 0);
    } else {
        // Both folder rows end here, and the folder named like a file is their point. Only
        // "folder" gets a real audio file inside, so the refusal by tags read cannot be put down
        // to an empty folder.
        path = work.filePath(QStringLiteral("in.mp3"));
        QVERIFY(QDir().mkpath(path));
        if (input == QLatin1String("folder"))
            QVERIFY(QFile::copy(m_tone_a, path + QStringLiteral("/a.wav")));
    }
    QVERIFY(!path.isEmpty());
    // Taken after the input has been made, so the comparison at the end shows exactly what the
    // program added or removed.
    const QStringList before = entries(work.path());
    args.replaceInStrings(QRegularExpression(QStringLiteral("^IN$")), path);
    const CliRun run = run_cli(args, work.path());
    QVERIFY2(run.exit_code == 1, qPrintable(QString::number(run.exit_code) + run.out + run.err));
    says.replace(QStringLiteral("{IN}"), path);
    // Both channels are searched, because a failed file is reported on one and a refusal before
    // any file on the other; the rows hold both kinds.
    const QString said = run.out + run.err;
    QVERIFY2(said.contains(says), qPrintable(said));
    QCOMPARE(entries(work.path()), before);
}

// Each of three runs succeeds but does something other than what was asked for word for word, and
// the plain text has to say so. They build on each other: the a.opus written by the first is the
// file the last one must leave alone.
void CliTest::text_results_carry_every_note()
{
    QTemporaryDir work;
    const QString input = copy_into(m_tone_a, work.path(), QStringLiteral("a.wav"));
    CliRun run = run_cli({QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("opus"),
                          QStringLiteral("-b"), QStringLiteral("8k"), input},
                         work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // The encoder cannot go as low as the 8 kbps asked for, so another rate is used and the note
    // has to mention it.
    QVERIFY2(run.out.contains(QStringLiteral("kbps is used")), qPrintable(run.out));
    run = run_cli({QStringLiteral("trim"), QStringLiteral("-e"), QStringLiteral("10"), QStringLiteral("-o"),
                   work.filePath(QStringLiteral("cut.flac")), input},
                  work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // An end after the last sample is not an error: the cut stops at the end of the two-second
    // tone, and the note gives both times, the one asked for and the real one.
    QVERIFY2(run.out.contains(QStringLiteral("The requested end (10.0 s) is after the end of the file (2.0 s)")),
             qPrintable(run.out));
    // A user's file of the outputs' name is left alone, and the run says so.
    QVERIFY(QFile::copy(m_tone_b, work.filePath(QStringLiteral("a.flac"))));
    QFile mine(work.filePath(QStringLiteral("a.opus")));
    QVERIFY(mine.open(QIODevice::ReadOnly));
    const QByteArray mine_bytes = mine.readAll();
    mine.close();
    // With a.wav gone, a.flac is the input whose output would be a.opus. Otherwise two files would
    // compete for that name and the note could be about the wrong one.
    QVERIFY(QFile::remove(input));
    // The folder itself is the input, so a.opus is met as a source already in the wanted format.
    // -y allows replacing outputs, but not a file that is an input of the same run; the result for
    // a.flac therefore goes to "a (2).opus".
    run = run_cli({QStringLiteral("convert"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("opus"),
                   work.path()},
                  work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains(QStringLiteral("a.opus is already in the chosen format and is left as it is; the "
                                             "conversion of a.flac is saved as a (2).opus.")),
             qPrintable(run.out));
    QVERIFY(mine.open(QIODevice::ReadOnly));
    // Compared by bytes, so neither a fresh encoding under the same name nor a change of tags
    // would go unnoticed.
    QCOMPARE(mine.readAll(), mine_bytes);
}

// Runs the same failing conversion twice and compares the two error outputs. What --verbose adds
// is found by difference, so the test does not depend on the wording of the log.
void CliTest::engine_log_lines_only_with_verbose()
{
    QTemporaryDir work;
    const QString broken = copy_into(m_broken, work.path(), QStringLiteral("broken.wav"));
    const QStringList args{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("flac"), broken};
    // The broken file is a copy in the work folder, as no output folder is given and the program
    // works beside the input.
    const CliRun plain = run_cli(args, work.path(), cli_environment(QStringLiteral("es_ES.UTF-8")));
    const CliRun verbose =
        run_cli(QStringList{QStringLiteral("--verbose")} + args, work.path(), cli_environment(QStringLiteral("es_ES.UTF-8")));
    QCOMPARE(plain.exit_code, 1);
    QCOMPARE(verbose.exit_code, 1);
    // The engine logs the failed run; only --verbose lets its lines through.
    QStringList logged;
    for (const QString &line : verbose.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!plain.err.contains(line))
            logged << line;
    }
    // At least one line must be new with --verbose. The plain run must not name a temporary file,
    // an internal name that would mean nothing to the user.
    QVERIFY2(!logged.isEmpty(), qPrintable(verbose.err));
    QVERIFY2(!plain.err.contains(QStringLiteral(".tmp")), qPrintable(plain.err));
}

void CliTest::default_output_names_follow_the_locale_data()
{
    QTest::addColumn<QString>("lc_all");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("operation");
    QTest::addColumn<QString>("written");  // beside the input, named after it
    // The two commands whose default names carry a translated word after the input's stem.
    const QStringList trim{QStringLiteral("trim"), QStringLiteral("--end"), QStringLiteral("0.5")};
    const QStringList volume{QStringLiteral("volume"), QStringLiteral("--gain"), QStringLiteral("-3")};
    // The plain form of the rule: tone.wav gives "tone", an underscore, the word in the user's
    // language, and the extension.
    QTest::newRow("trim, LANG English") << "" << "en_US.UTF-8" << trim << "tone_trimmed.wav";
    QTest::newRow("volume, LANG English") << "" << "en_GB.UTF-8" << volume << "tone_volume.wav";
    QTest::newRow("trim, LC_ALL Portuguese over LANG English") << "pt_BR.UTF-8" << "en_US.UTF-8" << trim
                                                               << "tone_cortado.wav";
    // English and Portuguese share the word for volume, so the language shows in the trim row and
    // this one guards the spelling.
    QTest::newRow("volume, LANG Portuguese") << "" << "pt_BR.UTF-8" << volume << "tone_volume.wav";
    // In Spanish, the names every earlier version wrote.
    QTest::newRow("trim, LANG Spanish") << "" << "es_ES.UTF-8" << trim << "tone_recortado.wav";
    QTest::newRow("volume, LC_ALL Spanish over LANG Portuguese") << "es_MX.UTF-8" << "pt_BR.UTF-8" << volume
                                                                 << "tone_volumen.wav";
}

void CliTest::default_output_names_follow_the_locale()
{
    QFETCH(QString, lc_all);
    QFETCH(QString, lang);
    QFETCH(QStringList, operation);
    QFETCH(QString, written);
    QTemporaryDir work;
    const QString input = copy_into(m_tone_a, work.path(), QStringLiteral("tone.wav"));
    QVERIFY(!input.isEmpty());
    // -f wav keeps the extension the same in every row, so the names differ in their word alone.
    // No -o and no folder are given, which is what makes the program choose a name.
    const CliRun run = run_cli(QStringList(operation) << QStringLiteral("-f") << QStringLiteral("wav") << input,
                               work.path(), language_environment(lc_all, {}, lang));
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // The whole folder is compared: the input is still there, one output has been added, and
    // nothing else.
    QCOMPARE(entries(work.path()), (QStringList{QStringLiteral("tone.wav"), written}));
    // What it says it wrote is what it wrote.
    QVERIFY2(run.out.contains(work.filePath(written)), qPrintable(run.out));
}

// One pass through the four commands that write audio, each checked by measuring its output rather
// than by its report. The runs share a work folder but use different output names, so they do not
// get in each other's way.
void CliTest::trim_merge_extract_volume_write_their_outputs()
{
    QTemporaryDir work;
    const QString trimmed = work.filePath(QStringLiteral("cut.wav"));
    CliRun run = run_cli({QStringLiteral("trim"), QStringLiteral("--start"), QStringLiteral("0.5"),
                          QStringLiteral("--end"), QStringLiteral("00:00:01.5"), QStringLiteral("-f"),
                          QStringLiteral("wav"), QStringLiteral("-o"), trimmed, m_tone_a},
                         work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // From 0.5 to 1.5 s is one second, with the times given in two notations. The margin of 0.05 s
    // would still show an end that was taken as a length, which would give 1.5 s.
    QVERIFY2(std::abs(probe_duration(trimmed) - 1.0) < 0.05, qPrintable(QString::number(probe_duration(trimmed))));

    const QString merged = work.filePath(QStringLiteral("joined.flac"));
    run = run_cli({QStringLiteral("merge"), QStringLiteral("-f"), QStringLiteral("flac"), QStringLiteral("-o"), merged,
                   m_tone_a, m_tone_b},
                  work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // 2.0 s and 1.5 s joined make 3.5 s, across different formats; a little more slack is left
    // than for the single cut.
    QVERIFY2(std::abs(probe_duration(merged) - 3.5) < 0.1, qPrintable(QString::number(probe_duration(merged))));

    run = run_cli({QStringLiteral("extract"), QStringLiteral("--stream"), QStringLiteral("2"), QStringLiteral("-f"),
                   QStringLiteral("wav"), QStringLiteral("-d"), work.path(), m_video},
                  work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    const QString extracted = work.filePath(QStringLiteral("clip_audio.wav"));
    QCOMPARE(audio_stream_value(extracted, QStringLiteral("channels")), QStringLiteral("2"));
    // The second track carries 880 Hz. The pitch is what proves that the right one was taken,
    // since both tracks would otherwise look alike, and 20 Hz of margin cannot confuse it with
    // 440.
    QVERIFY(std::abs(dominant_frequency(extracted, 0.2, 1.0) - 880.0) < 20.0);

    // Every track, each to its own file, and the probe lists both.
    run = run_cli({QStringLiteral("extract"), QStringLiteral("--all-tracks"), QStringLiteral("-f"),
                   QStringLiteral("wav"), QStringLiteral("-d"), work.path(), m_video},
                  work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // Indexed from 0 while tracks are numbered from 1, hence the track - 1 below.
    const QList<double> pitches{440.0, 880.0};
    for (int track = 1; track <= 2; ++track) {
        // With --all-tracks the number becomes part of the name, clip_audio_1.wav and
        // clip_audio_2.wav, so the clip_audio.wav of the single extraction above is not touched.
        const QString one = work.filePath(QStringLiteral("clip_audio_%1.wav").arg(track));
        QVERIFY2(QFileInfo::exists(one), qPrintable(one + QStringLiteral(" missing; ") + run.out + run.err));
        QVERIFY(std::abs(dominant_frequency(one, 0.2, 1.0) - pitches.at(track - 1)) < 20.0);
    }
    run = run_cli({QStringLiteral("probe"), QStringLiteral("--json"), m_video}, work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // Only the first line is parsed, which is the one that holds the file's information.
    const QJsonObject probed = QJsonDocument::fromJson(run.out.split(QLatin1Char('\n')).first().toUtf8()).object();
    const QJsonArray tracks = probed.value(QLatin1String("info")).toObject().value(QLatin1String("tracks")).toArray();
    QCOMPARE(tracks.size(), 2);
    // The number reported is the one --stream takes: the entry at index 1 is track 2.
    QCOMPARE(tracks.at(1).toObject().value(QLatin1String("number")).toInt(), 2);
    QCOMPARE(tracks.at(1).toObject().value(QLatin1String("sample_rate")).toInt(), 44100);

    const QString louder = work.filePath(QStringLiteral("louder.wav"));
    run = run_cli({QStringLiteral("volume"), QStringLiteral("--gain"), QStringLiteral("-6"), QStringLiteral("-f"),
                   QStringLiteral("wav"), QStringLiteral("-o"), louder, m_tone_a},
                  work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // A gain of -6 dB has to lower the peak by 6, so the difference plus 6 is close to 0. The
    // change is measured against the input, whose own level therefore does not matter.
    QVERIFY(std::abs((max_volume_db(louder) - max_volume_db(m_tone_a)) + 6.0) < 0.5);

}

// The loudness targets the command offers; another number, such as -20, is a usage error.
void CliTest::volume_normalizes_to_the_target_and_reports_the_figures_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("streaming") << QStringLiteral("-14");
    QTest::newRow("podcast") << QStringLiteral("-16");
    QTest::newRow("broadcast") << QStringLiteral("-23");
}

void CliTest::volume_normalizes_to_the_target_and_reports_the_figures()
{
    QFETCH(QString, target);
    QTemporaryDir work;
    const QString output = work.filePath(QStringLiteral("normalized.flac"));
    const CliRun run = run_cli({QStringLiteral("volume"), QStringLiteral("--normalize"), QStringLiteral("--target"),
                                target, QStringLiteral("-f"), QStringLiteral("flac"), QStringLiteral("-o"), output,
                                QStringLiteral("--json"), m_tone_a},
                               work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // Measured on the written file, independently of the program's own report, and used twice:
    // against the target, and then against the figure in the JSON line.
    const double reached = integrated_loudness(output);
    QVERIFY2(std::abs(reached - target.toDouble()) <= 0.5, qPrintable(QString::number(reached)));

    QString bad;
    const QList<QJsonObject> lines = json_lines(run.out, &bad);
    QVERIFY2(lines.size() == 2, qPrintable(run.out + bad));
    const QJsonObject loudness = lines.first().value(QStringLiteral("loudness")).toObject();
    // In linear mode one gain is applied to the whole file, so the tone keeps its dynamics; a
    // compressing mode would also reach the target but would change the sound.
    QCOMPARE(loudness.value(QStringLiteral("mode")).toString(), QStringLiteral("linear"));
    QVERIFY2(std::abs(loudness.value(QStringLiteral("before_lufs")).toDouble() - integrated_loudness(m_tone_a)) <= 0.1,
             qPrintable(run.out));
    QVERIFY2(std::abs(loudness.value(QStringLiteral("after_lufs")).toDouble() - reached) <= 0.5, qPrintable(run.out));
    // The peak has to stay at or below -1 dBTP. A figure missing from the JSON reads as 0 and
    // fails here, as it does in the comparisons above.
    QVERIFY2(loudness.value(QStringLiteral("true_peak_dbtp")).toDouble() <= -1.0, qPrintable(run.out));
}

// An album has to keep the loudness differences between its tracks. Two files of clearly different
// level go through one run, and both the reported gain and the measured distance are checked.
void CliTest::volume_album_takes_one_gain_for_every_file()
{
    QTemporaryDir work;
    // The same generator with 6 dB added; the pitches differ too, so the two files cannot be
    // mistaken for each other.
    const QString louder = make_tone(work.path(), QStringLiteral("louder.wav"), 3.0, 440, 44100, 2,
                                     {QStringLiteral("-af"), QStringLiteral("volume=6dB")});
    const QString softer = make_tone(work.path(), QStringLiteral("softer.wav"), 3.0, 660);
    QVERIFY(!louder.isEmpty() && !softer.isEmpty());
    const CliRun run = run_cli({QStringLiteral("volume"), QStringLiteral("--normalize"), QStringLiteral("--album"),
                                QStringLiteral("-f"), QStringLiteral("flac"), QStringLiteral("--json"), louder, softer},
                               work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    QString bad;
    const QList<QJsonObject> lines = json_lines(run.out, &bad);
    QVERIFY2(lines.size() == 3, qPrintable(run.out + bad));
    const QJsonObject first = lines.at(0).value(QStringLiteral("loudness")).toObject();
    const QJsonObject second = lines.at(1).value(QStringLiteral("loudness")).toObject();
    QCOMPARE(first.value(QStringLiteral("mode")).toString(), QStringLiteral("album"));
    QCOMPARE(second.value(QStringLiteral("mode")).toString(), QStringLiteral("album"));
    // Compared without a margin: the gain is worked out once for the whole album and reported
    // twice, not measured anew for each file.
    QCOMPARE(first.value(QStringLiteral("gain_db")).toDouble(), second.value(QStringLiteral("gain_db")).toDouble());

    // Measured rather than taken to be 6, because loudness also depends on pitch and the tones are
    // at 440 and 660 Hz.
    const double apart_before = integrated_loudness(louder) - integrated_loudness(softer);
    // The names of the command line's language (English here).
    const double apart_after = integrated_loudness(work.filePath(QStringLiteral("louder_volume.flac"))) -
                               integrated_loudness(work.filePath(QStringLiteral("softer_volume.flac")));
    // If each file were brought to the target by itself, the distance would shrink to about 0.
    // With one shared gain it stays what it was, within the accuracy of the measurement.
    QVERIFY2(std::abs(apart_after - apart_before) <= 0.5,
             qPrintable(QStringLiteral("%1 LU apart before, %2 after").arg(apart_before).arg(apart_after)));
}

// ReplayGain leaves the audio as it is and stores the gain as tags, so there are no new files. A
// FLAC and an Ogg are used because FFprobe shows the tags of the one with the container and of the
// other with the stream.
void CliTest::volume_replaygain_tags_each_file_in_place()
{
    QTemporaryDir work;
    const QString first = make_tone(work.path(), QStringLiteral("first.flac"), 3.0, 440);
    const QString second = make_tone(work.path(), QStringLiteral("second.ogg"), 3.0, 660);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    const CliRun run = run_cli({QStringLiteral("volume"), QStringLiteral("--replaygain"), QStringLiteral("--album"),
                                QStringLiteral("--json"), first, second},
                               work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.out + run.err));
    // The folder holds the same two names as before, so nothing was written next to the originals.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), (QStringList{QStringLiteral("first.flac"), QStringLiteral("second.ogg")}));
    QString bad;
    const QList<QJsonObject> lines = json_lines(run.out, &bad);
    QVERIFY2(lines.size() == 3, qPrintable(run.out + bad));
    QString album_gain;
    for (int i = 0; i < 2; ++i) {
        const QJsonObject row = lines.at(i);
        // The output is reported as the input itself, the JSON form of "in place".
        QCOMPARE(row.value(QStringLiteral("output")).toString(), row.value(QStringLiteral("input")).toString());
        QCOMPARE(row.value(QStringLiteral("loudness")).toObject().value(QStringLiteral("mode")).toString(),
                 QStringLiteral("replaygain"));
        // What players read, as FFprobe sees it: "-x.xx dB" and the same album gain on both.
        const QString tags = run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                               QStringLiteral("format_tags:stream_tags"), QStringLiteral("-of"),
                                               QStringLiteral("json"), row.value(QStringLiteral("input")).toString()});
        // The value must have two decimals and the unit, as in "-3.50 dB"; a positive gain carries
        // no plus sign. Case is ignored because the key is not written alike in all formats. Being
        // static, the expression is compiled once for both files.
        static const QRegularExpression track(QStringLiteral("\"REPLAYGAIN_TRACK_GAIN\": \"-?[0-9]+\\.[0-9]{2} dB\""),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression album(QStringLiteral("\"REPLAYGAIN_ALBUM_GAIN\": \"(-?[0-9]+\\.[0-9]{2} dB)\""),
                                              QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(track.match(tags).hasMatch(), qPrintable(tags));
        const QRegularExpressionMatch found = album.match(tags);
        QVERIFY2(found.hasMatch(), qPrintable(tags));
        // The first file's album gain is kept and the second's is compared with it as text, so the
        // two must match to the last digit. The track gains may differ and are only checked for
        // their form.
        if (i == 0)
            album_gain = found.captured(1);
        else
            QCOMPARE(found.captured(1), album_gain);
    }
}

void CliTest::volume_gain_that_would_clip_says_by_how_much()
{
    QTemporaryDir work;
    // A tone peaking at about −6 dBFS: +20 dB would pass full scale by about 14 dB.
    const QString loud = make_tone(work.path(), QStringLiteral("loud.wav"), 2.0, 440, 44100, 2,
                                   {QStringLiteral("-af"), QStringLiteral("volume=15dB")});
    QVERIFY(!loud.isEmpty());
    // The real peak is measured, so the numbers in the message are compared with this file and not
    // with the rounded figures above.
    const double peak = max_volume_db(loud);
    const CliRun run = run_cli({QStringLiteral("volume"), QStringLiteral("--gain"), QStringLiteral("20"),
                                QStringLiteral("-f"), QStringLiteral("wav"), QStringLiteral("-o"),
                                work.filePath(QStringLiteral("louder.wav")), QStringLiteral("--json"), loud},
                               work.path());
    QCOMPARE(run.exit_code, 1);
    QString bad;
    const QList<QJsonObject> lines = json_lines(run.out, &bad);
    QVERIFY2(lines.size() == 2, qPrintable(run.out + bad));
    const QString message = lines.first().value(QStringLiteral("message")).toString();
    // The message has to offer a way out as well as refuse. For a peak of -6 dB the first number
    // is -6 + 20 = 14, the excess, and the second is -1 - (-6) = 5, the largest gain that still
    // leaves the peak at -1 dBTP.
    static const QRegularExpression offer(QStringLiteral(
        "^A gain of \\+20\\.0 dB would clip the audio: the peak would be ([0-9.]+) dB above 0 dBFS\\. "
        "The largest gain that stays within −1\\.0 dBTP is \\+([0-9.]+) dB\\.$"));
    const QRegularExpressionMatch match = offer.match(message);
    QVERIFY2(match.hasMatch(), qPrintable(message));
    // Allows 0.3 dB, for the one decimal in the message and the difference between measuring
    // sample peaks and true peaks.
    QVERIFY2(std::abs(match.captured(1).toDouble() - (peak + 20.0)) < 0.3, qPrintable(message));
    QVERIFY2(std::abs(match.captured(2).toDouble() - (-1.0 - peak)) < 0.3, qPrintable(message));
    // Refused before encoding: the input is still the one file in the folder, so no clipped or
    // half-written output exists.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("loud.wav")});
}

void CliTest::without_ffmpeg_says_so_and_exits_1()
{
    QTemporaryDir work;
    QProcessEnvironment env = cli_environment();
    // Neither the named folder nor PATH holds the tools.
    env.insert(QStringLiteral("KELVANTA_FFMPEG_DIR"), work.path());
    // PATH has to go as well: with the folder variable alone, the program could still find the
    // system's FFmpeg and the run would succeed.
    env.insert(QStringLiteral("PATH"), work.path());
    const CliRun run = run_cli({QStringLiteral("convert"), QStringLiteral("--json"), m_tone_a}, work.path(), env);
    QCOMPARE(run.exit_code, 1);
    // The message must mention the variable, since setting it is how the user can point to an
    // FFmpeg outside PATH.
    QVERIFY2(run.err.contains(QLatin1String("KELVANTA_FFMPEG_DIR")), qPrintable(run.err));
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The form of the progress depends on whether the program writes to a terminal. A QProcess gives
// its child pipes, so the terminal has to come from another program.
void CliTest::progress_is_a_bar_on_a_terminal_and_lines_otherwise()
{
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    // Skipped rather than failed where the tool is missing, as that says nothing about the program
    // under test.
    if (script.isEmpty())
        QSKIP("util-linux's script is needed to give the program a terminal");
    QTemporaryDir work;
    // script runs the command on a pseudo-terminal and copies what it prints.
    const QString command = QStringLiteral("'%1' convert -f wav -d '%2' '%3'")
                                .arg(QStringLiteral(KELVANTA_CLI_BINARY), work.path(), m_tone_a);
    QProcess process;
    process.setProcessEnvironment(cli_environment());
    // -q leaves out script's own messages, -c takes the command, and -e hands the command's exit
    // code on; without it the check of exitCode() below would see script's own result. The
    // recording goes to /dev/null, since the copy on standard output is what is read.
    process.start(script, {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    const QString terminal = QString::fromUtf8(process.readAllStandardOutput());
    // Carriage return and "erase to the end of the line" come before the text, so each update
    // overwrites the last. The pseudo-terminal carries both of the program's channels, which is
    // why progress turns up on script's standard output.
    QVERIFY2(terminal.contains(QStringLiteral("\r\x1b[K[1/1] tone_a.wav [")), qPrintable(terminal));
    // The bar has to be full when the file is done, followed by the elapsed time.
    QVERIFY2(terminal.contains(QStringLiteral("[########################] 100% 00:")), qPrintable(terminal));

    // The same run into a pipe: plain lines, no cursor control.
    QTemporaryDir again;
    const CliRun piped = run_cli({QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("wav"),
                                  QStringLiteral("-d"), again.path(), m_tone_a},
                                 again.path());
    QCOMPARE(piped.exit_code, 0);
    // In a pipe the first line is the file's name alone, ended by a newline and with no percentage
    // yet.
    QVERIFY2(piped.err.startsWith(QStringLiteral("[1/1] tone_a.wav\n")), qPrintable(piped.err));
    // Neither a carriage return nor an escape character may appear, as they would clutter a log
    // file.
    QVERIFY2(!piped.err.contains(QLatin1Char('\r')) && !piped.err.contains(QChar(0x1b)), qPrintable(piped.err));
}

// Converts a folder tree three times with the same arguments: everything the first time, nothing
// the second, and one touched file the third. Wrappers around FFmpeg and FFprobe count the
// processes started, which shows that the second run did not even look into the files.
void CliTest::convert_folder_mirrors_keeps_in_step_and_copies_covers()
{
    QTemporaryDir work;
    const QDir music(work.filePath(QStringLiteral("Music")));
    QVERIFY(music.mkpath(QStringLiteral("Album/Disc 2")) && music.mkpath(QStringLiteral(".hidden")));
    QVERIFY(QFile::copy(m_tone_b, music.filePath(QStringLiteral("Album/a.flac"))));
    QVERIFY(QFile::copy(m_tone_a, music.filePath(QStringLiteral("Album/b.wav"))));
    // A WAV file without an extension: the walk must find it by its content, since its name says
    // nothing.
    QVERIFY(QFile::copy(m_tone_a, music.filePath(QStringLiteral("Album/Disc 2/c"))));
    // Files in a hidden folder are not part of the music; a fourth file line in the results would
    // give it away.
    QVERIFY(QFile::copy(m_tone_a, music.filePath(QStringLiteral(".hidden/x.wav"))));
    // The upper-case extension has to be recognised as a picture and kept as it is in the copy.
    QVERIFY(QFile::copy(m_cover, music.filePath(QStringLiteral("Album/folder.JPG"))));
    // The inputs are dated a day back, so outputs written now are clearly newer. Copies made
    // seconds earlier could carry nearly the same time as their outputs, and the decision whether
    // one is out of date would hang on that.
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    for (const QString &name : {QStringLiteral("Album/a.flac"), QStringLiteral("Album/b.wav"), QStringLiteral("Album/Disc 2/c")}) {
        QFile file(music.filePath(name));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    // The output folder inside the walked one: never taken for input.
    const QString out = music.filePath(QStringLiteral("converted"));

    // FFmpeg and FFprobe behind wrappers that count their starts.
    QTemporaryDir tools;
    const QString log = tools.filePath(QStringLiteral("runs.log"));
    for (const char *tool : {"ffmpeg", "ffprobe"}) {
        // Makes the path fit between single quotes in the shell script: each quote in it closes
        // the string, adds an escaped quote and opens it again, so it's becomes it'\''s.
        QByteArray real = QFile::encodeName(real_tool(QString::fromLatin1(tool)));
        real.replace('\'', "'\\''");
        // The wrapper notes the run and then replaces itself with the real tool through exec, so
        // the program deals with FFmpeg directly: same process, same exit code, same signals. "$@"
        // passes the arguments on unchanged, spaces included.
        QVERIFY(!kelvanta::test::write_fake_tool(tools.path(), QString::fromLatin1(tool),
                                                 kelvanta::test::log_run_to(log, tool) + "\nexec '" + real + "' \"$@\"")
                     .isEmpty());
    }
    QProcessEnvironment env = cli_environment();
    env.insert(QStringLiteral("KELVANTA_FFMPEG_DIR"), tools.path());
    const auto children = [&log] {
        return kelvanta::test::count_runs(log, "ffmpeg") + kelvanta::test::count_runs(log, "ffprobe");
    };
    // Both the folder and the runs depend on this list staying the same, as what counts as up to
    // date goes by the outputs it leads to. --json must stay in second place, because the third
    // run leaves it out by position.
    const QStringList args{QStringLiteral("convert"), QStringLiteral("--json"), QStringLiteral("--skip-existing"),
                           QStringLiteral("--copy-covers"), QStringLiteral("-d"), out, QStringLiteral("Music")};
    // Picks the JSON lines of one type, so that files, covers and the summary can be checked
    // apart, in whatever way they are interleaved.
    const auto rows = [](const CliRun &run, const QString &type) {
        QString bad;
        QList<QJsonObject> found;
        for (const QJsonObject &line : json_lines(run.out, &bad)) {
            if (line.value(QStringLiteral("type")).toString() == type)
                found << line;
        }
        return found;
    };
    // The tree under Music is mirrored without "Music" itself. The order is that of the walk:
    // "Disc 2" comes before "a.flac" because capitals sort before small letters, so c is the first
    // of the three.
    const QStringList outputs{QDir(out).filePath(QStringLiteral("Album/Disc 2/c.mp3")),
                              QDir(out).filePath(QStringLiteral("Album/a.mp3")),
                              QDir(out).filePath(QStringLiteral("Album/b.mp3"))};

    const CliRun first = run_cli(args, work.path(), env);
    QVERIFY2(first.exit_code == 0, qPrintable(first.err));
    QList<QJsonObject> files = rows(first, QStringLiteral("file"));
    QCOMPARE(files.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(files.at(i).value(QStringLiteral("success")).toBool(), qPrintable(first.out));
        QCOMPARE(files.at(i).value(QStringLiteral("output")).toString(), outputs.at(i));
        QCOMPARE(audio_stream_value(outputs.at(i), QStringLiteral("codec_name")), QStringLiteral("mp3"));
    }
    QList<QJsonObject> covers = rows(first, QStringLiteral("cover"));
    // The cover is copied once for its folder, though two songs lie in it.
    QCOMPARE(covers.size(), 1);
    QCOMPARE(covers.at(0).value(QStringLiteral("output")).toString(), QDir(out).filePath(QStringLiteral("Album/folder.JPG")));
    QVERIFY(covers.at(0).value(QStringLiteral("copied")).toBool());
    QVERIFY(QFileInfo::exists(QDir(out).filePath(QStringLiteral("Album/folder.JPG"))));
    // Disc 2 holds no picture of its own, and the one from the folder above is not passed down to
    // it.
    QVERIFY(!QFileInfo::exists(QDir(out).filePath(QStringLiteral("Album/Disc 2/folder.JPG"))));
    QCOMPARE(temporary_files(work.path()), QStringList());

    // Again over the unchanged folder: nothing to do, no child started.
    const int started = children();
    // Proves that the wrappers are the tools in use. If they were bypassed, the count would be 0
    // before and after, and the comparison below would hold for no reason.
    QVERIFY(started > 0);
    const CliRun second = run_cli(args, work.path(), env);
    QVERIFY2(second.exit_code == 0, qPrintable(second.err));
    files = rows(second, QStringLiteral("file"));
    QCOMPARE(files.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(files.at(i).value(QStringLiteral("up_to_date")).toBool());
        // A file left alone is not a success: the two flags stay apart, so that the totals can
        // tell work done from work not needed.
        QVERIFY(!files.at(i).value(QStringLiteral("success")).toBool());
        QCOMPARE(files.at(i).value(QStringLiteral("output")).toString(), outputs.at(i));
    }
    covers = rows(second, QStringLiteral("cover"));
    QCOMPARE(covers.size(), 1);
    QVERIFY(covers.at(0).value(QStringLiteral("up_to_date")).toBool());
    const QJsonObject summary = rows(second, QStringLiteral("summary")).value(0);
    // The summary has its own count for these files; skipped stays at 0, since that one stands for
    // files a cancelled run did not get to.
    QCOMPARE(summary.value(QStringLiteral("up_to_date")).toInt(), 3);
    QCOMPARE(summary.value(QStringLiteral("succeeded")).toInt(), 0);
    QCOMPARE(summary.value(QStringLiteral("failed")).toInt(), 0);
    QCOMPARE(summary.value(QStringLiteral("skipped")).toInt(), 0);
    // The count includes FFprobe, so the decision was made without opening any audio.
    QCOMPARE(children(), started);

    // A touched input is converted again; the others stay as they are.
    {
        QFile touched(music.filePath(QStringLiteral("Album/b.wav")));
        // Dated two seconds ahead, so that the input is newer than its output even where the file
        // system stores times coarsely.
        QVERIFY(touched.open(QIODevice::ReadWrite) &&
                touched.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
    }
    // mid(0, 1) keeps "convert" and mid(2) takes up after --json, so the run is otherwise the same
    // as before.
    const CliRun third = run_cli(args.mid(0, 1) + args.mid(2), work.path(), env);  // plain text this time
    QVERIFY2(third.exit_code == 0, qPrintable(third.err));
    QVERIFY(children() > started);
    const QStringList lines = third.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    // Each line names its input and output; only b.wav's differs from the skipped ones' wording.
    QVERIFY2(lines.at(0).endsWith(outputs.at(0)) && lines.at(1).endsWith(outputs.at(1)) &&
                 lines.at(2).endsWith(outputs.at(2)),
             qPrintable(third.out));
    // The words before the first colon say what was done with the file. They are compared with
    // each other and not with a fixed text: two lines alike for the files left alone, and a
    // different one for b.wav.
    QVERIFY2(lines.at(0).section(QLatin1Char(':'), 0, 0) == lines.at(1).section(QLatin1Char(':'), 0, 0) &&
                 lines.at(2).section(QLatin1Char(':'), 0, 0) != lines.at(0).section(QLatin1Char(':'), 0, 0),
             qPrintable(third.out));
    // The touched file replaced its own output. A copy such as "b (2).mp3", or a second cover,
    // would show up in this listing.
    QCOMPARE(entries(QDir(out).filePath(QStringLiteral("Album"))),
             (QStringList{QStringLiteral("Disc 2"), QStringLiteral("a.mp3"), QStringLiteral("b.mp3"),
                          QStringLiteral("folder.JPG")}));
}

// Plans a run whose names are built from tags. Two files are enough: one with tags that cannot be
// used in a path as they are, and one with no tags at all.
void CliTest::convert_dry_run_plans_names_from_tags_and_writes_nothing()
{
    QTemporaryDir work;
    const QDir music(work.filePath(QStringLiteral("Music")));
    QVERIFY(music.mkpath(QStringLiteral("rips")));
    // The slash in the artist would add a folder and the question mark is not allowed on some file
    // systems, so both have to be replaced. The track number is given with one digit to show the
    // padding.
    QVERIFY(!make_tagged_audio(music.filePath(QStringLiteral("rips")), QStringLiteral("t1.flac"), 0.3,
                               {{QStringLiteral("album"), QStringLiteral("Live?")},
                                {QStringLiteral("artist"), QStringLiteral("AC/DC")},
                                {QStringLiteral("track"), QStringLiteral("2")},
                                {QStringLiteral("title"), QStringLiteral("Intro")}})
                 .isEmpty());
    QVERIFY(QFile::copy(m_tone_a, music.filePath(QStringLiteral("rips/untagged.wav"))));
    const QString out = work.filePath(QStringLiteral("out"));
    QProcessEnvironment env = cli_environment();
    // No FFmpeg needed to plan.
    env.insert(QStringLiteral("KELVANTA_FFMPEG_DIR"), work.path());
    env.insert(QStringLiteral("PATH"), work.path());
    const CliRun run = run_cli({QStringLiteral("convert"), QStringLiteral("--dry-run"), QStringLiteral("--json"),
                                QStringLiteral("--pattern"), QStringLiteral("{artist}/{album}/{track:02} {title}"),
                                QStringLiteral("-f"), QStringLiteral("ogg"), QStringLiteral("-d"), out,
                                QStringLiteral("Music")},
                               work.path(), env);
    QVERIFY2(run.exit_code == 0, qPrintable(run.err));
    QString bad;
    const QList<QJsonObject> lines = json_lines(run.out, &bad);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
    // One plan line per file and the summary.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).value(QStringLiteral("type")).toString(), QStringLiteral("plan"));
    // Traced through the pattern: AC/DC becomes AC_DC, "Live?" becomes "Live_", and track 2 with
    // the format :02 becomes 02. The folder rips does not appear, since the pattern alone decides
    // where the file goes.
    QCOMPARE(lines.at(0).value(QStringLiteral("output")).toString(), QDir(out).filePath(QStringLiteral("AC_DC/Live_/02 Intro.ogg")));
    // Without tags the folders get fixed names and the title falls back on the file's own. The
    // missing track number leaves neither a zero nor the space that followed it in the pattern.
    QCOMPARE(lines.at(1).value(QStringLiteral("output")).toString(),
             QDir(out).filePath(QStringLiteral("Unknown artist/Unknown album/untagged.ogg")));
    QVERIFY(!lines.at(1).value(QStringLiteral("up_to_date")).toBool());
    QCOMPARE(lines.at(2).value(QStringLiteral("to_convert")).toInt(), 2);
    QVERIFY(lines.at(2).value(QStringLiteral("dry_run")).toBool());
    // Not even the output folder may be created by a plan.
    QVERIFY(!QFileInfo::exists(out));
}

void CliTest::convert_dry_run_prints_each_row_in_walk_order()
{
    // Files right in a folder come before and after one of its sub-folders;
    // each row is printed where the walk meets its file, a folder's cover
    // right after the first file that needs it.
    QTemporaryDir work;
    const QDir music(work.filePath(QStringLiteral("Music")));
    QVERIFY(music.mkpath(QStringLiteral("b")));
    // All are empty files, as names are enough here. The letters are chosen so that the sub-folder
    // b falls between a.wav and d.ogg: a walk that took files or folders first would give another
    // order.
    for (const char *name : {"a.wav", "b/c.flac", "d.ogg", "cover.jpg"}) {
        QFile file(music.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));  // a dry run never reads the audio
    }
    const QString out = work.filePath(QStringLiteral("out"));
    const CliRun run = run_cli({QStringLiteral("convert"), QStringLiteral("--dry-run"), QStringLiteral("--json"),
                                QStringLiteral("--copy-covers"), QStringLiteral("-d"), out, QStringLiteral("Music")},
                               work.path());
    QVERIFY2(run.exit_code == 0, qPrintable(run.err));
    QString bad;
    QStringList rows;
    for (const QJsonObject &line : json_lines(run.out, &bad)) {
        const QString type = line.value(QStringLiteral("type")).toString();
        // The summary has no input or output, so it is left out of the rows to compare.
        if (type == QLatin1String("summary"))
            continue;
        // The three values are filled in by one call, so a percent sign in a path would not be
        // taken for another marker. Paths are made relative to the work folder, whose name changes
        // from run to run.
        rows << QStringLiteral("%1 %2 → %3")
                    .arg(type, QDir(work.path()).relativeFilePath(line.value(QStringLiteral("input")).toString()),
                         QDir(work.path()).relativeFilePath(line.value(QStringLiteral("output")).toString()));
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
    // The cover follows a.wav, the first file of its folder, and is not planned again for d.ogg
    // from the same one. The folder b has no picture, so c.flac brings no cover row.
    QCOMPARE(rows, (QStringList{QStringLiteral("plan Music/a.wav → out/a.mp3"),
                                QStringLiteral("plan_cover Music/cover.jpg → out/cover.jpg"),
                                QStringLiteral("plan Music/b/c.flac → out/b/c.mp3"),
                                QStringLiteral("plan Music/d.ogg → out/d.mp3")}));
    // The very order the folder walk gives.
    QStringList walked;
    // Calls the program's own walk directly. The list above pins the order for this tree; this
    // ties the command line to the walk, so that the two cannot drift apart.
    for (const kelvanta::SourceFile &file : kelvanta::scan_inputs({music.path()}).files)
        walked << QStringLiteral("plan ") + QDir(work.path()).relativeFilePath(file.path);
    QStringList planned;
    for (const QString &row : std::as_const(rows)) {
        // The space after "plan" matters: without it, the plan_cover rows would be taken in too,
        // and they have no counterpart among the walked files.
        if (row.startsWith(QLatin1String("plan ")))
            planned << row.section(QStringLiteral(" → "), 0, 0);
    }
    QCOMPARE(planned, walked);
    QVERIFY(!QFileInfo::exists(out));
}

// Names in Latin-1 (from old archives and FAT cards) are not UTF-8. They are
// read, tagged in place and walked as the files they are; outputs take the
// name as it reads ("café") and a rerun finds them again.
void CliTest::names_that_are_not_text_are_read_written_and_walked()
{
    QTemporaryDir work;
    // From here on, paths are put together as bytes. A QString could not hold these names without
    // changing them.
    const QByteArray root = QFile::encodeName(work.path());
    // The single byte E9 is "é" in Latin-1 and not valid UTF-8 on its own. The character after the
    // escape has to be one that is not a hexadecimal digit, as the dot is here; a letter from a to
    // f would be read as part of the number.
    const QByteArray source = root + "/caf\xE9.wav";
    const QByteArray folder = root + "/d\xE9";
    const QByteArray inner = folder + "/b\xE9.wav";
    // Declared after work, so it runs before the temporary folder is removed, and it also runs
    // when a failed check leaves the test early. The entries of the inner folder go first, since
    // rmdir only removes an empty one.
    const auto remove_raw = qScopeGuard([&] {
        // QTemporaryDir cannot spell these names to remove them.
        for (const QByteArray &name : raw_entries(folder))
            ::unlink(QByteArray(folder + '/' + name).constData());
        ::rmdir(folder.constData());
        ::unlink(source.constData());
    });
    // The files are copied under plain names with Qt and then renamed by the system call, which
    // takes the bytes as they are. The same is done for the file in the sub-folder.
    QVERIFY(QFile::copy(m_tone_a, work.filePath(QStringLiteral("a.wav"))));
    QCOMPARE(::rename(QByteArray(root + "/a.wav").constData(), source.constData()), 0);
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QVERIFY(QFile::copy(m_tone_b, work.filePath(QStringLiteral("b.wav"))));
    QCOMPARE(::rename(QByteArray(root + "/b.wav").constData(), inner.constData()), 0);
    const QByteArray source_bytes = raw_file(source);
    // raw_file gives an empty result for a file it cannot open, and two such results would be
    // equal; this makes sure that the comparisons below have something to compare.
    QVERIFY(!source_bytes.isEmpty());

    // Named on the command line.
    const CliRun converted = run_cli_bytes({"convert", "-f", "mp3", source}, work.path());
    QVERIFY2(converted.exit_code == 0, qPrintable(converted.out + converted.err));
    // The output's name is proper UTF-8, the text the bytes stand for when read as Latin-1. It is
    // therefore an ordinary name, which Qt can find.
    const QString output = work.filePath(QStringLiteral("café.mp3"));
    QVERIFY2(QFileInfo::exists(output), qPrintable(converted.out));
    QVERIFY(std::abs(probe_duration(output) - 2.0) < 0.1);
    QCOMPARE(raw_file(source), source_bytes);
    // Messages name the file where it is, never the stand-in nor U+FFFD.
    QCOMPARE(converted.out.trimmed(), QStringLiteral("Done: ") + work.filePath(QStringLiteral("café.wav")) +
                                          QStringLiteral(" → ") + output);
    QVERIFY2(!converted.err.contains(QStringLiteral("kelvanta-names")) && !converted.err.contains(QChar(0xFFFD)),
             qPrintable(converted.err));

    // A rerun with overwrite replaces its own output instead of adding a copy.
    const CliRun again = run_cli_bytes({"convert", "-f", "mp3", "-y", source}, work.path());
    QVERIFY2(again.exit_code == 0, qPrintable(again.out + again.err));
    // Listed as bytes, the two names that both read "café" are told apart: C3 A9 is the UTF-8
    // output and E9 the original. A second output would add an entry.
    QCOMPARE(raw_entries(root), (QList<QByteArray>{"caf\xC3\xA9.mp3", "caf\xE9.wav", "d\xE9"}));

    // A tag write in place changes that file, under its own name.
    const CliRun tagged = run_cli_bytes({"tags", "write", source, "--title", "Hola"}, work.path());
    QVERIFY2(tagged.exit_code == 0, qPrintable(tagged.out + tagged.err));
    // The same three entries as before. A write that went through a temporary file and put it back
    // under the readable name would leave an extra "café.wav" here.
    QCOMPARE(raw_entries(root), (QList<QByteArray>{"caf\xC3\xA9.mp3", "caf\xE9.wav", "d\xE9"}));
    // The list of names alone would also fit a write that did nothing, so the content has to have
    // changed.
    QVERIFY(raw_file(source) != source_bytes);
    const CliRun read = run_cli_bytes({"tags", "read", "--json", source}, work.path());
    QVERIFY2(read.exit_code == 0 && read.out.contains(QStringLiteral("\"Hola\"")), qPrintable(read.out + read.err));

    // A walk finds both, mirrors the folder under the name it reads as, and
    // its rerun has nothing left to do.
    const QString out = work.filePath(QStringLiteral("out"));
    // The folder's own path is plain text, so the ordinary run_cli will do; the odd names are met
    // by the program during its walk. The output folder lies inside the walked one and must not be
    // taken for input on the rerun.
    const QStringList walk{QStringLiteral("convert"), QStringLiteral("-f"), QStringLiteral("opus"),
                           QStringLiteral("-d"),      out,                  QStringLiteral("--skip-existing"),
                           work.path()};
    const CliRun walked = run_cli(walk, work.path());
    QVERIFY2(walked.exit_code == 0, qPrintable(walked.out + walked.err));
    // Both the folder and the file inside it take the names they read as: the bytes d E9 become
    // "dé", and b E9 becomes "bé".
    for (const QString &name : {QStringLiteral("café.opus"), QStringLiteral("dé/bé.opus")})
        QVERIFY2(QFileInfo::exists(out + QLatin1Char('/') + name), qPrintable(walked.out));
    const CliRun rerun = run_cli(walk, work.path());
    QVERIFY2(rerun.exit_code == 0, qPrintable(rerun.out + rerun.err));
    // Without a "Done:" line nothing was converted again, so the rerun matched each source with
    // the output whose name is spelled differently on disk.
    QVERIFY2(!rerun.out.contains(QStringLiteral("Done:")), qPrintable(rerun.out));
}

// A main function with QCoreApplication alone, so the tests also run where there is no display.
// The include below it is needed because CliTest, with its Q_OBJECT, is declared in a source file
// and not in a header.
QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
