/*
 * Registers the commands that act on the search bar, passing the button and site ids on to the
 * bar's own ExecuteCommand and IsChecked. The bar is looked up once and its pointer is kept in the
 * handlers, so it must live as long as they can be called. The site store is a global that is
 * tested at each call.
 */
#include "searchbarcommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "comsearchsite.h"
#include "mainframe.h"
#include "searchbar.h"
#include "searchsiteadddlg.h"
#include "sitemenu.h"

#include <QPointer>

void RegisterSearchBarCommands(CCommandDispatcher &commands, CMainFrame &frame)
{
    CSearchBar *bar = frame.searchBar();
    if (!bar)
        return;
    commands.Register(
        Cmd::FocusSearchBar, [bar](int) { bar->FocusAndSelectAll(); },
        [&frame, bar](int) { return CCommandDispatcher::Enabled(bar->isVisibleTo(&frame)); });
    commands.Register(
        CSearchBar::SearchButtonCommand, CSearchBar::MarkingButtonCommand,
        [bar](int id) { bar->ExecuteCommand(id); },
        [bar](int id) { return CCommandDispatcher::State{true, bar->IsChecked(id)}; });
    commands.Register(
        SiteMenu::FirstSiteCommand, SiteMenu::LastSiteCommand, [bar](int id) { bar->ExecuteCommand(id); },
        [bar](int id) {
            // Id 42203 is site 2, enabled only when the store holds at least three sites.
            const int index = id - SiteMenu::FirstSiteCommand;
            return CCommandDispatcher::State{g_pComSearchSite && index < g_pComSearchSite->Count(), bar->IsChecked(id)};
        });
    commands.Register(
        SiteMenu::AddSiteCommand,
        [&frame, bar](int) {
            // One dialog at a time: a second command does nothing while the first is still a child
            // of the frame.
            if (!g_pComSearchSite || frame.findChild<CSearchSiteAddDlg *>())
                return;
            auto *dialog = new CSearchSiteAddDlg(*g_pComSearchSite, &frame);
            // open() returns at once, so the dialog is on the heap and deletes itself when closed.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(dialog, &CSearchSiteAddDlg::siteAdded, bar, &CSearchBar::RebuildSiteMenu);
            dialog->open();
        },
        [](int) { return CCommandDispatcher::Enabled(g_pComSearchSite != nullptr); });
}
