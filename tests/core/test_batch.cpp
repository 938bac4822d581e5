// The batch pool on its own, with steps that do no media work: how many run
// at once, what a cancel stops, how progress adds up, which thread calls
// back, and how outputs are kept apart. The engine's batches over real
// FFmpeg runs are tested with the conversion engine.

#include "core/base/progress_text.h"
#include "core/operations/batch.h"
#include "core/planning/output_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

using namespace kelvanta;

namespace {

// Paths such as /music/f0.wav that need not exist, since the steps here open no file. The number
// in the name lets a test tell which input an error or report is about.
QStringList names(int count)
{
    QStringList inputs;
    for (int i = 0; i < count; ++i)
        inputs << QStringLiteral("/music/f%1.wav").arg(i);
    return inputs;
}

// "a|b|c" as a list; empty text, an empty list.
QStringList paths(const char *joined)
{
    const QString text = QString::fromUtf8(joined);
    // Splitting an empty text would give a list with one empty entry, which would count as a file.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

// Writes one byte, replacing the content of a file already there. It answers false when the folder
// is missing, so callers create the folder first.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

}  // namespace

// The class keeps no fields: each test builds its own job and counters, so the tests can run alone
// or in any order. A function ending in _data fills the rows for the test of the same name.
class BatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pool_runs_up_to_jobs_steps_at_once_data();
    void pool_runs_up_to_jobs_steps_at_once();
    void cancel_between_files_starts_no_other();
    void failures_and_exceptions_do_not_stop_the_others();
    void up_to_date_inputs_are_skipped_without_a_step_data();
    void up_to_date_inputs_are_skipped_without_a_step();
    void progress_is_weighted_forward_only_and_on_the_calling_thread();
    void up_to_date_inputs_weigh_nothing_in_the_percent_data();
    void up_to_date_inputs_weigh_nothing_in_the_percent();
    void groups_take_neighbours_and_shrink_towards_the_end_data();
    void groups_take_neighbours_and_shrink_towards_the_end();
    void distinct_outputs_data();
    void distinct_outputs();
    void jobs_are_kept_within_limits_data();
    void jobs_are_kept_within_limits();
    void progress_line_reads_ffmpeg_and_speaks_plainly_data();
    void progress_line_reads_ffmpeg_and_speaks_plainly();
};

void BatchTest::pool_runs_up_to_jobs_steps_at_once_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<int>("files");
    QTest::newRow("one") << 1 << 4;
    QTest::newRow("two") << 2 << 5;
    QTest::newRow("three") << 3 << 5;
    // With eight jobs and three files no more than three steps can run together, so the expected
    // number is the smaller of the two.
    QTest::newRow("more jobs than files") << 8 << 3;
}

void BatchTest::pool_runs_up_to_jobs_steps_at_once()
{
    // Each step waits until as many steps run together as the pool allows
    // (or until every file has started): a pool that ran fewer at once would
    // never get there, one that ran more would show it in the maximum.
    QFETCH(int, jobs);
    QFETCH(int, files);
    const int expected = std::min(jobs, files);
    // Guards the three values below, which the steps read and write from the pool's threads.
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int most = 0;
    // Stays true once set. With two jobs and five files the last step may run alone, and it must
    // not wait for a partner that will not come.
    bool reached = false;
    const BatchJob job{
        .inputs = names(files),
        .jobs = jobs,
        .step = [&](int, const ProgressCallback &, const CancelTokenPtr &) {
            std::unique_lock lock(mutex);
            // The step counts itself in before the maximum is taken, so one step alone gives 1.
            most = std::max(most, ++running);
            if (running == expected)
                reached = true;
            changed.notify_all();
            // Waiting releases the lock, which lets the other steps enter and be counted. The time
            // limit turns a pool that runs too few at once into failed files instead of a test
            // that hangs.
            const bool met = changed.wait_for(lock, std::chrono::seconds(20), [&] { return reached; });
            --running;
            return ProcessingResult{.success = met, .message = met ? QString() : QStringLiteral("never met")};
        }};
    const ProcessingResult result = run_batch(job, {}, {}, make_cancel_token());
    // A step that timed out reports a failure, so a full count of completed files means that the
    // steps did meet.
    QCOMPARE(result.files_completed, files);
    QCOMPARE(most, expected);
}

