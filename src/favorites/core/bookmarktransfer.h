#pragma once

// Favorites to and from bookmark files: a bookmark tree written into a
// favorites folder as folders and Internet shortcuts (in the file's order,
// kept in the order file), and a favorites folder read back as a tree in the
// user's order. Names from a file are made safe file names that stay inside
// the target folder; addresses are kept as they are and never opened.

#include "bookmarkfile.h"

#include <QString>

class CComFavorites;

namespace BookmarkTransfer {

struct ImportResult {
    int folders = 0; // folders made (folders merged into existing ones not counted)
    int links = 0;   // shortcuts written
    int skipped = 0; // items that could not be written (no address, no free name, ...)
};

// Writes the top folder's children into targetFolder, which must lie inside
// the store's root. A folder of the same name is merged into; a link whose
// name is taken gets "(1)".."(255)" as pages added together do.
ImportResult Import(CComFavorites &store, const BookmarkNode &top, const QString &targetFolder);

// The folder as a tree (named after the folder), in the user's order, with
// hidden items as the store shows them. Folders reached twice through
// symbolic links are left out.
BookmarkNode Collect(const CComFavorites &store, const QString &folder);

// A name from a bookmark file as a file name: the characters file names
// cannot hold, control characters and leading dots go, blanks and dots at
// the ends are trimmed, a reserved device name gets "_"; at most maxLength
// characters; fallback when nothing is left.
QString SafeName(const QString &name, const QString &fallback, int maxLength);

} // namespace BookmarkTransfer
