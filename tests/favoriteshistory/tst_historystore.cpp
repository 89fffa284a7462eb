// The history store: visits through the writer thread with an injected
// clock, the file's recovery, retention, a locked file and bad input.

#include "comhistory.h"
#include "historydatabase.h"
#include "historygroups.h"
#include "historystore.h"
#include "historytext.h"
#include "testprofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

// Records visits, titles and texts through a HistoryStore and checks what arrives in its SQLite
// file. Each test gets a fresh profile folder and a clock that it sets itself through SetNow, so
// days and weeks pass without waiting. Recording only queues, and a writer thread does the
// writing: a test calls Flush or lets the store go before it looks into the file with Reader,
// which uses a connection of its own. Some tests go past the store, with HistoryDatabase or plain
// SQLite calls, to damage, lock or limit the file. The program also serves as the child process
// that the kill test starts.
class TestHistoryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void visitsLandInTheirGroupsAcrossMidnightAndWeeks();
    void onePageRowPerAddress();
    void laterTitleAndPageText();
    void nothingLostOnNormalExit();
    void writesGatherIntoBatchesWhileRecordingIsCheap();
    void damagedFileIsMovedAsideOnce_data();
    void damagedFileIsMovedAsideOnce();
    void retentionDropsOldVisitsOnceADay();
    void lockedFileKeepsVisitsUntilFree();
    void fullDiskWritesNothingAndLaterAll();
    void badInputIsCleanedOrRefused();
    void clearForgetsWrittenAndQueued();
    void deleteVisits_data();
    void deleteVisits();
    void schemaVersionIsWritten();
    void componentDecidesWhatIsKept_data();
    void componentDecidesWhatIsKept();
    void optionsHaveTheirDefaults();
    void addressesForTheCompletion();
    void killedWriterLosesAtMostTheLastMomentAndLeavesAWholeFile();

private:
    std::unique_ptr<HistoryStore> MakeStore(int days = 90);
    QString DbPath() const { return m_profile->profileFolder() + HistoryStore::FileName(); }
    // Opens a new connection on each call and drops the one before, so a reference from an earlier
    // call must not be used any more.
    HistoryDatabase &Reader();
    // The lock is needed once a store runs, since its writer thread reads the clock too.
    void SetNow(const QDateTime &t)
    {
        std::lock_guard lock(m_clockMutex);
        m_now = t;
    }

    std::unique_ptr<TestProfile> m_profile;
    // Kept as a member so that cleanup can close it before the folder goes.
    std::unique_ptr<HistoryDatabase> m_reader;
    QDateTime m_now;
    // Guards m_now between the test, which sets it, and the store's clock function.
    std::mutex m_clockMutex;
};

namespace {
// A fixed offset of nine hours without daylight saving time, so that midnight and the start of the
// week don't depend on the machine's time zone.
const QTimeZone Zone(9 * 3600);
QDateTime At(int y, int m, int d, int h = 12, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Zone);
}
} // namespace

void TestHistoryStore::init()
{
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    m_now = At(2026, 12, 31, 10); // a Thursday
}

void TestHistoryStore::cleanup()
{
    // The connection is closed first: its file lies in the folder of the profile that goes next.
    m_reader.reset();
    m_profile.reset();
}

// The store comes back started but perhaps not yet open, because the opening happens on the writer
// thread. A test that depends on the open file waits for isOpen, a signal or a Flush. The clock
// function refers to this test object, so the store must not outlive it.
std::unique_ptr<HistoryStore> TestHistoryStore::MakeStore(int days)
{
    // The writer reads the clock on its own thread.
    auto store = std::make_unique<HistoryStore>(DbPath(), days, [this] {
        std::lock_guard lock(m_clockMutex);
        return m_now;
    });
    store->Start();
    return store;
}

HistoryDatabase &TestHistoryStore::Reader()
{
    m_reader = std::make_unique<HistoryDatabase>();
    // The result is not looked at here; a test that cares asks isOpen.
    m_reader->OpenForReading(DbPath());
    return *m_reader;
}

