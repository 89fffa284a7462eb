/*
 * Edits a private copy of the search sites, with a mark on the row that was current. FromSites
 * fills the rows, the insert, remove and move methods rearrange them, and the setters change
 * single fields of rows that are not separators. The mark travels inside its row, so SitesToApply
 * can work out the current index afresh after any reordering, and ApplyTo hands both to the site
 * object.
 */
#include "searchsiteedit.h"

#include "editrows.h"
#include "percentcode.h"
#include "stringtable.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int FirstEncodingNameId = 37010;
constexpr int EncodingCount = 4;
constexpr int SeparatorNameId = 37001;

// Builds a separator from scratch: the special encoding marks it as one, and the template and
// letter stay empty.
SearchSiteLine SeparatorLine()
{
    SearchSiteLine line;
    line.encoding = SearchSiteLine::SeparatorEncoding;
    line.name = LoadString(SeparatorNameId);
    return line;
}

} // namespace

QStringList SearchEncodingNames()
{
    QStringList names;
    // The names have consecutive string ids, so encoding 2 is read from 37012.
    for (int i = 0; i < EncodingCount; ++i)
        names.append(LoadString(FirstEncodingNameId + i));
    return names;
}

QString SearchEncodingName(int index)
{
    return index >= 0 && index < EncodingCount ? LoadString(FirstEncodingNameId + index) : QString();
}

CSearchSiteEditList CSearchSiteEditList::FromSites(const CComSearchSite &sites)
{
    CSearchSiteEditList list;
    for (int i = 0; i < sites.Count(); ++i) {
        std::optional<SearchSiteLine> site = sites.Site(i);
        if (!site)
            continue;
        // The stored separator is replaced whole, so its own name, template and letter are not
        // carried into the rows.
        if (site->IsSeparator())
            site = SeparatorLine();
        list.m_rows.append({*site, i == sites.Current()});
    }
    return list;
}

int CSearchSiteEditList::Insert(int selected, const SearchSiteLine &site)
{
    if (IsFull())
        return -1;
    // A new row is never marked, so inserting does not change which site is current.
    return EditRows::InsertAfter(m_rows, selected, SearchSiteRow{site, false});
}

int CSearchSiteEditList::InsertSite(int selected)
{
    SearchSiteLine site;
    site.encoding = SearchEncodingNone;
    site.name = u"NewSite"_s;
    site.urlTemplate = u"SiteURL"_s;
    return Insert(selected, site);
}

int CSearchSiteEditList::InsertSeparator(int selected)
{
    return Insert(selected, SeparatorLine());
}

bool CSearchSiteEditList::Remove(int index)
{
    return EditRows::Remove(m_rows, index);
}

bool CSearchSiteEditList::CanMove(int index, int delta) const
{
    return EditRows::CanMove(m_rows, index, delta);
}

bool CSearchSiteEditList::Move(int index, int delta)
{
    return EditRows::Move(m_rows, index, delta);
}

bool CSearchSiteEditList::IsEditable(int index) const
{
    // The range test must come before at(). The setters call this first and rely on it for their
    // own row access.
    return index >= 0 && index < Count() && !m_rows.at(index).site.IsSeparator();
}

bool CSearchSiteEditList::SetName(int index, const QString &name)
{
    const QString value = EditRows::LineField(name, MaxNameLength);
    if (!IsEditable(index) || m_rows.at(index).site.name == value)
        return false;
    m_rows[index].site.name = value;
    return true;
}

bool CSearchSiteEditList::SetTemplate(int index, const QString &urlTemplate)
{
    const QString value = EditRows::LineField(urlTemplate, MaxTemplateLength);
    if (!IsEditable(index) || m_rows.at(index).site.urlTemplate == value)
        return false;
    m_rows[index].site.urlTemplate = value;
    return true;
}

bool CSearchSiteEditList::SetEncoding(int index, int encoding)
{
    if (!IsEditable(index) || encoding < 0 || encoding >= EncodingCount || m_rows.at(index).site.encoding == encoding)
        return false;
    m_rows[index].site.encoding = encoding;
    return true;
}

bool CSearchSiteEditList::SetLetter(int index, QChar letter)
{
    // A null letter passes this test because it is how a shortcut is removed.
    if (!letter.isNull() && (letter < u'A' || letter > u'Z'))
        return false;
    if (!IsEditable(index) || m_rows.at(index).site.letter == letter)
        return false;
    m_rows[index].site.letter = letter;
    return true;
}

QList<SearchSiteLine> CSearchSiteEditList::SitesToApply(int *current) const
{
    QList<SearchSiteLine> sites;
    int marked = -1;
    for (const SearchSiteRow &row : m_rows) {
        if (row.site.name.isEmpty())
            continue;
        // The size before the append is the index this row is about to get. With rows "A", an
        // unnamed one and a marked "B", the result is 1, not 2. If the marked row itself has no
        // name, no index is found and 0 is used.
        if (row.current && marked < 0)
            marked = int(sites.size());
        sites.append(row.site);
    }
    if (current)
        *current = marked < 0 ? 0 : marked;
    return sites;
}

bool CSearchSiteEditList::ApplyTo(CComSearchSite &sites) const
{
    // SitesToApply fills this in with an index into the filtered lines, so the two must be passed
    // on together.
    int current = 0;
    const QList<SearchSiteLine> lines = SitesToApply(&current);
    return sites.ReplaceSites(lines, current);
}
