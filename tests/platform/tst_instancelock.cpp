/*
 * Checks that a lock on a file admits one holder at a time and ends when the holding object is
 * destroyed, while the file itself stays. Each test builds its paths in a temporary folder of its
 * own and tells apart three outcomes: locked, taken by another holder, and failed because the path
 * cannot serve as a lock file.
 */
#include "instancelock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <unistd.h>

using namespace Qt::StringLiterals;

class tst_InstanceLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heldUntilTheHolderGoes();
    void fileLeftBehindIsTaken();
    void unusablePathFails_data();
    void unusablePathFails();
};

void tst_InstanceLock::heldUntilTheHolderGoes()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"channel.lock"_s);

    // Held in an optional so that reset() can destroy the holder in mid-test while the second lock
    // object lives on.
    std::optional<InstanceLock> first(std::in_place, path);
    QCOMPARE(first->TryLock(), InstanceLock::Result::Locked);
    QVERIFY(first->IsLocked());
    // Asking again while holding it changes nothing.
    QCOMPARE(first->TryLock(), InstanceLock::Result::Locked);

    // Another open of the same file, here in the same process, is refused.
    InstanceLock second(path);
    QCOMPARE(second.TryLock(), InstanceLock::Result::Taken);
    QVERIFY(!second.IsLocked());

    first.reset();
    QVERIFY(QFile::exists(path)); // left in place on purpose
    QCOMPARE(second.TryLock(), InstanceLock::Result::Locked);
}

void tst_InstanceLock::fileLeftBehindIsTaken()
{
    // What a crashed holder leaves: the file with its (longer) contents, no lock.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"channel.lock"_s);
    QFile leftover(path);
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    // This text is longer than a process number and a line feed, so the exact comparison below
    // would fail if the old contents were overwritten without being cut off.
    leftover.write("4294967295\nsomebody\nsomewhere\n");
    leftover.close();

    InstanceLock lock(path);
    QCOMPARE(lock.TryLock(), InstanceLock::Result::Locked);
    QVERIFY(leftover.open(QIODevice::ReadOnly));
    QCOMPARE(leftover.readAll(), QByteArray::number(qint64(::getpid())) + '\n');
}

void tst_InstanceLock::unusablePathFails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("symlink");
    QTest::newRow("folder missing") << u"missing/channel.lock"_s << false;
    QTest::newRow("a folder") << u"folder"_s << false;
    QTest::newRow("a symbolic link") << u"link.lock"_s << true;
}

void tst_InstanceLock::unusablePathFails()
{
    QFETCH(QString, name);
    QFETCH(bool, symlink);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(u"folder"_s));
    // Never created here, so the link dangles, and a lock that opened the path through the link
    // would create this file.
    const QString target = folder.filePath(u"elsewhere"_s);
    if (symlink)
        QVERIFY(QFile::link(target, folder.filePath(name)));

    InstanceLock lock(folder.filePath(name));
    QCOMPARE(lock.TryLock(), InstanceLock::Result::Failed);
    QVERIFY(!lock.IsLocked());
    // A link is not followed: nothing is made where it points.
    QVERIFY(!QFile::exists(target));
}

QTEST_GUILESS_MAIN(tst_InstanceLock)
#include "tst_instancelock.moc"
