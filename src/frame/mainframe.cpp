/*
 * Builds the main window and joins its parts: bars, window manager, tools, commands and saved
 * layout. Create() makes them in an order in which later parts use earlier ones. User actions
 * mostly arrive as posted events, which event() passes to the window manager, the find commands or
 * the command dispatcher. SaveState() writes the state back, either when the window closes for
 * good or when the desktop session ends. The flags m_destroying and m_sessionSaved keep late
 * events and repeated saves from doing harm in between.
 */
#include "mainframe.h"

#include "addressbar.h"
#include "barlayout.h"
#include "barset.h"
#include "bookmarkcommands.h"
#include "favoritesaddcommands.h"
#include "clipboardcommands.h"
#include "closedpagecommands.h"
#include "closedpagelist.h"
#include "comcmd.h"
#include "comfavicon.h"
#include "comfavorites.h"
#include "comimagelist.h"
#include "commandids.h"
#include "comproxy.h"
#include "comsystem.h"
#include "downloadmanager.h"
#include "dropactions.h"
#include "dropkind.h"
#include "editcommands.h"
#include "engineoptions.h"
#include "engineprofile.h"
#include "favoritesbar.h"
#include "favoritesmenu.h"
#include "favoritestree.h"
#include "favoritestreemodel.h"
#include "favoriteswatcher.h"
#include "findcommands.h"
#include "framemessages.h"
#include "helpcommands.h"
#include "historybar.h"
#include "historybarnode.h"
#include "historyformview.h"
#include "historytreemodel.h"
#include "historytreeview.h"
#include "comhistory.h"
#include "messagebox.h"
#include "menubuilder.h"
#include "newpagecommands.h"
#include "optionscommands.h"
#include "pagecommands.h"
#include "pagefinder.h"
#include "pagelistctrl.h"
#include "placementblock.h"
#include "printcommands.h"
#include "privacyreportdlg.h"
#include "privateprofile.h"
#include "profile.h"
#include "proxycommands.h"
#include "searchbar.h"
#include "searchbarcommands.h"
#include "searchwords.h"
#include "searchfieldport.h"
#include "securitycommands.h"
#include "settingsfollower.h"
#include "settings.h"
#include "shellcommands.h"
#include "startuptrace.h"
#include "stringtable.h"
#include "tabbarband.h"
#include "tabctrlex.h"
#include "tabimagesource.h"
#include "toolwindows.h"
#include "urlutil.h"
#include "viewcommands.h"
#include "webframe.h"
#include "windowcommands.h"
#include "windowmanager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

// Set at the end of a successful Create() and cleared as soon as the final save begins, so code
// that uses it must expect null.
CMainFrame *g_pMainFrame = nullptr;

namespace {
constexpr int ProgramNameText = 128;
constexpr int ComeBackCommand = 34030;
constexpr int QuitCommand = 34031;
constexpr int ComeBackText = 34030;
constexpr int QuitText = 34031;
// "履歴のファイルが壊れていたため…\n%1\t履歴"
constexpr int HistoryReplacedTextId = 35012;

const QString MainFrameSection = u"MainFrame"_s;
const QString WindowKey = u"Window"_s;
const QString BarsKey = u"Bars"_s;
const QString StateKey = u"State"_s;
const QString StateSizeKey = u"StateSize"_s;
// Bounds the buffer that RestoreDockingLayout() allocates from a size found in the settings file:
// a stored size above 65536 bytes is ignored.
constexpr int MaxLayoutStateSize = 64 * 1024;

// The settings object may be missing; the profile's default path is used then.
QString SettingsFile()
{
    return g_pComSystem ? g_pComSystem->settingsFile() : ProfilePaths::settingsFile();
}

bool IsMainOption(quint32 mask)
{
    return CComSystem::Current().IsOption(OptionMain, mask);
}

// Carries a command id through the event queue from PostCommand() to event(). Its type number is
// taken from Qt at first use and kept in a static, so the sender and the receiver compare the same
// number.
class CommandEvent final : public QEvent
{
public:
    static QEvent::Type EventType()
    {
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit CommandEvent(int id) : QEvent(EventType()), command(id) {}
    const int command;
};
} // namespace

CMainFrame::CMainFrame(QWidget *parent) : QMainWindow(parent)
{
    // Done before anything can call EventType(), so that Qt does not give one of the fixed message
    // numbers to the command event.
    FrameMessage::RegisterTypes();
    setObjectName(u"MainFrame"_s);
    setWindowTitle(LoadString(ProgramNameText));
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
}

CMainFrame::~CMainFrame()
{
    // Compared first, so that destroying one frame does not clear a pointer that refers to
    // another.
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
    RemoveNotifyIcon();
    // The windows must not call a manager that is gone.
    delete m_windows;
    // Handlers such as commandState() and ExecuteCommand() test this pointer and do nothing once
    // it is null.
    m_windows = nullptr;
}

// Builds the window's contents once; a repeated call returns true without doing anything. The
// order matters: the window manager needs the MDI area, the commands need the manager, the tools
// and the bars, and the stored layout can be applied when the bars exist. The global pointer is
// set last, so other code does not see a half-built frame.
bool CMainFrame::Create()
{
    if (m_created)
        return true;
    RestorePlacement();
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(u"MdiClient"_s);
    setCentralWidget(m_mdi);
    if (!CreateBars())
        return false;
    StartupTrace::Mark("side bars");

    m_windows = new CWindowManager(m_mdi, this);
    m_pageList->SetWindowList(m_windows->WindowList());
    m_windows->SetMessageOwner(this);
    m_windows->SetStatusSink([this](const QString &text) { ShowStatusText(text); });
    m_windows->SetSearchTextSource([this] {
        // m_find is created later, in RegisterCommands(), so the source has to cope with being
        // asked before that.
        SearchFieldPort *port = m_find ? m_find->searchFieldPort() : nullptr;
        return port ? port->WholeText() : QString();
    });
    m_windows->SetCommandSink([this](int id) { PostCommand(id); });
    if (g_pComSystem) {
        m_closedPages = std::make_unique<CClosedPageList>(*g_pComSystem, ProfilePaths::profileFile(u"PageUndo.ini"_s));
        // The node is attached before the list is loaded, so the loaded pages can appear in the
        // history tree too. It exists by now because CreateBars() also made the history bar.
        m_closedPages->SetNode(m_historyNode.get());
        m_closedPages->LoadClosedPages();
        m_windows->SetClosedPageList(m_closedPages.get());
    }

    // What the user asks in either window list.
    const CWindowListRequests *requests = m_windows->WindowList()->Requests();
    // The list passes its windows as plain QObject pointers; the cast gives null for an object
    // that is not a CWebFrame.
    connect(requests, &CWindowListRequests::activateRequested, this,
            [this](QObject *window) { m_windows->ActivateWindow(qobject_cast<CWebFrame *>(window)); });
    connect(requests, &CWindowListRequests::moveRequested, this,
            [this](int from, int after) { m_windows->MoveWindow(from, after); });
    connect(requests, &CWindowListRequests::mouseActionRequested, this,
            [this](int slot, QObject *window) { OnMouseAction(slot, qobject_cast<CWebFrame *>(window)); });
    connect(requests, &CWindowListRequests::contextMenuCommand, this, [this](int command, QObject *) { PostCommand(command); });
    m_pageList->SetKeyHandler([this](QKeyEvent *event) { return HandleMainKey(event); });
    m_pageList->SetCommandStateProvider([this](int id) {
        const CommandState state = commandState(id);
        return CPageListCtrl::CommandState{state.enabled, state.checked};
    });

    // The browse manager is made hidden with the main window.
    m_tools = new CToolWindows(*this);
    m_drops = std::make_unique<CDropActions>(*this);
    m_windows->SetRefusedDropSink([this](const QMimeData *data) {
        // A drop can still arrive while the windows are being closed for exit; it is ignored then.
        if (!m_destroying)
            m_drops->PageDrop(data);
    });
    setAcceptDrops(true);
    m_windows->SetRunCompletedSink([this](qint32 run) { m_tools->RunCompleted(run); });
    connect(m_windows, &CWindowManager::activeWindowChanged, m_tools, &CToolWindows::ActiveWindowChanged);

    StartupTrace::Mark("window manager");
    CreateTopBars();
    StartupTrace::Mark("top bars");
    RegisterCommands();
    StartupTrace::Mark("commands");
    // The find and mark commands take their words from the search field.
    SetSearchFieldPort(m_searchBar);
    // The links come back through the callback, which is moved on to the page's finder; nothing is
    // returned here.
    m_tools->SetLinkCollector([](CWebFrame *frame, std::function<void(const QStringList &)> done) {
        frame->finder()->CollectLinks(std::move(done));
    });
    StartFavoritesWatcher();
    CreateFavoritesMenu();
    ConnectSiteIcons();
    StartupTrace::Mark("favorites");

    // Comes after the docks and toolbars are made: restoreState() can place just the ones that
    // exist, which it recognises by their object names.
    RestoreDockingLayout();
    // The bands and the tab bar keep records of their own, applied over
    // what the docking layout placed.
    m_bars->LoadBandLayout();
    m_tabBand->LoadStyle(SettingsFile());
    // The session manager asks for this while the program is still running, and the logout may yet
    // be cancelled. The save therefore leaves the windows open.
    if (qApp)
        connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { SaveStateForSessionEnd(); });
    m_created = true;
    g_pMainFrame = this;
    return true;
}

