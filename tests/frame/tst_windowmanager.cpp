// The window manager with real browser windows: the window maximum, where
// new windows go, which window follows a closed one, next and previous,
// group closes, moving, the open-address message. The window order and the
// active window are read through both views of the window list (the page
// list and the tab bar), which must agree.

#include "comcmd.h"
#include "commandline.h"
#include "downloadmanager.h"
#include "comsystem.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "filenames.h"
#include "framemessages.h"
#include "mainframe.h"
#include "mainframefixture.h"
#include "pagelistctrl.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "stringtable.h"
#include "tabbarband.h"
#include "tabctrlex.h"
#include "webframe.h"
#include "webview.h"
#include "windowlistmodel.h"
#include "windowmanager.h"

#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWindow>

#include <csignal>

using namespace Qt::StringLiterals;

class tst_WindowManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowMaximum();
    void insertionPosition_data();
    void insertionPosition();
    void activationAfterClose_data();
    void activationAfterClose();
    void nextPrevious();
    void cycleByActivation();
    void sendToBack();
    void groupCloseLeavesLockedWindows();
    void groupCloseAvailability();
    void moveBothLists();
    void operationsOverAllWindows();
    void rowsCarryTheWindowsState();
    void tabDragMovesBothLists();
    void openAddressMessage();
    void handOverAndTypedAddress();
    void addressesFromOutside();
    void givenAddressesOpenBeforeTheWindowShows();
    void browseManagerMessage();
    void hugeTitleAndAddress();
    void pageListMouseActions();
    void exitClosesLockedWindows();
    void windowCloseStorm();
    void openInactive();
    void endlessWindowOpen();
    void selfClosingWindowsAllClose_data();
    void selfClosingWindowsAllClose();
    void popupWavesShowOneWarningAtATime();
    void windowOfADownloadCloses_data();
    void windowOfADownloadCloses();
    void arrange();
    void maximisedAreaHidesCoveredPages();
    void mainCaptionNamesTheActivePage();
    void restoringLeavesTheMaximisedArea();
    void captionOfACoveredWindowShowsOnceUncovered();
    void closingWindowOutlivesTheManager();
    void uncoveredPageIsDrawnAgain();
    void pageOfAnEndedRendererComesBack();

private:
    // Which pages are shown (a hidden view hides its page from the engine).
    QList<bool> pagesShown(const QList<CWebFrame *> &frames) const;
    QList<CWebFrame *> open(int n);
    QStringList order() const;
    QString shownActive() const;
    CTabCtrlEx *tabs() const { return m_frame->tabBarBand()->TabCtrl(); }
    CWindowManager *wm() const { return m_frame->windowManager(); }

    std::unique_ptr<MainFrameFixture> m_fixture;
    CComSystem *m_system = nullptr;
    CMainFrame *m_frame = nullptr;
};

void tst_WindowManager::init()
{
    FailOnWarnings();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
    m_frame = m_fixture->frame();
    m_system = m_fixture->system();
}

void tst_WindowManager::cleanup()
{
    m_fixture.reset();
    m_frame = nullptr;
    m_system = nullptr;
}

QList<CWebFrame *> tst_WindowManager::open(int n)
{
    QList<CWebFrame *> frames;
    for (int i = 0; i < n; ++i) {
        CWebFrame *frame = m_frame->OpenPage(QString());
        if (!frame)
            break;
        frame->setObjectName(QString::number(i));
        frames.append(frame);
    }
    return frames;
}

QList<bool> tst_WindowManager::pagesShown(const QList<CWebFrame *> &frames) const
{
    QList<bool> shown;
    for (CWebFrame *frame : frames)
        shown.append(frame->view()->isVisible());
    return shown;
}

// The windows' names in the order of the page list's rows; a tab bar
// showing another order makes it a mismatch.
QStringList tst_WindowManager::order() const
{
    QStringList names;
    QStringList tabNames;
    const CPageListCtrl *list = m_frame->pageList();
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names.append(list->WindowAt(row) ? list->WindowAt(row)->objectName() : u"-"_s);
    for (int index = 0; index < tabs()->Count(); ++index)
        tabNames.append(tabs()->WindowAt(index) ? tabs()->WindowAt(index)->objectName() : u"-"_s);
    if (names != tabNames)
        return {u"page list:"_s + names.join(u' '), u"tab bar:"_s + tabNames.join(u' ')};
    return names;
}

// The window both views show active, "none", or the mismatch.
QString tst_WindowManager::shownActive() const
{
    const CPageListCtrl *list = m_frame->pageList();
    const QObject *selected = list->WindowAt(list->SelectedRow());
    const QObject *activeTab = tabs()->WindowAt(tabs()->ActiveIndex());
    if (selected != activeTab)
        return u"page list %1, tab bar %2"_s.arg(selected ? selected->objectName() : u"none"_s,
                                                 activeTab ? activeTab->objectName() : u"none"_s);
    return selected ? selected->objectName() : u"none"_s;
}

void tst_WindowManager::windowMaximum()
{
    m_system->SetOption(OptionWindow, 0xA0 | WindowOption::LimitWindows);
    m_system->SetWindowMax(2);
    QSignalSpy warnings(wm(), &CWindowManager::windowMaximumWarning);
    QList<CWebFrame *> frames = open(2);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(m_frame->OpenPage(QString()), nullptr);
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(m_frame->statusBar()->currentMessage(), LoadString(38026));
    BW_TRY_VERIFY(m_frame->findChild<QMessageBox *>(u"WindowMaximumMessage"_s));
    QCOMPARE(m_frame->findChild<QMessageBox *>(u"WindowMaximumMessage"_s)->text(), LoadString(38025));
    m_frame->statusBar()->clearMessage();
    QCOMPARE(m_frame->OpenPage(QString()), nullptr); // status text only
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(m_frame->statusBar()->currentMessage(), LoadString(38026));
    QCOMPARE(wm()->WindowCount(), 2);

    QPointer<CWebFrame> closing = frames.first();
    closing->close();
    BW_TRY_COMPARE(wm()->WindowCount(), 1);
    QVERIFY(m_frame->OpenPage(QString()));
    QCOMPARE(m_frame->OpenPage(QString()), nullptr);
    QCOMPARE(warnings.size(), 1); // the first message is still open
    QCOMPARE(m_frame->findChildren<QMessageBox *>(u"WindowMaximumMessage"_s).size(), 1);
    m_frame->findChild<QMessageBox *>(u"WindowMaximumMessage"_s)->close();
    BW_TRY_VERIFY(!m_frame->findChild<QMessageBox *>(u"WindowMaximumMessage"_s));
    frames = wm()->Windows();
    frames.first()->close();
    BW_TRY_COMPARE(wm()->WindowCount(), 1);
    QVERIFY(m_frame->OpenPage(QString()));
    QCOMPARE(m_frame->OpenPage(QString()), nullptr);
    QCOMPARE(warnings.size(), 2); // the message again after a successful open

    m_system->SetOption(OptionWindow, 0xA0);
    QVERIFY(m_frame->OpenPage(QString())); // no limit
}

