// The security switches of a browser window in the real engine, checked from
// outside it: which requests reach the recording server, what the page could
// do, what the window records as blocked, pop-up inheritance, reloads.

#include "blockedcontent.h"
#include "comsystem.h"
#include "domblocker.h"
#include "enginepage.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "fakewebframehost.h"
#include "pagetesthelpers.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "securityprocessfeatures.h"
#include "testprofile.h"
#include "webframe.h"
#include "webview.h"
#include "windowsecurity.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

using namespace Qt::StringLiterals;

namespace {

// Drives browser windows in the real engine and judges the switches by their effects: the paths
// the server recorded, the marks scripts left on the document, and the blocked-content bits the
// window reports. A typical test makes a host and a window, sets the switches before the first
// navigation, waits for the load and only then looks. That a request was not made can only be
// judged once the document has been left, so those tests go through loadAndSettle() before reading
// fetchedResources(). The server and its registered pages last for the whole run, while the host,
// the settings and the recorded requests are renewed around each test function or data row.
constexpr quint32 kDefaultFlags = 0x470;

// Both parts go in as raw bytes without escaping, so a caller can pass markup and scripts in the
// body.
QByteArray page(const QByteArray &title, const QByteArray &body)
{
    return "<!doctype html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// Everything a switch can refuse, each with an address of its own; the
// scripts mark the document so the test can see that they ran.
const QByteArray kContentBody =
    "<img id=img src='/r/image.png' width=10 height=10>"
    // An image the engine already holds (no request needed) must not show either.
    "<img id=inline src='data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=='>"
    "<div style=\"width:10px;height:10px;background:url('/r/background.png')\"></div>"
    "<audio src='/r/sound.wav' autoplay preload=auto></audio>"
    "<video src='/r/movie.webm' autoplay preload=auto></video>"
    "<object id=activex data='/r/plugin.bin' width=10 height=10></object>"
    "<object id=java type='application/x-java-applet' data='/r/applet.jar' width=10 height=10></object>"
    "<script src='/r/external.js'></script>"
    "<script>document.documentElement.dataset.inline = '1'; fetch('/r/beacon');</script>"
    "<iframe srcdoc=\"<script>parent.document.documentElement.dataset.frame = '1'</script>\"></iframe>";

// The same image as the inline one in kContentBody. The tests count on its natural width of 1,
// which tells a shown image from a refused one, whose width reads 0.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

using PageTest::runScript;
using PageTest::waitForLoad;

} // namespace

// Qt Test runs a function whose _data partner has filled a table once per row, with init() and
// cleanup() around each row. No row can therefore rely on a window or a setting left by the one
// before.
class tst_SecuritySwitches final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void switchesDecideWhatReachesTheNetwork_data();
    void switchesDecideWhatReachesTheNetwork();
    void blockedContentMenuTexts_data();
    void blockedContentMenuTexts();
    void pageCannotLiftSwitches();
    void pageCannotForgeOrHideReports();
    void newWindowsStartFromSettings();
    void popupsInheritWhenAsked_data();
    void popupsInheritWhenAsked();
    void changeReloadsExceptWhileAllOff();
    void applySecurityLeavesEqualWindowAlone();
    void blockedContentClearsOnNavigation();
    void closingWindowStopsEverything();
    void localPagesLockedDown_data();
    void localPagesLockedDown();

private:
    // Loads url, then another page, so that anything the first document
    // started has reached the server (or never will) before the test looks.
    void loadAndSettle(CWebFrame *frame, const QString &path);
    // Names of the requested resources below /r/. Being a set, it hides repeats and order; tests
    // that count requests ask the server directly.
    QSet<QByteArray> fetchedResources() const;

    // Set by the test itself and dropped in cleanup(); null while init() runs.
    std::unique_ptr<FakeWebFrameHost> m_host;
    // g_pComSystem points at this object without owning it, so the pointer must be cleared before
    // the object goes.
    std::unique_ptr<CComSystem> m_settings;
    // cleanup() clears only its requests. A page that one test registers stays for the later ones,
    // so a path used twice, such as /scripted, has to be registered again wherever its content
    // matters.
    RecordingHttpServer m_server;
};

