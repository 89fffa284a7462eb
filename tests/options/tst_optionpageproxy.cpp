// The options page "プロキシサーバー": the fields follow the selected server
// and edit it at once; the server in use can be moved but not edited or
// deleted; new servers come after the selection with the port 8080, up to
// 100; deleting asks nothing; applying replaces the proxy component's list,
// keeps the server in use checked at its new place, and saves the whole
// file. Addresses users really type (blanks, schemes, IPv6 brackets, no
// port) are stored whole and either switched to or refused, never half.

#include "comproxy.h"
#include "failonwarnings.h"
#include "optioncontext.h"
#include "optionscontrols.h"
#include "optionpageproxy.h"
#include "proxyentries.h"
#include "proxylistmodel.h"
#include "testprofile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool Accept(const ProxySetting &)
{
    return true;
}

// Replaces the text of a field the way typing does.
void Retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

class tst_OptionPageProxy final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fieldsFollowSelection_data();
    void fieldsFollowSelection();
    void fieldsEditAtOnce();
    void serverInUseMovedAndApplied();
    void addAndDelete();
    void hundredServers();
    void badAddresses_data();
    void badAddresses();
    void notAppliedWritesNothing();

private:
    std::unique_ptr<COptionPageProxy> Page(CComProxy &proxy);
    void SelectRow(COptionPageProxy &page, int row);
    QString File() const { return m_profile->profileFolder() + u"Proxy.ini"_s; }
    // a, b (in use), c, saved.
    void Fill(CComProxy &proxy);

    std::unique_ptr<TestProfile> m_profile;
};

void tst_OptionPageProxy::init()
{
    FailOnWarnings();
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
}

void tst_OptionPageProxy::cleanup()
{
    m_profile.reset();
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
}

void tst_OptionPageProxy::Fill(CComProxy &proxy)
{
    proxy.AppendEntry(ProxyEntry(u"a.example"_s, u"8080"_s));
    ProxyServerEntry b = ProxyEntry(u"b.example"_s, u"3128"_s);
    b.local = true;
    b.bypass = u"*.intra;\r\n10.*"_s;
    proxy.AppendEntry(b);
    proxy.AppendEntry(ProxyEntry(u"c.example"_s, QString()));
    QCOMPARE(proxy.UseServer(1), 0);
    QVERIFY(proxy.SaveAll());
}

std::unique_ptr<COptionPageProxy> tst_OptionPageProxy::Page(CComProxy &proxy)
{
    COptionContext context;
    context.proxy = &proxy;
    auto page = std::make_unique<COptionPageProxy>(u"プロキシサーバー"_s, context);
    page->resize(600, 600);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

void tst_OptionPageProxy::SelectRow(COptionPageProxy &page, int row)
{
    QTreeView *view = page.view();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QVERIFY(rect.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(view->currentIndex().row(), row);
}

void tst_OptionPageProxy::fieldsFollowSelection_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("bypass");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");

    QTest::newRow("first server") << 0 << u"a.example"_s << u"8080"_s << false << QString() << true << false << true;
    QTest::newRow("server in use") << 1 << u"b.example"_s << u"3128"_s << true << u"*.intra;\n10.*"_s << false << true
                                   << true;
    QTest::newRow("last server, no port") << 2 << u"c.example"_s << QString() << false << QString() << true << true
                                          << false;
}

void tst_OptionPageProxy::fieldsFollowSelection()
{
    QFETCH(int, row);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(bool, local);
    QFETCH(QString, bypass);
    QFETCH(bool, editable);
    QFETCH(bool, up);
    QFETCH(bool, down);

    CComProxy proxy(File(), Accept);
    Fill(proxy);
    const auto page = Page(proxy);
    QVERIFY(page);
    QCOMPARE(page->model()->headerData(0, Qt::Horizontal).toString(), u"アドレス"_s);
    auto *addressField = FieldLabelled<QLineEdit>(page.get(), u"アドレス(&A):"_s);
    auto *portField = FieldLabelled<QLineEdit>(page.get(), u"ポート(&P):"_s);
    auto *bypassField = FieldLabelled<QPlainTextEdit>(page.get(), u"次で始まるアドレスにはプロキシサーバーを使用しない(&N):"_s);
    auto *localBox = WidgetWithText<QCheckBox>(page.get(), u"ローカル アドレスにはプロキシサーバーを使用しない(&L)"_s);
    QVERIFY(addressField && portField && bypassField && localBox);
    QCOMPARE(FieldLabelled<QTreeView>(page.get(), u"プロキシサーバー一覧(&L):"_s), page->view());
    QVERIFY(WidgetWithText<QLabel>(page.get(), u"セミコロン ( ; ) を使用してエントリを分けてください"_s));

    // Another row first, so that the fields really change.
    SelectRow(*page, row == 0 ? 2 : 0);
    SelectRow(*page, row);
    QCOMPARE(addressField->text(), address);
    QCOMPARE(portField->text(), port);
    QCOMPARE(localBox->isChecked(), local);
    QCOMPARE(bypassField->toPlainText(), bypass);
    for (QWidget *field : {static_cast<QWidget *>(addressField), static_cast<QWidget *>(portField),
                           static_cast<QWidget *>(bypassField), static_cast<QWidget *>(localBox)})
        QCOMPARE(field->isEnabled(), editable);
    QCOMPARE(WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s)->isEnabled(), editable);
    QCOMPARE(WidgetWithText<QPushButton>(page.get(), u"上へ(&U)"_s)->isEnabled(), up);
    QCOMPARE(WidgetWithText<QPushButton>(page.get(), u"下へ(&D)"_s)->isEnabled(), down);
    QVERIFY(WidgetWithText<QPushButton>(page.get(), u"新規追加(&W)"_s)->isEnabled());
    // Showing servers is no edit.
    QVERIFY(!page->isChanged());
}

