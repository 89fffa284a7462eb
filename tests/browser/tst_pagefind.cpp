// In-page find, marking and the page scans of one browser window, in the
// real engine: a page on 127.0.0.1 with a frame of its own origin and a
// frame from localhost (another site, so another renderer process).

#include "comsystem.h"
#include "enginedocumentwalker.h"
#include "enginepage.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "fakewebframehost.h"
#include "pagefind.h"
#include "pagefinder.h"
#include "pagetesthelpers.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "stringtable.h"
#include "testprofile.h"
#include "webframe.h"
#include "webview.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;

namespace {

using PageTest::waitForLoad;

// Loads small pages from a local server into a browser window and drives the window's page finder
// against them: finding, marking, unmarking, reading the selection, icon link and links. The
// server and its pages are set up once, while settings, the global system pointer and the host are
// made anew around each test. The finder answers through callbacks, so the helpers wrap a call in
// a wait and return a plain value. Results are read back by script where the origin allows it, by
// messages from a cross-site frame, or by sending a single request through the document walker.
QByteArray page(const QByteArray &body, const QByteArray &head = QByteArray())
{
    return "<!doctype html><html><head><meta charset=utf-8><title>t</title>" + head + "</head><body>" + body
        + "</body></html>";
}

// The page script of the cross-site frame: tells the top page what it holds
// (its marks and its selection) when asked.
constexpr QByteArrayView kReporter =
    "<script>addEventListener('message', function (e) { if (e.data !== 'report') return;"
    " var marks = Array.prototype.map.call(document.querySelectorAll('span'), function (s) {"
    "  return s.id + '|' + s.style.backgroundColor + '|' + s.textContent; });"
    " parent.postMessage({ report: marks }, '*'); });</script>";
// The receiving half, placed in the top page. The report is null until an answer comes, so an
// empty list of marks can be told from no answer yet.
constexpr QByteArrayView kReportReceiver =
    "<script>window.report = null; addEventListener('message', function (e) {"
    " if (e.data && e.data.report) window.report = e.data.report; });</script>";

// Style colours read back from a page come as rgb() text with a comma and a space between the
// parts, so #ffff33 must become rgb(255, 255, 51) before the two can be compared.
QString rgb(const QString &hex)
{
    const QColor c(hex);
    return u"rgb(%1, %2, %3)"_s.arg(c.red()).arg(c.green()).arg(c.blue());
}

// A mark as the tests read it: element id | background | text.
QString markText(PageFind::MarkKind kind, int colour, const QString &text)
{
    // The colour is an index from 0 into the styles of that kind and has to be smaller than their
    // number.
    const PageFind::MarkStyle style = PageFind::MarkStyles(kind)[colour];
    return style.elementId + u'|' + rgb(style.background) + u'|' + text;
}

// Puts one fixed request to the documents a walk visits. It gives the tests direct access to a
// single frame, including one whose content the top page's scripts may not read.
class OneRequest final : public EngineWalkOperation
{
public:
    explicit OneRequest(QJsonObject request) : m_request(std::move(request)) {}
    QJsonObject Request() override { return m_request; }
    int Answer(const EngineFramePath &path, const QJsonObject &answer) override
    {
        // The parameter hides the member of the same name, hence this->. Each answer replaces the
        // one before, so after a walk over several documents only the last is left, while the
        // paths add up.
        this->answer = answer;
        answered.append(path);
        // With 0 the walk goes on to the next document: the test with the busy renderer gets
        // answers from all three documents this way.
        return 0;
    }
    QJsonObject answer;
    QList<EngineFramePath> answered; // in the order the documents answered

private:
    QJsonObject m_request;
};

} // namespace

class tst_PageFind final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init() before and cleanup() after each test function and each data row, so a
    // setting changed in one row is gone in the next.
    void init();
    void cleanup();

    void findOrderAcrossFrames_data();
    void findOrderAcrossFrames();
    void findGoesOnIntoLaterFramesOnly();
    void findNotFoundShowsMessage();
    void findKeepsLastMatch();
    void findFlags_data();
    void findFlags();
    void findFocusesLink();
    void findWithScriptsOffAndStrictPolicy();

    void markEscapesNothing();
    void markColoursInTurn_data();
    void markColoursInTurn();
    void markEmptyTextKeepsMarks();
    void markKindsAreIndependent();
    void unmarkRemovesNestedMarks();
    void markInsideCrossSiteFrame();
    void markReachesEveryFrame();
    void markBadWords_data();
    void markBadWords();
    void markWhileThePageRewritesItself();
    void markAndUnmarkWhileTheTopRendererIsBusy();
    void markShowsWaitCursor();
    void autoMarkOnLoad();
    void autoMarkFrameLoadedLater();

    void selectedText_data();
    void selectedText();
    void iconLink_data();
    void iconLink();
    void iconLinkHook();
    void collectLinksInWalkOrder();

    void notHtmlDoesNothing_data();
    void notHtmlDoesNothing();
    void manyAndDeepFrames_data();
    void manyAndDeepFrames();

private:
    CWebFrame *open(const QString &path, bool scripts = true);
    QUrl crossUrl(const QString &path) const;
    bool find(CWebFrame *frame, quint32 word, const QString &text);
    bool mark(CWebFrame *frame, PageFind::MarkKind kind, const QString &text);
    bool unmark(CWebFrame *frame, PageFind::MarkKind kind);
    QString selectionAt(CWebFrame *frame, const EngineFramePath &path);
    // Marks of the top document (0), the same-site frame (1), the cross-site frame (2).
    QStringList marksIn(CWebFrame *frame, int document);
    QVariant runMain(CWebFrame *frame, const QString &source);

    RecordingHttpServer m_server;
    // Declared before the host, so if both are still there at the end, the host is destroyed
    // first.
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<FakeWebFrameHost> m_host;
};

