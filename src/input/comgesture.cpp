/*
 * Turns mouse positions into a string of direction letters and finds the command bound to that
 * string. Start sets an anchor, each Move may add one letter, and End hands back the command,
 * unless Cancel has marked the drawing as dropped. The bindings are text entries, letters then a
 * tab then a position in the action command list of CComCmd; Load fills them and Save writes them.
 * All lookups go through that one entry list, so its order matters. The arrow texts come from the
 * string table and serve only for display and for converting back to letters.
 */
#include "comgesture.h"

#include "comcmd.h"
#include "privateprofile.h"
#include "profile.h"
#include "settings.h"
#include "stringtable.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

CComGesture *g_pComGesture = nullptr;

namespace {

const QString kSection = u"MouseGesture"_s;
// Despite their names, "Count" holds the sensitivity and "Index" the number of entries.
const QString kKeyCount = u"Count"_s;
const QString kKeyIndex = u"Index"_s;

constexpr int kStringGesture = 37024;
// Entry values are read into a 24-character buffer: 23 characters count.
constexpr int kEntryReadChars = 23;

struct Direction
{
    QChar letter;
    int arrowId;
};

constexpr Direction kDirections[] = {
    {u'U', 37019},
    {u'D', 37020},
    {u'L', 37021},
    {u'R', 37022},
};



// Keeps the low 32 bits, so a stored 4294967295 reads as -1.
qint32 asInt32(qint64 value)
{
    return qint32(quint32(value));
}

} // namespace

CComGesture::CComGesture(const QString &settingsFile)
    : m_file(settingsFile)
    , m_entries(DefaultEntries())
{
}

bool CComGesture::InitInstance()
{
    // A repeated call keeps the existing instance and only loads it again.
    if (!g_pComGesture) {
        g_pComGesture = new (std::nothrow) CComGesture(ProfilePaths::settingsFile());
        if (!g_pComGesture)
            return false;
    }
    g_pComGesture->Load();
    return true;
}

void CComGesture::ExitInstance()
{
    delete g_pComGesture;
    g_pComGesture = nullptr;
}

void CComGesture::Load()
{
    m_sensitivity = asInt32(ReadSettingInt(kSection, kKeyCount, kDefaultSensitivity, m_file));
    // A missing "Index" and a stored -1 both mean the default entries.
    const qint32 count = asInt32(ReadSettingInt(kSection, kKeyIndex, -1, m_file));
    if (count == -1) {
        m_entries = DefaultEntries();
        return;
    }
    m_entries.clear();
    // Reading "Index0000" up to "Index" - 1 one by one would take ages for a
    // damaged huge "Index"; the keys that exist give the same entries.
    const QList<qint64> numbers = IndexedNumbers(PrivateProfile::keyNames(m_file, kSection), count);
    for (qint64 number : numbers) {
        // The 23 characters hold at most 20 letters beside the tab and a two-digit position. An
        // entry without a tab is dropped, and the later ones move up.
        const QString entry = ReadSettingString(kSection, IndexedName(number), QString(), m_file,
                                                kEntryReadChars);
        if (!entry.isEmpty() && entry.contains(u'\t'))
            m_entries.append(entry);
    }
}

bool CComGesture::Save() const
{
    bool ok = WriteSettingInt(kSection, kKeyCount, m_sensitivity, m_file);
    // The write stands before "&& ok" so that one failure does not stop the remaining writes.
    ok = WriteSettingInt(kSection, kKeyIndex, qint32(m_entries.size()), m_file) && ok;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].isEmpty())
            ok = WriteSetting(kSection, IndexedName(i), m_entries[i], m_file) && ok;
    }
    return ok;
}

// --- The gesture being drawn ---------------------------------------------------------

void CComGesture::Start(QPoint screenPoint)
{
    m_current.clear();
    m_anchor = screenPoint;
    m_cancelled = false;
}

bool CComGesture::Move(QPoint screenPoint)
{
    if (m_cancelled || m_current.size() >= kMaxLetters)
        return false;

    // 64-bit so that no position or sensitivity can overflow.
    const qint64 dx = qint64(screenPoint.x()) - m_anchor.x();
    // While the gesture runs sideways the vertical anchor stays put, so slow drift adds up: with a
    // threshold of 10, three steps of 4 down give a D on the third.
    const qint64 dy = qint64(screenPoint.y()) - m_anchor.y();
    const QChar last = m_current.isEmpty() ? QChar() : m_current.back();

    // Going on in the same direction drags the anchor along, so a reversal
    // is measured from the farthest point reached.
    if ((last == u'R' && dx > 0) || (last == u'L' && dx < 0))
        m_anchor.setX(screenPoint.x());
    if ((last == u'D' && dy > 0) || (last == u'U' && dy < 0))
        m_anchor.setY(screenPoint.y());

    const qint64 threshold = qint64(m_sensitivity) + kThresholdBase;
    QChar letter;
    // The sign tests keep a zero or negative threshold from adding letters without movement.
    // Horizontal is tested first, so a diagonal step that passes both ways counts as R or L. The
    // last letter is excluded, so no letter follows itself.
    if (last != u'R' && dx > 0 && dx >= threshold)
        letter = u'R';
    else if (last != u'L' && dx < 0 && -dx >= threshold)
        letter = u'L';
    else if (last != u'U' && dy < 0 && -dy >= threshold)
        letter = u'U';
    else if (last != u'D' && dy > 0 && dy >= threshold)
        letter = u'D';
    else
        return false;

    m_current += letter;
    m_anchor = screenPoint;
    return true;
}

