/*
 * Keeps the registered gestures as table rows between loading and saving. SetEntries parses entry
 * texts into arrows and an action index, the edits work on those rows alone, and Entries builds
 * texts from them again, so a caller must fetch Entries to keep the edits. Every change to the
 * rows is announced through the model's begin and end calls or dataChanged, which attached views
 * rely on.
 */
#include "gesturelistmodel.h"

#include "comcmd.h"
#include "comgesture.h"
#include "stringtable.h"

namespace {

constexpr int kStringGesture = 37024;
constexpr int kStringCommand = 37025;

bool isActionIndex(int index)
{
    return index >= 0 && index < kActionCommandPlaces;
}

} // namespace

CGestureListModel::CGestureListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void CGestureListModel::SetEntries(const QStringList &entries)
{
    beginResetModel();
    m_rows.clear();
    for (const QString &entry : entries) {
        if (const auto parsed = CComGesture::ParseEntry(entry))
            m_rows.append({parsed->arrows, parsed->actionIndex});
    }
    endResetModel();
}

QStringList CGestureListModel::Entries() const
{
    QStringList entries;
    for (const Row &row : m_rows) {
        // Rows hold arrows, so they are turned back into letters first: a row "←→" with action
        // index 3 becomes "LR", a tab and 3.
        if (auto entry = CComGesture::MakeEntry(CComGesture::LettersOf(row.arrows), row.actionIndex))
            entries.append(*entry);
    }
    return entries;
}

// The comparison is exact and the first match wins. Append does not look for duplicates, so a
// caller that wants each gesture once has to ask here first.
int CGestureListModel::FindArrows(const QString &arrows) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].arrows == arrows)
            return int(i);
    }
    return -1;
}

QString CGestureListModel::ArrowsAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].arrows : QString();
}

int CGestureListModel::ActionIndexAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].actionIndex : -1;
}

bool CGestureListModel::Append(const QString &arrows, int actionIndex)
{
    if (arrows.isEmpty() || !isActionIndex(actionIndex))
        return false;
    const int row = int(m_rows.size());
    // The new row's number is the old size: with 3 rows, row 3 is announced, before the list
    // grows.
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append({arrows, actionIndex});
    endInsertRows();
    return true;
}

bool CGestureListModel::SetActionIndex(int row, int actionIndex)
{
    if (row < 0 || row >= m_rows.size() || !isActionIndex(actionIndex))
        return false;
    // An unchanged index counts as success, but views are not told to repaint.
    if (m_rows[row].actionIndex == actionIndex)
        return true;
    m_rows[row].actionIndex = actionIndex;
    Q_EMIT dataChanged(index(row, CommandColumn), index(row, CommandColumn));
    return true;
}

bool CGestureListModel::Remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    return true;
}

int CGestureListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CGestureListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CGestureListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex also refuses rows outside the list and indexes of another model, so the row
    // lookup below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    const Row &row = m_rows[index.row()];
    if (index.column() == GestureColumn)
        return row.arrows;
    // An action index without a name shows as an empty cell.
    return CComCmd::ActionCommandName(row.actionIndex).value_or(QString());
}

QVariant CGestureListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == GestureColumn)
        return LoadString(kStringGesture);
    if (section == CommandColumn)
        return LoadString(kStringCommand);
    return {};
}
