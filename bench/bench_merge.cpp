// Merge cost of the engine against the bare tools.
//
// Merges 10 generated 30-second files (alternately WAV, FLAC and MP3) into one
// MP3 with merge_audio, and runs from a shell the same FFprobe probes followed
// by the same FFmpeg merge command. The engine's commands are taken from its
// own "Running:" log line and its probe arguments, so both sides run exactly
// the same tools. Prints median wall times and their ratio.
//
//   build/bench/bench_merge [rounds=5] [files=10]

#include "bench_support.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "core/operations/conversion_engine.h"
#include "support/media.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace kelvanta;

using namespace kelvanta::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int count = argc > 2 ? std::max(2, atoi(argv[2])) : 10;

    // Paths without blanks: the log line joins the command with single spaces.
    QTemporaryDir work;
    QStringList inputs;
    const QStringList kinds{QStringLiteral(".wav"), QStringLiteral(".flac"), QStringLiteral(".mp3")};
    for (int i = 0; i < count; ++i) {
        const QString path = test::make_tone(work.path(), QStringLiteral("part%1").arg(i) + kinds.at(i % 3), 30.0,
                                             220 + 40 * i, 44100, 2);
        if (path.isEmpty())
            return 1;
        inputs << path;
    }
    const QString target = work.filePath(QStringLiteral("merged.mp3"));

    FFmpegManager ffmpeg;
    ProbeService probe(ffmpeg);
    const ConversionEngine engine(ffmpeg, probe);
    if (!ffmpeg.available()) {
        std::fprintf(stderr, "FFmpeg not available\n");
        return 1;
    }
    const MergeSettings settings{.output_format = AudioFormat::MP3, .output_path = target, .overwrite = true};

    start_catching_commands();
    QElapsedTimer timer;
    QList<double> engine_times;
    QList<double> loop_times;
    QString script;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(target);
        g_commands.clear();
        timer.start();
        const ProcessingResult result = engine.merge_audio(inputs, settings);
        engine_times << timer.nsecsElapsed() / 1e9;
        if (!result.success) {
            std::fprintf(stderr, "engine failed: %s\n", qPrintable(result.message));
            return 1;
        }
        if (script.isEmpty()) {
            if (g_commands.size() != 1) {
                std::fprintf(stderr, "expected one FFmpeg run, saw %d\n", int(g_commands.size()));
                return 1;
            }
            // The engine probes each input once (format and streams).
            for (const QString &input : inputs)
                script += shell_quote(ffmpeg.ffprobe_path()) +
                          QStringLiteral(" -hide_banner -print_format json -show_format -show_streams ") +
                          shell_quote(input) + QStringLiteral(" >/dev/null\n");
            script += quoted_command(g_commands.first()) + QStringLiteral(" >/dev/null\n");
        }
        QFile::remove(target);
        loop_times << run_script(script);
        std::printf("round %d: engine %.3f s, shell %.3f s\n", round + 1, engine_times.last(), loop_times.last());
        std::fflush(stdout);
    }
    stop_catching_commands();

    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double engine_median = median(engine_times);
    const double loop_median = median(loop_times);
    std::printf("merge of %d x 30 s files (wav/flac/mp3) -> MP3, %d rounds (medians)\n", count, rounds);
    std::printf("engine merge_audio          %8.3f s\n", engine_median);
    std::printf("shell probes + merge        %8.3f s   ratio %.3f (target <= 1.03)\n", loop_median,
                engine_median / loop_median);
    std::printf("peak resident memory        %8.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
