/*
 * Checks the arithmetic that lays tabs out in a grid: how many columns fit a client width, how
 * tall the band gets, where a tab's rectangle lies, and which tabs a point or an area meets. Each
 * _data slot fills a table, and the slot of the same name runs once per row, fetching its values
 * by column name. Every test builds its own geometry and sets the client width before asking where
 * tabs lie, so no state passes between rows. The expected positions rest on rows 24 pixels high,
 * filled from left to right.
 */
#include "tabgeometry.h"

#include <QTest>

// Qt Test finds the tests through the private slots and pairs them by name, so renaming a test
// means renaming its _data slot too.
class tst_TabGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsRowsAndBandHeight_data();
    void columnsRowsAndBandHeight();
    void tabWidthOutsideRange_data();
    void tabWidthOutsideRange();
    void tabRect_data();
    void tabRect();
    void hitTest_data();
    void hitTest();
    void tabsInArea_data();
    void tabsInArea();
    void tailRectCoversMovedTabs_data();
    void tailRectCoversMovedTabs();
};

void tst_TabGeometry::columnsRowsAndBandHeight_data()
{
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("alwaysShow");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("bandHeight");

    // 449 / 150 leaves 2 whole columns, and 5 tabs in 2 columns round up to 3 rows, so the band is
    // 3 * 24 = 72 high.
    QTest::newRow("449 wide holds two, five tabs make three rows") << 150 << 449 << 5 << false << 2 << 72;
    QTest::newRow("exactly two rows") << 150 << 449 << 4 << false << 2 << 48;
    QTest::newRow("450 wide holds three") << 150 << 450 << 4 << false << 3 << 48;
    // 100 / 150 and 0 / 150 are both 0 in whole numbers, yet one column is expected, so the tabs
    // stack instead of vanishing.
    QTest::newRow("narrower than one tab: one column") << 150 << 100 << 3 << false << 1 << 72;
    QTest::newRow("zero width: one column") << 150 << 0 << 2 << false << 1 << 48;
    // The column count depends on the widths alone, so it is 5 even without tabs. The always-show
    // flag only sets a minimum of one row.
    QTest::newRow("no tabs collapses") << 150 << 800 << 0 << false << 5 << 0;
    QTest::newRow("no tabs, always show keeps a row") << 150 << 800 << 0 << true << 5 << 24;
    QTest::newRow("always show does not add rows") << 150 << 800 << 6 << true << 5 << 48;
    QTest::newRow("smallest width") << 50 << 449 << 9 << false << 8 << 48;
    QTest::newRow("200 tabs") << 150 << 1200 << 200 << false << 8 << 25 * 24;
}

void tst_TabGeometry::columnsRowsAndBandHeight()
{
    QFETCH(int, tabWidth);
    QFETCH(int, clientWidth);
    QFETCH(int, count);
    QFETCH(bool, alwaysShow);
    QFETCH(int, columns);
    QFETCH(int, bandHeight);

    CTabGeometry geometry(tabWidth);
    geometry.SetClientWidth(clientWidth);
    geometry.SetAlwaysShow(alwaysShow);
    QCOMPARE(geometry.Columns(), columns);
    QCOMPARE(geometry.BandHeight(count), bandHeight);
}

void tst_TabGeometry::tabWidthOutsideRange_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    // A width outside 50 to 500 falls back to 150 and is not clamped to the nearer end: 49 gives
    // 150, not 50. Both ends are accepted.
    QTest::newRow("below") << 49 << 150;
    QTest::newRow("lowest") << 50 << 50;
    QTest::newRow("highest") << 500 << 500;
    QTest::newRow("above") << 501 << 150;
    QTest::newRow("zero") << 0 << 150;
    QTest::newRow("negative") << -20 << 150;
}

