#pragma once

// The process-wide browser security features of Option/Security, set at
// start-up and whenever the security options page is applied. The bits keep
// the meaning the settings file has always given them; what each one can do
// on Qt WebEngine is said in SecurityFeatureBits().

#include "optionbits.h"

#include <QList>
#include <QtGlobal>

inline constexpr quint32 SecurityUseInformationBar = SecurityOption::UseInformationBar;
inline constexpr quint32 SecurityRestrictActiveXInstall = SecurityOption::RestrictActiveXInstall;
inline constexpr quint32 SecurityRestrictFileDownload = SecurityOption::RestrictFileDownload;
inline constexpr quint32 SecurityLocalMachineLockdown = SecurityOption::LocalMachineLockdown;
inline constexpr quint32 SecurityDefaultWord = 7;

enum class SecurityFeatureEffect {
    // Nothing in the engine to switch: the blocked-content pane and the
    // address field's highlight already tell the user what was refused.
    InformationBarAlwaysShown,
    // The engine has no ActiveX and installs nothing: always restricted.
    NoEngineEquivalent,
    // A download the page starts by itself (its navigation was not a link
    // click or a form submission, as acceptNavigationRequest reports) is
    // refused; downloads the user starts go on.
    RefusePageStartedDownloads,
    // Pages from file: URLs run without scripts and may not reach remote or
    // other local files (JavascriptEnabled, LocalContentCanAccessRemoteUrls
    // and LocalContentCanAccessFileUrls off for local pages).
    LocalPagesLockedDown,
};

struct SecurityFeatureBit
{
    quint32 bit;
    int platformFeature; // the number the option has always stood for (FEATURE_*)
    SecurityFeatureEffect effect;
};
const QList<SecurityFeatureBit> &SecurityFeatureBits();

// What the word switches on, in the order the features are set: tabbed
// browsing always; the other four only while bit 0x1 is set.
struct ProcessSecurityFeatures
{
    bool tabbedBrowsing = true;
    bool informationBar = false;
    bool restrictActiveXInstall = false;
    bool restrictFileDownload = false;
    bool localMachineLockdown = false;

    friend bool operator==(const ProcessSecurityFeatures &,
                           const ProcessSecurityFeatures &) = default;
};
ProcessSecurityFeatures SecurityFeaturesFor(quint32 optionSecurity);
