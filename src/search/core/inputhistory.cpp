/*
 * Holds typed texts newest first in memory and carries them to and from a text file. Add uses Find
 * to spot a text already held, so that it moves up instead of appearing twice. Load and Save go
 * through the static ParseLines and FormatLines, and changes to the list reach the file only when
 * Save is called.
 */
#include "inputhistory.h"
#include "atomicfile.h"

#include "fileops.h"
#include "textlines.h"

#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

// A limit of 0 or less becomes 1; otherwise Add would cut every text to nothing and refuse it.
CInputHistory::CInputHistory(int maxEntryLength)
    : m_maxLength(std::max(1, maxEntryLength))
{
}

int CInputHistory::Find(const QString &text) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool CInputHistory::Add(const QString &given, int count)
{
    // The cut comes before the search, so the text is compared in the form it would be stored in:
    // with a limit of 3, "abcd" matches an entry "abc".
    const QString text = given.left(m_maxLength);
    if (text.isEmpty())
        return false;
    const int found = Find(text);
    if (found == 0)
        return false;
    if (found < 0) {
        // Makes room before the prepend: with five entries and count 3, three go, and the new text
        // brings the list back to 3.
        while (!m_entries.isEmpty() && m_entries.size() >= count)
            m_entries.removeLast();
    } else {
        // Every equal entry goes: the one found and any further down.
        m_entries.removeIf([&text](const QString &entry) {
            return entry.compare(text, Qt::CaseInsensitive) == 0;
        });
    }
    m_entries.prepend(text);
    return true;
}

void CInputHistory::Trim(int count)
{
    // A negative count is taken as 0 and empties the list.
    const qsizetype keep = std::max(0, count);
    if (m_entries.size() > keep)
        m_entries.resize(keep);
}

QStringList CInputHistory::ParseLines(const QByteArray &bytes, int count, int maxEntryLength)
{
    QStringList entries;
    if (count <= 0)
        return entries;
    for (const QString &line : TextLines::Decode(bytes)) {
        if (line.isEmpty())
            continue;
        entries.append(line.left(maxEntryLength));
        if (entries.size() >= count)
            break;
    }
    return entries;
}

QByteArray CInputHistory::FormatLines(const QStringList &entries)
{
    QStringList lines = entries;
    // An empty entry would become a blank line, which ParseLines skips on reading anyway.
    lines.removeAll(QString());
    return TextLines::Encode(lines);
}

void CInputHistory::Load(const QString &file, int count)
{
    m_entries.clear();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    m_entries = ParseLines(in.readAll(), count, m_maxLength);
}

bool CInputHistory::Save(const QString &file) const
{
    const QByteArray bytes = FormatLines(m_entries);
    if (bytes.isEmpty())
        return DeleteFileIfExists(file);
    return WriteFileAtomically(file, bytes);
}
