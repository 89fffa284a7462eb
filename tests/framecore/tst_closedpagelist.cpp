/*
 * Tests a list of closed pages: how it records, reopens and trims entries, what it offers the File
 * menu, and how it survives a trip through PageUndo.ini. Qt Test calls init() before a test and
 * cleanup() after it, so tests share no profile, settings or file. A test gets its list from
 * makeList(), which stores the limit in the system object first, and compares the outcome with
 * literal titles, bytes or entries. Some tests also attach a fake node that mirrors the list. The
 * parser is further run directly on damaged bytes, both hand-written and random.
 */
#include "closedpagelist.h"
#include "comsystem.h"
#include "privateprofile.h"
#include "testprofile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The history bar's node as a plain list, to check that it follows the list.
class RecordingNode final : public ClosedPageNode
{
public:
    // Newest first, the same order as the list, so the two can be compared directly.
    QStringList titles;
    // When set, InsertFront() reports failure and leaves the titles alone, which lets a test see
    // what the list does without a node item.
    bool refuseInsert = false;
    // Starts at -2 so that "not called yet" differs from SelectNone(), which stores -1.
    int selected = -2; // -1: the node itself
    bool InsertFront(const QString &title, const QString &) override
    {
        if (refuseInsert)
            return false;
        titles.prepend(title);
        return true;
    }
    // Adds at the old end. A saved file runs from newest to oldest, so appending in file order
    // keeps the newest title in front.
    void Append(const QString &title, const QString &) override { titles.append(title); }
    // The oldest title is the last one. removeLast() needs a non-empty list, so the caller must
    // have an item left to remove.
    void RemoveOldest() override { titles.removeLast(); }
    void RemoveAt(int index) override { titles.removeAt(index); }
    void SelectItem(int index) override { selected = index; }
    void SelectNone() override { selected = -1; }
};

// Uses the name both as title and as the end of the address, so a test can tell from either one
// which page it got back.
ClosedPageRecord page(const QString &name, QList<TravelLogItem> back = {},
                      QList<TravelLogItem> forward = {})
{
    return {name, u"http://127.0.0.1/"_s + name, std::move(back), std::move(forward)};
}

// Entries hold title and address in one tab-separated string; only the title part is taken here,
// in list order.
QStringList titlesOf(const CClosedPageList &list)
{
    QStringList titles;
    for (const ClosedPageEntry &entry : list.Entries())
        titles.append(ClosedPageTitle(entry.page));
    return titles;
}

// Keeps the whole page strings, so a comparison also covers addresses and shows entries whose page
// line is empty.
QStringList pagesOf(const QList<ClosedPageEntry> &entries)
{
    QStringList pages;
    for (const ClosedPageEntry &entry : entries)
        pages.append(entry.page);
    return pages;
}

} // namespace

class tst_ClosedPageList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs again for each row of a data-driven test, so rows do not see each other's files either.
    void init();
    void cleanup();

    void limitKeepsNewest();
    void undoWalksNewestToOldest();
    // Qt Test pairs a function with the one of the same name plus "_data": the latter fills the
    // table, then the test runs once per row.
    void nothingRecorded_data();
    void nothingRecorded();
    void limitZeroRecordsNothing();
    void refusedNodeItemRecordsNothing();
    void reopenCarriesHistory();
    void setLimitTrimsAndStores();
    void fileMenuItems();

    void fileFormat();
    void roundTripThroughSave();
    void lineBreaksInTitlesKeepTheFileSound();
    void parseDamaged_data();
    void parseDamaged();
    void parseMutatedFiles();
    void loadDropsEntriesWithoutTitleOrAddress();
    void loadIgnoresLimit();
    void saveRecordsOpenWindowsActiveLast();
    void saveDeletes_data();
    void saveDeletes();
    void changesAreWrittenSoon_data();
    void changesAreWrittenSoon();

private:
    CClosedPageList makeList(int limit);

    // Declared before the system object, which works on the profile's settings file, so the
    // profile is destroyed last.
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<CComSystem> m_system;
    QString m_file;
};

