/*
 * Registers handlers in a CCommandDispatcher and checks which command ids it then answers for.
 * Register() claims an id or an inclusive range and refuses one that overlaps an earlier claim;
 * StateOf() reports enabled and checked, and Execute() runs the handler only for an enabled id and
 * returns whether it ran. Each test builds its own dispatcher, so no registration carries over.
 */
#include "commanddispatcher.h"

#include <QTest>

class tst_CommandDispatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rangesHaveOneOwner_data();
    void rangesHaveOneOwner();
    void disabledCommandDoesNothing();
    void unknownCommandIsDisabled();
    void rangeHandlerGetsTheId();
};

void tst_CommandDispatcher::rangesHaveOneOwner_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("accepted");
    // Registered before each row: 100..110 and 200.
    QTest::newRow("before") << 90 << 99 << true;
    QTest::newRow("touching start") << 90 << 100 << false;
    QTest::newRow("inside") << 105 << 105 << false;
    QTest::newRow("overlapping end") << 110 << 120 << false;
    QTest::newRow("between") << 111 << 199 << true;
    // Neither 150 nor 250 is taken; the refusal comes from 200 lying between them, which a test of
    // the two ends alone would miss.
    QTest::newRow("covering single") << 150 << 250 << false;
    QTest::newRow("after") << 201 << 300 << true;
    // No id here is taken, so the refusal is for last being below first.
    QTest::newRow("reversed") << 300 << 290 << false;
}

void tst_CommandDispatcher::rangesHaveOneOwner()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, accepted);
    CCommandDispatcher dispatcher;
    const auto noop = [](int) {};
    QVERIFY(dispatcher.Register(100, 110, noop));
    QVERIFY(dispatcher.Register(200, noop));
    QCOMPARE(dispatcher.Register(first, last, noop), accepted);
}

void tst_CommandDispatcher::disabledCommandDoesNothing()
{
    CCommandDispatcher dispatcher;
    bool enabled = false;
    int runs = 0;
    // Both lambdas capture by reference, so changing enabled or runs later alters what the
    // dispatcher sees on its next call.
    dispatcher.Register(
        32874, [&](int) { ++runs; },
        [&](int) { return CCommandDispatcher::Checked(runs > 0, enabled); });
    QVERIFY(!dispatcher.Execute(32874));
    QCOMPARE(runs, 0);
    enabled = true;
    QVERIFY(dispatcher.Execute(32874));
    QCOMPARE(runs, 1);
    QVERIFY(dispatcher.StateOf(32874).checked);
}

void tst_CommandDispatcher::unknownCommandIsDisabled()
{
    CCommandDispatcher dispatcher;
    dispatcher.Register(32885, [](int) {});
    QVERIFY(!dispatcher.Has(32886));
    QVERIFY(!dispatcher.StateOf(32886).enabled);
    QVERIFY(!dispatcher.Execute(32886));
    QVERIFY(dispatcher.StateOf(32885).enabled);
    QVERIFY(!dispatcher.StateOf(32885).checked);
}

void tst_CommandDispatcher::rangeHandlerGetsTheId()
{
    CCommandDispatcher dispatcher;
    int seen = 0;
    dispatcher.Register(42001, 42020, [&](int id) { seen = id; });
    QVERIFY(dispatcher.Execute(42007));
    QCOMPARE(seen, 42007);
    // One past the range: the handler must not run, so seen keeps its old value.
    QVERIFY(!dispatcher.Execute(42021));
    QCOMPARE(seen, 42007);
}

QTEST_APPLESS_MAIN(tst_CommandDispatcher)
#include "tst_commanddispatcher.moc"
