// Start-up of the window: the time from starting the built kelvanta-audio to
// its main window being shown (KELVANTA_EXIT_WHEN_SHOWN=1 makes it quit right
// then), with FFmpeg on the PATH and its detection cached, against a PATH
// without FFmpeg. Finding FFmpeg must not hold the window back: target ratio
// ≤ 1.1. Both run offscreen, alternately, median of [runs] (default 5) each.
// Also prints, for reference, one detection in this process without and with
// the cache. The cache lives in a temporary XDG_CACHE_HOME, so the user's
// stays untouched.
//
// Usage: bench_startup [runs]
#include "bench_support.h"

#include "core/ffmpeg/ffmpeg_cache.h"
#include "core/ffmpeg/ffmpeg_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kelvanta;

namespace {

constexpr double kTarget = 1.1;

// Seconds from starting the window to its exit right after being shown; a
// negative value when it failed.
double time_start(const QProcessEnvironment &environment)
{
    QProcess window;
    window.setProcessEnvironment(environment);
    window.setProgram(QStringLiteral(KELVANTA_APP_BINARY));
    QElapsedTimer clock;
    clock.start();
    window.start();
    if (!window.waitForFinished(120000)) {
        window.kill();
        window.waitForFinished(-1);
        std::fprintf(stderr, "the window did not quit within two minutes\n");
        return -1.0;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (window.exitStatus() != QProcess::NormalExit || window.exitCode() != 0) {
        std::fprintf(stderr, "the window failed (exit %d): %s\n", window.exitCode(),
                     window.readAllStandardError().constData());
        return -1.0;
    }
    return seconds;
}

double detection_ms()
{
    QElapsedTimer clock;
    clock.start();
    const FFmpegInfo info = FFmpegManager::_detect();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return info.available ? ms : -1.0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir cache_home;
    QTemporaryDir no_tools;
    if (!cache_home.isValid() || !no_tools.isValid()) {
        std::fprintf(stderr, "cannot create temporary folders\n");
        return 1;
    }
    // Before anything asks QStandardPaths: this process and both windows share this cache.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_home.path()));
    qunsetenv("KELVANTA_FFMPEG_DIR");
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        std::fprintf(stderr, "ffmpeg must be on the PATH\n");
        return 1;
    }

    // The detection itself: asking the tools, then reading the cache they filled.
    const double cold_ms = detection_ms();
    const double warm_ms = detection_ms();
    if (cold_ms < 0.0 || warm_ms < 0.0 || !QFile::exists(ffmpeg_cache::file_path())) {
        std::fprintf(stderr, "FFmpeg detection failed or was not cached\n");
        return 1;
    }
    std::printf("detection: %.1f ms asking the tools, %.1f ms from the cache\n", cold_ms, warm_ms);

    QProcessEnvironment with_ffmpeg = QProcessEnvironment::systemEnvironment();
    with_ffmpeg.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    with_ffmpeg.insert(QStringLiteral("KELVANTA_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    with_ffmpeg.remove(QStringLiteral("KELVANTA_FFMPEG_DIR"));
    QProcessEnvironment without_ffmpeg = with_ffmpeg;
    without_ffmpeg.insert(QStringLiteral("PATH"), no_tools.path());

    // One untimed start of each, so that both find the program and its
    // libraries in the page cache.
    if (time_start(with_ffmpeg) < 0.0 || time_start(without_ffmpeg) < 0.0)
        return 1;

    std::vector<double> with_times;
    std::vector<double> without_times;
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so that neither always follows the other.
        const bool with_first = i % 2 == 0;
        const double first = time_start(with_first ? with_ffmpeg : without_ffmpeg);
        const double second = time_start(with_first ? without_ffmpeg : with_ffmpeg);
        if (first < 0.0 || second < 0.0)
            return 1;
        with_times.push_back(with_first ? first : second);
        without_times.push_back(with_first ? second : first);
    }

    const double with_median = bench::median(with_times);
    const double without_median = bench::median(without_times);
    const double ratio = with_median / without_median;
    std::printf("window shown: %.3f s with FFmpeg (cache warm), %.3f s without FFmpeg (median of %d)\n",
                with_median, without_median, runs);
    std::printf("ratio: %.3f (target <= %.1f)\n", ratio, kTarget);
    return ratio <= kTarget ? 0 : 2;
}
