// Scanning an album for ReplayGain: the program against the specialist
// scanner and against the bare FFmpeg meter.
//
// Generates 20 three-minute stereo FLAC files (pink noise, each at its own
// level) as one album, then, in each round and in rotated order:
//   program   kelvanta-audio-cli volume --replaygain --album --force: every
//             file measured through the pool, the album measured as one
//             programme, ReplayGain tags written into every file;
//   scanner   loudgain -a -k -s e on the same files (one file at a time,
//             album and track tags written, gains kept under -1 dBTP);
//   ffmpeg    ffmpeg -af ebur128=peak=true on each file, two at once
//             (xargs -P 2), tags not written.
// Prints the median wall time of each and the medians of the per-round
// ratios; exits 2 when the program takes more than 0.6 x the scanner or
// 1.1 x the bare FFmpeg commands.
//
//   build/bench/bench_analyze [rounds=3] [files=20] [minutes=3]

#include "bench_support.h"
#include "support/media.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kelvanta;
using namespace kelvanta::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? positive_argument(argv[1]).value_or(3) : 3;
    const int count = argc > 2 ? positive_argument(argv[2]).value_or(20) : 20;
    const double minutes = argc > 3 ? std::max(0.1, atof(argv[3])) : 3.0;
    const QString scanner = QStandardPaths::findExecutable(QStringLiteral("loudgain"));
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (scanner.isEmpty() || ffmpeg.isEmpty()) {
        std::fprintf(stderr, "loudgain and ffmpeg are needed (scripts/setup.sh installs them)\n");
        return 1;
    }

    QTemporaryDir work;
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = work.filePath(QStringLiteral("%1.flac").arg(i + 1, 2, 10, QLatin1Char('0')));
        const QString made = test::run_ffmpeg_tool(
            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("anoisesrc=color=pink:sample_rate=44100:seed=%1:amplitude=%2:duration=%3")
                 .arg(i + 1)
                 .arg(0.1 + 0.04 * (i % 10))
                 .arg(minutes * 60.0),
             QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-compression_level"), QStringLiteral("0"), path});
        if (!made.isEmpty()) {
            std::fprintf(stderr, "could not generate the album: %s\n", qPrintable(made));
            return 1;
        }
        files << path;
    }
    QStringList quoted;
    for (const QString &file : std::as_const(files))
        quoted << shell_quote(file);
    const QString list = quoted.join(QLatin1Char(' '));

    const QString program_script = shell_quote(QStringLiteral(KELVANTA_CLI_BINARY)) +
                                   QStringLiteral(" volume --replaygain --album --force --jobs 2 ") + list +
                                   QStringLiteral(" >/dev/null 2>&1");
    const QString scanner_script = shell_quote(scanner) + QStringLiteral(" -a -k -s e -q ") + list +
                                   QStringLiteral(" >/dev/null 2>&1");
    const QString ffmpeg_script = QStringLiteral("printf '%s\\n' ") + list + QStringLiteral(" | xargs -d '\\n' -P 2 -I{} ") +
                                  shell_quote(ffmpeg) +
                                  QStringLiteral(" -nostdin -hide_banner -nostats -i {} -map 0:a:0 -af ebur128=peak=true "
                                                 "-f null - >/dev/null 2>&1");

    const QList<std::function<double()>> contenders{[&] { return run_script(program_script); },
                                                    [&] { return run_script(scanner_script); },
                                                    [&] { return run_script(ffmpeg_script); }};
    contenders.at(0)();  // warms the page cache and FFmpeg's detection
    QList<QList<double>> times(3);
    QList<double> scanner_ratios;
    QList<double> ffmpeg_ratios;
    for (int round = 0; round < rounds; ++round) {
        double took[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            took[which] = contenders.at(which)();
            times[which] << took[which];
        }
        scanner_ratios << took[0] / took[1];
        ffmpeg_ratios << took[0] / took[2];
        std::printf("round %d: program %.2f s, loudgain %.2f s, ffmpeg ebur128 -P 2 %.2f s\n", round + 1, took[0],
                    took[1], took[2]);
        std::fflush(stdout);
    }
    const double scanner_ratio = median(scanner_ratios);
    const double ffmpeg_ratio = median(ffmpeg_ratios);
    std::printf("ReplayGain scan of %d files of %.1f min as one album, %d rounds (medians)\n", count, minutes, rounds);
    std::printf("program, tags written       %8.2f s\n", median(times[0]));
    std::printf("loudgain -a -k -s e         %8.2f s   program ratio %.3f (target <= 0.60)\n", median(times[1]),
                scanner_ratio);
    std::printf("ffmpeg ebur128, 2 at once   %8.2f s   program ratio %.3f (target <= 1.10)\n", median(times[2]),
                ffmpeg_ratio);
    return scanner_ratio <= 0.60 && ffmpeg_ratio <= 1.10 ? 0 : 2;
}
