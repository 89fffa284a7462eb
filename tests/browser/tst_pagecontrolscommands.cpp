// The page-control commands as the dispatcher runs them, with a real window
// manager and browser windows: zoom steps, fixed sizes, the status bar's
// cycle and the zoom dialog, the stored default zoom, text sizes with their
// check marks, automatic reload on and off, its dialog and the cancel for
// all windows, and which commands need a window.

#include "autoreloadtimer.h"
#include "commanddispatcher.h"
#include "commandids.h"
#include "comsystem.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "pagecommands.h"
#include "pagecontrols.h"
#include "pagelistctrl.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "reloadintervaldialog.h"
#include "settings.h"
#include "testprofile.h"
#include "webframe.h"
#include "webview.h"
#include "windowmanager.h"
#include "zoomdialog.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

// Runs the page commands by id through a real dispatcher and reads the results from the active
// window, the stored settings and the enabled and checked states. init() builds the chain anew:
// settings first, then a shown owner widget with the window area and page list, the window manager
// on that area, and last the dispatcher with the commands registered on it. cleanup() closes what
// is open, waits for the windows to go and takes the chain apart from the other end. Tests open
// pages with openAndWait() and fill in dialogs by finding them among the owner's children.
class tst_PageControlsCommands final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void zoomCommands_data();
    void zoomCommands();
    void zoomCycle_data();
    void zoomCycle();
    void zoomWithoutWindow();
    void fixedZoomCheckMarks();
    void zoomDialog();
    void fontSizeCommands_data();
    void fontSizeCommands();
    void autoReloadToggle();
    void reloadIntervalDialog();
    void cancelAllAutoReloads();
    void refreshRestartsTimer();
    void windowNeeded_data();
    void windowNeeded();
    void homeWithoutWindowOpensOne();

private:
    // Returns null if no window was made or its load did not complete in time; callers check this
    // before using the window.
    CWebFrame *openAndWait(const QString &path);
    bool run(int id) { return m_commands->Execute(id); }
    CCommandDispatcher::State state(int id) const { return m_commands->StateOf(id); }

    RecordingHttpServer m_server;
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<QWidget> m_owner;
    // The area and the page list are children of m_owner, which deletes them, so these plain
    // pointers are valid from init() until cleanup() resets the owner.
    QMdiArea *m_area = nullptr;
    CPageListCtrl *m_pageList = nullptr;
    std::unique_ptr<CWindowManager> m_windows;
    // The commands are registered with the window manager and the owner, so the dispatcher is
    // released before both.
    std::unique_ptr<CCommandDispatcher> m_commands;
};

void tst_PageControlsCommands::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/page", "<!doctype html><html><head><title>page</title></head><body><p id=t>text</p></body></html>");
    m_server.setHtml("/home", "<!doctype html><html><head><title>home</title></head><body>home</body></html>");
    // With 50 ms as the unit, the interval of 60 used below lasts three seconds.
    SetReloadTimerUnit(std::chrono::milliseconds(50));
}

void tst_PageControlsCommands::init()
{
    FailOnWarnings();
    // Must precede Load(), so that each test starts with the default zoom of 100 and the default
    // reload interval of 60 that several of them expect.
    RemoveIniFile(ProfilePaths::settingsFile());
    m_system = std::make_unique<CComSystem>(ProfilePaths::settingsFile());
    m_system->Load();
    g_pComSystem = m_system.get();
    m_owner = std::make_unique<QWidget>();
    m_owner->resize(900, 700);
    m_area = new QMdiArea(m_owner.get());
    m_area->resize(800, 600);
    m_pageList = new CPageListCtrl(m_owner.get());
    m_windows = std::make_unique<CWindowManager>(m_area);
    m_pageList->SetWindowList(m_windows->WindowList());
    m_commands = std::make_unique<CCommandDispatcher>();
    RegisterPageCommands(*m_commands, *m_windows, m_owner.get());
    m_owner->show();
    // Tests ask for the active window, so they begin after the owner is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
}

