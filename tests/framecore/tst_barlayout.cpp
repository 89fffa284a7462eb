/*
 * Checks how bar ids become stored text and when stored text may be used again. The ids are joined
 * by commas in the order given, and a section is a prefix, a hyphen and an id.
 */
#include "barlayout.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_BarLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sectionName();
    void namesOnlyExistingBars_data();
    void namesOnlyExistingBars();
};

void tst_BarLayout::sectionName()
{
    QCOMPARE(BarLayout::BarSection(u"CtrlBars"_s, 36006), u"CtrlBars-36006"_s);
    QCOMPARE(BarLayout::EncodeBarIds({36005, 36006}), u"36005,36006"_s);
}

void tst_BarLayout::namesOnlyExistingBars_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");
    QTest::newRow("same bars") << u"36005,36006,36007"_s << true;
    QTest::newRow("subset") << u"36006"_s << true;
    QTest::newRow("unknown bar") << u"36006,36099"_s << false;
    // Empty text is refused although it names no unknown bar; one bad element refuses the whole
    // list.
    QTest::newRow("nothing stored") << QString() << false;
    QTest::newRow("garbage") << u"36006,x"_s << false;
}

void tst_BarLayout::namesOnlyExistingBars()
{
    QFETCH(QString, stored);
    QFETCH(bool, expected);
    QCOMPARE(BarLayout::NamesOnlyExistingBars(stored, {36005, 36006, 36007}), expected);
}

QTEST_GUILESS_MAIN(tst_BarLayout)
#include "tst_barlayout.moc"
