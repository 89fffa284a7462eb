// The main window's commands with real windows: the update rules of a few
// representative commands, keys that run disabled commands, the clipboard
// commands, the edit commands by focus and the docking bars hidden together.

#include "addressbar.h"
#include "barset.h"
#include "clipboardcommands.h"
#include "commandids.h"
#include "comsystem.h"
#include "editcommands.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "failonwarnings.h"
#include "mainframefixture.h"
#include "pagelistctrl.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "webframe.h"
#include "webview.h"
#include "windowmanager.h"
#include "windowpolicy.h"

#include <QClipboard>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

// Counts the action events a menu receives.
class ActionEventCounter final : public QObject
{
public:
    int count = 0;

protected:
    // Qt sends these events to each widget that holds the action, so a filter on the menu sees
    // every change to its items. Returning false lets the menu handle the event as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved
            || event->type() == QEvent::ActionChanged)
            ++count;
        return false;
    }
};

// Each test has a new window and an empty clipboard. Commands are run through the frame, by id or
// by key, and the results are read from its command state, the clipboard, the focus or the list of
// windows.
class tst_FrameCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void updateRules_data();
    void updateRules();
    void disabledCommandByKey();
    void clipboardTexts_data();
    void clipboardTexts();
    void emptyTextLeavesClipboard();
    void copyGoesToFocusedField();
    void editTargetByFocus();
    void dockingBarsTogether();
    void openActiveToggles();
    void historyListEntries_data();
    void historyListEntries();
    void windowMenuListsTheWindows();

private:
    bool pressInFrame(int key, Qt::KeyboardModifiers modifiers);
    CMainFrame *frame() const { return m_fixture->frame(); }
    QString url(const char *path) const { return m_server.url(QString::fromLatin1(path)).toString(); }

    RecordingHttpServer m_server;
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void tst_FrameCommands::initTestCase()
{
    QVERIFY(m_server.start());
    // The capitalised word occurs only in the body, so finding it on the clipboard proves that the
    // page's text was copied and not its title or address.
    m_server.setHtml("/page", "<title>Page title</title><p id=t>PAGETEXT</p>");
    m_server.setHtml("/untitled", "<p>nothing</p>");
}

void tst_FrameCommands::init()
{
    FailOnWarnings();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
    // The clipboard belongs to the application, not to the fixture, so text from an earlier test
    // would still be there.
    QGuiApplication::clipboard()->clear();
}

void tst_FrameCommands::cleanup()
{
    m_fixture.reset();
}

bool tst_FrameCommands::pressInFrame(int key, Qt::KeyboardModifiers modifiers)
{
    // Skips Qt's normal delivery to the focused widget. The result says whether the window took
    // the key, not whether a command ran.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    return frame()->HandleMainKey(&press);
}

void tst_FrameCommands::updateRules_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("withWindow");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::newRow("new page, no window") << int(Cmd::NewPage) << false << true << false;
    QTest::newRow("home variant checked by default") << int(Cmd::NewHomePage) << false << true << true;
    QTest::newRow("blank variant not checked") << int(Cmd::NewBlankPage) << false << true << false;
    QTest::newRow("print needs a window") << int(Cmd::Print) << false << false << false;
    QTest::newRow("print with a window") << int(Cmd::Print) << true << true << false;
    QTest::newRow("copy title needs a window") << int(Cmd::CopyTitle) << false << false << false;
    QTest::newRow("copy title with a window") << int(Cmd::CopyTitle) << true << true << false;
    QTest::newRow("focus page needs a window") << int(Cmd::FocusPage) << false << false << false;
    QTest::newRow("docking bars always") << int(Cmd::ViewDockingBars) << false << true << false;
    QTest::newRow("update site always") << int(Cmd::WindowsUpdate) << false << true << false;
    QTest::newRow("address band shown") << int(Cmd::ViewAddressBar) << false << true << true;
    QTest::newRow("focus address bar while shown") << int(Cmd::FocusAddressBar) << false << true << false;
    QTest::newRow("tab bar hidden by default") << int(Cmd::ViewTabBar) << false << true << false;
    // init() sets up neither a history nor a favorites store, so commands that need one stay off
    // even with a window open.
    QTest::newRow("history folder: no history store") << int(Cmd::OpenHistoryFolder) << true << false << false;
    QTest::newRow("manual: no address set") << int(Cmd::OnlineManual) << true << false << false;
    QTest::newRow("import/export: no favorites store") << int(Cmd::ImportExport) << true << false << false;
    QTest::newRow("privacy report with a window") << int(Cmd::PrivacyReport) << true << true << false;
    QTest::newRow("privacy report without one") << int(Cmd::PrivacyReport) << false << false << false;
    // Ids in the window list are consecutive, one for each open window. With a single window the
    // first is enabled and the second is not.
    QTest::newRow("window list item 1 with one window") << int(CMainFrame::FirstWindowListCommand) << true << true << false;
    QTest::newRow("window list item 2 with one window") << int(CMainFrame::FirstWindowListCommand + 1) << true << false << false;
    QTest::newRow("open active checked by default") << int(Cmd::OpenActive) << false << true << true;
    QTest::newRow("back list entry needs a window") << int(CWebFrame::FirstBackCommand) << false << false << false;
}

