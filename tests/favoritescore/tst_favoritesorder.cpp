// The order of a favorites folder as "Favorites.ini" keeps it: the stored
// value with its length prefix, the keys of folders, the listing in the
// user's order and the entry of a renamed item.

#include "favoritesorder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Kind = FavoritesItem::Kind;

// Checks the text functions that keep a favorites folder in the user's order, with strings in and
// out and no file touched. Items become a list of entries, each a kind letter, a name and a tab,
// and a length prefix goes in front before the list is stored. The way back is tested in steps:
// the prefix is parsed, the list is laid over a default order, and one entry is swapped when its
// item gets a new name. Tests with rows take them from the _data slot of the same name.
Q_DECLARE_METATYPE(FavoritesItem::Kind)

namespace {

FavoritesItem Folder(const QString &name)
{
    return {Kind::Folder, name, false};
}

FavoritesItem Link(const QString &name)
{
    return {Kind::Link, name, false};
}

// Turns the items into one string, so that a failed row prints both orders readably. This leans on
// ListOf, which encodedValue checks against literal text.
QString Shown(const QList<FavoritesItem> &items)
{
    return FavoritesOrder::ListOf(items);
}

} // namespace

class tst_FavoritesOrder final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodedValue();
    void declaredLength_data();
    void declaredLength();
    void keyOf_data();
    void keyOf();
    void apply_data();
    void apply();
    void renamed_data();
    void renamed();
};

void tst_FavoritesOrder::encodedValue()
{
    const QString list = FavoritesOrder::ListOf({Folder(u"News"_s), Link(u"Search"_s)});
    QCOMPARE(list, u"dNews\tuSearch\t"_s);
    // The length includes the prefix itself: 8 hex digits and a tab make 9, dNews with its tab 6,
    // uSearch with its tab 8, together 23 or 0x17.
    QCOMPARE(FavoritesOrder::EncodeValue(list), u"00000017\tdNews\tuSearch\t"_s);
    // The length counts characters, not bytes.
    QCOMPARE(FavoritesOrder::EncodeValue(u"u検索\t"_s), u"0000000d\tu検索\t"_s);
    QCOMPARE(FavoritesOrder::DeclaredLength(FavoritesOrder::EncodeValue(list)), 23);
}

void tst_FavoritesOrder::declaredLength_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("length");
    QTest::newRow("written") << u"00000017"_s << 23;
    QTest::newRow("capitals") << u"0000001A"_s << 26;
    // The smallest length accepted: 8 digits and the tab before an empty list. One less, in the
    // next row, gives -1.
    QTest::newRow("only the prefix") << u"00000009"_s << 9;
    QTest::newRow("shorter than the prefix") << u"00000008"_s << -1;
    QTest::newRow("not hex") << u"0000001g"_s << -1;
    // Eight characters long, so a check of the size alone would let it through to a number parser
    // that may accept a sign.
    QTest::newRow("sign") << u"+0000017"_s << -1;
    QTest::newRow("too short") << u"17"_s << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("beyond any folder") << u"ffffffff"_s << -1;
}

void tst_FavoritesOrder::declaredLength()
{
    QFETCH(QString, prefix);
    QFETCH(int, length);
    QCOMPARE(FavoritesOrder::DeclaredLength(prefix), length);
}

void tst_FavoritesOrder::keyOf_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("key");
    QTest::newRow("root") << u"/p/Favorites"_s << u"Favorites"_s;
    QTest::newRow("root, trailing slash") << u"/p/Favorites/"_s << u"Favorites"_s;
    QTest::newRow("sub-folder") << u"/p/Favorites/News"_s << u"Favorites\\News"_s;
    QTest::newRow("deeper, blank and dot") << u"/p/Favorites/News/Ver 1.5"_s << u"Favorites\\News\\Ver 1.5"_s;
    QTest::newRow("outside") << u"/p/Other"_s << QString();
    // A bare comparison of the beginning would accept this path; the root's name has to end where
    // the path does or at a slash.
    QTest::newRow("same beginning, other folder") << u"/p/FavoritesOld/News"_s << QString();
    // The .. is resolved before the comparison, so this folder counts as /p/Other.
    QTest::newRow("climbing out") << u"/p/Favorites/../Other"_s << QString();
}

void tst_FavoritesOrder::keyOf()
{
    QFETCH(QString, folder);
    QFETCH(QString, key);
    QCOMPARE(FavoritesOrder::KeyOf(u"/p/Favorites"_s, folder), key);
    QCOMPARE(FavoritesOrder::SectionOf(u"/p/Favorites"_s), u"Favorites"_s);
}

void tst_FavoritesOrder::apply_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("shown");
    // The default order: folder A, then the links B, C, Google.
    QTest::newRow("no list") << QString() << u"dA\tuB\tuC\tuGoogle\t"_s;
    // B and A are placed as listed, Z matches no item and is dropped, and C and Google, which the
    // list lacks, follow in default order.
    QTest::newRow("link before folder, new and vanished") << u"uB\tdA\tuZ\t"_s << u"uB\tdA\tuC\tuGoogle\t"_s;
    // The match ignores case, but the result carries the item's own spelling, not the one stored.
    QTest::newRow("letter case ignored") << u"ugoogle\t"_s << u"uGoogle\tdA\tuB\tuC\t"_s;
    QTest::newRow("kind must match") << u"dB\tuA\t"_s << u"dA\tuB\tuC\tuGoogle\t"_s;
    QTest::newRow("an entry twice places one item") << u"uC\tuC\tuB\t"_s << u"uC\tuB\tdA\tuGoogle\t"_s;
    QTest::newRow("final tab dropped by the reader") << u"uC\tdA"_s << u"uC\tdA\tuB\tuGoogle\t"_s;
}

void tst_FavoritesOrder::apply()
{
    QFETCH(QString, list);
    QFETCH(QString, shown);
    const QList<FavoritesItem> defaultOrder = {Folder(u"A"_s), Link(u"B"_s), Link(u"C"_s), Link(u"Google"_s)};
    QCOMPARE(Shown(FavoritesOrder::Apply(defaultOrder, list)), shown);
}

void tst_FavoritesOrder::renamed_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("expected");
    const QString list = u"uFirst\tdNews\tuLast\t"_s;
    QTest::newRow("first stays first") << list << Kind::Link << u"First"_s << u"uRenamed\tdNews\tuLast\t"_s;
    QTest::newRow("last stays last") << list << Kind::Link << u"Last"_s << u"uFirst\tdNews\tuRenamed\t"_s;
    // The entry is found despite its lower-case n, and keeps its kind letter and its place.
    QTest::newRow("folder in the middle") << list << Kind::Folder << u"news"_s << u"uFirst\tdRenamed\tuLast\t"_s;
    QTest::newRow("not listed") << list << Kind::Link << u"Other"_s << list;
    QTest::newRow("other kind") << list << Kind::Folder << u"First"_s << list;
}

void tst_FavoritesOrder::renamed()
{
    QFETCH(QString, list);
    QFETCH(Kind, kind);
    QFETCH(QString, oldName);
    QFETCH(QString, expected);
    QCOMPARE(FavoritesOrder::Renamed(list, kind, oldName, u"Renamed"_s), expected);
}

QTEST_APPLESS_MAIN(tst_FavoritesOrder)
#include "tst_favoritesorder.moc"
