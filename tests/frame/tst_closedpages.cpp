// Closed-page undo in the main window with real browser windows: what a
// closing window leaves, reopening with its history, command 32789 from the
// newest entry to the oldest, the File submenu, and "PageUndo.ini" written
// at exit with the pages still open and loaded at the next start.

#include "closedpagecommands.h"
#include "closedpagelist.h"
#include "commandids.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "mainframefixture.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The title goes into the markup as it is, so a special character must come already escaped:
// "Q&amp;A" gives a page whose title is "Q&A".
QByteArray page(const QByteArray &title)
{
    return "<!doctype html><html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
}

QString pageUndoFile()
{
    return ProfilePaths::profileFile(u"PageUndo.ini"_s);
}

// Closes a window and waits until it is gone.
bool closeWindow(CWebFrame *window)
{
    // The guarded pointer turns null when the window is destroyed, which may happen only after
    // close() has returned. The result is false if the window is still there after 10 seconds.
    // After success the caller's own pointer is dangling and must not be used.
    QPointer<CWebFrame> guard = window;
    window->close();
    return EngineWait::waitUntil([&] { return !guard; }, 10000);
}


} // namespace

// Runs the closed-page list inside a whole main frame, with pages from a local server. Each test
// gets a new frame and starts without a "PageUndo.ini", so the list is empty at first. Closing a
// window puts its page and its history into the list, and the commands or the submenu open windows
// from it again. Windows open, load and close asynchronously, so each step waits for its result
// before the next one relies on it.
class tst_ClosedPages final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void reopenedWithBackHistory();
    void walkFromNewestToOldest();
    void blankWindowLeavesNoEntry();
    void limitZeroRecordsNothing();
    void fileSubmenu();
    void writtenAtExitWithOpenPagesAndReloaded();
    void deletedAtExitWhenAsked();

private:
    QString url(const char *path) const { return m_server.url(QString::fromLatin1(path)).toString(); }
    // Asks the fixture each time instead of keeping a reference, because the exit test replaces
    // the fixture and with it the frame and its list.
    CClosedPageList &list() const { return *m_fixture->frame()->closedPages(); }
    int windowCount() const { return m_fixture->frame()->windowManager()->WindowCount(); }
    CWebFrame *active() const { return m_fixture->frame()->windowManager()->ActiveWindow(); }

    RecordingHttpServer m_server;
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void tst_ClosedPages::initTestCase()
{
    QVERIFY(m_server.start());
    for (const char *name : {"a", "b", "c", "d", "e"})
        m_server.setHtml(QByteArray("/") + name, page(QByteArray("page ") + name));
    m_server.setHtml("/amp", page("Q&amp;A"));
}

void tst_ClosedPages::init()
{
    FailOnWarnings();
    // Must come before the fixture is made: the frame loads this file when it starts, and entries
    // left by an earlier test would spoil the counts.
    QFile::remove(pageUndoFile());
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
    QVERIFY(m_fixture->frame()->closedPages());
}

void tst_ClosedPages::cleanup()
{
    m_fixture.reset();
    m_server.clearRequests();
}

void tst_ClosedPages::reopenedWithBackHistory()
{
    CWebFrame *window = m_fixture->openAndWait(url("/a"));
    QVERIFY(window);
    QVERIFY(MainFrameFixture::navigateAndWait(window, url("/b")));
    QVERIFY(MainFrameFixture::navigateAndWait(window, url("/c")));
    QVERIFY(MainFrameFixture::waitForPage(window, url("/c")));
    BW_TRY_VERIFY(window->CanGoBack());
    // The window now shows /b with /a behind it and /c ahead, so the entry it leaves has something
    // in both directions.
    window->GoBack(1); // the forward history gets /c
    QVERIFY(MainFrameFixture::waitForPage(window, url("/b")));
    QVERIFY(closeWindow(window));

    QCOMPARE(list().ClosedPageCount(), 1);
    const ClosedPageEntry entry = list().Entries().first();
    // A page is stored as its title, a tab and its address.
    QCOMPARE(entry.page, u"page b\t"_s + url("/b"));
    QCOMPARE(entry.back, QStringList{u"page a\t"_s + url("/a")});
    QCOMPARE(entry.forward, QStringList{u"page c\t"_s + url("/c")});

    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::PageUndo));
    CWebFrame *reopened = active();
    QVERIFY(reopened);
    QVERIFY(MainFrameFixture::waitForPage(reopened, url("/b")));
    // The history may be restored only after the page itself shows, so both directions are waited
    // for. Waiting until the window is no longer busy keeps the GoBack below from cutting into a
    // load.
    BW_TRY_VERIFY_WITH_TIMEOUT(reopened->CanGoBack() && reopened->CanGoForward(), 10000);
    BW_TRY_VERIFY_WITH_TIMEOUT(!reopened->IsBusy(), 10000);
    // The entry stays in the list.
    QCOMPARE(list().ClosedPageCount(), 1);

    // Forgets the requests made so far, so that the count below holds just what GoBack causes: /a
    // is fetched from the server, exactly once.
    m_server.clearRequests();
    reopened->GoBack(1);
    QVERIFY(MainFrameFixture::waitForPage(reopened, url("/a")));
    QCOMPARE(m_server.requestsFor("/a").size(), 1);
    QCOMPARE(reopened->GetDocumentTitle(), u"page a"_s);
}

