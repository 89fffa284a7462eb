#pragma once

// "アドレスバー": how long the bar's history is and where its pages open.

#include "optionbarpage.h"

struct COptionContext;

class COptionPageAddressBar final : public COptionBarPage
{
    Q_OBJECT

public:
    COptionPageAddressBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);
};
