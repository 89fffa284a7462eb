#pragma once

// The options page's copy of the query linkage: the switch and the entries
// in order. Entries are inserted after the selected one, removed, moved and
// edited field by field; applying stores the switch and the entries with a
// prefix in CComSearchQuery and saves them.

#include "comsearchquery.h"

#include <QList>
#include <QString>

class CSearchQueryEditList final
{
public:
    static constexpr int MaxPrefixLength = 2048;
    static constexpr int MaxQueryNameLength = 260;

    static CSearchQueryEditList FromQueries(const CComSearchQuery &queries);

    bool IsEnabled() const { return m_enabled; }
    bool SetEnabled(bool enabled);

    int Count() const { return int(m_rows.size()); }
    const QList<SearchQueryEntry> &Rows() const { return m_rows; }
    const SearchQueryEntry &Row(int index) const { return m_rows.at(index); }

    // "http://", no query name, encoding 0, after row selected (the end when
    // none is selected); the new row's index.
    int InsertEntry(int selected);
    bool Remove(int index);
    bool CanMove(int index, int delta) const;
    bool Move(int index, int delta);

    // False (nothing changes) for a row outside the list, a value the field
    // does not take or the value the row has already. Texts are cut at the
    // field's limit; tabs and line breaks become blanks.
    bool SetPrefix(int index, const QString &prefix);
    bool SetQueryName(int index, const QString &queryName);
    bool SetEncoding(int index, int encoding); // 0 to 3

    // The rows whose prefix is not empty, in order.
    QList<SearchQueryEntry> EntriesToApply() const;
    bool ApplyTo(CComSearchQuery &queries) const;

private:
    bool m_enabled = true;
    QList<SearchQueryEntry> m_rows;
};
