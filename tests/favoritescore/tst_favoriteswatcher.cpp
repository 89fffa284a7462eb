// The watcher of the favorites tree: one signal for a burst of changes,
// half a second after the last; folders made later are watched too, also
// after moves; a rewritten ".hidden" counts, a rewritten shortcut does not.

#include "favoriteswatcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool WriteFile(const QString &path, const QByteArray &bytes = "[InternetShortcut]\r\nURL=http://127.0.0.1/\r\n")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The events the watcher has not read yet are read.
void ReadPendingEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Waits for the next report; a second one would already be on its way then:
// every event of a change is read before the quiet time can end.
int ReportsAfter(const FavoritesWatcher &watcher, QSignalSpy &spy)
{
    spy.wait(5000);
    ReadPendingEvents();
    return int(spy.count()) + (watcher.IsReportPending() ? 1 : 0);
}

} // namespace

class tst_FavoritesWatcher final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void burstGivesOneReport();
    void changesThatCount_data();
    void changesThatCount();
    void shortcutRewriteIsNoChange();
    void missingRootIsNotWatched();

private:
    QString Root(const QString &relative = QString()) const
    {
        return relative.isEmpty() ? m_root : m_root + u'/' + relative;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

void tst_FavoritesWatcher::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->filePath(u"Favorites"_s);
    QVERIFY(QDir().mkpath(Root(u"News/Deep"_s)));
    QVERIFY(QDir().mkpath(m_dir->filePath(u"Outside/Sub"_s)));
    QVERIFY(WriteFile(Root(u"Link.url"_s)));
}

void tst_FavoritesWatcher::cleanup()
{
    m_dir.reset();
}

void tst_FavoritesWatcher::burstGivesOneReport()
{
    FavoritesWatcher watcher;
    QVERIFY(watcher.Start(Root()));
    QSignalSpy changed(&watcher, &FavoritesWatcher::changed);
    QElapsedTimer sinceLast;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(WriteFile(Root(u"Copied %1.url"_s.arg(i))));
        sinceLast.start();
        // A slow copy: ten files within a second, each well within the
        // quiet time after the one before.
        QTest::qWait(50);
        QVERIFY(watcher.IsReportPending());
    }
    QVERIFY(changed.wait(5000));
    QVERIFY2(sinceLast.elapsed() >= FavoritesWatcher::QuietMs - 50, qPrintable(QString::number(sinceLast.elapsed())));
    ReadPendingEvents();
    QVERIFY(!watcher.IsReportPending());
    QCOMPARE(changed.count(), 1);
}

void tst_FavoritesWatcher::changesThatCount_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("link in a deep folder") << 0;
    QTest::newRow("folder deleted") << 1;
    QTest::newRow("link renamed") << 2;
    QTest::newRow(".hidden rewritten") << 3;
    QTest::newRow("in a folder made after the start") << 4;
    QTest::newRow("in a folder moved in from outside") << 5;
    QTest::newRow("in a folder moved inside the tree") << 6;
    QTest::newRow("attributes") << 7;
}

void tst_FavoritesWatcher::changesThatCount()
{
    QFETCH(int, change);
    FavoritesWatcher watcher;
    QVERIFY(watcher.Start(Root()));
    QSignalSpy changed(&watcher, &FavoritesWatcher::changed);
    // The cases that need a first step (a new folder) take it, wait for its
    // report, and then make the change that is looked for.
    auto settle = [&] {
        QVERIFY(changed.wait(5000));
        changed.clear();
    };
    switch (change) {
    case 0:
        QVERIFY(WriteFile(Root(u"News/Deep/New.url"_s)));
        break;
    case 1:
        QVERIFY(QDir(Root(u"News/Deep"_s)).removeRecursively());
        break;
    case 2:
        QVERIFY(QFile::rename(Root(u"Link.url"_s), Root(u"Renamed.url"_s)));
        break;
    case 3:
        QVERIFY(WriteFile(Root(u".hidden"_s), "Link.url\n"));
        break;
    case 4:
        QVERIFY(QDir().mkpath(Root(u"Made/Later"_s)));
        settle();
        QVERIFY(WriteFile(Root(u"Made/Later/New.url"_s)));
        break;
    case 5:
        QVERIFY(QDir().rename(m_dir->filePath(u"Outside"_s), Root(u"Inside"_s)));
        settle();
        QVERIFY(WriteFile(Root(u"Inside/Sub/New.url"_s)));
        break;
    case 6:
        QVERIFY(QDir().rename(Root(u"News"_s), Root(u"Press"_s)));
        settle();
        QVERIFY(QDir().mkdir(Root(u"Press/Deep/Newer"_s)));
        settle();
        QVERIFY(WriteFile(Root(u"Press/Deep/Newer/New.url"_s)));
        break;
    case 7:
        QVERIFY(QFile::setPermissions(Root(u"Link.url"_s), QFile::ReadOwner));
        break;
    }
    QCOMPARE(ReportsAfter(watcher, changed), 1);
}

void tst_FavoritesWatcher::shortcutRewriteIsNoChange()
{
    FavoritesWatcher watcher;
    QVERIFY(watcher.Start(Root()));
    QSignalSpy changed(&watcher, &FavoritesWatcher::changed);
    // Written in place: its name and attributes stay.
    QFile file(Root(u"Link.url"_s));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write("[InternetShortcut]\r\nURL=http://127.0.0.1/other\r\n") > 0);
    file.close();
    ReadPendingEvents();
    QVERIFY(!watcher.IsReportPending());
    QCOMPARE(changed.count(), 0);
    // And it still reports what counts, read as quickly.
    QVERIFY(WriteFile(Root(u"Another.url"_s)));
    ReadPendingEvents();
    QVERIFY(watcher.IsReportPending());
    QCOMPARE(ReportsAfter(watcher, changed), 1);
}

void tst_FavoritesWatcher::missingRootIsNotWatched()
{
    FavoritesWatcher watcher;
    QVERIFY(!watcher.Start(Root(u"Missing"_s)));
    QVERIFY(!watcher.IsWatching());
}

QTEST_GUILESS_MAIN(tst_FavoritesWatcher)
#include "tst_favoriteswatcher.moc"
