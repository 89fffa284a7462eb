/*
 * Looks site icons up through a CComFavicon that works on a temporary profile's icon folder, a
 * shared image list and a small local web server. Tests supply an icon as a file in the folder or
 * as a server answer, then ask IconIndex for a page address: 0 means no icon, while a number from
 * FixedImageCount on is a picture added to the list, whose pixels can be compared. A download
 * starts with RequestIcon and ends with the iconArrived signal, after which the lookup is asked
 * again. init builds the objects anew, in dependency order, before a test.
 */
#include "failonwarnings.h"
#include "comfavicon.h"
#include "comimagelist.h"
#include "comsystem.h"
#include "faviconcache.h"
#include "favicondownloader.h"
#include "faviconnames.h"
#include "recordinghttpserver.h"
#include "testprofile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Site icons as the views see them: lookups from the cache into the shared
// image list, a download's arrival, and the option that switches it all off.
class TestComFavicon : public QObject
{
    Q_OBJECT

private:
    // One flat colour per icon lets a test tell from a single pixel which file a picture in the
    // image list came from.
    static QByteArray png(QRgb colour, int side = 16)
    {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // Has no trailing slash, so callers append a path that starts with one. The port is the
    // running server's, so this is of use only once init has started it.
    QString origin() const { return u"http://127.0.0.1:%1"_s.arg(m_server->port()); }
    QString folder() const { return m_profile->profileFolder() + u"favicon"_s; }
    // Stores the bytes under the name IconName derives from the address, so the address must be
    // one the lookup tries: the page's own or the site's /favicon.ico. The file is closed on
    // return, so a lookup that follows reads complete content.
    void putIcon(const QString &address, const QByteArray &bytes)
    {
        QVERIFY(FaviconCache::EnsureFolder(folder()));
        QFile file(FaviconCache::IconFile(folder(), FaviconNames::IconName(address)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void setIconsOff(bool off)
    {
        // The option word holds other flags too, so it is read, changed in the one bit and written
        // back whole.
        quint32 word = m_system->GetOption(OptionMain);
        word = off ? word | MainOption::SiteIconsOff : word & ~MainOption::SiteIconsOff;
        m_system->SetOption(OptionMain, word);
    }

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<CComImageList> m_images;
    std::unique_ptr<CComFavicon> m_favicon;
    std::unique_ptr<RecordingHttpServer> m_server;

private Q_SLOTS:
    // The order matters: the settings need the profile's path, g_pComSystem must be set before
    // code that reads options runs, and the favicon object is built on the loaded image list.
    void init()
    {
        FailOnWarnings();
        m_profile = std::make_unique<TestProfile>();
        QVERIFY(m_profile->isValid());
        m_system = std::make_unique<CComSystem>(m_profile->settingsFile());
        m_system->Load();
        g_pComSystem = m_system.get();
        m_images = std::make_unique<CComImageList>();
        m_images->LoadBuiltInImages();
        m_favicon = std::make_unique<CComFavicon>(folder(), *m_images);
        m_server = std::make_unique<RecordingHttpServer>();
        QVERIFY(m_server->start());
    }
    void cleanup()
    {
        // The favicon object goes first, while the image list it was built on and the settings
        // behind g_pComSystem still exist. The other objects stay until the next init replaces
        // them.
        m_favicon.reset();
        g_pComSystem = nullptr;
    }

    void lookupPrefersThePageOwnIcon_data()
    {
        QTest::addColumn<bool>("pageIcon");
        QTest::addColumn<bool>("siteIcon");
        QTest::addColumn<int>("expected"); // 0 none, 1 the page's, 2 the site's
        QTest::newRow("none") << false << false << 0;
        QTest::newRow("site only") << false << true << 2;
        QTest::newRow("page only") << true << false << 1;
        // The deciding row: with both files present the page's own icon must win.
        QTest::newRow("both") << true << true << 1;
    }
    void lookupPrefersThePageOwnIcon()
    {
        QFETCH(bool, pageIcon);
        QFETCH(bool, siteIcon);
        QFETCH(int, expected);
        const QString page = u"http://example.com/a/page.html"_s;
        if (pageIcon)
            putIcon(page, png(0xFFFF0000));
        if (siteIcon)
            putIcon(u"http://example.com/favicon.ico"_s, png(0xFF0000FF));
        const int index = m_favicon->IconIndex(page);
        // With neither file in the folder the answer is 0, and there is no added picture to
        // compare.
        if (expected == 0) {
            QCOMPARE(index, 0);
            return;
        }
        QVERIFY(index >= CComImageList::FixedImageCount);
        // A pixel from the middle: opaque red stands for the page's icon, opaque blue for the
        // site's.
        const QRgb colour = m_images->Image(index).toImage().pixel(8, 8);
        QCOMPARE(colour, expected == 1 ? QRgb(0xFFFF0000) : QRgb(0xFF0000FF));
        // The second lookup comes from the map: the same index, no new image.
        const int count = m_images->Count();
        QCOMPARE(m_favicon->IconIndex(page), index);
        QCOMPARE(m_images->Count(), count);
    }

    void unusableFileGetsTheNoIconMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("html") << QByteArray("<html><body>not an icon</body></html>");
        QTest::newRow("empty") << QByteArray();
        // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together.
        // Cutting at 40 leaves a valid start without any picture data.
        QTest::newRow("broken png") << png(0xFF00FF00).left(40);
        // Small on disk, far too large once decoded.
        QImage huge(4100, 4100, QImage::Format_RGB32);
        // At 4 bytes a pixel, 4100 x 4100 decodes to 67,240,000 bytes, yet a single colour
        // compresses to a small file.
        huge.fill(0xFF808080);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        huge.save(&buffer, "PNG");
        QTest::newRow("huge png") << bytes;
    }
    // The expected warning is announced for the huge row alone, since ignoreMessage fails a test
    // in which the message never comes. It has to be set before the lookup that decodes the file.
    void unusableFileGetsTheNoIconMark()
    {
        QFETCH(QByteArray, bytes);
        // Qt says why it refuses a picture too large to be an icon.
        if (qstrcmp(QTest::currentDataTag(), "huge png") == 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^QImageIOHandler: Rejecting image"_s));
        putIcon(u"http://example.com/favicon.ico"_s, bytes);
        const int count = m_images->Count();
        QCOMPARE(m_favicon->IconIndex(u"http://example.com/x"_s), 0);
        // The caller sees 0 as for a missing icon, but the name is now entered with NoIconMark.
        // That differs from a name never looked up, which has no entry at all.
        QCOMPARE(m_images->IndexForName(FaviconNames::IconName(u"http://example.com/favicon.ico"_s)),
                 std::optional<int>(CComImageList::NoIconMark));
        // The mark takes no place in the image list.
        QCOMPARE(m_images->Count(), count);
    }

    void largeIconIsScaledToSixteen()
    {
        // 64 x 64 on disk must come out as 16 x 16, the size of the list's other pictures.
        putIcon(u"http://example.com/favicon.ico"_s, png(0xFF123456, 64));
        const int index = m_favicon->IconIndex(u"http://example.com/"_s);
        QVERIFY(index >= CComImageList::FixedImageCount);
        QCOMPARE(m_images->Image(index).size(), QSize(16, 16));
    }

    void otherSchemesShowNoIcon_data()
    {
        QTest::addColumn<QString>("address");
        // The path ends in favicon.ico, yet the scheme alone rules it out.
        QTest::newRow("file") << u"file:///tmp/favicon.ico"_s;
        QTest::newRow("ftp") << u"ftp://example.com/"_s;
        QTest::newRow("text") << u"example.com"_s;
    }
    void otherSchemesShowNoIcon()
    {
        QFETCH(QString, address);
        QCOMPARE(m_favicon->IconIndex(address), 0);
    }

    void downloadedIconReachesTheViews()
    {
        RecordingHttpServer::Response icon;
        icon.content = png(0xFF00FF00);
        icon.contentType = "image/png";
        m_server->setResponse("/favicon.ico", icon);
        // The spy must listen before the request goes out, or a quick answer could be missed.
        QSignalSpy arrived(m_favicon.get(), &CComFavicon::iconArrived);
        // The page lies two folders deep while the server has an icon at the root, so the download
        // has to go by the site and not by the page's folder.
        const QString page = origin() + u"/dir/sub/page.html"_s;
        // Nothing is stored yet. This miss must not stick, because the same question is answered
        // with a picture after the arrival.
        QCOMPARE(m_favicon->IconIndex(page), 0);
        m_favicon->RequestIcon(this, page);
        QVERIFY(arrived.wait(10000));
        // The signal carries the site's origin, the page address as requested and the object that
        // asked, in this order.
        QCOMPARE(arrived.at(0).at(0).toString(), origin());
        QCOMPARE(arrived.at(0).at(1).toString(), page);
        QCOMPARE(arrived.at(0).at(2).value<QObject *>(), this);
        const int index = m_favicon->IconIndex(page);
        QVERIFY(index >= CComImageList::FixedImageCount);
        QCOMPARE(m_images->Image(index).toImage().pixel(3, 3), QRgb(0xFF00FF00));
        // Another page of the site shares it.
        QCOMPARE(m_favicon->IconIndex(origin() + u"/other"_s), index);
    }

    void replacedIconKeepsItsIndex()
    {
        putIcon(origin() + u"/favicon.ico"_s, png(0xFF000000));
        // This first lookup loads the black icon from the folder and fixes the index that the
        // download has to keep.
        const int before = m_favicon->IconIndex(origin() + u"/"_s);
        QVERIFY(before >= CComImageList::FixedImageCount);
        RecordingHttpServer::Response icon;
        icon.content = png(0xFFFFFFFF);
        icon.headers.append(qMakePair(QByteArray("Last-Modified"), QByteArray("Mon, 01 Jan 2024 00:00:00 GMT")));
        m_server->setResponse("/favicon.ico", icon);
        QSignalSpy arrived(m_favicon.get(), &CComFavicon::iconArrived);
        m_favicon->RequestIcon(this, origin() + u"/"_s);
        QVERIFY(arrived.wait(10000));
        // An index handed out earlier stays good: the picture behind it turns from black to white,
        // and no second entry is made for the site.
        QCOMPARE(m_favicon->IconIndex(origin() + u"/"_s), before);
        QCOMPARE(m_images->Image(before).toImage().pixel(3, 3), QRgb(0xFFFFFFFF));
    }

    void iconsOffDoNothing()
    {
        RecordingHttpServer::Response icon;
        icon.content = png(0xFF00FF00);
        m_server->setResponse("/favicon.ico", icon);
        // Both the folder and the server could supply an icon here, so a 0 below can come from the
        // option alone.
        putIcon(origin() + u"/favicon.ico"_s, png(0xFF00FF00));
        setIconsOff(true);
        m_favicon->RequestIcon(this, origin() + u"/p"_s);
        QCOMPARE(m_favicon->Downloader().RunningCount(), 0);
        QCOMPARE(m_favicon->IconIndex(origin() + u"/p"_s), 0);
        QTest::qWait(200); // nothing may reach the server
        QVERIFY(m_server->requests().isEmpty());
        setIconsOff(false);
        // The stored file shows up as soon as the option is back, so the 0 given while icons were
        // off was not remembered.
        QVERIFY(m_favicon->IconIndex(origin() + u"/p"_s) >= CComImageList::FixedImageCount);
    }

    void expiryRunsOncePerDayAndWritesTheDate()
    {
        putIcon(u"http://old.example/favicon.ico"_s, png(0xFF000000));
        const QString old = FaviconCache::IconFile(folder(), FaviconNames::IconName(u"http://old.example/favicon.ico"_s));
        // A last use 40 days back is old enough for the expiry to delete the file.
        QVERIFY(FaviconCache::MarkUsed(old, QDateTime::currentDateTime().addDays(-40)));
        m_favicon->ExpireIfDue(m_profile->settingsFile());
        QVERIFY(!QFile::exists(old));
        const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        // The run leaves its day in the ini file as Date=yyyy-MM-dd, which is what holds back a
        // second run on the same day.
        QVERIFY(m_profile->readProfileFile(u"Brambleway.ini"_s).contains(QByteArray(QByteArray("Date=") + today.toUtf8())));
        // The same file, just as old, is put back; it survives the second call because today's run
        // is already recorded.
        putIcon(u"http://old.example/favicon.ico"_s, png(0xFF000000));
        QVERIFY(FaviconCache::MarkUsed(old, QDateTime::currentDateTime().addDays(-40)));
        m_favicon->ExpireIfDue(m_profile->settingsFile());
        QVERIFY(QFile::exists(old));
    }
};

// QTEST_MAIN also creates the application object, without which no QPixmap may be made.
QTEST_MAIN(TestComFavicon)
#include "tst_comfavicon.moc"
