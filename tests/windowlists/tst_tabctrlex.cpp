/*
 * Drives a tab control with real window events and checks its layout, its requests and what it
 * repaints. Fixture closes the loop: mouse input reaches the control, the control sends requests
 * through the model's request object, the fixture's connections apply them to the model, and the
 * control shows the new order or active tab. That loop runs synchronously, so the tests read the
 * result right after a press or move, while painting and some layout is waited for with the QTRY
 * macros. PaintRecorder and RecordingImages watch the drawing from outside. A test builds its own
 * Fixture and has to check its ok flag before anything else, since the later steps need an exposed
 * window.
 */
#include "tabctrlex.h"

#include "failonwarnings.h"
#include "tabcontextmenu.h"
#include "tabimagesource.h"

#include <QAction>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Records the area of every paint event the control gets.
class PaintRecorder : public QObject
{
public:
    // The widget does not own the recorder. Qt forgets an event filter that is destroyed, so a
    // recorder on the stack may go before the control does.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    // One entry per paint event, in order of arrival. Tests clear the list between steps or look
    // at the last entry, because earlier paints stay in it.
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The cast is valid only after the type check, as the filter sees all the events of the
        // widget.
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        // False passes the event on, so the control still paints; true would swallow it and leave
        // the control blank.
        return false;
    }
};

// Counts what would be drawn: which images at which points.
class RecordingImages : public CTabImageSource
{
public:
    // Nothing is drawn: the call is only noted, so a test can compare exact positions and indexes
    // without looking at pixels.
    void DrawImage(QPainter &, const QPoint &topLeft, int index, int overlay) const override
    {
        drawn.append({topLeft, index, overlay});
    }
    struct Drawn
    {
        QPoint topLeft;
        int index;
        int overlay;
    };
    // Mutable because DrawImage is const in the interface and yet has to append here.
    mutable QList<Drawn> drawn;
};

// A shown tab bar, 449 pixels wide, over a window list with windows named
// "A", "B", ...; the window manager's part (activate, move, the model's
// writer) is played by connections.
class Fixture
{
public:
    // The default width of 449 is one pixel short of three tabs of 150, so it gives two columns. A
    // width of 700 gives four columns (4 * 150 = 600) with free space to the right of them.
    explicit Fixture(int count, int width = 449)
        : control(&host)
    {
        control.SetModel(&model);
        // The host window stays put while the control changes its height.
        host.resize(1300, 700);
        control.resize(width, 24);
        for (int i = 0; i < count; ++i)
            Add(QString(QChar(u'A' + i)));
        // Sender and receiver live in one thread, so the slot runs inside the control's mouse
        // handler and the active tab has changed by the time mousePress returns. The control as
        // context object ends the connection with the control.
        QObject::connect(model.Requests(), &CWindowListRequests::activateRequested, &control,
                         [this](QObject *window) { model.SetActive(window); });
        // The flag is read at each request, not when connecting, so a test can refuse moves after
        // the fixture is built. A refused request is still emitted and still counted by a spy.
        QObject::connect(model.Requests(), &CWindowListRequests::moveRequested, &control,
                         [this](int from, int after) {
                             if (allowMoves)
                                 model.Move(from, after);
                         });
        host.show();
        ok = QTest::qWaitForWindowExposed(&host);
    }

    // The fixture owns the window and the model is handed a plain pointer. The returned pointer
    // stays valid while the vector grows, since only the owning pointers are relocated, not the
    // objects.
    QObject *Add(const QString &name)
    {
        auto window = std::make_unique<QObject>();
        window->setObjectName(name);
        model.Insert(window.get(), name, InsertPosition::Last);
        windows.push_back(std::move(window));
        return windows.back().get();
    }
    // Counts in order of creation, not in tab order: after a drag or a removal Window(0) is still
    // "A". Tests use this to follow a window while its tab index changes.
    QObject *Window(int i) const { return windows.at(size_t(i)).get(); }
    // Reads the order from the control rather than from the model, so it also proves that the
    // control followed the change. The windows must be alive, as their names are read without a
    // null check.
    QString Order() const
    {
        QString order;
        for (int i = 0; i < control.Count(); ++i)
            order += control.WindowAt(i)->objectName();
        return order;
    }
    // A point on a tab's text, away from its icon.
    QPoint TextPoint(int index) const { return control.TabRect(index).center(); }
    // The icon sits lower in an inactive tab than in the active one, so the point is 8 pixels down
    // for the active tab and 10 for the others. It depends on the active index at the time of the
    // call.
    QPoint IconPoint(int index) const
    {
        return control.TabRect(index).topLeft() + QPoint(8, index == control.ActiveIndex() ? 8 : 10);
    }
    // The control sits at the host's origin: control and window points agree.
    QWindow *Handle() { return host.windowHandle(); }

