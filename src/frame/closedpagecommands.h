#pragma once

// Closed-page undo in the main window: command 32789 reopens the closed
// pages one after another, newest first; 42801 + i reopens entry i; the
// File submenu whose first item is 32789 lists the entries when it opens.
// A reopened page comes back with its back and forward history.

class CClosedPageList;
class CCommandDispatcher;
class CWebFrame;
class CWindowManager;
class QMenu;

// list and windows must outlive commands.
void RegisterClosedPageCommands(CCommandDispatcher &commands, CClosedPageList &list, CWindowManager &windows);

// Opens entry index again (it stays in the list); nullptr when there is no
// such entry or no window could be opened.
CWebFrame *ReopenClosedPage(CClosedPageList &list, CWindowManager &windows, int index);

// Fills the closed-page submenu: every item after the first (32789) goes;
// then, when the list holds entries, a separator and one item per entry
// (its title, command 42801 + i in data(), checked at the current position).
void FillClosedPageMenu(QMenu *menu, CClosedPageList &list);
// The same for the main window's list; nothing without a main window.
void FillClosedPageMenu(QMenu *menu);
