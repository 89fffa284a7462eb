#pragma once

// The engine's part of erasing what the program's profile keeps about the
// user: visited links, cookies, the page cache. The engine does the work on
// its own threads; DeleteCookies reports when the store is through.
//
// Stable: the class below. User-interface thread only.

#include <QObject>

class QNetworkCookie;

class CEngineCleanup final : public QObject
{
    Q_OBJECT

public:
    explicit CEngineCleanup(QObject *parent = nullptr);
    ~CEngineCleanup() override;

    void ClearVisitedLinks();
    void ClearCache();
    // Deletes every cookie of the profile; cookiesDeleted() follows once the
    // store has done so. A cleanup gone before that hears nothing.
    void DeleteCookies();

Q_SIGNALS:
    void cookiesDeleted();

private:
    void onCookieAdded(const QNetworkCookie &cookie);
    void stopWaiting();
    bool m_waiting = false;
};
