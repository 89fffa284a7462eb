// The keyboard page over its own CComCmd: capturing a key in the shortcut
// field, the key list of the modifier check boxes, binding a key (and the
// display key it takes from another command), the display-key choice, reset,
// and apply writing the tables while Cancel writes nothing.

#include "comcmd.h"
#include "commandids.h"
#include "comsystem.h"
#include "failonwarnings.h"
#include "optioncontext.h"
#include "optionmessagetest.h"
#include "optionpagekeyboard.h"
#include "privateprofile.h"
#include "testprofile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Records the key presses that reach the page past its child widgets.
class KeyRecorder final : public QObject
{
public:
    // Key codes in order of arrival. A key missing here was consumed by the child that had the
    // focus, because Qt hands only ignored key events up to the parent.
    QList<int> keys;

protected:
    // Installed on the page, this sees key events only once they are delivered to the page itself.
    // Other event types come through as well, so the type is tested before the cast to QKeyEvent.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        // Returning false lets the event go on to the page, so recording does not alter how the
        // key is handled.
        return false;
    }
};

// With no current row the index is invalid and its data converts to an empty string, so a
// comparison with a real label fails cleanly instead of crashing.
QString currentText(const QListView *view)
{
    return view->currentIndex().data().toString();
}

// Keeps the combo's order, so comparing the result checks the order of the entries as well as
// their presence.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each test once per row of its
// _data function. Around every run it calls init() and cleanup(), so each row starts with a new
// profile, component and page, and no edit carries over to the next.
class tst_OptionPageKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void capture_data();
    void capture();
    void tabLeavesTheField();
    void modifiers_data();
    void modifiers();
    void rebindTakesDisplayKey();
    void otherCategoryUnbinds();
    void chooseDisplayKey();
    void reset_data();
    void reset();
    void apply_data();
    void apply();
    void prepareWithoutComponent();

private:
    // This and the finders below look children up by object name, so those names are a contract
    // with the page: renaming a widget there makes findChild return null here. They also
    // dereference m_page and must not be called once it has been reset.
    QLineEdit *field() const { return m_page->findChild<QLineEdit *>(u"shortcutField"_s); }
    QListView *keyList() const { return m_page->findChild<QListView *>(u"keyList"_s); }
    QListView *commandList() const { return m_page->findChild<QListView *>(u"commandList"_s); }
    QComboBox *categories() const { return m_page->findChild<QComboBox *>(u"categoryList"_s); }
    QComboBox *displayKeys() const { return m_page->findChild<QComboBox *>(u"displayKeyList"_s); }
    QCheckBox *check(const QString &name) const { return m_page->findChild<QCheckBox *>(name); }
    QString description() const { return m_page->findChild<QLabel *>(u"description"_s)->text(); }
    // Sends press and release straight to the shortcut field, whichever widget has the focus. Held
    // modifiers are sent as key events of their own around the main key.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(field(), Qt::Key(key), modifiers);
    }
    void chooseCategory(int index)
    {
        categories()->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which QComboBox reserves for a choice by
        // the user, so it is emitted by hand to act as that choice.
        Q_EMIT categories()->activated(index);
    }
    // The category of the command must already be the one shown, since only a row number is set
    // here. Row 0 is "（なし）", hence the + 1: the first command of a category is row 1, the second
    // row 2. This relies on consecutive ids within a category.
    void chooseCommand(int id)
    {
        const int first = CComCmd::Categories()[CComCmd::CategoryOf(id)].firstId;
        commandList()->setCurrentIndex(commandList()->model()->index(id - first + 1, 0));
    }

    // The page's context holds raw pointers to the system and the commands, which this fixture
    // owns. Members are destroyed in reverse order of declaration, so the page has to stay
    // declared last.
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<CComCmd> m_commands;
    std::unique_ptr<COptionPageKeyboard> m_page;
};

