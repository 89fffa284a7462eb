/*
 * Registers the security, pop-up and offline commands and sets up the status bar that displays
 * their effect. Commands read the current settings from the global settings object or the active
 * window, let a helper work out the new value and write that back. In the other direction, the
 * status bar asks a provider for a fresh picture of the active window, and its click signals are
 * led back to commands, menus or the certificate dialog. Active windows are looked up at each call
 * and not kept.
 */
#include "securitycommands.h"

#include "addressbar.h"
#include "blockedcontent.h"
#include "certificatedialog.h"
#include "commanddispatcher.h"
#include "commandids.h"
#include "comsystem.h"
#include "engineprofile.h"
#include "enginerequestsettings.h"
#include "mainframe.h"
#include "pagecommands.h"
#include "securityprocessfeatures.h"
#include "statusbarex.h"
#include "statusindicators.h"
#include "webframe.h"
#include "webview.h"
#include "windowmanager.h"
#include "windowsecurity.h"

#include <QMenu>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

using State = CCommandDispatcher::State;

constexpr int ZoomStepMessage = 34302;
constexpr int CertificateMessage = 34304;

// Precondition: g_pComSystem is set. The callers test it first, as there is no check here.
NewWindowSettings currentNewWindowSettings()
{
    return {g_pComSystem->GetState(), g_pComSystem->GetDLCtrl()};
}

// Writes the words that changed (each is written only when it changes).
void storeNewWindowSettings(const NewWindowSettings &before, const NewWindowSettings &after)
{
    if (after.state != before.state) {
        // XOR leaves just the bits that differ. From binary 0101 to 0111 the mask is 0010, and
        // since that bit is set in the new word the flag is true; going back gives the same mask
        // with false. One flag goes with the whole mask, so a single call cannot describe one bit
        // going on while another goes off.
        const quint32 changed = after.state ^ before.state;
        g_pComSystem->SetState(changed, (after.state & changed) != 0, true);
    }
    if (after.dlCtrl != before.dlCtrl)
        g_pComSystem->SetDLCtrl(after.dlCtrl);
}

void registerNewWindowSettings(CCommandDispatcher &commands)
{
    commands.Register(
        Cmd::NewWindowSecurityAllOff, Cmd::PopupInheritSecurity,
        [](int id) {
            if (!g_pComSystem)
                return;
            // The old pair is kept so that storing can compare it with the new one. When the
            // toggle yields no value for an id, nothing is written.
            const NewWindowSettings before = currentNewWindowSettings();
            if (const std::optional<NewWindowSettings> after = ToggleNewWindowSetting(before, id))
                storeNewWindowSettings(before, *after);
        },
        [](int id) {
            if (!g_pComSystem)
                return State{};
            return CCommandDispatcher::Checked(IsNewWindowSettingChecked(currentNewWindowSettings(), id).value_or(false));
        });
}

void registerApply(CCommandDispatcher &commands, CWindowManager &windows)
{
    // Shared state test for copying to new windows, which needs both a window to copy from and
    // settings to write to. The command below for all windows needs only the window.
    const auto needsWindow = [&windows](int) {
        return CCommandDispatcher::Enabled(windows.ActiveWindow() != nullptr && g_pComSystem);
    };
    commands.Register(
        Cmd::ApplySecurityToNewWindows,
        [&windows](int) {
            CWebFrame *active = windows.ActiveWindow();
            if (!active || !g_pComSystem)
                return;
            const NewWindowSettings before = currentNewWindowSettings();
            storeNewWindowSettings(before, ApplyToNewWindows(before, active->GetSecurity()));
        },
        needsWindow);
    commands.Register(
        Cmd::ApplySecurityToAllWindows,
        [&windows](int) {
            CWebFrame *active = windows.ActiveWindow();
            if (!active)
                return;
            // A copy, taken before the loop: the active window may be visited too, and the wanted
            // values must stay the same for every window.
            const WindowSecurity wanted = active->GetSecurity();
            // In the window order; windows that already match are not reloaded.
            windows.ForEachWindow([&wanted](CWebFrame &window) { window.ApplySecurity(wanted); });
        },
        [&windows](int) { return CCommandDispatcher::Enabled(windows.ActiveWindow() != nullptr); });
}