void tst_ClosedPages::walkFromNewestToOldest()
{
    for (const char *path : {"/a", "/b", "/c"}) {
        CWebFrame *window = m_fixture->openAndWait(url(path));
        QVERIFY(window);
        QVERIFY(closeWindow(window));
    }
    QCOMPARE(list().ClosedPageCount(), 3);
    QCOMPARE(windowCount(), 0);

    // The command moves a position through the list and takes nothing out of it. With /a, /b and
    // /c closed in this order, three presses open /c, /b and /a.
    for (const char *path : {"/c", "/b", "/a"}) {
        QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::PageUndo));
        QVERIFY(active());
        QVERIFY2(MainFrameFixture::waitForPage(active(), url(path)), path);
    }
    QCOMPARE(windowCount(), 3);
    // Past the oldest entry nothing opens.
    m_fixture->frame()->ExecuteCommand(Cmd::PageUndo);
    QCOMPARE(windowCount(), 3);

    // A newly closed window is what the next press brings back.
    CWebFrame *window = m_fixture->openAndWait(url("/d"));
    QVERIFY(window);
    QVERIFY(closeWindow(window));
    // Closing /d puts the walk back to the newest entry. Without that the position would still be
    // past the oldest one and this press would open nothing.
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::PageUndo));
    QVERIFY(MainFrameFixture::waitForPage(active(), url("/d")));
}

void tst_ClosedPages::blankWindowLeavesNoEntry()
{
    CWebFrame *window = m_fixture->frame()->OpenPage(QString());
    QVERIFY(window);
    QVERIFY(closeWindow(window));
    QCOMPARE(list().ClosedPageCount(), 0);
    // With an empty list the command is disabled, not just without effect.
    QVERIFY(!m_fixture->frame()->commandState(Cmd::PageUndo).enabled);
}

void tst_ClosedPages::limitZeroRecordsNothing()
{
    // Set before the window closes, so that the close itself meets the limit.
    list().SetClosedPageLimit(0);
    CWebFrame *window = m_fixture->openAndWait(url("/a"));
    QVERIFY(window);
    QVERIFY(closeWindow(window));
    QCOMPARE(list().ClosedPageCount(), 0);
    QVERIFY(!m_fixture->frame()->commandState(Cmd::PageUndo).enabled);
    QVERIFY(!m_fixture->frame()->ExecuteCommand(Cmd::PageUndo));
    QCOMPARE(windowCount(), 0);
}

void tst_ClosedPages::fileSubmenu()
{
    for (const char *path : {"/a", "/amp", "/c"}) {
        CWebFrame *window = m_fixture->openAndWait(url(path));
        QVERIFY(window);
        QVERIFY(closeWindow(window));
    }
    QMenu menu;
    QAction *first = menu.addAction(u"ページアンドゥ(&U)"_s);
    first->setData(Cmd::PageUndo);
    // Stands for an item of an earlier filling: its number lies in the range of the closed pages,
    // which is how the filling knows what to remove. The first action has another number and
    // stays.
    menu.addAction(u"left from the last time"_s)->setData(CClosedPageList::FirstMenuCommand + 7);

    FillClosedPageMenu(&menu, list());
    QList<QAction *> actions = menu.actions();
    // The first action, a separator and one item for each of the three entries.
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions[0], first);
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2]->text(), u"page c"_s);
    // A single "&" in a menu text marks the shortcut letter and is not shown, so the one in the
    // title has to be doubled.
    QCOMPARE(actions[3]->text(), u"Q&&A"_s); // shown as "Q&A"
    QCOMPARE(actions[4]->text(), u"page a"_s);
    for (int i = 0; i < 3; ++i) {
        // Item numbers follow the list from the newest entry: /c has the first number, /amp the
        // next and /a the one after.
        QCOMPARE(actions[2 + i]->data().toInt(), CClosedPageList::FirstMenuCommand + i);
        QVERIFY(!actions[2 + i]->isChecked());
    }

    // An item reopens its entry, which is checked from then on.
    const int second = CClosedPageList::FirstMenuCommand + 1;
    QVERIFY(m_fixture->frame()->commandState(second).enabled);
    // With three entries the offsets 0 to 2 are in use, so offset 3 belongs to no entry and is
    // disabled.
    QVERIFY(!m_fixture->frame()->commandState(CClosedPageList::FirstMenuCommand + 3).enabled);
    QVERIFY(m_fixture->frame()->ExecuteCommand(second));
    QVERIFY(MainFrameFixture::waitForPage(active(), url("/amp")));
    QVERIFY(m_fixture->frame()->commandState(second).checked);
    FillClosedPageMenu(&menu, list());
    actions = menu.actions();
    // Filling again replaces the items. If they were added to the old ones there would be more
    // than 5.
    QCOMPARE(actions.size(), 5);
    QVERIFY(actions[3]->isChecked());
    QVERIFY(!actions[2]->isChecked() && !actions[4]->isChecked());
    // 32789 goes on after the entry chosen last.
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::PageUndo));
    QVERIFY(MainFrameFixture::waitForPage(active(), url("/a")));

    // An empty list leaves the first item alone.
    list().SetClosedPageLimit(0);
    FillClosedPageMenu(&menu, list());
    QCOMPARE(menu.actions(), QList<QAction *>{first});
}

