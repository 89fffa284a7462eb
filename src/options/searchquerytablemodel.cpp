/*
 * Presents the query linkage entries as a read-only, three-column table. Reads come straight from
 * m_list, while the base class wraps changes in the notifications that views rely on.
 */
#include "searchquerytablemodel.h"

#include "searchsiteedit.h"
#include "stringtable.h"

namespace {

// Indexed by Column, so the order here must follow that enum.
constexpr int HeaderIds[] = {37042, 37043, 37009};

} // namespace

CSearchQueryTableModel::CSearchQueryTableModel(QObject *parent)
    : COptionRowsModel(parent)
{
}

int CSearchQueryTableModel::columnCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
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
    // The list itself picks the new row's place; it must agree with the position insertListRow
    // announces beforehand.
    return insertListRow(selected, [](CSearchQueryEditList &list, int after) { return list.InsertEntry(after); });
}
