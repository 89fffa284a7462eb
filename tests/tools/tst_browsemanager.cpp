// The browse manager and the link extraction tool in the main window with
// real browser windows: the completion pace over real loads, a window closed
// before its page ends, the timer pace, the window limit, run hidden, the
// Referer that reaches the server, and the link tool's list through its
// window (a loaded list, filters, double click, the checked rows sent on).

#include "failonwarnings.h"
#include "browsemanagerwnd.h"
#include "browsequeue.h"
#include "commandids.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "linkextractwnd.h"
#include "linklistfile.h"
#include "linklistmodel.h"
#include "mainframefixture.h"
#include "recordinghttpserver.h"
#include "tooloptions.h"
#include "toolwindows.h"
#include "webframe.h"
#include "windowmanager.h"
#include "windowpolicy.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QGuiApplication>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the tool windows through a real main window and checks the result from two sides: the
// windows and queue in the program, and the requests recorded by a local server. The server lives
// for the whole run with the pages that initTestCase registers, while init and cleanup make and
// drop the main window around each test function. Most checks that depend on loading poll with the
// BW_TRY macros, since pages and requests come in through the event loop.
class tst_BrowseManager final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void completionModeBatchOfThree();
    void windowClosedBeforeItsPageCounts();
    void timerModeBatchOfTwo();
    void windowLimitKeepsAddressesQueued();
    void runHiddenAndShowCommand();
    void browseManagerOpenMode();
    void linkToolSendsCheckedRowsWithReferrer();
    void linkToolDoubleClickAndFilters();
    void linkToolExtractsEveryFrame();
    void pageClosedDuringExtraction();

private:
    QString url(const QString &path) const { return m_server.url(path).toString(); }
    // The numbers start at 1, like the paths initTestCase registers: urls("/slow", 3) ends in
    // /slow1, /slow2 and /slow3.
    QStringList urls(const QString &stem, int count) const
    {
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list.append(url(stem + QString::number(i)));
        return list;
    }
    // These accessors go through m_fixture without a check, so they can be used only after init
    // has verified the window and its tools.
    CToolWindows &tools() const { return *m_fixture->frame()->toolWindows(); }
    CBrowseQueue &queue() const { return *tools().browseQueue(); }
    CWindowManager &windows() const { return *m_fixture->frame()->windowManager(); }
    void setToolOptions(quint32 word) const { m_fixture->system()->SetOption(OptionTool, word); }
    // Requests that reached the server for paths starting with stem.
    int requestsFor(const QString &stem) const
    {
        int count = 0;
        for (const RecordedRequest &request : m_server.requests())
            count += request.path.startsWith(stem.toUtf8()) ? 1 : 0;
        return count;
    }

    RecordingHttpServer m_server;
    // Declared after the server, so the server is still there if the windows go with the test
    // object.
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void tst_BrowseManager::initTestCase()
{
    QVERIFY(m_server.start());
    for (int i = 1; i <= 10; ++i) {
        const QByteArray n = QByteArray::number(i);
        m_server.setHtml("/fast" + n, "<title>fast " + n + "</title>fast");
        RecordingHttpServer::Response slow;
        slow.content = "<title>slow " + n + "</title>slow";
        // The delay holds a page in its loading state long enough for the test to see a batch in
        // progress.
        slow.delayMs = 300;
        m_server.setResponse("/slow" + n, slow);
    }
    RecordingHttpServer::Response never;
    never.content = "<title>late</title>";
    // A minute is longer than the waits in these tests, the longest being 30 seconds, so a window
    // on this page is still loading when the test acts on it.
    never.delayMs = 60000;
    m_server.setResponse("/never", never);
}

void tst_BrowseManager::init()
{
    FailOnWarnings();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
    QVERIFY(m_fixture->frame()->toolWindows());
    // The server is shared by the test functions; without this, requests of the previous one would
    // spoil the counts.
    m_server.clearRequests();
}

void tst_BrowseManager::cleanup()
{
    // QtTest calls this after a failed check too, so the windows of a failed test do not reach the
    // next one.
    m_fixture.reset();
}

