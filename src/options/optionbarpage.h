#pragma once

// What the address bar's and the search bar's pages share: the length of the
// bar's history and where a page opens for Enter, a list choice and the
// bar's button, all of the bar's own option category.

#include "optionpage.h"

#include <array>

class CComSystem;
class COptionNumberField;
class COptionOpenModeCombo;

class COptionBarPage : public COptionPage
{
    Q_OBJECT

public:
    static constexpr int MaxHistoryCount = 255;

protected:
    // category: OptionAddressBar or OptionSearchBar; buttonLabel: the label
    // of the bar's button's list.
    COptionBarPage(const QString &title, CComSystem *system, int category, const QString &buttonLabel,
                   QWidget *parent);

    bool applyChanges() override;

private:
    CComSystem *m_system;
    int m_category;
    COptionNumberField *m_historyCount;
    std::array<COptionOpenModeCombo *, 3> m_openModes{};
};