void tst_WindowManager::insertionPosition_data()
{
    QTest::addColumn<quint32>("option");
    QTest::addColumn<int>("activeIndex");
    QTest::addColumn<int>("openedByPage");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("default: at the end") << 0xA0u << 1 << 0 << QStringList{u"0"_s, u"1"_s, u"2"_s, u"new"_s};
    QTest::newRow("default, by page: at the end") << 0xA0u << 1 << 1 << QStringList{u"0"_s, u"1"_s, u"2"_s, u"new"_s};
    QTest::newRow("after active") << 0x88u << 1 << 0 << QStringList{u"0"_s, u"1"_s, u"new"_s, u"2"_s};
    QTest::newRow("before first active") << 0x90u << 0 << 0 << QStringList{u"new"_s, u"0"_s, u"1"_s, u"2"_s};
    QTest::newRow("first") << 0xC0u << 2 << 0 << QStringList{u"new"_s, u"0"_s, u"1"_s, u"2"_s};
    QTest::newRow("by page, before active") << 0x20A0u << 2 << 1 << QStringList{u"0"_s, u"1"_s, u"new"_s, u"2"_s};
    QTest::newRow("by page setting ignored for others") << 0x80A0u << 1 << 0 << QStringList{u"0"_s, u"1"_s, u"2"_s, u"new"_s};
}

