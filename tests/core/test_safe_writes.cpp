// What the engine promises about the files it writes, tried the hostile way
// through the real engine and the real FFmpeg: awkward names, links and
// private files as tag targets, a disk that fills up, cancels at random
// moments of a batch, results that do not hold the audio asked for, and
// tools that stall or die.
#include "core/audio_engine.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/tags/tags.h"
#include "support/fake_tools.h"
#include "support/media.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStorageInfo>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// Relies on temporary names containing ".tmp", which none of the tests' own files do. An empty
// list means the engine cleaned up after itself.
QStringList temporaries(const QString &folder)
{
    return entries(folder).filter(QStringLiteral(".tmp"));
}

QByteArray read_all(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tolerance is absolute, in seconds for the durations compared here. Encoded audio comes in
// whole frames, so an exact match cannot be expected.
bool near(double value, double expected, double tolerance)
{
    return qAbs(value - expected) <= tolerance;
}

// Where the last page of an Ogg stream begins; -1 when the bytes are not
// Ogg pages from the start.
qint64 last_ogg_page(const QByteArray &bytes)
{
    qint64 at = 0;
    qint64 last = -1;
    // An Ogg page has a 27-byte header whose last byte counts the segments, then one length byte
    // per segment, then the data. Segments of 255, 255 and 10 bytes make a page of 27 + 3 + 520 =
    // 550 bytes, and the next page starts right after it. The first bound keeps the read of byte
    // 26 inside the array.
    while (at + 27 <= bytes.size() && bytes.mid(at, 4) == "OggS") {
        // The cast matters where char is signed: a count or length of 255 would otherwise be read
        // as -1 and the walk would go astray.
        const int segments = static_cast<unsigned char>(bytes.at(at + 26));
        if (at + 27 + segments > bytes.size())
            break;
        qint64 size = 27 + segments;
        for (int i = 0; i < segments; ++i)
            size += static_cast<unsigned char>(bytes.at(at + 27 + i));
        last = at;
        at += size;
    }
    return last;
}

// The options make FFprobe print the bare title without key or section lines, and trimmed removes
// the line break. A file without a title gives an empty string.
QString format_title(const QString &path)
{
    return run_ffprobe_tool({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                             QStringLiteral("format_tags=title"), QStringLiteral("-of"),
                             QStringLiteral("default=noprint_wrappers=1:nokey=1"), path})
        .trimmed();
}

// A name of about `bytes` UTF-8 bytes (stem and extension), non-Latin with an emoji.
QString long_stem(int bytes)
{
    QString stem = QStringLiteral("🎵");
    // Starts at 4 bytes and grows by 3. For 246 it ends at 244, since 244 + 3 is 247; with a
    // 4-byte extension the file name has 248 bytes.
    while (stem.toUtf8().size() + 3 <= bytes)
        stem += QStringLiteral("歌");
    return stem;
}

// An engine whose FFmpeg is a stand-in script in `tools` that runs
// `run_body`, with the real FFprobe beside it; null when it cannot be made.
std::unique_ptr<AudioEngine> engine_with_stand_in_ffmpeg(const QString &tools, const QByteArray &run_body)
{
    FakeFfmpeg behaviour;
    behaviour.run_body = run_body;
    // The link to FFprobe is tried only once the script is in place. Results are thus measured by
    // the real FFprobe even though the encoder is scripted.
    if (write_fake_ffmpeg(tools, behaviour).isEmpty() ||
        !QFile::link(real_tool(QStringLiteral("ffprobe")), QDir(tools).filePath(QStringLiteral("ffprobe"))))
        return nullptr;
    // In force only until this function returns, while callers use the engine later. The engine
    // therefore has to find its tools during construction, inside this scope.
    const ScopedToolFolder folder(tools);
    auto engine = std::make_unique<AudioEngine>();
    return engine->available() ? std::move(engine) : nullptr;
}

// A stand-in FFmpeg's body that writes a copy of `file` as its output (its
// last argument) and exits 0, whatever it was asked.
QByteArray writes_a_copy_of(const QString &file)
{
    // The empty loop walks over all arguments and leaves the last one in the variable. The source
    // path stands in single quotes, so it must not contain one itself. The exit code is 0 even if
    // the copy fails.
    return "for last; do :; done\ncp '" + QFile::encodeName(file) + "' \"$last\"\nexit 0";
}

// A small tmpfs mounted over a temporary folder for the life of the object.
class SmallDisk final {
public:
    // Reports no error: without root, or when the mount is refused, the object only stays
    // unmounted. Tests must ask mounted() first, or they would fill the ordinary disk under the
    // folder.
    explicit SmallDisk(qint64 bytes)
    {
        if (!m_dir.isValid() || ::geteuid() != 0)
            return;
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    // Runs before m_dir is destroyed, so QTemporaryDir finds the plain empty folder again.
    // Detaching works even while a file on the disk is still open.
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    // A second owner would unmount the same folder twice.
    Q_DISABLE_COPY_MOVE(SmallDisk)

    bool mounted() const { return m_mounted; }
    bool make_read_only() const
    {
        // Remounting changes only the flags and keeps the files, so a test can first place its
        // file and then forbid writing.
        return ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Writes a filler until no more than `leave` bytes are free.
    bool fill_leaving(qint64 leave) const
    {
        QFile filler(file(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        // A block is written only while more than `leave` plus one block is free. With 204800 to
        // leave, the loop ends once 208896 bytes or fewer remain, without cutting into the 204800.
        while (free_bytes() > leave + block.size()) {
            // Flushed each time, because the next free_bytes() call sees only what has reached the
            // file system.
            if (filler.write(block) != block.size() || !filler.flush())
                return false;
        }
        return true;
    }
    qint64 free_bytes() const
    {
        // Asked anew on each call, since QStorageInfo keeps the numbers it has read and would not
        // notice the filler growing.
        QStorageInfo storage(m_dir.path());
        storage.refresh();
        return storage.bytesAvailable();
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

}  // namespace

// The tests share one engine and one folder of source audio. Those that need a scripted FFmpeg
// build an engine of their own, so the shared one keeps using the real tools.
class SafeWritesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void hostile_names_are_converted_and_tagged_data();
    void hostile_names_are_converted_and_tagged();
    void tag_write_through_a_link_tags_the_real_file();
    void tag_write_keeps_a_private_file_private();
    void tag_write_names_other_hard_links();
    void new_outputs_follow_the_creation_mask_data();
    void new_outputs_follow_the_creation_mask();
    void conversion_on_a_full_disk_keeps_the_old_target();
    void tag_write_on_a_full_disk_keeps_the_file();
    void tag_write_on_a_read_only_file_system_says_so();
    void cancel_at_random_moments_of_a_batch_keeps_every_promise();
    void cancelled_single_conversion_ends_as_cancelled();
    void trim_past_the_end_is_refused();
    void trim_running_past_the_end_keeps_what_is_there();
    void output_without_the_audio_asked_for_is_refused();
    void whole_output_misread_in_process_is_kept();
    void stalled_and_killed_tools_are_named();

private:
    // Source files live here and not in the folder under test, so they neither appear in its
    // listings nor use up space on a SmallDisk. Tests copy from it before changing a file.
    QTemporaryDir m_media;
    QString m_tone;     // 2 s WAV
    QString m_covered;  // 2 s MP3 with a title and a cover
    AudioEngine m_engine;
};

// Runs once before the tests. If a check fails here, Qt Test runs none of them, so they may take
// the media and the tools for granted.
void SafeWritesTest::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_tone = make_tone(m_media.path(), QStringLiteral("tone.wav"), 2.0);
    const QString cover = make_cover_jpeg(m_media.path(), QStringLiteral("cover.jpg"));
    m_covered = make_tagged_audio(m_media.path(), QStringLiteral("covered.mp3"), 2.0,
                                  {{QStringLiteral("title"), QStringLiteral("Old")}}, cover);
    QVERIFY(!m_tone.isEmpty() && !cover.isEmpty() && !m_covered.isEmpty());
    QVERIFY(m_engine.available());
}

// Runs after each test and each data row, also a failed one, so that a cancel or a short stall
// limit on the shared engine cannot reach the next test.
void SafeWritesTest::cleanup()
{
    m_engine.reset_cancel();
    m_engine.ffmpeg().set_stall_limit(120.0);
}

void SafeWritesTest::hostile_names_are_converted_and_tagged_data()
{
    QTest::addColumn<QString>("stem");
    QTest::newRow("leading dash") << "-i";
    QTest::newRow("protocol-like prefix") << "pipe:0";
    QTest::newRow("file prefix") << "file:x";
    QTest::newRow("quotes") << "it's \"quoted\"";
    // Text that looks like the fields of a name pattern must come through literally. Filling it in
    // a second time would give the output another name.
    QTest::newRow("braces") << "{stem} {index}";
    QTest::newRow("line break") << "two\nlines";
    QTest::newRow("non-Latin with emoji") << "Песня 歌 🎶";
    // The 244-byte stem leaves little below the usual limit of 255 bytes, so a temporary name
    // built by lengthening it would not fit.
    QTest::newRow("250-byte name") << long_stem(246);
}

void SafeWritesTest::hostile_names_are_converted_and_tagged()
{
    QFETCH(QString, stem);
    QTemporaryDir dir;
    QVERIFY(QFile::copy(m_tone, dir.filePath(stem + QStringLiteral(".wav"))));
    // Relative names, as typed: "pipe:0.wav" must not become standard input.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // Put back even when a check returns early, and before dir is deleted, since the guard is
    // declared after it. Later tests would otherwise run in a folder that no longer exists.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });

    const ProcessingResult converted = m_engine.convert(stem + QStringLiteral(".wav"), {});
    QVERIFY2(converted.success, qPrintable(converted.message));
    // Built from the absolute folder, so the checks look for the exact file whatever the engine
    // made of the relative name.
    const QString output = dir.filePath(stem + QStringLiteral(".mp3"));
    QVERIFY2(near(probe_duration(output), 2.0, 0.1), qPrintable(output));

    const ProcessingResult tagged =
        m_engine.write_tags(stem + QStringLiteral(".mp3"), TagEdit{.title = QStringLiteral("Título")});
    QVERIFY2(tagged.success, qPrintable(tagged.message));
    QCOMPARE(format_title(output), QStringLiteral("Título"));
    QVERIFY(near(probe_duration(output), 2.0, 0.1));
    QCOMPARE(temporaries(dir.path()), QStringList{});
}

void SafeWritesTest::tag_write_through_a_link_tags_the_real_file()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("music"))));
    const QString real = dir.filePath(QStringLiteral("music/song.mp3"));
    const QString link = dir.filePath(QStringLiteral("song.mp3"));
    QVERIFY(QFile::copy(m_covered, real));
    // The link's text is relative to the folder that holds it, so the engine has to resolve it
    // from there and not from the current folder.
    QVERIFY(QFile::link(QStringLiteral("music/song.mp3"), link));
    const ProcessingResult result = m_engine.write_tags(link, TagEdit{.title = QStringLiteral("New")});
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(format_title(real), QStringLiteral("New"));
    // Only the title was edited, so the cover must come out byte for byte as it was.
    QCOMPARE(attached_picture_bytes(real), attached_picture_bytes(m_covered));
    // Both folders are listed, because a leftover temporary could lie beside the link or beside
    // the real file.
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("music"), QStringLiteral("song.mp3")}));
    QCOMPARE(entries(dir.filePath(QStringLiteral("music"))), QStringList{QStringLiteral("song.mp3")});
}

