#pragma once

// The rows of the search-site editor: name, URL, encoding and key of each
// site over the page's copy, the current site's row marked. Every change of
// the rows goes through here so that the view and the page's changed mark
// follow it.

#include "searchsiteedit.h"

#include <QAbstractTableModel>

class CSearchSiteTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, UrlColumn, EncodingColumn, KeyColumn, ColumnCount };
    // True on the current site's row.
    static constexpr int CurrentRole = Qt::UserRole;

    explicit CSearchSiteTableModel(QObject *parent = nullptr);

    void reset(const CSearchSiteEditList &list);
    const CSearchSiteEditList &list() const { return m_list; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The new row, or -1 when the list is full.
    int insertSite(int selected);
    int insertSeparator(int selected);
    bool removeSite(int row);
    bool moveSite(int row, int delta);
    bool setName(int row, const QString &name);
    bool setTemplate(int row, const QString &urlTemplate);
    bool setEncoding(int row, int encoding);
    bool setLetter(int row, QChar letter);

    // "Ctrl+" and the letter, or "なし".
    static QString KeyText(QChar letter);

private:
    int insertRow(int selected, int (CSearchSiteEditList::*insert)(int));
    void rowChanged(int row);

    CSearchSiteEditList m_list;
};
