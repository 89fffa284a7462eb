#pragma once

// The main window: holds the browser windows in its MDI area (through the
// window manager), builds its bars, receives the program's own messages
// (framemessages.h), goes to and comes back from the notification area, and
// keeps its placement and docking layout in "Brambleway.ini".

#include "commanddispatcher.h"
#include "openoptions.h"
#include "pageopenmode.h"
#include "windowpolicy.h"

#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CAddressBar;
class CSearchBar;
class CBarSet;
class CClosedPageList;
class CDropActions;
class CHistoryBar;
class CHistoryBarNode;
class CFindCommands;
class CComImageListTabSource;
class CFavoritesBar;
class CFavoritesMenu;
class CFavoritesTree;
class CPagePrinter;
class CTabBarBand;
class CToolWindows;
class CPageListCtrl;
class CTabCtrlEx;
class CWebFrame;
class CWindowManager;
class FavoritesWatcher;
class SearchFieldPort;
class QDockWidget;
class QMdiArea;
class QMenu;


class CMainFrame final : public QMainWindow
{
    Q_OBJECT

public:
    // Control ids of the bars (the docking layout names them).
    static constexpr int FavoritesBarId = 36005;
    static constexpr int PageListBarId = 36006;
    static constexpr int HistoryBarId = 36007;
    // The window menu's list of windows: item n activates window n of the
    // window order.
    static constexpr int FirstWindowListCommand = 43301;
    static constexpr int LastWindowListCommand = 43400;

    explicit CMainFrame(QWidget *parent = nullptr);
    ~CMainFrame() override;

    // Builds the bars, restores the placement ("MainFrame"/"Window") and the
    // docking layout ("CtrlBars") and loads the closed-page list; sets
    // g_pMainFrame. False when a bar cannot be made.
    bool Create();
    // Shows the window, maximised when the stored placement says so.
    void ShowWithStoredPlacement();
    bool StoredPlacementMaximised() const { return m_showMaximised; }

    // --- Window manager ---------------------------------------------------------
    CWebFrame *OpenPage(const QString &address, int openedByPage = 0,
                        const OpenOptions *options = nullptr, const QStringList *back = nullptr,
                        const QStringList *forward = nullptr);
    // Opens an address where mode says: 0 and 1 post the open-address message
    // (new window / active window; asTyped completes the text), 2 hands it to
    // the browse manager, 3 does nothing. 1 when handled, 0 on failure.
    int OpenUrl(const QString &address, PageOpenMode mode, bool asTyped);
    // A new window without address, sent to the home page.
    CWebFrame *OpenNewWindowHome();
    // The second instance's hand-over of one address: a new window for a
    // non-empty address, exactly as given (no completion).
    void ReceiveAddressHandOver(const QString &address);
    // The same for an address given at start, opened at once: before the
    // window is shown, its page windows are laid out only once, when it is.
    void OpenGivenAddress(const QString &address);
    // Message 40011: leave the notification area or the minimised state and
    // come to the front.
    void ComeBack();
    // Hides the window behind an icon of the notification area; minimises
    // it where the desktop has no notification area.
    void GoToNotificationArea();
    bool IsInNotificationArea() const { return m_notifyIcon != nullptr; }

    // The tab bar mirrors the page list: its operations follow every window
    // change and its mouse actions come here (not owned).
    void AttachTabBar(CTabCtrlEx *tabs);

    CWindowManager *windowManager() const { return m_windows; }
    CPageListCtrl *pageList() const { return m_pageList; }
    QDockWidget *pageListBar() const { return m_pageListBar; }
    QDockWidget *historyDock() const { return m_historyDock; }
    CHistoryBar *historyBar() const { return m_historyBar; }
    // The favorites pane and menu (null without the favorites store).
    QDockWidget *favoritesBar() const { return m_favoritesBar; }
    CFavoritesBar *favoritesPane() const { return m_favoritesPane; }
    CFavoritesMenu *favoritesMenu() const { return m_favoritesMenu; }
    // The organise dialog's tree while it is open: favorites changes reach it.
    void SetOrganizeTree(CFavoritesTree *tree);
    // Site icons were switched on or off ("Main" MainOption::SiteIconsOff):
    // every view shows its addresses' icons again, or none.
    void SwitchSiteIcons();
    QMdiArea *mdiArea() const { return m_mdi; }
    CClosedPageList *closedPages() const { return m_closedPages.get(); }
    // The bars above the browser windows (null until Create made them).
    CBarSet *barSet() const { return m_bars; }
    CTabBarBand *tabBarBand() const { return m_tabBand; }
    CAddressBar *addressBar() const { return m_addressBar; }
    CSearchBar *searchBar() const { return m_searchBar; }
    // The browse manager and the link extraction tool (null until Create).
    CToolWindows *toolWindows() const { return m_tools; }
    // Watches the favorites tree once the bars exist (null without the store
    // or when the tree cannot be watched).
    FavoritesWatcher *favoritesWatcher() const { return m_favoritesWatcher; }