// Creates the side docks. Without a favorites store there is no favorites bar, so m_favoritesBar
// and m_favoritesPane stay null and later code tests them.
bool CMainFrame::CreateBars()
{
    statusBar()->setObjectName(u"StatusBar"_s);

    if (g_pComFavorites) {
        m_favoritesBar = new QDockWidget(LoadString(FavoritesBarId), this);
        // The object name identifies the dock in the saved layout. Changing how it is formed would
        // make stored layouts lose the position of this bar.
        m_favoritesBar->setObjectName(QString::number(FavoritesBarId));
        m_favoritesBar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        m_favoritesPane = new CFavoritesBar(*g_pComFavorites, g_pComImageList, m_favoritesBar);
        m_favoritesBar->setWidget(m_favoritesPane);
        addDockWidget(Qt::LeftDockWidgetArea, m_favoritesBar);
        m_favoritesBar->show();
    }
    m_pageListBar = new QDockWidget(LoadString(PageListBarId), this);
    m_pageListBar->setObjectName(QString::number(PageListBarId));
    m_pageListBar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_pageList = new CPageListCtrl(m_pageListBar);
    m_pageList->SetImageList(g_pComImageList);
    m_pageListBar->setWidget(m_pageList);
    // The favorites bar docks above it on the left, the history bar on the
    // right once it exists; the tab bar and the toolbars go above the MDI
    // area.
    addDockWidget(Qt::LeftDockWidgetArea, m_pageListBar);
    m_pageListBar->show();
    CreateHistoryBar();
    return m_pageList != nullptr;
}

// Creates the history dock even when there is no history store, with a null store passed to the
// bar. It also makes the node that Create() later attaches to the closed-page list.
void CMainFrame::CreateHistoryBar()
{
    HistoryStore *store = g_pComHistory ? g_pComHistory->store() : nullptr;
    m_historyDock = new QDockWidget(LoadString(HistoryBarId), this);
    m_historyDock->setObjectName(QString::number(HistoryBarId));
    m_historyDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_historyBar = new CHistoryBar(store, g_pComSystem, m_historyDock);
    m_historyDock->setWidget(m_historyBar);
    addDockWidget(Qt::RightDockWidgetArea, m_historyDock);
    // Hidden by default; a stored layout applied later can show it again.
    m_historyDock->hide();
    CHistoryTreeView *tree = m_historyBar->view()->tree();
    m_historyNode = std::make_unique<CHistoryBarNode>(tree);
    tree->SetKeyHandler([this](QKeyEvent *event) { return HandleMainKey(event); });
    // The tree is wired before the closed-page list exists, and the list may not be made at all,
    // so these handlers test for it when they run. A row without a text gives an empty tip.
    tree->SetClosedPageTip([this](int row) {
        return m_closedPages ? m_closedPages->ClosedPageText(row).value_or(QString()) : QString();
    });
    connect(tree, &CHistoryTreeView::closedPageActivated, this, [this](int row) {
        if (m_closedPages && m_windows)
            ReopenClosedPage(*m_closedPages, *m_windows, row);
    });
    connect(m_historyBar->view(), &CHistoryFormView::pageActivated, this,
            [this](const QString &address) { OpenUrl(address, PageOpenNewWindow, false); });
    connect(tree, &CHistoryTreeView::pageActivatedHere, this,
            [this](const QString &address) { OpenUrl(address, PageOpenActiveWindow, false); });
    if (store) {
        // Told once, however often the file had to be replaced.
        connect(store, &HistoryStore::databaseReplaced, this, [this](const QString &movedTo) {
            // std::exchange sets the flag and returns its old value in one step, so the first
            // replacement shows the message and later ones return here.
            if (std::exchange(m_historyReplacedTold, true))
                return;
            MessageWithCaption(this, HistoryReplacedTextId, MB_OK | MB_ICONWARNING, movedTo);
        });
    }
}

