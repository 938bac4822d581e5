/*
 * Runs scan_inputs on a BackgroundJob thread and turns its progress and result into signals on the
 * owner's thread. Progress passes through a small shared record that lets one report wait at a
 * time, while m_last_count is used only on the owner's side. Late reports of a replaced walk are
 * dropped by the job's token check.
 */
#include "ui/folder_walk.h"

#include "ui/background_job.h"

#include <atomic>

namespace kelvanta {

FolderWalk::FolderWalk(QObject *parent) : QObject(parent), m_job(new BackgroundJob(this)) {}

void FolderWalk::walk(const QStringList &inputs, const QStringList &excluded_folders)
{
    m_last_count = -1;
    BackgroundJob *const job = m_job;
    m_job->start([this, job, inputs, excluded_folders](const CancelTokenPtr &token) {
        // The latest count, and whether a report of it is already on its way:
        // a walk finds files far faster than a page can show them.
        struct Report {
            std::atomic<int> found{0};
            std::atomic<bool> posted{false};
        };
        const auto report = std::make_shared<Report>();
        ScanOptions options{.excluded_folders = excluded_folders};
        options.progress = [this, job, token, report](int found) {
            report->found.store(found);
            if (report->posted.exchange(true))
                return;
            job->post(token, [this, report] {
                // Lowered before the count is read: a number stored after the read finds the flag
                // down and posts its own report, so none is lost.
                report->posted.store(false);
                const int now = report->found.load();
                // If the walk stores 7 and posts again between the two steps above, this call
                // shows 7 and the next, reading 7 too, stays silent.
                if (now > m_last_count) {
                    m_last_count = now;
                    Q_EMIT counted(now);
                }
            });
        };
        const ScanResult result = scan_inputs(inputs, token, options);
        if (result.cancelled)
            return;
        job->finish(token, [this, result] {
            const int total = int(result.files.size());
            // With nothing found and nothing reported, 0 still differs from -1, so counted(0) is
            // sent before walked.
            if (total != m_last_count) {
                m_last_count = total;
                Q_EMIT counted(total);
            }
            Q_EMIT walked(result);
        });
    });
}

void FolderWalk::cancel()
{
    m_job->cancel();
}

bool FolderWalk::running() const
{
    return m_job->running();
}

}  // namespace kelvanta
