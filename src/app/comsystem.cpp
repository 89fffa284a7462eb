/*
 * Load fills the fields from one settings file; getters then answer from them, and a setter
 * changes its field first, then writes the key, then emits its signal, so a slot that calls the
 * getter sees the new value. SetState can skip the write, and the child size, child style and
 * option page change without a signal. The option words sit in one array indexed by category,
 * where an empty optionKey marks a category without a word. The extract filter has no field and
 * goes to the file each time.
 */
#include "comsystem.h"

#include "profile.h"
#include "settings.h"

#include <algorithm>
#include <new>

using namespace Qt::StringLiterals;

// Null before InitInstance and after ExitInstance; Current() also works while it is null.
CComSystem *g_pComSystem = nullptr;

namespace {

const QString MainFrame = u"MainFrame"_s;
const QString WebFrame = u"WebFrame"_s;
const QString State = u"State"_s;
const QString Count = u"Count"_s;
const QString OptionSection = u"Option"_s;


// The key under "Option" of each category; empty: the category has no word.
QString optionKey(int category)
{
    switch (category) {
    case OptionMain:
        return u"Main"_s;
    case OptionWindow:
        return u"Window"_s;
    case OptionAddressBar:
        return u"AddressBar"_s;
    case OptionSearchBar:
        return u"SearchBar"_s;
    case OptionFavorites:
        return u"Favorites"_s;
    case OptionTool:
        return u"Tool"_s;
    case OptionTabBar:
        return u"TabBar"_s;
    case OptionSecurity:
        return u"Security"_s;
    // OptionHistoryBar and numbers outside the enum end here. The empty key keeps callers from
    // indexing m_options with them.
    default:
        return QString();
    }
}

// The section whose "Count" is the history size of a category.
QString historySection(int category)
{
    switch (category) {
    case OptionAddressBar:
        return u"AddressBar"_s;
    case OptionSearchBar:
        return u"SearchBar"_s;
    case OptionHistoryBar:
        return u"HistoryBar"_s;
    default:
        return QString();
    }
}

// The bit position of a field mask: the i for which mask >> i is 1 (the
// mask's highest bit); -1 for an empty mask.
int fieldShift(quint32 mask)
{
    // For mask 0x6, 6 >> 2 is 1, so the result is 2, the higher of its two set bits.
    for (int i = 0; i < 32; ++i) {
        if ((mask >> i) == 1)
            return i;
    }
    return -1;
}

// Replaces instead of clamping: a zoom of 5 becomes 100, not 10. Both bounds are themselves
// allowed.
template<typename T>
T inRangeOr(T value, T low, T high, T fallback)
{
    return value < low || value > high ? fallback : value;
}

} // namespace

CComSystem::CComSystem(const QString &settingsFile, QObject *parent)
    : QObject(parent)
    , m_file(settingsFile)
{
}

// A repeated call keeps the existing object, so pointers and signal connections to it stay valid,
// and only reads the values again.
bool CComSystem::InitInstance()
{
    if (!g_pComSystem) {
        g_pComSystem = new (std::nothrow) CComSystem(ProfilePaths::settingsFile());
        if (!g_pComSystem)
            return false;
    }
    g_pComSystem->Load();
    return true;
}

const CComSystem &CComSystem::Current()
{
    if (g_pComSystem)
        return *g_pComSystem;
    // Never loaded, so it holds the initial values from the class definition. This reference
    // lasts, while one to *g_pComSystem ends with ExitInstance.
    static const CComSystem defaults{QString()};
    return defaults;
}

void CComSystem::ExitInstance()
{
    delete g_pComSystem;
    // Without the reset, Current() would return a reference to the deleted object.
    g_pComSystem = nullptr;
}

