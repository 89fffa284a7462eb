// The browse manager's pacing: completion mode keeps a batch of windows
// loading, timer mode opens a batch per interval, run numbers keep old runs
// out, and a refused window stops the run with the rows kept.

#include "browsequeue.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Takes the place of the window side: it records each request and opens nothing. `open` only ever
// grows, so a reported load does not make room again and `windowLimit` caps the total opened over
// a whole test.
struct FakeOpener final : BrowseWindowOpener {
    QList<BrowseOpenRequest> opened;
    int windowLimit = 1000; // windows that may be open at once
    int refusals = 0;       // the window manager's warnings
    int open = 0;

    bool CanOpenMoreWindows() override
    {
        if (open < windowLimit)
            return true;
        ++refusals;
        return false;
    }
    bool OpenBrowseWindow(const BrowseOpenRequest &request) override
    {
        opened.append(request);
        ++open;
        return true;
    }
    QStringList Addresses() const
    {
        QStringList list;
        for (const BrowseOpenRequest &request : opened)
            list.append(request.address);
        return list;
    }
};

// Row i of a freshly filled queue holds the address ending in i + 1, which the index checks in the
// tests rely on.
QStringList Numbered(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(u"http://127.0.0.1/%1"_s.arg(i));
    return list;
}
} // namespace

class TestBrowseQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void completionModeKeepsBatchLoading();
    void timerModeOpensBatchPerTick();
    void stoppedRunsDoNotCount();
    void windowLimitKeepsAddressesQueued();
    void runHiddenAndShowRequests();
    void referrerSharedByOneAdd();
    void removeSelectedRows();
};

void TestBrowseQueue::completionModeKeepsBatchLoading()
{
    FakeOpener opener;
    CBrowseQueue queue;
    queue.SetOpener(&opener);
    // The fields in order: timer mode, interval, batch size, close when done, run hidden. Here
    // that means completion mode with three windows loading at a time.
    queue.SetSettingsSource([] { return BrowseRunSettings{false, 10, 3, true, false}; });
    QSignalSpy hidden(&queue, &CBrowseQueue::hideRequested);

    queue.AddAddresses(Numbered(10));
    QVERIFY(queue.IsRunning());
    QCOMPARE(opener.opened.size(), 3);
    QCOMPARE(queue.InFlight(), 3);
    // An address leaves the model when its window opens, so ten added less three opened leaves
    // seven rows.
    QCOMPARE(queue.rowCount(), 7);
    const qint32 run = queue.RunNumber();
    QCOMPARE(run, 1);
    for (const BrowseOpenRequest &request : std::as_const(opener.opened))
        QCOMPARE(request.runNumber, run);

    // A report of another run changes nothing.
    queue.LoadReported(run + 1);
    QCOMPARE(opener.opened.size(), 3);
    // Each report frees one place and the next row fills it at once. Seven reports use up the
    // seven rows, so three are still in flight after the last pass.
    for (int finished = 1; finished <= 7; ++finished) {
        queue.LoadReported(run);
        QCOMPARE(opener.opened.size(), 3 + finished);
        QCOMPARE(queue.InFlight(), 3);
    }
    QCOMPARE(opener.Addresses(), Numbered(10));
    QCOMPARE(queue.rowCount(), 0);
    QCOMPARE(hidden.count(), 1); // close when done, once the last row opened
    // With no rows left, a single report ends the run, although two of the three last windows have
    // not reported.
    queue.LoadReported(run);
    QVERIFY(!queue.IsRunning());
}

