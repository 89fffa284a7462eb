// The history in the main window with real browser windows: a visited page
// lands in the history bar, command 32814 shows and hides the bar and 32823
// gives it the focus, a closed window appears under "最後に閉じたページ"
// and a click on it reopens it, a page of the tree opens in a new window,
// a replaced history file is reported once, and the address bar completes
// from the visited pages.

#include "failonwarnings.h"
#include "addressbar.h"
#include "closedpagelist.h"
#include "comhistory.h"
#include "commandids.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "historybar.h"
#include "historydatabase.h"
#include "historyformview.h"
#include "historytreemodel.h"
#include "historytreeview.h"
#include "mainframefixture.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "testprofile.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QCompleter>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Drives a real main window against a local web server and checks its history bar, history tree
// and address bar. The server is started once and shared, while init gives each test its own
// history file and window, and cleanup takes them down in reverse order. Tests act through frame
// commands or the tree, then poll, since page loads, window changes and focus arrive through the
// event loop. The global history's store is flushed where a test depends on visits already being
// recorded.
class tst_HistoryBarFrame final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void visitedPageInTheTreeOpensInANewWindow();
    void commandsShowAndFocusTheBar();
    void closedWindowUnderTheClosedPagesNode();
    void replacedFileReportedOnce();
    void addressBarCompletesVisitedPages();

private:
    QString url(const char *path) const { return m_server.url(QString::fromLatin1(path)).toString(); }
    CMainFrame *frame() const { return m_fixture->frame(); }
    CHistoryTreeView *tree() const { return frame()->historyBar()->view()->tree(); }
    QModelIndex Row(const QModelIndex &parent, const QString &text) const;
    QString HistoryFile() const { return ProfilePaths::profileFile(u"History.sqlite"_s); }

    RecordingHttpServer m_server;
    std::unique_ptr<CComHistory> m_history;
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void tst_HistoryBarFrame::initTestCase()
{
    QVERIFY(m_server.start());
    // The titles become the row texts looked up in the tree, and "alpha" is the word searched for
    // in the stored page text.
    m_server.setHtml("/a", "<html><head><title>Page A</title></head><body>alpha text</body></html>");
    m_server.setHtml("/b", "<html><head><title>Page B</title></head><body>beta text</body></html>");
}

void tst_HistoryBarFrame::init()
{
    FailOnWarnings();
    // SQLite keeps -wal and -shm files beside a database in write-ahead mode; they go together
    // with it, or an old log could meet a new file.
    for (const QString &suffix : {QString(), u"-wal"_s, u"-shm"_s})
        QFile::remove(HistoryFile() + suffix);
    RemoveIniFile(ProfilePaths::profileFile(u"PageUndo.ini"_s));
    // The history comes before the window, whose bar and tree show it; cleanup destroys the window
    // first for the same reason.
    QVERIFY(CComHistory::InitInstance());
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
}

void tst_HistoryBarFrame::cleanup()
{
    m_fixture.reset();
    CComHistory::ExitInstance();
}

// Scans the first column under parent and returns the first row whose text matches exactly, or an
// invalid index. An invalid parent means the top level, so callers check each result before
// searching below it.
QModelIndex tst_HistoryBarFrame::Row(const QModelIndex &parent, const QString &text) const
{
    QAbstractItemModel *model = tree()->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        if (i.data().toString() == text)
            return i;
    }
    return {};
}

void tst_HistoryBarFrame::visitedPageInTheTreeOpensInANewWindow()
{
    CWebFrame *window = m_fixture->openAndWait(url("/a"));
    QVERIFY(window);
    // The visit and the page's text reach the file.
    BW_TRY_VERIFY_WITH_TIMEOUT(g_pComHistory->store()->Flush(100) && [this] {
        // Each poll opens the file afresh, so the text must really be on disk. A page without
        // stored text counts as empty and the wait goes on.
        HistoryDatabase db;
        return db.OpenForReading(HistoryFile()) && db.PageText(url("/a")).value_or(QString()).contains(u"alpha"_s);
    }(), 10000);
    QVERIFY(frame()->commands().Execute(Cmd::ViewHistoryBar));
    QVERIFY(frame()->historyDock()->isVisible());
    frame()->historyBar()->view()->ShowHistory();
    const QModelIndex today = Row({}, u"今日"_s);
    QVERIFY(today.isValid());
    tree()->expand(today);
    const QModelIndex site = Row(today, u"127.0.0.1"_s);
    QVERIFY(site.isValid());
    tree()->expand(site);
    const QModelIndex page = Row(site, u"Page A"_s);
    QVERIFY(page.isValid());
    const int before = frame()->windowManager()->WindowCount();
    tree()->Activate(page);
    BW_TRY_COMPARE(frame()->windowManager()->WindowCount(), before + 1);
}

