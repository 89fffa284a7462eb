// Opening the menus of a real main window with 50 blank windows open (so the
// menu bar shows menu 129 and the window menu lists 50 windows): each
// top-level menu opened through the menu bar, each submenu by popup, with
// the window's own update rules, display keys and fills run from
// aboutToShow, until the first paint. "prepare" is the aboutToShow work
// alone (CMenuBuilder::PrepareMenu). Figures only; nothing is asserted.

#include "barset.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "mainframefixture.h"
#include "menubuilder.h"
#include "paintbench.h"
#include "webframe.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

using PaintBench::PaintCounter;

namespace {

constexpr int kWindows = 50;
constexpr int kRounds = 200;

struct Figure
{
    double firstMs = 0;   // the first opening: the popup window is made then
    double medianMs = 0;  // opening again until painted, median
    double shownMs = 0;   // of that, until popup() returned (before the paint), median
    double paintMs = 0;   // one paint of the open menu alone, median
    double prepareMs = 0; // aboutToShow work alone, median
    bool opened = false;  // every opening ran aboutToShow, showed and painted the menu
};

double median(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1e6;
}

double medianMs(int rounds, const std::function<void()> &timed, const std::function<void()> &after)
{
    std::vector<qint64> ns(static_cast<size_t>(rounds));
    QElapsedTimer timer;
    for (qint64 &sample : ns) {
        timer.start();
        timed();
        sample = timer.nsecsElapsed();
        after();
    }
    return median(std::move(ns));
}

// open() shows the menu (aboutToShow runs inside); the figure runs on until
// the menu's first paint, which comes from the event loop once the window is
// exposed: a menu is open when it can be seen.
Figure measure(QMenu *menu, CMenuBuilder *builder, const std::function<void()> &open)
{
    // A menu that did not really open would time nothing: count the
    // openings that ran aboutToShow, showed the menu and painted it.
    PaintCounter painted;
    menu->installEventFilter(&painted);
    int shows = 0;
    int visible = 0;
    const QMetaObject::Connection counter = QObject::connect(menu, &QMenu::aboutToShow, [&shows] { ++shows; });
    std::vector<qint64> shown;
    const auto show = [&] {
        const int before = painted.paints;
        QElapsedTimer timer;
        timer.start();
        open();
        shown.push_back(timer.nsecsElapsed());
        QElapsedTimer patience;
        patience.start();
        while (painted.paints == before && patience.elapsed() < 1000)
            QCoreApplication::processEvents();
    };
    // Once it is exposed, a repaint paints at once: the paint's share.
    std::vector<qint64> paints;
    const auto hide = [&] {
        visible += menu->isVisible() ? 1 : 0;
        QElapsedTimer timer;
        timer.start();
        menu->repaint();
        paints.push_back(timer.nsecsElapsed());
        menu->hide();
    };
    Figure figure;
    QElapsedTimer timer;
    timer.start();
    show();
    figure.firstMs = timer.nsecsElapsed() / 1e6;
    hide();
    shown.clear();
    paints.clear();
    figure.medianMs = medianMs(kRounds, show, hide);
    figure.shownMs = median(shown);
    figure.paintMs = median(paints);
    QObject::disconnect(counter);
    menu->removeEventFilter(&painted);
    figure.opened = shows == kRounds + 1 && visible == kRounds + 1 && painted.paints >= 2 * (kRounds + 1);
    figure.prepareMs = medianMs(kRounds, [&] { builder->PrepareMenu(menu); }, [] {});
    return figure;
}

void collectSubmenus(QMenu *menu, QList<QMenu *> &out)
{
    for (QAction *action : menu->actions()) {
        if (QMenu *sub = action->menu()) {
            out.append(sub);
            collectSubmenus(sub, out);
        }
    }
}

// Opens count blank windows and waits until each has loaded: the window list
// and menu 129 then look as a user sees them.
bool openBlankWindows(CMainFrame *frame, int count)
{
    const QString blank = QStringLiteral("about:blank");
    QList<QPointer<CWebFrame>> windows;
    for (int i = 0; i < count; ++i) {
        CWebFrame *window = frame->OpenPage(blank);
        if (!window)
            return false;
        windows.append(window);
    }
    return EngineWait::waitUntil(
        [&] {
            return std::all_of(windows.cbegin(), windows.cend(), [&](const QPointer<CWebFrame> &window) {
                return window && window->GetLocationUrl() == blank && !window->IsBusy();
            });
        },
        60000);
}

void printFigure(QTextStream &out, const QString &indent, const QString &name, qsizetype items, const Figure &figure)
{
    out << indent << name << " (" << items << " items): " << figure.firstMs << " / " << figure.medianMs
        << ", shown " << figure.shownMs << ", paint " << figure.paintMs << ", prepare " << figure.prepareMs
        << (figure.opened ? "" : " NOT OPENED EVERY TIME") << "\n";
}

QString plain(const QString &title)
{
    return QString(title).remove(u'&');
}

} // namespace

int main(int argc, char **argv)
{
    // The tests' set-up: engine switches, a temporary profile.
    EngineTestEnv::prepare();
    QApplication app(argc, argv);
    EngineTestEnv env;
    if (!env.isValid())
        return 1;
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);

    MainFrameFixture bench;
    if (!bench.isValid() || !openBlankWindows(bench.frame(), kWindows)) {
        out << "main window or its " << kWindows << " windows could not be made\n";
        return 1;
    }
    CBarSet *bars = bench.frame()->barSet();
    QMenuBar *menuBar = bars->menuBar();
    if (!bars->windowMenuShown()) {
        out << "menu 129 is not shown with " << kWindows << " windows open\n";
        return 1;
    }

    out << "menus of the main window with " << kWindows
        << " windows (menu 129; ms per opening until painted: first / median of " << kRounds
        << "; shown = until popup returned, paint = one paint alone, prepare = aboutToShow work; medians)\n";
    QString worstName;
    Figure worst;
    const auto keepWorst = [&](const QString &name, const Figure &figure) {
        if (figure.medianMs > worst.medianMs) {
            worst = figure;
            worstName = name;
        }
    };
    for (QAction *top : menuBar->actions()) {
        QMenu *menu = top->menu();
        if (!menu)
            continue;
        // Through the menu bar, as a click on its title opens it.
        const Figure figure = measure(menu, bars->menuBuilder(), [menuBar, top] { menuBar->setActiveAction(top); });
        const QString name = plain(top->text());
        printFigure(out, u"  "_s, name, menu->actions().size(), figure);
        keepWorst(name, figure);

        QList<QMenu *> submenus;
        collectSubmenus(menu, submenus);
        for (QMenu *sub : std::as_const(submenus)) {
            const Figure subFigure = measure(sub, bars->menuBuilder(), [sub] { sub->popup(QPoint(200, 0)); });
            const QString subName = name + u" > " + plain(sub->title());
            printFigure(out, u"    "_s, subName, sub->actions().size(), subFigure);
            keepWorst(subName, subFigure);
        }
    }
    out << "worst menu: " << worstName << ", " << worst.medianMs << " ms per opening until painted (first "
        << worst.firstMs << " ms, shown " << worst.shownMs << " ms, paint " << worst.paintMs << " ms, prepare " << worst.prepareMs << " ms)\n";
    return 0;
}