void BatchTest::cancel_between_files_starts_no_other()
{
    const CancelTokenPtr token = make_cancel_token();
    int steps = 0;
    QList<int> finished;
    // With one job the files run in turn, so the cancel made in file 0 falls before file 1 starts.
    const BatchJob job{.inputs = names(3),
                       .jobs = 1,
                       .step = [&](int index, const ProgressCallback &, const CancelTokenPtr &operation) {
                           ++steps;
                           operation->cancel();  // the cancel button, while the first file ends
                           // The step still returns success after the cancel. Its file counts as
                           // completed, because the work was done, and the two not yet started
                           // count as cancelled.
                           return ProcessingResult{.success = true, .output_path = QStringLiteral("/out/%1").arg(index)};
                       }};
    const ProcessingResult result =
        run_batch(job, {}, {.finished = [&](int index, const FileReport &) { finished << index; }}, token);
    QCOMPARE(steps, 1);
    QCOMPARE(result.files_completed, 1);
    QCOMPARE(result.files_cancelled, 2);
    QCOMPARE(result.files_failed, 0);
    // The batch's output path is that of the file that completed; the cancelled ones have none to
    // offer.
    QCOMPARE(result.output_path, QStringLiteral("/out/0"));
    QCOMPARE(result.files.at(1).status, FileStatus::Cancelled);
    QCOMPARE(result.files.at(2).message, QStringLiteral("Operación cancelada"));
    // A cancelled batch says so even when some files completed, and the text for full success is
    // not used.
    QCOMPARE(batch_message(result, [](int) { return QStringLiteral("all"); }, QStringLiteral("none")),
             QStringLiteral("Operación cancelada"));
    // Every file is reported once, cancelled ones included.
    std::sort(finished.begin(), finished.end());
    QCOMPARE(finished, (QList<int>{0, 1, 2}));
}

void BatchTest::failures_and_exceptions_do_not_stop_the_others()
{
    // Files 1 and 3 fail in two different ways, one by its result and one by throwing, while 0, 2
    // and 4 succeed.
    const BatchJob job{.inputs = names(5),
                       .jobs = 2,
                       .step = [](int index, const ProgressCallback &, const CancelTokenPtr &) -> ProcessingResult {
                           if (index == 1)
                               return {.message = QStringLiteral("broken input")};
                           // The exception's own text must not reach the user: the error list
                           // below has a general message in its place.
                           if (index == 3)
                               throw std::runtime_error("unexpected");
                           return {.success = true, .output_path = QStringLiteral("/out/%1.mp3").arg(index)};
                       }};
    const ProcessingResult result = run_batch(job, {}, {}, make_cancel_token());
    QCOMPARE(result.files_completed, 3);
    QCOMPARE(result.files_failed, 2);
    // A batch counts as a success when some files completed, even if others failed. Callers have
    // to look at files_failed to learn of those.
    QVERIFY(result.success);
    QCOMPARE(result.output_path, QStringLiteral("/out/4.mp3"));
    // Errors are prefixed with the file's name without its folder and stand in input order,
    // although two workers may end the files in another order.
    QCOMPARE(result.errors, (QStringList{QStringLiteral("f1.wav: broken input"),
                                         QStringLiteral("f3.wav: Error interno inesperado; la operación no se completó.")}));
    QStringList inputs;
    for (const FileReport &report : result.files)
        inputs << report.input;
    // The reports keep the order of the inputs, so an index in the job is also an index in
    // result.files.
    QCOMPARE(inputs, names(5));
    QCOMPARE(batch_message(result, [](int) { return QStringLiteral("all"); }, QStringLiteral("none")),
             QStringLiteral("Completados: 3, Fallidos: 2"));

    // A group step that answers for fewer files than it was given, or
    // throws, fails the files it gave no result for.
    for (const bool throws : {false, true}) {
        // The plain step returns a failure without a message. The internal error expected for file
        // 1 can therefore not come from that step, but only from the group that left the file
        // unanswered.
        const BatchJob grouped{
            .inputs = names(4),
            .jobs = 1,
            .step = [](int, const ProgressCallback &, const CancelTokenPtr &) { return ProcessingResult{}; },
            .groupable = QList<bool>(4, true),
            .group_step = [throws](const QList<int> &indices, const GroupProgress &,
                                   const CancelTokenPtr &) -> std::vector<ProcessingResult> {
                if (throws)
                    throw std::runtime_error("unexpected");
                // One result is returned however many files the group holds. Results are matched
                // to files by position, so it belongs to the group's first file.
                return {ProcessingResult{.success = true, .output_path = QString::number(indices.first())}};
            }};
        const ProcessingResult answered = run_batch(grouped, {}, {}, make_cancel_token());
        // When the group answers too briefly, the first file keeps its good result. When it throws
        // there are no results, and the first file fails as well.
        QCOMPARE(answered.files.at(0).status, throws ? FileStatus::Failed : FileStatus::Completed);
        QCOMPARE(answered.files.at(1).status, FileStatus::Failed);
        QCOMPARE(answered.files.at(1).message, QStringLiteral("Error interno inesperado; la operación no se completó."));
    }
}

