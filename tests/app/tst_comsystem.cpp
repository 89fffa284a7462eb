/*
 * Checks how CComSystem loads settings from an INI file, corrects bad values and writes changes
 * back. A test builds the object on a path in a temporary folder, calls Load(), then reads or
 * changes a value and compares the getter's result or the exact bytes of the file. init() deletes
 * the profile folder and empties the PrivateProfile cache first, so a run begins without a file
 * unless the test writes one. Data rows carry a Field, which fieldValue() turns into a getter
 * call, or a Change, which wraps the setter call. initInstanceUsesProfile() instead goes through
 * the global g_pComSystem and a TestProfile.
 */
#include "comsystem.h"
#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The value a test reads back from a loaded CComSystem.
enum class Field {
    State,
    DLCtrl,
    AutoRefresh,
    Zoom,
    TabWidth,
    ChildStyle,
    HistoryBarState,
    OptionMain,
    OptionWindow,
    OptionAddressBar,
    OptionSearchBar,
    OptionFavorites,
    OptionHistoryBar,
    OptionTool,
    OptionTabBar,
    OptionSecurity,
    WindowMax,
    BrowseManagerTimer,
    FaviconDays,
    BrowseManagerCount,
    AddressCount,
    SearchCount,
    ClosedCount,
    OptionIndex,
};

// Maps a Field to its getter so that one test body can serve a whole table. The result is 64 bits
// wide so that a full 32-bit word such as 0xFFFFFFFF stays positive and compares equal to the
// expected number.
qint64 fieldValue(const CComSystem &system, Field field)
{
    switch (field) {
    case Field::State: return system.GetState();
    case Field::DLCtrl: return system.GetDLCtrl();
    case Field::AutoRefresh: return system.GetAutoRefreshTimer();
    case Field::Zoom: return system.GetZoom();
    case Field::TabWidth: return system.GetTabWidth();
    case Field::ChildStyle: return system.GetChildStyle();
    // The state is read here through a yes/no question per bit, so the word is put together from
    // 32 single-bit queries. Asking beyond bit 7 matters: the row that stores 511 expects 0xFF,
    // which shows that bit 8 was dropped on loading.
    case Field::HistoryBarState: {
        qint64 bits = 0;
        for (int bit = 0; bit < 32; ++bit)
            bits |= system.IsHistoryBarState(1u << bit) ? qint64(1) << bit : 0;
        return bits;
    }
    // Field is a scoped enum, so Field::OptionMain and the category constant OptionMain can stand
    // side by side without a clash.
    case Field::OptionMain: return system.GetOption(OptionMain);
    case Field::OptionWindow: return system.GetOption(OptionWindow);
    case Field::OptionAddressBar: return system.GetOption(OptionAddressBar);
    case Field::OptionSearchBar: return system.GetOption(OptionSearchBar);
    case Field::OptionFavorites: return system.GetOption(OptionFavorites);
    case Field::OptionHistoryBar: return system.GetOption(OptionHistoryBar);
    case Field::OptionTool: return system.GetOption(OptionTool);
    case Field::OptionTabBar: return system.GetOption(OptionTabBar);
    case Field::OptionSecurity: return system.GetOption(OptionSecurity);
    case Field::WindowMax: return system.GetWindowMax();
    case Field::BrowseManagerTimer: return system.GetBrowseManagerTimer();
    case Field::FaviconDays: return system.GetFaviconDays();
    case Field::BrowseManagerCount: return system.GetBrowseManagerCount();
    // The two bar counts share one getter and are told apart by category, while the closed-page
    // count below is read through its own getter. historyCounts() checks that both ways give the
    // same number for that one.
    case Field::AddressCount: return system.GetHistoryCount(OptionAddressBar);
    case Field::SearchCount: return system.GetHistoryCount(OptionSearchBar);
    case Field::ClosedCount: return system.GetClosedPageLimit();
    case Field::OptionIndex: return system.GetOptionIndex();
    }
    // Reached only if a Field has no case above. No row expects -1, so a forgotten case fails its
    // test instead of passing by chance.
    return -1;
}

} // namespace

// Makes Field known to Qt's meta-type system, through which QTest stores the cells of a data
// column. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Field)

class tst_ComSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this by its name before each test function, and again before each data row, so
    // rows do not see each other's files.
    void init();

    // QTest pairs a slot with the one of the same name plus "_data" and runs it once per row.
    // Renaming one of the two without the other breaks the pair.
    void defaultsWithoutFile_data();
    void defaultsWithoutFile();
    void loadChecksWidthAndRange_data();
    void loadChecksWidthAndRange();
    void firstWriteCreatesProfileFolder();

    void unchangedValueWritesNothing_data();
    void unchangedValueWritesNothing();
    void valueIsWrittenInItsFormat_data();
    void valueIsWrittenInItsFormat();
    void setStateWritesOnlyWhenAsked();
    void blankPageChoiceIsNeverStored();

    void dlCtrlKeepsActiveXBan();
    void optionCategories();
    void getOptionMode_data();
    void getOptionMode();
    void setOptionMode_data();
    void setOptionMode();
    void historyCounts();
    void childSize();
    void extractFilterIsReadFromTheFile();

    void initInstanceUsesProfile();