void tst_ClosedPageList::init()
{
    m_profile = std::make_unique<TestProfile>();
    // A failure here makes Qt Test skip the test function, so no test goes on without a usable
    // profile.
    QVERIFY(m_profile->isValid());
    // The cache is shared by the whole process. It is emptied before Load() so that values read
    // for an earlier test cannot stand in for the new file.
    PrivateProfile::clearCache();
    m_system = std::make_unique<CComSystem>(m_profile->settingsFile());
    m_system->Load();
    // Joined without a separator, so profileFolder() has to end with one.
    m_file = m_profile->profileFolder() + u"PageUndo.ini"_s;
}

void tst_ClosedPageList::cleanup()
{
    // Released in the reverse order of init(), while the settings file's folder still belongs to a
    // live profile.
    m_system.reset();
    m_profile.reset();
}

CClosedPageList tst_ClosedPageList::makeList(int limit)
{
    // The limit belongs to the system object, not to the constructor's arguments. A second call
    // within a test therefore sets it anew for both lists.
    m_system->SetClosedPageLimit(limit);
    return CClosedPageList(*m_system, m_file);
}

void tst_ClosedPageList::limitKeepsNewest()
{
    CClosedPageList list = makeList(3);
    RecordingNode node;
    list.SetNode(&node);
    // With room for three, D pushes out A and E pushes out B, which leaves E, D, C.
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s})
        QVERIFY(list.RecordClosedPage(page(name)));
    const QStringList expected{u"E"_s, u"D"_s, u"C"_s};
    QCOMPARE(titlesOf(list), expected);
    QCOMPARE(node.titles, expected);
    // Recording leaves the selection on the node itself, not on the item just added.
    QCOMPARE(node.selected, -1);
    const QList<ClosedPageMenuItem> items = list.BuildFileMenuItems();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).text, u"E"_s);
    QCOMPARE(items.at(2).text, u"C"_s);
}

void tst_ClosedPageList::undoWalksNewestToOldest()
{
    CClosedPageList list = makeList(99);
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        list.RecordClosedPage(page(name));
    QStringList opened;
    // One press more than there are entries: the fourth finds nothing older and is noted as "-"
    // instead of wrapping round to C.
    for (int press = 0; press < 4; ++press) {
        const std::optional<ClosedPageReopen> reopen = list.ReopenNext();
        opened.append(reopen ? reopen->address : u"-"_s);
    }
    QCOMPARE(opened, (QStringList{u"http://127.0.0.1/C"_s, u"http://127.0.0.1/B"_s,
                                  u"http://127.0.0.1/A"_s, u"-"_s}));
    // Reopened entries stay; a new recording restarts the walk at the newest.
    QCOMPARE(list.ClosedPageCount(), 3);
    // The walk stood at the oldest entry. Recording D puts the position back to -1, so the next
    // reopen takes index 0, which is D.
    list.RecordClosedPage(page(u"D"_s));
    QCOMPARE(list.CurrentPosition(), -1);
    QCOMPARE(list.ReopenNext()->address, u"http://127.0.0.1/D"_s);
}

void tst_ClosedPageList::nothingRecorded_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    // The two rows leave out one field each: a page needs both an address and a title to be
    // recorded.
    QTest::newRow("never navigated") << u"New"_s << QString();
    QTest::newRow("no title") << QString() << u"http://127.0.0.1/"_s;
}

void tst_ClosedPageList::nothingRecorded()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    CClosedPageList list = makeList(99);
    QVERIFY(!list.RecordClosedPage({title, address, {}, {}}));
    QCOMPARE(list.ClosedPageCount(), 0);
    QVERIFY(!list.CanReopenNext());
}

void tst_ClosedPageList::limitZeroRecordsNothing()
{
    // A limit of 0 switches recording off, but it does not block undo for entries that come from a
    // file.
    CClosedPageList list = makeList(0);
    QVERIFY(!list.RecordClosedPage(page(u"A"_s)));
    QVERIFY(!list.CanReopenNext());
    QVERIFY(!list.ReopenNext());

    // A file of an earlier run still loads and makes undo available.
    QFile file(m_file);
    // Written past the list, straight to its path, and closed before loading so that the bytes are
    // really in the file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("v1.1\r\n1:0\r\nOld\thttp://127.0.0.1/old\r\n");
    file.close();
    list.LoadClosedPages();
    QVERIFY(list.CanReopenNext());
    QCOMPARE(list.ReopenNext()->address, u"http://127.0.0.1/old"_s);
}

