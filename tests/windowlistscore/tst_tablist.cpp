/*
 * Checks a list that ties tabs to windows: insertion, removal, moving, titles, icons, and which
 * tab is active after each change. Tests fill a list with windows named by letter, change it, then
 * compare the order as a string such as "ABXC" along with the active index. The active index has
 * to follow its tab as others shift around it. Calls that change a tab return its index, and -1
 * means nothing changed.
 */
#include "tablist.h"

#include <QTest>

#include <memory>
#include <vector>

// Lets InsertPosition be used as a test data column. The macro has to stand at global scope and
// ahead of the first use of the type.
Q_DECLARE_METATYPE(InsertPosition)

using namespace Qt::StringLiterals;

namespace {

// Windows named "A", "B", ... so that an order reads as a string.
class Windows
{
public:
    // Letters count up from 'A', so Windows(3) holds A, B and C.
    explicit Windows(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto window = std::make_unique<QObject>();
            window->setObjectName(QString(QChar(u'A' + i)));
            m_windows.push_back(std::move(window));
        }
    }
    QObject *operator[](int i) const { return m_windows.at(size_t(i)).get(); }
    // Deletes the object but keeps its slot, so the other windows keep their indexes and this one
    // reads as null afterwards.
    void destroy(int i) { m_windows.at(size_t(i)).reset(); }

private:
    std::vector<std::unique_ptr<QObject>> m_windows;
};

// A tab whose window is gone shows as "-", so it still takes up a place in the string.
QString Order(const CTabList &list)
{
    QString order;
    for (int i = 0; i < list.Count(); ++i)
        order += list.WindowAt(i) ? list.WindowAt(i)->objectName() : QStringLiteral("-");
    return order;
}

// Each title equals the window's name, which the title test relies on. The first insertion makes
// tab 0 active, and adding at the end leaves it so.
void Fill(CTabList &list, const Windows &windows, int count)
{
    for (int i = 0; i < count; ++i)
        list.Insert(windows[i], windows[i]->objectName(), InsertPosition::Last);
}

} // namespace

class tst_TabList : public QObject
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
};

void tst_TabList::insertPosition_data()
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

void tst_TabList::insertPosition()
{
    QFETCH(int, active);
    QFETCH(InsertPosition, position);
    Windows windows(3);
    QObject x;
    x.setObjectName(u"X"_s);
    CTabList list;
    Fill(list, windows, 3);
    // Select must also return true when the tab is already active, as in the rows with active 0.
    QVERIFY(list.Select(windows[active]));

    const int index = list.Insert(&x, u"title"_s, position);
    QTEST(Order(list), "order");
    QTEST(list.Active(), "newActive");
    QCOMPARE(list.IndexOf(&x), index);
    // A new tab starts with the creating icon and no overlay, whatever its position.
    QCOMPARE(list.At(index).icon, TabItem::CreatingIcon);
    QCOMPARE(list.At(index).overlay, 0);
    QCOMPARE(list.At(index).text, u"title"_s);
}

void tst_TabList::firstTabBecomesActive()
{
    Windows windows(2);
    CTabList list;
    QCOMPARE(list.Active(), -1);
    // With no active tab, "before the active" means the front.
    QCOMPARE(list.Insert(windows[0], u"a"_s, InsertPosition::BeforeActive), 0);
    QCOMPARE(list.Active(), 0);
    // A was active at 0; putting B in front pushes it to 1 without making B active.
    list.Insert(windows[1], u"b"_s, InsertPosition::First);
    QCOMPARE(Order(list), u"BA"_s);
    QCOMPARE(list.Active(), 1); // still A
}

void tst_TabList::remove_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("newActive");

    QTest::newRow("before the active") << 2 << 0 << u"BCD"_s << 1;
    QTest::newRow("after the active") << 1 << 3 << u"ABC"_s << 1;
    // Removing B at 1 lets C slide into place 1 and become active. At the end nothing slides in,
    // so the next row expects -1 and not the left neighbour.
    QTest::newRow("the active keeps its place") << 1 << 1 << u"ACD"_s << 1;
    QTest::newRow("the active at the end: none") << 3 << 3 << u"ABC"_s << -1;
}

void tst_TabList::remove()
{
    QFETCH(int, active);
    QFETCH(int, removed);
    Windows windows(4);
    CTabList list;
    Fill(list, windows, 4);
    QVERIFY(list.Select(windows[active]));

    QCOMPARE(list.Remove(windows[removed]), removed);
    QTEST(Order(list), "order");
    QTEST(list.Active(), "newActive");

    // A window without a tab changes nothing.
    QObject stranger;
    const QString before = Order(list);
    // Both an unknown window and null must be refused without touching the order.
    QCOMPARE(list.Remove(&stranger), -1);
    QCOMPARE(list.Remove(nullptr), -1);
    QCOMPARE(Order(list), before);
}