    CWindowListModel model;
    // Declared before the control, so the control is destroyed first and takes itself off its
    // parent; the other way round the host would delete a member it did not allocate. The model
    // comes before both and outlives them.
    QWidget host;
    CTabCtrlEx control;
    std::vector<std::unique_ptr<QObject>> windows;
    bool allowMoves = true;
    // A failed QVERIFY in the constructor would leave only the constructor and let the test run
    // on, so the result is kept here for the test to check.
    bool ok = false;
};

// Returns the visible menu or null. A closed menu may still be a child of the control, so finding
// one by name is not enough. The object name has to match the one the menu is given.
QMenu *OpenMenu(QWidget *control)
{
    const auto menus = control->findChildren<QMenu *>(u"TabContextMenu"_s);
    for (QMenu *menu : menus) {
        if (menu->isVisible())
            return menu;
    }
    return nullptr;
}

// A separator reads as "-", so the list has the same length and positions as the menu's actions
// and an index in one is valid in the other.
QStringList MenuTexts(const QMenu *menu)
{
    QStringList texts;
    const auto actions = menu->actions();
    for (const QAction *action : actions)
        texts.append(action->isSeparator() ? u"-"_s : action->text());
    return texts;
}

} // namespace

// Qt Test runs the private slots in turn. A slot whose name ends in _data fills a table, and the
// slot of the same name without the ending then runs once per row.
class tst_TabCtrlEx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each of its data rows. The tooltip belongs to the whole
    // application, so one left over from an earlier row would upset the visibility checks.
    void init()
    {
        FailOnWarnings();
        QToolTip::hideText();
    }
    void bandHeightFollowsTabsAndWidth();
    void alwaysShowKeepsOneRow();
    void labelsOfATallFontAreWhole_data();
    void labelsOfATallFontAreWhole();
    void hitTestOnTheControl_data();
    void hitTestOnTheControl();
    void dragReorders_data();
    void dragReorders();
    void refusedMoveKeepsTheDraggedTab();
    void removingTheDraggedTabEndsTheDrag();
    void iconClickAsksForTheIconAction();
    void doubleClick_data();
    void doubleClick();
    void contextMenuOnATab();
    void contextMenuBesideTheTabs();
    void rightReleaseOnAnotherTabOpensNoMenu();
    void contextMenuCommandState();
    void titleChangeRepaintsOnlyThatTab();
    void sameTitleRepaintsNothing();
    void iconAndOverlayDrawn();
    void hotTabFollowsTheMouse();
    void toolTipShowsTheFullTitle_data();
    void toolTipShowsTheFullTitle();
    void removeBeforeActiveShiftsActive();
};

// Follows rows = tabs divided by columns, rounded up, with columns = width divided by tab width
// and at least one. Row heights are taken from the control, so the numbers hold for any desktop
// font.
void tst_TabCtrlEx::bandHeightFollowsTabsAndWidth()
{
    Fixture f(4);
    QVERIFY(f.ok);
    // Rows of 24 pixels, or as tall as the font's lines need.
    const int row = f.control.TabRect(0).height();
    QVERIFY(row >= CTabGeometry::MinRowHeight);
    QCOMPARE(f.control.Columns(), 2);
    QCOMPARE(f.control.height(), 2 * row);

    // Created after the first four tabs, so it counts only the height changes from here on.
    QSignalSpy heights(&f.control, &CTabCtrlEx::bandHeightChanged);
    // Five tabs in two columns need three rows. Index 4 is row 4 / 2 = 2, column 0, hence the
    // point (0, 2 * row) below.
    f.Add(u"E"_s);
    QCOMPARE(f.control.BandHeight(), 3 * row);
    QCOMPARE(f.control.height(), 3 * row);
    QCOMPARE(f.control.TabRect(4).topLeft(), QPoint(0, 2 * row));
    QCOMPARE(heights.count(), 1);
    QCOMPARE(heights.at(0).at(0).toInt(), 3 * row);

    // A sixth tab fits in row 3: the height is not announced again.
    f.Add(u"F"_s);
    QCOMPARE(heights.count(), 1);

    // Wider control: three columns, two rows.
    f.control.resize(450, f.control.height());
    // Waits for the columns before the height is compared, so the test does not depend on the
    // layout being redone within resize itself.
    QTRY_COMPARE(f.control.Columns(), 3);
    QCOMPARE(f.control.height(), 2 * row);

    // Narrower than one tab: one column.
    f.control.resize(100, f.control.height());
    QTRY_COMPARE(f.control.Columns(), 1);
    QCOMPARE(f.control.height(), 6 * row);

    f.control.resize(449, f.control.height());
    // 449 / 100 gives four columns, and six tabs in four columns need two rows.
    f.control.SetTabWidth(100);
    QTRY_COMPARE(f.control.Columns(), 4);
    QCOMPARE(f.control.height(), 2 * row);
    // Out of range reads as the default width.
    f.control.SetTabWidth(20);
    QCOMPARE(f.control.TabWidth(), 150);

    // Window(i) counts by creation, so the loop reaches all six although the tab indexes shift
    // with each removal.
    for (int i = 0; i < 6; ++i)
        f.model.Remove(f.Window(i));
    QCOMPARE(f.control.Count(), 0);
    QCOMPARE(f.control.height(), 0);
}

