// The link extraction tool's list and the browse manager's queue, timed
// without windows (medians of repeated rounds):
//  - listing 20,000 extracted links (sorting, duplicates, the default
//    exclusion filter);
//  - applying a filter over them ("*news*", "@@ *.html", and a hostile one);
//  - the queue's own main-thread time per opened window, for 1,000 addresses
//    in completion mode with batch 9.
// Figures only; nothing here asserts a time.

#include "browsequeue.h"
#include "linkfilter.h"
#include "linklistmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

double MedianMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QStringList GeneratedLinks(int count)
{
    QStringList links;
    links.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int site = i % 37;
        QString link = u"https://site%1.example/section%2/"_s.arg(site).arg(i % 211);
        link += (i % 9 == 0) ? u"news/item%1.html"_s.arg(i) : u"page%1.html"_s.arg(i);
        if (i % 97 == 0)
            link = u"mailto:user%1@example.jp"_s.arg(i);
        if (i % 101 == 0)
            link = u"https://dl.example/setup%1.EXE"_s.arg(i);
        links.append(link);
        if (i % 13 == 0)
            links.append(link.toUpper()); // the same address in other letter case
    }
    return links;
}

struct CountingOpener final : BrowseWindowOpener {
    int opened = 0;
    bool CanOpenMoreWindows() override { return true; }
    bool OpenBrowseWindow(const BrowseOpenRequest &) override
    {
        ++opened;
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList links = GeneratedLinks(20000);
    const QStringList exclusion = LinkFilter::Terms(u"mailto:* *.exe *.cmd *.bat"_s);
    const QString source = u"https://site3.example/section3/index.html"_s; // the folder of few links

    CLinkListModel model;
    const double listing = MedianMs(15, [&] { model.Replace(links, u"t"_s, source, exclusion); });
    out() << "link list: " << links.size() << " links listed as " << model.rowCount() << " rows: median "
          << listing << " ms\n";
    for (const QString &text : {u"*news*"_s, u"@@ *.html"_s}) {
        const double filter = MedianMs(15, [&] { model.ApplyFilter(text); });
        out() << "link list: filter \"" << text << "\" (" << model.rowCount() << " rows): median " << filter
              << " ms\n";
    }
    const double hostile = MedianMs(15, [&] { model.ApplyFilter(u"**********a ????????????????????"_s); });
    out() << "link list: filter \"**********a ?...\" (" << model.rowCount() << " rows): median " << hostile
          << " ms\n";

    const double perWindow = MedianMs(15, [&] {
        CountingOpener opener;
        CBrowseQueue queue;
        queue.SetOpener(&opener);
        queue.SetSettingsSource([] { return BrowseRunSettings{false, 10, 9, true, true}; });
        QStringList addresses;
        for (int i = 0; i < 1000; ++i)
            addresses.append(u"http://127.0.0.1/page%1"_s.arg(i));
        queue.AddAddresses(addresses, u"http://127.0.0.1/list"_s);
        while (queue.IsRunning())
            queue.LoadReported(queue.RunNumber());
        if (opener.opened != 1000)
            out() << "unexpected: " << opener.opened << " windows\n";
    }) / 1000.0;
    out() << "browse queue: 1000 addresses, batch 9: median " << perWindow * 1000.0 << " us per opened window\n";
    out().flush();
    return 0;
}
