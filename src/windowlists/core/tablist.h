#pragma once

// The tabs of the tab bar in window order, with the active index. The control
// draws from it; every operation answers which index changed so that the
// control repaints only that tab. A window is an opaque key: the list compares
// it and hands it back, it never calls it.

#include "windowpolicy.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

struct TabItem
{
    static constexpr int CreatingIcon = 7; // icon index while the window is created

    QString text;
    int icon = CreatingIcon; // index in the shared image list, -1 draws none
    int overlay = 0;         // bit 0 page locked, bit 1 automatic reload
    QPointer<QObject> window;
};

class CTabList final
{
public:
    int Count() const { return int(m_tabs.size()); }
    const TabItem &At(int index) const { return m_tabs.at(index); }
    QObject *WindowAt(int index) const;
    int IndexOf(const QObject *window) const; // -1 for none or a null window
    int Active() const { return m_active; }

    // Inserts at the policy position with icon 7 and overlay 0; the first tab
    // of an empty list becomes the active one. Returns the new index.
    int Insert(QObject *window, const QString &title, InsertPosition position);
    // Returns the index the window's tab had, or -1 when it has none. A tab
    // before the active one moves the active index down by one.
    int Remove(const QObject *window);
    // Returns the index of the changed tab, -1 when nothing changed.
    int SetTitle(const QObject *window, const QString &title);
    int Update(const QObject *window, int icon, bool pageLocked, int reloadInterval);
    // Makes the window's tab the active one; false when it has no tab.
    bool Select(const QObject *window, int *previousActive = nullptr);
    // Puts the tab at from directly after the tab at after (-1: at the
    // front) and makes it the active one. Returns its new index, -1 when an
    // index is out of range.
    int Move(int from, int after);

    static int OverlayFor(bool pageLocked, int reloadInterval);

private:
    QList<TabItem> m_tabs;
    int m_active = -1;
};