// An empty control has no height unless it is told to stay visible; then it keeps one row with or
// without tabs, and adding or removing the only tab does not make the window jump.
void tst_TabCtrlEx::alwaysShowKeepsOneRow()
{
    Fixture f(0);
    QVERIFY(f.ok);
    QCOMPARE(f.control.BandHeight(), 0);
    // The row height can be asked for without any tab, which gives the expected value before the
    // control has a height of its own.
    const int row = f.control.TabRect(0).height();
    QVERIFY(row >= CTabGeometry::MinRowHeight);
    f.control.SetAlwaysShow(true);
    QCOMPARE(f.control.BandHeight(), row);
    QCOMPARE(f.control.height(), row);
    QObject *a = f.Add(u"A"_s);
    QCOMPARE(f.control.height(), row);
    f.model.Remove(a);
    QCOMPARE(f.control.height(), row);
    f.control.SetAlwaysShow(false);
    QCOMPARE(f.control.height(), 0);
}

// Five tabs in two columns of 150 pixels, the first one active. With rows of 24 pixels, (149, 71)
// is the last pixel of row 2, column 0, so index 2 * 2 + 0 = 4. The point (200, 60) lies in row 2,
// column 1, which would be index 5, one past the last tab.
void tst_TabCtrlEx::hitTestOnTheControl_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("onIcon");
    QTest::newRow("first tab") << QPoint(100, 12) << 0 << false;
    // The next three rows fix the icon's offset: 4 pixels down hits the icon of the active tab but
    // misses that of an inactive one, which is hit at 6. The x of 153 is 3 pixels into the second
    // tab.
    QTest::newRow("active icon") << QPoint(3, 4) << 0 << true;
    QTest::newRow("inactive icon") << QPoint(153, 6) << 1 << true;
    QTest::newRow("inactive icon is lower") << QPoint(153, 4) << 1 << false;
    QTest::newRow("fifth tab") << QPoint(149, 71) << 4 << false;
    QTest::newRow("space right of the columns") << QPoint(300, 10) << -1 << false;
    QTest::newRow("after the last tab") << QPoint(200, 60) << -1 << false;
}

void tst_TabCtrlEx::hitTestOnTheControl()
{
    QFETCH(QPoint, point);
    Fixture f(5);
    QVERIFY(f.ok);
    QCOMPARE(f.control.ActiveIndex(), 0);
    bool onIcon = false;
    QTEST(f.control.HitTest(point, &onIcon), "index");
    QTEST(onIcon, "onIcon");
}

// The column "after" is the tab behind which the dragged one shall go, counted before the move,
// with -1 for the front. Dragging right it equals the target (0 onto 2 gives 2); dragging left it
// is one less (3 onto 1 gives 0). Either way the tab ends up at "onto".
void tst_TabCtrlEx::dragReorders_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("order");

    QTest::newRow("third onto the first") << 2 << 0 << -1 << u"CABD"_s;
    QTest::newRow("first onto the third") << 0 << 2 << 2 << u"BCAD"_s;
    QTest::newRow("second onto the fourth") << 1 << 3 << 3 << u"ACDB"_s;
    QTest::newRow("fourth onto the second") << 3 << 1 << 0 << u"ADBC"_s;
}

void tst_TabCtrlEx::dragReorders()
{
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(int, after);
    Fixture f(4, 700); // one row
    QVERIFY(f.ok);
    // Kept as a pointer, because the tab index of this window changes during the drag.
    QObject *dragged = f.Window(from);
    QSignalSpy activations(f.model.Requests(), &CWindowListRequests::activateRequested);
    QSignalSpy moves(f.model.Requests(), &CWindowListRequests::moveRequested);

    // The press both activates the tab and starts the drag. The request is sent even for the first
    // tab, which is active already, so the count is one in every data row.
    QTest::mousePress(f.Handle(), Qt::LeftButton, {}, f.TextPoint(from));
    QCOMPARE(activations.count(), 1);
    QCOMPARE(activations.at(0).at(0).value<QObject *>(), dragged);
    // One jump straight to the target: the tabs skipped on the way get no mouse event and so cause
    // no request.
    QTest::mouseMove(f.Handle(), f.TextPoint(onto));
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.at(0).at(0).toInt(), from);
    QCOMPARE(moves.at(0).at(1).toInt(), after);
    QTEST(f.Order(), "order");
    // The moved tab stays the active one.
    QCOMPARE(f.control.ActiveIndex(), onto);
    QCOMPARE(f.control.WindowAt(onto), dragged);

    // Moving within the tab it now stands on asks for nothing more.
    QTest::mouseMove(f.Handle(), f.TextPoint(onto) + QPoint(5, 0));
    QCOMPARE(moves.count(), 1);
    QTest::mouseRelease(f.Handle(), Qt::LeftButton, {}, f.TextPoint(onto));
    // After the release the mouse only hovers.
    QTest::mouseMove(f.Handle(), f.TextPoint(from == 0 ? 3 : 0));
    QCOMPARE(moves.count(), 1);
}

