#pragma once

// The process-wide browser security features of Option/Security, put onto
// the engine at start-up and whenever the security options page is applied:
// - 0x1 use the information bar: the engine has no information bar; the
//   blocked-content pane and the address field's highlight always tell what
//   was refused. With it clear the three below are off.
// - 0x2 restrict ActiveX install: the engine installs no controls; nothing
//   to switch.
// - 0x4 restrict file downloads: every download already asks the user where
//   to save it (CDownloadManager); nothing more is switched here.
// - 0x8 local machine lockdown: pages from file: addresses run without
//   scripts and may reach neither remote addresses nor other local files
//   (LocalContentCanAccessRemoteUrls / LocalContentCanAccessFileUrls off).

#include <QtGlobal>

namespace SecurityProcessFeatures {
// The engine profile takes its part now, or when it is made.
void Apply(quint32 optionSecurity);
} // namespace SecurityProcessFeatures
