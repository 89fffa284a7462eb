// Mouse gestures and the page's context menu in the real engine: real mouse
// events sent to the widget the engine draws into.

#include "comcmd.h"
#include "comgesture.h"
#include "comsystem.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "fakewebframehost.h"
#include "pagecontextmenu.h"
#include "pagemousehandler.h"
#include "pagetesthelpers.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "stringtable.h"

#include <QApplication>
#include <QMenu>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using namespace PageTest;

namespace {

// The page counts its context-menu events and records the buttons it saw
// pressed ("0" left, "2" right), in order.
const QByteArray kCountingPage =
    "<!doctype html><html><head><title>mouse</title></head>"
    "<body style='margin:0;height:3000px'>"
    "<script>"
    "document.body.dataset.ctx = '0'; document.body.dataset.down = '';"
    "addEventListener('contextmenu', function () {"
    "  document.body.dataset.ctx = String(Number(document.body.dataset.ctx) + 1); });"
    "addEventListener('mousedown', function (e) { document.body.dataset.down += e.button; });"
    "</script></body></html>";

// One action of a right-button script. Each row of rightButton_data lists them in order and
// rightButton replays them; no step holds a position, since the pointer is carried from step to
// step.
struct Step
{
    // The helpers below fill Step by position, so kind must stay the first member and delta the
    // second.
    enum Kind { RightPress, Move, LeftClick, Wheel, RightRelease } kind;
    QPoint delta; // Move: by how much; Wheel: the angle delta in y
};

Step press() { return {Step::RightPress, {}}; }
Step move(int dx, int dy) { return {Step::Move, {dx, dy}}; }
Step leftClick() { return {Step::LeftClick, {}}; }
// 120 is one notch of an ordinary wheel in Qt's units; a negative value turns it towards the user,
// which is down.
Step wheel(int delta) { return {Step::Wheel, {0, delta}}; }
Step release() { return {Step::RightRelease, {}}; }

} // namespace

// Lets a list of steps travel as a test data column; it has to stand at global scope, after Step
// is complete.
Q_DECLARE_METATYPE(QList<Step>)

class tst_PageMouse final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void rightButton_data();
    void rightButton();
    void plainClickReplayedIntoWindowUnderPointer();
    void doubleClickRunsMouseAction();
    void separatorsNeverDoubled();

private:
    CWebFrame *openPage();
    // A left click at the page's bottom-left that the page has seen: every
    // input sent before it has reached the page by then.
    void syncInput(CWebFrame *frame);
    void closePopups();

    RecordingHttpServer m_server;
    // Made anew for each test and each data row, so the recorded commands and status texts start
    // out empty.
    std::unique_ptr<FakeWebFrameHost> m_host;
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<CComGesture> m_gesture;
    std::unique_ptr<CComCmd> m_commands;
};

void tst_PageMouse::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant; rightButton later reads the menu pointer
    // back out of one.
    qRegisterMetaType<QMenu *>();
    QVERIFY(m_server.start());
    m_server.setHtml("/mouse", kCountingPage);
    m_system = std::make_unique<CComSystem>(ProfilePaths::settingsFile());
    m_gesture = std::make_unique<CComGesture>(ProfilePaths::settingsFile()); // the default gestures
    m_commands = std::make_unique<CComCmd>(ProfilePaths::settingsFile());
    // The globals only borrow these objects. They are set before the first window is made, and
    // cleanupTestCase nulls them while the owners still live.
    g_pComSystem = m_system.get();
    g_pComGesture = m_gesture.get();
    g_pComCmd = m_commands.get();
}

void tst_PageMouse::init()
{
    FailOnWarnings();
    // Undoes a row that switched gestures off; the second argument is that switch, as
    // rightButton's call shows.
    m_system->SetState(0x200, false, false);
    // doubleClickRunsMouseAction leaves a command in this slot, and 0 empties it again for the
    // next test.
    m_commands->SetMouseAction(MouseActionPageDoubleClick, 0);
    m_host = std::make_unique<FakeWebFrameHost>();
}

