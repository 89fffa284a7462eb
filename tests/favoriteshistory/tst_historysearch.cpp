// The history search: any word, letter case counting, one hit per address,
// query syntax taken as text, short words by a scan, the places switched
// off, and the thread that hands over the hits (with the connection it keeps
// from one search to the next).

#include "historydatabase.h"
#include "historysearch.h"
#include "historystore.h"
#include "testprofile.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Searches real history files and compares the hits with what was recorded. initTestCase fills one
// shared file from the Pages table through a HistoryStore, and the expected lists in search_data
// depend on exactly those rows. The search is run in two ways: directly through RunHistorySearch
// on a connection the test opens itself, or through HistorySearch, whose hitsFound and finished
// signals have to be awaited in the event loop. Tests that need other contents make files of their
// own in the same profile folder, so the shared one stays as it was filled.
class TestHistorySearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void search_data();
    void search();
    void matchExpressionQuotesEveryWord();
    void threadDeliversHitsAndEnds();
    void refusesEmptyTextAndNoPlace();
    void stopEndsEarly();
    void manyHitsOncePerAddress_data();
    void manyHitsOncePerAddress();
    void stopAmidManyHits_data();
    void stopAmidManyHits();
    void laterSearchSeesTheFileNow_data();
    void laterSearchSeesTheFileNow();

private:
    QStringList Find(const QString &text, int places);
    // A store of count pages titled "common <n>"; every twinEvery-th address
    // also in upper case, after all the others or next to its twin.
    QString MakeMany(const QString &name, int count, int twinEvery, bool twinsLast);

    // Has to live from initTestCase to cleanupTestCase: the file at m_path and the files made by
    // single tests lie in its folder.
    std::unique_ptr<TestProfile> m_profile;
    QString m_path;
};

namespace {
struct Page
{
    const char16_t *address;
    const char16_t *title;
    const char16_t *text;
};
// The order matters. The two address pairs that differ in letter case stand with the mixed or
// capital form first, and where both pages of a pair match, the expected lists name the one
// recorded first. A new row can add hits to several rows of search_data at once, as with the
// address word "example/".
const Page Pages[] = {
    {u"http://a.example/one", u"Hello World", u"first page body"},
    {u"http://a.example/two", u"hello lower", u"日本語の本文です"},
    {u"http://b.example/quote", u"say \"hi\" there", u""},
    {u"http://b.example/star", u"glob a*b here", u"NEAR(x y) and -minus OR other"},
    {u"http://b.example/plain", u"nothing special", u"ab cd"},
    {u"http://c.example/Case/Path", u"Mixed", u"東京"},
    {u"http://C.EXAMPLE/case/path", u"Mixed upper", u""},
    {u"http://d.example/Ärger", u"Umlaut groß", u""},
    {u"http://d.example/ärger", u"Umlaut klein", u""},
};
} // namespace

void TestHistorySearch::initTestCase()
{
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    m_path = m_profile->profileFolder() + HistoryStore::FileName();
    HistoryStore store(m_path, 0);
    store.Start();
    for (const Page &p : Pages) {
        store.RecordVisit(QString::fromUtf16(p.address), QString::fromUtf16(p.title));
        store.RecordPageText(QString::fromUtf16(p.address), QString::fromUtf16(p.text));
    }
    // The same page visited again: still one hit.
    store.RecordVisit(u"http://a.example/one"_s, u"Hello World"_s);
    // Recording only queues the writes. The tests read the file through other connections, so
    // everything has to be in it before the first of them runs.
    QVERIFY(store.Flush());
}

void TestHistorySearch::cleanupTestCase()
{
    m_profile.reset();
}

// Runs one search to its end on a fresh connection. The hits are kept in a list and not in a set,
// so an address reported twice makes the comparison fail; sorting leaves the order of the hits out
// of the test. If the file can't be opened, the answer is a text that no row expects, so that rows
// expecting no hits don't pass by accident.
QStringList TestHistorySearch::Find(const QString &text, int places)
{
    HistoryDatabase db;
    if (!db.OpenForReading(m_path))
        return {u"(not open)"_s};
    std::atomic<bool> stop{false};
    QStringList found;
    // The text is split at the plain space only; that an ideographic space separates words too is
    // tested on HistorySearch::Start, which does its own splitting.
    RunHistorySearch(db, text.split(u' ', Qt::SkipEmptyParts), places, stop,
                     [&](const HistoryHit &h) { found << h.address; });
    found.sort();
    return found;
}

