#include "historysearch.h"

#include "historydatabase.h"
#include "historysql.h"
#include "historytext.h"

#include <QElapsedTimer>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int TrigramLength = 3;
// Rows of a query handled on the calling thread alone before the stepping
// moves to a thread of its own.
constexpr int InlineRows = 2048;
// A common search reads tens of megabytes of the index: a larger page cache
// than the readers of the tree need saves reads of the file.
constexpr const char *SearchCacheSize = "PRAGMA cache_size=-32768";

int StopCheck(void *flag)
{
    return static_cast<const std::atomic<bool> *>(flag)->load() ? 1 : 0;
}

// The addresses delivered so far, compared without regard to case, on the
// file's UTF-8 as SQLite hands it over: a common search meets tens of
// thousands of addresses, and only new ones are worth a QString. Keys sit
// end to end in one buffer; a slot of the flat table holds 32 bits of the
// key's hash and the key's place, and the key is only compared when those
// bits match.
class SeenAddresses
{
public:
    SeenAddresses()
    {
        m_bytes.reserve(1 << 20);
        Rehash(1u << 14);
    }

    // True when the address (UTF-8) was not seen before; it is then remembered.
    bool Insert(const char *utf8, qsizetype size)
    {
        const QByteArrayView key = Key(utf8, size);
        const size_t hash = qHash(key);
        const quint32 tag = Tag(hash);
        for (size_t slot = hash & m_mask;; slot = (slot + 1) & m_mask) {
            const Slot &s = m_slots[slot];
            if (s.index == 0)
                break;
            if (s.tag == tag && KeyAt(s.index - 1) == key)
                return false;
        }
        m_keys.push_back({m_bytes.size(), size_t(key.size()), hash});
        m_bytes.append(key.data(), size_t(key.size()));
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
    struct Stored
    {
        size_t offset;
        size_t size;
        size_t hash;
    };

    // The lower-case form: most addresses are plain ASCII in lower case
    // already and are their own key; other ASCII is lowered byte by byte,
    // anything else as Unicode text (the same bytes for ASCII).
    QByteArrayView Key(const char *utf8, qsizetype size)
    {
        bool upper = false;
        for (qsizetype i = 0; i < size; ++i) {
            const auto c = uchar(utf8[i]);
            if (c >= 0x80) {
                m_scratch = QString::fromUtf8(utf8, size).toLower().toUtf8();
                return m_scratch;
            }
            upper |= unsigned(c - 'A') < 26u;
        }
        if (!upper)
            return QByteArrayView(utf8, size);
        m_scratch.resize(size);
        char *out = m_scratch.data();
        for (qsizetype i = 0; i < size; ++i) {
            const char c = utf8[i];
            out[i] = unsigned(c - 'A') < 26u ? char(c + ('a' - 'A')) : c;
        }
        return m_scratch;
    }
    QByteArrayView KeyAt(quint32 index) const
    {
        const Stored &k = m_keys[index];
        return QByteArrayView(m_bytes.data() + k.offset, qsizetype(k.size));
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
        for (size_t i = 0; i < m_keys.size(); ++i)
            Place(m_keys[i].hash, quint32(i + 1));
    }

    std::vector<Slot> m_slots;
    std::vector<Stored> m_keys;
    std::string m_bytes;
    QByteArray m_scratch;
    size_t m_mask = 0;
};

// The rows of a query, handed from the threads that step its statements to
// the thread that builds the hits. On a common search the two sides (the
// index and the page rows in SQLite; the one-per-address check, the
// conversion to QString and the delivery) each take a good part of the
// time, and so run side by side. A stepping thread copies each row's address
// and title (UTF-8) into a chunk and hands the chunk over when it is full or
// has waited a few milliseconds, so that slow hits are not held up; handing
// over single rows would cost a wake-up of the other thread each.
class RowPipe
{
public:
    struct Row
    {
        size_t offset; // of the address; the title follows it
        qsizetype addressSize;
        qsizetype titleSize;
    };
    struct Chunk
    {
        std::string bytes;
        std::vector<Row> rows;
        QByteArrayView address(const Row &r) const { return {bytes.data() + r.offset, r.addressSize}; }
        QByteArrayView title(const Row &r) const { return {bytes.data() + r.offset + r.addressSize, r.titleSize}; }
    };

