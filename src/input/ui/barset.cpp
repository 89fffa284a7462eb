#include "barset.h"

#include "bandtoolbar.h"
#include "commandids.h"
#include "mdicaptionbuttons.h"
#include "profile.h"
#include "stringtable.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The bands in their first order, with the styles they are created with.
struct BandDefault
{
    int childId;
    quint32 style;
};

constexpr BandDefault kBandDefaults[] = {
    {CBarSet::MenuBarId, BandStyle::GripperAlways | BandStyle::FixedBitmap},
    {CBarSet::ToolBarId,
     BandStyle::Break | BandStyle::FixedBitmap | BandStyle::GripperAlways | BandStyle::UseChevron},
    {CBarSet::AddressBarId, BandStyle::Break | BandStyle::FixedBitmap | BandStyle::GripperAlways},
    {CBarSet::SearchBarId, BandStyle::FixedBitmap | BandStyle::GripperAlways},
};

// The band whose command shows or hides it.
int bandOfCommand(int id)
{
    switch (id) {
    case Cmd::ViewStandardToolBar:
        return CBarSet::ToolBarId;
    case Cmd::ViewAddressBar:
        return CBarSet::AddressBarId;
    case Cmd::ViewSearchBar:
        return CBarSet::SearchBarId;
    default:
        return 0;
    }
}

} // namespace

CBarSet::CBarSet(QMainWindow *window)
    : QObject(window)
    , m_window(window)
{
    m_builder = new CMenuBuilder(this);
    connect(m_builder, &CMenuBuilder::commandTriggered, this, &CBarSet::commandTriggered);
    m_builder->SetUpdateHandler([this](int id, QAction *action) { UpdateCommand(id, action); });

    CBandToolBar *menuBand = AddBand(MenuBarId);
    m_menuBar = new QMenuBar(menuBand);
    // Never handed to a desktop-wide menu: the bar is one band among others.
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    menuBand->addWidget(m_menuBar);
    m_bandBars[MenuBarId].hasChild = true;
    m_menus128 = m_builder->BuildMainMenus(MenuTable::NoWindows, m_menuBar);
    m_menus129 = m_builder->BuildMainMenus(MenuTable::WithWindows, m_menuBar);

    m_toolBar = new CStandardToolBar(m_builder, window);
    connect(m_toolBar, &CStandardToolBar::commandTriggered, this, &CBarSet::commandTriggered);
    m_bandBars.insert(ToolBarId, {m_toolBar, true});
    m_toolbarLayout = new CToolbarLayoutStore(SettingsFile(), this);
    if (!g_pToolbarLayout)
        g_pToolbarLayout = m_toolbarLayout;
    m_toolBar->BuildToolbar(m_toolbarLayout->layout(), true);
    connect(m_toolbarLayout, &CToolbarLayoutStore::layoutChanged, this, [this] {
        if (!m_toolBar)
            return;
        m_toolBar->BuildToolbar(m_toolbarLayout->layout(), true);
        FitToolbarBand();
    });

    AddBand(AddressBarId);
    AddBand(SearchBarId);

    for (const BandDefault &band : kBandDefaults)
        m_bands.append({band.childId, band.style, 0});

    const QString background = ProfilePaths::resourceFile(u"ToolBarBackground.bmp"_s);
    if (QFileInfo(background).isFile()) {
        const QPixmap picture(background);
        for (const Band &band : std::as_const(m_bandBars))
            band.bar->SetBackground(picture);
        // The menu bar lets its band's picture show through.
        m_menuBar->setStyleSheet(u"QMenuBar { background: transparent; }"_s);
    }

    SwitchMenu(false);
    PlaceBands();
    window->installEventFilter(this);
}

CBarSet::~CBarSet()
{
    if (g_pToolbarLayout == m_toolbarLayout)
        g_pToolbarLayout = nullptr;
    // The toolbar may outlive the set (it belongs to the window).
    if (m_toolBar)
        m_toolBar->SetUpdateHandler({});
}

bool CBarSet::eventFilter(QObject *watched, QEvent *event)
{
    // A window in its destructor is no main window any more (its layout is
    // gone), though it still hides.
    if (watched == m_window && qobject_cast<QMainWindow *>(watched)) {
        // The places the user gave the bands are kept when the window goes
        // (minimised, to the notification area, before closing).
        if (event->type() == QEvent::Show)
            m_placed = true;
        else if (event->type() == QEvent::Hide && m_placed)
            m_bands = BandsFromWindow();
    }
    return QObject::eventFilter(watched, event);
}

