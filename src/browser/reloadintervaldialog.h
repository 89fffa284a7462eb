#pragma once

// "自動更新の設定": the automatic reload interval in seconds, 10-3600.

#include "pagecontrolsdialog.h"

class CReloadIntervalDialog final : public CPageControlsDialog
{
    Q_OBJECT

public:
    // current: the stored interval ("AutoRefreshTimer"/"State").
    explicit CReloadIntervalDialog(int current, QWidget *parent = nullptr);
};