void tst_FrameCommands::updateRules()
{
    QFETCH(int, id);
    QFETCH(bool, withWindow);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    if (withWindow)
        QVERIFY(m_fixture->openAndWait(url("/page")));
    // The state is read once, without polling, so it has to be right as soon as the page has
    // completed.
    const CMainFrame::CommandState state = frame()->commandState(id);
    QCOMPARE(state.enabled, enabled);
    QCOMPARE(state.checked, checked);
}

void tst_FrameCommands::disabledCommandByKey()
{
    QLineEdit *field = frame()->addressBar()->lineEdit();
    // Alt+D focuses the address field while its band is shown ...
    frame()->pageList()->setFocus();
    QVERIFY(pressInFrame(Qt::Key_D, Qt::AltModifier));
    BW_TRY_VERIFY(field->hasFocus());

    // ... and does nothing once the band is hidden, though the key is taken.
    QVERIFY(frame()->ExecuteCommand(Cmd::ViewAddressBar));
    QVERIFY(!frame()->commandState(Cmd::ViewAddressBar).checked);
    frame()->pageList()->setFocus();
    BW_TRY_VERIFY(frame()->pageList()->hasFocus());
    QVERIFY(!frame()->commandState(Cmd::FocusAddressBar).enabled);
    // The key is reported as taken although its command is disabled, while ExecuteCommand below
    // returns false for the same command. A disabled command's key therefore does not pass on to
    // the focused widget.
    QVERIFY(pressInFrame(Qt::Key_D, Qt::AltModifier));
    QVERIFY(!frame()->ExecuteCommand(Cmd::FocusAddressBar));
    QVERIFY(frame()->pageList()->hasFocus());
    QVERIFY(!field->hasFocus());
}

void tst_FrameCommands::clipboardTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected"); // %1: the page's address
    QTest::newRow("title") << int(Cmd::CopyTitle) << u"Page title"_s;
    QTest::newRow("address") << int(Cmd::CopyUrl) << u"%1"_s;
    // Title and address are separated by a carriage return and a line feed.
    QTest::newRow("title and address") << int(Cmd::CopyTitleAndUrl) << u"Page title\r\n%1"_s;
}

void tst_FrameCommands::clipboardTexts()
{
    QFETCH(int, id);
    QFETCH(QString, expected);
    CWebFrame *window = m_fixture->openAndWait(url("/page"));
    QVERIFY(window);
    // The title can reach the window later than the page's completion, and the copy below would
    // then miss it.
    BW_TRY_COMPARE(window->GetDocumentTitle(), u"Page title"_s);
    QVERIFY(frame()->ExecuteCommand(id));
    // arg() is called only where there is a %1, because Qt prints a warning when the marker is
    // missing.
    QCOMPARE(QGuiApplication::clipboard()->text(), expected.contains(u"%1"_s) ? expected.arg(url("/page")) : expected);
}

