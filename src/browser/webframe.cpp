#include "webframe.h"

#include "browsersettings.h"
#include "comsystem.h"
#include "enginerenderimage.h"
#include "stringtable.h"
#include "urlutil.h"
#include "webframehost.h"
#include "webview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDisplayingText = 61001; // "表示中..."

} // namespace

CWebFrame::CWebFrame(CWebFrameHost *host, int openedByPage, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_view = new CWebView(this, openedByPage);
    setWidget(m_view);
    int width = 0;
    int height = 0;
    if (CComSystem::Current().GetChildSize(width, height) && width > 0 && height > 0)
        resize(width, height);
    connect(this, &QMdiSubWindow::windowStateChanged, this, &CWebFrame::onWindowStateChanged);

    m_iconIndex = 0;
    if (m_host)
        setWindowIcon(m_host->ImageListIcon(0));
    // The caption is set when the window is first shown: before, the base
    // class would measure it again at each step of being put in the area.
    const QString title = LoadString(kDisplayingText);
    m_initialTitle = title;
    if (m_host)
        m_host->RegisterWindow(this, title, openedByPage);
}

CWebFrame::~CWebFrame()
{
    // The base class still reports a state change while it goes.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, &CWebFrame::onWindowStateChanged);
    // A run number still set at this point is reported before the frame unregisters. The view is a
    // child widget, deleted only by the base class destructor, so it can still be read.
    if (m_host && m_view->runNumber() != 0)
        m_host->RunCompleted(this, m_view->runNumber());
    unregister();
}

void CWebFrame::DetachHost()
{
    m_host = nullptr;
}

void CWebFrame::unregister()
{
    // Reached from both closeEvent and the destructor; the flag keeps the host from being told
    // twice.
    if (m_unregistered || !m_host)
        return;
    m_unregistered = true;
    m_host->UnregisterWindow(this);
}

void CWebFrame::Navigate(const QString &address, const std::optional<QString> &headers, const QByteArray &postData)
{
    m_view->enginePage()->Navigate(UrlFromAddress(address), headers, postData);
}

void CWebFrame::GoBack(int steps)
{
    m_view->enginePage()->GoBack(steps);
}

void CWebFrame::GoForward(int steps)
{
    m_view->enginePage()->GoForward(steps);
}

void CWebFrame::GoHome()
{
    Navigate(BrowserSettings::HomePage());
}

void CWebFrame::Stop()
{
    m_view->enginePage()->StopLoading();
}

void CWebFrame::Reload()
{
    m_view->ClearBlockedContent();
    m_view->enginePage()->Refresh();
}

void CWebFrame::ReloadCompletely()
{
    m_view->enginePage()->RefreshCompletely();
}

bool CWebFrame::CanGoBack() const
{
    return m_view->browserState() & CWebView::CanGoBackState;
}

bool CWebFrame::CanGoForward() const
{
    return m_view->browserState() & CWebView::CanGoForwardState;
}

CPageFinder *CWebFrame::finder() const
{
    return m_view->finder();
}

bool CWebFrame::IsBusy() const
{
    return m_view->enginePage()->IsBusy();
}

QString CWebFrame::GetLocationUrl() const
{
    return m_view->enginePage()->LocationUrl();
}

QString CWebFrame::GetLocationName() const
{
    return m_view->enginePage()->LocationName();
}

QString CWebFrame::GetDocumentTitle() const
{
    const QString title = m_view->enginePage()->title();
    return title.isEmpty() ? GetLocationName() : title;
}

QStringList CWebFrame::GetHistory(HistoryDirection direction) const
{
    QStringList list;
    const auto entries = m_view->enginePage()->HistoryEntries(direction == HistoryDirection::Back);
    for (const auto &entry : entries)
        list.append(entry.first + u'\t' + entry.second);
    return list;
}