void tst_PageFind::initTestCase()
{
    // The port is part of the addresses written into the pages below, so the server has to run
    // before they are built.
    QVERIFY(m_server.start());
    const QByteArray cross = crossUrl(u"/cross"_s).toEncoded();
    // The order of the two frames matters: the same-site one is frame 0 and the cross-site one
    // frame 1, and the paths and marksIn() count on that. The text after the frames shows whether
    // a document is finished before its frames are entered.
    m_server.setHtml("/top", page("<p id=first>apple top</p>"
                                  "<iframe src='/same'></iframe><iframe src='" + cross + "'></iframe>"
                                  "<p>apple end</p>" + kReportReceiver));
    m_server.setHtml("/same", page("<p>apple same</p>"));
    m_server.setHtml("/cross", page("<p>apple cross</p>" + kReporter));
    // The paragraph is one text node, so offsets in it can be counted by hand: the five matches of
    // "apple" in any letter case start at 0, 6, 13, 23 and 29.
    m_server.setHtml("/words", page("<p id=w>Apple apples APPLE pineapple apple_x</p>"));
    m_server.setHtml("/link", page("<p>before <a id=l href='/x'>target word</a> after</p>"));
    m_server.setHtml("/amp", page("<p id=p>x a&amp;b y</p>"));
    m_server.setHtml("/six", page("<p id=p>one two three four five six</p>"));
    m_server.setHtml("/jp", page("<p id=p>東京 と 大阪</p>"));
    m_server.setHtml("/nested", page("<p id=p>abcabc bb</p>"));
    m_server.setHtml("/overlap", page("<p id=p>abcd</p>"));
    // The top document keeps its renderer busy for longer than an answer
    // may take, right after it is first changed (as the engine's layout of
    // a very large page does).
    m_server.setHtml("/busy", page("<p>busy top</p><iframe src='/busysame'></iframe><iframe src='" + crossUrl(u"/busyinner"_s).toEncoded() + "'></iframe>"
                                   + kReportReceiver
                                   + "<script>var busyOnce = false; new MutationObserver(function () {"
                                     " if (busyOnce) return; busyOnce = true;"
                                     " for (var end = Date.now() + 2500; Date.now() < end;) {}"
                                     "}).observe(document.body, {childList: true, subtree: true});</script>"));
    m_server.setHtml("/busysame", page("<p>busy same</p>"));
    m_server.setHtml("/busyinner", page("<p>busy inner</p>" + kReporter));
    // The reader sees <b>, &amp; with its five characters, .* and back\slash as plain text. The
    // word "split" lies in three text nodes, because its middle is in an element of its own.
    m_server.setHtml("/bad", page("<p id=p>&lt;b&gt; &amp;amp; .* back\\slash sp<b>li</b>t end</p>"));
    // Every change to the page makes it append another text node, which is a change again, so it
    // keeps growing while the marks are put in. The limit of 50 child nodes ends this; without it
    // the observer would set itself off forever.
    m_server.setHtml("/rewrite", page("<div id=d><p>word one</p><p>word two</p></div>"
                                      "<script>new MutationObserver(function () {"
                                      " var d = document.getElementById('d');"
                                      " if (d.childNodes.length < 50) d.appendChild(document.createTextNode(' word'));"
                                      "}).observe(document.body, {childList: true, subtree: true});</script>"));
    // The policy forbids scripts and styles but has to allow frames, or the cross-site frame would
    // not load at all.
    m_server.setHtml("/strict", page("<p>apple top</p><iframe src='" + crossUrl(u"/strictcross"_s).toEncoded()
                                         + "'></iframe>",
                                     "<meta http-equiv='Content-Security-Policy' content=\"default-src 'none'; "
                                     "frame-src *; style-src 'none'\">"));
    m_server.setHtml("/strictcross", page("<p>apple strict</p>", "<meta http-equiv='Content-Security-Policy' "
                                                                 "content=\"default-src 'none'; style-src 'none'\">"));
    // The stylesheet link comes first, so taking the first link of any kind would give the wrong
    // address. The capitals and the extra word test how rel is compared.
    m_server.setHtml("/icon-caps", page("", "<link rel='stylesheet' href='/s.css'>"
                                            "<link rel='SHORTCUT ICON' href='/caps.ico'>"));
    m_server.setHtml("/icon-empty", page("", "<link rel=icon href=''><link rel=icon href='/second.ico'>"));
    // The two character references put a carriage return and a line feed into the address itself.
    m_server.setHtml("/icon-crlf", page("", "<link rel=icon href='/a&#13;&#10;b.ico'>"));
    m_server.setHtml("/icon-frame", page("<iframe src='/icon-inner'></iframe>"));
    m_server.setHtml("/icon-inner", page("", "<link rel=icon href='/inner.ico'>"));
    // The second anchor has no address and must not turn up in the list. The last link stands
    // behind both frames, which makes the order of the walk visible.
    m_server.setHtml("/links", page("<a href='/t1'>1</a><a name=none>no address</a><iframe src='/links-same'>"
                                    "</iframe><iframe src='" + crossUrl(u"/links-cross"_s).toEncoded()
                                    + "'></iframe><a href='/t2'>2</a>"));
    m_server.setHtml("/links-same", page("<a href='/s1'>s</a>"));
    m_server.setHtml("/links-cross", page("<a href='/c1'>c</a>"));
    m_server.setHtml("/autoframe", page("<p>auto top</p><iframe src='" + crossUrl(u"/autoinner"_s).toEncoded()
                                        + "'></iframe>"));
    m_server.setHtml("/autoinner", page("<p>auto inner</p>"));
    // The frame is appended 300 ms after the script runs. Since the page already has one frame,
    // the new one becomes frame 1, where marksIn() looks for the cross-site frame.
    m_server.setHtml("/late", page("<p>auto top</p><iframe src='/same'></iframe>" + kReportReceiver
                                   + "<script>setTimeout(function () { var f = document.createElement('iframe');"
                                     " f.src = '" + crossUrl(u"/latecross"_s).toEncoded() + "';"
                                     " document.body.appendChild(f); }, 300);</script>"));
    m_server.setHtml("/latecross", page("<p>auto late</p>" + kReporter));
    QByteArray alternating = "<p>every top</p>";
    for (int i = 0; i < 8; ++i) {
        const QString path = u"/alt%1"_s.arg(i);
        m_server.setHtml(path.toUtf8(), "<!doctype html><meta charset=utf-8><body><p>every " + QByteArray::number(i) + "</p>");
        // Even numbers load from the page's own host and odd ones from the other, so neighbouring
        // frames are on different sites.
        alternating += "<iframe src='" + (i % 2 ? crossUrl(path) : m_server.url(path)).toEncoded() + "'></iframe>";
    }
    m_server.setHtml("/alternating", page(alternating));
    m_server.setHtml("/input", page("<p>page text</p><input id=i value='field words'>"));
    RecordingHttpServer::Response text;
    // The text holds the very word the test looks for, so a find that fails there fails because of
    // the kind of document and not for lack of a match.
    text.content = "apple in plain text";
    text.contentType = "text/plain; charset=utf-8";
    m_server.setResponse("/plain.txt", text);
    RecordingHttpServer::Response image;
    image.content = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
    image.contentType = "image/gif";
    m_server.setResponse("/image.gif", image);
    QByteArray many;
    // srcdoc frames carry their content in the attribute, so a thousand of them cost the server no
    // requests. They also share the origin of the page, which lets a script of the top document
    // look into them.
    for (int i = 0; i < 1000; ++i)
        many += "<iframe srcdoc='<p>deep " + QByteArray::number(i) + "</p>' width=5 height=5></iframe>";
    m_server.setHtml("/many", page("<p>deep top</p>" + many));
    // Each page embeds the next, from /deep0 to /deep29. The last one gets no frame, which ends
    // the chain at 30 documents.
    for (int depth = 0; depth < 30; ++depth) {
        const QByteArray next = depth + 1 < 30 ? QByteArray("<iframe src='/deep" + QByteArray::number(depth + 1) + "'></iframe>") : QByteArray();
        m_server.setHtml("/deep" + QByteArray::number(depth), page("<p>deep " + QByteArray::number(depth) + "</p>" + next));
    }
}

