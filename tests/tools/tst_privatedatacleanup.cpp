// The cleanup at exit in the real engine: the cookie step deletes the
// cookies (also on disk: a new profile over the same folder sends none),
// the other steps leave them, the steps run in order and name themselves,
// the history step empties the program's history store, and cancelling
// during the cookie step skips the page-cache step.

#include "comhistory.h"
#include "engineprofile.h"
#include "historydatabase.h"
#include "profile.h"
#include "enginepage.h"
#include "enginepageload.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "exitconfirmation.h"
#include "failonwarnings.h"
#include "openpageclient.h"
#include "privatedatacleanupdlg.h"
#include "recordinghttpserver.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

class tst_PrivateDataCleanup final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void steps_data();
    void steps();
    void deletedCookiesStayDeleted();
    void cancelDuringCookies();
    void siteStorageGoesWithTheCookies_data();
    void siteStorageGoesWithTheCookies();

private:
    bool Load(const QString &path);
    // The Cookie header of a fresh request to the site.
    QByteArray CookieSent();
    // What the site's page finds in its local storage ("" for nothing).
    QString StoredValue();
    // As at the program's end: the engine goes at once, and starts again
    // over the same folder.
    void RestartEngine();

    RecordingHttpServer m_server;
    OpenPageClient m_client;
    std::unique_ptr<CEnginePage> m_page;
};

void tst_PrivateDataCleanup::initTestCase()
{
    QVERIFY(m_server.start());
    RecordingHttpServer::Response set;
    set.content = "<html><title>set</title></html>";
    set.headers = {{"Set-Cookie", "id=42; Max-Age=3600; Path=/"}};
    m_server.setResponse("/set", set);
    m_server.setHtml("/echo", "<html><title>echo</title></html>");
    m_server.setHtml("/store", "<html><title>store</title><script>localStorage.setItem('id', '42');</script></html>");
}

void tst_PrivateDataCleanup::init()
{
    FailOnWarnings();
    m_page = std::make_unique<CEnginePage>(&m_client);
    QVERIFY(Load(u"/set"_s));
    QCOMPARE(CookieSent(), QByteArray("id=42"));
}

bool tst_PrivateDataCleanup::Load(const QString &path)
{
    return EngineWait::loadPage(*m_page, m_server.url(path + u"?"_s + QString::number(m_server.requests().size())));
}

QByteArray tst_PrivateDataCleanup::CookieSent()
{
    if (!Load(u"/echo"_s) || m_server.requestsFor("/echo").isEmpty())
        return "no request";
    return m_server.requestsFor("/echo").constLast().header("Cookie");
}

QString tst_PrivateDataCleanup::StoredValue()
{
    if (!Load(u"/echo"_s))
        return u"no page"_s;
    QVariant value;
    bool done = false;
    m_page->RunScript(u"localStorage.getItem('id') || ''"_s,
                          [&](const QVariant &result) {
                              value = result;
                              done = true;
                          });
    EngineWait::waitUntil([&] { return done; }, 10000);
    return done ? value.toString() : u"no answer"_s;
}

void tst_PrivateDataCleanup::RestartEngine()
{
    m_page.reset();
    CEngineProfile::Release();
    m_page = std::make_unique<CEnginePage>(&m_client);
}

void tst_PrivateDataCleanup::steps_data()
{
    QTest::addColumn<quint32>("steps");
    QTest::addColumn<QByteArray>("cookieAfter");
    QTest::addColumn<QString>("lastText");
    QTest::newRow("cookies") << quint32(ExitConfirmation::CleanupCookies) << QByteArray() << u"Cookieの削除中..."_s;
    QTest::newRow("temporary files only") << quint32(ExitConfirmation::CleanupTemporaryFiles) << QByteArray("id=42")
                                          << u"一時ファイルの削除中..."_s;
    QTest::newRow("history only") << quint32(ExitConfirmation::CleanupHistory) << QByteArray("id=42")
                                  << u"履歴の削除中..."_s;
    QTest::newRow("all three") << quint32(0x7) << QByteArray() << u"一時ファイルの削除中..."_s;
}

