/*
 * Presents the favorites folder as a Qt item model, with a tree of nodes mirroring what the store
 * lists on disk. Build fills the tree from nothing, while Reload merges the disk's state into the
 * existing nodes so that views keep their selection and open folders. Rename, CreateFolder and
 * TransferTo change the disk first and touch the nodes only on success. They also record the
 * change as the model's own, which makes Reload hold off for a while. Pictures and link addresses
 * are found when first asked for and then cached in the nodes.
 */
#include "favoritestreemodel.h"

#include "fileops.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Folders deeper than this are not listed (a tree that deep is a loop the
// canonical paths did not catch, or nothing a menu can show).
constexpr int MaxDepth = 64;
const QString InternalMime = u"application/x-brambleway-favorites-item"_s;
// A folder changed this recently may change again within the clock's
// resolution: it is always listed anew.
constexpr qint64 SettledMs = 2000;
} // namespace

// One folder or link, owned by its parent's list of children. Model indexes carry a plain pointer
// to the node, which stays good while siblings are inserted or moved but dies with the node. The
// mutable fields are caches that const methods fill.
struct FavoritesTreeModel::Node
{
    QString name;
    FavoritesItem::Kind kind = FavoritesItem::Kind::Link;
    bool hidden = false;
    bool expanded = false;
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    mutable int image = -1; // -1: not found yet
    // True with an empty address means the file was read and gave none, so it is not read again at
    // each repaint.
    mutable bool addressRead = false;
    mutable std::optional<QString> address;
    // An empty stamp matches nothing, so such a folder is listed again at the next merge.
    QString stamp; // what the folder looked like when it was last listed

    bool isFolder() const { return kind == FavoritesItem::Kind::Folder; }
    // Found by searching the siblings, so no stored row numbers need updating after an insert or a
    // move. The root gives 0, and a node not yet among its parent's children gives -1.
    int row() const
    {
        if (!parent)
            return 0;
        const auto &siblings = parent->children;
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == this)
                return int(i);
        return -1;
    }
    // The root has depth 0 and its direct children depth 1.
    int depth() const
    {
        int d = 0;
        for (const Node *n = parent; n; n = n->parent)
            ++d;
        return d;
    }
    FavoritesItem item() const { return FavoritesItem{kind, name, hidden}; }
    // Drops the cached picture and address after a change; both are found again on demand.
    void forget() const
    {
        image = -1;
        addressRead = false;
        address.reset();
    }
};

FavoritesTreeModel::FavoritesTreeModel(CComFavorites &store, QObject *parent)
    : QAbstractItemModel(parent), m_store(store), m_root(std::make_unique<Node>())
{
    // A node is a link by default, and a root of that kind would refuse new folders and drops.
    m_root->kind = FavoritesItem::Kind::Folder;
}

// Defined here because destroying the nodes needs the complete Node type.
FavoritesTreeModel::~FavoritesTreeModel() = default;

