#pragma once

// The lists of the window page that choose where a new window enters the
// window order and which window becomes active when the active one closes.
// Each choice is one bit of the "Window" option word; the lists decode and
// encode the word the way the window manager reads it.

#include <QComboBox>

class COptionInsertPositionCombo final : public QComboBox
{
    Q_OBJECT

public:
    // openedByPage: the setting for windows a page opened, else the one for
    // all other new windows.
    explicit COptionInsertPositionCombo(bool openedByPage, QWidget *parent = nullptr);

    void load(quint32 windowOption);
    // windowOption holding the chosen bit alone among the setting's bits; a
    // word that already means the choice comes back unchanged.
    quint32 store(quint32 windowOption) const;

    static constexpr int FirstChoiceText = 34485;

private:
    bool m_openedByPage;
};

class COptionCloseActivationCombo final : public QComboBox
{
    Q_OBJECT

public:
    explicit COptionCloseActivationCombo(QWidget *parent = nullptr);

    void load(quint32 windowOption);
    quint32 store(quint32 windowOption) const;

    static constexpr int FirstChoiceText = 34489;
};
