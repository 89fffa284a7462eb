#pragma once

#include <QFont>
#include <QStringList>

// The program speaks Japanese, so its own texts are set in a Japanese font.
// A desktop font without Japanese letters would leave every caption to the
// font fallback, which may pick a Chinese face (other forms of the same Han
// characters) and costs a fallback search each time a text is measured.
namespace UiFont {

// Japanese sans-serif families in order of preference.
QStringList PreferredJapaneseFamilies();

// `current` when it has Japanese letters already; otherwise the first
// installed preferred family at the same size, or `current` when none is.
QFont ForJapaneseTexts(const QFont &current);

} // namespace UiFont