void tst_BrowseManager::completionModeBatchOfThree()
{
    setToolOptions(0); // completion pace, close when done, shown
    m_fixture->system()->SetBrowseManagerCount(3);
    CBrowseManagerWnd *window = tools().browseManager();
    QVERIFY(!window->isVisible()); // made hidden with the main window

    tools().AddToBrowseManager(urls(u"/slow"_s, 10), QString());
    QVERIFY(window->isVisible());
    // Three of the ten addresses open at once and seven stay queued. These checks come before the
    // event loop runs again, so no page can have finished in between.
    QCOMPARE(windows().WindowCount(), 3);
    QCOMPARE(queue().rowCount(), 7);
    QVERIFY(!window->startAction()->isEnabled());
    QVERIFY(window->stopAction()->isEnabled());

    // Never more than three windows loading: every window still loading has
    // a slow page, so the count of open windows minus finished ones stays 3.
    int maxLoading = 0;
    // The condition also takes samples: waitUntil calls it after each round of events, and the
    // highest count is kept for the check below.
    EngineWait::waitUntil(
        [&] {
            int loading = 0;
            // The title comes with the page, so a window whose title does not yet start with
            // "slow" counts as loading.
            for (CWebFrame *frame : windows().Windows())
                loading += frame->GetDocumentTitle().startsWith(u"slow"_s) ? 0 : 1;
            maxLoading = std::max(maxLoading, loading);
            return queue().rowCount() == 0 && !queue().IsRunning();
        },
        30000);
    // The result of the wait is not used; if it ran out of time, these two checks fail and show
    // what was left.
    QCOMPARE(queue().rowCount(), 0);
    QVERIFY(!queue().IsRunning());
    QVERIFY2(maxLoading <= 3, qPrintable(QString::number(maxLoading)));
    QCOMPARE(windows().WindowCount(), 10);
    QVERIFY(!window->isVisible()); // hidden once the last address opened
    // A window can be open before its request has reached the server, so this count is polled.
    BW_TRY_COMPARE(requestsFor(u"/slow"_s), 10);
}

void tst_BrowseManager::windowClosedBeforeItsPageCounts()
{
    setToolOptions(0);
    // With a batch of one, the unfinished first page holds back the second address until its
    // window is closed.
    m_fixture->system()->SetBrowseManagerCount(1);
    tools().AddToBrowseManager({url(u"/never"_s), url(u"/fast1"_s)}, QString());
    QCOMPARE(windows().WindowCount(), 1);
    QPointer<CWebFrame> stuck = windows().ActiveWindow();
    QVERIFY(stuck);
    // Wait until the server has the request, so that the window is closed in the middle of a load
    // and not before it.
    BW_TRY_COMPARE(requestsFor(u"/never"_s), 1);
    QCOMPARE(queue().rowCount(), 1);
    stuck->close();
    // The window is deleted through the event loop; the pointer turns null when it is gone.
    BW_TRY_VERIFY(!stuck);
    BW_TRY_COMPARE(requestsFor(u"/fast1"_s), 1);
    QCOMPARE(queue().rowCount(), 0);
}

void tst_BrowseManager::timerModeBatchOfTwo()
{
    setToolOptions(ToolOption::BrowseByTimer | ToolOption::KeepBrowseManagerOpen);
    m_fixture->system()->SetBrowseManagerCount(2);
    m_fixture->system()->SetBrowseManagerTimer(5);
    // The pause between batches becomes 5 times 60 ms, or 300 ms. Five addresses in batches of two
    // give 2, 4 and then 5 windows, and the pause is long enough for the polling to catch the
    // count of 4.
    queue().SetSecondLength(60); // five "seconds" of 60 ms
    tools().AddToBrowseManager(urls(u"/never"_s, 1) + urls(u"/fast"_s, 4), QString());
    QCOMPARE(windows().WindowCount(), 2);
    // The pace does not wait for the page that never ends.
    BW_TRY_COMPARE(windows().WindowCount(), 4);
    BW_TRY_COMPARE(windows().WindowCount(), 5);
    BW_TRY_VERIFY(!queue().IsRunning());
    QVERIFY(tools().browseManager()->isVisible()); // kept open (bit 0x4)
}

void tst_BrowseManager::windowLimitKeepsAddressesQueued()
{
    setToolOptions(0);
    m_fixture->system()->SetOption(OptionWindow, 0xA0 | WindowOption::LimitWindows);
    m_fixture->system()->SetWindowMax(1);
    // This window uses up the limit of one, so the batch below finds no room.
    QVERIFY(m_fixture->openAndWait(url(u"/fast1"_s)));
    QSignalSpy warnings(&windows(), &CWindowManager::windowMaximumWarning);
    tools().AddToBrowseManager(urls(u"/fast"_s, 3), QString());
    QCOMPARE(warnings.count(), 1);
    QCOMPARE(windows().WindowCount(), 1);
    // Reaching the limit must not lose addresses: the three stay in the queue, which stops and can
    // be started again by hand.
    QCOMPARE(queue().rowCount(), 3);
    QVERIFY(!queue().IsRunning());
    QVERIFY(tools().browseManager()->startAction()->isEnabled());
    // The box is closed if there is one; its absence does not fail the test.
    if (auto *box = m_fixture->frame()->findChild<QMessageBox *>(u"WindowMaximumMessage"_s))
        box->close();
}

