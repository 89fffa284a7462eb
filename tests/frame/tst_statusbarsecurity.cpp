// The security commands and the status bar in the main window, with real
// browser windows against a recording server: apply to all windows (no
// reload for matching ones), the switch and new-window commands, pop-ups,
// the offline switch, the status bar and the address field's highlight.

#include "privacyreportdlg.h"
#include "addressbar.h"
#include "commanddispatcher.h"
#include "commandids.h"
#include "comsystem.h"
#include "enginecleanup.h"
#include "engineoptions.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "mainframe.h"
#include "mainframefixture.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "securitycommands.h"
#include "settings.h"
#include "statusbarex.h"
#include "webframe.h"
#include "webview.h"
#include "windowmanager.h"
#include "windowsecurity.h"

#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QApplication>
#include <QListView>
#include <QTimer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Both arguments go in unescaped, which is what lets the callers pass scripts and iframes as the
// body.
QByteArray page(const QByteArray &title, const QByteArray &body = QByteArray())
{
    return "<!doctype html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// The spy has to exist before start() runs, or a load that completes at once would be missed. Any
// action that leads to a load can be passed; the result is false if no documentComplete comes
// within 20 seconds.
bool waitForLoad(CWebFrame *frame, const std::function<void()> &start)
{
    QSignalSpy spy(frame->view()->enginePage(), &CEnginePage::documentComplete);
    start();
    return spy.wait(20000);
}

} // namespace

// The tests run command ids through the main window's dispatcher and check the browser windows,
// the status bar panes and the request log of m_server. The log tells a reload from a mere change
// of settings, since each load of a path adds a request. The server lasts for the whole class
// while the main window is new for each test, so cleanup() also resets what can outlive the
// window: the offline switch, the cookie policy, the cookies and the log.
class tst_StatusBarSecurity final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void applyToAllWindowsLeavesMatchingOnesAlone();
    void activeWindowSwitchCommands();
    void newWindowSettingCommands();
    void popupCommands();
    void offlineKeepsPagesOffTheNetwork();
    void statusBarShowsTheActiveWindow();
    void blockedContentMenuOffersTheCommand();
    void privacyPaneShowsRefusedCookies_data();
    void privacyPaneShowsRefusedCookies();
    void noActiveWindow();

private:
    CWebFrame *openLoaded(const QByteArray &path);
    bool run(int id) { return m_frame->commands().Execute(id); }

    RecordingHttpServer m_server;
    std::unique_ptr<MainFrameFixture> m_fixture;
    // This pointer and the next are borrowed from the fixture and valid from init() until
    // cleanup() resets it.
    CComSystem *m_system = nullptr;
    CMainFrame *m_frame = nullptr;
};

void tst_StatusBarSecurity::initTestCase()
{
    QVERIFY(m_server.start());
    for (const char *path : {"/one", "/two", "/three", "/plain"})
        m_server.setHtml(path, page(path));
    // The script runs while the page loads, so a window with scripts refused has something to
    // report as blocked.
    m_server.setHtml("/scripted", page("scripted", "<script>document.title = 'ran'</script>"));
    // The window is opened by the page itself during loading, without a click, which is what
    // pop-up blocking acts on.
    m_server.setHtml("/opener", page("opener", "<script>window.open('/plain', '_blank')</script>"));
    RecordingHttpServer::Response cookie;
    cookie.content = page("cookie");
    cookie.headers = {{"Set-Cookie", "kept=1; Path=/"}};
    m_server.setResponse("/cookie", cookie);
    // The same server under another host name is another site.
    const QByteArray otherSite = "http://localhost:" + QByteArray::number(m_server.port());
    // The outer page comes from m_server.url() and the frame from localhost, so the cookie set
    // inside the frame belongs to a third party.
    m_server.setHtml("/framed-cookie", page("framed", "<iframe src='" + otherSite + "/cookie'></iframe>"));
    m_server.setHtml("/framed-plain", page("framed", "<iframe src='" + otherSite + "/plain'></iframe>"));
}

void tst_StatusBarSecurity::init()
{
    FailOnWarnings();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
    m_frame = m_fixture->frame();
    m_system = m_fixture->system();
}

