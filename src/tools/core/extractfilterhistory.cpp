#include "extractfilterhistory.h"

#include "privateprofile.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"Filter"_s;
const QString CountKey = u"Index"_s;

QString EntryKey(qsizetype index)
{
    return u"Index"_s + QString::number(index).rightJustified(4, u'0');
}
} // namespace

void CExtractFilterHistory::Add(const QString &text)
{
    if (text.isEmpty())
        return;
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
    static const QRegularExpression entryKey(u"^Index(\\d{4,10})$"_s, QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<qint64, QString>> keys;
    for (const QString &key : PrivateProfile::keyNames(file, Section)) {
        const QRegularExpressionMatch match = entryKey.match(key);
        if (!match.hasMatch())
            continue;
        const qint64 number = match.captured(1).toLongLong();
        if (number < count && EntryKey(number).compare(key, Qt::CaseInsensitive) == 0)
            keys.append({number, key});
    }
    std::sort(keys.begin(), keys.end());
    for (const auto &[number, key] : std::as_const(keys)) {
        const QString entry = PrivateProfile::readString(file, Section, key, QString(), MaxStoredLength);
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
        entries.append({EntryKey(i), m_entries.at(i)});
    return PrivateProfile::writeSection(file, Section, entries);
}
