// The search bar's text rules: word-by-word selection over mixed blanks, the
// site menu's item text, the search button's tooltip cut, and telling typed
// words from a typed address.

#include "searchwords.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets a data column hold a Selection and QFETCH read it back.
Q_DECLARE_METATYPE(SearchWords::Selection)

class tst_SearchWords final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextWord_data();
    void nextWord();
    void cycleOverMixedBlanks();
    void query_data();
    void query();
    void siteMenuText_data();
    void siteMenuText();
    void tooltip_data();
    void tooltip();
    void searchWords_data();
    void searchWords();
};

// Each row gives the selection before a press of the button and the one after it. Positions count
// characters and the end is exclusive; equal start and end mean a caret.
void tst_SearchWords::nextWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<SearchWords::Selection>("expected");
    // Positions in this text: abc is 0 to 3, de is 4 to 6 and f is 7 to 8, the size.
    const QString three = u"abc\u3000de f"_s; // ideographic space, then a space
    QTest::newRow("whole text selected: first word") << three << 0 << int(three.size()) << SearchWords::Selection{0, 3};
    QTest::newRow("caret before everything: first word") << three << 0 << 0 << SearchWords::Selection{0, 3};
    // The search goes on from the end of the selection: at 3 stands a blank, so the next word is 4
    // to 6.
    QTest::newRow("first word selected: second") << three << 0 << 3 << SearchWords::Selection{4, 6};
    QTest::newRow("second word selected: third") << three << 4 << 6 << SearchWords::Selection{7, 8};
    QTest::newRow("last word selected: whole text") << three << 7 << 8 << SearchWords::Selection{0, 8};
    QTest::newRow("caret at the end: whole text") << three << 8 << 8 << SearchWords::Selection{0, 8};
    // A caret in a word passes over the rest of that word; it does not select bc.
    QTest::newRow("caret inside the first word: second") << three << 1 << 1 << SearchWords::Selection{4, 6};
    QTest::newRow("runs of blanks are skipped") << u"a \u3000\t b"_s << 0 << 1 << SearchWords::Selection{5, 6};
    QTest::newRow("leading blanks before the first word") << u"  ab"_s << 0 << 4 << SearchWords::Selection{2, 4};
    // Only blanks follow position 2, which counts as having reached the end, so the whole text
    // with its blanks is next.
    QTest::newRow("trailing blanks after the last word: whole text")
            << u"ab  "_s << 0 << 2 << SearchWords::Selection{0, 4};
    QTest::newRow("only blanks: whole text") << u"\u3000 "_s << 0 << 2 << SearchWords::Selection{0, 2};
    QTest::newRow("empty text") << QString() << 0 << 0 << SearchWords::Selection{0, 0};
    QTest::newRow("one word, whole selected: the word") << u"word"_s << 0 << 4 << SearchWords::Selection{0, 4};
    // 99 is cut to the length 5. That is the whole text, which leads on to the first word, 0 to 2.
    QTest::newRow("selection past the end is clamped") << u"ab cd"_s << 0 << 99 << SearchWords::Selection{0, 2};
}

void tst_SearchWords::nextWord()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(SearchWords::Selection, expected);
    const SearchWords::Selection got = SearchWords::NextWord(text, start, end);
    QCOMPARE(got.start, expected.start);
    QCOMPARE(got.end, expected.end);
}

void tst_SearchWords::cycleOverMixedBlanks()
{
    // Pressing the button again and again: first, second, third word, the
    // whole text, and the first word again.
    const QString text = u"東京\u3000大阪 名古屋"_s;
    QStringList seen;
    SearchWords::Selection selection{0, int(text.size())};
    for (int i = 0; i < 5; ++i) {
        // Each result is the input of the next press; starting from the whole text, the fourth
        // press finds no further word and the fifth starts anew.
        selection = SearchWords::NextWord(text, selection.start, selection.end);
        seen.append(text.mid(selection.start, selection.end - selection.start));
    }
    // The parentheses keep the commas of the list from being read as macro arguments.
    QCOMPARE(seen, (QStringList{u"東京"_s, u"大阪"_s, u"名古屋"_s, text, u"東京"_s}));
}

