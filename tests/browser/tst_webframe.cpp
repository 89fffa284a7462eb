// The browser window in the real engine, against a recording server on
// 127.0.0.1: what reaches the network, page lock, pop-ups, history, closing.

#include "comsystem.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "fakewebframehost.h"
#include "pagetesthelpers.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "webexternal.h"
#include "webframe.h"
#include "webview.h"

#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;

namespace {

// Runs browser windows in the real engine against a server that records each request, and compares
// three views of the same action: what the server received, what the window says of itself, and
// what the fake host was asked to do. Each test makes its own host and window, loads a page
// through waitForLoad(), acts, and polls for results that arrive later. Tests that need a user's
// click build the page around a button with the id b and go through clickAt(), which checks that
// the page saw the press. The server is shared by the whole run and keeps its pages, while
// cleanup() drops the windows and the recorded requests after each row.
QByteArray page(const QByteArray &title, const QByteArray &body = QByteArray())
{
    return "<!doctype html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// A button filling the top-left of the page, so a click at (20, 20) hits it.
QByteArray buttonPage(const QByteArray &title, const QByteArray &onclick)
{
    // onclick lands inside a double-quoted attribute, so it may hold single quotes only. The mark
    // set on mousedown is what clickAt() looks for; it does not depend on what the click itself
    // does.
    return page(title, "<button id=b style='position:absolute;left:0;top:0;width:200px;height:100px'"
                       " onmousedown=\"document.body.dataset.pressed='1'\" onclick=\""
                           + onclick + "\">open</button>");
}

using PageTest::runScript;
using PageTest::waitForLoad;

// A real click: press and release on the widget the engine draws into, once
// the page has laid out the element there and the engine draws its frames.
void clickAt(CWebFrame *frame, const QPoint &pos)
{
    // Yields the id of the element at that point, or an empty string where there is none, so the
    // wait below also covers a page not laid out yet.
    const QString probe = u"(function(){var e=document.elementFromPoint(%1,%2);return e?e.id:'';})()"_s
                              .arg(pos.x())
                              .arg(pos.y());
    BW_TRY_COMPARE_WITH_TIMEOUT(runScript(frame, probe).toString(), u"b"_s, 10000);
    QWidget *target = frame->view()->renderWidget();
    QVERIFY(target);
    // Waits until the widget is shown and wide enough to contain the point.
    BW_TRY_VERIFY(target->isVisible() && target->width() > pos.x());
    // Input that reaches the engine before its renderer draws is dropped;
    // click again until the page has seen the press.
    const QString pressed = u"document.body.dataset.pressed === '1'"_s;
    // Ten tries of up to 500 ms each, about five seconds in all. Stopping at the first press seen
    // matters: another click could submit a form or open a window twice.
    for (int attempt = 0; attempt < 10; ++attempt) {
        QTest::mouseMove(target, pos);
        QTest::mousePress(target, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(target, Qt::LeftButton, {}, pos);
        if (EngineWait::waitUntil([&] { return runScript(frame, pressed).toBool(); }, 500))
            return;
    }
    // Like the checks above, this ends only the helper. The caller goes on, but the test counts as
    // failed.
    QFAIL("the page never saw the click");
}

} // namespace

class tst_WebFrame final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void cleanup();

    void extraHeadersReachServer_data();
    void extraHeadersReachServer();
    void postData();
    void pageLockOpensNewWindowWithReferer();
    void pageLockOnBlankNavigatesInPlace();
    void pageLockKeepsWhatFormsSend_data();
    void pageLockKeepsWhatFormsSend();
    void popupBlocking_data();
    void popupBlocking();
    void scriptPopupClosesItself();
    void scriptAddressRunsInOrdinaryWindow();
    void historyMenuHasAtMostTwentyItems();
    void historyMenuCountsStepsOverUntitledPages_data();
    void historyMenuCountsStepsOverUntitledPages();
    void historyRecreatedInNewWindow();
    void windowCloseByScript();
    void closeRefusedWhileLocked();
    void progressIconsAndCompletion();
    void scriptErrorStaysInStatusBar();
    void addFavoriteFromPage_data();
    void addFavoriteFromPage();
    void secureOnlyWithoutCertificateErrors();

private:
    // One host for each test, dropped in cleanup(). The windows run without settings, since only
    // popupBlocking() sets g_pComSystem.
    std::unique_ptr<FakeWebFrameHost> m_host;
    // The server's address is known once initTestCase() has started it, which is before any _data
    // function builds rows from it.
    RecordingHttpServer m_server;
};

void tst_WebFrame::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/plain", page("plain"));
    m_server.setHtml("/form", page("form"));
    m_server.setHtml("/target", page("target"));
    m_server.setHtml("/result", page("result"));
    // Gives /form-post and /form-get, alike but for the method. The button has the id b and lies
    // under the point the tests click; as a button inside a form, it submits it.
    for (const QByteArray method : {QByteArray("post"), QByteArray("get")})
        m_server.setHtml("/form-" + method,
                         page("form", "<form method=" + method + " action='/result'><input id=q name=q>"
                                      "<button id=b style='position:absolute;left:0;top:0;width:200px;height:100px'"
                                      " onmousedown=\"document.body.dataset.pressed='1'\">send</button></form>"));
    m_server.setHtml("/locked", page("locked", "<a id=l href='/target'>go</a>"));
    // /h0 to /h23, each titled like its name, so a history entry can be recognised by title or by
    // address.
    for (int i = 0; i < 24; ++i)
        m_server.setHtml("/h" + QByteArray::number(i), page("h" + QByteArray::number(i)));
    // These pages have no title element on purpose. The history menu must then fall back on the
    // address.
    for (int i = 0; i < 4; ++i)
        m_server.setHtml("/u" + QByteArray::number(i), "<!doctype html><p>untitled " + QByteArray::number(i));
}

