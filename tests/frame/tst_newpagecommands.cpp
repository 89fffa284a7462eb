// The new-page commands with real windows: which variant the new-page
// button repeats, what of the choice reaches the settings file, and the
// copy of the active window with its history.

#include "commandids.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "mainframefixture.h"
#include "newpagecommands.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "settings.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Runs the new-page commands in a real main window against a local server and compares the opened
// pages, the check marks and the settings file with what each choice should leave. The server is
// started once and shared by the tests, while init() builds a fresh main window for each test and
// data row and cleanup() destroys it. A test opens a source page if it needs one, runs a command
// through runAndWaitForNewWindow(), then waits separately for the new window's page to load.
class tst_NewPageCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void variantOfState_data();
    void variantOfState();
    void repeatAndStore_data();
    void repeatAndStore();
    void copyKeepsHistory();
    void copyWithoutActiveWindow();

private:
    CWebFrame *runAndWaitForNewWindow(int command);
    CWindowManager *wm() const { return m_fixture->frame()->windowManager(); }
    QString url(const char *path) const { return m_server.url(QString::fromLatin1(path)).toString(); }

    RecordingHttpServer m_server;
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void tst_NewPageCommands::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/home", "<title>home</title>home");
    m_server.setHtml("/a", "<title>A</title>a");
    m_server.setHtml("/b", "<title>B</title>b");
}

void tst_NewPageCommands::init()
{
    FailOnWarnings();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
    // Written after the main window is built, so the rows that expect /home need the address to be
    // read later than this point.
    WriteSetting(u"Internet"_s, u"HomePage"_s, url("/home"), ProfilePaths::settingsFile());
}

void tst_NewPageCommands::cleanup()
{
    m_fixture.reset();
}

CWebFrame *tst_NewPageCommands::runAndWaitForNewWindow(int command)
{
    // The count is compared as soon as ExecuteCommand() returns, so the window has to be created
    // within the call. Its page may still be loading, which is why callers go on to waitForPage().
    // A refused command, or any change other than one more window, gives null.
    const int before = wm()->WindowCount();
    if (!m_fixture->frame()->ExecuteCommand(command) || wm()->WindowCount() != before + 1)
        return nullptr;
    // Relies on the window list keeping the newest window last.
    return wm()->Windows().constLast();
}

void tst_NewPageCommands::variantOfState_data()
{
    QTest::addColumn<quint32>("state");
    QTest::addColumn<int>("variant");
    // The rows share the base 0x461, which has neither bit set. Adding 0x80 gives 0x4E1, adding
    // 0x100 gives 0x561, and adding both gives 0x5E1, which falls back to Home just as neither
    // does.
    QTest::newRow("neither") << 0x461u << int(NewPageVariant::Home);
    QTest::newRow("0x80 alone") << 0x4E1u << int(NewPageVariant::Blank);
    QTest::newRow("0x100 alone") << 0x561u << int(NewPageVariant::SameAsActive);
    QTest::newRow("both") << 0x5E1u << int(NewPageVariant::Home);
}

void tst_NewPageCommands::variantOfState()
{
    QFETCH(quint32, state);
    QFETCH(int, variant);
    QCOMPARE(int(NewPageVariantOf(state)), variant);
}

void tst_NewPageCommands::repeatAndStore_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("repeatedPath"); // what 32774 opens now; "" for a copy of the active page
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("afterRestart"); // the variant a new run repeats
    // Blank is repeated only within the run: its bit is not stored and the choice clears the other
    // one, so a new run finds neither and repeats Home.
    QTest::newRow("blank") << int(Cmd::NewBlankPage) << u"about:blank"_s << int(Cmd::NewBlankPage)
                           << int(NewPageVariant::Home);
    QTest::newRow("home") << int(Cmd::NewHomePage) << u"/home"_s << int(Cmd::NewHomePage)
                          << int(NewPageVariant::Home);
    QTest::newRow("same") << int(Cmd::NewSamePage) << QString() << int(Cmd::NewSamePage)
                          << int(NewPageVariant::SameAsActive);
}

