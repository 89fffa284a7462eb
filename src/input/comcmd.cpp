/*
 * Keeps the key bindings, the key shown beside each menu command and the mouse actions, and
 * translates between key presses, slots and command ids. A key press becomes a Windows virtual-key
 * code, then a key index, then a slot that combines the index with the modifiers; the slot selects
 * a command number in the binding table. In memory bindings are command numbers, while the
 * settings file holds storage positions, so Load and Save convert between the two. InitInstance
 * creates and loads the shared instance, and ExitInstance destroys it without saving. The static
 * table functions work on tables passed in by the caller and leave the shared instance alone.
 */
#include "comcmd.h"

#include "profile.h"
#include "settings.h"
#include "stringtable.h"

#include <QtEndian>

#include <algorithm>

using namespace Qt::StringLiterals;

// Null until InitInstance has created the instance and again after ExitInstance, so a copy of the
// pointer must not be kept beyond that call.
CComCmd *g_pComCmd = nullptr;

namespace {

// Each section holds its data block under State; Command and Mouse also have a Count. Key has
// none: the Count of Command decides in Load whether the key block is read at all.
const QString kSectionKey = u"Key"_s;
const QString kSectionCommand = u"Command"_s;
const QString kSectionMouse = u"Mouse"_s;
const QString kKeyState = u"State"_s;
const QString kKeyCount = u"Count"_s;

// Arrow names, shared with the gesture arrows.
constexpr int kStringUp = 37019;
constexpr int kStringDown = 37020;
constexpr int kStringLeft = 37021;
constexpr int kStringRight = 37022;

// Which modifiers a key needs before it counts.
enum class KeyRule : quint8 {
    Always,        // F1-F12
    EscAdmitted,   // Esc, only where the caller admits it
    AnyModifier,   // Insert, Delete: Ctrl, Alt or Shift
    CtrlOrAlt,     // everything else
};

// One bindable key. Its place in kKeys is its key index, and the slots, and with them the saved
// key block, are built from that index, so reordering the table would hand existing bindings to
// other keys.
struct KeyDef
{
    quint8 virtualKey;
    KeyRule rule;
    QStringView name; // empty: the name is string nameId
    int nameId;
};

// In key-index order 0-69.
constexpr std::array<KeyDef, 70> kKeys = {{
    {0x70, KeyRule::Always, u"F1", 0},
    {0x71, KeyRule::Always, u"F2", 0},
    {0x72, KeyRule::Always, u"F3", 0},
    {0x73, KeyRule::Always, u"F4", 0},
    {0x74, KeyRule::Always, u"F5", 0},
    {0x75, KeyRule::Always, u"F6", 0},
    {0x76, KeyRule::Always, u"F7", 0},
    {0x77, KeyRule::Always, u"F8", 0},
    {0x78, KeyRule::Always, u"F9", 0},
    {0x79, KeyRule::Always, u"F10", 0},
    {0x7A, KeyRule::Always, u"F11", 0},
    {0x7B, KeyRule::Always, u"F12", 0},
    {0x1B, KeyRule::EscAdmitted, u"Esc", 0},
    {0x2D, KeyRule::AnyModifier, u"Insert", 0},
    {0x2E, KeyRule::AnyModifier, u"Delete", 0},
    {0x08, KeyRule::CtrlOrAlt, u"BackSpace", 0},
    {0x23, KeyRule::CtrlOrAlt, u"End", 0},
    {0x24, KeyRule::CtrlOrAlt, u"Home", 0},
    {0x25, KeyRule::CtrlOrAlt, {}, kStringLeft},
    {0x26, KeyRule::CtrlOrAlt, {}, kStringUp},
    {0x27, KeyRule::CtrlOrAlt, {}, kStringRight},
    {0x28, KeyRule::CtrlOrAlt, {}, kStringDown},
    {0x30, KeyRule::CtrlOrAlt, u"0", 0},
    {0x31, KeyRule::CtrlOrAlt, u"1", 0},
    {0x32, KeyRule::CtrlOrAlt, u"2", 0},
    {0x33, KeyRule::CtrlOrAlt, u"3", 0},
    {0x34, KeyRule::CtrlOrAlt, u"4", 0},
    {0x35, KeyRule::CtrlOrAlt, u"5", 0},
    {0x36, KeyRule::CtrlOrAlt, u"6", 0},
    {0x37, KeyRule::CtrlOrAlt, u"7", 0},
    {0x38, KeyRule::CtrlOrAlt, u"8", 0},
    {0x39, KeyRule::CtrlOrAlt, u"9", 0},
    {0x41, KeyRule::CtrlOrAlt, u"A", 0},
    {0x42, KeyRule::CtrlOrAlt, u"B", 0},
    {0x43, KeyRule::CtrlOrAlt, u"C", 0},
    {0x44, KeyRule::CtrlOrAlt, u"D", 0},
    {0x45, KeyRule::CtrlOrAlt, u"E", 0},
    {0x46, KeyRule::CtrlOrAlt, u"F", 0},
    {0x47, KeyRule::CtrlOrAlt, u"G", 0},
    {0x48, KeyRule::CtrlOrAlt, u"H", 0},
    {0x49, KeyRule::CtrlOrAlt, u"I", 0},
    {0x4A, KeyRule::CtrlOrAlt, u"J", 0},
    {0x4B, KeyRule::CtrlOrAlt, u"K", 0},
    {0x4C, KeyRule::CtrlOrAlt, u"L", 0},
    {0x4D, KeyRule::CtrlOrAlt, u"M", 0},
    {0x4E, KeyRule::CtrlOrAlt, u"N", 0},
    {0x4F, KeyRule::CtrlOrAlt, u"O", 0},
    {0x50, KeyRule::CtrlOrAlt, u"P", 0},
    {0x51, KeyRule::CtrlOrAlt, u"Q", 0},
    {0x52, KeyRule::CtrlOrAlt, u"R", 0},
    {0x53, KeyRule::CtrlOrAlt, u"S", 0},
    {0x54, KeyRule::CtrlOrAlt, u"T", 0},
    {0x55, KeyRule::CtrlOrAlt, u"U", 0},
    {0x56, KeyRule::CtrlOrAlt, u"V", 0},
    {0x57, KeyRule::CtrlOrAlt, u"W", 0},
    {0x58, KeyRule::CtrlOrAlt, u"X", 0},
    {0x59, KeyRule::CtrlOrAlt, u"Y", 0},
    {0x5A, KeyRule::CtrlOrAlt, u"Z", 0},
    // The punctuation keys as printed on a Japanese keyboard.
    {0xBD, KeyRule::CtrlOrAlt, u"-", 0},
    {0xDE, KeyRule::CtrlOrAlt, u"^", 0},
    {0xDC, KeyRule::CtrlOrAlt, u"\\", 0},
    {0xC0, KeyRule::CtrlOrAlt, u"@", 0},
    {0xDB, KeyRule::CtrlOrAlt, u"[", 0},
    {0xDD, KeyRule::CtrlOrAlt, u"]", 0},
    {0xBB, KeyRule::CtrlOrAlt, u";", 0},
    {0xBA, KeyRule::CtrlOrAlt, u":", 0},
    {0xBC, KeyRule::CtrlOrAlt, u",", 0},
    {0xBE, KeyRule::CtrlOrAlt, u".", 0},
    {0xBF, KeyRule::CtrlOrAlt, u"/", 0},
    {0xE2, KeyRule::CtrlOrAlt, u"_", 0},
}};

// Virtual-key code (low 8 bits) -> key index + 1, 0 when the key is not bindable.
constexpr std::array<quint8, 256> kKeyIndexByVirtualKey = [] {
    // Storing index + 1 leaves 0 free for keys that are absent: F1 (0x70) has index 0 and gets 1,
    // Esc (0x1B) has index 12 and gets 13.
    std::array<quint8, 256> table{};
    for (size_t i = 0; i < kKeys.size(); ++i)
        table[kKeys[i].virtualKey] = quint8(i + 1);
    return table;
}();

constexpr quint8 kVkOemMinus = 0xBD, kVkOemCaret = 0xDE, kVkOemYen = 0xDC, kVkOemAt = 0xC0,
                 kVkOemBracketLeft = 0xDB, kVkOemBracketRight = 0xDD, kVkOemSemicolon = 0xBB,
                 kVkOemColon = 0xBA, kVkOemComma = 0xBC, kVkOemPeriod = 0xBE, kVkOemSlash = 0xBF,
                 kVkOemRo = 0xE2;

// X11 key codes (evdev + 8) of the digit row and the punctuation keys of a
// JIS keyboard, by position.
quint8 virtualKeyOfKeyCode(quint32 keyCode)
{
    // Both numberings are consecutive here: key code 12 gives 0x31 + 2 = 0x33, the 3 key. The 0
    // key sits after 9 on the keyboard but before 1 in the virtual-key codes, hence its own case
    // below.
    if (keyCode >= 10 && keyCode <= 18) // 1-9
        return quint8(0x31 + (keyCode - 10));
    switch (keyCode) {
    case 19: return 0x30; // 0
    case 20: return kVkOemMinus;        // - =
    case 21: return kVkOemCaret;        // ^ ~
    case 132: return kVkOemYen;         // ¥ |   (evdev KEY_YEN)
    case 34: return kVkOemAt;           // @ `
    case 35: return kVkOemBracketLeft;  // [ {
    case 47: return kVkOemSemicolon;    // ; +
    case 48: return kVkOemColon;        // : *
    case 51: return kVkOemBracketRight; // ] }
    case 59: return kVkOemComma;        // , <
    case 60: return kVkOemPeriod;       // . >
    case 61: return kVkOemSlash;        // / ?
    case 97: return kVkOemRo;           // \ _   (evdev KEY_RO)
    default: return 0;
    }
}

// A printable Qt key (Latin-1) on the JIS layout, unshifted or shifted.
quint8 virtualKeyOfCharacter(int key)
{
    // Qt's digit values equal the virtual-key codes 0x30 to 0x39, so the value passes through
    // unchanged.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return quint8(key);
    switch (key) {
    // On a JIS keyboard these nine characters are Shift with 1 to 9, so each leads back to its
    // digit key.
    case Qt::Key_Exclam: return 0x31;
    case Qt::Key_QuoteDbl: return 0x32;
    case Qt::Key_NumberSign: return 0x33;
    case Qt::Key_Dollar: return 0x34;
    case Qt::Key_Percent: return 0x35;
    case Qt::Key_Ampersand: return 0x36;
    case Qt::Key_Apostrophe: return 0x37;
    case Qt::Key_ParenLeft: return 0x38;
    case Qt::Key_ParenRight: return 0x39;
    case Qt::Key_Minus:
    case Qt::Key_Equal: return kVkOemMinus;
    case Qt::Key_AsciiCircum:
    case Qt::Key_AsciiTilde: return kVkOemCaret;
    // The character alone cannot tell the yen key from the key that carries both backslash and
    // underscore. It counts as the yen key here; the lookup by key code, which runs first, does
    // tell them apart.
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
    case Qt::Key_yen: return kVkOemYen;
    case Qt::Key_At:
    case Qt::Key_QuoteLeft: return kVkOemAt;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return kVkOemBracketLeft;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return kVkOemBracketRight;
    case Qt::Key_Semicolon:
    case Qt::Key_Plus: return kVkOemSemicolon;
    case Qt::Key_Colon:
    case Qt::Key_Asterisk: return kVkOemColon;
    case Qt::Key_Comma:
    case Qt::Key_Less: return kVkOemComma;
    case Qt::Key_Period:
    case Qt::Key_Greater: return kVkOemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return kVkOemSlash;
    case Qt::Key_Underscore: return kVkOemRo;
    default: return 0;
    }
}

// The storage order of the settings file; 0 marks the four places without a command.
constexpr std::array<quint16, kStoragePlaces> kStorageOrder = {
    32774, 32775, 32776, 32777, 32778, 32783, 32784, 32785, 32786, 32787, //
    32788, 32789, 32790, 32791, 32792, 32793, 32794, 32795, 32796, 32797, //
    32798, 32799, 32800, 32801, 32802, 32803, 32804, 32805, 32806, 32807, //
    32808, 32809, 32810, 32812, 32813, 32814, 32817, 32819, 32820, 32821, //
    32822, 32823, 32824, 32825, 32826, 32827, 32828, 32829, 32830, 32831, //
    32832, 32833, 32834, 32835, 32836, 32837, 32838, 32849, 32850, 32851, //
    32853, 32854, 32855, 32856, 32857, 32858, 32859, 32860, 0,     32861, //
    32862, 32863, 32864, 32865, 32866, 32867, 32868, 32869, 32870, 32871, //
    32872, 32873, 32874, 32875, 32876, 32877, 32879, 0,     32883, 32884, //
    32885, 32886, 32887, 32888, 32889, 32890, 32891, 32892, 32893, 32894, //
    32896, 32880, 0,     32839, 32840, 32848, 0,     32811, 32816, 32878, //
    32815, 32818, 32895, 32881, 32882, 32779, 32780, 32781, 32782, 32841, //
    32842, 32843, 32844, 32845, 32846, 32847, 32852,
};

// Command number -> storage position (index 0 unused).
constexpr std::array<quint8, 124> kPositionByNumber = [] {
    // 32773 has to equal Cmd::First - 1, the base that CommandNumber subtracts, or StoragePosition
    // would look in the wrong entry. Example: 32783 has number 10 and stands at array index 5,
    // which gives it position 6.
    std::array<quint8, 124> table{};
    for (size_t i = 0; i < kStorageOrder.size(); ++i) {
        if (kStorageOrder[i] != 0)
            table[kStorageOrder[i] - 32773] = quint8(i + 1);
    }
    return table;
}();

// Every bindable command has exactly one place.
static_assert([] {
    // Dropping a command from kStorageOrder stops the build here. Without the check its position
    // would be 0, and Save would write its bindings as unbound. Number 0 stands for no command and
    // is left out of the loop.
    int places = 0;
    for (size_t number = 1; number < kPositionByNumber.size(); ++number) {
        if (kPositionByNumber[number] == 0)
            return false;
        ++places;
    }
    return places == 123;
}());

// The order is the index that ActionCommand and ActionCommandName take. The closing 0 is a place
// without a command.
constexpr std::array<quint16, kActionCommandPlaces> kActionCommands = {
    Cmd::Close,    Cmd::CloseAll, Cmd::CloseOthers, Cmd::SendToBack, Cmd::Back,     Cmd::Forward,
    Cmd::UpFolder, Cmd::Home,     Cmd::Stop,        Cmd::StopAll,    Cmd::Refresh,  Cmd::RefreshAll,
    Cmd::PageLock, Cmd::AutoRefresh, Cmd::AddFavorite, Cmd::NextWindow, Cmd::PreviousWindow, 0,
};

// The ranges join without a gap from 32774 to 32896 and do not overlap, so an id in that span
// belongs to exactly one category.
constexpr std::array<CommandCategory, 8> kCategories = {{
    {u"ファイル", 32774, 32790},
    {u"編集", 32791, 32806},
    {u"表示", 32807, 32850},
    {u"お気に入り", 32851, 32853},
    {u"セキュリティ", 32854, 32871},
    {u"ツール", 32872, 32884},
    {u"ウィンドウ", 32885, 32894},
    {u"ヘルプ", 32895, 32896},
}};

// displayKey picks the combination shown in the menu when a command has several: Close is bound to
// both Ctrl+W and Ctrl+F4, and Ctrl+F4 is the one displayed.
struct DefaultBinding
{
    quint8 virtualKey;
    bool ctrl, alt, shift;
    quint16 id;
    bool displayKey;
};

// Each row must name a key from kKeys with modifiers that the key's rule accepts, because
// FillDefaults relies on getting a slot for it. A letter alone or with Shift, for instance, has
// none.
constexpr DefaultBinding kDefaultBindings[] = {
    {'N', true, false, false, Cmd::NewPage, true},
    {'P', true, false, false, Cmd::Print, true},
    {'Z', false, true, false, Cmd::PageUndo, true},
    {0x73, false, true, false, Cmd::Exit, true}, // Alt+F4
    {'F', true, false, false, Cmd::Find, true},
    {0x72, false, false, false, Cmd::FindNext, true},             // F3
    {0x72, false, false, true, Cmd::FindPrevious, true},          // Shift+F3
    {0x71, false, false, false, Cmd::Mark, true},                 // F2
    {0x71, false, false, true, Cmd::ClearMark, true},             // Shift+F2
    {0x72, false, true, false, Cmd::FindSelectionNext, true},     // Alt+F3
    {0x72, false, true, true, Cmd::FindSelectionPrevious, true},  // Alt+Shift+F3
    {0x71, false, true, false, Cmd::MarkSelection, true},         // Alt+F2
    {'B', false, true, false, Cmd::FocusPage, true},
    {'D', false, true, false, Cmd::FocusAddressBar, true},
    {'S', false, true, false, Cmd::FocusSearchBar, true},
    {'O', false, true, false, Cmd::FocusFavoritesBar, true},
    {'P', false, true, false, Cmd::FocusPageListBar, true},
    {'H', false, true, false, Cmd::FocusHistoryBar, true},
    {0x25, false, true, false, Cmd::Back, true},                  // Alt+←
    {0x27, false, true, false, Cmd::Forward, true},               // Alt+→
    {0x26, false, true, false, Cmd::UpFolder, true},              // Alt+↑
    {0x24, false, true, false, Cmd::Home, true},                  // Alt+Home
    {0x1B, false, false, false, Cmd::Stop, true},                 // Esc
    {0x1B, false, false, true, Cmd::StopAll, true},               // Shift+Esc
    {0x74, false, false, false, Cmd::Refresh, true},              // F5
    {0x74, false, false, true, Cmd::RefreshAll, true},            // Shift+F5
    {0x74, true, false, false, Cmd::Reload, true},                // Ctrl+F5
    {0x74, true, false, true, Cmd::ReloadAll, true},              // Ctrl+Shift+F5
    {'W', true, false, false, Cmd::Close, false},
    {0x73, true, false, false, Cmd::Close, true},                 // Ctrl+F4
    {0x73, true, false, true, Cmd::CloseAll, true},               // Ctrl+Shift+F4
    {0x73, false, false, true, Cmd::CloseOthers, true},           // Shift+F4
    {0x75, false, true, false, Cmd::SendToBack, true},            // Alt+F6
    {0x75, false, false, false, Cmd::NextWindow, true},           // F6
    {0x75, false, false, true, Cmd::PreviousWindow, true},        // Shift+F6
};

// Entries above this cannot come from any block we write; a count that big
// is a damaged value and is read as unreadable rather than allocated.
constexpr quint32 kMaxStoredEntries = 32767;

// Storage position for a mouse action, 0 when the id is no bindable command. The range test comes
// before the cast to int, so a large 32-bit value cannot turn negative on the way.
quint32 storagePositionOfId(quint32 id)
{
    return id <= 0xFFFF ? quint32(CComCmd::StoragePosition(int(id))) : 0;
}

// Index into the display-key table: 0 for Cmd::First, so one less than the command number, and -1
// for an id that is not bindable. Load and Save skip the test for -1 because a nonzero id from
// CommandAtStoragePosition is bindable.
int displayIndex(int id)
{
    return CComCmd::IsBindableCommand(id) ? id - Cmd::First : -1;
}

} // namespace

