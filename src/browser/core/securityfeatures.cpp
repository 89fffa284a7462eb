/*
 * Turns the security option word into feature flags and lists what each bit can do in the engine.
 * The word is decoded afresh on each call, while the table is built once and shared by reference.
 */
#include "securityfeatures.h"

const QList<SecurityFeatureBit> &SecurityFeatureBits()
{
    static const QList<SecurityFeatureBit> bits = {
        {SecurityUseInformationBar, 9, SecurityFeatureEffect::InformationBarAlwaysShown},
        {SecurityRestrictActiveXInstall, 10, SecurityFeatureEffect::NoEngineEquivalent},
        {SecurityRestrictFileDownload, 12, SecurityFeatureEffect::RefusePageStartedDownloads},
        {SecurityLocalMachineLockdown, 8, SecurityFeatureEffect::LocalPagesLockedDown},
    };
    return bits;
}

ProcessSecurityFeatures SecurityFeaturesFor(quint32 optionSecurity)
{
    ProcessSecurityFeatures features;
    // Bit 0x1 gates the rest: 0xE leaves all four off, while 7 turns on all but the lockdown.
    if (optionSecurity & SecurityUseInformationBar) {
        features.informationBar = true;
        features.restrictActiveXInstall = optionSecurity & SecurityRestrictActiveXInstall;
        features.restrictFileDownload = optionSecurity & SecurityRestrictFileDownload;
        features.localMachineLockdown = optionSecurity & SecurityLocalMachineLockdown;
    }
    return features;
}
