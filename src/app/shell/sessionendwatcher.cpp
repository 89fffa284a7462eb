/*
 * Carries a signal from its handler to the event loop through a process-wide socket pair. Install
 * makes the pair and the notifier before it sets the handlers; onSignal writes the signal's
 * number, and readSignal emits it as sessionEnding. The destructor undoes this in reverse.
 */
#include "sessionendwatcher.h"

#include "shelllog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] written by the handler, [1] read on the user-interface thread. One pair
// per process, like the handlers themselves.
int g_signalPipe[2] = {-1, -1};
constexpr int WatchedSignals[] = {SIGTERM, SIGHUP};

void onSignal(int signalNumber)
{
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: with the pipe full a signal is already pending anyway.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

SessionEndWatcher::SessionEndWatcher(QObject *parent) : QObject(parent) {}

SessionEndWatcher::~SessionEndWatcher()
{
    if (!m_installed)
        return;
    // The handlers go first: a signal arriving after the close would write to a descriptor that is
    // closed or already reused.
    for (int signalNumber : WatchedSignals) {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(signalNumber, &action, nullptr);
    }
    delete m_notifier;
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

bool SessionEndWatcher::Install()
{
    if (m_installed)
        return true;
    if (g_signalPipe[0] != -1)
        return false; // another watcher owns the handlers
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        qCWarning(lcShell) << "socketpair failed" << errno;
        g_signalPipe[0] = g_signalPipe[1] = -1;
        return false;
    }
    m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionEndWatcher::readSignal);
    // Set before the handlers, so that the destructor also cleans up when a sigaction below fails.
    m_installed = true;

    for (int signalNumber : WatchedSignals) {
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(signalNumber, &action, nullptr) != 0) {
            qCWarning(lcShell) << "sigaction failed for" << signalNumber;
            return false;
        }
    }
    return true;
}

void SessionEndWatcher::readSignal()
{
    unsigned char byte = 0;
    int last = 0;
    // Empties the socket, so signals that arrived together are reported once, with the last
    // number: SIGHUP followed by SIGTERM emits SIGTERM.
    while (::read(g_signalPipe[1], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        Q_EMIT sessionEnding(last);
}
