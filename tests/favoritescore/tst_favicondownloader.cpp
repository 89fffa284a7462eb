#include "failonwarnings.h"
#include "faviconcache.h"
#include "favicondownloader.h"
#include "faviconnames.h"
#include "recordinghttpserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Site icon downloads against a local server.
class TestFaviconDownloader : public QObject
{
    Q_OBJECT

private:
    QString folder() const { return m_dir.path() + u"/favicon"_s; }
    // The port belongs to the current server, which init replaces, so an address built here is
    // good for one test only.
    QString origin() const { return u"http://127.0.0.1:%1"_s.arg(m_server->port()); }
    // The file name is derived from an address, which may be that of the icon or of the page. The
    // tests use this to tell whether an icon was stored for the site or for one page.
    QString iconFileOf(const QString &address) const
    {
        return FaviconCache::IconFile(folder(), FaviconNames::IconName(address));
    }
    static QByteArray httpDate(const QDateTime &time)
    {
        // The C locale gives the English day and month names that HTTP dates require. GMT is
        // literal text in the pattern, so the time must be converted to UTC first.
        return QLocale::c().toString(time.toUTC(), u"ddd, dd MMM yyyy hh:mm:ss 'GMT'"_s).toLatin1();
    }
    // Without lastModified the header is left out altogether, which is a case of its own for the
    // downloader.
    static RecordingHttpServer::Response icon(const QByteArray &bytes, const QByteArray &lastModified = {})
    {
        RecordingHttpServer::Response r;
        r.content = bytes;
        r.contentType = "image/x-icon";
        if (!lastModified.isEmpty())
            r.headers.append({"Last-Modified", lastModified});
        return r;
    }
    // Runs one request to its end: {result, fromSiteIcon}.
    QPair<int, bool> fetch(FaviconDownloader &downloader, const QString &page, const QString &declared = {})
    {
        QSignalSpy spy(&downloader, &FaviconDownloader::finished);
        if (!downloader.Request(this, page, declared))
            return {-1, false};
        if (!spy.wait(10000))
            return {-2, false};
        return {spy.at(0).at(0).toInt(), spy.at(0).at(2).toBool()};
    }

    QTemporaryDir m_dir;
    std::unique_ptr<RecordingHttpServer> m_server;

private Q_SLOTS:
    void init()
    {
        // A reply given up on in the middle must not leave Qt reporting an error twice.
        FailOnWarnings();
        // The folder itself goes, not just its files, so the downloader has to create it. Tests
        // that place a file there beforehand call EnsureFolder first.
        QDir(folder()).removeRecursively();
        m_server = std::make_unique<RecordingHttpServer>();
        QVERIFY(m_server->start());
    }

