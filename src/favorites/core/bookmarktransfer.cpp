/*
 * Turns a bookmark tree into folders and shortcut files below the favorites root, and a favorites
 * folder back into such a tree. Import checks the target, then Importer walks the tree depth
 * first, creating items, counting results and gathering one order list per folder; WriteOrders
 * stores these lists after the walk. Collect goes the opposite way, following the order ListFolder
 * gives. Items that cannot be created are counted as skipped and the walk goes on, so an import
 * can succeed in part.
 */
#include "bookmarktransfer.h"

#include "comfavorites.h"
#include "favoritesorder.h"
#include "filenames.h"
#include "fileops.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The same limit as the reader's, so an exported tree of 64 levels below its top folder is read
// back with its nesting intact.
constexpr int MaxCollectDepth = BookmarkFile::MaxDepth;

QString LinkFallbackName(const QString &address)
{
    const QString host = QUrl(address).host();
    return host.isEmpty() ? u"リンク"_s : host;
}

// Compares cleaned path text. The added slash keeps a sibling out: with root "/a/fav", "/a/fav/x"
// passes and "/a/fav2" does not.
bool IsInside(const QString &root, const QString &path)
{
    const QString cleanRoot = QDir::cleanPath(root);
    const QString cleanPath = QDir::cleanPath(path);
    return cleanPath == cleanRoot || cleanPath.startsWith(cleanRoot + u'/');
}

class Importer
{
public:
    explicit Importer(CComFavorites &store) : m_store(store) {}

    // Recurses through ImportFolder; path must be an existing folder, and depth is 0 for the
    // import target. A folder met at depth 64 counts as one skipped item, whatever it contains.
    void ImportInto(const BookmarkNode &folder, const QString &path, int depth)
    {
        // The folder's items as listed before, then the new ones in file order.
        QList<FavoritesItem> order = m_store.ListFolder(path);
        for (const BookmarkNode &node : folder.children) {
            if (node.kind == BookmarkNode::Kind::Link)
                ImportLink(node, path, order);
            else if (depth < BookmarkFile::MaxDepth)
                ImportFolder(node, path, order, depth);
            else
                ++m_result.skipped;
        }
        if (!order.isEmpty())
            m_orders.append({path, FavoritesOrder::ListOf(order)});
    }

    // The order lists of every folder, in one write of the order file.
    void WriteOrders() { m_store.WriteOrders(m_orders); }

    BookmarkTransfer::ImportResult result() const { return m_result; }

private:
    void ImportFolder(const BookmarkNode &node, const QString &parent, QList<FavoritesItem> &order, int depth)
    {
        // One character is for the slash before the name. With a long parent path room can be zero
        // or negative, for which SafeName returns an empty name and the folder is skipped.
        const int room = CComFavorites::MaxFolderPathLength - 1 - int(parent.size()) - 1;
        const QString name = BookmarkTransfer::SafeName(node.name, u"新しいフォルダー"_s, std::min(room, 200));
        if (room <= 0 || name.isEmpty()) {
            ++m_result.skipped;
            return;
        }
        QString path = parent + u'/' + name;
        const QFileInfo existing(path);
        // A real folder of that name is merged into and not counted as new. A file or a symbolic
        // link in its place is left alone, and the import goes to a free name instead.
        if (!(existing.isDir() && !existing.isSymLink())) {
            if (ExistsOrIsLink(path)) {
                const std::optional<QString> free = CComFavorites::FreeFolderPath(parent, name);
                if (!free) {
                    ++m_result.skipped;
                    return;
                }
                path = *free;
            }
            if (!QDir().mkdir(path)) {
                ++m_result.skipped;
                return;
            }
            ++m_result.folders;
        }
        // The name is taken from the path because FreeFolderPath may have changed it.
        Remember(order, {FavoritesItem::Kind::Folder, QFileInfo(path).fileName(), false});
        ImportInto(node, path, depth + 1);
    }

    void ImportLink(const BookmarkNode &node, const QString &folder, QList<FavoritesItem> &order)
    {
        if (node.address.isEmpty() || node.address.size() > MaxShortcutUrlLength) {
            ++m_result.skipped;
            return;
        }
        // Room for "/", " (255)" and ".url" below the shortcut path limit.
        const int room = CComFavorites::MaxShortcutPathLength - 1 - int(folder.size()) - 1 - 6 - 4;
        const QString name = BookmarkTransfer::SafeName(node.name, LinkFallbackName(node.address), std::min(room, 200));
        const std::optional<QString> path = room > 0 ? CComFavorites::FreeShortcutPath(folder, name) : std::nullopt;
        if (!path || !WriteNewShortcut(node.address, *path)) {
            ++m_result.skipped;
            return;
        }
        if (node.added.isValid()) {
            // Setting the time needs an open file; Append opens it without emptying the shortcut
            // just written. If this fails the link still counts as imported and keeps its present
            // time.
            QFile file(*path);
            if (file.open(QIODevice::Append))
                file.setFileTime(node.added, QFileDevice::FileModificationTime);
        }
        ++m_result.links;
        // Removes just the last suffix, so "a.b.url" is listed as "a.b".
        Remember(order, {FavoritesItem::Kind::Link, QFileInfo(*path).completeBaseName(), false});
    }

