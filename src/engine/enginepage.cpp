/*
 * Wraps one Qt WebEngine page for the program. Commands such as Navigate() go down to an inner
 * page object; what the engine reports comes back either as signals of the wrapper or, where an
 * answer or a window is needed, as calls to a client that may be detached at any time. Request
 * headers and blocked resource types are kept in the interceptor's settings, and the interceptor
 * sits on the engine page only while those settings need it. Scripts injected for the program and
 * scripts of web pages talk to it through marked console messages, which are sorted out before
 * ordinary script errors.
 */
#include "enginepage.h"

#include "enginecookierefusals.h"
#include "enginehistorystream.h"
#include "enginelog.h"
#include "engineprofile.h"
#include "enginerequestinterceptor.h"
#include "startuptrace.h"
#include "webexternal.h"

#include <QAction>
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
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

using namespace Qt::StringLiterals;

namespace {

// Messages of the window.external bridge start with this marker; the rest
// is a JSON array [address, title or null].
constexpr QLatin1String kExternalMarker("bw-external-addFavorite:");

// The marker is filled in through the %1 placeholder, so the script and javaScriptConsoleMessage()
// share one constant. The source must hold no other percent sign followed by a digit, or arg()
// would take it for a placeholder too.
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

// The switch has no default label, so a compiler can warn about a value added to the engine's
// enumeration; until it is handled, such a value comes out as Other.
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

// Compares the port as written: QUrl::port() gives -1 when an address names none, so an address
// with port 443 spelled out differs from the same one without it.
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
    // A value without a host, such as about:blank or plain text, has no origin to compare or send,
    // so no Referer goes out.
    if (!referer.isValid() || referer.host().isEmpty())
        return QByteArray();
    // The same origin gets path and query too; only the fragment and any user name or password are
    // taken off.
    if (sameOrigin(referer, target))
        return referer.adjusted(QUrl::RemoveFragment | QUrl::RemoveUserInfo).toEncoded();
    // Only other origins get this far. An https page leaves no trace on a target with any other
    // scheme.
    if (referer.scheme() == u"https"_s && target.scheme() != u"https"_s)
        return QByteArray();
    // Another site sees scheme, host and port alone: a page at /news/1?x=2#top is reduced to its
    // origin, and the slash is added by hand because RemovePath takes the root slash off as well.
    return referer.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
               .toEncoded()
        + '/';
}

} // namespace

// The engine's page itself: its questions go to the program's page.
class CEnginePage::WebPage final : public QWebEnginePage
{
public:
    // The owner is also the QObject parent, which Of() relies on to get from an engine page back
    // to the program's page.
    explicit WebPage(CEnginePage *owner) : QWebEnginePage(CEngineProfile::Get(), owner), m_owner(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        return m_owner->acceptNavigationRequest(url, toKind(type), isMainFrame);
    }
    // Messages of all levels are passed on, not just errors, because the window.external bridge
    // writes with console.log.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override
    {
        m_owner->javaScriptConsoleMessage(level == ErrorMessageLevel, message, lineNumber, sourceID);
    }

private:
    // Valid as long as this page lives: the owner's destructor deletes the page before its own
    // members go.
    CEnginePage *m_owner;
};

