#pragma once

// The command table and the key bindings: which key combination runs which
// command, which key the menus show beside a command, the five mouse-action
// slots and the short list of commands that gestures may run. Window-free:
// the windows hand in Qt key codes and get back command ids to dispatch.
//
// Keys are matched by the Windows virtual-key code the program has always
// used (its settings files store key slots built from those codes), so a Qt
// key is first turned into that code by VirtualKeyFromQt (see there for the
// Japanese-keyboard punctuation keys).
//
// Reached through g_pComCmd; a test may construct its own instance over any
// settings file. User-interface thread only.

#include "commandids.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtCore/qnamespace.h>

#include <array>
#include <optional>

// Key index 0-70 (70 is never used) + 71 x modifier combination (0-7).
inline constexpr int kKeyIndexCount = 71;
inline constexpr int kKeySlotCount = 568;
// Display keys by id - 32774; only the first 123 are used.
inline constexpr int kDisplayKeyCount = 200;
inline constexpr int kMouseActionCount = 5;
// Entries of the action command list, counting its terminating 0.
inline constexpr int kActionCommandPlaces = 18;
// Places of the storage order used in the settings file (1-based).
inline constexpr int kStoragePlaces = 127;

// One byte per key slot: the command number (id - 32773), 0 for none.
using KeyBindingTable = std::array<quint8, kKeySlotCount>;
// One entry per command (index id - 32774): key slot + 1, 0 for none.
using DisplayKeyTable = std::array<quint16, kDisplayKeyCount>;

// The mouse-action slots, in their stored order.
enum MouseActionSlot : int {
    MouseActionPageDoubleClick = 0,
    MouseActionPageListDoubleClick = 1,
    MouseActionPageListIconClick = 2,
    MouseActionTabDoubleClick = 3,
    MouseActionTabIconClick = 4,
};

// Save kinds.
enum CommandSaveKind : int {
    SaveKeys = 0,  // "Key" and "Command"
    SaveMouse = 1, // "Mouse"
};

struct KeySlotParts
{
    int keyIndex = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// A key press as a Qt key event carries it (QKeyEvent::key(), modifiers(),
// nativeScanCode()). The scan code is optional: 0 means unknown.
struct KeyPress
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode = 0;
};

// Who asks for a key's command.
enum class KeyDispatchMode {
    MainWindow, // the main window's key path: Esc admitted, every command, to the main window
    TextField,  // single-line edit fields: no Esc, editing commands only, to the field itself
    ToolWindow, // link extraction tool, favorites tree while renaming: no Esc, every command, to that window
};

// What comes first for a key pressed inside a page.
enum class PageKeyRoute {
    BrowserFirst,  // the engine's own shortcuts, then the bindings
    BindingsFirst, // the bindings, then the engine
    BindingsOnly,  // never the engine's own shortcuts (F5, Ctrl+F, Ctrl+N)
};

// A group of the keyboard page: a top-level menu item's text without its
// access key, and a contiguous id range.
struct CommandCategory
{
    QStringView name;
    quint16 firstId;
    quint16 lastId;
};

class CComCmd final
{
public:
    explicit CComCmd(const QString &settingsFile);

    // Creates g_pComCmd over ProfilePaths::settingsFile() and loads it; false
    // only when the instance cannot be created.
    static bool InitInstance();
    static void ExitInstance(); // safe when absent; writes nothing

    const QString &settingsFile() const { return m_file; }

    // Clears every table and reads "Key", "Command" and "Mouse"; a damaged
    // block leaves its tables empty, nothing stored gives the default keys.
    void Load();
    // SaveKeys writes "Key" and "Command", SaveMouse writes "Mouse".
    bool Save(int kind) const;

    // --- Keys ---------------------------------------------------------------

