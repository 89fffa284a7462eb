#include "windowmanager.h"

#include "afterloadingqueue.h"
#include "closedpagelist.h"
#include "comfavicon.h"
#include "comimagelist.h"
#include "comsystem.h"
#include "filenames.h"
#include "messagebox.h"
#include "openaddressrule.h"
#include "stringtable.h"
#include "urlutil.h"
#include "webframe.h"

#include <QMdiArea>
#include <QScopedValueRollback>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr int WindowMaximumText = 38025;
constexpr int WindowMaximumCaption = 38026;
constexpr quint32 MaximisedChildStyle = 2;

quint32 WindowOptionWord()
{
    return CComSystem::Current().GetOption(OptionWindow);
}

bool IsWindowOption(quint32 mask)
{
    return (WindowOptionWord() & mask) != 0;
}

// The stack holds the frames it was given; handing one back is safe.
CWebFrame *FrameOf(ZOrderStack::Key key)
{
    return static_cast<CWebFrame *>(const_cast<void *>(key));
}

QList<TravelLogItem> ToTravelLog(const QStringList &entries)
{
    QList<TravelLogItem> items;
    items.reserve(entries.size());
    for (const QString &entry : entries)
        items.append({ClosedPageTitle(entry), ClosedPageAddress(entry)});
    return items;
}
} // namespace

CWindowManager::CWindowManager(QMdiArea *mdiArea, QObject *parent)
    : QObject(parent), m_mdi(mdiArea)
    , m_afterLoading(new CAfterLoadingQueue(
              [this] { return std::any_of(m_windows.cbegin(), m_windows.cend(), [](CWebFrame *w) { return w->IsBusy(); }); },
              this))
{
    // The area's own choice after a close is the window active before, as
    // the platform's Z order would give; the other choices are made here.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // The area would restore the maximised window whenever another one is
    // activated, and its page would be laid out again at a stamp's size. As
    // in the platform's MDI, maximising here is for the whole area instead:
    // the windows stay maximised underneath (see onSubWindowActivated).
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CWindowManager::onSubWindowActivated);
}

CWindowManager::~CWindowManager()
{
    // Every window still in the area, including closing ones that are no
    // longer listed but report their end (RunCompleted) when deleted.
    for (CWebFrame *frame : m_mdi->findChildren<CWebFrame *>())
        frame->DetachHost();
}

CWebFrame *CWindowManager::AsFrame(QObject *window)
{
    // The list holds the frames registered here and nothing else.
    return static_cast<CWebFrame *>(window);
}

// --- Opening ----------------------------------------------------------------------

bool CWindowManager::AllowsAnotherWindow()
{
    const bool limitOn = IsWindowOption(WindowOption::LimitWindows);
    const int maximum = CComSystem::Current().GetWindowMax();
    switch (m_maximum.check(limitOn, WindowCount(), maximum)) {
    case WindowMaximumGuard::Verdict::RefusedWithMessage:
        SetStatusText(LoadString(WindowMaximumCaption));
        ShowWindowMaximumMessage();
        return false;
    case WindowMaximumGuard::Verdict::RefusedSilently:
        SetStatusText(LoadString(WindowMaximumCaption));
        return false;
    case WindowMaximumGuard::Verdict::Allowed:
        break;
    }
    return true;
}

