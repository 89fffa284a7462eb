/*
 * Supplies the search-site table with text, and marks the current site by an icon, a bold font and
 * CurrentRole. Both insert methods pass through insertRow, which checks capacity before the base
 * class announces anything to the views.
 */
#include "searchsitetablemodel.h"

#include "stringtable.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// One id per Column, in the enum's order; headerData indexes it directly after its range check.
constexpr int HeaderIds[] = {37007, 37042, 37009, 37014};
constexpr int NoKeyId = 37010;

} // namespace

CSearchSiteTableModel::CSearchSiteTableModel(QObject *parent)
    : COptionRowsModel(parent)
{
}

int CSearchSiteTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CSearchSiteTableModel::KeyText(QChar letter)
{
    // A null letter means no key is assigned; the letter K gives "Ctrl+K".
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
        // A separator shows its name alone; its URL, encoding and key cells stay empty.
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
        // Not limited to a column, unlike the icon, so the whole row turns bold.
        if (row.current) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case CurrentRole:
        // Answered for any column, so callers may ask through whichever cell they hold.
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
    // Must come before insertListRow, which calls beginInsertRows ahead of the insertion: a
    // refusal by the list after that would leave views counting a row that does not exist.
    if (m_list.IsFull())
        return -1;
    // The member pointer selects which kind of row is inserted, so sites and separators share the
    // capacity check.
    return insertListRow(selected, [insert](CSearchSiteEditList &list, int after) { return (list.*insert)(after); });
}

int CSearchSiteTableModel::insertSite(int selected)
{
    return insertRow(selected, &CSearchSiteEditList::InsertSite);
}

int CSearchSiteTableModel::insertSeparator(int selected)
{
    return insertRow(selected, &CSearchSiteEditList::InsertSeparator);
}
