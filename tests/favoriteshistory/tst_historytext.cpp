// The text rules and the day and week groups of the history.

#include "historygroups.h"
#include "historytext.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

// Checks how history visits are sorted into named day and week groups, and how titles, page text,
// search words and site names are cleaned or derived. Qt Test runs the private slots. A slot
// ending in _data fills a table first, and the slot of the same name then runs once per row,
// fetching its columns by name. The other slots build their own input. Fixed dates and zones stand
// in for the current time, so results don't depend on the day of the run.
class TestHistoryText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupOf_data();
    void groupOf();
    void groupsBetween();
    void groupsFollowTheLocalDay();
    void cleanTitle_data();
    void cleanTitle();
    void pageTextIsCutToOneMebibyte();
    void mayKeepText_data();
    void mayKeepText();
    void splitWords_data();
    void splitWords();
    void siteName_data();
    void siteName();
};

namespace {
// Wednesday 2026-12-30, 10:00 in a fixed zone.
const QTimeZone Zone(9 * 3600);
// The fixed offset has no daylight saving, so each day built here lasts exactly 24 hours. The hour
// defaults to noon for rows where only the date matters.
QDateTime At(int y, int m, int d, int h = 12, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Zone);
}
} // namespace

void TestHistoryText::groupOf_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("visit");
    QTest::addColumn<QString>("group");
    // Weeks start on Monday, so this week began on 12-28 and last week covers 12-21 to 12-27.
    const QDateTime wed = At(2026, 12, 30, 10);
    QTest::newRow("same day") << wed << At(2026, 12, 30, 0, 0, 0) << u"今日"_s;
    QTest::newRow("one second before midnight") << wed << At(2026, 12, 29, 23, 59, 59) << u"火曜日"_s;
    QTest::newRow("monday of this week") << wed << At(2026, 12, 28, 0, 0, 0) << u"月曜日"_s;
    QTest::newRow("sunday before is last week") << wed << At(2026, 12, 27, 23, 59, 59) << u"先週"_s;
    QTest::newRow("monday of last week") << wed << At(2026, 12, 21, 0, 0, 0) << u"先週"_s;
    // Week names count calendar weeks, not spans of seven days: 12-20 is only ten days back but
    // lies in the week of 12-14 to 12-20, two before the current one.
    QTest::newRow("two weeks") << wed << At(2026, 12, 20, 23) << u"2 週間前"_s;
    QTest::newRow("three weeks") << wed << At(2026, 12, 9) << u"3 週間前"_s;
    // 11-30 is the Monday that opens the fourth week back, so this row also checks the oldest edge
    // of that week.
    QTest::newRow("older weeks") << wed << At(2026, 11, 30) << u"4 週間前"_s;
    // Two days that touch can still be in different weeks: now is Monday, so the Sunday an hour
    // earlier is already last week and gets no weekday name.
    QTest::newRow("across a year") << At(2027, 1, 4, 0, 0, 1) << At(2027, 1, 3, 23) << u"先週"_s;
    QTest::newRow("sunday keeps the week") << At(2027, 1, 3, 23) << At(2026, 12, 28, 1) << u"月曜日"_s;
    QTest::newRow("after midnight, yesterday") << At(2026, 12, 31, 0, 0, 1) << At(2026, 12, 30, 23, 59) << u"水曜日"_s;
    // The visit is 17 hours ahead of now, as can happen when a clock is set back. The range check
    // in groupOf() therefore needs the end of today's group to lie beyond the next midnight.
    QTest::newRow("a future time is today") << wed << At(2026, 12, 31, 3) << u"今日"_s;
}

void TestHistoryText::groupOf()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, visit);
    QFETCH(QString, group);
    const HistoryGroup g = HistoryGroups::GroupOf(now, visit.toMSecsSinceEpoch());
    QCOMPARE(g.name, group);
    // A group is a half-open range: fromMs belongs to it, toMs does not. The visit at exactly
    // 00:00:00 passes only because the start is included.
    QVERIFY(g.fromMs <= visit.toMSecsSinceEpoch());
    QVERIFY(visit.toMSecsSinceEpoch() < g.toMs);
}

