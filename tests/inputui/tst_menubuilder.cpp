// The main menus 128 and 129 as the menu builder makes them: their items and
// access keys, the display key appended to an item's text before it shows,
// the update handler, the fill handlers of the changing submenus, and one
// commandTriggered per chosen item.

#include "comcmd.h"
#include "failonwarnings.h"
#include "menubuilder.h"
#include "testprofile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The submenu reached from a top-level menu through the given titles.
QMenu *submenu(const QList<QMenu *> &topLevel, const QStringList &path)
{
    // The result stays null when no top-level title equals the first step. An empty path gives
    // value(0) as an empty string instead of an out-of-range access, so callers test the returned
    // pointer and need no check of the path.
    QMenu *menu = nullptr;
    for (QMenu *top : topLevel) {
        if (top->title() == path.value(0))
            menu = top;
    }
    // The walk goes down one menu for each further title and stops as soon as a step finds
    // nothing, because menu is then null. For {file, new window} the file menu comes from the loop
    // above, and a single pass here finds the submenu.
    for (qsizetype i = 1; menu && i < path.size(); ++i) {
        QMenu *next = nullptr;
        for (QAction *action : menu->actions()) {
            // Titles are compared whole, with the & of the access key and any trailing dots, so a
            // path must spell them exactly as the menu does. Plain commands with the same text are
            // passed over, since they have no menu.
            if (action->menu() && action->text() == path[i])
                next = action->menu();
        }
        menu = next;
    }
    return menu;
}

// Opens and closes a menu, as the user would.
void openAndClose(QMenu *menu)
{
    // popup() returns at once, unlike exec(), and QMenu emits aboutToShow from inside it. Whatever
    // is tied to the opening has therefore run before hide() is called, and a test can look at the
    // items straight after this function.
    menu->popup(QPoint(10, 10));
    menu->hide();
}

QStringList titles(const QList<QMenu *> &menus)
{
    QStringList list;
    for (QMenu *menu : menus)
        list.append(menu->title());
    return list;
}

} // namespace

// The test functions share one command table, reached through g_pComCmd, and one owner widget,
// while each builds its menus with a CMenuBuilder of its own. A function that changes the table or
// the global must put it back, because the later functions and data rows rely on the default keys.
class tst_MenuBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and before each row of a data-driven one, so
    // the call is repeated for all of them. It does not run before initTestCase().
    void init() { FailOnWarnings(); }
    void initTestCase();
    void cleanupTestCase();
    void topLevel();
    void items_data();
    void items();
    void displayKey_data();
    void displayKey();
    void updateHandlerBeforeShowing();
    void fillHandler_data();
    void fillHandler();
    void oneSignalPerItem();
    void itemsCopiedById();

private:
    // Declared before m_commands, so it is destroyed after the table that was constructed with its
    // settings file.
    TestProfile m_profile;
    std::unique_ptr<CComCmd> m_commands;
    QWidget m_owner;
};

void tst_MenuBuilder::initTestCase()
{
    QVERIFY(m_profile.isValid());
    m_commands = std::make_unique<CComCmd>(m_profile.settingsFile());
    m_commands->Load(); // the default keys
    // The global only borrows the table; m_commands keeps the ownership. It is set after Load(),
    // so the tests see a table with its keys already in place.
    g_pComCmd = m_commands.get();
}

void tst_MenuBuilder::cleanupTestCase()
{
    // The table lives until the test object is destroyed, so the global is cleared first and
    // cannot be left pointing at a deleted table.
    g_pComCmd = nullptr;
}

void tst_MenuBuilder::topLevel()
{
    CMenuBuilder builder;
    const QStringList menu128 = {u"ファイル(&F)"_s, u"編集(&E)"_s, u"表示(&V)"_s, u"お気に入り(&A)"_s,
                                 u"セキュリティ(&C)"_s, u"ツール(&T)"_s, u"ヘルプ(&H)"_s};
    QStringList menu129 = menu128;
    // Menu 129 has the same titles plus the window menu. Help is at index 6 of the seven titles,
    // so inserting there puts the window menu before it and moves help to index 7.
    menu129.insert(6, u"ウィンドウ(&W)"_s);
    QCOMPARE(titles(builder.BuildMainMenus(MenuTable::NoWindows, &m_owner)), menu128);
    const QList<QMenu *> withWindows = builder.BuildMainMenus(MenuTable::WithWindows, &m_owner);
    QCOMPARE(titles(withWindows), menu129);
    // Menu 129's favorites menu holds only a separator.
    const QList<QAction *> favorites = withWindows[3]->actions();
    QCOMPARE(favorites.size(), 1);
    QVERIFY(favorites[0]->isSeparator());
}

