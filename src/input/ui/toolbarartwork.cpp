/*
 * Draws the toolbar button pictures as vector shapes, so one description serves any pixel size.
 * DrawToolbarButtonImage checks its arguments, prepares a transparent image and scales the painter
 * from the 16-unit grid to pixels; drawButton then picks the shapes by index, in the colours
 * paletteFor has set for the look. The helpers for shared shapes leave their pen and brush on the
 * painter, apart from arrow, which restores it, so later shapes set what they need themselves.
 */
#include "toolbarartwork.h"

#include "toolbarlayout.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The images are drawn on a 16-unit grid and scaled; the normal look is the
// hot look with its colours muted, as toolbars of this kind show them.
struct Palette
{
    QColor green, red, blue, yellow, grey, dark, paper;
};

Palette paletteFor(ToolbarArtworkLook look)
{
    Palette p{QColor(40, 150, 60), QColor(210, 40, 40), QColor(40, 100, 200),
              QColor(240, 190, 30), QColor(150, 150, 150), QColor(60, 60, 60), QColor(255, 255, 255)};
    // Saturation drops to three fifths and value to nine tenths while the hue stays: red with
    // value 210 goes to 189. The loop runs over pointers so that it changes the members of p and
    // not copies. Grey, dark and paper are the same in both looks.
    if (look == ToolbarArtworkLook::Normal) {
        for (QColor *c : {&p.green, &p.red, &p.blue, &p.yellow})
            *c = QColor::fromHsv(c->hue(), c->saturation() * 3 / 5, std::min(255, c->value() * 9 / 10));
    }
    return p;
}

// The path is a left-pointing arrow around the origin, moved to the grid centre (8, 8) and turned
// there. Positive angles turn clockwise because y grows downwards, so 0 gives left, 90 up and 180
// right. save and restore keep the move and the turn from reaching later shapes.
void arrow(QPainter &g, const QColor &colour, qreal angle)
{
    g.save();
    g.translate(8, 8);
    g.rotate(angle);
    QPainterPath path;
    path.moveTo(-6, 0);
    path.lineTo(0, -6);
    path.lineTo(0, -2.5);
    path.lineTo(6, -2.5);
    path.lineTo(6, 2.5);
    path.lineTo(0, 2.5);
    path.lineTo(0, 6);
    path.closeSubpath();
    g.setPen(QPen(colour.darker(150), 0.8));
    g.setBrush(colour);
    g.drawPath(path);
    g.restore();
}