    // The Windows virtual-key code of a Qt key, 0 when the key has none that
    // can be bound. Letters, F-keys, Esc and the navigation keys map directly.
    // Digits and the twelve punctuation keys of the Japanese (JIS) keyboard go
    // by the key's position when the X11/Wayland key code (evdev + 8) is known,
    // as virtual-key codes do, so Shift never changes the key; without a key
    // code they go by the character, unshifted or shifted, of the JIS layout.
    // The JIS yen key (code 132) and the "ろ" key (code 97) both type "\";
    // without a key code "\" is taken for the yen key (0xDC). Keypad digits
    // and keypad punctuation have no code here, as on Windows.
    static quint32 VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers,
                                    quint32 nativeScanCode = 0);

    // Key index of a virtual-key code (low 8 bits compared), none when absent.
    static std::optional<int> KeyIndexOfVirtualKey(quint32 virtualKey);
    // Whether a key counts at all with these modifiers (Esc only when admitted).
    static bool KeyCounts(int keyIndex, bool ctrl, bool alt, bool shift, bool escAdmitted);
    // 0 none, 1 Ctrl, 2 Alt, 3 Shift, 4 Ctrl+Alt, 5 Ctrl+Shift, 6 Alt+Shift, 7 all.
    static int ModifierCombination(bool ctrl, bool alt, bool shift);
    static std::optional<int> KeySlot(quint32 virtualKey, bool ctrl, bool alt, bool shift,
                                      bool escAdmitted);
    static std::optional<int> KeySlot(const KeyPress &press, bool escAdmitted);
    // Fails for a slot outside 0-567.
    static std::optional<KeySlotParts> DecodeSlot(int slot);
    // "Ctrl+Alt+Shift+F5", "Alt+←"; fails when the slot cannot be decoded.
    static std::optional<QString> SlotText(int slot);
    // The name of a bare virtual-key code ("F5", "Esc", "←", "A", "@"), empty when none.
    static QString KeyName(quint32 virtualKey);
    // The name of key index 0-69, empty otherwise.
    static QString KeyIndexName(int keyIndex);

    // --- Dispatch -------------------------------------------------------------

    // The command a key press runs for the caller, 0 when the key is not
    // handled and goes on. The caller posts the id to its target window.
    quint16 CommandForKey(const KeyPress &press, KeyDispatchMode mode) const;
    quint16 CommandForSlot(int slot, bool editingOnly) const;
    // Undo, cut, copy, paste, select all: what a text field runs on itself.
    static bool IsEditingCommand(int id);

    static PageKeyRoute PageKeyRouting(const KeyPress &press);
    static PageKeyRoute PageKeyRouting(quint32 virtualKey, bool ctrl, bool alt, bool shift);

    // --- Menus ------------------------------------------------------------------

    // itemText cut at its first tab, plus a tab and the display key's text
    // when the command has a display key whose text can be produced.
    QString MenuTextWithKey(int id, const QString &itemText) const;
    // The slot of the command's display key, none when it has none.
    std::optional<int> DisplayKeySlot(int id) const;

    // --- Tables -----------------------------------------------------------------

    const KeyBindingTable &Bindings() const { return m_bindings; }
    void SetBindings(const KeyBindingTable &table) { m_bindings = table; }
    const DisplayKeyTable &DisplayKeys() const { return m_displayKeys; }
    void SetDisplayKeys(const DisplayKeyTable &table) { m_displayKeys = table; }
    static void FillDefaults(KeyBindingTable &bindings, DisplayKeyTable &displayKeys);

    // Editing of table copies, as the keyboard page does it.
    // The command id bound to a slot, 0 for none or a slot out of range.
    static quint16 BoundCommand(const KeyBindingTable &bindings, int slot);
    // Binds slot to id (0 unbinds it); every command whose display key was
    // that slot loses its display key, the new command's stays as it was.
    static void BindKey(KeyBindingTable &bindings, DisplayKeyTable &displayKeys, int slot, int id);
    // The slots bound to id, in slot order.
    static QList<int> SlotsBoundTo(const KeyBindingTable &bindings, int id);
    static std::optional<int> DisplayKeyOf(const DisplayKeyTable &displayKeys, int id);
    // none clears the display key.
    static void SetDisplayKey(DisplayKeyTable &displayKeys, int id, std::optional<int> slot);

    // --- Mouse-action slots -----------------------------------------------------

    quint32 MouseAction(int slot) const; // 0 for none or a slot outside 0-4
    void SetMouseAction(int slot, quint32 id);

    // --- Action command list ----------------------------------------------------

    // 17 commands and a terminating 0.
    static const std::array<quint16, kActionCommandPlaces> &ActionCommands();
    static quint16 ActionCommand(int index); // 0 for 17 and outside the list
    // The entry's tooltip name ("閉じる"); fails above 17 (and below 0).
    static std::optional<QString> ActionCommandName(int index);

    // --- Command texts and numbers ----------------------------------------------

    // id - 32773 for the bindable ids 32774-32896, else 0.
    static int CommandNumber(int id);
    static quint16 CommandIdOfNumber(int number); // 0 for numbers outside 1-123
    static bool IsBindableCommand(int id);
    // The whole string-table text.
    static QString CommandText(int id);
    // The status-bar prompt: the text before the first line break.
    static QString CommandPrompt(int id);
    // The tooltip: the second line of the text.
    static QString CommandTooltip(int id);
    // The short name gestures and action lists show: the text after the last
    // line break, up to (not including) its last "(".
    static QString CommandName(int id);

    static const std::array<CommandCategory, 8> &Categories();
    static int CategoryOf(int id); // -1 for ids in no category

    // Storage order of the settings file: 1-based position of a command, 0
    // when it has no place; and the command at a position, 0 for none.
    static int StoragePosition(int id);
    static quint16 CommandAtStoragePosition(qint64 position);

private:
    QString m_file;
    KeyBindingTable m_bindings{};
    DisplayKeyTable m_displayKeys{};
    std::array<quint32, kMouseActionCount> m_mouseActions{};
};

extern CComCmd *g_pComCmd;
