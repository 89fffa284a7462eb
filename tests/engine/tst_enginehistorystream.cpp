// The engine's serialised history: read back what was written, refuse other
// versions and damaged bytes.

#include "enginehistorystream.h"

#include "failonwarnings.h"

#include <QDataStream>
#include <QIODevice>
#include <QTest>

using namespace Qt::StringLiterals;

// Sends a small made-up history through write() and read() and compares what comes back, then
// hands read() bytes it must turn down. The bad inputs are mostly derived from one good stream, so
// each differs from valid bytes in a single respect. read() reports a refusal through a result
// that tests false, which is why the round trip checks it before looking inside.
class tst_EngineHistoryStream final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void roundTrip();
    void refused_data();
    void refused();
};

void tst_EngineHistoryStream::roundTrip()
{
    EngineHistoryStream stream;
    // The first title lies outside ASCII and the second address has a percent-encoded query, so a
    // loss in text encoding would show.
    stream.entries = {EngineHistoryEntry::madeUp(u"一"_s, u"http://127.0.0.1/a"_s),
                      EngineHistoryEntry::madeUp(u"two"_s, u"http://127.0.0.1/b?q=%E3%81%82"_s)};
    stream.currentIndex = 1;
    const auto read = EngineHistoryStream::read(stream.write());
    QVERIFY(read);
    QCOMPARE(read->currentIndex, 1);
    QCOMPARE(read->entries.size(), 2);
    QCOMPARE(read->entries.at(0).title, u"一"_s);
    QCOMPARE(read->entries.at(1).virtualUrl, QUrl(u"http://127.0.0.1/b?q=%E3%81%82"_s));
    QCOMPARE(read->entries.at(1).pageState, stream.entries.at(1).pageState);
    // Each made-up entry gets a page state of its own (fresh sequence numbers).
    QVERIFY(!stream.entries.at(0).pageState.isEmpty());
    QVERIFY(stream.entries.at(0).pageState != stream.entries.at(1).pageState);
}

void tst_EngineHistoryStream::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    EngineHistoryStream good;
    good.entries = {EngineHistoryEntry::madeUp(u"a"_s, u"http://127.0.0.1/a"_s)};
    good.currentIndex = 0;
    const QByteArray bytes = good.write();

    QByteArray otherVersion;
    {
        QDataStream out(&otherVersion, QIODevice::WriteOnly);
        // Twelve bytes written by hand instead of through write(): 3, 0 and -1 as 32-bit integers.
        out << 3 << 0 << -1;
    }
    QByteArray badIndex;
    {
        EngineHistoryStream s = good;
        // The copy holds one entry, so 0 is the only index that fits; all else stays as in the
        // good stream.
        s.currentIndex = 5;
        badIndex = s.write();
    }
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other version") << otherVersion;
    // Only the last six bytes go. The start is intact, so a reader that checked no more than the
    // beginning would accept it.
    QTest::newRow("cut in an entry") << bytes.left(bytes.size() - 6);
    QTest::newRow("current index out of range") << badIndex;
}

void tst_EngineHistoryStream::refused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!EngineHistoryStream::read(bytes));
}

QTEST_GUILESS_MAIN(tst_EngineHistoryStream)
#include "tst_enginehistorystream.moc"
