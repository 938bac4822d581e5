// Whole music folders through kelvanta-audio-cli, whole processes timed:
//
//   (a) walk and plan: `convert --dry-run -d OUT TREE` over a generated tree of
//       2,000 short WAV files in 200 album folders (target: median wall time
//       <= 1 s);
//   (b) nothing to do: after one real conversion of the tree to MP3 (not
//       timed), `convert --skip-existing -d OUT TREE` again (target: median
//       wall time <= 2 s); each round must report every file up to date, or
//       the benchmark stops;
//   (c) memory: the peak resident size (wait4's ru_maxrss) of the dry run over
//       2,000 and over 20,000 files, and their ratio (no target: a ratio near
//       1 means the per-file cost is small beside the program's own).
//
// The tree is Artist NN/Album NN/NN Track.wav, ten files an album, ten albums
// an artist: copies of one 0.1-second WAV (the 20,000-file tree holds hard
// links to it, which the walk counts as files like any other). Every run is
// a direct child of this program (fork and exec) with its output sent to a
// log; a run that exits non-zero stops the benchmark with status 1. Medians
// over the rounds; exit status 2 when a target is missed.
//
//   build-release/bench/bench_library [rounds=5] [jobs=cores]

#include "bench_process.h"
#include "bench_support.h"
#include "support/media.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace kelvanta;
using namespace kelvanta::bench;

