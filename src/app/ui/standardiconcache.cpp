#include "standardiconcache.h"

#include "windowglyphs.h"

#include <QApplication>
#include <QStyleOption>
#include <QWidget>

#include <optional>

namespace {

std::optional<WindowGlyph> OwnGlyph(QStyle::StandardPixmap standardIcon)
{
    switch (standardIcon) {
    case QStyle::SP_TitleBarMinButton:
        return WindowGlyph::Minimise;
    case QStyle::SP_TitleBarMaxButton:
        return WindowGlyph::Maximise;
    case QStyle::SP_TitleBarNormalButton:
        return WindowGlyph::Restore;
    case QStyle::SP_TitleBarCloseButton:
        return WindowGlyph::Close;
    case QStyle::SP_ToolBarHorizontalExtensionButton:
        return WindowGlyph::OverflowRight;
    case QStyle::SP_ToolBarVerticalExtensionButton:
        return WindowGlyph::OverflowDown;
    default:
        return std::nullopt;
    }
}

} // namespace

QIcon CStandardIconCache::OwnIcon(StandardPixmap standardIcon) const
{
    const std::optional<WindowGlyph> glyph = OwnGlyph(standardIcon);
    if (!glyph)
        return QIcon();
    const QColor colour = QApplication::palette().color(QPalette::ButtonText);
    switch (standardIcon) {
    case SP_TitleBarMinButton:
    case SP_TitleBarMaxButton:
    case SP_TitleBarNormalButton:
    case SP_TitleBarCloseButton:
        return WindowGlyphs::BoxedIcon(*glyph, colour);
    default:
        return WindowGlyphs::Icon(*glyph, colour);
    }
}

QIcon CStandardIconCache::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                       const QWidget *widget) const
{
    // Arrows and the like turn with the writing direction.
    const Qt::LayoutDirection direction = option ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QApplication::layoutDirection();
    // An option carries state the style's icon may depend on; those are not
    // kept. The program's own drawings look the same in every state.
    if (option && !OwnGlyph(standardIcon))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const quint64 key = (quint64(standardIcon) << 1) | (direction == Qt::RightToLeft ? 1 : 0);
    auto found = m_icons.constFind(key);
    if (found != m_icons.constEnd())
        return *found;
    QIcon icon = OwnIcon(standardIcon);
    if (icon.isNull())
        icon = QProxyStyle::standardIcon(standardIcon, option, widget);
    m_icons.insert(key, icon);
    return icon;
}
