#pragma once

// The list of an options page that chooses where a page opens for one action
// of a bar or menu: the four PageOpenMode choices, read from and written to
// the action's 2-bit field of a category's option word.

#include <QComboBox>

class CComSystem;

class COptionOpenModeCombo final : public QComboBox
{
    Q_OBJECT

public:
    // action: the field's bit value (1, 2, 4, 8 or 16).
    COptionOpenModeCombo(int category, quint32 action, QWidget *parent = nullptr);

    int category() const { return m_category; }
    quint32 action() const { return m_action; }

    // Shows the mode the field holds now.
    void load(const CComSystem &system);
    // word with the field set to the chosen mode; the other bits stay.
    quint32 store(quint32 word) const;

    static constexpr int FirstChoiceText = 34481;

private:
    int m_category;
    quint32 m_action;
};
