/*
 * Shows the browser windows as a one-column list and reports most mouse, key and menu input as
 * signals for others to act on. A row is found by its window pointer, and the current row is the
 * reference point for the neighbour queries and for closing before, after or around it. Operations
 * over several windows copy them into guarded pointers first, because one call can destroy a
 * window or remove rows. Changes to a single visible row pass through dataChanged, which holds
 * them for a short timer so that bursts are drawn together.
 */
#include "pagelistctrl.h"

#include "comcmd.h"
#include "comimagelist.h"
#include "commandids.h"
#include "filenames.h"
#include "pagelistdelegate.h"
#include "stringtable.h"
#include "webframe.h"
#include "webview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QToolTip>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A row with its window and the state its icon is built from. The window is a guarded pointer, so
// it reads as null once the window is destroyed, even if the row is still there. The full title is
// kept beside the shortened one for comparing with later titles.
class PageListItem final : public QTreeWidgetItem
{
public:
    PageListItem(CWebFrame *frame, const QString &title) : window(frame) { SetTitle(title); }
    void SetTitle(const QString &text)
    {
        title = text;
        // Rows show one line: a page's title of megabytes would only cost
        // time in every paint, so the shown text is cut well beyond any width.
        const QString shown = text.left(MaxShownTitle);
        setText(0, shown);
        setToolTip(0, shown);
    }
    static constexpr int MaxShownTitle = 1024;
    QPointer<CWebFrame> window;
    QString title;
    int icon = CPageListCtrl::CreatingIcon;
    int overlay = 0;
};

// The unchecked cast relies on InsertWindowItem being the place where rows are created, each as a
// PageListItem. Adding another item type to this list would break it.
PageListItem *AsPageItem(QTreeWidgetItem *item)
{
    return static_cast<PageListItem *>(item);
}

const PageListItem *AsPageItem(const QTreeWidgetItem *item)
{
    return static_cast<const PageListItem *>(item);
}

struct MenuEntry
{
    int stringId; // 0: separator
    int command;
};

// Rows change at every step of every page's loading (icon, title): changes
// arriving within this time are drawn together.
constexpr int ChangedRowsDelayMs = 40;

// contextMenuEvent takes the entry at index 1, "close all", as the whole menu for a click beside
// the rows, so that entry has to keep its place.
constexpr MenuEntry ItemMenu[] = {
    {34007, Cmd::Close},         {34008, Cmd::CloseAll},        {34009, Cmd::CloseOthers},
    {34010, Cmd::CloseBefore},   {34011, Cmd::CloseAfter},      {0, 0},
    {34012, Cmd::SendToBack},    {0, 0},                        {34013, Cmd::SaveAs},
    {34014, Cmd::AddFavorite},   {0, 0},                        {34015, Cmd::CopyTitle},
    {34016, Cmd::CopyUrl},       {34017, Cmd::CopyTitleAndUrl}, {0, 0},
    {34019, Cmd::PageLock},      {34020, Cmd::AutoRefresh},
};

} // namespace

CPageListCtrl::CPageListCtrl(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(u"PageList"_s);
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view measure one row and use that height for the rest, which keeps long lists
    // quick.
    setUniformRowHeights(true);
    setIndentation(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(CComImageList::ImageSize, CComImageList::ImageSize));
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new CPageListDelegate(this));
    // Moves are wanted without a pressed button too: mouseMoveEvent then drops a drag whose button
    // release did not arrive here.
    setMouseTracking(true);
    // Reordering is done by the mouse handlers below through moveRequested, not by Qt's drag and
    // drop.
    setDragEnabled(false);
}

CPageListCtrl::~CPageListCtrl() = default;

// Can be called with rows already present, since their icons are built again from the stored index
// and overlay. Null leaves the rows without icons.
void CPageListCtrl::SetImageList(const CComImageList *images)
{
    m_images = images;
    for (int i = 0; i < topLevelItemCount(); ++i)
        ApplyIcon(topLevelItem(i));
}

void CPageListCtrl::SetKeyHandler(std::function<bool(QKeyEvent *)> handler)
{
    m_keyHandler = std::move(handler);
}

// The provider is asked for each command each time the menu is opened. Without one, the entries
// stay enabled and unchecked.
void CPageListCtrl::SetCommandStateProvider(std::function<CommandState(int)> provider)
{
    m_commandState = std::move(provider);
}

// --- Window-list operations ---------------------------------------------------

