/*
 * Copies an entry's icon from its own role into the style option before the entry is painted.
 */
#include "siteicondelegate.h"

#include <QIcon>

void CSiteIconDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QIcon icon = index.data(SiteIconRole).value<QIcon>();
    if (icon.isNull())
        return;
    option->icon = icon;
    // The style draws the icon only when this feature is set.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = option->decorationSize.isValid() ? option->decorationSize : QSize(16, 16);
}
