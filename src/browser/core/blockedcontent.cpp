/*
 * Keeps one word of bits for what a page was refused and builds a menu from it. Refusals add bits
 * according to the switches in force at that moment, some page events wipe the whole word, and the
 * menu combines the bits with the switches as they stand when it is built. One table links each
 * bit to its message, command and switch, and serves the menu and the lookups alike.
 */
#include "blockedcontent.h"

#include "stringtable.h"

namespace {

struct BlockedKind
{
    quint32 bit;
    int messageId;
    int offeredCommand;
    std::optional<SecuritySwitch> refusingSwitch; // none: always a submenu
};

// The row order is the order of the menu items. A bit added here also needs its message string.
const BlockedKind Kinds[] = {
    {BlockedPopup, 34501, AllowPopupsCommand, std::nullopt},
    {BlockedAllOff, 34502, 32864, std::nullopt},
    {BlockedScript, 34503, 32868, SecuritySwitch::Scripts},
    {BlockedJava, 34504, 32869, SecuritySwitch::Java},
    {BlockedActiveXRun, 34505, 32870, SecuritySwitch::ActiveXRun},
    {BlockedActiveXDownload, 34506, 32871, SecuritySwitch::ActiveXDownload},
};

// Compares for equality, so a combined mask such as 0x6 finds no row and the lookups by bit answer
// 0.
const BlockedKind *kindFor(quint32 bit)
{
    for (const BlockedKind &kind : Kinds) {
        if (kind.bit == bit)
            return &kind;
    }
    return nullptr;
}

} // namespace

SecuritySwitch SwitchForAction(RefusableAction action)
{
    switch (action) {
    case RefusableAction::Script:
        return SecuritySwitch::Scripts;
    case RefusableAction::Java:
        return SecuritySwitch::Java;
    case RefusableAction::ActiveXRun:
        return SecuritySwitch::ActiveXRun;
    case RefusableAction::ActiveXDownload:
        return SecuritySwitch::ActiveXDownload;
    }
    return SecuritySwitch::Scripts;
}

std::optional<RefusableAction> ActionForSwitch(SecuritySwitch id)
{
    switch (id) {
    case SecuritySwitch::Scripts:
        return RefusableAction::Script;
    case SecuritySwitch::Java:
        return RefusableAction::Java;
    case SecuritySwitch::ActiveXRun:
        return RefusableAction::ActiveXRun;
    case SecuritySwitch::ActiveXDownload:
        return RefusableAction::ActiveXDownload;
    default:
        return std::nullopt;
    }
}

quint32 BlockedBitForAction(RefusableAction action)
{
    switch (action) {
    case RefusableAction::Script:
        return BlockedScript;
    case RefusableAction::Java:
        return BlockedJava;
    case RefusableAction::ActiveXRun:
        return BlockedActiveXRun;
    case RefusableAction::ActiveXDownload:
        return BlockedActiveXDownload;
    }
    return 0;
}

// All OFF is tested first and adds its own bit: a script refused under it gives 0x2 | 0x4 = 0x6,
// one refused by the script switch alone 0x4. Bits are only added, so repeats change nothing.
bool BlockedContent::recordAction(const WindowSecurity &security, RefusableAction action)
{
    const quint32 bit = BlockedBitForAction(action);
    if (security.allOff) {
        m_bits |= BlockedAllOff | bit;
        return true;
    }
    if (!IsSwitchOn(security, SwitchForAction(action))) {
        m_bits |= bit;
        return true;
    }
    return false;
}

bool BlockedContent::recordAllOffRefusal(const WindowSecurity &security)
{
    if (!security.allOff)
        return false;
    m_bits |= BlockedAllOff;
    return true;
}

// A frame's navigation or the end of loading leaves the same page in place, so its record stays; a
// deferred switch change keeps it because no reload has happened yet.
bool BlockedContent::ClearsOn(PageEvent event)
{
    switch (event) {
    case PageEvent::TopLevelNavigationStarted:
    case PageEvent::OwnReload:
    case PageEvent::SwitchChangeReload:
    case PageEvent::WindowClosed:
        return true;
    case PageEvent::FrameNavigationStarted:
    case PageEvent::LoadFinished:
    case PageEvent::SwitchChangeDeferred:
        return false;
    }
    return false;
}

void BlockedContent::onPageEvent(PageEvent event)
{
    if (ClearsOn(event))
        clear();
}

int BlockedMessageId(quint32 bit)
{
    const BlockedKind *kind = kindFor(bit);
    return kind ? kind->messageId : 0;
}

int BlockedOfferedCommand(quint32 bit)
{
    const BlockedKind *kind = kindFor(bit);
    return kind ? kind->offeredCommand : 0;
}

QList<BlockedContentMenuItem> BuildBlockedContentMenu(const BlockedContent &blocked,
                                                      const WindowSecurity &security)
{
    QList<BlockedContentMenuItem> items;
    for (const BlockedKind &kind : Kinds) {
        if (!blocked.has(kind.bit))
            continue;
        const QString message = LoadString(kind.messageId);
        // One string carries both texts, split at the first tab: what stands before it is the
        // item's text, what follows is the offer. Without a tab the whole string is the text and
        // the offer stays empty.
        const qsizetype tab = message.indexOf(u'\t');
        BlockedContentMenuItem item;
        item.bit = kind.bit;
        item.text = tab < 0 ? message : message.first(tab);
        // Judged by the switches as they are now, not as they were at the refusal: a script bit
        // recorded while scripts were off becomes a plain item once they are on.
        item.submenu = !kind.refusingSwitch || !IsSwitchOn(security, *kind.refusingSwitch);
        if (item.submenu) {
            item.offerText = tab < 0 ? QString() : message.sliced(tab + 1);
            item.commandId = kind.offeredCommand;
        } else {
            item.commandId = kind.messageId;
        }
        items.append(item);
    }
    return items;
}