void BatchTest::up_to_date_inputs_are_skipped_without_a_step_data()
{
    QTest::addColumn<QList<int>>("skipped");  // indexes of the five inputs whose output is up to date
    QTest::addColumn<QString>("message");
    // Five inputs less two skipped leave three to run, and the number of skipped files goes on a
    // line of its own.
    QTest::newRow("some") << QList<int>{0, 3} << QStringLiteral("all 3\nSe omitieron 2 archivo(s) cuya salida ya estaba al día");
    // With nothing run there is no first line: the message is the skipped count alone, neither
    // "all 0" nor "none".
    QTest::newRow("every one") << QList<int>{0, 1, 2, 3, 4}
                               << QStringLiteral("Se omitieron 5 archivo(s) cuya salida ya estaba al día");
}

void BatchTest::up_to_date_inputs_are_skipped_without_a_step()
{
    QFETCH(QList<int>, skipped);
    QFETCH(QString, message);
    // Starts as five empty texts. An empty entry marks an input that has to run, and a path names
    // the output that is already up to date.
    QStringList up_to_date(5);
    for (int index : skipped)
        up_to_date[index] = QStringLiteral("/out/old%1.mp3").arg(index);
    // Two workers may append to stepped at once. The lists filled by the callbacks need no lock,
    // because those run on the calling thread.
    std::mutex mutex;
    QList<int> stepped;
    const BatchJob job{.inputs = names(5),
                       .jobs = 2,
                       .up_to_date = up_to_date,
                       .step = [&](int index, const ProgressCallback &, const CancelTokenPtr &) -> ProcessingResult {
                           const std::lock_guard lock(mutex);
                           stepped << index;
                           return {.success = true, .output_path = QStringLiteral("/out/%1.mp3").arg(index)};
                       }};
    QList<int> started;
    QList<int> finished_skipped;
    QList<int> percents;
    const BatchEvents events{.started = [&](int index) { started << index; },
                             .finished =
                                 [&](int index, const FileReport &report) {
                                     if (report.status == FileStatus::Skipped)
                                         finished_skipped << index;
                                 }};
    const ProcessingResult result =
        run_batch(job, [&](int percent, const QString &) { percents << percent; }, events, make_cancel_token());

    // Sorted because two workers may take the steps in either order. The skipped list is compared
    // unsorted below, so skipped files must be reported in input order.
    std::sort(stepped.begin(), stepped.end());
    std::sort(started.begin(), started.end());
    QList<int> others;
    for (int i = 0; i < 5; ++i) {
        if (!skipped.contains(i))
            others << i;
    }
    QCOMPARE(stepped, others);
    // A skipped file is never announced as started; it gets a finished event and nothing else.
    QCOMPARE(started, others);
    QCOMPARE(finished_skipped, skipped);
    QCOMPARE(result.files_skipped, int(skipped.size()));
    QCOMPARE(result.files_completed, int(others.size()));
    QCOMPARE(result.files_failed, 0);
    for (int index : skipped) {
        QCOMPARE(result.files.at(index).status, FileStatus::Skipped);
        // The report of a skipped file still names its output, so a caller can find the file
        // without knowing that it was made earlier.
        QCOMPARE(result.files.at(index).output, up_to_date.at(index));
    }
    QVERIFY(!percents.isEmpty());
    // This holds for the row where every input is skipped too: a batch with no work to do still
    // ends at 100.
    QCOMPARE(percents.last(), 100);
    QCOMPARE(batch_message(result, [](int count) { return QStringLiteral("all %1").arg(count); },
                           QStringLiteral("none")),
             message);
}

