#pragma once
// A cancel request that belongs to one operation. The caller creates one
// token per operation and hands it down to every probe, run and batch step
// of that operation; each step checks it, and nothing but cancel() ever
// changes it, so a new operation can never clear another one's cancel.
// Shared between the thread that asks for the cancel and the worker that
// honours it, hence the shared pointer and the atomic flag.

#include <QtGlobal>

#include <atomic>
#include <memory>

namespace kelvanta {

class CancelToken final {
public:
    CancelToken() = default;
    Q_DISABLE_COPY_MOVE(CancelToken)

    void cancel() noexcept { m_cancelled.store(true); }
    bool is_cancelled() const noexcept { return m_cancelled.load(); }

private:
    std::atomic<bool> m_cancelled{false};
};

using CancelTokenPtr = std::shared_ptr<CancelToken>;

inline CancelTokenPtr make_cancel_token()
{
    return std::make_shared<CancelToken>();
}

}  // namespace kelvanta
