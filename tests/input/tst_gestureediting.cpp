// The gesture page's editing without widgets: the direction pad (ten
// directions at most, no direction twice in a row, backspace) and the list
// of registered gestures with its rows, replacing, deleting and turning the
// rows back into entries.

#include "comgesture.h"
#include "gesturelistmodel.h"
#include "gesturepad.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using AppendResult = CGesturePad::AppendResult;
// Registers the enum with Qt's meta type system so that addColumn and QFETCH can carry it as a
// table column.
Q_DECLARE_METATYPE(CGesturePad::AppendResult)

namespace {

// Collects the display texts of one column from top to bottom. A cell without text adds an empty
// string instead of being skipped, so comparing the result also checks the number of rows.
QStringList column(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

} // namespace

class tst_GestureEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void padAppend_data();
    void padAppend();
    void padBackspace();
    void rows_data();
    void rows();
    void headers();
    void appendAndReplace();
    void appendRefused_data();
    void appendRefused();
    void remove();
};

// "pressed" is fed to the pad letter by letter, "letters" is what the pad keeps, and "last" is the
// result of the final press alone.
void tst_GestureEditing::padAppend_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<AppendResult>("last");

    QTest::newRow("one") << u"U"_s << u"U"_s << AppendResult::Appended;
    QTest::newRow("a turn back and forth") << u"LRL"_s << u"LRL"_s << AppendResult::Appended;
    QTest::newRow("the same direction twice") << u"LL"_s << u"L"_s << AppendResult::SameDirection;
    QTest::newRow("ten directions") << u"UDUDUDUDUD"_s << u"UDUDUDUDUD"_s << AppendResult::Appended;
    QTest::newRow("an eleventh direction") << u"UDUDUDUDUDL"_s << u"UDUDUDUDUD"_s << AppendResult::Full;
    // The eleventh press is both one too many and a repeat of the tenth, D. Expecting Full fixes
    // the order of the checks: length first, then repetition.
    QTest::newRow("full wins over the same direction") << u"UDUDUDUDUDD"_s << u"UDUDUDUDUD"_s
                                                        << AppendResult::Full;
    // A refused letter leaves the earlier ones in place, so "U" remains.
    QTest::newRow("not a direction") << u"Ux"_s << u"U"_s << AppendResult::NotADirection;
    QTest::newRow("small letters are not directions") << u"u"_s << QString() << AppendResult::NotADirection;
}

void tst_GestureEditing::padAppend()
{
    QFETCH(QString, pressed);
    QFETCH(QString, letters);
    QFETCH(AppendResult, last);

    CGesturePad pad;
    AppendResult result = AppendResult::Appended;
    for (QChar letter : pressed)
        result = pad.Append(letter);
    QCOMPARE(result, last);
    QCOMPARE(pad.Letters(), letters);
    // The arrows must match what CComGesture makes of the same letters, which keeps the pad and
    // the stored gestures in one notation.
    QCOMPARE(pad.Arrows(), CComGesture::ArrowsOf(letters));
    QCOMPARE(pad.IsEmpty(), letters.isEmpty());
}

void tst_GestureEditing::padBackspace()
{
    CGesturePad pad;
    // Backspace reports whether it removed something, so it returns false on an empty pad.
    QVERIFY(!pad.Backspace());
    pad.Append(u'L');
    pad.Append(u'R');
    QCOMPARE(pad.Arrows(), u"←→"_s);
    QVERIFY(pad.Backspace());
    QCOMPARE(pad.Arrows(), u"←"_s);
    // After a backspace the direction before may follow again.
    QCOMPARE(pad.Append(u'R'), AppendResult::Appended);
    // The pad holds L and R again, so two backspaces succeed and a third one fails.
    QVERIFY(pad.Backspace());
    QVERIFY(pad.Backspace());
    QVERIFY(pad.IsEmpty());
    QVERIFY(!pad.Backspace());
}

// An entry is the gesture's letters, a tab and a command index. The columns give the expected
// arrows and command texts per row, then the entries rebuilt from the rows, which can differ from
// the input.
void tst_GestureEditing::rows_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("gestures");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("back"); // Entries() of the rows

    QTest::newRow("the defaults") << CComGesture::DefaultEntries()
                                  << QStringList{u"←"_s, u"→"_s, u"↑"_s, u"↓"_s, u"←→"_s, u"→↓"_s}
                                  << QStringList{u"前に戻る"_s, u"次に進む"_s, u"上のフォルダーに移動"_s,
                                                 u"閉じる"_s, u"更新"_s, u"アクティブを最背面に配置"_s}
                                  << CComGesture::DefaultEntries();
    // "lr" has no arrows, yet its index 10 still supplies a command text. Entries() leaves the row
    // out because there are no arrows to turn back into letters.
    QTest::newRow("small letters: listed without arrows, dropped on the way back")
        << QStringList{u"lr\t10"_s, u"U\t6"_s} << QStringList{QString(), u"↑"_s}
        << QStringList{u"更新"_s, u"上のフォルダーに移動"_s} << QStringList{u"U\t6"_s};
    // Of the four entries only R with index 5 becomes a row: the first lacks the tab, and 18 and
    // -1 lie outside the accepted range 0 to 17.
    QTest::newRow("no tab, or an index outside the list: not listed")
        << QStringList{u"LR"_s, u"U\t18"_s, u"D\t-1"_s, u"R\t5"_s} << QStringList{u"→"_s}
        << QStringList{u"次に進む"_s} << QStringList{u"R\t5"_s};
    // 17 is the highest index accepted. It has no command text, but the row survives the way back
    // unchanged.
    QTest::newRow("the list's end: listed without a command and kept")
        << QStringList{u"U\t17"_s} << QStringList{u"↑"_s} << QStringList{QString()}
        << QStringList{u"U\t17"_s};
    // The index is written back as a number, so the blank is lost: " 3" returns as "3".
    QTest::newRow("blanks before the index are read as the number")
        << QStringList{u"UD\t 3"_s} << QStringList{u"↑↓"_s} << QStringList{u"アクティブを最背面に配置"_s}
        << QStringList{u"UD\t3"_s};
    QTest::newRow("none") << QStringList{} << QStringList{} << QStringList{} << QStringList{};
}

