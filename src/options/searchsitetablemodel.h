#pragma once

// The rows of the search-site editor: name, URL, encoding and key of each
// site over the page's copy, the current site's row marked. Every change of
// the rows goes through here so that the view and the page's changed mark
// follow it.

#include "optionrowsmodel.h"
#include "searchsiteedit.h"

class CSearchSiteTableModel final : public COptionRowsModel<CSearchSiteEditList>
{
    Q_OBJECT

public:
    enum Column { NameColumn, UrlColumn, EncodingColumn, KeyColumn, ColumnCount };
    // True on the current site's row.
    static constexpr int CurrentRole = Qt::UserRole;

    explicit CSearchSiteTableModel(QObject *parent = nullptr);


    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The new row, or -1 when the list is full.
    int insertSite(int selected);
    int insertSeparator(int selected);
    bool removeSite(int row) { return removeListRow(row); }
    bool moveSite(int row, int delta) { return moveListRow(row, delta); }
    bool setName(int row, const QString &name) { return setListField(row, &CSearchSiteEditList::SetName, name); }
    bool setTemplate(int row, const QString &urlTemplate)
    {
        return setListField(row, &CSearchSiteEditList::SetTemplate, urlTemplate);
    }
    bool setEncoding(int row, int encoding) { return setListField(row, &CSearchSiteEditList::SetEncoding, encoding); }
    bool setLetter(int row, QChar letter) { return setListField(row, &CSearchSiteEditList::SetLetter, letter); }

    // "Ctrl+" and the letter, or "なし".
    static QString KeyText(QChar letter);

private:
    int insertRow(int selected, int (CSearchSiteEditList::*insert)(int));
};