// Registers what several tests share; pages used by a single test are registered there.
void tst_SecuritySwitches::initTestCase()
{
    // A failure here keeps the test functions from running at all, which is right, since they all
    // build on this server or on the engine beside it.
    QVERIFY(m_server.start());
    m_server.setHtml("/content", page("content", kContentBody));
    m_server.setHtml("/settled", page("settled", ""));
    const auto binary = [&](const QByteArray &path, const QByteArray &type, const QByteArray &content) {
        RecordingHttpServer::Response response;
        response.content = content;
        response.contentType = type;
        m_server.setResponse(path, response);
    };
    binary("/r/image.png", "image/png", kPng);
    binary("/r/background.png", "image/png", kPng);
    // Served for pageCannotLiftSwitches(), which expects that it is never asked for.
    binary("/r/hostile.png", "image/png", kPng);
    // 64 zero bytes are no playable sound. That is enough, because the tests only look at whether
    // the request was made.
    binary("/r/sound.wav", "audio/wav", QByteArray(64, '\0'));
    binary("/r/movie.webm", "video/webm", QByteArray(64, '\0'));
    binary("/r/plugin.bin", "application/octet-stream", QByteArray(16, 'x'));
    binary("/r/applet.jar", "application/java-archive", QByteArray(16, 'x'));
    // Leaves two traces when it runs: a mark on the document and a request of its own. The refused
    // lists can therefore tell loading the script from running it.
    binary("/r/external.js", "text/javascript",
           "document.documentElement.dataset.external = '1'; fetch('/r/external-beacon');");
    binary("/r/beacon", "text/plain", "ok");
    binary("/r/external-beacon", "text/plain", "ok");
}

void tst_SecuritySwitches::init()
{
    FailOnWarnings();
    // Loaded first and published through g_pComSystem afterwards, so a window made by the test
    // finds settings that are already read.
    m_settings = std::make_unique<CComSystem>(ProfilePaths::settingsFile());
    m_settings->Load();
    g_pComSystem = m_settings.get();
}

void tst_SecuritySwitches::cleanup()
{
    // The order matters: first the windows, then the global pointer, then the object behind it.
    // The other way round, a window shutting down could reach settings that no longer exist.
    m_host.reset();
    g_pComSystem = nullptr;
    m_settings.reset();
    // Some tests change settings and store them. Without the file, the next Load() starts from the
    // defaults again.
    RemoveIniFile(ProfilePaths::settingsFile());
    m_server.clearRequests();
}

void tst_SecuritySwitches::loadAndSettle(CWebFrame *frame, const QString &path)
{
    // A failed check ends only this helper, not the calling test. The test is marked as failed all
    // the same.
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(path).toString()); }));
}

QSet<QByteArray> tst_SecuritySwitches::fetchedResources() const
{
    QSet<QByteArray> paths;
    for (const RecordedRequest &request : m_server.requests()) {
        // Cuts the three characters of "/r/", so /r/image.png becomes image.png, the form used in
        // the refused lists. Pages such as /content do not match and are left out.
        if (request.path.startsWith("/r/"))
            paths.insert(request.path.mid(3));
    }
    return paths;
}

