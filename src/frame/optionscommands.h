#pragma once

// The commands that open the options dialog: 32884 at the page shown last,
// the toolbar customisation (32811 and the toolbar menu's 34001) at the
// toolbar page, and the site menu's edit command (34027) at the search-site
// page. Applying the security page puts the process-wide security features
// onto the engine again.

class CCommandDispatcher;
class CMainFrame;

void RegisterOptionsCommands(CCommandDispatcher &commands, CMainFrame &frame);
