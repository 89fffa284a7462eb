/*
 * Checks the arithmetic behind window order with plain numbers: decoding and encoding the settings
 * word, then the index to insert at, activate, step to, drag to or close. Each test has a _data()
 * function that fills a table, and the function of the same name without the suffix runs once per
 * row. Enum choices travel through the tables as int and are cast at the call, so the rows also
 * fix the numeric values of the enums. Indices count from 0, and -1 stands for no window, both as
 * an argument and as a result.
 */
#include "windowpolicy.h"

#include <QTest>

class tst_WindowPolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodeInsertPosition_data();
    void decodeInsertPosition();
    void decodeCloseActivation_data();
    void decodeCloseActivation();
    void encodeChoices_data();
    void encodeChoices();
    void insertionIndex_data();
    void insertionIndex();
    void activationAfterClose_data();
    void activationAfterClose();
    void nextPrevious_data();
    void nextPrevious();
    void otherWindows_data();
    void otherWindows();
    void moveAndDrag_data();
    void moveAndDrag();
    void closeGroups_data();
    void closeGroups();
};

// Results are 0 after the active window, 1 before it, 2 last and 3 first. Two separate groups of
// four bits hold the choice: 0x8 to 0x40 for ordinary new windows and 0x1000 to 0x8000 for windows
// opened by a page.
void tst_WindowPolicy::decodeInsertPosition_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<bool>("openedByPage");
    QTest::addColumn<int>("expected");
    QTest::newRow("default other") << 0xA0u << false << 2;
    // 0xA0 is 0x20 + 0x80, which has no page bit, so the page answer 2 comes from the fallback and
    // not from 0x20.
    QTest::newRow("default page") << 0xA0u << true << 2;
    QTest::newRow("no bits") << 0u << false << 2;
    QTest::newRow("no page bits") << 0u << true << 2;
    QTest::newRow("after active") << 0x8u << false << 0;
    QTest::newRow("before active") << 0x10u << false << 1;
    QTest::newRow("last") << 0x20u << false << 2;
    QTest::newRow("first") << 0x40u << false << 3;
    // 0x58 is 0x8 + 0x10 + 0x40. The lowest set bit of the group decides, so the answer is 0,
    // after the active window.
    QTest::newRow("first set bit wins") << 0x58u << false << 0;
    QTest::newRow("before beats first") << 0x50u << false << 1;
    QTest::newRow("page after") << 0x1000u << true << 0;
    QTest::newRow("page before") << 0x2000u << true << 1;
    QTest::newRow("page last") << 0x4000u << true << 2;
    QTest::newRow("page first") << 0x8000u << true << 3;
    QTest::newRow("page bits ignored for others") << 0x8000u << false << 2;
    QTest::newRow("other bits ignored for pages") << 0x40u << true << 2;
}

void tst_WindowPolicy::decodeInsertPosition()
{
    QFETCH(quint32, word);
    QFETCH(bool, openedByPage);
    QFETCH(int, expected);
    QCOMPARE(int(DecodeInsertPosition(word, openedByPage)), expected);
}

// Uses the bits 0x80 to 0x800 of the same word, lowest first: next, previous, last, first, z
// order. A word with none of them falls back to next, 0.
void tst_WindowPolicy::decodeCloseActivation_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<int>("expected");
    QTest::newRow("default") << 0xA0u << 0;
    QTest::newRow("no bits") << 0u << 0;
    QTest::newRow("previous") << 0x100u << 1;
    QTest::newRow("last") << 0x200u << 2;
    QTest::newRow("first") << 0x400u << 3;
    QTest::newRow("z order") << 0x800u << 4;
    // 0x880 is 0x80 + 0x800, and the lower bit wins as it does for the positions.
    QTest::newRow("next beats z order") << 0x880u << 0;
    QTest::newRow("previous beats last") << 0x300u << 1;
}

void tst_WindowPolicy::decodeCloseActivation()
{
    QFETCH(quint32, word);
    QFETCH(int, expected);
    QCOMPARE(int(DecodeCloseActivation(word)), expected);
}

// Encoding clears the whole group of the chosen setting, sets one bit in it and leaves the rest of
// the word alone. Leaving an old bit behind could make the decoder return the old choice, because
// the lowest bit wins.
void tst_WindowPolicy::encodeChoices_data()
{
    // setting: 0 new windows' position, 1 page windows' position, 2 close activation.
    QTest::addColumn<int>("setting");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<int>("choice");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("default word, new after active") << 0 << 0xA0u << 0 << 0x88u;
    QTest::newRow("default word, new first") << 0 << 0xA0u << 3 << 0xC0u;
    // 0x7F without the group 0x78 is 0x07; adding 0x10 for "before active" gives 0x17.
    QTest::newRow("several new bits become one") << 0 << 0x7Fu << 1 << 0x17u;
    QTest::newRow("new bits leave page bits") << 0 << 0xF000u << 2 << 0xF020u;
    QTest::newRow("page before active") << 1 << 0xA0u << 1 << 0x20A0u;
    // The old page bit 0x1000 is cleared before 0x8000 is set, so 0x10A7 becomes 0x80A7. If both
    // stayed, decoding would return 0 instead of 3.
    QTest::newRow("page first replaces page after") << 1 << 0x10A7u << 3 << 0x80A7u;
    QTest::newRow("page bits leave high bits") << 1 << 0xFFFF0000u << 2 << 0xFFFF4000u;
    QTest::newRow("close previous") << 2 << 0xA0u << 1 << 0x120u;
    // Clearing 0xF80 from 0xFFF leaves 0x07F, and z order adds 0x800.
    QTest::newRow("close z order replaces all") << 2 << 0xFFFu << 4 << 0x87Fu;
    QTest::newRow("close next leaves position bits") << 2 << 0xF078u << 0 << 0xF0F8u;
}

