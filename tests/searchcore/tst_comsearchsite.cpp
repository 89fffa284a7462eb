// The search sites in "SearchSite.ini": the built-in sites when the file has
// no list, lines that do not parse skipped, shortcut letters (the later line
// takes a letter over, an added site never), the current site, and saving.

#include "comsearchsite.h"
#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test starts without "SearchSite.ini", so Load() gives the three built-in sites unless the
// test has written a list first. Tests that save read the result back through a second
// CComSearchSite, which shows what reached the file and not just what is in memory.
class tst_ComSearchSite final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void builtInSitesWithoutAList();
    void storedListAsWritten();
    void emptyListIsNotTheBuiltIns();
    void currentOutsideTheList_data();
    void currentOutsideTheList();
    void addedSiteNeverTakesALetter();
    void addFromTextSavesEverything();
    void saveAllReplacesTheSection();

private:
    bool WriteIni(const QByteArray &content) const { return m_profile.writeProfileFile(u"SearchSite.ini"_s, content); }

    TestProfile m_profile;
    QString m_file;
};

void tst_ComSearchSite::init()
{
    // The cache is cleared after the file is removed, as PrivateProfile does not see the deletion;
    // a list from the test before could otherwise pass for a stored one.
    QVERIFY(m_profile.isValid());
    m_file = ProfilePaths::profileFile(u"SearchSite.ini"_s);
    QFile::remove(m_file);
    PrivateProfile::clearCache();
}

void tst_ComSearchSite::builtInSitesWithoutAList()
{
    QVERIFY(CComSearchSite::InitInstance());
    CComSearchSite &sites = *g_pComSearchSite;
    QCOMPARE(sites.Count(), 3);
    QCOMPARE(sites.Current(), 0);
    QCOMPARE(sites.CurrentSite()->name, u"Google(日本語)"_s);
    QCOMPARE(sites.Site(1)->name, u"Google"_s);
    QCOMPARE(sites.Site(2)->name, u"Yahoo! Japan"_s);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sites.Site(i)->encoding, 1);
        QVERIFY(sites.Site(i)->urlTemplate.endsWith(u"<ALL>"_s));
    }
    QVERIFY(sites.HasLetter(u'G'));
    QCOMPARE(sites.SiteOfLetter(u'Y')->name, u"Yahoo! Japan"_s);
    QVERIFY(!sites.HasLetter(u'X'));
    // The letter lookup answers with nothing for a letter that no site has, so its result must be
    // checked before use.
    QVERIFY(!sites.SiteOfLetter(u'x'));
    CComSearchSite::ExitInstance();
    QVERIFY(!g_pComSearchSite);
}

void tst_ComSearchSite::storedListAsWritten()
{
    // Index0001 has an encoding out of range, Index0003 is missing, Index0005 has five fields and
    // Index0006 lies past Index=6. What remains is 0000, 0002 and 0004, which move up to positions
    // 0, 1 and 2.
    QVERIFY(WriteIni("[Site]\r\nState=2\r\nIndex=6\r\n"
                     "Index0000=1\tFirst\thttp://a/?q=<ALL>\tA\r\n"
                     "Index0001=9\tBad encoding\thttp://b/\t\r\n"
                     "Index0002=65535\t(セパレーター)\t\t\r\n"
                     "Index0004=2\tSecond A\thttp://c/?q=<1>\tA\r\n"
                     "Index0005=1\ttoo\tmany\tB\tfields\r\n"
                     "Index0006=1\tbeyond Index\thttp://d/\t\r\n"));
    CComSearchSite sites(m_file);
    sites.Load();
    // Bad, empty, malformed and beyond-the-count lines are left out.
    QCOMPARE(sites.Count(), 3);
    // The first site keeps its "A" in its line although the lookup of "A" now leads to the later
    // site; taking a letter over changes the lookup only.
    QCOMPARE(sites.Line(0), u"1\tFirst\thttp://a/?q=<ALL>\tA"_s);
    QVERIFY(sites.Site(1)->IsSeparator());
    // State counts positions in the list after the skipping, not key numbers: 2 means "Second A"
    // from Index0004, not the separator from Index0002.
    QCOMPARE(sites.Current(), 2);
    QCOMPARE(sites.CurrentSite()->name, u"Second A"_s);
    // The later line took the letter over.
    QCOMPARE(sites.SiteOfLetter(u'A')->name, u"Second A"_s);
}

void tst_ComSearchSite::emptyListIsNotTheBuiltIns()
{
    // The stored Index, even 0, is what tells an emptied list from a file without one; only the
    // latter gets the built-in sites.
    QVERIFY(WriteIni("[Site]\r\nIndex=0\r\n"));
    CComSearchSite sites(m_file);
    sites.Load();
    QCOMPARE(sites.Count(), 0);
    QVERIFY(!sites.CurrentSite());
}

