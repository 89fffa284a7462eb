#pragma once

// The one persistent engine profile of the program: cookies, cache and
// site data under the profile folder ("engine/"). Created on first use
// (before the first page), deleted by Release() once no page is left, so it
// always outlives the last page.
//
// Stable: Get() (the engine's own profile: of use inside src/engine only;
// elsewhere a call just makes it), Release(), storageFolder() and the
// profile-wide switches. User-interface thread only.

#include <QString>
#include <QStringList>

class QWebEngineProfile;

class CEngineProfile final
{
public:
    // The profile; created on first call (ProfilePaths must be set).
    static QWebEngineProfile *Get();
    // The profile when it exists; never makes it.
    static QWebEngineProfile *Existing();
    // Where the engine keeps its page cache.
    static QString cachePath();
    // Whether pages from file: addresses may read other local files (they
    // never reach remote addresses). Kept for a profile made later.
    static void SetLocalFileAccess(bool allowed);
    // The program is ending (or a test is done): delete the profile now when
    // no page is alive, otherwise as soon as the last page goes.
    static void Release();
    // ProfilePaths::profileFolder() + "engine/".
    static QString storageFolder();
    // After a cleanup that deleted the cookies: the site data the engine has
    // no call to delete (local storage, IndexedDB, service workers and their
    // Cache Storage, the icon database with its visited addresses) is removed
    // from the storage folder at the next start, before the profile is made
    // (the engine holds those files open while it runs). False when that
    // could not be noted.
    static bool RemoveSiteDataAtNextStart();
    // The folders and files of the storage folder that go then.
    static const QStringList &siteDataNames();
    // Gives the profile the offline interceptor while working offline, and
    // takes it away again (CEngineRequestSettings::setOffline calls this).
    static void ApplyOffline();

    // Page bookkeeping (CEnginePage only).
    static void PageCreated();
    static void PageDestroyed();
};
