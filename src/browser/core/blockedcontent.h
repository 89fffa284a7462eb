#pragma once

// What the current page of one window tried and was refused. The bits
// accumulate during one page and stay until the page changes (a new top-level
// navigation, the window's own reload, a reload by a switch change) or the
// window closes. The status bar's pane 5 and the address field's highlight
// show it; the blocked-content menu built from it offers to lift the block.

#include "windowsecurity.h"

#include <QList>
#include <QString>

inline constexpr quint32 BlockedPopup = 0x1;
inline constexpr quint32 BlockedAllOff = 0x2;
inline constexpr quint32 BlockedScript = 0x4;
inline constexpr quint32 BlockedJava = 0x8;
inline constexpr quint32 BlockedActiveXRun = 0x10;
inline constexpr quint32 BlockedActiveXDownload = 0x20;

// The actions a page may be refused one by one (the others are switched
// off through the engine settings and leave no bit).
enum class RefusableAction { Script, Java, ActiveXRun, ActiveXDownload };

// The switch that decides an action, and the action a switch decides (none
// for all OFF, images, sounds and video).
SecuritySwitch SwitchForAction(RefusableAction action);
std::optional<RefusableAction> ActionForSwitch(SecuritySwitch id);
quint32 BlockedBitForAction(RefusableAction action);

enum class PageEvent {
    TopLevelNavigationStarted,
    FrameNavigationStarted,
    LoadFinished,
    OwnReload, // Reload of the window: commands 32830/32831, the reload timer
    SwitchChangeReload, // NotifySecurityChanged with reload
    SwitchChangeDeferred, // a switch flipped while all OFF holds: no reload yet
    WindowClosed,
};

class BlockedContent final
{
public:
    BlockedContent() = default;
    explicit BlockedContent(quint32 bits) : m_bits(bits) {}

    quint32 bits() const { return m_bits; }
    bool isEmpty() const { return m_bits == 0; }
    bool has(quint32 bit) const { return (m_bits & bit) != 0; }

    void setPopupBlocked() { m_bits |= BlockedPopup; }
    // The policy for one action of the page: refused under all OFF (bits 0x2
    // and the action's bit) or when its switch refuses (the action's bit);
    // otherwise allowed, nothing recorded. true = refused.
    bool recordAction(const WindowSecurity &security, RefusableAction action);
    // Content without an action of its own (images, sounds, video) that the
    // page held while all OFF refused it: bit 0x2 alone. true = recorded.
    bool recordAllOffRefusal(const WindowSecurity &security);
    // Clears when the event starts a new page state (ClearsOn).
    void onPageEvent(PageEvent event);
    static bool ClearsOn(PageEvent event);
    void clear() { m_bits = 0; }

private:
    quint32 m_bits = 0;
};

// One item of the blocked-content menu, in bit order 0x1 ... 0x20.
struct BlockedContentMenuItem
{
    quint32 bit = 0;
    QString text; // first text of the message: what happened
    // A submenu with one entry (offerText, sends commandId) for the pop-up and
    // all-OFF bits always, for the others while their switch still refuses.
    // Otherwise a plain item whose id is the message's string id and which
    // does nothing (the switch was allowed, the page not yet reloaded).
    bool submenu = false;
    QString offerText;
    int commandId = 0;
};

// The message string id (34501-34506) and the offered command of one bit.
int BlockedMessageId(quint32 bit);
int BlockedOfferedCommand(quint32 bit);
inline constexpr int AllowPopupsCommand = 34501;

QList<BlockedContentMenuItem> BuildBlockedContentMenu(const BlockedContent &blocked,
                                                      const WindowSecurity &security);
