// The band layout record "Band%02d": its stored form, reading up to the
// first empty position, applying records to the bands (moves, unknown ids,
// untouched bands), locking, and the band titles' access keys.

#include "bandlayout.h"
#include "privateprofile.h"
#include "testprofile.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks how the layout of the four bands is written to an ini file, read back and applied to
// freshly created bands. A BandState holds a child id, style bits and a width, and its place in
// the list is its position on screen. The tests change such lists, pass them through
// WriteBandRecords and ReadBandRecords, and merge them with ApplyBandRecords. Locking works on the
// same style bits, so it travels with the records. One test profile serves the whole class and is
// emptied before each run of a test.
Q_DECLARE_METATYPE(QList<BandState>)

namespace {

// The styles mix stored bits (Break, Hidden and the two gripper bits) with FixedBitmap and
// UseChevron, which belong to the created band and never reach the file.
constexpr quint32 kMenuStyle = BandStyle::GripperAlways | BandStyle::FixedBitmap;
constexpr quint32 kToolStyle = BandStyle::Break | BandStyle::FixedBitmap | BandStyle::GripperAlways
                               | BandStyle::UseChevron;
constexpr quint32 kAddressStyle = BandStyle::Break | BandStyle::FixedBitmap | BandStyle::GripperAlways;
constexpr quint32 kSearchStyle = BandStyle::FixedBitmap | BandStyle::GripperAlways;

// Returns a new list on each call, so a test can alter its bands freely and a second call can play
// the part of a restarted program.
QList<BandState> createdBands()
{
    return {{36001, kMenuStyle, 0}, {36002, kToolStyle, 0}, {36003, kAddressStyle, 0}, {36004, kSearchStyle, 0}};
}

// Reduces the bands to their ids, so that a wrong order shows up apart from a wrong style or
// width.
QList<int> order(const QList<BandState> &bands)
{
    QList<int> ids;
    for (const BandState &band : bands)
        ids.append(band.childId);
    return ids;
}

} // namespace

class tst_BandLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and also before each data row, so records written by one test
    // cannot be read by the next.
    void init();
    void sectionNames();
    void storedForm();
    void readStopsAtFirstEmptyPosition();
    void apply_data();
    void apply();
    void lockSurvivesRestart();
    void labelAccessKey_data();
    void labelAccessKey();

private:
    TestProfile m_profile;
};

void tst_BandLayout::init()
{
    QVERIFY(m_profile.isValid());
    QVERIFY(m_profile.writeProfileFile(u"Brambleway.ini"_s, QByteArray()));
}

void tst_BandLayout::sectionNames()
{
    QCOMPARE(BandSection(0), u"Band00"_s);
    // The number is the position, padded to two digits. It is not the band's id, which is kept
    // inside the section as CtrlID.
    QCOMPARE(BandSection(7), u"Band07"_s);
    QCOMPARE(BandSection(19), u"Band19"_s);
}

void tst_BandLayout::storedForm()
{
    QList<BandState> bands = createdBands();
    bands[1].width = 312;
    bands[3].style |= BandStyle::Hidden;
    bands[3].width = 260;
    const QString file = m_profile.settingsFile();
    QVERIFY(WriteBandRecords(file, bands));
    // Drops cached profile data so that the records read back further down have to come from the
    // file.
    PrivateProfile::clearCache();
    const QByteArray text = m_profile.readProfileFile(u"Brambleway.ini"_s);
    // Style AND 0x189: the background and chevron bits are not stored.
    QVERIFY2(text.contains("[Band00]\r\nCtrlID=36001\r\nStyle=128\r\nWindow=0\r\n"), text.constData());
    QVERIFY2(text.contains("[Band01]\r\nCtrlID=36002\r\nStyle=129\r\nWindow=312\r\n"), text.constData());
    QVERIFY2(text.contains("[Band02]\r\nCtrlID=36003\r\nStyle=129\r\nWindow=0\r\n"), text.constData());
    // 136 is 128 for the gripper plus 8 for hidden. The match covers the key order and the CRLF
    // line ends as well as the values.
    QVERIFY2(text.contains("[Band03]\r\nCtrlID=36004\r\nStyle=136\r\nWindow=260\r\n"), text.constData());

    // What is read back equals what was stored, not what was passed in, so the expected styles
    // lose the other bits first. The toolbar band, for example, comes back as 129.
    QList<BandState> expected = bands;
    for (BandState &band : expected)
        band.style &= BandStyle::StoredMask;
    QCOMPARE(ReadBandRecords(file), expected);
}

