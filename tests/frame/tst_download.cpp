// Downloads in the real engine against servers on 127.0.0.1: the file is
// saved where the user chose with the bytes the server sent, a hostile
// suggested name never leads outside the chosen folder, a refused download
// writes nothing, a running one is reported (the exit question asks then)
// and its window cancels it, and a page being saved is shown without a
// question.

#include "downloadmanager.h"
#include "enginedownload.h"
#include "downloadwindow.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "engineprofile.h"
#include "failonwarnings.h"
#include "recordinghttpserver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

QByteArray binaryContent()
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char((i * 7919) % 256)); // every byte value, NUL included
    return bytes;
}

// Answers every request with the headers of a large file and its first
// bytes, then holds the connection: the download stays running.
class StallingServer final : public QObject
{
public:
    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // The socket is also the context of the connection, so the handler ends together
                // with the socket.
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                  "Content-Disposition: attachment; filename=\"big.bin\"\r\n"
                                  "Content-Length: 10000000\r\n\r\n");
                    // 4096 of the 10000000 bytes announced are sent. The engine shows progress but
                    // keeps waiting for the rest, so the download cannot complete by itself.
                    socket->write(QByteArray(4096, 'x'));
                });
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    // The port is picked by the system in start(), so the address is right only after that.
    QUrl url() const { return QUrl(u"http://127.0.0.1:%1/big.bin"_s.arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
};

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    // Hidden and system files are included, so that a file whose name starts with a dot or a
    // partial file left behind is found too. Folders are searched but not listed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

// Drives the download manager with a real engine page, while a function in the test plays the user
// who picks the path. A page asks for a download, the manager offers a name to that function, and
// the answer is a path or a refusal. Signals tell when a download starts and finishes, so the
// spies are made before the action that sets them off. What reached the disk is then checked by
// listing the whole temporary folder, not just the file expected.
class tst_Download final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void savedToChosenPath();
    void hostileSuggestedName_data();
    void hostileSuggestedName();
    void refusedWritesNothing();
    void runningDownloadIsReportedAndCancelled();
    void savedPageShownWithoutQuestion();

private:
    // Waits for the download the manager accepted.
    CEngineDownload *waitForFinished(QSignalSpy &finished);

    RecordingHttpServer m_server;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<CDownloadManager> m_manager;
    std::unique_ptr<QWebEnginePage> m_page;
    std::unique_ptr<QTemporaryDir> m_base; // the chosen folder is m_base/chosen
    QString m_chosen;
    QStringList m_proposed; // the names the chooser was offered
};

void tst_Download::initTestCase()
{
    QVERIFY(m_server.start());
    RecordingHttpServer::Response file;
    file.content = binaryContent();
    file.contentType = "application/octet-stream";
    m_server.setResponse("/file.bin", file);
    m_server.setHtml("/page", "<!doctype html><html><head><title>to save</title></head><body>kept</body></html>");
}

void tst_Download::init()
{
    FailOnWarnings();
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    // One level below the temporary folder, so that a file written beside the chosen folder still
    // shows up when m_base is listed.
    m_chosen = m_base->filePath(u"chosen"_s);
    QVERIFY(QDir().mkpath(m_chosen));
    m_owner = std::make_unique<QWidget>();
    m_manager = std::make_unique<CDownloadManager>(m_owner.get());
    m_manager->Attach(CEngineDownloads::Instance());
    // The user takes the proposed name in the chosen folder.
    m_proposed.clear();
    m_manager->SetPathChooser([this](QWidget *, const QString &name) -> std::optional<QString> {
        m_proposed.append(name);
        // The name is joined to the folder unchecked on purpose: a separator left in it by the
        // manager would show in where the file lands.
        return m_chosen + u'/' + name;
    });
    m_page = std::make_unique<QWebEnginePage>(CEngineProfile::Get());
}

void tst_Download::cleanup()
{
    // The page goes first so that it starts no more downloads, then the manager, then the owner
    // widget it was given. The folder is deleted last, when nothing is writing to it any more.
    m_page.reset();
    m_manager.reset();
    m_owner.reset(); // takes the progress windows along
    m_base.reset();
}

// Returns the download named by the first finished signal, or null if none comes within 20
// seconds. The spy must exist before the download is started, or a quick end would be missed.
CEngineDownload *tst_Download::waitForFinished(QSignalSpy &finished)
{
    // The end may be told before the wait starts.
    if (!EngineWait::waitUntil([&] { return !finished.isEmpty(); }, 20000))
        return nullptr;
    return finished.first().first().value<CEngineDownload *>();
}

