#include "webview.h"

#include "autoreloadtimer.h"
#include "browsersettings.h"
#include "comsystem.h"
#include "securitysettings.h"
#include "enginerequestsettings.h"
#include "historyrecorder.h"
#include "optionbits.h"
#include "pagedrophandler.h"
#include "pagefind.h"
#include "pagefinder.h"
#include "pagekeyrouter.h"
#include "pagemousehandler.h"
#include "pagecontrols.h"
#include "stringtable.h"
#include "webframe.h"
#include "webframehost.h"
#include "zoomcontrol.h"

#include <QMetaObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr int kScriptErrorText = 61002;

bool isBlankLocation(const QString &location)
{
    return location.isEmpty() || location == u"about:blank"_s;
}

// The progress icon for a load progress in percent (the engine's maximum
// is 100): 7..10 by quarters, 11 when complete, 0 for none.
int progressIconFor(int percent)
{
    if (percent < 0)
        return 0;
    const double f = percent / 100.0;
    if (f < 0.25)
        return 7;
    if (f < 0.5)
        return 8;
    if (f < 0.75)
        return 9;
    if (f < 1.0)
        return 10;
    return 11;
}

} // namespace

CWebView::CWebView(CWebFrame *frame, int openedByPage)
    : CEngineView(frame)
    , m_frame(frame)
    , m_page(new CEnginePage(this, this))
    , m_blocker(new CContentBlocker(m_page, this))
    , m_openedByPage(openedByPage)
    , m_reloadTimer(new AutoReloadTimer(this, ReloadTimerUnit()))
{
    SetPage(m_page);
    m_mouse = new CPageMouseHandler(this, frame);
    m_keys = new CPageKeyRouter(frame, this);
    m_keys->Attach(m_mouse->renderWidget());
    connect(m_mouse, &CPageMouseHandler::renderWidgetChanged, m_keys, &CPageKeyRouter::Attach);
    m_drops = new CPageDropHandler(frame, this);
    m_drops->Attach(m_mouse->renderWidget());
    connect(m_mouse, &CPageMouseHandler::renderWidgetChanged, m_drops, &CPageDropHandler::Attach);
    // Every window starts with the new-window switches; a pop-up's opener
    // may give it its own right after (NewWindow2).
    m_blocker->SetSecurity(SecuritySettings::ForNewWindow());
    connect(m_reloadTimer, &AutoReloadTimer::reloadRequested, this, [this] { m_frame->Reload(); });
    connect(m_reloadTimer, &AutoReloadTimer::intervalChanged, this, &CWebView::SendItemUpdate);
    connect(m_page, &CEnginePage::downloadBegin, this, &CWebView::onDownloadBegin);
    connect(m_page, &CEnginePage::progressChange, this, &CWebView::onProgressChange);
    connect(m_page, &CEnginePage::documentComplete, this, &CWebView::onDocumentComplete);
    connect(m_page, &CEnginePage::titleChange, this, &CWebView::onTitleChange);
    connect(m_page, &CEnginePage::statusTextChange, this, &CWebView::onStatusTextChange);
    connect(m_page, &CEnginePage::commandStateChange, this, &CWebView::onCommandStateChange);
    connect(m_page, &CEnginePage::navigateError, this, [this] { m_navigationError = true; });
    connect(m_page, &CEnginePage::privacyImpactedStateChange, this, &CWebView::onPrivacyImpactedStateChange);
    // A window whose renderer ended loads its page again when it is seen:
    // at once when it shows, otherwise when it is shown next.
    connect(m_page, &CEnginePage::rendererGone, this, &CWebView::ReloadGoneRendererLater);
    new CHistoryRecorder(m_page, [this](QObject *owner, std::function<void()> task) {
        if (CWebFrameHost *host = m_frame->host())
            host->DeferUntilPagesLoaded(owner, std::move(task));
    }, this);
    m_finder = new CPageFinder(m_page, [this](const QString &text) {
        if (!isClosing())
            m_frame->host()->SetStatusText(text);
    }, this);
    connect(m_finder->walker(), &CEngineDocumentWalker::frameDocumentComplete, this,
            &CWebView::onFrameDocumentComplete);
}

