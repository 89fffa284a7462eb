// Key slots: which key presses count, the slot arithmetic, the key texts and
// the routing of keys pressed inside a page.

#include "comcmd.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks how key presses become key slots: a Windows virtual key code with Ctrl, Alt and Shift
// gives key index + 71 * modifier combination, or no slot when the press does not count. One group
// of tables covers raw codes, the conversion from Qt keys, and whole KeyPress values. Another goes
// back from slots and codes to display texts, and the last fixes the route of a key pressed in a
// page. Each table lives in a _data function whose rows feed a short test body; only the decode
// test loops by itself. The metatype declaration lets PageKeyRoute be a column type.
Q_DECLARE_METATYPE(PageKeyRoute)

namespace {

// Real slots start at 0, so -1 cannot be mistaken for one in the int columns below.
constexpr int kNoSlot = -1;

// Folds "no slot" into an int so that one column can hold both outcomes. It tests whether a value
// is present, not whether it is nonzero, because slot 0 is a real result (F1 alone).
int slotOrNone(const std::optional<int> &slot)
{
    return slot ? *slot : kNoSlot;
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs a test with its table by name:
// slotText gets its rows from slotText_data. Renaming one of a pair without the other leaves the
// test without its data.
class tst_KeySlot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slotOfVirtualKey_data();
    void slotOfVirtualKey();
    void virtualKeyFromQt_data();
    void virtualKeyFromQt();
    void slotOfQtKeyPress_data();
    void slotOfQtKeyPress();
    void slotText_data();
    void slotText();
    void decodeRoundTrip();
    void keyName_data();
    void keyName();
    void pageKeyRouting_data();
    void pageKeyRouting();
};

void tst_KeySlot::slotOfVirtualKey_data()
{
    // Qt Test matches row values to columns by exact type, which is why the codes carry the u
    // suffix. An int literal in a uint column stops the test.
    QTest::addColumn<uint>("virtualKey");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("escAdmitted");
    QTest::addColumn<int>("slot");

    QTest::newRow("F1 alone") << 0x70u << false << false << false << false << 0;
    // The expected slots spell out key index + 71 * combination. The combinations are 0 none, 1
    // Ctrl, 2 Alt, 3 Shift, 4 Ctrl+Alt, 5 Ctrl+Shift, 6 Alt+Shift and 7 all three. F12 has index
    // 11, so Shift+F12 is 11 + 213 = 224.
    QTest::newRow("Shift+F12") << 0x7Bu << false << false << true << false << 11 + 71 * 3;
    QTest::newRow("Alt+Shift+F3") << 0x72u << false << true << true << false << 2 + 71 * 6;
    QTest::newRow("Ctrl+Alt+Shift+F5") << 0x74u << true << true << true << false << 4 + 71 * 7;
    // Esc has index 12, but it gets a slot only when the caller admits it. Without that, adding
    // Ctrl does not help either, as the row after next shows.
    QTest::newRow("Esc admitted") << 0x1Bu << false << false << false << true << 12;
    QTest::newRow("Esc not admitted") << 0x1Bu << false << false << false << false << kNoSlot;
    QTest::newRow("Ctrl+Esc not admitted") << 0x1Bu << true << false << false << false << kNoSlot;
    QTest::newRow("Shift+Esc admitted") << 0x1Bu << false << false << true << true << 12 + 71 * 3;
    // The admission flag is for Esc alone: Insert without a modifier has no slot even with the
    // flag set.
    QTest::newRow("Insert alone") << 0x2Du << false << false << false << true << kNoSlot;
    QTest::newRow("Shift+Insert") << 0x2Du << false << false << true << false << 13 + 71 * 3;
    QTest::newRow("Shift+Delete") << 0x2Eu << false << false << true << false << 14 + 71 * 3;
    // Shift alone is enough for Insert and Delete but not for BackSpace or Home, so the editing
    // keys cannot share one modifier rule.
    QTest::newRow("Shift+BackSpace") << 0x08u << false << false << true << false << kNoSlot;
    QTest::newRow("Ctrl+BackSpace") << 0x08u << true << false << false << false << 15 + 71;
    QTest::newRow("Shift+Home") << 0x24u << false << false << true << false << kNoSlot;
    QTest::newRow("Alt+Left") << 0x25u << false << true << false << false << 18 + 71 * 2;
    QTest::newRow("plain letter") << 0x41u << false << false << false << true << kNoSlot;
    // A letter with no modifier or only Shift is ordinary typing and gets no slot, while Ctrl+A
    // below does.
    QTest::newRow("Shift+letter") << 0x41u << false << false << true << true << kNoSlot;
    QTest::newRow("plain digit") << 0x35u << false << false << false << true << kNoSlot;
    QTest::newRow("Ctrl+A") << 0x41u << true << false << false << false << 32 + 71;
    // Letters run from index 32 for A to 57 for Z, and digits from 22 for 0 to 31 for 9. Here 57 +
    // 355 gives 412.
    QTest::newRow("Ctrl+Shift+Z") << 0x5Au << true << false << true << false << 57 + 71 * 5;
    QTest::newRow("Ctrl+Alt+0") << 0x30u << true << true << false << false << 22 + 71 * 4;
    QTest::newRow("Ctrl+@") << 0xC0u << true << false << false << false << 61 + 71;
    QTest::newRow("Alt+_ (0xE2)") << 0xE2u << false << true << false << false << 69 + 71 * 2;
    QTest::newRow("Shift+_ (0xE2)") << 0xE2u << false << false << true << false << kNoSlot;
    QTest::newRow("Ctrl+numpad 0 (not a key)") << 0x60u << true << false << false << false << kNoSlot;
    QTest::newRow("Ctrl+Space (not a key)") << 0x20u << true << false << false << false << kNoSlot;
    // 0x141 & 0xFF is 0x41, the code of A, so the result equals that of Ctrl+A: 32 + 71 = 103.
    QTest::newRow("only the low 8 bits count") << 0x141u << true << false << false << false << 32 + 71;
}

void tst_KeySlot::slotOfVirtualKey()
{
    QFETCH(uint, virtualKey);
    QFETCH(bool, ctrl);
    QFETCH(bool, alt);
    QFETCH(bool, shift);
    QFETCH(bool, escAdmitted);
    QFETCH(int, slot);
    QCOMPARE(slotOrNone(CComCmd::KeySlot(virtualKey, ctrl, alt, shift, escAdmitted)), slot);
}

void tst_KeySlot::virtualKeyFromQt_data()
{
    QTest::addColumn<int>("key");
    // Column types must match exactly here too, so a single modifier is wrapped in
    // Qt::KeyboardModifiers and a key is cast to int. Two modifiers joined with | already have the
    // flags type, but need parentheses because << binds tighter.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<uint>("virtualKey");

    const Qt::KeyboardModifiers none;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 67u << 0x70u;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << 0u << 0x7Bu;
    // A result of 0 means that the key has no virtual key code. The function keys end at F12.
    QTest::newRow("F13 has no code") << int(Qt::Key_F13) << none << 0u << 0u;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << 9u << 0x1Bu;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 0u << 0x08u;
    // The keypad flag alone does not rule a key out: Home and Delete from the keypad convert like
    // the normal ones, while the keypad's digits and minus in the next rows give 0.
    QTest::newRow("keypad Home (NumLock off)") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 79u << 0x24u;
    QTest::newRow("keypad Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 91u << 0x2Eu;
    QTest::newRow("keypad 1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 87u << 0u;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 82u << 0u;
    // Letters go by the Qt key alone, since Qt reports Key_A with or without Shift. The scan code
    // of 24 has no say in the result.
    QTest::newRow("letter ignores its key code") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 24u << 0x41u;
    // With Shift held, Qt reports the character typed, here an exclamation mark, so the scan code
    // has to lead back to the digit key. Scan code 10 gives 0x31, the code of 1.
    QTest::newRow("Shift+1 by position") << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 10u << 0x31u;
    // The same Qt key has two outcomes. A tilde with scan code 19 is the 0 key (0x30), but with
    // scan code 0 it is read as a character and becomes 0xDE further down. The position must
    // therefore be looked at before the character.
    QTest::newRow("Shift+0 by position") << int(Qt::Key_AsciiTilde) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 19u << 0x30u;
    // Scan code 0 says nothing about the position, so the character decides by the Japanese
    // layout, where Shift+7 types an apostrophe.
    QTest::newRow("Shift+7 by JIS character") << int(Qt::Key_Apostrophe) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 0x37u;
    QTest::newRow("- key") << int(Qt::Key_Minus) << none << 20u << 0xBDu;
    QTest::newRow("Shift+- (=)") << int(Qt::Key_Equal) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 0xBDu;
    QTest::newRow("^ key") << int(Qt::Key_AsciiCircum) << none << 21u << 0xDEu;
    QTest::newRow("Shift+^ (~) by character") << int(Qt::Key_AsciiTilde) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 0xDEu;
    QTest::newRow("yen key by position") << int(Qt::Key_Backslash) << none << 132u << 0xDCu;
    QTest::newRow("Shift+yen (|)") << int(Qt::Key_Bar) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 132u << 0xDCu;
    QTest::newRow("yen keysym") << int(Qt::Key_yen) << none << 0u << 0xDCu;
    // Two Japanese keys can type a backslash. Scan code 132 or no scan code gives the yen key,
    // 0xDC; scan code 97 in the next row gives the ro key, 0xE2.
    QTest::newRow("backslash without code is the yen key") << int(Qt::Key_Backslash) << none << 0u << 0xDCu;
    QTest::newRow("ro key types backslash") << int(Qt::Key_Backslash) << none << 97u << 0xE2u;
    QTest::newRow("Shift+ro (_)") << int(Qt::Key_Underscore) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 0xE2u;
    QTest::newRow("@ key") << int(Qt::Key_At) << none << 34u << 0xC0u;
    QTest::newRow("Shift+@ (`)") << int(Qt::Key_QuoteLeft) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 0xC0u;
    QTest::newRow("[ key") << int(Qt::Key_BracketLeft) << none << 35u << 0xDBu;
    QTest::newRow("Shift+[ ({)") << int(Qt::Key_BraceLeft) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 0xDBu;
    QTest::newRow("] key") << int(Qt::Key_BracketRight) << none << 51u << 0xDDu;
    QTest::newRow("; key") << int(Qt::Key_Semicolon) << none << 47u << 0xBBu;
    // Both characters of a key must give one code: plus and semicolon each become 0xBB, so a
    // binding on this key is found whether or not Shift is held.
    QTest::newRow("Shift+; (+)") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 47u << 0xBBu;
    QTest::newRow(": key") << int(Qt::Key_Colon) << none << 48u << 0xBAu;
    QTest::newRow("Shift+: (*)") << int(Qt::Key_Asterisk) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 0xBAu;
    QTest::newRow(", key") << int(Qt::Key_Comma) << none << 59u << 0xBCu;
    QTest::newRow("Shift+. (>)") << int(Qt::Key_Greater) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 0xBEu;
    QTest::newRow("Shift+/ (?)") << int(Qt::Key_Question) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 61u << 0xBFu;
    // Keys from here on have no part in the slots, and they give 0 even though their scan codes
    // are real ones.
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 65u << 0u;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 23u << 0u;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 36u << 0u;
    QTest::newRow("Ctrl itself") << int(Qt::Key_Control) << Qt::KeyboardModifiers(Qt::ControlModifier) << 37u << 0u;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << none << 112u << 0u;
}

void tst_KeySlot::virtualKeyFromQt()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(uint, scanCode);
    QFETCH(uint, virtualKey);
    QCOMPARE(CComCmd::VirtualKeyFromQt(key, modifiers, scanCode), virtualKey);
}

void tst_KeySlot::slotOfQtKeyPress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<bool>("escAdmitted");
    QTest::addColumn<int>("slot");

    const Qt::KeyboardModifiers none;
    QTest::newRow("plain a") << int(Qt::Key_A) << none << 38u << true << kNoSlot;
    QTest::newRow("Shift+a") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 38u << true << kNoSlot;
    // C is two letters after A, so its index is 32 + 2 = 34 and the slot is 34 + 71 = 105.
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier) << 54u << false << 34 + 71;
    // The exclamation mark must first be traced back to the 1 key by scan code 10. Its index is
    // 23, and Ctrl+Shift adds 71 * 5, which gives 378.
    QTest::newRow("Ctrl+Shift+1 (!)") << int(Qt::Key_Exclam) << (Qt::ControlModifier | Qt::ShiftModifier) << 10u << false << 23 + 71 * 5;
    QTest::newRow("Ctrl+Shift+ro (_)") << int(Qt::Key_Underscore) << (Qt::ControlModifier | Qt::ShiftModifier) << 97u << false << 69 + 71 * 5;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 118u << false << 13 + 71 * 3;
    QTest::newRow("Esc, not admitted") << int(Qt::Key_Escape) << none << 9u << false << kNoSlot;
    QTest::newRow("Esc, admitted") << int(Qt::Key_Escape) << none << 9u << true << 12;
    // Meta is ignored rather than refused: Meta+F5 lands on slot 4 like F5 alone, and Meta+A below
    // gets no slot, just like a plain letter.
    QTest::newRow("Meta is not a modifier here") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::MetaModifier) << 71u << false << 4;
    QTest::newRow("Meta+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::MetaModifier) << 38u << false << kNoSlot;
    // A keypad digit has no virtual key code, so even a modifier cannot give it a slot.
    QTest::newRow("Alt+keypad 1") << int(Qt::Key_1) << (Qt::AltModifier | Qt::KeypadModifier) << 87u << false << kNoSlot;
}

