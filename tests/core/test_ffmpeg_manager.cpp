// Discovery half of FFmpegManager: finding the tools, reading the build's
// version, configuration, encoders and formats, and the capture runner.
#include "core/audio/encoders.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "support/fake_tools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace kelvanta;
using namespace kelvanta::test;

Q_DECLARE_METATYPE(QList<kelvanta::AudioFormat>)

namespace {

const QString kCategory = QStringLiteral("kelvanta.audio.ffmpeg");

// Environment variables hold bytes, so paths are turned into the 8-bit form used for file names.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool make_file(const QString &path)
{
    // Creates missing parent folders, so callers can name a deep path at once. The new file holds
    // one byte and is not executable, which the search and runner tests make use of.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

QString format_names(const QList<AudioFormat> &formats)
{
    // Keeps the order of the list, so comparisons against text such as "wav,flac" check the order
    // too.
    QStringList names;
    for (AudioFormat format : formats)
        names.append(audio_format_value(format));
    return names.join(QLatin1Char(','));
}

// Runs the installed ffmpeg directly, for the values detection must find.
QString installed_ffmpeg_stdout(const QStringList &args)
{
    QProcess process;
    // If the program is missing or fails to start, the result is an empty string. The caller
    // checks beforehand that ffmpeg is installed.
    process.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Except for the first test, which reads the installed FFmpeg, the tests work on shell scripts,
// plain files or literal text. Each makes its own temporary folder, and changes to the environment
// last only as long as the scoped objects in a test.
class FFmpegManagerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void detection_reads_the_installed_ffmpeg();
    void construction_runs_nothing_and_detection_happens_once();
    void first_access_from_two_threads_detects_once();
    void handed_over_record_stands_for_a_detection_once();

    void find_executable_follows_the_search_order();
    void package_tree_walk_takes_the_first_folder_reached();
    void nothing_found_leaves_wav_and_flac();
    void ffprobe_missing_makes_ffmpeg_unavailable_too();

    void version_output_is_read_data();
    void version_output_is_read();
    void failed_version_query_still_runs_the_other_queries();
    void available_formats_follow_the_encoders_data();
    void available_formats_follow_the_encoders();

    void parse_encoders_data();
    void parse_encoders();
    void parse_formats_data();
    void parse_formats();

    void capture_runner_returns_status_and_raw_text();
    void capture_runner_reports_missing_executable();
    void capture_runner_kills_a_hanging_child();
    void capture_runner_drains_large_output_on_both_streams();
};

void FFmpegManagerTest::detection_reads_the_installed_ffmpeg()
{
    ScopedEnv dir("KELVANTA_FFMPEG_DIR", std::nullopt);
    const QString expected_path = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QVERIFY2(!expected_path.isEmpty(), "ffmpeg must be installed for this test");
    const QString first_line = installed_ffmpeg_stdout({QStringLiteral("-version")}).section(QLatin1Char('\n'), 0, 0);
    const QString expected_version = first_line.section(QLatin1Char(' '), 2, 2);

    // Must exist before the first access to the manager, since it is that access which detects and
    // logs.
    LogCapture log;
    FFmpegManager manager;
    // A reference into the manager, valid only while `manager` lives.
    const FFmpegInfo &info = manager.info();
    QVERIFY(info.available);
    QCOMPARE(info.ffmpeg_path, expected_path);
    QCOMPARE(info.ffprobe_path, QStandardPaths::findExecutable(QStringLiteral("ffprobe")));
    QCOMPARE(info.version, expected_version);
    // This and the next check ask something of the machine: the installed build must be a GPL one
    // with libmp3lame.
    QVERIFY(info.is_gpl);
    QVERIFY2(info.libraries.contains(QStringLiteral("mp3lame")), qPrintable(info.libraries.join(u' ')));
    QVERIFY(info.build_config.startsWith(QStringLiteral("--")));

    // The order is fixed by available_audio_formats(), not by the order in which FFmpeg lists its
    // encoders.
    QCOMPARE(format_names(available_audio_formats(manager.info())), QStringLiteral("mp3,wav,flac,aac,m4a,ogg,opus"));
    QVERIFY(manager.has_codec(QStringLiteral("libmp3lame")));
    // Names are compared whole and with case, so neither a different spelling nor the beginning of
    // a name is a hit.
    QVERIFY(!manager.has_codec(QStringLiteral("LIBMP3LAME")));
    QVERIFY(!manager.has_codec(QStringLiteral("libmp3")));
    QVERIFY(manager.has_format(QStringLiteral("m4a")));  // one of several names on the mov line
    QVERIFY(manager.has_format(QStringLiteral("wav")));

    // The real listing, parsed: the entry for flac carries its description,
    // and every encoder the tool lists after its legend is present, in order.
    const QString listing = installed_ffmpeg_stdout({QStringLiteral("-encoders"), QStringLiteral("-hide_banner")});
    // Section 1 is everything after the dashed line that ends the legend, which leaves one row for
    // each encoder.
    const QStringList rows = listing.section(QStringLiteral("------\n"), 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList listed;
    // A row like " A....D flac    FLAC (Free ...)" becomes "A....D flac FLAC (Free ...)" once
    // simplified, and field 1 is "flac".
    for (const QString &row : rows)
        listed.append(row.simplified().section(QLatin1Char(' '), 1, 1));
    QStringList parsed;
    for (const CapabilityEntry &entry : info.codecs) {
        // The parser goes by the shape of a line, so legend lines such as " V..... = Video" come
        // out as entries named "=". They are dropped here because `listed` starts after the
        // legend.
        if (entry.name != QLatin1String("=") && !entry.name.startsWith(QLatin1Char('-')))
            parsed.append(entry.name);
    }
    // Without a lower bound, two empty lists would compare equal and prove nothing.
    QVERIFY(listed.size() > 50);
    QCOMPARE(parsed, listed);
    const auto flac = std::find_if(info.codecs.cbegin(), info.codecs.cend(),
                                   [](const CapabilityEntry &e) { return e.name == QLatin1String("flac"); });
    QVERIFY(flac != info.codecs.cend());
    QCOMPARE(flac->description, QStringLiteral("FLAC (Free Lossless Audio Codec)"));

    // Compares the whole list, so a second detection or an extra info message would fail here as
    // well.
    QCOMPARE(log.messages(kCategory, QtInfoMsg),
             QStringList{QStringLiteral("FFmpeg detected: %1 at %2").arg(expected_version, expected_path)});
}

void FFmpegManagerTest::construction_runs_nothing_and_detection_happens_once()
{
    QTemporaryDir dir;
    // A tool that counts its own runs.
    FakeFfmpeg behaviour;
    behaviour.version_output = "ffmpeg version 1.0\n";
    // Called for the ffmpeg.version file it leaves in the folder; its script is replaced below,
    // and the new script prints that file.
    QVERIFY(!write_fake_ffmpeg(dir.path(), behaviour).isEmpty());
    QVERIFY(!write_fake_ffprobe(dir.path()).isEmpty());
    // The same file as "$(dirname "$0")/runs" in the script, where each run adds one line.
    const QString counter = dir.filePath(QStringLiteral("runs"));
    QVERIFY(!write_fake_tool(dir.path(), QStringLiteral("ffmpeg"),
                             "echo run >> \"$(dirname \"$0\")/runs\"\n"
                             "case \"$1\" in -version) cat \"$(dirname \"$0\")/ffmpeg.version\";; esac\nexit 0")
                 .isEmpty());

    ScopedToolFolder tools(dir.path());
    FFmpegManager manager;
    // Has to be checked before available(), which is the first access and starts the detection.
    QVERIFY2(!QFile::exists(counter), "construction must not run a tool");
    QVERIFY(manager.available());
    // Kept as an address: the check further down wants the very same object, not just an equal
    // record.
    const FFmpegInfo *first = &manager.info();
    QCOMPARE(manager.ffmpeg_path(), dir.filePath(QStringLiteral("ffmpeg")));
    QCOMPARE(manager.info().version, QStringLiteral("1.0"));
    QCOMPARE(&manager.info(), first);
    QFile runs(counter);
    QVERIFY(runs.open(QIODevice::ReadOnly));
    QCOMPARE(runs.readAll().count('\n'), 3);  // version, encoders, formats; FFprobe is never run
}

void FFmpegManagerTest::first_access_from_two_threads_detects_once()
{
    QTemporaryDir dir;
    QVERIFY(!write_fake_ffprobe(dir.path()).isEmpty());
    // The pause of 0.2 seconds in each run keeps the first detection busy long enough for the
    // other thread to ask in the meantime.
    QVERIFY(!write_fake_tool(dir.path(), QStringLiteral("ffmpeg"),
                             "echo run >> \"$(dirname \"$0\")/runs\"\nsleep 0.2\n"
                             "case \"$1\" in -version) echo 'ffmpeg version 2.0';; esac\nexit 0")
                 .isEmpty());
    ScopedToolFolder tools(dir.path());
    FFmpegManager manager;
    QString seen_by_thread;
    // Either thread may come first. Whichever is second has to wait for the finished record, not
    // see an empty one.
    std::thread other([&] { seen_by_thread = manager.info().version; });
    const QString seen_here = manager.info().version;
    // seen_by_thread is written by the other thread and may be read only after the join.
    other.join();
    QCOMPARE(seen_here, QStringLiteral("2.0"));
    QCOMPARE(seen_by_thread, QStringLiteral("2.0"));
    QFile runs(dir.filePath(QStringLiteral("runs")));
    QVERIFY(runs.open(QIODevice::ReadOnly));
    // Three lines are one detection; two detections side by side would have left six.
    QCOMPARE(runs.readAll().count('\n'), 3);
}

void FFmpegManagerTest::handed_over_record_stands_for_a_detection_once()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("runs.log"));
    FakeFfmpeg behaviour;
    behaviour.prologue = log_run_to(log, "ffmpeg");
    QVERIFY(!write_fake_ffmpeg(dir.path(), behaviour).isEmpty());
    QVERIFY(!write_fake_ffprobe(dir.path()).isEmpty());
    ScopedToolFolder tools(dir.path());

    // The paths name no real files and are still reported as they are, since a record handed over
    // is not checked against the disk.
    const FFmpegInfo given{.available = true,
                           .ffmpeg_path = QStringLiteral("/given/ffmpeg"),
                           .ffprobe_path = QStringLiteral("/given/ffprobe"),
                           .version = QStringLiteral("given"),
                           .codecs = {{.name = QStringLiteral("aac")}, {.name = QStringLiteral("libopus")}}};
    FFmpegManager manager;
    // Has to come before the first access. It returns true only if the manager had no record yet.
    QVERIFY(manager.set_detected(given));
    QVERIFY(manager.available());
    QCOMPARE(manager.ffmpeg_path(), QStringLiteral("/given/ffmpeg"));
    // wav and flac need no encoder from the record, aac opens both aac and m4a, and libopus opens
    // opus. Without libmp3lame and a vorbis encoder, mp3 and ogg are absent.
    QCOMPARE(format_names(available_audio_formats(manager.info())), QStringLiteral("wav,flac,aac,m4a,opus"));
    QCOMPARE(count_runs(log, "ffmpeg"), 0);
    // The first record stays.
    QVERIFY(!manager.set_detected(FFmpegInfo{.version = QStringLiteral("later")}));
    QCOMPARE(manager.info().version, QStringLiteral("given"));

    // A manager that has detected keeps its own record.
    FFmpegManager detected;
    QCOMPARE(detected.info().version, QStringLiteral("9.9-fake"));
    QCOMPARE(count_runs(log, "ffmpeg"), 3);
    // A detected record blocks a later one just as a handed-over one does.
    QVERIFY(!detected.set_detected(given));
    QCOMPARE(detected.info().version, QStringLiteral("9.9-fake"));
    QCOMPARE(count_runs(log, "ffmpeg"), 3);
}

void FFmpegManagerTest::find_executable_follows_the_search_order()
{
    QTemporaryDir root;
    const QString tool_dir = root.filePath(QStringLiteral("tooldir"));
    const QString path_dir = root.filePath(QStringLiteral("pathdir"));
    const QString local = root.filePath(QStringLiteral("local"));
    QVERIFY(QDir().mkpath(tool_dir));
    QVERIFY(QDir().mkpath(path_dir));
    // Made as an executable script, unlike the files from make_file(), because a search through
    // PATH accepts only executable files.
    const QString on_path = write_fake_tool(path_dir, QStringLiteral("ffmpeg"), "exit 0");
    // The package tree holds Windows programs, so the search for "ffmpeg" has to look for
    // "ffmpeg.exe" there.
    const QString in_packages = local + QStringLiteral("/Microsoft/WinGet/Packages/Gyan.FFmpeg/bin/ffmpeg.exe");
    QVERIFY(make_file(in_packages));

    // These three stay set for the whole test. Later ones of the same name cover them and give the
    // earlier value back when their scope ends.
    ScopedEnv dir_env("KELVANTA_FFMPEG_DIR", native(tool_dir));
    ScopedEnv path_env("PATH", native(path_dir));
    ScopedEnv local_env("LOCALAPPDATA", native(local));

    // The tool folder lacks the program: the search goes on with PATH.
    QCOMPARE(FFmpegManager::_find_executable(QStringLiteral("ffmpeg")), on_path);

    // A folder of the same name, or a file there that is no regular file,
    // is no hit either.
    QVERIFY(QDir().mkpath(tool_dir + QStringLiteral("/ffprobe")));
    // chopped(10) cuts off "ffmpeg.exe", which has ten characters, and leaves the folder with its
    // final slash. PATH has no ffprobe, so this file is the only one left to find.
    QVERIFY(make_file(in_packages.chopped(10) + QStringLiteral("ffprobe.exe")));
    QCOMPARE(FFmpegManager::_find_executable(QStringLiteral("ffprobe")),
             in_packages.chopped(10) + QStringLiteral("ffprobe.exe"));

    // The tool folder is tried first; its file need not be executable.
    QVERIFY(make_file(tool_dir + QStringLiteral("/ffmpeg")));
    // The same name is still on PATH, so this hit proves the order and not just that the file can
    // be found.
    QCOMPARE(FFmpegManager::_find_executable(QStringLiteral("ffmpeg")), tool_dir + QStringLiteral("/ffmpeg"));

    // An empty tool folder setting is ignored.
    {
        // The variable is set but empty here, which is a different case from std::nullopt, where
        // it is not set at all. The file in the tool folder still exists and must no longer be
        // found.
        ScopedEnv empty_dir("KELVANTA_FFMPEG_DIR", QByteArray());
        QCOMPARE(FFmpegManager::_find_executable(QStringLiteral("ffmpeg")), on_path);
    }

    // Without PATH hits the Windows install folders come next, then the
    // package tree. Those folders are no absolute paths elsewhere: a copy
    // under the working folder must not be taken.
    ScopedEnv no_dir("KELVANTA_FFMPEG_DIR", std::nullopt);
    // The folder "nothing" is never created, so PATH offers no hit.
    ScopedEnv empty_path("PATH", native(root.filePath(QStringLiteral("nothing"))));
    const QString previous_cwd = QDir::currentPath();
    // From this working folder the relative path "C:/ffmpeg/bin/ffmpeg.exe" would lead to the file
    // made below, so a search that took it as relative would be caught.
    QVERIFY(QDir::setCurrent(root.path()));
    QVERIFY(make_file(root.filePath(QStringLiteral("C:/ffmpeg/bin/ffmpeg.exe"))));
    const QString found = FFmpegManager::_find_executable(QStringLiteral("ffmpeg"));
    // The working folder is restored before the result is compared, because a failing QCOMPARE
    // leaves the function at once and later tests would run in a folder that is then deleted.
    QVERIFY(QDir::setCurrent(previous_cwd));
    QCOMPARE(found, in_packages);
}

void FFmpegManagerTest::package_tree_walk_takes_the_first_folder_reached()
{
    QTemporaryDir root;
    const QString packages = root.filePath(QStringLiteral("Microsoft/WinGet/Packages"));
    // A package folder's own files are examined before its subfolders, and
    // the name must match exactly.
    QVERIFY(make_file(packages + QStringLiteral("/one/deeper/ffmpeg.exe")));
    // This file and the .bak one lie directly in "one" but must not match, so the hit for that
    // package is the file in "one/deeper".
    QVERIFY(make_file(packages + QStringLiteral("/one/FFMPEG.EXE")));
    QVERIFY(make_file(packages + QStringLiteral("/one/ffmpeg.exe.bak")));
    QVERIFY(make_file(packages + QStringLiteral("/two/ffmpeg.exe")));
    QVERIFY(make_file(packages + QStringLiteral("/three/bin/ffmpeg.exe")));

    ScopedEnv no_dir("KELVANTA_FFMPEG_DIR", std::nullopt);
    ScopedEnv empty_path("PATH", native(root.filePath(QStringLiteral("nothing"))));
    ScopedEnv local("LOCALAPPDATA", native(root.path()));

    // Sibling package folders are entered in the order the file system lists them.
    const QStringList order = QDir(packages).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    // With all three packages present, whichever the file system lists first has a hit to offer.
    QCOMPARE(order.size(), 3);
    // The hit expected for each package if it is entered first. A package is searched to the
    // bottom before the next one: with "one" first the result is one/deeper/ffmpeg.exe, although
    // two/ffmpeg.exe lies less deep.
    const QHash<QString, QString> hit_in{{QStringLiteral("one"), QStringLiteral("one/deeper")},
                                         {QStringLiteral("two"), QStringLiteral("two")},
                                         {QStringLiteral("three"), QStringLiteral("three/bin")}};
    QCOMPARE(FFmpegManager::_find_executable(QStringLiteral("ffmpeg")),
             packages + QLatin1Char('/') + hit_in.value(order.first()) + QStringLiteral("/ffmpeg.exe"));

    // A LOCALAPPDATA without the package folder yields nothing.
    ScopedEnv elsewhere("LOCALAPPDATA", native(packages));
    // There are ffmpeg.exe files below this folder, but no Microsoft/WinGet/Packages in it. The
    // walk starts from that fixed subfolder and does not search all of LOCALAPPDATA.
    QCOMPARE(FFmpegManager::_find_executable(QStringLiteral("ffmpeg")), QString());
}

void FFmpegManagerTest::nothing_found_leaves_wav_and_flac()
{
    QTemporaryDir empty;
    // Has to be in place before the first access, or an installed FFmpeg could be found and the
    // test would depend on the machine.
    ScopedToolFolder tools(empty.path());
    LogCapture log;
    FFmpegManager manager;
    QVERIFY(!manager.available());
    QCOMPARE(manager.ffmpeg_path(), QString());
    // These two formats are offered even without FFmpeg, so the list is never empty.
    QCOMPARE(format_names(available_audio_formats(manager.info())), QStringLiteral("wav,flac"));
    QCOMPARE(log.messages(kCategory, QtWarningMsg), QStringList{QStringLiteral("FFmpeg or FFprobe not found in PATH")});
}

void FFmpegManagerTest::ffprobe_missing_makes_ffmpeg_unavailable_too()
{
    QTemporaryDir dir;
    // Only ffmpeg is written; the folder has no ffprobe.
    QVERIFY(!write_fake_ffmpeg(dir.path()).isEmpty());
    ScopedToolFolder tools(dir.path());
    LogCapture log;
    FFmpegManager manager;
    QVERIFY(!manager.available());
    // The path stays empty although ffmpeg itself was there. Either both tools are reported or
    // neither.
    QCOMPARE(manager.ffmpeg_path(), QString());
    QCOMPARE(manager.ffprobe_path(), QString());
    // With a tool missing the queries are not run, so there are no encoders to report even from a
    // working ffmpeg.
    QVERIFY(manager.info().codecs.isEmpty());
    QCOMPARE(log.messages(kCategory, QtWarningMsg), QStringList{QStringLiteral("FFmpeg or FFprobe not found in PATH")});
    QVERIFY(log.messages(kCategory, QtInfoMsg).isEmpty());

    // The runners refuse at once; a pending cancel request stays.
    manager.cancel();
    const CommandResult run = manager.run_ffmpeg({QStringLiteral("-version")});
    // -1 marks a run that did not take place; the reason is given in stderr_text.
    QCOMPARE(run.returncode, -1);
    QCOMPARE(run.stdout_text, QString());
    QCOMPARE(run.stderr_text, QStringLiteral("FFmpeg not available"));
    QVERIFY(manager.is_cancelled());
    const CommandResult probe = manager.run_ffprobe({QStringLiteral("-version")});
    QCOMPARE(probe.returncode, -1);
    QCOMPARE(probe.stderr_text, QStringLiteral("FFprobe not available"));
    // The JSON runner has no status to return, so an empty object is its sign of failure.
    QVERIFY(manager.run_ffprobe_json({QStringLiteral("x")}).isEmpty());
}

void FFmpegManagerTest::version_output_is_read_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build_config");
    QTest::addColumn<bool>("gpl");
    QTest::addColumn<bool>("version3");
    QTest::addColumn<bool>("nonfree");
    QTest::addColumn<QStringList>("libraries");