CWebView::~CWebView()
{
    m_page->DetachClient();
}

bool CWebView::isClosing() const
{
    return !m_frame->host() || m_frame->IsClosing();
}

void CWebView::ReloadGoneRendererLater()
{
    // Not from inside the engine's own signal or a show in progress; a
    // window not seen then waits for its showEvent.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isClosing() && isVisible())
                m_page->ReloadIfRendererGone();
        },
        Qt::QueuedConnection);
}

void CWebView::showEvent(QShowEvent *event)
{
    CEngineView::showEvent(event);
    if (m_page->IsRendererGone())
        ReloadGoneRendererLater();
}

void CWebView::SetActive(bool active)
{
    m_active = active;
    if (active)
        showStatus(m_lastStatus);
}

void CWebView::SetPageLock(bool locked)
{
    if (m_pageLock == locked)
        return;
    m_pageLock = locked;
    m_page->SetGetFormsInNewWindow(locked);
    SendItemUpdate();
}

int CWebView::reloadInterval() const
{
    return m_reloadTimer->interval();
}

void CWebView::SetReloadInterval(int seconds)
{
    m_reloadTimer->SetReloadInterval(seconds);
}

void CWebView::ReloadAndRestartTimer()
{
    m_reloadTimer->ReloadAndRestart();
}

void CWebView::SetZoom(int percent)
{
    m_zoom = ClampZoom(percent);
    // Applied even when the window's value is unchanged: a navigation to
    // another site may have given the engine its own zoom back.
    m_page->SetZoomPercent(m_zoom);
}

void CWebView::SetSecurity(const WindowSecurity &security, bool reload)
{
    m_blocker->SetSecurity(security);
    if (!reload)
        return;
    m_blocker->OnPageEvent(PageEvent::SwitchChangeReload);
    m_page->Refresh();
}

void CWebView::SetPendingHistory(const QStringList &back, const QStringList &forward)
{
    m_backHistory = back;
    m_forwardHistory = forward;
    m_historyPending = !back.isEmpty() || !forward.isEmpty();
}

void CWebView::SendItemUpdate()
{
    if (CWebFrameHost *host = m_frame->host()) {
        host->ItemChanged(m_frame, m_progressIcon == 0 ? m_location : QString(), m_progressIcon,
                          m_pageLock, reloadInterval());
    }
}

void CWebView::StopForClose()
{
    // The page must not play, run or ask anything more while the window goes.
    m_blocker->OnPageEvent(PageEvent::WindowClosed);
    m_blocker->SetSecurity({true, security().flags});
    disconnect(m_reloadTimer, nullptr, this, nullptr);
    m_reloadTimer->SetReloadInterval(0);
    m_page->DetachClient();
    m_page->StopLoading();
    m_page->SetAudioMuted(true);
    EngineContentSwitches switches = m_page->contentSwitches();
    switches.scripts = false;
    switches.plugins = false;
    m_page->SetContentSwitches(switches);
}