int CWebFrame::FillHistoryMenu(HistoryDirection direction, QMenu *menu, int firstId) const
{
    const auto entries = m_view->enginePage()->HistoryEntries(direction == HistoryDirection::Back);
    // The id counts the steps to the entry, so an entry is never skipped;
    // a page without a title shows its address.
    const int count = int(qMin<qsizetype>(entries.size(), HistoryMenuMax));
    for (int step = 0; step < count; ++step) {
        const auto &[title, address] = entries.at(step);
        QAction *action = menu->addAction(title.isEmpty() ? address : title);
        action->setData(firstId + step);
    }
    return count;
}

void CWebFrame::SetPendingHistory(const QStringList &back, const QStringList &forward)
{
    m_view->SetPendingHistory(back, forward);
}

bool CWebFrame::IsPageLocked() const
{
    return m_view->pageLock();
}

void CWebFrame::SetPageLock(bool locked)
{
    m_view->SetPageLock(locked);
}

int CWebFrame::GetReloadInterval() const
{
    return m_view->reloadInterval();
}

void CWebFrame::SetReloadInterval(int seconds)
{
    m_view->SetReloadInterval(seconds);
}

void CWebFrame::ReloadAndRestartTimer()
{
    m_view->ReloadAndRestartTimer();
}

qint32 CWebFrame::GetRunNumber() const
{
    return m_view->runNumber();
}

void CWebFrame::SetRunNumber(qint32 runNumber)
{
    m_view->SetRunNumber(runNumber);
}

int CWebFrame::GetOpenedByPage() const
{
    return m_view->openedByPage();
}

int CWebFrame::GetProgressIcon() const
{
    return m_view->progressIcon();
}

int CWebFrame::GetZoom() const
{
    return m_view->zoom();
}

void CWebFrame::SetZoom(int percent)
{
    m_view->SetZoom(percent);
}

bool CWebFrame::ArePopupsAllowed() const
{
    return m_view->popupsAllowed();
}

void CWebFrame::SetPopupsAllowed(bool allowed)
{
    m_view->SetPopupsAllowed(allowed);
}

quint32 CWebFrame::GetBlockedContent() const
{
    return m_view->blockedContent().bits();
}

WindowSecurity CWebFrame::GetSecurity() const
{
    return m_view->security();
}

bool CWebFrame::ApplySecurity(const WindowSecurity &security)
{
    if (!SecurityNeedsApply(m_view->security(), security))
        return false;
    m_view->SetSecurity(security, true);
    return true;
}

void CWebFrame::SetSecurity(const WindowSecurity &security, bool reload)
{
    m_view->SetSecurity(security, reload);
}

QStringList CWebFrame::GetRefusedCookieSites() const
{
    return m_view->enginePage()->RefusedCookieSites();
}

quint32 CWebFrame::GetBrowserState() const
{
    return m_view->browserState();
}

void CWebFrame::FocusPage()
{
    // Without this check a window in the background could pull the keyboard focus away from the
    // active one.
    if (!m_view->active() || !window()->isActiveWindow())
        return;
    m_view->setFocus(Qt::OtherFocusReason);
}

void CWebFrame::SetFrameIconForAddress(const QString &address)
{
    if (!m_host)
        return;
    const int index = m_host->SiteIconIndex(address);
    // The same index means the same icon is already set, so the window is not given it again.
    if (index == m_iconIndex)
        return;
    m_iconIndex = index;
    setWindowIcon(m_host->ImageListIcon(index));
}

