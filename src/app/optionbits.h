#pragma once

// Named bits of the option words of "Brambleway.ini" that more than one part
// of the program reads.

#include <QtGlobal>

// "Option"/"Main".
namespace MainOption {
inline constexpr quint32 SiteIconsOff = 0x2000; // no site icons are fetched or shown
inline constexpr quint32 MinimiseToNotificationArea = 0x4000;
inline constexpr quint32 CloseToNotificationArea = 0x8000;
} // namespace MainOption

// "MainFrame"/"State".
namespace MainState {
inline constexpr quint32 OpenActive = 0x1;
inline constexpr quint32 NoTypedCompletion = 0x2;
inline constexpr quint32 AutoMarking = 0x4; // pages are marked with the search words as they load
inline constexpr quint32 AllOffForNewWindows = 0x8;
inline constexpr quint32 GesturesOff = 0x200; // right-button gestures are switched off
} // namespace MainState

// "Option"/"Tool" (default 0x8).
namespace ToolOption {
inline constexpr quint32 BrowseByTimer = 0x1;          // next page when the interval has passed
inline constexpr quint32 ExtractAtOpening = 0x2;       // the link tool extracts when it opens
inline constexpr quint32 KeepBrowseManagerOpen = 0x4;  // do not hide once every page was opened
inline constexpr quint32 RunBrowseManagerHidden = 0x8; // adding addresses does not show it
inline constexpr quint32 NoDateFolder = 0x10;          // "add all pages" starts without the date folder
} // namespace ToolOption
