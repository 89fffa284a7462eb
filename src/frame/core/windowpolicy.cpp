/*
 * Decides by arithmetic alone where a new window goes, which one becomes active after a close, and
 * which ones a close command covers. The Decode and Encode functions translate between the option
 * word, with one bit per choice, and the enumerations; the index functions then turn a choice, a
 * window count and a position into indices. They hold no state and touch no window, so the caller
 * supplies current numbers and acts on the result.
 */
#include "windowpolicy.h"

#include <QList>

namespace {

quint32 positionBase(bool openedByPage)
{
    return openedByPage ? WindowOption::LinkWindowPositionFirstBit : WindowOption::NewWindowPositionFirstBit;
}

// The index of the lowest set bit of word among count bits from base; -1 for none.
int firstChoice(quint32 word, quint32 base, int count)
{
    for (int i = 0; i < count; ++i) {
        // The lowest bit wins when several are set: with base 0x4 and word 0x18 the bits for 1 and
        // 2 are both set, and the result is 1.
        if (word & (base << i))
            return i;
    }
    return -1;
}

} // namespace

InsertPosition DecodeInsertPosition(quint32 word, bool openedByPage)
{
    const int choice = firstChoice(word, positionBase(openedByPage), 4);
    // The enumerator values are the bit offsets within the field, so reordering them would change
    // the meaning of stored words.
    return choice < 0 ? InsertPosition::Last : InsertPosition(choice);
}

CloseActivation DecodeCloseActivation(quint32 word)
{
    const int choice = firstChoice(word, WindowOption::ActivateAfterCloseFirstBit, 5);
    return choice < 0 ? CloseActivation::Next : CloseActivation(choice);
}

quint32 EncodeInsertPosition(quint32 word, bool openedByPage, InsertPosition position)
{
    const quint32 mask = openedByPage ? WindowOption::LinkWindowPositionMask : WindowOption::NewWindowPositionMask;
    // The old bits have to go first: decoding takes the lowest set bit, so a leftover lower one
    // would win over the new choice.
    return (word & ~mask) | (positionBase(openedByPage) << int(position));
}

quint32 EncodeCloseActivation(quint32 word, CloseActivation choice)
{
    return (word & ~WindowOption::ActivateAfterCloseMask) | (WindowOption::ActivateAfterCloseFirstBit << int(choice));
}

int InsertionIndex(InsertPosition position, int count, int active)
{
    // Without a valid active window AfterActive falls back to the end and BeforeActive to the
    // front.
    const bool hasActive = active >= 0 && active < count;
    switch (position) {
    case InsertPosition::AfterActive:
        return hasActive ? active + 1 : count;
    case InsertPosition::BeforeActive:
        return hasActive ? active : 0;
    case InsertPosition::First:
        return 0;
    case InsertPosition::Last:
        break;
    }
    return count;
}

int NextIndex(int count, int selected, bool wrap)
{
    if (count < 2 || selected < 0 || selected >= count)
        return -1;
    if (selected + 1 < count)
        return selected + 1;
    // Without wrapping, the last window yields its neighbour on the other side: of 3 windows,
    // index 2 gives 1.
    return wrap ? 0 : selected - 1;
}

int PreviousIndex(int count, int selected, bool wrap)
{
    if (count < 2 || selected < 0 || selected >= count)
        return -1;
    if (selected > 0)
        return selected - 1;
    // The mirror case: of 3 windows, index 0 gives 2 with wrapping and 1 without.
    return wrap ? count - 1 : selected + 1;
}

int FirstOtherIndex(int count, int selected)
{
    if (count < 2)
        return -1;
    return selected == 0 ? 1 : 0;
}

int LastOtherIndex(int count, int selected)
{
    if (count < 2)
        return -1;
    return selected == count - 1 ? count - 2 : count - 1;
}

int ActivationAfterClose(CloseActivation choice, int count, int closing)
{
    // Indices here still count the closing window. Of 4 windows, closing 1 with Next gives 2, and
    // that window moves to 1 once the closed one is gone.
    if (count < 2 || closing < 0 || closing >= count)
        return -1;
    switch (choice) {
    case CloseActivation::Next:
        return NextIndex(count, closing, false);
    case CloseActivation::Previous:
        return PreviousIndex(count, closing, false);
    case CloseActivation::Last:
        return LastOtherIndex(count, closing);
    case CloseActivation::First:
        return FirstOtherIndex(count, closing);
    case CloseActivation::ZOrder:
        // The stacking order is not among the arguments, so -1 leaves this choice to the caller.
        break;
    }
    return -1;
}

// Moving 3 after 0 gives 1. Moving 1 after 3 gives 3, since the copy at 4 slides down by one. An
// "after" of -1 means the front and gives 0.
int MovedIndex(int from, int after)
{
    // The copy goes in after "after" while the old item still stands; its
    // removal shifts everything behind it down by one.
    return after < from ? after + 1 : after;
}

int DragMoveAfter(int dragged, int hovered)
{
    // "No move" is -2 because -1 is a real answer: dragging 2 onto 0 gives -1, before the first
    // window. Dragging 0 onto 2 gives 2, behind the hovered one.
    if (dragged < 0 || hovered < 0 || dragged == hovered)
        return -2;
    return hovered < dragged ? hovered - 1 : hovered;
}

bool IsCloseGroupAvailable(CloseGroup group, int count, int active)
{
    if (active < 0 || active >= count)
        return false;
    switch (group) {
    case CloseGroup::Active:
    case CloseGroup::All:
        return true;
    case CloseGroup::Others:
        return count >= 2;
    case CloseGroup::Before:
        return active > 0;
    case CloseGroup::After:
        return active + 1 < count;
    }
    return false;
}

QList<int> CloseGroupIndices(CloseGroup group, int count, int active)
{
    // The indices count the windows before any of them closes; removing one shifts those behind
    // it.
    QList<int> indices;
    if (active < 0 || active >= count)
        return indices;
    switch (group) {
    case CloseGroup::Active:
        indices.append(active);
        break;
    case CloseGroup::All:
        for (int i = 0; i < count; ++i)
            if (i != active)
                indices.append(i);
        // The active window comes last, so a caller closing in this order keeps it open until the
        // others are gone.
        indices.append(active);
        break;
    case CloseGroup::Others:
        for (int i = 0; i < count; ++i)
            if (i != active)
                indices.append(i);
        break;
    case CloseGroup::Before:
        for (int i = 0; i < active; ++i)
            indices.append(i);
        break;
    case CloseGroup::After:
        for (int i = active + 1; i < count; ++i)
            indices.append(i);
        break;
    }
    return indices;
}
