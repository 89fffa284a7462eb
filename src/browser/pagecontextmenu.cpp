/*
 * Takes the engine's standard menu for a view, thins out its separators and pops it up. popup()
 * returns at once, so the delete-on-close attribute set in Show() is what frees the menu.
 */
#include "pagecontextmenu.h"

#include "enginepagetexts.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QWebEngineView>

QMenu *PageContextMenu::Build(QWebEngineView *view)
{
    // The engine's entries get their texts here, when a menu first needs
    // them, rather than with every page.
    ApplyPageActionTexts(view->page());
    QMenu *menu = view->createStandardContextMenu();
    RemoveDoubledSeparators(menu);
    return menu;
}

QMenu *PageContextMenu::Show(QWebEngineView *view, const QPoint &globalPos)
{
    QMenu *menu = Build(view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
    return menu;
}

void PageContextMenu::RemoveDoubledSeparators(QMenu *menu)
{
    // A copy of the list, so removals from the menu don't shift the indices of the walk.
    const QList<QAction *> actions = menu->actions();
    bool previousWasSeparator = false;
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        QAction *action = actions.at(i);
        const bool separator = action->isSeparator();
        if (separator && previousWasSeparator) {
            menu->removeAction(action);
            // removeAction() only detaches; a separator the menu owns is deleted too, others stay
            // with their owner.
            if (action->parent() == menu)
                delete action;
            continue;
        }
        previousWasSeparator = separator;
    }
}
