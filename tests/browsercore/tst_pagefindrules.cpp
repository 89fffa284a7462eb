// The window-free rules of find and marking: the marking words of a text,
// the colour tables and start tags of both kinds, the find and mark
// messages, and the icon link and link addresses taken from a page.

#include "pagefind.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace PageFind;

// The tables hold plain values, and the tests cast the int columns to or from the enums.
// Renumbering MarkKind or FindMessage::Action can therefore affect rows that spell out 0 or 1.
class tst_PageFindRules final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitWords_data();
    void splitWords();
    void startTags_data();
    void startTags();
    void colourPositionWraps();
    void findMessage_data();
    void findMessage();
    void iconLink_data();
    void iconLink();
    void cleanAddress_data();
    void cleanAddress();
};

void tst_PageFindRules::splitWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("spaces only") << u"   "_s << QStringList();
    // U+3000 separates words just as the ASCII space does, and a mixed run of both leaves no empty
    // words behind.
    QTest::newRow("ideographic spaces only") << u"\u3000 \u3000"_s << QStringList();
    QTest::newRow("one") << u"word"_s << QStringList{u"word"_s};
    QTest::newRow("trimmed, runs") << u"  a   b  "_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("ideographic space") << u"東京\u3000大阪"_s << QStringList{u"東京"_s, u"大阪"_s};
    QTest::newRow("mixed") << u"\u3000x\u3000 y "_s << QStringList{u"x"_s, u"y"_s};
    // A tab stays inside its word, so splitting on general whitespace would break this row.
    QTest::newRow("tabs are no spaces") << u"a\tb"_s << QStringList{u"a\tb"_s};
    QTest::newRow("html kept as text") << u"<b> &amp;"_s << QStringList{u"<b>"_s, u"&amp;"_s};
    // Words are not merged: "b a b" gives three entries, in the order of the text.
    QTest::newRow("order and repeats kept") << u"b a b"_s << QStringList{u"b"_s, u"a"_s, u"b"_s};
}

void tst_PageFindRules::splitWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(SplitMarkWords(text), words);
}

void tst_PageFindRules::startTags_data()
{
    // 0 is cast to MarkKind::Search and 1 to MarkKind::Find.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("tag");
    // The expected tag is compared character for character, so quotes, semicolons and the element
    // id all count. %1 takes the background colour.
    const QString search = u"<span id='BrambleMarkClrSrc' style='color:black;background:%1;'>"_s;
    const QString find = u"<span id='BrambleMarkClrFnd' style='color:white;background:%1;'>"_s;
    const QStringList searchColours{u"#ffff33"_s, u"#33ffff"_s, u"#ff33ff"_s, u"#66ff66"_s, u"#ff8033"_s};
    const QStringList findColours{u"#0000ff"_s, u"#ff0000"_s, u"#00ff00"_s, u"#808080"_s, u"#800080"_s};
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("search %d", i) << 0 << i << search.arg(searchColours[i]);
        QTest::addRow("find %d", i) << 1 << i << find.arg(findColours[i]);
    }
    // Position 5 is past the five colours and wraps: 5 % 5 = 0, the first search colour.
    QTest::newRow("search, sixth word") << 0 << 5 << search.arg(searchColours[0]);
    // Likewise 6 % 5 = 1, the second find colour.
    QTest::newRow("find, seventh word") << 1 << 6 << find.arg(findColours[1]);
}

void tst_PageFindRules::startTags()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(QString, tag);
    QCOMPARE(MarkStartTag(MarkKind(kind), position), tag);
    // MarkStartTag takes the position unwrapped, but the style table is indexed directly, so the
    // wrap has to be done here to stay within its bounds.
    const MarkStyle style = MarkStyles(MarkKind(kind))[position % MarkColourCount];
    QCOMPARE(style.elementId, MarkElementId(MarkKind(kind)));
    // Ties the style table to the tag, so a colour changed in only one of them is noticed.
    QVERIFY(tag.contains(style.background));
}

void tst_PageFindRules::colourPositionWraps()
{
    int position = 0;
    QList<int> seen;
    // Seven steps go past the last position, so the return from 4 to 0 is seen as well as the step
    // after it.
    for (int i = 0; i < 7; ++i) {
        seen.append(position);
        position = NextColourPosition(position);
    }
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4, 0, 1}));
    QCOMPARE(MarkElementId(MarkKind::Search), u"BrambleMarkClrSrc"_s);
    QCOMPARE(MarkElementId(MarkKind::Find), u"BrambleMarkClrFnd"_s);
}

