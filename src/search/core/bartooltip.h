#pragma once

// Tooltip texts of the bars' buttons, which carry a text of unknown length.

#include <QString>

// text when it has at most longest characters; otherwise its first keep
// characters followed by "...".
QString CutTooltipText(const QString &text, int longest, int keep);

// The go button's tooltip: format (string 35001, "%1" standing for the text)
// with the field's text, cut so that the whole stays near 80 characters:
// with L the length of the raw format, a text longer than 80 - L characters
// keeps its first 77 - L and gets "...". Empty for an empty text.
QString GoButtonTooltip(const QString &format, const QString &fieldText);
