// The favorites store on real folders: the default order by creation time,
// hidden items, the user's order from "Favorites.ini" (also when damaged),
// renames that keep an item's place, shortcut addresses, and the root the
// program start makes.

#include "comfavorites.h"
#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Replaces a file that exists, and makes an empty one when no bytes are given. The file is not
// opened in text mode, so line ends are written exactly as passed.
bool WriteFile(const QString &path, const QByteArray &bytes = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing file and an empty one look the same here: both give empty bytes.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Shortcut(const QByteArray &address)
{
    return "[InternetShortcut]\r\nURL=" + address + "\r\n";
}

// The creation second of a file made now (as the store reads it): made
// again at each call, so that a wait can watch the file clock's second pass.
qint64 CreationSecondOfNewFile(const QString &path)
{
    // Writing over the old file could keep its creation time, and the clock would seem to stand
    // still.
    QFile::remove(path);
    if (!WriteFile(path))
        return -1;
    const QFileInfo info(path);
    const QDateTime born = info.birthTime();
    // Not every file system records creation times; where there is none, the modification time
    // takes its place. A failed write gives -1, which the caller's check for a positive value
    // catches.
    return (born.isValid() ? born : info.lastModified()).toSecsSinceEpoch();
}

// One string for the whole list: d or u for the kind, the name without ".url", and a tab after
// each entry, as in "dB\tuC\t".
QString Shown(const QList<FavoritesItem> &items)
{
    return FavoritesOrder::ListOf(items);
}

} // namespace

// Each test function and data row runs on a new, empty root. Most set up files and order keys by
// hand, ask the store, and compare the listing as one string; startCreatesTheRoot() instead uses a
// profile of its own and the global store.
class tst_ComFavorites final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaultOrderFoldersFirstOldestFirst();
    void hiddenItemsOnlyWhenShown();
    void userOrderFromTheOrderFile();
    void damagedOrderValue_data();
    void damagedOrderValue();
    void renameKeepsThePlace_data();
    void renameKeepsThePlace();
    void renamedFolderTakesItsOrder();
    void renameOntoAnExistingName();
    void orderKeysMoveAndGo();
    void readAddress_data();
    void readAddress();
    void freeFolderPath_data();
    void freeFolderPath();
    void freeFolderPathAtTheLimit();
    void freeShortcutPath();
    void startCreatesTheRoot();

private:
    // Asks the store for its root, so it works only between init() and cleanup(). Without an
    // argument it gives the root itself, with no slash at the end.
    QString Root(const QString &relative = QString()) const
    {
        return relative.isEmpty() ? m_store->RootPath() : m_store->RootPath() + u'/' + relative;
    }

    // The store is declared after the directory, so it is also destroyed first when the test
    // object goes.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CComFavorites> m_store;
};

void tst_ComFavorites::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The order file named below is a neighbour of this folder. It need not exist: the store reads
    // a missing one as having no order.
    QVERIFY(QDir(m_dir->path()).mkdir(u"Favorites"_s));
    m_store = std::make_unique<CComFavorites>(m_dir->filePath(u"Favorites"_s), m_dir->filePath(u"Favorites.ini"_s));
}

void tst_ComFavorites::cleanup()
{
    // The store goes first, while the folder it works on still exists.
    m_store.reset();
    m_dir.reset();
}

