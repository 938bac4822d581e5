// Batch conversion cost of the engine against the bare tools.
//
// Converts 20 generated 30-second stereo WAV files to MP3 with convert_batch,
// and runs the same FFprobe duration probe and FFmpeg conversion per file from
// a shell loop, and a loop of the conversions alone. Prints the median wall
// times, their ratios, the engine's overhead per file and the peak resident
// memory of this process (children not included).
//
//   build/bench/bench_convert_batch [rounds=5] [files=20]

#include "bench_support.h"
#include "core/conversion_engine.h"
#include "core/ffmpeg_manager.h"
#include "core/probe_service.h"
#include "core/safe_output.h"
#include "support/media.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace kelvanta;

using namespace kelvanta::bench;

namespace {

QString command_line(const QStringList &command)
{
    QStringList quoted;
    for (const QString &part : command)
        quoted << shell_quote(part);
    return quoted.join(QLatin1Char(' '));
}

void clear(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // One "Running:" line per file on the console is not what is measured.
    QLoggingCategory::setFilterRules(QStringLiteral("kelvanta.audio.ffmpeg.debug=false"));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int count = argc > 2 ? std::max(1, atoi(argv[2])) : 20;

    QTemporaryDir work;
    const QString in = work.filePath(QStringLiteral("in"));
    const QString out = work.filePath(QStringLiteral("out"));
    QDir().mkpath(in);
    QDir().mkpath(out);
    QStringList inputs;
    for (int i = 0; i < count; ++i) {
        const QString path = test::make_tone(in, QStringLiteral("tone %1.wav").arg(i, 2, 10, QLatin1Char('0')), 30.0,
                                             220 + 20 * i, 44100, 2);
        if (path.isEmpty())
            return 1;
        inputs << path;
    }

    FFmpegManager ffmpeg;
    ProbeService probe(ffmpeg);
    const ConversionEngine engine(ffmpeg, probe);
    if (!ffmpeg.available()) {
        std::fprintf(stderr, "FFmpeg not available\n");
        return 1;
    }
    const ConversionSettings settings{.output_format = AudioFormat::MP3, .output_folder = out, .overwrite = true};

    // The commands the engine runs, written out for the shell.
    QString probe_and_convert;
    QString convert_only;
    const QStringList run_prefix{ffmpeg.ffmpeg_path(), QStringLiteral("-y"), QStringLiteral("-hide_banner"),
                                 QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-nostats"),
                                 QStringLiteral("-loglevel"), QStringLiteral("error")};
    for (const QString &input : inputs) {
        const QStringList probe_command{ffmpeg.ffprobe_path(), QStringLiteral("-hide_banner"),
                                        QStringLiteral("-print_format"), QStringLiteral("json"),
                                        QStringLiteral("-show_entries"), QStringLiteral("format=duration"), input};
        QStringList convert = run_prefix;
        convert << QStringLiteral("-i") << input << ConversionEngine::_stream_map_args(AudioFormat::MP3)
                << ConversionEngine::_get_codec_args(AudioFormat::MP3, settings.bitrate)
                << ConversionEngine::_get_format_arg(AudioFormat::MP3)
                << safe_output::create_temp_path(ConversionEngine::_build_output_path(input, settings));
        const QString convert_line = command_line(convert) + QStringLiteral(" >/dev/null\n");
        probe_and_convert += command_line(probe_command) + QStringLiteral(" >/dev/null\n") + convert_line;
        convert_only += convert_line;
    }

    QList<double> engine_times;
    QList<double> loop_times;
    QList<double> convert_times;
    for (int round = 0; round < rounds; ++round) {
        clear(out);
        QElapsedTimer timer;
        timer.start();
        const ProcessingResult result = engine.convert_batch(inputs, settings);
        engine_times << timer.nsecsElapsed() / 1e9;
        if (result.files_completed != count) {
            std::fprintf(stderr, "engine failed: %s\n", qPrintable(result.message));
            return 1;
        }
        clear(out);
        loop_times << run_script(probe_and_convert);
        clear(out);
        convert_times << run_script(convert_only);
        std::printf("round %d: engine %.3f s, probe+convert %.3f s, convert only %.3f s\n", round + 1,
                    engine_times.last(), loop_times.last(), convert_times.last());
        std::fflush(stdout);
    }

    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double engine_median = median(engine_times);
    const double loop_median = median(loop_times);
    const double convert_median = median(convert_times);
    std::printf("files %d x 30 s stereo WAV -> MP3, %d rounds (medians)\n", count, rounds);
    std::printf("engine convert_batch        %8.3f s\n", engine_median);
    std::printf("shell probe+convert loop    %8.3f s   ratio %.3f (target <= 1.03)\n", loop_median,
                engine_median / loop_median);
    std::printf("shell convert-only loop     %8.3f s   ratio %.3f\n", convert_median, engine_median / convert_median);
    std::printf("engine overhead per file    %8.1f ms (vs probe+convert loop)\n",
                (engine_median - loop_median) / count * 1000.0);
    std::printf("duration probe per file     %8.1f ms\n", (loop_median - convert_median) / count * 1000.0);
    std::printf("peak resident memory        %8.1f MB (target < 60)\n", usage.ru_maxrss / 1024.0);
    return 0;
}