void tst_KeySlot::slotOfQtKeyPress()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(uint, scanCode);
    QFETCH(bool, escAdmitted);
    QFETCH(int, slot);
    // This KeyPress overload must agree with the overload for raw codes, so the slots follow the
    // same arithmetic.
    QCOMPARE(slotOrNone(CComCmd::KeySlot(KeyPress{key, modifiers, scanCode}, escAdmitted)), slot);
}

void tst_KeySlot::slotText_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");

    QTest::newRow("F5") << 4 << u"F5"_s;
    // The text lists modifiers as Ctrl, Alt, Shift, whatever the combination number. Slot 4 + 497
    // = 501 splits into index 4 (F5) and combination 7.
    QTest::newRow("all modifiers in fixed order") << 4 + 71 * 7 << u"Ctrl+Alt+Shift+F5"_s;
    QTest::newRow("Ctrl+Alt") << 0 + 71 * 4 << u"Ctrl+Alt+F1"_s;
    QTest::newRow("Alt+Shift") << 12 + 71 * 6 << u"Alt+Shift+Esc"_s;
    QTest::newRow("Alt+left arrow") << 18 + 71 * 2 << u"Alt+←"_s;
    QTest::newRow("Ctrl+up arrow") << 19 + 71 << u"Ctrl+↑"_s;
    QTest::newRow("Ctrl+right arrow") << 20 + 71 << u"Ctrl+→"_s;
    QTest::newRow("Ctrl+down arrow") << 21 + 71 << u"Ctrl+↓"_s;
    QTest::newRow("Shift+Esc") << 12 + 71 * 3 << u"Shift+Esc"_s;
    QTest::newRow("Ctrl+BackSpace") << 15 + 71 << u"Ctrl+BackSpace"_s;
    QTest::newRow("Ctrl+Shift+9") << 31 + 71 * 5 << u"Ctrl+Shift+9"_s;
    QTest::newRow("Ctrl+@") << 61 + 71 << u"Ctrl+@"_s;
    QTest::newRow("Ctrl+^ (0xDE)") << 59 + 71 << u"Ctrl+^"_s;
    QTest::newRow("Ctrl+\\ (0xDC)") << 60 + 71 << u"Ctrl+\\"_s;
    QTest::newRow("Ctrl+_ (0xE2)") << 69 + 71 << u"Ctrl+_"_s;
    // Index 70 is inside the slot range but has no key name, so the text stops after the last plus
    // sign. It is still a text, not a missing value.
    QTest::newRow("key 70 has no name") << 70 + 71 << u"Ctrl+"_s;
    // 567 is 70 + 71 * 7, the highest index with all three modifiers.
    QTest::newRow("last slot") << 567 << u"Ctrl+Alt+Shift+"_s;
}

