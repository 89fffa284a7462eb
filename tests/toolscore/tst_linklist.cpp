// The link list of the extraction tool: the wildcard match, the link set's
// order and duplicates, both filters, the filter history and the list file.

#include "extractfilterhistory.h"
#include "linkfilter.h"
#include "linklistfile.h"
#include "linklistmodel.h"
#include "linkset.h"
#include "privateprofile.h"
#include "testprofile.h"
#include "wildcardmatch.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Lists the addresses in the order of the rows, so a comparison checks both which links are shown
// and how they are sorted.
QStringList Rows(const CLinkListModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.AddressAt(row));
    return rows;
}
} // namespace

class TestLinkList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wildcard_data();
    void wildcard();
    void wildcardStaysLinear();
    void linkSetSortsAndDropsDuplicates();
    void linkSetKeepsFlagsOfPresentAddresses();
    void filters_data();
    void filters();
    void userMarksSurviveFilters();
    void filterHistory();
    void filterHistoryFile();
    void listFileRoundTrip();
    void listFileReadsCp932AndOddHeaders();
};

void TestLinkList::wildcard_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("matches");
    // The pattern has to cover the whole text. There is no implied star at the end, so a prefix
    // alone is no match.
    QTest::newRow("whole address only") << u"http://a/"_s << u"http://a/b"_s << true << false;
    QTest::newRow("exact") << u"http://a/b"_s << u"http://a/b"_s << true << true;
    QTest::newRow("star empty run") << u"a*b"_s << u"ab"_s << true << true;
    QTest::newRow("star at end") << u"mailto:*"_s << u"mailto:x@y"_s << true << true;
    QTest::newRow("suffix") << u"*.exe"_s << u"http://a/setup.exe"_s << true << true;
    QTest::newRow("suffix other case, sensitive") << u"*.exe"_s << u"http://a/SETUP.EXE"_s << true << false;
    QTest::newRow("suffix other case, ignoring") << u"*.exe"_s << u"http://a/SETUP.EXE"_s << false << true;
    QTest::newRow("several stars") << u"*news*2024*"_s << u"http://x/news/2024/1"_s << true << true;
    // The parts between stars must occur in the order of the pattern: after "2024" the rest is
    // "/1", which holds no "news".
    QTest::newRow("several stars, wrong order") << u"*2024*news*"_s << u"http://x/news/2024/1"_s << true << false;
    // The first "ab" is found at position 1. The second star then meets "ab" at position 4, where
    // the "a" fits but the "c" does not, and must go on to "ac" at position 7. A matcher that gave
    // up after the first failed try would miss it.
    QTest::newRow("star retried later") << u"*ab*ac"_s << u"xabyabzac"_s << true << true;
    QTest::newRow("question one char") << u"a?c"_s << u"abc"_s << true << true;
    QTest::newRow("question not zero chars") << u"a?c"_s << u"ac"_s << true << false;
    QTest::newRow("question not two chars") << u"a?c"_s << u"abbc"_s << true << false;
    // Stars alone match even an empty text, while the empty pattern in the next row does not match
    // "a".
    QTest::newRow("only stars") << u"***"_s << u""_s << true << true;
    QTest::newRow("empty pattern, text") << u""_s << u"a"_s << true << false;
    // The dot stands for itself and the star takes "xyz". A regular expression would accept this
    // text as well, so it is the next row, "a.b" against "axb", that tells the two apart.
    QTest::newRow("regex characters literal") << u"a.*b"_s << u"a.xyzb"_s << true << true;
    QTest::newRow("regex dot is no wildcard") << u"a.b"_s << u"axb"_s << true << false;
    QTest::newRow("backslash literal") << u"a\\b"_s << u"a\\b"_s << true << true;
}

void TestLinkList::wildcard()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, matches);
    // The whole pattern is compared in one letter case mode. Both modes matter to the callers: the
    // exclusion filter ignores case and the display filter counts it, as the filter tests show.
    QCOMPARE(WildcardMatch(pattern, text, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive), matches);
}

