// The window list model: the order operations with their active row, what
// each operation tells the views (Qt's model tester checks every signal
// against the rows), the roles, and the order queries.

#include "windowlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

// The table columns of Qt Test store their values by meta type, so the enum has to be one to be
// used in addColumn and QFETCH.
Q_DECLARE_METATYPE(InsertPosition)

using namespace Qt::StringLiterals;

namespace {

// Windows named "A", "B", ... so that an order reads as a string.
class Windows
{
public:
    // Owns the windows; the model under test gets only plain pointers to them.
    explicit Windows(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto window = std::make_unique<QObject>();
            window->setObjectName(QString(QChar(u'A' + i)));
            m_windows.push_back(std::move(window));
        }
    }
    // Null for a window that was destroyed. The slots do not move up, so the other indexes keep
    // their meaning.
    QObject *operator[](int i) const { return m_windows.at(size_t(i)).get(); }
    void destroy(int i) { m_windows.at(size_t(i)).reset(); }

private:
    std::vector<std::unique_ptr<QObject>> m_windows;
};

// Reads the order through the model. A row whose window was destroyed shows as "-" and still
// counts as a row.
QString Order(const CWindowListModel &list)
{
    QString order;
    for (int i = 0; i < list.Count(); ++i)
        order += list.WindowAt(i) ? list.WindowAt(i)->objectName() : QStringLiteral("-");
    return order;
}

// Appends in order, so row i holds windows[i] and its title equals the object name. Into an empty
// list this leaves row 0 active, which is why tests that need another active row set it
// afterwards.
void Fill(CWindowListModel &list, const Windows &windows, int count)
{
    for (int i = 0; i < count; ++i)
        list.Insert(windows[i], windows[i]->objectName(), InsertPosition::Last);
}

// A model with Qt's tester watching every change it reports.
struct TestedModel
{
    CWindowListModel list;
    // Must come after the list: it is built on a finished model and destroyed before it. In this
    // mode a signal that does not fit the rows fails the running test.
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// The rows' ActiveRole, as a string of 0 and 1.
QString ActiveRoles(const CWindowListModel &list)
{
    // Goes through data(), as a view would, and not through ActiveIndex(), so the two can be
    // checked against each other. Without an active row there is no "1", and indexOf gives the
    // same -1 that ActiveIndex() does.
    QString flags;
    for (int i = 0; i < list.Count(); ++i)
        flags += list.index(i).data(CWindowListModel::ActiveRole).toBool() ? u'1' : u'0';
    return flags;
}

} // namespace

class tst_WindowListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertPosition_data();
    void insertPosition();
    void firstTabBecomesActive();
    void remove_data();
    void remove();
    void titleChangesOnlyWhenDifferent();
    void overlayFromLockAndReload_data();
    void overlayFromLockAndReload();
    void move_data();
    void move();
    void destroyedWindowIsNoLongerFound();
    void activeRowIsReported_data();
    void activeRowIsReported();
    void changesNameTheirRoles();
    void roles();
    void orderQueries();
    void orderQueriesWithFewWindows();
};

// The active window stays the same; only its index moves, by one, when X lands at or before it.
// With B active at 1, "before" puts X at 1 and B at 2, while "after" puts X at 2 and leaves B at
// 1.
void tst_WindowListModel::insertPosition_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<InsertPosition>("position");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("newActive");

    // ABC with the given active tab; the new window is X.
    QTest::newRow("after the active") << 1 << InsertPosition::AfterActive << u"ABXC"_s << 1;
    QTest::newRow("after the last active") << 2 << InsertPosition::AfterActive << u"ABCX"_s << 2;
    QTest::newRow("before the active") << 1 << InsertPosition::BeforeActive << u"AXBC"_s << 2;
    QTest::newRow("before the first active: front") << 0 << InsertPosition::BeforeActive << u"XABC"_s << 1;
    QTest::newRow("last") << 0 << InsertPosition::Last << u"ABCX"_s << 0;
    QTest::newRow("first") << 2 << InsertPosition::First << u"XABC"_s << 3;
}

