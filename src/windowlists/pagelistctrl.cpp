/*
 * Shows the browser windows of the model as list rows and turns keys, clicks, drags and menu
 * choices into signals on the model's requests object. Nothing here activates, moves or closes a
 * window itself: the answer comes back as a change of the model, and ShowActiveRow then puts the
 * selection on the active row. A drag lives in m_dragged from the left press to the release, and
 * is adjusted when rows are removed meanwhile. Changes of single rows are collected in
 * m_changedRows and passed to the view by a timer.
 */
#include "pagelistctrl.h"

#include "comcmd.h"
#include "comimagelist.h"
#include "commandids.h"
#include "pagelistdelegate.h"
#include "stringtable.h"
#include "windowlistmodel.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QToolTip>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct MenuEntry
{
    int stringId; // 0: separator
    int command;
};

// Rows change at every step of every page's loading (icon, title): changes
// arriving within this time are drawn together.
constexpr int ChangedRowsDelayMs = 40;

// The order here is the order on screen. The menu opened beside the rows takes its one entry from
// here by position (index 1), so an entry put before that one changes that menu too.
constexpr MenuEntry ItemMenu[] = {
    {34007, Cmd::Close},         {34008, Cmd::CloseAll},        {34009, Cmd::CloseOthers},
    {34010, Cmd::CloseBefore},   {34011, Cmd::CloseAfter},      {0, 0},
    {34012, Cmd::SendToBack},    {0, 0},                        {34013, Cmd::SaveAs},
    {34014, Cmd::AddFavorite},   {0, 0},                        {34015, Cmd::CopyTitle},
    {34016, Cmd::CopyUrl},       {34017, Cmd::CopyTitleAndUrl}, {0, 0},
    {34019, Cmd::PageLock},      {34020, Cmd::AutoRefresh},
};

} // namespace

CPageListCtrl::CPageListCtrl(QWidget *parent) : QListView(parent), m_delegate(new CPageListDelegate(this))
{
    setObjectName(u"PageList"_s);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(CComImageList::ImageSize, CComImageList::ImageSize));
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(m_delegate);
    // Moves must arrive without a button held as well: mouseMoveEvent ends a drag when it sees the
    // left button up.
    setMouseTracking(true);
    setDragEnabled(false);
}

CPageListCtrl::~CPageListCtrl() = default;

void CPageListCtrl::SetWindowList(CWindowListModel *windows)
{
    if (m_windows)
        disconnect(m_windows, nullptr, this, nullptr);
    m_windows = windows;
    // Qt calls slots in the order they were connected. setModel connects the view's own slots, so
    // it has to come before the connections below.
    setModel(windows);
    if (!windows)
        return;
    // After the view's own handling of each change, which may have moved
    // its cursor.
    connect(windows, &CWindowListModel::activeChanged, this, &CPageListCtrl::ShowActiveRow);
    connect(windows, &QAbstractItemModel::rowsInserted, this, &CPageListCtrl::ShowActiveRow);
    connect(windows, &QAbstractItemModel::rowsMoved, this, &CPageListCtrl::ShowActiveRow);
    // Keeps m_dragged on the same window. With rows 2 to 3 removed, a dragged row 5 becomes 5 - 2
    // = 3; a dragged row 2 or 3 is itself gone and the drag ends.
    connect(windows, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        if (m_dragged >= first && m_dragged <= last)
            EndDragging();
        else if (m_dragged > last)
            m_dragged -= last - first + 1;
        ShowActiveRow();
    });
    ShowActiveRow();
}

void CPageListCtrl::SetImageList(const CComImageList *images)
{
    m_delegate->SetImageList(images);
    viewport()->update();
}

void CPageListCtrl::SetKeyHandler(std::function<bool(QKeyEvent *)> handler)
{
    m_keyHandler = std::move(handler);
}

void CPageListCtrl::SetCommandStateProvider(std::function<CommandState(int)> provider)
{
    m_commandState = std::move(provider);
}

QObject *CPageListCtrl::WindowAt(int row) const
{
    return m_windows ? m_windows->WindowAt(row) : nullptr;
}

int CPageListCtrl::SelectedRow() const
{
    // A view has no selection model until it is given a model, so this can be asked before
    // SetWindowList.
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return selected.size() == 1 ? selected.first().row() : -1;
}

QIcon CPageListCtrl::RowIcon(int row) const
{
    return m_windows ? m_delegate->RowIcon(m_windows->index(row)) : QIcon();
}