// The drag is bound to the window, not to the tab last hovered. With the order unchanged, the
// second request must again start from index 0 and not from tab 1, over which the mouse was
// before.
void tst_TabCtrlEx::refusedMoveKeepsTheDraggedTab()
{
    Fixture f(4, 700);
    QVERIFY(f.ok);
    f.allowMoves = false;
    QSignalSpy moves(f.model.Requests(), &CWindowListRequests::moveRequested);
    QTest::mousePress(f.Handle(), Qt::LeftButton, {}, f.TextPoint(0));
    QTest::mouseMove(f.Handle(), f.TextPoint(1));
    QTest::mouseMove(f.Handle(), f.TextPoint(2));
    QCOMPARE(moves.count(), 2);
    // Still the first tab asks, each time from its own place.
    QCOMPARE(moves.at(1).at(0).toInt(), 0);
    QCOMPARE(moves.at(1).at(1).toInt(), 2);
    QCOMPARE(f.Order(), u"ABCD"_s);
    QTest::mouseRelease(f.Handle(), Qt::LeftButton, {}, f.TextPoint(2));
}

// The model can lose a row while the button is down. The later mouse moves cross tabs that still
// exist, and they must not drag a neighbour that slid into the freed index.
void tst_TabCtrlEx::removingTheDraggedTabEndsTheDrag()
{
    Fixture f(4, 700);
    QVERIFY(f.ok);
    QSignalSpy moves(f.model.Requests(), &CWindowListRequests::moveRequested);
    QTest::mousePress(f.Handle(), Qt::LeftButton, {}, f.TextPoint(1));
    // Only the row goes; the fixture keeps the QObject alive. The drag therefore has to end on the
    // removal of the row and cannot wait for the window to be destroyed.
    f.model.Remove(f.Window(1));
    QTest::mouseMove(f.Handle(), f.TextPoint(0));
    QTest::mouseMove(f.Handle(), f.TextPoint(2));
    QCOMPARE(moves.count(), 0);
    QTest::mouseRelease(f.Handle(), Qt::LeftButton, {}, f.TextPoint(2));
}

// An icon press is a request of its own and does not activate the tab. The receiver removes the
// row while the control is still inside its mouse handler, so the handler must cope with a tab
// that is gone when the signal returns.
void tst_TabCtrlEx::iconClickAsksForTheIconAction()
{
    Fixture f(3, 700);
    QVERIFY(f.ok);
    QSignalSpy activations(f.model.Requests(), &CWindowListRequests::activateRequested);
    QSignalSpy actions(f.model.Requests(), &CWindowListRequests::mouseActionRequested);
    // The receiver closes the window, as with "閉じる" in the icon slot.
    QObject::connect(f.model.Requests(), &CWindowListRequests::mouseActionRequested, &f.control,
                     [&f](int, QObject *window) { f.model.Remove(window); });
    QObject *b = f.Window(1);

    QTest::mousePress(f.Handle(), Qt::LeftButton, {}, f.IconPoint(1));
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.at(0).at(0).toInt(), int(MouseActionTabIcon));
    QCOMPARE(actions.at(0).at(1).value<QObject *>(), b);
    // Not activated first.
    QCOMPARE(activations.count(), 0);
    QCOMPARE(f.Order(), u"AC"_s);
    QCOMPARE(f.control.ActiveIndex(), 0);
    // The release arrives when the pressed tab no longer exists and "C" stands in its place.
    QTest::mouseRelease(f.Handle(), Qt::LeftButton, {}, f.IconPoint(1));
}

void tst_TabCtrlEx::doubleClick_data()
{
    QTest::addColumn<bool>("onIcon");
    QTest::newRow("on the text: double-click slot") << false;
    QTest::newRow("on the icon: activate") << true;
}

