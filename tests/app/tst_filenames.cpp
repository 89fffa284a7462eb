/*
 * Checks three functions that work on file name text: one classifies a name, one takes out
 * characters a name may not hold, and one removes a bracketed single character before the
 * extension. Each has a table of inputs and expected results, filled by a _data function and
 * compared row by row. The rows do not depend on each other, and the runner creates no application
 * object, so the functions under test have to work without one.
 */
#include "filenames.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_FileNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkFileName_data();
    void checkFileName();
    void cleanFileName_data();
    void cleanFileName();
    void stripCopyNumber_data();
    void stripCopyNumber();
};

void tst_FileNames::checkFileName_data()
{
    QTest::addColumn<QString>("name");
    // The result is kept as int, here and in the comparison, so the column uses a type that Qt
    // Test can already store and print.
    QTest::addColumn<int>("expected");

    QTest::newRow("plain") << u"report.txt"_s << int(FileNameValid);
    QTest::newRow("japanese") << u"日本語のページ"_s << int(FileNameValid);
    QTest::newRow("com1.txt") << u"com1.txt"_s << int(FileNameReserved);
    // One or two digits after the prefix make a device name, so "LPT12" is reserved while "com123"
    // below, with three, is valid.
    QTest::newRow("LPT12") << u"LPT12"_s << int(FileNameReserved);
    QTest::newRow("Clock$") << u"Clock$"_s << int(FileNameReserved);
    // The part before the first dot decides: "nul" is reserved whatever extensions follow.
    QTest::newRow("nul.tar.gz") << u"nul.tar.gz"_s << int(FileNameReserved);
    QTest::newRow("aux") << u"aux"_s << int(FileNameReserved);
    QTest::newRow("Prn.log") << u"Prn.log"_s << int(FileNameReserved);
    // Leading blanks are skipped before the comparison, so they cannot hide a reserved name.
    QTest::newRow("reserved after blanks") << u"  con"_s << int(FileNameReserved);
    QTest::newRow("COM") << u"COM"_s << int(FileNameValid);
    QTest::newRow("com123") << u"com123"_s << int(FileNameValid);
    QTest::newRow("console") << u"console"_s << int(FileNameValid);
    QTest::newRow("comX") << u"comX"_s << int(FileNameValid);
    // After the digit the name must end or a dot must follow; the "x" makes this an ordinary name.
    QTest::newRow("com1x") << u"com1x"_s << int(FileNameValid);
    QTest::newRow("nul inside") << u"nullable.txt"_s << int(FileNameValid);
    QTest::newRow("empty") << QString() << int(FileNameEmpty);
    QTest::newRow("blank") << u" "_s << int(FileNameEmpty);
    QTest::newRow("tab") << u"\t"_s << int(FileNameEmpty);
    // Nothing stands before the first dot, which counts as an empty name; the next row shows that
    // blanks there do not help.
    QTest::newRow(".hidden") << u".hidden"_s << int(FileNameEmpty);
    QTest::newRow("blank then dot") << u"  .x"_s << int(FileNameEmpty);
    QTest::newRow("a:b") << u"a:b"_s << int(FileNameForbiddenCharacter);
    QTest::newRow("a\\b") << u"a\\b"_s << int(FileNameForbiddenCharacter);
    QTest::newRow("a/b") << u"a/b"_s << int(FileNameForbiddenCharacter);
    QTest::newRow("comma") << u"a,b"_s << int(FileNameForbiddenCharacter);
    QTest::newRow("star") << u"*"_s << int(FileNameForbiddenCharacter);
    QTest::newRow("question") << u"why?"_s << int(FileNameForbiddenCharacter);
    QTest::newRow("quote") << u"say \"hi\""_s << int(FileNameForbiddenCharacter);
    QTest::newRow("angle") << u"<b>"_s << int(FileNameForbiddenCharacter);
    QTest::newRow("bar") << u"a|b"_s << int(FileNameForbiddenCharacter);
    // The name is both blank before the end and holds a colon; the forbidden character is the
    // result that wins.
    QTest::newRow("forbidden beats empty") << u" :"_s << int(FileNameForbiddenCharacter);
    // The leading folder part is left out of the check, so the colon after the drive letter and
    // the backslashes are accepted. The colon in the last part, "my:file", is what fails.
    QTest::newRow("C:\\dir\\my:file") << u"C:\\dir\\my:file"_s << int(FileNameForbiddenCharacter);
    QTest::newRow("C:\\dir\\con") << u"C:\\dir\\con"_s << int(FileNameReserved);
    QTest::newRow("C:\\dir\\ok.txt") << u"C:\\dir\\ok.txt"_s << int(FileNameValid);
    QTest::newRow("C:/dir/con.txt") << u"C:/dir/con.txt"_s << int(FileNameReserved);
    // The last part after the final backslash is empty, so the path names no file.
    QTest::newRow("drive path ending in a backslash") << u"C:\\dir\\"_s << int(FileNameEmpty);
    QTest::newRow("/home/x/my:file") << u"/home/x/my:file"_s << int(FileNameForbiddenCharacter);
    QTest::newRow("/home/x/con") << u"/home/x/con"_s << int(FileNameReserved);
    QTest::newRow("/home/x/page.htm") << u"/home/x/page.htm"_s << int(FileNameValid);
    QTest::newRow("/home/x/.profile") << u"/home/x/.profile"_s << int(FileNameEmpty);
    // Only full paths have their folder part left out. Here the slash counts as a forbidden
    // character, and that wins over the reserved "con".
    QTest::newRow("relative path") << u"dir/con"_s << int(FileNameForbiddenCharacter);
}

