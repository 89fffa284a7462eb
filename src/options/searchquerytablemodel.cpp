#include "searchquerytablemodel.h"

#include "searchsiteedit.h"
#include "stringtable.h"

namespace {

constexpr int HeaderIds[] = {37042, 37043, 37009};

} // namespace

CSearchQueryTableModel::CSearchQueryTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void CSearchQueryTableModel::reset(const CSearchQueryEditList &list)
{
    beginResetModel();
    m_list = list;
    endResetModel();
}

int CSearchQueryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.Count();
}

int CSearchQueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CSearchQueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.Count() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const SearchQueryEntry &row = m_list.Row(index.row());
    switch (index.column()) {
    case UrlColumn:
        return row.prefix;
    case QueryNameColumn:
        return row.queryName;
    case EncodingColumn:
        return SearchEncodingName(row.encoding);
    }
    return {};
}

QVariant CSearchQueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return LoadString(HeaderIds[section]);
}

int CSearchQueryTableModel::insertEntry(int selected)
{
    const int at = selected >= 0 && selected < m_list.Count() ? selected + 1 : m_list.Count();
    beginInsertRows(QModelIndex(), at, at);
    const int row = m_list.InsertEntry(selected);
    endInsertRows();
    return row;
}

bool CSearchQueryTableModel::removeEntry(int row)
{
    if (row < 0 || row >= m_list.Count())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_list.Remove(row);
    endRemoveRows();
    return true;
}

bool CSearchQueryTableModel::moveEntry(int row, int delta)
{
    if (!m_list.CanMove(row, delta))
        return false;
    // Qt names the place before which the row lands.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), delta > 0 ? row + 2 : row - 1);
    m_list.Move(row, delta);
    endMoveRows();
    return true;
}

void CSearchQueryTableModel::rowChanged(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

bool CSearchQueryTableModel::setPrefix(int row, const QString &prefix)
{
    if (!m_list.SetPrefix(row, prefix))
        return false;
    rowChanged(row);
    return true;
}

bool CSearchQueryTableModel::setQueryName(int row, const QString &queryName)
{
    if (!m_list.SetQueryName(row, queryName))
        return false;
    rowChanged(row);
    return true;
}

bool CSearchQueryTableModel::setEncoding(int row, int encoding)
{
    if (!m_list.SetEncoding(row, encoding))
        return false;
    rowChanged(row);
    return true;
}
