#pragma once

// The program's history: every top-level visit with its title and, where
// allowed, the page's visible text. The user-interface thread only queues
// the changes (a few microseconds each); one writer thread owns the file
// connection and writes what is queued in one transaction at most
// FlushDelayMs after it came, so that a killed program loses at most the
// last moment. Changes the file cannot take now (locked, disk full) stay
// queued and are tried again. A damaged file is moved aside and replaced.

#include "historyclock.h"
#include "historydatabase.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class HistoryStore final : public QObject
{
    Q_OBJECT

public:
    static constexpr int FlushDelayMs = 250;
    static constexpr int RetryDelayMs = 1000;
    // Writes the file refuses at exit are tried this many more times.
    static constexpr int MaxExitTries = 4;

    // path: "History.sqlite" of the profile. retentionDays: visits older are
    // dropped once a day at start.
    HistoryStore(const QString &path, int retentionDays, HistoryClock clock = SystemHistoryClock(),
                 QObject *parent = nullptr);
    // Writes what is queued (as far as the file takes it) and ends the writer.
    ~HistoryStore() override;

    // The file name of the store in the profile folder.
    static QString FileName();

    // Starts the writer, which opens (or replaces) the file and drops old
    // visits. Costs the calling thread only the thread start.
    void Start();

    void RecordVisit(const QString &address, const QString &title);
    void RecordTitle(const QString &address, const QString &title);
    void RecordPageText(const QString &address, const QString &text);
    // Forgets every visit and page text, also those still queued.
    void Clear();
    // Forgets the visits in [fromMs, toMs) of these pages (of every page
    // when the list is empty), and the pages left without any; written at
    // once, after what is queued.
    void DeleteVisits(const QStringList &addresses, qint64 fromMs, qint64 toMs);

    // Waits until everything queued so far is in the file; false when the
    // time ran out (the changes stay queued).
    bool Flush(int timeoutMs = 5000);
    int QueuedCount() const;

    const QString &path() const { return m_path; }
    QDateTime now() const { return m_clock(); }
    const HistoryClock &clock() const { return m_clock; }
    // Whether the writer holds an open file.
    bool isOpen() const;

Q_SIGNALS:
    // A damaged or unreadable file was moved to movedTo and a new one made.
    void databaseReplaced(const QString &movedTo);
    // New visits are in the file (for views that show them).
    void written();

private:
    void Enqueue(HistoryWrite &&w);
    void Run();
    bool OpenDatabase(HistoryDatabase &db);

    const QString m_path;
    const int m_retentionDays;
    const HistoryClock m_clock;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<HistoryWrite> m_queue;
    quint64 m_enqueued = 0; // changes ever queued
    quint64 m_written = 0;  // changes ever taken off the queue for good
    quint64 m_clears = 0;
    bool m_stop = false;
    bool m_flushNow = false;
    bool m_open = false;
    std::thread m_thread;
};