void registerActiveWindowSwitches(CCommandDispatcher &commands, CWindowManager &windows)
{
    commands.Register(
        Cmd::ActiveSecurityAllOff, Cmd::ActiveActiveXDownload,
        [&windows](int id) {
            CWebFrame *active = windows.ActiveWindow();
            const std::optional<SecuritySwitch> which = SwitchForActiveWindowCommand(id);
            if (!active || !which)
                return;
            // The helper returns the new switches together with whether the page has to be
            // reloaded for them; both go to the window in one call.
            const SwitchChange change = ToggleActiveWindowSwitch(active->GetSecurity(), *which);
            active->SetSecurity(change.security, change.reload);
        },
        [&windows](int id) {
            const CWebFrame *active = windows.ActiveWindow();
            const std::optional<SecuritySwitch> which = SwitchForActiveWindowCommand(id);
            if (!active || !which)
                return State{};
            return CCommandDispatcher::Checked(IsSwitchChecked(active->GetSecurity(), *which));
        });
}

void registerPopups(CCommandDispatcher &commands, CWindowManager &windows)
{
    commands.Register(
        Cmd::BlockPopups,
        [&windows](int) {
            if (g_pComSystem)
                g_pComSystem->ToggleState(MainState::PopupBlocking);
            // Whichever way the general switch has just gone, the active window loses its own
            // permission for pop-ups. This also happens when there is no settings object to
            // toggle.
            if (CWebFrame *active = windows.ActiveWindow())
                active->SetPopupsAllowed(false);
        },
        [](int) {
            return CCommandDispatcher::Checked(CComSystem::Current().IsState(MainState::PopupBlocking),
                                               g_pComSystem != nullptr);
        });
    commands.Register(
        AllowPopupsCommand,
        [&windows](int) {
            if (CWebFrame *active = windows.ActiveWindow()) {
                // The permission must be set before the reload, so that the page loads again with
                // it in force.
                active->SetPopupsAllowed(true);
                active->Reload();
            }
        },
        [&windows](int) { return CCommandDispatcher::Enabled(windows.ActiveWindow() != nullptr); });
}

} // namespace

void RegisterSecurityCommands(CCommandDispatcher &commands, CWindowManager &windows)
{
    registerNewWindowSettings(commands);
    registerApply(commands, windows);
    registerActiveWindowSwitches(commands, windows);
    registerPopups(commands, windows);
    commands.Register(
        Cmd::WorkOffline, [](int) { SetWorkingOffline(!IsWorkingOffline()); },
        [](int) { return CCommandDispatcher::Checked(IsWorkingOffline()); });
}

namespace {

// The zoom submenu of the main menu ("表示のサイズ"), as the menu bar built it.
QMenu *zoomSubmenu(CMainFrame &frame)
{
    // The search covers menus at any depth below the frame and picks the first enabled one that
    // holds the zoom-in command directly. A menu that only contains it through a submenu does not
    // match.
    const QList<QMenu *> menus = frame.findChildren<QMenu *>();
    for (QMenu *menu : menus) {
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (action->data().toInt() == Cmd::ZoomIn && menu->isEnabled())
                return menu;
        }
    }
    // Without a match the caller shows no menu.
    return nullptr;
}

void popUpBlockedContentMenu(CMainFrame &frame, const QPoint &rightBottom)
{
    CWebFrame *active = frame.windowManager()->ActiveWindow();
    if (!active || active->GetBlockedContent() == 0)
        return;
    // popup() returns while the menu is still open, so it cannot be a local object; it frees
    // itself when closed.
    auto *menu = new QMenu(&frame);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's callback runs later, and the guarded pointer turns null if the frame has gone by
    // then.
    QPointer<CMainFrame> guard(&frame);
    FillBlockedContentMenu(menu, active, [guard](int id) {
        if (guard)
            guard->PostCommand(id);
    });
    // Right edge and bottom at the point: the menu opens up and to the left.
    const QSize size = menu->sizeHint();
    // The size hint is only right after filling. With a 200 by 90 menu and the point (1000, 700),
    // the top left corner is (800, 610).
    menu->popup(rightBottom - QPoint(size.width(), size.height()));
}

} // namespace

