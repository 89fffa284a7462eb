#pragma once

// The toolbar layout as a list to edit: one row per entry in layout order,
// the button's label (or "(セパレーター)") with a check box for shown, and
// the edits the options page offers: move a row up or down, insert a shown
// separator after a row, delete a separator. Buttons themselves can only be
// moved and hidden, never removed, so every layout it gives back is complete.

#include "toolbarlayout.h"

#include <QAbstractListModel>

class CToolbarLayoutModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CToolbarLayoutModel(QObject *parent = nullptr);

    // Replaces every row (a model reset, not an edit).
    void SetLayout(const ToolbarLayout &layout);
    const ToolbarLayout &layout() const { return m_layout; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool CanMoveUp(int row) const;
    bool CanMoveDown(int row) const;
    bool CanDeleteSeparator(int row) const;

    // Each answers the row the moved or inserted entry now has, -1 when
    // nothing changed.
    int MoveUp(int row);
    int MoveDown(int row);
    // After row; with no valid row at the end.
    int InsertSeparatorAfter(int row);
    bool DeleteSeparator(int row);

private:
    bool IsRow(int row) const { return row >= 0 && row < m_layout.size(); }
    int Move(int row, int to);

    ToolbarLayout m_layout;
};