void tst_FrameCommands::emptyTextLeavesClipboard()
{
    // With an empty address the title stands alone, without a trailing line break. For the address
    // command the same input gives an empty string.
    QCOMPARE(ClipboardTextFor(Cmd::CopyTitleAndUrl, u"T"_s, QString()), u"T"_s);
    QCOMPARE(ClipboardTextFor(Cmd::CopyUrl, u"T"_s, QString()), QString());
    QGuiApplication::clipboard()->setText(u"before"_s);
    QVERIFY(!frame()->ExecuteCommand(Cmd::CopyUrl)); // no window: disabled
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
}

void tst_FrameCommands::copyGoesToFocusedField()
{
    CWebFrame *window = m_fixture->openAndWait(url("/page"));
    QVERIFY(window);
    // The page has a selection of its own.
    window->view()->enginePage()->TriggerEditAction(EngineEditAction::SelectAll);
    // With text selected in both places, the clipboard shows whether the copy followed the focus
    // or went to the page.
    BW_TRY_VERIFY(window->view()->enginePage()->webPage()->hasSelection());

    // Ctrl+C runs "copy" in the address field (bound here to be sure the
    // binding table, not the field's own shortcut, is what runs).
    KeyBindingTable bindings = m_fixture->keys()->Bindings();
    DisplayKeyTable display = m_fixture->keys()->DisplayKeys();
    // The slot is optional, so it is checked before it is dereferenced.
    const std::optional<int> slot = CComCmd::KeySlot(KeyPress{Qt::Key_C, Qt::ControlModifier}, false);
    QVERIFY(slot);
    // BindKey changes the two local copies. The window sees the new binding only after
    // SetBindings.
    CComCmd::BindKey(bindings, display, *slot, Cmd::Copy);
    m_fixture->keys()->SetBindings(bindings);

    QLineEdit *field = frame()->addressBar()->lineEdit();
    field->setFocus();
    BW_TRY_VERIFY(field->hasFocus());
    field->setText(u"http://field.example/text"_s);
    field->setSelection(7, 13); // "field.example"
    QVERIFY(frame()->commandState(Cmd::Copy).enabled);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    BW_TRY_COMPARE(QGuiApplication::clipboard()->text(), u"field.example"_s);

    // The same command from the menu with the focus in the page copies the page's selection.
    QGuiApplication::clipboard()->clear();
    window->view()->setFocus();
    // The focus may sit on a child widget that the engine creates inside the view, so ancestry is
    // tested and not equality.
    BW_TRY_VERIFY(QApplication::focusWidget() && window->view()->isAncestorOf(QApplication::focusWidget()));
    // The engine tells a moment later that the page can copy again.
    BW_TRY_VERIFY(frame()->commandState(Cmd::Copy).enabled);
    QVERIFY(frame()->ExecuteCommand(Cmd::Copy));
    // The selection covers the whole page, so the text is searched for the word and not compared
    // exactly.
    BW_TRY_VERIFY(QGuiApplication::clipboard()->text().contains(u"PAGETEXT"_s));
}

