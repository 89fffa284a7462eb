// The link extraction tool's work on a large page: the page scan collecting
// 20,000 links over the top document and 20 frames (10 from another site),
// then the list made of them with the default exclusion filter, and a filter
// applied. Medians of repeated rounds. Figures only; nothing here asserts a
// time.

#include "enginetestenv.h"
#include "framedpagebench.h"
#include "linkfilter.h"
#include "linklistmodel.h"
#include "pagefinder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFrames = 20;
constexpr int kFrameLinks = 250; // 5,000 in the frames
// With 20 × 250 = 5,000 links in the frames this gives 20,000 numbered links; the mail links that
// Links adds come on top.
constexpr int kTopLinks = 15000;

// Numbers run from seed * 100000, so documents with different seeds share no address as long as
// count stays below 100,000. Hosts repeat every 40 links, and every ninth link has "news" in its
// path: for i = 0, 9, 18 and so on.
QByteArray Links(int count, int seed)
{
    QByteArray html;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(seed * 100000 + i);
        html += "<a href='https://site" + QByteArray::number(i % 40) + ".example/" + ((i % 9) ? "page" : "news")
                + "/" + n + ".html'>link " + n + "</a>\n";
        // One mail link per 200, starting at i = 0: 75 in the top document and 2 in each frame of
        // 250.
        if (i % 200 == 0)
            html += "<a href='mailto:user" + n + "@example.jp'>mail</a>\n";
    }
    return html;
}

} // namespace

int main(int argc, char *argv[])
{
    EngineTestEnv::prepare();
    QApplication app(argc, argv);
    EngineTestEnv env;
    if (!env.isValid())
        return 1;
    QTextStream out(stdout);
    RecordingHttpServer server;
    if (!server.start())
        return 1;
    // Seeds start at 1 because the top document uses 0. The returned markup has to go into the top
    // page, which is what loads the frames.
    const QByteArray frames =
        FramedPageBench::ServeFrames(server, kFrames, [](int i) { return Links(kFrameLinks, i + 1); });
    server.setHtml("/top", "<!doctype html><meta charset=utf-8><title>links</title><body>" + Links(kTopLinks, 0)
                               + frames + "</body>");

    // Declared before the finder, which works on its page, so that the finder is destroyed first.
    FramedPageBench::PageView view;
    CPageFinder finder(view.page(), [](const QString &) {});
    if (!view.Load(server.url(u"/top"_s))) {
        out << "page did not load\n";
        return 1;
    }
    // The frames finish after the top document.
    EngineWait::waitUntil([] { return false; }, 2000);

    const QStringList exclusion = LinkFilter::Terms(u"mailto:* *.exe *.cmd *.bat"_s);
    QList<double> collect;
    QList<double> listing;
    QList<double> filter;
    int links = 0;
    int rows = 0;
    for (int round = 0; round < 7; ++round) {
        QStringList found;
        bool done = false;
        QElapsedTimer timer;
        timer.start();
        // The result comes through a callback, so the clock runs on until the wait below has seen
        // done.
        finder.CollectLinks([&](const QStringList &all) {
            found = all;
            done = true;
        });
        EngineWait::waitUntil([&] { return done; }, 60000);
        collect.append(timer.nsecsElapsed() / 1e6);
        // A new model each round, so Replace starts from an empty list and no filter is left over
        // from the round before.
        CLinkListModel model;
        timer.restart();
        model.Replace(found, u"links"_s, server.url(u"/top"_s).toString(), exclusion);
        listing.append(timer.nsecsElapsed() / 1e6);
        timer.restart();
        model.ApplyFilter(u"*news*"_s);
        filter.append(timer.nsecsElapsed() / 1e6);
        links = int(found.size());
        rows = model.rowCount();
    }
    out << "link extraction: " << links << " links collected (" << kFrames << " frames, 10 from another site)\n";
    out << "  page scan:        median " << FramedPageBench::Median(collect) << " ms\n";
    out << "  listing:          median " << FramedPageBench::Median(listing) << " ms\n";
    // The sum of two medians, not the median of the per-round sums: collect 1, 2, 9 with listing
    // 9, 2, 1 gives 4 here, while the rounds themselves have a median of 10.
    out << "  extracted+listed: median " << FramedPageBench::Median(collect) + FramedPageBench::Median(listing) << " ms\n";
    out << "  filter *news* (" << rows << " rows): median " << FramedPageBench::Median(filter) << " ms\n";
    return 0;
}