void tst_KeySlot::slotText()
{
    QFETCH(int, slot);
    QFETCH(QString, text);
    // Comparing with an optional keeps a missing result distinct from a text, and needs no
    // dereference of a value that might be absent.
    QCOMPARE(CComCmd::SlotText(slot), std::optional<QString>(text));
}

void tst_KeySlot::decodeRoundTrip()
{
    // Every slot decodes to parts that give the same slot back (where the key
    // counts), and nothing outside 0-567 decodes.
    for (int slot = 0; slot < kKeySlotCount; ++slot) {
        const std::optional<KeySlotParts> parts = CComCmd::DecodeSlot(slot);
        // Must come before the next line, which dereferences the optional.
        QVERIFY(parts);
        // Slot 438, for example, splits into index 12 and Alt+Shift. That is combination 6, and 12
        // + 426 gives 438 again.
        QCOMPARE(parts->keyIndex + 71 * CComCmd::ModifierCombination(parts->ctrl, parts->alt, parts->shift), slot);
    }
    // 568 is 71 * 8, one past the last slot. A negative number such as kNoSlot must be refused as
    // well.
    QVERIFY(!CComCmd::DecodeSlot(568));
    QVERIFY(!CComCmd::DecodeSlot(-1));
    QVERIFY(!CComCmd::SlotText(568));
}