    QTest::newRow("gpl and two libraries")
        << QByteArray("ffmpeg version 6.1-x Copyright\nconfiguration: --enable-gpl --enable-libmp3lame --enable-libopus\n")
        << "6.1-x" << "--enable-gpl --enable-libmp3lame --enable-libopus" << true << false << false
        << QStringList{QStringLiteral("mp3lame"), QStringLiteral("opus")};
    // The white space after "configuration:" may include the line end, so the match runs on into
    // the next line, and the --enable-libx found there counts as library x.
    QTest::newRow("empty configuration takes the next line")
        << QByteArray("ffmpeg version 5.0\nconfiguration:\nlibavutil 57.1 --enable-libx\n") << "5.0"
        << "libavutil 57.1 --enable-libx" << false << false << false << QStringList{QStringLiteral("x")};
    // gpl is true because "--enable-gplv3" contains "--enable-gpl". A library named twice is
    // listed twice, and the white space around the configuration is cut off.
    QTest::newRow("version3, nonfree and a repeated library")
        << QByteArray("ffmpeg version N-1\n  configuration:   --enable-version3 --enable-nonfree --enable-libx264 "
                      "--enable-libx264 --enable-gplv3  \nnext\n")
        << "N-1" << "--enable-version3 --enable-nonfree --enable-libx264 --enable-libx264 --enable-gplv3" << true
        << true << true << QStringList{QStringLiteral("x264"), QStringLiteral("x264")};
    QTest::newRow("no configuration line") << QByteArray("ffmpeg version 4.4\nbuilt with gcc\n") << "4.4" << ""
                                           << false << false << false << QStringList{};
    // The version is looked for only at the start of the output, so the right text on line two is
    // not taken.
    QTest::newRow("version only on the first line")
        << QByteArray("Copyright notice\nffmpeg version 7.0\n") << "" << "" << false << false << false
        << QStringList{};
    // The carriage return must not end up in the version or the configuration.
    QTest::newRow("carriage returns are line ends")
        << QByteArray("ffmpeg version 6.0\r\nconfiguration: --enable-gpl\r\n") << "6.0" << "--enable-gpl" << true
        << false << false << QStringList{};
    QTest::newRow("empty output") << QByteArray() << "" << "" << false << false << false << QStringList{};
    // The byte 0xfe becomes U+FFFD, which cannot be part of a library name. Nothing then follows
    // "--enable-lib" and the list stays empty. The letter a is written as \x61 because "\xfea"
    // would be read as one escape.
    QTest::newRow("invalid UTF-8 becomes U+FFFD")
        << QByteArray("ffmpeg version 5.\xff\nconfiguration: --enable-lib\xfe\x61\n") << QStringLiteral("5.\uFFFD")
        << QStringLiteral("--enable-lib\uFFFDa") << false << false << false << QStringList{};
}