void SafeWritesTest::tag_write_keeps_a_private_file_private()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("private.mp3"));
    QVERIFY(QFile::copy(m_covered, file));
    // Narrowed to 0600 before the tag write. The write puts a new file under the name, so the mode
    // survives only if it is carried over.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    const ProcessingResult result = m_engine.write_tags(file, TagEdit{.artist = QStringLiteral("Me")});
    QVERIFY2(result.success, qPrintable(result.message));
    struct stat info{};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
}

void SafeWritesTest::tag_write_names_other_hard_links()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.mp3"));
    const QString other = dir.filePath(QStringLiteral("b.mp3"));
    QVERIFY(QFile::copy(m_covered, file));
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    const ProcessingResult result = m_engine.write_tags(file, TagEdit{.title = QStringLiteral("New")});
    QVERIFY2(result.success, qPrintable(result.message));
    // The write succeeds, and the message adds how many other names still lead to the earlier
    // content. With two names on one file, that number is 1.
    QCOMPARE(result.message, QStringLiteral("Metadatos actualizados correctamente\n"
                                            "a.mp3 tenía 1 nombre(s) más (enlaces duros) que conservan el contenido "
                                            "anterior."));
    QCOMPARE(format_title(file), QStringLiteral("New"));
    QCOMPARE(format_title(other), QStringLiteral("Old"));
}

