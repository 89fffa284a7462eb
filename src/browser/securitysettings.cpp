/*
 * Reads the two settings words afresh on each call, or takes the constants while g_pComSystem is
 * null, and passes them to the functions that work out a new window's or pop-up's switches.
 */
#include "securitysettings.h"

#include "comsystem.h"

namespace {

// The defaults of CComSystem, for windows made without it.
constexpr quint32 kDefaultState = 0x461;
constexpr quint32 kDefaultDLCtrl = 0x470;

} // namespace

quint32 SecuritySettings::MainFrameState()
{
    return g_pComSystem ? g_pComSystem->GetState() : kDefaultState;
}

quint32 SecuritySettings::NewWindowFlags()
{
    return g_pComSystem ? g_pComSystem->GetDLCtrl() : kDefaultDLCtrl;
}

WindowSecurity SecuritySettings::ForNewWindow()
{
    return NewWindowSecurity(MainFrameState(), NewWindowFlags());
}

WindowSecurity SecuritySettings::ForPopup(const WindowSecurity &opener)
{
    return PopupSecurity(opener, MainFrameState(), NewWindowFlags());
}
