#pragma once

// Waiting in engine tests. QTest::qWaitFor sleeps 10 ms between its checks,
// and the engine's own work on the main thread waits through every sleep: a
// page load then takes seconds and a loaded machine makes it time out.
// waitUntil waits for the next event instead, so the engine's work goes on.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace EngineWait {

inline bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Wakes the wait below at least every 2 ms to look again.
    QTimer wake;
    wake.start(2);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // As QTest::qWait does: objects deleted later go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace EngineWait

// QTRY_VERIFY and QTRY_COMPARE for engine tests, with the same checks and
// messages once the wait is over.
#define BW_TRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                  \
    do {                                                                                           \
        EngineWait::waitUntil([&] { return bool(expr); }, timeout);                                \
        QVERIFY(expr);                                                                             \
    } while (false)
#define BW_TRY_VERIFY(expr) BW_TRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define BW_TRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                     \
    do {                                                                                           \
        EngineWait::waitUntil([&] { return (actual) == (expected); }, timeout);                    \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define BW_TRY_COMPARE(actual, expected) BW_TRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
