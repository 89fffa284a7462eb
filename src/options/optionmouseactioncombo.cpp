/*
 * Fills a combo box with commands, keeping each id as item data, and carries the choice to and
 * from a mouse slot.
 */
#include "optionmouseactioncombo.h"

#include "comcmd.h"
#include "stringtable.h"

COptionMouseActionCombo::COptionMouseActionCombo(int slot, WindowSwitching switching, QWidget *parent)
    : QComboBox(parent)
    , m_slot(slot)
{
    // Must stay the first entry, because load falls back to index 0.
    addItem(LoadString(NoneText), 0u);
    for (int index = 0;; ++index) {
        const quint16 id = CComCmd::ActionCommand(index);
        if (id == 0)
            break;
        if (switching == WindowSwitching::LeftOut && (id == Cmd::NextWindow || id == Cmd::PreviousWindow))
            continue;
        addItem(CComCmd::ActionCommandName(index).value_or(QString()), quint32(id));
    }
}

void COptionMouseActionCombo::load(const CComCmd &commands)
{
    const int index = findData(commands.MouseAction(m_slot));
    // For a command missing from the list, findData gives -1 and 0 is remembered. If the user
    // changes nothing, store sees index 0 again and leaves the slot's command alone.
    m_loadedIndex = index >= 0 ? index : 0;
    setCurrentIndex(m_loadedIndex);
}

quint32 COptionMouseActionCombo::command() const
{
    return currentData().toUInt();
}

bool COptionMouseActionCombo::store(CComCmd &commands)
{
    if (currentIndex() == m_loadedIndex || commands.MouseAction(m_slot) == command())
        return false;
    commands.SetMouseAction(m_slot, command());
    m_loadedIndex = currentIndex();
    return true;
}
