#pragma once

// Draws the address list's entries with their site icons. The icons are kept
// under a role of their own, not as the items' decoration: an editable combo
// box would draw the current item's decoration beside the field, and the
// field already shows the icon of whatever address it holds.

#include <QStyledItemDelegate>

class CSiteIconDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int SiteIconRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
