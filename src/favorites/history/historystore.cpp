/*
 * Queues history changes from the calling threads and writes them to the database on one thread of
 * its own. The recording methods filter and clean their input, stamp or label it as a HistoryWrite
 * and push it under m_mutex; Run copies the queue into a batch, applies it with the mutex released
 * and takes it off the queue only once it is written. Whenever the mutex is free, m_enqueued minus
 * m_written equals the queue's length, and Flush waits on these counters. Signals are posted to
 * the store's own thread, not emitted from the writer. Start must have run before anything reaches
 * the file.
 */
#include "historystore.h"

#include "historytext.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

QString DateText(const QDateTime &t)
{
    return t.date().toString(u"yyyyMMdd"_s);
}

} // namespace

HistoryStore::HistoryStore(const QString &path, int retentionDays, HistoryClock clock, QObject *parent)
    : QObject(parent), m_path(path), m_retentionDays(retentionDays), m_clock(std::move(clock))
{
}

HistoryStore::~HistoryStore()
{
    {
        // Set under the mutex, or the writer could test m_stop, miss the notification and then
        // sleep on.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

QString HistoryStore::FileName()
{
    return u"History.sqlite"_s;
}

void HistoryStore::Start()
{
    // The thread stays joinable until the destructor joins it, so a second call does nothing.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
}

void HistoryStore::Enqueue(HistoryWrite &&w)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(w));
        ++m_enqueued;
    }
    m_wake.notify_one();
}

void HistoryStore::RecordVisit(const QString &address, const QString &title)
{
    if (!HistoryText::IsRecordable(address))
        return;
    HistoryWrite w;
    w.kind = HistoryWrite::Visit;
    w.address = address;
    w.title = HistoryText::CleanTitle(title);
    // The time is taken here, so a slow or retried write does not shift the visit.
    w.timeMs = m_clock().toMSecsSinceEpoch();
    Enqueue(std::move(w));
}

void HistoryStore::RecordTitle(const QString &address, const QString &title)
{
    if (!HistoryText::IsRecordable(address))
        return;
    HistoryWrite w;
    w.kind = HistoryWrite::Title;
    w.address = address;
    w.title = HistoryText::CleanTitle(title);
    // Tested after cleaning, so a title of blanks or control characters is dropped too.
    if (w.title.isEmpty())
        return;
    Enqueue(std::move(w));
}

void HistoryStore::RecordPageText(const QString &address, const QString &text)
{
    if (!HistoryText::IsRecordable(address))
        return;
    HistoryWrite w;
    w.kind = HistoryWrite::Text;
    w.address = address;
    w.text = HistoryText::CleanPageText(text);
    Enqueue(std::move(w));
}

void HistoryStore::Clear()
{
    {
        std::lock_guard lock(m_mutex);
        // What is still queued is history too.
        m_written += m_queue.size();
        // The dropped changes count as written, so a Flush waiting for them can end. With
        // m_enqueued 10, m_written 7 and three queued, m_written becomes 10, and the Clear itself
        // is change 11.
        m_queue.clear();
        ++m_clears;
        HistoryWrite w;
        w.kind = HistoryWrite::Clear;
        m_queue.push_back(std::move(w));
        ++m_enqueued;
        m_flushNow = true;
    }
    m_wake.notify_one();
}

void HistoryStore::DeleteVisits(const QStringList &addresses, qint64 fromMs, qint64 toMs)
{
    if (fromMs >= toMs)
        return;
    HistoryWrite w;
    w.kind = HistoryWrite::Delete;
    w.addresses = addresses;
    w.timeMs = fromMs;
    w.untilMs = toMs;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(w));
        ++m_enqueued;
        m_flushNow = true;
    }
    m_wake.notify_one();
}

bool HistoryStore::Flush(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    // The target is fixed at the call: changes queued later do not lengthen the wait, as waiting
    // for an empty queue would.
    const quint64 target = m_enqueued;
    if (m_written >= target)
        return true;
    if (!m_thread.joinable())
        return false;
    m_flushNow = true;
    m_wake.notify_one();
    return m_done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_written >= target; });
}

int HistoryStore::QueuedCount() const
{
    std::lock_guard lock(m_mutex);
    // A batch being written still counts, since it leaves the queue only afterwards.
    return int(m_queue.size());
}

