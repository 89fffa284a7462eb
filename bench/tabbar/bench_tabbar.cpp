// The tab bar with 200 tabs: what a title change costs (call and repaint, and
// how much of the control it repaints), and what inserting and removing a
// tab costs, at the front, in the middle and at the end. Prints the figures.

#include "tabctrlex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int TabCount = 200;
constexpr int Rounds = 200;

class PaintMeter : public QObject
{
public:
    explicit PaintMeter(QWidget *widget) { widget->installEventFilter(this); }
    qint64 pixels = 0;
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++events;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

struct Figures
{
    double medianUs = 0;
    double maxUs = 0;
};

Figures Summarize(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

void Print(const char *what, const Figures &f)
{
    std::printf("%-44s median %8.1f us   max %8.1f us\n", what, f.medianUs, f.maxUs);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Nine columns: 200 tabs fill 23 rows and one more tab still fits in the
    // last row, so insert and remove do not change the band height.
    QWidget host;
    host.resize(1400, 800);
    CWindowListModel model;
    CTabCtrlEx control(&host);
    control.SetModel(&model);
    control.resize(1350, 24);
    std::vector<std::unique_ptr<QObject>> windows;
    for (int i = 0; i < TabCount; ++i) {
        windows.push_back(std::make_unique<QObject>());
        model.Insert(windows.back().get(), u"ページ %1 - とても長いタイトルの例"_s.arg(i),
                                 InsertPosition::Last);
    }
    host.show();
    QElapsedTimer waited;
    waited.start();
    while (!(host.windowHandle() && host.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!host.windowHandle() || !host.windowHandle()->isExposed()) {
        std::fprintf(stderr, "the control was not shown\n");
        return 1;
    }
    control.repaint();
    const qint64 controlPixels = qint64(control.width()) * control.height();
    std::printf("%d tabs, %d columns, %d rows, control %dx%d\n\n", control.Count(), control.Columns(),
                control.BandHeight() / 24, control.width(), control.height());

    PaintMeter meter(&control);
    QElapsedTimer timer;

    // Title change: the call alone (its repaint is delivered outside the timing).
    std::vector<double> callUs;
    for (int r = 0; r < Rounds; ++r) {
        QObject *window = windows[size_t((r * 37) % TabCount)].get();
        timer.start();
        model.SetTitle(window, u"新しいタイトル %1"_s.arg(r));
        callUs.push_back(timer.nsecsElapsed() / 1000.0);
        QCoreApplication::processEvents();
    }

    // The call with the paint it causes, delivered by the event loop.
    meter.pixels = 0;
    meter.events = 0;
    std::vector<double> changeUs;
    for (int r = 0; r < Rounds; ++r) {
        QObject *window = windows[size_t((r * 53) % TabCount)].get();
        timer.start();
        model.SetTitle(window, u"別のタイトル %1"_s.arg(r));
        QCoreApplication::sendPostedEvents(); // the UpdateRequest: paints the pending region
        QCoreApplication::processEvents();
        changeUs.push_back(timer.nsecsElapsed() / 1000.0);
    }
    Print("SetTitle call", Summarize(callUs));
    Print("SetTitle + its repaint", Summarize(changeUs));
    std::printf("%-44s %d paint events, %.0f pixels each (%.2f%% of the control)\n\n",
                "repainted area per title change", meter.events,
                meter.events ? double(meter.pixels) / meter.events : 0.0,
                meter.events ? 100.0 * double(meter.pixels) / meter.events / double(controlPixels) : 0.0);

    // Insert and remove at three places, each followed by its repaint.
    struct Place
    {
        const char *name;
        InsertPosition position;
        int activeIndex;
    };
    const Place places[] = {
        {"front", InsertPosition::First, 0},
        {"middle (after the active tab 100)", InsertPosition::AfterActive, 100},
        {"end", InsertPosition::Last, 0},
    };
    for (const Place &place : places) {
        model.SetActive(windows[size_t(place.activeIndex)].get());
        QCoreApplication::processEvents();
        std::vector<double> insertUs, removeUs;
        meter.pixels = 0;
        meter.events = 0;
        for (int r = 0; r < Rounds; ++r) {
            QObject extra;
            timer.start();
            model.Insert(&extra, u"追加のページ"_s, place.position);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            insertUs.push_back(timer.nsecsElapsed() / 1000.0);
            timer.start();
            model.Remove(&extra);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            removeUs.push_back(timer.nsecsElapsed() / 1000.0);
        }
        const QByteArray insertName = "insert at " + QByteArray(place.name) + " + repaint";
        const QByteArray removeName = "remove from " + QByteArray(place.name) + " + repaint";
        Print(insertName.constData(), Summarize(insertUs));
        Print(removeName.constData(), Summarize(removeUs));
        std::printf("%-44s %.0f pixels per paint (%.1f%% of the control)\n\n", "  repainted area",
                    meter.events ? double(meter.pixels) / meter.events : 0.0,
                    meter.events ? 100.0 * double(meter.pixels) / meter.events / double(controlPixels) : 0.0);
    }

    // Hit testing across the whole control.
    timer.start();
    int hits = 0;
    for (int y = 0; y < control.height(); y += 3)
        for (int x = 0; x < control.width(); x += 3)
            hits += control.HitTest(QPoint(x, y)) >= 0;
    const double perHitNs = double(timer.nsecsElapsed()) / ((control.height() / 3 + 1) * (control.width() / 3 + 1));
    std::printf("%-44s %.0f ns per point (%d points on tabs)\n", "HitTest", perHitNs, hits);

    // A full repaint for comparison, and the first paint of new titles
    // (nothing laid out yet).
    std::vector<double> fullUs, freshUs;
    for (int r = 0; r < 20; ++r) {
        timer.start();
        control.repaint();
        fullUs.push_back(timer.nsecsElapsed() / 1000.0);
    }
    for (int r = 0; r < 5; ++r) {
        for (int i = 0; i < TabCount; ++i)
            model.SetTitle(windows[size_t(i)].get(), u"全部新しい %1 %2"_s.arg(r).arg(i));
        timer.start();
        control.repaint();
        freshUs.push_back(timer.nsecsElapsed() / 1000.0);
    }
    Print("full repaint of all 200 tabs", Summarize(fullUs));
    Print("full repaint, every title new", Summarize(freshUs));

    // A tab that opens a new row: the band grows and everything is repainted.
    control.resize(1200, control.height()); // eight columns: 200 tabs fill 25 rows exactly
    QCoreApplication::processEvents();
    std::vector<double> growUs;
    for (int r = 0; r < 50; ++r) {
        QObject extra;
        timer.start();
        model.Insert(&extra, u"追加のページ"_s, InsertPosition::Last);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        growUs.push_back(timer.nsecsElapsed() / 1000.0);
        model.Remove(&extra);
        QCoreApplication::processEvents();
    }
    Print("insert that adds a row + repaint", Summarize(growUs));
    return 0;
}
