#pragma once

// "キーボード": which key combination runs which command, and which key the
// menus show beside a command. Works on a copy of the tables of CComCmd;
// applying writes both back and saves them, so the next key press and the
// next menu that opens use them.

#include "keybindingeditor.h"
#include "optionpage.h"

#include <QList>

struct COptionContext;
class CComCmd;
class CShortcutCaptureEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QStringListModel;

class COptionPageKeyboard final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageKeyboard(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override;

    // The slot whose command the page shows, -1 before prepare().
    int selectedSlot() const { return m_slot; }
    const CKeyBindingEditor &editor() const { return m_editor; }

protected:
    bool applyChanges() override;

private:
    bool ctrl() const;
    bool alt() const;
    bool shift() const;

    // Lists the keys of the check boxes' combination and shows the first.
    void fillKeys();
    void selectKey(int keyIndex);
    // Shows the slot's command: its category, the category's commands and
    // the command's details.
    void showSlot(int slot);
    void fillCommands(int category, quint16 selected);
    void showDetails(quint16 id);
    quint16 commandAtRow(int row) const;

    void captureKey(int slot);
    void chooseCommand(int row);
    void chooseCategory(int category);
    void chooseDisplayKey(int index);
    void reset();

    CComCmd *m_commands;
    CKeyBindingEditor m_editor;
    int m_slot = -1;
    int m_category = 0;
    QList<quint16> m_shownCommands;
    // Set while the page fills its controls, whose signals then mean nothing.
    bool m_filling = false;

    QCheckBox *m_ctrl;
    QCheckBox *m_alt;
    QCheckBox *m_shift;
    QStringListModel *m_keyModel;
    QListView *m_keyList;
    CShortcutCaptureEdit *m_capture;
    QComboBox *m_categoryList;
    QStringListModel *m_commandModel;
    QListView *m_commandList;
    QLabel *m_description;
    QComboBox *m_displayKeyList;
    QPushButton *m_reset;
};