CWebFrame *CWindowManager::OpenPage(const QString &address, int openedByPage, const OpenOptions *options,
                                    const QStringList *back, const QStringList *forward)
{
    if (!AllowsAnotherWindow())
        return nullptr;

    m_activateNext = options ? options->activate
                             : CComSystem::Current().IsState(MainState::OpenActive);
    m_openedByPage = openedByPage;
    CWebFrame *previous = ActiveWindow();

    // The frame registers itself while it is made (RegisterWindow). Made in
    // the area's viewport, it is not moved there a second time when added.
    auto *frame = new CWebFrame(this, openedByPage, m_mdi->viewport());
    if (!frame->view()) {
        delete frame;
        return nullptr;
    }
    // Its page is shown once the opening is done: of many windows opened in
    // one go (start pages, a folder of favorites) only the last one is ever
    // drawn, and the others are not shown to the engine only to be hidden.
    frame->SetCovered(true);
    if (m_opening.isEmpty())
        QMetaObject::invokeMethod(this, &CWindowManager::ShowOpenedPages, Qt::QueuedConnection);
    m_opening.append(frame);
    m_mdi->addSubWindow(frame);
    const bool maximised = CComSystem::Current().GetChildStyle() == MaximisedChildStyle;
    // The area shows a new window in the normal state first and activates it
    // there; maximising it again from that activation would do it twice.
    const QScopedValueRollback<CWebFrame *> maximising(m_maximising, maximised ? frame : nullptr);
    if (!m_activateNext && previous) {
        // Shown behind the active window, which keeps its activation.
        frame->setAttribute(Qt::WA_ShowWithoutActivating);
        if (maximised)
            frame->showMaximized();
        else
            frame->show();
        frame->setAttribute(Qt::WA_ShowWithoutActivating, false);
        if (m_mdi->activeSubWindow() != previous)
            m_mdi->setActiveSubWindow(previous);
        frame->lower();
        previous->raise();
    } else {
        if (maximised)
            frame->showMaximized();
        else
            frame->show();
        m_mdi->setActiveSubWindow(frame);
    }

    if (back || forward)
        frame->SetPendingHistory(back ? *back : QStringList(), forward ? *forward : QStringList());
    std::optional<QString> headers;
    if (options) {
        frame->SetRunNumber(options->runNumber);
        headers = options->extraHeaders;
    }
    if (!address.isEmpty())
        frame->Navigate(address, headers);
    return frame;
}

void CWindowManager::OpenAddress(const QString &address, quint32 flags)
{
    const bool noCompletion = CComSystem::Current().IsState(MainState::NoTypedCompletion);
    const OpenAddressDecision decision = DecideOpenAddress(address, flags, noCompletion);
    QString text = address;
    if (decision.complete)
        CompleteTypedAddress(text); // only the completion counts, not the answer
    CWebFrame *active = ActiveWindow();
    if (!active || decision.newWindow)
        OpenPage(text, 0, nullptr, nullptr, nullptr);
    else
        active->Navigate(text);
}

void CWindowManager::ShowWindowMaximumMessage()
{
    // One box at a time: a page opening windows in waves would stack a new
    // modal box over the unanswered one with each wave.
    if (m_maximumBox)
        return;
    Q_EMIT windowMaximumWarning();
    // Not modal for the event loop: the refused request returns at once.
    QMessageBox *box = CreateMessageBox(m_messageOwner, LoadString(WindowMaximumText),
                                        LoadString(WindowMaximumCaption), MB_ICONWARNING);
    box->setObjectName(u"WindowMaximumMessage"_s);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    m_maximumBox = box;
    box->open();
}

// --- The windows ------------------------------------------------------------------

QList<CWebFrame *> CWindowManager::Windows() const
{
    return m_windows;
}

QList<CWebFrame *> CWindowManager::OrderedWindows() const
{
    QList<CWebFrame *> windows;
    for (QObject *window : m_list.Windows())
        windows.append(AsFrame(window));
    return windows;
}

void CWindowManager::ForEachWindow(const std::function<void(CWebFrame &)> &operation) const
{
    // An operation may close windows (and change the order) at once, so the
    // windows are fixed before the first call.
    QList<QPointer<CWebFrame>> windows;
    for (CWebFrame *window : OrderedWindows())
        windows.append(window);
    for (const QPointer<CWebFrame> &window : std::as_const(windows)) {
        if (window && m_windows.contains(window.data()))
            operation(*window);
    }
}

void CWindowManager::CollectTitlesAndUrls(QStringList &titles, QStringList &addresses) const
{
    for (CWebFrame *window : OrderedWindows()) {
        titles.append(CleanFileName(window->GetDocumentTitle()));
        addresses.append(window->GetLocationUrl());
    }
}

