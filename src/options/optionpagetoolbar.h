#pragma once

// "ツールバー": the toolbar layout (order and shown buttons, separators) in a
// checked list, the label and icon-size bits of "MainFrame"/"State", and a
// reset to the default layout. Applying saves the layout through the
// program's layout record, which has the toolbar rebuilt at once.

#include "optionpage.h"

class CComSystem;
class CToolbarLayoutModel;
class CToolbarLayoutStore;
class QCheckBox;
class QPushButton;
class QTreeView;
struct COptionContext;

class COptionPageToolBar final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageToolBar(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    // The reset question's object name (a non-blocking box).
    static constexpr const char *ResetQuestionName = "ToolbarResetQuestion";

    QTreeView *view() const { return m_view; }
    CToolbarLayoutModel *model() const { return m_model; }

protected:
    bool applyChanges() override;

private:
    int CurrentRow() const;
    void Select(int row);
    void UpdateButtons();
    void AskReset();

    CComSystem *m_system;
    CToolbarLayoutStore *m_store;
    CToolbarLayoutModel *m_model;
    QTreeView *m_view;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_insertSeparator;
    QPushButton *m_deleteSeparator;
    QPushButton *m_reset;
    QCheckBox *m_showLabels;
    QCheckBox *m_smallIcons;
};
