/*
 * Table-driven checks of the address functions: completing typed text, turning an address into a
 * QUrl, and recognising and refusing script addresses from outside. Each test reads the columns
 * filled by the _data function of the same name, and the rows do not depend on each other.
 * CompleteTypedAddress and IsNavigable change their argument and also return a verdict, so their
 * tests compare both.
 */
#include "urlutil.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

class tst_UrlUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void urlFromAddress_data();
    void urlFromAddress();
    void scriptAddressFromOutside_data();
    void scriptAddressFromOutside();
    void completeTypedAddress_data();
    void completeTypedAddress();
    void isNavigable_data();
    void isNavigable();
};

void tst_UrlUtil::completeTypedAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("isAddress");
    QTest::addColumn<QString>("completed");

    QTest::newRow("www host") << u"www.example.com"_s << true << u"http://www.example.com"_s;
    QTest::newRow("trimmed") << u"  www.example.com  "_s << true << u"http://www.example.com"_s;
    // An unknown scheme is replaced by http: what stands before "://" goes, and the rest is kept
    // with its path.
    QTest::newRow("scheme lacking its first letter")
        << u"ttp://example.com/a"_s << true << u"http://example.com/a"_s;
    QTest::newRow("other scheme") << u"gopher://example.com"_s << true << u"http://example.com"_s;
    // Words in front of a lower-case "www" are dropped.
    QTest::newRow("words before www")
        << u"see www.example.com"_s << true << u"http://www.example.com"_s;
    QTest::newRow("single word") << u"example"_s << false << u"example"_s;
    // A dot counts only with something after it, so a trailing one does not make an address.
    QTest::newRow("only dot is last") << u"example."_s << false << u"example."_s;
    // The shortest text accepted by the dot rule: "ab.c" has four characters and passes, "a.b" has
    // three and fails.
    QTest::newRow("four characters with dot") << u"ab.c"_s << true << u"http://ab.c"_s;
    QTest::newRow("three characters") << u"a.b"_s << false << u"a.b"_s;
    // Seven characters as typed but three once trimmed, so it is too short. Rejected text comes
    // back untouched, blanks included.
    QTest::newRow("blanks do not count") << u"  a.b  "_s << false << u"  a.b  "_s;
    QTest::newRow("empty") << QString() << false << QString();
    QTest::newRow("drive path") << u"C:\\dir\\file.htm"_s << true << u"C:\\dir\\file.htm"_s;
    QTest::newRow("local path") << u"/home/x"_s << true << u"/home/x"_s;
    // The leading slash is enough; by the dot rule alone this path would be refused.
    QTest::newRow("local path without dot") << u"/tmp"_s << true << u"/tmp"_s;
    QTest::newRow("network path") << u"\\\\server\\share"_s << true << u"\\\\server\\share"_s;
    QTest::newRow("http") << u"http://example.com"_s << true << u"http://example.com"_s;
    // Schemes are matched in any letter case, and the typed case is kept.
    QTest::newRow("HTTPS upper case")
        << u"HTTPS://example.com"_s << true << u"HTTPS://example.com"_s;
    QTest::newRow("file") << u"file:///C:/x.htm"_s << true << u"file:///C:/x.htm"_s;
    QTest::newRow("ftp") << u"ftp://example.com"_s << true << u"ftp://example.com"_s;
    QTest::newRow("mailto") << u"mailto:a@example.com"_s << true << u"mailto:a@example.com"_s;
    QTest::newRow("upper-case WWW by the dot rule")
        << u"WWW.EXAMPLE.COM"_s << true << u"http://WWW.EXAMPLE.COM"_s;
    QTest::newRow("upper-case WWW inside")
        << u"go WWW.EXAMPLE.COM"_s << true << u"http://go WWW.EXAMPLE.COM"_s;
    QTest::newRow("host with path")
        << u"example.com/a.html"_s << true << u"http://example.com/a.html"_s;
    // Neither a dot nor a scheme accepted here, so it is no typed address, although UrlFromAddress
    // does convert it.
    QTest::newRow("about without dot") << u"about:blank"_s << false << u"about:blank"_s;
    QTest::newRow("words") << u"search words"_s << false << u"search words"_s;
}

void tst_UrlUtil::completeTypedAddress()
{
    QFETCH(QString, typed);
    QFETCH(bool, isAddress);
    QFETCH(QString, completed);
    // A copy, because the function may rewrite the string it is given.
    QString text = typed;
    QCOMPARE(CompleteTypedAddress(text), isAddress);
    QCOMPARE(text, completed);
}