void SafeWritesTest::new_outputs_follow_the_creation_mask_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<uint>("mask");
    // The tagged results go through a private clone before they are saved.
    QTest::newRow("tagged conversion, mask 022") << "convert" << 022u;
    // A mask of 027 also takes all rights from others: 0666 without 027 leaves 0640, where 022
    // leaves 0644. The second mask shows that the mode is worked out and not fixed.
    QTest::newRow("tagged conversion, mask 027") << "convert" << 027u;
    QTest::newRow("trim") << "trim" << 022u;
    QTest::newRow("volume") << "volume" << 022u;
    QTest::newRow("tag write to a new file") << "tags" << 022u;
}

void SafeWritesTest::new_outputs_follow_the_creation_mask()
{
    QFETCH(QString, operation);
    QFETCH(uint, mask);
    QTemporaryDir dir;
    const QString input = copy_into(m_covered, dir.path(), QStringLiteral("in.mp3"));
    QVERIFY(!input.isEmpty());
    // The source is private on purpose. A result that copied its mode, or kept that of a private
    // working file, would show 0600 in place of the expected mode.
    QVERIFY(QFile::setPermissions(input, QFile::ReadOwner | QFile::WriteOwner));
    const QString output = dir.filePath(QStringLiteral("out.flac"));
    // The mask belongs to the whole process and passes to the tools it starts, so the guard must
    // restore it on every way out.
    const mode_t previous = ::umask(mask);
    const auto restore = qScopeGuard([&] { ::umask(previous); });
    ProcessingResult result;
    if (operation == QLatin1String("convert")) {
        result = m_engine.convert(input, {.output_format = AudioFormat::FLAC, .output_folder = dir.path()});
    } else if (operation == QLatin1String("trim")) {
        result = m_engine.trim(input, {.start_time = 0.5, .end_time = 1.5, .output_format = AudioFormat::FLAC,
                                       .output_path = output});
    } else if (operation == QLatin1String("volume")) {
        result = m_engine.adjust_volume(input, {.gain_db = -3.0, .output_format = AudioFormat::FLAC,
                                                .output_path = output});
    } else {
        result = m_engine.write_tags(input, TagEdit{.title = QStringLiteral("New")},
                                     dir.filePath(QStringLiteral("out.mp3")));
    }
    QVERIFY2(result.success, qPrintable(result.message));
    // convert is given only a folder and derives "in.flac" from the source's name; the other
    // operations write to the path they were given.
    const QString written = operation == QLatin1String("tags")      ? dir.filePath(QStringLiteral("out.mp3"))
                            : operation == QLatin1String("convert") ? dir.filePath(QStringLiteral("in.flac"))
                                                                    : output;
    QVERIFY2(format_title(written) == QStringLiteral("Old") || operation == QLatin1String("tags"),
             "the result carries the source's tags, so it went through the tag copy");
    struct stat info{};
    QCOMPARE(::stat(QFile::encodeName(written).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0666 & ~mask));
}