CEnginePage::CEnginePage(CEnginePageClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_interceptor(new CEngineRequestInterceptor(this))
{
    // Comes before the engine page is made with the profile; the destructor calls PageDestroyed()
    // after deleting it, so the two calls enclose the page's whole life.
    CEngineProfile::PageCreated();
    m_web = new WebPage(this);
    StartupTrace::MarkOnce("first page");

    connect(m_web, &QWebEnginePage::newWindowRequested, this, &CEnginePage::onNewWindowRequested);
    // The program grants no device, location or notification access.
    connect(m_web, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                m_web->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(m_web, &QWebEnginePage::certificateError, this, &CEnginePage::onCertificateError);
    connect(m_web, &QWebEnginePage::windowCloseRequested, this, [this] {
        if (m_client)
            m_client->WindowCloseRequested();
    });
    connect(m_web, &QWebEnginePage::loadStarted, this, [this] {
        StartupTrace::MarkOnce("first load started");
        m_busy = true;
        setPrivacyImpacted(false); // the report is of the page shown
        // Emptied before downloadBegin goes out, so its receivers find no sites left over from the
        // page before.
        m_refusedCookieSites.clear();
        Q_EMIT downloadBegin();
    });
    // Progress that arrives outside a load, before loadStarted or after loadFinished, is dropped.
    connect(m_web, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (m_busy)
            Q_EMIT progressChange(percent);
    });
    connect(m_web, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        StartupTrace::MarkOnce("first load finished");
        m_busy = false;
        // A good load gives back the one automatic reload that ReloadIfRendererGone() uses up. A
        // failed load reports the requested address, since url() may still be that of the page
        // shown before; documentComplete follows in both cases, as the last signal.
        if (ok)
            m_mayReloadGoneRenderer = true;
        else
            Q_EMIT navigateError(m_web->requestedUrl());
        Q_EMIT commandStateChange();
        Q_EMIT documentComplete(url(), ok);
    });
    connect(m_web, &QWebEnginePage::titleChanged, this, &CEnginePage::titleChange);
    connect(m_web, &QWebEnginePage::linkHovered, this, &CEnginePage::statusTextChange);
    // An address can change without a load, for instance when a script pushes a history entry, so
    // the state of back and forward is announced here as well as at the end of a load.
    connect(m_web, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        Q_EMIT locationChange(url);
        Q_EMIT commandStateChange();
    });
    connect(m_web, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                onRendererTerminated(status != QWebEnginePage::NormalTerminationStatus, exitCode);
            });
    // Requests of each page are gathered in the one CWebExternal object, so a listener there need
    // not know the pages.
    connect(this, &CEnginePage::addFavoriteRequested, CWebExternal::Instance(),
            &CWebExternal::addFavoriteRequested);
    // The source of refusals is shared by the pages: each hears of them all and picks out its own
    // in onCookieRefused().
    connect(CEngineCookieRefusals::Instance(), &CEngineCookieRefusals::refused, this, &CEnginePage::onCookieRefused);
}

CEnginePage::~CEnginePage()
{
    // Cleared first, so that whatever the engine still reports during the delete below meets the
    // null checks and no longer reaches the client.
    m_client = nullptr;
    m_web->setUrlRequestInterceptor(nullptr);
    // The engine's page goes before the profile may. Its scripts' answers
    // still come while it goes, and may ask it for its address.
    delete m_web;
    // Set only after the delete: while that runs, url() and the other getters still go through
    // m_web.
    m_web = nullptr;
    CEngineProfile::PageDestroyed();
}

QWebEnginePage *CEnginePage::webPage() const
{
    return m_web;
}

// The dynamic_cast lets only pages made by this class through, so a foreign page or nullptr gives
// nullptr. WebPage has no Q_OBJECT macro, so qobject_cast cannot be used for that step; the parent
// it then looks at is the owner given in the constructor.
CEnginePage *CEnginePage::Of(const QWebEnginePage *page)
{
    return page && dynamic_cast<const WebPage *>(page) ? qobject_cast<CEnginePage *>(page->parent()) : nullptr;
}

// Only records the loss and announces it. The reload is left to whoever calls
// ReloadIfRendererGone(), so a renderer shared by many windows does not make them all load at
// once.
void CEnginePage::onRendererTerminated(bool abnormal, int exitCode)
{
    if (!abnormal)
        return;
    qCWarning(lcEngine) << "render process ended abnormally, exit code" << exitCode;
    // Windows of one site share a renderer: all of them are blank now.
    m_rendererGone = true;
    // Sent after the flag is set, so a receiver that calls ReloadIfRendererGone() straight away
    // finds it.
    Q_EMIT rendererGone();
}

bool CEnginePage::ReloadIfRendererGone()
{
    // Once until a page loads again: a page that ends its renderer every
    // time is not loaded over and over.
    if (!m_rendererGone || !m_mayReloadGoneRenderer)
        return false;
    // Both flags go down together. If the renderer ends again before a load succeeds,
    // m_rendererGone is set once more but m_mayReloadGoneRenderer is still false, and the next
    // call returns false without loading.
    m_rendererGone = false;
    m_mayReloadGoneRenderer = false;
    m_web->triggerAction(QWebEnginePage::Reload);
    return true;
}

// A refusal names the first-party address but no page, so it is matched by origin: two windows
// showing the same origin both take it up.
void CEnginePage::onCookieRefused(const QUrl &firstPartyUrl, const QUrl &origin)
{
    if (firstPartyUrl.host().isEmpty())
        return;
    // Before the new page commits, its address is the requested one.
    if (!sameOrigin(firstPartyUrl, url()) && !(m_busy && sameOrigin(firstPartyUrl, m_web->requestedUrl())))
        return;
    // The site is listed before the flag changes, so receivers of privacyImpactedStateChange
    // already find it. An origin without a host sets the flag but adds no site, and a site refused
    // repeatedly is listed once.
    const QString site = origin.host();
    if (!site.isEmpty() && !m_refusedCookieSites.contains(site))
        m_refusedCookieSites.append(site);
    setPrivacyImpacted(true);
}