// Makes the bars above the pages and connects them to the window manager, the commands and the
// history. The manager must exist already, while the search bar is made partway through; handlers
// set up before that test m_searchBar.
void CMainFrame::CreateTopBars()
{
    // Menu bar, toolbar, address and search bands first, the tab bar on a
    // line of its own below them.
    m_bars = new CBarSet(this);
    m_bars->SetMdiArea(m_mdi);
    // Menu and toolbar items take their enabled and checked state from the dispatcher through this
    // handler, so a command's state is decided in one place.
    m_bars->SetUpdateHandler([this](int id, QAction *action) {
        const CommandState state = commandState(id);
        CMenuBuilder::ApplyCommandState(action, state.enabled, state.checked);
    });
    m_bars->SetFillHandler([this](int firstId, QMenu *menu) { FillSubmenu(firstId, menu); });
    // The back and forward menus use separate ranges of command ids, so a chosen entry tells its
    // direction by its id. Without an active window the menu is left as it is.
    m_bars->setHistoryMenuProvider([this](bool back, QMenu *menu) {
        if (CWebFrame *active = m_windows->ActiveWindow())
            active->FillHistoryMenu(back ? CWebFrame::HistoryDirection::Back : CWebFrame::HistoryDirection::Forward,
                                    menu, back ? CWebFrame::FirstBackCommand : CWebFrame::FirstForwardCommand);
    });
    connect(m_bars, &CBarSet::commandTriggered, this, &CMainFrame::PostCommand);
    connect(m_windows, &CWindowManager::windowsExistChanged, this, &CMainFrame::OnWindowsExistChanged);

    m_addressBar = new CAddressBar(this);
    m_bars->SetAddressBar(m_addressBar);
    connect(m_addressBar, &CAddressBar::openRequested, this,
            [this](const QString &text, PageOpenMode mode, bool asTyped) {
                // Typed words that make no address are searched, never opened as a blank page.
                if (asTyped && m_searchBar && SearchWords::IsSearchWords(text))
                    m_searchBar->SearchTyped(text, mode);
                else
                    OpenUrl(text, mode, asTyped);
            });
    connect(m_addressBar, &CAddressBar::commandRequested, this, &CMainFrame::PostCommand);
    if (g_pComImageList) {
        m_addressBar->SetSiteIconLookup([](const QString &address) {
            const int index = g_pComFavicon ? g_pComFavicon->IconIndex(address) : 0;
            // Index 0 stands for no icon, so an empty QIcon is returned for it.
            return index > 0 ? g_pComImageList->Icon(index) : QIcon();
        });
        m_addressBar->RefreshIcon(g_pComImageList->Icon(CComImageList::PlainLink));
    }
    // One address change feeds both bars: the address bar shows it and the search bar gets the
    // chance to take its query from it.
    m_windows->SetAddressBarSink([this](const QString &address) {
        if (m_addressBar)
            m_addressBar->SetAddress(address);
        if (m_searchBar)
            m_searchBar->ApplyQueryLinkage(address);
    });
    // The open pages' addresses are completed from too: taken afresh each
    // time the field is entered, before anything can be typed.
    m_addressBar->lineEdit()->installEventFilter(this);
    // And the visited pages of the history that contain the text typed.
    if (g_pComHistory) {
        m_addressBar->SetCompletionSource([this] {
            // Tested again although the source is installed under the same condition, because the
            // lambda runs later and reads the global pointer anew.
            return g_pComHistory ? g_pComHistory->AddressesMatching(m_addressBar->lineEdit()->text(),
                                                                    CComHistory::CompletionLimit)
                                 : QStringList();
        });
    }
    // The option to delete the address history takes effect at a real exit. At a session end the
    // history is saved instead, since the program may go on running; a later close runs this saver
    // again with false and deletes it then.
    addStateSaver([this](bool sessionEnd) {
        if (!m_addressBar)
            return;
        if (!sessionEnd && IsMainOption(MainOption::DeleteAddressHistoryAtExit))
            m_addressBar->DeleteHistoryFile();
        else
            m_addressBar->SaveHistory();
    });
    CreateSearchBar();

    m_tabBand = new CTabBarBand(this);
    if (g_pComSystem)
        m_tabBand->ApplySettings(*g_pComSystem);
    if (g_pComImageList) {
        m_tabImages = std::make_unique<CComImageListTabSource>(*g_pComImageList);
        m_tabBand->TabCtrl()->SetImageSource(m_tabImages.get());
    }
    // The break puts the tab bar on a new line. Without it the bar would join the line of the
    // toolbars added before.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_tabBand);
    AttachTabBar(m_tabBand->TabCtrl());
    // The band layout and the tab style have records separate from the docking layout, so they are
    // saved by a saver of their own. Create() loads them after that layout for the same reason.
    addStateSaver([this](bool) {
        m_bars->SaveBandLayout();
        m_tabBand->SaveStyle(SettingsFile());
    });
}

// Creates the search bar and connects it to page opening, commands and saving. Its results open
// through OpenUrl() as finished addresses, not as typed text.
void CMainFrame::CreateSearchBar()
{
    m_searchBar = new CSearchBar(this);
    m_bars->SetSearchBar(m_searchBar);
    connect(m_searchBar, &CSearchBar::openRequested, this,
            [this](const QString &url, PageOpenMode mode) { OpenUrl(url, mode, false); });
    connect(m_searchBar, &CSearchBar::commandRequested, this, &CMainFrame::PostCommand);
    m_searchBar->SetActivePageSource([this] { return m_windows ? m_windows->ActivePageAddress() : QString(); });
    // The site menu's items follow their commands' state, as the bars' menus do.
    connect(m_searchBar->siteMenu(), &QMenu::aboutToShow, this, [this] {
        for (QAction *action : m_searchBar->siteMenu()->actions()) {
            // Items without a command id, such as separators, carry no data; toInt() gives 0 and
            // they are skipped.
            if (const int id = action->data().toInt())
                action->setEnabled(commandState(id).enabled);
        }
    });
    addStateSaver([this](bool sessionEnd) {
        if (!m_searchBar)
            return;
        // Follows the same rule as the address history: deletion waits for a real exit.
        if (!sessionEnd && IsMainOption(MainOption::DeleteSearchHistoryAtExit))
            m_searchBar->DeleteHistoryFile();
        else
            m_searchBar->SaveHistory();
    });
}

// Fills the dispatcher from the command modules. Modules that depend on an optional object are
// registered when that object exists, so their commands are otherwise unknown to the dispatcher.
// The window manager and m_tools must have been made before this runs.
void CMainFrame::RegisterCommands()
{
    m_printer = new CPagePrinter(*this);
    RegisterWindowCommands(m_commands, *this);
    RegisterNewPageCommands(m_commands, *this);
    RegisterShellCommands(m_commands);
    RegisterPrintCommands(m_commands, *this, *m_printer);
    RegisterEditCommands(m_commands, *this);
    RegisterClipboardCommands(m_commands, *this);
    RegisterViewCommands(m_commands, *this);
    RegisterSearchBarCommands(m_commands, *this);
    RegisterHelpCommands(m_commands, *this);
    RegisterOptionsCommands(m_commands, *this);
    if (g_pComProxy)
        RegisterProxyCommands(m_commands, *g_pComProxy, this);
    RegisterPageCommands(m_commands, *m_windows, this);
    if (m_closedPages)
        RegisterClosedPageCommands(m_commands, *m_closedPages, *m_windows);
    InstallDownloads(*this);
    InstallSecurity(*this);
    if (g_pComSystem)
        FollowSettingChanges(*this, *g_pComSystem);
    m_tools->RegisterCommands(m_commands);
    RegisterBookmarkCommands(m_commands, this);
    RegisterFavoritesAddCommands(m_commands, *this);
    RegisterPrivacyReportCommand(m_commands, *m_windows, this);
    m_find = std::make_unique<CFindCommands>(*this, *m_windows);
    m_find->Register(m_commands);
    // One handler serves the whole id range, with the window's place in the list as the offset.
    // FirstWindowListCommand + 2 is the third window, and it is enabled while at least three are
    // open.
    m_commands.Register(
        FirstWindowListCommand, LastWindowListCommand,
        [this](int id) { ActivateListedWindow(id - FirstWindowListCommand); },
        [this](int id) {
            return CCommandDispatcher::Enabled(id - FirstWindowListCommand < int(m_windows->OrderedWindows().size()));
        });
}

