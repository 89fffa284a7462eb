// CGestureTracker: what a page view does with each pointer event while
// gestures are drawn: what reaches the page, what runs, what the status bar
// shows, and the replayed right click.

#include "comgesture.h"
#include "commandids.h"
#include "gesturetracker.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_GestureTracker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void events_data();
    void events();
    void replayedClickReachesPage();
};

void tst_GestureTracker::events_data()
{
    // One event per word: "P x,y" right press, "M x,y" move, "L" left press,
    // "U" right release, "W d" wheel with the right button held, "w d" without.
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("passed");      // per event: y = goes on to the page
    QTest::addColumn<QList<int>>("commands"); // posted to the main window
    QTest::addColumn<QString>("status");      // the status text shown last ("-": never set)
    QTest::addColumn<bool>("replay");

    QTest::newRow("plain right click") << u"P 0,0 M 20,30 U"_s << true << u"nnn"_s << QList<int>{} << QString() << true;
    QTest::newRow("LR refreshes") << u"P 0,0 M -100,0 M 0,0 U"_s << true << u"nnnn"_s
                                  << QList<int>{Cmd::Refresh} << QString() << false;
    QTest::newRow("gesture without command") << u"P 0,0 M 0,-100 M 0,0 U"_s << true << u"nnnn"_s << QList<int>{}
                                             << QString() << false;
    QTest::newRow("stroke then left click cancels") << u"P 0,0 M -100,0 L U"_s << true << u"nnnn"_s << QList<int>{}
                                                    << QString() << false;
    QTest::newRow("left click before any stroke does not cancel")
        << u"P 0,0 L M 100,0 U"_s << true << u"nnnn"_s << QList<int>{Cmd::Forward} << QString() << false;
    QTest::newRow("status while drawing") << u"P 0,0 M -100,0 M 0,0"_s << true << u"nnn"_s << QList<int>{}
                                          << u"ジェスチャー: ←→ (更新)"_s << false;
    QTest::newRow("moves without a press go to the page") << u"M 0,0 M 300,0 L U"_s << true << u"yyyy"_s
                                                          << QList<int>{} << u"-"_s << false;
    QTest::newRow("disabled: everything goes to the page") << u"P 0,0 M -100,0 L U"_s << false << u"yyyy"_s
                                                           << QList<int>{} << u"-"_s << false;
    QTest::newRow("wheel down with right held: next window")
        << u"P 0,0 W -120 U"_s << true << u"nny"_s << QList<int>{Cmd::NextWindow} << u"-"_s << false;
    QTest::newRow("wheel up with right held: previous window")
        << u"P 0,0 W 120 U"_s << true << u"nny"_s << QList<int>{Cmd::PreviousWindow} << u"-"_s << false;
    QTest::newRow("wheel cancels a drawn gesture")
        << u"P 0,0 M -100,0 W -120 U"_s << true << u"nnny"_s << QList<int>{Cmd::NextWindow} << QString() << false;
    QTest::newRow("wheel 0 with right held") << u"P 0,0 W 0 U"_s << true << u"nny"_s << QList<int>{} << u"-"_s << false;
    QTest::newRow("wheel switches windows with gestures off")
        << u"P 0,0 W -120 U"_s << false << u"yny"_s << QList<int>{Cmd::NextWindow} << u"-"_s << false;
    QTest::newRow("wheel without right button") << u"w -120"_s << true << u"y"_s << QList<int>{} << u"-"_s << false;
    QTest::newRow("two gestures in a row")
        << u"P 0,0 M 0,100 U P 0,0 M 100,0 M 100,100 U"_s << true << u"nnnnnnn"_s
        << QList<int>{Cmd::Close, Cmd::SendToBack} << QString() << false;
}

void tst_GestureTracker::events()
{
    QFETCH(QString, script);
    QFETCH(bool, enabled);
    QFETCH(QString, passed);
    QFETCH(QList<int>, commands);
    QFETCH(QString, status);
    QFETCH(bool, replay);

    CComGesture gesture{QString()}; // default gestures, never saved
    CGestureTracker tracker(gesture);
    const QStringList words = script.split(u' ');
    QString seenPassed;
    QList<int> seenCommands;
    QString seenStatus = u"-"_s;
    bool seenReplay = false;
    bool grabbed = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        GestureReaction reaction;
        auto point = [&] {
            const QStringList xy = words[++i].split(u',');
            return QPoint(xy[0].toInt(), xy[1].toInt());
        };
        if (word == u"P")
            reaction = tracker.RightPress(point(), enabled);
        else if (word == u"M")
            reaction = tracker.Move(point(), enabled);
        else if (word == u"L")
            reaction = tracker.LeftPress(enabled);
        else if (word == u"U")
            reaction = tracker.RightRelease(enabled, true);
        else if (word == u"W" || word == u"w")
            reaction = tracker.Wheel(words[++i].toInt(), word == u"W", enabled);
        else
            QFAIL(qPrintable(u"bad script word "_s + word));

        seenPassed += reaction.passToPage ? u'y' : u'n';
        if (reaction.command)
            seenCommands.append(reaction.command);
        if (reaction.statusText)
            seenStatus = *reaction.statusText;
        seenReplay = seenReplay || reaction.replayRightClick;
        // The pointer is grabbed from the press to the end of the gesture.
        if (reaction.grabPointer) {
            QVERIFY(!grabbed);
            grabbed = true;
        }
        if (reaction.releasePointer) {
            QVERIFY(grabbed);
            grabbed = false;
        }
        QCOMPARE(grabbed, tracker.IsTracking());
    }
    QCOMPARE(seenPassed, passed);
    QCOMPARE(seenCommands, commands);
    QCOMPARE(seenStatus, status);
    QCOMPARE(seenReplay, replay);
}

void tst_GestureTracker::replayedClickReachesPage()
{
    CComGesture gesture{QString()};
    CGestureTracker tracker(gesture);

    QVERIFY(!tracker.RightPress(QPoint(5, 5), true).passToPage);
    GestureReaction release = tracker.RightRelease(true, true);
    QVERIFY(release.replayRightClick);
    QVERIFY(tracker.PassesNextRightPress());
    // The view replays press and release: both reach the page, and nothing is drawn.
    QVERIFY(tracker.RightPress(QPoint(5, 5), true).passToPage);
    QVERIFY(!tracker.IsTracking());
    release = tracker.RightRelease(true, true);
    QVERIFY(release.passToPage);
    QVERIFY(!release.replayRightClick);
    // The next real press starts a gesture again.
    QVERIFY(!tracker.RightPress(QPoint(5, 5), true).passToPage);
    QVERIFY(tracker.IsTracking());

    // Released outside this main window's pages: nothing to replay.
    release = tracker.RightRelease(true, false);
    QVERIFY(!release.replayRightClick);
    QVERIFY(!tracker.PassesNextRightPress());
}

QTEST_GUILESS_MAIN(tst_GestureTracker)
#include "tst_gesturetracker.moc"
