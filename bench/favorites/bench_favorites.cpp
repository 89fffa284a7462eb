// The favorites views and site icons on a generated favorites folder of
// 10,000 links in 500 folders: building the tree, merging it after one
// change, rebuilding the favorites menu, opening a pop-up of 1,000 links,
// looking up an icon already in the map, and the longest stall of the main
// thread while 200 icon downloads arrive. Figures only; nothing is asserted.

#include "comfavicon.h"
#include "comfavorites.h"
#include "comimagelist.h"
#include "faviconcache.h"
#include "favicondownloader.h"
#include "faviconnames.h"
#include "favoritesmenu.h"
#include "favoritestreemodel.h"
#include "recordinghttpserver.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Writes a tree of .url files to a temporary folder, then times one model, menu and icon store
// working on it. The stages share their state and build on each other: the model is built before
// it is merged, the menu is filled from the merged model, and the first pop-up pays for icon
// lookups that later ones find done. Up to there everything runs as direct calls; the download
// stage alone needs the event loop, which ends when all downloads have ended or a time limit
// passes.
constexpr int kTopFolders = 25;
constexpr int kSubFolders = 19;  // 25 + 25 x 19 = 500 folders
constexpr int kLinksPerSub = 19; // 25 top links + 1,000 in one folder + 474 x 19 = 10,031 links
constexpr int kBigFolderLinks = 1000;
constexpr int kRounds = 15;

// An empty list gives 0, which can happen for the pop-up times when a folder's menu is not found.
// The list is a copy, so the caller's stays in the order of the rounds.
double medianMs(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return ns.empty() ? 0 : double(ns[ns.size() / 2]) / 1e6;
}

bool writeLink(const QString &path, const QString &address)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(u"[InternetShortcut]\r\nURL=%1\r\n"_s.arg(address).toUtf8());
    return true;
}

