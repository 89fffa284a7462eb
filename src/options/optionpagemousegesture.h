#pragma once

// "マウスジェスチャー": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageMouseGesture final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageMouseGesture(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
