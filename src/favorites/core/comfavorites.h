#pragma once

// The favorites store: the folder tree of Internet shortcut files below one
// root ("Favorites" in the profile folder), listed in the user's order, the
// order file "Favorites.ini" in the profile folder, and renames that keep
// an item's place in that order. Reached through g_pComFavorites; a test may
// construct its own over any root and order file.
//
// Hidden items (a name starting with "." or listed in the folder's ".hidden"
// file) are listed only while show hidden is set.
//
// Threading: user-interface thread only.

#include "favoritesorder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CComFavorites final
{
public:
    // rootPath without a trailing "/"; orderFile the full path of "Favorites.ini".
    CComFavorites(const QString &rootPath, const QString &orderFile);

    // Creates g_pComFavorites over ProfilePaths::favoritesFolder() (created
    // when missing; false when it cannot be) with show hidden taken from the
    // favorites options.
    static bool InitInstance();
    static void ExitInstance(); // safe when absent

    QString RootPath() const { return m_root; }
    QString OrderFile() const { return m_orderFile; }
    bool ShowHidden() const { return m_showHidden; }
    void SetShowHidden(bool show) { m_showHidden = show; }
    // Show hidden as the favorites options say now (bit 0x20).
    void TakeShowHiddenFromSettings();

    // The folder's items in display order.
    QList<FavoritesItem> ListFolder(const QString &folder) const;
    // Folders first, then links, each oldest first (creation time, whole
    // seconds; equal times in the order the folder is read).
    QList<FavoritesItem> DefaultOrder(const QString &folder) const;
    // The item's path: folder, "/", name, and ".url" for a link.
    static QString ItemPath(const QString &folder, const FavoritesItem &item);

    // Full paths must stay shorter than these (folders; links added from
    // the add-favorite dialog).
    static constexpr int MaxFolderPathLength = 259;
    static constexpr int MaxShortcutPathLength = 247;
    // A name for a new folder: baseName, then "baseName (2)", "(3)", ...
    // while anything of that name is in the parent; nullopt once the path
    // would be MaxFolderPathLength characters or longer.
    static std::optional<QString> FreeFolderPath(const QString &parent, const QString &baseName);
    // A file for a page added with others: "title.url", then "title (1).url"
    // up to "title (255).url"; nullopt when all of them are taken.
    static std::optional<QString> FreeShortcutPath(const QString &folder, const QString &title);

    // The folder's order list without its length prefix; empty when it has none.
    QString ReadOrder(const QString &folder) const;
    // An empty list is not written.
    void WriteOrder(const QString &folder, const QString &list);
    // Several folders' lists (folder, list) in one write of the order file,
    // for changes to many folders at once.
    void WriteOrders(const QList<std::pair<QString, QString>> &lists);
    bool HasOrder(const QString &folder) const;
    void MoveOrder(const QString &oldFolder, const QString &newFolder);
    void RemoveOrder(const QString &folder);

    // The shortcut's address; nullopt when the file, the key or the value is missing.
    std::optional<QString> ReadAddress(const QString &shortcutFile) const;

    enum class RenameResult { Renamed, NameExists, Failed };
    // Renames a link or folder and keeps its place in its folder's order; a
    // folder's own order moves with it (folders deeper below fall back to
    // the default order). Writing shortcuts, copying, moving, deleting and
    // the hidden mark need nothing of the store: fileops.h (fileopsui.h with
    // the user's messages) does them.
    RenameResult RenameItem(const QString &oldPath, const QString &newPath);

private:
    QString OrderKey(const QString &folder) const;

    QString m_root;
    QString m_orderFile;
    bool m_showHidden = false;
};

extern CComFavorites *g_pComFavorites;
