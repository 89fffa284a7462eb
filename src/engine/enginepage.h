#pragma once

// The engine page of one browser window: the only door to QWebEnginePage.
// Every decision the engine asks of the program (navigations, new windows,
// certificate errors, feature permissions, script messages, window.close)
// is taken here, by asking the window's CEnginePageClient; the page's events
// come out as the signals below, named after the browser events the rest of
// the program knows.
//
// Stable: CEnginePageClient, the signals and the public operations.
// Threading: user-interface thread only (the interceptor it owns documents
// its own contract).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <optional>

class CEngineRequestInterceptor;
class CEngineRequestSettings;
class QWebEngineNewWindowRequest;

// How a navigation came about (the engine's navigation types).
enum class EngineNavigationKind {
    LinkClicked,
    Typed, // asked for by the program (Navigate, history recreation)
    FormSubmitted,
    BackForward,
    Reload,
    Redirect,
    Other,
};

class CEnginePage;

// What the page asks of its browser window.
class CEnginePageClient
{
public:
    virtual ~CEnginePageClient() = default;
    // Before a navigation of the main frame or of a frame; false cancels it.
    virtual bool BeforeNavigate2(const QUrl &url, EngineNavigationKind kind, bool isMainFrame) = 0;
    // The page asks for a new window (window.open, target=_blank). First the
    // pop-up test: false blocks the window.
    virtual bool NewWindow3(const QUrl &url, bool userInitiated) = 0;
    // Then the window itself: the new window's page, or nullptr to refuse.
    virtual CEnginePage *NewWindow2(const QUrl &url) = 0;
    // An uncaught script error in the page.
    virtual void ScriptError(const QString &message, int line, const QString &source) = 0;
    // The page ran window.close().
    virtual void WindowCloseRequested() = 0;
    // A download the page asked for (a link, a navigation that turned out to
    // be a file) has been accepted or refused by the program.
    virtual void DownloadAnswered() = 0;
};

class QWebEngineDownloadRequest;

class CEnginePage final : public QWebEnginePage
{
    Q_OBJECT

public:
    // Uses the program's persistent profile (CEngineProfile).
    explicit CEnginePage(CEnginePageClient *client, QObject *parent = nullptr);
    static constexpr QLatin1StringView HostMessagePrefix{"bw-host:"};
    ~CEnginePage() override;

    // Reloads the page when its renderer ended abnormally, once until a page
    // loads successfully again; true when it reloaded.
    bool ReloadIfRendererGone();
    bool IsRendererGone() const { return m_rendererGone; }
    void DetachClient(); // no more questions: every request is refused

    // Navigate2: extra headers as "Name: value\r\n" lines; non-empty post
    // data makes it a POST (form content type unless a header names one).
    void Navigate(const QUrl &url, const std::optional<QString> &headers = std::nullopt,
                  const QByteArray &postData = QByteArray());
    void GoBack(int steps = 1);
    void GoForward(int steps = 1);
    void StopLoading();
    void Refresh();
    void RefreshCompletely();
    bool CanGoBack() const;
    bool CanGoForward() const;
    bool IsBusy() const { return m_busy; }
    // The sites whose cookies the cookie policy refused for the page shown,
    // in the order refused (the privacy report).
    const QStringList &RefusedCookieSites() const { return m_refusedCookieSites; }
    QString LocationUrl() const;
    QString LocationName() const;

    // Back or forward entries, nearest first, as (title, address).
    QList<QPair<QString, QString>> HistoryEntries(bool back) const;
    // While on, a form the user sends with GET from this page (or one of
    // its frames) opens in a new window: the engine asks NewWindow3 and
    // NewWindow2 for it. A form sent with POST carries what the user typed
    // in its body, which no new window can be handed, so it goes on as a
    // navigation of the page itself. For a locked page.
    void SetGetFormsInNewWindow(bool on);
    // Whether a document other than a blank page was ever shown (a window
    // whose first address became a download has shown none).
    bool HasShownPage() const;
    // Tells the client that the program answered a download of this page.
    void NotifyDownloadAnswered();
    // The program's page a download was asked for by; nullptr for others.
    static CEnginePage *OfDownload(const QWebEngineDownloadRequest *download);
    // Rebuilds the history around the current entry: back and forward lists
    // of "title<TAB>address", nearest first. The current entry is reloaded by
    // the engine. False when the engine's history could not be read.
    bool RecreateHistory(const QStringList &back, const QStringList &forward);

    void SetZoomPercent(int percent);

    // window.external.addFavorite for every page; the same in all pages, so
    // the profile carries it (one copy, not one per page).
    static QWebEngineScript ExternalObjectScript();

    // Per-window request switches read by the request interceptor.
    CEngineRequestSettings &requestSettings();
    // Resource types refused for this page, and headers for its next
    // navigation to url (see CEngineRequestSettings).
    void SetBlockedResourceTypes(quint64 mask);
    void SetPendingNavigationHeaders(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers);

Q_SIGNALS:
    void downloadBegin();
    void progressChange(int percent); // 0..100
    void documentComplete(const QUrl &url, bool ok);
    void titleChange(const QString &title);
    void statusTextChange(const QString &text);
    void locationChange(const QUrl &url);
    void commandStateChange(); // CanGoBack / CanGoForward may have changed
    void navigateError(const QUrl &url);
    // A console message that starts with HostMessagePrefix: the program's
    // own injected scripts talk to their owner this way. Any world can write
    // such a message, so receivers check a secret of their own in it.
    void hostScriptMessage(const QString &message);
    // window.external.addFavorite(address[, title]) from the page.
    void addFavoriteRequested(const QString &address, const QString &title);
    // The cookie policy refused a cookie for the page shown (true), or a new
    // page is on its way (false).
    void privacyImpactedStateChange(bool impacted);
    // The page's renderer process ended abnormally (crashed, killed): the
    // page shows nothing until it is loaded again.
    void rendererGone();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    void onCookieRefused(const QUrl &firstPartyUrl, const QUrl &origin);
    void onRendererTerminated(RenderProcessTerminationStatus status, int exitCode);
    void setPrivacyImpacted(bool impacted);
    void onFeaturePermissionRequested(const QUrl &origin, Feature feature);
    void onCertificateError(const QWebEngineCertificateError &error);

    CEnginePageClient *m_client;
    // The interceptor is given to the engine only while it has work.
    void UpdateRequestInterception();

    CEngineRequestInterceptor *m_interceptor;
    bool m_busy = false;
    bool m_privacyImpacted = false;
    QStringList m_refusedCookieSites;
    bool m_rendererGone = false;
    bool m_mayReloadGoneRenderer = false;
};
