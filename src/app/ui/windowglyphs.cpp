#include "windowglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

void DrawChevrons(QPainter &g, bool down)
{
    // Two small chevrons, as the overflow of a bar is usually shown.
    for (int offset : {0, 4}) {
        QPainterPath path;
        if (down) {
            path.moveTo(4, 4 + offset);
            path.lineTo(8, 8 + offset);
            path.lineTo(12, 4 + offset);
        } else {
            path.moveTo(4 + offset, 4);
            path.lineTo(8 + offset, 8);
            path.lineTo(4 + offset, 12);
        }
        g.drawPath(path);
    }
}

void DrawGoRight(QPainter &g)
{
    // A green disc with a white arrow, the usual "go" button.
    g.setPen(QPen(QColor(0x2E, 0x6B, 0x2A), 1));
    g.setBrush(QColor(0x4C, 0xA0, 0x3A));
    g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QPainterPath arrow;
    arrow.moveTo(12, 8);
    arrow.lineTo(8, 4);
    arrow.lineTo(8, 6.5);
    arrow.lineTo(4, 6.5);
    arrow.lineTo(4, 9.5);
    arrow.lineTo(8, 9.5);
    arrow.lineTo(8, 12);
    arrow.closeSubpath();
    g.fillPath(arrow, Qt::white);
}

void DrawGlyph(QPainter &g, WindowGlyph glyph, const QColor &colour)
{
    g.setPen(QPen(colour, 1));
    switch (glyph) {
    case WindowGlyph::Minimise:
        g.fillRect(QRect(4, 11, 7, 2), colour);
        break;
    case WindowGlyph::Maximise:
        g.drawRect(QRect(3, 3, 9, 9));
        g.fillRect(QRect(3, 3, 10, 2), colour);
        break;
    case WindowGlyph::Restore:
        // Two overlapping windows; the front one hides the back one's corner.
        g.drawRect(QRect(6, 3, 7, 6));
        g.fillRect(QRect(6, 3, 8, 2), colour);
        g.setCompositionMode(QPainter::CompositionMode_Clear);
        g.fillRect(QRect(3, 6, 8, 7), Qt::transparent);
        g.setCompositionMode(QPainter::CompositionMode_SourceOver);
        g.drawRect(QRect(3, 6, 7, 6));
        g.fillRect(QRect(3, 6, 8, 2), colour);
        break;
    case WindowGlyph::Close:
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(colour, 1.6));
        g.drawLine(QPointF(4, 4), QPointF(12, 12));
        g.drawLine(QPointF(4, 12), QPointF(12, 4));
        break;
    case WindowGlyph::OverflowRight:
    case WindowGlyph::OverflowDown:
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(colour, 1.4));
        DrawChevrons(g, glyph == WindowGlyph::OverflowDown);
        break;
    case WindowGlyph::GoRight:
    case WindowGlyph::GoLeft:
        g.setRenderHint(QPainter::Antialiasing);
        DrawGoRight(g); // the left one is its mirror image (Icon)
        break;
    }
}

} // namespace

QIcon WindowGlyphs::Icon(WindowGlyph glyph, const QColor &colour)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter g(&pixmap);
    DrawGlyph(g, glyph, colour);
    g.end();
    if (glyph == WindowGlyph::GoLeft)
        return QIcon(QPixmap::fromImage(pixmap.toImage().mirrored(true, false)));
    return QIcon(pixmap);
}

QIcon WindowGlyphs::BoxedIcon(WindowGlyph glyph, const QColor &colour)
{
    QPixmap pixmap(SmallSize, SmallSize);
    pixmap.fill(Qt::transparent);
    QPainter g(&pixmap);
    g.setRenderHint(QPainter::Antialiasing);
    QColor frame = colour;
    frame.setAlpha(110);
    g.setPen(QPen(frame, 1));
    g.drawRoundedRect(QRectF(0.5, 0.5, SmallSize - 1, SmallSize - 1), 2, 2);
    QColor ink = colour;
    ink.setAlpha(200);
    // Square glyphs on whole pixels; only the cross is smoothed.
    g.setRenderHint(QPainter::Antialiasing, glyph == WindowGlyph::Close);
    g.setPen(QPen(ink, glyph == WindowGlyph::Close ? 1.2 : 1.0));
    switch (glyph) {
    case WindowGlyph::Minimise:
        g.fillRect(QRect(3, 6, 4, 1), ink);
        break;
    case WindowGlyph::Maximise:
        g.drawRect(QRect(2, 2, 5, 5));
        g.fillRect(QRect(2, 2, 6, 2), ink);
        break;
    case WindowGlyph::Restore:
        g.drawRect(QRect(4, 2, 3, 3));
        g.setCompositionMode(QPainter::CompositionMode_Clear);
        g.fillRect(QRect(2, 4, 4, 4), Qt::transparent);
        g.setCompositionMode(QPainter::CompositionMode_SourceOver);
        g.drawRect(QRect(2, 4, 3, 3));
        break;
    case WindowGlyph::Close:
    default:
        g.drawLine(QPointF(2.8, 2.8), QPointF(7.2, 7.2));
        g.drawLine(QPointF(2.8, 7.2), QPointF(7.2, 2.8));
        break;
    }
    g.end();
    return QIcon(pixmap);
}