void tst_WindowManager::insertionPosition()
{
    QFETCH(quint32, option);
    QFETCH(int, activeIndex);
    QFETCH(int, openedByPage);
    QFETCH(QStringList, expected);
    const QList<CWebFrame *> frames = open(3);
    QCOMPARE(order(), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    m_system->SetOption(OptionWindow, option);
    QVERIFY(wm()->ActivateWindow(frames.at(activeIndex)) || wm()->ActiveWindow() == frames.at(activeIndex));
    CWebFrame *created = m_frame->OpenPage(QString(), openedByPage);
    QVERIFY(created);
    created->setObjectName(u"new"_s);
    QCOMPARE(order(), expected);
    QCOMPARE(wm()->ActiveWindow(), created); // "open active" is on by default
    QCOMPARE(shownActive(), u"new"_s);
}

void tst_WindowManager::activationAfterClose_data()
{
    QTest::addColumn<quint32>("option");
    QTest::addColumn<int>("closing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default, middle: the next") << 0xA0u << 1 << u"2"_s;
    QTest::newRow("default, last: the one before") << 0xA0u << 3 << u"2"_s;
    QTest::newRow("previous") << 0x120u << 2 << u"1"_s;
    QTest::newRow("previous, first: the next") << 0x120u << 0 << u"1"_s;
    QTest::newRow("last") << 0x220u << 1 << u"3"_s;
    QTest::newRow("first") << 0x420u << 2 << u"0"_s;
    QTest::newRow("first, closing the first") << 0x420u << 0 << u"1"_s;
    // Activated in the order 3, 0, then the closing one: 0 was active before.
    QTest::newRow("z order") << 0x820u << 2 << u"0"_s;
}

void tst_WindowManager::activationAfterClose()
{
    QFETCH(quint32, option);
    QFETCH(int, closing);
    QFETCH(QString, expected);
    const QList<CWebFrame *> frames = open(4);
    m_system->SetOption(OptionWindow, option);
    wm()->ActivateWindow(frames.at(3));
    wm()->ActivateWindow(frames.at(0));
    wm()->ActivateWindow(frames.at(closing));
    QCOMPARE(wm()->ActiveWindow(), frames.at(closing));
    frames.at(closing)->close();
    BW_TRY_COMPARE(wm()->WindowCount(), 3);
    QVERIFY(wm()->ActiveWindow());
    QCOMPARE(wm()->ActiveWindow()->objectName(), expected);
    QCOMPARE(shownActive(), expected);
}

void tst_WindowManager::nextPrevious()
{
    const QList<CWebFrame *> frames = open(3);
    wm()->ActivateWindow(frames.at(2));
    wm()->NextWindow();
    QCOMPARE(wm()->ActiveWindow(), frames.at(0)); // wraps to the first
    wm()->PreviousWindow();
    QCOMPARE(wm()->ActiveWindow(), frames.at(2)); // and back to the last
    wm()->PreviousWindow();
    QCOMPARE(wm()->ActiveWindow(), frames.at(1));
    // The window order counts, not the creation order.
    QVERIFY(wm()->MoveWindow(0, 2)); // 1 2 0
    wm()->ActivateWindow(frames.at(2));
    wm()->NextWindow();
    QCOMPARE(wm()->ActiveWindow(), frames.at(0));
}

void tst_WindowManager::cycleByActivation()
{
    m_system->SetOption(OptionWindow, 0xA0 | WindowOption::CycleByActivation);
    const QList<CWebFrame *> frames = open(3);
    wm()->ActivateWindow(frames.at(1));
    wm()->ActivateWindow(frames.at(0));
    wm()->ActivateWindow(frames.at(2)); // activation order: 2, 0, 1
    QList<CWebFrame *> visited;
    for (int i = 0; i < 3; ++i) {
        wm()->NextWindow();
        visited.append(wm()->ActiveWindow());
    }
    QCOMPARE(visited, (QList<CWebFrame *>{frames.at(0), frames.at(1), frames.at(2)}));
    wm()->PreviousWindow();
    QCOMPARE(wm()->ActiveWindow(), frames.at(1));
}

void tst_WindowManager::sendToBack()
{
    const QList<CWebFrame *> frames = open(1);
    QVERIFY(!wm()->CanSendActiveToBack());
    const QList<CWebFrame *> more = open(2);
    wm()->ActivateWindow(frames.at(0));
    wm()->ActivateWindow(more.at(0));
    wm()->ActivateWindow(more.at(1));
    QVERIFY(wm()->CanSendActiveToBack());
    wm()->SendActiveToBack();
    QCOMPARE(wm()->ActiveWindow(), more.at(0)); // the one active before
    // The window sent back comes last in activation order.
    m_system->SetOption(OptionWindow, 0xA0 | WindowOption::CycleByActivation);
    wm()->PreviousWindow();
    QCOMPARE(wm()->ActiveWindow(), more.at(1));
}

void tst_WindowManager::groupCloseLeavesLockedWindows()
{
    const QList<CWebFrame *> frames = open(4);
    frames.at(1)->SetPageLock(true);
    frames.at(3)->SetPageLock(true);
    wm()->ActivateWindow(frames.at(2));
    wm()->CloseGroup(CloseGroup::All);
    BW_TRY_COMPARE(wm()->WindowCount(), 2);
    QCOMPARE(order(), (QStringList{u"1"_s, u"3"_s}));
    QCOMPARE(wm()->WindowOrder().At(0).state, WindowListItem::PageLocked); // the lock mark

    // Allowed to close locked windows: they go too.
    m_system->SetOption(OptionWindow, 0xA0 | WindowOption::CloseLockedAllowed);
    wm()->CloseGroup(CloseGroup::All);
    BW_TRY_COMPARE(wm()->WindowCount(), 0);
    QCOMPARE(order(), QStringList());
    QCOMPARE(shownActive(), u"none"_s);
}

void tst_WindowManager::groupCloseAvailability()
{
    QVERIFY(!wm()->IsCloseGroupAvailable(CloseGroup::All)); // nothing without an active window
    const QList<CWebFrame *> frames = open(4);
    wm()->ActivateWindow(frames.at(0));
    QVERIFY(!wm()->IsCloseGroupAvailable(CloseGroup::Before));
    QVERIFY(wm()->IsCloseGroupAvailable(CloseGroup::After));
    QVERIFY(!m_frame->commandState(32898).enabled);
    QVERIFY(m_frame->commandState(32899).enabled);
    wm()->CloseGroup(CloseGroup::Before); // on the first: closes nothing
    QCOMPARE(wm()->WindowCount(), 4);

    wm()->ActivateWindow(frames.at(2));
    wm()->CloseGroup(CloseGroup::After);
    BW_TRY_COMPARE(order(), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    wm()->CloseGroup(CloseGroup::Before);
    BW_TRY_COMPARE(order(), (QStringList{u"2"_s}));
    QVERIFY(!wm()->IsCloseGroupAvailable(CloseGroup::Others));
    QVERIFY(m_frame->ExecuteCommand(32885));
    BW_TRY_COMPARE(wm()->WindowCount(), 0);
}

void tst_WindowManager::moveBothLists()
{
    const QList<CWebFrame *> frames = open(3);
    wm()->ActivateWindow(frames.at(0));
    QVERIFY(wm()->MoveWindow(2, -1));
    QCOMPARE(order(), (QStringList{u"2"_s, u"0"_s, u"1"_s}));
    QCOMPARE(shownActive(), u"2"_s); // the moved window is the active one
    QVERIFY(wm()->MoveWindow(0, 2));
    QCOMPARE(order(), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    QVERIFY(!wm()->MoveWindow(1, 1));
    QVERIFY(!wm()->MoveWindow(5, 0));
    QVERIFY(!wm()->MoveWindow(0, 3));
}

void tst_WindowManager::operationsOverAllWindows()
{
    const QList<CWebFrame *> frames = open(4);
    QVERIFY(wm()->MoveWindow(3, -1)); // 3 0 1 2
    QStringList visited;
    wm()->ForEachWindow([&visited, &frames](CWebFrame &window) {
        visited.append(window.objectName());
        if (&window == frames.at(3)) // a window closing another one on the way
            delete frames.at(1);
    });
    QCOMPARE(visited, (QStringList{u"3"_s, u"0"_s, u"2"_s}));
    QCOMPARE(order(), (QStringList{u"3"_s, u"0"_s, u"2"_s}));

    wm()->TitleChanged(frames.at(0), u"a:b"_s);
    QStringList titles;
    QStringList addresses;
    wm()->CollectTitlesAndUrls(titles, addresses);
    QCOMPARE(titles.size(), 3);
    QCOMPARE(titles.at(1), CleanFileName(frames.at(0)->GetDocumentTitle()));
    QCOMPARE(addresses.size(), 3);
}

void tst_WindowManager::rowsCarryTheWindowsState()
{
    // What a window reports reaches its row, and both views draw it again.
    const QList<CWebFrame *> frames = open(2);
    wm()->TitleChanged(frames.at(1), u"題名"_s);
    wm()->ItemChanged(frames.at(1), u"http://127.0.0.1/x"_s, 4, true, 30);
    const WindowListItem &row = wm()->WindowOrder().At(1);
    QCOMPARE(row.title, u"題名"_s);
    QCOMPARE(row.address, u"http://127.0.0.1/x"_s);
    QCOMPARE(row.icon, 4);
    QCOMPARE(row.state, WindowListItem::PageLocked | WindowListItem::AutoReload);
    QCOMPARE(m_frame->pageList()->model()->index(1, 0).data().toString(), u"題名"_s);
    QCOMPARE(tabs()->Model(), &wm()->WindowOrder());
    // A window the manager does not hold changes no row.
    CWebFrame stranger(nullptr, 0);
    wm()->TitleChanged(&stranger, u"x"_s);
    QCOMPARE(wm()->WindowOrder().Count(), 2);
    QCOMPARE(wm()->WindowOrder().IndexOf(&stranger), -1);
}

void tst_WindowManager::tabDragMovesBothLists()
{
    const QList<CWebFrame *> frames = open(3);
    CTabBarBand *band = m_frame->tabBarBand();
    QVERIFY(band);
    band->SetBandShown(true);
    CTabCtrlEx *tabs = band->TabCtrl();
    BW_TRY_VERIFY(tabs->isVisible() && tabs->Count() == 3 && tabs->TabRect(2).right() < tabs->width());
    const auto at = [tabs](int index) { return tabs->mapTo(tabs->window(), tabs->TabRect(index).center()); };
    QWindow *window = m_frame->windowHandle();

    // The first tab dragged onto the third: both views show the new order.
    QTest::mousePress(window, Qt::LeftButton, {}, at(0));
    QTest::mouseMove(window, at(2));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(2));
    QCOMPARE(order(), (QStringList{u"1"_s, u"2"_s, u"0"_s}));
    QStringList tabOrder;
    for (int i = 0; i < tabs->Count(); ++i)
        tabOrder.append(tabs->WindowAt(i)->objectName());
    QCOMPARE(tabOrder, order());
    QCOMPARE(wm()->ActiveWindow(), frames.at(0));
}

void tst_WindowManager::openAddressMessage()
{
    // Without a window even a script address opens one.
    QCoreApplication::postEvent(m_frame, new OpenAddressEvent(u"javascript:void(0)"_s, OpenAddressEvent::NewWindow));
    BW_TRY_COMPARE(wm()->WindowCount(), 1);
    // With one, a script runs in it despite the new-window bit.
    QCoreApplication::postEvent(m_frame, new OpenAddressEvent(u"JavaScript:void(1)"_s, OpenAddressEvent::NewWindow));
    QCoreApplication::postEvent(m_frame, new OpenAddressEvent(u"about:blank"_s, 0));
    QCoreApplication::postEvent(m_frame, new OpenAddressEvent(u"about:blank"_s, OpenAddressEvent::NewWindow));
    BW_TRY_COMPARE(wm()->WindowCount(), 2);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(wm()->WindowCount(), 2);
}

void tst_WindowManager::handOverAndTypedAddress()
{
    RecordingHttpServer server;
    QVERIFY(server.start());
    RecordingHttpServer::Response typedPage;
    typedPage.content = "<title>typed</title>";
    server.setResponse("/typed", typedPage);
    RecordingHttpServer::Response givenPage;
    givenPage.content = "<title>given</title>";
    server.setResponse("/given", givenPage);
    open(1);
    // Typed text is completed and opened where asked (here: the active window).
    const QString typed = u"127.0.0.1:"_s + QString::number(server.port()) + u"/typed"_s;
    QCOMPARE(m_frame->OpenUrl(typed, PageOpenActiveWindow, true), 1);
    const auto requested = [&server](const QByteArray &path) {
        for (const RecordedRequest &request : server.requests())
            if (request.path == path)
                return true;
        return false;
    };
    BW_TRY_VERIFY_WITH_TIMEOUT(requested("/typed"), 20000);
    QCOMPARE(wm()->WindowCount(), 1);
    // A second start's address always gets a new window.
    m_frame->ReceiveAddressHandOver(server.url(u"/given"_s).toString());
    m_frame->ReceiveAddressHandOver(QString()); // nothing for an empty one
    BW_TRY_COMPARE(wm()->WindowCount(), 2);
    BW_TRY_VERIFY_WITH_TIMEOUT(requested("/given"), 20000);
    QCOMPARE(m_frame->OpenUrl(u"http://127.0.0.1/"_s, PageOpenNothing, false), 1);
    QCoreApplication::processEvents();
    QCOMPARE(wm()->WindowCount(), 2);
    // The browse manager takes the address and opens it in a window of its own.
    QCOMPARE(m_frame->OpenUrl(server.url(u"/given"_s).toString(), PageOpenBrowseManager, false), 1);
    BW_TRY_COMPARE(wm()->WindowCount(), 3);
}

void tst_WindowManager::addressesFromOutside()
{
    // The command line and a later start's hand-over open local files by
    // their path, and never run a script in the page the user is on.
    RecordingHttpServer server;
    QVERIFY(server.start());
    server.setHtml("/user", "<title>user page</title>");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(u"local #1.html"_s);
    QFile local(file);
    QVERIFY(local.open(QIODevice::WriteOnly));
    local.write("<title>local page</title>");
    local.close();
    const QString shortcut = dir.filePath(u"run.url"_s);
    QFile script(shortcut);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("[InternetShortcut]\r\nURL=javascript:document.title='ran from shortcut'\r\n");
    script.close();

    // The page's own title, asked of the page after everything before.
    const auto runScriptIn = [](CWebFrame *frame, const QString &source) {
        QVariant result;
        bool done = false;
        frame->view()->enginePage()->webPage()->runJavaScript(source, QWebEngineScript::MainWorld,
                                                   [&](const QVariant &value) {
                                                       result = value;
                                                       done = true;
                                                   });
        EngineWait::waitUntil([&] { return done; }, 10000);
        return result;
    };
    CWebFrame *user = m_frame->OpenPage(server.url(u"/user"_s).toString());
    QVERIFY(user);
    BW_TRY_COMPARE_WITH_TIMEOUT(user->GetDocumentTitle(), u"user page"_s, 20000);

    CCommandLine commandLine;
    commandLine.ParseArguments({u"brambleway"_s, u"javascript:document.title='ran from argument'"_s, file, shortcut});
    for (const QString &address : commandLine.addresses())
        m_frame->OpenGivenAddress(address);
    m_frame->ReceiveAddressHandOver(u"javascript:document.title='ran from hand-over'"_s);
    m_frame->ReceiveAddressHandOver(file); // a path handed over as it is
    BW_TRY_COMPARE_WITH_TIMEOUT(wm()->WindowCount(), 3, 20000);
    const QList<CWebFrame *> windows = wm()->Windows();
    for (CWebFrame *opened : windows.sliced(1)) {
        BW_TRY_COMPARE_WITH_TIMEOUT(opened->GetDocumentTitle(), u"local page"_s, 20000);
        QCOMPARE(QUrl(opened->GetLocationUrl()).toLocalFile(), file);
    }
    // Everything posted has been handled: nothing ran in the user's page.
    QCoreApplication::processEvents();
    QCOMPARE(runScriptIn(user, u"document.title"_s).toString(), u"user page"_s);
    for (CWebFrame *opened : windows.sliced(1))
        QCOMPARE(runScriptIn(opened, u"document.title"_s).toString(), u"local page"_s);

    // Typed in the program, a script address runs in the active page.
    CWebFrame *active = wm()->ActiveWindow();
    QVERIFY(active);
    QCOMPARE(m_frame->OpenUrl(u"javascript:void(document.title='bookmarklet')"_s, PageOpenActiveWindow, true), 1);
    BW_TRY_COMPARE_WITH_TIMEOUT(active->GetDocumentTitle(), u"bookmarklet"_s, 20000);
    QCOMPARE(wm()->WindowCount(), 3);
}

void tst_WindowManager::givenAddressesOpenBeforeTheWindowShows()
{
    RecordingHttpServer server;
    QVERIFY(server.start());
    const QStringList titles = {u"最初"_s, u"二番目"_s, u"最後"_s};
    QStringList addresses;
    for (int i = 0; i < titles.size(); ++i) {
        RecordingHttpServer::Response page;
        page.content = "<title>" + titles.at(i).toUtf8() + "</title>";
        const QByteArray path = "/given" + QByteArray::number(i);
        server.setResponse(path, page);
        addresses.append(server.url(QString::fromLatin1(path)).toString());
    }
    const QString program = m_frame->windowTitle();
    // As at start: the window is not shown yet while the given pages open.
    m_frame->hide();
    for (const QString &address : std::as_const(addresses))
        m_frame->OpenGivenAddress(address);
    m_frame->OpenGivenAddress(QString()); // nothing for an empty one
    QCOMPARE(wm()->WindowCount(), 3);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));

    // In the given order, the last one active and the only page shown.
    const QList<CWebFrame *> frames = wm()->OrderedWindows();
    QCOMPARE(frames.size(), 3);
    for (int i = 0; i < frames.size(); ++i) {
        QVERIFY(MainFrameFixture::waitForPage(frames.at(i), addresses.at(i)));
        QVERIFY(frames.at(i)->isMaximized());
    }
    QCOMPARE(wm()->ActiveWindow(), frames.last());
    BW_TRY_COMPARE(pagesShown(frames), (QList<bool>{false, false, true}));
    // The main window names the active page once.
    BW_TRY_COMPARE(m_frame->windowTitle(), program + u" - [最後]"_s);
    QVERIFY(wm()->ActivateWindow(frames.first()));
    BW_TRY_COMPARE(m_frame->windowTitle(), program + u" - [最初]"_s);
    QCOMPARE(pagesShown(frames), (QList<bool>{true, false, false}));
}