void TestLinkList::wildcardStaysLinear()
{
    // Patterns that make a backtracking matcher take exponential time.
    const QString text = QString(5000, u'a');
    // 11 characters repeated 20 times plus "b", 221 in all. The text has no "b", so the match can
    // fail only at the very end, which is where a backtracking matcher would try all ways of
    // sharing the text among the stars. Pattern times text is about 1.1 million steps.
    const QString stars = u"**********a"_s.repeated(20) + u"b"_s;
    // Without a star this pattern fits only texts of exactly 257 characters, so it must fail on
    // 5000.
    const QString questions = QString(256, u'?') + u"b"_s;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!WildcardMatch(stars, text, Qt::CaseSensitive));
    QVERIFY(!WildcardMatch(questions, text, Qt::CaseSensitive));
    // The matching case: the stars take the first 4999 characters and the last "a" is left for the
    // pattern's own.
    QVERIFY(WildcardMatch(u"**********a"_s, text, Qt::CaseSensitive));
    // Bounded by pattern x text steps; a generous limit that only an
    // exponential matcher could break.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

void TestLinkList::linkSetSortsAndDropsDuplicates()
{
    CLinkSet set;
    set.Add({u"http://b/"_s, u"http://A/"_s, u""_s, u"http://a/"_s, u"http://c/"_s});
    set.Add(u"HTTP://B/"_s);
    QCOMPARE(set.Count(), 3);
    QCOMPARE(set.Address(0), u"http://A/"_s); // the first of equal addresses stays
    QCOMPARE(set.Address(1), u"http://b/"_s);
    QCOMPARE(set.Address(2), u"http://c/"_s);
    // The lookup ignores letter case like the sorting does. The two must agree, or an address in
    // the set could be missed.
    QCOMPARE(set.IndexOf(u"http://C/"_s), 2);
    QCOMPARE(set.IndexOf(u"http://d/"_s), -1);
}

void TestLinkList::linkSetKeepsFlagsOfPresentAddresses()
{
    CLinkSet set;
    set.Add({u"http://b/"_s, u"http://d/"_s});
    // Flags are set by index, and b is 0 and d is 1 at this point. These indexes hold only until
    // the next Add().
    set.SetFlag(0, CLinkSet::Unchecked, true);
    set.SetFlag(1, CLinkSet::Opened, true);
    set.Add({u"http://a/"_s, u"http://B/"_s, u"http://c/"_s});
    QCOMPARE(set.Count(), 4);
    // The cast gives both sides one type, which QCOMPARE requires.
    QCOMPARE(set.Flags(set.IndexOf(u"http://b/"_s)), quint8(CLinkSet::Unchecked));
    QCOMPARE(set.Flags(set.IndexOf(u"http://d/"_s)), quint8(CLinkSet::Opened));
    QCOMPARE(set.Flags(set.IndexOf(u"http://a/"_s)), quint8(0));
    set.ClearFlags();
    QCOMPARE(set.Flags(set.IndexOf(u"http://b/"_s)), quint8(0));
}

void TestLinkList::filters_data()
{
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("exclusion");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    const QString def = u"mailto:* *.exe *.cmd *.bat"_s; // the built-in exclusion filter
    // Chosen so that letter case makes a difference twice: SETUP2.EXE against the exclusion
    // filter, and the NEWS folder against a display filter.
    const QStringList links{u"mailto:a@b.jp"_s, u"http://s/dl/setup.exe"_s, u"http://s/dl/SETUP2.EXE"_s,
                            u"http://s/run.bat"_s, u"http://s/dir/news.html"_s, u"http://s/dir/a.html"_s,
                            u"http://s/dir/sub/b.html"_s, u"http://s/NEWS/x.htm"_s, u"http://t/dir/c.html"_s};
    // Exclusion ignores case, so SETUP2.EXE goes too. In the expected order "dir" comes before
    // "NEWS" because sorting ignores case; by character code the capital N would come first.
    QTest::newRow("default exclusion, .EXE too")
        << links << def << u""_s
        << QStringList{u"http://s/dir/a.html"_s, u"http://s/dir/news.html"_s, u"http://s/dir/sub/b.html"_s,
                       u"http://s/NEWS/x.htm"_s, u"http://t/dir/c.html"_s};
    QTest::newRow("*news* counts letter case")
        << links << def << u"*news*"_s << QStringList{u"http://s/dir/news.html"_s};
    QTest::newRow("@@ and *.html: the source folder")
        << links << def << u"@@ *.html"_s
        << QStringList{u"http://s/dir/a.html"_s, u"http://s/dir/news.html"_s, u"http://s/dir/sub/b.html"_s};
    // U+3000 is the blank that Japanese input methods type. Read as part of a term it would leave
    // one long pattern that matches nothing here.
    QTest::newRow("ideographic space splits terms")
        << links << def << u"@@\u3000*news*"_s << QStringList{u"http://s/dir/news.html"_s};
    QTest::newRow("no exclusion shows all")
        << QStringList{u"mailto:a@b.jp"_s} << u""_s << u""_s << QStringList{u"mailto:a@b.jp"_s};
    QTest::newRow("@@ counts letter case")
        << QStringList{u"http://S/DIR/x.html"_s, u"http://s/dir/y.html"_s} << u""_s << u"@@"_s
        << QStringList{u"http://s/dir/y.html"_s};
}

