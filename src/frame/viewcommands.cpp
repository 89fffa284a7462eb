/*
 * Ties view and focus command ids to lambdas that act on the main window's parts. Bar pointers are
 * fetched once, so the bars must exist before this runs, while the active page window is looked up
 * at each call because it changes. The lambdas keep raw pointers and the frame reference, which
 * must stay valid while the dispatcher can call them.
 */
#include "viewcommands.h"

#include "addressbar.h"
#include "barset.h"
#include "commanddispatcher.h"
#include "commandids.h"
#include "mainframe.h"
#include "tabbarband.h"
#include "webframe.h"
#include "windowmanager.h"

void RegisterViewCommands(CCommandDispatcher &commands, CMainFrame &frame)
{
    if (CBarSet *bars = frame.barSet()) {
        commands.Register(
            Cmd::ViewStandardToolBar, Cmd::LockToolBars, [bars](int id) { bars->ExecuteBarCommand(id); },
            [bars](int id) {
                // An id without a state of its own yields a default State.
                const std::optional<CBarSet::CommandState> state = bars->BarCommandState(id);
                return state ? CCommandDispatcher::State{state->enabled, state->checked} : CCommandDispatcher::State{};
            });
    }
    if (CTabBarBand *band = frame.tabBarBand()) {
        commands.Register(
            Cmd::ViewTabBar, [band](int) { band->ToggleBand(); },
            [band](int) { return CCommandDispatcher::Checked(band->IsBandShown()); });
    }
    commands.Register(
        Cmd::FocusPage,
        [&frame](int) {
            if (CWebFrame *active = frame.windowManager()->ActiveWindow())
                active->FocusPage();
        },
        [&frame](int) { return CCommandDispatcher::Enabled(frame.windowManager()->ActiveWindow() != nullptr); });
    // isVisibleTo ignores whether the frame itself is shown, so hiding the main window does not
    // disable the command.
    if (CAddressBar *address = frame.addressBar()) {
        commands.Register(
            Cmd::FocusAddressBar, [address](int) { address->FocusAndSelectAll(); },
            [&frame, address](int) { return CCommandDispatcher::Enabled(address->isVisibleTo(&frame)); });
    }
}
