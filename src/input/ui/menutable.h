#pragma once

// The main menus as data: menu 128 (no browser window) and menu 129 (at least
// one) come from one table, each entry marked with the menus it belongs to.
// The table is the menu resource of the program; CMenuBuilder turns it into
// QMenus.

#include <QStringView>
#include <QtGlobal>

#include <span>

namespace MenuTable {

// The menu resources.
enum Resource : quint8 {
    NoWindows = 1,   // menu 128
    WithWindows = 2, // menu 129
    Both = NoWindows | WithWindows,
};

enum class Kind : quint8 {
    Item,      // a command
    Separator,
    Popup,     // opens a submenu: the entries up to its End
    End,
};

struct Entry
{
    Kind kind;
    quint8 menus; // Resource bits; inside a popup only the popup's menus count
    quint16 id;   // command id of an item, 0 otherwise
    QStringView text;
};

// Top-level popups of both menus with their contents, in order.
std::span<const Entry> MainMenus();
// The toolbar's context menu.
std::span<const Entry> ToolbarContextMenu();

// The text of the first item of the main menus with that command id (the
// drop-down of the new-page button copies items from there); empty when none.
QStringView ItemText(int id);

// Top-level positions that matter to the bar.
inline constexpr int FavoritesMenuPosition = 3;
inline constexpr int WindowMenuPosition = 6; // menu 129 only

} // namespace MenuTable