void tst_StatusBarSecurity::cleanup()
{
    m_fixture.reset();
    m_frame = nullptr;
    m_system = nullptr;
    // Switched back here because popular state set by a failed offline test would otherwise keep
    // the next test's pages off the server.
    SetWorkingOffline(false);
    EngineOptions().ApplyToEngine(); // all cookies again
    CEngineCleanup cookies;
    // Deleting cookies finishes later, so the spy is set up before the request and waited for
    // after it. A cookie left over could change what the next test sees.
    QSignalSpy deleted(&cookies, &CEngineCleanup::cookiesDeleted);
    cookies.DeleteCookies();
    QVERIFY(deleted.wait(10000));
    // The tests count requests from zero: a count of 2 means the first load and one reload.
    m_server.clearRequests();
}

// Opens an empty window first, because waitForLoad() needs its page to watch before the navigation
// starts. Gives null if the window can't be opened or the load doesn't finish, so callers have to
// check the result.
CWebFrame *tst_StatusBarSecurity::openLoaded(const QByteArray &path)
{
    CWebFrame *frame = m_frame->OpenPage(QString());
    if (!frame)
        return nullptr;
    if (!waitForLoad(frame, [&] { frame->Navigate(m_server.url(QString::fromLatin1(path)).toString()); }))
        return nullptr;
    return frame;
}

void tst_StatusBarSecurity::applyToAllWindowsLeavesMatchingOnesAlone()
{
    const WindowSecurity wanted{false, 0x470 | DLCTL_NO_SCRIPTS};
    CWebFrame *matching = openLoaded("/one");
    CWebFrame *other = openLoaded("/two");
    CWebFrame *active = openLoaded("/three");
    QVERIFY(matching && other && active);
    // These two windows take the settings without loading again; the single requests for /one and
    // /three checked at the end depend on that.
    matching->SetSecurity(wanted, false);
    active->SetSecurity(wanted, false);
    // The command takes its settings from the active window, so the window opened last must still
    // be that one.
    QCOMPARE(m_frame->windowManager()->ActiveWindow(), active);

    QSignalSpy reloaded(other->view()->enginePage(), &CEnginePage::documentComplete);
    QVERIFY(run(Cmd::ApplySecurityToAllWindows));
    QVERIFY(reloaded.wait(20000));
    QCOMPARE(other->GetSecurity(), wanted);
    // One request from opening the page and one from the reload; the two matching windows below
    // stay at one.
    QCOMPARE(m_server.requestsFor("/two").size(), 2);
    QCOMPARE(m_server.requestsFor("/one").size(), 1);
    QCOMPARE(m_server.requestsFor("/three").size(), 1);
}

void tst_StatusBarSecurity::activeWindowSwitchCommands()
{
    CWebFrame *frame = openLoaded("/scripted");
    QVERIFY(frame);
    QVERIFY(m_frame->commands().StateOf(Cmd::ActiveScripts).checked);
    // The command flips the switch and reloads the page, so the wait has to surround it. The inner
    // check leaves only the lambda when it fails, with the failure recorded.
    QVERIFY(waitForLoad(frame, [&] { QVERIFY(run(Cmd::ActiveScripts)); }));
    QVERIFY(!m_frame->commands().StateOf(Cmd::ActiveScripts).checked);
    QCOMPARE(m_server.requestsFor("/scripted").size(), 2);
    // The blocked content may be reported after the load has completed, so it is polled.
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetBlockedContent(), quint32(BlockedScript), 10000);

    // All OFF: a reload; then images off waits without one.
    QVERIFY(waitForLoad(frame, [&] { QVERIFY(run(Cmd::ActiveSecurityAllOff)); }));
    QVERIFY(m_frame->commands().StateOf(Cmd::ActiveSecurityAllOff).checked);
    QVERIFY(run(Cmd::ActiveImages));
    QVERIFY(!m_frame->commands().StateOf(Cmd::ActiveImages).checked);
    // Three requests in all: opening the page, the scripts switch and all OFF. The images switch
    // added none.
    QCOMPARE(m_server.requestsFor("/scripted").size(), 3);
    // The refused script stays in the report beside the new all OFF bit, so both are expected.
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetBlockedContent(), quint32(BlockedAllOff | BlockedScript), 10000);
}

