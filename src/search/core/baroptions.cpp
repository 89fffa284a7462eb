/*
 * Answers each option query from g_pComSystem when it exists, otherwise from the constants below.
 */
#include "baroptions.h"

#include "comsystem.h"

namespace {

constexpr quint32 kDefaultBarOptionWord = 12;
constexpr int kDefaultHistoryCount = 20;
constexpr quint32 kDefaultMainOptionWord = 0x10200;

} // namespace

PageOpenMode BarOpenMode(int category, BarOpenAction action)
{
    if (g_pComSystem)
        return PageOpenMode(g_pComSystem->GetOptionMode(category, action) & 3);
    // The shift is the action's bit position: 4 gives 2, and 12 >> 2 is 3; 16 gives 4, which
    // leaves 0.
    int shift = 0;
    for (quint32 bit = action; bit > 1; bit >>= 1)
        ++shift;
    return PageOpenMode((kDefaultBarOptionWord >> shift) & 3);
}

int BarHistoryCount(int category)
{
    return g_pComSystem ? g_pComSystem->GetHistoryCount(category) : kDefaultHistoryCount;
}

bool IsMainOption(quint32 mask)
{
    if (g_pComSystem)
        return g_pComSystem->IsOption(OptionMain, mask);
    return (kDefaultMainOptionWord & mask) != 0;
}