// Sets the fields directly: no signal is emitted, and a value replaced by its default is corrected
// in memory only.
void CComSystem::Load()
{
    // Each value is read at the width it is held in (so 300 in a byte-wide
    // field reads as 44) and then checked against its range.
    auto readInt = [this](const QString &section, const QString &key, qint32 def) {
        return qint32(ReadSettingInt(section, key, def, m_file));
    };
    auto readUInt = [this](const QString &section, const QString &key, quint32 def) {
        return ReadSettingUInt(section, key, def, m_file);
    };

    m_state = readUInt(MainFrame, State, MainState::Default);
    // Added on reading too, so the bit holds even when the file has a word without it.
    m_dlCtrl = readUInt(MainFrame, u"DLCtrl"_s, NewWindowDLCtrl::Default) | NewWindowDLCtrl::AlwaysSet;
    m_autoRefresh = inRangeOr<qint32>(readInt(u"AutoRefreshTimer"_s, State, 60), 10, 3600, 60);
    m_zoom = inRangeOr<qint16>(qint16(readInt(u"ZoomSize"_s, State, 100)), 10, 1000, 100);
    m_tabWidth = inRangeOr<qint16>(qint16(readInt(u"TabBar"_s, u"Width"_s, 150)), 50, 500, 150);
    // 0 means that no size is stored; GetChildSize then returns false.
    m_childSize = readUInt(WebFrame, u"Window"_s, 0);
    m_childStyle = readUInt(WebFrame, u"Style"_s, 2);
    m_historyBarState = quint8(readUInt(u"HistoryBar"_s, State, HistoryBarState::Default));

    for (int category = OptionMain; category <= OptionSecurity; ++category) {
        const QString key = optionKey(category);
        m_options[category] = key.isEmpty() ? 0 : readUInt(OptionSection, key, DefaultOptionWords[category]);
    }

    m_windowMax = inRangeOr<qint32>(readInt(OptionSection, u"WindowMax"_s, 30), 1, 9999, 30);
    m_browseManagerTimer = inRangeOr<qint16>(qint16(readInt(u"BrowseManager"_s, u"Timer"_s, 10)), 1, 600, 10);
    // 200 becomes -56 as a qint8, fails the lower bound and gives 30.
    m_faviconDays = inRangeOr<qint8>(qint8(readInt(u"Favicon"_s, u"Days"_s, 30)), 1, 100, 30);
    m_browseManagerCount = inRangeOr<qint8>(qint8(readInt(u"BrowseManager"_s, Count, 1)), 1, 9, 1);

    // The three history sizes have no range check, as each byte value is a valid size; 256 in the
    // file reads as 0.
    m_addressCount = quint8(readInt(u"AddressBar"_s, Count, 20));
    m_searchCount = quint8(readInt(u"SearchBar"_s, Count, 20));
    m_closedPageLimit = quint8(readInt(u"HistoryBar"_s, Count, DefaultClosedPageLimit));
    // Clamped, unlike the values above: 25 gives the last page, 18, and -1 gives 0.
    m_optionIndex = std::clamp<qint32>(readInt(OptionSection, u"Index"_s, 0), 0, LastOptionPage);
}

// ---- MainFrame/State ----

bool CComSystem::IsState(quint32 mask) const
{
    return (m_state & mask) != 0;
}

void CComSystem::SetState(quint32 mask, bool on, bool save)
{
    const quint32 before = m_state;
    if (on)
        m_state |= mask;
    else
        m_state &= ~mask;
    // With save off the change stays in memory, but the next WriteState writes the whole word and
    // takes it along.
    if (save)
        WriteState();
    // The XOR leaves just the flipped bits: switching on mask 3 in state 6 gives 7 and announces
    // 1.
    if (m_state != before)
        Q_EMIT stateChanged(m_state ^ before);
}

void CComSystem::ToggleState(quint32 mask)
{
    m_state ^= mask;
    WriteState();
    // Each mask bit flips, so the mask itself is the set of changed bits. An empty mask stays
    // silent because the signal promises a nonzero value.
    if (mask)
        Q_EMIT stateChanged(mask);
}

void CComSystem::WriteState()
{
    // The blank-page choice of the new-page button lasts for this run only:
    // whatever writes the word, that bit never reaches the file.
    WriteSettingUInt(MainFrame, State, m_state & ~StateSessionOnlyBits, m_file);
}

// ---- MainFrame/DLCtrl ----

