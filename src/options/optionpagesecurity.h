#pragma once

// "セキュリティ": the security switches new windows start with ("MainFrame"
// "State" and "DLCtrl") and the process-wide features of "Option"/"Security",
// which are put onto the engine again once written.

#include "optioncontext.h"
#include "optionpage.h"
#include "optionpagecontrols.h"

class QCheckBox;

class COptionPageSecurity final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageSecurity(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override { return m_context.system != nullptr; }

protected:
    bool applyChanges() override;

private:
    COptionContext m_context;
    QList<OptionBitButton> m_stateBits;
    QList<OptionBitButton> m_switchBits;
    QList<OptionBitButton> m_securityBits;
};
