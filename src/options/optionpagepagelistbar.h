#pragma once

// "ページ一覧バー": what a click on a window's icon and a double-click on a
// window of the page list run.

#include "optionpage.h"

class CComCmd;
class COptionMouseActionCombo;
struct COptionContext;

class COptionPagePageListBar final : public COptionPage
{
    Q_OBJECT

public:
    COptionPagePageListBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override;

private:
    CComCmd *m_commands;
    COptionMouseActionCombo *m_iconClick;
    COptionMouseActionCombo *m_doubleClick;
};
