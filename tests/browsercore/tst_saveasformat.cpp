/*
 * Checks two decisions made when a page is saved: whether it goes into a single .mht file, and
 * what name is proposed for it. The format depends on option bit 0x1000 together with the page
 * being HTML. The name comes from the title, or from the location if the title is empty.
 */
#include "saveasformat.h"

#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SaveAsFormat)

class tst_SaveAsFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void format_data();
    void format();
    void proposedName_data();
    void proposedName();
};

void tst_SaveAsFormat::format_data()
{
    QTest::addColumn<quint32>("optionMain");
    QTest::addColumn<bool>("html");
    QTest::addColumn<SaveAsFormat>("expected");
    // 0x11200 contains 0x1000 and 0x10200 does not; the other bits are the same in both.
    QTest::newRow("bit set, HTML") << 0x11200u << true << SaveAsFormat::SingleFileMht;
    QTest::newRow("bit set, not HTML") << 0x1000u << false << SaveAsFormat::EngineDefault;
    QTest::newRow("bit clear") << 0x10200u << true << SaveAsFormat::EngineDefault;
}

void tst_SaveAsFormat::format()
{
    QFETCH(quint32, optionMain);
    QFETCH(bool, html);
    QFETCH(SaveAsFormat, expected);
    QCOMPARE(SaveAsFormatFor(optionMain, html), expected);
}

void tst_SaveAsFormat::proposedName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("name");
    QTest::newRow("title") << u"ページ"_s << u"loc"_s << u"ページ.mht"_s;
    QTest::newRow("no title: location name") << QString() << u"example.com"_s << u"example.com.mht"_s;
    // The ending is compared without case, so no second one is added.
    QTest::newRow("already .MHT") << u"Saved.MHT"_s << u"loc"_s << u"Saved.MHT"_s;
    // "mht" without a dot is a name, not an ending.
    QTest::newRow("short") << u"mht"_s << u"loc"_s << u"mht.mht"_s;
}

void tst_SaveAsFormat::proposedName()
{
    QFETCH(QString, title);
    QFETCH(QString, location);
    QFETCH(QString, name);
    QCOMPARE(SingleFileSaveName(title, location), name);
}

QTEST_GUILESS_MAIN(tst_SaveAsFormat)
#include "tst_saveasformat.moc"
