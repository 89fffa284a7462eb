#pragma once

// What the add-favorite dialogs decide before they write anything: whether a
// typed title may become a shortcut in a folder (and which message refuses
// it), where the pages of "add all pages" go, and what a new folder may be
// called. Window-free; the dialogs show the messages.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace FavoritesAdd {

// Message ids of the refusals.
enum Message : int {
    NoMessage = 0,
    FileNameEmpty = 38005,
    FileNameForbidden = 38006,
    FileNameReserved = 38007,
    FolderExists = 38008,
    FolderNotCreated = 38009,
    ReplaceQuestion = 38010,
    ShortcutNotWritten = 38011,
    TitleTooLong = 38012,
    FolderNameTooLong = 38013,
};

// The shortcut a title makes in a folder: folder, "/", title, ".url".
QString ShortcutPath(const QString &folder, const QString &title);

struct TitleCheck {
    Message message = NoMessage; // a refusal, or ReplaceQuestion when the file exists
    QString path;                // the shortcut to write
};
// The add-favorite dialog's OK: the file-name rule, the path limit, an
// existing file.
TitleCheck CheckTitle(const QString &folder, const QString &title);

// The new-folder dialog's name under parent: the file-name rule, the path
// limit, an existing name. The path to create when there is no message.
TitleCheck CheckNewFolder(const QString &parent, const QString &name);

// The folder "add all pages" writes into: the chosen folder, or below it one
// named after the time ("%Y年%m月%d日 %H時%M分%S秒").
QString TargetFolder(const QString &chosen, bool dateFolder, const QDateTime &now);

// Titles of pages as file names: the characters file names cannot hold go.
QString CleanTitle(const QString &title);

} // namespace FavoritesAdd
