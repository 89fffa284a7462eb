#pragma once

// The links of one extraction or list file: sorted ascending without regard
// to letter case, each address once (a second address equal to one present,
// ignoring case, is dropped), with the user's marks per address.

#include <QList>
#include <QString>
#include <QStringList>

class CLinkSet final
{
public:
    enum Flag : quint8 {
        Deleted = 0x1,   // removed by the user: never shown again until the next fill
        Unchecked = 0x2, // unchecked by the user: shown unchecked after a new filter
        Opened = 0x4,    // opened: drawn in grey
        Excluded = 0x8,  // kept out by the exclusion filter at the last fill
    };

    void Clear() { m_links.clear(); }
    // Adds addresses; empty ones and case-insensitive duplicates are dropped.
    void Add(const QStringList &addresses);
    void Add(const QString &address) { Add(QStringList{address}); }

    int Count() const { return int(m_links.size()); }
    const QString &Address(int index) const { return m_links.at(index).address; }
    quint8 Flags(int index) const { return m_links.at(index).flags; }
    bool Has(int index, Flag flag) const { return (m_links.at(index).flags & flag) != 0; }
    void SetFlag(int index, Flag flag, bool on);
    void ClearFlags();
    // The position of an address equal to this one ignoring case, -1 when none.
    int IndexOf(const QString &address) const;

private:
    struct Link {
        QString address;
        quint8 flags = 0;
    };
    QList<Link> m_links;
};
