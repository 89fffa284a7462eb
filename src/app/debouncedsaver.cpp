/*
 * Each change restarts a single-shot timer, whose interval is cut so that it cannot run past the
 * deadline set at the first unsaved change.
 */
#include "debouncedsaver.h"

#include <algorithm>

CDebouncedSaver::CDebouncedSaver(std::function<bool()> save, int delayMs, int longestWaitMs)
    : m_save(std::move(save))
    , m_delayMs(std::max(0, delayMs))
    , m_longestWaitMs(std::max(m_delayMs, longestWaitMs))
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Save(); });
}

void CDebouncedSaver::Changed()
{
    if (!m_pending) {
        m_pending = true;
        m_latest = QDeadlineTimer(m_longestWaitMs);
    }
    const qint64 left = std::max<qint64>(0, m_latest.remainingTime());
    // With 1000 and 5000 ms, a change 4.5 s after the first unsaved one starts the timer with 500
    // ms; past the deadline it starts with 0.
    m_timer.start(int(std::min<qint64>(m_delayMs, left)));
}

bool CDebouncedSaver::Flush()
{
    if (!m_pending)
        return true;
    Save();
    return !m_pending;
}

void CDebouncedSaver::Cancel()
{
    m_timer.stop();
    m_pending = false;
}

void CDebouncedSaver::Save()
{
    m_timer.stop();
    if (m_save && m_save())
        m_pending = false;
    else
        m_latest = QDeadlineTimer(m_longestWaitMs); // a failed write waits for the next change
}
