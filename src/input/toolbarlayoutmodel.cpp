/*
 * Presents a toolbar layout as a checkable list and applies the edits to its own copy. SetLayout
 * fills the copy, setData toggles whether an entry is shown, and the move, insert and delete
 * methods change the order; layout() then gives the result. The Can... tests guard the moves and
 * the deletion, and each change is announced to attached views.
 */
#include "toolbarlayoutmodel.h"

#include "stringtable.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int SeparatorText = 37001;
}

CToolbarLayoutModel::CToolbarLayoutModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void CToolbarLayoutModel::SetLayout(const ToolbarLayout &layout)
{
    beginResetModel();
    m_layout = layout;
    endResetModel();
}

int CToolbarLayoutModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_layout.size());
}

QVariant CToolbarLayoutModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !IsRow(index.row()))
        return {};
    const ToolbarEntry &entry = m_layout.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Separators are picked out first because their button index is -1. A stored button byte
        // of 1 is index 0 and takes string 34201.
        return entry.isSeparator() ? LoadString(SeparatorText) : LoadString(kToolbarLabelFirstId + entry.buttonIndex());
    case Qt::CheckStateRole:
        return entry.shown ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool CToolbarLayoutModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || !IsRow(index.row()))
        return false;
    // Only Qt::Checked means shown; a partial check counts as hidden.
    const bool shown = value.value<Qt::CheckState>() == Qt::Checked;
    ToolbarEntry &entry = m_layout[index.row()];
    if (entry.shown == shown)
        return true;
    entry.shown = shown;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CToolbarLayoutModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

QVariant CToolbarLayoutModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return u"Button"_s;
    return {};
}

bool CToolbarLayoutModel::CanMoveUp(int row) const
{
    return IsRow(row) && row > 0;
}

bool CToolbarLayoutModel::CanMoveDown(int row) const
{
    return IsRow(row) && row + 1 < m_layout.size();
}

bool CToolbarLayoutModel::CanDeleteSeparator(int row) const
{
    return IsRow(row) && m_layout.at(row).isSeparator();
}

// Both rows must exist and differ; MoveUp and MoveDown make sure of that before calling.
int CToolbarLayoutModel::Move(int row, int to)
{
    // beginMoveRows names the row the entry goes before, in the old order.
    const int before = to > row ? to + 1 : to;
    // Moving row 2 down to 3 announces 4, and moving it up to 1 announces 1. Announcing 3 for the
    // downward move would name the entry's present place, which beginMoveRows refuses. The list's
    // own move below takes the final position instead.
    beginMoveRows({}, row, row, {}, before);
    m_layout.move(row, to);
    endMoveRows();
    return to;
}

int CToolbarLayoutModel::MoveUp(int row)
{
    return CanMoveUp(row) ? Move(row, row - 1) : -1;
}

int CToolbarLayoutModel::MoveDown(int row)
{
    return CanMoveDown(row) ? Move(row, row + 1) : -1;
}

int CToolbarLayoutModel::InsertSeparatorAfter(int row)
{
    // Row 2 gives position 3; a row of -1 gives the list's size, which appends.
    const int at = IsRow(row) ? row + 1 : int(m_layout.size());
    beginInsertRows({}, at, at);
    m_layout.insert(at, ToolbarEntry{0, true});
    endInsertRows();
    return at;
}

bool CToolbarLayoutModel::DeleteSeparator(int row)
{
    // This test keeps buttons from being removed, as removeAt would take any entry.
    if (!CanDeleteSeparator(row))
        return false;
    beginRemoveRows({}, row, row);
    m_layout.removeAt(row);
    endRemoveRows();
    return true;
}
