// The query linkage editor's rows: where new entries go, moving and
// removing, the fields an entry takes, and what applying the rows makes of
// "SearchSite.ini" and of the words found in a result address.

#include "searchqueryedit.h"

#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks the editor list as a working copy of the query entries: rows are taken from a
// CComSearchQuery, changed in the list, and reach the component and SearchSite.ini only through
// ApplyTo(). Tests of stored results then clear the profile cache and load a second component, so
// they see what was written and not what the first one remembers. Each test starts without the
// file, because init() removes it and clears the cache. This helper reduces rows to their
// prefixes, which is enough to compare their order.
QStringList Prefixes(const QList<SearchQueryEntry> &entries)
{
    QStringList prefixes;
    for (const SearchQueryEntry &entry : entries)
        prefixes.append(entry.prefix);
    return prefixes;
}

const QString kFirst = u"http://one.test/search?"_s;
const QString kSecond = u"http://two.test/find?"_s;

} // namespace

class tst_SearchQueryEdit final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void insertAfterTheSelectedRow_data();
    void insertAfterTheSelectedRow();
    void moveAndRemove_data();
    void moveAndRemove();
    void fieldsAnEntryTakes_data();
    void fieldsAnEntryTakes();
    void applyStoresSwitchAndEntriesWithAPrefix();
    void appliedEntryFindsTheWords_data();
    void appliedEntryFindsTheWords();

private:
    CSearchQueryEditList TwoEntries();

    TestProfile m_profile;
    QString m_file;
};

// Runs before each data row too, so no row sees what an earlier one stored. The cache is cleared
// after the file is removed; otherwise old content could still be served for the same path.
void tst_SearchQueryEdit::init()
{
    QVERIFY(m_profile.isValid());
    m_file = ProfilePaths::profileFile(u"SearchSite.ini"_s);
    QFile::remove(m_file);
    PrivateProfile::clearCache();
}

// Gives the common starting point: row 0 is kFirst with "q=" and encoding 1, row 1 is kSecond with
// "p=" and encoding 2. The expected rows in the data tables count on these values. The component
// is gone on return, so the list must stand on its own.
CSearchQueryEditList tst_SearchQueryEdit::TwoEntries()
{
    CComSearchQuery queries(m_file);
    queries.SetEntries({{kFirst, u"q="_s, 1}, {kSecond, u"p="_s, 2}});
    return CSearchQueryEditList::FromQueries(queries);
}

// A new entry goes directly below the selected one. With two rows, both -1 and the out-of-range 5
// mean the end, which is row 2.
void tst_SearchQueryEdit::insertAfterTheSelectedRow_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("row");
    QTest::newRow("none selected: at the end") << -1 << 2;
    QTest::newRow("after the first") << 0 << 1;
    QTest::newRow("after the last") << 1 << 2;
    QTest::newRow("selection beyond the list") << 5 << 2;
}

void tst_SearchQueryEdit::insertAfterTheSelectedRow()
{
    QFETCH(int, selected);
    QFETCH(int, row);
    CSearchQueryEditList list = TwoEntries();
    QCOMPARE(list.InsertEntry(selected), row);
    QCOMPARE(list.Row(row), (SearchQueryEntry{u"http://"_s, QString(), 0}));
    // Taking the new row out again must leave the old entries in their old order.
    QStringList others = Prefixes(list.Rows());
    others.removeAt(row);
    QCOMPARE(others, (QStringList{kFirst, kSecond}));
}

// A false result goes with an unchanged order: moves past either end and a removal without a
// selection do nothing.
void tst_SearchQueryEdit::moveAndRemove_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("prefixes");
    QTest::newRow("first down") << u"down"_s << 0 << true << QStringList{kSecond, kFirst};
    QTest::newRow("last up") << u"up"_s << 1 << true << QStringList{kSecond, kFirst};
    QTest::newRow("first up") << u"up"_s << 0 << false << QStringList{kFirst, kSecond};
    QTest::newRow("last down") << u"down"_s << 1 << false << QStringList{kFirst, kSecond};
    QTest::newRow("remove the first") << u"remove"_s << 0 << true << QStringList{kSecond};
    QTest::newRow("remove none") << u"remove"_s << -1 << false << QStringList{kFirst, kSecond};
}

