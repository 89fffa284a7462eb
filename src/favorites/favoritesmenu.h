#pragma once

// The favorites menu: after the menu's own first items (add, add all,
// organise and a separator), the favorites tree as pop-ups and items with
// their images. Each folder level starts with "フォルダー内のリンクを開く"
// and a separator; an empty folder shows "（空）". Command ids are given out
// from FirstCommand in order of creation, at most up to LastCommand; a
// folder's pop-up is filled when it first opens.

#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

class CComImageList;
class FavoritesTreeModel;
class QAction;
class QMenu;

class CFavoritesMenu final : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstCommand = 45001;
    static constexpr int LastCommand = 50000;
    static constexpr int OpenLinksInFolderText = 34004;
    static constexpr int EmptyText = 37028; // also the empty item's command
    static constexpr int FixedItemCount = 4;
    // "Option"/"Favorites": the page-open mode of the menu's links (2-bit field).

    CFavoritesMenu(QMenu *menu, FavoritesTreeModel *model, const CComImageList *images, QObject *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    // Everything after the fixed items anew from the tree (once the menu
    // is closed, when it is open).
    void Rebuild();
    // Each item takes its tree item's image again.
    void RefreshImages();

    struct Target
    {
        QPersistentModelIndex index; // the link, or the folder (invalid: the root)
        bool openLinks = false;      // the folder's "open the links" entry
        bool valid = false;
    };
    Target TargetOf(int command) const;
    int CommandCount() const { return m_next - FirstCommand; }

private:
    void Fill(QMenu *menu, const QModelIndex &folder);
    int NextCommand();

    QPointer<QMenu> m_menu;
    FavoritesTreeModel *m_model;
    const CComImageList *m_images;
    int m_next = FirstCommand;
    bool m_rebuildPending = false;
    QHash<int, Target> m_targets;
    QHash<int, QPointer<QAction>> m_actions;
    QList<QPointer<QMenu>> m_popups;
};