void tst_WindowManager::browseManagerMessage()
{
    m_system->SetOption(OptionWindow, 0xA0 | WindowOption::LimitWindows);
    m_system->SetWindowMax(1);
    OpenOptions options;
    options.runNumber = 7;
    options.address = u"about:blank"_s;
    options.activate = false;
    BrowseManagerOpenEvent first(options);
    QCoreApplication::sendEvent(m_frame, &first);
    QVERIFY(first.opened());
    QCOMPARE(wm()->Windows().first()->GetRunNumber(), 7);
    QVERIFY(!wm()->activateNext());
    BrowseManagerOpenEvent second(options);
    QCoreApplication::sendEvent(m_frame, &second);
    QVERIFY(!second.opened()); // the maximum holds for the browse manager too
}

void tst_WindowManager::hugeTitleAndAddress()
{
    const QList<CWebFrame *> frames = open(1);
    const QString title(2 * 1024 * 1024, u'題');
    wm()->TitleChanged(frames.first(), title);
    m_frame->pageList()->repaint();
    tabs()->repaint();
    QCOMPARE(wm()->WindowOrder().At(0).title.size(), title.size());
    QCOMPARE(m_frame->pageList()->model()->index(0, 0).data().toString().size(), CWindowListModel::MaxShownTitle);
    // An address of any length or content opens (or is refused) without harm.
    QString address = u"http://127.0.0.1:1/"_s + QString(4 * 1024 * 1024, u'a');
    QCoreApplication::postEvent(m_frame, new OpenAddressEvent(address, OpenAddressEvent::NewWindow | OpenAddressEvent::AsTyped));
    QCoreApplication::postEvent(m_frame, new OpenAddressEvent(QString(5000, QChar(0)), OpenAddressEvent::AsTyped));
    BW_TRY_COMPARE(wm()->WindowCount(), 2);
}