int CPageListCtrl::InsertWindowItem(CWebFrame *window, const QString &title, InsertPosition position)
{
    // A window has at most one row; the searches return the first match and depend on this.
    if (!window || ItemOf(window))
        return -1;
    const bool wasEmpty = topLevelItemCount() == 0;
    // Position and selection are read before the row goes in, as the policy function expects the
    // old count.
    const int index = InsertionIndex(position, topLevelItemCount(), SelectedIndex());
    auto *item = new PageListItem(window, title);
    // The row is not in the list yet, so setting its icon triggers no change notice.
    ApplyIcon(item);
    insertTopLevelItem(index, item);
    if (wasEmpty)
        setCurrentItem(item);
    return index;
}

void CPageListCtrl::RemoveWindowItem(CWebFrame *window)
{
    if (QTreeWidgetItem *item = ItemOf(window)) {
        // Dragging is tracked by row index, which would point at another window once this row is
        // gone.
        if (m_dragged >= 0 && indexOfTopLevelItem(item) == m_dragged)
            EndDragging();
        // Deleting a QTreeWidgetItem also takes it out of its tree.
        delete item;
    }
}

void CPageListCtrl::SetItemTitle(CWebFrame *window, const QString &title)
{
    QTreeWidgetItem *item = ItemOf(window);
    // Compares the full title, not the shown one: titles that differ only after character 1024
    // still count as changed.
    if (!item || AsPageItem(item)->title == title)
        return;
    AsPageItem(item)->SetTitle(title);
}

void CPageListCtrl::UpdateWindowItem(CWebFrame *window, int iconIndex, bool pageLocked, int reloadInterval)
{
    QTreeWidgetItem *item = ItemOf(window);
    if (!item)
        return;
    PageListItem *page = AsPageItem(item);
    const int overlay = CComImageList::OverlayFor(pageLocked, reloadInterval);
    // Status updates often repeat the same values; returning here avoids a needless icon lookup
    // and repaint.
    if (page->icon == iconIndex && page->overlay == overlay)
        return;
    page->icon = iconIndex;
    page->overlay = overlay;
    ApplyIcon(item);
}

void CPageListCtrl::SelectWindowItem(CWebFrame *window)
{
    QTreeWidgetItem *item = ItemOf(window);
    if (item && currentItem() != item)
        setCurrentItem(item);
}

void CPageListCtrl::MoveWindowItem(int fromIndex, int afterIndex)
{
    const int count = topLevelItemCount();
    // An afterIndex of -1 means the front. Placing a row after itself is refused as no move.
    if (fromIndex < 0 || fromIndex >= count || afterIndex < -1 || afterIndex >= count || afterIndex == fromIndex)
        return;
    // Taking the item out and putting it back keeps its text, images and
    // window; the selection moves with it.
    setUpdatesEnabled(false);
    QTreeWidgetItem *item = takeTopLevelItem(fromIndex);
    // Used as the insertion place in the list without the taken row, which is also the row's final
    // index.
    const int target = MovedIndex(fromIndex, afterIndex);
    insertTopLevelItem(target, item);
    // Taking out the current row makes the view choose another one, so the moved row has to be
    // made current again.
    setCurrentItem(item);
    setUpdatesEnabled(true);
}

// --- Order queries ----------------------------------------------------------------

CWebFrame *CPageListCtrl::ItemAt(int index) const
{
    // Any index out of range gives null. The callers below rely on this and pass on -1, or the
    // policy functions' results, without a check of their own.
    if (index < 0 || index >= topLevelItemCount())
        return nullptr;
    return WindowOf(topLevelItem(index));
}

int CPageListCtrl::IndexOf(const CWebFrame *window) const
{
    QTreeWidgetItem *item = ItemOf(window);
    return item ? indexOfTopLevelItem(item) : -1;
}

CWebFrame *CPageListCtrl::SelectedWindow() const
{
    return ItemAt(SelectedIndex());
}

int CPageListCtrl::SelectedIndex() const
{
    QTreeWidgetItem *item = currentItem();
    return item ? indexOfTopLevelItem(item) : -1;
}

CWebFrame *CPageListCtrl::NextWindow(bool wrap) const
{
    return ItemAt(NextIndex(Count(), SelectedIndex(), wrap));
}

CWebFrame *CPageListCtrl::PreviousWindow(bool wrap) const
{
    return ItemAt(PreviousIndex(Count(), SelectedIndex(), wrap));
}

CWebFrame *CPageListCtrl::FirstOtherWindow() const
{
    return ItemAt(FirstOtherIndex(Count(), SelectedIndex()));
}

