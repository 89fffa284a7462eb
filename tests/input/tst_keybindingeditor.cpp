// CKeyBindingEditor: the keys listed for a modifier combination, binding a
// key with the display keys it takes away, display-key choices, reset, and
// the copies taken from and written back to CComCmd.

#include "comcmd.h"
#include "commandids.h"
#include "keybindingeditor.h"
#include "testprofile.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The slot a key text names, -1 when none does.
int slotOfText(const QString &text)
{
    // Slots are tried in ascending order and the first that passes both tests is returned; a text
    // that no slot has falls through to -1.
    for (int slot = 0; slot < kKeySlotCount; ++slot) {
        const std::optional<KeySlotParts> parts = CComCmd::DecodeSlot(slot);
        // An empty optional never equals a text, so slots without one drop out here, and && keeps
        // parts from being read for them. The second test wants SlotOf() to give the same slot
        // back for its own key index and modifiers, which leaves out a slot that has a text but is
        // not a listed key.
        if (CComCmd::SlotText(slot) == text
            && CKeyBindingEditor::SlotOf(parts->keyIndex, parts->ctrl, parts->alt, parts->shift) == slot)
            return slot;
    }
    // bind() stops on this value, so a mistyped key in its table fails the row before anything is
    // bound.
    return -1;
}

QStringList textsOf(const QList<int> &slots)
{
    QStringList texts;
    // A slot without a text becomes "?" instead of being left out, so the list keeps its length
    // and order.
    for (int slot : slots)
        texts.append(CComCmd::SlotText(slot).value_or(u"?"_s));
    return texts;
}

// An empty result means that the command has no display key. A display slot without a text gives
// "?" instead, so the two cases stay apart.
QString displayKeyText(const CKeyBindingEditor &editor, int id)
{
    const std::optional<int> slot = editor.DisplayKey(id);
    return slot ? CComCmd::SlotText(*slot).value_or(u"?"_s) : QString();
}

} // namespace

// Qt Test calls a function once for each row of the _data function that shares its name. The tests
// that edit keys build their own editor, so none depends on what another one did.
class tst_KeyBindingEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyTexts_data();
    void keyTexts();
    void slotOf_data();
    void slotOf();
    void bind_data();
    void bind();
    void displayKey_data();
    void displayKey();
    void reset();
    void loadAndStore();
    void categoryCommands_data();
    void categoryCommands();
};

void tst_KeyBindingEditor::keyTexts_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    // Row numbers are key indexes: F1 is 0, F5 is 4, Esc 12, Insert 13 and Delete 14. So the plain
    // list ends after 13 keys and the Shift list after 15, while the rows with Ctrl or Alt go on
    // to index 69.
    QTest::newRow("none: F-keys and Esc") << false << false << false << 13 << 12 << u"Esc"_s;
    QTest::newRow("none: F1 first") << false << false << false << 13 << 0 << u"F1"_s;
    QTest::newRow("Shift: also Insert and Delete") << false << false << true << 15 << 14 << u"Shift+Delete"_s;
    QTest::newRow("Ctrl: every key") << true << false << false << 70 << 18 << u"Ctrl+←"_s;
    QTest::newRow("Alt: the JIS underscore last") << false << true << false << 70 << 69 << u"Alt+_"_s;
    QTest::newRow("Ctrl+Shift: letters") << true << false << true << 70 << 32 << u"Ctrl+Shift+A"_s;
    QTest::newRow("all three: modifiers in fixed order") << true << true << true << 70 << 4
                                                         << u"Ctrl+Alt+Shift+F5"_s;
}

void tst_KeyBindingEditor::keyTexts()
{
    QFETCH(bool, ctrl);
    QFETCH(bool, alt);
    QFETCH(bool, shift);
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(QString, text);

    const QStringList texts = CKeyBindingEditor::KeyTexts(ctrl, alt, shift);
    // QCOMPARE returns from the test when it fails, so at(row) is not reached with a list of the
    // wrong length.
    QCOMPARE(texts.size(), count);
    QCOMPARE(texts.at(row), text);
    // The row is the key index: the listed key's slot has this text.
    const std::optional<int> slot = CKeyBindingEditor::SlotOf(row, ctrl, alt, shift);
    QVERIFY(slot);
    QCOMPARE(CComCmd::SlotText(*slot), text);
}

void tst_KeyBindingEditor::slotOf_data()
{
    QTest::addColumn<int>("keyIndex");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("slot"); // -1: none

    QTest::newRow("Esc alone") << 12 << false << false << false << 12;
    QTest::newRow("Insert alone has none") << 13 << false << false << false << -1;
    // A slot is the key index plus 71 times a number for the modifiers, which is 3 for Shift
    // alone: 13 + 213 = 226. Alt alone counts 2, so Alt+A is 32 + 142 = 174; all three together
    // count 7, which gives 69 + 497 = 566.
    QTest::newRow("Shift+Insert") << 13 << false << false << true << 13 + 71 * 3;
    QTest::newRow("Shift+A has none") << 32 << false << false << true << -1;
    QTest::newRow("Alt+A") << 32 << false << true << false << 32 + 71 * 2;
    QTest::newRow("Ctrl+Alt+Shift+_") << 69 << true << true << true << 69 + 71 * 7;
    // The stride is 71 but the keys end at index 69, so 70 is inside the stride and still has to
    // be refused.
    QTest::newRow("index 70 is never a key") << 70 << true << false << false << -1;
    QTest::newRow("negative index") << -1 << true << false << false << -1;
}