qint64 FavoritesTreeModel::Now() const
{
    if (m_clock)
        return m_clock();
    // One timer serves all models without a clock of their own. It starts at the first call, so
    // its values are only good for differences.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// --- Building -----------------------------------------------------------------

std::unique_ptr<FavoritesTreeModel::Node> FavoritesTreeModel::NewNode(const FavoritesItem &item, Node *parent) const
{
    auto node = std::make_unique<Node>();
    node->name = item.name;
    node->kind = item.kind;
    node->hidden = item.hidden;
    // The parent pointer is set, but the caller still has to add the node to the parent's
    // children. The node's path can already be worked out before that.
    node->parent = parent;
    return node;
}

QString FavoritesTreeModel::FolderStamp(const QString &path) const
{
    // A folder's listing follows its entries (the folder's time), its
    // ".hidden" file, its order list and whether hidden items are shown.
    const QDateTime modified = QFileInfo(path).lastModified();
    // A time in the future counts as recent too: 1500 ms away in either direction gives an empty
    // stamp, 2000 ms does not.
    if (!modified.isValid() || qAbs(modified.msecsTo(QDateTime::currentDateTimeUtc())) < SettledMs)
        return QString();
    // Editing ".hidden" in place leaves the folder's own time unchanged, so the file's time is
    // needed as well.
    const QDateTime hidden = QFileInfo(path + u"/.hidden"_s).lastModified();
    return QString::number(modified.toMSecsSinceEpoch()) + u'|'
        + (hidden.isValid() ? QString::number(hidden.toMSecsSinceEpoch()) : QString()) + u'|'
        + (m_store.ShowHidden() ? u'1' : u'0') + u'|' + m_store.ReadOrder(path);
}

void FavoritesTreeModel::BuildChildren(Node *node, QSet<QString> &ancestors) const
{
    const QString path = PathOfNode(node);
    // Taken before the listing: if the folder changes in between, the stamp is the older one and
    // the next merge lists it again.
    node->stamp = FolderStamp(path);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // A symbolic link back up the tree is shown but not entered again.
    if (canonical.isEmpty() || ancestors.contains(canonical) || node->depth() > MaxDepth)
        return;
    // The set holds only the folders on the way down to this one. The entry goes again at the end,
    // so a folder reachable by two separate branches is listed in both.
    ancestors.insert(canonical);
    const QList<FavoritesItem> items = m_store.ListFolder(path);
    node->children.reserve(items.size());
    for (const FavoritesItem &item : items) {
        node->children.push_back(NewNode(item, node));
        if (item.kind == FavoritesItem::Kind::Folder)
            BuildChildren(node->children.back().get(), ancestors);
    }
    ancestors.remove(canonical);
}

void FavoritesTreeModel::Build()
{
    // A reset makes every index invalid and the new nodes start closed, unlike a merge, which
    // keeps the nodes it can match.
    beginResetModel();
    m_root->children.clear();
    QSet<QString> ancestors;
    BuildChildren(m_root.get(), ancestors);
    endResetModel();
}

bool FavoritesTreeModel::Reload()
{
    // False tells the caller that nothing was compared with the disk. True means that the merge
    // ran, not that it found a difference.
    if (m_hasOwnChange) {
        const qint64 since = Now() - m_ownChange;
        // A clock that went backwards does not hold the reload up.
        if (since >= 0 && since < OwnChangeQuietMs)
            return false;
    }
    QSet<QString> ancestors;
    Merge(m_root.get(), ancestors);
    return true;
}

// Brings the children of a node in line with the disk by single row inserts and removals, then
// does the same in the folders that stay. A matched node keeps its identity, its open state and
// the indexes that point to it.
void FavoritesTreeModel::Merge(Node *node, QSet<QString> &ancestors)
{
    const QString path = PathOfNode(node);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The same conditions as in BuildChildren; a folder that fails them loses its children below.
    const bool enter = !canonical.isEmpty() && !ancestors.contains(canonical) && node->depth() <= MaxDepth;
    const QString stamp = enter ? FolderStamp(path) : QString();
    if (enter && !stamp.isEmpty() && stamp == node->stamp) {
        // Unchanged since it was listed: only its folders may have changed.
        ancestors.insert(canonical);
        // A change inside a subfolder does not alter this folder's time, so each subfolder has to
        // be checked by itself.
        for (const auto &child : node->children)
            if (child->isFolder())
                Merge(child.get(), ancestors);
        ancestors.remove(canonical);
        return;
    }
    node->stamp = stamp;
    // A folder that vanished (or may not be entered) lists nothing.
    const QList<FavoritesItem> entries = enter ? m_store.ListFolder(path) : QList<FavoritesItem>();
    if (enter)
        ancestors.insert(canonical);
    const QModelIndex parentIndex = IndexOf(node);
    // The kind must match too, since a folder and a link may bear the same name. Ignoring letter
    // case lets a node survive a rename from "news" to "News".
    const auto matches = [](const Node *existing, const FavoritesItem &entry) {
        return existing->kind == entry.kind && existing->name.compare(entry.name, Qt::CaseInsensitive) == 0;
    };
    const auto insertAt = [&](size_t at, const FavoritesItem &entry) {
        beginInsertRows(parentIndex, int(at), int(at));
        // The new node is filled before it joins the tree, so its whole subtree arrives with one
        // row insert.
        auto created = NewNode(entry, node);
        if (entry.kind == FavoritesItem::Kind::Folder)
            BuildChildren(created.get(), ancestors);
        node->children.insert(node->children.begin() + qsizetype(at), std::move(created));
        endInsertRows();
    };
    const auto removeAt = [&](size_t at) {
        beginRemoveRows(parentIndex, int(at), int(at));
        node->children.erase(node->children.begin() + qsizetype(at));
        endRemoveRows();
    };

    // Here i walks the existing children and j the listing, and everything before i is already
    // settled. With children A, B, C and listing A, C, D: A matches, B is removed because it is
    // neither C nor D, C matches, and D is appended.
    size_t i = 0;
    for (qsizetype j = 0; j < entries.size(); ++j) {
        const FavoritesItem &entry = entries.at(j);
        bool placed = false;
        while (i < node->children.size()) {
            Node *existing = node->children[i].get();
            if (matches(existing, entry)) {
                existing->name = entry.name;
                existing->hidden = entry.hidden;
                // The file may have been rewritten under the same name, so its address and picture
                // are found anew.
                existing->forget();
                const QModelIndex index = createIndex(int(i), 0, existing);
                Q_EMIT dataChanged(index, index);
                if (existing->isFolder())
                    Merge(existing, ancestors);
                ++i;
                placed = true;
                break;
            }
            // Looking one entry ahead spots a single new item: with children A, C and listing A,
            // B, C, B goes in before C. Without this C would be removed and built again, losing
            // its open state.
            if (j + 1 < entries.size() && matches(existing, entries.at(j + 1))) {
                insertAt(i, entry);
                ++i;
                placed = true;
                break;
            }
            removeAt(i);
        }
        // No existing child was left to compare with, so the entry goes to the end.
        if (!placed) {
            insertAt(node->children.size(), entry);
            i = node->children.size();
        }
    }
    // Children after the last settled one are no longer listed. Taking them from the end shifts no
    // other row.
    while (node->children.size() > i)
        removeAt(node->children.size() - 1);
    // A folder that was not entered may be a link to one of its ancestors, whose entry must stay
    // in the set.
    if (enter)
        ancestors.remove(canonical);
}

// --- Items ------------------------------------------------------------------------

FavoritesTreeModel::Node *FavoritesTreeModel::NodeOf(const QModelIndex &index) const
{
    // An invalid index stands for the root, as Qt's models have it. Methods that must not act on
    // the root therefore test the index themselves.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex FavoritesTreeModel::IndexOf(const Node *node) const
{
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row(), 0, const_cast<Node *>(node));
}

// Joins the names from the root down; link names are kept without their ending, so a link "Today"
// in "News" gives "News/Today.url" below the root. Paths are never stored, so renaming a folder
// needs no update of the nodes below it.
QString FavoritesTreeModel::PathOfNode(const Node *node) const
{
    QStringList parts;
    for (const Node *n = node; n && n != m_root.get(); n = n->parent)
        parts.prepend(n->name);
    QString path = m_store.RootPath();
    for (const QString &part : std::as_const(parts))
        path += u'/' + part;
    if (node && node != m_root.get() && !node->isFolder())
        path += u".url"_s;
    return path;
}

bool FavoritesTreeModel::IsFolder(const QModelIndex &index) const
{
    return NodeOf(index)->isFolder();
}

bool FavoritesTreeModel::IsHidden(const QModelIndex &index) const
{
    return index.isValid() && NodeOf(index)->hidden;
}

QString FavoritesTreeModel::Name(const QModelIndex &index) const
{
    return index.isValid() ? NodeOf(index)->name : QString();
}

QString FavoritesTreeModel::PathOf(const QModelIndex &index) const
{
    return PathOfNode(NodeOf(index));
}

// The pointer leads into the node's cache and holds only until the address is forgotten or read
// again. It is null for a folder and for a link whose address could not be read.
const QString *FavoritesTreeModel::AddressOfNode(const Node *node) const
{
    if (node->isFolder())
        return nullptr;
    if (!node->addressRead) {
        node->addressRead = true;
        node->address = m_store.ReadAddress(PathOfNode(node));
    }
    return node->address ? &*node->address : nullptr;
}

std::optional<QString> FavoritesTreeModel::AddressOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return std::nullopt;
    const Node *node = NodeOf(index);
    node->addressRead = false; // the file may have changed since
    const QString *address = AddressOfNode(node);
    return address ? std::optional<QString>(*address) : std::nullopt;
}

