// The page controls of one browser window in the real engine, against a
// recording server on 127.0.0.1: zoom on every completed page and at the
// edges of both ranges, text sizes on the engine's font sizes, the
// automatic reload and its restart on refresh, up one level, view source
// and Save As.

#include "autoreloadtimer.h"
#include "comsystem.h"
#include "enginedownload.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "engineprofile.h"
#include "failonwarnings.h"
#include "fakewebframehost.h"
#include "pagecontrols.h"
#include "pagetesthelpers.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "saveas.h"
#include "saveasformat.h"
#include "stringtable.h"
#include "testprofile.h"
#include "viewsource.h"
#include "webframe.h"
#include "webview.h"
#include "zoomcontrol.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

// Drives browser windows through a fake host and checks the outcome from outside: the values the
// window reports, the engine's zoom and font sizes, the requests the server recorded and the files
// written to disk. A test opens a window with openAt(), acts on it, then waits for a further load
// or polls a value, because much of the work finishes after the call returns. The settings, system
// object and host are built anew in init(), while the server and its pages last for the whole run.
// The global system pointer is set before the host exists and cleared after it has gone.
QByteArray page(const QByteArray &title, const QByteArray &body = QByteArray())
{
    // Title and body go in unescaped, so markup in the body becomes real elements, such as the
    // paragraph with id t that the font size test measures.
    return "<!doctype html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

using PageTest::runScript;
using PageTest::waitForLoad;

// The engine's zoom in percent (its factor is a level underneath and comes
// back a hair off).
int engineZoom(CWebFrame *frame)
{
    // Rounding matters here: a factor of 0.7499 gives 75, where cutting off the fraction would
    // give 74 and fail the comparison.
    return qRound(frame->view()->enginePage()->webPage()->zoomFactor() * 100);
}

// One "second" of the reload timers in this test.
constexpr auto ReloadUnit = std::chrono::milliseconds(50);

} // namespace

// One instance runs all tests in turn, so whatever a test leaves in the members or in global state
// must be undone by cleanup() or replaced by init().
class tst_PageControls final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row as well, so a zoom or option set by
    // one row does not reach the next.
    void init();
    void cleanup();

    void zoomAppliedOnEveryCompletedPage();
    // A slot ending in _data fills the table for the slot of the same name without the ending; the
    // pair must be renamed together.
    void zoomAtTheEdges_data();
    void zoomAtTheEdges();
    void fontSizes_data();
    void fontSizes();
    void fontSizeOutsideRangeChangesNothing();
    void automaticReload();
    void refreshRestartsReloadTimer();
    void closingStopsReloadTimer();
    void pageLockToggles();
    void goUpOnServedPage_data();
    void goUpOnServedPage();
    void goUpOnLocalFolder();
    void viewSourceOpensNewWindow();
    void saveAs_data();
    void saveAs();
    void saveAsCancelled();
    void saveAsOtherDocumentIsDownloaded();

private:
    // Returns null when the page does not load. QVERIFY cannot be used inside because it returns
    // without a value, so callers check the pointer.
    CWebFrame *openAt(const QString &path);

    // Declared before m_host, so that destruction of the members also takes the host first, the
    // same order as in cleanup().
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<FakeWebFrameHost> m_host;
    RecordingHttpServer m_server;
};

