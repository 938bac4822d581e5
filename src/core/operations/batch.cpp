#include "core/operations/batch.h"

#include "core/base/messages.h"
#include "core/base/progress_text.h"
#include "core/ffmpeg/ffmpeg_log.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kelvanta {

int default_batch_jobs()
{
    return std::clamp(QThread::idealThreadCount(), MIN_BATCH_JOBS, MAX_BATCH_JOBS);
}

int batch_jobs(int jobs)
{
    if (jobs <= 0)
        return default_batch_jobs();
    return std::clamp(jobs, MIN_BATCH_JOBS, MAX_BATCH_JOBS);
}

namespace {

// What the workers share with the calling thread, behind one mutex.
struct BatchState {
    std::mutex mutex;
    std::condition_variable changed;
    bool dirty = false;
    int active = 0;               // workers that have not returned
    qsizetype next = 0;           // the next entry of the work order to start
    std::vector<double> done;     // fraction of each file done, 0 to 1
    std::vector<bool> running;
    std::vector<QString> lines;   // each file's last progress line
    // Files started (true) and ended (false) since the calling thread last
    // looked, in the order it happened.
    QList<std::pair<bool, int>> changes;
    std::vector<ProcessingResult> results;
};

// An input already up to date weighs nothing: the percent measures the work
// there is to do, so that a rerun over a library kept in step does not sit
// near its end while its few new files are converted.
QList<double> fill_weights(const QList<double> &given, const QStringList &up_to_date, qsizetype count)
{
    const auto usable = [](double weight) { return weight > 0.0 && std::isfinite(weight); };
    double sum = 0.0;
    int known = 0;
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (up_to_date.value(i).isEmpty() && usable(given.at(i))) {
            sum += given.at(i);
            ++known;
        }
    }
    const double fallback = known > 0 ? sum / known : 1.0;
    QList<double> weights;
    weights.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double weight = i < given.size() ? given.at(i) : 0.0;
        if (!up_to_date.value(i).isEmpty())
            weights.append(0.0);
        else
            weights.append(usable(weight) ? weight : fallback);
    }
    return weights;
}

QString finished_line(int finished, int total)
{
    return QCoreApplication::translate("Engine", "%1 de %2 terminados").arg(finished).arg(total);
}

// The line of the first file still running (of those being written, when
// some of a group are only waiting for the others), and how many run
// besides it; between two files, how many are done.
QString progress_line(int finished, int total, const QStringList &inputs, const std::vector<bool> &running,
                      const std::vector<double> &done, const std::vector<QString> &lines)
{
    int first = -1;
    int first_written = -1;
    int count = 0;
    for (int i = 0; i < total; ++i) {
        if (!running[i])
            continue;
        if (first < 0)
            first = i;
        if (first_written < 0 && done[i] < 0.99)
            first_written = i;
        ++count;
    }
    if (first_written >= 0)
        first = first_written;
    if (first < 0)
        return finished_line(finished, total);
    const QString line = !lines[first].isEmpty()
                             ? lines[first]
                             : file_progress_line({.number = first + 1, .total = total, .name = path_name(inputs.at(first))});
    return with_others_running(line, count - 1);
}

}  // namespace