void tst_HistoryBarFrame::commandsShowAndFocusTheBar()
{
    QVERIFY(!frame()->historyDock()->isVisible());
    QVERIFY(frame()->commands().Execute(Cmd::ViewHistoryBar));
    QVERIFY(frame()->historyDock()->isVisible());
    QVERIFY(frame()->commands().Execute(Cmd::FocusHistoryBar));
    BW_TRY_VERIFY(tree()->hasFocus());
    // The same focus command now has to reach the search box instead of the tree.
    frame()->historyBar()->view()->ShowSearch();
    QVERIFY(frame()->commands().Execute(Cmd::FocusHistoryBar));
    BW_TRY_VERIFY(frame()->historyBar()->view()->searchText()->hasFocus());
    QVERIFY(frame()->commands().Execute(Cmd::ViewHistoryBar));
    QVERIFY(!frame()->historyDock()->isVisible());
}

void tst_HistoryBarFrame::closedWindowUnderTheClosedPagesNode()
{
    CWebFrame *window = m_fixture->openAndWait(url("/b"));
    QVERIFY(window);
    // Turns null when the window is destroyed, which may be after close() returns; window must not
    // be used from then on.
    QPointer<CWebFrame> guard = window;
    window->close();
    QVERIFY(EngineWait::waitUntil([&] { return !guard; }, 10000));
    HistoryTreeModel *model = tree()->historyModel();
    QCOMPARE(model->ClosedPageCount(), 1);
    // The node's index belongs to the history model, while the tree works with its own model, so
    // it is translated first.
    const QModelIndex node = tree()->ViewIndex(model->ClosedPagesIndex());
    tree()->expand(node);
    const QModelIndex closed = tree()->model()->index(0, 0, node);
    QCOMPARE(closed.data().toString(), u"Page B"_s);
    // Counted after the closed window is gone, so reopening alone accounts for the one more.
    const int before = frame()->windowManager()->WindowCount();
    tree()->Activate(closed);
    BW_TRY_COMPARE(frame()->windowManager()->WindowCount(), before + 1);
    BW_TRY_COMPARE(frame()->windowManager()->ActiveWindow()->GetLocationUrl(), url("/b"));
}

void tst_HistoryBarFrame::replacedFileReportedOnce()
{
    HistoryStore *store = g_pComHistory->store();
    int boxes = 0;
    QTimer closer;
    // The timer also fires inside a message box's own event loop, so a modal box cannot block the
    // test. Accepting hides the box, so the next tick does not count it again.
    connect(&closer, &QTimer::timeout, this, [&boxes] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                ++boxes;
                box->accept();
            }
        }
    });
    closer.start(20);
    // Only the signal is sent; no file is replaced.
    Q_EMIT store->databaseReplaced(u"/x/History.sqlite.corrupt-20261231"_s);
    BW_TRY_COMPARE(boxes, 1);
    Q_EMIT store->databaseReplaced(u"/x/History.sqlite.corrupt-20261231-2"_s);
    // A missing box cannot be polled for: 200 ms leaves the 20 ms timer about ten ticks to catch a
    // second one. The different path shows that the report is not repeated for another file name
    // either.
    QTest::qWait(200);
    QCOMPARE(boxes, 1);
}

void tst_HistoryBarFrame::addressBarCompletesVisitedPages()
{
    CWebFrame *window = m_fixture->openAndWait(url("/a"));
    QVERIFY(window);
    QVERIFY(MainFrameFixture::navigateAndWait(window, url("/b")));
    QVERIFY(g_pComHistory->store()->Flush());
    // /a is no open page any more: only the history knows it.
    QLineEdit *edit = frame()->addressBar()->lineEdit();
    edit->setFocus();
    edit->clear();
    // Real key events, as completion reacts to typing. The capital A must still find /a, and the
    // match lies at the end of the address, not its start.
    QTest::keyClicks(edit, u"/A"_s);
    const QStringList offered = qobject_cast<QStringListModel *>(frame()->addressBar()->completer()->model())->stringList();
    QVERIFY2(offered.contains(url("/a")), qPrintable(offered.join(u' ')));
}

BW_ENGINE_TEST_MAIN(tst_HistoryBarFrame)
#include "tst_historybarframe.moc"
