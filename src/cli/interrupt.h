#pragma once
// Turns Ctrl-C (SIGINT, and SIGTERM) into a cancel of the running operation:
// the token is cancelled and the engine is told, again and again until the
// run is over, so that the FFmpeg child is ended and its temporary file
// removed by the engine itself. main() owns one for the whole run.

#include "core/base/cancel_token.h"

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <thread>

namespace kelvanta::cli {

class InterruptWatcher final {
public:
    InterruptWatcher(CancelTokenPtr token, std::function<void()> relay);
    ~InterruptWatcher();
    Q_DISABLE_COPY_MOVE(InterruptWatcher)

private:
    void _watch();

    CancelTokenPtr m_token;
    std::function<void()> m_relay;
    std::atomic<bool> m_stop{false};  // Windows only: the watcher's stop
    std::thread m_thread;
};

}  // namespace kelvanta::cli
