// The detection cache: a second detection of the same two binaries starts no
// child, any change to either binary (place, size, time) or an unusable cache
// file means a fresh detection, and only a complete detection of a usable
// FFmpeg is kept.
#include "core/audio/encoders.h"
#include "core/ffmpeg/ffmpeg_cache.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "support/fake_tools.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <functional>
#include <thread>

using namespace kelvanta;
using namespace kelvanta::test;

// Turns a valid cache file into the unusable one a row is about.
using Spoil = std::function<QByteArray(const QByteArray &valid)>;
// Lets a QVariant hold a Spoil, which addColumn<Spoil>() and QFETCH need. The macro has to stand
// at global scope and before its first use in the data function.
Q_DECLARE_METATYPE(Spoil)

namespace {

const QString kCategory = QStringLiteral("kelvanta.audio.ffmpeg");

// Every field of a record, one per line, for comparisons that say what differs.
QString describe(const FFmpegInfo &info)
{
    // A bool goes through arg() as a number, so a usable FFmpeg reads "available=1". A field left
    // out here would be missed by each comparison that relies on describe().
    QStringList lines{
        QStringLiteral("available=%1").arg(info.available),
        QStringLiteral("ffmpeg=") + info.ffmpeg_path,
        QStringLiteral("ffprobe=") + info.ffprobe_path,
        QStringLiteral("version=") + info.version,
        QStringLiteral("config=") + info.build_config,
        QStringLiteral("gpl=%1 version3=%2 nonfree=%3").arg(info.is_gpl).arg(info.is_version3).arg(info.is_nonfree),
        QStringLiteral("libraries=") + info.libraries.join(QLatin1Char(',')),
    };
    // Entries are written in list order, so two records with the same encoders in another order
    // count as different.
    for (const CapabilityEntry &entry : info.codecs)
        lines.append(QStringLiteral("codec %1 | %2").arg(entry.name, entry.description));
    for (const CapabilityEntry &entry : info.formats)
        lines.append(QStringLiteral("format %1 | %2").arg(entry.name, entry.description));
    return lines.join(QLatin1Char('\n'));
}

// One detection as a program starting up makes it: a new manager, first access.
FFmpegInfo detect()
{
    // The manager dies with the call, so the cache file is the only thing one detect() can hand to
    // the next. The record is returned by value because info() refers to data inside the manager.
    FFmpegManager manager;
    return manager.info();
}

// A fixed time for the stand-ins, so that a test can change one stamp and
// restore another exactly.
QDateTime fixed_time()
{
    // The last 6 is milliseconds, so the stamp also has a part below a second. UTC makes it the
    // same instant in whatever time zone the test runs.
    return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6), QTimeZone::utc());
}