void tst_MenuBuilder::items_data()
{
    // A row names a menu by resource and path, then one entry in it by its zero-based position.
    // "128 file: exit" expects 10 entries and looks at position 9, which is the last one.
    // Separators and submenus count as entries, so adding one to a menu shifts the positions after
    // it and changes itemCount in the rows of that menu.
    QTest::addColumn<int>("resource");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("itemCount"); // of the menu at the end of path
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("id");        // 0 separator, -1 submenu
    QTest::addColumn<QString>("text");

    // Plain ints, because the value streamed into a row must have the type of its column. items()
    // casts the number back to MenuTable::Resource.
    const int n = MenuTable::NoWindows;
    const int w = MenuTable::WithWindows;
    const QString file = u"ファイル(&F)"_s;
    const QString edit = u"編集(&E)"_s;
    const QString view = u"表示(&V)"_s;
    const QString tools = u"ツール(&T)"_s;

    QTest::newRow("128 file: new window submenu") << n << QStringList{file} << 10 << 0 << -1 << u"新規ウィンドウ(&N)"_s;
    QTest::newRow("128 file: folders submenu") << n << QStringList{file} << 10 << 1 << -1 << u"フォルダーを開く(&O)"_s;
    QTest::newRow("128 file: separator") << n << QStringList{file} << 10 << 2 << 0 << QString();
    QTest::newRow("128 file: import") << n << QStringList{file} << 10 << 3 << 32786 << u"インポートおよびエクスポート(&I)..."_s;
    QTest::newRow("128 file: offline") << n << QStringList{file} << 10 << 5 << 32788 << u"オフライン作業(&W)"_s;
    QTest::newRow("128 file: exit") << n << QStringList{file} << 10 << 9 << 32790 << u"アプリケーションの終了(&X)"_s;
    QTest::newRow("129 file: save as") << w << QStringList{file} << 16 << 1 << 32778 << u"名前を付けて保存(&A)..."_s;
    QTest::newRow("129 file: print preview") << w << QStringList{file} << 16 << 6 << 32785 << u"印刷プレビュー(&V)..."_s;
    QTest::newRow("129 file: properties") << w << QStringList{file} << 16 << 10 << 32787 << u"プロパティ(&R)..."_s;
    QTest::newRow("129 file: closed pages") << w << QStringList{file} << 16 << 13 << -1 << u"最後に閉じたページ(&L)"_s;
    QTest::newRow("new window: blank") << w << QStringList{file, u"新規ウィンドウ(&N)"_s} << 5 << 2 << 32775 << u"ブランクページを開く(&B)"_s;
    QTest::newRow("new window: same page") << n << QStringList{file, u"新規ウィンドウ(&N)"_s} << 5 << 4 << 32777 << u"アクティブウィンドウと同じページを開く(&A)"_s;
    QTest::newRow("folders: temporary") << n << QStringList{file, u"フォルダーを開く(&O)"_s} << 4 << 3 << 32782 << u"一時ファイル(&T)"_s;
    QTest::newRow("closed pages: page undo") << n << QStringList{file, u"最後に閉じたページ(&L)"_s} << 1 << 0 << 32789 << u"ページアンドゥ(&U)"_s;

    QTest::newRow("128 edit: paste") << n << QStringList{edit} << 9 << 4 << 32797 << u"貼り付け(&P)"_s;
    QTest::newRow("128 edit: find") << n << QStringList{edit} << 9 << 8 << 32799 << u"文字列検索(&F)..."_s;
    QTest::newRow("129 edit: clipboard submenu") << w << QStringList{edit} << 18 << 4 << -1 << u"クリップボードにコピー(&L)"_s;
    QTest::newRow("129 edit: mark selection") << w << QStringList{edit} << 18 << 17 << 32806 << u"選択文字でマーキング(&W)"_s;
    QTest::newRow("clipboard: title and url") << w << QStringList{edit, u"クリップボードにコピー(&L)"_s} << 3 << 2 << 32796 << u"タイトルとURLをコピー(&W)"_s;

    QTest::newRow("128 view: zoom submenu") << n << QStringList{view} << 8 << 7 << -1 << u"表示のサイズ(&V)"_s;
    QTest::newRow("129 view: privacy") << w << QStringList{view} << 16 << 15 << 32850 << u"プライバシーレポート(&P)..."_s;
    QTest::newRow("toolbars: lock") << n << QStringList{view, u"ツールバー(&B)"_s} << 6 << 4 << 32810 << u"ツールバーの固定(&B)"_s;
    QTest::newRow("toolbars: customise") << w << QStringList{view, u"ツールバー(&B)"_s} << 6 << 5 << 32811 << u"ツールバーのカスタマイズ(&C)..."_s;
    QTest::newRow("focus: page") << n << QStringList{view, u"フォーカス(&F)"_s} << 8 << 0 << 32818 << u"Webページ(&W)"_s;
    QTest::newRow("zoom: 125%") << w << QStringList{view, u"表示のサイズ(&V)"_s} << 12 << 6 << 32844 << u"125%"_s;
    QTest::newRow("zoom: custom") << n << QStringList{view, u"表示のサイズ(&V)"_s} << 12 << 11 << 32848 << u"任意(&A)..."_s;
    QTest::newRow("move: up") << w << QStringList{view, u"移動(&M)"_s} << 5 << 2 << 32826 << u"上のフォルダーに移動(&U)"_s;
    QTest::newRow("refresh: reload all") << w << QStringList{view, u"更新(&R)"_s} << 5 << 4 << 32833 << u"すべてリロード(&O)"_s;
    QTest::newRow("font size: smallest") << w << QStringList{view, u"文字のサイズ(&X)"_s} << 5 << 4 << 32838 << u"最小(&A)"_s;

    QTest::newRow("128 favorites: organise") << n << QStringList{u"お気に入り(&A)"_s} << 4 << 2 << 32853 << u"お気に入りの整理(&O)..."_s;
    QTest::newRow("new-window security: inherit") << n << QStringList{u"セキュリティ(&C)"_s, u"新規ウィンドウの設定(&W)"_s} << 10 << 9 << 32861 << u"ポップアップ元ウィンドウの設定を継承(&P)"_s;
    QTest::newRow("active security: download") << w << QStringList{u"セキュリティ(&C)"_s, u"アクティブウィンドウ(&A)"_s} << 13 << 12 << 32871 << u"ActiveXのダウンロード(&D)"_s;

    QTest::newRow("128 tools: windows update") << n << QStringList{tools} << 12 << 3 << 32878 << u"Windows Update(&U)"_s;
    QTest::newRow("129 tools: page lock") << w << QStringList{tools} << 13 << 2 << 32874 << u"ページロック(&L)"_s;
    QTest::newRow("129 tools: options") << w << QStringList{tools} << 13 << 12 << 32884 << u"Brambleway オプション(&O)..."_s;
    // The same title leads to different contents in the two resources: one entry in 128 and four
    // in 129. The row for one resource says nothing about the other.
    QTest::newRow("128 auto refresh: timer only") << n << QStringList{tools, u"自動更新(&R)"_s} << 1 << 0 << 32876 << u"タイマー設定(&T)..."_s;
    QTest::newRow("129 auto refresh: cancel all") << w << QStringList{tools, u"自動更新(&R)"_s} << 4 << 0 << 32877 << u"すべてのページの自動更新を解除(&S)"_s;
    QTest::newRow("proxy: none") << n << QStringList{tools, u"プロキシサーバー(&S)"_s} << 3 << 2 << 32882 << u"プロキシサーバーを使用しない(&D)"_s;

    QTest::newRow("window: close others") << w << QStringList{u"ウィンドウ(&W)"_s} << 13 << 2 << 32887 << u"アクティブ以外すべて閉じる(&E)"_s;
    QTest::newRow("window: arrange icons") << w << QStringList{u"ウィンドウ(&W)"_s} << 13 << 12 << 32894 << u"アイコンの整列(&A)"_s;
    QTest::newRow("help: about") << n << QStringList{u"ヘルプ(&H)"_s} << 3 << 2 << 32896 << u"バージョン情報(&A)..."_s;
}