void TestHistoryStore::visitsLandInTheirGroupsAcrossMidnightAndWeeks()
{
    auto store = MakeStore();
    struct Visit
    {
        QDateTime at;
        QString address;
    };
    // Visits on both sides of the borders, seen from Thursday, December 31. The week began on
    // Monday the 28th, so its first second still belongs to Monday and the second before it to
    // last week. The 14th lies in the week before that one.
    const QList<Visit> visits = {
        {At(2026, 12, 31, 0, 0, 1), u"http://a.example/today"_s},
        {At(2026, 12, 30, 23, 59, 59), u"http://a.example/wed"_s},
        {At(2026, 12, 28, 0, 0, 0), u"http://b.example/mon"_s},
        {At(2026, 12, 27, 23, 59, 59), u"http://b.example/lastweek"_s},
        {At(2026, 12, 14, 8), u"http://c.example/twoweeks"_s},
    };
    for (const Visit &v : visits) {
        // A visit takes its time when it is recorded, not when it is written. Were it otherwise,
        // the five visits queued here could all get the time of the last one.
        SetNow(v.at);
        store->RecordVisit(v.address, v.address.section(u'/', -1));
    }
    QVERIFY(store->Flush());
    // The loop left the clock on December 14, and the groups are reckoned from now.
    SetNow(At(2026, 12, 31, 10));
    HistoryDatabase &db = Reader();
    QVERIFY(db.isOpen());
    // The oldest visit was recorded last, so this is the smallest time and not the first row.
    const auto oldest = db.OldestVisitMs();
    QVERIFY(oldest.has_value());
    QCOMPARE(*oldest, At(2026, 12, 14, 8).toMSecsSinceEpoch());

    QMap<QString, QStringList> byGroup;
    for (const HistoryGroup &g : HistoryGroups::GroupsBetween(m_now, *oldest)) {
        // Groups without visits are skipped, so the five names counted below are exactly those
        // that hold something.
        if (!db.AnyVisitBetween(g.fromMs, g.toMs))
            continue;
        for (const HistoryPageRow &row : db.PagesVisitedBetween(g.fromMs, g.toMs))
            byGroup[g.name] << row.title;
    }
    QCOMPARE(byGroup.keys().size(), 5);
    QCOMPARE(byGroup.value(u"今日"_s), QStringList{u"today"_s});
    QCOMPARE(byGroup.value(u"水曜日"_s), QStringList{u"wed"_s});
    QCOMPARE(byGroup.value(u"月曜日"_s), QStringList{u"mon"_s});
    QCOMPARE(byGroup.value(u"先週"_s), QStringList{u"lastweek"_s});
    QCOMPARE(byGroup.value(u"2 週間前"_s), QStringList{u"twoweeks"_s});

    // After the next midnight the same visit moves from today to Thursday.
    const qint64 todayVisit = At(2026, 12, 31, 0, 0, 1).toMSecsSinceEpoch();
    // January 1 is a Friday in the week that began on December 28, so the visit is still listed by
    // the name of its day.
    QCOMPARE(HistoryGroups::GroupOf(At(2027, 1, 1, 0, 0, 0), todayVisit).name, u"木曜日"_s);
    // And after the next Monday into last week.
    QCOMPARE(HistoryGroups::GroupOf(At(2027, 1, 4, 0, 0, 0), todayVisit).name, u"先週"_s);
}

void TestHistoryStore::onePageRowPerAddress()
{
    auto store = MakeStore();
    SetNow(At(2026, 12, 31, 9));
    store->RecordVisit(u"http://x.example/"_s, u"First"_s);
    SetNow(At(2026, 12, 31, 9, 30));
    store->RecordVisit(u"http://x.example/"_s, u""_s); // a visit without title keeps the old one
    // The clock goes back two days, so the next visit is the latest one given but not the latest
    // in time. Title and last visit have to be told apart by this.
    SetNow(At(2026, 12, 29, 9));
    store->RecordVisit(u"http://x.example/"_s, u"Second"_s);
    store->RecordVisit(u"http://X.example/other"_s, u"Other"_s);
    QVERIFY(store->Flush());
    HistoryDatabase &db = Reader();
    // Four visits on two addresses: three belong to the first page and one to the other.
    QCOMPARE(db.PageCount(), 2);
    QCOMPARE(db.VisitCount(), 4);
    // Within today the page is listed once, with its last visit there.
    const QDateTime today = At(2026, 12, 31, 0);
    // The range covers only December 31, so the visit of the 29th plays no part in the time of the
    // row.
    const QList<HistoryPageRow> rows = db.PagesVisitedBetween(today.toMSecsSinceEpoch(), today.addDays(1).toMSecsSinceEpoch());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).lastVisitMs, At(2026, 12, 31, 9, 30).toMSecsSinceEpoch());
    // The title is the latest one given; the earlier visit did not roll it back.
    QCOMPARE(rows.at(0).title, u"Second"_s);
}

void TestHistoryStore::laterTitleAndPageText()
{
    auto store = MakeStore();
    store->RecordVisit(u"http://t.example/"_s, QString());
    store->RecordTitle(u"http://t.example/"_s, u"遅いタイトル"_s);
    store->RecordPageText(u"http://t.example/"_s, u"本文の文字"_s);
    // A title alone makes no page: the address was not visited, and the count below stays at one.
    store->RecordTitle(u"http://never.example/"_s, u"no visit, no page"_s);
    QVERIFY(store->Flush());
    HistoryDatabase &db = Reader();
    QCOMPARE(db.PageCount(), 1);
    const QList<HistoryPageRow> rows = db.PagesMatching(u"t.example"_s, 10);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).title, u"遅いタイトル"_s);
    QVERIFY(rows.at(0).hasText);
    QCOMPARE(db.PageText(u"http://t.example/"_s), std::optional<QString>(u"本文の文字"_s));
}

