#include "enginecookierefusals.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

// Atomic because Report may read it on another thread while Instance stores it.
std::atomic<CEngineCookieRefusals *> s_instance{nullptr};

} // namespace

CEngineCookieRefusals *CEngineCookieRefusals::Instance()
{
    CEngineCookieRefusals *instance = s_instance.load();
    if (instance)
        return instance;
    Q_ASSERT(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread());
    // Never deleted: the IO thread may report until the engine is gone.
    instance = new CEngineCookieRefusals;
    s_instance.store(instance);
    return instance;
}

void CEngineCookieRefusals::Report(const QUrl &firstPartyUrl, const QUrl &origin)
{
    CEngineCookieRefusals *instance = s_instance.load();
    if (!instance)
        return;
    QMetaObject::invokeMethod(
            instance, [instance, firstPartyUrl, origin] { Q_EMIT instance->refused(firstPartyUrl, origin); },
            Qt::QueuedConnection);
}