void tst_BrowseManager::runHiddenAndShowCommand()
{
    setToolOptions(ToolOption::RunBrowseManagerHidden);
    tools().AddToBrowseManager(urls(u"/fast"_s, 2), QString());
    QVERIFY(!tools().browseManager()->isVisible());
    BW_TRY_COMPARE(windows().WindowCount(), 2);
    QVERIFY(m_fixture->frame()->commandState(Cmd::BrowseManager).enabled);
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::BrowseManager));
    QVERIFY(tools().browseManager()->isVisible());
    // The command is enabled only while the window is hidden: on before it ran, off now.
    QVERIFY(!m_fixture->frame()->commandState(Cmd::BrowseManager).enabled);
    // Closing only hides it.
    tools().browseManager()->close();
    QVERIFY(!tools().browseManager()->isVisible());
    QVERIFY(m_fixture->frame()->toolWindows()->browseManager());
}

void tst_BrowseManager::browseManagerOpenMode()
{
    setToolOptions(ToolOption::RunBrowseManagerHidden);
    QCOMPARE(m_fixture->frame()->OpenUrl(url(u"/fast3"_s), PageOpenBrowseManager, false), 1);
    BW_TRY_COMPARE(requestsFor(u"/fast3"_s), 1);
    QCOMPARE(windows().WindowCount(), 1);
    // Script addresses never go through the browse manager.
    tools().AddToBrowseManager({u"javascript:alert(1)"_s, u" JavaScript:void(0)"_s}, QString());
    // The second address has a leading space and mixed case, so the check covers both. The counts
    // are the same as before the call.
    QCOMPARE(queue().rowCount(), 0);
    QCOMPARE(windows().WindowCount(), 1);
}

void tst_BrowseManager::linkToolSendsCheckedRowsWithReferrer()
{
    setToolOptions(ToolOption::RunBrowseManagerHidden);
    // A batch of nine is larger than the two rows sent, so neither waits for the other to load.
    m_fixture->system()->SetBrowseManagerCount(9);
    // The process id keeps test programs running side by side from sharing the file.
    const QString listFile = QDir::tempPath() + u"/bw-links-%1.bwe"_s.arg(QCoreApplication::applicationPid());
    const QString source = url(u"/dir/list.html"_s);
    QVERIFY(LinkListFile::Write(listFile, {u"一覧"_s, source, urls(u"/fast"_s, 3)}));

    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::LinkExtractTool));
    // Closing the tool deletes it; the guarded pointer lets the end of the test wait for that.
    QPointer<CLinkExtractWnd> tool = tools().linkExtractTool();
    QVERIFY(tool);
    QVERIFY(tool->isVisible());
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::LinkExtractTool)); // a second one does nothing
    QCOMPARE(tools().linkExtractTool(), tool.data());
    tool->LoadListFile(listFile);
    // The rows are in the model by now, and the checks below run with the file gone.
    QFile::remove(listFile);
    QCOMPARE(tool->windowTitle(), u"リンク抽出ツール - [一覧]"_s);
    QCOMPARE(tool->sourceField()->text(), source);
    QCOMPARE(tool->model()->rowCount(), 3);
    // The user unchecks the second row; the others go to the browse manager.
    tool->model()->setData(tool->model()->index(1), Qt::Unchecked, Qt::CheckStateRole);
    QVERIFY(tool->action(34402)->isEnabled());
    tool->action(34402)->trigger();
    QVERIFY(!tool->action(34402)->isEnabled());
    // Three rows less the unchecked one leave two requests.
    BW_TRY_COMPARE(requestsFor(u"/fast"_s), 2);
    for (const RecordedRequest &request : m_server.requests()) {
        // Requests for other paths are passed over. A missing Referer fails the comparison,
        // because header() returns an empty value for it.
        if (request.path.startsWith("/fast"))
            QCOMPARE(QString::fromUtf8(request.header("Referer")), source);
    }
    // Row index 1 is the second address, /fast2, which was unchecked.
    QCOMPARE(requestsFor(u"/fast2"_s), 0);
    tool->close();
    BW_TRY_VERIFY(!tool);
}