void tst_UrlUtil::isNavigable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("navigable");
    QTest::addColumn<QString>("completed");

    // Script addresses are navigable in any letter case and stay as typed. The remaining rows
    // follow the completion rules tested above.
    QTest::newRow("javascript") << u"javascript:void(0)"_s << true << u"javascript:void(0)"_s;
    QTest::newRow("JavaScript any case") << u"JavaScript:x"_s << true << u"JavaScript:x"_s;
    QTest::newRow("completed address")
        << u"www.example.com"_s << true << u"http://www.example.com"_s;
    QTest::newRow("words") << u"hello"_s << false << u"hello"_s;
}

void tst_UrlUtil::isNavigable()
{
    QFETCH(QString, typed);
    QFETCH(bool, navigable);
    QFETCH(QString, completed);
    QString text = typed;
    QCOMPARE(IsNavigable(text), navigable);
    QCOMPARE(text, completed);
}

void tst_UrlUtil::urlFromAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QUrl>("expected");

    QTest::newRow("local file") << u"/home/u/page.html"_s << QUrl(u"file:///home/u/page.html"_s);
    // Text starting with a slash is a file name, so "#", "?" and "%41" are ordinary characters.
    // Parsed as a URL, "#" would start a fragment and "%41" would turn into "A".
    QTest::newRow("local file with URL characters")
        << u"/home/u/a b#1?%41.html"_s << QUrl::fromLocalFile(u"/home/u/a b#1?%41.html"_s);
    QTest::newRow("local folder") << u"/"_s << QUrl(u"file:///"_s);
    // A file URL is already encoded, so its "%20" must not be encoded a second time.
    QTest::newRow("file URL") << u"file:///home/u/a%20b.html"_s << QUrl(u"file:///home/u/a%20b.html"_s);
    QTest::newRow("web address") << u"https://example.com/a?b#c"_s << QUrl(u"https://example.com/a?b#c"_s);
    QTest::newRow("script address") << u"javascript:void(0)"_s << QUrl(u"javascript:void(0)"_s);
    QTest::newRow("blank page") << u"about:blank"_s << QUrl(u"about:blank"_s);
}

void tst_UrlUtil::urlFromAddress()
{
    QFETCH(QString, address);
    QFETCH(QUrl, expected);
    const QUrl url = UrlFromAddress(address);
    QCOMPARE(url, expected);
    // Local paths must survive the way to a URL and back unchanged, or a different file would be
    // opened.
    if (address.startsWith(u'/'))
        QCOMPARE(url.toLocalFile(), address);
}

void tst_UrlUtil::scriptAddressFromOutside_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("script");

    QTest::newRow("script") << u"javascript:alert(1)"_s << true;
    QTest::newRow("script in capitals") << u"JAVASCRIPT:alert(1)"_s << true;
    // URL parsers commonly drop leading blanks and control characters, so the check has to look
    // past them too.
    QTest::newRow("script after blanks") << u"  javascript:alert(1)"_s << true;
    QTest::newRow("script after control characters") << u"\t\njavascript:alert(1)"_s << true;
    // Here and in the rows below the word is not a scheme at the start: it sits in a path, lacks
    // its colon or is absent.
    QTest::newRow("web address") << u"http://example.com/javascript:x"_s << false;
    QTest::newRow("host name") << u"javascript.example.com"_s << false;
    QTest::newRow("local file") << u"/home/u/javascript:x.html"_s << false;
    QTest::newRow("file URL") << u"file:///home/u/page.html"_s << false;
}

void tst_UrlUtil::scriptAddressFromOutside()
{
    QFETCH(QString, address);
    QFETCH(bool, script);
    QCOMPARE(IsScriptAddress(address), script);
    // A refusal is logged, once; an accepted address logs nothing.
    if (script)
        QTest::ignoreMessage(QtInfoMsg, "refused a script address from outside the program");
    // The pattern matches any text, so a warning of whatever wording fails the row. The refusal is
    // an info message and is not affected.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QCOMPARE(AcceptOutsideAddress(address), !script);
}

// Runs without an application object, so the functions tested here must work without one.
QTEST_APPLESS_MAIN(tst_UrlUtil)
#include "tst_urlutil.moc"