void TestBrowseQueue::timerModeOpensBatchPerTick()
{
    FakeOpener opener;
    CBrowseQueue queue;
    queue.SetOpener(&opener);
    // With seconds of normal length, the interval of 5 would outlast the 2000 ms waits below.
    queue.SetSecondLength(20);
    queue.SetSettingsSource([] { return BrowseRunSettings{true, 5, 2, false, false}; });

    queue.AddAddresses(Numbered(5));
    // The first batch opens inside AddAddresses, without waiting for a tick. The ticks then bring
    // the total to 4 and to 5, the last batch being one short.
    QCOMPARE(opener.opened.size(), 2);
    QVERIFY(queue.IsTimerActive());
    for (const BrowseOpenRequest &request : std::as_const(opener.opened))
        QCOMPARE(request.runNumber, 0); // timer-mode windows never report
    // Loading does not pace the timer mode.
    queue.LoadReported(queue.RunNumber());
    QCOMPARE(opener.opened.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(opener.opened.size(), 4, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(opener.opened.size(), 5, 2000);
    QVERIFY(queue.IsRunning()); // until the next tick finds the queue empty
    QTRY_VERIFY_WITH_TIMEOUT(!queue.IsRunning(), 2000);
    QCOMPARE(opener.Addresses(), Numbered(5));
}

void TestBrowseQueue::stoppedRunsDoNotCount()
{
    FakeOpener opener;
    CBrowseQueue queue;
    queue.SetOpener(&opener);
    queue.SetSettingsSource([] { return BrowseRunSettings{false, 10, 2, true, false}; });
    queue.AddAddresses(Numbered(6));
    const qint32 first = queue.RunNumber();
    QCOMPARE(opener.opened.size(), 2);
    queue.Stop();
    QVERIFY(!queue.IsRunning());
    queue.LoadReported(first);
    QCOMPARE(opener.opened.size(), 2); // a stopped run opens nothing more
    QCOMPARE(queue.rowCount(), 4);

    queue.Start();
    const qint32 second = queue.RunNumber();
    QCOMPARE(second, first + 1);
    // The new run opens a full batch of two although neither window of the first run has reported:
    // places taken in an old run are not carried over.
    QCOMPARE(opener.opened.size(), 4);
    // The first run's windows still report: they must not pace the new run.
    queue.LoadReported(first);
    // Two stale reports would free the whole batch if they counted, and the last two rows would
    // open.
    queue.LoadReported(first);
    QCOMPARE(opener.opened.size(), 4);
    queue.LoadReported(second);
    QCOMPARE(opener.opened.size(), 5);
    QCOMPARE(opener.opened.constLast().runNumber, second);
}

void TestBrowseQueue::windowLimitKeepsAddressesQueued()
{
    FakeOpener opener;
    opener.windowLimit = 0;
    CBrowseQueue queue;
    queue.SetOpener(&opener);
    queue.SetSettingsSource([] { return BrowseRunSettings{false, 10, 3, true, false}; });
    queue.AddAddresses(Numbered(4));
    QVERIFY(!queue.IsRunning());
    QCOMPARE(opener.opened.size(), 0);
    // One refusal for four addresses: the run ends at the first one and does not ask again for
    // each row.
    QCOMPARE(opener.refusals, 1);
    QCOMPARE(queue.rowCount(), 4);

    // Room for two: the run opens two and stops at the refusal, rows kept.
    opener.windowLimit = 2;
    queue.Start();
    QCOMPARE(opener.opened.size(), 2);
    QVERIFY(!queue.IsRunning());
    QCOMPARE(queue.rowCount(), 2);
    // The refused address stays at the head of the queue: /1 and /2 were opened, so row 0 is now
    // /3.
    QCOMPARE(queue.AddressAt(0), Numbered(4).at(2));
}

void TestBrowseQueue::runHiddenAndShowRequests()
{
    FakeOpener opener;
    bool hiddenMode = true;
    CBrowseQueue queue;
    queue.SetOpener(&opener);
    // Captured by reference, so the change of `hiddenMode` below reaches the next run. Close when
    // done is off, which leaves hidden mode as the reason for the hide request.
    queue.SetSettingsSource([&hiddenMode] { return BrowseRunSettings{false, 10, 1, false, hiddenMode}; });
    QSignalSpy shown(&queue, &CBrowseQueue::showRequested);
    QSignalSpy hidden(&queue, &CBrowseQueue::hideRequested);
    queue.AddAddress(u"http://127.0.0.1/a"_s);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(opener.opened.size(), 1);
    // Ends the first run, as the queue is empty, so the second address starts a run of its own and
    // asks for the window to be shown.
    queue.LoadReported(queue.RunNumber());
    hiddenMode = false;
    queue.AddAddress(u"http://127.0.0.1/b"_s);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 1);
}

void TestBrowseQueue::referrerSharedByOneAdd()
{
    FakeOpener opener;
    CBrowseQueue queue;
    queue.SetOpener(&opener);
    // The batch of 9 takes both addresses at once, and the long interval keeps ticks out of the
    // test.
    queue.SetSettingsSource([] { return BrowseRunSettings{true, 600, 9, true, false}; });
    queue.AddAddresses({u"http://127.0.0.1/1"_s, u"http://127.0.0.1/2"_s}, u"http://127.0.0.1/list.html"_s);
    // A timer run goes on until a tick finds the queue empty. Stopping it lets the next add start
    // a new run, which opens its address immediately.
    queue.Stop();
    queue.AddAddress(u"http://127.0.0.1/3"_s);
    QCOMPARE(opener.opened.size(), 3);
    QCOMPARE(opener.opened.at(0).extraHeaders, u"Referer: http://127.0.0.1/list.html\r\n"_s);
    QCOMPARE(opener.opened.at(1).extraHeaders, opener.opened.at(0).extraHeaders);
    QCOMPARE(opener.opened.at(2).extraHeaders, QString());
}

void TestBrowseQueue::removeSelectedRows()
{
    CBrowseQueue queue; // no opener: nothing starts
    queue.AddAddresses(Numbered(5));
    QSignalSpy removed(&queue, &QAbstractItemModel::rowsRemoved);
    // The numbers mean rows as they were before the call: /2 and /4 go, even though removing one
    // shifts the other. The repeated 3 and the 9 beyond the end have no effect, hence two removal
    // signals.
    queue.RemoveAddresses({1, 3, 3, 9});
    QCOMPARE(queue.rowCount(), 3);
    QCOMPARE(removed.count(), 2);
    QCOMPARE(queue.AddressAt(0), Numbered(5).at(0));
    QCOMPARE(queue.AddressAt(1), Numbered(5).at(2));
    QCOMPARE(queue.AddressAt(2), Numbered(5).at(4));
}

// The timer test needs an event loop but no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestBrowseQueue)
#include "tst_browsequeue.moc"
