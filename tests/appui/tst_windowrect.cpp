#include "testprofile.h"
#include "windowrect.h"

#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

class tst_WindowRect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void block_data();
    void block();
    void roundTrip();
    void absentCentresOnOwner();
};

void tst_WindowRect::block_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("plain") << QRect(10, 20, 300, 200)
                           << QByteArray::fromHex("0a0000001400000036010000dc000000");
    QTest::newRow("negative left")
        << QRect(-8, -8, 100, 50) << QByteArray::fromHex("f8fffffff8ffffff5c0000002a000000");
}

void tst_WindowRect::block()
{
    QFETCH(QRect, rect);
    QFETCH(QByteArray, bytes);
    QCOMPARE(EncodeWindowRect(rect), bytes);
    QCOMPARE(DecodeWindowRect(bytes), std::optional<QRect>(rect));
    QVERIFY(!DecodeWindowRect(bytes.left(15)));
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
    LoadWindowRect(&tool, u"BrowseManager"_s);
    QCOMPARE(tool.frameGeometry().center(), owner.frameGeometry().center());
}

QTEST_MAIN(tst_WindowRect)
#include "tst_windowrect.moc"