CWebFrame *CWindowManager::ActiveWindow() const
{
    auto *frame = qobject_cast<CWebFrame *>(m_mdi->activeSubWindow());
    return frame && m_windows.contains(frame) ? frame : nullptr;
}

QString CWindowManager::ActivePageAddress() const
{
    CWebFrame *active = ActiveWindow();
    return active ? active->GetLocationUrl() : QString();
}

bool CWindowManager::ActivateWindow(CWebFrame *window)
{
    if (!window || !m_windows.contains(window))
        return false;
    if (window->isMinimized())
        window->showNormal();
    if (m_mdi->activeSubWindow() == window)
        return false;
    m_mdi->setActiveSubWindow(window);
    return true;
}

void CWindowManager::onSubWindowActivated(QMdiSubWindow *window)
{
    auto *frame = qobject_cast<CWebFrame *>(window);
    // Null while the application is inactive; the current window stays.
    if (!frame || !m_windows.contains(frame) || m_restoringArea)
        return;
    m_zorder.activated(frame);
    // A window being shown maximised is activated before it is maximised;
    // its state change decides then (onWindowStateChanged).
    if (frame == m_maximising)
        return;
    if (m_areaMaximised && !frame->isMaximized())
        frame->showMaximized();
    m_areaMaximised = frame->isMaximized();
    UpdateCoveredPages();
}

void CWindowManager::onWindowStateChanged(CWebFrame *frame, Qt::WindowStates before, Qt::WindowStates now)
{
    constexpr Qt::WindowStates shape = Qt::WindowMinimized | Qt::WindowMaximized;
    if ((before & shape) == (now & shape))
        return; // only the activation changed
    const bool wasMaximised = before & Qt::WindowMaximized;
    const bool isMaximised = now & Qt::WindowMaximized;
    // Only the current window's maximising decides for the area; any change
    // of a window's shape (a minimised one shown again) may uncover pages.
    if (!m_restoringArea && frame == m_mdi->currentSubWindow() && wasMaximised != isMaximised) {
        if (isMaximised)
            m_areaMaximised = true;
        else if (!(now & Qt::WindowMinimized))
            LeaveMaximisedArea(frame);
    }
    UpdateCoveredPages();
}

void CWindowManager::LeaveMaximisedArea(CWebFrame *restored)
{
    // The active window was restored: the whole area leaves the maximised
    // state, as the platform's MDI does.
    m_areaMaximised = false;
    // Restoring a window activates it; the user's window stays active.
    const QScopedValueRollback<bool> restoring(m_restoringArea, true);
    for (CWebFrame *other : std::as_const(m_windows)) {
        if (other != restored && other->isMaximized())
            other->showNormal();
    }
    m_mdi->setActiveSubWindow(restored);
}

void CWindowManager::UpdateCoveredPages()
{
    auto *current = qobject_cast<CWebFrame *>(m_mdi->currentSubWindow());
    const bool covering = current && current->isMaximized();
    for (CWebFrame *frame : std::as_const(m_windows)) {
        const bool covered = covering && frame != current;
        if (covered || !m_opening.contains(frame))
            frame->SetCovered(covered);
    }
}

void CWindowManager::ShowOpenedPages()
{
    m_opening.clear();
    UpdateCoveredPages();
    // The page could not take the focus while it was hidden.
    if (CWebFrame *active = ActiveWindow())
        active->FocusPage();
}

void CWindowManager::NextWindow()
{
    StepWindow(true);
}

void CWindowManager::PreviousWindow()
{
    StepWindow(false);
}

void CWindowManager::StepWindow(bool forward)
{
    CWebFrame *active = ActiveWindow();
    if (!active)
        return;
    CWebFrame *target = nullptr;
    if (IsWindowOption(WindowOption::CycleByActivation)) {
        m_zorder.activated(active);
        target = FrameOf(forward ? m_zorder.cycleNext() : m_zorder.cyclePrevious());
    } else {
        target = AsFrame(forward ? m_list.NextWindow(true) : m_list.PreviousWindow(true));
    }
    ActivateWindow(target);
}