bool set_modified(const QString &path, const QDateTime &time)
{
    // setFileTime() needs an open file. Opening it read-only leaves content and size alone, so
    // only the time changes.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

bool append_bytes(const QString &path, const QByteArray &bytes)
{
    // Appending changes the modification time as well as the size. A caller that wants only the
    // size to differ must call set_modified() afterwards.
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

QByteArray read_all(const QString &path)
{
    // A missing or unreadable file gives an empty array, not an error. The cancel test relies on
    // this when it polls a log that may not exist yet.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_all(const QString &path, const QByteArray &bytes)
{
    // The file is rewritten in place, so an executable script stays executable. The data is
    // flushed when `file` goes out of scope, before the caller goes on.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A build unlike the default stand-in in every field the record holds.
FakeFfmpeg distinctive_build()
{
    FakeFfmpeg behaviour;
    // The first three options set the gpl, version3 and nonfree flags. The two --enable-lib
    // options become the libraries opus and mp3lame, in this order.
    behaviour.version_output = "ffmpeg version 7.1-cache Copyright\n"
                               "configuration: --enable-gpl --enable-version3 --enable-nonfree --enable-libopus "
                               "--enable-libmp3lame\n";
    // The quotes and the backslash in the libopus row must survive being escaped in the JSON file
    // and read back.
    behaviour.encoders_output = " A..... aac        AAC (Advanced Audio Coding)\n"
                                " A....D libopus    libopus Opus \"quoted\" \\ back\n"
                                " A....D pcm_s16le  PCM signed 16-bit little-endian\n";
    // Three rows make five format entries, since the middle one names mov, mp4 and m4a: 1 + 3 + 1.
    behaviour.formats_output = " DE flac  raw FLAC\n D  mov,mp4,m4a  QuickTime / MOV\n  E wav   WAV / WAVE\n";
    return behaviour;
}

// Counting stand-ins for both tools in one folder, each run logged to `log`.
struct Tools {
    // ffmpeg() and ffprobe() name files in this folder, even after a write() into another one.
    QString folder;
    QString log;

    bool write(const FakeFfmpeg &base = distinctive_build(), const QString &into = {})
    {
        const QString target = into.isEmpty() ? folder : into;
        FakeFfmpeg behaviour = base;
        // Replaces a prologue that `base` may bring along, because without the logging the run
        // counts would mean nothing.
        behaviour.prologue = log_run_to(log, "ffmpeg");
        // The times are set last, since writing a file gives it the current time. Two writes of
        // the same build thus end with the same size and time.
        return !write_fake_ffmpeg(target, behaviour).isEmpty() &&
               !write_fake_ffprobe(target, log_run_to(log, "ffprobe") + "\nexit 0").isEmpty() &&
               set_modified(QDir(target).filePath(QStringLiteral("ffmpeg")), fixed_time()) &&
               set_modified(QDir(target).filePath(QStringLiteral("ffprobe")), fixed_time());
    }
    QString ffmpeg() const { return QDir(folder).filePath(QStringLiteral("ffmpeg")); }
    QString ffprobe() const { return QDir(folder).filePath(QStringLiteral("ffprobe")); }
    // A full detection adds three runs: version, encoders and formats. A detection answered from
    // the cache adds none, which is how the tests tell the two apart.
    int ffmpeg_runs() const { return count_runs(log, "ffmpeg"); }
    // Stays 0 throughout, because detection looks for FFprobe but does not start it.
    int ffprobe_runs() const { return count_runs(log, "ffprobe"); }
};

}  // namespace

class FFmpegCacheTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void second_detection_reads_the_cache_and_starts_nothing();
    void cached_record_of_the_installed_ffmpeg_equals_a_fresh_detection();
    void changed_binary_is_detected_again_data();
    void changed_binary_is_detected_again();
    void unusable_cache_file_is_ignored_and_rewritten_data();
    void unusable_cache_file_is_ignored_and_rewritten();
    void missing_failed_or_partial_detection_is_not_cached_data();
    void missing_failed_or_partial_detection_is_not_cached();
    void cancelled_detection_is_not_cached();

private:
    // Lives as long as the test object and holds the logs and the release file, apart from the
    // tool folders that each test creates and drops.
    QTemporaryDir m_work;
};

void FFmpegCacheTest::initTestCase()
{
    // QStandardPaths now gives test locations in place of the user's own. This has to happen
    // before the first use of file_path(), as init() deletes the file found there.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_work.isValid());
    QVERIFY2(!ffmpeg_cache::file_path().isEmpty(), "the system must have a cache folder");
}

void FFmpegCacheTest::init()
{
    // The result is ignored because there may be no file to remove; the check below decides.
    // init() runs before each data row too, so every row starts without a cache.
    QFile::remove(ffmpeg_cache::file_path());
    QVERIFY(!QFile::exists(ffmpeg_cache::file_path()));
}

void FFmpegCacheTest::second_detection_reads_the_cache_and_starts_nothing()
{
    QTemporaryDir dir;
    Tools tools{dir.path(), m_work.filePath(QStringLiteral("hit.log"))};
    QVERIFY(tools.write());
    // Stays in scope to the end of the test, because each detect() searches for the tools again
    // before a cached record can be matched to them.
    ScopedToolFolder folder(dir.path());

    const FFmpegInfo first = detect();
    QVERIFY(first.available);
    QCOMPARE(tools.ffmpeg_runs(), 3);
    QVERIFY(QFile::exists(ffmpeg_cache::file_path()));

    // Created after the first detection, so that it holds only the message of the second.
    LogCapture log;
    const FFmpegInfo second = detect();
    // Still the three runs of the first detection; a second real one would make it six.
    QCOMPARE(tools.ffmpeg_runs(), 3);
    QCOMPARE(tools.ffprobe_runs(), 0);
    QCOMPARE(describe(second), describe(first));
    // Everything the stand-in said came back, quotes and backslashes included.
    QCOMPARE(second.version, QStringLiteral("7.1-cache"));
    QVERIFY(second.is_version3 && second.is_nonfree && second.is_gpl);
    QCOMPARE(second.libraries, (QStringList{QStringLiteral("opus"), QStringLiteral("mp3lame")}));
    QCOMPARE(second.codecs.size(), 3);
    QCOMPARE(second.codecs.at(1).description, QStringLiteral("libopus Opus \"quoted\" \\ back"));
    QCOMPARE(second.formats.size(), 5);
    QCOMPARE(second.ffmpeg_path, tools.ffmpeg());
    // A detection answered from the cache logs the same single line as a fresh one.
    QCOMPARE(log.messages(kCategory, QtInfoMsg),
             QStringList{QStringLiteral("FFmpeg detected: 7.1-cache at ") + tools.ffmpeg()});

    // What callers derive from the record is the same too.
    FFmpegManager manager;
    QVERIFY(available_audio_formats(manager.info()) == available_audio_formats(first));
    QCOMPARE(tools.ffmpeg_runs(), 3);
}

void FFmpegCacheTest::cached_record_of_the_installed_ffmpeg_equals_a_fresh_detection()
{
    // With the variable unset the search falls to PATH, where findExecutable() below looks as
    // well.
    ScopedEnv dir("KELVANTA_FFMPEG_DIR", std::nullopt);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty(), "ffmpeg must be installed");

    const FFmpegInfo fresh = detect();
    QVERIFY(fresh.available);
    // Keeps the comparison below from passing on two nearly empty records.
    QVERIFY(fresh.codecs.size() > 50);
    const FFmpegInfo cached = detect();
    QCOMPARE(describe(cached), describe(fresh));

    // And the record does come from the file: a mark put there comes back.
    QJsonObject root = QJsonDocument::fromJson(read_all(ffmpeg_cache::file_path())).object();
    // toObject() returns a copy, so the changed object has to be put back into `root`. The stamps
    // of the two binaries stay as they were, which keeps the record acceptable.
    QJsonObject info = root.value(QStringLiteral("info")).toObject();
    info.insert(QStringLiteral("version"), QStringLiteral("marked"));
    root.insert(QStringLiteral("info"), info);
    QVERIFY(write_all(ffmpeg_cache::file_path(), QJsonDocument(root).toJson()));
    // No real build calls itself "marked", so this value can only have come from the edited file.
    QCOMPARE(detect().version, QStringLiteral("marked"));
}

void FFmpegCacheTest::changed_binary_is_detected_again_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("change");

    // Two tools times three changes give six rows, from "ffmpeg size" to "ffprobe place".
    for (const char *tool : {"ffmpeg", "ffprobe"}) {
        for (const char *change : {"size", "time", "place"})
            QTest::addRow("%s %s", tool, change) << QString::fromLatin1(tool) << QString::fromLatin1(change);
    }
}

