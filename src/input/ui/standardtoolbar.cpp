/*
 * Builds a row of tool buttons from a layout record and keeps them current. BuildToolbar reads the
 * state bits, loads the image lists if needed and then replaces the actions, so that m_entries
 * matches m_layout position by position. Clicks and history choices leave through
 * commandTriggered, while the update handler adjusts the actions from a timer and at the end of
 * each build. State bits set by SetStateBits take effect only at the next build.
 */
#include "standardtoolbar.h"

#include "comcmd.h"
#include "comsystem.h"
#include "imagelistbitmap.h"
#include "menubuilder.h"
#include "preparedimages.h"
#include "stringtable.h"
#include "toolbarartwork.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// MainFrame/State as it is before anything is stored: no labels, small icons.

// The new-page drop-down copies these items from the main menus.
constexpr std::array<int, 3> kNewPageVariants = {Cmd::NewBlankPage, Cmd::NewHomePage, Cmd::NewSamePage};

constexpr int kButtonMinWidth = 20;
constexpr int kButtonMaxWidth = 150;

// Yields 16 or 24 and nothing else; LoadImages relies on this, as it takes any size but 16 for the
// large one.
int iconSizeFor(quint32 state)
{
    return (state & MainState::ToolbarSmallIcons) ? 16 : 24;
}

QList<QImage> drawBuiltInSet(int size, ToolbarArtworkLook look)
{
    QList<QImage> images;
    for (int i = 0; i < kToolbarButtonCount; ++i)
        images.append(DrawToolbarButtonImage(i, size, look));
    return images;
}

// The text names a set by size and look, for example toolbar-16-0 for the small normal images.
// PrepareBuiltInImages and loadList both come through here, so they describe the same set the same
// way.
PreparedImageSet builtInSet(int size, ToolbarArtworkLook look)
{
    return {u"toolbar-%1-%2"_s.arg(size).arg(int(look)), [size, look] { return drawBuiltInSet(size, look); }};
}

void loadList(ImageList &list, const QString &fileName, int size, ToolbarArtworkLook look)
{
    list = ImageList(QSize(size, size));
    // Without a usable replacement the list stays empty and is drawn.
    if (LoadImageListBitmap(kToolbarButtonCount, list, fileName, QString()))
        return;
    // Clears whatever a failed load may have left, so that the drawn image i lands at index i,
    // where ButtonIcon looks for it.
    list.removeAll();
    for (const QImage &image : builtInSet(size, look).Take())
        list.add(QPixmap::fromImage(image));
}

} // namespace

CStandardToolBar::CStandardToolBar(CMenuBuilder *menus, QWidget *parent)
    : CBandToolBar(ChildId, parent)
    , m_menus(menus)
{
    // The builder is used right here, so menus must not be null.
    m_contextMenu = m_menus->BuildMenu(MenuTable::ToolbarContextMenu(), this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_contextMenu->popup(mapToGlobal(pos)); });

    // The timer is only set up here; SetUpdateHandler starts it once there is a handler to run.
    m_idleUpdate.setInterval(UpdateIntervalMs);
    connect(&m_idleUpdate, &QTimer::timeout, this, [this] {
        if (isVisible())
            UpdateButtons();
    });
}

// Zero is a valid override, which is why a separate flag records that the bits were set. The flag
// is never cleared, so the stored state is no longer consulted afterwards.
void CStandardToolBar::SetStateBits(quint32 state)
{
    m_state = state;
    m_stateOverridden = true;
}

quint32 CStandardToolBar::StateBits() const
{
    if (m_stateOverridden)
        return m_state;
    return CComSystem::Current().GetState();
}

void CStandardToolBar::PrepareBuiltInImages()
{
    // The size of the stored state is not known yet: the default one.
    const int size = iconSizeFor(MainState::Default);
    // These are the two looks loadList can draw; the disabled list has no drawn counterpart.
    for (ToolbarArtworkLook look : {ToolbarArtworkLook::Normal, ToolbarArtworkLook::Hot})
        builtInSet(size, look).Prepare();
}

void CStandardToolBar::LoadImages(int size)
{
    const bool small = size == 16;
    loadList(m_hot, small ? u"ToolBarHotS.bmp"_s : u"ToolBarHotL.bmp"_s, size, ToolbarArtworkLook::Hot);
    loadList(m_normal, small ? u"ToolBarCoolS.bmp"_s : u"ToolBarCoolL.bmp"_s, size,
             ToolbarArtworkLook::Normal);
    m_disabled = ImageList(QSize(size, size));
    // An emptied list tells ButtonIcon to add no disabled pixmap, and Qt then derives the grey one
    // from the normal image.
    if (!LoadImageListBitmap(kToolbarButtonCount, m_disabled,
                             small ? u"ToolBarDisableS.bmp"_s : u"ToolBarDisableL.bmp"_s, QString()))
        m_disabled.removeAll();
    // Lets BuildToolbar skip loading while the size stays the same. The initial 0 matches no icon
    // size, so the first build loads.
    m_imageSize = size;
}