void tst_ClosedPageList::refusedNodeItemRecordsNothing()
{
    CClosedPageList list = makeList(99);
    RecordingNode node;
    node.refuseInsert = true;
    list.SetNode(&node);
    // The list must not keep an entry that the node has no item for, or their indexes would no
    // longer match.
    QVERIFY(!list.RecordClosedPage(page(u"A"_s)));
    QCOMPARE(list.ClosedPageCount(), 0);
}

void tst_ClosedPageList::reopenCarriesHistory()
{
    CClosedPageList list = makeList(99);
    RecordingNode node;
    list.SetNode(&node);
    // One back and two forward items, so that a mix-up of the two lists or of their order would
    // show.
    list.RecordClosedPage(page(u"P"_s, {{u"B1"_s, u"http://127.0.0.1/b1"_s}},
                               {{u"F1"_s, u"http://127.0.0.1/f1"_s},
                                {u"F2"_s, u"http://127.0.0.1/f2"_s}}));
    const std::optional<ClosedPageReopen> reopen = list.ReopenClosedPage(0);
    QVERIFY(reopen);
    QCOMPARE(reopen->address, u"http://127.0.0.1/P"_s);
    // History items travel as "title, tab, address" strings, the same form as a line in the file.
    QCOMPARE(reopen->back, QStringList{u"B1\thttp://127.0.0.1/b1"_s});
    QCOMPARE(reopen->forward, (QStringList{u"F1\thttp://127.0.0.1/f1"_s, u"F2\thttp://127.0.0.1/f2"_s}));
    // Reopening by index selects the matching node item and moves the current position there too.
    QCOMPARE(node.selected, 0);
    QCOMPARE(list.ClosedPageText(0), std::optional<QString>(u"P\thttp://127.0.0.1/P"_s));
    // With one entry, 0 is the only valid index. The failed calls with 1 and -1 return nothing and
    // leave the position at 0, as checked below.
    QVERIFY(!list.ClosedPageText(1));
    QVERIFY(!list.ReopenClosedPage(1));
    QVERIFY(!list.ReopenClosedPage(-1));
    QCOMPARE(list.CurrentPosition(), 0);
}

void tst_ClosedPageList::setLimitTrimsAndStores()
{
    CClosedPageList list = makeList(99);
    RecordingNode node;
    list.SetNode(&node);
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        list.RecordClosedPage(page(name));
    // The list holds D, C, B, A; lowering the limit to 2 drops B and A at once, without waiting
    // for the next recording.
    list.SetClosedPageLimit(2);
    QCOMPARE(titlesOf(list), (QStringList{u"D"_s, u"C"_s}));
    QCOMPARE(node.titles, (QStringList{u"D"_s, u"C"_s}));
    QCOMPARE(m_system->GetClosedPageLimit(), 2);
    QCOMPARE(m_system->GetHistoryCount(OptionHistoryBar), 2); // category 5 names the same value
    // Without this the read below could be answered from the cache and would not prove that the
    // value reached the settings file. The default of -1 would reveal a missing key.
    PrivateProfile::clearCache();
    QCOMPARE(PrivateProfile::readInt(m_profile->settingsFile(), u"HistoryBar"_s, u"Count"_s, -1), 2);
    // Values above the maximum are cut down to it, not refused.
    list.SetClosedPageLimit(1000);
    QCOMPARE(list.Limit(), CClosedPageList::MaxLimit);
}

void tst_ClosedPageList::fileMenuItems()
{
    CClosedPageList list = makeList(99);
    QVERIFY(list.BuildFileMenuItems().isEmpty());
    for (const QString &name : {u"A"_s, u"B&C"_s, u"D"_s})
        list.RecordClosedPage(page(name));
    // Two steps from -1 lead to index 1. The order is D, B&C, A, so B&C is the item that must
    // carry the check mark.
    list.ReopenNext();
    list.ReopenNext();
    const QList<ClosedPageMenuItem> items = list.BuildFileMenuItems();
    QCOMPARE(items.size(), 3);
    // The text comes with its single ampersand; it is not doubled for menu use at this point.
    QCOMPARE(items.at(1).text, u"B&C"_s);
    for (int i = 0; i < items.size(); ++i) {
        // Command ids count up from 42801 by list index, and IndexForMenuCommand() reverses that.
        QCOMPARE(items.at(i).commandId, 42801 + i);
        QCOMPARE(items.at(i).checked, i == 1);
        QCOMPARE(CClosedPageList::IndexForMenuCommand(items.at(i).commandId), std::optional<int>(i));
    }
    // The range has 255 ids: 42801 gives index 0 and 43055 gives 254. The ids just outside it,
    // 42800 and 43056, give no index.
    QVERIFY(!CClosedPageList::IndexForMenuCommand(42800));
    QCOMPARE(CClosedPageList::IndexForMenuCommand(43055), std::optional<int>(254));
    QVERIFY(!CClosedPageList::IndexForMenuCommand(43056));
}