void FFmpegManagerTest::version_output_is_read()
{
    // Only the input is fetched here; QTEST fetches the expected values from the columns named in
    // its second argument.
    QFETCH(QByteArray, output);
    QTemporaryDir dir;
    FakeFfmpeg behaviour;
    behaviour.version_output = output;
    QVERIFY(!write_fake_ffmpeg(dir.path(), behaviour).isEmpty());
    QVERIFY(!write_fake_ffprobe(dir.path()).isEmpty());
    ScopedToolFolder tools(dir.path());

    FFmpegManager manager;
    const FFmpegInfo &info = manager.info();
    // Holds for the empty output as well: the exit status of the version query decides, not what
    // it printed.
    QVERIFY(info.available);
    QTEST(info.version, "version");
    QTEST(info.build_config, "build_config");
    QTEST(info.is_gpl, "gpl");
    QTEST(info.is_version3, "version3");
    QTEST(info.is_nonfree, "nonfree");
    QTEST(info.libraries, "libraries");
}

void FFmpegManagerTest::failed_version_query_still_runs_the_other_queries()
{
    QTemporaryDir dir;
    FakeFfmpeg behaviour;
    // The version query fails while the two listings keep their normal answers.
    behaviour.version_exit = 1;
    const QString ffmpeg = write_fake_ffmpeg(dir.path(), behaviour);
    QVERIFY(!write_fake_ffprobe(dir.path()).isEmpty());
    ScopedToolFolder tools(dir.path());

    LogCapture log;
    FFmpegManager manager;
    const FFmpegInfo &info = manager.info();
    QVERIFY(!info.available);
    QCOMPARE(info.version, QString());
    QCOMPARE(info.build_config, QString());
    QVERIFY(info.libraries.isEmpty());
    // Unlike a missing tool, a failed query leaves the path in the record, so a caller must look
    // at `available` and not at the path.
    QCOMPARE(info.ffmpeg_path, ffmpeg);
    QVERIFY(manager.has_codec(QStringLiteral("libopus")));
    QVERIFY(manager.has_format(QStringLiteral("mp4")));
    // The empty version leaves two spaces between the colon and "at".
    QCOMPARE(log.messages(kCategory, QtInfoMsg), QStringList{QStringLiteral("FFmpeg detected:  at ") + ffmpeg});
    // The runner goes by `available`, so it refuses although the path is known and the file
    // exists.
    QCOMPARE(manager.run_ffmpeg({}).stderr_text, QStringLiteral("FFmpeg not available"));
}