void tst_WindowManager::pageListMouseActions()
{
    CComCmd commands(ProfilePaths::settingsFile());
    g_pComCmd = &commands;
    const QList<CWebFrame *> frames = open(3);
    wm()->ActivateWindow(frames.at(0));
    CPageListCtrl *list = m_frame->pageList();
    const auto iconPoint = [list](int index) {
        const QRect row = list->visualRect(list->model()->index(index, 0));
        return QPoint(row.left() + 8, row.center().y());
    };
    // Without an icon action a click on the icon activates the window.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, iconPoint(1));
    QCOMPARE(wm()->ActiveWindow(), frames.at(1));
    // "閉じる" closes the clicked window without activating it first.
    commands.SetMouseAction(MouseActionPageListIconClick, 32885);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, iconPoint(2));
    BW_TRY_COMPARE(wm()->WindowCount(), 2);
    QCOMPARE(wm()->ActiveWindow(), frames.at(1));
    // Another command runs on the window, activated first.
    commands.SetMouseAction(MouseActionPageListIconClick, 32887);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, iconPoint(0));
    BW_TRY_COMPARE(wm()->WindowCount(), 1);
    QCOMPARE(wm()->ActiveWindow(), frames.at(0));
    g_pComCmd = nullptr;
}

void tst_WindowManager::exitClosesLockedWindows()
{
    const QList<CWebFrame *> frames = open(3);
    frames.at(0)->SetPageLock(true);
    frames.at(2)->SetPageLock(true);
    QVERIFY(m_frame->RequestExit());
    QCOMPARE(wm()->WindowCount(), 0);
    QCOMPARE(order(), QStringList());
    QCOMPARE(g_pMainFrame, nullptr);
    // After the exit nothing opens any more.
    QCoreApplication::postEvent(m_frame, new OpenAddressEvent(u"about:blank"_s, OpenAddressEvent::NewWindow));
    QCoreApplication::processEvents();
    QCOMPARE(wm()->WindowCount(), 0);
}

void tst_WindowManager::windowCloseStorm()
{
    // Pages closing themselves over and over, while new ones open: every
    // close is answered once and the lists stay in step.
    QList<QPointer<CWebFrame>> frames;
    for (CWebFrame *frame : open(20))
        frames.append(frame);
    for (int round = 0; round < 3; ++round)
        for (const QPointer<CWebFrame> &frame : frames)
            if (frame)
                frame->ClosedByPage();
    open(5);
    BW_TRY_COMPARE(wm()->WindowCount(), 5);
    QCOMPARE(order().size(), 5);
    QVERIFY(!order().contains(u"-"_s));
}

void tst_WindowManager::openInactive()
{
    const QList<CWebFrame *> frames = open(2);
    wm()->ActivateWindow(frames.at(0));
    OpenOptions options;
    options.activate = false;
    CWebFrame *behind = m_frame->OpenPage(QString(), 0, &options);
    QVERIFY(behind);
    QVERIFY(behind->isVisible());
    QCOMPARE(wm()->ActiveWindow(), frames.at(0));
    QCOMPARE(shownActive(), u"0"_s);
    // "Open active" off in the settings does the same without options.
    m_system->SetState(MainState::OpenActive, false, false);
    QVERIFY(m_frame->OpenPage(QString()));
    QCOMPARE(wm()->ActiveWindow(), frames.at(0));
}

void tst_WindowManager::endlessWindowOpen()
{
    RecordingHttpServer server;
    QVERIFY(server.start());
    RecordingHttpServer::Response flood;
    flood.content = "<html><head><title>start</title></head><body><script>"
                    "for (var i = 0; i < 300; ++i) window.open('about:blank');"
                    "document.title = 'done';</script></body></html>";
    server.setResponse("/flood", flood);
    m_system->SetState(0x400, false, false); // no pop-up blocking
    m_system->SetOption(OptionWindow, 0xA0 | WindowOption::LimitWindows);
    m_system->SetWindowMax(5);
    QSignalSpy warnings(wm(), &CWindowManager::windowMaximumWarning);
    CWebFrame *opener = m_frame->OpenPage(server.url(u"/flood"_s).toString());
    QVERIFY(opener);
    BW_TRY_COMPARE_WITH_TIMEOUT(opener->GetDocumentTitle(), u"done"_s, 30000);
    QCOMPARE(wm()->WindowCount(), 5);
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(order().size(), 5);
}

