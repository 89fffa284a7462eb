// The toolbar layout as the options page edits it: moving rows, inserting
// and deleting separators, which edits are offered on which row, the check
// boxes, and the layout record that holds the program's layout and tells
// the toolbar when it changed.

#include "failonwarnings.h"
#include "testprofile.h"
#include "toolbarlayoutmodel.h"
#include "toolbarlayoutstore.h"
#include "toolbarlayouttext.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Names the model call a row of edits() makes, so that one table can cover all four.
enum class Edit { Up, Down, InsertSeparator, DeleteSeparator };

} // namespace

// Lets Edit serve as the type of a test data column. The macro has to stand at global scope,
// outside the unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(Edit)

class tst_ToolbarLayoutModel final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each data row, so the setup
    // is renewed for every one of them.
    void init() { FailOnWarnings(); }
    void edits_data();
    void edits();
    void offeredEdits_data();
    void offeredEdits();
    void checkBoxesAndLabels();
    void storeSavesAndAnnounces();
};

void tst_ToolbarLayoutModel::edits_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("result"); // the new row; -1 (or 0 for false) when refused
    QTest::addColumn<QString>("expected");

    // In these texts a number is a button and 0 a separator, with + for shown and - for hidden.
    // The default layout has 18 rows, 0 to 17, with separators at rows 1, 10 and 14. Here button 2
    // changes places with the separator at row 1, so "1- 0- 2+" becomes "1- 2+ 0-" and the new row
    // is 1.
    QTest::newRow("up from the middle") << Edit::Up << 2 << 1 << u"1- 2+ 0- 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    QTest::newRow("up from the last row") << Edit::Up << 17 << 16 << u"1- 0- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 15- 14-"_s;
    QTest::newRow("up from the first row") << Edit::Up << 0 << -1 << DefaultToolbarLayoutText;
    QTest::newRow("down from the first row") << Edit::Down << 0 << 1 << u"0- 1- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    // Moving row 16 down gives the same layout as moving row 17 up; only the returned row differs,
    // 17 instead of 16.
    QTest::newRow("down to the last row") << Edit::Down << 16 << 17 << u"1- 0- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 15- 14-"_s;
    QTest::newRow("down from the last row") << Edit::Down << 17 << -1 << DefaultToolbarLayoutText;
    QTest::newRow("no row to move") << Edit::Up << -1 << -1 << DefaultToolbarLayoutText;
    QTest::newRow("row past the end") << Edit::Down << 18 << -1 << DefaultToolbarLayoutText;
    // The new separator starts out shown and lands one below the given row: after row 2 it is row
    // 3, and button 3 moves on to row 4.
    QTest::newRow("separator after a button, shown") << Edit::InsertSeparator << 2 << 3
                                                     << u"1- 0- 2+ 0+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    QTest::newRow("separator after the last row") << Edit::InsertSeparator << 17 << 18 << DefaultToolbarLayoutText + u" 0+"_s;
    // Unlike the moves and the deletion, an insertion accepts -1 and appends, with the same result
    // as inserting after row 17.
    QTest::newRow("separator without a row goes last") << Edit::InsertSeparator << -1 << 18 << DefaultToolbarLayoutText + u" 0+"_s;
    QTest::newRow("delete a hidden separator") << Edit::DeleteSeparator << 1 << 1
                                               << u"1- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    // DeleteSeparator() only answers yes or no, so the result is 1 and not a row number. Row 10 is
    // the 0+ between buttons 9 and 10.
    QTest::newRow("delete a shown separator") << Edit::DeleteSeparator << 10 << 1
                                              << u"1- 0- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    QTest::newRow("a button is never deleted") << Edit::DeleteSeparator << 2 << 0 << DefaultToolbarLayoutText;
    QTest::newRow("delete without a row") << Edit::DeleteSeparator << -1 << 0 << DefaultToolbarLayoutText;
}

void tst_ToolbarLayoutModel::edits()
{
    QFETCH(Edit, edit);
    QFETCH(int, row);
    QFETCH(int, result);
    QFETCH(QString, expected);

    CToolbarLayoutModel model;
    // The tester is attached before SetLayout(), so it also watches the model take its first
    // layout. The spies come after it, so that only signals from the edit itself are counted.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetLayout(DefaultToolbarLayout());
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    int answer = 0;
    switch (edit) {
    case Edit::Up:
        answer = model.MoveUp(row);
        break;
    case Edit::Down:
        answer = model.MoveDown(row);
        break;
    case Edit::InsertSeparator:
        answer = model.InsertSeparatorAfter(row);
        break;
    case Edit::DeleteSeparator:
        // The yes or no is turned into 1 or 0 to share the result column with the calls that
        // return a row.
        answer = model.DeleteSeparator(row) ? 1 : 0;
        break;
    }
    QCOMPARE(answer, result);
    QCOMPARE(DescribeToolbarLayout(model.layout()), expected);
    // The view hears of every edit (the page's changed mark does), and of none
    // that was refused.
    const bool changed = expected != DefaultToolbarLayoutText;
    // The sum must be exactly 1: a move carried out as a removal plus an insertion would count 2.
    QCOMPARE(moved.size() + inserted.size() + removed.size(), changed ? 1 : 0);
    // Whatever was done, every button is still there once.
    ToolbarLayout copy = model.layout();
    // NormaliseToolbarLayout() works on the layout it is given, hence the copy. A false result is
    // expected when there was nothing to mend.
    QVERIFY(!NormaliseToolbarLayout(copy));
}

