/*
 * Turns an interrupt from the console or a signal into a cancelled token, then repeats it to the
 * engine through the relay until the watcher ends. On POSIX the handler writes a byte to a pipe,
 * and the thread in _watch reads it and cancels the token; the destructor stops that thread with a
 * 'q' in the same pipe. On Windows the handler cancels the token directly and _watch polls it. The
 * handlers use global state, so only one watcher may exist at a time.
 */
#include "cli/interrupt.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

#include <chrono>

namespace kelvanta::cli {

namespace {

constexpr int kRelayMs = 20;

#ifdef Q_OS_WIN
// Not an owner: the watcher's m_token keeps the object alive while the pointer is set.
std::atomic<CancelToken *> g_token{nullptr};

BOOL WINAPI on_console_event(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    if (CancelToken *token = g_token.load())
        token->cancel();
    return TRUE;
}
#else
// The self-pipe: the handler only writes one byte, which is all it may do.
int g_pipe[2] = {-1, -1};

void on_signal(int)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const char byte = 's';
    [[maybe_unused]] const auto written = write(g_pipe[1], &byte, 1);
    errno = saved;
}
#endif

}  // namespace

InterruptWatcher::InterruptWatcher(CancelTokenPtr token, std::function<void()> relay)
    : m_token(std::move(token)), m_relay(std::move(relay))
{
#ifdef Q_OS_WIN
    g_token.store(m_token.get());
    SetConsoleCtrlHandler(on_console_event, TRUE);
#else
    // Without a pipe no handler is installed and no thread starts, so signals keep their existing
    // action.
    if (pipe(g_pipe) != 0)
        return;
    for (int fd : g_pipe)
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
    m_thread = std::thread([this] { _watch(); });
}

InterruptWatcher::~InterruptWatcher()
{
#ifdef Q_OS_WIN
    // The console handler only touches the token, so it needs no stop.
    SetConsoleCtrlHandler(on_console_event, FALSE);
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
    g_token.store(nullptr);
#else
    // The handlers go first, so that a late signal does not write to a closed pipe.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    if (g_pipe[1] >= 0) {
        const char byte = 'q';
        [[maybe_unused]] const auto written = write(g_pipe[1], &byte, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    for (int &fd : g_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
#endif
}

void InterruptWatcher::_watch()
{
#ifdef Q_OS_WIN
    while (!m_stop.load()) {
        if (m_token->is_cancelled())
            m_relay();
        std::this_thread::sleep_for(std::chrono::milliseconds(kRelayMs));
    }
#else
    bool cancelling = false;
    for (;;) {
        pollfd watched{.fd = g_pipe[0], .events = POLLIN, .revents = 0};
        // Blocks until a signal or the stop; once cancelling, wakes every
        // few milliseconds to tell the engine again.
        const int ready = poll(&watched, 1, cancelling ? kRelayMs : -1);
        if (ready > 0) {
            char byte = 0;
            if (read(g_pipe[0], &byte, 1) == 1) {
                if (byte == 'q')
                    return;
                cancelling = true;
                m_token->cancel();
            }
        }
        if (cancelling)
            m_relay();
    }
#endif
}

}  // namespace kelvanta::cli