void tst_MenuBuilder::items()
{
    QFETCH(int, resource);
    QFETCH(QStringList, path);
    QFETCH(int, itemCount);
    QFETCH(int, position);
    QFETCH(int, id);
    QFETCH(QString, text);

    CMenuBuilder builder;
    // The list of top-level menus is a temporary that ends with this statement. Only the pointer
    // to the menu found is used afterwards.
    QMenu *menu = submenu(builder.BuildMainMenus(MenuTable::Resource(resource), &m_owner), path);
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    // A failing QCOMPARE returns from the function, so this check also guards the index on the
    // next line: a menu with too few entries fails here and is not read past its end.
    QCOMPARE(actions.size(), itemCount);
    QAction *action = actions[position];
    // A separator row has no text, command or prompt to compare, so it ends here.
    if (id == 0) {
        QVERIFY(action->isSeparator());
        return;
    }
    QCOMPARE(action->text(), text);
    // A submenu entry is checked for its text and its menu alone. The command id and the status
    // tip belong to entries that run a command.
    if (id < 0) {
        QVERIFY(action->menu());
    } else {
        QVERIFY(!action->menu());
        QCOMPARE(CMenuBuilder::CommandOf(action), id);
        QCOMPARE(action->statusTip(), CComCmd::CommandPrompt(id));
    }
}