void SafeWritesTest::conversion_on_a_full_disk_keeps_the_old_target()
{
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        QSKIP("needs root to mount a small tmpfs");
    // An existing 4-second file to be replaced by a 20-second one that cannot fit.
    const QString old_target = make_tone(disk.path(), QStringLiteral("song.wav"), 4.0, 440, 8000, 1);
    QVERIFY(!old_target.isEmpty());
    const QByteArray before = read_all(old_target);
    // Kept in the media folder, outside the small disk, so that only the output competes for its
    // space.
    const QString input = make_tone(m_media.path(), QStringLiteral("long20.flac"), 20.0);
    QVERIFY(!input.isEmpty());
    QVERIFY(disk.fill_leaving(200 * 1024));

    // The pattern "song" with the WAV format names exactly the old target, and overwrite lets the
    // engine aim at it. The failure thus strikes while a file is being replaced.
    const ProcessingResult result = m_engine.convert(
        input, {.output_format = AudioFormat::WAV, .output_folder = disk.path(), .name_pattern = QStringLiteral("song"),
                .overwrite = true});
    QVERIFY(!result.success);
    QCOMPARE(result.message,
             QStringLiteral("No queda espacio en el disco para escribir song.wav; el archivo de destino no se modificó."));
    // Compared byte for byte: the new audio must go to a temporary first, since opening the target
    // for writing would already have emptied it.
    QCOMPARE(read_all(old_target), before);
    QCOMPARE(temporaries(disk.path()), QStringList{});
}