void tst_BandLayout::readStopsAtFirstEmptyPosition()
{
    // Band02 has a style but no CtrlID, which makes it an empty position. Reading ends there, and
    // the complete Band03 behind it is not returned.
    QVERIFY(m_profile.writeProfileFile(u"Brambleway.ini"_s,
                                       "[Band00]\r\nCtrlID=36002\r\nStyle=128\r\nWindow=100\r\n"
                                       "[Band01]\r\nCtrlID=36001\r\nStyle=129\r\nWindow=50\r\n"
                                       "[Band02]\r\nStyle=1\r\n"
                                       "[Band03]\r\nCtrlID=36004\r\nStyle=8\r\nWindow=9\r\n"));
    const QList<BandState> records = ReadBandRecords(m_profile.settingsFile());
    // The extra parentheses keep the commas inside the braces from being taken as macro arguments.
    QCOMPARE(records, (QList<BandState>{{36002, 128, 100}, {36001, 129, 50}}));
}

void tst_BandLayout::apply_data()
{
    QTest::addColumn<QList<BandState>>("records");
    QTest::addColumn<QList<int>>("expectedOrder");
    QTest::addColumn<QList<BandState>>("expected");

    const QList<BandState> created = createdBands();
    QTest::newRow("no records") << QList<BandState>{} << QList<int>{36001, 36002, 36003, 36004} << created;

    // The search band first, in its own line, hidden; the menu bar second.
    {
        // A record's index is its target position. 36004 goes to 0 and pushes the others back,
        // which already puts 36001 at 1; bands without a record follow in their old order.
        const QList<BandState> records = {{36004, BandStyle::Break | BandStyle::Hidden | BandStyle::GripperAlways, 300},
                                          {36001, BandStyle::GripperAlways, 120}};
        QList<BandState> expected = {{36004, BandStyle::FixedBitmap | BandStyle::Break | BandStyle::Hidden | BandStyle::GripperAlways, 300},
                                     {36001, kMenuStyle, 120},
                                     {36002, kToolStyle, 0},
                                     {36003, kAddressStyle, 0}};
        QTest::newRow("moves") << records << QList<int>{36004, 36001, 36002, 36003} << expected;
    }
    // A record of a band that does not exist is skipped; the next record
    // still names its own position.
    {
        // The skipped record still uses up position 1, so 36002 stays there and the third record
        // applies to position 2. If skipped records were squeezed out, 36003 would move ahead of
        // 36002.
        const QList<BandState> records = {{36001, BandStyle::NoGripper, 10},
                                          {59999, BandStyle::Break, 20},
                                          {36003, BandStyle::NoGripper, 30}};
        QList<BandState> expected = {{36001, BandStyle::FixedBitmap | BandStyle::NoGripper, 10},
                                     {36002, kToolStyle, 0},
                                     {36003, BandStyle::FixedBitmap | BandStyle::NoGripper, 30},
                                     {36004, kSearchStyle, 0}};
        QTest::newRow("unknown id") << records << QList<int>{36001, 36002, 36003, 36004} << expected;
    }
    // Only the stored bits change; the background and chevron bits stay.
    {
        // The stored bits are replaced as a group: 0xFFFF sets just the four in the mask, and 0
        // clears Break and the gripper of 36002 but leaves FixedBitmap and UseChevron.
        const QList<BandState> records = {{36001, 0xFFFF, 1}, {36002, 0, 2}};
        QList<BandState> expected = created;
        expected[0] = {36001, BandStyle::FixedBitmap | BandStyle::StoredMask, 1};
        expected[1] = {36002, BandStyle::FixedBitmap | BandStyle::UseChevron, 2};
        QTest::newRow("stored bits only") << records << QList<int>{36001, 36002, 36003, 36004} << expected;
    }
    // Swapping the last two, records for positions 2 and 3 only name bands
    // already there: positions 0 and 1 keep their bands.
    {
        // Putting 36004 at position 2 pushes 36003 to 3, where the last record finds it. Its
        // record has no Break bit, so the address band loses its own line.
        const QList<BandState> records = {{36001, kMenuStyle & BandStyle::StoredMask, 0},
                                          {36002, kToolStyle & BandStyle::StoredMask, 0},
                                          {36004, BandStyle::GripperAlways, 5},
                                          {36003, BandStyle::GripperAlways, 6}};
        QList<BandState> expected = {created[0], created[1],
                                     {36004, kSearchStyle, 5},
                                     {36003, BandStyle::FixedBitmap | BandStyle::GripperAlways, 6}};
        QTest::newRow("swap last two") << records << QList<int>{36001, 36002, 36004, 36003} << expected;
    }
}

