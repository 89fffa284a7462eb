#include "engineprofile.h"

#include "enginepage.h"
#include "enginerequestinterceptor.h"
#include "profile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

using namespace Qt::StringLiterals;

namespace {

QWebEngineProfile *s_profile = nullptr;
int s_pages = 0;
bool s_releaseRequested = false;

} // namespace

QString CEngineProfile::storageFolder()
{
    return ProfilePaths::profileFolder() + u"engine/"_s;
}

QWebEngineProfile *CEngineProfile::Get()
{
    if (s_profile)
        return s_profile;
    s_releaseRequested = false;
    // A named profile is a persistent one (an unnamed one keeps nothing).
    s_profile = new QWebEngineProfile(u"Brambleway"_s);
    const QString folder = storageFolder();
    s_profile->setPersistentStoragePath(folder + u"storage"_s);
    s_profile->setCachePath(folder + u"cache"_s);
    s_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    s_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    s_profile->setSpellCheckEnabled(false);
    QWebEngineSettings *settings = s_profile->settings();
    // Pages open windows only through the window manager's rules.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    s_profile->scripts()->insert(CEnginePage::ExternalObjectScript());
    ApplyOffline();
    return s_profile;
}

void CEngineProfile::ApplyOffline()
{
    if (!s_profile)
        return; // Get() applies it to the profile it makes
    // The profile does not own its interceptor: one, its child, serves every
    // time the switch goes on.
    auto *offline = s_profile->findChild<CEngineOfflineInterceptor *>(QString(), Qt::FindDirectChildrenOnly);
    if (!offline && CEngineRequestSettings::isOffline())
        offline = new CEngineOfflineInterceptor(s_profile);
    s_profile->setUrlRequestInterceptor(CEngineRequestSettings::isOffline() ? offline : nullptr);
}

void CEngineProfile::Release()
{
    s_releaseRequested = true;
    // Windows closed just before are deleted later; let them go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (s_pages == 0) {
        delete s_profile;
        s_profile = nullptr;
    }
}

void CEngineProfile::PageCreated()
{
    ++s_pages;
}

void CEngineProfile::PageDestroyed()
{
    --s_pages;
    // The page's engine side goes after this call; delete the profile after it.
    if (s_pages == 0 && s_releaseRequested && s_profile) {
        s_profile->deleteLater();
        s_profile = nullptr;
    }
}
