#pragma once

// The settings the address and search bars read at each use: where each of
// their open actions opens a page, and how long their histories are. Without
// g_pComSystem (tests of other parts) the documented defaults answer.

#include "optionbits.h"
#include "pageopenmode.h"

#include <QtGlobal>

// An action that opens a page from a bar. The value is the action's bit in the
// bar's option word: 1 selects bits 0-1, 4 bits 2-3, 16 bits 4-5.
enum BarOpenAction : quint32 {
    BarOpenEnter = BarOption::EnterKeyMode,         // Enter in the field
    BarOpenListChoice = BarOption::ListChoiceMode,  // choosing an entry of the drop-down list
    BarOpenButton = BarOption::GoButtonMode,        // the bar's go or search button
};

// The open mode of action in the option word of category (OptionAddressBar,
// OptionSearchBar); default word 12: Enter and button new window, list
// choice nothing.
PageOpenMode BarOpenMode(int category, BarOpenAction action);

// The history count of category (default 20).
int BarHistoryCount(int category);

// Whether a bit of the general "Main" option word is set.
bool IsMainOption(quint32 mask);
