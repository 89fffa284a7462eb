/*
 * Checks a repeating reload timer through its two signals and its remaining time. The
 * constructor's second argument sets how long one "second" lasts, so intervals given in seconds
 * run out in milliseconds. The free functions that decide which interval to use are checked
 * separately, without a timer.
 */
#include "autoreloadtimer.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

class tst_AutoReloadTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firesRepeatedly();
    void refreshRestartsTheInterval();
    void refreshWithoutIntervalStaysOff();
    void zeroStops();
    void rules();
};

void tst_AutoReloadTimer::firesRepeatedly()
{
    AutoReloadTimer timer(nullptr, 1ms);
    QSignalSpy reloads(&timer, &AutoReloadTimer::reloadRequested);
    QSignalSpy changes(&timer, &AutoReloadTimer::intervalChanged);
    timer.SetReloadInterval(20);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 20);
    // Spins the event loop until two timeouts have arrived; one would not prove that the timer
    // repeats.
    QTRY_VERIFY(reloads.size() >= 2);
    QVERIFY(timer.isActive());
}

void tst_AutoReloadTimer::refreshRestartsTheInterval()
{
    // 60 "seconds" of 20 ms: wait until part of it has passed, then refresh.
    AutoReloadTimer timer(nullptr, 20ms);
    QSignalSpy reloads(&timer, &AutoReloadTimer::reloadRequested);
    timer.SetReloadInterval(60);
    // 60 units of 20 ms give 1200 ms. The lower bound leaves room for a slow start.
    const qint64 full = timer.remainingMs();
    QVERIFY(full > 1000 && full <= 1200);
    QTRY_VERIFY(timer.remainingMs() < full - 100);
    const qint64 before = timer.remainingMs();
    timer.ReloadAndRestart();
    QCOMPARE(reloads.size(), 1);
    // The wait left at most full - 100, so only a restart can raise the value by more than 50.
    QVERIFY(timer.remainingMs() > before + 50);
    QVERIFY(timer.remainingMs() > 1000);
    QCOMPARE(timer.interval(), 60);
    QVERIFY(timer.isActive());
}

void tst_AutoReloadTimer::refreshWithoutIntervalStaysOff()
{
    AutoReloadTimer timer;
    QSignalSpy reloads(&timer, &AutoReloadTimer::reloadRequested);
    timer.ReloadAndRestart();
    QCOMPARE(reloads.size(), 1);
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.remainingMs(), -1);
}

void tst_AutoReloadTimer::zeroStops()
{
    AutoReloadTimer timer(nullptr, 1ms);
    // 5 starts the timer although IsReloadIntervalAccepted refuses values below 10:
    // SetReloadInterval does not apply that range.
    timer.SetReloadInterval(5);
    QVERIFY(timer.isActive());
    timer.SetReloadInterval(0);
    QVERIFY(!timer.isActive());
    // A negative interval is stored as 0, not as -3.
    timer.SetReloadInterval(-3);
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.interval(), 0);
}

void tst_AutoReloadTimer::rules()
{
    QCOMPARE(ToggledReloadInterval(0, 60), 60);
    QCOMPARE(ToggledReloadInterval(30, 60), 0);
    // With reloading off (0), the dialog's value changes nothing; a running interval is replaced
    // by it.
    QCOMPARE(ReloadIntervalAfterDialog(0, 120), std::nullopt);
    QCOMPARE(ReloadIntervalAfterDialog(30, 120), std::optional<int>(120));
    // Both ends, 10 and 3600, are accepted. A setting outside them becomes 60 and is not clamped
    // to the nearer end.
    QCOMPARE(ReloadIntervalSettingOrDefault(9), 60);
    QCOMPARE(ReloadIntervalSettingOrDefault(10), 10);
    QCOMPARE(ReloadIntervalSettingOrDefault(3600), 3600);
    QCOMPARE(ReloadIntervalSettingOrDefault(3601), 60);
    QVERIFY(!IsReloadIntervalAccepted(9));
    QVERIFY(IsReloadIntervalAccepted(10));
    QVERIFY(IsReloadIntervalAccepted(3600));
    QVERIFY(!IsReloadIntervalAccepted(3601));
}

QTEST_GUILESS_MAIN(tst_AutoReloadTimer)
#include "tst_autoreloadtimer.moc"
