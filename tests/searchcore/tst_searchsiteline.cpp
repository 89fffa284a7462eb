// Search-site lines as "SearchSite.ini" keeps them, and the add dialog's
// "name|template|encoding" text.

#include "searchsiteline.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Covers the two ways a site is read from text. Parse() takes the stored line with tabs and is
// lenient about the number, whereas FromAddText() takes pieces between "|" and wants the encoding
// as a bare digit. Nothing here touches a file.
class tst_SearchSiteLine final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void formatRoundTrips();
    void fromAddText_data();
    void fromAddText();
};

void tst_SearchSiteLine::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("letter");
    // The fields are encoding, name, template and shortcut letter in this order. Missing fields at
    // the end read as empty, but more than four make the line invalid.
    QTest::newRow("all four") << u"1\tGoogle(日本語)\thttp://h/search?q=<ALL>\tG"_s << true << 1 << u"Google(日本語)"_s
                              << u"http://h/search?q=<ALL>"_s << u"G"_s;
    QTest::newRow("as written without a letter") << u"3\tName\thttp://h/?q=<1>\t"_s << true << 3 << u"Name"_s
                                                  << u"http://h/?q=<1>"_s << QString();
    QTest::newRow("encoding alone") << u"2"_s << true << 2 << QString() << QString() << QString();
    // Empty fields must keep their place. If neighbouring tabs were taken as one, the template
    // would slip into the name.
    QTest::newRow("empty middle field") << u"0\t\thttp://h/<ALL>\tA"_s << true << 0 << QString() << u"http://h/<ALL>"_s
                                        << u"A"_s;
    QTest::newRow("all middle fields empty") << u"1\t\t\tZ"_s << true << 1 << QString() << QString() << u"Z"_s;
    QTest::newRow("blanks trimmed") << u" 1 \t Name \t http://h/<ALL> \t Y "_s << true << 1 << u"Name"_s
                                    << u"http://h/<ALL>"_s << u"Y"_s;
    // 65535 marks a separator and is the one encoding above 3 that is accepted here.
    QTest::newRow("separator") << u"65535\t(セパレーター)\t\t"_s << true << 65535 << u"(セパレーター)"_s << QString()
                               << QString();
    // Digits are read up to the first other character, so "1x" gives 1, and an empty field gives
    // 0, which is a valid encoding.
    QTest::newRow("read like _wtoi") << u"1x\tName\tT"_s << true << 1 << u"Name"_s << u"T"_s << QString();
    QTest::newRow("empty encoding reads 0") << u"\tName\tT"_s << true << 0 << u"Name"_s << u"T"_s << QString();
    QTest::newRow("five fields") << u"1\ta\tb\tC\textra"_s << false << 0 << QString() << QString() << QString();
    QTest::newRow("encoding 4") << u"4\ta\tb"_s << false << 0 << QString() << QString() << QString();
    QTest::newRow("encoding -1") << u"-1\ta\tb"_s << false << 0 << QString() << QString() << QString();
    // A letter field that is not blank must be a single capital; anything else refuses the whole
    // line instead of just dropping the letter.
    QTest::newRow("small letter") << u"1\ta\tb\tg"_s << false << 0 << QString() << QString() << QString();
    QTest::newRow("two letters") << u"1\ta\tb\tGG"_s << false << 0 << QString() << QString() << QString();
    QTest::newRow("digit as letter") << u"1\ta\tb\t1"_s << false << 0 << QString() << QString() << QString();
}

void tst_SearchSiteLine::parse()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    const std::optional<SearchSiteLine> site = SearchSiteLine::Parse(line);
    QCOMPARE(site.has_value(), valid);
    // For refused lines the remaining columns are only fillers, so they are not compared.
    if (!site)
        return;
    QFETCH(int, encoding);
    QFETCH(QString, name);
    QFETCH(QString, urlTemplate);
    QFETCH(QString, letter);
    QCOMPARE(site->encoding, encoding);
    QCOMPARE(site->name, name);
    QCOMPARE(site->urlTemplate, urlTemplate);
    // A null QChar is turned into a null string first, because QString(QChar()) would be one
    // character long and differ from the empty column.
    QCOMPARE(site->letter.isNull() ? QString() : QString(site->letter), letter);
}

void tst_SearchSiteLine::formatRoundTrips()
{
    QCOMPARE(SearchSiteLine::Format(1, u"N"_s, u"T"_s, QChar(u'G')), u"1\tN\tT\tG"_s);
    const QString noLetter = SearchSiteLine::Format(2, u"N"_s, u"T"_s, QChar());
    // The last tab is written even without a letter, so a formatted line has four fields in either
    // case.
    QCOMPARE(noLetter, u"2\tN\tT\t"_s);
    QCOMPARE(SearchSiteLine::Parse(noLetter)->Format(), noLetter);
}

void tst_SearchSiteLine::fromAddText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("encoding");
    QTest::newRow("three pieces") << u"Name|http://h/?q=<ALL>|1"_s << true << 1;
    // Empty pieces are skipped before counting: of the five pieces "Name", the template and "3"
    // remain. This is the opposite of Parse(), where an empty field keeps its place.
    QTest::newRow("empty pieces do not count") << u"Name||http://h/?q=<ALL>||3"_s << true << 3;
    QTest::newRow("more pieces") << u"Name|T|2|more"_s << true << 2;
    QTest::newRow("two pieces") << u"Name|http://h/?q=<ALL>"_s << false << 0;
    QTest::newRow("encoding 4") << u"Name|T|4"_s << false << 0;
    // Blanks are not trimmed here and full-width digits do not count, although Parse() accepts " 1
    // ".
    QTest::newRow("encoding not a digit") << u"Name|T| 1"_s << false << 0;
    QTest::newRow("encoding a word") << u"Name|T|utf"_s << false << 0;
    QTest::newRow("full-width digit") << u"Name|T|１"_s << false << 0;
}

void tst_SearchSiteLine::fromAddText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, encoding);
    const std::optional<SearchSiteLine> site = SearchSiteLine::FromAddText(text);
    QCOMPARE(site.has_value(), valid);
    if (!site)
        return;
    QCOMPARE(site->encoding, encoding);
    QCOMPARE(site->name, u"Name"_s);
    // The text has no place for a shortcut letter, so the site comes without one, even when a
    // fourth piece follows.
    QVERIFY(site->letter.isNull());
}

QTEST_APPLESS_MAIN(tst_SearchSiteLine)
#include "tst_searchsiteline.moc"