void tst_FrameCommands::editTargetByFocus()
{
    QLineEdit *field = frame()->addressBar()->lineEdit();
    QCOMPARE(CEditTarget::ForFocus(field).kind(), CEditTarget::Kind::Field);
    QCOMPARE(CEditTarget::ForFocus(field).field(), field);
    QCOMPARE(CEditTarget::ForFocus(frame()->pageList()).kind(), CEditTarget::Kind::List);
    // With no focused widget the edit commands apply to the page.
    QCOMPARE(CEditTarget::ForFocus(nullptr).kind(), CEditTarget::Kind::Page);

    // The page list has the focus: every edit command is off and does nothing.
    QVERIFY(m_fixture->openAndWait(url("/page")));
    frame()->pageList()->setFocus();
    // The focus has to have arrived before the loop, since the state of the edit commands depends
    // on where it is.
    BW_TRY_VERIFY(frame()->pageList()->hasFocus());
    for (int id : {Cmd::Undo, Cmd::Cut, Cmd::Copy, Cmd::Paste, Cmd::SelectAll})
        QVERIFY2(!frame()->commandState(id).enabled, QByteArray::number(id).constData());

    // An empty field offers neither copy nor select all; paste needs text.
    field->clear();
    field->setFocus();
    BW_TRY_VERIFY(field->hasFocus());
    QVERIFY(!frame()->commandState(Cmd::Copy).enabled);
    QVERIFY(!frame()->commandState(Cmd::SelectAll).enabled);
    QGuiApplication::clipboard()->setText(u"pasted"_s);
    QVERIFY(frame()->ExecuteCommand(Cmd::Paste));
    QCOMPARE(field->text(), u"pasted"_s);
    QVERIFY(frame()->ExecuteCommand(Cmd::Undo));
    // One undo takes back just the paste and leaves the field as empty as it was after clear().
    QCOMPARE(field->text(), QString());
}

void tst_FrameCommands::dockingBarsTogether()
{
    QDockWidget *pageList = frame()->pageListBar();
    // isHidden() tells whether the bar itself was hidden, which holds even when the window around
    // it is not on screen.
    QVERIFY(!pageList->isHidden());
    QVERIFY(frame()->ExecuteCommand(Cmd::ViewDockingBars));
    QVERIFY(pageList->isHidden());
    QVERIFY(frame()->ExecuteCommand(Cmd::ViewDockingBars));
    QVERIFY(!pageList->isHidden());

    // A bar hidden on its own stays hidden: nothing was hidden together,
    // so the command shows every bar.
    QVERIFY(frame()->ExecuteCommand(Cmd::ViewPageListBar));
    QVERIFY(pageList->isHidden());
    QVERIFY(frame()->ExecuteCommand(Cmd::ViewDockingBars));
    // A plain toggle of remembered bars would have left this one hidden.
    QVERIFY(!pageList->isHidden());
}


void tst_FrameCommands::openActiveToggles()
{
    QVERIFY(m_fixture->system()->IsState(MainState::OpenActive));
    QVERIFY(frame()->commands().Execute(Cmd::OpenActive));
    QVERIFY(!frame()->commandState(Cmd::OpenActive).checked);
    // Stored at once: a new settings object reads the cleared bit.
    CComSystem reread(ProfilePaths::settingsFile());
    reread.Load();
    QVERIFY(!reread.IsState(MainState::OpenActive));

    // Now a new window opens behind the active one.
    CWebFrame *first = m_fixture->openAndWait(url("/page"));
    QVERIFY(first);
    CWebFrame *second = frame()->OpenPage(url("/untitled"));
    QVERIFY(second);
    // The first window became active although the state is off, as there was no other. The second
    // opens behind it. Its page need not have loaded, because only the active window is compared.
    QCOMPARE(frame()->windowManager()->ActiveWindow(), first);

    // Switched back on through the command. windowMenuListsTheWindows() expects each new window to
    // become the active one.
    QVERIFY(frame()->commands().Execute(Cmd::OpenActive));
    QVERIFY(frame()->commandState(Cmd::OpenActive).checked);
}

void tst_FrameCommands::historyListEntries_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");
    // Pages /h1 .. /h4 visited, then back to /h3 so that both lists hold entries.
    QTest::newRow("first back entry: one step") << int(CWebFrame::FirstBackCommand) << u"/h2"_s;
    // Entry ids count the steps from the current page: the first id is one step back, the next is
    // two. From /h3 these are /h2 and /h1.
    QTest::newRow("second back entry: two steps") << int(CWebFrame::FirstBackCommand + 1) << u"/h1"_s;
    QTest::newRow("first forward entry") << int(CWebFrame::FirstForwardCommand) << u"/h4"_s;
}

