#pragma once

// "タブバー": the tab width, what a click on a tab's icon and a double-click
// on a tab run, and whether the tab row shows with a single window.

#include "optionpage.h"

class CComCmd;
class CComSystem;
class COptionBitCheckBox;
class COptionMouseActionCombo;
class COptionNumberField;
struct COptionContext;

class COptionPageTabBar final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageTabBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override;

private:
    CComSystem *m_system;
    CComCmd *m_commands;
    COptionNumberField *m_tabWidth;
    COptionMouseActionCombo *m_iconClick;
    COptionMouseActionCombo *m_doubleClick;
    COptionBitCheckBox *m_alwaysShow;
};