void tst_Download::savedToChosenPath()
{
    QSignalSpy started(m_manager.get(), &CDownloadManager::downloadStarted);
    QSignalSpy finished(m_manager.get(), &CDownloadManager::downloadFinished);
    m_manager->SetPathChooser([this](QWidget *owner, const QString &name) -> std::optional<QString> {
        m_proposed.append(name);
        // A wrong owner is answered with a refusal. Nothing finishes then, and the test fails at
        // the null download.
        if (owner != m_owner.get())
            return std::nullopt;
        // Differs from the proposed "file.bin", so the checks below can tell the user's choice
        // from the proposal.
        return m_chosen + u"/picked.dat"_s;
    });
    m_page->download(m_server.url(u"/file.bin"_s));
    CEngineDownload *download = waitForFinished(finished);
    QVERIFY(download);
    QCOMPARE(started.size(), 1);
    QCOMPARE(m_proposed, QStringList{u"file.bin"_s});
    QCOMPARE(download->state(), CEngineDownload::State::Completed);

    QFile saved(m_chosen + u"/picked.dat"_s);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), binaryContent());
    // The list has to match as a whole, so a leftover partial file or a second copy under the
    // proposed name would fail here.
    QCOMPARE(filesUnder(m_base->path()), QStringList{u"chosen/picked.dat"_s});
    QVERIFY(!m_manager->DownloadInProgress());

    // Its window tells that it is done and closes with its button.
    auto *window = m_owner->findChild<CDownloadWindow *>();
    QVERIFY(window);
    QCOMPARE(window->download(), download);
    BW_TRY_COMPARE(window->statusText(), u"ダウンロードが完了しました"_s);
    BW_TRY_COMPARE(window->button()->text(), u"閉じる"_s);
    // The button closes the window, which is also destroyed by that, so it is watched through a
    // guarded pointer.
    QPointer<CDownloadWindow> guard = window;
    window->button()->click();
    BW_TRY_VERIFY(!guard);
}

// Each row fills one of the two columns. An empty disposition means that the name is handed to the
// page's download call, otherwise the name comes in the server's header.
void tst_Download::hostileSuggestedName_data()
{
    QTest::addColumn<QString>("name"); // given to the page's download
    QTest::addColumn<QByteArray>("disposition"); // or sent by the server

    QTest::newRow("parent folders") << u"../../x"_s << QByteArray();
    QTest::newRow("absolute path") << u"/etc/passwd"_s << QByteArray();
    QTest::newRow("backslashes") << u"..\\..\\evil.txt"_s << QByteArray();
    QTest::newRow("dot dot") << u".."_s << QByteArray();
    QTest::newRow("hidden file") << u".bashrc"_s << QByteArray();
    QTest::newRow("server: parent folders") << QString() << QByteArray("attachment; filename=\"../../x\"");
    QTest::newRow("server: absolute path") << QString() << QByteArray("attachment; filename=\"/etc/passwd\"");
    // In this form of the header the name is percent-encoded, so "..%2F..%2Fencoded.txt" becomes
    // "../../encoded.txt" only after decoding. A check for separators before that step would not
    // see them.
    QTest::newRow("server: encoded path")
        << QString() << QByteArray("attachment; filename*=UTF-8''..%2F..%2Fencoded.txt");
}

void tst_Download::hostileSuggestedName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, disposition);

    QSignalSpy finished(m_manager.get(), &CDownloadManager::downloadFinished);
    if (disposition.isEmpty()) {
        m_page->download(m_server.url(u"/file.bin"_s), name);
    } else {
        RecordingHttpServer::Response response;
        response.content = "hostile";
        // The fixture writes the type as given: the header rides along.
        response.contentType = "application/octet-stream\r\nContent-Disposition: " + disposition;
        m_server.setResponse("/hostile", response);
        // The attachment header turns this load into a download, so no download call is needed.
        m_page->load(m_server.url(u"/hostile"_s));
    }
    CEngineDownload *download = waitForFinished(finished);
    QVERIFY(download);
    QCOMPARE(download->state(), CEngineDownload::State::Completed);

    QCOMPARE(m_proposed.size(), 1);
    const QString proposed = m_proposed.first();
    // Just the properties of the proposed name are checked, not its exact text, because the engine
    // may already change a name before the manager sees it. Backslashes count as separators on
    // each platform.
    QVERIFY2(!proposed.contains(u'/') && !proposed.contains(u'\\'), qPrintable(proposed));
    QVERIFY2(!proposed.startsWith(u'.'), qPrintable(proposed));
    QVERIFY(!proposed.isEmpty());
    // The one file written is the chosen one, inside the chosen folder.
    QCOMPARE(download->downloadDirectory(), m_chosen);
    QCOMPARE(download->downloadFileName(), proposed);
    // Combined with the checks above, this shows that the name was not changed once more between
    // the proposal and the disk.
    QCOMPARE(filesUnder(m_base->path()), QStringList{u"chosen/"_s + proposed});
}