void tst_OptionPageProxy::fieldsEditAtOnce()
{
    CComProxy proxy(File(), Accept);
    Fill(proxy);
    const auto page = Page(proxy);
    QVERIFY(page);
    auto *addressField = FieldLabelled<QLineEdit>(page.get(), u"アドレス(&A):"_s);
    auto *portField = FieldLabelled<QLineEdit>(page.get(), u"ポート(&P):"_s);
    auto *bypassField = FieldLabelled<QPlainTextEdit>(page.get(), u"次で始まるアドレスにはプロキシサーバーを使用しない(&N):"_s);
    auto *localBox = WidgetWithText<QCheckBox>(page.get(), u"ローカル アドレスにはプロキシサーバーを使用しない(&L)"_s);

    SelectRow(*page, 2);
    Retype(addressField, u"d.example"_s);
    QVERIFY(page->isChanged());
    // The list shows it while it is typed.
    QCOMPARE(page->model()->index(2).data().toString(), u"d.example"_s);
    // Digits only in the port.
    Retype(portField, u"80a81"_s);
    QCOMPARE(portField->text(), u"8081"_s);
    localBox->click();
    bypassField->setFocus();
    QTest::keyClicks(bypassField, u"*.lan;"_s);
    QTest::keyClick(bypassField, Qt::Key_Return);
    QTest::keyClicks(bypassField, u"192.168.*"_s);

    const ProxyServerEntry edited = page->model()->entries().at(2);
    QCOMPARE(edited.address, u"d.example"_s);
    QCOMPARE(edited.port, u"8081"_s);
    QVERIFY(edited.local);
    QCOMPARE(edited.bypass, u"*.lan;\r\n192.168.*"_s);
    // Nothing reaches the component before the page is applied.
    QCOMPARE(proxy.Entries().at(2).address, u"c.example"_s);

    // Going to another server and back shows the edits.
    SelectRow(*page, 0);
    QCOMPARE(addressField->text(), u"a.example"_s);
    SelectRow(*page, 2);
    QCOMPARE(bypassField->toPlainText(), u"*.lan;\n192.168.*"_s);

    QVERIFY(page->apply());
    QCOMPARE(proxy.Entries().at(2), edited);
    CComProxy restarted(File(), Accept);
    restarted.Load();
    QCOMPARE(restarted.Entries().at(2), edited);
    QCOMPARE(CComProxy::BypassText(restarted.Entries().at(2)), u"<local>;*.lan;\r192.168.*"_s);
}

