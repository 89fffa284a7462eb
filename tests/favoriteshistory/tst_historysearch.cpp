// The history search: any word, letter case counting, one hit per address,
// query syntax taken as text, short words by a scan, the places switched
// off, and the thread that hands over the hits.

#include "historydatabase.h"
#include "historysearch.h"
#include "historystore.h"
#include "testprofile.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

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
    void manyHitsOncePerAddress();

private:
    QStringList Find(const QString &text, int places);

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
const Page Pages[] = {
    {u"http://a.example/one", u"Hello World", u"first page body"},
    {u"http://a.example/two", u"hello lower", u"日本語の本文です"},
    {u"http://b.example/quote", u"say \"hi\" there", u""},
    {u"http://b.example/star", u"glob a*b here", u"NEAR(x y) and -minus OR other"},
    {u"http://b.example/plain", u"nothing special", u"ab cd"},
    {u"http://c.example/Case/Path", u"Mixed", u"東京"},
    {u"http://C.EXAMPLE/case/path", u"Mixed upper", u""},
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
    QVERIFY(store.Flush());
}

void TestHistorySearch::cleanupTestCase()
{
    m_profile.reset();
}

QStringList TestHistorySearch::Find(const QString &text, int places)
{
    HistoryDatabase db;
    if (!db.OpenForReading(m_path))
        return {u"(not open)"_s};
    std::atomic<bool> stop{false};
    QStringList found;
    RunHistorySearch(db, text.split(u' ', Qt::SkipEmptyParts), places, stop,
                     [&](const HistoryHit &h) { found << h.address; });
    found.sort();
    return found;
}

void TestHistorySearch::search_data()
{
    using namespace HistorySearchPlaces;
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("places");
    QTest::addColumn<QStringList>("expected");
    const QString one = u"http://a.example/one"_s, two = u"http://a.example/two"_s;
    QTest::newRow("case counts") << u"Hello"_s << All << QStringList{one};
    QTest::newRow("case counts lower") << u"hello"_s << All << QStringList{two};
    QTest::newRow("two words, either") << u"World lower"_s << int(Titles) << QStringList{one, two};
    QTest::newRow("visited twice, listed once") << u"World"_s << All << QStringList{one};
    QTest::newRow("japanese substring in text") << u"本語の"_s << All << QStringList{two};
    QTest::newRow("text off") << u"本語の"_s << (Titles | Addresses) << QStringList{};
    QTest::newRow("address only") << u"a.example"_s << int(Addresses) << QStringList{one, two};
    QTest::newRow("address off") << u"a.example"_s << (Titles | Texts) << QStringList{};
    QTest::newRow("address case, one per address") << u"example/"_s << int(Addresses)
        << QStringList{u"http://c.example/Case/Path"_s, one, two, u"http://b.example/plain"_s,
                       u"http://b.example/quote"_s, u"http://b.example/star"_s};
    QTest::newRow("same address in other case once") << u"Mixed"_s << int(Titles) << QStringList{u"http://c.example/Case/Path"_s};
    QTest::newRow("quote literal") << u"\"hi\""_s << All << QStringList{u"http://b.example/quote"_s};
    QTest::newRow("lone quote literal") << u"\""_s << All << QStringList{u"http://b.example/quote"_s};
    QTest::newRow("star literal") << u"a*b"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("star alone") << u"*"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("NEAR literal") << u"NEAR(x"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("NEAR word") << u"NEAR"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("minus literal") << u"-minus"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("OR literal") << u"OR"_s << All << QStringList{u"http://b.example/star"_s};
    QTest::newRow("syntax finds nothing extra") << u"AND"_s << All << QStringList{};
    QTest::newRow("short word in text") << u"cd"_s << int(Texts) << QStringList{u"http://b.example/plain"_s};
    QTest::newRow("short japanese word") << u"東京"_s << All << QStringList{u"http://c.example/Case/Path"_s};
    QTest::newRow("short word case counts") << u"up"_s << int(Titles)
        << QStringList{u"http://C.EXAMPLE/case/path"_s};
    QTest::newRow("short word other case") << u"Up"_s << int(Titles) << QStringList{};
    QTest::newRow("short and long words together") << u"cd Hello"_s << All
        << QStringList{one, u"http://b.example/plain"_s};
    QTest::newRow("no place") << u"Hello"_s << 0 << QStringList{};
}

void TestHistorySearch::search()
{
    QFETCH(QString, text);
    QFETCH(int, places);
    QFETCH(QStringList, expected);
    expected.sort();
    QCOMPARE(Find(text, places), expected);
}

void TestHistorySearch::matchExpressionQuotesEveryWord()
{
    QCOMPARE(HistoryMatchExpression({u"a\"b"_s, u"NEAR"_s}, HistorySearchPlaces::Titles | HistorySearchPlaces::Texts),
             u"{title body} : (\"a\"\"b\" OR \"NEAR\")"_s);
}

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
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QVERIFY(!search.isRunning());
    QStringList found;
    for (const QList<QVariant> &args : hits) {
        for (const HistoryHit &h : args.at(0).value<QList<HistoryHit>>())
            found << h.title;
    }
    found.sort();
    QCOMPARE(found, (QStringList{u"Hello World"_s, u"hello lower"_s}));
    // A second search once the first is over.
    QVERIFY(search.Start(u"Mixed"_s, HistorySearchPlaces::Titles));
    QVERIFY(done.wait(5000));
}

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
    QVERIFY(!RunHistorySearch(db, {u"Hello"_s, u"cd"_s}, HistorySearchPlaces::All, stop, [&](const HistoryHit &) { ++n; }));
    QCOMPARE(n, 0);
}

void TestHistorySearch::manyHitsOncePerAddress()
{
    // Enough hits to outgrow the first tables of the one-per-address check,
    // with every fifth address also stored in another letter case.
    const QString path = m_profile->profileFolder() + u"Many.sqlite"_s;
    constexpr int Addresses = 12000;
    {
        HistoryDatabase db;
        QVERIFY(db.OpenForWriting(path, u"x"_s) != HistoryDatabase::OpenResult::Failed);
        QList<HistoryWrite> batch;
        for (int i = 0; i < Addresses; ++i)
            batch.append({HistoryWrite::Visit, u"http://many.example/p%1"_s.arg(i), u"common %1"_s.arg(i), {}, i});
        // Found after all the others: checked against a table grown since.
        for (int i = 0; i < Addresses; i += 5)
            batch.append({HistoryWrite::Visit, u"http://MANY.example/p%1"_s.arg(i), u"common"_s, {}, i});
        QCOMPARE(db.Apply(batch), HistoryDatabase::WriteResult::Written);
    }
    HistoryDatabase db;
    QVERIFY(db.OpenForReading(path));
    std::atomic<bool> stop{false};
    QSet<QString> keys;
    int hits = 0;
    QVERIFY(RunHistorySearch(db, {u"common"_s}, HistorySearchPlaces::Titles, stop, [&](const HistoryHit &h) {
        ++hits;
        keys.insert(h.address.toLower());
    }));
    QCOMPARE(hits, Addresses);
    QCOMPARE(keys.size(), Addresses);
    QVERIFY(keys.contains(u"http://many.example/p0"_s));
    QVERIFY(keys.contains(u"http://many.example/p%1"_s.arg(Addresses - 1)));
}

QTEST_GUILESS_MAIN(TestHistorySearch)

#include "tst_historysearch.moc"
