#pragma once

// The switches a browser window starts with, from the general settings
// (MainFrame/State bits 0x8 and 0x10, MainFrame/DLCtrl) through
// g_pComSystem; without it (a window made on its own, in a test) from the
// documented defaults.

#include "windowsecurity.h"

namespace SecuritySettings {
quint32 MainFrameState();
quint32 NewWindowFlags(); // MainFrame/DLCtrl
// A window opened by the window manager.
WindowSecurity ForNewWindow();
// A pop-up of opener: the opener's switches when pop-ups inherit them.
WindowSecurity ForPopup(const WindowSecurity &opener);
} // namespace SecuritySettings