    void names_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("siteIcon");
        QTest::addColumn<QString>("declaredAddress");
        QTest::addColumn<QString>("sitePrefix");
        // The page key keeps port and query, the site icon lies at the root of the same host and
        // port, and the prefix ends before the first slash of the path.
        QTest::newRow("sub-folder") << u"http://example.com:8080/a/b/page.html?q=1"_s << QString()
                                    << u"http://example.com:8080/a/b/page.html?q=1"_s
                                    << u"http://example.com:8080/favicon.ico"_s << QString()
                                    << u"http://example.com:8080"_s;
        // A relative address is resolved against the page's folder: /dir/page.html and img/i.ico
        // give /dir/img/i.ico.
        QTest::newRow("relative") << u"https://example.com/dir/page.html"_s << u"img/i.ico"_s
                                  << u"https://example.com/dir/page.html"_s << u"https://example.com/favicon.ico"_s
                                  << u"https://example.com/dir/img/i.ico"_s << u"https://example.com"_s;
        // Scheme and host become lower case. The declared address equals the site icon apart from
        // case, so it comes back empty and leaves nothing extra to request.
        QTest::newRow("declares the site icon") << u"HTTP://Example.com/x"_s << u"/FAVICON.ICO"_s
                                                << u"http://example.com/x"_s << u"http://example.com/favicon.ico"_s
                                                << QString() << u"http://example.com"_s;
        // The ".." removes the escaped folder before it, leaving /p, and an address that starts
        // with "//" takes over the page's scheme.
        QTest::newRow("escapes decoded") << u"http://example.com/%E6%97%A5/../p"_s << u"//cdn.example.net/i.png"_s
                                         << u"http://example.com/p"_s << u"http://example.com/favicon.ico"_s
                                         << u"http://cdn.example.net/i.png"_s << u"http://example.com"_s;
        // For schemes other than http and https all the results are empty, the prefix of the empty
        // key included.
        QTest::newRow("ftp") << u"ftp://example.com/a"_s << u"x.ico"_s << QString() << QString() << QString()
                             << QString();
        QTest::newRow("file") << u"file:///home/u/a.html"_s << QString() << QString() << QString() << QString()
                              << QString();
    }
    void names()
    {
        QFETCH(QString, page);
        QFETCH(QString, declared);
        QFETCH(QString, key);
        QFETCH(QString, siteIcon);
        QFETCH(QString, declaredAddress);
        QFETCH(QString, sitePrefix);
        QCOMPARE(FaviconNames::PageKey(page), key);
        QCOMPARE(FaviconNames::SiteIconAddress(page), siteIcon);
        QCOMPARE(FaviconNames::DeclaredAddress(page, declared), declaredAddress);
        QCOMPARE(FaviconNames::RefreshPrefix(key, true), sitePrefix);
    }

    void iconNameIsStableHex()
    {
        const QString name = FaviconNames::IconName(u"http://example.com/favicon.ico"_s);
        QCOMPARE(name.size(), 32);
        QVERIFY(QRegularExpression(u"^[0-9a-f]{32}$"_s).match(name).hasMatch());
        QCOMPARE(FaviconNames::IconName(u"http://example.com/favicon.ico"_s), name);
        // The case of the path counts in the name, although DeclaredAddress ignores it when it
        // recognises the site icon.
        QVERIFY(FaviconNames::IconName(u"http://example.com/favicon.icO"_s) != name);
    }

    void siteRootIconForPageInSubFolder()
    {
        m_server->setResponse("/favicon.ico", icon("ICON"));
        FaviconDownloader downloader(folder());
        const QString page = origin() + u"/a/b/page.html"_s;
        // The true says that the icon came from the site's address and not from one the page
        // declared.
        QCOMPARE(fetch(downloader, page), qMakePair(int(FaviconDownloader::Written), true));
        QCOMPARE(m_server->requests().size(), 1);
        const RecordedRequest request = m_server->requests().first();
        QCOMPARE(request.path, QByteArray("/favicon.ico"));
        QCOMPARE(request.header("Accept"), QByteArray("image/*"));
        QCOMPARE(request.header("User-Agent"), QByteArray("Brambleway (Favicon Downloader)"));
        QFile file(iconFileOf(origin() + u"/favicon.ico"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("ICON"));
        // A site icon is stored under its own address, so other pages of the site can find the
        // same file; nothing is stored for the page.
        QVERIFY(!QFile::exists(iconFileOf(page)));
        QVERIFY(QDir(folder()).entryList({u"*.tmp"_s}, QDir::Files).isEmpty());
        QCOMPARE(FaviconNames::RefreshPrefix(FaviconNames::PageKey(page), true), origin());
    }

    void declaringTheSiteIconMakesOneRequest()
    {
        FaviconDownloader downloader(folder());
        // No answer is set for the icon, so the attempt fails. A second request would show that
        // the declared address and the site icon were tried separately although they are the same.
        QCOMPARE(fetch(downloader, origin() + u"/p.html"_s, u"/favicon.ico"_s).first,
                 int(FaviconDownloader::NothingObtained));
        QCOMPARE(m_server->requests().size(), 1);
    }

    void relativeDeclaredIconFallsBackAfter404()
    {
        m_server->setResponse("/favicon.ico", icon("SITE"));
        FaviconDownloader downloader(folder());
        const QString page = origin() + u"/dir/page.html"_s;
        QCOMPARE(fetch(downloader, page, u"img/i.ico"_s), qMakePair(int(FaviconDownloader::Written), true));
        // Both attempts are recorded in order: the declared address first, then the site icon as
        // the fallback.
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(m_server->requests().at(0).path, QByteArray("/dir/img/i.ico"));
        QCOMPARE(m_server->requests().at(1).path, QByteArray("/favicon.ico"));
        QVERIFY(QFile::exists(iconFileOf(origin() + u"/favicon.ico"_s)));
        QVERIFY(!QFile::exists(iconFileOf(page)));
    }

    void declaredIconIsStoredUnderThePageKey()
    {
        m_server->setResponse("/dir/img/i.ico", icon("OWN"));
        FaviconDownloader downloader(folder());
        const QString page = origin() + u"/dir/page.html"_s;
        QCOMPARE(fetch(downloader, page, u"img/i.ico"_s), qMakePair(int(FaviconDownloader::Written), false));
        // Once the declared icon has been obtained, the site icon is not requested any more.
        QCOMPARE(m_server->requests().size(), 1);
        QVERIFY(QFile::exists(iconFileOf(page)));
    }

    void lastModified_data()
    {
        QTest::addColumn<int>("serverAge"); // -1: no Last-Modified; else seconds before the file's time
        QTest::addColumn<int>("result");
        QTest::newRow("none keeps the file") << -1 << int(FaviconDownloader::KeptCurrent);
        QTest::newRow("equal keeps the file") << 0 << int(FaviconDownloader::KeptCurrent);
        // The server's date is an hour older than the file's and the file is still replaced: a
        // different date decides, not a newer one.
        QTest::newRow("other replaces it") << 3600 << int(FaviconDownloader::Written);
    }
    void lastModified()
    {
        QFETCH(int, serverAge);
        QFETCH(int, result);
        const QString address = origin() + u"/favicon.ico"_s;
        QVERIFY(FaviconCache::EnsureFolder(folder()));
        const QString file = iconFileOf(address);
        // Built from whole seconds because an HTTP date carries nothing finer; a fraction would
        // make the "equal" row differ.
        const QDateTime fileTime = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 86400);
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("OLD");
            // The bytes have to reach the file before its time is set, since a later write on
            // closing would change the modification time again.
            old.flush();
            QVERIFY(old.setFileTime(fileTime, QFileDevice::FileModificationTime));
        }
        // For -1 this gives a time one second after the file's, but it is not used: no header is
        // sent and the file is expected to stay as it was.
        const QDateTime served = fileTime.addSecs(-serverAge);
        m_server->setResponse("/favicon.ico", icon("NEW", serverAge < 0 ? QByteArray() : httpDate(served)));
        FaviconDownloader downloader(folder());
        QCOMPARE(fetch(downloader, origin() + u"/"_s).first, result);
        QFile check(file);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), result == FaviconDownloader::Written ? QByteArray("NEW") : QByteArray("OLD"));
        // A written file takes the server's Last-Modified as its own time, here one hour before
        // fileTime, so the next comparison with the same date finds it equal. A kept file's time
        // is not touched.
        QCOMPARE(QFileInfo(file).lastModified().toSecsSinceEpoch(),
                 (result == FaviconDownloader::Written ? served : fileTime).toSecsSinceEpoch());
    }

    void oversizedBodyIsCut_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("declared length") << true;
        QTest::newRow("until the connection closes") << false;
    }
    void oversizedBodyIsCut()
    {
        QFETCH(bool, withLength);
        // The body is 4096 bytes over the limit. With a declared length the excess can be known in
        // advance; without one it shows only while the bytes are counted.
        RecordingHttpServer::Response big = icon(QByteArray(FaviconDownloader::MaxBodySize + 4096, 'x'));
        big.omitContentLength = !withLength;
        m_server->setResponse("/favicon.ico", big);
        FaviconDownloader downloader(folder());
        QCOMPARE(fetch(downloader, origin() + u"/p"_s).first, int(FaviconDownloader::NothingObtained));
        QVERIFY(!QFile::exists(iconFileOf(origin() + u"/favicon.ico"_s)));
        // A body that is cut off leaves neither an icon nor its temporary file.
        QVERIFY(QDir(folder()).entryList({u"*.tmp"_s}, QDir::Files).isEmpty());
    }

    void bodyOfExactlyTheLimitIsKept()
    {
        // The limit is inclusive: MaxBodySize bytes are stored whole. With the length left out,
        // the downloader must count them itself.
        RecordingHttpServer::Response full = icon(QByteArray(FaviconDownloader::MaxBodySize, 'x'));
        full.omitContentLength = true;
        m_server->setResponse("/favicon.ico", full);
        FaviconDownloader downloader(folder());
        QCOMPARE(fetch(downloader, origin() + u"/p"_s).first, int(FaviconDownloader::Written));
        QCOMPARE(QFileInfo(iconFileOf(origin() + u"/favicon.ico"_s)).size(), FaviconDownloader::MaxBodySize);
    }

    void badServers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("server error") << 0;
        QTest::newRow("redirect loop") << 1;
        QTest::newRow("never answers") << 2;
    }
    void badServers()
    {
        QFETCH(int, kind);
        RecordingHttpServer::Response r = icon("X");
        // This answer has a body as well, so the status alone must keep it from being stored.
        if (kind == 0)
            r.status = 500;
        else if (kind == 1)
            r.redirectTo = origin().toLatin1() + "/favicon.ico";
        else
            r.delayMs = 5000;
        m_server->setResponse("/favicon.ico", r);
        FaviconDownloader downloader(folder());
        // The timeout has to end before the server's 5000 ms delay, and both lie below the 10
        // seconds of fetch, so the row ends with a result and not with -2.
        downloader.SetTimeout(500);
        QCOMPARE(fetch(downloader, origin() + u"/p"_s).first, int(FaviconDownloader::NothingObtained));
        QVERIFY(!QFile::exists(iconFileOf(origin() + u"/favicon.ico"_s)));
        QCOMPARE(downloader.RunningCount(), 0);
    }

    void runningTemporaryFileMeansNothingObtained()
    {
        m_server->setResponse("/favicon.ico", icon("ICON"));
        QVERIFY(FaviconCache::EnsureFolder(folder()));
        const QString tmp = FaviconCache::TemporaryFile(folder(), FaviconNames::IconName(origin() + u"/favicon.ico"_s));
        QFile busy(tmp);
        QVERIFY(busy.open(QIODevice::WriteOnly));
        // The file is closed again: its mere existence counts as a running download, not an open
        // handle.
        busy.close();
        FaviconDownloader downloader(folder());
        QCOMPARE(fetch(downloader, origin() + u"/p"_s).first, int(FaviconDownloader::NothingObtained));
        // The temporary file is taken to belong to another download, so it must neither be
        // overwritten with an icon nor removed.
        QVERIFY(QFile::exists(tmp));
        QVERIFY(!QFile::exists(iconFileOf(origin() + u"/favicon.ico"_s)));
    }

    void notWebPagesRequestNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("ftp") << u"ftp://127.0.0.1/x"_s;
        QTest::newRow("file") << u"file:///tmp/x.html"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("about") << u"about:blank"_s;
    }
    void notWebPagesRequestNothing()
    {
        FaviconDownloader downloader(folder());
        QFETCH(QString, page);
        // A refusal is reported by the return value and does not count as running, so there is
        // nothing to wait for.
        QVERIFY(!downloader.Request(this, page));
        QCOMPARE(downloader.RunningCount(), 0);
    }

    void atMostThirtyOneRun()
    {
        RecordingHttpServer::Response slow = icon("ICON");
        slow.delayMs = 3000;
        m_server->setResponse("/favicon.ico", slow);
        FaviconDownloader downloader(folder());
        int accepted = 0;
        // All 40 requests are made without returning to the event loop, so none can finish in
        // between. They share one site icon but each accepted page takes a place of its own, and
        // the rest are refused.
        for (int i = 0; i < 40; ++i)
            accepted += downloader.Request(this, origin() + u"/p%1"_s.arg(i)) ? 1 : 0;
        QCOMPARE(accepted, FaviconDownloader::MaxRunning);
        QCOMPARE(downloader.RunningCount(), FaviconDownloader::MaxRunning);
    }

    void shutdownAbortsTransfers()
    {
        RecordingHttpServer::Response trickle = icon(QByteArray(512 * 1024, 'x'));
        trickle.omitContentLength = true;
        trickle.delayMs = 300;
        m_server->setResponse("/favicon.ico", trickle);
        FaviconDownloader downloader(folder());
        QSignalSpy spy(&downloader, &FaviconDownloader::finished);
        QVERIFY(downloader.Request(this, origin() + u"/p"_s));
        // Waits until the server has the request, so that the shutdown meets a transfer under way
        // and not one still to be sent.
        QTRY_COMPARE(m_server->requests().size(), 1);
        downloader.Shutdown();
        // The count drops within the Shutdown call itself, before the event loop runs again.
        QCOMPARE(downloader.RunningCount(), 0);
        QVERIFY(!downloader.Request(this, origin() + u"/q"_s));
        QTest::qWait(800); // the answer comes after the shutdown and must find no one
        // An aborted transfer sends no finished signal, so a caller must not wait for one after
        // Shutdown.
        QCOMPARE(spy.size(), 0);
        QVERIFY(QDir(folder()).entryList({u"*.tmp"_s, u"*.ico"_s}, QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFaviconDownloader)
#include "tst_favicondownloader.moc"