int FavoritesTreeModel::ComputeImage(const Node *node) const
{
    // The number of a hidden folder's picture must directly follow that of the visible one, both
    // open and closed.
    if (node->isFolder())
        return (node->expanded ? OpenFolderImage : FolderImage) + (node->hidden ? 1 : 0);
    // Hidden links share one picture, so their files need not be read for it.
    if (node->hidden)
        return HiddenLinkImage;
    const QString *address = m_iconLookup ? AddressOfNode(node) : nullptr;
    const int icon = address ? m_iconLookup(*address) : 0;
    return icon > 0 ? icon : LinkImage;
}

int FavoritesTreeModel::ImageOf(const QModelIndex &index) const
{
    const Node *node = NodeOf(index);
    if (!index.isValid())
        return FolderImage;
    // The number stays cached until forget or SetExpanded puts it back to -1, or an icon refresh
    // computes it again.
    if (node->image < 0)
        node->image = ComputeImage(node);
    return node->image;
}

// The way back from PathOfNode, comparing names with letter case. The root itself gives an invalid
// index, just like a path that is not in the tree.
QModelIndex FavoritesTreeModel::IndexOfPath(const QString &path) const
{
    const QString root = m_store.RootPath();
    QString rest = QDir::cleanPath(path);
    // The slash keeps a neighbour such as "Favorites2" from passing as part of "Favorites".
    if (!rest.startsWith(root + u'/'))
        return {};
    rest = rest.mid(root.size() + 1);
    const QStringList parts = rest.split(u'/', Qt::SkipEmptyParts);
    const Node *node = m_root.get();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i);
        const bool last = i + 1 == parts.size();
        const Node *found = nullptr;
        for (const auto &child : node->children) {
            if (child->isFolder() && child->name == part) {
                found = child.get();
                break;
            }
            // A link can only be the last part of a path, because nothing lies below it.
            if (last && !child->isFolder() && child->name + u".url"_s == part) {
                found = child.get();
                break;
            }
        }
        if (!found)
            return {};
        node = found;
    }
    return IndexOf(node);
}

