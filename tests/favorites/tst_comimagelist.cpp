/*
 * Checks the list of 16 x 16 pictures the favorites views draw from: 19 fixed ones, taken from a
 * built-in strip or the user's own bitmap, followed by added site icons. Most checks read pixels,
 * and MakeStrip helps by giving each picture a grey that tells its number. The list can be a local
 * object or the shared g_pComImageList made by InitInstance, which cleanup drops again so that one
 * test's pictures do not reach the next.
 */
#include "comimagelist.h"

#include "failonwarnings.h"
#include "profile.h"
#include "testprofile.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_ComImageList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    // Runs between the rows of userBitmap as well, where every row calls InitInstance with a
    // different bitmap in place.
    void cleanup() { CComImageList::ExitInstance(); }
    void builtInStrip();
    void preparedStripIsTheBuiltInOne();
    void userBitmap_data();
    void userBitmap();
    void overlays();
    void siteIcons();
};

namespace {
// A strip of count images, image i filled with a grey of value i * 10, and
// the top-left pixel of every image magenta.
QImage MakeStrip(int count)
{
    // Picture i starts at x = 16 * i: number 5 covers x 80 to 95 in grey 50. Up to 26 pictures the
    // grey stays within 255.
    QImage strip(16 * count, 16, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                strip.setPixel(i * 16 + x, y, (x == 0 && y == 0) ? qRgb(255, 0, 255) : qRgb(i * 10, i * 10, i * 10));
    return strip;
}

QRgb PixelOf(const QPixmap &pixmap, int x, int y)
{
    // A pixmap's image may come in another format; ARGB32 gives an alpha value and colours that
    // compare directly with qRgb.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}
} // namespace

void tst_ComImageList::builtInStrip()
{
    const QImage strip = CComImageList::BuiltInStrip();
    // 19 pictures side by side make 304 x 16 pixels.
    QCOMPARE(strip.size(), QSize(16 * 19, 16));
    CComImageList list;
    QVERIFY(list.LoadFixedImages(strip));
    QCOMPARE(list.Count(), 19);
    // Every picture draws something and leaves its corners transparent.
    for (int i = 0; i < 19; ++i) {
        const QImage image = list.Image(i).toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        // More than 4 of the 256 pixels must be fully opaque, so an empty picture fails, and the
        // message names its number.
        QVERIFY2(opaque > 4, qPrintable(QString::number(i)));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
    // The progress pictures differ from each other.
    QVERIFY(list.Image(7).toImage() != list.Image(8).toImage());
    QVERIFY(list.Image(10).toImage() != list.Image(11).toImage());
}

void tst_ComImageList::preparedStripIsTheBuiltInOne()
{
    // This list has to be loaded before PrepareBuiltInImages runs; otherwise both lists could come
    // from the prepared strip and the comparison would prove nothing.
    CComImageList drawnHere;
    drawnHere.LoadBuiltInImages();
    CComImageList::PrepareBuiltInImages();
    CComImageList prepared;
    prepared.LoadBuiltInImages();
    QCOMPARE(prepared.Count(), CComImageList::FixedImageCount);
    for (int i = 0; i < CComImageList::FixedImageCount; ++i)
        QCOMPARE(prepared.Image(i).toImage(), drawnHere.Image(i).toImage());
}

void tst_ComImageList::userBitmap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("used");
    QTest::newRow("exactly 19") << 19 << true;
    QTest::newRow("18 images") << 18 << false;
    QTest::newRow("20 images") << 20 << false;
    // 0 means that no bitmap is written at all.
    QTest::newRow("no file") << 0 << false;
}

void tst_ComImageList::userBitmap()
{
    QFETCH(int, count);
    QFETCH(bool, used);
    TestProfile profile;
    QVERIFY(profile.isValid());
    const QString file = ProfilePaths::resourceFile(u"Favorites.bmp"_s);
    if (count > 0) {
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(MakeStrip(count).save(file, "BMP"));
    }
    // Succeeds with a bitmap of the wrong width too: the built-in pictures then take its place, so
    // the count is 19 in every row.
    QVERIFY(CComImageList::InitInstance());
    QCOMPARE(g_pComImageList->Count(), 19);
    const QPixmap image5 = g_pComImageList->Image(5);
    if (used) {
        QCOMPARE(qAlpha(PixelOf(image5, 0, 0)), 0); // magenta is transparent
        // Picture 5 of the test strip is grey 5 * 10 = 50, which proves that the user's file was
        // used.
        QCOMPARE(PixelOf(image5, 3, 3), qRgb(50, 50, 50));
    } else {
        CComImageList builtIn;
        builtIn.LoadBuiltInImages();
        QCOMPARE(image5.toImage(), builtIn.Image(5).toImage());
    }
}

void tst_ComImageList::overlays()
{
    CComImageList list;
    QVERIFY(list.LoadFixedImages(MakeStrip(19)));
    // Overlay 1 is image 15: drawn over image 2, it covers it where opaque.
    const QPixmap locked = list.ImageWithOverlay(2, CComImageList::LockOverlay);
    QCOMPARE(PixelOf(locked, 3, 3), qRgb(150, 150, 150));
    // Overlay n is image 14 + n, so overlay 4 is image 18 with grey 180. Overlay 0 means none and
    // leaves image 2 with its grey 20.
    QCOMPARE(PixelOf(list.ImageWithOverlay(2, 4), 3, 3), qRgb(180, 180, 180));
    QCOMPARE(PixelOf(list.ImageWithOverlay(2, 0), 3, 3), qRgb(20, 20, 20));
    QCOMPARE(PixelOf(list.ImageWithOverlay(2, 5), 3, 3), qRgb(20, 20, 20)); // no such overlay
    // 19 is one past the last picture; an index out of range gives a null result.
    QVERIFY(list.Image(19).isNull());
    QVERIFY(list.Icon(-1).isNull());
    // The flag adds 1 and the 60 adds 2, so both together choose overlay 3.
    QCOMPARE(CComImageList::OverlayFor(false, 0), 0);
    QCOMPARE(CComImageList::OverlayFor(true, 0), 1);
    QCOMPARE(CComImageList::OverlayFor(false, 60), 2);
    QCOMPARE(CComImageList::OverlayFor(true, 60), 3);
}

void tst_ComImageList::siteIcons()
{
    CComImageList list;
    list.LoadBuiltInImages();
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    const int index = list.AddImage(icon);
    // Added pictures follow the fixed ones 0 to 18, so the first gets 19, scaled down from 32 x
    // 32.
    QCOMPARE(index, 19);
    QCOMPARE(list.Image(index).size(), QSize(16, 16));
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    QVERIFY(list.ReplaceImage(index, blue));
    QCOMPARE(PixelOf(list.ImageWithOverlay(index, 0), 8, 8), qRgb(0, 0, 255));
    QVERIFY(!list.ReplaceImage(3, blue)); // fixed images stay
    // 19 is the last picture here, so 20 cannot be replaced.
    QVERIFY(!list.ReplaceImage(20, blue));
    QVERIFY(!list.IndexForName(u"abc"_s));
    // Names are kept apart from the pictures: an unknown name gives no value, while NoIconMark can
    // be stored without any picture behind it.
    list.SetIndexForName(u"abc"_s, CComImageList::NoIconMark);
    QCOMPARE(list.IndexForName(u"abc"_s), CComImageList::NoIconMark);
}

QTEST_MAIN(tst_ComImageList)
#include "tst_comimagelist.moc"
