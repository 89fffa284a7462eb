#pragma once

// "ページ一覧バー": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPagePageListBar final : public COptionPage
{
    Q_OBJECT

public:
    COptionPagePageListBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
