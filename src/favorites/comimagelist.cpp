/*
 * Keeps the shared list of small images and combines them with overlays on demand. InitInstance()
 * fills the fixed part from the user's strip or, when that does not give the full count, from the
 * built-in strip, which is cut by the same code as a strip given to LoadFixedImages(). Site icons
 * are appended afterwards, so their indexes follow the fixed images. Combined pictures are cached
 * by index and overlay, and the cache has to be cleared whenever an image under it changes.
 */
#include "comimagelist.h"

#include "imagelist.h"
#include "imagelistbitmap.h"
#include "preparedimages.h"
#include "profile.h"

#include <QBitmap>
#include <QPainter>

using namespace Qt::StringLiterals;

CComImageList *g_pComImageList = nullptr;

namespace {
constexpr QRgb Magenta = 0xFFFF00FF;

// Cuts a strip into 16x16 images; magenta becomes transparent.
QList<QPixmap> CutStrip(const QImage &strip)
{
    QList<QPixmap> images;
    const int size = CComImageList::ImageSize;
    // A strip 304 pixels wide gives 19 images; one that cannot be divided evenly gives an empty
    // list.
    if (strip.isNull() || strip.height() != size || strip.width() % size != 0)
        return images;
    // The loop below reads and writes pixels as QRgb, so it needs 32 bits per pixel with an alpha
    // channel.
    QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] | 0xFF000000) == Magenta)
                line[x] = 0;
    }
    for (int x = 0; x < argb.width(); x += size)
        images.append(QPixmap::fromImage(argb.copy(x, 0, size, size)));
    return images;
}
} // namespace

CComImageList::CComImageList() = default;

bool CComImageList::InitInstance()
{
    if (!g_pComImageList)
        g_pComImageList = new CComImageList;
    // The user's strip when it holds exactly the fixed images; our own
    // pictures are drawn, not stored, so the helper gets no built-in strip.
    ImageList strip(QSize(ImageSize, ImageSize));
    if (LoadImageListBitmap(FixedImageCount, strip, u"Favorites.bmp"_s, QString())
        && strip.count() == FixedImageCount) {
        g_pComImageList->m_images = strip.images();
        g_pComImageList->m_names.clear();
        g_pComImageList->m_overlaid.clear();
    } else {
        g_pComImageList->LoadBuiltInImages();
    }
    return g_pComImageList->Count() == FixedImageCount;
}

void CComImageList::ExitInstance()
{
    delete g_pComImageList;
    g_pComImageList = nullptr;
}

bool CComImageList::LoadFixedImages(const QImage &strip)
{
    QList<QPixmap> images = CutStrip(strip);
    if (images.size() != FixedImageCount)
        return false;
    // This replaces the whole list, site icons included. The names and combined pictures refer to
    // the old indexes, so they must go with it.
    m_images = images;
    m_names.clear();
    m_overlaid.clear();
    return true;
}

bool CComImageList::LoadFixedImagesFromFile(const QString &file)
{
    QImage strip;
    if (!strip.load(file))
        return false;
    return LoadFixedImages(strip);
}

namespace {
// PrepareBuiltInImages() and LoadBuiltInImages() both use this, so they agree on the name and the
// drawing function.
PreparedImageSet builtInSet()
{
    return {QStringLiteral("image-list"), [] { return QList<QImage>{CComImageList::BuiltInStrip()}; }};
}
} // namespace

void CComImageList::PrepareBuiltInImages()
{
    builtInSet().Prepare();
}

void CComImageList::LoadBuiltInImages()
{
    // An empty result gives a null image here, which LoadFixedImages() refuses, leaving the list
    // as it was.
    LoadFixedImages(builtInSet().Take().value(0));
}

QPixmap CComImageList::Image(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QPixmap();
}

QPixmap CComImageList::ImageWithOverlay(int index, int overlay) const
{
    const QPixmap base = Image(index);
    if (base.isNull() || overlay < 1 || overlay > OverlayCount)
        return base;
    // The overlay takes the low 8 bits: index 20 with overlay 3 gives 20 * 256 + 3 = 5123.
    const quint64 key = (quint64(index) << 8) | quint64(overlay);
    auto it = m_overlaid.constFind(key);
    if (it != m_overlaid.constEnd())
        return *it;
    QPixmap combined = base;
    {
        // The inner block ends the painting before the pixmap is copied into the cache.
        QPainter painter(&combined);
        painter.drawPixmap(0, 0, Image(FirstOverlayImage + overlay - 1));
    }
    m_overlaid.insert(key, combined);
    return combined;
}

QIcon CComImageList::Icon(int index, int overlay) const
{
    const QPixmap pixmap = ImageWithOverlay(index, overlay);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

int CComImageList::OverlayFor(bool pageLocked, int reloadInterval)
{
    // A locked window with an interval of 30 gives 1 + 2 = 3. The result is at most 3, so overlay
    // 4 does not come from here.
    return (pageLocked ? 1 : 0) + 2 * (reloadInterval != 0 ? 1 : 0);
}

int CComImageList::AddImage(const QPixmap &image)
{
    if (image.isNull())
        return -1;
    // The aspect ratio is kept, so a 32x16 picture is stored as 16x8, not as a full square.
    m_images.append(image.size() == QSize(ImageSize, ImageSize)
                        ? image
                        : image.scaled(ImageSize, ImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return int(m_images.size()) - 1;
}

bool CComImageList::ReplaceImage(int index, const QPixmap &image)
{
    // The fixed images stay; only site icons are replaced.
    if (index < FixedImageCount || index >= m_images.size() || image.isNull())
        return false;
    m_images[index] = image.size() == QSize(ImageSize, ImageSize)
                          ? image
                          : image.scaled(ImageSize, ImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The cached combinations were painted over the old image and would go on showing it.
    for (int overlay = 1; overlay <= OverlayCount; ++overlay)
        m_overlaid.remove((quint64(index) << 8) | quint64(overlay));
    return true;
}

std::optional<int> CComImageList::IndexForName(const QString &name) const
{
    auto it = m_names.constFind(name);
    // No entry is a different answer from a stored NoIconMark, which IndexForName() returns like
    // any index.
    if (it == m_names.constEnd())
        return std::nullopt;
    return *it;
}

void CComImageList::SetIndexForName(const QString &name, int index)
{
    m_names.insert(name, index);
}