void BatchTest::progress_is_weighted_forward_only_and_on_the_calling_thread()
{
    // Two files one after the other, the second three times as long: half
    // of the first is 12 %, the first done is 25 %, half of the second 62 %.
    // Which of these are reported depends on how the reports meet, but
    // never a value an unweighted count would give, never backwards, and
    // the end is 100 with every file done.
    QThread *const caller = QThread::currentThread();
    bool other_thread = false;
    QList<int> percents;
    QStringList lines;
    // The weights add up to 4, so the first file is worth a quarter of the whole. Half of the
    // second adds 1.5 to the 1 already done: 2.5 of 4 is 62.5, cut to 62.
    const BatchJob job{.inputs = {QStringLiteral("/a/short.wav"), QStringLiteral("/a/long.wav")},
                       .weights = {1.0, 3.0},
                       .jobs = 1,
                       .step = [](int, const ProgressCallback &progress, const CancelTokenPtr &) {
                           // The step reports with an empty text, so the lines checked below are
                           // made by the pool and not passed on from the step.
                           progress(50, QString());
                           return ProcessingResult{.success = true};
                       }};
    const ProgressCallback record = [&](int percent, const QString &line) {
        // Once true it stays true, so a single call from another thread is enough to fail the
        // test.
        other_thread = other_thread || QThread::currentThread() != caller;
        percents << percent;
        lines << line;
    };
    const BatchEvents events{.started = [&](int) { other_thread = other_thread || QThread::currentThread() != caller; },
                             .finished = [&](int, const FileReport &) {
                                 other_thread = other_thread || QThread::currentThread() != caller;
                             }};
    run_batch(job, record, events, make_cancel_token());
    QVERIFY(!other_thread);
    QVERIFY(!percents.isEmpty());
    for (qsizetype i = 0; i < percents.size(); ++i) {
        // Counting files without weights would give 25 at the same point as 12, and 75 instead of
        // 62. A 50 or a 75 in the list means that the weights were lost.
        QVERIFY2(QList<int>({0, 12, 25, 62, 100}).contains(percents.at(i)), qPrintable(QString::number(percents.at(i))));
        if (i > 0)
            QVERIFY(percents.at(i) >= percents.at(i - 1));
    }
    QCOMPARE(percents.constLast(), 100);
    // A second 100 would mean that the end was announced before the last file was done, or twice.
    QCOMPARE(percents.count(100), 1);
    QCOMPARE(lines.constLast(), QStringLiteral("2 de 2 terminados"));
    // One file at a time: the running file's number and name, never FFmpeg's words.
    static const QRegularExpression file_line(QStringLiteral("^(1 de 2 · short\\.wav|2 de 2 · long\\.wav)$"));
    // The last line is left out because it was compared just above. The others name the running
    // file or count the finished ones.
    for (const QString &line : lines.mid(0, lines.size() - 1))
        QVERIFY2(file_line.match(line).hasMatch() || line.endsWith(QLatin1String("terminados")), qPrintable(line));
}

void BatchTest::up_to_date_inputs_weigh_nothing_in_the_percent_data()
{
    QTest::addColumn<QList<double>>("weights");  // of the four inputs; the first and third are up to date
    // If the skipped inputs counted, the weights would add up to 14 and the batch would begin at
    // 10 of 14, or 71 percent, which is not among the allowed values.
    QTest::newRow("weights given to the skipped ones") << QList<double>{5.0, 1.0, 5.0, 3.0};
    // A caller may also give the skipped inputs no weight at all, and the percents must come out
    // the same.
    QTest::newRow("no weight for the skipped ones") << QList<double>{0.0, 1.0, 0.0, 3.0};
}