void tst_ComFavorites::defaultOrderFoldersFirstOldestFirst()
{
    QVERIFY(WriteFile(Root(u"Old.url"_s), Shortcut("http://127.0.0.1/old")));
    // Creation times count in whole seconds: the others are made once the
    // file clock has passed the old one's second.
    const qint64 old = CreationSecondOfNewFile(m_dir->filePath(u"probe"_s));
    // The probe was made after Old.url, so its second is the same or later. Once a new probe shows
    // a later second still, whatever is made from then on is newer than Old.url. The probe lies
    // outside the root and is not listed.
    QVERIFY(old > 0);
    // The macro evaluates the expression again until it holds, making a new probe each time, and
    // fails after five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(CreationSecondOfNewFile(m_dir->filePath(u"probe"_s)) > old, 5000);
    // A folder's name is kept whole; the part after its dot must not be cut off like a link's
    // extension.
    QVERIFY(QDir(Root()).mkdir(u"Ver 1.5"_s));
    QVERIFY(WriteFile(Root(u"Apple.url"_s), Shortcut("http://127.0.0.1/a")));
    // The extension counts in any letter case, so this link is listed as "Upper".
    QVERIFY(WriteFile(Root(u"Upper.URL"_s), Shortcut("http://127.0.0.1/u")));
    QVERIFY(WriteFile(Root(u"notes.txt"_s), "not a favorite"));

    const QList<FavoritesItem> items = m_store->ListFolder(Root());
    // The folder and three links; the text file is no favorite and is left out.
    QCOMPARE(items.size(), 4);
    // The folder first although it is newer; the older link before the newer ones.
    QCOMPARE(Shown(items.mid(0, 2)), u"dVer 1.5\tuOld\t"_s);
    // These two may have been made within the same second or not, so their order is open and they
    // are compared as a set.
    const QSet<QString> newer{FavoritesOrder::EntryOf(items.at(2)), FavoritesOrder::EntryOf(items.at(3))};
    QCOMPARE(newer, (QSet<QString>{u"uApple"_s, u"uUpper"_s}));
    QCOMPARE(CComFavorites::ItemPath(Root(), items.at(0)), Root(u"Ver 1.5"_s));
    // The item's name has no extension, so ItemPath has to put ".url" back for a link but not for
    // a folder.
    QCOMPARE(CComFavorites::ItemPath(Root(), items.at(1)), Root(u"Old.url"_s));
}

void tst_ComFavorites::hiddenItemsOnlyWhenShown()
{
    QVERIFY(WriteFile(Root(u"Open.url"_s), Shortcut("http://127.0.0.1/")));
    QVERIFY(WriteFile(Root(u"Secret.url"_s), Shortcut("http://127.0.0.1/s")));
    // Hidden by the dot at the start of its name alone; the list written below does not mention
    // it.
    QVERIFY(WriteFile(Root(u".Dotted.url"_s), Shortcut("http://127.0.0.1/d")));
    QVERIFY(QDir(Root()).mkdir(u"Private"_s));
    // Names in this list are file names, so a link stands with its extension. One line ends in CR
    // LF and the other in LF, and both have to match.
    QVERIFY(WriteFile(Root(u".hidden"_s), "Secret.url\r\nPrivate\n"));

    QCOMPARE(Shown(m_store->ListFolder(Root())), u"uOpen\t"_s);

    // Takes effect at the next listing; hidden items then appear with their flag set instead of
    // being left out.
    m_store->SetShowHidden(true);
    // Keyed by entry, because the order of the items is not the matter here.
    QHash<QString, bool> hidden;
    for (const FavoritesItem &item : m_store->ListFolder(Root()))
        hidden.insert(FavoritesOrder::EntryOf(item), item.hidden);
    const QHash<QString, bool> expected{
        {u"uOpen"_s, false}, {u"uSecret"_s, true}, {u"u.Dotted"_s, true}, {u"dPrivate"_s, true}};
    QCOMPARE(hidden, expected);
}

void tst_ComFavorites::userOrderFromTheOrderFile()
{
    QVERIFY(QDir(Root()).mkdir(u"A"_s));
    for (const QString &name : {u"B.url"_s, u"C.url"_s})
        QVERIFY(WriteFile(Root(name), Shortcut("http://127.0.0.1/")));

    QVERIFY(!m_store->HasOrder(Root()));
    // Z has no file, and the existing link C is not named, which covers both ways a list can
    // differ from the folder.
    m_store->WriteOrder(Root(), u"uB\tdA\tuZ\t"_s);
    m_store->WriteOrder(Root(u"A"_s), u"uX\t"_s);
    QVERIFY(m_store->HasOrder(Root()));
    // The length prefix counts the whole value: 9 + 9 = 0x12.
    const QString file = m_store->OrderFile();
    // The prefix is eight hex digits and a tab, nine characters, and the list "uB\tdA\tuZ\t" has
    // nine more: 18, or 0x12.
    QCOMPARE(PrivateProfile::readString(file, u"Favorites"_s, u"Favorites"_s), u"00000012\tuB\tdA\tuZ\t"_s);
    // Nine characters of prefix and three of list make 12, or 0xc. The key of a folder is its path
    // from the root's own name on, with backslashes between the parts.
    QCOMPARE(PrivateProfile::readString(file, u"Favorites"_s, u"Favorites\\A"_s), u"0000000c\tuX\t"_s);

    // Reading the order does not check it against the disk, so the vanished Z is still there;
    // ListFolder is what leaves it out.
    QCOMPARE(FavoritesOrder::Entries(m_store->ReadOrder(Root())), (QStringList{u"uB"_s, u"dA"_s, u"uZ"_s}));
    // The link the list does not know comes last; the vanished Z does no harm.
    QCOMPARE(Shown(m_store->ListFolder(Root())), u"uB\tdA\tuC\t"_s);
}