bool CWebView::BeforeNavigate2(const QUrl &url, EngineNavigationKind kind, bool isMainFrame)
{
    if (isClosing())
        return false;
    CWebFrameHost *host = m_frame->host();

    if (url.scheme().compare(u"javascript"_s, Qt::CaseInsensitive) == 0 && m_openedByPage) {
        // A pop-up whose first navigation is a script address closes itself.
        m_openedByPage = 0;
        QMetaObject::invokeMethod(m_frame, &QWidget::close, Qt::QueuedConnection);
        return false;
    }

    // A locked page shows what it shows: every navigation of it or of one of
    // its frames opens a new window instead. A frame's own first load (not a
    // click or a form inside it) is part of showing the page and goes on;
    // reloads and server redirects are not new navigations. A form sent
    // with GET has gone to a new window already (SetGetFormsInNewWindow);
    // one that comes here is a POST, whose body a new window could not be
    // given: it goes on in place, as the page asked.
    const bool frameShowsPage = isMainFrame ? !isBlankLocation(m_location)
                                            : kind == EngineNavigationKind::LinkClicked;
    if (m_pageLock && frameShowsPage && kind != EngineNavigationKind::Reload
        && kind != EngineNavigationKind::Redirect && kind != EngineNavigationKind::FormSubmitted) {
        OpenOptions options;
        options.address = url.toString();
        options.extraHeaders = u"Referer: "_s + m_location + u"\r\n"_s;
        options.activate = BrowserSettings::IsState(MainState::OpenActive);
        host->OpenPage(url.toString(), 0, &options, nullptr, nullptr);
        return false;
    }

    if (!m_navigating && isMainFrame) {
        m_navigating = true;
        m_blocker->OnPageEvent(PageEvent::TopLevelNavigationStarted);
        m_blocker->PrepareNavigation(url);
        m_frame->SetFrameIconForAddress(url.toString());
    }
    m_openedByPage = 0;
    if (m_active && m_location.isEmpty())
        host->SetAddressBarText(url.toString());
    return true;
}

bool CWebView::NewWindow3(const QUrl &url, bool userInitiated)
{
    Q_UNUSED(url);
    if (BrowserSettings::IsState(MainState::PopupBlocking) && !m_popupsAllowed && !userInitiated) {
        m_blocker->RecordPopupBlocked();
        return false;
    }
    return true;
}

CEnginePage *CWebView::NewWindow2(const QUrl &url)
{
    Q_UNUSED(url);
    if (isClosing())
        return nullptr;
    CWebFrame *opened = m_frame->host()->OpenPage(QString(), 1, nullptr, nullptr, nullptr);
    if (!opened)
        return nullptr;
    CWebView *view = opened->view();
    view->SetZoom(m_zoom);
    view->SetSecurity(SecuritySettings::ForPopup(security()), false);
    return view->enginePage();
}

void CWebView::ScriptError(const QString &message, int line, const QString &source)
{
    Q_UNUSED(message);
    Q_UNUSED(line);
    Q_UNUSED(source);
    // With script-error dialogs wanted the engine shows nothing of its own;
    // the notice is given only in the status bar form.
    if (isClosing() || BrowserSettings::IsOption(OptionMain, MainOption::ScriptErrorDialogs))
        return;
    m_statusOverride = LoadString(kScriptErrorText);
    m_statusOverrideOn = true;
    onStatusTextChange(QString());
}

void CWebView::WindowCloseRequested()
{
    if (!isClosing())
        m_frame->ClosedByPage();
}

void CWebView::DownloadAnswered()
{
    // A window opened for an address that turned out to be a file has
    // nothing to show: it goes once the download is on its way (or was
    // refused). A window that showed a page keeps it.
    if (isClosing() || m_page->HasShownPage())
        return;
    QMetaObject::invokeMethod(m_frame, &QWidget::close, Qt::QueuedConnection);
}

void CWebView::onDownloadBegin()
{
    m_statusOverrideOn = false;
}

void CWebView::setProgressIcon(int icon)
{
    if (icon == m_progressIcon)
        return;
    m_progressIcon = icon;
    SendItemUpdate();
}

void CWebView::onProgressChange(int percent)
{
    if (!m_navigating || isClosing())
        return;
    setProgressIcon(progressIconFor(percent));
}

