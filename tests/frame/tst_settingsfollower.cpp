// The main window follows the general settings: a change made through
// CComSystem alone reaches the bar or list that shows it at once.

#include "addressbar.h"
#include "barset.h"
#include "closedpagelist.h"
#include "comimagelist.h"
#include "comsystem.h"
#include "failonwarnings.h"
#include "mainframefixture.h"
#include "optionbits.h"
#include "searchbar.h"
#include "standardtoolbar.h"
#include "tabbarband.h"
#include "tabctrlex.h"

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// Each test gets a fresh main window from MainFrameFixture, built in init() and destroyed in
// cleanup(). The data-driven test takes a Change, applied to the fixture's CComSystem, and a
// Shown, which reads the result back from a bar or list as an int; no call in between tells the
// view to refresh. The other two tests cover a write that changes nothing and an icon switch whose
// effect can be seen in pixels.
class tst_SettingsFollower : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void viewFollowsSetting_data();
    void viewFollowsSetting();
    void unchangedSettingAnnouncesNothing();
    void iconsOffClearTheAddressList();

private:
    std::unique_ptr<MainFrameFixture> m_fixture;
};

using Change = std::function<void(CComSystem &)>;
using Shown = std::function<int(CMainFrame &)>;
// QTest::addColumn and QFETCH carry the two std::function types through the data table as
// metatypes, so both have to be declared.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Shown)

void tst_SettingsFollower::init()
{
    // Called before the fixture is built, so that it already applies while the main window is
    // being constructed.
    FailOnWarnings();
    m_fixture = std::make_unique<MainFrameFixture>();
    // A failed check in init() keeps QtTest from running the test function, so the tests use
    // frame() and system() without checking them again.
    QVERIFY(m_fixture->isValid());
}

void tst_SettingsFollower::cleanup()
{
    // QtTest calls cleanup() after each data row too, so the next row starts from a newly built
    // window and its "before" value.
    m_fixture.reset();
}

void tst_SettingsFollower::viewFollowsSetting_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Shown>("shown");
    // The old value is checked as well, so a row can't pass just because the view showed the
    // target from the start.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("address bar history count")
        << Change([](CComSystem &s) { s.SetHistoryCount(OptionAddressBar, 3); })
        << Shown([](CMainFrame &f) { return f.addressBar()->HistoryCount(); }) << 20 << 3;
    // Zero has to arrive as 0; a bar that took it for "not set" and stayed at 20 would fail.
    QTest::newRow("search bar history count")
        << Change([](CComSystem &s) { s.SetHistoryCount(OptionSearchBar, 0); })
        << Shown([](CMainFrame &f) { return f.searchBar()->HistoryCount(); }) << 20 << 0;
    QTest::newRow("closed-page limit")
        << Change([](CComSystem &s) { s.SetClosedPageLimit(7); })
        << Shown([](CMainFrame &f) { return f.closedPages()->Limit(); }) << 99 << 7;
    QTest::newRow("tab width")
        << Change([](CComSystem &s) { s.SetTabWidth(321); })
        << Shown([](CMainFrame &f) { return f.tabBarBand()->TabCtrl()->TabWidth(); }) << 150 << 321;
    // The option word is read and written back with one bit added, so the other tab bar options
    // keep their values. The bool goes through int() because Shown returns an int: false is 0 and
    // true is 1.
    QTest::newRow("tab bar always shown")
        << Change([](CComSystem &s) { s.SetOption(OptionTabBar, s.GetOption(OptionTabBar) | TabBarOption::AlwaysShow); })
        << Shown([](CMainFrame &f) { return int(f.tabBarBand()->TabCtrl()->AlwaysShow()); }) << 0 << 1;
    // The state is worded in the negative: clearing ToolbarSmallIcons gives the large icons, so
    // the width goes from 16 to 24.
    QTest::newRow("large toolbar icons")
        << Change([](CComSystem &s) { s.SetState(MainState::ToolbarSmallIcons, false, true); })
        << Shown([](CMainFrame &f) { return f.barSet()->toolBar()->iconSize().width(); }) << 16 << 24;
    QTest::newRow("toolbar labels")
        << Change([](CComSystem &s) { s.SetState(MainState::ToolbarNoLabels, false, true); })
        << Shown([](CMainFrame &f) { return int(f.barSet()->toolBar()->toolButtonStyle()); })
        << int(Qt::ToolButtonIconOnly) << int(Qt::ToolButtonTextUnderIcon);
}

