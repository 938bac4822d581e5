#pragma once
// One engine call run on a pool thread, and the QObject that carries its
// signals back to the GUI thread.

#include "core/base/models.h"
#include "core/base/progress.h"

#include <QObject>
#include <QRunnable>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace kelvanta {

// The signal carrier of one worker: a QRunnable is no QObject. It is created
// with its worker on the GUI thread and lives there; emissions from the pool
// thread therefore reach GUI-thread receivers queued, in emission order.
class OperationSignals final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void progress(int percent, const QString &message);
    void completed(const QString &message, const QString &output_path);
    void failed(const QString &message);
};

// One operation run once on a pool thread. It ends with exactly one
// completed or failed, after all its progress signals; nothing escapes run().
// The controller owns it (automatic deletion is off) and releases it only
// after handling its end signal and after run() has returned.
class OperationWorker final : public QRunnable {
public:
    // The operation with its arguments already bound; it receives the
    // worker's progress callback.
    using Function = std::function<ProcessingResult(const ProgressCallback &progress_callback)>;

    explicit OperationWorker(Function function);
    ~OperationWorker() override;
    Q_DISABLE_COPY_MOVE(OperationWorker)

    void run() override;

    OperationSignals *signals() const { return m_signals.get(); }
    // What the operation returned, whole; set before its end is signalled,
    // read on the GUI thread when that signal arrives.
    const ProcessingResult &result() const { return m_result; }

    // Forwards one progress report unchanged.
    void _progress(int percent, const QString &message);

    // Whether run() has returned (or never will touch the worker again).
    bool has_finished() const;
    // Blocks until has_finished(), at most `timeout_ms` (negative: no limit);
    // returns has_finished().
    bool wait_until_finished(int timeout_ms = -1) const;

private:
    // Outlives the worker while run() signals it, so that run() never touches
    // the worker after announcing its end.
    struct Finish {
        mutable std::mutex mutex;
        mutable std::condition_variable changed;
        bool finished = false;
    };

    Function m_function;
    std::unique_ptr<OperationSignals> m_signals;
    ProcessingResult m_result;
    std::shared_ptr<Finish> m_finish = std::make_shared<Finish>();
};

}  // namespace kelvanta
