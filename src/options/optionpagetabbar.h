#pragma once

// "タブバー": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageTabBar final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageTabBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
