/*
 * Checks how one option word turns into five process-wide feature switches.
 */
#include "securityfeatures.h"

#include <QtTest>

Q_DECLARE_METATYPE(ProcessSecurityFeatures)

class tst_SecurityFeatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void features_data();
    void features();
};

void tst_SecurityFeatures::features_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<ProcessSecurityFeatures>("expected");
    QTest::newRow("default 7") << 7u << ProcessSecurityFeatures{true, true, true, true, false};
    // 0xE has every low bit except 0x1. That bit gates the rest, so even 0x8 has no effect here.
    QTest::newRow("information bar off: all four off") << 0xEu << ProcessSecurityFeatures{};
    QTest::newRow("0") << 0u << ProcessSecurityFeatures{};
    // 0x9 = 0x1 | 0x8: 0x1 alone brings the first two fields, 0x8 the last; the middle two need
    // 0x2 and 0x4.
    QTest::newRow("lockdown only") << 0x9u << ProcessSecurityFeatures{true, true, false, false, true};
    QTest::newRow("all") << 0xFFFFFFFFu << ProcessSecurityFeatures{true, true, true, true, true};
}

void tst_SecurityFeatures::features()
{
    QFETCH(quint32, word);
    QFETCH(ProcessSecurityFeatures, expected);
    QCOMPARE(SecurityFeaturesFor(word), expected);
}

QTEST_GUILESS_MAIN(tst_SecurityFeatures)
#include "tst_securityfeatures.moc"
