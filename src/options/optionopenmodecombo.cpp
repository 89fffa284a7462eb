/*
 * Moves one action's open mode between an option word and a combo box.
 */
#include "optionopenmodecombo.h"

#include "comsystem.h"
#include "pageopenmode.h"
#include "stringtable.h"

COptionOpenModeCombo::COptionOpenModeCombo(int category, quint32 action, QWidget *parent)
    : QComboBox(parent)
    , m_category(category)
    , m_action(action)
{
    // The choices stand in PageOpenMode order, so the index is the mode.
    for (int mode = PageOpenNewWindow; mode <= PageOpenNothing; ++mode)
        addItem(LoadString(FirstChoiceText + mode));
}

void COptionOpenModeCombo::load(const CComSystem &system)
{
    setCurrentIndex(system.GetOptionMode(m_category, m_action));
}

// Saves nothing itself; the caller can run one word through several lists and then store the
// result.
quint32 COptionOpenModeCombo::store(quint32 word) const
{
    return CComSystem::SetOptionMode(m_action, word, currentIndex());
}