void tst_WindowListModel::insertPosition()
{
    QFETCH(int, active);
    QFETCH(InsertPosition, position);
    Windows windows(3);
    QObject x;
    x.setObjectName(u"X"_s);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 3);
    list.SetActive(windows[active]);
    QCOMPARE(list.ActiveIndex(), active);

    // The returned index must be the row where the window is found afterwards. The new row starts
    // with the creating icon, no state bits and the title from the argument, not the object name.
    const int index = list.Insert(&x, u"title"_s, position);
    QTEST(Order(list), "order");
    QTEST(list.ActiveIndex(), "newActive");
    QCOMPARE(ActiveRoles(list).indexOf(u'1'), list.ActiveIndex());
    QCOMPARE(list.IndexOf(&x), index);
    QCOMPARE(list.At(index).icon, WindowListItem::CreatingIcon);
    QCOMPARE(list.At(index).state, 0);
    QCOMPARE(list.At(index).title, u"title"_s);
}

// The first window becomes active without being asked to. A later one put in front of it does not
// take over, it only shifts the index.
void tst_WindowListModel::firstTabBecomesActive()
{
    Windows windows(2);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    QCOMPARE(list.ActiveIndex(), -1);
    // With no active tab, "before the active" means the front.
    QCOMPARE(list.Insert(windows[0], u"a"_s, InsertPosition::BeforeActive), 0);
    QCOMPARE(list.ActiveIndex(), 0);
    list.Insert(windows[1], u"b"_s, InsertPosition::First);
    QCOMPARE(Order(list), u"BA"_s);
    QCOMPARE(list.ActiveIndex(), 1); // still A
}

// Removing a row before the active one lowers the index by one (2 to 1). Removing the active row
// keeps the index, so the next window takes over: without B, C stands at 1. At the end there is no
// next window, and the result is -1 rather than the one before.
void tst_WindowListModel::remove_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("newActive");

    QTest::newRow("before the active") << 2 << 0 << u"BCD"_s << 1;
    QTest::newRow("after the active") << 1 << 3 << u"ABC"_s << 1;
    QTest::newRow("the active keeps its place") << 1 << 1 << u"ACD"_s << 1;
    QTest::newRow("the active at the end: none") << 3 << 3 << u"ABC"_s << -1;
}

void tst_WindowListModel::remove()
{
    QFETCH(int, active);
    QFETCH(int, removed);
    Windows windows(4);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 4);
    list.SetActive(windows[active]);
    QCOMPARE(list.ActiveIndex(), active);

    // Remove returns the row the window had, or -1 if it had none.
    QCOMPARE(list.Remove(windows[removed]), removed);
    QTEST(Order(list), "order");
    QTEST(list.ActiveIndex(), "newActive");
    QCOMPARE(ActiveRoles(list).indexOf(u'1'), list.ActiveIndex());
    // Together with the line above, this makes sure that the old active row has lost its mark and
    // not only that a new one has gained it.
    QCOMPARE(ActiveRoles(list).count(u'1'), list.ActiveIndex() < 0 ? 0 : 1);

    // A window without a row changes nothing.
    QObject stranger;
    const QString before = Order(list);
    QCOMPARE(list.Remove(&stranger), -1);
    QCOMPARE(list.Remove(nullptr), -1);
    QCOMPARE(Order(list), before);
}

void tst_WindowListModel::titleChangesOnlyWhenDifferent()
{
    Windows windows(3);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 3);
    // Fill gave row 1 the title "B" already, so this first call must count as no change. The
    // return value is the changed row, or -1 when there is nothing to repaint.
    QCOMPARE(list.SetTitle(windows[1], u"B"_s), -1);
    QCOMPARE(list.SetTitle(windows[1], u"new"_s), 1);
    QCOMPARE(list.At(1).title, u"new"_s);
    QCOMPARE(list.SetTitle(windows[1], u"new"_s), -1);
    QObject stranger;
    QCOMPARE(list.SetTitle(&stranger, u"x"_s), -1);
}

// The state adds 1 for locked and 2 for any interval other than 0, so both give 3. Only zero means
// that reloading is off.
void tst_WindowListModel::overlayFromLockAndReload_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("overlay");
    QTest::newRow("neither") << false << 0 << 0;
    QTest::newRow("locked") << true << 0 << 1;
    QTest::newRow("reloading") << false << 60 << 2;
    QTest::newRow("both") << true << 5 << 3;
    QTest::newRow("negative interval counts as on") << false << -1 << 2;
}

void tst_WindowListModel::overlayFromLockAndReload()
{
    QFETCH(bool, locked);
    QFETCH(int, interval);
    QFETCH(int, overlay);
    Windows windows(2);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 2);

    QCOMPARE(list.SetIcon(windows[1], 20, locked, interval), 1);
    QCOMPARE(list.At(1).icon, 20);
    QCOMPARE(list.At(1).state, overlay);
    // The same icon and overlay again: nothing to repaint.
    QCOMPARE(list.SetIcon(windows[1], 20, locked, interval), -1);
    QCOMPARE(list.At(0).icon, WindowListItem::CreatingIcon);
}

