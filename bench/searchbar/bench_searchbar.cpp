// The search bar with 300 search sites and a full history (255 entries of
// 255 characters): one key typed into the field until the bar is painted
// again, opening the site menu until its first paint, and building and
// opening a search (Enter until the bar asks to open the address, with the
// history update and the Shift_JIS encoding). Figures only; nothing is
// asserted.

#include "comsearchsite.h"
#include "comsystem.h"
#include "paintbench.h"
#include "searchbar.h"
#include "testprofile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

using PaintBench::MedianMs;
using PaintBench::PaintCounter;
using PaintBench::TimeUntilPainted;

namespace {

constexpr int kSites = 300;
constexpr int kRounds = 200;

} // namespace

int main(int argc, char *argv[])
{
    PaintBench::QuietOffscreenWarnings();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TestProfile profile;
    CComSystem system(profile.settingsFile());
    system.Load();
    system.SetHistoryCount(OptionSearchBar, 255);
    g_pComSystem = &system;

    CComSearchSite sites(profile.profileFolder() + u"SearchSite.ini"_s);
    sites.Clear();
    for (int i = 0; i < kSites; ++i) {
        if (i % 25 == 24)
            sites.AddSite(SearchSiteLine::SeparatorEncoding, u"(セパレーター)"_s, QString(), QChar());
        else
            sites.AddSite(i % 4, u"検索サイト %1"_s.arg(i), u"http://site%1.test/search?q=<ALL>"_s.arg(i),
                          i < 26 ? QChar(u'A' + i) : QChar());
    }
    sites.SetCurrent(0);
    g_pComSearchSite = &sites;

    QByteArray history;
    for (int i = 0; i < 255; ++i)
        history += QString(250, QChar(u'あ' + i % 80)).toUtf8() + QByteArray::number(10000 + i) + "\r\n";
    profile.writeProfileFile(u"SearchBar.ini"_s, history);

    CSearchBar bar;
    bar.resize(700, bar.sizeHint().height());
    bar.show();
    if (!QTest::qWaitForWindowExposed(&bar))
        return 1;
    bar.lineEdit()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();

    PaintCounter barPaints;
    bar.lineEdit()->installEventFilter(&barPaints);

    // Typing: one character, until the field is painted again.
    std::vector<qint64> typing;
    for (int i = 0; i < kRounds; ++i) {
        if (bar.lineEdit()->text().size() > 200)
            bar.lineEdit()->clear();
        typing.push_back(TimeUntilPainted(barPaints,
                                      [&] { QTest::keyClick(bar.lineEdit(), char('a' + i % 26)); }));
    }

    // The site menu: opened until its first paint, then closed.
    QMenu *menu = bar.siteMenu();
    PaintCounter menuPaints;
    menu->installEventFilter(&menuPaints);
    std::vector<qint64> opening;
    int shown = 0;
    for (int i = 0; i <= kRounds; ++i) {
        const qint64 ns = TimeUntilPainted(menuPaints, [&] { menu->popup(bar.mapToGlobal(QPoint(0, bar.height()))); });
        shown += menu->isVisible() ? 1 : 0;
        menu->hide();
        QCoreApplication::processEvents();
        if (i > 0) // the first opening makes the popup window
            opening.push_back(ns);
    }

    // A search: Enter until the bar asks to open the address.
    std::vector<qint64> searching;
    QElapsedTimer timer;
    qint64 elapsed = 0;
    QString opened;
    QObject::connect(&bar, &CSearchBar::openRequested, [&](const QString &url, PageOpenMode) {
        elapsed = timer.nsecsElapsed();
        opened = url;
    });
    for (int i = 0; i < kRounds; ++i) {
        bar.lineEdit()->setText(u"日本語の検索 %1"_s.arg(i % 300));
        elapsed = -1;
        timer.start();
        QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
        if (elapsed >= 0)
            searching.push_back(elapsed);
    }

    out << "search bar, " << kSites << " sites, " << bar.History().size() << " history entries\n";
    out << "  type one key until painted:  median " << MedianMs(typing) << " ms\n";
    out << "  open the site menu (" << menu->actions().size() << " items) until painted: median "
        << MedianMs(opening) << " ms (" << shown << " of " << kRounds + 1 << " shown)\n";
    out << "  build and open a search:     median " << (searching.empty() ? -1.0 : MedianMs(searching))
        << " ms (" << searching.size() << " of " << kRounds << " asked to open; last " << opened.left(40)
        << "...)\n";
    g_pComSearchSite = nullptr;
    g_pComSystem = nullptr;
    return 0;
}