void tst_PageControlsCommands::cleanup()
{
    // A test may end with a dialog still open or not yet deleted, above all when a check failed.
    // They are closed before the windows they act on.
    for (QDialog *dialog : m_owner->findChildren<QDialog *>())
        dialog->close();
    m_windows->CloseAllForExit();
    // Windows are deleted from the event loop, not inside the call above. Releasing the manager
    // before the count reaches 0 would take it away from windows still closing.
    EngineWait::waitUntil([&] { return m_windows->WindowCount() == 0; }, 10000);
    m_commands.reset();
    m_windows.reset();
    m_owner.reset();
    g_pComSystem = nullptr;
    m_system.reset();
}

CWebFrame *tst_PageControlsCommands::openAndWait(const QString &path)
{
    // Opened without an address, so that the spy below is attached before the load begins. With
    // the address given here, a quick load could complete unseen.
    CWebFrame *window = m_windows->OpenPage(QString(), 0, nullptr, nullptr, nullptr);
    if (!window)
        return nullptr;
    QSignalSpy completed(window->view()->enginePage(), &CEnginePage::documentComplete);
    window->Navigate(m_server.url(path).toString());
    if (!completed.wait(20000))
        return nullptr;
    return window;
}

void tst_PageControlsCommands::zoomCommands_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("expected");

    // A step is 5 percent, whatever the zoom it starts from.
    QTest::newRow("step up") << 100 << int(Cmd::ZoomIn) << 105;
    QTest::newRow("step up to the top") << 995 << int(Cmd::ZoomIn) << 1000;
    QTest::newRow("step up at the top") << 1000 << int(Cmd::ZoomIn) << 1000;
    QTest::newRow("step down") << 100 << int(Cmd::ZoomOut) << 95;
    // 14 less 5 would be 9, which is raised to the minimum of 10.
    QTest::newRow("step down to the bottom") << 14 << int(Cmd::ZoomOut) << 10;
    QTest::newRow("step down at the bottom") << 10 << int(Cmd::ZoomOut) << 10;
    QTest::newRow("400%") << 100 << int(Cmd::Zoom400) << 400;
    QTest::newRow("200%") << 100 << int(Cmd::Zoom200) << 200;
    QTest::newRow("150%") << 100 << int(Cmd::Zoom150) << 150;
    QTest::newRow("125%") << 100 << int(Cmd::Zoom125) << 125;
    // Starts from 300, since from 100 the row would pass even if the command did nothing.
    QTest::newRow("100%") << 300 << int(Cmd::Zoom100) << 100;
    QTest::newRow("75%") << 100 << int(Cmd::Zoom75) << 75;
    QTest::newRow("50%") << 100 << int(Cmd::Zoom50) << 50;
}

void tst_PageControlsCommands::zoomCommands()
{
    QFETCH(int, start);
    QFETCH(int, command);
    QFETCH(int, expected);

    // Stored before the window opens, so that its first completed page brings it to the start
    // value.
    m_system->SetZoom(start);
    CWebFrame *window = openAndWait(u"/page"_s);
    QVERIFY(window);
    QCOMPARE(window->GetZoom(), start);
    QVERIFY(run(command));
    QCOMPARE(window->GetZoom(), expected);
    // Stored as the default zoom: read back from the file.
    QCOMPARE(ReadSettingInt(u"ZoomSize"_s, u"State"_s, 0, ProfilePaths::settingsFile()), expected);
    QCOMPARE(DefaultZoom(), expected);
    // The engine's range is narrower than the window's: an expected 1000 shows as 500 and an
    // expected 10 as 25.
    BW_TRY_COMPARE(qRound(window->view()->enginePage()->webPage()->zoomFactor() * 100), qBound(25, expected, 500));
}

void tst_PageControlsCommands::zoomCycle_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    QTest::newRow("100") << 100 << 125;
    QTest::newRow("125") << 125 << 150;
    QTest::newRow("150") << 150 << 75;
    QTest::newRow("75") << 75 << 100;
    // 200 is not a step of the cycle of 100, 125, 150 and 75, and such a value leads back to 100.
    QTest::newRow("200") << 200 << 100;
}