void tst_KeyBindingEditor::slotOf()
{
    QFETCH(int, keyIndex);
    QFETCH(bool, ctrl);
    QFETCH(bool, alt);
    QFETCH(bool, shift);
    QFETCH(int, slot);

    QCOMPARE(CKeyBindingEditor::SlotOf(keyIndex, ctrl, alt, shift).value_or(-1), slot);
}

void tst_KeyBindingEditor::bind_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("id");           // bound to the key, 0 unbinds it
    QTest::addColumn<int>("watched");      // a command whose keys the binding touches
    QTest::addColumn<QString>("watchedDisplay");
    QTest::addColumn<QStringList>("watchedKeys");
    QTest::addColumn<QString>("newDisplay"); // the display key of id afterwards

    // The display key does not pass to another key: close still has Ctrl+W but shows nothing once
    // Ctrl+F4 is gone. Refresh keeps F5, because a further key leaves an existing display key
    // alone.
    QTest::newRow("display key of close taken by refresh")
        << u"Ctrl+F4"_s << int(Cmd::Refresh) << int(Cmd::Close) << QString() << QStringList{u"Ctrl+W"_s}
        << u"F5"_s;
    QTest::newRow("a non-display key of close taken: close keeps Ctrl+F4")
        << u"Ctrl+W"_s << int(Cmd::Refresh) << int(Cmd::Close) << u"Ctrl+F4"_s << QStringList{u"Ctrl+F4"_s}
        << u"F5"_s;
    QTest::newRow("unbinding F5 leaves refresh without keys")
        << u"F5"_s << 0 << int(Cmd::Refresh) << QString() << QStringList{} << QString();
    QTest::newRow("a free key added to refresh: its display key stays")
        << u"Ctrl+K"_s << int(Cmd::Refresh) << int(Cmd::Refresh) << u"F5"_s
        << QStringList{u"F5"_s, u"Ctrl+K"_s} << u"F5"_s;
    // F6 is the only key of NextWindow, so its list ends up empty. ViewStatusBar gets the key, but
    // a display key has to be chosen with SetDisplayKey().
    QTest::newRow("rebinding to a command without keys gives it no display key")
        << u"F6"_s << int(Cmd::ViewStatusBar) << int(Cmd::NextWindow) << QString() << QStringList{}
        << QString();
    QTest::newRow("an id outside the table unbinds")
        << u"F3"_s << int(Cmd::MaxCommand) << int(Cmd::FindNext) << QString() << QStringList{} << QString();
}

void tst_KeyBindingEditor::bind()
{
    QFETCH(QString, key);
    QFETCH(int, id);
    QFETCH(int, watched);
    QFETCH(QString, watchedDisplay);
    QFETCH(QStringList, watchedKeys);
    QFETCH(QString, newDisplay);

    CKeyBindingEditor editor; // the default keys
    const int slot = slotOfText(key);
    QVERIFY(slot >= 0);
    // Held as a value, not a reference, so that it still has the old table after Bind().
    const KeyBindingTable before = editor.Bindings();

    editor.Bind(slot, id);

    // An id that cannot be bound must leave 0 in the slot, as the MaxCommand row expects. The cast
    // gives QCOMPARE two operands of one type.
    QCOMPARE(editor.CommandOf(slot), quint16(CComCmd::IsBindableCommand(id) ? id : 0));
    QCOMPARE(displayKeyText(editor, watched), watchedDisplay);
    QCOMPARE(textsOf(editor.DisplayKeyChoices(watched)), watchedKeys);
    if (CComCmd::IsBindableCommand(id))
        QCOMPARE(displayKeyText(editor, id), newDisplay);
    // Nothing but the one slot changed in the binding table.
    for (int other = 0; other < kKeySlotCount; ++other) {
        if (other != slot)
            QCOMPARE(editor.Bindings()[other], before[other]);
    }
}

void tst_KeyBindingEditor::displayKey_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key"); // empty: none
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("display");

    QTest::newRow("close shows Ctrl+W") << int(Cmd::Close) << u"Ctrl+W"_s << true << u"Ctrl+W"_s;
    QTest::newRow("close shows nothing") << int(Cmd::Close) << QString() << true << QString();
    // A refusal must leave the earlier choice in place, so close still shows its default Ctrl+F4.
    QTest::newRow("a key bound elsewhere is refused") << int(Cmd::Close) << u"F5"_s << false << u"Ctrl+F4"_s;
    QTest::newRow("an unbound key is refused") << int(Cmd::Close) << u"Ctrl+K"_s << false << u"Ctrl+F4"_s;
    QTest::newRow("a command outside the table") << int(Cmd::MaxCommand) << QString() << false << QString();
}