void tst_OptionPageKeyboard::init()
{
    FailOnWarnings();
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    m_system = std::make_unique<CComSystem>(m_profile->settingsFile());
    m_system->Load();
    m_commands = std::make_unique<CComCmd>(m_profile->settingsFile());
    m_commands->Load(); // nothing stored: the default keys
    // The context carries plain pointers and takes no ownership; both objects have to outlive the
    // page.
    COptionContext context;
    context.system = m_system.get();
    context.commands = m_commands.get();
    m_page = std::make_unique<COptionPageKeyboard>(u"キーボード"_s, context);
    QVERIFY(m_page->prepare());
    m_page->show();
    m_page->activateWindow();
    // A widget gets keyboard focus only in an active window, so without this wait the focus check
    // below could fail depending on timing.
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    field()->setFocus();
    QTRY_VERIFY(field()->hasFocus());
}

// Runs after failed tests too, and takes things down in reverse order of init(). Resetting an
// empty pointer does nothing, which matters for the cancelled row of apply(), where the page is
// already gone.
void tst_OptionPageKeyboard::cleanup()
{
    m_page.reset();
    m_commands.reset();
    m_system.reset();
    m_profile.reset();
}

void tst_OptionPageKeyboard::capture_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");   // the field afterwards
    QTest::addColumn<QString>("checks"); // "CAS" for the boxes checked, "-" for a clear one
    // Row in the key list for the modifiers held, counted from 0. F5 is row 4 and Esc row 12; with
    // Ctrl or Alt the letters follow in alphabetical order, so P is 47, S is 50 and T is 51.
    QTest::addColumn<int>("keyRow");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("command");
    // True if the key press is expected to reach the page instead of stopping at the field.
    QTest::addColumn<bool>("passesOn");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers alt(Qt::AltModifier);
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << alt << u"Alt+←"_s << u"-A-"_s << 18 << u"表示"_s
                              << u"前に戻る"_s << false;
    QTest::newRow("Esc is captured, not the dialog's") << int(Qt::Key_Escape) << none << u"Esc"_s << u"---"_s
                                                       << 12 << u"表示"_s << u"中止"_s << false;
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << u"Ctrl+P"_s << u"C--"_s << 47 << u"ファイル"_s
                            << u"印刷"_s << false;
    // An access key would normally move the focus to its control. Here the field has to take the
    // key first, which capture() confirms by checking that the focus has not moved.
    QTest::newRow("Alt+T, an access key of the page") << int(Qt::Key_T) << alt << u"Alt+T"_s << u"-A-"_s
                                                      << 51 << u"ファイル"_s << u"（なし）"_s << false;
    QTest::newRow("Alt+S, another access key") << int(Qt::Key_S) << alt << u"Alt+S"_s << u"-A-"_s << 50
                                               << u"表示"_s << u"検索バーフォーカス設定"_s << false;
    QTest::newRow("Ctrl+Alt+Shift+F5 unbound") << int(Qt::Key_F5) << (ctrl | alt | shift)
                                               << u"Ctrl+Alt+Shift+F5"_s << u"CAS"_s << 4 << u"ファイル"_s
                                               << u"（なし）"_s << false;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << shift << u"Shift+Insert"_s << u"--S"_s << 13
                                  << u"ファイル"_s << u"（なし）"_s << false;
    // Shift is held, yet its box is expected clear: without a slot the selection stays where the
    // page opened, on row 0 with no modifiers.
    QTest::newRow("Shift+A has no slot: the field empties, the page stays")
        << int(Qt::Key_A) << shift << QString() << u"---"_s << 0 << u"ファイル"_s << u"（なし）"_s << false;
    QTest::newRow("a plain letter has no slot") << int(Qt::Key_K) << none << QString() << u"---"_s << 0
                                                << u"ファイル"_s << u"（なし）"_s << false;
    QTest::newRow("Page Down without a slot passes on") << int(Qt::Key_PageDown) << none << QString()
                                                        << u"---"_s << 0 << u"ファイル"_s << u"（なし）"_s
                                                        << true;
    QTest::newRow("Page Up without a slot passes on") << int(Qt::Key_PageUp) << none << QString() << u"---"_s
                                                      << 0 << u"ファイル"_s << u"（なし）"_s << true;
}