private:
    // The file sits one level below the temporary folder, so that tests can also tell whether the
    // "profile" folder itself was created.
    QString settingsFile() const { return m_dir.path() + u"/profile/Brambleway.ini"_s; }
    void writeSettings(const QByteArray &bytes);
    QByteArray readSettings() const;

    // Shared by all tests of the run and deleted with the test object. The path therefore stays
    // the same from row to row, which is why init() has to clean up.
    QTemporaryDir m_dir;
};

void tst_ComSystem::init()
{
    // Without a valid temporary folder the paths below would point somewhere else, so this check
    // must come before the recursive delete.
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path() + u"/profile"_s).removeRecursively();
    // The path is the same for every row, so content cached from the row before could otherwise be
    // taken for the content of the new file.
    PrivateProfile::clearCache();
}

// Replaces the whole file and creates its folder when needed. A failed check in here marks the
// test as failed but returns only from this helper, so the caller still runs on.
void tst_ComSystem::writeSettings(const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(m_dir.path() + u"/profile"_s));
    QFile out(settingsFile());
    // Opened without the Text flag, so line ends reach the disk exactly as given. That matters
    // because tests compare bytes, including "\r\n". The file is closed when the QFile goes out of
    // scope.
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(bytes), bytes.size());
}

// Gives an empty array for a missing file as well as for an empty one. Tests that must tell these
// apart ask QFileInfo::exists() instead.
QByteArray tst_ComSystem::readSettings() const
{
    QFile in(settingsFile());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void tst_ComSystem::defaultsWithoutFile_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<qint64>("expected");
    // 0x461 is 1121 in decimal. The write tests start from this word, so a changed default here
    // also changes the numbers they expect in the file.
    QTest::newRow("MainFrame/State") << Field::State << qint64(0x461);
    // 0x470 already contains the 0x400 bit that SetDLCtrl() adds to every word it is given.
    QTest::newRow("MainFrame/DLCtrl") << Field::DLCtrl << qint64(0x470);
    QTest::newRow("AutoRefreshTimer") << Field::AutoRefresh << qint64(60);
    QTest::newRow("ZoomSize") << Field::Zoom << qint64(100);
    QTest::newRow("TabBar/Width") << Field::TabWidth << qint64(150);
    QTest::newRow("WebFrame/Style") << Field::ChildStyle << qint64(2);
    QTest::newRow("HistoryBar/State") << Field::HistoryBarState << qint64(0);
    QTest::newRow("Option/Main") << Field::OptionMain << qint64(0x10200);
    QTest::newRow("Option/Window") << Field::OptionWindow << qint64(0xA0);
    QTest::newRow("Option/AddressBar") << Field::OptionAddressBar << qint64(12);
    QTest::newRow("Option/SearchBar") << Field::OptionSearchBar << qint64(12);
    QTest::newRow("Option/Favorites") << Field::OptionFavorites << qint64(0);
    // Category 5 has no option word of its own, so its row is not named after a key, and its value
    // is 0.
    QTest::newRow("category 5") << Field::OptionHistoryBar << qint64(0);
    QTest::newRow("Option/Tool") << Field::OptionTool << qint64(8);
    QTest::newRow("Option/TabBar") << Field::OptionTabBar << qint64(0);
    QTest::newRow("Option/Security") << Field::OptionSecurity << qint64(7);
    QTest::newRow("Option/WindowMax") << Field::WindowMax << qint64(30);
    QTest::newRow("BrowseManager/Timer") << Field::BrowseManagerTimer << qint64(10);
    QTest::newRow("Favicon/Days") << Field::FaviconDays << qint64(30);
    QTest::newRow("BrowseManager/Count") << Field::BrowseManagerCount << qint64(1);
    QTest::newRow("AddressBar/Count") << Field::AddressCount << qint64(20);
    QTest::newRow("SearchBar/Count") << Field::SearchCount << qint64(20);
    QTest::newRow("HistoryBar/Count") << Field::ClosedCount << qint64(99);
    QTest::newRow("Option/Index") << Field::OptionIndex << qint64(0);
}

