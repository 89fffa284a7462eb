/*
 * Collects the program's global component pointers into one struct for the options pages.
 */
#include "optioncontext.h"

#include "comcmd.h"
#include "comgesture.h"
#include "comhistory.h"
#include "comproxy.h"
#include "comsearchquery.h"
#include "comsearchsite.h"
#include "comsystem.h"
#include "toolbarlayoutstore.h"

// Copies the pointers as they are at the call: a global set later does not reach a context made
// earlier.
COptionContext COptionContext::Program()
{
    COptionContext context;
    context.system = g_pComSystem;
    context.commands = g_pComCmd;
    context.gestures = g_pComGesture;
    context.searchSites = g_pComSearchSite;
    context.searchQueries = g_pComSearchQuery;
    context.proxy = g_pComProxy;
    context.toolbarLayout = g_pToolbarLayout;
    context.history = g_pComHistory;
    return context;
}
