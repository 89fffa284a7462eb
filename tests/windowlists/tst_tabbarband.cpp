/*
 * Checks the tab bar band from three sides: the stored Style is read, turned over and written
 * back; the band's height is compared with the rows its tabs need; and loaded settings are passed
 * on to the tab control. The height test uses a real window with a window list model behind the
 * tabs, since the width and the number of windows together decide the rows. Layout changes arrive
 * through the event loop, so those checks wait with QTRY_COMPARE.
 */
#include "tabbarband.h"

#include "comsystem.h"
#include "failonwarnings.h"
#include "settings.h"
#include "tabctrlex.h"
#include "testprofile.h"

#include <QMainWindow>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

class tst_TabBarBand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void styleReadAndWritten_data();
    void styleReadAndWritten();
    void bandFollowsTheRows();
    void settingsGiveWidthAndAlwaysShow();
};

void tst_TabBarBand::styleReadAndWritten_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no setting: hidden") << QByteArray() << false;
    QTest::newRow("0: shown") << QByteArray("[TabBar]\r\nStyle=0\r\n") << true;
    QTest::newRow("1: hidden") << QByteArray("[TabBar]\r\nStyle=1\r\n") << false;
}

void tst_TabBarBand::styleReadAndWritten()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, shown);
    TestProfile profile;
    QVERIFY(profile.isValid());
    // With an empty ini nothing is written, so the first row tests the default.
    if (!ini.isEmpty())
        QVERIFY(profile.writeProfileFile(u"Brambleway.ini"_s, ini));

    CTabBarBand band;
    band.LoadStyle(profile.settingsFile());
    QCOMPARE(band.IsBandShown(), shown);
    QCOMPARE(band.isHidden(), !shown);

    // Command 32816 turns it over; the state written back is the band's.
    band.ToggleBand();
    QCOMPARE(band.IsBandShown(), !shown);
    QVERIFY(band.SaveStyle(profile.settingsFile()));
    // The default of -1 is neither state, so a Style that was not written fails here. Style=0
    // starts shown, is toggled to hidden and must come back as 1.
    QCOMPARE(ReadSettingInt(u"TabBar"_s, u"Style"_s, -1, profile.settingsFile()), shown ? 1 : 0);
}

void tst_TabBarBand::bandFollowsTheRows()
{
    QMainWindow window;
    window.resize(800, 600);
    auto *toolbar = window.addToolBar(u"toolbar"_s);
    toolbar->addAction(u"x"_s);
    // The break puts the band on a line of its own, so it can span the window's width.
    window.addToolBarBreak();
    auto *band = new CTabBarBand(&window);
    window.addToolBar(Qt::TopToolBarArea, band);
    band->SetBandShown(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // No windows: nothing of the band shows.
    QCOMPARE(band->height(), 0);
    CTabCtrlEx *tabs = band->TabCtrl();
    CWindowListModel model;
    tabs->SetModel(&model);
    std::vector<std::unique_ptr<QObject>> windows;
    for (int i = 0; i < 7; ++i) {
        windows.push_back(std::make_unique<QObject>());
        model.Insert(windows.back().get(), u"page"_s, InsertPosition::Last);
    }
    // The tab bar spans the window: 800 / 150 = 5 columns, two rows (each
    // 24 pixels, or as tall as the font's lines need).
    const int row = tabs->TabRect(0).height();
    QVERIFY(row >= 24);
    QTRY_COMPARE(tabs->Columns(), 800 / 150);
    QTRY_COMPARE(band->height(), 2 * row + 2 * CTabBarBand::BorderWidth);
    QCOMPARE(tabs->height(), 2 * row);

    // 400 / 150 = 2 columns, so seven tabs need four rows, the last with a single tab.
    window.resize(400, 600);
    QTRY_COMPARE(tabs->Columns(), 2);
    QTRY_COMPARE(band->height(), 4 * row + 2 * CTabBarBand::BorderWidth);

    for (const auto &w : windows)
        model.Remove(w.get());
    QTRY_COMPARE(band->height(), 0);
    // Still without windows, the band must now keep the height of one empty row.
    tabs->SetAlwaysShow(true);
    QTRY_COMPARE(band->height(), row + 2 * CTabBarBand::BorderWidth);
}

void tst_TabBarBand::settingsGiveWidthAndAlwaysShow()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    QVERIFY(profile.writeProfileFile(u"Brambleway.ini"_s, "[TabBar]\r\nWidth=120\r\n[Option]\r\nTabBar=1\r\n"));
    CComSystem system(profile.settingsFile());
    system.Load();
    QCOMPARE(system.GetTabWidth(), 120);

    // This band gets no model, so its one row must come from the settings and not from tabs.
    CTabBarBand band;
    band.ApplySettings(system);
    QCOMPARE(band.TabCtrl()->TabWidth(), 120);
    QCOMPARE(band.TabCtrl()->BandHeight(), band.TabCtrl()->TabRect(0).height()); // one row
}

QTEST_MAIN(tst_TabBarBand)
#include "tst_tabbarband.moc"