void TestHistoryStore::nothingLostOnNormalExit()
{
    {
        auto store = MakeStore();
        for (int i = 0; i < 500; ++i)
            store->RecordVisit(u"http://n.example/%1"_s.arg(i), u"p%1"_s.arg(i));
        // No flush: going away writes what is queued.
    }
    // The store is gone here, so what Reader sees was written at the latest while it was being
    // destroyed.
    QCOMPARE(Reader().VisitCount(), 500);
    QCOMPARE(Reader().PageCount(), 500);
}

void TestHistoryStore::writesGatherIntoBatchesWhileRecordingIsCheap()
{
    auto store = MakeStore();
    // The signal is taken as one report for each batch, so its count shows how the visits were
    // gathered.
    QSignalSpy written(store.get(), &HistoryStore::written);
    // Opening the file is waited for, so that the time taken below is that of the queueing.
    QTRY_VERIFY(store->isOpen());
    // A page reloading ten thousand times a minute: all kept, in few writes.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 10000; ++i)
        store->RecordVisit(u"http://reload.example/"_s, u"Reload"_s);
    QVERIFY2(t.elapsed() < 1000, "queueing ten thousand visits took a second"); // generous: sanitizer builds
    QVERIFY(store->Flush());
    // Flush can return before the signal from the writer thread has been delivered, so the event
    // loop has to run first.
    QTRY_VERIFY(written.count() >= 1);
    QVERIFY(written.count() < 100);
    QCOMPARE(Reader().VisitCount(), 10000);
    QCOMPARE(Reader().PageCount(), 1);
    // Without a flush the writer still writes within its delay.
    store->RecordVisit(u"http://later.example/"_s, u"Later"_s);
    // The file is read right after this, so the count may fall to zero only when the visit is in
    // the file and not when it is taken from the queue.
    QTRY_COMPARE_WITH_TIMEOUT(store->QueuedCount(), 0, 2000);
    QCOMPARE(Reader().VisitCount(), 10001);
}

void TestHistoryStore::damagedFileIsMovedAsideOnce_data()
{
    // Kinds 0 to 2 change the bytes of the file. Kind 3 leaves it a sound database and changes
    // just its version number.
    QTest::addColumn<int>("kind");
    QTest::newRow("garbage") << 0;
    QTest::newRow("truncated") << 1;
    QTest::newRow("zero length") << 2;
    QTest::newRow("newer schema") << 3;
}