void CWebFrame::ClosedByPage()
{
    if (!m_host || m_closing)
        return;
    // A locked window stays open, and so does its page: the engine does not
    // drop the page on window.close(), so nothing is lost by refusing.
    if (m_view->pageLock() && !BrowserSettings::IsOption(OptionWindow, WindowOption::CloseLockedAllowed))
        return;
    if (!m_alreadyRecorded) {
        m_alreadyRecorded = true;
        m_host->RecordClosedPage(this);
    }
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CWebFrame::closeEvent(QCloseEvent *event)
{
    if (!m_host
        || (m_view->pageLock() && !BrowserSettings::IsOption(OptionWindow, WindowOption::CloseLockedAllowed))) {
        event->ignore();
        return;
    }
    m_closing = true;
    if (!m_alreadyRecorded) {
        m_alreadyRecorded = true;
        m_host->RecordClosedPage(this);
    }
    if (mdiArea() && mdiArea()->activeSubWindow() == this)
        m_host->PrepareActivationAfterClose(this);
    setWindowIcon(QIcon());
    m_view->StopForClose();
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted()) {
        // The base refused (it never does for a plain widget); keep working.
        m_closing = false;
        return;
    }
    unregister();
}

void CWebFrame::showEvent(QShowEvent *event)
{
    QMdiSubWindow::showEvent(event);
    // After the base class: it measures the caption for its title bar when
    // shown, and a caption set before would be measured twice.
    const QString initial = std::exchange(m_initialTitle, QString());
    if (!initial.isNull() && windowTitle().isEmpty())
        setWindowTitle(initial);
}

bool CWebFrame::event(QEvent *event)
{
    // A covered window's caption is seen nowhere (its title bar is hidden,
    // and the main window names the active page): the base class's caption
    // handling, which measures and cuts it for the title bar, waits until
    // the window is uncovered. Every page's title changes as it loads.
    if (event->type() == QEvent::WindowTitleChange && m_covered && isMaximized()) {
        // windowTitle() already holds the new text; only the title bar's work is put off. The flag
        // makes ApplyPendingCaption catch up later.
        m_captionPending = true;
        return QWidget::event(event);
    }
    return QMdiSubWindow::event(event);
}

void CWebFrame::ApplyPendingCaption()
{
    // However many titles went by while the window was covered, one replay is enough, because the
    // base class reads the current title.
    if (!std::exchange(m_captionPending, false))
        return;
    QEvent change(QEvent::WindowTitleChange);
    QMdiSubWindow::event(&change);
}

void CWebFrame::SetCovered(bool covered)
{
    // Stored even when the view is left alone below, since event() relies on it. It must also be
    // cleared before the caption is replayed.
    m_covered = covered;
    if (!covered)
        ApplyPendingCaption();
    // A minimised window's page is the base class's to show and hide.
    if (isMinimized() || m_closing)
        return;
    // isHidden() tells whether the view itself was hidden, not whether a parent is invisible. When
    // it already matches, the render image is neither released nor recreated again.
    if (m_view->isHidden() == covered)
        return;
    if (covered) {
        m_view->hide();
        EngineRenderImage::Release(m_view);
    } else {
        m_view->show();
        EngineRenderImage::Recreate(m_view);
    }
}

void CWebFrame::onWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    if (!(newState & Qt::WindowMaximized))
        ApplyPendingCaption(); // its title bar shows again
    // The signal also reports changes of size state. Going from maximised and active to just
    // active leaves the active bit as it was, so only the caption is brought up to date and the
    // rest is skipped.
    const bool wasActive = oldState & Qt::WindowActive;
    const bool isActive = newState & Qt::WindowActive;
    if (wasActive == isActive || m_closing)
        return;
    m_view->SetActive(isActive);
    if (isActive) {
        // The saved widget may have been deleted, which empties the QPointer, or moved out of this
        // window; the page then gets the focus.
        if (m_savedFocus && isAncestorOf(m_savedFocus))
            m_savedFocus->setFocus(Qt::OtherFocusReason);
        else
            FocusPage();
        if (m_host) {
            m_host->WindowActivated(this);
            m_host->SetAddressBarText(m_view->location());
        }
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    // Focus outside this window is not remembered, so the next activation goes to the page.
    m_savedFocus = focus && isAncestorOf(focus) ? focus : nullptr;
    if (m_sendBackOnDeactivation) {
        // Good for one deactivation; it has to be requested again for the next.
        m_sendBackOnDeactivation = false;
        lower();
    }
}
