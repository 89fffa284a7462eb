// The file names taken from pages: a suggested download name or a page
// title becomes one plain name that stays inside the folder it is saved in.

#include "saveasfilename.h"

#include "failonwarnings.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_DownloadFileName final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void downloadName_data();
    void downloadName();
    void longNameFits_data();
    void longNameFits();
    void titleAsName_data();
    void titleAsName();
};

void tst_DownloadFileName::downloadName_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << u"report.pdf"_s << u"report.pdf"_s;
    QTest::newRow("japanese") << u"資料 第1版.txt"_s << u"資料 第1版.txt"_s;
    // Only what follows the last separator is kept. The backslash rows below show that it
    // separates folders too, though it is an ordinary character in a Linux file name.
    QTest::newRow("parent folders") << u"../../x"_s << u"x"_s;
    QTest::newRow("absolute path") << u"/etc/passwd"_s << u"passwd"_s;
    QTest::newRow("backslash path") << u"..\\..\\evil.txt"_s << u"evil.txt"_s;
    QTest::newRow("drive path") << u"C:\\Windows\\win.ini"_s << u"win.ini"_s;
    // Nothing follows the slash, so the fixed name "download" is used, as it is for names made up
    // only of dots.
    QTest::newRow("only a folder") << u"folder/"_s << u"download"_s;
    QTest::newRow("dot dot") << u".."_s << u"download"_s;
    QTest::newRow("dot") << u"."_s << u"download"_s;
    QTest::newRow("empty") << QString() << u"download"_s;
    // The leading dot goes, so a page cannot have a hidden file saved.
    QTest::newRow("hidden file") << u".bashrc"_s << u"bashrc"_s;
    QTest::newRow("forbidden characters") << u"a:b*c?\"<>|.txt"_s << u"abc.txt"_s;
    QTest::newRow("control characters") << u"line\nbreak\ttab\u0001.txt"_s << u"linebreaktab.txt"_s;
    // Dots and blanks are stripped together until neither is left at the end: "name. . " becomes
    // "name".
    QTest::newRow("trailing dots and blanks") << u"name. . "_s << u"name"_s;
    QTest::newRow("leading blanks") << u"   name.txt"_s << u"name.txt"_s;
}

void tst_DownloadFileName::downloadName()
{
    QFETCH(QString, suggested);
    QFETCH(QString, expected);
    QCOMPARE(SafeDownloadFileName(suggested), expected);
}

void tst_DownloadFileName::longNameFits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");

    // 404 bytes have to fit into 255, the usual limit for one file name on Linux; ".txt" takes 4,
    // which leaves 251 for the rest.
    QTest::newRow("ascii") << QString(400, u'a') + u".txt"_s << u".txt"_s;
    // The limit counts UTF-8 bytes, not characters: this name has 205 characters but 605 bytes.
    // Beside ".html" 250 bytes remain, room for 83 whole characters (249 bytes).
    QTest::newRow("three-byte characters") << QString(200, QChar(0x3042)) + u".html"_s << u".html"_s;
    QString pairs;
    // Each of these characters is two QChars and four UTF-8 bytes, so a cut must not fall between
    // the two halves.
    for (int i = 0; i < 100; ++i)
        pairs += QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("surrogate pairs") << pairs + u".png"_s << u".png"_s;
    // The extension alone is over the limit, so the name is cut as a whole; the empty column skips
    // the check of the ending.
    QTest::newRow("long extension is not kept") << u"a."_s + QString(300, u'b') << QString();
}

void tst_DownloadFileName::longNameFits()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    const QString safe = SafeDownloadFileName(name);
    QVERIFY(safe.toUtf8().size() <= 255);
    QVERIFY(safe.toUtf8().size() > 240); // cut at the limit, not far below
    QVERIFY(!safe.back().isHighSurrogate());
    if (!extension.isEmpty())
        QVERIFY(safe.endsWith(extension));
    // What is kept is the beginning of the name.
    QVERIFY(name.startsWith(safe.left(safe.size() - extension.size())));
}

void tst_DownloadFileName::titleAsName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << u"Saved Page.mht"_s << u"Saved Page.mht"_s;
    // In a title a slash is dropped like any other forbidden character and does not cut off what
    // stands before it, unlike in a download name.
    QTest::newRow("slashes in a title") << u"A/B: news"_s << u"AB news"_s;
    QTest::newRow("only dots") << u"..."_s << u"page"_s;
    QTest::newRow("empty") << QString() << u"page"_s;
}

void tst_DownloadFileName::titleAsName()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    // The second argument is the name used when nothing of the title is left.
    QCOMPARE(SafeFileName(title, u"page"_s), expected);
}

// No application object is made, as these tests work on strings alone.
QTEST_APPLESS_MAIN(tst_DownloadFileName)
#include "tst_downloadfilename.moc"
