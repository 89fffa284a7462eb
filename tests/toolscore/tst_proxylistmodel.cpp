// The proxy list as the options page edits it: the server in use kept as it
// is (moved, but never edited or removed), new servers after the selection
// with the port 8080 up to 100 servers, and the list handed back to the
// proxy component with the in-use server's new place and the whole file
// saved.

#include "comproxy.h"
#include "failonwarnings.h"
#include "proxyentries.h"
#include "proxylistmodel.h"
#include "testprofile.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Names the model call that a data row asks for, so one test body can run all of them and make the
// same checks after each.
enum class Edit { Address, Port, Bypass, Local, Remove, Up, Down, Insert };

// An applier that agrees to everything. Here it only matters that switching succeeds, so that
// Fill() can put a server in use.
bool Accept(const ProxySetting &)
{
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class tst_ProxyListModel final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void edits_data();
    void edits();
    void noServerInUse();
    void atMostHundredServers();
    void storeKeepsServerInUseByItsPlace_data();
    void storeKeepsServerInUseByItsPlace();

private:
    // a, b (in use), c.
    void Fill(CComProxy &proxy);
    // Held by pointer so that init() can put a new profile in its place. Each data row thus starts
    // with an empty folder and no Proxy.ini.
    std::unique_ptr<TestProfile> m_profile;
};

void tst_ProxyListModel::init()
{
    FailOnWarnings();
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
}

// Entries made without a port get 8080, as the expected texts show. UseServer() comes last because
// it needs the entry to be in the list. A failed QCOMPARE leaves only this helper, not the test
// that called it.
void tst_ProxyListModel::Fill(CComProxy &proxy)
{
    proxy.AppendEntry(ProxyEntry(u"a.example"_s));
    proxy.AppendEntry(ProxyEntry(u"b.example"_s, u"3128"_s));
    proxy.AppendEntry(ProxyEntry(u"c.example"_s));
    QCOMPARE(proxy.UseServer(1), 0);
}

void tst_ProxyListModel::edits_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("inUse");

    // The list as Fill() leaves it. A refused edit has to give exactly this again, with row 1
    // still in use.
    const QStringList before = {u"a.example:8080"_s, u"b.example:3128"_s, u"c.example:8080"_s};
    QTest::newRow("address of a free server") << Edit::Address << 0 << true
                                              << QStringList{u"x.example:8080"_s, before[1], before[2]} << 1;
    QTest::newRow("port of a free server") << Edit::Port << 2 << true
                                           << QStringList{before[0], before[1], u"c.example:1"_s} << 1;
    QTest::newRow("address of the server in use") << Edit::Address << 1 << false << before << 1;
    QTest::newRow("port of the server in use") << Edit::Port << 1 << false << before << 1;
    QTest::newRow("bypass of the server in use") << Edit::Bypass << 1 << false << before << 1;
    QTest::newRow("local of the server in use") << Edit::Local << 1 << false << before << 1;
    QTest::newRow("edit outside the list") << Edit::Address << 3 << false << before << 1;
    // Removing a row above the server in use moves it from 1 to 0, so the row in use has to be
    // adjusted and not just kept.
    QTest::newRow("remove a free server") << Edit::Remove << 0 << true << QStringList{before[1], before[2]} << 0;
    QTest::newRow("remove the server in use") << Edit::Remove << 1 << false << before << 1;
    QTest::newRow("remove without a row") << Edit::Remove << -1 << false << before << 1;
    // Moving is allowed for the server in use because it changes only its place: b swaps with a,
    // and the row in use follows it to 0.
    QTest::newRow("server in use moves up") << Edit::Up << 1 << true << QStringList{before[1], before[0], before[2]}
                                            << 0;
    QTest::newRow("server in use moves down") << Edit::Down << 1 << true << QStringList{before[0], before[2], before[1]}
                                              << 2;
    QTest::newRow("first row does not move up") << Edit::Up << 0 << false << before << 1;
    QTest::newRow("last row does not move down") << Edit::Down << 2 << false << before << 1;
    // The new server goes to row 1 and pushes b to row 2. It has the port but no address yet,
    // hence the text ":8080".
    QTest::newRow("new server after the selection") << Edit::Insert << 0 << true
                                                    << QStringList{before[0], u":8080"_s, before[1], before[2]} << 2;
    QTest::newRow("new server after the server in use") << Edit::Insert << 1 << true
                                                        << QStringList{before[0], before[1], u":8080"_s, before[2]}
                                                        << 1;
    // A row of -1 means no selection. The new server is appended, and the rows before it keep
    // their numbers.
    QTest::newRow("new server without a selection goes last") << Edit::Insert << -1 << true << before + QStringList{u":8080"_s}
                                                              << 1;
}