void tst_OptionPageProxy::serverInUseMovedAndApplied()
{
    CComProxy proxy(File(), Accept);
    Fill(proxy);
    const auto page = Page(proxy);
    QVERIFY(page);

    SelectRow(*page, 1);
    WidgetWithText<QPushButton>(page.get(), u"上へ(&U)"_s)->click();
    QCOMPARE(page->view()->currentIndex().row(), 0);
    // Still the server in use at its new place: still not editable.
    QVERIFY(!FieldLabelled<QLineEdit>(page.get(), u"アドレス(&A):"_s)->isEnabled());
    QVERIFY(!WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s)->isEnabled());
    // A press of the disabled delete button deletes nothing.
    QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s), Qt::LeftButton);
    QCOMPARE(page->model()->rowCount(), 3);
    QVERIFY(page->isChanged());

    QVERIFY(page->apply());
    QCOMPARE(ProxyAddresses(proxy.Entries()), (QStringList{u"b.example:3128"_s, u"a.example:8080"_s, u"c.example:"_s}));
    QCOMPARE(proxy.CurrentMode(), CComProxy::ListedServer);
    QCOMPARE(proxy.Index(), 0);
    const QList<CComProxy::MenuItem> items = proxy.ServerMenuItems();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).text, u"b.example:3128"_s);
    QVERIFY(items.at(0).checked);
    QVERIFY(!items.at(1).checked);

    CComProxy restarted(File(), Accept);
    restarted.Load();
    QCOMPARE(restarted.Index(), 0);
    QCOMPARE(restarted.CurrentMode(), CComProxy::ListedServer);
}

void tst_OptionPageProxy::addAndDelete()
{
    CComProxy proxy(File(), Accept);
    Fill(proxy);
    const auto page = Page(proxy);
    QVERIFY(page);
    auto *addressField = FieldLabelled<QLineEdit>(page.get(), u"アドレス(&A):"_s);
    auto *portField = FieldLabelled<QLineEdit>(page.get(), u"ポート(&P):"_s);

    SelectRow(*page, 0);
    WidgetWithText<QPushButton>(page.get(), u"新規追加(&W)"_s)->click();
    QCOMPARE(page->model()->rowCount(), 4);
    QCOMPARE(page->view()->currentIndex().row(), 1);
    QCOMPARE(addressField->text(), QString());
    QCOMPARE(portField->text(), u"8080"_s);
    QVERIFY(addressField->isEnabled());
    QCOMPARE(QApplication::focusWidget(), addressField);
    QVERIFY(page->isChanged());
    QTest::keyClicks(addressField, u"new.example"_s);

    // Deleting a server asks nothing.
    SelectRow(*page, 2); // the server in use moved down by one
    QVERIFY(!WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s)->isEnabled());
    SelectRow(*page, 0);
    WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s)->click();
    QVERIFY(!page->findChild<QMessageBox *>());
    QCOMPARE(page->model()->rowCount(), 3);
    QCOMPARE(page->view()->currentIndex().row(), 0);
    QCOMPARE(addressField->text(), u"new.example"_s);

    QVERIFY(page->apply());
    QCOMPARE(ProxyAddresses(proxy.Entries()), (QStringList{u"new.example:8080"_s, u"b.example:3128"_s, u"c.example:"_s}));
    QCOMPARE(proxy.Index(), 1);
    QVERIFY(proxy.ServerMenuItems().at(1).checked);
}

void tst_OptionPageProxy::hundredServers()
{
    CComProxy proxy(File(), Accept);
    for (int i = 0; i < CComProxy::MaxServers - 1; ++i)
        proxy.AppendEntry(ProxyEntry(u"p%1.example"_s.arg(i), u"8080"_s));
    const auto page = Page(proxy);
    QVERIFY(page);
    QPushButton *add = WidgetWithText<QPushButton>(page.get(), u"新規追加(&W)"_s);
    QVERIFY(add->isEnabled());
    add->click();
    QCOMPARE(page->model()->rowCount(), CComProxy::MaxServers);
    QVERIFY(!add->isEnabled());
    // The key press of a disabled button inserts nothing either.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(page->model()->rowCount(), CComProxy::MaxServers);
    WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s)->click();
    QVERIFY(add->isEnabled());

    QVERIFY(page->apply());
    QCOMPARE(proxy.Entries().size(), CComProxy::MaxServers - 1);
    CComProxy restarted(File(), Accept);
    restarted.Load();
    QCOMPARE(restarted.Entries().size(), CComProxy::MaxServers - 1);
}

