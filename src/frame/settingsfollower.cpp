/*
 * Connects four change signals of the settings object to the parts of the main window that show
 * those settings. Small functions sort each signal by category or changed bits and call the bar or
 * view concerned. Bars that may be absent are tested at each change, so one missing at connection
 * time is simply passed over. Settings are read from the system object when a signal arrives; no
 * copy is kept here.
 */
#include "settingsfollower.h"

#include "addressbar.h"
#include "barset.h"
#include "closedpagelist.h"
#include "comsystem.h"
#include "framemessages.h"
#include "mainframe.h"
#include "searchbar.h"
#include "securityprocessfeatures.h"
#include "standardtoolbar.h"
#include "tabbarband.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

void followOption(CMainFrame &frame, const CComSystem &system, int category, quint32 changed)
{
    // changed is a bit mask. Site icons and favorites react to one bit each, while the tab bar and
    // security apply their settings on any change in their category.
    switch (category) {
    case OptionMain:
        if (changed & MainOption::SiteIconsOff)
            frame.SwitchSiteIcons();
        break;
    case OptionFavorites:
        // The views reload as they do when the favorites folder changes.
        if (changed & FavoritesOption::ShowHidden)
            QCoreApplication::postEvent(&frame, new QEvent(FrameMessage::FavoritesChanged));
        break;
    case OptionTabBar:
        if (frame.tabBarBand())
            frame.tabBarBand()->ApplySettings(system);
        break;
    case OptionSecurity:
        // The whole option word is passed on, not just the changed bits.
        SecurityProcessFeatures::Apply(system.GetOption(OptionSecurity));
        break;
    default:
        break;
    }
}

void followHistoryCount(CMainFrame &frame, int category, int count)
{
    // The category decides which list gets the new length; other categories are ignored.
    switch (category) {
    case OptionAddressBar:
        if (frame.addressBar())
            frame.addressBar()->SetHistoryCount(count);
        break;
    case OptionSearchBar:
        if (frame.searchBar())
            frame.searchBar()->SetHistoryCount(count);
        break;
    case OptionHistoryBar:
        if (frame.closedPages())
            frame.closedPages()->SetClosedPageLimit(count);
        break;
    default:
        break;
    }
}

void followState(CMainFrame &frame, const CComSystem &system, quint32 changed)
{
    CStandardToolBar *toolBar = frame.barSet() ? frame.barSet()->toolBar() : nullptr;
    // Rebuilding is limited to the two bits that alter how buttons look; other state changes leave
    // the toolbar alone.
    if (toolBar && (changed & (MainState::ToolbarNoLabels | MainState::ToolbarSmallIcons))) {
        // The new bits go in before the rebuild, which keeps the current layout. The second
        // argument below is nonzero only if the icon size changed, not for labels alone.
        toolBar->SetStateBits(system.GetState());
        toolBar->BuildToolbar(toolBar->layout(), changed & MainState::ToolbarSmallIcons);
    }
}

} // namespace

void FollowSettingChanges(CMainFrame &frame, CComSystem &system)
{
    // The frame is the context object, so the connections end with it and the captured reference
    // is not used afterwards.
    QObject::connect(&system, &CComSystem::optionChanged, &frame, [&frame, &system](int category, quint32 changed) {
        followOption(frame, system, category, changed);
    });
    QObject::connect(&system, &CComSystem::historyCountChanged, &frame,
                     [&frame](int category, int count) { followHistoryCount(frame, category, count); });
    QObject::connect(&system, &CComSystem::stateChanged, &frame,
                     [&frame, &system](quint32 changed) { followState(frame, system, changed); });
    QObject::connect(&system, &CComSystem::valueChanged, &frame, [&frame, &system](CComSystem::Value value) {
        // Tab width is announced as a value, not as an option, so it needs its own path to the tab
        // bar.
        if (value == CComSystem::Value::TabWidth && frame.tabBarBand())
            frame.tabBarBand()->ApplySettings(system);
    });
}
