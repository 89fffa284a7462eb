/*
 * Keeps the windows in a flat list together with the number of the active row, and turns each
 * change into the matching Qt model signals. Writers look the row up by window, return -1 without
 * a signal when nothing changes, and otherwise announce only the roles affected. Insert, Remove
 * and Move correct the active row inside the begin/end pair, so views reacting to the row signals
 * already read the right one. Activation is announced after the rows are settled. The order
 * queries take an index from the window policy and turn it into a window.
 */
#include "windowlistmodel.h"

CWindowListModel::CWindowListModel(QObject *parent) : QAbstractListModel(parent) {}

CWindowListModel::~CWindowListModel() = default;

int CWindowListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: Qt asks for children of a row too, and a row has none.
    return parent.isValid() ? 0 : Count();
}

QVariant CWindowListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const WindowListItem &item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return item.title.left(MaxShownTitle);
    case WindowRole:
        return QVariant::fromValue(item.window.data());
    case TitleRole:
        return item.title;
    case AddressRole:
        return item.address;
    case IconRole:
        return item.icon;
    case StateRole:
        return item.state;
    case ActiveRole:
        return index.row() == m_active;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> CWindowListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(WindowRole, "window");
    names.insert(TitleRole, "title");
    names.insert(AddressRole, "address");
    names.insert(IconRole, "icon");
    names.insert(StateRole, "state");
    names.insert(ActiveRole, "active");
    return names;
}

// --- Writing -----------------------------------------------------------------------

int CWindowListModel::Insert(QObject *window, const QString &title, InsertPosition position)
{
    // Each window may have one row only, because IndexOf stops at the first match.
    if (!window || IndexOf(window) >= 0)
        return -1;
    const bool wasEmpty = m_items.isEmpty();
    const int row = InsertionIndex(position, Count(), m_active);
    WindowListItem item;
    item.window = window;
    item.title = title;
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, std::move(item));
    // With row 2 active, an insertion at row 1 makes it row 3; the window stays the same, so
    // activeChanged is not emitted.
    if (!wasEmpty && m_active >= row)
        ++m_active; // the active window keeps its row
    endInsertRows();
    // Waits until the row exists for the views, since ChangeActive emits dataChanged for it.
    if (wasEmpty)
        ChangeActive(0);
    return row;
}

int CWindowListModel::Remove(const QObject *window)
{
    const int row = IndexOf(window);
    if (row < 0)
        return -1;
    const bool wasActive = row == m_active;
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    // With 4 rows and row 2 active, removing row 0 makes the active row 1, while removing row 2
    // leaves 2, now the former row 3. Removing an active last row ends in -1.
    if (row < m_active)
        --m_active;
    // The active row must never point past the end.
    if (m_active >= Count())
        m_active = -1;
    endRemoveRows();
    // ChangeActive would not do here: the number is often unchanged though another window now
    // stands there, and it returns early on equal numbers.
    if (wasActive) {
        if (m_active >= 0)
            RowChanged(m_active, {ActiveRole});
        Q_EMIT activeChanged(-1, m_active);
    }
    return row;
}

int CWindowListModel::SetTitle(const QObject *window, const QString &title)
{
    const int row = IndexOf(window);
    if (row < 0 || m_items.at(row).title == title)
        return -1;
    m_items[row].title = title;
    RowChanged(row, {Qt::DisplayRole, Qt::ToolTipRole, TitleRole});
    return row;
}

int CWindowListModel::SetAddress(const QObject *window, const QString &address)
{
    const int row = IndexOf(window);
    if (row < 0 || m_items.at(row).address == address)
        return -1;
    m_items[row].address = address;
    RowChanged(row, {AddressRole});
    return row;
}

int CWindowListModel::SetIcon(const QObject *window, int icon, bool pageLocked, int reloadInterval)
{
    const int row = IndexOf(window);
    if (row < 0)
        return -1;
    const int state = StateFor(pageLocked, reloadInterval);
    WindowListItem &item = m_items[row];
    // Collects only what differs, so a repeated call with the same values causes no repaint.
    QList<int> roles;
    if (item.icon != icon)
        roles.append(IconRole);
    if (item.state != state)
        roles.append(StateRole);
    if (roles.isEmpty())
        return -1;
    item.icon = icon;
    item.state = state;
    RowChanged(row, roles);
    return row;
}

