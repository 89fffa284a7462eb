// The search button's menu built from the search sites: separators, names
// with their Ctrl + letter, command ids 42201 + line index, the current site
// checked (the first site taking over, and saved, when the current line is
// none), the add and edit commands after the sites, and choosing a site.

#include "comsearchsite.h"
#include "privateprofile.h"
#include "profile.h"
#include "sitemenu.h"
#include "testprofile.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_SiteMenu final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void itemsOfTheList();
    void currentNotASite_data();
    void currentNotASite();
    void emptyListGivesNoMenu();
    void atMost300Lines();
    void choose_data();
    void choose();

private:
    bool WriteIni(const QByteArray &content) const { return m_profile.writeProfileFile(u"SearchSite.ini"_s, content); }
    static int Checked(const QList<SiteMenuItem> &items);

    TestProfile m_profile;
    QString m_file;
};

// Gives the command of the one checked item, 0 when none is checked and -1 when there are two, so
// one comparison checks both which item is marked and that it is the only one.
int tst_SiteMenu::Checked(const QList<SiteMenuItem> &items)
{
    int command = 0;
    for (const SiteMenuItem &item : items) {
        if (item.checked) {
            if (command != 0)
                return -1; // two checked items
            command = item.command;
        }
    }
    return command;
}

// The profile folder serves all tests of this class. The file has to go and the cache has to be
// emptied, or a test could see the sites of the one before it.
void tst_SiteMenu::init()
{
    QVERIFY(m_profile.isValid());
    m_file = ProfilePaths::profileFile(u"SearchSite.ini"_s);
    QFile::remove(m_file);
    PrivateProfile::clearCache();
}

void tst_SiteMenu::itemsOfTheList()
{
    // A line holds the encoding, the name, the address template and the letter, with tabs between
    // them; 65535 in place of the encoding marks a separator. State is the index of the current
    // line and Index the number of lines.
    QVERIFY(WriteIni("[Site]\r\nState=2\r\nIndex=3\r\n"
                     "Index0000=1\tFirst\thttp://a/?q=<ALL>\tF\r\n"
                     "Index0001=65535\t(セパレーター)\t\t\r\n"
                     "Index0002=0\t二番目\thttp://b/?q=<ALL>\t\r\n"));
    CComSearchSite sites(m_file);
    sites.Load();
    const QList<SiteMenuItem> items = SiteMenu::Build(sites);
    using K = SiteMenuItem::Kind;
    // The separator uses up index 1 although it has no command, so the second site gets 42201 + 2
    // = 42203.
    const QList<SiteMenuItem> expected{
            {K::Site, u"First\tCtrl+F"_s, 42201, false},
            {K::Separator, QString(), 0, false},
            {K::Site, u"二番目"_s, 42203, true},
            {K::Separator, QString(), 0, false},
            {K::Command, u"検索サイトの追加(&A)..."_s, 34026, false},
            {K::Command, u"検索サイトの編集(&E)..."_s, 34027, false},
    };
    QCOMPARE(items, expected);
    QCOMPARE(sites.Current(), 2);
}

void tst_SiteMenu::currentNotASite_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("the separator") << 0;
    QTest::newRow("beyond the list") << 7;
    QTest::newRow("negative") << -1;
}

void tst_SiteMenu::currentNotASite()
{
    QFETCH(int, state);
    QVERIFY(WriteIni("[Site]\r\nState=" + QByteArray::number(state)
                     + "\r\nIndex=3\r\n"
                       "Index0000=65535\t-\t\t\r\n"
                       "Index0001=1\tA\thttp://a/?q=<ALL>\t\r\n"
                       "Index0002=1\tB\thttp://b/?q=<ALL>\t\r\n"));
    CComSearchSite sites(m_file);
    sites.Load();
    const QList<SiteMenuItem> items = SiteMenu::Build(sites);
    QCOMPARE(Checked(items), 42202);
    QCOMPARE(sites.Current(), 1);
    // Saved: a fresh reading finds the first site current.
    PrivateProfile::clearCache();
    CComSearchSite again(m_file);
    again.Load();
    QCOMPARE(again.Current(), 1);
}

void tst_SiteMenu::emptyListGivesNoMenu()
{
    QVERIFY(WriteIni("[Site]\r\nIndex=0\r\n"));
    CComSearchSite sites(m_file);
    sites.Load();
    // Without sites even the add and edit commands are left out.
    QVERIFY(SiteMenu::Build(sites).isEmpty());
}

void tst_SiteMenu::atMost300Lines()
{
    CComSearchSite sites(m_file);
    sites.Clear();
    for (int i = 0; i < 320; ++i)
        sites.AddSite(1, u"Site %1"_s.arg(i), u"http://s%1/?q=<ALL>"_s.arg(i), QChar());
    sites.SetCurrent(310); // beyond the menu: the first site takes over
    const QList<SiteMenuItem> items = SiteMenu::Build(sites);
    // 300 sites, one separator and the two commands; the last site has index 299 and so 42201 +
    // 299 = 42500.
    QCOMPARE(items.size(), 300 + 3);
    QCOMPARE(items.at(299).command, 42500);
    QCOMPARE(Checked(items), 42201);
}

// The index is the command less 42201: 42203 gives 2, 42299 gives 98, past the three lines, and
// 42200 gives -1.
void tst_SiteMenu::choose_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("current");
    QTest::newRow("another site") << 42203 << true << 2;
    QTest::newRow("the current one") << 42201 << false << 0;
    QTest::newRow("the separator") << 42202 << false << 0;
    QTest::newRow("beyond the list") << 42299 << false << 0;
    QTest::newRow("below the range") << 42200 << false << 0;
}

void tst_SiteMenu::choose()
{
    QFETCH(int, command);
    QFETCH(bool, changed);
    QFETCH(int, current);
    QVERIFY(WriteIni("[Site]\r\nState=0\r\nIndex=3\r\n"
                     "Index0000=1\tA\thttp://a/?q=<ALL>\t\r\n"
                     "Index0001=65535\t-\t\t\r\n"
                     "Index0002=1\tB\thttp://b/?q=<ALL>\t\r\n"));
    CComSearchSite sites(m_file);
    sites.Load();
    QCOMPARE(SiteMenu::Choose(sites, command), changed);
    QCOMPARE(sites.Current(), current);
    PrivateProfile::clearCache();
    CComSearchSite again(m_file);
    again.Load();
    // Whatever Choose answers, the file must name the same current site as the object; a refused
    // command leaves it at 0.
    QCOMPARE(again.Current(), current);
}

QTEST_GUILESS_MAIN(tst_SiteMenu)
#include "tst_sitemenu.moc"