void FFmpegCacheTest::changed_binary_is_detected_again()
{
    QFETCH(QString, tool);
    QFETCH(QString, change);

    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    Tools tools{dir.path(), m_work.filePath(QStringLiteral("change-%1-%2.log").arg(tool, change))};
    QVERIFY(tools.write());
    ScopedToolFolder folder(dir.path());
    const FFmpegInfo first = detect();
    QCOMPARE(tools.ffmpeg_runs(), 3);

    const QString path = QDir(dir.path()).filePath(tool);
    // Each change alters one part of one stamp and leaves the rest as it was.
    std::optional<ScopedEnv> moved;
    // Only the "place" change moves the tool, so the other two expect the old path again.
    QString expected_path = path;
    if (change == QLatin1String("size")) {
        QVERIFY(append_bytes(path, "# one more line\n"));
        // Appending has just moved the time. Without putting it back, the row would pass even if
        // the size were not compared.
        QVERIFY(set_modified(path, fixed_time()));
    } else if (change == QLatin1String("time")) {
        // One second later with the size untouched, so the time alone has to be noticed.
        QVERIFY(set_modified(path, fixed_time().addSecs(1)));
    } else {
        // The same stand-in in another folder found first, the other tool
        // still found through PATH.
        QVERIFY(tools.write(distinctive_build(), elsewhere.path()));
        // write() created both tools there. The one not under test is removed so that it is still
        // found at its old place, and one path changes, not two.
        QVERIFY(QFile::remove(QDir(elsewhere.path()).filePath(tool == QLatin1String("ffmpeg")
                                                                  ? QStringLiteral("ffprobe")
                                                                  : QStringLiteral("ffmpeg"))));
        // The optional keeps the setting alive beyond this block, until the detections below are
        // done.
        moved.emplace("KELVANTA_FFMPEG_DIR", QFile::encodeName(elsewhere.path()));
        expected_path = QDir(elsewhere.path()).filePath(tool);
        // The bytes are equal and write() gave the copy the same time, so only the path can tell
        // it from the old file.
        QCOMPARE(read_all(expected_path), read_all(path));
    }

    const FFmpegInfo second = detect();
    // Three runs for the first detection and three for the second. A change that went unnoticed
    // would leave the count at 3.
    QCOMPARE(tools.ffmpeg_runs(), 6);
    QCOMPARE(tool == QLatin1String("ffmpeg") ? second.ffmpeg_path : second.ffprobe_path, expected_path);
    QCOMPARE(second.version, first.version);

    // The new binaries' record replaced the old one.
    const FFmpegInfo third = detect();
    QCOMPARE(tools.ffmpeg_runs(), 6);
    QCOMPARE(describe(third), describe(second));
    QCOMPARE(tools.ffprobe_runs(), 0);
}