// Signals changes only: a second refusal on the same page adds its site to the list but sends no
// further signal.
void CEnginePage::setPrivacyImpacted(bool impacted)
{
    if (m_privacyImpacted == impacted)
        return;
    m_privacyImpacted = impacted;
    Q_EMIT privacyImpactedStateChange(impacted);
}

// From here on navigations the engine asks about are refused, new windows are not opened and
// script errors are dropped; the signals of this class still go out.
void CEnginePage::DetachClient()
{
    m_client = nullptr;
}

// Each call replaces the whole set: a kind left out of kinds is allowed again, and 0 blocks
// nothing.
void CEnginePage::SetBlockedResources(quint32 kinds)
{
    using Info = QWebEngineUrlRequestInfo;
    // Resource type n becomes bit n: images (4) and favicons (12) give 0x10 | 0x1000 = 0x1010.
    // Only types below 64 fit, so ResourceTypeUnknown (255) must not be passed in.
    const auto bit = [](Info::ResourceType type) { return quint64(1) << int(type); };
    quint64 mask = 0;
    if (kinds & ImageResources)
        mask |= bit(Info::ResourceTypeImage) | bit(Info::ResourceTypeFavicon);
    if (kinds & ScriptResources) {
        // Workers of all three kinds are fetched as types of their own, so blocking
        // ResourceTypeScript alone would let their code through.
        mask |= bit(Info::ResourceTypeScript) | bit(Info::ResourceTypeWorker)
            | bit(Info::ResourceTypeSharedWorker) | bit(Info::ResourceTypeServiceWorker);
    }
    if (kinds & MediaResources)
        mask |= bit(Info::ResourceTypeMedia);
    if (kinds & PluginResources)
        mask |= bit(Info::ResourceTypeObject) | bit(Info::ResourceTypePluginResource);
    m_interceptor->settings().setBlockedResourceTypes(mask);
    UpdateRequestInterception();
}

void CEnginePage::SetPendingNavigationHeaders(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    m_interceptor->settings().setPendingNavigationHeaders(url, headers);
    UpdateRequestInterception();
}

// Reads the settings as they are now, so it has to run after a change to them, not before. Without
// need the engine page gets no interceptor, which spares its requests the detour.
void CEnginePage::UpdateRequestInterception()
{
    m_web->setUrlRequestInterceptor(m_interceptor->settings().needsInterception() ? m_interceptor : nullptr);
}

QWebEngineScript CEnginePage::ExternalObjectScript()
{
    QWebEngineScript external;
    external.setName(u"bw-window-external"_s);
    // At document creation the methods are in place before the page's own scripts run and may call
    // them.
    external.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The page's scripts must see these methods, hence their world; the scripts of
    // SetDocumentScript() go into a separate one.
    external.setWorldId(QWebEngineScript::MainWorld);
    external.setRunsOnSubFrames(true);
    external.setSourceCode(externalScriptSource());
    return external;
}

// Whoever changes settings through this reference should call UpdateRequestInterception()
// afterwards, as the setters here do, so that the interceptor is put on or taken off to match.
CEngineRequestSettings &CEnginePage::requestSettings()
{
    return m_interceptor->settings();
}

