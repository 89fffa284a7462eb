/*
 * Fills a tree view with the folders below the favorites root and creates folders in it on
 * request. Each item carries its full path under PathRole, and lookups and folder creation work
 * from that path, not from the displayed text. Build must have succeeded before SelectFolder or
 * CreateFolderNamed can do anything, since both start from the root item. After a new folder is
 * made on disk, only its one row is inserted, so the rest of the tree keeps its state.
 */
#include "favoritesfolderchooser.h"

#include "comfavorites.h"
#include "comimagelist.h"
#include "favoritesaddrules.h"
#include "fileops.h"
#include "messagebox.h"
#include "newfolderdlg.h"
#include "stringtable.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int PathRole = Qt::UserRole + 1;
constexpr int RootText = 34210;
// Bounds the recursion in AddChildren. The root's own folders are depth 1, so folders down to
// level 32 are shown and those on level 32 get no children.
constexpr int MaxDepth = 32;

// The second pixmap is used for QIcon::Selected, so a selected row shows the open folder without
// any code following the selection. Without an image list the icon is empty.
QIcon FolderIcon(const CComImageList *images, int normal, int selected)
{
    if (!images)
        return QIcon();
    QIcon icon(images->Image(normal));
    icon.addPixmap(images->Image(selected), QIcon::Selected);
    return icon;
}
} // namespace

CFavoritesFolderChooser::CFavoritesFolderChooser(const CComFavorites &store, const CComImageList *images,
                                                 QWidget *parent)
    : QTreeView(parent)
    , m_store(store)
    , m_images(images)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setMouseTracking(true); // hot tracking
    setRootIsDecorated(true);
    setUniformRowHeights(true);
}

QStandardItem *CFavoritesFolderChooser::NewItem(const QString &name, const QString &path, bool hidden) const
{
    auto *item = new QStandardItem(name);
    item->setData(path, PathRole);
    item->setEditable(false);
    item->setIcon(hidden ? FolderIcon(m_images, CComImageList::HiddenFolder, CComImageList::HiddenOpenFolder)
                         : FolderIcon(m_images, CComImageList::Folder, CComImageList::OpenFolder));
    return item;
}

// Recurses depth first: a folder's row is appended, then its own folders are read from the store.
// Links in the folder are passed over.
void CFavoritesFolderChooser::AddChildren(QStandardItem *parent, const QString &path, int depth)
{
    if (depth > MaxDepth)
        return;
    QList<FavoritesItem> folders;
    for (const FavoritesItem &item : m_store.ListFolder(path)) {
        if (item.kind == FavoritesItem::Kind::Folder)
            folders.append(item);
    }
    // Must use the same comparison as the row search in CreateFolderNamed, or a new folder lands
    // out of order. std::sort is not stable, so names that differ only in case come in no fixed
    // order.
    std::sort(folders.begin(), folders.end(), [](const FavoritesItem &a, const FavoritesItem &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    for (const FavoritesItem &folder : std::as_const(folders)) {
        const QString childPath = CComFavorites::ItemPath(path, folder);
        QStandardItem *item = NewItem(folder.name, childPath, folder.hidden);
        parent->appendRow(item);
        // A link to a folder above would lead round in a loop.
        if (!QFileInfo(childPath).isSymLink())
            AddChildren(item, childPath, depth + 1);
    }
}

bool CFavoritesFolderChooser::Build()
{
    // Cleared before the root is tested, so a false return leaves an empty tree. ChosenFolder then
    // gives the root path, while SelectFolder and CreateFolderNamed return false.
    m_model->clear();
    if (!QFileInfo(m_store.RootPath()).isDir())
        return false;
    auto *root = new QStandardItem(LoadString(RootText));
    root->setData(m_store.RootPath(), PathRole);
    root->setEditable(false);
    if (m_images)
        root->setIcon(m_images->Icon(CComImageList::FavoritesRoot));
    m_model->appendRow(root);
    AddChildren(root, m_store.RootPath(), 1);
    expand(root->index());
    setCurrentIndex(root->index());
    return true;
}

QString CFavoritesFolderChooser::ChosenFolder() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.data(PathRole).toString() : m_store.RootPath();
}

// Depth-first search with an exact, case-sensitive comparison of the whole path; null when nothing
// below `from` matches.
QStandardItem *CFavoritesFolderChooser::FindItem(QStandardItem *from, const QString &path) const
{
    if (from->data(PathRole).toString() == path)
        return from;
    for (int row = 0; row < from->rowCount(); ++row) {
        if (QStandardItem *found = FindItem(from->child(row), path))
            return found;
    }
    return nullptr;
}

bool CFavoritesFolderChooser::SelectFolder(const QString &path)
{
    QStandardItem *root = m_model->item(0);
    // cleanPath drops a trailing slash and resolves "..", so "/fav/a/" finds the item stored as
    // "/fav/a".
    QStandardItem *item = root ? FindItem(root, QDir::cleanPath(path)) : nullptr;
    if (!item)
        return false;
    setCurrentIndex(item->index());
    scrollTo(item->index());
    return true;
}

bool CFavoritesFolderChooser::CreateFolder(QWidget *messageOwner)
{
    CNewFolderDlg dialog(messageOwner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return CreateFolderNamed(dialog.FolderName(), messageOwner);
}

bool CFavoritesFolderChooser::CreateFolderNamed(const QString &name, QWidget *messageOwner)
{
    const QModelIndex chosen = currentIndex();
    // With nothing selected the new folder goes under the root, which matches the fallback in
    // ChosenFolder. The item is null only when the tree is empty.
    QStandardItem *parent = chosen.isValid() ? m_model->itemFromIndex(chosen) : m_model->item(0);
    if (!parent)
        return false;
    // Nothing has been created at this point. The check returns both the message, if any, and the
    // path that mkdir and the new item use.
    const FavoritesAdd::TitleCheck check = FavoritesAdd::CheckNewFolder(ChosenFolder(), name);
    switch (check.message) {
    case FavoritesAdd::NoMessage:
        break;
    case FavoritesAdd::FolderExists:
    case FavoritesAdd::FolderNameTooLong:
        MessageById(messageOwner, check.message, MB_ICONINFORMATION);
        return false;
    default:
        MessageById(messageOwner, check.message, MB_ICONERROR);
        return false;
    }
    // mkdir makes one level only, so the chosen folder must still exist on disk. The tree is
    // changed only after this succeeds.
    if (!QDir().mkdir(check.path)) {
        MessageById(messageOwner, FavoritesAdd::FolderNotCreated, MB_ICONERROR);
        return false;
    }
    // After the last sibling whose name is not greater.
    int row = 0;
    // With siblings "Apple", "music" and "Work", the name "news" passes the first two and stops at
    // "Work", giving row 2.
    while (row < parent->rowCount() && parent->child(row)->text().compare(name, Qt::CaseInsensitive) <= 0)
        ++row;
    QStandardItem *item = NewItem(name, check.path, false);
    parent->insertRow(row, item);
    expand(parent->index());
    // Makes the new folder the current one, so ChosenFolder returns it from here on.
    setCurrentIndex(item->index());
    return true;
}