CComCmd::CComCmd(const QString &settingsFile)
    : m_file(settingsFile)
{
}

bool CComCmd::InitInstance()
{
    // A further call keeps the existing instance and only loads again, so changes not yet saved
    // give way to the contents of the file.
    if (!g_pComCmd) {
        g_pComCmd = new (std::nothrow) CComCmd(ProfilePaths::settingsFile());
        if (!g_pComCmd)
            return false;
    }
    g_pComCmd->Load();
    return true;
}

void CComCmd::ExitInstance()
{
    delete g_pComCmd;
    g_pComCmd = nullptr;
}

// Rebuilds all three tables from the settings file. Bindings and display keys are taken together
// or not at all, while the mouse actions are read independently of them and have no defaults here.
// A stored position that leads to no command counts as unbound.
void CComCmd::Load()
{
    m_bindings.fill(0);
    m_displayKeys.fill(0);
    m_mouseActions.fill(0);

    const quint32 count = ReadSettingUInt(kSectionCommand, kKeyCount, 0, m_file);
    // A missing or zero Count is the one case that brings in the defaults. With a Count above the
    // limit, or a block that cannot be read, the key tables stay empty.
    if (count == 0) {
        FillDefaults(m_bindings, m_displayKeys);
    } else if (count <= kMaxStoredEntries) {
        QByteArray keyBlock(kKeySlotCount, '\0');
        QByteArray commandBlock(int(count) * 2, '\0');
        // Both blocks are read before either table is filled, so a failure in the second does not
        // leave bindings without their display keys.
        if (ReadSettingStruct(kSectionKey, kKeyState, keyBlock.data(), kKeySlotCount, m_file)
            && ReadSettingStruct(kSectionCommand, kKeyState, commandBlock.data(),
                                 commandBlock.size(), m_file)) {
            for (int slot = 0; slot < kKeySlotCount; ++slot) {
                // The byte is a storage position, not a command number: a stored 6 leads to id
                // 32783, which is kept as number 10.
                const quint16 id = CommandAtStoragePosition(quint8(keyBlock[slot]));
                if (id != 0)
                    m_bindings[slot] = quint8(CommandNumber(id));
            }
            // Entry i belongs to the command at position i + 1, and its value is a slot + 1.
            // Entries beyond the last place lead to no command and are dropped.
            for (quint32 i = 0; i < count; ++i) {
                const quint16 displayKey = qFromLittleEndian<quint16>(commandBlock.constData() + i * 2);
                const quint16 id = CommandAtStoragePosition(qint64(i) + 1);
                if (displayKey != 0 && id != 0)
                    m_displayKeys[displayIndex(id)] = displayKey;
            }
        }
    }

    const quint32 mouseCount = ReadSettingUInt(kSectionMouse, kKeyCount, 0, m_file);
    if (mouseCount != 0 && mouseCount <= kMaxStoredEntries) {
        QByteArray block(int(mouseCount) * 4, '\0');
        if (ReadSettingStruct(kSectionMouse, kKeyState, block.data(), block.size(), m_file)) {
            // A longer list in the file is cut to the size of this table; a shorter one leaves the
            // remaining actions at 0.
            const int n = std::min<int>(int(mouseCount), kMouseActionCount);
            for (int i = 0; i < n; ++i) {
                const quint32 position = qFromLittleEndian<quint32>(block.constData() + i * 4);
                m_mouseActions[i] = CommandAtStoragePosition(position);
            }
        }
    }
}

