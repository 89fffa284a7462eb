#pragma once

// The favorites tree of the favorites pane: a view on FavoritesTreeModel
// with the shared image list's pictures. A click opens a link (a folder only
// opens or closes, and opening one closes its open siblings); its context
// menu opens, copies, deletes, renames, hides and shows the properties of
// items and makes new folders; items are dragged out as files, reordered or
// moved and copied by dropping, and folders and shortcut files dropped from
// outside are copied or moved in. Renaming in place starts only from F2,
// the rename command or a new folder.

#include "favoritesdrop.h"

#include <QPersistentModelIndex>
#include <QTreeView>

#include <functional>
#include <optional>

class CComImageList;
class FavoritesTreeModel;
class QMenu;
class QMimeData;

class CFavoritesTree final : public QTreeView
{
    Q_OBJECT

public:
    // The context menu's commands (ids are their texts' string ids).
    enum Command : int {
        OpenCommand = 34002,
        OpenInDefaultBrowserCommand = 34003,
        OpenLinksInFolderCommand = 34004,
        NewFolderCommand = 34005,
        NewFolderInsideCommand = 34006,
        CopyTitleCommand = 34015,
        CopyAddressCommand = 34016,
        CopyTitleAndAddressCommand = 34017,
        CopyPathCommand = 34018,
        DeleteCommand = 34021,
        RenameCommand = 34022,
        HideCommand = 34023,
        UnhideCommand = 34024,
        PropertiesCommand = 34025,
    };
    // "Option"/"Favorites": the page-open mode of the tree's links (2-bit
    // field), and the bit that hands a folder's links to the browse manager.
    static constexpr int NewFolderNameText = 37006;
    static constexpr int EdgeScrollMargin = 16;
    static constexpr int HoverExpandMs = 2000;

    // Opens one address with the favorites' page-open mode.
    using OpenHandler = std::function<void(const QString &address)>;
    // Opens the links of a folder, in order.
    using OpenAllHandler = std::function<void(const QStringList &addresses)>;

    CFavoritesTree(FavoritesTreeModel *model, const CComImageList *images, QWidget *parent = nullptr);

    FavoritesTreeModel *favoritesModel() const { return m_model; }
    void SetOpenHandler(OpenHandler handler) { m_open = std::move(handler); }
    void SetOpenAllHandler(OpenAllHandler handler) { m_openAll = std::move(handler); }

    // A link opens (its address read now; an unreadable one reloads the
    // tree instead); a folder opens or closes.
    void OpenItem(const QModelIndex &index);
    // The links of the folder (the invalid index: the root), in display
    // order, those with a readable address.
    QStringList LinksInFolder(const QModelIndex &folder) const;
    void OpenLinksInFolder(const QModelIndex &folder);

    // The context menu for an item (the invalid index: empty space); each
    // action's data() is its command.
    QMenu *BuildContextMenu(const QModelIndex &item, QWidget *parent);
    void RunCommand(int command, const QModelIndex &item, bool permanent = false);
    // A change notice: merge (the one-second rule applies).
    bool Reload();
    void StartRename(const QModelIndex &index);
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // A drop at a point of the viewport with the keys held: the effect, or
    // nullopt when it is refused.
    std::optional<Qt::DropAction> Drop(const QPoint &pos, const QMimeData *mime, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    // The tree changed the order itself: every favorites view follows.
    void orderChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct DropTarget
    {
        bool valid = false;
        QPersistentModelIndex parent; // invalid: the root
        int row = 0;
        QPersistentModelIndex on; // the item under the pointer
        FavoritesDrop::Place place = FavoritesDrop::Place::After;
    };
    DropTarget TargetAt(const QPoint &pos) const;
    bool AcceptDrop(const QPoint &pos, const QMimeData *mime, Qt::KeyboardModifiers modifiers, DropTarget &target,
                    Qt::DropAction &action) const;
    void ClearDropMark();
    void OnExpanded(const QModelIndex &index);
    void NewFolder(const QModelIndex &parent);
    void Delete(const QModelIndex &index, bool permanent);
    void CopyText(const QString &text);

    FavoritesTreeModel *m_model;
    const CComImageList *m_images;
    OpenHandler m_open;
    OpenAllHandler m_openAll;
    DropTarget m_drop;
    bool m_dragging = false; // an item of this tree is being dragged
};
