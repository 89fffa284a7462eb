#pragma once

// A main window made as the program makes it, for the benchmarks of the key
// and menu paths: its own CComSystem and CComCmd (default keys) over a
// temporary profile, created, shown and active. HOME and the XDG folders
// point into the same temporary folder, so the engine writes nothing of the
// user's either.

#include "comcmd.h"
#include "comsystem.h"
#include "mainframe.h"

#include <QTemporaryDir>

#include <memory>

class BenchFrame final
{
public:
    // Before the QApplication: the engine's switches (--no-sandbox as root),
    // the offscreen platform unless one is set, the temporary HOME.
    static void prepare();

    BenchFrame();
    ~BenchFrame(); // closes every window, then releases the engine profile

    bool isValid() const { return m_valid; }
    CMainFrame *frame() const { return m_frame.get(); }
    CComCmd *keys() const { return m_keys.get(); }

    // Opens count blank windows and waits until each has loaded (false on
    // timeout): the window list and menu 129 then look as a user sees them.
    bool openBlankWindows(int count);

private:
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<CComCmd> m_keys;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_valid = false;
};