void FFmpegManagerTest::available_formats_follow_the_encoders_data()
{
    QTest::addColumn<QByteArray>("encoders");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QString>("formats");

    QTest::newRow("all encoders") << FakeFfmpeg::default_encoders_output() << 0
                                  << "mp3,wav,flac,aac,m4a,ogg,opus";
    // aac opens aac and m4a, and libmp3lame opens mp3. ogg and opus drop out because nothing in
    // the list can encode them.
    QTest::newRow("no vorbis, no opus")
        << QByteArray(" A..... aac   AAC\n A....D libmp3lame  MP3\n A....D pcm_s16le PCM\n") << 0
        << "mp3,wav,flac,aac,m4a";
    QTest::newRow("only opus, listed with a carriage return") << QByteArray(" A..... libopus  Opus\r\n") << 0
                                                              << "wav,flac,opus";
    // The listing is printed in full but the exit status is 1, so its text is not used.
    QTest::newRow("listing query failed") << FakeFfmpeg::default_encoders_output() << 1 << "wav,flac";
    // The last row has four flag characters where six are needed, so its "aac" does not count.
    QTest::newRow("garbage listing") << QByteArray("\x01\xff\xfe garbage\n\n   \n A...  aac short flags\n") << 0
                                     << "wav,flac";
}

