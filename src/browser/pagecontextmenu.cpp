/*
 * Tidies the engine's own menu for a view and pops it up without blocking; a menu from Build stays
 * with the caller, one from Show frees itself on closing.
 */
#include "pagecontextmenu.h"

#include "engineview.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

QMenu *PageContextMenu::Build(CEngineView *view)
{
    QMenu *menu = view->CreateStandardContextMenu();
    RemoveDoubledSeparators(menu);
    return menu;
}

QMenu *PageContextMenu::Show(CEngineView *view, const QPoint &globalPos)
{
    QMenu *menu = Build(view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
    return menu;
}

void PageContextMenu::RemoveDoubledSeparators(QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    bool previousWasSeparator = false;
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        QAction *action = actions.at(i);
        const bool separator = action->isSeparator();
        if (separator && previousWasSeparator) {
            menu->removeAction(action);
            if (action->parent() == menu)
                delete action;
            // The flag stays true, so of three separators in a row only the last one remains.
            continue;
        }
        previousWasSeparator = separator;
    }
}
