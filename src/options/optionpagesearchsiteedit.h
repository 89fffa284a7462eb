#pragma once

// "検索サイト編集": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageSearchSiteEdit final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageSearchSiteEdit(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