void FFmpegManagerTest::available_formats_follow_the_encoders()
{
    QFETCH(QByteArray, encoders);
    QFETCH(int, exit_code);
    QTemporaryDir dir;
    FakeFfmpeg behaviour;
    behaviour.encoders_output = encoders;
    behaviour.encoders_exit = exit_code;
    QVERIFY(!write_fake_ffmpeg(dir.path(), behaviour).isEmpty());
    QVERIFY(!write_fake_ffprobe(dir.path()).isEmpty());
    ScopedToolFolder tools(dir.path());
    FFmpegManager manager;
    // Checked in each row, since a failed or unreadable encoder listing must not make FFmpeg
    // itself unavailable.
    QVERIFY(manager.available());
    QTEST(format_names(available_audio_formats(manager.info())), "formats");
}

void FFmpegManagerTest::parse_encoders_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("entries");  // "name|description"

    // A legend line has the shape of an encoder row and gives the entry "=" with the description
    // "Video". The title and the dashed line do not have that shape and give nothing. White space
    // after a description is cut off.
    QTest::newRow("legend and rows")
        << QStringLiteral("Encoders:\n V..... = Video\n ------\n A....D flac    FLAC (Free Lossless)  \n")
        << QStringList{QStringLiteral("=|Video"), QStringLiteral("flac|FLAC (Free Lossless)")};
    // A lone carriage return ends a line just as "\n" and "\r\n" do. The mp2 row has no
    // description and still gives an entry, with an empty text.
    QTest::newRow("mixed line ends")
        << QStringLiteral(" A..... aac  AAC\r A..... opus  Opus\r\n A..... mp2\n")
        << QStringList{QStringLiteral("aac|AAC"), QStringLiteral("opus|Opus"), QStringLiteral("mp2|")};
    // A row needs six characters that are capitals or dots, then white space, then a name. The
    // first line fits without leading space or real flags; the others fail on a lower-case flag,
    // on five flags and on the missing gap.
    QTest::newRow("shape matters, not place")
        << QStringLiteral("XYZ.AB name   after text\n a..... lower flags\n A.... five flags\nA.....nospace x\n")
        << QStringList{QStringLiteral("name|after text")};
}