void tst_NewPageCommands::repeatAndStore()
{
    QFETCH(int, chosen);
    QFETCH(QString, repeatedPath);
    QFETCH(int, checked);
    QFETCH(int, afterRestart);
    CMainFrame *frame = m_fixture->frame();
    // A previous choice of the other stored variant, so that each row has
    // something to change.
    m_fixture->system()->SetState(MainState::NewPageRepeatsActive, chosen != Cmd::NewSamePage, true);
    // Gives the "same" row an active page to copy; the other rows must open their own page despite
    // it.
    QVERIFY(m_fixture->openAndWait(url("/a")));

    // An empty path stands for the /a page opened above, a path with a leading slash gets the
    // server's address in front, and anything else, such as about:blank, is compared as it is.
    const QString expected = repeatedPath.isEmpty() ? url("/a")
                             : repeatedPath.startsWith(u'/') ? url(repeatedPath.toLatin1().constData())
                                                             : repeatedPath;
    CWebFrame *first = runAndWaitForNewWindow(chosen);
    QVERIFY(first);
    QVERIFY(MainFrameFixture::waitForPage(first, expected));
    for (int id : {Cmd::NewBlankPage, Cmd::NewHomePage, Cmd::NewSamePage})
        QCOMPARE(frame->commandState(id).checked, id == checked);

    // The toolbar button repeats the choice, twice.
    for (int i = 0; i < 2; ++i) {
        // Read before the command runs, because the new window can itself become the active one.
        CWebFrame *active = wm()->ActiveWindow();
        CWebFrame *opened = runAndWaitForNewWindow(Cmd::NewPage);
        QVERIFY(opened);
        QVERIFY(opened != active);
        QVERIFY(MainFrameFixture::waitForPage(opened, expected));
    }

    // Only the stored bit survives a restart.
    CComSystem reread(ProfilePaths::settingsFile());
    // The main window is still running here, so the choice must already be in the file and not
    // wait for exit.
    reread.Load();
    QCOMPARE(int(NewPageVariantOf(reread.GetState())), afterRestart);
    QCOMPARE(reread.GetState() & MainState::NewPageRepeatsBlank, 0u);
}

void tst_NewPageCommands::copyKeepsHistory()
{
    CWebFrame *source = m_fixture->openAndWait(url("/a"));
    QVERIFY(source);
    QVERIFY(MainFrameFixture::navigateAndWait(source, url("/b")));
    // The back state can arrive later than the page, so it is polled.
    BW_TRY_VERIFY(source->CanGoBack());

    CWebFrame *copy = runAndWaitForNewWindow(Cmd::NewSamePage);
    QVERIFY(copy);
    QVERIFY(copy != source);
    QVERIFY(MainFrameFixture::waitForPage(copy, url("/b")));
    // One entry, /a: the copy stands at /b, which is the current page and not part of its back
    // list.
    QCOMPARE(copy->GetHistory(CWebFrame::HistoryDirection::Back).size(), 1);
    BW_TRY_VERIFY(copy->CanGoBack());
    QCOMPARE(wm()->ActiveWindow(), copy);
    BW_TRY_VERIFY(m_fixture->frame()->commandState(Cmd::NewSamePage).checked);
    copy->GoBack();
    QVERIFY(MainFrameFixture::waitForPage(copy, url("/a")));
    // Going back in the copy must not move the source, so the two histories are independent after
    // the copy.
    QCOMPARE(source->GetLocationUrl(), url("/b"));
}

void tst_NewPageCommands::copyWithoutActiveWindow()
{
    // No page was opened first, so there is nothing to copy and the command falls back to a blank
    // page.
    CWebFrame *opened = runAndWaitForNewWindow(Cmd::NewSamePage);
    QVERIFY(opened);
    QVERIFY(MainFrameFixture::waitForPage(opened, u"about:blank"_s));
    // The choice is remembered as "same" even though a blank page was opened.
    QVERIFY(m_fixture->system()->IsState(MainState::NewPageRepeatsActive));
}

BW_ENGINE_TEST_MAIN(tst_NewPageCommands)
#include "tst_newpagecommands.moc"
