#pragma once

// The engine's own Internet options, kept in "Brambleway.ini": the home page
// ("Internet"/"HomePage", which the browser windows go to), the secondary
// start pages ("SecondaryStartPages"), the user agent, the cookie policy and
// the HTTP cache ("Internet"/"UserAgent", "CookiePolicy", "CacheType",
// "CacheSize"). Applied to the program's engine profile when the first
// window opens and whenever the options dialog changes them.

#include "engineprofilepolicy.h"

#include <QString>
#include <QStringList>

struct EngineOptions
{
    using CookiePolicy = EngineProfilePolicy::CookiePolicy;
    using enum EngineProfilePolicy::CookiePolicy;
    using CacheType = EngineProfilePolicy::CacheType;
    using enum EngineProfilePolicy::CacheType;
    static constexpr int MaxCacheSizeMB = EngineProfilePolicy::MaxCacheSizeMB;

    QString homePage;
    QStringList startPages;
    QString userAgent; // empty: the engine's own
    int cookiePolicy = AcceptAllCookies;
    int cacheType = DiskCache;
    int cacheSizeMB = 0; // 0: the engine decides

    // Values out of range read as their defaults.
    static EngineOptions Read(const QString &settingsFile);
    bool Write(const QString &settingsFile) const;
    // Puts the user agent, cookie and cache choice onto the engine profile;
    // sets only what differs, so applying the same options again costs nothing.
    void ApplyToEngine() const;
    // The engine profile's user agent before any option changed it.
    static QString DefaultUserAgent();

    friend bool operator==(const EngineOptions &, const EngineOptions &) = default;
};