void tst_GestureEditing::rows()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, gestures);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, back);

    CGestureListModel model;
    // The tester follows the model's signals and reports broken model rules as test failures. It
    // is attached before SetEntries so that it watches the rows being filled in.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetEntries(entries);
    QCOMPARE(column(model, CGestureListModel::GestureColumn), gestures);
    QCOMPARE(column(model, CGestureListModel::CommandColumn), commands);
    QCOMPARE(model.Entries(), back);
}

void tst_GestureEditing::headers()
{
    CGestureListModel model;
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"ジェスチャー"_s);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"コマンド"_s);
}

void tst_GestureEditing::appendAndReplace()
{
    CGestureListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetEntries(CComGesture::DefaultEntries());
    // Created after SetEntries, so the count below covers later changes only.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // FindArrows returns the row that has exactly these arrows, or -1. The longer gesture is not
    // matched by its beginning "←→".
    QCOMPARE(model.FindArrows(u"←→"_s), 4);
    QCOMPARE(model.FindArrows(u"←→←"_s), -1);
    QVERIFY(model.Append(u"←→←"_s, 7));
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.FindArrows(u"←→←"_s), 6);
    QCOMPARE(model.index(6, 1).data().toString(), u"ホームページ"_s);

    // Replacing changes the command of row 4 in place, from 10 to 0, with a single dataChanged.
    // Index 0 is already used by the D gesture, so two gestures may share a command.
    QVERIFY(model.SetActionIndex(4, 0));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.index(4, 1).data().toString(), u"閉じる"_s);
    QCOMPARE(model.ActionIndexAt(4), 0);
    // Both calls are refused: 18 is past the command range, and row 7 is past the last of the
    // seven rows, 6. The entries compared next show that neither changed anything.
    QVERIFY(!model.SetActionIndex(4, 18));
    QVERIFY(!model.SetActionIndex(7, 1));
    QCOMPARE(model.Entries(), (QStringList{u"L\t4"_s, u"R\t5"_s, u"U\t6"_s, u"D\t0"_s, u"LR\t0"_s,
                                           u"RD\t3"_s, u"LRL\t7"_s}));
}

void tst_GestureEditing::appendRefused_data()
{
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<int>("actionIndex");

    // The index 3 is valid here, so the empty gesture alone causes the refusal.
    QTest::newRow("empty gesture") << QString() << 3;
    QTest::newRow("index past the list") << u"↑"_s << 18;
    QTest::newRow("negative index") << u"↑"_s << -1;
}

void tst_GestureEditing::appendRefused()
{
    QFETCH(QString, arrows);
    QFETCH(int, actionIndex);

    CGestureListModel model;
    model.SetEntries({u"D\t0"_s});
    QVERIFY(!model.Append(arrows, actionIndex));
    // A refused append must leave the existing row as it was.
    QCOMPARE(model.Entries(), QStringList{u"D\t0"_s});
}

void tst_GestureEditing::remove()
{
    CGestureListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetEntries(CComGesture::DefaultEntries());
    QVERIFY(model.Remove(0));
    // Rows move up after the first removal, so row 4 is now the gesture that started at 5, RD.
    // Four rows remain, which is why the same call fails the second time.
    QVERIFY(model.Remove(4));
    QVERIFY(!model.Remove(4));
    QVERIFY(!model.Remove(-1));
    QCOMPARE(model.Entries(), (QStringList{u"R\t5"_s, u"U\t6"_s, u"D\t0"_s, u"LR\t10"_s}));
    QCOMPARE(model.ArrowsAt(3), u"←→"_s);
    // Reading past the last row gives an empty string and -1, so a caller can ask without checking
    // the row first.
    QCOMPARE(model.ArrowsAt(4), QString());
    QCOMPARE(model.ActionIndexAt(4), -1);
}

QTEST_GUILESS_MAIN(tst_GestureEditing)
#include "tst_gestureediting.moc"