void tst_KeySlot::keyName_data()
{
    QTest::addColumn<uint>("virtualKey");
    QTest::addColumn<QString>("name");

    QTest::newRow("F10") << 0x79u << u"F10"_s;
    QTest::newRow("Insert") << 0x2Du << u"Insert"_s;
    QTest::newRow("BackSpace") << 0x08u << u"BackSpace"_s;
    QTest::newRow("left arrow") << 0x25u << u"←"_s;
    QTest::newRow("digit") << 0x37u << u"7"_s;
    QTest::newRow("letter") << 0x51u << u"Q"_s;
    QTest::newRow("0xE2") << 0xE2u << u"_"_s;
    QTest::newRow("0xDE") << 0xDEu << u"^"_s;
    QTest::newRow("0xBA") << 0xBAu << u":"_s;
    QTest::newRow("0xBB") << 0xBBu << u";"_s;
    // As with the slots, only the low byte counts: 0x1E2 & 0xFF is 0xE2, which is named with an
    // underscore.
    QTest::newRow("low 8 bits") << 0x1E2u << u"_"_s;
    QTest::newRow("not a key") << 0x60u << QString();
}

void tst_KeySlot::keyName()
{
    QFETCH(uint, virtualKey);
    QFETCH(QString, name);
    QCOMPARE(CComCmd::KeyName(virtualKey), name);
}

