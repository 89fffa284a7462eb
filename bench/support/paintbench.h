#pragma once

// Timing widgets until they are painted: a counter of the paints a widget
// gets (installed as its event filter), a wait for the next one, and the
// median of the figures.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QString>

#include <cstdio>

#include <algorithm>
#include <functional>
#include <vector>

namespace PaintBench {

// The offscreen platform warns at every menu or window it cannot grab or
// raise; the figures stay readable without those lines.
inline void QuietOffscreenWarnings()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtWarningMsg || !message.startsWith(QStringLiteral("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Runs the event loop until the counter has gone past before (at most a second).
inline void UntilPainted(const PaintCounter &counter, int before)
{
    QElapsedTimer patience;
    patience.start();
    while (counter.paints == before && patience.elapsed() < 1000)
        QCoreApplication::processEvents();
}

// Runs action, then the event loop until the counter's widget was painted
// once more; the nanoseconds that took.
inline qint64 TimeUntilPainted(const PaintCounter &counter, const std::function<void()> &action)
{
    const int before = counter.paints;
    QElapsedTimer timer;
    timer.start();
    action();
    UntilPainted(counter, before);
    return timer.nsecsElapsed();
}

// The median of nanosecond figures, in milliseconds.
inline double MedianMs(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1e6;
}

} // namespace PaintBench
