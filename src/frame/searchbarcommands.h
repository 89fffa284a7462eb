#pragma once

// The search bar's commands: its buttons (35002-35006), the sites of its
// menu (42201-42500), the add-site dialog (34026) and the focus command
// (32820). Registered only when the bar exists. The site menu's edit command
// (34027) opens the options dialog (optionscommands.cpp).

class CCommandDispatcher;
class CMainFrame;

void RegisterSearchBarCommands(CCommandDispatcher &commands, CMainFrame &frame);