void tst_Download::refusedWritesNothing()
{
    m_manager->SetPathChooser([this](QWidget *, const QString &name) -> std::optional<QString> {
        m_proposed.append(name);
        return std::nullopt;
    });
    QSignalSpy requested(CEngineDownloads::Instance(), &CEngineDownloads::downloadRequested);
    QSignalSpy started(m_manager.get(), &CDownloadManager::downloadStarted);
    m_page->download(m_server.url(u"/file.bin"_s));
    // A refused download has no start or end to wait for, so the request itself is the sign that
    // the chooser has had its turn.
    QVERIFY(requested.wait(20000));
    QCOMPARE(m_proposed.size(), 1);
    QCOMPARE(started.size(), 0);
    QVERIFY(!m_manager->DownloadInProgress());
    QVERIFY(!m_owner->findChild<CDownloadWindow *>());
    QCOMPARE(filesUnder(m_base->path()), QStringList());
}

void tst_Download::runningDownloadIsReportedAndCancelled()
{
    StallingServer stalling;
    QVERIFY(stalling.start());
    QSignalSpy started(m_manager.get(), &CDownloadManager::downloadStarted);
    QSignalSpy finished(m_manager.get(), &CDownloadManager::downloadFinished);
    // The free function is the question the program asks at exit. It is checked before, during and
    // after the download, beside the manager's own answer.
    QVERIFY(!DownloadInProgress());
    m_page->load(stalling.url());
    QVERIFY(started.wait(20000));
    auto *download = started.first().first().value<CEngineDownload *>();
    // A start alone does not prove a transfer. Waiting for the first bytes makes sure that the
    // cancel below meets a download that is really running.
    BW_TRY_VERIFY_WITH_TIMEOUT(download->receivedBytes() > 0, 20000);
    QVERIFY(m_manager->DownloadInProgress());
    // The program's question at exit asks the first manager made.
    QCOMPARE(CDownloadManager::Instance(), m_manager.get());
    QVERIFY(DownloadInProgress());
    QCOMPARE(m_manager->RunningDownloads(), QList<CEngineDownload *>{download});

    auto *window = m_owner->findChild<CDownloadWindow *>();
    QVERIFY(window);
    QCOMPARE(window->button()->text(), u"キャンセル"_s);
    // The same button cancels while the download runs and closes the window once it has ended, as
    // its text shows before and after.
    window->button()->click();
    // A cancel is reported through the finished signal as well, so the state has to be read to
    // tell it from a completed download.
    BW_TRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(download->state(), CEngineDownload::State::Cancelled);
    QVERIFY(!m_manager->DownloadInProgress());
    QVERIFY(!DownloadInProgress());
    BW_TRY_COMPARE(window->statusText(), u"ダウンロードはキャンセルされました"_s);
    QCOMPARE(window->button()->text(), u"閉じる"_s);
    QVERIFY(!QFile::exists(m_chosen + u"/big.bin"_s));
}

void tst_Download::savedPageShownWithoutQuestion()
{
    QSignalSpy loaded(m_page.get(), &QWebEnginePage::loadFinished);
    m_page->load(m_server.url(u"/page"_s));
    // The page has to be loaded before it can be saved.
    QVERIFY(loaded.wait(20000));
    QSignalSpy started(m_manager.get(), &CDownloadManager::downloadStarted);
    QSignalSpy finished(m_manager.get(), &CDownloadManager::downloadFinished);
    const QString path = m_chosen + u"/saved.mht"_s;
    // This format puts the page and its resources into one file, so a single path is enough to
    // check.
    m_page->save(path, QWebEngineDownloadRequest::MimeHtmlSaveFormat);
    CEngineDownload *download = waitForFinished(finished);
    QVERIFY(download);
    // The engine's own request under the adapter tells what it is.
    auto *request = qobject_cast<QWebEngineDownloadRequest *>(download->parent());
    QVERIFY(request && request->isSavePageDownload());
    QCOMPARE(started.size(), 1);
    // The path was already given to save(), so the chooser is not called, yet the download is
    // counted as started and gets its window like the others.
    QVERIFY(m_proposed.isEmpty());
    BW_TRY_VERIFY(QFile::exists(path));
    QVERIFY(m_owner->findChild<CDownloadWindow *>());
}

BW_ENGINE_TEST_MAIN(tst_Download)
#include "tst_download.moc"
