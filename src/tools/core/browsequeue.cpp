/*
 * Keeps the waiting addresses as a list model and opens them from the front through the opener.
 * Adding rows also tries to start a run. A run is then carried on by load reports, which refill
 * the free places, or by timer ticks, which open a batch each. It works on the settings copied at
 * its start, and changes of the running state pass through SetRunning.
 */
#include "browsequeue.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

CBrowseQueue::CBrowseQueue(QObject *parent)
    : QAbstractListModel(parent)
{
    // Tick restarts the timer after its batch, so the interval counts from the end of the opening
    // and ticks cannot pile up.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CBrowseQueue::Tick);
}

int CBrowseQueue::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CBrowseQueue::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_rows.at(index.row()).address;
    return {};
}

BrowseRunSettings CBrowseQueue::Settings() const
{
    BrowseRunSettings s = m_settings ? m_settings() : BrowseRunSettings();
    // Clamping keeps a run able to advance: a batch of 0 becomes 1, and one of 20 becomes 9.
    s.intervalSeconds = std::clamp(s.intervalSeconds, 1, 600);
    s.batch = std::clamp(s.batch, 1, 9);
    return s;
}

void CBrowseQueue::AddAddress(const QString &address)
{
    AddAddresses({address});
}

void CBrowseQueue::AddAddresses(const QStringList &addresses, const QString &referrer)
{
    if (addresses.isEmpty())
        return;
    const QString headers = referrer.isEmpty() ? QString() : u"Referer: "_s + referrer + u"\r\n"_s;
    // The last row is inclusive: two addresses added to three rows announce 3 to 4. An empty list
    // would give a reversed range, hence the early return.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + addresses.size() - 1));
    for (const QString &address : addresses)
        m_rows.append({address, headers});
    endInsertRows();
    Added();
}

void CBrowseQueue::Added()
{
    if (!Settings().runHidden)
        Q_EMIT showRequested();
    // During a run this does nothing, and the new rows wait for the next report or tick.
    Start();
}

void CBrowseQueue::Start()
{
    if (m_running || !m_opener)
        return;
    // Asked before any state changes, so a refusal keeps the old run number and sends no signal.
    if (!m_opener->CanOpenMoreWindows())
        return;
    m_run = Settings();
    if (m_run.runHidden)
        Q_EMIT hideRequested();
    // Run numbers skip 0 (no run) and -1; after the largest they start at 1.
    m_runNumber = m_runNumber <= 0 || m_runNumber == std::numeric_limits<qint32>::max() ? 1 : m_runNumber + 1;
    m_inFlight = 0;
    SetRunning(true);
    m_inFlight += OpenBatch(m_run.batch);
    // The first batch may already have ended the run through a refused window, in which case no
    // timer may start.
    if (m_run.timerMode && m_running)
        m_timer.start(m_run.intervalSeconds * m_secondMs);
}

// Unopened rows stay, and a later Start goes on from the front under a new run number.
void CBrowseQueue::Stop()
{
    m_timer.stop();
    SetRunning(false);
}

int CBrowseQueue::OpenBatch(int count)
{
    int opened = 0;
    while (opened < count && !m_rows.isEmpty() && OpenNext())
        ++opened;
    return opened;
}

bool CBrowseQueue::OpenNext()
{
    if (!m_running || !m_opener)
        return false;
    if (!m_opener->CanOpenMoreWindows()) {
        SetRunning(false);
        return false;
    }
    if (m_rows.isEmpty())
        return true;
    const Row row = m_rows.constFirst();
    const BrowseOpenRequest request{m_run.timerMode ? 0 : m_runNumber, row.address, row.headers};
    // The row leaves the queue only after its window has opened, so a failure ends the run but
    // keeps the address first in line.
    if (!m_opener->OpenBrowseWindow(request)) {
        SetRunning(false);
        return false;
    }
    beginRemoveRows(QModelIndex(), 0, 0);
    m_rows.removeFirst();
    endRemoveRows();
    if (m_rows.isEmpty() && m_run.closeWhenDone)
        Q_EMIT hideRequested();
    return true;
}

void CBrowseQueue::LoadReported(qint32 run)
{
    // Reports from an earlier run carry another number and must not free a place in this one. With
    // a batch of 3 and 3 loading, a matching report lowers the count to 2 and one more window
    // opens.
    if (m_running && !m_run.timerMode && run != 0 && run == m_runNumber) {
        m_inFlight = std::max(0, m_inFlight - 1);
        while (m_running && m_inFlight < m_run.batch && !m_rows.isEmpty() && OpenNext())
            ++m_inFlight;
    }
    if (m_rows.isEmpty() && m_running && !m_run.timerMode)
        SetRunning(false);
}

void CBrowseQueue::Tick()
{
    if (!m_running)
        return;
    if (m_rows.isEmpty()) {
        SetRunning(false);
        return;
    }
    OpenBatch(m_run.batch);
    // The run ends at the next tick that finds the queue empty.
    if (m_running)
        m_timer.start(m_run.intervalSeconds * m_secondMs);
}

void CBrowseQueue::RemoveAddresses(QList<int> rows)
{
    // Removing from the highest row down keeps the remaining numbers valid. Duplicates must go
    // too, or {3, 1, 3} would also delete the row that moved up into place 3.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : std::as_const(rows)) {
        if (row < 0 || row >= m_rows.size())
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
}

void CBrowseQueue::SetRunning(bool running)
{
    if (m_running == running)
        return;
    // Set before the signal goes out, so that slots asking IsRunning see the new state.
    m_running = running;
    if (!running)
        m_timer.stop();
    Q_EMIT runningChanged(running);
}
