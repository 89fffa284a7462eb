#pragma once

// The browser windows in the program's canonical order: one row per window
// with its title, address, site icon and state, and which row is the active
// window. It is the only place that keeps the window order. The window
// manager is its only writer; the page list bar and the tab bar are views of
// it, and next/previous, before/after, the window to activate after a close
// and every operation over all windows read their order from it.
//
// How the program's lists are built (copy this for another list):
// - a window-free QAbstractListModel over the data, with a role per thing a
//   view shows (the view decides how: icons are indices into the shared
//   image list, not pixmaps);
// - a few named writing operations that emit the model's own signals
//   (rows inserted, removed, moved, data changed with the changed roles), so
//   that every view repaints exactly what changed;
// - typed reading functions for code that is not a view;
// - views that only read, and send what the user asks for through one
//   requests object beside the model (declared once for all views), to
//   whoever owns the data, which decides and writes.
//
// A window is an opaque QObject key: the model compares it and hands it back,
// it never calls it. A destroyed window leaves a row without a window until
// its owner removes the row.

#include "windowpolicy.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

struct WindowListItem
{
    static constexpr int CreatingIcon = 7; // icon index while the window is created
    // State bits; also the overlay image (1 locked, 2 reload, 3 both).
    static constexpr int PageLocked = 0x1;
    static constexpr int AutoReload = 0x2;

    QPointer<QObject> window;
    QString title;
    QString address;
    int icon = CreatingIcon; // index in the shared image list, -1 draws none
    int state = 0;
};

// What the user asks of the windows through any view of the window list
// (the page list, the tab bar). The views emit these signals; the model's
// writer connects to them once and decides.
class CWindowListRequests final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // Activate the window (restore it when minimised).
    void activateRequested(QObject *window);
    // A click that a mouse-action slot decides (the view names the slot; see
    // MouseActionSlot): when the slot holds "閉じる" close the window without
    // activating it, otherwise activate it, then run the slot's command.
    void mouseActionRequested(int slot, QObject *window);
    // Move the window at fromIndex after the one at afterIndex (-1: to the
    // front), when the move is allowed.
    void moveRequested(int fromIndex, int afterIndex);
    // A context-menu command for the dispatcher; window is the item's
    // window, null when the menu was opened beside the items.
    void contextMenuCommand(int command, QObject *window);
};

class CWindowListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int {
        WindowRole = Qt::UserRole + 1, // QObject *
        TitleRole,                     // QString, as given (DisplayRole: as shown)
        AddressRole,                   // QString
        IconRole,                      // int, index in the shared image list
        StateRole,                     // int, WindowListItem state bits
        ActiveRole,                    // bool
    };
    // Rows show one line: a title of megabytes would only cost time in every
    // paint, so the shown text is cut well beyond any width.
    static constexpr int MaxShownTitle = 1024;

    explicit CWindowListModel(QObject *parent = nullptr);
    ~CWindowListModel() override;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Writing. Each returns the row it changed, -1 when nothing changed (a
    // window without a row, a value that is already so).
    //
    // Inserts at the policy position with the creating icon and no state;
    // the first row of an empty list becomes the active one. A null window
    // or one already listed is refused.
    int Insert(QObject *window, const QString &title, InsertPosition position);
    // A row before the active one moves the active row up by one; the active
    // row removed leaves its place active (the row now there) until the
    // writer makes another window active, or none at the end.
    int Remove(const QObject *window);
    int SetTitle(const QObject *window, const QString &title);
    int SetAddress(const QObject *window, const QString &address);
    int SetIcon(const QObject *window, int icon, bool pageLocked, int reloadInterval);
    int SetActive(const QObject *window);
    // Puts the row at from directly after the row at after (-1: at the
    // front) and makes it the active one. Returns its new row, -1 when an
    // index is out of range; after == from leaves the order as it is.
    int Move(int from, int after);

    // Reading
    int Count() const { return int(m_items.size()); }
    const WindowListItem &At(int row) const { return m_items.at(row); }
    QObject *WindowAt(int row) const; // null out of range
    int IndexOf(const QObject *window) const; // -1 for none or a null window
    int ActiveIndex() const { return m_active; }
    QObject *ActiveWindow() const { return WindowAt(m_active); }
    QList<QObject *> Windows() const; // first to last, destroyed ones left out

    // The order queries, from the active row (null for none).
    QObject *NextWindow(bool wrap) const;
    QObject *PreviousWindow(bool wrap) const;
    QObject *FirstOtherWindow() const;
    QObject *LastOtherWindow() const;
    bool HasWindowsBefore() const;
    bool HasWindowsAfter() const;

    static int StateFor(bool pageLocked, int reloadInterval);

    // Where the views send what the user asks (asking changes no data).
    CWindowListRequests *Requests() const { return &m_requests; }

Q_SIGNALS:
    // The active row changed: previous is where the active row was (after
    // the change; -1 when it is gone), current the active row now (-1: none).
    // ActiveRole of both rows has changed with it.
    void activeChanged(int previous, int current);

private:
    void ChangeActive(int row);
    void RowChanged(int row, const QList<int> &roles);

    QList<WindowListItem> m_items;
    int m_active = -1;
    mutable CWindowListRequests m_requests;
};
