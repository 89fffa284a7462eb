// The page adapter in the real engine: document scripts of the program are
// run in its own world, replaced and removed by their name; the content
// switches decide what a page runs and loads; the edit actions act on the
// page shown in a view.

#include "enginepage.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "engineview.h"
#include "failonwarnings.h"
#include "openpageclient.h"
#include "recordinghttpserver.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;

namespace {

using ScriptStep = QPair<QString, QString>; // name, source (empty: take it away)

// A document script that leaves its mark in the program's world of the
// document (there is no element yet when it runs).
QString marking(const QString &mark)
{
    // Appends instead of assigning, so the final text tells which scripts ran and in what order:
    // "a" and then "b" give "a;b;". The mark lands inside single quotes in the source, so it must
    // not contain one.
    return u"window.bwMarks = (window.bwMarks || '') + '%1;';"_s.arg(mark);
}

} // namespace

// Each test makes a page of its own, so scripts and switches set in one cannot reach the next.
// What is under test is set first, then load() fetches a document from the local server, and the
// result is read through run(), the title, the server's records or the clipboard. The server and
// the client are members because they are shared and must outlive those pages.
class tst_EnginePage final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void documentScripts_data();
    void documentScripts();
    void documentScriptsStayOutOfThePageWorld();
    void contentSwitches_data();
    void contentSwitches();
    void selectAllThenCopy();

private:
    bool load(CEnginePage &page, const QByteArray &path);
    QVariant run(CEnginePage &page, const QString &source);

    RecordingHttpServer m_server;
    OpenPageClient m_client;
};

void tst_EnginePage::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/plain", "<html><body><p>plain words</p></body></html>");
    // Each part leaves its own trace: the image a request at the server, the script a new title.
    m_server.setHtml("/content", "<html><body><img src='/i.gif'>"
                                 "<script>document.title = 'script ran';</script></body></html>");
    RecordingHttpServer::Response gif;
    // Just the signature that opens a GIF file. The tests look at whether the image was requested,
    // not at what it shows.
    gif.content = "GIF89a";
    gif.contentType = "image/gif";
    m_server.setResponse("/i.gif", gif);
}

// True only if documentComplete arrives within 20 seconds and its second argument is true. The spy
// is made before Navigate() so that the signal cannot be missed, however early it comes.
bool tst_EnginePage::load(CEnginePage &page, const QByteArray &path)
{
    QSignalSpy done(&page, &CEnginePage::documentComplete);
    page.Navigate(m_server.url(QString::fromLatin1(path)));
    return done.wait(20000) && done.last().at(1).toBool();
}

