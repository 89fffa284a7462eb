#pragma once

// "マウスジェスチャー": the gestures switch, the sensitivity and the registered
// gestures. Works on a copy of the gestures of CComGesture; a gesture is
// entered with the four direction buttons and registered for a command of
// the action command list. Applying writes the switch, the sensitivity and
// the gestures and saves them, so the next gesture drawn uses them.

#include "gesturepad.h"
#include "optionpage.h"

struct COptionContext;
class CComGesture;
class CComSystem;
class CGestureListModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTreeView;

class COptionPageMouseGesture final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageMouseGesture(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override;

    const CGestureListModel *gestureModel() const { return m_model; }
    const CGesturePad &pad() const { return m_pad; }

protected:
    bool applyChanges() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void appendDirection(QChar letter);
    void backspace();
    void showPad();
    void updateRegister();
    // The action index chosen, -1 for "（なし）".
    int chosenAction() const;
    void chooseAction(int actionIndex);
    void selectRow(int row);
    void registerGesture();
    void deleteGesture();
    void reset();
    void fitColumns();

    CComSystem *m_system;
    CComGesture *m_gestures;
    CGesturePad m_pad;
    bool m_filling = false;

    QCheckBox *m_enabled;
    QSlider *m_sensitivity;
    QLineEdit *m_field;
    QPushButton *m_backspace;
    QComboBox *m_actions;
    QPushButton *m_register;
    QPushButton *m_delete;
    QPushButton *m_reset;
    CGestureListModel *m_model;
    QTreeView *m_list;
};