    // Keeps an item that is already listed at its old place, as when a folder is merged into.
    // Kinds are compared too, so a folder and a link may share a name.
    static void Remember(QList<FavoritesItem> &order, const FavoritesItem &item)
    {
        for (const FavoritesItem &present : std::as_const(order)) {
            if (present.kind == item.kind && present.name.compare(item.name, Qt::CaseInsensitive) == 0)
                return;
        }
        order.append(item);
    }

    CComFavorites &m_store;
    BookmarkTransfer::ImportResult m_result;
    QList<std::pair<QString, QString>> m_orders;
};

void CollectInto(const CComFavorites &store, const QString &folder, BookmarkNode &node, QSet<QString> &seen,
                 int depth)
{
    for (const FavoritesItem &item : store.ListFolder(folder)) {
        const QString path = CComFavorites::ItemPath(folder, item);
        const QFileInfo info(path);
        BookmarkNode child;
        child.name = item.name;
        // The earlier of the two: an imported shortcut carries its bookmark's
        // date as its modification time.
        const QDateTime born = info.birthTime();
        // A shortcut created in 2020 and edited in 2024 gives 2020; one imported today with a 2010
        // bookmark date gives 2010. Without a valid birth time the modification time is used.
        child.added = born.isValid() && born < info.lastModified() ? born : info.lastModified();
        if (item.kind == FavoritesItem::Kind::Link) {
            const std::optional<QString> address = store.ReadAddress(path);
            if (!address || address->isEmpty())
                continue;
            child.kind = BookmarkNode::Kind::Link;
            child.address = *address;
            node.children.append(std::move(child));
            continue;
        }
        // The canonical path resolves symbolic links, and seen is shared by the whole walk, so a
        // folder reachable by two routes is exported once and a link loop ends. It is empty for a
        // path that does not exist.
        const QString canonical = info.canonicalFilePath();
        if (depth >= MaxCollectDepth || canonical.isEmpty() || seen.contains(canonical))
            continue;
        // Entered before the recursion, so that a link inside the folder leading back to it is
        // refused.
        seen.insert(canonical);
        child.kind = BookmarkNode::Kind::Folder;
        CollectInto(store, path, child, seen, depth + 1);
        node.children.append(std::move(child));
    }
}

} // namespace

// Returns a valid file name of at most maxLength characters, or an empty string when neither name
// nor fallback yields one; callers treat empty as skipped.
QString BookmarkTransfer::SafeName(const QString &name, const QString &fallback, int maxLength)
{
    if (maxLength <= 0)
        return QString();
    QString text = CleanFileName(name);
    text.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    auto trim = [](QString &s) {
        while (!s.isEmpty() && (s.front().isSpace() || s.front() == u'.'))
            s.remove(0, 1);
        while (!s.isEmpty() && (s.back().isSpace() || s.back() == u'.'))
            s.chop(1);
    };
    trim(text);
    if (text.size() > maxLength) {
        text.truncate(maxLength);
        // The cut can fall inside a surrogate pair: if the 200th unit is a high half, it is
        // dropped and 199 remain.
        if (text.back().isHighSurrogate())
            text.chop(1);
        // The cut may have exposed a blank or dot at the end, so trimming runs again.
        trim(text);
    }
    if (text.isEmpty()) {
        text = fallback.left(maxLength);
        trim(text);
    }
    // A reserved name that already fills maxLength loses the added underscore to the cut, and the
    // check below then returns an empty string.
    if (!text.isEmpty() && CheckFileName(text) == FileNameReserved)
        text = QString(text + u'_').left(std::max(maxLength, 1));
    return CheckFileName(text) == FileNameValid ? text : QString();
}

BookmarkTransfer::ImportResult BookmarkTransfer::Import(CComFavorites &store, const BookmarkNode &top,
                                                        const QString &targetFolder)
{
    // Nothing is written for a refused target; skipped then counts just the top-level items, not
    // those nested in them.
    if (!IsInside(store.RootPath(), targetFolder) || !QFileInfo(targetFolder).isDir())
        return ImportResult{0, 0, int(top.children.size())};
    Importer importer(store);
    // The cleaned path has no doubled or trailing slash, which the joined paths and the length
    // sums rely on.
    importer.ImportInto(top, QDir::cleanPath(targetFolder), 0);
    importer.WriteOrders();
    return importer.result();
}

BookmarkNode BookmarkTransfer::Collect(const CComFavorites &store, const QString &folder)
{
    BookmarkNode root;
    root.name = QFileInfo(folder).fileName();
    // Starts with the exported folder itself, so a link below that points back to it is left out.
    QSet<QString> seen{QFileInfo(folder).canonicalFilePath()};
    CollectInto(store, folder, root, seen, 0);
    return root;
}