void tst_SearchQueryEdit::moveAndRemove()
{
    QFETCH(QString, operation);
    QFETCH(int, row);
    QFETCH(bool, done);
    QFETCH(QStringList, prefixes);
    CSearchQueryEditList list = TwoEntries();
    if (operation == u"remove"_s)
        QCOMPARE(list.Remove(row), done);
    else
        QCOMPARE(list.Move(row, operation == u"up"_s ? -1 : 1), done);
    QCOMPARE(Prefixes(list.Rows()), prefixes);
}

void tst_SearchQueryEdit::fieldsAnEntryTakes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<SearchQueryEntry>("entry"); // row 0 afterwards
    // Pads the 23 characters of kFirst with 2025 more to land exactly on the limit, so one further
    // character must be cut while the call still succeeds.
    const QString prefix2048 = kFirst + QString(2048 - kFirst.size(), u'p');
    const QString name260(260, u'n');
    QTest::newRow("prefix") << u"prefix"_s << kSecond << true << SearchQueryEntry{kSecond, u"q="_s, 1};
    QTest::newRow("prefix at 2048") << u"prefix"_s << prefix2048 << true << SearchQueryEntry{prefix2048, u"q="_s, 1};
    QTest::newRow("prefix beyond 2048 is cut")
        << u"prefix"_s << prefix2048 + u"x"_s << true << SearchQueryEntry{prefix2048, u"q="_s, 1};
    // A tab separates the fields of a stored line, so one inside a prefix would shift the fields
    // after it; it is replaced by a blank.
    QTest::newRow("tab in a prefix") << u"prefix"_s << u"http://a\tb/"_s << true
                                     << SearchQueryEntry{u"http://a b/"_s, u"q="_s, 1};
    // The setter reports whether the row changed, so a valid but identical value also gives false.
    QTest::newRow("same prefix") << u"prefix"_s << kFirst << false << SearchQueryEntry{kFirst, u"q="_s, 1};
    QTest::newRow("query name at 260") << u"name"_s << name260 << true << SearchQueryEntry{kFirst, name260, 1};
    QTest::newRow("query name beyond 260 is cut")
        << u"name"_s << name260 + u"="_s << true << SearchQueryEntry{kFirst, name260, 1};
    QTest::newRow("empty query name") << u"name"_s << QString() << true << SearchQueryEntry{kFirst, QString(), 1};
    QTest::newRow("encoding 0") << u"encoding"_s << u"0"_s << true << SearchQueryEntry{kFirst, u"q="_s, 0};
    QTest::newRow("encoding 4") << u"encoding"_s << u"4"_s << false << SearchQueryEntry{kFirst, u"q="_s, 1};
}

void tst_SearchQueryEdit::fieldsAnEntryTakes()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, taken);
    QFETCH(SearchQueryEntry, entry);
    CSearchQueryEditList list = TwoEntries();
    bool result = false;
    if (field == u"prefix"_s)
        result = list.SetPrefix(0, value);
    else if (field == u"name"_s)
        result = list.SetQueryName(0, value);
    else
        result = list.SetEncoding(0, value.toInt());
    QCOMPARE(result, taken);
    QCOMPARE(list.Row(0), entry);
    QCOMPARE(list.Row(1), (SearchQueryEntry{kSecond, u"p="_s, 2}));
    // The list has rows 0 and 1, so 2 is the first index outside it and must be refused.
    QVERIFY(!list.SetPrefix(2, kFirst));
}