// Encodes the icon in memory; the same bytes serve as the icon file on disk and as the server's
// answer.
QByteArray png()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(0xFF3366CC);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString root = dir.path() + u"/Favorites"_s;
    int links = 0;
    for (int t = 0; t < kTopFolders; ++t) {
        const QString top = root + u"/Folder %1"_s.arg(t);
        // Also creates the root on the first pass, which the top link written next needs.
        QDir().mkpath(top);
        writeLink(root + u"/Top %1.url"_s.arg(t), u"http://site%1.example/"_s.arg(t));
        ++links;
        for (int s = 0; s < kSubFolders; ++s) {
            const QString sub = top + u"/Sub %1"_s.arg(s);
            QDir().mkpath(sub);
            const int count = t == 0 && s == 0 ? kBigFolderLinks : kLinksPerSub;
            // The running total picks the host, so addresses spread over 700 hosts. In the first
            // subfolder the total starts at 1: Link 0 gets host1 and Link 699, at total 700, gets
            // host0.
            for (int l = 0; l < count; ++l, ++links)
                writeLink(sub + u"/Link %1.url"_s.arg(l), u"http://host%1.example/page/%2"_s.arg(links % 700).arg(l));
        }
    }
    out << "fixture: " << links << " links in " << kTopFolders * (1 + kSubFolders) << " folders\n";
    // Folders changed within the last two seconds are always listed again;
    // the fixture is to look like a favorites folder that has settled.
    QThread::msleep(2100);

    CComImageList images;
    images.LoadBuiltInImages();
    CComFavicon favicon(dir.path() + u"/favicon"_s, images);
    CComFavorites store(root, dir.path() + u"/Favorites.ini"_s);
    FavoritesTreeModel model(store);
    model.SetIconLookup([&favicon](const QString &address) { return favicon.IconIndex(address); });

    std::vector<qint64> build, merge, rebuild, popup;
    QElapsedTimer timer;
    for (int round = 0; round < kRounds; ++round) {
        timer.start();
        model.Build();
        build.push_back(timer.nsecsElapsed());
    }
    qint64 clock = 0;
    // From here the model reads a time that moves only when this loop moves it, so reloads lie
    // apart without any waiting.
    model.SetClock([&clock] { return clock; });
    for (int round = 0; round < kRounds; ++round) {
        const QString changed = root + u"/Folder 3/Sub 4/Added.url"_s;
        // Even rounds add the link and odd ones remove it, so each reload finds exactly one
        // change. Round 14 is the last and adds, so the link is still there for the menu stage.
        if (round % 2 == 0)
            writeLink(changed, u"http://added.example/"_s);
        else
            QFile::remove(changed);
        clock += 5000;
        timer.start();
        model.Reload();
        merge.push_back(timer.nsecsElapsed());
    }

    QMenu menu;
    for (int i = 0; i < 3; ++i)
        menu.addAction(u"fixed"_s);
    menu.addSeparator();
    CFavoritesMenu favorites(&menu, &model, &images);
    for (int round = 0; round < kRounds; ++round) {
        timer.start();
        favorites.Rebuild();
        rebuild.push_back(timer.nsecsElapsed());
        // The pop-up of "Folder 0", then its "Sub 0" with the 1,000 links.
        QMenu *folder0 = nullptr;
        // Searched again after each rebuild, so no menu pointer from an earlier round is used.
        for (QAction *action : menu.actions())
            if (action->menu() && action->text() == u"Folder 0"_s)
                folder0 = action->menu();
        if (!folder0)
            break;
        // Emitting the signal runs the code that fills the pop-up without showing a window. "Sub
        // 0" is looked for only afterwards, among the entries that are then present.
        Q_EMIT folder0->aboutToShow();
        QMenu *big = nullptr;
        for (QAction *action : folder0->actions())
            if (action->menu() && action->text() == u"Sub 0"_s)
                big = action->menu();
        if (!big)
            break;
        // Started anew so that neither the rebuild nor the filling of "Folder 0" counts towards
        // the big pop-up.
        timer.start();
        Q_EMIT big->aboutToShow();
        popup.push_back(timer.nsecsElapsed());
    }

    // Icon lookups of an address whose icon is in the map.
    {
        QDir().mkpath(favicon.CacheFolder());
        // The file is closed when the block ends, so its bytes are on disk before the first lookup
        // below.
        QFile file(FaviconCache::IconFile(favicon.CacheFolder(), FaviconNames::IconName(u"http://mapped.example/favicon.ico"_s)));
        file.open(QIODevice::WriteOnly);
        file.write(png());
    }
    const QString mapped = u"http://mapped.example/some/page.html?q=1"_s;
    // An untimed lookup first, so that loading the icon from its file does not fall into the timed
    // loop.
    favicon.IconIndex(mapped);
    std::vector<qint64> lookups;
    constexpr int kLookups = 20000;
    // Adding up the results keeps the calls from being optimized away and later tells whether an
    // icon was found.
    int sink = 0;
    for (int round = 0; round < kRounds; ++round) {
        timer.start();
        for (int i = 0; i < kLookups; ++i)
            sink += favicon.IconIndex(mapped);
        // Stored as whole nanoseconds for one lookup: 5,000,000 ns for 20,000 lookups gives 250.
        lookups.push_back(timer.nsecsElapsed() / kLookups);
    }

    // 200 downloads, as many at once as are allowed, each icon loaded into
    // the list when it arrives; the longest gap between two 1 ms ticks.
    RecordingHttpServer server;
    server.start();
    RecordingHttpServer::Response icon;
    icon.content = png();
    icon.contentType = "image/png";
    server.setResponse("/i.ico", icon);
    const QString origin = u"http://127.0.0.1:%1"_s.arg(server.port());
    int started = 0;
    int ended = 0;
    constexpr int kDownloads = 200;
    qint64 longestGap = 0;
    QElapsedTimer gap;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // The gap includes the normal 1 ms between ticks, so the figure does not fall to zero even
        // when nothing blocks the thread.
        longestGap = std::max(longestGap, gap.nsecsElapsed());
        gap.restart();
    });
    // Tops the running downloads up to the limit. Each request has its own page and query number,
    // so all 200 icon addresses differ.
    const auto startMore = [&] {
        while (started < kDownloads && favicon.Downloader().RunningCount() < FaviconDownloader::MaxRunning) {
            favicon.RequestIcon(&app, origin + u"/p%1"_s.arg(started), u"/i.ico?n=%1"_s.arg(started));
            ++started;
        }
    };
    QObject::connect(&favicon.Downloader(), &FaviconDownloader::finished, [&] {
        ++ended;
        if (ended == kDownloads)
            app.quit();
    });
    // Queued, so new requests start from the event loop and not from inside the downloader's own
    // signal.
    QObject::connect(&favicon.Downloader(), &FaviconDownloader::finished, &app, startMore, Qt::QueuedConnection);
    // Runs once the event loop is going, so the first gap does not include the setup above.
    QTimer::singleShot(0, [&] {
        gap.start();
        ticker.start();
        startMore();
    });
    // Ends the run after 60 seconds if downloads are still missing; the printed count then shows
    // fewer than 200.
    QTimer::singleShot(60000, &app, &QApplication::quit);
    QElapsedTimer all;
    all.start();
    app.exec();

    out << "tree build (10,000 links, 500 folders): median " << medianMs(build) << " ms\n";
    out << "tree merge after one change: median " << medianMs(merge) << " ms\n";
    out << "favorites menu rebuild: median " << medianMs(rebuild) << " ms\n";
    // The front entry is the first round's time, since the median sorted only a copy.
    out << "pop-up of 1,000 links, first opening after a rebuild: median " << medianMs(popup)
        << " ms (the very first, icons not yet looked up: " << (popup.empty() ? 0 : double(popup.front()) / 1e6) << " ms)\n";
    // medianMs gives milliseconds, so times 1000 makes microseconds: 250 ns is 0.00025 ms, printed
    // as 0.25 us.
    out << "icon lookup, address in the map: median " << double(medianMs(lookups)) * 1000.0 << " us"
        << (sink > 0 ? "" : " (no icon found)") << "\n";
    out << "200 icon downloads: " << ended << " ended in " << all.elapsed() << " ms, longest main-thread stall "
        << double(longestGap) / 1e6 << " ms\n";
    return 0;
}
