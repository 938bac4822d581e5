// Batch conversion to MP3: kelvanta-audio-cli against the bare FFmpeg run by
// xargs -P N and by a sequential shell loop, whole processes side by side.
//
// Two corpora are generated with the real FFmpeg once per run:
//   A. 20 thirty-second stereo 44.1 kHz WAV files,
//   B. 200 one-second stereo 44.1 kHz WAV files,
// every file converted to MP3 at 192 kbps by three contenders:
//   engine      kelvanta-audio-cli convert --jobs N --format mp3 --bitrate 192
//               --output-dir OUT FILE...
//   xargs -P N  xargs -0 -n 2 -P N over a NUL-separated list of input and
//               output paths, each pair run as
//               ffmpeg -nostdin -hide_banner -loglevel error -y -i IN
//                      -map 0:a:0 -codec:a libmp3lame -b:a 192k -f mp3 OUT
//   sequential  /bin/sh running a script of the same FFmpeg commands, one
//               after the other.
// File names hold a blank and an apostrophe, so a quoting fault shows up as a
// missing output instead of a fast run.
//
// Each round runs the three in a rotated order (every contender takes every
// position over three rounds), each into its own empty output folder. Every
// contender is a direct child of this program (fork and exec) and is measured
// as a whole process tree:
//   wall    from fork to its wait4;
//   CPU     user + system time from wait4, which counts the child and every
//           descendant it waited for (FFmpeg under the CLI, sh and FFmpeg
//           under xargs);
//   peak    the largest sum of the resident set sizes of the child and all its
//           live descendants, SAMPLED from /proc about every 10 ms by a
//           sampler thread. A process shorter than the interval may be
//           missed, and pages shared between processes are counted once per
//           process. The sampler's own CPU share is printed with the figures.
// A contender that exits non-zero, leaves any output missing or empty, or
// leaves other files behind stops the benchmark (exit status 1): a failed run
// must never be timed as a fast one. In the first round the first and last
// outputs of each contender are also probed for an MP3 stream at 192 kbps.
//
// The machine may be shared and noisy, so the figures are medians over the
// rounds and the ratios are medians of the per-round ratios of paired runs.
// Targets (wall time): corpus A engine <= 1.05 x xargs -P N and <= 0.6 x
// sequential; corpus B engine <= 1.25 x xargs -P N. Exits 2 when one is
// missed.
//
//   build-release/bench/bench_convert_batch [rounds=3] [jobs=cores] [corpus=AB]
//
// corpus is A, B or AB.

#include "bench_process.h"
#include "bench_support.h"
#include "support/media.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

using namespace kelvanta;
using namespace kelvanta::bench;

namespace {

// ---------------------------------------------------------------------------
// Peak memory of a process tree, sampled from /proc.

// Reads a small /proc file into buffer; returns the length, or -1 when the
// process has gone.
ssize_t read_proc_file(const char *path, char *buffer, size_t size)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const ssize_t length = ::read(fd, buffer, size - 1);
    ::close(fd);
    if (length >= 0)
        buffer[length] = '\0';
    return length;
}

struct ProcStat {
    pid_t parent = 0;
    long long resident_pages = 0;
};

// Parent and resident size of one process, or nothing when it has gone.
std::optional<ProcStat> read_proc_stat(pid_t pid)
{
    char path[64];
    char stat[1024];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    if (read_proc_file(path, stat, sizeof stat) <= 0)
        return std::nullopt;
    // The command name is in parentheses and may hold blanks or parentheses
    // itself: the fields start after the last ')'. Then come the state, the
    // parent, 19 fields not needed here, and the resident size in pages.
    const char *fields = std::strrchr(stat, ')');
    int parent = 0;
    long long pages = 0;
    if (!fields ||
        std::sscanf(fields + 1, " %*c %d %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %lld",
                    &parent, &pages) != 2)
        return std::nullopt;
    return ProcStat{.parent = static_cast<pid_t>(parent), .resident_pages = pages};
}

