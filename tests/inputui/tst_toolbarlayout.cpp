// The standard toolbar's layout record "ToolBar": default layout, the stored
// form (Count + structure block), damaged records and the normalisation that
// turns unknown buttons into hidden separators and appends missing buttons.

#include "privateprofile.h"
#include "testprofile.h"
#include "toolbarlayout.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ToolbarLayout)

namespace {

// The structure-block form written out here, so that the test checks the
// file format and not only our reader: upper-case hex, then the low 8 bits of
// the byte sum.
QByteArray structValue(const QByteArray &bytes, int checksumDelta = 0)
{
    quint8 sum = 0;
    for (char b : bytes)
        sum = quint8(sum + quint8(b));
    sum = quint8(sum + checksumDelta);
    return bytes.toHex().toUpper() + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

QByteArray entryBytes(std::initializer_list<std::pair<int, int>> entries)
{
    QByteArray bytes;
    for (const auto &[button, shown] : entries) {
        bytes.append(char(button));
        bytes.append(char(shown));
    }
    return bytes;
}

// Every button 1-15 once, shown, in index order.
QByteArray allButtonsShown()
{
    QByteArray bytes;
    for (int b = 1; b <= 15; ++b)
        bytes += entryBytes({{b, 1}});
    return bytes;
}

ToolbarLayout allButtonsHidden()
{
    ToolbarLayout layout;
    for (int b = 1; b <= 15; ++b)
        layout.append({quint8(b), false});
    return layout;
}

} // namespace

class tst_ToolbarLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void buttons();
    void defaultLayout();
    void load_data();
    void load();
    void saveWritesTheStoredForm();
    void roundTrip();

private:
    bool writeIni(const QByteArray &text);
    TestProfile m_profile;
};

bool tst_ToolbarLayout::writeIni(const QByteArray &text)
{
    return m_profile.writeProfileFile(u"Brambleway.ini"_s, text);
}

void tst_ToolbarLayout::init()
{
    QVERIFY(m_profile.isValid());
    QVERIFY(writeIni(QByteArray()));
}

void tst_ToolbarLayout::buttons()
{
    const int commands[15] = {32774, 32824, 32825, 32826, 32828, 32829, 32830, 32831,
                              32827, 32812, 32813, 32814, 32784, 32874, 32879};
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(ToolbarButtonCommand(i), commands[i]);
        QCOMPARE(ToolbarButtonOfCommand(commands[i]), i);
        QCOMPARE(ToolbarButtonHasDropDown(i), i <= 2);
    }
    QCOMPARE(ToolbarButtonCommand(15), 0);
    QCOMPARE(ToolbarButtonCommand(-1), 0);
    QCOMPARE(ToolbarButtonOfCommand(32775), -1);
}

void tst_ToolbarLayout::defaultLayout()
{
    // new (hidden), separator (hidden), back, forward, up (hidden), stop,
    // stop all (hidden), refresh, refresh all (hidden), home, separator,
    // favorites, page list, history, separator (hidden), print, page lock and
    // link extraction (hidden).
    const QByteArray expected = entryBytes({{1, 0}, {0, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 1},
                                            {6, 0}, {7, 1}, {8, 0}, {9, 1}, {0, 1}, {10, 1},
                                            {11, 1}, {12, 1}, {0, 0}, {13, 0}, {14, 0}, {15, 0}});
    QCOMPARE(EncodeToolbarLayout(DefaultToolbarLayout()), expected);
    ToolbarLayout layout = DefaultToolbarLayout();
    QVERIFY(!NormaliseToolbarLayout(layout));
    QCOMPARE(layout, DefaultToolbarLayout());
}