void tst_PrivateDataCleanup::steps()
{
    QFETCH(quint32, steps);
    QFETCH(QByteArray, cookieAfter);
    QFETCH(QString, lastText);
    // A history with a visit and its page text.
    const QString historyFile = ProfilePaths::profileFile(u"CleanupHistory.sqlite"_s);
    for (const QString &suffix : {QString(), u"-wal"_s, u"-shm"_s})
        QFile::remove(historyFile + suffix);
    auto store = std::make_unique<HistoryStore>(historyFile, 90);
    store->Start();
    CComHistory history(std::move(store), HistoryOptions());
    history.PageLoaded(u"http://kept.example/"_s, u"Kept"_s, true);
    history.PageText(u"http://kept.example/"_s, u"some page text"_s);
    QVERIFY(history.store()->Flush());
    g_pComHistory = &history;
    const auto unset = qScopeGuard([] { g_pComHistory = nullptr; });
    CPrivateDataCleanupDlg dialog(steps);
    QCOMPARE(dialog.windowTitle(), u"削除しています..."_s);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.StepsBegun(), steps);
    QCOMPARE(dialog.stepText()->text(), lastText);
    QVERIFY(history.store()->Flush());
    HistoryDatabase db;
    QVERIFY(db.OpenForReading(historyFile));
    const bool emptied = steps & ExitConfirmation::CleanupHistory;
    QCOMPARE(db.VisitCount(), emptied ? 0 : 1);
    QCOMPARE(db.PageText(u"http://kept.example/"_s).has_value(), !emptied);
    // The engine empties its page cache after the dialog has closed; a
    // request in between may fail.
    QTest::qWait(500);
    QCOMPARE(CookieSent(), cookieAfter);
}

namespace {

// How many cookies of that name the engine's cookie file holds; -1 when it
// cannot be read.
int StoredCookies(const char *name)
{
    const QByteArray path = QFile::encodeName(CEngineProfile::storageFolder() + u"storage/Cookies"_s);
    sqlite3 *db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM cookies WHERE name = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW)
                count = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return count;
}

} // namespace

void tst_PrivateDataCleanup::deletedCookiesStayDeleted()
{
    // As at the program's end: the engine goes, and starts again over the
    // same folder. The engine commits its cookie file a moment after its
    // profile has gone, so the new one starts once the file holds the result.
    const auto restartEngine = [this](int storedAfter) {
        m_page.reset();
        CEngineProfile::Release();
        QTRY_COMPARE_WITH_TIMEOUT(StoredCookies("id"), storedAfter, 15000);
        m_page = std::make_unique<CEnginePage>(&m_client);
    };
    restartEngine(1);
    QCOMPARE(CookieSent(), QByteArray("id=42")); // kept on disk

    CPrivateDataCleanupDlg dialog(ExitConfirmation::CleanupCookies);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    restartEngine(0);
    QCOMPARE(CookieSent(), QByteArray());
}

void tst_PrivateDataCleanup::cancelDuringCookies()
{
    CPrivateDataCleanupDlg dialog(ExitConfirmation::CleanupCookies | ExitConfirmation::CleanupTemporaryFiles);
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, &dialog, [&dialog] {
        if (dialog.StepsBegun() & ExitConfirmation::CleanupCookies)
            dialog.reject();
    });
    cancel.start(0);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    cancel.stop();
    QTest::qWait(200); // the engine's answer to the cookie step arrives meanwhile
    QCOMPARE(dialog.StepsBegun(), quint32(ExitConfirmation::CleanupCookies));
}

void tst_PrivateDataCleanup::siteStorageGoesWithTheCookies_data()
{
    QTest::addColumn<quint32>("steps");
    QTest::addColumn<bool>("storageKept");
    QTest::newRow("cookies") << quint32(ExitConfirmation::CleanupCookies) << false;
    QTest::newRow("all three") << quint32(0x7) << false;
    QTest::newRow("history only") << quint32(ExitConfirmation::CleanupHistory) << true;
    QTest::newRow("temporary files only") << quint32(ExitConfirmation::CleanupTemporaryFiles) << true;
}

void tst_PrivateDataCleanup::siteStorageGoesWithTheCookies()
{
    QFETCH(quint32, steps);
    QFETCH(bool, storageKept);
    RestartEngine(); // a removal an earlier cleanup left pending is done
    QVERIFY(Load(u"/store"_s));
    RestartEngine();
    QCOMPARE(StoredValue(), u"42"_s); // kept on disk
    const QString localStorage = CEngineProfile::storageFolder() + u"storage/Local Storage"_s;
    QVERIFY(QFileInfo::exists(localStorage));

    CPrivateDataCleanupDlg dialog(steps);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // While the engine runs the data stays; it goes with the next start.
    RestartEngine();
    QCOMPARE(StoredValue(), storageKept ? u"42"_s : QString());
    QVERIFY(!QFileInfo::exists(CEngineProfile::storageFolder() + u"remove-site-data"_s));
    // Once removed, the site starts afresh and keeps what it stores again.
    QVERIFY(Load(u"/store"_s));
    RestartEngine();
    QCOMPARE(StoredValue(), u"42"_s);
}

BW_ENGINE_TEST_MAIN(tst_PrivateDataCleanup)
#include "tst_privatedatacleanup.moc"
