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
} // namespace MainState

// "Option"/"Window": where a new window enters the window order, one bit per
// choice for windows a page opened and one for all others (the first set bit
// decides, none means at the end), and which window becomes active when the
// active one closes (the first set bit decides, none means the next one).
namespace WindowOption {
inline constexpr quint32 NewAfterActive = 0x8;
inline constexpr quint32 NewBeforeActive = 0x10;
inline constexpr quint32 NewLast = 0x20;
inline constexpr quint32 NewFirst = 0x40;
inline constexpr quint32 CloseSelectsNext = 0x80;
inline constexpr quint32 CloseSelectsPrevious = 0x100;
inline constexpr quint32 CloseSelectsLast = 0x200;
inline constexpr quint32 CloseSelectsFirst = 0x400;
inline constexpr quint32 CloseSelectsZOrder = 0x800;
inline constexpr quint32 PageAfterActive = 0x1000;
inline constexpr quint32 PageBeforeActive = 0x2000;
inline constexpr quint32 PageLast = 0x4000;
inline constexpr quint32 PageFirst = 0x8000;
} // namespace WindowOption

// "Option"/"Tool" (default 0x8).
namespace ToolOption {
inline constexpr quint32 BrowseByTimer = 0x1;          // next page when the interval has passed
inline constexpr quint32 ExtractAtOpening = 0x2;       // the link tool extracts when it opens
inline constexpr quint32 KeepBrowseManagerOpen = 0x4;  // do not hide once every page was opened
inline constexpr quint32 RunBrowseManagerHidden = 0x8; // adding addresses does not show it
inline constexpr quint32 NoDateFolder = 0x10;          // "add all pages" starts without the date folder
} // namespace ToolOption
