// bench_enginebaseline [--orderly-exit] <address>...: one QWebEngineView
// per address in a plain QTabWidget; prints the time from process start until
// every view has reported loadFinished, and VmRSS at that moment, then stays
// open until it is told to end (compare.py measures it from outside as it
// does Brambleway).
//
// SIGTERM ends it at once (the default action) unless --orderly-exit is
// given: then its pages use a profile that keeps cookies on disk, and
// SIGTERM leaves the event loop and deletes the views and the profile, as a
// program must for the engine to write what it holds.

#include "engineenvironment.h"
#include "startuptrace.h"

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTextStream>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <csignal>
#include <ctime>
#include <memory>
#include <sys/socket.h>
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

int s_terminationPipe[2] = {-1, -1};

// The signal only writes a byte; the event loop reads it and ends.
bool EndLoopOnTermination(QApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_terminationPipe) != 0)
        return false;
    auto *notifier = new QSocketNotifier(s_terminationPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        StartupTrace::Mark("terminated");
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = [](int) {
        const char byte = 1;
        (void)!::write(s_terminationPipe[0], &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGTERM, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    StartupTrace::Mark("main");
    EngineEnvironment::prepare();
    QApplication app(argc, argv);
    StartupTrace::Mark("application");
    QStringList addresses = app.arguments().mid(1);
    const bool orderlyExit = addresses.value(0) == QLatin1String("--orderly-exit");
    if (orderlyExit)
        addresses.removeFirst();
    if (addresses.isEmpty()) {
        QTextStream(stderr) << "usage: bench_enginebaseline [--orderly-exit] <address>...\n";
        return 2;
    }
    std::unique_ptr<QWebEngineProfile> profile;
    if (orderlyExit) {
        if (!EndLoopOnTermination(app))
            return 1;
        profile = std::make_unique<QWebEngineProfile>(QStringLiteral("Baseline"));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    auto tabs = std::make_unique<QTabWidget>();
    tabs->resize(1024, 768);
    const int count = int(addresses.size());
    int pending = count;
    for (const QString &address : std::as_const(addresses)) {
        auto *view = new QWebEngineView(tabs.get());
        if (profile)
            view->setPage(new QWebEnginePage(profile.get(), view));
        StartupTrace::MarkOnce("first page");
        tabs->addTab(view, address);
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
    tabs->show();
    StartupTrace::Mark("shown");
    const int code = app.exec();
    // The pages go before their profile, the profile before the application.
    tabs.reset();
    StartupTrace::Mark("views deleted");
    profile.reset();
    StartupTrace::Mark("profile deleted");
    return code;
}
