/*
 * Decides what content a browser window may show, from an all-OFF flag and a word of content bits,
 * and turns the answer into engine settings. One table ties each switch to its bit, the bit's
 * polarity and its command ids; lookups, toggles and check marks all read it. New windows take
 * their switches from two stored words, pop-ups from those words or from their opener. The
 * functions return results and leave their arguments alone, so the caller has to store and apply
 * them.
 */
#include "windowsecurity.h"

namespace {

// These two ids flip bits of the state word; the ids between them flip bits of the
// download-control word.
constexpr int NewWindowAllOffCommand = 32854;
constexpr int NewWindowPopupInheritCommand = 32861;

} // namespace

const QList<SecuritySwitchInfo> &SecuritySwitches()
{
    static const QList<SecuritySwitchInfo> switches = {
        {SecuritySwitch::AllOff, 0, false, 32864, 32854, 6, 34306},
        {SecuritySwitch::Images, DLCTL_DLIMAGES, true, 32865, 32855, 7, 34307},
        {SecuritySwitch::Sounds, DLCTL_BGSOUNDS, true, 32866, 32856, 8, 34308},
        {SecuritySwitch::Video, DLCTL_VIDEOS, true, 32867, 32857, 9, 34309},
        {SecuritySwitch::Scripts, DLCTL_NO_SCRIPTS, false, 32868, 32858, 10, 34310},
        {SecuritySwitch::Java, DLCTL_NO_JAVA, false, 32869, 32859, 11, 34311},
        {SecuritySwitch::ActiveXRun, DLCTL_NO_RUNACTIVEXCTLS, false, 32870, 32860, 12, 34312},
        {SecuritySwitch::ActiveXDownload, DLCTL_NO_DLACTIVEXCTLS, false, 32871, 0, 13, 34313},
    };
    return switches;
}

const SecuritySwitchInfo &SwitchInfo(SecuritySwitch id)
{
    // The enum value is the row index, so the table must keep the enum's order: Images is 1 and
    // finds the second row.
    return SecuritySwitches().at(int(id));
}

std::optional<SecuritySwitch> SwitchForActiveWindowCommand(int commandId)
{
    for (const SecuritySwitchInfo &info : SecuritySwitches()) {
        if (info.activeWindowCommand == commandId)
            return info.id;
    }
    return std::nullopt;
}

std::optional<SecuritySwitch> SwitchForNewWindowCommand(int commandId)
{
    // The ActiveXDownload row holds 0 for "no command", so without this test id 0 would match it.
    if (commandId == 0)
        return std::nullopt;
    for (const SecuritySwitchInfo &info : SecuritySwitches()) {
        if (info.newWindowCommand == commandId)
            return info.id;
    }
    return std::nullopt;
}

bool IsSwitchOn(const WindowSecurity &security, SecuritySwitch id)
{
    const SecuritySwitchInfo &info = SwitchInfo(id);
    // AllOff has bit 0, which the flag test below could not read; it counts as on while content is
    // not all refused.
    if (id == SecuritySwitch::AllOff)
        return !security.allOff;
    // Equal values mean allowed. With flags 0x70, Images (0x10 set, expected set) and Scripts
    // (0x80 clear, expected clear) are both on.
    const bool bitSet = (security.flags & info.bit) != 0;
    return bitSet == info.allowedWhenBitSet;
}

bool IsSwitchChecked(const WindowSecurity &security, SecuritySwitch id)
{
    // The command texts read as permissions ("...を許可する"), except all OFF.
    return id == SecuritySwitch::AllOff ? security.allOff : IsSwitchOn(security, id);
}

bool IsContentAllowed(const WindowSecurity &security, SecuritySwitch id)
{
    return !security.allOff && IsSwitchOn(security, id);
}

SwitchChange ToggleActiveWindowSwitch(const WindowSecurity &current, SecuritySwitch id)
{
    // Reload starts as true because flipping all OFF, in either direction, changes what the page
    // may load.
    SwitchChange change{current, true};
    if (id == SecuritySwitch::AllOff) {
        change.security.allOff = !current.allOff;
        return change;
    }
    // XOR flips just this switch: 0x70 with Scripts becomes 0xF0, which refuses scripts.
    change.security.flags ^= SwitchInfo(id).bit;
    change.reload = !current.allOff;
    return change;
}

bool SecurityNeedsApply(const WindowSecurity &window, const WindowSecurity &wanted)
{
    // Compares the flag words even when both windows are all OFF, so a difference that has no
    // visible effect yet still counts.
    return window != wanted;
}

QList<int> WindowsToApply(const QList<WindowSecurity> &windows, const WindowSecurity &active)
{
    QList<int> indices;
    for (int i = 0; i < windows.size(); ++i) {
        if (SecurityNeedsApply(windows.at(i), active))
            indices.append(i);
    }
    return indices;
}

quint32 NormalizeNewWindowFlags(quint32 storedDLCtrl)
{
    // Drops bits outside the mask, then forces the ActiveX download refusal: 0x2010 becomes 0x410.
    return (storedDLCtrl & DLCTL_SWITCH_MASK) | DLCTL_NO_DLACTIVEXCTLS;
}

