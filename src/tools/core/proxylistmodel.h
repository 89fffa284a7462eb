#pragma once

// The proxy servers as a list to edit, one row per server showing its
// address. The server in use (the listed server of mode 2) is marked while
// the list is edited and stays as it is: it cannot be edited or removed,
// only moved. At most CComProxy::MaxServers servers (one menu id each).
// StoreInto hands the list back to the proxy component with the in-use
// server's new place as its index and saves the whole file.

#include "comproxy.h"

#include <QAbstractListModel>

class CProxyListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int AddressColumnText = 37033;
    // The port a new server starts with.
    static constexpr QStringView NewServerPort = u"8080";

    explicit CProxyListModel(QObject *parent = nullptr);

    // Copies the list and marks the server in use (a model reset).
    void LoadFrom(const CComProxy &proxy);
    // Replaces the component's list, keeps the server in use by its new
    // place, and saves. False when the file could not be written.
    bool StoreInto(CComProxy &proxy) const;

    const QList<ProxyServerEntry> &entries() const { return m_entries; }
    int InUseRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A server that may be changed and removed: any but the one in use.
    bool CanEdit(int row) const;
    bool CanMoveUp(int row) const;
    bool CanMoveDown(int row) const;
    bool CanInsert() const { return m_entries.size() < CComProxy::MaxServers; }

    // The row of the new or moved server; -1 when nothing changed. A new
    // server goes after row (at the end without a valid row).
    int InsertAfter(int row);
    int MoveUp(int row);
    int MoveDown(int row);
    bool Remove(int row);

    // Each edit of the server in row; false (and nothing changed) for the
    // server in use or a row outside the list.
    bool SetAddress(int row, const QString &address);
    bool SetPort(int row, const QString &port);
    bool SetBypass(int row, const QString &bypass);
    bool SetLocal(int row, bool local);

private:
    bool IsRow(int row) const { return row >= 0 && row < m_entries.size(); }
    int Move(int row, int to);
    template <typename T>
    bool Edit(int row, T ProxyServerEntry::*field, const T &value);

    QList<ProxyServerEntry> m_entries;
};