QString CBarSet::SettingsFile() const
{
    return ProfilePaths::settingsFile();
}

CBandToolBar *CBarSet::AddBand(int childId)
{
    auto *bar = new CBandToolBar(childId, m_window);
    // Bars of their own context menu only; the main window's list of bars
    // does not offer them (the View menu shows and hides them).
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->toggleViewAction()->setVisible(false);
    m_bandBars.insert(childId, {bar, false});
    return bar;
}

CBandToolBar *CBarSet::band(int childId) const
{
    return m_bandBars.value(childId).bar;
}

BandState *CBarSet::FindBand(int childId)
{
    for (BandState &band : m_bands) {
        if (band.childId == childId)
            return &band;
    }
    return nullptr;
}

const BandState *CBarSet::FindBand(int childId) const
{
    return const_cast<CBarSet *>(this)->FindBand(childId);
}

// --- Children -------------------------------------------------------------------

void CBarSet::SetBandChild(int childId, QWidget *child)
{
    auto it = m_bandBars.find(childId);
    if (it == m_bandBars.end() || it->hasChild || !child)
        return;
    CBandToolBar *bar = it->bar;
    auto *title = new QLabel(BandLabelWithAccessKey(LoadString(childId)), bar);
    title->setBuddy(child);
    title->setContentsMargins(2, 0, 4, 0);
    bar->addWidget(title);
    child->setSizePolicy(QSizePolicy::Expanding, child->sizePolicy().verticalPolicy());
    bar->addWidget(child);
    it->hasChild = true;
    SetBandMinSize(childId, childId == AddressBarId ? AddressBandMinWidth : SearchBandMinWidth,
                   child->sizeHint().height());
    if (const BandState *state = FindBand(childId))
        ApplyBandState(*state);
}

void CBarSet::SetAddressBar(QWidget *bar)
{
    SetBandChild(AddressBarId, bar);
}

void CBarSet::SetSearchBar(QWidget *bar)
{
    SetBandChild(SearchBarId, bar);
}

void CBarSet::SetMdiArea(QMdiArea *area)
{
    if (m_captions || !area || !m_window)
        return;
    // The maximised window's buttons are ours; it must not keep a title bar.
    m_window->setAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar);
    // A maximised window puts buttons of its own into the main window's menu
    // bar, and names itself in the main window's caption from there; without
    // one, the main window would make and show an empty bar for them. It gets
    // one that is never shown: ours are in the band's bar.
    auto *hostBar = new QMenuBar(m_window);
    hostBar->setObjectName(u"HiddenHostBar"_s);
    hostBar->setNativeMenuBar(false);
    m_window->setMenuWidget(hostBar);
    hostBar->hide();
    m_captions = new CMdiCaptionButtons(area, m_menuBar);
    m_menuBar->setCornerWidget(m_captions, Qt::TopRightCorner);
    m_captions->setVisible(m_captions->pageMaximised());
    connect(m_captions, &CMdiCaptionButtons::pageMaximisedChanged, this, [this] { UpdateMenuBarWidth(); });
    UpdateMenuBarWidth();
}

// --- Handlers ---------------------------------------------------------------------

void CBarSet::SetUpdateHandler(UpdateHandler handler)
{
    m_update = std::move(handler);
    m_toolBar->SetUpdateHandler([this](int id, QAction *action) { UpdateCommand(id, action); });
}

void CBarSet::UpdateCommand(int id, QAction *action)
{
    if (const std::optional<CommandState> state = BarCommandState(id))
        CMenuBuilder::ApplyCommandState(action, state->enabled, state->checked);
    else if (m_update)
        m_update(id, action);
}

void CBarSet::SetFillHandler(FillHandler handler)
{
    m_builder->SetFillHandler(std::move(handler));
}

void CBarSet::setHistoryMenuProvider(HistoryMenuProvider provider)
{
    m_toolBar->setHistoryMenuProvider(std::move(provider));
}

// --- Menus ------------------------------------------------------------------------

void CBarSet::SwitchMenu(bool anyBrowserWindow)
{
    if (m_menusShown && anyBrowserWindow == m_withWindows)
        return;
    m_withWindows = anyBrowserWindow;
    m_menusShown = true;
    m_menuBar->clear();
    for (QMenu *menu : ShownMenus(anyBrowserWindow))
        m_menuBar->addMenu(menu);
    UpdateMenuBarWidth();
}

