// bench_enginebaseline <address>...: one QWebEngineView per address in a
// plain QTabWidget; prints the time from process start until every view has
// reported loadFinished, and VmRSS at that moment, then stays open until it
// is told to end (compare.py measures it from outside as it does Brambleway).

#include "engineenvironment.h"
#include "startuptrace.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTabWidget>
#include <QTextStream>
#include <QUrl>
#include <QWebEngineView>

#include <ctime>
#include <unistd.h>

namespace {

double processSeconds()
{
    // Time since the process started: the clock of the process's start
    // (field 22 of /proc/self/stat) against the boot-time clock now.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 overall
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

QByteArray residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "unknown";
    // A /proc file has no size: read it whole, then look for the line.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified();
    }
    return "unknown";
}

} // namespace

int main(int argc, char *argv[])
{
    StartupTrace::Mark("main");
    EngineEnvironment::prepare();
    QApplication app(argc, argv);
    StartupTrace::Mark("application");
    QStringList addresses = app.arguments().mid(1);
    if (addresses.isEmpty()) {
        QTextStream(stderr) << "usage: bench_enginebaseline <address>...\n";
        return 2;
    }
    QTabWidget tabs;
    tabs.resize(1024, 768);
    const int count = int(addresses.size());
    int pending = count;
    for (const QString &address : std::as_const(addresses)) {
        auto *view = new QWebEngineView(&tabs);
        StartupTrace::MarkOnce("first page");
        tabs.addTab(view, address);
        QObject::connect(view, &QWebEngineView::loadFinished, &app, [&pending, count, view](bool) {
            StartupTrace::MarkOnce("first load finished");
            // Count each view once, even when a page loads again.
            if (view->property("counted").toBool())
                return;
            view->setProperty("counted", true);
            if (--pending > 0)
                return;
            QTextStream(stdout) << "enginebaseline pages=" << count << " seconds="
                                << QString::number(processSeconds(), 'f', 3)
                                << " vmrss=" << residentMemory() << Qt::endl;
        });
        QObject::connect(view, &QWebEngineView::loadStarted, [] { StartupTrace::MarkOnce("first load started"); });
        view->load(QUrl::fromUserInput(address));
        StartupTrace::MarkOnce("first navigation");
    }
    tabs.show();
    StartupTrace::Mark("shown");
    return app.exec();
}
