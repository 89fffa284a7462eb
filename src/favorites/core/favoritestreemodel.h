#pragma once

// The favorites folder tree as an item model, for the favorites pane, the
// favorites menu and the dialogs that show the tree. One column; the top
// level is the content of the favorites root (which has no item of its own:
// the invalid index stands for it). Each item is a folder or a link with its
// name, hidden mark and image number of the shared image list: 0 link
// without a site icon, 1 hidden link, 2/3 folder (hidden), 4/5 expanded
// folder (hidden), 19 and up a link's site icon. Images and addresses are
// found when first asked for.
//
// A reload merges the tree with the folders' new listing level by level, so
// that kept items (and the views' expanded folders) stay; it is skipped
// within OwnChangeQuietMs of the tree's own last file change, whose change
// notice would otherwise rebuild what the tree already shows.
//
// Window-free: the pictures come from a decoration function of the views.
// Threading: user-interface thread only.

#include "comfavorites.h"

#include <QAbstractItemModel>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FavoritesTreeModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int OwnChangeQuietMs = 1000;
    // The fixed images the tree uses.
    enum Image : int {
        LinkImage = 0,
        HiddenLinkImage = 1,
        FolderImage = 2,
        HiddenFolderImage = 3,
        OpenFolderImage = 4,
        HiddenOpenFolderImage = 5,
        FirstSiteIconImage = 19,
    };
    enum Role : int {
        ImageRole = Qt::UserRole + 1, // int
        PathRole,                     // QString: the file or folder
        AddressRole,                  // QString: a link's address (empty when unreadable)
        IsFolderRole,                 // bool
        HiddenRole,                   // bool
    };
    // The site icon of an address: its image number, 0 for none.
    using IconLookup = std::function<int(const QString &address)>;
    // What a view draws for an image number (Qt::DecorationRole).
    using Decoration = std::function<QVariant(int image)>;
    // Copies or moves paths into a folder (a file operation).
    using Transfer = std::function<bool(const QStringList &paths, const QString &targetFolder, bool move)>;
    using Clock = std::function<qint64()>;

    explicit FavoritesTreeModel(CComFavorites &store, QObject *parent = nullptr);
    ~FavoritesTreeModel() override;

    CComFavorites &store() const { return m_store; }
    void SetIconLookup(IconLookup lookup) { m_iconLookup = std::move(lookup); }
    void SetDecoration(Decoration decoration) { m_decoration = std::move(decoration); }
    // Milliseconds of a monotonic clock (a test sets its own).
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    qint64 Now() const;

    // --- Building -------------------------------------------------------------
    // The whole tree from the folders, anew.
    void Build();
    // The merge after a change notice; false when it was skipped by the
    // one-second rule.
    bool Reload();
    // The tree changed a file itself (call before the change).
    void RecordOwnChange() { m_ownChange = Now(); m_hasOwnChange = true; }

    // --- Items ----------------------------------------------------------------
    bool IsFolder(const QModelIndex &index) const;
    bool IsHidden(const QModelIndex &index) const;
    QString Name(const QModelIndex &index) const;
    // The item's file (link) or folder; the root's path for the invalid index.
    QString PathOf(const QModelIndex &index) const;
    // The folder a new item goes into: the folder itself, or the root.
    QString FolderPathOf(const QModelIndex &folderIndex) const { return PathOf(folderIndex); }
    // The address in the link's shortcut file; nullopt when unreadable.
    std::optional<QString> AddressOf(const QModelIndex &index) const;
    int ImageOf(const QModelIndex &index) const;
    // The item of a path below the root (the invalid index for the root or
    // when there is none).
    QModelIndex IndexOfPath(const QString &path) const;
    // Is ancestor the item or one of its ancestors?
    bool IsSelfOrAncestor(const QModelIndex &ancestor, const QModelIndex &index) const;

    // A view expanded or collapsed a folder: its image follows.
    void SetExpanded(const QModelIndex &index, bool expanded);

    // --- Site icons -------------------------------------------------------------
    // Links whose address starts with prefix take their icon again; true
    // when any link matched (its picture may have changed in place).
    bool RefreshIconsForPrefix(const QString &prefix);
    // Every link takes its icon again (icons switched on or off).
    void RefreshAllIcons();

    // --- Changes ----------------------------------------------------------------
    // Renames through the store, keeping the item's place in the order.
    CComFavorites::RenameResult Rename(const QModelIndex &index, const QString &newName);
    enum class NewFolderResult { Created, TooLong, Failed };
    // A new folder "baseName" (then "baseName (2)", ...) as the last item of
    // parent; the parent's order is written when it has one.
    NewFolderResult CreateFolder(const QModelIndex &parent, const QString &baseName, QModelIndex *created);
    // The item's file or folder is gone: its item goes.
    void RemoveItem(const QModelIndex &index);
    // The parent's order list as the tree shows it.
    void WriteOrderOf(const QModelIndex &parent);

    // Dropping an item of this tree at row of parent: refused onto itself,
    // into its own descendants, or where it already is.
    bool CanDropAt(const QModelIndex &item, const QModelIndex &parent, int row) const;
    // Within the same folder only the order changes (no file operation).
    bool ReorderTo(const QModelIndex &item, int row);
    // Into another folder the file or folder is copied or moved by transfer;
    // the item is inserted at row unless the target held that name already.
    bool TransferTo(const QModelIndex &item, const QModelIndex &parent, int row, bool move,
                    const Transfer &transfer);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

Q_SIGNALS:
    // An in-place rename failed (the old name stays).
    void renameFailed(const QString &oldName, CComFavorites::RenameResult result);

private:
    struct Node;
    Node *NodeOf(const QModelIndex &index) const;
    QModelIndex IndexOf(const Node *node) const;
    QString PathOfNode(const Node *node) const;
    std::unique_ptr<Node> NewNode(const FavoritesItem &item, Node *parent) const;
    QString FolderStamp(const QString &path) const;
    void BuildChildren(Node *node, QSet<QString> &ancestors) const;
    void Merge(Node *node, QSet<QString> &ancestors);
    int ComputeImage(const Node *node) const;
    const QString *AddressOfNode(const Node *node) const;
    bool RefreshIcons(Node *node, const QString &prefix, bool all);
    void WriteOrderOfNode(Node *node);

    CComFavorites &m_store;
    std::unique_ptr<Node> m_root;
    IconLookup m_iconLookup;
    Decoration m_decoration;
    Clock m_clock;
    qint64 m_ownChange = 0;
    bool m_hasOwnChange = false;
};
