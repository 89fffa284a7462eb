#pragma once

// Where a drop on the favorites tree lands and what it does: before, into or
// after the item under the pointer, and whether dropped files are copied or
// moved.

#include <QString>
#include <Qt>

namespace FavoritesDrop {

enum class Place { Before, Into, After };

// The place for a pointer offsetY pixels below the top of an item of the
// given height: thirds on a folder (before, into, after), halves on a link.
Place PlaceFor(int offsetY, int height, bool isFolder);

// Ctrl copies, Shift moves; without either a path on the favorites' own
// file system is moved and any other copied.
bool Moves(Qt::KeyboardModifiers modifiers, const QString &sourcePath, const QString &favoritesRoot);

// Only folders and Internet shortcut files are taken from outside.
bool IsAcceptedPath(const QString &path);

} // namespace FavoritesDrop
