#pragma once

// "履歴バー": how many closed pages are kept, and what the history store
// keeps of the visited pages and for how long.

#include "historyoptions.h"
#include "optionpage.h"

class CComHistory;
class CComSystem;
class COptionNumberField;
class QCheckBox;
struct COptionContext;

class COptionPageHistoryBar final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageHistoryBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    static constexpr int MaxClosedPages = 255;

protected:
    bool applyChanges() override;

private:
    CComSystem *m_system;
    CComHistory *m_history;
    HistoryOptions m_loaded;
    COptionNumberField *m_closedPages;
    QCheckBox *m_record;
    QCheckBox *m_skipSecureText;
    COptionNumberField *m_days;
};
