// The icon files the desktop installs look like the icon the windows show.

#include "programicon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

QString IconFolder()
{
    return QString::fromLocal8Bit(BW_ICON_DIR);
}

// The largest difference of one channel between two premultiplied images of
// one size, and how many pixels differ by more than `noticeable`.
struct Difference
{
    int largest = 0;
    int noticeablePixels = 0;
};

Difference Compare(const QImage &a, const QImage &b, int noticeable)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Difference difference;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            const int d = std::max({std::abs(qRed(p[column]) - qRed(q[column])),
                                    std::abs(qGreen(p[column]) - qGreen(q[column])),
                                    std::abs(qBlue(p[column]) - qBlue(q[column])),
                                    std::abs(qAlpha(p[column]) - qAlpha(q[column]))});
            difference.largest = std::max(difference.largest, d);
            if (d > noticeable)
                ++difference.noticeablePixels;
        }
    }
    return difference;
}

} // namespace

class tst_DesktopIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pngIsTheWindowIcon_data();
    void pngIsTheWindowIcon();
    void svgDrawsTheWindowIcon_data();
    void svgDrawsTheWindowIcon();
};

void tst_DesktopIcons::pngIsTheWindowIcon_data()
{
    QTest::addColumn<int>("side");
    for (int side : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%d", side) << side;
}

void tst_DesktopIcons::pngIsTheWindowIcon()
{
    QFETCH(int, side);
    const QString path = IconFolder() + u"/%1x%1/brambleway.png"_s.arg(side);
    QImage file;
    QVERIFY2(file.load(path, "PNG"), qPrintable(path));
    QCOMPARE(file.size(), QSize(side, side));
    QVERIFY(file.hasAlphaChannel());
    const QImage window = ProgramIcon().pixmap(side, side).toImage();
    QCOMPARE(window.size(), file.size());
    // PNG keeps colours unpremultiplied: faint edge pixels may round by one.
    const Difference difference = Compare(file, window, 0);
    QVERIFY2(difference.largest <= 1, qPrintable(u"largest difference %1"_s.arg(difference.largest)));
    // The corners stay clear, as in the window's icon.
    QCOMPARE(file.pixelColor(side - 1, side - 1).alpha(), 0);
}

void tst_DesktopIcons::svgDrawsTheWindowIcon_data()
{
    QTest::addColumn<int>("side");
    for (int side : {48, 256})
        QTest::addRow("%d", side) << side;
}

void tst_DesktopIcons::svgDrawsTheWindowIcon()
{
    QFETCH(int, side);
    const QString path = IconFolder() + u"/scalable/brambleway.svg"_s;
    QSvgRenderer svg(path);
    QVERIFY2(svg.isValid(), qPrintable(path));
    // Square, so that the icon theme scales it without bars.
    QCOMPARE(svg.viewBoxF().width(), svg.viewBoxF().height());
    QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, side, side));
    }
    const QImage window = ProgramIcon().pixmap(side, side).toImage();
    // Another renderer may smooth edges its own way: a few edge pixels may
    // differ, but no shape may be missing, out of place or of another colour
    // (one drupelet at 48 pixels covers about 50).
    const Difference difference = Compare(drawn, window, 16);
    QVERIFY2(difference.noticeablePixels <= side * side / 200,
             qPrintable(u"%1 pixels differ noticeably"_s.arg(difference.noticeablePixels)));
}

QTEST_MAIN(tst_DesktopIcons)
#include "tst_desktopicons.moc"