ProcessingResult run_batch(const BatchJob &job, const ProgressCallback &progress, const BatchEvents &events,
                           const CancelTokenPtr &token)
{
    const int total = static_cast<int>(job.inputs.size());
    const QList<double> weights = fill_weights(job.weights, job.up_to_date, total);
    double whole = 0.0;
    for (double weight : weights)
        whole += weight;

    BatchState state;
    state.done.assign(total, 0.0);
    state.running.assign(total, false);
    state.lines.resize(total);
    state.results.resize(total);

    // Up-to-date inputs are done before anything starts; the workers take
    // the others in input order.
    std::vector<std::optional<FileReport>> reports(total);
    std::vector<int> order;
    order.reserve(total);
    int finished = 0;
    for (int i = 0; i < total; ++i) {
        const QString up_to_date = job.up_to_date.value(i);
        if (up_to_date.isEmpty()) {
            order.push_back(i);
            continue;
        }
        reports[i] = FileReport{.input = job.inputs.at(i),
                                .output = up_to_date,
                                .status = FileStatus::Skipped,
                                .message = job.skipped_message.isEmpty() ? up_to_date_message()
                                                                         : job.skipped_message};
        state.done[i] = 1.0;
        ++finished;
        if (events.finished)
            events.finished(i, *reports[i]);
    }

    const auto notify = [&state](const std::function<void()> &change) {
        {
            const std::lock_guard lock(state.mutex);
            change();
            state.dirty = true;
        }
        state.changed.notify_one();
    };
    // What is left to start, by weight, from each place of the work order:
    // a group is sized against it.
    std::vector<double> left(order.size() + 1, 0.0);
    for (qsizetype i = qsizetype(order.size()) - 1; i >= 0; --i)
        left[i] = left[i + 1] + weights.at(order[i]);
    const auto groupable = [&job](int index) { return job.group_step && job.groupable.value(index, false); };
    const int to_run = static_cast<int>(order.size());
    const int workers = to_run > 0 ? std::min(batch_jobs(job.jobs), to_run) : 0;

    // The next files a worker takes, with the state locked: one, or a run
    // of groupable neighbours worth at most an even share of what is left
    // (guided self-scheduling), so that the groups shrink towards the end of
    // the batch and the workers finish close together.
    const auto take_next = [&]() {
        QList<int> taken;
        if (state.next >= qsizetype(order.size()) || token->is_cancelled())
            return taken;
        double most = left[state.next] / workers;
        if (job.group_weight_limit > 0.0)
            most = std::min(most, job.group_weight_limit);
        const int first = order[state.next++];
        taken.append(first);
        double weight = weights.at(first);
        while (groupable(first) && taken.size() < MAX_GROUPED_FILES && state.next < qsizetype(order.size())) {
            const int index = order[state.next];
            if (!groupable(index) || weight + weights.at(index) > most)
                break;
            taken.append(index);
            weight += weights.at(index);
            ++state.next;
        }
        return taken;
    };
    const auto work = [&] {
        for (;;) {
            QList<int> indices;
            notify([&] {
                indices = take_next();
                if (indices.isEmpty())
                    --state.active;
                for (int index : std::as_const(indices)) {
                    state.running[index] = true;
                    state.changes.append({true, index});
                }
            });
            if (indices.isEmpty())
                return;
            const GroupProgress file_progress = [&notify, &state](int index, int percent, const QString &line) {
                notify([&] {
                    state.done[index] = std::clamp(percent, 0, 99) / 100.0;
                    // A file's own closing word is not a position.
                    if (percent < 100)
                        state.lines[index] = line;
                });
            };
            std::vector<ProcessingResult> results;
            try {
                if (indices.size() == 1) {
                    const int index = indices.first();
                    results.push_back(job.step(
                        index, [&](int percent, const QString &line) { file_progress(index, percent, line); }, token));
                } else {
                    results = job.group_step(indices, file_progress, token);
                }
            } catch (const std::exception &error) {
                qCWarning(lcFfmpeg).noquote() << "Unexpected error:" << QString::fromLocal8Bit(error.what());
                results.clear();
            } catch (...) {
                results.clear();
            }
            // A step that threw, or left files out, failed them.
            const size_t given = std::min(results.size(), size_t(indices.size()));
            results.resize(indices.size());
            for (size_t i = given; i < results.size(); ++i)
                results[i] = {.message = internal_error_message()};
            notify([&] {
                for (qsizetype i = 0; i < indices.size(); ++i) {
                    const int index = indices.at(i);
                    state.results[index] = std::move(results[i]);
                    state.done[index] = 1.0;
                    state.running[index] = false;
                    state.changes.append({false, index});
                }
            });
        }
    };

    state.active = workers;
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(workers, 1));
    for (int i = 0; i < workers; ++i)
        pool.start(work);

    int last_percent = -1;
    QString last_line;
    for (bool over = workers == 0; !over;) {
        QList<std::pair<bool, int>> changes;
        double work_done = 0.0;
        QString line;
        {
            std::unique_lock lock(state.mutex);
            state.changed.wait(lock, [&] { return state.dirty; });
            state.dirty = false;
            changes = std::exchange(state.changes, {});
            for (int i = 0; i < total; ++i)
                work_done += weights.at(i) * state.done[i];
            for (const auto &[is_start, index] : std::as_const(changes)) {
                if (is_start)
                    continue;
                ++finished;
                const ProcessingResult &one = state.results[index];
                FileStatus status = FileStatus::Completed;
                if (!one.success)
                    status = token->is_cancelled() ? FileStatus::Cancelled : FileStatus::Failed;
                reports[index] = FileReport{.input = job.inputs.at(index),
                                            .output = one.success ? one.output_path : QString(),
                                            .status = status,
                                            .message = one.message,
                                            .loudness = one.loudness,
                                            .warned = one.success && one.warned};
            }
            over = state.active == 0;
            if (progress)
                line = progress_line(finished, total, job.inputs, state.running, state.done, state.lines);
        }
        // Callers are called back with the lock released: they may take
        // their time, and the workers go on meanwhile.
        for (const auto &[is_start, index] : std::as_const(changes)) {
            if (is_start && events.started)
                events.started(index);
            else if (!is_start && events.finished)
                events.finished(index, *reports[index]);
        }
        if (progress && finished < total && !token->is_cancelled()) {
            // Finished work over all work, held below 100 until the end.
            const int percent = whole > 0.0 ? std::min(99, static_cast<int>(work_done / whole * 100.0)) : 0;
            if (percent > last_percent || line != last_line) {
                last_percent = std::max(percent, last_percent);
                last_line = line;
                progress(last_percent, line);
            }
        }
    }
    pool.waitForDone();

    ProcessingResult batch;
    batch.files.reserve(total);
    for (int i = 0; i < total; ++i) {
        if (!reports[i]) {
            // Never started: the batch was cancelled first.
            reports[i] =
                FileReport{.input = job.inputs.at(i), .status = FileStatus::Cancelled, .message = cancelled_message()};
            if (events.finished)
                events.finished(i, *reports[i]);
        }
        const FileReport &report = *reports[i];
        switch (report.status) {
        case FileStatus::Completed:
            ++batch.files_completed;
            batch.files_warned += report.warned ? 1 : 0;
            batch.output_path = report.output;
            break;
        case FileStatus::Failed:
            ++batch.files_failed;
            batch.errors.append(file_error_line(path_name(report.input), report.message));
            break;
        case FileStatus::Cancelled:
            ++batch.files_cancelled;
            break;
        case FileStatus::Skipped:
            ++batch.files_skipped;
            break;
        }
        batch.files.append(report);
    }
    batch.success = batch.files_completed > 0;
    if (progress && batch.files_cancelled == 0 && total > 0)
        progress(100, finished_line(total, total));
    return batch;
}

