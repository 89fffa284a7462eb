#pragma once

// "検索バー": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageSearchBar final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageSearchBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
