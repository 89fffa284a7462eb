/*
 * Checks the decision to leave the program and the choice of data to clear on exit, both driven by
 * bits of one option word. Both tests are table driven: a _data function fills the rows and Qt
 * Test runs the function of the same name once for each row. The confirm test hands in lambdas for
 * the download state and for the answers, so the order, text and default button of the questions
 * are recorded without a window. The cleanup test compares a plain mapping from option bits to
 * request bits.
 */
#include "exitconfirmation.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ExitConfirmation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void confirm_data();
    void confirm();
    void cleanupRequest_data();
    void cleanupRequest();
};

void tst_ExitConfirmation::confirm_data()
{
    QTest::addColumn<quint32>("option");
    QTest::addColumn<bool>("downloading");
    QTest::addColumn<QList<bool>>("answers");  // given in asking order
    QTest::addColumn<QStringList>("questions"); // "D" download (No default), "Q" quit (Yes default)
    QTest::addColumn<bool>("result");

    // 0x10000 contains neither 0x100 nor 0x200, so the exit is confirmed unasked although a
    // download is running.
    QTest::newRow("nothing asked") << quint32(0x10000) << true << QList<bool>{} << QStringList{} << true;
    QTest::newRow("quit question yes") << quint32(0x100) << false << QList<bool>{true} << QStringList{u"Q"_s} << true;
    QTest::newRow("quit question no") << quint32(0x100) << false << QList<bool>{false} << QStringList{u"Q"_s} << false;
    QTest::newRow("download bit, nothing downloading") << quint32(0x200) << false << QList<bool>{}
                                                       << QStringList{} << true;
    QTest::newRow("download question no") << quint32(0x200) << true << QList<bool>{false}
                                          << QStringList{u"D"_s} << false;
    QTest::newRow("both asked") << quint32(0x300) << true << QList<bool>{true, true}
                                << QStringList{u"D"_s, u"Q"_s} << true;
    // Only one answer is given because a No ends the sequence; a quit question after it would add
    // "Q" to the record and fail the row.
    QTest::newRow("both, no to download stops") << quint32(0x300) << true << QList<bool>{false}
                                                << QStringList{u"D"_s} << false;
    QTest::newRow("both, no to quit") << quint32(0x300) << true << QList<bool>{true, false}
                                      << QStringList{u"D"_s, u"Q"_s} << false;
    QTest::newRow("download only when its bit is set") << quint32(0x100) << true << QList<bool>{true}
                                                       << QStringList{u"Q"_s} << true;
}

void tst_ExitConfirmation::confirm()
{
    QFETCH(quint32, option);
    QFETCH(bool, downloading);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, result);

    QStringList asked;
    qsizetype answered = 0;
    bool queried = false;
    const bool confirmed = ExitConfirmation::Confirm(
            option,
            [&] {
                queried = true;
                return downloading;
            },
            [&](const ExitConfirmation::Question &question) {
                if (question.text == ExitConfirmation::DownloadQuestionText()) {
                    asked.append(u"D"_s);
                    // A wrong default button is recorded as an extra entry, so the comparison of
                    // the lists below fails and prints the reason.
                    if (question.yesIsDefault)
                        asked.append(u"download question defaults to Yes"_s);
                } else if (question.text == ExitConfirmation::ExitQuestionText()) {
                    asked.append(u"Q"_s);
                    if (!question.yesIsDefault)
                        asked.append(u"quit question defaults to No"_s);
                }
                // value() gives Yes once the answers run out, so a question too many does not
                // index past the end but still shows up in asked.
                return answers.value(answered++, true);
            });
    QCOMPARE(asked, questions);
    QCOMPARE(confirmed, result);
    // The download state is looked at only when its question is switched on.
    if (!(option & ExitConfirmation::ConfirmExitWhileDownloading))
        QVERIFY(!queried);
}

void tst_ExitConfirmation::cleanupRequest_data()
{
    QTest::addColumn<quint32>("option");
    QTest::addColumn<quint32>("request");

    QTest::newRow("none") << quint32(0x10300) << quint32(0);
    // The three bits 0x20, 0x40 and 0x80 come out as 0x1, 0x2 and 0x4, five places lower.
    QTest::newRow("history") << quint32(0x20) << quint32(0x1);
    QTest::newRow("cookies") << quint32(0x40) << quint32(0x2);
    QTest::newRow("temporary files") << quint32(0x80) << quint32(0x4);
    // 0x103E0 is 0x10300 plus 0xE0; the first part must drop out, and 0xE0 moved down five places
    // is 0x7.
    QTest::newRow("all with other bits") << quint32(0x103E0) << quint32(0x7);
}

void tst_ExitConfirmation::cleanupRequest()
{
    QFETCH(quint32, option);
    QFETCH(quint32, request);
    QCOMPARE(ExitConfirmation::CleanupRequest(option), request);
}

QTEST_GUILESS_MAIN(tst_ExitConfirmation)
#include "tst_exitconfirmation.moc"
