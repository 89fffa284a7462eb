#pragma once

// Named bits of the option words of "Brambleway.ini" that more than one part
// of the program reads.

#include <QtGlobal>

// "Option"/"Main".
namespace MainOption {
inline constexpr quint32 StartWithBlankPage = 0x1;
inline constexpr quint32 StartWithHomePages = 0x2; // neither bit: nothing opens at start-up
inline constexpr quint32 DeleteClosedPagesAtExit = 0x4;
inline constexpr quint32 DeleteAddressHistoryAtExit = 0x8;
inline constexpr quint32 DeleteSearchHistoryAtExit = 0x10;
inline constexpr quint32 DeleteHistoryAtExit = 0x20;
inline constexpr quint32 DeleteCookiesAtExit = 0x40;
inline constexpr quint32 DeleteTemporaryFilesAtExit = 0x80;
inline constexpr quint32 ConfirmExit = 0x100;
inline constexpr quint32 ConfirmExitWhileDownloading = 0x200;
inline constexpr quint32 ScriptErrorDialogs = 0x400; // pages' script errors are shown
inline constexpr quint32 SaveAsSingleFile = 0x1000;  // Save As proposes the single-file format
inline constexpr quint32 SiteIconsOff = 0x2000; // no site icons are fetched or shown
inline constexpr quint32 MinimiseToNotificationArea = 0x4000;
inline constexpr quint32 CloseToNotificationArea = 0x8000;
inline constexpr quint32 ExpireUnusedSiteIcons = 0x10000; // at exit, after "Favicon"/"Days" unused days
} // namespace MainOption

// "MainFrame"/"State".
namespace MainState {
inline constexpr quint32 OpenActive = 0x1;
inline constexpr quint32 NoTypedCompletion = 0x2;
inline constexpr quint32 AutoMarking = 0x4; // pages are marked with the search words as they load
inline constexpr quint32 AllOffForNewWindows = 0x8;
inline constexpr quint32 PopupInheritsSwitches = 0x10; // pop-ups take their opener's security switches
} // namespace MainState

// "Option"/"Tool" (default 0x8).
namespace ToolOption {
inline constexpr quint32 BrowseByTimer = 0x1;          // next page when the interval has passed
inline constexpr quint32 ExtractAtOpening = 0x2;       // the link tool extracts when it opens
inline constexpr quint32 KeepBrowseManagerOpen = 0x4;  // do not hide once every page was opened
inline constexpr quint32 RunBrowseManagerHidden = 0x8; // adding addresses does not show it
inline constexpr quint32 NoDateFolder = 0x10;          // "add all pages" starts without the date folder
} // namespace ToolOption

// "Option"/"Security" (default 0x7).
namespace SecurityOption {
inline constexpr quint32 UseInformationBar = 0x1; // the three below count only with it
inline constexpr quint32 RestrictActiveXInstall = 0x2;
inline constexpr quint32 RestrictFileDownload = 0x4;
inline constexpr quint32 LocalMachineLockdown = 0x8;
} // namespace SecurityOption