bool FavoritesTreeModel::IsSelfOrAncestor(const QModelIndex &ancestor, const QModelIndex &index) const
{
    // An invalid ancestor means the root, and every node's chain of parents ends there, so the
    // answer is then true.
    const Node *a = NodeOf(ancestor);
    for (const Node *n = NodeOf(index); n; n = n->parent)
        if (n == a)
            return true;
    return false;
}

void FavoritesTreeModel::SetExpanded(const QModelIndex &index, bool expanded)
{
    Node *node = NodeOf(index);
    if (!index.isValid() || !node->isFolder() || node->expanded == expanded)
        return;
    node->expanded = expanded;
    // Open and closed folders have different pictures, so the cached one is dropped before the
    // views are told.
    node->image = -1;
    Q_EMIT dataChanged(index, index, {Qt::DecorationRole, ImageRole});
}

// --- Site icons -------------------------------------------------------------------

bool FavoritesTreeModel::RefreshIcons(Node *node, const QString &prefix, bool all)
{
    bool changed = false;
    for (const auto &child : node->children) {
        Node *n = child.get();
        if (n->isFolder()) {
            // The call stands on the right of "|=" so that it runs even after an earlier change;
            // "||" would skip the remaining folders.
            changed |= RefreshIcons(n, prefix, all);
            continue;
        }
        // The file is read again, since the match has to use the address it holds now.
        n->addressRead = false;
        const QString *address = AddressOfNode(n);
        if (!all && (!address || !address->startsWith(prefix, Qt::CaseInsensitive)))
            continue;
        const int before = n->image;
        // Computed at once, not on demand, so that it can be compared with the old number. When
        // all icons are refreshed, only links whose number differs are reported.
        n->image = ComputeImage(n);
        // A matched link may keep its number while its picture was replaced.
        if (n->image != before || !all) {
            changed = true;
            const QModelIndex index = IndexOf(n);
            Q_EMIT dataChanged(index, index, {Qt::DecorationRole, ImageRole});
        }
    }
    return changed;
}

