/*
 * Checks the path from an AppException to what the user reads: its kind and file cause pick a
 * message number, the number picks a text, and the argument is put into that text. It also checks
 * how errno values become file causes and how a report reaches the installed reporter. Each
 * function ending in _data builds the rows for the test of the same name, which Qt Test runs once
 * per row.
 */
#include "appexception.h"
#include "stringtable.h"

#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

class tst_AppException : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageId_data();
    void messageId();
    void everyMessageExists();
    void argumentReplaced_data();
    void argumentReplaced();
    void causeFromErrno_data();
    void causeFromErrno();
    void reporterReceivesReports();
};

void tst_AppException::messageId_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("id");

    // The columns hold int, and Qt Test requires the streamed type to match the column, so each
    // enumerator is converted first.
    const int file = int(ExceptionKind::File);
    QTest::newRow("out of memory") << int(ExceptionKind::OutOfMemory) << 0 << 39001;
    QTest::newRow("file, no error") << file << int(FileErrorNone) << 39002;
    QTest::newRow("file, generic") << file << int(FileErrorGeneric) << 39003;
    QTest::newRow("file not found") << file << int(FileErrorFileNotFound) << 39004;
    QTest::newRow("bad path") << file << int(FileErrorBadPath) << 39005;
    QTest::newRow("access denied") << file << int(FileErrorAccessDenied) << 39007;
    QTest::newRow("hardware") << file << int(FileErrorHardIO) << 39012;
    QTest::newRow("disk full") << file << int(FileErrorDiskFull) << 39015;
    QTest::newRow("end of file") << file << int(FileErrorEndOfFile) << 39016;
    // Causes outside the table fall back to the generic text. Simply adding 15 to 39002 would give
    // 39017, which is the OLE message.
    QTest::newRow("cause beyond the table") << file << 15 << 39003;
    QTest::newRow("negative cause") << file << -1 << 39003;
    QTest::newRow("ole") << int(ExceptionKind::Ole) << 0 << 39017;
    QTest::newRow("ole dispatch") << int(ExceptionKind::OleDispatch) << 0 << 39018;
    QTest::newRow("internet") << int(ExceptionKind::Internet) << 0 << 39019;
    QTest::newRow("resource") << int(ExceptionKind::Resource) << 0 << 39020;
    QTest::newRow("other") << int(ExceptionKind::Other) << 0 << 39021;
}

void tst_AppException::messageId()
{
    QFETCH(int, kind);
    QFETCH(int, cause);
    QFETCH(int, id);
    AppException e;
    e.kind = ExceptionKind(kind);
    e.fileCause = cause;
    QCOMPARE(ExceptionMessageId(e), id);
}

void tst_AppException::everyMessageExists()
{
    // Covers the whole range, including ids that no messageId row names, such as 39006. The id is
    // the failure text because one test checks them all.
    for (int id = 39001; id <= 39021; ++id) {
        QVERIFY2(LoadString(id).startsWith(u"<<例外発生>>\n\n原因："_s),
                 qPrintable(QString::number(id)));
    }
}

void tst_AppException::argumentReplaced_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expectedPart");

    QTest::newRow("file name") << int(ExceptionKind::File) << u"/p/Favorites/.hidden"_s
                               << u"\nファイル名：/p/Favorites/.hidden\n"_s;
    QTest::newRow("dispatch description")
        << int(ExceptionKind::OleDispatch) << u"失敗"_s << u"\n説明：失敗\n"_s;
    // A %1 inside the argument is user data and must come out unchanged, so the inserted text may
    // not be scanned for placeholders again.
    QTest::newRow("argument with %1 stays")
        << int(ExceptionKind::File) << u"100%1.txt"_s << u"ファイル名：100%1.txt"_s;
}

void tst_AppException::argumentReplaced()
{
    QFETCH(int, kind);
    QFETCH(QString, argument);
    QFETCH(QString, expectedPart);
    AppException e;
    e.kind = ExceptionKind(kind);
    e.argument = argument;
    const QString text = ExceptionMessageText(e);
    QVERIFY2(text.contains(expectedPart), qPrintable(text));
}

void tst_AppException::causeFromErrno_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("cause");

    QTest::newRow("ENOENT") << ENOENT << int(FileErrorFileNotFound);
    QTest::newRow("ENOTDIR") << ENOTDIR << int(FileErrorBadPath);
    QTest::newRow("EMFILE") << EMFILE << int(FileErrorTooManyOpenFiles);
    QTest::newRow("EACCES") << EACCES << int(FileErrorAccessDenied);
    // A read-only file system and a directory opened as a file have no cause of their own here;
    // both are reported as access denied, like EACCES.
    QTest::newRow("EROFS") << EROFS << int(FileErrorAccessDenied);
    QTest::newRow("EISDIR") << EISDIR << int(FileErrorAccessDenied);
    QTest::newRow("EIO") << EIO << int(FileErrorHardIO);
    QTest::newRow("ENOSPC") << ENOSPC << int(FileErrorDiskFull);
    // Zero and errno values without a mapping both give the generic cause, not FileErrorNone.
    QTest::newRow("none") << 0 << int(FileErrorGeneric);
    QTest::newRow("other") << EPIPE << int(FileErrorGeneric);
}

void tst_AppException::causeFromErrno()
{
    QFETCH(int, error);
    QFETCH(int, cause);
    const AppException e = AppException::fileErrorFromErrno(error, u"f"_s);
    QCOMPARE(e.kind, ExceptionKind::File);
    QCOMPARE(e.fileCause, cause);
    QCOMPARE(e.argument, u"f"_s);
}

void tst_AppException::reporterReceivesReports()
{
    // The reporter captures this list by reference, so it must be taken out again before the
    // function returns. Only the first report may be recorded: a second entry, 39002, would mean
    // the old reporter was not put back.
    QList<int> seen;
    const ExceptionReporter previous
        = SetExceptionReporter([&](const AppException &e) { seen.append(ExceptionMessageId(e)); });
    ReportException(AppException::fileError(FileErrorDiskFull, u"x"_s));
    SetExceptionReporter(previous);
    ReportException(AppException::fileError(FileErrorNone, u"x"_s)); // to the log only
    QCOMPARE(seen, QList<int>{39015});
}

QTEST_APPLESS_MAIN(tst_AppException)
#include "tst_appexception.moc"