void tst_ClosedPageList::fileFormat()
{
    // Two back entries and no forward entry: header 3:2.
    ClosedPageEntry entry{{u"B1\thttp://127.0.0.1/1"_s, u"B2\thttp://127.0.0.1/2"_s},
                          u"ページ\thttp://127.0.0.1/p"_s,
                          {}};
    // A header is "lines in the entry:back lines". Here 2:0 means two lines with no back entry, so
    // the first is the page and the remaining one is a forward entry.
    ClosedPageEntry second{{}, u"Q\thttp://127.0.0.1/q"_s, {u"F\thttp://127.0.0.1/f"_s}};
    // The text is UTF-8 with CRLF line ends and starts with the signature line; there is no byte
    // order mark.
    const QByteArray expected = "v1.1\r\n3:2\r\nB1\thttp://127.0.0.1/1\r\nB2\thttp://127.0.0.1/2\r\n"
                                "\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8\thttp://127.0.0.1/p\r\n"
                                "2:0\r\nQ\thttp://127.0.0.1/q\r\nF\thttp://127.0.0.1/f\r\n";
    QCOMPARE(PageUndoFile::Serialize({entry, second}), expected);
    QCOMPARE(PageUndoFile::Parse(expected), (QList<ClosedPageEntry>{entry, second}));
}

void tst_ClosedPageList::roundTripThroughSave()
{
    CClosedPageList list = makeList(99);
    list.RecordClosedPage(page(u"A"_s, {{u"a0"_s, u"http://127.0.0.1/a0"_s}}));
    list.RecordClosedPage(page(u"日本語"_s, {}, {{u"f"_s, u"http://127.0.0.1/f"_s}}));
    // No windows are open, so the file holds just the two recorded pages.
    QVERIFY(list.SaveClosedPages({}));
    // The page recorded last comes first in the file. It has one forward entry and no back entry,
    // hence 2:0; the other page would give 2:1.
    QVERIFY(m_profile->readProfileFile(u"PageUndo.ini"_s).startsWith("v1.1\r\n2:0\r\n"));

    CClosedPageList loaded = makeList(99);
    RecordingNode node;
    loaded.SetNode(&node);
    loaded.LoadClosedPages();
    QCOMPARE(loaded.Entries(), list.Entries());
    QCOMPARE(node.titles, (QStringList{u"日本語"_s, u"A"_s}));
}

void tst_ClosedPageList::lineBreaksInTitlesKeepTheFileSound()
{
    // A raw line break would split one line into two and throw off the header's count, and a tab
    // would move the border between title and address.
    CClosedPageList list = makeList(99);
    list.RecordClosedPage({u"two\nlines\tand tab"_s, u"http://127.0.0.1/x"_s,
                           {{u"b\r\n"_s, u"http://127.0.0.1/b"_s}}, {}});
    list.RecordClosedPage(page(u"after"_s));
    QVERIFY(list.SaveClosedPages({}));
    CClosedPageList loaded = makeList(99);
    loaded.LoadClosedPages();
    // The lists match only if titles are cleaned while recording. Cleaning on write alone would
    // leave the recorded list different from the loaded one.
    QCOMPARE(loaded.Entries(), list.Entries());
    QCOMPARE(ClosedPageTitle(loaded.Entries().at(1).page), u"two lines and tab"_s);
    QCOMPARE(ClosedPageAddress(loaded.Entries().at(1).page), u"http://127.0.0.1/x"_s);
}