void tst_ComSystem::defaultsWithoutFile()
{
    QFETCH(Field, field);
    QFETCH(qint64, expected);
    CComSystem system(settingsFile());
    system.Load();
    QCOMPARE(fieldValue(system, field), expected);
    int width = -1;
    int height = -1;
    // With no stored size the getter reports false, so a caller has to test the result before it
    // uses width and height.
    QVERIFY(!system.GetChildSize(width, height));
    QCOMPARE(system.GetExtractFilter(), u"mailto:* *.exe *.cmd *.bat"_s);
    // Loading and reading must leave no trace on the disk: not even the folder may appear before a
    // setting changes.
    QVERIFY(!QFileInfo::exists(m_dir.path() + u"/profile"_s));
}

// Each row stores one raw value and names what the getter must give. Values on both sides of a
// limit show whether the limit itself is allowed, and a rejected value gives the default, not the
// nearest limit, except for the options page.
void tst_ComSystem::loadChecksWidthAndRange_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<Field>("field");
    QTest::addColumn<qint64>("expected");

    // The allowed range is 1 to 9999: 0 and 10000 both give the default 30, while the two ends are
    // kept as they are.
    QTest::newRow("WindowMax 0") << QByteArray("[Option]\nWindowMax=0") << Field::WindowMax << qint64(30);
    QTest::newRow("WindowMax 10000") << QByteArray("[Option]\nWindowMax=10000") << Field::WindowMax << qint64(30);
    QTest::newRow("WindowMax 9999") << QByteArray("[Option]\nWindowMax=9999") << Field::WindowMax << qint64(9999);
    QTest::newRow("WindowMax 1") << QByteArray("[Option]\nWindowMax=1") << Field::WindowMax << qint64(1);
    QTest::newRow("zoom 5") << QByteArray("[ZoomSize]\nState=5") << Field::Zoom << qint64(100);
    QTest::newRow("zoom 10") << QByteArray("[ZoomSize]\nState=10") << Field::Zoom << qint64(10);
    QTest::newRow("zoom 1001") << QByteArray("[ZoomSize]\nState=1001") << Field::Zoom << qint64(100);
    QTest::newRow("zoom read as 16 bits") << QByteArray("[ZoomSize]\nState=65636") << Field::Zoom << qint64(100);
    QTest::newRow("zoom 16-bit negative") << QByteArray("[ZoomSize]\nState=65535") << Field::Zoom << qint64(100);
    // The interval is accepted up to 3600, and 9 is too small; either kind of bad value becomes
    // 60.
    QTest::newRow("reload 9") << QByteArray("[AutoRefreshTimer]\nState=9") << Field::AutoRefresh << qint64(60);
    QTest::newRow("reload 3600") << QByteArray("[AutoRefreshTimer]\nState=3600") << Field::AutoRefresh << qint64(3600);
    QTest::newRow("reload 3601") << QByteArray("[AutoRefreshTimer]\nState=3601") << Field::AutoRefresh << qint64(60);
    QTest::newRow("tab width 49") << QByteArray("[TabBar]\nWidth=49") << Field::TabWidth << qint64(150);
    QTest::newRow("tab width 500") << QByteArray("[TabBar]\nWidth=500") << Field::TabWidth << qint64(500);
    QTest::newRow("browse timer 601") << QByteArray("[BrowseManager]\nTimer=601") << Field::BrowseManagerTimer << qint64(10);
    QTest::newRow("browse timer 600") << QByteArray("[BrowseManager]\nTimer=600") << Field::BrowseManagerTimer << qint64(600);
    // The day count is read as a signed 8-bit number. 200 becomes 200 - 256 = -56, which is out of
    // range and gives 30, while 257 keeps only its low byte and becomes a valid 1.
    QTest::newRow("favicon days 200 is negative") << QByteArray("[Favicon]\nDays=200") << Field::FaviconDays << qint64(30);
    QTest::newRow("favicon days 100") << QByteArray("[Favicon]\nDays=100") << Field::FaviconDays << qint64(100);
    QTest::newRow("favicon days 0") << QByteArray("[Favicon]\nDays=0") << Field::FaviconDays << qint64(30);
    QTest::newRow("favicon days 257 is 1") << QByteArray("[Favicon]\nDays=257") << Field::FaviconDays << qint64(1);
    QTest::newRow("browse count 12") << QByteArray("[BrowseManager]\nCount=12") << Field::BrowseManagerCount << qint64(1);
    QTest::newRow("browse count 9") << QByteArray("[BrowseManager]\nCount=9") << Field::BrowseManagerCount << qint64(9);
    // History counts are cut to an unsigned byte and not checked further: 300 - 256 = 44, and -1
    // becomes 255.
    QTest::newRow("address count 300") << QByteArray("[AddressBar]\nCount=300") << Field::AddressCount << qint64(44);
    QTest::newRow("search count 255") << QByteArray("[SearchBar]\nCount=255") << Field::SearchCount << qint64(255);
    QTest::newRow("closed count -1") << QByteArray("[HistoryBar]\nCount=-1") << Field::ClosedCount << qint64(255);
    QTest::newRow("history bar state low bits")
        << QByteArray("[HistoryBar]\nState=511") << Field::HistoryBarState << qint64(0xFF);
    // Loading adds the 0x400 bit: 112 is 0x70, and 0x70 | 0x400 is 0x470, which is 1136.
    QTest::newRow("DLCtrl 112") << QByteArray("[MainFrame]\nDLCtrl=112") << Field::DLCtrl << qint64(1136);
    // Bit words have no range check. All 32 bits must come through, so the number has to be read
    // as unsigned.
    QTest::newRow("state unchecked") << QByteArray("[MainFrame]\nState=4294967295") << Field::State
                                     << qint64(0xFFFFFFFF);
    QTest::newRow("option word unchecked")
        << QByteArray("[Option]\nSecurity=4294967295") << Field::OptionSecurity << qint64(0xFFFFFFFF);
    // Text that is no number ends at the default here, because 0 lies outside the range for
    // WindowMax or the parse falls back.
    QTest::newRow("not a number") << QByteArray("[Option]\nWindowMax=many") << Field::WindowMax << qint64(30);
    QTest::newRow("empty value is the default")
        << QByteArray("[Option]\nTool=") << Field::OptionTool << qint64(8);
    // Unlike the other numbers, the page index is moved to the nearest end of 0 to 18 instead of
    // going back to the default.
    QTest::newRow("options page 18") << QByteArray("[Option]\nIndex=18") << Field::OptionIndex << qint64(18);
    QTest::newRow("options page 19 is the last") << QByteArray("[Option]\nIndex=19") << Field::OptionIndex << qint64(18);
    QTest::newRow("options page -1 is the first") << QByteArray("[Option]\nIndex=-1") << Field::OptionIndex << qint64(0);
    // Section and key names are matched without regard to case, so files with other spellings stay
    // readable.
    QTest::newRow("section and key case") << QByteArray("[option]\nwindowmax=55") << Field::WindowMax << qint64(55);
}