quint32 CComSystem::SetDLCtrl(quint32 value)
{
    // Done before the comparison, so a value that lacks only this bit counts as unchanged.
    value |= NewWindowDLCtrl::AlwaysSet;
    if (value != m_dlCtrl) {
        const quint32 before = m_dlCtrl;
        m_dlCtrl = value;
        WriteSettingUInt(MainFrame, u"DLCtrl"_s, m_dlCtrl, m_file);
        Q_EMIT dlCtrlChanged(before ^ m_dlCtrl);
    }
    return m_dlCtrl;
}

void CComSystem::ToggleDLCtrl(quint32 mask)
{
    // The ActiveX download ban stays on whatever the mask holds.
    const quint32 before = m_dlCtrl;
    // The OR must come after the XOR: a mask of 0x400 alone clears the bit, gets it back and emits
    // nothing.
    m_dlCtrl = (m_dlCtrl ^ mask) | NewWindowDLCtrl::AlwaysSet;
    WriteSettingUInt(MainFrame, u"DLCtrl"_s, m_dlCtrl, m_file);
    if (m_dlCtrl != before)
        Q_EMIT dlCtrlChanged(before ^ m_dlCtrl);
}

// ---- Option words ----

bool CComSystem::IsOption(int category, quint32 mask) const
{
    return (GetOption(category) & mask) != 0;
}

quint32 CComSystem::GetOption(int category) const
{
    // The key is tested before the array is touched, so category 9 or -1 gives 0 instead of
    // reading outside the nine elements.
    return optionKey(category).isEmpty() ? 0 : m_options[category];
}

void CComSystem::SetOption(int category, quint32 word)
{
    const QString key = optionKey(category);
    if (key.isEmpty() || m_options[category] == word)
        return;
    const quint32 before = m_options[category];
    m_options[category] = word;
    WriteSettingUInt(OptionSection, key, word, m_file);
    Q_EMIT optionChanged(category, before ^ word);
}

int CComSystem::GetOptionMode(int category, quint32 mask) const
{
    // The two-bit field starts at the mask's highest bit, so a field is named by its lower bit:
    // 0x10 reads bits 4 and 5 as a mode from 0 to 3.
    const int shift = fieldShift(mask);
    if (shift < 0)
        return 0;
    return int((GetOption(category) >> shift) & 3);
}

// Only computes a new word; the caller stores it with SetOption. Mask 0x10, word 0xFF and mode 2
// give field 0x30 and bits 0x20, so 0xCF | 0x20 = 0xEF. Just the low two bits of mode count, and
// an empty mask returns the word unchanged.
quint32 CComSystem::SetOptionMode(quint32 mask, quint32 word, int mode)
{
    const int shift = fieldShift(mask);
    if (shift < 0)
        return word;
    const quint64 field = quint64(3) << shift;
    const quint64 bits = (quint64(quint32(mode) & 3) << shift) & field;
    return quint32((quint64(word) & ~field) | bits);
}

// ---- History sizes ----

int CComSystem::GetHistoryCount(int category) const
{
    switch (category) {
    case OptionAddressBar:
        return m_addressCount;
    case OptionSearchBar:
        return m_searchCount;
    case OptionHistoryBar:
        return m_closedPageLimit;
    default:
        return 0;
    }
}

void CComSystem::SetHistoryCount(int category, int n)
{
    quint8 *count = nullptr;
    switch (category) {
    case OptionAddressBar:
        count = &m_addressCount;
        break;
    case OptionSearchBar:
        count = &m_searchCount;
        break;
    case OptionHistoryBar:
        count = &m_closedPageLimit;
        break;
    default:
        return;
    }
    // Wraps instead of clamping, so 256 becomes 0. The comparison, the file and the signal all use
    // this stored value, not n.
    const quint8 value = quint8(n);
    if (*count == value)
        return;
    *count = value;
    WriteSettingInt(historySection(category), Count, value, m_file);
    Q_EMIT historyCountChanged(category, value);
}

// ---- HistoryBar/State ----

bool CComSystem::IsHistoryBarState(quint32 mask) const
{
    return (m_historyBarState & mask) != 0;
}

