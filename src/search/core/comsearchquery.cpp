/*
 * Recognises search result addresses and takes the searched words out of them. Load() fills the
 * entry list from the settings file or the built-in entries, and Save() writes the switch and the
 * list back. WordsOf() tries the entries in list order: it tests the prefix, cuts out the raw
 * value and percent-decodes it in the entry's encoding. The enabled switch is only stored here;
 * WordsOf() does not look at it, so a caller that cares has to ask IsEnabled().
 */
#include "comsearchquery.h"

#include "percentcode.h"
#include "privateprofile.h"
#include "profile.h"
#include "settings.h"
#include "tabfields.h"

using namespace Qt::StringLiterals;

CComSearchQuery *g_pComSearchQuery = nullptr;

namespace {

const QString Section = u"Query"_s;
constexpr int LineBufferChars = 4296 - 1; // the buffer holds the terminator too
constexpr int MinPrefixLength = 9;

// The result pages of the built-in search sites. Their addresses are https
// today; a prefix with "http://" would never match one.
const QList<SearchQueryEntry> &DefaultEntries()
{
    static const QList<SearchQueryEntry> entries{
        {u"https://www.google.co.jp/search?"_s, u"q="_s, SearchEncodingUtf8},
        {u"https://www.google.com/search?"_s, u"q="_s, SearchEncodingUtf8},
        {u"https://search.yahoo.co.jp/search?"_s, u"p="_s, SearchEncodingUtf8},
    };
    return entries;
}


// The value of the parameter after the prefix: an occurrence of the name
// that follows "?" or "&" (which may end the prefix), up to the next "&".
std::optional<QString> ParameterValue(const QString &url, qsizetype prefixLength, const QString &name)
{
    // The search starts behind the prefix, but the character before a hit may be the prefix's last
    // one. For "q=" and a remainder of "oq=a&q=b&x=1", the hit inside "oq=" is passed over because
    // "o" precedes it; the next follows "&" and gives "b".
    for (qsizetype at = url.indexOf(name, prefixLength); at >= 0; at = url.indexOf(name, at + 1)) {
        const QChar before = at > 0 ? url.at(at - 1) : QChar();
        if (before != u'?' && before != u'&')
            continue;
        const qsizetype start = at + name.size();
        const qsizetype end = url.indexOf(u'&', start);
        // Without a further "&" the length is -1, which makes mid() take the rest of the address.
        return url.mid(start, end < 0 ? -1 : end - start);
    }
    return std::nullopt;
}

} // namespace

std::optional<SearchQueryEntry> SearchQueryEntry::Parse(const QString &line)
{
    const QStringList fields = TabFields::Split(line);
    if (fields.size() != 3)
        return std::nullopt;
    const qint64 encoding = TabFields::LeadingInteger(fields.at(2));
    if (encoding < 0 || encoding > 3)
        return std::nullopt;
    return SearchQueryEntry{fields.at(0), fields.at(1), int(encoding)};
}

QString SearchQueryEntry::Format() const
{
    return prefix + u'\t' + queryName + u'\t' + QString::number(encoding);
}

CComSearchQuery::CComSearchQuery(const QString &file)
    : m_file(file)
{
}

bool CComSearchQuery::InitInstance()
{
    if (!g_pComSearchQuery)
        g_pComSearchQuery = new CComSearchQuery(ProfilePaths::profileFile(u"SearchSite.ini"_s));
    g_pComSearchQuery->Load();
    return true;
}

void CComSearchQuery::ExitInstance()
{
    delete g_pComSearchQuery;
    g_pComSearchQuery = nullptr;
}

void CComSearchQuery::Load()
{
    m_enabled = ReadSettingInt(Section, u"Enable"_s, 1, m_file) != 0;
    const qint64 count = ReadSettingInt(Section, u"Index"_s, -1, m_file);
    m_entries.clear();
    // -1 is the answer for a missing "Index" and brings the built-in entries; a stored 0 does not.
    if (count == -1) {
        m_entries = DefaultEntries();
        return;
    }
    // Only the lines that exist: a damaged huge "Index" names billions.
    const QList<qint64> numbers = IndexedNumbers(PrivateProfile::keyNames(m_file, Section), count);
    for (qint64 number : numbers) {
        const QString line = ReadSettingString(Section, IndexedName(number), QString(), m_file, LineBufferChars);
        if (line.isEmpty())
            continue;
        if (const std::optional<SearchQueryEntry> entry = SearchQueryEntry::Parse(line))
            m_entries.append(*entry);
    }
}

bool CComSearchQuery::Save() const
{
    QList<std::pair<QString, QString>> entries;
    entries.append({u"Enable"_s, m_enabled ? u"1"_s : u"0"_s});
    entries.append({u"Index"_s, QString::number(m_entries.size())});
    // Entries are numbered afresh from 0, so gaps left by lines that Load() skipped close up.
    for (int i = 0; i < m_entries.size(); ++i)
        entries.append({IndexedName(i), m_entries.at(i).Format()});
    return WriteSettingSection(Section, entries, m_file);
}

std::optional<QString> CComSearchQuery::WordsOf(const QString &url) const
{
    for (const SearchQueryEntry &entry : m_entries) {
        if (entry.prefix.size() < MinPrefixLength || !url.startsWith(entry.prefix, Qt::CaseInsensitive))
            continue;
        std::optional<QString> value;
        if (!entry.queryName.isEmpty()) {
            value = ParameterValue(url, entry.prefix.size(), entry.queryName);
        } else if (const qsizetype slash = url.lastIndexOf(u'/'); slash >= 0) {
            // With an empty parameter name, an address ending in "/find/cat" gives "cat"; one
            // ending in "/" gives an empty value, which ends as nullopt below.
            value = url.mid(slash + 1);
        }
        // A matching prefix alone does not decide. When the parameter is absent, later entries get
        // their turn, so several may share a prefix and differ in the parameter name.
        if (!value)
            continue;
        // This entry decides, also when its value holds no words.
        std::optional<QString> words = PercentDecode(entry.encoding, *value);
        // An empty result becomes nullopt, so a caller that gets a value has at least one
        // character.
        if (words && words->isEmpty())
            words.reset();
        return words;
    }
    return std::nullopt;
}
