#pragma once

// "ブラウズマネージャー": when the next page is opened, the interval and the
// batch ("BrowseManager"/"Timer", "Count"), running hidden and closing after
// all ("Option"/"Tool" bits 0x1, 0x4 and 0x8).

#include "optionpage.h"
#include "optionpagecontrols.h"

class CComSystem;
class COptionNumberField;
class QRadioButton;
struct COptionContext;

class COptionPageBrowseManager final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageBrowseManager(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override { return m_system != nullptr; }

protected:
    bool applyChanges() override;

private:
    CComSystem *m_system;
    QList<OptionBitButton> m_bits;
    COptionNumberField *m_interval;
    COptionNumberField *m_batch;
};
