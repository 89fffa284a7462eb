#pragma once

// The new-page commands of the File menu (32774-32777): a blank page, the
// home page or a copy of the active window, and the toolbar's new-page
// button that repeats the variant chosen last. The choice lives in
// "MainFrame"/"State": 0x80 alone a blank page (kept for this run only),
// 0x100 alone a copy of the active page (stored), otherwise the home page.

#include "optionbits.h"

#include <QtGlobal>

class CCommandDispatcher;
class CMainFrame;

enum class NewPageVariant { Home, Blank, SameAsActive };

// The variant that command 32774 repeats for a "MainFrame"/"State" word.
NewPageVariant NewPageVariantOf(quint32 state);

void RegisterNewPageCommands(CCommandDispatcher &commands, CMainFrame &frame);