void tst_WindowManager::selfClosingWindowsAllClose_data()
{
    QTest::addColumn<int>("windowMax"); // 0: no window limit
    QTest::addColumn<QByteArray>("page"); // of each opened window
    QTest::addColumn<bool>("otherSite"); // opened from another host name
    const QByteArray whileParsed = "<html><head><title>gone</title></head><body><script>window.close();</script>";
    const QByteArray onLoad = "<html><head><title>gone</title></head><body onload='window.close()'>";
    QTest::newRow("no limit, while parsed") << 0 << whileParsed << false;
    QTest::newRow("limit 20, on load") << 20 << onLoad << false;
    QTest::newRow("no limit, other site") << 0 << onLoad << true;
}

void tst_WindowManager::selfClosingWindowsAllClose()
{
    // Every window asks to close as soon as it has loaded, many of them
    // while the next ones are still being put in the area and activated.
    QFETCH(int, windowMax);
    QFETCH(QByteArray, page);
    QFETCH(bool, otherSite);
    RecordingHttpServer server;
    QVERIFY(server.start());
    server.setHtml("/gone", page);
    const QByteArray target = otherSite ? QByteArray("http://localhost:" + QByteArray::number(server.port()) + "/gone")
                                        : QByteArray("/gone");
    server.setHtml("/flood", "<html><head><title>start</title></head><body><script>"
                             "for (var i = 0; i < 300; ++i) window.open('" + target + "');"
                             "document.title = 'done';</script></body></html>");
    m_system->SetState(0x400, false, false); // no pop-up blocking
    if (windowMax > 0) {
        m_system->SetOption(OptionWindow, 0xA0 | WindowOption::LimitWindows);
        m_system->SetWindowMax(windowMax);
    }
    QPointer<CWebFrame> opener = m_frame->OpenPage(server.url(u"/flood"_s).toString());
    QVERIFY(opener);
    BW_TRY_COMPARE_WITH_TIMEOUT(opener->GetDocumentTitle(), u"done"_s, 30000);
    BW_TRY_COMPARE_WITH_TIMEOUT(wm()->WindowCount(), 1, 30000);
    QCOMPARE(wm()->Windows().constFirst(), opener.data());
    QCOMPARE(m_frame->pageList()->model()->rowCount(), 1);
    QCOMPARE(m_frame->mdiArea()->subWindowList().size(), 1);
}

void tst_WindowManager::popupWavesShowOneWarningAtATime()
{
    // A page opens pop-ups in waves; they close themselves, so every wave
    // passes the limit again. One warning stays open while it is unanswered.
    RecordingHttpServer server;
    QVERIFY(server.start());
    server.setHtml("/gone", "<html><body><script>setTimeout(function(){window.close();}, 50);</script></body></html>");
    server.setHtml("/waves", "<html><head><title>start</title></head><body><script>"
                             "var wave = 0;"
                             "function next() {"
                             "  for (var i = 0; i < 6; ++i) window.open('/gone');"
                             "  if (++wave < 8) setTimeout(next, 400); else document.title = 'done';"
                             "}"
                             "next();</script></body></html>");
    m_system->SetState(0x400, false, false); // no pop-up blocking
    m_system->SetOption(OptionWindow, 0xA0 | WindowOption::LimitWindows);
    m_system->SetWindowMax(3);
    QSignalSpy warnings(wm(), &CWindowManager::windowMaximumWarning);
    CWebFrame *opener = m_frame->OpenPage(server.url(u"/waves"_s).toString());
    QVERIFY(opener);
    BW_TRY_COMPARE_WITH_TIMEOUT(opener->GetDocumentTitle(), u"done"_s, 30000);
    BW_TRY_COMPARE_WITH_TIMEOUT(wm()->WindowCount(), 1, 30000);
    QCOMPARE(m_frame->findChildren<QMessageBox *>(u"WindowMaximumMessage"_s).size(), 1);
    QCOMPARE(warnings.size(), 1);

    // Answered, the next refusal after an open that passed warns again.
    m_frame->findChild<QMessageBox *>(u"WindowMaximumMessage"_s)->close();
    BW_TRY_VERIFY(!m_frame->findChild<QMessageBox *>(u"WindowMaximumMessage"_s));
    QVERIFY(open(2).size() == 2);
    QCOMPARE(m_frame->OpenPage(QString()), nullptr);
    QCOMPARE(warnings.size(), 2);
    QCOMPARE(m_frame->findChildren<QMessageBox *>(u"WindowMaximumMessage"_s).size(), 1);
}

void tst_WindowManager::windowOfADownloadCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("accepted"); // the user saves the file
    QTest::addColumn<int>("windowsAfter");
    QTest::newRow("pop-up for a file, saved") << u"popup"_s << true << 1;
    QTest::newRow("pop-up for a file, refused") << u"popup"_s << false << 1;
    QTest::newRow("new window for a file") << u"new window"_s << true << 0;
    QTest::newRow("shown page going to a file stays") << u"in place"_s << true << 1;
}

