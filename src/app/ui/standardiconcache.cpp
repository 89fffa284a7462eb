#include "standardiconcache.h"

#include <QWidget>

QIcon CStandardIconCache::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                       const QWidget *widget) const
{
    // An option carries state the icon may depend on; those are not kept.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // Arrows and the like turn with the writing direction.
    const Qt::LayoutDirection direction = widget ? widget->layoutDirection() : Qt::LeftToRight;
    const quint64 key = (quint64(standardIcon) << 1) | (direction == Qt::RightToLeft ? 1 : 0);
    auto found = m_icons.constFind(key);
    if (found != m_icons.constEnd())
        return *found;
    const QIcon icon = QProxyStyle::standardIcon(standardIcon, option, widget);
    m_icons.insert(key, icon);
    return icon;
}
