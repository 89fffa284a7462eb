/*
 * Sets both sides of the local machine lockdown from one decoded value: the content blocker's flag
 * and its inverse, local file access.
 */
#include "securityprocessfeatures.h"

#include "contentblocker.h"
#include "engineprofile.h"
#include "securityfeatures.h"

void SecurityProcessFeatures::Apply(quint32 optionSecurity)
{
    const ProcessSecurityFeatures features = SecurityFeaturesFor(optionSecurity);
    CContentBlocker::SetLocalMachineLockdown(features.localMachineLockdown);
    CEngineProfile::SetLocalFileAccess(!features.localMachineLockdown);
}