void BatchTest::up_to_date_inputs_weigh_nothing_in_the_percent()
{
    // The two files to run weigh 1 and 3 as in the test above: the same
    // percents, as if the up-to-date inputs were not there at all. The
    // line still counts them done.
    QFETCH(QList<double>, weights);
    QList<int> percents;
    QStringList lines;
    const BatchJob job{.inputs = names(4),
                       .weights = weights,
                       .jobs = 1,
                       .up_to_date = {QStringLiteral("/out/f0.mp3"), QString(), QStringLiteral("/out/f2.mp3"), QString()},
                       .step = [](int, const ProgressCallback &progress, const CancelTokenPtr &) {
                           progress(50, QString());
                           return ProcessingResult{.success = true};
                       }};
    const ProcessingResult result = run_batch(
        job,
        [&](int percent, const QString &line) {
            percents << percent;
            lines << line;
        },
        {}, make_cancel_token());
    // The skipped files must be counted apart from the completed ones, or the two would add up to
    // four completed files.
    QCOMPARE(result.files_skipped, 2);
    QCOMPARE(result.files_completed, 2);
    QVERIFY(!percents.isEmpty());
    for (qsizetype i = 0; i < percents.size(); ++i) {
        QVERIFY2(QList<int>({0, 12, 25, 62, 100}).contains(percents.at(i)), qPrintable(QString::number(percents.at(i))));
        if (i > 0)
            QVERIFY(percents.at(i) >= percents.at(i - 1));
    }
    QCOMPARE(percents.constLast(), 100);
    // The total in the text is that of all inputs. The percent leaves out the skipped ones and the
    // text does not, so the two are not derived from one count.
    for (const QString &line : std::as_const(lines))
        QVERIFY2(line.contains(QStringLiteral(" de 4")), qPrintable(line));
}

void BatchTest::groups_take_neighbours_and_shrink_towards_the_end_data()
{
    // Two workers: each group is worth at most half of what is left to
    // start (and the limit), never spans a file that cannot be grouped, and
    // holds at most MAX_GROUPED_FILES files. Groups are taken one at a time,
    // so which worker takes one does not change them.
    QTest::addColumn<QList<double>>("weights");
    QTest::addColumn<QString>("groupable");  // one digit per file
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("groups");     // the files each step got, in order
    const QList<double> eight(8, 1.0);
    // Half of 8 is 4, which gives 0-3; half of the 4 left is 2, which gives 4-5; half of the 2
    // left is 1, which gives 6. For the last file the half is 0.5, but a group takes at least one
    // file.
    QTest::newRow("equal files") << eight << QStringLiteral("11111111") << 0.0 << QStringLiteral("0-3|4-5|6|7");
    // The first group could hold four files but stops before file 2, which runs alone. Five are
    // then left and half is 2.5, so two fit: 3-4. From three left, 1.5 allows one.
    QTest::newRow("a file that cannot be grouped")
        << eight << QStringLiteral("11011111") << 0.0 << QStringLiteral("0-1|2|3-4|5|6|7");
    // The limit of 2 is below the halves of 4 and 3, so it decides the first two groups. From 4
    // left on, the half is no larger than the limit. In the other rows 0 means no limit.
    QTest::newRow("a weight limit") << eight << QStringLiteral("11111111") << 2.0 << QStringLiteral("0-1|2-3|4-5|6|7");
    // Half of 40 would be 20, but the group stops at 16 files. The halves decide from there: 24
    // left give 12, then 12 give 6, 6 give 3, and 3 give one.
    QTest::newRow("no more than the most files")
        << QList<double>(40, 1.0) << QString(40, QLatin1Char('1')) << 0.0
        << QStringLiteral("0-15|16-27|28-33|34-36|37|38|39");
    // The total is 14, so the first group may weigh 7: two files fit, and adding the third would
    // make 12. That file weighs more than half of the 12 left, yet it is taken alone, because
    // otherwise it would never run.
    QTest::newRow("a long file stands alone")
        << QList<double>{1.0, 1.0, 10.0, 1.0, 1.0} << QStringLiteral("11111") << 0.0 << QStringLiteral("0-1|2|3|4");
    // With no file marked as groupable, each one goes to the plain step.
    QTest::newRow("nothing groupable") << QList<double>(3, 1.0) << QStringLiteral("000") << 0.0
                                       << QStringLiteral("0|1|2");
}