void tst_StatusBarSecurity::newWindowSettingCommands()
{
    // The command toggles, so the test first makes sure that images start out allowed.
    QVERIFY(m_frame->commands().StateOf(Cmd::NewWindowImages).checked);
    QVERIFY(run(Cmd::NewWindowImages));
    QVERIFY(run(Cmd::NewWindowSecurityAllOff));
    QVERIFY(!m_frame->commands().StateOf(Cmd::NewWindowImages).checked);
    QVERIFY(m_frame->commands().StateOf(Cmd::NewWindowSecurityAllOff).checked);
    // Written at once.
    QCOMPARE(ReadSettingUInt(u"MainFrame"_s, u"DLCtrl"_s, 0, ProfilePaths::settingsFile()), 0x460u);
    // State holds other bits as well, so only the one in question is tested, while DLCtrl is
    // compared as a whole.
    QVERIFY(ReadSettingUInt(u"MainFrame"_s, u"State"_s, 0, ProfilePaths::settingsFile()) & MainState::AllOffForNewWindows);
    CWebFrame *fresh = m_frame->OpenPage(QString());
    QVERIFY(fresh);
    // A new window takes both stored parts: all OFF from State and the switches from DLCtrl.
    const WindowSecurity expected{true, 0x460};
    QCOMPARE(fresh->GetSecurity(), expected);

    // 32862: the active window's switches become the new-window settings.
    fresh->SetSecurity({false, 0x70}, false);
    QVERIFY(run(Cmd::ApplySecurityToNewWindows));
    // The active window had all OFF unset, so the command has to clear the stored state and not
    // just copy the switches.
    QVERIFY(!m_system->IsState(MainState::AllOffForNewWindows));
    CWebFrame *next = m_frame->OpenPage(QString());
    QVERIFY(next);
    // The active window had 0x70, but a new window comes out with 0x470: the 0x400 bit is set for
    // new windows although the source lacked it.
    const WindowSecurity stillNoDownload{false, 0x470};
    QCOMPARE(next->GetSecurity(), stillNoDownload);
}

void tst_StatusBarSecurity::popupCommands()
{
    QVERIFY(m_system->IsState(MainState::PopupBlocking));
    CWebFrame *frame = openLoaded("/opener");
    QVERIFY(frame);
    // Waits until the pop-up has been refused, so the window count taken next can't include it.
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetBlockedContent(), quint32(BlockedPopup), 10000);
    const int windows = m_frame->windowManager()->WindowCount();
    // 34501: pop-ups of this page allowed, the page reloaded and its pop-up opened.
    QVERIFY(run(AllowPopupsCommand));
    // The allowance belongs to this window; the general blocking setting is still checked further
    // down.
    QVERIFY(frame->ArePopupsAllowed());
    BW_TRY_COMPARE_WITH_TIMEOUT(m_frame->windowManager()->WindowCount(), windows + 1, 10000);
    // The reload starts a new report, and with the pop-up allowed nothing is blocked in it.
    QCOMPARE(frame->GetBlockedContent(), 0u);

    // 32873 on the opener: blocking off (stored), and the allowance is gone.
    m_frame->windowManager()->ActivateWindow(frame);
    QVERIFY(m_frame->commands().StateOf(Cmd::BlockPopups).checked);
    QVERIFY(run(Cmd::BlockPopups));
    QVERIFY(!m_system->IsState(MainState::PopupBlocking));
    QVERIFY(!m_frame->commands().StateOf(Cmd::BlockPopups).checked);
    QVERIFY(!frame->ArePopupsAllowed());
}

void tst_StatusBarSecurity::offlineKeepsPagesOffTheNetwork()
{
    auto *bar = qobject_cast<CStatusBarEx *>(m_frame->statusBar());
    QVERIFY(bar);
    BW_TRY_COMPARE(bar->PaneValue(1), 2);
    // This window and one opened after the switch are both tried, because going offline has to
    // reach pages that already exist.
    CWebFrame *before = m_frame->OpenPage(QString()); // a page open before going offline
    QVERIFY(before);
    QVERIFY(run(Cmd::WorkOffline));
    QVERIFY(m_frame->commands().StateOf(Cmd::WorkOffline).checked);
    BW_TRY_COMPARE(bar->PaneValue(1), 1);
    CWebFrame *frame = m_frame->OpenPage(QString());
    QVERIFY(frame);
    // The load has to end with documentComplete even though the server gets no request, or this
    // wait would fail.
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    QVERIFY(waitForLoad(before, [&] { before->Navigate(m_server.url(u"/plain?before"_s).toString()); }));
    // Checked after both loads have ended, so a late request from either can't slip past.
    QCOMPARE(m_server.requestsFor("/plain").size(), 0);

    QVERIFY(run(Cmd::WorkOffline));
    BW_TRY_COMPARE(bar->PaneValue(1), 2);
    // The same window that stayed off the network has to reach the server again, without being
    // reopened.
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    QCOMPARE(m_server.requestsFor("/plain").size(), 1);
}