void tst_ClosedPageList::parseDamaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("pages");

    const QString a = u"A\thttp://127.0.0.1/a"_s;
    const QString b = u"B\thttp://127.0.0.1/b"_s;
    // A bad signature or a bad first header rejects the whole file. Damage further on costs at
    // most the entry it sits in, and earlier entries stay.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("signature only") << QByteArray("v1.1\r\n") << QStringList();
    QTest::newRow("wrong signature") << QByteArray("v1.0\r\n1:0\r\nA\thttp://127.0.0.1/a\r\n")
                                     << QStringList();
    QTest::newRow("first header too long")
        << QByteArray("v1.1\r\n00000001:0\r\nA\thttp://127.0.0.1/a\r\n") << QStringList();
    QTest::newRow("first header not numeric")
        << QByteArray("v1.1\r\n1;0\r\nA\thttp://127.0.0.1/a\r\n") << QStringList();
    // Contrast this with the negative header further down, which is merely passed over because a
    // sound entry came before it.
    QTest::newRow("first header negative")
        << QByteArray("v1.1\r\n-1:0\r\nA\thttp://127.0.0.1/a\r\n") << QStringList();
    QTest::newRow("LF line ends") << QByteArray("v1.1\n1:0\nA\thttp://127.0.0.1/a\n") << QStringList{a};
    QTest::newRow("no final line end") << QByteArray("v1.1\r\n1:0\r\nA\thttp://127.0.0.1/a")
                                       << QStringList{a};
    // A missing back count means 0, so A is the page and F a forward entry. The page was reached
    // before the data ran out, so the entry stays.
    QTest::newRow("huge first count, truncated")
        << QByteArray("v1.1\r\n9999999\r\nA\thttp://127.0.0.1/a\r\nF\thttp://127.0.0.1/f\r\n")
        << QStringList{a};
    // The count does not fit even a 64-bit integer; the entry is dropped and the one before it is
    // kept.
    QTest::newRow("huge later count")
        << QByteArray("v1.1\r\n1:0\r\nA\thttp://127.0.0.1/a\r\n99999999999999999999:5\r\nX\r\n")
        << QStringList{a};
    // The header promises two back lines and a page, but the file ends after one back line, so
    // there is no page to keep.
    QTest::newRow("truncated before its page")
        << QByteArray("v1.1\r\n1:0\r\nA\thttp://127.0.0.1/a\r\n3:2\r\nb1\thttp://127.0.0.1/1\r\n")
        << QStringList{a};
    // With 7 back lines out of 2, both lines are used up and no page is left. Reading goes on at
    // the next header, so B is found.
    QTest::newRow("back count beyond total")
        << QByteArray("v1.1\r\n2:7\r\nx\ty\r\nz\tw\r\n1:0\r\nB\thttp://127.0.0.1/b\r\n")
        << QStringList{b};
    QTest::newRow("negative later header")
        << QByteArray("v1.1\r\n1:0\r\nA\thttp://127.0.0.1/a\r\n-4:-2\r\n1:0\r\nB\thttp://127.0.0.1/b\r\n")
        << QStringList{a, b};
    // A negative back count acts as 0: B is the page and F its forward entry.
    QTest::newRow("negative back count")
        << QByteArray("v1.1\r\n1:0\r\nA\thttp://127.0.0.1/a\r\n2:-3\r\nB\thttp://127.0.0.1/b\r\nF\tf\r\n")
        << QStringList{a, b};
    // The parser keeps an entry with an empty page line; weeding out such entries is left to
    // LoadClosedPages().
    QTest::newRow("missing page lines")
        << QByteArray("v1.1\r\n1:0\r\n\r\n1:0\r\nB\thttp://127.0.0.1/b\r\n") << QStringList{QString(), b};
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBFv1.1\r\n1:0\r\nA\thttp://127.0.0.1/a\r\n")
                               << QStringList{a};
    // "ページ" in Shift_JIS, as a Windows installation wrote it.
    QTest::newRow("CP932") << QByteArray("v1.1\r\n1:0\r\n\x83\x79\x81\x5B\x83\x57\thttp://127.0.0.1/j\r\n")
                           << QStringList{u"ページ\thttp://127.0.0.1/j"_s};
}

void tst_ClosedPageList::parseDamaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, pages);
    const QList<ClosedPageEntry> entries = PageUndoFile::Parse(bytes);
    QCOMPARE(pagesOf(entries), pages);
}

