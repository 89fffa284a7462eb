#pragma once

// The engine page of one browser window: the only door to the engine's page
// (held inside, never handed out but to the rest of src/engine).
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
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

class CEngineRequestInterceptor;
class CEngineRequestSettings;
class QPageLayout;
class QWebEngineCertificateError;
class QWebEngineDownloadRequest;
class QWebEngineNewWindowRequest;
class QWebEnginePage;
class QWebEngineScript;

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

// The edit commands a page carries out itself.
enum class EngineEditAction {
    Undo,
    Cut,
    Copy,
    Paste,
    SelectAll,
};

// What a page may load and run. The page takes each switch only when it
// differs: a value set on the page makes the engine send the page's
// preferences to its renderer again at every load.
struct EngineContentSwitches
{
    bool scripts = true;
    bool images = true;
    bool plugins = true;
    friend bool operator==(const EngineContentSwitches &, const EngineContentSwitches &) = default;
};

// Kinds of resource a page's requests may be refused (bits).
enum EngineResourceKind : quint32 {
    ImageResources = 0x1, // images and the page's site icons
    ScriptResources = 0x2, // scripts and workers
    MediaResources = 0x4, // audio and video
    PluginResources = 0x8, // objects and plug-in content
};

// How Save As writes a page.
enum class EngineSaveFormat {
    SingleFile, // one MHTML file
    CompletePage, // the page and a folder of what it shows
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

class CEnginePage final : public QObject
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

    QUrl url() const;
    QString title() const;
    void SetAudioMuted(bool muted);
    EngineContentSwitches contentSwitches() const;
    void SetContentSwitches(const EngineContentSwitches &switches);
    // The default proportional and fixed font sizes, in pixels.
    int defaultFontSize() const;
    int defaultFixedFontSize() const;
    void SetDefaultFontSizes(int proportional, int fixed);
    // A script of the program's own, by name: run in the program's world at
    // the creation of every document of the page, frames too. An empty
    // source takes it away. Documents already shown keep what they ran.
    void SetDocumentScript(const QString &name, const QString &source);
    // Runs source in the program's world of the document shown; done gets
    // its result (an empty one when the page goes first).
    void RunScript(const QString &source, const std::function<void(const QVariant &)> &done = {});

    void TriggerEditAction(EngineEditAction action);
    bool IsEditActionEnabled(EngineEditAction action) const;
    // Writes the page shown to path; it arrives as a download (CEngineDownloads).
    void Save(const QString &path, EngineSaveFormat format);
    // Hands url to the downloads, as a link's "save target".
    void Download(const QUrl &url);
    // The page as a PDF for layout; done gets it, empty when that failed.
    void PrintToPdf(const std::function<void(const QByteArray &)> &done, const QPageLayout &layout);

    // The engine's page, for the rest of src/engine.
    QWebEnginePage *webPage() const;
    // The program's page of an engine page; nullptr for others.
    static CEnginePage *Of(const QWebEnginePage *page);

    // window.external.addFavorite for every page; the same in all pages, so
    // the profile carries it (one copy, not one per page).
    static QWebEngineScript ExternalObjectScript();

    // Per-window request switches read by the request interceptor.
    CEngineRequestSettings &requestSettings();
    // Kinds of resource refused for this page (EngineResourceKind bits), and
    // headers for its next navigation to url (see CEngineRequestSettings).
    void SetBlockedResources(quint32 kinds);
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

private:
    class WebPage;

    bool acceptNavigationRequest(const QUrl &url, EngineNavigationKind kind, bool isMainFrame);
    void javaScriptConsoleMessage(bool isError, const QString &message, int lineNumber, const QString &sourceID);
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    void onCookieRefused(const QUrl &firstPartyUrl, const QUrl &origin);
    void onRendererTerminated(bool abnormal, int exitCode);
    void setPrivacyImpacted(bool impacted);
    void onCertificateError(const QWebEngineCertificateError &error);

    WebPage *m_web;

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
