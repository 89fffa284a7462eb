#pragma once

// The option words of "Brambleway.ini": every bit with its one name, and
// every word's default, in one place. CComSystem holds the words; readers
// name the bits from here.

#include <QtGlobal>

// "MainFrame"/"State".
namespace MainState {
inline constexpr quint32 OpenActive = 0x1;
inline constexpr quint32 NoTypedCompletion = 0x2;
inline constexpr quint32 AutoMarking = 0x4; // pages are marked with the search words as they load
inline constexpr quint32 AllOffForNewWindows = 0x8;
inline constexpr quint32 PopupsInheritSwitches = 0x10;
inline constexpr quint32 ToolbarNoLabels = 0x20;
inline constexpr quint32 ToolbarSmallIcons = 0x40;
inline constexpr quint32 NewPageRepeatsBlank = 0x80;    // with 0x100 clear: the new-page button opens a blank page
inline constexpr quint32 NewPageRepeatsActive = 0x100;  // with 0x80 clear: it copies the active page
inline constexpr quint32 GesturesOff = 0x200;
inline constexpr quint32 PopupBlocking = 0x400;
// New windows active, toolbar text hidden, small icons, pop-up blocking on.
inline constexpr quint32 Default = OpenActive | ToolbarNoLabels | ToolbarSmallIcons | PopupBlocking;
} // namespace MainState

// "MainFrame"/"DLCtrl": the switches new windows start with, as the bits of
// the download-control word (see windowsecurity.h for each bit).
namespace NewWindowDLCtrl {
inline constexpr quint32 Default = 0x470; // images, videos and sounds allowed, no ActiveX download
inline constexpr quint32 AlwaysSet = 0x400; // ActiveX downloads are never allowed
} // namespace NewWindowDLCtrl

// "Option"/"Main".
namespace MainOption {
inline constexpr quint32 StartWithBlankPage = 0x1;
inline constexpr quint32 StartWithHomePages = 0x2;
inline constexpr quint32 DeleteClosedPagesAtExit = 0x4;
inline constexpr quint32 DeleteAddressHistoryAtExit = 0x8;
inline constexpr quint32 DeleteSearchHistoryAtExit = 0x10;
inline constexpr quint32 DeleteBrowsingHistoryAtExit = 0x20;
inline constexpr quint32 DeleteCookiesAtExit = 0x40;
inline constexpr quint32 DeleteCacheAtExit = 0x80;
inline constexpr quint32 ConfirmExit = 0x100;
inline constexpr quint32 ConfirmExitWhileDownloading = 0x200;
inline constexpr quint32 ScriptErrorDialogs = 0x400;
inline constexpr quint32 SaveAsSingleFile = 0x1000;
inline constexpr quint32 SiteIconsOff = 0x2000; // no site icons are fetched or shown
inline constexpr quint32 MinimiseToNotificationArea = 0x4000;
inline constexpr quint32 CloseToNotificationArea = 0x8000;
inline constexpr quint32 ExpireSiteIcons = 0x10000; // unused icons are deleted after "Favicon"/"Days"
inline constexpr quint32 Default = ConfirmExitWhileDownloading | ExpireSiteIcons;
} // namespace MainOption

// "Option"/"Window".
namespace WindowOption {
inline constexpr quint32 CloseLockedAllowed = 0x1;
inline constexpr quint32 LimitWindows = 0x2; // to "Option"/"WindowMax"
inline constexpr quint32 CycleByActivation = 0x4;
// Where a new window goes: one bit of four (next to the active one, before
// it, last, first); the same for a window opened from a link.
inline constexpr quint32 NewWindowPositionFirstBit = 0x8;
inline constexpr quint32 NewWindowPositionMask = 0x78;
// Which window is activated after the active one closes: the next, the
// previous, the last, the first, by Z order.
inline constexpr quint32 ActivateAfterCloseFirstBit = 0x80;
inline constexpr quint32 ActivateAfterCloseMask = 0xF80;
inline constexpr quint32 LinkWindowPositionFirstBit = 0x1000;
inline constexpr quint32 LinkWindowPositionMask = 0xF000;
inline constexpr quint32 Default = 0xA0; // new windows last, the next one after a close, link windows last
} // namespace WindowOption

// "HistoryBar"/"State": what the history search leaves out.
namespace HistoryBarState {
inline constexpr quint32 NoTitles = 0x1;
inline constexpr quint32 NoAddresses = 0x2;
inline constexpr quint32 NoTexts = 0x4;
inline constexpr quint32 Default = 0;
} // namespace HistoryBarState

// "Option"/"AddressBar" and "Option"/"SearchBar": 2-bit page-open modes,
// each named by the mask of its low bit.
namespace BarOption {
inline constexpr quint32 EnterKeyMode = 0x1;
inline constexpr quint32 ListChoiceMode = 0x4;
inline constexpr quint32 GoButtonMode = 0x10;
inline constexpr quint32 Default = 12; // the list choice does nothing, the others open a new window
} // namespace BarOption

// "Option"/"Favorites".
namespace FavoritesOption {
inline constexpr quint32 FolderLinksToBrowseManager = 0x1;
inline constexpr quint32 MenuOpenMode = 0x2; // 2-bit field
inline constexpr quint32 BarOpenMode = 0x8;  // 2-bit field
inline constexpr quint32 ShowHidden = 0x20;
inline constexpr quint32 Default = 0;
} // namespace FavoritesOption

// "Option"/"Tool".
namespace ToolOption {
inline constexpr quint32 BrowseByTimer = 0x1;          // next page when the interval has passed
inline constexpr quint32 ExtractAtOpening = 0x2;       // the link tool extracts when it opens
inline constexpr quint32 KeepBrowseManagerOpen = 0x4;  // do not hide once every page was opened
inline constexpr quint32 RunBrowseManagerHidden = 0x8; // adding addresses does not show it
inline constexpr quint32 NoDateFolder = 0x10;          // "add all pages" starts without the date folder
inline constexpr quint32 Default = RunBrowseManagerHidden;
} // namespace ToolOption

// "Option"/"TabBar".
namespace TabBarOption {
inline constexpr quint32 AlwaysShow = 0x1;
inline constexpr quint32 Default = 0;
} // namespace TabBarOption

// "Option"/"Security": the process-wide features of the engine.
namespace SecurityOption {
inline constexpr quint32 UseInformationBar = 0x1;
inline constexpr quint32 RestrictActiveXInstall = 0x2;
inline constexpr quint32 RestrictFileDownload = 0x4;
inline constexpr quint32 LocalMachineLockdown = 0x8;
inline constexpr quint32 Default = UseInformationBar | RestrictActiveXInstall | RestrictFileDownload;
} // namespace SecurityOption