CWindowListRequests *CPageListCtrl::Requests() const
{
    return m_windows ? m_windows->Requests() : nullptr;
}

int CPageListCtrl::ActiveRow() const
{
    return m_windows ? m_windows->ActiveIndex() : -1;
}

void CPageListCtrl::ShowActiveRow()
{
    // Safe to call after any change: it touches the selection only when that differs from the
    // active row, so repeated calls cause no further selection signals. Without a valid active
    // row, both the selection and the current index are cleared.
    if (!m_windows || !selectionModel())
        return;
    const QModelIndex active = m_windows->index(m_windows->ActiveIndex());
    if (!active.isValid()) {
        selectionModel()->clear();
        return;
    }
    if (currentIndex() != active || !selectionModel()->isSelected(active))
        selectionModel()->setCurrentIndex(active, QItemSelectionModel::ClearAndSelect);
}

// --- Input ------------------------------------------------------------------------

void CPageListCtrl::keyPressEvent(QKeyEvent *event)
{
    // The handler goes first, so a key it takes reaches neither the arrow handling nor the view.
    if (m_keyHandler && m_keyHandler(event))
        return;
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        // Plain arrows ask for the neighbour of the active row and leave the selection to the
        // model's answer. At active row 0, Up gives target -1, which has no window: the key is
        // used up and nothing happens. Without an active row (-1), Down would reach row 0, which
        // the test of active prevents.
        const int active = ActiveRow();
        const int target = event->key() == Qt::Key_Up ? active - 1 : active + 1;
        if (QObject *window = active >= 0 ? WindowAt(target) : nullptr) {
            Q_EMIT Requests()->activateRequested(window);
            // Asked for after the request, so that the next arrow key comes here even if
            // activating the window moved the focus.
            setFocus(Qt::OtherFocusReason);
        }
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
    // Other keys may move the view's cursor; the selection stays the active row.
    ShowActiveRow();
}

bool CPageListCtrl::IsOnIcon(int row, const QPoint &pos) const
{
    // Only x is compared, since the callers found the row from the same position. With a margin of
    // 3 and an icon 16 wide, the first 3 + 16 + 3 = 22 pixels of the row count as the icon. A
    // valid row is required.
    const QRect rect = visualRect(model()->index(row, 0));
    // The icon stands at the start of the row, after the item's margin.
    const int margin = CPageListDelegate::Margin(style(), this);
    return pos.x() >= rect.left() && pos.x() < rect.left() + margin + iconSize().width() + margin;
}

void CPageListCtrl::mousePressEvent(QMouseEvent *event)
{
    // The selection follows the active window only: no button selects on
    // its own (the context menu activates the item it was opened on).
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const int row = indexAt(pos).row();
    // The requests below can lead to the window being destroyed before they return; the QPointer
    // then reads null.
    const QPointer<QObject> window = WindowAt(row);
    if (!window) {
        event->accept();
        return;
    }
    // Read before the request, which may change the active row.
    const bool wasActive = row == ActiveRow();
    if (IsOnIcon(row, pos)) {
        // The window manager closes the window for "閉じる", else it
        // activates the window and runs the command.
        Q_EMIT Requests()->mouseActionRequested(MouseActionPageListIconClick, window);
    } else {
        Q_EMIT Requests()->activateRequested(window);
    }
    // A drag starts only if the same window is still at this row after the request; otherwise a
    // later move would carry another window.
    if (window && WindowAt(row) == window) // still there
        m_dragged = row;
    // Only a click on the row that was already active takes the focus to the list; a click that
    // switches windows leaves the focus alone.
    if (wasActive)
        setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CPageListCtrl::mouseMoveEvent(QMouseEvent *event)
{
    m_leaveTracking = true;
    // A move without the left button ends a drag whose release did not arrive here.
    if (m_dragged < 0 || !(event->buttons() & Qt::LeftButton)) {
        if (m_dragged >= 0)
            EndDragging();
        event->accept();
        return;
    }
    const int hovered = indexAt(event->position().toPoint()).row();
    // Beside the rows the drag pauses but is not dropped: it goes on once the mouse is over a row
    // again.
    if (hovered < 0) {
        event->accept();
        return;
    }
    // A result of -2 asks for no move; other values go to the window manager as the place to move
    // to.
    const int after = DragMoveAfter(m_dragged, hovered);
    if (after != -2) {
        const QPointer<QObject> dragged = WindowAt(m_dragged);
        Q_EMIT Requests()->moveRequested(m_dragged, after);
        // The window manager may refuse; the row is only followed when it moved.
        if (dragged && WindowAt(hovered) == dragged)
            m_dragged = hovered;
    }
    event->accept();
}

void CPageListCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        EndDragging();
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void CPageListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QListView::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const int row = indexAt(pos).row();
    // Qt delivers a press before the double click, so an icon has already sent its action once;
    // here it only activates. The row is looked up again because that first press may have closed
    // the window.
    if (QObject *window = WindowAt(row)) {
        if (IsOnIcon(row, pos))
            Q_EMIT Requests()->activateRequested(window);
        else
            Q_EMIT Requests()->mouseActionRequested(MouseActionPageListDoubleClick, window);
    }
    event->accept(); // no editing
}

