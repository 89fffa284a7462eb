/*
 * Tests how starts of the same program find each other through a lock file and a local socket in a
 * runtime folder. The first instance lives on the test's own thread and answers whenever that
 * thread's event loop runs, while later starts run on a worker thread and block there. A crashed
 * start is a child process running this same executable. Each test works in a fresh folder, so no
 * lock or socket carries over, and the first instance has to claim and then mark itself ready
 * before a hand-over can succeed.
 */
#include "singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString Channel = u"brambleway-test"_s;
// Does two jobs: its presence makes main() take the child's role, and its value is the folder the
// child works in.
constexpr char CrashFolderVariable[] = "TST_SINGLEINSTANCE_CRASH_IN";

// The child side of the stale-lock case: take the lock and open the channel,
// then end without any clean-up, as a crash would.
int holdLockAndVanish(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(Channel, qEnvironmentVariable(CrashFolderVariable));
    // Exit code 1 tells the parent that the set-up failed, while _exit(0) ends the process without
    // running the destructor of instance, so the lock file and socket stay on disk.
    if (instance.Claim() != SingleInstance::Start::First || !instance.MarkReady())
        return 1;
    ::_exit(0);
}

} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so the three
    // malformed sizes get a folder each.
    void init();
    void secondStartHandsOverInOrder();
    void firstStillStartingGetsNothing();
    void staleLockAndSocketAreTakenOver();
    void malformedMessageIsDropped_data();
    void malformedMessageIsDropped();
    void refusesSharedRuntimeFolder();

private:
    // Runs a second start on its own thread (its hand-over blocks while this
    // thread's event loop serves the first instance).
    struct SecondStart
    {
        // These defaults stand for a start that got nowhere; handedOver stays false unless the
        // claim returned Second and the hand-over succeeded.
        SingleInstance::Start start = SingleInstance::Start::Failed;
        bool handedOver = false;
    };
    SecondStart runSecondStart(const QStringList &addresses, int timeoutMs = 5000);

    // Replacing the pointer in init() destroys the previous QTemporaryDir, which removes its
    // folder.
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void tst_SingleInstance::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    // Owner-only rights are what a claim needs here: refusesSharedRuntimeFolder() shows it failing
    // once others may read and enter the folder.
    QVERIFY(QFile::setPermissions(m_runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ExeOwner));
}

tst_SingleInstance::SecondStart tst_SingleInstance::runSecondStart(const QStringList &addresses,
                                                                   int timeoutMs)
{
    SecondStart result;
    const QString folder = m_runtime->path();
    // The thread writes to result by reference, so this function must not return before the thread
    // has ended; both paths below see to that. The second instance is built inside the lambda so
    // that it is created, used and destroyed on the worker thread.
    std::unique_ptr<QThread> thread(QThread::create([&result, folder, addresses, timeoutMs] {
        SingleInstance second(Channel, folder);
        result.start = second.Claim();
        if (result.start == SingleInstance::Start::Second)
            result.handedOver = second.HandOver(addresses, timeoutMs);
    }));
    thread->start();
    // qWaitFor keeps processing events, which lets the first instance on this thread accept and
    // answer. A plain wait() here would block both sides until the hand-over gave up.
    if (!QTest::qWaitFor([&] { return thread->isFinished(); }, 20000)) {
        qWarning("the second start did not end");
        thread->wait(); // a hung hand-over would fail the test through its timeout
    }
    return result;
}

void tst_SingleInstance::secondStartHandsOverInOrder()
{
    SingleInstance first(Channel, m_runtime->path());
    QCOMPARE(first.Claim(), SingleInstance::Start::First);
    QVERIFY(first.MarkReady());
    QFileInfo socket(first.socketPath());
    // Masks out the owner and group bits, so the comparison fails only if others may read or write
    // the socket.
    QCOMPARE(socket.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);

    QStringList received;
    connect(&first, &SingleInstance::comeBackRequested, this, [&] { received.append(u"<come back>"_s); });
    connect(&first, &SingleInstance::addressHandedOver, this,
            [&](const QString &address) { received.append(address); });

    // Covers a plain address, one with non-ASCII text and an empty one in the middle. The empty
    // one must arrive as a signal of its own, giving five entries with the come-back request in
    // front.
    const QStringList addresses{u"http://b.example/second"_s, u"例え.example/パス?q=日本"_s, QString(),
                                u"a.example"_s};
    const SecondStart second = runSecondStart(addresses);
    QCOMPARE(second.start, SingleInstance::Start::Second);
    QVERIFY(second.handedOver);
    // Each message was acknowledged, so everything has arrived by now.
    QCOMPARE(received, QStringList{u"<come back>"_s} + addresses);

    // The channel stays open for the next start.
    received.clear();
    const SecondStart third = runSecondStart({u"c.example"_s});
    QVERIFY(third.handedOver);
    QCOMPARE(received, (QStringList{u"<come back>"_s, u"c.example"_s}));
}