// The place is given as the row to go behind, counted before the move, with -1 for the front.
// Going forward the result is "after" itself, since the row's own gap closes (0 after 2 ends at
// 2); going back it is "after" + 1 (3 after 0 ends at 1). With four rows "from" runs from 0 to 3
// and "after" from -1 to 3.
void tst_WindowListModel::move_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");

    QTest::newRow("third to the front") << 2 << -1 << 0 << u"CABD"_s;
    QTest::newRow("first after the third") << 0 << 2 << 2 << u"BCAD"_s;
    QTest::newRow("last after the first") << 3 << 0 << 1 << u"ADBC"_s;
    QTest::newRow("first to the end") << 0 << 3 << 3 << u"BCDA"_s;
    // The order stays as it is, yet the move counts as done: it returns the row, and the row
    // becomes active like any other that was moved.
    QTest::newRow("after itself") << 1 << 1 << 1 << u"ABCD"_s;
    QTest::newRow("from out of range") << 4 << 0 << -1 << u"ABCD"_s;
    QTest::newRow("after out of range") << 0 << 4 << -1 << u"ABCD"_s;
    QTest::newRow("after below -1") << 1 << -2 << -1 << u"ABCD"_s;
}

void tst_WindowListModel::move()
{
    QFETCH(int, from);
    QFETCH(int, after);
    QFETCH(int, to);
    Windows windows(4);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 4);
    // The last row is active at first, so a refused move can be told from one that made row 0 or 1
    // active.
    list.SetActive(windows[3]);
    QCOMPARE(list.ActiveIndex(), 3);

    QCOMPARE(list.Move(from, after), to);
    QTEST(Order(list), "order");
    // The moved tab becomes the active one; a refused move changes nothing.
    QCOMPARE(list.ActiveIndex(), to < 0 ? 3 : to);
    QCOMPARE(ActiveRoles(list).indexOf(u'1'), list.ActiveIndex());
    QCOMPARE(ActiveRoles(list).count(u'1'), 1);
}

// The model notices that a window is gone: its row stays until it is removed, but holds no window.
void tst_WindowListModel::destroyedWindowIsNoLongerFound()
{
    Windows windows(3);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 3);
    // After the destruction this pointer serves only as a value to look for and must not be
    // followed.
    QObject *b = windows[1];
    windows.destroy(1);
    QCOMPARE(list.IndexOf(b), -1);
    QCOMPARE(list.WindowAt(1), nullptr);
    // Row 1 now reads as null, so a plain comparison would find it here. A search for null has to
    // give -1 all the same.
    QCOMPARE(list.IndexOf(nullptr), -1);
    QCOMPARE(list.Count(), 3);
}

// The signal gives row numbers as they are after the operation. When D moves behind A, B slides
// from 1 to 2, so the report is from 2 to 1. A removed row has no number any more and is reported
// as -1.
void tst_WindowListModel::activeRowIsReported_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("reported"); // the active window changed
    QTest::addColumn<int>("previous");  // as reported, -1 none
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("roles");
    // ABCD with B active.
    QTest::newRow("another window") << u"activate D"_s << true << 1 << 3 << u"0001"_s;
    QTest::newRow("a move of another row") << u"move D after A"_s << true << 2 << 1 << u"0100"_s;
    // The row moves with its window, which stays the active one.
    QTest::newRow("a move of the active row") << u"move B to the front"_s << false << 0 << 0 << u"1000"_s;
    // B leaves and C moves up to row 1: the index is the same as before, but the window is another
    // one, so the change must be reported.
    QTest::newRow("the active one removed") << u"remove B"_s << true << -1 << 1 << u"010"_s;
    // Both numbers are -1, and the signal is still expected: the active window changed to none.
    QTest::newRow("the last one removed while active") << u"activate D, remove D"_s << true << -1 << -1 << u"000"_s;
}

