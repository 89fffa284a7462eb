/*
 * Checks names typed in the add-favorite dialogs and builds the paths they lead to, reading the
 * file system but writing nothing. CheckTitle and CheckNewFolder run the same steps: the name rule
 * first, then the path length, then whether something is already there. The first step that
 * objects sets the message, and the path stays empty if the name itself was refused.
 */
#include "favoritesaddrules.h"

#include "comfavorites.h"
#include "filenames.h"
#include "fileops.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
FavoritesAdd::Message FileNameMessage(const QString &name)
{
    switch (CheckFileName(name)) {
    case FileNameValid:
        return FavoritesAdd::NoMessage;
    // The leading "::" picks the result of CheckFileName, not the message of the same name in
    // FavoritesAdd.
    case ::FileNameEmpty:
        return FavoritesAdd::FileNameEmpty;
    case FileNameForbiddenCharacter:
        return FavoritesAdd::FileNameForbidden;
    case ::FileNameReserved:
        return FavoritesAdd::FileNameReserved;
    }
    return FavoritesAdd::FileNameEmpty;
}
} // namespace

QString FavoritesAdd::ShortcutPath(const QString &folder, const QString &title)
{
    return folder + u'/' + title + u".url"_s;
}

FavoritesAdd::TitleCheck FavoritesAdd::CheckTitle(const QString &folder, const QString &title)
{
    TitleCheck check;
    check.message = FileNameMessage(title);
    if (check.message != NoMessage)
        return check;
    check.path = ShortcutPath(folder, title);
    // The limit itself is already too long: the longest path accepted is one character shorter.
    if (check.path.size() >= CComFavorites::MaxShortcutPathLength)
        check.message = TitleTooLong;
    else if (ExistsOrIsLink(check.path))
        check.message = ReplaceQuestion;
    return check;
}

FavoritesAdd::TitleCheck FavoritesAdd::CheckNewFolder(const QString &parent, const QString &name)
{
    TitleCheck check;
    check.message = FileNameMessage(name);
    if (check.message != NoMessage)
        return check;
    check.path = parent + u'/' + name;
    if (check.path.size() >= CComFavorites::MaxFolderPathLength)
        check.message = FolderNameTooLong;
    else if (ExistsOrIsLink(check.path))
        check.message = FolderExists;
    return check;
}

QString FavoritesAdd::TargetFolder(const QString &chosen, bool dateFolder, const QDateTime &now)
{
    if (!dateFolder)
        return chosen;
    // Fields are padded with zeros, so five past nine starts the time part with "09時05分".
    const QString stamp = now.toString(u"yyyy年MM月dd日 HH時mm分ss秒"_s).left(127);
    return chosen + u'/' + stamp;
}

QString FavoritesAdd::CleanTitle(const QString &title)
{
    return CleanFileName(title);
}