void tst_FileNames::checkFileName()
{
    QFETCH(QString, name);
    QFETCH(int, expected);
    QCOMPARE(int(CheckFileName(name)), expected);
}

void tst_FileNames::cleanFileName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing to do") << u"Page title"_s << u"Page title"_s;
    // The star, slash, colon, question mark and final star go and nothing takes their place, so
    // "a/b" closes up to "ab" while the blank stays.
    QTest::newRow("page title") << u"*a/b: c?*"_s << u"ab c"_s;
    QTest::newRow("every character") << u"\\/:,*?\"<>|"_s << QString();
    QTest::newRow("address") << u"http://example.com/a?b=c,d"_s << u"httpexample.comab=cd"_s;
    // Cleaning does not trim, and the row above the address shows it can return an empty string. A
    // cleaned title can therefore still be refused by CheckFileName(), which reports a blank
    // followed by a dot as empty.
    QTest::newRow("keeps dots and blanks") << u" .x. "_s << u" .x. "_s;
    QTest::newRow("japanese") << u"検索: 日本語"_s << u"検索 日本語"_s;
}

void tst_FileNames::cleanFileName()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CleanFileName(text), expected);
}

void tst_FileNames::stripCopyNumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // The three characters "[1]" directly before the last dot are cut out, which leaves "name" and
    // ".htm".
    QTest::newRow("cache copy") << u"name[1].htm"_s << u"name.htm"_s;
    QTest::newRow("letter") << u"index[a].html"_s << u"index.html"_s;
    QTest::newRow("last dot counts") << u"a.b[2].css"_s << u"a.b.css"_s;
    QTest::newRow("two characters") << u"name[12].htm"_s << u"name[12].htm"_s;
    QTest::newRow("not before the dot") << u"name[1]x.htm"_s << u"name[1]x.htm"_s;
    // The last dot is the one before "gz", and "tar" stands in front of it, so the bracket further
    // left is kept.
    QTest::newRow("before an earlier dot") << u"name[1].tar.gz"_s << u"name[1].tar.gz"_s;
    QTest::newRow("no extension") << u"name[1]"_s << u"name[1]"_s;
    QTest::newRow("no brackets") << u"name.htm"_s << u"name.htm"_s;
    // Only two characters precede the dot, so there is no room for an opening bracket; looking
    // three back would leave the string.
    QTest::newRow("too short") << u"1].htm"_s << u"1].htm"_s;
    QTest::newRow("empty") << QString() << QString();
}

void tst_FileNames::stripCopyNumber()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(StripCopyNumber(name), expected);
}

QTEST_APPLESS_MAIN(tst_FileNames)
#include "tst_filenames.moc"
