// Tag writing speed on a large MP3 with a cover, two comparisons side by
// side in one run, alternating which side goes first:
//   1. the whole command line (`kelvanta-audio-cli tags write`, three fields)
//      against Debian's kid3-cli writing the same three fields into its own
//      copy of the same file (target: ratio <= 1.25); skipped when kid3-cli
//      is not installed;
//   2. the engine's write in-process against a plain copy and rename of the
//      file, the floor of any write that never touches the original.
//
//   bench_metadata [size in MB, default 86: one hour at 192 kb/s] [runs, default 7]
//
// Exits 2 when the first ratio misses its target.

#include "bench_support.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/files/safe_output.h"
#include "core/operations/metadata_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace kelvanta;

using namespace kelvanta::bench;

namespace {

// Generates a tagged MP3 with a cover by running FFmpeg through run_tool, then times pairs of
// writers with seconds() and compares their medians. The whole-process pair works on two copies of
// the generated file, which are made before the in-process pair starts rewriting the file itself.
// Each pair gets an untimed round first, numbered -1. Failures end the program at once, since a
// timed lambda has no way to hand an error back through seconds(). Only the whole-process ratio
// reaches the exit status.
bool run_tool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    // The -1 waits without a time limit, because a write to a large file may outlast QProcess's
    // default of 30 seconds. A program that cannot be started makes the wait return false, so the
    // two later checks only judge a process that really ran. The exit code means something only
    // after a normal exit, hence the order.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Times one call on the steady clock, so that an adjustment of the system time cannot distort a
// run. For the command-line contenders this covers process start to exit, not just the write.
template <typename F>
double seconds(F &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Turns off the debug messages of these log categories, which would otherwise mix with the
    // results and add work to the timed engine calls.
    QLoggingCategory::setFilterRules(QStringLiteral("kelvanta.audio.*.debug=false"));
    const QStringList args = app.arguments();
    const int size_mb = args.size() > 1 ? args.at(1).toInt() : 86;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 7;
    // toInt gives 0 for text that is not a number, so a mistyped argument ends here as well as a
    // negative one.
    if (size_mb <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_metadata [size in MB] [runs]\n");
        return 2;
    }

    FFmpegManager manager;
    if (!manager.available()) {
        std::fprintf(stderr, "FFmpeg not available\n");
        return 1;
    }
    const QString ffmpeg = manager.ffmpeg_path();

    QTemporaryDir dir;
    const QString segment = dir.filePath(QStringLiteral("minute.mp3"));
    const QString cover = dir.filePath(QStringLiteral("cover.jpg"));
    const QString big = dir.filePath(QStringLiteral("big file.mp3"));
    const QStringList quiet{QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                            QStringLiteral("error")};
    // 320 kb/s is 2.4 MB a minute.
    const int loops = std::max(1, static_cast<int>(size_mb * 1e6 / (320000 / 8 * 60.0) + 0.5));
    std::fprintf(stderr, "generating %d MB...\n", size_mb);
    // The chain stops at the first failing step. The last step copies streams without encoding,
    // and -stream_loop counts extra repeats, hence loops - 1. The default 86 MB gives 35.8
    // minutes, rounded to 36 loops, so 35 repeats and about 86.4 MB of audio. A request for 1 MB
    // rounds down to 0 and is raised to one loop, about 2.4 MB.
    if (!run_tool(ffmpeg, quiet + QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                              QStringLiteral("sine=frequency=440:duration=60"),
                                              QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-b:a"),
                                              QStringLiteral("320k"), segment}) ||
        !run_tool(ffmpeg, quiet + QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                              QStringLiteral("testsrc=size=500x500:rate=1"),
                                              QStringLiteral("-frames:v"), QStringLiteral("1"), cover}) ||
        !run_tool(ffmpeg, quiet + QStringList{QStringLiteral("-stream_loop"), QString::number(loops - 1),
                                              QStringLiteral("-i"), segment, QStringLiteral("-i"), cover,
                                              QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-map"),
                                              QStringLiteral("1:0"), QStringLiteral("-c"), QStringLiteral("copy"),
                                              QStringLiteral("-disposition:v:0"), QStringLiteral("attached_pic"),
                                              QStringLiteral("-metadata"), QStringLiteral("title=start"), big}))
        return 1;
    // Taken from the finished file, because whole-minute loops rarely hit the requested size
    // exactly. The rates printed at the end rest on it.
    const double megabytes = QFileInfo(big).size() / 1e6;

    MetadataEngine engine(manager);

    // Rewrites the shared file in place. The run number in the title makes each write carry a new
    // value, so no run repeats the tags of the one before.
    auto by_engine = [&](int i) {
        const TagEdit tags{.title = QStringLiteral("engine %1").arg(i), .artist = QStringLiteral("Bench")};
        const ProcessingResult result = engine.write_tags(big, tags);
        if (!result.success) {
            std::fprintf(stderr, "engine failed: %s\n", qPrintable(result.message));
            std::exit(1);
        }
    };
    // Takes a run number it ignores, so that both sides are called alike.
    auto direct = [&](int) {
        const std::filesystem::path target(big.toStdU16String());
        const std::filesystem::path temp(safe_output::create_temp_path(big).toStdU16String());
        std::error_code error;
        // Without copy options, copy_file refuses an existing destination, so the temporary name
        // must still be free at this point.
        if (!std::filesystem::copy_file(target, temp, error)) {
            std::fprintf(stderr, "copy failed: %s\n", error.message().c_str());
            std::exit(1);
        }
        // Replaces the target with the copy. A rename cannot cross file systems, so the temporary
        // path has to lie on the same one as the target.
        std::filesystem::rename(temp, target, error);
        if (error) {
            std::fprintf(stderr, "rename failed: %s\n", error.message().c_str());
            std::exit(1);
        }
    };

    // 1. Whole processes: ours and the peer's, each on its own copy.
    const QString peer = QStandardPaths::findExecutable(QStringLiteral("kid3-cli"));
    const QString ours_copy = dir.filePath(QStringLiteral("ours.mp3"));
    const QString peer_copy = dir.filePath(QStringLiteral("peer.mp3"));
    // Stays negative when the comparison is skipped, which keeps it below the limit checked at the
    // end.
    double process_ratio = -1.0;
    if (peer.isEmpty()) {
        std::printf("kid3-cli not installed: whole-process comparison skipped\n");
    } else if (!QFile::copy(big, ours_copy) || !QFile::copy(big, peer_copy)) {
        std::fprintf(stderr, "cannot copy the file\n");
        return 1;
    } else {
        const QString cli = QStringLiteral(KELVANTA_CLI_BINARY);
        // Sets the same three values as the other side, numbered per run so that they change each
        // time.
        auto ours = [&](int i) {
            const QString n = QString::number(i);
            if (!run_tool(cli, {QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--title"),
                                QStringLiteral("Title ") + n, QStringLiteral("--artist"), QStringLiteral("Artist ") + n,
                                QStringLiteral("--album"), QStringLiteral("Album ") + n, ours_copy}))
                std::exit(1);
        };
        // One process performs all three commands. The single quotes are for kid3-cli's own
        // command parser; no shell is involved, as QProcess passes the arguments as a list.
        auto theirs = [&](int i) {
            const QString n = QString::number(i);
            if (!run_tool(peer, {QStringLiteral("-c"), QStringLiteral("set title 'Title %1'").arg(n),
                                 QStringLiteral("-c"), QStringLiteral("set artist 'Artist %1'").arg(n),
                                 QStringLiteral("-c"), QStringLiteral("set album 'Album %1'").arg(n), peer_copy}))
                std::exit(1);
        };
        // Untimed starts, so that the first measured run does not alone pay for loading the
        // programs and their files from disk.
        ours(-1);
        theirs(-1);
        std::vector<double> ours_times;
        std::vector<double> peer_times;
        for (int i = 0; i < runs; ++i) {
            // Even runs start with our side. With the default 7 runs it goes first four times and
            // the peer three times.
            if (i % 2 == 0) {
                ours_times.push_back(seconds([&] { ours(i); }));
                peer_times.push_back(seconds([&] { theirs(i); }));
            } else {
                peer_times.push_back(seconds([&] { theirs(i); }));
                ours_times.push_back(seconds([&] { ours(i); }));
            }
        }
        process_ratio = median(ours_times) / median(peer_times);
        std::printf("file: %.1f MB MP3 with cover, %d runs each\n", megabytes, runs);
        std::printf("kelvanta-audio-cli tags write: median %.3f s\n", median(ours_times));
        std::printf("kid3-cli, same three fields:   median %.3f s\n", median(peer_times));
        std::printf("ratio ours/kid3-cli: %.3f (target <= 1.25)\n", process_ratio);
    }

    // 2. In-process engine against the copy-and-rename floor.
    by_engine(-1);  // warm the page cache for both sides
    // Leaves the file with the content the engine just wrote, so both sides continue from the same
    // tags and size.
    direct(-1);
    std::vector<double> engine_times;
    std::vector<double> direct_times;
    for (int i = 0; i < runs; ++i) {
        // Alternate which side goes first so that drift hits both alike.
        if (i % 2 == 0) {
            engine_times.push_back(seconds([&] { by_engine(i); }));
            direct_times.push_back(seconds([&] { direct(i); }));
        } else {
            direct_times.push_back(seconds([&] { direct(i); }));
            engine_times.push_back(seconds([&] { by_engine(i); }));
        }
    }

    const double engine_median = median(engine_times);
    const double direct_median = median(direct_times);
    // Rates use decimal megabytes: 86.4 MB in 0.2 s prints as 432 MB/s.
    std::printf("engine write_tags:     median %.3f s, %.0f MB/s\n", engine_median, megabytes / engine_median);
    std::printf("copy and rename:       median %.3f s, %.0f MB/s\n", direct_median, megabytes / direct_median);
    std::printf("ratio engine/copy: %.3f\n", engine_median / direct_median);
    // The fastest run is the one least disturbed by other load. It is shown for comparison and
    // decides nothing.
    std::printf("fastest: engine %.3f s, copy %.3f s\n", *std::min_element(engine_times.begin(), engine_times.end()),
                *std::min_element(direct_times.begin(), direct_times.end()));
    // A median of 0.30 s against 0.20 s gives 1.5 and misses, while exactly 1.25 still passes. The
    // engine/copy ratio is only reported.
    if (process_ratio > 1.25) {
        std::printf("target missed\n");
        return 2;
    }
    return 0;
}
