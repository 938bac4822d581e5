/*
 * Runs each request on a thread of its own and lets the current token decide whose answer still
 * counts. The answers are queued to the owner's thread, where _deliver compares tokens, so m_token
 * is read and changed on that thread alone.
 */
#include "ui/background_job.h"

#include <QThread>

#include <utility>

namespace kelvanta {

BackgroundJob::BackgroundJob(QObject *parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob()
{
    cancel();
    for (const std::unique_ptr<QThread> &thread : m_threads)
        thread->wait();
}

void BackgroundJob::start(Work work)
{
    cancel();
    // Cancelling does not stop a thread at once, so one still running stays in the list until a
    // later start or the destructor's wait.
    std::erase_if(m_threads, [](const std::unique_ptr<QThread> &thread) { return thread->isFinished(); });
    const CancelTokenPtr token = make_cancel_token();
    m_token = token;
    std::unique_ptr<QThread> thread(QThread::create([work = std::move(work), token] { work(token); }));
    thread->setObjectName(QStringLiteral("PageJob"));
    thread->start();
    m_threads.push_back(std::move(thread));
}

void BackgroundJob::cancel()
{
    if (m_token)
        m_token->cancel();
    m_token.reset();
}

void BackgroundJob::post(const CancelTokenPtr &token, std::function<void()> answer)
{
    // This object is alive here: its destructor waits for every job thread.
    QMetaObject::invokeMethod(
        this, [this, token, answer = std::move(answer)] { _deliver(token, answer, false); }, Qt::QueuedConnection);
}

void BackgroundJob::finish(const CancelTokenPtr &token, std::function<void()> answer)
{
    QMetaObject::invokeMethod(
        this, [this, token, answer = std::move(answer)] { _deliver(token, answer, true); }, Qt::QueuedConnection);
}

void BackgroundJob::_deliver(const CancelTokenPtr &token, const std::function<void()> &answer, bool last)
{
    if (token != m_token || token->is_cancelled())
        return;
    // Cleared before the answer runs: the answer sees running() as false and may call start()
    // without losing the new token.
    if (last)
        m_token.reset();
    answer();
}

}  // namespace kelvanta