void TestLinkList::filters()
{
    QFETCH(QStringList, links);
    QFETCH(QString, exclusion);
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    CLinkListModel model;
    // The exclusion terms are handed over once, with the links. The third argument is the source
    // page, from which @@ gets its folder. ApplyFilter() then takes only the display filter.
    model.Replace(links, u"t"_s, u"http://s/dir/index.html"_s, LinkFilter::Terms(exclusion));
    model.ApplyFilter(filter);
    QCOMPARE(Rows(model), shown);
    // An empty filter never brings back what the exclusion filter kept out.
    model.ApplyFilter(QString());
    for (const QString &address : Rows(model))
        QVERIFY2(!LinkFilter::IsExcluded(LinkFilter::Terms(exclusion), address), qPrintable(address));
}

void TestLinkList::userMarksSurviveFilters()
{
    CLinkListModel model;
    model.Replace({u"http://s/a.html"_s, u"http://s/b.html"_s, u"http://s/c.txt"_s, u"http://s/d.html"_s},
                  u"t"_s, u"http://s/"_s, {});
    QCOMPARE(model.rowCount(), 4);
    // The user unchecks b and deletes d.
    QVERIFY(model.setData(model.index(1), Qt::Unchecked, Qt::CheckStateRole));
    // Rows are numbered as they are shown. No filter is active yet, so row 3 is d.
    model.DeleteRows({3});
    model.ApplyFilter(u"*.txt"_s);
    QCOMPARE(Rows(model), QStringList{u"http://s/c.txt"_s});
    model.ApplyFilter(QString());
    // The .txt filter had hidden a and b. Both return, b still without its check mark, while d
    // stays away: a filter only hides rows, but a deletion lasts.
    QCOMPARE(Rows(model), (QStringList{u"http://s/a.html"_s, u"http://s/b.html"_s, u"http://s/c.txt"_s}));
    QVERIFY(model.IsChecked(0));
    QVERIFY(!model.IsChecked(1));
    QVERIFY(model.IsChecked(2));

    // Toggling: a mixed selection is checked, an all-checked one unchecked.
    model.ToggleChecks({0, 1});
    QVERIFY(model.IsChecked(0) && model.IsChecked(1));
    model.ToggleChecks({0, 1});
    QVERIFY(!model.IsChecked(0) && !model.IsChecked(1));

    // Opening the checked rows marks them opened and unchecked.
    QCOMPARE(model.TakeCheckedForOpening(), QStringList{u"http://s/c.txt"_s});
    QVERIFY(!model.HasCheckedRows());
    // Row 2 is c, the only row that was still checked after the toggling above. Row 0 was not
    // opened and so has no mark.
    QVERIFY(model.data(model.index(2), CLinkListModel::OpenedRole).toBool());
    QVERIFY(!model.data(model.index(0), CLinkListModel::OpenedRole).toBool());

    // A new extraction clears every mark.
    model.Replace({u"http://s/b.html"_s, u"http://s/d.html"_s}, u"t"_s, u"http://s/"_s, {});
    // d was deleted earlier and is listed again: a deletion lasts only until the next Replace().
    QCOMPARE(Rows(model), (QStringList{u"http://s/b.html"_s, u"http://s/d.html"_s}));
    QVERIFY(model.IsChecked(0) && model.IsChecked(1));
}

void TestLinkList::filterHistory()
{
    CExtractFilterHistory history;
    history.Add(u"a"_s);
    history.Add(u"b"_s);
    history.Add(u""_s);
    history.Add(u"a"_s);
    // Newest first, without repeats: adding "a" again moves it to the front, and the empty text is
    // ignored.
    QCOMPARE(history.Entries(), (QStringList{u"a"_s, u"b"_s}));
    history.Add(u"A"_s); // letter case counts in a filter
    QCOMPARE(history.Entries(), (QStringList{u"A"_s, u"a"_s, u"b"_s}));
    for (int i = 0; i < 20; ++i)
        history.Add(u"f%1"_s.arg(i));
    // The loop adds exactly as many texts as fit, so f19 to f0 remain. A larger MaxEntries would
    // need a longer loop, or "A", "a" and "b" would still be there.
    QCOMPARE(history.Entries().size(), CExtractFilterHistory::MaxEntries);
    QCOMPARE(history.Entries().constFirst(), u"f19"_s);
    QCOMPARE(history.Entries().constLast(), u"f0"_s); // the 21st pushed "A", "a" and "b" out
}