void tst_ComSystem::loadChecksWidthAndRange()
{
    QFETCH(QByteArray, lines);
    QFETCH(Field, field);
    QFETCH(qint64, expected);
    // The rows leave out the final line end, which is added here for all of them.
    writeSettings(lines + "\n");
    const QByteArray before = readSettings();
    CComSystem system(settingsFile());
    system.Load();
    QCOMPARE(fieldValue(system, field), expected);
    QCOMPARE(readSettings(), before); // the bad value stays until the setting changes
}

// The first changed setting creates both the folder and the file. Only the changed key is written,
// not the defaults of the others, and lines end in "\r\n".
void tst_ComSystem::firstWriteCreatesProfileFolder()
{
    CComSystem system(settingsFile());
    system.Load();
    system.SetZoom(120);
    QCOMPARE(readSettings(), QByteArray("[ZoomSize]\r\nState=120\r\n"));
    // A second object starts from its own defaults, so getting 120 from it shows that the value
    // came back through the profile and not from the first object's memory.
    CComSystem again(settingsFile());
    again.Load();
    QCOMPARE(again.GetZoom(), 120);
}

using Change = std::function<void(CComSystem &)>;

// Each row calls a setter in a way that must not touch the file: with the current value, with a
// value that equals it after narrowing, with a category that stores nothing, or without the
// request to save.
void tst_ComSystem::unchangedValueWritesNothing_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("SetOption") << Change([](CComSystem &s) { s.SetOption(OptionMain, 0x10200); });
    // Category 5 has no word and 9 is out of range. Both calls are ignored, so the 5 is not stored
    // anywhere.
    QTest::newRow("SetOption category 5") << Change([](CComSystem &s) { s.SetOption(OptionHistoryBar, 5); });
    QTest::newRow("SetOption category 9") << Change([](CComSystem &s) { s.SetOption(9, 5); });
    // 0x70 gets the 0x400 bit before the comparison, and the result 0x470 equals the default.
    QTest::newRow("SetDLCtrl") << Change([](CComSystem &s) { s.SetDLCtrl(0x70); });
    QTest::newRow("SetZoom") << Change([](CComSystem &s) { s.SetZoom(100); });
    QTest::newRow("SetAutoRefreshTimer") << Change([](CComSystem &s) { s.SetAutoRefreshTimer(60); });
    QTest::newRow("SetTabWidth") << Change([](CComSystem &s) { s.SetTabWidth(150); });
    QTest::newRow("SetWindowMax") << Change([](CComSystem &s) { s.SetWindowMax(30); });
    QTest::newRow("SetBrowseManagerTimer") << Change([](CComSystem &s) { s.SetBrowseManagerTimer(10); });
    QTest::newRow("SetFaviconDays") << Change([](CComSystem &s) { s.SetFaviconDays(30); });
    QTest::newRow("SetBrowseManagerCount") << Change([](CComSystem &s) { s.SetBrowseManagerCount(1); });
    QTest::newRow("SetHistoryCount") << Change([](CComSystem &s) { s.SetHistoryCount(OptionAddressBar, 20); });
    // Comparison comes after the cut to 8 bits: 355 becomes 99, which is the default already in
    // place.
    QTest::newRow("SetHistoryCount low bits") << Change([](CComSystem &s) { s.SetHistoryCount(OptionHistoryBar, 256 + 99); });
    QTest::newRow("SetHistoryCount other category") << Change([](CComSystem &s) { s.SetHistoryCount(OptionMain, 7); });
    QTest::newRow("SetChildSize zero") << Change([](CComSystem &s) { s.SetChildSize(0, 0); });
    // Each side is cut to 16 bits, so 65536 turns into 0 and the call is the same as the one with
    // zeros.
    QTest::newRow("SetChildSize zero in 16 bits") << Change([](CComSystem &s) { s.SetChildSize(65536, 0); });
    QTest::newRow("SetOptionIndex") << Change([](CComSystem &s) { s.SetOptionIndex(0); });
    // This call does change the word in memory, as 0x4 is not part of 0x461. It writes nothing
    // because the last argument does not ask for saving.
    QTest::newRow("SetState without save") << Change([](CComSystem &s) { s.SetState(0x4, true, false); });
}

