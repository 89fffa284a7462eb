#include "engineenvironment.h"

#include <QByteArray>
#include <QList>
#include <QThread>

#include <algorithm>

#include <unistd.h>

namespace {

void addChromiumFlag(QByteArray &flags, const QByteArray &flag)
{
    const QList<QByteArray> present = flags.split(' ');
    if (present.contains(flag))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    flags += flag;
}

} // namespace

void EngineEnvironment::prepare()
{
    // Nothing to switch off for calling home: Qt WebEngine is built without
    // the Google services (no safe browsing, no component updater, no metrics
    // upload, no sign-in), so the stock flags are enough.
    if (geteuid() != 0)
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    addChromiumFlag(flags, QByteArrayLiteral("--no-sandbox"));
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

int EngineEnvironment::rendererProcessLimit(int cores)
{
    return std::clamp(cores / 2, 4, 8);
}

QByteArray EngineEnvironment::withSharedRendererProcesses(const QByteArray &flags, int limit)
{
    const QList<QByteArray> present = flags.split(' ');
    for (const QByteArray &flag : present) {
        if (flag == "--single-process" || flag == "--process-per-site" || flag.startsWith("--renderer-process-limit="))
            return flags;
    }
    QByteArray result = flags;
    // The engine's default isolation lets a limited process take pages of
    // other sites; strict isolation keeps every site to its own processes.
    addChromiumFlag(result, "--site-per-process");
    addChromiumFlag(result, "--renderer-process-limit=" + QByteArray::number(limit));
    return result;
}

void EngineEnvironment::shareRendererProcesses()
{
    // Without a limit the engine starts a process for every window, even for
    // twenty windows of one site: hundreds of megabytes, and the start of
    // each process is work on the program's main thread.
    const int limit = rendererProcessLimit(QThread::idealThreadCount());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", withSharedRendererProcesses(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), limit));
}
