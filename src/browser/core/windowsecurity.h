#pragma once

// The content switches of one browser window (images, sounds, video, scripts,
// Java, ActiveX run and download, and the master switch "all OFF"), the
// rules by which new windows and pop-ups get them, and what each switch
// means for Qt WebEngine. Window-free: the browser window stores a
// WindowSecurity, asks these functions what to do, and carries out the
// resulting engine actions.

#include "optionbits.h"

#include <QList>
#include <QtGlobal>

#include <optional>

// Bits of the download-control word (the values the settings file stores).
inline constexpr quint32 DLCTL_DLIMAGES = 0x10;
inline constexpr quint32 DLCTL_VIDEOS = 0x20;
inline constexpr quint32 DLCTL_BGSOUNDS = 0x40;
inline constexpr quint32 DLCTL_NO_SCRIPTS = 0x80;
inline constexpr quint32 DLCTL_NO_JAVA = 0x100;
inline constexpr quint32 DLCTL_NO_RUNACTIVEXCTLS = 0x200;
inline constexpr quint32 DLCTL_NO_DLACTIVEXCTLS = 0x400;
inline constexpr quint32 DLCTL_RESYNCHRONIZE = 0x2000;
// The bits the program ever sets.
inline constexpr quint32 DLCTL_SWITCH_MASK = 0x7F0;
// Everything allowed, ActiveX download included (the Windows Update window).
inline constexpr quint32 DLCTL_ALLOW_ALL = 0x70;


struct WindowSecurity
{
    bool allOff = false;
    quint32 flags = NewWindowDLCtrl::Default;

    friend bool operator==(const WindowSecurity &, const WindowSecurity &) = default;
};

enum class SecuritySwitch {
    AllOff,
    Images,
    Sounds,
    Video,
    Scripts,
    Java,
    ActiveXRun,
    ActiveXDownload,
};

struct SecuritySwitchInfo
{
    SecuritySwitch id;
    quint32 bit; // 0 for AllOff (a field of its own)
    bool allowedWhenBitSet; // images/sounds/video: bit = allowed; others: bit = refused
    int activeWindowCommand; // 32864-32871
    int newWindowCommand; // 32854-32860; 0 = none (ActiveX download)
    int statusPane; // 6-13
    int hoverTextId; // 34306-34313
};

// In the order of the commands and status panes.
const QList<SecuritySwitchInfo> &SecuritySwitches();
const SecuritySwitchInfo &SwitchInfo(SecuritySwitch id);
std::optional<SecuritySwitch> SwitchForActiveWindowCommand(int commandId);
std::optional<SecuritySwitch> SwitchForNewWindowCommand(int commandId);

// Whether the switch allows its content, as the flag word says (all OFF is
// not applied here: IsContentAllowed does that).
bool IsSwitchOn(const WindowSecurity &security, SecuritySwitch id);
// The switch's menu check mark: all OFF while set; images/sounds/video while
// their bit is set; the others while their bit is clear.
bool IsSwitchChecked(const WindowSecurity &security, SecuritySwitch id);
// What the page may really do: all OFF refuses everything.
bool IsContentAllowed(const WindowSecurity &security, SecuritySwitch id);

// A flip by one of the commands 32864-32871.
struct SwitchChange
{
    WindowSecurity security;
    // Clear the blocked-content word and reload now. False while all OFF
    // holds: the change waits until all OFF is lifted.
    bool reload = false;
};
SwitchChange ToggleActiveWindowSwitch(const WindowSecurity &current, SecuritySwitch id);

// ApplySecurity: whether the window must change (and reload) at all.
bool SecurityNeedsApply(const WindowSecurity &window, const WindowSecurity &wanted);
// Command 32863: the indices (page-list order) of the windows that change;
// windows already equal to the active one are left alone, without reload.
QList<int> WindowsToApply(const QList<WindowSecurity> &windows, const WindowSecurity &active);

// Settings for new windows (MainFrame/State and MainFrame/DLCtrl).
// DLCtrl as loaded always carries 0x400, so a fresh window never downloads
// ActiveX, whatever the file holds.
quint32 NormalizeNewWindowFlags(quint32 storedDLCtrl);
WindowSecurity NewWindowSecurity(quint32 mainFrameState, quint32 dlCtrl);
// A pop-up copies its opener's switches when MainFrame/State bit 0x10 is set,
// otherwise it starts like any new window.
WindowSecurity PopupSecurity(const WindowSecurity &opener, quint32 mainFrameState,
                             quint32 dlCtrl);
// The window of the Windows Update command: all allowed.
WindowSecurity WindowsUpdateSecurity();

// Commands 32854-32861 on the new-window settings.
struct NewWindowSettings
{
    quint32 state = 0; // MainFrame/State
    quint32 dlCtrl = 0; // MainFrame/DLCtrl
    friend bool operator==(const NewWindowSettings &, const NewWindowSettings &) = default;
};
// nullopt for ids outside 32854-32861.
std::optional<NewWindowSettings> ToggleNewWindowSetting(const NewWindowSettings &current,
                                                        int commandId);
// Check mark of 32854-32861 (same rule as for the active window).
std::optional<bool> IsNewWindowSettingChecked(const NewWindowSettings &current, int commandId);
// Command 32862: the active window's switches become the new-window settings.
NewWindowSettings ApplyToNewWindows(const NewWindowSettings &current,
                                    const WindowSecurity &active);

// What the engine must do for a window's switches. Qt WebEngine has no
// download-control word or URL-action policy: these are the settings, request
// blocking and DOM blocking that stand in for them.
struct EngineContentPolicy
{
    bool autoLoadImages = true; // the page's images switch
    bool blockImageRequests = false; // interceptor: ResourceTypeImage (and favicons of the page)
    bool blockAudio = false; // DOM: <audio>, <bgsound> (the interceptor cannot tell audio from video)
    bool blockVideo = false; // DOM: <video>
    bool javascriptEnabled = true; // the page's scripts switch
    bool blockJava = false; // DOM: <applet>, Java <object>/<embed>
    bool blockActiveX = false; // DOM: other <object>/<embed>; PluginsEnabled off
    bool blockActiveXDownload = false; // DOM: <object codebase=...>
    bool pluginsEnabled = true; // the page's plug-ins switch

    friend bool operator==(const EngineContentPolicy &, const EngineContentPolicy &) = default;
};
EngineContentPolicy ContentPolicyFor(const WindowSecurity &security);

// Element selectors an application-world script uses to find (and remove
// before they load) the media and plug-in content a switch refuses.
struct DomBlockRule
{
    SecuritySwitch content;
    const char *selector;
};
const QList<DomBlockRule> &DomBlockRules();
