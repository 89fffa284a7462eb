/*
 * Mirrors the favorites tree model in a menu and maps each command id back to the model index it
 * stands for. Rebuild throws away everything but the fixed items and fills the top level; a
 * folder's pop-up is filled by the same Fill when it is about to show. Ids are valid only until
 * the next rebuild, which starts counting again at FirstCommand. That is why a rebuild asked for
 * while the menu is visible is put off.
 */
#include "favoritesmenu.h"

#include "comimagelist.h"
#include "favoritestreemodel.h"
#include "menubuilder.h"
#include "stringtable.h"

#include <QMenu>

using namespace Qt::StringLiterals;

CFavoritesMenu::CFavoritesMenu(QMenu *menu, FavoritesTreeModel *model, const CComImageList *images, QObject *parent)
    : QObject(parent), m_menu(menu), m_model(model), m_images(images)
{
    // A change while the user is in the menu waits until the menu closes,
    // and until the command of an item chosen there, which is posted after
    // the menu hides, has found its item by the old numbers.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (!m_rebuildPending)
            return;
        // Posted twice on purpose: the inner call is queued only when the outer one runs, so it
        // comes after events posted in between, such as the chosen command. If the menu is open
        // again by then, Rebuild just marks itself pending once more.
        QMetaObject::invokeMethod(
                this, [this] { QMetaObject::invokeMethod(this, &CFavoritesMenu::Rebuild, Qt::QueuedConnection); },
                Qt::QueuedConnection);
    });
}

int CFavoritesMenu::NextCommand()
{
    // Gives 45001 to 50000, 5000 ids in all, then 0 for each further call. The counter stops at
    // 50001, so CommandCount stays at 5000.
    return m_next <= LastCommand ? m_next++ : 0;
}

CFavoritesMenu::Target CFavoritesMenu::TargetOf(int command) const
{
    // An unknown id gives a default Target with `valid` false. The flag is needed because the
    // root's entry also has an invalid index.
    return m_targets.value(command);
}

void CFavoritesMenu::Rebuild()
{
    if (!m_menu)
        return;
    if (m_menu->isVisible()) {
        m_rebuildPending = true;
        return;
    }
    m_rebuildPending = false;
    CMenuBuilder::RemoveItemsAfter(m_menu, FixedItemCount);
    // A nested pop-up is a child of the one above it and dies with it. Its QPointer is then null
    // and deleting it does nothing, so the order of the list does not matter.
    for (const QPointer<QMenu> &popup : std::as_const(m_popups))
        delete popup.data();
    m_popups.clear();
    m_targets.clear();
    m_actions.clear();
    m_next = FirstCommand;
    Fill(m_menu, QModelIndex());
}

// Folders take no id themselves. For a top level of folder A and links B and C, the open entry
// gets 45001, B 45002 and C 45003; opening A later gives its open entry 45004.
void CFavoritesMenu::Fill(QMenu *menu, const QModelIndex &folder)
{
    const int count = m_model->rowCount(folder);
    // The placeholder takes no id from the counter. It also makes the pop-up non-empty, so it is
    // not filled again on the next opening.
    if (count == 0) {
        QAction *empty = menu->addAction(LoadString(EmptyText));
        empty->setData(EmptyText);
        empty->setEnabled(false);
        return;
    }
    const int openId = NextCommand();
    if (openId == 0)
        return;
    QAction *open = menu->addAction(LoadString(OpenLinksInFolderText));
    open->setData(openId);
    m_targets.insert(openId, Target{QPersistentModelIndex(folder), true, true});
    menu->addSeparator();
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = m_model->index(row, 0, folder);
        const QString text = CMenuBuilder::LiteralMenuText(m_model->Name(index));
        if (m_model->IsFolder(index)) {
            // An open folder is drawn closed in the menu.
            const int image = m_model->IsHidden(index) ? FavoritesTreeModel::HiddenFolderImage : FavoritesTreeModel::FolderImage;
            auto *popup = new QMenu(text, menu);
            if (m_images)
                popup->setIcon(m_images->Icon(image));
            m_popups.append(popup);
            menu->addMenu(popup);
            // Rows may move or vanish between now and the first opening, so the index is kept as a
            // persistent one and tested before use.
            const QPersistentModelIndex persistent(index);
            connect(popup, &QMenu::aboutToShow, this, [this, popup, persistent] {
                if (popup->isEmpty() && persistent.isValid())
                    Fill(popup, persistent);
            });
            continue;
        }
        const int id = NextCommand();
        if (id == 0)
            return; // the ids are used up: the rest is left out
        QAction *item = menu->addAction(text);
        item->setData(id);
        if (m_images)
            item->setIcon(m_images->Icon(m_model->ImageOf(index)));
        m_targets.insert(id, Target{QPersistentModelIndex(index), false, true});
        m_actions.insert(id, item);
    }
}

// Touches links only, as folder pop-ups and open entries are not in m_actions. Ids and texts stay
// as they are; an action already deleted or a row no longer in the model is skipped.
void CFavoritesMenu::RefreshImages()
{
    if (!m_images)
        return;
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        const Target target = m_targets.value(it.key());
        if (it.value() && target.index.isValid())
            it.value()->setIcon(m_images->Icon(m_model->ImageOf(target.index)));
    }
}