// QTest::mouseDClick sends a whole click before the double-click, so both paths see two requests:
// on the text an activation and then the action, on the icon the action and then an activation.
void tst_TabCtrlEx::doubleClick()
{
    QFETCH(bool, onIcon);
    Fixture f(3, 700);
    QVERIFY(f.ok);
    QSignalSpy activations(f.model.Requests(), &CWindowListRequests::activateRequested);
    QSignalSpy actions(f.model.Requests(), &CWindowListRequests::mouseActionRequested);
    const QPoint point = onIcon ? f.IconPoint(2) : f.TextPoint(2);

    QTest::mouseDClick(f.Handle(), Qt::LeftButton, {}, point);
    QObject *c = f.Window(2);
    if (onIcon) {
        // First press: the icon action; the double-click: activation only.
        QCOMPARE(actions.count(), 1);
        QCOMPARE(actions.at(0).at(0).toInt(), int(MouseActionTabIcon));
        QCOMPARE(activations.count(), 1);
        QCOMPARE(activations.at(0).at(0).value<QObject *>(), c);
    } else {
        // First press activates; the second press is part of the double-click.
        QCOMPARE(activations.count(), 1);
        QCOMPARE(actions.count(), 1);
        QCOMPARE(actions.at(0).at(0).toInt(), int(MouseActionTabDoubleClick));
        QCOMPARE(actions.at(0).at(1).value<QObject *>(), c);
    }
}

// The right press activates the tab and the release opens the menu. The release returns with the
// menu still open, so the test can read it and trigger its actions directly.
void tst_TabCtrlEx::contextMenuOnATab()
{
    Fixture f(3, 700);
    QVERIFY(f.ok);
    QSignalSpy activations(f.model.Requests(), &CWindowListRequests::activateRequested);
    QSignalSpy commands(f.model.Requests(), &CWindowListRequests::contextMenuCommand);

    QTest::mousePress(f.Handle(), Qt::RightButton, {}, f.TextPoint(1));
    QCOMPARE(activations.count(), 1);
    QCOMPARE(f.control.ActiveIndex(), 1);
    QTest::mouseRelease(f.Handle(), Qt::RightButton, {}, f.TextPoint(1));
    QMenu *menu = OpenMenu(&f.control);
    QVERIFY(menu);
    // Thirteen commands and four separators. The order counts: the command numbers below are
    // compared position by position, with the separators left out.
    const QStringList expected = {
        u"閉じる(&C)"_s,
        u"すべて閉じる(&A)"_s,
        u"アクティブ以外をすべて閉じる(&E)"_s,
        u"これより左をすべて閉じる(&P)"_s,
        u"これより右をすべて閉じる(&N)"_s,
        u"-"_s,
        u"アクティブを最背面に配置(&Z)"_s,
        u"-"_s,
        u"名前を付けて保存(&S)..."_s,
        u"お気に入りに追加(&F)..."_s,
        u"-"_s,
        u"タイトルをクリップボードにコピー(&T)"_s,
        u"URLをクリップボードにコピー(&U)"_s,
        u"タイトルとURLをクリップボードにコピー(&W)"_s,
        u"-"_s,
        u"ページロック(&L)"_s,
        u"自動更新を有効にする(&R)"_s,
    };
    QCOMPARE(MenuTexts(menu), expected);
    // The number each action carries as its data, which is also what the contextMenuCommand signal
    // reports.
    const QList<int> expectedCommands = {32885, 32886, 32887, 32898, 32899, 32888, 32778, 32851,
                                         32794, 32795, 32796, 32874, 32875};
    QList<int> menuCommands;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            menuCommands.append(action->data().toInt());
    }
    QCOMPARE(menuCommands, expectedCommands);

    // "これより右をすべて閉じる" chosen.
    menu->actions().at(4)->trigger();
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0).at(0).toInt(), 32899);
    QCOMPARE(commands.at(0).at(1).value<QObject *>(), f.Window(1));
    menu->close();
}

void tst_TabCtrlEx::contextMenuBesideTheTabs()
{
    Fixture f(3, 700);
    QVERIFY(f.ok);
    QSignalSpy activations(f.model.Requests(), &CWindowListRequests::activateRequested);
    QSignalSpy commands(f.model.Requests(), &CWindowListRequests::contextMenuCommand);
    // Three tabs of 150 pixels end at 450, so x = 650 is inside the control but on no tab.
    const QPoint beside(650, 12);
    QTest::mousePress(f.Handle(), Qt::RightButton, {}, beside);
    QTest::mouseRelease(f.Handle(), Qt::RightButton, {}, beside);
    QCOMPARE(activations.count(), 0);
    QMenu *menu = OpenMenu(&f.control);
    QVERIFY(menu);
    QCOMPARE(MenuTexts(menu), QStringList{u"すべて閉じる(&A)"_s});
    menu->actions().at(0)->trigger();
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0).at(0).toInt(), 32886);
    // No tab was clicked, so the request carries a null window; a receiver has to accept that for
    // this command.
    QCOMPARE(commands.at(0).at(1).value<QObject *>(), nullptr);
    menu->close();

    // Without tabs no menu at all.
    for (int i = 0; i < 3; ++i)
        f.model.Remove(f.Window(i));
    // Without tabs the control would have no height and the click would land on the host instead.
    // Keeping one row makes sure that the control itself is asked and declines.
    f.control.SetAlwaysShow(true);
    QTest::mousePress(f.Handle(), Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseRelease(f.Handle(), Qt::RightButton, {}, QPoint(10, 10));
    QVERIFY(!OpenMenu(&f.control));
}