    static constexpr size_t ChunkRows = 512;
    static constexpr qint64 ChunkWaitNs = 2'000'000;
    // The clock is read only this often (in rows).
    static constexpr size_t ClockEvery = 16;

    explicit RowPipe(int producers) : m_producers(producers) {}

    // Steps q (address, title, page id; ascending ids) on a thread of its
    // own until its end, a page id past lastId, or the stop.
    void Produce(HistoryStatement &q, qint64 lastId, const std::atomic<bool> &stop)
    {
        Chunk chunk = Recycled();
        QElapsedTimer sincePush;
        sincePush.start();
        while (!stop.load(std::memory_order_relaxed) && q.step() == SQLITE_ROW && q.int64(2) <= lastId) {
            const QByteArrayView address = q.utf8(0), title = q.utf8(1);
            chunk.rows.push_back({chunk.bytes.size(), address.size(), title.size()});
            chunk.bytes.append(address.data(), size_t(address.size()));
            chunk.bytes.append(title.data(), size_t(title.size()));
            const size_t rows = chunk.rows.size();
            if (rows >= ChunkRows || (rows % ClockEvery == 0 && sincePush.nsecsElapsed() >= ChunkWaitNs)) {
                Push(std::move(chunk));
                chunk = Recycled();
                sincePush.restart();
            }
        }
        std::lock_guard lock(m_mutex);
        if (!chunk.rows.empty())
            m_ready.push_back(std::move(chunk));
        --m_producers;
        m_wake.notify_one();
    }

