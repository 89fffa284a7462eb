/*
 * Decides, from a snapshot of the active window's state, which icon, hover text and click action
 * an indicator pane gets. Nothing is stored here, so each answer depends just on the arguments.
 * Panes 1 to 5 have rules of their own, while panes 6 to 13 are resolved through the
 * SecuritySwitches() table, whose row order must therefore match the pane order.
 */
#include "statuspanes.h"

namespace {

constexpr int OfflinePane = 1;
constexpr int PrivacyPane = 3;
constexpr int SecurePane = 4;
constexpr int BlockedPane = 5;
constexpr int FirstSwitchPane = 6;

constexpr int WorkOfflineCommand = 32788;
constexpr int PrivacyReportCommand = 32850;
constexpr int ZoomStepMessage = 34302;
constexpr int CertificateMessage = 34304;

std::optional<SecuritySwitch> switchForPane(int pane)
{
    if (pane < FirstSwitchPane || pane > LastIndicatorPane)
        return std::nullopt;
    // Pane 6 is row 0 and pane 13 is row 7.
    return SecuritySwitches().at(pane - FirstSwitchPane).id;
}

} // namespace

int StatusPaneValueFor(int pane, const StatusPaneInput &input)
{
    // Answered before the window check, because offline mode shows even with no window open. The
    // image is inverted: working offline gives PaneOff.
    if (pane == OfflinePane)
        return input.offlineByUser ? PaneOff : PaneOn;
    // The lower bound also sends the zoom pane to PaneBlank, as it shows text.
    if (!input.hasActiveWindow || pane < PrivacyPane || pane > LastIndicatorPane)
        return PaneBlank;
    switch (pane) {
    case PrivacyPane:
        return (input.browserState & BrowserStatePrivacyImpacted) ? PaneOn : PaneBlank;
    case SecurePane:
        return (input.browserState & BrowserStateSecure) ? PaneOn : PaneBlank;
    case BlockedPane:
        return input.blocked.isEmpty() ? PaneBlank : PaneOn;
    default:
        break;
    }
    // Always holds a value: panes 3 to 5 have returned and the range check leaves only 6 to 13.
    const SecuritySwitch id = *switchForPane(pane);
    // Handled apart because IsSwitchOn() answers the opposite for AllOff: here "on" means
    // everything is refused.
    if (id == SecuritySwitch::AllOff)
        return input.security.allOff ? PaneOn : PaneOff;
    // Images/sounds/video "on" while their bit is set, the refusing
    // switches "on" while their bit is clear: the icon shows "allowed".
    return IsSwitchOn(input.security, id) ? PaneOn : PaneOff;
}

QString ZoomPaneText(int zoom)
{
    return QString::number(zoom == 0 ? 100 : zoom) + u'%';
}

int StatusPaneHoverTextId(int pane, const StatusPaneInput &input)
{
    const int id = FirstIndicatorPaneId + pane - 1;
    switch (pane) {
    case OfflinePane:
    case ZoomPane:
        return id;
    case PrivacyPane:
        return input.hasActiveWindow && (input.browserState & BrowserStatePrivacyImpacted) ? id : 0;
    case SecurePane:
        return input.hasActiveWindow && (input.browserState & BrowserStateSecure) ? id : 0;
    case BlockedPane:
        return input.hasActiveWindow && !input.blocked.isEmpty() ? id : 0;
    default:
        break;
    }
    if (switchForPane(pane))
        return input.hasActiveWindow ? SwitchInfo(*switchForPane(pane)).hoverTextId : 0;
    return 0;
}

std::optional<bool> AddressFieldHighlight(const StatusPaneInput &input)
{
    if (!input.hasActiveWindow)
        return std::nullopt;
    return !input.blocked.isEmpty();
}

StatusPaneAction StatusPaneClick(int pane, int xInPane, const StatusPaneInput &input)
{
    switch (pane) {
    case OfflinePane:
        return {StatusPaneAction::Command, WorkOfflineCommand};
    case ZoomPane:
        // With a menu width of 18, a press at 17 opens the menu and one at 18 steps the zoom.
        if (xInPane < ZoomPaneMenuWidth)
            return {StatusPaneAction::ZoomMenu, 0};
        return {StatusPaneAction::FrameMessage, ZoomStepMessage};
    case PrivacyPane:
        // Reuses the icon rule, so the report opens only while the icon is shown.
        if (StatusPaneValueFor(PrivacyPane, input) == PaneBlank)
            return {};
        return {StatusPaneAction::Command, PrivacyReportCommand};
    case SecurePane:
        // The frame checks that the page is secure before it shows anything.
        return {StatusPaneAction::FrameMessage, CertificateMessage};
    case BlockedPane:
        return {StatusPaneAction::BlockedContentMenu, 0};
    default:
        break;
    }
    // Panes without a rule, such as 0 and 14, fall through to an action of kind None.
    if (const std::optional<SecuritySwitch> id = switchForPane(pane))
        return {StatusPaneAction::Command, SwitchInfo(*id).activeWindowCommand};
    return {};
}
