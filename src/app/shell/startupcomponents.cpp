/*
 * Builds the table that pairs each component's name with its start and end functions.
 * CBramblewayApp keeps the result, runs InitAll once the profile paths are set, and runs ExitAll
 * after the main window is deleted.
 */
#include "startupcomponents.h"

#include "comcmd.h"
#include "comfavicon.h"
#include "comfavorites.h"
#include "comgesture.h"
#include "comhistory.h"
#include "comimagelist.h"
#include "comproxy.h"
#include "comsearchbutton.h"
#include "comsearchquery.h"
#include "comsearchsite.h"
#include "comsystem.h"

using namespace Qt::StringLiterals;

// The order matters: CComSystem, which answers GetOption, comes first and is also taken down
// first. Work at exit that still reads settings must therefore run before ExitAll, as
// CComFavicon::ExpireAtExit does.
ComponentSequence StartupComponents()
{
    return ComponentSequence({
            {u"CComSystem"_s, &CComSystem::InitInstance, &CComSystem::ExitInstance},
            {u"CComCmd"_s, &CComCmd::InitInstance, &CComCmd::ExitInstance},
            {u"CComImageList"_s, &CComImageList::InitInstance, &CComImageList::ExitInstance},
            {u"CComFavicon"_s, &CComFavicon::InitInstance, &CComFavicon::ExitInstance},
            {u"CComFavorites"_s, &CComFavorites::InitInstance, &CComFavorites::ExitInstance},
            {u"CComSearchSite"_s, &CComSearchSite::InitInstance, &CComSearchSite::ExitInstance},
            {u"CComSearchQuery"_s, &CComSearchQuery::InitInstance, &CComSearchQuery::ExitInstance},
            {u"CComSearchButton"_s, &CComSearchButton::InitInstance, &CComSearchButton::ExitInstance},
            {u"CComGesture"_s, &CComGesture::InitInstance, &CComGesture::ExitInstance},
            {u"CComHistory"_s, &CComHistory::InitInstance, &CComHistory::ExitInstance},
            {u"CComProxy"_s, &CComProxy::InitInstance, &CComProxy::ExitInstance},
    });
}
