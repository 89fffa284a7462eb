/*
 * Checks that a list of 16 by 16 images is filled from a replacement strip in the resource folder
 * when that holds the right number of images, and from a built-in strip otherwise. The setup makes
 * the folder and saves the built-in strip once; the data rows then share both, each with its own
 * replacement. Grey levels tell which strip was loaded: 10, 20 and 30 for a replacement, 200 for
 * the built-in one.
 */
#include "imagelist.h"
#include "failonwarnings.h"
#include "imagelistbitmap.h"
#include "profile.h"
#include "testprofile.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_ImageListBitmap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void replacement_data();
    void replacement();
    void magentaIsTransparent();

private:
    // A strip of count images; image i is filled with grey level 10 * (i + 1)
    // and has one magenta pixel at its top left corner.
    static QImage strip(int count, int extraWidth = 0);
    static int greyOf(const QPixmap &image);

    TestProfile m_profile;
    QString m_builtIn;
};

QImage tst_ImageListBitmap::strip(int count, int extraWidth)
{
    QImage image(16 * count + extraWidth, 16, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the loop below does not reach the extraWidth columns,
    // so this fill defines them.
    image.fill(Qt::white);
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                image.setPixel(i * 16 + x, y, qRgb(10 * (i + 1), 10 * (i + 1), 10 * (i + 1)));
        }
        image.setPixel(i * 16, 0, qRgb(255, 0, 255));
    }
    return image;
}

int tst_ImageListBitmap::greyOf(const QPixmap &image)
{
    // The middle of the image is well away from the magenta pixel at (0, 0).
    return qRed(image.toImage().pixel(8, 8));
}

void tst_ImageListBitmap::initTestCase()
{
    QVERIFY(m_profile.isValid());
    QVERIFY(QDir().mkpath(ProfilePaths::installFolder() + u"+resource+"_s));
    // The built-in strip: 3 images, all of grey level 200.
    QImage builtIn = strip(3);
    // This overwrites the magenta corners as well.
    builtIn.fill(qRgb(200, 200, 200));
    m_builtIn = m_profile.profileFolder() + u"builtin.bmp"_s;
    QVERIFY(builtIn.save(m_builtIn, "BMP"));
}

void tst_ImageListBitmap::replacement_data()
{
    QTest::addColumn<QString>("format"); // empty: no file
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<bool>("replacementUsed");

    QTest::newRow("bmp of the right size") << u"BMP"_s << 3 << 0 << true;
    QTest::newRow("png of the right size") << u"PNG"_s << 3 << 0 << true;
    // 56 pixels hold 3 whole images (56 / 16 = 3) and the 8 left over do not count; the next two
    // rows hold 4 and 2 images and are refused.
    QTest::newRow("rest narrower than an image") << u"BMP"_s << 3 << 8 << true;
    QTest::newRow("one image too many") << u"BMP"_s << 4 << 0 << false;
    QTest::newRow("one image too few") << u"BMP"_s << 2 << 0 << false;
    QTest::newRow("no file") << QString() << 0 << 0 << false;
}

void tst_ImageListBitmap::replacement()
{
    QFETCH(QString, format);
    QFETCH(int, images);
    QFETCH(int, extraWidth);
    QFETCH(bool, replacementUsed);

    const QString name = u"Test."_s + (format.isEmpty() ? u"bmp"_s : format.toLower());
    const QString file = ProfilePaths::resourceFile(name);
    // The rows share one folder and, except for PNG, one name: without this the last row would
    // find the two-image strip of the row before it.
    QFile::remove(file);
    if (!format.isEmpty())
        QVERIFY(strip(images, extraWidth).save(file, format.toLatin1().constData()));

    ImageList list;
    QVERIFY(LoadImageListBitmap(3, list, name, m_builtIn));
    QCOMPARE(list.count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(greyOf(list.image(i)), replacementUsed ? 10 * (i + 1) : 200);
}

void tst_ImageListBitmap::magentaIsTransparent()
{
    ImageList list;
    QCOMPARE(list.addMasked(strip(2), 0xFF00FF), 2);
    const QImage first = list.image(0).toImage();
    QCOMPARE(qAlpha(first.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(first.pixel(1, 0)), 255);
    QCOMPARE(list.image(1).size(), QSize(16, 16));

    ImageList none;
    // With neither file there, the load reports failure and the list stays empty.
    QVERIFY(!LoadImageListBitmap(3, none, u"missing.bmp"_s, u":/no/such/strip.bmp"_s));
    QCOMPARE(none.count(), 0);
}

QTEST_MAIN(tst_ImageListBitmap)
#include "tst_imagelistbitmap.moc"
