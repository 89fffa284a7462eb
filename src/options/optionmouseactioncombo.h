#pragma once

// The list of an options page that chooses the command of a mouse-action
// slot: "（なし）" and the action command list in its order, on the bars
// without the commands that switch to the next or previous window (the click
// that would run them is already on a window of the list).

#include <QComboBox>

class CComCmd;

class COptionMouseActionCombo final : public QComboBox
{
    Q_OBJECT

public:
    enum class WindowSwitching { Offered, LeftOut };

    COptionMouseActionCombo(int slot, WindowSwitching switching, QWidget *parent = nullptr);

    int slot() const { return m_slot; }

    // Shows the slot's command; "（なし）" for an empty slot or a command the
    // list does not offer.
    void load(const CComCmd &commands);
    // The chosen command, 0 for "（なし）".
    quint32 command() const;
    // Puts the chosen command into the slot when another entry than the one
    // loaded was chosen (a command the list does not offer stays in its
    // slot); true when the slot changed and "Mouse" wants saving.
    bool store(CComCmd &commands);

    static constexpr int NoneText = 37029;

private:
    int m_slot;
    int m_loadedIndex = 0;
};