    // --- Commands -----------------------------------------------------------------
    // Runs a command id through the central dispatcher; false when no one
    // registered it or it is disabled now.
    bool ExecuteCommand(int id);
    // The same, from the event loop (menus, bars, mouse actions).
    void PostCommand(int id);
    // The central dispatcher: each subsystem registers its commands here
    // (windowcommands.cpp, securitycommands.cpp, ...).
    CCommandDispatcher &commands() { return m_commands; }
    struct CommandState
    {
        bool enabled = false;
        bool checked = false;
    };
    CommandState commandState(int id) const;
    // The main window's key path; true when the key ran a command.
    bool HandleMainKey(QKeyEvent *event);
    // Command 32815: hide the visible docking bars together, or show again
    // the ones hidden together.
    void ToggleDockingBarsTogether();
    // Commands 32812-32814: one docking bar on its own.
    void ToggleDockingBar(QDockWidget *bar);

    // The program is to end (the exit command, the notification menu's quit):
    // the exit confirmation runs, then the state is saved and the window
    // closes. A plain close() is the close box, which may go to the
    // notification area instead. True when the window closed.
    bool RequestExit();

    // The application's exit confirmation: asked when the window is to close;
    // false keeps it open.
    void setCloseConfirmation(std::function<bool()> confirm);
    // Whether the desktop shows a notification area (tests stand in for the
    // desktop's answer); without one the window minimises instead.
    void setNotificationAreaCheck(std::function<bool()> available) { m_notificationAreaAvailable = std::move(available); }
    // The session ends (or the process was told to end): save what the
    // window owns without closing anything.
    void SaveStateForSessionEnd();
    void ShowStatusText(const QString &text);
    // The search bar's field as the find and mark commands see it (null:
    // none; not owned, must outlive the window or be reset to null).
    void SetSearchFieldPort(SearchFieldPort *port);
    // Bars that keep state of their own (toolbar bands, the tab bar host, the
    // address and search histories) save it here, after the docking layout;
    // sessionEnd is true when the session ends without closing the window.
    void addStateSaver(std::function<void(bool sessionEnd)> saver);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Files dropped on the window's parts that take no drop of their own.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class SaveReason { Destroy, SessionEnd };
    bool CreateBars();
    void CreateHistoryBar();
    void CreateTopBars();
    void CreateSearchBar();
    void RegisterCommands();
    void FillSubmenu(int firstId, QMenu *menu);
    void FillWindowMenu(QMenu *menu);
    void ActivateListedWindow(int index);
    void OnWindowsExistChanged(bool exist);
    void RestorePlacement();
    void SavePlacement();
    void RestoreDockingLayout();
    void SaveDockingLayout();
    void SaveState(SaveReason reason);
    void HandleNotifyIcon(int button);
    void ShowNotifyMenu(const QPoint &globalPos);
    void RemoveNotifyIcon();
    void StartFavoritesWatcher();
    void ConnectSiteIcons();
    void CreateFavoritesMenu();
    void OpenFavoritesMenuItem(int id);
    void OpenFavoritesLinks(const QStringList &addresses);
    void OnFavoritesChanged();
    void OnMouseAction(int slot, CWebFrame *window);
    QList<QPair<int, QDockWidget *>> DockingBars() const;

    QMdiArea *m_mdi = nullptr;
    CPageListCtrl *m_pageList = nullptr;
    QDockWidget *m_pageListBar = nullptr;
    QDockWidget *m_historyDock = nullptr;
    CHistoryBar *m_historyBar = nullptr;
    std::unique_ptr<CHistoryBarNode> m_historyNode;
    bool m_historyReplacedTold = false;
    QDockWidget *m_favoritesBar = nullptr;
    CFavoritesBar *m_favoritesPane = nullptr;
    CFavoritesMenu *m_favoritesMenu = nullptr;
    QPointer<CFavoritesTree> m_organizeTree;
    CBarSet *m_bars = nullptr;
    CTabBarBand *m_tabBand = nullptr;
    CAddressBar *m_addressBar = nullptr;
    CSearchBar *m_searchBar = nullptr;
    FavoritesWatcher *m_favoritesWatcher = nullptr;
    std::unique_ptr<CComImageListTabSource> m_tabImages;
    CPagePrinter *m_printer = nullptr;
    CWindowManager *m_windows = nullptr;
    CToolWindows *m_tools = nullptr;
    std::unique_ptr<CDropActions> m_drops;
    std::unique_ptr<CFindCommands> m_find;
    std::unique_ptr<CClosedPageList> m_closedPages;
    std::function<bool()> m_confirmClose;
    std::function<bool()> m_notificationAreaAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
    CCommandDispatcher m_commands;
    QList<std::function<void(bool)>> m_stateSavers;
    QPointer<QWidget> m_savedFocus;
    QPointer<QSystemTrayIcon> m_notifyIcon;
    QPointer<QMenu> m_notifyMenu;
    int m_barsHiddenTogether = 0; // 0x1 favorites, 0x2 page list, 0x4 history
    bool m_showMaximised = false;
    bool m_created = false;
    bool m_destroying = false;
    bool m_sessionSaved = false;
    bool m_exitRequested = false;
};

// Set after creation, cleared at the start of destruction; test for null.
extern CMainFrame *g_pMainFrame;