QIcon CStandardToolBar::ButtonIcon(int index) const
{
    QIcon icon;
    icon.addPixmap(m_normal.image(index), QIcon::Normal);
    icon.addPixmap(m_hot.image(index), QIcon::Active);
    if (!m_disabled.isEmpty())
        icon.addPixmap(m_disabled.image(index), QIcon::Disabled);
    return icon;
}

// The menus are kept in members and reused by later builds: an action does not own the menu set on
// it, so deleting the old actions leaves them intact. If a menu is destroyed, its QPointer becomes
// null and the next call makes a new one.
QMenu *CStandardToolBar::DropDownMenu(int index)
{
    switch (ToolbarButtonCommand(index)) {
    case Cmd::NewPage:
        if (!m_newPageMenu)
            m_newPageMenu = m_menus->BuildMenuOfItems(kNewPageVariants, this);
        return m_newPageMenu;
    case Cmd::Back:
    case Cmd::Forward: {
        const bool back = ToolbarButtonCommand(index) == Cmd::Back;
        QPointer<QMenu> &menu = back ? m_backMenu : m_forwardMenu;
        if (!menu) {
            menu = new QMenu(this);
            QMenu *created = menu;
            // The menu is refilled each time it opens, so it shows the history of that moment.
            connect(created, &QMenu::aboutToShow, this, [this, created, back] { FillHistoryMenu(created, back); });
            connect(created, &QMenu::triggered, this, [this](QAction *action) {
                bool ok = false;
                const int id = action->data().toInt(&ok);
                // An item without a numeric id above 0 is ignored.
                if (ok && id > 0)
                    Q_EMIT commandTriggered(id);
            });
        }
        return menu;
    }
    default:
        return nullptr;
    }
}

void CStandardToolBar::FillHistoryMenu(QMenu *menu, bool back)
{
    menu->clear();
    if (m_history)
        m_history(back, menu);
}

void CStandardToolBar::BuildToolbar(const ToolbarLayout &layout, bool reloadImages)
{
    const quint32 state = StateBits();
    const int size = iconSizeFor(state);
    if (reloadImages || m_imageSize != size)
        LoadImages(size);
    const bool labels = !(state & MainState::ToolbarNoLabels);

    // The old actions are deleted at once, so pointers obtained from ButtonAction or entryActions
    // do not survive a rebuild.
    for (QAction *action : std::as_const(m_entries)) {
        removeAction(action);
        delete action;
    }
    m_entries.clear();
    m_layout = layout;

    setIconSize(QSize(size, size));
    setToolButtonStyle(labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);

    for (const ToolbarEntry &entry : std::as_const(m_layout)) {
        QAction *action = nullptr;
        // A button without a command becomes a separator instead of being skipped, which keeps one
        // action per layout entry.
        if (entry.isSeparator() || ToolbarButtonCommand(entry.buttonIndex()) == 0) {
            action = new QAction(this);
            action->setSeparator(true);
        } else {
            const int index = entry.buttonIndex();
            const quint16 id = ToolbarButtonCommand(index);
            action = new QAction(ButtonIcon(index), LoadString(kToolbarLabelFirstId + index), this);
            action->setData(int(id));
            action->setToolTip(CComCmd::CommandTooltip(id));
            action->setStatusTip(CComCmd::CommandPrompt(id));
            if (ToolbarButtonHasDropDown(index))
                action->setMenu(DropDownMenu(index));
            connect(action, &QAction::triggered, this, [this, id] { Q_EMIT commandTriggered(id); });
        }
        // Entries that are not shown still get an action, merely an invisible one.
        action->setVisible(entry.shown);
        m_entries.append(action);
    }
    addActions(m_entries);

    // The button widgets exist only after addActions, hence this second pass. Separators have no
    // QToolButton and are passed over.
    for (QAction *action : std::as_const(m_entries)) {
        auto *button = qobject_cast<QToolButton *>(widgetForAction(action));
        if (!button)
            continue;
        button->setMinimumWidth(kButtonMinWidth);
        button->setMaximumWidth(kButtonMaxWidth);
        // Splits the button: its face still triggers the command and only the arrow opens the
        // menu.
        if (action->menu())
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // The new actions have not met the handler yet; without this call they would wait for the next
    // timer tick.
    UpdateButtons();
}

void CStandardToolBar::SetUpdateHandler(UpdateHandler handler)
{
    m_update = std::move(handler);
    if (m_update)
        m_idleUpdate.start();
    else
        m_idleUpdate.stop();
}

void CStandardToolBar::UpdateButtons()
{
    if (!m_update)
        return;
    // The handler must not rebuild the toolbar, as that would delete the actions this loop is
    // walking.
    for (QAction *action : std::as_const(m_entries)) {
        const int id = CMenuBuilder::CommandOf(action);
        if (id != 0 && action->isVisible())
            m_update(id, action);
    }
}

// Finds hidden buttons too; null means that the layout has no button for the command.
QAction *CStandardToolBar::ButtonAction(int command) const
{
    for (QAction *action : m_entries) {
        if (CMenuBuilder::CommandOf(action) == command)
            return action;
    }
    return nullptr;
}

QToolButton *CStandardToolBar::ButtonWidget(int command) const
{
    QAction *action = ButtonAction(command);
    return action ? qobject_cast<QToolButton *>(widgetForAction(action)) : nullptr;
}
