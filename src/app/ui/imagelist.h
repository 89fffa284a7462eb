#pragma once

// A list of equally sized images, as the toolbar, the favorites and the tabs
// use them: filled from bitmap strips cut into images (one colour standing
// for transparency) and from single images such as site icons.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

class QImage;

class ImageList final
{
public:
    explicit ImageList(QSize imageSize = QSize(16, 16));

    QSize imageSize() const { return m_size; }
    int count() const { return int(m_images.size()); }
    bool isEmpty() const { return m_images.isEmpty(); }
    const QList<QPixmap> &images() const { return m_images; }
    QPixmap image(int index) const { return m_images.value(index); }
    QIcon icon(int index) const { return QIcon(image(index)); }

    // Cuts the strip into images of imageSize from the left (a rest narrower
    // than one image is dropped); pixels of maskColour become transparent.
    // Returns the number of images added.
    int addMasked(const QImage &strip, QRgb maskColour);
    // Appends one image, scaled to imageSize when it differs. Its index.
    int add(const QPixmap &image);
    void removeAll() { m_images.clear(); }

private:
    QSize m_size;
    QList<QPixmap> m_images;
};