namespace {

QString batch_message_without_warnings(const ProcessingResult &result,
                                       const std::function<QString(int count)> &all_done, const QString &none_done,
                                       const std::function<QString(int count)> &skipped_count)
{
    const auto skipped_line = [&skipped_count](int count) {
        return skipped_count ? skipped_count(count) : up_to_date_count_message(count);
    };
    const int total = static_cast<int>(result.files.size());
    if (result.files_cancelled > 0)
        return cancelled_message();
    const int skipped = result.files_skipped;
    if (skipped == 0) {
        if (result.files_completed == total)
            return all_done(total);
        if (result.files_completed > 0)
            return partial_batch_message(result.files_completed, result.files_failed);
        return none_done;
    }
    if (skipped == total)
        return skipped_line(skipped);
    QString first;
    if (result.files_failed == 0)
        first = all_done(result.files_completed);
    else if (result.files_completed > 0)
        first = partial_batch_message(result.files_completed, result.files_failed);
    else
        first = none_done;
    return first + QLatin1Char('\n') + skipped_line(skipped);
}

}  // namespace

QString batch_message(const ProcessingResult &result, const std::function<QString(int count)> &all_done,
                      const QString &none_done, const std::function<QString(int count)> &skipped_count)
{
    QString message = batch_message_without_warnings(result, all_done, none_done, skipped_count);
    // A file done with a warning is not a plain success: the summary says
    // how many need a look.
    if (result.files_warned > 0 && result.files_cancelled == 0)
        message += QLatin1Char('\n') + QCoreApplication::translate("Engine",
                                                                    "%n archivo(s) se completaron con avisos; "
                                                                    "revise su resultado.",
                                                                    nullptr, result.files_warned);
    return message;
}

}  // namespace kelvanta
