#pragma once
// The one bounded pool that every batch operation runs through: conversion,
// extraction, volume and tag batches, in the window and on the command line.
// Up to `jobs` files are worked on at once, each on a thread of the batch's
// own pool; the calling thread waits, and is the only thread that calls the
// caller back (overall progress, a file started, a file finished), so the
// callbacks need no locking of their own. The result keeps the inputs' order
// and holds one small record per file, never a finished child's output.

#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/base/progress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kelvanta {

// Limits of the number of files a batch works on at once.
inline constexpr int MIN_BATCH_JOBS = 1;
inline constexpr int MAX_BATCH_JOBS = 16;
// The most files one step of a batch does together (see BatchJob::group_step).
inline constexpr int MAX_GROUPED_FILES = 16;

// The number of processor cores, within the limits above.
int default_batch_jobs();
// `jobs` within the limits; 0 or less: default_batch_jobs().
int batch_jobs(int jobs);

// Per-file events of a batch, all on the thread that called run_batch.
struct BatchEvents {
    std::function<void(int index)> started;
    std::function<void(int index, const FileReport &report)> finished;
};

// Progress of one file of a group: its index, 0 to 99 percent of it, a line.
using GroupProgress = std::function<void(int index, int percent, const QString &line)>;

struct BatchJob {
    QStringList inputs;
    // The share of the whole work each input stands for (its length, say);
    // missing or non-positive weights are the mean of the others. An input
    // already up to date (see below) weighs nothing.
    QList<double> weights;
    int jobs = 0;  // see batch_jobs()
    // Per input, the output that is already up to date: a non-empty entry
    // makes that input Skipped at once, with that output; no step runs for
    // it and it is never reported as started. Missing entries: none.
    QStringList up_to_date;
    // What those inputs are reported with; empty: up_to_date_message().
    QString skipped_message;
    // Does one file: its index, a progress callback (0 to 99 percent of that
    // file) and the batch's token. Runs on a pool thread; must not throw.
    std::function<ProcessingResult(int index, const ProgressCallback &progress, const CancelTokenPtr &token)> step;
    // Optional: does several neighbouring files of the work order in one
    // step (one child for several files spares each file its own start).
    // Only inputs marked in `groupable` are grouped (missing entries: no),
    // at most MAX_GROUPED_FILES at once, each group worth no more than an
    // even share of the work not yet started, so that groups shrink as the
    // batch nears its end and the workers finish together. The files of a group are reported
    // started together, and finished together when the step returns. Returns one result per index, in
    // the order given. Runs on a pool thread; must not throw.
    QList<bool> groupable;
    // The most weight one group holds; 0: no limit but the one above.
    double group_weight_limit = 0.0;
    std::function<std::vector<ProcessingResult>(const QList<int> &indices, const GroupProgress &progress,
                                                const CancelTokenPtr &token)>
        group_step;
};

// Runs every input of the job, at most job.jobs at once. A failing file
// never stops the others; once the token is cancelled no file starts, the
// running ones stop, and those are reported as cancelled. progress receives
// the overall percent (finished work over all work, weighted, never going
// back, 100 only once every file ended and the batch was not cancelled) and
// a line saying how many files are done and which are running; nothing is
// reported after run_batch returns. The result has every file's report, the
// counts, `success` when any file was completed and output_path set to the
// last output in input order; its message is left for the caller. Skipped
// inputs are reported finished, in input order, before any file starts; the
// percent leaves them out, and the line counts them done.
ProcessingResult run_batch(const BatchJob &job, const ProgressCallback &progress, const BatchEvents &events,
                           const CancelTokenPtr &token);

// The usual closing sentence of a batch: cancelled, all done (`all_done`,
// given the count), some done, or none (`none_done`); with skipped files a
// second sentence says how many were already up to date (or, given
// `skipped_count`, what that says for the count).
QString batch_message(const ProcessingResult &result, const std::function<QString(int count)> &all_done,
                      const QString &none_done, const std::function<QString(int count)> &skipped_count = {});

}  // namespace kelvanta
