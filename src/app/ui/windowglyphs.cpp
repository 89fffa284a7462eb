/*
 * Paints small icons with QPainter. An icon starts as a transparent square pixmap; one dispatcher
 * picks the pen and smoothing for the glyph and hands it to a drawing helper, and the finished
 * pixmap becomes a QIcon. The window boxes share one routine that takes its coordinates from a
 * table, so the 16-pixel and 10-pixel sizes differ in numbers and not in code.
 */
#include "windowglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The second chevron is the first moved 4 units the way the tips point: down gives
// (4,4)-(8,8)-(12,4), then (4,8)-(8,12)-(12,8). The caller sets the pen and must leave the brush
// empty, or the open paths would be filled.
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
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawPolygon(QPolygonF({QPointF(12, 8), QPointF(8, 4), QPointF(8, 6.5), QPointF(4, 6.5), QPointF(4, 9.5),
                             QPointF(8, 9.5), QPointF(8, 12)}));
}

// Where the parts of the window-box glyphs go, in the caption size and in
// the small boxed size.
struct BoxGeometry
{
    QRect minimiseBar;
    QRect maximiseFrame;
    QRect maximiseTitle;
    QRect restoreBack;
    QRect restoreBackTitle;
    QRect restoreFront;
    QRect restoreFrontTitle;
    QLineF crossDown;
    QLineF crossUp;
    qreal crossWidth;
};

// An outline drawn with a 1-pixel pen covers one pixel more than its QRect each way, a filled
// rectangle exactly its own: the 9 x 9 frame spans 10 pixels, hence the title bar of width 10.
const BoxGeometry LargeBox{QRect(4, 11, 7, 2),    QRect(3, 3, 9, 9),       QRect(3, 3, 10, 2),
                           QRect(6, 3, 7, 6),     QRect(6, 3, 8, 2),       QRect(3, 6, 7, 6),
                           QRect(3, 6, 8, 2),     QLineF(4, 4, 12, 12),    QLineF(4, 12, 12, 4),
                           1.6};
// The empty QRects leave the small restore windows without title bars, since filling an empty
// rectangle paints nothing.
const BoxGeometry SmallBox{QRect(3, 6, 4, 1),     QRect(2, 2, 5, 5),       QRect(2, 2, 6, 2),
                           QRect(4, 2, 3, 3),     QRect(),                 QRect(2, 4, 3, 3),
                           QRect(),               QLineF(2.8, 2.8, 7.2, 7.2), QLineF(2.8, 7.2, 7.2, 2.8),
                           1.2};

void DrawWindowBox(QPainter &g, WindowGlyph glyph, const QColor &ink, const BoxGeometry &box)
{
    // Square glyphs on whole pixels; only the cross is smoothed.
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QPen(ink, 1));
    switch (glyph) {
    case WindowGlyph::Minimise:
        g.fillRect(box.minimiseBar, ink);
        break;
    case WindowGlyph::Maximise:
        g.drawRect(box.maximiseFrame);
        g.fillRect(box.maximiseTitle, ink);
        break;
    case WindowGlyph::Restore:
        // Two overlapping windows; the front one hides the back one's corner.
        g.drawRect(box.restoreBack);
        g.fillRect(box.restoreBackTitle, ink);
        // Clear wipes the pixels to transparent, and the extra pixel takes in the front outline's
        // right and bottom edges. SourceOver must come back before the front window is drawn, or
        // its strokes would erase too.
        g.setCompositionMode(QPainter::CompositionMode_Clear);
        g.fillRect(box.restoreFront.adjusted(0, 0, 1, 1), Qt::transparent);
        g.setCompositionMode(QPainter::CompositionMode_SourceOver);
        g.drawRect(box.restoreFront);
        g.fillRect(box.restoreFrontTitle, ink);
        break;
    case WindowGlyph::Close:
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(ink, box.crossWidth));
        g.drawLine(box.crossDown);
        g.drawLine(box.crossUp);
        break;
    default:
        break;
    }
}

void DrawGlyph(QPainter &g, WindowGlyph glyph, const QColor &colour)
{
    switch (glyph) {
    case WindowGlyph::Minimise:
    case WindowGlyph::Maximise:
    case WindowGlyph::Restore:
    case WindowGlyph::Close:
        DrawWindowBox(g, glyph, colour, LargeBox);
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
    // The painter has to let go of the pixmap before it is read. Mirroring swaps left and right
    // only: the arrow tip at x = 12 lands at 16 - 12 = 4.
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
    // The frame goes first, while smoothing is on, as DrawWindowBox turns it off. The half-pixel
    // inset centres the 1-pixel line on the outermost pixels.
    g.setRenderHint(QPainter::Antialiasing);
    QColor frame = colour;
    frame.setAlpha(110);
    g.setPen(QPen(frame, 1));
    g.drawRoundedRect(QRectF(0.5, 0.5, SmallSize - 1, SmallSize - 1), 2, 2);
    QColor ink = colour;
    ink.setAlpha(200);
    DrawWindowBox(g, glyph, ink, SmallBox);
    g.end();
    return QIcon(pixmap);
}