void tst_WindowListModel::activeRowIsReported()
{
    QFETCH(QString, operation);
    Windows windows(4);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 4);
    list.SetActive(windows[1]);
    // Created after B was made active, so only the operation under test is counted.
    QSignalSpy active(&list, &CWindowListModel::activeChanged);
    if (operation == u"activate D")
        QCOMPARE(list.SetActive(windows[3]), 3);
    else if (operation == u"move D after A")
        QCOMPARE(list.Move(3, 0), 1);
    else if (operation == u"move B to the front")
        QCOMPARE(list.Move(1, -1), 0);
    else if (operation == u"remove B")
        QCOMPARE(list.Remove(windows[1]), 1);
    else {
        list.SetActive(windows[3]);
        // Making D active is only preparation here; its signal is dropped so that the removal is
        // counted alone.
        active.clear();
        QCOMPARE(list.Remove(windows[3]), 3);
    }
    QFETCH(bool, reported);
    QCOMPARE(active.count(), reported ? 1 : 0);
    if (reported) {
        QTEST(active.first().at(0).toInt(), "previous");
        QTEST(active.first().at(1).toInt(), "current");
    }
    QTEST(list.ActiveIndex(), "current");
    QTEST(ActiveRoles(list), "roles");
    // The active window again: nothing to report.
    active.clear();
    // In the rows without an active window this passes null, which must be refused in the same way
    // as an unchanged window.
    QCOMPARE(list.SetActive(list.ActiveWindow()), -1);
    QCOMPARE(active.count(), 0);
}

void tst_WindowListModel::changesNameTheirRoles()
{
    // The views repaint by role: each change names what it changed, and a
    // value set again reports nothing.
    Windows windows(3);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 3);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    // The roles of the latest signal, sorted, because their order within the signal has no
    // meaning.
    const auto lastRoles = [&changed] {
        QList<int> roles = changed.last().at(2).value<QList<int>>();
        std::sort(roles.begin(), roles.end());
        return roles;
    };
    const auto sorted = [](QList<int> roles) {
        std::sort(roles.begin(), roles.end());
        return roles;
    };

    // A title feeds three roles: the text shown, the tooltip and the title itself. Leaving one out
    // would keep an old text in a view that repaints by role.
    QCOMPARE(list.SetTitle(windows[2], u"t"_s), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 2);
    QCOMPARE(lastRoles(), sorted({Qt::DisplayRole, Qt::ToolTipRole, CWindowListModel::TitleRole}));
    QCOMPARE(list.SetTitle(windows[2], u"t"_s), -1);

    QCOMPARE(list.SetAddress(windows[0], u"http://127.0.0.1/"_s), 0);
    QCOMPARE(lastRoles(), QList<int>{CWindowListModel::AddressRole});
    QCOMPARE(list.SetAddress(windows[0], u"http://127.0.0.1/"_s), -1);

    QCOMPARE(list.SetIcon(windows[1], 3, false, 0), 1);
    QCOMPARE(lastRoles(), QList<int>{CWindowListModel::IconRole});
    // The icon is 3 as before and only the lock is new, so the state role is named alone.
    QCOMPARE(list.SetIcon(windows[1], 3, true, 0), 1);
    QCOMPARE(lastRoles(), QList<int>{CWindowListModel::StateRole});
    // Icon 3 becomes 4, and the state goes from locked (1) to reloading (2), so both roles are due
    // in a single signal.
    QCOMPARE(list.SetIcon(windows[1], 4, false, 10), 1);
    QCOMPARE(lastRoles(), sorted({CWindowListModel::IconRole, CWindowListModel::StateRole}));
    // Remembered here, so that the count at the end proves that none of the refused calls below
    // sent a signal.
    const int reports = int(changed.count());
    QCOMPARE(list.SetIcon(windows[1], 4, false, 20), -1); // still reloading
    QCOMPARE(changed.count(), reports);

    QObject stranger;
    QCOMPARE(list.SetTitle(&stranger, u"x"_s), -1);
    QCOMPARE(list.SetAddress(&stranger, u"x"_s), -1);
    QCOMPARE(list.SetIcon(&stranger, 1, true, 1), -1);
    QCOMPARE(list.SetActive(&stranger), -1);
    QCOMPARE(list.Insert(windows[0], u"again"_s, InsertPosition::Last), -1); // once per window
    QCOMPARE(list.Insert(nullptr, u"none"_s, InsertPosition::Last), -1);
    QCOMPARE(changed.count(), reports);
    QCOMPARE(list.Count(), 3);
}

