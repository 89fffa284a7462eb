// The main window without browser pages: placement and docking layout in
// "Brambleway.ini", the notification area, the program's own messages that
// need no page, and the docking bars hidden together.

#include "addressbar.h"
#include "barlayout.h"
#include "comfavorites.h"
#include "comimagelist.h"
#include "comsystem.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "favoriteswatcher.h"
#include "framemessages.h"
#include "mainframe.h"
#include "pagelistctrl.h"
#include "placementblock.h"
#include "privateprofile.h"
#include "profile.h"
#include "programicon.h"
#include "settings.h"
#include "windowmanager.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QScopeGuard>
#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_MainFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void placementRestored_data();
    void placementRestored();
    void placementAndLayoutSavedOnClose();
    void damagedLayoutIgnored();
    void closeConfirmation();
    void closeBoxToNotificationArea();
    void minimiseToNotificationArea();
    void withoutNotificationAreaTheWindowMinimises_data();
    void withoutNotificationAreaTheWindowMinimises();
    void dockingBarsTogether();
    void sessionEndSavesOnce();
    void addressesShowThePlainLinkImage();
    void favoritesChangeTakesShowHiddenAgain();

private:
    QString file() const { return ProfilePaths::settingsFile(); }
    // Also reachable through g_pComSystem between init() and cleanup(); the tests change options
    // here and the frame sees them.
    std::unique_ptr<CComSystem> m_system;
};

void tst_MainFrame::init()
{
    FailOnWarnings();
    // The program icon, as the program sets it (the notification area's icon).
    QApplication::setWindowIcon(ProgramIcon());
    QFile::remove(file());
    PrivateProfile::clearCache();
    m_system = std::make_unique<CComSystem>(file());
    m_system->Load();
    g_pComSystem = m_system.get();
}

void tst_MainFrame::cleanup()
{
    // The global is cleared before the object goes, so it never points to a deleted one.
    g_pComSystem = nullptr;
    m_system.reset();
}

void tst_MainFrame::placementRestored_data()
{
    QTest::addColumn<quint32>("showCommand");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << WindowPlacement::ShowNormal << false;
    QTest::newRow("maximised") << WindowPlacement::ShowMaximized << true;
}

void tst_MainFrame::placementRestored()
{
    QFETCH(quint32, showCommand);
    QFETCH(bool, maximised);
    // The placement has to be in the settings file before Create(), which reads it. The block is
    // 44 bytes long both when written and when read back.
    WindowPlacement placement;
    placement.showCommand = showCommand;
    placement.setNormalRect(QRect(40, 50, 640, 480));
    const QByteArray block = EncodePlacement(placement);
    QVERIFY(WriteSettingStruct(u"MainFrame"_s, u"Window"_s, block.constData(), 44, file()));
    CMainFrame frame;
    QVERIFY(frame.Create());
    QCOMPARE(g_pMainFrame, &frame);
    QCOMPARE(frame.StoredPlacementMaximised(), maximised);
    // The stored normal size applies in both rows, even before the window is shown; being
    // maximised takes effect only in ShowWithStoredPlacement(). The position isn't compared.
    QCOMPARE(frame.geometry().size(), QSize(640, 480));
    frame.ShowWithStoredPlacement();
    BW_TRY_COMPARE(frame.isMaximized(), maximised);
}

void tst_MainFrame::placementAndLayoutSavedOnClose()
{
    {
        CMainFrame frame;
        QVERIFY(frame.Create());
        frame.setGeometry(30, 40, 700, 500);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.resizeDocks({frame.pageListBar()}, {230}, Qt::Horizontal);
        BW_TRY_COMPARE(frame.pageListBar()->width(), 230);
        QVERIFY(frame.close());
        QCOMPARE(g_pMainFrame, nullptr); // cleared when the window goes
    }
    QByteArray block(44, '\0');
    QVERIFY(ReadSettingStruct(u"MainFrame"_s, u"Window"_s, block.data(), 44, file()));
    const auto placement = DecodePlacement(block);
    QVERIFY(placement);
    QCOMPARE(placement->normalRect().size(), QSize(700, 500));
    QCOMPARE(placement->showCommand, WindowPlacement::ShowNormal);
    QCOMPARE(ReadSettingString(u"CtrlBars"_s, u"Bars"_s, QString(), file()), u"36006,36007"_s);
    QCOMPARE(ReadSettingInt(u"CtrlBars-36006"_s, u"CBVertCX"_s, 0, file()), 230);

    // The next window takes the bar's width back.
    CMainFrame again;
    QVERIFY(again.Create());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    BW_TRY_COMPARE(again.pageListBar()->width(), 230);
    QVERIFY(!again.pageListBar()->isHidden());
}