// Runs the same change twice, first without a file and then with one, since creating a file and
// rewriting one are separate ways to go wrong.
void tst_ComSystem::unchangedValueWritesNothing()
{
    QFETCH(Change, change);

    // No file: nothing may create one.
    {
        CComSystem system(settingsFile());
        system.Load();
        change(system);
        QVERIFY(!QFileInfo::exists(m_dir.path() + u"/profile"_s));
    }
    // A file: its bytes and modification time stay.
    writeSettings("[Other]\r\nKey=1\r\n");
    // An hour in the past, so that a rewrite with the same bytes would still show in the
    // modification time.
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-3600);
    {
        // The inner scope closes the file before the system under test opens it.
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // A new object is needed, as the one above has already taken the change and would see no
    // difference a second time.
    CComSystem system(settingsFile());
    system.Load();
    change(system);
    QCOMPARE(readSettings(), QByteArray("[Other]\r\nKey=1\r\n"));
    QCOMPARE(QFileInfo(settingsFile()).lastModified(), stamp);
}

// The expected bytes are the whole file, so a row also fails when a setter writes a key besides
// its own. Numbers are stored in decimal, while the calls use hexadecimal for bit words.
void tst_ComSystem::valueIsWrittenInItsFormat_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("option word %u") << Change([](CComSystem &s) { s.SetOption(OptionSecurity, 0xFFFFFFFF); })
                                    << QByteArray("[Option]\r\nSecurity=4294967295\r\n");
    QTest::newRow("option word of category 2")
        << Change([](CComSystem &s) { s.SetOption(OptionAddressBar, 0); }) << QByteArray("[Option]\r\nAddressBar=0\r\n");
    // 0x30 | 0x400 is 0x430, which is 1072.
    QTest::newRow("DLCtrl gets 0x400") << Change([](CComSystem &s) { s.SetDLCtrl(0x30); })
                                       << QByteArray("[MainFrame]\r\nDLCtrl=1072\r\n");
    QTest::newRow("reload interval %d") << Change([](CComSystem &s) { s.SetAutoRefreshTimer(-1); })
                                        << QByteArray("[AutoRefreshTimer]\r\nState=-1\r\n");
    QTest::newRow("tab width") << Change([](CComSystem &s) { s.SetTabWidth(200); })
                               << QByteArray("[TabBar]\r\nWidth=200\r\n");
    QTest::newRow("window maximum") << Change([](CComSystem &s) { s.SetWindowMax(5); })
                                    << QByteArray("[Option]\r\nWindowMax=5\r\n");
    QTest::newRow("browse manager timer") << Change([](CComSystem &s) { s.SetBrowseManagerTimer(3); })
                                          << QByteArray("[BrowseManager]\r\nTimer=3\r\n");
    QTest::newRow("favicon days") << Change([](CComSystem &s) { s.SetFaviconDays(7); })
                                  << QByteArray("[Favicon]\r\nDays=7\r\n");
    QTest::newRow("options page") << Change([](CComSystem &s) { s.SetOptionIndex(7); })
                                  << QByteArray("[Option]\r\nIndex=7\r\n");
    // The setter limits the index in the same way as loading does, so 40 is stored as 18.
    QTest::newRow("options page beyond the last")
        << Change([](CComSystem &s) { s.SetOptionIndex(40); }) << QByteArray("[Option]\r\nIndex=18\r\n");
    QTest::newRow("browse manager count") << Change([](CComSystem &s) { s.SetBrowseManagerCount(4); })
                                          << QByteArray("[BrowseManager]\r\nCount=4\r\n");
    QTest::newRow("history count low 8 bits") << Change([](CComSystem &s) { s.SetHistoryCount(OptionSearchBar, 300); })
                                              << QByteArray("[SearchBar]\r\nCount=44\r\n");
    QTest::newRow("closed-page count") << Change([](CComSystem &s) { s.SetHistoryCount(OptionHistoryBar, 10); })
                                       << QByteArray("[HistoryBar]\r\nCount=10\r\n");
    // The limit shares its key with the history count of OptionHistoryBar and is cut to 8 bits as
    // well: 268 - 256 = 12.
    QTest::newRow("closed-page limit") << Change([](CComSystem &s) { s.SetClosedPageLimit(256 + 12); })
                                       << QByteArray("[HistoryBar]\r\nCount=12\r\n");
    // Both sides share one 32-bit number, with the height in the upper 16 bits: 600 * 65536 + 800
    // = 39322400.
    QTest::newRow("child size %u") << Change([](CComSystem &s) { s.SetChildSize(800, 600); })
                                   << QByteArray("[WebFrame]\r\nWindow=39322400\r\n");
    // The default 0x461 without bit 0x1 is 0x460, which is 1120.
    QTest::newRow("state with save") << Change([](CComSystem &s) { s.SetState(0x1, false, true); })
                                     << QByteArray("[MainFrame]\r\nState=1120\r\n");
    // These write every time, even when the value ends as it began.
    QTest::newRow("ToggleState") << Change([](CComSystem &s) { s.ToggleState(0x4); s.ToggleState(0x4); })
                                 << QByteArray("[MainFrame]\r\nState=1121\r\n");
    // The first call gives 0x460 and the second brings back 0x470, which is 1136. The default is
    // now in the file, although it was absent before.
    QTest::newRow("ToggleDLCtrl") << Change([](CComSystem &s) { s.ToggleDLCtrl(0x10); s.ToggleDLCtrl(0x10); })
                                  << QByteArray("[MainFrame]\r\nDLCtrl=1136\r\n");
    QTest::newRow("SetChildStyle") << Change([](CComSystem &s) { s.SetChildStyle(2); })
                                   << QByteArray("[WebFrame]\r\nStyle=2\r\n");
    QTest::newRow("SetHistoryBarState") << Change([](CComSystem &s) { s.SetHistoryBarState(0x2, false); })
                                        << QByteArray("[HistoryBar]\r\nState=0\r\n");
    QTest::newRow("SetExtractFilter") << Change([](CComSystem &s) { s.SetExtractFilter(u"mailto:* *.exe *.cmd *.bat"_s); })
                                      << QByteArray("[ExtractTool]\r\nState=mailto:* *.exe *.cmd *.bat\r\n");
}