void FFmpegCacheTest::unusable_cache_file_is_ignored_and_rewritten_data()
{
    QTest::addColumn<Spoil>("spoil");

    // Parses the valid file, applies `change` and writes it out again. `change` is captured by
    // value because the Spoil runs later, in the test function, when this data function has
    // returned.
    const auto edit_json = [](std::function<void(QJsonObject &)> change) {
        return Spoil([change](const QByteArray &valid) {
            QJsonObject root = QJsonDocument::fromJson(valid).object();
            change(root);
            return QJsonDocument(root).toJson();
        });
    };
    // Does the same one level down, for the "info" object. `info` is a copy, so it must be
    // inserted again or the change would be lost.
    const auto edit_info = [edit_json](std::function<void(QJsonObject &)> change) {
        return edit_json([change](QJsonObject &root) {
            QJsonObject info = root.value(QStringLiteral("info")).toObject();
            change(info);
            root.insert(QStringLiteral("info"), info);
        });
    };

    // The length 5 is needed because the data starts with a zero byte; measured as a C string it
    // would be empty and repeat the "empty file" row.
    QTest::newRow("binary garbage") << Spoil([](const QByteArray &) { return QByteArray("\x00\xff\xfe{[", 5); });
    QTest::newRow("empty file") << Spoil([](const QByteArray &) { return QByteArray(); });
    QTest::newRow("cut in half") << Spoil([](const QByteArray &valid) { return valid.left(valid.size() / 2); });
    QTest::newRow("a JSON array") << Spoil([](const QByteArray &) { return QByteArray("[1, 2, 3]"); });
    QTest::newRow("another format number")
        << edit_json([](QJsonObject &root) { root.insert(QStringLiteral("format"), 0); });
    QTest::newRow("no record") << edit_json([](QJsonObject &root) { root.remove(QStringLiteral("info")); });
    QTest::newRow("size as a number")
        << edit_json([](QJsonObject &root) {
               QJsonObject stamp = root.value(QStringLiteral("ffmpeg")).toObject();
               // The size is kept as text in the file. The row stores the same amount as a JSON
               // number, for example 512 in place of "512", so the type alone is wrong.
               stamp.insert(QStringLiteral("size"), stamp.value(QStringLiteral("size")).toString().toDouble());
               root.insert(QStringLiteral("ffmpeg"), stamp);
           });
    QTest::newRow("encoder entry not a pair") << edit_info([](QJsonObject &info) {
        QJsonArray codecs = info.value(QStringLiteral("codecs")).toArray();
        // An entry holds a name and a description; this one has lost its second element.
        codecs.replace(0, QJsonArray{QStringLiteral("aac")});
        info.insert(QStringLiteral("codecs"), codecs);
    });
    QTest::newRow("version not a text")
        << edit_info([](QJsonObject &info) { info.insert(QStringLiteral("version"), 7); });
    QTest::newRow("record of an unavailable FFmpeg")
        << edit_info([](QJsonObject &info) { info.insert(QStringLiteral("available"), false); });
    QTest::newRow("record naming other binaries") << edit_info([](QJsonObject &info) {
        // The stamps still fit the binaries on disk while the record inside names another ffmpeg,
        // so matching stamps alone must not be enough.
        info.insert(QStringLiteral("ffmpeg_path"), QStringLiteral("/elsewhere/ffmpeg"));
    });
}