// Writes one group of tables, either bindings with display keys or mouse actions, and returns
// false when a write fails or kind is neither of the two. After a failed write the others in the
// group are still attempted.
bool CComCmd::Save(int kind) const
{
    if (kind == SaveKeys) {
        std::array<quint8, kKeySlotCount> keyBlock{};
        // An unbound slot holds number 0, which passes through both conversions as 0.
        for (int slot = 0; slot < kKeySlotCount; ++slot)
            keyBlock[slot] = quint8(StoragePosition(CommandIdOfNumber(m_bindings[slot])));
        std::array<uchar, kDisplayKeyCount * 2> commandBlock{};
        // The loop goes by storage place rather than by command, so places without a command keep
        // their zero bytes. The display key for position 6 lands at byte offset 10.
        for (int place = 1; place <= kStoragePlaces; ++place) {
            const quint16 id = CommandAtStoragePosition(place);
            if (id != 0)
                qToLittleEndian<quint16>(m_displayKeys[displayIndex(id)], commandBlock.data() + (place - 1) * 2);
        }
        bool ok = WriteSettingStruct(kSectionKey, kKeyState, keyBlock.data(), int(keyBlock.size()), m_file);
        // Count is the size of the table, not the number of keys in use. A user who has cleared
        // all bindings therefore does not get the defaults back at the next Load.
        ok = WriteSettingUInt(kSectionCommand, kKeyCount, kDisplayKeyCount, m_file) && ok;
        ok = WriteSettingStruct(kSectionCommand, kKeyState, commandBlock.data(), int(commandBlock.size()), m_file) && ok;
        return ok;
    }
    if (kind == SaveMouse) {
        std::array<uchar, kMouseActionCount * 4> block{};
        for (int i = 0; i < kMouseActionCount; ++i)
            qToLittleEndian<quint32>(storagePositionOfId(m_mouseActions[i]), block.data() + i * 4);
        bool ok = WriteSettingUInt(kSectionMouse, kKeyCount, kMouseActionCount, m_file);
        ok = WriteSettingStruct(kSectionMouse, kKeyState, block.data(), int(block.size()), m_file) && ok;
        return ok;
    }
    return false;
}

