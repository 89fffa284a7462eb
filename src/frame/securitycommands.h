#pragma once

// The security commands of the central dispatcher: new-window settings
// (32854-32861), applying the active window's switches to new windows or to
// all windows (32862, 32863), the active window's switches (32864-32871),
// pop-up blocking (32873), allowing the active page's pop-ups (34501) and
// the program-wide offline switch (32788). Settings go through g_pComSystem
// (the new-window commands are disabled without it). Also: the status bar's
// view of the active window, its blocked-content menu and the certificate
// of the secure page (message 34304).

#include "statuspanes.h"

#include <functional>

class CCommandDispatcher;
class CMainFrame;
class CWebFrame;
class CWindowManager;
class QMenu;
class QWidget;

// windows must outlive commands.
void RegisterSecurityCommands(CCommandDispatcher &commands, CWindowManager &windows);

// Everything of the security switches in the main window: the commands,
// the status bar (replacing the plain one) with its clicks and its idle
// update, the address field's highlight, the process-wide features of
// Option/Security. After the bars and the window manager exist.
void InstallSecurity(CMainFrame &frame);

// Offline (32788): while on, the engine loads nothing from the network.
bool IsWorkingOffline();
void SetWorkingOffline(bool offline);

// What the status bar shows for the active window (nullptr: none); zoom is
// the default zoom then.
StatusPaneInput StatusInputFor(const CWebFrame *active, int defaultZoom);

// The blocked-content menu of window: one item per blocked bit, a submenu
// with the offer for the bits that can still be lifted; choosing an offer
// calls run with its command id.
void FillBlockedContentMenu(QMenu *menu, const CWebFrame *window, const std::function<void(int)> &run);

// Message 34304: the certificate of the active page while it is secure.
// False (nothing shown) otherwise.
bool ShowPageCertificate(const CWebFrame *window, QWidget *owner);