void tst_WebFrame::cleanup()
{
    // Windows go before the requests are cleared, so what they sent while alive does not show up
    // in the next test.
    m_host.reset();
    m_server.clearRequests();
}

void tst_WebFrame::extraHeadersReachServer_data()
{
    QTest::addColumn<QString>("headers");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("own header") << u"X-Bramble: one\r\n"_s << QByteArray("X-Bramble") << QByteArray("one");
    // Taken from the running server, so the referers built from it belong to the same site as the
    // page requested.
    const QString origin = m_server.url(QString()).toString();
    QTest::newRow("referer") << u"Referer: "_s + origin + u"/from?q=1\r\n"_s << QByteArray("Referer")
                             << (origin + u"/from?q=1"_s).toUtf8();
    // The Referer stands between two other lines, so it has to be found within the block and not
    // just at its start.
    QTest::newRow("referer among others")
        << u"X-First: 1\r\nReferer: "_s + origin + u"/list\r\nX-Last: 2\r\n"_s << QByteArray("Referer")
        << (origin + u"/list"_s).toUtf8();
    // The engine refuses a full address of another site; it gets the origin.
    QTest::newRow("referer of another site") << u"Referer: http://127.0.0.2:9/from/page?q=1\r\n"_s
                                             << QByteArray("Referer") << QByteArray("http://127.0.0.2:9/");
    // A line ended by a bare line feed must give the same header as one ended by CR LF.
    QTest::newRow("bare line ends") << u"X-Bramble: two\n"_s << QByteArray("X-Bramble") << QByteArray("two");
}

void tst_WebFrame::extraHeadersReachServer()
{
    QFETCH(QString, headers);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);

    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString(), headers); }));
    const auto requests = m_server.requestsFor("/plain");
    // Exactly one request: passing extra headers must not make the window load the page twice.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().header(name), value);

    // The headers belong to that one navigation only.
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/target"_s).toString()); }));
    QCOMPARE(m_server.requestsFor("/target").size(), 1);
    // Checked by name, so a header left over from the first navigation fails here even with
    // another value.
    QVERIFY(!m_server.requestsFor("/target").first().hasHeader(name));
}

void tst_WebFrame::postData()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] {
        frame->Navigate(m_server.url(u"/form"_s).toString(), u"X-Bramble: post\r\n"_s, "a=1&b=%E3%81%82");
    }));
    const auto requests = m_server.requestsFor("/form");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("POST"));
    // The body arrives byte for byte; the percent signs are not encoded a second time.
    QCOMPARE(requests.first().body, QByteArray("a=1&b=%E3%81%82"));
    // The caller gave no content type, so this one was filled in for the body.
    QCOMPARE(requests.first().header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(requests.first().header("X-Bramble"), QByteArray("post"));
}

