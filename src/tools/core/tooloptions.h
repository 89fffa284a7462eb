#pragma once

// The bits of the tools' option word ("Option"/"Tool") and what a browse
// manager run takes from the settings.

#include "browsequeue.h"

#include <QtGlobal>

class CComSystem;

namespace ToolOption {
inline constexpr quint32 BrowseByTimer = 0x1;          // next page when the interval has passed
inline constexpr quint32 ExtractAtOpening = 0x2;       // the link tool extracts when it opens
inline constexpr quint32 KeepBrowseManagerOpen = 0x4;  // do not hide once every page was opened
inline constexpr quint32 RunBrowseManagerHidden = 0x8; // adding addresses does not show it
} // namespace ToolOption

// The run settings as they are now (read at each start).
BrowseRunSettings BrowseRunSettingsOf(const CComSystem &system);
