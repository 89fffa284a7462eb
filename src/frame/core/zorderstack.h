#pragma once

// The stacking order of the browser windows, most recently activated first.
// Stands in for the platform's MDI Z order: "next window" in activation
// order, "send to back", and the Z-order choice after a close walk it.
// Windows are identified by an opaque key (the frame's address).

#include <QList>

class ZOrderStack final
{
public:
    using Key = const void *;

    void add(Key key); // a new window enters at the bottom until activated
    void remove(Key key);
    void activated(Key key); // to the top
    void sendToBottom(Key key);

    Key top() const { return m_keys.isEmpty() ? nullptr : m_keys.first(); }
    // The window below the top: the one active before the current one.
    Key belowTop() const { return m_keys.size() < 2 ? nullptr : m_keys.at(1); }
    Key bottom() const { return m_keys.isEmpty() ? nullptr : m_keys.last(); }
    // Cycling like the platform's "next child": next activates the window
    // below the top and moves the old top to the bottom; previous activates
    // the bottom window. Returns the window to activate (nullptr: none).
    Key cycleNext();
    Key cyclePrevious();

    const QList<Key> &keys() const { return m_keys; }

private:
    QList<Key> m_keys;
};
