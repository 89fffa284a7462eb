#pragma once

// Recognising typed text as an address and completing it with a scheme.

#include <QString>
#include <QUrl>

// Is the text an address? Completes it in place ("www.example.com" ->
// "http://www.example.com"); the text is trimmed when it is one, left as it
// was otherwise. Local paths ("C:\...", "/home/...") and network paths count
// as addresses and stay as they are.
bool CompleteTypedAddress(QString &text);

// CompleteTypedAddress, and "javascript:" addresses too (left unchanged).
bool IsNavigable(QString &text);

// The URL an address stands for: an absolute local path ("/home/u/a b#1.html")
// is that file (QUrl::fromLocalFile, so "#", "?" and "%" stay part of the
// name); anything else is read as a URL.
QUrl UrlFromAddress(const QString &address);

// Whether the address runs a script in the page that shows it ("javascript:",
// in any letter case, leading blanks aside).
bool IsScriptAddress(const QString &address);

// Addresses from outside the program's own windows (the command line, a
// later start's hand-over, a shortcut file given or dropped) may open pages
// but never run a script in the page the user is on: false for a script
// address, which is logged (category "brambleway.address") and nothing else.
bool AcceptOutsideAddress(const QString &address);
