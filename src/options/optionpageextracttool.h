#pragma once

// "リンク抽出ツール": extracting at opening ("Option"/"Tool" bit 0x2) and the
// exclusion filter ("ExtractTool"/"State", at most 260 characters).

#include "optionpage.h"
#include "optionpagecontrols.h"

class CComSystem;
class QLineEdit;
struct COptionContext;

class COptionPageExtractTool final : public COptionPage
{
    Q_OBJECT

public:
    static constexpr int MaxFilterLength = 260;

    COptionPageExtractTool(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override { return m_system != nullptr; }

protected:
    bool applyChanges() override;

private:
    CComSystem *m_system;
    QList<OptionBitButton> m_bits;
    QLineEdit *m_filter;
};
