#pragma once

// The user's order of a favorites folder, as kept in "Favorites.ini": one
// key per reordered folder (its path from the root's last component, joined
// with "\", so that an order file from Windows keeps working), and a value of
// eight lowercase hex digits giving the value's whole length, a tab, then the
// order list: "d" (folder) or "u" (link) with the item's name, each entry
// followed by a tab.

#include <QList>
#include <QString>
#include <QStringList>

struct FavoritesItem
{
    enum class Kind { Folder, Link };
    Kind kind = Kind::Link;
    QString name; // a folder's whole name; a link's file name without ".url"
    bool hidden = false;

    bool operator==(const FavoritesItem &) const = default;
};

namespace FavoritesOrder {

// "d" or "u" followed by the name.
QString EntryOf(const FavoritesItem &item);
// The order list of the items as shown: every entry followed by a tab.
QString ListOf(const QList<FavoritesItem> &items);
// The entries of a list, split at tabs, empty pieces left out.
QStringList Entries(const QString &list);

// The stored value for a list: "%08x", a tab, the list.
QString EncodeValue(const QString &list);
// The whole length a stored value gives in its first eight characters; -1
// when they are not eight hex digits or give less than the prefix itself.
int DeclaredLength(const QString &prefix);

// The order key of a folder below (or at) the root: "Favorites",
// "Favorites\News", ...; empty for a folder outside the root.
QString KeyOf(const QString &rootPath, const QString &folderPath);
// The order file's section: the root's last component.
QString SectionOf(const QString &rootPath);

// The listing in the user's order: each entry in turn takes the first
// remaining item it names (letter case ignored); entries naming nothing are
// skipped; the items no entry named follow in their default order.
QList<FavoritesItem> Apply(const QList<FavoritesItem> &defaultOrder, const QString &list);

// The list with the entry of a renamed item replaced in its place; the list
// as it was when it has no such entry.
QString Renamed(const QString &list, FavoritesItem::Kind kind, const QString &oldName, const QString &newName);

} // namespace FavoritesOrder
