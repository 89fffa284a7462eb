#pragma once

// "終了時": what is deleted at exit and which exit questions are asked
// ("Option"/"Main" bits 0x4-0x200).

#include "optionpage.h"
#include "optionpagecontrols.h"

class CComSystem;
struct COptionContext;

class COptionPageExit final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageExit(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override { return m_system != nullptr; }

protected:
    bool applyChanges() override;

private:
    CComSystem *m_system;
    QList<OptionBitButton> m_bits;
};
