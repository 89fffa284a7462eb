#pragma once

// The history of the link list's filter box: newest first, at most 20
// entries, kept in "ExtractFilter.ini" (section "Filter": the count under
// "Index", the entries under "Index0000", "Index0001", ...).

#include <QString>
#include <QStringList>

class CExtractFilterHistory final
{
public:
    static constexpr int MaxEntries = 20;
    static constexpr int MaxStoredLength = 513; // characters read per entry
    static constexpr int MaxTypedLength = 256;  // the filter box's limit

    const QStringList &Entries() const { return m_entries; }

    // Puts a text at the top: an equal entry moves up and further copies go;
    // the oldest entries beyond the limit drop out. Empty text changes nothing.
    void Add(const QString &text);

    // Reads the entries that exist (empty ones skipped), in key order, up to
    // the stored count and the limit. A missing file gives no entries.
    void Load(const QString &file);
    // Replaces the section with the count and every entry, in one write.
    bool Save(const QString &file) const;

private:
    QStringList m_entries;
};
