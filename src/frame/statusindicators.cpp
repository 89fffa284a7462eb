/*
 * Draws the status bar's icons in code and hands them out as two lists, one coloured, one grey and
 * struck through. drawImages paints each glyph into a QImage, indicatorSet wraps that function
 * with a name for PreparedImageSet, and images takes the finished set and converts it to pixmaps.
 * The glyph cases, the colour table and the panes share one order: entry i belongs to pane i + 1.
 */
#include "statusindicators.h"

#include "preparedimages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// One glyph per pane, drawn in colour into a 16x16 box.
void drawGlyph(QPainter &p, int index, const QColor &colour)
{
    QPen pen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0: // connection: a plug
        p.drawRect(QRectF(4.5, 5.5, 7, 5));
        p.drawLine(QPointF(6, 2.5), QPointF(6, 5.5));
        p.drawLine(QPointF(10, 2.5), QPointF(10, 5.5));
        p.drawLine(QPointF(8, 10.5), QPointF(8, 14));
        break;
    case 1: // zoom: a magnifier
        p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
        p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
        break;
    case 2: // privacy: an eye
        p.drawEllipse(QRectF(1.5, 4.5, 13, 7));
        p.setBrush(colour);
        p.drawEllipse(QRectF(6, 6, 4, 4));
        break;
    case 3: { // secure page: a padlock
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock; 0 to
        // 180 degrees is the upper half, the shackle.
        p.drawArc(QRectF(4.5, 2, 7, 8), 0, 180 * 16);
        p.setBrush(colour);
        p.drawRect(QRectF(3.5, 7, 9, 7));
        break;
    }
    case 4: { // blocked content: a shield with a mark
        QPainterPath shield;
        shield.moveTo(8, 1.5);
        shield.lineTo(14, 3.5);
        shield.cubicTo(14, 10, 11, 13, 8, 14.5);
        shield.cubicTo(5, 13, 2, 10, 2, 3.5);
        shield.closeSubpath();
        p.drawPath(shield);
        p.drawLine(QPointF(8, 5), QPointF(8, 9));
        p.drawPoint(QPointF(8, 11.5));
        break;
    }
    case 5: // all OFF: a power sign
        // Starts at 120 degrees and runs 300, ending at 420, that is 60. The gap between 60 and
        // 120 degrees is at the top, where the line goes.
        p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, 300 * 16);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
        break;
    case 6: // images: a picture
        p.drawRect(QRectF(1.5, 3.5, 13, 10));
        p.drawPolyline(QPolygonF({QPointF(2.5, 12.5), QPointF(6.5, 7.5), QPointF(9, 10.5),
                                  QPointF(11, 8.5), QPointF(13.5, 12.5)}));
        break;
    case 7: // sounds: a note
        p.setBrush(colour);
        p.drawEllipse(QRectF(3, 10, 4, 3.5));
        p.drawLine(QPointF(7, 11.5), QPointF(7, 2.5));
        p.drawLine(QPointF(7, 2.5), QPointF(12, 4.5));
        break;
    case 8: // video: a film frame
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        // x takes the values 3, 6, 9 and 12, which gives four holes in each row.
        for (int x = 3; x <= 13; x += 3) {
            p.drawPoint(QPointF(x, 5.5));
            p.drawPoint(QPointF(x, 10.5));
        }
        break;
    case 9: { // scripts: braces (a path: a text would load a font of its own)
        QPainterPath left;
        left.moveTo(6.5, 2.5);
        left.quadTo(4.5, 2.5, 4.5, 4.5);
        left.lineTo(4.5, 6.5);
        left.quadTo(4.5, 8, 2.5, 8);
        left.quadTo(4.5, 8, 4.5, 9.5);
        left.lineTo(4.5, 11.5);
        left.quadTo(4.5, 13.5, 6.5, 13.5);
        p.drawPath(left);
        // Mirrors the left brace about the middle of the box: x becomes 16 - x, so 6.5 goes to 9.5
        // and 2.5 to 13.5, while y stays.
        p.drawPath(QTransform(-1, 0, 0, 1, 16, 0).map(left));
        break;
    }
    case 10: // Java: a cup
        p.drawRect(QRectF(3.5, 6.5, 7, 7));
        p.drawArc(QRectF(9, 7.5, 4, 4), -90 * 16, 180 * 16);
        p.drawLine(QPointF(6, 2), QPointF(6, 4.5));
        p.drawLine(QPointF(8.5, 2), QPointF(8.5, 4.5));
        break;
    case 11: // ActiveX run: a gear
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        // Eight teeth, 45 degrees apart. With the origin moved to the centre (8, 8), each runs
        // from the circle's radius of 3.5 out to 6.5; save and restore keep the turns from adding
        // up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(8, 8);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, -3.5), QPointF(0, -6.5));
            p.restore();
        }
        break;
    case 12: // ActiveX download: an arrow onto a tray
        p.drawLine(QPointF(8, 2), QPointF(8, 10));
        p.drawPolyline(QPolygonF({QPointF(4.5, 6.5), QPointF(8, 10), QPointF(11.5, 6.5)}));
        p.drawPolyline(QPolygonF({QPointF(2.5, 11), QPointF(2.5, 13.5), QPointF(13.5, 13.5),
                                  QPointF(13.5, 11)}));
        break;
    default:
        break;
    }
}

