// Loaders whose lists a stored count drives, each fed a damaged huge count:
// the start must read only what the file holds, and no list may grow past
// what the program can use. A loader that walked every number below the
// count would not return here within the test's time limit at all.

#include "closedpagelist.h"
#include "comgesture.h"
#include "comproxy.h"
#include "comsearchquery.h"
#include "comsearchsite.h"
#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"
#include "toolbarlayout.h"

#include <QFile>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Lines "Index0000=..." to "Index%04d" of n - 1, each in the given form.
QByteArray NumberedLines(int n, const QByteArray &value)
{
    QByteArray lines;
    // rightJustified pads to four digits but does not cut, so n = 3 gives Index0000 to Index0002
    // and a longer number would keep its digits.
    for (int i = 0; i < n; ++i)
        lines += "Index" + QByteArray::number(i).rightJustified(4, '0') + '=' + value + "\r\n";
    return lines;
}

// The loaders return different types; each adapter below reduces its own to this pair, so one test
// body can check them all.
struct Loaded
{
    qsizetype size = 0;
    QString first; // the first item as text, to see that real entries still load
};

using Loader = std::function<Loaded(const QString &file)>;

Loaded Proxies(const QString &file)
{
    CComProxy proxy(file, [](const ProxySetting &) { return true; });
    proxy.Load();
    // value(0) gives a default entry when the list is empty, as it is after the negative Count.
    return {proxy.Entries().size(), proxy.Entries().value(0).address};
}

Loaded Sites(const QString &file)
{
    CComSearchSite sites(file);
    sites.Load();
    const std::optional<SearchSiteLine> first = sites.Site(0);
    return {sites.Count(), first ? first->name : QString()};
}

Loaded Queries(const QString &file)
{
    CComSearchQuery queries(file);
    queries.Load();
    return {queries.Entries().size(), queries.Entries().isEmpty() ? QString() : queries.Entries().first().prefix};
}

Loaded Gestures(const QString &file)
{
    CComGesture gestures(file);
    gestures.Load();
    return {gestures.Entries().size(), gestures.Entries().value(0)};
}

Loaded Toolbar(const QString &file)
{
    const ToolbarLayout layout = LoadToolbarLayout(file);
    return {layout.size(), QString()};
}

Loaded ClosedPages(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QList<ClosedPageEntry> entries = PageUndoFile::Parse(in.readAll());
    // The number of entries would not show that one of them has grown too far, so the lines of all
    // entries are summed: back, the page itself and forward.
    qsizetype lines = 0;
    for (const ClosedPageEntry &entry : entries)
        lines += entry.back.size() + 1 + entry.forward.size();
    // The last entry is reported, not the first, so a damaged entry kept at the end would show up
    // as the wrong page.
    return {lines, entries.isEmpty() ? QString() : entries.last().page};
}

} // namespace

// Lets a Loader be a column of the test table. The macro specialises a Qt template, so it has to
// stay outside the unnamed namespace.
Q_DECLARE_METATYPE(Loader)

class tst_StoredCounts final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hugeCountLoadsOnlyWhatExists_data();
    void hugeCountLoadsOnlyWhatExists();

private:
    TestProfile m_profile;
};

