/*
 * Answers the questions of a drop from pointer position, modifier keys and file system, without
 * changing a file.
 */
#include "favoritesdrop.h"

#include <QFileInfo>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace FavoritesDrop {

Place PlaceFor(int offsetY, int height, bool isFolder)
{
    if (height <= 0)
        return Place::After;
    if (!isFolder)
        return offsetY * 2 < height ? Place::Before : Place::After;
    // Multiplying avoids rounded thirds: at height 20, offsets up to 6 are before, 7 to 13 into,
    // 14 and more after.
    if (offsetY * 3 < height)
        return Place::Before;
    if (offsetY * 3 < height * 2)
        return Place::Into;
    return Place::After;
}

bool Moves(Qt::KeyboardModifiers modifiers, const QString &sourcePath, const QString &favoritesRoot)
{
    if (modifiers & Qt::ControlModifier)
        return false;
    if (modifiers & Qt::ShiftModifier)
        return true;
    // The folder holding the source is looked up, not the source itself, which may be a link to
    // another file system.
    const QStorageInfo source(QFileInfo(sourcePath).absolutePath());
    const QStorageInfo target(favoritesRoot);
    return source.isValid() && target.isValid() && source.device() == target.device()
        && source.rootPath() == target.rootPath();
}

bool IsAcceptedPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    return info.isFile() && info.suffix().compare(u"url"_s, Qt::CaseInsensitive) == 0;
}

} // namespace FavoritesDrop