// Resident memory of a process and all its descendants. This kernel offers
// no per-task lists of children, so every call lists /proc; to keep the cost
// of sampling small, a process's parent is read once, when it first appears,
// and only the members of the tree are read again.
class ProcessTreeMemory final
{
public:
    explicit ProcessTreeMemory(pid_t root) : m_root(root) {}

    // Sum of the resident set sizes of the tree now, in bytes.
    long long resident_bytes()
    {
        std::unordered_map<pid_t, pid_t> live;
        if (DIR *proc = ::opendir("/proc")) {
            while (const dirent *entry = ::readdir(proc)) {
                char *end = nullptr;
                const long number = std::strtol(entry->d_name, &end, 10);
                if (number <= 0 || *end != '\0')
                    continue;
                const auto pid = static_cast<pid_t>(number);
                if (const auto known = m_parents.find(pid); known != m_parents.end())
                    live.emplace(pid, known->second);
                else if (const auto stat = read_proc_stat(pid))
                    live.emplace(pid, stat->parent);
            }
            ::closedir(proc);
        }
        m_parents = std::move(live);

        std::unordered_multimap<pid_t, pid_t> children;
        for (const auto &[pid, parent] : m_parents)
            children.emplace(parent, pid);
        std::vector<pid_t> tree{m_root};
        long long pages = 0;
        for (size_t i = 0; i < tree.size(); ++i) {
            if (const auto stat = read_proc_stat(tree[i]))
                pages += stat->resident_pages;
            const auto [first, last] = children.equal_range(tree[i]);
            for (auto child = first; child != last; ++child)
                tree.push_back(child->second);
        }
        return pages * ::sysconf(_SC_PAGESIZE);
    }

private:
    pid_t m_root;
    std::unordered_map<pid_t, pid_t> m_parents;  // every live process seen so far
};

// Samples the resident memory of a process tree about every 10 ms on its own
// thread, from construction until stop(), and keeps the largest sum seen. The
// thread's own CPU time is kept too: on a two-core machine a sampler that
// took a noticeable share of a core would bias the parallel contenders.
class TreeMemorySampler final
{
public:
    struct Result {
        long long peak_bytes = 0;
        double cpu_seconds = 0;
    };

    explicit TreeMemorySampler(pid_t root)
        : m_thread([this, root] {
              ProcessTreeMemory tree(root);
              while (!m_stop.load()) {
                  m_result.peak_bytes = std::max(m_result.peak_bytes, tree.resident_bytes());
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
              timespec used{};
              ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
              m_result.cpu_seconds = static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
          })
    {
    }
    ~TreeMemorySampler() { stop(); }
    Q_DISABLE_COPY_MOVE(TreeMemorySampler)

    // Ends the sampling and returns what it saw.
    Result stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_result;
    }

private:
    std::atomic<bool> m_stop{false};
    Result m_result;  // written by the sampling thread only, read after join
    std::thread m_thread;
};

// ---------------------------------------------------------------------------
// One contender run as a measured child process.

struct Measurement {
    double wall = 0;     // seconds
    double cpu = 0;      // user + system seconds of the whole tree
    double peak_mb = 0;  // largest sampled sum of resident sizes, MiB
    double sampler_cpu = 0;  // seconds the memory sampler itself used meanwhile
};

double seconds(const timeval &time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Runs argv as a direct child (see bench_process.h) while the sampler
// watches its process tree.
Measurement run_measured(const QStringList &argv, const QString &log_path)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = start_child(argv, log_path);
    TreeMemorySampler sampler(child);  // stopped on the way out if the child failed
    const rusage usage = wait_child(child, argv, log_path);
    const auto end = std::chrono::steady_clock::now();
    const TreeMemorySampler::Result sampled = sampler.stop();
    return {.wall = std::chrono::duration<double>(end - start).count(),
            .cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime),
            .peak_mb = static_cast<double>(sampled.peak_bytes) / (1024.0 * 1024.0),
            .sampler_cpu = sampled.cpu_seconds};
}

// ---------------------------------------------------------------------------
// Corpora and contenders.

struct Corpus {
    QString name;         // "A" or "B"
    QString description;  // what it holds, for the report
    QStringList inputs;   // absolute paths
    double xargs_target = 0;
    std::optional<double> sequential_target;
};