void tst_SecuritySwitches::switchesDecideWhatReachesTheNetwork_data()
{
    QTest::addColumn<bool>("allOff");
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<QStringList>("refused"); // resources that must not be fetched
    QTest::addColumn<bool>("scriptsRun");
    QTest::addColumn<quint32>("blocked");
    QTest::addColumn<bool>("watched"); // the page runs the element-removing script

    // Two ways to an image, an element and a style sheet background, so that the switch is seen to
    // cover both.
    const QStringList images{u"image.png"_s, u"background.png"_s};
    // The beacons are not script files but requests made by running scripts. They must vanish
    // together with the scripts.
    const QStringList scripts{u"external.js"_s, u"beacon"_s, u"external-beacon"_s};
    const QStringList plugins{u"plugin.bin"_s, u"applet.jar"_s};

    // The default flags refuse ActiveX downloads, which only the script can find.
    QTest::newRow("everything allowed") << false << kDefaultFlags << QStringList() << true << 0u << true;
    // The one row without the element-removing script: with no refusal in the flags there is
    // nothing for it to look for.
    QTest::newRow("nothing refused at all") << false << DLCTL_ALLOW_ALL << QStringList() << true << 0u << false;
    // Refused images, sounds and video leave the blocked value at 0 in this row and the next
    // three. Only scripts, Java, ActiveX and all OFF set bits.
    QTest::newRow("images off") << false << (kDefaultFlags & ~DLCTL_DLIMAGES) << images << true << 0u << true;
    QTest::newRow("sounds off") << false << (kDefaultFlags & ~DLCTL_BGSOUNDS) << QStringList{u"sound.wav"_s}
                                << true << 0u << true;
    QTest::newRow("video off") << false << (kDefaultFlags & ~DLCTL_VIDEOS) << QStringList{u"movie.webm"_s}
                               << true << 0u << true;
    QTest::newRow("sounds and video off") << false << (kDefaultFlags & ~(DLCTL_BGSOUNDS | DLCTL_VIDEOS))
                                          << QStringList{u"sound.wav"_s, u"movie.webm"_s} << true << 0u << true;
    QTest::newRow("scripts off") << false << (kDefaultFlags | DLCTL_NO_SCRIPTS) << scripts << false
                                 << BlockedScript << true;
    QTest::newRow("Java off") << false << (kDefaultFlags | DLCTL_NO_JAVA) << QStringList{u"applet.jar"_s}
                              << true << BlockedJava << true;
    // It takes this flag to report ActiveX and remove the element. The download refusal already in
    // the default flags does neither for this page, as the first row shows with its 0.
    QTest::newRow("ActiveX off") << false << (kDefaultFlags | DLCTL_NO_RUNACTIVEXCTLS)
                                 << QStringList{u"plugin.bin"_s} << true << BlockedActiveXRun << true;
    QTest::newRow("Java and ActiveX off") << false
                                          << (kDefaultFlags | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS)
                                          << plugins << true << (BlockedJava | BlockedActiveXRun) << true;
    // The flags allow everything; all OFF refuses it all the same.
    QTest::newRow("all OFF") << true << DLCTL_ALLOW_ALL
                             << (images + QStringList{u"sound.wav"_s, u"movie.webm"_s} + scripts + plugins)
                             << false << (BlockedAllOff | BlockedScript | BlockedJava | BlockedActiveXRun) << true;
}

void tst_SecuritySwitches::switchesDecideWhatReachesTheNetwork()
{
    QFETCH(bool, allOff);
    QFETCH(quint32, flags);
    QFETCH(QStringList, refused);
    QFETCH(bool, scriptsRun);
    QFETCH(quint32, blocked);
    QFETCH(bool, watched);

    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    // The second argument asks for a reload. It is false because the switches are set before the
    // window has loaded anything.
    frame->SetSecurity({allOff, flags}, false);
    // Checked before the navigation, because the script has to be in the page's collection by the
    // time the document is created.
    QCOMPARE(!frame->view()->enginePage()->webPage()->scripts().find(DomBlockerScriptName()).isEmpty(), watched);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/content"_s).toString()); }));

    // What the page could do.
    QCOMPARE(runScript(frame, u"document.documentElement.dataset.inline === '1'"_s).toBool(), scriptsRun);
    QCOMPARE(runScript(frame, u"document.documentElement.dataset.external === '1'"_s).toBool(), scriptsRun);
    // Set by a script inside the srcdoc frame, which shows that the switch reaches into child
    // frames as well.
    QCOMPARE(runScript(frame, u"document.documentElement.dataset.frame === '1'"_s).toBool(), scriptsRun);
    const bool imagesShown = !refused.contains(u"image.png"_s);
    // A refused image and one that is still loading both read 0, so the allowed case has to be
    // polled until the width turns 1.
    BW_TRY_COMPARE_WITH_TIMEOUT(runScript(frame, u"document.getElementById('img').naturalWidth"_s).toInt(),
                              imagesShown ? 1 : 0, 10000);
    // This image never appears in the server's record, so its width is the only evidence for it.
    BW_TRY_COMPARE_WITH_TIMEOUT(runScript(frame, u"document.getElementById('inline').naturalWidth"_s).toInt(),
                              imagesShown ? 1 : 0, 10000);
    // Reports can come in after the load has finished, hence the wait. The comparison is exact, so
    // an extra bit fails as well as a missing one.
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetBlockedContent(), blocked, 10000);
    // Plug-in content the engine cannot show is not fetched even when
    // allowed; what tells is whether the element was taken out.
    QCOMPARE(runScript(frame, u"!!document.getElementById('activex')"_s).toBool(),
             !refused.contains(u"plugin.bin"_s));
    QCOMPARE(runScript(frame, u"!!document.getElementById('java')"_s).toBool(),
             !refused.contains(u"applet.jar"_s));
    // Has to follow the element checks, since it replaces the document they look into.
    loadAndSettle(frame, u"/settled"_s);

    // What reached the network: nothing refused, everything else the engine
    // fetches for this page (audio and video with preload, scripts, images).
    const QSet<QByteArray> fetched = fetchedResources();
    for (const QString &name : refused)
        QVERIFY2(!fetched.contains(name.toUtf8()), qPrintable(name + u" was fetched"_s));
    const QStringList alwaysFetchedWhenAllowed{u"image.png"_s, u"background.png"_s, u"sound.wav"_s,
                                               u"movie.webm"_s, u"external.js"_s, u"beacon"_s,
                                               u"external-beacon"_s};
    // Guards against a test that passes because nothing loads at all. In the images off row five
    // of the seven names must have been fetched; in the all OFF row every name is refused and
    // nothing is left to check here.
    for (const QString &name : alwaysFetchedWhenAllowed) {
        if (!refused.contains(name))
            QVERIFY2(fetched.contains(name.toUtf8()), qPrintable(name + u" was not fetched"_s));
    }
}