void TestHistoryStore::damagedFileIsMovedAsideOnce()
{
    QFETCH(int, kind);
    // A good store first, whose file is then damaged.
    {
        auto store = MakeStore();
        for (int i = 0; i < 300; ++i) {
            store->RecordVisit(u"http://d.example/%1"_s.arg(i), u"D"_s);
            // 300 texts of 2000 characters make 600000 characters, well above the size checked
            // below, so that half the file is still a sizeable broken database.
            store->RecordPageText(u"http://d.example/%1"_s.arg(i), QString(2000, u'z'));
        }
    }
    {
        // Fold the journal into the file so that its length is what counts.
        HistoryDatabase db;
        QCOMPARE(db.OpenForWriting(DbPath(), u"x"_s), HistoryDatabase::OpenResult::Opened);
        // While a journal with content lies beside the file, SQLite would read pages from it and
        // the damage might not show. The checkpoint moves them into the file, and the change of
        // the journal mode removes the journal.
        sqlite3_exec(db.handle(), "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (kind == 3)
            sqlite3_exec(db.handle(), "PRAGMA user_version=99", nullptr, nullptr, nullptr);
    }
    QVERIFY(QFile::exists(DbPath()));
    QVERIFY(!QFile::exists(DbPath() + u"-wal"_s));
    // Read after the connection is closed, and kept to compare with the file that was moved aside.
    QByteArray bytes = m_profile->readProfileFile(HistoryStore::FileName());
    QVERIFY(bytes.size() > 100000);
    if (kind == 0)
        bytes = QByteArray(bytes.size(), 'x');
    else if (kind == 1)
        bytes.truncate(bytes.size() / 2);
    else if (kind == 2)
        bytes.clear();
    if (kind != 3)
        QVERIFY(m_profile->writeProfileFile(HistoryStore::FileName(), bytes));
    // A neighbour in the folder that the recovery must leave alone.
    QVERIFY(m_profile->writeProfileFile(u"Other.ini"_s, "[a]\n"));

    auto store = MakeStore();
    QSignalSpy replaced(store.get(), &HistoryStore::databaseReplaced);
    QVERIFY(replaced.wait(5000));
    const QString aside = replaced.at(0).at(0).toString();
    // The date in the name comes from the injected clock, which init set to December 31, 2026.
    QCOMPARE(aside, DbPath() + u".corrupt-20261231"_s);
    QFile moved(aside);
    QVERIFY(moved.open(QIODevice::ReadOnly));
    if (kind != 3)
        QCOMPARE(moved.readAll(), bytes);
    store->RecordVisit(u"http://new.example/"_s, u"New"_s);
    QVERIFY(store->Flush());
    QCOMPARE(Reader().PageCount(), 1);
    QVERIFY(QFile::exists(m_profile->profileFolder() + u"Other.ini"_s));
    // Told once only, and a second start finds the new file good.
    QTest::qWait(50);
    // The short wait lets a second signal arrive, if there were one.
    QCOMPARE(replaced.count(), 1);
    // Both connections are closed before the next start, which has to find the new file by itself.
    store.reset();
    m_reader.reset();
    auto again = MakeStore();
    QSignalSpy replacedAgain(again.get(), &HistoryStore::databaseReplaced);
    again->RecordVisit(u"http://new.example/2"_s, u"New 2"_s);
    QVERIFY(again->Flush());
    QCOMPARE(replacedAgain.count(), 0);
    QCOMPARE(Reader().PageCount(), 2);
    // One file moved aside in all, so the second start did not put away the good one.
    QCOMPARE(QDir(m_profile->profileFolder()).entryList({u"History.sqlite.corrupt-*"_s}, QDir::Files).size(), 1);
}

void TestHistoryStore::retentionDropsOldVisitsOnceADay()
{
    SetNow(At(2026, 12, 30, 9)); // this first start prunes for Dec 30
    {
        auto store = MakeStore(90);
        // The open is waited for before the clock goes back, so that this start goes by December
        // 30 and not by a day in August.
        QTRY_VERIFY(store->isOpen());
        SetNow(At(2026, 8, 1)); // far back: beyond 90 days of Dec 31
        store->RecordVisit(u"http://old.example/"_s, u"Old"_s);
        store->RecordPageText(u"http://old.example/"_s, u"古い本文"_s);
        SetNow(At(2026, 10, 2, 11)); // 90 days before Dec 31 10:00 is Oct 2 10:00
        store->RecordVisit(u"http://edge.example/"_s, u"Edge"_s);
        // This page has one visit beyond the limit and one within it. It loses the first and has
        // to stay for the second.
        SetNow(At(2026, 8, 2));
        store->RecordVisit(u"http://both.example/"_s, u"Both"_s);
        SetNow(At(2026, 12, 30));
        store->RecordVisit(u"http://both.example/"_s, u"Both"_s);
        QVERIFY(store->Flush());
    }
    QCOMPARE(Reader().VisitCount(), 4);
    // The test's own connection is closed before the next store opens and prunes the file.
    m_reader.reset();
    // The first start on Dec 31 drops what is older than 90 days.
    SetNow(At(2026, 12, 31, 10));
    {
        auto store = MakeStore(90);
        QTRY_VERIFY(store->isOpen());
        QVERIFY(store->Flush());
    }
    HistoryDatabase &db = Reader();
    // Of the four visits two are left: the edge visit, one hour inside the limit, and the page's
    // visit of December 30.
    QCOMPARE(db.VisitCount(), 2);
    QCOMPARE(db.PageCount(), 2); // edge and both; old's page went with its last visit
    QVERIFY(db.PagesMatching(u"old.example"_s, 10).isEmpty());
    QVERIFY(!db.PageText(u"http://old.example/"_s).has_value());
    m_reader.reset();
    // Another start the same day drops nothing, even with an old visit in.
    {
        auto store = MakeStore(90);
        QTRY_VERIFY(store->isOpen());
        // Recorded after the start, and so after this day's pruning. The visit is far too old,
        // which makes it the one to watch at the next start.
        SetNow(At(2026, 1, 1));
        store->RecordVisit(u"http://ancient.example/"_s, u"Ancient"_s);
        QVERIFY(store->Flush());
    }
    // The last minute of the same day: the day counts and not the hours since the last pruning.
    SetNow(At(2026, 12, 31, 23, 59));
    {
        auto store = MakeStore(90);
        QTRY_VERIFY(store->isOpen());
    }
    QCOMPARE(Reader().VisitCount(), 3);
    m_reader.reset();
    // The next day drops it (and the edge visit, now over 90 days old).
    SetNow(At(2027, 1, 1, 10));
    {
        auto store = MakeStore(90);
        QTRY_VERIFY(store->isOpen());
    }
    // Ninety days before January 1, 10:00 is October 3, 10:00. The edge visit of October 2 and the
    // one of the January before are older, and the visit of December 30 is left.
    QCOMPARE(Reader().VisitCount(), 1);
}

void TestHistoryStore::lockedFileKeepsVisitsUntilFree()
{
    {
        auto store = MakeStore();
        store->RecordVisit(u"http://first.example/"_s, u"First"_s);
        QVERIFY(store->Flush());
    }
    // Another process holds the file's write lock.
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(DbPath()).constData(), &other), SQLITE_OK);
    // SQLite's locks also act between two connections of one process, so a second connection can
    // stand for the other process. With the write-ahead journal this keeps writers out but not
    // readers.
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // This store is made while the lock is held, so its very start meets the locked file.
    auto store = MakeStore();
    for (int i = 0; i < 20; ++i)
        store->RecordVisit(u"http://locked.example/%1"_s.arg(i), u"L"_s);
    // The wait ends without success, and the next check shows that not one of the twenty visits
    // was given up for it.
    QVERIFY(!store->Flush(600));
    QCOMPARE(store->QueuedCount(), 20);
    QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    QVERIFY(store->Flush(5000));
    // The visit from before the lock and the twenty that waited.
    QCOMPARE(Reader().VisitCount(), 21);
}