void CComSystem::SetHistoryBarState(quint32 mask, bool on)
{
    // The state is eight bits wide: mask bits from 0x100 up are dropped and do not appear in the
    // signal.
    const quint8 before = m_historyBarState;
    if (on)
        m_historyBarState = quint8(m_historyBarState | mask);
    else
        m_historyBarState = quint8(m_historyBarState & ~mask);
    WriteSettingUInt(u"HistoryBar"_s, State, m_historyBarState, m_file);
    if (m_historyBarState != before)
        Q_EMIT historyBarStateChanged(quint32(m_historyBarState ^ before));
}

// ---- Single values ----

// Stores the value at the field's width and writes it ("%d") when it differs.
template<typename T>
void CComSystem::StoreValue(T &field, int value, const QString &section, const QString &key, Value which)
{
    // Narrowed before the comparison, so field and file hold the same number. Callers must keep to
    // the range themselves: SetZoom(5) stores 5, which the next Load replaces with 100.
    const T stored = T(value);
    if (field == stored)
        return;
    field = stored;
    WriteSettingInt(section, key, stored, m_file);
    Q_EMIT valueChanged(which);
}

void CComSystem::SetAutoRefreshTimer(int seconds)
{
    StoreValue(m_autoRefresh, seconds, u"AutoRefreshTimer"_s, State, Value::AutoRefreshTimer);
}

void CComSystem::SetZoom(int percent)
{
    StoreValue(m_zoom, percent, u"ZoomSize"_s, State, Value::Zoom);
}

void CComSystem::SetTabWidth(int width)
{
    StoreValue(m_tabWidth, width, u"TabBar"_s, u"Width"_s, Value::TabWidth);
}

void CComSystem::SetWindowMax(int n)
{
    StoreValue(m_windowMax, n, OptionSection, u"WindowMax"_s, Value::WindowMax);
}

void CComSystem::SetBrowseManagerTimer(int seconds)
{
    StoreValue(m_browseManagerTimer, seconds, u"BrowseManager"_s, u"Timer"_s, Value::BrowseManagerTimer);
}

void CComSystem::SetFaviconDays(int days)
{
    StoreValue(m_faviconDays, days, u"Favicon"_s, u"Days"_s, Value::FaviconDays);
}

void CComSystem::SetBrowseManagerCount(int n)
{
    StoreValue(m_browseManagerCount, n, u"BrowseManager"_s, Count, Value::BrowseManagerCount);
}

void CComSystem::SetOptionIndex(int index)
{
    const int page = std::clamp(index, 0, LastOptionPage);
    if (m_optionIndex == page)
        return;
    m_optionIndex = page;
    WriteSettingInt(OptionSection, u"Index"_s, page, m_file);
}

// ---- WebFrame/Window and WebFrame/Style ----

bool CComSystem::GetChildSize(int &width, int &height) const
{
    // Width and height are left untouched here, so the caller's own values stand.
    if (m_childSize == 0)
        return false;
    width = int(m_childSize & 0xFFFF);
    height = int(m_childSize >> 16);
    return true;
}

void CComSystem::SetChildSize(int width, int height)
{
    // Height goes in the upper 16 bits, width in the lower: 800 by 600 is 0x02580320. A 0 by 0
    // size is not stored, since that word means no size.
    const quint32 word = (quint32(height) & 0xFFFF) << 16 | (quint32(width) & 0xFFFF);
    if (word == 0 || word == m_childSize)
        return;
    m_childSize = word;
    WriteSettingUInt(WebFrame, u"Window"_s, word, m_file);
}

void CComSystem::SetChildStyle(quint32 value)
{
    m_childStyle = value;
    WriteSettingUInt(WebFrame, u"Style"_s, value, m_file);
}

// ---- ExtractTool/State ----

QString CComSystem::DefaultExtractFilter()
{
    return u"mailto:* *.exe *.cmd *.bat"_s;
}

QString CComSystem::GetExtractFilter() const
{
    return ReadSettingString(u"ExtractTool"_s, State, DefaultExtractFilter(), m_file, 260);
}

void CComSystem::SetExtractFilter(const QString &text)
{
    // Must be compared before the write: the getter reads the file and would afterwards return the
    // new text.
    const bool changed = text != GetExtractFilter();
    WriteSetting(u"ExtractTool"_s, State, text, m_file);
    if (changed)
        Q_EMIT valueChanged(Value::ExtractFilter);
}
