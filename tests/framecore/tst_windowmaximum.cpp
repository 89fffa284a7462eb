#include "windowmaximum.h"

#include <QTest>

using Verdict = WindowMaximumGuard::Verdict;
Q_DECLARE_METATYPE(Verdict)

class tst_WindowMaximum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequence();
    void limitOff();
};

// Maximum 2: the third window is refused with the box, the fourth only with
// the status text; after a successful open the next refusal shows the box
// again.
void tst_WindowMaximum::sequence()
{
    WindowMaximumGuard g;
    QCOMPARE(g.check(true, 0, 2), Verdict::Allowed);
    QCOMPARE(g.check(true, 1, 2), Verdict::Allowed);
    QCOMPARE(g.check(true, 2, 2), Verdict::RefusedWithMessage);
    QVERIFY(g.warningShown());
    QCOMPARE(g.check(true, 2, 2), Verdict::RefusedSilently);
    QCOMPARE(g.check(true, 5, 2), Verdict::RefusedSilently);
    QCOMPARE(g.check(true, 1, 2), Verdict::Allowed); // one closed, one opened
    QVERIFY(!g.warningShown());
    QCOMPARE(g.check(true, 2, 2), Verdict::RefusedWithMessage);
}

void tst_WindowMaximum::limitOff()
{
    WindowMaximumGuard g;
    QCOMPARE(g.check(true, 3, 2), Verdict::RefusedWithMessage);
    QCOMPARE(g.check(false, 100, 2), Verdict::Allowed);
    QVERIFY(!g.warningShown());
}

QTEST_GUILESS_MAIN(tst_WindowMaximum)
#include "tst_windowmaximum.moc"