void tst_MainFrame::damagedLayoutIgnored()
{
    // A layout naming a bar that does not exist, and a state block of the
    // wrong size, are left alone: the default layout stands.
    QVERIFY(WriteSetting(u"CtrlBars"_s, u"Bars"_s, u"36006,36099"_s, file()));
    QVERIFY(WriteSettingInt(u"CtrlBars"_s, u"StateSize"_s, 99999999, file()));
    // Far too short for a placement of 44 bytes, so the window doesn't count as maximised.
    QVERIFY(WriteSetting(u"MainFrame"_s, u"Window"_s, u"00FF"_s, file()));
    CMainFrame frame;
    QVERIFY(frame.Create());
    QVERIFY(!frame.StoredPlacementMaximised());
    QCOMPARE(frame.dockWidgetArea(frame.pageListBar()), Qt::LeftDockWidgetArea);
    QVERIFY(!frame.pageListBar()->isHidden());
}

void tst_MainFrame::closeConfirmation()
{
    CMainFrame frame;
    QVERIFY(frame.Create());
    frame.show();
    int asked = 0;
    bool answer = false;
    frame.setCloseConfirmation([&] {
        ++asked;
        return answer;
    });
    // A refusal makes close() return false and leaves the window visible and the global pointer
    // set.
    QVERIFY(!frame.close());
    QCOMPARE(asked, 1);
    QVERIFY(frame.isVisible());
    QCOMPARE(g_pMainFrame, &frame);
    answer = true;
    QVERIFY(frame.ExecuteCommand(32790)); // the exit command closes through the same door
    QCOMPARE(asked, 2);
    QVERIFY(!frame.isVisible());
}

void tst_MainFrame::closeBoxToNotificationArea()
{
    m_system->SetOption(OptionMain, m_system->GetOption(OptionMain) | MainOption::CloseToNotificationArea);
    CMainFrame frame;
    frame.setNotificationAreaCheck([] { return true; });
    QVERIFY(frame.Create());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    int asked = 0;
    frame.setCloseConfirmation([&] { return ++asked > 0; });
    // The close box.
    QVERIFY(!frame.close());
    QVERIFY(frame.isHidden());
    QVERIFY(frame.IsInNotificationArea());
    QCOMPARE(asked, 0);
    QCOMPARE(g_pMainFrame, &frame);
    // A second start brings it back.
    QCoreApplication::postEvent(&frame, new ComeBackEvent);
    BW_TRY_VERIFY(frame.isVisible());
    QVERIFY(!frame.IsInNotificationArea());
    // The icon's click too.
    frame.GoToNotificationArea();
    QVERIFY(frame.isHidden());
    QCoreApplication::postEvent(&frame, new NotifyIconEvent(NotifyIconEvent::LeftButtonUp));
    BW_TRY_VERIFY(frame.isVisible());
    // The notification menu's quit closes for real (through the confirmation).
    frame.GoToNotificationArea();
    frame.PostCommand(34031);
    BW_TRY_COMPARE(asked, 1);
    QVERIFY(!frame.IsInNotificationArea());
    QCOMPARE(g_pMainFrame, nullptr);
}

void tst_MainFrame::minimiseToNotificationArea()
{
    m_system->SetOption(OptionMain, m_system->GetOption(OptionMain) | MainOption::MinimiseToNotificationArea);
    CMainFrame frame;
    frame.setNotificationAreaCheck([] { return true; });
    QVERIFY(frame.Create());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.showMinimized();
    BW_TRY_VERIFY(frame.IsInNotificationArea());
    QVERIFY(frame.isHidden());
    frame.ComeBack();
    QVERIFY(frame.isVisible());
    QVERIFY(!frame.isMinimized());
}

void tst_MainFrame::withoutNotificationAreaTheWindowMinimises_data()
{
    QTest::addColumn<bool>("closeBox"); // else the minimise button
    QTest::addColumn<bool>("desktopsAnswer"); // the platform's own answer (offscreen: none)
    QTest::newRow("close box") << true << false;
    QTest::newRow("minimise button") << false << false;
    QTest::newRow("close box, the platform's answer") << true << true;
}

// A desktop without a notification area (a stock GNOME one, this test's
// offscreen platform): hiding the window would leave no way back to it but a
// second start, so it minimises as any window does.
void tst_MainFrame::withoutNotificationAreaTheWindowMinimises()
{
    QFETCH(bool, closeBox);
    QFETCH(bool, desktopsAnswer);
    m_system->SetOption(OptionMain, m_system->GetOption(OptionMain) | MainOption::CloseToNotificationArea
                                        | MainOption::MinimiseToNotificationArea);
    CMainFrame frame;
    if (desktopsAnswer)
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    else
        frame.setNotificationAreaCheck([] { return false; });
    QVERIFY(frame.Create());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    int asked = 0;
    frame.setCloseConfirmation([&] { return ++asked > 0; });
    if (closeBox)
        QVERIFY(!frame.close());
    else
        frame.showMinimized();
    BW_TRY_VERIFY(frame.isMinimized());
    QCoreApplication::processEvents(); // the queued move to the notification area, if any
    QVERIFY(!frame.isHidden());
    QVERIFY(!frame.IsInNotificationArea());
    QCOMPARE(asked, 0);
    QCOMPARE(g_pMainFrame, &frame);
}