void FFmpegCacheTest::unusable_cache_file_is_ignored_and_rewritten()
{
    QFETCH(Spoil, spoil);

    QTemporaryDir dir;
    Tools tools{dir.path(), m_work.filePath(QStringLiteral("spoil-%1.log").arg(QString::fromLatin1(QTest::currentDataTag())))};
    QVERIFY(tools.write());
    ScopedToolFolder folder(dir.path());
    const FFmpegInfo first = detect();
    const QByteArray valid = read_all(ffmpeg_cache::file_path());
    QVERIFY(!valid.isEmpty());

    const QByteArray spoilt = spoil(valid);
    // Guards against a row whose edit changed nothing and so would test a valid file.
    QVERIFY(spoilt != valid);
    QVERIFY(write_all(ffmpeg_cache::file_path(), spoilt));
    const FFmpegInfo second = detect();
    QCOMPARE(tools.ffmpeg_runs(), 6);
    QCOMPARE(describe(second), describe(first));
    // Equal to the last byte, which holds only as long as the file contains nothing that differs
    // between two detections, such as the time of writing.
    QCOMPARE(read_all(ffmpeg_cache::file_path()), valid);

    // A further detection shows that the rewritten file is also accepted, not just present.
    detect();
    QCOMPARE(tools.ffmpeg_runs(), 6);
}

void FFmpegCacheTest::missing_failed_or_partial_detection_is_not_cached_data()
{
    QTest::addColumn<bool>("with_ffmpeg");
    QTest::addColumn<bool>("with_ffprobe");
    QTest::addColumn<int>("failing_query");  // 0 none, 1 version, 2 encoders, 3 formats
    QTest::addColumn<bool>("available");

    QTest::newRow("neither tool") << false << false << 0 << false;
    QTest::newRow("ffprobe missing") << true << false << 0 << false;
    QTest::newRow("ffmpeg missing") << false << true << 0 << false;
    // A failed version query makes FFmpeg unavailable. A failed listing, as in the next two rows,
    // leaves it available but incomplete, and that must not be kept either.
    QTest::newRow("version query fails") << true << true << 1 << false;
    QTest::newRow("encoder listing fails") << true << true << 2 << true;
    QTest::newRow("format listing fails") << true << true << 3 << true;
}