void TestHistoryStore::fullDiskWritesNothingAndLaterAll()
{
    HistoryDatabase db;
    QCOMPARE(db.OpenForWriting(DbPath(), u"x"_s), HistoryDatabase::OpenResult::Created);
    // The file may not grow: as on a full disk.
    sqlite3_stmt *q = nullptr;
    // The number of pages the new file has now becomes the most it may have. SQLite then refuses
    // to add a page with the same error as for a full disk.
    sqlite3_prepare_v2(db.handle(), "PRAGMA page_count", -1, &q, nullptr);
    QCOMPARE(sqlite3_step(q), SQLITE_ROW);
    const QByteArray pages = QByteArray::number(sqlite3_column_int(q, 0));
    sqlite3_finalize(q);
    QCOMPARE(sqlite3_exec(db.handle(), QByteArray("PRAGMA max_page_count=" + pages).constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    QList<HistoryWrite> batch;
    for (int i = 0; i < 50; ++i) {
        batch.append({HistoryWrite::Visit, u"http://full.example/%1"_s.arg(i), u"F"_s, QString(), 1000 + i});
        // Fifty texts of 4000 characters can't find room in the few pages of an empty history, so
        // the batch fails somewhere in the middle.
        batch.append({HistoryWrite::Text, u"http://full.example/%1"_s.arg(i), QString(), QString(4000, u'f'), 0});
    }
    // Later means that the batch may be tried again as it is, which is done below.
    QCOMPARE(db.Apply(batch), HistoryDatabase::WriteResult::Later);
    QCOMPARE(db.VisitCount(), 0); // nothing of the batch, not a part of it
    QCOMPARE(db.PageCount(), 0);
    // The limit belongs to the connection and not to the file, so it is lifted on the same handle.
    QCOMPARE(sqlite3_exec(db.handle(), "PRAGMA max_page_count=1073741823", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(db.Apply(batch), HistoryDatabase::WriteResult::Written);
    // Fifty and not more: the failed attempt left nothing behind that the second one could double.
    QCOMPARE(db.VisitCount(), 50);
    QCOMPARE(db.PageText(u"http://full.example/7"_s), std::optional<QString>(QString(4000, u'f')));
}

void TestHistoryStore::badInputIsCleanedOrRefused()
{
    auto store = MakeStore();
    const QString hugeTitle = QString(2 * 1024 * 1024, u'T');
    const QString hugeAddress = u"http://huge.example/"_s + QString(2 * 1024 * 1024, u'a');
    store->RecordVisit(u"http://bad.example/1"_s, hugeTitle);
    // Three kinds of bad characters in one title: a control character, half of a surrogate pair,
    // and a line end. The expected title has a space for the first, the replacement character for
    // the second, and nothing for the line end.
    store->RecordVisit(u"http://bad.example/2"_s, u"a\u0001b"_s + QChar(0xD800) + u"c\r\n"_s);
    store->RecordVisit(hugeAddress, u"Huge"_s);
    store->RecordVisit(u"about:blank"_s, u"Blank"_s);
    store->RecordVisit(QString(), u"Empty"_s);
    QVERIFY(store->Flush());
    HistoryDatabase &db = Reader();
    // The two with bad titles are kept with their titles mended. The overlong address, about:blank
    // and the empty address make no page.
    QCOMPARE(db.PageCount(), 2);
    const QList<HistoryPageRow> rows = db.PagesMatching(u"bad.example"_s, 10);
    QCOMPARE(rows.size(), 2);
    for (const HistoryPageRow &r : rows) {
        // The rows are told apart by the end of their address, so the order they come in doesn't
        // matter.
        if (r.address.endsWith(u'1'))
            QCOMPARE(r.title.size(), HistoryText::MaxTitleChars);
        else
            QCOMPARE(r.title, u"a b"_s + QChar(QChar::ReplacementCharacter) + u"c"_s);
    }
}

void TestHistoryStore::clearForgetsWrittenAndQueued()
{
    auto store = MakeStore();
    store->RecordVisit(u"http://c.example/1"_s, u"One"_s);
    store->RecordPageText(u"http://c.example/1"_s, u"secret words"_s);
    QVERIFY(store->Flush());
    store->RecordVisit(u"http://c.example/2"_s, u"Two"_s);
    // The second visit may still be queued here and has to go as well, while the third, recorded
    // after the call, has to stay. The clearing therefore keeps its place in the order of the
    // writes.
    store->Clear();
    QVERIFY(store->Flush());
    store->RecordVisit(u"http://c.example/3"_s, u"Three"_s);
    QVERIFY(store->Flush());
    HistoryDatabase &db = Reader();
    QCOMPARE(db.VisitCount(), 1);
    QCOMPARE(db.PageCount(), 1);
    // Both connections are closed before the raw bytes are read.
    m_reader.reset();
    store.reset();
    // The forgotten text is not left in the file's free pages.
    QFile f(DbPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Deleting a row normally leaves its bytes in the file until the page is used again, so
    // counting rows would not show this.
    QVERIFY(!f.readAll().contains("secret words"));
    // The journal can hold copies of old pages too. It must be gone, or must not contain the text.
    QVERIFY(!QFile::exists(DbPath() + u"-wal"_s) || !QFile(DbPath() + u"-wal"_s).open(QIODevice::ReadOnly)
            || !QFile(DbPath() + u"-wal"_s).readAll().contains("secret words"));
}

void TestHistoryStore::schemaVersionIsWritten()
{
    {
        auto store = MakeStore();
        QVERIFY(QTest::qWaitFor([&] { return store->isOpen(); }, 5000));
    }
    sqlite3 *db = nullptr;
    // Read with plain SQLite calls, so that the check doesn't go by what HistoryDatabase says of
    // its own file.
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(DbPath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *q = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &q, nullptr);
    QCOMPARE(sqlite3_step(q), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(q, 0), HistoryDatabase::SchemaVersion);
    sqlite3_finalize(q);
    // The write-ahead mode is stored in the file, so a new connection reports it as well.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr);
    QCOMPARE(sqlite3_step(q), SQLITE_ROW);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 0))), QByteArray("wal"));
    sqlite3_finalize(q);
    sqlite3_close(db);
}

void TestHistoryStore::componentDecidesWhatIsKept_data()
{
    QTest::addColumn<bool>("record");
    QTest::addColumn<bool>("skipSecure");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("visitKept");
    QTest::addColumn<bool>("textKept");
    QTest::newRow("http") << true << false << u"http://k.example/"_s << true << true;
    QTest::newRow("https") << true << false << u"https://k.example/"_s << true << true;
    // The option holds back the text alone; the visit to the secure page is still recorded.
    QTest::newRow("https kept out") << true << true << u"https://k.example/"_s << true << false;
    // The text of a local file is left out although no option asks for it.
    QTest::newRow("file") << true << false << u"file:///tmp/k.html"_s << true << false;
    QTest::newRow("history off") << false << false << u"http://k.example/"_s << false << false;
}

void TestHistoryStore::componentDecidesWhatIsKept()
{
    QFETCH(bool, record);
    QFETCH(bool, skipSecure);
    QFETCH(QString, address);
    QFETCH(bool, visitKept);
    QFETCH(bool, textKept);
    HistoryOptions options;
    options.record = record;
    options.skipSecureText = skipSecure;
    CComHistory history(MakeStore(), options);
    // The answer given beforehand has to agree with what is stored at the end. The text is handed
    // over below whatever the answer was, so PageText has to refuse it by itself.
    QCOMPARE(history.WantsPageText(address), textKept);
    history.PageLoaded(address, u"K"_s, true);
    history.PageText(address, u"kept text"_s);
    QVERIFY(history.store()->Flush());
    HistoryDatabase &db = Reader();
    QCOMPARE(db.VisitCount(), visitKept ? 1 : 0);
    QCOMPARE(db.PageText(address).has_value(), textKept);
}

void TestHistoryStore::optionsHaveTheirDefaults()
{
    // Nothing has been saved in this fresh profile, so these are the values used when a setting is
    // missing.
    const HistoryOptions fresh = HistoryOptions::Load(m_profile->settingsFile());
    QCOMPARE(fresh.record, true);
    QCOMPARE(fresh.skipSecureText, false);
    QCOMPARE(fresh.days, 90);
    // Each value differs from its default, so one that was not saved or not read would show as the
    // default.
    HistoryOptions changed;
    changed.record = false;
    changed.skipSecureText = true;
    changed.days = 7;
    QVERIFY(changed.Save(m_profile->settingsFile()));
    const HistoryOptions read = HistoryOptions::Load(m_profile->settingsFile());
    QCOMPARE(read.record, false);
    QCOMPARE(read.skipSecureText, true);
    QCOMPARE(read.days, 7);
}

void TestHistoryStore::addressesForTheCompletion()
{
    CComHistory history(MakeStore(), HistoryOptions());
    // Nothing written yet: no file, no addresses, no failure.
    QVERIFY(history.AddressesMatching(u"example"_s, 10).isEmpty());
    // The two visits are an hour apart, so that the newer address can be expected first.
    SetNow(At(2026, 12, 31, 8));
    history.PageLoaded(u"http://www.example.com/old"_s, u"Old"_s, true);
    SetNow(At(2026, 12, 31, 9));
    history.PageLoaded(u"http://www.example.com/new"_s, u"New"_s, true);
    history.PageLoaded(u"http://other.test/"_s, u"Example in the title only"_s, true);
    for (int i = 0; i < 5; ++i)
        history.PageLoaded(u"http://many.example.com/%1"_s.arg(i), u"M"_s, true);
    QVERIFY(history.store()->Flush());
    // Letter case doesn't count here, unlike in the history search.
    const QStringList found = history.AddressesMatching(u"WWW.Example"_s, 10);
    QCOMPARE(found, (QStringList{u"http://www.example.com/new"_s, u"http://www.example.com/old"_s}));
    // Seven of the addresses contain this text, and the limit cuts them to three.
    QCOMPARE(history.AddressesMatching(u"example.com"_s, 3).size(), 3);
    // Blank text finds nothing; taken as a part of an address it might fit them all.
    QVERIFY(history.AddressesMatching(u"  "_s, 10).isEmpty());
    QVERIFY(history.AddressesMatching(u"nowhere"_s, 10).isEmpty());
}

namespace {
// Holds the path of the database. When it is set, main runs the child and no tests.
constexpr char ChildVariable[] = "BW_HISTORY_KILL_CHILD";

// The child of the kill test: records a visit every 5 ms until it is killed,
// and says "ready" once the first 100 are surely written.
int RunKilledChild(const QString &path)
{
    HistoryStore store(path, 0);
    store.Start();
    // The loop has no end of its own; the kill is what ends the child.
    for (int i = 0;; ++i) {
        store.RecordVisit(u"http://kill.example/%1"_s.arg(i), u"K"_s);
        // Visit 99 is the hundredth. If the flush fails, nothing is printed, and the parent gives
        // up waiting after 15 seconds.
        if (i == 99 && store.Flush(10000)) {
            std::fputs("ready\n", stdout);
            // Output to a pipe is buffered, so without this the line would stay in the child and
            // the parent would not see it.
            std::fflush(stdout);
        }
        QThread::msleep(5);
    }
}
} // namespace

void TestHistoryStore::killedWriterLosesAtMostTheLastMomentAndLeavesAWholeFile()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildVariable), DbPath());
    child.setProcessEnvironment(env);
    // The test starts its own program again; the variable in the environment makes it the child.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForReadyRead(15000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
    QTest::qWait(1500); // a good second of visits after the first hundred
    // The time is taken just before the signal. SIGKILL can't be caught, so the child gets no
    // chance to write what it has queued.
    const qint64 killedAt = QDateTime::currentMSecsSinceEpoch();
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(5000));

    sqlite3 *db = nullptr;
    // Opened for writing as well, because SQLite may have to recover the journal that the killed
    // process left behind.
    QCOMPARE(sqlite3_open(QFile::encodeName(DbPath()).constData(), &db), SQLITE_OK);
    sqlite3_stmt *q = nullptr;
    // For a sound file the check gives a single row that says "ok".
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr);
    QCOMPARE(sqlite3_step(q), SQLITE_ROW);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 0))), QByteArray("ok"));
    sqlite3_finalize(q);
    sqlite3_prepare_v2(db, "SELECT count(*), max(time) FROM visits", -1, &q, nullptr);
    QCOMPARE(sqlite3_step(q), SQLITE_ROW);
    const int visits = sqlite3_column_int(q, 0);
    // The child's store was given no clock, so its times are real ones and can be compared with
    // killedAt.
    const qint64 newest = sqlite3_column_int64(q, 1);
    sqlite3_finalize(q);
    sqlite3_close(db);
    // More than the hundred flushed visits: the writer went on writing by itself, without being
    // asked.
    QVERIFY2(visits > 100, qPrintable(QString::number(visits)));
    // What was recorded more than a second before the kill is in the file.
    QVERIFY2(killedAt - newest <= 1000, qPrintable(QString::number(killedAt - newest)));
}