void tst_ComSystem::valueIsWrittenInItsFormat()
{
    QFETCH(Change, change);
    QFETCH(QByteArray, written);
    CComSystem system(settingsFile());
    system.Load();
    change(system);
    QCOMPARE(readSettings(), written);
}

// Follows one word through several calls: 0x461 gains 0x8 in memory only, giving 0x469. Clearing
// 0x400 with saving then writes 0x69, which is 105, so the earlier unsaved bit goes to the file
// too.
void tst_ComSystem::setStateWritesOnlyWhenAsked()
{
    CComSystem system(settingsFile());
    system.Load();
    system.SetState(0x8, true, false);
    QVERIFY(system.IsState(0x8));
    // IsState() is true when at least one bit of the mask is set: 0x8 is on and 0x2 is off, yet
    // the combined mask gives true.
    QVERIFY(system.IsState(0x8 | 0x2));
    QVERIFY(!system.IsState(0x2));
    QVERIFY(readSettings().isEmpty());
    system.SetState(0x400, false, true);
    QCOMPARE(readSettings(), QByteArray("[MainFrame]\r\nState=105\r\n"));
    // Toggling takes no save argument and writes at once: 0x69 without 0x20 is 0x49, which is 73.
    system.ToggleState(0x20);
    QCOMPARE(readSettings(), QByteArray("[MainFrame]\r\nState=73\r\n"));
}

