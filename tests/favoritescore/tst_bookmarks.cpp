// Bookmark files: reading what browsers write (and what hostile files hold),
// writing a file other browsers read, and the favorites they become: folders
// and shortcuts in the file's order, safe names, merged folders, numbered
// links, and a round trip that gives the same tree back.

#include "bookmarkfile.h"
#include "bookmarktransfer.h"
#include "charsetconverter.h"
#include "comfavorites.h"
#include "fileops.h"
#include "testprofile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A small export of the kind Chromium writes (in the test data).
QByteArray ChromiumExport()
{
    // The test data folder comes from the environment variable BW_TEST_DATA, so these tests need
    // it set before they run.
    QFile file(qEnvironmentVariable("BW_TEST_DATA") + u"/bookmarks/chromium.html"_s);
    // An export that cannot be opened gives empty bytes; the tests that use it then fail at their
    // first comparison, not here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists one level only, without descending. The prefix tells a folder from a link of the same
// name, which Dump cannot do for kinds alone: "d:News|u:Z last".
QString Names(const BookmarkNode &folder)
{
    QStringList names;
    for (const BookmarkNode &node : folder.children)
        names.append((node.kind == BookmarkNode::Kind::Folder ? u"d:"_s : u"u:"_s) + node.name);
    return names.join(u'|');
}

// The tree as text: names, addresses and nesting, in order.
QString Dump(const BookmarkNode &folder, int depth = 0)
{
    // Dates and the name of the top node itself are left out, so tests that care about them
    // compare those separately.
    QString out;
    for (const BookmarkNode &node : folder.children) {
        // Two blanks for each level: a link inside a folder inside a top folder has depth 2 and
        // starts after four blanks.
        out += QString(depth * 2, u' ') + node.name;
        if (node.kind == BookmarkNode::Kind::Link)
            out += u" -> "_s + node.address;
        out += u'\n';
        if (node.kind == BookmarkNode::Kind::Folder)
            out += Dump(node, depth + 1);
    }
    return out;
}

} // namespace

// Qt Test calls init() before each test function and each data row, so no test sees files or order
// keys left by another. The tests of parsing and writing alone do not touch the store.
class tst_Bookmarks final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void readsBrowserExport();
    void damagedFiles_data();
    void damagedFiles();
    void deepNestingIsBounded();
    void encodings_data();
    void encodings();
    void writeEscapesEverything();
    void safeNames_data();
    void safeNames();
    void importKeepsOrderAndNames();
    void importMergesFoldersAndNumbersLinks();
    void importRefusesTargetsOutsideTheRoot();
    void exportThenImportGivesTheSameTree();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CComFavorites> m_store;
    // Reads m_dir, so it may be called only after init() has made the directory.
    QString root() const { return m_dir->path() + u"/Favorites"_s; }
};

void tst_Bookmarks::init()
{
    // Replacing the pointer destroys the previous temporary directory and removes its files from
    // disk.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(root()));
    // The order file lies beside the Favorites folder, not in it, so it is never among the items
    // the store lists.
    m_store = std::make_unique<CComFavorites>(root(), m_dir->path() + u"/Favorites.ini"_s);
}

