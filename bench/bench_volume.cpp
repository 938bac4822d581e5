// Loudness normalization of a long file: the engine's two passes against the
// bare tools.
//
// Normalizes a generated ten-minute stereo programme (pink noise whose level
// swells and falls, stored as FLAC) to -16 LUFS as MP3 at 192 kbps, three
// ways in each round, in rotated order:
//   engine  adjust_volume with normalization: measure, then one gain, then
//           the output measured, with every check and the safe replace;
//   plain   the engine's own FFmpeg commands (taken from its "Running:" log
//           lines) run one after the other from a shell;
//   single  the single dynamic loudnorm pass the program ran before it
//           measured first, as one FFmpeg command from a shell.
// Prints the median wall time of each, the medians of the per-round ratios,
// and exits 2 when the engine takes more than 1.1 x the plain commands.
// The measuring runs decode to a pipe that the engine's own meter reads;
// from the shell their samples go to /dev/null, so the ratio shows what the
// meter costs on top of decoding.
//
//   build/bench/bench_volume [rounds=5] [minutes=10]

#include "bench_support.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "core/operations/volume_engine.h"
#include "support/media.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kelvanta;
using namespace kelvanta::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const double minutes = argc > 2 ? std::max(0.5, atof(argv[2])) : 10.0;

    FFmpegManager ffmpeg;
    ProbeService probe(ffmpeg);
    const VolumeEngine engine(ffmpeg, probe);
    if (!ffmpeg.available()) {
        std::fprintf(stderr, "FFmpeg not available\n");
        return 1;
    }

    // Paths without blanks: the log lines join each command with single spaces.
    QTemporaryDir work;
    const QString input = work.filePath(QStringLiteral("programme.flac"));
    const QString seconds = QString::number(minutes * 60.0);
    const QString made = test::run_ffmpeg_tool(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("anoisesrc=color=pink:amplitude=0.2:sample_rate=44100:seed=3:duration=") + seconds,
         QStringLiteral("-af"), QStringLiteral("volume='0.3+0.7*abs(sin(2*PI*t/47))':eval=frame"), QStringLiteral("-ac"),
         QStringLiteral("2"), input});
    if (!made.isEmpty()) {
        std::fprintf(stderr, "could not generate the input: %s\n", qPrintable(made));
        return 1;
    }
    const QString engine_out = work.filePath(QStringLiteral("engine.mp3"));
    const QString plain_out = work.filePath(QStringLiteral("plain.mp3"));
    const QString single_out = work.filePath(QStringLiteral("single.mp3"));
    const VolumeSettings settings{.normalize = true,
                                  .target_lufs = -16.0,
                                  .output_format = AudioFormat::MP3,
                                  .bitrate = 192000,
                                  .output_path = engine_out,
                                  .overwrite = true};
    const QString single_script =
        QStringList{shell_quote(ffmpeg.ffmpeg_path()), QStringLiteral("-y -hide_banner -nostats -loglevel error -i"),
                    shell_quote(input),
                    QStringLiteral("-map 0:a:0 -af loudnorm=I=-16:TP=-1.5:LRA=11 -codec:a libmp3lame -b:a 192k "
                                   "-ar 44100 -f mp3"),
                    shell_quote(single_out)}
            .join(QLatin1Char(' '));

    start_catching_commands();
    QString plain_script;
    QString mode;
    const auto run_engine = [&] {
        QFile::remove(engine_out);
        g_commands.clear();
        QElapsedTimer timer;
        timer.start();
        const ProcessingResult result = engine.adjust_volume(input, settings);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        if (!result.success || !result.loudness) {
            std::fprintf(stderr, "engine failed: %s\n", qPrintable(result.message));
            std::exit(1);
        }
        mode = result.loudness->mode;
        if (plain_script.isEmpty()) {
            // The measuring run, the run that writes the file (to the
            // engine's temporary name, sent elsewhere here) and the run that
            // measures what was written.
            if (g_commands.size() < 3) {
                std::fprintf(stderr, "expected three FFmpeg runs, saw %d\n", int(g_commands.size()));
                std::exit(1);
            }
            const QString temporary = g_commands.at(1).split(QLatin1Char(' ')).last();
            for (const QString &command : std::as_const(g_commands)) {
                QString line = command;
                line.replace(temporary, plain_out);
                plain_script += quoted_command(line) + QStringLiteral(" >/dev/null 2>&1\n");
            }
        }
        return elapsed;
    };
    const auto run_plain = [&] {
        QFile::remove(plain_out);
        return run_script(plain_script);
    };
    const auto run_single = [&] {
        QFile::remove(single_out);
        return run_script(single_script);
    };

    // The engine runs first once on its own, to learn its commands and warm the caches.
    run_engine();
    const QList<std::function<double()>> contenders{run_engine, run_plain, run_single};
    QList<QList<double>> times(3);
    QList<double> plain_ratios;
    QList<double> single_ratios;
    for (int round = 0; round < rounds; ++round) {
        double took[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            took[which] = contenders.at(which)();
            times[which] << took[which];
        }
        plain_ratios << took[0] / took[1];
        single_ratios << took[0] / took[2];
        std::printf("round %d: engine %.3f s, plain %.3f s, single %.3f s\n", round + 1, took[0], took[1], took[2]);
        std::fflush(stdout);
    }
    stop_catching_commands();

    const double plain_ratio = median(plain_ratios);
    std::printf("normalizing %.1f min of stereo FLAC to -16 LUFS as MP3 192 kbps (%s gain), %d rounds (medians)\n",
                minutes, qPrintable(mode), rounds);
    std::printf("engine, measure/write/check %8.3f s\n", median(times[0]));
    std::printf("plain ffmpeg commands       %8.3f s   engine ratio %.3f (target <= 1.10)\n", median(times[1]),
                plain_ratio);
    std::printf("single loudnorm pass        %8.3f s   engine ratio %.3f\n", median(times[2]), median(single_ratios));
    return plain_ratio <= 1.10 ? 0 : 2;
}
