// The debounced saver: one write after a burst of changes, a write even
// while changes keep coming, flush and cancel, and a failed write that is
// tried again.

#include "debouncedsaver.h"

#include <QTest>
#include <QTimer>

class tst_DebouncedSaver final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void burstIsOneWrite();
    void steadyChangesStillWrite();
    void flushAndCancel_data();
    void flushAndCancel();
    void failedWriteIsTriedAgain();
    void nothingWrittenWithoutChange();
};

void tst_DebouncedSaver::burstIsOneWrite()
{
    int writes = 0;
    CDebouncedSaver saver([&writes] { return ++writes, true; }, 50, 5000);
    for (int i = 0; i < 20; ++i)
        saver.Changed();
    QVERIFY(saver.IsPending());
    QCOMPARE(writes, 0); // not at once: after the delay
    QTRY_COMPARE(writes, 1);
    QVERIFY(!saver.IsPending()); // no second write is on its way
    saver.Changed();
    QTRY_COMPARE(writes, 2);
    QVERIFY(!saver.IsPending());
}

// Changes faster than the delay must not put the write off for ever.
void tst_DebouncedSaver::steadyChangesStillWrite()
{
    int writes = 0;
    CDebouncedSaver saver([&writes] { return ++writes, true; }, 200, 400);
    QTimer changes;
    QObject::connect(&changes, &QTimer::timeout, [&saver] { saver.Changed(); });
    saver.Changed();
    changes.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(writes >= 1, 5000);
    QVERIFY(changes.isActive());
    changes.stop();
}

void tst_DebouncedSaver::flushAndCancel_data()
{
    QTest::addColumn<bool>("flush"); // else cancel
    QTest::addColumn<int>("writesAtOnce");
    QTest::newRow("flush writes at once") << true << 1;
    QTest::newRow("cancel drops the write") << false << 0;
}

void tst_DebouncedSaver::flushAndCancel()
{
    QFETCH(bool, flush);
    QFETCH(int, writesAtOnce);
    int writes = 0;
    CDebouncedSaver saver([&writes] { return ++writes, true; }, 30, 1000);
    saver.Changed();
    if (flush)
        QVERIFY(saver.Flush());
    else
        saver.Cancel();
    QCOMPARE(writes, writesAtOnce);
    QVERIFY(!saver.IsPending());
    // The timer of the change is gone too: a later change gives one write more.
    saver.Changed();
    QTRY_COMPARE(writes, writesAtOnce + 1);
    QVERIFY(saver.Flush()); // nothing left
    QCOMPARE(writes, writesAtOnce + 1);
}

void tst_DebouncedSaver::failedWriteIsTriedAgain()
{
    int attempts = 0;
    bool succeed = false;
    CDebouncedSaver saver([&] { return ++attempts, succeed; }, 30, 1000);
    saver.Changed();
    QTRY_COMPARE(attempts, 1);
    QVERIFY(saver.IsPending());
    QVERIFY(!saver.Flush());
    QCOMPARE(attempts, 2);
    succeed = true;
    saver.Changed();
    QTRY_COMPARE(attempts, 3);
    QVERIFY(!saver.IsPending());
}

void tst_DebouncedSaver::nothingWrittenWithoutChange()
{
    int writes = 0;
    {
        CDebouncedSaver saver([&writes] { return ++writes, true; }, 10, 100);
        QVERIFY(!saver.IsPending());
        QVERIFY(saver.Flush());
        saver.Changed();
    } // gone with a change pending: the owner's exit rules decide
    QCOMPARE(writes, 0);
}

QTEST_GUILESS_MAIN(tst_DebouncedSaver)
#include "tst_debouncedsaver.moc"
