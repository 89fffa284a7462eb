#pragma once

// The keyboard page's working copy of the key bindings and the display keys:
// what the page shows for a key combination and what an edit does to the
// tables, without any widget. The page keeps each display key among the keys
// bound to its command; tables loaded from the file are taken as they are.

#include "comcmd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CKeyBindingEditor final
{
public:
    CKeyBindingEditor();

    // Copies the component's tables; Store writes the copies back (the
    // caller saves).
    void Load(const CComCmd &commands);
    void Store(CComCmd &commands) const;
    // The built-in default keys.
    void Reset();

    const KeyBindingTable &Bindings() const { return m_bindings; }
    const DisplayKeyTable &DisplayKeys() const { return m_displayKeys; }

    // The keys that have a slot under this modifier combination, as key
    // texts ("Ctrl+Alt+F1") in key-index order: a row is its key index.
    static QStringList KeyTexts(bool ctrl, bool alt, bool shift);
    // The slot of a listed key, none when the key has no slot with these
    // modifiers.
    static std::optional<int> SlotOf(int keyIndex, bool ctrl, bool alt, bool shift);

    // The command bound to a slot, 0 for none.
    quint16 CommandOf(int slot) const;
    // Binds the slot to a command (0 unbinds it). A command whose display key
    // was that slot loses its display key; the new command's stays.
    void Bind(int slot, int id);

    // The slots bound to a command, in slot order: its display-key choices.
    QList<int> DisplayKeyChoices(int id) const;
    std::optional<int> DisplayKey(int id) const;
    // Only a slot bound to the command can become its display key; none
    // clears it. False when the slot is not bound to the command.
    bool SetDisplayKey(int id, std::optional<int> slot);

    // The bindable commands of category 0-7, in id order.
    static QList<quint16> CategoryCommands(int category);
    // How the command list names a command: its tooltip line.
    static QString CommandListText(int id);

private:
    KeyBindingTable m_bindings{};
    DisplayKeyTable m_displayKeys{};
};
