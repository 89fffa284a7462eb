/*
 * Turns the lines of the site list into menu items and turns a chosen menu command back into a
 * site. Both directions rest on one mapping: a command is 42201 plus the line's index in the list,
 * with separators counted, so Build and Choose must use the same bound and offset. Build can also
 * change the shared list, because it makes the first site current when the current index names
 * none.
 */
#include "sitemenu.h"

#include "comsearchsite.h"
#include "searchwords.h"
#include "stringtable.h"

#include <algorithm>

namespace {

// The menu text of a command: the second line of its string.
QString MenuLine(int id)
{
    const QString text = LoadString(id);
    const qsizetype newline = text.indexOf(u'\n');
    return newline < 0 ? text : text.sliced(newline + 1);
}

} // namespace

QList<SiteMenuItem> SiteMenu::Build(CComSearchSite &sites)
{
    QList<SiteMenuItem> items;
    const int count = std::min(sites.Count(), CComSearchSite::MaxLines);
    items.reserve(count + 3);
    // This is a position in items, not a line index; the two drift apart when a line cannot be
    // read and is skipped.
    int firstSite = -1;
    bool currentShown = false;
    for (int i = 0; i < count; ++i) {
        const std::optional<SearchSiteLine> site = sites.Site(i);
        if (!site)
            continue;
        if (site->IsSeparator()) {
            items.append({SiteMenuItem::Kind::Separator, QString(), 0, false});
            continue;
        }
        if (firstSite < 0)
            firstSite = int(items.size());
        const bool current = i == sites.Current();
        currentShown = currentShown || current;
        items.append({SiteMenuItem::Kind::Site, SearchWords::SiteMenuText(site->name, site->letter),
                      FirstSiteCommand + i, current});
    }
    if (!currentShown && firstSite >= 0) {
        SiteMenuItem &first = items[firstSite];
        first.checked = true;
        sites.SetCurrent(first.command - FirstSiteCommand);
        sites.SaveCurrent();
    }
    if (count > 0) {
        items.append({SiteMenuItem::Kind::Separator, QString(), 0, false});
        items.append({SiteMenuItem::Kind::Command, MenuLine(AddSiteCommand), AddSiteCommand, false});
        items.append({SiteMenuItem::Kind::Command, MenuLine(EditSitesCommand), EditSitesCommand, false});
    }
    return items;
}

bool SiteMenu::Choose(CComSearchSite &sites, int command)
{
    const int index = command - FirstSiteCommand;
    if (index < 0 || index >= std::min(sites.Count(), CComSearchSite::MaxLines) || index == sites.Current())
        return false;
    // The bounds check alone is not enough, since separator lines have indexes, and so command
    // numbers, of their own.
    const std::optional<SearchSiteLine> site = sites.Site(index);
    if (!site || site->IsSeparator())
        return false;
    sites.SetCurrent(index);
    sites.SaveCurrent();
    return true;
}
