/*
 * Paints one small button picture per call and returns it as an icon. A switch on the requested
 * glyph picks the strokes, and the two find glyphs share one helper that differs only in the
 * arrow's direction. No picture is cached, so a changed text colour needs a new call.
 */
#include "searchbarglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 16;

void DrawArrow(QPainter &p, bool down)
{
    // A text line on the left, the arrow on the right.
    p.drawLine(QPointF(2, 4), QPointF(7, 4));
    p.drawLine(QPointF(2, 8), QPointF(7, 8));
    p.drawLine(QPointF(2, 12), QPointF(7, 12));
    QPainterPath head;
    // The shaft stops at the base of the head. The up arrow is the down arrow mirrored about y =
    // 8: a shaft from 2 to 10 becomes 14 to 6, and the tip moves from 14 to 2.
    if (down) {
        p.drawLine(QPointF(11.5, 2), QPointF(11.5, 10));
        head.moveTo(8.5, 10);
        head.lineTo(14.5, 10);
        head.lineTo(11.5, 14);
    } else {
        p.drawLine(QPointF(11.5, 6), QPointF(11.5, 14));
        head.moveTo(8.5, 6);
        head.lineTo(14.5, 6);
        head.lineTo(11.5, 2);
    }
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

} // namespace

QIcon SearchBarGlyphs::Icon(SearchBarGlyph glyph, const QColor &colour)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    switch (glyph) {
    case SearchBarGlyph::WebSearch:
        p.drawEllipse(QRectF(2, 2, 8, 8));
        // The painter holds its own copy of the pen, so the wider handle stroke takes effect only
        // through the second setPen.
        pen.setWidthF(2.5);
        p.setPen(pen);
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    case SearchBarGlyph::FindNext:
        DrawArrow(p, true);
        break;
    case SearchBarGlyph::FindPrevious:
        DrawArrow(p, false);
        break;
    case SearchBarGlyph::SelectWord:
        p.drawLine(QPointF(2, 3), QPointF(2, 13));
        p.drawLine(QPointF(2, 3), QPointF(4, 3));
        p.drawLine(QPointF(2, 13), QPointF(4, 13));
        p.drawLine(QPointF(14, 3), QPointF(14, 13));
        p.drawLine(QPointF(12, 3), QPointF(14, 3));
        p.drawLine(QPointF(12, 13), QPointF(14, 13));
        p.fillRect(QRectF(5, 6, 6, 4), colour);
        break;
    case SearchBarGlyph::Marking: {
        p.fillRect(QRectF(1, 11, 14, 4), QColor(255, 230, 0));
        // This path hides the outer pen inside the case; the outline is still stroked with the 1.5
        // wide pen set on the painter.
        QPainterPath pen;
        pen.moveTo(5, 10);
        pen.lineTo(12, 3);
        pen.lineTo(14, 5);
        pen.lineTo(7, 12);
        pen.closeSubpath();
        p.drawPath(pen);
        break;
    }
    }
    // Painting must finish before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}