void tst_WindowPolicy::encodeChoices()
{
    QFETCH(int, setting);
    QFETCH(quint32, word);
    QFETCH(int, choice);
    QFETCH(quint32, expected);
    // Setting 2 uses the close activation pair; 0 and 1 share the insert position pair and differ
    // in the page flag. Besides comparing the word, both branches decode it again, so encoder and
    // decoder must agree on the bits.
    if (setting == 2) {
        const quint32 encoded = EncodeCloseActivation(word, CloseActivation(choice));
        QCOMPARE(encoded, expected);
        QCOMPARE(int(DecodeCloseActivation(encoded)), choice);
    } else {
        const bool page = setting == 1;
        const quint32 encoded = EncodeInsertPosition(word, page, InsertPosition(choice));
        QCOMPARE(encoded, expected);
        QCOMPARE(int(DecodeInsertPosition(encoded, page)), choice);
    }
}

// The result is the index the new window will have, from 0 up to count, where count means
// appending at the end.
void tst_WindowPolicy::insertionIndex_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("expected");
    QTest::newRow("after middle") << 0 << 4 << 1 << 2;
    QTest::newRow("after last") << 0 << 4 << 3 << 4;
    // With no active window, "after" falls back to the end (4 of 4) while "before" falls back to
    // the front (0).
    QTest::newRow("after, none active") << 0 << 4 << -1 << 4;
    QTest::newRow("after, empty") << 0 << 0 << -1 << 0;
    QTest::newRow("before middle") << 1 << 4 << 2 << 2;
    QTest::newRow("before first active") << 1 << 4 << 0 << 0;
    QTest::newRow("before, none active") << 1 << 4 << -1 << 0;
    QTest::newRow("last") << 2 << 4 << 1 << 4;
    QTest::newRow("first") << 3 << 4 << 2 << 0;
    QTest::newRow("first, empty") << 3 << 0 << -1 << 0;
}

void tst_WindowPolicy::insertionIndex()
{
    QFETCH(int, position);
    QFETCH(int, count);
    QFETCH(int, active);
    QFETCH(int, expected);
    QCOMPARE(InsertionIndex(InsertPosition(position), count, active), expected);
}

// Both closing and the result are indices in the list as it is before the window is removed.
// Closing 1 of 3 with "next" therefore gives 2, though that window moves to 1 once the closed one
// is gone.
void tst_WindowPolicy::activationAfterClose_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("closing");
    QTest::addColumn<int>("expected");
    QTest::newRow("next, middle") << 0 << 3 << 1 << 2;
    // Where the chosen side has no neighbour, the one on the other side is taken: closing index 2
    // of 3 gives 1.
    QTest::newRow("next, last goes back") << 0 << 3 << 2 << 1;
    QTest::newRow("previous, middle") << 1 << 3 << 1 << 0;
    QTest::newRow("previous, first goes on") << 1 << 3 << 0 << 1;
    QTest::newRow("last") << 2 << 4 << 1 << 3;
    QTest::newRow("last, closing is last") << 2 << 4 << 3 << 2;
    QTest::newRow("first") << 3 << 4 << 2 << 0;
    QTest::newRow("first, closing is first") << 3 << 4 << 0 << 1;
    // -1 leaves the choice to the caller. It is also the answer when no other window remains or
    // when closing is not a valid index, such as 3 of 3.
    QTest::newRow("z order chooses nothing") << 4 << 4 << 1 << -1;
    QTest::newRow("one window") << 0 << 1 << 0 << -1;
    QTest::newRow("closing outside") << 0 << 3 << 3 << -1;
}

void tst_WindowPolicy::activationAfterClose()
{
    QFETCH(int, choice);
    QFETCH(int, count);
    QFETCH(int, closing);
    QFETCH(int, expected);
    QCOMPARE(ActivationAfterClose(CloseActivation(choice), count, closing), expected);
}

