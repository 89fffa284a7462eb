// Keys pressed inside a page in the real engine: which ones the bindings
// take, which ones reach the page, and that F5, Ctrl+F and Ctrl+N never
// reach the engine even when nothing is bound to them.

#include "comcmd.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "fakewebframehost.h"
#include "pagetesthelpers.h"
#include "profile.h"
#include "recordinghttpserver.h"

using namespace Qt::StringLiterals;
using namespace PageTest;

namespace {

// The page lists the key codes of its keydown events but for the modifier
// keys themselves; "loaded" is set once per document, so a reload shows.
const QByteArray kKeyPage =
    "<!doctype html><html><head><title>keys</title></head><body>"
    "<script>"
    "document.body.dataset.keys = ''; document.body.dataset.loaded = String(Date.now());"
    "addEventListener('keydown', function (e) {"
    "  if (e.keyCode < 16 || e.keyCode > 18) document.body.dataset.keys += e.keyCode + ','; });"
    "</script></body></html>";

} // namespace

class tst_PageKeys final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void cleanupTestCase();
    void routing_data();
    void routing();

private:
    RecordingHttpServer m_server;
    std::unique_ptr<CComCmd> m_commands;
};

void tst_PageKeys::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/keys", kKeyPage);
    m_commands = std::make_unique<CComCmd>(ProfilePaths::settingsFile()); // nothing stored: the default keys
    g_pComCmd = m_commands.get();
}

void tst_PageKeys::cleanupTestCase()
{
    g_pComCmd = nullptr;
}

void tst_PageKeys::routing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("unbind");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QString>("pageSaw"); // key codes, the closing "Z" (90) included

    const Qt::KeyboardModifiers none;
    QTest::newRow("F5 bound: refresh, not the engine") << int(Qt::Key_F5) << none << false
                                                         << QList<int>{Cmd::Refresh} << u"90,"_s;
    QTest::newRow("F5 unbound does nothing") << int(Qt::Key_F5) << none << true << QList<int>{} << u"90,"_s;
    QTest::newRow("Shift+F5 bound: refresh all") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                                 << false << QList<int>{Cmd::RefreshAll} << u"90,"_s;
    QTest::newRow("Ctrl+F unbound never reaches the page")
        << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::ControlModifier) << true << QList<int>{} << u"90,"_s;
    QTest::newRow("Ctrl+N bound: new page") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                            << false << QList<int>{Cmd::NewPage} << u"90,"_s;
    QTest::newRow("Alt+Left: the binding first") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier)
                                                 << false << QList<int>{Cmd::Back} << u"90,"_s;
    QTest::newRow("Ctrl+K unbound goes on to the page")
        << int(Qt::Key_K) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << QList<int>{} << u"75,90,"_s;
    QTest::newRow("Esc: the page first") << int(Qt::Key_Escape) << none << false << QList<int>{}
                                         << u"27,90,"_s;
    QTest::newRow("plain letter: the page") << int(Qt::Key_X) << none << false << QList<int>{} << u"88,90,"_s;
}

void tst_PageKeys::routing()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, unbind);
    QFETCH(QList<int>, commands);
    QFETCH(QString, pageSaw);

    KeyBindingTable bindings;
    DisplayKeyTable displayKeys;
    CComCmd::FillDefaults(bindings, displayKeys);
    if (unbind) {
        const std::optional<int> slot = CComCmd::KeySlot(KeyPress{key, modifiers}, true);
        QVERIFY(slot);
        QVERIFY(CComCmd::BoundCommand(bindings, *slot) != 0); // bound by default
        CComCmd::BindKey(bindings, displayKeys, *slot, 0);
    }
    m_commands->SetBindings(bindings);
    m_commands->SetDisplayKeys(displayKeys);

    FakeWebFrameHost host;
    CWebFrame *frame = host.newWindow();
    m_server.clearRequests();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/keys"_s).toString()); }));
    QWidget *target = renderWidget(frame);
    QVERIFY(target);
    target->setFocus();
    QVERIFY(repeatUntil([&] { QTest::keyClick(target, Qt::Key_A); },
                        [&] { return bodyData(frame, u"keys"_s).contains(u"65,"_s); }));
    const QString loaded = bodyData(frame, u"loaded"_s);
    runScript(frame, u"document.body.dataset.keys = ''; true"_s);

    QTest::keyClick(target, Qt::Key(key), modifiers);
    QTest::keyClick(target, Qt::Key_Z); // keys arrive in order: once Z is seen, so is the key before it
    BW_TRY_VERIFY_WITH_TIMEOUT(bodyData(frame, u"keys"_s).contains(u"90,"_s), 10000);

    QCOMPARE(bodyData(frame, u"keys"_s), pageSaw);
    QCOMPARE(host.postedCommands, commands);
    QCOMPARE(bodyData(frame, u"loaded"_s), loaded); // the same document: no reload
    QCOMPARE(m_server.requestsFor("/keys").size(), 1);
}

BW_ENGINE_TEST_MAIN(tst_PageKeys)
#include "tst_pagekeys.moc"
