#pragma once

// The built-in images of the standard toolbar, drawn rather than stored: one
// image per button index (0-14), at 16 or 24 pixels, in the normal and the hot
// (mouse over) look. A user's "+resource+" strips replace them.

#include <QImage>

enum class ToolbarArtworkLook { Normal, Hot };

// A transparent image of size x size pixels; an empty image for an index
// outside 0-14.
QImage DrawToolbarButtonImage(int index, int size, ToolbarArtworkLook look);
