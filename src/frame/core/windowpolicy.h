#pragma once

// The choices of "Option"/"Window" that place and activate windows, and the
// index arithmetic over the window order that applies them. Indices count
// the windows from 0 in the window order; -1 means "none".

#include "optionbits.h"

#include <QList>
#include <QtGlobal>

enum class InsertPosition : int { AfterActive = 0, BeforeActive = 1, Last = 2, First = 3 };
enum class CloseActivation : int { Next = 0, Previous = 1, Last = 2, First = 3, ZOrder = 4 };

// The position setting for windows opened by a page (openedByPage) or for
// all other new windows, decoded by its first set bit.
InsertPosition DecodeInsertPosition(quint32 windowOption, bool openedByPage);
CloseActivation DecodeCloseActivation(quint32 windowOption);
// The word with the choice's one bit set in place of the field's old bits.
quint32 EncodeInsertPosition(quint32 windowOption, bool openedByPage, InsertPosition position);
quint32 EncodeCloseActivation(quint32 windowOption, CloseActivation choice);

// Where a new item enters a list of count items whose active item is at
// active (-1: none). The result lies in 0..count.
int InsertionIndex(InsertPosition position, int count, int active);

// The window to activate when the active window at closing (0..count-1) is
// closed; -1 for the Z-order choice and when fewer than two windows are open.
int ActivationAfterClose(CloseActivation choice, int count, int closing);

// The window order queries around the active window.
int NextIndex(int count, int selected, bool wrap);
int PreviousIndex(int count, int selected, bool wrap);
int FirstOtherIndex(int count, int selected);
int LastOtherIndex(int count, int selected);

// Moving the item at from to just after the item at after (-1: to the
// front), as the lists do: the index the moved item ends at.
int MovedIndex(int from, int after);
// Dragging the item held at dragged over the item at hovered: the "after"
// index to move it to, or -2 when nothing moves.
int DragMoveAfter(int dragged, int hovered);

// The group closes of the window menu.
enum class CloseGroup : int {
    Active, // 32885
    All, // 32886: every window, the active one last
    Others, // 32887
    Before, // 32898
    After, // 32899
};
bool IsCloseGroupAvailable(CloseGroup group, int count, int active);
// The indices to close, in closing order.
QList<int> CloseGroupIndices(CloseGroup group, int count, int active);