QList<QMenu *> CBarSet::ShownMenus(bool anyBrowserWindow) const
{
    // Both sets show the one favorites menu.
    QList<QMenu *> menus = anyBrowserWindow ? m_menus129 : m_menus128;
    if (MenuTable::FavoritesMenuPosition < menus.size())
        menus[MenuTable::FavoritesMenuPosition] = FavoritesMenu();
    return menus;
}

QList<QMenu *> CBarSet::mainMenus(MenuTable::Resource resource) const
{
    return resource == MenuTable::WithWindows ? m_menus129 : m_menus128;
}

QMenu *CBarSet::FavoritesMenu() const
{
    return m_menus128.value(MenuTable::FavoritesMenuPosition);
}

void CBarSet::UpdateMenuBarWidth()
{
    // The band never shrinks the bar's buttons into a chevron.
    m_menuBar->setMinimumWidth(0);
    m_menuBar->adjustSize();
    int width = m_menuBar->sizeHint().width();
    // As wide as the wider menus from the start: the window does not widen
    // when the first page opens and the menus for pages come in.
    if (m_captions)
        width = std::max(width, WidestMenusWidth() + m_captions->sizeHint().width());
    m_menuBar->setMinimumWidth(width);
}

int CBarSet::WidestMenusWidth()
{
    if (m_widestMenus >= 0)
        return m_widestMenus;
    // Measured on a bar of its own that is never shown.
    QMenuBar measure;
    measure.setNativeMenuBar(false);
    measure.setFont(m_menuBar->font());
    int widest = 0;
    for (bool anyBrowserWindow : {false, true}) {
        measure.clear();
        for (QMenu *menu : ShownMenus(anyBrowserWindow))
            measure.addAction(menu->menuAction());
        widest = std::max(widest, measure.sizeHint().width());
    }
    measure.clear();
    m_widestMenus = widest;
    return widest;
}

// --- Bands ------------------------------------------------------------------------

void CBarSet::ApplyBandState(const BandState &state)
{
    const Band band = m_bandBars.value(state.childId);
    if (!band.bar)
        return;
    band.bar->setMovable(state.style & BandStyle::GripperAlways);
    if (state.childId != ToolBarId)
        band.bar->SetPreferredWidth(state.width);
    band.bar->setVisible(band.hasChild && !(state.style & BandStyle::Hidden));
}

void CBarSet::PlaceBands()
{
    if (!m_window)
        return;
    // Bars of others in the same area go below the bands, as they were.
    struct Other
    {
        QToolBar *bar;
        bool lineBreak;
        bool hidden;
    };
    QList<Other> others;
    const QList<QToolBar *> bars = m_window->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly);
    for (QToolBar *bar : bars) {
        const auto *own = qobject_cast<CBandToolBar *>(bar);
        if ((own && m_bandBars.contains(own->childId()) && m_bandBars.value(own->childId()).bar == own)
            || m_window->toolBarArea(bar) != Qt::TopToolBarArea)
            continue;
        others.append({bar, m_window->toolBarBreak(bar), bar->isHidden()});
    }
    m_placed = m_window->isVisible();
    for (const Band &band : std::as_const(m_bandBars))
        m_window->removeToolBar(band.bar);
    for (const Other &other : std::as_const(others))
        m_window->removeToolBar(other.bar);

    bool first = true;
    for (const BandState &state : std::as_const(m_bands)) {
        CBandToolBar *bar = band(state.childId);
        if (!first && (state.style & BandStyle::Break))
            m_window->addToolBarBreak(Qt::TopToolBarArea);
        m_window->addToolBar(Qt::TopToolBarArea, bar);
        ApplyBandState(state);
        first = false;
    }
    for (qsizetype i = 0; i < others.size(); ++i) {
        if (!first && (i == 0 || others[i].lineBreak))
            m_window->addToolBarBreak(Qt::TopToolBarArea);
        m_window->addToolBar(Qt::TopToolBarArea, others[i].bar);
        others[i].bar->setHidden(others[i].hidden);
        first = false;
    }
    // Places are read back from the bands' geometry: make it current.
    if (m_placed && m_window->layout())
        m_window->layout()->activate();
}

QList<BandState> CBarSet::CurrentBands() const
{
    return m_window && m_window->isVisible() ? BandsFromWindow() : m_bands;
}