void tst_SearchQueryEdit::applyStoresSwitchAndEntriesWithAPrefix()
{
    CSearchQueryEditList list = TwoEntries();
    // The first call returns true because the list starts enabled; the second changes nothing and
    // returns false.
    QVERIFY(list.SetEnabled(false));
    QVERIFY(!list.SetEnabled(false));
    // The entry lands in row 1 and pushes kSecond to row 2. Its prefix is then emptied, so
    // applying drops it although it has a query name, and the stored numbers close up: kSecond is
    // expected under Index0001, not Index0002.
    const int added = list.InsertEntry(0);
    QVERIFY(list.SetPrefix(added, QString()));
    QVERIFY(list.SetQueryName(added, u"dropped="_s));
    QCOMPARE(list.Count(), 3);
    CComSearchQuery queries(m_file);
    queries.Load();
    QVERIFY(list.ApplyTo(queries));

    PrivateProfile::clearCache();
    CComSearchQuery again(m_file);
    again.Load();
    QVERIFY(!again.IsEnabled());
    QCOMPARE(again.Entries(), (QList<SearchQueryEntry>{{kFirst, u"q="_s, 1}, {kSecond, u"p="_s, 2}}));
    QCOMPARE(PrivateProfile::readString(m_file, u"Query"_s, u"Index0001"_s), kSecond + u"\tp=\t2"_s);

    // Every row removed: an empty list, not the built-in entries.
    CSearchQueryEditList empty = CSearchQueryEditList::FromQueries(again);
    // Removing row 0 twice empties the list, since the second entry moves up after the first
    // removal.
    QVERIFY(empty.Remove(0));
    QVERIFY(empty.Remove(0));
    QVERIFY(empty.ApplyTo(again));
    PrivateProfile::clearCache();
    CComSearchQuery none(m_file);
    none.Load();
    QVERIFY(none.Entries().isEmpty());
}

void tst_SearchQueryEdit::appliedEntryFindsTheWords_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("queryName");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("words"); // null: none
    // The name is found although another parameter comes first, and the percent-encoded bytes are
    // decoded as EUC-JP, encoding 2.
    QTest::newRow("EUC-JP word") << u"http://127.0.0.1:8080/find?"_s << u"kw="_s << 2
                                 << u"http://127.0.0.1:8080/find?x=1&kw=%C6%FC%CB%DC"_s << u"日本"_s;
    // Encoding 0 names no character set, yet these Shift_JIS bytes must still be recognised; the
    // plus sign becomes a blank.
    QTest::newRow("Shift_JIS by the first encoding") << u"http://127.0.0.1/s?"_s << u"w="_s << 0
                                                     << u"http://127.0.0.1/s?w=%93%FA%96%7B+a"_s << u"日本 a"_s;
    QTest::newRow("no query name: after the last slash")
        << u"http://127.0.0.1/tag/"_s << QString() << 1 << u"http://127.0.0.1/tag/%E6%97%A5"_s << u"日"_s;
    QTest::newRow("prefix of 9 characters counts") << u"http://a/"_s << u"q="_s << 1 << u"http://a/?q=x"_s
                                                   << u"x"_s;
    // The address does start with this prefix, so it is the length alone, 8 against the 9 of the
    // row above, that rules it out.
    QTest::newRow("prefix of 8 characters never counts") << u"http://a"_s << u"q="_s << 1 << u"http://a/?q=x"_s
                                                         << QString();
}

void tst_SearchQueryEdit::appliedEntryFindsTheWords()
{
    QFETCH(QString, prefix);
    QFETCH(QString, queryName);
    QFETCH(int, encoding);
    QFETCH(QString, url);
    QFETCH(QString, words);
    CComSearchQuery queries(m_file);
    queries.Load();
    CSearchQueryEditList list = CSearchQueryEditList::FromQueries(queries);
    // Loading without a file may still yield built-in entries, so the list is emptied first and
    // only the entry under test can match.
    while (list.Count() > 0)
        QVERIFY(list.Remove(0));
    const int row = list.InsertEntry(-1);
    // The setter results are not checked here: some rows pass a value the new entry already has,
    // such as an empty query name or encoding 0.
    list.SetPrefix(row, prefix);
    list.SetQueryName(row, queryName);
    list.SetEncoding(row, encoding);
    QVERIFY(list.ApplyTo(queries));

    PrivateProfile::clearCache();
    CComSearchQuery again(m_file);
    again.Load();
    // A missing result is turned into a null string, which compares equal to an empty one, so this
    // check does not tell "no match" from "matched with no words".
    QCOMPARE(again.WordsOf(url).value_or(QString()), words);
}

QTEST_GUILESS_MAIN(tst_SearchQueryEdit)
#include "tst_searchqueryedit.moc"