void tst_ProxyListModel::edits()
{
    QFETCH(Edit, edit);
    QFETCH(int, row);
    QFETCH(bool, done);
    QFETCH(QStringList, expected);
    QFETCH(int, inUse);

    CComProxy proxy(m_profile->profileFolder() + u"Proxy.ini"_s, Accept);
    Fill(proxy);
    CProxyListModel model;
    // Attached before LoadFrom(), so it checks the model's signals and row counts during loading
    // as well as during the edit. In this mode a breach is reported as a failure of the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.LoadFrom(proxy);
    QCOMPARE(model.InUseRow(), 1);
    // Created after loading, so it counts only what the edit itself signals.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The setters and Remove() answer with a bool, while the moves and the insertion return the
    // new row or -1. Testing for >= 0 brings them to one form.
    bool answer = false;
    switch (edit) {
    case Edit::Address:
        answer = model.SetAddress(row, u"x.example"_s);
        break;
    case Edit::Port:
        answer = model.SetPort(row, u"1"_s);
        break;
    case Edit::Bypass:
        answer = model.SetBypass(row, u"*.example"_s);
        break;
    case Edit::Local:
        answer = model.SetLocal(row, true);
        break;
    case Edit::Remove:
        answer = model.Remove(row);
        break;
    case Edit::Up:
        answer = model.MoveUp(row) >= 0;
        break;
    case Edit::Down:
        answer = model.MoveDown(row) >= 0;
        break;
    case Edit::Insert:
        answer = model.InsertAfter(row) >= 0;
        break;
    }
    QCOMPARE(answer, done);
    QCOMPARE(ProxyAddresses(model.entries()), expected);
    QCOMPARE(model.InUseRow(), inUse);
    // The row in use must follow the server and not the position, so the address at that row is
    // checked after each edit. The bypass and local checks below show that refused edits left no
    // trace.
    QCOMPARE(model.entries().at(inUse).address, u"b.example"_s);
    QCOMPARE(model.entries().at(inUse).bypass, QString());
    QVERIFY(!model.entries().at(inUse).local);
    if (!done)
        QCOMPARE(changed.size(), 0);
    // The component's own list is untouched until the page is applied.
    QCOMPARE(proxy.Entries().size(), 3);
    QCOMPARE(proxy.Entries().at(0).address, u"a.example"_s);
}

// Without a listed server in use every server can be edited and removed.
void tst_ProxyListModel::noServerInUse()
{
    CComProxy proxy(m_profile->profileFolder() + u"Proxy.ini"_s, Accept);
    Fill(proxy);
    QCOMPARE(proxy.UseNoProxy(), 0);
    CProxyListModel model;
    model.LoadFrom(proxy);
    // The index of b is still known to the component, but the mode is now no proxy, and only the
    // mode decides whether a row is locked.
    QCOMPARE(model.InUseRow(), -1);
    for (int row = 0; row < 3; ++row)
        QVERIFY(model.CanEdit(row));
    QVERIFY(model.SetAddress(1, u"y.example"_s));
    // The same row that could be neither edited nor removed while its server was in use.
    QVERIFY(model.Remove(1));
    QCOMPARE(ProxyAddresses(model.entries()), (QStringList{u"a.example:8080"_s, u"c.example:8080"_s}));
}