CWebFrame *CPageListCtrl::LastOtherWindow() const
{
    return ItemAt(LastOtherIndex(Count(), SelectedIndex()));
}

bool CPageListCtrl::HasWindowsBefore() const
{
    return SelectedIndex() > 0;
}

bool CPageListCtrl::HasWindowsAfter() const
{
    const int selected = SelectedIndex();
    return selected >= 0 && selected + 1 < Count();
}

QList<CWebFrame *> CPageListCtrl::Windows() const
{
    // Rows whose window is already destroyed are left out, so callers can use the pointers without
    // a null test.
    QList<CWebFrame *> windows;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (CWebFrame *window = WindowOf(topLevelItem(i)))
            windows.append(window);
    return windows;
}

int CPageListCtrl::IconIndexAt(int index) const
{
    return index >= 0 && index < Count() ? AsPageItem(topLevelItem(index))->icon : -1;
}

int CPageListCtrl::OverlayAt(int index) const
{
    return index >= 0 && index < Count() ? AsPageItem(topLevelItem(index))->overlay : -1;
}

// --- Operations over all windows ------------------------------------------------

bool CPageListCtrl::ForEachWindow(WindowOperation operation, int value1, int value2)
{
    Q_UNUSED(value1);
    Q_UNUSED(value2);
    // Automatic reload timers and per-window security switches are not
    // carried by the browser window yet: those operations do nothing.
    if (operation == CancelAutomaticReload || operation == ApplySecurity)
        return false;
    // The windows are copied as guarded pointers: an operation may close a window, and a plain
    // pointer to it later in the loop would then dangle.
    const QList<QPointer<CWebFrame>> windows = [this] {
        QList<QPointer<CWebFrame>> list;
        for (CWebFrame *window : Windows())
            list.append(window);
        return list;
    }();
    for (const QPointer<CWebFrame> &window : windows) {
        if (!window)
            continue;
        switch (operation) {
        case StopLoading:
            window->Stop();
            break;
        case ReloadAndRestartTimer:
            window->Reload();
            break;
        case ReloadCompletely:
            window->ReloadCompletely();
            break;
        case RefreshSiteIcon:
            // The pointer is tested again after this call, in case the window did not outlive it.
            window->SetFrameIconForAddress(window->GetLocationUrl());
            if (window && window->view())
                window->view()->SendItemUpdate();
            break;
        // The early return above already deals with these two; they are listed so that the switch
        // names them without a default label.
        case CancelAutomaticReload:
        case ApplySecurity:
            break;
        }
    }
    // True means the operation is supported, not that a window was there: an empty list returns
    // true as well.
    return true;
}

void CPageListCtrl::CloseWindows(const QList<CWebFrame *> &windows, bool unlock)
{
    // A close may remove items (and activate others) at once, so the
    // windows are fixed before the first request.
    QList<QPointer<CWebFrame>> targets;
    for (CWebFrame *window : windows)
        targets.append(window);
    for (const QPointer<CWebFrame> &window : targets) {
        // Skips windows destroyed by an earlier close in this loop and those already closing,
        // which would otherwise get a second request.
        if (!window || window->IsClosing())
            continue;
        // The lock has to go before the close request. Without unlock it stays set, and the
        // request is sent all the same.
        if (unlock && window->IsPageLocked())
            window->SetPageLock(false);
        window->close();
    }
}

void CPageListCtrl::CloseAllWindows(CWebFrame *lastWindow, bool unlock)
{
    QList<CWebFrame *> windows = Windows();
    // Moves lastWindow to the end so that it is closed after the others. A window that is not in
    // the list is not added.
    if (lastWindow && windows.removeAll(lastWindow) > 0)
        windows.append(lastWindow);
    CloseWindows(windows, unlock);
}

void CPageListCtrl::CloseOtherWindows()
{
    QList<CWebFrame *> windows = Windows();
    windows.removeAll(SelectedWindow());
    CloseWindows(windows, false);
}

void CPageListCtrl::CloseWindowsBefore()
{
    const int selected = SelectedIndex();
    // With row 2 selected, mid(0, 2) takes the first two windows; with row 0 there is nothing
    // before it.
    if (selected > 0)
        CloseWindows(Windows().mid(0, selected), false);
}

void CPageListCtrl::CloseWindowsAfter()
{
    const int selected = SelectedIndex();
    // When the last row is selected, mid() starts past the end and returns an empty list, so
    // nothing is closed.
    if (selected >= 0)
        CloseWindows(Windows().mid(selected + 1), false);
}

