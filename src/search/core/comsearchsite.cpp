/*
 * Holds the site lines as text, parsed anew whenever Site() is asked, beside a table that leads
 * from a shortcut letter to its line. Load() and ReplaceSites() start with Clear() and refill both
 * through Append(), which keeps them in step. AddSite() changes memory only; AddSiteFromText() and
 * ReplaceSites() also save all lines and then emit sitesChanged(). SetCurrent() likewise reaches
 * the file only through SaveCurrent() or SaveAll().
 */
#include "comsearchsite.h"

#include "privateprofile.h"
#include "profile.h"
#include "settings.h"
#include "stringtable.h"

using namespace Qt::StringLiterals;

CComSearchSite *g_pComSearchSite = nullptr;

namespace {

const QString Section = u"Site"_s;
// The longest line the options page writes: one encoding digit, a 260-character
// name, a 2048-character template, a letter and three tabs. A shorter read
// would cut the template of a long line and lose its letter.
constexpr int LineBufferChars = 1 + CComSearchSite::MaxNameLength + CComSearchSite::MaxTemplateLength + 1 + 3;
constexpr int DefaultSiteIds[] = {34441, 34442, 34443};


// "A" gives 0 and "Z" 25. Lower-case letters and the null character give -1, which has to be ruled
// out before m_letters is indexed.
int LetterSlot(QChar letter)
{
    return letter >= u'A' && letter <= u'Z' ? letter.unicode() - u'A' : -1;
}

} // namespace

CComSearchSite::CComSearchSite(const QString &file)
    : m_file(file)
{
}

bool CComSearchSite::InitInstance()
{
    // A repeated call keeps the object, so connections to its signal survive; Load() itself emits
    // nothing.
    if (!g_pComSearchSite)
        g_pComSearchSite = new CComSearchSite(ProfilePaths::profileFile(u"SearchSite.ini"_s));
    g_pComSearchSite->Load();
    return true;
}

void CComSearchSite::ExitInstance()
{
    delete g_pComSearchSite;
    g_pComSearchSite = nullptr;
}

void CComSearchSite::Load()
{
    Clear();
    m_current = int(ReadSettingInt(Section, u"State"_s, 0, m_file));
    const qint64 count = ReadSettingInt(Section, u"Index"_s, -1, m_file);
    if (count == -1) {
        for (int id : DefaultSiteIds) {
            const QString line = LoadString(id);
            if (const std::optional<SearchSiteLine> site = SearchSiteLine::Parse(line))
                Append(line, site->letter);
        }
    } else {
        // Only the lines that exist, and no more than the site menu can show.
        const QList<qint64> numbers = IndexedNumbers(PrivateProfile::keyNames(m_file, Section), count);
        for (qint64 number : numbers) {
            // Counts the lines taken, not the numbers read, so empty or unparsable lines use up
            // none of the places.
            if (Count() >= MaxLines)
                break;
            const QString line = ReadSettingString(Section, IndexedName(number), QString(), m_file, LineBufferChars);
            if (line.isEmpty())
                continue;
            if (const std::optional<SearchSiteLine> site = SearchSiteLine::Parse(line))
                Append(line, site->letter);
        }
    }
    if (Count() < m_current)
        m_current = 0;
}

std::optional<SearchSiteLine> CComSearchSite::Site(int index) const
{
    // SiteOfLetter() passes -1 for a letter without a site and relies on this test to get nullopt.
    if (index < 0 || index >= Count())
        return std::nullopt;
    return SearchSiteLine::Parse(m_lines.at(index));
}

int CComSearchSite::SiteIndexOfLetter(QChar letter) const
{
    const int slot = LetterSlot(letter);
    // Slots hold the index plus 1, so an unused slot's 0 becomes -1, the same answer as for a
    // character without a slot.
    return slot < 0 ? -1 : int(m_letters[slot]) - 1;
}

void CComSearchSite::Append(const QString &line, QChar letter)
{
    // The line goes in first, so that the new size is already its index plus 1: the first line
    // stores 1.
    m_lines.append(line);
    // A later line with the same letter takes it over.
    if (const int slot = LetterSlot(letter); slot >= 0)
        m_letters[slot] = quint16(m_lines.size());
}

void CComSearchSite::AddSite(int encoding, const QString &name, const QString &urlTemplate, QChar letter)
{
    // Append() would move the letter to the new line, so a letter in use is dropped beforehand. Of
    // two sites given "G", the first keeps it and the second is stored without one.
    if (HasLetter(letter))
        letter = QChar();
    Append(SearchSiteLine::Format(encoding, name, urlTemplate, letter), letter);
}

bool CComSearchSite::AddSiteFromText(const QString &text)
{
    const std::optional<SearchSiteLine> site = SearchSiteLine::FromAddText(text);
    if (!site)
        return false;
    AddSite(site->encoding, site->name, site->urlTemplate, QChar());
    SaveAll();
    Q_EMIT sitesChanged();
    return true;
}

bool CComSearchSite::ReplaceSites(const QList<SearchSiteLine> &sites, int current)
{
    Clear();
    for (const SearchSiteLine &site : sites)
        AddSite(site.encoding, site.name, site.urlTemplate, site.letter);
    m_current = current >= 0 && current < Count() ? current : 0;
    // Saved before the signal, so that receivers find the file already written if the save
    // succeeded.
    const bool saved = SaveAll();
    Q_EMIT sitesChanged();
    return saved;
}

// The current index is left alone; Load() and ReplaceSites() set it themselves after refilling the
// list.
void CComSearchSite::Clear()
{
    m_lines.clear();
    m_letters.fill(0);
}

bool CComSearchSite::SaveCurrent() const
{
    return WriteSettingInt(Section, u"State"_s, m_current, m_file);
}

bool CComSearchSite::SaveAll() const
{
    QList<std::pair<QString, QString>> entries;
    entries.reserve(m_lines.size() + 2);
    entries.append({u"State"_s, QString::number(m_current)});
    // Has to agree with the numbered names below, because Load() selects lines by this count:
    // three lines give 3 and the numbers 0 to 2.
    entries.append({u"Index"_s, QString::number(m_lines.size())});
    for (int i = 0; i < Count(); ++i)
        entries.append({IndexedName(i), m_lines.at(i)});
    return WriteSettingSection(Section, entries, m_file);
}