QList<BandState> CBarSet::BandsFromWindow() const
{
    const QList<BandState> &bands = m_bands;
    // The user may have dragged bands to other places and lines: the shown
    // ones are read back from the window, the hidden ones stay after the band
    // they followed.
    QList<BandState> shown;
    for (const BandState &state : std::as_const(bands)) {
        CBandToolBar *bar = band(state.childId);
        if (!bar || bar->isHidden())
            continue;
        BandState now = state;
        now.width = bar->width();
        now.style &= ~BandStyle::Break;
        if (m_window->toolBarBreak(bar))
            now.style |= BandStyle::Break;
        shown.append(now);
    }
    std::stable_sort(shown.begin(), shown.end(), [this](const BandState &a, const BandState &b) {
        const QPoint pa = band(a.childId)->pos();
        const QPoint pb = band(b.childId)->pos();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QList<BandState> result = shown;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        const BandState &state = bands[i];
        CBandToolBar *bar = band(state.childId);
        if (bar && !bar->isHidden())
            continue;
        qsizetype at = 0;
        for (qsizetype j = i - 1; j >= 0; --j) {
            const auto found = std::find_if(result.cbegin(), result.cend(), [&](const BandState &s) {
                return s.childId == bands[j].childId;
            });
            if (found != result.cend()) {
                at = found - result.cbegin() + 1;
                break;
            }
        }
        result.insert(at, state);
    }
    return result;
}

void CBarSet::LoadBandLayout()
{
    ApplyBandRecords(m_bands, ReadBandRecords(SettingsFile()));
    PlaceBands();
    FitToolbarBand();
}

bool CBarSet::SaveBandLayout()
{
    m_bands = CurrentBands();
    return WriteBandRecords(SettingsFile(), m_bands);
}

bool CBarSet::AreToolbarsLocked() const
{
    return AreBandsLocked(m_bands);
}

void CBarSet::SetToolbarsLocked(bool lock)
{
    SetBandsLocked(m_bands, lock);
    for (const BandState &state : std::as_const(m_bands)) {
        if (CBandToolBar *bar = band(state.childId))
            bar->setMovable(!lock);
    }
}

void CBarSet::ShowBand(int childId, bool hide)
{
    BandState *state = FindBand(childId);
    if (!state)
        return;
    if (hide)
        state->style |= BandStyle::Hidden;
    else
        state->style &= ~BandStyle::Hidden;
    ApplyBandState(*state);
}

bool CBarSet::IsBandVisible(int childId) const
{
    const BandState *state = FindBand(childId);
    return state && m_bandBars.value(childId).hasChild && !(state->style & BandStyle::Hidden);
}

void CBarSet::SetBandMinSize(int childId, int width, int height)
{
    CBandToolBar *bar = band(childId);
    if (!bar)
        return;
    // The band's child is the last widget of the band (after its title).
    const QList<QAction *> actions = bar->actions();
    QWidget *child = actions.isEmpty() ? nullptr : bar->widgetForAction(actions.last());
    if (!child)
        return;
    child->setMinimumWidth(width);
    if (height > 0)
        child->setMinimumHeight(height);
}

void CBarSet::FitToolbarBand()
{
    m_toolBar->SetPreferredWidth(0);
    m_toolBar->adjustSize();
}

// --- Toolbar ----------------------------------------------------------------------

void CBarSet::ApplyToolbarLayout(const ToolbarLayout &layout)
{
    m_toolbarLayout->SetLayout(layout);
}

void CBarSet::UpdateButtons()
{
    m_toolBar->UpdateButtons();
}

// --- Commands ---------------------------------------------------------------------

bool CBarSet::ExecuteBarCommand(int id)
{
    if (const int childId = bandOfCommand(id)) {
        ShowBand(childId, IsBandVisible(childId));
        return true;
    }
    if (id == Cmd::LockToolBars) {
        SetToolbarsLocked(!AreToolbarsLocked());
        return true;
    }
    return false;
}

std::optional<CBarSet::CommandState> CBarSet::BarCommandState(int id) const
{
    if (const int childId = bandOfCommand(id))
        return CommandState{m_bandBars.value(childId).hasChild, IsBandVisible(childId)};
    if (id == Cmd::LockToolBars)
        return CommandState{true, AreToolbarsLocked()};
    return std::nullopt;
}
