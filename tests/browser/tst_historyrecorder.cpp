// The history fed by real page loads: each top-level load is a visit, the
// visible text of a page that loaded is kept (read in the isolated world, in
// the page's own character set), and no text is taken from local files,
// failed loads, or while the history is off.

#include "failonwarnings.h"
#include "comhistory.h"
#include "enginepage.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "historydatabase.h"
#include "historyrecorder.h"
#include "historysearch.h"
#include "openpageclient.h"
#include "recordinghttpserver.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

class tst_HistoryRecorder final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void shiftJisPageFoundByJapaneseWord();
    void textComesFromTheIsolatedWorld();
    void noTextFromFilesOrFailedLoads_data();
    void noTextFromFilesOrFailedLoads();
    void nothingWhileHistoryIsOff();
    void textLeftForLaterIsOfThePageStillShown();

private:
    bool Load(const QUrl &url, bool expectOk = true);
    QStringList Search(const QString &word, int places);
    QString DbPath() const { return QDir(m_dir.path()).filePath(u"History.sqlite"_s); }

    RecordingHttpServer m_server;
    OpenPageClient m_client;
    QTemporaryDir m_dir;
    std::unique_ptr<CEnginePage> m_page;
    std::unique_ptr<CComHistory> m_history;
    // Work the recorder leaves for later: run at once unless held.
    bool m_holdDeferred = false;
    std::vector<std::function<void()>> m_deferred;
};

void tst_HistoryRecorder::initTestCase()
{
    QVERIFY(m_server.start());
    QVERIFY(m_dir.isValid());
    // Shift_JIS bytes, the character set named only in the head.
    const QString html = u"<html><head><meta http-equiv='Content-Type' content='text/html; charset=Shift_JIS'>"
                         "<title>シフト</title></head><body><p>日本語の本文があります</p></body></html>"_s;
    QStringEncoder sjis("Shift_JIS");
    RecordingHttpServer::Response r;
    r.content = sjis.encode(html);
    QVERIFY(!sjis.hasError());
    r.contentType = "text/html";
    m_server.setResponse("/sjis", r);
    // The page's own scripts fake innerText and add text to hidden parts.
    m_server.setHtml("/isolated",
                     "<html><head><title>iso</title><script>"
                     "Object.defineProperty(HTMLElement.prototype,'innerText',{get:function(){return 'spoofed';}});"
                     "</script></head><body><p>visible words</p><div style='display:none'>hidden words</div></body></html>");
    m_server.setHtml("/plain", "<html><title>plain</title><body>plain body text</body></html>");
}

void tst_HistoryRecorder::init()
{
    FailOnWarnings();
    QFile::remove(DbPath());
    QFile::remove(DbPath() + u"-wal"_s);
    QFile::remove(DbPath() + u"-shm"_s);
    auto store = std::make_unique<HistoryStore>(DbPath(), 90);
    store->Start();
    m_history = std::make_unique<CComHistory>(std::move(store), HistoryOptions());
    g_pComHistory = m_history.get();
    m_page = std::make_unique<CEnginePage>(&m_client);
    m_holdDeferred = false;
    m_deferred.clear();
    new CHistoryRecorder(m_page.get(), [this](QObject *, std::function<void()> task) {
        if (m_holdDeferred)
            m_deferred.push_back(std::move(task));
        else
            task();
    }, m_page.get());
}

void tst_HistoryRecorder::cleanup()
{
    m_page.reset();
    g_pComHistory = nullptr;
    m_history.reset();
}

bool tst_HistoryRecorder::Load(const QUrl &url, bool expectOk)
{
    bool finished = false;
    bool ok = false;
    const auto c = connect(m_page.get(), &CEnginePage::documentComplete, this, [&](const QUrl &, bool result) {
        finished = true;
        ok = result;
    });
    m_page->Navigate(url);
    EngineWait::waitUntil([&] { return finished; }, 20000);
    disconnect(c);
    return finished && ok == expectOk;
}

QStringList tst_HistoryRecorder::Search(const QString &word, int places)
{
    HistoryDatabase db;
    if (!db.OpenForReading(DbPath()))
        return {u"(no file)"_s};
    std::atomic<bool> stop{false};
    QStringList found;
    RunHistorySearch(db, {word}, places, stop, [&](const HistoryHit &h) { found << h.address; });
    return found;
}

