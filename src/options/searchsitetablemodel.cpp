#include "searchsitetablemodel.h"

#include "stringtable.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

constexpr int HeaderIds[] = {37007, 37042, 37009, 37014};
constexpr int NoKeyId = 37010;

} // namespace

CSearchSiteTableModel::CSearchSiteTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void CSearchSiteTableModel::reset(const CSearchSiteEditList &list)
{
    beginResetModel();
    m_list = list;
    endResetModel();
}

int CSearchSiteTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.Count();
}

int CSearchSiteTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CSearchSiteTableModel::KeyText(QChar letter)
{
    return letter.isNull() ? LoadString(NoKeyId) : u"Ctrl+"_s + letter;
}

QVariant CSearchSiteTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.Count())
        return {};
    const SearchSiteRow &row = m_list.Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (row.site.IsSeparator())
            return index.column() == NameColumn ? QVariant(row.site.name) : QVariant();
        switch (index.column()) {
        case NameColumn:
            return row.site.name;
        case UrlColumn:
            return row.site.urlTemplate;
        case EncodingColumn:
            return SearchEncodingName(row.site.encoding);
        case KeyColumn:
            return KeyText(row.site.letter);
        }
        return {};
    case Qt::DecorationRole:
        if (index.column() == NameColumn && row.current)
            return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
        return {};
    case Qt::FontRole:
        if (row.current) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case CurrentRole:
        return row.current;
    }
    return {};
}

QVariant CSearchSiteTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return LoadString(HeaderIds[section]);
}

int CSearchSiteTableModel::insertRow(int selected, int (CSearchSiteEditList::*insert)(int))
{
    if (m_list.IsFull())
        return -1;
    const int at = selected >= 0 && selected < m_list.Count() ? selected + 1 : m_list.Count();
    beginInsertRows(QModelIndex(), at, at);
    const int row = (m_list.*insert)(selected);
    endInsertRows();
    return row;
}

int CSearchSiteTableModel::insertSite(int selected)
{
    return insertRow(selected, &CSearchSiteEditList::InsertSite);
}

int CSearchSiteTableModel::insertSeparator(int selected)
{
    return insertRow(selected, &CSearchSiteEditList::InsertSeparator);
}

bool CSearchSiteTableModel::removeSite(int row)
{
    if (row < 0 || row >= m_list.Count())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_list.Remove(row);
    endRemoveRows();
    return true;
}

bool CSearchSiteTableModel::moveSite(int row, int delta)
{
    if (!m_list.CanMove(row, delta))
        return false;
    // Qt names the place before which the row lands.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), delta > 0 ? row + 2 : row - 1);
    m_list.Move(row, delta);
    endMoveRows();
    return true;
}

void CSearchSiteTableModel::rowChanged(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

bool CSearchSiteTableModel::setName(int row, const QString &name)
{
    if (!m_list.SetName(row, name))
        return false;
    rowChanged(row);
    return true;
}

bool CSearchSiteTableModel::setTemplate(int row, const QString &urlTemplate)
{
    if (!m_list.SetTemplate(row, urlTemplate))
        return false;
    rowChanged(row);
    return true;
}

bool CSearchSiteTableModel::setEncoding(int row, int encoding)
{
    if (!m_list.SetEncoding(row, encoding))
        return false;
    rowChanged(row);
    return true;
}

bool CSearchSiteTableModel::setLetter(int row, QChar letter)
{
    if (!m_list.SetLetter(row, letter))
        return false;
    rowChanged(row);
    return true;
}
