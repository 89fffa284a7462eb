#pragma once

// "検索バー": how long the bar's history is and where its pages open.

#include "optionbarpage.h"

struct COptionContext;

class COptionPageSearchBar final : public COptionBarPage
{
    Q_OBJECT

public:
    COptionPageSearchBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);
};
