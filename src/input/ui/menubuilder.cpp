/*
 * Turns menu table entries into QMenus and remembers, per menu, which actions it made itself. That
 * record lets a menu be refilled: before it shows, actions not on record are dropped, the recorded
 * ones get fresh text and state, and the fill handler appends new ones. Building runs through
 * NewMenu, which hooks up the signals, and AddItem, which records each action. Handlers are called
 * at showing time, so they may be set after the menus are built.
 */
#include "menubuilder.h"

#include "comcmd.h"

#include <QAction>
#include <QMenu>
#include <QSet>

using namespace MenuTable;

CMenuBuilder::CMenuBuilder(QObject *parent)
    : QObject(parent)
{}

CMenuBuilder::~CMenuBuilder()
{
    // The menus may outlive the builder (their owner is a widget): they
    // must not call back into it.
    for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
}

QMenu *CMenuBuilder::NewMenu(QWidget *parent, const QString &title, bool root)
{
    auto *menu = new QMenu(title, parent);
    m_menus.insert(menu, {});
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { PrepareMenu(menu); });
    // The QMenu part is already destroyed when this arrives, so the pointer serves only as a hash
    // key.
    connect(menu, &QObject::destroyed, this, [this, menu] { m_menus.remove(menu); });
    // A triggered item reaches its own menu and every menu above it (parent
    // widgets, or the menus it was opened from): listening at the root only
    // gives one signal per item.
    if (root) {
        connect(menu, &QMenu::triggered, this, [this](QAction *action) {
            bool ok = false;
            const int id = action->data().toInt(&ok);
            // An action without data, such as one that opens a submenu, fails this test, and so
            // does one carrying 0.
            if (ok && id > 0)
                Q_EMIT commandTriggered(id);
        });
    }
    return menu;
}

void CMenuBuilder::AddItem(QMenu *menu, const Entry &entry)
{
    BuiltMenu &built = m_menus[menu];
    QAction *action = nullptr;
    if (entry.kind == Kind::Separator) {
        action = menu->addSeparator();
    } else {
        // Complete before it joins the menu: each change of an item in a menu
        // is reported to the menu too.
        action = new QAction(entry.text.toString(), menu);
        action->setData(int(entry.id));
        // Shown in the main window's status bar while the item is selected.
        action->setStatusTip(CComCmd::CommandPrompt(entry.id));
        menu->addAction(action);
        // Only the very first action can name the menu. One that starts with a separator or a
        // submenu keeps firstId 0 and is not treated as a filled one.
        if (built.firstId == 0 && built.items.isEmpty())
            built.firstId = entry.id;
    }
    built.items.append(action);
}

QList<QMenu *> CMenuBuilder::BuildMainMenus(Resource resource, QWidget *owner)
{
    QList<QMenu *> topLevel;
    QList<QMenu *> open; // the popups being filled, innermost last
    int skipDepth = 0;   // > 0 while inside a popup of the other menu
    for (const Entry &entry : MainMenus()) {
        // For menu 128 the copy submenu of the edit menu, marked W, sets skipDepth to 1; its three
        // items are passed over and its End brings the depth back to 0. A popup nested in a
        // skipped one raises the depth to 2, so its End does not finish the skipping early.
        if (skipDepth > 0) {
            if (entry.kind == Kind::Popup)
                ++skipDepth;
            else if (entry.kind == Kind::End)
                --skipDepth;
            continue;
        }
        // Tested before the menu bits, since an End closes whichever popup was opened last. The
        // table must be balanced, or removeLast() would meet an empty list.
        if (entry.kind == Kind::End) {
            open.removeLast();
            continue;
        }
        if (!(entry.menus & resource)) {
            if (entry.kind == Kind::Popup)
                skipDepth = 1;
            continue;
        }
        if (entry.kind == Kind::Popup) {
            QMenu *menu = nullptr;
            if (open.isEmpty()) {
                menu = NewMenu(owner, entry.text.toString(), true);
                topLevel.append(menu);
            } else {
                menu = NewMenu(open.last(), entry.text.toString(), false);
                QMenu *parentMenu = open.last();
                parentMenu->addMenu(menu);
                // Recorded like an item, so that RemoveFilledItems does not take the submenu for
                // something a filler added.
                m_menus[parentMenu].items.append(menu->menuAction());
            }
            open.append(menu);
            continue;
        }
        AddItem(open.last(), entry);
    }
    return topLevel;
}

