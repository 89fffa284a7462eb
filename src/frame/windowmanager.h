#pragma once

// The window manager of the main window: opens browser windows under the
// window maximum, keeps the window list model (the canonical window order,
// shown by the page list and the tab bar) and is its only writer, decides
// where new windows go and which window is activated after the active one
// closes, moves between windows and closes them in groups.
//
// All calls on the user-interface thread.

#include "openoptions.h"
#include "pageopenmode.h"
#include "webframehost.h"
#include "windowlistmodel.h"
#include "windowmaximum.h"
#include "windowpolicy.h"
#include "zorderstack.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class CAfterLoadingQueue;
class CClosedPageList;
struct ClosedPageRecord;
class CWebFrame;
class QMdiArea;
class QMdiSubWindow;
class QMessageBox;
class QWidget;

class CWindowManager final : public QObject, public CWebFrameHost
{
    Q_OBJECT

public:
    // mdiArea holds the windows (not owned; it must outlive the manager's
    // windows).
    explicit CWindowManager(QMdiArea *mdiArea, QObject *parent = nullptr);
    ~CWindowManager() override;

    // The windows in their order, for the views (the page list, the tab
    // bar). Only the manager writes it.
    CWindowListModel *WindowList() { return &m_list; }
    const CWindowListModel &WindowOrder() const { return m_list; }

    void SetClosedPageList(CClosedPageList *list) { m_closedPages = list; }
    // Where the window-maximum message box is shown (its parent).
    void SetMessageOwner(QWidget *owner) { m_messageOwner = owner; }
    // Sinks for the status bar and the address bar (optional).
    void SetStatusSink(std::function<void(const QString &)> sink) { m_statusSink = std::move(sink); }
    void SetAddressBarSink(std::function<void(const QString &)> sink) { m_addressSink = std::move(sink); }
    // Where the pages' commands go (gestures, keys, mouse actions; optional).
    void SetCommandSink(std::function<void(int)> sink) { m_commandSink = std::move(sink); }
    // The search bar's whole text, for the automatic marking (optional).
    void SetSearchTextSource(std::function<QString()> source) { m_searchText = std::move(source); }
    QString SearchBarText() override { return m_searchText ? m_searchText() : QString(); }

    // Opening
    CWebFrame *OpenPage(const QString &address, int openedByPage, const OpenOptions *options,
                        const QStringList *back, const QStringList *forward) override;
    // The open-address message: the address completed when asked, opened in
    // a new window or navigated in the active one.
    void OpenAddress(const QString &address, quint32 flags);
    bool activateNext() const { return m_activateNext; }
    int openedByPage() const { return m_openedByPage; }
    bool maximumWarningShown() const { return m_maximum.warningShown(); }
    // The window maximum's check for one more window, as an open request
    // makes it (status text, and the message box once): false when refused.
    bool AllowsAnotherWindow();
    // Where the pages of browse-manager runs report their end (optional).
    void SetRunCompletedSink(std::function<void(qint32)> sink) { m_runCompletedSink = std::move(sink); }

    // The windows
    QList<CWebFrame *> Windows() const; // creation order
    QList<CWebFrame *> OrderedWindows() const; // the window order, first to last
    int WindowCount() const { return int(m_windows.size()); }
    CWebFrame *ActiveWindow() const;
    QString ActivePageAddress() const;
    bool ActivateWindow(CWebFrame *window);
    // Runs the operation on every window in the window order. Windows that
    // an earlier call closed or destroyed are left out.
    void ForEachWindow(const std::function<void(CWebFrame &)> &operation) const;
    // Every window's title made safe as a file name, and its address, in order.
    void CollectTitlesAndUrls(QStringList &titles, QStringList &addresses) const;

    // Moving between windows (commands 32889, 32890, 32888).
    void NextWindow();
    void PreviousWindow();
    bool CanSendActiveToBack() const;
    void SendActiveToBack();
    // Moves the window at from after the window at after (-1: to the front).
    bool MoveWindow(int from, int after);

    // Closing (32885-32887, 32898, 32899).
    bool IsCloseGroupAvailable(CloseGroup group) const;
    void CloseGroup(CloseGroup group);
    // Every window, the active one last, locked ones included (at exit).
    void CloseAllForExit();
    // What the closed-page list records of each open window, in the window order.
    QList<ClosedPageRecord> OpenWindowRecords() const;

