#include "openaddressrule.h"

OpenAddressDecision DecideOpenAddress(const QString &address, quint32 flags, bool noTypedCompletion)
{
    OpenAddressDecision decision;
    const bool script = IsScriptAddress(address);
    decision.newWindow = (flags & 0x1) && !script;
    // Completion would read a bookmarklet's dots as a host name.
    decision.complete = (flags & 0x2) && !noTypedCompletion && !script;
    return decision;
}