// --- Keys ---------------------------------------------------------------------

quint32 CComCmd::VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode)
{
    // The sources are tried in a fixed order: function and named keys, letters, key position, then
    // character. F1 to F12 are consecutive in both numberings, so F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 0x70 + quint32(qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    default: break;
    }
    // Qt reports letters as capitals whatever the Shift and Caps Lock state.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return quint32(qtKey);
    // Qt's non-character keys lie above 0xFF, so those not matched earlier end here. Keypad
    // characters are refused as well, or the keypad 5 would pass for the 5 of the digit row.
    // Keypad arrows, Home and End have already returned above.
    if (qtKey <= 0 || qtKey > 0xFF || modifiers.testFlag(Qt::KeypadModifier))
        return 0;
    // The position is asked first because it stays the same whether or not Shift changes the
    // character. The character serves when the key code is 0 or not in the table.
    if (const quint8 byPosition = virtualKeyOfKeyCode(nativeScanCode))
        return byPosition;
    return virtualKeyOfCharacter(qtKey);
}

std::optional<int> CComCmd::KeyIndexOfVirtualKey(quint32 virtualKey)
{
    // The mask keeps the index inside the 256 entries, so higher bits of the code have no
    // influence.
    const quint8 entry = kKeyIndexByVirtualKey[virtualKey & 0xFF];
    if (entry == 0)
        return std::nullopt;
    return entry - 1;
}