void TestLinkList::filterHistoryFile()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    // The name is appended directly, so profileFolder() has to end with a separator.
    const QString file = profile.profileFolder() + u"ExtractFilter.ini"_s;
    CExtractFilterHistory history;
    history.Add(u"*b*"_s);
    history.Add(u"@@ *.html"_s);
    QVERIFY(history.Save(file));
    PrivateProfile::clearCache();
    CExtractFilterHistory read;
    read.Load(file);
    QCOMPARE(read.Entries(), history.Entries());
    // Entries are stored in the order of the list, so Index0000 is the one added last.
    QCOMPARE(PrivateProfile::readString(file, u"Filter"_s, u"Index0000"_s), u"@@ *.html"_s);

    // A damaged count reads the keys that exist, and empty entries are skipped.
    QVERIFY(profile.writeProfileFile(u"ExtractFilter.ini"_s,
                                     "[Filter]\r\nIndex=2000000000\r\nIndex0000=x\r\nIndex0001=\r\nIndex0005=y\r\n"));
    PrivateProfile::clearCache();
    // The key Index holds the count. Two billion must not become that many reads, and the gap from
    // Index0002 to Index0004 must not end the search before Index0005.
    read.Load(file);
    // The entries of the earlier Load() are gone, so loading replaces the history and does not add
    // to it.
    QCOMPARE(read.Entries(), (QStringList{u"x"_s, u"y"_s}));
    // Keys beyond the stored count do not count.
    QVERIFY(profile.writeProfileFile(u"ExtractFilter.ini"_s, "[Filter]\r\nIndex=1\r\nIndex0000=x\r\nIndex0001=y\r\n"));
    PrivateProfile::clearCache();
    read.Load(file);
    QCOMPARE(read.Entries(), QStringList{u"x"_s});
}

void TestLinkList::listFileRoundTrip()
{
    TestProfile profile;
    const QString path = profile.profileFolder() + u"list.bwe"_s;
    // The empty address must not reach the file, and the other two are deliberately out of order
    // to show that writing does not sort.
    LinkList list{u"日本語のページ"_s, u"http://s/dir/index.html"_s, {u"http://s/b"_s, u""_s, u"http://s/a"_s}};
    QVERIFY(LinkListFile::Write(path, list));
    // Fixes the format byte for byte: UTF-8 without a byte order mark, the two header lines first,
    // then one address per line, each line ended by CR LF.
    QCOMPARE(profile.readProfileFile(u"list.bwe"_s),
             (u"[Title]日本語のページ\r\n[URL]http://s/dir/index.html\r\nhttp://s/b\r\nhttp://s/a\r\n"_s).toUtf8());
    LinkList read;
    QVERIFY(LinkListFile::Read(path, read));
    QCOMPARE(read.title, list.title);
    QCOMPARE(read.sourceAddress, list.sourceAddress);
    QCOMPARE(read.addresses, (QStringList{u"http://s/b"_s, u"http://s/a"_s}));
    // Loading re-sorts through the link set.
    CLinkSet set;
    set.Add(read.addresses);
    QCOMPARE(set.Address(0), u"http://s/a"_s);
    // A file that cannot be opened is reported by the return value.
    QVERIFY(!LinkListFile::Read(profile.profileFolder() + u"missing.bwe"_s, read));
}

void TestLinkList::listFileReadsCp932AndOddHeaders()
{
    // "[Title]日本" in CP932, a second [Title] line kept as an address, no
    // [URL] line, LF-only line ends.
    const QByteArray bytes = "[Title]\x93\xfa\x96\x7b\nhttp://x/1\n[Title]again\n\nhttp://x/2";
    // The byte 0x93 cannot begin a character in UTF-8, so these bytes are not valid UTF-8 and have
    // to be read in the older encoding. The blank line is skipped, and the last address counts
    // although no line end follows it.
    const LinkList list = LinkListFile::Parse(bytes);
    QCOMPARE(list.title, u"日本"_s);
    QCOMPARE(list.sourceAddress, QString());
    QCOMPARE(list.addresses, (QStringList{u"http://x/1"_s, u"[Title]again"_s, u"http://x/2"_s}));
    // Empty input gives an empty list and is no error.
    QCOMPARE(LinkListFile::Parse(QByteArray()).addresses, QStringList());
}

QTEST_GUILESS_MAIN(TestLinkList)
#include "tst_linklist.moc"