void tst_MenuBuilder::displayKey_data()
{
    // The display key follows the item's text after a tab. Each row gives the text an item has
    // before the menu opens and the text it must have afterwards, so the rows cover adding a key,
    // exchanging one and taking one away.
    QTest::addColumn<bool>("withCommandTable");
    QTest::addColumn<int>("position"); // in the edit menu of 129
    QTest::addColumn<QString>("textBefore");
    QTest::addColumn<QString>("expected");

    // Find (Ctrl+F) and find next (F3) have display keys, select all none.
    QTest::newRow("key appended") << true << 9 << u"文字列検索(&F)..."_s << u"文字列検索(&F)...\tCtrl+F"_s;
    // The part after the tab is replaced and not added to: Ctrl+Q goes and F3 takes its place,
    // leaving one tab in the text.
    QTest::newRow("old key replaced") << true << 10 << u"下方向に検索(&B)\tCtrl+Q"_s << u"下方向に検索(&B)\tF3"_s;
    QTest::newRow("no display key") << true << 7 << u"すべて選択(&A)\tCtrl+A"_s << u"すべて選択(&A)"_s;
    // Without a table there are no keys to look up, and a key left from an earlier opening must
    // disappear instead of staying on show.
    QTest::newRow("no command table") << false << 9 << u"文字列検索(&F)...\tCtrl+F"_s << u"文字列検索(&F)..."_s;
}

void tst_MenuBuilder::displayKey()
{
    QFETCH(bool, withCommandTable);
    QFETCH(int, position);
    QFETCH(QString, textBefore);
    QFETCH(QString, expected);

    CMenuBuilder builder;
    QMenu *edit = builder.BuildMainMenus(MenuTable::WithWindows, &m_owner)[1];
    QAction *action = edit->actions()[position];
    action->setText(textBefore);
    // The global is switched for this one opening and restored before the comparison. A failing
    // QCOMPARE returns at once, and a null left behind would reach the rows and functions that
    // follow.
    g_pComCmd = withCommandTable ? m_commands.get() : nullptr;
    openAndClose(edit);
    g_pComCmd = m_commands.get();
    QCOMPARE(action->text(), expected);

    // A changed binding shows at the next opening.
    KeyBindingTable bindings = m_commands->Bindings();
    DisplayKeyTable keys = m_commands->DisplayKeys();
    CComCmd::SetDisplayKey(keys, 32798, CComCmd::KeySlot(0x41, true, false, true, false)); // Ctrl+Shift+A
    // The table is shared, so its keys are kept here and put back after the opening, again ahead
    // of the comparison that may leave the function. The changed copy in keys gives command 32798,
    // which has no display key by default, a key to show.
    const DisplayKeyTable saved = m_commands->DisplayKeys();
    m_commands->SetDisplayKeys(keys);
    openAndClose(edit);
    m_commands->SetDisplayKeys(saved);
    m_commands->SetBindings(bindings);
    // Position 7 is the select-all item that shows no key in the "no display key" row. The menu
    // was not rebuilt in between, so the new text can only come from the lookup made at the
    // opening.
    QCOMPARE(edit->actions()[7]->text(), u"すべて選択(&A)\tCtrl+Shift+A"_s);
}

