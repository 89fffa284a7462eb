#include "comsystem.h"

#include "profile.h"
#include "settings.h"

#include <algorithm>
#include <new>

using namespace Qt::StringLiterals;

CComSystem *g_pComSystem = nullptr;

namespace {

const QString MainFrame = u"MainFrame"_s;
const QString WebFrame = u"WebFrame"_s;
const QString State = u"State"_s;
const QString Count = u"Count"_s;
const QString OptionSection = u"Option"_s;

constexpr quint32 DlCtrlNoActiveXDownload = 0x400; // DLCTL_NO_DLACTIVEXCTLS, always on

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
    for (int i = 0; i < 32; ++i) {
        if ((mask >> i) == 1)
            return i;
    }
    return -1;
}

template<typename T>
T inRangeOr(T value, T low, T high, T fallback)
{
    return value < low || value > high ? fallback : value;
}

} // namespace

CComSystem::CComSystem(const QString &settingsFile)
    : m_file(settingsFile)
{
}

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

void CComSystem::ExitInstance()
{
    delete g_pComSystem;
    g_pComSystem = nullptr;
}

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

    m_state = readUInt(MainFrame, State, 0x461);
    m_dlCtrl = readUInt(MainFrame, u"DLCtrl"_s, 0x470) | DlCtrlNoActiveXDownload;
    m_autoRefresh = inRangeOr<qint32>(readInt(u"AutoRefreshTimer"_s, State, 60), 10, 3600, 60);
    m_zoom = inRangeOr<qint16>(qint16(readInt(u"ZoomSize"_s, State, 100)), 10, 1000, 100);
    m_tabWidth = inRangeOr<qint16>(qint16(readInt(u"TabBar"_s, u"Width"_s, 150)), 50, 500, 150);
    m_childSize = readUInt(WebFrame, u"Window"_s, 0);
    m_childStyle = readUInt(WebFrame, u"Style"_s, 2);
    m_historyBarState = quint8(readUInt(u"HistoryBar"_s, State, 0));

    const quint32 optionDefaults[9] = {0x10200, 0xA0, 12, 12, 0, 0, 8, 0, 7};
    for (int category = OptionMain; category <= OptionSecurity; ++category) {
        const QString key = optionKey(category);
        m_options[category] = key.isEmpty() ? 0 : readUInt(OptionSection, key, optionDefaults[category]);
    }

    m_windowMax = inRangeOr<qint32>(readInt(OptionSection, u"WindowMax"_s, 30), 1, 9999, 30);
    m_browseManagerTimer = inRangeOr<qint16>(qint16(readInt(u"BrowseManager"_s, u"Timer"_s, 10)), 1, 600, 10);
    m_faviconDays = inRangeOr<qint8>(qint8(readInt(u"Favicon"_s, u"Days"_s, 30)), 1, 100, 30);
    m_browseManagerCount = inRangeOr<qint8>(qint8(readInt(u"BrowseManager"_s, Count, 1)), 1, 9, 1);

    m_addressCount = quint8(readInt(u"AddressBar"_s, Count, 20));
    m_searchCount = quint8(readInt(u"SearchBar"_s, Count, 20));
    m_closedPageLimit = quint8(readInt(u"HistoryBar"_s, Count, DefaultClosedPageLimit));
    m_optionIndex = std::clamp<qint32>(readInt(OptionSection, u"Index"_s, 0), 0, LastOptionPage);
}

// ---- MainFrame/State ----

bool CComSystem::IsState(quint32 mask) const
{
    return (m_state & mask) != 0;
}

void CComSystem::SetState(quint32 mask, bool on, bool save)
{
    if (on)
        m_state |= mask;
    else
        m_state &= ~mask;
    if (save)
        WriteState();
}

void CComSystem::ToggleState(quint32 mask)
{
    m_state ^= mask;
    WriteState();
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
    value |= DlCtrlNoActiveXDownload;
    if (value != m_dlCtrl) {
        m_dlCtrl = value;
        WriteSettingUInt(MainFrame, u"DLCtrl"_s, m_dlCtrl, m_file);
    }
    return m_dlCtrl;
}

