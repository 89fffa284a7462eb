#pragma once

// "キーボード": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageKeyboard final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageKeyboard(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
