#pragma once

// The options page's copy of the search sites: one row per site line in
// menu order, the current site's row marked. Rows are inserted after the
// selected one (up to the site menu's 300), removed, moved and edited field
// by field; applying hands the rows with a name to CComSearchSite.

#include "comsearchsite.h"
#include "searchsiteline.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SearchSiteRow
{
    SearchSiteLine site;
    bool current = false;

    bool operator==(const SearchSiteRow &other) const
    {
        return site.encoding == other.site.encoding && site.name == other.site.name
            && site.urlTemplate == other.site.urlTemplate && site.letter == other.site.letter
            && current == other.current;
    }
};

// The names of the encodings 0 to 3 ("なし", "Unicode (UTF-8)", ...), in order.
QStringList SearchEncodingNames();
// The name of encoding index; empty for another index.
QString SearchEncodingName(int index);

class CSearchSiteEditList final
{
public:
    static constexpr int MaxRows = CComSearchSite::MaxLines;
    static constexpr int MaxNameLength = CComSearchSite::MaxNameLength;
    static constexpr int MaxTemplateLength = CComSearchSite::MaxTemplateLength;

    // Every line of sites that parses, in order. Separators take the
    // program's separator name.
    static CSearchSiteEditList FromSites(const CComSearchSite &sites);

    int Count() const { return int(m_rows.size()); }
    const QList<SearchSiteRow> &Rows() const { return m_rows; }
    const SearchSiteRow &Row(int index) const { return m_rows.at(index); }

    bool IsFull() const { return Count() >= MaxRows; }
    // "NewSite" / "SiteURL", encoding 0, no letter, after row selected (the
    // end when none is selected). The new row's index, or -1 when the list
    // is full.
    int InsertSite(int selected);
    int InsertSeparator(int selected);
    bool Remove(int index);
    bool CanMove(int index, int delta) const;
    bool Move(int index, int delta);

    // False (nothing changes) for a separator row, a row outside the list,
    // a value the field does not take or the value the row has already.
    // Texts are cut at the field's limit; tabs and line breaks become blanks.
    bool SetName(int index, const QString &name);
    bool SetTemplate(int index, const QString &urlTemplate);
    bool SetEncoding(int index, int encoding); // 0 to 3
    bool SetLetter(int index, QChar letter); // "A" to "Z", or null for none

    // What the sites become: the rows with a name, in order; the current
    // index is that of the marked row among them, else 0.
    QList<SearchSiteLine> SitesToApply(int *current) const;
    bool ApplyTo(CComSearchSite &sites) const;

private:
    int Insert(int selected, const SearchSiteLine &site);
    bool IsEditable(int index) const;

    QList<SearchSiteRow> m_rows;
};
