// Building a search address from a template and the typed words: the kinds
// of template, the numbered words, the whole text with "<ALL>" and
// "<ALL+SITE>", and the messages that stop a search.

#include "searchurlbuilder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using SearchUrlBuilder::Message;

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the table for the slot it is named after. New cases therefore go into a _data
// function as rows, with one value for each column in the column order.
class tst_SearchUrlBuilder final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void build_data();
    void build();
    void noSite();
    void encodingNoneIsShiftJis();
    void wordsTheSiteCannotWrite_data();
    void wordsTheSiteCannotWrite();
};

void tst_SearchUrlBuilder::build_data()
{
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message"); // empty: none
    const QString words = u"スペースで区切られた単語の数と<1>から<9>の数が合いません"_s;
    const QString numbering = u"サイトURLに<1>から<9>まで連番で入力してください"_s;
    const QString placeholders = u"サイトURLに<ALL>または<ALL+SITE>か<1>から<9>のどちらかを入力してください"_s;
    const QString httpOnly = u"http:// で始まるサイトしか検索できません"_s;
    const QString page = u"http://h.example/dir/page.html"_s;

    QTest::newRow("two words") << u"http://s/?q=<1>+<2>"_s << u"a b"_s << page << u"http://s/?q=a+b"_s << QString();
    QTest::newRow("runs of blanks are one") << u"http://s/?q=<1>+<2>"_s << u"a   b"_s << page << u"http://s/?q=a+b"_s
                                            << QString();
    QTest::newRow("one word too few") << u"http://s/?q=<1>+<2>"_s << u"a"_s << page << QString() << words;
    QTest::newRow("one word too many") << u"http://s/?q=<1>+<2>"_s << u"a b c"_s << page << QString() << words;
    // The words stand without anything between them, so the result shows that each number takes
    // its own word: abcdefghi.
    QTest::newRow("nine words") << u"http://s/?<1><2><3><4><5><6><7><8><9>"_s << u"a b c d e f g h i"_s << page
                                << u"http://s/?abcdefghi"_s << QString();
    QTest::newRow("nine placeholders, eight words")
        << u"http://s/?<1><2><3><4><5><6><7><8><9>"_s << u"a b c d e f g h"_s << page << QString() << words;
    // Numbers are counted once however often they occur: <1> twice still asks for one word, and
    // both places get it.
    QTest::newRow("a placeholder twice") << u"http://s/?a=<1>&b=<1>"_s << u"x"_s << page << u"http://s/?a=x&b=x"_s
                                         << QString();
    // Counting ends at the first missing number. Without <2> only <1> counts, so one word is
    // enough and <3> stays in the address as it is.
    QTest::newRow("gap: <3> stays") << u"http://s/?q=<1>&r=<3>"_s << u"x"_s << page << u"http://s/?q=x&r=<3>"_s
                                    << QString();
    // A number without <1> gives the numbering message, not the one for a template with no
    // placeholder at all.
    QTest::newRow("only <2>") << u"http://s/?q=<2>"_s << u"x"_s << page << QString() << numbering;
    QTest::newRow("no placeholder") << u"http://s/?q="_s << u"x"_s << page << QString() << placeholders;
    // The blank belongs to the text here and becomes %20; the + in the numbered cases comes from
    // the template.
    QTest::newRow("whole text encoded") << u"http://s/?q=<ALL>"_s << u"a b"_s << page << u"http://s/?q=a%20b"_s
                                        << QString();
    QTest::newRow("<ALL> everywhere, <ALL+SITE> stays")
        << u"http://s/?q=<ALL>&r=<ALL>&t=<ALL+SITE>"_s << u"x"_s << page << u"http://s/?q=x&r=x&t=<ALL+SITE>"_s
        << QString();
    // <ALL> goes before the numbers, so two typed words with only <1> are no error and <1> is left
    // in the address.
    QTest::newRow("whole text wins over numbers") << u"http://s/?q=<ALL>&n=<1>"_s << u"a b"_s << page
                                                  << u"http://s/?q=a%20b&n=<1>"_s << QString();
    QTest::newRow("site search") << u"http://s/?q=<ALL+SITE>"_s << u"a b"_s << page
                                 << u"http://s/?q=a%20b+site:h.example"_s << QString();
    // Only the host goes into the address: the port is dropped and capitals become small letters,
    // so H.example:8080 gives h.example.
    QTest::newRow("site search, page address in capitals")
        << u"http://s/?q=<ALL+SITE>"_s << u"x"_s << u"HTTP://H.example:8080/"_s << u"http://s/?q=x+site:h.example"_s
        << QString();
    QTest::newRow("site search on https") << u"http://s/?q=<ALL+SITE>"_s << u"x"_s << u"https://h.example/a"_s
                                          << u"http://s/?q=x+site:h.example"_s << QString();
    QTest::newRow("site search on HTTPS in capitals")
        << u"http://s/?q=<ALL+SITE>"_s << u"a b"_s << u"HTTPS://H.example:8443/"_s
        << u"http://s/?q=a%20b+site:h.example"_s << QString();
    QTest::newRow("site search on ftp") << u"http://s/?q=<ALL+SITE>"_s << u"x"_s << u"ftp://h.example/"_s
                                        << QString() << httpOnly;
    QTest::newRow("site search on a local file") << u"http://s/?q=<ALL+SITE>"_s << u"x"_s << u"file:///tmp/a.html"_s
                                                 << QString() << httpOnly;
    QTest::newRow("site search, https: without slashes") << u"http://s/?q=<ALL+SITE>"_s << u"x"_s
                                                         << u"https:h.example"_s << QString() << httpOnly;
    // No page, or a page without a host as in the next row, stops the search silently: both the
    // address and the message stay empty.
    QTest::newRow("site search without a page") << u"http://s/?q=<ALL+SITE>"_s << u"x"_s << QString() << QString()
                                                << QString();
    QTest::newRow("site search, address without host") << u"http://s/?q=<ALL+SITE>"_s << u"x"_s << u"http://"_s
                                                       << QString() << QString();
    QTest::newRow("Japanese in UTF-8") << u"http://s/?q=<ALL>"_s << u"検索"_s << page
                                       << u"http://s/?q=%E6%A4%9C%E7%B4%A2"_s << QString();
}