bool CWindowManager::CanSendActiveToBack() const
{
    return ActiveWindow() && m_list.Count() >= 2;
}

void CWindowManager::SendActiveToBack()
{
    CWebFrame *active = ActiveWindow();
    if (!active || m_list.Count() < 2)
        return;
    active->SetSendBackOnDeactivation(true);
    m_zorder.activated(active);
    ActivateWindow(FrameOf(m_zorder.cycleNext()));
}

bool CWindowManager::MoveWindow(int from, int after)
{
    const int count = m_list.Count();
    if (from < 0 || from >= count || after < -1 || after >= count || after == from)
        return false;
    return m_list.Move(from, after) >= 0;
}

// --- Closing ----------------------------------------------------------------------

bool CWindowManager::IsCloseGroupAvailable(::CloseGroup group) const
{
    CWebFrame *active = ActiveWindow();
    return active && ::IsCloseGroupAvailable(group, m_list.Count(), m_list.IndexOf(active));
}

void CWindowManager::CloseGroup(::CloseGroup group)
{
    CWebFrame *active = ActiveWindow();
    if (!active || !IsCloseGroupAvailable(group))
        return;
    m_list.SetActive(active);
    const QList<CWebFrame *> windows = OrderedWindows();
    const int at = int(windows.indexOf(active));
    switch (group) {
    case ::CloseGroup::Active:
        active->close();
        break;
    case ::CloseGroup::All:
        CloseAllWindows(active, false);
        break;
    case ::CloseGroup::Others: {
        QList<CWebFrame *> others = windows;
        others.removeAll(active);
        CloseWindows(others, false);
        break;
    }
    case ::CloseGroup::Before:
        if (at > 0)
            CloseWindows(windows.mid(0, at), false);
        break;
    case ::CloseGroup::After:
        if (at >= 0)
            CloseWindows(windows.mid(at + 1), false);
        break;
    }
}

void CWindowManager::CloseWindows(const QList<CWebFrame *> &windows, bool unlock)
{
    // A close may remove windows (and activate others) at once, so the
    // windows are fixed before the first request.
    QList<QPointer<CWebFrame>> targets;
    for (CWebFrame *window : windows)
        targets.append(window);
    for (const QPointer<CWebFrame> &window : std::as_const(targets)) {
        if (!window || window->IsClosing())
            continue;
        if (unlock && window->IsPageLocked())
            window->SetPageLock(false);
        window->close();
    }
}

void CWindowManager::CloseAllWindows(CWebFrame *lastWindow, bool unlock)
{
    QList<CWebFrame *> windows = OrderedWindows();
    if (lastWindow && windows.removeAll(lastWindow) > 0)
        windows.append(lastWindow);
    CloseWindows(windows, unlock);
}

void CWindowManager::CloseAllForExit()
{
    CloseAllWindows(ActiveWindow(), true);
    // Windows the list never held (none in practice) close too.
    const QList<CWebFrame *> rest = m_windows;
    for (CWebFrame *frame : rest) {
        if (!m_windows.contains(frame) || frame->IsClosing())
            continue;
        frame->SetPageLock(false);
        frame->close();
    }
}

// --- Arranging --------------------------------------------------------------------

void CWindowManager::Arrange(Arrangement how)
{
    if (!ActiveWindow())
        return;
    if (how == Arrangement::ArrangeIcons) {
        ArrangeMinimisedWindows();
        return;
    }
    if (g_pComSystem)
        g_pComSystem->SetChildStyle(0); // child windows are no longer maximised
    // Before the first restore: one that activates its window must not
    // maximise it again.
    m_areaMaximised = false;
    switch (how) {
    case Arrangement::Cascade:
        for (CWebFrame *frame : std::as_const(m_windows))
            if (frame->isMaximized())
                frame->showNormal();
        m_mdi->cascadeSubWindows();
        break;
    case Arrangement::TileHorizontal:
        TileWindows(true);
        break;
    case Arrangement::TileVertical:
        TileWindows(false);
        break;
    case Arrangement::ArrangeIcons:
        break;
    }
    StoreActiveRestoredSize();
}

