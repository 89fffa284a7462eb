#include "historysearch.h"

#include "historydatabase.h"
#include "historysql.h"
#include "historytext.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int TrigramLength = 3;

int StopCheck(void *flag)
{
    return static_cast<const std::atomic<bool> *>(flag)->load() ? 1 : 0;
}

// The addresses delivered so far, compared without regard to case. A common
// search delivers tens of thousands of hits, so the table is small and flat:
// a slot holds 32 bits of the key's hash and the key's place in the list of
// keys, which is only looked at when those bits match.
class SeenAddresses
{
public:
    SeenAddresses() { Rehash(1u << 14); }

    // True when the address was not seen before (it is then remembered).
    bool Insert(const QString &address)
    {
        QString key = NeedsLowering(address) ? address.toLower() : address;
        const size_t hash = qHash(key);
        const quint32 tag = Tag(hash);
        for (size_t slot = hash & m_mask;; slot = (slot + 1) & m_mask) {
            const Slot &s = m_slots[slot];
            if (s.index == 0)
                break;
            if (s.tag == tag && m_keys[s.index - 1] == key)
                return false;
        }
        m_keys.push_back(std::move(key));
        m_hashes.push_back(hash);
        if (m_keys.size() * 2 > m_slots.size())
            Rehash(m_slots.size() * 2);
        else
            Place(hash, quint32(m_keys.size()));
        return true;
    }

private:
    struct Slot
    {
        quint32 tag = 0;
        quint32 index = 0; // 1 + place in m_keys; 0: free
    };

    // Most addresses are in lower case already: no copy for the key.
    static bool NeedsLowering(const QString &address)
    {
        const QChar *p = address.constData();
        for (qsizetype i = 0, n = address.size(); i < n; ++i) {
            const char16_t c = p[i].unicode();
            if (unsigned(c - u'A') < 26u)
                return true;
            if (c >= 0x80 && QChar(c).isUpper())
                return true;
        }
        return false;
    }
    static quint32 Tag(size_t hash) { return quint32(hash >> 32) ^ quint32(hash); }
    void Place(size_t hash, quint32 index)
    {
        size_t slot = hash & m_mask;
        while (m_slots[slot].index != 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = {Tag(hash), index};
    }
    void Rehash(size_t size)
    {
        m_slots.assign(size, Slot());
        m_mask = size - 1;
        for (size_t i = 0; i < m_hashes.size(); ++i)
            Place(m_hashes[i], quint32(i + 1));
    }

    std::vector<Slot> m_slots;
    std::vector<QString> m_keys;
    std::vector<size_t> m_hashes;
    size_t m_mask = 0;
};

} // namespace

QString HistoryMatchExpression(const QStringList &words, int places)
{
    QStringList quoted;
    for (QString w : words) {
        // Inside double quotes every character is text; a quote is doubled.
        w.replace(u'"', u"\"\""_s);
        quoted << u'"' + w + u'"';
    }
    const QString any = u"("_s + quoted.join(u" OR "_s) + u")"_s;
    // Every column: no column filter, which would make the index read the
    // column of each occurrence (about half the time of a common word).
    if ((places & HistorySearchPlaces::All) == HistorySearchPlaces::All)
        return any;
    QStringList columns;
    if (places & HistorySearchPlaces::Titles)
        columns << u"title"_s;
    if (places & HistorySearchPlaces::Addresses)
        columns << u"address"_s;
    if (places & HistorySearchPlaces::Texts)
        columns << u"body"_s;
    return u"{"_s + columns.join(u' ') + u"} : "_s + any;
}

bool RunHistorySearch(HistoryDatabase &db, const QStringList &words, int places, const std::atomic<bool> &stop,
                      const std::function<void(const HistoryHit &)> &onHit)
{
    places &= HistorySearchPlaces::All;
    if (!db.isOpen() || words.isEmpty() || places == 0)
        return true;
    QStringList longWords, shortWords;
    for (const QString &w : words)
        (HistoryText::CodePointCount(w) >= TrigramLength ? longWords : shortWords) << w;

    sqlite3 *h = db.handle();
    // A common search reads tens of megabytes of the index: a larger page
    // cache than the readers of the tree need saves reads of the file.
    sqlite3_exec(h, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
    sqlite3_progress_handler(h, 1000, StopCheck, const_cast<std::atomic<bool> *>(&stop));
    SeenAddresses seen;
    auto deliver = [&](HistoryStatement &q) {
        while (!stop.load(std::memory_order_relaxed) && q.step() == SQLITE_ROW) {
            QString address = q.text(0);
            if (seen.Insert(address))
                onHit(HistoryHit{q.text(1), std::move(address)});
        }
    };
    if (!longWords.isEmpty()) {
        HistoryStatement q(h, "SELECT p.address, p.title FROM page_words w JOIN pages p ON p.id=w.rowid"
                              " WHERE page_words MATCH ?1");
        q.bindUtf8(1, HistoryMatchExpression(longWords, places));
        if (q.ok())
            deliver(q);
    }
    if (!shortWords.isEmpty() && !stop.load()) {
        QStringList conditions;
        for (int i = 1; i <= shortWords.size(); ++i) {
            if (places & HistorySearchPlaces::Titles)
                conditions << u"instr(p.title, ?%1)>0"_s.arg(i);
            if (places & HistorySearchPlaces::Addresses)
                conditions << u"instr(p.address, ?%1)>0"_s.arg(i);
            if (places & HistorySearchPlaces::Texts)
                conditions << u"instr(w.body, ?%1)>0"_s.arg(i);
        }
        const QString from = (places & HistorySearchPlaces::Texts)
            ? u"pages p JOIN page_words w ON w.rowid=p.id"_s
            : u"pages p"_s;
        const QByteArray sql =
            (u"SELECT p.address, p.title FROM "_s + from + u" WHERE "_s + conditions.join(u" OR "_s)).toUtf8();
        HistoryStatement q(h, sql.constData());
        for (int i = 0; i < shortWords.size(); ++i)
            q.bind(i + 1, shortWords.at(i));
        if (q.ok())
            deliver(q);
    }
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    return !stop.load();
}

HistorySearch::HistorySearch(const QString &databasePath, QObject *parent) : QObject(parent), m_path(databasePath)
{
}

HistorySearch::~HistorySearch()
{
    Stop();
    Join();
}

void HistorySearch::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void HistorySearch::Stop()
{
    m_stop = true;
}

bool HistorySearch::Start(const QString &text, int places)
{
    const QStringList words = HistoryText::SplitWords(text);
    if (words.isEmpty() || (places & HistorySearchPlaces::All) == 0 || m_running.load())
        return false;
    Join();
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this, words, places] {
        HistoryDatabase db;
        QList<HistoryHit> pending;
        QElapsedTimer sinceSent;
        sinceSent.start();
        auto send = [&] {
            if (pending.isEmpty())
                return;
            QMetaObject::invokeMethod(this, [this, hits = pending] { Q_EMIT hitsFound(hits); }, Qt::QueuedConnection);
            pending.clear();
            sinceSent.restart();
        };
        bool done = true;
        if (db.OpenForReading(m_path)) {
            done = RunHistorySearch(db, words, places, m_stop, [&](const HistoryHit &hit) {
                pending.append(hit);
                if (sinceSent.elapsed() >= HitBatchMs)
                    send();
            });
        }
        send();
        const bool stopped = !done;
        QMetaObject::invokeMethod(
            this,
            [this, stopped] {
                m_running = false;
                Join();
                Q_EMIT finished(stopped);
            },
            Qt::QueuedConnection);
    });
    return true;
}