void tst_ClosedPageList::parseMutatedFiles()
{
    // Random damage to a sound file: never a crash (the sanitizer build
    // watches), never more entries than the file has lines.
    const QByteArray sound = PageUndoFile::Serialize(
        {{{u"b\tB"_s}, u"P\thttp://127.0.0.1/p"_s, {u"f\tF"_s}}, {{}, u"Q\tq"_s, {}}});
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    QRandomGenerator random(20240601);
    for (int round = 0; round < 3000; ++round) {
        // Each round starts from the sound bytes again, so damage does not pile up from round to
        // round.
        QByteArray bytes = sound;
        // The upper bound is exclusive: one to five edits.
        const int edits = random.bounded(1, 6);
        for (int e = 0; e < edits; ++e) {
            // May equal the size, which allows inserting at the very end and keeps the bound above
            // 0 once the bytes have been cut to nothing.
            const int at = random.bounded(int(bytes.size()) + 1);
            switch (random.bounded(4)) {
            case 0:
                bytes.truncate(at);
                break;
            case 1:
                bytes.insert(at, char(random.bounded(256)));
                break;
            case 2:
                // A position at the end has no byte to overwrite.
                if (at < bytes.size())
                    bytes[at] = char(random.bounded(256));
                break;
            default:
                // Whole numbers, some negative, are likelier than single bytes to turn a header
                // into one with absurd counts.
                bytes.insert(at, QByteArray::number(random.bounded(-99999, 99999)));
                break;
            }
        }
        const QList<ClosedPageEntry> entries = PageUndoFile::Parse(bytes);
        // The extra 1 allows for a last line without a line end.
        QVERIFY(entries.size() <= bytes.count('\n') + 1);
    }
    // The explicit length is needed because the data contains a zero byte, at which the
    // constructor would otherwise stop. Bytes that are not valid UTF-8 still yield an entry.
    QVERIFY(PageUndoFile::Parse(QByteArray("v1.1\r\n1:0\r\n\xFF\xFE\x00\x01\r\n", 17)).size() == 1);
}

void tst_ClosedPageList::loadDropsEntriesWithoutTitleOrAddress()
{
    // In order: a page without a tab, one with an empty title, one with an empty address, and a
    // complete one with a back line. Only the last may reach the list and the node.
    QVERIFY(m_profile->writeProfileFile(u"PageUndo.ini"_s,
                                        "v1.1\r\n1:0\r\nno tab\r\n1:0\r\n\thttp://127.0.0.1/t\r\n"
                                        "1:0\r\nNoAddress\t\r\n2:1\r\nb\tback\r\nKept\thttp://127.0.0.1/k\r\n"));
    CClosedPageList list = makeList(99);
    RecordingNode node;
    list.SetNode(&node);
    list.LoadClosedPages();
    QCOMPARE(titlesOf(list), QStringList{u"Kept"_s});
    QCOMPARE(node.titles, QStringList{u"Kept"_s});
    QCOMPARE(list.Entries().at(0).back, QStringList{u"b\tback"_s});
}

