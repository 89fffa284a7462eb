#pragma once

// "ウィンドウ": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageWindow final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageWindow(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
