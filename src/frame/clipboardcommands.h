#pragma once

// Copy the active window's title (32794), address (32795) or title and
// address on two lines (32796) to the clipboard as plain text.

#include <QString>

class CCommandDispatcher;
class CMainFrame;

// The text a command puts on the clipboard: title, address, or the title, CR
// LF and the address (the address part only when there is one). Empty: the
// clipboard is left as it is.
QString ClipboardTextFor(int id, const QString &title, const QString &address);

void RegisterClipboardCommands(CCommandDispatcher &commands, CMainFrame &frame);
