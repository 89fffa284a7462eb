// The per-window request switches in the real engine: blocked resource types
// never reach the server and are reported; pending navigation headers go to
// the one main-frame request they were given for; a watched main-frame
// request is told once, and the watch leaves no interception behind.

#include "enginepage.h"
#include "enginerequestinterceptor.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "openpageclient.h"
#include "recordinghttpserver.h"

#include <QAtomicInt>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

void countBlocked(void *context, int resourceType)
{
    if (resourceType == QWebEngineUrlRequestInfo::ResourceTypeImage)
        static_cast<QAtomicInt *>(context)->fetchAndAddOrdered(1);
}

} // namespace

class tst_EngineRequestInterceptor final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void blockedTypesNeverReachServer();
    void pendingHeadersOnlyForTheirNavigation();
    void watchedMainFrameRequestToldOnce_data();
    void watchedMainFrameRequestToldOnce();
    void navigationWithoutNetworkIsNotWatched_data();
    void navigationWithoutNetworkIsNotWatched();

private:
    RecordingHttpServer m_server;
    OpenPageClient m_client;
};

void tst_EngineRequestInterceptor::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/images", "<html><body><img src='/a.gif'><img src='/b.gif'>"
                                "<script src='/s.js'></script></body></html>");
    RecordingHttpServer::Response gif;
    gif.content = "GIF89a";
    gif.contentType = "image/gif";
    m_server.setResponse("/a.gif", gif);
    m_server.setResponse("/b.gif", gif);
    RecordingHttpServer::Response script;
    script.content = "document.title = 'script ran';";
    script.contentType = "text/javascript";
    m_server.setResponse("/s.js", script);
    m_server.setHtml("/one", "<html><title>one</title></html>");
    m_server.setHtml("/two", "<html><title>two</title></html>");
}

void tst_EngineRequestInterceptor::blockedTypesNeverReachServer()
{
    QWebEngineView view;
    auto *page = new CEnginePage(&m_client, &view);
    view.setPage(page->webPage());
    view.resize(400, 300);
    view.show();
    QAtomicInt blocked;
    page->requestSettings().setBlockedHook(&countBlocked, &blocked);
    page->SetBlockedResources(ImageResources);

    QSignalSpy done(page, &CEnginePage::documentComplete);
    page->Navigate(m_server.url(u"/images"_s));
    QVERIFY(done.wait(20000));
    BW_TRY_COMPARE(page->title(), u"script ran"_s); // other types still load
    QCOMPARE(m_server.requestsFor("/s.js").size(), 1);
    QVERIFY(m_server.requestsFor("/a.gif").isEmpty());
    QVERIFY(m_server.requestsFor("/b.gif").isEmpty());
    QCOMPARE(blocked.loadAcquire(), 2);
}

void tst_EngineRequestInterceptor::pendingHeadersOnlyForTheirNavigation()
{
    QWebEngineView view;
    auto *page = new CEnginePage(&m_client, &view);
    view.setPage(page->webPage());
    view.show();
    const QByteArray referer = m_server.url(u"/from"_s).toEncoded();
    // Given for /one, but /two is loaded: nothing is added to /two.
    page->SetPendingNavigationHeaders(m_server.url(u"/one"_s), {{"Referer", referer}});
    QSignalSpy done(page, &CEnginePage::documentComplete);
    page->webPage()->load(m_server.url(u"/two"_s));
    QVERIFY(done.wait(20000));
    QCOMPARE(m_server.requestsFor("/two").size(), 1);
    QVERIFY(!m_server.requestsFor("/two").first().hasHeader("Referer"));

    page->webPage()->load(m_server.url(u"/one"_s));
    QVERIFY(done.wait(20000));
    QCOMPARE(m_server.requestsFor("/one").first().header("Referer"), referer);
    // Taken once: a reload goes without it.
    page->Refresh();
    QVERIFY(done.wait(20000));
    QCOMPARE(m_server.requestsFor("/one").size(), 2);
    QVERIFY(!m_server.requestsFor("/one").at(1).hasHeader("Referer"));
}

void tst_EngineRequestInterceptor::watchedMainFrameRequestToldOnce_data()
{
    QTest::addColumn<bool>("watchAfterNavigating");
    QTest::addColumn<bool>("blockImages");
    QTest::newRow("watched before the navigation") << false << false;
    // As at start: the navigation has begun, its request is not out yet.
    QTest::newRow("watched once the navigation has begun") << true << false;
    QTest::newRow("with images blocked") << false << true;
}

void tst_EngineRequestInterceptor::watchedMainFrameRequestToldOnce()
{
    QFETCH(bool, watchAfterNavigating);
    QFETCH(bool, blockImages);
    QWebEngineView view;
    auto *page = new CEnginePage(&m_client, &view);
    view.setPage(page->webPage());
    view.show();
    if (blockImages)
        page->SetBlockedResources(ImageResources);
    m_server.clearRequests();

    QSignalSpy told(page, &CEnginePage::mainFrameRequestStarted);
    QSignalSpy done(page, &CEnginePage::documentComplete);
    bool requestedWhenTold = false;
    connect(page, &CEnginePage::mainFrameRequestStarted, this,
            [&] { requestedWhenTold = !m_server.requestsFor("/one").isEmpty(); });
    if (!watchAfterNavigating)
        page->WatchNextMainFrameRequest();
    page->Navigate(m_server.url(u"/one"_s));
    if (watchAfterNavigating)
        QVERIFY(page->WatchRequestOfNavigation());
    QVERIFY(done.wait(20000));
    QCOMPARE(told.size(), 1);
    // Told before the server could have answered it: as it goes out.
    QVERIFY(!requestedWhenTold);
    QCOMPARE(page->requestSettings().needsInterception(), blockImages);

    page->Navigate(m_server.url(u"/two"_s));
    QVERIFY(done.wait(20000));
    QCOMPARE(m_server.requestsFor("/two").size(), 1);
    QCOMPARE(told.size(), 1);
}

void tst_EngineRequestInterceptor::navigationWithoutNetworkIsNotWatched_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::newRow("blank page") << QUrl(u"about:blank"_s);
    QTest::newRow("data address") << QUrl(u"data:text/html,<title>data</title>"_s);
}

void tst_EngineRequestInterceptor::navigationWithoutNetworkIsNotWatched()
{
    QFETCH(QUrl, address);
    QWebEngineView view;
    auto *page = new CEnginePage(&m_client, &view);
    view.setPage(page->webPage());
    view.show();
    QSignalSpy told(page, &CEnginePage::mainFrameRequestStarted);
    QSignalSpy done(page, &CEnginePage::documentComplete);
    page->Navigate(address);
    QVERIFY(!page->WatchRequestOfNavigation());
    QVERIFY(!page->requestSettings().needsInterception());
    QVERIFY(done.wait(20000));
    QCOMPARE(told.size(), 0);
}

BW_ENGINE_TEST_MAIN(tst_EngineRequestInterceptor)
#include "tst_enginerequestinterceptor.moc"