Corpus make_corpus(const QString &folder, const QString &name, int count, double seconds, double xargs_target,
                   std::optional<double> sequential_target)
{
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("cannot create %1").arg(folder));
    Corpus corpus{.name = name,
                  .description = QStringLiteral("%1 x %2 s stereo 44.1 kHz WAV -> MP3 192 kbps").arg(count).arg(seconds),
                  .xargs_target = xargs_target,
                  .sequential_target = sequential_target};
    for (int i = 0; i < count; ++i) {
        const QString path = test::make_tone(folder, QStringLiteral("tone's %1.wav").arg(i, 3, 10, QLatin1Char('0')),
                                             seconds, 220 + 5 * i, 44100, 2);
        if (path.isEmpty())
            fail(QStringLiteral("could not generate the test media in %1").arg(folder));
        corpus.inputs << path;
    }
    return corpus;
}

// Where each input's MP3 lands in output_folder: the CLI names it after the
// input, and the FFmpeg contenders are told the same names.
QString output_for(const QString &input, const QString &output_folder)
{
    return QDir(output_folder).filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".mp3"));
}

// The FFmpeg arguments between the input and the output path.
const QStringList ffmpeg_encode_args{QStringLiteral("-map"),      QStringLiteral("0:a:0"), QStringLiteral("-codec:a"),
                                     QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("192k"),
                                     QStringLiteral("-f"),         QStringLiteral("mp3")};

void write_file(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1").arg(path));
}

// A contender turns the inputs and an empty output folder into the command
// to time; helper files it needs are written before the clock starts.
struct Contender {
    QString name;
    std::function<QStringList(const QStringList &inputs, const QString &output_folder)> prepare;
};

QList<Contender> make_contenders(int jobs, const QString &ffmpeg, const QString &xargs, const QString &work)
{
    const QString ffmpeg_prefix = shell_quote(ffmpeg) + QStringLiteral(" -nostdin -hide_banner -loglevel error -y -i ");
    const QString encode = QStringLiteral(" ") + ffmpeg_encode_args.join(QLatin1Char(' ')) + QStringLiteral(" ");

    Contender engine{QStringLiteral("engine (CLI --jobs %1)").arg(jobs),
                     [jobs](const QStringList &inputs, const QString &output_folder) {
                         return QStringList{QStringLiteral(KELVANTA_CLI_BINARY),
                                            QStringLiteral("convert"),
                                            QStringLiteral("--jobs"),
                                            QString::number(jobs),
                                            QStringLiteral("--format"),
                                            QStringLiteral("mp3"),
                                            QStringLiteral("--bitrate"),
                                            QStringLiteral("192"),
                                            QStringLiteral("--output-dir"),
                                            output_folder} +
                                inputs;
                     }};

    // Pairs of input and output paths, NUL-separated, handed by xargs to a
    // tiny sh -c that puts them in place and becomes FFmpeg.
    Contender parallel{QStringLiteral("xargs -P %1").arg(jobs),
                       [=](const QStringList &inputs, const QString &output_folder) {
                           QByteArray list;
                           for (const QString &input : inputs) {
                               list += QFile::encodeName(input) + '\0';
                               list += QFile::encodeName(output_for(input, output_folder)) + '\0';
                           }
                           const QString list_path = QDir(work).filePath(QStringLiteral("xargs-list"));
                           write_file(list_path, list);
                           const QString script =
                               QStringLiteral("exec ") + ffmpeg_prefix + QStringLiteral("\"$1\"") + encode + QStringLiteral("\"$2\"");
                           return QStringList{xargs,
                                              QStringLiteral("-0"),
                                              QStringLiteral("-a"),
                                              list_path,
                                              QStringLiteral("-n"),
                                              QStringLiteral("2"),
                                              QStringLiteral("-P"),
                                              QString::number(jobs),
                                              QStringLiteral("/bin/sh"),
                                              QStringLiteral("-c"),
                                              script,
                                              QStringLiteral("sh")};
                       }};

    Contender sequential{QStringLiteral("sequential loop"),
                         [=](const QStringList &inputs, const QString &output_folder) {
                             QString script = QStringLiteral("set -e\n");
                             for (const QString &input : inputs)
                                 script += ffmpeg_prefix + shell_quote(input) + encode +
                                           shell_quote(output_for(input, output_folder)) + QLatin1Char('\n');
                             const QString script_path = QDir(work).filePath(QStringLiteral("sequential.sh"));
                             write_file(script_path, QFile::encodeName(script));
                             return QStringList{QStringLiteral("/bin/sh"), script_path};
                         }};

    return {engine, parallel, sequential};
}

