#include "enginepage.h"

#include "enginecookierefusals.h"
#include "enginehistorystream.h"
#include "enginelog.h"
#include "engineprofile.h"
#include "enginerequestinterceptor.h"
#include "webexternal.h"

#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

using namespace Qt::StringLiterals;

namespace {

// Messages of the window.external bridge start with this marker; the rest
// is a JSON array [address, title or null].
constexpr QLatin1String kExternalMarker("bw-external-addFavorite:");

QString externalScriptSource()
{
    // window.external.addFavorite (any letter case the old pages use) hands
    // its arguments to the program through a console message; a page that
    // forges the message gets nothing it could not get by calling it.
    return uR"JS((function () {
    var ext = window.external;
    if (!ext)
        return;
    var marker = "%1";
    var addFavorite = function (address, title) {
        var args = [String(address), arguments.length > 1 ? String(title) : null];
        console.log(marker + JSON.stringify(args));
    };
    ["addFavorite", "AddFavorite", "addfavorite"].forEach(function (name) {
        try {
            Object.defineProperty(ext, name, { value: addFavorite, configurable: true });
        } catch (e) {
        }
    });
})();)JS"_s.arg(QString(kExternalMarker));
}

EngineNavigationKind toKind(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return EngineNavigationKind::LinkClicked;
    case QWebEnginePage::NavigationTypeTyped:
        return EngineNavigationKind::Typed;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return EngineNavigationKind::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return EngineNavigationKind::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return EngineNavigationKind::Reload;
    case QWebEnginePage::NavigationTypeRedirect:
        return EngineNavigationKind::Redirect;
    case QWebEnginePage::NavigationTypeOther:
        break;
    }
    return EngineNavigationKind::Other;
}

bool isScriptAddress(const QUrl &url)
{
    return url.scheme().compare(u"javascript"_s, Qt::CaseInsensitive) == 0;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

// The engine cancels a navigation whose Referer breaks its referrer policy
// (strict-origin-when-cross-origin): the full address may go to the same
// origin only, another site gets the origin, and an https address is not
// sent to http. Empty: send none.
QByteArray allowedReferer(const QUrl &target, const QByteArray &value)
{
    const QUrl referer = QUrl::fromEncoded(value);
    if (!referer.isValid() || referer.host().isEmpty())
        return QByteArray();
    if (sameOrigin(referer, target))
        return referer.adjusted(QUrl::RemoveFragment | QUrl::RemoveUserInfo).toEncoded();
    if (referer.scheme() == u"https"_s && target.scheme() != u"https"_s)
        return QByteArray();
    return referer.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
               .toEncoded()
        + '/';
}

} // namespace

CEnginePage::CEnginePage(CEnginePageClient *client, QObject *parent)
    : QWebEnginePage(CEngineProfile::Get(), parent)
    , m_client(client)
    , m_interceptor(new CEngineRequestInterceptor(this))
{
    CEngineProfile::PageCreated();

    connect(this, &QWebEnginePage::newWindowRequested, this, &CEnginePage::onNewWindowRequested);
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            &CEnginePage::onFeaturePermissionRequested);
    connect(this, &QWebEnginePage::certificateError, this, &CEnginePage::onCertificateError);
    connect(this, &QWebEnginePage::windowCloseRequested, this, [this] {
        if (m_client)
            m_client->WindowCloseRequested();
    });
    connect(this, &QWebEnginePage::loadStarted, this, [this] {
        m_busy = true;
        setPrivacyImpacted(false); // the report is of the page shown
        m_refusedCookieSites.clear();
        Q_EMIT downloadBegin();
    });
    connect(this, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (m_busy)
            Q_EMIT progressChange(percent);
    });
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_busy = false;
        if (ok)
            m_mayReloadGoneRenderer = true;
        else
            Q_EMIT navigateError(requestedUrl());
        Q_EMIT commandStateChange();
        Q_EMIT documentComplete(url(), ok);
    });
    connect(this, &QWebEnginePage::titleChanged, this, &CEnginePage::titleChange);
    connect(this, &QWebEnginePage::linkHovered, this, &CEnginePage::statusTextChange);
    connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        Q_EMIT locationChange(url);
        Q_EMIT commandStateChange();
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this, &CEnginePage::onRendererTerminated);
    connect(this, &CEnginePage::addFavoriteRequested, CWebExternal::Instance(),
            &CWebExternal::addFavoriteRequested);
    connect(CEngineCookieRefusals::Instance(), &CEngineCookieRefusals::refused, this, &CEnginePage::onCookieRefused);
}

