/*
 * Turns strips and single pictures into pixmaps of one fixed size and keeps them in the order they
 * were added, which is what the indexes refer to.
 */
#include "imagelist.h"

#include <QImage>

ImageList::ImageList(QSize imageSize)
    : m_size(imageSize)
{}

int ImageList::addMasked(const QImage &strip, QRgb maskColour)
{
    if (strip.isNull() || m_size.isEmpty())
        return 0;
    QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    // The alpha byte is left out of the comparison, so a pixel matches by its colour alone.
    const QRgb mask = maskColour & 0xFFFFFF;
    for (int y = 0; y < argb.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == mask)
                line[x] = 0;
        }
    }
    // Whole images only: a strip 70 wide with images 16 wide gives 4, and 6 columns are dropped.
    const int n = argb.width() / m_size.width();
    for (int i = 0; i < n; ++i)
        m_images.append(
            QPixmap::fromImage(argb.copy(i * m_size.width(), 0, m_size.width(), m_size.height())));
    return n;
}

int ImageList::add(const QPixmap &image)
{
    if (image.size() == m_size)
        m_images.append(image);
    else
        m_images.append(image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return count() - 1;
}
