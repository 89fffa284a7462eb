// Renderer processes in the real engine as the program starts it: windows of
// one site share processes once the limit is reached, and a page of another
// site never joins one of them; a page whose renderer ended is loaded again
// once, and not again while that reload has not loaded.

#include "engineenvironment.h"
#include "enginepage.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "openpageclient.h"
#include "recordinghttpserver.h"

#include <QSet>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

class tst_EngineRendererProcesses final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void sitesAtTheProcessLimit();
    void endedRendererReloadsOnce();

private:
    // Loads the address in a new page; the page once loaded, with its process.
    CEnginePage *loadedPage(const QUrl &url);

    RecordingHttpServer m_server;
    OpenPageClient m_client;
    std::vector<std::unique_ptr<CEnginePage>> m_pages;
};

void tst_EngineRendererProcesses::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/page", "<html><title>page</title><body>same site</body></html>");
    // Its image keeps the load going for a while after the document is there.
    m_server.setHtml("/slow", "<html><title>slow</title><body><img src='/slow.gif'></body></html>");
    RecordingHttpServer::Response image;
    image.content = "GIF89a";
    image.contentType = "image/gif";
    image.delayMs = 3000;
    m_server.setResponse("/slow.gif", image);
}

CEnginePage *tst_EngineRendererProcesses::loadedPage(const QUrl &url)
{
    m_pages.push_back(std::make_unique<CEnginePage>(&m_client));
    CEnginePage *page = m_pages.back().get();
    bool loaded = false;
    const QMetaObject::Connection connection =
        connect(page, &CEnginePage::documentComplete, page, [&loaded](const QUrl &, bool ok) { loaded = ok; });
    page->Navigate(url);
    EngineWait::waitUntil([&] { return loaded && page->webPage()->renderProcessPid() > 0; }, 20000);
    disconnect(connection);
    return loaded && page->webPage()->renderProcessPid() > 0 ? page : nullptr;
}

void tst_EngineRendererProcesses::sitesAtTheProcessLimit()
{
    const int limit = EngineEnvironment::rendererProcessLimit(QThread::idealThreadCount());
    QSet<qint64> sameSite;
    for (int i = 0; i < limit + 2; ++i) {
        CEnginePage *page = loadedPage(m_server.url(u"/page?%1"_s.arg(i)));
        QVERIFY(page);
        sameSite.insert(page->webPage()->renderProcessPid());
    }
    QVERIFY2(sameSite.size() <= limit, qPrintable(u"%1 processes for one site"_s.arg(sameSite.size())));

    // "localhost" is another site than 127.0.0.1 (served by the same server).
    QUrl otherSite = m_server.url(u"/page"_s);
    otherSite.setHost(u"localhost"_s);
    CEnginePage *other = loadedPage(otherSite);
    QVERIFY(other);
    QVERIFY(!sameSite.contains(other->webPage()->renderProcessPid()));
}

void tst_EngineRendererProcesses::endedRendererReloadsOnce()
{
    m_pages.clear(); // no other page shares the renderer that is ended here
    CEnginePage *page = loadedPage(m_server.url(u"/slow"_s));
    QVERIFY(page);
    QVERIFY(!page->ReloadIfRendererGone()); // nothing ended
    QSignalSpy gone(page, &CEnginePage::rendererGone);
    // Each end is logged.
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^render process ended "_s));

    ::kill(pid_t(page->webPage()->renderProcessPid()), SIGKILL);
    QVERIFY(gone.wait(10000));
    QVERIFY(page->IsRendererGone());
    QVERIFY(page->ReloadIfRendererGone());
    QVERIFY(!page->ReloadIfRendererGone()); // once
    BW_TRY_COMPARE_WITH_TIMEOUT(m_server.requestsFor("/slow").size(), 2, 20000);

    // The reload's document is there, its image not yet: the renderer ends
    // again, and this time nothing is loaded on its own.
    BW_TRY_VERIFY(page->webPage()->renderProcessPid() > 0);
    ::kill(pid_t(page->webPage()->renderProcessPid()), SIGKILL);
    QVERIFY(gone.wait(10000));
    QVERIFY(page->IsRendererGone());
    QVERIFY(!page->ReloadIfRendererGone());
    QTest::qWait(300);
    QCOMPARE(m_server.requestsFor("/slow").size(), 2);
}

BW_ENGINE_TEST_MAIN(tst_EngineRendererProcesses)
#include "tst_enginerendererprocesses.moc"
