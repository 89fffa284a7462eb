/*
 * Passes state and option checks on to the current CComSystem; the home page is read through the
 * settings reader at each call.
 */
#include "browsersettings.h"

#include "comsystem.h"
#include "profile.h"
#include "settings.h"

using namespace Qt::StringLiterals;

bool BrowserSettings::IsState(quint32 mask)
{
    return CComSystem::Current().IsState(mask);
}

bool BrowserSettings::IsOption(int category, quint32 mask)
{
    return CComSystem::Current().IsOption(category, mask);
}

QString BrowserSettings::HomePage()
{
    const QString page = ReadSettingString(u"Internet"_s, u"HomePage"_s, QString(), ProfilePaths::settingsFile()).trimmed();
    // A value of blanks alone counts as not set, too.
    return page.isEmpty() ? u"about:blank"_s : page;
}
