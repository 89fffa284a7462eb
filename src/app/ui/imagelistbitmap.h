#pragma once

// Replaceable bitmaps: a user may put a strip of images (BMP or PNG, images of
// the list's size side by side, magenta 0xFF00FF transparent) into the folder
// "+resource+" of the install folder in place of a built-in one.

#include <QString>

class ImageList;

inline constexpr unsigned ImageListMaskColour = 0xFF00FF;

// Adds the strip of "+resource+/" + fileName to the list; when the list then
// holds a number other than expectedCount, it is emptied and the built-in
// strip (a resource path such as ":/images/Favorites.bmp") is added instead.
// True when the list ends up with images from one of the two. An empty
// builtInStrip names none: the list is then left empty.
bool LoadImageListBitmap(int expectedCount, ImageList &list, const QString &fileName,
                         const QString &builtInStrip);