void tst_ClosedPageList::loadIgnoresLimit()
{
    QVERIFY(m_profile->writeProfileFile(u"PageUndo.ini"_s,
                                        "v1.1\r\n1:0\r\nA\ta\r\n1:0\r\nB\tb\r\n1:0\r\nC\tc\r\n"));
    // The limit is 1, yet all three entries are loaded, in file order.
    CClosedPageList list = makeList(1);
    list.LoadClosedPages();
    QCOMPARE(titlesOf(list), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    // The next recording brings the list down to the limit.
    list.RecordClosedPage(page(u"D"_s));
    QCOMPARE(titlesOf(list), QStringList{u"D"_s});
}

void tst_ClosedPageList::saveRecordsOpenWindowsActiveLast()
{
    CClosedPageList list = makeList(99);
    list.RecordClosedPage(page(u"Closed"_s));
    // Open pages are recorded in the order given, so the active window goes last to end up in
    // front. The page without an address is skipped, and the save still succeeds.
    QVERIFY(list.SaveClosedPages({page(u"First"_s), {u"Blank"_s, QString(), {}, {}}, page(u"Active"_s)}));
    CClosedPageList loaded = makeList(99);
    loaded.LoadClosedPages();
    QCOMPARE(titlesOf(loaded), (QStringList{u"Active"_s, u"First"_s, u"Closed"_s}));
}

void tst_ClosedPageList::saveDeletes_data()
{
    QTest::addColumn<bool>("deleteOption");
    QTest::addColumn<bool>("hasPages");
    QTest::addColumn<bool>("fileExpected");
    // A file is left behind only when there are pages and the option bit is clear; the bit wins
    // over existing pages.
    QTest::newRow("option bit 0x4") << true << true << false;
    QTest::newRow("empty list") << false << false << false;
    QTest::newRow("pages kept") << false << true << true;
}

void tst_ClosedPageList::saveDeletes()
{
    QFETCH(bool, deleteOption);
    QFETCH(bool, hasPages);
    QFETCH(bool, fileExpected);
    // An older file is put in place first, so its absence afterwards proves a deletion and not
    // just that nothing was written.
    QVERIFY(m_profile->writeProfileFile(u"PageUndo.ini"_s, "v1.1\r\n1:0\r\nOld\told\r\n"));
    // Changes this one bit and keeps the other main options as they were loaded.
    m_system->SetOption(OptionMain, deleteOption ? (m_system->GetOption(OptionMain) | 0x4)
                                                 : (m_system->GetOption(OptionMain) & ~0x4u));
    // The file is not loaded, so the old entry is unknown to the list and the save replaces it:
    // just A remains.
    CClosedPageList list = makeList(99);
    QVERIFY(list.SaveClosedPages(hasPages ? QList<ClosedPageRecord>{page(u"A"_s)} : QList<ClosedPageRecord>{}));
    QCOMPARE(QFile::exists(m_file), fileExpected);
    if (fileExpected)
        QCOMPARE(m_profile->readProfileFile(u"PageUndo.ini"_s), QByteArray("v1.1\r\n1:0\r\nA\thttp://127.0.0.1/A\r\n"));
}

void tst_ClosedPageList::changesAreWrittenSoon_data()
{
    QTest::addColumn<QString>("change"); // "record" or "trim"
    QTest::addColumn<bool>("deleteOption");
    QTest::addColumn<QByteArray>("expected"); // null: no file
    QTest::newRow("a closed page")
        << u"record"_s << false
        << QByteArray("v1.1\r\n1:0\r\nNew\thttp://127.0.0.1/New\r\n1:0\r\nOld\told\r\n");
    QTest::newRow("a lower limit") << u"trim"_s << false << QByteArray("v1.1\r\n1:0\r\nOld\told\r\n");
    QTest::newRow("delete at exit: nothing kept meanwhile") << u"record"_s << true << QByteArray();
}

// A crash or a kill must not lose the pages closed in the session: each
// change reaches the file shortly after, by the rule of the save at exit,
// without that save.
void tst_ClosedPageList::changesAreWrittenSoon()
{
    QFETCH(QString, change);
    QFETCH(bool, deleteOption);
    QFETCH(QByteArray, expected);
    const QByteArray before = "v1.1\r\n1:0\r\nOld\told\r\n1:0\r\nOlder\tolder\r\n";
    QVERIFY(m_profile->writeProfileFile(u"PageUndo.ini"_s, before));
    m_system->SetOption(OptionMain, deleteOption ? (m_system->GetOption(OptionMain) | 0x4)
                                                 : (m_system->GetOption(OptionMain) & ~0x4u));
    CClosedPageList list = makeList(99);
    list.LoadClosedPages();
    QVERIFY(!list.IsSavePending()); // loading changes nothing
    if (change == u"record") {
        QVERIFY(list.RecordClosedPage(page(u"New"_s)));
        // Recording made it New, Old, Older; the limit of 2 drops Older. Both changes fall before
        // the event loop runs again, so the file is checked for their joint result.
        list.SetClosedPageLimit(2);
    } else {
        list.SetClosedPageLimit(1);
    }
    // The change is only marked for saving at this point; the writing comes later.
    QVERIFY(list.IsSavePending());
    // Keeps the event loop running while it waits, which gives the delayed save its chance, and
    // fails if the save is still pending at the timeout.
    QTRY_VERIFY(!list.IsSavePending());
    // Tests for null, not for empty: a null array stands for "no file", and the old file must then
    // be gone as well.
    QCOMPARE(QFile::exists(m_file), !expected.isNull());
    if (!expected.isNull())
        QCOMPARE(m_profile->readProfileFile(u"PageUndo.ini"_s), expected);
}

// Creates a core application without a GUI: no display is needed, but there is an event loop for
// the delayed save. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(tst_ClosedPageList)
#include "tst_closedpagelist.moc"