// Stops the benchmark unless output_folder holds exactly one non-empty MP3
// per input. With check_stream, the first and last outputs are also probed
// for an MP3 stream at 192 kbps, so a contender cannot win by writing
// something else.
void verify_outputs(const QString &contender, const QStringList &inputs, const QString &output_folder,
                    bool check_stream)
{
    for (const QString &input : inputs) {
        const QString output = output_for(input, output_folder);
        if (QFileInfo(output).size() <= 0)
            fail(QStringLiteral("%1 left %2 missing or empty").arg(contender, output));
    }
    const qsizetype present = QDir(output_folder).entryList(QDir::Files | QDir::Hidden).size();
    if (present != inputs.size())
        fail(QStringLiteral("%1 left %2 files in %3, expected %4")
                 .arg(contender)
                 .arg(present)
                 .arg(output_folder)
                 .arg(inputs.size()));
    if (!check_stream)
        return;
    for (const QString &input : {inputs.first(), inputs.last()}) {
        const QString output = output_for(input, output_folder);
        const QString codec = test::audio_stream_value(output, QStringLiteral("codec_name"));
        const QString rate = test::audio_stream_value(output, QStringLiteral("bit_rate"));
        if (codec != QLatin1String("mp3") || rate != QLatin1String("192000"))
            fail(QStringLiteral("%1 wrote %2 as codec '%3' at '%4' bit/s, expected mp3 at 192000")
                     .arg(contender, output, codec, rate));
    }
}

// ---------------------------------------------------------------------------
// Rounds and the report.

void print_ratio(const QString &label, double ratio, std::optional<double> target, bool &missed)
{
    if (!target) {
        std::printf("  %-30s %6.3f\n", qPrintable(label), ratio);
        return;
    }
    const bool met = ratio <= *target;
    missed = missed || !met;
    std::printf("  %-30s %6.3f   target <= %.2f  %s\n", qPrintable(label), ratio, *target, met ? "met" : "MISSED");
}

// Runs the rounds of one corpus and prints its figures; returns false when a
// target is missed.
bool bench_corpus(const Corpus &corpus, const QList<Contender> &contenders, int rounds, int jobs, const QString &work)
{
    const auto count = contenders.size();
    QList<QList<Measurement>> results(count);
    QList<double> xargs_ratios;
    QList<double> sequential_ratios;
    QList<double> xargs_cpu_ratios;
    double wall_total = 0;
    double sampler_total = 0;
    std::printf("corpus %s: %s, jobs %d, %d rounds\n", qPrintable(corpus.name), qPrintable(corpus.description), jobs,
                rounds);
    for (int round = 0; round < rounds; ++round) {
        QList<Measurement> measured(count);
        for (qsizetype step = 0; step < count; ++step) {
            const qsizetype which = (round + step) % count;
            const Contender &contender = contenders.at(which);
            const QString output_folder =
                QDir(work).filePath(QStringLiteral("out-%1-%2-%3").arg(corpus.name).arg(round).arg(which));
            if (!QDir().mkpath(output_folder))
                fail(QStringLiteral("cannot create %1").arg(output_folder));
            const QStringList argv = contender.prepare(corpus.inputs, output_folder);
            measured[which] = run_measured(argv, QDir(work).filePath(QStringLiteral("contender.log")));
            wall_total += measured[which].wall;
            sampler_total += measured[which].sampler_cpu;
            verify_outputs(contender.name, corpus.inputs, output_folder, round == 0);
            // The next contender finds the same page cache and free space.
            QDir(output_folder).removeRecursively();
        }
        std::printf("  round %d:", round + 1);
        for (qsizetype i = 0; i < count; ++i) {
            results[i] << measured.at(i);
            std::printf("  %s %.2f s", qPrintable(contenders.at(i).name), measured.at(i).wall);
        }
        std::printf("\n");
        std::fflush(stdout);
        xargs_ratios << measured.at(0).wall / measured.at(1).wall;
        sequential_ratios << measured.at(0).wall / measured.at(2).wall;
        xargs_cpu_ratios << measured.at(0).cpu / measured.at(1).cpu;
    }

    std::printf("  %-30s %8s %8s %9s   (medians)\n", "", "wall s", "CPU s", "peak MB");
    for (qsizetype i = 0; i < count; ++i) {
        QList<double> walls, cpus, peaks;
        for (const Measurement &m : results.at(i)) {
            walls << m.wall;
            cpus << m.cpu;
            peaks << m.peak_mb;
        }
        std::printf("  %-30s %8.2f %8.2f %9.1f\n", qPrintable(contenders.at(i).name), median(walls), median(cpus),
                    median(peaks));
    }
    bool missed = false;
    print_ratio(QStringLiteral("wall engine / xargs -P %1").arg(jobs), median(xargs_ratios), corpus.xargs_target,
                missed);
    print_ratio(QStringLiteral("wall engine / sequential"), median(sequential_ratios), corpus.sequential_target,
                missed);
    print_ratio(QStringLiteral("CPU engine / xargs -P %1").arg(jobs), median(xargs_cpu_ratios), std::nullopt, missed);
    std::printf("  memory sampler used %.1f %% of one core while the contenders ran\n",
                100.0 * sampler_total / wall_total);
    std::printf("\n");
    std::fflush(stdout);
    return !missed;
}

