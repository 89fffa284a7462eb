#pragma once

// "お気に入り": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageFavorites final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageFavorites(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
