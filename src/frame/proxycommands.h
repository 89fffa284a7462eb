#pragma once

// Proxy switching in the main window: 32881 (the system's configuration),
// 32882 (no proxy) and 43101 + i (listed server i), with their check marks;
// the Tools submenu whose first item is 32881 lists the servers when it opens.

class CComProxy;
class CCommandDispatcher;
class QMenu;
class QWidget;

// proxy and owner (the messages' window) must outlive commands.
void RegisterProxyCommands(CCommandDispatcher &commands, CComProxy &proxy, QWidget *owner);

// Every item after the first two (32881, 32882) goes; then, when the list has
// entries, a separator and one item per server with an address.
void FillProxyMenu(QMenu *menu, const CComProxy &proxy);
