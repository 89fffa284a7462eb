/*
 * Checks how a bar's option word is split into open modes and how long texts are shortened for
 * tooltips. The open mode test stores a word in a CComSystem and points g_pComSystem at it, since
 * BarOpenMode reaches the word through that global. The tooltip tests only call functions on
 * strings and need no profile.
 */
#include "baroptions.h"
#include "bartooltip.h"

#include "comsystem.h"
#include "testprofile.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_BarOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openModes_data();
    void openModes();
    void goButtonTooltip_data();
    void goButtonTooltip();
    void cutTooltipText();
};

void tst_BarOptions::openModes_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("button");

    // The word holds three fields of two bits: Enter in bits 0 and 1, the list in bits 2 and 3,
    // the button in bits 4 and 5. So 12 is binary 00 11 00, which gives 0, 3 and 0, the same as
    // without a component.
    QTest::newRow("no component: defaults") << false << 0u << 0 << 3 << 0;
    QTest::newRow("stored default 12") << true << 12u << 0 << 3 << 0;
    // Enter active window, list browse manager, button nothing.
    QTest::newRow("1 | 2<<2 | 3<<4") << true << (1u | 2u << 2 | 3u << 4) << 1 << 2 << 3;
    // Without a mask the button would read as 0xFFE0 >> 4 = 0xFFE instead of 2.
    QTest::newRow("bits above 5 do not leak in") << true << (0xFFC0u | 2u << 4) << 0 << 0 << 2;
}

void tst_BarOptions::openModes()
{
    QFETCH(bool, stored);
    QFETCH(quint32, word);
    QFETCH(int, enter);
    QFETCH(int, list);
    QFETCH(int, button);

    TestProfile profile;
    QVERIFY(profile.isValid());
    CComSystem system(profile.settingsFile());
    system.Load();
    if (stored) {
        system.SetOption(OptionAddressBar, word);
        g_pComSystem = &system;
    }
    QCOMPARE(int(BarOpenMode(OptionAddressBar, BarOpenEnter)), enter);
    QCOMPARE(int(BarOpenMode(OptionAddressBar, BarOpenListChoice)), list);
    QCOMPARE(int(BarOpenMode(OptionAddressBar, BarOpenButton)), button);
    // The search bar's word is a different one.
    if (stored)
        QCOMPARE(int(BarOpenMode(OptionSearchBar, BarOpenListChoice)), 3);
    g_pComSystem = nullptr;
}

void tst_BarOptions::goButtonTooltip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tooltip");

    const QString format = u"\"%1\" へ移動"_s; // 8 characters
    QTest::newRow("empty: no tooltip") << QString() << QString();
    QTest::newRow("short") << u"http://a/"_s << u"\"http://a/\" へ移動"_s;
    QTest::newRow("72 characters stay whole")
        << QString(72, u'a') << (u"\""_s + QString(72, u'a') + u"\" へ移動"_s);
    // The dots count against the limit: 69 characters and three dots make 72, the longest text
    // that stays whole.
    QTest::newRow("73 characters are cut to 69")
        << QString(73, u'b') << (u"\""_s + QString(69, u'b') + u"...\" へ移動"_s);
    QTest::newRow("100 characters are cut to 69")
        << QString(100, u'c') << (u"\""_s + QString(69, u'c') + u"...\" へ移動"_s);
    QTest::newRow("a %1 in the text is not expanded")
        << u"http://a/%1%2"_s << u"\"http://a/%1%2\" へ移動"_s;
}

void tst_BarOptions::goButtonTooltip()
{
    QFETCH(QString, text);
    QFETCH(QString, tooltip);
    QCOMPARE(GoButtonTooltip(u"\"%1\" へ移動"_s, text), tooltip);
}

void tst_BarOptions::cutTooltipText()
{
    // The search button's rule: 80 characters or more keep 76 and "...".
    QCOMPARE(CutTooltipText(QString(79, u'x'), 79, 76), QString(79, u'x'));
    // 79 is the longest length passed whole and 76 what is kept of a longer text; with the dots
    // that is 79 again.
    QCOMPARE(CutTooltipText(QString(90, u'x'), 79, 76), QString(76, u'x') + u"..."_s);
}

QTEST_GUILESS_MAIN(tst_BarOptions)
#include "tst_baroptions.moc"