void tst_WindowListModel::roles()
{
    Windows windows(2);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 2);
    // The text has six characters and is repeated MaxShownTitle times, so it exceeds the limit
    // whatever its value is.
    const QString longTitle = u"長いタイトル"_s.repeated(CWindowListModel::MaxShownTitle);
    list.SetTitle(windows[1], longTitle);
    list.SetAddress(windows[1], u"http://127.0.0.1/b"_s);
    // Locked with an interval of 30 sets both state bits; the interval itself is not kept in the
    // role.
    list.SetIcon(windows[1], 5, true, 30);
    list.SetActive(windows[1]);
    const QModelIndex row = list.index(1);
    QCOMPARE(row.data(CWindowListModel::WindowRole).value<QObject *>(), windows[1]);
    QCOMPARE(row.data(CWindowListModel::TitleRole).toString(), longTitle);
    // What is shown is cut; the title itself is kept whole.
    QCOMPARE(row.data(Qt::DisplayRole).toString(), longTitle.left(CWindowListModel::MaxShownTitle));
    QCOMPARE(row.data(Qt::ToolTipRole).toString(), longTitle.left(CWindowListModel::MaxShownTitle));
    QCOMPARE(row.data(CWindowListModel::AddressRole).toString(), u"http://127.0.0.1/b"_s);
    QCOMPARE(row.data(CWindowListModel::IconRole).toInt(), 5);
    QCOMPARE(row.data(CWindowListModel::StateRole).toInt(), WindowListItem::PageLocked | WindowListItem::AutoReload);
    QCOMPARE(row.data(CWindowListModel::ActiveRole).toBool(), true);
    QCOMPARE(list.index(0).data(CWindowListModel::ActiveRole).toBool(), false);
    QCOMPARE(list.index(0).data(CWindowListModel::IconRole).toInt(), WindowListItem::CreatingIcon);
    QVERIFY(!row.data(Qt::DecorationRole).isValid()); // the views draw the icon index
    QCOMPARE(list.roleNames().value(CWindowListModel::AddressRole), QByteArray("address"));
    QCOMPARE(list.rowCount(row), 0); // a flat list
}

// The order is ABC, asked first with the last row active and then with the first, because the ends
// are where the queries differ.
void tst_WindowListModel::orderQueries()
{
    Windows windows(3);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    Fill(list, windows, 3);
    list.SetActive(windows[2]);
    // At the end of the list the argument decides: true wraps round to A, false turns back to the
    // neighbour B. PreviousWindow does the same at the front, where true gives C and false gives
    // B.
    QCOMPARE(list.NextWindow(true), windows[0]);
    QCOMPARE(list.NextWindow(false), windows[1]);
    QCOMPARE(list.PreviousWindow(true), windows[1]);
    // The active window is skipped: with C active the others run from A to B, and with A active
    // the first other one is B.
    QCOMPARE(list.FirstOtherWindow(), windows[0]);
    QCOMPARE(list.LastOtherWindow(), windows[1]);
    QVERIFY(list.HasWindowsBefore());
    QVERIFY(!list.HasWindowsAfter());
    list.SetActive(windows[0]);
    QCOMPARE(list.PreviousWindow(true), windows[2]);
    QCOMPARE(list.PreviousWindow(false), windows[1]);
    QCOMPARE(list.FirstOtherWindow(), windows[1]);
    QVERIFY(!list.HasWindowsBefore());
    QVERIFY(list.HasWindowsAfter());
    // An index outside the rows gives null instead of failing, on either side.
    QCOMPARE(list.WindowAt(3), nullptr);
    QCOMPARE(list.WindowAt(-1), nullptr);
    QCOMPARE(list.Windows(), (QList<QObject *>{windows[0], windows[1], windows[2]}));
}

// None of these queries falls back to the active window itself: with a single window even wrapping
// round gives null, so callers have to expect that.
void tst_WindowListModel::orderQueriesWithFewWindows()
{
    Windows windows(1);
    TestedModel tested;
    CWindowListModel &list = tested.list;
    QCOMPARE(list.NextWindow(true), nullptr);
    QCOMPARE(list.ActiveWindow(), nullptr);
    QVERIFY(!list.HasWindowsAfter());
    Fill(list, windows, 1);
    QCOMPARE(list.ActiveWindow(), windows[0]);
    QCOMPARE(list.NextWindow(true), nullptr);
    QCOMPARE(list.PreviousWindow(true), nullptr);
    QCOMPARE(list.FirstOtherWindow(), nullptr);
    QCOMPARE(list.LastOtherWindow(), nullptr);
    QVERIFY(!list.HasWindowsBefore());
    QVERIFY(!list.HasWindowsAfter());
}

// Starts a QCoreApplication only, so the model is tested without widgets and without a display.
QTEST_GUILESS_MAIN(tst_WindowListModel)
#include "tst_windowlistmodel.moc"