void tst_PageControls::initTestCase()
{
    QVERIFY(m_server.start());
    // Shortens the reload timers for the whole run: an interval of 10 then lasts 500 ms instead of
    // ten seconds.
    SetReloadTimerUnit(ReloadUnit);
    m_server.setHtml("/plain", page("plain"));
    m_server.setHtml("/other", page("other"));
    m_server.setHtml("/text", page("text", "<p id=t>words</p>"));
    m_server.setHtml("/reload", page("reload"));
    // From here to the index page the addresses form the ladder climbed by goUpOnServedPage():
    // both the start and the target of its rows must be served, or the wait for the load has no
    // page to complete.
    m_server.setHtml("/", page("root"));
    m_server.setHtml("/a/", page("folder a"));
    m_server.setHtml("/a/b/", page("folder b"));
    m_server.setHtml("/a/b/page.html", page("page"));
    m_server.setHtml("/a/b/index.html", page("index"));
    m_server.setHtml("/source", page("source", "<p>shown</p>"));
    // The title becomes the file name the save dialog proposes, and the body text is what saveAs()
    // looks for in the written file. Changing either means changing saveAs_data() or the marker
    // too.
    m_server.setHtml("/save", page("Saved Page", "<p>body to keep</p>"));
    RecordingHttpServer::Response text;
    text.content = "just text";
    // The plain text type gives the window a document that is not HTML, the case
    // saveAsOtherDocumentIsDownloaded() needs.
    text.contentType = "text/plain; charset=utf-8";
    m_server.setResponse("/notes.txt", text);
}

void tst_PageControls::init()
{
    FailOnWarnings();
    // Must come before Load(), which would otherwise read the settings an earlier test or data row
    // stored, such as its default zoom.
    RemoveIniFile(ProfilePaths::settingsFile());
    m_system = std::make_unique<CComSystem>(ProfilePaths::settingsFile());
    m_system->Load();
    // The pointer does not own the object; m_system does, and cleanup() clears the pointer before
    // releasing it.
    g_pComSystem = m_system.get();
    m_host = std::make_unique<FakeWebFrameHost>();
}

void tst_PageControls::cleanup()
{
    // The choosers capture local variables of the test function by reference. Dropping them here,
    // also after a failed test, keeps a later save from calling into variables that are gone.
    SetSaveAsChooser({});
    // The host goes while g_pComSystem still points to a live object; the pointer is cleared next
    // and the object is released last.
    m_host.reset();
    g_pComSystem = nullptr;
    m_system.reset();
    // The request log outlives the test because the server does. automaticReload() counts from an
    // empty log, so requests of an earlier test would let it pass too early. The served pages
    // stay.
    m_server.clearRequests();
}

CWebFrame *tst_PageControls::openAt(const QString &path)
{
    CWebFrame *frame = m_host->newWindow();
    // The navigation is handed over as a callable, so waitForLoad() itself decides when it starts,
    // rather than being told of a load already under way.
    if (!waitForLoad(frame, [&] { frame->Navigate(m_server.url(path).toString()); }))
        return nullptr;
    return frame;
}

void tst_PageControls::zoomAppliedOnEveryCompletedPage()
{
    // Set before the window is opened, so that its first completed page already has to take it
    // over.
    m_system->SetZoom(150);
    CWebFrame *frame = openAt(u"/plain"_s);
    QVERIFY(frame);
    QCOMPARE(frame->GetZoom(), 150);
    // The window's own value is compared at once, the engine's is polled because it may follow a
    // little later.
    BW_TRY_COMPARE(engineZoom(frame), 150);

    // The zoom last chosen reaches a window at its next completed page.
    m_system->SetZoom(75);
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(m_server.url(u"/other"_s).toString()); }));
    QCOMPARE(frame->GetZoom(), 75);
    BW_TRY_COMPARE(engineZoom(frame), 75);

    // A zoom of the window alone stays until the next completed page.
    frame->SetZoom(200);
    // Waiting for 200 to arrive first proves that the window's own zoom took effect; the 75 seen
    // afterwards then comes from the reload.
    BW_TRY_COMPARE(engineZoom(frame), 200);
    // A reload counts as a completed page just as a navigation does, so it brings back the stored
    // 75.
    QVERIFY(waitForLoad(frame, [&] { frame->Reload(); }));
    QCOMPARE(frame->GetZoom(), 75);
    BW_TRY_COMPARE(engineZoom(frame), 75);
}

