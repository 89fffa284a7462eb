#pragma once

// The bars at the top of the main window, as bands in its top tool bar area:
// the menu bar (36001), the standard toolbar (36002), the address bar (36003)
// and the search bar (36004). Keeps their order, line breaks, widths,
// visibility and locking in the "Band%02d" sections of "Brambleway.ini",
// switches the menu bar between menu 128 (no browser window) and menu 129,
// and shows the caption buttons of a maximised browser window at the right
// of the menu bar. Every command of its menus and buttons comes out of
// commandTriggered; the commands of the bars themselves (32807-32810) run
// through ExecuteBarCommand.

#include "bandlayout.h"
#include "menubuilder.h"
#include "standardtoolbar.h"
#include "toolbarlayout.h"
#include "toolbarlayoutstore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class CBandToolBar;
class CMdiCaptionButtons;
class QAction;
class QMainWindow;
class QMdiArea;
class QMenu;
class QMenuBar;

class CBarSet final : public QObject
{
    Q_OBJECT

public:
    static constexpr int MenuBarId = 36001;
    static constexpr int ToolBarId = CStandardToolBar::ChildId;
    static constexpr int AddressBarId = 36003;
    static constexpr int SearchBarId = 36004;
    static constexpr int AddressBandMinWidth = 200;
    static constexpr int SearchBandMinWidth = 260;

    using UpdateHandler = CMenuBuilder::UpdateHandler;
    using FillHandler = CMenuBuilder::FillHandler;
    using HistoryMenuProvider = CStandardToolBar::HistoryMenuProvider;

    struct CommandState
    {
        bool enabled = false;
        bool checked = false;
    };

    // Creates the bands in window's top tool bar area in their first order,
    // menu 128 in the menu bar and the toolbar from its layout record. The
    // stored band layout is applied by LoadBandLayout.
    explicit CBarSet(QMainWindow *window);
    ~CBarSet() override;

    // The child widgets of the address and search bands (once each), shown
    // after the band's title; a band without its child stays hidden.
    void SetAddressBar(QWidget *bar);
    void SetSearchBar(QWidget *bar);
    // The browser windows' area: its maximised window gets its caption
    // buttons in the menu bar (and draws no title bar of its own).
    void SetMdiArea(QMdiArea *area);

    // Enabled and checked of every menu item and toolbar button, asked before
    // a menu shows and while the toolbar is idle (ids 32807-32810 are
    // answered here and never reach it). Use CMenuBuilder::ApplyCommandState.
    void SetUpdateHandler(UpdateHandler handler);
    // The closed-page (32789), proxy (32881) and window list (32885)
    // submenus, when they open.
    void SetFillHandler(FillHandler handler);
    void setHistoryMenuProvider(HistoryMenuProvider provider);

    // Menu 129 while at least one browser window exists, else menu 128. The
    // favorites menu is always that of menu 128.
    void SwitchMenu(bool anyBrowserWindow);
    bool windowMenuShown() const { return m_withWindows; }

    QMenuBar *menuBar() const { return m_menuBar; }
    QList<QMenu *> mainMenus(MenuTable::Resource resource) const;
    // Submenu 3 of menu 128, which the favorites fill.
    QMenu *FavoritesMenu() const;
    CStandardToolBar *toolBar() const { return m_toolBar; }
    // The layout record the toolbar is built from; the toolbar rebuilds
    // when it announces a change. It is g_pToolbarLayout while the set exists.
    CToolbarLayoutStore *toolbarLayout() const { return m_toolbarLayout; }
    CBandToolBar *band(int childId) const;
    CMdiCaptionButtons *captionButtons() const { return m_captions; }
    CMenuBuilder *menuBuilder() const { return m_builder; }

    // --- Bands ----------------------------------------------------------------
    // Applies the stored record (call after anything that restores the main
    // window's own state, which places tool bars too), then fits the toolbar.
    void LoadBandLayout();
    // Writes the record for every band (when the main window is destroyed).
    bool SaveBandLayout();
    // The bands as they stand: order and lines as the user left them (read
    // from the window while it shows; as they stood when it was last hidden
    // otherwise).
    QList<BandState> CurrentBands() const;
    bool AreToolbarsLocked() const;
    void SetToolbarsLocked(bool lock);
    void ShowBand(int childId, bool hide);
    bool IsBandVisible(int childId) const;
    void SetBandMinSize(int childId, int width, int height);
    void FitToolbarBand();

    // --- Toolbar ----------------------------------------------------------------
    // After the options page changed the layout or the label and icon bits:
    // save the record, rebuild with images, fit the band.
    void ApplyToolbarLayout(const ToolbarLayout &layout);
    void UpdateButtons();

    // --- Commands of the bars ----------------------------------------------------
    // 32807-32809 show or hide their band, 32810 toggles the lock. False for
    // any other id.
    bool ExecuteBarCommand(int id);
    std::optional<CommandState> BarCommandState(int id) const;

Q_SIGNALS:
    void commandTriggered(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Band
    {
        CBandToolBar *bar = nullptr;
        bool hasChild = false;
    };

    CBandToolBar *AddBand(int childId);
    void SetBandChild(int childId, QWidget *child);
    void PlaceBands();
    void ApplyBandState(const BandState &state);
    BandState *FindBand(int childId);
    const BandState *FindBand(int childId) const;
    void UpdateMenuBarWidth();
    int WidestMenusWidth();
    QList<QMenu *> ShownMenus(bool anyBrowserWindow) const;
    void UpdateCommand(int id, QAction *action);
    QList<BandState> BandsFromWindow() const;
    QString SettingsFile() const;

    QPointer<QMainWindow> m_window;
    CMenuBuilder *m_builder = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QList<QMenu *> m_menus128;
    QList<QMenu *> m_menus129;
    int m_widestMenus = -1; // the wider of the two menu sets, measured once
    QPointer<CStandardToolBar> m_toolBar;
    CToolbarLayoutStore *m_toolbarLayout = nullptr;
    CMdiCaptionButtons *m_captions = nullptr;
    QHash<int, Band> m_bandBars;
    QList<BandState> m_bands; // in band order
    UpdateHandler m_update;
    bool m_withWindows = false;
    bool m_menusShown = false;
    bool m_placed = false; // the window has laid the bands out since PlaceBands
};
