#pragma once

// The pictures of the search bar's buttons, drawn in the button text colour
// on a transparent 16 x 16 picture: a magnifier (web search), arrows down
// and up beside a text line (find next, previous), a bracketed word (select
// word) and a marker pen (marking).

#include <QColor>
#include <QIcon>

enum class SearchBarGlyph { WebSearch, FindNext, FindPrevious, SelectWord, Marking };

namespace SearchBarGlyphs {
QIcon Icon(SearchBarGlyph glyph, const QColor &colour);
} // namespace SearchBarGlyphs
