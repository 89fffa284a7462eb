/*
 * Sends four command ids to one function that opens the option sheet and differ only in the page
 * they ask for. The frame is the sheet's parent, which is how an open sheet is found again.
 */
#include "optionscommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "engineprofile.h"
#include "mainframe.h"
#include "optioncontext.h"
#include "optionpages.h"
#include "optionsheet.h"
#include "securityprocessfeatures.h"
#include "sitemenu.h"
#include "windowmanager.h"

#include <optional>

namespace {

constexpr int ToolbarMenuCustomize = 34001;

void openOptions(CMainFrame &frame, std::optional<int> page)
{
    // One dialog at a time (it is modal, but a command may still arrive
    // from a posted event).
    if (COptionSheet *open = frame.findChild<COptionSheet *>()) {
        // An open sheet is only brought to the front; the page asked for is ignored, so the user's
        // place in it is kept.
        open->raise();
        open->activateWindow();
        return;
    }
    COptionSheet::Open(&frame, page, COptionContext::Program());
}

} // namespace

void RegisterOptionsCommands(CCommandDispatcher &commands, CMainFrame &frame)
{
    // No page is named here, which leaves the choice to the sheet.
    commands.Register(Cmd::Options, [&frame](int) { openOptions(frame, std::nullopt); });
    const auto toolbarPage = [&frame](int) { openOptions(frame, OptionPages::ToolBar); };
    commands.Register(Cmd::CustomizeToolBar, toolbarPage);
    commands.Register(ToolbarMenuCustomize, toolbarPage);
    commands.Register(SiteMenu::EditSitesCommand, [&frame](int) { openOptions(frame, OptionPages::SearchSiteEdit); });
}
