// Overhead of FFmpegManager::run_ffmpeg against running the same FFmpeg
// command directly, on a 30-minute tone converted to FLAC; plus the time of
// one full detection.
//
//   bench_runner [runs]        (default 5; build with CMAKE_BUILD_TYPE=Release)
//
// Targets: median wall time of the runner at most 1.05 times the direct run;
// the runner's own CPU time (this process, child excluded) at most 2 % of the
// child's CPU time.
#include "bench_support.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "support/media.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kelvanta;

using namespace kelvanta::bench;

namespace {

// Converts one generated tone to FLAC repeatedly, once by a plain QProcess and once through the
// manager, and takes a Sample around each run. CPU time comes from differences of cpu_seconds
// before and after a run, for this process and for its children. The children's total only
// includes processes that have ended and been waited for, so it must be read after the wait. The
// medians of wall ratio and CPU share then decide the exit status.
double cpu_seconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    // Adds user and system time: 1 s and 250000 µs of user time plus 500000 µs of system time make
    // 1.75 s.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One run's cost in seconds. Both CPU fields are differences, not running totals.
struct Sample {
    double wall = 0.0;
    double self_cpu = 0.0;
    double child_cpu = 0.0;
};

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to one run.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    QElapsedTimer clock;
    FFmpegManager manager;
    // Started after the manager is constructed, so the figure covers the call to available()
    // alone.
    clock.start();
    const bool available = manager.available();
    const double detect_ms = double(clock.nsecsElapsed()) / 1e6;
    if (!available) {
        std::fprintf(stderr, "FFmpeg not found\n");
        return 1;
    }
    std::printf("detection: %.1f ms (%lld encoders, %lld formats)\n", detect_ms,
                static_cast<long long>(manager.info().codecs.size()),
                static_cast<long long>(manager.info().formats.size()));

    QTemporaryDir dir;
    const double seconds = 1800.0;
    const QString tone = test::make_tone(dir.path(), QStringLiteral("tone.wav"), seconds);
    if (tone.isEmpty())
        return 1;
    // Both sides write this same file, so each run after the first overwrites it; the -y below
    // keeps FFmpeg from asking.
    const QString output = dir.filePath(QStringLiteral("tone.flac"));
    const QStringList args{QStringLiteral("-i"), tone, output};
    // What run_ffmpeg runs, for the direct comparison.
    const QStringList direct_args = QStringList{QStringLiteral("-y"),       QStringLiteral("-hide_banner"),
                                                QStringLiteral("-progress"), QStringLiteral("pipe:1"),
                                                QStringLiteral("-nostats"), QStringLiteral("-loglevel"),
                                                QStringLiteral("error")} +
                                    args;

    // The baseline: the same FFmpeg work with as little as possible done in this process.
    auto run_direct = [&]() {
        Sample s;
        const double self_before = cpu_seconds(RUSAGE_SELF);
        const double child_before = cpu_seconds(RUSAGE_CHILDREN);
        QProcess process;
        // FFmpeg still produces its progress lines, but with both outputs sent to the null device
        // there is no pipe for this process to read. The redirections only take effect if set
        // before start.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
        clock.start();
        process.start(manager.ffmpeg_path(), direct_args);
        process.waitForFinished(-1);
        s.wall = double(clock.nsecsElapsed()) / 1e9;
        s.self_cpu = cpu_seconds(RUSAGE_SELF) - self_before;
        s.child_cpu = cpu_seconds(RUSAGE_CHILDREN) - child_before;
        if (process.exitCode() != 0)
            std::fprintf(stderr, "direct run failed\n");
        return s;
    };
    // Counts over all runner runs together, so the printed number grows with the run count.
    int reports = 0;
    auto run_runner = [&]() {
        Sample s;
        const double self_before = cpu_seconds(RUSAGE_SELF);
        const double child_before = cpu_seconds(RUSAGE_CHILDREN);
        clock.start();
        // The callback merely counts, so the CPU time measured here is almost entirely the
        // runner's own. The tone's length is passed along as the duration.
        const CommandResult result = manager.run_ffmpeg(args, [&](int, const QString &) { ++reports; }, seconds);
        s.wall = double(clock.nsecsElapsed()) / 1e9;
        s.self_cpu = cpu_seconds(RUSAGE_SELF) - self_before;
        s.child_cpu = cpu_seconds(RUSAGE_CHILDREN) - child_before;
        if (result.returncode != 0)
            std::fprintf(stderr, "runner failed: %s\n", qPrintable(result.stderr_text));
        return s;
    };

    run_direct();  // warm the page cache
    std::vector<double> direct_wall, runner_wall, ratios, cpu_share;
    for (int i = 0; i < runs; ++i) {
        // Alternate the order so that drift in machine load hits both alike.
        Sample direct, runner;
        // Each pass yields one pair taken close together, which the ratio below relies on.
        if (i % 2 == 0) {
            direct = run_direct();
            runner = run_runner();
        } else {
            runner = run_runner();
            direct = run_direct();
        }
        direct_wall.push_back(direct.wall);
        runner_wall.push_back(runner.wall);
        ratios.push_back(runner.wall / direct.wall);
        cpu_share.push_back(runner.self_cpu / runner.child_cpu);
        // The direct run's own CPU time is printed as the floor that starting and waiting for a
        // process costs anyway.
        std::printf("run %d: direct %.3f s, runner %.3f s (ratio %.3f); runner cpu %.4f s of child %.3f s (%.2f %%), "
                    "direct start and wait %.4f s\n",
                    i + 1, direct.wall, runner.wall, runner.wall / direct.wall, runner.self_cpu, runner.child_cpu,
                    100.0 * runner.self_cpu / runner.child_cpu, direct.self_cpu);
    }
    // The ratio of medians can differ from the median of pair ratios. Direct times 1, 2, 3 against
    // runner times 3, 1, 2 give 2 / 2 = 1 here, but pair ratios of 3, 0.5 and 0.67 with a median
    // of 0.67. Only the first decides the result.
    const double ratio = median(runner_wall) / median(direct_wall);
    const double share = median(cpu_share);
    std::printf("median: direct %.3f s, runner %.3f s, wall ratio %.3f (median of pair ratios %.3f; target <= 1.05)\n",
                median(direct_wall), median(runner_wall), ratio, median(ratios));
    std::printf("median runner cpu share: %.2f %% of the child's (target <= 2 %%); %d progress reports\n",
                100.0 * share, reports);
    // Both limits must hold: a ratio of 1.04 with a share of 0.03 still returns 2.
    return ratio <= 1.05 && share <= 0.02 ? 0 : 2;
}