void tst_WebFrame::pageLockOpensNewWindowWithReferer()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    const QString locked = m_server.url(u"/locked"_s).toString();
    // Loaded before the lock is set, because a locked window showing a real page sends further
    // navigations to a new window.
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(locked); }));
    frame->SetPageLock(true);
    // Setting the lock has to reach the host at once, as an item update carrying the new state.
    QVERIFY(!m_host->items.isEmpty());
    QVERIFY(m_host->items.last().pageLock);

    QSignalSpy received(&m_server, &RecordingHttpServer::requestReceived);
    // A click made by script is enough here: the lock concerns where a link leads, not whether a
    // user pressed it.
    runScript(frame, u"document.getElementById('l').click(); true"_s);
    BW_TRY_COMPARE_WITH_TIMEOUT(m_host->openRequests.size(), 1, 10000);
    const FakeWebFrameHost::OpenRequest request = m_host->openRequests.first();
    QCOMPARE(request.address, m_server.url(u"/target"_s).toString());
    // 0 because the window, not the page, asked for this one. A pop-up from window.open() is
    // recorded with 1 in popupBlocking().
    QCOMPARE(request.openedByPage, 0);
    QVERIFY(request.hasOptions);
    // The locked page's address travels as an extra header line, in the form Navigate() takes.
    // Without it the target would not learn where the visitor came from.
    QCOMPARE(request.options.extraHeaders.value_or(QString()), u"Referer: "_s + locked + u"\r\n"_s);
    QCOMPARE(request.options.activate, true); // MainFrame/State bit 0x1 by default

    // The new window's request carries the Referer; the locked one stays.
    BW_TRY_COMPARE_WITH_TIMEOUT(m_server.requestsFor("/target").size(), 1, 10000);
    QCOMPARE(m_server.requestsFor("/target").first().header("Referer"), locked.toUtf8());
    QCOMPARE(frame->GetLocationUrl(), locked);
}

void tst_WebFrame::pageLockKeepsWhatFormsSend_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("inPlace");
    // A body cannot be handed to a new window: a POST goes on in place.
    QTest::newRow("post") << QByteArray("post") << true;
    // A GET carries everything in its address: it opens a new window.
    QTest::newRow("get") << QByteArray("get") << false;
}

void tst_WebFrame::pageLockKeepsWhatFormsSend()
{
    QFETCH(QByteArray, method);
    QFETCH(bool, inPlace);
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    // Builds /form-post or /form-get, as registered in initTestCase().
    const QString form = m_server.url(u"/form-"_s + QString::fromLatin1(method)).toString();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(form); }));
    frame->SetPageLock(true);
    runScript(frame, u"document.getElementById('q').value = 'typed words'; true"_s);
    clickAt(frame, QPoint(20, 20));

    // requestsFor() finds the GET as well, although its recorded path goes on with the query.
    BW_TRY_COMPARE_WITH_TIMEOUT(m_server.requestsFor("/result").size(), 1, 10000);
    const RecordedRequest sent = m_server.requestsFor("/result").first();
    if (inPlace) {
        QCOMPARE(sent.method, QByteArray("POST"));
        // Form encoding turns the space in "typed words" into a plus sign, here in the body and in
        // the GET row in the address.
        QCOMPARE(sent.body, QByteArray("q=typed+words"));
        BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetLocationUrl(), m_server.url(u"/result"_s).toString(), 10000);
        QVERIFY(m_host->openRequests.isEmpty());
    } else {
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.path, QByteArray("/result?q=typed+words"));
        // No wait is needed: the request found above was sent by the new window, so the host has
        // already been asked for it.
        QCOMPARE(m_host->openRequests.size(), 1);
        QVERIFY(m_host->openRequests.first().opened);
        QVERIFY(m_host->openRequests.first().opened != frame);
        QCOMPARE(frame->GetLocationUrl(), form);
        // The form is as the page made it: its target was lent for the submission.
        QCOMPARE(runScript(frame, u"document.forms[0].hasAttribute('target')"_s).toBool(), false);
    }
    // The form page was fetched once only, so neither way of submitting reloaded it.
    QVERIFY(m_server.requestsFor("/form-" + method).size() == 1);

    // Unlocked, a GET form goes on in place again.
    if (!inPlace) {
        frame->SetPageLock(false);
        m_server.clearRequests();
        // The mark from the first click is still on the document. Without this reset clickAt()
        // would take it for a new press and return even if the click was lost.
        runScript(frame, u"document.body.dataset.pressed = ''; true"_s);
        clickAt(frame, QPoint(20, 20));
        BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetLocationUrl(), m_server.url(u"/result?q=typed+words"_s).toString(),
                                    10000);
        // Still the one from the locked part, so unlocking has taken effect for forms too.
        QCOMPARE(m_host->openRequests.size(), 1);
    }
}

