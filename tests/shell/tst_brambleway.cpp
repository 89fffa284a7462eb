/*
 * Runs the built program as a child process and checks it from outside: exit codes, output, files,
 * and the requests it sends to a local HTTP server. init() gives each test fresh folders and a
 * fresh server. Tests that need the program running launch it through start(), wait for its socket
 * file, and finally end it with a signal in endAndCheck(), which expects a clean exit. They keep
 * it in m_first, so that cleanup() can still kill it when a test stops early.
 */
#include "recordinghttpserver.h"

#include "failonwarnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>

#include <unistd.h>

using namespace Qt::StringLiterals;

// Starts the real program with its own home, profile and runtime folder, as
// a user would start it from a terminal.
class tst_Brambleway : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void informationOptions_data();
    void informationOptions();
    void informationThatCannotBeWrittenFails_data();
    void informationThatCannotBeWrittenFails();
    void sessionEndExitsCleanly_data();
    void sessionEndExitsCleanly();
    void commandLineAddressOpens();
    void secondaryStartPagesOpen();
    void secondStartHandsOverAndEnds();

private:
    std::unique_ptr<QProcess> start(const QStringList &arguments) const;
    // The single-instance channel appears as the last start-up step.
    QString readySocket() const;
    bool waitUntilReady(const QProcess &process) const;
    void endAndCheck(QProcess &process, int signalNumber);
    bool writeSettings(const QByteArray &ini) const;
    bool waitForRequest(const QByteArray &path) const;

    QString m_binary;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QProcess> m_first;
    std::unique_ptr<RecordingHttpServer> m_server;
};

void tst_Brambleway::initTestCase()
{
    // The path comes from outside; when it names no file, the failed check here keeps all tests
    // from running.
    m_binary = qEnvironmentVariable("BW_BRAMBLEWAY_BINARY");
    QVERIFY2(QFile::exists(m_binary), "BW_BRAMBLEWAY_BINARY must name the built program");
}

void tst_Brambleway::init()
{
    FailOnWarnings();
    // The new folder replaces the one of the previous test, which is deleted with its contents.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    const QDir home(m_home->path());
    for (const QString &folder : {u"data"_s, u"config"_s, u"cache"_s, u"runtime"_s})
        QVERIFY(home.mkpath(folder));
    // The XDG rules want a runtime folder that only its owner can use, and Qt warns about other
    // permissions.
    QVERIFY(QFile::setPermissions(home.filePath(u"runtime"_s),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    m_server = std::make_unique<RecordingHttpServer>();
    QVERIFY(m_server->start());
    for (const char *path : {"/first", "/second", "/third", "/secondary"})
        m_server->setHtml(path, "<html><head><title>t</title></head><body>page</body></html>");
}

bool tst_Brambleway::writeSettings(const QByteArray &ini) const
{
    const QString folder = m_home->filePath(u"data/Brambleway"_s);
    QFile file(folder + u"/Brambleway.ini"_s);
    // The folder must exist before the file can be opened, and a short write counts as a failure.
    // The file is closed when the function returns, so the program started next reads all of it.
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size();
}

bool tst_Brambleway::waitForRequest(const QByteArray &path) const
{
    return QTest::qWaitFor([&] { return !m_server->requestsFor(path).isEmpty(); }, 60000);
}

// A test that ended early leaves the program running. It is killed and waited for, since a
// QProcess must not be destroyed while its program runs.
void tst_Brambleway::cleanup()
{
    if (m_first && m_first->state() != QProcess::NotRunning) {
        m_first->kill();
        m_first->waitForFinished(30000);
    }
    m_first.reset();
}

// Points HOME and the XDG variables into the temporary home, which keeps the user's own profile
// out of the test. It returns as soon as the launch has been asked for; the caller has to wait for
// readiness or for the end.
std::unique_ptr<QProcess> tst_Brambleway::start(const QStringList &arguments) const
{
    const QDir home(m_home->path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, home.filePath(u"cache"_s));
    environment.insert(u"XDG_RUNTIME_DIR"_s, home.filePath(u"runtime"_s));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"QTWEBENGINE_DISABLE_GPU"_s, u"1"_s);

    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    // Errors go straight to the test's own error output; standard output stays apart, for
    // readAllStandardOutput().
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(m_binary, arguments);
    return process;
}

QString tst_Brambleway::readySocket() const
{
    // The name holds the effective user id, for example brambleway-1000.socket for user 1000.
    return m_home->filePath(u"runtime/brambleway-%1.socket"_s.arg(::geteuid()));
}

bool tst_Brambleway::waitUntilReady(const QProcess &process) const
{
    // A program that dies at the start ends the wait at once instead of after 60 seconds; the
    // state check after it then gives false.
    return QTest::qWaitFor(
            [&] { return QFile::exists(readySocket()) || process.state() == QProcess::NotRunning; },
            60000)
            && process.state() == QProcess::Running;
}

void tst_Brambleway::endAndCheck(QProcess &process, int signalNumber)
{
    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
    QVERIFY(process.waitForFinished(60000));
    // A process that simply dies from the signal reports CrashExit, so this shows that the program
    // caught it and shut down itself.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // The channel is gone with the program.
    QVERIFY(!QFile::exists(readySocket()));
}

void tst_Brambleway::informationOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("version") << QStringList{u"--version"_s} << QByteArray("Brambleway 1.2.2.0\n");
    QTest::newRow("version after an address") << QStringList{u"example.com"_s, u"--version"_s}
                                              << QByteArray("Brambleway 1.2.2.0\n");
    QTest::newRow("help") << QStringList{u"--help"_s} << QByteArray("Usage: brambleway");
}