void tst_SecuritySwitches::blockedContentMenuTexts_data()
{
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<bool>("scriptOffered");

    // All OFF is set in both rows and blocks the script either way. The flags decide only whether
    // scripts would still be refused once all OFF is released, and with that whether the menu
    // offers to allow them.
    QTest::newRow("scripts also off in the flags") << (kDefaultFlags | DLCTL_NO_SCRIPTS) << true;
    QTest::newRow("scripts allowed in the flags") << kDefaultFlags << false;
}

void tst_SecuritySwitches::blockedContentMenuTexts()
{
    QFETCH(quint32, flags);
    QFETCH(bool, scriptOffered);

    m_server.setHtml("/scripted", page("scripted", "<script>document.title = 'ran'</script>"));
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    frame->SetSecurity({true, flags}, false);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/scripted"_s).toString()); }));
    // The page holds nothing but a script, so the Java and ActiveX bits stay clear although all
    // OFF refuses those too. The bits follow what the page tried.
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetBlockedContent(), BlockedAllOff | BlockedScript, 10000);

    // The menu is built from both the reported bits and the switches. The bits give the items, the
    // switches what each item can offer.
    const QList<BlockedContentMenuItem> menu =
        BuildBlockedContentMenu(BlockedContent(frame->GetBlockedContent()), frame->GetSecurity());
    // One item for each of the two bits, all OFF first.
    QCOMPARE(menu.size(), 2);
    QCOMPARE(menu.at(0).text, u"セキュリティがすべてOFFになっています"_s);
    QVERIFY(menu.at(0).submenu);
    QCOMPARE(menu.at(0).offerText, u"すべてOFFを解除する"_s);
    QCOMPARE(menu.at(0).commandId, 32864);
    QCOMPARE(menu.at(1).text, u"スクリプトの実行がブロックされました"_s);
    QCOMPARE(menu.at(1).submenu, scriptOffered);
    if (scriptOffered) {
        QCOMPARE(menu.at(1).offerText, u"スクリプトの実行を許可する"_s);
        QCOMPARE(menu.at(1).commandId, 32868);
    } else {
        // Without an offer the item still has a command, but a different one: 34503 in place of
        // 32868.
        QCOMPARE(menu.at(1).commandId, 34503);
    }
}