// Press and release must be on the same tab for the menu. Moving with the right button held does
// not drag either, so the order is still ABC.
void tst_TabCtrlEx::rightReleaseOnAnotherTabOpensNoMenu()
{
    Fixture f(3, 700);
    QVERIFY(f.ok);
    QSignalSpy activations(f.model.Requests(), &CWindowListRequests::activateRequested);
    QTest::mousePress(f.Handle(), Qt::RightButton, {}, f.TextPoint(2));
    QTest::mouseMove(f.Handle(), f.TextPoint(1));
    QTest::mouseRelease(f.Handle(), Qt::RightButton, {}, f.TextPoint(1));
    QVERIFY(!OpenMenu(&f.control));
    // The first tab's window was activated all the same.
    QCOMPARE(activations.count(), 1);
    QCOMPARE(activations.at(0).at(0).value<QObject *>(), f.Window(2));
    QCOMPARE(f.Order(), u"ABC"_s);
}

// The provider is asked for each of the 13 commands, and its answer goes into the menu's actions.
// Command 32898 is reported as disabled and checked to show that a check on an action that is not
// checkable has no effect; 32875 is checkable but stays unchecked.
void tst_TabCtrlEx::contextMenuCommandState()
{
    Fixture f(2, 700);
    QVERIFY(f.ok);
    QList<int> asked;
    f.control.SetCommandStateProvider([&asked](int command) {
        asked.append(command);
        CTabCtrlEx::CommandState state;
        state.enabled = command != 32898;
        state.checked = command == 32874 || command == 32898;
        return state;
    });
    QTest::mousePress(f.Handle(), Qt::RightButton, {}, f.TextPoint(0));
    QTest::mouseRelease(f.Handle(), Qt::RightButton, {}, f.TextPoint(0));
    QMenu *menu = OpenMenu(&f.control);
    QVERIFY(menu);
    QCOMPARE(asked.size(), 13);
    for (const QAction *action : menu->actions()) {
        const int command = action->data().toInt();
        if (action->isSeparator())
            continue;
        QCOMPARE(action->isEnabled(), command != 32898);
        QCOMPARE(action->isCheckable(), command == 32874 || command == 32875);
        // Only checkable items show a check.
        QCOMPARE(action->isChecked(), command == 32874);
    }
    menu->close();
}

// 1200 pixels hold 8 columns, so 200 tabs take 25 rows. Tab 117 is row 14, column 5 (14 * 8 + 5),
// well inside the host window, so its whole rectangle can be painted.
void tst_TabCtrlEx::titleChangeRepaintsOnlyThatTab()
{
    Fixture f(200, 1200);
    QVERIFY(f.ok);
    PaintRecorder paints(&f.control);
    // The layout must have settled before the title changes, because any further paint would be
    // counted as well.
    QTRY_VERIFY(f.control.height() == 25 * f.control.TabRect(0).height());

    f.model.SetTitle(f.Window(117), u"A new title"_s);
    // Exactly one paint event, covering one tab's rectangle: a repaint of the whole control would
    // fail on the region, a second one on the count.
    QTRY_COMPARE(paints.regions.size(), 1);
    QCOMPARE(paints.regions.at(0), QRegion(f.control.TabRect(117)));
    QCOMPARE(f.model.At(117).title, u"A new title"_s);
}

// Qt merges pending updates into one paint event. Had the two unchanged calls asked for a repaint,
// the region would also hold tab 3 or 4, so the real change at the end exposes them.
void tst_TabCtrlEx::sameTitleRepaintsNothing()
{
    Fixture f(6, 449);
    QVERIFY(f.ok);
    PaintRecorder paints(&f.control);
    f.model.SetTitle(f.Window(3), u"D"_s);      // unchanged
    // This changes nothing only as long as 7 is the icon a new row starts with.
    f.model.SetIcon(f.Window(4), 7, false, 0); // unchanged
    f.model.SetTitle(f.Window(0), u"changed"_s);
    // One paint for the first tab: no update was pending for the others.
    QTRY_COMPARE(paints.regions.size(), 1);
    QCOMPARE(paints.regions.at(0), QRegion(f.control.TabRect(0)));
}

