#pragma once

// The window manager of the main window: opens browser windows under the
// window maximum, keeps the window list and both window lists (page list and
// tab bar) in step, decides where new windows go and which window is
// activated after the active one closes, moves between windows and closes
// them in groups. The page list's order is the canonical window order.
//
// All calls on the user-interface thread.

#include "openoptions.h"
#include "pageopenmode.h"
#include "webframehost.h"
#include "windowmaximum.h"
#include "windowpolicy.h"
#include "zorderstack.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class CClosedPageList;
struct ClosedPageRecord;
class CPageListCtrl;
class CTabCtrlEx;
class CWebFrame;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

class CWindowManager final : public QObject, public CWebFrameHost
{
    Q_OBJECT

public:
    // mdiArea holds the windows; pageList is the canonical order. Neither is
    // owned; both must outlive the manager's windows.
    CWindowManager(QMdiArea *mdiArea, CPageListCtrl *pageList, QObject *parent = nullptr);
    ~CWindowManager() override;

    // The tab bar mirrors the page list (optional; not owned).
    void SetTabBar(CTabCtrlEx *tabs);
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

    // The windows
    QList<CWebFrame *> Windows() const; // creation order
    int WindowCount() const { return int(m_windows.size()); }
    CWebFrame *ActiveWindow() const;
    QString ActivePageAddress() const;
    bool ActivateWindow(CWebFrame *window);
    CPageListCtrl *PageList() const { return m_pageList; }

    // Moving between windows (commands 32889, 32890, 32888).
    void NextWindow();
    void PreviousWindow();
    bool CanSendActiveToBack() const;
    void SendActiveToBack();
    // Both window lists: move the item at from after the item at after.
    bool MoveWindow(int from, int after);

    // Closing (32885-32887, 32898, 32899).
    bool IsCloseGroupAvailable(CloseGroup group) const;
    void CloseGroup(CloseGroup group);
    // Every window, the active one last, locked ones included (at exit).
    void CloseAllForExit();
    // What the closed-page list records of each open window, in page list order.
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

Q_SIGNALS:
    // The first window opened / the last one closed (the menu bar switches
    // between its two menus).
    void windowsExistChanged(bool exist);
    // The window-maximum message box was shown (once until an open passes).
    void windowMaximumWarning();

private:
    static ClosedPageRecord RecordOf(CWebFrame *frame);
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
    CPageListCtrl *m_pageList;
    QPointer<CTabCtrlEx> m_tabs;
    CClosedPageList *m_closedPages = nullptr;
    QPointer<QWidget> m_messageOwner;
    std::function<void(const QString &)> m_statusSink;
    std::function<void(const QString &)> m_addressSink;
    std::function<void(int)> m_commandSink;
    std::function<QString()> m_searchText;

    QList<CWebFrame *> m_windows; // creation order
    WindowMaximumGuard m_maximum;
    bool m_activateNext = true;
    int m_openedByPage = 0;
    bool m_restoringArea = false; // leaving the maximised state, window by window
    CWebFrame *m_maximising = nullptr; // being shown maximised by OpenPage
    bool m_areaMaximised = false; // the current window is (or was, if minimised) maximised
    QList<QPointer<CWebFrame>> m_opening; // opened, page not shown yet
    ZOrderStack m_zorder;
};