void TestHistoryStore::deleteVisits_data()
{
    // x.example is visited on the 30th and the 31st, y.example on the 30th
    // only (its last visit still queued when "queued" is set), z.example on
    // the 31st; each page has its text. The visits of one day are deleted.
    QTest::addColumn<int>("day");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<bool>("queued");
    QTest::addColumn<int>("visitsLeft");
    QTest::addColumn<int>("pagesLeft");
    QTest::addColumn<bool>("yKept");
    // The day of the last visit that x.example has left.
    QTest::addColumn<int>("xLastDay");

    const QString x = u"http://x.example/"_s, y = u"http://y.example/"_s;
    // There are five visits: two of x, two of y and one of z. Deleting x on the 30th takes one of
    // them, and x keeps its visit of the 31st.
    QTest::newRow("a page's visits of one day") << 30 << QStringList{x} << false << 4 << 3 << true << 31;
    QTest::newRow("a page's last day") << 31 << QStringList{x} << false << 4 << 3 << true << 30;
    // Both visits of y are on the 30th, so three visits are left and the page goes with them.
    QTest::newRow("a page's only day") << 30 << QStringList{y} << false << 3 << 2 << false << 31;
    QTest::newRow("a visit still queued") << 30 << QStringList{y} << true << 3 << 2 << false << 31;
    // An empty list stands for all pages of the day: one visit of x and two of y go, and one each
    // of x and z is left.
    QTest::newRow("every page of the day") << 30 << QStringList{} << false << 2 << 2 << false << 31;
    QTest::newRow("a page not in the history") << 30 << QStringList{u"http://none.example/"_s} << false << 5 << 3
                                               << true << 31;
}