void CWebView::onDocumentComplete(const QUrl &url, bool ok)
{
    if (isClosing())
        return;
    CWebFrameHost *host = m_frame->host();
    if (m_historyPending) {
        m_historyPending = false;
        const QStringList back = std::exchange(m_backHistory, {});
        const QStringList forward = std::exchange(m_forwardHistory, {});
        m_page->RecreateHistory(back, forward);
    }
    m_navigating = false;
    m_location = url.toString();
    // A refused certificate fails the load: only a page that came over
    // https counts as secure.
    if (ok && url.scheme() == u"https"_s)
        m_browserState |= SecureLockState;
    else
        m_browserState &= ~quint32(SecureLockState);
    if (m_active) {
        m_frame->FocusPage();
        host->SetAddressBarText(m_location);
    }
    m_frame->SetFrameIconForAddress(m_location);
    if (m_runNumber != 0) {
        const qint32 run = std::exchange(m_runNumber, 0);
        host->RunCompleted(m_frame, run);
    }
    m_progressIcon = 0;
    SendItemUpdate();
    // The frames that completed while the top document was loading are
    // marked with it, in one walk over the page (which also reaches frames
    // whose completion was never reported).
    if (ok && BrowserSettings::IsState(PageFind::AutoMarkState)) {
        const QString text = host->SearchBarText();
        if (!text.isEmpty())
            m_finder->MarkWordsInLoadedPage(text);
    }
    if (ok && !m_navigationError && !BrowserSettings::IsOption(0, MainOption::SiteIconsOff)) {
        host->DeferUntilPagesLoaded(this, [this, location = m_location] {
            // The window went on meanwhile: its next page asks for its own.
            if (isClosing() || m_page->IsBusy() || m_location != location)
                return;
            QPointer<CWebView> self(this);
            m_finder->FindIconLink([self, location](const QString &iconLink) {
                if (self && !self->isClosing())
                    Q_EMIT self->m_frame->pageIconDeclared(location, iconLink);
            });
        });
    }
    m_navigationError = false;
    // Every completed page shows the zoom last chosen by the user.
    SetZoom(DefaultZoom());
}

void CWebView::onFrameDocumentComplete(const QList<int> &frame)
{
    // While the top document loads, its completion marks the whole page.
    if (isClosing() || m_page->IsBusy() || !BrowserSettings::IsState(PageFind::AutoMarkState))
        return;
    const QString text = m_frame->host()->SearchBarText();
    if (!text.isEmpty())
        m_finder->MarkWordsInFrame(text, frame);
}

void CWebView::onTitleChange(const QString &title)
{
    if (m_titleFrozen || isClosing())
        return;
    CWebFrameHost *host = m_frame->host();
    m_frame->setWindowTitle(title);
    host->TitleChanged(m_frame, title);
    m_location = m_page->LocationUrl();
    if (m_active)
        host->SetAddressBarText(m_location);
}

void CWebView::onStatusTextChange(const QString &text)
{
    m_lastStatus = text;
    if (m_active)
        showStatus(text);
}

void CWebView::showStatus(const QString &text)
{
    if (isClosing())
        return;
    m_frame->host()->SetStatusText(m_statusOverrideOn && text.isEmpty() ? m_statusOverride : text);
}

void CWebView::UpdateBrowserState(quint32 mask, quint32 bits)
{
    const quint32 state = (m_browserState & ~mask) | (bits & mask);
    if (state == m_browserState)
        return;
    m_browserState = state;
    Q_EMIT m_frame->browserStateChanged();
}

void CWebView::onCommandStateChange()
{
    UpdateBrowserState(CanGoBackState | CanGoForwardState,
                       (m_page->CanGoBack() ? CanGoBackState : 0) | (m_page->CanGoForward() ? CanGoForwardState : 0));
}

void CWebView::onPrivacyImpactedStateChange(bool impacted)
{
    UpdateBrowserState(PrivacyImpactedState, impacted ? PrivacyImpactedState : 0);
}

void CWebView::ContextMenuRequested(const QPoint &globalPos)
{
    m_mouse->ContextMenuRequested(globalPos);
}