void SafeWritesTest::tag_write_on_a_full_disk_keeps_the_file()
{
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        QSKIP("needs root to mount a small tmpfs");
    const QString file = disk.file(QStringLiteral("song.mp3"));
    QVERIFY(QFile::copy(m_covered, file));
    const QByteArray before = read_all(file);
    // Leaves room for about a third of the file, so the full new copy that a tag write needs
    // beside it cannot be completed.
    QVERIFY(disk.fill_leaving(before.size() / 3));

    const ProcessingResult result = m_engine.write_tags(file, TagEdit{.title = QStringLiteral("New")});
    QVERIFY(!result.success);
    QCOMPARE(result.message,
             QStringLiteral("No queda espacio en el disco para escribir song.mp3; el archivo de destino no se modificó."));
    QCOMPARE(read_all(file), before);
    QCOMPARE(temporaries(disk.path()), QStringList{});
}

void SafeWritesTest::tag_write_on_a_read_only_file_system_says_so()
{
    // At 4 MiB, space is not the obstacle, so the message has to come from the read-only state and
    // not from a full disk.
    SmallDisk disk(4 * 1024 * 1024);
    if (!disk.mounted())
        QSKIP("mounting a small file system needs root");
    const QString file = copy_into(m_covered, disk.path(), QStringLiteral("song.mp3"));
    QVERIFY(!file.isEmpty());
    const QByteArray before = read_all(file);
    QVERIFY(disk.make_read_only());
    const ProcessingResult result = m_engine.write_tags(file, TagEdit{.title = QStringLiteral("New")});
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("No se pudo guardar %1: el sistema de archivos es de solo lectura. El "
                                            "archivo de destino no se modificó.")
                                 .arg(file));
    QCOMPARE(read_all(file), before);
}

void SafeWritesTest::cancel_at_random_moments_of_a_batch_keeps_every_promise()
{
    // Five short files with old outputs in place; each round cancels at a
    // random moment (while probing, encoding, checking, between files or
    // before the start). Whatever the moment: no temporary file is left,
    // every output is either the old one or a whole new one, the new ones
    // are exactly the completed files, and a batch that did not finish
    // says it was cancelled.
    QTemporaryDir dir;
    QStringList inputs;
    for (int i = 0; i < 5; ++i)
        inputs << make_tone(dir.path(), QStringLiteral("in%1.wav").arg(i), 1.0, 300 + 100 * i);
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    const QByteArray old_bytes("old output");

    // The fixed seed gives the same delays on every run. Which step a delay hits still depends on
    // the speed of the machine.
    QRandomGenerator random(20261215);
    const int rounds = 25;
    int cancelled_rounds = 0;
    for (int round = 0; round < rounds; ++round) {
        // All five outputs are reset before each round, so a new file from an earlier round cannot
        // be taken for one from this round.
        for (int i = 0; i < 5; ++i) {
            QFile old(QDir(out).filePath(QStringLiteral("in%1.mp3").arg(i)));
            QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write(old_bytes);
        }
        // A new token for each round, since the one before has been cancelled and would stop the
        // next batch at once.
        const CancelTokenPtr token = make_cancel_token();
        const int delay_ms = int(random.bounded(1500));
        std::atomic<bool> done{false};
        // Waits in steps of 1 ms, so it ends soon after a batch that finishes before its delay. In
        // that case the cancel arrives when the batch has already returned.
        std::thread canceller([&] {
            QElapsedTimer clock;
            clock.start();
            while (!done.load() && clock.elapsed() < delay_ms)
                QThread::msleep(1);
            token->cancel();
        });
        const ProcessingResult result =
            m_engine.convert_batch(inputs, {.output_folder = out, .overwrite = true}, {}, token);
        done = true;
        // Joined before the checks, because a failing QCOMPARE returns from the test, and
        // destroying a thread that is still joinable ends the whole program.
        canceller.join();

        QCOMPARE(temporaries(out), QStringList{});
        int new_outputs = 0;
        for (int i = 0; i < 5; ++i) {
            const QString output = QDir(out).filePath(QStringLiteral("in%1.mp3").arg(i));
            // A missing or unreadable output reads as empty, differs from the old bytes and so
            // counts as new; the duration check below then fails it.
            if (read_all(output) == old_bytes)
                continue;
            ++new_outputs;
            QVERIFY2(near(probe_duration(output), 1.0, 0.1), qPrintable(QStringLiteral("round %1: %2 is cut short")
                                                                           .arg(round)
                                                                           .arg(output)));
        }
        // With three files completed, exactly three outputs must be new and two still old. A file
        // saved but not counted, or counted but not saved, breaks the equality.
        QCOMPARE(new_outputs, result.files_completed);
        // One failure is allowed, for the file that was being worked on when the cancel came.
        // Files not yet started must not be counted as failed.
        QVERIFY2(result.files_failed <= 1, qPrintable(result.errors.join(QLatin1Char('\n'))));
        if (result.files_completed < 5) {
            ++cancelled_rounds;
            QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
        }
    }
    // Guards the test itself: on a machine so fast that all 25 batches beat their delay, the
    // checks above would have proved nothing about cancelling.
    QVERIFY2(cancelled_rounds > 0, "no round was cancelled before its end");
}

