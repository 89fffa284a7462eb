// The proxy commands of the main window: the check marks follow the mode,
// a server item switches, the system's configuration comes back without a
// message, 38505 (no proxy cannot be set) goes out under the program's name, and the Tools submenu
// lists the servers that have an address after its first two items.

#include "commanddispatcher.h"
#include "comproxy.h"
#include "failonwarnings.h"
#include "profile.h"
#include "proxycommands.h"
#include "testprofile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class tst_ProxyCommands final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void commandsAndMessages();
    void submenuListsTheServers();

private:
    // Runs the command and answers the box it shows; the box's text and
    // caption, empty without a box.
    QPair<QString, QString> RunAndAnswer(int id);

    TestProfile m_profile;
    bool m_applies = true;
    std::unique_ptr<CComProxy> m_proxy;
    CCommandDispatcher m_commands;
};

void tst_ProxyCommands::init()
{
    FailOnWarnings();
    QVERIFY(m_profile.isValid());
    m_proxy = std::make_unique<CComProxy>(ProfilePaths::profileFile(u"Proxy.ini"_s),
                                          [this](const ProxySetting &) { return m_applies; });
    m_proxy->Load();
    ProxyServerEntry entry;
    entry.address = u"a.example"_s;
    m_proxy->AppendEntry(entry);
    m_proxy->AppendEntry(ProxyServerEntry{});
    entry.address = u"c&d.example"_s;
    entry.port = u"3128"_s;
    m_proxy->AppendEntry(entry);
    m_commands = CCommandDispatcher();
    RegisterProxyCommands(m_commands, *m_proxy, nullptr);
}

QPair<QString, QString> tst_ProxyCommands::RunAndAnswer(int id)
{
    QPair<QString, QString> shown;
    QTimer::singleShot(0, this, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = {box->text(), box->windowTitle()};
            box->accept();
        }
    });
    m_commands.Execute(id);
    QCoreApplication::processEvents(); // the answer, when no box came
    return shown;
}

void tst_ProxyCommands::commandsAndMessages()
{
    QVERIFY(m_commands.StateOf(32881).checked);
    QVERIFY(!m_commands.StateOf(32882).checked);
    QVERIFY(m_commands.StateOf(43102).enabled); // listed, even without an address
    QVERIFY(!m_commands.StateOf(43104).enabled); // beyond the list

    QCOMPARE(RunAndAnswer(43103), (QPair<QString, QString>()));
    QCOMPARE(m_proxy->CurrentMode(), CComProxy::ListedServer);
    QVERIFY(m_commands.StateOf(43103).checked);
    QVERIFY(!m_commands.StateOf(32881).checked);
    // A server that cannot be chosen says nothing.
    QCOMPARE(RunAndAnswer(43102), (QPair<QString, QString>()));
    QCOMPARE(m_proxy->Index(), 2);

    m_applies = false;
    QCOMPARE(RunAndAnswer(32882), (QPair<QString, QString>(u"プロキシサーバーは変更できませんでした"_s, u"Brambleway"_s)));
    QCOMPARE(m_proxy->CurrentMode(), CComProxy::ListedServer);
    m_applies = true;
    QCOMPARE(RunAndAnswer(32882), (QPair<QString, QString>()));
    QVERIFY(m_commands.StateOf(32882).checked);

    // The system's configuration is applied at once: no box asks for a restart.
    QCOMPARE(RunAndAnswer(32881), (QPair<QString, QString>()));
    QCOMPARE(m_proxy->CurrentMode(), CComProxy::InternetOptions);
    QCOMPARE(RunAndAnswer(32881), (QPair<QString, QString>()));
    QVERIFY(m_commands.StateOf(32881).checked);
}

void tst_ProxyCommands::submenuListsTheServers()
{
    QMenu menu;
    menu.addAction(u"インターネット オプションを使用する(&I)"_s)->setData(32881);
    menu.addAction(u"プロキシサーバーを使用しない(&D)"_s)->setData(32882);
    menu.addAction(u"left from the last opening"_s)->setData(43150);
    QVERIFY(m_proxy->UseServer(2) == 0);
    FillProxyMenu(&menu, *m_proxy);
    const QList<QAction *> actions = menu.actions();
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions.at(0)->data().toInt(), 32881);
    QCOMPARE(actions.at(1)->data().toInt(), 32882);
    QVERIFY(actions.at(2)->isSeparator());
    QCOMPARE(actions.at(3)->text(), u"a.example"_s);
    QCOMPARE(actions.at(3)->data().toInt(), 43101);
    QVERIFY(!actions.at(3)->isChecked());
    // "&" shows as itself; the entry without an address keeps its number.
    QCOMPARE(actions.at(4)->text(), u"c&&d.example:3128"_s);
    QCOMPARE(actions.at(4)->data().toInt(), 43103);
    QVERIFY(actions.at(4)->isChecked());

    m_proxy->ClearEntries();
    FillProxyMenu(&menu, *m_proxy);
    QCOMPARE(menu.actions().size(), 2);
}

QTEST_MAIN(tst_ProxyCommands)
#include "tst_proxycommands.moc"
