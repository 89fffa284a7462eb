#pragma once

// "リンク抽出ツール": not built yet; shows that its settings are still edited in the file.

#include "optionpage.h"

struct COptionContext;

class COptionPageExtractTool final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageExtractTool(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override { return true; }
};