void tst_Bookmarks::readsBrowserExport()
{
    const BookmarkNode top = BookmarkFile::Parse(ChromiumExport());
    QCOMPARE(top.name, u"Bookmarks"_s);
    // Entities are decoded in names and addresses, the script address is kept as it is, and "Z
    // last" stays before "A after Z" because nothing is sorted.
    QCOMPARE(Dump(top), u"ブックマーク バー\n"
                        "  例 & サンプル -> https://www.example.jp/\n"
                        "  News\n"
                        "    A <b> story -> https://news.example/a?x=1&y=2\n"
                        "  bookmarklet -> javascript:alert(document.cookie)\n"
                        "Z last -> http://127.0.0.1/z\n"
                        "A after Z -> http://127.0.0.1/a\n"_s);
    // Dates are seconds since 1970 in UTC. The third child of the bar, the bookmarklet, has none,
    // and that must read as an invalid date rather than as 1970.
    QCOMPARE(top.children.at(0).added, QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    QCOMPARE(top.children.at(0).children.at(0).added, QDateTime::fromSecsSinceEpoch(1700000001, Qt::UTC));
    QVERIFY(!top.children.at(0).children.at(2).added.isValid());
}

void tst_Bookmarks::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("dump");
    // The start of a list ends the open folder name, and the start of the next entry ends an open
    // link. The closing DL still counts, so "three" lands at the top. The three addresses also
    // cover double quotes, single quotes and no quotes.
    QTest::newRow("no end tags")
        << QByteArray("<DL><DT><H3>F<DL><DT><A HREF=\"http://x/1\">one<DT><A HREF='http://x/2'>two</DL><DT><A HREF=http://x/3>three")
        << u"F\n  one -> http://x/1\n  two -> http://x/2\nthree -> http://x/3\n"_s;
    // Closing tags with no open list are ignored. If they took the depth below the top, the links
    // after them would have no folder to go to.
    QTest::newRow("more closes than opens")
        << QByteArray("</DL></DL><DL><DT><A HREF=\"http://x/1\">one</A></DL></DL><DT><A HREF=\"http://x/2\">two</A>")
        << u"one -> http://x/1\ntwo -> http://x/2\n"_s;
    // A folder heading opens nothing by itself. Without a list after it the folder stays empty,
    // and the next link becomes its sibling, not its child.
    QTest::newRow("folder without list")
        << QByteArray("<DL><DT><H3>Empty</H3><DT><A HREF=\"http://x/1\">one</A></DL>")
        << u"Empty\none -> http://x/1\n"_s;
    // The tag never reaches its closing bracket, so no link comes of it, although its address is
    // complete.
    QTest::newRow("unterminated tag") << QByteArray("<DL><DT><A HREF=\"http://x/1\"") << QString();
    // The tab written as a number becomes a blank, and the number above 0xFFFF becomes one
    // character of two UTF-16 units. An unknown entity and the number zero stay as the text they
    // were written as. The link also shows that a file without any DL is still read.
    QTest::newRow("entities and control characters")
        << QByteArray("<DT><A HREF=\"data:text/html,&lt;b&gt;\">a&#9;b&#x1F600;&bogus;&#0;</A>")
        << u"a b\U0001F600&bogus;&#0; -> data:text/html,<b>\n"_s;
    // Attributes have to be split with regard to quotes; a plain search for HREF= would find the
    // one inside the title first.
    QTest::newRow("attribute names inside values")
        << QByteArray("<DT><A TITLE=\"HREF=wrong\" HREF=\"http://x/right\">r</A>") << u"r -> http://x/right\n"_s;
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_Bookmarks::damagedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, dump);
    // Damage is not reported as an error: Parse returns whatever tree it could build, and an empty
    // tree dumps as an empty string.
    QCOMPARE(Dump(BookmarkFile::Parse(file)), dump);
}

void tst_Bookmarks::deepNestingIsBounded()
{
    // 10,000 nested folders: read without recursion, kept to the depth limit.
    QByteArray file;
    for (int i = 0; i < 10000; ++i)
        file += "<DT><H3>f</H3><DL>";
    file += "<DT><A HREF=\"http://x/deep\">deep</A>";
    for (int i = 0; i < 10000; ++i)
        file += "</DL>";
    // The closes beyond the depth limit must be counted like the others. If they closed kept
    // folders instead, the count would run out of step with the opens.
    file += "<DT><A HREF=\"http://x/top\">top</A>";
    const BookmarkNode top = BookmarkFile::Parse(file);
    // The chain of folders and the link after it, nothing else.
    QCOMPARE(top.children.size(), 2);
    QCOMPARE(top.children.at(1).name, u"top"_s); // back at the top after all the closes
    int depth = 0;
    const BookmarkNode *node = &top.children.at(0);
    // Follows the last child at each level, since the deep link was the last thing added before
    // the closes. The walk ends at a link or at an empty folder.
    while (node->kind == BookmarkNode::Kind::Folder && !node->children.isEmpty()) {
        ++depth;
        node = &node->children.constLast();
    }
    QVERIFY2(depth <= BookmarkFile::MaxDepth + 1, qPrintable(QString::number(depth)));
    // The link below the limit is not dropped: it ends up in the deepest part of the tree that was
    // kept.
    QCOMPARE(node->address, u"http://x/deep"_s);
}

