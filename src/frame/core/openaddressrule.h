#pragma once

// How the open-address message treats its address: a script address always
// runs in the active window, as it is; other typed text is completed unless
// the state word forbids it.

#include "urlutil.h"

#include <QString>

struct OpenAddressDecision
{
    bool newWindow = false;
    bool complete = false;
};

OpenAddressDecision DecideOpenAddress(const QString &address, quint32 flags, bool noTypedCompletion);