bool FavoritesTreeModel::RefreshIconsForPrefix(const QString &prefix)
{
    // An empty prefix would match every address.
    if (prefix.isEmpty())
        return false;
    return RefreshIcons(m_root.get(), prefix, false);
}

void FavoritesTreeModel::RefreshAllIcons()
{
    RefreshIcons(m_root.get(), QString(), true);
}

// --- Changes --------------------------------------------------------------------

CComFavorites::RenameResult FavoritesTreeModel::Rename(const QModelIndex &index, const QString &newName)
{
    Node *node = NodeOf(index);
    if (!index.isValid() || newName.isEmpty())
        return CComFavorites::RenameResult::Failed;
    // An unchanged name counts as success without touching the disk.
    if (newName == node->name)
        return CComFavorites::RenameResult::Renamed;
    const QString oldPath = PathOfNode(node);
    const QString folder = PathOfNode(node->parent);
    const QString newPath = folder + u'/' + newName + (node->isFolder() ? QString() : u".url"_s);
    // Recorded before the disk changes, so that a Reload set off by this rename already falls into
    // the quiet time.
    RecordOwnChange();
    const CComFavorites::RenameResult result = m_store.RenameItem(oldPath, newPath);
    if (result == CComFavorites::RenameResult::Renamed) {
        node->name = newName;
        node->forget();
        Q_EMIT dataChanged(index, index);
    }
    return result;
}

FavoritesTreeModel::NewFolderResult FavoritesTreeModel::CreateFolder(const QModelIndex &parent, const QString &baseName,
                                                                     QModelIndex *created)
{
    Node *node = NodeOf(parent);
    if (!node->isFolder())
        return NewFolderResult::Failed;
    const QString folder = PathOfNode(node);
    // The store picks a name that is still free; no path at all is reported as too long.
    const std::optional<QString> path = CComFavorites::FreeFolderPath(folder, baseName);
    if (!path)
        return NewFolderResult::TooLong;
    RecordOwnChange();
    if (!QDir().mkdir(*path))
        return NewFolderResult::Failed;
    const int row = int(node->children.size());
    beginInsertRows(parent, row, row);
    node->children.push_back(NewNode(FavoritesItem{FavoritesItem::Kind::Folder, QFileInfo(*path).fileName(), false}, node));
    endInsertRows();
    // A folder without an order of its own keeps its default order, so none is started just for
    // the new folder.
    if (m_store.HasOrder(folder))
        WriteOrderOfNode(node);
    if (created)
        *created = index(row, 0, parent);
    return NewFolderResult::Created;
}

