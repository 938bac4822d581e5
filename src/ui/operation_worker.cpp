/*
 * Runs a bound operation on the pool's thread and turns its outcome, returned or thrown, into an
 * end signal. The result is stored before that signal is emitted, so a receiver that handles the
 * end finds result() filled in. Only then does run() set the flag in the shared Finish block and
 * wake the waiters. has_finished() and wait_until_finished() read the flag under the same mutex.
 */
#include "ui/operation_worker.h"

#include <QCoreApplication>

#include <chrono>
#include <exception>

namespace kelvanta {

namespace {

QString message_of(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

}  // namespace

OperationWorker::OperationWorker(Function function)
    : m_function(std::move(function)), m_signals(std::make_unique<OperationSignals>())
{
    setAutoDelete(false);
}

OperationWorker::~OperationWorker() = default;

void OperationWorker::run()
{
    // Held locally: once the end is announced below, the controller may
    // destroy this worker at any moment, so run() must not touch it again.
    const std::shared_ptr<Finish> finish = m_finish;
    OperationSignals *const carrier = m_signals.get();

    try {
        m_result = m_function([this](int percent, const QString &message) { _progress(percent, message); });
        if (m_result.success)
            Q_EMIT carrier->completed(m_result.message, m_result.output_path);
        else
            Q_EMIT carrier->failed(m_result.message);
    } catch (const std::exception &error) {
        m_result = ProcessingResult{.message = message_of(error)};
        Q_EMIT carrier->failed(m_result.message);
    } catch (...) {
        // Looked up in the controller's translation context, so the text must stay identical to
        // the entry there.
        m_result = ProcessingResult{
            .message = QCoreApplication::translate("kelvanta::OperationController", "Error desconocido")};
        Q_EMIT carrier->failed(m_result.message);
    }

    {
        // The flag changes under the mutex, so a waiter cannot check it, miss the notification and
        // then sleep on.
        const std::lock_guard lock(finish->mutex);
        finish->finished = true;
    }
    finish->changed.notify_all();
}

void OperationWorker::_progress(int percent, const QString &message)
{
    Q_EMIT m_signals->progress(percent, message);
}

bool OperationWorker::has_finished() const
{
    const std::lock_guard lock(m_finish->mutex);
    return m_finish->finished;
}

bool OperationWorker::wait_until_finished(int timeout_ms) const
{
    std::unique_lock lock(m_finish->mutex);
    // The predicate is tested before sleeping and after each wake-up: a finished run returns at
    // once, a spurious wake-up waits on, and a timeout of 0 just polls.
    if (timeout_ms < 0) {
        m_finish->changed.wait(lock, [this] { return m_finish->finished; });
        return true;
    }
    return m_finish->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                      [this] { return m_finish->finished; });
}

}  // namespace kelvanta
