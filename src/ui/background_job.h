#pragma once
// Work a page has done off the GUI thread where only the answer to its last
// request matters: a folder walk, the names a pattern gives. Each start runs
// on a thread of its own and cancels the job before it; what a job posts
// back runs on the owner's thread only while that job is still the current
// one, so a replaced or cancelled job never answers. The destructor cancels
// and waits, so no job outlives the page that owns this object (its Qt
// parent). Threads of their own rather than the global pool: walking a
// large library takes a while, and the pool's few threads belong to the
// operations.

#include "core/base/cancel_token.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace kelvanta {

class BackgroundJob final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackgroundJob)

public:
    // Runs on the job's thread with the job's own token.
    using Work = std::function<void(const CancelTokenPtr &token)>;

    explicit BackgroundJob(QObject *parent);
    ~BackgroundJob() override;

    // Cancels the current job, if any, and starts `work`.
    void start(Work work);
    // Cancels the current job: nothing it posts arrives any more.
    void cancel();
    // A job has been started and has neither finished nor been cancelled.
    bool running() const { return m_token != nullptr; }

    // From the job's thread: runs `answer` on this object's thread, unless
    // the job has been cancelled or replaced by then.
    void post(const CancelTokenPtr &token, std::function<void()> answer);
    // As post, and the job counts as done (running() false) once `answer`
    // has been delivered.
    void finish(const CancelTokenPtr &token, std::function<void()> answer);

private:
    void _deliver(const CancelTokenPtr &token, const std::function<void()> &answer, bool last);

    CancelTokenPtr m_token;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

}  // namespace kelvanta