void FavoritesTreeModel::RemoveItem(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Takes the node and everything below it out of the model only; the files are not touched. The
    // index and pointers to the node are dead afterwards.
    Node *node = NodeOf(index);
    Node *parent = node->parent;
    const int row = node->row();
    beginRemoveRows(IndexOf(parent), row, row);
    parent->children.erase(parent->children.begin() + row);
    endRemoveRows();
}

void FavoritesTreeModel::WriteOrderOfNode(Node *node)
{
    // Writes all children in their current rows, so the nodes must already be in the wanted order.
    QList<FavoritesItem> items;
    items.reserve(qsizetype(node->children.size()));
    for (const auto &child : node->children)
        items.append(child->item());
    RecordOwnChange();
    m_store.WriteOrder(PathOfNode(node), FavoritesOrder::ListOf(items));
}

void FavoritesTreeModel::WriteOrderOf(const QModelIndex &parent)
{
    WriteOrderOfNode(NodeOf(parent));
}

bool FavoritesTreeModel::CanDropAt(const QModelIndex &item, const QModelIndex &parent, int row) const
{
    // An index of another model holds a pointer that means nothing here.
    if (!item.isValid() || item.model() != this)
        return false;
    const Node *target = NodeOf(parent);
    // A folder cannot go into itself or into anything below it.
    if (!target->isFolder() || IsSelfOrAncestor(item, parent))
        return false;
    const Node *node = NodeOf(item);
    if (node->parent == target) {
        const int at = node->row();
        // Rows count gaps between items: for an item at row 2, both gap 2 and gap 3 leave it where
        // it is.
        return row != at && row != at + 1;
    }
    return true;
}

bool FavoritesTreeModel::ReorderTo(const QModelIndex &item, int row)
{
    if (!item.isValid())
        return false;
    Node *node = NodeOf(item);
    Node *parent = node->parent;
    const int from = node->row();
    row = std::clamp(row, 0, int(parent->children.size()));
    if (row == from || row == from + 1)
        return false;
    const QModelIndex parentIndex = IndexOf(parent);
    // Qt wants the target row as counted before the item is taken out, so the row is passed on
    // uncorrected.
    if (!beginMoveRows(parentIndex, from, from, parentIndex, row))
        return false;
    std::unique_ptr<Node> moving = std::move(parent->children[size_t(from)]);
    parent->children.erase(parent->children.begin() + from);
    // Taking the item out moves the later ones up by one. Moving A of A, B, C, D to row 3 inserts
    // it at 2 and gives B, C, A, D.
    const int to = row > from ? row - 1 : row;
    parent->children.insert(parent->children.begin() + to, std::move(moving));
    endMoveRows();
    WriteOrderOfNode(parent);
    return true;
}

bool FavoritesTreeModel::TransferTo(const QModelIndex &item, const QModelIndex &parent, int row, bool move,
                                    const Transfer &transfer)
{
    if (!CanDropAt(item, parent, row) || !transfer)
        return false;
    Node *node = NodeOf(item);
    Node *target = NodeOf(parent);
    // Within one folder a drop only changes the order, whether it asks for a move or a copy.
    if (node->parent == target)
        return ReorderTo(item, row);
    Node *source = node->parent;
    const QString sourcePath = PathOfNode(node);
    const QString sourceFolder = PathOfNode(source);
    const QString targetFolder = PathOfNode(target);
    const QString targetPath = targetFolder + u'/' + QFileInfo(sourcePath).fileName();
    // Must be asked before the transfer, after which the target path exists in any case.
    const bool alreadyThere = ExistsOrIsLink(targetPath);
    const bool isFolder = node->isFolder();
    // Copied now, because a move destroys the node before the new one is made.
    const FavoritesItem entry = node->item();

    RecordOwnChange();
    if (!transfer({sourcePath}, targetFolder, move))
        return false;
    // The order list is stored under the folder's path and has to follow it; BuildChildren below
    // then lists the folder in that order.
    if (move && isFolder)
        m_store.MoveOrder(sourcePath, targetPath);
    if (move)
        RemoveItem(item); // never an ancestor of the target: its rows stay
    // If the name was already there, its row stands for the result and a second one would be a
    // duplicate.
    if (!alreadyThere) {
        row = std::clamp(row, 0, int(target->children.size()));
        // Worked out only after the removal, which may have moved the target folder up a row.
        const QModelIndex targetIndex = IndexOf(target);
        beginInsertRows(targetIndex, row, row);
        auto created = NewNode(entry, target);
        created->hidden = false;
        if (isFolder) {
            QSet<QString> ancestors;
            BuildChildren(created.get(), ancestors);
        }
        target->children.insert(target->children.begin() + row, std::move(created));
        endInsertRows();
    }
    WriteOrderOfNode(target);
    if (move && isFolder && m_store.HasOrder(sourceFolder))
        WriteOrderOfNode(source);
    return true;
}

