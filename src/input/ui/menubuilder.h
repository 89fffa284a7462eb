#pragma once

// Builds the program's menus from the menu table and keeps them current: each
// item's QAction carries its command id in data(); a triggered item of any
// menu built here (or added to one by a fill handler, with an int data())
// comes out as one commandTriggered(id). Before a menu shows, each of its
// items gets its text cut at the first tab with the command's display key
// appended (CComCmd::MenuTextWithKey), then the update handler sets enabled
// and checked; the submenus whose first item is 32789 (closed pages), 32881
// (proxy servers) or 32885 (window list) are then filled.

#include "menutable.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QWidget;

class CMenuBuilder final : public QObject
{
    Q_OBJECT

public:
    using UpdateHandler = std::function<void(int id, QAction *action)>;
    // firstId names the submenu (32789, 32881 or 32885); the handler appends
    // its items. What an earlier fill appended has been removed by then
    // (and deleted when the menu owned it).
    using FillHandler = std::function<void(int firstId, QMenu *menu)>;

    explicit CMenuBuilder(QObject *parent = nullptr);
    ~CMenuBuilder() override;

    // The top-level menus of menu 128 (NoWindows) or 129 (WithWindows) in
    // order, each a child of owner.
    QList<QMenu *> BuildMainMenus(MenuTable::Resource resource, QWidget *owner);
    // One menu from a table of items and separators (a context menu).
    QMenu *BuildMenu(std::span<const MenuTable::Entry> entries, QWidget *owner);
    // Items copied from the main menus by command id (0 for a separator).
    QMenu *BuildMenuOfItems(std::span<const int> ids, QWidget *owner);

    void SetUpdateHandler(UpdateHandler handler) { m_update = std::move(handler); }
    void SetFillHandler(FillHandler handler) { m_fill = std::move(handler); }

    // What happens before menu shows; menu must come from this builder.
    void PrepareMenu(QMenu *menu);

    // The command id in an action's data(), 0 for none (separators, submenus).
    static int CommandOf(const QAction *action);
    // Sets enabled and checked the way the menus show them: an item is
    // checkable only while checked, so that unchecked items show no box.
    static void ApplyCommandState(QAction *action, bool enabled, bool checked);
    static bool IsFilledSubmenu(int firstId);
    // A filled item marked so stays in its menu between openings: its filler
    // updates it in place (a menu whose items do not change keeps its layout).
    static void KeepBetweenOpenings(QAction *action);
    static bool IsKeptBetweenOpenings(const QAction *action);

    // A title or address as an item text: "&" shows as itself, not as the
    // next letter's access key.
    static QString LiteralMenuText(const QString &text);
    // For fillers: removes every item after the first count (the menu's own).
    static void RemoveItemsAfter(QMenu *menu, int count);
    // For fillers: appends an item with the literal text and the command id,
    // checked (and only then showing a check box) as given.
    static QAction *AddFilledItem(QMenu *menu, const QString &text, int command, bool checked);

Q_SIGNALS:
    void commandTriggered(int id);

private:
    struct BuiltMenu
    {
        QList<QAction *> items; // every action built here, separators and submenus included
        int firstId = 0;
    };

    QMenu *NewMenu(QWidget *parent, const QString &title, bool root);
    void AddItem(QMenu *menu, const MenuTable::Entry &entry);
    void RemoveFilledItems(QMenu *menu, const BuiltMenu &built);

    QHash<QMenu *, BuiltMenu> m_menus;
    UpdateHandler m_update;
    FillHandler m_fill;
};