void TestHistorySearch::search_data()
{
    using namespace HistorySearchPlaces;
    QTest::addColumn<QString>("text");
    // The values of a row must have exactly the column's type, hence the int() around a single
    // place; two places joined by | are an int already.
    QTest::addColumn<int>("places");
    QTest::addColumn<QStringList>("expected");
    const QString one = u"http://a.example/one"_s, two = u"http://a.example/two"_s;
    QTest::newRow("case counts") << u"Hello"_s << All << QStringList{one};
    QTest::newRow("case counts lower") << u"hello"_s << All << QStringList{two};
    // One matching word is enough for a hit: "World" is in the first title only and "lower" in the
    // second only, and both pages are expected.
    QTest::newRow("two words, either") << u"World lower"_s << int(Titles) << QStringList{one, two};
    QTest::newRow("visited twice, listed once") << u"World"_s << All << QStringList{one};
    QTest::newRow("japanese substring in text") << u"本語の"_s << All << QStringList{two};
    QTest::newRow("text off") << u"本語の"_s << (Titles | Addresses) << QStringList{};
    QTest::newRow("address only") << u"a.example"_s << int(Addresses) << QStringList{one, two};
    QTest::newRow("address off") << u"a.example"_s << (Titles | Texts) << QStringList{};
    // The nine pages give seven hits here, since each of the two pairs that differ only in letter
    // case counts as one address.
    QTest::newRow("address case, one per address") << u"example/"_s << int(Addresses)
        << QStringList{u"http://c.example/Case/Path"_s, one, two, u"http://b.example/plain"_s,
                       u"http://b.example/quote"_s, u"http://b.example/star"_s, u"http://d.example/Ärger"_s};
    QTest::newRow("same address in other case once") << u"Mixed"_s << int(Titles) << QStringList{u"http://c.example/Case/Path"_s};
    // Both titles contain the word, but the addresses differ only in Ä and ä, so the comparison of
    // addresses has to fold more than the ASCII letters.
    QTest::newRow("non-ASCII case of an address once") << u"Umlaut"_s << int(Titles)
        << QStringList{u"http://d.example/Ärger"_s};
    // The counterpart of the row before: words are compared with their case. Neither word matches
    // the page with the capital Ä, so its twin is reported, though it was recorded later.
    QTest::newRow("non-ASCII letter case counts in words") << u"klein ärger"_s << All
        << QStringList{u"http://d.example/ärger"_s};
    QTest::newRow("quote literal") << u"\"hi\""_s << All << QStringList{u"http://b.example/quote"_s};
    QTest::newRow("lone quote literal") << u"\""_s << All << QStringList{u"http://b.example/quote"_s};
    QTest::newRow("star literal") << u"a*b"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("star alone") << u"*"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("NEAR literal") << u"NEAR(x"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("NEAR word") << u"NEAR"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("minus literal") << u"-minus"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("OR literal") << u"OR"_s << All << QStringList{u"http://b.example/star"_s};
    // No page contains "AND" in capitals. Taken as an operator it would be a syntax error or join
    // something; taken as text it finds nothing.
    QTest::newRow("syntax finds nothing extra") << u"AND"_s << All << QStringList{};
    QTest::newRow("short word in text") << u"cd"_s << int(Texts) << QStringList{u"http://b.example/plain"_s};
    QTest::newRow("short japanese word") << u"東京"_s << All << QStringList{u"http://c.example/Case/Path"_s};
    // "up" is part of "upper", which only the later page of the pair has in its title, so that
    // page is the hit and not its twin.
    QTest::newRow("short word case counts") << u"up"_s << int(Titles)
        << QStringList{u"http://C.EXAMPLE/case/path"_s};
    QTest::newRow("short word other case") << u"Up"_s << int(Titles) << QStringList{};
    // One word goes through the scan and the other through the index, and the hits of both have to
    // come together in one result.
    QTest::newRow("short and long words together") << u"cd Hello"_s << All
        << QStringList{one, u"http://b.example/plain"_s};
    QTest::newRow("no place") << u"Hello"_s << 0 << QStringList{};
}