void TestHistoryStore::deleteVisits()
{
    QFETCH(int, day);
    QFETCH(QStringList, addresses);
    QFETCH(bool, queued);
    QFETCH(int, visitsLeft);
    QFETCH(int, pagesLeft);
    QFETCH(bool, yKept);
    QFETCH(int, xLastDay);
    auto store = MakeStore();
    const auto visit = [&](const QDateTime &at, const QString &address) {
        SetNow(at);
        store->RecordVisit(address, address);
        store->RecordPageText(address, u"words of "_s + address);
    };
    visit(At(2026, 12, 30, 9), u"http://x.example/"_s);
    visit(At(2026, 12, 30, 10), u"http://y.example/"_s);
    visit(At(2026, 12, 31, 9), u"http://x.example/"_s);
    visit(At(2026, 12, 31, 9, 30), u"http://z.example/"_s);
    // Without this flush the first four visits may still be queued too when the deletion comes.
    if (!queued)
        QVERIFY(store->Flush());
    // Recorded after the flush in each row and followed at once by the deletion, which therefore
    // has to reach visits that are not written yet.
    SetNow(At(2026, 12, 30, 11));
    store->RecordVisit(u"http://y.example/"_s, u"again"_s);
    SetNow(At(2026, 12, 31, 10));
    // From midnight to the next midnight in the test's time zone, the zone the visits were given
    // in.
    store->DeleteVisits(addresses, At(2026, 12, day, 0).toMSecsSinceEpoch(),
                        At(2026, 12, day, 0).addDays(1).toMSecsSinceEpoch());
    QVERIFY(store->Flush());

    HistoryDatabase &db = Reader();
    QCOMPARE(db.VisitCount(), visitsLeft);
    QCOMPARE(db.PageCount(), pagesLeft);
    // A page that goes takes its text along.
    QCOMPARE(db.PageText(u"http://y.example/"_s).has_value(), yKept);
    // Each row leaves x.example at least one visit, so its text has to be there each time.
    QVERIFY(db.PageText(u"http://x.example/"_s).has_value());
    // A page whose last visit went has the one before it as its last.
    const QList<HistoryPageRow> x = db.PagesMatching(u"x.example"_s, 5);
    QCOMPARE(x.size(), 1);
    // Both visits of x are at 9 o'clock, so the day alone tells which one is left.
    QCOMPARE(x.at(0).lastVisitMs, At(2026, 12, xLastDay, 9).toMSecsSinceEpoch());
}

// Written out instead of using Qt's macro, because the program has to find out whether it is the
// child before any test runs. The application object comes first, since the test needs its event
// loop and its file path.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray childPath = qgetenv(ChildVariable);
    if (!childPath.isEmpty())
        return RunKilledChild(QString::fromLocal8Bit(childPath));
    TestHistoryStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_historystore.moc"
