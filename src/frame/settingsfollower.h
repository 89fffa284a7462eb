#pragma once

// The main window follows the general settings as they change: each change
// CComSystem announces reaches the bars and views that show the setting, so
// no setting needs a restart and no editor of settings needs to know them.

class CComSystem;
class CMainFrame;

void FollowSettingChanges(CMainFrame &frame, CComSystem &system);