void SafeWritesTest::cancelled_single_conversion_ends_as_cancelled()
{
    QTemporaryDir dir;
    // Ten minutes of audio, so that the encoder is still busy when the first progress report
    // arrives.
    const QString input = make_tone(dir.path(), QStringLiteral("long.flac"), 600.0);
    const QString target = dir.filePath(QStringLiteral("long.mp3"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const CancelTokenPtr token = make_cancel_token();
    // The progress callback cancels, which ties the moment to work under way and not to a clock. A
    // single file goes through convert_batch because that call takes a token.
    const ProcessingResult result =
        m_engine.convert_batch({input}, {.overwrite = true}, [&](int, const QString &) { token->cancel(); }, token);
    QCOMPARE(result.message, QStringLiteral("Operación cancelada"));
    QCOMPARE(read_all(target), QByteArray("old"));
    QCOMPARE(temporaries(dir.path()), QStringList{});
}

void SafeWritesTest::trim_past_the_end_is_refused()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cut.mp3"));
    const ProcessingResult result =
        m_engine.trim(m_tone, {.start_time = 5.0, .end_time = 8.0, .output_path = target});
    QVERIFY(!result.success);
    // The start of 5.0 s lies beyond the 2.0 s source, so nothing could be cut. The empty listing
    // below shows that not even an empty output was created.
    QCOMPARE(result.message, QStringLiteral("El inicio del recorte (5.0 s) está después del final del archivo (2.0 s)"));
    QCOMPARE(entries(dir.path()), QStringList{});
}

void SafeWritesTest::trim_running_past_the_end_keeps_what_is_there()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("tail.mp3"));
    const ProcessingResult result =
        m_engine.trim(m_tone, {.start_time = 1.5, .end_time = 10.0, .output_path = target});
    QVERIFY2(result.success, qPrintable(result.message));
    // From 1.5 s to the end of the 2.0 s source leaves 0.5 s. An end beyond the source is cut
    // back, while a start beyond it is an error.
    QVERIFY(near(probe_duration(target), 0.5, 0.1));
}

void SafeWritesTest::output_without_the_audio_asked_for_is_refused()
{
    // A stand-in FFmpeg that exits 0 after writing far less than asked, as
    // FFmpeg does on a disk that fills up or an input that shrinks: the real
    // FFprobe reads the result.
    QTemporaryDir tools;
    const QString short_copy = make_tone(m_media.path(), QStringLiteral("short_copy.mp3"), 0.5);
    QVERIFY(!short_copy.isEmpty());
    const std::unique_ptr<AudioEngine> engine =
        engine_with_stand_in_ffmpeg(tools.path(), writes_a_copy_of(short_copy));
    QVERIFY(engine);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("tone.mp3"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The script exits 0, so only measuring the result reveals the loss: 0.5 s where the source
    // has 2.0 s. The old target must survive, although overwriting was allowed.
    const ProcessingResult result = engine->convert(m_tone, {.output_folder = dir.path(), .overwrite = true});
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("El resultado dura 0.5 s en lugar de 2.0 s: la entrada cambió o no se "
                                            "pudo leer entera; no se guardó."));
    QCOMPARE(read_all(target), QByteArray("old"));
    QCOMPARE(temporaries(dir.path()), QStringList{});
}

