// The engine's start-up flags: the renderer process limit grows with the
// cores within its bounds, it comes with strict site isolation, and a
// process model the user chose is kept.

#include "engineenvironment.h"

#include "failonwarnings.h"

#include <QTest>

// Checks two functions whose results depend only on their arguments: one turns a core count into a
// process limit, the other adds flags to a command line held as bytes. Qt Test pairs each slot
// with the slot of the same name ending in _data and runs it once per row. A column's type there
// must match the type in QFETCH. The tests run without an application object, so the functions
// under test must not need one.
class tst_EngineEnvironment final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void rendererProcessLimit_data();
    void rendererProcessLimit();
    void withSharedRendererProcesses_data();
    void withSharedRendererProcesses();
};

void tst_EngineEnvironment::rendererProcessLimit_data()
{
    QTest::addColumn<int>("cores");
    QTest::addColumn<int>("limit");
    // The expected limits fit half the cores, rounded down and held between 4 and 8: 15 gives 7, 1
    // is raised to 4 and 128 is cut to 8. The -1 of an unknown count ends at the lower bound too.
    QTest::newRow("unknown") << -1 << 4;
    QTest::newRow("one") << 1 << 4;
    QTest::newRow("eight") << 8 << 4;
    QTest::newRow("ten") << 10 << 5;
    QTest::newRow("fifteen") << 15 << 7;
    QTest::newRow("sixteen") << 16 << 8;
    QTest::newRow("many") << 128 << 8;
}

void tst_EngineEnvironment::rendererProcessLimit()
{
    QFETCH(int, cores);
    QFETCH(int, limit);
    QCOMPARE(EngineEnvironment::rendererProcessLimit(cores), limit);
}

void tst_EngineEnvironment::withSharedRendererProcesses_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("none") << QByteArray() << QByteArray("--site-per-process --renderer-process-limit=6");
    QTest::newRow("others kept") << QByteArray("--no-sandbox --lang=ja")
                                 << QByteArray("--no-sandbox --lang=ja --site-per-process "
                                               "--renderer-process-limit=6");
    // A flag that is already there is not added a second time; only the limit follows.
    QTest::newRow("isolation given") << QByteArray("--site-per-process")
                                     << QByteArray("--site-per-process --renderer-process-limit=6");
    // With a limit of the user's own the bytes come back unchanged: not even site isolation is
    // added.
    QTest::newRow("own limit") << QByteArray("--no-sandbox --renderer-process-limit=2")
                               << QByteArray("--no-sandbox --renderer-process-limit=2");
    // The bare name sets no limit, so both flags are still appended after it.
    QTest::newRow("limit without a value") << QByteArray("--renderer-process-limit")
                                           << QByteArray("--renderer-process-limit --site-per-process "
                                                         "--renderer-process-limit=6");
    QTest::newRow("per site") << QByteArray("--process-per-site") << QByteArray("--process-per-site");
    QTest::newRow("single") << QByteArray("--single-process --no-sandbox")
                            << QByteArray("--single-process --no-sandbox");
    // The extra "s" makes this another flag. A plain prefix test for "--renderer-process-limit"
    // would take it for a limit and add nothing.
    QTest::newRow("look-alike is not a limit") << QByteArray("--renderer-process-limits=2")
                                               << QByteArray("--renderer-process-limits=2 --site-per-process "
                                                             "--renderer-process-limit=6");
}

void tst_EngineEnvironment::withSharedRendererProcesses()
{
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, expected);
    // The limit is fixed at 6 so that the expected bytes do not depend on the cores of the
    // machine.
    QCOMPARE(EngineEnvironment::withSharedRendererProcesses(flags, 6), expected);
}

QTEST_APPLESS_MAIN(tst_EngineEnvironment)
#include "tst_engineenvironment.moc"
