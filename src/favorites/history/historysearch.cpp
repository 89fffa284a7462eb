#include "historysearch.h"

#include "historydatabase.h"
#include "historysql.h"
#include "historytext.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int TrigramLength = 3;

int StopCheck(void *flag)
{
    return static_cast<const std::atomic<bool> *>(flag)->load() ? 1 : 0;
}

} // namespace

QString HistoryMatchExpression(const QStringList &words, int places)
{
    QStringList columns;
    if (places & HistorySearchPlaces::Titles)
        columns << u"title"_s;
    if (places & HistorySearchPlaces::Addresses)
        columns << u"address"_s;
    if (places & HistorySearchPlaces::Texts)
        columns << u"body"_s;
    QStringList quoted;
    for (QString w : words) {
        // Inside double quotes every character is text; a quote is doubled.
        w.replace(u'"', u"\"\""_s);
        quoted << u'"' + w + u'"';
    }
    return u"{"_s + columns.join(u' ') + u"} : ("_s + quoted.join(u" OR "_s) + u")"_s;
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
    sqlite3_progress_handler(h, 1000, StopCheck, const_cast<std::atomic<bool> *>(&stop));
    QSet<QString> seen;
    auto deliver = [&](HistoryStatement &q) {
        while (!stop.load() && q.step() == SQLITE_ROW) {
            QString address = q.text(0);
            // Most addresses are in lower case already: no copy for the key.
            const bool lower = std::none_of(address.cbegin(), address.cend(), [](QChar c) { return c.isUpper(); });
            const QString key = lower ? address : address.toLower();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            onHit(HistoryHit{q.text(1), std::move(address)});
        }
    };
    if (!longWords.isEmpty()) {
        HistoryStatement q(h, "SELECT p.address, p.title FROM page_words w JOIN pages p ON p.id=w.rowid"
                              " WHERE page_words MATCH ?1");
        q.bind(1, HistoryMatchExpression(longWords, places));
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