void tst_WebFrame::pageLockOnBlankNavigatesInPlace()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(u"about:blank"_s); }));
    // Locking a blank window protects nothing, so the next navigation may still use it.
    frame->SetPageLock(true);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    // The lock has not been lifted, only let pass once.
    QCOMPARE(frame->GetLocationUrl(), m_server.url(u"/plain"_s).toString());
    QVERIFY(m_host->openRequests.isEmpty());

    // Now it shows a real page: the next navigation goes to a new window.
    frame->Navigate(m_server.url(u"/target"_s).toString());
    // The same call as before, now answered by a new window, because the locked one has a page to
    // keep.
    BW_TRY_COMPARE_WITH_TIMEOUT(m_host->openRequests.size(), 1, 10000);
    QCOMPARE(frame->GetLocationUrl(), m_server.url(u"/plain"_s).toString());
}

void tst_WebFrame::popupBlocking_data()
{
    QTest::addColumn<bool>("userClick");
    QTest::addColumn<bool>("popupsAllowed");
    QTest::addColumn<bool>("expectOpened");

    // The three rows vary who opens the window and whether the opener allows it. Either a click or
    // the permission is enough.
    QTest::newRow("script on load is blocked") << false << false << false;
    QTest::newRow("user click opens") << true << false << true;
    QTest::newRow("allowed window opens script pop-ups") << false << true << true;
}

void tst_WebFrame::popupBlocking()
{
    QFETCH(bool, userClick);
    QFETCH(bool, popupsAllowed);
    QFETCH(bool, expectOpened);

    // Goes into a script element as well as an onclick attribute, so it must not contain double
    // quotes.
    const QByteArray open = "window.open('/target', '_blank')";
    m_server.setHtml("/popup-onload", page("onload", "<script>" + open + "</script>"));
    m_server.setHtml("/popup-click", buttonPage("click", open));

    // Every completed page shows the default zoom, the pop-up's too; it
    // starts with its opener's.
    CComSystem system(ProfilePaths::settingsFile());
    system.Load();
    system.SetZoom(150);
    g_pComSystem = &system;
    // Runs on every way out, failed checks included. Declared after the settings object, it is
    // destroyed first, so g_pComSystem never points at an object already gone.
    const auto restore = qScopeGuard([] { g_pComSystem = nullptr; });

    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    frame->SetPopupsAllowed(popupsAllowed);
    // Set on the opener too, so the value the pop-up starts with and the default shown on
    // completion agree.
    frame->SetZoom(150);
    QVERIFY(waitForLoad(frame, [&] {
        frame->Navigate(m_server.url(userClick ? u"/popup-click"_s : u"/popup-onload"_s).toString());
    }));
    if (userClick)
        clickAt(frame, QPoint(20, 20));

    if (expectOpened) {
        BW_TRY_COMPARE_WITH_TIMEOUT(m_host->openRequests.size(), 1, 10000);
        // 1 marks a window asked for by the page.
        QCOMPARE(m_host->openRequests.first().openedByPage, 1);
        // The host gets no address: the engine itself loads the target into the new window. The
        // single request checked next shows that it is not loaded a second time.
        QVERIFY(m_host->openRequests.first().address.isEmpty());
        BW_TRY_COMPARE_WITH_TIMEOUT(m_server.requestsFor("/target").size(), 1, 10000);
        QCOMPARE(frame->GetBlockedContent() & CWebView::BlockedPopup, 0u);
        // The opener's zoom goes with the pop-up.
        CWebFrame *popup = m_host->openRequests.first().frame;
        QVERIFY(popup);
        QCOMPARE(popup->GetZoom(), 150);
        // The window counts in percent, the engine in factors: 150 becomes 1.5.
        QCOMPARE(popup->view()->enginePage()->webPage()->zoomFactor(), 1.5);
    } else {
        // The bit is the only positive sign of a refused pop-up, so it is awaited first. Only then
        // do the checks for no window and no request mean something.
        BW_TRY_VERIFY_WITH_TIMEOUT(frame->GetBlockedContent() & CWebView::BlockedPopup, 10000);
        QVERIFY(m_host->openRequests.isEmpty());
        QVERIFY(m_server.requestsFor("/target").isEmpty());
    }
}

