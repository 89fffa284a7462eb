// The history store on a large generated file: by default 100,000 pages and
// 300,000 visits, 5,000 of them today, each page with 1 to 50 KiB of
// Japanese and Latin text. Prints the medians of a two-word search (every
// hit delivered; the most common one also as the bar runs it, on its own
// thread, and where its time goes), opening the "今日" group, recording a
// visit (main-thread part) and opening the store at start (main-thread
// part), and the size of the file.
//
//   bench_history [--pages N] [--visits N] [--min-kib N] [--max-kib N]
//                 [--file PATH] [--keep] [--searches-only]
// A file of the same name made before with the same numbers is used again
// (--keep leaves it behind for that). --searches-only runs the searches by
// the index alone (for a profiler).

#include "historydatabase.h"
#include "historysearch.h"
#include "historystore.h"
#include "historytreemodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimeZone>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int TodayVisits = 5000;
constexpr int Rounds = 9;
constexpr int VocabularySize = 40000;

struct Config
{
    int pages = 100000;
    int visits = 300000;
    int minKib = 1;
    int maxKib = 50;
    QString file;
    bool keep = false;
    bool searchesOnly = false; // the long-word searches alone (for a profiler)
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Words of kana and kanji syllables and of Latin letters; drawn with a
// Zipf-like weight so that some words are common and most are rare.
QStringList MakeVocabulary(std::mt19937 &rng)
{
    static const char16_t *const kana[] = {u"か", u"き", u"く", u"さ", u"し", u"す", u"た", u"ち", u"な", u"の",
                                           u"ま", u"み", u"ら", u"り", u"ん", u"カ", u"ト", u"ロ", u"ア", u"イ"};
    static const char16_t *const kanji[] = {u"日", u"本", u"語", u"東", u"京", u"大", u"学", u"生", u"情", u"報",
                                            u"社", u"会", u"経", u"済", u"料", u"理", u"天", u"気", u"電", u"車"};
    const QString latin = u"abcdefghijklmnopqrstuvwxyz"_s;
    QStringList words;
    std::uniform_int_distribution<int> len(3, 8);
    std::uniform_int_distribution<int> pick(0, 19);
    std::uniform_int_distribution<int> letter(0, 25);
    for (int i = 0; i < VocabularySize; ++i) {
        QString w;
        const int n = len(rng);
        if (i % 2 == 0) {
            for (int k = 0; k < n; ++k)
                w += QString::fromUtf16(k % 2 ? kana[pick(rng)] : kanji[pick(rng)]);
        } else {
            for (int k = 0; k < n; ++k)
                w += latin.at(letter(rng));
        }
        words << w;
    }
    return words;
}

class ZipfPicker
{
public:
    explicit ZipfPicker(int n)
    {
        m_cumulative.reserve(n);
        double sum = 0;
        for (int i = 1; i <= n; ++i) {
            sum += 1.0 / i;
            m_cumulative.push_back(sum);
        }
    }
    int operator()(std::mt19937 &rng)
    {
        std::uniform_real_distribution<double> u(0, m_cumulative.back());
        return int(std::lower_bound(m_cumulative.begin(), m_cumulative.end(), u(rng)) - m_cumulative.begin());
    }

private:
    std::vector<double> m_cumulative;
};

bool Generate(const Config &c, const QDateTime &now, const QStringList &vocabulary)
{
    for (const QString &suffix : {QString(), u"-wal"_s, u"-shm"_s})
        QFile::remove(c.file + suffix);
    HistoryDatabase db;
    if (db.OpenForWriting(c.file, u"bench"_s) == HistoryDatabase::OpenResult::Failed)
        return false;
    sqlite3 *h = db.handle();
    std::mt19937 rng(42);
    ZipfPicker zipf(vocabulary.size());
    std::uniform_int_distribution<int> kib(c.minKib, c.maxKib);
    // One transaction without a journal: a generated file need not survive a crash.
    sqlite3_exec(h, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *page = nullptr, *words = nullptr, *visit = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO pages(id, address, title, last_visit, has_text) VALUES(?1, ?2, ?3, ?4, 1)", -1, &page, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO page_words(rowid, title, address, body) VALUES(?1, ?2, ?3, ?4)", -1, &words, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO visits(page, time) VALUES(?1, ?2)", -1, &visit, nullptr);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 startOfToday = QDateTime(now.date(), QTime(0, 0), now.timeZone()).toMSecsSinceEpoch();
    const qint64 span = qint64(89) * 24 * 3600 * 1000;
    std::uniform_int_distribution<qint64> older(nowMs - span, startOfToday - 1);
    std::uniform_int_distribution<qint64> today(startOfToday, nowMs);
    std::uniform_int_distribution<int> anyPage(1, c.pages);
    std::vector<qint64> lastVisit(size_t(c.pages) + 1, 0);
    // Visits first (in memory), so that each page knows its last one.
    std::vector<std::pair<int, qint64>> visits;
    visits.reserve(size_t(c.visits));
    for (int i = 0; i < c.visits; ++i) {
        // Every page is visited at least once.
        const int p = i < c.pages ? i + 1 : anyPage(rng);
        const qint64 t = i % (c.visits / TodayVisits) == 0 ? today(rng) : older(rng);
        visits.emplace_back(p, t);
        lastVisit[size_t(p)] = std::max(lastVisit[size_t(p)], t);
    }
    QElapsedTimer timer;
    timer.start();
    qint64 textBytes = 0;
    for (int p = 1; p <= c.pages; ++p) {
        const QString address = u"https://site%1.example.com/path/%2?q=%3"_s.arg(p % 2000).arg(p).arg(p * 7);
        const QString title = vocabulary.at(zipf(rng)) + u' ' + vocabulary.at(zipf(rng)) + u" - ページ "_s + QString::number(p);
        QByteArray body;
        const int bytes = kib(rng) * 1024;
        body.reserve(bytes + 64);
        while (body.size() < bytes) {
            body += vocabulary.at(zipf(rng)).toUtf8();
            body += (body.size() % 11 == 0) ? "。\n" : " ";
        }
        textBytes += body.size();
        const QByteArray a = address.toUtf8(), t = title.toUtf8();
        sqlite3_bind_int64(page, 1, p);
        sqlite3_bind_text(page, 2, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(page, 3, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(page, 4, lastVisit[size_t(p)]);
        sqlite3_step(page);
        sqlite3_reset(page);
        sqlite3_bind_int64(words, 1, p);
        sqlite3_bind_text(words, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(words, 3, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(words, 4, body.constData(), int(body.size()), SQLITE_TRANSIENT);
        sqlite3_step(words);
        sqlite3_reset(words);
        if (p % 10000 == 0)
            std::fprintf(stderr, "  %d pages, %.0f MB of text, %.1f s\n", p, textBytes / 1e6, timer.elapsed() / 1000.0);
    }
    for (const auto &[p, t] : visits) {
        sqlite3_bind_int64(visit, 1, p);
        sqlite3_bind_int64(visit, 2, t);
        sqlite3_step(visit);
        sqlite3_reset(visit);
    }
    sqlite3_finalize(page);
    sqlite3_finalize(words);
    sqlite3_finalize(visit);
    const bool ok = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    std::printf("generated %d pages, %d visits, %.0f MB of text in %.1f s\n", c.pages, c.visits, textBytes / 1e6,
                timer.elapsed() / 1000.0);
    return ok;
}

QString Tag(const Config &c)
{
    return u"%1-%2-%3-%4"_s.arg(c.pages).arg(c.visits).arg(c.minKib).arg(c.maxKib);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Config c;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        const QString v = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (a == u"--pages"_s) { c.pages = v.toInt(); ++i; }
        else if (a == u"--visits"_s) { c.visits = v.toInt(); ++i; }
        else if (a == u"--min-kib"_s) { c.minKib = v.toInt(); ++i; }
        else if (a == u"--max-kib"_s) { c.maxKib = v.toInt(); ++i; }
        else if (a == u"--file"_s) { c.file = v; ++i; }
        else if (a == u"--keep"_s) { c.keep = true; }
        else if (a == u"--searches-only"_s) { c.searchesOnly = true; }
    }
    if (c.pages < 1 || c.visits < c.pages || c.visits < TodayVisits || c.minKib < 1 || c.maxKib < c.minKib) {
        std::fprintf(stderr, "bad sizes\n");
        return 2;
    }
    if (c.file.isEmpty())
        c.file = QDir::temp().filePath(u"bench-history-%1.sqlite"_s.arg(Tag(c)));
    const QDateTime now(QDate(2026, 12, 31), QTime(18, 0), QTimeZone(9 * 3600));
    std::mt19937 vocabularyRng(7);
    const QStringList vocabulary = MakeVocabulary(vocabularyRng);
    if (!QFileInfo::exists(c.file) && !Generate(c, now, vocabulary)) {
        std::fprintf(stderr, "could not make %s\n", qPrintable(c.file));
        return 1;
    }
    const qint64 size = QFileInfo(c.file).size() + QFileInfo(c.file + u"-wal"_s).size();
    std::printf("file %s: %.1f MB\n", qPrintable(c.file), size / 1e6);

    // Open at start: what the user-interface thread pays (the writer opens
    // the file on its own thread), and the writer's open itself.
    if (!c.searchesOnly) {
        QList<double> mainThread, writer, reader;
        for (int r = 0; r < Rounds; ++r) {
            QElapsedTimer t;
            t.start();
            auto store = std::make_unique<HistoryStore>(c.file, 0, [now] { return now; });
            store->Start();
            mainThread << ms(t.nsecsElapsed());
            while (!store->isOpen())
                QThread::usleep(100);
            writer << ms(t.nsecsElapsed());
            store.reset();
            QElapsedTimer rt;
            rt.start();
            HistoryDatabase db;
            db.OpenForReading(c.file);
            db.OldestVisitMs();
            reader << ms(rt.nsecsElapsed());
        }
        std::printf("open at start: main thread %.3f ms (median), writer open %.2f ms, first read %.2f ms\n",
                    median(mainThread), median(writer), median(reader));
    }

    // Recording a visit: the user-interface thread's part, one call each.
    if (!c.searchesOnly) {
        HistoryStore store(c.file, 0, [now] { return now; });
        store.Start();
        while (!store.isOpen())
            QThread::usleep(100);
        QList<double> perVisit;
        for (int i = 0; i < 2000; ++i) {
            QElapsedTimer t;
            t.start();
            store.RecordVisit(u"https://bench.example/visit/%1"_s.arg(i % 50), u"Bench visit ページ"_s);
            perVisit << ms(t.nsecsElapsed());
        }
        QElapsedTimer f;
        f.start();
        store.Flush(60000);
        std::printf("recording a visit: main thread %.4f ms (median), writer wrote 2000 in %.1f ms after\n",
                    median(perVisit), ms(f.nsecsElapsed()));
    }

    // The "今日" group opened: the groups found, then its sites listed.
    if (!c.searchesOnly) {
        HistoryStore store(c.file, 0, [now] { return now; });
        QList<double> open, refresh;
        int sites = 0;
        for (int r = 0; r < Rounds; ++r) {
            HistoryTreeModel model(&store);
            QElapsedTimer t;
            t.start();
            model.Refresh();
            refresh << ms(t.nsecsElapsed());
            const QModelIndex today = model.index(1, 0);
            t.restart();
            model.fetchMore(today);
            open << ms(t.nsecsElapsed());
            sites = model.rowCount(today);
        }
        HistoryDatabase db;
        db.OpenForReading(c.file);
        const qint64 startOfToday = QDateTime(now.date(), QTime(0, 0), now.timeZone()).toMSecsSinceEpoch();
        const int todayPages = int(db.PagesVisitedBetween(startOfToday, std::numeric_limits<qint64>::max()).size());
        std::printf("tree rebuild (groups) %.2f ms; \"今日\" group opened (%d pages, %d sites) %.2f ms (medians)\n",
                    median(refresh), todayPages, sites, median(open));
    }

    // Two-word searches over titles, addresses and text, every hit delivered.
    {
        HistoryDatabase db;
        db.OpenForReading(c.file);
        std::atomic<bool> stop{false};
        // Japanese with Latin words, from common to rare.
        const QList<QStringList> queries = {
            {vocabulary.at(200), vocabulary.at(201)},
            {vocabulary.at(3000), vocabulary.at(3001)},
            {vocabulary.at(8000), vocabulary.at(9001)},
            {vocabulary.at(20000), vocabulary.at(25001)},
        };
        for (const QStringList &words : queries) {
            QList<double> times;
            int hits = 0;
            for (int r = 0; r < Rounds; ++r) {
                hits = 0;
                QElapsedTimer t;
                t.start();
                RunHistorySearch(db, words, HistorySearchPlaces::All, stop, [&hits](const HistoryHit &) { ++hits; });
                times << ms(t.nsecsElapsed());
            }
            std::printf("search \"%s %s\": %d hits in %.2f ms (median)\n", qPrintable(words.at(0)),
                        qPrintable(words.at(1)), hits, median(times));
        }
        // The most common search as the bar runs it: on its own thread, from
        // the start until the last hit has reached this (the consumer's)
        // thread, and until the end is reported; the first search opens the
        // file, the later ones find its pages in the cache of the connection
        // kept from the one before.
        {
            QList<double> arrived, ended;
            double firstArrived = 0;
            int hits = 0, batches = 0;
            QElapsedTimer t;
            qint64 lastBatchNs = 0;
            HistorySearch search(c.file);
            QObject::connect(&search, &HistorySearch::hitsFound, [&](const QList<HistoryHit> &found) {
                lastBatchNs = t.nsecsElapsed();
                hits += int(found.size());
                ++batches;
            });
            for (int r = 0; r <= Rounds; ++r) {
                hits = batches = 0;
                QEventLoop loop;
                QObject::connect(&search, &HistorySearch::finished, &loop, &QEventLoop::quit);
                t.start();
                search.Start(queries.at(0).join(u' '), HistorySearchPlaces::All);
                loop.exec();
                if (r == 0) {
                    firstArrived = ms(lastBatchNs);
                } else {
                    arrived << ms(lastBatchNs);
                    ended << ms(t.nsecsElapsed());
                }
            }
            std::printf("  on its thread: the last of %d hits (%d batches) arrived after %.2f ms (the first search"
                        " %.2f ms), the end after %.2f ms (medians)\n",
                        hits, batches, median(arrived), firstArrived, median(ended));
        }
        // Where the time of the most common search goes: the index's match
        // alone, with the join to the pages, with the texts read out; the
        // rest up to the whole search above is the one-per-address check
        // and the delivery.
        {
            const QByteArray match = HistoryMatchExpression(queries.at(0), HistorySearchPlaces::All).toUtf8();
            const auto stage = [&](const char *sql, bool texts) {
                QList<double> times;
                for (int r = 0; r < Rounds; ++r) {
                    QElapsedTimer t;
                    t.start();
                    sqlite3_stmt *q = nullptr;
                    sqlite3_prepare_v2(db.handle(), sql, -1, &q, nullptr);
                    sqlite3_bind_text(q, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
                    qsizetype chars = 0;
                    while (sqlite3_step(q) == SQLITE_ROW) {
                        if (!texts)
                            continue;
                        for (int col = 0; col < 2; ++col) {
                            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(q, col));
                            chars += QString::fromUtf8(p, sqlite3_column_bytes(q, col)).size();
                        }
                    }
                    sqlite3_finalize(q);
                    times << ms(t.nsecsElapsed());
                }
                return median(times);
            };
            const char *joined = "SELECT p.address, p.title FROM page_words w JOIN pages p ON p.id=w.rowid"
                                 " WHERE page_words MATCH ?1";
            std::printf("  stages: index match %.2f ms, with the join to the pages %.2f ms, with the texts %.2f ms"
                        " (medians)\n",
                        stage("SELECT rowid FROM page_words WHERE page_words MATCH ?1", false), stage(joined, false),
                        stage(joined, true));
        }
        // A short word falls back to a scan of the kept text.
        if (!c.searchesOnly) {
            QList<double> times;
            int hits = 0;
            for (int r = 0; r < 3; ++r) {
                hits = 0;
                QElapsedTimer t;
                t.start();
                RunHistorySearch(db, {u"日か"_s}, HistorySearchPlaces::All, stop, [&hits](const HistoryHit &) { ++hits; });
                times << ms(t.nsecsElapsed());
            }
            std::printf("short-word scan \"日か\": %d hits in %.1f ms (median of 3)\n", hits, median(times));
        }
    }
    if (!c.keep) {
        for (const QString &suffix : {QString(), u"-wal"_s, u"-shm"_s})
            QFile::remove(c.file + suffix);
    }
    return 0;
}