QMenu *CMenuBuilder::BuildMenu(std::span<const Entry> entries, QWidget *owner)
{
    QMenu *menu = NewMenu(owner, QString(), true);
    for (const Entry &entry : entries) {
        // Popup and End entries are ignored and the menu bits are not consulted: the table is
        // taken as one flat menu.
        if (entry.kind == Kind::Item || entry.kind == Kind::Separator)
            AddItem(menu, entry);
    }
    return menu;
}

QMenu *CMenuBuilder::BuildMenuOfItems(std::span<const int> ids, QWidget *owner)
{
    QMenu *menu = NewMenu(owner, QString(), true);
    for (int id : ids) {
        if (id == 0)
            AddItem(menu, {Kind::Separator, Both, 0, {}});
        else
            AddItem(menu, {Kind::Item, Both, quint16(id), ItemText(id)});
    }
    return menu;
}

namespace {
constexpr char KeptProperty[] = "bwKeptBetweenOpenings";
}

void CMenuBuilder::RemoveFilledItems(QMenu *menu, const BuiltMenu &built)
{
    QSet<QAction *> own;
    for (QAction *action : built.items)
        own.insert(action);
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (own.contains(action) || IsKeptBetweenOpenings(action))
            continue;
        // Only actions parented to the menu are deleted; others are just taken out and stay with
        // their owner.
        menu->removeAction(action);
        if (action->parent() == menu)
            delete action;
    }
}

void CMenuBuilder::KeepBetweenOpenings(QAction *action)
{
    action->setProperty(KeptProperty, true);
}

bool CMenuBuilder::IsKeptBetweenOpenings(const QAction *action)
{
    return action->property(KeptProperty).toBool();
}

QString CMenuBuilder::LiteralMenuText(const QString &text)
{
    QString literal = text;
    // "R&D" becomes "R&&D", which the menu shows as "R&D".
    literal.replace(u'&', QStringLiteral("&&"));
    return literal;
}

void CMenuBuilder::RemoveItemsAfter(QMenu *menu, int count)
{
    const QList<QAction *> actions = menu->actions();
    // Walks a copy of the list, so removals do not shift the indices: with 5 actions and a count
    // of 3, entries 3 and 4 go. A count at or past the end removes nothing.
    for (qsizetype i = count; i < actions.size(); ++i) {
        menu->removeAction(actions[i]);
        if (actions[i]->parent() == menu)
            delete actions[i];
    }
}

QAction *CMenuBuilder::AddFilledItem(QMenu *menu, const QString &text, int command, bool checked)
{
    QAction *action = menu->addAction(LiteralMenuText(text));
    action->setData(command);
    ApplyCommandState(action, true, checked);
    return action;
}

void CMenuBuilder::PrepareMenu(QMenu *menu)
{
    const auto it = m_menus.constFind(menu);
    if (it == m_menus.cend())
        return;
    // This refers into m_menus, so the handlers called below must not create or destroy menus of
    // this builder.
    const BuiltMenu &built = it.value();
    const bool filled = IsFilledSubmenu(built.firstId);
    if (filled)
        RemoveFilledItems(menu, built);
    for (QAction *action : built.items) {
        const int id = CommandOf(action);
        if (id == 0)
            continue;
        const QString text = action->text();
        // The new text is made from the current one, which may already end in a key from the last
        // opening; cutting at the tab keeps keys from piling up.
        action->setText(g_pComCmd ? g_pComCmd->MenuTextWithKey(id, text) : text.section(u'\t', 0, 0));
        if (m_update)
            m_update(id, action);
    }
    // Comes last, so filled items follow the menu's own. They are not in built.items and miss the
    // update above: the filler sets their state itself.
    if (filled && m_fill)
        m_fill(built.firstId, menu);
}

int CMenuBuilder::CommandOf(const QAction *action)
{
    if (!action || action->isSeparator())
        return 0;
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

void CMenuBuilder::ApplyCommandState(QAction *action, bool enabled, bool checked)
{
    action->setEnabled(enabled);
    action->setCheckable(checked);
    action->setChecked(checked);
}

// A popup has no id of its own in the table, so the command of its first item stands for it.
bool CMenuBuilder::IsFilledSubmenu(int firstId)
{
    return firstId == Cmd::PageUndo || firstId == Cmd::ProxyInternetOptions || firstId == Cmd::Close;
}