void tst_Brambleway::informationOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);

    auto process = start(arguments);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    const QByteArray output = process->readAllStandardOutput();
    QVERIFY2(output.startsWith(expected), output.constData());
    // Nothing was started: no profile, no single-instance lock.
    QVERIFY(QDir(m_home->filePath(u"data"_s)).isEmpty());
    QVERIFY(QDir(m_home->filePath(u"runtime"_s)).isEmpty());
}

void tst_Brambleway::informationThatCannotBeWrittenFails_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--version") << u"--version"_s;
    QTest::newRow("--help") << u"--help"_s;
}

void tst_Brambleway::informationThatCannotBeWrittenFails()
{
    QFETCH(QString, option);
    // Writing to /dev/full fails as on a full disk, so the program has to notice that and end with
    // 1 instead of 0.
    if (!QFileInfo::exists(u"/dev/full"_s))
        QSKIP("no /dev/full");
    auto process = std::make_unique<QProcess>();
    process->setStandardOutputFile(u"/dev/full"_s);
    process->start(m_binary, {option});
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 1);
}

void tst_Brambleway::sessionEndExitsCleanly_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void tst_Brambleway::sessionEndExitsCleanly()
{
    QFETCH(int, signalNumber);

    m_first = start({});
    QVERIFY(waitUntilReady(*m_first));
    endAndCheck(*m_first, signalNumber);
    // The per-user profile is the application-data folder "Brambleway", and
    // the main window's placement was saved there on the way out.
    QFile settings(m_home->filePath(u"data/Brambleway/Brambleway.ini"_s));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray saved = settings.readAll();
    // The line end before Window= makes sure that it is a key of its own and not the tail of
    // another.
    QVERIFY2(saved.contains("[MainFrame]\r\n") && saved.contains("\r\nWindow="), saved.constData());
}

void tst_Brambleway::commandLineAddressOpens()
{
    m_first = start({m_server->url(u"/first"_s).toString()});
    QVERIFY(waitUntilReady(*m_first));
    QVERIFY(waitForRequest("/first"));
    endAndCheck(*m_first, SIGTERM);
}

void tst_Brambleway::secondaryStartPagesOpen()
{
    // Start with the home pages: the home page window, then each secondary page.
    const QByteArray ini = "[Option]\r\nMain=" + QByteArray::number(0x10202) + "\r\n"
            "[SecondaryStartPages]\r\nIndex0000=" + m_server->url(u"/secondary"_s).toEncoded() + "\r\n";
    // Main is written in decimal, 0x10202 being 66050, and the file must be there before the
    // program starts.
    QVERIFY(writeSettings(ini));
    m_first = start({});
    QVERIFY(waitUntilReady(*m_first));
    QVERIFY(waitForRequest("/secondary"));
    endAndCheck(*m_first, SIGTERM);
}

void tst_Brambleway::secondStartHandsOverAndEnds()
{
    m_first = start({});
    QVERIFY(waitUntilReady(*m_first));

    auto second = start({m_server->url(u"/second"_s).toString(), m_server->url(u"/third"_s).toString()});
    // The second start shares the home and so the runtime folder with the socket of the first; it
    // passes its addresses on and ends by itself with 0.
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(m_first->state() == QProcess::Running);
    // The running program opened both.
    QVERIFY(waitForRequest("/second"));
    QVERIFY(waitForRequest("/third"));

    endAndCheck(*m_first, SIGTERM);
}

QTEST_GUILESS_MAIN(tst_Brambleway)
#include "tst_brambleway.moc"
