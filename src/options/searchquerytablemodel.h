#pragma once

// The rows of the query linkage editor: URL prefix, query name and encoding
// of each entry over the page's copy, with the switch beside them. Every
// change of the rows goes through here so that the view and the page's
// changed mark follow it.

#include "optionrowsmodel.h"
#include "searchqueryedit.h"

class CSearchQueryTableModel final : public COptionRowsModel<CSearchQueryEditList>
{
    Q_OBJECT

public:
    enum Column { UrlColumn, QueryNameColumn, EncodingColumn, ColumnCount };

    explicit CSearchQueryTableModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The switch is no row: it changes no row either.
    void setEnabled(bool enabled) { m_list.SetEnabled(enabled); }
    int insertEntry(int selected);
    bool removeEntry(int row) { return removeListRow(row); }
    bool moveEntry(int row, int delta) { return moveListRow(row, delta); }
    bool setPrefix(int row, const QString &prefix) { return setListField(row, &CSearchQueryEditList::SetPrefix, prefix); }
    bool setQueryName(int row, const QString &queryName)
    {
        return setListField(row, &CSearchQueryEditList::SetQueryName, queryName);
    }
    bool setEncoding(int row, int encoding) { return setListField(row, &CSearchQueryEditList::SetEncoding, encoding); }
};