void TestHistorySearch::search()
{
    QFETCH(QString, text);
    QFETCH(int, places);
    QFETCH(QStringList, expected);
    // The rows list their addresses in any order, while Find returns them sorted.
    expected.sort();
    QCOMPARE(Find(text, places), expected);
}

// Inside a quoted string of the FTS5 query language a quote is written twice, so a"b becomes
// "a""b". In quotes NEAR is a plain word and no operator. The places become the column filter in
// front, and the words are joined by OR because any one of them is enough.
void TestHistorySearch::matchExpressionQuotesEveryWord()
{
    QCOMPARE(HistoryMatchExpression({u"a\"b"_s, u"NEAR"_s}, HistorySearchPlaces::Titles | HistorySearchPlaces::Texts),
             u"{title body} : (\"a\"\"b\" OR \"NEAR\")"_s);
}

// The words are separated by an ideographic space, and the two pages found show that it was taken
// as a separator: each of them has just one of the two spellings in its title.
void TestHistorySearch::threadDeliversHitsAndEnds()
{
    HistorySearch search(m_path);
    QSignalSpy hits(&search, &HistorySearch::hitsFound);
    QSignalSpy done(&search, &HistorySearch::finished);
    QVERIFY(search.Start(u"hello\u3000Hello"_s, HistorySearchPlaces::All));
    QVERIFY(search.isRunning());
    // Only one search at a time.
    QVERIFY(!search.Start(u"other"_s, HistorySearchPlaces::All));
    QVERIFY(done.wait(5000));
    // The argument of finished tells whether the search was stopped; this one ran to its end.
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QVERIFY(!search.isRunning());
    QStringList found;
    // The hits arrive in lists, possibly over several signals, so the lists of all signals are
    // gathered before comparing.
    for (const QList<QVariant> &args : hits) {
        for (const HistoryHit &h : args.at(0).value<QList<HistoryHit>>())
            found << h.title;
    }
    found.sort();
    QCOMPARE(found, (QStringList{u"Hello World"_s, u"hello lower"_s}));
    // A second search once the first is over.
    QVERIFY(search.Start(u"Mixed"_s, HistorySearchPlaces::Titles));
    // The spy still holds the first search's signal, but wait() returns true only for a new one.
    QVERIFY(done.wait(5000));
}

// Start refuses what could find nothing: a text that has no word left once both kinds of space are
// taken as separators, and a search without any place. A refused start leaves no search running.
void TestHistorySearch::refusesEmptyTextAndNoPlace()
{
    HistorySearch search(m_path);
    QVERIFY(!search.Start(u" \u3000 "_s, HistorySearchPlaces::All));
    QVERIFY(!search.Start(u"Hello"_s, 0));
    QVERIFY(!search.isRunning());
}

void TestHistorySearch::stopEndsEarly()
{
    // A missing database ends at once, without hits.
    HistorySearch missing(m_path + u".none"_s);
    QSignalSpy done(&missing, &HistorySearch::finished);
    QSignalSpy hits(&missing, &HistorySearch::hitsFound);
    QVERIFY(missing.Start(u"Hello"_s, HistorySearchPlaces::All));
    QVERIFY(done.wait(5000));
    QCOMPARE(hits.count(), 0);
    // Stopped before it begins: it reports the stop and nothing else.
    HistoryDatabase db;
    QVERIFY(db.OpenForReading(m_path));
    std::atomic<bool> stop{true};
    int n = 0;
    // One long and one short word, so that both the index and the scan would have hits to report
    // if either ignored the flag. The return value false means stopped.
    QVERIFY(!RunHistorySearch(db, {u"Hello"_s, u"cd"_s}, HistorySearchPlaces::All, stop, [&](const HistoryHit &) { ++n; }));
    QCOMPARE(n, 0);
}