void tst_MenuBuilder::updateHandlerBeforeShowing()
{
    CMenuBuilder builder;
    const QList<QMenu *> menus = builder.BuildMainMenus(MenuTable::WithWindows, &m_owner);
    QList<int> asked;
    // The QCOMPARE in this handler returns from the lambda alone. A mismatch is still recorded as
    // a failure, but the item then misses its ApplyCommandState call and the test function runs
    // on.
    builder.SetUpdateHandler([&](int id, QAction *action) {
        asked.append(id);
        // The display key is already there when the rule runs.
        if (id == 32774)
            QCOMPARE(action->text(), u"新しいウィンドウを開く(&E)\tCtrl+N"_s);
        // The rule treats two ids specially: 32775 is disabled and 32776 is checked. The other ids
        // are enabled and unchecked, which gives the checks below one item of each kind.
        CMenuBuilder::ApplyCommandState(action, id != 32775, id == 32776);
    });
    QMenu *file = menus[0];
    QMenu *newWindow = file->actions()[0]->menu();
    QVERIFY(newWindow);

    // Opening the file menu asks for its own items only.
    openAndClose(file);
    // The file menu of 129 has 16 entries, and eight ids are asked for. Separators and submenu
    // entries are left out, and so are the commands inside the submenus, such as 32774.
    QCOMPARE(asked, (QList<int>{32778, 32783, 32784, 32785, 32786, 32787, 32788, 32790}));

    asked.clear();
    openAndClose(newWindow);
    QCOMPARE(asked, (QList<int>{32774, 32775, 32776, 32777}));
    const QList<QAction *> items = newWindow->actions();
    // Four ids were asked for but the menu has five entries, because position 1 is no command. The
    // ids 32774 to 32777 are therefore at positions 0, 2, 3 and 4.
    QVERIFY(items[0]->isEnabled());
    QVERIFY(!items[2]->isEnabled());
    QVERIFY(items[3]->isChecked());
    QVERIFY(!items[4]->isChecked());
    QVERIFY(!items[4]->isCheckable()); // an unchecked item shows no box

    // The state follows the rule at every opening.
    builder.SetUpdateHandler([](int, QAction *action) { CMenuBuilder::ApplyCommandState(action, true, false); });
    // The new handler enables everything and checks nothing, so this opening has to undo both the
    // disabled state of 32775 and the check mark of 32776 that the first handler left on the same
    // actions.
    openAndClose(newWindow);
    QVERIFY(items[2]->isEnabled());
    QVERIFY(!items[3]->isChecked());
}

void tst_MenuBuilder::fillHandler_data()
{
    QTest::addColumn<int>("resource");
    QTest::addColumn<QStringList>("path");
    // The fill handler is told which menu is opening by this id. For the closed pages it is the
    // command at position 0 of the menu, 32789.
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("staticItems");

    QTest::newRow("closed pages, 128") << int(MenuTable::NoWindows) << QStringList{u"ファイル(&F)"_s, u"最後に閉じたページ(&L)"_s} << 32789 << 1;
    QTest::newRow("closed pages, 129") << int(MenuTable::WithWindows) << QStringList{u"ファイル(&F)"_s, u"最後に閉じたページ(&L)"_s} << 32789 << 1;
    QTest::newRow("proxy") << int(MenuTable::WithWindows) << QStringList{u"ツール(&T)"_s, u"プロキシサーバー(&S)"_s} << 32881 << 3;
    QTest::newRow("window list") << int(MenuTable::WithWindows) << QStringList{u"ウィンドウ(&W)"_s} << 32885 << 13;
}

