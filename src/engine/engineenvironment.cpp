#include "engineenvironment.h"

#include <QByteArray>
#include <QList>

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
