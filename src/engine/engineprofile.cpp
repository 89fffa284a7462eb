#include "engineprofile.h"

#include "enginepage.h"
#include "atomicfile.h"
#include "enginerequestinterceptor.h"
#include "profile.h"
#include "startuptrace.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcEngineProfile, "brambleway.engine.profile")

QWebEngineProfile *s_profile = nullptr;
bool s_localFileAccess = true;
int s_pages = 0;
bool s_releaseRequested = false;

// Present in the engine folder while site data waits to be removed.
QString siteDataMarker()
{
    return CEngineProfile::storageFolder() + u"remove-site-data"_s;
}

bool removeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    // A link goes itself; what it points to is not the engine's.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Done before the profile exists: while it runs, the engine keeps these
// files open and would write them back.
void removePendingSiteData(const QString &storage)
{
    const QString marker = siteDataMarker();
    if (!QFileInfo::exists(marker))
        return;
    bool removed = true;
    for (const QString &name : CEngineProfile::siteDataNames())
        removed = removeEntry(storage + u'/' + name) && removed;
    // Tried again at the next start when something stayed.
    if (removed)
        QFile::remove(marker);
    else
        qCWarning(lcEngineProfile) << "site data could not all be removed from" << storage;
}

} // namespace

const QStringList &CEngineProfile::siteDataNames()
{
    static const QStringList names = {
        u"Local Storage"_s, u"Session Storage"_s, u"IndexedDB"_s, u"Service Worker"_s, u"databases"_s,
        u"File System"_s, u"WebStorage"_s, u"blob_storage"_s, u"Favicons"_s, u"Favicons-journal"_s,
    };
    return names;
}

bool CEngineProfile::RemoveSiteDataAtNextStart()
{
    if (!QDir().mkpath(storageFolder()))
        return false;
    return WriteFileAtomically(siteDataMarker(), QByteArrayLiteral("1\n"));
}

QString CEngineProfile::storageFolder()
{
    return ProfilePaths::profileFolder() + u"engine/"_s;
}

QWebEngineProfile *CEngineProfile::Get()
{
    if (s_profile)
        return s_profile;
    s_releaseRequested = false;
    const QString folder = storageFolder();
    removePendingSiteData(folder + u"storage"_s);
    // A named profile is a persistent one (an unnamed one keeps nothing).
    s_profile = new QWebEngineProfile(u"Brambleway"_s);
    s_profile->setPersistentStoragePath(folder + u"storage"_s);
    s_profile->setCachePath(folder + u"cache"_s);
    s_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    s_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    s_profile->setSpellCheckEnabled(false);
    QWebEngineSettings *settings = s_profile->settings();
    // Pages open windows only through the window manager's rules.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // A link or file the page does not take is the program's (a new window),
    // never a navigation of the page it was dropped on.
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // Qt's defaults otherwise: no remote access, local files allowed.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, s_localFileAccess);
    s_profile->scripts()->insert(CEnginePage::ExternalObjectScript());
    ApplyOffline();
    StartupTrace::Mark("engine profile");
    return s_profile;
}

QWebEngineProfile *CEngineProfile::Existing()
{
    return s_profile;
}

QString CEngineProfile::cachePath()
{
    return Get()->cachePath();
}

void CEngineProfile::SetLocalFileAccess(bool allowed)
{
    s_localFileAccess = allowed;
    if (s_profile)
        s_profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, allowed);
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
