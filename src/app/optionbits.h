#pragma once

// Named bits of the option words of "Brambleway.ini" that more than one part
// of the program reads.

#include <QtGlobal>

// "Option"/"Tool" (default 0x8).
namespace ToolOption {
inline constexpr quint32 BrowseByTimer = 0x1;          // next page when the interval has passed
inline constexpr quint32 ExtractAtOpening = 0x2;       // the link tool extracts when it opens
inline constexpr quint32 KeepBrowseManagerOpen = 0x4;  // do not hide once every page was opened
inline constexpr quint32 RunBrowseManagerHidden = 0x8; // adding addresses does not show it
inline constexpr quint32 NoDateFolder = 0x10;          // "add all pages" starts without the date folder
} // namespace ToolOption