void tst_WebFrame::scriptPopupClosesItself()
{
    // The address is a script that yields no document, so the new window would stay empty.
    m_server.setHtml("/popup-script", buttonPage("script", "window.open('javascript:void(0)', '_blank')"));
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/popup-script"_s).toString()); }));
    clickAt(frame, QPoint(20, 20));
    BW_TRY_COMPARE_WITH_TIMEOUT(m_host->openRequests.size(), 1, 10000);
    CWebFrame *popup = m_host->openRequests.first().opened;
    QVERIFY(popup);
    // From here the pop-up may be deleted at any time. Its pointer is only compared, never
    // followed.
    BW_TRY_VERIFY_WITH_TIMEOUT(m_host->unregistered.contains(popup), 10000);
    QVERIFY(m_host->recordedClosed.contains(popup));
    // Only the pop-up goes; the window that opened it stays registered.
    QVERIFY(!m_host->unregistered.contains(frame));
}

void tst_WebFrame::scriptAddressRunsInOrdinaryWindow()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    // Mixed case in the scheme and an encoded space: the address must be recognised and decoded
    // before it runs, or the title would not be "ran here".
    frame->Navigate(u"JavaScript:document.title='ran%20here'"_s);
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetDocumentTitle(), u"ran here"_s, 10000);
    QVERIFY(m_host->unregistered.isEmpty());
}

void tst_WebFrame::historyMenuHasAtMostTwentyItems()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    // Visits h0 to h22. The last is the current page, which leaves 22 entries to go back to, more
    // than the menu shows.
    for (int i = 0; i < 23; ++i) {
        const QString address = m_server.url(u"/h%1"_s.arg(i)).toString();
        QVERIFY(waitForLoad(frame, [&] { frame->Navigate(address); }));
    }
    BW_TRY_VERIFY(frame->CanGoBack());
    QCOMPARE(frame->GetHistory(CWebFrame::HistoryDirection::Back).size(), 22);
    // An entry is the title and the address with a tab between them, nearest page first.
    QCOMPARE(frame->GetHistory(CWebFrame::HistoryDirection::Back).first(),
             u"h21\t"_s + m_server.url(u"/h21"_s).toString());

    QMenu menu;
    // Only the 20 nearest are listed, with commands 42001 to 42020. h1 and h0 are left out, while
    // GetHistory() above still gives all 22.
    QCOMPARE(frame->FillHistoryMenu(CWebFrame::HistoryDirection::Back, &menu, CWebFrame::FirstBackCommand), 20);
    const auto actions = menu.actions();
    QCOMPARE(actions.size(), 20);
    QCOMPARE(actions.first()->text(), u"h21"_s);
    QCOMPARE(actions.first()->data().toInt(), 42001);
    QCOMPARE(actions.last()->data().toInt(), 42020);
    // From h22 the items run h21, h20, h19, so index 2 is three steps away.
    QCOMPARE(actions.at(2)->text(), u"h19"_s);

    // Item 42003 goes back three steps.
    QVERIFY(waitForLoad(frame, [&] { frame->GoBack(actions.at(2)->data().toInt() - 42000); }));
    // 22 minus three steps gives h19.
    QCOMPARE(frame->GetLocationUrl(), m_server.url(u"/h19"_s).toString());
    BW_TRY_VERIFY(frame->CanGoForward());
    // Ahead lie h20, h21 and h22. The menu is not cleared first, so the new items follow the 20
    // already there and begin at index 20.
    QCOMPARE(frame->FillHistoryMenu(CWebFrame::HistoryDirection::Forward, &menu, CWebFrame::FirstForwardCommand), 3);
    QCOMPARE(menu.actions().at(20)->data().toInt(), 42101);
    QCOMPARE(menu.actions().at(20)->text(), u"h20"_s);
}

