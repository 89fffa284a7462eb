#pragma once

// The one shared 16x16 image list of the program: 19 fixed images (the
// favorites, progress, history and overlay pictures), then the site icons.
// Icon index 0 is the plain link, which also means "no site icon". Images
// 15-18 are overlays 1-4, drawn over another image. Reached through
// g_pComImageList; a test may construct its own.
//
// Threading: user-interface thread only.

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <optional>

class CComImageList final
{
public:
    static constexpr int ImageSize = 16;
    static constexpr int FixedImageCount = 19;
    static constexpr int FirstOverlayImage = 15; // overlay 1 is image 15
    static constexpr int OverlayCount = 4;
    // The fixed images (their numbers are stored nowhere but used everywhere).
    enum FixedImage : int {
        PlainLink = 0,
        HiddenLink = 1,
        Folder = 2,
        HiddenFolder = 3,
        OpenFolder = 4,
        HiddenOpenFolder = 5,
        FavoritesRoot = 6,
        FirstProgress = 7, // 7..11 loading, from nothing to complete
        LastProgress = 11,
        HistoryGroup = 12,
        SiteFolder = 13,
        OpenSiteFolder = 14,
    };
    enum Overlay : int { NoOverlay = 0, LockOverlay = 1, ReloadOverlay = 2, LockReloadOverlay = 3, NotCachedOverlay = 4 };
    // The icon-name map's mark for a name whose file could not be loaded.
    static constexpr int NoIconMark = 1;

    CComImageList();

    // Creates g_pComImageList and loads the fixed images: "+resource+/
    // Favorites.bmp" of the install folder when it holds exactly 19 images,
    // otherwise the built-in pictures.
    static bool InitInstance();
    static void ExitInstance(); // safe when absent

    // Loads the fixed images from strip (19 images of 16x16 side by side,
    // magenta transparent). False, with nothing changed, when the strip does
    // not give exactly 19 images.
    bool LoadFixedImages(const QImage &strip);
    bool LoadFixedImagesFromFile(const QString &file);
    void LoadBuiltInImages();
    // The built-in strip, 304x16 on magenta: our own pictures.
    static QImage BuiltInStrip();
    // Has the built-in strip drawn on a helper thread, for LoadBuiltInImages.
    static void PrepareBuiltInImages();

    int Count() const { return int(m_images.size()); }
    // A null pixmap for an index outside the list.
    QPixmap Image(int index) const;
    // The image with overlay 1-4 drawn over it (0: none), cached.
    QPixmap ImageWithOverlay(int index, int overlay) const;
    QIcon Icon(int index, int overlay = NoOverlay) const;
    // The overlay a window list shows for a page-locked window and one with
    // automatic reload: (lock != 0) + 2 x (interval != 0).
    static int OverlayFor(bool pageLocked, int reloadInterval);

    // Site icons: appended after the fixed images (index 19 or more).
    int AddImage(const QPixmap &image);
    bool ReplaceImage(int index, const QPixmap &image);

    // The icon-name map (name -> index; NoIconMark for an unusable file).
    std::optional<int> IndexForName(const QString &name) const;
    void SetIndexForName(const QString &name, int index);

private:
    QList<QPixmap> m_images;
    QHash<QString, int> m_names;
    mutable QHash<quint64, QPixmap> m_overlaid;
};

extern CComImageList *g_pComImageList;
