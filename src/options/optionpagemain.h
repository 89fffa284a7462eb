#pragma once

// "全般": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageMain final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageMain(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
