#pragma once

// The per-window page controls that change how the current page is shown or
// kept fresh: text size, automatic reload, page lock and going up one level.
// Zoom itself is CWebFrame::SetZoom; the arithmetic of the zoom commands and
// the reload intervals is window-free (zoomcontrol.h, autoreloadtimer.h).
// All calls on the user-interface thread.

#include <chrono>

class CWebFrame;

// The default zoom: "ZoomSize"/"State", the zoom last chosen by the user
// (100 without the settings component).
int DefaultZoom();
void StoreDefaultZoom(int percent);
// "AutoRefreshTimer"/"State": the interval used when automatic reload is
// switched on (60 without the settings component).
int AutoRefreshSetting();
void StoreAutoRefreshSetting(int seconds);

// Text size 0 (smallest) to 4 (largest) on the engine's default font sizes
// of this window's page; sizes outside 0-4 change nothing.
void SetFontSize(CWebFrame &window, int size);
// Whether the window's page shows text size size.
bool GetFontSize(const CWebFrame &window, int size);

void SetReloadInterval(CWebFrame &window, int seconds);
void ReloadAndRestartTimer(CWebFrame &window);
void TogglePageLock(CWebFrame &window);
// Navigates one folder up; false when there is nothing above.
bool GoUp(CWebFrame &window);

// The length of one "second" of the reload timers of windows created from
// now on. Tests shorten it; the program never changes it.
std::chrono::milliseconds ReloadTimerUnit();
void SetReloadTimerUnit(std::chrono::milliseconds unit);
