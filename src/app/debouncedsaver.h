#pragma once

// Writes a file shortly after it changed, so that a crash or a kill loses at
// most the last moment of a session, while a burst of changes costs one
// write. The owner says when something changed; the save itself (an atomic
// file write) is the owner's. A change restarts the delay, and a file that
// keeps changing is still written once the longest wait has passed.
//
// Nothing is written when the saver goes away: the owner's exit rules
// (write, or delete the file) decide what the file holds at the end.
//
// Threading: the thread that made it, which must run an event loop.

#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

class CDebouncedSaver final
{
public:
    static constexpr int DefaultDelayMs = 1000;
    static constexpr int DefaultLongestWaitMs = 5000;

    // save gives false when the write failed; the change then stays
    // unsaved and is tried again at the next change or flush.
    explicit CDebouncedSaver(std::function<bool()> save, int delayMs = DefaultDelayMs,
                             int longestWaitMs = DefaultLongestWaitMs);
    CDebouncedSaver(const CDebouncedSaver &) = delete;
    CDebouncedSaver &operator=(const CDebouncedSaver &) = delete;

    // Something changed: write after the delay (counted from this change,
    // but no later than the longest wait after the first unsaved one).
    void Changed();
    // Whether a change is not written yet.
    bool IsPending() const { return m_pending; }
    // Writes an unsaved change now; true when there was none or it was written.
    bool Flush();
    // The owner has just written or removed the file itself: nothing is
    // pending any more.
    void Cancel();

private:
    void Save();

    std::function<bool()> m_save;
    int m_delayMs;
    int m_longestWaitMs;
    QTimer m_timer;
    QDeadlineTimer m_latest; // the longest wait of the first unsaved change
    bool m_pending = false;
};