WindowSecurity NewWindowSecurity(quint32 mainFrameState, quint32 dlCtrl)
{
    // Also normalised here: command 32862 can put a word without 0x400 into
    // the settings in memory, and a new window must still not download ActiveX.
    return {(mainFrameState & MainState::AllOffForNewWindows) != 0, NormalizeNewWindowFlags(dlCtrl)};
}

WindowSecurity PopupSecurity(const WindowSecurity &opener, quint32 mainFrameState, quint32 dlCtrl)
{
    // The copy is not normalised, so an opener with flags 0x70 passes on its permission to
    // download ActiveX.
    if (mainFrameState & MainState::PopupsInheritSwitches)
        return opener;
    return NewWindowSecurity(mainFrameState, dlCtrl);
}

WindowSecurity WindowsUpdateSecurity()
{
    // Built directly, since NewWindowSecurity would add 0x400 and refuse ActiveX downloads.
    return {false, DLCTL_ALLOW_ALL};
}

std::optional<NewWindowSettings> ToggleNewWindowSetting(const NewWindowSettings &current,
                                                        int commandId)
{
    NewWindowSettings next = current;
    // Must come before the table lookup: this id is also in the AllOff row, whose bit 0 would make
    // the XOR below change nothing.
    if (commandId == NewWindowAllOffCommand) {
        next.state ^= MainState::AllOffForNewWindows;
        return next;
    }
    if (commandId == NewWindowPopupInheritCommand) {
        next.state ^= MainState::PopupsInheritSwitches;
        return next;
    }
    const std::optional<SecuritySwitch> id = SwitchForNewWindowCommand(commandId);
    if (!id)
        return std::nullopt;
    next.dlCtrl ^= SwitchInfo(*id).bit;
    return next;
}

std::optional<bool> IsNewWindowSettingChecked(const NewWindowSettings &current, int commandId)
{
    if (commandId == NewWindowAllOffCommand)
        return (current.state & MainState::AllOffForNewWindows) != 0;
    if (commandId == NewWindowPopupInheritCommand)
        return (current.state & MainState::PopupsInheritSwitches) != 0;
    const std::optional<SecuritySwitch> id = SwitchForNewWindowCommand(commandId);
    if (!id)
        return std::nullopt;
    // The false is harmless here, as the all-OFF id was answered above and the other switches read
    // just the flags.
    return IsSwitchChecked(WindowSecurity{false, current.dlCtrl}, *id);
}

NewWindowSettings ApplyToNewWindows(const NewWindowSettings &current, const WindowSecurity &active)
{
    NewWindowSettings next = current;
    // Changes the all-OFF bit alone; the pop-up inheritance bit keeps its value.
    next.state = active.allOff ? (current.state | MainState::AllOffForNewWindows)
                               : (current.state & ~MainState::AllOffForNewWindows);
    next.dlCtrl = active.flags;
    return next;
}

EngineContentPolicy ContentPolicyFor(const WindowSecurity &security)
{
    // Each answer comes from IsContentAllowed, so all OFF turns every block on and images, scripts
    // and plug-ins off.
    EngineContentPolicy policy;
    const bool images = IsContentAllowed(security, SecuritySwitch::Images);
    policy.autoLoadImages = images;
    policy.blockImageRequests = !images;
    policy.blockAudio = !IsContentAllowed(security, SecuritySwitch::Sounds);
    policy.blockVideo = !IsContentAllowed(security, SecuritySwitch::Video);
    policy.javascriptEnabled = IsContentAllowed(security, SecuritySwitch::Scripts);
    policy.blockJava = !IsContentAllowed(security, SecuritySwitch::Java);
    policy.blockActiveX = !IsContentAllowed(security, SecuritySwitch::ActiveXRun);
    policy.blockActiveXDownload = !IsContentAllowed(security, SecuritySwitch::ActiveXDownload);
    // The engine's plug-ins (the PDF viewer) are what ActiveX controls were.
    policy.pluginsEnabled = !policy.blockActiveX;
    return policy;
}

const QList<DomBlockRule> &DomBlockRules()
{
    // Images and Scripts have no row, being covered by engine settings and request blocking. The
    // Java and ActiveXRun selectors exclude each other, so an object or embed falls under one of
    // them; object[codebase] can overlap either.
    static const QList<DomBlockRule> rules = {
        {SecuritySwitch::Sounds, "audio, bgsound"},
        {SecuritySwitch::Video, "video"},
        {SecuritySwitch::Java,
         "applet, object[type^=\"application/x-java\" i], embed[type^=\"application/x-java\" i], "
         "object[classid^=\"java:\" i]"},
        {SecuritySwitch::ActiveXRun,
         "object:not([type^=\"application/x-java\" i]):not([classid^=\"java:\" i]), "
         "embed:not([type^=\"application/x-java\" i])"},
        {SecuritySwitch::ActiveXDownload, "object[codebase]"},
    };
    return rules;
}
