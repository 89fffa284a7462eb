#pragma once

// The page list bar's list: one row per browser window (site icon with its
// lock and reload overlay, and the title), in the program's canonical window
// order. Before/after, next/previous, the window to activate after a close
// and every operation over all windows follow this list. The window manager
// keeps it in step with the windows through the *WindowItem operations; what
// the user does comes back as signals, so the window manager decides (and
// both window lists change together).

#include "windowpolicy.h"

#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeWidget>

#include <functional>

class CComImageList;
class CWebFrame;
class QMenu;

class CPageListCtrl final : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int ControlId = 124;
    static constexpr int CreatingIcon = 7; // the icon of a window being created

    // What ForEachWindow does on every window.
    enum WindowOperation : int {
        StopLoading = 0,
        ReloadAndRestartTimer = 1,
        ReloadCompletely = 2,
        CancelAutomaticReload = 3,
        ApplySecurity = 4,
        RefreshSiteIcon = 5,
    };

    explicit CPageListCtrl(QWidget *parent = nullptr);
    ~CPageListCtrl() override;

    // The images come from this list (not owned; null: no icons).
    void SetImageList(const CComImageList *images);
    // The main window's key path: asked first for every key; true = handled.
    void SetKeyHandler(std::function<bool(QKeyEvent *)> handler);
    struct CommandState
    {
        bool enabled = true;
        bool checked = false;
    };
    // The ordinary state update of a context-menu command (enabled, checked).
    void SetCommandStateProvider(std::function<CommandState(int command)> provider);

    // Window-list operations, each with a same-named one on the tab bar.
    int InsertWindowItem(CWebFrame *window, const QString &title, InsertPosition position);
    void RemoveWindowItem(CWebFrame *window);
    void SetItemTitle(CWebFrame *window, const QString &title);
    void UpdateWindowItem(CWebFrame *window, int iconIndex, bool pageLocked, int reloadInterval);
    void SelectWindowItem(CWebFrame *window);
    void MoveWindowItem(int fromIndex, int afterIndex);

    // Order queries (indices count the windows from 0; null / -1 for none).
    int Count() const { return topLevelItemCount(); }
    CWebFrame *ItemAt(int index) const;
    int IndexOf(const CWebFrame *window) const;
    CWebFrame *SelectedWindow() const;
    int SelectedIndex() const;
    CWebFrame *NextWindow(bool wrap) const;
    CWebFrame *PreviousWindow(bool wrap) const;
    CWebFrame *FirstOtherWindow() const;
    CWebFrame *LastOtherWindow() const;
    bool HasWindowsBefore() const;
    bool HasWindowsAfter() const;
    QList<CWebFrame *> Windows() const; // first to last
    // The item's stored icon index and overlay (for tests and the tab bar's twin).
    int IconIndexAt(int index) const;
    int OverlayAt(int index) const;

    // Runs one operation on every window from first to last. False for an
    // operation the windows cannot do yet (nothing is done then).
    bool ForEachWindow(WindowOperation operation, int value1 = 0, int value2 = 0);
    // Close requests, in list order; each window may refuse (page lock).
    void CloseAllWindows(CWebFrame *lastWindow, bool unlock);
    void CloseOtherWindows();
    void CloseWindowsBefore();
    void CloseWindowsAfter();
    // Every window's title made safe as a file name, and its address.
    void CollectTitlesAndUrls(QStringList &titles, QStringList &addresses) const;

Q_SIGNALS:
    // Activate the window (restore it when minimised).
    void activateRequested(CWebFrame *window);
    // A mouse-action slot's click: MouseActionPageListIconClick (left press
    // on the icon; when the slot holds "閉じる" close the window without
    // activating it, otherwise activate it and run the command) or
    // MouseActionPageListDoubleClick (run the slot's command when set).
    void mouseActionRequested(int slot, CWebFrame *window);
    // A dragged item asks to move: move both window lists when allowed.
    void moveRequested(int fromIndex, int afterIndex);
    // A context-menu command for the dispatcher (acts on the active window).
    void contextMenuCommand(int command);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QTreeWidgetItem *ItemOf(const CWebFrame *window) const;
    static CWebFrame *WindowOf(const QTreeWidgetItem *item);
    void ApplyIcon(QTreeWidgetItem *item);
    bool IsOnIcon(const QTreeWidgetItem *item, const QPoint &pos) const;
    void CloseWindows(const QList<CWebFrame *> &windows, bool unlock);
    void EndDragging();

    const CComImageList *m_images = nullptr;
    std::function<bool(QKeyEvent *)> m_keyHandler;
    std::function<CommandState(int)> m_commandState;
    bool m_leaveTracking = false;
    int m_dragged = -1;
    QPointer<QMenu> m_menu;
    QList<QPersistentModelIndex> m_changedRows; // drawn again together
    QBasicTimer m_changedRowsTimer;
};
