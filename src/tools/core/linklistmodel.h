#pragma once

// The link extraction tool's list: the link set of one extraction or list
// file with its source page, and the rows the filters show, each with its
// check box. The tool window is a view of it; a user's change of a check box
// is remembered in the link set, so that a later filter shows the row
// unchecked again.

#include "linkset.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

class CLinkListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    // True for an address already opened (drawn in grey).
    static constexpr int OpenedRole = Qt::UserRole + 1;

    explicit CLinkListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A new extraction or list: the links and source replace the old ones,
    // every mark is cleared, and the rows are every address the exclusion
    // patterns let through, checked.
    void Replace(const QStringList &links, const QString &title, const QString &sourceAddress,
                 const QStringList &exclusionPatterns);
    // Shows the addresses neither deleted nor excluded that pass the filter
    // text's terms; each shown row is checked unless the user unchecked it.
    void ApplyFilter(const QString &filterText);

    const QString &Title() const { return m_title; }
    const QString &SourceAddress() const { return m_source; }
    QString AddressAt(int row) const;
    bool IsChecked(int row) const { return m_rows.at(row).checked; }
    QStringList ShownAddresses() const;
    bool HasCheckedRows() const;

    // The checked rows' addresses, top to bottom; each is marked opened and
    // unchecked (as the user would have), for the browse manager.
    QStringList TakeCheckedForOpening();
    // A double-clicked row: marked opened and unchecked; its address.
    QString OpenRow(int row);
    // Unchecks every given row when all of them are checked, else checks them all.
    void ToggleChecks(const QList<int> &rows);
    // Marks the rows' addresses deleted and removes the rows.
    void DeleteRows(QList<int> rows);

private:
    struct Row {
        int link;     // index into the link set
        bool checked;
    };
    void SetChecked(int row, bool checked, bool byUser);

    CLinkSet m_links;
    QList<Row> m_rows;
    QString m_title;
    QString m_source;
};