void tst_SearchUrlBuilder::build()
{
    QFETCH(QString, urlTemplate);
    QFETCH(QString, typed);
    QFETCH(QString, page);
    QFETCH(QString, url);
    QFETCH(QString, message);
    SearchSiteLine site;
    // 1 selects UTF-8, as the row with the Japanese word shows.
    site.encoding = 1;
    site.urlTemplate = urlTemplate;
    bool pageAsked = false;
    const SearchUrlBuilder::Result result = SearchUrlBuilder::Build(site, typed, [&] {
        pageAsked = true;
        return page;
    });
    QCOMPARE(result.url, url);
    QCOMPARE(result.message ? result.message->text : QString(), message);
    // Only a site search needs the active page.
    QCOMPARE(pageAsked, urlTemplate.contains(u"<ALL+SITE>"_s) && !urlTemplate.contains(u"<ALL>"_s));
}

void tst_SearchUrlBuilder::noSite()
{
    const auto noPage = [] { return QString(); };
    SearchSiteLine empty;
    empty.encoding = 1;
    SearchSiteLine separator;
    separator.encoding = SearchSiteLine::SeparatorEncoding;
    // The template is a good one on purpose: the separator's encoding value alone must be enough
    // to refuse the line.
    separator.urlTemplate = u"http://s/?q=<ALL>"_s;
    for (const std::optional<SearchSiteLine> &site :
         {std::optional<SearchSiteLine>(), std::optional(empty), std::optional(separator)}) {
        const SearchUrlBuilder::Result result = SearchUrlBuilder::Build(site, u"x"_s, noPage);
        QVERIFY(result.url.isEmpty());
        // QVERIFY leaves the function when it fails, so the lines below never read a message that
        // is not there.
        QVERIFY(result.message);
        QCOMPARE(result.message->text, u"検索サイトが登録されていません"_s);
        QCOMPARE(result.message->caption, u"検索サイト未登録"_s);
        QCOMPARE(result.message->icon, Message::Icon::Information);
    }
}

void tst_SearchUrlBuilder::encodingNoneIsShiftJis()
{
    SearchSiteLine site;
    site.urlTemplate = u"http://s/?q=<ALL>"_s;
    site.encoding = 0;
    // The page callback may be empty here, since a template with <ALL> does not ask for the page.
    const QString none = SearchUrlBuilder::Build(site, u"検索"_s, {}).url;
    site.encoding = 3;
    // 0 and 3 must give the same bytes: in Shift_JIS 検 is 8C 9F and 索 is 8D F5.
    QCOMPARE(none, SearchUrlBuilder::Build(site, u"検索"_s, {}).url);
    QCOMPARE(none, u"http://s/?q=%8C%9F%8D%F5"_s);
    site.encoding = 2;
    QCOMPARE(SearchUrlBuilder::Build(site, u"検索"_s, {}).url, u"http://s/?q=%B8%A1%BA%F7"_s);
}

QTEST_APPLESS_MAIN(tst_SearchUrlBuilder)
#include "tst_searchurlbuilder.moc"

void tst_SearchUrlBuilder::wordsTheSiteCannotWrite_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Korean in Shift_JIS") << 0 << u"http://s/?q=<ALL>"_s << u"한국어"_s << true;
    // The first word fits EUC-JP and the second does not; one such word refuses the whole search.
    QTest::newRow("Korean in EUC-JP, numbered") << 2 << u"http://s/?q=<1>+<2>"_s << u"日本 한국"_s << true;
    // Character tables for Shift_JIS differ about the wave dash at the end, yet it must count as
    // writable.
    QTest::newRow("Japanese in Shift_JIS") << 0 << u"http://s/?q=<ALL>"_s << u"日本語 〜"_s << false;
    // Looking for a question mark in the encoded text would refuse this one; a question mark the
    // user typed must pass.
    QTest::newRow("a question mark of its own") << 0 << u"http://s/?q=<ALL>"_s << u"why?"_s << false;
    QTest::newRow("Korean in UTF-8") << 1 << u"http://s/?q=<ALL>"_s << u"한국어"_s << false;
}

// A word the site's character set cannot hold would be searched as "?":
// the search stops with a message instead of opening a wrong address.
void tst_SearchUrlBuilder::wordsTheSiteCannotWrite()
{
    QFETCH(int, encoding);
    QFETCH(QString, urlTemplate);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    SearchSiteLine site;
    site.encoding = encoding;
    site.urlTemplate = urlTemplate;
    const SearchUrlBuilder::Result result = SearchUrlBuilder::Build(site, typed, [] { return QString(); });
    // Both checks must agree: a refusal has a message and no address, so a silent stop does not
    // count as one.
    QCOMPARE(result.url.isEmpty(), refused);
    QCOMPARE(result.message.has_value(), refused);
    if (refused)
        QCOMPARE(result.message->caption, u"検索バー"_s);
}
