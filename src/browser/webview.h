#pragma once

// The page view of one browser window: the engine view (CEngineView), owner of
// the window's engine page, receiver of its events and keeper of the
// window's page state (progress icon, page lock, zoom, pop-up switch, the
// history to recreate, the status override). CWebFrame is its only owner;
// other code reaches the operations through CWebFrame.
//
// Stable: the public functions below. Internal to src/browser otherwise.

#include "contentblocker.h"
#include "enginepage.h"
#include "engineview.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class AutoReloadTimer;
class CPageDropHandler;
class CPageFinder;
class CPageKeyRouter;
class CPageMouseHandler;
class CWebFrame;

class CWebView final : public CEngineView, public CEnginePageClient
{
    Q_OBJECT

public:
    // Bits of the browser state word.
    enum BrowserState : quint32 {
        CanGoBackState = 0x1,
        CanGoForwardState = 0x2,
        SecureLockState = 0x4,
        PrivacyImpactedState = 0x8,
    };
    // Bits of the blocked-content word.
    enum BlockedContentBit : quint32 {
        BlockedPopup = 0x1,
    };

    CWebView(CWebFrame *frame, int openedByPage);
    ~CWebView() override;

    CEnginePage *enginePage() const { return m_page; }

    // The state of the window, as the frame reports it.
    bool active() const { return m_active; }
    void SetActive(bool active);
    int openedByPage() const { return m_openedByPage; }
    quint32 browserState() const { return m_browserState; }
    int progressIcon() const { return m_progressIcon; }
    bool pageLock() const { return m_pageLock; }
    void SetPageLock(bool locked);
    int reloadInterval() const;
    // Automatic reload (seconds, 0 = off); sends an item update.
    void SetReloadInterval(int seconds);
    // Reload now and count the interval again from here.
    void ReloadAndRestartTimer();
    AutoReloadTimer *reloadTimer() const { return m_reloadTimer; }
    qint32 runNumber() const { return m_runNumber; }
    void SetRunNumber(qint32 runNumber) { m_runNumber = runNumber; }
    int zoom() const { return m_zoom; }
    // Clamped to 10-1000; the engine shows what it can of it (25-500 %).
    void SetZoom(int percent);
    bool popupsAllowed() const { return m_popupsAllowed; }
    void SetPopupsAllowed(bool allowed) { m_popupsAllowed = allowed; }
    // The security switches and what the current page was refused.
    const WindowSecurity &security() const { return m_blocker->security(); }
    // Stores the switches; with reload (NotifySecurityChanged) the blocked
    // content is cleared and the page reloaded with them.
    void SetSecurity(const WindowSecurity &security, bool reload);
    CContentBlocker *contentBlocker() const { return m_blocker; }
    const BlockedContent &blockedContent() const { return m_blocker->blocked(); }
    void ClearBlockedContent(PageEvent event = PageEvent::OwnReload) { m_blocker->OnPageEvent(event); }
    bool titleFrozen() const { return m_titleFrozen; }
    void SetTitleFrozen(bool frozen) { m_titleFrozen = frozen; }
    QString location() const { return m_location; }
    QString statusOverride() const { return m_statusOverrideOn ? m_statusOverride : QString(); }
    void SetPendingHistory(const QStringList &back, const QStringList &forward);

    // Sends the window's item update (address: the location when the
    // progress icon is 0, none otherwise).
    void SendItemUpdate();
    // The frame is closing: stop the page at once and answer no more events.
    void StopForClose();

    // Gestures, the wheel, the context menu and the keys of the page.
    CPageMouseHandler *pageMouseHandler() const { return m_mouse; }
    // Find, marking and the page scans.
    CPageFinder *finder() const { return m_finder; }

    // CEnginePageClient
    bool BeforeNavigate2(const QUrl &url, EngineNavigationKind kind, bool isMainFrame) override;
    bool NewWindow3(const QUrl &url, bool userInitiated) override;
    CEnginePage *NewWindow2(const QUrl &url) override;
    void ScriptError(const QString &message, int line, const QString &source) override;
    void WindowCloseRequested() override;
    void DownloadAnswered() override;

protected:
    // The engine asks for the page's context menu.
    void ContextMenuRequested(const QPoint &globalPos) override;
    void showEvent(QShowEvent *event) override;

private:
    void onDownloadBegin();
    void onProgressChange(int percent);
    void onDocumentComplete(const QUrl &url, bool ok);
    void onTitleChange(const QString &title);
    void onStatusTextChange(const QString &text);
    void onCommandStateChange();
    void onPrivacyImpactedStateChange(bool impacted);
    // Sets the bits of mask as bits has them; tells the frame when that changed.
    void UpdateBrowserState(quint32 mask, quint32 bits);
    void setProgressIcon(int icon);
    void showStatus(const QString &text);
    bool isClosing() const;
    void ReloadGoneRendererLater();
    void onFrameDocumentComplete(const QList<int> &frame);

    CWebFrame *m_frame;
    CEnginePage *m_page;
    CContentBlocker *m_blocker;
    bool m_active = false;
    int m_openedByPage = 0;
    quint32 m_browserState = 0;
    bool m_navigating = false;
    int m_progressIcon = 7;
    bool m_pageLock = false;
    AutoReloadTimer *m_reloadTimer;
    qint32 m_runNumber = 0;
    int m_zoom = 100;
    bool m_popupsAllowed = false;
    QStringList m_backHistory;
    QStringList m_forwardHistory;
    bool m_historyPending = false;
    bool m_titleFrozen = false;
    bool m_navigationError = false;
    QString m_location;
    QString m_statusOverride;
    bool m_statusOverrideOn = false;
    QString m_lastStatus;
    CPageMouseHandler *m_mouse = nullptr;
    CPageDropHandler *m_drops = nullptr;
    CPageKeyRouter *m_keys = nullptr;
    CPageFinder *m_finder = nullptr;
};
