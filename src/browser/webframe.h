#pragma once

// One browser window: an MDI child holding one page view (CWebView, which
// owns the engine page). Deletes itself when closed (Qt::WA_DeleteOnClose).
//
// Stable: the constructor contract and every public function below (names,
// arguments, results). The window manager creates a frame, adds it to its
// QMdiArea, sets the initial state (SetRunNumber, SetPendingHistory, ...)
// and calls Navigate. All calls on the user-interface thread.

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

struct WindowSecurity;

class CPageFinder;
class CWebFrameHost;
class CWebView;
class QMenu;

class CWebFrame final : public QMdiSubWindow
{
    Q_OBJECT

public:
    enum class HistoryDirection { Back, Forward };
    // Command ids of the history menus: back n steps = 42000 + n,
    // forward n steps = 42100 + n; at most HistoryMenuMax items.
    static constexpr int FirstBackCommand = 42001;
    static constexpr int FirstForwardCommand = 42101;
    static constexpr int HistoryMenuMax = 20;
    // Image list indexes of the progress icons (0 = the site icon).
    static constexpr int FirstProgressIcon = 7;
    static constexpr int LastProgressIcon = 11;

    // Creates the view and the engine page, sets icon 0 and the title
    // "表示中...", then registers with host (RegisterWindow). openedByPage is
    // nonzero when a page asked for this window. host must outlive the frame
    // or call DetachHost first.
    CWebFrame(CWebFrameHost *host, int openedByPage, QWidget *parent = nullptr);
    ~CWebFrame() override;

    CWebView *view() const { return m_view; }
    // In-page find, marking and the page scans (Find, Mark, Unmark,
    // GetSelectedText, FindIconLink, CollectLinks, ...).
    CPageFinder *finder() const;
    // The window manager is going away: no more calls to it; the frame then
    // refuses to close by itself and ignores engine events.
    void DetachHost();

    // Navigation. headers: "Name: value\r\n" lines ("Referer" included);
    // postData non-empty makes it a POST.
    void Navigate(const QString &address, const std::optional<QString> &headers = std::nullopt,
                  const QByteArray &postData = QByteArray());
    void GoBack(int steps = 1);
    void GoForward(int steps = 1);
    void GoHome(); // "Brambleway.ini" [Internet] HomePage, default "about:blank"
    void Stop();
    void Reload(); // clears the blocked-content flags first
    void ReloadCompletely(); // bypassing the cache
    bool CanGoBack() const;
    bool CanGoForward() const;
    bool IsBusy() const;

    QString GetLocationUrl() const;
    QString GetLocationName() const;
    QString GetDocumentTitle() const; // the title, else the location name

    // "title<TAB>address" entries, nearest first; no limit.
    QStringList GetHistory(HistoryDirection direction) const;
    // Appends at most 20 actions to menu, one per entry, nearest first: the
    // entry i + 1 steps away has data() = firstId + i (its command id) and
    // its title as text, its address when it has none. Returns the count.
    int FillHistoryMenu(HistoryDirection direction, QMenu *menu, int firstId) const;
    // Back and forward lists ("title<TAB>address", nearest first) to recreate
    // once the first document has completed; Back then really goes there.
    void SetPendingHistory(const QStringList &back, const QStringList &forward);

    // Per-window state.
    bool IsPageLocked() const;
    void SetPageLock(bool locked); // sends an item update
    int GetReloadInterval() const;
    // Automatic reload every seconds (0 = off); sends an item update.
    void SetReloadInterval(int seconds);
    // Refresh: reload now, the automatic reload counts again from here.
    void ReloadAndRestartTimer();
    qint32 GetRunNumber() const;
    void SetRunNumber(qint32 runNumber);
    int GetOpenedByPage() const;
    int GetIconIndex() const { return m_iconIndex; } // icon set on the frame
    int GetProgressIcon() const; // 7..11 while loading, 0 when complete
    int GetZoom() const; // percent
    void SetZoom(int percent);
    bool ArePopupsAllowed() const;
    void SetPopupsAllowed(bool allowed);
    quint32 GetBlockedContent() const; // the BlockedContent bits of the current page
    // The window's security switches. ApplySecurity: nothing when they are
    // equal, otherwise store them and reload (true). SetSecurity stores them
    // and, with reload, clears the blocked content and reloads the page.
    WindowSecurity GetSecurity() const;
    bool ApplySecurity(const WindowSecurity &security);
    void SetSecurity(const WindowSecurity &security, bool reload);
    quint32 GetBrowserState() const; // CWebView::BrowserState bits
    // The sites whose cookies were refused for the page shown.
    QStringList GetRefusedCookieSites() const;
    bool IsClosing() const { return m_closing; }
    bool IsAlreadyRecorded() const { return m_alreadyRecorded; }
    void SetSendBackOnDeactivation(bool on) { m_sendBackOnDeactivation = on; }
    // Under a maximised window the page is hidden: the engine treats it as a
    // background page (nothing drawn, the page's visibility "hidden"), and it
    // keeps its size, so it is not laid out again when it comes back.
    void SetCovered(bool covered);
    bool IsCovered() const { return m_covered; }

    // Focus the page (only while this window is active in the foreground).
    void FocusPage();

    // Internal to the browser window (called by CWebView).
    CWebFrameHost *host() const { return m_host; }
    void SetFrameIconForAddress(const QString &address);
    void ClosedByPage(); // the page ran window.close()

Q_SIGNALS:
    // CanGoBack() or CanGoForward() changed (the back and forward commands).
    void browserStateChanged();
    // A page has completed: the icon address its top document declares
    // (empty when none), for the site-icon cache to fetch for location.
    // Not sent after a failed load or while site icons are switched off.
    void pageIconDeclared(const QString &location, const QString &iconLink);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    void ApplyPendingCaption();
    void unregister();

    CWebFrameHost *m_host;
    CWebView *m_view = nullptr;
    QPointer<QWidget> m_savedFocus;
    int m_iconIndex = 0;
    bool m_closing = false;
    bool m_sendBackOnDeactivation = false;
    bool m_covered = false;
    bool m_captionPending = false; // changed while covered, not yet laid out
    QString m_initialTitle; // until the first show
    bool m_alreadyRecorded = false;
    bool m_unregistered = false;
};
