#pragma once

// Recognising typed text as an address and completing it with a scheme.

#include <QString>

// Is the text an address? Completes it in place ("www.example.com" ->
// "http://www.example.com"); the text is trimmed when it is one, left as it
// was otherwise. Local paths ("C:\...", "/home/...") and network paths count
// as addresses and stay as they are.
bool CompleteTypedAddress(QString &text);

// CompleteTypedAddress, and "javascript:" addresses too (left unchanged).
bool IsNavigable(QString &text);
