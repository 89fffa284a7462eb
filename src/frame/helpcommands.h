#pragma once

// The Help menu and the pages of the Tools menu that open a site: the
// online manual (32895), the about box (32896), the system update site
// (32878) and the engine options dialog (32883).
//
// The two addresses are settings of "Brambleway.ini", section "Help":
// "UpdatePage" (default the Debian security updates page) and "ManualPage"
// (no default: the manual command stays disabled until one is set).

#include <QString>

class CCommandDispatcher;
class CMainFrame;

namespace HelpPages {
QString UpdatePage(const QString &settingsFile);
QString ManualPage(const QString &settingsFile);
} // namespace HelpPages

void RegisterHelpCommands(CCommandDispatcher &commands, CMainFrame &frame);
