#include "programicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>

using namespace Qt::StringLiterals;

void PaintProgramIcon(QPainter &p, qreal side)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side / 16.0;
    p.scale(s, s);

    // The leaf behind the berry.
    QPainterPath leaf;
    leaf.moveTo(2, 14);
    leaf.cubicTo(2, 6, 7, 1.5, 14.5, 1.5);
    leaf.cubicTo(14.5, 9, 9.5, 14, 2, 14);
    p.setPen(QPen(QColor(0x2E, 0x6B, 0x2A), 0.8));
    p.setBrush(QColor(0x5C, 0xA8, 0x3E));
    p.drawPath(leaf);
    p.drawLine(QPointF(2.5, 13.5), QPointF(11, 5));

    // The berry: a cluster of small drupelets.
    const QPointF drupelets[] = {{8, 8.5}, {10.2, 8.5}, {9.1, 10.4}, {7, 10.6}, {11.2, 10.6}, {9.1, 12.5}};
    p.setPen(QPen(QColor(0x2A, 0x0E, 0x3A), 0.5));
    p.setBrush(QColor(0x6A, 0x24, 0x8C));
    for (const QPointF &centre : drupelets)
        p.drawEllipse(centre, 1.35, 1.35);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    for (const QPointF &centre : drupelets)
        p.drawEllipse(centre + QPointF(-0.45, -0.45), 0.4, 0.4);
    p.restore();
}

namespace {

QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintProgramIcon(painter, size);
    return pixmap;
}

// Each size is drawn when it is first asked for: most sizes are never shown,
// and drawing them all made every start wait for them.
class ProgramIconEngine final : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // The icon looks the same in every mode and state.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::max(1, std::min(size.width(), size.height()));
        const QString key = u"bw-program-icon-%1"_s.arg(side);
        QPixmap drawn;
        if (!QPixmapCache::find(key, &drawn)) {
            drawn = DrawIcon(side);
            QPixmapCache::insert(key, drawn);
        }
        return drawn;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine; }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(mode)
        Q_UNUSED(state)
        QList<QSize> sizes;
        for (int side : {16, 24, 32, 48, 64, 128})
            sizes.append(QSize(side, side));
        return sizes;
    }
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new ProgramIconEngine);
}