void CPageListCtrl::CollectTitlesAndUrls(QStringList &titles, QStringList &addresses) const
{
    // Both lists grow together, so equal positions belong to the same window. Entries already in
    // them are kept.
    for (CWebFrame *window : Windows()) {
        titles.append(CleanFileName(window->GetDocumentTitle()));
        addresses.append(window->GetLocationUrl());
    }
}

// --- Input ------------------------------------------------------------------------

void CPageListCtrl::keyPressEvent(QKeyEvent *event)
{
    // The handler sees every key first, and a true result keeps it from the list, arrow keys
    // included.
    if (m_keyHandler && m_keyHandler(event))
        return;
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        const int selected = SelectedIndex();
        // May leave the range: Up on row 0 gives -1, and ItemAt then returns null, so the
        // selection stays. With nothing selected, Down gives 0, the first row.
        const int target = event->key() == Qt::Key_Up ? selected - 1 : selected + 1;
        if (CWebFrame *window = ItemAt(target)) {
            setCurrentItem(topLevelItem(target));
            Q_EMIT activateRequested(window);
            // Activating a window can move the focus there; taking it back lets the user go on
            // with the arrow keys.
            setFocus(Qt::OtherFocusReason);
        }
        // Accepted even at either end of the list, so the base class does not handle the arrow key
        // a second time.
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

bool CPageListCtrl::IsOnIcon(const QTreeWidgetItem *item, const QPoint &pos) const
{
    const QRect row = visualItemRect(item);
    // The icon stands at the start of the row, after the item's margin.
    const int margin = CPageListDelegate::Margin(style(), this);
    // Only x is tested, because callers found the item at the same point. With a margin of 4 and
    // an icon 16 wide, the offsets 0 to 23 count as the icon.
    return pos.x() >= row.left() && pos.x() < row.left() + margin + iconSize().width() + margin;
}

void CPageListCtrl::mousePressEvent(QMouseEvent *event)
{
    // The selection follows the active window only: no button selects on
    // its own (the context menu activates the item it was opened on).
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    CWebFrame *window = WindowOf(item);
    if (!window) {
        event->accept();
        return;
    }
    // Read before the signals below, whose handlers may make this row current.
    const bool wasSelected = currentItem() == item;
    // Also read before the signals: if a handler closes or moves the row, the comparison after
    // them fails and no drag begins.
    const int index = indexOfTopLevelItem(item);
    if (IsOnIcon(item, event->position().toPoint())) {
        // The window manager closes the window for "閉じる", else it
        // activates the window and runs the command.
        Q_EMIT mouseActionRequested(MouseActionPageListIconClick, window);
    } else {
        Q_EMIT activateRequested(window);
    }
    if (item && indexOfTopLevelItem(item) == index) // still there
        m_dragged = index;
    // The first click on a row leaves the focus to the activated window; a click on the row
    // already selected gives it to the list.
    if (wasSelected)
        setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CPageListCtrl::mouseMoveEvent(QMouseEvent *event)
{
    m_leaveTracking = true;
    if (m_dragged < 0 || !(event->buttons() & Qt::LeftButton)) {
        // A drag is recorded but the left button is up, so the release was missed; the drag must
        // not resume with a later press.
        if (m_dragged >= 0)
            EndDragging();
        event->accept();
        return;
    }
    QTreeWidgetItem *over = itemAt(event->position().toPoint());
    if (!over) {
        event->accept();
        return;
    }
    const int hovered = indexOfTopLevelItem(over);
    // A result of -2 means no move for this pair of rows; other values go out as the row to be
    // placed after.
    const int after = DragMoveAfter(m_dragged, hovered);
    if (after != -2) {
        CWebFrame *dragged = ItemAt(m_dragged);
        Q_EMIT moveRequested(m_dragged, after);
        // The receiver may refuse the move. The drag index follows only if the window really
        // reached the hovered row; otherwise the next move goes on from the old index.
        if (dragged && IndexOf(dragged) == hovered)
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
    QTreeWidget::mouseReleaseEvent(event);
}

void CPageListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mouseDoubleClickEvent(event);
        return;
    }
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    CWebFrame *window = WindowOf(item);
    if (window) {
        // The first press of the double-click has already asked for the icon action, so the second
        // one only activates the window and does not run the action again.
        if (IsOnIcon(item, event->position().toPoint()))
            Q_EMIT activateRequested(window);
        else
            Q_EMIT mouseActionRequested(MouseActionPageListDoubleClick, window);
    }
    event->accept(); // no expanding, no editing
}

void CPageListCtrl::leaveEvent(QEvent *event)
{
    m_leaveTracking = false;
    QToolTip::hideText(); // a tooltip left standing goes with the mouse
    // A drag does not continue when the mouse comes back; it needs a new press on a row.
    EndDragging();
    QTreeWidget::leaveEvent(event);
}

void CPageListCtrl::EndDragging()
{
    m_dragged = -1;
}

void CPageListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    if (topLevelItemCount() == 0)
        return;
    // Opened from the keyboard, the menu belongs to the current row, since the mouse may be
    // anywhere.
    QTreeWidgetItem *item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
    CWebFrame *window = WindowOf(item);
    if (window) {
        // Activation comes before the entries are built, so that the command states below can be
        // asked for the window the menu was opened on.
        Q_EMIT activateRequested(window);
        setFocus(Qt::PopupFocusReason);
    }
    // Only one menu is kept open; an earlier one is closed before the new one takes its place in
    // m_menu.
    if (m_menu)
        m_menu->close();
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto addEntry = [this, menu](const MenuEntry &entry) {
        if (entry.stringId == 0) {
            menu->addSeparator();
            return;
        }
        QAction *action = menu->addAction(LoadString(entry.stringId));
        const int command = entry.command;
        if (m_commandState) {
            const CommandState state = m_commandState(command);
            action->setEnabled(state.enabled);
            // Only a checked entry is made checkable, so an unchecked one looks like an ordinary
            // command.
            if (state.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
        connect(action, &QAction::triggered, this, [this, command] { Q_EMIT contextMenuCommand(command); });
    };
    if (window) {
        for (const MenuEntry &entry : ItemMenu)
            addEntry(entry);
    } else {
        addEntry(ItemMenu[1]);
    }
    connect(menu, &QMenu::aboutToHide, viewport(), qOverload<>(&QWidget::update));
    m_menu = menu;
    // popup() returns at once, so the menu cannot be a local object; WA_DeleteOnClose frees it
    // after use.
    menu->popup(event->globalPos());
    event->accept();
}

// --- Helpers ----------------------------------------------------------------------

QTreeWidgetItem *CPageListCtrl::ItemOf(const CWebFrame *window) const
{
    // Without this test a null argument would match a row whose window was destroyed, as its
    // guarded pointer is null too.
    if (!window)
        return nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (AsPageItem(item)->window == window)
            return item;
    }
    return nullptr;
}

CWebFrame *CPageListCtrl::WindowOf(const QTreeWidgetItem *item)
{
    return item ? AsPageItem(item)->window.data() : nullptr;
}

void CPageListCtrl::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // Changes over several rows, and those made while the list is hidden, go straight to the base
    // class; only a single row of a visible list is held back.
    if (topLeft != bottomRight || !isVisible()) {
        QTreeWidget::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // Rows may be inserted or removed before the timer fires. A persistent index follows its row
    // and turns invalid when the row is removed.
    const QPersistentModelIndex row(topLeft);
    if (!m_changedRows.contains(row))
        m_changedRows.append(row);
    // A running timer is not restarted, so steady changes cannot put off the drawing: changes at
    // 0, 15 and 30 ms are drawn together at about 40 ms.
    if (!m_changedRowsTimer.isActive())
        m_changedRowsTimer.start(ChangedRowsDelayMs, this);
}

void CPageListCtrl::timerEvent(QTimerEvent *event)
{
    // The base class has timers of its own, and they stop working if their events are not passed
    // on.
    if (event->timerId() != m_changedRowsTimer.timerId()) {
        QTreeWidget::timerEvent(event);
        return;
    }
    m_changedRowsTimer.stop();
    // The list is emptied before the rows are handled, so a change arriving meanwhile is collected
    // for a new round and does not alter the list being walked.
    const QList<QPersistentModelIndex> rows = std::exchange(m_changedRows, {});
    for (const QPersistentModelIndex &row : rows) {
        // The roles of the gathered changes are not kept; a call without roles tells the view that
        // anything in the row may have changed.
        if (row.isValid())
            QTreeWidget::dataChanged(row, row);
    }
}

void CPageListCtrl::ApplyIcon(QTreeWidgetItem *item)
{
    const PageListItem *page = AsPageItem(item);
    // Expects icon and overlay to be stored in the item beforehand, as UpdateWindowItem does;
    // setting the icon is what sends the row through dataChanged.
    item->setIcon(0, m_images ? m_images->Icon(page->icon, page->overlay) : QIcon());
}