void tst_OptionPageKeyboard::capture()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, checks);
    QFETCH(int, keyRow);
    QFETCH(QString, category);
    QFETCH(QString, command);
    QFETCH(bool, passesOn);

    KeyRecorder recorder;
    // The filter sits on the page, not on the field, so it sees only what the field lets through.
    // Qt drops the filter when the local recorder is destroyed at the end of the run.
    m_page->installEventFilter(&recorder);
    // Leftover text that no row expects, so both a captured key and an emptied field show up as a
    // real change.
    field()->setText(u"前"_s);

    press(key, modifiers);

    QCOMPARE(field()->text(), text);
    // The checks string is read by position, Ctrl, Alt, Shift, so each row must supply three
    // characters: "-A-" means only Alt is checked.
    QCOMPARE(check(u"ctrlCheck"_s)->isChecked(), checks[0] == u'C');
    QCOMPARE(check(u"altCheck"_s)->isChecked(), checks[1] == u'A');
    QCOMPARE(check(u"shiftCheck"_s)->isChecked(), checks[2] == u'S');
    QCOMPARE(keyList()->currentIndex().row(), keyRow);
    QCOMPARE(categories()->currentText(), category);
    QCOMPARE(currentText(commandList()), command);
    // Tests for the one key and not the whole list, because the modifier keys of the click may be
    // recorded as well.
    QCOMPARE(recorder.keys.contains(key), passesOn);
    QVERIFY(field()->hasFocus());
    // Skipped for keys without a slot: the field is then empty while the key list still stands on
    // its first row.
    if (!text.isEmpty())
        QCOMPARE(currentText(keyList()), text);
    // Looking at keys is no edit.
    QVERIFY(!m_page->isChanged());
}

// Tab is the way out of the field by keyboard, so it must move the focus and leave the captured
// key in place instead of being captured itself.
void tst_OptionPageKeyboard::tabLeavesTheField()
{
    press(Qt::Key_F5);
    QCOMPARE(field()->text(), u"F5"_s);
    press(Qt::Key_Tab);
    QTRY_VERIFY(!field()->hasFocus());
    QCOMPARE(field()->text(), u"F5"_s);
}

void tst_OptionPageKeyboard::modifiers_data()
{
    QTest::addColumn<QString>("checks");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // The expected lengths differ by modifiers: 13 keys ending in Esc with none, 15 ending in
    // Delete with Shift alone, and 70 as soon as Ctrl or Alt is involved. That is why Shift+A has
    // no slot in capture() while Ctrl+P has one.
    QTest::newRow("none") << u"---"_s << 13 << u"F1"_s << u"Esc"_s;
    QTest::newRow("Shift") << u"--S"_s << 15 << u"Shift+F1"_s << u"Shift+Delete"_s;
    QTest::newRow("Ctrl") << u"C--"_s << 70 << u"Ctrl+F1"_s << u"Ctrl+_"_s;
    QTest::newRow("Alt+Shift") << u"-AS"_s << 70 << u"Alt+Shift+F1"_s << u"Alt+Shift+_"_s;
    QTest::newRow("all three") << u"CAS"_s << 70 << u"Ctrl+Alt+Shift+F1"_s << u"Ctrl+Alt+Shift+_"_s;
}

