/*
 * Builds the tab menu as plain data, leaving texts and command states to the caller. The empty
 * braces keep both ids at 0, which IsSeparator reads as a separator; the last two entries are
 * checkable.
 */
#include "tabcontextmenu.h"

#include "commandids.h"

QList<TabMenuEntry> TabContextMenuEntries(bool onTab)
{
    if (!onTab)
        return {{34008, Cmd::CloseAll}};
    return {
        {34007, Cmd::Close},
        {34008, Cmd::CloseAll},
        {34009, Cmd::CloseOthers},
        {34028, Cmd::CloseBefore},
        {34029, Cmd::CloseAfter},
        {},
        {34012, Cmd::SendToBack},
        {},
        {34013, Cmd::SaveAs},
        {34014, Cmd::AddFavorite},
        {},
        {34015, Cmd::CopyTitle},
        {34016, Cmd::CopyUrl},
        {34017, Cmd::CopyTitleAndUrl},
        {},
        {34019, Cmd::PageLock, true},
        {34020, Cmd::AutoRefresh, true},
    };
}