// Switches between the menus for an empty frame and for open pages. The engine options are read
// from the file each time the first window appears, so they are applied then and not at startup.
void CMainFrame::OnWindowsExistChanged(bool exist)
{
    m_bars->SwitchMenu(exist);
    // The engine profile exists once the first page does: give it the
    // engine options (nothing is set twice).
    if (exist)
        EngineOptions::Read(SettingsFile()).ApplyToEngine();
}

// A submenu is recognised by the id of its first command, so reordering the commands in one of
// these submenus would also need a change here. Other submenus are left as they are.
void CMainFrame::FillSubmenu(int firstId, QMenu *menu)
{
    if (firstId == Cmd::PageUndo) {
        if (m_closedPages)
            FillClosedPageMenu(menu, *m_closedPages);
    } else if (firstId == Cmd::ProxyInternetOptions) {
        if (g_pComProxy)
            FillProxyMenu(menu, *g_pComProxy);
    } else if (firstId == Cmd::Close) {
        FillWindowMenu(menu);
    }
}

// Updates the window list at the end of the menu in place. With two windows the kept items are the
// separator and two entries; when a third window opens, the two entries are reused and one is
// added. When windows close, the surplus is taken off the end.
void CMainFrame::FillWindowMenu(QMenu *menu)
{
    // The list's items stay between openings and change only where the list
    // did: Qt lays a menu out again whenever one of its items changes.
    QList<QAction *> kept;
    for (QAction *action : menu->actions()) {
        if (CMenuBuilder::IsKeptBetweenOpenings(action))
            kept.append(action);
    }
    const QList<CWebFrame *> windows = m_windows->OrderedWindows();
    // Windows beyond the reserved range of command ids get no entry, so an entry's id cannot run
    // into ids used for something else.
    const int count = std::min(int(windows.size()), LastWindowListCommand - FirstWindowListCommand + 1);
    // Three windows need four items, while no windows need none, so the separator goes away with
    // the last entry.
    const qsizetype wanted = count == 0 ? 0 : count + 1; // the separator first
    while (kept.size() > wanted) {
        QAction *extra = kept.takeLast();
        menu->removeAction(extra);
        // removeAction() takes the item out of the menu but does not free it.
        delete extra;
    }
    if (count == 0)
        return;
    if (kept.isEmpty()) {
        QAction *separator = menu->addSeparator();
        CMenuBuilder::KeepBetweenOpenings(separator);
        kept.append(separator);
    }
    CWebFrame *active = m_windows->ActiveWindow();
    for (int i = 0; i < count; ++i) {
        CWebFrame *window = windows.at(i);
        const QString title = CMenuBuilder::LiteralMenuText(window->windowTitle());
        // The first nine get their number as access key.
        const QString text = i < 9 ? u"&%1 %2"_s.arg(i + 1).arg(title) : u"%1 %2"_s.arg(i + 1).arg(title);
        // Index 0 of the kept items is the separator, so window i belongs to item i + 1. A reused
        // item keeps its command id, which depends on the position and not on the window.
        QAction *item = i + 1 < kept.size() ? kept.at(i + 1) : nullptr;
        if (!item) {
            item = new QAction(menu);
            item->setData(FirstWindowListCommand + i);
            CMenuBuilder::KeepBetweenOpenings(item);
            menu->addAction(item);
        }
        item->setText(text);
        CMenuBuilder::ApplyCommandState(item, true, window == active);
    }
}

// The list is fetched afresh and the index checked, because windows may have closed between
// choosing the entry and running its command.
void CMainFrame::ActivateListedWindow(int index)
{
    const QList<CWebFrame *> windows = m_windows->OrderedWindows();
    if (index >= 0 && index < windows.size())
        m_windows->ActivateWindow(windows.at(index));
}

// Pairs the docks that exist with their ids. Saving, restoring and hiding the bars together go
// through this list, so a new side bar has to be added here to take part.
QList<QPair<int, QDockWidget *>> CMainFrame::DockingBars() const
{
    QList<QPair<int, QDockWidget *>> bars;
    if (m_favoritesBar)
        bars.append({FavoritesBarId, m_favoritesBar});
    if (m_pageListBar)
        bars.append({PageListBarId, m_pageListBar});
    if (m_historyDock)
        bars.append({HistoryBarId, m_historyDock});
    return bars;
}

// --- Placement and layout -----------------------------------------------------

void CMainFrame::RestorePlacement()
{
    // Reads a fixed-size block. If it is missing or cannot be decoded, the function returns early
    // and the window keeps its default size and place.
    QByteArray block(WindowPlacement::BlockSize, '\0');
    if (!ReadSettingStruct(MainFrameSection, WindowKey, block.data(), int(block.size()), SettingsFile()))
        return;
    const std::optional<WindowPlacement> placement = DecodePlacement(block);
    if (!placement)
        return;
    const QRect rect = placement->normalRect();
    // A place no screen shows any more (a monitor gone) keeps only its size.
    bool visible = false;
    // Touching one screen is enough. A window stored at x = 2000 on a second monitor no longer
    // overlaps a single screen from 0 to 1919, so just its width and height are used.
    for (QScreen *screen : QGuiApplication::screens())
        visible = visible || screen->availableGeometry().intersects(rect);
    if (visible)
        setGeometry(rect);
    else
        resize(rect.size());
    // Remembered here and acted on in ShowWithStoredPlacement(). The normal rectangle is already
    // set by then, so leaving the maximised state returns to it. A window stored as minimised
    // comes back in its normal state.
    m_showMaximised = placement->showCommand == WindowPlacement::ShowMaximized;
}

// Stores the normal rectangle together with the show state, so that a maximised window does not
// record the screen's size as its own.
void CMainFrame::SavePlacement()
{
    WindowPlacement placement;
    placement.showCommand = isMaximized() ? WindowPlacement::ShowMaximized
                            : isMinimized() ? WindowPlacement::ShowMinimized
                                            : WindowPlacement::ShowNormal;
    const QRect normal = (isMaximized() || isMinimized() || isFullScreen()) ? normalGeometry() : geometry();
    // normalGeometry() can be invalid, for instance for a window that has not been shown normally;
    // the current geometry takes its place.
    placement.setNormalRect(normal.isValid() ? normal : geometry());
    const QByteArray block = EncodePlacement(placement);
    WriteSettingStruct(MainFrameSection, WindowKey, block.constData(), int(block.size()), SettingsFile());
}

// Applies the stored layout if the bars it names exist now; otherwise the default arrangement made
// by Create() stays. Widths come first and are kept even when the Qt state that follows is missing
// or unusable.
void CMainFrame::RestoreDockingLayout()
{
    const QString file = SettingsFile();
    const QString profile = BarLayout::ProfileName.toString();
    QList<int> existing;
    for (const auto &bar : DockingBars())
        existing.append(bar.first);
    if (!BarLayout::NamesOnlyExistingBars(ReadSettingString(profile, BarsKey, QString(), file), existing))
        return;
    // The bars' own sizes first, then the whole layout over them.
    for (const auto &[id, dock] : DockingBars()) {
        const QString section = BarLayout::BarSection(profile, id);
        const int width = int(ReadSettingInt(section, u"CBVertCX"_s, 0, file));
        // A missing entry reads as 0 and is skipped. The upper bound turns away values that no
        // real bar would have, such as 50000 from a damaged file.
        if (width > 0 && width < 10000)
            resizeDocks({dock}, {width}, Qt::Horizontal);
        const int floatWidth = int(ReadSettingInt(section, u"CBFloatCX"_s, 0, file));
        const int floatHeight = int(ReadSettingInt(section, u"CBFloatCY"_s, 0, file));
        if (dock->isFloating() && floatWidth > 0 && floatHeight > 0 && floatWidth < 10000 && floatHeight < 10000)
            dock->resize(floatWidth, floatHeight);
    }
    const qint64 size = ReadSettingInt(profile, StateSizeKey, 0, file);
    // The stored size decides how large the buffer is, so it is checked before the allocation.
    if (size <= 0 || size > MaxLayoutStateSize)
        return;
    QByteArray state(int(size), '\0');
    if (ReadSettingStruct(profile, StateKey, state.data(), int(size), file))
        restoreState(state);
}