CEnginePage::~CEnginePage()
{
    m_client = nullptr;
    setUrlRequestInterceptor(nullptr);
    CEngineProfile::PageDestroyed();
}

void CEnginePage::onRendererTerminated(RenderProcessTerminationStatus status, int exitCode)
{
    if (status == NormalTerminationStatus)
        return;
    qCWarning(lcEngine) << "render process ended" << status << exitCode;
    // Windows of one site share a renderer: all of them are blank now.
    m_rendererGone = true;
    Q_EMIT rendererGone();
}

bool CEnginePage::ReloadIfRendererGone()
{
    // Once until a page loads again: a page that ends its renderer every
    // time is not loaded over and over.
    if (!m_rendererGone || !m_mayReloadGoneRenderer)
        return false;
    m_rendererGone = false;
    m_mayReloadGoneRenderer = false;
    triggerAction(QWebEnginePage::Reload);
    return true;
}

void CEnginePage::onCookieRefused(const QUrl &firstPartyUrl, const QUrl &origin)
{
    if (firstPartyUrl.host().isEmpty())
        return;
    // Before the new page commits, its address is the requested one.
    if (!sameOrigin(firstPartyUrl, url()) && !(m_busy && sameOrigin(firstPartyUrl, requestedUrl())))
        return;
    const QString site = origin.host();
    if (!site.isEmpty() && !m_refusedCookieSites.contains(site))
        m_refusedCookieSites.append(site);
    setPrivacyImpacted(true);
}

void CEnginePage::setPrivacyImpacted(bool impacted)
{
    if (m_privacyImpacted == impacted)
        return;
    m_privacyImpacted = impacted;
    Q_EMIT privacyImpactedStateChange(impacted);
}

void CEnginePage::DetachClient()
{
    m_client = nullptr;
}

void CEnginePage::SetBlockedResourceTypes(quint64 mask)
{
    m_interceptor->settings().setBlockedResourceTypes(mask);
    UpdateRequestInterception();
}

void CEnginePage::SetPendingNavigationHeaders(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    m_interceptor->settings().setPendingNavigationHeaders(url, headers);
    UpdateRequestInterception();
}

void CEnginePage::UpdateRequestInterception()
{
    setUrlRequestInterceptor(m_interceptor->settings().needsInterception() ? m_interceptor : nullptr);
}

QWebEngineScript CEnginePage::ExternalObjectScript()
{
    QWebEngineScript external;
    external.setName(u"bw-window-external"_s);
    external.setInjectionPoint(QWebEngineScript::DocumentCreation);
    external.setWorldId(QWebEngineScript::MainWorld);
    external.setRunsOnSubFrames(true);
    external.setSourceCode(externalScriptSource());
    return external;
}

CEngineRequestSettings &CEnginePage::requestSettings()
{
    return m_interceptor->settings();
}