// Bit 0x80 is held in memory and masked out of each written word. Starting from 0x461, memory
// holds 0x4E1 and then 0x4E0 after the toggle, while the file gets 0x460, which is 1120.
void tst_ComSystem::blankPageChoiceIsNeverStored()
{
    CComSystem system(settingsFile());
    system.Load();
    system.SetState(0x80, true, false);
    // Another command writes the word while the blank choice is on: the
    // choice stays in memory but not in the file.
    system.ToggleState(0x1);
    QVERIFY(system.IsState(0x80));
    QCOMPARE(readSettings(), QByteArray("[MainFrame]\r\nState=1120\r\n"));
    // Memory now holds 0x5E0. The file gets 0x560, which is 1376, so other bits are saved as usual
    // even while 0x80 is on.
    system.SetState(0x100, true, true);
    QCOMPARE(readSettings(), QByteArray("[MainFrame]\r\nState=1376\r\n"));
}

// The 0x400 bit must survive loading, setting and toggling. The setter returns the word that it
// really stored, which can differ from its argument.
void tst_ComSystem::dlCtrlKeepsActiveXBan()
{
    writeSettings("[MainFrame]\r\nDLCtrl=112\r\n");
    CComSystem system(settingsFile());
    system.Load();
    QCOMPARE(system.GetDLCtrl(), 1136u);
    QCOMPARE(system.SetDLCtrl(0x10), 0x410u);
    QCOMPARE(readSettings(), QByteArray("[MainFrame]\r\nDLCtrl=1040\r\n"));
    QCOMPARE(system.SetDLCtrl(0x70), 0x470u);
    QCOMPARE(readSettings(), QByteArray("[MainFrame]\r\nDLCtrl=1136\r\n"));
    // A plain toggle of 0x410 on 0x470 would leave 0x060. The bit 0x400 is put back, so the result
    // is 0x460, which is 1120.
    system.ToggleDLCtrl(0x400 | 0x10);
    QCOMPARE(system.GetDLCtrl(), 0x460u);
    QCOMPARE(readSettings(), QByteArray("[MainFrame]\r\nDLCtrl=1120\r\n"));
}

void tst_ComSystem::optionCategories()
{
    CComSystem system(settingsFile());
    system.Load();
    system.SetOption(OptionTabBar, 0x1);
    QVERIFY(system.IsOption(OptionTabBar, 0x1));
    // The word for favorites is 0 by default, so even a mask with all bits finds nothing.
    QVERIFY(!system.IsOption(OptionFavorites, 0xFFFFFFFF));
    QCOMPARE(system.GetOption(OptionHistoryBar), 0u);
    // Categories outside the valid range read as 0 instead of reaching beyond the stored words.
    QCOMPARE(system.GetOption(-1), 0u);
    QCOMPARE(system.GetOption(9), 0u);
    QVERIFY(!system.IsOption(9, 0xFFFFFFFF));

    CComSystem again(settingsFile());
    again.Load();
    QCOMPARE(again.GetOption(OptionTabBar), 1u);
}

// A mode is a two-bit number inside an option word, and the mask marks its lower bit. With word 12
// and mask 0x4, the word is shifted right by two places to 3, and its two low bits give 3.
void tst_ComSystem::getOptionMode_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<int>("expected");
    QTest::newRow("list choice on the default word") << int(OptionAddressBar) << 12u << 0x4u << 3;
    QTest::newRow("list choice on 0") << int(OptionAddressBar) << 0u << 0x4u << 0;
    QTest::newRow("Enter key on the default word") << int(OptionAddressBar) << 12u << 0x1u << 0;
    QTest::newRow("go button") << int(OptionAddressBar) << 0x20u << 0x10u << 2;
    QTest::newRow("favorites menu") << int(OptionFavorites) << 0x6u << 0x2u << 3;
    // 0x3F shifted right by three is 7, and only its two low bits count, so the neighbouring bits
    // do not leak into the 3.
    QTest::newRow("favorites bar next to other bits") << int(OptionFavorites) << 0x3Fu << 0x8u << 3;
    // Above bit 31 there is no second bit, so the highest possible mode for this mask is 1.
    QTest::newRow("top bit") << int(OptionSearchBar) << 0x80000000u << 0x80000000u << 1;
    // An empty mask names no position, so the answer is 0 whatever the word holds.
    QTest::newRow("empty mask") << int(OptionSearchBar) << 0xFFFFFFFFu << 0u << 0;
    QTest::newRow("no word of its own") << int(OptionHistoryBar) << 0xFFu << 0x1u << 0;
}

void tst_ComSystem::getOptionMode()
{
    QFETCH(int, category);
    QFETCH(quint32, word);
    QFETCH(quint32, mask);
    QFETCH(int, expected);
    CComSystem system(settingsFile());
    system.Load();
    // For OptionHistoryBar this call stores nothing, which is why that row expects 0 although its
    // word is 0xFF.
    system.SetOption(category, word);
    QCOMPARE(system.GetOptionMode(category, mask), expected);
}