// Runs after failed checks too, so a menu left open by an early return is closed before the host
// goes.
void tst_PageMouse::cleanup()
{
    closePopups();
    m_host.reset();
}

void tst_PageMouse::cleanupTestCase()
{
    g_pComSystem = nullptr;
    g_pComGesture = nullptr;
    g_pComCmd = nullptr;
}

void tst_PageMouse::closePopups()
{
    // Popups can be nested: closing the active one brings up the next, until none is left and the
    // call returns null.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// Returns null when the page doesn't load. QVERIFY can't be used here because it returns without a
// value, so callers check the result themselves.
CWebFrame *tst_PageMouse::openPage()
{
    CWebFrame *frame = m_host->newWindow();
    if (!waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/mouse"_s).toString()); }))
        return nullptr;
    return frame;
}

void tst_PageMouse::syncInput(CWebFrame *frame)
{
    QWidget *target = renderWidget(frame);
    QVERIFY(target);
    // The click may be sent several times before the page answers, so "down" grows by one or more
    // zeros and only its growth is tested. Left clicks raise no contextmenu event, so the "ctx"
    // count stays as it was.
    const QString before = bodyData(frame, u"down"_s);
    const QPoint corner(10, target->height() - 10);
    QVERIFY(repeatUntil([&] { QTest::mouseClick(target, Qt::LeftButton, {}, corner); },
                        [&] { return bodyData(frame, u"down"_s).size() > before.size(); }));
}

void tst_PageMouse::rightButton_data()
{
    QTest::addColumn<bool>("gesturesOff");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QString>("statusShown");
    QTest::addColumn<bool>("menuShown");
    // Counts the contextmenu events the page received, which is not the same as menus shown: in
    // the last row the page gets one event and yet no menu opens.
    QTest::addColumn<int>("pageContextMenus");

    QTest::newRow("left stroke goes back")
        << false << QList<Step>{press(), move(-150, 0), release()} << QList<int>{Cmd::Back}
        << u"ジェスチャー: ← (前に戻る)"_s << false << 0;
    // One pixel short of a stroke, so the press and release must still reach the page as an
    // ordinary right click.
    QTest::newRow("99 pixels draw nothing: a plain click")
        << false << QList<Step>{press(), move(-99, 0), release()} << QList<int>{} << QString() << true << 1;
    // From x 400 the pointer goes to 250, then 50, then back to 150. That is still 250 left of the
    // start, so the right stroke appears only if the distance is taken from 50.
    QTest::newRow("reversal measured from the leftmost point: refresh")
        << false << QList<Step>{press(), move(-150, 0), move(-200, 0), move(100, 0), release()}
        << QList<int>{Cmd::Refresh} << u"ジェスチャー: ←→ (更新)"_s << false << 0;
    // Strokes without a command show their arrows alone, with no name in brackets, and still
    // suppress the menu.
    QTest::newRow("gesture without a command runs nothing")
        << false << QList<Step>{press(), move(0, 150), move(-150, 0), release()} << QList<int>{}
        << u"ジェスチャー: ↓←"_s << false << 0;
    QTest::newRow("plain right click opens the context menu")
        << false << QList<Step>{press(), release()} << QList<int>{} << QString() << true << 1;
    QTest::newRow("left click cancels the stroke")
        << false << QList<Step>{press(), move(-150, 0), leftClick(), release()} << QList<int>{}
        << u"ジェスチャー: ← (前に戻る)"_s << false << 0;
    QTest::newRow("wheel down with the right button: next window")
        << false << QList<Step>{press(), wheel(-120), release()} << QList<int>{Cmd::NextWindow} << QString()
        << false << 0;
    // The status text proves that the left stroke had been drawn; its Back must not follow on
    // release.
    QTest::newRow("wheel up cancels the stroke: previous window")
        << false << QList<Step>{press(), move(-150, 0), wheel(120), release()}
        << QList<int>{Cmd::PreviousWindow} << u"ジェスチャー: ← (前に戻る)"_s << false << 0;
    QTest::newRow("gestures off: the stroke runs nothing, the menu opens")
        << true << QList<Step>{press(), move(-150, 0), release()} << QList<int>{} << QString() << true << 1;
    QTest::newRow("gestures off: the wheel still switches, no menu after it")
        << true << QList<Step>{press(), wheel(-120), release()} << QList<int>{Cmd::NextWindow} << QString()
        << false << 1;
}

void tst_PageMouse::rightButton()
{
    QFETCH(bool, gesturesOff);
    QFETCH(QList<Step>, steps);
    QFETCH(QList<int>, commands);
    QFETCH(QString, statusShown);
    QFETCH(bool, menuShown);
    QFETCH(int, pageContextMenus);

    m_system->SetState(0x200, gesturesOff, false);
    CWebFrame *frame = openPage();
    QVERIFY(frame);
    syncInput(frame);
    QWidget *target = renderWidget(frame);
    CPageMouseHandler *handler = frame->view()->pageMouseHandler();
    // The events below go straight to target, so they test the handler only if it watches this
    // same widget.
    QCOMPARE(handler->renderWidget(), target);
    QSignalSpy shown(handler, &CPageMouseHandler::contextMenuShown);
    QSignalSpy dropped(handler, &CPageMouseHandler::contextMenuDropped);
    // Drops texts recorded before the stroke, so that the checks on contents and last entry
    // concern this row alone.
    m_host->statusTexts.clear();

    QPoint pos(400, 300);
    bool rightHeld = false;
    for (const Step &step : std::as_const(steps)) {
        switch (step.kind) {
        case Step::RightPress:
            QTest::mousePress(target, Qt::RightButton, {}, pos);
            rightHeld = true;
            break;
        case Step::Move: {
            // In steps of at most 10 pixels, as a hand moves.
            const QPoint end = pos + step.delta;
            // A move of -150 becomes 15 moves of 10 pixels, one of -99 becomes 9 moves of 11. The
            // lower bound of 1 keeps a move shorter than 10 pixels from dividing by zero.
            const int count = std::max(1, std::max(std::abs(step.delta.x()), std::abs(step.delta.y())) / 10);
            const QPoint start = pos;
            // Each point is worked out from the start, not from the point before, so rounding
            // can't add up and the last one lands exactly on end.
            for (int i = 1; i <= count; ++i)
                QTest::mouseMove(target, start + step.delta * i / count);
            pos = end;
            break;
        }
        case Step::LeftClick:
            QTest::mouseClick(target, Qt::LeftButton, {}, pos);
            break;
        case Step::Wheel: {
            // This event is built by hand, so it must itself say that the right button is down;
            // rightHeld supplies that.
            QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), step.delta,
                              rightHeld ? Qt::RightButton : Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(target, &event);
            break;
        }
        case Step::RightRelease:
            QTest::mouseRelease(target, Qt::RightButton, {}, pos);
            rightHeld = false;
            break;
        }
    }

    // Checked without waiting: the commands must have been posted while the events were being
    // delivered. The same check at the end catches one that comes late.
    QCOMPARE(m_host->postedCommands, commands);
    if (!statusShown.isEmpty()) {
        QVERIFY2(m_host->statusTexts.contains(statusShown), qPrintable(m_host->statusTexts.join(u'|')));
        QCOMPARE(m_host->statusTexts.last(), QString()); // cleared on release
    }
    if (menuShown) {
        // The menu opens only after the page has handled the click, hence the wait.
        BW_TRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 10000);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(shown.first().first().value<QMenu *>(), menu);
        QVERIFY(!menu->actions().isEmpty());
        // The engine's own entries speak Japanese too.
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts.append(action->text());
        QVERIFY2(texts.contains(LoadString(61101)), qPrintable(texts.join(u'|')));
        // Closed now so that no popup is open when syncInput clicks into the page.
        closePopups();
    }
    // Waits until the menu request has come and been turned down; otherwise the zero count of
    // shown menus could just mean it was still on its way.
    if (gesturesOff && !menuShown)
        BW_TRY_COMPARE_WITH_TIMEOUT(dropped.size(), 1, 10000);
    syncInput(frame); // everything sent above has reached the page
    QCOMPARE(bodyData(frame, u"ctx"_s).toInt(), pageContextMenus);
    QCOMPARE(shown.size(), menuShown ? 1 : 0);
    QCOMPARE(m_host->postedCommands, commands);
}

