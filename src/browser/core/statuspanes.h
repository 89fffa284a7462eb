#pragma once

// What the main window's status bar shows in its indicator panes 1-13 (ids
// 34301-34313), the texts for the mouse hovering over them and what a click
// on each does. The widget draws; this decides.

#include "blockedcontent.h"
#include "windowsecurity.h"

#include <QString>

#include <optional>

inline constexpr int StatusPaneCount = 15; // 0 message, 1-13 indicators, 14 (37029) empty
inline constexpr int FirstIndicatorPaneId = 34301;
inline constexpr int LastIndicatorPane = 13;
inline constexpr int ZoomPane = 2;
inline constexpr int ZoomPaneMenuWidth = 18; // left part of pane 2: the zoom submenu

// Browser-state bits of the active window.
inline constexpr quint32 BrowserStateSecure = 0x4;
inline constexpr quint32 BrowserStatePrivacyImpacted = 0x8;

// Indicator values: 0 no icon, 1 the "off" image, 2 the "on" image.
enum StatusPaneValue : int { PaneBlank = 0, PaneOff = 1, PaneOn = 2 };

struct StatusPaneInput
{
    bool hasActiveWindow = false;
    bool offlineByUser = false;
    int zoom = 100; // the active window's zoom, else the default zoom
    quint32 browserState = 0;
    WindowSecurity security;
    BlockedContent blocked;
};

// Panes 1 and 3-13 (pane 2 shows ZoomPaneText).
int StatusPaneValueFor(int pane, const StatusPaneInput &input);
// "%d%%"; 0 shows as "100%".
QString ZoomPaneText(int zoom);
// The hover text id for the message pane; 0 = an empty text.
int StatusPaneHoverTextId(int pane, const StatusPaneInput &input);
// The address field's highlight: nullopt without an active window (keep it).
std::optional<bool> AddressFieldHighlight(const StatusPaneInput &input);

// What a click (press and release on the same pane) does.
struct StatusPaneAction
{
    enum Kind {
        None,
        Command, // id: a command for the dispatcher
        FrameMessage, // id: window message 34302 or 34304 to the main frame
        ZoomMenu, // the "表示のサイズ" submenu at the pane
        BlockedContentMenu,
    };
    Kind kind = None;
    int id = 0;
    friend bool operator==(const StatusPaneAction &, const StatusPaneAction &) = default;
};
// xInPane: the press point from the pane's left edge (pane 2 only).
StatusPaneAction StatusPaneClick(int pane, int xInPane, const StatusPaneInput &input);