void CWindowManager::TileWindows(bool oneAboveTheOther)
{
    // Restored windows share the area; minimised ones stay where they are.
    QList<CWebFrame *> tiled;
    for (CWebFrame *frame : OrderedWindows())
        if (!frame->isMinimized() && frame->isVisible())
            tiled.append(frame);
    if (tiled.isEmpty())
        return;
    const int n = int(tiled.size());
    // A few windows get full strips; more form a grid with about as many
    // columns as rows, the strips running in the asked direction.
    const int across = n <= 3 ? 1 : int(std::floor(std::sqrt(double(n))));
    const QRect area = m_mdi->viewport()->rect();
    int index = 0;
    for (int s = 0; s < across; ++s) {
        const int inThis = s < across - 1 ? n / across : n - (n / across) * (across - 1);
        for (int k = 0; k < inThis && index < n; ++k, ++index) {
            CWebFrame *frame = tiled.at(index);
            if (frame->isMaximized())
                frame->showNormal();
            QRect cell;
            if (oneAboveTheOther) {
                const int w = area.width() / across;
                const int h = area.height() / inThis;
                cell = QRect(s * w, k * h, w, h);
            } else {
                const int w = area.width() / inThis;
                const int h = area.height() / across;
                cell = QRect(k * w, s * h, w, h);
            }
            frame->setGeometry(cell);
        }
    }
}

void CWindowManager::ArrangeMinimisedWindows()
{
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (CWebFrame *frame : OrderedWindows()) {
        if (!frame->isMinimized())
            continue;
        const QSize size = frame->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        frame->move(x, y - size.height() + 1);
        x += size.width();
    }
}

void CWindowManager::StoreActiveRestoredSize()
{
    CWebFrame *active = ActiveWindow();
    if (!active || !g_pComSystem)
        return;
    const QRect normal = active->isMaximized() || active->isMinimized() ? active->normalGeometry() : active->geometry();
    if (normal.width() > 0 && normal.height() > 0)
        g_pComSystem->SetChildSize(normal.width(), normal.height());
}

// --- CWebFrameHost ----------------------------------------------------------------

void CWindowManager::RegisterWindow(CWebFrame *frame, const QString &title, int openedByPage)
{
    if (!frame || m_windows.contains(frame))
        return;
    m_windows.append(frame);
    m_zorder.add(frame);
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this, frame](Qt::WindowStates before, Qt::WindowStates now) { onWindowStateChanged(frame, before, now); });
    // A completed page's scan names its icon (or none: the site's
    // "/favicon.ico" is tried).
    connect(frame, &CWebFrame::pageIconDeclared, this,
            [this, frame](const QString &address, const QString &declared) { RequestSiteIcon(frame, address, declared); });
    const InsertPosition position = DecodeInsertPosition(WindowOptionWord(), openedByPage != 0);
    m_list.Insert(frame, title, position);
    if (m_windows.size() == 1)
        Q_EMIT windowsExistChanged(true);
}

void CWindowManager::UnregisterWindow(CWebFrame *frame)
{
    if (!m_windows.removeOne(frame))
        return;
    disconnect(frame, &QMdiSubWindow::windowStateChanged, this, nullptr);
    m_zorder.remove(frame);
    m_list.Remove(frame);
    if (m_windows.isEmpty()) {
        Q_EMIT windowsExistChanged(false);
        SetAddressBarText(QString());
    } else if (CWebFrame *active = ActiveWindow()) {
        m_list.SetActive(active);
    }
    Q_EMIT activeWindowChanged();
}

ClosedPageRecord CWindowManager::RecordOf(CWebFrame *frame)
{
    ClosedPageRecord record;
    record.title = frame->GetDocumentTitle();
    record.address = frame->GetLocationUrl();
    record.back = ToTravelLog(frame->GetHistory(CWebFrame::HistoryDirection::Back));
    record.forward = ToTravelLog(frame->GetHistory(CWebFrame::HistoryDirection::Forward));
    return record;
}