void tst_WindowPolicy::nextPrevious_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    QTest::newRow("middle") << 3 << 1 << true << 2 << 0;
    QTest::newRow("last wraps to first") << 3 << 2 << true << 0 << 1;
    QTest::newRow("first wraps to last") << 3 << 0 << true << 1 << 2;
    // Without wrapping, a step past the end turns back to the neighbour: next from 2 of 3 is 1,
    // the same as previous. It does not stay on the selected window.
    QTest::newRow("last without wrap") << 3 << 2 << false << 1 << 1;
    QTest::newRow("first without wrap") << 3 << 0 << false << 1 << 1;
    QTest::newRow("one window") << 1 << 0 << true << -1 << -1;
    QTest::newRow("no selection") << 3 << -1 << true << -1 << -1;
    QTest::newRow("two, wrap") << 2 << 1 << true << 0 << 0;
}

void tst_WindowPolicy::nextPrevious()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(bool, wrap);
    QFETCH(int, next);
    QFETCH(int, previous);
    QCOMPARE(NextIndex(count, selected, wrap), next);
    QCOMPARE(PreviousIndex(count, selected, wrap), previous);
}

// The first and last window are looked up with the selected one skipped, so selecting index 0 of 3
// moves the first other to 1. With no selection nothing is skipped and the plain ends 0 and 2 come
// back.
void tst_WindowPolicy::otherWindows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("firstOther");
    QTest::addColumn<int>("lastOther");
    QTest::newRow("one window") << 1 << 0 << -1 << -1;
    QTest::newRow("first selected") << 3 << 0 << 1 << 2;
    QTest::newRow("last selected") << 3 << 2 << 0 << 1;
    QTest::newRow("middle") << 3 << 1 << 0 << 2;
    QTest::newRow("no selection") << 3 << -1 << 0 << 2;
}

void tst_WindowPolicy::otherWindows()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(int, firstOther);
    QFETCH(int, lastOther);
    QCOMPARE(FirstOtherIndex(count, selected), firstOther);
    QCOMPARE(LastOtherIndex(count, selected), lastOther);
}

// "after" is the index, counted before the move, of the item behind which the dragged one is put;
// -1 puts it at the front. Dragging down gives the hovered index itself, since taking the item out
// shifts the others up; dragging up gives hovered - 1. For example, 3 onto 2 gives 1, and the item
// ends at 2.
void tst_WindowPolicy::moveAndDrag_data()
{
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("hovered");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("endsAt");
    QTest::newRow("third onto first") << 2 << 0 << -1 << 0;
    QTest::newRow("first onto third") << 0 << 2 << 2 << 2;
    QTest::newRow("one up") << 3 << 2 << 1 << 2;
    QTest::newRow("one down") << 1 << 2 << 2 << 2;
}

void tst_WindowPolicy::moveAndDrag()
{
    QFETCH(int, dragged);
    QFETCH(int, hovered);
    QFETCH(int, after);
    QFETCH(int, endsAt);
    QCOMPARE(DragMoveAfter(dragged, hovered), after);
    // The dragged item ends under the mouse, so dragging goes on from there.
    QCOMPARE(MovedIndex(dragged, after), endsAt);
    QCOMPARE(endsAt, hovered);
    // -2 means no move, for an item over itself or for no dragged item. It has to differ from -1,
    // which is a real move to the front.
    QCOMPARE(DragMoveAfter(1, 1), -2);
    QCOMPARE(DragMoveAfter(-1, 1), -2);
}

void tst_WindowPolicy::closeGroups_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QList<int>>("indices");
    QTest::newRow("active") << int(CloseGroup::Active) << 3 << 1 << true << QList<int>{1};
    // The active window comes last: with index 1 of 4 active the order is 0, 2, 3, 1. The order
    // matters here, because the lists are compared element by element.
    QTest::newRow("all, active last") << int(CloseGroup::All) << 4 << 1 << true << QList<int>{0, 2, 3, 1};
    QTest::newRow("others") << int(CloseGroup::Others) << 3 << 0 << true << QList<int>{1, 2};
    QTest::newRow("others, one window") << int(CloseGroup::Others) << 1 << 0 << false << QList<int>{};
    QTest::newRow("before") << int(CloseGroup::Before) << 4 << 2 << true << QList<int>{0, 1};
    QTest::newRow("before, on first") << int(CloseGroup::Before) << 4 << 0 << false << QList<int>{};
    QTest::newRow("after") << int(CloseGroup::After) << 4 << 1 << true << QList<int>{2, 3};
    QTest::newRow("after, on last") << int(CloseGroup::After) << 4 << 3 << false << QList<int>{};
    // Without an active window even "all" is unavailable and lists nothing, although three windows
    // exist.
    QTest::newRow("all, none active") << int(CloseGroup::All) << 3 << -1 << false << QList<int>{};
}

void tst_WindowPolicy::closeGroups()
{
    QFETCH(int, group);
    QFETCH(int, count);
    QFETCH(int, active);
    QFETCH(bool, available);
    QFETCH(QList<int>, indices);
    // In each row the group is available exactly when its index list is not empty, so the two
    // functions have to be changed together.
    QCOMPARE(IsCloseGroupAvailable(CloseGroup(group), count, active), available);
    QCOMPARE(CloseGroupIndices(CloseGroup(group), count, active), indices);
}

QTEST_GUILESS_MAIN(tst_WindowPolicy)
#include "tst_windowpolicy.moc"