void tst_TabList::titleChangesOnlyWhenDifferent()
{
    Windows windows(3);
    CTabList list;
    Fill(list, windows, 3);
    // Fill already gave this tab the title "B", so setting it again reports no change.
    QCOMPARE(list.SetTitle(windows[1], u"B"_s), -1);
    QCOMPARE(list.SetTitle(windows[1], u"new"_s), 1);
    QCOMPARE(list.At(1).text, u"new"_s);
    QCOMPARE(list.SetTitle(windows[1], u"new"_s), -1);
    QObject stranger;
    QCOMPARE(list.SetTitle(&stranger, u"x"_s), -1);
}

void tst_TabList::overlayFromLockAndReload_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("overlay");
    QTest::newRow("neither") << false << 0 << 0;
    QTest::newRow("locked") << true << 0 << 1;
    QTest::newRow("reloading") << false << 60 << 2;
    // The overlay adds 1 for locked and 2 for a nonzero interval, so both together give 3. The
    // interval's size does not matter.
    QTest::newRow("both") << true << 5 << 3;
    QTest::newRow("negative interval counts as on") << false << -1 << 2;
}

void tst_TabList::overlayFromLockAndReload()
{
    QFETCH(bool, locked);
    QFETCH(int, interval);
    QFETCH(int, overlay);
    Windows windows(2);
    CTabList list;
    Fill(list, windows, 2);

    // Even with overlay 0 this counts as a change, because the icon goes from the creating one to
    // 20.
    QCOMPARE(list.Update(windows[1], 20, locked, interval), 1);
    QCOMPARE(list.At(1).icon, 20);
    QCOMPARE(list.At(1).overlay, overlay);
    // The same icon and overlay again: nothing to repaint.
    QCOMPARE(list.Update(windows[1], 20, locked, interval), -1);
    // Updating the second window must leave the first tab as it was.
    QCOMPARE(list.At(0).icon, TabItem::CreatingIcon);
}

void tst_TabList::move_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");

    // The after index refers to the order before the move, and -1 means the front.
    QTest::newRow("third to the front") << 2 << -1 << 0 << u"CABD"_s;
    // Taking A out shifts C from 2 to 1, so the place behind it is 2, equal to after. When moving
    // left nothing shifts ahead of the target, and the result is after + 1, as in the next row.
    QTest::newRow("first after the third") << 0 << 2 << 2 << u"BCAD"_s;
    QTest::newRow("last after the first") << 3 << 0 << 1 << u"ADBC"_s;
    QTest::newRow("first to the end") << 0 << 3 << 3 << u"BCDA"_s;
    QTest::newRow("after itself") << 1 << 1 << 1 << u"ABCD"_s;
    QTest::newRow("from out of range") << 4 << 0 << -1 << u"ABCD"_s;
    QTest::newRow("after out of range") << 0 << 4 << -1 << u"ABCD"_s;
    QTest::newRow("after below -1") << 1 << -2 << -1 << u"ABCD"_s;
}

void tst_TabList::move()
{
    QFETCH(int, from);
    QFETCH(int, after);
    QFETCH(int, to);
    Windows windows(4);
    CTabList list;
    Fill(list, windows, 4);
    // Makes D active so that a refused move, which must keep 3, differs from the 0 that Fill
    // leaves behind.
    QVERIFY(list.Select(windows[3]));

    QCOMPARE(list.Move(from, after), to);
    QTEST(Order(list), "order");
    // The moved tab becomes the active one; a refused move changes nothing.
    QCOMPARE(list.Active(), to < 0 ? 3 : to);
}

void tst_TabList::destroyedWindowIsNoLongerFound()
{
    Windows windows(3);
    CTabList list;
    Fill(list, windows, 3);
    // The pointer is kept past the window's life only as a value to search for; the test does not
    // read through it.
    QObject *b = windows[1];
    windows.destroy(1);
    QCOMPARE(list.IndexOf(b), -1);
    QCOMPARE(list.WindowAt(1), nullptr);
    // Tab 1 now has a null window, yet searching for null must not match it.
    QCOMPARE(list.IndexOf(nullptr), -1);
    // Destroying a window does not take its tab out; the entry stays until it is removed.
    QCOMPARE(list.Count(), 3);
}

QTEST_GUILESS_MAIN(tst_TabList)
#include "tst_tablist.moc"
