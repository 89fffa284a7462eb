/*
 * Presents the start-up choice as three radio buttons; without a CComSystem both prepare() and
 * applyChanges() return false.
 */
#pragma once

// "起動時": what opens at start-up ("Option"/"Main" bits 0x1 and 0x2).

#include "optionpage.h"

class CComSystem;
class QRadioButton;
struct COptionContext;

class COptionPageStartUp final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageStartUp(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override { return m_system != nullptr; }

protected:
    bool applyChanges() override;

private:
    // Null when the context has none.
    CComSystem *m_system;
    QRadioButton *m_nothing;
    QRadioButton *m_blankPage;
    QRadioButton *m_homePages;
};