// headers holds one "Name: value" pair per line, ended by LF or CRLF. Non-empty postData makes the
// request a POST; empty data means GET, so a POST without a body cannot be asked for.
void CEnginePage::Navigate(const QUrl &url, const std::optional<QString> &headers, const QByteArray &postData)
{
    if (isScriptAddress(url)) {
        // A script address runs in the page shown now, as typed into the
        // address bar.
        const QString source = QUrl::fromPercentEncoding(url.toString(QUrl::FullyEncoded).mid(11).toUtf8());
        // The source is what follows the 11 characters of "javascript:", with percent escapes
        // decoded: javascript:f(%221%22) runs f("1"). The main world gives it the page's own
        // variables. Headers and post data are ignored for such an address.
        m_web->runJavaScript(source, QWebEngineScript::MainWorld);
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
            // Skips lines with no colon or nothing before it. Only the first colon divides, so a
            // value may contain more of them, as an address with a port does.
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLatin1();
            const QByteArray value = line.mid(colon + 1).trimmed().toUtf8();
            // A line such as " : x" passes the colon test, yet its name is empty once trimmed.
            if (name.isEmpty())
                continue;
            // Remembered so that the default form type further down does not replace the type the
            // caller gave.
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
    // Done before load(), because the interceptor must be on the page when the request starts, and
    // also with an empty list, so that headers meant for an earlier navigation do not stay
    // pending.
    SetPendingNavigationHeaders(url, navigationHeaders);
    m_web->load(request);
    StartupTrace::MarkOnce("first navigation");
}

void CEnginePage::GoBack(int steps)
{
    QWebEngineHistory *h = m_web->history();
    const int target = h->currentItemIndex() - steps;
    // A step too far is ignored, not shortened: from entry 3, two steps lead to entry 1, while
    // five would give -2 and do nothing. Zero or negative steps are refused, as they would stay
    // put or go forward.
    if (steps < 1 || target < 0)
        return;
    h->goToItem(h->itemAt(target));
}

void CEnginePage::GoForward(int steps)
{
    QWebEngineHistory *h = m_web->history();
    const int target = h->currentItemIndex() + steps;
    // With 5 entries and entry 3 current, one step reaches entry 4; two give 5, which is past the
    // end, and nothing happens.
    if (steps < 1 || target >= h->count())
        return;
    h->goToItem(h->itemAt(target));
}

void CEnginePage::StopLoading()
{
    m_web->triggerAction(QWebEnginePage::Stop);
}

void CEnginePage::Refresh()
{
    m_web->triggerAction(QWebEnginePage::Reload);
}

void CEnginePage::RefreshCompletely()
{
    m_web->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

bool CEnginePage::CanGoBack() const
{
    return m_web->history()->canGoBack();
}

bool CEnginePage::CanGoForward() const
{
    return m_web->history()->canGoForward();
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

// Both directions list the nearest entry first: with entry 3 current, back gives 2, 1, 0. As long
// as no invalid entry was skipped, item 0 belongs to one step of GoBack() or GoForward(), item 1
// to two.
QList<QPair<QString, QString>> CEnginePage::HistoryEntries(bool back) const
{
    QList<QPair<QString, QString>> result;
    const QWebEngineHistory *h = m_web->history();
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

// The key under which SetDocumentScript() finds the script again to replace or remove it.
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

// Works on two levels: the stored script covers documents created later, the direct run the one
// shown now. The script adds its submit listener once per document; running it again only turns
// the switch variable back on, and switching off clears that variable while the listener stays. A
// submit button's own formmethod and formtarget win over the form's, so the listener checks the
// one and redirects the other too.
void CEnginePage::SetGetFormsInNewWindow(bool on)
{
    SetDocumentScript(GetFormsScriptName.toString(), on ? GetFormsScriptSource.toString() : QString());
    // The document shown now (its frames get the script with their next load).
    RunScript(on ? GetFormsScriptSource.toString() : u"window.__bwGetFormsInNewWindow = false;"_s);
}

// At most one script is kept per name, and an empty source just removes it. The document already
// shown is not touched; RunScript() is there for that.
void CEnginePage::SetDocumentScript(const QString &name, const QString &source)
{
    QWebEngineScriptCollection &collection = m_web->scripts();
    // find() returns a list of its own, so removing from the collection inside the loop does not
    // disturb the iteration.
    for (const QWebEngineScript &old : collection.find(name))
        collection.remove(old);
    if (source.isEmpty())
        return;
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The same world RunScript() uses, so a variable set by one is seen by the other;
    // SetGetFormsInNewWindow() depends on this for its switch.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(source);
    collection.insert(script);
}

// Returns at once; the result comes later through done, possibly while this object is being
// destroyed, so done must not count on a client or a shown page.
void CEnginePage::RunScript(const QString &source, const std::function<void(const QVariant &)> &done)
{
    if (done)
        m_web->runJavaScript(source, QWebEngineScript::ApplicationWorld, done);
    else
        m_web->runJavaScript(source, QWebEngineScript::ApplicationWorld);
}

QUrl CEnginePage::url() const
{
    return m_web->url();
}

QString CEnginePage::title() const
{
    return m_web->title();
}

void CEnginePage::SetAudioMuted(bool muted)
{
    m_web->setAudioMuted(muted);
}

EngineContentSwitches CEnginePage::contentSwitches() const
{
    const QWebEngineSettings *settings = m_web->settings();
    // The values go in by position, in the order scripts, images, plugins.
    return {settings->testAttribute(QWebEngineSettings::JavascriptEnabled),
            settings->testAttribute(QWebEngineSettings::AutoLoadImages),
            settings->testAttribute(QWebEngineSettings::PluginsEnabled)};
}

void CEnginePage::SetContentSwitches(const EngineContentSwitches &switches)
{
    QWebEngineSettings *settings = m_web->settings();
    // Writes only a value that differs. An attribute never set on the page keeps following the
    // profile's settings, and writing the same value would tie it to the page.
    const auto apply = [settings](QWebEngineSettings::WebAttribute attribute, bool on) {
        if (settings->testAttribute(attribute) != on)
            settings->setAttribute(attribute, on);
    };
    apply(QWebEngineSettings::JavascriptEnabled, switches.scripts);
    apply(QWebEngineSettings::AutoLoadImages, switches.images);
    apply(QWebEngineSettings::PluginsEnabled, switches.plugins);
}

int CEnginePage::defaultFontSize() const
{
    return m_web->settings()->fontSize(QWebEngineSettings::DefaultFontSize);
}

int CEnginePage::defaultFixedFontSize() const
{
    return m_web->settings()->fontSize(QWebEngineSettings::DefaultFixedFontSize);
}

void CEnginePage::SetDefaultFontSizes(int proportional, int fixed)
{
    QWebEngineSettings *settings = m_web->settings();
    settings->setFontSize(QWebEngineSettings::DefaultFontSize, proportional);
    settings->setFontSize(QWebEngineSettings::DefaultFixedFontSize, fixed);
}

namespace {

QWebEnginePage::WebAction webAction(EngineEditAction action)
{
    switch (action) {
    case EngineEditAction::Undo: return QWebEnginePage::Undo;
    case EngineEditAction::Cut: return QWebEnginePage::Cut;
    case EngineEditAction::Copy: return QWebEnginePage::Copy;
    case EngineEditAction::Paste: return QWebEnginePage::Paste;
    case EngineEditAction::SelectAll: break;
    }
    // SelectAll leaves the switch to end here, so the function returns a valid action for any
    // value.
    return QWebEnginePage::SelectAll;
}

} // namespace

void CEnginePage::TriggerEditAction(EngineEditAction action)
{
    m_web->triggerAction(webAction(action));
}

bool CEnginePage::IsEditActionEnabled(EngineEditAction action) const
{
    const QAction *engineAction = m_web->action(webAction(action));
    return engineAction && engineAction->isEnabled();
}

// The engine turns the save into a download that is accepted already, so it also shows up among
// the profile's download requests.
void CEnginePage::Save(const QString &path, EngineSaveFormat format)
{
    m_web->save(path, format == EngineSaveFormat::SingleFile ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                                             : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

// Only starts a request: the download comes back through the profile and is dropped unless
// accepted there.
void CEnginePage::Download(const QUrl &url)
{
    m_web->download(url);
}

// The data arrives later through done; an empty array means that printing failed.
void CEnginePage::PrintToPdf(const std::function<void(const QByteArray &)> &done, const QPageLayout &layout)
{
    m_web->printToPdf(done, layout);
}

bool CEnginePage::HasShownPage() const
{
    const QWebEngineHistory *h = m_web->history();
    for (int i = 0; i < h->count(); ++i) {
        const QWebEngineHistoryItem item = h->itemAt(i);
        const QUrl url = item.url();
        // The whole history counts, entries ahead of the current one included. Only the exact
        // about:blank is passed over; the same address with a fragment counts as a page.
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

// Gives nullptr for a download without a page as well as for one whose page is not the program's.
CEnginePage *CEnginePage::OfDownload(const QWebEngineDownloadRequest *download)
{
    return download ? Of(download->page()) : nullptr;
}

// Builds a history around the current entry, which keeps its engine state. Each text is "title,
// tab, address" or an address alone; empty texts are skipped. With one entry C at index 0, back
// {B1, B2} and forward {F1}, the result is B2, B1, C, F1 with index 2.
bool CEnginePage::RecreateHistory(const QStringList &back, const QStringList &forward)
{
    QByteArray bytes;
    {
        // The inner block closes the writing stream before bytes is read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << *m_web->history();
    }
    std::optional<EngineHistoryStream> stream = EngineHistoryStream::read(bytes);
    if (!stream || stream->entries.isEmpty()) {
        qCWarning(lcEngine) << "history of" << url() << "could not be read";
        return false;
    }
    // The first tab divides title from address; without one the whole text is the address and the
    // title stays empty.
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
    // forward is nearest first too, so appending keeps its order, and the current index does not
    // move.
    for (const QString &text : forward) {
        if (!text.isEmpty())
            stream->entries.append(madeUp(text));
    }
    QDataStream in(stream->write());
    in >> *m_web->history();
    // WORKAROUND: reading a history gives the page a new engine side, which
    // may not carry the page's request interceptor over; set it again.
    UpdateRequestInterception();
    Q_EMIT commandStateChange();
    return in.status() == QDataStream::Ok;
}

// Held to 25 to 500 percent, the range of factors the engine takes (0.25 to 5.0): 125 gives 1.25,
// and 10 gives 0.25.
void CEnginePage::SetZoomPercent(int percent)
{
    m_web->setZoomFactor(qBound(25, percent, 500) / 100.0);
}

// Without a client nobody can agree to a navigation, so it is refused.
bool CEnginePage::acceptNavigationRequest(const QUrl &url, EngineNavigationKind kind, bool isMainFrame)
{
    if (!m_client)
        return false;
    return m_client->BeforeNavigate2(url, kind, isMainFrame);
}

// The order of the checks matters: marked messages return early, whatever their level, so they are
// never reported as script errors.
void CEnginePage::javaScriptConsoleMessage(bool isError, const QString &message, int lineNumber,
                                           const QString &sourceID)
{
    if (message.startsWith(HostMessagePrefix)) {
        Q_EMIT hostScriptMessage(message);
        return;
    }
    if (message.startsWith(kExternalMarker)) {
        // Text that is not JSON, or not an array, ends up as an empty array here and fails the
        // size check below.
        const QJsonArray args = QJsonDocument::fromJson(message.mid(kExternalMarker.size()).toUtf8()).array();
        if (args.size() == 2 && args.at(0).isString()) {
            const QString address = args.at(0).toString();
            // A null title, sent when the page gave none, is replaced by the address.
            const QString title = args.at(1).isString() ? args.at(1).toString() : address;
            Q_EMIT addFavoriteRequested(address, title);
        }
        // Malformed bridge messages stop here as well and go no further.
        return;
    }
    // Uncaught exceptions are the engine's script errors; other error-level
    // messages are the page's own console output.
    if (isError && message.startsWith(u"Uncaught"_s) && m_client)
        m_client->ScriptError(message, lineNumber, sourceID);
}

// Asks in two steps: NewWindow3() whether a window may open, then NewWindow2() for the page to
// fill. Returning before acceptAsNewWindow() leaves the request unanswered, and no window opens.
void CEnginePage::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    if (!m_client)
        return;
    const QUrl url = request.requestedUrl();
    qCDebug(lcEngine) << "new window for" << url << "user initiated" << request.isUserInitiated();
    if (!m_client->NewWindow3(url, request.isUserInitiated()))
        return;
    // Checked again because the client's code in NewWindow3() may have called DetachClient().
    CEnginePage *page = m_client ? m_client->NewWindow2(url) : nullptr;
    if (!page)
        return;
    page->m_web->acceptAsNewWindow(request);
    // The engine runs a script address in the new window without asking it
    // first; let the new window see it as its first navigation.
    // WORKAROUND: Qt WebEngine 6.4 hands the address of window.open over as
    // "about:blank#blocked" when it is a script address (the renderer keeps
    // it); that placeholder stands for the script address here. Can go when
    // the new-window request carries the address the page gave.
    const bool scriptAddress = isScriptAddress(url) || url == QUrl(u"about:blank#blocked"_s);
    // Only a notice: the answer is not used, since the engine runs the script either way. For the
    // placeholder the script text is unknown, so a bare "javascript:" is passed.
    if (scriptAddress && page->m_client)
        page->m_client->BeforeNavigate2(isScriptAddress(url) ? url : QUrl(u"javascript:"_s),
                                        EngineNavigationKind::Other, true);
}

void CEnginePage::onCertificateError(const QWebEngineCertificateError &error)
{
    qCInfo(lcEngine) << "certificate error" << error.type() << "for" << error.url();
    // rejectCertificate() is not const, hence the copy; it shares its state with the original, so
    // the refusal reaches the engine. The client is not asked, so no certificate error can be
    // overridden.
    QWebEngineCertificateError refused = error;
    refused.rejectCertificate();
}