void tst_WindowManager::windowOfADownloadCloses()
{
    QFETCH(QString, how);
    QFETCH(bool, accepted);
    QFETCH(int, windowsAfter);
    RecordingHttpServer server;
    QVERIFY(server.start());
    RecordingHttpServer::Response file;
    file.content = "file bytes";
    file.contentType = "application/octet-stream";
    file.headers = {{"Content-Disposition", "attachment; filename=\"data.bin\""}};
    server.setResponse("/data.bin", file);
    server.setHtml("/opener", "<html><head><title>opener</title></head><body><script>"
                              "window.open('/data.bin');</script></body></html>");
    server.setHtml("/page", "<title>shown page</title>");
    m_system->SetState(0x400, false, false); // no pop-up blocking

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CDownloadManager *downloads = CDownloadManager::Instance();
    QVERIFY(downloads);
    int asked = 0;
    downloads->SetPathChooser([&](QWidget *, const QString &name) -> std::optional<QString> {
        ++asked;
        if (!accepted)
            return std::nullopt;
        return dir.filePath(name);
    });
    QSignalSpy finished(downloads, &CDownloadManager::downloadFinished);

    QPointer<CWebFrame> first;
    if (how == u"popup") {
        first = m_frame->OpenPage(server.url(u"/opener"_s).toString());
        QVERIFY(first);
        BW_TRY_COMPARE_WITH_TIMEOUT(first->GetDocumentTitle(), u"opener"_s, 20000);
    } else if (how == u"new window") {
        first = m_frame->OpenPage(server.url(u"/data.bin"_s).toString());
        QVERIFY(first);
    } else {
        first = m_frame->OpenPage(server.url(u"/page"_s).toString());
        QVERIFY(first);
        BW_TRY_COMPARE_WITH_TIMEOUT(first->GetDocumentTitle(), u"shown page"_s, 20000);
        first->Navigate(server.url(u"/data.bin"_s).toString());
    }
    BW_TRY_COMPARE_WITH_TIMEOUT(asked, 1, 20000);
    if (accepted) {
        BW_TRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QFile saved(dir.filePath(u"data.bin"_s));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("file bytes"));
    }
    BW_TRY_COMPARE_WITH_TIMEOUT(wm()->WindowCount(), windowsAfter, 10000);
    QCOMPARE(m_frame->pageList()->model()->rowCount(), windowsAfter);
    // Nothing else closes: the opener, or the page that was shown, stays.
    if (windowsAfter == 1) {
        QVERIFY(first);
        QCOMPARE(wm()->Windows().constFirst(), first.data());
        QVERIFY(!first->IsClosing());
    }
    if (how == u"in place")
        QCOMPARE(first->GetLocationUrl(), server.url(u"/page"_s).toString());
    downloads->SetPathChooser({});
}

void tst_WindowManager::arrange()
{
    const QList<CWebFrame *> frames = open(2);
    QCOMPARE(m_system->GetChildStyle(), 2u); // shown maximised by default
    QVERIFY(frames.at(1)->isMaximized());
    const QRect area = m_frame->mdiArea()->viewport()->rect();
    QVERIFY(m_frame->ExecuteCommand(32892)); // one above the other
    QCOMPARE(m_system->GetChildStyle(), 0u);
    QVERIFY(!frames.at(0)->isMaximized());
    QCOMPARE(frames.at(0)->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    QCOMPARE(frames.at(1)->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));
    int width = 0;
    int height = 0;
    QVERIFY(m_system->GetChildSize(width, height));
    QCOMPARE(QSize(width, height), wm()->ActiveWindow()->size());
    QVERIFY(m_frame->ExecuteCommand(32893)); // side by side
    QCOMPARE(frames.at(1)->geometry(), QRect(area.width() / 2, 0, area.width() / 2, area.height()));
    QVERIFY(m_frame->ExecuteCommand(32891)); // cascade
    QVERIFY(frames.at(0)->geometry() != frames.at(1)->geometry());
}

void tst_WindowManager::mainCaptionNamesTheActivePage()
{
    const QString program = m_frame->windowTitle();
    QList<CWebFrame *> frames = open(3);
    QCOMPARE(frames.size(), 3);
    BW_TRY_COMPARE(pagesShown(frames), (QList<bool>{false, false, true}));
    QVERIFY(frames.at(2)->isMaximized());
    // The maximised window's buttons are the band's: the main window shows
    // no bar of the base class's own, nor its buttons.
    QVERIFY(m_frame->menuWidget());
    QVERIFY(!m_frame->menuWidget()->isVisible());
    for (const QWidget *widget : m_frame->findChildren<QWidget *>()) {
        const QByteArray name = widget->metaObject()->className();
        QVERIFY2(!name.startsWith("QMdi::") || !widget->isVisible(), name.constData());
    }
    // Titles arrive in any order, the covered windows' ones last; the main
    // window names the active page once, as the platform's MDI does.
    frames.at(2)->setWindowTitle(u"三番目"_s);
    frames.at(0)->setWindowTitle(u"一番目"_s);
    frames.at(1)->setWindowTitle(u"二番目"_s);
    BW_TRY_COMPARE(m_frame->windowTitle(), program + u" - [三番目]"_s);
    QVERIFY(wm()->ActivateWindow(frames.at(0)));
    BW_TRY_COMPARE(m_frame->windowTitle(), program + u" - [一番目]"_s);
    frames.at(0)->setWindowTitle(u"一番目 (改)"_s);
    BW_TRY_COMPARE(m_frame->windowTitle(), program + u" - [一番目 (改)]"_s);
}

void tst_WindowManager::maximisedAreaHidesCoveredPages()
{
    QList<CWebFrame *> frames = open(3);
    QCOMPARE(frames.size(), 3);
    // Every window stays maximised; only the active one's page is shown, and
    // the covered ones keep their size (they are not laid out again).
    for (CWebFrame *frame : frames)
        QVERIFY(frame->isMaximized());
    // Opened in one go: no page is shown until the opening is done, and then
    // only the last one; the others were never shown to the engine.
    QCOMPARE(pagesShown(frames), (QList<bool>{false, false, false}));
    BW_TRY_COMPARE(pagesShown(frames), (QList<bool>{false, false, true}));
    QCOMPARE(QApplication::focusWidget() && frames.at(2)->isAncestorOf(QApplication::focusWidget()), true);
    const QSize pageSize = frames.at(2)->view()->size();

    QVERIFY(wm()->ActivateWindow(frames.at(0)));
    QCOMPARE(pagesShown(frames), (QList<bool>{true, false, false}));
    for (CWebFrame *frame : frames)
        QVERIFY(frame->isMaximized());
    QCOMPARE(frames.at(0)->view()->size(), pageSize);
    QCOMPARE(frames.at(2)->view()->size(), pageSize); // covered, not made small

    // A window opened behind the active one is covered from the start.
    OpenOptions options;
    options.activate = false;
    CWebFrame *behind = m_frame->OpenPage(QString(), 0, &options);
    QVERIFY(behind);
    frames.append(behind);
    QCOMPARE(wm()->ActiveWindow(), frames.at(0));
    QCOMPARE(pagesShown(frames), (QList<bool>{true, false, false, false}));

    // Closing the active window uncovers the next one.
    frames.at(0)->close();
    frames.removeFirst();
    BW_TRY_VERIFY(wm()->ActiveWindow() != nullptr);
    CWebFrame *next = wm()->ActiveWindow();
    QVERIFY(next->isMaximized());
    QVERIFY(next->view()->isVisible());
    for (CWebFrame *frame : frames)
        QCOMPARE(frame->IsCovered(), frame != next);
}

