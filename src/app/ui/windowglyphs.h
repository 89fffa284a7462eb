#pragma once

// The small window-control pictures the program draws itself: the caption
// boxes of a maximised page window, its system menu, the toolbar's overflow
// button and the go arrow. Drawn, they need no image files read at start.

#include <QColor>
#include <QIcon>

enum class WindowGlyph { Minimise, Maximise, Restore, Close, OverflowRight, OverflowDown, GoRight, GoLeft };

namespace WindowGlyphs {
constexpr int Size = 16;
constexpr int SmallSize = 10;
// The glyph in the given colour on a transparent Size x Size picture (the
// go arrows have colours of their own).
QIcon Icon(WindowGlyph glyph, const QColor &colour);
// A title-bar box as small title bars and dock bars show it: the glyph in a
// faint rounded frame, SmallSize x SmallSize.
QIcon BoxedIcon(WindowGlyph glyph, const QColor &colour);
} // namespace WindowGlyphs
