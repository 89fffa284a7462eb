#pragma once

// How the open-address message treats its address: a script address always
// runs in the active window; typed text is completed unless the state word
// forbids it.

#include <QString>

struct OpenAddressDecision
{
    bool newWindow = false;
    bool complete = false;
};

OpenAddressDecision DecideOpenAddress(const QString &address, quint32 flags, bool noTypedCompletion);
bool IsScriptAddress(const QString &address);
