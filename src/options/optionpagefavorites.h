#pragma once

// "お気に入り": where the favorites menu's and the favorites bar's links
// open, whether a folder's links go to the browse manager, and whether hidden
// favorites are listed.

#include "optionpage.h"

class CComSystem;
class COptionBitCheckBox;
class COptionOpenModeCombo;
struct COptionContext;

class COptionPageFavorites final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageFavorites(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

protected:
    bool applyChanges() override;

private:
    CComSystem *m_system;
    COptionOpenModeCombo *m_menuMode;
    COptionOpenModeCombo *m_barMode;
    COptionBitCheckBox *m_linksToBrowseManager;
    COptionBitCheckBox *m_showHidden;
};