void BatchTest::groups_take_neighbours_and_shrink_towards_the_end()
{
    QFETCH(QList<double>, weights);
    QFETCH(QString, groupable);
    QFETCH(double, limit);
    QFETCH(QString, groups);
    const int files = static_cast<int>(weights.size());
    QList<bool> marks;
    for (const QChar mark : groupable)
        marks.append(mark == QLatin1Char('1'));
    QStringList taken;
    // "3-5" for neighbours, the indices one by one otherwise.
    const auto span = [](const QList<int> &indices) {
        QStringList each;
        bool neighbours = true;
        for (qsizetype i = 0; i < indices.size(); ++i) {
            each << QString::number(indices.at(i));
            // Each index must follow the one before it by exactly 1; the first has none to compare
            // with.
            neighbours = neighbours && (i == 0 || indices.at(i) == indices.at(i - 1) + 1);
        }
        if (indices.size() > 1 && neighbours)
            return QStringLiteral("%1-%2").arg(indices.first()).arg(indices.last());
        return each.join(QLatin1Char(','));
    };
    QList<int> started;
    std::mutex mutex;
    const BatchJob job{
        .inputs = names(files),
        .weights = weights,
        .jobs = 2,
        .step =
            [&](int index, const ProgressCallback &, const CancelTokenPtr &) {
                const std::lock_guard lock(mutex);
                // Written the same way as a group, so the expected text does not say whether a
                // lone file went through the plain step or through a group of one.
                taken << span({index});
                return ProcessingResult{.success = true, .output_path = QString::number(index)};
            },
        .groupable = marks,
        .group_weight_limit = limit,
        .group_step =
            [&](const QList<int> &indices, const GroupProgress &, const CancelTokenPtr &) {
                // Both kinds of step append to the same list from two workers, so they share one
                // lock.
                const std::lock_guard lock(mutex);
                taken << span(indices);
                std::vector<ProcessingResult> results;
                // One result for each index, in the order given: the pool matches them by
                // position.
                for (int index : indices)
                    results.push_back({.success = true, .output_path = QString::number(index)});
                return results;
            },
    };
    const ProcessingResult result =
        run_batch(job, {}, {.started = [&](int index) { started << index; }}, make_cancel_token());
    // In the order of their first file (the workers may end them in any order).
    std::sort(taken.begin(), taken.end(), [](const QString &a, const QString &b) {
        return a.section(QRegularExpression(QStringLiteral("[-,]")), 0, 0).toInt() <
               b.section(QRegularExpression(QStringLiteral("[-,]")), 0, 0).toInt();
    });
    QCOMPARE(taken.join(QLatin1Char('|')), groups);
    QCOMPARE(result.files_completed, files);
    QList<int> in_order;
    for (int i = 0; i < files; ++i) {
        // Each step returned the file's own index as its output, so this shows that a group's
        // results went back to the right files.
        QCOMPARE(result.files.at(i).output, QString::number(i));
        in_order << i;
    }
    // Compared without sorting: files are announced in input order even with two workers, because
    // the groups are taken from the front one at a time.
    QCOMPARE(started, in_order);
}

