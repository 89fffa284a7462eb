/*
 * Turns the option word into a lockdown flag for the content blocker, set even without a profile,
 * and access rules in the profile's settings.
 */
#include "securityprocessfeatures.h"

#include "contentblocker.h"
#include "securityfeatures.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

void SecurityProcessFeatures::Apply(quint32 optionSecurity, QWebEngineProfile *profile)
{
    const ProcessSecurityFeatures features = SecurityFeaturesFor(optionSecurity);
    CContentBlocker::SetLocalMachineLockdown(features.localMachineLockdown);
    if (!profile)
        return;
    QWebEngineSettings *settings = profile->settings();
    // Qt's defaults otherwise: no remote access, local files allowed.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // Written in both directions, so that clearing the option gives file access back on the next
    // call.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, !features.localMachineLockdown);
}
