/*
 * Keeps recently used filter texts in memory, newest first, and copies them to and from one
 * section of an ini file. Load replaces the list in memory, Add changes only that list, and the
 * file follows when Save is called.
 */
#include "extractfilterhistory.h"

#include "privateprofile.h"
#include "settings.h"

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"Filter"_s;
const QString CountKey = u"Index"_s;
} // namespace

void CExtractFilterHistory::Add(const QString &text)
{
    if (text.isEmpty())
        return;
    // Removing before prepending moves a known text instead of doubling it: with "a", "b", "c" in
    // the list, adding "c" gives "c", "a", "b". Letter case counts, so "A" and "a" are separate
    // entries.
    m_entries.removeAll(text);
    m_entries.prepend(text);
    if (m_entries.size() > MaxEntries)
        m_entries.resize(MaxEntries);
}

void CExtractFilterHistory::Load(const QString &file)
{
    m_entries.clear();
    const qint64 count = PrivateProfile::readInt(file, Section, CountKey, 0);
    if (count <= 0)
        return;
    // Only keys that exist are read, so a damaged count costs nothing.
    for (qint64 number : IndexedNumbers(PrivateProfile::keyNames(file, Section), count)) {
        const QString entry = PrivateProfile::readString(file, Section, IndexedName(number), QString(), MaxStoredLength);
        if (entry.isEmpty())
            continue;
        m_entries.append(entry);
        if (m_entries.size() >= MaxEntries)
            break;
    }
}

bool CExtractFilterHistory::Save(const QString &file) const
{
    QList<std::pair<QString, QString>> entries;
    entries.append({CountKey, QString::number(m_entries.size())});
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        entries.append({IndexedName(i), m_entries.at(i)});
    return PrivateProfile::writeSection(file, Section, entries);
}