void tst_BandLayout::apply()
{
    QFETCH(QList<BandState>, records);
    QFETCH(QList<int>, expectedOrder);
    QFETCH(QList<BandState>, expected);

    QList<BandState> bands = createdBands();
    // Changes the list in place, so it works on a fresh copy of the created bands.
    ApplyBandRecords(bands, records);
    QCOMPARE(order(bands), expectedOrder);
    QCOMPARE(bands, expected);
}

void tst_BandLayout::lockSurvivesRestart()
{
    QList<BandState> bands = createdBands();
    QVERIFY(!AreBandsLocked(bands));
    SetBandsLocked(bands, true);
    QVERIFY(AreBandsLocked(bands));
    // Locking swaps one gripper bit for the other in every band; clearing GripperAlways alone
    // would not be enough.
    for (const BandState &band : std::as_const(bands)) {
        QVERIFY(!(band.style & BandStyle::GripperAlways));
        QVERIFY(band.style & BandStyle::NoGripper);
    }
    const QString file = m_profile.settingsFile();
    QVERIFY(WriteBandRecords(file, bands));
    PrivateProfile::clearCache();

    // Newly created bands are unlocked, so a lock found after applying the records can only have
    // come from the file.
    QList<BandState> restarted = createdBands();
    ApplyBandRecords(restarted, ReadBandRecords(file));
    QVERIFY(AreBandsLocked(restarted));

    SetBandsLocked(restarted, false);
    QVERIFY(!AreBandsLocked(restarted));
    for (const BandState &band : std::as_const(restarted))
        QCOMPARE(band.style & (BandStyle::GripperAlways | BandStyle::NoGripper), BandStyle::GripperAlways);
    // Only the first band decides.
    restarted[1].style = LockedStyle(restarted[1].style, true);
    QVERIFY(!AreBandsLocked(restarted));
    // With no first band to ask, an empty list counts as unlocked.
    QVERIFY(!AreBandsLocked({}));
}

void tst_BandLayout::labelAccessKey_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    QTest::newRow("address") << u"アドレス(D)"_s << u"アドレス(&D)"_s;
    QTest::newRow("search") << u"検索(S)"_s << u"検索(&S)"_s;
    // The ampersand goes after the first opening parenthesis only, since a label can have just one
    // access key.
    QTest::newRow("first parenthesis only") << u"a(b)(c)"_s << u"a(&b)(c)"_s;
    QTest::newRow("no parenthesis") << u"Links"_s << u"Links"_s;
    // An ampersand already in the label is doubled so that Qt draws it instead of taking it as the
    // access key. The one put in before R must stay single.
    QTest::newRow("ampersand shows as itself") << u"R&D(R)"_s << u"R&&D(&R)"_s;
}

void tst_BandLayout::labelAccessKey()
{
    QFETCH(QString, label);
    QFETCH(QString, expected);
    QCOMPARE(BandLabelWithAccessKey(label), expected);
}

// The tests handle lists, strings and files but no widgets, so they run without a display.
QTEST_GUILESS_MAIN(tst_BandLayout)
#include "tst_bandlayout.moc"
