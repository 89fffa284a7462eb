#pragma once

// Zoom and text size of a browser window: the arithmetic of the zoom commands
// (step, fixed sizes, the status bar's cycle, the zoom dialog) and the five
// text sizes mapped onto the engine's default font sizes. Percent values;
// the engine's zoom factor is percent / 100.

#include <optional>

inline constexpr int ZoomMin = 10;
inline constexpr int ZoomMax = 1000;
inline constexpr int ZoomDefault = 100;
inline constexpr int ZoomStep = 5;
inline constexpr int ZoomDialogMaxChars = 4;

inline constexpr int ZoomStepUpCommand = 32839;
inline constexpr int ZoomStepDownCommand = 32840;
inline constexpr int FirstFixedZoomCommand = 32841; // 400% ... 50%: 32841-32847
inline constexpr int LastFixedZoomCommand = 32847;
inline constexpr int ZoomDialogCommand = 32848;
inline constexpr int FirstFontSizeCommand = 32834; // largest (4) ... smallest (0): 32834-32838
inline constexpr int LastFontSizeCommand = 32838;

// SetZoom clamps to 10-1000.
int ClampZoom(int percent);
// A stored ZoomSize/State outside 10-1000 reads as 100.
int ZoomSettingOrDefault(int stored);

// nullopt: the command changes nothing.
std::optional<int> ZoomStepUp(int current); // nothing at >= 1000; +5, at most 1000
std::optional<int> ZoomStepDown(int current); // nothing below 11; -5, at least 10
int ZoomCycle(int current); // 100 -> 125 -> 150 -> 75 -> 100; others -> 100
std::optional<int> FixedZoomForCommand(int commandId); // 32841-32847
// The new zoom for 32839-32847 (the dialog, 32848, is not computed here).
std::optional<int> ZoomForCommand(int commandId, int current);
// The check mark of the fixed sizes: while the current zoom equals it.
bool IsFixedZoomChecked(int commandId, int current);
// The zoom dialog's OK: an integer 10-1000, else the dialog keeps the field.
bool IsZoomDialogValueAccepted(int value);

// Text sizes 0 (smallest) to 4 (largest).
inline constexpr int FontSizeSmallest = 0;
inline constexpr int FontSizeLargest = 4;
inline constexpr int FontSizeMedium = 2;
struct EngineFontSizes
{
    int defaultFontSize; // the page's default proportional font size, pixels
    int defaultFixedFontSize; // its default fixed-width font size, pixels
    friend bool operator==(const EngineFontSizes &, const EngineFontSizes &) = default;
};
// nullopt for sizes outside 0-4.
std::optional<EngineFontSizes> EngineFontSizesFor(int size);
// GetFontSize: the size whose proportional font size the engine has; nullopt
// when it has none of the five.
std::optional<int> FontSizeForEngine(int defaultFontSize);
std::optional<int> FontSizeForCommand(int commandId); // 32834 -> 4 ... 32838 -> 0