// Decides whether a key may act as a shortcut with these modifiers. A and Shift+A do not count,
// Ctrl+A does; for Insert and Delete Shift alone is enough. Esc disregards the modifiers and
// depends on escAdmitted. An index outside the table never counts.
bool CComCmd::KeyCounts(int keyIndex, bool ctrl, bool alt, bool shift, bool escAdmitted)
{
    if (keyIndex < 0 || keyIndex >= int(kKeys.size()))
        return false;
    switch (kKeys[keyIndex].rule) {
    case KeyRule::Always: return true;
    case KeyRule::EscAdmitted: return escAdmitted;
    case KeyRule::AnyModifier: return ctrl || alt || shift;
    case KeyRule::CtrlOrAlt: return ctrl || alt;
    }
    return false;
}

// Numbers the modifier sets by how many keys are held: none 0, Ctrl 1, Alt 2, Shift 3, Ctrl+Alt 4,
// Ctrl+Shift 5, Alt+Shift 6, all three 7. The raw bits give Shift 4 and Ctrl+Alt 3, so the table
// swaps those two. DecodeSlot lists its sets in the same order, and the two must agree.
int CComCmd::ModifierCombination(bool ctrl, bool alt, bool shift)
{
    // Index: ctrl | alt << 1 | shift << 2.
    static constexpr int kCombination[8] = {0, 1, 2, 4, 3, 5, 6, 7};
    return kCombination[int(ctrl) | int(alt) << 1 | int(shift) << 2];
}

