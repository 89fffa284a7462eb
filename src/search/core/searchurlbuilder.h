#pragma once

// Builds the address of a search from a site's URL template and the words
// typed into the search bar. The placeholders are "<ALL>" and "<ALL+SITE>"
// (the whole text) or "<1>" to "<9>" (the words, separated by blanks). When
// no address can be built, the result says which message the bar shows, or
// that it shows none.

#include "searchsiteline.h"

#include <QString>

#include <functional>
#include <optional>

namespace SearchUrlBuilder {

enum class TemplateKind { WholeText, Numbered, None };
// The kind, and for Numbered the number n of the placeholders <1> to <n>
// that all occur (counted from <1> up to the first missing one).
TemplateKind KindOf(const QString &urlTemplate, int *words = nullptr);

struct Message
{
    enum class Icon { Information, Warning };
    Icon icon = Icon::Information;
    QString text;
    QString caption;
};

struct Result
{
    QString url; // the search address; empty when there is none
    std::optional<Message> message; // what to tell the user instead, if anything
};

// site: the site of the shortcut letter, or the current site; nullopt when
// there is none. typed: the bar's text, trimmed, never empty. activePageUrl
// gives the address of the active window's page (empty without one); only
// "<ALL+SITE>" asks for it.
Result Build(const std::optional<SearchSiteLine> &site, const QString &typed,
             const std::function<QString()> &activePageUrl);

} // namespace SearchUrlBuilder