void FFmpegManagerTest::parse_encoders()
{
    QFETCH(QString, output);
    QStringList entries;
    // The parser is static and works on text alone, so no tool is started here.
    for (const CapabilityEntry &entry : FFmpegManager::_parse_encoders(output))
        entries.append(entry.name + QLatin1Char('|') + entry.description);
    QTEST(entries, "entries");
}

void FFmpegManagerTest::parse_formats_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("entries");

    // Here the legend gives no entries, unlike in the encoder listing, where its lines come
    // through under the name "=".
    QTest::newRow("header lines are skipped")
        << QStringLiteral("File formats:\n D. = Demuxing supported\n .E = Muxing supported\n --\n")
        << QStringList{};
    // The flags for reading and writing take two columns, and either may be blank. "DE", "D " and
    // " E" all have to be accepted.
    QTest::newRow("columns")
        << QStringLiteral(" DE flac   raw FLAC\n D  aac    raw ADTS AAC\n  E wav    WAV / WAVE\n")
        << QStringList{QStringLiteral("flac|raw FLAC"), QStringLiteral("aac|raw ADTS AAC"),
                       QStringLiteral("wav|WAV / WAVE")};
    // One row becomes one entry for each name, which is why has_format() can find "m4a" by itself.
    QTest::newRow("several names share the description")
        << QStringLiteral(" D  mov,mp4,m4a   QuickTime / MOV\n")
        << QStringList{QStringLiteral("mov|QuickTime / MOV"), QStringLiteral("mp4|QuickTime / MOV"),
                       QStringLiteral("m4a|QuickTime / MOV")};
    // Splitting "a,,b" at the commas gives three pieces, and the empty one in the middle becomes
    // an entry with an empty name.
    QTest::newRow("empty pieces are kept") << QStringLiteral(" E a,,b  Desc\n")
                                           << QStringList{QStringLiteral("a|Desc"), QStringLiteral("|Desc"),
                                                          QStringLiteral("b|Desc")};
}

