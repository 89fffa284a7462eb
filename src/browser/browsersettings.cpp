/*
 * Answers settings queries from the running CComSystem when there is one, looked up anew at each
 * call, and from built-in defaults otherwise; the home page comes straight from the settings file.
 */
#include "browsersettings.h"

#include "comsystem.h"
#include "profile.h"
#include "settings.h"

using namespace Qt::StringLiterals;

namespace {

// The defaults of CComSystem, for windows made without it.
constexpr quint32 kDefaultState = 0x461;
constexpr quint32 kDefaultOptions[9] = {0x10200, 0xA0, 12, 12, 0, 0, 8, 0, 7};

} // namespace

bool BrowserSettings::IsState(quint32 mask)
{
    if (g_pComSystem)
        return g_pComSystem->IsState(mask);
    return (kDefaultState & mask) != 0;
}

bool BrowserSettings::IsOption(int category, quint32 mask)
{
    if (g_pComSystem)
        return g_pComSystem->IsOption(category, mask);
    if (category < 0 || category >= int(std::size(kDefaultOptions)))
        return false;
    // One shared bit is enough: category 1 holds 0xA0, so mask 0x20 or 0x21 gives true and 0x1
    // false.
    return (kDefaultOptions[category] & mask) != 0;
}

QString BrowserSettings::HomePage()
{
    const QString page = ReadSettingString(u"Internet"_s, u"HomePage"_s, QString(), ProfilePaths::settingsFile()).trimmed();
    return page.isEmpty() ? u"about:blank"_s : page;
}