void tst_PageControls::zoomAtTheEdges_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("windowZoom");
    QTest::addColumn<int>("enginePercent");

    // The window keeps 10-1000; the engine shows 25-500 % of it.
    QTest::newRow("below the window's range") << 5 << 10 << 25;
    QTest::newRow("window minimum") << 10 << 10 << 25;
    // One below the engine's minimum but well inside the window's range, so the window keeps 24
    // while the engine shows 25.
    QTest::newRow("below the engine's range") << 24 << 24 << 25;
    QTest::newRow("engine minimum") << 25 << 25 << 25;
    QTest::newRow("inside") << 330 << 330 << 330;
    QTest::newRow("engine maximum") << 500 << 500 << 500;
    QTest::newRow("above the engine's range") << 995 << 995 << 500;
    QTest::newRow("window maximum") << 1000 << 1000 << 500;
    // Both limits act here too: 4000 is cut to 1000 for the window and that to 500 for the engine.
    QTest::newRow("above the window's range") << 4000 << 1000 << 500;
}

// Sends the same request along two paths, directly to the window and through the stored default
// zoom, and expects the same limits on both.
void tst_PageControls::zoomAtTheEdges()
{
    QFETCH(int, requested);
    QFETCH(int, windowZoom);
    QFETCH(int, enginePercent);

    CWebFrame *frame = openAt(u"/plain"_s);
    QVERIFY(frame);
    frame->SetZoom(requested);
    QCOMPARE(frame->GetZoom(), windowZoom);
    BW_TRY_COMPARE(engineZoom(frame), enginePercent);

    // The same value as the default zoom, applied by a completed page.
    StoreDefaultZoom(requested);
    // The default zoom reads back within the window's range, so a stored 4000 gives 1000 and a
    // stored 5 gives 10.
    QCOMPARE(DefaultZoom(), windowZoom);
    // The window still has the expected zoom from the first half. Moving it to 100 makes sure the
    // values after the reload come from the stored default.
    frame->SetZoom(100);
    QVERIFY(waitForLoad(frame, [&] { frame->Reload(); }));
    QCOMPARE(frame->GetZoom(), windowZoom);
    BW_TRY_COMPARE(engineZoom(frame), enginePercent);
}

// The expected pixels are taken from EngineFontSizesFor(), so this test checks that the sizes
// reach the engine and the page, not which numbers they are.
void tst_PageControls::fontSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("fixedPixels");

    for (int size = FontSizeSmallest; size <= FontSizeLargest; ++size) {
        // The result is dereferenced unchecked, so each size from the smallest to the largest must
        // have an entry.
        const EngineFontSizes sizes = *EngineFontSizesFor(size);
        QTest::addRow("size %d", size) << size << sizes.defaultFontSize << sizes.defaultFixedFontSize;
    }
}

void tst_PageControls::fontSizes()
{
    QFETCH(int, size);
    QFETCH(int, pixels);
    QFETCH(int, fixedPixels);

    CWebFrame *frame = openAt(u"/text"_s);
    QVERIFY(frame);
    // A new window shows the medium size.
    QVERIFY(GetFontSize(*frame, FontSizeMedium));

    SetFontSize(*frame, size);
    const CEnginePage *page = frame->view()->enginePage();
    QCOMPARE(page->defaultFontSize(), pixels);
    QCOMPARE(page->defaultFixedFontSize(), fixedPixels);
    // Exactly one size may report itself as the current one, as the check marks in a menu need.
    for (int other = FontSizeSmallest; other <= FontSizeLargest; ++other)
        QCOMPARE(GetFontSize(*frame, other), other == size);
    // The page shown now is laid out with it, and the next one too.
    const QString style = u"getComputedStyle(document.getElementById('t')).fontSize"_s;
    // A computed font size comes back as text with its unit, for example 16px, so the number is
    // brought into the same form.
    const QString expected = QString::number(pixels) + u"px"_s;
    // Polled because the open page is laid out again some time after the call. After the reload
    // below the value is compared at once, since the new page starts out with the size.
    BW_TRY_COMPARE(runScript(frame, style).toString(), expected);
    QVERIFY(waitForLoad(frame, [&] { frame->Reload(); }));
    QCOMPARE(runScript(frame, style).toString(), expected);

    // Other windows keep their own size.
    CWebFrame *other = openAt(u"/text"_s);
    QVERIFY(other);
    QVERIFY(GetFontSize(*other, FontSizeMedium));
}