void tst_KeySlot::pageKeyRouting_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<PageKeyRoute>("route");

    const Qt::KeyboardModifiers none;
    // F5 keeps the same route with any of the modifiers tested, unlike F3, which goes to the
    // browser first when pressed alone.
    QTest::newRow("F5") << int(Qt::Key_F5) << none << PageKeyRoute::BindingsOnly;
    QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ControlModifier) << PageKeyRoute::BindingsOnly;
    QTest::newRow("Ctrl+Alt+Shift+F5") << int(Qt::Key_F5) << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << PageKeyRoute::BindingsOnly;
    QTest::newRow("plain letter") << int(Qt::Key_A) << none << PageKeyRoute::BrowserFirst;
    QTest::newRow("plain Esc") << int(Qt::Key_Escape) << none << PageKeyRoute::BrowserFirst;
    QTest::newRow("plain F3") << int(Qt::Key_F3) << none << PageKeyRoute::BrowserFirst;
    QTest::newRow("Ctrl+F") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::ControlModifier) << PageKeyRoute::BindingsOnly;
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ControlModifier) << PageKeyRoute::BindingsOnly;
    // Only the exact Ctrl+N is BindingsOnly. One more modifier, or Alt in place of Ctrl, moves the
    // key to BindingsFirst, and the same holds for Ctrl+Alt+F.
    QTest::newRow("Ctrl+Shift+N") << int(Qt::Key_N) << (Qt::ControlModifier | Qt::ShiftModifier) << PageKeyRoute::BindingsFirst;
    QTest::newRow("Ctrl+Alt+F") << int(Qt::Key_F) << (Qt::ControlModifier | Qt::AltModifier) << PageKeyRoute::BindingsFirst;
    QTest::newRow("Alt+N") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::AltModifier) << PageKeyRoute::BindingsFirst;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier) << PageKeyRoute::BindingsFirst;
    // Shift counts as a modifier for the route, although Shift with a letter has no slot of its
    // own.
    QTest::newRow("Shift+letter") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << PageKeyRoute::BindingsFirst;
}

void tst_KeySlot::pageKeyRouting()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(PageKeyRoute, route);
    // The scan code is 0 throughout, so these routes must follow from the key and the modifiers
    // alone.
    QCOMPARE(CComCmd::PageKeyRouting(KeyPress{key, modifiers, 0}), route);
}

// No window or widget is created, so a QCoreApplication is enough. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_KeySlot)
#include "tst_keyslot.moc"
