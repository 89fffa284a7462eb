#pragma once

// The engine's own Internet options, kept in "Brambleway.ini": the home page
// ("Internet"/"HomePage", which the browser windows go to), the secondary
// start pages ("SecondaryStartPages"), the user agent, the cookie policy and
// the HTTP cache ("Internet"/"UserAgent", "CookiePolicy", "CacheType",
// "CacheSize"). Applied to the program's engine profile when the first
// window opens and whenever the options dialog changes them.

#include <QString>
#include <QStringList>

class QWebEngineProfile;

struct EngineOptions
{
    enum CookiePolicy : int {
        AcceptAllCookies = 0,
        BlockThirdPartyCookies = 1,
        SessionCookiesOnly = 2, // nothing kept after the program ends
        BlockAllCookies = 3,
    };
    enum CacheType : int {
        DiskCache = 0,
        MemoryCache = 1,
        NoCache = 2,
    };
    static constexpr int MaxCacheSizeMB = 2047; // the engine takes the size in bytes as an int

    QString homePage;
    QStringList startPages;
    QString userAgent; // empty: the engine's own
    int cookiePolicy = AcceptAllCookies;
    int cacheType = DiskCache;
    int cacheSizeMB = 0; // 0: the engine decides

    // Values out of range read as their defaults.
    static EngineOptions Read(const QString &settingsFile);
    bool Write(const QString &settingsFile) const;
    // Sets only what differs from the profile's current state, so applying
    // the same options again costs nothing.
    void ApplyTo(QWebEngineProfile *profile) const;
    // The user agent of a profile before any option changed it.
    static QString DefaultUserAgent(QWebEngineProfile *profile);

    friend bool operator==(const EngineOptions &, const EngineOptions &) = default;
};