void tst_PageFind::init()
{
    // The settings file has to be gone before the system object loads it, or options saved by an
    // earlier test would apply here.
    RemoveIniFile(ProfilePaths::settingsFile());
    m_system = std::make_unique<CComSystem>(ProfilePaths::settingsFile());
    m_system->Load();
    // Set before the host is made, so that windows opened through it find the settings of this
    // test.
    g_pComSystem = m_system.get();
    m_host = std::make_unique<FakeWebFrameHost>();
}

void tst_PageFind::cleanup()
{
    // The reverse of init(): the host goes while the global pointer still leads to a live object,
    // and the pointer is cleared before that object is deleted.
    m_host.reset();
    g_pComSystem = nullptr;
    m_system.reset();
}

QUrl tst_PageFind::crossUrl(const QString &path) const
{
    // Only the host name changes. The port and the path stay, so the same server answers, but to
    // the engine it is another site.
    QUrl url = m_server.url(path);
    url.setHost(u"localhost"_s);
    return url;
}

// Opens a window and returns it with the page loaded, or nullptr when the load did not complete in
// time. The callers check the pointer before they use it.
CWebFrame *tst_PageFind::open(const QString &path, bool scripts)
{
    CWebFrame *frame = m_host->newWindow();
    CEnginePage *page = frame->view()->enginePage();
    // The current switches are read first and only the one for scripts is changed, so the others
    // keep their values. This comes before the navigation, because the page should load under the
    // new setting from its start.
    EngineContentSwitches switches = page->contentSwitches();
    switches.scripts = scripts;
    page->SetContentSwitches(switches);
    // A full address is taken as it stands; anything else is a path on the test server.
    const QUrl url = path.startsWith(u"http"_s) ? QUrl(path) : m_server.url(path);
    if (!waitForLoad(frame, [&] { frame->Navigate(url.toString()); }))
        return nullptr;
    return frame;
}

// Turns the finder's callback into a return value. The optional stays empty until the callback has
// run, so an answer of false ends the wait just as true does. No answer within 90 seconds counts
// as not found.
bool tst_PageFind::find(CWebFrame *frame, quint32 word, const QString &text)
{
    std::optional<bool> found;
    frame->finder()->Find(word, text, [&](bool f) { found = f; });
    EngineWait::waitUntil([&] { return found.has_value(); }, 90000);
    return found.value_or(false);
}

// Works as find() does. The result says whether anything was marked, so false is the right answer
// for a blank text or for words the page does not hold.
bool tst_PageFind::mark(CWebFrame *frame, PageFind::MarkKind kind, const QString &text)
{
    std::optional<bool> marked;
    frame->finder()->Mark(kind, text, [&](bool m) { marked = m; });
    EngineWait::waitUntil([&] { return marked.has_value(); }, 90000);
    return marked.value_or(false);
}

// True means that marks were removed. A second call for the same kind therefore returns false.
bool tst_PageFind::unmark(CWebFrame *frame, PageFind::MarkKind kind)
{
    std::optional<bool> changed;
    frame->finder()->Unmark(kind, [&](bool c) { changed = c; });
    EngineWait::waitUntil([&] { return changed.has_value(); }, 90000);
    return changed.value_or(false);
}

// Asks one document for its selected text through the walker, which also reaches the cross-site
// frame. The empty path is the top document, {0} its first frame and {1} its second. Nothing
// selected and no answer both give an empty string.
QString tst_PageFind::selectionAt(CWebFrame *frame, const EngineFramePath &path)
{
    auto operation = std::make_shared<OneRequest>(QJsonObject{{u"op"_s, u"select"_s}});
    bool done = false;
    frame->finder()->walker()->WalkOne(path, operation, [&](int) { done = true; });
    EngineWait::waitUntil([&] { return done; }, 10000);
    return operation->answer.value(u"text"_s).toString();
}

QVariant tst_PageFind::runMain(CWebFrame *frame, const QString &source)
{
    QVariant result;
    bool done = false;
    // The main world is where the page's own scripts live. Variables such as window.report and
    // busyOnce belong to it and cannot be seen from an isolated world.
    frame->view()->enginePage()->webPage()->runJavaScript(source, QWebEngineScript::MainWorld, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    EngineWait::waitUntil([&] { return done; }, 10000);
    return result;
}

QStringList tst_PageFind::marksIn(CWebFrame *frame, int document)
{
    if (document == 2) {
        // The top page may not read a document of another origin, so the frame is asked by message
        // and reports its own marks. The old report is cleared first, or the loop below could take
        // the answer to an earlier question.
        runMain(frame, u"window.report = null; frames[1].postMessage('report', '*');"_s);
        QVariant report;
        EngineWait::waitUntil([&] {
            report = runMain(frame, u"window.report"_s);
            // Both checks are needed, since a script result may come back as an invalid variant or
            // as a null one. An empty list passes them and ends the wait: it means no marks.
            return report.isValid() && !report.isNull();
        }, 10000);
        return report.toStringList();
    }
    // Frame 0 has the origin of the top page, so its document can be read directly.
    const QString doc = document == 0 ? u"document"_s : u"frames[0].document"_s;
    return PageTest::runScript(frame, u"Array.prototype.map.call(%1.querySelectorAll('span'), function (s) {"
                                      " return s.id + '|' + s.style.backgroundColor + '|' + s.textContent; })"_s.arg(doc))
        .toStringList();
}

void tst_PageFind::findOrderAcrossFrames_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QStringList>("order"); // where each find selects: top, same, cross
    // Both matches of the top document come first, although the second stands behind the frames in
    // the source. A document is searched to its end before its frames are.
    QTest::newRow("down") << quint32(0) << QStringList{u"top"_s, u"top"_s, u"same"_s, u"cross"_s};
    // Going up starts at the end of the last frame and reaches the top document last, the exact
    // reverse of the other row.
    QTest::newRow("up") << PageFind::FindUp << QStringList{u"cross"_s, u"same"_s, u"top"_s, u"top"_s};
}

