/*
 * Checks how a window's place is stored as a 16-byte block in the settings and read back. The
 * encoding is tested on bare bytes first, then through a temporary profile, which each test that
 * loads or saves makes before doing so. A block that is absent or damaged makes the window keep
 * its size and be centred on its owner.
 */
#include "settings.h"
#include "failonwarnings.h"
#include "testprofile.h"
#include "windowrect.h"

#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

class tst_WindowRect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void block_data();
    void block();
    void damagedBlock_data();
    void damagedBlock();
    void roundTrip();
    void absentCentresOnOwner();
};

void tst_WindowRect::block_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QByteArray>("bytes");

    // Four little-endian 32-bit numbers: left, top, right, bottom. Right is left + width, 10 + 300
    // = 310 = 0x136, and bottom is 20 + 200 = 220 = 0xdc; QRect::right() would give 309.
    QTest::newRow("plain") << QRect(10, 20, 300, 200)
                           << QByteArray::fromHex("0a0000001400000036010000dc000000");
    // Negative numbers are two's complement: -8 is f8ffffff, and the right edge is -8 + 100 = 92 =
    // 0x5c.
    QTest::newRow("negative left")
        << QRect(-8, -8, 100, 50) << QByteArray::fromHex("f8fffffff8ffffff5c0000002a000000");
}

void tst_WindowRect::block()
{
    QFETCH(QRect, rect);
    QFETCH(QByteArray, bytes);
    QCOMPARE(EncodeWindowRect(rect), bytes);
    QCOMPARE(DecodeWindowRect(bytes), std::optional<QRect>(rect));
    // One byte short of the four numbers, the block is refused.
    QVERIFY(!DecodeWindowRect(bytes.left(15)));
}

void tst_WindowRect::damagedBlock_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("right before left") << QByteArray::fromHex("6400000014000000" "0a000000dc000000");
    // Top and bottom are both 20, so the height is 0.
    QTest::newRow("no height") << QByteArray::fromHex("0a00000014000000" "3601000014000000");
    // left -2^31, right 2^31-1: the width does not fit 32 bits.
    QTest::newRow("widest numbers") << QByteArray::fromHex("00000080" "00000000" "ffffff7f" "64000000");
}

void tst_WindowRect::damagedBlock()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(DecodeWindowRect(bytes), std::nullopt);

    // Stored, such a block centres the window as if nothing were stored.
    TestProfile profile;
    QVERIFY(profile.isValid());
    QVERIFY(WriteSettingStruct(u"ExtractTool"_s, u"Window"_s, bytes.constData(), int(bytes.size()),
                               profile.settingsFile()));
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    // Qt::Window makes the tool a window of its own while the owner stays its parent, which is
    // where the centring finds it.
    QWidget tool(&owner, Qt::Window);
    tool.resize(200, 100);
    LoadWindowRect(&tool, u"ExtractTool"_s);
    QCOMPARE(tool.size(), QSize(200, 100));
    QCOMPARE(tool.frameGeometry().center(), owner.frameGeometry().center());
}

void tst_WindowRect::roundTrip()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    QWidget window;
    window.setGeometry(40, 50, 320, 240);
    QVERIFY(SaveWindowRect(&window, u"ExtractTool"_s));

    QWidget restored;
    LoadWindowRect(&restored, u"ExtractTool"_s);
    QCOMPARE(restored.geometry(), QRect(40, 50, 320, 240));
}

void tst_WindowRect::absentCentresOnOwner()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    QWidget tool(&owner, Qt::Window);
    tool.resize(200, 100);
    // Nothing was saved under this name in the new profile.
    LoadWindowRect(&tool, u"BrowseManager"_s);
    QCOMPARE(tool.frameGeometry().center(), owner.frameGeometry().center());
}

QTEST_MAIN(tst_WindowRect)
#include "tst_windowrect.moc"
