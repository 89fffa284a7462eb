/*
 * Edits a private copy of the query entries and their switch, leaving the source object alone
 * until ApplyTo. FromQueries takes the copy, and the row operations pass to the EditRows
 * templates, which check the index themselves. The field setters check it here and answer whether
 * anything changed.
 */
#include "searchqueryedit.h"

#include "editrows.h"
#include "percentcode.h"

using namespace Qt::StringLiterals;

CSearchQueryEditList CSearchQueryEditList::FromQueries(const CComSearchQuery &queries)
{
    CSearchQueryEditList list;
    list.m_enabled = queries.IsEnabled();
    list.m_rows = queries.Entries();
    return list;
}

bool CSearchQueryEditList::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return false;
    m_enabled = enabled;
    return true;
}

int CSearchQueryEditList::InsertEntry(int selected)
{
    // The address start gives the new row a prefix that is not empty, so EntriesToApply keeps it
    // even if it is never edited.
    return EditRows::InsertAfter(m_rows, selected, SearchQueryEntry{u"http://"_s, QString(), SearchEncodingNone});
}

bool CSearchQueryEditList::Remove(int index)
{
    return EditRows::Remove(m_rows, index);
}

bool CSearchQueryEditList::CanMove(int index, int delta) const
{
    return EditRows::CanMove(m_rows, index, delta);
}

bool CSearchQueryEditList::Move(int index, int delta)
{
    return EditRows::Move(m_rows, index, delta);
}

bool CSearchQueryEditList::SetPrefix(int index, const QString &prefix)
{
    // The text is cleaned before the comparison, so input that differs from the row only in what
    // LineField alters, such as a tab where the row has a blank, counts as no change.
    const QString value = EditRows::LineField(prefix, MaxPrefixLength);
    if (index < 0 || index >= Count() || m_rows.at(index).prefix == value)
        return false;
    m_rows[index].prefix = value;
    return true;
}

bool CSearchQueryEditList::SetQueryName(int index, const QString &queryName)
{
    const QString value = EditRows::LineField(queryName, MaxQueryNameLength);
    if (index < 0 || index >= Count() || m_rows.at(index).queryName == value)
        return false;
    m_rows[index].queryName = value;
    return true;
}

bool CSearchQueryEditList::SetEncoding(int index, int encoding)
{
    // The index tests stand first because at() needs a valid index; the encoding range takes in
    // both of its ends.
    if (index < 0 || index >= Count() || encoding < SearchEncodingNone || encoding > SearchEncodingShiftJis
        || m_rows.at(index).encoding == encoding)
        return false;
    m_rows[index].encoding = encoding;
    return true;
}

QList<SearchQueryEntry> CSearchQueryEditList::EntriesToApply() const
{
    QList<SearchQueryEntry> entries;
    for (const SearchQueryEntry &row : m_rows) {
        // A row without a prefix is left out of the result only; it stays in m_rows and can still
        // be filled in.
        if (!row.prefix.isEmpty())
            entries.append(row);
    }
    return entries;
}

bool CSearchQueryEditList::ApplyTo(CComSearchQuery &queries) const
{
    // Both values are handed over before Save, whose result is the answer. A failed save therefore
    // does not take back what queries has already been given.
    queries.SetEnabled(m_enabled);
    queries.SetEntries(EntriesToApply());
    return queries.Save();
}
