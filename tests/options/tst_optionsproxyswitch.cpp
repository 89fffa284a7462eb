// A proxy server added on the options page, applied, then chosen in the
// proxy submenu, carries the pages of the real engine: a host that cannot
// be resolved here loads through it (a recording server on 127.0.0.1 that
// answers requests in proxy form).

#include "commanddispatcher.h"
#include "comproxy.h"
#include "enginepage.h"
#include "enginetestenv.h"
#include "enginepageload.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "menubuilder.h"
#include "openpageclient.h"
#include "optioncontext.h"
#include "optionpageproxy.h"
#include "optionscontrols.h"
#include "profile.h"
#include "proxycommands.h"
#include "recordinghttpserver.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_OptionsProxySwitch final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void addedServerChosenInMenu();

private:

    RecordingHttpServer m_proxy;
    OpenPageClient m_client;
};

void tst_OptionsProxySwitch::initTestCase()
{
    QVERIFY(m_proxy.start());
    m_proxy.setHtml("http://proxied.invalid/page", "<html><title>through the proxy</title></html>");
}

void tst_OptionsProxySwitch::addedServerChosenInMenu()
{
    CComProxy proxy(ProfilePaths::profileFile(u"Proxy.ini"_s));
    proxy.Load();
    QCOMPARE(proxy.UseNoProxy(), 0);
    CCommandDispatcher commands;
    RegisterProxyCommands(commands, proxy, nullptr);

    CEnginePage page(&m_client);
    // No proxy: the host is not found.
    QVERIFY(!EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?direct"_s)));

    {
        COptionContext context;
        context.proxy = &proxy;
        COptionPageProxy options(u"プロキシサーバー"_s, context);
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        QPushButton *add = WidgetWithText<QPushButton>(&options, u"新規追加(&W)"_s);
        QVERIFY(add);
        add->click();
        QLineEdit *address = FieldLabelled(&options, u"アドレス(&A):"_s);
        QLineEdit *port = FieldLabelled(&options, u"ポート(&P):"_s);
        QVERIFY(address && port);
        QTest::keyClicks(address, u"127.0.0.1"_s);
        port->setFocus();
        port->selectAll();
        QTest::keyClicks(port, QString::number(m_proxy.port()));
        QVERIFY(options.apply());
    }

    // The submenu offers the new server; its command switches to it.
    QMenu menu;
    menu.addAction(u"インターネット オプション"_s);
    menu.addAction(u"プロキシなし"_s);
    FillProxyMenu(&menu, proxy);
    const QString text = u"127.0.0.1:%1"_s.arg(m_proxy.port());
    QAction *item = nullptr;
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            item = action;
    }
    QVERIFY(item);
    QVERIFY(!item->isChecked());
    const int id = CMenuBuilder::CommandOf(item);
    QCOMPARE(id, CComProxy::FirstServerCommand);
    QVERIFY(commands.Execute(id));
    QCOMPARE(proxy.CurrentMode(), CComProxy::ListedServer);
    QVERIFY(commands.StateOf(id).checked);

    // The engine may ask once more the old way while it switches.
    EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page?switching"_s));
    const qsizetype before = m_proxy.requestsFor("http://proxied.invalid/page").size();
    QVERIFY(EngineWait::loadPage(page, QUrl(u"http://proxied.invalid/page"_s)));
    QCOMPARE(page.title(), u"through the proxy"_s);
    QCOMPARE(m_proxy.requestsFor("http://proxied.invalid/page").size(), before + 1);

    // The choice and the list survive a restart.
    CComProxy restarted(ProfilePaths::profileFile(u"Proxy.ini"_s), [](const ProxySetting &) { return true; });
    restarted.Load();
    QCOMPARE(restarted.CurrentMode(), CComProxy::ListedServer);
    QCOMPARE(restarted.Index(), 0);
    QCOMPARE(CComProxy::ProxyText(restarted.Entries().value(0)), text);
}

BW_ENGINE_TEST_MAIN(tst_OptionsProxySwitch)
#include "tst_optionsproxyswitch.moc"