void tst_WindowManager::restoringLeavesTheMaximisedArea()
{
    const QList<CWebFrame *> frames = open(3);
    QCOMPARE(frames.size(), 3);
    BW_TRY_VERIFY(frames.at(2)->view()->isVisible());
    // The user restores the active window: as in the platform's MDI, the
    // whole area leaves the maximised state and every page is shown.
    frames.at(2)->showNormal();
    for (CWebFrame *frame : frames)
        QVERIFY(!frame->isMaximized());
    QCOMPARE(pagesShown(frames), (QList<bool>{true, true, true}));
    // Now activating another window does not maximise it.
    QVERIFY(wm()->ActivateWindow(frames.at(0)));
    QVERIFY(!frames.at(0)->isMaximized());
    QCOMPARE(pagesShown(frames), (QList<bool>{true, true, true}));

    // Maximising one covers the others again, and activation keeps the
    // area maximised.
    frames.at(0)->showMaximized();
    QCOMPARE(pagesShown(frames), (QList<bool>{true, false, false}));
    QVERIFY(wm()->ActivateWindow(frames.at(1)));
    QVERIFY(frames.at(1)->isMaximized());
    QCOMPARE(pagesShown(frames), (QList<bool>{false, true, false}));
}

void tst_WindowManager::captionOfACoveredWindowShowsOnceUncovered()
{
    const QList<CWebFrame *> frames = open(2);
    QCOMPARE(frames.size(), 2);
    BW_TRY_COMPARE(pagesShown(frames), (QList<bool>{false, true}));
    CWebFrame *covered = frames.at(0);
    const QString title = u"隠れていたページ"_s;
    covered->setWindowTitle(title);
    QVERIFY(covered->IsCovered());
    QCOMPARE(covered->windowTitle(), title);

    // The area leaves the maximised state: the covered window's title bar
    // shows again, with the title that came while it was covered.
    frames.at(1)->showNormal();
    QVERIFY(!covered->isMaximized());
    const auto titleBar = [covered] {
        QCoreApplication::processEvents();
        return covered->grab(QRect(0, 0, covered->width(), covered->widget()->y())).toImage();
    };
    const QImage shown = titleBar();
    QVERIFY(!shown.isNull());
    // The same as when the title is given to the shown window (first
    // another one, so that it really changes).
    covered->setWindowTitle(u"別のタイトル"_s);
    const QImage other = titleBar();
    QVERIFY(other != shown);
    covered->setWindowTitle(title);
    QCOMPARE(titleBar(), shown);
}

void tst_WindowManager::uncoveredPageIsDrawnAgain()
{
    // A covered page lets its picture go; back on top it must be drawn again.
    RecordingHttpServer server;
    QVERIFY(server.start());
    server.setHtml("/blue", "<html><body style='margin:0;background:rgb(0,0,255)'></body></html>");
    server.setHtml("/red", "<html><body style='margin:0;background:rgb(255,0,0)'></body></html>");
    const auto centreColour = [](CWebFrame *frame) {
        const QImage picture = frame->view()->grab().toImage();
        return picture.isNull() ? QColor() : picture.pixelColor(picture.rect().center());
    };
    CWebFrame *blue = m_frame->OpenPage(server.url(u"/blue"_s).toString());
    QVERIFY(blue);
    BW_TRY_COMPARE_WITH_TIMEOUT(centreColour(blue), QColor(0, 0, 255), 20000);
    CWebFrame *red = m_frame->OpenPage(server.url(u"/red"_s).toString());
    QVERIFY(red);
    BW_TRY_COMPARE_WITH_TIMEOUT(centreColour(red), QColor(255, 0, 0), 20000);
    QVERIFY(blue->IsCovered());

    QVERIFY(wm()->ActivateWindow(blue));
    QVERIFY(!blue->IsCovered());
    BW_TRY_COMPARE_WITH_TIMEOUT(centreColour(blue), QColor(0, 0, 255), 20000);
    QVERIFY(wm()->ActivateWindow(red));
    BW_TRY_COMPARE_WITH_TIMEOUT(centreColour(red), QColor(255, 0, 0), 20000);
}

void tst_WindowManager::pageOfAnEndedRendererComesBack()
{
    RecordingHttpServer server;
    QVERIFY(server.start());
    server.setHtml("/one", "<html><title>one</title></html>");
    server.setHtml("/two", "<html><title>two</title></html>");
    CWebFrame *one = m_frame->OpenPage(server.url(u"/one"_s).toString());
    QVERIFY(one && MainFrameFixture::waitForPage(one, server.url(u"/one"_s).toString()));
    CWebFrame *two = m_frame->OpenPage(server.url(u"/two"_s).toString());
    QVERIFY(two && MainFrameFixture::waitForPage(two, server.url(u"/two"_s).toString()));
    QVERIFY(one->IsCovered());
    // Each page's renderer end is logged: two, whether or not the pages
    // shared their renderer.
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^render process ended "_s));
    const auto endRenderer = [](CWebFrame *frame) {
        const qint64 pid = frame->view()->enginePage()->webPage()->renderProcessPid();
        QVERIFY(pid > 0);
        ::kill(pid_t(pid), SIGKILL);
    };

    // The window on top loads its page again at once.
    endRenderer(two);
    BW_TRY_COMPARE_WITH_TIMEOUT(server.requestsFor("/two").size(), 2, 20000);
    BW_TRY_COMPARE(two->view()->enginePage()->title(), u"two"_s);
    QVERIFY(!two->view()->enginePage()->IsRendererGone());

    // A covered one waits until it is seen (its renderer may have been the
    // same one).
    if (!one->view()->enginePage()->IsRendererGone())
        endRenderer(one);
    BW_TRY_VERIFY(one->view()->enginePage()->IsRendererGone());
    QTest::qWait(300);
    QCOMPARE(server.requestsFor("/one").size(), 1);
    QVERIFY(wm()->ActivateWindow(one));
    BW_TRY_COMPARE_WITH_TIMEOUT(server.requestsFor("/one").size(), 2, 20000);
    BW_TRY_COMPARE(one->view()->enginePage()->title(), u"one"_s);
}

void tst_WindowManager::closingWindowOutlivesTheManager()
{
    // A window that closes reports the end of its run when it is deleted;
    // when the main window goes first, the report must not reach the
    // manager that is gone with it.
    OpenOptions options;
    options.runNumber = 7;
    CWebFrame *frame = m_frame->OpenPage(QString(), 0, &options);
    QVERIFY(frame);
    QPointer<CWebFrame> closing(frame);
    QVERIFY(frame->close());
    QVERIFY(closing); // deleted later
    m_fixture.reset(); // before the deferred delete
    m_frame = nullptr;
    QVERIFY(!closing);
}

BW_ENGINE_TEST_MAIN(tst_WindowManager)
#include "tst_windowmanager.moc"