void tst_StatusBarSecurity::statusBarShowsTheActiveWindow()
{
    auto *bar = qobject_cast<CStatusBarEx *>(m_frame->statusBar());
    QVERIFY(bar);
    CWebFrame *frame = m_frame->OpenPage(QString());
    QVERIFY(frame);
    // Set before the first navigation, so the script is refused in the very first load and no
    // reload is needed.
    frame->SetSecurity({false, 0x470 | DLCTL_NO_SCRIPTS}, false);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/scripted"_s).toString()); }));
    // The bar follows the window with some delay, so this pane is polled; once it has changed,
    // panes 10 and 7 are read directly.
    BW_TRY_COMPARE(bar->PaneValue(5), 2); // something blocked
    QCOMPARE(bar->PaneValue(10), 1); // scripts refused
    QCOMPARE(bar->PaneValue(7), 2); // images allowed
    QVERIFY(m_frame->addressBar());
    BW_TRY_VERIFY(m_frame->addressBar()->IsBlockedHighlight());
    frame->SetZoom(75);
    BW_TRY_COMPARE(bar->ZoomText(), u"75%"_s);

    // A page that blocks nothing: the highlight goes.
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    BW_TRY_COMPARE(bar->PaneValue(5), 0);
    BW_TRY_VERIFY(!m_frame->addressBar()->IsBlockedHighlight());
}

void tst_StatusBarSecurity::blockedContentMenuOffersTheCommand()
{
    CWebFrame *frame = m_frame->OpenPage(QString());
    QVERIFY(frame);
    frame->SetSecurity({false, 0x470 | DLCTL_NO_SCRIPTS}, false);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/scripted"_s).toString()); }));
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetBlockedContent(), quint32(BlockedScript), 10000);

    QMenu menu;
    QList<int> ran;
    // The callback stands in for the command dispatcher and just notes the ids, so choosing an
    // item doesn't change the window.
    FillBlockedContentMenu(&menu, frame, [&](int id) { ran.append(id); });
    QCOMPARE(menu.actions().size(), 1);
    QAction *item = menu.actions().first();
    QCOMPARE(item->text(), u"スクリプトの実行がブロックされました"_s);
    QVERIFY(item->menu());
    QCOMPARE(item->menu()->actions().size(), 1);
    QCOMPARE(item->menu()->actions().first()->text(), u"スクリプトの実行を許可する"_s);
    // Runs the action as a choice in the menu would, without opening the menu.
    item->menu()->actions().first()->trigger();
    QCOMPARE(ran, QList<int>{Cmd::ActiveScripts});

    // Scripts allowed meanwhile (all OFF holds, so no reload): a plain item.
    frame->SetSecurity({true, 0x470}, false);
    // A new menu, so the items of the first one can't be counted again.
    QMenu plain;
    FillBlockedContentMenu(&plain, frame, [&](int id) { ran.append(id); });
    QCOMPARE(plain.actions().size(), 1);
    QVERIFY(!plain.actions().first()->menu());
    // There is nothing left to allow, so the item has no submenu and carries its id in data().
    QCOMPARE(plain.actions().first()->data().toInt(), 34503);
}

void tst_StatusBarSecurity::privacyPaneShowsRefusedCookies_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("impacted");
    QTest::newRow("all accepted") << int(EngineOptions::AcceptAllCookies) << QByteArray("/framed-cookie") << false;
    QTest::newRow("third party blocked, own cookie")
            << int(EngineOptions::BlockThirdPartyCookies) << QByteArray("/cookie") << false;
    // The pane is expected to light up only when a cookie inside a foreign frame is refused; the
    // same policy with the page's own cookie, one row up, leaves it dark.
    QTest::newRow("third party blocked, framed cookie")
            << int(EngineOptions::BlockThirdPartyCookies) << QByteArray("/framed-cookie") << true;
    QTest::newRow("all blocked, framed cookie")
            << int(EngineOptions::BlockAllCookies) << QByteArray("/framed-cookie") << true;
    // Every page would show it otherwise: the engine asks before each request.
    QTest::newRow("all blocked, own cookie") << int(EngineOptions::BlockAllCookies) << QByteArray("/cookie") << false;
}

