/*
 * Turns the flag word of an open request into two decisions: bit 0x1 asks for a new window and bit
 * 0x2 for completion, and each has its own veto.
 */
#include "openaddressrule.h"

using namespace Qt::StringLiterals;

bool IsScriptAddress(const QString &address)
{
    return address.startsWith(u"javascript:"_s, Qt::CaseInsensitive);
}

OpenAddressDecision DecideOpenAddress(const QString &address, quint32 flags, bool noTypedCompletion)
{
    OpenAddressDecision decision;
    decision.newWindow = (flags & 0x1) && !IsScriptAddress(address);
    decision.complete = (flags & 0x2) && !noTypedCompletion;
    return decision;
}