void tst_HistoryRecorder::shiftJisPageFoundByJapaneseWord()
{
    const QUrl url = m_server.url(u"/sjis"_s);
    QVERIFY(Load(url));
    // The text arrives a little after the load.
    BW_TRY_VERIFY_WITH_TIMEOUT(m_history->store()->Flush(100) && !Search(u"本文が"_s, HistorySearchPlaces::Texts).isEmpty(), 10000);
    QCOMPARE(Search(u"本文が"_s, HistorySearchPlaces::Texts), QStringList{url.toString()});
    QCOMPARE(Search(u"シフト"_s, HistorySearchPlaces::Titles), QStringList{url.toString()});
    // Not found when the text place is off.
    QVERIFY(Search(u"本文が"_s, HistorySearchPlaces::Titles | HistorySearchPlaces::Addresses).isEmpty());
}

void tst_HistoryRecorder::textComesFromTheIsolatedWorld()
{
    const QUrl url = m_server.url(u"/isolated"_s);
    QVERIFY(Load(url));
    BW_TRY_VERIFY_WITH_TIMEOUT(m_history->store()->Flush(100) && !Search(u"visible"_s, HistorySearchPlaces::Texts).isEmpty(), 10000);
    HistoryDatabase db;
    QVERIFY(db.OpenForReading(DbPath()));
    const std::optional<QString> text = db.PageText(url.toString());
    QVERIFY(text.has_value());
    QVERIFY(text->contains(u"visible words"_s));
    QVERIFY(!text->contains(u"spoofed"_s));
    QVERIFY(!text->contains(u"hidden words"_s));
}

void tst_HistoryRecorder::noTextFromFilesOrFailedLoads_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("file page") << 0;
    QTest::newRow("failed load") << 1;
}

void tst_HistoryRecorder::noTextFromFilesOrFailedLoads()
{
    QFETCH(int, kind);
    QUrl url;
    bool expectOk = true;
    if (kind == 0) {
        const QString file = QDir(m_dir.path()).filePath(u"local.html"_s);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><title>local</title><body>local body words</body></html>");
        f.close();
        url = QUrl::fromLocalFile(file);
    } else {
        // Nothing listens on the discard port of the loopback.
        url = QUrl(u"http://127.0.0.1:9/failed"_s);
        expectOk = false;
    }
    QVERIFY(Load(url, expectOk));
    // A page that loads fine afterwards shows the text path ran meanwhile.
    QVERIFY(Load(m_server.url(u"/plain"_s)));
    BW_TRY_VERIFY_WITH_TIMEOUT(m_history->store()->Flush(100) && !Search(u"plain body"_s, HistorySearchPlaces::Texts).isEmpty(), 10000);
    HistoryDatabase db;
    QVERIFY(db.OpenForReading(DbPath()));
    // The visit is kept, its text is not.
    QCOMPARE(db.PageCount(), 2);
    QVERIFY(!db.PagesMatching(url.toString(), 5).isEmpty());
    QVERIFY(!db.PageText(url.toString()).has_value());
    QVERIFY(Search(u"local body"_s, HistorySearchPlaces::Texts).isEmpty());
}

void tst_HistoryRecorder::textLeftForLaterIsOfThePageStillShown()
{
    m_holdDeferred = true;
    const QUrl left = m_server.url(u"/plain"_s);
    const QUrl shown = m_server.url(u"/isolated"_s);
    QVERIFY(Load(left));
    QVERIFY(Load(shown));
    QCOMPARE(m_deferred.size(), size_t(2));
    for (const auto &task : std::exchange(m_deferred, {}))
        task();
    BW_TRY_VERIFY_WITH_TIMEOUT(m_history->store()->Flush(100) && !Search(u"visible"_s, HistorySearchPlaces::Texts).isEmpty(), 10000);
    // The window had gone on to another page when the first text was due:
    // none is kept for that address, neither its own nor the next page's.
    QCOMPARE(Search(u"visible"_s, HistorySearchPlaces::Texts), QStringList{shown.toString()});
    QVERIFY(Search(u"plain body"_s, HistorySearchPlaces::Texts).isEmpty());
    // The visits themselves are not left for later.
    QCOMPARE(Search(u"plain"_s, HistorySearchPlaces::Titles), QStringList{left.toString()});
}

void tst_HistoryRecorder::nothingWhileHistoryIsOff()
{
    HistoryOptions off;
    off.record = false;
    m_history->SetOptions(off);
    QVERIFY(Load(m_server.url(u"/plain"_s)));
    // Neither visit nor text request was made: nothing waits in the queue.
    QCOMPARE(m_history->store()->QueuedCount(), 0);
    QVERIFY(m_history->store()->Flush());
    HistoryDatabase db;
    QVERIFY(db.OpenForReading(DbPath()));
    QCOMPARE(db.VisitCount(), 0);
    QCOMPARE(db.PageCount(), 0);
}

BW_ENGINE_TEST_MAIN(tst_HistoryRecorder)
#include "tst_historyrecorder.moc"