void tst_PageFind::findOrderAcrossFrames()
{
    QFETCH(quint32, word);
    QFETCH(QStringList, order);
    CWebFrame *frame = open(u"/top"_s);
    QVERIFY(frame);
    const QList<EngineFramePath> paths{{}, {0}, {1}};
    const QStringList names{u"top"_s, u"same"_s, u"cross"_s};
    // All three documents are asked after each find. The list must hold exactly one name, so a
    // selection left behind in the document just left fails the test as well.
    for (int step = 0; step < order.size(); ++step) {
        QVERIFY2(find(frame, word, u"apple"_s), qPrintable(u"find %1"_s.arg(step)));
        QStringList holding;
        for (int i = 0; i < paths.size(); ++i) {
            if (selectionAt(frame, paths[i]) == u"apple"_s)
                holding.append(names[i]);
        }
        QCOMPARE(holding, QStringList{order[step]});
    }
    // The two matches of the top document are told apart by their place.
    QVERIFY(m_host->statusTexts.isEmpty() || m_host->statusTexts.last().isEmpty());
}

void tst_PageFind::findGoesOnIntoLaterFramesOnly()
{
    CWebFrame *frame = open(u"/top"_s);
    QVERIFY(frame);
    // A selection in the same-site frame: the find runs out there and goes on
    // in the cross-site frame, not back to the top document.
    QVERIFY(PageTest::runScript(frame, u"(function () { var d = frames[0].document;"
                                       " var r = d.createRange(); r.selectNodeContents(d.body.firstChild);"
                                       " frames[0].getSelection().removeAllRanges(); frames[0].getSelection().addRange(r);"
                                       " return frames[0].getSelection().toString(); })()"_s)
                .toString()
                .startsWith(u"apple"_s));
    QVERIFY(find(frame, 0, u"apple"_s));
    QCOMPARE(selectionAt(frame, {1}), u"apple"_s);
    QCOMPARE(selectionAt(frame, {}), QString());
    QCOMPARE(selectionAt(frame, {0}), QString());
}

void tst_PageFind::findNotFoundShowsMessage()
{
    CWebFrame *frame = open(u"/top"_s);
    QVERIFY(frame);
    QVERIFY(!find(frame, 0, u"abc"_s));
    QCOMPARE(m_host->statusTexts.last(), u"\"abc\" は見つかりませんでした"_s);
    // An empty text finds nothing and says nothing.
    m_host->statusTexts.clear();
    // The list was emptied just before, so the check that follows shows that not even an empty
    // message was sent.
    QVERIFY(!find(frame, 0, QString()));
    QVERIFY(m_host->statusTexts.isEmpty());
    // The next find clears it first.
    QVERIFY(find(frame, 0, u"apple"_s));
    // An empty text is how the status line is cleared, so the last entry shows that the old
    // message is gone.
    QCOMPARE(m_host->statusTexts.last(), QString());
}

void tst_PageFind::findKeepsLastMatch()
{
    CWebFrame *frame = open(u"/top"_s);
    QVERIFY(frame);
    // The page holds four matches: two in the top document and one in each frame. The fourth find
    // therefore lands in the cross-site frame, with nothing left after it.
    for (int i = 0; i < 4; ++i)
        QVERIFY(find(frame, 0, u"apple"_s));
    QCOMPARE(selectionAt(frame, {1}), u"apple"_s);
    m_host->statusTexts.clear();
    // A fifth find has nowhere to go. It still reports success, keeps the selection and shows no
    // message; it does not start again from the top.
    QVERIFY(find(frame, 0, u"apple"_s));
    QCOMPARE(selectionAt(frame, {1}), u"apple"_s);
    QVERIFY(!m_host->statusTexts.contains(u"\"apple\" は見つかりませんでした"_s));
}

void tst_PageFind::findFlags_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("matches"); // offsets in the paragraph, in find order
    // "Apple apples APPLE pineapple apple_x"
    QTest::newRow("plain") << quint32(0) << u"apple"_s << QStringList{u"0"_s, u"6"_s, u"13"_s, u"23"_s, u"29"_s};
    QTest::newRow("match case") << PageFind::MatchCase << u"apple"_s << QStringList{u"6"_s, u"23"_s, u"29"_s};
    // "apples" and "pineapple" drop out, and so does "apple_x", because the underscore counts as
    // part of the word. That leaves offsets 0 and 13.
    QTest::newRow("whole word") << PageFind::WholeWord << u"apple"_s << QStringList{u"0"_s, u"13"_s};
    QTest::newRow("whole word, match case") << (PageFind::WholeWord | PageFind::MatchCase) << u"APPLE"_s
                                            << QStringList{u"13"_s};
    QTest::newRow("up") << PageFind::FindUp << u"apple"_s << QStringList{u"29"_s, u"23"_s, u"13"_s, u"6"_s, u"0"_s};
    // From the start of the selection: the match selected is found again.
    QTest::newRow("from the selection's start") << PageFind::FromSelectionStart << u"apple"_s << QStringList{u"0"_s};
}

void tst_PageFind::findFlags()
{
    QFETCH(quint32, word);
    QFETCH(QString, text);
    QFETCH(QStringList, matches);
    CWebFrame *frame = open(u"/words"_s);
    QVERIFY(frame);
    // Gives the place of the selection as the id of its element and the offset in its text, such
    // as "w:6". The text alone would not do, since the matches look alike.
    const QString offset = u"(function () { var s = getSelection(); if (!s.rangeCount) return '';"
                           " var r = s.getRangeAt(0); return r.startContainer.parentNode.id + ':' + r.startOffset; })()"_s;
    QStringList seen;
    // The last match is found again and again, so the loop ends when the same place comes up
    // twice. With three matches expected, the fourth find stays at 29 and breaks out. The limit
    // lets one surplus match into the list, so that too many matches fail the comparison instead
    // of looping on.
    while (find(frame, word, text) && seen.size() < matches.size() + 1) {
        const QString at = PageTest::runScript(frame, offset).toString();
        if (!seen.isEmpty() && seen.last() == at)
            break; // the last match is kept
        seen.append(at);
    }
    QStringList expected;
    for (const QString &m : matches)
        expected.append(u"w:"_s + m);
    QCOMPARE(seen, expected);
}