void tst_BrowseManager::linkToolDoubleClickAndFilters()
{
    setToolOptions(0);
    const QString source = url(u"/dir/index.html"_s);
    // The page scan is given here; the real one walks every frame of the page.
    QStringList links{url(u"/dir/a.html"_s), url(u"/dir/news.html"_s), url(u"/fast1"_s), u"mailto:x@y.jp"_s,
                      url(u"/dl/setup.EXE"_s), url(u"/dir/a.html"_s).toUpper()};
    // This collector calls done before it returns, so the list can be checked right after
    // Extract() without a wait.
    tools().SetLinkCollector([links](CWebFrame *, std::function<void(const QStringList &)> done) { done(links); });
    QVERIFY(m_fixture->openAndWait(url(u"/fast2"_s)));
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::LinkExtractTool));
    CLinkExtractWnd *tool = tools().linkExtractTool();
    QVERIFY(tool->action(34401)->isEnabled());
    tool->Extract();
    QCOMPARE(tool->windowTitle(), u"リンク抽出ツール - [fast 2]"_s);
    QCOMPARE(tool->sourceField()->text(), url(u"/fast2"_s));
    // Default exclusion: mailto and .EXE gone; the upper-case copy listed once.
    QCOMPARE(tool->model()->rowCount(), 3);

    tool->filterBox()->setEditText(u"*news*"_s);
    tool->ApplyFilter();
    QCOMPARE(tool->model()->rowCount(), 1);
    // An applied filter becomes the first entry of the box.
    QCOMPARE(tool->filterBox()->itemText(0), u"*news*"_s);

    // An empty filter shows the whole list again, /fast1 included.
    tool->filterBox()->setEditText(QString());
    tool->ApplyFilter();
    // The row is looked up so that the test does not depend on the order of the list; a missing
    // address gives -1.
    const int fastRow = int(tool->model()->ShownAddresses().indexOf(url(u"/fast1"_s)));
    QVERIFY(fastRow >= 0);
    const QModelIndex index = tool->model()->index(fastRow);
    // visualRect works in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list.
    const QRect rect = tool->list()->visualRect(index);
    QVERIFY(rect.isValid());
    QTest::mouseClick(tool->list()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(tool->list()->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(tool->model()->data(index, CLinkListModel::OpenedRole).toBool());
    BW_TRY_COMPARE(requestsFor(u"/fast1"_s), 1);
    // The opened row loses its check mark, so sending the checked rows would not open it a second
    // time.
    QVERIFY(!tool->model()->IsChecked(fastRow));
    tool->close();
}

// The real page scan: the links of the page and of a frame from another site.
void tst_BrowseManager::linkToolExtractsEveryFrame()
{
    // The frame is addressed as localhost and the page as 127.0.0.1. Both reach the same server,
    // but to the engine they are different sites.
    const QByteArray port = QByteArray::number(m_server.port());
    m_server.setHtml("/inner", "<a href='http://localhost:" + port + "/from-frame'>f</a>");
    m_server.setHtml("/outer", "<title>Outer</title><a href='/a'>a</a><a href='mailto:x@y.jp'>m</a>"
                               "<iframe src='http://localhost:" + port + "/inner'></iframe>");
    QVERIFY(m_fixture->openAndWait(url(u"/outer"_s)));
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::LinkExtractTool));
    CLinkExtractWnd *tool = tools().linkExtractTool();
    QVERIFY(tool);
    tool->Extract();
    // The scan answers later, so the count is polled. Of the three links, the mailto one is
    // filtered out and two remain.
    BW_TRY_COMPARE_WITH_TIMEOUT(tool->model()->rowCount(), 2, 10000);
    // The relative link comes back as a full address, and the page's own link stands before that
    // of its frame.
    QCOMPARE(tool->model()->ShownAddresses(),
             (QStringList{url(u"/a"_s), u"http://localhost:"_s + QString::fromLatin1(port) + u"/from-frame"_s}));
    QCOMPARE(tool->windowTitle(), u"リンク抽出ツール - [Outer]"_s);
    tool->close();
}

// A page that goes away before its links are collected ends the extraction
// with none, and the wait cursor goes with it.
void tst_BrowseManager::pageClosedDuringExtraction()
{
    int asked = 0;
    // The collector counts the call and drops done, so the extraction stays open until the page
    // goes away.
    tools().SetLinkCollector([&asked](CWebFrame *, std::function<void(const QStringList &)>) { ++asked; });
    QPointer<CWebFrame> window = m_fixture->openAndWait(url(u"/fast1"_s));
    QVERIFY(window);
    QVERIFY(m_fixture->frame()->ExecuteCommand(Cmd::LinkExtractTool));
    CLinkExtractWnd *tool = tools().linkExtractTool();
    tool->Extract();
    QCOMPARE(asked, 1);
    // The wait cursor has to be on here, or the later check that it is gone would prove nothing.
    QVERIFY(QGuiApplication::overrideCursor());
    window->close();
    // Wait for the deletion first; the checks after it are about what follows from it.
    BW_TRY_VERIFY(!window);
    BW_TRY_VERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(tool->model()->rowCount(), 0);
    // The tool keeps the title it took from the page, although the window is gone and no links
    // came.
    QCOMPARE(tool->windowTitle(), u"リンク抽出ツール - [fast 1]"_s);
    tool->close();
}

// The macro makes the test object without arguments and destroys it in an inner block, before the
// engine profile is released.
BW_ENGINE_TEST_MAIN(tst_BrowseManager)
#include "tst_browsemanager.moc"