void tst_PageMouse::plainClickReplayedIntoWindowUnderPointer()
{
    // Two windows side by side; the right button goes down near the right
    // edge of the left one and comes up in the right one, too short a way
    // for a stroke: the right window's page gets the click.
    CWebFrame *left = openPage();
    QVERIFY(left);
    CWebFrame *right = openPage();
    QVERIFY(right);
    // Both windows get their final place before syncInput, so each page has taken input at the
    // size the test uses.
    left->setGeometry(0, 0, 450, 600);
    right->setGeometry(450, 0, 450, 600);
    syncInput(left);
    syncInput(right);
    QWidget *from = renderWidget(left);
    QWidget *to = right->view()->renderWidget();
    QSignalSpy shownRight(right->view()->pageMouseHandler(), &CPageMouseHandler::contextMenuShown);

    // With a widget 450 wide the press is at x 430, and 60 further is 490, which is 40 into the
    // right window. 60 pixels is too little for a stroke.
    const QPoint pressAt(from->width() - 20, 300);
    const QPoint releaseGlobal = from->mapToGlobal(pressAt) + QPoint(60, 0);
    // Without this the release might land elsewhere and the test would prove nothing about the
    // right window.
    QCOMPARE(QApplication::widgetAt(releaseGlobal), to);
    QTest::mousePress(from, Qt::RightButton, {}, pressAt);
    QTest::mouseMove(from, from->mapFromGlobal(releaseGlobal));
    // Qt keeps sending mouse events to the widget that took the press, so the release goes to the
    // left one, at a point beyond its edge.
    QTest::mouseRelease(from, Qt::RightButton, {}, from->mapFromGlobal(releaseGlobal));

    BW_TRY_COMPARE_WITH_TIMEOUT(shownRight.size(), 1, 10000);
    closePopups();
    // Both pages must have caught up before counting, or the left page's "0" could hide an event
    // still to come.
    syncInput(right);
    syncInput(left);
    QCOMPARE(bodyData(right, u"ctx"_s), u"1"_s);
    QCOMPARE(bodyData(left, u"ctx"_s), u"0"_s);
    QVERIFY(m_host->postedCommands.isEmpty());
}

