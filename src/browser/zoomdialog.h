#pragma once

// "表示サイズ入力": the zoom in percent, 10-1000, at most four digits.

#include "pagecontrolsdialog.h"

class CZoomDialog final : public CPageControlsDialog
{
    Q_OBJECT

public:
    // current: the zoom the field starts with.
    explicit CZoomDialog(int current, QWidget *parent = nullptr);
};