void tst_Bookmarks::encodings_data()
{
    QTest::addColumn<QByteArray>("file");
    // The same text stands in encodings() as the expected name; change both together.
    const QString name = u"日本語のブックマーク"_s;
    const QByteArray body = "<DT><A HREF=\"http://x/\">";
    CCharsetConverter converter;
    // If the converter cannot encode the name, the row holds an empty name and fails in
    // encodings() instead of stopping here.
    const QByteArray sjis = converter.ToCodePage(CCharsetConverter::CodePageShiftJis, name).value_or(QByteArray());
    const QByteArray euc = converter.ToCodePage(CCharsetConverter::CodePageEucJp, name).value_or(QByteArray());
    QTest::newRow("UTF-8 without META") << body + name.toUtf8() + "</A>";
    QTest::newRow("Shift_JIS by META")
        << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">" + body + sjis + "</A>";
    QTest::newRow("EUC-JP by META") << "<meta charset=\"euc-jp\">" + body + euc + "</A>";
    // FF FE marks little-endian UTF-16. The text below is appended in the machine's own byte
    // order, so the row holds only on a little-endian machine.
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = QString::fromLatin1(body) + name + u"</A>"_s;
    // The size counts UTF-16 units of two bytes each. The tags are two bytes wide as well, so the
    // encoding must be settled before any tag is looked for.
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QTest::newRow("UTF-16 with BOM") << utf16;
}

void tst_Bookmarks::encodings()
{
    QFETCH(QByteArray, file);
    const BookmarkNode top = BookmarkFile::Parse(file);
    QCOMPARE(top.children.size(), 1);
    QCOMPARE(top.children.at(0).name, u"日本語のブックマーク"_s);
}

void tst_Bookmarks::writeEscapesEverything()
{
    BookmarkNode top;
    top.name = u"Mine"_s;
    // The kind is not set here or on the top node: a new node is a folder unless told otherwise,
    // as the H3 checked below shows.
    BookmarkNode folder;
    folder.name = u"A & <B>"_s;
    BookmarkNode link;
    link.kind = BookmarkNode::Kind::Link;
    link.name = u"\"quoted\" 'single'"_s;
    link.address = u"https://x/?a=1&b=\"2\""_s;
    link.added = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);
    // Appending stores a copy, so the link has to be complete before it goes into the folder, and
    // the folder before it goes into the top node.
    folder.children.append(link);
    top.children.append(folder);
    const QByteArray file = BookmarkFile::Write(top);
    QVERIFY(file.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
    QVERIFY(file.contains("charset=UTF-8"));
    // The folder has no date, so its heading is written without any attribute.
    QVERIFY(file.contains("<H3>A &amp; &lt;B&gt;</H3>"));
    // The address stands between double quotes, so a quote inside it has to be escaped or the
    // attribute would end early.
    QVERIFY(file.contains("HREF=\"https://x/?a=1&amp;b=&quot;2&quot;\" ADD_DATE=\"1600000000\""));
    // What it writes reads back unchanged.
    QCOMPARE(Dump(BookmarkFile::Parse(file)), Dump(top));
    // Dump leaves out the top node's name, hence a check of its own.
    QCOMPARE(BookmarkFile::Parse(file).name, u"Mine"_s);
}