void tst_PageControlsCommands::zoomCycle()
{
    QFETCH(int, start);
    QFETCH(int, expected);

    CWebFrame *window = openAndWait(u"/page"_s);
    QVERIFY(window);
    // Sets the window alone while the default stays 100. A cycle that began from the default would
    // give 125 in each row; the result is then stored as the new default.
    window->SetZoom(start);
    CycleZoom(*m_windows);
    QCOMPARE(window->GetZoom(), expected);
    QCOMPARE(DefaultZoom(), expected);
}

void tst_PageControlsCommands::zoomWithoutWindow()
{
    // With no window open the stored default counts as the current zoom, so the zoom commands stay
    // enabled and change that.
    QCOMPARE(CurrentZoom(*m_windows), 100);
    QVERIFY(state(Cmd::ZoomIn).enabled);
    QVERIFY(state(Cmd::Zoom100).checked);
    QVERIFY(run(Cmd::ZoomIn));
    QCOMPARE(DefaultZoom(), 105);
    // 105 is none of the fixed sizes, so the mark on 100% goes.
    QVERIFY(!state(Cmd::Zoom100).checked);
    QVERIFY(run(Cmd::Zoom75));
    QCOMPARE(DefaultZoom(), 75);
    // The next window opens with it.
    CWebFrame *window = openAndWait(u"/page"_s);
    QVERIFY(window);
    QCOMPARE(window->GetZoom(), 75);
}

void tst_PageControlsCommands::fixedZoomCheckMarks()
{
    CWebFrame *window = openAndWait(u"/page"_s);
    QVERIFY(window);
    window->SetZoom(150);
    // The loop relies on the ids of the fixed sizes being consecutive, from 400% down to 50%.
    for (int id = Cmd::Zoom400; id <= Cmd::Zoom50; ++id)
        QCOMPARE(state(id).checked, id == Cmd::Zoom150);
    QVERIFY(!state(Cmd::ZoomIn).checked);
    // The active window's zoom counts, not the default.
    QCOMPARE(DefaultZoom(), 100);
    QVERIFY(!state(Cmd::Zoom100).checked);
}

void tst_PageControlsCommands::zoomDialog()
{
    CWebFrame *window = openAndWait(u"/page"_s);
    QVERIFY(window);
    // Differs from the default of 100, so the text in the field shows that the dialog starts from
    // the window's zoom.
    window->SetZoom(130);
    QVERIFY(run(Cmd::ZoomCustom));
    // The command returns while the dialog is still open, so the test can find it here and work it
    // in code.
    auto *dialog = m_owner->findChild<CZoomDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->field()->text(), u"130"_s);
    dialog->field()->setText(u"333"_s);
    dialog->accept();
    // Accepting applies the value before it returns, to both the window and the stored default.
    QCOMPARE(window->GetZoom(), 333);
    QCOMPARE(DefaultZoom(), 333);
    // The dialog is deleted a little later. Without this wait the next search could find the old
    // one.
    BW_TRY_VERIFY(!m_owner->findChild<CZoomDialog *>());

    // Cancel changes nothing.
    QVERIFY(run(Cmd::ZoomCustom));
    dialog = m_owner->findChild<CZoomDialog *>();
    QVERIFY(dialog);
    dialog->field()->setText(u"50"_s);
    dialog->reject();
    QCOMPARE(window->GetZoom(), 333);
    QCOMPARE(DefaultZoom(), 333);
}

// The pixel sizes are written out here on purpose, so a change in the size table is noticed.
void tst_PageControlsCommands::fontSizeCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("pixels");

    QTest::newRow("largest") << int(Cmd::FontLargest) << 22;
    QTest::newRow("large") << int(Cmd::FontLarge) << 19;
    QTest::newRow("medium") << int(Cmd::FontMedium) << 16;
    QTest::newRow("small") << int(Cmd::FontSmall) << 14;
    QTest::newRow("smallest") << int(Cmd::FontSmallest) << 12;
}