void tst_ComFavorites::damagedOrderValue_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("shown");
    // The default order is the folder B, then the link C.
    QTest::newRow("no prefix") << QByteArray("uC\tdB\t") << u"dB\tuC\t"_s;
    // The prefix counts itself and its tab, nine characters, so 5 cannot be right and the value is
    // not used at all.
    QTest::newRow("prefix shorter than itself") << QByteArray("00000005\tuC\t") << u"dB\tuC\t"_s;
    QTest::newRow("not hex") << QByteArray("0000zz12\tuC\tdB\t") << u"dB\tuC\t"_s;
    QTest::newRow("empty") << QByteArray() << u"dB\tuC\t"_s;
    // A prefix longer than the value: what is there is read.
    QTest::newRow("prefix too long") << QByteArray("000000ff\tuC\t") << u"uC\tdB\t"_s;
}

// A value whose prefix makes no sense falls back to the default order. One that claims too much is
// still used: 0xff says 255 characters where 12 exist, so C is read from the list and the folder
// B, not named in it, follows.
void tst_ComFavorites::damagedOrderValue()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, shown);
    QVERIFY(QDir(Root()).mkdir(u"B"_s));
    QVERIFY(WriteFile(Root(u"C.url"_s), Shortcut("http://127.0.0.1/c")));
    // Written by hand, since WriteOrder() would put a correct prefix in front.
    QVERIFY(WriteFile(m_store->OrderFile(), "[Favorites]\r\nFavorites=" + value + "\r\n"));
    QCOMPARE(Shown(m_store->ListFolder(Root())), shown);
}

void tst_ComFavorites::renameKeepsThePlace_data()
{
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first") << u"First"_s << u"uNew\tuMiddle\tuLast\t"_s;
    QTest::newRow("last") << u"Last"_s << u"uFirst\tuMiddle\tuNew\t"_s;
    QTest::newRow("middle") << u"Middle"_s << u"uFirst\tuNew\tuLast\t"_s;
}

void tst_ComFavorites::renameKeepsThePlace()
{
    QFETCH(QString, renamed);
    QFETCH(QString, shown);
    // Made in the reverse of the order written below, so the sequence of creation does not match
    // the expected listing.
    for (const QString &name : {u"Last"_s, u"Middle"_s, u"First"_s})
        QVERIFY(WriteFile(Root(name + u".url"_s), Shortcut("http://127.0.0.1/")));
    m_store->WriteOrder(Root(), u"uFirst\tuMiddle\tuLast\t"_s);

    // The entry is replaced where it stands in the parent's list. If only the file were renamed,
    // New would be unknown to the list and go to the end, which the rows "first" and "middle"
    // would show.
    QCOMPARE(m_store->RenameItem(Root(renamed + u".url"_s), Root(u"New.url"_s)), CComFavorites::RenameResult::Renamed);
    QVERIFY(QFile::exists(Root(u"New.url"_s)));
    QCOMPARE(Shown(m_store->ListFolder(Root())), shown);
}

void tst_ComFavorites::renamedFolderTakesItsOrder()
{
    QVERIFY(QDir(Root()).mkpath(u"News/Old"_s));
    QVERIFY(WriteFile(Root(u"Top.url"_s), Shortcut("http://127.0.0.1/")));
    m_store->WriteOrder(Root(), u"uTop\tdNews\t"_s);
    m_store->WriteOrder(Root(u"News"_s), u"dOld\t"_s);
    m_store->WriteOrder(Root(u"News/Old"_s), u"uGone\t"_s);

    // Two keys change: the root's list gets the new name in the old place, and the folder's own
    // list moves to the key of its new path.
    QCOMPARE(m_store->RenameItem(Root(u"News"_s), Root(u"Press"_s)), CComFavorites::RenameResult::Renamed);
    QCOMPARE(Shown(m_store->ListFolder(Root())), u"uTop\tdPress\t"_s);
    QVERIFY(!m_store->HasOrder(Root(u"News"_s)));
    QCOMPARE(FavoritesOrder::Entries(m_store->ReadOrder(Root(u"Press"_s))), QStringList{u"dOld"_s});
    // Keys deeper below stay under their old paths.
    QVERIFY(!m_store->HasOrder(Root(u"Press/Old"_s)));
    QVERIFY(ReadFile(m_store->OrderFile()).contains("Favorites\\News\\Old="));
}

