#pragma once

// What the user chooses of the program's engine profile: its user agent,
// which cookies it takes and keeps, and its HTTP cache. Each call sets only
// what differs from the profile's current state, so applying the same
// choice again costs nothing. The profile is made when it does not exist.
//
// Stable: the functions and the enumerations (their numbers are stored in
// the settings). User-interface thread only.

#include <QString>

namespace EngineProfilePolicy {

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
// The engine takes the cache size in bytes as an int.
inline constexpr int MaxCacheSizeMB = 2047;

// userAgent empty: the engine's own. cacheSizeMB 0: the engine decides.
void Apply(const QString &userAgent, int cookiePolicy, int cacheType, int cacheSizeMB);
// The user agent of the profile before any choice changed it.
QString DefaultUserAgent();

} // namespace EngineProfilePolicy