void tst_SettingsFollower::viewFollowsSetting()
{
    QFETCH(Change, change);
    QFETCH(Shown, shown);
    QFETCH(int, before);
    QFETCH(int, after);

    CMainFrame &frame = *m_fixture->frame();
    QCOMPARE(shown(frame), before);
    // The event loop doesn't turn between this call and the next read, so a view that updated by a
    // timer or a queued call would fail.
    change(*m_fixture->system());
    QCOMPARE(shown(frame), after);
}

void tst_SettingsFollower::unchangedSettingAnnouncesNothing()
{
    CComSystem &system = *m_fixture->system();
    QSignalSpy options(&system, &CComSystem::optionChanged);
    QSignalSpy values(&system, &CComSystem::valueChanged);
    QSignalSpy state(&system, &CComSystem::stateChanged);
    // Each setter is given what its own getter has just returned, so the calls are no change
    // whatever the defaults are.
    system.SetOption(OptionWindow, system.GetOption(OptionWindow));
    system.SetTabWidth(system.GetTabWidth());
    system.SetState(MainState::OpenActive, system.IsState(MainState::OpenActive), true);
    QCOMPARE(options.size() + values.size() + state.size(), 0);

    // The exclusive or flips the bit whatever its current state, so this call is sure to be a
    // change.
    system.SetOption(OptionWindow, system.GetOption(OptionWindow) ^ WindowOption::CycleByActivation);
    // The spy was never emptied, so this 1 counts from the start of the test.
    QCOMPARE(options.size(), 1);
    QCOMPARE(options.first().at(0).toInt(), int(OptionWindow));
    QCOMPARE(options.first().at(1).toUInt(), WindowOption::CycleByActivation);
}

void tst_SettingsFollower::iconsOffClearTheAddressList()
{
    // The window from init() goes first, because the image list has to exist before the window
    // under test is built.
    m_fixture.reset();
    QVERIFY(CComImageList::InitInstance());
    // The guard runs when the function is left, also when a failed check returns early.
    const auto release = qScopeGuard([] { CComImageList::ExitInstance(); });
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());

    CAddressBar *bar = m_fixture->frame()->addressBar();
    auto *field = bar->findChild<QComboBox *>(u"AddressField"_s);
    QVERIFY(field);
    field->addItem(u"http://127.0.0.1/a.html"_s);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon siteIcon(red);
    // The lookup gives the same red icon for any address, so an entry that uses it can be told by
    // its colour.
    bar->SetSiteIconLookup([siteIcon](const QString &) { return siteIcon; });
    const QIcon plain = g_pComImageList->Icon(CComImageList::PlainLink);
    bar->RefreshIcon(plain);
    // The icon is asked for anew at each call. The entry just added is the last one, at count() -
    // 1.
    const auto shown = [&] { return bar->ListIcon(field->count() - 1).pixmap(16, 16).toImage(); };
    const QImage plainImage = plain.pixmap(16, 16).toImage();
    // Shows first that the two pictures differ; otherwise the later match with plainImage would
    // prove nothing.
    QVERIFY(shown() != plainImage);
    QCOMPARE(shown().pixel(8, 8), QColor(Qt::red).rgb());

    CComSystem &system = *m_fixture->system();
    system.SetOption(OptionMain, system.GetOption(OptionMain) | MainOption::SiteIconsOff);
    QCOMPARE(shown(), plainImage);
    // Clears that one bit again. The red icon has to return without another SetSiteIconLookup() or
    // RefreshIcon(), so the lookup must outlast the time it was switched off.
    system.SetOption(OptionMain, system.GetOption(OptionMain) & ~MainOption::SiteIconsOff);
    QCOMPARE(shown().pixel(8, 8), QColor(Qt::red).rgb());
    // The window has to go before ExitInstance(). The guard runs as this function returns, and
    // cleanup() comes only after that.
    m_fixture.reset();
}

QTEST_MAIN(tst_SettingsFollower)
#include "tst_settingsfollower.moc"
