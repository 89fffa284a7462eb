/*
 * Checks how text typed by the user is turned into an address. CompleteTypedAddress changes the
 * string in place and tells whether it is an address; IsNavigable does the same but also accepts
 * javascript: text. The tables therefore hold the typed text, the answer and the text afterwards,
 * which stays unchanged when the answer is no.
 */
#include "urlutil.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_UrlUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    // Whatever stands before "://" is replaced by http unless it is a known scheme, which repairs
    // a scheme copied without its first letter.
    QTest::newRow("scheme lacking its first letter")
        << u"ttp://example.com/a"_s << true << u"http://example.com/a"_s;
    QTest::newRow("other scheme") << u"gopher://example.com"_s << true << u"http://example.com"_s;
    QTest::newRow("words before www")
        << u"see www.example.com"_s << true << u"http://www.example.com"_s;
    QTest::newRow("single word") << u"example"_s << false << u"example"_s;
    // A dot counts only when something follows it.
    QTest::newRow("only dot is last") << u"example."_s << false << u"example."_s;
    // With a dot inside, four characters are the least that is accepted: "ab.c" passes, while
    // "a.b" in the next row does not.
    QTest::newRow("four characters with dot") << u"ab.c"_s << true << u"http://ab.c"_s;
    QTest::newRow("three characters") << u"a.b"_s << false << u"a.b"_s;
    // The length is taken after trimming, so seven characters count as three. As the text is
    // refused, its blanks are kept.
    QTest::newRow("blanks do not count") << u"  a.b  "_s << false << u"  a.b  "_s;
    QTest::newRow("empty") << QString() << false << QString();
    QTest::newRow("drive path") << u"C:\\dir\\file.htm"_s << true << u"C:\\dir\\file.htm"_s;
    QTest::newRow("local path") << u"/home/x"_s << true << u"/home/x"_s;
    // A leading slash is enough to make a local path, and no dot is needed.
    QTest::newRow("local path without dot") << u"/tmp"_s << true << u"/tmp"_s;
    QTest::newRow("network path") << u"\\\\server\\share"_s << true << u"\\\\server\\share"_s;
    QTest::newRow("http") << u"http://example.com"_s << true << u"http://example.com"_s;
    // The scheme is recognised in any case, and its spelling is left as typed.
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
    // The about: scheme is not among those recognised, and without a dot the text is refused.
    QTest::newRow("about without dot") << u"about:blank"_s << false << u"about:blank"_s;
    QTest::newRow("words") << u"search words"_s << false << u"search words"_s;
}

void tst_UrlUtil::completeTypedAddress()
{
    QFETCH(QString, typed);
    QFETCH(bool, isAddress);
    QFETCH(QString, completed);
    // The function overwrites its argument, so it gets a copy of the typed text and the result is
    // compared afterwards.
    QString text = typed;
    QCOMPARE(CompleteTypedAddress(text), isAddress);
    QCOMPARE(text, completed);
}

void tst_UrlUtil::isNavigable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("navigable");
    QTest::addColumn<QString>("completed");

    // This text has no dot and would not pass by the dot rule; the scheme alone makes it
    // navigable, and it is not altered.
    QTest::newRow("javascript") << u"javascript:void(0)"_s << true << u"javascript:void(0)"_s;
    QTest::newRow("JavaScript any case") << u"JavaScript:x"_s << true << u"JavaScript:x"_s;
    // Other text goes by the address rules, and the completed form must reach the caller through
    // the same string.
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

QTEST_APPLESS_MAIN(tst_UrlUtil)
#include "tst_urlutil.moc"
