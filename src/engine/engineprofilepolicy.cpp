/*
 * Maps the user's numeric choices onto the one shared engine profile. Two dynamic properties on
 * that profile remember the user agent it started with and the cookie policy last applied, so both
 * vanish with the profile and a new one starts afresh. Refused third-party cookies travel from the
 * cookie filter to CEngineCookieRefusals.
 */
#include "engineprofilepolicy.h"

#include "enginecookierefusals.h"
#include "engineprofile.h"

#include <QVariant>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {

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

} // namespace

// The first call stores the profile's current user agent and later calls return that copy, so the
// first one has to come before setHttpUserAgent.
QString EngineProfilePolicy::DefaultUserAgent()
{
    QWebEngineProfile *profile = CEngineProfile::Get();
    const QVariant stored = profile->property(DefaultUserAgentProperty);
    if (stored.isValid())
        return stored.toString();
    const QString agent = profile->httpUserAgent();
    profile->setProperty(DefaultUserAgentProperty, agent);
    return agent;
}

void EngineProfilePolicy::Apply(const QString &userAgent, int cookiePolicy, int cacheType, int cacheSizeMB)
{
    QWebEngineProfile *profile = CEngineProfile::Get();
    const QString agent = userAgent.isEmpty() ? DefaultUserAgent() : userAgent;
    if (profile->httpUserAgent() != agent) {
        DefaultUserAgent(); // remembered before the first change
        profile->setHttpUserAgent(agent);
    }

    const auto persistence = cookiePolicy == SessionCookiesOnly ? QWebEngineProfile::NoPersistentCookies
                                                                : QWebEngineProfile::AllowPersistentCookies;
    if (profile->persistentCookiesPolicy() != persistence)
        profile->setPersistentCookiesPolicy(persistence);
    // The cookie store cannot be asked which filter it has, so the property stands in for it. A
    // new profile has no such property, and its first call goes through the switch even for policy
    // 0.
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
        // SessionCookiesOnly also lands here: it takes every cookie and differs only in the
        // persistence set above. Clearing the filter matters when a blocking policy was in force
        // before.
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
    // Clamped before multiplying: 2047 MB gives 2146435072 bytes, which still fits an int, while
    // 2048 MB would overflow. Negative sizes become 0.
    const int bytes = qBound(0, cacheSizeMB, int(MaxCacheSizeMB)) * 1024 * 1024;
    if (profile->httpCacheMaximumSize() != bytes)
        profile->setHttpCacheMaximumSize(bytes);
}