bool CComGesture::Cancel()
{
    // With no letter drawn there is nothing to cancel, and End still reports an empty gesture.
    if (m_current.isEmpty())
        return false;
    m_cancelled = true;
    return true;
}

CComGesture::EndResult CComGesture::End() const
{
    if (m_cancelled)
        return {};
    // A drawn gesture without a command gives false and 0, which differs from the true and 0 of a
    // press that drew nothing.
    if (!m_current.isEmpty())
        return {false, CommandOfGesture(m_current)};
    return {true, 0};
}

QString CComGesture::StatusText() const
{
    QString text = LoadString(kStringGesture) + u": "_s + ArrowsOf(m_current);
    if (const quint16 command = CommandOfGesture(m_current))
        text += u" ("_s + CComCmd::CommandName(command) + u')';
    return text;
}

// --- Lookups ------------------------------------------------------------------------------

quint16 CComGesture::CommandOfGesture(QStringView letters) const
{
    // The first entry with these letters decides, even when it yields no command; later duplicates
    // are not reached.
    for (const QString &entry : m_entries) {
        const qsizetype tab = entry.indexOf(u'\t');
        const QStringView gesture = tab < 0 ? QStringView(entry) : QStringView(entry).first(tab);
        if (gesture.size() != letters.size() || gesture.compare(letters, Qt::CaseInsensitive) != 0)
            continue;
        // Must come before ActionIndexOf, which returns 0 without a tab, and 0 is a real list
        // position.
        if (tab < 0)
            return 0;
        const int index = ActionIndexOf(entry);
        return (index >= 0 && index < kActionCommandPlaces - 1) ? CComCmd::ActionCommand(index) : 0;
    }
    return 0;
}

QString CComGesture::ArrowsOf(QStringView letters)
{
    QString arrows;
    for (QChar c : letters) {
        for (const Direction &direction : kDirections) {
            // Only the four capital letters give an arrow; other characters are left out.
            if (c == direction.letter)
                arrows += LoadString(direction.arrowId);
        }
    }
    return arrows;
}

QString CComGesture::LettersOf(QStringView arrows)
{
    QString letters;
    qsizetype i = 0;
    while (i < arrows.size()) {
        bool matched = false;
        for (const Direction &direction : kDirections) {
            const QString arrow = LoadString(direction.arrowId);
            // The empty test is needed: every text starts with an empty one, and i would then
            // never advance.
            if (!arrow.isEmpty() && arrows.sliced(i).startsWith(arrow)) {
                letters += direction.letter;
                i += arrow.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            ++i;
    }
    return letters;
}

// Reads the number after the tab leniently: blanks, one optional sign, then digits up to the first
// other character. "L", tab, " 12x" gives 12, and no digits give 0.
int CComGesture::ActionIndexOf(QStringView entry)
{
    const qsizetype tab = entry.indexOf(u'\t');
    if (tab < 0)
        return 0;
    QStringView text = entry.sliced(tab + 1);
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Stopping here keeps the 64-bit value from overflowing. The extra 1 lets 2147483648 pass,
        // so that with a minus sign it becomes exactly the smallest int.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            break; // saturates below
    }
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<CComGesture::ParsedEntry> CComGesture::ParseEntry(QStringView entry)
{
    const qsizetype tab = entry.indexOf(u'\t');
    if (tab < 0)
        return std::nullopt;
    const int index = ActionIndexOf(entry);
    // Position 17, the terminating 0 of the list, is accepted here and means no command; 18 is
    // refused.
    if (index < 0 || index >= kActionCommandPlaces)
        return std::nullopt;
    return ParsedEntry{ArrowsOf(entry.first(tab)), index};
}

std::optional<QString> CComGesture::MakeEntry(QStringView letters, int actionIndex)
{
    // Accepts the same positions as ParseEntry; "LR" and 10 become "LR", a tab and "10".
    if (letters.isEmpty() || actionIndex < 0 || actionIndex >= kActionCommandPlaces)
        return std::nullopt;
    return letters.toString() + u'\t' + QString::number(actionIndex);
}

QStringList CComGesture::DefaultEntries()
{
    // The numbers are list positions, not command ids, so the 0 for D is the first command, not
    // "none".
    return {u"L\t4"_s, u"R\t5"_s, u"U\t6"_s, u"D\t0"_s, u"LR\t10"_s, u"RD\t3"_s};
}