    // The next chunk, waiting for it; false once every producer is done and
    // every chunk taken.
    bool Take(Chunk &chunk)
    {
        std::unique_lock lock(m_mutex);
        if (!chunk.rows.empty() || !chunk.bytes.empty()) {
            chunk.rows.clear();
            chunk.bytes.clear();
            m_free.push_back(std::move(chunk));
        }
        m_wake.wait(lock, [this] { return !m_ready.empty() || m_producers == 0; });
        if (m_ready.empty())
            return false;
        chunk = std::move(m_ready.front());
        m_ready.pop_front();
        return true;
    }

private:
    void Push(Chunk &&chunk)
    {
        std::lock_guard lock(m_mutex);
        m_ready.push_back(std::move(chunk));
        m_wake.notify_one();
    }
    Chunk Recycled()
    {
        std::lock_guard lock(m_mutex);
        if (m_free.empty())
            return {};
        Chunk c = std::move(m_free.back());
        m_free.pop_back();
        return c;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Chunk> m_ready;
    std::vector<Chunk> m_free;
    int m_producers;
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
                      const std::function<void(HistoryHit &&)> &onHit)
{
    places &= HistorySearchPlaces::All;
    if (!db.isOpen() || words.isEmpty() || places == 0)
        return true;
    QStringList longWords, shortWords;
    for (const QString &w : words)
        (HistoryText::CodePointCount(w) >= TrigramLength ? longWords : shortWords) << w;

    sqlite3 *h = db.handle();
    sqlite3_exec(h, SearchCacheSize, nullptr, nullptr, nullptr);
    sqlite3_progress_handler(h, 1000, StopCheck, const_cast<std::atomic<bool> *>(&stop));
    SeenAddresses seen;
    const auto hit = [&](QByteArrayView address, QByteArrayView title) {
        if (seen.Insert(address.data(), address.size()))
            onHit(HistoryHit{QString::fromUtf8(title), QString::fromUtf8(address)});
    };
    // sql selects address, title and page id, in ascending ids after the
    // bound at parameter afterParameter; bind binds the rest.
    const auto deliver = [&](const QByteArray &sql, int afterParameter, const auto &bind) {
        HistoryStatement q(h, sql.constData());
        if (!q.ok())
            return;
        bind(q);
        q.bind(afterParameter, std::numeric_limits<qint64>::min());
        // A search of few hits is over before more threads would pay off.
        qint64 lastId = 0;
        for (int n = 0; n < InlineRows; ++n) {
            if (stop.load(std::memory_order_relaxed) || q.step() != SQLITE_ROW)
                return;
            hit(q.utf8(0), q.utf8(1));
            lastId = q.int64(2);
        }
        // The rest of the pages split in two at the middle of their ids: the
        // upper half read on the companion connection, both halves stepped on
        // threads of their own, the hits built here.
        qint64 maxId = lastId;
        {
            HistoryStatement top(h, "SELECT max(id) FROM pages");
            if (top.ok() && top.step() == SQLITE_ROW)
                maxId = top.int64(0);
        }
        qint64 split = std::numeric_limits<qint64>::max();
        std::optional<HistoryStatement> upper;
        // (A companion on a file made anew since would read other pages.)
        HistoryDatabase *other = maxId - lastId >= 2 && db.IsStillAtPath() ? db.Companion() : nullptr;
        if (other) {
            split = lastId + (maxId - lastId) / 2;
            sqlite3_exec(other->handle(), SearchCacheSize, nullptr, nullptr, nullptr);
            sqlite3_progress_handler(other->handle(), 1000, StopCheck, const_cast<std::atomic<bool> *>(&stop));
            upper.emplace(other->handle(), sql.constData());
            if (upper->ok()) {
                bind(*upper);
                upper->bind(afterParameter, split);
            } else {
                upper.reset();
                split = std::numeric_limits<qint64>::max();
            }
        }
        RowPipe pipe(upper ? 2 : 1);
        std::thread lowerStepper([&] { pipe.Produce(q, split, stop); });
        std::thread upperStepper;
        if (upper)
            upperStepper = std::thread([&] { pipe.Produce(*upper, std::numeric_limits<qint64>::max(), stop); });
        RowPipe::Chunk chunk;
        while (pipe.Take(chunk)) {
            for (const RowPipe::Row &row : chunk.rows) {
                if (stop.load(std::memory_order_relaxed))
                    break;
                hit(chunk.address(row), chunk.title(row));
            }
        }
        lowerStepper.join();
        if (upperStepper.joinable())
            upperStepper.join();
        if (other)
            sqlite3_progress_handler(other->handle(), 0, nullptr, nullptr);
    };
    if (!longWords.isEmpty()) {
        const QString match = HistoryMatchExpression(longWords, places);
        deliver("SELECT p.address, p.title, w.rowid FROM page_words w JOIN pages p ON p.id=w.rowid"
                " WHERE page_words MATCH ?1 AND w.rowid>?2 ORDER BY w.rowid",
                2, [&](HistoryStatement &q) { q.bindUtf8(1, match); });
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
        const bool texts = places & HistorySearchPlaces::Texts;
        const QString from = texts ? u"pages p JOIN page_words w ON w.rowid=p.id"_s : u"pages p"_s;
        // The bound and the order on the table scanned first: put on the
        // page ids they would leave the text table scanned whole and sorted.
        const QString id = texts ? u"w.rowid"_s : u"p.id"_s;
        const int after = int(shortWords.size()) + 1;
        const QByteArray sql = (u"SELECT p.address, p.title, %1 FROM "_s.arg(id) + from
                                + u" WHERE %1>?%2 AND ("_s.arg(id).arg(after) + conditions.join(u" OR "_s)
                                + u") ORDER BY "_s + id)
                                   .toUtf8();
        deliver(sql, after, [&](HistoryStatement &q) {
            for (int i = 0; i < shortWords.size(); ++i)
                q.bind(i + 1, shortWords.at(i));
        });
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
        // A file moved aside and made anew since the last search is opened afresh.
        if (m_reader && !m_reader->IsStillAtPath())
            m_reader.reset();
        if (!m_reader) {
            m_reader = std::make_unique<HistoryDatabase>();
            if (!m_reader->OpenForReading(m_path))
                m_reader.reset();
        }
        QList<HistoryHit> pending;
        QElapsedTimer sinceSent;
        sinceSent.start();
        auto send = [&] {
            if (pending.isEmpty())
                return;
            QMetaObject::invokeMethod(this, [this, hits = std::exchange(pending, {})] { Q_EMIT hitsFound(hits); },
                                      Qt::QueuedConnection);
            sinceSent.restart();
        };
        bool done = true;
        if (m_reader) {
            done = RunHistorySearch(*m_reader, words, places, m_stop, [&](HistoryHit &&hit) {
                pending.append(std::move(hit));
                // The clock is read for every few hits only: a common search
                // finds tens of thousands.
                if (pending.size() % 32 == 1 && sinceSent.elapsed() >= HitBatchMs)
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