void CPageListCtrl::leaveEvent(QEvent *event)
{
    m_leaveTracking = false;
    QToolTip::hideText(); // a tooltip left standing goes with the mouse
    EndDragging();
    QListView::leaveEvent(event);
}

void CPageListCtrl::EndDragging()
{
    m_dragged = -1;
}

void CPageListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_windows || m_windows->Count() == 0)
        return;
    // A menu opened from the keyboard has no mouse position to go by, so it belongs to the active
    // row.
    const int row = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()).row() : ActiveRow();
    QObject *window = WindowAt(row);
    if (window) {
        Q_EMIT Requests()->activateRequested(window);
        setFocus(Qt::PopupFocusReason);
    }
    // popup() does not wait for the menu to close, so an earlier one may still be open.
    if (m_menu)
        m_menu->close();
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu can outlive the window. A window destroyed while it is open makes the command go
    // out with null.
    const QPointer<QObject> target = window;
    const auto addEntry = [this, menu, target](const MenuEntry &entry) {
        if (entry.stringId == 0) {
            menu->addSeparator();
            return;
        }
        QAction *action = menu->addAction(LoadString(entry.stringId));
        const int command = entry.command;
        if (m_commandState) {
            const CommandState state = m_commandState(command);
            action->setEnabled(state.enabled);
            // Only a checked entry is made checkable, so the others show no empty check box.
            if (state.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
        connect(action, &QAction::triggered, this, [this, command, target] {
            if (CWindowListRequests *requests = Requests())
                Q_EMIT requests->contextMenuCommand(command, target.data());
        });
    };
    if (window) {
        for (const MenuEntry &entry : ItemMenu)
            addEntry(entry);
    } else {
        addEntry(ItemMenu[1]);
    }
    connect(menu, &QMenu::aboutToHide, viewport(), qOverload<>(&QWidget::update));
    m_menu = menu;
    menu->popup(event->globalPos());
    event->accept();
}

// --- Drawing ----------------------------------------------------------------------

void CPageListCtrl::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // The selection draws the active row; nothing else to draw for it.
    if (roles == QList<int>{CWindowListModel::ActiveRole})
        return;
    // Only a single row of a visible list is delayed; ranges and changes to a hidden list go
    // straight to the view.
    if (topLeft != bottomRight || !isVisible()) {
        QListView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // A persistent index follows its row when others are inserted or moved during the delay, and
    // turns invalid when the row is removed.
    const QPersistentModelIndex row(topLeft);
    if (!m_changedRows.contains(row))
        m_changedRows.append(row);
    // A running timer is not restarted, so steady changes cannot put the drawing off: changes at
    // 0, 15 and 30 ms are drawn together at about 40 ms.
    if (!m_changedRowsTimer.isActive())
        m_changedRowsTimer.start(ChangedRowsDelayMs, this);
}

void CPageListCtrl::timerEvent(QTimerEvent *event)
{
    // The base view runs timers of its own, which must still reach it.
    if (event->timerId() != m_changedRowsTimer.timerId()) {
        QListView::timerEvent(event);
        return;
    }
    m_changedRowsTimer.stop();
    // The list is emptied before the rows are handed on, so a change arriving during the loop
    // begins a new batch.
    const QList<QPersistentModelIndex> rows = std::exchange(m_changedRows, {});
    // The call names QListView because this class's own dataChanged would only queue the row
    // again.
    for (const QPersistentModelIndex &row : rows) {
        if (row.isValid())
            QListView::dataChanged(row, row);
    }
}
