/*
 * Encodes a window placement into a 44-byte block and reads it back, then feeds the decoder
 * damaged blocks, each of which must give no result. sample() supplies the good placement; the
 * damage is done either to its encoded bytes or to its fields before encoding.
 */
#include "placementblock.h"

#include <QTest>

class tst_PlacementBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip();
    void layout();
    void damaged_data();
    void damaged();
};

namespace {
WindowPlacement sample()
{
    WindowPlacement p;
    p.showCommand = WindowPlacement::ShowMaximized;
    p.setNormalRect(QRect(-20, 30, 800, 600));
    return p;
}
} // namespace

void tst_PlacementBlock::roundTrip()
{
    const QByteArray block = EncodePlacement(sample());
    QCOMPARE(block.size(), 44);
    const auto back = DecodePlacement(block);
    QVERIFY(back);
    QCOMPARE(back->showCommand, WindowPlacement::ShowMaximized);
    QCOMPARE(back->normalRect(), QRect(-20, 30, 800, 600));
    QCOMPARE(back->minPosition, QPoint(-1, -1));
}

// The bytes as the platform lays them out, so blocks written on Windows read.
void tst_PlacementBlock::layout()
{
    const QByteArray block = EncodePlacement(sample());
    QCOMPARE(block.left(12).toHex(), QByteArray("2c0000000000000003000000"));
    // Little-endian left, top, right, bottom: -20, 30, 780, 630. Right and bottom are left + width
    // and top + height (-20 + 800, 30 + 600), one more than QRect::right() and bottom() return.
    QCOMPARE(block.mid(28).toHex(), QByteArray("ecffffff1e0000000c03000076020000"));
}

void tst_PlacementBlock::damaged_data()
{
    QTest::addColumn<QByteArray>("block");
    const QByteArray good = EncodePlacement(sample());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("short") << good.left(40);
    QTest::newRow("long") << (good + '\0');
    QByteArray wrongLength = good;
    // Byte 0 is the low byte of the stored length, 44 in a good block; the block itself keeps its
    // 44 bytes.
    wrongLength[0] = 40;
    QTest::newRow("length field") << wrongLength;
    QByteArray badShow = good;
    badShow[8] = 77;
    QTest::newRow("show command") << badShow;
    WindowPlacement empty = sample();
    empty.right = empty.left;
    QTest::newRow("empty rectangle") << EncodePlacement(empty);
    WindowPlacement inverted = sample();
    inverted.bottom = inverted.top - 5;
    QTest::newRow("inverted rectangle") << EncodePlacement(inverted);
    WindowPlacement huge = sample();
    // With left at -20 the width would be 2147483667, more than a 32-bit int holds.
    huge.right = 0x7fffffff;
    QTest::newRow("huge") << EncodePlacement(huge);
    QTest::newRow("all ones") << QByteArray(44, '\xff');
}

void tst_PlacementBlock::damaged()
{
    QFETCH(QByteArray, block);
    QVERIFY(!DecodePlacement(block));
}

QTEST_GUILESS_MAIN(tst_PlacementBlock)
#include "tst_placementblock.moc"
