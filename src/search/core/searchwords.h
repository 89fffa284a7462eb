#pragma once

// Text rules of the search bar that need no window: the blanks that separate
// words, the word-by-word selection of the field, the texts of the site menu
// and of the search button's tooltip, and telling typed words from a typed
// address.

#include <QChar>
#include <QString>

namespace SearchWords {

// A space, a tab or an ideographic (full-width) space.
bool IsBlank(QChar c);

// The text a search takes: the field's text without blanks around it.
QString QueryOf(const QString &fieldText);

struct Selection
{
    int start = 0;
    int end = 0; // one past the last selected character

    bool operator==(const Selection &) const = default;
};

// The next selection of "select word" from the field's selection (start,
// end): the word after the selected one, the first word when the whole text
// (or nothing before the first character) is selected, and the whole text
// after the last word.
Selection NextWord(const QString &text, int start, int end);

// A site's item in the site menu: its name, then a tab and "Ctrl+" and its
// letter when it has one.
QString SiteMenuText(const QString &name, QChar letter);

// The search button's tooltip: the site's name; a name of 80 characters or
// more keeps its first 76 and gets "...".
QString SiteTooltip(const QString &name);

// Whether text typed into the address bar is words to search rather than an
// address: no address can be made of it (no scheme, no dot, no "www", no
// path), it is not a "name:" form such as "about:blank" or "host:8080", and
// it is not the single word "localhost".
bool IsSearchWords(const QString &typed);

} // namespace SearchWords
