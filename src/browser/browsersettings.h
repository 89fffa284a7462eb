#pragma once

// The general settings a browser window reads, answered by g_pComSystem;
// without it (a window made on its own, in a test) the documented defaults.

#include <QString>

namespace BrowserSettings {
bool IsState(quint32 mask); // MainFrame/State
bool IsOption(int category, quint32 mask); // Option/...
// "Brambleway.ini" [Internet] HomePage, "about:blank" when not set.
QString HomePage();
} // namespace BrowserSettings
