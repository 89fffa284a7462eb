#pragma once

// The one persistent engine profile of the program: cookies, cache and
// site data under the profile folder ("engine/"). Created on first use
// (before the first page), deleted by Release() once no page is left, so it
// always outlives the last page.
//
// Stable: Get(), Release(), storageFolder(). User-interface thread only.

#include <QString>

class QWebEngineProfile;

class CEngineProfile final
{
public:
    // The profile; created on first call (ProfilePaths must be set).
    static QWebEngineProfile *Get();
    // The program is ending (or a test is done): delete the profile now when
    // no page is alive, otherwise as soon as the last page goes.
    static void Release();
    // ProfilePaths::profileFolder() + "engine/".
    static QString storageFolder();
    // Gives the profile the offline interceptor while working offline, and
    // takes it away again (CEngineRequestSettings::setOffline calls this).
    static void ApplyOffline();

    // Page bookkeeping (CEnginePage only).
    static void PageCreated();
    static void PageDestroyed();
};