void TestHistoryText::groupsBetween()
{
    const QDateTime now = At(2026, 12, 31, 8); // Thursday
    // The oldest visit, 12-01, falls in the week of 11-30 to 12-06. The list must run from today
    // back to that week, which gives eight groups, newest first.
    const QList<HistoryGroup> groups = HistoryGroups::GroupsBetween(now, At(2026, 12, 1).toMSecsSinceEpoch());
    QStringList names;
    for (const HistoryGroup &g : groups)
        names << g.name;
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    QCOMPARE(names, (QStringList{u"今日"_s, u"水曜日"_s, u"火曜日"_s, u"月曜日"_s, u"先週"_s, u"2 週間前"_s,
                                 u"3 週間前"_s, u"4 週間前"_s}));
    // Back to back, no gaps: each group ends where the newer one begins.
    for (int i = 1; i < groups.size(); ++i)
        QCOMPARE(groups.at(i).toMs, groups.at(i - 1).fromMs);
    // Each group agrees with GroupOf for its first and last millisecond.
    for (const HistoryGroup &g : groups.mid(1)) {
        QCOMPARE(HistoryGroups::GroupOf(now, g.fromMs).name, g.name);
        // toMs is exclusive, so the last millisecond of the group is one less. Today, at index 0,
        // is left out of this loop.
        QCOMPARE(HistoryGroups::GroupOf(now, g.toMs - 1).name, g.name);
    }
    // On a Monday no weekday groups come before last week.
    const QList<HistoryGroup> monday = HistoryGroups::GroupsBetween(At(2026, 12, 28, 9), At(2026, 12, 27).toMSecsSinceEpoch());
    // Today is the Monday itself and 12-27 is the Sunday before it, so today and last week are all
    // that remain.
    QCOMPARE(monday.size(), 2);
    QCOMPARE(monday.at(1).name, u"先週"_s);
    // Nothing older than today: only today.
    QCOMPARE(HistoryGroups::GroupsBetween(now, now.toMSecsSinceEpoch()).size(), 1);
}

void TestHistoryText::groupsFollowTheLocalDay()
{
    // The same instant is "today" in one zone and yesterday in another.
    const QDateTime nowTokyo(QDate(2026, 12, 31), QTime(0, 30), QTimeZone(9 * 3600));
    // 15:10 UTC is 00:10 on 12-31 at nine hours ahead, twenty minutes before nowTokyo and on the
    // same local day.
    const qint64 visit = QDateTime(QDate(2026, 12, 30), QTime(15, 10), QTimeZone::utc()).toMSecsSinceEpoch();
    QCOMPARE(HistoryGroups::GroupOf(nowTokyo, visit).name, u"今日"_s);
    // The same instant as nowTokyo, now read as 15:30 on 12-30. The visit shares that date too, so
    // it is still today. The zone carried by the first argument decides where days begin.
    const QDateTime nowUtc = nowTokyo.toTimeZone(QTimeZone::utc());
    QCOMPARE(HistoryGroups::GroupOf(nowUtc, visit).name, u"今日"_s);
    const QDateTime nowLondonNextDay(QDate(2026, 12, 31), QTime(0, 30), QTimeZone::utc());
    QCOMPARE(HistoryGroups::GroupOf(nowLondonNextDay, visit).name, u"水曜日"_s);
}

void TestHistoryText::cleanTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << u"ページ"_s << u"ページ"_s;
    // The literal is split after \x01 because a hex escape takes every hex digit that follows and
    // would swallow the d. The final \x7f becomes a blank too, and trimming then removes it.
    QTest::newRow("controls become blanks") << u"a\tb\nc\x01" u"d\x7f"_s << u"a b c d"_s;
    QTest::newRow("trimmed") << u"  x  "_s << u"x"_s;
    QTest::newRow("lone high surrogate") << (u"a"_s + QChar(0xD800) + u"b"_s) << (u"a"_s + QChar(QChar::ReplacementCharacter) + u"b"_s);
    QTest::newRow("lone low surrogate at end") << (u"a"_s + QChar(0xDC00)) << (u"a"_s + QChar(QChar::ReplacementCharacter));
    QTest::newRow("pair kept") << u"😀"_s << u"😀"_s;
    QTest::newRow("2 MB cut") << QString(2 * 1024 * 1024, u'x') << QString(HistoryText::MaxTitleChars, u'x');
    QString pairs;
    for (int i = 0; i < HistoryText::MaxTitleChars; ++i)
        pairs += u"😀"_s;
    // The leading a puts the limit in the middle of a pair. With a limit of 6 units, a plain cut
    // would keep a and two and a half pairs; the expected text is a and two pairs, 5 units. This
    // arithmetic needs MaxTitleChars to be even.
    QTest::newRow("cut never splits a pair") << (u"a"_s + pairs) << (u"a"_s + pairs.left(HistoryText::MaxTitleChars - 2));
}

void TestHistoryText::cleanTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(HistoryText::CleanTitle(title), expected);
}

