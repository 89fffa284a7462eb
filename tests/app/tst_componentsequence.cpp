/*
 * Checks the order in which components are started and shut down, above all when one of them
 * fails. Fake components write each start and each effective exit to a shared log, the sequence
 * under test runs them, and the log is compared with the expected one. Exits run in the same order
 * as starts, not in reverse.
 */
#include "componentsequence.h"

#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

// Stand-in components: each records what happened to it; a destroyed or never
// created one records nothing on exit, as the real exit functions do nothing
// then.
class FakeComponents
{
public:
    // Takes the name of the component whose start fails; an empty name lets all of them succeed.
    explicit FakeComponents(const QString &failing) : m_failing(failing) {}

    // Both functions capture this object, so it must outlive the sequence that holds them.
    ComponentEntry entry(const QString &name)
    {
        return {name,
                [this, name] {
                    // Logged before the failure check, so a failed start still leaves its line.
                    m_log.append(u"init "_s + name);
                    if (name == m_failing)
                        return false;
                    m_alive[name] = true;
                    return true;
                },
                [this, name] {
                    // A name never started is not in the map yet; looking it up adds it as false,
                    // so its exit leaves no line.
                    if (!m_alive[name])
                        return;
                    m_alive[name] = false;
                    m_log.append(u"exit "_s + name);
                }};
    }
    const QStringList &log() const { return m_log; }

private:
    QString m_failing;
    QStringList m_log;
    std::map<QString, bool> m_alive;
};

class tst_ComponentSequence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failureStopsAndShutsDownInOrder_data();
    void failureStopsAndShutsDownInOrder();
};

void tst_ComponentSequence::failureStopsAndShutsDownInOrder_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("failureText");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("all start") << QString() << QString()
                               << QStringList{u"init CComSystem"_s, u"init CComCmd"_s, u"init CComProxy"_s,
                                              u"exit CComSystem"_s, u"exit CComCmd"_s, u"exit CComProxy"_s};
    QTest::newRow("first fails") << u"CComSystem"_s << u"CComSystem::InitInstance() Failed"_s
                                 << QStringList{u"init CComSystem"_s};
    // CComProxy is never started once CComCmd has failed, and only CComSystem was alive to log an
    // exit.
    QTest::newRow("middle fails") << u"CComCmd"_s << u"CComCmd::InitInstance() Failed"_s
                                  << QStringList{u"init CComSystem"_s, u"init CComCmd"_s,
                                                 u"exit CComSystem"_s};
    QTest::newRow("last fails") << u"CComProxy"_s << u"CComProxy::InitInstance() Failed"_s
                                << QStringList{u"init CComSystem"_s, u"init CComCmd"_s, u"init CComProxy"_s,
                                               u"exit CComSystem"_s, u"exit CComCmd"_s};
}

void tst_ComponentSequence::failureStopsAndShutsDownInOrder()
{
    QFETCH(QString, failing);
    QFETCH(QString, failureText);
    QFETCH(QStringList, log);

    FakeComponents components(failing);
    ComponentSequence sequence({components.entry(u"CComSystem"_s), components.entry(u"CComCmd"_s),
                                components.entry(u"CComProxy"_s)});
    const std::optional<QString> failure = sequence.InitAll();
    QCOMPARE(failure.value_or(QString()), failureText);
    // Compared separately because value_or would make a failure with empty text look like success.
    QCOMPARE(failure.has_value(), !failing.isEmpty());
    // Called after a failure too: InitAll does not shut down what it had already started, and the
    // log would show a missing exit.
    sequence.ExitAll();
    QCOMPARE(components.log(), log);
}

QTEST_GUILESS_MAIN(tst_ComponentSequence)
#include "tst_componentsequence.moc"