void tst_PageControls::fontSizeOutsideRangeChangesNothing()
{
    CWebFrame *frame = openAt(u"/text"_s);
    QVERIFY(frame);
    // Starts from a size that is neither the medium default nor the smallest, so a fall back to
    // medium, or -1 taken as the smallest, would be noticed.
    SetFontSize(*frame, FontSizeLargest);
    SetFontSize(*frame, FontSizeLargest + 1);
    SetFontSize(*frame, -1);
    QVERIFY(GetFontSize(*frame, FontSizeLargest));
}

void tst_PageControls::automaticReload()
{
    CWebFrame *frame = openAt(u"/reload"_s);
    QVERIFY(frame);
    // The host keeps the items windows send it; growth after the next call shows that the window
    // reported its new interval.
    const qsizetype itemsBefore = m_host->items.size();
    SetReloadInterval(*frame, 10);
    QCOMPARE(frame->GetReloadInterval(), 10);
    QVERIFY(m_host->items.size() > itemsBefore); // the tab shows the interval
    QVERIFY(frame->view()->reloadTimer()->isActive());

    // One request comes from opening the page, so three mean at least two reloads: the timer goes
    // on after firing once. More may have arrived between two polls, hence the lower bound.
    BW_TRY_VERIFY_WITH_TIMEOUT(m_server.requestsFor("/reload").size() >= 3, 10000);

    // An interval of 0 turns the automatic reload off and stops the timer at once, without waiting
    // for it to run out.
    SetReloadInterval(*frame, 0);
    QVERIFY(!frame->view()->reloadTimer()->isActive());
    QCOMPARE(frame->GetReloadInterval(), 0);
}

void tst_PageControls::refreshRestartsReloadTimer()
{
    CWebFrame *frame = openAt(u"/reload"_s);
    QVERIFY(frame);
    const int seconds = 40; // 2 s in this test's unit
    // 40 units of 50 ms make 2000 ms.
    const qint64 full = seconds * ReloadUnit.count();
    SetReloadInterval(*frame, seconds);
    const AutoReloadTimer *timer = frame->view()->reloadTimer();
    // Lets the timer run until less than 1000 ms remain, so that a restart shows clearly. The
    // lower bound keeps a negative reading from passing as a small remainder.
    BW_TRY_VERIFY_WITH_TIMEOUT(timer->remainingMs() >= 0 && timer->remainingMs() < full / 2, 5000);
    // Counted just before the refresh, so the opening request is left out of the comparison below.
    const qsizetype before = m_server.requestsFor("/reload").size();

    ReloadAndRestartTimer(*frame);
    // Counted again from the refresh, with the same interval.
    QVERIFY(timer->remainingMs() > full * 9 / 10);
    QCOMPARE(frame->GetReloadInterval(), seconds);
    // The refresh adds one request; the restarted timer is not due to add its own for about two
    // seconds.
    BW_TRY_COMPARE_WITH_TIMEOUT(m_server.requestsFor("/reload").size(), before + 1, 5000);

    // Without automatic reload a refresh only reloads.
    SetReloadInterval(*frame, 0);
    // Waiting for the whole load gives a wrongly started timer the chance to show before the
    // check.
    QVERIFY(waitForLoad(frame, [&] { ReloadAndRestartTimer(*frame); }));
    QVERIFY(!timer->isActive());
}