void tst_PageControlsCommands::fontSizeCommands()
{
    QFETCH(int, command);
    QFETCH(int, pixels);

    // Text size belongs to a window and has no stored default to fall back on, so the command is
    // disabled until one is open.
    QVERIFY(!state(command).enabled);
    CWebFrame *window = openAndWait(u"/page"_s);
    QVERIFY(window);
    QVERIFY(state(Cmd::FontMedium).checked);
    QVERIFY(run(command));
    QCOMPARE(window->view()->enginePage()->defaultFontSize(), pixels);
    // The ids must be consecutive and run from the largest size to the smallest; exactly the
    // chosen one is checked.
    for (int id = Cmd::FontLargest; id <= Cmd::FontSmallest; ++id)
        QCOMPARE(state(id).checked, id == command);
}

void tst_PageControlsCommands::autoReloadToggle()
{
    // Switching the reload on takes the stored interval, which is why 30 is expected after the
    // first run.
    m_system->SetAutoRefreshTimer(30);
    CWebFrame *window = openAndWait(u"/page"_s);
    QVERIFY(window);
    QVERIFY(!state(Cmd::AutoRefresh).checked);
    QVERIFY(run(Cmd::AutoRefresh));
    QCOMPARE(window->GetReloadInterval(), 30);
    QVERIFY(state(Cmd::AutoRefresh).checked);
    QVERIFY(run(Cmd::AutoRefresh));
    QCOMPARE(window->GetReloadInterval(), 0);
    QVERIFY(!state(Cmd::AutoRefresh).checked);

    // A stored value outside 10-3600 reads as 60.
    m_system->SetAutoRefreshTimer(5);
    // The reload was switched off above, so this run turns it on again. The 5 is replaced by 60,
    // not raised to the lower limit of 10.
    QVERIFY(run(Cmd::AutoRefresh));
    QCOMPARE(window->GetReloadInterval(), 60);
}

void tst_PageControlsCommands::reloadIntervalDialog()
{
    CWebFrame *other = openAndWait(u"/page"_s);
    QVERIFY(other);
    // An interval unlike those typed into the dialog below, so a change reaching the wrong window
    // would show at the end.
    SetReloadInterval(*other, 40);
    CWebFrame *active = openAndWait(u"/page"_s);
    QVERIFY(active);
    // The window opened last becomes the active one, but not necessarily by the time its page has
    // loaded.
    BW_TRY_COMPARE(m_windows->ActiveWindow(), active);

    // The active window's reload is off: it stays off.
    QVERIFY(run(Cmd::AutoRefreshTimer));
    auto *dialog = m_owner->findChild<CReloadIntervalDialog *>();
    QVERIFY(dialog);
    // Nothing is stored yet, so the field shows the default of 60.
    QCOMPARE(dialog->field()->text(), u"60"_s);
    dialog->field()->setText(u"90"_s);
    dialog->accept();
    QCOMPARE(m_system->GetAutoRefreshTimer(), 90);
    // The 90 is stored for later use, yet a reload that is off is not started by the dialog.
    QCOMPARE(active->GetReloadInterval(), 0);
    BW_TRY_VERIFY(!m_owner->findChild<CReloadIntervalDialog *>());

    // Now it is on: it takes the new interval, the other window keeps its own.
    SetReloadInterval(*active, 20);
    m_owner->activateWindow(); // back from the dialog
    BW_TRY_COMPARE(m_windows->ActiveWindow(), active);
    QVERIFY(run(Cmd::AutoRefreshTimer));
    dialog = m_owner->findChild<CReloadIntervalDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->field()->text(), u"90"_s);
    dialog->field()->setText(u"120"_s);
    dialog->accept();
    QCOMPARE(m_system->GetAutoRefreshTimer(), 120);
    QCOMPARE(active->GetReloadInterval(), 120);
    QCOMPARE(other->GetReloadInterval(), 40);
}

void tst_PageControlsCommands::cancelAllAutoReloads()
{
    QList<CWebFrame *> windows;
    for (int i = 0; i < 3; ++i) {
        CWebFrame *window = openAndWait(u"/page"_s);
        QVERIFY(window);
        // Gives the three windows different intervals, 100 to 102 units or a little over five
        // seconds, so all of them have a running timer to cancel.
        SetReloadInterval(*window, 100 + i);
        windows.append(window);
    }
    QVERIFY(state(Cmd::CancelAllAutoRefresh).enabled);
    QVERIFY(run(Cmd::CancelAllAutoRefresh));
    for (CWebFrame *window : std::as_const(windows)) {
        QCOMPARE(window->GetReloadInterval(), 0);
        // The interval and the timer are checked separately, since a timer still running would
        // reload the page once more whatever the window reports.
        QVERIFY(!window->view()->reloadTimer()->isActive());
    }
}

