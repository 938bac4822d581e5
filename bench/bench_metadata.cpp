// Tag writing speed on a large file: the engine's write_metadata against a
// plain copy of the file beside it and a rename over it, the least that any
// write which never changes the file in place must do. The ratio shows what
// the engine costs on top of that floor.
//
//   bench_metadata [size in MB, default 200] [runs, default 7]
//
// The input is an MP3 at 320 kb/s with a cover picture, built by looping a
// generated one-minute tone with stream copy, in a temporary folder.

#include "bench_support.h"
#include "core/ffmpeg_manager.h"
#include "core/metadata_engine.h"
#include "core/safe_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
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

bool run_tool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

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
    QLoggingCategory::setFilterRules(QStringLiteral("kelvanta.audio.*.debug=false"));
    const QStringList args = app.arguments();
    const int size_mb = args.size() > 1 ? args.at(1).toInt() : 200;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 7;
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
    const double megabytes = QFileInfo(big).size() / 1e6;

    MetadataEngine engine(manager);

    auto by_engine = [&](int i) {
        const MetadataInfo tags{.title = QStringLiteral("engine %1").arg(i), .artist = QStringLiteral("Bench")};
        const ProcessingResult result = engine.write_metadata(big, tags);
        if (!result.success) {
            std::fprintf(stderr, "engine failed: %s\n", qPrintable(result.message));
            std::exit(1);
        }
    };
    auto direct = [&](int) {
        const std::filesystem::path target(big.toStdU16String());
        const std::filesystem::path temp(safe_output::create_temp_path(big).toStdU16String());
        std::error_code error;
        if (!std::filesystem::copy_file(target, temp, error)) {
            std::fprintf(stderr, "copy failed: %s\n", error.message().c_str());
            std::exit(1);
        }
        std::filesystem::rename(temp, target, error);
        if (error) {
            std::fprintf(stderr, "rename failed: %s\n", error.message().c_str());
            std::exit(1);
        }
    };

    by_engine(-1);  // warm the page cache for both sides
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
    std::printf("file: %.1f MB MP3 with cover, %d runs each\n", megabytes, runs);
    std::printf("engine write_metadata: median %.3f s, %.0f MB/s\n", engine_median, megabytes / engine_median);
    std::printf("copy and rename:       median %.3f s, %.0f MB/s\n", direct_median, megabytes / direct_median);
    std::printf("ratio engine/copy: %.3f\n", engine_median / direct_median);
    std::printf("fastest: engine %.3f s, copy %.3f s\n", *std::min_element(engine_times.begin(), engine_times.end()),
                *std::min_element(direct_times.begin(), direct_times.end()));
    return 0;
}
