#pragma once

// The standard toolbar (band 36002): the fifteen buttons in the order and
// visibility of the layout record, with labels and icon size by the
// "MainFrame"/"State" bits 0x20 (no labels) and 0x40 (small icons), images
// from "+resource+" strips or the built-in artwork, drop-downs on new page
// (the new-page variants) and back and forward (the window's history), and
// a context menu with "ツールバーのカスタマイズ". Buttons are kept current by
// the update handler, every 200 ms while the bar is visible and on
// UpdateButtons().

#include "bandtoolbar.h"
#include "imagelist.h"
#include "toolbarlayout.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>

class CMenuBuilder;
class QAction;
class QMenu;
class QToolButton;

class CStandardToolBar final : public CBandToolBar
{
    Q_OBJECT

public:
    static constexpr int ChildId = 36002;
    // "MainFrame"/"State" bits of the toolbar.
    static constexpr int UpdateIntervalMs = 200;
    // First command ids of the back and forward drop-down items.
    static constexpr int BackHistoryFirstId = 42001;
    static constexpr int ForwardHistoryFirstId = 42101;

    using UpdateHandler = std::function<void(int id, QAction *action)>;
    // Fills the back (true) or forward history menu, which is empty then;
    // each item's data() is its command id.
    using HistoryMenuProvider = std::function<void(bool back, QMenu *menu)>;

    // menus builds the new-page drop-down and the context menu; their items
    // reach menus->commandTriggered, the buttons reach commandTriggered here.
    explicit CStandardToolBar(CMenuBuilder *menus, QWidget *parent = nullptr);
    // Has the built-in button pictures of the default size drawn on helper
    // threads, for the first toolbar.
    static void PrepareBuiltInImages();

    // Replaces every button. The state bits are those of g_pComSystem (the
    // defaults when there is none) unless SetStateBits was called.
    void BuildToolbar(const ToolbarLayout &layout, bool reloadImages);
    const ToolbarLayout &layout() const { return m_layout; }
    void SetStateBits(quint32 state);

    void SetUpdateHandler(UpdateHandler handler);
    void setHistoryMenuProvider(HistoryMenuProvider provider) { m_history = std::move(provider); }
    // Runs the update handler over the shown buttons.
    void UpdateButtons();

    // The action of layout entry i, null for separators; and by command.
    QAction *ButtonAction(int command) const;
    QToolButton *ButtonWidget(int command) const;
    QList<QAction *> entryActions() const { return m_entries; }
    QMenu *contextMenu() const { return m_contextMenu; }

    // The image lists in use (hot, normal, disabled); disabled may be empty,
    // the buttons then grey the normal images.
    const ImageList &hotImages() const { return m_hot; }
    const ImageList &normalImages() const { return m_normal; }
    const ImageList &disabledImages() const { return m_disabled; }

Q_SIGNALS:
    void commandTriggered(int id);

private:
    quint32 StateBits() const;
    void LoadImages(int size);
    QIcon ButtonIcon(int index) const;
    QMenu *DropDownMenu(int index);
    void FillHistoryMenu(QMenu *menu, bool back);

    CMenuBuilder *m_menus;
    ToolbarLayout m_layout;
    QList<QAction *> m_entries; // one per layout entry
    ImageList m_hot;
    ImageList m_normal;
    ImageList m_disabled;
    int m_imageSize = 0;
    bool m_stateOverridden = false;
    quint32 m_state = 0;
    UpdateHandler m_update;
    HistoryMenuProvider m_history;
    QTimer m_idleUpdate;
    QPointer<QMenu> m_newPageMenu;
    QPointer<QMenu> m_backMenu;
    QPointer<QMenu> m_forwardMenu;
    QMenu *m_contextMenu = nullptr;
};
