#pragma once

#include <QIcon>

class QPainter;

// The program's icon (window, notification area, about box): a bramble
// berry on a leaf, drawn at the usual desktop sizes.
QIcon ProgramIcon();

// Paints the icon into the square (0, 0, side, side) of the painter. The
// desktop's icon files are made from this too, so they look like the window's.
void PaintProgramIcon(QPainter &painter, qreal side);