void tst_OptionPageProxy::badAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port"); // typed over the new server's "8080"
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("hostPort");

    QTest::newRow("host and port") << u"p.example"_s << u"3128"_s << u"p.example"_s << true << u"p.example"_s << 3128;
    QTest::newRow("blanks around the host") << u"  p.example  "_s << u"3128"_s << u"p.example"_s << true
                                            << u"p.example"_s << 3128;
    QTest::newRow("blank inside the host") << u"p example"_s << u"3128"_s << u"p example"_s << false << QString() << 0;
    QTest::newRow("http scheme") << u"http://p.example"_s << u"3128"_s << u"http://p.example"_s << true
                                 << u"p.example"_s << 3128;
    QTest::newRow("other scheme") << u"socks5://p.example"_s << u"1080"_s << u"socks5://p.example"_s << false
                                  << QString() << 0;
    QTest::newRow("IPv6 in brackets") << u"[::1]"_s << u"3128"_s << u"[::1]"_s << true << u"::1"_s << 3128;
    QTest::newRow("IPv6 in brackets, no port") << u"[::1]"_s << QString() << u"[::1]"_s << true << u"::1"_s << 80;
    QTest::newRow("no port") << u"p.example"_s << QString() << u"p.example"_s << true << u"p.example"_s << 80;
    QTest::newRow("port and host in one") << u"p.example:81"_s << QString() << u"p.example:81"_s << true
                                          << u"p.example"_s << 81;
    QTest::newRow("no address") << QString() << u"3128"_s << QString() << false << QString() << 0;
}

void tst_OptionPageProxy::badAddresses()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, stored);
    QFETCH(bool, switched);
    QFETCH(QString, host);
    QFETCH(int, hostPort);

    // The program's own switch, to Qt's application proxy.
    CComProxy proxy(File());
    Fill(proxy);
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    const auto page = Page(proxy);
    QVERIFY(page);
    SelectRow(*page, 2);
    WidgetWithText<QPushButton>(page.get(), u"新規追加(&W)"_s)->click();
    QTest::keyClicks(FieldLabelled<QLineEdit>(page.get(), u"アドレス(&A):"_s), address);
    Retype(FieldLabelled<QLineEdit>(page.get(), u"ポート(&P):"_s), port);
    QVERIFY(page->apply());

    // The whole list is in the file, the new server as the list holds it.
    CComProxy restarted(File(), Accept);
    restarted.Load();
    QCOMPARE(restarted.Entries(), proxy.Entries());
    QCOMPARE(restarted.Entries().size(), 4);
    QCOMPARE(restarted.Entries().at(3).address, stored);
    QCOMPARE(restarted.Entries().at(3).port, port);
    // The page shows what was stored, the new server still selected.
    QCOMPARE(page->view()->currentIndex().row(), 3);
    QCOMPARE(FieldLabelled<QLineEdit>(page.get(), u"アドレス(&A):"_s)->text(), stored);
    QVERIFY(!page->isChanged());

    const int result = proxy.UseServer(3);
    QCOMPARE(result, switched ? 0 : CComProxy::NotChangedMessage);
    if (switched) {
        QCOMPARE(proxy.CurrentMode(), CComProxy::ListedServer);
        QCOMPARE(proxy.Index(), 3);
        QCOMPARE(QNetworkProxy::applicationProxy().hostName(), host);
        QCOMPARE(int(QNetworkProxy::applicationProxy().port()), hostPort);
    } else {
        // Refused: the server in use stays in use, the proxy as it was.
        QCOMPARE(proxy.CurrentMode(), CComProxy::ListedServer);
        QCOMPARE(proxy.Index(), 1);
        QCOMPARE(QNetworkProxy::applicationProxy().hostName(), before.hostName());
        QCOMPARE(QNetworkProxy::applicationProxy().port(), before.port());
    }
}

void tst_OptionPageProxy::notAppliedWritesNothing()
{
    CComProxy proxy(File(), Accept);
    Fill(proxy);
    const QByteArray before = m_profile->readProfileFile(u"Proxy.ini"_s);
    QVERIFY(!before.isEmpty());
    {
        const auto page = Page(proxy);
        QVERIFY(page);
        SelectRow(*page, 0);
        WidgetWithText<QPushButton>(page.get(), u"新規追加(&W)"_s)->click();
        SelectRow(*page, 3);
        WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s)->click();
        QCOMPARE(page->model()->rowCount(), 3);
        QVERIFY(page->isChanged());
    }
    QCOMPARE(m_profile->readProfileFile(u"Proxy.ini"_s), before);
    QCOMPARE(proxy.Entries().size(), 3);
    const auto page = Page(proxy);
    QVERIFY(page);
    QVERIFY(page->apply());
    QCOMPARE(m_profile->readProfileFile(u"Proxy.ini"_s), before);
}

QTEST_MAIN(tst_OptionPageProxy)
#include "tst_optionpageproxy.moc"