void tst_ComFavorites::renameOntoAnExistingName()
{
    QVERIFY(WriteFile(Root(u"A.url"_s), Shortcut("http://127.0.0.1/a")));
    QVERIFY(WriteFile(Root(u"B.url"_s), Shortcut("http://127.0.0.1/b")));
    m_store->WriteOrder(Root(), u"uB\tuA\t"_s);
    // The bytes from before the attempt; a refused rename must not even rewrite the order file
    // differently.
    const QByteArray order = ReadFile(m_store->OrderFile());

    // A taken name has a result of its own, apart from other failures, and both shortcuts keep
    // their content.
    QCOMPARE(m_store->RenameItem(Root(u"A.url"_s), Root(u"B.url"_s)), CComFavorites::RenameResult::NameExists);
    QCOMPARE(ReadFile(Root(u"B.url"_s)), Shortcut("http://127.0.0.1/b"));
    QCOMPARE(ReadFile(Root(u"A.url"_s)), Shortcut("http://127.0.0.1/a"));
    QCOMPARE(ReadFile(m_store->OrderFile()), order);
    // The target is free here, so the missing source is the reason for the failure.
    QCOMPARE(m_store->RenameItem(Root(u"Missing.url"_s), Root(u"C.url"_s)), CComFavorites::RenameResult::Failed);
}

void tst_ComFavorites::orderKeysMoveAndGo()
{
    m_store->WriteOrder(Root(u"Old"_s), QString()); // an empty list is not written
    QVERIFY(!QFile::exists(m_store->OrderFile()));

    // None of these folders exists on disk: keys are worked out from paths alone.
    m_store->WriteOrder(Root(u"Old"_s), u"uA\tuB\t"_s);
    m_store->MoveOrder(Root(u"Old"_s), Root(u"New/Place"_s));
    QVERIFY(!m_store->HasOrder(Root(u"Old"_s)));
    QCOMPARE(FavoritesOrder::Entries(m_store->ReadOrder(Root(u"New/Place"_s))), (QStringList{u"uA"_s, u"uB"_s}));

    m_store->RemoveOrder(Root(u"New/Place"_s));
    QVERIFY(!m_store->HasOrder(Root(u"New/Place"_s)));
    // A folder without a key reads as an empty list, not as an error.
    QVERIFY(m_store->ReadOrder(Root(u"New/Place"_s)).isEmpty());
    // Folders outside the root have no key.
    m_store->WriteOrder(m_dir->path(), u"uA\t"_s);
    QVERIFY(!m_store->HasOrder(m_dir->path()));
}

void tst_ComFavorites::readAddress_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("address");
    QTest::newRow("address") << Shortcut("http://127.0.0.1/page") << u"http://127.0.0.1/page"_s;
    // BASEURL ends in the same letters and stands in another section; neither may be taken for the
    // link's URL.
    QTest::newRow("other keys kept apart")
        << QByteArray("[DEFAULT]\r\nBASEURL=http://x/\r\n[InternetShortcut]\r\nIconIndex=0\r\nURL=http://127.0.0.1/\r\n")
        << u"http://127.0.0.1/"_s;
    // A null address in this row and the next stands for "no address": an empty value and a
    // missing key give the same result.
    QTest::newRow("empty value") << Shortcut("") << QString();
    QTest::newRow("no key") << QByteArray("[InternetShortcut]\r\nIconIndex=0\r\n") << QString();
    QTest::newRow("cut at 2047") << Shortcut("http://127.0.0.1/" + QByteArray(3000, 'a'))
                                 << (u"http://127.0.0.1/"_s + QString(2047 - 17, u'a'));
}

void tst_ComFavorites::readAddress()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, address);
    const QString file = Root(u"Link.url"_s);
    QVERIFY(WriteFile(file, content));
    const std::optional<QString> read = m_store->ReadAddress(file);
    // Having no address is an empty optional, never an optional that holds an empty string.
    QCOMPARE(read.has_value(), !address.isEmpty());
    if (read)
        QCOMPARE(*read, address);
    QVERIFY(!m_store->ReadAddress(Root(u"Missing.url"_s)));
}

