#include "engineoptions.h"

#include "enginecookierefusals.h"
#include "settings.h"
#include "startpages.h"

#include <QVariant>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

using namespace Qt::StringLiterals;

namespace {

const QString InternetSection = u"Internet"_s;
const QString HomePageKey = u"HomePage"_s;
const QString UserAgentKey = u"UserAgent"_s;
const QString CookiePolicyKey = u"CookiePolicy"_s;
const QString CacheTypeKey = u"CacheType"_s;
const QString CacheSizeKey = u"CacheSize"_s;
constexpr int MaxUserAgentLength = 1024;
constexpr char DefaultUserAgentProperty[] = "bwDefaultUserAgent";
constexpr char CookiePolicyProperty[] = "bwCookiePolicy";

// A refused third-party access impacts the privacy of the page it was for.
// The engine asks before every request, cookies or none, so first-party
// refusals would mark every page while all cookies are blocked: not told.
bool RefuseAndReport(const QWebEngineCookieStore::FilterRequest &request)
{
    if (request.thirdParty)
        CEngineCookieRefusals::Report(request.firstPartyUrl, request.origin);
    return false;
}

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
    options.cookiePolicy = InRange(ReadSettingInt(InternetSection, CookiePolicyKey, AcceptAllCookies, settingsFile),
                                   AcceptAllCookies, BlockAllCookies, AcceptAllCookies);
    options.cacheType = InRange(ReadSettingInt(InternetSection, CacheTypeKey, DiskCache, settingsFile), DiskCache,
                                NoCache, DiskCache);
    options.cacheSizeMB = InRange(ReadSettingInt(InternetSection, CacheSizeKey, 0, settingsFile), 0, MaxCacheSizeMB, 0);
    return options;
}

bool EngineOptions::Write(const QString &settingsFile) const
{
    bool ok = WriteSetting(InternetSection, HomePageKey, homePage.trimmed(), settingsFile);
    ok = SecondaryStartPages::Write(settingsFile, startPages) && ok;
    // A line break in the agent would end the request header early.
    ok = WriteSetting(InternetSection, UserAgentKey, userAgent.simplified().left(MaxUserAgentLength), settingsFile) && ok;
    ok = WriteSettingInt(InternetSection, CookiePolicyKey, cookiePolicy, settingsFile) && ok;
    ok = WriteSettingInt(InternetSection, CacheTypeKey, cacheType, settingsFile) && ok;
    ok = WriteSettingInt(InternetSection, CacheSizeKey, cacheSizeMB, settingsFile) && ok;
    return ok;
}

QString EngineOptions::DefaultUserAgent(QWebEngineProfile *profile)
{
    const QVariant stored = profile->property(DefaultUserAgentProperty);
    if (stored.isValid())
        return stored.toString();
    const QString agent = profile->httpUserAgent();
    profile->setProperty(DefaultUserAgentProperty, agent);
    return agent;
}

void EngineOptions::ApplyTo(QWebEngineProfile *profile) const
{
    if (!profile)
        return;
    const QString agent = userAgent.isEmpty() ? DefaultUserAgent(profile) : userAgent;
    if (profile->httpUserAgent() != agent) {
        DefaultUserAgent(profile); // remembered before the first change
        profile->setHttpUserAgent(agent);
    }

    const auto persistence = cookiePolicy == SessionCookiesOnly ? QWebEngineProfile::NoPersistentCookies
                                                                : QWebEngineProfile::AllowPersistentCookies;
    if (profile->persistentCookiesPolicy() != persistence)
        profile->setPersistentCookiesPolicy(persistence);
    const QVariant appliedPolicy = profile->property(CookiePolicyProperty);
    if (!appliedPolicy.isValid() || appliedPolicy.toInt() != cookiePolicy) {
        profile->setProperty(CookiePolicyProperty, cookiePolicy);
        // The filter runs on the engine's IO thread: it captures nothing.
        switch (cookiePolicy) {
        case BlockThirdPartyCookies:
            profile->cookieStore()->setCookieFilter([](const QWebEngineCookieStore::FilterRequest &request) {
                return request.thirdParty ? RefuseAndReport(request) : true;
            });
            break;
        case BlockAllCookies:
            profile->cookieStore()->setCookieFilter(
                    [](const QWebEngineCookieStore::FilterRequest &request) { return RefuseAndReport(request); });
            break;
        default:
            profile->cookieStore()->setCookieFilter(nullptr);
            break;
        }
    }

    const auto cache = cacheType == NoCache       ? QWebEngineProfile::NoCache
                       : cacheType == MemoryCache ? QWebEngineProfile::MemoryHttpCache
                                                  : QWebEngineProfile::DiskHttpCache;
    if (profile->httpCacheType() != cache)
        profile->setHttpCacheType(cache);
    const int bytes = cacheSizeMB * 1024 * 1024;
    if (profile->httpCacheMaximumSize() != bytes)
        profile->setHttpCacheMaximumSize(bytes);
}