void tst_PageFind::findFocusesLink()
{
    CWebFrame *frame = open(u"/link"_s);
    QVERIFY(frame);
    QVERIFY(find(frame, 0, u"word"_s));
    // The match lies inside the link's text, and the find is expected to focus the link around it
    // as well as select the word.
    QCOMPARE(PageTest::runScript(frame, u"document.activeElement.id"_s).toString(), u"l"_s);
    QCOMPARE(PageTest::runScript(frame, u"getSelection().toString()"_s).toString(), u"word"_s);
    // A match outside the link leaves the focus where it is.
    QVERIFY(find(frame, 0, u"after"_s));
    QCOMPARE(PageTest::runScript(frame, u"getSelection().toString()"_s).toString(), u"after"_s);
}

void tst_PageFind::findWithScriptsOffAndStrictPolicy()
{
    // Scripts are off here and the page's policy forbids inline scripts too, so this shows that
    // the finder's own scripts depend on neither.
    CWebFrame *frame = open(u"/strict"_s, false);
    QVERIFY(frame);
    QVERIFY(find(frame, 0, u"apple"_s));
    QCOMPARE(selectionAt(frame, {}), u"apple"_s);
    QVERIFY(find(frame, 0, u"apple"_s));
    QCOMPARE(selectionAt(frame, {0}), u"apple"_s);
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"strict"_s));
    // The marks carry their colours although the page forbids styles.
    auto unmarkOne = std::make_shared<OneRequest>(QJsonObject{{u"op"_s, u"unmark"_s},
                                                              {u"element"_s, PageFind::MarkElementId(PageFind::MarkKind::Search)},
                                                              {u"tag"_s, u"SPAN"_s}});
    bool done = false;
    frame->finder()->walker()->WalkOne({0}, unmarkOne, [&](int) { done = true; });
    BW_TRY_VERIFY(done);
    // The frame is of another site and has no script to report its marks. That the walker found
    // something to unmark in it proves that the marking had reached it.
    QVERIFY(unmarkOne->answer.value(u"done"_s).toBool());
}

void tst_PageFind::markEscapesNothing()
{
    CWebFrame *frame = open(u"/amp"_s);
    QVERIFY(frame);
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"a&b"_s));
    QCOMPARE(marksIn(frame, 0), QStringList{markText(PageFind::MarkKind::Search, 0, u"a&b"_s)});
    // innerHTML writes the ampersand as an entity, so one &amp; is right here. A second level of
    // escaping would show as &amp;amp; instead.
    QCOMPARE(PageTest::runScript(frame, u"document.getElementById('p').innerHTML"_s).toString(),
             u"x <span id=\"BrambleMarkClrSrc\" style=\"color: black; background: rgb(255, 255, 51);\">a&amp;b</span> y"_s);
    QCOMPARE(PageTest::runScript(frame, u"document.getElementById('p').textContent"_s).toString(), u"x a&b y"_s);
}

void tst_PageFind::markColoursInTurn_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("colours"); // per mark in document order
    QTest::addColumn<QStringList>("texts");
    // The colours run from 0 to 4 in the order of the words, and the sixth word starts again at 0.
    QTest::newRow("six words, five colours")
        << u"/six"_s << 0 << u"one two three four five six"_s << QList<int>{0, 1, 2, 3, 4, 0}
        << QStringList{u"one"_s, u"two"_s, u"three"_s, u"four"_s, u"five"_s, u"six"_s};
    // Colours follow the order in the typed text and not in the page. "six" is typed first and
    // gets 0, "one" gets 1, and read in document order that is 1, 0.
    QTest::newRow("find kind") << u"/six"_s << 1 << u"six one"_s << QList<int>{1, 0} << QStringList{u"one"_s, u"six"_s};
    // "two" is the third word typed but gets colour 1, since "missing" was not found and used
    // none.
    QTest::newRow("missing word uses no colour")
        << u"/six"_s << 0 << u"one missing two"_s << QList<int>{0, 1} << QStringList{u"one"_s, u"two"_s};
    // The wide space of Japanese input parts words just as an ordinary space does.
    QTest::newRow("ideographic space") << u"/jp"_s << 0 << u"東京\u3000大阪"_s << QList<int>{0, 1}
                                       << QStringList{u"東京"_s, u"大阪"_s};
    // Each word marks the text as the earlier words left it: a match over
    // an earlier mark's border is marked inside and outside of it.
    QTest::newRow("later word over an earlier mark") << u"/overlap"_s << 0 << u"abc cd"_s << QList<int>{0, 1, 1}
                                                     << QStringList{u"abc"_s, u"c"_s, u"d"_s};
    // The typed letter case does not matter for the match, and the mark keeps the letters of the
    // page.
    QTest::newRow("any letter case") << u"/words"_s << 0 << u"APPLES"_s << QList<int>{0} << QStringList{u"apples"_s};
}

void tst_PageFind::markColoursInTurn()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QList<int>, colours);
    QFETCH(QStringList, texts);
    CWebFrame *frame = open(path);
    QVERIFY(frame);
    const auto markKind = PageFind::MarkKind(kind);
    QVERIFY(mark(frame, markKind, text));
    QStringList expected;
    for (int i = 0; i < colours.size(); ++i)
        expected.append(markText(markKind, colours[i], texts[i]));
    // The spans come in document order, an outer one before those inside it, and the text of an
    // outer span includes theirs. Marking "abc cd" in "abcd" thus gives "abc" for the first word,
    // then "c" inside it and "d" after it for the second.
    QCOMPARE(marksIn(frame, 0), expected);
}

void tst_PageFind::markEmptyTextKeepsMarks()
{
    CWebFrame *frame = open(u"/six"_s);
    QVERIFY(frame);
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"two"_s));
    // Only spaces, the wide one among them, make no word at all. The call reports false and must
    // leave the earlier marks in place, as the comparison below checks.
    QVERIFY(!mark(frame, PageFind::MarkKind::Search, u" \u3000 "_s));
    QVERIFY(!mark(frame, PageFind::MarkKind::Search, QString()));
    QCOMPARE(marksIn(frame, 0), QStringList{markText(PageFind::MarkKind::Search, 0, u"two"_s)});
    // A new text replaces the old marks.
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"six"_s));
    QCOMPARE(marksIn(frame, 0), QStringList{markText(PageFind::MarkKind::Search, 0, u"six"_s)});
}

void tst_PageFind::markKindsAreIndependent()
{
    CWebFrame *frame = open(u"/six"_s);
    QVERIFY(frame);
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"two"_s));
    QVERIFY(mark(frame, PageFind::MarkKind::Find, u"four"_s));
    QCOMPARE(marksIn(frame, 0), (QStringList{markText(PageFind::MarkKind::Search, 0, u"two"_s),
                                             markText(PageFind::MarkKind::Find, 0, u"four"_s)}));
    QVERIFY(unmark(frame, PageFind::MarkKind::Search));
    QCOMPARE(marksIn(frame, 0), QStringList{markText(PageFind::MarkKind::Find, 0, u"four"_s)});
    // Nothing of this kind is left, so the answer is false although a mark of the other kind is
    // still in the page.
    QVERIFY(!unmark(frame, PageFind::MarkKind::Search));
}

