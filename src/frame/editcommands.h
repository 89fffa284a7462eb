#pragma once

// The edit commands by focus (32791 undo, 32792 cut, 32793 copy, 32797
// paste, 32798 select all): a focused text field of the bars (the address
// field, the search field, a label being renamed) gets the command itself;
// the focus in a list of the bars (page list, favorites tree, history tree)
// runs nothing; otherwise the active page executes it.

#include "enginepage.h"

#include <optional>

class CCommandDispatcher;
class CMainFrame;
class QLineEdit;
class QWidget;

class CEditTarget final
{
public:
    enum class Kind { Field, List, Page };

    // Where the edit commands go for the keyboard focus focus (may be null).
    static CEditTarget ForFocus(QWidget *focus);

    Kind kind() const { return m_kind; }
    QLineEdit *field() const { return m_field; }

    // The field's own state and operation for an edit command id.
    static bool IsFieldCommandEnabled(const QLineEdit *field, int id);
    static void RunFieldCommand(QLineEdit *field, int id);
    // The page's edit action for an edit command id; none for other ids.
    static std::optional<EngineEditAction> PageAction(int id);

private:
    CEditTarget(Kind kind, QLineEdit *field) : m_kind(kind), m_field(field) {}
    Kind m_kind;
    QLineEdit *m_field;
};

void RegisterEditCommands(CCommandDispatcher &commands, CMainFrame &frame);