// Each modifier set owns a block of kKeyIndexCount slots: Ctrl+F4 is key index 3 in block 1, so
// slot 3 + kKeyIndexCount. An unknown key, or modifiers that the key's rule refuses, give no slot.
std::optional<int> CComCmd::KeySlot(quint32 virtualKey, bool ctrl, bool alt, bool shift, bool escAdmitted)
{
    const std::optional<int> keyIndex = KeyIndexOfVirtualKey(virtualKey);
    if (!keyIndex || !KeyCounts(*keyIndex, ctrl, alt, shift, escAdmitted))
        return std::nullopt;
    return *keyIndex + kKeyIndexCount * ModifierCombination(ctrl, alt, shift);
}

std::optional<int> CComCmd::KeySlot(const KeyPress &press, bool escAdmitted)
{
    const quint32 virtualKey = VirtualKeyFromQt(press.key, press.modifiers, press.nativeScanCode);
    if (virtualKey == 0)
        return std::nullopt;
    return KeySlot(virtualKey, press.modifiers.testFlag(Qt::ControlModifier),
                   press.modifiers.testFlag(Qt::AltModifier), press.modifiers.testFlag(Qt::ShiftModifier),
                   escAdmitted);
}

// Reverses KeySlot: the quotient selects the modifier set and the remainder the key. The key rules
// are not applied, so a slot that KeySlot does not return, such as A without modifiers, still
// decodes.
std::optional<KeySlotParts> CComCmd::DecodeSlot(int slot)
{
    if (slot < 0 || slot >= kKeySlotCount)
        return std::nullopt;
    static constexpr KeySlotParts kModifiers[8] = {
        {0, false, false, false}, {0, true, false, false}, {0, false, true, false},
        {0, false, false, true},  {0, true, true, false},  {0, true, false, true},
        {0, false, true, true},   {0, true, true, true},
    };
    KeySlotParts parts = kModifiers[slot / kKeyIndexCount];
    parts.keyIndex = slot % kKeyIndexCount;
    return parts;
}

std::optional<QString> CComCmd::SlotText(int slot)
{
    const std::optional<KeySlotParts> parts = DecodeSlot(slot);
    if (!parts)
        return std::nullopt;
    // The modifiers appear in the fixed order Ctrl, Alt, Shift: modifier set 6 with key index 2
    // reads Alt+Shift+F3.
    QString text;
    if (parts->ctrl)
        text += u"Ctrl+"_s;
    if (parts->alt)
        text += u"Alt+"_s;
    if (parts->shift)
        text += u"Shift+"_s;
    text += KeyIndexName(parts->keyIndex);
    return text;
}

QString CComCmd::KeyName(quint32 virtualKey)
{
    const std::optional<int> keyIndex = KeyIndexOfVirtualKey(virtualKey);
    return keyIndex ? KeyIndexName(*keyIndex) : QString();
}

QString CComCmd::KeyIndexName(int keyIndex)
{
    if (keyIndex < 0 || keyIndex >= int(kKeys.size()))
        return QString();
    const KeyDef &key = kKeys[keyIndex];
    // The arrow keys have no fixed name in kKeys and take theirs from the string table.
    return key.nameId != 0 ? LoadString(key.nameId) : key.name.toString();
}