void CComSystem::ToggleDLCtrl(quint32 mask)
{
    // The ActiveX download ban stays on whatever the mask holds.
    m_dlCtrl = (m_dlCtrl ^ mask) | DlCtrlNoActiveXDownload;
    WriteSettingUInt(MainFrame, u"DLCtrl"_s, m_dlCtrl, m_file);
}

// ---- Option words ----

bool CComSystem::IsOption(int category, quint32 mask) const
{
    return (GetOption(category) & mask) != 0;
}

quint32 CComSystem::GetOption(int category) const
{
    return optionKey(category).isEmpty() ? 0 : m_options[category];
}

void CComSystem::SetOption(int category, quint32 word)
{
    const QString key = optionKey(category);
    if (key.isEmpty() || m_options[category] == word)
        return;
    m_options[category] = word;
    WriteSettingUInt(OptionSection, key, word, m_file);
}

int CComSystem::GetOptionMode(int category, quint32 mask) const
{
    const int shift = fieldShift(mask);
    if (shift < 0)
        return 0;
    return int((GetOption(category) >> shift) & 3);
}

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
    const quint8 value = quint8(n);
    if (*count == value)
        return;
    *count = value;
    WriteSettingInt(historySection(category), Count, value, m_file);
}

// ---- HistoryBar/State ----

bool CComSystem::IsHistoryBarState(quint32 mask) const
{
    return (m_historyBarState & mask) != 0;
}

void CComSystem::SetHistoryBarState(quint32 mask, bool on)
{
    if (on)
        m_historyBarState = quint8(m_historyBarState | mask);
    else
        m_historyBarState = quint8(m_historyBarState & ~mask);
    WriteSettingUInt(u"HistoryBar"_s, State, m_historyBarState, m_file);
}

// ---- Single values ----

namespace {

// Stores the value at the field's width and writes it ("%d") when it differs.
template<typename T>
void storeAndWrite(T &field, int value, const QString &section, const QString &key, const QString &file)
{
    const T stored = T(value);
    if (field == stored)
        return;
    field = stored;
    WriteSettingInt(section, key, stored, file);
}

} // namespace

void CComSystem::SetAutoRefreshTimer(int seconds)
{
    storeAndWrite(m_autoRefresh, seconds, u"AutoRefreshTimer"_s, State, m_file);
}

void CComSystem::SetZoom(int percent)
{
    storeAndWrite(m_zoom, percent, u"ZoomSize"_s, State, m_file);
}

void CComSystem::SetTabWidth(int width)
{
    storeAndWrite(m_tabWidth, width, u"TabBar"_s, u"Width"_s, m_file);
}

void CComSystem::SetWindowMax(int n)
{
    storeAndWrite(m_windowMax, n, OptionSection, u"WindowMax"_s, m_file);
}

void CComSystem::SetBrowseManagerTimer(int seconds)
{
    storeAndWrite(m_browseManagerTimer, seconds, u"BrowseManager"_s, u"Timer"_s, m_file);
}

void CComSystem::SetFaviconDays(int days)
{
    storeAndWrite(m_faviconDays, days, u"Favicon"_s, u"Days"_s, m_file);
}

void CComSystem::SetBrowseManagerCount(int n)
{
    storeAndWrite(m_browseManagerCount, n, u"BrowseManager"_s, Count, m_file);
}

void CComSystem::SetOptionIndex(int index)
{
    storeAndWrite(m_optionIndex, std::clamp(index, 0, LastOptionPage), OptionSection, u"Index"_s, m_file);
}

// ---- WebFrame/Window and WebFrame/Style ----

bool CComSystem::GetChildSize(int &width, int &height) const
{
    if (m_childSize == 0)
        return false;
    width = int(m_childSize & 0xFFFF);
    height = int(m_childSize >> 16);
    return true;
}

void CComSystem::SetChildSize(int width, int height)
{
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

QString CComSystem::GetExtractFilter() const
{
    return ReadSettingString(u"ExtractTool"_s, State, DefaultExtractFilter.toString(), m_file, 260);
}

void CComSystem::SetExtractFilter(const QString &text)
{
    WriteSetting(u"ExtractTool"_s, State, text, m_file);
}
