/*
 * Builds a real main window over a throwaway profile and takes it down again. prepare() has to run
 * before the QApplication, since the platform choice and folder variables it sets are read from
 * then on; the constructor then puts its install and user folders under the same temporary home.
 * The settings and key objects are also published through global pointers, so a second instance
 * alive at the same time would overwrite the first one's.
 */
#include "benchframe.h"

#include "engineenvironment.h"
#include "engineprofile.h"
#include "profile.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

namespace {

// Made before the QApplication and kept to the end of the process: HOME
// points here for the engine's whole life.
QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

// The offscreen platform warns at every popup that it cannot raise it.
void quietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

void BenchFrame::prepare()
{
    qInstallMessageHandler(quietPlatform);
    EngineEnvironment::prepare();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    if (home().isValid()) {
        const QByteArray path = QFile::encodeName(home().path());
        qputenv("HOME", path);
        qputenv("XDG_CONFIG_HOME", path + "/config");
        qputenv("XDG_DATA_HOME", path + "/data");
        qputenv("XDG_CACHE_HOME", path + "/cache");
        qputenv("XDG_RUNTIME_DIR", path); // QTemporaryDir makes it 0700, as required
    }
}

BenchFrame::BenchFrame()
{
    const QString install = home().path() + QStringLiteral("/install/");
    // Leaving early keeps m_valid false and the later pointers null, which the destructor allows
    // for.
    if (!home().isValid() || !QDir().mkpath(install)
        || !ProfilePaths::SetInitPathFor(install, home().path() + QStringLiteral("/user/")))
        return;
    m_system = std::make_unique<CComSystem>(ProfilePaths::settingsFile());
    m_system->Load();
    g_pComSystem = m_system.get();
    m_keys = std::make_unique<CComCmd>(ProfilePaths::settingsFile());
    m_keys->Load(); // nothing stored: the default keys
    g_pComCmd = m_keys.get();
    m_frame = std::make_unique<CMainFrame>();
    if (!m_frame->Create())
        return;
    m_frame->resize(1024, 768);
    m_frame->show();
    m_frame->activateWindow();
    // Activation arrives through the event loop, so this spins it until the window is active or
    // the wait times out.
    m_valid = QTest::qWaitForWindowActive(m_frame.get());
}

BenchFrame::~BenchFrame()
{
    if (m_frame && m_frame->windowManager())
        m_frame->windowManager()->CloseAllForExit();
    // The window goes while both globals still point to live objects; each global is then cleared
    // before its object is freed, so neither dangles.
    m_frame.reset();
    g_pComCmd = nullptr;
    m_keys.reset();
    g_pComSystem = nullptr;
    m_system.reset();
    CEngineProfile::Release();
    // A profile released while a page was still alive goes with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool BenchFrame::openBlankWindows(int count)
{
    const QString blank = QStringLiteral("about:blank");
    // QPointer turns null if a window is destroyed while the wait below runs events, and the check
    // then fails instead of touching freed memory.
    QList<QPointer<CWebFrame>> windows;
    for (int i = 0; i < count; ++i) {
        CWebFrame *window = m_frame->OpenPage(blank);
        if (!window)
            return false;
        windows.append(window);
    }
    // The 60 seconds cover all windows together, not each one.
    return QTest::qWaitFor(
        [&] {
            for (const QPointer<CWebFrame> &window : std::as_const(windows)) {
                if (!window || window->GetLocationUrl() != blank || window->IsBusy())
                    return false;
            }
            return true;
        },
        60000);
}