void tst_Bookmarks::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    // Forbidden characters are dropped, not replaced: the slash, colon and question mark go, the
    // blank stays.
    QTest::newRow("forbidden characters") << u"a/b: c?"_s << u"ab c"_s;
    // Nothing is left once the dots are gone, so the caller's fallback is used, as for an empty
    // name.
    QTest::newRow("dot dot") << u".."_s << u"fallback"_s;
    QTest::newRow("leading dots hide nothing") << u"..secret"_s << u"secret"_s;
    // Dots and blanks at the end are removed in any mixture, not just one run of either.
    QTest::newRow("trailing dots and blanks") << u"name. . "_s << u"name"_s;
    QTest::newRow("control characters") << u"a\u0001b\u007Fc\td"_s << u"abcd"_s;
    // CON names a device on Windows, with or without an extension, so an underscore is added.
    QTest::newRow("reserved name") << u"CON"_s << u"CON_"_s;
    QTest::newRow("empty") << QString() << u"fallback"_s;
    // 200 is the limit that safeNames() passes; the two have to match.
    QTest::newRow("long is cut") << QString(500, u'x') << QString(200, u'x');
}

void tst_Bookmarks::safeNames()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(BookmarkTransfer::SafeName(name, u"fallback"_s, 200), safe);
}

void tst_Bookmarks::importKeepsOrderAndNames()
{
    const BookmarkTransfer::ImportResult result = BookmarkTransfer::Import(*m_store, BookmarkFile::Parse(ChromiumExport()), root());
    // The bar and News. The five links are the two beside News, the one in it and the two at the
    // top.
    QCOMPARE(result.folders, 2);
    QCOMPARE(result.links, 5);
    QCOMPARE(result.skipped, 0);
    // The file's order, not the default folders-first order.
    QCOMPARE(FavoritesOrder::ListOf(m_store->ListFolder(root())), u"dブックマーク バー\tuZ last\tuA after Z\t"_s);
    const QString bar = root() + u"/ブックマーク バー"_s;
    QCOMPARE(FavoritesOrder::ListOf(m_store->ListFolder(bar)), u"u例 & サンプル\tdNews\tubookmarklet\t"_s);
    // The angle brackets of "A <b> story" may not stand in a file name and are dropped, while the
    // address is kept in full.
    QCOMPARE(m_store->ReadAddress(bar + u"/News/A b story.url"_s), u"https://news.example/a?x=1&y=2"_s);
    // Script addresses are kept as addresses.
    QCOMPARE(m_store->ReadAddress(bar + u"/bookmarklet.url"_s), u"javascript:alert(document.cookie)"_s);
    // The bookmark's date becomes the shortcut's modification time, which is where the export
    // later finds it again.
    QCOMPARE(QFileInfo(root() + u"/Z last.url"_s).lastModified(), QDateTime::fromSecsSinceEpoch(1700000004, Qt::UTC));
}

void tst_Bookmarks::importMergesFoldersAndNumbersLinks()
{
    QVERIFY(QDir().mkdir(root() + u"/News"_s));
    QVERIFY(WriteShortcutAddress(u"http://old/"_s, root() + u"/News/Same.url"_s).ok);
    // The order of a folder the import does not touch stays as it was.
    QVERIFY(QDir().mkdir(root() + u"/Other"_s));
    m_store->WriteOrder(root() + u"/Other"_s, u"uB\tuA\t"_s);
    // Two links of the same name meet a shortcut that already has it, and a third link has an
    // empty address, which is counted as skipped.
    const QByteArray file = "<DL><DT><H3>News</H3><DL><DT><A HREF=\"http://new/1\">Same</A>"
                            "<DT><A HREF=\"http://new/2\">Same</A></DL><DT><A HREF=\"\">no address</A></DL>";
    const BookmarkTransfer::ImportResult result = BookmarkTransfer::Import(*m_store, BookmarkFile::Parse(file), root());
    // Only folders that had to be made are counted; News was there already and is used as it is.
    QCOMPARE(result.folders, 0);
    QCOMPARE(result.links, 2);
    QCOMPARE(result.skipped, 1);
    const QString news = root() + u"/News"_s;
    QCOMPARE(m_store->ReadAddress(news + u"/Same.url"_s), u"http://old/"_s); // nothing lost
    // Each link takes the first free number. Same.url is taken, so the first gets (1) and the
    // second, finding that taken too, gets (2).
    QCOMPARE(m_store->ReadAddress(news + u"/Same (1).url"_s), u"http://new/1"_s);
    QCOMPARE(m_store->ReadAddress(news + u"/Same (2).url"_s), u"http://new/2"_s);
    // What the folder held before comes first, and the imported links follow in the file's order.
    QCOMPARE(FavoritesOrder::ListOf(m_store->ListFolder(news)), u"uSame\tuSame (1)\tuSame (2)\t"_s);
    QCOMPARE(m_store->ReadOrder(root() + u"/Other"_s), u"uB\tuA\t"_s);
}

