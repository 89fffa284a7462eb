/*
 * Two combo boxes that translate between a choice and its bits in an option word. load selects the
 * item for the decoded word, and store takes a word and returns it with the current choice
 * encoded. Neither keeps the word, so the caller passes in the one to be updated, and two combos
 * can be chained on it.
 */
#include "optionwindowchoicecombos.h"

#include "stringtable.h"
#include "windowpolicy.h"

// The choice texts stand in the order of the enums, so the index is the value.

COptionInsertPositionCombo::COptionInsertPositionCombo(bool openedByPage, QWidget *parent)
    : QComboBox(parent)
    , m_openedByPage(openedByPage)
{
    // Text ids run in parallel with the enum: position 2 reads FirstChoiceText + 2 = 34487. A new
    // enumerator needs its text at the matching id.
    for (int position = int(InsertPosition::AfterActive); position <= int(InsertPosition::First); ++position)
        addItem(LoadString(FirstChoiceText + position));
}

void COptionInsertPositionCombo::load(quint32 windowOption)
{
    setCurrentIndex(int(DecodeInsertPosition(windowOption, m_openedByPage)));
}

quint32 COptionInsertPositionCombo::store(quint32 windowOption) const
{
    // A word that already means the choice keeps its bits as they are.
    const auto position = InsertPosition(currentIndex());
    if (DecodeInsertPosition(windowOption, m_openedByPage) == position)
        return windowOption;
    return EncodeInsertPosition(windowOption, m_openedByPage, position);
}

COptionCloseActivationCombo::COptionCloseActivationCombo(QWidget *parent)
    : QComboBox(parent)
{
    for (int choice = int(CloseActivation::Next); choice <= int(CloseActivation::ZOrder); ++choice)
        addItem(LoadString(FirstChoiceText + choice));
}

void COptionCloseActivationCombo::load(quint32 windowOption)
{
    setCurrentIndex(int(DecodeCloseActivation(windowOption)));
}

quint32 COptionCloseActivationCombo::store(quint32 windowOption) const
{
    const auto choice = CloseActivation(currentIndex());
    // Encodes only when the meaning differs, so loading a word and storing it untouched returns it
    // bit for bit.
    if (DecodeCloseActivation(windowOption) == choice)
        return windowOption;
    return EncodeCloseActivation(windowOption, choice);
}
