#pragma once

// The per-window switches the request interceptor of a page reads, and the
// program-wide offline switch.
//
// Threading contract: written on the user-interface thread, read on the
// engine's interceptor thread: plain atomics for the resource-type mask and a
// mutex held only to copy the pending header list.
//
// Stable: CEngineRequestSettings and its functions.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QUrl>

#include <atomic>

class CEngineRequestSettings final
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    // Resource types (the engine's resource type values as bit numbers)
    // whose requests are blocked; 0 blocks nothing. The main-frame
    // request is never blocked.
    void setBlockedResourceTypes(quint64 mask) { m_blockedTypes.store(mask); }
    quint64 blockedResourceTypes() const { return m_blockedTypes.load(); }
    // Called for every request that was blocked (with the resource type),
    // on the interceptor's thread; set it before the page loads anything.
    using BlockedHook = void (*)(void *context, int resourceType);
    void setBlockedHook(BlockedHook hook, void *context);

    // The program-wide offline switch (command 32788): while on, every
    // network request of every page (main frames included) is refused;
    // pages of other schemes (file:, data:, about:, qrc:) still load. The
    // engine profile carries the interceptor for it only while it is on.
    static void setOffline(bool offline);
    static bool isOffline();
    // Whether a request to url needs the network (http, https, ws, wss, ftp).
    static bool isNetworkAddress(const QUrl &url);

    // Headers for the next main-frame request to url only (the engine drops
    // a "Referer" given with the load request itself).
    void setPendingNavigationHeaders(const QUrl &url, const QList<Header> &headers);

    // Whether the page has anything for its interceptor to do: blocked types
    // or pending headers. A page without an interceptor costs the engine no
    // stop on the user-interface thread for each of its requests.
    bool needsInterception() const;

    // The interceptor's side.
    QList<Header> takePendingNavigationHeaders(const QUrl &url);
    void reportBlocked(int resourceType) const;

private:
    std::atomic<quint64> m_blockedTypes{0};
    std::atomic<BlockedHook> m_blockedHook{nullptr};
    std::atomic<void *> m_blockedContext{nullptr};
    mutable QMutex m_mutex;
    QUrl m_pendingUrl;
    QList<Header> m_pendingHeaders;
};