// Writes each dock's size under keys that depend on where it is: floating, along the top or bottom
// edge, or at a side. The names of the other placements are left alone, so a bar keeps its last
// floating size while it is docked.
void CMainFrame::SaveDockingLayout()
{
    const QString file = SettingsFile();
    const QString profile = BarLayout::ProfileName.toString();
    QList<int> ids;
    for (const auto &[id, dock] : DockingBars()) {
        ids.append(id);
        const QString section = BarLayout::BarSection(profile, id);
        const QSize size = dock->size();
        if (dock->isFloating()) {
            WriteSettingInt(section, u"CBFloatCX"_s, size.width(), file);
            WriteSettingInt(section, u"CBFloatCY"_s, size.height(), file);
        } else if (dockWidgetArea(dock) == Qt::TopDockWidgetArea || dockWidgetArea(dock) == Qt::BottomDockWidgetArea) {
            WriteSettingInt(section, u"CBHorzCX"_s, size.width(), file);
            WriteSettingInt(section, u"CBHorzCY"_s, size.height(), file);
        } else {
            WriteSettingInt(section, u"CBVertCX"_s, size.width(), file);
            WriteSettingInt(section, u"CBVertCY"_s, size.height(), file);
        }
    }
    const QByteArray state = saveState();
    WriteSetting(profile, BarsKey, BarLayout::EncodeBarIds(ids), file);
    // The size has to be stored beside the state, because RestoreDockingLayout() needs it to
    // prepare a buffer of exactly that length.
    WriteSettingInt(profile, StateSizeKey, int(state.size()), file);
    WriteSettingStruct(profile, StateKey, state.constData(), int(state.size()), file);
}

void CMainFrame::ShowWithStoredPlacement()
{
    if (m_showMaximised)
        showMaximized();
    else
        show();
}

// Saves everything for one of two occasions. For Destroy the pages are closed first and the frame
// stops reacting to events; for SessionEnd the windows stay open and their records are stored with
// the closed pages, so that they can be reopened. The batch object lives until the function ends
// and thus covers the savers too.
void CMainFrame::SaveState(SaveReason reason)
{
    // Everything below is written in one rewrite of each file.
    PrivateProfile::WriteBatch writes;
    if (reason == SaveReason::Destroy) {
        // Set before the windows are closed, because closing them can trigger drops, icons and
        // messages whose handlers test this flag.
        m_destroying = true;
        if (m_windows) {
            // The file written at the session end already holds the open windows. Detaching the
            // list keeps the closes that follow from being recorded a second time.
            if (m_sessionSaved)
                m_windows->SetClosedPageList(nullptr); // already saved with the session
            m_windows->CloseAllForExit();
        }
        if (g_pMainFrame == this)
            g_pMainFrame = nullptr;
        RemoveNotifyIcon();
    }
    SavePlacement();
    // Shows the bars hidden together and clears their mask, so the layout below records them in
    // their usual places and not as hidden.
    if (m_barsHiddenTogether)
        ToggleDockingBarsTogether(); // stored as visible
    SaveDockingLayout();
    for (const auto &saver : std::as_const(m_stateSavers))
        saver(reason == SaveReason::SessionEnd);
    // Skipped after a session-end save, which would otherwise be overwritten by a list without the
    // open windows. On a plain exit the list of extra records is empty.
    if (m_closedPages && !m_sessionSaved)
        m_closedPages->SaveClosedPages(m_windows && reason == SaveReason::SessionEnd
                                           ? m_windows->OpenWindowRecords()
                                           : QList<ClosedPageRecord>());
    // Stays set until the window is activated again, which changeEvent() takes as a sign that the
    // session goes on.
    if (reason == SaveReason::SessionEnd)
        m_sessionSaved = true;
}

// A session manager may ask more than once; a second request without an activation in between is
// ignored, as is one during the final close.
void CMainFrame::SaveStateForSessionEnd()
{
    if (!m_created || m_destroying || m_sessionSaved)
        return;
    SaveState(SaveReason::SessionEnd);
}

// --- Opening ----------------------------------------------------------------------

CWebFrame *CMainFrame::OpenPage(const QString &address, int openedByPage, const OpenOptions *options,
                                const QStringList *back, const QStringList *forward)
{
    // Gives null when the manager is gone, so callers have to test the result.
    return m_windows ? m_windows->OpenPage(address, openedByPage, options, back, forward) : nullptr;
}

// Returns 1 when the request was taken and 0 when it was not. For the two window modes this means
// posted, not opened: the page is opened later, when event() receives the message. A mode outside
// the listed values gives 0, which matters because modes are also made by casting stored numbers.
int CMainFrame::OpenUrl(const QString &address, PageOpenMode mode, bool asTyped)
{
    switch (mode) {
    case PageOpenNewWindow:
    case PageOpenActiveWindow: {
        quint32 flags = mode == PageOpenNewWindow ? quint32(OpenAddressEvent::NewWindow) : 0u;
        if (asTyped)
            flags |= OpenAddressEvent::AsTyped;
        QCoreApplication::postEvent(this, new OpenAddressEvent(address, flags));
        return 1;
    }
    case PageOpenBrowseManager:
        if (!m_tools || address.isEmpty())
            return 0;
        m_tools->AddToBrowseManager(address);
        return 1;
    case PageOpenNothing:
        return 1;
    }
    return 0;
}

// The page is opened empty and then sent to the home page, so that the window exists before it
// navigates.
CWebFrame *CMainFrame::OpenNewWindowHome()
{
    CWebFrame *frame = OpenPage(QString());
    if (frame)
        frame->GoHome();
    return frame;
}

void CMainFrame::ReceiveAddressHandOver(const QString &address)
{
    // Whatever another process hands over opens a page, never runs a
    // script in the page the user is on.
    if (address.isEmpty() || !AcceptOutsideAddress(address))
        return;
    // Posted rather than opened directly, so the sender's call returns without waiting for a page
    // to be made.
    QCoreApplication::postEvent(this, new OpenAddressEvent(address, OpenAddressEvent::NewWindow));
}

void CMainFrame::OpenGivenAddress(const QString &address)
{
    // Unlike ReceiveAddressHandOver(), this opens the page before returning and does not go
    // through the event queue.
    if (!address.isEmpty() && m_windows && !m_destroying)
        m_windows->OpenAddress(address, OpenAddressEvent::NewWindow);
}

// --- Messages ---------------------------------------------------------------------