void CEnginePage::Navigate(const QUrl &url, const std::optional<QString> &headers, const QByteArray &postData)
{
    if (isScriptAddress(url)) {
        // A script address runs in the page shown now, as typed into the
        // address bar.
        const QString source = QUrl::fromPercentEncoding(url.toString(QUrl::FullyEncoded).mid(11).toUtf8());
        runJavaScript(source, QWebEngineScript::MainWorld);
        return;
    }
    QWebEngineHttpRequest request(url, postData.isEmpty() ? QWebEngineHttpRequest::Get
                                                          : QWebEngineHttpRequest::Post);
    QList<CEngineRequestSettings::Header> navigationHeaders;
    bool hasContentType = false;
    if (headers) {
        const QStringList lines = headers->split(QRegularExpression(u"\r?\n"_s), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const qsizetype colon = line.indexOf(u':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLatin1();
            const QByteArray value = line.mid(colon + 1).trimmed().toUtf8();
            if (name.isEmpty())
                continue;
            if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
                hasContentType = true;
            // WORKAROUND: Qt WebEngine 6.4 drops a "Referer" given with the
            // load request; the interceptor sets it on the request instead.
            // Can go when QWebEngineHttpRequest::setHeader passes it on.
            if (name.compare("Referer", Qt::CaseInsensitive) == 0) {
                const QByteArray referer = allowedReferer(url, value);
                if (!referer.isEmpty())
                    navigationHeaders.append({name, referer});
            } else {
                request.setHeader(name, value);
            }
        }
    }
    if (!postData.isEmpty()) {
        if (!hasContentType)
            request.setHeader("Content-Type", "application/x-www-form-urlencoded");
        request.setPostData(postData);
    }
    SetPendingNavigationHeaders(url, navigationHeaders);
    load(request);
}

void CEnginePage::GoBack(int steps)
{
    QWebEngineHistory *h = history();
    const int target = h->currentItemIndex() - steps;
    if (steps < 1 || target < 0)
        return;
    h->goToItem(h->itemAt(target));
}

void CEnginePage::GoForward(int steps)
{
    QWebEngineHistory *h = history();
    const int target = h->currentItemIndex() + steps;
    if (steps < 1 || target >= h->count())
        return;
    h->goToItem(h->itemAt(target));
}

void CEnginePage::StopLoading()
{
    triggerAction(QWebEnginePage::Stop);
}

void CEnginePage::Refresh()
{
    triggerAction(QWebEnginePage::Reload);
}

void CEnginePage::RefreshCompletely()
{
    triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

bool CEnginePage::CanGoBack() const
{
    return history()->canGoBack();
}

bool CEnginePage::CanGoForward() const
{
    return history()->canGoForward();
}

QString CEnginePage::LocationUrl() const
{
    return url().toString();
}

QString CEnginePage::LocationName() const
{
    const QString t = title();
    return t.isEmpty() ? url().toString() : t;
}

QList<QPair<QString, QString>> CEnginePage::HistoryEntries(bool back) const
{
    QList<QPair<QString, QString>> result;
    const QWebEngineHistory *h = history();
    const int current = h->currentItemIndex();
    if (back) {
        for (int i = current - 1; i >= 0; --i) {
            const QWebEngineHistoryItem item = h->itemAt(i);
            if (item.isValid())
                result.append({item.title(), item.url().toString()});
        }
    } else {
        for (int i = current + 1; i < h->count(); ++i) {
            const QWebEngineHistoryItem item = h->itemAt(i);
            if (item.isValid())
                result.append({item.title(), item.url().toString()});
        }
    }
    return result;
}

namespace {

constexpr QStringView GetFormsScriptName = u"bw-get-forms-in-new-window";

// In the program's own world: the page's scripts never see the switch. A
// GET form is sent to a new window by its target, put back once the
// submission has been made.
constexpr QStringView GetFormsScriptSource = uR"(
(function () {
    var installed = window.__bwGetFormsInNewWindow !== undefined;
    window.__bwGetFormsInNewWindow = true;
    if (installed)
        return;
    window.addEventListener('submit', function (event) {
        var form = event.target;
        if (!window.__bwGetFormsInNewWindow || !(form instanceof HTMLFormElement))
            return;
        var submitter = event.submitter;
        var method = (submitter && submitter.hasAttribute('formmethod')) ? submitter.formMethod : form.method;
        if (method !== 'get')
            return;
        var old = form.getAttribute('target');
        form.setAttribute('target', '_blank');
        var oldSubmitterTarget = null;
        if (submitter && submitter.hasAttribute('formtarget')) {
            oldSubmitterTarget = submitter.getAttribute('formtarget');
            submitter.setAttribute('formtarget', '_blank');
        }
        setTimeout(function () {
            if (old === null) form.removeAttribute('target'); else form.setAttribute('target', old);
            if (oldSubmitterTarget !== null) submitter.setAttribute('formtarget', oldSubmitterTarget);
        }, 0);
    }, true);
})();
)";

} // namespace

void CEnginePage::SetGetFormsInNewWindow(bool on)
{
    QWebEngineScriptCollection &collection = scripts();
    for (const QWebEngineScript &old : collection.find(GetFormsScriptName.toString()))
        collection.remove(old);
    if (on) {
        QWebEngineScript script;
        script.setName(GetFormsScriptName.toString());
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(true);
        script.setSourceCode(GetFormsScriptSource.toString());
        collection.insert(script);
        // The document shown now (its frames get the script with their next load).
        runJavaScript(GetFormsScriptSource.toString(), QWebEngineScript::ApplicationWorld);
    } else {
        runJavaScript(u"window.__bwGetFormsInNewWindow = false;"_s, QWebEngineScript::ApplicationWorld);
    }
}

bool CEnginePage::HasShownPage() const
{
    const QWebEngineHistory *h = history();
    for (int i = 0; i < h->count(); ++i) {
        const QWebEngineHistoryItem item = h->itemAt(i);
        const QUrl url = item.url();
        if (item.isValid() && !url.isEmpty() && url != QUrl(u"about:blank"_s))
            return true;
    }
    return false;
}

void CEnginePage::NotifyDownloadAnswered()
{
    if (m_client)
        m_client->DownloadAnswered();
}

CEnginePage *CEnginePage::OfDownload(const QWebEngineDownloadRequest *download)
{
    return download ? qobject_cast<CEnginePage *>(download->page()) : nullptr;
}

bool CEnginePage::RecreateHistory(const QStringList &back, const QStringList &forward)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << *history();
    }
    std::optional<EngineHistoryStream> stream = EngineHistoryStream::read(bytes);
    if (!stream || stream->entries.isEmpty()) {
        qCWarning(lcEngine) << "history of" << url() << "could not be read";
        return false;
    }
    const auto madeUp = [](const QString &text) {
        const qsizetype tab = text.indexOf(u'\t');
        return tab < 0 ? EngineHistoryEntry::madeUp(QString(), text)
                       : EngineHistoryEntry::madeUp(text.left(tab), text.mid(tab + 1));
    };
    // back is nearest first: the farthest entry goes to the front.
    for (const QString &text : back) {
        if (!text.isEmpty()) {
            stream->entries.prepend(madeUp(text));
            ++stream->currentIndex;
        }
    }
    for (const QString &text : forward) {
        if (!text.isEmpty())
            stream->entries.append(madeUp(text));
    }
    QDataStream in(stream->write());
    in >> *history();
    // WORKAROUND: reading a history gives the page a new engine side, which
    // may not carry the page's request interceptor over; set it again.
    UpdateRequestInterception();
    Q_EMIT commandStateChange();
    return in.status() == QDataStream::Ok;
}