void tst_PageMouse::doubleClickRunsMouseAction()
{
    CWebFrame *frame = openPage();
    QVERIFY(frame);
    syncInput(frame);
    QWidget *target = renderWidget(frame);

    QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(m_host->postedCommands.isEmpty()); // slot 0 empty

    m_commands->SetMouseAction(MouseActionPageDoubleClick, Cmd::Close);
    QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(300, 200));
    // One double click holds more than one press, yet exactly one command may come of it. The page
    // isn't reopened, so the new action has to apply to a window already open.
    QCOMPARE(m_host->postedCommands, QList<int>{Cmd::Close});
}

void tst_PageMouse::separatorsNeverDoubled()
{
    QMenu menu;
    menu.addSeparator();
    menu.addAction(u"a"_s);
    menu.addSeparator();
    menu.addSeparator();
    menu.addSeparator();
    menu.addAction(u"b"_s);
    menu.addSeparator();
    menu.addSeparator();
    // Runs of separators shrink to one, three between a and b and two at the end, while single
    // ones at the start and end stay.
    PageContextMenu::RemoveDoubledSeparators(&menu);
    QStringList shape;
    for (QAction *action : menu.actions())
        shape.append(action->isSeparator() ? u"-"_s : action->text());
    QCOMPARE(shape, (QStringList{u"-"_s, u"a"_s, u"-"_s, u"b"_s, u"-"_s}));
}

BW_ENGINE_TEST_MAIN(tst_PageMouse)
#include "tst_pagemouse.moc"