// Turns the callback of RunScript() into a return value by waiting up to 10 seconds for it. If no
// answer comes, the result is an invalid QVariant, which reads as an empty string.
QVariant tst_EnginePage::run(CEnginePage &page, const QString &source)
{
    QVariant result;
    bool done = false;
    page.RunScript(source, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    EngineWait::waitUntil([&] { return done; }, 10000);
    return result;
}

void tst_EnginePage::documentScripts_data()
{
    QTest::addColumn<QList<ScriptStep>>("steps");
    QTest::addColumn<QString>("marks"); // what the next document shows

    QTest::newRow("one") << QList<ScriptStep>{{u"a"_s, marking(u"a"_s)}} << u"a;"_s;
    QTest::newRow("two names side by side")
        << QList<ScriptStep>{{u"a"_s, marking(u"a"_s)}, {u"b"_s, marking(u"b"_s)}} << u"a;b;"_s;
    // Both steps use the name "a", so only the second source may run: "a2;" and not "a1;a2;".
    QTest::newRow("replaced under its name")
        << QList<ScriptStep>{{u"a"_s, marking(u"a1"_s)}, {u"a"_s, marking(u"a2"_s)}} << u"a2;"_s;
    // The third step removes "a" after "b" was added, which shows that the other script is left
    // alone.
    QTest::newRow("taken away by an empty source")
        << QList<ScriptStep>{{u"a"_s, marking(u"a"_s)}, {u"b"_s, marking(u"b"_s)}, {u"a"_s, QString()}} << u"b;"_s;
    QTest::newRow("an empty source for no script") << QList<ScriptStep>{{u"a"_s, QString()}} << QString();
}

void tst_EnginePage::documentScripts()
{
    // The alias ScriptStep is needed here: written out, the comma in QPair<QString, QString> would
    // split the macro's arguments.
    QFETCH(QList<ScriptStep>, steps);
    QFETCH(QString, marks);
    CEnginePage page(&m_client);
    for (const ScriptStep &step : steps)
        page.SetDocumentScript(step.first, step.second);
    // The steps are all done before this one load, so the marks come from a single document and
    // show the final set of scripts.
    QVERIFY(load(page, "/plain"));
    // A document without marks gives an empty string instead of undefined. It equals the null
    // QString of the last row, since Qt compares the two as equal.
    QCOMPARE(run(page, u"window.bwMarks || ''"_s).toString(), marks);
}

void tst_EnginePage::documentScriptsStayOutOfThePageWorld()
{
    CEnginePage page(&m_client);
    page.SetDocumentScript(u"ours"_s, u"window.bwOwn = 'set';"_s);
    QVERIFY(load(page, "/plain"));
    // String() makes a missing variable the text "undefined", which cannot be confused with an
    // empty answer. Finding "set" shows that RunScript() works in the same world as the document
    // scripts.
    QCOMPARE(run(page, u"String(window.bwOwn)"_s).toString(), u"set"_s);
    // The page's own scripts see nothing of it.
    QVariant seenByPage;
    bool done = false;
    // Goes past RunScript() to the web page itself in order to name MainWorld, the world where the
    // page's own scripts run.
    page.webPage()->runJavaScript(u"String(window.bwOwn)"_s, QWebEngineScript::MainWorld, [&](const QVariant &v) {
        seenByPage = v;
        done = true;
    });
    QVERIFY(EngineWait::waitUntil([&] { return done; }, 10000));
    QCOMPARE(seenByPage.toString(), u"undefined"_s);
}

void tst_EnginePage::contentSwitches_data()
{
    QTest::addColumn<bool>("scripts");
    QTest::addColumn<bool>("images");
    QTest::addColumn<bool>("plugins");

    QTest::newRow("all on") << true << true << true;
    // Each switch is off alone in one row, so that two of them swapped by mistake would be
    // noticed.
    QTest::newRow("no scripts") << false << true << true;
    QTest::newRow("no images") << true << false << true;
    QTest::newRow("no plug-ins") << true << true << false;
    QTest::newRow("all off") << false << false << false;
}

void tst_EnginePage::contentSwitches()
{
    QFETCH(bool, scripts);
    QFETCH(bool, images);
    QFETCH(bool, plugins);
    // The rows share one server. The image request left by "all on" would otherwise fail the "no
    // images" row.
    m_server.clearRequests();
    CEnginePage page(&m_client);
    const EngineContentSwitches wanted{scripts, images, plugins};
    page.SetContentSwitches(wanted);
    QCOMPARE(page.contentSwitches(), wanted);
    QVERIFY(load(page, "/content"));
    // Compares two truth values: the title must have changed when scripts are on and must not have
    // when they are off.
    QCOMPARE(page.title() == u"script ran"_s, scripts);
    // A page whose images are off does not ask for them.
    if (images)
        BW_TRY_COMPARE(m_server.requestsFor("/i.gif").size(), 1);
    else
        QVERIFY(m_server.requestsFor("/i.gif").isEmpty());
    // Setting the same switches again changes nothing.
    page.SetContentSwitches(wanted);
    QCOMPARE(page.contentSwitches(), wanted);
}

void tst_EnginePage::selectAllThenCopy()
{
    // Declared before the page, which is given its address: locals are destroyed in reverse order,
    // so the view outlives the page.
    CEngineView view;
    CEnginePage page(&m_client, &view);
    view.SetPage(&page);
    view.resize(400, 300);
    view.show();
    QVERIFY(load(page, "/plain"));
    // Text left from before must not be able to satisfy the last comparison.
    QGuiApplication::clipboard()->clear();
    page.TriggerEditAction(EngineEditAction::SelectAll);
    // The selection is made in the renderer process and becomes known here only later. Copy is
    // triggered once it is enabled, as before that there may be nothing to copy.
    BW_TRY_VERIFY(page.IsEditActionEnabled(EngineEditAction::Copy));
    page.TriggerEditAction(EngineEditAction::Copy);
    // The copied text arrives with a delay as well, so the clipboard is polled.
    BW_TRY_COMPARE(QGuiApplication::clipboard()->text().trimmed(), u"plain words"_s);
}

BW_ENGINE_TEST_MAIN(tst_EnginePage)
#include "tst_enginepage.moc"