// --- QAbstractItemModel -------------------------------------------------------------

QModelIndex FavoritesTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = NodeOf(parent);
    if (column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    // The child's node goes into the index, where NodeOf finds it again.
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex FavoritesTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return IndexOf(NodeOf(child)->parent);
}

int FavoritesTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(NodeOf(parent)->children.size());
}

int FavoritesTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant FavoritesTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = NodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->name;
    case Qt::DecorationRole:
        // Without a decoration function the views get no picture.
        return m_decoration ? m_decoration(ImageOf(index)) : QVariant();
    case Qt::ToolTipRole: {
        if (node->isFolder())
            return node->name;
        const QString *address = AddressOfNode(node);
        return address ? node->name + u'\n' + *address : node->name;
    }
    case ImageRole:
        return ImageOf(index);
    case PathRole:
        return PathOfNode(node);
    case AddressRole: {
        const QString *address = AddressOfNode(node);
        return address ? *address : QString();
    }
    case IsFolderRole:
        return node->isFolder();
    case HiddenRole:
        return node->hidden;
    default:
        return {};
    }
}

bool FavoritesTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString oldName = NodeOf(index)->name;
    const QString newName = value.toString();
    // An empty or unchanged name is turned down silently; renameFailed is kept for renames that
    // were really tried.
    if (newName.isEmpty() || newName == oldName)
        return false;
    const CComFavorites::RenameResult result = Rename(index, newName);
    if (result != CComFavorites::RenameResult::Renamed) {
        Q_EMIT renameFailed(oldName, result);
        return false;
    }
    return true;
}

Qt::ItemFlags FavoritesTreeModel::flags(const QModelIndex &index) const
{
    // The empty area of a view stands for the root folder, so it takes drops.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    // A link takes no drop onto itself, and views need not ask it for children.
    if (NodeOf(index)->isFolder())
        f |= Qt::ItemIsDropEnabled;
    else
        f |= Qt::ItemNeverHasChildren;
    return f;
}

Qt::DropActions FavoritesTreeModel::supportedDragActions() const
{
    // Linking is offered to drop targets elsewhere, while drops into the tree are limited to copy
    // and move.
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

Qt::DropActions FavoritesTreeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QStringList FavoritesTreeModel::mimeTypes() const
{
    return {u"text/uri-list"_s, InternalMime};
}

QMimeData *FavoritesTreeModel::mimeData(const QModelIndexList &indexes) const
{
    // Only the first index is carried, so a drag holds one item. The caller owns the returned
    // object.
    if (indexes.isEmpty() || !indexes.first().isValid())
        return nullptr;
    auto *mime = new QMimeData;
    const QString path = PathOfNode(NodeOf(indexes.first()));
    mime->setUrls({QUrl::fromLocalFile(path)});
    // Marks a drag that started in a tree of this program.
    mime->setData(InternalMime, path.toUtf8());
    return mime;
}