int CWindowListModel::SetActive(const QObject *window)
{
    const int row = IndexOf(window);
    if (row < 0 || row == m_active)
        return -1;
    ChangeActive(row);
    return row;
}

int CWindowListModel::Move(int from, int after)
{
    if (from < 0 || from >= Count() || after < -1 || after >= Count())
        return -1;
    const int to = MovedIndex(from, after);
    int previous = m_active;
    // Qt refuses a move of a row onto itself, so the begin/end pair is skipped then. Moving row 1
    // behind row 3 ends at row 3, for which Qt expects 4.
    if (to != from) {
        // Qt counts the destination before the move: below the row after it.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        m_items.move(from, to);
        // Keeps the same window active through the shift. For a move from 1 to 3, an active row 1
        // becomes 3, 2 becomes 1 and 3 becomes 2; a row outside that range stays.
        if (previous == from)
            previous = to;
        else if (from < previous && previous <= to)
            --previous;
        else if (to <= previous && previous < from)
            ++previous;
        m_active = previous;
        endMoveRows();
    }
    // The previous row it reports is already in the new order. If the moved window was active
    // before, this does nothing, and views learn of its new place from the row move alone.
    ChangeActive(to);
    return to;
}

void CWindowListModel::ChangeActive(int row)
{
    const int previous = m_active;
    if (previous == row)
        return;
    // Stored before any signal, so that a view reading ActiveRole in response gets the new answer
    // for both rows.
    m_active = row;
    if (previous >= 0)
        RowChanged(previous, {ActiveRole});
    if (row >= 0)
        RowChanged(row, {ActiveRole});
    Q_EMIT activeChanged(previous, row);
}

void CWindowListModel::RowChanged(int row, const QList<int> &roles)
{
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, roles);
}

// --- Reading -----------------------------------------------------------------------

QObject *CWindowListModel::WindowAt(int row) const
{
    return row >= 0 && row < Count() ? m_items.at(row).window.data() : nullptr;
}

int CWindowListModel::IndexOf(const QObject *window) const
{
    // A destroyed window's row holds a null pointer; without this check a null key would match it.
    if (!window)
        return -1;
    for (int row = 0; row < Count(); ++row) {
        if (m_items.at(row).window == window)
            return row;
    }
    return -1;
}

QList<QObject *> CWindowListModel::Windows() const
{
    QList<QObject *> windows;
    windows.reserve(m_items.size());
    // Destroyed windows are skipped, so positions in the result need not equal row numbers.
    for (const WindowListItem &item : m_items) {
        if (item.window)
            windows.append(item.window.data());
    }
    return windows;
}

QObject *CWindowListModel::NextWindow(bool wrap) const
{
    // The policy gives an index, and WindowAt turns one outside the rows, such as -1, into null;
    // the three queries below work the same way.
    return WindowAt(NextIndex(Count(), m_active, wrap));
}

QObject *CWindowListModel::PreviousWindow(bool wrap) const
{
    return WindowAt(PreviousIndex(Count(), m_active, wrap));
}

QObject *CWindowListModel::FirstOtherWindow() const
{
    return WindowAt(FirstOtherIndex(Count(), m_active));
}

QObject *CWindowListModel::LastOtherWindow() const
{
    return WindowAt(LastOtherIndex(Count(), m_active));
}

bool CWindowListModel::HasWindowsBefore() const
{
    return m_active > 0;
}

bool CWindowListModel::HasWindowsAfter() const
{
    // The first test matters without an active row: -1 + 1 = 0 would otherwise count every row as
    // coming after.
    return m_active >= 0 && m_active + 1 < Count();
}

int CWindowListModel::StateFor(bool pageLocked, int reloadInterval)
{
    // The bits combine: a locked page with a reload interval of 30 gives 1 | 2 = 3. Any nonzero
    // interval counts as automatic reload.
    return (pageLocked ? WindowListItem::PageLocked : 0) | (reloadInterval != 0 ? WindowListItem::AutoReload : 0);
}