void tst_FrameCommands::historyListEntries()
{
    QFETCH(int, id);
    QFETCH(QString, expected);
    for (const char *path : {"/h1", "/h2", "/h3", "/h4"})
        m_server.setHtml(path, QByteArray("<title>") + path + "</title>");
    CWebFrame *window = m_fixture->openAndWait(url("/h1"));
    QVERIFY(window);
    // Each page is awaited before the next navigation, so that each gets an entry of its own in
    // the window's history.
    QVERIFY(MainFrameFixture::navigateAndWait(window, url("/h2")));
    QVERIFY(MainFrameFixture::navigateAndWait(window, url("/h3")));
    QVERIFY(MainFrameFixture::navigateAndWait(window, url("/h4")));
    window->GoBack(1);
    // Going back is asynchronous. The entries are counted from the current page, so /h3 has to be
    // reached before a command is looked up.
    QVERIFY(MainFrameFixture::waitForPage(window, url("/h3")));

    QVERIFY(frame()->commandState(id).enabled);
    QVERIFY(frame()->commands().Execute(id));
    QVERIFY(MainFrameFixture::waitForPage(window, m_server.url(expected).toString()));
}

void tst_FrameCommands::windowMenuListsTheWindows()
{
    QList<CWebFrame *> windows;
    // The first and the third window show the same page and title, so the checks below can't rely
    // on the text alone and also use the position, the check mark and the window pointer.
    for (const char *path : {"/page", "/untitled", "/page"}) {
        CWebFrame *window = m_fixture->openAndWait(url(path));
        QVERIFY(window);
        windows.append(window);
    }
    QMenu *menu = nullptr;
    // The menu is found by its visible title. If none matches, the pointer stays null and the
    // check after the loop stops the test.
    for (QAction *top : frame()->barSet()->menuBar()->actions()) {
        if (top->menu() && top->text() == u"ウィンドウ(&W)"_s)
            menu = top->menu();
    }
    QVERIFY(menu);
    const auto listed = [menu] {
        QList<QAction *> items;
        for (QAction *action : menu->actions()) {
            // Window entries are told from the menu's other items by the command id in their data.
            // An item without data gives 0, which is outside the range.
            const QVariant id = action->data();
            if (id.toInt() >= CMainFrame::FirstWindowListCommand && id.toInt() <= CMainFrame::LastWindowListCommand)
                items.append(action);
        }
        return items;
    };

    // Emitting the signal by hand refreshes the list as opening the menu would, without a popup
    // that blocks the test.
    Q_EMIT menu->aboutToShow();
    QList<QAction *> items = listed();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0)->text(), u"&1 Page title"_s);
    // Just the number is checked, as the page has no title of its own.
    QVERIFY(items.at(1)->text().startsWith(u"&2 "_s));
    QVERIFY(items.at(2)->isChecked()); // the active window
    QVERIFY(!items.at(0)->isChecked());

    // Opened again with the same windows: the very same items, and no item
    // of the menu added, removed or changed (Qt would lay it out again).
    const QList<QAction *> before = items;
    ActionEventCounter counter;
    // Installed after the first refresh, so only the events of the second one are counted.
    menu->installEventFilter(&counter);
    Q_EMIT menu->aboutToShow();
    menu->removeEventFilter(&counter);
    QCOMPARE(counter.count, 0);
    // Compares the action pointers, so items rebuilt with equal texts would fail.
    QCOMPARE(listed(), before);

    // A window closed: the list follows, and choosing an entry activates it.
    windows.at(1)->close();
    // Closing takes effect later, so the count is awaited before the menu is refreshed. The closed
    // window's pointer is not used again.
    BW_TRY_COMPARE(frame()->windowManager()->WindowCount(), 2);
    Q_EMIT menu->aboutToShow();
    items = listed();
    QCOMPARE(items.size(), 2);
    // The former third window moves up to number 2, since numbers follow the position in the list.
    QCOMPARE(items.at(1)->text(), u"&2 Page title"_s);
    QVERIFY(frame()->commands().Execute(CMainFrame::FirstWindowListCommand));
    BW_TRY_COMPARE(frame()->windowManager()->ActiveWindow(), windows.at(0));
}

BW_ENGINE_TEST_MAIN(tst_FrameCommands)
#include "tst_framecommands.moc"