void tst_KeyBindingEditor::displayKey()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    QFETCH(QString, display);

    CKeyBindingEditor editor;
    // An empty key becomes "no slot", which clears the display key. The optional type is spelled
    // out because nullopt and a plain int have no common type for the ?: operator.
    const std::optional<int> slot = key.isEmpty() ? std::nullopt : std::optional<int>(slotOfText(key));
    QCOMPARE(editor.SetDisplayKey(id, slot), accepted);
    QCOMPARE(displayKeyText(editor, id), display);
}

void tst_KeyBindingEditor::reset()
{
    CKeyBindingEditor editor;
    // Taking Ctrl+F4 also drops the display key of close, so both tables differ from the defaults
    // before Reset().
    editor.Bind(slotOfText(u"Ctrl+F4"_s), Cmd::Refresh);
    editor.Bind(slotOfText(u"Alt+Z"_s), 0);
    QVERIFY(editor.SetDisplayKey(Cmd::Close, std::nullopt));

    editor.Reset();

    KeyBindingTable bindings{};
    DisplayKeyTable displayKeys{};
    CComCmd::FillDefaults(bindings, displayKeys);
    QVERIFY(editor.Bindings() == bindings);
    QVERIFY(editor.DisplayKeys() == displayKeys);
    // Two equal tables would also pass if the defaults were empty on both sides; a known key text
    // rules that out.
    QCOMPARE(displayKeyText(editor, Cmd::Close), u"Ctrl+F4"_s);
}

void tst_KeyBindingEditor::loadAndStore()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    CComCmd commands(profile.settingsFile());
    commands.Load();
    CKeyBindingEditor editor;
    editor.Load(commands);
    editor.Bind(slotOfText(u"Ctrl+K"_s), Cmd::ViewStatusBar);
    // This has to follow Bind(): a key that is not bound to the command is refused as its display
    // key, and binding alone does not set one here.
    QVERIFY(editor.SetDisplayKey(Cmd::ViewStatusBar, slotOfText(u"Ctrl+K"_s)));
    // The component keeps its tables until the copies are stored.
    QCOMPARE(commands.BoundCommand(commands.Bindings(), slotOfText(u"Ctrl+K"_s)), quint16(0));

    editor.Store(commands);
    QVERIFY(commands.Bindings() == editor.Bindings());
    QVERIFY(commands.DisplayKeys() == editor.DisplayKeys());
    QVERIFY(commands.Save(SaveKeys));

    // A second component on the same file feeds a second editor, so the values below must have
    // gone through Save(). Ctrl+K is free in the defaults, so a Load() that changed nothing would
    // be noticed.
    CComCmd reloaded(profile.settingsFile());
    reloaded.Load();
    CKeyBindingEditor again;
    again.Load(reloaded);
    QCOMPARE(again.CommandOf(slotOfText(u"Ctrl+K"_s)), quint16(Cmd::ViewStatusBar));
    QCOMPARE(displayKeyText(again, Cmd::ViewStatusBar), u"Ctrl+K"_s);
    QCOMPARE(reloaded.MenuTextWithKey(Cmd::ViewStatusBar, u"ステータス バー(&B)"_s),
             u"ステータス バー(&B)\tCtrl+K"_s);
}

void tst_KeyBindingEditor::categoryCommands_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("firstText");

    // The ids of a category form an unbroken run, so its ends also give its size: 32790 - 32774 +
    // 1 = 17.
    QTest::newRow("ファイル") << 0 << 32774 << 32790 << u"新しいページを開く"_s;
    QTest::newRow("表示: the tooltip line of a three-line text") << 2 << 32807 << 32850
                                                               << u"標準のツールバーの表示/非表示"_s;
    QTest::newRow("お気に入り") << 3 << 32851 << 32853 << u"お気に入りに追加"_s;
    QTest::newRow("ヘルプ") << 7 << 32895 << 32896 << u"オンライン マニュアル"_s;
    QTest::newRow("no such category") << 8 << 0 << 0 << QString();
}

void tst_KeyBindingEditor::categoryCommands()
{
    QFETCH(int, category);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, firstText);

    const QList<quint16> ids = CKeyBindingEditor::CategoryCommands(category);
    // A first id of 0 marks a category that does not exist. The test ends here because first() and
    // last() need a list that is not empty.
    if (first == 0) {
        QVERIFY(ids.isEmpty());
        return;
    }
    QCOMPARE(ids.size(), last - first + 1);
    QCOMPARE(int(ids.first()), first);
    QCOMPARE(int(ids.last()), last);
    QCOMPARE(CKeyBindingEditor::CommandListText(ids.first()), firstText);
}

QTEST_GUILESS_MAIN(tst_KeyBindingEditor)
#include "tst_keybindingeditor.moc"
