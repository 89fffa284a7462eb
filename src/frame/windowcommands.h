#pragma once

class CCommandDispatcher;
class CMainFrame;

// Registers the window manager's commands (close groups, next/previous,
// send to back, arrangements), the docking bars and status bar switches, the
// page list focus and the exit and notification-area commands.
void RegisterWindowCommands(CCommandDispatcher &commands, CMainFrame &frame);