void CMainFrame::StartFavoritesWatcher()
{
    if (!g_pComFavorites)
        return;
    auto *watcher = new FavoritesWatcher(this);
    // The watcher is owned by the frame, but it is deleted here if it cannot start, so
    // m_favoritesWatcher is set for a running watcher alone.
    if (!watcher->Start(g_pComFavorites->RootPath())) {
        // The views then reload only after their own changes.
        delete watcher;
        return;
    }
    m_favoritesWatcher = watcher;
    connect(watcher, &FavoritesWatcher::changed, this,
            [this] { QCoreApplication::postEvent(this, new QEvent(FrameMessage::FavoritesChanged)); });
}

// Gives the views their icon lookup and passes on icons that arrive later. A lookup returns an
// index into the image list, where 0 means that no icon is known; the search bar needs a QIcon
// instead, so its lookup converts the index.
void CMainFrame::ConnectSiteIcons()
{
    if (!g_pComFavicon)
        return;
    HistoryTreeModel::SetSiteIconLookup(
        [](const QString &address) { return g_pComFavicon ? g_pComFavicon->IconIndex(address) : 0; });
    const auto searchSiteIcon = [](const QString &templateUrl) {
        const int index = g_pComFavicon && g_pComImageList ? g_pComFavicon->IconIndex(templateUrl) : 0;
        return index > 0 ? g_pComImageList->Icon(index) : QIcon();
    };
    if (m_searchBar)
        m_searchBar->SetSiteIconLookup(searchSiteIcon);
    // Every view showing addresses takes the new icon of the prefix.
    connect(g_pComFavicon, &CComFavicon::iconArrived, this, [this, searchSiteIcon](const QString &prefix) {
        // An empty prefix names no site, and during the final close the views are already being
        // taken down.
        if (m_destroying || prefix.isEmpty())
            return;
        m_windows->RefreshSiteIcons(prefix);
        if (m_addressBar)
            m_addressBar->RefreshIconsForPrefix(prefix);
        // The menu takes its pictures from the favorites model, so it is refreshed after the model
        // and just when the model's refresh returns true.
        if (m_favoritesPane && m_favoritesPane->model()->RefreshIconsForPrefix(prefix) && m_favoritesMenu)
            m_favoritesMenu->RefreshImages();
        if (m_historyBar)
            m_historyBar->view()->treeModel()->RefreshIconsForPrefix(prefix);
        if (m_searchBar)
            m_searchBar->SetSiteIconLookup(searchSiteIcon); // its pictures are taken anew
    });
}

// Makes the views ask for their icons again. The remembered answers are dropped first; otherwise
// the refreshes below would be served with the old ones.
void CMainFrame::SwitchSiteIcons()
{
    if (g_pComFavicon)
        g_pComFavicon->ForgetAnswers();
    if (m_windows)
        m_windows->RefreshSiteIcons(QString());
    if (m_addressBar && g_pComImageList)
        m_addressBar->RefreshIcon(g_pComImageList->Icon(CComImageList::PlainLink));
    if (m_favoritesPane)
        m_favoritesPane->model()->RefreshAllIcons();
    if (m_favoritesMenu)
        m_favoritesMenu->RefreshImages();
    if (m_historyBar)
        m_historyBar->view()->treeModel()->RefreshIconsForPrefix(QString());
}

// Connects the favorites tree and builds the menu from the same model, so the two show the same
// folders. It needs the favorites pane from CreateBars() and the menu from CreateTopBars().
// Without the pane the command range for menu entries is not registered either.
void CMainFrame::CreateFavoritesMenu()
{
    if (!m_favoritesPane)
        return;
    FavoritesTreeModel *model = m_favoritesPane->model();
    if (g_pComFavicon) {
        model->SetIconLookup([](const QString &address) { return g_pComFavicon ? g_pComFavicon->IconIndex(address) : 0; });
        model->RefreshAllIcons();
    }
    CFavoritesTree *tree = m_favoritesPane->tree();
    tree->SetOpenHandler([this](const QString &address) {
        // The mode is read when a link is opened, so a changed option applies to the next click.
        const PageOpenMode mode = PageOpenMode(CComSystem::Current().GetOptionMode(OptionFavorites, FavoritesOption::BarOpenMode));
        OpenUrl(address, mode, false);
    });
    tree->SetOpenAllHandler([this](const QStringList &addresses) { OpenFavoritesLinks(addresses); });
    connect(tree, &CFavoritesTree::orderChanged, this,
            [this] { QCoreApplication::postEvent(this, new QEvent(FrameMessage::FavoritesChanged)); });
    connect(m_favoritesPane, &CFavoritesBar::commandRequested, this, &CMainFrame::PostCommand);
    if (QMenu *menu = m_bars->FavoritesMenu()) {
        m_favoritesMenu = new CFavoritesMenu(menu, model, g_pComImageList, this);
        m_favoritesMenu->Rebuild();
    }
    m_commands.Register(CFavoritesMenu::FirstCommand, CFavoritesMenu::LastCommand,
                        [this](int id) { OpenFavoritesMenuItem(id); });
}

// Finds the entry behind a menu command and opens it. An entry that stands for a folder's links is
// handled first, since its index names the folder and not a page.
void CMainFrame::OpenFavoritesMenuItem(int id)
{
    if (!m_favoritesMenu || !m_favoritesPane)
        return;
    // The ids are given out when the menu is built, so a command that was posted before a rebuild
    // may no longer have a target.
    const CFavoritesMenu::Target target = m_favoritesMenu->TargetOf(id);
    if (!target.valid)
        return;
    CFavoritesTree *tree = m_favoritesPane->tree();
    if (target.openLinks) {
        OpenFavoritesLinks(tree->LinksInFolder(target.index));
        return;
    }
    if (!target.index.isValid())
        return;
    const std::optional<QString> address = m_favoritesPane->model()->AddressOf(target.index);
    if (!address) {
        // The file is gone or broken: the views read the folder again.
        if (tree->Reload())
            m_favoritesMenu->Rebuild();
        return;
    }
    // The menu keeps a page-open mode of its own.
    const PageOpenMode mode = PageOpenMode(CComSystem::Current().GetOptionMode(OptionFavorites, FavoritesOption::MenuOpenMode));
    OpenUrl(*address, mode, false);
}

void CMainFrame::OpenFavoritesLinks(const QStringList &addresses)
{
    // A folder's links go to the browse manager when the favorites options
    // say so, otherwise each opens in a new window, in order.
    if (m_tools && CComSystem::Current().IsOption(OptionFavorites, FavoritesOption::FolderLinksToBrowseManager)) {
        // The addresses are handed over in one call, whereas the loop below posts one message per
        // link; those are handled in the order in which they were posted.
        m_tools->AddToBrowseManager(addresses, QString());
        return;
    }
    for (const QString &address : addresses)
        OpenUrl(address, PageOpenNewWindow, false);
}

// The tree belongs to the organise dialog. The caller passes null when the dialog has finished,
// since OnFavoritesChanged() uses the pointer on later changes.
void CMainFrame::SetOrganizeTree(CFavoritesTree *tree)
{
    m_organizeTree = tree;
}