void tst_PageControls::closingStopsReloadTimer()
{
    CWebFrame *frame = openAt(u"/reload"_s);
    QVERIFY(frame);
    SetReloadInterval(*frame, 10);
    // The timer goes away with its window, so a guarded pointer is needed for the last check; a
    // plain one would dangle there.
    const QPointer<AutoReloadTimer> timer = frame->view()->reloadTimer();
    QVERIFY(timer->isActive());
    QPointer<CWebFrame> closing = frame;
    // The window goes later; its page must not reload in the meantime.
    frame->close();
    // The window still exists right after close(), and this is the gap that matters: the timer
    // must already be stopped, or it could reload a page in a closing window.
    QVERIFY(closing);
    QVERIFY(!timer->isActive());
    // Polling lets the event loop run, which is when the window is really deleted.
    BW_TRY_VERIFY(!closing);
    QVERIFY(!timer);
}

void tst_PageControls::pageLockToggles()
{
    CWebFrame *frame = openAt(u"/plain"_s);
    QVERIFY(frame);
    TogglePageLock(*frame);
    QVERIFY(frame->IsPageLocked());
    // The newest item the host received must carry the lock, so the tab and the window agree after
    // each of the two toggles.
    QVERIFY(m_host->items.last().pageLock);
    TogglePageLock(*frame);
    QVERIFY(!frame->IsPageLocked());
    QVERIFY(!m_host->items.last().pageLock);
}

void tst_PageControls::goUpOnServedPage_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("page to its folder") << u"/a/b/page.html"_s << u"/a/b/"_s;
    QTest::newRow("folder to the one above") << u"/a/b/"_s << u"/a/"_s;
    // An index page stands for its folder. Going to /a/b/ would show the same level again, so the
    // step leads on to /a/.
    QTest::newRow("index page to the folder above") << u"/a/b/index.html"_s << u"/a/"_s;
    QTest::newRow("top folder to the root") << u"/a/"_s << u"/"_s;
}

void tst_PageControls::goUpOnServedPage()
{
    QFETCH(QString, from);
    QFETCH(QString, to);

    CWebFrame *frame = openAt(from);
    QVERIFY(frame);
    // Opening the start page was recorded as well; after clearing, the log holds what going up
    // requests.
    m_server.clearRequests();
    // A failing QVERIFY inside the lambda leaves the lambda alone, but the test is still marked as
    // failed.
    QVERIFY(waitForLoad(frame, [&] { QVERIFY(GoUp(*frame)); }));
    QCOMPARE(frame->GetLocationUrl(), m_server.url(to).toString());
    QCOMPARE(m_server.requestsFor(to.toUtf8()).size(), 1);
}