    // Arranging (32891-32894).
    enum class Arrangement { Cascade, TileHorizontal, TileVertical, ArrangeIcons };
    void Arrange(Arrangement how);

    // CWebFrameHost
    void RegisterWindow(CWebFrame *frame, const QString &title, int openedByPage) override;
    void UnregisterWindow(CWebFrame *frame) override;
    void RecordClosedPage(CWebFrame *frame) override;
    void TitleChanged(CWebFrame *frame, const QString &title) override;
    void ItemChanged(CWebFrame *frame, const QString &address, int iconIndex, bool pageLock,
                     int reloadInterval) override;
    void WindowActivated(CWebFrame *frame) override;
    void PrepareActivationAfterClose(CWebFrame *closing) override;
    void SetStatusText(const QString &text) override;
    void SetAddressBarText(const QString &address) override;
    void PostCommand(int id) override;
    int SiteIconIndex(const QString &address) override;
    QIcon ImageListIcon(int index) override;
    void RunCompleted(CWebFrame *frame, qint32 runNumber) override;
    void DeferUntilPagesLoaded(QObject *owner, std::function<void()> task) override;
    void HandleRefusedDrop(CWebFrame *frame, const QMimeData *data) override;
    // Where drops that pages refused go (optional).
    void SetRefusedDropSink(std::function<void(const QMimeData *)> sink) { m_refusedDropSink = std::move(sink); }
    // Asks for the site icon of a window's page; declared is the icon address
    // the page names (empty: none, the site's "/favicon.ico" is tried).
    void RequestSiteIcon(CWebFrame *frame, const QString &address, const QString &declared = QString());
    // A site icon came for the address prefix: the windows showing such an
    // address take their icon again (an empty prefix: every window).
    void RefreshSiteIcons(const QString &prefix);

Q_SIGNALS:
    // The first window opened / the last one closed (the menu bar switches
    // between its two menus).
    void windowsExistChanged(bool exist);
    // The window-maximum message box was shown (once until an open passes,
    // and never while the last one is still open).
    void windowMaximumWarning();
    // Another window is active, or none is any more.
    void activeWindowChanged();

private:
    static ClosedPageRecord RecordOf(CWebFrame *frame);
    static CWebFrame *AsFrame(QObject *window);
    // Close requests, in order; each window may refuse (page lock).
    void CloseWindows(const QList<CWebFrame *> &windows, bool unlock);
    void CloseAllWindows(CWebFrame *lastWindow, bool unlock);
    void ShowWindowMaximumMessage();
    void TileWindows(bool oneAboveTheOther);
    void ArrangeMinimisedWindows();
    void StoreActiveRestoredSize();
    void onSubWindowActivated(QMdiSubWindow *window);
    void onWindowStateChanged(CWebFrame *frame, Qt::WindowStates before, Qt::WindowStates now);
    // Pages under a maximised window are hidden from the engine.
    void UpdateCoveredPages();
    void LeaveMaximisedArea(CWebFrame *restored);
    // Shows the pages of the windows opened since the last call (queued
    // once per burst of openings).
    void ShowOpenedPages();
    void StepWindow(bool forward);

    QMdiArea *m_mdi;
    CWindowListModel m_list;
    CClosedPageList *m_closedPages = nullptr;
    QPointer<QWidget> m_messageOwner;
    QPointer<QMessageBox> m_maximumBox; // the window-maximum box while it is open
    std::function<void(const QString &)> m_statusSink;
    std::function<void(const QString &)> m_addressSink;
    std::function<void(int)> m_commandSink;
    std::function<QString()> m_searchText;

    QList<CWebFrame *> m_windows; // creation order
    CAfterLoadingQueue *m_afterLoading;
    WindowMaximumGuard m_maximum;
    std::function<void(qint32)> m_runCompletedSink;
    std::function<void(const QMimeData *)> m_refusedDropSink;
    bool m_activateNext = true;
    int m_openedByPage = 0;
    bool m_restoringArea = false; // leaving the maximised state, window by window
    CWebFrame *m_maximising = nullptr; // being shown maximised by OpenPage
    bool m_areaMaximised = false; // the current window is (or was, if minimised) maximised
    QList<QPointer<CWebFrame>> m_opening; // opened, page not shown yet
    ZOrderStack m_zorder;
};