// Writes the rows in one batch straight through HistoryDatabase, without a store and its thread. A
// failure gives an empty path, which the callers check. With a count of 12000 and a twin for every
// 5th address the batch has 14400 visits, 2400 of them twins, and a search must still give 12000
// hits.
QString TestHistorySearch::MakeMany(const QString &name, int count, int twinEvery, bool twinsLast)
{
    const QString path = m_profile->profileFolder() + name + u".sqlite"_s;
    HistoryDatabase db;
    if (db.OpenForWriting(path, u"x"_s) == HistoryDatabase::OpenResult::Failed)
        return {};
    QList<HistoryWrite> batch, twins;
    for (int i = 0; i < count; ++i) {
        batch.append({HistoryWrite::Visit, u"http://many.example/p%1"_s.arg(i), u"common %1"_s.arg(i), {}, i, {}, 0});
        // The test for zero comes first because zero means no twins and would otherwise be a
        // division by zero.
        if (twinEvery > 0 && i % twinEvery == 0)
            (twinsLast ? twins : batch)
                .append({HistoryWrite::Visit, u"http://MANY.example/p%1"_s.arg(i), u"common"_s, {}, i, {}, 0});
    }
    batch += twins;
    return db.Apply(batch) == HistoryDatabase::WriteResult::Written ? path : QString();
}

void TestHistorySearch::manyHitsOncePerAddress_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("twinEvery");
    QTest::addColumn<bool>("twinsLast");
    QTest::addColumn<QString>("word");
    // Enough hits to outgrow the first tables of the one-per-address check
    // and to go on past the first rows into later handovers of rows; a
    // short word goes through the scan instead of the index.
    QTest::newRow("few") << 40 << 3 << false << u"common"_s;
    QTest::newRow("many, twins after all others") << 12000 << 5 << true << u"common"_s;
    QTest::newRow("many, twins next to each other") << 12000 << 7 << false << u"common"_s;
    QTest::newRow("many, no twins") << 9000 << 0 << false << u"common"_s;
    // "mm" is inside "common", so it matches the same rows as the long word does, but by the scan.
    QTest::newRow("many by a short word, twins after all others") << 9000 << 4 << true << u"mm"_s;
    QTest::newRow("many by a short word, no twins") << 9000 << 0 << false << u"mm"_s;
}

void TestHistorySearch::manyHitsOncePerAddress()
{
    QFETCH(int, count);
    QFETCH(int, twinEvery);
    QFETCH(bool, twinsLast);
    QFETCH(QString, word);
    // The row's name becomes the file's name, which gives each row a file of its own in the shared
    // folder.
    const QString path = MakeMany(QString::fromLatin1(QTest::currentDataTag()), count, twinEvery, twinsLast);
    QVERIFY(!path.isEmpty());
    HistoryDatabase db;
    QVERIFY(db.OpenForReading(path));
    std::atomic<bool> stop{false};
    // Two counts are needed: the number of hits alone would also be right if one address came
    // twice and another was missing. The lowered addresses make twins fall together.
    QSet<QString> keys;
    int hits = 0;
    bool titlesMatch = true;
    // The result is collected in titlesMatch because a QVERIFY inside the lambda would only leave
    // the lambda and let the test go on. A twin's title has no number, so either form is accepted,
    // but a number must be that of the hit's own address.
    QVERIFY(RunHistorySearch(db, {word}, HistorySearchPlaces::Titles, stop, [&](const HistoryHit &h) {
        ++hits;
        keys.insert(h.address.toLower());
        // The title arrives with its own address, not another row's.
        const QString n = h.address.mid(h.address.lastIndexOf(u'p') + 1);
        titlesMatch = titlesMatch && (h.title == u"common "_s + n || h.title == u"common"_s);
    }));
    QCOMPARE(hits, count);
    QCOMPARE(keys.size(), count);
    QVERIFY(titlesMatch);
    QVERIFY(keys.contains(u"http://many.example/p0"_s));
    QVERIFY(keys.contains(u"http://many.example/p%1"_s.arg(count - 1)));
}

