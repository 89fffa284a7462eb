#include "closedpagecommands.h"

#include "closedpagelist.h"
#include "commanddispatcher.h"
#include "commandids.h"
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
    return windows.OpenPage(entry->address, 0, nullptr, &entry->back, &entry->forward);
}

// A menu text shows "&" as the next letter's key; a title means it as is.
QString menuText(const QString &title)
{
    QString text = title;
    text.replace(u'&', u"&&"_s);
    return text;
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
            return CCommandDispatcher::Checked(index && *index == list.CurrentPosition(),
                                               index && *index < list.ClosedPageCount());
        });
}

void FillClosedPageMenu(QMenu *menu, CClosedPageList &list)
{
    if (!menu)
        return;
    const QList<QAction *> actions = menu->actions();
    for (qsizetype i = 1; i < actions.size(); ++i) {
        menu->removeAction(actions[i]);
        if (actions[i]->parent() == menu)
            delete actions[i];
    }
    const QList<ClosedPageMenuItem> items = list.BuildFileMenuItems();
    if (items.isEmpty())
        return;
    menu->addSeparator();
    for (const ClosedPageMenuItem &item : items) {
        QAction *action = menu->addAction(menuText(item.text));
        action->setData(item.commandId);
        // Only the checked item shows a check box, as menus do here.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
}

void FillClosedPageMenu(QMenu *menu)
{
    if (g_pMainFrame && g_pMainFrame->closedPages())
        FillClosedPageMenu(menu, *g_pMainFrame->closedPages());
}