void tst_WebFrame::historyMenuCountsStepsOverUntitledPages_data()
{
    // Pages visited in order ("u" pages have no <title>), then the item of
    // the back menu chosen (0 = nearest) and the page it must go to.
    QTest::addColumn<QStringList>("visited");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("expected");
    // From h3 the back menu reads h2, u1, h1, so item 2 is h1. Leaving out u1 would shift
    // everything behind it by one.
    QTest::newRow("untitled between titled") << QStringList{u"h1"_s, u"u1"_s, u"h2"_s, u"h3"_s} << 2 << u"h1"_s;
    QTest::newRow("untitled nearest") << QStringList{u"h1"_s, u"h2"_s, u"u1"_s, u"h3"_s} << 1 << u"h2"_s;
    QTest::newRow("untitled chosen") << QStringList{u"h1"_s, u"u1"_s, u"h2"_s, u"h3"_s} << 1 << u"u1"_s;
    // From u3 the items are u2, u1, u0, so item 2 is u0; no title is there to help.
    QTest::newRow("all untitled") << QStringList{u"u0"_s, u"u1"_s, u"u2"_s, u"u3"_s} << 2 << u"u0"_s;
}

void tst_WebFrame::historyMenuCountsStepsOverUntitledPages()
{
    QFETCH(QStringList, visited);
    QFETCH(int, chosen);
    QFETCH(QString, expected);
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    for (const QString &name : std::as_const(visited)) {
        const QString address = m_server.url(u"/"_s + name).toString();
        QVERIFY(waitForLoad(frame, [&] { frame->Navigate(address); }));
    }
    BW_TRY_VERIFY(frame->CanGoBack());

    QMenu menu;
    // The last page visited is the current one and not part of its own back menu: four pages give
    // three items.
    const int count = int(visited.size()) - 1;
    QCOMPARE(frame->FillHistoryMenu(CWebFrame::HistoryDirection::Back, &menu, CWebFrame::FirstBackCommand), count);
    const auto actions = menu.actions();
    QCOMPARE(actions.size(), count);
    for (int i = 0; i < count; ++i) {
        // Nearest first: every entry is listed, an untitled one by its address.
        const QString name = visited.at(count - 1 - i);
        const QString address = m_server.url(u"/"_s + name).toString();
        QCOMPARE(actions.at(i)->text(), name.startsWith(u'u') ? address : name);
        // The numbers run without gaps over untitled pages, because each number stands for a
        // distance in steps.
        QCOMPARE(actions.at(i)->data().toInt(), CWebFrame::FirstBackCommand + i);
    }

    // The first back command is 42001, one step. Item 2 carries 42003, which gives 3.
    const int steps = actions.at(chosen)->data().toInt() - 42000;
    QVERIFY(waitForLoad(frame, [&] { frame->GoBack(steps); }));
    QCOMPARE(frame->GetLocationUrl(), m_server.url(u"/"_s + expected).toString());

    // The forward menu counts the same way from the new place.
    BW_TRY_VERIFY(frame->CanGoForward());
    // Cleared this time, so the forward items stand alone and the last action is the furthest
    // page.
    menu.clear();
    // Going back some steps leaves as many pages ahead: after three steps there are three forward
    // items.
    QCOMPARE(frame->FillHistoryMenu(CWebFrame::HistoryDirection::Forward, &menu, CWebFrame::FirstForwardCommand),
             steps);
    const QString last = m_server.url(u"/"_s + visited.last()).toString();
    QAction *lastItem = menu.actions().constLast();
    QCOMPARE(lastItem->data().toInt(), 42100 + steps);
    QVERIFY(waitForLoad(frame, [&] { frame->GoForward(lastItem->data().toInt() - 42100); }));
    QCOMPARE(frame->GetLocationUrl(), last);
}