// --- Dispatch -------------------------------------------------------------------

quint16 CComCmd::CommandForKey(const KeyPress &press, KeyDispatchMode mode) const
{
    // Esc is admitted in MainWindow mode alone, so in the other modes a binding on Esc or
    // Shift+Esc yields 0. TextField mode narrows the result further, to the editing commands.
    const std::optional<int> slot = KeySlot(press, mode == KeyDispatchMode::MainWindow);
    if (!slot)
        return 0;
    return CommandForSlot(*slot, mode == KeyDispatchMode::TextField);
}

quint16 CComCmd::CommandForSlot(int slot, bool editingOnly) const
{
    const quint16 id = BoundCommand(m_bindings, slot);
    // A command held back in a text field gives the same 0 as an unbound slot, so the caller
    // cannot tell the two apart.
    if (id == 0 || (editingOnly && !IsEditingCommand(id)))
        return 0;
    return id;
}

bool CComCmd::IsEditingCommand(int id)
{
    return id == Cmd::Undo || id == Cmd::Cut || id == Cmd::Copy || id == Cmd::Paste
        || id == Cmd::SelectAll;
}

PageKeyRoute CComCmd::PageKeyRouting(const KeyPress &press)
{
    // A key without a virtual-key code arrives as 0 and is then routed by its modifiers alone.
    return PageKeyRouting(VirtualKeyFromQt(press.key, press.modifiers, press.nativeScanCode),
                          press.modifiers.testFlag(Qt::ControlModifier),
                          press.modifiers.testFlag(Qt::AltModifier),
                          press.modifiers.testFlag(Qt::ShiftModifier));
}

PageKeyRoute CComCmd::PageKeyRouting(quint32 virtualKey, bool ctrl, bool alt, bool shift)
{
    // The engine must never refresh, find or open a window by itself.
    if (virtualKey == 0x74)
        return PageKeyRoute::BindingsOnly;
    // This takes in the function keys other than F5: F3 alone is BrowserFirst, while Shift+F3 goes
    // on to BindingsFirst.
    if (!ctrl && !alt && !shift)
        return PageKeyRoute::BrowserFirst;
    // Just the exact combinations match. Ctrl+Shift+N, for example, falls through to
    // BindingsFirst.
    if (ctrl && !alt && !shift && (virtualKey == 'F' || virtualKey == 'N'))
        return PageKeyRoute::BindingsOnly;
    return PageKeyRoute::BindingsFirst;
}

// --- Menus ------------------------------------------------------------------------

QString CComCmd::MenuTextWithKey(int id, const QString &itemText) const
{
    // A key already in the item text is cut off even when no other replaces it, so an item reading
    // Print, tab, Ctrl+P becomes Print when the command has no display key.
    const qsizetype tab = itemText.indexOf(u'\t');
    QString text = tab < 0 ? itemText : itemText.left(tab);
    // A display key taken from the settings file may lie outside the slot range. SlotText then
    // returns nothing, and the item is shown without a key.
    if (const std::optional<int> slot = DisplayKeySlot(id)) {
        if (const std::optional<QString> key = SlotText(*slot))
            text += u'\t' + *key;
    }
    return text;
}

std::optional<int> CComCmd::DisplayKeySlot(int id) const
{
    return DisplayKeyOf(m_displayKeys, id);
}

// --- Tables ---------------------------------------------------------------------------

void CComCmd::FillDefaults(KeyBindingTable &bindings, DisplayKeyTable &displayKeys)
{
    bindings.fill(0);
    displayKeys.fill(0);
    for (const DefaultBinding &binding : kDefaultBindings) {
        // Esc is admitted because Stop and StopAll are bound to it. Whether such a binding takes
        // effect is decided at each key press by CommandForKey.
        const std::optional<int> slot = KeySlot(binding.virtualKey, binding.ctrl, binding.alt,
                                                binding.shift, true);
        Q_ASSERT(slot);
        bindings[*slot] = quint8(CommandNumber(binding.id));
        if (binding.displayKey)
            SetDisplayKey(displayKeys, binding.id, *slot);
    }
}

quint16 CComCmd::BoundCommand(const KeyBindingTable &bindings, int slot)
{
    if (slot < 0 || slot >= kKeySlotCount)
        return 0;
    return CommandIdOfNumber(bindings[slot]);
}

// Binds the slot to id, or frees it when id is not bindable, since CommandNumber then gives 0. A
// command that showed this slot as its menu key loses it, even if that command is id itself, so
// SetDisplayKey has to be called after BindKey and not before.
void CComCmd::BindKey(KeyBindingTable &bindings, DisplayKeyTable &displayKeys, int slot, int id)
{
    if (slot < 0 || slot >= kKeySlotCount)
        return;
    bindings[slot] = quint8(CommandNumber(id));
    for (quint16 &displayKey : displayKeys) {
        if (displayKey == slot + 1)
            displayKey = 0;
    }
}

QList<int> CComCmd::SlotsBoundTo(const KeyBindingTable &bindings, int id)
{
    QList<int> slots;
    const int number = CommandNumber(id);
    // Without this exit an id that is not bindable would match the unbound slots, which hold 0 as
    // well.
    if (number == 0)
        return slots;
    for (int slot = 0; slot < kKeySlotCount; ++slot) {
        if (bindings[slot] == number)
            slots.append(slot);
    }
    return slots;
}

