#pragma once

// "履歴バー": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageHistoryBar final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageHistoryBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
