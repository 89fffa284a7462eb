/*
 * Exercises the icon cache on real files in a temporary folder: marking and reading the last use,
 * expiry at most once a day, the comparison with a server's Last-Modified, and the removal of
 * temporary downloads. The dates are passed in or set on the files, so no test has to wait for
 * time to pass. The folder is shared by the tests and emptied before each one, and makeIcon fills
 * it with small files of a chosen last use.
 */
#include "faviconcache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

// The cache folder's files: last use, expiry once a day, stale downloads.
class TestFaviconCache : public QObject
{
    Q_OBJECT

private:
    // Returns the icon's path, or an empty string when the file cannot be opened or marked, so a
    // caller can check the whole setup at once.
    QString makeIcon(const QString &name, const QDateTime &lastUse)
    {
        const QString path = FaviconCache::IconFile(m_dir.path(), name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("ICON");
        file.close();
        if (!FaviconCache::MarkUsed(path, lastUse))
            return {};
        return path;
    }
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        // Runs before each test function and data row, so that leftovers are neither expired nor
        // counted by the next one.
        QDir dir(m_dir.path());
        for (const QString &name : dir.entryList(QDir::Files))
            dir.remove(name);
    }

    void markUsedSetsTheLastUse()
    {
        const QDateTime then = QDateTime::currentDateTime().addDays(-40);
        const QString path = makeIcon(u"a"_s, then);
        QVERIFY(!path.isEmpty());
        // Whole seconds are compared, so a file time kept without its milliseconds still matches.
        QCOMPARE(FaviconCache::LastUsed(path).toSecsSinceEpoch(), then.toSecsSinceEpoch());
        // Reading the file does not make it newer than the explicit mark.
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(FaviconCache::MarkUsed(path, now));
        QCOMPARE(FaviconCache::LastUsed(path).toSecsSinceEpoch(), now.toSecsSinceEpoch());
    }

    void expiryWithOneDayAcrossTwoExits()
    {
        const QDateTime now(QDate(2026, 5, 20), QTime(15, 30));
        const QString beforeYesterday = makeIcon(u"old"_s, now.addDays(-2));
        // This is 34 hours before now and still kept: now is 20 May 15:30, this is 19 May 05:30,
        // so one day means calendar days, not 24 hours.
        const QString yesterday = makeIcon(u"recent"_s, now.addDays(-1).addSecs(-3600 * 10)); // 05:30
        const QString tmp = FaviconCache::TemporaryFile(m_dir.path(), u"old"_s);
        QFile(tmp).open(QIODevice::WriteOnly);
        QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner);

        // The last expiry was on the 19th and now is the 20th, so it runs and returns the new
        // date, which has to be passed in at the next exit.
        const std::optional<QString> stored = FaviconCache::ExpireOncePerDay(m_dir.path(), 1, u"2026-05-19"_s, now);
        QCOMPARE(stored, std::optional<QString>(u"2026-05-20"_s));
        QVERIFY(!QFile::exists(beforeYesterday));
        QVERIFY(QFile::exists(yesterday));
        QVERIFY(QFile::exists(tmp)); // only icons expire

        // The second exit of the day expires nothing, even what is due now.
        const QString due = makeIcon(u"due"_s, now.addDays(-5));
        // An hour later the date is still the stored one; nullopt means that no expiry ran and
        // there is no new date to store.
        QCOMPARE(FaviconCache::ExpireOncePerDay(m_dir.path(), 1, *stored, now.addSecs(3600)), std::nullopt);
        QVERIFY(QFile::exists(due));
        // The next day's first exit does.
        QVERIFY(FaviconCache::ExpireOncePerDay(m_dir.path(), 1, *stored, now.addDays(1)).has_value());
        QVERIFY(!QFile::exists(due));
        QVERIFY(!QFile::exists(yesterday));
    }

    void isCurrent_data()
    {
        QTest::addColumn<qint64>("fileTime"); // seconds since the epoch; 0: the 12:00 mark of 1970
        QTest::addColumn<qint64>("served");   // -1: no Last-Modified
        QTest::addColumn<bool>("current");
        QTest::newRow("no Last-Modified") << qint64(1700000000) << qint64(-1) << true;
        QTest::newRow("equal") << qint64(1700000000) << qint64(1700000000) << true;
        QTest::newRow("older on the server") << qint64(1700000000) << qint64(1690000000) << false;
        QTest::newRow("newer on the server") << qint64(1700000000) << qint64(1700000001) << false;
        QTest::newRow("the 1970 mark") << qint64(0) << qint64(1700000000) << true;
    }
    void isCurrent()
    {
        QFETCH(qint64, fileTime);
        QFETCH(qint64, served);
        const QString path = makeIcon(u"c"_s, QDateTime::currentDateTime());
        // A row's 0 becomes noon local time on 1 January 1970, not the epoch itself.
        const QDateTime time = fileTime == 0 ? QDateTime(QDate(1970, 1, 1), QTime(12, 0), Qt::LocalTime)
                                             : QDateTime::fromSecsSinceEpoch(fileTime);
        {
            // setFileTime needs an open file, and the block closes it again before IsCurrent looks
            // at it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        const std::optional<QDateTime> lastModified =
                served < 0 ? std::nullopt : std::optional<QDateTime>(QDateTime::fromSecsSinceEpoch(served, Qt::UTC));
        QFETCH(bool, current);
        QCOMPARE(FaviconCache::IsCurrent(path, lastModified), current);
    }

    void staleTemporaryFilesAreRemoved()
    {
        const QString icon = makeIcon(u"kept"_s, QDateTime::currentDateTime());
        for (const QString &name : {u"a"_s, u"b"_s})
            QFile(FaviconCache::TemporaryFile(m_dir.path(), name)).open(QIODevice::WriteOnly);
        // The count covers the two temporary files, not the icon beside them.
        QCOMPARE(FaviconCache::RemoveTemporaryFiles(m_dir.path()), 2);
        QVERIFY(QFile::exists(icon));
        QVERIFY(QDir(m_dir.path()).entryList({u"*.tmp"_s}, QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFaviconCache)
#include "tst_faviconcache.moc"