void TestHistorySearch::stopAmidManyHits_data()
{
    QTest::addColumn<int>("stopAfter");
    QTest::newRow("among the first hits") << 5;
    QTest::newRow("well into the search") << 6000;
}

void TestHistorySearch::stopAmidManyHits()
{
    // A stop from the receiver: not one hit more, and the search ends.
    QFETCH(int, stopAfter);
    const QString path = MakeMany(u"stop%1"_s.arg(stopAfter), 12000, 0, false);
    QVERIFY(!path.isEmpty());
    HistoryDatabase db;
    QVERIFY(db.OpenForReading(path));
    std::atomic<bool> stop{false};
    int hits = 0;
    // The receiver sets the flag while the search is running, so the exact count shows that the
    // flag is looked at before each further hit, also deep into the rows.
    QVERIFY(!RunHistorySearch(db, {u"common"_s}, HistorySearchPlaces::Titles, stop, [&](const HistoryHit &) {
        if (++hits == stopAfter)
            stop = true;
    }));
    QCOMPARE(hits, stopAfter);
    // The connection is free again for the next search.
    stop = false;
    hits = 0;
    // Handed over as one word with a space in it, not split: only the last page's title contains
    // it. A statement left open by the stopped search could get in the way here.
    QVERIFY(RunHistorySearch(db, {u"common 11999"_s}, HistorySearchPlaces::Titles, stop,
                             [&](const HistoryHit &) { ++hits; }));
    QVERIFY(hits > 0);
}

void TestHistorySearch::laterSearchSeesTheFileNow_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("a page added to the file") << false;
    QTest::newRow("the file moved aside and made anew") << true;
}

void TestHistorySearch::laterSearchSeesTheFileNow()
{
    // The search keeps its connection between searches; what it finds is
    // still what the file at its path holds at the time.
    QFETCH(bool, replaced);
    const QString path = m_profile->profileFolder() + (replaced ? u"Replaced.sqlite"_s : u"Added.sqlite"_s);
    // Each call has a store of its own that is gone on return, so no writer holds the file when it
    // is moved aside.
    const auto record = [&](const QString &address) {
        HistoryStore store(path, 0);
        store.Start();
        store.RecordVisit(address, u"kept word"_s);
        return store.Flush();
    };
    QVERIFY(record(u"http://first.example/"_s));
    HistorySearch search(path);
    QSignalSpy hits(&search, &HistorySearch::hitsFound);
    QSignalSpy done(&search, &HistorySearch::finished);
    // The same HistorySearch is used for each call, since its kept connection is what is tested;
    // the spies are emptied so that hits of the earlier search don't count again. A search that
    // doesn't start or finish gives a text that no expected list contains.
    const auto find = [&] {
        hits.clear();
        done.clear();
        QStringList found;
        if (!search.Start(u"word"_s, HistorySearchPlaces::Titles) || !done.wait(5000))
            return QStringList{u"(no search)"_s};
        for (const QList<QVariant> &args : hits) {
            for (const HistoryHit &h : args.at(0).value<QList<HistoryHit>>())
                found << h.address;
        }
        found.sort();
        return found;
    };
    QCOMPARE(find(), QStringList{u"http://first.example/"_s});
    // The search has a connection to this file from the first find. An open connection stays with
    // the moved file, so by using it further the search would find the first page and miss the
    // second.
    if (replaced)
        QVERIFY(HistoryDatabase::MoveAside(path, HistoryDatabase::AsidePath(path, u"20270101"_s)));
    QVERIFY(record(u"http://second.example/"_s));
    // The file made anew holds just the second page; the one added to holds both.
    const QStringList expected = replaced ? QStringList{u"http://second.example/"_s}
                                          : QStringList{u"http://first.example/"_s, u"http://second.example/"_s};
    QCOMPARE(find(), expected);
}

QTEST_GUILESS_MAIN(TestHistorySearch)

#include "tst_historysearch.moc"
