// Drops on pages with the real engine, the drag data made by the test: a
// link dropped on the page's empty area opens a new window, text is
// searched, the status bar says what a drop will do, and files dropped on
// the main window open (a symbolic link to an Internet shortcut opens its
// page; a script in a shortcut never runs).

#include "commandids.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "fileops.h"
#include "mainframefixture.h"
#include "recordinghttpserver.h"
#include "searchbar.h"
#include "stringtable.h"
#include "webframe.h"
#include "webview.h"
#include "windowmanager.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QByteArray FormPage = "<!doctype html><title>form</title>"
                            "<body style='margin:0;height:2000px'>"
                            "<textarea id=t style='position:absolute;left:0;top:0;width:300px;height:200px'></textarea>"
                            "</body>";

// Drags data to pos of the window's page and drops it there, moving a while
// first, as a hand would, so that the engine has answered where it stands.
void DragAndDrop(CWebFrame *window, const QPoint &pos, QMimeData *data, QString *statusWhileDragging = nullptr,
                 CMainFrame *frame = nullptr)
{
    QWidget *target = window->view()->renderWidget();
    QVERIFY(target);
    QCursor::setPos(target->mapToGlobal(pos));
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::LinkAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    for (int i = 0; i < 20; ++i) {
        QDragMoveEvent move(pos + QPoint(i % 2, 0), Qt::CopyAction | Qt::LinkAction | Qt::MoveAction, data,
                            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        EngineWait::waitUntil([] { return false; }, 25);
    }
    if (statusWhileDragging && frame)
        *statusWhileDragging = frame->statusBar()->currentMessage();
    QDropEvent drop(pos, Qt::CopyAction | Qt::LinkAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // The engine finishes a drop a moment later.
    EngineWait::waitUntil([] { return false; }, 200);
}
} // namespace

class tst_PageDrops final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void linkOnThePageOpensANewWindow();
    void textIsSearched();
    void shortcutFilesDroppedOnTheMainWindow();

private:
    QString url(const QString &path) const { return m_server.url(path).toString(); }
    CWindowManager &windows() const { return *m_fixture->frame()->windowManager(); }
    int requestsFor(const QByteArray &path) const { return int(m_server.requestsFor(path).size()); }

    RecordingHttpServer m_server;
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void tst_PageDrops::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/form", FormPage);
    m_server.setHtml("/target", "<title>target</title>target");
    m_server.setHtml("/search", "<title>results</title>results");
}

void tst_PageDrops::init()
{
    FailOnWarnings();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
    m_server.clearRequests();
}

void tst_PageDrops::cleanup()
{
    m_fixture.reset();
}

void tst_PageDrops::linkOnThePageOpensANewWindow()
{
    CWebFrame *window = m_fixture->openAndWait(url(u"/form"_s));
    QVERIFY(window);
    auto *data = new QMimeData;
    data->setUrls({QUrl(url(u"/target"_s))});
    QString status;
    DragAndDrop(window, QPoint(400, 400), data, &status, m_fixture->frame());
    QCOMPARE(status, LoadString(37034) + u": "_s + LoadString(37037));
    BW_TRY_COMPARE(windows().WindowCount(), 2);
    BW_TRY_COMPARE(requestsFor("/target"), 1);
    QCOMPARE(window->GetLocationUrl(), url(u"/form"_s)); // the page itself stays
    delete data;
}

void tst_PageDrops::textIsSearched()
{
    CSearchBar *bar = m_fixture->frame()->searchBar();
    QVERIFY(bar);
    CWebFrame *window = m_fixture->openAndWait(url(u"/form"_s));
    QVERIFY(window);
    auto *data = new QMimeData;
    data->setText(u"dropped words"_s);
    QString status;
    DragAndDrop(window, QPoint(400, 400), data, &status, m_fixture->frame());
    QCOMPARE(status, LoadString(37034) + u": "_s + LoadString(37036));
    QCOMPARE(bar->WholeText(), u"dropped words"_s);
    QCOMPARE(bar->History().value(0), u"dropped words"_s);
    delete data;
}

void tst_PageDrops::shortcutFilesDroppedOnTheMainWindow()
{
    QTemporaryDir dir;
    const QString shortcut = dir.path() + u"/page.url"_s;
    QVERIFY(WriteShortcutAddress(url(u"/target"_s), shortcut).ok);
    // A link to a link to the shortcut: followed to its end.
    QVERIFY(QFile::link(shortcut, dir.path() + u"/first.url"_s));
    QVERIFY(QFile::link(dir.path() + u"/first.url"_s, dir.path() + u"/second"_s));
    // A script in a shortcut from outside never runs.
    QVERIFY(WriteShortcutAddress(u"javascript:alert(1)"_s, dir.path() + u"/script.url"_s).ok);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.path() + u"/second"_s), QUrl::fromLocalFile(dir.path() + u"/missing.url"_s),
                  QUrl::fromLocalFile(dir.path() + u"/script.url"_s)});
    CMainFrame *frame = m_fixture->frame();
    QDragEnterEvent enter(QPoint(10, 10), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPoint(10, 10), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &drop);
    BW_TRY_COMPARE(requestsFor("/target"), 1);
    QCOMPARE(windows().WindowCount(), 1);
}

BW_ENGINE_TEST_MAIN(tst_PageDrops)
#include "tst_pagedrops.moc"