void tst_SearchWords::query_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << u"abc"_s << u"abc"_s;
    QTest::newRow("blanks of every kind around") << u" \t\u3000abc def\u3000 \n"_s << u"abc def"_s;
    QTest::newRow("only blanks") << u" \u3000\t"_s << QString();
    // Only the ends are trimmed; blanks between the words stay as typed, neither joined nor
    // changed to another kind.
    QTest::newRow("inner blanks kept") << u"a\u3000 b"_s << u"a\u3000 b"_s;
}

void tst_SearchWords::query()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(SearchWords::QueryOf(field), expected);
}

void tst_SearchWords::siteMenuText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with a letter") << u"Google"_s << QChar(u'G') << u"Google\tCtrl+G"_s;
    // The default QChar is the null character and means that the site has no letter; then the tab
    // is left out as well.
    QTest::newRow("without") << u"Yahoo!"_s << QChar() << u"Yahoo!"_s;
}

void tst_SearchWords::siteMenuText()
{
    QFETCH(QString, name);
    QFETCH(QChar, letter);
    QFETCH(QString, expected);
    QCOMPARE(SearchWords::SiteMenuText(name, letter), expected);
}

// Names of 80 characters and more are cut to 76 plus three dots, 79 in all, which is just the
// longest length left whole.
void tst_SearchWords::tooltip_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("cut");
    QTest::newRow("90 characters: 76 and dots") << 90 << 76 << true;
    QTest::newRow("80 characters: cut") << 80 << 76 << true;
    QTest::newRow("79 characters: whole") << 79 << 79 << false;
    QTest::newRow("short") << 6 << 6 << false;
}

void tst_SearchWords::tooltip()
{
    QFETCH(int, length);
    QFETCH(int, kept);
    QFETCH(bool, cut);
    // The letters run from a to z and start again, so a cut at the wrong place gives a different
    // text.
    QString name;
    for (int i = 0; i < length; ++i)
        name += QChar(u'a' + i % 26);
    const QString expected = name.left(kept) + (cut ? u"..."_s : QString());
    QCOMPARE(SearchWords::SiteTooltip(name), expected);
}

void tst_SearchWords::searchWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("words");
    QTest::newRow("two words") << u"hello world"_s << true;
    QTest::newRow("one word") << u"brambleway"_s << true;
    QTest::newRow("Japanese words with an ideographic space") << u"天気\u3000東京"_s << true;
    QTest::newRow("short word") << u"abc"_s << true;
    // The blank after the colon keeps this from being an address, unlike intranet:8080 below.
    QTest::newRow("words with a colon and a blank") << u"note: buy milk"_s << true;
    QTest::newRow("host name") << u"example.com"_s << false;
    QTest::newRow("address with a scheme") << u"http://127.0.0.1:8080/x"_s << false;
    QTest::newRow("damaged scheme") << u"ttp://example"_s << false;
    // No dot and no colon, as in brambleway above; the www at the front alone makes it a host
    // name.
    QTest::newRow("host name beginning with www") << u"www2"_s << false;
    QTest::newRow("about page") << u"about:blank"_s << false;
    QTest::newRow("host and port") << u"intranet:8080"_s << false;
    QTest::newRow("localhost") << u"localhost"_s << false;
    QTest::newRow("local path") << u"/home/user/page.html"_s << false;
    QTest::newRow("javascript") << u"javascript:void(0)"_s << false;
    QTest::newRow("words around a host name are an address") << u"see www.example.com"_s << false;
    QTest::newRow("blank text is nothing to search") << u" \u3000 "_s << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_SearchWords::searchWords()
{
    QFETCH(QString, typed);
    QFETCH(bool, words);
    QCOMPARE(SearchWords::IsSearchWords(typed), words);
}

QTEST_GUILESS_MAIN(tst_SearchWords)
#include "tst_searchwords.moc"
