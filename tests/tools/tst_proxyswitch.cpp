// The proxy switch in the real engine: with a listed server chosen, a page of
// a host that cannot be resolved here still loads, through the proxy (a
// recording server on 127.0.0.1 that answers requests in proxy form); once no
// proxy is chosen the same host fails and the proxy sees nothing more.

#include "comproxy.h"
#include "enginepage.h"
#include "enginetestenv.h"
#include "enginepageload.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "openpageclient.h"
#include "profile.h"
#include "recordinghttpserver.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ProxySwitch final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void serverThenNoProxy();
    void serverThenSystemConfiguration();

private:
    // Loads the address; whether the engine reported success.

    RecordingHttpServer m_proxy;
    OpenPageClient m_client;
};

void tst_ProxySwitch::initTestCase()
{
    QVERIFY(m_proxy.start());
    // A proxy is asked for the whole address.
    m_proxy.setHtml("http://proxied.invalid/page", "<html><title>through the proxy</title></html>");
}

void tst_ProxySwitch::serverThenNoProxy()
{
    CComProxy proxy(ProfilePaths::profileFile(u"Proxy.ini"_s));
    proxy.Load();
    ProxyServerEntry server;
    server.address = u"127.0.0.1"_s;
    server.port = QString::number(m_proxy.port());
    proxy.AppendEntry(server);
    QCOMPARE(proxy.UseServer(0), 0);

    CEnginePage page(&m_client);
    QVERIFY(EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page"_s)));
    QCOMPARE(page.title(), u"through the proxy"_s);
    QCOMPARE(m_proxy.requestsFor("http://proxied.invalid/page").size(), 1);

    QCOMPARE(proxy.UseNoProxy(), 0);
    // The engine reads the application proxy again when a request asks for
    // its proxy, and that request still goes the old way.
    EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?switching"_s));
    const qsizetype seen = m_proxy.requestsFor("http://proxied.invalid/page").size();
    QVERIFY(!EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?direct"_s)));
    QVERIFY(!EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?again"_s)));
    QCOMPARE(m_proxy.requestsFor("http://proxied.invalid/page").size(), seen);
}

// Going back to the system's configuration (direct here: the test has no
// proxy configured) takes effect without a restart.
void tst_ProxySwitch::serverThenSystemConfiguration()
{
    CComProxy proxy(ProfilePaths::profileFile(u"Proxy.ini"_s));
    proxy.Load();
    ProxyServerEntry server;
    server.address = u"127.0.0.1"_s;
    server.port = QString::number(m_proxy.port());
    proxy.AppendEntry(server);
    QCOMPARE(proxy.UseServer(0), 0);

    CEnginePage page(&m_client);
    EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?to-server"_s)); // may still go the old way
    const qsizetype before = m_proxy.requestsFor("http://proxied.invalid/page").size();
    QVERIFY(EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?system"_s)));
    QCOMPARE(m_proxy.requestsFor("http://proxied.invalid/page").size(), before + 1);

    QCOMPARE(proxy.UseInternetOptions(), 0);
    QCOMPARE(proxy.CurrentMode(), CComProxy::InternetOptions);
    EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?system-switching"_s));
    const qsizetype seen = m_proxy.requestsFor("http://proxied.invalid/page").size();
    QVERIFY(!EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?system-direct"_s)));
    QVERIFY(!EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?system-again"_s)));
    QCOMPARE(m_proxy.requestsFor("http://proxied.invalid/page").size(), seen);
}

BW_ENGINE_TEST_MAIN(tst_ProxySwitch)
#include "tst_proxyswitch.moc"
