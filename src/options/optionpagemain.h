#pragma once

// "全般": script-error dialogs, the Save As format, the notification area
// buttons, and site icons with their expiry ("Option"/"Main", "Favicon"/"Days").

#include "optionpage.h"
#include "optionpagecontrols.h"

class CComSystem;
class COptionNumberField;
class QCheckBox;
struct COptionContext;

class COptionPageMain final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageMain(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override { return m_system != nullptr; }

protected:
    bool applyChanges() override;

private:
    CComSystem *m_system;
    QList<OptionBitButton> m_bits;
    QCheckBox *m_expireIcons;
    COptionNumberField *m_keepDays;
};