void tst_ToolbarLayoutModel::offeredEdits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("deleteSeparator");

    // The answers must agree with what edits() accepts: up fails only on the first row, down only
    // on the last, deletion on anything but a separator, and all three outside rows 0 to 17.
    QTest::newRow("first row, a button") << 0 << false << true << false;
    QTest::newRow("hidden separator") << 1 << true << true << true;
    QTest::newRow("shown button") << 2 << true << true << false;
    QTest::newRow("shown separator") << 10 << true << true << true;
    QTest::newRow("last row") << 17 << true << false << false;
    QTest::newRow("no row") << -1 << false << false << false;
    QTest::newRow("past the end") << 18 << false << false << false;
}

void tst_ToolbarLayoutModel::offeredEdits()
{
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(bool, deleteSeparator);

    CToolbarLayoutModel model;
    model.SetLayout(DefaultToolbarLayout());
    QCOMPARE(model.CanMoveUp(row), up);
    QCOMPARE(model.CanMoveDown(row), down);
    QCOMPARE(model.CanDeleteSeparator(row), deleteSeparator);
}

void tst_ToolbarLayoutModel::checkBoxesAndLabels()
{
    CToolbarLayoutModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetLayout(DefaultToolbarLayout());

    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Button"_s);
    QCOMPARE(model.index(0).data().toString(), u"新規"_s);
    QCOMPARE(model.index(1).data().toString(), u"(セパレーター)"_s);
    QCOMPARE(model.index(17).data().toString(), u"リンク抽出ツール"_s);
    QVERIFY(model.flags(model.index(0)).testFlag(Qt::ItemIsUserCheckable));
    QCOMPARE(model.index(0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    QCOMPARE(model.index(2).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);

    // Created after SetLayout(), so that it counts only the ticks below, one signal for each.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model.setData(model.index(2), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(changed.size(), 2);
    QVERIFY(model.layout().at(0).shown);
    QVERIFY(!model.layout().at(2).shown);
    // Ticking what is ticked already is no edit.
    QVERIFY(model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(changed.size(), 2);
    // The label is not editable.
    QVERIFY(!model.setData(model.index(0), u"x"_s, Qt::EditRole));
    QCOMPARE(model.index(0).data().toString(), u"新規"_s);
}

void tst_ToolbarLayoutModel::storeSavesAndAnnounces()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    const QString file = profile.settingsFile();

    CToolbarLayoutStore store(file);
    QCOMPARE(store.layout(), DefaultToolbarLayout());
    QSignalSpy announced(&store, &CToolbarLayoutStore::layoutChanged);

    // A separator of its own first, button 15 missing: it comes back hidden
    // at the end, as a stored layout lacking a button does.
    ToolbarLayout layout = DefaultToolbarLayout();
    // The last row of the default layout is button 15. With it gone and a separator put in front,
    // 18 rows go in and 19 are expected back.
    layout.removeLast();
    layout.prepend({0, true});
    QVERIFY(store.SetLayout(layout));
    QCOMPARE(announced.size(), 1);
    // From here on the local layout is the expected result, no longer what was passed in.
    layout.append({15, false});
    QCOMPARE(store.layout(), layout);
    // The layout is checked three ways: in the store that took it, read straight from the file,
    // and through a new store. The last two show that SetLayout() wrote it out and did not just
    // keep it in memory.
    QCOMPARE(LoadToolbarLayout(file), layout);
    QCOMPARE(CToolbarLayoutStore(file).layout(), layout);

    // The same layout again is still announced: the label and icon bits may
    // have changed with it.
    QVERIFY(store.SetLayout(layout));
    QCOMPARE(announced.size(), 2);
}

// Runs on a QCoreApplication, without a GUI, so the tests here can use the model and the store but
// must not create widgets.
QTEST_GUILESS_MAIN(tst_ToolbarLayoutModel)
#include "tst_toolbarlayoutmodel.moc"