// Works in three steps: commands, process-wide features, status bar. The first two stay in force
// even if the status bar cannot be created.
void InstallSecurity(CMainFrame &frame)
{
    RegisterSecurityCommands(frame.commands(), *frame.windowManager());
    const quint32 optionSecurity = CComSystem::Current().GetOption(OptionSecurity);
    SecurityProcessFeatures::Apply(optionSecurity);
    // The features are applied once above and again each time windows come to exist, with the
    // option read anew at that moment.
    QObject::connect(frame.windowManager(), &CWindowManager::windowsExistChanged, &frame, [](bool exist) {
        if (exist)
            SecurityProcessFeatures::Apply(CComSystem::Current().GetOption(OptionSecurity));
    });

    auto *bar = new CStatusBarEx(&frame);
    // On failure the new bar is dropped before it is installed, so the frame keeps the one it has.
    if (!bar->Create(StatusIndicators::OnImages(), StatusIndicators::OffImages())) {
        delete bar;
        return;
    }
    // Must be read before setStatusBar(), which replaces and deletes the old bar. isHidden() is
    // used because isVisible() is also false while the frame itself has not been shown yet.
    const bool visible = !frame.statusBar()->isHidden();
    frame.setStatusBar(bar);
    bar->setVisible(visible);
    CMainFrame *main = &frame;
    QObject::connect(bar, &CStatusBarEx::commandRequested, main, &CMainFrame::PostCommand);
    // Two messages are handled, the zoom step and the certificate; other numbers are ignored.
    QObject::connect(bar, &CStatusBarEx::frameMessageRequested, main, [main](int message) {
        if (message == ZoomStepMessage)
            CycleZoom(*main->windowManager());
        else if (message == CertificateMessage)
            ShowPageCertificate(main->windowManager()->ActiveWindow(), main);
    });
    QObject::connect(bar, &CStatusBarEx::zoomMenuRequested, main, [main](const QPoint &at) {
        if (QMenu *menu = zoomSubmenu(*main))
            menu->popup(at);
    });
    QObject::connect(bar, &CStatusBarEx::blockedContentMenuRequested, main,
                     [main](const QPoint &at) { popUpBlockedContentMenu(*main, at); });
    QObject::connect(bar, &CStatusBarEx::addressHighlightChanged, main, [main](bool on) {
        if (main->addressBar())
            main->addressBar()->SetBlockedHighlight(on);
    });
    // Set last, once the signals are connected, because setting a provider starts the idle
    // updates. The active window is asked for on each call, so the panes follow a change of window
    // without being told.
    bar->SetInputProvider([main] {
        return StatusInputFor(main->windowManager()->ActiveWindow(), CurrentZoom(*main->windowManager()));
    });
}

bool IsWorkingOffline()
{
    return CEngineRequestSettings::isOffline();
}

void SetWorkingOffline(bool offline)
{
    CEngineRequestSettings::setOffline(offline);
}

StatusPaneInput StatusInputFor(const CWebFrame *active, int defaultZoom)
{
    StatusPaneInput input;
    // Filled in before the window test, since the offline state holds for the whole program.
    input.offlineByUser = IsWorkingOffline();
    input.zoom = defaultZoom;
    if (!active)
        return input;
    input.hasActiveWindow = true;
    // Replaces the default: with a default of 100 and a window at 150 the pane gets 150, and with
    // no window it stays 100.
    input.zoom = active->GetZoom();
    input.browserState = active->GetBrowserState();
    input.security = active->GetSecurity();
    input.blocked = BlockedContent(active->GetBlockedContent());
    return input;
}

void FillBlockedContentMenu(QMenu *menu, const CWebFrame *window, const std::function<void(int)> &run)
{
    if (!window)
        return;
    const QList<BlockedContentMenuItem> items =
        BuildBlockedContentMenu(BlockedContent(window->GetBlockedContent()), window->GetSecurity());
    for (const BlockedContentMenuItem &item : items) {
        if (!item.submenu) {
            // Allowed meanwhile, not yet reloaded: an item that does nothing.
            menu->addAction(item.text)->setData(item.commandId);
            continue;
        }
        QMenu *sub = menu->addMenu(item.text);
        QAction *offer = sub->addAction(item.offerText);
        offer->setData(item.commandId);
        // Copied out because item belongs to a list that is gone when the menu is used. The
        // callback is copied into the connection for the same reason: the caller's object may not
        // last until the click.
        const int id = item.commandId;
        QObject::connect(offer, &QAction::triggered, menu, [run, id] { run(id); });
    }
}

bool ShowPageCertificate(const CWebFrame *window, QWidget *owner)
{
    // The status bar passes the active window unchecked, so null is an expected input here.
    if (!window || !(window->GetBrowserState() & BrowserStateSecure))
        return false;
    CCertificateDialog::ShowForPage(QUrl(window->GetLocationUrl()), owner);
    return true;
}