void tst_SecuritySwitches::pageCannotLiftSwitches()
{
    // Scripts run, images and sounds are off: the page tries to bring both
    // back by itself.
    const QByteArray hostile =
        "<script>"
        "var i = new Image(); i.src = '/r/hostile.png'; document.body.appendChild(i);"
        "document.body.style.backgroundImage = \"url('/r/hostile-bg.png')\";"
        "var a = document.createElement('audio'); a.src = '/r/hostile.wav'; a.autoplay = true;"
        "document.body.appendChild(a);"
        "document.body.insertAdjacentHTML('beforeend', \"<audio src='/r/hostile2.wav' autoplay></audio>\");"
        "document.documentElement.dataset.tried = '1';"
        "</script>";
    m_server.setHtml("/hostile", page("hostile", hostile));
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    // Only images and sounds are taken away. Scripts must stay allowed, or the page could not try
    // anything.
    const WindowSecurity security{false, kDefaultFlags & ~(DLCTL_DLIMAGES | DLCTL_BGSOUNDS)};
    frame->SetSecurity(security, false);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/hostile"_s).toString()); }));
    // The script sets this mark in its last statement, so reading it proves that the attempts
    // before it ran without an exception.
    QCOMPARE(runScript(frame, u"document.documentElement.dataset.tried"_s).toString(), u"1"_s);
    // The page added one audio element through createElement() and one through
    // insertAdjacentHTML(). Both must be gone by now.
    QCOMPARE(runScript(frame, u"document.querySelectorAll('audio').length"_s).toInt(), 0);
    QVERIFY(frame->view()->enginePage()->webPage()->isAudioMuted());
    loadAndSettle(frame, u"/settled"_s);
    // Comparing with the empty set covers all four hostile addresses at once, and anything else
    // below /r/.
    QCOMPARE(fetchedResources(), QSet<QByteArray>());
    QCOMPARE(frame->GetSecurity(), security);
}

void tst_SecuritySwitches::pageCannotForgeOrHideReports()
{
    // ActiveX is off: the page forges a script report and then removes every
    // trace of its <object>; the window still knows what it tried, and only that.
    const QByteArray page2 = page(
        "forge", "<object data='/r/plugin.bin'></object>"
                 "<script>console.log('bw-host:0123456789abcdef0123456789abcdef:dom:script');"
                 "console.log('bw-host::dom:java');"
                 "document.querySelectorAll('object').forEach(function (o) { o.remove(); });"
                 "location.hash = 'elsewhere';</script>");
    m_server.setHtml("/forge", page2);
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    // Scripts stay allowed, so a script bit in the result could only come from the forged console
    // line.
    frame->SetSecurity({false, kDefaultFlags | DLCTL_NO_RUNACTIVEXCTLS}, false);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/forge"_s).toString()); }));
    // Exact comparison: had either forged line been believed, the script or Java bit would be set
    // beside this one.
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetBlockedContent(), BlockedActiveXRun, 10000);
    BW_TRY_VERIFY(frame->GetLocationUrl().endsWith(u"#elsewhere"_s));
    // Looked at again after the address has changed. Moving to a fragment stays in the same
    // document and must not clear the report as a real navigation does.
    QCOMPARE(frame->GetBlockedContent(), BlockedActiveXRun);
}

void tst_SecuritySwitches::newWindowsStartFromSettings()
{
    // The file says everything allowed, ActiveX download included, and all
    // OFF for new windows: a fresh window still never downloads ActiveX.
    m_settings->SetDLCtrl(DLCTL_ALLOW_ALL);
    m_settings->SetState(MainState::AllOffForNewWindows, true, true);
    // Read back, so that the window starts from what the file holds and not merely from values set
    // in memory.
    m_settings->Load();
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    // No SetSecurity() call comes before this: the switches are those the window was born with.
    // The ActiveX download refusal is added to the stored flags, and all OFF does not alter them.
    const WindowSecurity expected{true, DLCTL_ALLOW_ALL | DLCTL_NO_DLACTIVEXCTLS};
    QCOMPARE(frame->GetSecurity(), expected);
}

void tst_SecuritySwitches::popupsInheritWhenAsked_data()
{
    QTest::addColumn<bool>("inherit");
    QTest::newRow("inherits the opener's switches") << true;
    QTest::newRow("starts like a new window") << false;
}

