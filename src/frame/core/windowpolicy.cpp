#include "windowpolicy.h"

#include <QList>

#include <array>

namespace {

// The bit of each choice, in the order of the enums.
constexpr std::array<quint32, 4> NewWindowBits = {
    WindowOption::NewAfterActive, WindowOption::NewBeforeActive, WindowOption::NewLast, WindowOption::NewFirst};
constexpr std::array<quint32, 4> PageWindowBits = {
    WindowOption::PageAfterActive, WindowOption::PageBeforeActive, WindowOption::PageLast, WindowOption::PageFirst};
constexpr std::array<quint32, 5> CloseBits = {
    WindowOption::CloseSelectsNext, WindowOption::CloseSelectsPrevious, WindowOption::CloseSelectsLast,
    WindowOption::CloseSelectsFirst, WindowOption::CloseSelectsZOrder};

template<size_t N>
int firstSetChoice(quint32 word, const std::array<quint32, N> &bits, int none)
{
    for (size_t i = 0; i < N; ++i) {
        if (word & bits[i])
            return int(i);
    }
    return none;
}

template<size_t N>
quint32 withOneChoice(quint32 word, const std::array<quint32, N> &bits, int choice)
{
    for (quint32 bit : bits)
        word &= ~bit;
    if (choice >= 0 && size_t(choice) < N)
        word |= bits[size_t(choice)];
    return word;
}

} // namespace

InsertPosition DecodeInsertPosition(quint32 word, bool openedByPage)
{
    return InsertPosition(firstSetChoice(word, openedByPage ? PageWindowBits : NewWindowBits, int(InsertPosition::Last)));
}

CloseActivation DecodeCloseActivation(quint32 word)
{
    return CloseActivation(firstSetChoice(word, CloseBits, int(CloseActivation::Next)));
}

quint32 EncodeInsertPosition(quint32 word, bool openedByPage, InsertPosition position)
{
    return withOneChoice(word, openedByPage ? PageWindowBits : NewWindowBits, int(position));
}

quint32 EncodeCloseActivation(quint32 word, CloseActivation choice)
{
    return withOneChoice(word, CloseBits, int(choice));
}

int InsertionIndex(InsertPosition position, int count, int active)
{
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
    return wrap ? 0 : selected - 1;
}

int PreviousIndex(int count, int selected, bool wrap)
{
    if (count < 2 || selected < 0 || selected >= count)
        return -1;
    if (selected > 0)
        return selected - 1;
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
        break;
    }
    return -1;
}

int MovedIndex(int from, int after)
{
    // The copy goes in after "after" while the old item still stands; its
    // removal shifts everything behind it down by one.
    return after < from ? after + 1 : after;
}

int DragMoveAfter(int dragged, int hovered)
{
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