namespace {

struct Measurement {
    double wall = 0;     // seconds
    double peak_mb = 0;  // ru_maxrss, MiB
};

// Runs argv as a direct child (see bench_process.h): its wall time and
// the peak resident size wait4 reports.
Measurement run_measured(const QStringList &argv, const QString &log_path)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = start_child(argv, log_path);
    const rusage usage = wait_child(child, argv, log_path);
    const auto end = std::chrono::steady_clock::now();
    return {.wall = std::chrono::duration<double>(end - start).count(),
            .peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// Artist NN/Album NN/NN Track.wav below root, `files` of them; hard links to
// the source when `link` is set, copies otherwise.
void make_tree(const QString &root, const QString &source, int files, bool link)
{
    for (int i = 0; i < files; ++i) {
        const int album = i / 10;
        const QString folder = QStringLiteral("%1/Artist %2/Album %3")
                                   .arg(root)
                                   .arg(album / 10, 3, 10, QLatin1Char('0'))
                                   .arg(album % 10, 2, 10, QLatin1Char('0'));
        if (i % 10 == 0 && !QDir().mkpath(folder))
            fail(QStringLiteral("cannot create %1").arg(folder));
        const QString path = QStringLiteral("%1/%2 Track.wav").arg(folder).arg(i % 10 + 1, 2, 10, QLatin1Char('0'));
        const bool made = link ? ::link(QFile::encodeName(source).constData(), QFile::encodeName(path).constData()) == 0
                               : QFile::copy(source, path);
        if (!made)
            fail(QStringLiteral("cannot create %1").arg(path));
    }
}

// The last line of a JSON run's log: its summary.
QJsonObject summary_of(const QString &log_path)
{
    QFile log(log_path);
    if (!log.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(log_path));
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    return QJsonDocument::fromJson(lines.last()).object();
}

QStringList cli(const QStringList &args)
{
    return QStringList{QStringLiteral(KELVANTA_CLI_BINARY), QStringLiteral("convert")} + args;
}

bool report(const char *label, double value, const char *unit, double target)
{
    const bool met = value <= target;
    std::printf("  %-44s %8.3f %s   target <= %.2f %s  %s\n", label, value, unit, target, unit, met ? "met" : "MISSED");
    return met;
}

int run_benchmark(int rounds, int jobs)
{
    if (!QFileInfo(QStringLiteral(KELVANTA_CLI_BINARY)).isExecutable())
        fail(QStringLiteral("%1 is not built").arg(QStringLiteral(KELVANTA_CLI_BINARY)));
    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("cannot create a temporary folder"));
    const QString log = work.filePath(QStringLiteral("run.log"));
    const QString source = test::make_tone(work.path(), QStringLiteral("source.wav"), 0.1, 440, 44100, 1);
    if (source.isEmpty())
        fail(QStringLiteral("could not generate the test media"));

    std::printf("generating the trees ...\n");
    std::fflush(stdout);
    const QString small = work.filePath(QStringLiteral("Music 2k"));
    const QString large = work.filePath(QStringLiteral("Music 20k"));
    make_tree(small, source, 2000, false);
    make_tree(large, source, 20000, true);
    const QString out = work.filePath(QStringLiteral("out"));

    std::printf("converting the 2,000 files once (not timed) ...\n");
    std::fflush(stdout);
    const Measurement converted =
        run_measured(cli({QStringLiteral("--json"), QStringLiteral("--jobs"), QString::number(jobs),
                          QStringLiteral("--skip-existing"), QStringLiteral("-d"), out, small}),
                     log);
    if (summary_of(log).value(QStringLiteral("succeeded")).toInt() != 2000)
        fail(QStringLiteral("the first conversion did not convert every file"));
    std::printf("  done in %.1f s\n", converted.wall);

    QList<double> plan_walls;
    QList<double> skip_walls;
    QList<double> peak_small;
    QList<double> peak_large;
    for (int round = 0; round < rounds; ++round) {
        const Measurement plan = run_measured(cli({QStringLiteral("--dry-run"), QStringLiteral("-d"), out, small}), log);
        const Measurement skip = run_measured(
            cli({QStringLiteral("--json"), QStringLiteral("--skip-existing"), QStringLiteral("-d"), out, small}), log);
        const QJsonObject summary = summary_of(log);
        if (summary.value(QStringLiteral("up_to_date")).toInt() != 2000 ||
            summary.value(QStringLiteral("succeeded")).toInt() != 0)
            fail(QStringLiteral("the second run did not find every file up to date: %1")
                     .arg(QString::fromUtf8(QJsonDocument(summary).toJson(QJsonDocument::Compact))));
        const Measurement plan_large =
            run_measured(cli({QStringLiteral("--dry-run"), QStringLiteral("-d"), out, large}), log);
        plan_walls << plan.wall;
        skip_walls << skip.wall;
        peak_small << plan.peak_mb;
        peak_large << plan_large.peak_mb;
        std::printf("  round %d: dry run %.3f s (%.1f MiB), second run %.3f s, dry run of 20,000 %.3f s (%.1f MiB)\n",
                    round + 1, plan.wall, plan.peak_mb, skip.wall, plan_large.wall, plan_large.peak_mb);
        std::fflush(stdout);
    }

    std::printf("medians over %d rounds:\n", rounds);
    bool met = report("(a) dry run, 2,000 files, wall", median(plan_walls), "s", 1.0);
    met = report("(b) second run with --skip-existing, wall", median(skip_walls), "s", 2.0) && met;
    const double ratio = median(peak_large) / median(peak_small);
    std::printf("  %-44s %8.1f MiB\n", "(c) dry run peak memory, 2,000 files", median(peak_small));
    std::printf("  %-44s %8.1f MiB\n", "    dry run peak memory, 20,000 files", median(peak_large));
    std::printf("  %-44s %8.2f\n", "    ratio 20,000 / 2,000", ratio);
    if (!met) {
        std::printf("target missed\n");
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 5;
    int jobs = std::max(1, QThread::idealThreadCount());
    const auto usage = [] {
        std::fprintf(stderr, "usage: bench_library [rounds=5] [jobs=cores]  (each 1 to 64)\n");
        return 1;
    };
    if (argc > 3)
        return usage();
    if (argc > 1) {
        const auto value = positive_argument(argv[1]);
        if (!value)
            return usage();
        rounds = *value;
    }
    if (argc > 2) {
        const auto value = positive_argument(argv[2]);
        if (!value)
            return usage();
        jobs = *value;
    }
    try {
        return run_benchmark(rounds, jobs);
    } catch (const BenchFailure &failure) {
        std::fprintf(stderr, "bench_library: %s\n", failure.what());
        return 1;
    }
}
