/*
 * Edits a copy of the proxy servers that LoadFrom takes from the component and StoreInto writes
 * back; until then the component is not changed. The server in use is marked in its own entry, so
 * the mark travels with it when rows move, and InUseRow finds its new place at the end. The public
 * edits check the row first and then signal the change to the views.
 */
#include "proxylistmodel.h"

#include "stringtable.h"

CProxyListModel::CProxyListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void CProxyListModel::LoadFrom(const CComProxy &proxy)
{
    beginResetModel();
    m_entries = proxy.Entries();
    // The mark is worked out afresh from the mode and the index, so whatever the copied entries
    // carry is cleared first.
    for (ProxyServerEntry &entry : m_entries)
        entry.inUse = false;
    // The index may lie outside the list, and the element access below needs a valid row.
    if (proxy.CurrentMode() == CComProxy::ListedServer && IsRow(proxy.Index()))
        m_entries[proxy.Index()].inUse = true;
    endResetModel();
}

bool CProxyListModel::StoreInto(CComProxy &proxy) const
{
    proxy.ClearEntries();
    // Each entry is taken by value: trimming and clearing the mark affect what is stored, not the
    // rows on screen.
    for (ProxyServerEntry entry : m_entries) {
        // The file keeps no blanks around a value; the list says what it will
        // read back.
        entry.address = entry.address.trimmed();
        entry.port = entry.port.trimmed();
        entry.inUse = false;
        proxy.AppendEntry(entry);
    }
    // The index is set after the entries have been appended, so that it refers to the new order.
    // Without a marked row it is not set here.
    if (const int row = InUseRow(); row >= 0)
        proxy.SetIndex(row);
    return proxy.SaveAll();
}

int CProxyListModel::InUseRow() const
{
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).inUse)
            return row;
    }
    return -1;
}

int CProxyListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CProxyListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !IsRow(index.row()))
        return {};
    return m_entries.at(index.row()).address;
}

QVariant CProxyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return LoadString(AddressColumnText);
    return {};
}

bool CProxyListModel::CanEdit(int row) const
{
    return IsRow(row) && !m_entries.at(row).inUse;
}

bool CProxyListModel::CanMoveUp(int row) const
{
    return IsRow(row) && row > 0;
}

bool CProxyListModel::CanMoveDown(int row) const
{
    return IsRow(row) && row + 1 < m_entries.size();
}

int CProxyListModel::InsertAfter(int row)
{
    if (!CanInsert())
        return -1;
    // In a list of four, row 1 puts the new server at 2, and row -1 puts it at 4, the end.
    const int at = IsRow(row) ? row + 1 : int(m_entries.size());
    ProxyServerEntry entry;
    entry.port = NewServerPort.toString();
    beginInsertRows({}, at, at);
    m_entries.insert(at, entry);
    endInsertRows();
    return at;
}

int CProxyListModel::Move(int row, int to)
{
    // Qt counts the destination as the row to insert before, with the moved row still in place,
    // while QList::move takes the final position. Moving row 2 down to 3 therefore announces 4;
    // moving it up to 1 announces 1. A wrong number here would make beginMoveRows refuse the move
    // or mislead the views.
    const int before = to > row ? to + 1 : to;
    beginMoveRows({}, row, row, {}, before);
    m_entries.move(row, to);
    endMoveRows();
    return to;
}

int CProxyListModel::MoveUp(int row)
{
    return CanMoveUp(row) ? Move(row, row - 1) : -1;
}

int CProxyListModel::MoveDown(int row)
{
    return CanMoveDown(row) ? Move(row, row + 1) : -1;
}

bool CProxyListModel::Remove(int row)
{
    if (!CanEdit(row))
        return false;
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    endRemoveRows();
    return true;
}

// Shared body of the setters, with the field passed as a member pointer. An unchanged value counts
// as success but sends no signal, which spares the views a needless update.
template <typename T>
bool CProxyListModel::Edit(int row, T ProxyServerEntry::*field, const T &value)
{
    if (!CanEdit(row))
        return false;
    T &current = m_entries[row].*field;
    if (current == value)
        return true;
    current = value;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed);
    return true;
}

bool CProxyListModel::SetAddress(int row, const QString &address)
{
    return Edit(row, &ProxyServerEntry::address, address);
}

bool CProxyListModel::SetPort(int row, const QString &port)
{
    return Edit(row, &ProxyServerEntry::port, port);
}

bool CProxyListModel::SetBypass(int row, const QString &bypass)
{
    return Edit(row, &ProxyServerEntry::bypass, bypass);
}

bool CProxyListModel::SetLocal(int row, bool local)
{
    return Edit(row, &ProxyServerEntry::local, local);
}
