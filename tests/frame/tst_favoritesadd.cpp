// Adding favorites from the main window: 32851 with the active page's title
// cleaned, a page's window.external.addFavorite call opening the same dialog,
// and 32852 writing every open page in page-list order.

#include "failonwarnings.h"
#include "commandids.h"
#include "comfavorites.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "favoritesadddlg.h"
#include "favoritesorganizedlg.h"
#include "favoritestreemodel.h"
#include "fileops.h"
#include "framemessages.h"
#include "mainframefixture.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "webexternal.h"
#include "webframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Runs check on the next add dialog that is shown, then accepts it.
template <typename Dialog, typename Check>
void WhenShown(Check check)
{
    // The zero timer fires from the event loop, so WhenShown has to be called before the command
    // that opens the dialog. The command then blocks in the dialog's own loop, where this lambda
    // runs. A check may capture the test's locals by reference, because the dialog is closed
    // before the command returns.
    QTimer::singleShot(0, qApp, [check] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        // With no dialog of the expected type, check doesn't run and the caller's variable keeps
        // its initial value, which its later comparison rejects.
        if (!dialog)
            return;
        check(*dialog);
        // Accepting comes last so that what check changed in the dialog, such as an unticked box,
        // counts for the result.
        dialog->accept();
    });
}
} // namespace

// The server runs for the whole class, while the store and the window are built anew for each
// test. The tests drive the window and then read the result from the shortcut files through
// m_store.
class tst_FavoritesAdd final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void activePage();
    void fromThePagesScript();
    void everyOpenPage();
    void organizeFollowsChangesMadeElsewhere();

private:
    QString root() const { return m_root.path(); }
    RecordingHttpServer m_server;
    QTemporaryDir m_root;
    std::unique_ptr<CComFavorites> m_store;
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void tst_FavoritesAdd::initTestCase()
{
    QVERIFY(m_server.start());
    // The title holds three characters that the dialog is expected to drop, so activePage() can
    // tell a cleaned title from the raw one.
    m_server.setHtml("/a", "<title>a/b: c?</title>a");
    m_server.setHtml("/b", "<title>Second</title>b");
}

void tst_FavoritesAdd::init()
{
    FailOnWarnings();
    QVERIFY(m_root.isValid());
    for (const QString &entry : QDir(root()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        QDir(root() + u'/' + entry).removeRecursively() || QFile::remove(root() + u'/' + entry);
    // The suffix is joined to the path without a slash, so the order file lies beside the
    // favorites folder and is never listed as one of its entries.
    m_store = std::make_unique<CComFavorites>(root(), m_root.path() + u"-order.ini"_s);
    // The fixture is not handed a store, so the global has to be set before the window is built.
    g_pComFavorites = m_store.get();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
}

void tst_FavoritesAdd::cleanup()
{
    // The window goes first, while the global still points to a live store. The global is cleared
    // before the store is destroyed, so it never dangles.
    m_fixture.reset();
    g_pComFavorites = nullptr;
    m_store.reset();
}

void tst_FavoritesAdd::activePage()
{
    QVERIFY(m_fixture->openAndWait(m_server.url(u"/a"_s).toString()));
    QVERIFY(m_fixture->frame()->commandState(Cmd::AddFavorite).enabled);
    QString shownTitle;
    WhenShown<CFavoritesAddDlg>([&](CFavoritesAddDlg &dialog) { shownTitle = dialog.titleEdit()->text(); });
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::AddFavorite));
    // "a/b: c?" loses the slash, the colon and the question mark but keeps its space, which gives
    // "ab c". The file takes the same name.
    QCOMPARE(shownTitle, u"ab c"_s);
    QCOMPARE(m_store->ReadAddress(root() + u"/ab c.url"_s), m_server.url(u"/a"_s).toString());
}

// No page is loaded here. The signal is emitted directly, so this covers the window's handling of
// the request and not the script binding.
void tst_FavoritesAdd::fromThePagesScript()
{
    QString shownAddress;
    WhenShown<CFavoritesAddDlg>([&](CFavoritesAddDlg &dialog) { shownAddress = dialog.addressEdit()->text(); });
    // What a page's window.external.addFavorite('http://127.0.0.1/x', 'X page') sends.
    Q_EMIT CWebExternal::Instance()->addFavoriteRequested(u"http://127.0.0.1/x"_s, u"X page"_s);
    QCOMPARE(shownAddress, u"http://127.0.0.1/x"_s);
    QCOMPARE(m_store->ReadAddress(root() + u"/X page.url"_s), u"http://127.0.0.1/x"_s);
}

void tst_FavoritesAdd::everyOpenPage()
{
    QVERIFY(m_fixture->openAndWait(m_server.url(u"/a"_s).toString()));
    QVERIFY(m_fixture->openAndWait(m_server.url(u"/b"_s).toString()));
    // Without the date folder the links land directly in the root, where the two reads below look
    // for them.
    WhenShown<CFavoritesAddAllPageDlg>([](CFavoritesAddAllPageDlg &dialog) { dialog.dateFolderBox()->setChecked(false); });
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::AddAllFavorites));
    QCOMPARE(m_store->ReadAddress(root() + u"/ab c.url"_s), m_server.url(u"/a"_s).toString());
    QCOMPARE(m_store->ReadAddress(root() + u"/Second.url"_s), m_server.url(u"/b"_s).toString());
}

void tst_FavoritesAdd::organizeFollowsChangesMadeElsewhere()
{
    // This stays false if the dialog never appears, the file can't be written or the model doesn't
    // pick it up within five seconds.
    bool seen = false;
    WhenShown<CFavoritesOrganizeDlg>([&](CFavoritesOrganizeDlg &dialog) {
        const QString added = root() + u"/Added elsewhere.url"_s;
        if (!WriteShortcutAddress(u"http://127.0.0.1/e"_s, added).ok)
            return;
        // The shortcut was written past m_store, so the message is what announces it. The event is
        // delivered while waitUntil runs, with the dialog still open; the event queue owns and
        // deletes it.
        QCoreApplication::postEvent(m_fixture->frame(), new QEvent(FrameMessage::FavoritesChanged));
        seen = EngineWait::waitUntil([&] { return dialog.model()->IndexOfPath(added).isValid(); }, 5000);
    });
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::OrganizeFavorites));
    QVERIFY(seen);
}

BW_ENGINE_TEST_MAIN(tst_FavoritesAdd)
#include "tst_favoritesadd.moc"
