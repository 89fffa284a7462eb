#pragma once

// The tab bar's context menu as data: string id and command per item, in
// menu order, a zero pair for a separator. The commands go to the main
// window's command dispatcher and act on the active window.

#include <QList>

// Mouse-action slots read by the tab bar (the command table keeps their commands).
enum TabMouseActionSlot : int {
    MouseActionTabDoubleClick = 3, // left double-click on a tab
    MouseActionTabIcon = 4,        // left click on a tab's icon
};

struct TabMenuEntry
{
    int stringId = 0; // 0: separator
    int command = 0;
    bool checkable = false;

    bool IsSeparator() const { return stringId == 0; }
};

// onTab: the right button went down and up on the same tab; otherwise the
// menu holds only "close all".
QList<TabMenuEntry> TabContextMenuEntries(bool onTab);
