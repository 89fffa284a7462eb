/*
 * Builds a main window with its settings and key objects for a test, and takes it down again. The
 * settings and key objects are published through g_pComSystem and g_pComCmd before the window is
 * made. The destructor goes the other way: window first, then each global is cleared before its
 * object is deleted. The page helpers run the event loop until a window reports the wanted address
 * and is idle.
 */
#include "mainframefixture.h"

#include "enginewait.h"
#include "profile.h"
#include "testprofile.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QFile>
#include <QMessageBox>
#include <QTest>

MainFrameFixture::MainFrameFixture()
{
    RemoveIniFile(ProfilePaths::settingsFile());
    m_system = std::make_unique<CComSystem>(ProfilePaths::settingsFile());
    m_system->Load();
    g_pComSystem = m_system.get();
    m_keys = std::make_unique<CComCmd>(ProfilePaths::settingsFile());
    m_keys->Load();
    g_pComCmd = m_keys.get();
    m_frame = std::make_unique<CMainFrame>();
    // On failure the window is not shown and isValid() stays false, so a test must check it first.
    if (!m_frame->Create())
        return;
    m_frame->resize(900, 700);
    m_frame->show();
    m_frame->activateWindow();
    m_valid = QTest::qWaitForWindowActive(m_frame.get());
}

MainFrameFixture::~MainFrameFixture()
{
    if (m_frame) {
        for (QWidget *dialog : m_frame->findChildren<QDialog *>())
            dialog->close();
        if (m_frame->windowManager())
            m_frame->windowManager()->CloseAllForExit();
    }
    m_frame.reset();
    g_pComCmd = nullptr;
    m_keys.reset();
    g_pComSystem = nullptr;
    m_system.reset();
}

bool MainFrameFixture::waitForPage(CWebFrame *frame, const QString &address)
{
    // Events run during the wait and may delete the window; the guard then turns null and the wait
    // ends false after 20 seconds.
    QPointer<CWebFrame> guard = frame;
    return EngineWait::waitUntil(
        [&] { return guard && guard->GetLocationUrl() == address && !guard->IsBusy() && guard->GetProgressIcon() == 0; },
        20000);
}

bool MainFrameFixture::navigateAndWait(CWebFrame *frame, const QString &address)
{
    frame->Navigate(address);
    return waitForPage(frame, address);
}

CWebFrame *MainFrameFixture::openAndWait(const QString &address)
{
    CWebFrame *window = m_frame->OpenPage(address);
    if (!window || !waitForPage(window, address))
        return nullptr;
    return window;
}
