/*
 * Checks the zoom and font-size rules through plain function calls, with values in percent and
 * commands given by number. The table-driven tests pair a _data slot with a slot of the same name,
 * which runs once per row and fetches its columns by name, so a column name must agree in both.
 * The rows sit on the edges of the 10 to 1000 range, where stepping, clamping, stored settings and
 * the dialog each react in their own way. No test leaves state behind, so their order is free.
 */
#include "zoomcontrol.h"

#include <QtTest>

class tst_ZoomControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
    void cycle_data();
    void cycle();
    void clampAndSetting_data();
    void clampAndSetting();
    void fixedChecks();
    void dialogRange_data();
    void dialogRange();
    void fontSizes();
};

void tst_ZoomControl::commands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("result"); // -1: nothing changes
    QTest::newRow("up 995 -> 1000") << 32839 << 995 << 1000;
    // A step is 5 and stops at the bound: 998 + 5 would be 1003 and gives 1000, as 14 - 5 would be
    // 9 and gives 10.
    QTest::newRow("up 998 -> 1000") << 32839 << 998 << 1000;
    QTest::newRow("up 1000: nothing") << 32839 << 1000 << -1;
    // A value already past the bound is left alone, not pulled back to 1000.
    QTest::newRow("up 1200: nothing") << 32839 << 1200 << -1;
    QTest::newRow("up 100 -> 105") << 32839 << 100 << 105;
    QTest::newRow("down 14 -> 10") << 32840 << 14 << 10;
    QTest::newRow("down 11 -> 10") << 32840 << 11 << 10;
    QTest::newRow("down 10: nothing") << 32840 << 10 << -1;
    QTest::newRow("down 100 -> 95") << 32840 << 100 << 95;
    QTest::newRow("400%") << 32841 << 100 << 400;
    QTest::newRow("200%") << 32842 << 100 << 200;
    QTest::newRow("150%") << 32843 << 100 << 150;
    QTest::newRow("125%") << 32844 << 100 << 125;
    QTest::newRow("100%") << 32845 << 75 << 100;
    QTest::newRow("75%") << 32846 << 100 << 75;
    QTest::newRow("50%") << 32847 << 100 << 50;
    QTest::newRow("dialog: not computed") << 32848 << 100 << -1;
}

void tst_ZoomControl::commands()
{
    QFETCH(int, command);
    QFETCH(int, current);
    QFETCH(int, result);
    // -1 can stand for "nothing" because real results start at 10.
    QCOMPARE(ZoomForCommand(command, current), result < 0 ? std::nullopt : std::optional<int>(result));
}

void tst_ZoomControl::cycle_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    QTest::newRow("100") << 100 << 125;
    QTest::newRow("125") << 125 << 150;
    // The cycle wraps here, from 150 back to 75; a value outside it, such as 200 or 0, goes to
    // 100.
    QTest::newRow("150") << 150 << 75;
    QTest::newRow("75") << 75 << 100;
    QTest::newRow("200") << 200 << 100;
    QTest::newRow("0") << 0 << 100;
}

void tst_ZoomControl::cycle()
{
    QFETCH(int, current);
    QFETCH(int, next);
    QCOMPARE(ZoomCycle(current), next);
}

void tst_ZoomControl::clampAndSetting_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("clamped");
    QTest::addColumn<int>("setting");
    // Out of range, the two functions part: ClampZoom takes the nearest bound, 10, while
    // ZoomSettingOrDefault drops the value for 100.
    QTest::newRow("9") << 9 << 10 << 100;
    QTest::newRow("10") << 10 << 10 << 10;
    QTest::newRow("1000") << 1000 << 1000 << 1000;
    QTest::newRow("1001") << 1001 << 1000 << 100;
    QTest::newRow("negative") << -50 << 10 << 100;
}

void tst_ZoomControl::clampAndSetting()
{
    QFETCH(int, value);
    QFETCH(int, clamped);
    QFETCH(int, setting);
    QCOMPARE(ClampZoom(value), clamped);
    QCOMPARE(ZoomSettingOrDefault(value), setting);
}

void tst_ZoomControl::fixedChecks()
{
    QVERIFY(IsFixedZoomChecked(32846, 75));
    // Only an exact match is checked, so 76 does not count as 75; 32839 is a step and has no value
    // to match, even at 100.
    QVERIFY(!IsFixedZoomChecked(32846, 76));
    QVERIFY(!IsFixedZoomChecked(32839, 100));
}

void tst_ZoomControl::dialogRange_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("9") << 9 << false;
    QTest::newRow("10") << 10 << true;
    QTest::newRow("1000") << 1000 << true;
    QTest::newRow("1001") << 1001 << false;
}

void tst_ZoomControl::dialogRange()
{
    QFETCH(int, value);
    QFETCH(bool, accepted);
    QCOMPARE(IsZoomDialogValueAccepted(value), accepted);
}

void tst_ZoomControl::fontSizes()
{
    // Commands 32834-32838 are largest to smallest; the sizes grow with the
    // number, medium is the engine's own default, and every size reads back.
    QCOMPARE(FontSizeForCommand(32834), std::optional<int>(4));
    QCOMPARE(FontSizeForCommand(32838), std::optional<int>(0));
    QVERIFY(!FontSizeForCommand(32839));
    QCOMPARE(EngineFontSizesFor(2), std::optional<EngineFontSizes>({16, 13}));
    // The growth must be strict: FontSizeForEngine gets defaultFontSize alone, so two equal sizes
    // could not be told apart when read back.
    for (int size = 1; size <= 4; ++size)
        QVERIFY(EngineFontSizesFor(size)->defaultFontSize > EngineFontSizesFor(size - 1)->defaultFontSize);
    for (int size = 0; size <= 4; ++size)
        QCOMPARE(FontSizeForEngine(EngineFontSizesFor(size)->defaultFontSize), std::optional<int>(size));
    QVERIFY(!EngineFontSizesFor(5));
    QVERIFY(!EngineFontSizesFor(-1));
    // A size that is not in the table gives nothing; 15 is not rounded to the 16 next to it.
    QVERIFY(!FontSizeForEngine(15));
}

QTEST_GUILESS_MAIN(tst_ZoomControl)
#include "tst_zoomcontrol.moc"