void tst_TabGeometry::tabWidthOutsideRange()
{
    QFETCH(int, width);
    QFETCH(int, expected);
    CTabGeometry geometry;
    geometry.SetClientWidth(1000);
    geometry.SetTabWidth(width);
    QCOMPARE(geometry.TabWidth(), expected);
    // The client width was set before the tab width, so the column count has to follow the later
    // change: 1000 / 50 is 20 columns, 1000 / 150 is 6.
    QCOMPARE(geometry.Columns(), 1000 / expected);
    // The constructor must apply the same fallback as the setter.
    QCOMPARE(CTabGeometry(width).TabWidth(), expected);
}

void tst_TabGeometry::tabRect_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect"); // left, top, right, bottom as QRect(QPoint, QPoint)

    QTest::newRow("first") << 0 << QRect(QPoint(0, 0), QPoint(149, 23));
    QTest::newRow("second in first row") << 1 << QRect(QPoint(150, 0), QPoint(299, 23));
    QTest::newRow("third starts row 2") << 2 << QRect(QPoint(0, 24), QPoint(149, 47));
    // Index 4 with 2 columns is row 4 / 2 = 2, column 0, so its top is 2 * 24 = 48. QRect corners
    // are inclusive, hence 149 and 71.
    QTest::newRow("fifth starts row 3 at the left") << 4 << QRect(QPoint(0, 48), QPoint(149, 71));
    QTest::newRow("none") << -1 << QRect();
}

void tst_TabGeometry::tabRect()
{
    QFETCH(int, index);
    QFETCH(QRect, rect);
    CTabGeometry geometry(150);
    geometry.SetClientWidth(449);
    QCOMPARE(geometry.TabRect(index), rect);
}

void tst_TabGeometry::hitTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("onIcon");

    // Tab width 150, client 449: two columns, five tabs.
    QTest::newRow("negative x") << QPoint(-1, 5) << -1 << -1 << false;
    QTest::newRow("negative y") << QPoint(5, -1) << -1 << -1 << false;
    QTest::newRow("origin") << QPoint(0, 0) << -1 << 0 << false;
    QTest::newRow("last pixel of first tab") << QPoint(149, 23) << -1 << 0 << false;
    QTest::newRow("first pixel of second tab") << QPoint(150, 0) << -1 << 1 << false;
    QTest::newRow("first pixel of row 2") << QPoint(0, 24) << -1 << 2 << false;
    // Still inside the client width of 449, but past the 2 * 150 pixels the columns take up.
    QTest::newRow("right of the columns") << QPoint(300, 0) << -1 << -1 << false;
    // This cell would be index 2 * 2 + 1 = 5, but only 0 to 4 exist, so the free cell of a started
    // row is a miss.
    QTest::newRow("beyond the last tab in its row") << QPoint(150, 48) << -1 << -1 << false;
    QTest::newRow("below every row") << QPoint(10, 72) << -1 << -1 << false;
    // On an inactive tab the icon box spans x 3 to 18 and y 6 to 21, measured from the tab's
    // corner with both ends included. The rows below probe one pixel beyond each side.
    QTest::newRow("icon top-left, inactive") << QPoint(3, 6) << -1 << 0 << true;
    QTest::newRow("icon bottom-right, inactive") << QPoint(18, 21) << -1 << 0 << true;
    QTest::newRow("left of the icon") << QPoint(2, 10) << -1 << 0 << false;
    QTest::newRow("right of the icon") << QPoint(19, 10) << -1 << 0 << false;
    QTest::newRow("above the inactive icon") << QPoint(3, 5) << -1 << 0 << false;
    QTest::newRow("below the inactive icon") << QPoint(3, 22) << -1 << 0 << false;
    // The active tab's box is two pixels higher, y 4 to 19, so the same point can change its
    // answer with the active index.
    QTest::newRow("active icon sits higher") << QPoint(3, 4) << 0 << 0 << true;
    QTest::newRow("active icon bottom edge") << QPoint(3, 19) << 0 << 0 << true;
    QTest::newRow("below the active icon") << QPoint(3, 20) << 0 << 0 << false;
    // The box moves with its tab: the fifth tab starts at y 48, so y 60 is 12 inside it.
    QTest::newRow("icon of the fifth tab") << QPoint(10, 60) << -1 << 4 << true;
    // Relative to tab 1 this is (3, 4), which would hit an active tab's box, but here tab 0 is the
    // active one.
    QTest::newRow("other tab active: own icon box") << QPoint(153, 4) << 0 << 1 << false;
}

