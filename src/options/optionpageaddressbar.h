#pragma once

// "アドレスバー": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageAddressBar final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageAddressBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
