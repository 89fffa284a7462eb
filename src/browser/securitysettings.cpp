/*
 * Asks CComSystem on each call and keeps nothing, so windows made later get the values current
 * then; windowsecurity.h's functions combine them.
 */
#include "securitysettings.h"

#include "comsystem.h"

quint32 SecuritySettings::MainFrameState()
{
    return CComSystem::Current().GetState();
}

quint32 SecuritySettings::NewWindowFlags()
{
    return CComSystem::Current().GetDLCtrl();
}

WindowSecurity SecuritySettings::ForNewWindow()
{
    return NewWindowSecurity(MainFrameState(), NewWindowFlags());
}

WindowSecurity SecuritySettings::ForPopup(const WindowSecurity &opener)
{
    return PopupSecurity(opener, MainFrameState(), NewWindowFlags());
}