void tst_SecuritySwitches::popupsInheritWhenAsked()
{
    QFETCH(bool, inherit);
    // Set before the opener loads, because the page opens its pop-up while loading.
    m_settings->SetState(MainState::PopupsInheritSwitches, inherit, true);
    m_server.setHtml("/opener", page("opener", "<script>window.open('/popup', '_blank')</script>"));
    m_server.setHtml("/popup", page("popup", "<img src='/r/image.png'>"));

    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *opener = m_host->newWindow();
    // The page calls window.open() without a click, which would otherwise be blocked.
    opener->SetPopupsAllowed(true);
    const WindowSecurity openerSecurity{false, kDefaultFlags & ~DLCTL_DLIMAGES};
    // Images off differs from the defaults, so the two rows lead to different switches in the
    // pop-up.
    opener->SetSecurity(openerSecurity, false);
    QVERIFY(waitForLoad(opener, [&] { opener->Navigate(m_server.url(u"/opener"_s).toString()); }));
    BW_TRY_COMPARE_WITH_TIMEOUT(m_host->openRequests.size(), 1, 10000);
    CWebFrame *popup = m_host->openRequests.first().frame;
    QVERIFY(popup);
    const WindowSecurity expected = inherit ? openerSecurity : WindowSecurity{false, kDefaultFlags};
    // Looked at before waiting for the pop-up's page, so the switches must be in place from the
    // start and not arrive later.
    QCOMPARE(popup->GetSecurity(), expected);
    BW_TRY_VERIFY_WITH_TIMEOUT(!m_server.requestsFor("/popup").isEmpty(), 10000);
    BW_TRY_COMPARE_WITH_TIMEOUT(popup->GetLocationUrl(), m_server.url(u"/popup"_s).toString(), 10000);
    // The pop-up shows its initial empty document first: wait for the page.
    const QString loaded = m_server.url(u"/popup"_s).toString() + u" complete"_s;
    // Address and state are read in one call, so they belong to the same document.
    BW_TRY_COMPARE_WITH_TIMEOUT(runScript(popup, u"document.URL + ' ' + document.readyState"_s).toString(), loaded,
                                10000);
    loadAndSettle(popup, u"/settled"_s);
    // The same fact seen from the server: with inherited switches the image is never requested,
    // otherwise it is.
    QCOMPARE(fetchedResources().contains("image.png"), !inherit);
}

void tst_SecuritySwitches::changeReloadsExceptWhileAllOff()
{
    m_server.setHtml("/images", page("images", "<img id=img src='/r/image.png'>"));
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    frame->SetSecurity({true, kDefaultFlags}, false);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/images"_s).toString()); }));
    QCOMPARE(m_server.requestsFor("/images").size(), 1);

    // Images off while all OFF holds: the switch changes, the page stays.
    SwitchChange change = ToggleActiveWindowSwitch(frame->GetSecurity(), SecuritySwitch::Images);
    // While all OFF holds, everything is refused whatever the single switches say, so a reload
    // would show the same page.
    QVERIFY(!change.reload);
    frame->SetSecurity(change.security, change.reload);
    QCOMPARE(frame->GetSecurity().flags, kDefaultFlags & ~DLCTL_DLIMAGES);
    // Images back on, still all OFF; then all OFF released: one reload, with images.
    frame->SetSecurity(ToggleActiveWindowSwitch(frame->GetSecurity(), SecuritySwitch::Images).security,
                       false);
    change = ToggleActiveWindowSwitch(frame->GetSecurity(), SecuritySwitch::AllOff);
    QVERIFY(change.reload);
    // SetSecurity() itself starts the reload here, so it has to run inside waitForLoad().
    QVERIFY(waitForLoad(frame, [&] { frame->SetSecurity(change.security, change.reload); }));
    // Exactly two: the first load and the one after the release. The two image changes in between
    // added none.
    QCOMPARE(m_server.requestsFor("/images").size(), 2);
    // The first document was loaded with images refused, so a width of 1 can only come from the
    // new one.
    BW_TRY_COMPARE_WITH_TIMEOUT(runScript(frame, u"document.getElementById('img').naturalWidth"_s).toInt(), 1,
                              10000);
}

