/*
 * Answers from CComSystem::Current() at the moment of each call, keeping no copy here.
 */
#include "baroptions.h"

#include "comsystem.h"

PageOpenMode BarOpenMode(int category, BarOpenAction action)
{
    // The mask keeps two bits, so the mode is 0 to 3.
    return PageOpenMode(CComSystem::Current().GetOptionMode(category, action) & 3);
}

int BarHistoryCount(int category)
{
    return CComSystem::Current().GetHistoryCount(category);
}

bool IsMainOption(quint32 mask)
{
    return CComSystem::Current().IsOption(OptionMain, mask);
}