void tst_Bookmarks::importRefusesTargetsOutsideTheRoot()
{
    const QString outside = m_dir->path() + u"/outside"_s;
    QVERIFY(QDir().mkdir(outside));
    const BookmarkNode top = BookmarkFile::Parse("<DT><A HREF=\"http://x/\">x</A>");
    QCOMPARE(BookmarkTransfer::Import(*m_store, top, outside).links, 0);
    // This path begins with the root's own text, so comparing beginnings is not enough; the ".."
    // has to be resolved first.
    QCOMPARE(BookmarkTransfer::Import(*m_store, top, root() + u"/../outside"_s).links, 0);
    QVERIFY(QDir(outside).isEmpty());
    // Names that look like paths stay inside the target folder.
    const BookmarkNode tricky = BookmarkFile::Parse(
        "<DT><H3>../../outside</H3><DL><DT><A HREF=\"http://x/\">../../../escape</A></DL>");
    // The slashes and the leading dots are removed, so "../../outside" becomes "outside" and
    // "../../../escape" becomes "escape", both below the root.
    QCOMPARE(BookmarkTransfer::Import(*m_store, tricky, root()).links, 1);
    QVERIFY(QDir(outside).isEmpty());
    QVERIFY(QFile::exists(root() + u"/outside/escape.url"_s));
}

void tst_Bookmarks::exportThenImportGivesTheSameTree()
{
    QVERIFY(BookmarkTransfer::Import(*m_store, BookmarkFile::Parse(ChromiumExport()), root()).links == 5);
    // Collected from the store, not taken from the parsed file, because the first import has
    // already changed names such as "A <b> story" to fit the file system.
    const BookmarkNode exported = BookmarkTransfer::Collect(*m_store, root());
    const QByteArray file = BookmarkFile::Write(exported);

    QTemporaryDir second;
    QVERIFY(QDir().mkpath(second.path() + u"/Favorites"_s));
    // Declared after its temporary directory, so it is destroyed before that directory is removed.
    CComFavorites other(second.path() + u"/Favorites"_s, second.path() + u"/Favorites.ini"_s);
    QCOMPARE(BookmarkTransfer::Import(other, BookmarkFile::Parse(file), other.RootPath()).links, 5);
    const BookmarkNode again = BookmarkTransfer::Collect(other, other.RootPath());
    QCOMPARE(Dump(again), Dump(exported));
    // Two empty trees would also be equal above; this pins the real content and the kinds.
    QCOMPARE(Names(again), u"d:ブックマーク バー|u:Z last|u:A after Z"_s);
    // Dates survive the round trip for links.
    QCOMPARE(again.children.at(1).added, QDateTime::fromSecsSinceEpoch(1700000004, Qt::UTC));
}

// Makes a main() with a QCoreApplication, so no display is needed. The include below brings in the
// meta-object code, which a Q_OBJECT class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(tst_Bookmarks)
#include "tst_bookmarks.moc"