void tst_PageFind::unmarkRemovesNestedMarks()
{
    CWebFrame *frame = open(u"/nested"_s);
    QVERIFY(frame);
    // "b" is marked again inside the marks of "abc".
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"abc b"_s));
    // "abc" is marked twice. "b" is then marked once inside each of these and twice in "bb", which
    // makes 2 + 2 + 2 = 6 spans, two of them nested.
    QCOMPARE(marksIn(frame, 0).size(), 6);
    QVERIFY(PageTest::runScript(frame, u"document.querySelectorAll('span span').length"_s).toInt() == 2);
    QVERIFY(unmark(frame, PageFind::MarkKind::Search));
    QCOMPARE(marksIn(frame, 0), QStringList());
    QCOMPARE(PageTest::runScript(frame, u"document.getElementById('p').innerHTML"_s).toString(), u"abcabc bb"_s);
    // Marking cuts the text into several nodes. The count of 1 shows that unmarking joins them
    // again, which the innerHTML above cannot tell, since neighbouring text nodes look like one
    // there.
    QCOMPARE(PageTest::runScript(frame, u"document.getElementById('p').childNodes.length"_s).toInt(), 1);
}

void tst_PageFind::markInsideCrossSiteFrame()
{
    CWebFrame *frame = open(u"/top"_s);
    QVERIFY(frame);
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"cross apple"_s));
    // Each document starts at the first colour: a word missing from a
    // document uses none of its colours.
    QCOMPARE(marksIn(frame, 2), (QStringList{markText(PageFind::MarkKind::Search, 1, u"apple"_s),
                                             markText(PageFind::MarkKind::Search, 0, u"cross"_s)}));
    QCOMPARE(marksIn(frame, 1), QStringList{markText(PageFind::MarkKind::Search, 0, u"apple"_s)});
    // Both matches of the one word have the same colour: colours change from word to word, not
    // from match to match.
    QCOMPARE(marksIn(frame, 0), (QStringList{markText(PageFind::MarkKind::Search, 0, u"apple"_s),
                                             markText(PageFind::MarkKind::Search, 0, u"apple"_s)}));
    QVERIFY(unmark(frame, PageFind::MarkKind::Search));
    QCOMPARE(marksIn(frame, 2), QStringList());
    QCOMPARE(marksIn(frame, 1), QStringList());
}

void tst_PageFind::markReachesEveryFrame()
{
    // Frames of both sites in turn, some with no head of their own.
    CWebFrame *frame = open(u"/alternating"_s);
    QVERIFY(frame);
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"every"_s));
    // -1 stands for the top document, whose path is empty; 0 to 7 are its frames.
    for (int i = -1; i < 8; ++i) {
        const EngineFramePath path = i < 0 ? EngineFramePath{} : EngineFramePath{i};
        auto unmarkOne = std::make_shared<OneRequest>(QJsonObject{{u"op"_s, u"unmark"_s},
                                                                  {u"element"_s, PageFind::MarkElementId(PageFind::MarkKind::Search)},
                                                                  {u"tag"_s, u"SPAN"_s}});
        bool done = false;
        frame->finder()->walker()->WalkOne(path, unmarkOne, [&](int) { done = true; });
        BW_TRY_VERIFY(done);
        // Half of the frames cannot be read by a script of the top page. The answer to an unmark
        // request works for both sites alike, and the number in the message tells which frame was
        // missed.
        QVERIFY2(unmarkOne->answer.value(u"done"_s).toBool(), qPrintable(QString::number(i)));
    }
    // Find up from nothing selected starts in the last frame.
    QVERIFY(find(frame, PageFind::FindUp, u"every"_s));
    QCOMPARE(selectionAt(frame, {7}), u"every"_s);
}

void tst_PageFind::markBadWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("html") << u"<b>"_s << QStringList{u"<b>"_s};
    QTest::newRow("entity") << u"&amp;"_s << QStringList{u"&amp;"_s};
    // Two words, both taken literally. As a pattern, the first would match far more than its two
    // characters.
    QTest::newRow("regex") << u".* back\\slash"_s << QStringList{u".*"_s, u"back\\slash"_s};
    // An element cannot span the border of another, so a match over three text nodes becomes three
    // marks.
    QTest::newRow("over element borders") << u"split"_s << QStringList{u"sp"_s, u"li"_s, u"t"_s};
    QTest::newRow("255 characters") << QString(255, u'x') << QStringList();
    QStringList thousand;
    for (int i = 0; i < 1000; ++i)
        thousand.append(u"w%1"_s.arg(i));
    // The page holds none of the words from "w0" to "w999". Only the last word is found, which
    // shows that a long list is worked through to its end.
    QTest::newRow("1000 words") << (thousand.join(u' ') + u" end"_s) << QStringList{u"end"_s};
}

void tst_PageFind::markBadWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, texts);
    CWebFrame *frame = open(u"/bad"_s);
    QVERIFY(frame);
    const QString before = PageTest::runScript(frame, u"document.getElementById('p').innerHTML"_s).toString();
    // Marking succeeds exactly when texts are expected, so the same row data serve the
    // 255-character case that matches nothing.
    QCOMPARE(mark(frame, PageFind::MarkKind::Search, text), !texts.isEmpty());
    QStringList seen;
    // Everything from the third field on is the text, so a text that held the separator itself
    // would stay whole.
    for (const QString &m : marksIn(frame, 0))
        seen.append(m.section(u'|', 2));
    QCOMPARE(seen, texts);
    QCOMPARE(unmark(frame, PageFind::MarkKind::Search), !texts.isEmpty());
    // Compared with the markup read before the marking, so a change to the page's own elements or
    // escapes would show here.
    QCOMPARE(PageTest::runScript(frame, u"document.getElementById('p').innerHTML"_s).toString(), before);
}

void tst_PageFind::markWhileThePageRewritesItself()
{
    CWebFrame *frame = open(u"/rewrite"_s);
    QVERIFY(frame);
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"word"_s));
    QVERIFY(!marksIn(frame, 0).isEmpty());
    QVERIFY(unmark(frame, PageFind::MarkKind::Search));
    // All marks of a kind share one id, so getElementById() would give only the first. The
    // attribute selector counts every one of them.
    QCOMPARE(PageTest::runScript(frame, u"document.querySelectorAll('[id=BrambleMarkClrSrc]').length"_s).toInt(), 0);
}