void BatchTest::distinct_outputs_data()
{
    QTest::addColumn<QStringList>("inputs");    // relative to a temporary folder
    QTest::addColumn<QStringList>("planned");
    QTest::addColumn<QStringList>("existing");  // files there before
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("avoid_existing");
    // Different names need no change, and the planned paths come back in the order of the inputs.
    QTest::newRow("nothing in common") << paths("a/x.wav|b/y.flac") << paths("out/x.mp3|out/y.mp3")
                                       << QStringList{} << paths("out/x.mp3|out/y.mp3") << true;
    // The first input keeps the planned name and the later ones are numbered from 2, in input
    // order.
    QTest::newRow("same stem three times")
        << paths("a/song.wav|b/song.flac|c/song.ogg")
        << paths("out/song.mp3|out/song.mp3|out/song.mp3") << QStringList{}
        << paths("out/song.mp3|out/song (2).mp3|out/song (3).mp3") << true;
    // "song (2).mp3" is on disk before the batch, so the second input moves on to 3.
    QTest::newRow("a numbered name already taken")
        << paths("a/song.wav|b/song.flac") << paths("out/song.mp3|out/song.mp3")
        << paths("out/song (2).mp3") << paths("out/song.mp3|out/song (3).mp3") << true;
    // A single input is enough for a clash: writing to its own path would destroy the source while
    // it is being read.
    QTest::newRow("output is its own input") << paths("a/song.mp3") << paths("a/song.mp3")
                                             << paths("a/song.mp3") << paths("a/song (2).mp3") << true;
    // The first output would land on the second input, so it becomes "one (2).mp3". That is the
    // name planned for the second, which therefore gets a number after its whole stem: "one (2)
    // (2).mp3".
    QTest::newRow("output is another input") << paths("a/one.wav|a/one.mp3")
                                             << paths("a/one.mp3|a/one (2).mp3")
                                             << paths("a/one.wav|a/one.mp3")
                                             << paths("a/one (2).mp3|a/one (2) (2).mp3") << true;
    // Being on disk is no reason to change a planned name; whether to overwrite is not decided
    // here. Files on disk matter when a new number is looked for.
    QTest::newRow("an existing file that is no input keeps its name")
        << paths("a/x.wav") << paths("out/x.mp3") << paths("out/x.mp3") << paths("out/x.mp3") << true;
    // Paths are compared by the place they name, not by their spelling, or both inputs would write
    // to one file.
    QTest::newRow("same path written two ways") << paths("a/x.wav|a/y.wav")
                                                << paths("out/x.mp3|out/./x.mp3") << QStringList{}
                                                << paths("out/x.mp3|out/x (2).mp3") << true;
    // Without an extension the number goes at the end of the name.
    QTest::newRow("no extension") << paths("a/x|b/x") << paths("out/x|out/x") << QStringList{}
                                  << paths("out/x|out/x (2)") << true;
    // Run again to keep in step, a batch names its outputs as the first run
    // did, whatever that run left there.
    QTest::newRow("earlier outputs do not push names further")
        << paths("a/song.wav|b/song.flac") << paths("out/song.mp3|out/song.mp3")
        << paths("out/song.mp3|out/song (2).mp3") << paths("out/song.mp3|out/song (2).mp3") << false;
    // The flag frees "song (2).mp3", which is on disk from an earlier run, but does not allow the
    // input's own path.
    QTest::newRow("inputs are still never written over")
        << paths("a/song.mp3") << paths("a/song.mp3") << paths("a/song.mp3|a/song (2).mp3")
        << paths("a/song (2).mp3") << false;
}

void BatchTest::distinct_outputs()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, planned);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, expected);
    QFETCH(bool, avoid_existing);
    QTemporaryDir dir;
    const QDir root(dir.path());
    const auto absolute = [&root](const QStringList &relative) {
        QStringList paths;
        for (const QString &path : relative)
            paths << root.filePath(path);
        return paths;
    };
    for (const QString &path : existing) {
        // The folder is made first because opening a file for writing does not create it. Inputs
        // and outputs that the row does not list as existing stay off the disk.
        QVERIFY(root.mkpath(QFileInfo(root.filePath(path)).path()));
        QVERIFY(touch(root.filePath(path)));
    }
    // The namespace has to be written out: inside this class the plain name means the test
    // function itself, which hides the function under test.
    QStringList got = kelvanta::distinct_outputs(absolute(inputs), absolute(planned), avoid_existing);
    // Made relative again so that the rows do not depend on where the temporary folder lies.
    for (QString &path : got)
        path = root.relativeFilePath(path);
    QCOMPARE(got, expected);
}

