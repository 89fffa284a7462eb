#pragma once

// The page commands of the central dispatcher: Save As (32778), navigation
// (32824-32833), text size and zoom (32834-32848), view source (32849),
// page lock and automatic reload (32874-32877). They act on the active
// window; the zoom commands and the reload interval dialog work without one
// too (they change the stored defaults). "All" variants go over every
// window in the window order.

class CCommandDispatcher;
class CWindowManager;
class QWidget;

// dialogOwner: the parent of the zoom and reload interval dialogs and of the
// Save As file dialog. windows and dialogOwner must outlive commands.
void RegisterPageCommands(CCommandDispatcher &commands, CWindowManager &windows, QWidget *dialogOwner);

// The current zoom of a command: the active window's, else the default zoom.
int CurrentZoom(const CWindowManager &windows);
// Stores n as the default zoom and shows it in the active window.
void ApplyZoomCommand(CWindowManager &windows, int percent);
// The status bar's zoom pane (message 34302): 100 -> 125 -> 150 -> 75 -> 100.
void CycleZoom(CWindowManager &windows);