void tst_PageControls::goUpOnLocalFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(u"a/b"_s));
    QFile file(dir.filePath(u"a/b/page.html"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(page("local"));
    // Closing writes the buffered content out before the engine reads the file.
    file.close();

    CWebFrame *frame = m_host->newWindow();
    const QUrl local = QUrl::fromLocalFile(file.fileName());
    QVERIFY(waitForLoad(frame, [&] { frame->Navigate(local.toString()); }));
    QVERIFY(waitForLoad(frame, [&] { QVERIFY(GoUp(*frame)); }));
    // The expected address ends with a slash, and the next step starts from that form.
    QCOMPARE(frame->GetLocationUrl(), QUrl::fromLocalFile(dir.filePath(u"a/b/"_s)).toString());
    // A folder address ending with "/" goes one folder up, not to itself.
    QVERIFY(waitForLoad(frame, [&] { QVERIFY(GoUp(*frame)); }));
    QCOMPARE(frame->GetLocationUrl(), QUrl::fromLocalFile(dir.filePath(u"a/"_s)).toString());
}

void tst_PageControls::viewSourceOpensNewWindow()
{
    CWebFrame *frame = openAt(u"/source"_s);
    QVERIFY(frame);
    // Kept to show at the end that the original window did not move when its source was opened.
    const QString address = frame->GetLocationUrl();
    CWebFrame *source = ViewSource(*frame);
    QVERIFY(source);
    QCOMPARE(m_host->openRequests.size(), 1);
    QCOMPARE(m_host->openRequests.first().address, u"view-source:"_s + address);
    QCOMPARE(m_host->openRequests.first().openedByPage, 0);
    BW_TRY_COMPARE_WITH_TIMEOUT(source->GetLocationUrl(), u"view-source:"_s + address, 20000);
    // Checked after the address has arrived, since a window that has not begun to load may not be
    // busy either.
    BW_TRY_VERIFY_WITH_TIMEOUT(!source->IsBusy(), 20000);
    QVERIFY(source != frame);
    QCOMPARE(frame->GetLocationUrl(), address);
}

void tst_PageControls::saveAs_data()
{
    // The dialog proposes a name, an extension and its types in an order set
    // by the option; the user then picks a type and a name.
    QTest::addColumn<bool>("singleFileDefault");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedExtension");
    // The index counts in the order proposed: with the single file option 0 is the archive and 1
    // the complete page, without it the other way round.
    QTest::addColumn<int>("chosenFilter"); // index in the dialog's list
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<bool>("archive"); // saved as one MHTML file

    QTest::newRow("single file by option") << true << u"Saved Page.mht"_s << u"mht"_s << 0 << u"Saved Page.mht"_s
                                           << true;
    QTest::newRow("complete page") << false << u"Saved Page"_s << u"html"_s << 0 << u"Saved Page.html"_s << false;
    QTest::newRow("archive chosen") << false << u"Saved Page"_s << u"html"_s << 1 << u"page.mht"_s << true;
    // The chosen type decides the format, not the extension: page.html is still written as an
    // archive. The last row is the reverse, a complete page under an .mht name.
    QTest::newRow("archive chosen, other name") << false << u"Saved Page"_s << u"html"_s << 1 << u"page.html"_s
                                                << true;
    QTest::newRow("complete chosen, archive name") << true << u"Saved Page.mht"_s << u"mht"_s << 1 << u"page.mht"_s
                                                   << false;
}

void tst_PageControls::saveAs()
{
    QFETCH(bool, singleFileDefault);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedExtension);
    QFETCH(int, chosenFilter);
    QFETCH(QString, chosenName);
    QFETCH(bool, archive);

    const quint32 main = m_system->GetOption(OptionMain);
    // Changes the one bit and keeps the other main options as they were loaded.
    m_system->SetOption(OptionMain, singleFileDefault ? main | MainOption::SaveAsSingleFile
                                                      : main & ~MainOption::SaveAsSingleFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString proposed;
    QString extension;
    QString purpose;
    QStringList filters;
    // Takes the place of the dialog: it records what the user would be offered and answers with
    // the row's choice.
    SetSaveAsChooser([&](QWidget *, const QString &ext, const QString &filter, const QString &why,
                         const QString &name) -> std::optional<ChosenFile> {
        proposed = name;
        extension = ext;
        purpose = why;
        // The types arrive as one string in Qt's dialog format, separated by two semicolons.
        filters = filter.split(u";;"_s);
        return ChosenFile{dir.filePath(chosenName), filters.value(chosenFilter)};
    });

    CWebFrame *frame = openAt(u"/save"_s);
    QVERIFY(frame);
    QVERIFY(SaveAs(*frame, &m_host->area));
    // SaveAs() can return before the chooser is asked, hence the poll. The other values are set in
    // the same call of the chooser, so they can be compared directly.
    BW_TRY_COMPARE(proposed, expectedName);
    QCOMPARE(extension, expectedExtension);
    QCOMPARE(purpose, u"SaveAs"_s);
    // The type names are read from the string table, 34601 for the single file and 34602 for the
    // complete page, so the test follows a change of wording.
    const QString single = LoadString(34601);
    const QString complete = LoadString(34602);
    QCOMPARE(filters, singleFileDefault ? QStringList({single, complete}) : QStringList({complete, single}));

    QFile saved(dir.filePath(chosenName));
    BW_TRY_VERIFY_WITH_TIMEOUT(saved.exists() && saved.size() > 0, 20000);
    // An archive is MIME text (its parts encoded); a complete page is the
    // page's own HTML.
    const QByteArray marker = archive ? "multipart/related" : "body to keep";
    QByteArray content;
    BW_TRY_VERIFY_WITH_TIMEOUT(saved.open(QIODevice::ReadOnly) && (content = saved.readAll()).contains(marker)
                                   && (saved.close(), true),
                               20000);
    QCOMPARE(content.contains("multipart/related"), archive);
    // An archive begins with header lines, a complete page with a tag; leading blank space is
    // trimmed first.
    QCOMPARE(content.trimmed().startsWith("<"), !archive);
    // Only the chosen name is written (no second extension added to it).
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // Lists plain files and leaves folders out. A leftover partial file or a name like
    // page.html.mht would make the lists differ.
    QCOMPARE(files, QStringList{chosenName});
    // The page keeps its title while it is saved.
    QCOMPARE(frame->GetDocumentTitle(), u"Saved Page"_s);
}

void tst_PageControls::saveAsCancelled()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int asked = 0;
    // Read by the chooser each time it is asked: empty means cancel, a path means save there. One
    // chooser thus serves both saves.
    std::optional<QString> answer;
    SetSaveAsChooser([&](QWidget *, const QString &, const QString &, const QString &,
                         const QString &) -> std::optional<ChosenFile> {
        ++asked;
        if (!answer)
            return std::nullopt;
        return ChosenFile{*answer, LoadString(34601)};
    });
    CWebFrame *frame = openAt(u"/save"_s);
    QVERIFY(frame);
    // Made before the first save, so a download started by the cancelled one would be counted too.
    QSignalSpy downloads(CEngineDownloads::Instance(), &CEngineDownloads::downloadRequested);
    // True although the user then cancels: the result tells that the save was begun, not how it
    // ended.
    QVERIFY(SaveAs(*frame, &m_host->area));
    BW_TRY_COMPARE(asked, 1);
    // A save that goes on after the cancelled one: it is the only download.
    answer = dir.filePath(u"second.mht"_s);
    QVERIFY(SaveAs(*frame, &m_host->area));
    BW_TRY_COMPARE(asked, 2);
    BW_TRY_VERIFY_WITH_TIMEOUT(QFile::exists(*answer), 20000);
    // Two saves were asked for and one download came, so the cancelled one requested none.
    QCOMPARE(downloads.size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"second.mht"_s});
}

void tst_PageControls::saveAsOtherDocumentIsDownloaded()
{
    bool asked = false;
    SetSaveAsChooser([&](QWidget *, const QString &, const QString &, const QString &,
                         const QString &) -> std::optional<ChosenFile> {
        asked = true;
        // If the chooser were asked after all, this answer would end the save quietly and the flag
        // would report it.
        return std::nullopt;
    });
    CWebFrame *frame = openAt(u"/notes.txt"_s);
    QVERIFY(frame);
    // A text document is not a page to save: it goes to the downloads.
    QSignalSpy downloads(CEngineDownloads::Instance(), &CEngineDownloads::downloadRequested);
    QVERIFY(SaveAs(*frame, &m_host->area));
    // wait() reacts to signals that arrive while it waits, so the request has to come after
    // SaveAs() has returned.
    QVERIFY(downloads.wait(20000));
    // Checked after the download has begun, when the choice between dialog and download has been
    // made.
    QVERIFY(!asked);
}

BW_ENGINE_TEST_MAIN(tst_PageControls)
#include "tst_pagecontrols.moc"
