#pragma once

// The page list bar's list: one row per browser window (site icon with its
// lock and reload overlay, and the title), in the program's window order. A
// view of the window list model, drawn by its delegate; the row of the
// active window is the selected one. What the user does goes to the model's
// requests, so the window manager (the model's writer) decides, and both
// window lists follow the model.

#include "windowpolicy.h"

#include <QBasicTimer>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>

class CComImageList;
class CPageListDelegate;
class CWindowListModel;
class CWindowListRequests;
class QMenu;

class CPageListCtrl final : public QListView
{
    Q_OBJECT

public:
    static constexpr int ControlId = 124;

    explicit CPageListCtrl(QWidget *parent = nullptr);
    ~CPageListCtrl() override;

    // The rows to show (not owned).
    void SetWindowList(CWindowListModel *windows);
    CWindowListModel *WindowList() const { return m_windows; }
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

    // The window of a row (null out of range) and the row shown selected
    // (-1: none); the selected row follows the model's active row.
    QObject *WindowAt(int row) const;
    int SelectedRow() const;
    // The icon a row is drawn with (site icon and overlay).
    QIcon RowIcon(int row) const;

    // What the user asks goes to the model's requests: activate, the
    // mouse-action slots MouseActionPageListIconClick (left press on the
    // icon) and MouseActionPageListDoubleClick, a drag's moves and the
    // context menu's commands (with the row's window, null beside the rows).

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
    CWindowListRequests *Requests() const;
    int ActiveRow() const;
    // The selection shows the active row, whatever moved the view's cursor.
    void ShowActiveRow();
    bool IsOnIcon(int row, const QPoint &pos) const;
    void EndDragging();

    QPointer<CWindowListModel> m_windows;
    CPageListDelegate *m_delegate;
    std::function<bool(QKeyEvent *)> m_keyHandler;
    std::function<CommandState(int)> m_commandState;
    bool m_leaveTracking = false;
    int m_dragged = -1;
    QPointer<QMenu> m_menu;
    QList<QPersistentModelIndex> m_changedRows; // drawn again together
    QBasicTimer m_changedRowsTimer;
};
