#include "startuptrace.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QSet>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// The process's start (field 22 of /proc/self/stat, in clock ticks since
// boot), read once: the marks are measured from it, as the start-up
// comparison measures from outside.
double ProcessStartSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name (field 2) may hold spaces: count after its ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
}

double BootSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Trace
{
    bool on = !qEnvironmentVariableIsEmpty("BRAMBLEWAY_TRACE_STARTUP");
    double start = on ? ProcessStartSeconds() : 0;
    QMutex lock;
    QSet<QByteArray> marked;
};

Trace &TheTrace()
{
    static Trace trace;
    return trace;
}

// Time the calling thread ran: beside the elapsed time it tells a step that
// computes from one that waits.
double ThreadCpuSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

void Write(const Trace &trace, const char *step)
{
    std::fprintf(stderr, "startup %.1f %s (thread cpu %.1f)\n", (BootSeconds() - trace.start) * 1000.0, step,
                 ThreadCpuSeconds() * 1000.0);
}

} // namespace

namespace StartupTrace {

bool IsOn()
{
    return TheTrace().on;
}

void Mark(const char *step)
{
    Trace &trace = TheTrace();
    if (trace.on)
        Write(trace, step);
}

void MarkOnce(const char *step)
{
    Trace &trace = TheTrace();
    if (!trace.on)
        return;
    const QMutexLocker locker(&trace.lock);
    if (trace.marked.contains(step))
        return;
    trace.marked.insert(step);
    Write(trace, step);
}

} // namespace StartupTrace
