#pragma once

// The search of the history bar: a hit when any word of the search text
// occurs in a page's title, address or kept text (letter case counting),
// one hit per address (compared without regard to case). Words of three or
// more characters go through the trigram index, shorter ones through a scan;
// either way every word is taken as plain text, never as query syntax. The
// search runs on its own thread and hands its hits over as they are found.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class HistoryDatabase;

struct HistoryHit
{
    QString title;
    QString address;
    bool operator==(const HistoryHit &) const = default;
};
Q_DECLARE_TYPEINFO(HistoryHit, Q_RELOCATABLE_TYPE);

namespace HistorySearchPlaces {
// Bits of the places searched (the bar's option bits are their inverse).
constexpr int Titles = 0x1;
constexpr int Addresses = 0x2;
constexpr int Texts = 0x4;
constexpr int All = Titles | Addresses | Texts;
} // namespace HistorySearchPlaces

// One search over an open database, its hits delivered on the calling
// thread (a common one steps its rows on two more threads, the second half
// on the database's companion connection); onHit gets each new address once,
// to keep. Returns false when stopped before the end.
bool RunHistorySearch(HistoryDatabase &db, const QStringList &words, int places,
                      const std::atomic<bool> &stop, const std::function<void(HistoryHit &&)> &onHit);

// An FTS5 query that finds any of the words (each taken literally) in the
// given columns.
QString HistoryMatchExpression(const QStringList &words, int places);

class HistorySearch final : public QObject
{
    Q_OBJECT

public:
    // Hits gathered for at most this long go over together.
    static constexpr int HitBatchMs = 30;

    explicit HistorySearch(const QString &databasePath, QObject *parent = nullptr);
    ~HistorySearch() override; // stops a running search and waits for it

    // False (and nothing starts) for an empty text, no place, or while a
    // search runs.
    bool Start(const QString &text, int places);
    void Stop();
    bool isRunning() const { return m_running.load(); }

Q_SIGNALS:
    void hitsFound(const QList<HistoryHit> &hits);
    // The search ended (stopped: before its end).
    void finished(bool stopped);

private:
    void Join();

    QString m_path;
    // The reading connection, kept from one search to the next so that its
    // page cache stays filled; only the search's thread uses it.
    std::unique_ptr<HistoryDatabase> m_reader;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
