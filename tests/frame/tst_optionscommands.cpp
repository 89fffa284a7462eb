// The main window's commands that open the options dialog: each is enabled,
// opens one dialog at its page (the remembered one for 32884), and the
// security page applied from there switches the process-wide features.

#include "commandids.h"
#include "comgesture.h"
#include "comproxy.h"
#include "comsearchquery.h"
#include "comsearchsite.h"
#include "contentblocker.h"
#include "enginetestenv.h"
#include "failonwarnings.h"
#include "mainframefixture.h"
#include "optionpage.h"
#include "optionsheet.h"
#include "profile.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Opens the options dialog through the main window's command dispatcher and checks the page it
// starts on, that there is only one dialog, and what its buttons apply. Before each test init()
// creates the components that the dialog's pages edit and publishes them through global pointers,
// which cleanup() takes back in a fixed order. The tests find the dialog with openSheet() and work
// it by mouse clicks on its real buttons.
class tst_OptionsCommands final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensAtItsPage_data();
    void opensAtItsPage();
    void securityPageSwitchesTheEngineFeatures();

private:
    COptionSheet *openSheet() const;

    std::unique_ptr<MainFrameFixture> m_main;
    std::unique_ptr<CComGesture> m_gestures;
    std::unique_ptr<CComSearchSite> m_sites;
    std::unique_ptr<CComSearchQuery> m_queries;
    std::unique_ptr<CComProxy> m_proxy;
};

void tst_OptionsCommands::init()
{
    FailOnWarnings();
    m_main = std::make_unique<MainFrameFixture>();
    QVERIFY(m_main->isValid());
    // The other components the dialog's pages edit, as the program has them.
    m_gestures = std::make_unique<CComGesture>(ProfilePaths::settingsFile());
    m_gestures->Load();
    // The global only borrows the object; the unique_ptr member owns it, so it must be cleared
    // before the member is reset. The same holds for the three below.
    g_pComGesture = m_gestures.get();
    const QString sites = ProfilePaths::profileFile(u"SearchSite.ini"_s);
    m_sites = std::make_unique<CComSearchSite>(sites);
    m_sites->Load();
    g_pComSearchSite = m_sites.get();
    m_queries = std::make_unique<CComSearchQuery>(sites);
    m_queries->Load();
    g_pComSearchQuery = m_queries.get();
    // The callback stands in for applying a proxy and reports success, so this component changes
    // no real proxy setting.
    m_proxy = std::make_unique<CComProxy>(ProfilePaths::profileFile(u"Proxy.ini"_s),
                                          [](const ProxySetting &) { return true; });
    m_proxy->Load();
    g_pComProxy = m_proxy.get();
}

void tst_OptionsCommands::cleanup()
{
    // The main window goes first, since it and any dialog still open under it may use the
    // components. Then the globals are cleared, and only after that are the objects behind them
    // destroyed.
    m_main.reset();
    g_pComProxy = nullptr;
    g_pComSearchQuery = nullptr;
    g_pComSearchSite = nullptr;
    g_pComGesture = nullptr;
    m_proxy.reset();
    m_queries.reset();
    m_sites.reset();
    m_gestures.reset();
}

COptionSheet *tst_OptionsCommands::openSheet() const
{
    // Null unless there is exactly one sheet and it is visible, so waiting on this also fails when
    // a second dialog appears.
    const QList<COptionSheet *> sheets = m_main->frame()->findChildren<COptionSheet *>();
    return sheets.size() == 1 && sheets.first()->isVisible() ? sheets.first() : nullptr;
}

void tst_OptionsCommands::opensAtItsPage_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("page");
    // Page 5 is the index that the test stores beforehand; the other rows name a fixed page.
    QTest::newRow("options at the remembered page") << int(Cmd::Options) << 5;
    QTest::newRow("toolbar customisation") << int(Cmd::CustomizeToolBar) << 15;
    QTest::newRow("toolbar menu's customisation") << 34001 << 15;
    QTest::newRow("site menu's edit command") << 34027 << 7;
}

void tst_OptionsCommands::opensAtItsPage()
{
    QFETCH(int, command);
    QFETCH(int, page);
    // Differs from the fixed pages 7 and 15, so a command that wrongly used the remembered page
    // would be noticed.
    m_main->system()->SetOptionIndex(5);
    CCommandDispatcher &commands = m_main->frame()->commands();
    QVERIFY(commands.StateOf(command).enabled);
    QVERIFY(commands.Execute(command));
    QTRY_VERIFY(openSheet());
    COptionSheet *sheet = openSheet();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QCOMPARE(sheet->CurrentPage(), page);
    QCOMPARE(sheet->windowModality(), Qt::ApplicationModal);
    // A second command while it is open makes no second dialog.
    QVERIFY(commands.Execute(Cmd::Options));
    QCOMPARE(m_main->frame()->findChildren<COptionSheet *>().size(), 1);
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    // Waits for the sheet to be destroyed, not just hidden, because a hidden child would still be
    // found.
    QTRY_VERIFY(m_main->frame()->findChildren<COptionSheet *>().isEmpty());
    // A command with its own page must not overwrite the remembered one: after 34027 closes at
    // page 7 the index is still 5.
    QCOMPARE(m_main->system()->GetOptionIndex(), command == Cmd::Options ? page : 5);
}

void tst_OptionsCommands::securityPageSwitchesTheEngineFeatures()
{
    constexpr int Security = 12;
    QVERIFY(m_main->frame()->commands().Execute(Cmd::Options));
    QTRY_VERIFY(openSheet());
    COptionSheet *sheet = openSheet();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QVERIFY(sheet->ShowPage(Security));
    // The switch belongs to the whole process, so the test first makes sure it starts off.
    QVERIFY(!CContentBlocker::IsLocalMachineLockdown());
    QAbstractButton *lockdown = nullptr;
    // The check box is looked up by its caption, including the "&L" mnemonic, so a change to that
    // text makes the lookup fail.
    for (QAbstractButton *button : sheet->page(Security)->findChildren<QAbstractButton *>()) {
        if (button->text() == u"ローカルコンテンツの実行制限(&L)"_s)
            lockdown = button;
    }
    QVERIFY(lockdown);
    // Clicks near the left edge, where the box is drawn; the default click at the centre could
    // miss it when the widget is wider than its caption.
    QTest::mouseClick(lockdown, Qt::LeftButton, {}, QPoint(6, lockdown->height() / 2));
    QVERIFY(lockdown->isChecked());
    // Apply has to take effect while the dialog stays open, as the same sheet is used again below.
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    QVERIFY(CContentBlocker::IsLocalMachineLockdown());
    QCOMPARE(m_main->system()->GetOption(OptionSecurity), 0xFu);
    // A second click unticks the box and OK applies that, which also leaves the process-wide
    // switch off again.
    QTest::mouseClick(lockdown, Qt::LeftButton, {}, QPoint(6, lockdown->height() / 2));
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    QVERIFY(!CContentBlocker::IsLocalMachineLockdown());
}

BW_ENGINE_TEST_MAIN(tst_OptionsCommands)
#include "tst_optionscommands.moc"
