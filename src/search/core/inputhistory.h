#pragma once

// The history of a bar's drop-down list (typed addresses, searched texts),
// newest first, and its file: a plain text file, one entry per line, CR LF
// line ends, written as UTF-8 and read as UTF-8 or, when the bytes are not
// valid UTF-8, as CP932 (a file brought over from Japanese Windows).
// Window-free: the bars show Entries() in their lists.

#include <QByteArray>
#include <QString>
#include <QStringList>

class CInputHistory final
{
public:
    // Longest entry in characters: 2047 for addresses, 255 for search texts.
    explicit CInputHistory(int maxEntryLength);

    int MaxEntryLength() const { return m_maxLength; }
    const QStringList &Entries() const { return m_entries; }
    int Count() const { return int(m_entries.size()); }
    bool IsEmpty() const { return m_entries.isEmpty(); }

    // Puts text at the top, written as given now (cut to the entry length).
    // An entry equal to it ignoring case moves up; an entry equal at the top
    // keeps its own letter case and nothing changes. A new text first drops
    // entries from the end until fewer than count remain, so count 0 still
    // leaves the one new entry. An empty text changes nothing. True when the
    // list changed.
    bool Add(const QString &text, int count);
    // Drops entries from the end until at most count remain.
    void Trim(int count);
    void Clear() { m_entries.clear(); }
    // Index of the first entry equal to text ignoring case, -1 when none.
    int Find(const QString &text) const;

    // Replaces the entries by the file's: empty lines skipped, at most count
    // entries, each cut to the entry length, in file order. A file that is
    // missing or cannot be read gives an empty history.
    void Load(const QString &file, int count);
    // Rewrites the file from the list: the file is removed when the list
    // holds nothing; otherwise every non-empty entry goes out, one per line.
    // False when the file could not be written or removed (the old file is
    // then left as it was).
    bool Save(const QString &file) const;

    // The text form on its own, for the file and for tests.
    static QStringList ParseLines(const QByteArray &bytes, int count, int maxEntryLength);
    static QByteArray FormatLines(const QStringList &entries);

private:
    QStringList m_entries;
    int m_maxLength;
};