bool HistoryStore::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

bool HistoryStore::OpenDatabase(HistoryDatabase &db)
{
    const QDateTime now = m_clock();
    QString movedTo;
    const auto result = db.OpenForWriting(m_path, DateText(now), &movedTo);
    if (result == HistoryDatabase::OpenResult::Failed)
        return false;
    if (result == HistoryDatabase::OpenResult::Replaced)
        QMetaObject::invokeMethod(this, [this, movedTo] { Q_EMIT databaseReplaced(movedTo); }, Qt::QueuedConnection);
    // A retention of zero or less keeps visits of any age.
    if (m_retentionDays > 0)
        db.PruneOnce(now.addDays(-m_retentionDays).toMSecsSinceEpoch(), DateText(now));
    return true;
}

void HistoryStore::Run()
{
    HistoryDatabase db;
    int exitTries = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!db.isOpen()) {
            // Opening and pruning may take long, so callers can go on queueing meanwhile.
            lock.unlock();
            const bool opened = OpenDatabase(db);
            lock.lock();
            m_open = opened;
        }
        // Wait for work; then give a burst of changes a moment to gather.
        if (!db.isOpen()) {
            if (m_stop)
                break;
            // New changes do not cut this pause short, only the stop does.
            m_wake.wait_for(lock, std::chrono::milliseconds(RetryDelayMs), [&] { return m_stop; });
            continue;
        }
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        // A stop ends the loop here only with an empty queue; what is left is still written first.
        if (m_queue.empty() && m_stop)
            break;
        if (!m_stop && !m_flushNow) {
            m_wake.wait_for(lock, std::chrono::milliseconds(FlushDelayMs), [&] { return m_stop || m_flushNow; });
        }
        // Cleared in the same locked stretch that copies the queue, so a request arriving during
        // Apply counts for the next round.
        m_flushNow = false;
        // A copy, so that a failed write leaves the queue complete for the next try.
        const QList<HistoryWrite> batch(m_queue.begin(), m_queue.end());
        const quint64 clearsBefore = m_clears;
        lock.unlock();
        const auto result = db.Apply(batch);
        bool movedAside = false;
        if (result == HistoryDatabase::WriteResult::Damaged) {
            // The file went bad while in use: aside with its journal, and the
            // batch goes into a new one.
            db.Close();
            const QString aside = HistoryDatabase::AsidePath(m_path, DateText(m_clock()));
            // After a successful move neither branch below runs: the loop starts over, opens a new
            // file and applies the same queue again.
            movedAside = HistoryDatabase::MoveAside(m_path, aside);
            if (movedAside)
                QMetaObject::invokeMethod(this, [this, aside] { Q_EMIT databaseReplaced(aside); }, Qt::QueuedConnection);
        }
        lock.lock();
        if (result == HistoryDatabase::WriteResult::Written) {
            // A Clear while writing already dropped the batch from the queue
            // (the queue now starts with the Clear).
            const qsizetype n = m_clears == clearsBefore ? batch.size() : 0;
            // Changes that came during Apply sit behind the batch: with 5 written and 2 added, the
            // 2 stay. After a Clear nothing may be erased, as that would remove the Clear itself.
            m_queue.erase(m_queue.begin(), m_queue.begin() + n);
            m_written += quint64(n);
            if (n > 0)
                QMetaObject::invokeMethod(this, [this] { Q_EMIT written(); }, Qt::QueuedConnection);
            // Also when n is 0, because a Clear has raised m_written without waking those who wait
            // in Flush.
            m_done.notify_all();
            exitTries = 0;
        } else if (!movedAside) {
            // Locked or full (or bad and not movable): try again later. At
            // exit a few more tries, then the file stays as it is, whole.
            if (m_stop && ++exitTries > MaxExitTries)
                break;
            // A stop during a normal pause ends it at once, as exitTries is still 0. Later tries
            // at exit wait their full time, so a refusing file delays the exit by about 4 times
            // 250 ms.
            m_wake.wait_for(lock, std::chrono::milliseconds(m_stop ? FlushDelayMs : RetryDelayMs),
                            [&] { return m_stop && exitTries == 0; });
        }
    }
}
