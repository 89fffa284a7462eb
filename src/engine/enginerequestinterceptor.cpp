/*
 * Decides for each request whether it passes, is blocked or gets extra headers. A page's
 * main-frame request takes the headers waiting for its address; other types are tested against the
 * page's mask, and a block is reported through the hook. The offline switch is one flag for the
 * whole program, read by a separate interceptor that refuses network schemes.
 */
#include "enginerequestinterceptor.h"

#include "engineprofile.h"

#include <QMutexLocker>
#include <QWebEngineUrlRequestInfo>

namespace {

std::atomic<bool> s_offline{false};

bool sameAddress(const QUrl &a, const QUrl &b)
{
    // Paths "/b", "/b/" and "/b#top" on one host count as the same address.
    return a.matches(b, QUrl::StripTrailingSlash | QUrl::NormalizePathSegments | QUrl::RemoveFragment);
}

} // namespace

void CEngineRequestSettings::setOffline(bool offline)
{
    // Stored first, so that isOffline() already gives the new state while ApplyOffline() runs.
    s_offline.store(offline);
    CEngineProfile::ApplyOffline();
}

bool CEngineRequestSettings::isOffline()
{
    return s_offline.load();
}

bool CEngineRequestSettings::isNetworkAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("ws") || scheme == QLatin1String("wss")
        || scheme == QLatin1String("ftp");
}

void CEngineRequestSettings::setBlockedHook(BlockedHook hook, void *context)
{
    // The context goes in before the hook, and reportBlocked() loads the hook first, so the first
    // hook set is not called with a null context.
    m_blockedContext.store(context);
    m_blockedHook.store(hook);
}

void CEngineRequestSettings::setPendingNavigationHeaders(const QUrl &url, const QList<Header> &headers)
{
    QMutexLocker lock(&m_mutex);
    m_pendingUrl = headers.isEmpty() ? QUrl() : url;
    m_pendingHeaders = headers;
}

bool CEngineRequestSettings::needsInterception() const
{
    if (m_blockedTypes.load() != 0)
        return true;
    QMutexLocker lock(&m_mutex);
    return !m_pendingHeaders.isEmpty();
}

QList<CEngineRequestSettings::Header> CEngineRequestSettings::takePendingNavigationHeaders(const QUrl &url)
{
    QMutexLocker lock(&m_mutex);
    // A request for another address leaves the headers waiting.
    if (m_pendingHeaders.isEmpty() || !sameAddress(url, m_pendingUrl))
        return {};
    m_pendingUrl.clear();
    // Headers are handed out once; a second request to the address gets none.
    return std::exchange(m_pendingHeaders, {});
}

void CEngineRequestSettings::reportBlocked(int resourceType) const
{
    if (BlockedHook hook = m_blockedHook.load())
        hook(m_blockedContext.load(), resourceType);
}

CEngineRequestInterceptor::CEngineRequestInterceptor(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
}

void CEngineRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const int type = info.resourceType();
    if (type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
        const auto headers = m_settings.takePendingNavigationHeaders(info.requestUrl());
        for (const auto &header : headers)
            info.setHttpHeader(header.first, header.second);
        return;
    }
    const quint64 blocked = m_settings.blockedResourceTypes();
    // The range test must come before the shift, which is undefined for counts below 0 or above
    // 63. Type 3 is blocked by mask bit 8.
    if (type >= 0 && type < 64 && (blocked & (quint64(1) << type))) {
        info.block(true);
        m_settings.reportBlocked(type);
    }
}

void CEngineOfflineInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (CEngineRequestSettings::isOffline() && CEngineRequestSettings::isNetworkAddress(info.requestUrl()))
        info.block(true);
}