void FFmpegManagerTest::parse_formats()
{
    QFETCH(QString, output);
    QStringList entries;
    for (const CapabilityEntry &entry : FFmpegManager::_parse_formats(output))
        entries.append(entry.name + QLatin1Char('|') + entry.description);
    QTEST(entries, "entries");
}

void FFmpegManagerTest::capture_runner_returns_status_and_raw_text()
{
    QTemporaryDir dir;
    const QString tool = write_fake_tool(dir.path(), QStringLiteral("tool"),
                                         "printf ' a\\r\\nb\\377c\\n\\n'\nprintf 'err \\376' >&2\necho \"$1|$2\" >&2\nexit 3");
    // The arguments reach the child without a shell in between, so "x y" stays one argument and
    // $HOME is not expanded. The last parameter is the time limit in seconds.
    const CommandResult result = FFmpegManager::_run_command({tool, QStringLiteral("x y"), QStringLiteral("$HOME")}, 5);
    QCOMPARE(result.returncode, 3);
    // Decoded, nothing else changed: line ends and white space stay.
    QCOMPARE(result.stdout_text, QStringLiteral(" a\r\nb\uFFFDc\n\n"));
    // The script writes "err " and the byte 0xfe without a line end, so the line with its two
    // arguments follows directly.
    QCOMPARE(result.stderr_text, QStringLiteral("err \uFFFDx y|$HOME\n"));

    // The script kills its own shell, so the child ends by a signal and has no exit status of its
    // own.
    const QString crashing = write_fake_tool(dir.path(), QStringLiteral("crash"), "kill -9 $$");
    const CommandResult crashed = FFmpegManager::_run_command({crashing});
    // Only "not 0" is asked for, because the number reported for a signal is not part of the rule.
    QVERIFY2(crashed.returncode != 0, "a child ended by a signal must not count as success");
}

