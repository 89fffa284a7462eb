/*
 * Fills an image list from a replacement file on disk or, failing that, from the built-in strip.
 */
#include "imagelistbitmap.h"

#include "imagelist.h"
#include "profile.h"

#include <QFileInfo>
#include <QImage>

bool LoadImageListBitmap(int expectedCount, ImageList &list, const QString &fileName,
                         const QString &builtInStrip)
{
    const QString replacement = ProfilePaths::resourceFile(fileName);
    if (!fileName.isEmpty() && QFileInfo(replacement).isFile()) {
        list.addMasked(QImage(replacement), ImageListMaskColour);
        // Compares the whole list, so images added before the call count too; on a mismatch they
        // are cleared as well.
        if (list.count() == expectedCount)
            return true;
    }
    list.removeAll();
    if (builtInStrip.isEmpty()) // the caller draws its own images
        return false;
    return list.addMasked(QImage(builtInStrip), ImageListMaskColour) > 0;
}