void CEnginePage::SetZoomPercent(int percent)
{
    setZoomFactor(qBound(25, percent, 500) / 100.0);
}

bool CEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!m_client)
        return false;
    return m_client->BeforeNavigate2(url, toKind(type), isMainFrame);
}

void CEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                           int lineNumber, const QString &sourceID)
{
    if (message.startsWith(HostMessagePrefix)) {
        Q_EMIT hostScriptMessage(message);
        return;
    }
    if (message.startsWith(kExternalMarker)) {
        const QJsonArray args = QJsonDocument::fromJson(message.mid(kExternalMarker.size()).toUtf8()).array();
        if (args.size() == 2 && args.at(0).isString()) {
            const QString address = args.at(0).toString();
            const QString title = args.at(1).isString() ? args.at(1).toString() : address;
            Q_EMIT addFavoriteRequested(address, title);
        }
        return;
    }
    // Uncaught exceptions are the engine's script errors; other error-level
    // messages are the page's own console output.
    if (level == ErrorMessageLevel && message.startsWith(u"Uncaught"_s) && m_client)
        m_client->ScriptError(message, lineNumber, sourceID);
}

void CEnginePage::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    if (!m_client)
        return;
    const QUrl url = request.requestedUrl();
    qCDebug(lcEngine) << "new window for" << url << "user initiated" << request.isUserInitiated();
    if (!m_client->NewWindow3(url, request.isUserInitiated()))
        return;
    CEnginePage *page = m_client ? m_client->NewWindow2(url) : nullptr;
    if (!page)
        return;
    page->acceptAsNewWindow(request);
    // The engine runs a script address in the new window without asking it
    // first; let the new window see it as its first navigation.
    // WORKAROUND: Qt WebEngine 6.4 hands the address of window.open over as
    // "about:blank#blocked" when it is a script address (the renderer keeps
    // it); that placeholder stands for the script address here. Can go when
    // the new-window request carries the address the page gave.
    const bool scriptAddress = isScriptAddress(url) || url == QUrl(u"about:blank#blocked"_s);
    if (scriptAddress && page->m_client)
        page->m_client->BeforeNavigate2(isScriptAddress(url) ? url : QUrl(u"javascript:"_s),
                                        EngineNavigationKind::Other, true);
}

void CEnginePage::onFeaturePermissionRequested(const QUrl &origin, Feature feature)
{
    // The program grants no device, location or notification access.
    setFeaturePermission(origin, feature, PermissionDeniedByUser);
}

void CEnginePage::onCertificateError(const QWebEngineCertificateError &error)
{
    qCInfo(lcEngine) << "certificate error" << error.type() << "for" << error.url();
    QWebEngineCertificateError refused = error;
    refused.rejectCertificate();
}
