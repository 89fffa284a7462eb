// Search query linkage: the words of a search result address (the parameter
// after "?" or "&", "+" as a blank, the entry's encoding, the first entry
// that yields a value), the entry lines, and "SearchSite.ini" section
// "Query" with its built-in entries.

#include "comsearchquery.h"
#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// Most lookups here run against the built-in entries, because init() leaves no "SearchSite.ini"
// behind; only storedListAndSwitch() writes its own. m_file has to name the same file that
// WriteIni() writes through the test profile.
class tst_ComSearchQuery final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void wordsOf_data();
    void wordsOf();
    void entryLines_data();
    void entryLines();
    void builtInEntriesWithoutAList();
    void storedListAndSwitch();

private:
    bool WriteIni(const QByteArray &content) const { return m_profile.writeProfileFile(u"SearchSite.ini"_s, content); }

    TestProfile m_profile;
    QString m_file;
};

void tst_ComSearchQuery::init()
{
    // Runs before each test function and each data row. The file is deleted without PrivateProfile
    // knowing, so the cache is dropped afterwards; otherwise values of an earlier test could still
    // be read.
    QVERIFY(m_profile.isValid());
    m_file = ProfilePaths::profileFile(u"SearchSite.ini"_s);
    QFile::remove(m_file);
    PrivateProfile::clearCache();
}

void tst_ComSearchQuery::wordsOf_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("words"); // null: none
    const QString google = u"https://www.google.co.jp/search?"_s;
    QTest::newRow("UTF-8 word") << google + u"hl=ja&q=%E6%97%A5%E6%9C%AC"_s << u"日本"_s;
    QTest::newRow("name right after the prefix") << google + u"q=abc&hl=ja"_s << u"abc"_s;
    // "q=" also occurs inside "hq=", but there it follows neither "?" nor "&", so the search has
    // to go on to the second one.
    QTest::newRow("inside another name passed over") << google + u"hq=1&q=abc"_s << u"abc"_s;
    QTest::newRow("plus is a blank") << google + u"q=a+b"_s << u"a b"_s;
    QTest::newRow("prefix in other letter case") << u"HTTPS://WWW.GOOGLE.CO.JP/search?q=x"_s << u"x"_s;
    // The address prefix is matched without regard to letter case, the parameter name with it.
    QTest::newRow("name case matters") << google + u"Q=abc"_s << QString();
    QTest::newRow("no such parameter") << google + u"hl=ja"_s << QString();
    // An empty value counts as no words at all, so the result is nullopt and not an empty string.
    QTest::newRow("empty value") << google + u"q=&hl=ja"_s << QString();
    QTest::newRow("other site") << u"https://127.0.0.1/search?q=abc"_s << QString();
    QTest::newRow("second entry decides") << u"https://www.google.com/search?q=two"_s << u"two"_s;
    QTest::newRow("Yahoo's name") << u"https://search.yahoo.co.jp/search?ei=UTF-8&p=%E6%A4%9C%E7%B4%A2"_s
                                  << u"検索"_s;
}

void tst_ComSearchQuery::wordsOf()
{
    QFETCH(QString, url);
    QFETCH(QString, words);
    // The file does not exist here, so Load() falls back to the built-in entries that the rows
    // count on.
    CComSearchQuery query(m_file);
    query.Load();
    const std::optional<QString> found = query.WordsOf(url);
    QCOMPARE(found.has_value(), !words.isNull());
    if (found)
        QCOMPARE(*found, words);
}

