/*
 * Translates the mouse events of a view into reactions that say what the caller should do, while
 * the gesture object does the recognising. RightPress begins tracking, Move and LeftPress feed the
 * gesture while it lasts, and RightRelease or Wheel ends it.
 */
#include "gesturetracker.h"

#include "commandids.h"
#include "comgesture.h"

CGestureTracker::CGestureTracker(CComGesture &gesture)
    : m_gesture(gesture)
{
}

GestureReaction CGestureTracker::RightPress(QPoint screenPoint, bool enabled)
{
    GestureReaction reaction;
    if (!enabled)
        return reaction;
    // Lets one press through without starting a gesture, then clears the flag so that the next one
    // is tracked. While gestures are disabled the flag stays set.
    if (m_passNextRightPress) {
        m_passNextRightPress = false;
        return reaction;
    }
    m_tracking = true;
    m_gesture.Start(screenPoint);
    reaction.passToPage = false;
    reaction.grabPointer = true;
    return reaction;
}

GestureReaction CGestureTracker::Move(QPoint screenPoint, bool enabled)
{
    GestureReaction reaction;
    if (!enabled || !m_tracking)
        return reaction;
    reaction.passToPage = false;
    if (m_gesture.Move(screenPoint))
        reaction.statusText = m_gesture.StatusText();
    return reaction;
}

GestureReaction CGestureTracker::LeftPress(bool enabled)
{
    GestureReaction reaction;
    if (!enabled || !m_tracking)
        return reaction;
    reaction.passToPage = false;
    // Tracking goes on after a cancel, so moves are still kept from the page until the button is
    // released.
    if (m_gesture.Cancel())
        reaction.statusText = QString();
    return reaction;
}

GestureReaction CGestureTracker::RightRelease(bool enabled, bool canReplay)
{
    GestureReaction reaction;
    if (!enabled || !m_tracking)
        return reaction;
    m_tracking = false;
    reaction.passToPage = false;
    reaction.releasePointer = true;
    reaction.statusText = QString();
    const CComGesture::EndResult end = m_gesture.End();
    reaction.command = end.command;
    // Nothing was drawn, so the click withheld at the press is handed back.
    if (end.plainClick && canReplay) {
        reaction.replayRightClick = true;
        ExpectReplayedRightPress();
    }
    return reaction;
}

GestureReaction CGestureTracker::Wheel(int delta, bool rightButtonHeld, bool enabled)
{
    GestureReaction reaction;
    if (m_tracking && enabled) {
        if (m_gesture.Cancel())
            reaction.statusText = QString();
        // Ends tracking even when no letter was drawn, so the later right release yields neither a
        // command nor a replay.
        m_tracking = false;
        reaction.releasePointer = true;
    }
    // Independent of enabled and tracking: window switching works with gestures turned off.
    if (rightButtonHeld) {
        reaction.passToPage = false;
        if (delta < 0)
            reaction.command = Cmd::NextWindow;
        else if (delta > 0)
            reaction.command = Cmd::PreviousWindow;
    }
    return reaction;
}
