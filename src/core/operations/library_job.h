#pragma once
// A library conversion from start to end: the files and folders the user
// named walked (the output folder never entered), each file planned as the
// walk finds it (see plan_walk), the plan carried out by the batch pool,
// and, when asked, each input folder's cover pictures copied beside the
// outputs made from it. The window's convert page (through the engine
// facade) and the command line's convert both run this one job, and show
// its events and its result their own way; the command line's dry run is
// the same job with nothing converted.
//
// Runs on the caller's thread, and every event comes on that thread.

#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/base/progress.h"
#include "core/files/cover_copy.h"
#include "core/files/folder_scan.h"
#include "core/planning/conversion_planner.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kelvanta {

class ConversionEngine;

struct LibraryJob {
    QStringList inputs;  // files and folders, as the user named them
    ConversionSettings settings;
    bool copy_covers = false;
    // Plan only: nothing is converted or copied; the cover copies are told
    // as they are planned, right after the first file whose output needs them.
    bool plan_only = false;
};

// What the job tells as it goes. Every member may be left empty.
struct LibraryEvents {
    // Something the walk could not read, or chose not to enter, as the walk
    // meets it. Left empty: the problems are kept in the outcome's walk.
    std::function<void(const ScanProblem &problem)> problem;
    // Each file planned, in walk order; `place` counts the planned files
    // from 0 and is the place its events below carry.
    std::function<void(int place, const PlannedConversion &row)> planned;
    // Plan only: each cover copy, as it is planned.
    std::function<void(const CoverCopy &copy)> cover_planned;
    // The batch's progress over the planned files still to convert (the
    // up-to-date ones weigh nothing in the percent).
    ProgressCallback progress;
    // A file the batch starts converting.
    std::function<void(int place, const QString &input)> started;
    // A file's end. One already up to date ends Skipped as soon as it is
    // planned, before the batch; the others as the batch finishes them.
    std::function<void(int place, const FileReport &report)> finished;
    // After the batch, each cover copy as it is written (or found up to date).
    std::function<void(const CoverCopy &copy, const CoverCopyResult &result)> cover_copied;
};

struct LibraryOutcome {
    // What the walk found; `cancelled`: it was stopped, and nothing was
    // converted. Its problems are listed only when no event took them.
    ScanSummary walk;
    int planned = 0;     // files planned
    int up_to_date = 0;  // of them, already up to date
    // The batch's result: every planned file in walk order (see
    // ConversionEngine::convert_batch). When the walk found no audio file,
    // a failure that says so. Empty for a plan only and a stopped walk.
    ProcessingResult result;
};

LibraryOutcome run_library_job(const ConversionEngine &engine, const LibraryJob &job, const LibraryEvents &events,
                               const CancelTokenPtr &token = {});

}  // namespace kelvanta