QList<QImage> drawImages(bool on)
{
    // The "on" set in colour, the "off" set grey and struck through.
    static const QColor colours[StatusIndicators::ImageCount] = {
        QColor(0, 120, 0),   QColor(40, 40, 40), QColor(200, 120, 0), QColor(190, 150, 0),
        QColor(200, 30, 30), QColor(200, 0, 0),  QColor(0, 110, 180), QColor(120, 0, 150),
        QColor(0, 90, 160),  QColor(0, 130, 90), QColor(150, 80, 20), QColor(60, 60, 150),
        QColor(20, 120, 160),
    };
    QList<QImage> list;
    for (int i = 0; i < StatusIndicators::ImageCount; ++i) {
        QImage image(StatusIndicators::IconSize, StatusIndicators::IconSize, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it must be cleared before painting.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawGlyph(p, i, on ? colours[i] : QColor(150, 150, 150));
        if (!on) {
            p.setPen(QPen(QColor(210, 0, 0), 1.8, Qt::SolidLine, Qt::RoundCap));
            // Drawn after the glyph so that the stroke lies on top of it.
            p.drawLine(QPointF(2, 14), QPointF(14, 2));
        }
        // Painting ends before the list takes its copy: QImage shares its data, and a copy should
        // not be made under an active painter.
        p.end();
        list.append(image);
    }
    return list;
}

PreparedImageSet indicatorSet(bool on)
{
    // A new object is built at each call, so the name is what marks the set; the two names must
    // stay different. The function captures on by value and can run later.
    return {on ? QStringLiteral("status-indicators-on") : QStringLiteral("status-indicators-off"),
            [on] { return drawImages(on); }};
}

QList<QPixmap> images(bool on)
{
    QList<QPixmap> pixmaps;
    // The drawing is done in QImage, which may be painted outside the user-interface thread;
    // QPixmap belongs to that thread, so the conversion waits until here.
    for (const QImage &image : indicatorSet(on).Take())
        pixmaps.append(QPixmap::fromImage(image));
    return pixmaps;
}

} // namespace

QList<QPixmap> StatusIndicators::OnImages()
{
    return images(true);
}

QList<QPixmap> StatusIndicators::OffImages()
{
    return images(false);
}

void StatusIndicators::PrepareImages()
{
    // Uses the same names and drawing functions as OnImages and OffImages, and makes no pixmaps.
    indicatorSet(true).Prepare();
    indicatorSet(false).Prepare();
}
