#pragma once

// A main window made as the program makes it, over the test's profile, with
// its own CComSystem and CComCmd (default keys), shown and active; and the
// page helpers of the command tests.

#include "comcmd.h"
#include "comsystem.h"
#include "mainframe.h"

#include <QString>

#include <memory>

class CWebFrame;

class MainFrameFixture final
{
public:
    // Removes the settings file first: every test starts from the defaults.
    MainFrameFixture();
    ~MainFrameFixture();

    bool isValid() const { return m_valid; }
    CMainFrame *frame() const { return m_frame.get(); }
    CComSystem *system() const { return m_system.get(); }
    CComCmd *keys() const { return m_keys.get(); }

    // A new window showing address, once its document has completed
    // (nullptr when it did not open or complete in time).
    CWebFrame *openAndWait(const QString &address);
    // Navigates frame and waits for the document to complete.
    static bool navigateAndWait(CWebFrame *frame, const QString &address);
    static bool waitForPage(CWebFrame *frame, const QString &address);

private:
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<CComCmd> m_keys;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_valid = false;
};
