#pragma once

// The components whose settings the options dialog edits. The dialog's
// pages write through these; each component announces its own changes, so
// the bars and windows that show a setting follow it without the dialog
// knowing them. A test builds its own components over temporary files.

#include <QtGlobal>


class CComCmd;
class CComGesture;
class CComHistory;
class CComProxy;
class CComSearchQuery;
class CComSearchSite;
class CComSystem;
class CToolbarLayoutStore;

struct COptionContext
{
    CComSystem *system = nullptr;
    CComCmd *commands = nullptr;
    CComGesture *gestures = nullptr;
    CComSearchSite *searchSites = nullptr;
    CComSearchQuery *searchQueries = nullptr;
    CComProxy *proxy = nullptr;
    CToolbarLayoutStore *toolbarLayout = nullptr;
    CComHistory *history = nullptr;

    // The components the running program has (the g_pCom* instances).
    static COptionContext Program();
};
