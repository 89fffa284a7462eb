#pragma once

// The window maximum: every refused open request shows the status text, the
// message box only once until an open request passes again.

class WindowMaximumGuard final
{
public:
    enum class Verdict { Allowed, RefusedWithMessage, RefusedSilently };

    // limitOn: "Option"/"Window" bit 0x2; count: open windows; maximum:
    // "Option"/"WindowMax". An allowed request clears the warning.
    Verdict check(bool limitOn, int count, int maximum);
    bool warningShown() const { return m_warningShown; }

private:
    bool m_warningShown = false;
};
