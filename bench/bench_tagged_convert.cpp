// Cost of carrying tags into a converted file.
//
// Converts a generated ten-minute stereo WAV carrying tags to FLAC with
// convert_file, and runs from a shell the same FFmpeg command the engine ran
// (taken from its "Running:" log line, output to a plain file). What the
// engine adds on top of the bare command is the probe of the input, the
// check of the output, the tags written with TagLib and the safe replace.
// Paired rounds in alternating order; prints median wall times and the
// median of the per-round ratios.
//
//   build-release/bench/bench_tagged_convert [rounds=5] [minutes=10]

#include "bench_support.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/ffmpeg/probe_service.h"
#include "core/operations/conversion_engine.h"
#include "core/tags/tags.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace kelvanta;
using namespace kelvanta::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? positive_argument(argv[1]).value_or(5) : 5;
    const int minutes = argc > 2 ? positive_argument(argv[2]).value_or(10) : 10;

    // Paths without blanks: the log line joins the command with single spaces.
    QTemporaryDir work;
    // Pink noise: it compresses about as badly as music, so the FLAC output
    // is as large as that of a real recording of that length.
    const QString input = work.filePath(QStringLiteral("album_track.wav"));
    QProcess maker;
    maker.start(QStringLiteral("ffmpeg"),
                {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                 QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                 QStringLiteral("anoisesrc=color=pink:amplitude=0.3:sample_rate=44100:duration=%1").arg(minutes * 60),
                 QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"),
                 QStringLiteral("-metadata"), QStringLiteral("title=Long Track"), QStringLiteral("-metadata"),
                 QStringLiteral("artist=Some Artist"), QStringLiteral("-metadata"), QStringLiteral("album=Some Album"),
                 QStringLiteral("-metadata"), QStringLiteral("date=2024"), QStringLiteral("-metadata"),
                 QStringLiteral("track=3"), QStringLiteral("-y"), input});
    maker.waitForFinished(-1);
    if (maker.exitCode() != 0 || !has_tags_to_carry(input)) {
        std::fprintf(stderr, "could not make a tagged input\n");
        return 1;
    }
    const QString target = work.filePath(QStringLiteral("album_track.flac"));
    const QString bare = work.filePath(QStringLiteral("bare.flac"));

    FFmpegManager ffmpeg;
    ProbeService probe(ffmpeg);
    const ConversionEngine engine(ffmpeg, probe);
    if (!ffmpeg.available()) {
        std::fprintf(stderr, "FFmpeg not available\n");
        return 1;
    }
    const ConversionSettings settings{.output_format = AudioFormat::FLAC, .overwrite = true};

    start_catching_commands();
    QString script;
    QList<double> engine_times;
    QList<double> bare_times;
    QList<double> ratios;
    const auto run_engine = [&] {
        QFile::remove(target);
        g_commands.clear();
        QElapsedTimer timer;
        timer.start();
        const ProcessingResult result = engine.convert_file(input, settings);
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!result.success || result.output_path != target) {
            std::fprintf(stderr, "engine failed: %s\n", qPrintable(result.message));
            std::exit(1);
        }
        const TagReadResult tags = read_tags(target);
        if (!tags.tags || tags.tags->title != QLatin1String("Long Track")) {
            std::fprintf(stderr, "the output lost its tags\n");
            std::exit(1);
        }
        if (script.isEmpty()) {
            if (g_commands.size() != 1) {
                std::fprintf(stderr, "expected one FFmpeg run, saw %d\n", int(g_commands.size()));
                std::exit(1);
            }
            QStringList parts = g_commands.first().split(QLatin1Char(' '));
            parts.last() = bare;  // the engine's temporary file
            script = quoted_command(parts.join(QLatin1Char(' '))) + QStringLiteral(" -y >/dev/null 2>&1");
        }
        return seconds;
    };
    const auto run_bare = [&] {
        QFile::remove(bare);
        return run_script(script);
    };
    run_engine();  // warms the caches and learns the command
    for (int round = 0; round < rounds; ++round) {
        double engine_time = 0.0;
        double bare_time = 0.0;
        if (round % 2 == 0) {
            engine_time = run_engine();
            bare_time = run_bare();
        } else {
            bare_time = run_bare();
            engine_time = run_engine();
        }
        engine_times << engine_time;
        bare_times << bare_time;
        ratios << engine_time / bare_time;
        std::printf("round %d: engine %.3f s, bare command %.3f s\n", round + 1, engine_time, bare_time);
        std::fflush(stdout);
    }
    stop_catching_commands();

    std::printf("%d-minute tagged stereo WAV -> FLAC, %d rounds (medians)\n", minutes, rounds);
    std::printf("engine convert_file         %8.3f s\n", median(engine_times));
    std::printf("bare FFmpeg command         %8.3f s\n", median(bare_times));
    std::printf("ratio                       %8.3f\n", median(ratios));
    return 0;
}
