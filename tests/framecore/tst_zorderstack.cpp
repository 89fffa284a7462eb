/*
 * Checks a stack of window keys kept in order of activation, topmost first. activated() brings a
 * key to the top, taking it in if it is new; the cycle calls rotate the stack and return the new
 * top, or null when a single key leaves nothing to cycle to.
 */
#include "zorderstack.h"

#include <QTest>

class tst_ZOrderStack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void activationOrder();
    void cycleNextVisitsEveryWindow();
    void cyclePreviousTakesBottom();
    void sendToBottom();
    void fewWindows();
};

namespace {
// Only their addresses matter, as three distinct keys; the values are not read.
int a, b, c;
}

void tst_ZOrderStack::activationOrder()
{
    ZOrderStack s;
    s.add(&a);
    s.activated(&a);
    s.add(&b);
    s.activated(&b);
    s.add(&c);
    s.activated(&c);
    QCOMPARE(s.top(), &c);
    QCOMPARE(s.belowTop(), &b); // the window active before the current one
    s.activated(&a);
    QCOMPARE(s.keys(), (QList<ZOrderStack::Key>{&a, &c, &b}));
    s.remove(&a);
    QCOMPARE(s.top(), &c); // closing the top leaves the one active before it
}

void tst_ZOrderStack::cycleNextVisitsEveryWindow()
{
    ZOrderStack s;
    for (int *k : {&c, &b, &a})
        s.activated(k); // a on top, then b, then c
    // Each step must send the old top to the bottom: b c a, c a b, a b c. Merely raising the
    // second key would swap a and b forever and never reach c.
    QList<ZOrderStack::Key> visited;
    for (int i = 0; i < 3; ++i) {
        const auto next = s.cycleNext();
        visited.append(next);
        QCOMPARE(s.top(), next);
    }
    QCOMPARE(visited, (QList<ZOrderStack::Key>{&b, &c, &a}));
}

void tst_ZOrderStack::cyclePreviousTakesBottom()
{
    ZOrderStack s;
    for (int *k : {&c, &b, &a})
        s.activated(k);
    QCOMPARE(s.cyclePrevious(), &c);
    QCOMPARE(s.keys(), (QList<ZOrderStack::Key>{&c, &a, &b}));
    // Previous undoes next.
    ZOrderStack t;
    for (int *k : {&c, &b, &a})
        t.activated(k);
    t.cycleNext();
    QCOMPARE(t.cyclePrevious(), &a);
}

void tst_ZOrderStack::sendToBottom()
{
    ZOrderStack s;
    for (int *k : {&c, &b, &a})
        s.activated(k);
    s.sendToBottom(&a);
    QCOMPARE(s.keys(), (QList<ZOrderStack::Key>{&b, &c, &a}));
    s.sendToBottom(nullptr); // unknown: nothing changes
    QCOMPARE(s.keys().size(), 3);
}

void tst_ZOrderStack::fewWindows()
{
    ZOrderStack s;
    QCOMPARE(s.cycleNext(), nullptr);
    QCOMPARE(s.top(), nullptr);
    s.add(&a);
    // Adding a key twice must leave one entry, or cycling would find a second window that does not
    // exist.
    s.add(&a);
    QCOMPARE(s.keys().size(), 1);
    QCOMPARE(s.cycleNext(), nullptr);
    QCOMPARE(s.cyclePrevious(), nullptr);
    QCOMPARE(s.belowTop(), nullptr);
}

QTEST_GUILESS_MAIN(tst_ZOrderStack)
#include "tst_zorderstack.moc"