void tst_WebFrame::historyRecreatedInNewWindow()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    const QString a = m_server.url(u"/h1"_s).toString();
    const QString b = m_server.url(u"/h2"_s).toString();
    const QString current = m_server.url(u"/h3"_s).toString();
    const QString f = m_server.url(u"/h4"_s).toString();
    // Nearest first, title and address separated by a tab: the same form GetHistory() returns, so
    // the lists can be compared directly below.
    const QStringList back{u"h2\t"_s + b, u"h1\t"_s + a};
    const QStringList forward{u"h4\t"_s + f};

    // An empty address opens the window without a page. The history lists are handed over now,
    // before anything has been loaded.
    CWebFrame *frame = m_host->OpenPage(QString(), 0, nullptr, &back, &forward);
    QVERIFY(frame);
    // The first document completes, the history is rebuilt, and the engine
    // loads the current entry once more.
    QSignalSpy completed(frame->view()->enginePage(), &CEnginePage::documentComplete);
    frame->Navigate(current);
    // Waiting for both completions matters: after the first one the history has not been rebuilt
    // yet.
    BW_TRY_COMPARE_WITH_TIMEOUT(completed.size(), 2, 20000);
    BW_TRY_VERIFY_WITH_TIMEOUT(frame->CanGoBack(), 10000);
    // Compared whole, so titles, addresses and order must all survive the rebuilding.
    QCOMPARE(frame->GetHistory(CWebFrame::HistoryDirection::Back), back);
    QCOMPARE(frame->GetHistory(CWebFrame::HistoryDirection::Forward), forward);
    BW_TRY_VERIFY_WITH_TIMEOUT(!frame->IsBusy(), 10000);
    QCOMPARE(frame->GetLocationUrl(), current);

    // Back really goes there: the entry is loaded from the server.
    m_server.clearRequests();
    QVERIFY(waitForLoad(frame, [&] { frame->GoBack(1); }));
    QCOMPARE(frame->GetLocationUrl(), b);
    // The rebuilt entry is more than a label: the record was cleared just before, so this one
    // request comes from going back.
    QCOMPARE(m_server.requestsFor("/h2").size(), 1);
    QCOMPARE(frame->GetDocumentTitle(), u"h2"_s);
}

void tst_WebFrame::windowCloseByScript()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    // Started without waiting for a result, since the page that would deliver it is about to go
    // away.
    frame->view()->enginePage()->webPage()->runJavaScript(u"window.close()"_s);
    BW_TRY_COMPARE_WITH_TIMEOUT(m_host->unregistered.size(), 1, 10000);
    QCOMPARE(m_host->unregistered.first(), frame);
    // The closing must also enter the host's list of closed windows, exactly once.
    QCOMPARE(m_host->recordedClosed, QList<CWebFrame *>{frame});
}

void tst_WebFrame::closeRefusedWhileLocked()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    // A QPointer turns null when the window is deleted, so the test can ask whether it still
    // exists without touching freed memory.
    QPointer<CWebFrame> frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    frame->SetPageLock(true);
    // The lock refuses the close, and close() reports this by returning false.
    QVERIFY(!frame->close());
    // window.close() of a locked page leaves it open as well.
    QCOMPARE(runScript(frame, u"window.close(); 1"_s).toInt(), 1);
    // A second round trip through the page. Only after it does the absence of a close prove
    // anything.
    QCOMPARE(runScript(frame, u"2"_s).toInt(), 2); // the close request has been answered
    QVERIFY(frame);
    QVERIFY(m_host->recordedClosed.isEmpty());
    QVERIFY(m_host->unregistered.isEmpty());

    frame->SetPageLock(false);
    QVERIFY(frame->close());
    // Exactly one: the two refused attempts must have left no entry behind.
    QCOMPARE(m_host->recordedClosed.size(), 1);
    QCOMPARE(m_host->unregistered.size(), 1);
    // The window is not deleted inside close() but some time later, so this has to wait.
    BW_TRY_VERIFY(!frame);
}

void tst_WebFrame::progressIconsAndCompletion()
{
    RecordingHttpServer::Response slow;
    slow.content = page("slow", "<img src='/slow-image'>");
    m_server.setResponse("/slow", slow);
    RecordingHttpServer::Response image;
    image.content = "GIF89a";
    image.contentType = "image/gif";
    // Holds the load open for 400 ms, long enough for the window to report a progress icon before
    // it completes.
    image.delayMs = 400;
    m_server.setResponse("/slow-image", image);

    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/slow"_s).toString()); }));
    bool sawProgress = false;
    // The host keeps every item update, so the icons shown during the load can still be found
    // after it has ended.
    for (const auto &item : std::as_const(m_host->items)) {
        if (item.iconIndex >= CWebFrame::FirstProgressIcon && item.iconIndex <= CWebFrame::LastProgressIcon) {
            sawProgress = true;
            QVERIFY(item.address.isEmpty()); // no address while loading
        }
    }
    QVERIFY(sawProgress);
    // The last update ends the progress: icon 0, and the address, left empty while loading, is
    // back.
    QCOMPARE(m_host->items.last().iconIndex, 0);
    QCOMPARE(m_host->items.last().address, m_server.url(u"/slow"_s).toString());
    QCOMPARE(frame->GetProgressIcon(), 0);
}

