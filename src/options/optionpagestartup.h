#pragma once

// "起動時": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageStartUp final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageStartUp(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