void tst_TabCtrlEx::iconAndOverlayDrawn()
{
    Fixture f(3, 700);
    QVERIFY(f.ok);
    RecordingImages images;
    f.control.SetImageSource(&images);
    PaintRecorder paints(&f.control);
    // Both icons are set before the event loop runs again, so a paint left to the loop sees both
    // changes. Locked and an interval of 30 give overlay 1 + 2 = 3.
    f.model.SetIcon(f.Window(1), 25, true, 30);
    f.model.SetIcon(f.Window(2), -1, false, 0);
    QTRY_VERIFY(!images.drawn.isEmpty());
    QTRY_VERIFY(!paints.regions.isEmpty());
    // Tab 1 (inactive) has its icon at 3 in and 7 down, with both overlays;
    // tab 2 draws no icon.
    bool sawTab1 = false;
    for (const auto &drawn : images.drawn) {
        // An icon of -1 means none and must not be passed on to the image source.
        QVERIFY(drawn.index >= 0);
        if (drawn.topLeft == f.control.TabRect(1).topLeft() + QPoint(3, 7)) {
            sawTab1 = true;
            QCOMPARE(drawn.index, 25);
            QCOMPARE(drawn.overlay, 3);
        }
        QVERIFY(!f.control.TabRect(2).contains(drawn.topLeft));
    }
    QVERIFY(sawTab1);
    // The image source is a local declared after the fixture and is destroyed before it, so the
    // control has to let go of it first.
    f.control.SetImageSource(nullptr);
}

// Checks both the hot index and the area repainted for it. A change repaints the old and the new
// hot tab together, except that the active tab looks the same hot or not and is left out.
void tst_TabCtrlEx::hotTabFollowsTheMouse()
{
    Fixture f(3, 700);
    QVERIFY(f.ok);
    PaintRecorder paints(&f.control);
    QTest::mouseMove(f.Handle(), f.TextPoint(1));
    QCOMPARE(f.control.HotIndex(), 1);
    QTRY_VERIFY(!paints.regions.isEmpty());
    // The last paint is compared, since an earlier one may still arrive after the window was
    // shown.
    QCOMPARE(paints.regions.last(), QRegion(f.control.TabRect(1)));

    paints.regions.clear();
    QTest::mouseMove(f.Handle(), f.TextPoint(2));
    QCOMPARE(f.control.HotIndex(), 2);
    QTRY_VERIFY(!paints.regions.isEmpty());
    QCOMPARE(paints.regions.last(), QRegion(f.control.TabRect(1)) + QRegion(f.control.TabRect(2)));

    // Over the active tab: only the old hot tab changes.
    paints.regions.clear();
    QTest::mouseMove(f.Handle(), f.TextPoint(0));
    QCOMPARE(f.control.HotIndex(), 0);
    QTRY_VERIFY(!paints.regions.isEmpty());
    QCOMPARE(paints.regions.last(), QRegion(f.control.TabRect(2)));

    QTest::mouseMove(f.Handle(), f.TextPoint(1));
    // Sent by hand, so the result does not depend on moving a real pointer out of the window.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&f.control, &leave);
    QCOMPARE(f.control.HotIndex(), -1);
}

// Qt shows a tooltip as rich text when it looks like markup. A plain title is passed unchanged;
// one with tags has to be escaped and wrapped so that the user reads the tags as typed.
void tst_TabCtrlEx::toolTipShowsTheFullTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    const QString longTitle = u"とても長いタイトルのページ "_s.repeated(8);
    QTest::newRow("long title in full") << longTitle << longTitle;
    QTest::newRow("markup stays text") << u"<b>bold</b> & co"_s
                                       << u"<p style='white-space:pre'>&lt;b&gt;bold&lt;/b&gt; &amp; co</p>"_s;
}

