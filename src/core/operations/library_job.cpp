#include "core/operations/library_job.h"

#include "core/base/messages.h"
#include "core/operations/batch.h"
#include "core/operations/conversion_engine.h"

namespace kelvanta {

LibraryOutcome run_library_job(const ConversionEngine &engine, const LibraryJob &job, const LibraryEvents &events,
                               const CancelTokenPtr &token)
{
    const CancelTokenPtr job_token = token ? token : make_cancel_token();
    const ConversionSettings &settings = job.settings;
    ScanOptions options;
    // The output folder is never walked, so that a second run does not take
    // the first run's outputs for inputs.
    if (!settings.output_folder.isEmpty())
        options.excluded_folders << settings.output_folder;

    LibraryOutcome outcome;
    // Every planned file, up-to-date ones included: the batch reports them
    // skipped and counts them in its closing sentence.
    ConversionPlan plan;
    plan.refusal = ConversionPlanner(settings).refusal();
    CoverPlanner covers;
    const auto take = [&](const PlannedConversion &row) {
        const int place = outcome.planned++;
        outcome.up_to_date += row.up_to_date ? 1 : 0;
        if (events.planned)
            events.planned(place, row);
        if (job.plan_only) {
            if (job.copy_covers && events.cover_planned) {
                for (const CoverCopy &copy : covers.add(row.source.path, row.target))
                    events.cover_planned(copy);
            }
            return;
        }
        // Told as soon as it is found: on a library kept in step, nearly
        // every file is, and the walk may take a while.
        if (row.up_to_date && events.finished)
            events.finished(place, FileReport{.input = row.source.path,
                                              .output = row.target,
                                              .status = FileStatus::Skipped,
                                              .message = skipped_message(settings)});
        plan.sources.append(row.source);
        plan.targets.append(row.target);
        plan.up_to_date.append(row.up_to_date);
        plan.notes.append(row.note);
    };
    outcome.walk = plan_walk(job.inputs, settings, take, job_token, options, events.problem);
    if (outcome.walk.cancelled || job.plan_only)
        return outcome;
    if (outcome.walk.files == 0) {
        outcome.result.message = no_audio_found_message();
        return outcome;
    }

    const BatchEvents batch_events{
        .started =
            [&](int index) {
                if (events.started)
                    events.started(index, plan.sources.at(index).path);
            },
        .finished =
            [&](int index, const FileReport &report) {
                // An up-to-date file was told when it was planned.
                if (!plan.up_to_date.at(index) && events.finished)
                    events.finished(index, report);
            },
    };
    outcome.result = engine.convert_batch(plan, settings, events.progress, job_token, batch_events);

    if (job.copy_covers && !job_token->is_cancelled()) {
        // Beside every output there is now: written, or already up to date.
        QStringList inputs;
        QStringList outputs;
        for (const FileReport &file : std::as_const(outcome.result.files)) {
            if (file.status != FileStatus::Completed && file.status != FileStatus::Skipped)
                continue;
            inputs.append(file.input);
            outputs.append(file.output);
        }
        copy_covers_beside(inputs, outputs, job_token, events.cover_copied);
    }
    return outcome;
}

}  // namespace kelvanta