void tst_MenuBuilder::fillHandler()
{
    QFETCH(int, resource);
    QFETCH(QStringList, path);
    QFETCH(int, firstId);
    QFETCH(int, staticItems);

    CMenuBuilder builder;
    const QList<QMenu *> menus = builder.BuildMainMenus(MenuTable::Resource(resource), &m_owner);
    QMenu *menu = submenu(menus, path);
    QVERIFY(menu);

    QList<int> filled;
    // The handler captures this by reference, so setting it to 1 later changes what the second
    // opening adds without installing a new handler.
    int entries = 3;
    QList<int> updatedBeforeFill;
    QList<int> updated;
    builder.SetUpdateHandler([&](int id, QAction *) { updated.append(id); });
    builder.SetFillHandler([&](int id, QMenu *target) {
        filled.append(id);
        // A copy of the ids updated so far. Finding firstId in it afterwards proves that the
        // menu's own items were updated before the fill handler was called.
        updatedBeforeFill = updated;
        QCOMPARE(target, menu);
        // Only the menu's own items are left from an earlier fill.
        QCOMPARE(target->actions().size(), staticItems);
        target->addSeparator();
        for (int i = 0; i < entries; ++i)
            target->addAction(u"entry %1"_s.arg(i))->setData(42801 + i);
    });
    openAndClose(menu);
    QCOMPARE(filled, QList<int>{firstId});
    // The separator counts as an entry as well. The window list has 13 items of its own, so it
    // holds 13 + 1 + 3 = 17 after this opening and 13 + 1 + 1 = 15 after the next.
    QCOMPARE(menu->actions().size(), staticItems + 1 + 3);
    QVERIFY(updatedBeforeFill.contains(firstId));
    QVERIFY(!updated.contains(42801)); // filled items are the filler's own

    entries = 1;
    openAndClose(menu);
    // Two openings make two calls, one for each. The smaller count below shows that the first fill
    // was removed and not added to.
    QCOMPARE(filled.size(), 2);
    QCOMPARE(menu->actions().size(), staticItems + 1 + 1);

    // The submenus around it are not filled.
    filled.clear();
    builder.SetFillHandler([&](int id, QMenu *) { filled.append(id); });
    // Opening a top-level menu does not open its submenus, so the closed pages and the proxy
    // servers must not be reported here although their parent menus are shown.
    for (QMenu *top : menus)
        openAndClose(top);
    openAndClose(submenu(menus, {u"ファイル(&F)"_s, u"新規ウィンドウ(&N)"_s}));
    // The window menu (129 only) is a top-level menu.
    QCOMPARE(filled, resource == MenuTable::WithWindows ? QList<int>{32885} : QList<int>{});
}

void tst_MenuBuilder::oneSignalPerItem()
{
    CMenuBuilder builder;
    const QList<QMenu *> menus = builder.BuildMainMenus(MenuTable::WithWindows, &m_owner);
    QSignalSpy spy(&builder, &CMenuBuilder::commandTriggered);

    QMenu *zoom = submenu(menus, {u"表示(&V)"_s, u"表示のサイズ(&V)"_s});
    QVERIFY(zoom);
    // The action is triggered without opening any menu, so the signal does not depend on a menu
    // having been shown first.
    zoom->actions()[3]->trigger(); // 400%
    menus[0]->actions()[1]->trigger(); // save as
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[0][0].toInt(), 32841);
    QCOMPARE(spy[1][0].toInt(), 32778);

    // A filled item with a command id comes out too; one without does not.
    builder.SetFillHandler([](int, QMenu *menu) {
        menu->addAction(u"Page"_s)->setData(42803);
        menu->addAction(u"no command"_s);
    });
    QMenu *closed = submenu(menus, {u"ファイル(&F)"_s, u"最後に閉じたページ(&L)"_s});
    // The fill happens at the opening, so the two added items exist only after this call. The menu
    // has one item of its own at position 0, which puts "Page" at 1 and "no command" at 2. They
    // stay after the menu is hidden, so they can still be triggered.
    openAndClose(closed);
    closed->actions()[1]->trigger();
    closed->actions()[2]->trigger();
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy[2][0].toInt(), 42803);

    // Through the keyboard, as a user picks it: Down, Enter.
    QMenu *help = menus.last();
    help->popup(QPoint(0, 0));
    // The keys are sent to the menu itself, so it has to be on screen before they arrive. Down
    // selects the first item and Return runs it, which gives 32895.
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTest::keyClick(help, Qt::Key_Down);
    QTest::keyClick(help, Qt::Key_Return);
    QTRY_COMPARE(spy.size(), 4);
    QCOMPARE(spy[3][0].toInt(), 32895);
}

void tst_MenuBuilder::itemsCopiedById()
{
    CMenuBuilder builder;
    // The ids are looked up among the main menu's commands, and the copies take their texts from
    // there. A 0 in the list makes a separator, the same convention as in the rows of
    // items_data().
    const int ids[] = {32775, 0, 32777};
    QMenu *menu = builder.BuildMenuOfItems(ids, &m_owner);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0]->text(), u"ブランクページを開く(&B)"_s);
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2]->text(), u"アクティブウィンドウと同じページを開く(&A)"_s);
    QSignalSpy spy(&builder, &CMenuBuilder::commandTriggered);
    // The copied item reports through the builder's own signal with the id of its original, so a
    // receiver cannot tell it from the item in the main menu.
    actions[2]->trigger();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toInt(), 32777);
}

// The macro creates the QApplication before the test object, which m_owner needs because a QWidget
// cannot exist without one. The moc include after it is required since a class with Q_OBJECT is
// defined in this source file.
QTEST_MAIN(tst_MenuBuilder)
#include "tst_menubuilder.moc"