void tst_MainFrame::dockingBarsTogether()
{
    CMainFrame frame;
    QVERIFY(frame.Create());
    frame.show();
    QDockWidget *bar = frame.pageListBar();
    QVERIFY(!bar->isHidden());
    frame.ToggleDockingBarsTogether();
    QVERIFY(bar->isHidden());
    frame.ToggleDockingBarsTogether();
    QVERIFY(!bar->isHidden());
    // Hidden together when the layout is saved: stored as visible.
    frame.ToggleDockingBarsTogether();
    // Closing saves the layout while the bar is hidden by the common toggle, so the next frame
    // must show it again.
    QVERIFY(frame.close());
    CMainFrame again;
    QVERIFY(again.Create());
    again.show();
    QVERIFY(!again.pageListBar()->isHidden());
    // Toggling the bar on its own forgets what was hidden together.
    again.ToggleDockingBarsTogether();
    // Hidden together before this, the bar is shown by its own command, and what was remembered is
    // dropped. The next common toggle therefore hides it afresh; with the old memory it would try
    // to show it instead.
    QVERIFY(again.ExecuteCommand(32813));
    QVERIFY(!again.pageListBar()->isHidden());
    again.ToggleDockingBarsTogether();
    QVERIFY(again.pageListBar()->isHidden());
}

void tst_MainFrame::sessionEndSavesOnce()
{
    CMainFrame frame;
    QVERIFY(frame.Create());
    frame.setGeometry(10, 20, 800, 400);
    frame.show();
    QList<bool> saved;
    // The saver gets true at the end of the session and false at an ordinary close.
    frame.addStateSaver([&saved](bool sessionEnd) { saved.append(sessionEnd); });
    frame.SaveStateForSessionEnd();
    frame.SaveStateForSessionEnd(); // asked again (a signal after the session's request)
    // Two requests leave one entry, so the second one saves nothing again.
    QCOMPARE(saved, QList<bool>{true});
    QByteArray block(44, '\0');
    QVERIFY(ReadSettingStruct(u"MainFrame"_s, u"Window"_s, block.data(), 44, file()));
    QCOMPARE(DecodePlacement(block)->normalRect().size(), QSize(800, 400));
    QVERIFY(frame.isVisible()); // nothing closes
    QCOMPARE(g_pMainFrame, &frame);
    QVERIFY(frame.close());
    // The ordinary close still saves after the session request, because the user may have gone on
    // working in the meantime.
    QCOMPARE(saved, (QList<bool>{true, false}));
}

void tst_MainFrame::addressesShowThePlainLinkImage()
{
    // Without a site-icon store every address in the bar shows image 0.
    QVERIFY(CComImageList::InitInstance());
    // Declared before the frame, so it runs after the frame is destroyed: the image list outlives
    // the window that draws from it.
    const auto release = qScopeGuard([] { CComImageList::ExitInstance(); });
    CMainFrame frame;
    QVERIFY(frame.Create());
    CAddressBar *bar = frame.addressBar();
    QVERIFY(bar);
    bar->lineEdit()->setText(u"http://127.0.0.1:1/typed"_s);
    // Running the button puts the typed address into the combo box, which gives the list an entry
    // whose icon can be looked at.
    bar->ExecuteGoButton();
    QVERIFY(bar->comboBox()->count() > 0);
    const QImage shown = bar->ListIcon(0).pixmap(16, 16).toImage();
    const QImage plain = g_pComImageList->Icon(CComImageList::PlainLink).pixmap(16, 16).toImage();
    // Two null images would compare equal, so the reference is checked first. Both are then
    // brought to one format, so only the pixels count.
    QVERIFY(!plain.isNull());
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), plain.convertToFormat(QImage::Format_ARGB32));
    frame.windowManager()->CloseAllForExit();
}

void tst_MainFrame::favoritesChangeTakesShowHiddenAgain()
{
    QVERIFY(CComFavorites::InitInstance());
    const auto release = qScopeGuard([] { CComFavorites::ExitInstance(); });
    QVERIFY(!g_pComFavorites->ShowHidden());
    CMainFrame frame;
    QVERIFY(frame.Create());
    QVERIFY(frame.favoritesWatcher() && frame.favoritesWatcher()->IsWatching());

    // The setting alone: the views reload with it at once.
    m_system->SetOption(OptionFavorites, FavoritesOption::ShowHidden);
    BW_TRY_VERIFY(g_pComFavorites->ShowHidden());
    m_system->SetOption(OptionFavorites, 0);
    BW_TRY_VERIFY(!g_pComFavorites->ShowHidden());

    // A change below the root takes the setting again too.
    m_system->SetOption(OptionFavorites, FavoritesOption::ShowHidden);
    QFile shortcut(g_pComFavorites->RootPath() + u"/Added.url"_s);
    QVERIFY(shortcut.open(QIODevice::WriteOnly));
    shortcut.close();
    BW_TRY_VERIFY(g_pComFavorites->ShowHidden());
    frame.windowManager()->CloseAllForExit();
}

BW_ENGINE_TEST_MAIN(tst_MainFrame)
#include "tst_mainframe.moc"