void tst_OptionPageKeyboard::modifiers()
{
    QFETCH(QString, checks);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    // Start elsewhere, on Alt+Z (page undo), so the refill shows.
    press(Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(currentText(commandList()), u"ページアンドゥ"_s);
    // Alt+Z left the Alt box checked. Clearing it gives every row the same start with all boxes
    // clear; for the "none" row this is the only change, as setChecked() with an unchanged value
    // emits nothing.
    check(u"altCheck"_s)->setChecked(false);
    check(u"ctrlCheck"_s)->setChecked(checks[0] == u'C');
    check(u"altCheck"_s)->setChecked(checks[1] == u'A');
    check(u"shiftCheck"_s)->setChecked(checks[2] == u'S');

    QAbstractItemModel *model = keyList()->model();
    QCOMPARE(model->rowCount(), count);
    QCOMPARE(model->index(0, 0).data().toString(), first);
    QCOMPARE(model->index(count - 1, 0).data().toString(), last);
    QCOMPARE(keyList()->currentIndex().row(), 0);
    // The first key's command is shown: F1 with any modifiers is unbound.
    QCOMPARE(currentText(commandList()), u"（なし）"_s);
    // Key 0 is the list's first row, combined with the modifiers in the order Ctrl, Alt, Shift.
    // SlotOf() returns an optional, and -2 gives the comparison a plain number if it is empty.
    QCOMPARE(m_page->selectedSlot(),
             CKeyBindingEditor::SlotOf(0, checks[0] == u'C', checks[1] == u'A', checks[2] == u'S').value_or(-2));
    QVERIFY(!m_page->isChanged());
}

void tst_OptionPageKeyboard::rebindTakesDisplayKey()
{
    // Connected before the first key press, so the count at the end covers the capture as well as
    // the edits.
    QSignalSpy changed(m_page.get(), &COptionPage::changed);
    press(Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(categories()->currentText(), u"ウィンドウ"_s);
    QCOMPARE(currentText(commandList()), u"閉じる"_s);
    QCOMPARE(description(), u"ウィンドウを閉じる"_s);
    // In slot order: Ctrl+F4 before Ctrl+W.
    QCOMPARE(comboTexts(displayKeys()), (QStringList{u"（なし）"_s, u"Ctrl+F4"_s, u"Ctrl+W"_s}));
    QCOMPARE(displayKeys()->currentText(), u"Ctrl+F4"_s);

    chooseCategory(2); // "表示"
    chooseCommand(Cmd::Refresh);

    const int slot = m_page->selectedSlot();
    QCOMPARE(m_page->editor().CommandOf(slot), quint16(Cmd::Refresh));
    QCOMPARE(currentText(commandList()), u"更新"_s);
    QCOMPARE(description(), u"現在のページを最新の情報に更新する"_s);
    // The new key joins the choices in slot order, but the command keeps the display key it
    // already had, F5.
    QCOMPARE(comboTexts(displayKeys()), (QStringList{u"（なし）"_s, u"F5"_s, u"Ctrl+F4"_s}));
    QCOMPARE(displayKeys()->currentText(), u"F5"_s);
    // Close keeps Ctrl+W but shows no key any more.
    QVERIFY(!m_page->editor().DisplayKey(Cmd::Close));
    // Only Ctrl+W is left. The "（なし）" entry belongs to the combo box and is not among the editor's
    // choices, so the combo shows two entries for this one.
    QCOMPARE(m_page->editor().DisplayKeyChoices(Cmd::Close).size(), 1);
    QVERIFY(m_page->isChanged());
    // Choosing the category and then the command are two steps, yet the signal is expected just
    // once.
    QCOMPARE(changed.size(), 1);

    // Back on close's remaining key, the page shows "（なし）" as its display key.
    press(Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(comboTexts(displayKeys()), (QStringList{u"（なし）"_s, u"Ctrl+W"_s}));
    QCOMPARE(displayKeys()->currentText(), u"（なし）"_s);
}

void tst_OptionPageKeyboard::otherCategoryUnbinds()
{
    press(Qt::Key_D, Qt::AltModifier);
    QCOMPARE(currentText(commandList()), u"アドレスバーフォーカス設定"_s);
    const int slot = m_page->selectedSlot();

    // Picking a different category unbinds the key at once, before any command of that category is
    // chosen.
    chooseCategory(0); // "ファイル"

    QCOMPARE(m_page->editor().CommandOf(slot), quint16(0));
    QCOMPARE(categories()->currentText(), u"ファイル"_s);
    // The "（なし）" row plus the 17 commands of the category.
    QCOMPARE(commandList()->model()->rowCount(), 1 + 17);
    QCOMPARE(currentText(commandList()), u"（なし）"_s);
    QCOMPARE(description(), QString());
    QVERIFY(!displayKeys()->isEnabled());
    // Alt+D was the key displayed for this command; unbinding it takes the display key away too.
    QVERIFY(!m_page->editor().DisplayKey(Cmd::FocusAddressBar));
    QVERIFY(m_page->isChanged());

    // "（なし）" binds nothing; a command then binds the key again.
    chooseCommand(Cmd::Print);
    QCOMPARE(m_page->editor().CommandOf(slot), quint16(Cmd::Print));
    chooseCategory(0); // the same category again: nothing changes
    QCOMPARE(m_page->editor().CommandOf(slot), quint16(Cmd::Print));
    // Selecting row 0 unbinds the key within the same category, without a category change.
    commandList()->setCurrentIndex(commandList()->model()->index(0, 0));
    QCOMPARE(m_page->editor().CommandOf(slot), quint16(0));
}

void tst_OptionPageKeyboard::chooseDisplayKey()
{
    press(Qt::Key_W, Qt::ControlModifier);
    const int ctrlW = displayKeys()->findText(u"Ctrl+W"_s);
    // findText() gives -1 for a missing entry, and index 0 is "（なし）", so only a value above 0 is a
    // real key.
    QVERIFY(ctrlW > 0);
    displayKeys()->setCurrentIndex(ctrlW);
    Q_EMIT displayKeys()->activated(ctrlW);
    QCOMPARE(m_page->editor().DisplayKey(Cmd::Close), m_page->selectedSlot());
    QVERIFY(m_page->isChanged());

    displayKeys()->setCurrentIndex(0);
    // Index 0 clears the display key of the command.
    Q_EMIT displayKeys()->activated(0);
    QVERIFY(!m_page->editor().DisplayKey(Cmd::Close));
    QVERIFY(m_page->apply());
    // Read from the component after apply(): with no display key the menu text comes back
    // unchanged, whereas a command with one gets a tab and the key name appended, as apply()
    // checks for Ctrl+K.
    QCOMPARE(m_commands->MenuTextWithKey(Cmd::Close, u"閉じる(&C)"_s), u"閉じる(&C)"_s);
}

void tst_OptionPageKeyboard::reset_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(IDYES);
    QTest::newRow("no") << int(IDNO);
}

// Makes two opposite edits, a default binding removed and a new one added, so a reset has to
// restore the first and drop the second.
void tst_OptionPageKeyboard::reset()
{
    QFETCH(int, answer);

    press(Qt::Key_F4, Qt::ControlModifier);
    chooseCategory(0); // unbinds Ctrl+F4
    press(Qt::Key_F1);
    chooseCommand(Cmd::Print);
    QVERIFY(m_page->isChanged());
    QVERIFY(m_page->apply()); // the edits are now the component's tables
    QVERIFY(!m_page->isChanged());
    // A copy of the table as applied, the state that answering No has to preserve.
    const KeyBindingTable edited = m_page->editor().Bindings();

    m_page->findChild<QPushButton *>(u"resetButton"_s)->click();
    QMessageBox *box = nullptr;
    // The click has to return before this polling can run, so the question box must not block. The
    // inner parentheses hold an assignment, which is retried until the box is found.
    QTRY_VERIFY((box = OptionMessageTest::find(m_page.get(), u"OptionResetQuestion"_s)));
    QCOMPARE(box->text(), u"キーボードの設定を初期状態に戻しますか？"_s);
    QCOMPARE(box->windowTitle(), u"キーボード"_s);
    QCOMPARE(box->icon(), QMessageBox::Question);
    QVERIFY(OptionMessageTest::answer(box, answer));
    // Waits for the box to be gone, so the page has dealt with the answer before its tables are
    // compared.
    QTRY_VERIFY(!OptionMessageTest::find(m_page.get(), u"OptionResetQuestion"_s));

    KeyBindingTable defaults{};
    DisplayKeyTable defaultDisplayKeys{};
    CComCmd::FillDefaults(defaults, defaultDisplayKeys);
    if (answer == IDYES) {
        QVERIFY(m_page->editor().Bindings() == defaults);
        QVERIFY(m_page->editor().DisplayKeys() == defaultDisplayKeys);
        // Changed is measured against the component, which still holds the applied edits; the
        // restored defaults differ from them until they are applied.
        QVERIFY(m_page->isChanged());
        // The key shown follows: F1 is unbound again.
        QCOMPARE(currentText(commandList()), u"（なし）"_s);
    } else {
        QVERIFY(m_page->editor().Bindings() == edited);
        QVERIFY(!m_page->isChanged());
        QCOMPARE(currentText(commandList()), u"印刷"_s);
    }
}

void tst_OptionPageKeyboard::apply_data()
{
    QTest::addColumn<bool>("applied");
    QTest::newRow("applied") << true;
    QTest::newRow("cancelled") << false;
}

// Both rows make the same edits and then differ only in whether the page applies them or is
// destroyed, so each later check has an applied and a cancelled outcome.
void tst_OptionPageKeyboard::apply()
{
    QFETCH(bool, applied);

    const QString file = m_profile->settingsFile();
    press(Qt::Key_K, Qt::ControlModifier);
    // Fetched now because the cancelled row destroys the page before the slot is needed.
    const int slot = m_page->selectedSlot();
    chooseCategory(2);
    chooseCommand(Cmd::ViewStatusBar);
    // Index 1 is the first real key after "（なし）". The command has no other key here, so this is
    // Ctrl+K.
    displayKeys()->setCurrentIndex(1);
    Q_EMIT displayKeys()->activated(1);
    QVERIFY(m_page->isChanged());

    if (applied)
        QVERIFY(m_page->apply());
    else
        m_page.reset(); // Cancel: the page goes with its copies

    // Ctrl+K has no command by default, so after Cancel the slot has to read 0.
    const quint16 expected = applied ? quint16(Cmd::ViewStatusBar) : quint16(0);
    QCOMPARE(CComCmd::BoundCommand(m_commands->Bindings(), slot), expected);
    // Looks the key up the way it is dispatched in the main window, beyond the raw table checked
    // above.
    QCOMPARE(m_commands->CommandForKey({Qt::Key_K, Qt::ControlModifier}, KeyDispatchMode::MainWindow), expected);
    // The profile starts with nothing stored, so the presence of this entry shows whether anything
    // was written.
    QCOMPARE(PrivateProfile::contains(file, u"Key"_s, u"State"_s), applied);
    QCOMPARE(PrivateProfile::contains(file, u"Command"_s, u"State"_s), applied);
    // Holds for both rows: applying this page must not write mouse settings.
    QVERIFY(!PrivateProfile::contains(file, u"Mouse"_s));

    // A second component reading the same file shows that the binding and display key were stored,
    // not just changed in memory.
    CComCmd reloaded(file);
    reloaded.Load();
    QCOMPARE(CComCmd::BoundCommand(reloaded.Bindings(), slot), expected);
    QCOMPARE(reloaded.MenuTextWithKey(Cmd::ViewStatusBar, u"ステータス バー(&B)"_s),
             applied ? u"ステータス バー(&B)\tCtrl+K"_s : u"ステータス バー(&B)"_s);
    // The cancelled row has no page left to ask, so the check has to stay under this condition.
    if (applied)
        QVERIFY(!m_page->isChanged());
}

// An empty context has no component to edit, and prepare() has to report that by returning false.
// The page is a local one, separate from the one init() builds.
void tst_OptionPageKeyboard::prepareWithoutComponent()
{
    COptionPageKeyboard page(u"キーボード"_s, COptionContext{});
    QVERIFY(!page.prepare());
}

// Supplies main() with an application object and runs the slots. The moc output is included
// afterwards because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_OptionPageKeyboard)
#include "tst_optionpagekeyboard.moc"
