#pragma once

// What the bars' edit fields share: the editing commands run on the field
// itself (undo 32791, cut 32792, copy 32793, paste 32797, select all 32798)
// and the key stages a field's key goes through before its own editing.

#include <functional>

class CAddressEdit;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QObject;

namespace FieldCommands {

// Runs an editing command on edit; other ids are ignored.
void Run(QLineEdit *edit, int id);
// Whether an editing command can run on edit now (hasFocus: the keyboard is
// in the field or its open list).
bool IsEnabled(const QLineEdit *edit, bool hasFocus, int id);

// The text field's binding stage (editing commands, on edit), then, unless
// editingOnly, the main window's key path (every command, handed to post;
// Esc never reaches it from here). True when a binding took the key.
bool RunBindingStages(QKeyEvent *event, QLineEdit *edit, bool editingOnly, const std::function<void(int)> &post);

// The bar is going before its field: nothing of the field or its list may
// call back into the bar any more, then the combo box (with the field) goes.
void ReleaseField(CAddressEdit *edit, QComboBox *combo, QObject *bar);

} // namespace FieldCommands
