#pragma once

// The table model over a list editor's copy of its rows (the search sites,
// the query linkage entries): resetting, counting, inserting after the
// selected row, removing and moving a row, and a field of a row changed,
// each announced so that the view and the page's changed mark follow.
// List gives Count(), Remove(row), CanMove(row, delta) and Move(row, delta);
// its setters answer whether they changed the row.

#include <QAbstractTableModel>

#include <utility>

template <typename List>
class COptionRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void reset(const List &list)
    {
        beginResetModel();
        m_list = list;
        endResetModel();
    }
    const List &list() const { return m_list; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_list.Count();
    }

protected:
    // Runs insert(selected) of the list, which puts the row after the
    // selected one (at the end when none is selected).
    template <typename Insert>
    int insertListRow(int selected, Insert insert)
    {
        const int at = selected >= 0 && selected < m_list.Count() ? selected + 1 : m_list.Count();
        beginInsertRows(QModelIndex(), at, at);
        const int row = insert(m_list, selected);
        endInsertRows();
        return row;
    }

    bool removeListRow(int row)
    {
        if (row < 0 || row >= m_list.Count())
            return false;
        beginRemoveRows(QModelIndex(), row, row);
        m_list.Remove(row);
        endRemoveRows();
        return true;
    }

    bool moveListRow(int row, int delta)
    {
        if (!m_list.CanMove(row, delta))
            return false;
        // Qt names the place before which the row lands.
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), delta > 0 ? row + 2 : row - 1);
        m_list.Move(row, delta);
        endMoveRows();
        return true;
    }

    // Runs a setter of the list on row; the row is announced when it changed.
    template <typename Setter, typename Value>
    bool setListField(int row, Setter set, Value &&value)
    {
        if (!(m_list.*set)(row, std::forward<Value>(value)))
            return false;
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        return true;
    }

    List m_list;
};