void tst_ToolbarLayout::load_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<ToolbarLayout>("expected");
    QTest::addColumn<bool>("savedBack"); // the normalised record was written

    const QByteArray all = allButtonsShown();
    ToolbarLayout allShown = DecodeToolbarLayout(all);

    QTest::newRow("nothing stored") << QByteArray() << DefaultToolbarLayout() << false;
    QTest::newRow("stored") << "[ToolBar]\r\nCount=15\r\nState=" + structValue(all) + "\r\n"
                            << allShown << false;
    QTest::newRow("wrong checksum") << "[ToolBar]\r\nCount=15\r\nState=" + structValue(all, 1) + "\r\n"
                                    << DefaultToolbarLayout() << false;
    QTest::newRow("count edited, block too long")
        << "[ToolBar]\r\nCount=14\r\nState=" + structValue(all) + "\r\n" << DefaultToolbarLayout() << false;
    QTest::newRow("count edited, block too short")
        << "[ToolBar]\r\nCount=16\r\nState=" + structValue(all) + "\r\n" << DefaultToolbarLayout() << false;
    QTest::newRow("count without block") << QByteArray("[ToolBar]\r\nCount=15\r\n")
                                         << DefaultToolbarLayout() << false;
    QTest::newRow("negative count") << "[ToolBar]\r\nCount=-3\r\nState=" + structValue(all) + "\r\n"
                                    << DefaultToolbarLayout() << false;
    QTest::newRow("count not a number") << "[ToolBar]\r\nCount=x\r\nState=" + structValue(all) + "\r\n"
                                        << allButtonsHidden() << true;

    // Count 0: an empty list, to which every button is appended hidden.
    QTest::newRow("count 0") << QByteArray("[ToolBar]\r\nCount=0\r\n") << allButtonsHidden() << true;

    // Index 20 (byte 21) stands where a hidden separator now is.
    QByteArray withIndex20 = all;
    withIndex20[4] = char(21);
    ToolbarLayout index20 = allShown;
    index20[2] = {0, false};
    index20.append({3, false});
    QTest::newRow("index 20") << "[ToolBar]\r\nCount=15\r\nState=" + structValue(withIndex20) + "\r\n"
                              << index20 << true;

    // Button 14 (index 13, byte 14) missing: appended at the end, hidden.
    QByteArray without14 = all.left(13 * 2) + all.mid(14 * 2);
    ToolbarLayout appended14 = DecodeToolbarLayout(without14);
    appended14.append({14, false});
    QTest::newRow("button 14 missing") << "[ToolBar]\r\nCount=14\r\nState=" + structValue(without14) + "\r\n"
                                       << appended14 << true;

    // Separators, hidden entries and any non-zero shown byte are kept.
    const QByteArray mixed = entryBytes({{0, 1}, {15, 0}, {0, 0}, {1, 2}}) + all.mid(2, 13 * 2);
    ToolbarLayout mixedLayout = DecodeToolbarLayout(mixed);
    QCOMPARE(mixedLayout.size(), 17);
    QVERIFY(mixedLayout[3].shown);
    QTest::newRow("separators and hidden") << "[ToolBar]\r\nCount=17\r\nState=" + structValue(mixed) + "\r\n"
                                           << mixedLayout << false;
}

void tst_ToolbarLayout::load()
{
    QFETCH(QByteArray, ini);
    QFETCH(ToolbarLayout, expected);
    QFETCH(bool, savedBack);

    QVERIFY(writeIni(ini));
    const QString file = m_profile.settingsFile();
    QCOMPARE(LoadToolbarLayout(file), expected);

    PrivateProfile::clearCache();
    const QByteArray after = m_profile.readProfileFile(u"Brambleway.ini"_s);
    if (!savedBack) {
        QCOMPARE(after, ini);
        return;
    }
    QCOMPARE(PrivateProfile::readInt(file, u"ToolBar"_s, u"Count"_s, -1), expected.size());
    QVERIFY(after.contains(QByteArray("State=" + structValue(EncodeToolbarLayout(expected)) + "\r\n")));
    // Read again, the corrected record stands as it is.
    QCOMPARE(LoadToolbarLayout(file), expected);
    PrivateProfile::clearCache();
    QCOMPARE(m_profile.readProfileFile(u"Brambleway.ini"_s), after);
}

void tst_ToolbarLayout::saveWritesTheStoredForm()
{
    const QString file = m_profile.settingsFile();
    QVERIFY(SaveToolbarLayout(file, DefaultToolbarLayout()));
    PrivateProfile::clearCache();
    const QByteArray text = m_profile.readProfileFile(u"Brambleway.ini"_s);
    QVERIFY2(text.contains("[ToolBar]"), text.constData());
    QVERIFY2(text.contains("Count=18"), text.constData());
    QVERIFY2(text.contains(QByteArray("State=" + structValue(EncodeToolbarLayout(DefaultToolbarLayout())))),
             text.constData());
}

void tst_ToolbarLayout::roundTrip()
{
    // All buttons in reverse order, every other one hidden, separators between.
    ToolbarLayout layout;
    for (int b = 15; b >= 1; --b) {
        layout.append({quint8(b), b % 2 == 0});
        if (b % 4 == 0)
            layout.append({0, b % 8 == 0});
    }
    const QString file = m_profile.settingsFile();
    QVERIFY(SaveToolbarLayout(file, layout));
    PrivateProfile::clearCache();
    QCOMPARE(LoadToolbarLayout(file), layout);
}

QTEST_GUILESS_MAIN(tst_ToolbarLayout)
#include "tst_toolbarlayout.moc"