std::optional<int> CComCmd::DisplayKeyOf(const DisplayKeyTable &displayKeys, int id)
{
    const int index = displayIndex(id);
    if (index < 0 || displayKeys[index] == 0)
        return std::nullopt;
    // Entries are kept as slot + 1: F1 without modifiers is slot 0 and stored as 1, which leaves 0
    // to mean that there is no display key.
    return displayKeys[index] - 1;
}

void CComCmd::SetDisplayKey(DisplayKeyTable &displayKeys, int id, std::optional<int> slot)
{
    const int index = displayIndex(id);
    if (index < 0)
        return;
    // A missing slot or one out of range clears the entry. Whether the slot is really bound to id
    // is not checked, so the caller has to keep both tables in step.
    displayKeys[index] = (slot && *slot >= 0 && *slot < kKeySlotCount) ? quint16(*slot + 1) : 0;
}

// --- Mouse-action slots -----------------------------------------------------------------

quint32 CComCmd::MouseAction(int slot) const
{
    return (slot >= 0 && slot < kMouseActionCount) ? m_mouseActions[slot] : 0;
}

// The id is stored unchecked. Save writes 0 for one that is not bindable, so such an id does not
// survive a reload.
void CComCmd::SetMouseAction(int slot, quint32 id)
{
    if (slot >= 0 && slot < kMouseActionCount)
        m_mouseActions[slot] = id;
}

// --- Action command list ------------------------------------------------------------------

const std::array<quint16, kActionCommandPlaces> &CComCmd::ActionCommands()
{
    return kActionCommands;
}

quint16 CComCmd::ActionCommand(int index)
{
    return (index >= 0 && index < kActionCommandPlaces) ? kActionCommands[index] : 0;
}

// No value means that the index is outside the list; an empty string means a place without a
// command.
std::optional<QString> CComCmd::ActionCommandName(int index)
{
    if (index < 0 || index >= kActionCommandPlaces)
        return std::nullopt;
    const quint16 id = kActionCommands[index];
    return id != 0 ? CommandName(id) : QString();
}

// --- Command texts and numbers --------------------------------------------------------------

int CComCmd::CommandNumber(int id)
{
    // Numbers start at 1 so that 0 can stand for no command, and they are small enough for the
    // one-byte entries of the binding table.
    return IsBindableCommand(id) ? id - (Cmd::First - 1) : 0;
}

quint16 CComCmd::CommandIdOfNumber(int number)
{
    if (number < 1 || number > Cmd::LastBindable - (Cmd::First - 1))
        return 0;
    return quint16(number + (Cmd::First - 1));
}

bool CComCmd::IsBindableCommand(int id)
{
    return id >= Cmd::First && id <= Cmd::LastBindable;
}

QString CComCmd::CommandText(int id)
{
    return LoadString(id);
}

// A command's string is read as parts split by line breaks: the first is the prompt, the second
// the tooltip and the last the name. Without a line break the whole text is the prompt.
QString CComCmd::CommandPrompt(int id)
{
    const QString text = LoadString(id);
    const qsizetype lineBreak = text.indexOf(u'\n');
    return lineBreak < 0 ? text : text.left(lineBreak);
}

QString CComCmd::CommandTooltip(int id)
{
    const QString text = LoadString(id);
    const qsizetype first = text.indexOf(u'\n');
    // A text of one part has no tooltip. With two parts the tooltip runs to the end; with three it
    // stops at the second line break.
    if (first < 0)
        return QString();
    const qsizetype second = text.indexOf(u'\n', first + 1);
    return second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1);
}

QString CComCmd::CommandName(int id)
{
    const QString text = LoadString(id);
    // Without a line break lastIndexOf gives -1, and adding 1 starts the copy at 0, so a text of
    // one part is used whole.
    QString name = text.mid(text.lastIndexOf(u'\n') + 1);
    // Cutting at the last parenthesis drops a trailing access key: a last part of Stop(S) gives
    // Stop.
    const qsizetype paren = name.lastIndexOf(u'(');
    if (paren >= 0)
        name.truncate(paren);
    return name;
}

const std::array<CommandCategory, 8> &CComCmd::Categories()
{
    return kCategories;
}

int CComCmd::CategoryOf(int id)
{
    // The result is an index into Categories(), or -1 for an id that no range contains.
    for (size_t i = 0; i < kCategories.size(); ++i) {
        if (id >= kCategories[i].firstId && id <= kCategories[i].lastId)
            return int(i);
    }
    return -1;
}

int CComCmd::StoragePosition(int id)
{
    const int number = CommandNumber(id);
    return number != 0 ? kPositionByNumber[number] : 0;
}

quint16 CComCmd::CommandAtStoragePosition(qint64 position)
{
    // The 64-bit parameter takes an unsigned 32-bit value from the file without wrapping, so a
    // huge position is rejected here. The result 0 covers both a position out of range and a place
    // without a command, which leaves callers a single value to test.
    if (position < 1 || position > kStoragePlaces)
        return 0;
    return kStorageOrder[position - 1];
}