void SafeWritesTest::whole_output_misread_in_process_is_kept()
{
    // TagLib looks for an Ogg file's last page backwards in blocks of 1 KiB
    // that end 4 bytes past the end of the file, and misses a page whose
    // "OggS" a block boundary splits: it then takes an earlier page's length.
    // A stand-in FFmpeg writes a whole Vorbis file laid out that way.
    const QString whole = make_tone(m_media.path(), QStringLiteral("whole.ogg"), 2.0, 440, 44100, 2,
                                    {QStringLiteral("-c:a"), QStringLiteral("libvorbis")});
    QVERIFY(!whole.isEmpty());
    QByteArray bytes = read_all(whole);
    const qint64 last = last_ogg_page(bytes);
    // Above 0 means that the walk found more than one page, so there is an earlier page whose
    // length can be mistaken for the end.
    QVERIFY(last > 0);
    // Puts a block boundary one byte into the last "OggS", which needs size + 4 and last + 1 to
    // differ by a multiple of 1024. With last 19000 and size 20000, the sum is -1003; adding 1024
    // gives 21 bytes, and 20021 + 4 - 19001 is 1024. The extra addition and second remainder are
    // needed because % keeps the negative sign in C++.
    bytes.append(QByteArray(int(((last - bytes.size() - 3) % 1024 + 1024) % 1024), '\0'));
    QTemporaryDir tools;
    const QString misread = QDir(tools.path()).filePath(QStringLiteral("misread.ogg"));
    QFile written(misread);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(bytes) == bytes.size());
    written.close();
    const std::optional<AudioProperties> read = read_audio_properties(misread);
    // A TagLib that reads the full length does not show the misreading, so the rest would prove
    // nothing.
    if (read && read->duration > 1.9)
        QSKIP("This TagLib finds the last page of the file.");
    // FFprobe must still see the full 2 seconds despite the zero padding. That makes it the
    // reading which can overrule the shorter one.
    QVERIFY(near(probe_duration(misread), 2.0, 0.05));

    const std::unique_ptr<AudioEngine> engine =
        engine_with_stand_in_ffmpeg(tools.path(), writes_a_copy_of(misread));
    QVERIFY(engine);

    QTemporaryDir dir;
    const ProcessingResult result =
        engine->convert(m_tone, {.output_format = AudioFormat::OGG, .output_folder = dir.path()});
    QVERIFY2(result.success, qPrintable(result.message));
    // Equal to the last padding byte: the engine keeps the file as the tool wrote it.
    QCOMPARE(read_all(result.output_path), bytes);
}

void SafeWritesTest::stalled_and_killed_tools_are_named()
{
    QTemporaryDir tools;
    const std::unique_ptr<AudioEngine> engine =
        engine_with_stand_in_ffmpeg(tools.path(), ". \"$here/run.sh\"");
    QVERIFY(engine);
    const auto script = [&](const QByteArray &body) {
        QFile file(tools.filePath(QStringLiteral("run.sh")));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(body) == body.size();
    };
    QTemporaryDir dir;

    // Reports some progress first, so the tool dies in the middle of its work. As run.sh is
    // sourced, $$ is the process the engine started, and signal 9 cannot be caught.
    QVERIFY(script("echo 'out_time=00:00:00.100000'\nkill -9 $$"));
    const ProcessingResult killed = engine->convert(m_tone, {.output_folder = dir.path()});
    QVERIFY(!killed.success);
    QCOMPARE(killed.message, QStringLiteral("FFmpeg terminó inesperadamente (señal 9)"));

    // Set on this test's own engine, so cleanup() need not undo it. One second keeps the test
    // short and lies far below the 30 seconds of sleep.
    engine->ffmpeg().set_stall_limit(1.0);
    // exec puts sleep in the shell's place under the same process id, so stopping that one process
    // leaves no child running.
    QVERIFY(script("echo 'out_time=00:00:00.100000'\nexec sleep 30"));
    const ProcessingResult stalled = engine->convert(m_tone, {.output_folder = dir.path()});
    QVERIFY(!stalled.success);
    QCOMPARE(stalled.message, QStringLiteral("FFmpeg no avanzó durante 1 segundo(s) y se detuvo."));
    QCOMPARE(entries(dir.path()), QStringList{});
    // Both runs must have collected their tool: a process still running, or ended but not waited
    // for, could remain as a child of this test.
    QCOMPARE(child_processes(), QList<qint64>{});
}

QTEST_GUILESS_MAIN(SafeWritesTest)
#include "test_safe_writes.moc"
