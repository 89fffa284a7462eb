#pragma once

// "終了時": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageExit final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageExit(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
