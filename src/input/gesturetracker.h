#pragma once

// The per-view side of mouse gestures: which pointer events a page view hands
// to the gesture recogniser, which it lets through to the page, and what the
// view must do in return. One tracker per page view; window-free, so the view
// only translates its Qt events and carries out the reaction.

#include <QPoint>
#include <QString>

#include <optional>

class CComGesture;

struct GestureReaction
{
    bool passToPage = true;     // the event goes on to the page
    bool grabPointer = false;   // keep the pointer until the right button is released
    bool releasePointer = false;
    // Set: show this in the main window's status bar (empty: clear it).
    std::optional<QString> statusText;
    // Post this command to the main window, 0 for none.
    quint16 command = 0;
    // A plain right click: replay a right press and release to the page, so
    // it opens its context menu. The replayed press is let through.
    bool replayRightClick = false;
};

class CGestureTracker final
{
public:
    // gesture must outlive the tracker (it is the process-wide component).
    explicit CGestureTracker(CComGesture &gesture);

    // enabled: gestures are switched on (the "MainFrame" state bit 0x200 clear).
    GestureReaction RightPress(QPoint screenPoint, bool enabled);
    GestureReaction Move(QPoint screenPoint, bool enabled);
    GestureReaction LeftPress(bool enabled);
    // canReplay: the point lies in a page of this main window.
    GestureReaction RightRelease(bool enabled, bool canReplay);
    // rightButtonHeld: the right button is down while the wheel turns; wheel
    // down (delta < 0) goes to the next window, up to the previous one, even
    // with gestures switched off.
    GestureReaction Wheel(int delta, bool rightButtonHeld, bool enabled);

    // Lets the next right press through to the page. RightRelease does this
    // itself when it asks for a replay; a view that replays the click into
    // another page view calls it on that view's tracker instead.
    void ExpectReplayedRightPress() { m_passNextRightPress = true; }

    bool IsTracking() const { return m_tracking; }
    bool PassesNextRightPress() const { return m_passNextRightPress; }

private:
    CComGesture &m_gesture;
    bool m_tracking = false;
    bool m_passNextRightPress = false;
};