void FFmpegManagerTest::capture_runner_reports_missing_executable()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no-such-tool"));
    const CommandResult result = FFmpegManager::_run_command({missing, QStringLiteral("-version")});
    QCOMPARE(result.returncode, -1);
    QCOMPARE(result.stdout_text, QString());
    // The message carries the path exactly as it was passed in.
    QCOMPARE(result.stderr_text, QStringLiteral("Executable not found: ") + missing);

    // A file that exists but cannot be run is a failure with the platform's text.
    const QString data = dir.filePath(QStringLiteral("data"));
    // make_file() leaves the execute permission off, so the file is there but the system refuses
    // to start it.
    QVERIFY(make_file(data));
    const CommandResult not_runnable = FFmpegManager::_run_command({data});
    QCOMPARE(not_runnable.returncode, -1);
    QVERIFY(!not_runnable.stderr_text.isEmpty());
    // The two failures share the status -1, so the text is the only way to tell a missing program
    // from one that cannot be started.
    QVERIFY(!not_runnable.stderr_text.startsWith(QLatin1String("Executable not found")));
}

void FFmpegManagerTest::capture_runner_kills_a_hanging_child()
{
    QTemporaryDir dir;
    // Prints first, so the killed child's partial output must be dropped.
    const QString hang = write_fake_tool(dir.path(), QStringLiteral("ffmpeg"), "echo started\nexec sleep 30");
    QElapsedTimer clock;
    clock.start();
    // Because of `exec` in the script, sleep takes over the process of the shell. The kill
    // therefore hits the sleeper itself and leaves no grandchild behind that could hold the pipes
    // open.
    const CommandResult result = FFmpegManager::_run_command({hang, QStringLiteral("-version")}, 0.3);
    // Far above the limit of 300 ms, to allow for a busy machine, yet far below the 30 seconds the
    // child would sleep.
    QVERIFY2(clock.elapsed() < 3000, "the limit was not honoured");
    // The run must not end before its limit; 10 ms are allowed for coarse timers.
    QVERIFY(clock.elapsed() >= 290);
    QCOMPARE(result.returncode, -1);
    QCOMPARE(result.stdout_text, QString());
    QCOMPARE(result.stderr_text, QStringLiteral("Timeout expired"));
    // The child must have been waited for as well as killed, or it would still be listed here.
    QCOMPARE(child_processes(), QList<qint64>{});

    // Detection treats a hanging query like a failed one. (Its own limit is
    // 10 seconds, so only the capture runner is timed here.)
}

void FFmpegManagerTest::capture_runner_drains_large_output_on_both_streams()
{
    QTemporaryDir dir;
    // 4 MB on each stream, far beyond a pipe's buffer: a runner that reads
    // only one stream at a time would hang here.
    const QString loud = write_fake_tool(dir.path(), QStringLiteral("loud"),
                                         "yes 0123456789abcdefghijklmnopqrstuvwxyz | head -n 110000 >&2 &\n"
                                         "yes 0123456789abcdefghijklmnopqrstuvwxyz | head -n 110000\nwait\nexit 0");
    // The script fills both streams at the same time, the first pipeline running in the background
    // until `wait`. Each line has 36 characters and a line end, so 110000 of them make 37 * 110000
    // = 4070000 bytes for each stream.
    const CommandResult result = FFmpegManager::_run_command({loud}, 60);
    QCOMPARE(result.returncode, 0);
    // The full count shows that reading goes on until the streams end, so output still in the pipe
    // when the child exits is not lost.
    QCOMPARE(result.stdout_text.count(QLatin1Char('\n')), 110000);
    QCOMPARE(result.stderr_text.count(QLatin1Char('\n')), 110000);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(FFmpegManagerTest)
#include "test_ffmpeg_manager.moc"