void stopSign(QPainter &g, const Palette &p, QPointF centre, qreal radius)
{
    g.setPen(QPen(p.red.darker(150), 0.8));
    g.setBrush(p.red);
    g.drawEllipse(centre, radius, radius);
    // The cross arms end at about 0.64 of the radius (0.45 times the root of 2), which keeps the
    // round caps inside the disc.
    const qreal d = radius * 0.45;
    g.setPen(QPen(p.paper, 1.6, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(centre + QPointF(-d, -d), centre + QPointF(d, d));
    g.drawLine(centre + QPointF(-d, d), centre + QPointF(d, -d));
}

void circularArrow(QPainter &g, const QColor &colour, QPointF centre, qreal radius)
{
    g.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::FlatCap));
    g.setBrush(Qt::NoBrush);
    const QRectF box(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // runs from 60 to 340 degrees and leaves a gap of 80 on the right.
    g.drawArc(box, 60 * 16, 280 * 16);
    // The head at the start of the arc (60 degrees), pointing along it.
    const qreal a = qDegreesToRadians(60.0);
    // The sine is negated since y grows downwards: centre (8, 8.5) and radius 5.5 give about
    // (10.75, 3.74). The head's offsets from this point are fixed, so it keeps its size on smaller
    // arcs.
    const QPointF tip = centre + QPointF(std::cos(a) * radius, -std::sin(a) * radius);
    QPainterPath head;
    head.moveTo(tip + QPointF(-2.8, -2.2));
    head.lineTo(tip + QPointF(2.2, -1.2));
    head.lineTo(tip + QPointF(-0.6, 2.8));
    head.closeSubpath();
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawPath(head);
}

void page(QPainter &g, const Palette &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    g.setPen(QPen(p.dark, 0.8));
    g.setBrush(p.paper);
    g.drawPath(path);
}

void drawButton(QPainter &g, int index, const Palette &p)
{
    switch (index) {
    case 0: { // new page
        page(g, p, QRectF(3, 1.5, 10, 13));
        g.setPen(QPen(p.yellow.darker(130), 1.4, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(11, 9), QPointF(11, 15));
        g.drawLine(QPointF(8, 12), QPointF(14, 12));
        break;
    }
    case 1: arrow(g, p.green, 0); break;     // back
    case 2: arrow(g, p.green, 180); break;   // forward
    case 3: {                                // up
        g.setPen(QPen(p.yellow.darker(140), 0.8));
        g.setBrush(p.yellow);
        g.drawRect(QRectF(1.5, 7.5, 13, 7));
        g.save();
        // Together the two calls map y to 0.8 * y - 2, which moves the arrow's centre from 8 to
        // 4.4 and its lower end from 14 to 9.2, over the rectangle's top edge at 7.5.
        g.translate(0, -2);
        g.scale(1, 0.8);
        arrow(g, p.green, 90);
        g.restore();
        break;
    }
    case 4: stopSign(g, p, QPointF(8, 8), 6.5); break; // stop
    case 5:                                            // stop all
        stopSign(g, p, QPointF(6, 6), 4.8);
        stopSign(g, p, QPointF(10.2, 10.2), 4.8);
        break;
    case 6: circularArrow(g, p.blue, QPointF(8, 8.5), 5.5); break; // refresh
    case 7:                                                          // refresh all
        circularArrow(g, p.blue, QPointF(6, 6.5), 4);
        circularArrow(g, p.green, QPointF(10.5, 10.5), 4);
        break;
    case 8: { // home
        QPainterPath roof;
        roof.moveTo(1, 8);
        roof.lineTo(8, 1.5);
        roof.lineTo(15, 8);
        roof.closeSubpath();
        g.setPen(QPen(p.red.darker(150), 0.8));
        g.setBrush(p.red);
        g.drawPath(roof);
        g.setPen(QPen(p.dark, 0.8));
        g.setBrush(p.paper);
        g.drawRect(QRectF(3.5, 8, 9, 6.5));
        g.setBrush(p.blue);
        g.drawRect(QRectF(7, 10, 2.5, 4.5));
        break;
    }
    case 9: { // favorites: a star
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between the outer radius 7 and the inner
            // 2.8. The start at -90 degrees is the top, so i = 0 gives (8, 1.5).
            const qreal radius = i % 2 ? 2.8 : 7;
            const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
            const QPointF pt(8 + radius * std::cos(a), 8.5 + radius * std::sin(a));
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        g.setPen(QPen(p.yellow.darker(160), 0.8));
        g.setBrush(p.yellow);
        g.drawPath(star);
        break;
    }
    case 10: { // page list
        page(g, p, QRectF(2, 1.5, 12, 13));
        g.setPen(QPen(p.blue, 1.2));
        for (int row = 0; row < 4; ++row)
            g.drawLine(QPointF(4.5, 4.5 + row * 2.6), QPointF(11.5, 4.5 + row * 2.6));
        break;
    }
    case 11: { // history: a clock
        g.setPen(QPen(p.dark, 0.9));
        g.setBrush(p.paper);
        g.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        g.setPen(QPen(p.green.darker(120), 1.4, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(8, 8), QPointF(8, 3.5));
        g.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    }
    case 12: { // print
        g.setPen(QPen(p.dark, 0.8));
        g.setBrush(p.paper);
        g.drawRect(QRectF(4, 1.5, 8, 5));
        g.setBrush(p.grey);
        g.drawRect(QRectF(1.5, 6, 13, 6));
        g.setBrush(p.paper);
        g.drawRect(QRectF(4, 10, 8, 4.5));
        g.setPen(Qt::NoPen);
        g.setBrush(p.green);
        g.drawEllipse(QPointF(12.5, 8), 0.9, 0.9);
        break;
    }
    case 13: { // page lock: a padlock
        g.setPen(QPen(p.grey.darker(130), 1.8));
        g.setBrush(Qt::NoBrush);
        // The half circle ends at y = 5.5, the middle of its box (1.5 + 8 / 2); the two lines
        // carry it down to the body at 7.5.
        g.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        g.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        g.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        g.setPen(QPen(p.yellow.darker(160), 0.8));
        g.setBrush(p.yellow);
        g.drawRect(QRectF(2.5, 7.5, 11, 7));
        g.setPen(Qt::NoPen);
        g.setBrush(p.dark);
        g.drawEllipse(QPointF(8, 10.5), 1.1, 1.1);
        break;
    }
    case 14: { // link extraction: two chain links over a page
        page(g, p, QRectF(1.5, 1.5, 9, 12));
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(p.blue, 1.6));
        g.drawRoundedRect(QRectF(5, 7, 6, 3.6), 1.8, 1.8);
        g.setPen(QPen(p.blue.darker(130), 1.6));
        g.drawRoundedRect(QRectF(9, 9.5, 6, 3.6), 1.8, 1.8);
        break;
    }
    default:
        break;
    }
}

} // namespace

QImage DrawToolbarButtonImage(int index, int size, ToolbarArtworkLook look)
{
    if (index < 0 || index >= kToolbarButtonCount || size <= 0)
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before shapes are blended onto it.
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // Pens grow with the grid: at 24 pixels the factor is 1.5 and a 0.8 outline becomes 1.2 pixels
    // wide.
    g.scale(size / 16.0, size / 16.0);
    drawButton(g, index, paletteFor(look));
    return image;
}