void tst_ComSearchQuery::entryLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    // A line is prefix, query name and encoding with tabs between them. The name may be empty, but
    // its tab must be there: exactly three fields are accepted.
    QTest::newRow("three fields") << u"http://s.example/find?\tw=\t2"_s << true;
    QTest::newRow("empty query name") << u"http://s.example/tag/\t\t1"_s << true;
    // Reading stops at the first character that is no digit, so "3x" gives 3, which is in range,
    // while 4 below is refused.
    QTest::newRow("encoding read like _wtoi") << u"http://s.example/find?\tw=\t3x"_s << true;
    QTest::newRow("two fields") << u"http://s.example/find?\tw="_s << false;
    QTest::newRow("four fields") << u"http://s.example/find?\tw=\t1\textra"_s << false;
    QTest::newRow("encoding 4") << u"http://s.example/find?\tw=\t4"_s << false;
}

void tst_ComSearchQuery::entryLines()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    const std::optional<SearchQueryEntry> entry = SearchQueryEntry::Parse(line);
    QCOMPARE(entry.has_value(), valid);
    // Entries are compared rather than lines, as a line ending in "3x" need not come back letter
    // for letter.
    if (entry)
        QCOMPARE(SearchQueryEntry::Parse(entry->Format()), entry);
}

void tst_ComSearchQuery::builtInEntriesWithoutAList()
{
    QVERIFY(CComSearchQuery::InitInstance());
    QVERIFY(g_pComSearchQuery->IsEnabled());
    QCOMPARE(g_pComSearchQuery->Entries().size(), 3);
    for (const SearchQueryEntry &entry : g_pComSearchQuery->Entries())
        QCOMPARE(entry.encoding, 1);
    CComSearchQuery::ExitInstance();
    QVERIFY(!g_pComSearchQuery);
}

void tst_ComSearchQuery::storedListAndSwitch()
{
    // Index=4 announces four lines; "bad line" has one field and is dropped, which leaves three
    // entries.
    QVERIFY(WriteIni("[Site]\r\nIndex=0\r\n[Query]\r\nEnable=0\r\nIndex=4\r\n"
                     "Index0000=http://s.example\t\t1\r\n"
                     "Index0001=http://s.example/\tw=\t1\r\n"
                     "Index0002=bad line\r\n"
                     "Index0003=http://t.example/tag/\t\t1\r\n"));
    CComSearchQuery query(m_file);
    query.Load();
    QVERIFY(!query.IsEnabled());
    QCOMPARE(query.Entries().size(), 3);
    // A prefix of 8 characters is never used, one of 9 is; without a query
    // name the text after the last "/" is taken.
    QCOMPARE(query.Entries().at(0).prefix.size(), 16);
    query.SetEntries({{u"http://a"_s, QString(), 1}, {u"http://ab"_s, u"w="_s, 1}});
    QVERIFY(!query.WordsOf(u"http://a/x"_s));
    // The switch is still off from the file, yet words are found: WordsOf() does not look at it,
    // so code that honours the switch has to ask IsEnabled() itself.
    QCOMPARE(query.WordsOf(u"http://ab/?w=y"_s), std::optional<QString>(u"y"_s));
    query.SetEntries({{u"http://t.example/tag/"_s, QString(), 1}});
    QCOMPARE(query.WordsOf(u"http://t.example/tag/%E6%97%A5"_s), std::optional<QString>(u"日"_s));

    query.SetEnabled(true);
    QVERIFY(query.Save());
    CComSearchQuery again(m_file);
    again.Load();
    QVERIFY(again.IsEnabled());
    QCOMPARE(again.Entries(), query.Entries());
    // The search sites' section is left alone.
    QCOMPARE(PrivateProfile::readString(m_file, u"Site"_s, u"Index"_s), u"0"_s);

    // A saved empty list differs from a missing one. If Load() mistook it for a missing list, the
    // built-in entries would return and the Google address below would yield "x".
    query.SetEntries({});
    QVERIFY(query.Save());
    again.Load();
    QVERIFY(again.Entries().isEmpty());
    QVERIFY(!again.WordsOf(u"https://www.google.co.jp/search?q=x"_s));
}

QTEST_GUILESS_MAIN(tst_ComSearchQuery)
#include "tst_comsearchquery.moc"