void tst_ClosedPages::writtenAtExitWithOpenPagesAndReloaded()
{
    CWebFrame *closedBefore = m_fixture->openAndWait(url("/e"));
    QVERIFY(closedBefore);
    QVERIFY(closeWindow(closedBefore));

    CWebFrame *first = m_fixture->openAndWait(url("/a"));
    QVERIFY(first);
    QVERIFY(MainFrameFixture::navigateAndWait(first, url("/b")));
    QVERIFY(MainFrameFixture::navigateAndWait(first, url("/c")));
    CWebFrame *second = m_fixture->openAndWait(url("/d"));
    QVERIFY(second);
    // The newest entry is the one that the next start brings back first. Closing /d first and the
    // active window last puts the page the user was looking at on top.
    m_fixture->frame()->windowManager()->ActivateWindow(first); // the active one closes last
    BW_TRY_COMPARE(active(), first);

    QVERIFY(m_fixture->frame()->RequestExit());
    QFile file(pageUndoFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Entries run from the newest to the oldest, with CRLF line ends. "3:2" heads three pages, two
    // of them the way back with the nearest first: /b, /a and then the page itself, /c. "1:0"
    // heads a single page with nothing behind it.
    const QString expected = u"v1.1\r\n"_s
        + u"3:2\r\n"_s + u"page b\t"_s + url("/b") + u"\r\npage a\t"_s + url("/a") + u"\r\npage c\t"_s + url("/c")
        + u"\r\n"_s
        + u"1:0\r\npage d\t"_s + url("/d") + u"\r\n"_s
        + u"1:0\r\npage e\t"_s + url("/e") + u"\r\n"_s;
    QCOMPARE(QString::fromUtf8(bytes), expected);

    // The next start has them all, and brings the newest back with its history.
    m_fixture.reset();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
    QCOMPARE(list().ClosedPageCount(), 3);
    // Position 0 is the newest, so 1 is /d. A missing entry would compare as an empty text and
    // fail.
    QCOMPARE(list().ClosedPageText(1).value_or(QString()), u"page d\t"_s + url("/d"));
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::PageUndo));
    CWebFrame *reopened = active();
    QVERIFY(reopened);
    QVERIFY(MainFrameFixture::waitForPage(reopened, url("/c")));
    BW_TRY_VERIFY_WITH_TIMEOUT(reopened->CanGoBack(), 10000);
    BW_TRY_VERIFY_WITH_TIMEOUT(!reopened->IsBusy(), 10000);
    reopened->GoBack(1);
    QVERIFY(MainFrameFixture::waitForPage(reopened, url("/b")));
}

void tst_ClosedPages::deletedAtExitWhenAsked()
{
    CWebFrame *window = m_fixture->openAndWait(url("/a"));
    QVERIFY(window);
    QVERIFY(closeWindow(window));
    // Stays open until the exit, so the option is tested against both a closed page and an open
    // one.
    QVERIFY(m_fixture->openAndWait(url("/b")));
    CComSystem *system = m_fixture->system();
    // Adds the one flag and leaves the other main options as they are.
    system->SetOption(OptionMain, system->GetOption(OptionMain) | MainOption::DeleteClosedPagesAtExit);
    // A file of an earlier run goes too.
    QFile earlier(pageUndoFile());
    // Written after the frame has started, so its entry is not in the list. It is there just to be
    // deleted.
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("v1.1\r\n1:0\r\nold\thttp://127.0.0.1/\r\n");
    earlier.close();

    QVERIFY(m_fixture->frame()->RequestExit());
    QVERIFY(!QFile::exists(pageUndoFile()));
}

BW_ENGINE_TEST_MAIN(tst_ClosedPages)
#include "tst_closedpages.moc"
