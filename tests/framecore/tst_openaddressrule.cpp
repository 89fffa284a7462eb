/*
 * Checks which window DecideOpenAddress picks for an address and whether it asks for the address
 * to be completed. decide_data() lists addresses with a flag word and the completion switch, and
 * QTest runs decide() once per row, comparing the two answers separately.
 */
#include "openaddressrule.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_OpenAddressRule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decide_data();
    void decide();
};

void tst_OpenAddressRule::decide_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<bool>("noCompletion");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<bool>("complete");
    QTest::newRow("new window") << u"http://a/"_s << 1u << false << true << false;
    QTest::newRow("active window") << u"http://a/"_s << 0u << false << false << false;
    // Flag value 1 alone gives a new window without completion; 3 gives both.
    QTest::newRow("typed") << u"example"_s << 3u << false << true << true;
    // Turning completion off changes that answer alone: the new window asked for by the flags
    // stays.
    QTest::newRow("typed, completion off") << u"example"_s << 3u << true << true << false;
    QTest::newRow("script in active window") << u"javascript:void(0)"_s << 1u << false << false << false;
    // A typed script (a bookmarklet) is never completed into "http://javascript:...".
    QTest::newRow("script, any case") << u"JavaScript:x"_s << 3u << false << false << false;
    QTest::newRow("typed script with dots") << u"javascript:void(document.title='a.b')"_s << 3u << false << false
                                            << false;
    // Without the colon the word counts as an ordinary address, so flag 1 still gives a new
    // window.
    QTest::newRow("not quite a script") << u"javascript"_s << 1u << false << true << false;
    QTest::newRow("empty") << QString() << 1u << false << true << false;
}

void tst_OpenAddressRule::decide()
{
    QFETCH(QString, address);
    QFETCH(quint32, flags);
    QFETCH(bool, noCompletion);
    QFETCH(bool, newWindow);
    QFETCH(bool, complete);
    const OpenAddressDecision d = DecideOpenAddress(address, flags, noCompletion);
    QCOMPARE(d.newWindow, newWindow);
    QCOMPARE(d.complete, complete);
}

QTEST_GUILESS_MAIN(tst_OpenAddressRule)
#include "tst_openaddressrule.moc"