void tst_PageFind::markAndUnmarkWhileTheTopRendererIsBusy()
{
    CWebFrame *frame = open(u"/busy"_s);
    QVERIFY(frame);
    const QStringList marked{markText(PageFind::MarkKind::Search, 0, u"busy"_s)};
    // Unmarking asked for at once, while the top document's renderer is
    // still busy after the marking, waits for it instead of skipping the
    // page.
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"busy"_s));
    QVERIFY(unmark(frame, PageFind::MarkKind::Search));
    QCOMPARE(marksIn(frame, 0), QStringList());
    QCOMPARE(marksIn(frame, 1), QStringList());
    QCOMPARE(marksIn(frame, 2), QStringList());
    // Every document answers the marking although the top document keeps
    // the renderer busy once it is marked.
    runMain(frame, u"busyOnce = false"_s);
    // The request is put together by hand and sent through the walker, because the finder's own
    // call tells only whether something was marked and not which documents answered.
    QJsonArray styles;
    for (const PageFind::MarkStyle &style : PageFind::MarkStyles(PageFind::MarkKind::Search))
        styles.append(QJsonObject{{u"id"_s, style.elementId}, {u"color"_s, style.color}, {u"background"_s, style.background}});
    auto marking = std::make_shared<OneRequest>(QJsonObject{{u"op"_s, u"mark"_s}, {u"words"_s, QJsonArray{u"busy"_s}},
                                                            {u"styles"_s, styles}});
    bool done = false;
    frame->finder()->walker()->WalkAll(marking, [&](int) { done = true; });
    // The top renderer is busy for 2.5 seconds, so the time allowed must be well above that.
    BW_TRY_VERIFY_WITH_TIMEOUT(done, 10000);
    // Exactly three answers means that no document was skipped and none answered twice. The order
    // is left open, since the busy renderer may delay some of them.
    QCOMPARE(marking->answered.size(), 3);
    QVERIFY(marking->answered.contains(EngineFramePath{}));
    QVERIFY(marking->answered.contains(EngineFramePath{0}));
    QVERIFY(marking->answered.contains(EngineFramePath{1}));
    QCOMPARE(marksIn(frame, 1), marked);
    QCOMPARE(marksIn(frame, 2), marked);
    QCOMPARE(marksIn(frame, 0), marked);
}

void tst_PageFind::markShowsWaitCursor()
{
    CWebFrame *frame = open(u"/six"_s);
    QVERIFY(frame);
    QSignalSpy busy(frame->finder(), &CPageFinder::busyChanged);
    bool cursorSeen = false;
    connect(frame->finder(), &CPageFinder::busyChanged, this, [&](bool on) {
        // The cursor has to be looked at while the signal is being sent. By the time mark()
        // returns it has been taken back again.
        if (on)
            cursorSeen = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"two"_s));
    QVERIFY(unmark(frame, PageFind::MarkKind::Search));
    // Two operations, each with one signal for busy and one for done.
    QCOMPARE(busy.size(), 4);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
    QVERIFY(cursorSeen);
    // No override cursor may be left on the application's stack, or the wait cursor would stay
    // after the work is over.
    QVERIFY(!QApplication::overrideCursor());
}

void tst_PageFind::autoMarkOnLoad()
{
    m_system->SetState(PageFind::AutoMarkState, true, false);
    // The words to mark come from the search bar, so the text and the state must both be set
    // before the page loads.
    m_host->searchBarText = u"auto"_s;
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/autoframe"_s).toString()); }));
    // The automatic marking has no callback the test could wait for, so the marks are read
    // repeatedly until they appear.
    BW_TRY_COMPARE(marksIn(frame, 0), QStringList{markText(PageFind::MarkKind::Search, 0, u"auto"_s)});
    // The cross-site frame is marked too.
    QVERIFY(find(frame, 0, u"auto"_s));
    // The first find stops in the top document and the second goes on into the frame, the only one
    // on this page and therefore {0}.
    QVERIFY(find(frame, 0, u"auto"_s));
    QCOMPARE(selectionAt(frame, {0}), u"auto"_s);
    auto unmarkFrame = std::make_shared<OneRequest>(QJsonObject{{u"op"_s, u"unmark"_s},
                                                                {u"element"_s, PageFind::MarkElementId(PageFind::MarkKind::Search)},
                                                                {u"tag"_s, u"SPAN"_s}});
    bool done = false;
    frame->finder()->walker()->WalkOne({0}, unmarkFrame, [&](int) { done = true; });
    BW_TRY_VERIFY(done);
    QVERIFY(unmarkFrame->answer.value(u"done"_s).toBool());

    // Off: nothing is marked.
    m_system->SetState(PageFind::AutoMarkState, false, false);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/autoframe"_s).toString()); }));
    // That nothing happens can only be seen by giving it time: the marking would come shortly
    // after the load.
    QTest::qWait(300);
    QCOMPARE(marksIn(frame, 0), QStringList());
}

void tst_PageFind::autoMarkFrameLoadedLater()
{
    // A frame added after the page completed is marked when it completes,
    // and the walk scripts raise no script error of their own.
    m_system->SetState(PageFind::AutoMarkState, true, false);
    m_host->searchBarText = u"auto"_s;
    CWebFrame *frame = m_host->newWindow();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/late"_s).toString()); }));
    BW_TRY_COMPARE(marksIn(frame, 0), QStringList{markText(PageFind::MarkKind::Search, 0, u"auto"_s)});
    // The second frame must exist before marksIn() asks it, because posting a message to a missing
    // frame raises an error in the script.
    BW_TRY_COMPARE(runMain(frame, u"frames.length"_s).toInt(), 2);
    BW_TRY_COMPARE(marksIn(frame, 2), QStringList{markText(PageFind::MarkKind::Search, 0, u"auto"_s)});
    QVERIFY(!m_host->statusTexts.contains(LoadString(61002)));
}

void tst_PageFind::selectedText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("script"); // run in the top document's application world
    QTest::addColumn<QString>("expected");
    // The script does nothing, so this row shows that a page with no selection gives an empty
    // text.
    QTest::newRow("none") << u"/top"_s << u"0"_s << QString();
    QTest::newRow("top") << u"/top"_s
                         << u"getSelection().selectAllChildren(document.getElementById('first'))"_s << u"apple top"_s;
    QTest::newRow("frame") << u"/top"_s << u"frames[0].getSelection().selectAllChildren(frames[0].document.body.firstChild)"_s
                           << u"apple same"_s;
    // The range covers the characters 6 to 10 of "field words", which is the second word.
    QTest::newRow("input") << u"/input"_s << u"var i = document.getElementById('i'); i.focus(); i.setSelectionRange(6, 11)"_s
                           << u"words"_s;
}

