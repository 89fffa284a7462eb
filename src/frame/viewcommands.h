#pragma once

// The View menu's commands for the bars of the main window: the toolbar,
// address and search bands with their lock (32807-32810), the tab bar
// (32816), and the keyboard focus commands for the page (32818) and the
// address bar (32819). Each is registered only when its bar exists; the
// history bar (32814, 32823) and the search field
// (32820) stay disabled until they exist; the toolbar customisation (32811)
// opens the options dialog (optionscommands.cpp).

class CCommandDispatcher;
class CMainFrame;

void RegisterViewCommands(CCommandDispatcher &commands, CMainFrame &frame);