// Brings the favorites views up to date after a change from the watcher, a tree or the options.
// The show-hidden setting is read first because it decides what the reloads find, and the menu is
// rebuilt last because it is made from the reloaded model.
void CMainFrame::OnFavoritesChanged()
{
    if (!g_pComFavorites || m_destroying)
        return;
    // The options dialog posts this message when it changes the show-hidden
    // bit; the favorites views reload from the store after this.
    g_pComFavorites->TakeShowHiddenFromSettings();
    // The menu follows the tree also when the tree skipped the reload.
    if (m_favoritesPane)
        m_favoritesPane->tree()->Reload();
    if (m_organizeTree)
        m_organizeTree->Reload();
    if (m_favoritesMenu)
        m_favoritesMenu->Rebuild();
}

// Receives the posted messages and commands by type number. The casts rely on senders using the
// matching event class for a number. A message that arrives during the final close is still
// reported as handled, though the page and find requests in it are dropped.
bool CMainFrame::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == FrameMessage::OpenAddress) {
        auto *open = static_cast<OpenAddressEvent *>(event);
        if (m_windows && !m_destroying)
            m_windows->OpenAddress(open->address(), open->flags());
        return true;
    }
    if (type == FrameMessage::FavoritesChanged) {
        OnFavoritesChanged();
        return true;
    }
    if (type == FrameMessage::FindInPage || type == FrameMessage::FindInPageEx) {
        if (m_find && !m_destroying)
            m_find->HandleMessage(*static_cast<FindInPageEvent *>(event));
        return true;
    }
    if (type == FrameMessage::BrowseManagerOpen) {
        auto *open = static_cast<BrowseManagerOpenEvent *>(event);
        const OpenOptions &options = open->options();
        // The answer is written into the event itself, which the sender can read because it uses
        // sendEvent() and still holds the object.
        open->setOpened(!m_destroying && OpenPage(options.address, 0, &options) != nullptr);
        return true;
    }
    if (type == FrameMessage::ComeBack) {
        ComeBack();
        return true;
    }
    if (type == FrameMessage::NotifyIcon) {
        HandleNotifyIcon(static_cast<NotifyIconEvent *>(event)->button());
        return true;
    }
    if (type == CommandEvent::EventType()) {
        ExecuteCommand(static_cast<CommandEvent *>(event)->command);
        return true;
    }
    return QMainWindow::event(event);
}

namespace {
bool OffersLocalFiles(const QMimeData *data)
{
    return data && !DroppedFiles(data).isEmpty();
}
} // namespace

// Accepts drags that bring local files. A link action is offered so that the source leaves its
// files where they are; after a move it might delete them.
void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    if (OffersLocalFiles(event->mimeData())) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
}

void CMainFrame::dragMoveEvent(QDragMoveEvent *event)
{
    // Qt asks again while the pointer moves, so the answer given on entry has to be repeated with
    // the same action.
    if (OffersLocalFiles(event->mimeData())) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    // Checked once more because the drop is a separate event and the final close may have begun
    // since the drag entered.
    if (!m_drops || m_destroying || !OffersLocalFiles(event->mimeData()))
        return;
    event->setDropAction(Qt::LinkAction);
    event->accept();
    m_drops->OpenFiles(DroppedFiles(event->mimeData()));
}

// Decides in stages whether the window really closes: a close already under way is accepted, then
// the notification area option and the confirmation may stop it. The state is saved after these,
// because SaveState() closes the pages and cannot be taken back.
void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (m_destroying) {
        event->accept();
        return;
    }
    // The close box may stand for "go to the notification area"; the exit
    // command never does.
    const bool exitRequested = std::exchange(m_exitRequested, false);
    if (!exitRequested && IsMainOption(MainOption::CloseToNotificationArea)) {
        event->ignore();
        GoToNotificationArea();
        return;
    }
    // Without an installed confirmation the window closes unasked.
    if (m_confirmClose && !m_confirmClose()) {
        event->ignore();
        return;
    }
    SaveState(SaveReason::Destroy);
    event->accept();
}

void CMainFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // Queued, so that Qt has finished the change to the minimised state before the window is
        // hidden.
        if (isMinimized() && IsMainOption(MainOption::MinimiseToNotificationArea) && !m_destroying)
            QMetaObject::invokeMethod(this, &CMainFrame::GoToNotificationArea, Qt::QueuedConnection);
    } else if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // The user works on after a session-end save (the logout was
            // cancelled): closes are recorded again from now on.
            if (m_sessionSaved && !m_destroying)
                m_sessionSaved = false;
            // The saved widget may have been moved out of this window meanwhile, so it is checked
            // before it gets the focus back.
            if (m_savedFocus && isAncestorOf(m_savedFocus))
                m_savedFocus->setFocus(Qt::ActiveWindowFocusReason);
        } else {
            QWidget *focus = QApplication::focusWidget();
            // Remembers a widget of this window alone; if the focus is elsewhere, nothing is
            // restored on the next activation.
            m_savedFocus = focus && isAncestorOf(focus) ? focus : nullptr;
        }
    }
    QMainWindow::changeEvent(event);
}

void CMainFrame::keyPressEvent(QKeyEvent *event)
{
    if (HandleMainKey(event))
        return;
    QMainWindow::keyPressEvent(event);
}

// Tries the key as a command and reports whether it was taken. The page list and the history tree
// call this too, so the shortcuts work while one of them has the focus; on false they handle the
// key themselves.
bool CMainFrame::HandleMainKey(QKeyEvent *event)
{
    // The menu bar's own keys (Alt, the access keys, Esc in an open menu)
    // are Qt's and never arrive here.
    const KeyPress press{event->key(), event->modifiers(), event->nativeScanCode()};
    // Without the key table the command is 0, which means that the key has no command.
    const int command = g_pComCmd ? g_pComCmd->CommandForKey(press, KeyDispatchMode::MainWindow) : 0;
    if (command != 0) {
        // The key is taken even when the command is disabled now.
        ExecuteCommand(command);
        return true;
    }
    // Masks out other bits such as the keypad modifier, which would make the comparison with
    // NoModifier fail for a plain F4.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier && m_addressBar) {
        // There is no search field yet: F4 always opens the address list.
        m_addressBar->ToggleDropDown();
        return true;
    }
    return false;
}