void tst_SingleInstance::firstStillStartingGetsNothing()
{
    SingleInstance first(Channel, m_runtime->path());
    // Claimed but deliberately not marked ready: the second start must still learn that it is
    // Second, yet fail to hand over.
    QCOMPARE(first.Claim(), SingleInstance::Start::First);
    QSignalSpy comeBack(&first, &SingleInstance::comeBackRequested);
    QSignalSpy addresses(&first, &SingleInstance::addressHandedOver);

    const SecondStart second = runSecondStart({u"a.example"_s}, 2000);
    QCOMPARE(second.start, SingleInstance::Start::Second);
    QVERIFY(!second.handedOver);

    // Becoming ready later does not bring the lost hand-over back.
    QVERIFY(first.MarkReady());
    // Gives anything still queued a chance to be delivered; without it the zero counts could
    // merely mean that no event had run.
    QCoreApplication::processEvents();
    QCOMPARE(comeBack.count(), 0);
    QCOMPARE(addresses.count(), 0);
}

void tst_SingleInstance::staleLockAndSocketAreTakenOver()
{
    // Used only to ask for the two paths. It never claims, so it does not compete for the lock.
    const SingleInstance paths(Channel, m_runtime->path());
    QProcess crashed;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(CrashFolderVariable), m_runtime->path());
    crashed.setProcessEnvironment(environment);
    crashed.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(crashed.waitForFinished(20000));
    // Zero means the child had claimed the lock and opened the channel, so the two files checked
    // next are its leftovers.
    QCOMPARE(crashed.exitCode(), 0);
    QVERIFY(QFile::exists(paths.lockFilePath()));
    QVERIFY(QFile::exists(paths.socketPath()));

    SingleInstance first(Channel, m_runtime->path());
    QCOMPARE(first.Claim(), SingleInstance::Start::First);
    QVERIFY(first.MarkReady());
    QSignalSpy addresses(&first, &SingleInstance::addressHandedOver);
    // A claim alone would only prove that the lock was taken over; a completed hand-over shows
    // that the new socket works in place of the stale one.
    QVERIFY(runSecondStart({u"after.example"_s}).handedOver);
    QCOMPARE(addresses.count(), 1);
    QCOMPARE(addresses.at(0).at(0).toString(), u"after.example"_s);
}

void tst_SingleInstance::malformedMessageIsDropped_data()
{
    // Each row has its own reason to be refused. 256 * 1024 + 2 is 262146, an even number, so only
    // its length is wrong; 0xFFFFFFFF would turn into -1 if treated as a signed 32-bit number; 3
    // is short but odd, and a UTF-16 unit takes two bytes.
    QTest::addColumn<quint32>("size");
    QTest::newRow("longer than any address") << quint32(256 * 1024 + 2);
    QTest::newRow("largest size") << quint32(0xFFFFFFFF);
    QTest::newRow("half a UTF-16 unit") << quint32(3);
}

void tst_SingleInstance::malformedMessageIsDropped()
{
    QFETCH(quint32, size);

    SingleInstance first(Channel, m_runtime->path());
    QCOMPARE(first.Claim(), SingleInstance::Start::First);
    QVERIFY(first.MarkReady());
    QSignalSpy addresses(&first, &SingleInstance::addressHandedOver);

    // A header that announces an impossible address: the connection is cut
    // before anything is read or buffered for it.
    QLocalSocket peer;
    peer.connectToServer(first.socketPath());
    QTRY_COMPARE(peer.state(), QLocalSocket::ConnectedState);
    // The header is two big-endian 32-bit numbers, the message type at offset 0 and the size at
    // offset 4. A size of 3 becomes the bytes 00 00 00 03.
    QByteArray header(8, '\0');
    qToBigEndian<quint32>(SingleInstance::AddressMessage, header.data());
    qToBigEndian<quint32>(size, header.data() + 4);
    // Has to be set before the event loop runs again. It is also a check, since Qt Test fails the
    // test if the expected warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "dropped a malformed hand-over");
    QCOMPARE(peer.write(header + QByteArray(16, 'a')), qint64(header.size() + 16));
    // The retries run the event loop, in which the first instance reads the header and closes the
    // connection.
    QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(addresses.count(), 0);

    // The channel still serves the next start.
    QVERIFY(runSecondStart({u"next.example"_s}).handedOver);
    QCOMPARE(addresses.count(), 1);
}

void tst_SingleInstance::refusesSharedRuntimeFolder()
{
    // Adds read and enter rights for others to the owner-only rights that init() set.
    QVERIFY(QFile::setPermissions(m_runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                              | QFileDevice::ExeOther));
    SingleInstance first(Channel, m_runtime->path());
    QCOMPARE(first.Claim(), SingleInstance::Start::Failed);
    // The refusal must also leave no lock file behind in the folder.
    QVERIFY(!QFile::exists(first.lockFilePath()));
}

int main(int argc, char **argv)
{
    // Comes before anything else because the child is this same executable: without the branch it
    // would run the whole suite and start yet another child. It also precedes the application
    // object, as the child creates its own and a process may have only one.
    if (qEnvironmentVariableIsSet(CrashFolderVariable))
        return holdLockAndVanish(argc, argv);
    QCoreApplication app(argc, argv);
    tst_SingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