void tst_WebFrame::scriptErrorStaysInStatusBar()
{
    m_server.setHtml("/script-error", page("error", "<script>notDefinedAnywhere();</script>"));
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    BW_TRY_VERIFY(frame->view()->active());
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/script-error"_s).toString()); }));
    const QString notice = u"ページ内でスクリプトエラーが発生しました"_s;
    // The list may still be empty while polling, and last() must not be called on an empty list.
    BW_TRY_COMPARE_WITH_TIMEOUT(m_host->statusTexts.isEmpty() ? QString() : m_host->statusTexts.last(), notice, 10000);

    // An empty status text from the page keeps the notice.
    Q_EMIT frame->view()->enginePage()->statusTextChange(QString());
    QCOMPARE(m_host->statusTexts.last(), notice);
    // The next download switches it off.
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    Q_EMIT frame->view()->enginePage()->statusTextChange(QString());
    // The same empty text that was held back before now gets through, because the new navigation
    // has ended the notice.
    QCOMPARE(m_host->statusTexts.last(), QString());
}

void tst_WebFrame::addFavoriteFromPage_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");

    QTest::newRow("address and title") << u"window.external.addFavorite('http://127.0.0.1/x', 'X page')"_s
                                       << u"http://127.0.0.1/x"_s << u"X page"_s;
    // Differs in two ways from the first row: the capital A must work as well, and with no title
    // given the address takes its place.
    QTest::newRow("address only") << u"window.external.AddFavorite('http://127.0.0.1/y')"_s
                                  << u"http://127.0.0.1/y"_s << u"http://127.0.0.1/y"_s;
}

void tst_WebFrame::addFavoriteFromPage()
{
    QFETCH(QString, call);
    QFETCH(QString, address);
    QFETCH(QString, title);

    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    // Created before the script runs, so the signal cannot be missed.
    QSignalSpy spy(CWebExternal::Instance(), &CWebExternal::addFavoriteRequested);
    // The call runs in the page's own script world, because it stands for something the page
    // itself does.
    frame->view()->enginePage()->webPage()->runJavaScript(call, QWebEngineScript::MainWorld);
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.first().at(0).toString(), address);
    QCOMPARE(spy.first().at(1).toString(), title);
}

void tst_WebFrame::secureOnlyWithoutCertificateErrors()
{
    // A server whose certificate the engine does not trust: the load is
    // refused, so the window must not count as secure.
    const QString data = qEnvironmentVariable("BW_TEST_DATA") + u"/certificate/"_s;
    QFile certificateFile(data + u"localhost.crt"_s);
    QFile keyFile(data + u"localhost.key"_s);
    QVERIFY(certificateFile.open(QIODevice::ReadOnly));
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(&certificateFile, QSsl::Pem));
    // The key has to be read as RSA in PEM form, to match the files in the test data folder.
    configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
    QSslServer server;
    server.setSslConfiguration(configuration);
    // No port is given, so the system picks a free one. The address below asks the server for it.
    QVERIFY(server.listen(QHostAddress::LocalHost));

    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/plain"_s).toString()); }));
    // The starting point: a page over plain HTTP does not count as secure.
    QCOMPARE(frame->view()->browserState() & CWebView::SecureLockState, 0u);
    // waitForLoad() is satisfied when the load ends, even though this one ends in a refusal.
    QVERIFY(waitForLoad(frame, [&] {
        frame->Navigate(u"https://127.0.0.1:%1/page"_s.arg(server.serverPort()));
    }));
    // An address beginning with https is not enough: the state must follow a connection that was
    // really accepted.
    QCOMPARE(frame->view()->browserState() & CWebView::SecureLockState, 0u);
}

BW_ENGINE_TEST_MAIN(tst_WebFrame)
#include "tst_webframe.moc"