void tst_PageFindRules::findMessage_data()
{
    using Action = FindMessage::Action;
    QTest::addColumn<bool>("ex");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<bool>("valid");
    // In rows that aren't valid, this and the next two columns are only fillers, as findMessage()
    // returns before it reads them.
    QTest::addColumn<int>("action");
    QTest::addColumn<quint32>("findWord");
    QTest::addColumn<int>("kind");
    QTest::newRow("own, down") << false << 1u << true << int(Action::FindDown) << 0u << 0;
    // The direction is reported twice: as the action and as the FindUp bit, which the incoming
    // word 2 doesn't carry in that form.
    QTest::newRow("own, up") << false << 2u << true << int(Action::FindUp) << FindUp << 0;
    QTest::newRow("own, mark") << false << 4u << true << int(Action::Mark) << 0u << 0;
    QTest::newRow("own, unmark") << false << 8u << true << int(Action::Unmark) << 0u << 0;
    QTest::newRow("own, none") << false << 0u << false << 0 << 0u << 0;
    // 3 is 1 | 2, down and up at once. Exactly one mode must be set, so it is refused.
    QTest::newRow("own, two modes") << false << 3u << false << 0 << 0u << 0;
    // The low half is a valid 1, yet the set bit above it makes the plain form refuse the whole
    // word instead of ignoring the bit.
    QTest::newRow("own, high half is no option") << false << 0x20001u << false << 0 << 0u << 0;
    // The ex form packs two values: the mode in the low 16 bits and the find flags in the high 16.
    // The flags come back shifted down in findWord, and the kind is 1 where the plain form gives
    // 0.
    QTest::newRow("ex, down with flags") << true << ((WholeWord | MatchCase) << 16 | 1u) << true
                                         << int(Action::FindDown) << (WholeWord | MatchCase) << 1;
    // The mode decides the direction. A FindUp bit among the flags is passed on but doesn't turn
    // the action.
    QTest::newRow("ex, down with up bit") << true << (FindUp << 16 | 1u) << true << int(Action::FindDown) << FindUp << 1;
    // Mode 2 adds FindUp to the flags even when the sender left it out.
    QTest::newRow("ex, up forced") << true << (FromSelectionStart << 16 | 2u) << true << int(Action::FindUp)
                                   << (FromSelectionStart | FindUp) << 1;
    // Marking takes no find flags: all 16 high bits are set, and findWord is still 0.
    QTest::newRow("ex, mark") << true << (0xFFFFu << 16 | 4u) << true << int(Action::Mark) << 0u << 1;
    QTest::newRow("ex, unmark") << true << 8u << true << int(Action::Unmark) << 0u << 1;
    QTest::newRow("ex, unknown") << true << 16u << false << 0 << 0u << 0;
}

void tst_PageFindRules::findMessage()
{
    QFETCH(bool, ex);
    QFETCH(quint32, word);
    QFETCH(bool, valid);
    QFETCH(int, action);
    QFETCH(quint32, findWord);
    QFETCH(int, kind);
    const std::optional<FindMessage> message = ex ? DecodeFindMessageEx(word) : DecodeFindMessage(word);
    // Validity is compared before anything is read, because dereferencing an empty optional is
    // undefined.
    QCOMPARE(message.has_value(), valid);
    if (!message)
        return;
    QCOMPARE(int(message->action), action);
    QCOMPARE(message->findWord, findWord);
    QCOMPARE(int(message->kind), kind);
}

void tst_PageFindRules::iconLink_data()
{
    using Links = QList<std::pair<QString, QString>>;
    // Each pair is a rel value and its address, in page order. The alias is needed because the
    // comma in the pair type would split the arguments of QFETCH in iconLink().
    QTest::addColumn<Links>("links");
    QTest::addColumn<QString>("address");
    QTest::newRow("none") << Links{} << QString();
    QTest::newRow("icon") << Links{{u"icon"_s, u"/a.ico"_s}} << u"/a.ico"_s;
    QTest::newRow("capitals") << Links{{u"SHORTCUT ICON"_s, u"/b.ico"_s}} << u"/b.ico"_s;
    // The rel is compared as a whole, ignoring case: apple-touch-icon contains "icon" but doesn't
    // match.
    QTest::newRow("other rels skipped") << Links{{u"stylesheet"_s, u"/s.css"_s}, {u"apple-touch-icon"_s, u"/t.png"_s},
                                                 {u"Icon"_s, u"/c.ico"_s}}
                                        << u"/c.ico"_s;
    // A matching link without an address doesn't end the search; the next one is tried.
    QTest::newRow("first empty") << Links{{u"icon"_s, QString()}, {u"icon"_s, u"/d.ico"_s}} << u"/d.ico"_s;
    // The address counts as empty once its line breaks are removed, so cleaning has to come before
    // the check for emptiness.
    QTest::newRow("only line breaks") << Links{{u"icon"_s, u"\r\n"_s}, {u"icon"_s, u"/e.ico"_s}} << u"/e.ico"_s;
    QTest::newRow("first wins") << Links{{u"icon"_s, u"/f.ico"_s}, {u"icon"_s, u"/g.ico"_s}} << u"/f.ico"_s;
    // The rel isn't trimmed, so " icon" with its leading space finds nothing.
    QTest::newRow("rel with spaces around") << Links{{u" icon"_s, u"/h.ico"_s}} << QString();
}

void tst_PageFindRules::iconLink()
{
    using Links = QList<std::pair<QString, QString>>;
    QFETCH(Links, links);
    QFETCH(QString, address);
    QCOMPARE(IconLinkFrom(links), address);
}

void tst_PageFindRules::cleanAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("plain") << u"http://a/b"_s << u"http://a/b"_s;
    // Each \r\n pair is cut out, in the middle as well as at the end.
    QTest::newRow("pairs") << u"http://a/\r\nb\r\n"_s << u"http://a/b"_s;
    QTest::newRow("lone characters stay") << u"a\rb\nc"_s << u"a\rb\nc"_s;
    // Only \r followed directly by \n counts as a pair; the other way round both characters stay.
    QTest::newRow("reversed pair stays") << u"a\n\rb"_s << u"a\n\rb"_s;
}

void tst_PageFindRules::cleanAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, cleaned);
    QCOMPARE(CleanLinkAddress(address), cleaned);
}

// No application object is created, so tests added here can't rely on an event loop.
QTEST_APPLESS_MAIN(tst_PageFindRules)
#include "tst_pagefindrules.moc"