void tst_TabGeometry::hitTest()
{
    QFETCH(QPoint, point);
    QFETCH(int, active);
    QFETCH(int, index);
    QFETCH(bool, onIcon);
    CTabGeometry geometry(150);
    geometry.SetClientWidth(449);
    // Starts as the opposite of the expected value, so a HitTest that leaves the flag unwritten
    // fails, on a miss as well as on a hit.
    bool icon = !onIcon;
    QCOMPARE(geometry.HitTest(point, 5, active, &icon), index);
    QCOMPARE(icon, onIcon);
    QCOMPARE(geometry.HitTest(point, 5, active), index);
}

void tst_TabGeometry::tabsInArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("any");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // Tab width 100, client 350: three columns, eight tabs.
    QTest::newRow("one tab") << QRect(100, 24, 100, 24) << true << 4 << 4;
    QTest::newRow("inside one tab") << QRect(120, 30, 5, 5) << true << 4 << 4;
    // Two pixels wide from x 99 covers 99 and 100, the last pixel of tab 0 and the first of tab 1.
    QTest::newRow("across a column border") << QRect(99, 0, 2, 1) << true << 0 << 1;
    QTest::newRow("whole widget") << QRect(0, 0, 350, 200) << true << 0 << 7;
    QTest::newRow("last row holds fewer tabs") << QRect(0, 48, 350, 24) << true << 6 << 7;
    QTest::newRow("right of the columns") << QRect(300, 0, 50, 72) << false << 0 << 0;
    QTest::newRow("below the tabs") << QRect(0, 72, 350, 24) << false << 0 << 0;
    // Column 2 of row 2 would be index 8, one past the last of the eight tabs.
    QTest::newRow("beyond the last tab") << QRect(200, 48, 100, 24) << false << 0 << 0;
    QTest::newRow("empty") << QRect() << false << 0 << 0;
}

void tst_TabGeometry::tabsInArea()
{
    QFETCH(QRect, area);
    QFETCH(bool, any);
    CTabGeometry geometry(100);
    geometry.SetClientWidth(350);
    int first = -1;
    int last = -1;
    QCOMPARE(geometry.TabsIn(area, 8, &first, &last), any);
    // Rows that expect no tab hold 0 in both columns only as filler, so they are not compared.
    if (any) {
        QTEST(first, "first");
        QTEST(last, "last");
    }
}

void tst_TabGeometry::tailRectCoversMovedTabs_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::newRow("from the first") << 0 << 8;
    QTest::newRow("middle of a row") << 4 << 8;
    QTest::newRow("last") << 7 << 8;
    // Index equal to count stands for a removed last tab: its old cell still has to be covered
    // although no tab is there now.
    QTest::newRow("tab that just left the end") << 8 << 8;
    QTest::newRow("within one row") << 1 << 3;
}

void tst_TabGeometry::tailRectCoversMovedTabs()
{
    QFETCH(int, index);
    QFETCH(int, count);
    CTabGeometry geometry(100);
    geometry.SetClientWidth(350);
    const QRect tail = geometry.TailRect(index, count);
    // The upper bound makes the loop run at least once: for index 8 and count 8 it checks cell 8,
    // which count alone would skip.
    for (int i = index; i < std::max(count, index + 1); ++i)
        QVERIFY2(tail.contains(geometry.TabRect(i)), qPrintable(QString::number(i)));
    // Tabs before the tail's row stay outside it.
    const int rowStart = (index / geometry.Columns()) * geometry.Columns();
    // For index 4 with 3 columns the row starts at 3, so tabs 0 to 2 must stay outside. Tab 3
    // shares the row and is left unchecked either way.
    for (int i = 0; i < rowStart; ++i)
        QVERIFY(!tail.intersects(geometry.TabRect(i)));
}

QTEST_GUILESS_MAIN(tst_TabGeometry)
#include "tst_tabgeometry.moc"
