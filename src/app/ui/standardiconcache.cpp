#include "standardiconcache.h"

#include "windowglyphs.h"

#include <QApplication>
#include <QStyleOption>
#include <QWidget>

namespace {

// The style's icons the program draws itself; title-bar ones come boxed,
// as small title bars and dock bars show them.
struct OwnDrawing
{
    QStyle::StandardPixmap pixmap;
    WindowGlyph glyph;
    bool boxed;
};

constexpr OwnDrawing kOwnDrawings[] = {
    {QStyle::SP_TitleBarMinButton, WindowGlyph::Minimise, true},
    {QStyle::SP_TitleBarMaxButton, WindowGlyph::Maximise, true},
    {QStyle::SP_TitleBarNormalButton, WindowGlyph::Restore, true},
    {QStyle::SP_TitleBarCloseButton, WindowGlyph::Close, true},
    {QStyle::SP_ToolBarHorizontalExtensionButton, WindowGlyph::OverflowRight, false},
    {QStyle::SP_ToolBarVerticalExtensionButton, WindowGlyph::OverflowDown, false},
};

const OwnDrawing *OwnDrawingOf(QStyle::StandardPixmap pixmap)
{
    for (const OwnDrawing &drawing : kOwnDrawings) {
        if (drawing.pixmap == pixmap)
            return &drawing;
    }
    return nullptr;
}

QIcon OwnIcon(const OwnDrawing &drawing)
{
    const QColor colour = QApplication::palette().color(QPalette::ButtonText);
    return drawing.boxed ? WindowGlyphs::BoxedIcon(drawing.glyph, colour) : WindowGlyphs::Icon(drawing.glyph, colour);
}

} // namespace

QIcon CStandardIconCache::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                       const QWidget *widget) const
{
    // Arrows and the like turn with the writing direction.
    const Qt::LayoutDirection direction = option ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QApplication::layoutDirection();
    // An option carries state the style's icon may depend on; those are not
    // kept. The program's own drawings look the same in every state.
    const OwnDrawing *own = OwnDrawingOf(standardIcon);
    if (option && !own)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const quint64 key = (quint64(standardIcon) << 1) | (direction == Qt::RightToLeft ? 1 : 0);
    auto found = m_icons.constFind(key);
    if (found != m_icons.constEnd())
        return *found;
    const QIcon icon = own ? OwnIcon(*own) : QProxyStyle::standardIcon(standardIcon, option, widget);
    m_icons.insert(key, icon);
    return icon;
}
