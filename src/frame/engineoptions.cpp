/*
 * Carries the Internet options between the settings file and the engine profile. Read cleans the
 * stored values into a usable set, Write stores the same fields again, and ApplyToEngine hands the
 * agent, cookie and cache values to EngineProfilePolicy. The home page and start pages are not
 * part of that last step.
 */
#include "engineoptions.h"

#include "settings.h"
#include "startpages.h"

using namespace Qt::StringLiterals;

namespace {

const QString InternetSection = u"Internet"_s;
const QString HomePageKey = u"HomePage"_s;
const QString UserAgentKey = u"UserAgent"_s;
const QString CookiePolicyKey = u"CookiePolicy"_s;
const QString CacheTypeKey = u"CacheType"_s;
const QString CacheSizeKey = u"CacheSize"_s;
constexpr int MaxUserAgentLength = 1024;

// A value outside the range becomes def, not the nearest bound: a cache size of -1 gives 0, and so
// does MaxCacheSizeMB + 1. The test runs on 64 bits before the cast, so a huge number cannot wrap
// into the range.
int InRange(qint64 value, int first, int last, int def)
{
    return value >= first && value <= last ? int(value) : def;
}

} // namespace

EngineOptions EngineOptions::Read(const QString &settingsFile)
{
    EngineOptions options;
    options.homePage = ReadSettingString(InternetSection, HomePageKey, QString(), settingsFile).trimmed();
    options.startPages = SecondaryStartPages::Read(settingsFile);
    options.userAgent = ReadSettingString(InternetSection, UserAgentKey, QString(), settingsFile, MaxUserAgentLength)
                            .simplified();
    // The check relies on AcceptAllCookies and BlockAllCookies being the lowest and highest
    // policies; one added outside them would read back as the default.
    options.cookiePolicy = InRange(ReadSettingInt(InternetSection, CookiePolicyKey, AcceptAllCookies, settingsFile),
                                   AcceptAllCookies, BlockAllCookies, AcceptAllCookies);
    options.cacheType = InRange(ReadSettingInt(InternetSection, CacheTypeKey, DiskCache, settingsFile), DiskCache,
                                NoCache, DiskCache);
    options.cacheSizeMB = InRange(ReadSettingInt(InternetSection, CacheSizeKey, 0, settingsFile), 0, MaxCacheSizeMB, 0);
    return options;
}

bool EngineOptions::Write(const QString &settingsFile) const
{
    // In the lines that follow, "&& ok" stands last so that each setting is still written after an
    // earlier one failed; put first, it would skip the rest.
    bool ok = WriteSetting(InternetSection, HomePageKey, homePage.trimmed(), settingsFile);
    ok = SecondaryStartPages::Write(settingsFile, startPages) && ok;
    // A line break in the agent would end the request header early.
    ok = WriteSetting(InternetSection, UserAgentKey, userAgent.simplified().left(MaxUserAgentLength), settingsFile) && ok;
    ok = WriteSettingInt(InternetSection, CookiePolicyKey, cookiePolicy, settingsFile) && ok;
    ok = WriteSettingInt(InternetSection, CacheTypeKey, cacheType, settingsFile) && ok;
    ok = WriteSettingInt(InternetSection, CacheSizeKey, cacheSizeMB, settingsFile) && ok;
    return ok;
}

QString EngineOptions::DefaultUserAgent()
{
    return EngineProfilePolicy::DefaultUserAgent();
}

void EngineOptions::ApplyToEngine() const
{
    EngineProfilePolicy::Apply(userAgent, cookiePolicy, cacheType, cacheSizeMB);
}
