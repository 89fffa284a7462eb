#pragma once

// "ウィンドウ": the page's double-click action, where new windows enter the
// window order, which window follows a closed active one, the window maximum
// and how windows are walked.

#include "optionpage.h"

class CComCmd;
class CComSystem;
class COptionBitCheckBox;
class COptionCloseActivationCombo;
class COptionInsertPositionCombo;
class COptionMouseActionCombo;
class COptionNumberField;
class QCheckBox;
struct COptionContext;

class COptionPageWindow final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageWindow(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    static constexpr int MinWindowMax = 1;
    static constexpr int MaxWindowMax = 9999;

protected:
    bool applyChanges() override;

private:
    CComSystem *m_system;
    CComCmd *m_commands;
    COptionMouseActionCombo *m_doubleClick;
    COptionInsertPositionCombo *m_pagePosition;
    COptionInsertPositionCombo *m_newPosition;
    COptionCloseActivationCombo *m_closeActivation;
    QCheckBox *m_openActive;
    COptionBitCheckBox *m_closeLocked;
    COptionBitCheckBox *m_limit;
    COptionNumberField *m_windowMax;
    COptionBitCheckBox *m_cycleByActivation;
};