void BatchTest::jobs_are_kept_within_limits_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("expected");  // -1: the default
    // The default depends on the machine, so the row holds a marker in place of a number.
    QTest::newRow("zero is the default") << 0 << -1;
    QTest::newRow("negative is the default") << -3 << -1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("sixteen") << 16 << 16;
    // Asking for too many is not an error: the number is lowered to 16.
    QTest::newRow("above the limit") << 64 << 16;
}

void BatchTest::jobs_are_kept_within_limits()
{
    QFETCH(int, asked);
    QFETCH(int, expected);
    const int got = batch_jobs(asked);
    if (expected < 0) {
        QCOMPARE(got, default_batch_jobs());
        // The default is worked out a second time here, so a change to the rule fails the test
        // even though batch_jobs and default_batch_jobs still agree.
        QCOMPARE(got, std::clamp(QThread::idealThreadCount(), 1, 16));
    } else {
        QCOMPARE(got, expected);
    }
}

// The main function needs just the class declaration, so test functions may be defined below it.
QTEST_GUILESS_MAIN(BatchTest)
void BatchTest::progress_line_reads_ffmpeg_and_speaks_plainly_data()
{
    QTest::addColumn<QString>("ffmpeg");  // a line of FFmpeg's progress output
    QTest::addColumn<double>("duration");
    QTest::addColumn<int>("others");
    QTest::addColumn<QString>("shown");
    // 12.5 seconds are cut to 0:12, not rounded up, and 225 seconds are 3 minutes 45.
    QTest::newRow("minutes") << "out_time=00:00:12.500000" << 225.0 << 0 << "2 de 5 · canción.mp3 · 0:12 / 3:45";
    // Hours appear once there are any: 4000 seconds are 1 hour, 6 minutes and 40 seconds.
    QTest::newRow("hours") << "out_time=01:02:03.000000" << 4000.0 << 0 << "2 de 5 · canción.mp3 · 1:02:03 / 1:06:40";
    // 61000000 microseconds are 61 seconds, shown as 1:01. A duration of 0 means the length is not
    // known, so no total follows.
    QTest::newRow("microseconds") << "out_time_us=61000000" << 0.0 << 0 << "2 de 5 · canción.mp3 · 1:01";
    // The position is 226 seconds in a file measured at 225. It is held at the length, so the line
    // never shows more than the whole.
    QTest::newRow("past the length read before") << "out_time=00:03:46.000000" << 225.0 << 0
                                                  << "2 de 5 · canción.mp3 · 3:45 / 3:45";
    // Without a position the length is left out as well, though it is known.
    QTest::newRow("not a position") << "speed=1.2x" << 225.0 << 0 << "2 de 5 · canción.mp3";
    // The key has to match in full: this one merely ends in "out_time" and must not be read as a
    // position.
    QTest::newRow("position of another key") << "total_out_time=00:00:12.0" << 225.0 << 0 << "2 de 5 · canción.mp3";
    // The other running files are counted in brackets after the line, and the brackets are left
    // out when there are none.
    QTest::newRow("others running") << "out_time=00:00:01.000000" << 2.0 << 1
                                    << "2 de 5 · canción.mp3 · 0:01 / 0:02 (y 1 más en curso)";
    // An empty report is normal before FFmpeg has written anything, and the line then shows the
    // number and name alone.
    QTest::newRow("several others") << "" << 0.0 << 3 << "2 de 5 · canción.mp3 (y 3 más en curso)";
}

void BatchTest::progress_line_reads_ffmpeg_and_speaks_plainly()
{
    QFETCH(QString, ffmpeg);
    QFETCH(double, duration);
    QFETCH(int, others);
    QFETCH(QString, shown);
    // The position goes from the parser straight into the line, so a row where nothing could be
    // read also checks that the line accepts a missing position.
    const QString line = file_progress_line({.number = 2,
                                             .total = 5,
                                             .name = QStringLiteral("canción.mp3"),
                                             .position = reported_position(ffmpeg),
                                             .duration = duration});
    QCOMPARE(with_others_running(line, others), shown);
}

#include "test_batch.moc"
