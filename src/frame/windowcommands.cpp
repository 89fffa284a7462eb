/*
 * Binds command numbers to actions of the window manager and the main window. Each registration
 * gives the dispatcher an action and, for commands that can be disabled or checked, a callback
 * that works out the state when asked. The callbacks hold the frame by reference and fetch its
 * window manager and bars at each call, so the frame must outlive them.
 */
#include "windowcommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "historybar.h"
#include "historyformview.h"
#include "historytreeview.h"
#include "favoritesbar.h"
#include "favoritestree.h"
#include "mainframe.h"
#include "pagelistctrl.h"
#include "windowmanager.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QStatusBar>

namespace {

// The history bar's focus goes to what its mode shows.
void FocusHistoryBar(CMainFrame &frame)
{
    // Needs the history bar and its view to exist; every mode other than SearchMode ends at the
    // tree.
    CHistoryFormView *view = frame.historyBar()->view();
    if (view->mode() == CHistoryFormView::SearchMode)
        view->searchText()->setFocus(Qt::ShortcutFocusReason);
    else
        view->tree()->setFocus(Qt::ShortcutFocusReason);
}
constexpr int ComeBackCommand = 34030;
constexpr int QuitCommand = 34031;

using State = CCommandDispatcher::State;

void RegisterCloseGroup(CCommandDispatcher &commands, CMainFrame &frame, int id, CloseGroup group)
{
    // The group is captured by value because the parameter ends with this call.
    // CWindowManager::CloseGroup repeats the availability test, so running the command while it is
    // disabled closes nothing.
    commands.Register(
        id, [&frame, group](int) { frame.windowManager()->CloseGroup(group); },
        [&frame, group](int) { return CCommandDispatcher::Enabled(frame.windowManager()->IsCloseGroupAvailable(group)); });
}

void RegisterArrangement(CCommandDispatcher &commands, CMainFrame &frame, int id,
                         CWindowManager::Arrangement arrangement)
{
    // The state ignores which arrangement it is for: an active window enables all four, and
    // Arrange returns early without one.
    commands.Register(
        id, [&frame, arrangement](int) { frame.windowManager()->Arrange(arrangement); },
        [&frame](int) { return CCommandDispatcher::Enabled(frame.windowManager()->ActiveWindow() != nullptr); });
}
} // namespace

void RegisterWindowCommands(CCommandDispatcher &commands, CMainFrame &frame)
{
    // The groups follow the window list's order. With windows A, B, C, D and C active, CloseBefore
    // asks A and B to close, CloseAfter D, and CloseOthers A, B and D.
    RegisterCloseGroup(commands, frame, Cmd::Close, CloseGroup::Active);
    RegisterCloseGroup(commands, frame, Cmd::CloseAll, CloseGroup::All);
    RegisterCloseGroup(commands, frame, Cmd::CloseOthers, CloseGroup::Others);
    RegisterCloseGroup(commands, frame, Cmd::CloseBefore, CloseGroup::Before);
    RegisterCloseGroup(commands, frame, Cmd::CloseAfter, CloseGroup::After);

    const auto hasActive = [&frame](int) {
        return CCommandDispatcher::Enabled(frame.windowManager()->ActiveWindow() != nullptr);
    };
    commands.Register(
        Cmd::SendToBack, [&frame](int) { frame.windowManager()->SendActiveToBack(); },
        [&frame](int) { return CCommandDispatcher::Enabled(frame.windowManager()->CanSendActiveToBack()); });
    // Also enabled with a single window; a step that leads back to the active window changes
    // nothing.
    commands.Register(Cmd::NextWindow, [&frame](int) { frame.windowManager()->NextWindow(); }, hasActive);
    commands.Register(Cmd::PreviousWindow, [&frame](int) { frame.windowManager()->PreviousWindow(); }, hasActive);
    RegisterArrangement(commands, frame, Cmd::Cascade, CWindowManager::Arrangement::Cascade);
    RegisterArrangement(commands, frame, Cmd::TileHorizontal, CWindowManager::Arrangement::TileHorizontal);
    RegisterArrangement(commands, frame, Cmd::TileVertical, CWindowManager::Arrangement::TileVertical);
    RegisterArrangement(commands, frame, Cmd::ArrangeIcons, CWindowManager::Arrangement::ArrangeIcons);

    commands.Register(Cmd::Exit, [&frame](int) { frame.RequestExit(); });
    commands.Register(QuitCommand, [&frame](int) { frame.RequestExit(); });
    commands.Register(ComeBackCommand, [&frame](int) { frame.ComeBack(); });

    commands.Register(
        Cmd::ViewPageListBar, [&frame](int) { frame.ToggleDockingBar(frame.pageListBar()); },
        [&frame](int) { return CCommandDispatcher::Checked(frame.pageListBar()->isVisible()); });
    commands.Register(
        Cmd::ViewHistoryBar, [&frame](int) { frame.ToggleDockingBar(frame.historyDock()); },
        [&frame](int) { return CCommandDispatcher::Checked(frame.historyDock()->isVisible()); });
    commands.Register(Cmd::ViewDockingBars, [&frame](int) { frame.ToggleDockingBarsTogether(); });
    // Tested once, at registration: the favorites bar must exist by now to get its commands, and
    // their callbacks use it without a further test.
    if (frame.favoritesBar()) {
        commands.Register(
            Cmd::ViewFavoritesBar, [&frame](int) { frame.ToggleDockingBar(frame.favoritesBar()); },
            [&frame](int) { return CCommandDispatcher::Checked(frame.favoritesBar()->isVisible()); });
        commands.Register(
            Cmd::FocusFavoritesBar, [&frame](int) { frame.favoritesPane()->tree()->setFocus(Qt::ShortcutFocusReason); },
            [&frame](int) { return CCommandDispatcher::Enabled(frame.favoritesBar()->isVisible()); });
    }
    // isHidden tells whether the bar itself was hidden. isVisible is also false while the main
    // window is hidden, and a toggle based on it would then fail to switch the bar off.
    commands.Register(
        Cmd::ViewStatusBar, [&frame](int) { frame.statusBar()->setVisible(frame.statusBar()->isHidden()); },
        [&frame](int) { return CCommandDispatcher::Checked(!frame.statusBar()->isHidden()); });
    commands.Register(
        Cmd::FocusPageListBar, [&frame](int) { frame.pageList()->setFocus(Qt::ShortcutFocusReason); },
        [&frame](int) { return CCommandDispatcher::Enabled(frame.pageListBar()->isVisible()); });
    // The target is chosen at each call, since the view's mode can change; the state asks the dock
    // that holds the view.
    commands.Register(
        Cmd::FocusHistoryBar, [&frame](int) { FocusHistoryBar(frame); },
        [&frame](int) { return CCommandDispatcher::Enabled(frame.historyDock()->isVisible()); });
}
