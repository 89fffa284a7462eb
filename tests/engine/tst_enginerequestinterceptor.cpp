// The per-window request switches in the real engine: blocked resource types
// never reach the server and are reported; pending navigation headers go to
// the one main-frame request they were given for.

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

// Loads pages from a local server with blocking or extra headers set, and reads from the server's
// records what was really requested. countBlocked is the hook of the blocking test: it gets its
// counter as an untyped pointer and adds image requests only, atomically, so the count holds
// whichever thread calls it. Each test has its own view and page, but the records are shared and
// not cleared, so the tests use different paths.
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

private:
    RecordingHttpServer m_server;
    OpenPageClient m_client;
};

void tst_EngineRequestInterceptor::initTestCase()
{
    QVERIFY(m_server.start());
    // Two images to be blocked, and a script to show that the rest of the page still loads.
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
    // The hook and the blocked types are set before Navigate(), so they already apply to the first
    // request.
    page->requestSettings().setBlockedHook(&countBlocked, &blocked);
    page->SetBlockedResources(ImageResources);

    QSignalSpy done(page, &CEnginePage::documentComplete);
    page->Navigate(m_server.url(u"/images"_s));
    QVERIFY(done.wait(20000));
    // The title can change a little after the load is reported, so it is polled.
    BW_TRY_COMPARE(page->title(), u"script ran"_s); // other types still load
    QCOMPARE(m_server.requestsFor("/s.js").size(), 1);
    QVERIFY(m_server.requestsFor("/a.gif").isEmpty());
    QVERIFY(m_server.requestsFor("/b.gif").isEmpty());
    // One for each image of the page. A blocked request of another type would not be counted, as
    // the hook filters by type.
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
    // Loads through the web page itself, so that Navigate() has no part in what happens to the
    // pending headers.
    page->webPage()->load(m_server.url(u"/two"_s));
    QVERIFY(done.wait(20000));
    // The count comes first because first() must not be called on an empty list.
    QCOMPARE(m_server.requestsFor("/two").size(), 1);
    QVERIFY(!m_server.requestsFor("/two").first().hasHeader("Referer"));

    // The headers set before the load of /two must still be waiting: that load may neither use
    // them nor drop them.
    page->webPage()->load(m_server.url(u"/one"_s));
    QVERIFY(done.wait(20000));
    QCOMPARE(m_server.requestsFor("/one").first().header("Referer"), referer);
    // Taken once: a reload goes without it.
    page->Refresh();
    // The spy still holds the earlier signals, but wait() returns true only for a new one.
    QVERIFY(done.wait(20000));
    QCOMPARE(m_server.requestsFor("/one").size(), 2);
    // Index 1 is the reload; index 0 is the load that carried the header.
    QVERIFY(!m_server.requestsFor("/one").at(1).hasHeader("Referer"));
}

BW_ENGINE_TEST_MAIN(tst_EngineRequestInterceptor)
#include "tst_enginerequestinterceptor.moc"