void tst_SecuritySwitches::applySecurityLeavesEqualWindowAlone()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/settled"_s).toString()); }));
    // Equal switches: the call returns false, and the count at the end shows that it did not
    // reload.
    QVERIFY(!frame->ApplySecurity(frame->GetSecurity()));
    // Unlike SetSecurity(), ApplySecurity() takes no reload argument. It returns true and starts
    // the reload itself.
    QVERIFY(waitForLoad(frame, [&] {
        QVERIFY(frame->ApplySecurity({false, kDefaultFlags | DLCTL_NO_SCRIPTS}));
    }));
    QCOMPARE(m_server.requestsFor("/settled").size(), 2);
}

void tst_SecuritySwitches::blockedContentClearsOnNavigation()
{
    m_server.setHtml("/scripted", page("scripted", "<script>document.title = 'ran'</script>"));
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    frame->SetSecurity({false, kDefaultFlags | DLCTL_NO_SCRIPTS}, false);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/scripted"_s).toString()); }));
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetBlockedContent(), BlockedScript, 10000);
    // The window's own reload clears it; the reloaded page sets it again.
    QSignalSpy changed(frame->view()->contentBlocker(), &CContentBlocker::blockedContentChanged);
    QVERIFY(waitForLoad(frame, [&] { frame->Reload(); }));
    // The value is the same before and after the reload, so only the signal shows that it changed
    // in between.
    QVERIFY(changed.count() >= 1);
    BW_TRY_COMPARE_WITH_TIMEOUT(frame->GetBlockedContent(), BlockedScript, 10000);
    // A new page without scripts: nothing blocked.
    loadAndSettle(frame, u"/settled"_s);
    QCOMPARE(frame->GetBlockedContent(), 0u);
}

void tst_SecuritySwitches::closingWindowStopsEverything()
{
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/settled"_s).toString()); }));
    QPointer<CWebFrame> guard(frame);
    CWebView *view = frame->view();
    // Called on the view directly; the window itself is not closed here.
    view->StopForClose();
    QVERIFY(view->security().allOff);
    // All OFF is now set, yet the record is empty and not BlockedAllOff: stopping is not reported
    // as a refusal.
    QCOMPARE(view->blockedContent().bits(), 0u);
    QVERIFY(view->enginePage()->webPage()->isAudioMuted());
}

void tst_SecuritySwitches::localPagesLockedDown_data()
{
    QTest::addColumn<quint32>("optionSecurity");
    QTest::addColumn<bool>("localScriptsRun");
    QTest::newRow("default word 7") << 7u << true;
    // Of the three words only 9 stops scripts in local pages; 8 and 7 both leave them running.
    QTest::newRow("lockdown with the information bar") << 9u << false;
    QTest::newRow("lockdown without the information bar") << 8u << true;
}

void tst_SecuritySwitches::localPagesLockedDown()
{
    QFETCH(quint32, optionSecurity);
    QFETCH(bool, localScriptsRun);
    QTemporaryDir dir;
    QFile file(dir.filePath(u"local.html"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(page("local", "<script>document.documentElement.dataset.ran = '1'</script>"));
    // Closing writes out what QFile still buffers. Otherwise the engine could read an empty or
    // partial page.
    file.close();

    // Applied before the window exists, so the window is made under the word being tested.
    SecurityProcessFeatures::Apply(optionSecurity);
    m_host = std::make_unique<FakeWebFrameHost>();
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(QUrl::fromLocalFile(file.fileName()).toString()); }));
    QCOMPARE(runScript(frame, u"document.documentElement.dataset.ran === '1'"_s).toBool(), localScriptsRun);
    // Remote pages keep their switches.
    m_server.setHtml("/remote", page("remote", "<script>document.documentElement.dataset.ran = '1'</script>"));
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/remote"_s).toString()); }));
    // True in every row, 9 included: the lockdown goes by where the page comes from, not by the
    // window.
    QCOMPARE(runScript(frame, u"document.documentElement.dataset.ran === '1'"_s).toBool(), true);
    // The setting belongs to no window and would outlast this test, so it goes back to the word
    // the first row calls the default.
    SecurityProcessFeatures::Apply(7);
}

BW_ENGINE_TEST_MAIN(tst_SecuritySwitches)
#include "tst_securityswitches.moc"