void tst_ComSearchSite::currentOutsideTheList_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("current");
    // With two sites, only a value above 2 is reset to 0. Both 2 and -1 stay as they are although
    // no site is there, so CurrentSite() may be empty even when the list is not.
    QTest::newRow("inside") << 1 << 1;
    QTest::newRow("equal to the count stays") << 2 << 2;
    QTest::newRow("beyond the count") << 3 << 0;
    QTest::newRow("negative stays") << -1 << -1;
}

void tst_ComSearchSite::currentOutsideTheList()
{
    QFETCH(int, state);
    QFETCH(int, current);
    QVERIFY(WriteIni("[Site]\r\nState=" + QByteArray::number(state)
                     + "\r\nIndex=2\r\nIndex0000=1\tA\thttp://a/<ALL>\t\r\nIndex0001=1\tB\thttp://b/<ALL>\t\r\n"));
    CComSearchSite sites(m_file);
    sites.Load();
    QCOMPARE(sites.Current(), current);
    QCOMPARE(sites.CurrentSite().has_value(), current >= 0 && current < 2);
}

void tst_ComSearchSite::addedSiteNeverTakesALetter()
{
    CComSearchSite sites(m_file);
    sites.Load(); // the built-ins; "G" belongs to the first
    sites.AddSite(3, u"New"_s, u"http://n/?q=<ALL>"_s, u'G');
    // The letter is already taken, so the new site is stored with an empty last field. Its
    // position is 3 because the built-in sites hold 0 to 2.
    QCOMPARE(sites.Line(3), u"3\tNew\thttp://n/?q=<ALL>\t"_s);
    QCOMPARE(sites.SiteOfLetter(u'G')->name, u"Google(日本語)"_s);
    sites.AddSite(2, u"Own letter"_s, u"http://o/?q=<ALL>"_s, u'O');
    QCOMPARE(sites.SiteOfLetter(u'O')->name, u"Own letter"_s);
}

void tst_ComSearchSite::addFromTextSavesEverything()
{
    CComSearchSite sites(m_file);
    sites.Load();
    // Refused texts must leave both the list and the disk alone. The file is still missing
    // afterwards, which also shows that Load() does not write the built-in sites.
    QVERIFY(!sites.AddSiteFromText(u"Only two|pieces"_s));
    QVERIFY(!sites.AddSiteFromText(u"Name|http://n/?q=<ALL>|4"_s));
    QCOMPARE(sites.Count(), 3);
    QVERIFY(!QFile::exists(m_file));

    QVERIFY(sites.AddSiteFromText(u"Name|http://n/?q=<ALL>|1"_s));
    CComSearchSite again(m_file);
    again.Load();
    // The built-in sites are written along with the new one. Were only the new site saved, the
    // file would then have a list and the next Load() would give one site instead of four.
    QCOMPARE(again.Count(), 4);
    QCOMPARE(again.Line(3), u"1\tName\thttp://n/?q=<ALL>\t"_s);
    QCOMPARE(again.SiteOfLetter(u'G')->name, u"Google(日本語)"_s);
}

void tst_ComSearchSite::saveAllReplacesTheSection()
{
    QVERIFY(WriteIni("[Site]\r\nIndex=3\r\nIndex0000=1\tA\thttp://a/<ALL>\t\r\nIndex0001=1\tB\thttp://b/<ALL>\t\r\n"
                     "Index0002=1\tC\thttp://c/<ALL>\t\r\n[Query]\r\nKept=1\r\n"));
    CComSearchSite sites(m_file);
    sites.Load();
    sites.Clear();
    sites.AddSite(1, u"Only"_s, u"http://o/<ALL>"_s, u'O');
    sites.SetCurrent(0);
    QVERIFY(sites.SaveAll());
    PrivateProfile::clearCache();
    // Three stored sites shrink to one, so Index0001 and Index0002 must be gone from the section,
    // not merely left past the new count. The cache is cleared first so that the keys come from
    // the disk.
    QCOMPARE(PrivateProfile::keyNames(m_file, u"Site"_s), (QStringList{u"State"_s, u"Index"_s, u"Index0000"_s}));
    QCOMPARE(PrivateProfile::readString(m_file, u"Query"_s, u"Kept"_s), u"1"_s);

    sites.SetCurrent(0);
    // SaveCurrent() must leave the site lines written by SaveAll() in place; the reload below
    // still finds the one site and its letter.
    QVERIFY(sites.SaveCurrent());
    CComSearchSite again(m_file);
    again.Load();
    QCOMPARE(again.Count(), 1);
    QCOMPARE(again.SiteOfLetter(u'O')->name, u"Only"_s);
}

QTEST_GUILESS_MAIN(tst_ComSearchSite)
#include "tst_comsearchsite.moc"