void tst_ComFavorites::freeFolderPath_data()
{
    // A name that ends in a slash is made as a folder, any other as a file.
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("free");
    QTest::newRow("free") << QStringList() << u"新しいフォルダー"_s;
    // Folders are numbered from (2) on, while freeShortcutPath() expects links to start at (1).
    QTest::newRow("taken by a folder") << QStringList{u"新しいフォルダー/"_s} << u"新しいフォルダー (2)"_s;
    // A file blocks the name just as a folder does, since both share one directory.
    QTest::newRow("taken by a file") << QStringList{u"新しいフォルダー"_s} << u"新しいフォルダー (2)"_s;
    QTest::newRow("counting on") << QStringList{u"新しいフォルダー/"_s, u"新しいフォルダー (2)/"_s}
                                 << u"新しいフォルダー (3)"_s;
}

void tst_ComFavorites::freeFolderPath()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, free);
    for (const QString &name : taken) {
        if (name.endsWith(u'/'))
            QVERIFY(QDir(Root()).mkdir(name.chopped(1)));
        else
            QVERIFY(WriteFile(Root(name)));
    }
    QCOMPARE(CComFavorites::FreeFolderPath(Root(), u"新しいフォルダー"_s), std::optional<QString>(Root(free)));
}

void tst_ComFavorites::freeShortcutPath()
{
    QCOMPARE(CComFavorites::FreeShortcutPath(Root(), u"Page"_s), std::optional<QString>(Root(u"Page.url"_s)));
    QVERIFY(WriteFile(Root(u"Page.url"_s)));
    QCOMPARE(CComFavorites::FreeShortcutPath(Root(), u"Page"_s), std::optional<QString>(Root(u"Page (1).url"_s)));
    // Takes (1) to (254), which leaves (255) as the last number that may be tried.
    for (int i = 1; i <= 254; ++i)
        QVERIFY(WriteFile(Root(u"Page (%1).url"_s.arg(i))));
    QCOMPARE(CComFavorites::FreeShortcutPath(Root(), u"Page"_s), std::optional<QString>(Root(u"Page (255).url"_s)));
    QVERIFY(WriteFile(Root(u"Page (255).url"_s)));
    // All 256 names are gone, the plain one and the 255 numbered ones, and the search gives up
    // instead of counting on.
    QCOMPARE(CComFavorites::FreeShortcutPath(Root(), u"Page"_s), std::nullopt);
}

void tst_ComFavorites::freeFolderPathAtTheLimit()
{
    // A parent whose new folder's path reaches the limit with a 3-letter name.
    const QString parent = Root(QString(CComFavorites::MaxFolderPathLength - Root().size() - 2 - 3, u'p'));
    QVERIFY(QDir().mkpath(parent));
    QCOMPARE(CComFavorites::FreeFolderPath(parent, u"ab"_s), std::optional<QString>(parent + u"/ab"_s));
    QCOMPARE(CComFavorites::FreeFolderPath(parent, u"abc"_s), std::nullopt);
}

void tst_ComFavorites::startCreatesTheRoot()
{
    {
        // Each profile lives in a block of its own, so the first is gone before the second is
        // made.
        TestProfile profile;
        QVERIFY(profile.isValid());
        QVERIFY(CComFavorites::InitInstance());
        QVERIFY(g_pComFavorites);
        QCOMPARE(g_pComFavorites->RootPath(), profile.profileFolder() + u"Favorites"_s);
        QVERIFY(QFileInfo(g_pComFavorites->RootPath()).isDir());
        QCOMPARE(g_pComFavorites->OrderFile(), profile.profileFolder() + u"Favorites.ini"_s);
        // Ends the global store while its profile still exists, and sets the pointer back to null
        // for the next start.
        CComFavorites::ExitInstance();
        QVERIFY(!g_pComFavorites);
        CComFavorites::ExitInstance(); // safe when absent
    }
    {
        // A file where the folder should be: the start fails.
        TestProfile profile;
        QVERIFY(profile.writeProfileFile(u"Favorites"_s, "not a folder"));
        QVERIFY(!CComFavorites::InitInstance());
        // A failed start leaves no half-made store behind, so there is nothing to end here.
        QVERIFY(!g_pComFavorites);
    }
}

// The tests need no window system, only the QCoreApplication that this main() makes.
QTEST_GUILESS_MAIN(tst_ComFavorites)
#include "tst_comfavorites.moc"
