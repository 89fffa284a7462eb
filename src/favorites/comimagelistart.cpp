// The built-in pictures of the shared image list, drawn once at start-up so
// that the program needs no bitmap file. A user's "+resource+/Favorites.bmp"
// replaces them.

#include "comimagelist.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor Outline(90, 90, 90);
const QColor FolderFace(240, 196, 72);
const QColor FolderBack(206, 158, 40);
const QColor SiteFace(128, 166, 214);
const QColor SiteBack(88, 124, 176);

void DrawPage(QPainter &p)
{
    // The half coordinates put a one-pixel pen on pixel centres, so straight edges stay sharp with
    // antialiasing.
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(10.5, 1.5);
    page.lineTo(13.5, 4.5);
    page.lineTo(13.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(Outline);
    p.setBrush(Qt::white);
    p.drawPath(page);
    // These two lines draw the fold at the corner that the path cuts off between (10.5, 1.5) and
    // (13.5, 4.5).
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    // A small globe: this is a link to a web page.
    p.setPen(QColor(30, 100, 200));
    p.setBrush(QColor(150, 200, 255));
    p.drawEllipse(QRectF(5.5, 6.5, 6, 6));
    p.drawLine(QPointF(5.5, 9.5), QPointF(11.5, 9.5));
    p.drawLine(QPointF(8.5, 6.5), QPointF(8.5, 12.5));
}

void DrawFolder(QPainter &p, bool open, const QColor &face, const QColor &back)
{
    // The rear part is drawn first because the front has to cover its lower area.
    p.setPen(Outline);
    p.setBrush(back);
    QPainterPath rear;
    rear.moveTo(1.5, 3.5);
    rear.lineTo(6.5, 3.5);
    rear.lineTo(7.5, 4.5);
    rear.lineTo(14.5, 4.5);
    rear.lineTo(14.5, 13.5);
    rear.lineTo(1.5, 13.5);
    rear.closeSubpath();
    p.drawPath(rear);
    p.setBrush(face);
    QPainterPath front;
    if (open) {
        // The open front leans: its top edge lies two pixels to the right of its bottom edge and
        // one pixel lower than on a closed folder, so more of the rear shows.
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
    } else {
        front.moveTo(1.5, 6.5);
        front.lineTo(14.5, 6.5);
        front.lineTo(14.5, 13.5);
        front.lineTo(1.5, 13.5);
    }
    front.closeSubpath();
    p.drawPath(front);
}

void DrawStar(QPainter &p)
{
    QPainterPath star;
    // Ten points 36 degrees apart alternate between radius 7 and radius 3. The first angle points
    // straight up, as y grows downwards: point 0 is (8, 1.5), and point 5, an inner one, is (8,
    // 11.5).
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? 7.0 : 3.0;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QColor(170, 110, 0));
    p.setBrush(QColor(255, 210, 40));
    p.drawPath(star);
}

// Loading: a ring that fills clockwise, a quarter at a time.
void DrawProgress(QPainter &p, int quarters)
{
    const QRectF ring(2.5, 2.5, 11, 11);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(ring);
    // With nothing loaded only the empty ring is left.
    if (quarters <= 0)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(quarters >= 4 ? QColor(40, 160, 60) : QColor(40, 120, 220));
    // Pie angles count in sixteenths of a degree, anticlockwise from three o'clock. Starting at 90
    // * 16 is the top, and a negative span runs clockwise: 2 quarters give -2880, the right half.
    if (quarters >= 4)
        p.drawEllipse(ring.adjusted(1, 1, -1, -1));
    else
        p.drawPie(ring.adjusted(1, 1, -1, -1), 90 * 16, -quarters * 90 * 16);
}

void DrawHistoryGroup(QPainter &p)
{
    DrawFolder(p, false, FolderFace, FolderBack);
    // A clock face on the folder: a day of the history.
    p.setPen(Outline);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6.5, 6.5, 7, 7));
    p.drawLine(QPointF(10, 10), QPointF(10, 7.5));
    p.drawLine(QPointF(10, 10), QPointF(12, 10));
}

void DrawLock(QPainter &p)
{
    // The lock keeps to the lower left and the reload arrow to the lower right, so that image 17
    // can show both without overlap.
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::NoBrush);
    // Half a turn from three o'clock gives the upper half of the circle, the shackle; the body
    // starts just below its ends.
    p.drawArc(QRectF(1.5, 8.5, 5, 5), 0, 180 * 16);
    p.setBrush(QColor(230, 170, 20));
    p.drawRect(QRectF(0.5, 11.5, 7, 4));
}