// Generates the selected corpora, runs the rounds and prints the figures;
// returns the exit status.
int run_benchmark(int rounds, int jobs, const QString &selection)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString xargs = QStandardPaths::findExecutable(QStringLiteral("xargs"));
    if (ffmpeg.isEmpty() || xargs.isEmpty())
        fail(QStringLiteral("ffmpeg and xargs must be on PATH"));
    if (!QFileInfo(QStringLiteral(KELVANTA_CLI_BINARY)).isExecutable())
        fail(QStringLiteral("%1 is not built").arg(QStringLiteral(KELVANTA_CLI_BINARY)));

    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("cannot create a temporary folder"));
    const QList<Contender> contenders = make_contenders(jobs, ffmpeg, xargs, work.path());

    std::printf("generating the corpora with %s ...\n", qPrintable(ffmpeg));
    std::fflush(stdout);
    QList<Corpus> corpora;
    if (selection.contains(QLatin1Char('A')))
        corpora << make_corpus(work.filePath(QStringLiteral("corpus A")), QStringLiteral("A"), 20, 30.0, 1.05, 0.6);
    if (selection.contains(QLatin1Char('B')))
        corpora << make_corpus(work.filePath(QStringLiteral("corpus B")), QStringLiteral("B"), 200, 1.0, 1.25,
                               std::nullopt);

    bool all_met = true;
    for (const Corpus &corpus : corpora)
        all_met = bench_corpus(corpus, contenders, rounds, jobs, work.path()) && all_met;
    if (!all_met) {
        std::printf("target missed\n");
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto usage = [] {
        std::fprintf(stderr, "usage: bench_convert_batch [rounds=3] [jobs=cores] [corpus=AB]\n"
                             "  rounds, jobs: 1 to 64; corpus: A (20 x 30 s), B (200 x 1 s) or AB\n");
        return 1;
    };
    int rounds = 3;
    int jobs = std::max(1, QThread::idealThreadCount());
    QString selection = QStringLiteral("AB");
    if (argc > 4)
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
    if (argc > 3) {
        selection = QString::fromLocal8Bit(argv[3]).toUpper();
        if (selection != QLatin1String("A") && selection != QLatin1String("B") && selection != QLatin1String("AB"))
            return usage();
    }

    try {
        return run_benchmark(rounds, jobs, selection);
    } catch (const BenchFailure &failure) {
        std::fprintf(stderr, "bench_convert_batch: %s\n", failure.what());
        return 1;
    }
}