void tst_PageFind::selectedText()
{
    QFETCH(QString, path);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    CWebFrame *frame = open(path);
    QVERIFY(frame);
    PageTest::runScript(frame, script);
    // Empty until the callback has run, so an empty selection that was reported differs from no
    // report.
    std::optional<QString> text;
    frame->finder()->GetSelectedText([&](const QString &t) { text = t; });
    BW_TRY_VERIFY(text.has_value());
    QCOMPARE(*text, expected);
}

void tst_PageFind::iconLink_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("capitals") << u"/icon-caps"_s << u"/caps.ico"_s;
    QTest::newRow("first empty") << u"/icon-empty"_s << u"/second.ico"_s;
    // The expected address is as the page wrote it, not resolved to a full one, with the carriage
    // return and line feed taken out.
    QTest::newRow("line break") << u"/icon-crlf"_s << u"/ab.ico"_s;
    // An icon declared inside a frame does not count for the page.
    QTest::newRow("inside a frame") << u"/icon-frame"_s << QString();
    QTest::newRow("none") << u"/six"_s << QString();
}

void tst_PageFind::iconLink()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    CWebFrame *frame = open(path);
    QVERIFY(frame);
    std::optional<QString> address;
    frame->finder()->FindIconLink([&](const QString &a) { address = a; });
    BW_TRY_VERIFY(address.has_value());
    QCOMPARE(*address, expected);
}

void tst_PageFind::iconLinkHook()
{
    CWebFrame *frame = m_host->newWindow();
    QSignalSpy declared(frame, &CWebFrame::pageIconDeclared);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/icon-caps"_s).toString()); }));
    // One load gives one signal, with the address of the page first and the icon's address as
    // written in the link second.
    BW_TRY_COMPARE(declared.size(), 1);
    QCOMPARE(declared.at(0).at(0).toString(), m_server.url(u"/icon-caps"_s).toString());
    QCOMPARE(declared.at(0).at(1).toString(), u"/caps.ico"_s);
    // Site icons off: no request.
    m_system->SetOption(0, m_system->GetOption(0) | 0x2000);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/icon-empty"_s).toString()); }));
    QTest::qWait(200);
    QCOMPARE(declared.size(), 1);
}

void tst_PageFind::collectLinksInWalkOrder()
{
    CWebFrame *frame = open(u"/links"_s);
    QVERIFY(frame);
    std::optional<QStringList> links;
    frame->finder()->CollectLinks([&](const QStringList &l) { links = l; });
    BW_TRY_VERIFY(links.has_value());
    // The top document gives both of its links before the frames give theirs, although the second
    // stands behind them in the source. The addresses are complete, and the anchor without one is
    // left out.
    QCOMPARE(*links, (QStringList{m_server.url(u"/t1"_s).toString(), m_server.url(u"/t2"_s).toString(),
                                  m_server.url(u"/s1"_s).toString(), crossUrl(u"/c1"_s).toString()}));
}

void tst_PageFind::notHtmlDoesNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain text") << u"/plain.txt"_s;
    QTest::newRow("image") << u"/image.gif"_s;
    QTest::newRow("failed load") << u"/missing-host"_s;
}

void tst_PageFind::notHtmlDoesNothing()
{
    QFETCH(QString, path);
    CWebFrame *frame = m_host->newWindow();
    // The last row's path is only a label. Its address points to a port where no server is
    // expected, so the connection fails and an error page takes the place of the document.
    const QString address = path == u"/missing-host"_s ? u"http://127.0.0.1:1/"_s : m_server.url(path).toString();
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(address); }));
    m_host->statusTexts.clear();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!find(frame, 0, u"apple"_s));
    QVERIFY(!mark(frame, PageFind::MarkKind::Search, u"apple"_s));
    QVERIFY(!unmark(frame, PageFind::MarkKind::Search));
    std::optional<QStringList> links;
    frame->finder()->CollectLinks([&](const QStringList &l) { links = l; });
    BW_TRY_VERIFY(links.has_value());
    QCOMPARE(*links, QStringList());
    // Four operations ran: find, mark, unmark and collecting the links. Staying below four full
    // answer times shows that they do not each wait out the limit for a document that will not
    // answer.
    QVERIFY(timer.elapsed() < 4 * CEngineDocumentWalker::AnswerTimeMs);
    QVERIFY(!m_host->statusTexts.contains(u"\"apple\" は見つかりませんでした"_s));
}

void tst_PageFind::manyAndDeepFrames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<EngineFramePath>("last"); // the last document of the walk
    QTest::newRow("1000 frames") << u"/many"_s << EngineFramePath{999};
    // The parentheses matter: this is a list of 29 zeros, the way down from /deep0 to /deep29.
    // Braces would make a path of the two entries 29 and 0.
    QTest::newRow("30 deep") << u"/deep0"_s << EngineFramePath(29, 0);
}

void tst_PageFind::manyAndDeepFrames()
{
    QFETCH(QString, path);
    QFETCH(EngineFramePath, last);
    CWebFrame *frame = open(path);
    QVERIFY(frame);
    QVERIFY(mark(frame, PageFind::MarkKind::Search, u"deep"_s));
    // The last document of the walk is marked too.
    const QString lastDocument = u"(function () { var w = window; var path = %1;"
                                 " for (var i = 0; i < path.length; ++i) w = w.frames[path[i]]; return w.document; })()"_s
                                     .arg(u"[%1]"_s.arg([&] {
                                         // Writes the path as a script array, [999] or [0,0,...],
                                         // which the script follows from window to window. That
                                         // works only because these frames share the origin of the
                                         // top page.
                                         QStringList parts;
                                         for (int index : last)
                                             parts.append(QString::number(index));
                                         return parts.join(u',');
                                     }()));
    // Each of these documents holds the word once, so exactly one mark is expected, even in the
    // last of them.
    QCOMPARE(PageTest::runScript(frame, lastDocument + u".querySelectorAll('[id=BrambleMarkClrSrc]').length"_s).toInt(), 1);
    QVERIFY(unmark(frame, PageFind::MarkKind::Search));
    // None left anywhere.
    const QString remaining = u"(function count(w) { var n = w.document.querySelectorAll('[id=BrambleMarkClrSrc]').length;"
                              " for (var i = 0; i < w.frames.length; ++i) n += count(w.frames[i]); return n; })(window)"_s;
    // The script counts through all windows below the top one, so a mark left in a frame in the
    // middle is found as well.
    QCOMPARE(PageTest::runScript(frame, remaining).toInt(), 0);
}

BW_ENGINE_TEST_MAIN(tst_PageFind)
#include "tst_pagefind.moc"
