#include "pagecontrols.h"

#include "autoreloadtimer.h"
#include "comsystem.h"
#include "goup.h"
#include "webframe.h"
#include "webview.h"
#include "zoomcontrol.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

std::chrono::milliseconds s_reloadUnit = std::chrono::seconds(1);

// GoUpAddress answers in the form it was given: a URL stays a URL, a bare
// local path (a location shown as a path) becomes a file address.
QUrl navigableAddress(const QString &address)
{
    if (address.startsWith(u'/') && !address.startsWith(u"//"_s))
        return QUrl::fromLocalFile(address);
    const QUrl url(address);
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromUserInput(address);
}

} // namespace

int DefaultZoom()
{
    return ZoomSettingOrDefault(CComSystem::Current().GetZoom());
}

void StoreDefaultZoom(int percent)
{
    if (g_pComSystem)
        g_pComSystem->SetZoom(ClampZoom(percent));
}

int AutoRefreshSetting()
{
    return ReloadIntervalSettingOrDefault(CComSystem::Current().GetAutoRefreshTimer());
}

void StoreAutoRefreshSetting(int seconds)
{
    if (g_pComSystem && IsReloadIntervalAccepted(seconds))
        g_pComSystem->SetAutoRefreshTimer(seconds);
}

void SetFontSize(CWebFrame &window, int size)
{
    const std::optional<EngineFontSizes> sizes = EngineFontSizesFor(size);
    if (!sizes)
        return;
    // The page's own settings fall back to the profile's; setting them here
    // changes this window only, and the engine lays the page out again.
    window.view()->enginePage()->SetDefaultFontSizes(sizes->defaultFontSize, sizes->defaultFixedFontSize);
}

bool GetFontSize(const CWebFrame &window, int size)
{
    return FontSizeForEngine(window.view()->enginePage()->defaultFontSize()) == size;
}

void SetReloadInterval(CWebFrame &window, int seconds)
{
    window.SetReloadInterval(seconds);
}

void ReloadAndRestartTimer(CWebFrame &window)
{
    window.ReloadAndRestartTimer();
}

void TogglePageLock(CWebFrame &window)
{
    window.SetPageLock(!window.IsPageLocked());
}

bool GoUp(CWebFrame &window)
{
    const std::optional<QString> up = GoUpAddress(window.GetLocationUrl());
    if (!up)
        return false;
    window.Navigate(navigableAddress(*up).toString());
    return true;
}

std::chrono::milliseconds ReloadTimerUnit()
{
    return s_reloadUnit;
}

void SetReloadTimerUnit(std::chrono::milliseconds unit)
{
    s_reloadUnit = unit;
}
