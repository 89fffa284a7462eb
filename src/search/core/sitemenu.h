#pragma once

// The items of the search button's drop-down menu, built from the search
// sites: a separator for each separator line, an item per site with command
// 42201 + its index (the current one checked), and after them, when there is
// any line, a separator and the add (34026) and edit (34027) commands.
// Window-free, so that the bar only turns the items into menu actions.

#include <QList>
#include <QString>

class CComSearchSite;

struct SiteMenuItem
{
    enum class Kind { Separator, Site, Command };

    Kind kind = Kind::Separator;
    QString text;
    int command = 0;
    bool checked = false;

    bool operator==(const SiteMenuItem &) const = default;
};

namespace SiteMenu {

inline constexpr int FirstSiteCommand = 42201;
inline constexpr int LastSiteCommand = 42500;
inline constexpr int AddSiteCommand = 34026;
inline constexpr int EditSitesCommand = 34027;

// The items for sites. When the current site is not among them (a separator
// or an index outside the list), the first site becomes current and its
// "State" is saved.
QList<SiteMenuItem> Build(CComSearchSite &sites);

// Command 42201 + i: makes site i current and saves "State". False when i
// is current already or is no site (nothing changes then).
bool Choose(CComSearchSite &sites, int command);

} // namespace SiteMenu
