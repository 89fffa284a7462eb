#pragma once

// "検索クエリー連携": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageSearchQuery final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageSearchQuery(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
