/*
 * Connects the closed-page list to commands and to the File submenu. Both ways of reopening ask
 * the list for an entry, which also moves the list's current position, and hand it to openEntry to
 * open the page. FillClosedPageMenu rebuilds the submenu from the list, and the items' command ids
 * lead back to a list index through IndexForMenuCommand.
 */
#include "closedpagecommands.h"

#include "closedpagelist.h"
#include "commanddispatcher.h"
#include "commandids.h"
#include "menubuilder.h"
#include "mainframe.h"
#include "windowmanager.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

CWebFrame *openEntry(CWindowManager &windows, const std::optional<ClosedPageReopen> &entry)
{
    if (!entry || entry->address.isEmpty())
        return nullptr;
    // The history pointers point into entry, a temporary of the caller that ends with the calling
    // statement.
    return windows.OpenPage(entry->address, 0, nullptr, &entry->back, &entry->forward);
}

} // namespace

CWebFrame *ReopenClosedPage(CClosedPageList &list, CWindowManager &windows, int index)
{
    return openEntry(windows, list.ReopenClosedPage(index));
}

void RegisterClosedPageCommands(CCommandDispatcher &commands, CClosedPageList &list, CWindowManager &windows)
{
    commands.Register(
        Cmd::PageUndo, [&list, &windows](int) { openEntry(windows, list.ReopenNext()); },
        [&list](int) { return CCommandDispatcher::Enabled(list.CanReopenNext()); });
    commands.Register(
        CClosedPageList::FirstMenuCommand, CClosedPageList::FirstMenuCommand + CClosedPageList::MenuCommandCount - 1,
        [&list, &windows](int id) {
            if (const std::optional<int> index = CClosedPageList::IndexForMenuCommand(id))
                ReopenClosedPage(list, windows, *index);
        },
        [&list](int id) {
            const std::optional<int> index = CClosedPageList::IndexForMenuCommand(id);
            // index is tested before it is read; an id past the last entry is disabled.
            return CCommandDispatcher::Checked(index && *index == list.CurrentPosition(),
                                               index && *index < list.ClosedPageCount());
        });
}

void FillClosedPageMenu(QMenu *menu, CClosedPageList &list)
{
    if (!menu)
        return;
    // Takes out the previous filling, so that repeated openings don't pile up items.
    CMenuBuilder::RemoveItemsAfter(menu, 1);
    // This also drops untitled entries from the list, so a list of nothing else adds no separator.
    const QList<ClosedPageMenuItem> items = list.BuildFileMenuItems();
    if (items.isEmpty())
        return;
    menu->addSeparator();
    for (const ClosedPageMenuItem &item : items)
        CMenuBuilder::AddFilledItem(menu, item.text, item.commandId, item.checked);
}

void FillClosedPageMenu(QMenu *menu)
{
    if (g_pMainFrame && g_pMainFrame->closedPages())
        FillClosedPageMenu(menu, *g_pMainFrame->closedPages());
}