void tst_ProxyListModel::atMostHundredServers()
{
    CComProxy proxy(m_profile->profileFolder() + u"Proxy.ini"_s, Accept);
    CProxyListModel model;
    model.LoadFrom(proxy);
    // Fills the list to one below the limit. The first call, with -1 on an empty list, gives row
    // 0, and each later one inserts after the last row.
    for (int i = 0; i < CComProxy::MaxServers - 1; ++i)
        QCOMPARE(model.InsertAfter(i - 1), i);
    QVERIFY(model.CanInsert());
    // The server that reaches the limit goes into the middle, so the limit depends on the count
    // and not on the place.
    QCOMPARE(model.InsertAfter(0), 1);
    QCOMPARE(model.rowCount(), CComProxy::MaxServers);
    QVERIFY(!model.CanInsert());
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QCOMPARE(model.InsertAfter(5), -1);
    QCOMPARE(model.InsertAfter(-1), -1);
    // Both refusals, with and without a selection, must come before any row signal, or views would
    // expect a row that does not exist.
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(model.rowCount(), CComProxy::MaxServers);
    // Room again after one is removed.
    QVERIFY(model.Remove(0));
    QVERIFY(model.CanInsert());
}

void tst_ProxyListModel::storeKeepsServerInUseByItsPlace_data()
{
    QTest::addColumn<bool>("serverInUse");
    QTest::newRow("listed server in use") << true;
    QTest::newRow("no proxy in use") << false;
}

void tst_ProxyListModel::storeKeepsServerInUseByItsPlace()
{
    QFETCH(bool, serverInUse);
    const QString file = m_profile->profileFolder() + u"Proxy.ini"_s;
    CComProxy proxy(file, Accept);
    Fill(proxy);
    if (!serverInUse)
        QCOMPARE(proxy.UseNoProxy(), 0);

    CProxyListModel model;
    model.LoadFrom(proxy);
    QCOMPARE(model.MoveUp(1), 0); // b goes first
    QVERIFY(model.Remove(2));
    // By now the list is b, a: b was moved up and c removed. The new server is appended, so added
    // is 2.
    const int added = model.InsertAfter(-1);
    QVERIFY(model.SetAddress(added, u"  d.example "_s));
    QVERIFY(model.SetPort(added, u" 81"_s));
    // Hands the list, the new index and the saving of the file to the component in one call. Until
    // then the component still holds a, b, c.
    QVERIFY(model.StoreInto(proxy));

    // The blanks the file cannot keep are gone already in memory.
    const QStringList expected = {u"b.example:3128"_s, u"a.example:8080"_s, u"d.example:81"_s};
    QCOMPARE(ProxyAddresses(proxy.Entries()), expected);
    // The flag belongs to the model's copy of the entries. The component knows its server from the
    // mode and the index, so the flag must not stay behind there.
    for (const ProxyServerEntry &entry : proxy.Entries())
        QVERIFY(!entry.inUse);
    if (serverInUse) {
        QCOMPARE(proxy.CurrentMode(), CComProxy::ListedServer);
        // Fill() chose index 1, but b now stands at 0. An index left at 1 would name a.example
        // after the next start.
        QCOMPARE(proxy.Index(), 0);
        // The menu checks the server in use at its new place.
        const QList<CComProxy::MenuItem> items = proxy.ServerMenuItems();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).text, u"b.example:3128"_s);
        QVERIFY(items.at(0).checked);
        QVERIFY(!items.at(1).checked);
        QVERIFY(!items.at(2).checked);
    } else {
        QCOMPARE(proxy.CurrentMode(), CComProxy::NoProxy);
        for (const CComProxy::MenuItem &item : proxy.ServerMenuItems())
            QVERIFY(!item.checked);
    }

    // The file says the same after a restart.
    CComProxy restarted(file, Accept);
    // Reads the file with a second component that shares nothing with the first, so what is
    // compared below can only have come from the file.
    restarted.Load();
    QCOMPARE(ProxyAddresses(restarted.Entries()), expected);
    QCOMPARE(restarted.CurrentMode(), proxy.CurrentMode());
    // Compared with no proxy in use too, so the index has to be stored whatever the mode is.
    QCOMPARE(restarted.Index(), proxy.Index());
}

QTEST_GUILESS_MAIN(tst_ProxyListModel)
#include "tst_proxylistmodel.moc"