// Collects the open pages' addresses when the address field gets the focus. Pages without an
// address are left out and two pages on the same address give one entry. The event is passed on
// afterwards, so the field still receives its focus.
bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && m_addressBar && watched == m_addressBar->lineEdit()) {
        QStringList addresses;
        for (CWebFrame *window : m_windows->OrderedWindows()) {
            const QString address = window->GetLocationUrl();
            if (!address.isEmpty() && !addresses.contains(address))
                addresses.append(address);
        }
        m_addressBar->SetOpenPageAddresses(addresses);
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Notification area ------------------------------------------------------------

void CMainFrame::GoToNotificationArea()
{
    if (m_destroying)
        return;
    // A hidden window without an icon to bring it back (a desktop without a
    // notification area) would be reachable only by a second start.
    if (!m_notificationAreaAvailable || !m_notificationAreaAvailable()) {
        if (!isMinimized())
            showMinimized();
        return;
    }
    hide();
#if defined(__GLIBC__)
    malloc_trim(0); // give the freed memory back while nothing is shown
#endif
    // An icon left from an earlier call is kept, so hiding the window again does not add a second
    // one.
    if (m_notifyIcon)
        return;
    auto *icon = new QSystemTrayIcon(this);
    QIcon programIcon = QApplication::windowIcon();
    if (programIcon.isNull() && g_pComImageList)
        programIcon = g_pComImageList->Icon(CComImageList::FavoritesRoot);
    icon->setIcon(programIcon);
    icon->setToolTip(LoadString(ProgramNameText));
    auto *menu = new QMenu(this);
    QAction *back = menu->addAction(LoadString(ComeBackText));
    QFont bold = back->font();
    bold.setBold(true); // the default item
    back->setFont(bold);
    menu->addSeparator();
    QAction *quit = menu->addAction(LoadString(QuitText));
    // Both entries are posted as commands, so the menu's signal has ended before a command runs
    // that may remove the menu.
    connect(back, &QAction::triggered, this, [this] { PostCommand(ComeBackCommand); });
    connect(quit, &QAction::triggered, this, [this] { PostCommand(QuitCommand); });
    icon->setContextMenu(menu);
    m_notifyMenu = menu;
    connect(icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A click and a double click are treated alike. The event is posted because ComeBack()
        // deletes this icon, which must not happen while the icon is still sending its signal.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            QCoreApplication::postEvent(this, new NotifyIconEvent(NotifyIconEvent::LeftButtonUp));
    });
    m_notifyIcon = icon;
    icon->show();
}

// The left button brings the window back and the right one shows the menu at the pointer, which
// matters for senders that post the event themselves.
void CMainFrame::HandleNotifyIcon(int button)
{
    if (button == NotifyIconEvent::LeftButtonUp)
        ComeBack();
    else if (button == NotifyIconEvent::RightButtonUp)
        ShowNotifyMenu(QCursor::pos());
}

void CMainFrame::ShowNotifyMenu(const QPoint &globalPos)
{
    if (m_notifyMenu)
        m_notifyMenu->popup(globalPos);
}

// May be called repeatedly: by ComeBack(), by the final save and by the destructor. The icon goes
// before the menu it refers to.
void CMainFrame::RemoveNotifyIcon()
{
    if (m_notifyIcon) {
        m_notifyIcon->hide();
        delete m_notifyIcon.data();
    }
    if (m_notifyMenu)
        delete m_notifyMenu.data();
}

// Brings the window back from either hiding place. Clearing just the minimised bit keeps a
// maximised window maximised, and it is done before show() so that the window does not reappear
// minimised.
void CMainFrame::ComeBack()
{
    RemoveNotifyIcon();
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (isHidden())
        show();
    raise();
    activateWindow();
}

// --- Commands ---------------------------------------------------------------------

void CMainFrame::setCloseConfirmation(std::function<bool()> confirm)
{
    // Replaces an earlier confirmation; closeEvent() asks it, and false keeps the window open.
    m_confirmClose = std::move(confirm);
}

// Marks the close as a real exit, so closeEvent() does not send the window to the notification
// area. Returns false when the confirmation refused.
bool CMainFrame::RequestExit()
{
    m_exitRequested = true;
    const bool closed = close();
    // closeEvent() normally clears the mark, but it returns before that point when the window is
    // already being destroyed.
    m_exitRequested = false;
    return closed;
}

// Runs the command after the current handler has returned, so a menu, a bar or a page can finish
// its own event before the command changes or closes it.
void CMainFrame::PostCommand(int id)
{
    QCoreApplication::postEvent(this, new CommandEvent(id));
}

// Gives the tab control the same window list as the page list, so the two show the same windows in
// the same order.
void CMainFrame::AttachTabBar(CTabCtrlEx *tabs)
{
    if (!m_windows || !tabs)
        return;
    tabs->SetModel(m_windows->WindowList());
    tabs->SetCommandStateProvider([this](int id) {
        const CommandState state = commandState(id);
        return CTabCtrlEx::CommandState{state.enabled, state.checked};
    });
}

void CMainFrame::OnMouseAction(int slot, CWebFrame *window)
{
    if (!window || !m_windows)
        return;
    // Looks up what the user has set for this mouse action; 0 means nothing is set.
    const quint32 command = g_pComCmd ? g_pComCmd->MouseAction(slot) : 0;
    // A click on the icon: "閉じる" closes that window without activating it;
    // any other command acts on the window, activated first.
    if (slot == MouseActionPageListIconClick || slot == MouseActionTabIconClick) {
        if (command == Cmd::Close) {
            QPointer<CWebFrame> target = window;
            // Closing is queued, so the list can finish its mouse event first. The guarded pointer
            // covers a window that has gone before the call is made.
            QMetaObject::invokeMethod(this, [target] { if (target) target->close(); }, Qt::QueuedConnection);
            return;
        }
        // Commands act on the active window, so the clicked one is activated before the command is
        // posted. For the other slots this step is left out.
        m_windows->ActivateWindow(window);
    }
    if (command != 0)
        PostCommand(int(command));
}

bool CMainFrame::ExecuteCommand(int id)
{
    return m_windows && m_commands.Execute(id);
}

// Without a window manager the default state is returned and the dispatcher is not asked.
CMainFrame::CommandState CMainFrame::commandState(int id) const
{
    if (!m_windows)
        return CommandState{};
    const CCommandDispatcher::State state = m_commands.StateOf(id);
    return CommandState{state.enabled, state.checked};
}

// Hides the visible side bars and remembers them, or brings back exactly those on the next call.
// If no bar is visible and none is remembered, it shows them all.
void CMainFrame::ToggleDockingBarsTogether()
{
    const QList<QPair<int, QDockWidget *>> bars = DockingBars();
    // Gives a bar the bit for its distance from FavoritesBarId: the favorites bar has 1, an id one
    // higher has 2, and both together make 3. A bar's id must therefore not lie below
    // FavoritesBarId or more than 30 above it.
    const auto bitOf = [](int id) { return 1 << (id - FavoritesBarId); };
    if (m_barsHiddenTogether) {
        for (const auto &[id, dock] : bars)
            if (m_barsHiddenTogether & bitOf(id))
                dock->show();
        m_barsHiddenTogether = 0;
        return;
    }
    int visible = 0;
    for (const auto &[id, dock] : bars)
        if (!dock->isHidden())
            visible |= bitOf(id);
    if (visible == 0) {
        for (const auto &[id, dock] : bars)
            dock->show();
        return;
    }
    for (const auto &[id, dock] : bars)
        if (visible & bitOf(id))
            dock->hide();
    m_barsHiddenTogether = visible;
}

// Savers run in the order in which they were added, after the docking layout is written. Their
// argument is true at a session end; an empty function is ignored.
void CMainFrame::addStateSaver(std::function<void(bool)> saver)
{
    if (saver)
        m_stateSavers.append(std::move(saver));
}

void CMainFrame::ShowStatusText(const QString &text)
{
    statusBar()->showMessage(text);
}

// Has no effect until RegisterCommands() has made m_find, and the port is not kept for later.
void CMainFrame::SetSearchFieldPort(SearchFieldPort *port)
{
    if (m_find)
        m_find->SetSearchFieldPort(port);
}

void CMainFrame::ToggleDockingBar(QDockWidget *bar)
{
    // Showing or hiding one bar on its own forgets the bars hidden together.
    m_barsHiddenTogether = 0;
    bar->setVisible(bar->isHidden());
}
