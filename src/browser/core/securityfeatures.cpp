/*
 * Describes four bits of the security option word in a fixed table and expands such a word into
 * separate feature switches.
 */
#include "securityfeatures.h"

const QList<SecurityFeatureBit> &SecurityFeatureBits()
{
    static const QList<SecurityFeatureBit> bits = {
        {SecurityOption::UseInformationBar, 9, SecurityFeatureEffect::InformationBarAlwaysShown},
        {SecurityOption::RestrictActiveXInstall, 10, SecurityFeatureEffect::NoEngineEquivalent},
        {SecurityOption::RestrictFileDownload, 12, SecurityFeatureEffect::RefusePageStartedDownloads},
        {SecurityOption::LocalMachineLockdown, 8, SecurityFeatureEffect::LocalPagesLockedDown},
    };
    return bits;
}

ProcessSecurityFeatures SecurityFeaturesFor(quint32 optionSecurity)
{
    ProcessSecurityFeatures features;
    // This bit gates the other three: word 0x6 lacks bit 0x1, so everything but tabbedBrowsing
    // stays false, whatever the remaining bits say.
    if (optionSecurity & SecurityOption::UseInformationBar) {
        features.informationBar = true;
        features.restrictActiveXInstall = optionSecurity & SecurityOption::RestrictActiveXInstall;
        features.restrictFileDownload = optionSecurity & SecurityOption::RestrictFileDownload;
        features.localMachineLockdown = optionSecurity & SecurityOption::LocalMachineLockdown;
    }
    return features;
}