QList<ClosedPageRecord> CWindowManager::OpenWindowRecords() const
{
    QList<ClosedPageRecord> records;
    for (CWebFrame *frame : OrderedWindows())
        records.append(RecordOf(frame));
    return records;
}

void CWindowManager::RecordClosedPage(CWebFrame *frame)
{
    if (m_closedPages && frame && m_windows.contains(frame))
        m_closedPages->RecordClosedPage(RecordOf(frame));
}

void CWindowManager::TitleChanged(CWebFrame *frame, const QString &title)
{
    if (!m_windows.contains(frame))
        return;
    m_list.SetTitle(frame, title);
}

void CWindowManager::ItemChanged(CWebFrame *frame, const QString &address, int iconIndex, bool pageLock,
                                 int reloadInterval)
{
    if (!m_windows.contains(frame))
        return;
    if (iconIndex == 0 && !address.isEmpty())
        iconIndex = SiteIconIndex(address);
    m_list.SetAddress(frame, address);
    m_list.SetIcon(frame, iconIndex, pageLock, reloadInterval);
}

void CWindowManager::WindowActivated(CWebFrame *frame)
{
    if (!m_windows.contains(frame))
        return;
    m_zorder.activated(frame);
    m_list.SetActive(frame);
    Q_EMIT activeWindowChanged();
}

void CWindowManager::HandleRefusedDrop(CWebFrame *frame, const QMimeData *data)
{
    Q_UNUSED(frame);
    if (m_refusedDropSink)
        m_refusedDropSink(data);
}

void CWindowManager::DeferUntilPagesLoaded(QObject *owner, std::function<void()> task)
{
    m_afterLoading->Defer(owner, std::move(task));
}

void CWindowManager::RunCompleted(CWebFrame *frame, qint32 runNumber)
{
    Q_UNUSED(frame);
    if (m_runCompletedSink)
        m_runCompletedSink(runNumber);
}

void CWindowManager::PrepareActivationAfterClose(CWebFrame *closing)
{
    const int count = m_list.Count();
    if (!m_windows.contains(closing) || count < 2)
        return;
    const CloseActivation choice = DecodeCloseActivation(WindowOptionWord());
    CWebFrame *target = nullptr;
    if (choice == CloseActivation::ZOrder) {
        m_zorder.activated(closing);
        target = FrameOf(m_zorder.belowTop());
    } else {
        m_list.SetActive(closing);
        target = AsFrame(m_list.WindowAt(ActivationAfterClose(choice, count, m_list.IndexOf(closing))));
    }
    // Activated before the closing window goes, so that the area has no
    // choice of its own to make.
    if (target && target != closing)
        ActivateWindow(target);
}

void CWindowManager::SetStatusText(const QString &text)
{
    if (m_statusSink)
        m_statusSink(text);
}

void CWindowManager::SetAddressBarText(const QString &address)
{
    if (m_addressSink)
        m_addressSink(address);
}

void CWindowManager::PostCommand(int id)
{
    if (m_commandSink)
        m_commandSink(id);
}

int CWindowManager::SiteIconIndex(const QString &address)
{
    return g_pComFavicon ? g_pComFavicon->IconIndex(address) : 0;
}

void CWindowManager::RequestSiteIcon(CWebFrame *frame, const QString &address, const QString &declared)
{
    if (g_pComFavicon && m_windows.contains(frame))
        g_pComFavicon->RequestIcon(frame, address, declared);
}

void CWindowManager::RefreshSiteIcons(const QString &prefix)
{
    for (CWebFrame *frame : std::as_const(m_windows)) {
        const QString address = frame->GetLocationUrl();
        if (!prefix.isEmpty() && !address.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        frame->SetFrameIconForAddress(address);
        ItemChanged(frame, address, frame->GetProgressIcon(), frame->IsPageLocked(), frame->GetReloadInterval());
    }
}

QIcon CWindowManager::ImageListIcon(int index)
{
    return g_pComImageList ? g_pComImageList->Icon(index) : QIcon();
}
