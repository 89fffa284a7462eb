/*
 * Runs CAfterLoadingQueue against a live event loop, with the m_loading flag as the answer to
 * whether a page is loading. Each test defers callables into a queue from makeQueue, and they
 * append their names to m_ran. Waiting in QTRY_COMPARE or qWait spins the loop, so m_ran then
 * shows what ran and in which order.
 */
#include "afterloadingqueue.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The work pages leave for when no page is loading.
class TestAfterLoadingQueue : public QObject
{
    Q_OBJECT

private:
    bool m_loading = false;
    QStringList m_ran;

    // The lambda reads m_loading at each call, so a test can flip the flag after the queue exists.
    // The default of 10s is longer than the 5s QTRY_COMPARE waits, so the limit can't make a
    // waiting test pass.
    std::unique_ptr<CAfterLoadingQueue> makeQueue(std::chrono::milliseconds longest = 10s)
    {
        return std::make_unique<CAfterLoadingQueue>([this] { return m_loading; }, nullptr, 5ms, longest);
    }
    std::function<void()> record(const QString &name)
    {
        // The name is captured by value, because the callable runs after the caller's temporary
        // string is gone.
        return [this, name] { m_ran.append(name); };
    }

private Q_SLOTS:
    void init()
    {
        // One object serves all the tests, so flag and list would carry over from the test before.
        m_loading = false;
        m_ran.clear();
    }

    void runsFromTheEventLoopWhenNothingLoads()
    {
        auto queue = makeQueue();
        queue->Defer(this, record(u"a"_s));
        queue->Defer(this, record(u"b"_s));
        // Never inside the page's own completion, which defers it.
        QVERIFY(m_ran.isEmpty());
        QTRY_COMPARE(m_ran, QStringList({u"a"_s, u"b"_s}));
        QVERIFY(queue->IsEmpty());
    }

    void waitsUntilNoPageLoads()
    {
        auto queue = makeQueue();
        m_loading = true;
        queue->Defer(this, record(u"icon"_s));
        QTest::qWait(60);
        QVERIFY(m_ran.isEmpty());
        QVERIFY(!queue->IsEmpty());
        m_loading = false;
        QTRY_COMPARE(m_ran, QStringList({u"icon"_s}));
    }

    void aPageThatNeverEndsHoldsTheWorkOnlySoLong()
    {
        auto queue = makeQueue(150ms);
        m_loading = true;
        QElapsedTimer waited;
        waited.start();
        // The flag stays set for the whole test, so only the 150ms limit can release this work.
        // The timer starts first and so covers the whole wait.
        queue->Defer(this, record(u"text"_s));
        QTRY_COMPARE_WITH_TIMEOUT(m_ran, QStringList({u"text"_s}), 5000);
        QVERIFY(waited.elapsed() >= 150);
    }

    void theWorkOfAGoneOwnerIsDropped()
    {
        auto queue = makeQueue();
        auto page = std::make_unique<QObject>();
        queue->Defer(page.get(), record(u"gone"_s));
        queue->Defer(this, record(u"kept"_s));
        // The owner dies before the event loop has had a turn, while its work is still pending.
        page.reset();
        QTRY_COMPARE(m_ran, QStringList({u"kept"_s}));
    }

    void workDeferredWhileRunningWaitsForItsOwnTurn()
    {
        auto queue = makeQueue();
        CAfterLoadingQueue *raw = queue.get();
        queue->Defer(this, [this, raw] {
            m_ran.append(u"first"_s);
            // Its page began to load again and completed meanwhile.
            m_loading = true;
            raw->Defer(this, record(u"again"_s));
        });
        QTRY_COMPARE(m_ran, QStringList({u"first"_s}));
        // QTRY_COMPARE returns at the first match, so this wait is what would reveal the nested
        // work running too early.
        QTest::qWait(30);
        QCOMPARE(m_ran, QStringList({u"first"_s}));
        m_loading = false;
        QTRY_COMPARE(m_ran, QStringList({u"first"_s, u"again"_s}));
    }
};

QTEST_GUILESS_MAIN(TestAfterLoadingQueue)
#include "tst_afterloadingqueue.moc"