void tst_StatusBarSecurity::privacyPaneShowsRefusedCookies()
{
    QFETCH(int, policy);
    QFETCH(QByteArray, path);
    QFETCH(bool, impacted);

    auto *bar = qobject_cast<CStatusBarEx *>(m_frame->statusBar());
    QVERIFY(bar);
    // A window at another site, which was refused nothing. The first window
    // gives the profile the stored options; the policy under test comes after.
    CWebFrame *bystander = m_frame->OpenPage(QString());
    QVERIFY(bystander);
    // Acts on the engine and not only on this main window, so cleanup() applies the defaults
    // again.
    EngineOptions options;
    options.cookiePolicy = policy;
    options.ApplyToEngine();
    // The bystander shows a page from localhost, the very host whose cookie is refused in the
    // other window. A refusal matched by host name alone would light it up and fail the test.
    QVERIFY(waitForLoad(bystander, [&] {
        bystander->Navigate(u"http://localhost:%1/one"_s.arg(m_server.port()));
    }));
    CWebFrame *frame = openLoaded(path);
    QVERIFY(frame);
    const auto lit = [](CWebFrame *window) {
        return bool(window->GetBrowserState() & CWebView::PrivacyImpactedState);
    };
    // Cuts off the 8 characters of "/framed-", so "/framed-cookie" becomes "/cookie", the path
    // that the frame itself requests.
    if (path.startsWith("/framed"))
        BW_TRY_VERIFY(!m_server.requestsFor("/" + path.mid(8)).isEmpty()); // the frame's own request
    if (impacted) {
        BW_TRY_VERIFY(lit(frame));
        // A refusal in one window must not show in another that is open at the same time.
        QVERIFY(!lit(bystander));
        BW_TRY_COMPARE(bar->PaneValue(3), 2);
        // The privacy report names the framed site, once.
        QCOMPARE(frame->GetRefusedCookieSites(), QStringList{u"localhost"_s});
        QVERIFY(bystander->GetRefusedCookieSites().isEmpty());
        // 32850 shows them.
        QStringList shown;
        // The command below doesn't return while the modal dialog is open, so the reading is
        // queued first and runs inside the dialog's event loop.
        QTimer::singleShot(0, this, [&shown] {
            if (auto *dialog = qobject_cast<CPrivacyReportDlg *>(QApplication::activeModalWidget())) {
                for (int row = 0; row < dialog->list()->model()->rowCount(); ++row)
                    shown.append(dialog->list()->model()->index(row, 0).data().toString());
                // Ends the dialog's loop so that ExecuteCommand() returns.
                dialog->reject();
            }
        });
        QVERIFY(m_frame->ExecuteCommand(32850));
        QCOMPARE(shown, QStringList{u"localhost"_s});
        // A new page starts with a clean report.
        QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/two"_s).toString()); }));
        QVERIFY(!lit(frame));
        // The pane follows the window's cleared state a little later, so it is polled.
        BW_TRY_COMPARE(bar->PaneValue(3), 0);
        QVERIFY(frame->GetRefusedCookieSites().isEmpty());
    } else {
        // Nothing announces that no refusal took place, so there is no event to wait for, only a
        // fixed time.
        QTest::qWait(300); // a refusal would be told within this
        QVERIFY(!lit(frame));
        QCOMPARE(bar->PaneValue(3), 0);
        QVERIFY(frame->GetRefusedCookieSites().isEmpty());
    }
}

void tst_StatusBarSecurity::noActiveWindow()
{
    // These commands act on the active window, so without one they have to be disabled.
    for (int id : {int(Cmd::ApplySecurityToNewWindows), int(Cmd::ApplySecurityToAllWindows),
                   int(Cmd::ActiveSecurityAllOff), int(Cmd::ActiveActiveXDownload), AllowPopupsCommand})
        QVERIFY2(!m_frame->commands().StateOf(id).enabled, qPrintable(QString::number(id)));
    // The settings for new windows don't depend on an active window, so their commands stay
    // enabled.
    QVERIFY(m_frame->commands().StateOf(Cmd::NewWindowScripts).enabled);
    // Without a window there is no page to show a certificate for, and the function has to say so
    // by returning false.
    QVERIFY(!ShowPageCertificate(nullptr, m_frame));
}

BW_ENGINE_TEST_MAIN(tst_StatusBarSecurity)
#include "tst_statusbarsecurity.moc"