void tst_StoredCounts::hugeCountLoadsOnlyWhatExists_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Loader>("load");
    QTest::addColumn<qsizetype>("size"); // what the list holds after loading
    QTest::addColumn<QString>("first");

    const QByteArray site = "1\tSite\thttp://s.example/?q=<ALL>\t";
    const QByteArray query = "http://q.example/?\tq\t1";

    // The count is followed up to MaxServers even where sections are missing: only Index0000 lies
    // within the limit here, yet the full MaxServers entries are expected, and Index0150 must not
    // stretch the list.
    QTest::newRow("proxy list, huge Count")
        << u"Proxy.ini"_s
        << QByteArray("[Proxy]\r\nState=0\r\nCount=2000000000\r\n[Index0000]\r\nProxy=a.example\r\n"
                      "[Index0150]\r\nProxy=beyond.example\r\n")
        << Loader(Proxies) << qsizetype(CComProxy::MaxServers) << u"a.example"_s;
    QTest::newRow("proxy list, Count beyond the menu ids")
        << u"Proxy.ini"_s << QByteArray("[Proxy]\r\nCount=101\r\n[Index0000]\r\nProxy=a.example\r\n")
        << Loader(Proxies) << qsizetype(CComProxy::MaxServers) << u"a.example"_s;
    QTest::newRow("proxy list, negative Count")
        << u"Proxy.ini"_s << QByteArray("[Proxy]\r\nCount=-2000000000\r\n[Index0000]\r\nProxy=a.example\r\n")
        << Loader(Proxies) << qsizetype(0) << QString();
    // 4294967297 is 2^32 + 1, so its low 32 bits are 1 and one entry is expected.
    QTest::newRow("proxy list, Count wrapping past 32 bits")
        << u"Proxy.ini"_s << QByteArray("[Proxy]\r\nCount=4294967297\r\n[Index0000]\r\nProxy=a.example\r\n")
        << Loader(Proxies) << qsizetype(1) << u"a.example"_s;
    QTest::newRow("search sites, huge Index")
        << u"SearchSite.ini"_s << "[Site]\r\nIndex=2000000000\r\n" + NumberedLines(3, site) << Loader(Sites)
        << qsizetype(3) << u"Site"_s;
    // Here 20 lines more than MaxLines really exist, so the limit has to end the list, not a
    // missing line.
    QTest::newRow("search sites, more lines than the menu shows")
        << u"SearchSite.ini"_s << "[Site]\r\nIndex=2000000000\r\n" + NumberedLines(CComSearchSite::MaxLines + 20, site)
        << Loader(Sites) << qsizetype(CComSearchSite::MaxLines) << u"Site"_s;
    QTest::newRow("search queries, huge Index")
        << u"SearchSite.ini"_s << "[Query]\r\nIndex=2000000000\r\n" + NumberedLines(2, query) << Loader(Queries)
        << qsizetype(2) << u"http://q.example/?"_s;
    QTest::newRow("mouse gestures, huge Index")
        << u"Brambleway.ini"_s << "[MouseGesture]\r\nIndex=2000000000\r\n" + NumberedLines(2, "UD\t32774")
        << Loader(Gestures) << qsizetype(2) << u"UD\t32774"_s;
    // A size of -1 means that no exact size is expected; the test then checks a range.
    QTest::newRow("toolbar, huge Count")
        << u"Brambleway.ini"_s << QByteArray("[ToolBar]\r\nCount=2000000000\r\nState=00\r\n") << Loader(Toolbar)
        << qsizetype(-1) << QString();
    // The entry 1:0 has its one line and stays. The second claims 2000000000 with two lines behind
    // it and must add nothing, so the total is 0 + 1 + 0 = 1.
    QTest::newRow("closed pages, huge line counts")
        << u"PageUndo.ini"_s << QByteArray("v1.1\r\n1:0\r\nfirst\r\n2000000000:1999999999\r\nback\r\npage\r\n")
        << Loader(ClosedPages) << qsizetype(1) << u"first"_s;
}

void tst_StoredCounts::hugeCountLoadsOnlyWhatExists()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(Loader, load);
    QFETCH(qsizetype, size);
    QFETCH(QString, first);

    QVERIFY(m_profile.isValid());
    const QString file = ProfilePaths::profileFile(fileName);
    // All rows share one profile and several use the same file name, so the old file and the
    // cached contents go first; otherwise a row could be judged by what the one before it left.
    QFile::remove(file);
    PrivateProfile::clearCache();
    QVERIFY(m_profile.writeProfileFile(fileName, content));

    const Loaded loaded = load(file);
    if (size < 0) {
        // The toolbar falls back to its defaults: a short fixed list.
        QVERIFY(loaded.size > 0);
        QVERIFY(loaded.size <= 255);
    } else {
        QCOMPARE(loaded.size, size);
        // A null text, as in the negative Count row, means there is no first item to compare.
        if (!first.isNull())
            QCOMPARE(loaded.first, first);
    }
}

QTEST_GUILESS_MAIN(tst_StoredCounts)
#include "tst_storedcounts.moc"