void TestHistoryText::pageTextIsCutToOneMebibyte()
{
    const QString ascii(HistoryText::MaxPageTextBytes + 10, u'a');
    // The limit counts UTF-8 bytes, not characters. ASCII takes one byte each, so the cut must
    // land exactly on it.
    QCOMPARE(HistoryText::CleanPageText(ascii).toUtf8().size(), HistoryText::MaxPageTextBytes);
    // Three bytes a character: cut on a character boundary under the limit.
    const QString kana(HistoryText::MaxPageTextBytes / 2, u'あ');
    const QByteArray cut = HistoryText::CleanPageText(kana).toUtf8();
    QVERIFY(cut.size() <= HistoryText::MaxPageTextBytes);
    // Half the limit in characters, at three bytes each, is one and a half times the limit, so a
    // cut is certain. At most two bytes may go unused, since a third would have room for another
    // character.
    QVERIFY(cut.size() > HistoryText::MaxPageTextBytes - 3);
    QCOMPARE(cut.size() % 3, 0);
    const QString small = u"行\n2"_s;
    QCOMPARE(HistoryText::CleanPageText(small), small); // line breaks stay in page text
}

void TestHistoryText::mayKeepText_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("skipSecure");
    QTest::addColumn<bool>("kept");
    QTest::newRow("http") << u"http://example.com/"_s << false << true;
    QTest::newRow("https allowed") << u"https://example.com/"_s << false << true;
    QTest::newRow("https kept out") << u"https://example.com/"_s << true << false;
    // skipSecure holds back https pages only; plain http is kept either way.
    QTest::newRow("http while secure kept out") << u"http://example.com/"_s << true << true;
    QTest::newRow("file never") << u"file:///tmp/a.html"_s << false << false;
    // The scheme must be matched without regard to case, or an upper-case address would slip past
    // the file rule.
    QTest::newRow("FILE never") << u"FILE:///tmp/a.html"_s << false << false;
    QTest::newRow("about") << u"about:blank"_s << false << false;
}

void TestHistoryText::mayKeepText()
{
    QFETCH(QString, address);
    QFETCH(bool, skipSecure);
    QFETCH(bool, kept);
    QCOMPARE(HistoryText::MayKeepText(address, skipSecure), kept);
}

void TestHistoryText::splitWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("blanks") << u"  a  bc "_s << QStringList{u"a"_s, u"bc"_s};
    QTest::newRow("ideographic space") << u"日本\u3000語"_s << QStringList{u"日本"_s, u"語"_s};
    // Runs of separators produce no empty words, so text made only of blanks gives an empty list.
    QTest::newRow("only spaces") << u"\u3000 \u3000"_s << QStringList{};
    // Quotes, brackets and a leading minus come back unchanged. Code that puts these words into a
    // query has to do its own quoting.
    QTest::newRow("syntax stays") << u"\"a\" NEAR(b) -c"_s << QStringList{u"\"a\""_s, u"NEAR(b)"_s, u"-c"_s};
}

void TestHistoryText::splitWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(HistoryText::SplitWords(text), words);
}

void TestHistoryText::siteName_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("site");
    QTest::newRow("host") << u"https://www.example.com/a?b"_s << u"www.example.com"_s;
    QTest::newRow("port dropped") << u"http://127.0.0.1:8080/"_s << u"127.0.0.1"_s;
    // An address without a host gets a fixed label instead of an empty name, so local files and
    // about: pages share one site.
    QTest::newRow("file") << u"file:///home/u/a.html"_s << u"マイ コンピュータ"_s;
    QTest::newRow("letters in lower case") << u"HTTP://WWW.Example.COM/A"_s << u"www.example.com"_s;
    QTest::newRow("user info") << u"ftp://user:pw@files.example/x"_s << u"files.example"_s;
    // The brackets belong to the address syntax and are dropped along with the port, while the
    // colons inside the host must survive.
    QTest::newRow("ipv6") << u"http://[::1]:8080/"_s << u"::1"_s;
    QTest::newRow("query right after host") << u"http://q.example?x=1"_s << u"q.example"_s;
    // The name stays in its readable form and is not turned into its ASCII encoding.
    QTest::newRow("international name") << u"http://例え.jp/"_s << u"例え.jp"_s;
    QTest::newRow("no host") << u"about:blank"_s << u"マイ コンピュータ"_s;
}

void TestHistoryText::siteName()
{
    QFETCH(QString, address);
    QFETCH(QString, site);
    QCOMPARE(HistoryText::SiteName(address), site);
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The .moc include
// below is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestHistoryText)
#include "tst_historytext.moc"
