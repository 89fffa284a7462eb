/*
 * Lets the tab bar draw from the shared image list through its own drawing interface; a null
 * pixmap from the list draws nothing.
 */
#include "tabimagesource.h"

#include "comimagelist.h"

#include <QPainter>

CComImageListTabSource::CComImageListTabSource(const CComImageList &images)
    : m_images(images)
{
}

void CComImageListTabSource::DrawImage(QPainter &painter, const QPoint &topLeft, int index, int overlay) const
{
    const QPixmap image = m_images.ImageWithOverlay(index, overlay);
    if (!image.isNull())
        painter.drawPixmap(topLeft, image);
}