void DrawReload(QPainter &p)
{
    p.setPen(QPen(QColor(20, 140, 40), 1.5));
    p.setBrush(Qt::NoBrush);
    // The arc runs from 30 to 310 degrees and leaves a gap of 80 on the right; the arrow head sits
    // at the start of the arc.
    p.drawArc(QRectF(9.5, 9.5, 5.5, 5.5), 30 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 140, 40));
    QPolygonF head;
    head << QPointF(15.5, 9) << QPointF(15.5, 12.5) << QPointF(12.5, 11);
    p.drawPolygon(head);
}

void DrawNotCached(QPainter &p)
{
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    p.drawLine(QPointF(10, 10), QPointF(15, 15));
    p.drawLine(QPointF(15, 10), QPointF(10, 15));
}

void DrawImage(QPainter &p, int index)
{
    // Hidden items share the drawing of their visible counterparts; BuiltInStrip() fades them
    // afterwards, so a new hidden picture must be added to IsHiddenImage() too.
    switch (index) {
    case CComImageList::PlainLink:
    case CComImageList::HiddenLink:
        DrawPage(p);
        break;
    case CComImageList::Folder:
    case CComImageList::HiddenFolder:
        DrawFolder(p, false, FolderFace, FolderBack);
        break;
    case CComImageList::OpenFolder:
    case CComImageList::HiddenOpenFolder:
        DrawFolder(p, true, FolderFace, FolderBack);
        break;
    case CComImageList::FavoritesRoot:
        DrawStar(p);
        break;
    case CComImageList::HistoryGroup:
        DrawHistoryGroup(p);
        break;
    case CComImageList::SiteFolder:
        DrawFolder(p, false, SiteFace, SiteBack);
        break;
    case CComImageList::OpenSiteFolder:
        DrawFolder(p, true, SiteFace, SiteBack);
        break;
    // The overlay images are plain numbers here and must stay in step with FirstOverlayImage:
    // overlay 3, lock and reload together, is 15 + 3 - 1 = 17.
    case 15:
        DrawLock(p);
        break;
    case 16:
        DrawReload(p);
        break;
    case 17:
        DrawLock(p);
        DrawReload(p);
        break;
    case 18:
        DrawNotCached(p);
        break;
    default:
        // Images 7 to 11 become 0 to 4 quarters.
        if (index >= CComImageList::FirstProgress && index <= CComImageList::LastProgress)
            DrawProgress(p, index - CComImageList::FirstProgress);
        break;
    }
}

bool IsHiddenImage(int index)
{
    return index == CComImageList::HiddenLink || index == CComImageList::HiddenFolder
        || index == CComImageList::HiddenOpenFolder;
}

} // namespace

QImage CComImageList::BuiltInStrip()
{
    const int size = ImageSize;
    QImage strip(size * FixedImageCount, size, QImage::Format_ARGB32);
    strip.fill(QColor(255, 0, 255));
    for (int i = 0; i < FixedImageCount; ++i) {
        // Each picture is drawn on transparency and then put on the magenta
        // strip, so the strip has the same form as a user's bitmap.
        QImage picture(size, size, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it must be cleared before anything is drawn on it.
        picture.fill(Qt::transparent);
        {
            // The painter has to be finished before the pixels are read below, hence the inner
            // block.
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            DrawImage(p, i);
        }
        // Keep each pixel either fully drawn or magenta: a mask has no
        // partial transparency.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // Pixels covered less than about 38 percent (96 of 255) keep the magenta already
                // in the strip.
                if (qAlpha(pixel) < 96)
                    continue;
                // QColor made from a QRgb ignores the alpha, so a half-covered edge pixel is
                // written opaque in its own colour.
                QColor colour(pixel);
                // Each channel moves 55 percent of the way to white, in whole numbers: 90 becomes
                // 90 + 165 * 55 / 100 = 180, and 255 stays.
                if (IsHiddenImage(i)) // hidden items look faded, as in file managers
                    colour = QColor(colour.red() + (255 - colour.red()) * 55 / 100,
                                    colour.green() + (255 - colour.green()) * 55 / 100,
                                    colour.blue() + (255 - colour.blue()) * 55 / 100);
                // Picture 2 starts at column 32, which is where CutStrip() will cut it out again.
                strip.setPixel(i * size + x, y, colour.rgb());
            }
    }
    return strip;
}