void tst_PageControlsCommands::refreshRestartsTimer()
{
    CWebFrame *window = openAndWait(u"/page"_s);
    QVERIFY(window);
    SetReloadInterval(*window, 60); // 3 s in this test's unit
    // Waits until at least one of the three seconds has passed, so that the restart can be told
    // from a timer that just went on.
    BW_TRY_VERIFY_WITH_TIMEOUT(window->view()->reloadTimer()->remainingMs() < 2000, 5000);
    // Drops the request made by opening the page; the one expected below is then that of the
    // refresh.
    m_server.clearRequests();
    QVERIFY(run(Cmd::Refresh));
    // More than 2700 of 3000 ms means a restart, as the old count was already under 2000. The 300
    // ms between allow for the time the command takes.
    QVERIFY(window->view()->reloadTimer()->remainingMs() > 2700);
    BW_TRY_COMPARE_WITH_TIMEOUT(m_server.requestsFor("/page").size(), 1, 10000);
}

void tst_PageControlsCommands::windowNeeded_data()
{
    QTest::addColumn<int>("command");
    // True for commands with something to do when no window is open: home opens one, zoom changes
    // the stored default, and the interval dialog edits the stored interval.
    QTest::addColumn<bool>("withoutWindow");

    QTest::newRow("save as") << int(Cmd::SaveAs) << false;
    QTest::newRow("back") << int(Cmd::Back) << false;
    QTest::newRow("forward") << int(Cmd::Forward) << false;
    QTest::newRow("up") << int(Cmd::UpFolder) << false;
    QTest::newRow("home") << int(Cmd::Home) << true;
    QTest::newRow("stop all") << int(Cmd::StopAll) << false;
    QTest::newRow("refresh") << int(Cmd::Refresh) << false;
    QTest::newRow("reload all") << int(Cmd::ReloadAll) << false;
    QTest::newRow("font size") << int(Cmd::FontMedium) << false;
    QTest::newRow("zoom in") << int(Cmd::ZoomIn) << true;
    QTest::newRow("zoom dialog") << int(Cmd::ZoomCustom) << true;
    QTest::newRow("view source") << int(Cmd::ViewSource) << false;
    QTest::newRow("page lock") << int(Cmd::PageLock) << false;
    QTest::newRow("automatic reload") << int(Cmd::AutoRefresh) << false;
    QTest::newRow("reload interval dialog") << int(Cmd::AutoRefreshTimer) << true;
    QTest::newRow("cancel all reloads") << int(Cmd::CancelAllAutoRefresh) << false;
}

void tst_PageControlsCommands::windowNeeded()
{
    QFETCH(int, command);
    QFETCH(bool, withoutWindow);
    // Checked first, so that an id nobody registered is not mistaken for a command that is merely
    // disabled.
    QVERIFY(m_commands->Has(command));
    // init() opens no window, so this is the state with none.
    QCOMPARE(state(command).enabled, withoutWindow);
}

void tst_PageControlsCommands::homeWithoutWindowOpensOne()
{
    // Written after the settings were loaded in init(), so the command has to look the address up
    // when it runs.
    QVERIFY(WriteSetting(u"Internet"_s, u"HomePage"_s, m_server.url(u"/home"_s).toString(),
                         ProfilePaths::settingsFile()));
    QVERIFY(run(Cmd::Home));
    QCOMPARE(m_windows->WindowCount(), 1);
    CWebFrame *window = m_windows->Windows().first();
    // The window is there as soon as the command returns, but its address appears once the load
    // has got that far.
    BW_TRY_COMPARE_WITH_TIMEOUT(window->GetLocationUrl(), m_server.url(u"/home"_s).toString(), 20000);
}

BW_ENGINE_TEST_MAIN(tst_PageControlsCommands)
#include "tst_pagecontrolscommands.moc"
