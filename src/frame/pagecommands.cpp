/*
 * Binds the page command ids to operations on browser windows. Small factories build the handlers
 * and state functions around the window manager, so the active window is looked up when a command
 * runs or its state is asked for, not at registration. Zoom and reload intervals have two homes, a
 * stored default and a value in each window, and the helpers here decide which of them a command
 * changes. The two dialogs return at once and do their work when accepted.
 */
#include "pagecommands.h"

#include "autoreloadtimer.h"
#include "commanddispatcher.h"
#include "commandids.h"
#include "pagecontrols.h"
#include "reloadintervaldialog.h"
#include "saveas.h"
#include "viewsource.h"
#include "webframe.h"
#include "windowmanager.h"
#include "zoomcontrol.h"
#include "zoomdialog.h"

#include <QPointer>

namespace {

using State = CCommandDispatcher::State;

// Runs an operation on the active window; nothing without one.
template<typename Operation>
CCommandDispatcher::Handler onActive(CWindowManager &windows, Operation operation)
{
    // The operation is copied into the handler, but the window manager is held by reference and
    // must outlive it.
    return [&windows, operation](int id) {
        if (CWebFrame *active = windows.ActiveWindow())
            operation(*active, id);
    };
}

// Runs an operation on every window in the window order.
template<typename Operation>
CCommandDispatcher::Handler onAll(CWindowManager &windows, Operation operation)
{
    return [&windows, operation](int) { windows.ForEachWindow(operation); };
}

CCommandDispatcher::Update whileActive(CWindowManager &windows)
{
    return [&windows](int) { return CCommandDispatcher::Enabled(windows.ActiveWindow() != nullptr); };
}

// Checked by a test of the active window; disabled without one.
template<typename Test>
CCommandDispatcher::Update checkedOnActive(CWindowManager &windows, Test test)
{
    // The test gets the command id as well, so one function can serve a whole range of ids.
    return [&windows, test](int id) {
        const CWebFrame *active = windows.ActiveWindow();
        return active ? CCommandDispatcher::Checked(test(*active, id)) : State{};
    };
}

// A zoom chosen by the user becomes the default and the target's zoom.
void ApplyZoom(CWebFrame *target, int percent)
{
    // Clamped before storing, so that the default and the window get the same value. The default
    // is stored even when there is no target.
    const int zoom = ClampZoom(percent);
    StoreDefaultZoom(zoom);
    if (target && !target->IsClosing())
        target->SetZoom(zoom);
}

// The dialogs act on the window that was active when they opened: while a
// dialog has the focus the MDI area names no active window.
void openZoomDialog(CWindowManager &windows, QWidget *owner)
{
    // The dialog does not block, so this window may be closed before the user accepts; the guarded
    // pointer then reads as null and only the default zoom changes.
    const QPointer<CWebFrame> target = windows.ActiveWindow();
    auto *dialog = new CZoomDialog(CurrentZoom(windows), owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The window manager is the context object, so the connection ends with it. The value is read
    // on acceptance, while the dialog still exists.
    QObject::connect(dialog, &QDialog::accepted, &windows, [target, dialog] { ApplyZoom(target, dialog->value()); });
    dialog->open();
}

void openReloadIntervalDialog(CWindowManager &windows, QWidget *owner)
{
    const QPointer<CWebFrame> target = windows.ActiveWindow();
    auto *dialog = new CReloadIntervalDialog(AutoRefreshSetting(), owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, &windows, [target, dialog] {
        const int seconds = dialog->value();
        // The setting is stored whether or not the window still exists; a window that is gone or
        // closing merely gets no new interval.
        StoreAutoRefreshSetting(seconds);
        // Only the active window's running reload takes the new interval.
        if (target && !target->IsClosing()) {
            // An empty result leaves the window's reload as it is.
            if (const std::optional<int> interval = ReloadIntervalAfterDialog(target->GetReloadInterval(), seconds))
                SetReloadInterval(*target, *interval);
        }
    });
    dialog->open();
}

void registerNavigation(CCommandDispatcher &commands, CWindowManager &windows)
{
    // The state function tests the pointer before asking for history, so the command is simply
    // disabled without a window.
    commands.Register(
        Cmd::Back, onActive(windows, [](CWebFrame &w, int) { w.GoBack(1); }),
        [&windows](int) {
            const CWebFrame *active = windows.ActiveWindow();
            return CCommandDispatcher::Enabled(active && active->CanGoBack());
        });
    commands.Register(
        Cmd::Forward, onActive(windows, [](CWebFrame &w, int) { w.GoForward(1); }),
        [&windows](int) {
            const CWebFrame *active = windows.ActiveWindow();
            return CCommandDispatcher::Enabled(active && active->CanGoForward());
        });
    // The entries of the back and forward lists: n steps at once.
    commands.Register(
        CWebFrame::FirstBackCommand, CWebFrame::FirstBackCommand + CWebFrame::HistoryMenuMax - 1,
        onActive(windows, [](CWebFrame &w, int id) { w.GoBack(id - CWebFrame::FirstBackCommand + 1); }),
        whileActive(windows));
    // The first id means one step, hence the + 1: FirstForwardCommand + 2 goes forward three
    // pages, and the last id goes HistoryMenuMax pages.
    commands.Register(
        CWebFrame::FirstForwardCommand, CWebFrame::FirstForwardCommand + CWebFrame::HistoryMenuMax - 1,
        onActive(windows, [](CWebFrame &w, int id) { w.GoForward(id - CWebFrame::FirstForwardCommand + 1); }),
        whileActive(windows));
    commands.Register(Cmd::UpFolder, onActive(windows, [](CWebFrame &w, int) { GoUp(w); }),
                      whileActive(windows));
    // Home without a window opens one first.
    commands.Register(Cmd::Home, [&windows](int) {
        CWebFrame *target = windows.ActiveWindow();
        if (!target)
            target = windows.OpenPage(QString(), 0, nullptr, nullptr, nullptr);
        // Tested again because opening the window may have failed.
        if (target)
            target->GoHome();
    });
    commands.Register(Cmd::Stop, onActive(windows, [](CWebFrame &w, int) { w.Stop(); }), whileActive(windows));
    commands.Register(Cmd::StopAll, onAll(windows, [](CWebFrame &w) { w.Stop(); }), whileActive(windows));
    // The refresh commands restart the window's reload timer along with the page; the complete
    // reloads below call the window directly.
    commands.Register(Cmd::Refresh, onActive(windows, [](CWebFrame &w, int) { ReloadAndRestartTimer(w); }),
                      whileActive(windows));
    commands.Register(Cmd::RefreshAll, onAll(windows, [](CWebFrame &w) { ReloadAndRestartTimer(w); }),
                      whileActive(windows));
    commands.Register(Cmd::Reload, onActive(windows, [](CWebFrame &w, int) { w.ReloadCompletely(); }),
                      whileActive(windows));
    commands.Register(Cmd::ReloadAll, onAll(windows, [](CWebFrame &w) { w.ReloadCompletely(); }),
                      whileActive(windows));
}

void registerZoom(CCommandDispatcher &commands, CWindowManager &windows, QWidget *owner)
{
    // One registration covers the whole id range. An id that maps to no size sets the medium one
    // and is never shown checked.
    commands.Register(
        FirstFontSizeCommand, LastFontSizeCommand,
        onActive(windows, [](CWebFrame &w, int id) { SetFontSize(w, FontSizeForCommand(id).value_or(FontSizeMedium)); }),
        checkedOnActive(windows, [](const CWebFrame &w, int id) {
            const std::optional<int> size = FontSizeForCommand(id);
            return size && GetFontSize(w, *size);
        }));
    // The zoom commands change the default zoom with or without a window.
    commands.Register(
        ZoomStepUpCommand, LastFixedZoomCommand,
        [&windows](int id) {
            // The current zoom is passed in because the step commands are relative to it. An id
            // that gives no zoom changes nothing.
            if (const std::optional<int> zoom = ZoomForCommand(id, CurrentZoom(windows)))
                ApplyZoomCommand(windows, *zoom);
        },
        [&windows](int id) { return CCommandDispatcher::Checked(IsFixedZoomChecked(id, CurrentZoom(windows))); });
    // The handler may run long after registration; a guarded pointer gives the dialog no parent,
    // instead of a dangling one, if the owner has been destroyed.
    const QPointer<QWidget> dialogOwner = owner;
    commands.Register(ZoomDialogCommand, [&windows, dialogOwner](int) { openZoomDialog(windows, dialogOwner); });
}

void registerReload(CCommandDispatcher &commands, CWindowManager &windows, QWidget *owner)
{
    commands.Register(Cmd::PageLock, onActive(windows, [](CWebFrame &w, int) { TogglePageLock(w); }),
                      checkedOnActive(windows, [](const CWebFrame &w, int) { return w.IsPageLocked(); }));
    commands.Register(
        Cmd::AutoRefresh,
        onActive(windows,
                 [](CWebFrame &w, int) {
                     // Toggles between off and on from the window's own interval; the stored
                     // setting supplies the interval for switching on. An interval of 0 means no
                     // automatic reload, which is also what the check mark tests.
                     SetReloadInterval(w, ToggledReloadInterval(w.GetReloadInterval(), AutoRefreshSetting()));
                 }),
        checkedOnActive(windows, [](const CWebFrame &w, int) { return w.GetReloadInterval() != 0; }));
    const QPointer<QWidget> dialogOwner = owner;
    commands.Register(Cmd::AutoRefreshTimer,
                      [&windows, dialogOwner](int) { openReloadIntervalDialog(windows, dialogOwner); });
    // Stops the reload in each window but leaves the stored interval alone, so it can be switched
    // on again with the same value.
    commands.Register(Cmd::CancelAllAutoRefresh, onAll(windows, [](CWebFrame &w) { SetReloadInterval(w, 0); }),
                      whileActive(windows));
}

} // namespace

int CurrentZoom(const CWindowManager &windows)
{
    const CWebFrame *active = windows.ActiveWindow();
    return active ? active->GetZoom() : DefaultZoom();
}

void ApplyZoomCommand(CWindowManager &windows, int percent)
{
    // The active window may be null here; ApplyZoom then stores the default only.
    ApplyZoom(windows.ActiveWindow(), percent);
}

void CycleZoom(CWindowManager &windows)
{
    // Starts from the zoom in view, not from the stored default: with the active window at 125,
    // 150 is both stored and shown, even if the default was 100.
    ApplyZoomCommand(windows, ZoomCycle(CurrentZoom(windows)));
}

void RegisterPageCommands(CCommandDispatcher &commands, CWindowManager &windows, QWidget *dialogOwner)
{
    const QPointer<QWidget> owner = dialogOwner;
    commands.Register(Cmd::SaveAs, onActive(windows, [owner](CWebFrame &w, int) { SaveAs(w, owner); }),
                      whileActive(windows));
    registerNavigation(commands, windows);
    registerZoom(commands, windows, dialogOwner);
    commands.Register(Cmd::ViewSource, onActive(windows, [](CWebFrame &w, int) { ViewSource(w); }),
                      whileActive(windows));
    registerReload(commands, windows, dialogOwner);
}