// The counterpart of GetOptionMode(). Both bits of the field are cleared and the new mode is put
// in: with mask 0x1, word 12 and mode 2 the result is 14, and the bits above stay.
void tst_ComSystem::setOptionMode_data()
{
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("into an empty word") << 0x4u << 0u << 3 << 12u;
    QTest::newRow("clears the field only") << 0x4u << 0xFFu << 0 << 0xF3u;
    QTest::newRow("low field") << 0x1u << 12u << 2 << 14u;
    // Only the two low bits of the mode are used: 6 becomes 2, and 2 shifted to the place of 0x10
    // is 0x20.
    QTest::newRow("mode cut to two bits") << 0x10u << 0u << 6 << 0x20u;
    QTest::newRow("top bit has one bit of room") << 0x80000000u << 0u << 3 << 0x80000000u;
    QTest::newRow("empty mask leaves the word") << 0u << 0x1234u << 3 << 0x1234u;
}

void tst_ComSystem::setOptionMode()
{
    QFETCH(quint32, mask);
    QFETCH(quint32, word);
    QFETCH(int, mode);
    QFETCH(quint32, expected);
    // The function is static and works only on its arguments. A caller has to store the returned
    // word with SetOption() itself.
    QCOMPARE(CComSystem::SetOptionMode(mask, word, mode), expected);
}

void tst_ComSystem::historyCounts()
{
    CComSystem system(settingsFile());
    system.Load();
    system.SetHistoryCount(OptionAddressBar, 5);
    system.SetHistoryCount(OptionSearchBar, 6);
    system.SetHistoryCount(OptionHistoryBar, 7);
    QCOMPARE(system.GetHistoryCount(OptionMain), 0);
    // Sections follow the order in which they were first written, with no blank line between them,
    // so reordering the calls above changes these bytes.
    QCOMPARE(readSettings(), QByteArray("[AddressBar]\r\nCount=5\r\n[SearchBar]\r\nCount=6\r\n"
                                        "[HistoryBar]\r\nCount=7\r\n"));
    CComSystem again(settingsFile());
    again.Load();
    QCOMPARE(again.GetHistoryCount(OptionAddressBar), 5);
    QCOMPARE(again.GetHistoryCount(OptionSearchBar), 6);
    QCOMPARE(again.GetHistoryCount(OptionHistoryBar), 7);
    QCOMPARE(again.GetClosedPageLimit(), 7); // the same stored value
}

void tst_ComSystem::childSize()
{
    CComSystem system(settingsFile());
    system.Load();
    system.SetChildSize(800, 600);
    int width = 0;
    int height = 0;
    QVERIFY(system.GetChildSize(width, height));
    QCOMPARE(width, 800);
    QCOMPARE(height, 600);

    // Checks the unpacking after a fresh load: the low 16 bits of the stored number give the width
    // and the high 16 bits the height.
    CComSystem again(settingsFile());
    again.Load();
    QVERIFY(again.GetChildSize(width, height));
    QCOMPARE(width, 800);
    QCOMPARE(height, 600);
}

// The filter goes through the file on each read, unlike the numbers that Load() keeps in members.
void tst_ComSystem::extractFilterIsReadFromTheFile()
{
    CComSystem system(settingsFile());
    system.Load();
    system.SetExtractFilter(u"*.zip"_s);
    QCOMPARE(system.GetExtractFilter(), u"*.zip"_s);
    // Not held in memory: an edit of the file shows at once.
    writeSettings("[ExtractTool]\r\nState=" + QByteArray(300, 'x') + "\r\n");
    // The text is cut to 260 characters. The macro repeats the comparison until it holds or its
    // time runs out, so a change that is noticed a little later still passes.
    QTRY_COMPARE(system.GetExtractFilter(), QString(260, u'x'));
}

// Covers the life of the global object: InitInstance() creates it and loads the settings, and
// ExitInstance() removes it and resets the pointer to null.
void tst_ComSystem::initInstanceUsesProfile()
{
    // Must exist before InitInstance(), because the path of the settings file is taken from the
    // profile in force at that time.
    TestProfile profile;
    QVERIFY(profile.isValid());
    QVERIFY(profile.writeProfileFile(u"Brambleway.ini"_s, "[ZoomSize]\r\nState=150\r\n"));
    QVERIFY(CComSystem::InitInstance());
    QVERIFY(g_pComSystem);
    QCOMPARE(g_pComSystem->settingsFile(), ProfilePaths::settingsFile());
    QCOMPARE(g_pComSystem->GetZoom(), 150);
    CComSystem::ExitInstance();
    QVERIFY(!g_pComSystem);
    CComSystem::ExitInstance(); // absent: nothing happens
    // Starting and ending without a change must leave the user's file as it was, byte for byte.
    QCOMPARE(profile.readProfileFile(u"Brambleway.ini"_s), QByteArray("[ZoomSize]\r\nState=150\r\n"));
}

// Provides a QCoreApplication but no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_ComSystem)
#include "tst_comsystem.moc"