void FFmpegCacheTest::missing_failed_or_partial_detection_is_not_cached()
{
    QFETCH(bool, with_ffmpeg);
    QFETCH(bool, with_ffprobe);
    QFETCH(int, failing_query);
    QFETCH(bool, available);

    QTemporaryDir dir;
    Tools tools{dir.path(), m_work.filePath(QStringLiteral("missing-%1.log").arg(QString::fromLatin1(QTest::currentDataTag())))};
    FakeFfmpeg behaviour;
    behaviour.version_exit = failing_query == 1 ? 1 : 0;
    behaviour.encoders_exit = failing_query == 2 ? 1 : 0;
    behaviour.formats_exit = failing_query == 3 ? 1 : 0;
    QVERIFY(tools.write(behaviour));
    // write() needs both files to set their times, so the unwanted tool is removed afterwards.
    if (!with_ffmpeg)
        QVERIFY(QFile::remove(tools.ffmpeg()));
    if (!with_ffprobe)
        QVERIFY(QFile::remove(tools.ffprobe()));
    ScopedToolFolder folder(dir.path());

    QCOMPARE(detect().available, available);
    QVERIFY2(!QFile::exists(ffmpeg_cache::file_path()), "nothing may be cached");
    const int runs = tools.ffmpeg_runs();
    // With one tool missing nothing is started, hence 0. With both there, a failing query does not
    // stop the others, hence 3 in each of those rows.
    QCOMPARE(runs, with_ffmpeg && with_ffprobe ? 3 : 0);

    // Asked again, the tools are asked again.
    QCOMPARE(detect().available, available);
    QCOMPARE(tools.ffmpeg_runs(), 2 * runs);
    QVERIFY(!QFile::exists(ffmpeg_cache::file_path()));
}

void FFmpegCacheTest::cancelled_detection_is_not_cached()
{
    QTemporaryDir dir;
    // Nothing in this test creates the file, so the format query gets no answer and has to be
    // ended by the cancel.
    const QString release = m_work.filePath(QStringLiteral("cancel.release"));
    Tools tools{dir.path(), m_work.filePath(QStringLiteral("cancel.log"))};
    QVERIFY(tools.write());
    // The format listing, the last query, waits until the test lets it go.
    const QString ffmpeg = tools.ffmpeg();
    QByteArray script = read_all(ffmpeg);
    const QByteArray hold = "if [ \"$1\" = -formats ]; then while [ ! -e '" + QFile::encodeName(release) +
                            "' ]; do sleep 0.02; done; fi\n";
    // The hold has to come after the logging of the run, because the test waits for "-formats" to
    // show up in the log while the script is held.
    script.replace(QByteArray("here=$(dirname"), QByteArray(hold + "here=$(dirname"));
    QVERIFY(write_all(ffmpeg, script));
    ScopedToolFolder folder(dir.path());

    const CancelTokenPtr token = make_cancel_token();
    FFmpegInfo info;
    // Calls _detect() directly because it takes the token. The thread writes `info`, which may be
    // read here only after join().
    std::thread detection([&] { info = FFmpegManager::_detect(token); });
    // Cancelling before the last query has started would cut off an earlier one, and the checks
    // below would then test another case.
    QTRY_VERIFY_WITH_TIMEOUT(read_all(tools.log).contains("ffmpeg -formats"), 30000);
    token->cancel();
    detection.join();

    QVERIFY(info.available);  // the version query had answered
    QVERIFY(info.formats.isEmpty());
    QVERIFY2(!QFile::exists(ffmpeg_cache::file_path()), "a cancelled detection may not be cached");
}

QTEST_GUILESS_MAIN(FFmpegCacheTest)
#include "test_ffmpeg_cache.moc"
