// Bookmark files of 10,000 links in 500 folders: reading the file, writing
// it into a new favorites folder (folders, shortcuts and order lists), and
// exporting the folder again. Medians of repeated rounds, each into a fresh
// folder. Figures only; nothing here asserts a time.

#include "bookmarkfile.h"
#include "bookmarktransfer.h"
#include "comfavorites.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Builds one bookmark file in memory and sends it through four timed stages in each round. The
// parsed tree goes into Import, which fills a store on disk, Collect reads that folder back into a
// tree, and Write turns the tree into bytes. Each stage needs the result of the one before, so
// their order is fixed. The timings gather in Times, and the medians are printed after the last
// round.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QByteArray GeneratedFile(int folders, int linksPerFolder)
{
    QByteArray file = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                      "charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    for (int f = 0; f < folders; ++f) {
        file += "    <DT><H3 ADD_DATE=\"1700000000\">フォルダー " + QByteArray::number(f) + "</H3>\n    <DL><p>\n";
        for (int l = 0; l < linksPerFolder; ++l) {
            // Numbers run on across folders: with 20 links each, link 4 of folder 3 is 3 * 20 + 4
            // = 64, so no two links share an address.
            const QByteArray n = QByteArray::number(f * linksPerFolder + l);
            file += "        <DT><A HREF=\"https://example" + QByteArray::number(f % 50) + ".jp/page/" + n
                    + "?a=1&amp;b=2\" ADD_DATE=\"1700000" + n + "\">ページ " + n + " &amp; 説明</A>\n";
        }
        file += "    </DL><p>\n";
    }
    file += "</DL><p>\n";
    return file;
}

struct Times {
    std::vector<double> parse, import, collect, write;
};

// Takes a copy, so sorting leaves the caller's order alone. Five values give index 2, the true
// middle; an empty list must not be passed.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ms(QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray file = GeneratedFile(500, 20);
    Times times;
    int links = 0;
    for (int round = 0; round < 5; ++round) {
        // Removed with its contents at the end of the round, so the next import again starts from
        // an empty folder.
        QTemporaryDir dir;
        const QString root = dir.path() + u"/Favorites"_s;
        QDir().mkpath(root);
        CComFavorites store(root, dir.path() + u"/Favorites.ini"_s);
        QElapsedTimer timer;
        timer.start();
        const BookmarkNode tree = BookmarkFile::Parse(file);
        times.parse.push_back(Ms(timer));
        timer.restart();
        links = BookmarkTransfer::Import(store, tree, root).links;
        times.import.push_back(Ms(timer));
        timer.restart();
        const BookmarkNode exported = BookmarkTransfer::Collect(store, root);
        times.collect.push_back(Ms(timer));
        timer.restart();
        const QByteArray written = BookmarkFile::Write(exported);
        times.write.push_back(Ms(timer));
        // A rough check that links survived the round trip; it prints a line and the run goes on.
        if (written.size() < file.size() / 2)
            out() << "unexpected: the export is too small\n";
    }
    out() << "bookmarks: " << links << " links in 500 folders, file " << file.size() / 1024 << " KiB\n";
    out() << "  read the file:         median " << Median(times.parse) << " ms\n";
    out() << "  import (files, order): median " << Median(times.import) << " ms\n";
    out() << "  export, collect:       median " << Median(times.collect) << " ms\n";
    out() << "  export, write:         median " << Median(times.write) << " ms\n";
    // A sum of two medians, which may come from different rounds, not the median of whole imports.
    out() << "  import in all:         median " << Median(times.parse) + Median(times.import) << " ms\n";
    out() << "  export in all:         median " << Median(times.collect) + Median(times.write) << " ms\n";
    out().flush();
    return 0;
}
