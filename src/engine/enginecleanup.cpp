#include "enginecleanup.h"

#include "engineprofile.h"

#include <QNetworkCookie>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

using namespace Qt::StringLiterals;

namespace {

// Set after the deletion: the store reports it once everything before it is
// done. A session cookie of a host that cannot exist, deleted again at once.
const QByteArray MarkerName = "bw-cleanup-done";
const QUrl MarkerOrigin(u"http://cleanup.brambleway.invalid/"_s);

} // namespace

CEngineCleanup::CEngineCleanup(QObject *parent) : QObject(parent) {}

CEngineCleanup::~CEngineCleanup()
{
    stopWaiting();
}

void CEngineCleanup::ClearVisitedLinks()
{
    CEngineProfile::Get()->clearAllVisitedLinks();
}

void CEngineCleanup::ClearCache()
{
    CEngineProfile::Get()->clearHttpCache();
}

void CEngineCleanup::DeleteCookies()
{
    QWebEngineCookieStore *store = CEngineProfile::Get()->cookieStore();
    if (!m_waiting) {
        m_waiting = true;
        connect(store, &QWebEngineCookieStore::cookieAdded, this, &CEngineCleanup::onCookieAdded);
    }
    store->deleteAllCookies();
    store->setCookie(QNetworkCookie(MarkerName, "1"), MarkerOrigin);
}

void CEngineCleanup::onCookieAdded(const QNetworkCookie &cookie)
{
    if (cookie.name() != MarkerName)
        return;
    stopWaiting();
    Q_EMIT cookiesDeleted();
}

void CEngineCleanup::stopWaiting()
{
    if (!std::exchange(m_waiting, false))
        return;
    // The profile may be gone already at the program's end.
    if (QWebEngineProfile *profile = CEngineProfile::Existing()) {
        QWebEngineCookieStore *store = profile->cookieStore();
        disconnect(store, &QWebEngineCookieStore::cookieAdded, this, &CEngineCleanup::onCookieAdded);
        store->deleteCookie(QNetworkCookie(MarkerName, "1"), MarkerOrigin);
    }
}