void tst_TabCtrlEx::toolTipShowsTheFullTitle()
{
    QFETCH(QString, title);
    Fixture f(2, 700);
    QVERIFY(f.ok);
    f.model.SetTitle(f.Window(1), title);
    const QPoint point = f.TextPoint(1);
    // Sending the help event directly skips the hover delay. It carries the point twice, in the
    // control's own coordinates and in global ones.
    QHelpEvent help(QEvent::ToolTip, point, f.control.mapToGlobal(point));
    QCoreApplication::sendEvent(&f.control, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QTEST(QToolTip::text(), "shown");

    // Beside the tabs: no tooltip.
    QHelpEvent beside(QEvent::ToolTip, QPoint(650, 10), f.control.mapToGlobal(QPoint(650, 10)));
    QCoreApplication::sendEvent(&f.control, &beside);
    // The tooltip was visible just before, so this shows that the control hides it. The wait
    // allows for a tooltip that does not vanish at once.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// The active index follows the window: with "C" active at 2, removing "A" leaves it active at 1.
// Calls with an object that has no tab change neither the count nor the active index.
void tst_TabCtrlEx::removeBeforeActiveShiftsActive()
{
    Fixture f(4, 700);
    QVERIFY(f.ok);
    f.model.SetActive(f.Window(2));
    f.model.Remove(f.Window(0));
    QCOMPARE(f.control.ActiveIndex(), 1);
    QCOMPARE(f.control.WindowAt(1), f.Window(2));
    QObject stranger;
    f.model.Remove(&stranger);
    f.model.SetActive(&stranger);
    QCOMPARE(f.control.Count(), 3);
    QCOMPARE(f.control.ActiveIndex(), 1);
}

namespace {

// The lowest row holding ink (a dark pixel) in the columns from left to
// right and the rows from top to bottom (both inclusive); -1 when none.
int LowestInk(const QImage &image, int left, int right, int top, int bottom)
{
    // Scanning upwards makes the first dark pixel found the answer. The bounds are clamped to the
    // image, so a caller may pass an area that reaches beyond it.
    for (int y = std::min(bottom, image.height() - 1); y >= std::max(0, top); --y) {
        for (int x = std::max(0, left); x <= std::min(right, image.width() - 1); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return y;
        }
    }
    return -1;
}

} // namespace

// Every title holds letters that reach below the baseline, as these are the first to lose ink when
// a row is too low.
void tst_TabCtrlEx::labelsOfATallFontAreWhole_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("title");
    QTest::newRow("11 px") << 11 << u"gjpq"_s;
    QTest::newRow("16 px") << 16 << u"gjpq"_s;
    QTest::newRow("22 px") << 22 << u"gjpq"_s;
    QTest::newRow("30 px") << 30 << u"gjpq"_s;
    // Japanese comes from a fallback font with a taller line than the
    // desktop font's own: the whole line must fit, descenders included.
    QTest::newRow("Japanese, 12 px") << 12 << u"テストページ gjpq"_s;
    QTest::newRow("Japanese, 20 px") << 20 << u"テストページ gjpq"_s;
}

// The rows are as tall as the font needs: the descenders of a label ("g",
// "j", "p") are drawn in full, not cut off by the tab's bottom edge, as they
// were with the tall CJK fonts of Linux desktops.
void tst_TabCtrlEx::labelsOfATallFontAreWhole()
{
    QFETCH(int, pixelSize);
    QFETCH(QString, title);
    Fixture f(0);
    QVERIFY(f.ok);
    QFont font = f.control.font();
    font.setPixelSize(pixelSize);
    f.control.setFont(font);
    // With a control 449 pixels wide this also gives a single column, so the second tab lies in
    // the second row.
    f.control.SetTabWidth(400); // wide enough for the whole label: nothing is elided
    QObject first;
    QObject second;
    f.model.Insert(&first, title, InsertPosition::Last);
    f.model.Insert(&second, title, InsertPosition::Last);
    f.model.SetActive(&first);
    QTRY_COMPARE(f.control.height(), f.control.BandHeight());

    // The same label drawn without any bound: where its ink ends.
    const QFontMetrics metrics(font);
    // Three lines tall, so that even a fallback font with a taller line than the metrics tell is
    // not cut off in the reference.
    QImage reference(400, metrics.height() * 3, QImage::Format_ARGB32);
    reference.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, reference.width(), reference.height()), Qt::AlignLeft | Qt::AlignTop, title);
    }
    // The text starts at y = 0, so this row number is also the distance from the top of the label
    // to its lowest ink.
    const int inkBottom = LowestInk(reference, 0, reference.width() - 1, 0, reference.height() - 1);
    // Guards against a font that draws nothing: -1 would be no reference to compare with.
    QVERIFY(inkBottom > 0);

    const QRect tab = f.control.TabRect(1); // inactive: its label starts 8 pixels down
    QVERIFY(tab.bottom() < f.control.height());
    const QImage shot = f.control.grab().toImage();
    // The search begins where the label starts and leaves out 4 pixels at each side and the tab's
    // last row, so dark pixels there do not count as ink of the label.
    const int drawnBottom = LowestInk(shot, tab.left() + 4, tab.right() - 4, tab.top() + 8, tab.bottom() - 1);
    // If the reference ink ends at row 15, the tab's must end 8 + 15 = 23 rows below its top. A
    // label that is cut off ends higher and fails.
    QCOMPARE(drawnBottom, tab.top() + 8 + inkBottom);
    QVERIFY(f.control.BandHeight() >= std::max(24, 8 + metrics.height() + 1));
}

// Creates a QApplication, which widgets need. The moc output is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_TabCtrlEx)
#include "tst_tabctrlex.moc"
